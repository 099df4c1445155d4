#include "GuardedApplication.h"

#include "uUN_Fehlerprotokoll.h"
#include "uUN_Standardmeldungen.h"

#include "platform/db/FbError.h"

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

// The server ended the attachment or cannot be reached any more (a restart, the network down).
bool isLostConnection(const db::FbError &e)
{
    for (const qint64 code : {335544721LL, 335544726LL, 335544727LL, 335544741LL, 335544856LL, 335544528LL})
        if (e.hasCode(code))
            return true;
    return false;
}

bool lostConnectionSaid = false;

const QString kVerbindungUnterbrochen = QStringLiteral(
    "Die Verbindung zur Datenbank des Mandanten ist unterbrochen: Der Datenbankserver wurde beendet oder neu gestartet, "
    "oder das Netzwerk ist gestört.\r\n\r\nDie letzte Aktion wurde nicht ausgeführt, es wurde nichts gespeichert. Ihre "
    "Eingaben stehen noch in den geöffneten Fenstern: Notieren Sie, was Sie behalten möchten, schließen Sie die Fenster "
    "und melden Sie sich über das Schloss unten links neu an, sobald der Server wieder erreichbar ist.");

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
        const std::exception_ptr e = std::current_exception();
        TFehlerProtokoll::UnbehandeltProtokollieren(e, QStringLiteral("QApplication::notify"), windowOf(receiver));
        // Without a word the person would press "Speichern" again and again, and nothing happens.
        try {
            std::rethrow_exception(e);
        } catch (const db::FbError &fehler) {
            if (isLostConnection(fehler) && !lostConnectionSaid) {
                lostConnectionSaid = true;
                MeldungFehler(kVerbindungUnterbrochen);
            }
        } catch (...) {
        }
        return false;
    }
}

void GuardedApplication::connectionBackAfterLogon() { lostConnectionSaid = false; }
