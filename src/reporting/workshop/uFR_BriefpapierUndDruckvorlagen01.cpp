/*
 * Shows print templates in tabs by kind, lists one kind's templates from the company database,
 * previews the focused one with sample data and starts creating, importing, editing and deleting.
 * The current tab decides everything else: its page index gives the report kind and the group, and
 * the group gives the table, the right and the dialogs. A tab change runs through
 * SeiteZurReportArtAnzeigen to FrameAktualisieren, which reads the rows, restores the focus and
 * then updates preview and actions. One report object is shared by the template, the sample data
 * and the preview, so those three must go before it does. While m_laedt is set, the grid's signals
 * leave preview and actions alone.
 */
#include "uFR_BriefpapierUndDruckvorlagen01.h"

#include "uFO_DruckvorlagenNeuBearbeiten01.h"
#include "uFO_VorlagenBeispieldaten.h"

#include "reporting/lists/Entwicklermodus.h"
#include "reporting/uUN_Reportvorlage.h"
#include "reporting/uUN_Reportvorlagen.h"
#include "reporting/uUN_Vorschauvorgang.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/SplitterAnteilSpeicher.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_EventRegistrierung.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TypUmwandlungsroutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyRecords.h"
#include "01_Stammdaten/01_Kontaktverwaltung/EditorSupport.h"
#include "documents/model/DocumentEditorEntries.h"
#include "documents/model/DocumentKindTraits.h"
#include "platform/core/FeroltException.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/report/Report.h"
#include "platform/report/ReportTemplate.h"
#include "platform/ui/CompactTabs.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"
#include "platform/ui/grid/UnboundTableModel.h"
#include "ui/grids/GridLayoutFiles.h"
#include "ui/grids/ListTitleBar.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

#include <QAction>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSplitter>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace ferolt::workshop {

namespace {

// One page of the workshop. Its position in Seiten is the page index that tabs carry as their data
// and that gruppe() compares with fixed bounds.
struct Seite
{
    // UTF-8 text because of the umlauts, so it has to be read with QString::fromUtf8; vorgang is
    // read the same way.
    const char *titel;
    TReportArt art;
    const char *vorgang; // the document label, empty for none
    // True leaves the tab out unless Entwicklermodus() holds when the frame is built; switching
    // the mode later does not add it to an open frame.
    bool nurEntwickler;
};

// The order is a contract with gruppe(): pages 0 and 1 are letterheads, 2 to 10 document kinds, 11
// to 16 lists. A row inserted or moved here needs those bounds adjusted, or its page works on the
// wrong table and asks for the wrong right.
const Seite Seiten[] = {
    {"Briefpapier", repaBriefpapierDruckvorlagen, "", false},
    {"Briefpapier (Listen)", repaBriefpapierListen, "", true},
    {"Angebote", repaDruckvorlagenAngebote, "...Angebot", false},
    {"Aufträge", repaDruckvorlagenAuftraege, "...Auftrag", false},
    {"Lieferscheine", repaDruckvorlagenLieferscheine, "...Lieferschein", false},
    {"Rechnungen", repaDruckvorlagenRechnungen, "...Rechnung", false},
    {"Gutschriften", repaDruckvorlagenGutschriften, "...Gutschrift", false},
    {"Mahnungen", repaDruckvorlagenMahnungen, "...Mahnung", false},
    {"Briefe", repaDruckvorlagenBriefe, "...Brief", false},
    {"Preisanfragen", repaDruckvorlagenPreisanfragen, "...Preisanfrage", false},
    {"Bestellungen", repaDruckvorlagenBestellungen, "...Bestellung", false},
    {"Listen (Stammdaten)", repaStammdatenlisten, "", true},
    {"Listen (Allgemeine Geschäftsentwicklung)", repaListenFuerAllgemeineGeschaeftsentwicklung, "", true},
    {"Listen (Umsatzauswertungen)", repaListenFuerUmsatzauswertungen, "", true},
    {"Listen (Auftragseingangauswertungen)", repaListenFuerAuftragseingangauswertungen, "", true},
    {"Listen (Finanzen)", repaListenFuerFinanzen, "", true},
    {"Listen (Rohertragauswertungen)", repaListenFuerRohertragauswertungen, "", true},
};

// Indexed by the LANGUAGE number of a template row: 0 gives "alle", 2 gives "EN", 8 gives "IT".
// The caller tests the range first, as at() does not accept an index outside the list.
const QStringList &sprachKuerzel()
{
    static const QStringList s{QStringLiteral("alle"), QStringLiteral("DE"), QStringLiteral("EN"), QStringLiteral("FR"),
                               QStringLiteral("RU"),   QStringLiteral("TR"), QStringLiteral("ZH"), QStringLiteral("ES"),
                               QStringLiteral("IT")};
    return s;
}

// The list's fields: the shown columns first, then the ones the actions read.
enum Feld { fName, fBearbeitet, fAbgeschlossen, fVersion, fSprache, fSystem, fID, fDatei, fSprachNr, fDatenArt, fAuswertungsArt };
// In the order of the enum Feld, since a field's number serves both as its place in a row and as
// its column index. These are the names of the list's own fields: NAME, VERSION and FILENAME are
// filled from differently named database columns depending on the group.
const QStringList &feldNamen()
{
    static const QStringList f{QStringLiteral("NAME"),      QStringLiteral("EDITDATE"),       QStringLiteral("FINALIZED"),
                               QStringLiteral("VERSION"),   QStringLiteral("LANGUAGE"),       QStringLiteral("IS_SYSTEM"),
                               QStringLiteral("ID"),        QStringLiteral("FILENAME"),       QStringLiteral("LANGUAGE_NO"),
                               QStringLiteral("STATISTIC_TYPE"), QStringLiteral("STATISTIC_SUBTYPE")};
    return f;
}
const QString exportName() { return QStringLiteral("Briefpapier und Druckvorlagen"); }

// The one open frame. The QPointer turns null by itself when the panel that owns the frame
// destroys it, so no dangling pointer is handed out afterwards.
QPointer<TFR_BriefpapierUndDruckvorlagen01> &frame()
{
    static QPointer<TFR_BriefpapierUndDruckvorlagen01> f;
    return f;
}

// Builds a flat button that stands for an action: a click triggers the action, and the button
// follows the action's enabled and visible state. The action's text is copied once only, so a
// caller may give the returned button a shorter caption that later changes of the action do not
// overwrite.
QPushButton *link(QAction *a, QWidget *eltern, QLayout *layout)
{
    auto *b = new QPushButton(a->text(), eltern);
    b->setFlat(true);
    b->setStyleSheet(QStringLiteral("QPushButton { text-align: left; color: #1a4f9c; } QPushButton:disabled { color: #9a9a9a; }"));
    b->setObjectName(QStringLiteral("lnk") + a->objectName());
    QObject::connect(b, &QPushButton::clicked, a, &QAction::trigger);
    // The button is the context object, so the connection ends with it although the action may
    // live longer.
    QObject::connect(a, &QAction::changed, b, [a, b] {
        b->setEnabled(a->isEnabled());
        b->setVisible(a->isVisible());
    });
    // The signal reports later changes only; the state the action has now must be taken over by
    // hand.
    b->setEnabled(a->isEnabled());
    if (!a->isVisible())
        b->setVisible(false);
    layout->addWidget(b);
    return b;
}

} // namespace

