// The view switch of the main window, the navigation selection and the company menu with its
// switch.

#include "uFO_HauptFenster01.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/HourglassCursor.h"

#include "MainWindowHooks.h"
#include "NavigationBar.h"
#include "WorkAreaStore.h"
#include "WorkAreas.h"
#include "uFR_BenutzerAnmeldung01.h"
#include "uUN_Benutzer.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_BenutzerNachrichten.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_EventRegistrierung.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_KalenderErinnerungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Kleinstammdaten.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_PruefsummenBerechnungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_ThreadAufgaben.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TypUmwandlungsroutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_WindowsFunktionen.h"

#include "platform/core/FeroltException.h"
#include "platform/ui/TextLabel.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QVBoxLayout>

namespace {

// The page of an area whose list page is not there: its caption on an empty page.
QWidget *leereSeite(QWidget *panel, int bereich)
{
    // The panel owns the page, so it goes with the panel unless SeiteSchliessen deletes it first.
    // An index without an Arbeitsbereich still gives a page, with an empty caption.
    auto *seite = new QWidget(panel);
    seite->setObjectName(QStringLiteral("LeereSeite"));
    auto *layout = new QVBoxLayout(seite);
    const Arbeitsbereich *b = ArbeitsbereichZuIndex(bereich);
    auto *titel = new QLabel(b ? b->Titel : QString(), seite);
    titel->setObjectName(QStringLiteral("LeereSeiteTitel"));
    QFont f = titel->font();
    // The caption is sized relative to the label's own font: 9 point becomes 15.
    f.setPointSize(f.pointSize() + 6);
    f.setBold(true);
    titel->setFont(f);
    layout->addWidget(titel);
    layout->addStretch();
    return seite;
}

// Decides in SeiteAnzeigen whether the caller's status reaches the page. An area not listed here,
// such as iabGutschriften or iabMahnungen, gets -1 whatever the caller passed.
bool istVorgangsliste(int bereich)
{
    switch (bereich) {
    case iabAngebote:
    case iabAuftraege:
    case iabLieferscheine:
    case iabRechnungen:
    case iabBestellungen:
    case iabPreisanfragen:
    case iabBestellvorschlaege:
    case iabBriefe:
        return true;
    default:
        return false;
    }
}

} // namespace

// Closes the page of the given area in one of three ways: the logon frame is left alone, an area
// with a registered schliessen hook is closed by that hook, and otherwise the widget is deleted.
// The range test must stay in front of the Seiten access, because bereich is used as its index.
// m_seite is null before any of this runs, so code called during the close finds no half-closed
// page there.
void TFO_HauptFenster01::SeiteSchliessen(int bereich, bool erinnerungenStarten)
{
    QWidget *seite = m_seite;
    m_seite = nullptr;
    if (bereich == iabBenutzerAnmeldung) {
        // The logon frame stays for the next logon; it takes itself out after a logon.
    } else if (bereich > 0 && bereich <= iabBestandsuebersicht && mainWindowHooks().Seiten[size_t(bereich)].schliessen) {
        mainWindowHooks().Seiten[size_t(bereich)].schliessen();
    } else {
        delete seite;
    }
    // The "Ansicht" menu acted on the closed page's grid: nothing until the next page offers one.
    AnsichtsMenuZuruecksetzen();
    // Showing the calendar or the logon area turns the reminders off, so leaving one of them is
    // the place to turn them on again. A change of area passes true, a mere close passes false.
    if (bereich == iabKalender || bereich == iabBenutzerAnmeldung) {
        TKalenderErinnerungen &k = *Global()->glKalenderErinnerungen;
        if (erinnerungenStarten)
            k.Aktivieren();
        else
            k.Deaktivieren();
    }
}

