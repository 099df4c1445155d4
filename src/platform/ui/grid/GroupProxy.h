#pragma once

#include "GridTypes.h"

#include "HeldSourceProxy.h"

#include <QDate>
#include <QHash>
#include <functional>
#include <vector>

namespace grid {

// One level of grouping: the source column and how a group's key and caption are made.
struct GroupLevel
{
    int column = -1;
    bool byDate = false;   // date-times group by day
    bool relativeToToday = false; // days group by their period up to today ("Heute", "Gestern", ...)
    std::function<QString(const QVariant &)> displayText;
    QString caption;       // the column caption
    // Reworks the whole caption ("<caption> : <value>") of a group row; empty: as it is.
    std::function<QString(const QString &)> captionText;
};

// The period of a day seen from today, for grouping by date relative to today: 0 later than
// today, 1 today, 2 yesterday, 3 earlier this week, 4 last week, 5 earlier this month, 6 last
// month, 7 earlier this year, 8 older. Newer days never get a higher number.
int relativeDatePeriod(const QDate &day, const QDate &today);
QString relativeDatePeriodName(int period);

// A summary computed for every group (or for the footer).
struct SummarySpec
{
    int column = -1;
    SummaryKind kind = SummaryKind::Sum;
    std::function<QString(const QVariant &)> format;
    SummaryCompute compute;  // set: it, not the kind, gives the value
};

// Computes one summary over some source rows.
QVariant computeSummary(const QAbstractItemModel *model, const std::vector<int> &rows, const SummarySpec &spec);
QString summaryText(const SummarySpec &spec, const QVariant &value);

// Turns the sorted flat rows into view rows: group rows (with caption and summaries) and, below
// expanded groups, the data rows. Without grouping it passes the rows through.
class GroupProxy : public HeldSourceProxy
{
    Q_OBJECT
public:
    explicit GroupProxy(QObject *parent = nullptr);

    void setSourceModel(QAbstractItemModel *source) override;
    void setGrouping(std::vector<GroupLevel> levels, std::vector<SummarySpec> summaries);
    bool grouped() const { return !m_levels.empty(); }

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &) const override { return {}; }
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    bool hasChildren(const QModelIndex &parent = {}) const override { return !parent.isValid(); }
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    void multiData(const QModelIndex &index, QModelRoleDataSpan roleDataSpan) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QModelIndex mapToSource(const QModelIndex &proxy) const override;
    QModelIndex mapFromSource(const QModelIndex &source) const override;

    RowKind rowKind(int row) const;
    int rowLevel(int row) const;
    int sourceRow(int row) const;            // row of the sorted source; -1 for group rows
    int rowOfSourceRow(int sourceRow) const; // -1 when hidden in a collapsed group
    QString groupCaption(int row) const;
    QVariantList groupSummaries(int row) const;
    int groupRecordCount(int row) const;
    bool expanded(int row) const;

    void setExpanded(int row, bool expanded, bool recursive = false);
    void expandAll();
    void collapseAll();
    // Makes the data row of a source row visible by expanding its groups.
    void reveal(int sourceRow);
    void rebuild();

private:
    struct Node
    {
        int level = 0;
        int parent = -1;
        int first = 0, last = 0;      // source rows [first, last]
        QString path;
        QString caption;
        QVariantList summaries;
        std::vector<int> children;
    };
    struct Row
    {
        int node = -1;                // group row: its node
        int source = -1;              // data row: its source row
        int level = 0;
    };
    QVariant groupKey(int sourceRow, const GroupLevel &level) const;
    void buildNodes();
    void flatten();
    void emitNode(int node);

    std::vector<GroupLevel> m_levels;
    std::vector<SummarySpec> m_summaries;
    std::vector<Node> m_nodes;
    std::vector<int> m_roots;
    std::vector<Row> m_rows;
    std::vector<int> m_rowOfSource;
    QHash<QString, bool> m_expanded;
    bool m_forwarding = false;
    QList<QMetaObject::Connection> m_connections;
};

} // namespace grid
