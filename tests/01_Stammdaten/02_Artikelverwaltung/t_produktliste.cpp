/*
 * Drives the product list and its stock overview through grid, actions, menus, clipboard and
 * exports, and checks the outcome against the shown text and the database. A test first writes its
 * rows with SQL and sets the denied rights, then opens the list in a panel, selects rows and
 * triggers actions. Dialogs are answered from a queue and recorded, so a test can look up
 * afterwards what was asked. Denied rights, hooks and the open list outlive a single call: a case
 * that changes rights releases the list and shows it again, and a hook that captures locals has to
 * be taken out before those locals die.
 */
#include "ProductFixture.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/OutputHooks.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"

#include "01_Stammdaten/02_Artikelverwaltung/ProductStockServices.h"
#include "01_Stammdaten/02_Artikelverwaltung/uFR_ProdukteDM.h"
#include "01_Stammdaten/02_Artikelverwaltung/uFO_ProduktNeuBearbeiten01.h"
#include "ui/grids/PreisRaster.h"
#include "documents/model/DocumentEditorEntries.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridStoredPropertySwitches.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"
#include "platform/ui/grid/GridWidgets.h"
#include "platform/workbook/XLSWorkbook.h"
#include "ui/grids/GridExportExcel.h"
#include "ui/grids/GridPrint.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"
#include "ui/grids/ListTitleBar.h"
#include "TestFiles.h"
#include "ZellenEingabe.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QStyleOptionViewItem>
#include <QClipboard>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QScopeGuard>
#include <QSet>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QVBoxLayout>

using namespace ferolt::products;

