// The main window's creation: layout, navigation bar, menus, actions and the services it
// connects to TGlobal.

#include "uFO_HauptFenster01.h"
#include "uUN_BenutzerrechteAbgleich.h"

#include "AlertWindow.h"
#include "MainWindowHooks.h"
#include "NavigationBar.h"
#include "WorkAreas.h"
#include "uFO_DatensatzSperrungenAnzeigen01.h"
#include "uFO_KennwortNeuBearbeiten01.h"
#include "uFO_StartBildschirm01.h"
#include "uFO_SystemInformationen01.h"
#include "uFR_BenutzerAnmeldung01.h"
#include "uUN_Benutzer.h"
#include "uUN_Benutzerrechte.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CurrentUser.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/DatabaseAccounts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/FormFocusFerolt.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/FormStatusFerolt.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/FormStorageFile.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_BenutzerNachrichten.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_FormularVerwaltungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_INIundRegistry.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_KalenderErinnerungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"
#include "platform/ui/WindowSize.h"

#include <algorithm>

#include <QAction>
#include <QStyle>
#include <QActionGroup>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QApplication>
#include <QSessionManager>
#include <QScreen>
#include <QShortcut>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPointer>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindowStateChangeEvent>

namespace {

// A QPointer turns null by itself when the window is destroyed. Inside MainWindowPropertiesStore
// the name is hidden by that class's own fenster(), which gives a section name instead.
QPointer<TFO_HauptFenster01> fenster;

// The lookup-table commands: action name, group number of the lookup window, caption, and the
// sub-menu they sit in (empty: the menu itself).
struct KsdAktion
{
    // The name is both the QAction's object name and its key for Aktion(), so it must be unique
    // among the window's actions.
    const char *name;
    // Handed unchanged to the hooks KleinStammdatenFensterAnzeigen and
    // KleinStammdatenGruppeVorhanden. It is no index into the table: the first row has 12, the
    // second 44.
    int gruppe;
    // UTF-8 text with umlauts, so it has to be read with QString::fromUtf8, not as Latin-1.
    const char *titel;
    // Compared as text: rows with the same spelling share one sub-menu, and a different spelling
    // would open a second one.
    const char *untermenue;
    // A hidden row still gets its action and its place in the menu; only its visibility is
    // switched off.
    bool versteckt;
};

// The order of the rows is the order in the menu. The first eleven rows sit in the menu itself;
// the twelfth, "Kundenkategorien...", is the first to name "Kategorien" and so makes
// MenuesAufbauen create that sub-menu, which the following rows of the same name then join.
constexpr KsdAktion KsdAktionen[] = {
    {"ActionKSD_Anreden", 12, "Anreden...", "", false},
    {"ActionKSD_Briefanreden", 44, "Briefanreden...", "", false},
    {"ActionKSD_Titel", 13, "Titel...", "", false},
    {"ActionKSD_LaenderAnzeigen", 2, "Länder / Mehrwertsteuersätze...", "", false},
    {"ActionKSD_ProduktEinheiten", 11, "Produkteinheiten...", "", false},
    {"ActionKSD_Preislisten", 9, "Preislisten...", "", false},
    {"ActionKSD_Waehrungen", 3, "Währungen...", "", false},
    {"ActionKSD_LieferKonditionen", 4, "Lieferkonditionen...", "", false},
    {"ActionKSD_Umsatzsteuerbefreiungen", 47, "Umsatzsteuerbefreiungen...", "", false},
    {"ActionKSD_KalkulationsvorlagenVKPreise", 49, "Kalkulationsvorlagen VK-Preise...", "", false},
    {"ActionKSD_KalkulationsvorlagenEKPreise", 48, "Kalkulationsvorlagen EK-Preise...", "", false},
    {"ActionKSD_KundenKategorienAnzeigen", 0, "Kundenkategorien...", "Kategorien", false},
    {"ActionKSD_LieferantenKategorienAnzeigen", 46, "Lieferantenkategorien...", "Kategorien", false},
    {"ActionKSD_Allgemeine_Kontaktkategorien", 1, "Allgemeine Kontaktkategorien...", "Kategorien", true},
    {"ActionKSD_ProduktKategorien", 10, "Produktkategorien...", "Kategorien", false},
    {"ActionKSD_AngebotsKategorien", 7, "Angebotskategorien...", "Kategorien", false},
    {"ActionKSD_AuftragsKategorien", 5, "Auftragskategorien...", "Kategorien", false},
    {"ActionKSD_LieferscheinKategorien", 37, "Lieferscheinkategorien...", "Kategorien", false},
    {"ActionKSD_RechnungsKategorien", 38, "Rechnungskategorien...", "Kategorien", false},
    {"ActionKSD_Gutschriftskategorien", 40, "Gutschriftskategorien...", "Kategorien", false},
    {"ActionKSD_BriefKategorien", 41, "Briefkategorien...", "Kategorien", false},
    {"ActionKSD_BestellKategorien", 50, "Bestellkategorien...", "Kategorien", false},
    {"ActionKSD_PreisanfrageKategorien", 54, "Preisanfragekategorien...", "Kategorien", false},
    {"ActionKSD_AngebotsStatus", 8, "Angebotsstatus...", "Status", false},
    {"ActionKSD_AuftragsStatus", 6, "Auftragsstatus...", "Status", false},
    {"ActionKSD_LieferscheinStatus", 39, "Lieferscheinstatus...", "Status", false},
    {"ActionKSD_BriefStatus", 42, "Briefstatus...", "Status", false},
    {"ActionKSD_BestellStatus", 51, "Bestellstatus...", "Status", false},
    {"ActionKSD_PreisanfrageStatus", 55, "Preisanfragestatus...", "Status", false},
    {"ActionKSD_ZahlungsBedingungen_Debitorisch", 14, "Zahlungsbedingungen (debitorisch)...", "Zahlungsbedingungen", false},
    {"ActionKSD_ZahlungsBedingungen_Direkt", 15, "Zahlungsbedingungen (direkte Wertstellung)...", "Zahlungsbedingungen", false},
    {"ActionKSD_ZahlungsBedingungen_Kreditkarte", 17, "Zahlungsbedingungen (Kreditkarten)...", "Zahlungsbedingungen", false},
    {"ActionKSD_ZahlungsBedingungen_Lastschrift", 16, "Zahlungsbedingungen (Lastschriftverfahren)...", "Zahlungsbedingungen", false},
    {"ActionKSD_ZahlungsBedingungen_Sonstiges", 18, "Zahlungsbedingungen (Sonstiges)...", "Zahlungsbedingungen", false},
    // "Textbausteine" spelled whole on offers and invoices too (their items once lost the "t").
    {"ActionKSD_Textbausteine_Angebote", 19, "Textbausteine auf Angeboten...", "Textbausteine", false},
    {"ActionKSD_Textbausteine_Auftraege", 20, "Textbausteine auf Aufträgen...", "Textbausteine", false},
    {"ActionKSD_Textbausteine_Lieferscheine", 21, "Textbausteine auf Lieferscheinen", "Textbausteine", false},
    {"ActionKSD_Textbausteine_Rechnungen", 22, "Textbausteine auf Rechnungen...", "Textbausteine", false},
    {"ActionKSD_Textbausteine_Mahnungen", 23, "Textbausteine auf Mahnungen...", "Textbausteine", false},
    {"ActionKSD_Textbausteine_Gutschriften", 24, "Textbausteine auf Gutschriften...", "Textbausteine", false},
    {"ActionKSD_Textbausteine_Briefe", 25, "Textbausteine auf Briefen...", "Textbausteine", false},
    {"ActionKSD_Textbausteine_Bestellungen", 52, "Textbausteine auf Bestellungen...", "Textbausteine", false},
    {"ActionKSD_Textbausteine_Preisanfragen", 56, "Textbausteine auf Preisanfragen...", "Textbausteine", false},
    {"ActionKSD_Dokumentenkategorien_Betriebsintern", 45, "Dokumentenkategorien betriebsintern...", "Dokumentenkategorien", false},
    {"ActionKSD_Dokumentenkategorien_Kunden", 26, "Dokumentenkategorien Kunden...", "Dokumentenkategorien", false},
    {"ActionKSD_Dokumentenkategorien_Lieferanten", 27, "Dokumentenkategorien Lieferanten...", "Dokumentenkategorien", false},
    {"ActionKSD_Dokumentenkategorien_Interessenten", 28, "Dokumentenkategorien Interessenten...", "Dokumentenkategorien", true},
    {"ActionKSD_Dokumentenkategorien_AllgemeineKontakte", 29, "Dokumentenkategorien Allgemeine Kontakte...", "Dokumentenkategorien", true},
    {"ActionKSD_Dokumentenkategorien_Produkte", 30, "Dokumentenkategorien Produkte...", "Dokumentenkategorien", false},
    {"ActionKSD_Dokumentenkategorien_Angebote", 31, "Dokumentenkategorien Angebote...", "Dokumentenkategorien", false},
    {"ActionKSD_Dokumentenkategorien_Auftraege", 32, "Dokumentenkategorien Aufträge...", "Dokumentenkategorien", false},
    {"ActionKSD_Dokumentenkategorien_Lieferscheine", 33, "Dokumentenkategorien Lieferscheine...", "Dokumentenkategorien", false},
    {"ActionKSD_Dokumentenkategorien_Rechnungen", 34, "Dokumentenkategorien Rechnungen...", "Dokumentenkategorien", false},
    {"ActionKSD_Dokumentenkategorien_Mahnungen", 35, "Dokumentenkategorien Mahnungen...", "Dokumentenkategorien", false},
    {"ActionKSD_Dokumentenkategorien_Gutschriften", 36, "Dokumentenkategorien Gutschriften...", "Dokumentenkategorien", false},
    {"ActionKSD_Dokumentenkategorien_Briefe", 43, "Dokumentenkategorien Briefe...", "Dokumentenkategorien", false},
    {"ActionKSD_Dokumentenkategorien_Preisanfragen", 57, "Dokumentenkategorien Preisanfragen...", "Dokumentenkategorien", false},
    {"ActionKSD_Dokumentenkategorien_Bestellungen", 53, "Dokumentenkategorien Bestellungen...", "Dokumentenkategorien", false},
};

// The window's properties store: the navigation bar's active group.
class MainWindowPropertiesStore : public PropertiesStore
{
public:
    // Keeps only a reference. The window owns this store through m_eigenschaften, so the store
    // must not be passed to anything that outlives the window.
    explicit MainWindowPropertiesStore(TFO_HauptFenster01 &fenster) : m_fenster(fenster) {}
    void storeTo(SettingsText &text) const override
    {
        // The group is stored by its number, so adding the bar's groups in another order would
        // make stored files open a different group.
        text.setIntValue(section(), QStringLiteral("ActiveGroupIndex"), m_fenster.dxNavBarHauptNavigation->activeGroupIndex());
        // The size and state the window comes back with after a restart; the normal geometry
        // also when it is maximised, so un-maximising returns to it.
        const QRect g = m_fenster.isMaximized() || m_fenster.isFullScreen() ? m_fenster.normalGeometry() : m_fenster.geometry();
        // From here on the values go into the window's own section, apart from the navigation
        // bar's.
        text.setIntValue(fenster(), QStringLiteral("Left"), g.x());
        text.setIntValue(fenster(), QStringLiteral("Top"), g.y());
        text.setIntValue(fenster(), QStringLiteral("Width"), g.width());
        text.setIntValue(fenster(), QStringLiteral("Height"), g.height());
        // True is written as -1; restoreFrom takes each value other than 0 as true, so a 1 would
        // work as well.
        text.setIntValue(fenster(), QStringLiteral("Maximized"), m_fenster.isMaximized() ? -1 : 0);
    }
    void restoreFrom(const SettingsText &text) override
    {
        TNavigationBar &bar = *m_fenster.dxNavBarHauptNavigation;
        // The default is the group that is active now, so a file without this key leaves the bar
        // as it is.
        const int gruppe = text.intValue(section(), QStringLiteral("ActiveGroupIndex"), bar.activeGroupIndex());
        // A file of another program version may name a group that is not there.
        if (gruppe >= 0 && gruppe < bar.groupCount())
            bar.setActiveGroupIndex(gruppe);
        // Width and Height default to 0, not to the present size: with either key missing
        // GeometrieSetzen rejects the rectangle and the window keeps its size, place and state.
        m_fenster.GeometrieSetzen(QRect(text.intValue(fenster(), QStringLiteral("Left"), m_fenster.x()),
                                        text.intValue(fenster(), QStringLiteral("Top"), m_fenster.y()),
                                        text.intValue(fenster(), QStringLiteral("Width"), 0),
                                        text.intValue(fenster(), QStringLiteral("Height"), 0)),
                                  text.intValue(fenster(), QStringLiteral("Maximized"), 0) != 0);
    }

private:
    // The section names are keys in stored files. Renaming one makes the values saved so far
    // unreadable, and the defaults apply.
    static QString section() { return QStringLiteral("dxNavBarHauptNavigation"); }
    static QString fenster() { return QStringLiteral("FO_HauptFenster01"); }
    TFO_HauptFenster01 &m_fenster;
};

// Designed pixel values, converted for the user's font size once the scaling service runs.
int skaliert(int wert) { return wert; }


// The notice glyph blinks while it is shown, so that a waiting message is seen.
class GlyphBlinker : public QObject
{
public:
    // The glyph is the parent, so it deletes the blinker together with itself; that is why the
    // creator can call new and keep no pointer.
    explicit GlyphBlinker(QToolButton *glyph) : QObject(glyph), m_glyph(glyph), m_timer(new QTimer(this))
    {
        m_timer->setObjectName(QStringLiteral("TimerGlyphBlinken"));
        m_timer->setInterval(500);
        // Each timeout swaps the sign with an empty text. At 500 ms per swap a full cycle of on
        // and off takes one second.
        connect(m_timer, &QTimer::timeout, this, [this] {
            m_glyph->setText(m_glyph->text().isEmpty() ? m_text : QString());
        });
        // The show and hide events of the glyph start and stop the blinking, so other code only
        // has to show or hide the button.
        glyph->installEventFilter(this);
    }

protected:
    // Returns false on every path, so the glyph still handles its own events after the timer has
    // been switched.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_glyph && event->type() == QEvent::Show) {
            // The sign is taken from the glyph at the first show only and kept from then on. A
            // different text set on the button later would be replaced by this one as soon as the
            // blinking puts the sign back.
            m_text = m_text.isEmpty() ? m_glyph->text() : m_text;
            // Its place in the status bar stays while the sign is off.
            m_glyph->setMinimumSize(m_glyph->sizeHint());
            m_timer->start();
        } else if (watched == m_glyph && event->type() == QEvent::Hide) {
            // The timer may stop in the dark half of the cycle, with an empty text. Putting the
            // sign back makes the next show begin with a visible glyph and its full width.
            m_timer->stop();
            if (!m_text.isEmpty())
                m_glyph->setText(m_text);
        }
        return false;
    }

