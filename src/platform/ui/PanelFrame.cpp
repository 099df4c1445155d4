/*
 * Draws a panel according to its kind: a smooth panel is painted from its Fill, a group with a
 * caption gets a strip on top, and the rest is left to QFrame. The setters store a value and ask
 * for a repaint; those that change the geometry also run updateMargins, which keeps the contents
 * clear of border, strip and shadow. captionHeight serves both the margins and the painting, so
 * the two agree on the strip.
 */
#include "PanelFrame.h"

#include "WinColor.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace ferolt::ui {

PanelFrame::PanelFrame(Kind kind, QWidget *parent)
    : QFrame(parent), m_kind(kind), m_captionFont(font())
{
}

void PanelFrame::setColor(const QColor &color)
{
    // A smooth panel's colour lives in its fill, where paintEvent reads it; color() makes the same
    // distinction when reading back.
    if (m_kind == Kind::SmoothPanel) {
        m_fill.color = color;
        update();
        return;
    }
    setControlColor(this, color);
}

QColor PanelFrame::color() const { return m_kind == Kind::SmoothPanel ? m_fill.color : controlColor(this); }

void PanelFrame::setFill(const Fill &fill)
{
    m_fill = fill;
    updateMargins();
    update();
}

void PanelFrame::setCaption(const QString &caption)
{
    m_caption = caption;
    updateMargins();
    update();
}

void PanelFrame::setCaptionFont(const QFont &font)
{
    m_captionFont = font;
    updateMargins();
    update();
}

void PanelFrame::setCaptionColors(const QColor &start, const QColor &stop, const QColor &text)
{
    m_captionStart = start;
    m_captionStop = stop;
    m_captionText = text;
    update();
}

int PanelFrame::captionHeight() const
{
    // Plain panels and group bars keep a caption text but get no strip, hence no height for it.
    if (m_caption.isEmpty() || m_kind == Kind::Panel || m_kind == Kind::GroupBar)
        return 0;
    return QFontMetrics(m_captionFont).height() + 6;
}

void PanelFrame::updateMargins()
{
    // A border of 1, a shadow of 3 and a strip of 20 give margins of 1, 21, 4 and 4 (left, top,
    // right, bottom). A negative border width counts as 0.
    const int border = m_kind == Kind::SmoothPanel ? qMax(0, m_fill.borderWidth) : 0;
    setContentsMargins(border, border + captionHeight(), border + m_fill.shadowOffset, border + m_fill.shadowOffset);
}

void PanelFrame::paintEvent(QPaintEvent *event)
{
    if (m_kind != Kind::SmoothPanel && captionHeight() == 0) {
        QFrame::paintEvent(event);
        return;
    }
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half pixel centres a one-pixel pen on the pixel grid, and the shadow's room is taken off
    // right and bottom: 100 x 50 with a shadow of 3 leaves a body from (0.5, 0.5) to (96.5, 46.5).
    const QRectF body = QRectF(rect()).adjusted(0.5, 0.5, -0.5 - m_fill.shadowOffset, -0.5 - m_fill.shadowOffset);
    if (m_kind == Kind::SmoothPanel) {
        // Drawn before the body, which then covers all but the offset edge.
        if (m_fill.shadowOffset > 0 && m_fill.shadowColor.isValid()) {
            p.setPen(Qt::NoPen);
            p.setBrush(m_fill.shadowColor);
            p.drawRoundedRect(body.translated(m_fill.shadowOffset, m_fill.shadowOffset), m_fill.rounding, m_fill.rounding);
        }
        QLinearGradient g(body.topLeft(), body.bottomLeft());
        g.setColorAt(0, m_fill.color.isValid() ? m_fill.color : palette().color(QPalette::Window));
        // Without an end colour the first stop is used again, which gives a flat fill.
        g.setColorAt(1, m_fill.colorTo.isValid() ? m_fill.colorTo : g.stops().first().second);
        p.setBrush(g);
        if (m_fill.borderWidth > 0 && m_fill.borderColor.isValid())
            p.setPen(QPen(m_fill.borderColor, m_fill.borderWidth));
        else
            p.setPen(Qt::NoPen);
        p.drawRoundedRect(body, m_fill.rounding, m_fill.rounding);
    } else {
        QFrame::paintEvent(event);
    }
    if (const int h = captionHeight()) {
        const QRectF strip(body.left(), body.top(), body.width(), h);
        QLinearGradient g(strip.topLeft(), strip.topRight());
        const QColor start = m_captionStart.isValid() ? m_captionStart : palette().color(QPalette::Button);
        g.setColorAt(0, start);
        g.setColorAt(1, m_captionStop.isValid() ? m_captionStop : start);
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawRect(strip);
        p.setPen(m_captionText.isValid() ? m_captionText : palette().color(QPalette::ButtonText));
        p.setFont(m_captionFont);
        p.drawText(strip.adjusted(6, 0, -6, 0), Qt::AlignVCenter | Qt::AlignLeft, m_caption);
    }
}

} // namespace ferolt::ui