namespace {

// Adds a third product and a host panel to the product editor fixture. Tests find rows by product
// number and not by position, because sorting, grouping and grid mode move them.
class ProductList : public ProductEditorTest
{
protected:
    // The enumerator is the product's ID, so R goes with "where ID = 3" in the SQL; P-1 and Q-1
    // are IDs 1 and 2.
    enum : int { R = 3 };
    void SetUp() override
    {
        ProductEditorTest::SetUp();
        // The row has to exist before the updates below: an update on a missing ID changes nothing
        // and raises no error.
        produkt(R, "R-1", "Produkt R", 1);
        // P sells, Q is only bought, R is inactive.
        sql("update BAS_PRODUCTS set IS_ACTIVE = -1, IS_SALEPRODUCT = -1, IS_PURCHASEPRODUCT = 0, KEEP_STOCK_RECORD = -1 where ID = 1");
        // Flags are stored as -1 for yes and 0 for no, so a test that sets one has to write -1 and
        // not 1.
        sql("update BAS_PRODUCTS set IS_ACTIVE = -1, IS_SALEPRODUCT = 0, IS_PURCHASEPRODUCT = -1 where ID = 2");
        // The default sale price is negative on purpose of the display: -12.5 reads "ab 12,50" in
        // the list, while sorting by the column uses the negative number. Tests that sort or
        // export by price depend on it.
        sql("update BAS_PRODUCTS set IS_ACTIVE = 0, IS_SALEPRODUCT = -1, DEFAULTSALEPRICE = -12.5 where ID = 3");
        sitzungLaden();
        panel = std::make_unique<QWidget>();
        new QVBoxLayout(panel.get());
    }
    void TearDown() override
    {
        // The list goes first because it was shown inside the panel; destroying the panel first
        // would take the list's host away while the list is still registered.
        ProdukteListeFreigeben();
        panel.reset();
        // The entries may hold lambdas that captured a test's locals by reference. Those locals
        // are gone by now, so the entries must not stay for the next test.
        ferolt::documents::documentEditorEntries() = {};
        ProductEditorTest::TearDown();
    }
    // Opens the list, or turns an open one to the other kind of data, and hands back the one
    // shared instance. The pointer is not owned by the caller and is stale after
    // ProdukteListeFreigeben.
    TFR_Produkte01 *zeigen(TDatenArt art = daProdukte)
    {
        ProdukteListeAnzeigen(nullptr, panel.get(), art);
        return ProdukteListe();
    }
    // The list shown anew for a user with or without the right to see prices.
    TFR_Produkte01 *zeigenMitPreisrecht(TDatenArt art, bool preise)
    {
        // Clears every denied right, not just the one for prices. A test that denies another right
        // as well has to add it after this call.
        verweigert.clear();
        if (!preise)
            verweigert << QStringLiteral("xProdukte_PreiseEinsehen");
        // The list is released so that the next one is built under the new rights. Pointers to the
        // earlier frame, its view and its columns are invalid from here on.
        ProdukteListeFreigeben();
        return zeigen(art);
    }
    // Searches the view's present rows from the top and returns the first match, or -1 if the
    // number is not shown. The index holds only until the rows change: after a save, a sort or a
    // regrouping it has to be looked up again.
    static int zeile(grid::GridView *v, const char *nummer)
    {
        for (int r = 0; r < v->rowCount(); ++r)
            if (v->value(r, v->columnByFieldName(QStringLiteral("PRODUCTNO"))).toString() == QLatin1String(nummer))
                return r;
        return -1;
    }
    // Looks through every dialog recorded so far in the test, not just the latest. A true answer
    // therefore does not tell which step raised the message, and a false one means it never came
    // up to this point.
    bool gewarnt(const QString &teil) const
    {
        for (const auto &r : dialoge->requests())
            if (r.text.contains(teil))
                return true;
        return false;
    }
    // Host of the list, owned here. It stays hidden unless a test shows it, which those tests do
    // that send real mouse clicks and keys.
    std::unique_ptr<QWidget> panel;
};

TEST_F(ProductList, ShowsTheProductsWithTheirPricesAndEnablesByTheSelection)
{
    TFR_Produkte01 *f = zeigen();
    ASSERT_NE(f, nullptr);
    grid::GridView *v = f->view();
    // All three products count, the inactive R-1 included.
    EXPECT_EQ(f->titleBar()->title()->text(), QStringLiteral("Produkte (3 Einträge)"));
    const int r = zeile(v, "R-1");
    ASSERT_GE(r, 0);
    EXPECT_TRUE(v->displayText(r, v->columnByFieldName(QStringLiteral("DEFAULTSALEPRICE"))).startsWith(QStringLiteral("ab 12,50")));
    EXPECT_TRUE(v->columnByFieldName(QStringLiteral("PRODUCTTYPE"))->visible());
    EXPECT_TRUE(v->columnByFieldName(QStringLiteral("PICTURE_SCALED"))->visible());

    v->clearSelection();
    v->setFocusedRowIndex(0);
    // With false the row becomes the whole selection; with true, as further down, it joins the
    // rows already selected. ActionsDeAktivieren is then called directly to work out the enabled
    // states for that selection.
    v->selectRow(0, false);
    f->ActionsDeAktivieren();
    EXPECT_TRUE(f->ActionBearbeiten->isEnabled());
    EXPECT_TRUE(f->ActionProduktKopieren->isEnabled());
    v->selectRow(1, true);
    f->ActionsDeAktivieren();
    // Editing and copying need exactly one product, so the second selected row turns them off,
    // while printing, mass changes and new documents accept several.
    EXPECT_FALSE(f->ActionBearbeiten->isEnabled());
    EXPECT_FALSE(f->ActionProduktKopieren->isEnabled());
    EXPECT_TRUE(f->ActionDatenblattDrucken->isEnabled());
    EXPECT_TRUE(f->ActionSonstigeMassenaenderungenDurchfuehren->isEnabled());
    EXPECT_EQ(f->ActionSonstigeMassenaenderungenDurchfuehren->text(), QStringLiteral("Sonstige Massenänderungen durchführen..."));
    EXPECT_TRUE(f->MenuNeuerVorgang->isEnabled());
}

// A price typed with a decimal point ("24.50") into the editor opened from the list, plain or
// grouped by the product type: the saved product's row shows it as an amount at once, as every
// other row shows its price.
TEST_F(ProductList, APriceTypedWithAPointShowsAsAnAmountInTheListAfterSaving)
{
    // Both passes use the same product, and the first one saves a price of 24.5. Price rows and
    // default price are therefore reset at the start of each pass, or the second would begin with
    // the result of the first.
    for (const bool gruppiert : {false, true}) {
        SCOPED_TRACE(gruppiert);
        sql("delete from BAS_PRODUCTS_PRICES where PRODUCTID = 3");
        sql("update BAS_PRODUCTS set DEFAULTSALEPRICE = NULL, IS_ACTIVE = -1 where ID = 3");
        installProductEditorWindow();
        // Runs on every way out of the pass, also when an ASSERT returns early, so the editor
        // window does not stay installed for other tests.
        const auto aufraeumen = qScopeGuard([] { produktEditorFenster() = {}; });
        ProdukteListeFreigeben();
        TFR_Produkte01 *f = zeigen();
        ASSERT_NE(f, nullptr);
        grid::GridView *v = f->view();
        if (gruppiert)
            v->groupBy(v->columnByFieldName(QStringLiteral("PRODUCTTYPE")), 0);
        const int r = zeile(v, "R-1");
        ASSERT_GE(r, 0);
        // The price text of P-1 serves as the comparison for how other rows read. If P-1 is not
        // among the rows, row 0 stands in.
        const QString andere = v->displayText(zeile(v, "P-1") >= 0 ? zeile(v, "P-1") : 0, v->columnByFieldName(QStringLiteral("DEFAULTSALEPRICE")));
        v->clearSelection();
        v->setFocusedRowIndex(r);
        v->selectRow(r, false);
        f->ActionsDeAktivieren();
        // Proves that the steps in the editor ran to the save. An ASSERT inside the lambda only
        // leaves the lambda, so without this flag a failure there would not stop the test body.
        bool getippt = false;
        // The steps are registered before the action is triggered, because they have to run while
        // the editor is open; the code after the trigger already reads the saved result.
        imFenster<TFO_ProduktNeuBearbeiten01>([&](TFO_ProduktNeuBearbeiten01 *w) {
            w->RzPageControlProduktDaten->setCurrentWidget(w->TabSheetVerkaufspreise);
            ASSERT_EQ(w->cxGridPreise->rowCount(), 1);
            ASSERT_NO_FATAL_FAILURE(testsupport::tabellenZelleTippen(
                w->cxGridPreise, w->cxGridPreise->model()->index(0, w->cxGridPreise->spalteZuFeld("PRICE_NET")), QStringLiteral("24.50")));
            // The point has to count as a decimal sign. Read as a German thousands separator,
            // "24.50" would give 2450 instead of 24.5.
            EXPECT_EQ(w->cxGridPreise->wert(0, "PRICE_NET").toDouble(), 24.5);
            w->DBRichViewEditProduktBeschreibung->setPlainText("Beschreibung");
            getippt = true;
            w->speichernAction()->trigger();
        });
        f->ActionBearbeiten->trigger();
        ASSERT_TRUE(getippt);
        // A price that is still NULL becomes -1 here and misses 24.5 by far more than the
        // tolerance, so a save that wrote nothing fails the check.
        EXPECT_NEAR(wert(QStringLiteral("select DEFAULTSALEPRICE from BAS_PRODUCTS where ID = 3")).value_or(-1), 24.5, 1e-9);
        // The row is looked up again, since saving may have moved it, above all in the grouped
        // pass.
        const int neu = zeile(v, "R-1");
        ASSERT_GE(neu, 0);
        EXPECT_EQ(v->displayText(neu, v->columnByFieldName(QStringLiteral("DEFAULTSALEPRICE"))), QStringLiteral("24,50"));
        EXPECT_FALSE(andere.contains(QLatin1Char('.'))) << andere.toStdString();
    }
}

// A product's small picture shows in "Bild klein" as a picture: neither the cell nor a copy of
// it reads the image's bytes as text.
TEST_F(ProductList, TheSmallPictureShowsAsAPictureNotAsItsBytes)
{
    // One plain colour without transparency, stored as PNG, which is lossless: any pixel read back
    // later must have exactly this colour.
    QImage bild(40, 20, QImage::Format_RGB32);
    bild.fill(QColor(0xde, 0xb8, 0x87));
    QByteArray png;
    QBuffer puffer(&png);
    puffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(bild.save(&puffer, "PNG"));
    // The bytes go in as a hexadecimal binary literal, x'...', so the SQL text stays plain ASCII
    // whatever the PNG contains.
    sql(QStringLiteral("update BAS_PRODUCTS set PICTURE_SCALED = x'%1' where ID = 1").arg(QString::fromLatin1(png.toHex())));
    TFR_Produkte01 *f = zeigen();
    ASSERT_NE(f, nullptr);
    grid::GridView *v = f->view();
    grid::GridColumn *spalte = v->columnByFieldName(QStringLiteral("PICTURE_SCALED"));
    ASSERT_TRUE(spalte->visible());
    const int r = zeile(v, "P-1");
    ASSERT_GE(r, 0);
    EXPECT_EQ(v->displayText(r, spalte), QString());
    auto *body = f->grid()->body();
    auto *delegat = qobject_cast<grid::GridDelegate *>(body->itemDelegate());
    ASSERT_NE(delegat, nullptr);
    // The model is addressed by the column's source position, which does not depend on the order
    // or visibility of the columns on screen.
    const QModelIndex zelle = body->model()->index(r, spalte->sourceColumn());
    QStyleOptionViewItem option;
    option.initFrom(body);
    option.rect = body->visualRect(zelle);
    // Asks the delegate for the options it would paint with, so the drawn content can be checked
    // without comparing a screenshot.
    const QStyleOptionViewItem gezeichnet = delegat->cellOption(option, zelle);
    EXPECT_TRUE(gezeichnet.text.isEmpty()) << gezeichnet.text.toStdString();
    ASSERT_TRUE(gezeichnet.features & QStyleOptionViewItem::HasDecoration);
    const QImage gezeigt = gezeichnet.icon.pixmap(gezeichnet.decorationSize).toImage();
    ASSERT_FALSE(gezeigt.isNull());
    // The middle pixel is compared because scaling may blend the border, while the centre of a
    // plain picture keeps its colour: 0xde, 0xb8, 0x87 gives "#deb887".
    EXPECT_EQ(gezeigt.pixelColor(gezeigt.width() / 2, gezeigt.height() / 2).name(), QStringLiteral("#deb887"));
    // The picture has to fit the row's height, otherwise it would be cut off or reach into the
    // next row.
    EXPECT_LE(gezeichnet.decorationSize.height(), option.rect.height());
}

// The products are removed before the list opens, so the states checked are those of a list that
// never had a selection.
TEST_F(ProductList, AnEmptyListLeavesOnlyNew)
{
    sql("delete from BAS_PRODUCTS where ID > 0");
    TFR_Produkte01 *f = zeigen();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->titleBar()->title()->text(), QStringLiteral("Produkte (0 Einträge)"));
    EXPECT_TRUE(f->ActionNeu->isEnabled());
    for (QAction *a : {f->ActionBearbeiten, f->ActionLoeschen, f->ActionDatenblattDrucken, f->ActionProduktKopieren,
                       f->ActionPreisaenderungenDurchfuehren, f->ActionSonstigeMassenaenderungenDurchfuehren})
        EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
    EXPECT_FALSE(f->MenuNeuerVorgang->isEnabled());
    EXPECT_FALSE(f->furtherFunctionsAction()->isEnabled());
}