private:
    QToolButton *m_glyph;
    QTimer *m_timer;
    // Empty until the glyph has been shown once; the hide branch tests this, so that an early hide
    // does not wipe the text set at creation.
    QString m_text;
};

} // namespace

// Returns a reference, so the caller can set the value as well as read it. The window's
// constructor reads it once: a normal start has to set it to true before the window is built.
bool &NormalerProgrammStart()
{
    static bool normal = false;
    return normal;
}

// Null before the constructor has run and again after the destructor, so callers have to test the
// result.
TFO_HauptFenster01 *TFO_HauptFenster01::instance() { return fenster; }

// The order of the build steps is fixed. FensterAufbauen makes the two user buttons that
// AktionenAnlegen connects, MenuesAufbauen puts those actions into the menus, and
// GridMenuEinhaengen connects to the Ansicht1 menu made there.
TFO_HauptFenster01::TFO_HauptFenster01(const QString &programmOrdner)
{
    setObjectName(QStringLiteral("FO_HauptFenster01"));
    // Closing only hides the window; its owner has to delete it. With the attribute set, close()
    // would delete the object under a caller that still uses it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // Set before the build, so that code reached during the construction already finds the window
    // through instance().
    fenster = this;
    EinrichtungsassistenWurdeSchonAngezeigt = false;
    OnlineDiensteFrageWurdeSchonAngezeigt = false;
    ThreadAufgabeAnlegenSchonAufgerufen = false;
    FensterAufbauen();
    AktionenAnlegen();
    MenuesAufbauen();
    GridMenuEinhaengen();
    // The store only takes the reference here; it reads and writes the widgets later, when storeTo
    // or restoreFrom is called.
    m_eigenschaften = std::make_unique<MainWindowPropertiesStore>(*this);
    // A password the user changes is the one the company switch logs on with: the old one would
    // log on to a company that still has it without asking, and fail where the new one holds.
    EigenesKennwortGeaendert() = [this](const QString &kennwort) { AnmeldeKennwortMerken(kennwort); };
    // The editors are modal: the desktop session's end is the one way to the program's end while
    // one is open, and without this its typed work would go without a question.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager &sitzung) {
        // With no modal window open the handler leaves the request alone. allowsInteraction() must
        // be granted before the question may be shown, as the session manager can forbid dialogs
        // at this point.
        if (!QApplication::activeModalWidget() || !sitzung.allowsInteraction())
            return;
        const bool weiter = SitzungsEndeFragen();
        // Gives back the right to interact once the question is answered, so that the session
        // manager can go on with other programs; cancel() then stops the end of the session if the
        // user wants to stay.
        sitzung.release();
        if (!weiter)
            sitzung.cancel();
    });
    // Without the normal start the constructor ends here: the widgets, actions and menus exist,
    // but no data module is created and no service is connected.
    if (!NormalerProgrammStart())
        return;
    StartBildschirmAnzeigen(QStringLiteral("Datenbank-Modul erzeugen..."), 7);
    // An existing data module is used as it is and m_datenmodul stays empty. The destructor then
    // releases nothing, and the module remains with whoever created it.
    if (!TFO_HauptdatenModulDM::instance()) {
        m_datenmodul = std::make_unique<TFO_HauptdatenModulDM>(programmOrdner);
        StartBildschirmFortschrittSetzen(QStringLiteral("Modul erzeugt..."), 1);
    }
    // Dereferences Global() and several of its parts without a test, so it must come after the
    // data module's creation.
    DiensteVerbinden();
    Global()->LayoutSetzen(this, false);
}

