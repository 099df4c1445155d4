#pragma once

#include <QColor>
#include <QPointer>
#include <QPushButton>

class QAction;
class QPainter;

namespace ferolt::ui {

// Base of the program's push buttons: a default button is marked by a coloured frame and is
// pressed by Enter (once); Enter on any other button does nothing. Hovering repaints at once.
class FeroltButton : public QPushButton
{
    Q_OBJECT
public:
    explicit FeroltButton(QWidget *parent = nullptr);
    explicit FeroltButton(const QString &caption, QWidget *parent = nullptr);

    void setDefaultButton(bool on);
    bool isDefaultButton() const { return m_default; }
    void setDefaultColor(const QColor &c) { m_defaultColor = c; }
    QColor defaultColor() const { return m_defaultColor; }
    void setFocusedColor(const QColor &c) { m_focusedColor = c; }
    QColor focusedColor() const { return m_focusedColor; }
    void setShowFocusRect(bool on) { m_showFocusRect = on; }
    bool showFocusRect() const { return m_showFocusRect; }

    // Bound to an action: a click triggers it and the button is enabled while the action is,
    // unless the button is locked (a read-only window locks the buttons of shared actions).
    void setAction(QAction *action);
    QAction *action() const { return m_action; }
    void setLocked(bool locked);
    bool isLocked() const { return m_locked; }

    bool isHovered() const { return m_hovered; }
    // Colour of the frame drawn now; invalid when no frame is drawn.
    QColor focusFrameColor() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    // Draws the frame of focusFrameColor() inside rect.
    void paintFocusFrame(QPainter &painter, const QRect &rect) const;

private:
    void init();
    void syncWithAction();

    bool m_default = false;
    bool m_hovered = false;
    bool m_showFocusRect = true;
    bool m_locked = false;
    bool m_enabledBeforeLock = true;
    QPointer<QAction> m_action;
    QMetaObject::Connection m_actionChanged;
    QColor m_defaultColor;
    QColor m_focusedColor;
};

} // namespace ferolt::ui
