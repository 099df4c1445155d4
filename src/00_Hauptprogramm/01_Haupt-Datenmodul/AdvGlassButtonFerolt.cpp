/*
 * Paints the push button in layers from back to front: outer border, translucent body, glow while
 * pressed, shine on the upper half, inner border, then picture, caption and focus frame. outline()
 * supplies the shape for the borders, the body and the shine. bodyColor() chooses the fill, and
 * captionColor() works out how that fill looks over the window to find a readable text colour.
 * Both use the same opacity, so the text is matched to what is really painted.
 */
#include "AdvGlassButtonFerolt.h"

#include "platform/ui/SharedStyles.h"

#include "platform/ui/WinColor.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

TAdvGlassButtonFerolt::TAdvGlassButtonFerolt(QWidget *parent)
    : FeroltButton(parent)
{
    // Corners outside the outline stay unpainted and the body is translucent, so Qt has to draw
    // the background first.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

TAdvGlassButtonFerolt::TAdvGlassButtonFerolt(const QString &caption, QWidget *parent)
    : FeroltButton(caption, parent)
{
}

QColor TAdvGlassButtonFerolt::fromWin(int c) { return ferolt::ui::fromWinColor(c); }

// For the curved shape, c is how far the curve reaches into the button, at most a quarter of the
// width: 12 for a 100 x 24 rectangle, but 10 for 40 x 24. The opposite side keeps corners rounded
// by CornerRadius.
QPainterPath TAdvGlassButtonFerolt::outline(const QRectF &r) const
{
    QPainterPath path;
    if (ButtonShape == btsRectangle) {
        path.addRoundedRect(r, CornerRadius, CornerRadius);
        return path;
    }
    // Curved on the side the button points to.
    const qreal c = qMin(r.height() / 2, r.width() / 4);
    if (ButtonDirection == bdRight) {
        path.moveTo(r.left() + CornerRadius, r.top());
        path.lineTo(r.right() - c, r.top());
        // Two curves meet at half height on the right edge and form the tip.
        path.quadTo(r.right(), r.center().y() - c / 2, r.right(), r.center().y());
        path.quadTo(r.right(), r.center().y() + c / 2, r.right() - c, r.bottom());
        path.lineTo(r.left() + CornerRadius, r.bottom());
        path.quadTo(r.left(), r.bottom(), r.left(), r.bottom() - CornerRadius);
        path.lineTo(r.left(), r.top() + CornerRadius);
        path.quadTo(r.left(), r.top(), r.left() + CornerRadius, r.top());
    } else {
        // The mirror image: starts at the top right and puts the tip on the left edge.
        path.moveTo(r.right() - CornerRadius, r.top());
        path.lineTo(r.left() + c, r.top());
        path.quadTo(r.left(), r.center().y() - c / 2, r.left(), r.center().y());
        path.quadTo(r.left(), r.center().y() + c / 2, r.left() + c, r.bottom());
        path.lineTo(r.right() - CornerRadius, r.bottom());
        path.quadTo(r.right(), r.bottom(), r.right(), r.bottom() - CornerRadius);
        path.lineTo(r.right(), r.top() + CornerRadius);
        path.quadTo(r.right(), r.top(), r.right() - CornerRadius, r.top());
    }
    path.closeSubpath();
    return path;
}

QColor TAdvGlassButtonFerolt::bodyColor() const
{
    // Without a valid focused colour, hovering leaves the body as it is.
    if (isHovered() && focusedColor().isValid())
        return focusedColor();
    return BackColor.isValid() ? BackColor : palette().color(QPalette::Button);
}

namespace {
// The body is filled at this opacity over the window behind it.
constexpr int BodyAlpha = 200;
} // namespace

QColor TAdvGlassButtonFerolt::captionColor() const
{
    const QColor body = bodyColor(), behind = palette().color(QPalette::Window);
    // Blends one channel as the painter will: body 240 over window 100 gives (240 * 200 + 100 *
    // 55) / 255 = 209.
    const auto mix = [](int b, int w) { return (b * BodyAlpha + w * (255 - BodyAlpha)) / 255; };
    const QColor shown(mix(body.red(), behind.red()), mix(body.green(), behind.green()), mix(body.blue(), behind.blue()));
    // The disabled text colour is returned as the palette has it, without the legibility step.
    if (!isEnabled())
        return palette().color(QPalette::Disabled, QPalette::ButtonText);
    return ferolt::ui::legibleTextColour(palette().color(QPalette::ButtonText), shown);
}

void TAdvGlassButtonFerolt::paintEvent(QPaintEvent *)
{
    const QPixmap picture = !isEnabled() && !PictureDisabled.isNull() ? PictureDisabled : Picture;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, AntiAlias);

    // One pixel less on the right and bottom keeps the border line inside the widget: a 100 x 24
    // button gives an outer rectangle of 99 x 23 and an inner one of 97 x 21.
    const QRectF outer = QRectF(rect()).adjusted(0, 0, -1, -1);
    const QRectF inner = outer.adjusted(1, 1, -1, -1);
    auto withAlpha = [](QColor c, int a) {
        c.setAlpha(a);
        return c;
    };

    p.setPen(QPen(OuterBorderColor.isValid() ? OuterBorderColor : palette().color(QPalette::Mid), 1));
    // Stays in force for the inner border too, so both paths are stroked and not filled.
    p.setBrush(Qt::NoBrush);
    p.drawPath(outline(outer));

    const QPainterPath innerPath = outline(inner);
    p.fillPath(innerPath, withAlpha(bodyColor(), BodyAlpha));

    if (isDown()) {
        // The saved state is restored afterwards so that the clip does not reach the later layers.
        p.save();
        p.setClipPath(innerPath);
        QRadialGradient glow(inner.center(), qMax(inner.width(), inner.height()) / 2);
        glow.setColorAt(0, withAlpha(GlowColor, 173));
        glow.setColorAt(1, withAlpha(GlowColor, 0));
        p.fillPath(innerPath, glow);
        p.restore();
    }

    const QColor shine = isHovered() ? focusedColor() : ShineColor;
    // The shine has its own outline at half the height, fading from alpha 153 at the top to 51 at
    // the middle.
    QRectF upper = inner;
    upper.setHeight(inner.height() / 2);
    QLinearGradient gradient(upper.topLeft(), upper.bottomLeft());
    gradient.setColorAt(0, withAlpha(shine, 153));
    gradient.setColorAt(1, withAlpha(shine, 51));
    p.fillPath(outline(upper), gradient);

    // Drawn after the fills, which would otherwise cover it.
    p.setPen(QPen(InnerBorderColor.isValid() ? InnerBorderColor : palette().color(QPalette::Light), 1));
    p.drawPath(innerPath);

    // Content: picture and caption by the layout.
    p.setRenderHint(QPainter::TextAntialiasing, AntiAlias);
    p.setPen(captionColor());
    p.setFont(font());
    // The picture takes its part of this area first and the caption is centred in what remains.
    // With a 16 x 16 picture on the left of a 100 x 24 button, the picture covers x 5 to 20 and
    // the caption area starts at 22.
    QRect content = rect().adjusted(4, 2, -4, -2);
    if (!picture.isNull()) {
        QRect pic(QPoint(0, 0), picture.size());
        switch (Layout) {
        case blGlyphTop:
            pic.moveCenter(QPoint(content.center().x(), content.top() + pic.height() / 2));
            content.setTop(pic.bottom() + 2);
            break;
        case blGlyphRight:
            pic.moveCenter(QPoint(content.right() - pic.width() / 2, content.center().y()));
            content.setRight(pic.left() - 2);
            break;
        case blGlyphBottom:
            pic.moveCenter(QPoint(content.center().x(), content.bottom() - pic.height() / 2));
            content.setBottom(pic.top() - 2);
            break;
        default:
            pic.moveCenter(QPoint(content.left() + pic.width() / 2, content.center().y()));
            content.setLeft(pic.right() + 2);
            break;
        }
        if (isEnabled())
            p.drawPixmap(pic, picture);
        else {
            // Dims whichever picture was chosen; the opacity is reset so that the caption is drawn
            // in full.
            p.setOpacity(0.4);
            p.drawPixmap(pic, picture);
            p.setOpacity(1);
        }
    }
    if (ShowCaption)
        p.drawText(content, Qt::AlignCenter | Qt::TextShowMnemonic, text());

    // The focus frame comes last so that nothing covers it, and without smoothing.
    p.setRenderHint(QPainter::Antialiasing, false);
    paintFocusFrame(p, rect());
}
