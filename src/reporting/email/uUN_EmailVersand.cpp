/*
 * Takes the message in Nachricht through one hand-over to the desktop's mail program. Senden makes
 * a folder, picks an adapter bound to that folder, compares rights, gives the adapter its own copy
 * of the message, swaps the attachment paths for copies in the folder and lets the adapter send.
 * The adapter is chosen anew on each call and kept afterwards in evAktuellerEMailClient. Nachricht
 * is emptied once the adapter has run or copying an attachment has failed; after 248 and 249 it
 * stays filled, so a later call can send it again.
 */
#include "uUN_EmailVersand.h"

#include "uUN_EmailVersandFehlercodes.h"
#include "uUN_EmailVersandFunktionen.h"
#include "uUN_MozillaThunderbird.h"
#include "uUN_UnbekannterClient.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_WindowsFunktionen.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

TEmailVersand::TEmailVersand() = default;
TEmailVersand::~TEmailVersand() = default;

bool TEmailVersand::EmailClientAuswaehlen(const QString &versandOrdner)
{
    // Dropped first, so that a failed choice leaves null and not the adapter of an earlier call
    // with its old folder.
    evAktuellerEMailClient.reset();
    TEmailProgramm p;
    const bool handler = StandardEmailProgrammErmitteln(p) == 0;
    auto istThunderbird = [](const QString &t) { return t.contains(QLatin1String("thunderbird"), Qt::CaseInsensitive); };
    // Either the desktop file id or the program's file name may identify Thunderbird. The
    // directory part of the path does not count: "/opt/thunderbird/run" with the id "mail.desktop"
    // goes to the branch below.
    if (handler && (istThunderbird(p.DesktopDatei) || istThunderbird(QFileInfo(p.Programm).fileName()))) {
        evAktuellerEMailClient = std::make_unique<TMozillaThunderbird>(p.Programm, versandOrdner);
    } else if (handler) {
        // A handler other than Thunderbird is reached through xdg-email; without that tool the
        // pointer stays null, although a handler is registered.
        const QString xdgEmail = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
        if (!xdgEmail.isEmpty())
            evAktuellerEMailClient = std::make_unique<TUnbekannterClient>(p.Bezeichnung, p.Programm, xdgEmail, versandOrdner);
    } else {
        const QString thunderbird = QStandardPaths::findExecutable(QStringLiteral("thunderbird"));
        const QString xdgEmail = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
        if (!thunderbird.isEmpty())
            evAktuellerEMailClient = std::make_unique<TMozillaThunderbird>(thunderbird, versandOrdner);
        else if (!xdgEmail.isEmpty())
            // No mail program named: xdg-email hands the message to whatever the desktop uses.
            evAktuellerEMailClient = std::make_unique<TUnbekannterClient>(QString(), xdgEmail, xdgEmail, versandOrdner);
    }
    if (!evAktuellerEMailClient) {
        // Each way to get here has looked for xdg-email in vain, hence the true. The message is
        // shown here, so the caller just returns the status.
        KeinEmailProgrammMelden(QString(), true);
        return false;
    }
    return true;
}

std::uint8_t TEmailVersand::Senden()
{
    // May be empty; the attachments then keep their original paths.
    const QString ordner = VersandOrdnerAnlegen();
    if (!EmailClientAuswaehlen(ordner))
        return 249;
    TEMailClient &client = *evAktuellerEMailClient;

    const QString programm = QCoreApplication::applicationName();
    const QString mailProgramm = client.ClientBezeichnung().isEmpty() ? QFileInfo(client.Installationspfad()).fileName()
                                                                      : client.ClientBezeichnung();
    QString erklaerung;
    const int rechte = AdministratorrechteVergleichen(1, QFileInfo(client.Installationspfad()).fileName(), QString(), erklaerung, programm);
    if (rechte == 0xFF03 || rechte == 0xFF05) {
        const QString sep = QStringLiteral("\n\r\n\r");
        MeldungHinweis(QStringLiteral("%1 hat ein Rechteproblem festgestellt:").arg(programm) + sep + erklaerung + sep +
                       QStringLiteral("Unter diesen Umständen ist kein E-Mail-Versand möglich!") + sep +
                       QStringLiteral("Bitte stellen Sie sicher, dass sowohl %1 als auch %2 mit den gleichen Rechten ausgeführt "
                                      "werden.\n\rDies kann z.b. erreicht werden, indem Sie %2 beenden und es von %1 starten lassen.")
                           .arg(programm, mailProgramm));
        return 248;
    }

    // From here on the adapter holds its own copy, so changing its attachment list leaves
    // Nachricht as the caller filled it.
    client.NachrichtZuweisen(Nachricht);
    // The mail program reads the attachments later; copies in a folder of our own let the caller
    // delete its temporary files at once.
    if (!ordner.isEmpty()) {
        // Entries that are blank or no longer files drop out before copying and do not count as
        // failed.
        QStringList vorhanden;
        for (const QString &a : client.Nachricht().enAnhaenge)
            if (!a.trimmed().isEmpty() && QFileInfo(a.trimmed()).isFile())
                vorhanden << a.trimmed();
        QStringList fehlgeschlagen;
        client.Nachricht().enAnhaenge = AnhaengeKopieren(vorhanden, ordner, fehlgeschlagen);
        // A message without the document it is about must not go out as if it were complete.
        if (!fehlgeschlagen.isEmpty()) {
            // Nothing has been handed over yet, so the partly filled folder can go at once.
            QDir(ordner).removeRecursively();
            Nachricht.NachrichtZuruecksetzen();
            return VersandFehlerMelden(QStringLiteral("Folgende Anhänge konnten nicht für den Versand bereitgestellt werden:\n") +
                                       fehlgeschlagen.join(QLatin1Char('\n')));
        }
    }
    // The folder stays after the send because the mail program may still read from it; a later
    // VersandOrdnerAnlegen clears it away by age.
    const std::uint8_t status = client.EmailSenden(Einstellungen);
    Nachricht.NachrichtZuruecksetzen();
    return status;
}
