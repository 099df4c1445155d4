#pragma once

#include "GridTypes.h"

#include <QList>
#include <QObject>

namespace grid {

class GridView;

// Views that live outside a grid, such as the drop-down views of lookup editors.
class GridViewRepository : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    // The view is owned by the repository.
    GridView *addView(ViewKind kind, const QString &name);
    const QList<GridView *> &views() const { return m_views; }

private:
    QList<GridView *> m_views;
};

} // namespace grid