// Takes things down against the order of the build. The pages are closed first, while the menu,
// the services and the data module are still there for them.
TFO_HauptFenster01::~TFO_HauptFenster01()
{
    AlleAnsichtsbereicheSchliessen();
    // Removes the grid service's callback, which captures this window and would otherwise be
    // called on a destroyed object.
    GridMenuAushaengen();
    // TGlobal can outlive this window, for instance when the data module belongs to someone else,
    // so the message callback is cleared as well. Either part may be missing, hence both tests.
    if (TGlobal *g = Global(); g && g->glBenutzerNachrichten)
        g->glBenutzerNachrichten->ouNeueBenutzerNachricht = nullptr;
    // Another window may have registered itself since; its entry is then left in place.
    if (fenster == this)
        fenster = nullptr;
    // The stored function captures this window too and must not be called after it has gone.
    EigenesKennwortGeaendert() = {};
    // Both are released by hand, so that their order does not depend on the order in which the
    // members are declared: the rights comparison goes first, the data module last.
    m_rechteAbgleich.reset();
    m_datenmodul.reset();
}

// Builds the widgets from the outside in: a header strip, below it a row with the navigation pane,
// a narrow gap and the content panel, then the status bar and the alert window. The object names
// are part of the contract, since stored sections and findChild calls look things up by them.
void TFO_HauptFenster01::FensterAufbauen()
{
    setWindowTitle(QStringLiteral("Ferolt-Warenwirtschaft Version 3.0"));
    resize(1010, 712);
    setMinimumSize(Mindestgroesse);
    // Starts from a copy of the present font and replaces only the family, so that the size the
    // user has set is kept.
    QFont schrift = font();
    schrift.setFamily(QStringLiteral("Calibri"));
    setFont(schrift);

    auto *mitte = new QWidget(this);
    auto *spalten = new QVBoxLayout(mitte);
    spalten->setContentsMargins(0, 0, 0, 0);
    spalten->setSpacing(0);
    RzPanelHeader = new QWidget(mitte);
    RzPanelHeader->setObjectName(QStringLiteral("RzPanelHeader"));
    RzPanelHeader->setFixedHeight(7);
    spalten->addWidget(RzPanelHeader);
    auto *zeile = new QHBoxLayout;
    zeile->setContentsMargins(0, 0, 0, 0);
    zeile->setSpacing(0);
    // The stretch of 1 gives the row the whole height left under the header strip.
    spalten->addLayout(zeile, 1);

    RzPanelNavigation = new QWidget(mitte);
    RzPanelNavigation->setObjectName(QStringLiteral("RzPanelNavigation"));
    RzPanelNavigation->setFixedWidth(190);
    auto *navigation = new QVBoxLayout(RzPanelNavigation);
    navigation->setContentsMargins(0, 0, 0, 0);
    dxNavBarHauptNavigation = new TNavigationBar(RzPanelNavigation);
    dxNavBarHauptNavigation->setObjectName(QStringLiteral("dxNavBarHauptNavigation"));
    navigation->addWidget(dxNavBarHauptNavigation, 1);

    // Created without a parent and handed to the navigation bar below with addControlGroup; until
    // then nothing would delete it.
    auto *favoriten = new QWidget;
    favoriten->setObjectName(QStringLiteral("dxNavBarHauptNavigationGroupFavoritenControl"));
    auto *fl = new QVBoxLayout(favoriten);
    // The target "#" only makes the text a link. The click arrives through linkActivated and
    // triggers the action, so nothing is opened in a browser.
    auto *bearbeiten = new QLabel(QStringLiteral("<a href=\"#\">Favoriten bearbeiten...</a>"), favoriten);
    bearbeiten->setObjectName(QStringLiteral("RzURLLabelFavoritenBearbeiten"));
    fl->addWidget(bearbeiten);
    cxListViewFavoriten = new QListWidget(favoriten);
    cxListViewFavoriten->setObjectName(QStringLiteral("cxListViewFavoriten"));
    cxListViewFavoriten->setIconSize(QSize(24, 24));
    cxListViewFavoriten->setSelectionMode(QAbstractItemView::SingleSelection);
    fl->addWidget(cxListViewFavoriten, 1);
    // Mouse and keyboard end in the same method. The shortcuts below have widget context and act
    // only while the list has the focus, so Return and Space keep their meaning elsewhere. A key
    // can arrive with no current entry, so FavoritAngeklickt has to accept a null item.
    connect(cxListViewFavoriten, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { FavoritAngeklickt(item); });
    // The keys that open a link of the other groups open a favourite too.
    for (const int taste : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space})
        connect(new QShortcut(QKeySequence(taste), cxListViewFavoriten, nullptr, nullptr, Qt::WidgetShortcut),
                &QShortcut::activated, this, [this] { FavoritAngeklickt(cxListViewFavoriten->currentItem()); });
    // The action is looked up at the click, not here, because AktionenAnlegen creates it only
    // after this method has finished.
    connect(bearbeiten, &QLabel::linkActivated, this, [this] {
        if (QAction *a = Aktion(QStringLiteral("ActionFavoritenBearbeitungAnzeigen")))
            a->trigger();
    });
    // The favourites go in first and the link groups follow in ascending order. The handlers
    // compare the bar's group number directly with the ng constants, so the order of adding has to
    // match them.
    dxNavBarHauptNavigation->addControlGroup(NavigationsGruppenTitel(ngFavoriten), favoriten);
    // The list is filled each time its group is opened, not when the window is built. It is left
    // alone while the logon page is in front.
    connect(dxNavBarHauptNavigation, &TNavigationBar::activeGroupChanged, this, [this](int gruppe) {
        if (gruppe == ngFavoriten && AktuellerAnsichtsbereichsIndex != iabBenutzerAnmeldung)
            FavoritenAnzeigen();
    });
    // The titles are passed in the order of NavigationsLinks(g). The bar reports a click by
    // position only, so the same function has to give the same order when the click is handled.
    for (int g = ngStammdaten; g < ngAnzahl; ++g) {
        QStringList titel;
        for (const NavigationsLink &l : NavigationsLinks(g))
            titel << l.Titel;
        dxNavBarHauptNavigation->addLinkGroup(NavigationsGruppenTitel(g), titel);
    }
    for (const Arbeitsbereich &b : Arbeitsbereiche())
        if (QAction *a = *b.Aktion ? Aktion(QLatin1String(b.Aktion)) : nullptr)
            connect(a, &QAction::changed, this, [this] { NavigationAbgleichen(); });
    // Turns group and position back into a work area and triggers that area's action, so a link
    // takes the same way as the action itself, with the same tests. The position is checked
    // against the list, and Bereich 0 marks a link without an area.
    connect(dxNavBarHauptNavigation, &TNavigationBar::linkClicked, this, [this](int gruppe, int position) {
        const auto links = NavigationsLinks(gruppe);
        if (position < 0 || position >= int(links.size()) || links[size_t(position)].Bereich == 0)
            return;
        const Arbeitsbereich *b = ArbeitsbereichZuIndex(links[size_t(position)].Bereich);
        if (QAction *a = b ? Aktion(QLatin1String(b->Aktion)) : nullptr; a && a->isEnabled())
            a->trigger();
    });
    // Set after the groups have been added, as the index has to name an existing group.
    dxNavBarHauptNavigation->setActiveGroupIndex(ngStammdaten);

    // The box has no layout: placeUserButtons sets the place of its labels and buttons, and has to
    // be called whenever the pane changes its width.
    AdvSmoothPanelAbmeldung = new QGroupBox(QStringLiteral("Anmeldung"), RzPanelNavigation);
    AdvSmoothPanelAbmeldung->setObjectName(QStringLiteral("AdvSmoothPanelAbmeldung"));
    // The buttons sit at fixed places that differ between the expanded and the collapsed pane.
    AdvSmoothPanelAbmeldung->setFixedHeight(skaliert(64));
    RzLabelBenutzerName = new QLabel(QStringLiteral("nicht angemeldet"), AdvSmoothPanelAbmeldung);
    RzLabelBenutzerName->setObjectName(QStringLiteral("RzLabelBenutzerName"));
    RzLabelBenutzerGruppe = new QLabel(QStringLiteral("(keine Angabe)"), AdvSmoothPanelAbmeldung);
    RzLabelBenutzerGruppe->setObjectName(QStringLiteral("RzLabelBenutzerGruppe"));
    cxButtonBenutzerabmeldung = new QToolButton(AdvSmoothPanelAbmeldung);
    cxButtonBenutzerabmeldung->setObjectName(QStringLiteral("cxButtonBenutzerabmeldung"));
    cxButtonBenutzerabmeldung->setToolTip(QStringLiteral("Aktuellen Benutzer abmelden"));
    cxButtonBenutzerverwaltung = new QToolButton(AdvSmoothPanelAbmeldung);
    cxButtonBenutzerverwaltung->setObjectName(QStringLiteral("cxButtonBenutzerverwaltung"));
    cxButtonBenutzerverwaltung->setToolTip(QStringLiteral("Benutzerverwaltung aufrufen"));
    // Pictures of their own: without them the two buttons stood blank in the box.
    cxButtonBenutzerabmeldung->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    cxButtonBenutzerverwaltung->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    for (QToolButton *b : {cxButtonBenutzerabmeldung, cxButtonBenutzerverwaltung})
        b->resize(skaliert(26), skaliert(26));
    // Needs both labels and both buttons, so it comes after their creation.
    placeUserButtons();
    connect(dxNavBarHauptNavigation, &TNavigationBar::navigationPaneCollapsed, this,
            &TFO_HauptFenster01::dxNavBarHauptNavigationNavigationPaneCollapsed);
    connect(dxNavBarHauptNavigation, &TNavigationBar::navigationPaneExpanded, this,
            &TFO_HauptFenster01::dxNavBarHauptNavigationNavigationPaneExpanded);
    navigation->addWidget(AdvSmoothPanelAbmeldung);
    zeile->addWidget(RzPanelNavigation);

    RzSpacer1 = new QWidget(mitte);
    RzSpacer1->setObjectName(QStringLiteral("RzSpacer1"));
    RzSpacer1->setFixedWidth(7);
    zeile->addWidget(RzSpacer1);
    // With a stretch of 1 this panel takes the width that the fixed navigation pane and gap leave
    // over, also when the pane is collapsed.
    PanelContainer = new QWidget(mitte);
    PanelContainer->setObjectName(QStringLiteral("PanelContainer"));
    auto *inhalt = new QVBoxLayout(PanelContainer);
    inhalt->setContentsMargins(0, 0, 0, 0);
    zeile->addWidget(PanelContainer, 1);
    setCentralWidget(mitte);

    RzStatusPaneAngemeldeteDatenbank = new QLabel(this);
    RzStatusPaneAngemeldeteDatenbank->setObjectName(QStringLiteral("RzStatusPaneAngemeldeteDatenbank"));
    RzStatusPaneAngemeldeteDatenbank->setMinimumWidth(473);
    statusBar()->setObjectName(QStringLiteral("RzStatusBarBottom"));
    statusBar()->addWidget(RzStatusPaneAngemeldeteDatenbank);
    RzGlyphStatusHinweisOnlineUpdate = new QToolButton(this);
    RzGlyphStatusHinweisOnlineUpdate->setObjectName(QStringLiteral("RzGlyphStatusHinweisOnlineUpdate"));
    RzGlyphStatusHinweisOnlineUpdate->setText(QStringLiteral("!"));
    RzGlyphStatusHinweisOnlineUpdate->setToolTip(
        QStringLiteral("Es gibt Benachrichtigungen für Sie. Klicken Sie hier um die Meldungen anzuzeigen."));
    RzGlyphStatusHinweisOnlineUpdate->hide();
    statusBar()->addPermanentWidget(RzGlyphStatusHinweisOnlineUpdate);
    // The blinker waits for the glyph's first show event to read the sign. The glyph therefore has
    // its text and is hidden before the blinker is attached.
    new GlyphBlinker(RzGlyphStatusHinweisOnlineUpdate);

    AdvAlertWindowOnlineUpdate = new TAlertWindow(this);
    // Hidden before the signals are connected, so this first hiding cannot bring up the glyph.
    AdvAlertWindowOnlineUpdate->hide();
    connect(AdvAlertWindowOnlineUpdate, &TAlertWindow::anchorClicked, this, &TFO_HauptFenster01::AlertAnkerAngeklickt);
    connect(AdvAlertWindowOnlineUpdate, &TAlertWindow::autoHidden, this, &TFO_HauptFenster01::AdvAlertWindowOnlineUpdateAutoHide);
    connect(AdvAlertWindowOnlineUpdate, &TAlertWindow::closed, this, &TFO_HauptFenster01::AdvAlertWindowOnlineUpdateClose);
    connect(AdvAlertWindowOnlineUpdate, &TAlertWindow::messageShown, this,
            &TFO_HauptFenster01::AdvAlertWindowOnlineUpdateShowMessage);
    connect(RzGlyphStatusHinweisOnlineUpdate, &QToolButton::clicked, this, &TFO_HauptFenster01::RzGlyphStatusHinweisOnlineUpdateClick);

    // F1: the help of the control under the mouse.
    auto *hilfe = new QShortcut(QKeySequence(Qt::Key_F1), this);
    hilfe->setObjectName(QStringLiteral("HilfeTaste"));
    // FormHelp accepts only command 13, so that number is needed for the key to do something. Its
    // result is not used here: without a help system the key has no effect.
    connect(hilfe, &QShortcut::activated, this, [this] {
        bool callHelp = false;
        FormHelp(13, 0, callHelp);
    });
}

