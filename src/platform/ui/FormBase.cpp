#include "FormBase.h"

#include "WindowSize.h"

#include <QCloseEvent>

namespace ferolt::ui {

namespace {
WindowHooks *installedHooks = nullptr;
}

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
            if (!m_created) {
                m_created = true;
                hooks->formCreated(this);
                // Before the stored geometry, which wins over it.
                growToShowContents(this);
            }
            m_registered = true;
            m_shownRegistered = true;
            hooks->formShown(this);
        }
    }
    QDialog::setVisible(visible);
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
