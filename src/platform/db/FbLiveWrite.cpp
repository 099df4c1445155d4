/*
 * Writes the rows of a live query back to its table with parameterised insert, update and delete
 * statements. For an insert or update, collect leaves a mask of the written columns and their
 * values in m_mask and m_values, statementFor finds or prepares the statement for that mask, and
 * run binds the values and executes it. Values must stand in the order of the "?" marks: written
 * columns by ascending field index, then the key columns. These buffers are reused from call to
 * call, so a writer handles one row at a time.
 */
#include "FbLiveWrite.h"

#include "DbError.h"
#include "FbConnection.h"
#include "FbTransaction.h"

namespace db::fb {

namespace {

bool sameValue(const QVariant &a, const QVariant &b)
{
    // NULL equals NULL and differs from a real value, so a change from NULL to 0 counts as a
    // change.
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return a == b;
}

// "A" = ?, "B" = ? with the given separator.
QString assignments(const QStringList &columns, QLatin1StringView separator)
{
    QString text;
    for (const QString &c : columns) {
        if (!text.isEmpty())
            text += separator;
        text += quoted(c) + QLatin1String(" = ?");
    }
    return text;
}

QString keyCondition(const QStringList &keys) { return assignments(keys, QLatin1String(" and ")); }

} // namespace

QString quoted(const QString &name)
{
    QString q = name;
    // A quote inside the name is doubled, so a"b becomes "a""b" and cannot end the identifier
    // early.
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

QString insertSql(const QString &table, const QStringList &columns)
{
    // An empty column list is not valid SQL, so a row with nothing assigned takes this form.
    if (columns.isEmpty())
        return QStringLiteral("insert into %1 default values").arg(quoted(table));
    QStringList names, marks;
    for (const QString &c : columns) {
        names << quoted(c);
        marks << QStringLiteral("?");
    }
    // The three texts go in with one arg call, so a "%2" inside a name is not replaced in turn.
    return QStringLiteral("insert into %1 (%2) values (%3)")
        .arg(quoted(table), names.join(QLatin1String(", ")), marks.join(QLatin1String(", ")));
}

QString updateSql(const QString &table, const QStringList &columns, const QStringList &keys)
{
    return QStringLiteral("update %1 set %2 where %3")
        .arg(quoted(table), assignments(columns, QLatin1String(", ")), keyCondition(keys));
}

QString deleteSql(const QString &table, const QStringList &keys)
{
    return QStringLiteral("delete from %1 where %2").arg(quoted(table), keyCondition(keys));
}

LiveWriter::LiveWriter(FbConnection &connection, const QString &table, const QList<FieldInfo> &fields,
                       const TableInfo &info, KeyResolver keys)
    : m_connection(connection), m_table(table), m_fields(fields), m_resolveKeys(std::move(keys))
{
    m_writable.resize(size_t(fields.size()));
    for (int i = 0; i < int(fields.size()); ++i) {
        const FieldInfo &f = fields[i];
        // Columns joined from another table, expressions and computed columns get 0 here; collect
        // then skips them even when they were assigned.
        m_writable[size_t(i)] = f.relation.compare(table, Qt::CaseInsensitive) == 0 && !f.column.isEmpty()
                             && !info.computedColumns.contains(f.column);
    }
}

void LiveWriter::addGenerator(FbTransaction &transaction, int field, const QString &generator)
{
    if (!isPlainIdentifier(generator))
        throw DbError(QStringLiteral("Ungültiger Generatorname '%1'").arg(generator));
    // A quoted name is matched exactly, hence the upper case, in which the engine stores unquoted
    // names. The statement is prepared once here and run again for later rows.
    m_generators.push_back({field, lend(m_connection, transaction,
                                        QStringLiteral("select gen_id(%1, 1) from RDB$DATABASE").arg(quoted(generator.toUpper())))});
}

void LiveWriter::fillGenerators(FbTransaction &transaction, QList<QVariant> &values, std::vector<char> &assigned)
{
    for (Generator &g : m_generators) {
        // A value already given stays, and no number is drawn for it.
        if (assigned[size_t(g.field)])
            continue;
        FbStatement &s = *g.statement;
        m_output.assign(s.output.length, 0);
        // A cursor is cheaper here than a singleton execute, which the engine ends by an internal
        // exception.
        Status st;
        Owned<Firebird::IResultSet> rs(
            s.statement->openCursor(&st, transaction.handle(), nullptr, nullptr, s.output.metadata, 0));
        st.check(&m_connection);
        rs->fetchNext(&st, m_output.data());
        st.check(&m_connection);
        closeHandle(rs);
        values[g.field] = decode(s.output.columns[0], m_output.data(), nullptr, nullptr);
        // Without this flag collect would leave the drawn number out of the insert.
        assigned[size_t(g.field)] = 1;
    }
}

void LiveWriter::collect(const QList<QVariant> &values, const QList<QVariant> *old, const std::vector<char> &assigned)
{
    const int n = int(m_fields.size());
    // With three writable fields of which 0 and 2 are assigned, an insert gets the mask "101" and
    // two values.
    m_mask.assign(size_t(n), '0');
    m_values.clear();
    for (int i = 0; i < n; ++i) {
        if (!assigned[size_t(i)] || !m_writable[size_t(i)])
            continue;
        // An insert has no old row, so an assigned NULL is written as well.
        if (old && sameValue(values[i], old->value(i)))
            continue;
        m_mask[size_t(i)] = '1';
        m_values << values[i];
    }
}

QStringList LiveWriter::columnsOf(const std::string &mask) const
{
    QStringList columns;
    for (int i = 0; i < int(mask.size()); ++i)
        if (mask[size_t(i)] == '1')
            columns << m_fields[i].column;
    return columns;
}

const std::vector<int> &LiveWriter::keys()
{
    // Empty means not resolved yet: the resolver FbQuery passes raises an error instead of
    // returning no keys.
    if (m_keys.empty())
        m_keys = m_resolveKeys();
    return m_keys;
}

QStringList LiveWriter::keyColumns()
{
    QStringList keys;
    for (int k : this->keys())
        keys << (m_fields[k].column.isEmpty() ? m_fields[k].name : m_fields[k].column);
    return keys;
}

FbStatement &LiveWriter::statementFor(FbTransaction &transaction, bool inserting)
{
    // The same mask needs a different text for insert and update, hence two caches. The keys stay
    // fixed for the writer's life and need no place in the mask.
    auto &cache = inserting ? m_inserts : m_updates;
    auto it = cache.find(m_mask);
    if (it == cache.end()) {
        const QStringList columns = columnsOf(m_mask);
        const QString sql = inserting ? insertSql(m_table, columns) : updateSql(m_table, columns, keyColumns());
        it = cache.emplace(m_mask, lend(m_connection, transaction, sql)).first;
    }
    return *it->second;
}

qint64 LiveWriter::run(FbTransaction &transaction, FbStatement &statement, bool countRows)
{
    Firebird::ITransaction *tra = transaction.handle();
    Firebird::IMessageMetadata *meta = m_input.bind(statement, ListValues(m_values), m_connection, tra);
    Status st;
    statement.statement->execute(&st, tra, meta, m_input.data(), nullptr, nullptr);
    st.check(&m_connection);
    if (!countRows)
        return -1;
    const qint64 affected = qint64(statement.statement->getAffectedRecords(&st));
    // The write has already succeeded, so an error from asking for the count is dropped.
    st.clear();
    return affected;
}

void LiveWriter::insert(FbTransaction &transaction, const QList<QVariant> &values, const std::vector<char> &assigned)
{
    collect(values, nullptr, assigned);
    run(transaction, statementFor(transaction, true), false);
}

void LiveWriter::update(FbTransaction &transaction, const QList<QVariant> &values, const QList<QVariant> &old,
                        const std::vector<char> &assigned)
{
    collect(values, &old, assigned);
    if (m_values.isEmpty())
        return; // nothing changed
    FbStatement &statement = statementFor(transaction, false);
    // The old key values follow the new column values, as the where clause follows the set list.
    // Using the old ones finds the row even when the key itself was changed.
    for (int k : keys())
        m_values << old.value(k);
    if (run(transaction, statement, true) == 0)
        throw DbError(QStringLiteral("Der Datensatz wurde nicht gefunden oder inzwischen von einem anderen Benutzer gelöscht"));
}

void LiveWriter::remove(FbTransaction &transaction, const QList<QVariant> &row)
{
    if (!m_remove)
        m_remove = lend(m_connection, transaction, deleteSql(m_table, keyColumns()));
    m_values.clear();
    for (int k : keys())
        m_values << row.value(k);
    // The count is not evaluated, so a row that is already gone raises no error here, unlike in
    // update.
    run(transaction, *m_remove, true);
}

} // namespace db::fb