// Sets the places in the user box from the font, the title and the state of the pane. It can be
// repeated at will, since it computes each value afresh from a fixed minimum.
void TFO_HauptFenster01::placeUserButtons()
{
    const bool zu = dxNavBarHauptNavigation->isNavigationPaneCollapsed();
    // The user's lines start below the title "Anmeldung", whose height the font sets: at a
    // fixed top the title ran through the name.
    const int zeile = std::max(skaliert(16), fontMetrics().height());
    // With a font height of 24 and a content top of 30, the name starts at 30, the group at
    // max(37, 30 + 24 + 1) = 55 and ends at 78, so the box becomes 82 high. With small fonts the
    // minimums 16, 37 and 64 apply.
    const int oben = std::max(skaliert(16), AdvSmoothPanelAbmeldung->contentsRect().top());
    RzLabelBenutzerName->setGeometry(skaliert(8), oben, skaliert(150), zeile);
    RzLabelBenutzerGruppe->setGeometry(skaliert(8), std::max(skaliert(37), oben + zeile + 1), skaliert(118), zeile);
    AdvSmoothPanelAbmeldung->setFixedHeight(std::max(skaliert(64), RzLabelBenutzerGruppe->geometry().bottom() + 4));
    // Collapsed, the 26 pixel wide buttons stand one above the other at x 7, from 3 and from 32.
    // Expanded, they stand side by side at y 33, from 130 and from 158, which leaves a gap of 2.
    cxButtonBenutzerabmeldung->move(skaliert(zu ? 7 : 130), skaliert(zu ? 3 : 33));
    cxButtonBenutzerverwaltung->move(skaliert(zu ? 7 : 158), skaliert(zu ? 32 : 33));
}

