/*
 * Tables, fields and joins are kept in lists in the order they were added, and two hashes lead
 * from upper-cased names to list positions for the alias look-ups. fill() empties it all and loads
 * up to three datasets, making one entry from each row with the help of the small text, flag and
 * list readers. Joins have no hash and are searched from start to end.
 */
#include "DataDictionary.h"

namespace report {

DataDictionary::~DataDictionary() = default;

static QString fieldKey(const QString &table, const QString &field)
{
    // The line feed keeps the two names apart: without it, table "AB" with field "C" and table "A"
    // with field "BC" would share one key.
    return table.toUpper() + QLatin1Char('\n') + field.toUpper();
}

void MemoryDataDictionary::clear()
{
    // The hashes hold positions in the lists, so all five are emptied together; a position left
    // over would point at a wrong entry or past the end.
    m_tables.clear();
    m_fields.clear();
    m_joins.clear();
    m_tableIndex.clear();
    m_fieldIndex.clear();
}

void MemoryDataDictionary::addTable(const DictionaryTable &table)
{
    // The position already known is written back, so the first entry of a name wins. With "Kunden"
    // at 0, a later "KUNDEN" at 3 looks up 0 and stores 0 again, though both rows stay in the
    // list.
    m_tableIndex.insert(table.tableName.toUpper(), m_tableIndex.value(table.tableName.toUpper(), int(m_tables.size())));
    m_tables << table;
}

void MemoryDataDictionary::addField(const DictionaryField &field)
{
    const QString key = fieldKey(field.tableName, field.fieldName);
    m_fieldIndex.insert(key, m_fieldIndex.value(key, int(m_fields.size())));
    m_fields << field;
}

void MemoryDataDictionary::addJoin(const DictionaryJoin &join)
{
    m_joins << join;
}

static QString text(db::DataSet *ds, const char *name)
{
    db::Field *f = ds->findField(QString::fromLatin1(name));
    return f ? f->asString().trimmed() : QString();
}

static bool flag(db::DataSet *ds, const char *name, bool otherwise)
{
    db::Field *f = ds->findField(QString::fromLatin1(name));
    // A missing column and a blank value both give the caller's default; any other text than "T"
    // or "t" counts as false.
    if (!f || f->asString().trimmed().isEmpty())
        return otherwise;
    return f->asString().trimmed().compare(QStringLiteral("T"), Qt::CaseInsensitive) == 0;
}

static QStringList list(db::DataSet *ds, const char *name)
{
    QStringList items = text(ds, name).split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (QString &s : items)
        s = s.trimmed();
    return items;
}

void MemoryDataDictionary::fill(db::DataSet *tables, db::DataSet *fields, db::DataSet *joins)
{
    clear();
    if (tables)
        for (tables->first(); !tables->eof(); tables->next())
            addTable({text(tables, "TABLE_NAME"), text(tables, "TABLE_ALIAS")});
    if (fields)
        for (fields->first(); !fields->eof(); fields->next())
            addField({text(fields, "TABLE_NAME"), text(fields, "FIELD_NAME"), text(fields, "FIELD_ALIAS"), text(fields, "DATATYPE"),
                      flag(fields, "AUTOSEARCH", false), flag(fields, "MANDATORY", false), flag(fields, "SEARCHABLE", true),
                      flag(fields, "SELECTABLE", true), flag(fields, "SORTABLE", true)});
    if (joins)
        for (joins->first(); !joins->eof(); joins->next()) {
            DictionaryJoin j{text(joins, "TABLE_NAME1"), text(joins, "TABLE_NAME2"), text(joins, "JOIN_TYPE"),
                             list(joins, "FIELD_NAMES1"), list(joins, "FIELD_NAMES2"), list(joins, "OPERATORS")};
            // Missing operators are filled up to the number of columns: two field names with one
            // operator get one "=" added.
            while (j.operators.size() < j.fieldNames1.size())
                j.operators << QStringLiteral("=");
            addJoin(j);
        }
}

QString MemoryDataDictionary::tableAlias(const QString &tableName) const
{
    const int i = m_tableIndex.value(tableName.toUpper(), -1);
    return i < 0 ? QString() : m_tables.at(i).tableAlias;
}

QString MemoryDataDictionary::fieldAlias(const QString &tableName, const QString &fieldName) const
{
    const int i = m_fieldIndex.value(fieldKey(tableName, fieldName), -1);
    return i < 0 ? QString() : m_fields.at(i).fieldAlias;
}

QList<DictionaryJoin> MemoryDataDictionary::joins(const QString &tableName1, const QString &tableName2) const
{
    QList<DictionaryJoin> result;
    for (const DictionaryJoin &j : m_joins) {
        const bool forward = j.tableName1.compare(tableName1, Qt::CaseInsensitive) == 0
                             && j.tableName2.compare(tableName2, Qt::CaseInsensitive) == 0;
        const bool backward = j.tableName1.compare(tableName2, Qt::CaseInsensitive) == 0
                              && j.tableName2.compare(tableName1, Qt::CaseInsensitive) == 0;
        // A join found backwards is returned as it is stored, so its tableName1 may be the second
        // table asked for.
        if (forward || backward)
            result << j;
    }
    return result;
}

} // namespace report
