/*
 * Checks the mass change of products and prices on three levels: the condition builders and the
 * data module called directly, the dialog worked by keys and clicks, and the whole run in which
 * the program takes the database for itself and brings it up again. In the direct tests a change
 * runs on a data module and Beenden then keeps or discards it, after which the tables are read. In
 * the dialog tests a handler is registered first and runs inside the call that opens the window.
 * MassChangeShutdown builds on MassChange and adds a real logon, so gfix, the list of databases
 * and other attachments come into play.
 */
#include "ZahlTippen.h"
#include "ProductFixture.h"
#include "OwnTransactionRead.h"
#include "ZweitesProgramm.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_ThreadAufgaben.h"
#include "01_Stammdaten/02_Artikelverwaltung/uFO_ProduktdatenMassenaenderung01.h"
#include "01_Stammdaten/02_Artikelverwaltung/uFO_ProduktdatenMassenaenderungDM.h"
#include "01_Stammdaten/02_Artikelverwaltung/uFO_ProduktKategorienNeuBearbeiten01.h"
#include "01_Stammdaten/02_Artikelverwaltung/uUN_Preiskalkulation.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankWartung.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_EventRegistrierung.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_INIundRegistry.h"
#include "01_Stammdaten/02_Artikelverwaltung/uFR_ProdukteDM.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_IndividuelleFelder.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridView.h"
#include "ui/grids/ListTitleBar.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QWindow>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <cmath>

using namespace ferolt::products;

// Qt's window-system entry for a mouse event, delivered later by the event loop as a person's
// click is (QTest hands its clicks to the widget at once, past what a running loop holds back).
class QWindowSystemInterface
{
public:
    // Serves as a template argument alone, so a declaration without a body is enough.
    class AsynchronousDelivery;
    template <typename Delivery>
    static bool handleMouseEvent(QWindow *window, const QPointF &local, const QPointF &global, Qt::MouseButtons state,
                                 Qt::MouseButton button, QEvent::Type type, Qt::KeyboardModifiers mods, Qt::MouseEventSource source);
};

