#include "uUN_OnlineupdateProzess.h"
#include "uFO_OnlineupdateAnzeigen01.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_StartParameter.h"
#include "00_Hauptprogramm/02_Hauptfenster/uUN_Benutzer.h"
#include "configuration/Konfiguration.h"
#include "maintenance/uFO_DatensicherungDM.h"

#include <QCoreApplication>

namespace ferolt::onlineupdate {

int &OnlineupdateEndeCode()
{
    static int code = 0;
    return code;
}

TStartUmgebung ProgrammStartUmgebung()
{
    TStartUmgebung u;
    u.Sperren = &ProzessSperren();
    u.Hinweis = [](const QString &text) { MeldungHinweis(text, QStringLiteral("Programmstart...")); };
    u.AutoBackupNichtGestartet = [](int grund) { AutoBackupNichtGestartetProtokollieren(std::uint8_t(grund)); };
    u.DatensicherungAusfuehren = [] {
        const TBackupRestoreAufrufArt art = StartParameter ? StartParameter->Backup().AufrufArt : braaKeineAngabe;
        // Only the unattended run goes without a logon; a backup or restore by hand is started
        // in the program, where the user logged on and the right is tested.
        if (art != braaAutomatisch) {
            MeldungHinweis(art == braaRestore ? QStringLiteral("Die Datenwiederherstellung wird aus dem Programm heraus gestartet (Service & Hilfe → Daten wiederherstellen...).")
                                              : QStringLiteral("Die Datensicherung wird aus dem Programm heraus gestartet (Service & Hilfe → Daten sichern...)."),
                           QStringLiteral("Programmstart..."));
            return 1;
        }
        TFO_HauptdatenModulDM haupt(QCoreApplication::applicationDirPath());
        Global()->glDatenbanken->AktualisiereDatenbanken(&haupt.IB_ConnectionMain, &haupt.IB_TransactionMain);
        bool aelter = false;
        DatensicherungAufrufen(0, aelter);
        return 0;
    };
    u.OnlineupdateAusfuehren = [](const TOnlineupdateUebergabe &uebergabe) {
        return OnlineupdateProzessAusfuehren(uebergabe, StartParameter && StartParameter->OnlineUpdate().AutoCheck);
    };
    return u;
}

int OnlineupdateProzessAusfuehren(const TOnlineupdateUebergabe &uebergabe, bool autocheck)
{
    OnlineupdateEndeCode() = 0;
    // The data module for the folders and the installation; no company is attached.
    TFO_HauptdatenModulDM haupt(QCoreApplication::applicationDirPath());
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
    if (u.VorlagenOrdner.isEmpty() && g && g->glPfade)
        u.VorlagenOrdner = g->glPfade->pfReports;
    const QString sperren = ProzessSperren().ordner();
    return OnlineupdateMitAdminRechtenStarten(warten, nurPruefen, QCoreApplication::applicationFilePath(), u, UebergabeOrdner(sperren), endeCode);
}

} // namespace ferolt::onlineupdate
