/*
 * Lists document positions together with their contact and product, either for customers or for
 * suppliers; the page kind passed in supplies the database view, titles, rights and document
 * kinds. The data module builds the select, and the frame adds columns, tabs, legend and actions
 * on top of it. pub_AusgangsdatenArt is the state both share: it decides the filter, the selected
 * tab, the grouping and the layout name. To show a single contact or product, Einrichten has to
 * run before the frame is built, because the constructor reads the title and mode from the module.
 * Focus changes then keep the action texts and their enabled state in step with the row.
 */
#include "ProductPositionPage.h"

#include "uFO_ProduktNeuBearbeitenDM.h"

#include "01_Stammdaten/01_Kontaktverwaltung/EditorSupport.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uFO_KontakteNeuBearbeitenDM.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uUN_Kontaktverwaltung.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/QuantityFormat.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/OutputHooks.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "configuration/Konfiguration.h"
#include "documents/model/DocumentEditorEntries.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/PickList.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"
#include "platform/ui/grid/GridWidgets.h"
#include "ui/grids/GridColumnSetup.h"
#include "ui/grids/GridLayoutFiles.h"
#include "ui/grids/ListTitleBar.h"
#include "ui/grids/ReferenceOutput.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace ferolt::products {

namespace {

// Null while the global object or its configuration does not exist, so callers have to test the
// result before reading a format from it.
const TGrundEinstellungen *grundEinstellungen()
{
    const TGlobal *g = Global();
    return g && g->glKonfiguration ? g->glKonfiguration->GrundEinstellungen() : nullptr;
}

// Refuses when no rights service is set, so a page without the service shows the sheet for the
// missing right instead of data.
bool recht(const QString &name)
{
    const auto &erteilt = gridAktionsDienste().rechtErteilt;
    return erteilt && erteilt(name);
}

} // namespace

// ---- data module

TProduktPositionsDM::TProduktPositionsDM(const TProduktPositionsSeitenArt &art) : m_art(art)
{
    // The unfiltered select is the starting state, with the contact as the point of view.
    // Einrichten replaces both when the page belongs to one contact or product.
    setSql(QStringLiteral("select * from ") + art.Sicht);
    // A position's ID is unique within its kind only; the view's row key tells all rows apart.
    model()->serverQuery().sortKeyField = QStringLiteral("ROW_KEY");
    DatenArt = art.GridDatenArt;
    UebersichtsArt = art.UebersichtsArt;
    pub_AusgangsdatenArt = art.KontaktDatenArt;
    // Printing and preview get a transaction of their own, apart from the one the list reads in.
    // As a snapshot it sees one unchanging state of the data for as long as it runs.
    db::TransactionOptions o;
    o.isolation = db::Isolation::Snapshot;
    IB_TransactionReferenzBearbeitung = std::make_unique<db::FbTransaction>(connection(), o);
}

TProduktPositionsDM::~TProduktPositionsDM()
{
    // A transaction still open at this point is rolled back, so whatever an output run did not
    // commit is dropped.
    if (IB_TransactionReferenzBearbeitung && IB_TransactionReferenzBearbeitung->isActive())
        IB_TransactionReferenzBearbeitung->rollback();
}

// Points the module at the caller's transaction and builds the select for it. The query is closed
// first, since it must not stay open on the old transaction while a new one is set. An ID of 0 or
// below means the list over all contacts and products.
void TProduktPositionsDM::Einrichten(db::FbTransaction *Transaktion, TDatenArt AusgangsdatenArt, std::int32_t ID,
                                     bool KontaktBearbeitenErlaubt, bool SchreibschutzAktiv)
{
    close();
    useTransaction(Transaktion);
    pub_AusgangsdatenArt = AusgangsdatenArt;
    pub_ID = ID;
    pub_AnzeigeZuEinemBestimmtenKontaktOderProdukt = ID > 0;
    // The one contact whose page this is is never offered for editing from it.
    pub_ActionKontaktBearbeitenVerfuegbar =
        KontaktBearbeitenErlaubt && (!pub_AnzeigeZuEinemBestimmtenKontaktOderProdukt || AusgangsdatenArt != m_art.KontaktDatenArt);
    pub_SchreibschutzAktiv = SchreibschutzAktiv;
    // With ID 17 and daProdukte the text ends in "where POSITION_PRODUCTID = 17"; with any other
    // kind it ends in "where INSTANCE_CONTACTID = 17". Without an ID above 0 the select stays
    // unfiltered.
    QString sql = QStringLiteral("select * from ") + m_art.Sicht;
    // An integer ID only; the statement holds no outside text.
    if (ID > 0)
        sql += (AusgangsdatenArt == daProdukte ? QStringLiteral("\nwhere POSITION_PRODUCTID = %1") : QStringLiteral("\nwhere INSTANCE_CONTACTID = %1")).arg(ID);
    setSql(sql);
}