void TFO_HauptFenster01::dxNavBarHauptNavigationNavigationPaneCollapsed()
{
    // The bar has already taken its narrow width when it reports the collapse; the panel follows
    // it with one pixel more.
    RzPanelNavigation->setFixedWidth(dxNavBarHauptNavigation->width() + 1);
    RzLabelBenutzerName->hide();
    RzLabelBenutzerGruppe->hide();
    // The title goes before placeUserButtons is called, because the top of the box's content
    // depends on it.
    AdvSmoothPanelAbmeldung->setTitle(QString());
    placeUserButtons();
}

void TFO_HauptFenster01::dxNavBarHauptNavigationNavigationPaneExpanded()
{
    RzPanelNavigation->setFixedWidth(skaliert(190));
    // Taken from the panel's width set just before, so the order counts: 190 for the panel gives
    // 189 for the bar, the same one pixel as in the collapsed state.
    dxNavBarHauptNavigation->setFixedWidth(RzPanelNavigation->width() - 1);
    RzLabelBenutzerName->show();
    RzLabelBenutzerGruppe->show();
    AdvSmoothPanelAbmeldung->setTitle(QStringLiteral("Anmeldung"));
    placeUserButtons();
}

// Centres an outer frame in the free area of a screen. A frame of 1010 x 712 in an area of 1920 x
// 1040 at 0,0 lands at 455,164. One larger than the area would get a negative offset; it is moved
// to the area's left or top edge, so that the title bar stays reachable.
QPoint TFO_HauptFenster01::centredPosition(const QRect &available, const QSize &frame)
{
    const int x = available.x() + (available.width() - frame.width()) / 2;
    const int y = available.y() + (available.height() - frame.height()) / 2;
    return {std::max(x, available.x()), std::max(y, available.y())};
}

// Shared by the user's window file and the workstation's ini file. Returns false only when the
// rectangle has no size, which is how both callers pass on missing values; the window is then left
// untouched.
bool TFO_HauptFenster01::GeometrieSetzen(QRect g, bool maximiert)
{
    if (g.width() <= 0 || g.height() <= 0)
        return false;
    // A geometry set on a maximised window lays it out at that size while it stays maximised
    // (a second maximising changes nothing): a maximised window stays so, or is un-maximised first.
    if (isMaximized() && maximiert)
        return true;
    if (isMaximized())
        setWindowState(windowState() & ~Qt::WindowMaximized);
    // Stored values may come from another arrangement of screens, so they are not used as they
    // are.
    setGeometry(ferolt::ui::keptOnScreen(g, this));
    // Maximising comes after the geometry, so that the rectangle becomes the normal geometry to
    // which the window returns.
    if (maximiert)
        setWindowState(windowState() | Qt::WindowMaximized);
    return true;
}

namespace {
// Gives an empty name as long as TGlobal or its paths do not exist; both callers then do nothing.
QString arbeitsplatzIni()
{
    TGlobal *g = Global();
    return g && g->glPfade ? g->glPfade->iniDateiName() : QString();
}
// Read and written under this one name, so saving and restoring cannot drift apart.
const QString ArbeitsplatzSektion = QStringLiteral("MainWindow");
} // namespace

// The logon page comes before the user's own window file is known: the workstation keeps the
// size the window was closed at, so the program does not start at its designed size again.
bool TFO_HauptFenster01::ArbeitsplatzGeometrieWiederherstellen()
{
    const QString ini = arbeitsplatzIni();
    if (ini.isEmpty())
        return false;
    // A missing key reads as 0. On a workstation with nothing stored, width and height are
    // therefore 0, and GeometrieSetzen answers false.
    auto wert = [&](const char *schluessel) { return IniGanzzahlLesen(ini, ArbeitsplatzSektion, QLatin1String(schluessel), 0); };
    return GeometrieSetzen(QRect(wert("Left"), wert("Top"), wert("Width"), wert("Height")), wert("Maximized") != 0);
}

void TFO_HauptFenster01::ArbeitsplatzGeometrieSpeichern()
{
    const QString ini = arbeitsplatzIni();
    if (ini.isEmpty())
        return;
    // While the window fills the screen its normal geometry is stored, otherwise un-maximising
    // after the next start would keep the size of the full screen.
    const QRect g = isMaximized() || isFullScreen() ? normalGeometry() : geometry();
    // The keys have to match those read in ArbeitsplatzGeometrieWiederherstellen. Full screen
    // alone is stored as not maximised, so the window comes back at its normal size.
    const std::pair<const char *, int> werte[] = {
        {"Left", g.x()}, {"Top", g.y()}, {"Width", g.width()}, {"Height", g.height()}, {"Maximized", isMaximized() ? -1 : 0}};
    for (const auto &[schluessel, wert] : werte)
        IniWertSchreiben(ini, ArbeitsplatzSektion, QLatin1String(schluessel), QString::number(wert));
}

// Only the size of the adjusted rectangle is used; its place at 0,0 has no meaning. Width and
// height are limited separately: where a least height of 700 meets room for 650, the least height
// becomes 650 and the least width stays.
void TFO_HauptFenster01::MindestgroesseAufDenBildschirm()
{
    // A screen lower than the least size (a high scale factor) would show only the window's upper
    // part: there the least size is what the screen holds.
    const QSize platz = ferolt::ui::keptOnScreen(QRect(QPoint(), Mindestgroesse), this).size();
    // Lowered before the resize, since Qt would hold a smaller size at the old minimum.
    setMinimumSize(Mindestgroesse.boundedTo(platz));
    resize(size().boundedTo(platz));
}

// Centres the window including its frame. Without any screen it does nothing.
void TFO_HauptFenster01::centreOnScreen()
{
    QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!s)
        return;
    // The frame is centred, but setGeometry expects the inner rectangle, so left and top margins
    // are added again. With margins of 8 at the sides and bottom and 31 on top, 1010 x 712 becomes
    // a frame of 1026 x 751. On 1920 x 1040 it starts at 447,144, and the inner part at 455,175.
    const QMargins m = ferolt::ui::frameMargins(this);
    const QPoint ecke = centredPosition(s->availableGeometry(), size().grownBy(m));
    setGeometry(QRect(ecke + QPoint(m.left(), m.top()), size()));
}

// Reacts only when the minimised state itself changes. A step from normal to maximised is also a
// WindowStateChange, but calls neither method. The base class receives the event in each case.
void TFO_HauptFenster01::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::WindowStateChange) {
        const Qt::WindowStates vorher = static_cast<QWindowStateChangeEvent *>(event)->oldState();
        const bool minimiert = windowState() & Qt::WindowMinimized;
        if (minimiert && !(vorher & Qt::WindowMinimized))
            windowMinimised();
        else if (!minimiert && (vorher & Qt::WindowMinimized))
            windowRestored();
    }
    QMainWindow::changeEvent(event);
}

