#include "GuardedApplication.h"

#include "uUN_Fehlerprotokoll.h"

#include <QWidget>

namespace {

// The window an event went to, as the log names the place that met the exception.
QString windowOf(QObject *receiver)
{
    QObject *o = receiver;
    if (receiver && receiver->isWidgetType())
        o = static_cast<QWidget *>(receiver)->window();
    if (!o)
        return {};
    return o->objectName().isEmpty() ? QString::fromLatin1(o->metaObject()->className()) : o->objectName();
}

} // namespace

GuardedApplication::GuardedApplication(int &argc, char **argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject *receiver, QEvent *event)
{
    return deliverGuarded(receiver, [&] { return QApplication::notify(receiver, event); });
}

bool GuardedApplication::deliverGuarded(QObject *receiver, const std::function<bool()> &deliver)
{
    try {
        return deliver();
    } catch (...) {
        TFehlerProtokoll::UnbehandeltProtokollieren(std::current_exception(), QStringLiteral("QApplication::notify"), windowOf(receiver));
        return false;
    }
}