// ---- frame

TProduktPositionsFrame::TProduktPositionsFrame(TProduktPositionsDM &dm, const QString &objectName, QWidget *parent)
    : ListPageFrame(dm, objectName, dm.pub_AnzeigeZuEinemBestimmtenKontaktOderProdukt
                                        ? (dm.pub_AusgangsdatenArt == daProdukte ? dm.Art().TitelProdukt : dm.Art().TitelKontakt)
                                        : dm.Art().TitelAlle,
                    parent),
      m_dm(dm)
{
    const TProduktPositionsSeitenArt &art = dm.Art();
    const bool einzel = Einzelmodus();
    // The right is read once, when the page is built. The flag has to be set before the early
    // return below, because later handlers rely on it to leave the unbuilt parts alone.
    m_ohneRecht = !recht(art.ListenRecht);

    ActionReferenzVorgangBearbeiten = new QAction(QStringLiteral("Referenz-Vorgang bearbeiten..."), this);
    ActionReferenzVorgangBearbeiten->setShortcut(Qt::Key_F3);
    // F3 works only while the focus is inside this page. With a window-wide context, several pages
    // using F3 in one window would make the shortcut ambiguous. Adding the actions to the frame
    // below is what makes the shortcut active here.
    ActionReferenzVorgangBearbeiten->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    ActionKontaktBearbeiten = new QAction(art.KontaktAktion, this);
    ActionProduktBearbeiten = new QAction(QStringLiteral("Produkt bearbeiten..."), this);
    ActionEmailSenden = new QAction(art.EmailAktion, this);
    ActionReferenzVorgangDrucken = new QAction(QStringLiteral("Referenzvorgang drucken..."), this);
    ActionReferenzVorgangInVorschauAnzeigen = new QAction(QStringLiteral("Referenzvorgang in Druckvorschau anzeigen..."), this);
    for (QAction *a : {ActionReferenzVorgangBearbeiten, ActionKontaktBearbeiten, ActionProduktBearbeiten, ActionEmailSenden,
                       ActionReferenzVorgangDrucken, ActionReferenzVorgangInVorschauAnzeigen})
        addAction(a);
    connect(ActionReferenzVorgangBearbeiten, &QAction::triggered, this, &TProduktPositionsFrame::referenzVorgangBearbeiten);
    connect(ActionKontaktBearbeiten, &QAction::triggered, this, &TProduktPositionsFrame::kontaktBearbeiten);
    connect(ActionProduktBearbeiten, &QAction::triggered, this, &TProduktPositionsFrame::produktBearbeiten);
    connect(ActionEmailSenden, &QAction::triggered, this, &TProduktPositionsFrame::emailSenden);
    connect(ActionReferenzVorgangDrucken, &QAction::triggered, this, [this] { ReferenzVorgaengeAusgeben(eaaDirektdruck); });
    connect(ActionReferenzVorgangInVorschauAnzeigen, &QAction::triggered, this, [this] { ReferenzVorgaengeAusgeben(eaaVorschau); });

    // The actions exist by now, but tabs, legend and columns do not. Every handler that can still
    // be called must therefore test m_ohneRecht before it uses them.
    if (m_ohneRecht) {
        // The sheet of the missing right: nothing to do on this page.
        m_rechteHinweis = rightsSheet();
        return;
    }

    m_tabs = new QTabBar(this);
    m_tabs->addTab(art.TabKontakt);
    m_tabs->addTab(QStringLiteral("nach Produkt"));
    // Index 0 is the contact tab and 1 the product tab; tabGewechselt depends on this order. The
    // index is set before currentChanged is connected, so choosing the first tab does not run the
    // switch.
    m_tabs->setCurrentIndex(dm.pub_AusgangsdatenArt == daProdukte ? 1 : 0);
    pageLayout()->insertWidget(1, m_tabs);
    m_tabs->setVisible(!einzel);

    m_legende = new QWidget(this);
    auto *l = new QHBoxLayout(m_legende);
    l->setContentsMargins(0, 0, 0, 0);
    // The legend names the signs the state column shows.
    l->addWidget(new QLabel(art.Legende, m_legende));
    const std::pair<QString, QString> eintraege[] = {{ZustandsZeichenOffen(), QStringLiteral("offen")},
                                                     {ZustandsZeichenTeilweise(), art.LegendeTeilweise},
                                                     {ZustandsZeichenVollstaendig(), art.LegendeVollstaendig}};
    for (const auto &[zeichen, text] : eintraege)
        l->addWidget(new QLabel(zeichen + QLatin1Char(' ') + text, m_legende));
    l->addStretch(1);
    // Position 3 already counts the tab bar inserted at 1. The bar is inserted in single mode too,
    // though hidden, so the position holds in both modes.
    pageLayout()->insertWidget(3, m_legende);

    spaltenAnlegen();

    // The menus: print, preview, the edit entries, the e-mail.
    auto menuFuellen = [this](QMenu *m, bool mitReferenz) {
        m->addAction(ActionReferenzVorgangDrucken);
        m->addAction(ActionReferenzVorgangInVorschauAnzeigen);
        m->addSeparator();
        // When the page shows a single contact or product, the popup menu leaves out the entry
        // that opens the document. zeilenAktionenSetzen keeps the action disabled in that mode as
        // well.
        if (mitReferenz)
            m->addAction(ActionReferenzVorgangBearbeiten);
        m->addAction(ActionKontaktBearbeiten);
        m->addAction(ActionProduktBearbeiten);
        m->addSeparator();
        m->addAction(ActionEmailSenden);
    };
    menuFuellen(popupMenu(), !einzel);
    if (!einzel) {
        menuFuellen(furtherFunctionsMenu(), true);
        furtherFunctionsAction()->setToolTip(QStringLiteral("Klicken Sie hier, um auf weitere \nFunktionen zugreifen zu können."));
        for (QAction *a : {ActionReferenzVorgangBearbeiten, ActionKontaktBearbeiten, ActionProduktBearbeiten}) {
            QAction *knopf = addBottomAction(a->text());
            connect(knopf, &QAction::triggered, a, &QAction::trigger);
            // The bottom button follows its action, because the text changes with the focused
            // document kind and the enabled state with the selection. A button set up just once
            // would keep the general text and its first state.
            connect(a, &QAction::changed, knopf, [a, knopf] {
                knopf->setText(a->text());
                knopf->setEnabled(a->isEnabled());
            });
        }
    }
    viewOptions->GruppierFeld = false;
    viewOptions->Gruppierung = false;
    // Opening the document is disabled in single mode, so a double click shows the preview there.
    doubleClickAction = einzel ? ActionReferenzVorgangInVorschauAnzeigen : ActionReferenzVorgangBearbeiten;

    connect(view(), &grid::GridView::focusChanged, this, [this] { fokusGeaendert(); });
    connect(m_tabs, &QTabBar::currentChanged, this, &TProduktPositionsFrame::tabGewechselt);
    // This first run happens while priv_FrameWirdErzeugt is still set, so it neither loads a
    // layout nor refreshes the data. The flag is cleared after finishSetup, and the last call
    // brings texts and enabled states in line with the row that has the focus by then.
    AnsichtEinrichten();
    finishSetup();
    priv_FrameWirdErzeugt = false;
    fokusGeaendert();
}

