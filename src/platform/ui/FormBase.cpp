#include "FormBase.h"

#include "WindowSize.h"

#include <QCloseEvent>
#include <QLayout>

namespace ferolt::ui {

namespace {
WindowHooks *installedHooks = nullptr;

bool growsInHeight(const QLayout *layout);

// A control that uses more height when it gets it (a list, grid, text area, page control); a
// stretch between controls does not count: it only spreads the room.
bool growsInHeight(const QWidget *w)
{
    if (w->sizePolicy().verticalPolicy() & QSizePolicy::ExpandFlag)
        return true;
    return w->layout() && growsInHeight(w->layout());
}

bool growsInHeight(const QLayout *layout)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (const QWidget *w = item->widget(); w && growsInHeight(w))
            return true;
        if (const QLayout *inner = item->layout(); inner && growsInHeight(inner))
            return true;
    }
    return false;
}
} // namespace

void setWindowHooks(WindowHooks *hooks) { installedHooks = hooks; }
WindowHooks *windowHooks() { return installedHooks; }

FeroltForm::FeroltForm(QWidget *parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
{
}

FeroltForm::~FeroltForm() { unregister(); }

void FeroltForm::setVisible(bool visible)
{
    if (visible && !m_shownRegistered) {
        if (WindowHooks *hooks = windowHooks()) {
            if (!m_borderDecided) {
                // Before the hooks, which may scale the window and so set its limits.
                m_borderDecided = true;
                // A least size of its own is no reason to be resizable: such a dialog keeps at
                // least that size, and only contents that grow leave it resizable.
                const QLayout *l = layout();
                m_fixedBorder = isWindow() && windowType() == Qt::Dialog && !(windowFlags() & Qt::WindowMaximizeButtonHint)
                                && l && !growsInHeight(l);
            }
            const bool first = !m_created;
            if (first) {
                m_created = true;
                hooks->formCreated(this);
                // Before the stored geometry, which wins over it.
                growToShowContents(this);
            }
            // The size showing would give it, before a stored place is fitted to the screen with it.
            if (m_fixedBorder && !testAttribute(Qt::WA_Resized))
                adjustSize();
            m_registered = true;
            m_shownRegistered = true;
            hooks->formShown(this);
            if (m_fixedBorder)
                keepSize(size());
            // Under X11 the window manager's frame comes after the window was placed: a stored
            // place near the screen's edge is kept on the screen once more with it.
            if (first && !isMaximized() && !isFullScreen())
                onceFrameKnown(this, [this] {
                    if (!isMaximized() && !isFullScreen())
                        setGeometry(keptOnScreen(geometry(), this));
                });
        }
    }
    QDialog::setVisible(visible);
}

void FeroltForm::keepSize(QSize size)
{
    m_sizeKept = true;
    setFixedSize(size);
}

bool FeroltForm::event(QEvent *event)
{
    const bool result = QDialog::event(event);
    // Contents that need more room than the fixed size (a section shown later) make it larger.
    if (m_sizeKept && event->type() == QEvent::LayoutRequest && layout()) {
        const QSize needed = size().expandedTo(layout()->totalMinimumSize());
        if (needed != size())
            keepSize(needed);
    }
    return result;
}

void FeroltForm::done(int result)
{
    unregister();
    QDialog::done(result);
}

void FeroltForm::closeEvent(QCloseEvent *event)
{
    QDialog::closeEvent(event);
    if (event->isAccepted())
        unregister();
}

void FeroltForm::unregister()
{
    if (!m_registered)
        return;
    m_registered = false;
    m_shownRegistered = false;
    if (WindowHooks *hooks = windowHooks())
        hooks->formClosed(this);
    // A window shown again goes through creation once more, as a new window would.
    m_created = false;
}

FeroltFrame::FeroltFrame(QWidget *parent)
    : QWidget(parent)
{
}

void FeroltFrame::setVisible(bool visible)
{
    if (visible && !m_created) {
        m_created = true;
        if (WindowHooks *hooks = windowHooks())
            hooks->frameCreated(this);
    }
    QWidget::setVisible(visible);
}

} // namespace ferolt::ui