namespace {

// A left click at the middle of the widget, queued as the window system queues it.
void klickWieVomFenstersystem(QWidget *w)
{
    // A widget has a window handle only once its native window exists. The caller therefore waits
    // until the dialog is exposed before it clicks.
    QWindow *fenster = w->window()->windowHandle();
    ASSERT_NE(fenster, nullptr);
    const QPointF lokal = w->mapTo(w->window(), w->rect().center());
    const QPointF global = w->mapToGlobal(w->rect().center());
    // The state passed along is the one after the event: the left button is down after the press
    // and no button is down after the release. Both events are queued, so this function returns
    // before the click takes effect.
    for (const QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
        QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::AsynchronousDelivery>(fenster, lokal, global, t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                                 Qt::LeftButton, t, Qt::NoModifier, Qt::MouseEventNotSynthesized);
}

} // namespace

namespace {

// Adds a third product to those of the base fixture. Products 1 and 2 are active and product 3 is
// not, so a count of 3 or 2 tells whether a run went over all products or over the active ones.
class MassChange : public ProductEditorTest
{
protected:
    enum : int { R = 3 };
    void SetUp() override
    {
        ProductEditorTest::SetUp();
        produkt(R, "R-1", "Produkt R", 1);
        // Product 3 is a purchase product with its demand fields filled. One test relies on these
        // values being reset from 2 and 5 when the product stops being a purchase product.
        sql("update BAS_PRODUCTS set IS_ACTIVE = 0, IS_PURCHASEPRODUCT = -1, DEMAND_GENERATION_KIND = 2, "
            "DEMAND_GENERATION_INSTANCE = 5 where ID = 3");
        sql("update BAS_PRODUCTS set IS_ACTIVE = -1 where ID in (1, 2)");
        sitzungLaden();
    }
    // Gives -999 when the query yields no value, a number that none of the counts and flags read
    // here can take. A missing row then fails a comparison instead of passing as 0.
    double spalte(const char *select) { return wert(QString::fromUtf8(select)).value_or(-999); }
    // Keeps an empty field apart from 0, which the discount checks need: a removed discount is
    // null and compares equal to std::nullopt.
    std::optional<double> preisWert(int id, const char *spalte)
    {
        return wert(QStringLiteral("select %1 from BAS_PRODUCTS_PRICES where ID = %2").arg(QLatin1String(spalte)).arg(id));
    }
    // In the content options' row of that text: "Ändern auf" chosen by key, the value typed into
    // its cell, then a click away from the cell.
    static void inhaltAendernAuf(TFO_ProduktdatenMassenaenderung01 *f, const QString &zeilenText, const QString &getippt)
    {
        // An ASSERT below leaves this helper and not the test. Callers that go on to run the
        // change ask HasFatalFailure() first.
        QTableWidget *t = f->cxGridInhaltsoptionen;
        int zeile = -1;
        // Collects the row texts for the message of the ASSERT below, so that a renamed or absent
        // row shows what was there instead.
        QStringList zeilen;
        for (int r = 0; r < t->rowCount(); ++r) {
            zeilen << t->item(r, 0)->text();
            if (t->item(r, 0)->text() == zeilenText)
                zeile = r;
        }
        ASSERT_GE(zeile, 0) << zeilenText.toStdString() << " in " << zeilen.join(QLatin1Char('|')).toStdString();
        auto *aktion = qobject_cast<QComboBox *>(t->cellWidget(zeile, 1));
        ASSERT_NE(aktion, nullptr);
        // A key press moves the box one entry down, as a person would, so the window reacts to the
        // choice in its usual way. The ASSERT after it makes sure that this entry is the expected
        // one.
        aktion->setFocus();
        QTest::keyClick(aktion, Qt::Key_Down);
        ASSERT_EQ(aktion->currentText(), QStringLiteral("Ändern auf"));
        t->setFocus();
        t->setCurrentCell(zeile, 2);
        QTest::keyClick(t, Qt::Key_F2);
        QLineEdit *editor = nullptr;
        // F2 has opened an editor in the cell, and it is a child of the viewport. Hidden line
        // edits can exist there too, so the visible one is taken.
        for (QLineEdit *e : t->viewport()->findChildren<QLineEdit *>())
            if (e->isVisible())
                editor = e;
        ASSERT_NE(editor, nullptr);
        QTest::keyClicks(editor, getippt);
        // Clicked away from the cell, as the window's Return moves on to the next field.
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualItemRect(t->item(zeile, 0)).center());
        // The typed text reaches the item only when the editor gives up the focus. This check
        // shows that it arrived there before the change runs.
        ASSERT_EQ(t->item(zeile, 2)->text(), getippt);
    }
    // "Durchführen", and after a run the window closed keeping the changes.
    bool durchfuehrenUndBehalten(TFO_ProduktdatenMassenaenderung01 *f)
    {
        // The answer Yes is queued after a successful run alone, since that is when closing asks
        // whether to keep the changes. After a failed run the window stays open and no unused
        // answer waits for some later question.
        const bool erfolg = f->Durchfuehren();
        if (erfolg) {
            dialoge->queue(ferolt::ui::ButtonYes);
            f->reject();
        }
        return erfolg;
    }
};

TEST_F(MassChange, TheConditionsComeFromTagsAndValuesAndAListTickedWhollyRestrictsNothing)
{
    TMassenaenderungsFilter f;
    EXPECT_TRUE(ProduktBedingungen(f).isEmpty());
    // A selection holds the ticked tags and the number of entries offered. Here 3 of 3 categories
    // are ticked and give no condition, while 1 of 4 units gives ENTITYCODE = 1.
    f.Kategorien = {{0, 1, 2}, 3};
    f.Einheiten = {{1}, 4};
    f.Aktiv = 0;
    // Tag 3 asks for a filled INDIVIDUAL03. Tag 121 asks for an empty WEIGHT_NET, the column that
    // content option 21 writes in a later test. Both end up in one condition joined by "and".
    f.Inhalte = {3, 121};
    EXPECT_EQ(ProduktBedingungen(f), (QStringList{QStringLiteral("IS_ACTIVE = 0"), QStringLiteral("ENTITYCODE = 1"),
                                                  QStringLiteral("INDIVIDUAL03 is not null and WEIGHT_NET is null")}));
    // The same rule for prices: all 4 lists ticked restrict nothing, one of two currencies does.
    // The value 2 for Gueltigkeit asks for prices that belong to a contact.
    f.Preislisten = {{1, 2, 3, 4}, 4};
    f.Waehrungen = {{2}, 2};
    f.Gueltigkeit = 2;
    EXPECT_EQ(PreisBedingungen(f), (QStringList{QStringLiteral("CURRENCY = 2"), QStringLiteral("CONTACTID > 0")}));

    TMassenaenderungsFilter d;
    // Product type 2 stands for services. The function changes the filter it is given: no purchase
    // product, no stock record, a sales product, and price type 2.
    d.Produkttyp = 2;
    DienstleistungenErzwingen(d);
    EXPECT_EQ(d.Einkaufsprodukt, 0);
    EXPECT_EQ(d.Bestandsgefuehrt, 0);
    EXPECT_EQ(d.Verkaufsprodukt, -1);
    EXPECT_EQ(d.Preistyp, 2);
}

TEST_F(MassChange, WithoutAFilterEveryProductChangesAndNoPurchaseProductEndsItsDemand)
{
    {
        TFO_ProduktdatenMassenaenderungDM dm(nullptr, pdmaAllgemein, {});
        TAllgemeineAenderungen a;
        // Sets one field to no and leaves the others at their defaults, which change nothing. The
        // empty filter in the run below means every product.
        a.Einkaufsprodukt = 0;
        ASSERT_TRUE(dm.AenderungsoptionenPruefen(a, {}));
        int schritte = 0;
        // The callback is called once per product and gets the total as its second argument. It
        // must be 3 each time, which counts the inactive product in.
        ASSERT_TRUE(dm.AllgemeineAenderungenDurchfuehren({}, a, [&](int, int anzahl) {
            ++schritte;
            EXPECT_EQ(anzahl, 3);
        }));
        EXPECT_EQ(schritte, 3);
        // Keeps the changes. The object ends with the block, so the checks below read the tables
        // after the data module is done with them.
        dm.Beenden(true);
    }
    EXPECT_EQ(spalte("select count(*) from BAS_PRODUCTS where ID > 0 and IS_PURCHASEPRODUCT = 0"), 3.0) << "the inactive one too";
    // Follows from the purchase flag, not from an option of its own: the kind drops from 2 to 0
    // and the instance from 5 to -1.
    EXPECT_EQ(spalte("select DEMAND_GENERATION_KIND from BAS_PRODUCTS where ID = 3"), 0.0);
    EXPECT_EQ(spalte("select DEMAND_GENERATION_INSTANCE from BAS_PRODUCTS where ID = 3"), -1.0);
}

TEST_F(MassChange, ServicesForceTheirFlagsAndABadWeightFailsTheCheck)
{
    TFO_ProduktdatenMassenaenderungDM dm(nullptr, pdmaAllgemein, {});
    // The word is no number, so the check must refuse before anything is written. Setting option
    // 21 again further down replaces the value, and the same object then passes the check.
    dm.InhaltsoptionSetzen(21, 1, QStringLiteral("zwei"));
    EXPECT_FALSE(dm.AenderungsoptionenPruefen({}, {}));
    bool gewicht = false;
    for (const auto &r : dialoge->requests())
        gewicht = gewicht || r.text.contains(QStringLiteral("Eines der Gewichtsfelder ist nicht korrekt ausgefüllt."));
    EXPECT_TRUE(gewicht);
    dm.InhaltsoptionSetzen(21, 1, QStringLiteral("2,5"));
    // Contains an apostrophe and a semicolon. Pasted into the statement text it would end the
    // string early; it has to arrive in NOTES unchanged.
    dm.InhaltsoptionSetzen(23, 1, QStringLiteral("O'Brien; drop table"));
    TAllgemeineAenderungen a;
    a.Produkttyp = 2;
    ASSERT_TRUE(dm.AenderungsoptionenPruefen(a, {}));
    TMassenaenderungsFilter f;
    // Restricts the run to active products, which leaves products 1 and 2. Hence the count of 2.0
    // below and the unchanged type of product 3.
    f.Aktiv = -1;
    ASSERT_TRUE(dm.AllgemeineAenderungenDurchfuehren(f, a));
    dm.Beenden(true);
    EXPECT_EQ(spalte("select count(*) from BAS_PRODUCTS where PRODUCTTYPE = 2 and IS_PURCHASEPRODUCT = 0 and IS_SALEPRODUCT = -1 "
                     "and KEEP_STOCK_RECORD = 0 and WEIGHT_NET = 2.5"),
              2.0);
    EXPECT_EQ(spalte("select PRODUCTTYPE from BAS_PRODUCTS where ID = 3"), 1.0) << "the inactive product is filtered out";
    const auto d = companycontext::active(nullptr);
    // NOTES is text and the fixture's readers return numbers, so this field is read with a query
    // of its own.
    db::FbQuery q(d.connection, d.transaction);
    q.sql() << QStringLiteral("select NOTES from BAS_PRODUCTS where ID = 1");
    q.open();
    EXPECT_EQ(q.field(QStringLiteral("NOTES")).asString(), QStringLiteral("O'Brien; drop table")) << "the typed value is a field value";
}

TEST_F(MassChange, TwoRunsThenCancellingKeepNeither)
{
    // Counted before the runs, as the number comes from the base fixture and is not fixed here.
    const double verkauf = spalte("select count(*) from BAS_PRODUCTS where IS_SALEPRODUCT = 0");
    {
        TFO_ProduktdatenMassenaenderungDM dm(nullptr, pdmaAllgemein, {});
        TAllgemeineAenderungen a;
        a.Aktiv = 0;
        ASSERT_TRUE(dm.AllgemeineAenderungenDurchfuehren({}, a));
        // The value -2 leaves a field as it is. The second run therefore touches the sales flag
        // alone, on top of the first run's change, which is still pending.
        a.Aktiv = -2;
        a.Verkaufsprodukt = 0;
        ASSERT_TRUE(dm.AllgemeineAenderungenDurchfuehren({}, a));
        // Discards both runs. A run that committed on its own account would show up in the first
        // check below, where two active products are expected again.
        dm.Beenden(false);
    }
    EXPECT_EQ(spalte("select count(*) from BAS_PRODUCTS where IS_ACTIVE = -1"), 2.0);
    EXPECT_EQ(spalte("select count(*) from BAS_PRODUCTS where IS_SALEPRODUCT = 0"), verkauf);
}

TEST_F(MassChange, PriceOptionsKeepNetAndGrossTogetherAndDiscountsStayWithinLimits)
{
    const int p = preis(2, P, 4, -1, 1, 0, 10.00, 11.90, "95");
    // The braces for the change hold, in order, the price option, its amount, its percentage, the
    // discount option and the discount percentage. Price option 1 raises the net price, 2 lowers
    // it and 4 lowers the gross price; discount option 1 adds, 2 subtracts and 3 removes.
    struct Fall
    {
        const char *was;
        TPreisAenderungen aenderung;
        double netto, brutto;
        std::optional<double> rabatt;
    };
    // Worked at 19 %: 10 * 1.05 = 10.50 net gives 10.50 * 1.19 = 12.495 gross. Lowering the gross
    // by 2.00 gives 9.90, and the net follows as 9.90 / 1.19, about 8.3193. Minus 120 % would be
    // -2 and stops at 0. A discount of 95 + 10 stops at 100.
    const Fall faelle[] = {
        {"net raised 5 %", {1, 0, 5, 0, 0}, 10.50, 12.495, 95},
        {"gross lowered by 2.00", {4, 2.00, 0, 0, 0}, 9.90 / 1.19, 9.90, 95},
        {"net lowered 120 %", {2, 0, 120, 0, 0}, 0, 0, 95},
        {"discount 95 + 10", {0, 0, 0, 1, 10}, 10, 11.90, 100},
        {"discount 95 - 10", {0, 0, 0, 2, 10}, 10, 11.90, 85},
        {"discount removed", {0, 0, 0, 3, 0}, 10, 11.90, std::nullopt},
    };
    for (const Fall &f : faelle) {
        // Puts the price back before each case, because the previous one was kept.
        sql(QStringLiteral("update BAS_PRODUCTS_PRICES set PRICE_NET = 10, PRICE_GROSS = 11.9, DISCOUNT = 95 where ID = %1").arg(p));
        {
            TFO_ProduktdatenMassenaenderungDM dm(nullptr, pdmaPreise, {});
            TMassenaenderungsFilter filter;
            filter.Preislisten = {{4}, 4};
            ASSERT_TRUE(dm.AenderungsoptionenPruefen({}, f.aenderung)) << f.was;
            ASSERT_TRUE(dm.PreisAenderungenDurchfuehren(filter, f.aenderung)) << f.was;
            dm.Beenden(true);
        }
        // The tolerance covers cases such as 9.90 / 1.19, which has no finite decimal form.
        EXPECT_NEAR(preisWert(p, "PRICE_NET").value_or(-1), f.netto, 1e-4) << f.was;
        EXPECT_NEAR(preisWert(p, "PRICE_GROSS").value_or(-1), f.brutto, 1e-4) << f.was;
        EXPECT_EQ(preisWert(p, "DISCOUNT"), f.rabatt) << f.was;
    }
    // The lower end of the discount differs from that of a price: 5 - 10 does not stop at 0 but
    // empties the field.
    sql(QStringLiteral("update BAS_PRODUCTS_PRICES set DISCOUNT = 5 where ID = %1").arg(p));
    {
        TFO_ProduktdatenMassenaenderungDM dm(nullptr, pdmaPreise, {});
        TMassenaenderungsFilter filter;
        filter.Preislisten = {{4}, 4};
        ASSERT_TRUE(dm.PreisAenderungenDurchfuehren(filter, {0, 0, 0, 2, 10}));
        dm.Beenden(true);
    }
    EXPECT_EQ(preisWert(p, "DISCOUNT"), std::nullopt) << "5 - 10 clears the discount";
    // A filter that finds no price row says so and changes nothing.
    {
        TFO_ProduktdatenMassenaenderungDM dm(nullptr, pdmaPreise, {});
        TMassenaenderungsFilter filter;
        filter.Preislisten = {{99}, 4}; // a list without prices
        EXPECT_FALSE(dm.PreisAenderungenDurchfuehren(filter, {1, 0, 5, 0, 0}));
        dm.Beenden(true);
    }
    // Comes before last(), which needs at least one request.
    ASSERT_FALSE(dialoge->requests().isEmpty());
    EXPECT_EQ(dialoge->last().text, QStringLiteral("Zu den angegebenen Filterkriterien wurden keine Preise gefunden."));
    EXPECT_NEAR(preisWert(p, "PRICE_NET").value_or(-1), 10, 1e-4);
    // The kept runs above must have left at least one earlier state of this price in the history
    // table.
    EXPECT_GE(spalte(QStringLiteral("select count(*) from BAS_PRODUCTS_PRICES_HISTORY where PRICEID = %1").arg(p).toUtf8().constData()), 1.0);
    // A value other than -999 means that the field is filled: changing the sales prices also
    // filled the product's own default sales price.
    EXPECT_NE(spalte("select DEFAULTSALEPRICE from BAS_PRODUCTS where ID = 1"), -999.0);
}

// An amount or a rate typed with a decimal point on the price page is the number typed: the German
// reading took "7.5" for 75 % and raised every price tenfold.
TEST_F(MassChange, AmountsAndRatesTypedWithAPointAreTakenAsTyped)
{
    // Filled in the handler and compared as a whole afterwards. If the handler stopped early the
    // list would be too short and the comparison would fail.
    std::vector<double> gelesen;
    imModalenFenster<TFO_ProduktdatenMassenaenderung01>([&](TFO_ProduktdatenMassenaenderung01 *f) {
        ASSERT_NE(f, nullptr);
        // "Nettopreise erhöhen..." and "Rabattsatz erhöhen..." chosen by keys open the boxes.
        for (QComboBox *option : {f->cxComboBoxPreisoption, f->cxComboBoxRabattoption}) {
            option->setFocus();
            QTest::keyClick(option, Qt::Key_Down);
        }
        for (auto [feld, text] : {std::pair{f->cxSpinEditBetrag, "1.25"}, std::pair{f->cxSpinEditProzent, "7.5"},
                                  std::pair{f->cxSpinEditRabattProzent, "2.5"}}) {
            // Types the text by keys instead of calling setValue(), since the reading of the typed
            // text is what is being checked.
            zahlTippen(feld, QString::fromLatin1(text));
            gelesen.push_back(feld->value());
        }
        // No run has taken place, so the dialog closes without asking whether to keep anything.
        f->reject();
    });
    ProduktdatenMassenaenderungDurchfuehren(nullptr, pdmaPreise, {});
    EXPECT_EQ(gelesen, (std::vector<double>{1.25, 7.5, 2.5}));
}

TEST_F(MassChange, APurchasePriceForEverySupplierKeepsItsGrossAtTheProductsRateAsTheEditorGivesIt)
{
    // Supplier 1, the lowest key, in Austria: his assignment's code 1 is Austria's 20 %.
    kontakt(1, 2, "S0", 0, "AT");
    zuordnung(9, P, 1, 2, 1, "S0-P");
    // Each case gives the price before and after a rise of 10 %, and whether its key must appear
    // among the changed purchase prices.
    struct Fall
    {
        const char *was;
        int kontakt;
        double netto, brutto, neuNetto, neuBrutto;
        bool gemeldet;
    };
    // A contact of -1 means every supplier, and the product's rate applies: 11.00 * 1.19 = 13.09.
    // Supplier 1 has 20 % through his assignment: 11.00 * 1.20 = 13.20. Ten percent on 0 is still
    // 0, so that price is not listed as changed.
    const Fall faelle[] = {
        {"for every supplier: the product's 19 %", -1, 10.00, 11.90, 11.00, 13.09, true},
        {"supplier 1: his assignment's rate", 1, 10.00, 12.00, 11.00, 13.20, true},
        {"a net of 0 stays 0 and is no change", -1, 0, 0, 0, 0, false},
    };
    for (const Fall &f : faelle) {
        // Removes the purchase price of the previous case, so that the run finds just the one
        // inserted next.
        sql("delete from BAS_PRODUCTS_PRICES where PRICETYPE = 1");
        const int p = preis(1, P, 2, f.kontakt, 1, 0, f.netto, f.brutto, "0");
        {
            TFO_ProduktdatenMassenaenderungDM dm(nullptr, pdmaPreise, {});
            TMassenaenderungsFilter filter;
            filter.Preistyp = 1;
            ASSERT_TRUE(dm.PreisAenderungenDurchfuehren(filter, {1, 0, 10, 0, 0})) << f.was;
            // Read from the data module before it ends. The list must contain the price exactly
            // when its value really changed.
            EXPECT_EQ(std::find(dm.pub_IDsDerGeaendertenEKPreise.begin(), dm.pub_IDsDerGeaendertenEKPreise.end(), p)
                          != dm.pub_IDsDerGeaendertenEKPreise.end(),
                      f.gemeldet)
                << f.was;
            dm.Beenden(true);
        }
        EXPECT_NEAR(preisWert(p, "PRICE_NET").value_or(-1), f.neuNetto, 1e-9) << f.was;
        EXPECT_NEAR(preisWert(p, "PRICE_GROSS").value_or(-1), f.neuBrutto, 1e-9) << f.was;
    }
}

TEST_F(MassChange, ACalculatedSalesPriceFollowsItsCalculationAfterRaisedPurchasePricesButTakesTheDiscount)
{
    // A sales price in list 4 with a net of 11.00 and a discount of 2. The calculation inserted
    // next ties it to the purchase price P_ALL_0 by the formula NPREIS_AP * 2.
    const int vk = preis(2, P, 4, -1, 1, 0, 11.0, 13.09, "2");
    // PARTS holds one line per variable, split by a carriage return and a line feed. In a line,
    // bars separate the fields, with the variable's name second and the key of the price it reads
    // third.
    sql(QStringLiteral("insert into BAS_PRODUCT_PRICE_CALCULATIONS (ID, PRICEID, PRODUCTID, TEMPLATEID, PRICEKIND, PARTS, FORMULA, "
                       "CALCULATEDPRICE, EXCHANGERATE) values (1, %1, 1, 0, 1, '0|NPREIS_AP|%2' || ascii_char(13) || ascii_char(10) || "
                       "'0|BPREIS_AP|%2', 'NPREIS_AP * 2', 11, 1)")
            .arg(vk)
            .arg(P_ALL_0));
    {
        TFO_ProduktdatenMassenaenderungDM dm(nullptr, pdmaPreise, {});
        TMassenaenderungsFilter filter;
        // Covers list 2 with the purchase price and list 4 with the sales price. Both options
        // apply to both lists, and the sales price must still ignore the first one.
        filter.Preislisten = {{2, 4}, 4};
        ASSERT_TRUE(dm.PreisAenderungenDurchfuehren(filter, {1, 0, 10, 1, 3}));
        dm.Beenden(true);
    }
    // The purchase price stood at 5.50, and 5.50 * 1.10 = 6.05.
    EXPECT_NEAR(preisWert(P_ALL_0, "PRICE_NET").value_or(-1), 6.05, 1e-9);
    // The calculation ran between the passes on the raised and now 3 % discounted purchase price
    // (6.05 * 0.97 * 2); the price option did not touch it.
    EXPECT_NEAR(preisWert(vk, "PRICE_NET").value_or(-1), 11.74, 1e-9);
    // The discount is not part of the calculation, so the option applies to it directly: 2 + 3 =
    // 5. The net price is different: the option on its own would have given 11.00 * 1.10 = 12.10.
    EXPECT_EQ(preisWert(vk, "DISCOUNT"), 5.0);
}

TEST_F(MassChange, ChangedDollarRateRecalculatesEachDollarCalculationOnce)
{
    const int vk = preis(2, P, 4, -1, 2, 0, 0, 0);
    sql(QStringLiteral("insert into BAS_PRODUCT_PRICE_CALCULATIONS (ID, PRICEID, PRODUCTID, TEMPLATEID, PRICEKIND, PARTS, FORMULA, "
                       "CALCULATEDPRICE, EXCHANGERATE) values (1, %1, 1, 0, 1, '0|NPREIS_AP|%2' || ascii_char(13) || ascii_char(10) || "
                       "'0|BPREIS_AP|%2', 'NPREIS_AP * 2', 11, 1)")
            .arg(vk)
            .arg(P_ALL_0));
    {
        // No changed exchange rate is recorded yet, so there is nothing to recalculate and the
        // result is 1. The same call gives 0 once rates have been added.
        TFO_ProduktdatenMassenaenderungDM leer(nullptr, pdmaPreiseNachWaehrungsupdate, {});
        EXPECT_EQ(leer.pub_VKPreisKalkulationenInFremdwaehrungNeuBerechnen(), 1);
    }
    // The current lists are handed out as const, but this test has to add changed rates to them.
    // They are shared, which is why the rates are cleared again below.
    auto *l = const_cast<ferolt::lookups::LookupLists *>(ferolt::lookups::LookupLists::current());
    ASSERT_NE(l, nullptr);
    TGeaenderterWechselkurs k;
    k.gwkWaehrungsID = 2;
    k.gwkWechselKursAlt = 1.0;
    k.gwkWechselKursNeu = 1.1;
    l->ksdWaehrungen.GeaendertenWechselkursHinzufuegen(k);
    // Adds a second changed currency, the one the sales price is not in. A run per currency would
    // handle the calculation twice; a single log entry is expected.
    k.gwkWaehrungsID = 1;
    l->ksdWaehrungen.GeaendertenWechselkursHinzufuegen(k);
    // Starts at -1, so a log that was not shown differs from one without entries.
    int logEintraege = -1;
    kalkulationsLogFenster() = [&](db::FbTransaction *, const TKalkulationsLogeintraege &e) { logEintraege = int(e.size()); };
    {
        TFO_ProduktdatenMassenaenderungDM dm(nullptr, pdmaPreiseNachWaehrungsupdate, {});
        EXPECT_EQ(dm.pub_VKPreisKalkulationenInFremdwaehrungNeuBerechnen(), 0);
        dm.Beenden(true);
    }
    // The handler refers to a local variable of this test and must not outlive it.
    kalkulationsLogFenster() = {};
    l->ksdWaehrungen.GeaenderteWechselkurseInitialisieren();
    EXPECT_EQ(logEintraege, 1) << "two changed currencies, one calculation, one run";
    // The formula gives 5.50 * 2 = 11.00 at the old rate of 1.0. At the new rate of 1.1 that is
    // 12.10.
    EXPECT_NEAR(preisWert(vk, "PRICE_NET").value_or(-1), 12.10, 1e-9);
}

} // namespace

