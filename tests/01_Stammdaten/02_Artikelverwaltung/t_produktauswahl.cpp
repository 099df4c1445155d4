/*
 * Checks which products the pick offers for each kind of document and how its window behaves, both
 * modal and dropped down from a grid cell. The first fixture runs the data module's query
 * directly. The second queues a step with imFenster(), then calls ProduktAuswaehlen(), which
 * blocks while the step works in the open window; results leave the step through captured
 * variables. The docked tests use TestHost, whose grid cell opens the same window as a popup.
 * Rights are granted or refused through the global gridAktionsDienste(), which is reset after each
 * test.
 */
#include "ProductFixture.h"

#include "01_Stammdaten/02_Artikelverwaltung/uFO_ProdukteAuswahlAnzeigenDM.h"
#include "platform/db/FbQuery.h"

using namespace ferolt::products;

namespace {

class Produktauswahl : public ProductTest
{
protected:
    // Returns the IDs offered for a kind, sorted, so the expected lists don't depend on the
    // query's own order and must be written in ascending order.
    QList<int> ids(TDatenArt art, std::uint8_t ausschluss)
    {
        TFO_ProdukteAuswahlAnzeigenDM dm;
        // The transaction is assigned first, then the query is prepared for the kind, and after
        // that AktuelleAbfrage() is opened. The IDs are copied out because the module and its
        // query end with this function.
        dm.AbfragenTransaktionZuweisen(nullptr);
        EXPECT_EQ(dm.ProduktAbfrageVorbereiten(art, ausschluss, 0), 0);
        db::FbQuery &q = dm.AktuelleAbfrage();
        q.open();
        QList<int> r;
        for (; !q.eof(); q.next())
            r << q.field("ID").asInteger();
        std::sort(r.begin(), r.end());
        return r;
    }
};

// Product 50 is the service, 51 is for purchase only and 52 is inactive. The inactive one must be
// absent from each list, even from the one without a kind.
TEST_F(Produktauswahl, EachKindListsItsActiveProducts)
{
    produkt(50, "D-50", "Montage", 1);
    produkt(51, "E-51", "Einkauf", 1);
    produkt(52, "X-52", "Inaktiv", 1);
    sql("update BAS_PRODUCTS set IS_ACTIVE = -1 where ID in (1, 2, 50, 51)");
    sql("update BAS_PRODUCTS set IS_ACTIVE = 0 where ID = 52");
    sql("update BAS_PRODUCTS set PRODUCTTYPE = 2 where ID = 50");
    sql("update BAS_PRODUCTS set IS_SALEPRODUCT = 0, IS_PURCHASEPRODUCT = -1 where ID = 51");
    sitzungLaden();
    struct Fall
    {
        const char *was;
        TDatenArt art;
        std::uint8_t ausschluss;
        QList<int> erwartet;
    };
    const Fall faelle[] = {
        {"a delivery note lists no service", daLieferscheine, ptDienstleistung, {1, 2}},
        {"an invoice lists the service", daRechnungen, 0, {1, 2, 50}},
        {"a customer's assignment: sale products", daKunden, 0, {1, 2, 50}},
        {"purchase orders: purchase products only", daBestellungen, 0, {51}},
        {"price requests and suppliers likewise", daPreisanfragen, 0, {51}},
        {"no kind: every active product", daKeineAngabe, 0, {1, 2, 50, 51}},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(ids(f.art, f.ausschluss), f.erwartet) << f.was;
}

} // namespace

// ---- the pick window, modal and docked

#include "00_Hauptprogramm/01_Haupt-Datenmodul/FormStatusFerolt.h"
#include "01_Stammdaten/01_Kontaktverwaltung/PickerWindowParts.h"
#include "01_Stammdaten/02_Artikelverwaltung/uFO_ProduktNeuBearbeiten01.h"
#include "01_Stammdaten/02_Artikelverwaltung/uFO_ProduktNeuBearbeitenDM.h"
#include "01_Stammdaten/02_Artikelverwaltung/uFO_ProdukteAuswahlAnzeigen01.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridPopupEdit.h"
#include "platform/ui/grid/GridView.h"
#include "platform/ui/grid/GridWidgets.h"
#include "platform/ui/grid/UnboundTableModel.h"
#include "ui/grids/ListTitleBar.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"
#include "TestFiles.h"
#include "ZellenEingabe.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QScopeGuard>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

namespace {

class PickWindow : public ProductTest
{
protected:
    void SetUp() override
    {
        ProductTest::SetUp();
        // Window settings go into this test's own folder, so a saved column layout neither comes
        // from nor reaches another test, and the file checks see just what this test wrote.
        setFormStorageLocation({ablage.path() + QStringLiteral("/"), 1});
        produkt(50, "D-50", "Montage", 1);
        produkt(51, "E-51", "Schraube", 1);
        produkt(52, "D-52", "Dübel", 1);
        // Sets the flags on all products and therefore has to run before the statements that
        // follow; run later, it would take the purchase flag from 51 and 52 again.
        sql("update BAS_PRODUCTS set IS_ACTIVE = -1, IS_SALEPRODUCT = -1, IS_PURCHASEPRODUCT = 0");
        sql("update BAS_PRODUCTS set PRODUCTTYPE = 2 where ID = 50");
        sql("update BAS_PRODUCTS set IS_PURCHASEPRODUCT = -1, DEFAULTPURCHASEPRICE = 3.2 where ID in (51, 52)");
        // The minus sign marks the lowest of several prices; the grid shows this one as "ab
        // 12,50".
        sql("update BAS_PRODUCTS set DEFAULTSALEPRICE = -12.5 where ID = 52");
        sql("update BAS_PRODUCTS set BRIEF_DESCRIPTION_L02 = 'Plug' where ID = 52");
        sitzungLaden();
    }
    void TearDown() override
    {
        // The services are global. Without the reset a right refused in one test would stay
        // refused in the next.
        gridAktionsDienste() = GridAktionsDienste();
        ProductTest::TearDown();
    }
    // Queues a step to run inside the modal window, so it must be called before the
    // ProduktAuswaehlen() that opens it. A step need not close the window: the purchase price test
    // leaves it open and still gets 2.
    void imFenster(std::function<void(TFO_ProdukteAuswahlAnzeigen01 *)> step) { imModalenFenster<TFO_ProdukteAuswahlAnzeigen01>(std::move(step)); }
    // Finds a row by product number in the view's present order, or gives -1 if the row isn't
    // shown. The index is valid until the list is sorted, filtered or read again; after that, look
    // it up anew.
    static int zeileMitNummer(grid::GridView *v, const QString &nummer)
    {
        grid::GridColumn *nr = v->columnByFieldName(QStringLiteral("PRODUCTNO"));
        for (int r = 0; r < v->rowCount(); ++r)
            if (v->value(r, nr).toString() == nummer)
                return r;
        return -1;
    }
    // The pick's menu action that opens the focused row's product in the editor.
    static QAction *bearbeitenAktion(TFO_ProdukteAuswahlAnzeigen01 *f)
    {
        for (QAction *a : f->findChildren<QAction *>())
            if (a->text() == QLatin1String("Produkt bearbeiten..."))
                return a;
        return nullptr;
    }
    // Accepts any extension, but the dot ends the name: a file for "..._RE" doesn't count as one
    // for the name without a suffix.
    bool einstellungsDatei(const QString &name) const
    {
        return !QDir(ablage.path()).entryList({name + QStringLiteral(".*")}, QDir::Files).isEmpty();
    }
    testsupport::TempFolder ablage;
};

// First a choice, then both ways to leave without one. The delivery note shows four of the five
// products, since 50 is a service.
TEST_F(PickWindow, ModalPickShowsTheKindsProductsAndHandsBackTheChoice)
{
    imFenster([](TFO_ProdukteAuswahlAnzeigen01 *f) {
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Produktauswahl"));
        grid::GridView *v = f->AktuellerView();
        // The delivery note offers no service.
        EXPECT_EQ(v->recordCount(), 4);
        EXPECT_EQ(zeileMitNummer(v, QStringLiteral("D-50")), -1);
        EXPECT_EQ(f->titleBar()->title()->text(), QStringLiteral("Produkte (4 Einträge)"));
        grid::GridColumn *vk = v->columnByFieldName(QStringLiteral("DEFAULTSALEPRICE"));
        EXPECT_TRUE(vk->visible());
        EXPECT_FALSE(v->columnByFieldName(QStringLiteral("DEFAULTPURCHASEPRICE"))->visibleForCustomization());
        const int d52 = zeileMitNummer(v, QStringLiteral("D-52"));
        // An ASSERT inside the step leaves just the lambda. The test goes on after
        // ProduktAuswaehlen() returns, so the values checked there need telling defaults.
        ASSERT_GE(d52, 0);
        EXPECT_EQ(v->displayText(d52, vk), QStringLiteral("ab 12,50"));
        // Two selected rows must switch the accept action off, as a single ID is handed back.
        // Clearing the selection and choosing one row switches it on again.
        v->selectRow(0, false);
        v->selectRow(1, true);
        EXPECT_FALSE(f->uebernehmenAction()->isEnabled());
        v->clearSelection();
        v->setFocusedRowIndex(d52);
        v->selectRow(d52, false);
        EXPECT_TRUE(f->uebernehmenAction()->isEnabled());
        f->uebernehmenAction()->trigger();
    });
    // An ID no product has, so the 52 below must have been written by the call.
    std::int32_t id = -7;
    EXPECT_EQ(ProduktAuswaehlen(nullptr, id, daLieferscheine, ptDienstleistung, 0), 1);
    EXPECT_EQ(id, 52);
    EXPECT_TRUE(einstellungsDatei(QStringLiteral("FO_ProdukteAuswahlAnzeigen01")));

    for (bool schliessen : {false, true}) {
        imFenster([schliessen](TFO_ProdukteAuswahlAnzeigen01 *f) {
            // The cast makes both branches void; close() returns a bool and trigger() nothing,
            // which the conditional operator would not accept together.
            schliessen ? (void)f->close() : f->abbrechenAction()->trigger();
        });
        id = 42;
        // Cancel and the window's close button both give 2 and leave the caller's ID as it was.
        EXPECT_EQ(ProduktAuswaehlen(nullptr, id, daRechnungen, 0, 0), 2) << schliessen;
        EXPECT_EQ(id, 42);
    }
}

TEST_F(PickWindow, PurchaseKindsShowThePurchasePriceInTheSalePricesPlace)
{
    // Written by the step and read after the call; -1 would show that the step never got that far.
    int index = -1, breite = -1;
    imFenster([&](TFO_ProdukteAuswahlAnzeigen01 *f) {
        grid::GridView *v = f->AktuellerView();
        // Of the five products just 51 and 52 carry the purchase flag.
        EXPECT_EQ(v->recordCount(), 2);
        grid::GridColumn *vk = v->columnByFieldName(QStringLiteral("DEFAULTSALEPRICE"));
        grid::GridColumn *ek = v->columnByFieldName(QStringLiteral("DEFAULTPURCHASEPRICE"));
        EXPECT_FALSE(vk->visible());
        EXPECT_FALSE(vk->visibleForCustomization());
        EXPECT_TRUE(ek->visible());
        index = ek->index();
        // Fitted to the grid's width like the other shown columns.
        breite = ek->width();
        EXPECT_EQ(v->displayText(zeileMitNummer(v, QStringLiteral("E-51")), ek), QStringLiteral("3,20"));
    });
    std::int32_t id = 0;
    EXPECT_EQ(ProduktAuswaehlen(nullptr, id, daBestellungen, 0, 0), 2);
    EXPECT_GT(breite, 20);
    // Where the sale price stands in the designed order.
    TFO_ProdukteAuswahlAnzeigenDM dm;
    // A fresh window on a module with no query prepared still has its columns where they were
    // designed, which gives the position to compare with. The module is declared first because the
    // window refers to it and must be destroyed before it.
    TFO_ProdukteAuswahlAnzeigen01 entwurf(dm);
    EXPECT_EQ(index, entwurf.AktuellerView()->columnByFieldName(QStringLiteral("DEFAULTSALEPRICE"))->index());
}

TEST_F(PickWindow, WithoutThePriceRightThePricesShowDashes)
{
    // Refuses this one right and grants all others, so the dashes can't stem from some other
    // refusal.
    gridAktionsDienste().rechtErteilt = [](const QString &recht) { return recht != QLatin1String("xProdukte_PreiseEinsehen"); };
    QString text;
    imFenster([&](TFO_ProdukteAuswahlAnzeigen01 *f) {
        grid::GridView *v = f->AktuellerView();
        text = v->displayText(zeileMitNummer(v, QStringLiteral("D-52")), v->columnByFieldName(QStringLiteral("DEFAULTSALEPRICE")));
    });
    std::int32_t id = 0;
    ProduktAuswaehlen(nullptr, id, daRechnungen, 0, 0);
    EXPECT_EQ(text, QStringLiteral("---"));
}

// Ctrl+C on a price cell of the pick window copies what the cell shows: the dashes, not the price.
TEST_F(PickWindow, CopyingAPriceWithoutTheRightCopiesTheDashes)
{
    gridAktionsDienste().rechtErteilt = [](const QString &recht) { return recht != QLatin1String("xProdukte_PreiseEinsehen"); };
    QString kopiert;
    imFenster([&](TFO_ProdukteAuswahlAnzeigen01 *f) {
        grid::GridView *v = f->AktuellerView();
        grid::GridColumn *vk = v->columnByFieldName(QStringLiteral("DEFAULTSALEPRICE"));
        // Emptied first, so that text left from earlier can't pass for the copied cell.
        QGuiApplication::clipboard()->clear();
        testsupport::gridZelleKlicken(f->grid(), zeileMitNummer(v, QStringLiteral("D-52")), vk);
        QTest::keyClick(f->grid()->body(), Qt::Key_C, Qt::ControlModifier);
        kopiert = QGuiApplication::clipboard()->text();
        f->abbrechenAction()->trigger();
    });
    std::int32_t id = 0;
    ProduktAuswaehlen(nullptr, id, daRechnungen, 0, 0);
    EXPECT_EQ(kopiert.toStdString(), "---");
}

// A typed price filter or a header click in the pick window would find the prices behind the
// dashes: without the right neither narrows or orders the list.
TEST_F(PickWindow, WithoutThePriceRightAPriceColumnNeitherFiltersNorSorts)
{
    // The run with the right is the counter-check: it shows that the same click and the same
    // typing do sort and filter when allowed.
    for (const bool recht : {true, false}) {
        SCOPED_TRACE(recht);
        gridAktionsDienste().rechtErteilt = [recht](const QString &r) { return recht || r != QLatin1String("xProdukte_PreiseEinsehen"); };
        int vorher = -1, nachher = -1;
        QString ersteVorher, ersteNachher;
        imFenster([&](TFO_ProdukteAuswahlAnzeigen01 *f) {
            grid::GridView *v = f->AktuellerView();
            grid::GridColumn *nr = v->columnByFieldName(QStringLiteral("PRODUCTNO"));
            grid::GridColumn *vk = v->columnByFieldName(QStringLiteral("DEFAULTSALEPRICE"));
            vorher = v->rowCount();
            ersteVorher = v->value(0, nr).toString();
            // Sorting is checked before filtering, because with the right granted the filter
            // leaves no row whose number could be read.
            testsupport::gridKopfKlicken(f->grid(), vk);
            ersteNachher = v->value(0, nr).toString();
            if (!f->grid()->body()->filterRowShown())
                f->titleBar()->showAction()->trigger();
            QLineEdit *filter = f->grid()->body()->filterRow()->editorFor(vk);
            ASSERT_NE(filter, nullptr);
            QTest::mouseClick(filter, Qt::LeftButton);
            QTest::keyClicks(filter, QStringLiteral("12,5"));
            QTest::keyClick(filter, Qt::Key_Return);
            // Lets pending events run before the rows are counted.
            QApplication::processEvents();
            nachher = v->rowCount();
            f->abbrechenAction()->trigger();
        });
        std::int32_t id = 0;
        ProduktAuswaehlen(nullptr, id, daRechnungen, 0, 0);
        // Preconditions for the checks below: with a single row, or with D-52 on top from the
        // start, sorting would change nothing visible.
        ASSERT_GT(vorher, 1);
        ASSERT_NE(ersteVorher, QStringLiteral("D-52"));
        // D-52's price, -12.5, is the lowest and reads as "ab 12,50".
        EXPECT_EQ(ersteNachher, recht ? QStringLiteral("D-52") : ersteVorher);
        // The stored value is -12.5, so a filter for 12,5 finds no row although the cell reads "ab
        // 12,50". Without the right the row count must not move at all, since any change would
        // tell something about the price.
        EXPECT_EQ(nachher, recht ? 0 : vorher);
    }
}

TEST_F(PickWindow, EditingFromThePickNeedsTheProductRight)
{
    for (const bool erteilt : {false, true}) {
        SCOPED_TRACE(erteilt ? "granted" : "refused");
        gridAktionsDienste().rechtErteilt = [erteilt](const QString &recht) {
            return erteilt || recht != QLatin1String("xProdukte_Bearbeiten");
        };
        bool editorOffen = false;
        imFenster([&](TFO_ProdukteAuswahlAnzeigen01 *f) {
            grid::GridView *v = f->AktuellerView();
            v->setFocusedRowIndex(zeileMitNummer(v, QStringLiteral("D-52")));
            QAction *bearbeiten = bearbeitenAktion(f);
            ASSERT_NE(bearbeiten, nullptr);
            // An editor that opens is seen and left through its "Abbrechen".
            QTimer wache;
            QObject::connect(&wache, &QTimer::timeout, [&] {
                if (auto *e = qobject_cast<TFO_ProduktNeuBearbeiten01 *>(QApplication::activeModalWidget())) {
                    editorOffen = true;
                    e->abbrechenAction()->trigger();
                }
            });
            wache.start(20);
            // Cleared right before the action, so that the single message expected on refusal can
            // only come from it.
            dialoge->clear();
            bearbeiten->trigger();
        });
        std::int32_t id = 0;
        ProduktAuswaehlen(nullptr, id, daRechnungen, 0, 0);
        // No queued step may be left over; a window that never opened would leave editorOffen
        // false and look like a refusal.
        EXPECT_EQ(fenster.pending(), 0);
        if (!erteilt) {
            EXPECT_FALSE(editorOffen);
            ASSERT_EQ(dialoge->requests().size(), 1);
            EXPECT_EQ(dialoge->requests().first().caption, QStringLiteral("Fehlende Rechte..."));
        } else {
            for (const auto &r : dialoge->requests())
                EXPECT_NE(r.caption, QStringLiteral("Fehlende Rechte...")) << r.text.toStdString();
        }
    }
}

// A price saved in the editor opened from the pick shows in the pick at once: the list is read
// again in a fresh snapshot, not in the one it began with.
TEST_F(PickWindow, APriceSavedInTheEditorFromThePickShowsInThePick)
{
    gridAktionsDienste().rechtErteilt = [](const QString &) { return true; };
    installProductEditorWindow();
    // The guard takes the editor window out again on every way out of the test, including a failed
    // assertion.
    const auto aufraeumen = qScopeGuard([] { produktEditorFenster() = {}; });
    QString danach;
    bool gespeichert = false;
    imFenster([&](TFO_ProdukteAuswahlAnzeigen01 *f) {
        grid::GridView *v = f->AktuellerView();
        grid::GridColumn *vk = v->columnByFieldName(QStringLiteral("DEFAULTSALEPRICE"));
        v->setFocusedRowIndex(zeileMitNummer(v, QStringLiteral("E-51")));
        QAction *bearbeiten = bearbeitenAktion(f);
        ASSERT_NE(bearbeiten, nullptr);
        QTimer wache;
        QObject::connect(&wache, &QTimer::timeout, [&] {
            auto *e = qobject_cast<TFO_ProduktNeuBearbeiten01 *>(QApplication::activeModalWidget());
            if (!e || gespeichert)
                return;
            // Set before any typing: should the timer fire again while the input is processed, it
            // must not enter the price a second time.
            gespeichert = true;
            e->RzPageControlProduktDaten->setCurrentWidget(e->TabSheetVerkaufspreise);
            testsupport::tabellenZelleTippen(e->cxGridPreise,
                                             e->cxGridPreise->model()->index(0, e->cxGridPreise->spalteZuFeld("PRICE_NET")),
                                             QStringLiteral("12.90"));
            e->DBRichViewEditProduktBeschreibung->setPlainText(QStringLiteral("Schraube"));
            e->speichernAction()->trigger();
        });
        wache.start(20);
        bearbeiten->trigger();
        wache.stop();
        // The row is looked up again because saving reads the list anew and the old index may
        // point elsewhere.
        danach = v->displayText(zeileMitNummer(v, QStringLiteral("E-51")), vk);
        f->abbrechenAction()->trigger();
    });
    std::int32_t id = 0;
    ProduktAuswaehlen(nullptr, id, daRechnungen, 0, 0);
    ASSERT_TRUE(gespeichert);
    EXPECT_NEAR(wert(QStringLiteral("select DEFAULTSALEPRICE from BAS_PRODUCTS where ID = 51")).value_or(-1), 12.9, 1e-9);
    // With one sale price the default is stored as plain 12.9, so the cell shows "12,90" without
    // "ab".
    EXPECT_EQ(danach, QStringLiteral("12,90"));
}

// Three rows, of which one fits: 51 lies in area 1, 50 lies in area 7 but keeps no stock record,
// and 52 meets both conditions.
TEST_F(PickWindow, StockBookingsListTheAreasRowsAndReturnTheProduct)
{
    sql("insert into BAS_STORAGE_AREAS (ID, STORAGE_AREA_NO, LABEL_L01) values (7, 'L7', 'Außenlager')");
    sql("update BAS_PRODUCTS set KEEP_STOCK_RECORD = -1 where ID in (51, 52)");
    sql("insert into BAS_PRODUCT_STORAGE_CONDITIONS (ID, PRODUCTID, STORAGE_AREA_ID) values (900, 51, 1)");
    sql("insert into BAS_PRODUCT_STORAGE_CONDITIONS (ID, PRODUCTID, STORAGE_AREA_ID) values (901, 52, 7)");
    sql("insert into BAS_PRODUCT_STORAGE_CONDITIONS (ID, PRODUCTID, STORAGE_AREA_ID) values (902, 50, 7)");
    int zeilen = -1;
    imFenster([&](TFO_ProdukteAuswahlAnzeigen01 *f) {
        grid::GridView *v = f->AktuellerView();
        // Product 50 keeps no stock record.
        zeilen = v->recordCount();
        v->setFocusedRowIndex(0);
        f->uebernehmenAction()->trigger();
    });
    std::int32_t id = 0;
    EXPECT_EQ(ProduktAuswaehlen(nullptr, id, daWarenbuchungen, 0, 7), 1);
    EXPECT_EQ(zeilen, 1);
    // The listed row belongs to storage condition 901; what comes back must be the product's ID,
    // not that one.
    EXPECT_EQ(id, 52);
}

// Stands in for a document editor: a position grid whose product-number cell drops the pick down.
class TestHost
{
public:
    TestHost(TDatenArt art, TSprache sprache)
    {
        // Fills form and dm through its reference arguments; the host owns both and deletes them
        // in its destructor. 500 by 300 is the size asked for, below which the drop-down must not
        // shrink.
        ProduktAuswahlImGridAnzeigen(nullptr, form, dm, art, 0, 500, 300, spDeutsch);
        // The language is set after the window was made for German, so the window has to pick up
        // the document's language later, when it drops down.
        if (dm)
            dm->pub_Sprache = sprache;
        model = new grid::UnboundTableModel({QStringLiteral("PRODUCTID"), QStringLiteral("PRODUCTNO")}, &grid);
        model->appendRow({0, QString()});
        view = grid.addView(grid::ViewKind::Table, QStringLiteral("Positionen"));
        view->addColumn(QStringLiteral("PositionenPRODUCTID"), QStringLiteral("PRODUCTID"), QStringLiteral("ID"));
        nummer = view->addColumn(QStringLiteral("PositionenPRODUCTNO"), QStringLiteral("PRODUCTNO"), QStringLiteral("Nr."));
        view->editing = true;
        view->setDataModel(model);
        grid.setActiveView(nullptr);
        grid.setActiveView(view);
        nummer->setEditorKind(grid::EditorKind::Popup);
        nummer->editor().popupControl = form;
        nummer->editor().immediateDropDown = true;
        // Runs at each close of the drop-down. A modal result of 1 means a product was chosen, and
        // its ID and number are copied into the row; any other result leaves the row alone.
        nummer->editor().onCloseUp = [this](grid::GridColumn *) {
            ++geschlossen;
            if (form->modalResult() == 1) {
                model->setData(model->index(0, 0), dm->AktuelleProduktID());
                model->setData(model->index(0, 1), dm->AktuelleAbfrage().field(QStringLiteral("PRODUCTNO")).asString());
            }
            // Put back so that a choice made earlier can't count again the next time the drop-down
            // closes.
            form->setModalResult(2);
        };
        grid.resize(600, 200);
        grid.show();
        grid.activateWindow();
        // The tests depend on keyboard focus, which needs an active window.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&grid));
    }
    // The settings are saved while the grid still exists. The form goes before the module it works
    // on, and both go before the grid member, so Qt can't delete the form a second time as a child
    // of the popup.
    ~TestHost()
    {
        if (form) {
            form->GridEinstellungenSpeichern();
            delete form;
        }
        delete dm;
    }
    // Opens the cell's drop-down and waits until it shows.
    grid::PopupWindow *aufklappen()
    {
        if (!grid.editCell(0, nummer))
            return nullptr;
        auto *edit = qobject_cast<grid::PopupEdit *>(grid.cellEditor());
        if (!edit)
            return nullptr;
        // Waits up to three seconds until the popup is open and the focus lies inside the form;
        // keys sent earlier would land in the host grid. nullptr stands for any step that failed.
        if (!QTest::qWaitFor([this, edit] { return edit->droppedDown() && form->isAncestorOf(QApplication::focusWidget()); }, 3000))
            return nullptr;
        return edit->popupWindow();
    }
    // The cell editor disappears when the drop-down has closed, so its absence is the sign to wait
    // for.
    bool zugeklappt()
    {
        return QTest::qWaitFor([this] { return grid.cellEditor() == nullptr; }, 3000);
    }
    QLineEdit *nummernFilter() const
    {
        return form->grid()->body()->filterRow()->editorFor(form->AktuellerView()->columnByFieldName(QStringLiteral("PRODUCTNO")));
    }

