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

protected:
    // As sourceModel(): null without a source, and once the source is gone.
    QAbstractItemModel *heldSource() const { return m_source.data(); }

private:
    QPointer<QAbstractItemModel> m_source;
};

} // namespace grid
