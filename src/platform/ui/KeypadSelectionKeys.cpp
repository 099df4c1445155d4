#include "KeypadSelectionKeys.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace ferolt::ui {

KeypadSelectionKeys::KeypadSelectionKeys(QWidget *window, QAction *plus, QAction *minus)
    : QObject(window), m_window(window), m_plus(plus), m_minus(minus)
{
    // The application sees the key before the focused child (a grid, a filter edit) does.
    qApp->installEventFilter(this);
}

KeypadSelectionKeys *KeypadSelectionKeys::install(QWidget *window, QAction *plus, QAction *minus)
{
    return window ? new KeypadSelectionKeys(window, plus, minus) : nullptr;
}

bool KeypadSelectionKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !m_window)
        return false;
    const auto *k = static_cast<QKeyEvent *>(event);
    if (!(k->modifiers() & Qt::KeypadModifier) || (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    QAction *a = k->key() == Qt::Key_Plus ? m_plus.data() : k->key() == Qt::Key_Minus ? m_minus.data() : nullptr;
    auto *w = qobject_cast<QWidget *>(watched);
    if (!a || !w || w->window() != m_window)
        return false;
    // In a text or number field the keys type their sign, as everywhere; a key such a field
    // ignores comes on to its window and must not tick rows either.
    const auto feld = [](const QWidget *x) {
        return qobject_cast<const QLineEdit *>(x) || qobject_cast<const QAbstractSpinBox *>(x) ||
               qobject_cast<const QTextEdit *>(x) || qobject_cast<const QPlainTextEdit *>(x);
    };
    if (feld(w) || feld(m_window->focusWidget()))
        return false;
    a->trigger();
    return true;
}

} // namespace ferolt::ui
