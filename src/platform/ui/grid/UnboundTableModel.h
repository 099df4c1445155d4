#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <QVector>

namespace grid {

// Rows held by the grid itself, for views without a data source (pickers, editor grids).
class UnboundTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    // Field names name the columns; bound grid columns find their data by them.
    explicit UnboundTableModel(const QStringList &fieldNames, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    void setValueTypes(const QStringList &types) { m_types = types; }
    int appendRow(const QVector<QVariant> &values);
    void setRows(QVector<QVector<QVariant>> rows);
    void removeRowAt(int row);
    void clear();
    const QVector<QVariant> &row(int r) const { return m_rows[r]; }

private:
    QStringList m_fields;
    QStringList m_types;
    QVector<QVector<QVariant>> m_rows;
};

} // namespace grid
