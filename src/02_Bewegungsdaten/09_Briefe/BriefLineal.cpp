/*
 * Paints a centimetre scale that stays aligned with the text of an editor, horizontally or
 * vertically. Nothing is cached: each paint reads the editor's scroll position, margin and line
 * width anew, and scrolling only triggers a repaint.
 */
#include "BriefLineal.h"

#include <QPainter>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextEdit>

namespace ferolt::letters {

BriefLineal::BriefLineal(Qt::Orientation Richtung, QTextEdit *Editor, QWidget *parent)
    : QWidget(parent), m_richtung(Richtung), m_editor(Editor)
{
    if (Richtung == Qt::Horizontal)
        setFixedHeight(Dicke);
    else
        setFixedWidth(Dicke);
    // The ruler follows the editor's scrolling.
    if (Editor) {
        QScrollBar *s = Richtung == Qt::Horizontal ? Editor->horizontalScrollBar() : Editor->verticalScrollBar();
        // update has several overloads; the empty qOverload picks the one without arguments, as
        // the scroll value itself is not needed.
        connect(s, &QScrollBar::valueChanged, this, qOverload<>(&QWidget::update));
    }
}

void BriefLineal::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    // The QPointer turns null once the editor is destroyed, so a ruler that outlives it paints
    // just its background.
    if (!m_editor)
        return;
    const bool waagerecht = m_richtung == Qt::Horizontal;
    // At 96 dpi a centimetre is 96 / 2.54, about 37.8 pixels.
    const double proCm = (waagerecht ? logicalDpiX() : logicalDpiY()) / 2.54;
    const QWidget *vp = m_editor->viewport();
    // Ruler and viewport have different parents, so both origins are mapped to the common window
    // and subtracted, giving the viewport's origin in ruler coordinates.
    const QPoint nullpunkt = vp->mapTo(window(), QPoint(0, 0)) - mapTo(window(), QPoint(0, 0));
    const int rand = int(m_editor->document()->documentMargin());
    const int scroll = waagerecht ? m_editor->horizontalScrollBar()->value() : m_editor->verticalScrollBar()->value();
    // With the viewport at 10, a margin of 4 and 30 pixels scrolled, the scale starts at -16,
    // outside the widget, and moves along with the text.
    const int anfang = (waagerecht ? nullpunkt.x() : nullpunkt.y()) + rand - scroll;
    // Down the page the scrolled distance is added, because the start has moved up by as much and
    // the marks must still reach the lower edge.
    const int laenge = waagerecht ? (m_editor->lineWrapMode() == QTextEdit::FixedPixelWidth ? m_editor->lineWrapColumnOrWidth()
                                                                                              : vp->width() - 2 * rand)
                                  : vp->height() + scroll;
    // The text area white, the margins in the window's colour.
    const QRect text = waagerecht ? QRect(anfang, 2, laenge, height() - 4) : QRect(2, anfang, width() - 4, laenge);
    p.fillRect(text, palette().base());
    p.setPen(palette().color(QPalette::WindowText));
    QFont f = font();
    f.setPointSizeF(6.5);
    p.setFont(f);
    // Steps of 5 mm: at 96 dpi the mark for 15 mm lies int(56.69) = 56 pixels after the start.
    // Each position is computed from the millimetres, so rounding does not add up.
    for (int mm = 0; mm * proCm / 10.0 <= laenge; mm += 5) {
        const int at = anfang + int(mm * proCm / 10.0);
        // Full centimetres get 18 / 3 = 6 pixels, the halves between them 18 / 6 = 3.
        const int strich = mm % 10 == 0 ? Dicke / 3 : Dicke / 6;
        if (waagerecht)
            p.drawLine(at, height() - strich, at, height() - 1);
        else
            p.drawLine(width() - strich, at, width() - 1, at);
        if (mm % 10 == 0 && mm > 0) {
            const QString zahl = QString::number(mm / 10);
            if (waagerecht)
                p.drawText(QRect(at - 10, 0, 20, Dicke / 2 + 2), Qt::AlignCenter, zahl);
            else
                p.drawText(QRect(0, at - 6, Dicke / 2 + 2, 12), Qt::AlignCenter, zahl);
        }
    }
}

} // namespace ferolt::letters
