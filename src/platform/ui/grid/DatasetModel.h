#pragma once

#include "ServerQuery.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <QVector>
#include <functional>
#include <memory>

namespace db {
class DataSet;
class FbBackgroundCount;
struct ConnectionParams;
}

namespace grid {

// The rows of a dataset for the grid. Outside grid mode it reads every row when the dataset
// opens; in grid mode it reads a buffer of rows and more as the view scrolls, and the database
// sorts and filters (ServerQuery). Counting runs on a second dataset from the count provider.
class DatasetModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit DatasetModel(QObject *parent = nullptr);
    ~DatasetModel() override;

    // The dataset is not owned. Its SQL at the first open() is the base statement.
    void setDataSet(db::DataSet *dataSet);
    db::DataSet *dataSet() const;
    void setBaseSql(const QString &sql) { m_baseSql = sql; }
    QString baseSql() const { return m_baseSql; }

    QString keyFieldName() const { return m_keyField; }
    void setKeyFieldName(const QString &name) { m_keyField = name; }
    int keyColumn() const { return fieldIndex(m_keyField); }

    bool gridMode() const { return m_gridMode; }
    void setGridMode(bool on);
    int bufferCount() const { return m_bufferCount; }
    void setBufferCount(int n) { m_bufferCount = n; }
    // Reads all rows on open even in grid mode (a complete export).
    bool autoFetchAll() const { return m_autoFetchAll; }
    void setAutoFetchAll(bool on) { m_autoFetchAll = on; }

    ServerQuery &serverQuery() { return m_server; }
    const ServerQuery &serverQuery() const { return m_server; }

    // Opens the dataset with the composed statement; the rows load as it opens. Parameters the
    // statement had keep their values when ordering or filter change it.
    void open();
    // Opens again after only the ordering changed: the rows are the same, so their count stays.
    void reorder();
    void close();
    bool isOpen() const;
    // Learns the columns of the statement without reading rows (before the first open).
    void prepare();
    // Opens again and reads at least as many rows as before.
    void refresh();
    void fetchAll();
    // Reads the rows of the open dataset again, in its order, after rows were written through
    // it (no new query); the dataset stays on the row it stood on.
    void reread();
    // Takes the values of one record again from the dataset's current record (after it was
    // posted there), without a reset: focus, selection and open editors stay.
    void rereadRecord(int record);
    // The same from the current row of another dataset, by column name (a list whose rows
    // another dataset edits).
    void rereadRecord(int record, db::DataSet &from);
    bool allFetched() const { return m_atEnd; }

    // Row of the record whose key field holds the value, reading on until found; -1 when none.
    int locate(const QString &fieldName, const QVariant &value);
    QVariant keyValue(int row) const;
    QVariant value(int row, int column) const;

    // A second dataset for counting, borrowed for one call (the main data module's pool).
    using CountProvider = std::function<std::shared_ptr<db::DataSet>()>;
    void setCountProvider(CountProvider p) { m_countProvider = std::move(p); }
    // A count the page keeps itself (from kept figures) in place of the database's, while no
    // server filter narrows the rows; it answers -1 when it does not know.
    using KnownCount = std::function<qint64()>;
    void setKnownCount(KnownCount c) { m_knownCount = std::move(c); }
    qint64 knownCount() const { return m_knownCount && !m_server.filtered ? m_knownCount() : -1; }
    // Rows of the composed statement, counted by the database; -1 when it cannot count.
    qint64 recordCountAll();
    // The same, counted for the next open (the grid-mode decision): that open keeps it when it
    // runs the same statement with the same parameter values, so the heading counts no more.
    // With a limit the database stops at that many rows: a result below it is the exact count,
    // one at it only says there are at least so many.
    qint64 countAhead(int limit = -1);
    // Starts that bounded count aside (with counting aside, see below) for the rows the next open
    // reads, so that the page builds and opens while it runs; countAhead() and countOpenRows()
    // then wait only for the rest of it.
    void countAheadAside(int limit);
    // The bounded count for the rows open now (opened before the count was known): not held
    // for a later open. Rows read to their end are counted without the database.
    qint64 countOpenRows(int limit);
    // The same without waiting for the count aside: -1 while it still runs for the rows open
    // now (openRowsCounted() follows), so that the first rows show before it ends.
    qint64 countOpenRowsSoFar(int limit);
    bool openRowsCountPending() const { return m_asideTicket != 0 && m_asideForOpenRows; }

