/*
 * Puts a filter and a sort order over a flat source model without changing the source. The common
 * base keeps a map from proxy rows to source rows and its inverse; invalidate has the subclass
 * build the map afresh inside a model reset. FilterProxy fills it with the rows that meet all
 * criteria, SortProxy with all rows in sorted order. In pass-through mode both maps stay empty,
 * rows stand as in the source, and row inserts and removals are forwarded one by one instead of by
 * a reset.
 */
#include "GridProxies.h"

#include "platform/format/NumberFormat.h"

#include <QCollator>
#include <QDateTime>
#include <QLocale>
#include <algorithm>
#include <numeric>
#include <cmath>

namespace grid {

RowMapProxy::RowMapProxy(QObject *parent) : HeldSourceProxy(parent) {}

void RowMapProxy::setSourceModel(QAbstractItemModel *source)
{
    beginResetModel();
    // Signals of the previous source must no longer reach this proxy, or they would rebuild the
    // map for the wrong model.
    for (const auto &c : std::as_const(m_connections))
        disconnect(c);
    m_connections.clear();
    HeldSourceProxy::setSourceModel(source);
    if (source) {
        m_connections << connect(source, &QAbstractItemModel::modelReset, this, &RowMapProxy::invalidate)
                      << connect(source, &QAbstractItemModel::layoutChanged, this, &RowMapProxy::invalidate)
                      << connect(source, &QAbstractItemModel::dataChanged, this, [this] {
                             // Without a map a changed value cannot move a row, so reporting all
                             // cells as changed is enough. With a map the new value may let a row
                             // in, drop it or shift it, which calls for a rebuild.
                             if (m_passThrough)
                                 emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
                             else
                                 invalidate();
                         })
                      << connect(source, &QAbstractItemModel::rowsAboutToBeInserted, this, &RowMapProxy::onAboutToInsert)
                      << connect(source, &QAbstractItemModel::rowsInserted, this, &RowMapProxy::onInserted)
                      << connect(source, &QAbstractItemModel::rowsAboutToBeRemoved, this, &RowMapProxy::onAboutToRemove)
                      << connect(source, &QAbstractItemModel::rowsRemoved, this, &RowMapProxy::onRemoved)
                      << connect(source, &QAbstractItemModel::headerDataChanged, this, &QAbstractItemModel::headerDataChanged);
    }
    m_map.clear();
    m_inverse.clear();
    endResetModel();
    // Starts a reset of its own and so has to wait until the one above has ended.
    invalidate();
}

void RowMapProxy::onAboutToInsert(const QModelIndex &parent, int first, int last)
{
    // Decided once and remembered until the rows are in: the begin call must be matched by its end
    // call even if pass-through is switched in between. Rows below a parent are not forwarded, as
    // the proxy is flat.
    m_forwarding = m_passThrough && !parent.isValid();
    if (m_forwarding)
        beginInsertRows({}, first, last);
}

void RowMapProxy::onInserted()
{
    if (m_forwarding) {
        m_forwarding = false;
        endInsertRows();
    } else {
        invalidate();
    }
}

void RowMapProxy::onAboutToRemove(const QModelIndex &parent, int first, int last)
{
    // The same pairing as for inserts: onRemoved ends the removal only if it was begun here.
    m_forwarding = m_passThrough && !parent.isValid();
    if (m_forwarding)
        beginRemoveRows({}, first, last);
}

void RowMapProxy::onRemoved()
{
    if (m_forwarding) {
        m_forwarding = false;
        endRemoveRows();
    } else {
        invalidate();
    }
}

// Switching on drops both maps, switching off builds them from the source's present rows.
void RowMapProxy::setPassThrough(bool on)
{
    if (m_passThrough == on)
        return;
    m_passThrough = on;
    invalidate();
}

void RowMapProxy::invalidate()
{
    beginResetModel();
    m_map.clear();
    m_inverse.clear();
    if (heldSource() && !m_passThrough) {
        rebuild(m_map);
        // Starts with -1 for every source row, so rows left out of the map stay marked as not
        // shown. For four source rows and the map {2, 0} the inverse becomes {1, -1, 0, -1}. The
        // map must therefore hold each source row at most once and only rows that exist.
        m_inverse.assign(size_t(heldSource()->rowCount()), -1);
        for (size_t i = 0; i < m_map.size(); ++i)
            m_inverse[size_t(m_map[i])] = int(i);
    }
    endResetModel();
}

QModelIndex RowMapProxy::index(int row, int column, const QModelIndex &parent) const
{
    if (parent.isValid() || row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
        return {};
    return createIndex(row, column);
}

int RowMapProxy::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !heldSource())
        return 0;
    // In mapped mode the count is that of the last rebuild, not the source's present one.
    return m_passThrough ? heldSource()->rowCount() : int(m_map.size());
}

