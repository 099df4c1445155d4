/*
 * Shows the stored documents of one owner, or of the kind picked in a tab row, with preview,
 * remarks and a disk browser, and lets the user add, edit, delete, open and mail them.
 * DokumentenverwaltungFrameErzeugen() makes or reuses the frame, writes kind, owner and write
 * protection into the data module and then calls TabsEinrichten(), which picks a tab or shows a
 * notice. Each tab change builds a new query, binds its parameters and opens it. Actions and
 * preview follow the focused row. The last part finds installed programs through their desktop
 * files.
 */
#include "uFR_Dokumentenverwaltung01.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/SplitterAnteilSpeicher.h"

#include "DokumentOeffnen.h"
#include "DokumentVorschau.h"
#include "uFO_DokumentDatensatzNeuBearbeiten01.h"
#include "uFO_DokumentImportOptionenAnzeigen01.h"
#include "uUN_Dokumentenverwaltung.h"
#include "uUN_ScannRoutinen.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/FormStatusFerolt.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/FormStorageFile.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/HourglassCursor.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DateiFilter.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "01_Stammdaten/01_Kontaktverwaltung/EditorSupport.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uFO_KontakteNeuBearbeiten01.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uUN_Kontaktverwaltung.h"
#include "01_Stammdaten/02_Artikelverwaltung/LookupRowEditor.h"
#include "01_Stammdaten/02_Artikelverwaltung/uFO_ProduktNeuBearbeiten01.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_DokumentenVerwaltung.h"
#include "documents/processing/uUN_VorgangsVerarbeitung_Abfragen.h"
#include "platform/db/FbQuery.h"
#include "platform/ui/ActionLink.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"
#include "platform/ui/PickList.h"
#include "reporting/email/uUN_EmailVersand.h"
#include "ui/grids/ListTitleBar.h"
#include "platform/ui/grid/DatasetModel.h"

#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QDragEnterEvent>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMimeDatabase>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QFile>
#include <QHash>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

const QString kTitel = QStringLiteral("Dokumentenverwaltung");

// The tab row in its order; "Unbekannt" is never shown as a tab.
struct TabEintrag
{
    // UTF-8 text with umlauts, so it has to be converted with QString::fromUtf8().
    const char *caption;
    TDokumentArt art;
};
// Index of the "Unbekannt" entry in kTabs; it must move along when entries are reordered. A
// position in kTabs is also the tab's index in the bar.
constexpr int kUnbekannt = 1;
const TabEintrag kTabs[] = {{"Betriebsintern", dkaBetriebsintern}, {"Unbekannt", dkaAlle},
                            {"Kunden", dkaKunden},                 {"Lieferanten", dkaLieferanten},
                            {"Interessenten", dkaInteressenten},   {"Allgemeine Kontakte", dkaAllgemeineKontakte},
                            {"Produkte", dkaProdukte},             {"Angebote", dkaAngebote},
                            {"Aufträge", dkaAuftraege},            {"Lieferscheine", dkaLieferscheine},
                            {"Rechnungen", dkaRechnungen},         {"Mahnungen", dkaMahnungen},
                            {"Gutschriften", dkaGutschriften},     {"Briefe", dkaBriefe},
                            {"Preisanfragen", dkaPreisanfragen},   {"Bestellungen", dkaBestellungen}};
// The work area activates the first shown in this order.
const TDokumentArt kReihenfolge[] = {dkaBetriebsintern, dkaKunden,       dkaLieferanten, dkaProdukte, dkaAngebote,
                                     dkaAuftraege,      dkaLieferscheine, dkaRechnungen,  dkaMahnungen, dkaGutschriften,
                                     dkaBriefe,         dkaBestellungen, dkaPreisanfragen};

// Relies on the contact kinds lying next to each other in the enumeration, from dkaKunden to
// dkaAllgemeineKontakte.
bool istKontaktArt(TDokumentArt a) { return a >= dkaKunden && a <= dkaAllgemeineKontakte; }

// Without a loaded configuration no kind counts as active, so the frame ends up showing its notice
// instead of a list.
bool artAktiv(TDokumentArt a)
{
    TGlobal *g = Global();
    const ferolt::configuration::TDokumentenVerwaltung *d = g && g->glKonfiguration ? g->glKonfiguration->DokumentenVerwaltung() : nullptr;
    if (!d)
        return false;
    switch (a) {
    case dkaKunden: return d->KundenAktiv;
    case dkaLieferanten: return d->LieferantenAktiv;
    case dkaInteressenten: return d->InteressentenAktiv;
    case dkaAllgemeineKontakte: return d->AllgemeineKontakteAktiv;
    case dkaProdukte: return d->ProdukteAktiv;
    case dkaAngebote: return d->AngeboteAktiv;
    case dkaAuftraege: return d->AuftraegeAktiv;
    case dkaLieferscheine: return d->LieferscheineAktiv;
    case dkaRechnungen: return d->RechnungenAktiv;
    case dkaMahnungen: return d->MahnungenAktiv;
    case dkaGutschriften: return d->GutschriftenAktiv;
    case dkaBriefe: return d->BriefeAktiv;
    case dkaPreisanfragen: return d->PreisanfragenAktiv;
    case dkaBestellungen: return d->BestellungenAktiv;
    case dkaBetriebsintern: return d->BetriebsinternAktiv;
    // dkaAlle lands here, which means the "Unbekannt" entry can never become the active kind.
    default: return false;
    }
}

int tabZuArt(TDokumentArt a)
{
    for (int i = 0; i < int(std::size(kTabs)); ++i)
        if (i != kUnbekannt && kTabs[i].art == a)
            return i;
    return kUnbekannt;
}

bool recht(const char *name) { return ferolt::products::lookupEditRight(QString::fromLatin1(name)); }

QString fehlendeRechteText()
{
    return QStringLiteral("Sie verfügen nicht über die nötigen Rechte,%1%1um diese Aktion auszuführen.").arg(QStringLiteral("\n"));
}

// The frames by host: the work area's, and the one last made anywhere.
QPointer<TFR_Dokumentenverwaltung01> &letzterFrame()
{
    // QPointer turns null by itself when the frame is destroyed, for example together with its
    // host panel, so the entry functions need only test it.
    static QPointer<TFR_Dokumentenverwaltung01> f;
    return f;
}

} // namespace

// ---- data

TFR_DokumentenverwaltungDM::TFR_DokumentenverwaltungDM() : pub_EmailVersand(std::make_unique<TEmailVersand>())
{
    DatenArt = daDokumentenVerwaltung;
}

TFR_DokumentenverwaltungDM::~TFR_DokumentenverwaltungDM() = default;

// Builds the query for a kind and owner but does not open it. For a customer with ID 12 the
// conditions are REFERENCEID and CONTACTTYPE joined by "and"; with ID 0 only CONTACTTYPE remains,
// introduced by "where". beforeOpen() binds the parameters under the same two conditions, so both
// places must change together.
void TFR_DokumentenverwaltungDM::pub_DatenZuDokumentArtHolen(TDokumentArt art, int referenzID)
{
    close();
    unprepare();
    ZuVerwendendeDokumentArt = art;
    AbgefragteReferenzID = referenzID;
    const QString tabelle = DokumententabelleZuDokumentArtErmitteln(art);
    pub_AktuelleDokumentenTabelle = tabelle;
    EventNamen = tabelle.isEmpty() ? QStringList() : QStringList{tabelle};
    // A kind without a table leaves the query closed and unprepared, with its former SQL text
    // still in place.
    if (tabelle.isEmpty())
        return;
    QString sql = QStringLiteral("select * from ") + tabelle;
    if (referenzID > 0)
        sql += QStringLiteral(" where (REFERENCEID = :REFERENCEID)");
    if (istKontaktArt(art))
        sql += (referenzID > 0 ? QStringLiteral(" and") : QStringLiteral(" where")) + QStringLiteral(" (CONTACTTYPE = :CONTACTTYPE)");
    setSql(sql);
    model()->serverQuery().sortKeyField = QStringLiteral("ID");
}

// The recipient comes from the contact itself for contact kinds, or from the business document for
// the kinds dkaAngebote to dkaBriefe. For other kinds, or without a reference ID, the address
// stays empty.
int TFR_DokumentenverwaltungDM::pub_DokumentPerEmailSenden(const QString &datei, int referenzID)
{
    TEmailVersand &v = *pub_EmailVersand;
    // The mailer object is reused for each message; without the reset, recipients and attachments
    // of the previous one would still be in it.
    v.Nachricht.NachrichtZuruecksetzen();
    QString adresse;
    if (referenzID > 0) {
        if (istKontaktArt(ZuVerwendendeDokumentArt))
            adresse = ferolt::contacts::HoleEmailAdresseZuKontaktID(transaction(), referenzID);
        else if (ZuVerwendendeDokumentArt >= dkaAngebote && ZuVerwendendeDokumentArt <= dkaBriefe)
            ferolt::processing::HoleEmailAdresseZuVorgangUndKontakt(transaction(), int(ZuVerwendendeDokumentArt), referenzID, adresse);
    }
    v.Nachricht.Empfaenger() << adresse;
    if (!datei.isEmpty())
        v.Nachricht.Anhaenge() << datei;
    v.Senden();
    return 0;
}

