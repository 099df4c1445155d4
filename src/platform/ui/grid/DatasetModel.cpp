#include "DatasetModel.h"

#include "GridTypes.h"
#include "platform/db/DataSet.h"
#include "platform/db/FbBackgroundCount.h"

#include <QScopeGuard>
#include <algorithm>

namespace grid {

namespace {

QString valueTypeOf(const db::FieldInfo &f)
{
    switch (f.type) {
    case db::FieldType::SmallInt: return QStringLiteral("Smallint");
    case db::FieldType::Integer: return QStringLiteral("Integer");
    case db::FieldType::BigInt: return QStringLiteral("LargeInt");
    case db::FieldType::Double: return f.scale > 0 ? QStringLiteral("Currency") : QStringLiteral("Float");
    case db::FieldType::Date:
    case db::FieldType::DateTime: return QStringLiteral("DateTime");
    case db::FieldType::Time: return QStringLiteral("Time");
    case db::FieldType::Boolean: return QStringLiteral("Boolean");
    case db::FieldType::Blob: return QStringLiteral("Blob");
    default: return QStringLiteral("String");
    }
}

} // namespace

DatasetModel::DatasetModel(QObject *parent) : QAbstractTableModel(parent) {}

DatasetModel::~DatasetModel() = default;

void DatasetModel::setDataSet(db::DataSet *dataSet)
{
    for (const auto &c : std::as_const(m_connections))
        disconnect(c);
    m_connections.clear();
    m_ds = dataSet;
    m_baseSql.clear();
    if (dataSet) {
        m_connections << connect(dataSet, &db::DataSet::afterOpen, this, &DatasetModel::loadFromDataSet)
                      << connect(dataSet, &db::DataSet::afterClose, this, &DatasetModel::onClosed);
    }
    if (dataSet && dataSet->isOpen())
        loadFromDataSet();
    else
        onClosed();
}

db::DataSet *DatasetModel::dataSet() const
{
    return m_ds;
}

void DatasetModel::setGridMode(bool on)
{
    m_gridMode = on;
}

bool DatasetModel::isOpen() const
{
    return m_ds && m_ds->isOpen();
}

void DatasetModel::open()
{
    openStatement(false);
}

void DatasetModel::reorder()
{
    openStatement(true);
}

void DatasetModel::openStatement(bool sameRows)
{
    if (!m_ds)
        return;
    if (m_baseSql.isEmpty())
        m_baseSql = m_ds->sql().text();
    // A count still running is for rows this open replaces, unless they are the same rows in
    // another order: then it goes on (a sort started again with every click never arrived).
    m_keepDeferredCount = sameRows && m_deferredTicket && m_deferredKey == countKey();
    if (!m_keepDeferredCount)
        cancelDeferredCount();
    if (!sameRows && m_asideForOpenRows) {
        cancelOpenRowsCount();
        // The rows the count was for are gone: whoever waits for it counts the new ones.
        QMetaObject::invokeMethod(this, &DatasetModel::openRowsCounted, Qt::QueuedConnection);
    }
    // Closing resets the model: a new order, or a count taken for this open, keeps the count
    // through that (checked against the statement below).
    const bool keep = sameRows || m_countAhead;
    m_countHeld = keep ? m_countCache : -1;
    m_countAtLeastHeld = keep ? m_countAtLeast : -1;
    const bool ahead = m_countAhead;
    m_opening = true;
    const auto done = qScopeGuard([this] {
        m_opening = false;
        // A count taken while this open read its rows is this open's: the next open (after rows
        // were added in the same transaction) counts again.
        m_countAhead = false;
        m_keepDeferredCount = false;
        m_countHeld = -1;
        m_countAtLeastHeld = -1;
    });
    if (m_ds->isOpen())
        m_ds->close();
    m_ds->setSqlKeepingParams(m_server.compose(m_baseSql));
    if (m_server.filtered)
        for (auto it = m_server.filterParams.cbegin(); it != m_server.filterParams.cend(); ++it)
            m_ds->param(it.key()).setValue(it.value());
    const bool holds = (m_countCache >= 0 || m_countAtLeast >= 0) && (sameRows || ahead || m_countAhead)
                       && m_countCacheKey == countKey();
    m_countHeld = holds ? m_countCache : -1;
    m_countAtLeastHeld = holds ? m_countAtLeast : -1;
    try {
        m_ds->open();
    } catch (...) {
        dropHeldRows();
        throw;
    }
    dropHeldRows();
}

void DatasetModel::dropHeldRows()
{
    if (!m_rowsHeld)
        return;
    m_rowsHeld = false;
    beginResetModel();
    m_rows.clear();
    m_atEnd = true;
    endResetModel();
}

void DatasetModel::close()
{
    if (m_ds && m_ds->isOpen())
        m_ds->close();
}

void DatasetModel::refresh()
{
    m_minRowsOnOpen = int(m_rows.size());
    open();
    m_minRowsOnOpen = 0;
}

void DatasetModel::onClosed()
{
    if (!m_keepDeferredCount)
        cancelDeferredCount();
    // Closed from outside: no rows are left to decide on.
    if (!m_opening)
        cancelOpenRowsCount();
    keepHeldCount();
    // Our own open shows the new rows in place of these in one reset: an empty list in between
    // laid the grid out and switched the page's actions off and on once more per sort or filter.
    if (m_opening) {
        m_rowsHeld = true;
        return;
    }
    beginResetModel();
    m_rows.clear();
    m_atEnd = true;
    endResetModel();
}

void DatasetModel::prepare()
{
    if (!m_ds || m_ds->isOpen())
        return;
    if (m_baseSql.isEmpty())
        m_baseSql = m_ds->sql().text();
    m_ds->prepare();
    beginResetModel();
    readFieldInfos();
    endResetModel();
}

void DatasetModel::loadFromDataSet()
{
    // The dataset may have been opened again by someone else (an event refresh): the old count
    // no longer holds, unless our own open knows it does.
    keepHeldCount();
    m_rowsHeld = false;
    beginResetModel();
    m_rows.clear();
    readFieldInfos();
    m_atEnd = m_ds->eof();
    int n = -1;
    if (m_gridMode && !m_autoFetchAll)
        n = std::max(m_screenRows > 0 && m_screenRows < m_bufferCount ? m_screenRows : m_bufferCount, m_minRowsOnOpen);
    readRows(n);
    endResetModel();
    emit opened();
}

void DatasetModel::readFieldInfos()
{
    m_names.clear();
    m_origins.clear();
    m_types.clear();
    m_formats.clear();
    for (const auto &f : m_ds->fieldInfos()) {
        m_formats << f.displayFormat;
        m_names << f.name;
        m_origins << f.origin();
        m_types << valueTypeOf(f);
    }
}

void DatasetModel::readRows(int count)
{
    const int fields = int(m_names.size());
    int read = 0;
    while (!m_ds->eof() && (count < 0 || read < count)) {
        // The dataset's buffered row, shared: a write to either side copies it then.
        QVector<QVariant> row = m_ds->rowValues();
        if (row.size() != fields)
            row.resize(fields);
        m_rows.push_back(std::move(row));
        ++read;
        m_ds->next();
    }
    m_atEnd = m_ds->eof();
}

void DatasetModel::fetchAll()
{
    if (!isOpen() || m_atEnd)
        return;
    beginResetModel();
    readRows(-1);
    // All rows read: their number is the count.
    m_countCacheKey = countKey();
    m_countCache = m_rows.size();
    m_countAtLeast = -1;
    m_countAhead = false;
    endResetModel();
}

void DatasetModel::reread()
{
    if (!isOpen() || m_ds->isEditing())
        return;
    db::DataSet &ds = *m_ds;
    const db::Bookmark mark = ds.bookmark();
    const int before = int(m_rows.size());
    ds.disableControls();
    beginResetModel();
    m_rows.clear();
    ds.first();
    readRows(m_gridMode && !m_atEnd ? std::max(before, m_bufferCount) : -1);
    endResetModel();
    if (mark >= 0)
        ds.gotoBookmark(mark);
    ds.enableControls();
}

void DatasetModel::rereadRecord(int record)
{
    if (!isOpen() || record < 0 || record >= int(m_rows.size()) || m_ds->eof())
        return;
    QVector<QVariant> &row = m_rows[size_t(record)];
    for (int i = 0; i < int(row.size()); ++i)
        row[i] = m_ds->fieldByIndex(i).value();
    emit dataChanged(index(record, 0), index(record, int(row.size()) - 1));
}

void DatasetModel::rereadRecord(int record, db::DataSet &from)
{
    if (!isOpen() || record < 0 || record >= int(m_rows.size()) || !from.isOpen() || from.isEmpty())
        return;
    QVector<QVariant> &row = m_rows[size_t(record)];
    for (int i = 0; i < int(row.size()) && i < int(m_names.size()); ++i)
        if (db::Field *f = from.findField(m_names[i]))
            row[i] = f->value();
    emit dataChanged(index(record, 0), index(record, int(row.size()) - 1));
}

bool DatasetModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && isOpen() && !m_atEnd && !m_fetchHeld;
}

