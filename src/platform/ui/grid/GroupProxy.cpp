/*
 * Turns a flat source model into a list where group rows stand above their records, and passes
 * rows through one to one while no grouping is set. rebuild() reads the source into nodes, each
 * covering an inclusive range of source rows; flatten() then walks the nodes into m_rows, the rows
 * a view sees, and m_rowOfSource, the way back. Expanding and collapsing change m_expanded, which
 * is keyed by group path, and run flatten() alone, so keys and summaries are not read again.
 * flatten() opens no model reset itself: its caller must wrap it in one.
 */
#include "GroupProxy.h"
#include "platform/format/NumberFormat.h"

#include <QDateTime>
#include <QLocale>

namespace grid {

// Takes source row numbers, not proxy rows. A compute function in the spec replaces the built-in
// kinds entirely.
QVariant computeSummary(const QAbstractItemModel *model, const std::vector<int> &rows, const SummarySpec &spec)
{
    if (spec.compute)
        return spec.compute(model, rows);
    // Counting with a negative column takes every row; with a real column, rows whose value is
    // null are left out.
    if (spec.kind == SummaryKind::Count) {
        qlonglong n = 0;
        for (int r : rows)
            if (spec.column < 0 || !model->index(r, spec.column).data(Qt::EditRole).isNull())
                ++n;
        return n;
    }
    double sum = 0;
    int n = 0;
    QVariant best;
    for (int r : rows) {
        const QVariant v = model->index(r, spec.column).data(Qt::EditRole);
        if (v.isNull())
            continue;
        // Nulls were skipped above, so an average divides by the values present: 4, null and 8
        // give 12 / 2 = 6.
        ++n;
        if (spec.kind == SummaryKind::Sum || spec.kind == SummaryKind::Average) {
            sum += v.toDouble();
        } else if (!best.isValid()) {
            best = v;
        } else {
            // Values that can't be ordered against each other match neither branch, so the earlier
            // one stays; so does the first of equal values.
            const auto c = QVariant::compare(v, best);
            if ((spec.kind == SummaryKind::Min && c == QPartialOrdering::Less)
                || (spec.kind == SummaryKind::Max && c == QPartialOrdering::Greater))
                best = v;
        }
    }
    switch (spec.kind) {
    case SummaryKind::Sum: return sum;
    // With no values there is nothing to divide by, and the invalid result turns into an empty
    // text in summaryText, which buildNodes leaves out of the caption.
    case SummaryKind::Average: return n ? QVariant(sum / n) : QVariant();
    case SummaryKind::Min: case SummaryKind::Max: return best;
    default: return {};
    }
}

QString summaryText(const SummarySpec &spec, const QVariant &value)
{
    if (spec.format)
        return spec.format(value);
    // Sums and averages arrive as double and get two decimals; a count is a qlonglong and falls
    // through to plain text.
    if (value.metaType().id() == QMetaType::Double)
        return ferolt::format::formatFixed(value.toDouble(), 2);
    return value.toString();
}

GroupProxy::GroupProxy(QObject *parent) : HeldSourceProxy(parent) {}

void GroupProxy::setSourceModel(QAbstractItemModel *source)
{
    // The handlers capture this and not the source, so signals still arriving from the former
    // source would rebuild or forward rows for the wrong model.
    for (const auto &c : std::as_const(m_connections))
        disconnect(c);
    m_connections.clear();
    beginResetModel();
    HeldSourceProxy::setSourceModel(source);
    endResetModel();
    if (source) {
        const auto passOrRebuild = [this] { rebuild(); };
        m_connections << connect(source, &QAbstractItemModel::modelReset, this, passOrRebuild)
                      << connect(source, &QAbstractItemModel::layoutChanged, this, passOrRebuild)
                      << connect(source, &QAbstractItemModel::dataChanged, this, [this] {
                             // A changed value can move a record to another group or alter a
                             // summary, so grouped data is built anew. Ungrouped, the whole table
                             // is reported as changed, whatever range the source named.
                             if (grouped())
                                 rebuild();
                             else if (rowCount() > 0)
                                 emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
                         })
                      << connect(source, &QAbstractItemModel::rowsAboutToBeInserted, this,
                                 [this](const QModelIndex &, int first, int last) {
                                     // The choice is kept for rowsInserted, so that endInsertRows
                                     // runs exactly when beginInsertRows did. Grouped, a new row
                                     // may open, split or extend groups, which a full rebuild
                                     // covers.
                                     m_forwarding = !grouped();
                                     if (m_forwarding)
                                         beginInsertRows({}, first, last);
                                 })
                      << connect(source, &QAbstractItemModel::rowsInserted, this, [this] {
                             if (m_forwarding) {
                                 m_forwarding = false;
                                 endInsertRows();
                             } else {
                                 rebuild();
                             }
                         })
                      << connect(source, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                                 [this](const QModelIndex &, int first, int last) {
                                     // Same pairing as for inserts: the flag set here decides
                                     // whether rowsRemoved ends a forwarded removal or rebuilds.
                                     m_forwarding = !grouped();
                                     if (m_forwarding)
                                         beginRemoveRows({}, first, last);
                                 })
                      << connect(source, &QAbstractItemModel::rowsRemoved, this, [this] {
                             if (m_forwarding) {
                                 m_forwarding = false;
                                 endRemoveRows();
                             } else {
                                 rebuild();
                             }
                         })
                      << connect(source, &QAbstractItemModel::headerDataChanged, this, &QAbstractItemModel::headerDataChanged);
    }
    // Runs for a null source too, which drops the nodes and row tables of the former one.
    rebuild();
}

void GroupProxy::setGrouping(std::vector<GroupLevel> levels, std::vector<SummarySpec> summaries)
{
    m_levels = std::move(levels);
    m_summaries = std::move(summaries);
    rebuild();
}

// m_expanded is left alone here: a group that comes back with the same path after the rebuild is
// open or closed as before.
void GroupProxy::rebuild()
{
    beginResetModel();
    m_nodes.clear();
    m_roots.clear();
    m_rows.clear();
    m_rowOfSource.clear();
    // Without a grouping the tables stay empty, and the row functions map by identity instead.
    if (heldSource() && grouped()) {
        buildNodes();
        flatten();
    }
    endResetModel();
}

// Returns the index of the first start the day reaches, 8 when it reaches none. If today is
// Wednesday the 15th, Monday is the 13th and last week starts on the 6th, so the 10th fails the
// first four starts and gives 4.
int relativeDatePeriod(const QDate &day, const QDate &today)
{
    const QDate montag = today.addDays(1 - today.dayOfWeek());
    const QDate monatsErster(today.year(), today.month(), 1);
    // The first period whose start the day reaches: as the day goes back, the period can only grow.
    const QDate starts[] = {today.addDays(1), today, today.addDays(-1), montag, montag.addDays(-7),
                            monatsErster, monatsErster.addMonths(-1), QDate(today.year(), 1, 1)};
    for (int i = 0; i < int(std::size(starts)); ++i)
        if (day >= starts[i])
            return i;
    return int(std::size(starts));
}

// The names follow the order of the starts in relativeDatePeriod, plus one for the days before all
// of them; a change to one list needs the same change in the other.
QString relativeDatePeriodName(int period)
{
    static const char *const namen[] = {"Später", "Heute", "Gestern", "Diese Woche", "Letzte Woche",
                                        "Dieser Monat", "Letzter Monat", "Dieses Jahr", "Älter"};
    return period >= 0 && period < int(std::size(namen)) ? QString::fromUtf8(namen[period]) : QString();
}

QVariant GroupProxy::groupKey(int sourceRow, const GroupLevel &level) const
{
    const QVariant v = heldSource()->index(sourceRow, level.column).data(Qt::EditRole);
    // Only date-time values are cut down to their day; a value of another type keeps its own key
    // even with byDate set. relativeToToday has no effect without byDate.
    if (level.byDate && v.metaType().id() == QMetaType::QDateTime) {
        // The period is measured from the day of the call, so records change period after midnight
        // only with the next rebuild.
        if (level.relativeToToday)
            return relativeDatePeriod(v.toDateTime().date(), QDate::currentDate());
        return v.toDateTime().date();
    }
    return v;
}

// Groups are runs of neighbouring rows with equal keys, so the source has to deliver its rows
// ordered by the group levels. Equal keys that lie apart make separate nodes with the same path,
// which then open and close together.
void GroupProxy::buildNodes()
{
    const int n = heldSource()->rowCount();
    const int depth = int(m_levels.size());
    // Holds the node currently open at each level, -1 before the first row.
    std::vector<int> open(static_cast<size_t>(depth), -1);
    std::vector<QVariant> keys(static_cast<size_t>(depth));
    for (int r = 0; r < n; ++r) {
        int changedFrom = depth;
        for (int l = 0; l < depth; ++l) {
            const QVariant k = groupKey(r, m_levels[size_t(l)]);
            // The null test keeps a null key apart from a value that compares equal to it.
            if (open[size_t(l)] < 0 || k != keys[size_t(l)] || k.isNull() != keys[size_t(l)].isNull()) {
                changedFrom = l;
                break;
            }
        }
        // A change at one level reopens all deeper ones, even where their key stays the same. Rows
        // (A, x), (A, y), (B, y) give A with x and y, then B with its own y: five nodes.
        for (int l = changedFrom; l < depth; ++l) {
            const GroupLevel &lv = m_levels[size_t(l)];
            const QVariant k = groupKey(r, lv);
            keys[size_t(l)] = k;
            Node node;
            node.level = l;
            node.parent = l > 0 ? open[size_t(l - 1)] : -1;
            node.first = node.last = r;
            const QString keyText = k.isNull() ? QString() : (lv.displayText ? lv.displayText(k) : k.toString());
            // The path joins the key texts of all levels with a separator, so "ab" under "c"
            // differs from "a" under "bc". It leaves out caption and summaries, whose changes
            // therefore don't close a group.
            node.path = (node.parent >= 0 ? m_nodes[size_t(node.parent)].path + QChar(0x1f) : QString()) + keyText;
            node.caption = lv.caption + QStringLiteral(" : ") + keyText;
            if (lv.captionText)
                node.caption = lv.captionText(node.caption);
            const int id = int(m_nodes.size());
            m_nodes.push_back(std::move(node));
            if (l > 0)
                m_nodes[size_t(open[size_t(l - 1)])].children.push_back(id);
            else
                m_roots.push_back(id);
            open[size_t(l)] = id;
        }
        // The row belongs to the open node of every level, so all their ranges grow, not just the
        // innermost.
        for (int l = 0; l < depth; ++l)
            m_nodes[size_t(open[size_t(l)])].last = r;
    }
    // Summaries wait until here because a node's last row is known only after the whole pass.
    if (m_summaries.empty())
        return;
    for (auto &node : m_nodes) {
        std::vector<int> rows;
        rows.reserve(size_t(node.last - node.first + 1));
        for (int r = node.first; r <= node.last; ++r)
            rows.push_back(r);
        QStringList parts;
        for (const auto &s : m_summaries) {
            const QVariant v = computeSummary(heldSource(), rows, s);
            node.summaries << v;
            // An empty text is left out of the caption, but its value stays in node.summaries,
            // which keeps the positions equal to those in m_summaries.
            if (const QString t = summaryText(s, v); !t.isEmpty())
                parts << t;
        }
        // Added after captionText has run, so that function never sees the summaries. A count of 3
        // makes "City : Bonn" into "City : Bonn (3)".
        if (!parts.isEmpty())
            node.caption += QStringLiteral(" (") + parts.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
}

void GroupProxy::emitNode(int id)
{
    const Node &node = m_nodes[size_t(id)];
    m_rows.push_back({id, -1, node.level});
    // A path without an entry counts as collapsed, so new groups start closed.
    if (!m_expanded.value(node.path, false))
        return;
    // Records hang below the innermost level only; an outer group lists its subgroups instead.
    if (!node.children.empty()) {
        for (int c : node.children)
            emitNode(c);
        return;
    }
    for (int r = node.first; r <= node.last; ++r) {
        // Must come before the push: the current size is the index the record is about to get.
        m_rowOfSource[size_t(r)] = int(m_rows.size());
        m_rows.push_back({-1, r, node.level + 1});
    }
}

void GroupProxy::flatten()
{
    m_rows.clear();
    // Records under a collapsed group keep -1. With A (rows 0 and 1) open and B (row 2) closed,
    // m_rows is A, 0, 1, B and this table is 1, 2, -1.
    m_rowOfSource.assign(size_t(heldSource()->rowCount()), -1);
    for (int id : m_roots)
        emitNode(id);
}

// The model is flat even when grouped: depth is told through RowLevelRole, not through parents.
QModelIndex GroupProxy::index(int row, int column, const QModelIndex &parent) const
{
    if (parent.isValid() || row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
        return {};
    return createIndex(row, column);
}

int GroupProxy::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !heldSource())
        return 0;
    return grouped() ? int(m_rows.size()) : heldSource()->rowCount();
}

int GroupProxy::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() || !heldSource() ? 0 : heldSource()->columnCount();
}