// ---- frame

struct TFR_Dokumentenverwaltung01::Store : TSplitterAnteilSpeicher
{
    // Passes a function instead of the splitter itself: the store is made in the frame's
    // initialiser list, before buildListPage() has created RzSplitterDokumente.
    explicit Store(TFR_Dokumentenverwaltung01 *f)
        : TSplitterAnteilSpeicher([f] { return f->RzSplitterDokumente; }, QStringLiteral("RzSplitterDokumente"))
    {
    }
};

TFR_Dokumentenverwaltung01::TFR_Dokumentenverwaltung01(TFR_DokumentenverwaltungDM &dm, QWidget *parent)
    : ListPageFrame(dm, QStringLiteral("FR_Dokumentenverwaltung01"), kTitel, parent), m_dm(dm), m_store(std::make_unique<Store>(this))
{
    // The order matters. The link panel, the popup menu and connectActions() use the actions made
    // here, and connectActions() also needs the preview, the tabs and the splitter from
    // buildListPage().
    buildActions();
    buildTabRow();
    // The list becomes page 0 and the notice page 1; hinweisAngezeigt(), hinweisZeigen() and
    // TabsEinrichten() depend on these numbers.
    m_inhalt->addWidget(buildListPage());
    m_inhalt->addWidget(buildNoticePage());
    buildPopupMenu();
    connectActions();

    // Without the list right: only the notice.
    if (!recht("xDokumentenverwaltung_ListeAnzeigen")) {
        // The constructor stops in this branch before buildListView(), so no list is set up.
        // Methods such as TabsEinrichten(), ActionsDeAktivieren() and VorschauAnzeigen() test this
        // flag first and return.
        m_ohneRecht = true;
        for (int i = 0; i < RzPageControlDokumente->count(); ++i)
            RzPageControlDokumente->setTabVisible(i, false);
        for (QAction *a : actions())
            a->setEnabled(false);
        titleBar()->setVisible(false);
        hinweisZeigen(fehlendeRechteText(), false);
        return;
    }

    buildListView();

    // Drops only from the disk browser of this frame.
    for (QAbstractItemView *body : grid()->findChildren<QAbstractItemView *>()) {
        body->viewport()->setAcceptDrops(true);
        // Qt delivers the drag events of an item view to its viewport, so the filter sits there
        // and eventFilter() sees them before the view does.
        body->viewport()->installEventFilter(this);
    }
    // A tab change is ignored while the notice is up and the list has not been set up yet;
    // otherwise it loads the documents of the new tab.
    connect(RzPageControlDokumente, &QTabBar::currentChanged, this, [this] {
        if (m_eingerichtet || !hinweisAngezeigt())
            RzPageControlDokumenteChange();
    });
    // Comes last because the stored settings include the splitter's share, which needs the
    // finished panes. The destructor saves under the same name.
    FormEinstellungenWiederherstellen(m_store.get(), objectName());
}

void TFR_Dokumentenverwaltung01::buildActions()
{
    // Makes an action and adds it to the frame, since a shortcut works only through a widget the
    // action belongs to. The context limits F2 to F5 to times when the focus is in this frame or
    // one of its children.
    auto aktion = [this](const QString &text, const QKeySequence &taste = {}) {
        auto *a = new QAction(text, this);
        a->setShortcut(taste);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(a);
        return a;
    };
    ActionNeuErstellen = aktion(QStringLiteral("Neues Dokument erstellen..."), Qt::Key_F2);
    ActionNeuImportieren = aktion(QStringLiteral("Neues Dokument importieren..."));
    ActionNeuEinscannen = aktion(QStringLiteral("Neues Dokument einscannen..."));
    ActionBearbeiten = aktion(QStringLiteral("Eintrag bearbeiten..."), Qt::Key_F3);
    ActionLoeschen = aktion(QStringLiteral("Eintrag löschen"), Qt::Key_F4);
    ActionDokumentOeffnen = aktion(QStringLiteral("Dokument öffnen..."));
    ActionDokumentPerEmailSenden = aktion(QStringLiteral("Dokument per E-Mail senden..."));
    ActionDateipfadOeffnen = aktion(QStringLiteral("Dateipfad öffnen..."));
    ActionVorschauAktualisieren = aktion(QStringLiteral("Aktualisieren"), Qt::Key_F5);
    ActionEinstellungen = aktion(QStringLiteral("Einstellungen..."));
    FileOpenWith1 = aktion(QStringLiteral("Öffnen mit..."));
    // The actions that are switched off as a group when the frame is deactivated or no kind is
    // active. ActionEinstellungen is not among them.
    m_dokumentAktionen = {ActionNeuErstellen, ActionNeuImportieren, ActionNeuEinscannen, ActionBearbeiten,
                          ActionLoeschen,     ActionDokumentOeffnen, ActionDokumentPerEmailSenden, ActionDateipfadOeffnen};
    doubleClickAction = ActionBearbeiten;
}

void TFR_Dokumentenverwaltung01::buildTabRow()
{
    // Tab row, then either the list with its panes or the notice.
    RzPageControlDokumente = new QTabBar(this);
    RzPageControlDokumente->setObjectName(QStringLiteral("RzPageControlDokumente"));
    for (const TabEintrag &t : kTabs)
        RzPageControlDokumente->addTab(QString::fromUtf8(t.caption));
    // Hidden rather than left out, so that tab index and kTabs index stay equal.
    RzPageControlDokumente->setTabVisible(kUnbekannt, false);
    pageLayout()->insertWidget(1, RzPageControlDokumente);
    RzTabZeilen = new QWidget(this);
    RzTabZeilen->setObjectName(QStringLiteral("RzTabZeilen"));
    new QVBoxLayout(RzTabZeilen);
    RzTabZeilen->layout()->setContentsMargins(0, 0, 0, 0);
    RzTabZeilen->layout()->setSpacing(0);
    RzTabZeilen->setVisible(false);
    pageLayout()->insertWidget(2, RzTabZeilen);
    // The list page framework has already placed the grid in the page layout; it is taken out
    // because buildDocumentPanes() puts it into the upper group box.
    pageLayout()->removeWidget(grid());
    m_inhalt = new QStackedWidget(this);
    pageLayout()->insertWidget(3, m_inhalt, 1);
}

// The link panel beside the list with its location, preview, remarks and disk browser below.
QWidget *TFR_Dokumentenverwaltung01::buildListPage()
{
    auto *liste = new QWidget;
    auto *zeile = new QHBoxLayout(liste);
    zeile->setContentsMargins(0, 0, 0, 0);
    zeile->addWidget(buildLinkPanel(liste));
    zeile->addWidget(buildDocumentPanes(liste), 1);
    return liste;
}

QWidget *TFR_Dokumentenverwaltung01::buildLinkPanel(QWidget *liste)
{
    auto *panel = new QWidget(liste);
    panel->setFixedWidth(156);
    auto *pl = new QVBoxLayout(panel);
    pl->setContentsMargins(0, 0, 0, 0);
    // Builds one titled box of links. Each link has an action of its own that stands in for the
    // real one and copies its enabled state.
    auto gruppe = [&](const QString &titel, std::initializer_list<std::pair<const char *, QAction *>> links) {
        auto *g = new QGroupBox(titel, panel);
        auto *gl = new QVBoxLayout(g);
        for (const auto &link : links) {
            // Plain names: a lambda may not capture a structured binding before C++20's rules reached clang.
            const char *text = link.first;
            QAction *a = link.second;
            QAction *verweis = nullptr;
            QLabel *l = ferolt::ui::addActionLink(gl, this, QString::fromUtf8(text), verweis);
            l->setObjectName(QStringLiteral("Link") + a->text());
            // The link follows its action and runs it.
            connect(verweis, &QAction::triggered, a, [a] {
                if (a->isEnabled())
                    a->trigger();
            });
            connect(a, &QAction::changed, verweis, [a, verweis] { verweis->setEnabled(a->isEnabled()); });
            // Sets the starting state, as the connection above reports only later changes.
            verweis->setEnabled(a->isEnabled());
        }
        pl->addWidget(g);
    };
    gruppe(QStringLiteral("Neues Dokument..."), {{"...erstellen", ActionNeuErstellen}, {"...importieren", ActionNeuImportieren},
                                                 {"...einscannen", ActionNeuEinscannen}});
    gruppe(QStringLiteral("Eintrag..."), {{"...bearbeiten", ActionBearbeiten}, {"...löschen", ActionLoeschen}});
    gruppe(QStringLiteral("Dokument..."), {{"...öffnen", ActionDokumentOeffnen}, {"...per E-Mail senden", ActionDokumentPerEmailSenden}});
    gruppe(QStringLiteral("Sonstiges"), {{"Dateipfad öffnen...", ActionDateipfadOeffnen}, {"Einstellungen...", ActionEinstellungen}});
    pl->addStretch(1);
    return panel;
}

