// The commands of the main window: work areas, logoff, the management windows, help, the
// maintenance commands and the alert window's links.

#include "uFO_HauptFenster01.h"

#include "MainWindowHooks.h"
#include "WorkAreas.h"
#include "uFO_BenutzerUndGruppenNeuBearbeiten01.h"
#include "uFO_KennwortNeuBearbeiten01.h"
#include "uFO_Mandantenverwaltung02.h"
#include "uUN_Benutzer.h"
#include "uUN_Benutzerrechte.h"
#include "uUN_BenutzerrechteAbgleich.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_ThreadAufgaben.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QTextBrowser>
#include <QUrl>

// Hands the tested right straight back, so a caller can check and report in one condition. Callers
// join the test for a logged-on user to the right with &&: with no user the rights are never
// dereferenced, the result is false and the same message appears as for a refused right.
bool TFO_HauptFenster01::RechtVorhanden(bool recht)
{
    if (!recht)
        MeldungFehlendeRechte();
    return recht;
}

// Switches the work area once AnsichtsBereichRechtPruefen grants it for the user's rights; on
// refusal the present area stays as it is.
void TFO_HauptFenster01::BereichsAktionAusfuehren(int bereich)
{
    const TBenutzer *b = Global()->glBenutzer.get();
    if (RechtVorhanden(b && AnsichtsBereichRechtPruefen(*b->bnRechte, bereich)))
        AnsichtsbereichWechseln(bereich, -1, false, 0, 0);
}

void TFO_HauptFenster01::ActionBenutzerAbmeldungExecute()
{
    // On false this run ends before anything has been changed. The lambda passed along starts the
    // whole logoff again from the top, so the steps below never run for only a part of it.
    if (!OffeneEditorenBeenden([this] { ActionBenutzerAbmeldungExecute(); }))
        return;
    // The next logon loads the caches and starts its own task; the last one must be done first.
    Global()->glThreadAufgaben->TerminiereAlleThreadAufgaben();
    // No user's rights to follow until the next logon.
    m_rechteAbgleich.reset();
    AnsichtsbereichWechseln(iabBenutzerAnmeldung, -1, false, 0, 0);
    if (cxListViewFavoriten)
        cxListViewFavoriten->clear();
    RzLabelBenutzerName->setText(QStringLiteral("nicht angemeldet"));
    RzLabelBenutzerGruppe->setText(QStringLiteral("(keine Angabe)"));
    BedienelementeFreigeben(false);
    // Logged off, no switch needs it any more.
    m_anmeldeKennwort.clear();
}

void TFO_HauptFenster01::ActionMandantenVerwaltungAnzeigenExecute()
{
    const TBenutzer *b = Global()->glBenutzer.get();
    if (!RechtVorhanden(b && b->bnRechte->xMandantenverwaltung_Anzeigen.RechtErteilt))
        return;
    // Filled by reference by whichever management window is opened, the hook's or the built-in
    // one.
    bool deaktiviert = false;
    const int ergebnis = mainWindowHooks().MandantenverwaltungAnzeigen
                             ? mainWindowHooks().MandantenverwaltungAnzeigen(deaktiviert)
                             : MandantenverwaltungAnzeigen(deaktiviert, this);
    if (ergebnis == 1) {
        // A rename of the logged-on company shows at once, not only at the next logon: the active
        // company is a copy of its entry taken at the logon.
        TDatenbanken &d = *Global()->glDatenbanken;
        // A negative number means that no company is active; there is then no entry to look up and
        // nothing to copy.
        const TDatenbank *eintrag = d.dbNummerAktiveDatenbank >= 0 ? d.dbHoleDatenbank(d.dbNummerAktiveDatenbank) : nullptr;
        // An entry with a blank name does not overwrite the name in use.
        if (eintrag && !eintrag->dbDatenbankName.trimmed().isEmpty())
            d.dbAktiveDatenbank->dbDatenbankName = eintrag->dbDatenbankName;
        MandantenMenuAufbauen();
        StatusPaneSetzen();
    }
    // Tested apart from the result, so the change of company and the logoff also follow when the
    // window returned something other than 1.
    if (deaktiviert) {
        TDatenbanken &d = *Global()->glDatenbanken;
        // The hook decides the company to fall back on; without it the stored default is taken.
        // The switch comes before the logoff, so the logon area opens with that company already
        // selected.
        d.Wechseln(mainWindowHooks().StandardMandantenNummer ? mainWindowHooks().StandardMandantenNummer()
                                                             : d.dbStandardDatenbank);
        Aktion(QStringLiteral("ActionBenutzerAbmeldung"))->trigger();
    }
}

