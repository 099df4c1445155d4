#include "Region.h"

namespace report {

Region::Region(QObject *parent) : Component(parent), m_components(this)
{
    setTransparent(true);
}

Region::~Region()
{
    m_components.clear();
}

} // namespace report