void DatasetModel::fetchMore(const QModelIndex &parent)
{
    if (!canFetchMore(parent))
        return;
    // Read into a side buffer first: rows are announced before they are added.
    const int first = int(m_rows.size());
    QVector<QVector<QVariant>> saved;
    saved.swap(m_rows);
    readRows(m_bufferCount > 0 ? m_bufferCount : 100);
    QVector<QVector<QVariant>> fresh;
    fresh.swap(m_rows);
    m_rows.swap(saved);
    if (fresh.isEmpty())
        return;
    beginInsertRows({}, first, first + int(fresh.size()) - 1);
    m_rows.append(fresh);
    endInsertRows();
}

int DatasetModel::locate(const QString &fieldName, const QVariant &value)
{
    const int c = fieldIndex(fieldName);
    if (c < 0 || c >= m_names.size() || value.isNull())
        return -1;
    int from = 0;
    for (;;) {
        for (int r = from; r < m_rows.size(); ++r) {
            const QVariant &v = std::as_const(m_rows)[r][c];
            if (!v.isNull() && (v == value || v.toString() == value.toString()))
                return r;
        }
        if (!canFetchMore({}))
            return -1;
        from = int(m_rows.size());
        fetchMore({});
    }
}

QVariant DatasetModel::keyValue(int row) const
{
    return value(row, keyColumn());
}

