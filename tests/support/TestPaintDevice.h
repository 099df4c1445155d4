#pragma once

// The metrics of a paint device that only records what is drawn on it: a page of the given size in
// pixels at the given resolution.

#include <QPaintDevice>
#include <QtGlobal>
#include <climits>

inline int testDeviceMetric(QPaintDevice::PaintDeviceMetric m, int width, int height, int dpi)
{
    switch (m) {
    case QPaintDevice::PdmWidth: return width;
    case QPaintDevice::PdmHeight: return height;
    case QPaintDevice::PdmWidthMM: return qRound(width * 25.4 / dpi);
    case QPaintDevice::PdmHeightMM: return qRound(height * 25.4 / dpi);
    case QPaintDevice::PdmDpiX:
    case QPaintDevice::PdmDpiY:
    case QPaintDevice::PdmPhysicalDpiX:
    case QPaintDevice::PdmPhysicalDpiY: return dpi;
    case QPaintDevice::PdmDepth: return 32;
    case QPaintDevice::PdmNumColors: return INT_MAX;
    case QPaintDevice::PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
    default: return 1;
    }
}
