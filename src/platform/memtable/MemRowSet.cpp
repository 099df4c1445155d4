/*
 * Keeps rows in a vector and moves a cursor over it: m_pos is the current index, m_bof and m_eof
 * tell whether a move ran against an end. Subclasses fill it through setRows(), which resolves the
 * index fields, sorts and goes to the first row. Navigation first posts a pending edit, because
 * post() may place the row elsewhere and set the cursor. While a row is edited, field reads come
 * from m_buffer, not from the vector.
 */
#include "MemRowSet.h"

#include "platform/db/DbError.h"

#include <algorithm>

namespace memtable {

MemRowSet::MemRowSet(MemDatabase &database, QObject *parent) : db::DataSet(parent), m_database(database) {}

// Null on an empty set, where m_pos is still 0. The pointer goes stale as soon as m_rows changes.
const MemRowSet::Row *MemRowSet::currentRow() const
{
    if (m_rows.empty() || m_pos < 0 || m_pos >= int(m_rows.size()))
        return nullptr;
    return &m_rows[size_t(m_pos)];
}

QVariant MemRowSet::fieldValue(int index) const
{
    if (isEditing())
        return m_buffer.at(size_t(index));
    const Row *row = currentRow();
    return row ? row->values.at(size_t(index)) : QVariant();
}

QVariant MemRowSet::fieldOldValue(int index) const
{
    // A new row has no stored version; the row under the cursor is a different record.
    if (state() == db::DataSetState::Insert)
        return {};
    const Row *row = currentRow();
    return row ? row->values.at(size_t(index)) : QVariant();
}

void MemRowSet::setRows(std::vector<Row> rows)
{
    m_rows = std::move(rows);
    // Positions are looked up by name again, so the field infos must already be those of the new
    // rows.
    resolveOrder();
    sortRows();
    m_pos = 0;
    m_bof = true;
    m_eof = m_rows.empty();
}

void MemRowSet::clearRows()
{
    m_rows.clear();
    m_pos = 0;
    m_bof = m_eof = true;
}

void MemRowSet::moveTo(int position)
{
    // The inner max keeps the upper bound from falling below 0 on an empty set. With 3 rows,
    // position 7 becomes 2.
    m_pos = std::clamp(position, 0, std::max(0, int(m_rows.size()) - 1));
    m_bof = m_rows.empty();
    m_eof = m_rows.empty();
}

void MemRowSet::first()
{
    checkOpen();
    if (isEditing())
        post();
    m_pos = 0;
    m_bof = true;
    m_eof = m_rows.empty();
    scrolled();
}

void MemRowSet::last()
{
    checkOpen();
    if (isEditing())
        post();
    m_pos = std::max(0, int(m_rows.size()) - 1);
    m_eof = true;
    m_bof = m_rows.empty();
    scrolled();
}

// From the first of 3 rows, the third call leaves m_pos at 2 and just sets m_eof, so a loop until
// eof() sees each row once. scrolled() is not called then, as the row stays the same.
void MemRowSet::next()
{
    checkOpen();
    if (isEditing())
        post();
    if (m_pos + 1 < int(m_rows.size())) {
        ++m_pos;
        m_bof = false;
        m_eof = false;
        scrolled();
    } else {
        // A step forward leaves the first row behind even when it is also the last, so a
        // table of one row read to its end is not taken for an empty one.
        m_eof = true;
        m_bof = m_rows.empty();
    }
}

void MemRowSet::prior()
{
    checkOpen();
    if (isEditing())
        post();
    if (m_pos > 0) {
        --m_pos;
        m_bof = false;
        m_eof = false;
        scrolled();
    } else {
        m_bof = true;
        m_eof = m_rows.empty();
    }
}

// Null matches null and nothing else. The options act on text columns alone: with partialKey,
// "Mei" finds "Meier". Numbers and dates are compared after conversion, and a value that cannot be
// converted counts as no match instead of raising an error.
static bool valuesMatch(const QVariant &stored, const QVariant &wanted, db::FieldType type, const db::LocateOptions &options)
{
    if (wanted.isNull() || stored.isNull())
        return wanted.isNull() && stored.isNull();
    using FT = db::FieldType;
    switch (type) {
    case FT::String:
    case FT::Memo: {
        const QString s = db::Field::toString(stored);
        const QString w = db::Field::toString(wanted);
        const Qt::CaseSensitivity cs = options.caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
        return options.partialKey ? s.startsWith(w, cs) : s.compare(w, cs) == 0;
    }
    case FT::SmallInt:
    case FT::Integer:
    case FT::BigInt:
    case FT::Boolean:
    case FT::Double:
        try {
            return db::Field::toDouble(stored, QString()) == db::Field::toDouble(wanted, QString());
        } catch (const db::DbError &) {
            return false;
        }
    case FT::Date:
    case FT::Time:
    case FT::DateTime:
        try {
            return db::Field::toDateTime(stored, QString()) == db::Field::toDateTime(wanted, QString());
        } catch (const db::DbError &) {
            return false;
        }
    default:
        return stored == wanted;
    }
}

// Searches from the first row in visible order, wherever the cursor is. Without a hit the cursor
// stays, apart from what posting a pending edit did to it. An empty field list matches the first
// row.
bool MemRowSet::locate(const QStringList &fieldNames, const QVariantList &values, db::LocateOptions options)
{
    checkOpen();
    if (fieldNames.size() != values.size())
        throw db::DbError(QStringLiteral("Anzahl der Suchfelder und Suchwerte stimmt nicht überein"));
    std::vector<int> columns;
    for (const QString &name : fieldNames)
        columns.push_back(field(name).index());
    if (isEditing())
        post();
    for (int i = 0; i < int(m_rows.size()); ++i) {
        const Row &row = m_rows[size_t(i)];
        bool match = true;
        for (size_t k = 0; k < columns.size() && match; ++k)
            match = valuesMatch(row.values[size_t(columns[k])], values.at(qsizetype(k)), fieldInfos().at(columns[k]).type, options);
        if (match) {
            m_pos = i;
            m_bof = m_eof = false;
            scrolled();
            return true;
        }
    }
    return false;
}

// The rowid, not the index in m_rows, so a mark survives a new sort; -1 stands for no row.
db::Bookmark MemRowSet::bookmark() const
{
    const Row *row = currentRow();
    return row ? row->rowid : -1;
}

void MemRowSet::gotoBookmark(db::Bookmark mark)
{
    checkOpen();
    for (int i = 0; i < int(m_rows.size()); ++i) {
        if (m_rows[size_t(i)].rowid == mark) {
            if (isEditing())
                post();
            m_pos = i;
            m_bof = m_eof = false;
            scrolled();
            return;
        }
    }
    throw db::DbError(QStringLiteral("Datensatz nicht gefunden"));
}

// On a closed set the names are just stored and setRows() applies them at opening. On an open one
// the current record is found again by its rowid, since sorting moves it.
void MemRowSet::setIndexFieldNames(const QString &names)
{
    const db::Bookmark mark = bookmark();
    db::DataSet::setIndexFieldNames(names);
    if (!isOpen())
        return;
    resolveOrder();
    sortRows();
    for (int i = 0; i < int(m_rows.size()); ++i)
        if (m_rows[size_t(i)].rowid == mark)
            m_pos = i;
    emit dataChanged();
}

void MemRowSet::resolveOrder()
{
    m_orderColumns.clear();
    const QStringList names = indexFieldNames().split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString &name : names)
        m_orderColumns.push_back(field(name.trimmed()).index());
}