QWidget *TFR_Dokumentenverwaltung01::buildDocumentPanes(QWidget *liste)
{
    RzSplitterDokumente = new QSplitter(Qt::Vertical, liste);
    RzSplitterDokumente->setObjectName(QStringLiteral("RzSplitterDokumente"));
    auto *oben = new QGroupBox(QStringLiteral("Dokumenten-Liste"), RzSplitterDokumente);
    auto *ol = new QVBoxLayout(oben);
    // Adding the grid to this layout also gives it the group box as its parent.
    ol->addWidget(grid(), 1);
    LabelSpeicherort = new QLabel(QStringLiteral("Speicherort:"), oben);
    LabelSpeicherort->setTextInteractionFlags(Qt::TextSelectableByMouse);
    ol->addWidget(LabelSpeicherort);
    cxPageControlDetails = new QTabWidget(RzSplitterDokumente);
    auto *details = new QSplitter(Qt::Horizontal);
    auto *vorschauBox = new QGroupBox(QStringLiteral("Vorschau"), details);
    auto *vl = new QVBoxLayout(vorschauBox);
    Vorschau = new TDokumentVorschau(vorschauBox);
    // The context menu consists of the actions added to the preview itself; connectActions() adds
    // the refresh action.
    Vorschau->setContextMenuPolicy(Qt::ActionsContextMenu);
    vl->addWidget(Vorschau);
    auto *anmBox = new QGroupBox(QStringLiteral("Anmerkungen"), details);
    auto *al = new QVBoxLayout(anmBox);
    cxDBMemoAnmerkungen = new QPlainTextEdit(anmBox);
    cxDBMemoAnmerkungen->setReadOnly(true);
    al->addWidget(cxDBMemoAnmerkungen);
    details->setStretchFactor(0, 3);
    details->setStretchFactor(1, 1);
    cxPageControlDetails->addTab(details, QStringLiteral("Details"));
    auto *platte = new QWidget;
    auto *fl = new QVBoxLayout(platte);
    VirtualExplorerComboboxPfad = new QLineEdit(platte);
    fl->addWidget(VirtualExplorerComboboxPfad);
    // Tree and list have no models yet. festplatteAktivieren() supplies them when the tab is first
    // opened, so the disk is not read for users who never look at it.
    auto *browser = new QSplitter(Qt::Horizontal, platte);
    VirtualExplorerTreeview = new QTreeView(browser);
    VirtualExplorerListview = new QListView(browser);
    VirtualExplorerListview->setObjectName(QStringLiteral("VirtualExplorerListviewDokumente"));
    VirtualExplorerListview->setSelectionMode(QAbstractItemView::ExtendedSelection);
    VirtualExplorerListview->setDragEnabled(true);
    // Files can be dragged out of this list but not dropped into it; eventFilter() accepts them on
    // the document grid.
    VirtualExplorerListview->setDragDropMode(QAbstractItemView::DragOnly);
    fl->addWidget(browser, 1);
    cxPageControlDetails->addTab(platte, QStringLiteral("Festplatte durchsuchen"));
    RzSplitterDokumente->setChildrenCollapsible(true);
    // The upper pane with the list cannot be folded away, the lower one can. VorschauAnzeigen()
    // takes a lower height of 0 as the sign to load nothing.
    RzSplitterDokumente->setCollapsible(0, false);
    RzSplitterDokumente->setSizes({600, 400});
    return RzSplitterDokumente;
}

// The notice shown in place of the list, with the way to the settings.
QWidget *TFR_Dokumentenverwaltung01::buildNoticePage()
{
    auto *hinweis = new QWidget;
    auto *hl = new QVBoxLayout(hinweis);
    hl->addStretch(1);
    LabelHinweis = new QLabel(hinweis);
    LabelHinweis->setObjectName(QStringLiteral("LabelHinweis"));
    LabelHinweis->setAlignment(Qt::AlignCenter);
    LabelHinweis->setWordWrap(true);
    hl->addWidget(LabelHinweis);
    hl->addSpacing(100);
    // The target "#" leads nowhere. The label does not open links itself by default, so the click
    // arrives as linkActivated and opens the settings.
    LabelEinstellungenDokumentenverwaltung = new QLabel(QStringLiteral("<a href=\"#\">Einstellungen Dokumentenverwaltung...</a>"), hinweis);
    LabelEinstellungenDokumentenverwaltung->setAlignment(Qt::AlignCenter);
    connect(LabelEinstellungenDokumentenverwaltung, &QLabel::linkActivated, this, [this] { EinstellungenBearbeiten(false); });
    hl->addWidget(LabelEinstellungenDokumentenverwaltung);
    hl->addStretch(1);
    return hinweis;
}

void TFR_Dokumentenverwaltung01::buildPopupMenu()
{
    QMenu *popup = popupMenu();
    popup->addAction(ActionBearbeiten);
    popup->addAction(ActionLoeschen);
    popup->addSeparator();
    popup->addAction(ActionDokumentOeffnen);
    popup->addAction(FileOpenWith1);
    popup->addAction(ActionDokumentPerEmailSenden);
    popup->addSeparator();
    popup->addAction(ActionDateipfadOeffnen);
    popup->addSeparator();
}

void TFR_Dokumentenverwaltung01::connectActions()
{
    // Result 0 means a record was saved, and the new document is then opened at once. Oeffnen() is
    // called directly: going through ActionDokumentOeffnen would end in a second einmal(), which
    // does nothing while this one runs.
    connect(ActionNeuErstellen, &QAction::triggered, this, [this] {
        einmal([this] {
            if (DokumentHinzufuegen(dkhNeuErstellung, {}, {}) == 0)
                Oeffnen();
        });
    });
    connect(ActionNeuImportieren, &QAction::triggered, this, [this] { einmal([this] { DokumentHinzufuegen(dkhImport, {}, {}); }); });
    connect(ActionNeuEinscannen, &QAction::triggered, this, [this] {
        einmal([this] {
            if (ScannerVorhanden())
                DokumentHinzufuegen(dkhScannvorgang, {}, {});
        });
    });
    connect(ActionBearbeiten, &QAction::triggered, this, [this] { einmal([this] { Bearbeiten(); }); });
    connect(ActionLoeschen, &QAction::triggered, this, [this] { einmal([this] { Loeschen(); }); });
    connect(ActionDokumentOeffnen, &QAction::triggered, this, [this] { einmal([this] { Oeffnen(); }); });
    connect(FileOpenWith1, &QAction::triggered, this, [this] { einmal([this] { OeffnenMit(); }); });
    connect(ActionDokumentPerEmailSenden, &QAction::triggered, this, [this] {
        einmal([this] { m_dm.pub_DokumentPerEmailSenden(aktuelleDatei(), focusedValue(QStringLiteral("REFERENCEID")).toInt()); });
    });
    connect(ActionDateipfadOeffnen, &QAction::triggered, this, [this] {
        // Tests the folder and not the file, so the location can still be opened when the document
        // itself has gone missing.
        const QString datei = aktuelleDatei();
        if (!datei.isEmpty() && QFileInfo(QFileInfo(datei).absolutePath()).isDir())
            DateipfadOeffnen(datei);
    });
    // With a file loaded, the preview reads it again, which VorschauAnzeigen() would skip as
    // already shown. With nothing loaded, it tries to show the focused document.
    connect(ActionVorschauAktualisieren, &QAction::triggered, this, [this] {
        if (!Vorschau->geladeneDatei().isEmpty())
            Vorschau->Aktualisieren();
        else
            VorschauAnzeigen();
    });
    connect(ActionEinstellungen, &QAction::triggered, this, [this] { einmal([this] { EinstellungenBearbeiten(true); }); });
    Vorschau->addAction(ActionVorschauAktualisieren);
    // Tab 1 is the disk browser. Going back to the details loads the preview, which is closed or
    // left unloaded while the other tab is in front.
    connect(cxPageControlDetails, &QTabWidget::currentChanged, this, [this](int i) {
        if (i == 1)
            festplatteAktivieren();
        else
            VorschauAnzeigen();
    });
    // Pulling a folded lower pane open must load the preview that was skipped while its height was
    // 0.
    connect(RzSplitterDokumente, &QSplitter::splitterMoved, this, [this] { VorschauAnzeigen(); });
}

