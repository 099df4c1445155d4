#pragma once

// An SQLite in-memory database that holds the rows of in-memory tables and answers the SQL run
// over them. Each thread has its own standard database; tables of one database see each other.

#include "platform/db/DataSet.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace memtable {

class Statement;

class MemDatabase
{
public:
    MemDatabase();
    ~MemDatabase();
    MemDatabase(const MemDatabase &) = delete;
    MemDatabase &operator=(const MemDatabase &) = delete;

    // The database of the calling thread.
    static MemDatabase &standard();

    sqlite3 *handle() const { return m_db; }
    // Runs statements without parameters or results; raises db::DbError on failure.
    void exec(const QString &sql);
    bool tableExists(const QString &table);
    qint64 lastInsertRowid() const;
    // A changing number that tells row caches that a table's structure may have changed.
    quint64 schemaRevision() const { return m_schemaRevision; }
    void touchSchema() { ++m_schemaRevision; }

    // "NAME" with inner quotes doubled, for identifiers the program gives.
    static QString quoted(const QString &identifier);

    // Rows appended to a table are written when a statement that names the table is prepared,
    // not one by one: a table filled row by row and read through its own rows costs no binding.
    // The next rowid of a table is known from its creation, its emptying, a load of all its rows
    // or an insert of its own; any other statement that names it forgets it.
    void setNextRowid(const QString &table, qint64 next);
    // With the next rowid known: the row's insert is kept for later and its rowid is given
    // (the insert statement names the rowid first, then the values' columns of those types);
    // else 0, and the caller inserts at once.
    qint64 deferInsert(const QString &table, const QString &insertSql, const QList<db::FieldInfo> &columns,
                       const std::vector<QVariant> &values);
    // The rows not yet written are dropped (the table is dropped or emptied).
    void dropDeferred(const QString &table);
    // The table was made or emptied, or read without rows, and nothing has named it since.
    bool knownEmpty(const QString &table);
    // Writes the kept rows of the tables the SQL names (all of them after a view or trigger).
    void writeDeferred(const QString &sql);

private:
    struct Deferred
    {
        QString table;
        QString insertSql;
        std::vector<db::FieldType> types;
        std::vector<std::pair<qint64, std::vector<QVariant>>> rows;
        qint64 nextRowid = 0; // 0: not known
        std::shared_ptr<Statement> insert; // prepared at the first write, kept for the next
    };
    Deferred *deferred(const QString &table);
    void write(Deferred &d);

    sqlite3 *m_db = nullptr;
    quint64 m_schemaRevision = 1;
    QHash<QString, Deferred> m_deferred; // by upper-case table name
    bool m_writing = false;
    // A view or trigger reads or writes tables its statements do not name: no insert waits then.
    bool m_seesAround = false;
};

// One prepared SQLite statement, finalised by its destructor.
class Statement
{
public:
    Statement(MemDatabase &database, const QString &sql);
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    // Binds by position (1-based). With a type, the value is stored in that type's form.
    void bind(int position, const QVariant &value, db::FieldType type = db::FieldType::Unknown);
    // True while a row is there; raises db::DbError on failure.
    bool step();
    // Ready to run again; the bindings stay (clearing them costs as much as binding anew).
    void reset();
    int columnCount() const;
    QString columnName(int column) const;
    QString declaredType(int column) const;
    // The column's value in the form the type gives (dates as QDate/QDateTime and so on).
    QVariant value(int column, db::FieldType type) const;
    qint64 int64(int column) const;
    int changes() const;

private:
    MemDatabase &m_database;
    sqlite3_stmt *m_stmt = nullptr;
};

// Column type of a declared SQLite type name as the in-memory tables write them, and back.
QString declaredTypeName(db::FieldType type, int size);
db::FieldType fieldTypeOfDeclared(const QString &declared, int *size = nullptr);

} // namespace memtable
