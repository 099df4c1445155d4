#include "ButtonKeys.h"

#include <QCoreApplication>
#include <QKeyEvent>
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
        if (!b->hasFocus() || !b->isEnabled() || !b->isVisible())
            return false;
        b->click();
        return true;
    }
};

} // namespace

void installButtonKeys(QCoreApplication &app)
{
    static ButtonKeys *filter = nullptr;
    if (filter)
        return;
    filter = new ButtonKeys(&app);
    app.installEventFilter(filter);
}

} // namespace ferolt::ui