// Expects the previous page to be closed already, since m_seite is simply overwritten. The logon
// area returns early and bypasses the hooks; other areas get their page from the anzeigen hook or,
// without one, from leereSeite.
void TFO_HauptFenster01::SeiteAnzeigen(int A, int status, bool keineAnmeldung, int c1, int c2)
{
    TGlobal &g = *Global();
    if (A == iabKalender || A == iabBenutzerAnmeldung)
        g.glKalenderErinnerungen->Deaktivieren();
    if (A == iabBenutzerAnmeldung) {
        g.glBenutzerNachrichten->ouNeueBenutzerNachricht = nullptr;
        // The frame survives SeiteSchliessen, so this can run repeatedly on the same frame.
        // Qt::UniqueConnection below keeps StatusPaneSetzen from being connected a second time.
        BenutzerAnmeldungAnzeigen(PanelContainer, [this] { NachAnmeldungAusfuehren(); }, keineAnmeldung);
        m_seite = BenutzerAnmeldungFrame();
        // The pane names the connected company, which the logon area's list changes before any logon.
        if (auto *anmeldung = BenutzerAnmeldungFrame())
            connect(anmeldung, &TFR_BenutzerAnmeldung01::MandantGewechselt, this, &TFO_HauptFenster01::StatusPaneSetzen,
                    Qt::UniqueConnection);
        return;
    }
    // Guards the index into Seiten. For a value outside the range nothing is shown and m_seite
    // keeps the null that SeiteSchliessen left.
    if (A < 1 || A > iabBestandsuebersicht)
        return;
    const ArbeitsbereichSeite &s = mainWindowHooks().Seiten[size_t(A)];
    // The blank page stands in only for a missing hook. A hook that exists but returns null leaves
    // the container empty and m_seite null.
    QWidget *seite = s.anzeigen ? s.anzeigen(PanelContainer, istVorgangsliste(A) ? status : -1, c1, c2) : nullptr;
    if (!seite && !s.anzeigen)
        seite = leereSeite(PanelContainer, A);
    if (seite) {
        // A page may arrive with another parent. QWidget::setParent hides the widget, so show()
        // has to come after it.
        if (seite->parentWidget() != PanelContainer)
            seite->setParent(PanelContainer);
        PanelContainer->layout()->addWidget(seite);
        seite->show();
    }
    m_seite = seite;
}

// Replaces the current page by that of area A. The flag AnsichtsBereichsWechselFindetStatt blocks
// nested calls, for example from a handler that runs during the switch. The result is 255 both for
// a refused and for a completed call, so callers cannot tell them apart by it.
int TFO_HauptFenster01::AnsichtsbereichWechseln(int A, int status, bool keineAnmeldung, int c1, int c2)
{
    if (AnsichtsBereichsWechselFindetStatt)
        return 255;
    AnsichtsBereichsWechselFindetStatt = true;
    TGlobal &g = *Global();
    g.glEventRegistrierung->Deaktivieren();
    const bool zurAnmeldung = A == iabBenutzerAnmeldung;
    // Steps 6 to 11 run also when closing or showing a page fails.
    struct Abschluss
    {
        TFO_HauptFenster01 *f;
        int A;
        bool zurAnmeldung;
        // The index is set only here, because SeiteSchliessen needs the old value until the
        // previous page is gone. The flag is cleared last: marking the navigation entry may
        // trigger handlers, and a switch requested by them is still refused.
        ~Abschluss()
        {
            f->AktuellerAnsichtsbereichsIndex = A;
            // The logon area is not stored as the last area shown. Without a
            // StartBereichAutomatischSpeichern hook, saving counts as switched on.
            if (!zurAnmeldung) {
                const bool automatisch = mainWindowHooks().StartBereichAutomatischSpeichern
                                             ? mainWindowHooks().StartBereichAutomatischSpeichern()
                                             : true;
                if (automatisch) {
                    if (mainWindowHooks().ZuletztAngezeigtenBereichSpeichern)
                        mainWindowHooks().ZuletztAngezeigtenBereichSpeichern(A);
                    else
                        ZuletztAngezeigtenBereichSpeichern(A);
                }
            }
            // In the open favourites the favourite is chosen: the group the person works in stays open.
            if (f->dxNavBarHauptNavigation->activeGroupIndex() == ngFavoriten && f->cxListViewFavoriten
                && f->cxListViewFavoriten->count() > 0)
                f->FavoritMarkieren();
            else
                f->NavigationsEintragMarkieren();
            f->PanelContainer->setUpdatesEnabled(true);
            f->PanelContainer->update();
            QApplication::restoreOverrideCursor();
            // After a change to the logon area the event registration stays deactivated; a later
            // change to another area activates it.
            if (!zurAnmeldung)
                Global()->glEventRegistrierung->Aktivieren(false);
            f->AnsichtsBereichsWechselFindetStatt = false;
        }
    };
    // The cursor is set before the guard object exists, so its destructor restores exactly this
    // one override.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Abschluss abschluss{this, A, zurAnmeldung};
    AnsichtsbereichsIndexFuerHauptAnsichtsMenuItem = A;
    PanelContainer->setUpdatesEnabled(false);
    // Closing comes first and may start the reminders; SeiteAnzeigen then has the last word. From
    // the calendar to the logon area they are activated here and deactivated again there.
    SeiteSchliessen(AktuellerAnsichtsbereichsIndex, true);
    SeiteAnzeigen(A, status, keineAnmeldung, c1, c2);
    // An area without a data kind has nothing to offer in the "Ansicht" menu, so it is emptied and
    // disabled once the page is up.
    if (AnsichtsBereichZuDatenArt(TIndexAnsichtsBereich(A)) == daKeineAngabe) {
        Ansicht1->clear();
        AnsichtsMenuFreigeben(false);
    }
    return 255;
}