    TFO_ProdukteAuswahlAnzeigen01 *form = nullptr;
    TFO_ProdukteAuswahlAnzeigenDM *dm = nullptr;
    grid::GridControl grid;
    grid::UnboundTableModel *model = nullptr;
    grid::GridView *view = nullptr;
    grid::GridColumn *nummer = nullptr;
    int geschlossen = 0;
};

TEST_F(PickWindow, DockedPickNarrowsWhileTypingAndChoosesWithDownAndEnter)
{
    TestHost host(daRechnungen, spDeutsch);
    ASSERT_NE(host.form, nullptr);
    // This local hides the fixture's own fenster, the one asked for pending() elsewhere.
    grid::PopupWindow *fenster = host.aufklappen();
    ASSERT_NE(fenster, nullptr);
    // Open shows as 3, chosen as 1 and closed without a choice as 2, so the three states can be
    // told apart.
    EXPECT_EQ(host.form->modalResult(), 3);
    EXPECT_TRUE(host.form->AktuellerView()->columnByFieldName(QStringLiteral("PRODUCTNO_EXTERNAL"))->visible());
    QLineEdit *filter = host.nummernFilter();
    ASSERT_NE(filter, nullptr);
    EXPECT_TRUE(filter->hasFocus());
    // Lower case is typed on purpose. "d-5" leaves D-50 and D-52, and one more key leaves D-52
    // alone, each time without Enter.
    QTest::keyClicks(filter, QStringLiteral("d-5"));
    EXPECT_EQ(host.form->AktuellerView()->recordCount(), 2);
    QTest::keyClick(filter, Qt::Key_2);
    EXPECT_EQ(host.form->AktuellerView()->recordCount(), 1);
    QTest::keyClick(filter, Qt::Key_Down);
    // Down has moved the focus from the filter into the list, so the receiver is asked for again
    // rather than reusing filter.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(host.zugeklappt());
    EXPECT_EQ(host.geschlossen, 1);
    EXPECT_EQ(host.model->row(0).at(0).toInt(), 52);
    EXPECT_EQ(host.model->row(0).at(1).toString(), QStringLiteral("D-52"));
    EXPECT_EQ(host.form->modalResult(), 2);
    // Each hide keeps the settings under the document's own name.
    EXPECT_TRUE(einstellungsDatei(QStringLiteral("FO_ProdukteAuswahlAnzeigen01_RE")));
    EXPECT_FALSE(einstellungsDatei(QStringLiteral("FO_ProdukteAuswahlAnzeigen01_AN")));

    // Tab, Left and Right close without a choice; the filter text of the last drop-down stays.
    for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Left, Qt::Key_Right}) {
        ASSERT_NE(host.aufklappen(), nullptr) << key;
        EXPECT_EQ(host.nummernFilter()->text(), QStringLiteral("d-52"));
        QTest::keyClick(QApplication::focusWidget(), key);
        ASSERT_TRUE(host.zugeklappt()) << key;
        EXPECT_EQ(host.model->row(0).at(1).toString(), QStringLiteral("D-52"));
    }
    // One close with a choice and three without; the callback runs for all of them.
    EXPECT_EQ(host.geschlossen, 4);
}

