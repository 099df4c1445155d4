/*
 * Creates grid views and lists them in creation order.
 */
#include "GridViewRepository.h"

#include "GridView.h"

namespace grid {

// A name already used still yields another view.
GridView *GridViewRepository::addView(ViewKind kind, const QString &name)
{
    auto *v = new GridView(kind, name, this);
    m_views.push_back(v);
    return v;
}

} // namespace grid