// Suitability depends on the kind of document. Kind 3, invoices, takes active sale products: of
// the three selected P-1 passes, Q-1 is only bought and R-1 is inactive, hence "2 Produkt(e)" in
// the message. Kind 7, a purchase order, finds nothing suitable in P-1 and R-1 and opens no
// editor.
TEST_F(ProductList, ANewDocumentTakesTheSuitableProductsAndNamesTheOthers)
{
    TVorgangsProduktListe erhalten;
    int aufrufe = 0;
    ferolt::documents::documentEditorEntries().Neu[3] = [&](db::FbTransaction *, const TVorgangsKontaktListe *k, const TVorgangsProduktListe *p) {
        ++aufrufe;
        // Started from products, the new document has no contacts to bring along, and that is
        // passed as a null pointer rather than an empty list.
        EXPECT_EQ(k, nullptr);
        // The list is copied, because the pointer is only known to be valid during the call and
        // the checks run after it.
        erhalten = *p;
        return 5;
    };
    ferolt::documents::documentEditorEntries().Neu[7] = [&](db::FbTransaction *, const TVorgangsKontaktListe *, const TVorgangsProduktListe *) {
        ++aufrufe;
        return 6;
    };
    TFR_Produkte01 *f = zeigen();
    ASSERT_NE(f, nullptr);
    grid::GridView *v = f->view();
    v->clearSelection();
    for (const char *n : {"P-1", "Q-1", "R-1"})
        v->selectRow(zeile(v, n), true);
    f->VorgangNeu(3);
    ASSERT_EQ(aufrufe, 1);
    ASSERT_EQ(erhalten.size(), 1);
    EXPECT_EQ(erhalten.first().ID, int(P));
    EXPECT_EQ(erhalten.first().Menge, 1.0);
    EXPECT_TRUE(gewarnt(QStringLiteral("Für die gewählte Vorgangsart (Rechnungen) können nur Produkte berücksichtigt werden, die als "
                                       "Verkaufsprodukte definiert wurden und aktiv sind.")));
    EXPECT_TRUE(gewarnt(QStringLiteral("2 Produkt(e) in Ihrer aktuellen Auswahl sind entweder als Einkaufsprodukte definiert")));

    v->clearSelection();
    for (const char *n : {"P-1", "R-1"})
        v->selectRow(zeile(v, n), true);
    f->VorgangNeu(7);
    // The counter is shared by both entries, so staying at 1 shows that neither of them was called
    // a second time.
    EXPECT_EQ(aufrufe, 1) << "no product suits a purchase order: no editor";
    EXPECT_TRUE(gewarnt(QStringLiteral("Alle Produkt(e) in Ihrer aktuellen Auswahl sind entweder als Verkaufsprodukte definiert")));
}

TEST_F(ProductList, DeletingAProductInUseAsksOnceAndTheDatabaseKeepsItWhole)
{
    // Every position keeps a key on its product: the question comes, then the delete is refused
    // and neither the product nor its prices and assignments are lost.
    sql("insert into MOV_CREDITS (ID) values (1)");
    // The position refers to product 1, which makes P-1 a product in use; the credit it belongs to
    // is inserted first as its parent row.
    sql("insert into MOV_CREDITS_POSITIONS (ID, CREDITID, PRODUCTID) values (1, 1, 1)");
    TFR_Produkte01 *f = zeigen();
    ASSERT_NE(f, nullptr);
    grid::GridView *v = f->view();
    v->clearSelection();
    v->setFocusedRowIndex(zeile(v, "P-1"));
    v->selectRow(zeile(v, "P-1"), false);
    // Counted before the delete, so that the later comparison holds for whatever number of price
    // rows the product has.
    const std::optional<double> preise = wert("select count(*) from BAS_PRODUCTS_PRICES where PRODUCTID = 1");
    // Exactly one answer is queued, for the question about the product in use. That the general
    // question is not asked as well is checked below.
    dialoge->queue(ferolt::ui::ButtonYes);
    f->ActionLoeschen->trigger();
    EXPECT_TRUE(gewarnt(QStringLiteral("Dieses Produkt wird bereits verwendet. Wollen Sie es trotzdem löschen?")));
    EXPECT_FALSE(gewarnt(QStringLiteral("Möchten Sie die ausgewählten Daten wirklich löschen?")));
    EXPECT_TRUE(gewarnt(QStringLiteral("Mindestens einer der ausgewählten Datensätze konnte nicht gelöscht werden!")));
    EXPECT_EQ(wert("select count(*) from BAS_PRODUCTS where ID = 1"), 1.0);
    EXPECT_EQ(wert("select count(*) from BAS_PRODUCTS_PRICES where PRODUCTID = 1"), preise);
    EXPECT_EQ(wert("select count(*) from BAS_PRODUCT_PURCHASE_CONDITIONS where PRODUCTID = 1"), 1.0);
    EXPECT_EQ(f->titleBar()->title()->text(), QStringLiteral("Produkte (3 Einträge)"));
}