// The quote's English text takes the place of the German column. Its settings file must carry the
// suffix AN, where the invoice used RE.
TEST_F(PickWindow, DockedPickShowsTheDocumentLanguageInTheGermanColumnsPlace)
{
    TestHost host(daAngebote, spEnglisch);
    ASSERT_NE(host.aufklappen(), nullptr);
    grid::GridView *v = host.form->AktuellerView();
    grid::GridColumn *de = v->columnByFieldName(QStringLiteral("BRIEF_DESCRIPTION_L01"));
    grid::GridColumn *en = v->columnByFieldName(QStringLiteral("BRIEF_DESCRIPTION_L02"));
    EXPECT_FALSE(de->visible());
    EXPECT_TRUE(en->visible());
    EXPECT_EQ(v->displayText(zeileMitNummer(v, QStringLiteral("D-52")), en), QStringLiteral("Plug"));
    // The user hides the English column in the drop-down; on hide the German one takes that over.
    en->setVisible(false);
    QTest::keyClick(host.form->grid()->body(), Qt::Key_Tab);
    ASSERT_TRUE(host.zugeklappt());
    EXPECT_FALSE(de->visible());
    EXPECT_TRUE(de->visibleForCustomization());
    EXPECT_FALSE(en->visibleForCustomization());
    EXPECT_TRUE(einstellungsDatei(QStringLiteral("FO_ProdukteAuswahlAnzeigen01_AN")));
}

TEST_F(PickWindow, DockedDropDownKeepsADraggedSizeAndNeverShrinksBelowTheAskedOne)
{
    TestHost host(daRechnungen, spDeutsch);
    grid::PopupWindow *fenster = host.aufklappen();
    ASSERT_NE(fenster, nullptr);
    EXPECT_EQ(host.form->size(), QSize(500, 300));
    // Dragged larger by hand, then closed.
    fenster->resize(fenster->size() + QSize(120, 80));
    // Gives the resize events time to reach the form.
    QTest::qWait(10);
    EXPECT_EQ(host.form->size(), QSize(620, 380));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_TRUE(host.zugeklappt());
    fenster = host.aufklappen();
    ASSERT_NE(fenster, nullptr);
    EXPECT_EQ(host.form->size(), QSize(620, 380));
    // Far below the size asked for; the form has to stay at 500 by 300 or more, even though a
    // larger size was kept before.
    fenster->resize(100, 100);
    QTest::qWait(10);
    EXPECT_GE(host.form->width(), 500);
    EXPECT_GE(host.form->height(), 300);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_TRUE(host.zugeklappt());
}

} // namespace
