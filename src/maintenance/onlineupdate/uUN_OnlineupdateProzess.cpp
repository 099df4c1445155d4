/*
 * Carries out backup and online update as separate process roles, and prepares and starts the
 * update from the main program. ProgrammStartUmgebung hands the start-up code a set of callbacks
 * that lead to the role functions here and to the clean-up of an interrupted update. A role
 * creates its own data module first, adjusts the folders and companies held in Global(), then
 * shows its dialogs or runs unattended and returns a process exit code. On the main program's
 * side, one function packs the current company, user and folders into a handover, and another
 * decides whether a check is due and runs it in the background.
 */
#include "uUN_OnlineupdateProzess.h"
#include "uFO_OnlineupdateAnzeigen01.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/OnlineupdateOrdner.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankErstellen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DateiRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_StartParameter.h"
#include "00_Hauptprogramm/02_Hauptfenster/uFR_BenutzerAnmeldung01.h"
#include "00_Hauptprogramm/02_Hauptfenster/uUN_Benutzer.h"
#include "00_Hauptprogramm/02_Hauptfenster/uUN_Benutzerrechte.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_AnmeldeEinstellungen.h"
#include "platform/ui/DialogSeam.h"
#include "maintenance/SicherungsArbeitsordner.h"
#include "maintenance/uFO_DatensicherungDM.h"
#include "uUN_Onlineupdate.h"
#include "uUN_UpdateQuelle.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QVBoxLayout>
#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