// Counterpart of windowMinimised. The drawing is switched on first, as the focus frame painted
// next depends on it. Before the focus management exists there is nothing to restore.
void TFO_HauptFenster01::windowRestored()
{
    TGlobal *g = Global();
    if (!g || !g->glFokusVerwaltung)
        return;
    g->glFokusVerwaltung->FokusZeichnenAktivieren();
    if (TFormFocusFerolt *f = g->glFokusVerwaltung->AktuellerFormFokus())
        f->Paint(true);
}

// Stops the focus drawing while there is no visible window. The alert window closed here is not
// brought back by windowRestored.
void TFO_HauptFenster01::windowMinimised()
{
    if (TGlobal *g = Global(); g && g->glFokusVerwaltung)
        g->glFokusVerwaltung->FokusZeichnenDeaktivieren();
    // Closed without its close event: the glyph is not to come up for a minimised window.
    AdvAlertWindowOnlineUpdate->hide();
}

// CallHelp is an output: it is set to false first, so the caller gets a defined value on the early
// return too. The return value repeats it.
bool TFO_HauptFenster01::FormHelp(quint16 Command, int, bool &CallHelp)
{
    CallHelp = false;
    TGlobal *g = Global();
    if (Command != 13 || !g || !g->glHilfeSystem)
        return false;
    // The help topic follows the mouse pointer, not the keyboard focus, and is determined at the
    // moment of the call.
    const int kontext = THilfeSystem::ErmittleHelpContext(this, QCursor::pos());
    g->glHilfeSystem->AllgemeinHilfeAnzeigen(this, 15, kontext, CallHelp);
    return CallHelp;
}

// Alert window and glyph take turns: when the messages vanish by themselves the glyph stays as the
// reminder, and when a message is shown the glyph goes away.
void TFO_HauptFenster01::AdvAlertWindowOnlineUpdateAutoHide() { RzGlyphStatusHinweisOnlineUpdate->show(); }
void TFO_HauptFenster01::AdvAlertWindowOnlineUpdateClose()
{
    // With every message deleted there is nothing left to call up again.
    RzGlyphStatusHinweisOnlineUpdate->setVisible(!AdvAlertWindowOnlineUpdate->messages().isEmpty());
}
void TFO_HauptFenster01::AdvAlertWindowOnlineUpdateShowMessage() { RzGlyphStatusHinweisOnlineUpdate->hide(); }
void TFO_HauptFenster01::RzGlyphStatusHinweisOnlineUpdateClick()
{
    // The glyph gives way before the alert window comes up, so the two are not seen together.
    RzGlyphStatusHinweisOnlineUpdate->hide();
    AdvAlertWindowOnlineUpdate->show();
}

// The window owns the action, and m_aktionen only indexes it. A second action with the same name
// would take over the entry, and Aktion() would no longer find the first one.
QAction *TFO_HauptFenster01::neueAktion(const QString &name, const QString &titel, const QString &kategorie)
{
    auto *a = new QAction(titel, this);
    a->setObjectName(name);
    a->setProperty("Category", kategorie);
    m_aktionen.insert(name, a);
    return a;
}

// Creates the actions and connects what they do. Apart from the hidden lookup rows they start
// visible and enabled; AktionenOhneFensterSperren and AktionsSichtbarkeitSetzen change that later.
// Where a right is tested, it is tested when the action runs.
void TFO_HauptFenster01::AktionenAnlegen()
{
    // An area with an empty action name gets no action.
    for (const Arbeitsbereich &b : Arbeitsbereiche()) {
        if (!*b.Aktion)
            continue;
        QAction *a = neueAktion(QLatin1String(b.Aktion), b.Titel, b.Kategorie);
        // Only the number is captured, so the handler does not depend on the table row.
        const int bereich = b.Index;
        connect(a, &QAction::triggered, this, [this, bereich] { BereichsAktionAusfuehren(bereich); });
    }
    for (const KsdAktion &k : KsdAktionen) {
        QAction *a = neueAktion(QLatin1String(k.name), QString::fromUtf8(k.titel), QStringLiteral("KSD_Sonstige"));
        a->setVisible(!k.versteckt);
        // This property marks the action as a lookup command; AktionenOhneFensterSperren finds
        // these actions by it and asks whether their group has a window.
        a->setProperty("KsdGruppe", k.gruppe);
        const int gruppe = k.gruppe;
        connect(a, &QAction::triggered, this, [this, gruppe] {
            // The user is fetched at each run, because a logoff or a new logon replaces it. With
            // nobody logged on the pointer is null, and the right counts as not granted.
            TBenutzer *b = Global()->glBenutzer.get();
            if (!RechtVorhanden(b && b->bnRechte->xKleintammdaten_Anzeigen.RechtErteilt))
                return;
            if (mainWindowHooks().KleinStammdatenFensterAnzeigen)
                mainWindowHooks().KleinStammdatenFensterAnzeigen(gruppe);
        });
    }
    // Two entries have no title: ActionBenutzerAbmeldung and ActionFavoritenBearbeitungAnzeigen
    // are not put into a menu, but triggered by a button and a link.
    const struct { const char *name; const char *titel; const char *kategorie; } menuAktionen[] = {
        {"ActionSpracheDeutschAuswaehlen", "Deutsch", "Ferolt"},
        {"ActionSpracheEnglischAuswaehlen", "Englisch", "Ferolt"},
        {"ActionBeenden", "Beenden", "Ferolt"},
        {"ActionKonfigurationAnzeigen", "Konfiguration...", "Einstellungen"},
        {"ActionMandantenVerwaltungAnzeigen", "Mandantenverwaltung...", "Einstellungen"},
        {"ActionUebersetzungenAnzeigen", "Übersetzungen bearbeiten...", "Einstellungen"},
        {"ActionKennwortAendern", "Kennwort ändern...", "Einstellungen"},
        {"ActionBenutzerVerwaltungAnzeigen", "Benutzerverwaltung...", "Einstellungen"},
        {"ActionAutomatischeDatensicherungAnzeigen", "Automatische Datensicherung...", "Einstellungen"},
        {"ActionEinstellungenOnlineDienste", "Nutzung der Onlinedienste...", "Einstellungen"},
        {"HelpContents1", "Hilfe...", "Hilfe und Service"},
        {"ActionHandbuch", "Handbuch...", "Hilfe und Service"},
        {"ActionDatenimport", "Datenimport...", "Hilfe und Service"},
        {"ActionBackupAusfuehren", "Daten sichern...", "Sonstiges"},
        {"ActionRestoreAusfuehren", "Daten wiederherstellen...", "Sonstiges"},
        {"ActionDatenbankReorganisationAnzeigen", "Datenbank reorganisieren...", "Sonstiges"},
        {"ActionHelpDeskAnzeigen", "Helpdesk starten...", "Hilfe und Service"},
        {"ActionOnlineupdate", "Onlineupdate", "Hilfe und Service"},
        {"ActionSysteminformationenAnzeigen", "Info...", "Hilfe und Service"},
        {"ActionBenutzerAbmeldung", "", "Benutzer"},
        {"ActionFavoritenBearbeitungAnzeigen", "", "Benutzer"},
        {"ActionWarenbuchungErfassen", "Warenbuchung erfassen...", "Warenbuchungen"},
        {"ActionInventurErfassen", "Inventur...", "Warenbuchungen"},
    };
    for (const auto &m : menuAktionen)
        neueAktion(QLatin1String(m.name), QString::fromUtf8(m.titel), QString::fromUtf8(m.kategorie));
    Aktion(QStringLiteral("HelpContents1"))->setToolTip(QStringLiteral("Hilfe aufrufen..."));

    // The name has to be registered by one of the loops above; otherwise Aktion() has no object to
    // connect and the entry stays without effect.
    const auto bei = [this](const char *name, auto handler) {
        connect(Aktion(QLatin1String(name)), &QAction::triggered, this, handler);
    };
    // Goes through close(), so the window's close event can still refuse the end of the program.
    bei("ActionBeenden", [this] { close(); });
    bei("ActionKonfigurationAnzeigen", [this] {
        // Tested here, when it runs: the menu may have been built for a user who has logged off since.
        TBenutzer *b = Global()->glBenutzer.get();
        if (!RechtVorhanden(b && (b->bnRechte->xEinstellungen_LokaleEinstellungenBearbeiten.RechtErteilt
                                  || b->bnRechte->xEinstellungen_GlobaleEinstellungenBearbeiten.RechtErteilt)))
            return;
        // A result of 0 switches to the area already in front, which builds its page again with
        // the changed configuration.
        if (mainWindowHooks().KonfigurationsDialogAnzeigen && mainWindowHooks().KonfigurationsDialogAnzeigen(255, 255) == 0)
            AnsichtsbereichWechseln(AktuellerAnsichtsbereichsIndex, -1, false, 0, 0);
    });
    bei("ActionMandantenVerwaltungAnzeigen", [this] { ActionMandantenVerwaltungAnzeigenExecute(); });
    bei("ActionUebersetzungenAnzeigen", [this] {
        TBenutzer *b = Global()->glBenutzer.get();
        if (RechtVorhanden(b && b->bnRechte->xKleintammdaten_Bearbeiten.RechtErteilt) &&
            mainWindowHooks().UebersetzungenNeuBearbeiten)
            mainWindowHooks().UebersetzungenNeuBearbeiten();
    });
    bei("ActionKennwortAendern", [this] { ActionKennwortAendernExecute(); });
    bei("ActionBenutzerVerwaltungAnzeigen", [this] { ActionBenutzerVerwaltungAnzeigenExecute(); });
    bei("ActionAutomatischeDatensicherungAnzeigen", [this] {
        TBenutzer *b = Global()->glBenutzer.get();
        if (RechtVorhanden(b && b->bnRechte->xSonstiges_DatensicherungDurchfuehren.RechtErteilt) &&
            mainWindowHooks().DatensicherungsTaskNeuBearbeiten)
            mainWindowHooks().DatensicherungsTaskNeuBearbeiten();
    });
    bei("ActionEinstellungenOnlineDienste", [this] {
        TBenutzer *b = Global()->glBenutzer.get();
        // False means that the question is also put when an answer is already stored, since the
        // user called this entry on purpose.
        if (RechtVorhanden(b && b->bnRechte->xSonstiges_OnlineupdateDurchfuehren.RechtErteilt) &&
            mainWindowHooks().OnlineErlaubnisAbfragen)
            mainWindowHooks().OnlineErlaubnisAbfragen(false);
    });
    bei("HelpContents1", [] {
        TGlobal *g = Global();
        if (g && !g->glHilfeSystem->InhaltAnzeigen())
            MeldungHinweis(QStringLiteral("Die Hilfedatei konnte nicht gefunden werden."));
    });
    bei("ActionHandbuch", [this] { ActionHandbuchExecute(); });
    bei("ActionDatenimport", [this] { ActionDatenimportExecute(); });
    // The numbers select the command: 1 is backup, 2 restore and 3 reorganisation. The first two
    // are the same as in the backup hooks.
    bei("ActionBackupAusfuehren", [this] { WartungsBefehlAusfuehren(1); });
    bei("ActionRestoreAusfuehren", [this] { WartungsBefehlAusfuehren(2); });
    bei("ActionDatenbankReorganisationAnzeigen", [this] { WartungsBefehlAusfuehren(3); });
    bei("ActionHelpDeskAnzeigen", [this] { ActionHelpDeskAnzeigenExecute(); });
    bei("ActionOnlineupdate", [this] { OnlineupdateStarten(); });
    bei("ActionSysteminformationenAnzeigen", [] {
        if (mainWindowHooks().ProgramminformationenAnzeigen)
            mainWindowHooks().ProgramminformationenAnzeigen();
        else
            ProgramminformationenAnzeigen();
    });
    bei("ActionBenutzerAbmeldung", [this] { ActionBenutzerAbmeldungExecute(); });
    bei("ActionWarenbuchungErfassen", [] {
        if (mainWindowHooks().WarenbuchungErfassen)
            mainWindowHooks().WarenbuchungErfassen();
    });
    bei("ActionInventurErfassen", [] {
        if (mainWindowHooks().InventurErfassen)
            mainWindowHooks().InventurErfassen();
    });
    // The list is read again only after a result above 0, which reports saved favourites; a
    // cancelled editor leaves it as it is.
    bei("ActionFavoritenBearbeitungAnzeigen", [this] {
        if (mainWindowHooks().FavoritenNeuBearbeiten && mainWindowHooks().FavoritenNeuBearbeiten() > 0)
            FavoritenAnzeigen();
    });
    // The buttons trigger the same actions as the rest of the window, so there is one handler for
    // each command.
    connect(cxButtonBenutzerabmeldung, &QToolButton::clicked, Aktion(QStringLiteral("ActionBenutzerAbmeldung")), &QAction::trigger);
    connect(cxButtonBenutzerverwaltung, &QToolButton::clicked, Aktion(QStringLiteral("ActionBenutzerVerwaltungAnzeigen")),
            &QAction::trigger);
}