// Builds the report side first and then the controls, because the signals connected further down
// already reach for both. The last step loads the first page, so the frame is filled when the
// constructor returns, while the preview waits for the first show event.
TFR_BriefpapierUndDruckvorlagen01::TFR_BriefpapierUndDruckvorlagen01(bool ImportAnzeigen, QWidget *parent)
    : FeroltFrame(parent), m_report(std::make_unique<report::Report>()), m_vorschau(std::make_unique<TBenutzerdefinierteVorschau>())
{
    setObjectName(QStringLiteral("FR_BriefpapierUndDruckvorlagen01"));
    m_vorlage = std::make_unique<TReportvorlage>(repaBriefpapierDruckvorlagen);
    m_vorlage->rpvDesignModus = true;
    m_vorlage->ReportZuweisen(m_report.get());
    // Works on the same report as the template. The suffix keeps its in-memory tables apart from
    // those of another instance that may be open at the same time.
    m_daten = std::make_unique<TVorlagenBeispieldaten>(*m_report, QStringLiteral("_Uebersicht"));

    auto *haupt = new QVBoxLayout(this);
    auto *titel = new QLabel(QStringLiteral("Drucklayout-Werkstatt"), this);
    QFont f = titel->font();
    f.setPointSize(f.pointSize() + 4);
    f.setBold(true);
    titel->setFont(f);
    haupt->addWidget(titel);
    RzPageControlBriefpapierUndDruckvorlagen = new QTabBar(this);
    RzPageControlBriefpapierUndDruckvorlagen->setObjectName(QStringLiteral("RzPageControlBriefpapierUndDruckvorlagen"));
    RzPageControlBriefpapierUndDruckvorlagen->setExpanding(false);
    // Closer tabs: the kinds' ten titles fit the work area of a 1024-pixel screen whole.
    ferolt::ui::compactTabs(RzPageControlBriefpapierUndDruckvorlagen);
    // Titles stay whole; a bar too narrow even for the close tabs scrolls.
    RzPageControlBriefpapierUndDruckvorlagen->setElideMode(Qt::ElideNone);
    RzPageControlBriefpapierUndDruckvorlagen->setUsesScrollButtons(true);
    // The list tabs serve template developers only. They are left out, not hidden: the bar's
    // scrolling miscounts hidden tabs. Each tab keeps its page index, which decides the kind.
    for (int seite = 0; seite < int(std::size(Seiten)); ++seite)
        if (!Seiten[seite].nurEntwickler || Entwicklermodus()) {
            const int i = RzPageControlBriefpapierUndDruckvorlagen->addTab(QString::fromUtf8(Seiten[seite].titel));
            // The position in the bar is not the page index: without developer mode page 1 is left
            // out, so "Angebote" is the second tab, at position 1, but carries page 2.
            RzPageControlBriefpapierUndDruckvorlagen->setTabData(i, seite);
        }
    haupt->addWidget(RzPageControlBriefpapierUndDruckvorlagen);

    auto *arbeit = new QHBoxLayout;
    haupt->addLayout(arbeit, 1);
    arbeit->addWidget(aktionsPanelBauen(ImportAnzeigen));
    Splitter = new QSplitter(Qt::Vertical, this);
    Splitter->setObjectName(QStringLiteral("Splitter"));
    arbeit->addWidget(Splitter, 1);
    auto *liste = new QGroupBox(QStringLiteral("Vorlagen-Liste"), Splitter);
    auto *ll = new QVBoxLayout(liste);
    gridBauen(liste);
    ll->addWidget(cxGrid);
    auto *vorschau = new QGroupBox(QStringLiteral("Vorschau"), Splitter);
    auto *vl = new QVBoxLayout(vorschau);
    lblVorschauFehler = new QLabel(vorschau);
    lblVorschauFehler->setObjectName(QStringLiteral("lblVorschauFehler"));
    lblVorschauFehler->setWordWrap(true);
    lblVorschauFehler->hide();
    vl->addWidget(lblVorschauFehler);
    pnlVorschau = new QWidget(vorschau);
    pnlVorschau->setObjectName(QStringLiteral("pnlVorschau"));
    pnlVorschau->setMinimumHeight(200);
    vl->addWidget(pnlVorschau, 1);
    Splitter->setStretchFactor(0, 1);
    Splitter->setStretchFactor(1, 2);

    // Connected only after the tabs are added, because a QTabBar makes its first tab current and
    // reports that. The test for a negative page covers a bar without a current tab, for which
    // Seiten must not be read.
    connect(RzPageControlBriefpapierUndDruckvorlagen, &QTabBar::currentChanged, this, [this](int) {
        if (const int s = aktuelleSeite(); s >= 0)
            SeiteZurReportArtAnzeigen(Seiten[s].art);
    });
    // A filter changes the rows and maybe the focused one without a focus change of its own.
    const auto zeileGewechselt = [this] {
        // Rows shown anew (a filter) keep the template focused before when they show it.
        if (!m_laedt && FokussierteID() <= 0 && cxGridView->rowCount() > 0 && !VorlageFokussieren(m_fokusID))
            ersteZeileFokussieren();
        // Remembers the last template that really had the focus. A filter that hides every row
        // gives ID 0 and leaves the memory alone, so the same template gets the focus back when
        // the filter is removed.
        if (FokussierteID() > 0)
            m_fokusID = FokussierteID();
        // During a reload the rows are exchanged and the focus moves several times;
        // FrameAktualisieren updates preview and actions once at its end instead.
        if (!m_laedt) {
            VorlagenvorschauAnzeigen();
            ActionsDeAktivieren();
        }
    };
    connect(cxGridView, &grid::GridView::focusChanged, this, zeileGewechselt);
    connect(cxGridView, &grid::GridView::rowsChanged, this, zeileGewechselt);
    connect(cxGridView, &grid::GridView::filterChanged, this, zeileGewechselt);
    // The selection can change while the focus stays. Only the actions depend on the number of
    // selected rows, so the preview is not rendered again here.
    connect(cxGridView->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!m_laedt)
            ActionsDeAktivieren();
    });
    // Goes through the action instead of calling VorlageBearbeiten directly, so a double click
    // does nothing while editing is disabled. Group rows are passed over.
    connect(cxGrid, &grid::GridControl::rowDoubleClicked, this, [this](int row) {
        if (cxGridView->rowKind(row) == grid::RowKind::Data && ActionBearbeiten->isEnabled())
            ActionBearbeiten->trigger();
    });
    m_speicher = std::make_unique<TSplitterAnteilSpeicher>([this] { return Splitter; }, QStringLiteral("Splitter"), 33);
    FormEinstellungenWiederherstellen(m_speicher.get(), objectName());
    // Called by hand because the first tab is current already and no change will be signalled.
    SeiteZurReportArtAnzeigen(repaBriefpapierDruckvorlagen);
}