namespace ferolt::onlineupdate {

// Holds one value for the whole process and returns it by reference, so code reached from the
// update role can set the exit code without passing it back through its callers.
int &OnlineupdateEndeCode()
{
    static int code = 0;
    return code;
}

// Returns the text to show the user, or an empty string if there is nothing to report. Orphaned
// backup folders are removed first, whatever the outcome of the interrupted switch turns out to
// be.
QString UnterbrocheneLaeufeBeenden(const QString &benutzerDaten, const QStringList &installation, const QByteArray &schluessel,
                                   const QString &version)
{
    VerwaisteSicherungsOrdnerEntfernen(benutzerDaten);
    const QString update = OnlineupdateDownloadOrdner(withTrailingSlash(benutzerDaten));
    const QString unterbrochen = QStringLiteral("Das letzte Online-Update wurde unterbrochen, bevor alle Dateien installiert waren. ");
    QString grund;
    // The reason in grund is used in the Abgelehnt case alone; the other messages are fixed texts,
    // apart from the backup folder named after a failure.
    switch (TOnlineupdate::UnterbrocheneUmschaltungBeenden(update, installation, schluessel, version, &grund)) {
    case TUmschaltungsErgebnis::Keine: break;
    case TUmschaltungsErgebnis::Abgelehnt:
        // Both values go into one arg call, which replaces the markers in a single pass. With two
        // chained calls, a path containing "%2" would swallow the reason.
        return QStringLiteral("Die Umschaltungsdatei eines Online-Updates (\"%1\") wurde nicht ausgeführt und beiseitegelegt: %2 Es wurde "
                              "keine Datei verändert.")
            .arg(TOnlineupdate::UmschaltungsJournal(update), grund);
    case TUmschaltungsErgebnis::Abgeschlossen:
        return unterbrochen + QStringLiteral("Die Installation wurde jetzt abgeschlossen. Bitte starten Sie die Ferolt Warenwirtschaft "
                                             "neu, damit die neue Version vollständig geladen wird.");
    case TUmschaltungsErgebnis::Zurueckgenommen:
        return unterbrochen + QStringLiteral("Alle Dateien wurden auf die bisherige Version zurückgesetzt. Sie können das Update "
                                             "erneut ausführen (Service & Hilfe → Onlineupdate).");
    case TUmschaltungsErgebnis::Fehlgeschlagen:
        return unterbrochen + QStringLiteral("Die Installation ließ sich weder abschließen noch zurücksetzen; beim nächsten Start wird "
                                             "es erneut versucht. Die bisherigen Dateien liegen in \"%1\".")
                                  .arg(update + QStringLiteral("Backup/"));
    }
    return {};
}

// Nothing runs here: the lambdas read StartParameter and Global() when they are called, so their
// state at that moment counts, not the state when the struct is built.
TStartUmgebung ProgrammStartUmgebung()
{
    TStartUmgebung u;
    u.Sperren = &ProzessSperren();
    u.Hinweis = [](const QString &text) { MeldungHinweis(text, QStringLiteral("Programmstart...")); };
    u.AutoBackupNichtGestartet = [](int grund) { AutoBackupNichtGestartetProtokollieren(std::uint8_t(grund)); };
    // Without StartParameter the kind is braaKeineAngabe. That differs from braaAutomatisch, so
    // the role takes the path with a logon.
    u.DatensicherungAusfuehren = [] {
        return DatensicherungsRolleAusfuehren(QCoreApplication::applicationDirPath(),
                                              StartParameter ? StartParameter->Backup().AufrufArt : braaKeineAngabe);
    };
    u.OnlineupdateAusfuehren = [](const TOnlineupdateUebergabe &uebergabe) {
        return OnlineupdateProzessAusfuehren(uebergabe, StartParameter && StartParameter->OnlineUpdate().AutoCheck);
    };
    u.ResteAufraeumen = [] {
        const QString benutzerDaten = BenutzerDatenOrdner(QCoreApplication::applicationDirPath());
        // The folders the update's table writes: the program's, and reports and settings of the
        // installation (their parent takes the file icons).
        QStringList installation{withTrailingSlash(QCoreApplication::applicationDirPath()), benutzerDaten};
        // Global() may still be null at this point; the list then holds just the program folder
        // and the user data folder.
        if (const TGlobal *g = Global(); g && g->glPfade)
            for (const QString &o : {g->glPfade->pfReports, g->glPfade->pfSettings, g->glPfade->pfSettingsFormStorage})
                if (!o.isEmpty())
                    installation << o << QFileInfo(QDir::cleanPath(o)).absolutePath();
        // The deployment's key and the running program's version, read without the data module,
        // which is not there yet when a role starts.
        const QString fip = withTrailingSlash(QCoreApplication::applicationDirPath()) + QStringLiteral("Ferolt.fip");
        return UnterbrocheneLaeufeBeenden(benutzerDaten, installation, UpdateSchluesselAusEinstellungen(fip),
                                          QString::fromLatin1(DatenbankProgrammVersion));
    };
    return u;
}

// Blocks in exec until the dialog ends. The result is true just when the logon callback ran;
// closing the window in another way leaves angemeldet false. The callback captures locals by
// reference, which works because they outlive exec.
bool DatensicherungsAnmeldungAnzeigen()
{
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Anmeldung"));
    auto *layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    bool angemeldet = false;
    BenutzerAnmeldungAnzeigen(&dialog, [&] {
        angemeldet = true;
        dialog.accept();
    }, false);
    dialog.exec();
    // Runs while the dialog, which was given to the logon as its parent, still exists.
    BenutzerAnmeldungSchliessen();
    return angemeldet;
}

// The exit code has two sources: AutoBackupExitCode for the automatic run, and the 0 or 1 of
// DatensicherungsProzessAusfuehren for the rest. The data module stays alive until the return
// because its connection and transaction are lent out by pointer.
int DatensicherungsRolleAusfuehren(const QString &programmOrdner, TBackupRestoreAufrufArt art)
{
    TFO_HauptdatenModulDM haupt(programmOrdner);
    if (art != braaAutomatisch) {
        // A backup or restore by hand: the logon sets the company folders and accounts up, before
        // the companies are read (without them the INI was looked for in the working folder).
        AnmeldungsDiensteEinrichten();
        Global()->glDatenbanken->AktualisiereDatenbanken(&haupt.IB_ConnectionMain, &haupt.IB_TransactionMain);
        return DatensicherungsProzessAusfuehren(art);
    }
    // The installation's companies and accounts as the main program sets them; nobody is
    // there to read a connection error, the log names it.
    TDatenbanken &d = *Global()->glDatenbanken;
    const TPfade &pfade = *Global()->glPfade;
    // Folders already set are kept; the defaults fill in empty ones. Folders, accounts and the
    // error handler must be in place before AktualisiereDatenbanken uses them.
    if (d.dbINIOrdner.isEmpty())
        d.dbINIOrdner = pfade.pfINIDatei;
    // The text is appended without a separator, so pfBenutzerDaten has to end in a slash:
    // "D:/Daten/" gives "D:/Daten/Database/".
    if (d.dbDatenbankOrdner.isEmpty())
        d.dbDatenbankOrdner = pfade.pfBenutzerDaten + QStringLiteral("Database/");
    d.dbZugang = DatabaseAccounts::fromIni(pfade.iniDateiName());
    d.VerbindungsfehlerAnzeigen = [](const QString &, const QString &) {};
    d.AktualisiereDatenbanken(&haupt.IB_ConnectionMain, &haupt.IB_TransactionMain);
    bool aelter = false;
    // Mode 0 is the unattended run; 1 and 2 are backup and restore by hand. The flag aelter is
    // required by the call but not evaluated here.
    DatensicherungAufrufen(0, aelter);
    return AutoBackupExitCode();
}

// Returns 1 if the logon fails or the right is missing, otherwise 0, even if the user leaves the
// wizard without doing anything. A caller can pass anmelden to replace the logon dialog.
int DatensicherungsProzessAusfuehren(TBackupRestoreAufrufArt art, const std::function<bool()> &anmelden)
{
    // Only the unattended run goes without a logon: a backup or restore by hand is the logged-on
    // user's, with the right of the action. No main window set up the logon in this process.
    AnmeldungsDiensteEinrichten();
    TGlobal &g = *Global();
    if (!(anmelden ? anmelden() : DatensicherungsAnmeldungAnzeigen()))
        return 1;
    // Read after the logon, since the rights belong to the user who has just logged on. A null
    // pointer counts as a missing right.
    const TBenutzerrechte *r = g.glBenutzer->bnRechte.get();
    // Every kind other than braaRestore is treated as a backup, braaKeineAngabe included, and is
    // checked against the backup right.
    const bool wiederherstellen = art == braaRestore;
    if (!r || !(wiederherstellen ? r->xSonstiges_DatenwiederherstellungDurchfuehren.RechtErteilt
                                 : r->xSonstiges_DatensicherungDurchfuehren.RechtErteilt)) {
        MeldungFehlendeRechte();
        return 1;
    }
    // The wizards log on to each company they work on; no connection of this process holds a
    // company file while gbak works on it.
    g.glDatenbanken->Abmelden();
    bool aelter = false;
    DatensicherungAufrufen(wiederherstellen ? 2 : 1, aelter);
    return 0;
}

int OnlineupdateProzessAusfuehren(const TOnlineupdateUebergabe &uebergabe, bool autocheck)
{
    // Reset because the value is static: a second run in the same process would otherwise start
    // with the code of the first.
    OnlineupdateEndeCode() = 0;
    // The data module for the folders and the installation; no company is attached.
    TFO_HauptdatenModulDM haupt(QCoreApplication::applicationDirPath());
    // Handed-over folders replace those of this process before any update window opens; an empty
    // one leaves the existing setting alone.
    if (TGlobal *g = Global(); g && g->glPfade) {
        if (!uebergabe.OnlineupdateOrdner.isEmpty())
            g->glPfade->pfOnlineupdateImNetzwerk = uebergabe.OnlineupdateOrdner;
        if (!uebergabe.VorlagenOrdner.isEmpty())
            g->glPfade->pfReports = uebergabe.VorlagenOrdner;
    }
    if (autocheck)
        OnlineupdateAutomatischAnzeigen(true);
    else
        OnlineupdateAnzeigen();
    return OnlineupdateEndeCode();
}

// Collects what the started process cannot find out without an attached company. Missing globals
// are tolerated, leaving the handover's defaults in place. The starter's result is passed through,
// and endeCode is handed on by reference.
std::uint8_t OnlineupdateAusHauptprogrammStarten(bool warten, bool nurPruefen, int &endeCode)
{
    TOnlineupdateUebergabe u;
    TGlobal *g = Global();
    if (g && g->glDatenbanken && g->glDatenbanken->dbAktiveDatenbank)
        u.Mandant = g->glDatenbanken->dbAktiveDatenbank->dbDatenbankNummer;
    if (g && g->glBenutzer)
        u.BenutzerID = g->glBenutzer->bnID;
    if (g && g->glKonfiguration && g->glKonfiguration->PfadEinstellungen()) {
        u.OnlineupdateOrdner = g->glKonfiguration->PfadEinstellungen()->Onlineupdate();
        u.VorlagenOrdner = g->glKonfiguration->PfadEinstellungen()->DruckVorlagen();
    }
    // The configured template folder has priority; the reports folder of this process steps in if
    // the configuration is absent or its entry is empty.
    if (u.VorlagenOrdner.isEmpty() && g && g->glPfade)
        u.VorlagenOrdner = g->glPfade->pfReports;
    const QString sperren = ProzessSperren().ordner();
    return OnlineupdateMitAdminRechtenStarten(warten, nurPruefen, QCoreApplication::applicationFilePath(), u, UebergabeOrdner(sperren), sperren, endeCode);
}

bool OnlineUpdatePruefungFaellig(int pruefungsTyp, int tagesIntervall, const QDateTime &letztePruefung, const QDateTime &jetzt)
{
    if (pruefungsTyp == configuration::optNiemals)
        return false;
    // daysTo counts date changes, not 24-hour spans: from 23:55 to 00:05 is already 1, so an
    // interval of 1 is due after ten minutes. With an interval of 7, a check on the 1st is due
    // again from the 8th. A last check in the future gives a negative count and is not due for a
    // positive interval.
    return !letztePruefung.isValid() || letztePruefung.daysTo(jetzt) >= tagesIntervall;
}

// Returns without waiting for the check. The callback gefunden is called later, through the event
// loop, and just if an update was found; an empty callback is allowed.
void AutomatischeOnlineUpdatePruefung(std::function<void(const QString &version)> gefunden)
{
    TGlobal *g = Global();
    configuration::TOnlineUpdate *e = g && g->glKonfiguration ? g->glKonfiguration->OnlineUpdate() : nullptr;
    if (!e || !OnlineUpdatePruefungFaellig(e->ouPruefungsTyp, e->ouTagesIntervall, e->ouLastcheck, QDateTime::currentDateTime()))
        return;
    // Answering no returns before the time is stored, so the question comes again at the next
    // call.
    if (e->ouPruefungsTyp == configuration::optEingabeAufforderung && FrageJaNein(QStringLiteral("Möchten Sie jetzt nach Onlineupdates suchen?")) != ferolt::ui::ButtonYes)
        return;
    // Stored before the result is known: a check that fails also counts, and the next one waits
    // for the full interval.
    e->ouLastcheck = QDateTime::currentDateTime();
    e->OnlineUpdateEinstellungenInDatenbankSpeichern(nullptr, nullptr);
    // The engine is made here, from the program's settings, and asked on a thread of its own.
    auto engine = std::make_shared<TOnlineupdate>();
    auto *waechter = new QFutureWatcher<bool>(QCoreApplication::instance());
    // Connected before setFuture, so that a check that ends very quickly cannot finish unnoticed.
    QObject::connect(waechter, &QFutureWatcher<bool>::finished, waechter, [waechter, engine, gefunden] {
        if (waechter->result() && gefunden)
            gefunden(engine->NeueVersion());
        // Deletion is deferred because the watcher is still emitting its own signal here. If the
        // signal never arrives, the application object deletes it as its parent.
        waechter->deleteLater();
    });
    waechter->setFuture(QtConcurrent::run([engine] {
        return engine->PruefeObUpdatesVorhanden();
    }));
}

} // namespace ferolt::onlineupdate