// Nulls sort before values and equal each other. Values that QVariant cannot order are compared by
// their text.
static int compareValues(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull() ? 0 : (a.isNull() ? -1 : 1);
    const QPartialOrdering order = QVariant::compare(a, b);
    if (order == QPartialOrdering::Less)
        return -1;
    if (order == QPartialOrdering::Greater)
        return 1;
    if (order == QPartialOrdering::Equivalent)
        return 0;
    return db::Field::toString(a).compare(db::Field::toString(b));
}

// A later column decides only when the earlier ones tie. Equal keys must give false:
// std::stable_sort and std::upper_bound need a strict order.
bool MemRowSet::lessThan(const Row &a, const Row &b) const
{
    for (int column : m_orderColumns) {
        const int c = compareValues(a.values[size_t(column)], b.values[size_t(column)]);
        if (c != 0)
            return c < 0;
    }
    return false;
}

// Without index fields the rowid order returns, which undoes an earlier index. With them, ties
// keep the order the rows had before the call.
void MemRowSet::sortRows()
{
    if (m_orderColumns.empty())
        std::stable_sort(m_rows.begin(), m_rows.end(), [](const Row &a, const Row &b) { return a.rowid < b.rowid; });
    else
        std::stable_sort(m_rows.begin(), m_rows.end(), [this](const Row &a, const Row &b) { return lessThan(a, b); });
}

// m_rows must already be in index order and must not hold an old version of the row. Keys 10, 20,
// 20, 30 and a new 20 give position 3.
int MemRowSet::sortedPosition(const Row &row) const
{
    const auto it = std::upper_bound(m_rows.begin(), m_rows.end(), row, [this](const Row &a, const Row &b) { return lessThan(a, b); });
    return int(it - m_rows.begin());
}

} // namespace memtable