void TFO_HauptFenster01::ActionBenutzerVerwaltungAnzeigenExecute()
{
    TGlobal &g = *Global();
    const TBenutzer *b = g.glBenutzer.get();
    if (!RechtVorhanden(b && b->bnRechte->xMitarbeiterverwaltung_Anzeigen.RechtErteilt))
        return;
    // Only the result 1 leads to a reload; after any other result the cached user list and rights
    // stay as they are.
    const int ergebnis = mainWindowHooks().BenutzerverwaltungAnzeigen ? mainWindowHooks().BenutzerverwaltungAnzeigen()
                                                                      : BenutzerverwaltungAnzeigen(nullptr);
    if (ergebnis != 1)
        return;
    g.glBenutzerListe->BenutzerListeAktualisieren(nullptr);
    // The logged-on user's own group may be among those just edited. Its rights are fetched again
    // here, because the checks in this window read them from this object and not from the
    // database.
    g.glBenutzer->bnRechte->HoleRechte(g.glBenutzer->bnGruppenID);
}

void TFO_HauptFenster01::ActionKennwortAendernExecute()
{
    const TBenutzer *b = Global()->glBenutzer.get();
    // Ends without a message both when nobody is logged on and for the system user, whose password
    // is not changed through this command.
    if (!b || b->bnID == BenutzerIDSystem)
        return;
    if (mainWindowHooks().EigenesKennwortAendern)
        mainWindowHooks().EigenesKennwortAendern(b->bnID);
    else
        EigenesKennwortAendern(nullptr, b->bnID);
}

void TFO_HauptFenster01::ActionHandbuchExecute()
{
    // The file name is appended without a separator, so the path must already end with one.
    const QString datei = Global()->glPfade->pfHilfeDatei + QStringLiteral("Handbuch.pdf");
    if (!QFileInfo::exists(datei)) {
        MeldungHinweis(QStringLiteral("Die Hilfedatei konnte nicht gefunden werden."));
        return;
    }
    // openUrl returns false when the system could not hand the file to a program.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(datei)))
        MeldungHinweis(QStringLiteral("Auf Ihrem System wurde keine Anwendung zur Darstellung von PDF-Dateien gefunden."));
}

void TFO_HauptFenster01::ActionHelpDeskAnzeigenExecute()
{
    const TPfade &p = *Global()->glPfade;
    const QFileInfo datei(p.pfHelpDesk + QStringLiteral("Helpdesk.exe"));
    if (!datei.isFile())
        return;
    // Only a program that lies inside the program folder is run.
    const QString programm = QDir(p.pfFrontend).canonicalPath() + QLatin1Char('/');
    // Resolves links and ".." first, so the comparison is made with the file's real place. The
    // slash at the end of the folder matters too: "C:/App/" does not match
    // "C:/AppNeu/Helpdesk.exe", which "C:/App" would.
    const QString pfad = datei.canonicalFilePath();
    // canonicalPath() is empty for a folder that does not exist. The prefix is then only "/", of
    // length 1, and would match every absolute path on systems where paths begin that way; the
    // size test refuses it.
    if (programm.size() < 2 || !pfad.startsWith(programm))
        return;
    // The program runs detached, with its own folder as working directory, and goes on when this
    // application ends.
    QProcess::startDetached(pfad, {}, datei.canonicalPath());
}