void TFR_Dokumentenverwaltung01::buildListView()
{
    grid::GridView *v = addView(QStringLiteral("cxGridDokumentenverwaltungDBTableViewAlle"));
    // Kept in the view though not offered to the user, like NOTES and REFERENCEID below, whose
    // values are read through focusedValue().
    addColumn(v, QStringLiteral("ID"), QStringLiteral("ID"), NotOffered);
    addColumn(v, QStringLiteral("FILETYPE_ICONID"), QStringLiteral("Typ"));
    addColumn(v, QStringLiteral("FILENAME"), QStringLiteral("Dateiname"));
    addColumn(v, QStringLiteral("FILEEXTENSION"), QStringLiteral("Dateiendung"), Offered);
    addColumn(v, QStringLiteral("FILEPATH"), QStringLiteral("Dateipfad"));
    addColumn(v, QStringLiteral("CATEGORY"), QStringLiteral("Kategorie"));
    addColumn(v, QStringLiteral("REFERENCELABEL"), QStringLiteral("gehört zu..."));
    addColumn(v, QStringLiteral("INSERTUSER"), QStringLiteral("Erstellt von"), Offered);
    addColumn(v, QStringLiteral("INSERTDATE"), QStringLiteral("Erstellt am"), Offered);
    addColumn(v, QStringLiteral("EDITUSER"), QStringLiteral("Zuletzt bearbeitet von"), Offered);
    addColumn(v, QStringLiteral("EDITDATE"), QStringLiteral("Zuletzt bearbeitet am"), Offered);
    addColumn(v, QStringLiteral("REFERENCED"), QStringLiteral("Verknüpft"));
    addColumn(v, QStringLiteral("NOTES"), QStringLiteral("Anmerkungen"), NotOffered);
    addColumn(v, QStringLiteral("REFERENCEID"), QStringLiteral("REFERENCEID"), NotOffered);
    grid::GridColumn *typ = v->columnByFieldName(QStringLiteral("FILETYPE_ICONID"));
    typ->setEditorKind(grid::EditorKind::ImageComboBox);
    typ->setWidth(40);
    // Its values are icon numbers behind the extensions it shows: no filter, sort or group on them.
    typ->setFiltering(false);
    typ->setSorting(false);
    typ->setGrouping(false);
    // The grid draws no pictures in cells: the icon's first extension names the type.
    if (TGlobal *g = Global(); g && g->glDateiIcons)
        for (const TDateiIconIndexIDZuordnung &z : g->glDateiIcons->Zuordnungen())
            typ->editor().imageItems.push_back(
                {z.ID, z.Index, z.Dateiendungen.section(QLatin1Char('|'), 0, 0).section(QLatin1Char(';'), 0, 0).remove(QLatin1Char('.')).toUpper()});
    // An icon serves several extensions: the row's own names its type (a scan ".bmp" read "PNG",
    // an ".ods" "XLS"); the icon's first extension stands only where the row has none.
    typ->editor().onGetRowDisplayText = [v, typ](int row, const QVariant &wert) {
        const QString endung = v->value(row, v->columnByFieldName(QStringLiteral("FILEEXTENSION"))).toString().trimmed();
        // ".ods" and "ods" both come out as "ODS".
        const QString ohnePunkt = endung.startsWith(QLatin1Char('.')) ? endung.mid(1) : endung;
        // Without an extension the text comes from imageItems. There an entry such as
        // ".doc;.docx|.rtf" was cut at the first "|", then at the first ";", stripped of its dot
        // and raised to "DOC".
        return ohnePunkt.isEmpty() ? typ->displayText(wert) : ohnePunkt.toUpper();
    };
    // The path column shows the whole path: a link's own, else below the documents folder.
    grid::GridColumn *pfad = v->columnByFieldName(QStringLiteral("FILEPATH"));
    // Uses the callback with the row number, because the same stored path resolves differently
    // depending on whether that row's REFERENCED holds -1, the mark of a linked document.
    pfad->editor().onGetRowDisplayText = [v](int row, const QVariant &wert) {
        const bool link = v->value(row, v->columnByFieldName(QStringLiteral("REFERENCED"))).toInt() == -1;
        return GespeicherteDateiErmitteln(wert.toString(), link);
    };
    grid::GridColumn *verknuepft = v->columnByFieldName(QStringLiteral("REFERENCED"));
    verknuepft->setWidth(40);
    verknuepft->editor().onGetDisplayText = [](const QVariant &wert) {
        return wert.toInt() == -1 ? QStringLiteral("Verknüpftes Dokument") : QString();
    };
    verknuepft->editor().onGetCellHint = [](int, const QVariant &wert) {
        return wert.toInt() == -1 ? QStringLiteral("Verknüpfte Dokumente werden von der \r\nprogramminternen Datensicherung \r\nnicht berücksichtigt!")
                                  : QString();
    };
    // The path appears as the preview line of each row. ActionsDeAktivieren() shows
    // LabelSpeicherort as a substitute when that line is switched off.
    v->setPreviewColumn(pfad);
    v->setPreviewVisible(true);
    // A new focus row changes both what may be done and what is previewed, so the two are updated
    // together.
    connect(v, &grid::GridView::focusChanged, this, [this] {
        ActionsDeAktivieren();
        VorschauAnzeigen();
    });
}

TFR_Dokumentenverwaltung01::~TFR_Dokumentenverwaltung01()
{
    // Without the list right the constructor never restored any settings, so none are written back
    // either.
    if (!m_ohneRecht) {
        // An exception leaving a destructor would end the program; a layout that cannot be saved
        // is given up instead.
        try {
            FormEinstellungenSpeichern(m_store.get(), objectName());
        } catch (...) {
        }
    }
    m_dm.close();
    // One owner's tab hid the owner column; the layout the list page stores on its way out serves
    // the work area too, whose rows belong to many owners. Only the state: the grid's widgets go.
    if (m_dm.UebergebeneDokumentArt != dkaAlle && view())
        if (grid::GridColumn *c = view()->columnByFieldName(QStringLiteral("REFERENCELABEL"))) {
            const QSignalBlocker spalte(c), ansicht(view());
            c->setVisibleForCustomization(true);
            c->setVisible(true);
        }
}

// Runs f unless another document action is still running, in which case the call is dropped.
// Dialogs keep processing events, so a shortcut or a drop can arrive while one is open. Calls do
// not nest: an einmal() inside f does nothing.
template <class F>
void TFR_Dokumentenverwaltung01::einmal(F &&f)
{
    if (priv_DokumentAktionWirdAusgefuehrt)
        return;
    priv_DokumentAktionWirdAusgefuehrt = true;
    // Clears the flag on leaving the function, also when f throws; otherwise the document actions
    // would stay blocked for the rest of the frame's life.
    struct Ende
    {
        bool &b;
        ~Ende() { b = false; }
    } ende{priv_DokumentAktionWirdAusgefuehrt};
    f();
}

// An index outside the table, such as the -1 of a bar without a current tab, gives dkaAlle, which
// RzPageControlDokumenteChange() treats as nothing to load.
TDokumentArt TFR_Dokumentenverwaltung01::TabZuDokumentArt(int tab)
{
    return tab >= 0 && tab < int(std::size(kTabs)) ? kTabs[tab].art : dkaAlle;
}

bool TFR_Dokumentenverwaltung01::hinweisAngezeigt() const { return m_inhalt->currentIndex() == 1; }

// Replaces the list by a message. verweis decides whether the link to the settings is offered; it
// is left out when the user lacks the list right, since settings would not help there.
// TabsEinrichten() enables the title bar's action again.
void TFR_Dokumentenverwaltung01::hinweisZeigen(const QString &text, bool verweis)
{
    LabelHinweis->setText(text);
    LabelEinstellungenDokumentenverwaltung->setVisible(verweis);
    m_inhalt->setCurrentIndex(1);
    titleBar()->showAction()->setEnabled(false);
}