namespace {

TEST_F(MassChange, AProductPostsItsEventAndTakesItsPricesAndAssignmentsWhenDeleted)
{
    // Firebird lists its triggers in this system table. The event comes from the trigger in the
    // database and so needs no help from the program that changes the row.
    EXPECT_EQ(spalte("select count(*) from RDB$TRIGGERS where RDB$TRIGGER_NAME = 'BAS_PRODUCTS_EVENT'"), 1.0);
    sql("delete from BAS_PRODUCTS where ID = 1");
    // Nothing but the product row was deleted, so its prices and purchase conditions must have
    // gone along with it.
    EXPECT_EQ(spalte("select count(*) from BAS_PRODUCTS_PRICES where PRODUCTID = 1"), 0.0);
    EXPECT_EQ(spalte("select count(*) from BAS_PRODUCT_PURCHASE_CONDITIONS where PRODUCTID = 1"), 0.0);
}

// The products page on a company the program is logged on to through its database list, so the
// mass change really takes the database down with gfix and brings it up again.
class MassChangeShutdown : public MassChange
{
protected:
    // The order matters: the INI entries are written first, the fixture's own connection is given
    // up, the list is read, and then the program logs on as entry 0.
    void SetUp() override
    {
        MassChange::SetUp();
        // A skip leaves SetUp at this point and the test body does not run, but TearDown still
        // does. At that time panel is null and no logon has taken place.
        if (QStandardPaths::findExecutable(QStringLiteral("gfix")).isEmpty())
            GTEST_SKIP() << "gfix is not installed";
        TDatenbanken &d = liste();
        // The folder is set before INIDatei() is asked for the file, and all entries below are
        // written to that file. The list then points into the test's temporary folder.
        d.dbINIOrdner = programmOrdner.path() + QLatin1Char('/');
        d.dbDatenbankOrdner = d.dbINIOrdner;
        d.dbZuBeauskunftendeINIDatei = d.INIDatei();
        // The program's user owns its company database (the demo company's belongs to FEROLT);
        // this file's owner is SYSDBA.
        d.dbZugang.programUser = QStringLiteral("SYSDBA");
        // The section belongs to entry 0, the number that Anmelden() and dbHoleDatenbank() are
        // called with.
        const QString sektion = QStringLiteral("Database 0");
        IniWertSchreiben(d.INIDatei(), sektion, QStringLiteral("DBName"), QStringLiteral("Testfirma"));
        IniWertSchreiben(d.INIDatei(), sektion, QStringLiteral("DatabasePath"), datenbank.path());
        IniWertSchreiben(d.INIDatei(), sektion, QStringLiteral("DatabaseCompletePath"), datenbank.path());
        IniWertSchreiben(d.INIDatei(), sektion, QStringLiteral("ServerType"), QStringLiteral("Local"));
        // gfix is a process of its own: the embedded engine lets it at the file only while no
        // attachment of this process holds it.
        datenbank.connection().detach();
        d.AktualisiereDatenbanken(&dm->IB_ConnectionMain, &dm->IB_TransactionMain);
        ASSERT_TRUE(d.Anmelden(0));
        // Connected after the logon, so abgemeldet starts at 0 and counts the disconnections
        // during the test.
        QObject::connect(&dm->IB_ConnectionMain, &db::FbConnection::disconnected, [this] { ++abgemeldet; });
        panel = std::make_unique<QWidget>();
        new QVBoxLayout(panel.get());
    }
    // The products page goes first, as it sits in the panel, then the panel, and the base fixture
    // last, whose data module the page still uses.
    void TearDown() override
    {
        ProdukteListeFreigeben();
        panel.reset();
        // The environment belongs to the whole process, so the replacement tool set by one test
        // would otherwise reach the tests after it.
        qunsetenv("FEROLT_GFIX");
        MassChange::TearDown();
    }
    static TDatenbanken &liste() { return *Global()->glDatenbanken; }
    // 0 online, 2 single-user shutdown; monitoring rows are read in a transaction of their own.
    int abschaltModus()
    {
        // Firebird keeps the monitoring picture of a transaction as it was at the first read. A
        // transaction used again would go on reporting the earlier mode.
        db::FbTransaction t(&dm->IB_ConnectionMain);
        db::FbCursor q(&dm->IB_ConnectionMain, &t);
        q.sql() << QStringLiteral("select MON$SHUTDOWN_MODE from MON$DATABASE");
        q.open();
        const int modus = q.fieldByIndex(0).asInteger();
        q.close();
        t.commit();
        return modus;
    }
    // Tries a further attachment with the parameters of the program's own logon; any exception
    // counts as refused. On success it detaches at once, because a lasting attachment would count
    // as another user at the next shutdown.
    bool zweiteAnmeldungGeht()
    {
        db::FbConnection zweite;
        try {
            zweite.attach(liste().VerbindungsParameter(*liste().dbHoleDatenbank(0)));
        } catch (const std::exception &) {
            return false;
        }
        zweite.detach();
        return true;
    }
    std::unique_ptr<QWidget> panel;
    // Reaches at least 2 in a completed run, one logoff for the shutdown and one for the start-up.
    // It stays at 0 when the run is refused beforehand.
    int abgemeldet = 0;
};

TEST_F(MassChangeShutdown, WithoutTheRightNothingIsTakenDown)
{
    // The right is asked for before anything else. The caller gets -1 and one explanation, and the
    // program keeps its connection.
    verweigert << QStringLiteral("xProdukte_MassenaenderungenDurchfuehren");
    bool geoeffnet = false;
    imModalenFenster<TFO_ProduktdatenMassenaenderung01>([&](TFO_ProduktdatenMassenaenderung01 *) { geoeffnet = true; });
    EXPECT_EQ(ProduktMassenaenderungStarten(pdmaAllgemein), -1);
    ASSERT_FALSE(dialoge->requests().isEmpty());
    EXPECT_TRUE(dialoge->last().text.startsWith(QStringLiteral("Sie verfügen nicht über die nötigen Rechte")));
    EXPECT_FALSE(geoeffnet);
    EXPECT_EQ(abgemeldet, 0) << "not even logged off";
    EXPECT_EQ(abschaltModus(), 0);
}

TEST_F(MassChangeShutdown, TheDialogRunsAloneInTheDatabaseWhichComesUpAgainAfterwards)
{
    ProdukteListeAnzeigen(nullptr, panel.get(), daProdukte);
    TFR_Produkte01 *f = ProdukteListe();
    ASSERT_NE(f, nullptr);
    Global()->glEventRegistrierung->Aktivieren(true);
    ASSERT_TRUE(Global()->glEventRegistrierung->RegistrierteNamen().contains(QStringLiteral("BAS_PRODUCTS")));
    // Leaves the first row, so that a list which merely starts at the top after reloading would be
    // noticed.
    f->view()->setFocusedRowIndex(1);
    const int fokus = f->focusedId();

    // Both start with the opposite of what is expected, so the checks below also fail when the
    // handler did not run.
    int modusImDialog = -1;
    bool zweiteImDialog = true;
    imModalenFenster<TFO_ProduktdatenMassenaenderung01>([&](TFO_ProduktdatenMassenaenderung01 *d) {
        ASSERT_NE(d, nullptr);
        modusImDialog = abschaltModus();
        zweiteImDialog = zweiteAnmeldungGeht();
        // The entry is found by its data 0, meaning not active, so neither its text nor its place
        // in the list matters.
        d->cxComboBoxAendernAktiv->setCurrentIndex(d->cxComboBoxAendernAktiv->findData(0));
        ASSERT_TRUE(d->Durchfuehren());
        // Closing by this action after a successful run keeps the changes without a question; no
        // answer is queued for it.
        d->ActionSchliessen->trigger();
    });
    // Runs the whole sequence and returns after the database is online and the program is logged
    // on again. Everything below checks the state after that.
    f->Massenaenderung(pdmaAllgemein);

    EXPECT_EQ(modusImDialog, 2);
    EXPECT_FALSE(zweiteImDialog) << "nobody else gets in while the dialog runs";
    EXPECT_GE(abgemeldet, 2) << "logged off for the shutdown and for the start-up";
    EXPECT_EQ(abschaltModus(), 0);
    EXPECT_TRUE(zweiteAnmeldungGeht());
    EXPECT_EQ(liste().dbNummerAktiveDatenbank, 0);
    // The change was kept on the attachment of the second logon, and the page shows it.
    EXPECT_EQ(spalte("select count(*) from BAS_PRODUCTS where ID > 0 and IS_ACTIVE <> 0"), 0.0);
    grid::GridView *v = f->view();
    ASSERT_EQ(v->rowCount(), 3);
    for (int r = 0; r < v->rowCount(); ++r)
        EXPECT_EQ(v->value(r, v->columnByFieldName(QStringLiteral("IS_ACTIVE"))).toInt(), 0);
    EXPECT_EQ(f->focusedId(), fokus);
    EXPECT_TRUE(Global()->glEventRegistrierung->RegistrierteNamen().contains(QStringLiteral("BAS_PRODUCTS")))
        << "the page hears of other workstations again";
}

TEST_F(MassChangeShutdown, TheDescriptionFormatterRunsAloneInTheDatabaseFromTheList)
{
    ProdukteListeAnzeigen(nullptr, panel.get(), daProdukte);
    TFR_Produkte01 *f = ProdukteListe();
    ASSERT_NE(f, nullptr);
    auto &hook = produktListenHooks().ProduktbeschreibungenFormatieren;
    // The hook is shared by the program and refers to local variables of this test. The guard
    // empties it even when an ASSERT leaves the test early.
    const auto ohneHook = qScopeGuard([&hook] { hook = {}; });
    // Whether the action is enabled is worked out in this call, not when the hook changes. It is
    // therefore called once without a formatter and again after one is set.
    f->ActionsDeAktivieren();
    EXPECT_FALSE(f->ActionProduktbeschreibungenFormatieren->isEnabled()) << "no formatter registered";
    int aufrufe = 0, modusImAufruf = -1;
    // These values are the opposite of what the call should deliver: an empty list of keys, which
    // stands for all products, no transaction handed in, and no import.
    bool alle = false, eigeneTransaktion = false, importModus = true;
    hook = [&](db::FbTransaction *t, const TDatensatzIDs &ids, bool import) {
        ++aufrufe;
        modusImAufruf = abschaltModus();
        eigeneTransaktion = t == nullptr;
        alle = ids.empty();
        importModus = import;
        return std::uint8_t(1);
    };
    f->ActionsDeAktivieren();
    EXPECT_TRUE(f->ActionProduktbeschreibungenFormatieren->isEnabled());

    // First pass without the right: the action is enabled, but triggering it neither calls the
    // formatter nor logs off. The second pass, with the right, must do both.
    verweigert << QStringLiteral("xProdukte_MassenaenderungenDurchfuehren");
    f->ActionProduktbeschreibungenFormatieren->trigger();
    EXPECT_EQ(aufrufe, 0);
    ASSERT_FALSE(dialoge->requests().isEmpty());
    EXPECT_TRUE(dialoge->last().text.startsWith(QStringLiteral("Sie verfügen nicht über die nötigen Rechte")));
    EXPECT_EQ(abgemeldet, 0);
    EXPECT_EQ(abschaltModus(), 0);

    verweigert.clear();
    f->ActionProduktbeschreibungenFormatieren->trigger();
    EXPECT_EQ(aufrufe, 1);
    EXPECT_EQ(modusImAufruf, 2);
    EXPECT_TRUE(eigeneTransaktion);
    EXPECT_TRUE(alle);
    EXPECT_FALSE(importModus);
    EXPECT_EQ(abschaltModus(), 0);
    EXPECT_EQ(liste().dbNummerAktiveDatenbank, 0);
    EXPECT_TRUE(zweiteAnmeldungGeht());
    EXPECT_EQ(f->view()->rowCount(), 3) << "the list is open again";
}

// The handler looks at the shutdown mode and changes nothing. The result 2 says that the dialog
// ended without keeping changes, and the start-up has to follow in that case as well.
TEST_F(MassChangeShutdown, ACancelledDialogBringsTheDatabaseUpToo)
{
    int modusImDialog = -1;
    imModalenFenster<TFO_ProduktdatenMassenaenderung01>([&](TFO_ProduktdatenMassenaenderung01 *) { modusImDialog = abschaltModus(); });
    EXPECT_EQ(ProduktMassenaenderungStarten(pdmaPreise), 2);
    EXPECT_EQ(modusImDialog, 2);
    EXPECT_EQ(abschaltModus(), 0);
    EXPECT_EQ(liste().dbNummerAktiveDatenbank, 0);
    EXPECT_TRUE(zweiteAnmeldungGeht());
}

TEST_F(MassChangeShutdown, AnotherUserAttachedAndCancelledLeavesEverythingAsItWas)
{
    // Stands for another user and is attached before the run starts, so it is counted. The
    // program's own connection is not, hence the one user in the message.
    db::FbConnection andere;
    andere.attach(liste().VerbindungsParameter(*liste().dbHoleDatenbank(0)));
    bool geoeffnet = false;
    imModalenFenster<TFO_ProduktdatenMassenaenderung01>([&](TFO_ProduktdatenMassenaenderung01 *) { geoeffnet = true; });
    // Cancel at this question ends the run with -2 while everything is still online, so neither
    // connection is lost.
    dialoge->queue(ferolt::ui::ButtonCancel);
    EXPECT_EQ(ProduktMassenaenderungStarten(pdmaAllgemein), -2);
    ASSERT_EQ(dialoge->requests().size(), 1);
    EXPECT_TRUE(dialoge->last().text.startsWith(QStringLiteral("Es sind noch 1 Benutzer an der Datenbank angemeldet.")));
    EXPECT_FALSE(geoeffnet);
    EXPECT_EQ(abgemeldet, 0);
    EXPECT_TRUE(andere.isConnected());
    EXPECT_EQ(abschaltModus(), 0);
}

// Nobody else was counted; a second workstation logs on while this one logs off for the shutdown.
// The person sees why nothing happened, and the other workstation keeps working.
TEST_F(MassChangeShutdown, AWorkstationLoggingOnAfterTheCountIsNamedAndKeepsItsAttachment)
{
    db::FbConnection andere;
    // The slot runs inside the logoff, after the users were counted and before the shutdown. The
    // check for an existing connection is needed because the signal can come again later. With
    // andere as context the link ends together with it.
    QObject::connect(&dm->IB_ConnectionMain, &db::FbConnection::disconnected, &andere, [&] {
        if (!andere.isConnected())
            andere.attach(liste().VerbindungsParameter(*liste().dbHoleDatenbank(0)));
    });
    bool geoeffnet = false;
    imModalenFenster<TFO_ProduktdatenMassenaenderung01>([&](TFO_ProduktdatenMassenaenderung01 *) { geoeffnet = true; });

    EXPECT_EQ(ProduktMassenaenderungStarten(pdmaAllgemein), -2);
    EXPECT_FALSE(geoeffnet);
    ASSERT_EQ(dialoge->requests().size(), 1);
    const ferolt::ui::DialogRequest &gezeigt = dialoge->last();
    EXPECT_EQ(gezeigt.text, QStringLiteral("Die Datenbank konnte für die Massenänderung nicht heruntergefahren werden: Inzwischen hat "
                                           "sich ein weiterer Benutzer an der Datenbank angemeldet.\r\n\r\nBitte sorgen Sie dafür, "
                                           "dass sich alle anderen Benutzer abmelden, und versuchen Sie es erneut.\r\n\r\nEs wurden "
                                           "keine Daten geändert."));
    // Refused so the other keeps its work: a notice, not an error.
    EXPECT_EQ(gezeigt.caption, QStringLiteral("Hinweis..."));
    EXPECT_EQ(gezeigt.icon, ferolt::ui::DialogIcon::Information);
    EXPECT_EQ(gezeigt.buttons, QList<int>{ferolt::ui::ButtonOk});
    ASSERT_TRUE(andere.isConnected());
    // The other connection is still usable and not just marked as connected: it reads all three
    // products.
    EXPECT_EQ(db::Field::toInt64(firstValue(&andere, nullptr, QStringLiteral("select count(*) from BAS_PRODUCTS where ID > 0")), QString()), 3);
    andere.detach();
    EXPECT_EQ(abschaltModus(), 0);
    EXPECT_EQ(liste().dbNummerAktiveDatenbank, 0) << "logged on again";
    EXPECT_TRUE(zweiteAnmeldungGeht());
}

TEST_F(MassChangeShutdown, AFailedShutdownSaysSoAndLeavesTheDatabaseOnlineAndLoggedOn)
{
    testsupport::TempFolder werkzeug;
    const QString gfix = werkzeug.file(QStringLiteral("gfix"));
    QFile skript(gfix);
    ASSERT_TRUE(skript.open(QIODevice::WriteOnly));
    // Stands in for gfix: called with -shut it reports an error and ends with 1, any other call
    // goes on to the real tool with the same arguments. Checking and starting up the database
    // therefore still work.
    skript.write("#!/bin/sh\n[ \"$1\" = -shut ] && { echo 'gfix: ERROR: lock time-out'; exit 1; }\nexec gfix \"$@\"\n");
    // Closed before the run, so that the text is in the file when it is executed, and then given
    // the right to be executed.
    skript.close();
    skript.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Tells the program which tool to start instead of the gfix in the path. TearDown removes the
    // variable.
    qputenv("FEROLT_GFIX", gfix.toLocal8Bit());
    bool geoeffnet = false;
    imModalenFenster<TFO_ProduktdatenMassenaenderung01>([&](TFO_ProduktdatenMassenaenderung01 *) { geoeffnet = true; });

    EXPECT_EQ(ProduktMassenaenderungStarten(pdmaAllgemein), -2);
    EXPECT_FALSE(geoeffnet);
    EXPECT_EQ(dialoge->last().text, MeldungNichtHeruntergefahren);
    EXPECT_EQ(abschaltModus(), 0);
    EXPECT_EQ(liste().dbNummerAktiveDatenbank, 0);
    EXPECT_TRUE(zweiteAnmeldungGeht());
}

// The safety copy beside the file cannot be written, so the shutdown stops in single-user mode: the
// database comes online again before the message, and the company is logged on as it was.
TEST_F(MassChangeShutdown, AFailedSafetyCopyLeavesTheDatabaseOnlineAndLoggedOn)
{
    // A folder under the copy's name that is not empty: the copy cannot take its place.
    ASSERT_TRUE(QDir().mkpath(datenbank.path() + QStringLiteral("Save/belegt")));
    // The folder's name is the path of the database with Save added directly to it, so it lies
    // beside the file. The guard removes it with its contents, however the test ends.
    const auto aufraeumen = qScopeGuard([&] { QDir(datenbank.path() + QStringLiteral("Save")).removeRecursively(); });
    bool geoeffnet = false;
    imModalenFenster<TFO_ProduktdatenMassenaenderung01>([&](TFO_ProduktdatenMassenaenderung01 *) { geoeffnet = true; });
    // The same result and the same message as for a shutdown that gfix refused. Here the shutdown
    // itself had worked, so the mode checked below had to be put back first.
    EXPECT_EQ(ProduktMassenaenderungStarten(pdmaAllgemein), -2);
    EXPECT_FALSE(geoeffnet);
    EXPECT_EQ(dialoge->last().text, MeldungNichtHeruntergefahren);
    EXPECT_EQ(abschaltModus(), 0);
    EXPECT_EQ(liste().dbNummerAktiveDatenbank, 0);
    EXPECT_TRUE(zweiteAnmeldungGeht());
}

// A second program opens the local file once this one has logged off: gfix refuses. The person
// reads that cause first, ends the other program while the message shows, and finds the company
// logged on again as it was once the message is confirmed.
TEST_F(MassChangeShutdown, ASecondProgramOnTheLocalFileIsNamedBeforeTheLogonWhichThenFindsTheCompany)
{
    // Compared again at the end to back up the sentence in the message that no data was changed.
    const double vorher = spalte("select count(*) from BAS_PRODUCTS where ID > 0 and IS_ACTIVE <> 0");
    testsupport::ZweitesProgramm zweites;
    bool offen = false;
    // Opens the file at the first logoff only, through the single-shot connection; a later logoff
    // must not open it again. The result is kept in offen, as the test says nothing if the second
    // program failed to open the file.
    QObject::connect(&dm->IB_ConnectionMain, &db::FbConnection::disconnected, &dm->IB_ConnectionMain,
                     [&] { offen = zweites.oeffnen(datenbank.path()); }, Qt::SingleShotConnection);
    bool geoeffnet = false;
    imModalenFenster<TFO_ProduktdatenMassenaenderung01>([&](TFO_ProduktdatenMassenaenderung01 *) { geoeffnet = true; });
    int angemeldetBeimLesen = -2;
    // Starts as true and must be false below, so a message that was not shown fails the check.
    bool verbundenBeimLesen = true;
    // Runs while the message is on the screen. It notes whether the program is logged on at that
    // moment and then ends the second program, so the logon after the message finds the file free.
    dialoge->setInspector([&](const ferolt::ui::DialogRequest &) {
        angemeldetBeimLesen = liste().dbNummerAktiveDatenbank;
        verbundenBeimLesen = dm->IB_ConnectionMain.isConnected();
        zweites.beenden();
    });
    EXPECT_EQ(ProduktMassenaenderungStarten(pdmaAllgemein), -2);
    // The inspector refers to local variables and is taken out before the checks.
    dialoge->setInspector({});
    ASSERT_TRUE(offen);
    EXPECT_FALSE(geoeffnet);
    ASSERT_EQ(dialoge->requests().size(), 1) << dialoge->last().text.toStdString();
    EXPECT_EQ(dialoge->last().text, QStringLiteral("Die Datenbank konnte für die Massenänderung nicht heruntergefahren werden: Ein anderes "
                                                   "Programm auf diesem Rechner hat die Datenbank geöffnet, etwa die Ferolt Warenwirtschaft "
                                                   "in einem zweiten Fenster.\r\n\r\nBitte beenden Sie dieses Programm und versuchen Sie "
                                                   "es erneut.\r\n\r\nEs wurden keine Daten geändert."));
    EXPECT_FALSE(verbundenBeimLesen) << "no logon before the cause is read";
    EXPECT_NE(angemeldetBeimLesen, 0);
    EXPECT_EQ(liste().dbNummerAktiveDatenbank, 0) << "logged on again";
    EXPECT_TRUE(dm->IB_ConnectionMain.isConnected());
    EXPECT_EQ(abschaltModus(), 0);
    EXPECT_EQ(spalte("select count(*) from BAS_PRODUCTS where ID > 0 and IS_ACTIVE <> 0"), vorher);
    EXPECT_TRUE(zweiteAnmeldungGeht());
}

} // namespace