// The same two selected products pass through three rounds: right denied, question answered with
// No, question answered with Yes. Only the last may change the database, from 3 products to 1.
TEST_F(ProductList, SeveralProductsAreDeletedAfterOneQuestionAndNoneWithoutTheRight)
{
    TFR_Produkte01 *f = zeigen();
    ASSERT_NE(f, nullptr);
    grid::GridView *v = f->view();
    verweigert << QStringLiteral("xProdukte_Loeschen");
    v->clearSelection();
    v->selectRow(zeile(v, "Q-1"), true);
    v->selectRow(zeile(v, "R-1"), true);
    // No answer is queued for this round, and the count must stay at 3: without the right the
    // action ends before anything is deleted.
    f->ActionLoeschen->trigger();
    EXPECT_EQ(wert("select count(*) from BAS_PRODUCTS where ID > 0"), 3.0);
    verweigert.clear();
    dialoge->queue(ferolt::ui::ButtonNo);
    f->ActionLoeschen->trigger();
    EXPECT_EQ(wert("select count(*) from BAS_PRODUCTS where ID > 0"), 3.0);
    v->clearSelection();
    v->selectRow(zeile(v, "Q-1"), true);
    v->selectRow(zeile(v, "R-1"), true);
    // The stored documents of all deleted products share one state, so their question comes once.
    QSet<const TDokumenteLoeschenZustand *> zustaende;
    outputHooks().DokumenteBeimLoeschenDesDatensatzesBehandeln = [&](db::FbTransaction *, TDokumentArt, std::int32_t,
                                                                    TDokumenteLoeschenZustand &z) {
        // The address of the state is collected, not its content. Two products handled with one
        // shared state give one entry, a state per product would give two, and a hook that was
        // never called would give none.
        zustaende.insert(&z);
        return std::uint8_t(2);
    };
    // Declared after the set, so it is destroyed before it: the hook that refers to the set is
    // gone before the set is.
    const auto ohneHook = qScopeGuard([] { outputHooks().DokumenteBeimLoeschenDesDatensatzesBehandeln = {}; });
    dialoge->queue(ferolt::ui::ButtonYes);
    f->ActionLoeschen->trigger();
    EXPECT_EQ(zustaende.size(), 1);
    EXPECT_EQ(wert("select count(*) from BAS_PRODUCTS where ID > 0"), 1.0);
    // With one product left the title has to change to the singular, "Eintrag".
    EXPECT_EQ(f->titleBar()->title()->text(), QStringLiteral("Produkte (1 Eintrag)"));
}

// The list is not released between the two calls of zeigen, so this also covers switching an open
// list from one kind of data to the other, with title, columns and query following.
TEST_F(ProductList, TheStockOverviewShowsTheStockKeptProductsWithTheirFigures)
{
    TFR_Produkte01 *f = zeigen(daBestandsuebersicht);
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->titleBar()->title()->text().startsWith(QStringLiteral("Bestandsgeführte Produkte (")));
    grid::GridView *v = f->view();
    ASSERT_GE(zeile(v, "P-1"), 0);
    EXPECT_TRUE(v->columnByFieldName(QStringLiteral("TOTAL_INSTOCK"))->visible());
    EXPECT_TRUE(v->footer());
    // Back to the products: the other query and view.
    TFR_Produkte01 *g = zeigen(daProdukte);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->titleBar()->title()->text(), QStringLiteral("Produkte (3 Einträge)"));
}

// The stock overview's valuation prices read as every other price of the list, not as bare
// numbers ("24,5" beside "12,90"); without the right to see prices only dashes.
TEST_F(ProductList, EveryPriceColumnReadsAsAnAmountAndOnlyANegativeDefaultAsAb)
{
    // One price ends in a zero and the other needs one added: 12.9 must read "12,90" and 24.5
    // "24,50", which a bare number would not.
    sql("update BAS_PRODUCTS set VALUATION_PRICE_PURCHASE = 12.9, VALUATION_PRICE_SALE = 24.5 where ID = 1");
    struct Fall
    {
        bool recht;
        const char *ek, *vk;
    };
    for (const Fall &fall : {Fall{true, "12,90", "24,50"}, Fall{false, "---", "---"}}) {
        SCOPED_TRACE(fall.recht);
        if (!fall.recht)
            verweigert << QStringLiteral("xProdukte_PreiseEinsehen");
        // Needed in both passes: the denied right is added just above, and only a list built
        // afterwards is sure to be shown under it.
        ProdukteListeFreigeben();
        TFR_Produkte01 *f = zeigen(daBestandsuebersicht);
        ASSERT_NE(f, nullptr);
        grid::GridView *v = f->view();
        const int r = zeile(v, "P-1");
        ASSERT_GE(r, 0);
        EXPECT_EQ(v->displayText(r, v->columnByFieldName(QStringLiteral("VALUATION_PRICE_PURCHASE"))), QString::fromUtf8(fall.ek));
        EXPECT_EQ(v->displayText(r, v->columnByFieldName(QStringLiteral("VALUATION_PRICE_SALE"))), QString::fromUtf8(fall.vk));
    }
    verweigert.clear();

    // Only a negative default price reads "ab": none of a price of 0, below one or above.
    sql("update BAS_PRODUCTS set DEFAULTSALEPRICE = 24.5, DEFAULTPURCHASEPRICE = 0 where ID = 1");
    // Together with the values of P-1 and the -12.5 of R-1 this covers the cases around the sign:
    // 24.5, 0, 0.5 and a negative price. Only the last may get the "ab", and 0 must read "0,00"
    // rather than empty.
    sql("update BAS_PRODUCTS set DEFAULTSALEPRICE = 0.5 where ID = 2");
    ProdukteListeFreigeben();
    TFR_Produkte01 *f = zeigen();
    ASSERT_NE(f, nullptr);
    grid::GridView *v = f->view();
    const auto text = [&](const char *nummer, const char *feld) {
        return v->displayText(zeile(v, nummer), v->columnByFieldName(QString::fromLatin1(feld)));
    };
    EXPECT_EQ(text("P-1", "DEFAULTSALEPRICE"), QStringLiteral("24,50"));
    EXPECT_EQ(text("P-1", "DEFAULTPURCHASEPRICE"), QStringLiteral("0,00"));
    EXPECT_EQ(text("Q-1", "DEFAULTSALEPRICE"), QStringLiteral("0,50"));
    EXPECT_EQ(text("R-1", "DEFAULTSALEPRICE"), QStringLiteral("ab 12,50"));
}

