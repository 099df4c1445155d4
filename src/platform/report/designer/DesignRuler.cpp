/*
 * Paints millimetre marks beside the canvas, reading scale, page width and band positions from it
 * at each paint. The horizontal ruler runs once along the page, the vertical one starts again at 0
 * in each band. Setting the canvas or the offset only stores it and schedules a repaint.
 */
#include "DesignRuler.h"

#include "DesignCanvas.h"

#include "platform/report/Band.h"
#include "platform/report/Report.h"

#include <QPainter>

namespace report::designer {

DesignRuler::DesignRuler(Qt::Orientation orientation, QWidget *parent) : QWidget(parent), m_orientation(orientation)
{
    if (orientation == Qt::Horizontal)
        setFixedHeight(Thickness);
    else
        setFixedWidth(Thickness);
}

void DesignRuler::setCanvas(DesignCanvas *canvas)
{
    m_canvas = canvas;
    update();
}

void DesignRuler::setOffset(int pixels)
{
    m_offset = pixels;
    update();
}

void DesignRuler::tick(QPainter &p, int at, int mm)
{
    // With a thickness of 20 the marks are 16 pixels long at 10 mm, 10 at 5 mm and 5 between.
    const int len = mm % 10 == 0 ? Thickness - 4 : (mm % 5 == 0 ? Thickness / 2 : Thickness / 4);
    if (m_orientation == Qt::Horizontal)
        p.drawLine(at, Thickness - len, at, Thickness - 1);
    else
        p.drawLine(Thickness - len, at, Thickness - 1, at);
    // Labels count centimetres, so the mark at 30 mm reads 3.
    if (mm % 10 == 0 && mm > 0) {
        const QString label = QString::number(mm / 10);
        if (m_orientation == Qt::Horizontal)
            p.drawText(QRect(at + 2, 0, 30, Thickness / 2 + 2), Qt::AlignLeft | Qt::AlignTop, label);
        else
            p.drawText(QRect(0, at + 1, Thickness - 2, 12), Qt::AlignLeft | Qt::AlignTop, label);
    }
}

void DesignRuler::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0xf4, 0xf4, 0xf4));
    // The QPointer is null before setCanvas and again once the canvas is destroyed.
    if (!m_canvas)
        return;
    QFont f = font();
    f.setPointSize(6);
    p.setFont(f);
    p.setPen(QColor(0x40, 0x40, 0x40));
    const DesignScale &s = m_canvas->scale();
    // Every millimetre where they are 3 pixels apart, else every 5 or 10.
    const int every = s.toPixels(1000) >= 3 ? 1 : (s.toPixels(5000) >= 3 ? 5 : 10);
    if (m_orientation == Qt::Horizontal) {
        const int mmWidth = m_canvas->pageWidth() / 1000;
        // The step is 1 at 100 %, where a millimetre rounds to 4 pixels, and 5 at 25 %, where it
        // rounds to 1.
        for (int mm = 0; mm <= mmWidth; mm += every)
            tick(p, s.toPixels(mm * 1000) - m_offset, mm);
        return;
    }
    for (Band *b : m_canvas->report().bands()) {
        const QRect area = m_canvas->bandRect(b);
        p.fillRect(QRect(0, m_canvas->captionRect(b).top() - m_offset, Thickness, DesignCanvas::CaptionHeight), QColor(0xd0, 0xd0, 0xd8));
        for (int mm = 0; s.toPixels(mm * 1000) <= area.height(); mm += every)
            tick(p, area.top() + s.toPixels(mm * 1000) - m_offset, mm);
    }
}

} // namespace report::designer