// Decides what the frame shows, on creation, on reuse and after the settings were changed. With a
// kind given by the host the tab bar disappears and just that kind is used; with dkaAlle the
// active kinds get tabs and the first one in kReihenfolge is opened.
void TFR_Dokumentenverwaltung01::TabsEinrichten()
{
    if (m_ohneRecht)
        return;
    QTabBar *t = RzPageControlDokumente;
    // Hiding tabs can move the current one, and each move would load a list. With signals blocked
    // until the end, loading happens once, through the explicit call in the last line.
    const QSignalBlocker stumm(t);
    RzTabZeilen->setVisible(false);
    int aktiv = -1;
    if (m_dm.UebergebeneDokumentArt != dkaAlle) {
        for (int i = 0; i < t->count(); ++i)
            t->setTabVisible(i, false);
        // If the given kind is switched off, aktiv stays -1 and the notice follows.
        if (artAktiv(m_dm.UebergebeneDokumentArt))
            aktiv = tabZuArt(m_dm.UebergebeneDokumentArt);
        t->setVisible(false);
    } else {
        for (int i = 0; i < t->count(); ++i) {
            const TDokumentArt a = kTabs[i].art;
            // Prospects and general contacts have no tab here.
            const bool zeigen = i != kUnbekannt && a != dkaInteressenten && a != dkaAllgemeineKontakte && artAktiv(a);
            // Only a change: Qt drops a pending relayout on an unchanged tab, and a tab shown again
            // would stay zero wide.
            if (t->isTabVisible(i) != zeigen)
                t->setTabVisible(i, zeigen);
        }
        // With only products and invoices active, this stops at dkaProdukte. Prospects and general
        // contacts are missing from kReihenfolge, so a kind without a tab here is not chosen.
        for (TDokumentArt a : kReihenfolge)
            if (artAktiv(a)) {
                aktiv = tabZuArt(a);
                break;
            }
        t->setVisible(aktiv >= 0);
    }
    if (aktiv < 0) {
        // No list is shown from here on, so the dataset is closed and the document actions are
        // disabled before the notice appears.
        m_dm.close();
        for (QAction *a : std::as_const(m_dokumentAktionen))
            a->setEnabled(false);
        hinweisZeigen(m_dm.UebergebeneDokumentArt != dkaAlle
                          ? QStringLiteral("Die Dokumentenverwaltung für diese Datenart wurde in den Programmeinstellungen deaktiviert.\n\r"
                                           "Klicken Sie auf den untenstehenden Link, um die Einstellungen für die Dokumentenverwaltung zu bearbeiten.")
                          : QStringLiteral("Die Dokumentenverwaltung für alle verfügbaren Datenarten wurde in den Programmeinstellungen "
                                           "deaktiviert.\n\rKlicken Sie auf den untenstehenden Link, um die Einstellungen für die "
                                           "Dokumentenverwaltung zu bearbeiten."),
                      true);
        return;
    }
    m_inhalt->setCurrentIndex(0);
    titleBar()->showAction()->setEnabled(true);
    // Must come before tabZeilenAufbauen(), which marks the button of the current tab as pressed.
    t->setCurrentIndex(aktiv);
    tabZeilenAufbauen();
    RzPageControlDokumenteChange();
}

void TFR_Dokumentenverwaltung01::tabZeilenAufbauen()
{
    QTabBar *t = RzPageControlDokumente;
    auto *zeilen = static_cast<QVBoxLayout *>(RzTabZeilen->layout());
    while (QLayoutItem *alt = zeilen->takeAt(0)) {
        if (QLayout *l = alt->layout())
            while (QLayoutItem *knopf = l->takeAt(0)) {
                delete knopf->widget();
                delete knopf;
            }
        delete alt->layout();
        delete alt;
    }
    TGlobal *g = Global();
    // Several lines of buttons appear only in the work area, when the configuration asks for them.
    const bool mehrzeilig = m_dm.UebergebeneDokumentArt == dkaAlle && g && g->glKonfiguration
                            && g->glKonfiguration->DokumentenVerwaltung()->TabAnsicht == taMehrzeilig;
    RzTabZeilen->setVisible(mehrzeilig && t->currentIndex() >= 0);
    // isVisibleTo() answers for this widget within the frame even when the frame itself is not on
    // screen yet; isVisible() would be false then.
    if (!RzTabZeilen->isVisibleTo(this))
        return;
    // The bar is hidden but keeps working: it still holds the current index, and its
    // currentChanged loads the list when a button is clicked.
    t->setVisible(false);
    // Seven tabs to a line; each button stands for its tab of the hidden bar.
    constexpr int ProZeile = 7;
    QHBoxLayout *zeile = nullptr;
    int n = 0;
    for (int i = 0; i < t->count(); ++i) {
        if (!t->isTabVisible(i))
            continue;
        // n counts the visible tabs, so a new line starts at 0, 7 and 14. Ten visible tabs give
        // one line of seven and one of three.
        if (n++ % ProZeile == 0) {
            zeile = new QHBoxLayout;
            zeile->setSpacing(2);
            zeilen->addLayout(zeile);
        }
        auto *knopf = new QToolButton(RzTabZeilen);
        knopf->setText(t->tabText(i));
        knopf->setCheckable(true);
        knopf->setChecked(i == t->currentIndex());
        knopf->setAutoRaise(true);
        connect(knopf, &QToolButton::clicked, this, [t, i] { t->setCurrentIndex(i); });
        // The button is the receiver, so the connection ends when the button is deleted for a
        // rebuild.
        connect(t, &QTabBar::currentChanged, knopf, [knopf, i](int aktuell) { knopf->setChecked(aktuell == i); });
        zeile->addWidget(knopf);
    }
    // The stretch keeps a short line at the left instead of spreading its buttons over the whole
    // width.
    for (int i = 0; i < zeilen->count(); ++i)
        if (QLayout *l = zeilen->itemAt(i)->layout())
            static_cast<QHBoxLayout *>(l)->addStretch(1);
}

// Fills the parameters that pub_DatenZuDokumentArtHolen() put into the SQL. It uses the ID kept
// from that call and not ZuVerwendendeReferenzID, because for dkaBetriebsintern the query is built
// with 1 whatever the owner ID is.
void TFR_Dokumentenverwaltung01::beforeOpen()
{
    db::FbQuery *q = m_dm.query();
    if (m_dm.AbgefragteReferenzID > 0)
        q->param(QStringLiteral("REFERENCEID")).setInteger(m_dm.AbgefragteReferenzID);
    if (istKontaktArt(m_dm.ZuVerwendendeDokumentArt))
        q->param(QStringLiteral("CONTACTTYPE")).setInteger(int(m_dm.ZuVerwendendeDokumentArt));
}

// Loads the list for the current tab: closes the old preview, builds the SQL, opens it and brings
// columns, title, focus, actions and preview into line with the new rows.
void TFR_Dokumentenverwaltung01::RzPageControlDokumenteChange()
{
    view() ? view()->setCustomizationFormVisible(false) : void();
    const TDokumentArt art = TabZuDokumentArt(RzPageControlDokumente->currentIndex());
    if (art == dkaAlle)
        return;
    Vorschau->Schliessen();
    // Internal documents have no owner of their own and are kept under the reference ID 1;
    // DokumentHinzufuegen() passes the same 1 for new ones.
    m_dm.pub_DatenZuDokumentArtHolen(art, art == dkaBetriebsintern ? 1 : m_dm.ZuVerwendendeReferenzID);
    // The owner's label is shown in the title; its column is not needed then.
    view()->columnByFieldName(QStringLiteral("REFERENCELABEL"))->setVisible(m_dm.UebergebeneDokumentArt == dkaAlle);
    view()->columnByFieldName(QStringLiteral("REFERENCELABEL"))->setVisibleForCustomization(m_dm.UebergebeneDokumentArt == dkaAlle);
    titelSetzen();
    // finishSetup() runs once, and not before the SQL exists. Later changes bind the parameters
    // and open the new query themselves.
    if (!m_eingerichtet) {
        m_eingerichtet = true;
        finishSetup();
    } else {
        beforeOpen();
        m_dm.open();
    }
    FrameAktualisieren(4, 0);
    // A list with rows but no focus would leave the actions disabled and the preview empty, so the
    // first row is taken.
    if (view()->rowCount() > 0 && focusedId() <= 0) {
        view()->setFocusedRowIndex(0);
        view()->selectRow(0, false);
    }
    ActionsDeAktivieren();
    VorschauAnzeigen();
}

// Adds the tab's caption in the work area, otherwise the owner's name. A name of 30 characters
// stays whole; one of 31 is cut to 27 plus "...", again 30.
void TFR_Dokumentenverwaltung01::titelSetzen()
{
    QString titel = kTitel;
    if (m_dm.UebergebeneDokumentArt == dkaAlle) {
        // A bar without a current tab reports -1; max() turns it into 0 so that the table is not
        // read out of bounds.
        titel += QStringLiteral(" - ") + QString::fromUtf8(kTabs[std::max(0, RzPageControlDokumente->currentIndex())].caption);
    } else if (!m_dm.ZuVerwendendeReferenzBezeichnung_Anzeige.isEmpty()) {
        const QString lang = m_dm.ZuVerwendendeReferenzBezeichnung_Anzeige;
        titel += QStringLiteral(" - ") + (lang.size() > 30 ? lang.left(27) + QStringLiteral("...") : lang);
    }
    setHeading(titel);
}