// Closes the page without opening another. AktuellerAnsichtsbereichsIndex keeps its value and the
// event registration stays deactivated, so a change of area is expected to follow. That change
// calls SeiteSchliessen again for the same index: a schliessen hook must cope with a second call,
// while the delete branch then meets a null pointer.
int TFO_HauptFenster01::AnsichtsbereichSchliessen()
{
    if (AnsichtsBereichsWechselFindetStatt)
        return 255;
    AnsichtsBereichsWechselFindetStatt = true;
    Global()->glEventRegistrierung->Deaktivieren();
    // Pending events are handled while the flag is already set, so a change of area among them is
    // refused.
    QCoreApplication::processEvents();
    PanelContainer->setUpdatesEnabled(false);
    struct Abschluss
    {
        TFO_HauptFenster01 *f;
        ~Abschluss()
        {
            f->PanelContainer->setUpdatesEnabled(true);
            f->PanelContainer->update();
            f->AnsichtsBereichsWechselFindetStatt = false;
        }
    } abschluss{this};
    SeiteSchliessen(AktuellerAnsichtsbereichsIndex, false);
    return 255;
}

// Unlike SeiteSchliessen this also ends the logon frame, through BenutzerAnmeldungSchliessen. When
// the logon area is current, m_seite points to that frame and must not be deleted here as well.
void TFO_HauptFenster01::AlleAnsichtsbereicheSchliessen()
{
    if (AktuellerAnsichtsbereichsIndex != iabBenutzerAnmeldung && m_seite) {
        const int bereich = AktuellerAnsichtsbereichsIndex;
        if (bereich > 0 && bereich <= iabBestandsuebersicht && mainWindowHooks().Seiten[size_t(bereich)].schliessen)
            mainWindowHooks().Seiten[size_t(bereich)].schliessen();
        else
            delete m_seite;
    }
    m_seite = nullptr;
    AnsichtsMenuZuruecksetzen();
    BenutzerAnmeldungSchliessen();
}

void TFO_HauptFenster01::NavigationsEintragMarkieren()
{
    const Arbeitsbereich *b = ArbeitsbereichZuIndex(AktuellerAnsichtsbereichsIndex);
    // A negative group marks an area without an entry in the navigation bar; the old selection is
    // cleared so that it does not point to the wrong area.
    if (!b || b->Gruppe < 0) {
        dxNavBarHauptNavigation->clearLinkSelection();
        return;
    }
    dxNavBarHauptNavigation->setActiveGroupIndex(b->Gruppe);
    dxNavBarHauptNavigation->selectLink(b->Gruppe, b->Position);
}

