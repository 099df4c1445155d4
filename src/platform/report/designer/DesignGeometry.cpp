/*
 * Converts between micrometres and canvas pixels at a clamped zoom, and rounds lengths to a grid.
 */
#include "DesignGeometry.h"

#include <algorithm>
#include <cmath>

namespace report::designer {

void DesignScale::setZoom(double zoom)
{
    m_zoom = std::clamp(zoom, MinimumZoom, MaximumZoom);
}

int DesignScale::toPixels(int micrometres) const
{
    return int(std::lround(micrometres * pixelsPerMicrometre()));
}

int DesignScale::toMicrometres(double pixels) const
{
    return int(std::lround(pixels / pixelsPerMicrometre()));
}

QPoint DesignScale::toPixels(const QPoint &um) const
{
    return QPoint(toPixels(um.x()), toPixels(um.y()));
}

QPoint DesignScale::toMicrometres(const QPoint &px) const
{
    return QPoint(toMicrometres(px.x()), toMicrometres(px.y()));
}

QRect DesignScale::toPixels(const QRect &um) const
{
    // The size is the difference of the rounded edges: at 100 %, left 1000 and width 1000 give
    // edges 4 and 8, and a neighbour at 2000 starts at 8 too.
    const int left = toPixels(um.left());
    const int top = toPixels(um.top());
    return QRect(left, top, toPixels(um.left() + um.width()) - left, toPixels(um.top() + um.height()) - top);
}

int DesignScale::pixelStep() const
{
    return std::max(1, toMicrometres(1.0));
}

int snapToGrid(int micrometres, int gridStep)
{
    if (gridStep <= 0)
        return micrometres;
    // Halves go away from zero: on a grid of 2000, 2900 becomes 2000 and 3000 becomes 4000.
    return int(std::lround(double(micrometres) / gridStep)) * gridStep;
}

QPoint snapToGrid(const QPoint &um, int gridStep)
{
    return QPoint(snapToGrid(um.x(), gridStep), snapToGrid(um.y(), gridStep));
}

} // namespace report::designer
