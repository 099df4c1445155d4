/*
 * Keeps a push button's look, its Enter key and its enabled state under the program's own rules.
 * Three sources decide whether it is enabled: a bound action, the lock, and the button's own state
 * when no action is bound; setAction() and setLocked() both end in syncWithAction(), which
 * combines them. Painting lets QPushButton draw first and then lays the frame chosen by
 * focusFrameColor() on top.
 */
#include "FeroltButton.h"

#include <QAction>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QPainter>

namespace ferolt::ui {

FeroltButton::FeroltButton(QWidget *parent)
    : QPushButton(parent)
{
    init();
}

FeroltButton::FeroltButton(const QString &caption, QWidget *parent)
    : QPushButton(caption, parent)
{
    init();
}

void FeroltButton::init()
{
    // Teal, black: the program's defaults for the default frame and the hovered body.
    m_defaultColor = QColor(0x00, 0x80, 0x80);
    m_focusedColor = QColor(0, 0, 0);
    // In a QDialog a push button is auto-default from the start, so Enter could press whichever
    // button has the focus.
    setAutoDefault(false);
    setAttribute(Qt::WA_Hover);
}

void FeroltButton::setDefaultButton(bool on)
{
    m_default = on;
    // The window's own Enter handling presses the default button when a field ignores Enter.
    QPushButton::setDefault(on);
}

void FeroltButton::setAction(QAction *action)
{
    if (m_action == action)
        return;
    if (m_action) {
        disconnect(m_actionChanged);
        disconnect(this, &QAbstractButton::clicked, m_action, nullptr);
    }
    m_action = action;
    if (action) {
        m_actionChanged = connect(action, &QAction::changed, this, &FeroltButton::syncWithAction);
        connect(this, &QAbstractButton::clicked, action, [a = QPointer<QAction>(action)] {
            if (a)
                a->trigger();
        });
    }
    syncWithAction();
}

void FeroltButton::setLocked(bool locked)
{
    // A second lock would otherwise store the disabled state as the one to restore.
    if (locked == m_locked)
        return;
    // A button of its own keeps the state it had before the lock.
    if (locked)
        m_enabledBeforeLock = isEnabled();
    m_locked = locked;
    if (!locked && !m_action)
        setEnabled(m_enabledBeforeLock);
    syncWithAction();
}

void FeroltButton::syncWithAction()
{
    if (m_action)
        setEnabled(m_action->isEnabled() && !m_locked);
    else if (m_locked)
        setEnabled(false);
}

QColor FeroltButton::focusFrameColor() const
{
    if (m_default)
        return m_defaultColor;
    if (hasFocus() && m_showFocusRect)
        return QColor(0x80, 0x80, 0x80);
    return QColor();
}

void FeroltButton::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Accepted even when nothing is clicked, so the window does not go on to press its default
        // button.
        event->accept();
        if (m_default && isEnabled() && isSignalConnected(QMetaMethod::fromSignal(&QAbstractButton::clicked)))
            click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void FeroltButton::enterEvent(QEnterEvent *event)
{
    m_hovered = true;
    QPushButton::enterEvent(event);
    repaint();
}

void FeroltButton::leaveEvent(QEvent *event)
{
    m_hovered = false;
    QPushButton::leaveEvent(event);
    repaint();
}

void FeroltButton::paintFocusFrame(QPainter &painter, const QRect &rect) const
{
    const QColor frame = focusFrameColor();
    if (!frame.isValid())
        return;
    QPen pen(frame);
    pen.setWidth(1);
    pen.setStyle(m_default ? Qt::SolidLine : Qt::DotLine);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // A button 80 wide gives left 2 and width 75; drawRect draws its right edge at 77, leaving two
    // pixels free on both sides.
    painter.drawRect(rect.adjusted(2, 2, -3, -3));
}

void FeroltButton::paintEvent(QPaintEvent *event)
{
    QPushButton::paintEvent(event);
    QPainter painter(this);
    paintFocusFrame(painter, rect());
}

} // namespace ferolt::ui