void TFO_HauptFenster01::ActionDatenimportExecute()
{
    const TBenutzer *b = Global()->glBenutzer.get();
    // The import takes the company database for itself: only who may reorganise it may import.
    if (!RechtVorhanden(b && b->bnRechte->xSonstiges_DatenreorganisationDurchfuehren.RechtErteilt))
        return;
    if (!mainWindowHooks().DatenimportNeuBearbeiten)
        return;
    TDatenbanken &d = *Global()->glDatenbanken;
    // Remembered because the import may leave another company active, or none; the comparison
    // after it brings the user back to this one.
    const int n = d.dbNummerAktiveDatenbank;
    Global()->glThreadAufgaben->TerminiereAlleThreadAufgaben();
    mainWindowHooks().DatenimportNeuBearbeiten();
    if (d.dbNummerAktiveDatenbank != n)
        d.Anmelden(n);
    // Opens the current area again so that its page is built after the import.
    AnsichtsbereichWechseln(AktuellerAnsichtsbereichsIndex, -1, false, 0, 0);
}

// The kind is 1 for a backup and 2 for a restore; every other value is checked as a
// reorganisation.
void TFO_HauptFenster01::WartungsBefehlAusfuehren(int art)
{
    const TBenutzer *b = Global()->glBenutzer.get();
    const TBenutzerrechte *r = b ? b->bnRechte.get() : nullptr;
    const bool recht = r && (art == 1   ? r->xSonstiges_DatensicherungDurchfuehren.RechtErteilt
                             : art == 2 ? r->xSonstiges_DatenwiederherstellungDurchfuehren.RechtErteilt
                                        : r->xSonstiges_DatenreorganisationDurchfuehren.RechtErteilt);
    if (!RechtVorhanden(recht))
        return;
    if (DatensicherungMitAbmeldung(art))
        AeltereVersionNeustarten();
}

// True only when a restore (kind 2) brought back an older database version. The company is then
// still logged off and the page closed, so the caller has to restart the application. In all other
// cases the company is logged on again and the area reopened before it returns false.
bool TFO_HauptFenster01::DatensicherungMitAbmeldung(int art)
{
    TDatenbanken &d = *Global()->glDatenbanken;
    const int n = d.dbNummerAktiveDatenbank;
    // No connection of this process may hold a company file while gbak works on it.
    if (Global()->glThreadAufgaben)
        Global()->glThreadAufgaben->TerminiereAlleThreadAufgaben();
    // The wizards log on to company after company: a page left open would read their rows.
    AnsichtsbereichSchliessen();
    d.Abmelden();
    // Stays false for the reorganisation and when no hook is set, so those paths always reach the
    // logon below.
    bool aeltereVersion = false;
    if (art == 3) {
        if (mainWindowHooks().DatenbankReorganisationAnzeigen)
            mainWindowHooks().DatenbankReorganisationAnzeigen();
    } else if (mainWindowHooks().DatensicherungAufrufen) {
        aeltereVersion = mainWindowHooks().DatensicherungAufrufen(art);
    }
    if (art == 2 && aeltereVersion)
        return true;
    d.Anmelden(n);
    // A restore may have set up a company this installation lacked.
    MandantenMenuAufbauen();
    AnsichtsbereichWechseln(AktuellerAnsichtsbereichsIndex, -1, false, 0, 0);
    return false;
}

void TFO_HauptFenster01::AeltereVersionNeustarten()
{
    MeldungHinweis(QStringLiteral("Es wurde eine ältere Datenbankversion wiederhergestellt. Um die Kompatibilität "
                                  "sicherzustellen wird nun die Anwendung neugestartet und das Update der Datenbank "
                                  "ausgeführt."));
    NeustartAusloesen();
}

void TFO_HauptFenster01::FavoritenAnzeigen()
{
    if (mainWindowHooks().FavoritenAnzeigen && cxListViewFavoriten)
        mainWindowHooks().FavoritenAnzeigen(cxListViewFavoriten);
    FavoritMarkieren();
}

void TFO_HauptFenster01::FavoritMarkieren()
{
    if (!cxListViewFavoriten || !mainWindowHooks().FavoritZuBereich)
        return;
    const QString name = mainWindowHooks().FavoritZuBereich(AktuellerAnsichtsbereichsIndex);
    // Cleared before the name is tested: an area without a favourite leaves no entry selected.
    cxListViewFavoriten->clearSelection();
    if (name.isEmpty())
        return;
    for (int i = 0; i < cxListViewFavoriten->count(); ++i)
        if (cxListViewFavoriten->item(i)->text() == name) {
            // Entries are compared by their text; with two equal texts the first one is marked.
            cxListViewFavoriten->setCurrentRow(i);
            return;
        }
}