QVariant DatasetModel::value(int row, int column) const
{
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= columnCount())
        return {};
    if (column >= m_names.size())
        return m_computed[column - m_names.size()].value(row);
    return m_rows[row][column];
}

void DatasetModel::addComputedColumn(const QString &name, const QString &valueType, std::function<QVariant(int record)> value)
{
    beginResetModel();
    m_computed.push_back({name, valueType, std::move(value)});
    endResetModel();
}

void DatasetModel::computedColumnsChanged()
{
    if (!m_rows.isEmpty() && !m_computed.isEmpty())
        emit dataChanged(index(0, int(m_names.size())), index(int(m_rows.size()) - 1, columnCount() - 1));
}

QVariant DatasetModel::countParamValue(const QString &name) const
{
    // The page's parameters and the filter's, by name.
    if (m_server.filtered && m_server.filterParams.contains(name))
        return m_server.filterParams.value(name);
    if (db::Param *own = m_ds ? m_ds->findParam(name) : nullptr)
        return own->value();
    return {};
}

DatasetModel::CountKey DatasetModel::countKey() const
{
    CountKey key;
    key.sql = m_server.countSql(baseStatement());
    for (const QString &name : db::ParsedSql::parse(key.sql).distinctNames)
        key.values << countParamValue(name);
    return key;
}

QString DatasetModel::baseStatement() const
{
    return m_baseSql.isEmpty() && m_ds ? m_ds->sql().text() : m_baseSql;
}

void DatasetModel::keepHeldCount()
{
    m_countCache = m_countHeld;
    m_countAtLeast = m_countAtLeastHeld;
    m_countAhead = false;
}

qint64 DatasetModel::runCount(const QString &sql)
{
    if (!m_countProvider || !m_ds)
        return -1;
    std::shared_ptr<db::DataSet> cursor = m_countProvider();
    if (!cursor)
        return -1;
    if (cursor->isOpen())
        cursor->close();
    cursor->sql().setText(sql);
    for (int i = 0; i < cursor->paramCount(); ++i)
        cursor->paramByIndex(i).setValue(countParamValue(cursor->paramByIndex(i).name()));
    cursor->open();
    const qint64 n = cursor->eof() ? 0 : cursor->fieldByIndex(0).asInt64();
    cursor->close();
    return n;
}

qint64 DatasetModel::recordCountAll()
{
    if (const qint64 k = knownCount(); k >= 0)
        return k;
    if (m_countCache >= 0)
        return m_countCache;
    // Counted between the close and the open of our own open: it holds for that open.
    m_countAhead = m_opening;
    m_countCacheKey = countKey();
    if (m_atEnd && isOpen())
        return m_countCache = m_rows.size();
    m_countCache = runCount(m_countCacheKey.sql);
    return m_countCache;
}

qint64 DatasetModel::countAhead(int limit)
{
    return boundedCount(limit, true);
}

qint64 DatasetModel::countOpenRows(int limit)
{
    return boundedCount(limit, false);
}

