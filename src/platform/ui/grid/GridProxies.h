#pragma once

#include "HeldSourceProxy.h"

#include <QDate>
#include <functional>
#include <vector>

namespace grid {

// A flat proxy that shows the source rows through a row map. In pass-through mode it shows the
// source rows as they are and forwards insertions (incremental fetching in grid mode).
class RowMapProxy : public HeldSourceProxy
{
    Q_OBJECT
public:
    explicit RowMapProxy(QObject *parent = nullptr);

    void setSourceModel(QAbstractItemModel *source) override;
    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &) const override { return {}; }
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    bool hasChildren(const QModelIndex &parent = {}) const override { return !parent.isValid(); }
    QModelIndex mapToSource(const QModelIndex &proxy) const override;
    QModelIndex mapFromSource(const QModelIndex &source) const override;

    bool passThrough() const { return m_passThrough; }
    void setPassThrough(bool on);
    // Builds the row map again from the source.
    void invalidate();
    int sourceRow(int row) const { return m_passThrough ? row : m_map[size_t(row)]; }

protected:
    virtual void rebuild(std::vector<int> &map) const = 0;

private:
    void onAboutToInsert(const QModelIndex &parent, int first, int last);
    void onInserted();
    void onAboutToRemove(const QModelIndex &parent, int first, int last);
    void onRemoved();

    std::vector<int> m_map;
    std::vector<int> m_inverse;
    bool m_passThrough = false;
    bool m_forwarding = false;
    QList<QMetaObject::Connection> m_connections;
};

// One criterion of the filter: a source column and the value the user gave.
struct FilterCriterion
{
    enum Kind { Text, Number, Date, Equal };
    int column = -1;
    Kind kind = Text;
    QVariant value;
    // Text criteria compare with the cell's display text.
    std::function<QString(const QVariant &)> displayText;
    // Text criteria as whole-text patterns: "%" any run, "?" and "_" one character.
    bool like = false;
};

// A number typed into a filter cell as the program's number fields take it ("12,5", "1.000,50",
// "2.5"): its value and the places typed after the decimal separator; false for any other text.
bool typedFilterNumber(const QString &text, double *value, int *places);

// Filters without regard to case, with "%" as wildcard, dates without the time of day.
class FilterProxy : public RowMapProxy
{
    Q_OBJECT
public:
    using RowMapProxy::RowMapProxy;
    void setCriteria(std::vector<FilterCriterion> criteria);
    const std::vector<FilterCriterion> &criteria() const { return m_criteria; }
    // The test of one cell value, shared with the footer and tests.
    static bool matches(const FilterCriterion &c, const QVariant &cell);

protected:
    void rebuild(std::vector<int> &map) const override;

private:
    std::vector<FilterCriterion> m_criteria;
};

// One key of the sort order.
struct SortKey
{
    int column = -1;
    bool descending = false;
    bool byDisplayText = false;
    bool byDate = false;   // grouping by day
    std::function<QString(const QVariant &)> displayText;
};

// Multi-column sort: locale-aware and case-insensitive for texts, nulls first.
class SortProxy : public RowMapProxy
{
    Q_OBJECT
public:
    using RowMapProxy::RowMapProxy;
    void setKeys(std::vector<SortKey> keys);
    const std::vector<SortKey> &keys() const { return m_keys; }

protected:
    void rebuild(std::vector<int> &map) const override;

private:
    std::vector<SortKey> m_keys;
};

} // namespace grid