// The Excel file of the list holds what the list shows: without the right to see prices the
// price cells read as the dashes of the list, not as the numbers behind them.
TEST_F(ProductList, AnExcelExportWithoutTheRightToSeePricesHoldsNoPrice)
{
    sql("update BAS_PRODUCTS set DEFAULTSALEPRICE = 24.5, DEFAULTPURCHASEPRICE = 13.75 where ID = 1");
    // The call returns the opener set before and installs one that does nothing, so the export
    // does not start a program on the written file. The guard below puts the former opener back.
    const auto geoeffnet = setExcelDateiOeffner([](const QString &) {});
    const auto zurueck = qScopeGuard([&] { setExcelDateiOeffner(geoeffnet); });
    testsupport::TempFolder ordner;
    struct Fall
    {
        bool recht;
        // A QVariant because the expected cell changes its type: a number such as 24.5 with the
        // right, so that the sheet can calculate with it, and the text "---" without it.
        QVariant vk, ek;
    };
    for (const Fall &fall : {Fall{true, 24.5, 13.75}, Fall{false, QStringLiteral("---"), QStringLiteral("---")}}) {
        SCOPED_TRACE(fall.recht);
        verweigert.clear();
        if (!fall.recht)
            verweigert << QStringLiteral("xProdukte_PreiseEinsehen");
        ProdukteListeFreigeben();
        TFR_Produkte01 *f = zeigen();
        ASSERT_NE(f, nullptr);
        grid::GridView *v = f->view();
        // Both price columns are switched on, since the export is checked by their headings and a
        // hidden column could be missing from the sheet.
        for (const char *feld : {"DEFAULTSALEPRICE", "DEFAULTPURCHASEPRICE"})
            v->columnByFieldName(QString::fromLatin1(feld))->setVisible(true);
        const QString datei = ordner.file(fall.recht ? QStringLiteral("mit.xls") : QStringLiteral("ohne.xls"));
        GridNachExcelExportieren(f->grid(), datei, daProdukte);
        xls::TXLSFile xls;
        xls.OpenFile(datei);
        xls::TSheet *blatt = xls.Workbook().Sheets().Item(0);
        ASSERT_NE(blatt, nullptr);
        // Start at -1 as "not found", so a missing heading or product fails an ASSERT below before
        // the index is used to address a cell.
        int vkSpalte = -1, ekSpalte = -1, zeileP = -1;
        // The columns are found by their headings in row 0 and not by fixed positions, so a
        // changed column order does not break the check.
        for (int c = 0; c < 60; ++c) {
            const QString kopf = blatt->Cells().GetCell(0, c)->Value().toString();
            if (kopf == QLatin1String("VK-Preis"))
                vkSpalte = c;
            if (kopf == QLatin1String("EK-Preis"))
                ekSpalte = c;
        }
        ASSERT_GE(vkSpalte, 0);
        ASSERT_GE(ekSpalte, 0);
        for (int r = 1; r < 10 && zeileP < 0; ++r)
            for (int c = 0; c < 60; ++c)
                if (blatt->Cells().GetCell(r, c)->Value().toString() == QLatin1String("P-1"))
                    zeileP = r;
        // Row 0 holds the headings, so a product can only be found from row 1 on.
        ASSERT_GT(zeileP, 0);
        EXPECT_EQ(blatt->Cells().GetCell(zeileP, vkSpalte)->Value(), fall.vk);
        EXPECT_EQ(blatt->Cells().GetCell(zeileP, ekSpalte)->Value(), fall.ek);
    }
    verweigert.clear();
}

// The stock values of the whole result, as processing reads them for the page.
int lagerwertAusDerDatenbank(db::FbTransaction *t, double &ek, double &vk)
{
    db::FbCursor q(t->connection(), t);
    q.sql() << QStringLiteral("select sum(STOCKVALUE_P), sum(STOCKVALUE_S) from SP_PRODUCTS_STOCKINFO_OVERALL(2) where (ID > 0)");
    q.open();
    ek = q.fieldByIndex(0).asDouble();
    vk = q.fieldByIndex(1).asDouble();
    return 0;
}

TEST_F(ProductList, InGridModeTheStockFooterSumsEveryProductNotTheLoadedRows)
{
    // 4100 stock-kept products valued at 2 and 3; only the last 50 are in stock, far behind the
    // first page grid mode fetches.
    sql("execute block as declare i integer = 100; begin while (i < 4200) do begin "
        "insert into BAS_PRODUCTS (ID, PRODUCTNO, BRIEF_DESCRIPTION_L01, VATCODE, PRODUCTTYPE, KEEP_STOCK_RECORD, "
        "VALUATION_PRICE_PURCHASE, VALUATION_PRICE_SALE) values (:i, 'L-' || :i, 'Lagerware', 1, 1, -1, 2, 3); "
        "if (i >= 4150) then insert into MOV_STOCK_RECORDS (ID, PRODUCTID, AMOUNT, STOCK_RELEVANT) values (:i, :i, 10, -1); "
        "i = i + 1; end end");
    // Installed before the list is shown, so the first footer can already use it.
    produktLagerwert() = lagerwertAusDerDatenbank;
    TFR_Produkte01 *f = zeigen(daBestandsuebersicht);
    ASSERT_NE(f, nullptr);
    grid::GridView *v = f->view();
    ASSERT_TRUE(v->gridMode());
    ASSERT_LT(v->recordCount(), 4000) << "only a page is loaded";
    grid::GridColumn *ek = v->columnByFieldName(QStringLiteral("STOCKVALUE_P"));
    double geladen = 0;
    for (int r = 0; r < v->recordCount(); ++r)
        geladen += v->recordValue(r, ek).toDouble();
    // Shows that the test can tell the two ways of summing apart: the loaded rows alone stay below
    // 1000, so a footer of 1000 cannot come from them.
    EXPECT_LT(geladen, 1000.0);
    ASSERT_EQ(v->footerSummaries.size(), 2);
    // The rows 4150 to 4199 are 50 products with 10 pieces each, 500 in all. At 2 that gives 1000
    // for the purchase value, at 3 it gives 1500 for the sale value.
    EXPECT_DOUBLE_EQ(v->footerValue(0).toDouble(), 1000.0);
    EXPECT_DOUBLE_EQ(v->footerValue(1).toDouble(), 1500.0);
    EXPECT_TRUE(v->footerTextForColumn(ek).endsWith(QStringLiteral("1.000,00"))) << v->footerTextForColumn(ek).toStdString();

    // A refresh reads the rows anew and the sums with them.
    sql("insert into MOV_STOCK_RECORDS (ID, PRODUCTID, AMOUNT, STOCK_RELEVANT) values (9000, 4199, 5, -1)");
    f->FrameAktualisieren(2, 0);
    // Five more pieces of product 4199 at 2 add 10, so 1000 becomes 1010. The old value here would
    // mean that the refresh kept the former sums.
    EXPECT_DOUBLE_EQ(v->footerValue(0).toDouble(), 1010.0);
    produktLagerwert() = {};
}