// Only arranges actions that AktionenAnlegen has already registered. The order of the addMenu
// calls is the order on the menu bar.
void TFO_HauptFenster01::MenuesAufbauen()
{
    QMenuBar *leiste = menuBar();
    leiste->setObjectName(QStringLiteral("AdvMainMenuMain"));
    MenuFerolt = leiste->addMenu(QStringLiteral("Ferolt"));
    QMenu *sprache = MenuFerolt->addMenu(QStringLiteral("Sprache"));
    sprache->addAction(Aktion(QStringLiteral("ActionSpracheDeutschAuswaehlen")));
    sprache->addAction(Aktion(QStringLiteral("ActionSpracheEnglischAuswaehlen")));
    sprache->menuAction()->setVisible(false);
    // Created empty here, as the companies to choose from are not known while the window is being
    // built.
    MenuItemMandantenauswahl = MenuFerolt->addMenu(QStringLiteral("Mandantenauswahl"));
    MenuItemMandantenauswahl->setObjectName(QStringLiteral("MenuItemMandantenauswahl"));
    MenuFerolt->addSeparator();
    MenuFerolt->addAction(Aktion(QStringLiteral("ActionBeenden")));

    Ansicht1 = leiste->addMenu(QStringLiteral("Ansicht"));
    Ansicht1->setObjectName(QStringLiteral("Ansicht1"));
    // Stays locked until a page in front supplies a grid; HauptAnsichtsMenuAktualisieren then
    // fills and enables it.
    AnsichtsMenuFreigeben(false);

    MenuKleinstammdaten = leiste->addMenu(QStringLiteral("Kleinstammdaten"));
    // Finds a sub-menu by its title, so rows of one group need not stand together in the table.
    QHash<QString, QMenu *> untermenues;
    for (const KsdAktion &k : KsdAktionen) {
        const QString unter = QString::fromUtf8(k.untermenue);
        QMenu *ziel = MenuKleinstammdaten;
        if (!unter.isEmpty()) {
            ziel = untermenues.value(unter);
            if (!ziel) {
                // Reached only for the first row of a title: each new sub-menu gets one separator
                // before it.
                MenuKleinstammdaten->addSeparator();
                ziel = MenuKleinstammdaten->addMenu(unter);
                untermenues.insert(unter, ziel);
            }
        }
        ziel->addAction(Aktion(QLatin1String(k.name)));
    }
    MenuWarenbuchungen = leiste->addMenu(QStringLiteral("Warenbuchungen"));
    MenuWarenbuchungen->setObjectName(QStringLiteral("MenuWarenbuchungen"));
    MenuWarenbuchungen->addAction(Aktion(QStringLiteral("ActionWarenbuchungErfassen")));
    MenuWarenbuchungen->addAction(Aktion(QStringLiteral("ActionInventurErfassen")));
    for (const char *versteckt : {"Import", "Export", "Auswertungen"})
        leiste->addMenu(QLatin1String(versteckt))->menuAction()->setVisible(false);

    MenuEinstellungen = leiste->addMenu(QStringLiteral("Einstellungen"));
    for (const char *name : {"ActionKonfigurationAnzeigen", "ActionMandantenVerwaltungAnzeigen", "ActionUebersetzungenAnzeigen",
                             "ActionKennwortAendern", "ActionBenutzerVerwaltungAnzeigen",
                             "ActionAutomatischeDatensicherungAnzeigen", "ActionEinstellungenOnlineDienste"})
        MenuEinstellungen->addAction(Aktion(QLatin1String(name)));
    // The doubled character is shown as a single "&"; one alone would mark the next letter as the
    // access key.
    MenuServiceUndHilfe = leiste->addMenu(QStringLiteral("Service && Hilfe"));
    for (const char *name : {"HelpContents1", "ActionHandbuch", "ActionDatenimport", "ActionBackupAusfuehren",
                             "ActionRestoreAusfuehren", "ActionDatenbankReorganisationAnzeigen", "ActionHelpDeskAnzeigen",
                             "ActionOnlineupdate", "ActionSysteminformationenAnzeigen"})
        MenuServiceUndHilfe->addAction(Aktion(QLatin1String(name)));
    leiste->addMenu(QStringLiteral("(wird wieder entfernt)"))->menuAction()->setVisible(false);
}