TProduktPositionsFrame::~TProduktPositionsFrame()
{
    // A host editor frees the page with its tab: the query must not outlive the host's transaction.
    m_dm.close();
}

// Builds the grid's columns from one table of field, title, mode and width, with separate widths
// for the customer and the supplier page. Formats, pick lists and sums are set afterwards, because
// they look the columns up by field name.
void TProduktPositionsFrame::spaltenAnlegen()
{
    const TProduktPositionsSeitenArt &art = m_dm.Art();
    grid::GridView *v = addView(QStringLiteral("cxGrid1DBTableView") + (art.Kunden ? QStringLiteral("GekaufteProdukteDerKunden")
                                                                                    : QStringLiteral("GelieferteProdukteDerLieferanten")));
    v->setKeyFieldName(QStringLiteral("POSITION_ID"));
    v->smartRefresh = true;
    v->filterSoftCompare = true;
    v->setFooter(!Einzelmodus());
    v->setGroupFooters(grid::GroupFooters::VisibleWhenExpanded);
    struct Spalte
    {
        const char *feld;
        QString titel;
        ColumnMode modus;
        int breite;
    };
    const bool k = art.Kunden;
    const QString zustand = art.ZustandSpalte;
    // A null field stands for the state column, whose name comes from the page kind, and width 0
    // leaves the width unset. CONTACT_LABEL and POSITION_PRODUCT_LABEL are not offered to the user
    // but must stay in the table, as AnsichtEinrichten groups by them.
    const Spalte spalten[] = {
        {"CONTACT_LABEL", QStringLiteral("CONTACT_LABEL"), NotOffered, 0},
        {"CONTACT_CONTACTNO", art.KontaktNrTitel, Shown, k ? 32 : 46},
        {"INSTANCE_CONTACTID", QStringLiteral("INSTANCE_CONTACTID"), NotOffered, 0},
        {"INSTANCE_CONTACT_NAME1", QStringLiteral("Nachname / Firmenname"), Shown, k ? 44 : 56},
        {"INSTANCE_CONTACT_NAME2", QStringLiteral("Vorname"), k ? Shown : Offered, 47},
        {"INSTANCE_COUNTRY", QStringLiteral("Land"), k ? Shown : Offered, 33},
        {"CONTACT_CATEGORY", art.KontaktKategorieTitel, Shown, k ? 33 : 42},
        {"INSTANCE_TYPE", QStringLiteral("Vorgangsart"), Shown, k ? 32 : 41},
        {"INSTANCE_ID", QStringLiteral("INSTANCE_ID"), NotOffered, 0},
        {"INSTANCE_DATE", QStringLiteral("Datum"), Shown, k ? 65 : 83},
        {"INSTANCE_NO", QStringLiteral("VorgangsNr."), Shown, k ? 63 : 81},
        {nullptr, QString(), Shown, k ? 35 : 45},
        {"INSTANCE_USERID", QStringLiteral("Sachbearbeiter"), NotOffered, 0},
        {"INSTANCE_PAYMENT_CONDITIONID", QStringLiteral("Zahlungsbedingung"), NotOffered, 0},
        {"INSTANCE_STATE", QStringLiteral("Status"), Shown, k ? 32 : 41},
        {"INSTANCE_CATEGORY", QStringLiteral("Vorgangskategorie"), Offered, 29},
        {"INSTANCE_PRICEKIND", QStringLiteral("Preisart"), Shown, k ? 22 : 28},
        {"INSTANCE_CURRENCY", QStringLiteral("Währung"), NotOffered, 0},
        {"INSTANCE_LASTPRINTTEMPLATEID", QStringLiteral("INSTANCE_LASTPRINTTEMPLATEID"), NotOffered, 0},
        {"INSTANCE_LASTPRINTLAYOUTID", QStringLiteral("INSTANCE_LASTPRINTLAYOUTID"), NotOffered, 0},
        {"POSITION_ID", QStringLiteral("POSITION_ID"), NotOffered, 0},
        {"POSITION_PRODUCTID", QStringLiteral("POSITION_PRODUCTID"), NotOffered, 0},
        {"POSITION_PRODUCTNO", QStringLiteral("Produkt-Nr."), Shown, k ? 71 : 75},
        {"POSITION_POSNO", QStringLiteral("Pos.-Nr."), Shown, k ? 33 : 45},
        {"POSITION_POSTYPE", QStringLiteral("POSITION_POSTYPE"), NotOffered, 0},
        {"POSITION_INPUTAMOUNT", QStringLiteral("POSITION_INPUTAMOUNT"), NotOffered, 0},
        {"POSITION_AMOUNT", QStringLiteral("Anzahl"), Shown, k ? 34 : 46},
        {"POSITION_ENTITYCODE", QStringLiteral("Einheit"), Offered, 34},
        {"POSITION_BRIEF_DESCRIPTION_L01", QStringLiteral("Produktbeschreibung"), Offered, 0},
        {"POSITION_PRODUCT_LABEL", QStringLiteral("POSITION_PRODUCT_LABEL"), NotOffered, 0},
        {"POSITION_PRICE_REDUCED_LC", QStringLiteral("Einzelpreis"), Offered, 32},
        {"POSITION_PRICE_REDUCED_FC", QStringLiteral("Einzelpreis (FW)"), Offered, 20},
        {"POSITION_TOTAL_REDUCED_LC", QStringLiteral("Gesamtpreis"), Shown, k ? 34 : 48},
        {"POSITION_TOTAL_REDUCED_FC", QStringLiteral("Gesamtpreis (FW)"), Offered, 20},
        {"POSITION_DISCOUNT_PERCENTAGE", QStringLiteral("Rabatt"), Shown, k ? 32 : 44},
        {"PRODUCT_CATEGORY", QStringLiteral("Produktkategorie"), k ? Shown : Offered, k ? 33 : 45},
    };
    for (const Spalte &s : spalten) {
        const QString feld = s.feld ? QString::fromLatin1(s.feld) : zustand;
        addColumn(v, feld, s.feld ? s.titel : QString(), s.modus);
        if (s.breite > 0)
            v->columnByFieldName(feld)->setWidth(s.breite);
    }
    auto spalte = [v](const char *f) { return v->columnByFieldName(QString::fromLatin1(f)); };
    for (const char *f : {"POSITION_AMOUNT", "POSITION_TOTAL_REDUCED_LC", "POSITION_DISCOUNT_PERCENTAGE"})
        spalte(f)->setHeaderAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The lambda holds its own copy of the contact word, so the group text does not depend on how
    // long the page kind lives.
    for (const char *f : {"CONTACT_LABEL", "POSITION_PRODUCT_LABEL"})
        spalte(f)->onGetGroupText = [wort = art.KontaktWort](const QString &t) { return GruppenTextUmschreiben(t, wort); };

    // Image combos: kinds, states and categories with their codes, price kind, the lookup lists.
    ui::PickItemList items;
    for (const TPositionsVorgangsArt &a : art.Arten)
        items.add(a.Einzahl, a.Typ);
    BildListeSetzen(spalte("INSTANCE_TYPE"), items);
    // The state shows as its sign, which the legend explains, not as a word.
    ZustandsZeichenSetzen(v->columnByFieldName(zustand), 10, 20, 30);
    // The same list is used again, so the document kinds have to be removed before the price kinds
    // go in.
    items.clear();
    items.add(QStringLiteral("brutto"), 0);
    items.add(QStringLiteral("netto"), 1);
    BildListeSetzen(spalte("INSTANCE_PRICEKIND"), items);
    // Without settings, quantities, prices and discounts keep the format their columns already
    // have.
    const TGrundEinstellungen *ge = grundEinstellungen();
    if (ge) {
        spalte("POSITION_AMOUNT")->editor().displayFormat = MengenFormat();
        for (const char *f : {"POSITION_PRICE_REDUCED_LC", "POSITION_PRICE_REDUCED_FC", "POSITION_TOTAL_REDUCED_LC", "POSITION_TOTAL_REDUCED_FC"})
            spalte(f)->editor().displayFormat = ge->AnzeigeFormatBetraege;
        spalte("POSITION_DISCOUNT_PERCENTAGE")->editor().displayFormat = ge->AnzeigeFormatFuerProzentAngaben;
    }
    if (const lookups::LookupLists *listen = lookups::LookupLists::current())
        PositionsSpaltenListenFuellen(v, art, *listen);
    // The quantities sum in their column's format, the totals in the total format: a firm with three
    // places for unit prices still sums its amounts to the cent.
    const QString summe = ge ? ge->AnzeigeFormatGesamtBetraege : QString();
    // Both columns are summed for the whole list and for each group. The quantity passes an empty
    // format and so uses its column's own, while the total price passes the format for totals.
    // Without settings that one is empty too.
    for (grid::GridColumn *c : {spalte("POSITION_AMOUNT"), spalte("POSITION_TOTAL_REDUCED_LC")}) {
        const QString format = c == spalte("POSITION_AMOUNT") ? QString() : summe;
        v->footerSummaries.push_back({c, grid::SummaryKind::Sum, QStringLiteral("%s"), {}, false, format});
        v->groupSummaries.push_back({c, grid::SummaryKind::Sum, QStringLiteral("%s"), {}, false, format});
    }
}