TEST_F(ProductList, OutsideGridModeTheStockFooterSumsTheRows)
{
    sql("insert into MOV_STOCK_RECORDS (ID, PRODUCTID, AMOUNT, STOCK_RELEVANT) values (1, 1, 4, -1)");
    sql("update BAS_PRODUCTS set VALUATION_PRICE_PURCHASE = 2.5 where ID = 1");
    produktLagerwert() = [](db::FbTransaction *, double &ek, double &vk) {
        // A value that the rows cannot give. Outside grid mode all rows are loaded and the footer
        // has to add them up itself: 4 pieces at 2.5 make 10, and 999 would show that this
        // function was asked.
        ek = vk = 999;
        return 0;
    };
    TFR_Produkte01 *f = zeigen(daBestandsuebersicht);
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->view()->gridMode());
    EXPECT_DOUBLE_EQ(f->view()->footerValue(0).toDouble(), 10.0);
    produktLagerwert() = {};
}

// What a person copies out of the list with Ctrl+C is the text of the cell, so a price the user
// may not see reaches the clipboard as the dashes of the list; the stock values are stock times a
// price and read so as well.
TEST_F(ProductList, CopyingACellCarriesItsShownTextAndNoPriceWithoutTheRight)
{
    sql("update BAS_PRODUCTS set DEFAULTSALEPRICE = 24.5, DEFAULTPURCHASEPRICE = 13.75, VALUATION_PRICE_PURCHASE = 2.5, "
        "VALUATION_PRICE_SALE = 6 where ID = 1");
    sql("insert into MOV_STOCK_RECORDS (ID, PRODUCTID, AMOUNT, STOCK_RELEVANT) values (1, 1, 4, -1)");
    struct Fall
    {
        TDatenArt art;
        const char *feld;
        bool recht;
        const char *text;
    };
    // The cases without the right include the product number and the stock quantity, which must
    // stay readable: only prices and values derived from them turn into dashes. The stock value of
    // P-1 is 4 pieces at 2.5, shown as "E 10,00".
    const Fall faelle[] = {
        {daProdukte, "DEFAULTSALEPRICE", true, "24,50"},      {daProdukte, "DEFAULTSALEPRICE", false, "---"},
        {daProdukte, "DEFAULTPURCHASEPRICE", false, "---"},   {daProdukte, "PRODUCTNO", false, "P-1"},
        {daBestandsuebersicht, "STOCKVALUE_P", true, "E 10,00"}, {daBestandsuebersicht, "STOCKVALUE_P", false, "---"},
        {daBestandsuebersicht, "STOCKVALUE_S", false, "---"},  {daBestandsuebersicht, "TOTAL_INSTOCK", false, "4,00"},
    };
    // Clicks and keys need a laid-out, visible widget, and the width leaves room for the columns
    // that are clicked.
    panel->resize(1500, 700);
    panel->show();
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(std::string(fall.feld) + (fall.recht ? " with the right" : " without the right"));
        TFR_Produkte01 *f = zeigenMitPreisrecht(fall.art, fall.recht);
        ASSERT_NE(f, nullptr);
        grid::GridView *v = f->view();
        grid::GridColumn *spalte = v->columnByFieldName(QString::fromLatin1(fall.feld));
        ASSERT_NE(spalte, nullptr);
        spalte->setVisible(true);
        // Lets the grid lay itself out after the column was switched on; the click below needs the
        // cell's final position.
        QApplication::processEvents();
        // Emptied for each case, so a copy that does nothing cannot pass with the text of the case
        // before.
        QGuiApplication::clipboard()->clear();
        testsupport::gridZelleKlicken(f->grid(), zeile(v, "P-1"), spalte);
        QTest::keyClick(f->grid()->body(), Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QGuiApplication::clipboard()->text().trimmed().toStdString(), fall.text);
        // Every other key still reaches the rows.
        if (v->rowCount() > 1) {
            // The key is chosen so that the current row can move: down from the first row, up from
            // any other. With a single row neither key could, hence the condition above.
            const int vorher = f->grid()->body()->currentIndex().row();
            QTest::keyClick(f->grid()->body(), vorher == 0 ? Qt::Key_Down : Qt::Key_Up);
            EXPECT_NE(f->grid()->body()->currentIndex().row(), vorher);
        }
    }
    verweigert.clear();
}

// Nothing still expected from suppliers reads as nothing reserved does: an empty cell, whether the
// product was never ordered or its order came in wholly; only an open quantity shows a number.
TEST_F(ProductList, TheStockOverviewShowsNothingOrderedAsItShowsNothingReserved)
{
    sql("update BAS_PRODUCTS set KEEP_STOCK_RECORD = -1 where ID in (2, 3)");
    sql("insert into MOV_PURCHASE_ORDERS (ID) values (1)");
    // P-1 came in wholly, Q-1 waits for 3 of 5, R-1 was never ordered.
    sql("insert into MOV_PURCHASE_ORDERS_POSITIONS (ID, PURCHASE_ORDERID, POSTYPE, PRODUCTID, AMOUNT, OPEN_AMOUNT, CANCELLED) "
        "values (1, 1, 0, 1, 5, 0, 0)");
    sql("insert into MOV_PURCHASE_ORDERS_POSITIONS (ID, PURCHASE_ORDERID, POSTYPE, PRODUCTID, AMOUNT, OPEN_AMOUNT, CANCELLED) "
        "values (2, 1, 0, 2, 5, 3, 0)");
    sql("insert into MOV_STOCK_RECORDS (ID, PRODUCTID, AMOUNT, STOCK_RELEVANT) values (1, 1, 5, -1)");
    panel->resize(1500, 700);
    panel->show();
    TFR_Produkte01 *f = zeigen(daBestandsuebersicht);
    ASSERT_NE(f, nullptr);
    grid::GridView *v = f->view();
    QApplication::processEvents();
    // Reads a cell the way a user does, by clicking it and pressing Ctrl+C, so the result is the
    // shown text and not the value behind it. The row must exist; the loop checks that first.
    auto kopiert = [&](const char *nummer, const char *feld) {
        QGuiApplication::clipboard()->clear();
        testsupport::gridZelleKlicken(f->grid(), zeile(v, nummer), v->columnByFieldName(QString::fromLatin1(feld)));
        QTest::keyClick(f->grid()->body(), Qt::Key_C, Qt::ControlModifier);
        return QGuiApplication::clipboard()->text().trimmed().toStdString();
    };
    struct Fall
    {
        const char *nummer, *reserviert, *bestellt;
    };
    for (const Fall &fall : {Fall{"P-1", "", ""}, Fall{"Q-1", "", "3,00"}, Fall{"R-1", "", ""}}) {
        SCOPED_TRACE(fall.nummer);
        ASSERT_GE(zeile(v, fall.nummer), 0);
        // No product has a reservation, so this column is empty for all three and sets the pattern
        // the ordered quantity has to follow when nothing is open.
        EXPECT_EQ(kopiert(fall.nummer, "TOTAL_RESERVED"), fall.reserviert);
        EXPECT_EQ(kopiert(fall.nummer, "TOTAL_ORDERED"), fall.bestellt);
    }
    // An empty clipboard is also what a failed copy would leave. This filled cell, like the "3,00"
    // of Q-1, shows that copying works and that the empty results mean empty cells.
    EXPECT_EQ(kopiert("P-1", "TOTAL_INSTOCK"), "5,00");
}

