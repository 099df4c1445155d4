#pragma once

#include <QAbstractProxyModel>
#include <QPointer>

namespace grid {

// A proxy that keeps its source at hand: sourceModel() reads a bindable property, and every
// painted cell passes through the grid's proxies, each asking for its source several times.
class HeldSourceProxy : public QAbstractProxyModel
{
    Q_OBJECT
public:
    using QAbstractProxyModel::QAbstractProxyModel;
    void setSourceModel(QAbstractItemModel *source) override
    {
        m_source = source;
        QAbstractProxyModel::setSourceModel(source);
    }

    // The roles a painted cell asks for together, its index mapped down once for all of them
    // (each role asked alone maps it through every proxy again). As data() role by role: a
    // proxy with its own roles answers them over what its source gave.
    void multiData(const QModelIndex &index, QModelRoleDataSpan roleDataSpan) const override
    {
        const QModelIndex s = index.isValid() && heldSource() ? mapToSource(index) : QModelIndex();
        if (!s.isValid()) {
            for (QModelRoleData &d : roleDataSpan)
                d.clearData();
            return;
        }
        heldSource()->multiData(s, roleDataSpan);
    }

protected:
    // As sourceModel(): null without a source, and once the source is gone.
    QAbstractItemModel *heldSource() const { return m_source.data(); }

private:
    QPointer<QAbstractItemModel> m_source;
};

} // namespace grid
