/*
 * Opens the modal product picker through ProduktStapelAuswaehlen against a test database and
 * checks which products it lists and what it hands back. Each run has two halves: imFenster first
 * takes a step that works on the window, then the blocking call opens it, and expectations after
 * the call look at the returned stack or at values the step has captured. The picker stores its
 * grid layout, so tests that open it several times also cover what one window leaves behind for
 * the next. Document kind, language, inventory and storage area are the inputs that vary between
 * the cases.
 */
#include "ProductFixture.h"
#include "TestFiles.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/FormStatusFerolt.h"
#include "01_Stammdaten/01_Kontaktverwaltung/PickerWindowParts.h"
#include "01_Stammdaten/02_Artikelverwaltung/uFO_ProduktStapelAuswahlAnzeigen01.h"
#include "01_Stammdaten/02_Artikelverwaltung/uFO_ProduktStapelAuswahlAnzeigenDM.h"
#include "platform/db/FbQuery.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"
#include "platform/ui/grid/GridWidgets.h"
#include "ui/grids/ListTitleBar.h"

#include <QAction>
#include <QLabel>

using namespace ferolt::products;

namespace {

// Gives four products that differ in one respect each: 50 has product type 2, 51 is purchase-only,
// 52 is a plain sale product with a price and an English text, 53 is inactive. The expected lists
// in the tests follow from these differences, so a changed flag here shifts several of them.
class Produktstapel : public ProductTest
{
protected:
    void SetUp() override
    {
        ProductTest::SetUp();
        // Layouts go to the test's own folder. GoogleTest builds a new fixture object per test, so
        // a column hidden in one test cannot show up as hidden in another.
        setFormStorageLocation({ablage.path() + QStringLiteral("/"), 1});
        produkt(50, "D-50", "Montage", 1);
        produkt(51, "E-51", "Schraube", 1);
        produkt(52, "D-52", "Dübel", 2);
        produkt(53, "X-53", "Alt", 1);
        // Has no where clause and so also reaches products 1 and 2 of the base fixture. It must
        // run before the single-row updates below, which it would otherwise overwrite. Flags are
        // stored as -1 for yes and 0 for no.
        sql("update BAS_PRODUCTS set IS_ACTIVE = -1, IS_SALEPRODUCT = -1, IS_PURCHASEPRODUCT = 0");
        sql("update BAS_PRODUCTS set IS_ACTIVE = 0 where ID = 53");
        sql("update BAS_PRODUCTS set PRODUCTTYPE = 2 where ID = 50");
        sql("update BAS_PRODUCTS set IS_SALEPRODUCT = 0, IS_PURCHASEPRODUCT = -1 where ID = 51");
        // The price is negative on purpose: the grid shows -12.5 as "ab 12,50", the minus sign
        // turning into the prefix.
        sql("update BAS_PRODUCTS set DEFAULTSALEPRICE = -12.5, BRIEF_DESCRIPTION_L02 = 'Plug' where ID = 52");
        sitzungLaden();
    }
    // Call this before ProduktStapelAuswaehlen, which blocks while the window is open. Steps that
    // capture by reference write into locals of the test, so those must live until that call has
    // returned.
    void imFenster(std::function<void(TFO_ProduktStapelAuswahlAnzeigen01 *)> step)
    {
        imModalenFenster<TFO_ProduktStapelAuswahlAnzeigen01>(std::move(step));
    }
    // Searches the rows the view shows at the moment and gives -1 if the number is not among them.
    // Setting or clearing a filter can move rows, so look the index up again afterwards instead of
    // keeping it.
    static int zeile(grid::GridView *v, const QString &nummer)
    {
        grid::GridColumn *nr = v->columnByFieldName(QStringLiteral("PRODUCTNO"));
        for (int r = 0; r < v->rowCount(); ++r)
            if (v->value(r, nr).toString() == nummer)
                return r;
        return -1;
    }
    // Sorted, so that comparisons do not depend on the grid's row order. Duplicates stay in, which
    // the inventory test needs to see one product listed twice.
    static QStringList nummern(grid::GridView *v)
    {
        QStringList r;
        grid::GridColumn *nr = v->columnByFieldName(QStringLiteral("PRODUCTNO"));
        for (int i = 0; i < v->rowCount(); ++i)
            r << v->value(i, nr).toString();
        r.sort();
        return r;
    }
    testsupport::TempFolder ablage;
};

TEST_F(Produktstapel, EachKindListsItsProducts)
{
    // One call of the picker and the numbers it should list, in sorted order; ausschluss names a
    // product type to leave out, and 0 leaves out none.
    struct Fall
    {
        const char *was;
        TDatenArt art;
        std::uint8_t ausschluss;
        QStringList erwartet;
    };
    // D-50 has the excluded type and drops out of the delivery notes, yet returns for invoices,
    // where nothing is excluded. E-51 appears just in the two purchase kinds, and X-53 nowhere
    // because it is inactive.
    const Fall faelle[] = {
        {"delivery notes list no services", daLieferscheine, ptDienstleistung, {"D-52", "P1", "P2"}},
        {"invoices list the sale products", daRechnungen, 0, {"D-50", "D-52", "P1", "P2"}},
        {"purchase orders only purchase products", daBestellungen, 0, {"E-51"}},
        {"price requests likewise", daPreisanfragen, 0, {"E-51"}},
    };
    // The fixture's products P and Q stand as sale products too.
    sql("update BAS_PRODUCTS set PRODUCTNO = 'P' || ID where ID in (1, 2)");
    for (const Fall &f : faelle) {
        QStringList gezeigt;
        imFenster([&](TFO_ProduktStapelAuswahlAnzeigen01 *w) { gezeigt = nummern(w->AktuellerView()); });
        TProduktStapel stapel;
        ProduktStapelAuswaehlen(nullptr, stapel, f.art, f.ausschluss, spDeutsch, 0, 0);
        EXPECT_EQ(gezeigt, f.erwartet) << f.was;
    }
}

TEST_F(Produktstapel, OnlyTickedRowsWithAPositiveQuantityComeBackAlsoWhenFiltered)
{
    // Takes the base fixture's products out of the list, leaving exactly D-50 and D-52 for the
    // counts below.
    sql("update BAS_PRODUCTS set IS_ACTIVE = 0 where ID in (1, 2)");
    imFenster([](TFO_ProduktStapelAuswahlAnzeigen01 *w) {
        grid::GridView *v = w->AktuellerView();
        ASSERT_EQ(v->recordCount(), 2);
        EXPECT_EQ(w->titleBar()->title()->text(), QStringLiteral("Produkte (2 Einträge)"));
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Produktauswahl..."));
        const int d52 = zeile(v, QStringLiteral("D-52"));
        EXPECT_EQ(v->displayText(d52, v->columnByFieldName(QStringLiteral("DEFAULTSALEPRICE"))), QStringLiteral("ab 12,50"));
        // An invoice does not even offer the purchase price among the columns the user can add.
        EXPECT_FALSE(v->columnByFieldName(QStringLiteral("DEFAULTPURCHASEPRICE"))->visibleForCustomization());
        w->setAusgewaehlt(d52, true);
        w->setMenge(d52, 2.5);
        // The filter hides D-52; the tick still counts.
        v->setFilterValue(v->columnByFieldName(QStringLiteral("PRODUCTNO")), QStringLiteral("D-50"));
        ASSERT_EQ(v->recordCount(), 1);
        EXPECT_EQ(w->titleBar()->title()->text(), QStringLiteral("Produkte (1 Eintrag)"));
        w->uebernehmenAction()->trigger();
    });
    // Starts with a dummy entry: the size of 1 expected below shows that the call replaces the
    // content and does not append.
    TProduktStapel stapel{TAusgewaehltesProdukt{}};
    // English is chosen although D-52 has the English text "Plug", so the German text expected
    // below cannot come from the document language.
    ProduktStapelAuswaehlen(nullptr, stapel, daRechnungen, 0, spEnglisch, 0, 0);
    ASSERT_EQ(stapel.size(), 1);
    EXPECT_EQ(stapel[0].ID, 52);
    EXPECT_EQ(stapel[0].Nummer, QStringLiteral("D-52"));
    EXPECT_DOUBLE_EQ(stapel[0].Menge, 2.5);
    // Always the German brief description.
    EXPECT_EQ(stapel[0].KurzBezeichnung, QStringLiteral("Dübel"));
    EXPECT_EQ(stapel[0].MehrwertSteuerCode, 2);
    EXPECT_EQ(stapel[0].LagerortID, 0);

    // Null, zero and negative quantities each drop a row although it is ticked. In the first round
    // the stack still holds D-52 from above, so an empty result also proves that it was cleared.
    for (const QVariant &menge : {QVariant(), QVariant(0.0), QVariant(-1.0)}) {
        imFenster([menge](TFO_ProduktStapelAuswahlAnzeigen01 *w) {
            grid::GridView *v = w->AktuellerView();
            w->ActionAlleAuswaehlen->trigger();
            for (int r = 0; r < v->rowCount(); ++r)
                w->setMenge(r, menge);
            w->uebernehmenAction()->trigger();
        });
        ProduktStapelAuswaehlen(nullptr, stapel, daRechnungen, 0, spDeutsch, 0, 0);
        EXPECT_TRUE(stapel.isEmpty()) << menge.toString().toStdString();
    }
}

// The tick commands work on the whole data set, not on the filtered view, and cancelling empties
// the caller's stack.
TEST_F(Produktstapel, TickCommandsReachHiddenRowsAndCancelReturnsNothing)
{
    sql("update BAS_PRODUCTS set IS_ACTIVE = 0 where ID in (1, 2)");
    imFenster([](TFO_ProduktStapelAuswahlAnzeigen01 *w) {
        grid::GridView *v = w->AktuellerView();
        w->setAusgewaehlt(zeile(v, QStringLiteral("D-50")), true);
        v->setFilterValue(v->columnByFieldName(QStringLiteral("PRODUCTNO")), QStringLiteral("D-50"));
        // With the filter on D-50, inverting clears its tick and sets the one of the hidden D-52.
        w->ActionAuswahlUmkehren->trigger();
        // The filter has to go first, since zeile finds D-52 only while its row is shown.
        v->clearFilter();
        EXPECT_FALSE(w->ausgewaehlt(zeile(v, QStringLiteral("D-50"))));
        EXPECT_TRUE(w->ausgewaehlt(zeile(v, QStringLiteral("D-52"))));
        w->ActionAlleAbwaehlen->trigger();
        EXPECT_FALSE(w->ausgewaehlt(zeile(v, QStringLiteral("D-52"))));
        w->ActionAlleAuswaehlen->trigger();
        EXPECT_TRUE(w->ausgewaehlt(zeile(v, QStringLiteral("D-50"))));
        // Two highlighted rows leave nothing to take.
        v->selectRow(0, false);
        v->selectRow(1, true);
        // Every row is ticked at this point, so it is the double highlight and not a lack of ticks
        // that disables the action.
        EXPECT_FALSE(w->uebernehmenAction()->isEnabled());
        w->abbrechenAction()->trigger();
    });
    // Two entries go in, so the empty stack at the end shows that cancel discards the old content
    // too.
    TProduktStapel stapel{TAusgewaehltesProdukt{}, TAusgewaehltesProdukt{}};
    ProduktStapelAuswaehlen(nullptr, stapel, daAngebote, 0, spDeutsch, 0, 0);
    EXPECT_TRUE(stapel.isEmpty());
}

// Three windows in a row share one stored layout: German, English, German again. The order
// matters, because each step builds on what the previous window left.
TEST_F(Produktstapel, AnEnglishDocumentShowsTheEnglishColumnsInTheGermanPlaces)
{
    // Filled by the first window and compared in the second; -1 matches no real column position if
    // the first step never ran.
    int deutschIndex = -1;
    imFenster([&](TFO_ProduktStapelAuswahlAnzeigen01 *w) {
        grid::GridView *v = w->AktuellerView();
        deutschIndex = v->columnByFieldName(QStringLiteral("BRIEF_DESCRIPTION_L01"))->index();
    });
    TProduktStapel stapel;
    ProduktStapelAuswaehlen(nullptr, stapel, daRechnungen, 0, spDeutsch, 0, 0);

    // The English column takes over both the visibility and the position of its German
    // counterpart, which also disappears from the columns on offer.
    imFenster([&](TFO_ProduktStapelAuswahlAnzeigen01 *w) {
        grid::GridView *v = w->AktuellerView();
        grid::GridColumn *en = v->columnByFieldName(QStringLiteral("BRIEF_DESCRIPTION_L02"));
        grid::GridColumn *de = v->columnByFieldName(QStringLiteral("BRIEF_DESCRIPTION_L01"));
        EXPECT_TRUE(en->visible());
        EXPECT_TRUE(en->visibleForCustomization());
        EXPECT_FALSE(de->visible());
        EXPECT_FALSE(de->visibleForCustomization());
        EXPECT_EQ(en->index(), deutschIndex);
        EXPECT_TRUE(v->columnByFieldName(QStringLiteral("PLAIN_DESCRIPTION_L02"))->visible());
        EXPECT_EQ(v->displayText(zeile(v, QStringLiteral("D-52")), en), QStringLiteral("Plug"));
        // The user hides the English brief description.
        en->setVisible(false);
    });
    ProduktStapelAuswaehlen(nullptr, stapel, daRechnungen, 0, spEnglisch, 0, 0);

    // The stored layout speaks of the German column: hidden now, and no other language shows.
    imFenster([&](TFO_ProduktStapelAuswahlAnzeigen01 *w) {
        grid::GridView *v = w->AktuellerView();
        EXPECT_FALSE(v->columnByFieldName(QStringLiteral("BRIEF_DESCRIPTION_L01"))->visible());
        // Hidden by the user's choice, but still on offer, unlike the English column, which does
        // not belong to a German document at all.
        EXPECT_TRUE(v->columnByFieldName(QStringLiteral("BRIEF_DESCRIPTION_L01"))->visibleForCustomization());
        EXPECT_FALSE(v->columnByFieldName(QStringLiteral("BRIEF_DESCRIPTION_L02"))->visibleForCustomization());
        EXPECT_TRUE(v->columnByFieldName(QStringLiteral("PLAIN_DESCRIPTION_L01"))->visible());
    });
    ProduktStapelAuswaehlen(nullptr, stapel, daRechnungen, 0, spDeutsch, 0, 0);
}

// In inventory mode a row stands for a product in a storage area, not for a product alone.
TEST_F(Produktstapel, InventoryModeOffersTheAreasStockRowsNotYetInTheInventory)
{
    sql("insert into BAS_STORAGE_AREAS (ID, STORAGE_AREA_NO, LABEL_L01) values (7, 'L7', 'Außenlager')");
    sql("update BAS_PRODUCTS set KEEP_STOCK_RECORD = -1 where ID in (50, 51, 52)");
    sql("update BAS_PRODUCTS set VALUATION_PRICE_PURCHASE = 4.5 where ID = 51");
    sql("insert into BAS_PRODUCT_STORAGE_CONDITIONS (ID, PRODUCTID, STORAGE_AREA_ID) values (900, 51, 7)");
    sql("insert into BAS_PRODUCT_STORAGE_CONDITIONS (ID, PRODUCTID, STORAGE_AREA_ID) values (901, 52, 7)");
    sql("insert into BAS_PRODUCT_STORAGE_CONDITIONS (ID, PRODUCTID, STORAGE_AREA_ID) values (902, 50, 7)");
    sql("insert into BAS_PRODUCT_STORAGE_CONDITIONS (ID, PRODUCTID, STORAGE_AREA_ID) values (903, 51, 1)");
    sql("insert into MOV_INVENTORIES (ID, INVENTORYNO) values (5, 'I-5')");
    // Product 50 is already counted in inventory 5 for area 7. Of the area's three stock rows,
    // this leaves D-52 and E-51.
    sql("insert into MOV_INVENTORIES_POSITIONS (ID, INVENTORYID, STORAGE_AREA_ID, PRODUCTID) values (1, 5, 7, 50)");
    QStringList gezeigt;
    imFenster([&](TFO_ProduktStapelAuswahlAnzeigen01 *w) {
        grid::GridView *v = w->AktuellerView();
        gezeigt = nummern(v);
        // Without a quantity column a tick alone is enough: E-51 comes back with Menge 0, which an
        // invoice would drop.
        EXPECT_EQ(v->columnByFieldName(QStringLiteral("MENGE")), nullptr);
        w->setAusgewaehlt(zeile(v, QStringLiteral("E-51")), true);
        w->uebernehmenAction()->trigger();
    });
    TProduktStapel stapel;
    ProduktStapelAuswaehlen(nullptr, stapel, daInventuren, 0, spDeutsch, 5, 7);
    EXPECT_EQ(gezeigt, (QStringList{"D-52", "E-51"}));
    ASSERT_EQ(stapel.size(), 1);
    // The product, not the stock row.
    EXPECT_EQ(stapel[0].ID, 51);
    EXPECT_EQ(stapel[0].LagerortID, 7);
    // The purchase valuation price comes from the product; the sale one was never set for it and
    // reads as 0.
    EXPECT_DOUBLE_EQ(stapel[0].IndividuellerEKBewertungspreis, 4.5);
    EXPECT_DOUBLE_EQ(stapel[0].IndividuellerVKBewertungspreis, 0);
    EXPECT_DOUBLE_EQ(stapel[0].Menge, 0);

    // Without an inventory and an area every stock row of an active product.
    imFenster([&](TFO_ProduktStapelAuswahlAnzeigen01 *w) { gezeigt = nummern(w->AktuellerView()); });
    // With 0 for both, no area limits the list and no inventory removes D-50. E-51 is listed
    // twice, once for area 7 and once for area 1.
    ProduktStapelAuswaehlen(nullptr, stapel, daInventuren, 0, spDeutsch, 0, 0);
    EXPECT_EQ(gezeigt, (QStringList{"D-50", "D-52", "E-51", "E-51"}));
}

// The modes one after the other: from the second window on a stored layout is read.
TEST_F(Produktstapel, HeadingsAndAreasReadAsTextsNotAsFieldNamesOrIDs)
{
    sql("insert into BAS_STORAGE_AREAS (ID, STORAGE_AREA_NO, LABEL_L01) values (7, 'L7', 'Außenlager')");
    // This area has no label, so the grid is expected to fall back to its number, L8.
    sql("insert into BAS_STORAGE_AREAS (ID, STORAGE_AREA_NO, LABEL_L01) values (8, 'L8', NULL)");
    sql("update BAS_PRODUCTS set KEEP_STOCK_RECORD = -1 where ID in (50, 51)");
    sql("insert into BAS_PRODUCT_STORAGE_CONDITIONS (ID, PRODUCTID, STORAGE_AREA_ID) values (900, 50, 7)");
    sql("insert into BAS_PRODUCT_STORAGE_CONDITIONS (ID, PRODUCTID, STORAGE_AREA_ID) values (901, 51, 8)");
    // The length of kopf also decides how many headings the step collects, so a longer list checks
    // further columns.
    struct Fall
    {
        TDatenArt art;
        QStringList kopf; // the visible headings up to the product number
    };
    // Inventory, invoice, inventory: the quantity heading must appear for the invoice and be gone
    // again afterwards, although the layout read was stored by the other mode.
    const Fall faelle[] = {
        {daInventuren, {QString(), QStringLiteral("Nr.")}},
        {daRechnungen, {QString(), QStringLiteral("Menge"), QStringLiteral("Nr.")}},
        {daInventuren, {QString(), QStringLiteral("Nr.")}},
    };
    for (const Fall &f : faelle) {
        QStringList kopf, baender, orte;
        imFenster([&](TFO_ProduktStapelAuswahlAnzeigen01 *w) {
            grid::GridControl *g = w->grid();
            g->resize(1000, 500);
            auto *header = static_cast<grid::GridHeaderView *>(g->body()->header());
            // Walks the sections in the order shown on screen and skips hidden ones; the header
            // wants logical indexes, hence the conversion.
            for (int visual = 0; visual < header->count() && kopf.size() < f.kopf.size(); ++visual)
                if (!header->isSectionHidden(header->logicalIndex(visual)))
                    kopf << header->sectionText(header->logicalIndex(visual));
            for (const grid::GridBand *b : w->AktuellerView()->bands())
                baender << b->caption();
            if (f.art == daInventuren) {
                grid::GridView *v = w->AktuellerView();
                grid::GridColumn *ort = v->columnByFieldName(QStringLiteral("STORAGE_AREA_ID"));
                // Looks the rows up by number, so the texts arrive in a fixed order: D-50 lies in
                // area 7, E-51 in area 8.
                for (const char *nr : {"D-50", "E-51"})
                    orte << v->displayText(zeile(v, QString::fromLatin1(nr)), ort);
            }
        });
        TProduktStapel stapel;
        ProduktStapelAuswaehlen(nullptr, stapel, f.art, 0, spDeutsch, 0, 0);
        EXPECT_EQ(kopf, f.kopf) << int(f.art);
        EXPECT_EQ(baender, (QStringList{QStringLiteral("Auswahl"), QStringLiteral("Produkte")})) << int(f.art);
        if (f.art == daInventuren)
            EXPECT_EQ(orte, (QStringList{QStringLiteral("Außenlager"), QStringLiteral("L8")}));
    }
}

} // namespace