int RowMapProxy::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() || !heldSource() ? 0 : heldSource()->columnCount();
}

QModelIndex RowMapProxy::mapToSource(const QModelIndex &proxy) const
{
    if (!proxy.isValid() || !heldSource())
        return {};
    return heldSource()->index(sourceRow(proxy.row()), proxy.column());
}

QModelIndex RowMapProxy::mapFromSource(const QModelIndex &source) const
{
    if (!source.isValid())
        return {};
    if (m_passThrough)
        return index(source.row(), source.column());
    // A row beyond the inverse is one the last rebuild did not know; like a filtered-out row it
    // has no place in the proxy.
    if (size_t(source.row()) >= m_inverse.size() || m_inverse[size_t(source.row())] < 0)
        return {};
    return index(m_inverse[size_t(source.row())], source.column());
}

// ---- filter

void FilterProxy::setCriteria(std::vector<FilterCriterion> criteria)
{
    m_criteria = std::move(criteria);
    invalidate();
}

namespace {

// Where part first stands in text from pos on, "?" in it taking any one character; -1 when nowhere.
qsizetype partAt(const QString &text, const QString &part, qsizetype pos)
{
    // The bound keeps the whole part inside the text. For "?y" in "Meyer" the start 0 fails on
    // "e", and 1 is returned, where "?" takes the "e".
    for (qsizetype at = pos; at + part.size() <= text.size(); ++at) {
        qsizetype i = 0;
        while (i < part.size()
               && (part[i] == QLatin1Char('?') || part[i].toCaseFolded() == text[at + i].toCaseFolded()))
            ++i;
        if (i == part.size())
            return at;
    }
    return -1;
}

// "%" splits the pattern into parts that must appear in this order; the ends are open.
bool wildcardContains(const QString &text, const QString &pattern)
{
    // Taking the first place for each part is enough, as it leaves the most text for the parts
    // behind it. "ab%cd" is found in "xabyycdz" but not in "cdab". A pattern that is empty or
    // holds only "%" has no parts and matches any text.
    qsizetype pos = 0;
    for (const auto &part : pattern.split(QLatin1Char('%'), Qt::SkipEmptyParts)) {
        const qsizetype at = partAt(text, part, pos);
        if (at < 0)
            return false;
        pos = at + part.size();
    }
    return true;
}

// The whole text against a LIKE pattern, without regard to case.
bool likeMatches(const QString &text, const QString &pattern)
{
    const QString t = text.toCaseFolded(), p = pattern.toCaseFolded();
    // Positions in the pattern reachable after each text character (a small NFA walk).
    std::vector<char> at(size_t(p.size()) + 1, 0), next(at.size(), 0);
    // "%" may also stand for nothing, so a position in front of it reaches the one behind it too.
    // Going upwards carries this through several "%" in a row.
    const auto close = [&p](std::vector<char> &v) {
        for (qsizetype i = 0; i < p.size(); ++i)
            if (v[size_t(i)] && p[i] == QLatin1Char('%'))
                v[size_t(i) + 1] = 1;
    };
    // at[i] says that the first i pattern characters can account for the text read so far. For
    // "a%c" and "abc", the positions are 1 and 2 after "a", still 1 and 2 after "b", and 1, 2 and
    // 3 after "c"; 3 is the pattern's end, so it matches.
    at[0] = 1;
    close(at);
    for (const QChar ch : t) {
        std::fill(next.begin(), next.end(), 0);
        for (qsizetype i = 0; i < p.size(); ++i) {
            if (!at[size_t(i)])
                continue;
            const QChar pc = p[i];
            // "%" takes the character and stays where it is, while the other pattern characters
            // move on by one.
            if (pc == QLatin1Char('%'))
                next[size_t(i)] = 1;
            else if (pc == QLatin1Char('?') || pc == QLatin1Char('_') || pc == ch)
                next[size_t(i) + 1] = 1;
        }
        close(next);
        at.swap(next);
    }
    // Only the position behind the last pattern character counts, so neither text nor pattern may
    // have anything left over.
    return at[size_t(p.size())] != 0;
}

QDate dateOf(const QVariant &v)
{
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate();
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().date();
    const QString s = v.toString().trimmed();
    // Only the first ten characters are read, which cuts the time off a text such as "05.03.2024
    // 14:30".
    for (const char *f : {"dd.MM.yyyy", "d.M.yyyy", "yyyy-MM-dd", "dd.MM.yy"}) {
        const QDate d = QDate::fromString(s.left(10), QString::fromLatin1(f));
        if (d.isValid())
            return d;
    }
    return v.toDate();
}

} // namespace

