#pragma once

#include <QColor>
#include <QFont>
#include <QFrame>

namespace ferolt::ui {

// A panel of a window: a plain coloured panel, a smooth panel (rounded, gradient fill, border,
// caption strip) or a group (a captioned part of a group bar, whose caption font differs from the
// font of its contents). The colour scheme colours each kind by the component's Tag.
class PanelFrame : public QFrame
{
    Q_OBJECT
public:
    enum class Kind { Panel, SmoothPanel, Group, GroupBar };

    struct Fill
    {
        QColor color, colorTo, borderColor, shadowColor;
        int borderWidth = 1;
        int rounding = 0;
        int shadowOffset = 0;
        bool operator==(const Fill &) const = default;
    };

    explicit PanelFrame(Kind kind = Kind::Panel, QWidget *parent = nullptr);

    Kind kind() const { return m_kind; }

    // The background (all kinds); a smooth panel takes it as the start of its fill.
    void setColor(const QColor &color);
    QColor color() const;

    void setFill(const Fill &fill);
    const Fill &fill() const { return m_fill; }

    // The caption strip of smooth panels and groups; hidden while the caption is empty.
    void setCaption(const QString &caption);
    QString caption() const { return m_caption; }
    void setCaptionFont(const QFont &font);
    const QFont &captionFont() const { return m_captionFont; }
    void setCaptionColors(const QColor &start, const QColor &stop, const QColor &text);
    QColor captionColorStart() const { return m_captionStart; }
    QColor captionColorStop() const { return m_captionStop; }
    QColor captionTextColor() const { return m_captionText; }

    int captionHeight() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void updateMargins();

    Kind m_kind;
    Fill m_fill;
    QString m_caption;
    QFont m_captionFont;
    QColor m_captionStart, m_captionStop, m_captionText;
};

} // namespace ferolt::ui
