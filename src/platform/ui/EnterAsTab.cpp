#include "EnterAsTab.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace ferolt::ui {

EnterAsTab::EnterAsTab(QWidget *window) : QObject(window), m_window(window)
{
    // The application sees the key before the focused child does, whatever child it is.
    qApp->installEventFilter(this);
}

EnterAsTab *EnterAsTab::install(QWidget *window)
{
    return window ? new EnterAsTab(window) : nullptr;
}

bool EnterAsTab::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !m_window)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
        (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    auto *w = qobject_cast<QWidget *>(watched);
    if (!w || w->window() != m_window || !w->hasFocus())
        return false;
    for (const QPointer<QWidget> &c : m_excluded)
        if (c && (c == w || c->isAncestorOf(w)))
            return false;
    if (qobject_cast<QAbstractButton *>(w) || qobject_cast<QTextEdit *>(w) || qobject_cast<QPlainTextEdit *>(w))
        return false;
    // A Tab of its own, so the control and the window move the focus on as they do for Tab.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &tab);
    return true;
}

} // namespace ferolt::ui