// Reads a number as typed and counts the decimal places typed with it, which sets how closely
// matches compares. On failure it returns false and leaves both outputs untouched.
bool typedFilterNumber(const QString &text, double *value, int *places)
{
    const QString t = text.trimmed();
    bool ok = false;
    const double x = ferolt::format::parseDecimal(t, &ok);
    if (!ok)
        return false;
    *value = x;
    *places = 0;
    qsizetype sep = t.lastIndexOf(QLatin1Char(','));
    if (sep < 0) {
        // A point is the decimal separator only where the number reads otherwise without it.
        sep = t.lastIndexOf(QLatin1Char('.'));
        bool plain = false;
        // If the number reads the same with the points taken out, they only group thousands and no
        // places are counted. Where "12.5" reads as 12.5, removing the point gives 125, so it is a
        // decimal point with one place.
        if (sep >= 0 && ferolt::format::parseDecimal(QString(t).remove(QLatin1Char('.')), &plain) == x && plain)
            sep = -1;
    }
    if (sep >= 0)
        *places = int(t.size() - sep - 1);
    return true;
}

bool FilterProxy::matches(const FilterCriterion &c, const QVariant &cell)
{
    switch (c.kind) {
    case FilterCriterion::Text: {
        // An empty cell fails every text filter, even a pattern that matches any text.
        if (cell.isNull())
            return false;
        const QString text = c.displayText ? c.displayText(cell) : cell.toString();
        return c.like ? likeMatches(text, c.value.toString()) : wildcardContains(text, c.value.toString());
    }
    case FilterCriterion::Number: {
        if (cell.isNull())
            return false;
        double wanted = 0;
        int places = 0;
        // Text that is no number matches no row, rather than being ignored.
        if (!typedFilterNumber(c.value.toString(), &wanted, &places))
            return false;
        const double x = cell.toDouble();
        // A whole number finds all values with that integer part: 12 finds 12 and 12.99, and -3
        // finds -3.7.
        if (places == 0)
            return std::trunc(x) == wanted;
        // With places typed, both sides are rounded to that many: "12,5" finds 12.46 and 12.54, as
        // both give 125 after scaling by 10.
        const double scale = std::pow(10.0, double(places));
        return std::round(x * scale) == std::round(wanted * scale);
    }
    case FilterCriterion::Date:
        return !cell.isNull() && dateOf(cell) == dateOf(c.value);
    case FilterCriterion::Equal:
        // Null equals only null, not an empty text or a zero.
        if (cell.isNull() || c.value.isNull())
            return cell.isNull() == c.value.isNull();
        // The comparison as text lets values of different types meet, such as the number 5 and the
        // text "5".
        return cell == c.value || cell.toString() == c.value.toString();
    }
    return false;
}

void FilterProxy::rebuild(std::vector<int> &map) const
{
    const int n = heldSource()->rowCount();
    map.reserve(size_t(n));
    for (int r = 0; r < n; ++r) {
        bool ok = true;
        for (const auto &c : m_criteria) {
            // Compares the stored value, not what the grid shows; a text criterion turns it into
            // shown text through its displayText function. The first criterion that fails settles
            // the row.
            if (!matches(c, heldSource()->index(r, c.column).data(Qt::EditRole))) {
                ok = false;
                break;
            }
        }
        // Rows are added in source order, so the filter never changes their sequence.
        if (ok)
            map.push_back(r);
    }
}

// ---- sort

void SortProxy::setKeys(std::vector<SortKey> keys)
{
    // Kept in pass-through mode as well, and applied once that mode is switched off.
    m_keys = std::move(keys);
    // Rows passed through keep their order: no reset for the grid to lay out again (a sort on
    // the server sets no keys, and would reset before its own new rows).
    if (!passThrough())
        invalidate();
}