// Takes the frame apart in a fixed order: first the event, so that no refresh arrives any more,
// then the settings while splitter and grid still exist, then the helpers. The preview, template
// and sample data all refer to m_report, which as a member outlives this body.
TFR_BriefpapierUndDruckvorlagen01::~TFR_BriefpapierUndDruckvorlagen01()
{
    ereignisAbmelden();
    try {
        FormEinstellungenSpeichern(m_speicher.get(), objectName());
        if (const QString datei = listLayoutFile(this); !datei.isEmpty())
            GridLayoutSpeichern(cxGrid, datei);
    } catch (...) {
        // A layout that cannot be written is not worth an error while the area closes.
    }
    m_gridActions.reset();
    // Detaches the grid from the model before the frame's children are destroyed, so the view does
    // not depend on the order in which Qt deletes the two.
    cxGridView->setDataModel(nullptr);
    m_vorschau.reset();
    m_vorlage.reset();
    m_daten.reset();
}

// Creates the grid with one column for each field, in field order, so that column(fName) and the
// other enum values address the right column. The rows come later from FrameAktualisieren.
void TFR_BriefpapierUndDruckvorlagen01::gridBauen(QWidget *Eltern)
{
    cxGrid = new grid::GridControl(Eltern);
    cxGrid->setObjectName(QStringLiteral("cxGridBriefpapierUndDruckvorlagen"));
    m_modell = new grid::UnboundTableModel(feldNamen(), this);
    // A data view (its rows held by the overview): the view options and exports serve data views.
    cxGridView = cxGrid->addView(grid::ViewKind::DBTable, QStringLiteral("cxGridBriefpapierUndDruckvorlagenDBTableView1"));
    // locateKey searches this field, and VorlageFokussieren relies on it to find a template again
    // after the rows were exchanged.
    cxGridView->setKeyFieldName(QStringLiteral("ID"));
    // The name column's caption follows the kind group (SeiteZurReportArtAnzeigen).
    const QStringList titel{QStringLiteral("Name"), QStringLiteral("Zuletzt bearbeitet am"), QStringLiteral("Abgeschlossen"),
                            QStringLiteral("Version"), QStringLiteral("Sprache"), QStringLiteral("System")};
    // There are eleven fields but six captions; value() gives an empty caption for the rest, where
    // at() would not allow the index.
    for (int f = 0; f < feldNamen().size(); ++f) {
        grid::GridColumn *c = cxGridView->addColumn(cxGridView->name() + feldNamen().at(f), feldNamen().at(f), titel.value(f));
        if (f == fAbgeschlossen || f == fSystem)
            c->setEditorKind(grid::EditorKind::CheckBox);
        // Changes only the display; the value stays a date and time, so it is not reduced to text.
        // A missing date gives an invalid QDateTime and thus an empty cell.
        if (f == fBearbeitet)
            c->editor().onGetDisplayText = [](const QVariant &v) { return v.toDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm")); };
        // The automatic width shares the list by these widths: the name takes the room the
        // check boxes, version and language do not need.
        if (f == fName)
            c->setWidth(600);
        else if (f == fBearbeitet)
            c->setWidth(130);
        // The fields from fID on serve the code only. They are kept out of the customization too,
        // so the user cannot bring them into view.
        if (f > fSystem) {
            c->setVisible(false);
            c->setVisibleForCustomization(false);
        }
    }
    cxGridView->setFilterRowVisible(true);
    cxGridView->setGroupByBox(false);
    cxGridView->setFilterBoxVisible(false);
    cxGridView->setColumnAutoWidth(true);
    cxGridView->caseInsensitive = true;
    cxGridView->editing = false;
    // The columns must exist before a stored layout can be applied to them. An empty file name
    // means that there is no layout to load.
    if (const QString datei = listLayoutFile(this); !datei.isEmpty())
        GridLayoutLaden(cxGrid, datei);
    GridSpeicherOptionenRegistrieren(cxGrid);
    cxGridView->setDataModel(m_modell);
    cxGrid->setActiveView(cxGridView);

    m_popup = new QMenu(this);
    cxGrid->setPopupMenu(m_popup);
    m_gridActions = std::make_unique<TGridActionsBereitstellen>(cxGrid);
    m_gridActions->gabDruckOptionen.TabellenName = exportName();
    m_gridActions->gabDruckOptionen.DruckOptionenAnzeigen = true;
    m_gridActions->gabDruckOptionen.PDFNachErzeugungAnzeigen = true;
    m_gridActions->gabMenuItemClickEvent = [this](TGridActionsBereitstellen *) { ansichtsMenuAktualisieren(); };
    // The menu is emptied and filled anew each time it opens; without the clear() its entries
    // would pile up with every right click.
    connect(m_popup, &QMenu::aboutToShow, this, [this] {
        m_popup->clear();
        m_popup->addMenu(QStringLiteral("Ansicht-Optionen"));
        m_gridActions->AktualisiereGridZeiger(cxGrid, exportName(), daDruckLayoutWerkstatt);
        TGridActionsAnsichtsOptionen o;
        AnsichtsOptionenAlleAktivieren(o);
        // Must follow the call that switches all options on, which would otherwise set it again.
        o.Tabellenfilter = false;
        m_gridActions->ErgaenzeMenuEintraege(o);
    });
}

// The menu belongs to another part of the program that may have registered a function for it; when
// none is registered nothing happens.
void TFR_BriefpapierUndDruckvorlagen01::ansichtsMenuAktualisieren()
{
    if (const auto &f = gridAktionsDienste().ansichtsMenuAktualisieren; f)
        f(cxGrid, exportName(), daDruckLayoutWerkstatt, uaKeineAngabe);
}

// Builds the actions, their buttons and the choice of a sample document. It runs before the grid
// exists, so nothing here may touch cxGridView; the handlers reach for it only when they are
// triggered.
QWidget *TFR_BriefpapierUndDruckvorlagen01::aktionsPanelBauen(bool ImportAnzeigen)
{
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pnlAktionen"));
    panel->setFixedWidth(220);
    auto *pl = new QVBoxLayout(panel);
    pl->setContentsMargins(0, 0, 0, 0);
    auto aktion = [this](const QString &text, const QString &name, const QKeySequence &taste) {
        auto *a = new QAction(text, this);
        a->setObjectName(name);
        a->setShortcut(taste);
        // The keys work only while the focus is in this frame or one of its children, so F2 to F5
        // stay free for other areas. For that the action must also be added to the frame, as the
        // next line does.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(a);
        return a;
    };
    ActionNeuErstellen = aktion(QStringLiteral("Neue Vorlage erstellen..."), QStringLiteral("ActionNeuErstellen"), Qt::Key_F2);
    ActionNeuImportieren = aktion(QStringLiteral("Neue Vorlage importieren..."), QStringLiteral("ActionNeuImportieren"), {});
    ActionBearbeiten = aktion(QStringLiteral("Eintrag bearbeiten..."), QStringLiteral("ActionBearbeiten"), Qt::Key_F3);
    ActionLoeschen = aktion(QStringLiteral("Eintrag löschen"), QStringLiteral("ActionLoeschen"), Qt::Key_F4);
    // Has no button in the panel and is reached through F5. It renders the preview again without
    // reading the list.
    ActionVorschauAktualisieren = aktion(QStringLiteral("Aktualisieren"), QStringLiteral("ActionVorschauAktualisieren"), Qt::Key_F5);
    ActionEinstellungen = aktion(QStringLiteral("Einstellungen..."), QStringLiteral("ActionEinstellungen"), {});
    // Hiding carries over to the button through link(), which is called further down and takes
    // over the state set here.
    ActionNeuImportieren->setVisible(ImportAnzeigen);
    ActionNeuImportieren->setEnabled(ImportAnzeigen);
    // The default templates are chosen on the configuration dialog's page of the print and
    // export options; without that dialog there is nothing to open.
    ActionEinstellungen->setEnabled(bool(ferolt::contacts::lookupEntryDialogs().KonfigurationsDialogAnzeigen));

    // Within this method the name hides the member function gruppe(); here it means this helper,
    // which adds a titled box to the panel.
    auto gruppe = [&](const QString &titel) {
        auto *g = new QGroupBox(titel, panel);
        g->setLayout(new QVBoxLayout);
        pl->addWidget(g);
        return g;
    };
    QGroupBox *neu = gruppe(QStringLiteral("Neue Vorlage..."));
    // The short caption goes to the button alone: the box title supplies the start of the
    // sentence, while the action keeps its full text.
    link(ActionNeuErstellen, neu, neu->layout())->setText(QStringLiteral("...erstellen"));
    link(ActionNeuImportieren, neu, neu->layout())->setText(QStringLiteral("...importieren"));
    QGroupBox *eintrag = gruppe(QStringLiteral("Eintrag..."));
    link(ActionBearbeiten, eintrag, eintrag->layout())->setText(QStringLiteral("...bearbeiten"));
    link(ActionLoeschen, eintrag, eintrag->layout())->setText(QStringLiteral("...löschen"));
    QGroupBox *sonstiges = gruppe(QStringLiteral("Sonstiges"));
    link(ActionEinstellungen, sonstiges, sonstiges->layout());
    gbDatenAnzeigen = gruppe(QStringLiteral("Daten anzeigen zu..."));
    lblVorgang = new QLabel(gbDatenAnzeigen);
    lblVorgang->setObjectName(QStringLiteral("lblVorgang"));
    gbDatenAnzeigen->layout()->addWidget(lblVorgang);
    // "- System -" stands for no chosen document, that is m_beispielVorgang 0. The field is
    // read-only, so a document can be set only through the button beside it.
    cxButtonEditVorgang = new QLineEdit(QStringLiteral("- System -"), gbDatenAnzeigen);
    cxButtonEditVorgang->setObjectName(QStringLiteral("cxButtonEditVorgang"));
    cxButtonEditVorgang->setReadOnly(true);
    btnVorgangWaehlen = new QToolButton(gbDatenAnzeigen);
    btnVorgangWaehlen->setObjectName(QStringLiteral("btnVorgangWaehlen"));
    btnVorgangWaehlen->setText(QStringLiteral("..."));
    btnVorgangWaehlen->setToolTip(QStringLiteral("Vorgang für die Vorschau auswählen"));
    auto *vorgangZeile = new QHBoxLayout;
    vorgangZeile->addWidget(cxButtonEditVorgang, 1);
    vorgangZeile->addWidget(btnVorgangWaehlen);
    static_cast<QVBoxLayout *>(gbDatenAnzeigen->layout())->addLayout(vorgangZeile);
    connect(btnVorgangWaehlen, &QToolButton::clicked, this, [this] { BeispielVorgangWaehlen(); });
    pl->addStretch();

    connect(ActionNeuErstellen, &QAction::triggered, this, [this] { VorlageNeuAnlegen(dkhNeuErstellung); });
    connect(ActionNeuImportieren, &QAction::triggered, this, [this] { VorlageNeuAnlegen(dkhImport); });
    connect(ActionBearbeiten, &QAction::triggered, this, [this] { VorlageBearbeiten(); });
    connect(ActionLoeschen, &QAction::triggered, this, [this] { VorlageLoeschen(); });
    connect(ActionVorschauAktualisieren, &QAction::triggered, this, [this] { VorlagenvorschauAnzeigen(); });
    connect(ActionEinstellungen, &QAction::triggered, this, [this] {
        const auto &dialog = ferolt::contacts::lookupEntryDialogs().KonfigurationsDialogAnzeigen;
        // The dialog tests its own right; a saved dialog may have changed the default templates.
        if (dialog && dialog(11, 0) == 0) {
            DruckUndExportOptionenNeuLaden(nullptr);
            FrameAktualisieren();
        }
    });
    return panel;
}

// The index into Seiten, taken from the tab's data and not from its position, or -1 when no tab is
// current. Code that indexes Seiten must rule out -1 first.
int TFR_BriefpapierUndDruckvorlagen01::aktuelleSeite() const
{
    const int i = RzPageControlBriefpapierUndDruckvorlagen->currentIndex();
    return i >= 0 ? RzPageControlBriefpapierUndDruckvorlagen->tabData(i).toInt() : -1;
}

TReportArt TFR_BriefpapierUndDruckvorlagen01::AktuelleReportArt() const
{
    const int s = aktuelleSeite();
    return s >= 0 ? Seiten[s].art : repaKeineAngabe;
}

// Derived from the page's position in Seiten: page 1 still belongs to the letterheads, page 10
// ("Bestellungen") is the last document kind and page 11 the first list. Without a current tab the
// -1 falls under the letterheads too.
TFR_BriefpapierUndDruckvorlagen01::Gruppe TFR_BriefpapierUndDruckvorlagen01::gruppe() const
{
    const int i = aktuelleSeite();
    if (i <= 1)
        return Gruppe::Briefpapier;
    return i <= 10 ? Gruppe::Vorgang : Gruppe::Liste;
}

// The first part of a right's name; rechtPruefen appends an underscore and the action. On
// "Rechnungen", editing therefore asks for xDrucklayoutWerkstatt_Druckvorlagen_Bearbeiten.
QString TFR_BriefpapierUndDruckvorlagen01::rechtPraefix() const
{
    switch (gruppe()) {
    case Gruppe::Briefpapier: return QStringLiteral("xDrucklayoutWerkstatt_BriefpapierVorlagen");
    case Gruppe::Vorgang: return QStringLiteral("xDrucklayoutWerkstatt_Druckvorlagen");
    case Gruppe::Liste: break;
    }
    return QStringLiteral("xDrucklayoutWerkstatt_Listenvorlagen");
}

// Tells the user about a missing right itself, so callers just return on false and must not add a
// message of their own.
bool TFR_BriefpapierUndDruckvorlagen01::rechtPruefen(const char *aktion) const
{
    if (RechtErteilt(rechtPraefix() + QLatin1Char('_') + QString::fromLatin1(aktion)))
        return true;
    MeldungFehlendeRechte();
    return false;
}

// Brings the frame to a report kind: tab, sample document, captions, event and finally the rows.
// It serves both the program and the user's click on a tab; in the second case the tab is current
// already and the loop changes nothing.
void TFR_BriefpapierUndDruckvorlagen01::SeiteZurReportArtAnzeigen(TReportArt Art)
{
    for (int i = 0; i < RzPageControlBriefpapierUndDruckvorlagen->count(); ++i)
        if (Seiten[RzPageControlBriefpapierUndDruckvorlagen->tabData(i).toInt()].art == Art &&
            RzPageControlBriefpapierUndDruckvorlagen->currentIndex() != i) {
            // Without the blocker the change would signal currentChanged, whose handler calls this
            // method again, and the list would be read twice.
            const QSignalBlocker stumm(RzPageControlBriefpapierUndDruckvorlagen);
            RzPageControlBriefpapierUndDruckvorlagen->setCurrentIndex(i);
        }
    const int i = aktuelleSeite();
    const Gruppe g = gruppe();
    // Only document templates show the data of a chosen document; letterheads and lists have
    // nothing to choose here.
    gbDatenAnzeigen->setVisible(g == Gruppe::Vorgang);
    lblVorgang->setText(QString::fromUtf8(Seiten[i].vorgang));
    // A new kind shows the system's own sample data again.
    cxButtonEditVorgang->setText(QStringLiteral("- System -"));
    m_beispielVorgang = 0;
    {
        const int vorgangsArt = VorgangsArtDerReportArt(Art);
        // The kind is tested before it is used as an index, since -1 would reach outside the
        // array. The button also needs a registered selection for the kind, or a click would have
        // nothing to open.
        btnVorgangWaehlen->setEnabled(vorgangsArt >= 0
                                      && bool(ferolt::documents::documentEditorEntries().Auswahl[std::size_t(vorgangsArt)]));
    }
    const QString name = g == Gruppe::Briefpapier ? QStringLiteral("Briefpapiername")
                         : g == Gruppe::Vorgang   ? QStringLiteral("Vorlagenname")
                                                  : QStringLiteral("Listenname");
    cxGridView->column(fName)->setCaption(name);
    cxGridView->column(fVersion)->setCaption(g == Gruppe::Liste ? QStringLiteral("Listenversion") : QStringLiteral("Version"));
    // Must name the same table per group as FrameAktualisieren, or changes to the list on screen
    // would go unnoticed.
    ereignisAnmelden(g == Gruppe::Briefpapier ? QStringLiteral("BAS_REPORTING_LAYOUTS")
                     : g == Gruppe::Vorgang   ? QStringLiteral("BAS_REPORTING_PRINTTEMPLATES")
                                              : QStringLiteral("BAS_REPORTING_LISTS"));
    FrameAktualisieren();
}

// Watches a table for changes through a small query that the event registration gets to refresh;
// each later opening of that query reloads the list. A change between two tabs of one group, such
// as "Angebote" to "Briefe", keeps the table and returns at once.
void TFR_BriefpapierUndDruckvorlagen01::ereignisAnmelden(const QString &Tabelle)
{
    TGlobal *g = Global();
    if (!g || !g->glEventRegistrierung || Tabelle == m_ereignisTabelle)
        return;
    ereignisAbmelden();
    try {
        const companycontext::CompanyDatabase d = companycontext::require(nullptr);
        db::TransactionOptions o;
        o.readOnly = true;
        o.isolation = db::Isolation::ReadCommitted;
        // A member, not a local, because the query needs its transaction for as long as it is
        // registered. With read committed, a reopened query sees what others have committed since.
        m_ereignisTransaktion = std::make_unique<db::FbTransaction>(d.connection, o);
        m_ereignisTransaktion->start();
        // The event refreshes this query; the list itself is read anew from its reopening.
        m_ereignisAbfrage = std::make_unique<db::FbQuery>(d.connection, m_ereignisTransaktion.get());
        // The row itself is not used; what counts is that the query opens. The table name is put
        // into the text because a parameter cannot stand for it, so it must come from the fixed
        // names in this code.
        m_ereignisAbfrage->sql() << QStringLiteral("select first 1 ID from %1").arg(Tabelle);
        connect(m_ereignisAbfrage.get(), &db::DataSet::afterOpen, this, [this] {
            if (!m_ereignisOeffnet && !m_laedt)
                FrameAktualisieren();
        });
        // The first opening raises afterOpen as well. The flag keeps it from reloading the list,
        // which the caller does right after anyway.
        m_ereignisOeffnet = true;
        m_ereignisAbfrage->open();
        m_ereignisOeffnet = false;
        // Set only once the query is open, so that after a failed opening the next call for this
        // table does not take it for registered and tries again.
        m_ereignisTabelle = Tabelle;
        g->glEventRegistrierung->EventHinzufuegen(Tabelle, m_ereignisAbfrage.get());
    } catch (const std::exception &) {
        // Without the event the list is still read on every change of tab and after each dialog.
        m_ereignisOeffnet = false;
        m_ereignisAbfrage.reset();
        m_ereignisTransaktion.reset();
    }
}

// Undoes the registration, and does nothing when there is none. The registration holds a plain
// pointer to the query, so it must be removed before the query is deleted, and the query goes
// before the transaction it was created with.
void TFR_BriefpapierUndDruckvorlagen01::ereignisAbmelden()
{
    if (!m_ereignisAbfrage)
        return;
    if (TGlobal *g = Global(); g && g->glEventRegistrierung)
        g->glEventRegistrierung->EventLoeschen(m_ereignisTabelle, m_ereignisAbfrage.get());
    m_ereignisAbfrage.reset();
    // A failed commit loses nothing, as the transaction only reads. The exception must not get
    // out, because the destructor calls this method too.
    try {
        if (m_ereignisTransaktion && m_ereignisTransaktion->isActive())
            m_ereignisTransaktion->commit();
    } catch (const std::exception &) {
    }
    m_ereignisTransaktion.reset();
    // Without this a later registration for the same table would be taken for already done.
    m_ereignisTabelle.clear();
}

// Reads the current kind's templates anew and puts the focus on FokusID, or for 0 on the template
// focused so far. If that one is gone or filtered out, the first data row takes the focus.
void TFR_BriefpapierUndDruckvorlagen01::FrameAktualisieren(std::int32_t FokusID)
{
    // Must be read before the rows are exchanged; afterwards the old focus can no longer be asked
    // for.
    const std::int32_t vorher = FokusID > 0 ? FokusID : FokussierteID();
    // From here until the rows and the focus are in place, the grid's signals and the event
    // query's reopening do not start work of their own.
    m_laedt = true;
    const Gruppe g = gruppe();
    const QString tabelle = g == Gruppe::Briefpapier ? QStringLiteral("BAS_REPORTING_LAYOUTS")
                            : g == Gruppe::Vorgang   ? QStringLiteral("BAS_REPORTING_PRINTTEMPLATES")
                                                     : QStringLiteral("BAS_REPORTING_LISTS");
    const QString name = g == Gruppe::Briefpapier ? QStringLiteral("LAYOUT_NAME")
                         : g == Gruppe::Vorgang   ? QStringLiteral("TEMPLATE_NAME")
                                                  : QStringLiteral("LIST_NAME");
    const QString version = g == Gruppe::Briefpapier ? QStringLiteral("LAYOUT_VERSION")
                            : g == Gruppe::Vorgang   ? QStringLiteral("TEMPLATE_VERSION")
                                                     : QStringLiteral("LIST_VERSION");
    // A letterhead names its file in another column than the other groups; the file of its first
    // page is the one previewed and checked before editing.
    const QString datei = g == Gruppe::Briefpapier ? QStringLiteral("FILENAME_PAGE1") : QStringLiteral("FILENAME");
    // Declared outside the try block, so the list is replaced in every case: after a failure it
    // holds the rows read up to then, possibly none.
    QVector<QVector<QVariant>> zeilen;
    try {
        const companycontext::CompanyDatabase d = companycontext::require(nullptr);
        // Reads only, and each refresh sees what others committed meanwhile.
        db::TransactionOptions o;
        o.readOnly = true;
        o.isolation = db::Isolation::ReadCommitted;
        db::FbTransaction t(d.connection, o);
        db::FbQuery q(d.connection, &t);
        // The flags use -1 for yes. In SQL a comparison with null is not true, so a row with a
        // null DELETED or ARCHIV is left out as well. Document templates with equal names are also
        // ordered by language.
        q.sql() << QStringLiteral("select * from %1 where (KIND = :KIND) and (DELETED<>-1) and (ARCHIV<>-1) order by %2%3")
                       .arg(tabelle, name, g == Gruppe::Vorgang ? QStringLiteral(", LANGUAGE") : QString());
        q.param(QStringLiteral("KIND")).setInteger(AktuelleReportArt());
        q.open();
        for (; !q.eof(); q.next()) {
            const int sprache = q.field(QStringLiteral("LANGUAGE")).asInteger();
            QVector<QVariant> z(feldNamen().size());
            z[fName] = q.field(name).asString();
            z[fBearbeitet] = q.field(QStringLiteral("EDITDATE")).asDateTime();
            z[fAbgeschlossen] = q.field(QStringLiteral("FINALIZED")).asInteger() == -1;
            z[fVersion] = q.field(version).asInteger();
            // A number without an abbreviation gives an empty cell instead of an index outside the
            // list.
            z[fSprache] = sprache >= 0 && sprache < sprachKuerzel().size() ? sprachKuerzel().at(sprache) : QString();
            z[fSystem] = q.field(QStringLiteral("IS_SYSTEM")).asInteger() == -1;
            z[fID] = q.field(QStringLiteral("ID")).asInteger();
            z[fDatei] = q.field(datei).asString();
            // The preview needs one definite language, so the number is brought into 1 to 8: a
            // template for "alle" (0) is previewed with 1, while the column beside it still shows
            // "alle".
            z[fSprachNr] = std::clamp(sprache, 1, 8);
            // Only the list table is asked for these two fields. In the other groups they stay
            // invalid values, which toInt() turns into 0.
            if (g == Gruppe::Liste) {
                z[fDatenArt] = q.field(QStringLiteral("STATISTIC_TYPE")).asInteger();
                z[fAuswertungsArt] = q.field(QStringLiteral("STATISTIC_SUBTYPE")).asInteger();
            }
            zeilen << z;
        }
        t.commit();
    } catch (const std::exception &e) {
        if (auto *fe = dynamic_cast<const FeroltException *>(&e))
            MeldungFehler(fe->message());
    }
    cxGridView->clearSelection();
    m_modell->setRows(std::move(zeilen));
    // The row focused before (or the new one), else the first the filter leaves.
    if (!VorlageFokussieren(vorher))
        ersteZeileFokussieren();
    // Also takes over a 0 when nothing is focused, so no template from the former rows is
    // remembered for a list that lacks it.
    m_fokusID = FokussierteID();
    // Has to be reset before the next two calls' work can be repeated by the user: from here on
    // focus and filter changes act again.
    m_laedt = false;
    VorlagenvorschauAnzeigen();
    ActionsDeAktivieren();
}

// A value of the focused record, hidden fields included. The record index counts the model's rows,
// not the filtered rows on screen. Without a focused record the result is an invalid QVariant,
// which reads as 0, false or an empty string.
QVariant TFR_BriefpapierUndDruckvorlagen01::fokusWert(int Feld) const
{
    const int r = cxGridView->focusedRecordIndex();
    return r >= 0 && r < m_modell->rowCount() ? m_modell->row(r).value(Feld) : QVariant();
}

// Gives 0 when no record is focused; callers therefore test for greater than 0.
std::int32_t TFR_BriefpapierUndDruckvorlagen01::FokussierteID() const { return fokusWert(fID).toInt(); }

// False when the ID is not positive or the view does not find it, which tells the caller to choose
// another row.
bool TFR_BriefpapierUndDruckvorlagen01::VorlageFokussieren(std::int32_t ID)
{
    return ID > 0 && cxGridView->locateKey(ID);
}

// Row numbers of the view include group rows, which hold no template, so the first row of kind
// Data is searched. An empty list leaves the focus as it is.
void TFR_BriefpapierUndDruckvorlagen01::ersteZeileFokussieren()
{
    for (int r = 0; r < cxGridView->rowCount(); ++r)
        if (cxGridView->rowKind(r) == grid::RowKind::Data) {
            cxGridView->setFocusedRowIndex(r);
            return;
        }
}

// The names as the list shows them now: in its order, and without the rows a filter hides.
QStringList TFR_BriefpapierUndDruckvorlagen01::VorlagenNamen() const
{
    QStringList n;
    for (int r = 0; r < cxGridView->rowCount(); ++r)
        if (cxGridView->rowKind(r) == grid::RowKind::Data)
            n << cxGridView->displayText(r, cxGridView->column(fName));
    return n;
}

// The full path for the focused template's file, or an empty string without one. The file need not
// exist; the callers test that themselves.
QString TFR_BriefpapierUndDruckvorlagen01::dateiDerFokussiertenZeile() const
{
    const QString datei = fokusWert(fDatei).toString();
    return FokussierteID() > 0 ? DruckvorlagenDateinameMitPfadBilden(datei, AktuelleReportArt()) : QString();
}

// Sets the actions from the focused row, the number of selected rows and the group. It looks at no
// rights: those are tested when an action runs, so the user gets a message instead of a grey
// button.
void TFR_BriefpapierUndDruckvorlagen01::ActionsDeAktivieren()
{
    // Delete, like edit, works on exactly one row.
    const bool eine = FokussierteID() > 0 && cxGridView->selectedRecordCount() <= 1;
    const bool liste = gruppe() == Gruppe::Liste;
    // The list tabs are there only in developer mode; there their templates are made and edited too.
    ActionNeuErstellen->setEnabled(!liste || Entwicklermodus());
    // No selected row is enough, because the focused one counts. With two or more rows selected,
    // edit and delete are both off.
    ActionBearbeiten->setEnabled(eine && (!liste || Entwicklermodus()));
    ActionLoeschen->setEnabled(eine);
    ActionVorschauAktualisieren->setEnabled(true);
}

// Renders the focused template with sample data, or hides the preview and mostly says why. It
// returns 255 when there is nothing to render, 254 when data or template failed to load, and
// otherwise the result of the preview itself. The cheap tests come first, so no data is read for a
// preview nobody can see.
int TFR_BriefpapierUndDruckvorlagen01::VorlagenvorschauAnzeigen()
{
    lblVorschauFehler->hide();
    pnlVorschau->setVisible(m_modell->rowCount() > 0);
    if (FokussierteID() <= 0) {
        m_vorschau->VorschauAusblenden();
        return 255;
    }
    // A collapsed preview renders nothing.
    if (Splitter->sizes().value(1) == 0)
        return 255;
    const QString datei = dateiDerFokussiertenZeile();
    // The template object is reused for every kind, so its kind must be set before a file is
    // loaded into it.
    m_vorlage->rpvReportArt = AktuelleReportArt();
    // A missing file only shows its hint: the actions stay as the row gives them (editing refuses
    // by itself), so a refresh does not lock the page until the focus moves.
    if (datei.isEmpty() || !QFileInfo(datei).isFile()) {
        m_vorschau->VorschauAusblenden();
        // Spelled right (the old text read "diesen Datesatz").
        lblVorschauFehler->setText(QStringLiteral("Für diesen Datensatz konnte keine Druckvorlage gefunden werden!"));
        lblVorschauFehler->show();
        return 255;
    }
    try {
        // An m_beispielVorgang of 0 lets the kind's first document be taken. The result is the ID
        // of the document really used, and 0 when the kind has none.
        const std::int32_t beispiel = m_daten->Aktualisieren(nullptr, AktuelleReportArt(), FokussierteID(),
                                                             TSprache(fokusWert(fSprachNr).toInt()),
                                                             m_beispielVorgang);
        // A document template needs a document to show; without one the run could only fail.
        if (gruppe() == Gruppe::Vorgang && beispiel == 0) {
            m_vorschau->VorschauAusblenden();
            lblVorschauFehler->setText(QStringLiteral("Für diese Vorgangsart gibt es noch keinen Vorgang, dessen Daten die Vorschau "
                                                      "zeigen könnte."));
            lblVorschauFehler->show();
            return 255;
        }
        m_vorlage->VorlageLaden(datei);
    } catch (const std::exception &e) {
        m_vorschau->VorschauAusblenden();
        // A FeroltException carries its message as text for the user; any other exception offers
        // only the bytes of what().
        lblVorschauFehler->setText(dynamic_cast<const FeroltException *>(&e) ? static_cast<const FeroltException &>(e).message()
                                                                              : QString::fromUtf8(e.what()));
        lblVorschauFehler->show();
        for (QAction *a : {ActionNeuErstellen, ActionNeuImportieren, ActionBearbeiten, ActionLoeschen})
            a->setEnabled(false);
        ActionNeuImportieren->setEnabled(false);
        return 254;
    }
    return m_vorschau->VorschauAktivieren(pnlVorschau, m_report.get());
}

// The menu is updated every time the area comes to the front, the preview rendered only at the
// first show.
void TFR_BriefpapierUndDruckvorlagen01::showEvent(QShowEvent *event)
{
    ferolt::ui::FeroltFrame::showEvent(event);
    // The main window's "Ansicht" menu acts on the grid of the area in front.
    ansichtsMenuAktualisieren();
    if (m_gezeigt)
        return;
    // While the frame was being built the splitter had no real sizes, so the preview could pass
    // for collapsed and be skipped. This one delayed run makes up for it; with the frame as
    // context it is dropped if the frame is deleted first.
    m_gezeigt = true;
    // After the layout has given the splitter its sizes.
    QTimer::singleShot(0, this, [this] { VorlagenvorschauAnzeigen(); });
}

// Lets the user pick the document whose data the preview shows. Cancelling keeps the former
// choice, and a choice holds for all templates of the kind until SeiteZurReportArtAnzeigen resets
// it.
void TFR_BriefpapierUndDruckvorlagen01::BeispielVorgangWaehlen()
{
    const int vorgangsArt = VorgangsArtDerReportArt(AktuelleReportArt());
    if (vorgangsArt < 0)
        return;
    // Only a user who may preview the kind's documents chooses one to preview.
    const ferolt::documents::DocumentKindTraits *art = ferolt::documents::VorgangsArtTraits(::TVorgangsArt(vorgangsArt));
    if (!art || !RechtErteilt(art->Recht("VorschauAnzeigen"))) {
        MeldungFehlendeRechte();
        return;
    }
    ::TAusgewaehlterVorgang v;
    if (ferolt::documents::VorgangAuswahlAnzeigen(::TVorgangsArt(vorgangsArt), nullptr, v) < 0 || v.ID <= 0)
        return;
    m_beispielVorgang = v.ID;
    // A letter has no number: it is named by its contact.
    cxButtonEditVorgang->setText(vorgangsArt == 6 ? v.KontaktName : v.Nummer);
    VorlagenvorschauAnzeigen();
}

// True when the focused template's file exists; otherwise it shows the hint itself, so the caller
// only has to return.
bool TFR_BriefpapierUndDruckvorlagen01::bearbeitungMoeglich() const
{
    const QString datei = dateiDerFokussiertenZeile();
    if (!datei.isEmpty() && QFileInfo(datei).isFile())
        return true;
    // Spelled right (the old text read "diesen Datesatz").
    MeldungHinweis(QStringLiteral("Für diesen Datensatz konnte keine Druckvorlage gefunden werden!") + QStringLiteral("\n\r")
                   + QStringLiteral("Die Bearbeitung ist nicht möglich!"));
    return false;
}

// Opens the dialog of the group for a new or imported template, with the focused one as its basis
// (0 for none). The list is read again in any case, which also brings back the preview closed
// here.
void TFR_BriefpapierUndDruckvorlagen01::VorlageNeuAnlegen(TDokumentHerkunft Herkunft)
{
    if (!rechtPruefen("Neu"))
        return;
    const std::int32_t basis = FokussierteID();
    m_vorschau->VorschauSchliessen();
    // Stays at -2 when no dialog is opened, and so counts as nothing created.
    int id = -2;
    // The dialogs test the right again themselves.
    if (gruppe() == Gruppe::Briefpapier)
        id = BriefpapierDruckvorlageNeu(nullptr, Herkunft, basis);
    else if (gruppe() == Gruppe::Vorgang)
        id = VorgangsDruckvorlageNeu(nullptr, Herkunft, AktuelleReportArt(), basis, 0);
    else if (Entwicklermodus()) {
        // A new list prints the evaluation of the focused row: without one no print frame offers it.
        id = ListenDruckvorlageNeu(nullptr, Herkunft, AktuelleReportArt(), basis, IntZuAuswertungsDatenArt(fokusWert(fDatenArt).toInt()),
                                   IntZuAuswertungsArt(fokusWert(fAuswertungsArt).toInt()));
    }
    // A positive result is the new template's ID and gets the focus; with 0 the refresh keeps the
    // row focused before.
    FrameAktualisieren(id > 0 ? id : 0);
}

void TFR_BriefpapierUndDruckvorlagen01::VorlageBearbeiten()
{
    // The order decides what the user sees: a missing right is reported first, and the hint about
    // a missing file appears only for someone who may edit.
    if (!rechtPruefen("Bearbeiten") || FokussierteID() <= 0 || !bearbeitungMoeglich())
        return;
    // Read before the dialog opens, because the focus may have moved by the time it closes, for
    // instance through a refresh by the table's event.
    const std::int32_t id = FokussierteID();
    const bool system = fokusWert(fSystem).toBool();
    m_vorschau->VorschauSchliessen();
    int ergebnis = -2;
    if (gruppe() == Gruppe::Briefpapier)
        ergebnis = BriefpapierDruckvorlageBearbeiten(nullptr, id, system);
    else if (gruppe() == Gruppe::Vorgang)
        ergebnis = VorgangsDruckvorlageBearbeiten(nullptr, id, 0, AktuelleReportArt(), system);
    else if (Entwicklermodus())
        ergebnis = ListenDruckvorlageBearbeiten(nullptr, id, AktuelleReportArt(), system);
    // If the dialog returns an ID, that template gets the focus; otherwise the one that was to be
    // edited keeps it.
    FrameAktualisieren(ergebnis > 0 ? ergebnis : id);
}

// Deletes the focused template after testing the right and, outside developer mode, refusing
// system templates.
void TFR_BriefpapierUndDruckvorlagen01::VorlageLoeschen()
{
    if (!rechtPruefen("Loeschen") || FokussierteID() <= 0)
        return;
    const std::int32_t id = FokussierteID();
    if (!Entwicklermodus() && fokusWert(fSystem).toBool()) {
        MeldungHinweis(QStringLiteral("Bei dieser Vorlage handelt es sich um eine Systemvorlage.\r\nSystemvorlagen können nicht "
                                      "gelöscht werden, so dass Sie bei Bedarf immer auf die Originalvorlage zurückgreifen können."));
        VorlagenvorschauAnzeigen();
        return;
    }
    m_vorschau->VorschauSchliessen();
    TReportvorlagen vorlagen;
    const TReportArt art = AktuelleReportArt();
    std::uint8_t e = 0;
    // Each group has a delete routine of its own, matching its table. If e keeps its 0, it counts
    // as not deleted below.
    switch (gruppe()) {
    case Gruppe::Briefpapier:
        e = vorlagen.BriefpapierDruckvorlageLoeschenArchivieren(nullptr, id, dvaLoeschen, art, true, true, true, 0);
        break;
    case Gruppe::Vorgang:
        e = vorlagen.VorgangsDruckvorlageLoeschenArchivieren(nullptr, id, dvaLoeschen, art, true, true, true, 0);
        break;
    case Gruppe::Liste:
        e = vorlagen.ListenDruckvorlageLoeschenArchivieren(nullptr, id, dvaLoeschen, art, true, true, true, 0);
        break;
    }
    // For these two results the list and the print options are read again. Any other result leaves
    // the rows alone and only brings back the preview that was closed before.
    if (e == 1 || e == 253) {
        FrameAktualisieren();
        DruckUndExportOptionenNeuLaden(nullptr);
    } else {
        VorlagenvorschauAnzeigen();
    }
}

// Allows one frame at a time. The old one is deleted before the new one is built, and this order
// matters: its destructor writes the splitter and grid settings that the new constructor then
// reads.
QWidget *BriefpapierUndDruckvorlagenFrameErzeugen(QWidget *Panel, bool ImportAnzeigen)
{
    BriefpapierUndDruckvorlagenFrameFreigeben();
    auto *f = new TFR_BriefpapierUndDruckvorlagen01(ImportAnzeigen, Panel);
    frame() = f;
    return f;
}

// May be called without an open frame. Deleting the frame also removes it from its panel, as Qt
// takes a deleted child out of its parent.
void BriefpapierUndDruckvorlagenFrameFreigeben()
{
    if (frame())
        delete frame().data();
    frame() = nullptr;
}

// Null when no frame is open, also after its panel has deleted it.
TFR_BriefpapierUndDruckvorlagen01 *BriefpapierUndDruckvorlagenFrame() { return frame(); }

} // namespace ferolt::workshop