// Reads the hooks at the time of the call, so the subsystems have to be installed before it. It
// enables as well as disables, and would undo a lock set earlier for a missing right: rights have
// to be applied after it.
void TFO_HauptFenster01::AktionenOhneFensterSperren()
{
    // An entry whose window is not built yet would do nothing: it is shown disabled until then.
    const MainWindowHooks &h = mainWindowHooks();
    // Lists only commands that depend on a hook. ActionSysteminformationenAnzeigen, for example,
    // is left out, because it falls back to a window of this library.
    const struct
    {
        const char *name;
        bool vorhanden;
    } eintraege[] = {
        {"ActionKonfigurationAnzeigen", bool(h.KonfigurationsDialogAnzeigen)},
        {"ActionUebersetzungenAnzeigen", bool(h.UebersetzungenNeuBearbeiten)},
        {"ActionAutomatischeDatensicherungAnzeigen", bool(h.DatensicherungsTaskNeuBearbeiten)},
        {"ActionEinstellungenOnlineDienste", bool(h.OnlineErlaubnisAbfragen)},
        {"ActionDatenimport", bool(h.DatenimportNeuBearbeiten)},
        {"ActionBackupAusfuehren", h.DatensicherungAufrufen && h.DatensicherungVorhanden && h.DatensicherungVorhanden(1)},
        {"ActionRestoreAusfuehren", h.DatensicherungAufrufen && h.DatensicherungVorhanden && h.DatensicherungVorhanden(2)},
        {"ActionDatenbankReorganisationAnzeigen", bool(h.DatenbankReorganisationAnzeigen)},
        {"ActionFavoritenBearbeitungAnzeigen", bool(h.FavoritenNeuBearbeiten)},
        {"ActionWarenbuchungErfassen", bool(h.WarenbuchungErfassen)},
        {"ActionInventurErfassen", bool(h.InventurErfassen)},
    };
    // A greyed entry says why in its tooltip.
    const QString fehlt = QStringLiteral("Diese Funktion ist in dieser Programmversion nicht enthalten.");
    for (const auto &e : eintraege)
        if (QAction *a = Aktion(QLatin1String(e.name))) {
            // State, tooltip and reason are set together. For an entry that is present the reason
            // is emptied, so that a later lock is not explained with an old text.
            a->setEnabled(e.vorhanden);
            a->setToolTip(e.vorhanden ? QString() : fehlt);
            a->setProperty("SperrGrund", e.vorhanden ? QString() : fehlt);
        }
    // A QMenu does not show the tooltips of its actions by default. The search is recursive and
    // reaches the sub-menus too.
    for (QMenu *m : menuBar()->findChildren<QMenu *>())
        m->setToolTipsVisible(true);
    for (QAction *a : std::as_const(m_aktionen)) {
        // Actions without the property give an invalid value and are skipped. If either of the two
        // lookup hooks is missing, every lookup command is disabled.
        const QVariant gruppe = a->property("KsdGruppe");
        if (gruppe.isValid())
            a->setEnabled(h.KleinStammdatenFensterAnzeigen && h.KleinStammdatenGruppeVorhanden
                          && h.KleinStammdatenGruppeVorhanden(gruppe.toInt()));
    }
    // The link label is no button of the action and does not follow it by itself, so its state is
    // copied.
    if (QLabel *favoriten = findChild<QLabel *>(QStringLiteral("RzURLLabelFavoritenBearbeiten")))
        favoriten->setEnabled(Aktion(QStringLiteral("ActionFavoritenBearbeitungAnzeigen"))->isEnabled());
    // Comes last, because it reads the states and reasons set above.
    NavigationAbgleichen();
}

// Only reads the actions and writes the bar, so it can be called after any change to them.
void TFO_HauptFenster01::NavigationAbgleichen()
{
    // A link is usable exactly when its area's action is; a hidden action hides its link.
    for (int g = ngStammdaten; g < ngAnzahl; ++g) {
        const auto links = NavigationsLinks(g);
        for (int i = 0; i < int(links.size()); ++i) {
            // Gives null for a link with Bereich 0 and for an area the table does not know; such a
            // link has no action either.
            const Arbeitsbereich *b = links[size_t(i)].Bereich ? ArbeitsbereichZuIndex(links[size_t(i)].Bereich) : nullptr;
            QAction *a = b ? Aktion(QLatin1String(b->Aktion)) : nullptr;
            // A link with a title but without an action stays visible, so the user sees the area
            // and can read why it is locked. Only an empty title or a hidden action removes it.
            dxNavBarHauptNavigation->setLinkVisible(g, i, !links[size_t(i)].Titel.isEmpty() && (!a || a->isVisible()));
            dxNavBarHauptNavigation->setLinkEnabled(g, i, a && a->isEnabled());
            // A greyed link says why: an area without its window, or the entry's own reason.
            const bool gesperrt = !a || !a->isEnabled();
            // The order of the tests counts. A missing action comes first, then a reason stored in
            // SperrGrund; a disabled action without one must have been locked for its rights.
            const QString grund = !a ? QStringLiteral("Dieser Bereich ist in dieser Programmversion nicht enthalten.")
                                     : !a->property("SperrGrund").toString().isEmpty()
                                         ? a->property("SperrGrund").toString()
                                         : QStringLiteral("Sie verfügen nicht über die nötigen Rechte für diesen Bereich.");
            // An empty text clears the reason of an earlier lock.
            dxNavBarHauptNavigation->setLinkToolTip(g, i, gesperrt ? grund : QString());
        }
    }
}

// Takes three commands out of use. A later AktionenOhneFensterSperren may enable the two lookup
// commands among them again, but does not touch the visibility, so they stay out of the menu.
void TFO_HauptFenster01::AktionsSichtbarkeitSetzen()
{
    for (const char *name : {"ActionAuftragseingang", "ActionKSD_KalkulationsvorlagenEKPreise", "ActionKSD_BestellStatus"}) {
        QAction *a = Aktion(QLatin1String(name));
        a->setEnabled(false);
        a->setVisible(false);
    }
}

// Connects the program's services to the window's functions. Global(), glDatenbanken and
// glKalenderErinnerungen are used without a test and must exist. The functions stored below
// capture nothing of the window, so they stay valid after its end.
void TFO_HauptFenster01::DiensteVerbinden()
{
    TGlobal &g = *Global();
    AnmeldungsDiensteEinrichten();

    // The foreign-key lock search shows what it found in the lock list window.
    DatensatzSperrungenAnzeigenInstallieren();

    TDatenbanken &d = *g.glDatenbanken;
    // The parameters change places: the database part reports step and text, the splash screen
    // expects text and step.
    d.StartBildschirmFortschritt = [](int schritt, const QString &text) { StartBildschirmFortschrittSetzen(text, schritt); };

    TKalenderErinnerungen &k = *g.glKalenderErinnerungen;
    // Asked at each call, so a change of user takes effect without connecting again. With nobody
    // logged on the answer is BenutzerIDKeiner.
    k.BenutzerID = [] {
        TGlobal *gl = Global();
        return gl && gl->glBenutzer ? int(gl->glBenutzer->bnID) : BenutzerIDKeiner;
    };
    // The hook is looked up at each call, so it may be installed after this method has run.
    k.ErinnerungAktiv = [] {
        return mainWindowHooks().KalenderErinnerungAktiv ? mainWindowHooks().KalenderErinnerungAktiv() : true;
    };
}