// The printed stock overview shows what the page shows: a user who may not see prices finds the
// stock values as dashes in the PDF, not as the numbers behind them.
TEST_F(ProductList, ThePrintedStockOverviewHoldsNoStockValueWithoutTheRight)
{
    sql("update BAS_PRODUCTS set VALUATION_PRICE_PURCHASE = 2.5, VALUATION_PRICE_SALE = 6 where ID = 1");
    sql("insert into MOV_STOCK_RECORDS (ID, PRODUCTID, AMOUNT, STOCK_RELEVANT) values (1, 1, 4, -1)");
    testsupport::TempFolder ordner;
    for (const bool recht : {true, false}) {
        SCOPED_TRACE(recht);
        TFR_Produkte01 *f = zeigenMitPreisrecht(daBestandsuebersicht, recht);
        ASSERT_NE(f, nullptr);
        TGridDruckOptionen o;
        o.TabellenName = QStringLiteral("Bestand");
        // With the footer printed, the sums are in the text as well, so the check for hidden
        // values covers them along with the cells.
        o.FooterAnzeigen = true;
        o.DateiName = ordner.file(recht ? QStringLiteral("mit.pdf") : QStringLiteral("ohne.pdf"));
        GridNachPDFExportieren(f->grid(), o);
        const QString text = testsupport::pdfText(o.DateiName);
        // Makes sure the text of the PDF can be read at all. Otherwise the missing numbers in the
        // pass without the right would prove nothing.
        ASSERT_TRUE(text.contains(QStringLiteral("P-1"))) << text.toStdString();
        // The stock values of P-1: 4 pieces at 2.5 are 10,00 and 4 pieces at 6 are 24,00.
        for (const char *wert : {"10,00", "24,00"})
            EXPECT_EQ(text.contains(QLatin1String(wert)), recht) << wert << "\n" << text.toStdString();
        EXPECT_EQ(text.contains(QStringLiteral("---")), !recht) << text.toStdString();
    }
    verweigert.clear();
}

// The dashes would tell nothing if the hidden prices still answered a typed filter or ordered
// the list by a header click: without the right a price column does neither.
TEST_F(ProductList, WithoutTheRightAPriceColumnNeitherFiltersNorSorts)
{
    // The values are chosen so that the typed text fits P-1 alone: "13" meets its purchase price
    // 13.75 but not the 2 of Q-1, and "80" its stock value of 4 times 20 but not the 5 of Q-1.
    sql("update BAS_PRODUCTS set DEFAULTSALEPRICE = 24.5, DEFAULTPURCHASEPRICE = 13.75, VALUATION_PRICE_PURCHASE = 20 where ID = 1");
    sql("update BAS_PRODUCTS set DEFAULTSALEPRICE = 5, DEFAULTPURCHASEPRICE = 2, VALUATION_PRICE_PURCHASE = 5, KEEP_STOCK_RECORD = -1 "
        "where ID = 2");
    sql("insert into MOV_STOCK_RECORDS (ID, PRODUCTID, AMOUNT, STOCK_RELEVANT) values (1, 1, 4, -1)");
    sql("insert into MOV_STOCK_RECORDS (ID, PRODUCTID, AMOUNT, STOCK_RELEVANT) values (2, 2, 1, -1)");
    // The list, the column typed into, what is typed, the column whose header is clicked, and
    // the order a click gives with the right.
    struct Fall
    {
        TDatenArt art;
        const char *filterSpalte, *getippt, *sortSpalte;
        // Ascending by the stored number: R-1 with -12.5 comes before Q-1 with 5 and P-1 with
        // 24.5. By its shown amount of 12,50 R-1 would stand in the middle. For the stock values
        // it is 5 before 80.
        QStringList sortiert;
    };
    const Fall faelle[] = {
        {daProdukte, "DEFAULTPURCHASEPRICE", "13", "DEFAULTSALEPRICE", {QStringLiteral("R-1"), QStringLiteral("Q-1"), QStringLiteral("P-1")}},
        {daBestandsuebersicht, "STOCKVALUE_P", "80", "STOCKVALUE_P", {QStringLiteral("Q-1"), QStringLiteral("P-1")}},
    };
    panel->resize(1500, 700);
    panel->show();
    for (const Fall &fall : faelle) {
        for (const bool recht : {true, false}) {
            SCOPED_TRACE(std::string(fall.filterSpalte) + (recht ? " with the right" : " without the right"));
            TFR_Produkte01 *f = zeigenMitPreisrecht(fall.art, recht);
            ASSERT_NE(f, nullptr);
            grid::GridView *v = f->view();
            grid::GridColumn *gefiltert = v->columnByFieldName(QString::fromLatin1(fall.filterSpalte));
            grid::GridColumn *sortiert = v->columnByFieldName(QString::fromLatin1(fall.sortSpalte));
            gefiltert->setVisible(true);
            QApplication::processEvents();
            const auto nummern = [v] {
                QStringList n;
                for (int r = 0; r < v->rowCount(); ++r)
                    n << v->value(r, v->columnByFieldName(QStringLiteral("PRODUCTNO"))).toString();
                return n;
            };
            // The untouched order is the yardstick for the pass without the right: after the
            // filter and after the header click the rows must be the same and in the same order.
            const QStringList vorher = nummern();
            ASSERT_EQ(vorher.size(), fall.sortiert.size());

            QLineEdit *filter = f->grid()->body()->filterRow()->editorFor(gefiltert);
            ASSERT_NE(filter, nullptr);
            QTest::keyClicks(filter, QString::fromLatin1(fall.getippt));
            QTest::keyClick(filter, Qt::Key_Return);
            QApplication::processEvents();
            EXPECT_EQ(nummern(), recht ? QStringList{QStringLiteral("P-1")} : vorher);
            // The filter is taken off before the sort is tried, and the line after next confirms
            // that all rows are back, so the two checks do not mix.
            v->setFilterValue(gefiltert, QVariant());
            QApplication::processEvents();
            ASSERT_EQ(nummern(), vorher);

            testsupport::gridKopfKlicken(f->grid(), sortiert);
            // With the right the click must bring the expected order; without it the click must
            // leave the list as it was.
            EXPECT_EQ(nummern(), recht ? fall.sortiert : vorher);
        }
    }
    verweigert.clear();
}