QVariant GroupProxy::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const int row = index.row();
    switch (role) {
    case RowKindRole: return int(rowKind(row));
    case RowLevelRole: return rowLevel(row);
    case RecordIndexRole: return sourceRow(row);
    case ExpandedRole: return expanded(row);
    case GroupCaptionRole: return groupCaption(row);
    default: break;
    }
    // A group row has no source cell behind it; besides the roles above it answers just the
    // display role, with its caption in every column.
    if (rowKind(row) == RowKind::Group)
        return role == Qt::DisplayRole ? QVariant(groupCaption(row)) : QVariant();
    return QAbstractProxyModel::data(index, role);
}

void GroupProxy::multiData(const QModelIndex &index, QModelRoleDataSpan roleDataSpan) const
{
    if (!index.isValid() || rowKind(index.row()) == RowKind::Group) {
        for (QModelRoleData &d : roleDataSpan)
            d.setData(data(index, d.role()));
        return;
    }
    HeldSourceProxy::multiData(index, roleDataSpan);
    // The grid's own roles describe the proxy's row, so they are set after the base call and
    // replace whatever it filled in for them.
    for (QModelRoleData &d : roleDataSpan)
        switch (d.role()) {
        case RowKindRole: case RowLevelRole: case RecordIndexRole: case ExpandedRole: case GroupCaptionRole:
            d.setData(data(index, d.role()));
            break;
        default:
            break;
        }
}

