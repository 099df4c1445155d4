#pragma once

// Lengths on the design canvas: the model keeps micrometres; the canvas shows 96 pixels per inch
// at 100 % zoom, whatever the screen, so a length looks the same on every workstation.

#include <QPoint>
#include <QRect>

namespace report::designer {

inline constexpr double ScreenDpi = 96.0;
inline constexpr int MicrometresPerInch = 25400;
inline constexpr double MinimumZoom = 0.25;
inline constexpr double MaximumZoom = 4.0;

class DesignScale
{
public:
    explicit DesignScale(double zoom = 1.0) { setZoom(zoom); }
    double zoom() const { return m_zoom; }
    // Clamped to 25 % .. 400 %.
    void setZoom(double zoom);
    double pixelsPerMicrometre() const { return m_zoom * ScreenDpi / MicrometresPerInch; }

    int toPixels(int micrometres) const;
    int toMicrometres(double pixels) const;
    QPoint toPixels(const QPoint &micrometres) const;
    QPoint toMicrometres(const QPoint &pixels) const;
    // The pixel rectangle of a rectangle in micrometres: its edges mapped, so neighbours share them.
    QRect toPixels(const QRect &micrometres) const;
    // One screen pixel at this zoom, in micrometres (what an arrow key moves).
    int pixelStep() const;

private:
    double m_zoom = 1.0;
};

// The nearest multiple of the grid step (no change for a step of 0 or less).
int snapToGrid(int micrometres, int gridStep);
QPoint snapToGrid(const QPoint &micrometres, int gridStep);

} // namespace report::designer