namespace {

// Precomputed comparable form of one column: numbers, instants or collation keys; nulls first.
struct KeyColumn
{
    // The vectors are indexed by source row, and only the one that fits the type is filled.
    enum Type { Numeric, Text } type = Numeric;
    bool descending = false;
    std::vector<double> numbers;
    std::vector<QCollatorSortKey> texts;
    std::vector<char> nulls;

    int compare(int a, int b) const
    {
        // If only a is null this gives 0 - 1 = -1 and a comes first; two nulls give 0 and leave
        // the decision to the next key. A descending key turns the sign round, which puts nulls
        // last.
        if (nulls[size_t(a)] || nulls[size_t(b)])
            return int(nulls[size_t(b)]) - int(nulls[size_t(a)]);
        if (type == Numeric) {
            const double x = numbers[size_t(a)], y = numbers[size_t(b)];
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        return texts[size_t(a)].compare(texts[size_t(b)]);
    }
};

// Every type listed here must yield a sortable number in numericValue, which is why dates and
// times count as numeric.
bool isNumericType(int id)
{
    switch (id) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Bool: case QMetaType::QDate: case QMetaType::QDateTime: case QMetaType::QTime:
        return true;
    default:
        return false;
    }
}

double numericValue(const QVariant &v, bool byDate)
{
    switch (v.metaType().id()) {
    case QMetaType::QDate:
        return double(v.toDate().toJulianDay());
    case QMetaType::QDateTime:
        // By date, all times of one day become equal, so the next key or the source order decides
        // among them.
        return byDate ? double(v.toDateTime().date().toJulianDay()) : double(v.toDateTime().toMSecsSinceEpoch());
    case QMetaType::QTime:
        return double(v.toTime().msecsSinceStartOfDay());
    default:
        return v.toDouble();
    }
}

} // namespace

void SortProxy::rebuild(std::vector<int> &map) const
{
    const int n = heldSource()->rowCount();
    map.resize(size_t(n));
    std::iota(map.begin(), map.end(), 0);
    // Without keys the map stays the plain source order set up above.
    if (m_keys.empty() || n < 2)
        return;

    QCollator collator{QLocale(QLocale::German, QLocale::Germany)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Digits are compared as characters, so as text "10" comes before "9".
    collator.setNumericMode(false);
    std::vector<KeyColumn> cols(m_keys.size());
    for (size_t k = 0; k < m_keys.size(); ++k) {
        const SortKey &key = m_keys[k];
        KeyColumn &col = cols[k];
        col.descending = key.descending;
        col.nulls.resize(size_t(n));
        std::vector<QVariant> values;
        values.resize(size_t(n));
        bool numeric = !key.byDisplayText;
        for (int r = 0; r < n; ++r) {
            values[size_t(r)] = heldSource()->index(r, key.column).data(Qt::EditRole);
            const QVariant &v = values[size_t(r)];
            col.nulls[size_t(r)] = v.isNull();
            // One value of another type is enough to sort the whole column as text, since numbers
            // and collation keys cannot be compared with each other. Nulls have no say in this.
            if (!v.isNull() && !isNumericType(v.metaType().id()))
                numeric = false;
        }
        col.type = numeric ? KeyColumn::Numeric : KeyColumn::Text;
        if (numeric) {
            col.numbers.resize(size_t(n));
            for (int r = 0; r < n; ++r)
                col.numbers[size_t(r)] = numericValue(values[size_t(r)], key.byDate);
        } else {
            col.texts.reserve(size_t(n));
            for (int r = 0; r < n; ++r) {
                const QVariant &v = values[size_t(r)];
                const QString text = key.byDisplayText && key.displayText ? key.displayText(v) : v.toString();
                // The collation key is worked out once per row, as the sort compares each row many
                // times.
                col.texts.push_back(collator.sortKey(text));
            }
        }
    }
    // Stable, so rows equal in all keys keep the source order in either direction. For the values
    // 3, null, 3, 1 the map is {1, 3, 0, 2} ascending and {0, 2, 3, 1} descending.
    std::stable_sort(map.begin(), map.end(), [&cols](int a, int b) {
        for (const auto &c : cols) {
            const int d = c.compare(a, b);
            if (d != 0)
                return c.descending ? d > 0 : d < 0;
        }
        return false;
    });
}

} // namespace grid