    // Counts off the main thread on an attachment of its own (the list's database), so that the
    // first rows show at once; without it, counting blocks as recordCountAll() does.
    void setDeferredCounting(const db::ConnectionParams &connection);
    void stopDeferredCounting();
    bool deferredCounting() const { return m_deferred != nullptr; }
    // Whether a count aside starts at once (its worker attached and ready): only then does the
    // decision wait for countAheadAside()'s count.
    bool countsAsideAtOnce() const;
    // What is known of the row count without waiting: the exact count (exact true), else a
    // lower bound (rows known to exist) while the deferred count runs, which this starts;
    // countArrived() follows with the exact number. -1 when nothing can be counted.
    qint64 countSoFar(bool &exact);
    bool countPending() const { return m_deferredTicket != 0; }

    int fieldIndex(const QString &name) const;
    QStringList fieldNames() const { return m_names; }

    // A column the statement does not read, after its fields and found by its name as a field
    // is: the owner gives each record's value (a tick that stands for a value kept elsewhere).
    // Edits of it go to cellWriter as those of a field do.
    void addComputedColumn(const QString &name, const QString &valueType, std::function<QVariant(int record)> value);
    // What the computed columns stand for changed: the rows show their values again.
    void computedColumnsChanged();

    // Cells become editable where the owner says so; an edit is handed to the owner, who writes
    // it into the dataset (and reads the record back). Without a writer the rows stay read-only.
    std::function<bool(int record, int column)> cellEditable;
    std::function<bool(int record, int column, const QVariant &value)> cellWriter;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;
    // The rows the view shows at once, 0 while it is not shown: an open in grid mode reads no
    // more of its buffer before it shows them (a filter that few rows pass scans the table until
    // it has them); the rest of the buffer is read as the view scrolls to it.
    void setScreenRows(int rows) { m_screenRows = rows; }
    int screenRows() const { return m_screenRows; }
    // While held, no further rows are offered: a layout whose rows fill the window takes only them.
    void setFetchHeld(bool held) { m_fetchHeld = held; }
    bool fetchHeld() const { return m_fetchHeld; }

signals:
    void opened();
    // The deferred count of the rows as they are now opened.
    void countArrived(qint64 rows);
    // The bounded count countOpenRowsSoFar() left running is known (or must be taken here).
    void openRowsCounted();

private:
    void loadFromDataSet();
    void readFieldInfos();
    void readRows(int count);
    void onClosed();
    void openStatement(bool sameRows);
    void keepHeldCount();
    void dropHeldRows();
    void cancelDeferredCount();
    void cancelOpenRowsCount();
    void asideCounted(qint64 rows);
    QString baseStatement() const;
    void deferredCounted(quint64 ticket, qint64 rows);
    qint64 runCount(const QString &sql);
    qint64 boundedCount(int limit, bool forNextOpen);
    QVariant countParamValue(const QString &name) const;
    // What a count depends on: the count statement and the values of its parameters.
    struct CountKey
    {
        QString sql;
        QVariantList values;
        bool operator==(const CountKey &) const = default;
    };
    CountKey countKey() const;

    QPointer<db::DataSet> m_ds;
    QString m_baseSql;
    QString m_keyField = QStringLiteral("ID");
    bool m_gridMode = false;
    int m_bufferCount = 100;
    bool m_autoFetchAll = false;
    ServerQuery m_server;
    QStringList m_names;
    QStringList m_origins;
    QStringList m_types;
    QStringList m_formats;
    struct ComputedColumn
    {
        QString name, valueType;
        std::function<QVariant(int record)> value;
    };
    QVector<ComputedColumn> m_computed;
    QVector<QVector<QVariant>> m_rows;
    bool m_atEnd = true;
    bool m_fetchHeld = false;
    int m_screenRows = 0;
    qint64 m_countCache = -1;
    // Rows known to exist (a bounded count that reached its limit) while the exact count is not.
    qint64 m_countAtLeast = -1;
    CountKey m_countCacheKey;
    // The cached count was taken for the next open.
    bool m_countAhead = false;
    bool m_opening = false;
    // The closed rows stay shown until the open under way brings the new ones.
    bool m_rowsHeld = false;
    // The exact count under way holds for the rows the open under way reads (a new order).
    bool m_keepDeferredCount = false;
    // The count that holds through the open under way (-1: count again), with its lower bound.
    qint64 m_countHeld = -1;
    qint64 m_countAtLeastHeld = -1;
    int m_minRowsOnOpen = 0;
    CountProvider m_countProvider;
    KnownCount m_knownCount;
    std::unique_ptr<db::ConnectionParams> m_deferredConnection;
    std::unique_ptr<db::FbBackgroundCount> m_deferred;
    quint64 m_deferredTicket = 0;
    bool m_deferredBroken = false;
    CountKey m_deferredKey;
    // The bounded count started aside for the mode decision (by the deferred count's worker).
    quint64 m_asideTicket = 0;
    int m_asideLimit = -1;
    CountKey m_asideKey;
    // The rows open now wait for that count (not held for a later open).
    bool m_asideForOpenRows = false;
    QList<QMetaObject::Connection> m_connections;
};

} // namespace grid