namespace {

// The net weight typed into "Neuer Wert" by keys, as a German writes it.
TEST_F(MassChange, ATypedWeightKeepsItsThousandsAndABrokenOneIsRefused)
{
    // A point followed by three digits groups thousands, so 1.000 is 1000 and 12.500 is 12500. In
    // 1.5 it can only be a decimal point. Two points without full groups, or a comma before a
    // point, are refused instead of being given some value.
    struct { const char *getippt; bool angenommen; double gewicht; } faelle[] = {
        {"1.000", true, 1000.0}, {"12.500", true, 12500.0}, {"1.000,50", true, 1000.5}, {"1.5", true, 1.5},
        {"2,25", true, 2.25}, {"1.2.3", false, 0.0}, {"1,000.50", false, 0.0},
    };
    // None of the cases yields 7, so this value shows whether a refused entry left the column
    // alone.
    sql("update BAS_PRODUCTS set WEIGHT_NET = 7 where ID > 0");
    for (const auto &fall : faelle) {
        // The message is searched for below, and one from an earlier case must not be found.
        dialoge->clear();
        bool erfolg = false;
        imModalenFenster<TFO_ProduktdatenMassenaenderung01>([&](TFO_ProduktdatenMassenaenderung01 *f) {
            ASSERT_NE(f, nullptr);
            inhaltAendernAuf(f, QStringLiteral("Nettogewicht"), QString::fromUtf8(fall.getippt));
            // The helper's ASSERT ends just the helper. Without this return the run would start
            // although the value was not entered.
            if (HasFatalFailure())
                return;
            erfolg = durchfuehrenUndBehalten(f);
        });
        ProduktdatenMassenaenderungDurchfuehren(nullptr, pdmaAllgemein, {});
        EXPECT_EQ(erfolg, fall.angenommen) << fall.getippt;
        bool gemeldet = false;
        for (const auto &r : dialoge->requests())
            gemeldet = gemeldet || r.text.contains(QStringLiteral("Eines der Gewichtsfelder ist nicht korrekt ausgefüllt."));
        EXPECT_EQ(gemeldet, !fall.angenommen) << fall.getippt;
        // A refused case must leave the 7 in place, an accepted one must have written the number.
        EXPECT_DOUBLE_EQ(spalte("select max(WEIGHT_NET) from BAS_PRODUCTS where ID = 1"), fall.angenommen ? fall.gewicht : 7.0)
            << fall.getippt;
        sql("update BAS_PRODUCTS set WEIGHT_NET = 7 where ID > 0");
    }
}

TEST_F(MassChange, AbbrechenClickedDuringARunEndsTheDialogAndDiscardsTheRun)
{
    // Gives the number of active products and the number of products stamped by an edit. The
    // comparison "is distinct from" also works where one of the two users is null. Together they
    // show a change as well as a mere stamp.
    const auto zeilen = [&] {
        return std::make_pair(spalte("select count(*) from BAS_PRODUCTS where IS_ACTIVE = -1"),
                              spalte("select count(*) from BAS_PRODUCTS where EDITUSER is distinct from INSERTUSER or EDITDATE > INSERTDATE"));
    };
    const auto vorher = zeilen();
    ASSERT_EQ(vorher.first, 2.0);
    bool offenNachDemLauf = true;
    // Stays empty if the inner timer did not fire, which differs from both true and false.
    std::optional<bool> offenImLauf;
    imModalenFenster<TFO_ProduktdatenMassenaenderung01>([&](TFO_ProduktdatenMassenaenderung01 *f) {
        ASSERT_NE(f, nullptr);
        f->cxComboBoxAendernAktiv->setCurrentIndex(f->cxComboBoxAendernAktiv->findData(0));
        QPushButton *abbrechen = nullptr;
        for (QPushButton *b : f->findChildren<QPushButton *>())
            if (b->text() == QStringLiteral("Abbrechen"))
                abbrechen = b;
        ASSERT_NE(abbrechen, nullptr);
        // The click needs a native window that is on the screen; the helper would stop at a null
        // handle otherwise.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
        // The click comes while the first product is being changed; two products later the
        // window still stands, as the run goes on to its end.
        QTimer::singleShot(0, f, [&, abbrechen] {
            klickWieVomFenstersystem(abbrechen);
            QTimer::singleShot(0, f, [&] { QTimer::singleShot(0, f, [&] { offenImLauf = f->isVisible(); }); });
        });
        f->Durchfuehren();
        // Delivers what the run left in the queue, so the visibility is read after the dialog has
        // had its chance to close.
        QCoreApplication::processEvents();
        offenNachDemLauf = f->isVisible();
        // Applies if the window is still open: No ends it, so the modal call returns and the test
        // fails at its check instead of hanging.
        if (offenNachDemLauf) {
            dialoge->queue(ferolt::ui::ButtonNo);
            f->reject();
        }
    });
    const int r = ProduktdatenMassenaenderungDurchfuehren(nullptr, pdmaAllgemein, {});
    EXPECT_EQ(offenImLauf, std::optional<bool>(true)) << "the dialog stays until the run returns";
    EXPECT_FALSE(offenNachDemLauf) << "the run's end closes the dialog";
    EXPECT_EQ(r, 2);
    EXPECT_EQ(zeilen(), vorher) << "no product changed, none stamped";
    // Looks at every recorded message, since the position of a success message is not known.
    for (const auto &r : dialoge->requests())
        EXPECT_FALSE(r.text.contains(QStringLiteral("erfolgreich"))) << "a discarded run announces no success: " << r.text.toStdString();
}

TEST_F(MassChange, TheCloseBoxAfterASuccessfulRunAsksWhetherToKeepTheChanges)
{
    // No comes first, because it leaves the two active products for the second round. After Yes
    // there are none left, and the other order would fail the count.
    for (const int antwort : {int(ferolt::ui::ButtonNo), int(ferolt::ui::ButtonYes)}) {
        bool erfolg = false;
        imModalenFenster<TFO_ProduktdatenMassenaenderung01>([&](TFO_ProduktdatenMassenaenderung01 *f) {
            ASSERT_NE(f, nullptr);
            EXPECT_FALSE(f->ActionSchliessen->isVisible());
            f->cxComboBoxAendernAktiv->setCurrentIndex(f->cxComboBoxAendernAktiv->findData(0));
            erfolg = f->Durchfuehren();
            EXPECT_TRUE(f->ActionSchliessen->isEnabled());
            EXPECT_FALSE(f->ActionAbbrechen->isEnabled());
            // The first attempt to close is answered with Cancel and must leave the dialog open,
            // and the changes pending, so that the same question can be answered again.
            dialoge->queue(ferolt::ui::ButtonCancel);
            f->reject();
            EXPECT_TRUE(f->isVisible()) << "Cancel stays";
            dialoge->queue(antwort);
            f->reject();
        });
        const int r = ProduktdatenMassenaenderungDurchfuehren(nullptr, pdmaAllgemein, {});
        EXPECT_TRUE(erfolg);
        // The result 1 stands for changes kept, 2 for a dialog that ended without them.
        EXPECT_EQ(r, antwort == ferolt::ui::ButtonYes ? 1 : 2);
        EXPECT_EQ(spalte("select count(*) from BAS_PRODUCTS where IS_ACTIVE = -1"), antwort == ferolt::ui::ButtonYes ? 0.0 : 2.0);
    }
}

} // namespace

