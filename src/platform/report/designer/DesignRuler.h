#pragma once

// A millimetre ruler beside the canvas: along the page width, or down each band from its top.

#include <QPointer>
#include <QWidget>

namespace report::designer {

class DesignCanvas;

class DesignRuler : public QWidget
{
    Q_OBJECT
public:
    static constexpr int Thickness = 20;
    DesignRuler(Qt::Orientation orientation, QWidget *parent = nullptr);
    void setCanvas(DesignCanvas *canvas);
    // The canvas pixel shown at the ruler's start (the scroll position).
    void setOffset(int pixels);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void tick(class QPainter &p, int at, int mm);
    Qt::Orientation m_orientation;
    QPointer<DesignCanvas> m_canvas;
    int m_offset = 0;
};

} // namespace report::designer