// Fits the grid to the current point of view and is called again after each tab switch. The name
// tells the layouts apart: the customer page for one product gives
// "FR_GekaufteProdukteDerKunden01_SINGLE_P", the full list by contact
// "FR_GekaufteProdukteDerKunden01_C". It must be set before the layout file is asked for.
void TProduktPositionsFrame::AnsichtEinrichten()
{
    const bool produkt = m_dm.pub_AusgangsdatenArt == daProdukte;
    QString name = m_dm.Art().Kunden ? QStringLiteral("FR_GekaufteProdukteDerKunden01") : QStringLiteral("FR_GelieferteProdukteDerLieferanten01");
    if (Einzelmodus())
        name += QStringLiteral("_SINGLE");
    name += produkt ? QStringLiteral("_P") : QStringLiteral("_C");
    priv_ZuVerwendendePropertiesStoreDatei = name;
    setObjectName(name);
    grid::GridView *v = view();
    v->beginUpdate();
    if (!priv_FrameWirdErzeugt) {
        const QString datei = listLayoutFile(this);
        if (!datei.isEmpty())
            GridLayoutLaden(grid(), datei);
    }
    auto spalte = [v](const char *f) { return v->columnByFieldName(QString::fromLatin1(f)); };
    // On a page for one product the product columns would repeat the same values in every row, and
    // on a contact page the contact columns would. They are hidden after the layout is loaded, so
    // a stored layout cannot bring them back.
    if (Einzelmodus()) {
        const QStringList verborgen =
            produkt ? QStringList{QStringLiteral("POSITION_PRODUCTNO"), QStringLiteral("POSITION_BRIEF_DESCRIPTION_L01"), QStringLiteral("PRODUCT_CATEGORY")}
                    : QStringList{QStringLiteral("CONTACT_CONTACTNO"), QStringLiteral("INSTANCE_CONTACT_NAME1"),
                                  QStringLiteral("INSTANCE_CONTACT_NAME2"), QStringLiteral("INSTANCE_COUNTRY"), QStringLiteral("CONTACT_CATEGORY")};
        for (const QString &f : verborgen) {
            v->columnByFieldName(f)->setVisible(false);
            v->columnByFieldName(f)->setVisibleForCustomization(false);
        }
    }
    // Grouping is rebuilt from nothing, whatever the layout contained. The product view groups by
    // product and then contact, the contact view the other way round.
    v->ungroupAll();
    grid::GridColumn *kontakt = spalte("CONTACT_LABEL"), *produktLabel = spalte("POSITION_PRODUCT_LABEL");
    v->groupBy(produkt ? produktLabel : kontakt, 0);
    v->groupBy(produkt ? kontakt : produktLabel, 1);
    v->endUpdate();
    // Refreshes only once the page is complete and after endUpdate, so the data meets the finished
    // columns and groups.
    if (!priv_FrameWirdErzeugt)
        AnsichtAktualisieren();
}

