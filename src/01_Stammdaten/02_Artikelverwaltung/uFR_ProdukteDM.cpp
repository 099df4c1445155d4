/*
 * Drives the product list page in two forms: the plain list read from BAS_PRODUCTS and the stock
 * overview read from a stored procedure. The data kind held in the data module decides the SQL,
 * and the frame reads the same kind once, in its constructor, to choose title, view and columns;
 * so the kind must be set before the frame is built, and another kind needs a new frame. The
 * actions mostly follow one path: check the right, take the focused or selected products, call an
 * editor or service, then refill the lookup columns and reread the rows. One shared holder keeps
 * module and frame for the free functions at the end.
 */
#include "uFR_ProdukteDM.h"

#include "ProductPickColumns.h"
#include "ProductQueries.h"
#include "ProductStockServices.h"
#include "uFO_ProduktNeuBearbeitenDM.h"
#include "uFO_ProduktdatenMassenaenderungDM.h"
#include "LookupRowEditor.h"
#include "uUN_ProduktVerwaltung.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/OutputHooks.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankWartung.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TypUmwandlungsroutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/QuantityFormat.h"
#include "01_Stammdaten/01_Kontaktverwaltung/CustomFieldColumns.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "documents/model/DocumentEditorEntries.h"
#include "documents/model/DocumentKindTraits.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/format/NumberFormat.h"
#include "platform/ui/PickList.h"
#include "platform/ui/grid/DatasetModel.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"
#include "ui/grids/GridColumnSetup.h"

#include <QAction>
#include <QMenu>