// An import takes the database to itself from the menu, not from the list: the open stock list
// logs off and on with it and then shows the rows the import wrote, with their count and sums,
// on the product it stood on, and hears of other workstations again.
TEST_F(MassChangeShutdown, AnOpenListShowsWhatAWindowWithTheDatabaseToItselfWrote)
{
    // Writes through the program's main connection and commits at once, as the page reads the rows
    // in a different transaction. It serves both before the shutdown and inside it.
    const auto schreiben = [this](const QString &statement) {
        db::FbTransaction t(&dm->IB_ConnectionMain);
        db::FbCursor q(&dm->IB_ConnectionMain, &t);
        q.sql() << statement;
        q.execute();
        t.commit();
    };
    // All three products are stock-kept at 2.50. The one movement of 4 pieces gives a stock value
    // of 4 * 2.50 = 10.00, the footer's first sum.
    schreiben(QStringLiteral("update BAS_PRODUCTS set KEEP_STOCK_RECORD = -1, VALUATION_PRICE_PURCHASE = 2.5 where ID > 0"));
    schreiben(QStringLiteral("insert into MOV_STOCK_RECORDS (ID, PRODUCTID, AMOUNT, STOCK_RELEVANT) values (1, 1, 4, -1)"));
    ProdukteListeAnzeigen(nullptr, panel.get(), daBestandsuebersicht);
    TFR_Produkte01 *f = ProdukteListe();
    ASSERT_NE(f, nullptr);
    Global()->glEventRegistrierung->Aktivieren(true);
    grid::GridView *v = f->view();
    ASSERT_EQ(v->rowCount(), 3);
    EXPECT_EQ(f->titleBar()->title()->text(), QStringLiteral("Bestandsgeführte Produkte (3 Einträge)"));
    EXPECT_DOUBLE_EQ(v->footerValue(0).toDouble(), 10.0);
    // The third row, remembered by its key. Its position changes when product 1 leaves the list,
    // so the focus is compared by key afterwards.
    v->setFocusedRowIndex(2);
    const int fokus = f->focusedId();

    // Calls the function between shutdown and start-up and returns its number, here 0. The open
    // page is not told about the rows written in it.
    const int ergebnis = MitDatenbankFuerSichAllein(QStringLiteral("den Datenimport"), [&] {
        EXPECT_EQ(abschaltModus(), 2);
        schreiben(QStringLiteral("insert into BAS_PRODUCTS (ID, PRODUCTNO, BRIEF_DESCRIPTION_L01, VATCODE, PRODUCTTYPE, "
                                 "KEEP_STOCK_RECORD, VALUATION_PRICE_PURCHASE) values (10, 'I-10', 'Importiert', 1, 1, -1, 3)"));
        // Has no valuation price and no movement. It raises the number of rows and adds nothing to
        // the sum.
        schreiben(QStringLiteral("insert into BAS_PRODUCTS (ID, PRODUCTNO, BRIEF_DESCRIPTION_L01, VATCODE, PRODUCTTYPE, "
                                 "KEEP_STOCK_RECORD) values (11, 'I-11', 'Importiert', 1, 1, -1)"));
        schreiben(QStringLiteral("insert into MOV_STOCK_RECORDS (ID, PRODUCTID, AMOUNT, STOCK_RELEVANT) values (2, 10, 5, -1)"));
        // The first row goes: the row the user stood on moves up.
        schreiben(QStringLiteral("update BAS_PRODUCTS set KEEP_STOCK_RECORD = 0 where ID = 1"));
        return 0;
    });
    ASSERT_EQ(ergebnis, 0);
    EXPECT_GE(abgemeldet, 2);
    EXPECT_EQ(abschaltModus(), 0);
    // Three rows, less product 1, plus the two imported ones.
    ASSERT_EQ(v->rowCount(), 4) << "the list reads its rows with the new logon";
    EXPECT_EQ(f->titleBar()->title()->text(), QStringLiteral("Bestandsgeführte Produkte (4 Einträge)"));
    // Product 10 alone counts now, with 5 * 3 = 15.00; the 10.00 of product 1 went with its row.
    EXPECT_DOUBLE_EQ(v->footerValue(0).toDouble(), 15.0);
    EXPECT_TRUE(v->footerTextForColumn(v->columnByFieldName(QStringLiteral("STOCKVALUE_P"))).endsWith(QStringLiteral("15,00")))
        << v->footerTextForColumn(v->columnByFieldName(QStringLiteral("STOCKVALUE_P"))).toStdString();
    EXPECT_EQ(f->focusedId(), fokus);
    EXPECT_TRUE(Global()->glEventRegistrierung->RegistrierteNamen().contains(QStringLiteral("BAS_PRODUCTS")))
        << "the page hears of other workstations again";
    EXPECT_TRUE(f->ActionBearbeiten->isEnabled());
}

