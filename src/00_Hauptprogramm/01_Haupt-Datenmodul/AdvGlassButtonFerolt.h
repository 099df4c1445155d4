#pragma once

#include "platform/ui/FeroltButton.h"

#include <QPixmap>

class QPainterPath;

// The push button of all the program's windows: a glass look in the colours of the colour file,
// a body colour while hovered, and the default-button frame and Enter handling of its base.
class TAdvGlassButtonFerolt : public ferolt::ui::FeroltButton
{
    Q_OBJECT
public:
    enum TButtonShape { btsRectangle, btsCurvedRectangle };
    enum TButtonDirection { bdLeft, bdRight };
    enum TButtonLayout { blGlyphLeft, blGlyphTop, blGlyphRight, blGlyphBottom };

    explicit TAdvGlassButtonFerolt(QWidget *parent = nullptr);
    explicit TAdvGlassButtonFerolt(const QString &caption, QWidget *parent = nullptr);

    using FeroltButton::setDefaultColor;
    using FeroltButton::setFocusedColor;
    // Colours in the program's 0x00BBGGRR form, as the colour engine hands them out.
    void setFocusedColor(int c) { FeroltButton::setFocusedColor(fromWin(c)); }
    void setDefaultColor(int c) { FeroltButton::setDefaultColor(fromWin(c)); }
    void setDefault(bool on) { setDefaultButton(on); }
    bool Default() const { return isDefaultButton(); }

    // Invalid: the palette's button colour, which the colour scheme sets.
    QColor BackColor;
    QColor ShineColor = QColor(255, 255, 255);
    QColor GlowColor = QColor(141, 189, 255);
    // Invalid: the palette's light and mid colours.
    QColor InnerBorderColor;
    QColor OuterBorderColor;
    int CornerRadius = 4;
    TButtonShape ButtonShape = btsRectangle;
    TButtonDirection ButtonDirection = bdRight;
    QPixmap Picture;
    QPixmap PictureDisabled;
    TButtonLayout Layout = blGlyphLeft;
    bool ShowCaption = true;
    bool AntiAlias = true;

    // The colour the body is filled with now (hovered or not).
    QColor bodyColor() const;
    // The caption's colour: the palette's button text, legible on the body as drawn.
    QColor captionColor() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    static QColor fromWin(int c);
    QPainterPath outline(const QRectF &r) const;
};
