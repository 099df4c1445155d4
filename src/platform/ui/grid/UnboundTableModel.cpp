/*
 * Serves a grid from rows kept in memory, each a vector with one value per field name. Rows enter
 * through appendRow and setRows, which pad or cut them to the field count, and setData edits
 * single cells in place. Every change to the rows is announced through Qt's begin and end calls or
 * dataChanged, so attached views stay in step.
 */
#include "UnboundTableModel.h"

#include "GridTypes.h"

namespace grid {

UnboundTableModel::UnboundTableModel(const QStringList &fieldNames, QObject *parent)
    : QAbstractTableModel(parent), m_fields(fieldNames)
{
}

int UnboundTableModel::rowCount(const QModelIndex &parent) const
{
    // The table is flat: a cell taken as parent has no rows below it, which Qt expects of table
    // models.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int UnboundTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_fields.size());
}

QVariant UnboundTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const auto &r = m_rows[index.row()];
    return index.column() < r.size() ? r[index.column()] : QVariant();
}

bool UnboundTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    auto &r = m_rows[index.row()];
    if (r.size() < m_fields.size())
        r.resize(m_fields.size());
    r[index.column()] = value;
    emit dataChanged(index, index);
    return true;
}

QVariant UnboundTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_fields.size())
        return {};
    if (role == Qt::DisplayRole || role == FieldNameRole)
        return m_fields[section];
    // Types are optional: with three fields and two types set, section 2 falls through to an empty
    // value.
    if (role == ValueTypeRole && section < m_types.size())
        return m_types[section];
    return {};
}

Qt::ItemFlags UnboundTableModel::flags(const QModelIndex &index) const
{
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

int UnboundTableModel::appendRow(const QVector<QVariant> &values)
{
    const int r = int(m_rows.size());
    beginInsertRows({}, r, r);
    m_rows.push_back(values);
    // With three fields, two values gain an empty third and a fourth value is dropped.
    m_rows.back().resize(m_fields.size());
    endInsertRows();
    return r;
}

void UnboundTableModel::setRows(QVector<QVector<QVariant>> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    for (auto &r : m_rows)
        r.resize(m_fields.size());
    endResetModel();
}

void UnboundTableModel::removeRowAt(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    beginRemoveRows({}, row, row);
    m_rows.remove(row);
    endRemoveRows();
}

void UnboundTableModel::clear()
{
    setRows({});
}

} // namespace grid
