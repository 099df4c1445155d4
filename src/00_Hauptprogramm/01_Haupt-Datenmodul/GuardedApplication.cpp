#include "GuardedApplication.h"

#include "uUN_Fehlerprotokoll.h"

GuardedApplication::GuardedApplication(int &argc, char **argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        TFehlerProtokoll::UnbehandeltProtokollieren(std::current_exception(), QStringLiteral("QApplication::notify"));
        return false;
    }
}
