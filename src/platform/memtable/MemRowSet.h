#pragma once

// Rows of an in-memory table or of a query over such tables, held in memory in their visible
// order, with the navigation, search and field access of every dataset.

#include "platform/db/DataSet.h"

#include <vector>

namespace memtable {

class MemDatabase;

class MemRowSet : public db::DataSet
{
    Q_OBJECT
public:
    explicit MemRowSet(MemDatabase &database, QObject *parent = nullptr);

    MemDatabase &database() const { return m_database; }

    void first() override;
    void next() override;
    void prior() override;
    void last() override;
    bool eof() const override { return m_eof; }
    bool bof() const override { return m_bof; }
    qint64 recordCount() const override { return qint64(m_rows.size()); }
    qint64 recNo() const override { return m_rows.empty() ? -1 : m_pos; }

    using db::DataSet::locate;
    bool locate(const QStringList &fieldNames, const QVariantList &values, db::LocateOptions options = {}) override;
    db::Bookmark bookmark() const override;
    void gotoBookmark(db::Bookmark mark) override;
    bool isModified() const override { return m_modified; }

    void setIndexFieldNames(const QString &names) override;

protected:
    struct Row
    {
        qint64 rowid = 0;
        std::vector<QVariant> values;
    };

    QVariant fieldValue(int index) const override;
    QVariant fieldOldValue(int index) const override;

    // Replaces the rows (already filtered) and puts the cursor on the first.
    void setRows(std::vector<Row> rows);
    void clearRows();
    // Sorts by the index fields; stable, so equal keys keep their stored order.
    void sortRows();
    // Position at which a row belongs in the index order (after equal keys).
    int sortedPosition(const Row &row) const;
    bool hasIndexOrder() const { return !m_orderColumns.empty(); }
    // A row of the cache, and the current one (none on an empty set).
    const Row *currentRow() const;
    void moveTo(int position);

    std::vector<Row> m_rows;
    int m_pos = 0;
    bool m_bof = true;
    bool m_eof = true;
    // The edit buffer while in Edit or Insert state.
    std::vector<QVariant> m_buffer;
    bool m_modified = false;

private:
    void resolveOrder();
    bool lessThan(const Row &a, const Row &b) const;

    MemDatabase &m_database;
    std::vector<int> m_orderColumns;
};

} // namespace memtable