void TFR_Dokumentenverwaltung01::FrameAktualisieren(int art, int id)
{
    // A refresh may be requested before the first setup or while the notice is showing; there is
    // no open list to refresh in either case.
    if (m_ohneRecht || !m_eingerichtet || hinweisAngezeigt())
        return;
    ListPageFrame::FrameAktualisieren(art, id);
    VorschauAnzeigen();
}

void TFR_Dokumentenverwaltung01::FrameAktivieren(bool aktiv)
{
    if (m_ohneRecht)
        return;
    ListPageFrame::FrameAktivieren(aktiv);
    // Follows the base class call, so that a document action enabled there does not stay on in an
    // inactive frame.
    if (!aktiv)
        for (QAction *a : std::as_const(m_dokumentAktionen))
            a->setEnabled(false);
}

// True for exactly one document to work on. An empty selection passes as long as a row has the
// focus; two or more selected rows do not.
bool TFR_Dokumentenverwaltung01::einDokumentImFokus() const
{
    return !hinweisAngezeigt() && recordCount() > 0 && selectedIds().size() <= 1 && focusedId() > 0;
}

// Sets the actions from three facts: whether a list is shown, how many rows are selected and
// whether writing is allowed. Opening needs a single document, deleting accepts several. Write
// protection blocks adding, editing and deleting but leaves opening and mailing alone. Location
// and remarks are refreshed here as well.
void TFR_Dokumentenverwaltung01::ActionsDeAktivieren()
{
    if (m_ohneRecht)
        return;
    ListPageFrame::ActionsDeAktivieren();
    const bool liste = !hinweisAngezeigt();
    const int zeilen = liste ? recordCount() : 0;
    const int gewaehlt = zeilen > 0 ? int(selectedIds().size()) : 0;
    const bool bearbeiten = einDokumentImFokus();
    const bool loeschen = zeilen > 0 && gewaehlt >= 1;
    // The files of a document shown read-only are looked at, not changed.
    const bool schreiben = !m_dm.SchreibschutzAktiv;
    for (QAction *a : {ActionNeuErstellen, ActionNeuImportieren, ActionNeuEinscannen})
        a->setEnabled(liste && schreiben);
    ActionBearbeiten->setEnabled(bearbeiten && schreiben);
    ActionDokumentOeffnen->setEnabled(bearbeiten);
    FileOpenWith1->setEnabled(bearbeiten);
    ActionDateipfadOeffnen->setEnabled(bearbeiten);
    ActionLoeschen->setEnabled(loeschen && schreiben);
    ActionDokumentPerEmailSenden->setEnabled(loeschen);
    const QString datei = bearbeiten ? aktuelleDatei() : QString();
    LabelSpeicherort->setVisible(view() && !view()->previewVisible());
    LabelSpeicherort->setText(QStringLiteral("Speicherort: %1").arg(datei));
    cxDBMemoAnmerkungen->setPlainText(bearbeiten ? focusedValue(QStringLiteral("NOTES")).toString() : QString());
}

// An empty key sequence takes the shortcut away, which frees F2 to F5 for others. The keys repeat
// those given in buildActions(), so a changed key has to be changed in both places.
void TFR_Dokumentenverwaltung01::ShortcutsSetzen(bool setzen)
{
    const std::pair<QAction *, Qt::Key> tasten[] = {
        {ActionNeuErstellen, Qt::Key_F2}, {ActionBearbeiten, Qt::Key_F3}, {ActionLoeschen, Qt::Key_F4}, {ActionVorschauAktualisieren, Qt::Key_F5}};
    for (const auto &[a, taste] : tasten)
        a->setShortcut(setzen ? QKeySequence(taste) : QKeySequence());
}

// Full path of the focused row's file, or an empty string without a list or a focused row. It does
// not say whether the file exists; callers test that where it matters.
QString TFR_Dokumentenverwaltung01::aktuelleDatei() const
{
    if (m_ohneRecht || !view() || focusedId() <= 0)
        return {};
    return GespeicherteDateiErmitteln(focusedValue(QStringLiteral("FILEPATH")).toString(), focusedValue(QStringLiteral("REFERENCED")).toInt() == -1);
}

// Brings the preview into line with the focused row. It is called from many places, often several
// times for one action, so it must stay cheap when nothing has changed.
void TFR_Dokumentenverwaltung01::VorschauAnzeigen()
{
    if (m_ohneRecht)
        return;
    const QList<int> s = RzSplitterDokumente->sizes();
    // A folded lower pane has height 0; reading a file for it would be wasted. The splitterMoved
    // connection calls again once it is opened.
    if (s.value(1) == 0)
        return;
    const QString datei = aktuelleDatei();
    Vorschau->setCaption(datei.isEmpty() ? QString()
                         : recordCount() == 0 ? QStringLiteral("(keine Vorschau möglich)")
                                              : QStringLiteral("Keine Vorschau möglich: Dateiformat wird nicht unterstützt."));
    // The one focused file is previewed in every mode, also where editing it is not allowed.
    if (cxPageControlDetails->currentIndex() != 0 || !einDokumentImFokus() || datei.isEmpty()) {
        Vorschau->Schliessen();
        return;
    }
    if (!QFileInfo(datei).isFile()) {
        Vorschau->DateiFehltAnzeigen();
        return;
    }
    // Avoids reading the same file again. Methods that may change a file, such as Bearbeiten() and
    // Loeschen(), close the preview beforehand, so a later call does load it anew.
    if (Vorschau->geladeneDatei() == datei)
        return;
    HourglassCursor sanduhr;
    Vorschau->Laden(datei);
}

// Returns 0 when a record was saved, 254 when the import dialog brought none and 255 when the user
// lacks the right.
int TFR_Dokumentenverwaltung01::DokumentHinzufuegen(TDokumentHerkunft herkunft, const QStringList &dateien, const QString &quellordner)
{
    view()->setCustomizationFormVisible(false);
    if (!recht("xDokumentenverwaltung_Neu")) {
        MeldungFehlendeRechte();
        return 255;
    }
    Vorschau->Schliessen();
    const int id = DokumentImportOptionenAnzeigen(m_dm.ZuVerwendendeImportTransaktion, herkunft, m_dm.ZuVerwendendeDokumentArt,
                                                  m_dm.ZuVerwendendeDokumentArt == dkaBetriebsintern ? 1 : m_dm.ZuVerwendendeReferenzID,
                                                  dateien, quellordner);
    // Only a positive ID stands for a saved record; the list is then refreshed with that ID.
    if (id >= 1)
        FrameAktualisieren(1, id);
    VorschauAnzeigen();
    return id >= 1 ? 0 : 254;
}

// Imports dropped files and folders. Folders are resolved into their files first, and the question
// about keeping the structure is asked only when a folder was among them; unless it is answered
// with yes, wurzel stays empty.
int TFR_Dokumentenverwaltung01::DateienAblegen(const QStringList &pfade, const QString &quellordner)
{
    QStringList dateien;
    const bool ordner = DateienUndOrdnerSammeln(pfade, dateien);
    QString wurzel;
    if (ordner && FrageJaNein(QStringLiteral("Sie haben mindestens ein Verzeichnis ausgewählt\n\rMöchten Sie die Verzeichnisstruktur ggf. mit "
                                             "übernehmen?")) == ferolt::ui::ButtonYes)
        wurzel = quellordner;
    if (dateien.isEmpty())
        return 254;
    // Stays 254 if einmal() refuses the call because another document action is running, so the
    // caller does not take the drop for a success.
    int r = 254;
    einmal([&] { r = DokumentHinzufuegen(dkhImport, dateien, wurzel); });
    return r;
}

void TFR_Dokumentenverwaltung01::Bearbeiten()
{
    view()->setCustomizationFormVisible(false);
    const int id = focusedId();
    if (id <= 0)
        return;
    if (!recht("xDokumentenverwaltung_Bearbeiten")) {
        MeldungFehlendeRechte();
        return;
    }
    // The preview lets go of the file before the dialog works on its record.
    Vorschau->Schliessen();
    // The document actions are off while the dialog is open and the frame is activated again
    // afterwards, before the list is refreshed.
    FrameAktivieren(false);
    const int r = DokumentDatensatzBearbeitenAnzeigen(m_dm.ZuVerwendendeImportTransaktion, m_dm.ZuVerwendendeDokumentArt, id);
    FrameAktivieren(true);
    // A negative result leaves the list as it is and just brings the preview back.
    if (r >= 0)
        FrameAktualisieren(2, id);
    else
        VorschauAnzeigen();
}