// Writes the layout under the page's current name; when there is no file name, nothing is stored.
void TProduktPositionsFrame::gridEinstellungenSpeichern()
{
    const QString datei = listLayoutFile(this);
    if (datei.isEmpty())
        return;
    try {
        GridLayoutSpeichern(grid(), datei);
    } catch (const std::exception &) {
        // A layout that cannot be written does not stop the switch.
    }
}

void TProduktPositionsFrame::tabGewechselt(int index)
{
    if (priv_FrameWirdErzeugt || Einzelmodus())
        return;
    // Saving comes first, while the frame still carries the old tab's name. After
    // AnsichtEinrichten the old tab's widths and order would land in the new tab's file.
    gridEinstellungenSpeichern();
    m_dm.pub_AusgangsdatenArt = index == 1 ? daProdukte : m_dm.Art().KontaktDatenArt;
    AnsichtEinrichten();
    ActionsDeAktivieren();
}

// False as well when the grid has no body or no filter row yet, so it can be asked at any time
// after the grid exists.
bool TProduktPositionsFrame::filterZeileFokussiert() const
{
    QWidget *f = QApplication::focusWidget();
    grid::GridFilterRow *row = grid()->body() ? grid()->body()->filterRow() : nullptr;
    return f && row && row->isAncestorOf(f);
}

