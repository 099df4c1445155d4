#pragma once

// Private to the Firebird layer: how a live query writes its rows back. The insert, update and
// delete statements are built from the columns of its select, with a "?" for every value, and
// prepared once per set of columns a row writes.

#include "FbBinding.h"

#include <functional>
#include <map>
#include <string>

namespace db {

struct TableInfo;

namespace fb {

// A name as a quoted identifier, so a column called like a keyword still works; the names come
// from the engine's own metadata, never from users.
QString quoted(const QString &name);

// The statement texts.
QString insertSql(const QString &table, const QStringList &columns);
QString updateSql(const QString &table, const QStringList &columns, const QStringList &keys);
QString deleteSql(const QString &table, const QStringList &keys);

class LiveWriter
{
public:
    // The key columns (by field index) that find a row for update and delete; asked once, when
    // the first row is updated or deleted.
    using KeyResolver = std::function<std::vector<int>()>;

    // A column is written when it comes from `table` and is not computed.
    LiveWriter(FbConnection &connection, const QString &table, const QList<FieldInfo> &fields, const TableInfo &info,
               KeyResolver keys);

    const QString &table() const { return m_table; }

    // Column `field` takes the next value of `generator` when a row is added.
    void addGenerator(FbTransaction &transaction, int field, const QString &generator);
    bool hasGenerators() const { return !m_generators.empty(); }
    // Draws the generators of the fields not assigned yet.
    void fillGenerators(FbTransaction &transaction, QList<QVariant> &values, std::vector<char> &assigned);

    // Writes the assigned columns of a new row.
    void insert(FbTransaction &transaction, const QList<QVariant> &values, const std::vector<char> &assigned);
    // Writes the assigned columns whose value changed; nothing when none did. The row is found
    // by its old key values; raises DbError when it is gone.
    void update(FbTransaction &transaction, const QList<QVariant> &values, const QList<QVariant> &old,
                const std::vector<char> &assigned);
    void remove(FbTransaction &transaction, const QList<QVariant> &row);

private:
    // Collects the columns a row writes into m_mask and m_values.
    void collect(const QList<QVariant> &values, const QList<QVariant> *old, const std::vector<char> &assigned);
    FbStatement &statementFor(FbTransaction &transaction, bool inserting);
    QStringList columnsOf(const std::string &mask) const;
    const std::vector<int> &keys();
    QStringList keyColumns();
    // Affected rows when counted, else -1.
    qint64 run(FbTransaction &transaction, FbStatement &statement, bool countRows);

    FbConnection &m_connection;
    QString m_table;
    QList<FieldInfo> m_fields;
    std::vector<char> m_writable;
    KeyResolver m_resolveKeys;
    std::vector<int> m_keys;
    struct Generator
    {
        int field;
        LentStatement statement;
    };
    std::vector<Generator> m_generators;
    // By the written columns, one character per column.
    std::map<std::string, LentStatement> m_inserts;
    std::map<std::string, LentStatement> m_updates;
    LentStatement m_remove;

    // Kept from row to row, so a row allocates nothing here.
    std::string m_mask;
    QList<QVariant> m_values;
    InputMessage m_input;
    std::vector<unsigned char> m_output;
};

} // namespace fb
} // namespace db
