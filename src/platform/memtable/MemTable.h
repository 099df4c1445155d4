#pragma once

// An in-memory table: field definitions, rows kept in an SQLite in-memory database (so SQL over
// the tables sees them at once), and the cursor, editing, filter and order of every dataset.

#include "MemRowSet.h"

#include <QHash>
#include <memory>

namespace memtable {

class Statement;

struct IndexDef
{
    QString name;
    QString fields; // "A;B"
};

class MemTable : public MemRowSet
{
    Q_OBJECT
public:
    explicit MemTable(const QString &tableName, QObject *parent = nullptr);
    MemTable(const QString &tableName, MemDatabase &database, QObject *parent = nullptr);
    ~MemTable() override;

    const QString &tableName() const { return m_tableName; }
    void setTableName(const QString &name);

    // Field definitions, used when the table is created.
    void addFieldDef(const QString &name, db::FieldType type, int size = 0, bool required = false);
    const QList<db::FieldInfo> &fieldDefs() const { return m_fieldDefs; }
    // Where the field's value comes from, "TABLE.COLUMN" (split at the first point); empty: no
    // origin. Without one a field's origin is the table's name and the field's. Takes effect
    // at the next open; cleared with the definitions.
    void setFieldOrigin(const QString &fieldName, const QString &origin);
    void clearFieldDefs();
    void addIndexDef(const QString &name, const QString &fields);
    const QList<IndexDef> &indexDefs() const { return m_indexDefs; }
    void clearIndexDefs();
    // Chooses an index by name ("" for the stored order).
    void setIndexName(const QString &name);
    const QString &indexName() const { return m_indexName; }

    // Creates the table from the field definitions (an existing one of that name is replaced).
    void createTable();
    // Drops the table and its rows.
    void deleteTable();
    bool exists() const;
    // Removes every row; the structure stays.
    void emptyTable();

    // Opens the table; one that does not exist yet is created from the definitions first.
    void open() override;
    void close() override;
    // Runs the dataset's SQL on the table's database (any statement without result rows).
    void execute() override;
    qint64 rowsAffected() const override { return m_rowsAffected; }

    void edit() override;
    void insert() override;
    void append() override;
    void post() override;
    void cancel() override;
    void remove() override;

    void setFilter(const QString &expression) override;
    void setFiltered(bool on) override;

protected:
    void setFieldValue(int index, const QVariant &value) override;

private:
    void load();
    void startNewRow(bool atEnd);
    bool rowPassesFilter(qint64 rowid);
    QString whereOfFilter() const;
    const QString &insertSql();
    Statement &insertStatement();

    QString m_tableName;
    QList<db::FieldInfo> m_fieldDefs;
    QHash<QString, QString> m_origins; // upper-case field name -> origin
    QList<IndexDef> m_indexDefs;
    QString m_indexName;
    bool m_appending = true;
    int m_insertPos = 0;
    qint64 m_rowsAffected = -1;
    QString m_insertSql;
    std::unique_ptr<Statement> m_insert;
};

} // namespace memtable