void TFR_Dokumentenverwaltung01::Loeschen()
{
    view()->setCustomizationFormVisible(false);
    if (!recht("xDokumentenverwaltung_Loeschen")) {
        MeldungFehlendeRechte();
        return;
    }
    Vorschau->Schliessen();
    // The selected IDs are copied before the question is asked, so the set to delete no longer
    // depends on what happens to the grid's selection.
    const QVector<int> ids = selectedIds();
    if (ids.isEmpty() || FrageDatenLoeschen() != ferolt::ui::ButtonYes) {
        VorschauAnzeigen();
        return;
    }
    int geloescht = 0;
    bool fehler = false;
    // A failure does not stop the loop. With three rows selected and one held by another user, two
    // are deleted, one error message appears and the list is refreshed.
    for (int id : ids) {
        // Every status but 1 is a failure: a file that stayed, a held row, an error.
        const std::uint8_t s = DokumentDatensatzLoeschen(m_dm.ZuVerwendendeImportTransaktion, m_dm.ZuVerwendendeDokumentArt, id, true, true, false);
        if (s == 1)
            ++geloescht;
        else
            fehler = true;
    }
    if (fehler)
        MeldungFehler(QStringLiteral("Mindestens einer der ausgewählten Datensätze konnte nicht gelöscht werden!"));
    if (geloescht > 0)
        FrameAktualisieren(3, 0);
    VorschauAnzeigen();
}

// Opens the focused file with the desktop's help. If the file is missing nothing is started, and
// the closing VorschauAnzeigen() makes the preview say so.
void TFR_Dokumentenverwaltung01::Oeffnen()
{
    view()->setCustomizationFormVisible(false);
    const QString datei = aktuelleDatei();
    if (!datei.isEmpty() && QFileInfo(datei).isFile()) {
        Vorschau->Schliessen();
        DokumentOeffnen(datei);
    }
    VorschauAnzeigen();
}

void TFR_Dokumentenverwaltung01::OeffnenMit()
{
    const QString datei = aktuelleDatei();
    if (datei.isEmpty() || !QFileInfo(datei).isFile())
        return;
    const QList<TDesktopAnwendung> programme = DesktopAnwendungenZuDatei(datei);
    if (programme.isEmpty()) {
        MeldungHinweis(QStringLiteral("Für diesen Dateityp ist kein Programm eingerichtet."));
        return;
    }
    QStringList namen;
    for (const TDesktopAnwendung &p : programme)
        namen << p.Name;
    // The dialog numbers its own buttons from 100 in the order of namen, so 102 means
    // programme[2]. An answer outside the list, as after cancelling, ends the method below.
    const int wahl = AuswahlMitEigenenSchaltflaechen(QStringLiteral("Mit welchem Programm soll das Dokument geöffnet werden?"), namen) - 100;
    if (wahl < 0 || wahl >= programme.size())
        return;
    // The first part is the program, the rest are its arguments. They are started without a shell,
    // so spaces in the file name need no quoting.
    QStringList befehl = DesktopBefehlZerlegen(programme[wahl].Befehl, datei);
    if (befehl.isEmpty())
        return;
    const QString programm = befehl.takeFirst();
    QProcess::startDetached(programm, befehl);
}

// The settings dialog is reached through a registered function; without one nothing happens.
// Result 0 rebuilds the tabs, because the set of active kinds may have changed.
void TFR_Dokumentenverwaltung01::EinstellungenBearbeiten(bool)
{
    const auto &dialog = ferolt::contacts::lookupEntryDialogs().KonfigurationsDialogAnzeigen;
    if (dialog && dialog(9, 0) == 0)
        TabsEinrichten();
}

// Sets up the disk browser on first use; m_ordner doubles as the mark that this has been done.
void TFR_Dokumentenverwaltung01::festplatteAktivieren()
{
    if (m_ordner)
        return;
    // Two models, because tree and list need different filters: this one shows folders only, the
    // second one files as well.
    m_ordner = new QFileSystemModel(this);
    m_ordner->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    m_ordner->setRootPath(QDir::homePath());
    VirtualExplorerTreeview->setModel(m_ordner);
    VirtualExplorerTreeview->setRootIndex(m_ordner->index(QDir::homePath()));
    // Column 0 holds the name; size, type and date are hidden in the tree.
    for (int c = 1; c < m_ordner->columnCount(); ++c)
        VirtualExplorerTreeview->hideColumn(c);
    m_dateien = new QFileSystemModel(this);
    m_dateien->setFilter(QDir::AllEntries | QDir::NoDotAndDotDot);
    m_dateien->setRootPath(QDir::homePath());
    VirtualExplorerListview->setModel(m_dateien);
    // Shows a folder in the path field and the list. setRootPath() returns the index of the
    // folder, which the list needs as its root. The handlers below capture this helper by value,
    // as it is a local of this method.
    auto zeigen = [this](const QString &pfad) {
        VirtualExplorerComboboxPfad->setText(pfad);
        VirtualExplorerListview->setRootIndex(m_dateien->setRootPath(pfad));
    };
    zeigen(QDir::homePath());
    connect(VirtualExplorerTreeview, &QTreeView::clicked, this, [this, zeigen](const QModelIndex &i) { zeigen(m_ordner->filePath(i)); });
    connect(VirtualExplorerComboboxPfad, &QLineEdit::returnPressed, this, [this, zeigen] {
        // A typed path that is not a folder is ignored and the list stays where it was.
        if (QFileInfo(VirtualExplorerComboboxPfad->text()).isDir())
            zeigen(VirtualExplorerComboboxPfad->text());
    });
    connect(VirtualExplorerListview, &QListView::doubleClicked, this, [this, zeigen](const QModelIndex &i) {
        if (m_dateien->isDir(i))
            zeigen(m_dateien->filePath(i));
    });
}

bool TFR_Dokumentenverwaltung01::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type t = event->type();
    if (t == QEvent::DragEnter || t == QEvent::DragMove || t == QEvent::Drop) {
        auto *d = static_cast<QDropEvent *>(event);
        // Only the frame's own file list, by object: another program's drop is refused.
        const bool eigene = VirtualExplorerListview && d->source() == VirtualExplorerListview && !hinweisAngezeigt();
        // Returning true keeps the event from the grid, which might otherwise accept a foreign
        // drag on its own.
        if (!eigene) {
            event->ignore();
            return true;
        }
        // Set to copy, so that the dragged files are not taken for moved and stay where they are.
        d->setDropAction(Qt::CopyAction);
        d->accept();
        if (t == QEvent::Drop) {
            QStringList pfade;
            // The paths come from the selection in the list, not from the dragged data. A list
            // view has one column, so each file gives one index.
            for (const QModelIndex &i : VirtualExplorerListview->selectionModel()->selectedIndexes())
                pfade << m_dateien->filePath(i);
            DateienAblegen(pfade, VirtualExplorerComboboxPfad->text());
        }
        return true;
    }
    return ListPageFrame::eventFilter(watched, event);
}

// ---- entries

TFR_Dokumentenverwaltung01 *DokumentenverwaltungFrame() { return letzterFrame().data(); }

// Makes the frame for a host panel or reuses the one already there, points it at the given kind
// and owner and loads the list. For a reused frame the same data module is filled with the new
// values. Kind, owner and write protection have to be in place before TabsEinrichten(), which
// reads them.
QWidget *DokumentenverwaltungFrameErzeugen(db::FbTransaction *Transaktion, QWidget *Parent, TDokumentArt DokumentArt, int ReferenzID,
                                           bool SchreibschutzAktiv)
{
    QPointer<TFR_Dokumentenverwaltung01> &f = letzterFrame();
    // One frame per host panel: a frame elsewhere stays with its host.
    TFR_Dokumentenverwaltung01 *frame = f && f->parentWidget() == Parent ? f.data() : nullptr;
    // Holds a new data module until the frame takes it over, so it is freed if something throws
    // before that.
    std::unique_ptr<TFR_DokumentenverwaltungDM> neu;
    TFR_DokumentenverwaltungDM *dm = frame ? &frame->DM() : nullptr;
    if (!dm) {
        neu = std::make_unique<TFR_DokumentenverwaltungDM>();
        dm = neu.get();
    }
    dm->ZuVerwendendeImportTransaktion = Transaktion;
    dm->useTransaction(Transaktion);
    dm->UebergebeneDokumentArt = DokumentArt;
    // dkaAlle has no table of its own; dkaKunden stands in until TabsEinrichten() has chosen a
    // tab.
    dm->ZuVerwendendeDokumentArt = DokumentArt == dkaAlle ? dkaKunden : DokumentArt;
    dm->SchreibschutzAktiv = SchreibschutzAktiv;
    // An ID below 1 becomes 0, meaning no particular owner; the query then has no REFERENCEID
    // condition.
    dm->ZuVerwendendeReferenzID = ReferenzID < 1 ? 0 : ReferenzID;
    dm->ZuVerwendendeReferenzBezeichnung.clear();
    dm->ZuVerwendendeReferenzBezeichnung_Anzeige.clear();
    if (ReferenzID > 0)
        ReferenzBezeichnungZuDokumentArtErmitteln(dm->transaction(), dm->ZuVerwendendeDokumentArt, ReferenzID, dm->ZuVerwendendeReferenzBezeichnung,
                                                  dm->ZuVerwendendeReferenzBezeichnung_Anzeige);
    if (!frame) {
        // The destroyed signal used below is sent by QObject's destructor, after the frame's own
        // has finished. The module is therefore still alive when the frame's destructor closes its
        // dataset.
        frame = new TFR_Dokumentenverwaltung01(*neu.release(), Parent);
        // The frame owns its data module.
        QObject::connect(frame, &QObject::destroyed, [d = &frame->DM()] { delete d; });
        listPagePlaceIntoPanel(frame, Parent);
        f = frame;
    }
    frame->TabsEinrichten();
    return frame;
}

