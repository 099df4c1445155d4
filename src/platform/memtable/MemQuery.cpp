/*
 * Runs parameterised SQL over the in-memory tables and keeps a select's rows in the row cache
 * inherited from MemRowSet. open() binds the parameters, works out a type for each column, reads
 * the result to its end and hands it over before the state becomes Browse; close() discards the
 * rows. execute() runs a statement for its effect and keeps just the change count. The result is a
 * copy, so later changes to the tables show after close() and open().
 */
#include "MemQuery.h"

#include "MemDatabase.h"
#include "platform/db/DbError.h"

namespace memtable {

MemQuery::MemQuery(QObject *parent) : MemQuery(MemDatabase::standard(), parent) {}

MemQuery::MemQuery(MemDatabase &database, QObject *parent) : MemRowSet(database, parent) { setReadOnly(true); }

void MemQuery::readOnlyError() const
{
    throw db::DbError(QStringLiteral("Das Ergebnis einer Abfrage über Speichertabellen kann nicht bearbeitet werden"));
}

void MemQuery::open()
{
    if (isOpen())
        return;
    const db::ParsedSql &parsed = parsedSql();
    if (parsed.positional.trimmed().isEmpty())
        throw db::DbError(QStringLiteral("Keine SQL-Anweisung angegeben"));
    emit beforeOpen();
    Statement s(database(), parsed.positional);
    for (int i = 0; i < parsed.order.size(); ++i)
        s.bind(i + 1, param(parsed.order.at(i)).value());

    const int count = s.columnCount();
    QList<db::FieldInfo> infos;
    std::vector<bool> typeFromData;
    for (int c = 0; c < count; ++c) {
        db::FieldInfo info;
        info.name = s.columnName(c);
        info.type = fieldTypeOfDeclared(s.declaredType(c), &info.size);
        // An expression such as count(*) has no declared type; the data settles it below.
        typeFromData.push_back(info.type == db::FieldType::Unknown);
        info.readOnly = true;
        infos.append(info);
    }
    std::vector<Row> rows;
    qint64 ordinal = 0;
    while (s.step()) {
        Row row;
        // Numbering from 0 lets sortRows() keep the order the SQL gave and gives bookmark() a key.
        row.rowid = ordinal++;
        row.values.reserve(size_t(count));
        for (int c = 0; c < count; ++c) {
            QVariant v = s.value(c, infos.at(c).type);
            if (typeFromData[size_t(c)] && !v.isNull()) {
                // An expression column takes its type from its first value.
                switch (v.typeId()) {
                case QMetaType::LongLong: infos[c].type = db::FieldType::BigInt; break;
                case QMetaType::Double: infos[c].type = db::FieldType::Double; break;
                case QMetaType::QByteArray: infos[c].type = db::FieldType::Blob; break;
                default: infos[c].type = db::FieldType::String; break;
                }
                typeFromData[size_t(c)] = false;
            }
            row.values.push_back(std::move(v));
        }
        rows.push_back(std::move(row));
    }
    // A column of nulls only, or a result without rows, leaves the type open; text is the
    // fallback.
    for (int c = 0; c < count; ++c)
        if (infos[c].type == db::FieldType::Unknown)
            infos[c].type = db::FieldType::String;
    // The infos come first: setRows() looks up the index fields by name.
    setFieldInfos(infos);
    setRows(std::move(rows));
    setState(db::DataSetState::Browse);
    emit afterOpen();
    scrolled();
}

void MemQuery::close()
{
    if (!isOpen())
        return;
    emit beforeClose();
    clearRows();
    setState(db::DataSetState::Inactive);
    emit afterClose();
}

void MemQuery::execute()
{
    const db::ParsedSql &parsed = parsedSql();
    if (parsed.positional.trimmed().isEmpty())
        throw db::DbError(QStringLiteral("Keine SQL-Anweisung angegeben"));
    Statement s(database(), parsed.positional);
    for (int i = 0; i < parsed.order.size(); ++i)
        s.bind(i + 1, param(parsed.order.at(i)).value());
    while (s.step()) {
    }
    m_rowsAffected = s.changes();
    // A create or drop may have run here, so row caches are told after every statement.
    database().touchSchema();
}

} // namespace memtable