qint64 DatasetModel::boundedCount(int limit, bool forNextOpen)
{
    if (const qint64 k = knownCount(); k >= 0)
        return k;
    const CountKey key = countKey();
    if (m_countAhead == forNextOpen && key == m_countCacheKey) {
        if (m_countCache >= 0)
            return m_countCache;
        if (limit > 0 && m_countAtLeast >= limit)
            return m_countAtLeast;
    }
    m_countCacheKey = key;
    m_countCache = m_countAtLeast = -1;
    qint64 n = -1;
    const quint64 aside = m_asideTicket;
    // Counted here after all: whoever waits for the count aside hears of it (after this call).
    const bool waitedFor = aside && m_asideForOpenRows;
    m_asideTicket = 0;
    m_asideForOpenRows = false;
    if (waitedFor)
        QMetaObject::invokeMethod(this, &DatasetModel::openRowsCounted, Qt::QueuedConnection);
    const bool same = aside && m_deferred && m_asideKey == key && m_asideLimit == limit;
    if (!forNextOpen && isOpen() && m_atEnd)
        n = m_rows.size();
    // Waited for once its worker has counted before; a first count aside attaches and reads the
    // metadata, slower than counting here (it goes on and readies the worker).
    else if (same && m_deferred->warm())
        n = m_deferred->wait(aside);
    if (aside && m_deferred && !same)
        m_deferred->cancel(aside);
    // Not counted aside, or that failed: here.
    if (n < 0)
        n = runCount(limit > 0 ? m_server.countSql(baseStatement(), limit) : key.sql);
    if (limit > 0 && n >= limit)
        m_countAtLeast = n;
    else
        m_countCache = n;
    m_countAhead = forNextOpen && n >= 0;
    return n;
}

qint64 DatasetModel::countOpenRowsSoFar(int limit)
{
    if (const qint64 k = knownCount(); k >= 0)
        return k;
    const CountKey key = countKey();
    if (!m_countAhead && key == m_countCacheKey) {
        if (m_countCache >= 0)
            return m_countCache;
        if (limit > 0 && m_countAtLeast >= limit)
            return m_countAtLeast;
    }
    const bool aside = m_asideTicket && m_deferred && m_asideKey == key && m_asideLimit == limit;
    if (!aside || (isOpen() && m_atEnd))
        return boundedCount(limit, false);
    m_asideForOpenRows = true;
    return -1;
}

void DatasetModel::asideCounted(qint64 rows)
{
    m_asideTicket = 0;
    m_asideForOpenRows = false;
    // Rows opened anew meanwhile wait for a count of their own (openStatement).
    if (!isOpen())
        return;
    // Counted for other parameter values: the listener counts the rows open now here.
    if (countKey() == m_asideKey) {
        m_countCacheKey = m_asideKey;
        m_countAhead = false;
        m_countCache = rows >= m_asideLimit ? -1 : rows;
        m_countAtLeast = rows >= m_asideLimit ? rows : -1;
    }
    emit openRowsCounted();
}

void DatasetModel::cancelOpenRowsCount()
{
    if (!m_asideForOpenRows)
        return;
    m_asideForOpenRows = false;
    if (m_deferred && m_asideTicket)
        m_deferred->cancel(m_asideTicket);
    m_asideTicket = 0;
}

void DatasetModel::countAheadAside(int limit)
{
    if (!m_deferred || m_deferredBroken || limit <= 0 || knownCount() >= 0)
        return;
    const CountKey key = countKey();
    // The same count already under way goes on.
    if (m_asideTicket && m_asideKey == key && m_asideLimit == limit)
        return;
    m_asideKey = key;
    m_asideLimit = limit;
    const QString sql = m_server.countSql(baseStatement(), limit);
    db::FbBackgroundCount::Params params;
    const QStringList names = db::ParsedSql::parse(sql).distinctNames;
    for (const QString &name : names)
        params << qMakePair(name, countParamValue(name));
    // One count at a time: an exact one still running gives way and starts again when asked,
    // and the rows open now waiting for a bounded one wait for this one or count again.
    m_deferredTicket = 0;
    if (m_asideForOpenRows) {
        m_asideForOpenRows = false;
        QMetaObject::invokeMethod(this, &DatasetModel::openRowsCounted, Qt::QueuedConnection);
    }
    m_asideTicket = m_deferred->start(*m_deferredConnection, sql, params);
}

bool DatasetModel::countsAsideAtOnce() const
{
    return m_deferred && !m_deferredBroken && m_deferred->warm();
}