// Frees the frame made last, if it still exists. Deleting it also deletes its data module and
// empties the shared pointer, so a second call does nothing.
void DokumentenverwaltungFrameFreigeben()
{
    if (TFR_Dokumentenverwaltung01 *f = letzterFrame().data()) {
        f->Vorschau->Schliessen();
        f->DM().close();
        delete f;
    }
}

// The data module lives and dies with its frame, so releasing the frame covers both.
void DokumentenverwaltungDatenmodulFreigeben() { DokumentenverwaltungFrameFreigeben(); }

// Reaches only the frame made last; frames in other hosts keep their shortcuts as they are.
void DokumentenverwaltungShortcutsSetzen(bool Setzen)
{
    if (TFR_Dokumentenverwaltung01 *f = letzterFrame().data())
        f->ShortcutsSetzen(Setzen);
}

// Registers this frame as the documents page of the contact and product windows. They get it
// through callbacks and need not know this class; the call has to come before such a window asks
// for its page.
void DokumentenverwaltungSeitenInstallieren()
{
    ferolt::contacts::setKontaktSeitenAnbieter(ferolt::contacts::KontaktSeite::Dokumente,
                                               [](QWidget *parent, db::FbTransaction *t, int kontaktTyp, int kontaktID, bool schreibschutz) {
                                                   // The contact's own kind: a prospect's files are not a supplier's.
                                                   const TDokumentArt art = kontaktTyp >= 1 && kontaktTyp <= 4 ? TDokumentArt(kontaktTyp) : dkaKunden;
                                                   // Contact type 2 is passed on as kind 2; 0 or 7 lies
                                                   // outside 1 to 4 and is treated as dkaKunden.
                                                   return DokumentenverwaltungFrameErzeugen(t, parent, art, kontaktID, schreibschutz);
                                               });
    ferolt::products::setProduktSeitenAnbieter(ferolt::products::ProduktSeite::Dokumente,
                                               [](QWidget *parent, db::FbTransaction *t, int produktID, bool schreibschutz, bool) {
                                                   return DokumentenverwaltungFrameErzeugen(t, parent, dkaProdukte, produktID, schreibschutz);
                                               });
}

// ---- opening with a chosen program

namespace {

// The keys of a desktop file's main group (no translations).
QHash<QString, QString> desktopEintrag(const QString &pfad)
{
    // An unreadable file gives an empty table; the caller then finds no Type entry and skips it.
    QHash<QString, QString> e;
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return e;
    bool gruppe = false;
    while (!f.atEnd()) {
        const QString zeile = QString::fromUtf8(f.readLine()).trimmed();
        if (zeile.startsWith(QLatin1Char('['))) {
            // Further groups, such as those of extra actions, have their own Name and Exec, which
            // would overwrite the main ones if they were read too.
            gruppe = zeile == QLatin1String("[Desktop Entry]");
            continue;
        }
        // Splits at the first "=", so "Exec=env A=1 prog" keeps "env A=1 prog" as its value. A
        // translated entry like "Name[de]" is stored under that full key and does not replace
        // "Name".
        const int gleich = zeile.indexOf(QLatin1Char('='));
        if (gruppe && gleich > 0 && !zeile.startsWith(QLatin1Char('#')))
            e.insert(zeile.left(gleich).trimmed(), zeile.mid(gleich + 1).trimmed());
    }
    return e;
}

} // namespace

// Lists the programs whose desktop files name the file's MIME type, in search order: the user's
// own folder first, then the system folders. The result is empty when none fits, which
// OeffnenMit() reports to the user.
QList<TDesktopAnwendung> DesktopAnwendungenZuDatei(const QString &datei)
{
    const QString typ = QMimeDatabase().mimeTypeForFile(datei).name();
    QList<TDesktopAnwendung> liste;
    QStringList gesehen;
    // The desktop's own search order for desktop files.
    QString heim = qEnvironmentVariable("XDG_DATA_HOME");
    if (heim.isEmpty())
        heim = QDir::homePath() + QStringLiteral("/.local/share");
    QString system = qEnvironmentVariable("XDG_DATA_DIRS");
    // The fallback folders are those the XDG base directory specification gives for an unset or
    // empty variable.
    if (system.isEmpty())
        system = QStringLiteral("/usr/local/share:/usr/share");
    QStringList ordnerListe{heim + QStringLiteral("/applications")};
    for (const QString &o : system.split(QLatin1Char(':'), Qt::SkipEmptyParts))
        ordnerListe << o + QStringLiteral("/applications");
    for (const QString &ordner : std::as_const(ordnerListe)) {
        QDirIterator it(ordner, {QStringLiteral("*.desktop")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString pfad = it.next();
            // The path below the applications folder identifies an entry, so the same relative
            // name in two folders counts as one program.
            const QString id = QDir(ordner).relativeFilePath(pfad);
            if (gesehen.contains(id))
                continue;
            // Noted before the entry is judged. A file in the user's folder with Hidden=true thus
            // also suppresses the system's file of the same name.
            gesehen << id;
            const QHash<QString, QString> e = desktopEintrag(pfad);
            const QStringList typen = e.value(QStringLiteral("MimeType")).split(QLatin1Char(';'), Qt::SkipEmptyParts);
            // The type has to be listed literally: a program that names only text/plain is not
            // offered for a file recognised as text/csv.
            if (e.value(QStringLiteral("Type")) != QLatin1String("Application") || e.value(QStringLiteral("NoDisplay")) == QLatin1String("true")
                || e.value(QStringLiteral("Hidden")) == QLatin1String("true") || !typen.contains(typ))
                continue;
            const QString befehl = e.value(QStringLiteral("Exec"));
            if (!befehl.isEmpty())
                liste << TDesktopAnwendung{e.value(QStringLiteral("Name")), befehl};
        }
    }
    return liste;
}

// Turns an Exec line into program and arguments. "editor --new %F" with "/tmp/a b.pdf" gives three
// parts, "editor", "--new" and "/tmp/a b.pdf"; the blank does no harm, because the line is split
// before the file name is put in.
QStringList DesktopBefehlZerlegen(const QString &befehl, const QString &datei)
{
    QStringList teile = QProcess::splitCommand(befehl);
    QStringList ergebnis;
    bool dateiGesetzt = false;
    for (const QString &t : std::as_const(teile)) {
        if (t == QLatin1String("%f") || t == QLatin1String("%F") || t == QLatin1String("%u") || t == QLatin1String("%U")) {
            ergebnis << datei;
            dateiGesetzt = true;
            continue;
        }
        // Other field codes name nothing here; a literal percent stays one.
        QString rein;
        // Copies the argument without its field codes: "50%%" becomes "50%", while "%c" becomes
        // empty and is dropped. A single percent at the very end has no partner and is kept.
        for (int i = 0; i < t.size(); ++i) {
            if (t[i] == QLatin1Char('%') && i + 1 < t.size()) {
                if (t[i + 1] == QLatin1Char('%'))
                    rein += QLatin1Char('%');
                ++i;
                continue;
            }
            rein += t[i];
        }
        if (!rein.isEmpty())
            ergebnis << rein;
    }
    // A command without a place for the file gets it as its last argument. An empty command stays
    // empty, so the caller can tell that there is nothing to start.
    if (!ergebnis.isEmpty() && !dateiGesetzt)
        ergebnis << datei;
    return ergebnis;
}