namespace {

// The firm uses its first product field as "Farbe" and its last as "Charge" and has switched the
// second off: the window offers fields 1 and 20 under their names, filters on them and writes the
// typed colour into the first field of the products whose colour is still empty.
TEST_F(MassChange, TheFirmsOwnFieldIsOfferedByItsNameAndChangedInItsOwnColumn)
{
    // The keys 81 to 100 belong to the fields 1 to 20, so a field's key is its number plus 80.
    sql("update SYS_INDIVIDUAL_FIELDS set LABEL = 'Farbe', ISACTIVE = -1 where ID = 81");
    sql("update SYS_INDIVIDUAL_FIELDS set LABEL = 'Gewicht', ISACTIVE = 0 where ID = 82");
    sql("update SYS_INDIVIDUAL_FIELDS set LABEL = 'Charge', ISACTIVE = -1 where ID = 100");
    ASSERT_TRUE(Global()->glKonfiguration);
    // The program works with field names held in the configuration, so the updated rows have no
    // effect on the window until they are loaded again.
    Global()->glKonfiguration->IndividuelleFelder()->IndividuelleFelderAusDatenbankHolen(nullptr);
    // The configuration is shared beyond this test. The guard puts the three rows back and loads
    // them once more; as a local of the test it runs before TearDown, while the database is still
    // there.
    const auto zurueck = qScopeGuard([this] {
        sql("update SYS_INDIVIDUAL_FIELDS set LABEL = '(nicht aktiviert)', ISACTIVE = 0 where ID in (81, 82, 100)");
        Global()->glKonfiguration->IndividuelleFelder()->IndividuelleFelderAusDatenbankHolen(nullptr);
    });
    // All products start as blau and schwer, then product 1 loses its colour. It is the one row
    // the filter below should find.
    sql("update BAS_PRODUCTS set INDIVIDUAL01 = 'blau', INDIVIDUAL02 = 'schwer' where ID > 0");
    sql("update BAS_PRODUCTS set INDIVIDUAL01 = null where ID = 1");
    QStringList filter, zeilen;
    bool erfolg = false;
    imModalenFenster<TFO_ProduktdatenMassenaenderung01>([&](TFO_ProduktdatenMassenaenderung01 *f) {
        ASSERT_NE(f, nullptr);
        QListWidget *inhalte = f->cxCheckListBoxInhalte;
        for (int i = 0; i < inhalte->count(); ++i)
            filter << inhalte->item(i)->text();
        // Only the products without a colour: the entry ticked with the space key.
        const QList<QListWidgetItem *> leer = inhalte->findItems(QStringLiteral("Individuelles Feld 1 (Farbe) leer"), Qt::MatchExactly);
        ASSERT_EQ(leer.size(), 1) << filter.join(QLatin1Char('|')).toStdString();
        inhalte->setFocus();
        inhalte->setCurrentItem(leer.first());
        // The space key ticks the current entry as a person does, so the window takes note of the
        // filter.
        QTest::keyClick(inhalte, Qt::Key_Space);
        ASSERT_EQ(leer.first()->checkState(), Qt::Checked);
        for (int r = 0; r < f->cxGridInhaltsoptionen->rowCount(); ++r)
            zeilen << f->cxGridInhaltsoptionen->item(r, 0)->text();
        inhaltAendernAuf(f, QStringLiteral("Individuelles Feld 1 (Farbe)"), QStringLiteral("rot"));
        if (HasFatalFailure())
            return;
        erfolg = durchfuehrenUndBehalten(f);
    });
    ProduktdatenMassenaenderungDurchfuehren(nullptr, pdmaAllgemein, {});
    for (const char *e : {"Individuelles Feld 1 (Farbe) gefüllt", "Individuelles Feld 1 (Farbe) leer", "Individuelles Feld 20 (Charge) gefüllt",
                          "Individuelles Feld 20 (Charge) leer"})
        EXPECT_TRUE(filter.contains(QString::fromUtf8(e))) << e << " in " << filter.join(QLatin1Char('|')).toStdString();
    // Compares the whole list, so an extra row, a missing one or another order fails. The two
    // active fields come first, followed by the fixed content fields.
    EXPECT_EQ(zeilen, (QStringList{QStringLiteral("Individuelles Feld 1 (Farbe)"), QStringLiteral("Individuelles Feld 20 (Charge)"),
                                   QStringLiteral("Nettogewicht"), QStringLiteral("Bruttogewicht"), QStringLiteral("Anmerkungen")}));
    // The switched-off field is offered nowhere.
    for (const QString &e : filter + zeilen)
        EXPECT_FALSE(e.contains(QStringLiteral("(Gewicht)")) || e.startsWith(QStringLiteral("Individuelles Feld 2 "))) << e.toStdString();
    ASSERT_TRUE(erfolg);
    EXPECT_EQ(wert("select count(*) from BAS_PRODUCTS where ID = 1 and INDIVIDUAL01 = 'rot' and INDIVIDUAL02 = 'schwer'"), 1);
    // The number of other products is not fixed here: those still blau and schwer must be as many
    // as there are.
    EXPECT_EQ(wert("select count(*) from BAS_PRODUCTS where ID > 1 and INDIVIDUAL01 = 'blau' and INDIVIDUAL02 = 'schwer'"),
              wert("select count(*) from BAS_PRODUCTS where ID > 1"));
}


// A category made from the change option while a content filter is ticked: the program went down
// (the content list was filled anew and coupled a half-filled list). Now the ticks stay, the new
// category is the chosen change, and the run gives it to the filtered products.
TEST_F(MassChange, ANewCategoryFromTheChangeOptionKeepsTheTickedFiltersAndIsGivenToTheProducts)
{
    // Grants every right that is asked for, so that the category editor can open from inside the
    // mass change.
    gridAktionsDienste().rechtErteilt = [](const QString &) { return true; };
    // Product 1 is the only one with a net weight, so the filter ticked below leaves just this
    // product.
    sql("update BAS_PRODUCTS set WEIGHT_NET = 2 where ID = 1");
    sql("update BAS_PRODUCTS set WEIGHT_NET = null where ID <> 1");
    bool erfolg = false;
    imModalenFenster<TFO_ProduktdatenMassenaenderung01>([&](TFO_ProduktdatenMassenaenderung01 *f) {
        ASSERT_NE(f, nullptr);
        QListWidget *inhalte = f->cxCheckListBoxInhalte;
        const QList<QListWidgetItem *> gefuellt = inhalte->findItems(QStringLiteral("Nettogewicht gefüllt"), Qt::MatchExactly);
        const QList<QListWidgetItem *> leer = inhalte->findItems(QStringLiteral("Nettogewicht leer"), Qt::MatchExactly);
        ASSERT_EQ(gefuellt.size(), 1);
        ASSERT_EQ(leer.size(), 1);
        inhalte->setFocus();
        inhalte->setCurrentItem(gefuellt.first());
        QTest::keyClick(inhalte, Qt::Key_Space);
        ASSERT_EQ(gefuellt.first()->checkState(), Qt::Checked);
        // Registered before the key press, since the editor opens inside that key press and the
        // line after it runs when the editor has closed.
        imModalenFenster<TFO_ProduktKategorienNeuBearbeiten01>([](TFO_ProduktKategorienNeuBearbeiten01 *k) {
            ASSERT_NE(k, nullptr);
            k->cxDBTextEditKategorieName->setFocus();
            QTest::keyClicks(k->cxDBTextEditKategorieName, QStringLiteral("Verschleißteile"));
            k->speichernAction()->trigger();
        });
        QComboBox *kategorie = f->cxComboBoxAendernKategorie;
        kategorie->setFocus();
        // The entry after "unverändert lassen" makes a new category.
        QTest::keyClick(kategorie, Qt::Key_Down);
        EXPECT_EQ(kategorie->currentText(), QStringLiteral("Verschleißteile"));
        EXPECT_EQ(gefuellt.first()->checkState(), Qt::Checked) << "the ticked filter stays ticked";
        // The two entries exclude each other: a ticked "gefüllt" disables "leer". This has to
        // survive the making of the category.
        EXPECT_FALSE(leer.first()->flags() & Qt::ItemIsEnabled) << "and its partner stays off";
        EXPECT_TRUE(f->ActionDurchfuehren->isEnabled());
        erfolg = durchfuehrenUndBehalten(f);
    });
    ProduktdatenMassenaenderungDurchfuehren(nullptr, pdmaAllgemein, {});
    ASSERT_TRUE(erfolg);
    // Gives 0 if the category was not stored, and the ASSERT after it then stops before the
    // products are compared with that key.
    const int neu = int(wert("select ID from SUP_PRODUCT_CATEGORIES where LABEL_L01 = 'Verschleißteile'").value_or(0));
    ASSERT_GT(neu, 0);
    EXPECT_EQ(wert(QStringLiteral("select PRODUCTCATEGORY from BAS_PRODUCTS where ID = 1")), neu);
    EXPECT_EQ(wert(QStringLiteral("select count(*) from BAS_PRODUCTS where PRODUCTCATEGORY = %1").arg(neu)), 1)
        << "only the product with a net weight";
}

} // namespace