Qt::ItemFlags GroupProxy::flags(const QModelIndex &index) const
{
    // Group rows can be selected but not edited.
    if (index.isValid() && rowKind(index.row()) == RowKind::Group)
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return QAbstractProxyModel::flags(index);
}

QModelIndex GroupProxy::mapToSource(const QModelIndex &proxy) const
{
    if (!proxy.isValid() || !heldSource())
        return {};
    const int s = sourceRow(proxy.row());
    // Group rows carry source -1 and map to an invalid index.
    return s < 0 ? QModelIndex() : heldSource()->index(s, proxy.column());
}

QModelIndex GroupProxy::mapFromSource(const QModelIndex &source) const
{
    if (!source.isValid())
        return {};
    const int r = rowOfSourceRow(source.row());
    return r < 0 ? QModelIndex() : index(r, source.column());
}

// Data is also the answer for a row out of range, so it doesn't prove that the row exists.
RowKind GroupProxy::rowKind(int row) const
{
    if (!grouped() || row < 0 || size_t(row) >= m_rows.size())
        return RowKind::Data;
    return m_rows[size_t(row)].node >= 0 ? RowKind::Group : RowKind::Data;
}

int GroupProxy::rowLevel(int row) const
{
    if (!grouped() || row < 0 || size_t(row) >= m_rows.size())
        return 0;
    return m_rows[size_t(row)].level;
}