// Sets what can be done with the current row. With mitFilterzeile, the actions go off while the
// user is typing in the filter row; FrameAktivieren passes false and so ignores where the focus
// is.
void TProduktPositionsFrame::zeilenAktionenSetzen(bool mitFilterzeile)
{
    if (m_ohneRecht)
        return;
    const bool zeilen = recordCount() > 0 && !(mitFilterzeile && filterZeileFokussiert());
    const bool einzel = Einzelmodus();
    // The actions work on the focused row alone, so a selection of two or more rows switches them
    // off instead of silently handling just one.
    const bool mehrere = view()->selectedRowCount() > 1;
    if (furtherFunctionsAction())
        furtherFunctionsAction()->setEnabled(zeilen && !einzel);
    ActionReferenzVorgangBearbeiten->setEnabled(zeilen && !einzel && !mehrere);
    // Output also needs its hook: as long as the program has not set one, printing or preview
    // stays disabled.
    ActionReferenzVorgangDrucken->setEnabled(zeilen && !mehrere && bool(outputHooks().AusgewaehlteVorgaengeAusgeben));
    ActionReferenzVorgangInVorschauAnzeigen->setEnabled(zeilen && !mehrere && bool(outputHooks().VorgangsVorschauAnzeigen));
    ActionKontaktBearbeiten->setEnabled(zeilen && !mehrere && m_dm.pub_ActionKontaktBearbeitenVerfuegbar);
    // On the page of a single product, that product cannot be opened once more from its own list.
    ActionProduktBearbeiten->setEnabled(zeilen && !mehrere && !(einzel && m_dm.pub_AusgangsdatenArt == daProdukte));
    ActionEmailSenden->setEnabled(zeilen && !mehrere);
    // A document kind without its editor entry cannot be opened.
    const QVariant typ = focusedValue(QStringLiteral("INSTANCE_TYPE"));
    // This test can only switch the action off, so it has to come after the general rule above,
    // which would otherwise enable it again.
    if (!typ.isNull() && !documents::VorgangBearbeitenVorhanden(TVorgangsArt(typ.toInt())))
        ActionReferenzVorgangBearbeiten->setEnabled(false);
}

