#pragma once

// The data dictionary: readable names for tables and their columns, and the joins between
// tables, as the designer offers them. The reporting data module fills one from its tables;
// look-ups ignore the case of table and column names.

#include "platform/db/DataSet.h"

#include <QHash>
#include <QList>
#include <QString>

namespace report {

struct DictionaryTable
{
    QString tableName;
    QString tableAlias;
};

struct DictionaryField
{
    QString tableName;
    QString fieldName;
    QString fieldAlias;
    QString dataType; // the engine's type name ("dtString", "dtInteger", ...)
    bool autoSearch = false;
    bool mandatory = false;
    bool searchable = true;
    bool selectable = true;
    bool sortable = true;
};

struct DictionaryJoin
{
    QString tableName1;
    QString tableName2;
    QString joinType;        // "INNER", "LEFT OUTER", ...
    QStringList fieldNames1; // the columns of table 1, pairwise with those of table 2
    QStringList fieldNames2;
    QStringList operators; // "=" unless given, one per pair
};

class DataDictionary
{
public:
    virtual ~DataDictionary();
    // Empty when the dictionary has no entry.
    virtual QString tableAlias(const QString &tableName) const = 0;
    virtual QString fieldAlias(const QString &tableName, const QString &fieldName) const = 0;
    // The joins between the two tables, in either direction.
    virtual QList<DictionaryJoin> joins(const QString &tableName1, const QString &tableName2) const = 0;
};

// A dictionary held in memory, filled by its owner.
class MemoryDataDictionary : public DataDictionary
{
public:
    void clear();
    void addTable(const DictionaryTable &table);
    void addField(const DictionaryField &field);
    void addJoin(const DictionaryJoin &join);
    // Fills from datasets of the three tables' columns (the datasets are read from their
    // first row and must be open): TABLE_NAME, TABLE_ALIAS; TABLE_NAME, FIELD_NAME,
    // FIELD_ALIAS and optionally DATATYPE, AUTOSEARCH, MANDATORY, SEARCHABLE, SELECTABLE,
    // SORTABLE ("T"/"F"); TABLE_NAME1, TABLE_NAME2, JOIN_TYPE, FIELD_NAMES1, FIELD_NAMES2,
    // OPERATORS (lists separated by commas). Any may be none.
    void fill(db::DataSet *tables, db::DataSet *fields, db::DataSet *joins);

    const QList<DictionaryTable> &tables() const { return m_tables; }
    const QList<DictionaryField> &fields() const { return m_fields; }
    const QList<DictionaryJoin> &allJoins() const { return m_joins; }

    QString tableAlias(const QString &tableName) const override;
    QString fieldAlias(const QString &tableName, const QString &fieldName) const override;
    QList<DictionaryJoin> joins(const QString &tableName1, const QString &tableName2) const override;

private:
    QList<DictionaryTable> m_tables;
    QList<DictionaryField> m_fields;
    QList<DictionaryJoin> m_joins;
    QHash<QString, int> m_tableIndex; // upper-case name -> first entry
    QHash<QString, int> m_fieldIndex; // "TABLE\nFIELD" upper-case -> first entry
};

} // namespace report