void DatasetModel::setDeferredCounting(const db::ConnectionParams &connection)
{
    m_deferredConnection = std::make_unique<db::ConnectionParams>(connection);
    m_deferredBroken = false;
    if (m_deferred)
        return;
    m_deferred = std::make_unique<db::FbBackgroundCount>();
    connect(m_deferred.get(), &db::FbBackgroundCount::counted, this, &DatasetModel::deferredCounted);
    connect(m_deferred.get(), &db::FbBackgroundCount::failed, this, [this](quint64 ticket, const QString &) {
        if (ticket && ticket == m_asideTicket && m_asideForOpenRows) {
            m_asideTicket = 0;
            m_asideForOpenRows = false;
            m_deferredBroken = true;
            // Counted here when asked again.
            emit openRowsCounted();
            return;
        }
        if (ticket != m_deferredTicket)
            return;
        m_deferredTicket = 0;
        // This database cannot be counted aside (a second attachment refused): count in place.
        m_deferredBroken = true;
        const qint64 n = recordCountAll();
        if (n >= 0)
            emit countArrived(n);
    });
}

void DatasetModel::stopDeferredCounting()
{
    cancelDeferredCount();
    m_asideTicket = 0;
    m_deferred.reset();
    m_deferredConnection.reset();
}

qint64 DatasetModel::countSoFar(bool &exact)
{
    exact = true;
    if (const qint64 k = knownCount(); k >= 0)
        return k;
    if (m_countCache >= 0)
        return m_countCache;
    if (m_deferred && !m_deferredBroken && m_opening) {
        // Asked while our own open resets the rows: they are known once it has read them.
        exact = false;
        return std::max<qint64>(m_countAtLeast, 0);
    }
    // A closed list shows no rows: a closing page must not count them on this thread.
    if (!isOpen() && !m_opening)
        return 0;
    if (!m_deferred || m_deferredBroken || !isOpen() || m_atEnd)
        return recordCountAll();
    exact = false;
    // The bounded count the rows open now wait for goes first: the exact one would stop it.
    if (openRowsCountPending())
        return std::max<qint64>(m_countAtLeast, m_rows.size() + 1);
    if (!m_deferredTicket) {
        m_deferredKey = countKey();
        db::FbBackgroundCount::Params params;
        const QStringList names = db::ParsedSql::parse(m_deferredKey.sql).distinctNames;
        for (int i = 0; i < names.size(); ++i)
            params << qMakePair(names[i], m_deferredKey.values.value(i));
        m_deferredTicket = m_deferred->start(*m_deferredConnection, m_deferredKey.sql, params);
    }
    // Rows known to be there: the bounded count's, or those read and one more to come.
    return std::max<qint64>(m_countAtLeast, m_rows.size() + 1);
}

void DatasetModel::cancelDeferredCount()
{
    if (!m_deferredTicket)
        return;
    const quint64 ticket = m_deferredTicket;
    m_deferredTicket = 0;
    if (m_deferred)
        m_deferred->cancel(ticket);
}

void DatasetModel::deferredCounted(quint64 ticket, qint64 rows)
{
    if (ticket && ticket == m_asideTicket && m_asideForOpenRows) {
        asideCounted(rows);
        return;
    }
    if (ticket != m_deferredTicket)
        return;
    m_deferredTicket = 0;
    if (countKey() != m_deferredKey)
        return;
    m_countCache = rows;
    m_countCacheKey = m_deferredKey;
    emit countArrived(rows);
}

int DatasetModel::fieldIndex(const QString &name) const
{
    for (int i = 0; i < m_names.size(); ++i)
        if (m_names[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    for (int i = 0; i < m_computed.size(); ++i)
        if (m_computed[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(m_names.size()) + i;
    return -1;
}

int DatasetModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int DatasetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_names.size() + m_computed.size());
}

QVariant DatasetModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return value(index.row(), index.column());
}

Qt::ItemFlags DatasetModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && cellWriter && (!cellEditable || cellEditable(index.row(), index.column())))
        f |= Qt::ItemIsEditable;
    return f;
}

bool DatasetModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    return cellWriter(index.row(), index.column(), value);
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    if (section >= m_names.size()) {
        const ComputedColumn &c = m_computed[section - m_names.size()];
        return role == Qt::DisplayRole || role == FieldNameRole ? QVariant(c.name)
               : role == ValueTypeRole                          ? QVariant(c.valueType)
                                                                : QVariant();
    }
    switch (role) {
    case Qt::DisplayRole:
    case FieldNameRole: return m_names[section];
    case OriginRole: return m_origins[section];
    case ValueTypeRole: return m_types[section];
    case DisplayFormatRole: return m_formats[section];
    default: return {};
    }
}

} // namespace grid