void TProduktPositionsFrame::ActionsDeAktivieren()
{
    // The base class goes first, so the page's own rules have the last word on its actions.
    ListPageFrame::ActionsDeAktivieren();
    zeilenAktionenSetzen(true);
}

void TProduktPositionsFrame::FrameAktivieren(bool Aktiv)
{
    ListPageFrame::FrameAktivieren(Aktiv);
    if (Aktiv)
        zeilenAktionenSetzen(false);
}

// Puts the focused row's document kind into the action texts. With no kind, or one the page does
// not know, the previous texts stay.
void TProduktPositionsFrame::fokusGeaendert()
{
    if (m_ohneRecht)
        return;
    const QVariant typ = focusedValue(QStringLiteral("INSTANCE_TYPE"));
    ActionReferenzVorgangDrucken->setVisible(true);
    ActionReferenzVorgangInVorschauAnzeigen->setVisible(true);
    if (const TPositionsVorgangsArt *a = typ.isNull() ? nullptr : m_dm.Art().Art(typ.toInt())) {
        ActionReferenzVorgangBearbeiten->setText(a->Einzahl + QStringLiteral(" bearbeiten..."));
        ActionReferenzVorgangDrucken->setText(a->Einzahl + QStringLiteral(" drucken..."));
        ActionReferenzVorgangInVorschauAnzeigen->setText(a->Einzahl + QStringLiteral(" in der Druckvorschau anzeigen..."));
    }
    zeilenAktionenSetzen(true);
}

void TProduktPositionsFrame::referenzVorgangBearbeiten()
{
    const QVariant typ = focusedValue(QStringLiteral("INSTANCE_TYPE"));
    if (!typ.isNull())
        vorgangBearbeiten(typ.toInt());
}

// Opens the focused row's document. Kind, ID and right are checked before the page is deactivated,
// so the early returns never leave it inactive.
void TProduktPositionsFrame::vorgangBearbeiten(int typ)
{
    const TPositionsVorgangsArt *a = m_dm.Art().Art(typ);
    const int id = focusedValue(QStringLiteral("INSTANCE_ID")).toInt();
    if (!a || id <= 0)
        return;
    if (!contacts::RechtVorhanden(a->RechtBearbeiten))
        return;
    view()->setCustomizationFormVisible(false);
    FrameAktivieren(false);
    const int ergebnis = documents::VorgangBearbeiten(TVorgangsArt(typ), nullptr, {documents::TBestellItem{id, false}}, false);
    // A negative result skips the reload. The page is activated again in either case, otherwise it
    // would stay dead after a cancelled edit.
    if (ergebnis >= 0)
        FrameAktualisieren(2, 0);
    FrameAktivieren(true);
}

void TProduktPositionsFrame::kontaktBearbeiten()
{
    const int id = focusedValue(QStringLiteral("INSTANCE_CONTACTID")).toInt();
    // Without an ID the document carries a contact that is not kept in the master data. The user
    // gets a message for this, ahead of the check of the right.
    if (id <= 0) {
        MeldungHinweis(m_dm.Art().FreierKontakt);
        return;
    }
    if (!contacts::RechtVorhanden(m_dm.Art().KontaktRecht))
        return;
    view()->setCustomizationFormVisible(false);
    FrameAktivieren(false);
    // The contact opened from here does not host this page again.
    const int ergebnis = contacts::KontaktBearbeiten(nullptr, id, true, false);
    if (ergebnis >= 0)
        FrameAktualisieren(2, 0);
    FrameAktivieren(true);
}