// Grouped by a hidden price the list would gather equal prices under one "---" caption: without
// the right a price column is not taken by the group box, and a grouping stored with the right
// is not applied.
TEST_F(ProductList, WithoutTheRightAPriceColumnNeitherGroupsNorKeepsAStoredGrouping)
{
    // Two products get the same price, so that grouping by it really gathers rows under one
    // caption.
    sql("update BAS_PRODUCTS set DEFAULTSALEPRICE = 24.5 where ID in (1, 2)");
    // The list's layout is stored in the settings folder when the list closes.
    ASSERT_TRUE(Global() && Global()->glPfade);
    testsupport::TempFolder einstellungen;
    // Points the layout storage at a temporary folder, so stored layouts neither come from nor go
    // to the regular one. The path is given with its closing slash.
    const QString vorher = std::exchange(Global()->glPfade->pfSettingsFormStorage, einstellungen.path() + QStringLiteral("/"));
    // All switches on, so that the grouping is among the properties stored, whatever the current
    // user has set.
    const GridStoredPropertySwitches schalter = std::exchange(GridStoredPropertySwitches::ofCurrentUser(), GridStoredPropertySwitches::allOn());
    // Declared after the temporary folder and so run before its destruction: the settings path is
    // back before the folder disappears. It also runs when an ASSERT ends the test early.
    const auto zurueck = qScopeGuard([&] {
        Global()->glPfade->pfSettingsFormStorage = vorher;
        GridStoredPropertySwitches::ofCurrentUser() = schalter;
    });
    panel->resize(1500, 700);
    panel->show();
    const auto aufGruppierfeld = [](TFR_Produkte01 *f, grid::GridColumn *c) { return testsupport::aufGruppierfeldZiehen(f->grid(), c); };
    // Counts the caption rows among the view's rows. Zero means that the list is really shown
    // flat, which the list of grouped columns alone would not prove.
    const auto gruppenZeilen = [](grid::GridView *v) {
        int n = 0;
        for (int r = 0; r < v->rowCount(); ++r)
            n += v->rowKind(r) == grid::RowKind::Group ? 1 : 0;
        return n;
    };
    struct Fall
    {
        TDatenArt art;
        const char *feld;
    };
    for (const Fall &fall : {Fall{daProdukte, "DEFAULTSALEPRICE"}, Fall{daBestandsuebersicht, "STOCKVALUE_S"}}) {
        SCOPED_TRACE(fall.feld);
        TFR_Produkte01 *f = zeigenMitPreisrecht(fall.art, true);
        ASSERT_NE(f, nullptr);
        f->view()->setGroupByBox(true);
        QApplication::processEvents();
        grid::GridColumn *preis = f->view()->columnByFieldName(QString::fromLatin1(fall.feld));
        ASSERT_NE(preis, nullptr);
        // The grouping is made by dragging the header, as a user does, and with the right the box
        // has to accept it. This is the layout the next rounds find stored.
        EXPECT_TRUE(aufGruppierfeld(f, preis));
        ASSERT_EQ(f->view()->groupedColumns(), QList<grid::GridColumn *>{preis});
        EXPECT_GT(gruppenZeilen(f->view()), 0);

        // Opened again the list keeps its grouping for whom may see prices, not for the others.
        for (const bool recht : {true, false}) {
            SCOPED_TRACE(recht);
            // Releasing the open list stores its layout, and the new one reads it. The order of
            // the passes matters: the one with the right comes first and keeps the grouping, so
            // the one without it meets a stored grouping that it must not apply.
            f = zeigenMitPreisrecht(fall.art, recht);
            ASSERT_NE(f, nullptr);
            QApplication::processEvents();
            grid::GridView *v = f->view();
            // Fetched again, since the column known before belonged to the list that was just
            // released.
            preis = v->columnByFieldName(QString::fromLatin1(fall.feld));
            EXPECT_EQ(v->groupedColumns().contains(preis), recht);
            EXPECT_EQ(gruppenZeilen(v) > 0, recht);
            if (!recht) {
                // Also a fresh attempt must fail: the box refuses the price column, and nothing is
                // left grouped afterwards.
                EXPECT_FALSE(aufGruppierfeld(f, preis));
                EXPECT_TRUE(v->groupedColumns().isEmpty());
                EXPECT_EQ(gruppenZeilen(v), 0);
            }
        }
    }
    verweigert.clear();
}

} // namespace

// "Preisänderungen durchführen..." rewrites prices: a user who may not see prices gets the
// missing-rights message when he clicks it in "Weitere Funktionen".
TEST_F(ProductList, PriceChangesNeedTheRightToSeePrices)
{
    // Denied before the list is shown. The entry still has to be there and clickable, as the
    // message is expected to come on the click.
    verweigert << QStringLiteral("xProdukte_PreiseEinsehen");
    TFR_Produkte01 *f = zeigen();
    ASSERT_NE(f, nullptr);
    panel->resize(1200, 700);
    panel->show();
    QToolButton *weitere = nullptr;
    // Several buttons may carry this text, so only one that is visible is taken, as a click needs
    // it on screen.
    for (QToolButton *b : f->findChildren<QToolButton *>())
        if (b->text() == QStringLiteral("Weitere Funktionen") && b->isVisible())
            weitere = b;
    ASSERT_NE(weitere, nullptr);
    ASSERT_TRUE(weitere->isEnabled());
    bool geklickt = false;
    // Queued before the click, because an open menu runs its own event loop and the click returns
    // only when the menu closes. The timer fires inside that loop, finds the menu as the active
    // popup and clicks the entry.
    QTimer::singleShot(0, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (QAction *a : menu->actions())
            if (a->text() == QStringLiteral("Preisänderungen durchführen...")) {
                // Set before the click, so the check after the lambda sees that the entry was
                // found, whatever dialog the click brings up.
                geklickt = true;
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
            }
        // Without the entry nothing would close the menu, and the test would hang in the click
        // below instead of failing.
        if (!geklickt)
            menu->close();
    });
    QTest::mouseClick(weitere, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(geklickt);
    EXPECT_TRUE(gewarnt(QStringLiteral("Sie verfügen nicht über die nötigen Rechte")));
    verweigert.clear();
}
