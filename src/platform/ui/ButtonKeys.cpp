#include "ButtonKeys.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

namespace ferolt::ui {

namespace {

class ButtonKeys : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
            (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier || key->isAutoRepeat())
            return false;
        // Check boxes and radio buttons keep Return for the window's default button.
        auto *b = qobject_cast<QAbstractButton *>(watched);
        if (!b || !(qobject_cast<QPushButton *>(b) || qobject_cast<QToolButton *>(b)))
            return false;
        // Key events reach a button only while it has the focus (or when sent to it).
        if (!b->isEnabled())
            return false;
        b->click();
        return true;
    }
};

} // namespace

QObject *buttonReturnFilter(QObject *parent) { return new ButtonKeys(parent); }

QObject *installButtonKeys(QCoreApplication &app)
{
    static QPointer<QObject> filter;
    if (!filter) {
        filter = buttonReturnFilter(&app);
        app.installEventFilter(filter);
    }
    return filter;
}

} // namespace ferolt::ui