void TProduktPositionsFrame::produktBearbeiten()
{
    // Same course as for the contact: a free product ends in a message, then the right is checked,
    // and only then is the page deactivated for the editor.
    const int id = focusedValue(QStringLiteral("POSITION_PRODUCTID")).toInt();
    if (id <= 0) {
        MeldungHinweis(QStringLiteral("Bei diesem Produkt handelt es sich um ein freies Produkt, das nicht in den Stammdaten gespeichert ist.")
                       + QStringLiteral("\n\r\n\r") + QStringLiteral("Aus diesem Grund ist die Bearbeitung dieses Produkts nicht möglich."));
        return;
    }
    if (!contacts::RechtVorhanden(QStringLiteral("xProdukte_Bearbeiten")))
        return;
    view()->setCustomizationFormVisible(false);
    FrameAktivieren(false);
    // The product opened from here offers only the other side's page.
    const bool kunden = m_dm.Art().Kunden;
    const int ergebnis = ProduktBearbeiten(nullptr, id, kunden, !kunden);
    if (ergebnis >= 0)
        FrameAktualisieren(2, 0);
    FrameAktivieren(true);
}

// Address lookup and mail both run in the list's own transaction. Unlike the editors, this neither
// deactivates the page nor reloads it afterwards.
void TProduktPositionsFrame::emailSenden()
{
    view()->setCustomizationFormVisible(false);
    const int kontakt = focusedValue(QStringLiteral("INSTANCE_CONTACTID")).toInt();
    contacts::EmailAnKontaktSenden(data().transaction(), contacts::HoleEmailAdresseZuKontaktID(data().transaction(), kontakt), kontakt);
}

namespace {

// Hands the page's document kind to the shared output routines. The values are matched by
// position, so their order has to follow the members of TReferenzVorgangsArt.
TReferenzVorgangsArt referenzArt(const TPositionsVorgangsArt &a)
{
    return {a.Typ, a.Tabelle, a.Kuerzel, a.Mehrzahl, a.RechtAusgabe, a.RechtVorschau};
}

// Built on the first call and kept until the program ends, so the returned reference stays valid
// for the output routines.
const TReferenzVorgangsFelder &referenzFelder()
{
    static const TReferenzVorgangsFelder f{QStringLiteral("INSTANCE_ID"),
                                           QStringLiteral("INSTANCE_NO"),
                                           QStringLiteral("INSTANCE_DATE"),
                                           QStringLiteral("INSTANCE_CONTACT_NAME1"),
                                           QStringLiteral("INSTANCE_CONTACT_NAME2"),
                                           QStringLiteral("INSTANCE_LASTPRINTTEMPLATEID"),
                                           QStringLiteral("INSTANCE_LASTPRINTLAYOUTID")};
    return f;
}

} // namespace

// Gathers the selected documents for an output run. Both lists are emptied before any test, so a
// return of 254, for no selection or an unknown kind, leaves no entries from an earlier run. The
// focused row decides the document kind.
int TProduktPositionsFrame::ReferenzVorgangsListeErstellen(TExportAusgabeArt AusgabeArt, TVorschauVorgangsListe &Liste)
{
    Liste.clear();
    priv_ListeDerGesperrtenVorgaenge.clear();
    if (selectedValues(QStringLiteral("INSTANCE_TYPE")).isEmpty())
        return 254;
    const TPositionsVorgangsArt *art = m_dm.Art().Art(focusedValue(QStringLiteral("INSTANCE_TYPE")).toInt());
    if (!art)
        return 254;
    // The leading :: reaches the shared function of the same name; without it the compiler would
    // find this method instead.
    return ::ReferenzVorgangsListeErstellen(*this, referenzArt(*art), referenzFelder(), AusgabeArt, Liste,
                                            priv_ListeDerGesperrtenVorgaenge);
}

void TProduktPositionsFrame::ReferenzVorgaengeAusgeben(TExportAusgabeArt AusgabeArt)
{
    // Nothing is printed or shown without a known document kind in the focused row. The
    // transaction is passed as a plain pointer and still belongs to the data module, which must
    // outlive the run.
    const QVariant typ = focusedValue(QStringLiteral("INSTANCE_TYPE"));
    const TPositionsVorgangsArt *art = typ.isNull() ? nullptr : m_dm.Art().Art(typ.toInt());
    if (!art)
        return;
    ::ReferenzVorgaengeAusgeben(*this, referenzArt(*art), referenzFelder(), AusgabeArt, m_dm.IB_TransactionReferenzBearbeitung.get());
}

} // namespace ferolt::products