void TFO_HauptFenster01::FavoritAngeklickt(QListWidgetItem *item)
{
    const MainWindowHooks &h = mainWindowHooks();
    if (!item || !h.FavoritAktionsIndex)
        return;
    const int index = h.FavoritAktionsIndex(item->text());
    // A negative index stands for a text that belongs to no action.
    if (index < 0)
        return;
    // Indexes up to iabBestandsuebersicht are work areas and go through the rights check below;
    // higher ones are actions run by the hook. Its result 1 means that an older database version
    // was restored, which needs the restart. In the logon area no page is reopened, only the
    // marking is set back.
    if (index > iabBestandsuebersicht) {
        if (h.FavoritAktionAusfuehren && h.FavoritAktionAusfuehren(index) == 1)
            AeltereVersionNeustarten();
        else if (AktuellerAnsichtsbereichsIndex != iabBenutzerAnmeldung)
            // The page shown again: a list shows the record the action made.
            AnsichtsbereichWechseln(AktuellerAnsichtsbereichsIndex, -1, false, 0, 0);
        else
            FavoritMarkieren();
        return;
    }
    const TBenutzer *b = Global()->glBenutzer.get();
    // The click has already moved the selection, so a refusal must put the marking back to the
    // area still shown.
    if (RechtVorhanden(b && AnsichtsBereichRechtPruefen(*b->bnRechte, index)))
        AnsichtsbereichWechseln(index, -1, false, 0, 0);
    else
        FavoritMarkieren();
}

void TFO_HauptFenster01::AlertAnkerAngeklickt(const QUrl &link)
{
    // Messages and windows opened from a link run their own event loop, in which a second click
    // can arrive; it is dropped while the first is being handled.
    if (AdvAlertWindowAnchorAngeklickt)
        return;
    AdvAlertWindowAnchorAngeklickt = true;
    // Resets the flag on every way out of the function, so that a later click is accepted again.
    struct Freigeben
    {
        bool &flag;
        ~Freigeben() { flag = false; }
    } freigeben{AdvAlertWindowAnchorAngeklickt};
    const QString ziel = link.toString();
    const TBenutzer *b = Global()->glBenutzer.get();
    if (ziel == QLatin1String("ONLINE_UPDATE")) {
        // The right for this link is checked inside OnlineupdateStarten, while the currency link
        // is checked here. Any other target does nothing.
        OnlineupdateStarten();
    } else if (ziel == QLatin1String("FREMDWAEHRUNGEN")) {
        if (RechtVorhanden(b && b->bnRechte->xKleintammdaten_Anzeigen.RechtErteilt))
            Aktion(QStringLiteral("ActionKSD_Waehrungen"))->trigger();
    }
}

void TFO_HauptFenster01::OnlineupdateStarten()
{
    const TBenutzer *b = Global()->glBenutzer.get();
    if (!RechtVorhanden(b && b->bnRechte->xSonstiges_OnlineupdateDurchfuehren.RechtErteilt))
        return;
    if (!mainWindowHooks().OnlineupdateMitAdminRechtenStarten) {
        MeldungHinweis(QStringLiteral("Die Onlineupdate-Funktion ist aufgrund eines technischen Problems derzeit inaktiv. "
                                      "Bitte richten Sie sich an unserer Webseite bzw. dem E-Mailnewsletter, wenn Sie "
                                      "Updates aufspielen möchten."));
        return;
    }
    bool neuStarten = false;
    // The update window is another process; this one waits without taking input.
    setEnabled(false);
    // The hook sets neuStarten by reference; the restart waits until the window takes input again.
    mainWindowHooks().OnlineupdateMitAdminRechtenStarten(true, false, neuStarten);
    setEnabled(true);
    if (neuStarten)
        NeustartAusloesen();
}