int GroupProxy::sourceRow(int row) const
{
    if (!grouped())
        return row >= 0 && row < rowCount() ? row : -1;
    if (row < 0 || size_t(row) >= m_rows.size())
        return -1;
    return m_rows[size_t(row)].source;
}

// Gives -1 for a record hidden in a collapsed group as well as for a row the source doesn't have.
int GroupProxy::rowOfSourceRow(int s) const
{
    if (!grouped())
        return s >= 0 && s < rowCount() ? s : -1;
    return s >= 0 && size_t(s) < m_rowOfSource.size() ? m_rowOfSource[size_t(s)] : -1;
}

QString GroupProxy::groupCaption(int row) const
{
    return rowKind(row) == RowKind::Group ? m_nodes[size_t(m_rows[size_t(row)].node)].caption : QString();
}

QVariantList GroupProxy::groupSummaries(int row) const
{
    return rowKind(row) == RowKind::Group ? m_nodes[size_t(m_rows[size_t(row)].node)].summaries : QVariantList();
}

int GroupProxy::groupRecordCount(int row) const
{
    if (rowKind(row) != RowKind::Group)
        return 0;
    const Node &n = m_nodes[size_t(m_rows[size_t(row)].node)];
    // Both ends are inclusive, so rows 4 to 6 make 3 records; those of nested groups are included.
    return n.last - n.first + 1;
}

bool GroupProxy::expanded(int row) const
{
    return rowKind(row) == RowKind::Group && m_expanded.value(m_nodes[size_t(m_rows[size_t(row)].node)].path, false);
}

void GroupProxy::setExpanded(int row, bool on, bool recursive)
{
    if (rowKind(row) != RowKind::Group)
        return;
    // Works on node ids, which stay valid while flatten() renumbers the rows. Without recursive,
    // the subgroups keep their own state and show it again when this group reopens.
    std::vector<int> todo{m_rows[size_t(row)].node};
    while (!todo.empty()) {
        const int id = todo.back();
        todo.pop_back();
        m_expanded[m_nodes[size_t(id)].path] = on;
        if (recursive)
            todo.insert(todo.end(), m_nodes[size_t(id)].children.begin(), m_nodes[size_t(id)].children.end());
    }
    beginResetModel();
    flatten();
    endResetModel();
}

void GroupProxy::expandAll()
{
    if (!grouped())
        return;
    for (const auto &n : m_nodes)
        m_expanded[n.path] = true;
    beginResetModel();
    flatten();
    endResetModel();
}

void GroupProxy::collapseAll()
{
    if (!grouped())
        return;
    // Clears every remembered path, including those of groups the current data doesn't contain.
    m_expanded.clear();
    beginResetModel();
    flatten();
    endResetModel();
}

void GroupProxy::reveal(int s)
{
    if (!grouped() || rowOfSourceRow(s) >= 0)
        return;
    // The ranges of nested groups contain each other, so this opens the record's group at every
    // level and leaves the others as they are.
    for (const auto &n : m_nodes)
        if (n.first <= s && s <= n.last)
            m_expanded[n.path] = true;
    beginResetModel();
    flatten();
    endResetModel();
}

} // namespace grid