void TFO_HauptFenster01::VorgangsAnsichtWechseln(QObject *sender, int art)
{
    if (!sender)
        return;
    // The position in the table is the value of art, so the order must not change. The 0 is a gap:
    // art 6 does nothing, art 7 leads to iabBestellungen.
    static const int bereiche[] = {iabAngebote, iabAuftraege, iabLieferscheine, iabRechnungen, iabGutschriften,
                                   iabMahnungen, 0, iabBestellungen, iabPreisanfragen};
    if (art < 0 || art >= int(std::size(bereiche)) || bereiche[art] == 0)
        return;
    AnsichtsbereichWechseln(bereiche[art], -1, false, 0, 0);
}

int TFO_HauptFenster01::MandantenMenuAufbauen()
{
    if (!MenuItemMandantenauswahl)
        return 255;
    // actions() returns a list of its own, so deleting the actions, which removes them from the
    // menu, does not disturb the loop.
    const auto alte = MenuItemMandantenauswahl->actions();
    for (auto it = alte.rbegin(); it != alte.rend(); ++it)
        delete *it;
    auto *gruppe = new QActionGroup(MenuItemMandantenauswahl);
    gruppe->setExclusive(true);
    const TDatenbanken &d = *Global()->glDatenbanken;
    // Empty slots are skipped, so the position in the menu can differ from the company number. The
    // click handler therefore reads the number from setData; company 3 gets the object name
    // "Mandant03".
    for (int n = 0; n < 10; ++n) {
        const TDatenbank *e = d.dbHoleDatenbank(n);
        if (!e || e->dbDatenbankName.trimmed().isEmpty())
            continue;
        QAction *a = MenuItemMandantenauswahl->addAction(
            QStringLiteral("Mandant %1 (%2)").arg(n).arg(ferolt::ui::mnemonicLiteral(e->dbDatenbankName)));
        a->setObjectName(QStringLiteral("Mandant%1").arg(n, 2, 10, QLatin1Char('0')));
        a->setCheckable(true);
        a->setChecked(n == d.dbNummerAktiveDatenbank);
        a->setData(n);
        gruppe->addAction(a);
        connect(a, &QAction::triggered, this, [this, a] { MandantenMenuEintragKlick(a); });
    }
    return 0;
}

// The member holds the result of TextVerschluesseln, and AnmeldeKennwort reverses it. The company
// switch uses it to log the same user on to another database without asking.
void TFO_HauptFenster01::AnmeldeKennwortMerken(const QString &kennwort) { m_anmeldeKennwort = TextVerschluesseln(kennwort); }

QString TFO_HauptFenster01::AnmeldeKennwort() const { return TextEntschluesseln(m_anmeldeKennwort); }

// Returns to company n0 after a switch that could not be completed. If logging on there fails too,
// it ends in the logon area with the controls locked.
void TFO_HauptFenster01::ZurueckZuMandant(int n0, const QString &name)
{
    UpdateErforderlich = false;
    TGlobal &g = *Global();
    // Being connected to n0 already is as good as a successful switch, which covers a failed
    // change that fell back by itself.
    if (g.glDatenbanken->Wechseln(n0) || g.glDatenbanken->dbNummerAktiveDatenbank == n0) {
        if (g.glBenutzerListe->BenutzerAnmelden(name, AnmeldeKennwort(), *g.glBenutzer, g.glPfade->pfINIDatei, n0) == 0) {
            NachAnmeldungAusfuehren();
            return;
        }
    }
    // Logged on nowhere with a user: the logon area.
    BedienelementeFreigeben(false);
    AnsichtsbereichWechseln(iabBenutzerAnmeldung, -1, false, 0, 0);
}

