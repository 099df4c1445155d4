/*
 * Regions start out transparent and clear their component list on destruction.
 */
#include "Region.h"

namespace report {

Region::Region(QObject *parent) : Component(parent), ComponentContainer(this)
{
    setTransparent(true);
}

Region::~Region()
{
    m_components.clear();
}

} // namespace report