namespace ferolt::products {

namespace {

// The single holder of data module and frame, built on first use. Every free function of the page
// goes through it, so they all work on the same pair.
ListPageHolder<TFR_ProdukteDM, TFR_Produkte01> &seite()
{
    static ListPageHolder<TFR_ProdukteDM, TFR_Produkte01> h;
    return h;
}

const QString Ereignis = QStringLiteral("BAS_PRODUCTS");

bool recht(const char *name) { return lookupEditRight(QString::fromLatin1(name)); }

// Every price column of the list reads alike: dashes without the right to see prices; with "ab"
// a negative default price stands for several prices from the cheapest on.
void preisSpalte(grid::GridView *v, const char *feld, bool ab)
{
    // The column must already have been added to the view, as it is used without a null check. The
    // right is read once, when the column is set up, and the display function keeps that result; a
    // changed right shows when the frame is built anew.
    grid::GridColumn *c = v->columnByFieldName(QString::fromLatin1(feld));
    const bool preise = recht("xProdukte_PreiseEinsehen");
    // A typed filter, a header click or a grouping on the hidden prices would give away what the
    // dashes hide.
    c->setFiltering(preise);
    c->setSorting(preise);
    c->setGrouping(preise);
    c->editor().onGetDisplayText = [preise, ab](const QVariant &w) {
        if (!preise)
            return QStringLiteral("---");
        // With ab, a stored -12.5 becomes "ab " followed by the text for 12.5, and 12.5 is written
        // without the prefix. Without ab the sign is kept and shown as an ordinary negative
        // amount.
        const double d = w.toDouble();
        const QString text = detail::amountText(ab ? std::abs(d) : d, false);
        return ab && d < 0 ? QStringLiteral("ab ") + text : text;
    };
}

// Kinds and rights of the "Neuer Vorgang" entries.
struct VorgangEintrag
{
    // The number is cast to documents::TVorgangsArt and is also stored as the data of the menu
    // action. AusgewaehlteProdukteErmitteln sorts the same numbers into sales (0 to 4) and
    // purchase (7 and 8), so a new entry has to be covered there too.
    int art;
    const char *titel;
    const char *recht;
};
constexpr VorgangEintrag VorgangEintraege[] = {
    {0, "Angebot erstellen...", "xAngebote_Neu"},       {1, "Auftrag erstellen...", "xAuftraege_Neu"},
    {2, "Lieferschein erstellen...", "xLieferscheine_Neu"}, {3, "Rechnung erstellen...", "xRechnungen_Neu"},
    {4, "Gutschrift erstellen...", "xGutschriften_Neu"},  {7, "Bestellung erstellen...", "xBestellungen_Neu"},
    {8, "Preisanfrage erstellen...", "xPreisanfragen_Neu"},
};

} // namespace

// Starts as the plain product list, so the module has a valid query even before
// ProdukteListeAnzeigen sets the wanted kind.
TFR_ProdukteDM::TFR_ProdukteDM()
{
    EventNamen << Ereignis;
    DatenArtSetzen(daProdukte);
}

// Switches the module to the given kind: anything but daBestandsuebersicht gives the plain list.
// An open query is closed before its SQL is replaced, and it is not opened again here. Both
// statements leave out rows with an ID of 0 or less.
void TFR_ProdukteDM::DatenArtSetzen(TDatenArt Art)
{
    pub_ZuVerwendendeDatenArt = Art;
    DatenArt = Art;
    const bool bestand = Art == daBestandsuebersicht;
    UebersichtsArt = bestand ? uaBestandsuebersicht : uaProdukte;
    if (query()->isOpen())
        query()->close();
    // The decimals are the program's own setting, never user text.
    setSql(bestand ? QStringLiteral("select *\nfrom SP_PRODUCTS_STOCKINFO_OVERALL(%1)\nwhere (ID > 0)").arg(detail::unitPricePlaces())
                   : QStringLiteral("select BAS_PRODUCTS.*\nfrom BAS_PRODUCTS\nwhere (BAS_PRODUCTS.ID > 0)"));
    // Products of equal values keep one order at every reading: the key ends each sort.
    model()->serverQuery().sortKeyField = QStringLiteral("ID");
}

void TFR_ProdukteDM::pub_DatenblattDrucken(const TReferenzIDs &ProduktIDs)
{
    if (ProduktIDs.isEmpty())
        return;
    ProduktListeVorschauAnzeigen(nullptr, ProduktIDs);
}

// The title and the view depend on pub_ZuVerwendendeDatenArt at this moment; changing the kind
// later does not rebuild them.
TFR_Produkte01::TFR_Produkte01(TFR_ProdukteDM &dm, QWidget *parent)
    : ListPageFrame(dm, QStringLiteral("FR_Produkte01"),
                    dm.pub_ZuVerwendendeDatenArt == daBestandsuebersicht ? QStringLiteral("Bestandsgeführte Produkte") : QStringLiteral("Produkte"),
                    parent),
      m_dm(dm)
{
    setProperty("HelpContext", 101020001);
    ansichtenAufbauen();

    ActionNeu = addBottomAction(QStringLiteral("Neu..."), Qt::Key_F2);
    ActionBearbeiten = addBottomAction(QStringLiteral("Bearbeiten..."), Qt::Key_F3);
    ActionLoeschen = addBottomAction(QStringLiteral("Löschen"), Qt::Key_F4);
    // A double click on a row runs the same action as the button, and so the same checks.
    doubleClickAction = ActionBearbeiten;
    connect(ActionNeu, &QAction::triggered, this, [this] { Neu(); });
    connect(ActionBearbeiten, &QAction::triggered, this, [this] { Bearbeiten(); });
    connect(ActionLoeschen, &QAction::triggered, this, [this] { Loeschen(); });

    // Actions made this way appear only in the menus, not in the bottom bar; the frame is their
    // parent and deletes them.
    auto aktion = [this](const QString &text) {
        auto *a = new QAction(text, this);
        return a;
    };
    MenuNeuerVorgang = new QMenu(QStringLiteral("Neuer Vorgang"), this);
    for (const VorgangEintrag &e : VorgangEintraege) {
        // The separators split the menu into offer, order and delivery note, then invoice and
        // credit note, then the two purchase kinds.
        if (e.art == 3 || e.art == 7)
            MenuNeuerVorgang->addSeparator();
        QAction *a = aktion(QString::fromUtf8(e.titel));
        const int art = e.art;
        // ActionsDeAktivieren reads this number back to ask whether the editor for the kind is
        // available.
        a->setData(art);
        connect(a, &QAction::triggered, this, [this, art] { VorgangNeu(art); });
        MenuNeuerVorgang->addAction(a);
        VorgangNeuActions << a;
    }
    ActionDatenblattDrucken = aktion(QStringLiteral("Datenblatt drucken..."));
    ActionProduktKopieren = aktion(QStringLiteral("Produkt kopieren..."));
    ActionProduktbeschreibungenFormatieren = aktion(QStringLiteral("Produktbeschreibungen formatieren..."));
    ActionPreisaenderungenDurchfuehren = aktion(QStringLiteral("Preisänderungen durchführen..."));
    // Spelt with its umlaut, as every other entry of the menu.
    // "durchführen" with its umlaut, as every other caption writes it.
    ActionSonstigeMassenaenderungenDurchfuehren = aktion(QStringLiteral("Sonstige Massenänderungen durchführen..."));
    connect(ActionDatenblattDrucken, &QAction::triggered, this, [this] {
        if (!recht("xProdukte_ListeDrucken")) {
            MeldungFehlendeRechte();
            return;
        }
        m_dm.pub_DatenblattDrucken(selectedIds());
    });
    connect(ActionProduktKopieren, &QAction::triggered, this, [this] { Kopieren(); });
    connect(ActionPreisaenderungenDurchfuehren, &QAction::triggered, this, [this] { Massenaenderung(pdmaPreise); });
    connect(ActionSonstigeMassenaenderungenDurchfuehren, &QAction::triggered, this, [this] { Massenaenderung(pdmaAllgemein); });
    connect(ActionProduktbeschreibungenFormatieren, &QAction::triggered, this, [this] { ProduktbeschreibungenFormatieren(); });

    // The further-functions menu and the context menu share the same action objects and the same
    // submenu, so enabling or disabling one acts in both places.
    QMenu *weitere = furtherFunctionsMenu();
    weitere->addMenu(MenuNeuerVorgang);
    weitere->addSeparator();
    weitere->addAction(ActionDatenblattDrucken);
    weitere->addSeparator();
    weitere->addAction(ActionProduktKopieren);
    weitere->addSeparator();
    for (QAction *a : {ActionProduktbeschreibungenFormatieren, ActionPreisaenderungenDurchfuehren, ActionSonstigeMassenaenderungenDurchfuehren})
        weitere->addAction(a);
    QMenu *popup = popupMenu();
    popup->addAction(ActionBearbeiten);
    popup->addAction(ActionLoeschen);
    popup->addSeparator();
    popup->addMenu(MenuNeuerVorgang);
    popup->addSeparator();
    popup->addAction(ActionProduktKopieren);
    popup->addSeparator();
    for (QAction *a : {ActionProduktbeschreibungenFormatieren, ActionPreisaenderungenDurchfuehren, ActionSonstigeMassenaenderungenDurchfuehren})
        popup->addAction(a);
    popup->addSeparator();
    popup->addAction(ActionDatenblattDrucken);
    popup->addSeparator();
    // Stays at the end: ActionsDeAktivieren uses all the actions and the submenu created above, so
    // they have to exist before the page starts working.
    finishSetup();
}

// The summary handler calls a method of this class, whose own part is already gone while the base
// destructor runs, so it is detached here. The plain list sets no such handler and its stock view
// pointer is null.
TFR_Produkte01::~TFR_Produkte01()
{
    // The base still resets the views' rows when it lets go of the model.
    if (cxGridProdukteDBTableViewProdukteBestand)
        cxGridProdukteDBTableViewProdukteBestand->onAfterSummary = nullptr;
}

// Exactly one of the two view pointers is set, the other stays null. LookupSpaltenFuellen and the
// destructor tell the two forms apart by that.
void TFR_Produkte01::ansichtenAufbauen()
{
    const bool bestand = m_dm.pub_ZuVerwendendeDatenArt == daBestandsuebersicht;
    grid::GridView *v = addView(bestand ? QStringLiteral("cxGridProdukteDBTableViewProdukteBestand") : QStringLiteral("cxGridProdukteDBTableViewProdukte"));
    (bestand ? cxGridProdukteDBTableViewProdukteBestand : cxGridProdukteDBTableViewProdukte) = v;
    const QString kurz[] = {QStringLiteral("Kurzbezeichnung (Deutsch)"),     QStringLiteral("Kurzbezeichnung (Englisch)"),
                            QStringLiteral("Kurzbezeichnung (Französisch)"), QStringLiteral("Kurzbezeichnung (Russisch)"),
                            QStringLiteral("Kurzbezeichnung (Türkisch)"),    QStringLiteral("Kurzbezeichnung (Chinesisch)"),
                            QStringLiteral("Kurzbezeichnung (Spanisch)"),    QStringLiteral("Kurzbezeichnung (Italienisch)")};
    // Adds the ten language columns of one text, such as BRIEF_DESCRIPTION_L03 for n = 3. Short
    // descriptions are offered for the eight languages that have a caption, and 9 and 10 are not;
    // the n <= 8 test also keeps the index inside kurz. Of any other text only language 1 is
    // shown, and the rest are not offered.
    auto sprachen = [&](const char *praefix, const QString &titel01) {
        for (int n = 1; n <= 10; ++n) {
            const QString feld = QStringLiteral("%1_L%2").arg(QLatin1String(praefix)).arg(n, 2, 10, QLatin1Char('0'));
            if (QLatin1String(praefix) == QLatin1String("BRIEF_DESCRIPTION"))
                addColumn(v, feld, n <= 8 ? kurz[n - 1] : feld, n <= 8 ? Offered : NotOffered);
            else
                addColumn(v, feld, n == 1 ? titel01 : feld, n == 1 ? Shown : NotOffered);
        }
    };
    addColumn(v, QStringLiteral("ID"), QStringLiteral("ID"), NotOffered);
    addColumn(v, QStringLiteral("PRODUCTNO"), QStringLiteral("Nr."));
    addColumn(v, QStringLiteral("PRODUCTNO_EXTERNAL"), QStringLiteral("Nr. 2"), Offered);
    // The stock overview has no product type column, which is why AusgewaehlteProdukteErmitteln
    // takes its products as goods.
    if (!bestand)
        addColumn(v, QStringLiteral("PRODUCTTYPE"), QStringLiteral("Produkttyp"));
    addColumn(v, QStringLiteral("PRODUCTCATEGORY"), QStringLiteral("Kategorie"));
    sprachen("PLAIN_DESCRIPTION", QStringLiteral("Beschreibung"));
    sprachen("BRIEF_DESCRIPTION", QString());
    addColumn(v, QStringLiteral("ENTITYCODE"), QStringLiteral("Einheit"));
    addColumn(v, QStringLiteral("IS_ACTIVE"), QStringLiteral("Aktiv"), Offered);
    addColumn(v, QStringLiteral("IS_PURCHASEPRODUCT"), QStringLiteral("Einkaufsprodukt"), Offered);
    addColumn(v, QStringLiteral("IS_SALEPRODUCT"), QStringLiteral("Verkaufsprodukt"), Offered);
    addColumn(v, QStringLiteral("VATCODE"), QStringLiteral("MwSt.-Satz"), Offered);
    addColumn(v, QStringLiteral("NOTES"), QStringLiteral("Anmerkung"), Offered);
    // Offered only as the firm's set-up activates them, with its captions (below).
    for (int n = 1; n <= 20; ++n)
        addColumn(v, PickFeld("INDIVIDUAL", n), PickFeld("INDIVIDUAL", n), NotOffered);
    // From here the two forms differ: the stock overview gets quantities, stock values and
    // valuation prices with a footer, the plain list gets default prices, weights and the data on
    // who changed a product.
    if (bestand) {
        const QString quantity = MengenFormat();
        const struct { const char *feld; const char *titel; bool menge; } bestandsSpalten[] = {
            {"TOTAL_INSTOCK", "auf Lager", true}, {"TOTAL_RESERVED", "reserviert", true}, {"TOTAL_AVAILABLE", "verfügbar", true},
            {"TOTAL_ORDERED", "bestellt", true},  {"STOCKVALUE_P", "EK-Wert", false},     {"STOCKVALUE_S", "VK-Wert", false}};
        for (const auto &s : bestandsSpalten) {
            addColumn(v, QString::fromLatin1(s.feld), QString::fromUtf8(s.titel));
            grid::GridColumn *c = v->columnByFieldName(QString::fromLatin1(s.feld));
            // Quantities use the quantity format and stock values the amount format. If the chosen
            // format is empty, the display function falls back to two decimals with thousands
            // separators.
            const QString format = s.menge ? quantity : detail::amountFormat();
            // A product's stock value is its stock times a price: dashes as for its sums, and
            // neither filter nor sort by it.
            const bool offen = s.menge || recht("xProdukte_PreiseEinsehen");
            c->setFiltering(offen);
            c->setSorting(offen);
            c->setGrouping(offen);
            c->editor().onGetDisplayText = [format, preise = offen](const QVariant &w) {
                if (!preise)
                    return QStringLiteral("---");
                return format::formatFloat(format.isEmpty() ? QStringLiteral(",0.00;-,0.00") : format, w.toDouble());
            };
        }
        addColumn(v, QStringLiteral("VALUATION_PRICE_PURCHASE"), QStringLiteral("EK-Bewertungspreis"), Offered);
        addColumn(v, QStringLiteral("VALUATION_PRICE_SALE"), QStringLiteral("VK-Bewertungspreis"), Offered);
        for (const char *feld : {"VALUATION_PRICE_PURCHASE", "VALUATION_PRICE_SALE"})
            preisSpalte(v, feld, false);
        v->setFooter(true);
        // The stock values are amounts: without the right to see prices only dashes.
        const bool preise = recht("xProdukte_PreiseEinsehen");
        for (const char *feld : {"STOCKVALUE_P", "STOCKVALUE_S"})
            v->footerSummaries << grid::GridView::SummaryItem{v->columnByFieldName(QString::fromLatin1(feld)), grid::SummaryKind::Sum,
                                                               preise ? QString() : QStringLiteral("---")};
        // Called after the grid has worked out its own footer; BestandsSummenSetzen then replaces
        // the two sums where the grid holds just a part of the rows.
        v->onAfterSummary = [this](grid::GridView *view) { BestandsSummenSetzen(view); };
    } else {
        addColumn(v, QStringLiteral("DEFAULTSALEPRICE"), QStringLiteral("VK-Preis"));
        addColumn(v, QStringLiteral("DEFAULTPURCHASEPRICE"), QStringLiteral("EK-Preis"), Offered);
        for (const char *feld : {"DEFAULTSALEPRICE", "DEFAULTPURCHASEPRICE"})
            preisSpalte(v, feld, true);
        addColumn(v, QStringLiteral("WEIGHT_NET"), QStringLiteral("Nettogewicht"), Offered);
        addColumn(v, QStringLiteral("WEIGHT_GROSS"), QStringLiteral("Bruttogewicht"), Offered);
        addColumn(v, QStringLiteral("KEEP_STOCK_RECORD"), QStringLiteral("Bestandsgeführt"), Offered);
        addColumn(v, QStringLiteral("PICTURE"), QStringLiteral("Bild"), Offered);
        addColumn(v, QStringLiteral("INSERTUSER"), QStringLiteral("Angelegt von"), Offered);
        addColumn(v, QStringLiteral("INSERTDATE"), QStringLiteral("Angelegt am"), Offered);
        addColumn(v, QStringLiteral("EDITUSER"), QStringLiteral("Bearbeitet von"), Offered);
        addColumn(v, QStringLiteral("EDITDATE"), QStringLiteral("Bearbeitet am"), Offered);
        // PRODUCTTYPE and KEEP_STOCK_RECORD are added only to the plain list, so their editors are
        // set inside this branch; in the stock overview the lookup would find no such column.
        grid::GridColumn *typ = v->columnByFieldName(QStringLiteral("PRODUCTTYPE"));
        typ->setEditorKind(grid::EditorKind::ImageComboBox);
        typ->editor().imageItems = {{0, -1, QStringLiteral("(keine Angabe)")}, {1, -1, QStringLiteral("Ware")}, {2, -1, QStringLiteral("Dienstleistung")}};
        v->columnByFieldName(QStringLiteral("KEEP_STOCK_RECORD"))->setEditorKind(grid::EditorKind::CheckBox);
    }
    // The small picture shows in the plain list; the stock overview offers it.
    addColumn(v, QStringLiteral("PICTURE_SCALED"), QStringLiteral("Bild klein"), bestand ? Offered : Shown);
    // PICTURE exists only in the plain list, hence the null check. The loops below name columns
    // that both forms have and do without it.
    for (const char *feld : {"PICTURE_SCALED", "PICTURE"})
        if (grid::GridColumn *c = v->columnByFieldName(QString::fromLatin1(feld)))
            c->setEditorKind(grid::EditorKind::BlobImage);
    for (const char *feld : {"IS_ACTIVE", "IS_PURCHASEPRODUCT", "IS_SALEPRODUCT"})
        v->columnByFieldName(QString::fromLatin1(feld))->setEditorKind(grid::EditorKind::CheckBox);
    for (const char *feld : {"PLAIN_DESCRIPTION_L01", "NOTES"})
        v->columnByFieldName(QString::fromLatin1(feld))->setEditorKind(grid::EditorKind::Memo);
    // Comes after all columns are added, because the lookup lists are attached to existing
    // columns.
    LookupSpaltenFuellen();
    // The product fields in the stock overview too.
    contacts::KonfigurierteIndividuelleFelderEinrichten(v, daProdukte);
    sortTable = bestand ? QStringLiteral("SP_PRODUCTS_STOCKINFO_OVERALL") : QStringLiteral("BAS_PRODUCTS");
}

// Gives the lookup columns their current names. It runs at set-up and again after an editor or
// mass change, since those can alter the lists behind the columns. Without loaded lists or a view
// it does nothing.
void TFR_Produkte01::LookupSpaltenFuellen()
{
    const lookups::LookupLists *l = lookups::LookupLists::current();
    grid::GridView *v = cxGridProdukteDBTableViewProdukte ? cxGridProdukteDBTableViewProdukte : cxGridProdukteDBTableViewProdukteBestand;
    if (!l || !v)
        return;
    ProduktLookupSpaltenFuellen(v, *l);
    // Who made and who last changed a product, by name; the built-in system users made none.
    const TGlobal *g = Global();
    // The two user columns exist only in the plain list, so the stock overview stops here.
    if (!cxGridProdukteDBTableViewProdukte || !g || !g->glBenutzerNamen)
        return;
    ui::PickItemList benutzer;
    g->glBenutzerNamen->BenutzerNamenFuellen(benutzer);
    for (const char *feld : {"INSERTUSER", "EDITUSER"})
        BildListeSetzen(v->columnByFieldName(QString::fromLatin1(feld)), benutzer);
}

// Replaces the footer sums of the stock values with the totals from the database. Outside grid
// mode the grid has all rows and its own sums stand, and the same holds when no stock value
// function is set.
void TFR_Produkte01::BestandsSummenSetzen(grid::GridView *v)
{
    // In grid mode only a page of the rows is in memory: the sums come from the database.
    // A closing query resets the rows too; nothing is read then.
    if (!v->gridMode() || v->footerSummaries.isEmpty() || !produktLagerwert() || !m_dm.query()->isOpen())
        return;
    double ek = 0, vk = 0;
    // A result other than 0 counts as failure and leaves the footer as the grid computed it.
    if (produktLagerwert()(m_dm.transaction(), ek, vk) != 0)
        return;
    // The footer value is addressed by its position in the list, so the position is found by field
    // name and does not depend on the order in which the summaries were added.
    for (int i = 0; i < v->footerSummaries.size(); ++i) {
        const grid::GridColumn *c = v->footerSummaries.at(i).column;
        if (c && c->fieldName() == QLatin1String("STOCKVALUE_P"))
            v->setFooterValue(i, ek);
        else if (c && c->fieldName() == QLatin1String("STOCKVALUE_S"))
            v->setFooterValue(i, vk);
    }
}

// Sets the state of the actions after the base class has set its own. It relies on the actions
// being created already.
void TFR_Produkte01::ActionsDeAktivieren()
{
    ListPageFrame::ActionsDeAktivieren();
    const bool daten = recordCount() > 0;
    // Editing and copying work on the focused row, so they are limited to at most one selected
    // row; none selected also counts, as the focused row is enough. Deleting, the data sheet and
    // the mass changes stay available for several rows.
    const bool einer = daten && view()->selectedRecordCount() <= 1;
    ActionBearbeiten->setEnabled(einer);
    ActionProduktKopieren->setEnabled(einer);
    for (QAction *a : {ActionLoeschen, ActionDatenblattDrucken, ActionProduktbeschreibungenFormatieren, ActionPreisaenderungenDurchfuehren,
                       ActionSonstigeMassenaenderungenDurchfuehren})
        a->setEnabled(daten);
    MenuNeuerVorgang->setEnabled(daten);
    // A kind whose editor has not installed its entry stays disabled.
    for (QAction *a : std::as_const(VorgangNeuActions))
        a->setEnabled(daten && documents::VorgangNeuVorhanden(documents::TVorgangsArt(a->data().toInt())));
    // The formatter lives with the import's tools, which register it.
    ActionProduktbeschreibungenFormatieren->setEnabled(daten && bool(produktListenHooks().ProduktbeschreibungenFormatieren));
}

// Opens the editor for a new product while the list is deactivated, and activates it again
// whatever the result. The lookup columns are refilled even if no product was saved; the rows are
// reread only for a new ID above 0.
void TFR_Produkte01::Neu()
{
    if (!recht("xProdukte_Neu")) {
        MeldungFehlendeRechte();
        return;
    }
    FrameAktivieren(false);
    const int id = ProduktNeu(nullptr);
    // The editor may have made a unit, category or rate set: the list names it too.
    LookupSpaltenFuellen();
    if (id > 0)
        FrameAktualisieren(1, id);
    FrameAktivieren(true);
}

void TFR_Produkte01::Bearbeiten()
{
    if (!recht("xProdukte_Bearbeiten")) {
        MeldungFehlendeRechte();
        return;
    }
    // The ID is checked before the list is deactivated, so leaving early cannot leave the page
    // inactive.
    const int id = focusedId();
    if (id <= 0)
        return;
    FrameAktivieren(false);
    // Any result from 0 up makes the list reread the product; a negative one leaves the rows as
    // they are.
    if (ProduktBearbeiten(nullptr, id, true, true) >= 0) {
        LookupSpaltenFuellen();
        FrameAktualisieren(2, id);
    }
    FrameAktivieren(true);
}

// Copying needs the right to create products, not the right to edit them. Bearbeiten checks its
// own right afterwards, so the copy exists even if the user may not open it.
void TFR_Produkte01::Kopieren()
{
    if (!recht("xProdukte_Neu")) {
        MeldungFehlendeRechte();
        return;
    }
    const int id = focusedId();
    if (id <= 0)
        return;
    const int kopie = ProduktKopieren(nullptr, id);
    if (kopie <= 0)
        return;
    // Rereads with the ID of the copy first, because Bearbeiten takes the focused row and should
    // find the copy there.
    FrameAktualisieren(1, kopie);
    // The old selection still belongs to the source product; it is replaced by the focused row
    // alone.
    view()->clearSelection();
    if (view()->focusedRowIndex() >= 0)
        view()->selectRow(view()->focusedRowIndex(), false);
    // The copy opens in the editor.
    Bearbeiten();
}

void TFR_Produkte01::Loeschen()
{
    if (!recht("xProdukte_Loeschen")) {
        MeldungFehlendeRechte();
        return;
    }
    const QVector<int> ids = selectedIds();
    if (ids.isEmpty())
        return;
    // Only a single product is checked for being in use, and then the question says so. For
    // several products the general question is asked once for the whole selection.
    if (ids.size() == 1) {
        const bool inVerwendung = IstProduktInVerwendung(nullptr, ids.first());
        if (inVerwendung) {
            if (FrageJaNein(QStringLiteral("Dieses Produkt wird bereits verwendet. Wollen Sie es trotzdem löschen?")) != ferolt::ui::ButtonYes)
                return;
        } else if (FrageJaNein(QStringLiteral("Möchten Sie die ausgewählten Daten wirklich löschen?")) != ferolt::ui::ButtonYes) {
            return;
        }
    } else if (FrageJaNein(QStringLiteral("Möchten Sie die ausgewählten Daten wirklich löschen?")) != ferolt::ui::ButtonYes) {
        return;
    }
    // Scroll position and focus are noted before the delete, because rereading the list loses
    // them.
    const int oben = view()->topRowIndex();
    const int fokus = view()->focusedRowIndex();
    std::unique_ptr<db::FbTransaction> t = listDeleteTransaction(m_dm.connection());
    ListDeleteRequest r;
    r.transaction = t.get();
    r.table = QStringLiteral("BAS_PRODUCTS");
    r.ids = ids;
    r.pluralName = QStringLiteral("Produkte");
    r.singularName = QStringLiteral("Produkt");
    // The callback gets the plain pointer, while t keeps ownership until the end of this method.
    // The callback also refers to the local zustand, so it must not be kept beyond the delete
    // call.
    db::FbTransaction *tr = t.get();
    // One state for the whole run, so the export question comes once.
    TDokumenteLoeschenZustand zustand;
    // Runs for a deleted product and lets its documents be handled on the same transaction as the
    // delete.
    r.afterDelete = [tr, &zustand](int id) { return DokumenteBeimLoeschenDesDatensatzesBehandeln(tr, dkaProdukte, id, zustand); };
    const ListDeleteResult e = ListeDatensaetzeLoeschen(r);
    if (e.deleted > 0) {
        FrameAktualisieren(3, 0);
        view()->setTopRowIndex(oben);
        // The old index may lie behind the new end: with focus on row 9 and 8 rows left, row 7
        // becomes the focused one. An empty list gets no focus.
        if (view()->rowCount() > 0)
            view()->setFocusedRowIndex(std::min(fokus, view()->rowCount() - 1));
        FokusAufDasGridSetzen();
    }
}

// Turns the selected rows into entries for a new document of the given kind and leaves out
// products that do not fit. Sales kinds need the sale flag and purchase kinds the purchase flag;
// for a number in neither range no product fits. The list is emptied first, so entries from the
// caller do not survive.
void TFR_Produkte01::AusgewaehlteProdukteErmitteln(TVorgangsProduktListe &Liste, int VorgangsArt)
{
    Liste.clear();
    const bool verkauf = VorgangsArt >= 0 && VorgangsArt <= 4;
    const bool einkauf = VorgangsArt == 7 || VorgangsArt == 8;
    const bool bestand = m_dm.pub_ZuVerwendendeDatenArt == daBestandsuebersicht;
    // The value lists run in parallel: index i means the same selected row in all of them.
    // value(i) yields an empty value where a list is shorter, as the type list is in the stock
    // overview.
    const QVariantList ids = selectedValues(QStringLiteral("ID"));
    const QVariantList aktiv = selectedValues(QStringLiteral("IS_ACTIVE"));
    const QVariantList vk = selectedValues(QStringLiteral("IS_SALEPRODUCT"));
    const QVariantList ek = selectedValues(QStringLiteral("IS_PURCHASEPRODUCT"));
    const QVariantList typ = bestand ? QVariantList() : selectedValues(QStringLiteral("PRODUCTTYPE"));
    const QVariantList nummer = selectedValues(QStringLiteral("PRODUCTNO"));
    const QVariantList kurz = selectedValues(QStringLiteral("BRIEF_DESCRIPTION_L01"));
    int unpassend = 0, inaktiv = 0;
    for (int i = 0; i < ids.size(); ++i) {
        // The flag fields hold -1 for true. Activity is tested first and ends the turn, so a
        // product that is both inactive and unsuitable is counted once.
        if (aktiv.value(i).toInt() != -1) {
            ++inaktiv;
            continue;
        }
        const bool passt = (verkauf && vk.value(i).toInt() == -1) || (einkauf && ek.value(i).toInt() == -1);
        if (!passt) {
            ++unpassend;
            continue;
        }
        TNeuesVorgangsProdukt p;
        p.ID = ids.at(i).toInt();
        p.Produkttyp = bestand ? ptWare : IntZuProduktTyp(typ.value(i).toInt());
        p.ProduktNummer = nummer.value(i).toString();
        p.Kurzbeschreibung = kurz.value(i).toString();
        // The selection carries no quantity, so each product starts with one unit and no contact.
        p.Menge = 1.0;
        p.KontaktID = 0;
        Liste << p;
    }
    // Shows a single message for all products left out. With five selected for an offer, one
    // inactive and one without the sale flag, it speaks of 2 products; if none remain it says
    // "Alle" instead of a number.
    if (unpassend + inaktiv > 0) {
        const documents::DocumentKindTraits *t = documents::VorgangsArtTraits(documents::TVorgangsArt(VorgangsArt));
        const QString art = verkauf ? QStringLiteral("Verkaufsprodukte") : QStringLiteral("Einkaufsprodukte");
        const QString andere = verkauf ? QStringLiteral("Einkaufsprodukte") : QStringLiteral("Verkaufsprodukte");
        MeldungWarnung(QStringLiteral("Für die gewählte Vorgangsart (%1) können nur Produkte berücksichtigt werden, die als %2 definiert "
                                      "wurden und aktiv sind.")
                           .arg(t ? t->BezeichnungMehrzahl : QString(), art)
                       + QStringLiteral("\n\r\n\r")
                       + QStringLiteral("%1 Produkt(e) in Ihrer aktuellen Auswahl sind entweder als %2 definiert oder weder noch oder sind "
                                        "inaktiv und können daher nicht berücksichtigt werden.")
                             .arg(Liste.isEmpty() ? QStringLiteral("Alle") : QString::number(unpassend + inaktiv), andere));
    }
}

// Starts a document of the given kind with the selected products, after checking the right listed
// for that kind in VorgangEintraege.
void TFR_Produkte01::VorgangNeu(int VorgangsArt)
{
    for (const VorgangEintrag &e : VorgangEintraege)
        if (e.art == VorgangsArt && !recht(e.recht)) {
            MeldungFehlendeRechte();
            return;
        }
    TVorgangsProduktListe liste;
    AusgewaehlteProdukteErmitteln(liste, VorgangsArt);
    // Nothing more is said here: if products were selected but none fitted,
    // AusgewaehlteProdukteErmitteln has already shown its message.
    if (liste.isEmpty())
        return;
    // Only a result above 0 leads to a reread, which keeps the focused product.
    if (documents::VorgangNeu(documents::TVorgangsArt(VorgangsArt), nullptr, nullptr, &liste) > 0) {
        LookupSpaltenFuellen();
        FrameAktualisieren(2, focusedId());
    }
}

// The shared place where other modules register functions for this list. A hook that is not set is
// empty, and callers test for that before using it.
ProduktListenHooks &produktListenHooks()
{
    static ProduktListenHooks h;
    return h;
}

void TFR_Produkte01::Massenaenderung(int Art)
{
    // Art is copied into the lambda and cast to the mass change kind only when the call runs.
    mitNeuemAnmelden([Art] { ProduktMassenaenderungStarten(TProduktDatenMassenAenderung(Art)); });
}

void TFR_Produkte01::ProduktbeschreibungenFormatieren()
{
    // Refers to the hook inside the static object, which outlives this method, so the nested
    // lambdas can hold it by reference. Without a registered formatter nothing happens.
    const auto &formatieren = produktListenHooks().ProduktbeschreibungenFormatieren;
    if (!formatieren)
        return;
    // It rewrites every product and takes the database, as the mass change does.
    if (!lookupEditRight(QStringLiteral("xProdukte_MassenaenderungenDurchfuehren"))) {
        MeldungFehlendeRechte();
        return;
    }
    // Two wrappers are nested: the inner one runs the formatter with the database to itself, the
    // outer one brings the list up to date once that is over.
    mitNeuemAnmelden([&formatieren] {
        MitDatenbankFuerSichAllein(QStringLiteral("die Formatierung der Produktbeschreibungen"),
                                   [&formatieren] { return int(formatieren(nullptr, {}, false)); });
    });
}

// Runs a call that may log the program off and on, then refreshes the lookup names and rows. The
// focused ID is taken before the call, so the reread can ask for the same product.
void TFR_Produkte01::mitNeuemAnmelden(const std::function<void()> &Aufruf)
{
    // The shutdown logs off and on: the list opens anew with the logon (the list pages' own
    // way); the rows the call changed are read once more here.
    const int id = focusedId();
    Aufruf();
    LookupSpaltenFuellen();
    FrameAktualisieren(1, id);
}

void ProdukteListeVorbereiten() { seite().prepare(); }

// Shows the list of the given kind in Panel and returns its widget. The module is prepared and
// given the caller's transaction before anything is read.
QWidget *ProdukteListeAnzeigen(db::FbTransaction *Transaktion, QWidget *Panel, TDatenArt DatenArt)
{
    TFR_ProdukteDM &dm = seite().prepare();
    dm.useTransaction(Transaktion);
    // Compares with the kind still stored in the module, so it has to come before DatenArtSetzen.
    // A frame of the other kind is closed because its columns were built for the other query.
    if (seite().frame() && dm.pub_ZuVerwendendeDatenArt != DatenArt)
        seite().close();
    // Runs even if the kind is unchanged; an open query is then closed as well. A new frame is
    // made only after this, so its constructor sees the right kind.
    dm.DatenArtSetzen(DatenArt);
    return seite().show(Panel, [](TFR_ProdukteDM &d, QWidget *p) { return new TFR_Produkte01(d, p); });
}

void ProdukteListeSchliessen() { seite().close(); }
void ProdukteListeFreigeben() { seite().release(); }
TFR_Produkte01 *ProdukteListe() { return seite().frame(); }

} // namespace ferolt::products