// Switches the company in stages: close the view, change the database, log the same user on,
// compare versions. item must not be used after MandantenMenuAufbauen, which deletes the menu's
// actions.
void TFO_HauptFenster01::MandantenMenuEintragKlick(QAction *item)
{
    if (!item)
        return;
    TGlobal &g = *Global();
    TDatenbanken &d = *g.glDatenbanken;
    const int n0 = d.dbNummerAktiveDatenbank;
    const int n = item->data().toInt();
    // A copy, because glBenutzer is handed to BenutzerAnmelden and the name is still needed for
    // the way back.
    const QString name = g.glBenutzer->bnAnmeldeName;
    if (n == n0)
        return;
    HourglassCursor warten;
    g.glKalenderErinnerungen->Deaktivieren();
    AnsichtsbereichSchliessen();
    if (!d.Wechseln(n) || d.dbNummerAktiveDatenbank != n) {
        // A switch that fell back to the previous company is a failure, not a switch.
        MandantNichtErreichtMelden(n);
        ZurueckZuMandant(n0, name);
        // The click has already ticked the chosen entry; rebuilding puts the tick back on the
        // active company.
        MandantenMenuAufbauen();
        return;
    }
    if (g.glBenutzerListe->BenutzerAnmelden(name, AnmeldeKennwort(), *g.glBenutzer, g.glPfade->pfINIDatei, n) != 0) {
        MeldungHinweis(QStringLiteral("Der aktuell angemeldete Benutzer konnte nicht an der Datenbank angemeldet werden. "
                                      "Bitte geben Sie den Benutzernamen und das Kennwort ein."));
        StatusPaneSetzen();
        BedienelementeFreigeben(false);
        AnsichtsbereichWechseln(iabBenutzerAnmeldung, -1, false, 0, 0);
        MandantenMenuAufbauen();
        return;
    }
    // Negative means the database is older than the program, 0 equal, positive newer. If the
    // comparison throws, v stays 1 and the company is refused like a newer database.
    int v = 1;
    try {
        v = VersionenVergleichen(d.dbAktiveDatenbank->dbVersion, g.glFrontend->ftVersion);
    } catch (const FeroltException &) {
    }
    if (v < 0) {
        g.glKleinstammdaten->AlleKleinstammdatenHolen(nullptr);
        AnsichtsbereichSchliessen();
        BedienelementeFreigeben(false);
        UpdateErforderlich = true;
        // A result below 128 continues with this company, anything else goes back to n0. The
        // master data is fetched again afterwards, since the first fetch came before the update.
        if (DatenbankUpdateAbfragen() < 128) {
            UpdateErforderlich = false;
            g.glKleinstammdaten->AlleKleinstammdatenHolen(nullptr);
            g.glThreadAufgaben->ThreadAufgabeAnlegen(tatProgrammStartAktualisierungen, false, QThread::IdlePriority);
            // Set before NachAnmeldungAusfuehren, so the flag already tells that the task was
            // created when that method runs.
            ThreadAufgabeAnlegenSchonAufgerufen = true;
            NachAnmeldungAusfuehren();
            return;
        }
        ZurueckZuMandant(n0, name);
        return;
    }
    if (v == 0) {
        g.glKleinstammdaten->AlleKleinstammdatenHolen(nullptr);
        g.glThreadAufgaben->ThreadAufgabeAnlegen(tatProgrammStartAktualisierungen, false, QThread::IdlePriority);
        ThreadAufgabeAnlegenSchonAufgerufen = true;
        NachAnmeldungAusfuehren();
        return;
    }
    MeldungHinweis(QStringLiteral("Die gespeicherte Version in der Datenbank \"%1\" ist höher als die aktuelle Programmversion.")
                       .arg(d.dbAktiveDatenbank->dbDatenbankName) +
                   QStringLiteral("\r\n\r\n") + QStringLiteral("Daher ist keine Anmeldung an dieser Datenbank möglich."));
    ZurueckZuMandant(n0, name);
}
