/*
 * Joins a line edit and a button with a popup window that borrows one control from its owner.
 * dropDown announces itself, hands the control to the window and shows it below the field. Every
 * way of closing ends in the window's hideEvent, which reports the modal result, and the editor
 * passes it on as closedUp. Both classes hold the control through a QPointer, so its owner may
 * delete it at any time.
 */
#include "GridPopupEdit.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSizeGrip>
#include <QToolButton>
#include <QVBoxLayout>

namespace grid {

PopupWindow::PopupWindow(PopupEdit *editor) : QFrame(editor, Qt::Popup), m_editor(editor)
{
    setFrameStyle(QFrame::Box | QFrame::Plain);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    // The user may drag the drop-down larger; the control's minimum keeps it from shrinking.
    auto *grip = new QSizeGrip(this);
    // Must stay the last item of the layout: setControl inserts the control above it, and
    // fitControl takes the grip's height from the last item.
    layout->addWidget(grip, 0, Qt::AlignRight | Qt::AlignBottom);
}

// Without the release, the borrowed control would be deleted along with the window's other
// children.
PopupWindow::~PopupWindow() { release(); }

void PopupWindow::release()
{
    // A control that has meanwhile been given another parent is left alone.
    if (!m_control || m_control->parentWidget() != this)
        return;
    m_control->hide();
    m_control->setParent(nullptr);
}

void PopupWindow::setControl(QWidget *control)
{
    if (m_control == control)
        return;
    release();
    m_control = control;
    if (!control)
        return;
    control->setParent(this, Qt::Widget);
    static_cast<QVBoxLayout *>(layout())->insertWidget(0, control, 1);
}

void PopupWindow::fitControl(const QSize &controlSize)
{
    // The frame, the margins and the size grip's row around the control.
    const QMargins m = layout()->contentsMargins();
    const int grip = layout()->itemAt(layout()->count() - 1)->sizeHint().height();
    // For a control of 200 x 100, margins of 1 and a frame of 1, the window becomes 204 wide and
    // 104 plus the grip's height high.
    resize(controlSize.width() + m.left() + m.right() + 2 * frameWidth(),
           controlSize.height() + m.top() + m.bottom() + grip + 2 * frameWidth());
    if (m_control)
        m_control->resize(controlSize);
}

void PopupWindow::setModalResult(int result)
{
    // Stored before hiding, because hideEvent sends this value out with the closed signal.
    m_modalResult = result;
    if (result != mrNone && isVisible())
        hide();
}

void PopupWindow::showEvent(QShowEvent *event)
{
    // Forgets the result of the last drop-down, so that a click outside, which sets none, is
    // reported as mrNone.
    m_modalResult = mrNone;
    if (m_control)
        m_control->show();
    QFrame::showEvent(event);
}

// The control is only hidden and stays in the window, ready for the next drop-down. The signal
// comes last, when window and control are both out of sight.
void PopupWindow::hideEvent(QHideEvent *event)
{
    QFrame::hideEvent(event);
    if (m_control)
        m_control->hide();
    emit closed(m_modalResult);
}

PopupEdit::PopupEdit(QWidget *parent) : QWidget(parent), m_edit(new QLineEdit(this)), m_button(new QToolButton(this))
{
    auto *h = new QHBoxLayout(this);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(0);
    h->addWidget(m_edit, 1);
    m_button->setArrowType(Qt::DownArrow);
    // A click on the button leaves the keyboard focus in the line edit.
    m_button->setFocusPolicy(Qt::NoFocus);
    h->addWidget(m_button);
    setFocusProxy(m_edit);
    m_edit->installEventFilter(this);
    m_popup = new PopupWindow(this);
    connect(m_button, &QToolButton::clicked, this, [this] { droppedDown() ? closeUp() : dropDown(); });
    connect(m_popup, &PopupWindow::closed, this, [this](int result) { emit closedUp(result); });
}

PopupEdit::~PopupEdit()
{
    // The control outlives the editor: take it out before the window goes.
    m_popup->setControl(nullptr);
}

// While the window is closed the control is only remembered and keeps its parent; dropDown hands
// it over.
void PopupEdit::setPopupControl(QWidget *control)
{
    m_control = control;
    if (droppedDown())
        m_popup->setControl(control);
}

void PopupEdit::setTag(int tag)
{
    if (m_tag == tag)
        return;
    m_tag = tag;
    emit tagChanged(tag);
}

// Swaps the line edit's own frame for a margin of one pixel around the editor.
void PopupEdit::setClientEdge(bool on)
{
    m_clientEdge = on;
    m_edit->setFrame(!on);
    setContentsMargins(on ? QMargins(1, 1, 1, 1) : QMargins());
}

bool PopupEdit::droppedDown() const { return m_popup->isVisible(); }

void PopupEdit::dropDown()
{
    if (droppedDown())
        return;
    // Comes before m_control is read, so a handler can still choose or replace the control to be
    // shown.
    emit initPopup();
    m_popup->setControl(m_control);
    m_popup->move(mapToGlobal(QPoint(0, height())));
    // The size hint counts the control only once setControl has put it into the layout.
    if (m_control)
        m_popup->resize(m_popup->sizeHint().expandedTo(m_control->minimumSize()));
    m_popup->show();
    m_popup->raise();
    m_popup->activateWindow();
}

void PopupEdit::closeUp(int modalResult)
{
    // mrNone would leave the window open, so it is turned into mrCancel, and closedUp reports
    // that.
    if (droppedDown())
        m_popup->setModalResult(modalResult == mrNone ? mrCancel : modalResult);
}

bool PopupEdit::eventFilter(QObject *watched, QEvent *event)
{
    // Tab leaves the edit as a whole: the grid's editor (this widget) takes it, so what was typed
    // is taken as Return takes it, instead of the focus wandering off inside the cell.
    if (watched == m_edit && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // With Ctrl or Alt held, Tab goes to the line edit as usual.
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            QKeyEvent weiter(QEvent::KeyPress, key->key(), key->modifiers(), key->text());
            QCoreApplication::sendEvent(this, &weiter);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void PopupEdit::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier)) || event->key() == Qt::Key_F4) {
        dropDown();
        return;
    }
    // The key that opened the cell's editor comes to the editor as a whole: it is typed text.
    if (!event->text().isEmpty() && event->text().at(0).isPrint() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        // The focus moves first, so the keys that follow reach the line edit directly.
        m_edit->setFocus();
        QKeyEvent getippt(QEvent::KeyPress, event->key(), event->modifiers(), event->text());
        QCoreApplication::sendEvent(m_edit, &getippt);
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace grid
