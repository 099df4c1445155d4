/*
 * Exercises the prices tab of the contact editor, from the keys typed into its grid to the rows
 * left in the database. A test inserts its prices, registers a step for the window and then calls
 * KontaktBearbeiten, which opens the window so that the step can run; the step must therefore be
 * registered first. The call returns the contact's ID after saving and -2 after cancelling, and
 * the tables are read again afterwards. Rights, calculation windows and assignment windows are
 * reached through hooks shared by the whole process, so whatever a test puts there has to be taken
 * out again before the next one.
 */
#include "ContactFixture.h"

#include "01_Stammdaten/01_Kontaktverwaltung/uFO_KontakteNeuBearbeiten01.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uFO_KontakteNeuBearbeitenDM.h"
#include "01_Stammdaten/01_Kontaktverwaltung/EditorSupport.h"
#include "01_Stammdaten/02_Artikelverwaltung/ContactEditorServices.h"
#include "01_Stammdaten/02_Artikelverwaltung/uFO_PreislistenNeuBearbeiten01.h"
#include "01_Stammdaten/02_Artikelverwaltung/uFO_PreislistenNeuBearbeitenDM.h"
#include "01_Stammdaten/02_Artikelverwaltung/uUN_Preiskalkulation.h"
#include "01_Stammdaten/02_Artikelverwaltung/uUN_ProduktKontaktZuordnungen.h"
#include "platform/ui/PickListWidgets.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "configuration/Konfiguration.h"
#include "03_Kleinstammdaten/SessionData.h"
#include "platform/db/FbQuery.h"
#include "platform/ui/BalloonHint.h"
#include "ui/grids/PreisRaster.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"
#include "ZellenEingabe.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

using namespace ferolt::contacts;

namespace {

using Fenster = TFO_KontakteNeuBearbeiten01;

// A customer (1, list 1) and a supplier (2, list 2) with the products 1 and 2 (both sale and
// purchase products, no VAT); the supplier is assigned product 1. Every right granted unless a
// test takes one away.
class KontaktPreise : public ContactTest
{
protected:
    // Builds the data in dependency order: company, contacts, products, the assignment and the
    // number ranges, and only then the session data. A failed assertion here keeps the test body
    // from running.
    void SetUp() override
    {
        // The base fixture is set up first and torn down last, so the hooks and rows added here
        // live within its lifetime.
        ContactTest::SetUp();
        installContactEditorWindow();
        ferolt::products::installContactEditorServices();
        // The list is consulted at every query, not copied, so a test can take a right away or
        // give it back while the window is open. The lambda holds this fixture's pointer, which is
        // why TearDown has to empty the hook.
        gridAktionsDienste().rechtErteilt = [this](const QString &r) { return !verweigert.contains(r); };
        sql("insert into BAS_COMPANY (ID, NAME1, COUNTRY) values (1, 'Muster GmbH', 'DE')");
        kontakt(1, 1, 2, "K-1", "Kunde");
        kontakt(2, 2, 2, "L-1", "Lieferant");
        // The list numbers match the ones the tests pass to preis(): list 1 for the customer's own
        // prices, list 2 for the supplier's.
        sql("update BAS_CONTACTS set PRICELISTID = 1 where ID = 1");
        sql("update BAS_CONTACTS set PRICELISTID = 2 where ID = 2");
        // One arg() call fills every %1, so p = 2 gives ID 2, the number P-2 and the text Produkt
        // 2. The flags use -1 for true.
        for (int p : {1, 2})
            sql(QString("insert into BAS_PRODUCTS (ID, PRODUCTNO, BRIEF_DESCRIPTION_L01, VATCODE, PRODUCTTYPE, IS_SALEPRODUCT, "
                        "IS_PURCHASEPRODUCT) values (%1, 'P-%1', 'Produkt %1', 0, 1, -1, -1)")
                    .arg(p));
        sql("insert into BAS_PRODUCT_PURCHASE_CONDITIONS (ID, PRODUCTID, CONTACTID, CONTACTTYPE, CURRENCY, VATCODE, PRODUCTNO, "
            "QUANTITY_SCALE, ENTITYCODE) values (1, 1, 2, 2, 1, 0, 'L-P1', 1, 0)");
        // Rows with fixed keys stay below the generator: ID 1 here and ID 2 in the tests that add
        // an assignment of their own. Keys drawn from it start at 11 and cannot collide with them.
        sql("set generator BAS_PROD_PURCH_COND_PRIMARYKEY to 10");
        // Number ranges for both kinds, so the contacts open with a number the check accepts.
        for (int art : {0, 1}) {
            // The template takes 100 + art as its ID and art as the kind it is assigned to, so the
            // two passes create 100 for kind 0 and 101 for kind 1.
            sql(QString("insert into SUP_NUMERATION_TEMPLATES (ID, ASSIGNED_TO, PART1_ACTIVE, PART1_LABEL, PART1_DEFAULT_INDEX, "
                        "PART1_POSITION, PART2_ACTIVE, PART2_POSITION, PART3_ACTIVE, PART3_POSITION, PART4_ACTIVE, PART4_POSITION, "
                        "PART5_ACTIVE, PART5_LABEL, PART5_DEFAULT_INDEX, PART5_POSITION, SEPERATOR1) values (%1, %2, -1, 'Kürzel', 0, 1, "
                        "0, -1, 0, -1, 0, -1, -1, '<NUMMER>', 4, 2, '-')")
                    .arg(100 + art).arg(art));
            // The rule shares its ID with its template through the repeated %1: art = 1 gives rule
            // 101 on template 101 with the prefix L, art = 0 gives rule 100 on template 100 with
            // K.
            sql(QString("insert into SUP_NUMERATION_RULES (ID, RULE_LABEL, RULE_TYPE, TEMPLATEID, ASSIGNED_TO, CONTACTID, USERID, "
                        "DEFAULT_RULE, PART1, PART2, SEPERATOR1) values (%1, 'Nummern', 1, %1, %2, 0, 0, -1, 10001, '%3', '-')")
                    .arg(100 + art).arg(art).arg(art == 0 ? "K" : "L"));
        }
        // Loaded last, so that the rows above are already there to be read. A test that changes
        // settings or currencies later has to load again, because this call has already happened.
        ASSERT_EQ(ferolt::lookups::loadSessionData(*Global()), 0);
    }
    // Assigns empty values to the shared hooks, since a lambda left there would point to a fixture
    // or to test locals that no longer exist. The sales calculation and assignment editors are not
    // among them; the tests that replace those put them back themselves. The session data is
    // released while the base fixture is still up.
    void TearDown() override
    {
        kontaktEditorDienste() = KontaktEditorDienste();
        lookupEntryDialogs().PreislisteNeu = {};
        ferolt::products::kalkulationsLogFenster() = {};
        gridAktionsDienste().rechtErteilt = {};
        ferolt::lookups::releaseSessionData(*Global());
        ContactTest::TearDown();
    }
    // Inserts a price in currency 1 and returns its ID. The tests use typ 1 for purchase and 2 for
    // sales prices, and kontakt -1 for a price that belongs to no single contact. The gross equals
    // the net because %7 is used twice, which fits products without VAT.
    int preis(int typ, int produkt, int liste, int kontakt, double menge, double netto)
    {
        // Counted up before use, so a test's first price gets 101. The fixture is built anew for
        // each test, and the count starts over with it.
        const int id = ++naechsterPreis;
        sql(QString("insert into BAS_PRODUCTS_PRICES (ID, PRICETYPE, PRODUCTID, PRICELISTID, CONTACTID, CURRENCY, QUANTITY, PRICE_NET, "
                    "PRICE_GROSS) values (%1, %2, %3, %4, %5, 1, %6, %7, %7)")
                .arg(id).arg(typ).arg(produkt).arg(liste).arg(kontakt).arg(menge).arg(netto));
        // Moves the key generator along with the hand-made IDs: after price 102 the next key drawn
        // is 103, so a row inserted in the window cannot take the key of an existing one.
        sql(QString("set generator BAS_PROD_PRI_PRIMARYKEY to %1").arg(id));
        return id;
    }
    // Registers a step that runs on the prices tab once the next contact window opens, then saves
    // or cancels that window. It returns before the step runs, hence the copies in the capture
    // list; locals which the step itself takes by reference must live until KontaktBearbeiten
    // returns.
    void aufPreisen(std::function<void(Fenster *, ferolt::ui::TPreisRaster *)> schritt, bool speichern = false)
    {
        imFenster([schritt, speichern](QWidget *w) {
            auto *f = qobject_cast<Fenster *>(w);
            ASSERT_NE(f, nullptr);
            ASSERT_TRUE(f->TabVerfuegbar(f->TabSheetPreise()));
            f->RzPageControlKontaktdaten()->setCurrentWidget(f->TabSheetPreise());
            // Changing the page can be refused, in which case the old page stays current. The
            // window's hint text is printed then, as it may tell the reason.
            ASSERT_EQ(f->RzPageControlKontaktdaten()->currentWidget(), f->TabSheetPreise()) << f->BalloonHintInformation()->text().toStdString();
            // A fatal assertion inside the step returns only from the step. The lines below still
            // close the window, so KontaktBearbeiten comes back even after a failure.
            schritt(f, f->cxGridPreise());
            // A step may have closed the window itself, and a second save or cancel must not
            // follow.
            if (!f->isVisible())
                return;
            if (speichern)
                f->ActionSpeichern()->trigger();
            else
                f->ButtonAbbrechen()->click();
        });
    }
    // Takes the bare condition of a where clause. It passes no transaction of the window, so the
    // tests call it after the window has closed and the saved state is what counts.
    int anzahl(const QString &bedingung) { return zahl("select count(*) from BAS_PRODUCTS_PRICES where " + bedingung); }
    // A sales-price calculation of product 1 for a price row.
    void kalkulation(int id, int preisID, const QString &teile, const QString &formel, double berechnet)
    {
        // The calculation belongs to product 1, so preisID should be a price of that product.
        // Parts and formula go in through one two-argument arg() call, which replaces %3 and %4 in
        // a single pass; a percent sign inside the parts would not be taken for a place marker.
        sql(QString("insert into BAS_PRODUCT_PRICE_CALCULATIONS (ID, PRICEID, PRODUCTID, TEMPLATEID, PRICEKIND, PARTS, FORMULA, "
                    "CALCULATEDPRICE) values (%1, %2, 1, 0, 1, '%3', '%4', %5)")
                .arg(id).arg(preisID).arg(teile, formel).arg(berechnet));
    }

    // Names of the rights refused at the moment; empty means that everything is granted.
    QStringList verweigert;
    int naechsterPreis = 100;
};

// Changes the quantity places in the loaded settings themselves, not in the database, so they have
// to be put back by hand.
TEST_F(KontaktPreise, TheTierShowsTheFirmsQuantityPlaces)
{
    TGrundEinstellungen *e = Global()->glKonfiguration->GrundEinstellungen();
    const int vorher = e->NachkommaStellenMengen;
    // The guard also runs when an assertion leaves the test early. The formats are derived from
    // the number of places, so they are refreshed after the value is restored, just as after it is
    // set.
    const auto zurueck = qScopeGuard([&] {
        e->NachkommaStellenMengen = vorher;
        e->FormateAktualisieren();
    });
    e->NachkommaStellenMengen = 3;
    e->FormateAktualisieren();
    aufPreisen([](Fenster *, ferolt::ui::TPreisRaster *g) {
        ASSERT_EQ(g->rowCount(), 1);
        ASSERT_TRUE(g->zelleSetzen(0, "PRODUCTID", 1));
        g->zelleSetzen(0, "QUANTITY", "2,5");
        EXPECT_EQ(g->item(0, g->spalteZuFeld("QUANTITY"))->text(), QStringLiteral("2,500"));
    }, false);
    EXPECT_EQ(KontaktBearbeiten(nullptr, 1, true, true), -2) << "the window opened and was cancelled";
}

// A firm that keeps unit prices to three places sees a customer's price of 0,333 as it typed it,
// as on the product's price page, and it is saved so.
TEST_F(KontaktPreise, ThePricesShowTheFirmsPlacesForUnitPrices)
{
    // The setting must be stored before the session data is loaded again, because the load in
    // SetUp ran before this row was written.
    sql("update or insert into SYS_SETTINGS_GLOBAL (ID, SETTING_VALUE) values (508, '3') matching (ID)");
    ASSERT_EQ(ferolt::lookups::loadSessionData(*Global()), 0);
    aufPreisen([](Fenster *, ferolt::ui::TPreisRaster *g) {
        ASSERT_EQ(g->rowCount(), 1);
        ASSERT_TRUE(g->zelleSetzen(0, "PRODUCTID", 1));
        g->zelleSetzen(0, "QUANTITY", "1");
        const QModelIndex netto = g->model()->index(0, g->spalteZuFeld("PRICE_NET"));
        // Typed through the cell instead of set with zelleSetzen, so the way from the text 0,333
        // to the number is tested too. The row needs its product first, since amounts are locked
        // without one.
        ASSERT_NO_FATAL_FAILURE(testsupport::tabellenZelleTippen(g, netto, "0,333"));
        EXPECT_DOUBLE_EQ(g->wert(0, "PRICE_NET").toDouble(), 0.333);
        // Only the beginning is compared, which leaves room for anything displayed behind the
        // number.
        EXPECT_TRUE(g->item(0, g->spalteZuFeld("PRICE_NET"))->text().startsWith(QStringLiteral("0,333")))
            << g->item(0, g->spalteZuFeld("PRICE_NET"))->text().toStdString();
    }, true);
    EXPECT_EQ(KontaktBearbeiten(nullptr, 1, true, true), 1);
    // 0.333 has no exact binary form, so the comparison allows a small difference rather than
    // asking for equality.
    EXPECT_EQ(anzahl("CONTACTID = 1 and PRODUCTID = 1 and abs(PRICE_NET - 0.333) < 0.000001"), 1) << "saved as typed";
}

// Follows the default row and an inserted second row through the checks for a duplicate tier, the
// limit on the discount and the locking of a row without product. The first row, tier 1 at 10,
// must come through all of it unchanged.
TEST_F(KontaktPreise, ADefaultRowADuplicateTierAndARowWithoutProduct)
{
    aufPreisen([this](Fenster *f, ferolt::ui::TPreisRaster *g) {
        ASSERT_EQ(g->rowCount(), 1) << "a contact without prices gets one default row";
        EXPECT_EQ(g->wert(0, "PRODUCTID").toInt(), 0);
        // Without a product the amounts cannot be typed.
        EXPECT_FALSE(g->item(0, g->spalteZuFeld("PRICE_NET"))->flags() & Qt::ItemIsEditable);
        ASSERT_TRUE(g->zelleSetzen(0, "PRODUCTID", 1));
        g->zelleSetzen(0, "QUANTITY", "1");
        g->zelleSetzen(0, "PRICE_NET", "10");
        f->PreisZeileEinfuegen();
        ASSERT_EQ(g->rowCount(), 2);
        // The inserted row is the current one, wherever the grid has placed it.
        const int r = g->currentRow();
        g->zelleSetzen(r, "PRODUCTID", 1);
        // The quantity cell is made current before the duplicate is entered, because the keys
        // below are sent from there and must not lead away from it.
        g->setCurrentCell(r, g->spalteZuFeld("QUANTITY"));
        g->zelleSetzen(r, "QUANTITY", "1");
        EXPECT_TRUE(f->priv_FehlerhafteMenge());
        EXPECT_EQ(g->balloon()->header(), QString("Doppelte Eingabe"));
        EXPECT_TRUE(g->balloon()->text().startsWith("Für dieses Produkt existiert bereits ein Preis mit gleicher Menge."));
        // Each of these keys would normally move the current cell. While tier 1 exists twice for
        // product 1, row and column have to stay as they were before the key.
        for (Qt::Key k : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Return, Qt::Key_Tab}) {
            const int spalte = g->currentColumn();
            QTest::keyClick(g, k);
            EXPECT_EQ(g->currentRow(), r);
            EXPECT_EQ(g->currentColumn(), spalte);
        }
        // Tier 5 is not taken for this product, so the same check now passes and the row can be
        // filled further.
        g->zelleSetzen(r, "QUANTITY", "5");
        EXPECT_FALSE(f->priv_FehlerhafteMenge());
        // A discount is limited to 100 percent: 150 is entered and 100 is kept.
        g->zelleSetzen(r, "DISCOUNT", "150");
        EXPECT_EQ(g->wert(r, "DISCOUNT").toDouble(), 100.0);
        g->zelleSetzen(r, "PRICE_NET", "7");
        // Removing the product zeroes the row and locks it.
        const int id = g->preisID(r);
        // The ID was read before this line because the row may change its place when it loses its
        // product. It is found again by the ID, and its quantity 5 and net price 7 must both have
        // become 0.
        g->zelleSetzen(r, "PRODUCTID", 0);
        ASSERT_TRUE(g->zeileZuID(id));
        const int z = g->currentRow();
        EXPECT_EQ(g->wert(z, "QUANTITY").toDouble(), 0.0);
        EXPECT_EQ(g->wert(z, "PRICE_NET").toDouble(), 0.0);
        EXPECT_EQ(g->wert(z, "PRICE_GROSS").toDouble(), 0.0);
        EXPECT_FALSE(g->item(z, g->spalteZuFeld("QUANTITY"))->flags() & Qt::ItemIsEditable);
    }, true);
    EXPECT_EQ(KontaktBearbeiten(nullptr, 1, true, true), 1);
    EXPECT_EQ(anzahl("CONTACTID = 1 and PRODUCTID = 1 and QUANTITY = 1 and PRICE_NET = 10"), 1) << "saving keeps the price";
}

// A supplier's price breaks "ab 0" and "ab 100": the break 100 typed to 0 is refused with the
// hint at its cell, and saving keeps both breaks.
TEST_F(KontaktPreise, ATierTypedToAnotherRowsTierIsRefusedAndTheBreakKept)
{
    // Arguments in order: purchase price, product 1, list 2, supplier 2, from quantity 0, at 5.
    // The next line adds the break from 100 at 4.
    preis(1, 1, 2, 2, 0, 5);
    const int hundert = preis(1, 1, 2, 2, 100, 4);
    aufPreisen([&](Fenster *f, ferolt::ui::TPreisRaster *g) {
        ASSERT_TRUE(g->zeileZuID(hundert));
        const int r = g->currentRow();
        const QModelIndex menge = g->model()->index(r, g->spalteZuFeld("QUANTITY"));
        ASSERT_NO_FATAL_FAILURE(testsupport::tabellenZelleTippen(g, menge, "0"));
        // The check still reports the refused entry although the cell is back at 100, so the fault
        // cannot be read from the cell value alone.
        EXPECT_TRUE(f->priv_FehlerhafteMenge());
        EXPECT_EQ(g->wert(r, "QUANTITY").toDouble(), 100.0) << "the break keeps its tier";
        // The refusal must also end the edit of the record; an edit left open could still carry
        // the typed 0 into a later save.
        EXPECT_FALSE(g->dataSet()->isEditing());
        ferolt::ui::BalloonHint *b = g->balloon();
        ASSERT_TRUE(b->isVisible());
        EXPECT_EQ(b->icon(), ferolt::ui::BalloonHint::Icon::Information);
        EXPECT_EQ(b->header(), QString("Doppelte Eingabe"));
        EXPECT_EQ(b->text(), QString("Für dieses Produkt existiert bereits ein Preis mit gleicher Menge.\r\n\r\nWählen Sie bitte "
                                     "ein anderes Produkt aus oder geben Sie eine andere Menge ein."));
        // At the quantity cell, not at the grid's corner.
        const QRect zelle(g->viewport()->mapToGlobal(g->visualRect(menge).topLeft()), g->visualRect(menge).size());
        EXPECT_GE(b->pos().x(), zelle.left());
        EXPECT_LE(b->pos().x(), zelle.right());
        EXPECT_GE(b->pos().y(), zelle.top());
        // QRect::bottom() is the last pixel inside the cell, so the extra 1 admits a balloon that
        // begins directly below it. The rectangle was moved to global coordinates to be comparable
        // with the balloon's position.
        EXPECT_LE(b->pos().y(), zelle.bottom() + 1);
        EXPECT_EQ(g->currentColumn(), menge.column());
    }, true);
    EXPECT_EQ(KontaktBearbeiten(nullptr, 2, true, true), 2);
    EXPECT_EQ(anzahl("CONTACTID = 2 and PRODUCTID = 1 and QUANTITY = 0 and PRICE_NET = 5"), 1);
    EXPECT_EQ(anzahl(QString("ID = %1 and QUANTITY = 100 and PRICE_NET = 4").arg(hundert)), 1) << "the 100-piece price is kept";
}

// An amount typed away is 0, never empty: the stored price is 0.
TEST_F(KontaktPreise, AnAmountTypedAwayIsZero)
{
    const int id = preis(1, 1, 2, 2, 1, 4);
    aufPreisen([&](Fenster *, ferolt::ui::TPreisRaster *g) {
        ASSERT_TRUE(g->zeileZuID(id));
        const int r = g->currentRow();
        // An empty string stands for clearing the cell and leaving it, which is the input under
        // test.
        ASSERT_NO_FATAL_FAILURE(testsupport::tabellenZelleTippen(g, g->model()->index(r, g->spalteZuFeld("PRICE_NET")), QString()));
        ASSERT_TRUE(g->zeileZuID(id));
        const QVariant netto = g->wert(g->currentRow(), "PRICE_NET");
        EXPECT_FALSE(netto.isNull());
        EXPECT_EQ(netto.toDouble(), 0.0);
    }, true);
    EXPECT_EQ(KontaktBearbeiten(nullptr, 2, true, true), 2);
    EXPECT_EQ(anzahl(QString("ID = %1 and PRICE_NET = 0").arg(id)), 1);
}

// Checks what the grid leaves out for a supplier; the window is cancelled, so the price serves
// only to fill the grid.
TEST_F(KontaktPreise, ASuppliersGridHasNoCalculationProfitOrCurrency)
{
    preis(1, 1, 2, 2, 1, 4);
    imFenster([](QWidget *w) {
        auto *f = qobject_cast<Fenster *>(w);
        f->RzPageControlKontaktdaten()->setCurrentWidget(f->TabSheetPreise());
        ferolt::ui::TPreisRaster *g = f->cxGridPreise();
        for (const char *feld : {"IS_CALCULATED", "PROFIT", "CURRENCY"})
            EXPECT_TRUE(g->isColumnHidden(g->spalteZuFeld(feld))) << feld;
        // isHidden() asks for the button's own state. A button that is merely out of sight because
        // its parent is not shown would not pass.
        EXPECT_TRUE(f->ButtonPreiskalkulation()->isHidden());
        f->ButtonAbbrechen()->click();
    });
    EXPECT_EQ(KontaktBearbeiten(nullptr, 2, true, true), -2);
}

// A supplier's price of 82,50 net at 19 % stores a gross of 98,175, whose double lies just below
// the half: the prices tab shows the commercially rounded cent, 98,18.
TEST_F(KontaktPreise, AGrossAtAHalfCentShowsTheCentRoundedUp)
{
    const int id = preis(1, 1, 2, 2, 1, 82.5);
    // preis() stores the net as the gross, so the gross with tax is written afterwards: 82.5 *
    // 1.19 = 98.175. Rounding the stored double as it is would end at 98,17.
    sql(QString("update BAS_PRODUCTS_PRICES set PRICE_GROSS = 98.175 where ID = %1").arg(id));
    imFenster([id](QWidget *w) {
        auto *f = qobject_cast<Fenster *>(w);
        f->RzPageControlKontaktdaten()->setCurrentWidget(f->TabSheetPreise());
        ferolt::ui::TPreisRaster *g = f->cxGridPreise();
        ASSERT_TRUE(g->zeileZuID(id));
        QTableWidgetItem *brutto = g->item(g->currentRow(), g->spalteZuFeld(QStringLiteral("PRICE_GROSS")));
        ASSERT_NE(brutto, nullptr);
        EXPECT_TRUE(brutto->text().startsWith(QStringLiteral("98,18"))) << qPrintable(brutto->text());
        f->ButtonAbbrechen()->click();
    });
    EXPECT_EQ(KontaktBearbeiten(nullptr, 2, true, true), -2);
}

// Runs the same delete action twice, first without the right to edit products and then with it.
// The calculation has to disappear together with the purchase price it is built on.
TEST_F(KontaktPreise, DeletingAPurchasePriceACalculationUsesAsksTheLongQuestion)
{
    const int ek = preis(1, 1, 2, 2, 1, 4);
    const int vk = preis(2, 1, 1, -1, 1, 10);
    // The parts text ties the calculation to the purchase price by its ID: if ek is 101, it reads
    // NPREIS_1|EK|101. The sales price itself is on list 1 without a contact, so it is no row of
    // this supplier.
    kalkulation(900, vk, QString("NPREIS_1|EK|%1").arg(ek), "NPREIS_1*2", 10);
    aufPreisen([&](Fenster *f, ferolt::ui::TPreisRaster *g) {
        ASSERT_TRUE(g->zeileZuID(ek));
        g->selectRow(g->currentRow());
        verweigert << "xProdukte_Bearbeiten";
        const int vorher = int(dialoge->requests().size());
        f->ActionPreisZeilenLoeschen()->trigger();
        // Exactly one message appears, and no answer was queued for it. The row must still be
        // found afterwards.
        ASSERT_EQ(dialoge->requests().size(), vorher + 1);
        EXPECT_TRUE(g->zeileZuID(ek)) << "without the right nothing goes";
        verweigert.clear();
        // The answer is queued before the action is triggered, because the question is asked and
        // answered within trigger().
        dialoge->queue(ferolt::ui::ButtonYes);
        f->ActionPreisZeilenLoeschen()->trigger();
        EXPECT_EQ(dialoge->last().text, ferolt::ui::PreiseLoeschenFrage(true));
        EXPECT_FALSE(g->zeileZuID(ek));
        // Read through the window's own transaction, since the window saves only after this step
        // has ended.
        EXPECT_EQ(zahl("select count(*) from BAS_PRODUCT_PRICE_CALCULATIONS where ID = 900", f->DM().ZuVerwendendeTransaktion), 0);
    }, true);
    EXPECT_EQ(KontaktBearbeiten(nullptr, 2, true, true), 2);
    EXPECT_EQ(anzahl(QString("ID = %1").arg(ek)), 0);
}

// Both tiers, 1 and 10, hang on the assignment made in SetUp. Deleting that single assignment has
// to empty both grids, after which the price grid gets back its one row without product.
TEST_F(KontaktPreise, DeletingAnAssignmentRemovesItsPricesAndLeavesADefaultRow)
{
    preis(1, 1, 2, 2, 1, 4);
    preis(1, 1, 2, 2, 10, 3.5);
    aufPreisen([&](Fenster *f, ferolt::ui::TPreisRaster *g) {
        ASSERT_EQ(f->cxGridZuordnungen()->rowCount(), 1);
        EXPECT_EQ(g->rowCount(), 2);
        // The action works on the current row of the assignment grid, so that row is chosen first.
        f->cxGridZuordnungen()->setCurrentCell(0, 0);
        dialoge->queue(ferolt::ui::ButtonYes);
        f->ActionProduktKontaktZuordnungLoeschen()->trigger();
        EXPECT_TRUE(dialoge->last().text.contains("Zuordnung wirklich löschen?"));
        EXPECT_EQ(f->cxGridZuordnungen()->rowCount(), 0);
        ASSERT_EQ(g->rowCount(), 1);
        EXPECT_EQ(g->wert(0, "PRODUCTID").toInt(), 0);
    }, true);
    EXPECT_EQ(KontaktBearbeiten(nullptr, 2, true, true), 2);
    EXPECT_EQ(anzahl("CONTACTID = 2 and PRODUCTID = 1"), 0);
    EXPECT_EQ(zahl("select count(*) from BAS_PRODUCT_PURCHASE_CONDITIONS where CONTACTID = 2"), 0);
}

// Compares two prices of one customer, one with a calculation and one without. Locking the net
// price and offering to delete the calculation must go together for the first and be absent for
// the second.
TEST_F(KontaktPreise, CalculatedRowsCannotBeTypedAndAloneOfferDeletingTheCalculation)
{
    const int vk = preis(2, 1, 1, 1, 1, 10);
    const int frei = preis(2, 2, 1, 1, 1, 8);
    // The formula consists of numbers alone, 5*2 = 10, so no parts are needed. Its result equals
    // the stored net price.
    kalkulation(901, vk, QString(), "5*2", 10);
    aufPreisen([&](Fenster *f, ferolt::ui::TPreisRaster *g) {
        ASSERT_TRUE(g->zeileZuID(vk));
        g->selectRow(g->currentRow());
        EXPECT_FALSE(g->item(g->currentRow(), g->spalteZuFeld("PRICE_NET"))->flags() & Qt::ItemIsEditable);
        EXPECT_TRUE(f->ActionVKPreiskalkulationLoeschen()->isEnabled());
        ASSERT_TRUE(g->zeileZuID(frei));
        g->selectRow(g->currentRow());
        // The same cell and the same action are checked again after the selection moves, so a
        // state left over from the calculated row would show up here.
        EXPECT_TRUE(g->item(g->currentRow(), g->spalteZuFeld("PRICE_NET"))->flags() & Qt::ItemIsEditable);
        EXPECT_FALSE(f->ActionVKPreiskalkulationLoeschen()->isEnabled());
    });
    EXPECT_EQ(KontaktBearbeiten(nullptr, 1, true, true), -2);
}

// Entering the tab of a customer with a price that has no calculation opens no calculation
// window: the window for a new calculation came up for every such price.
TEST_F(KontaktPreise, EnteringThePricesTabOpensNoCalculation)
{
    const int vk = preis(2, 1, 1, 1, 1, 10);
    const int frei = preis(2, 2, 1, 1, 1, 8);
    kalkulation(901, vk, QString(), "5*2", 10);
    QList<int> geoeffnet;
    // Stands in for the window of a new calculation and notes the price it was asked for, so an
    // unwanted call leaves a trace instead of blocking the test with a dialog.
    ferolt::products::verkaufspreisKalkulationEditor().Neu = [&](db::FbTransaction *, std::int32_t preisID) {
        geoeffnet << preisID;
        return -1;
    };
    aufPreisen([&](Fenster *, ferolt::ui::TPreisRaster *g) {
        EXPECT_TRUE(geoeffnet.isEmpty()) << geoeffnet.size();
        // The calculated row is still told from the free one.
        ASSERT_TRUE(g->zeileZuID(vk));
        EXPECT_FALSE(g->item(g->currentRow(), g->spalteZuFeld("PRICE_NET"))->flags() & Qt::ItemIsEditable);
        ASSERT_TRUE(g->zeileZuID(frei));
        EXPECT_TRUE(g->item(g->currentRow(), g->spalteZuFeld("PRICE_NET"))->flags() & Qt::ItemIsEditable);
    });
    EXPECT_EQ(KontaktBearbeiten(nullptr, 1, true, true), -2);
    // The stub refers to the local list, and TearDown does not reset this hook, so it is emptied
    // here before the list goes out of scope.
    ferolt::products::verkaufspreisKalkulationEditor() = {};
    EXPECT_EQ(zahl(QString("select count(*) from BAS_PRODUCT_PRICE_CALCULATIONS where PRICEID = %1").arg(frei)), 0);
}

// A customer's price of a product he has no assignment for: showing it opens no window for a
// new assignment (it came up at every redraw of the row), and its currency can be chosen.
TEST_F(KontaktPreise, APriceWithoutAssignmentIsShownWithoutTheAssignmentWindow)
{
    // Product 2 has no assignment to this customer, while product 1 gets one below. The two prices
    // therefore cover both cases in one grid.
    const int frei = preis(2, 2, 1, 1, 1, 8);
    const int zugeordnet = preis(2, 1, 1, 1, 1, 10);
    sql("insert into BAS_PRODUCT_PURCHASE_CONDITIONS (ID, PRODUCTID, CONTACTID, CONTACTTYPE, CURRENCY, VATCODE, PRODUCTNO, "
        "QUANTITY_SCALE, ENTITYCODE) values (2, 1, 1, 1, 1, 0, 'K-P1', 1, 0)");
    int geoeffnet = 0;
    // Counts the calls and returns -1 without creating anything. The counter is checked on
    // entering the tab and once more after the window has closed, which covers the redraws in
    // between.
    ferolt::products::produktKontaktZuordnungEditor().Neu = [&](db::FbTransaction *, std::int32_t, std::int32_t, TKontaktTyp, bool) {
        ++geoeffnet;
        return -1;
    };
    aufPreisen([&](Fenster *, ferolt::ui::TPreisRaster *g) {
        EXPECT_EQ(geoeffnet, 0);
        const int spalte = g->spalteZuFeld("CURRENCY");
        ASSERT_TRUE(g->zeileZuID(frei));
        // Without an assignment nothing prescribes the currency, so the cell stays open; the
        // assigned product's cell below is locked.
        EXPECT_TRUE(g->item(g->currentRow(), spalte)->flags() & Qt::ItemIsEditable);
        ASSERT_TRUE(g->zeileZuID(zugeordnet));
        EXPECT_FALSE(g->item(g->currentRow(), spalte)->flags() & Qt::ItemIsEditable) << "the assignment gives the currency";
    });
    EXPECT_EQ(KontaktBearbeiten(nullptr, 1, true, true), -2);
    ferolt::products::produktKontaktZuordnungEditor() = {};
    EXPECT_EQ(geoeffnet, 0);
}

// Picks an entry of a drop-down cell by keys, as a person does: click, double click, arrows, Return.
void perTastenWaehlen(ferolt::ui::TPreisRaster *g, int zeile, const char *feld, int wert)
{
    const int spalte = g->spalteZuFeld(feld);
    g->setFocus();
    g->setCurrentCell(zeile, spalte);
    const QRect zelle = g->visualRect(g->model()->index(zeile, spalte));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, zelle.center());
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, zelle.center());
    // Item views create their cell editors as children of the viewport, so the open drop-down is
    // found there. This relies on no other editor being open at the time.
    auto *box = g->viewport()->findChild<QComboBox *>();
    ASSERT_NE(box, nullptr);
    // The entry is looked up by its stored value, such as a product ID, and not by its text.
    const int ziel = box->findData(wert);
    ASSERT_GE(ziel, 0);
    // Moves one entry per key: from index 0 to index 2 takes two Down keys. The loop needs an
    // existing target, which the assertion above ensures.
    while (box->currentIndex() != ziel)
        QTest::keyClick(box, box->currentIndex() < ziel ? Qt::Key_Down : Qt::Key_Up);
    QTest::keyClick(box, Qt::Key_Return);
    QCoreApplication::processEvents();
    // processEvents() does not carry out deferred deletions, so they are sent explicitly.
    // Otherwise the closed drop-down could remain in the viewport and be found by the next search.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A customer's product picked in a price row: no assignment window, with or without an
// assignment; the assignment (in dollars, step 5) gives the currency and the next tier.
TEST_F(KontaktPreise, PickingACustomersProductOpensNoAssignmentWindow)
{
    // Each text is a complete list of column values put in for %1. The euro has rate 1 and the
    // default flag -1, which makes it the base currency; the dollar has 1.1 and no flag.
    for (const char *w : {"1, 'Euro', 'EUR', 'E', 1, -1", "2, 'US-Dollar', 'USD', '$', 1.1, 0"})
        sql(QString("update or insert into SUP_CURRENCIES (ID, CURRENCYNAME, CURRENCY_CODE, CURRENCY, EXCHANGERATE, DEFAULT_CURRENCY) "
                    "values (%1) matching (ID)").arg(w));
    // SetUp loaded the session data before these currencies were written, so it is released and
    // loaded once more.
    ferolt::lookups::releaseSessionData(*Global());
    ASSERT_EQ(ferolt::lookups::loadSessionData(*Global()), 0);
    // This assignment has currency 2 and quantity step 5, both different from what a row without
    // assignment gets, so the source of each value can be told from the result.
    sql("insert into BAS_PRODUCT_PURCHASE_CONDITIONS (ID, PRODUCTID, CONTACTID, CONTACTTYPE, CURRENCY, VATCODE, PRODUCTNO, "
        "QUANTITY_SCALE, ENTITYCODE) values (2, 1, 1, 1, 2, 0, 'K-P1', 5, 0)");
    // The highest tier so far is 10; the step of 5 leads to the 15 expected below.
    preis(2, 1, 1, 1, 10, 9);
    int geoeffnet = 0;
    ferolt::products::produktKontaktZuordnungEditor().Neu = [&](db::FbTransaction *, std::int32_t, std::int32_t, TKontaktTyp, bool) {
        ++geoeffnet;
        return -1;
    };
    // Opening the existing assignment counts as well, so neither a new nor an edited one may come
    // up.
    ferolt::products::produktKontaktZuordnungEditor().Bearbeiten = [&](db::FbTransaction *, std::int32_t, bool) {
        ++geoeffnet;
        return -1;
    };
    aufPreisen([&](Fenster *f, ferolt::ui::TPreisRaster *g) {
        f->PreisZeileEinfuegen();
        // The row is remembered by its price ID, since picking a product may change its position
        // in the grid.
        const int ohne = g->preisID(g->currentRow());
        ASSERT_NO_FATAL_FAILURE(perTastenWaehlen(g, g->currentRow(), "PRODUCTID", 2));
        ASSERT_TRUE(g->zeileZuID(ohne));
        EXPECT_EQ(g->wert(g->currentRow(), "PRODUCTID").toInt(), 2);
        EXPECT_EQ(g->wert(g->currentRow(), "CURRENCY").toInt(), 1) << "without an assignment the base currency";
        // Product 2 has neither a price nor an assignment for this customer, so the first tier is
        // 0.
        EXPECT_EQ(g->wert(g->currentRow(), "QUANTITY").toDouble(), 0.0);
        f->PreisZeileEinfuegen();
        const int mit = g->preisID(g->currentRow());
        ASSERT_NO_FATAL_FAILURE(perTastenWaehlen(g, g->currentRow(), "PRODUCTID", 1));
        ASSERT_TRUE(g->zeileZuID(mit));
        EXPECT_EQ(g->wert(g->currentRow(), "CURRENCY").toInt(), 2) << "the assignment's currency";
        EXPECT_EQ(g->wert(g->currentRow(), "QUANTITY").toDouble(), 15.0) << "the assignment's step above the highest tier";
        EXPECT_EQ(geoeffnet, 0);
    }, true);
    EXPECT_EQ(KontaktBearbeiten(nullptr, 1, true, true), 1);
    ferolt::products::produktKontaktZuordnungEditor() = {};
    EXPECT_EQ(geoeffnet, 0);
    EXPECT_EQ(anzahl("CONTACTID = 1 and PRODUCTID = 2 and CURRENCY = 1"), 1);
    EXPECT_EQ(anzahl("CONTACTID = 1 and PRODUCTID = 1 and CURRENCY = 2 and QUANTITY = 15"), 1);
    // Only the assignment inserted above exists. Picking product 2 has not created one in the
    // background.
    EXPECT_EQ(zahl("select count(*) from BAS_PRODUCT_PURCHASE_CONDITIONS where CONTACTID = 1"), 1);
}

// A purchase price changed in the grid recalculates the sales price whose calculation uses it
// (value and log row); saving writes the history of the contact's prices and of the recalculated one.
TEST_F(KontaktPreise, AChangedPurchasePriceRecalculatesItsSalesPriceAndSavingWritesTheHistory)
{
    // The numbers fit together from the start: the purchase price 4 times 2 gives the sales price
    // 8. Typing 5 must therefore lead to 10.
    const int ek = preis(1, 1, 2, 2, 1, 4);
    const int vk = preis(2, 1, 1, -1, 1, 8);
    // The second field of the parts is the name used in the formula and the third is the price ID,
    // so NPREIS_AP takes its value from the row ek.
    kalkulation(900, vk, QString("0|NPREIS_AP|%1").arg(ek), "NPREIS_AP * 2", 8);
    ferolt::products::TKalkulationsLogeintraege log;
    // Copies the entries, because the reference passed in need not outlive the call and they are
    // compared only after the window has closed. TearDown empties this hook.
    ferolt::products::kalkulationsLogFenster() = [&](db::FbTransaction *, const ferolt::products::TKalkulationsLogeintraege &e) {
        log = e;
    };
    aufPreisen([&](Fenster *f, ferolt::ui::TPreisRaster *g) {
        ASSERT_TRUE(g->zeileZuID(ek));
        g->zelleSetzen(g->currentRow(), "PRICE_NET", "5");
        // The price is multiplied by 100 and cast because zahl() delivers a whole number: 10.00
        // becomes 1000. The window's transaction is used, as the change has not been saved yet.
        EXPECT_EQ(zahl(QString("select cast(PRICE_NET * 100 as integer) from BAS_PRODUCTS_PRICES where ID = %1").arg(vk),
                       f->DM().ZuVerwendendeTransaktion),
                  1000);
    }, true);
    EXPECT_EQ(KontaktBearbeiten(nullptr, 2, true, true), 2);
    EXPECT_EQ(anzahl(QString("ID = %1 and PRICE_NET = 10").arg(vk)), 1);
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log.first().VKPreisID, vk);
    EXPECT_DOUBLE_EQ(log.first().VKPreisAltEW, 8);
    EXPECT_DOUBLE_EQ(log.first().VKPreisNeuEW, 10);
    // One history row for each of the two prices, holding the new amounts 5 and 10. The
    // recalculated price gets one although it does not belong to the supplier being edited.
    EXPECT_EQ(zahl(QString("select count(*) from BAS_PRODUCTS_PRICES_HISTORY where PRICEID = %1 and PRICE_NET = 5").arg(ek)), 1);
    EXPECT_EQ(zahl(QString("select count(*) from BAS_PRODUCTS_PRICES_HISTORY where PRICEID = %1 and PRICE_NET = 10").arg(vk)), 1);
}

// "-n-" of the price-list pick opens the price-list editor of the contact's price type and
// selects the new list; the other picks keep showing their values.
TEST_F(KontaktPreise, TheNewEntryOfThePriceListPickOpensThePriceListEditor)
{
    ferolt::products::PreislistenEditorInstallieren();
    imFenster([this](QWidget *w) {
        auto *f = qobject_cast<Fenster *>(w);
        ASSERT_NE(f, nullptr);
        // Registered before the pick below opens the second window, so the inner step is ready for
        // it. It fills in the name and saves while the contact window waits.
        imFenster([](QWidget *e) {
            auto *p = qobject_cast<ferolt::products::TFO_PreislistenNeuBearbeiten01 *>(e);
            ASSERT_NE(p, nullptr);
            // The contact is a customer, so the editor must come up with the sales list already
            // chosen.
            EXPECT_TRUE(p->Verkaufspreisliste->isChecked());
            tippen(p->cxDBTextEditPreislisteName, QStringLiteral("Stammkunden"));
            p->speichernAction()->trigger();
        });
        const QString land = f->Land()->currentText();
        ASSERT_FALSE(land.isEmpty());
        // The value -1 belongs to the entry for a new list. QComboBox sends activated only for a
        // choice made by the user, so the signal is emitted by hand in the next line.
        ASSERT_TRUE(f->Preisliste()->setValue(-1));
        emit f->Preisliste()->activated(f->Preisliste()->currentIndex());
        EXPECT_EQ(f->Preisliste()->currentText(), QStringLiteral("Stammkunden"));
        // The lists filled anew still show the address's country.
        EXPECT_EQ(f->Land()->currentText(), land);
        f->ButtonSpeichern()->click();
    });
    EXPECT_EQ(KontaktBearbeiten(nullptr, 1, true, true), 1);
    // Goes through the contact's list ID to the label, which proves both that the new list was
    // stored and that the contact points to it.
    EXPECT_EQ(text("select L.LABEL from BAS_CONTACTS C join SUP_PRICELISTS L on L.ID = C.PRICELISTID where C.ID = 1"),
              QStringLiteral("Stammkunden"));
}

} // namespace

namespace {

// A customer's sales prices and a supplier's purchase prices are prices of products: without the
// right to see prices the tab shows its rows without their amounts, as the product's own price
// pages do, and neither typing, Ctrl+C nor a row action reaches them.
TEST_F(KontaktPreise, WithoutTheRightToSeePricesTheTabShowsNoAmount)
{
    // The two amounts begin with different digits, 24 and 13, so the clipboard check below can
    // search for either one without mistaking one contact's price for the other's.
    preis(2, 1, 1, 1, 1, 24.5);
    preis(1, 1, 2, 2, 1, 13.75);
    struct Fall
    {
        // One combination of contact and right; netto is how the displayed net price has to begin,
        // and it is empty where no amount may be shown.
        int kontakt;
        bool recht;
        const char *netto;
    };
    for (const Fall &fall : {Fall{1, true, "24,50"}, Fall{1, false, ""}, Fall{2, true, "13,75"}, Fall{2, false, ""}}) {
        SCOPED_TRACE(std::to_string(fall.kontakt) + (fall.recht ? " with the right" : " without the right"));
        // Set anew for each pass and before the window opens, so that a refusal from the previous
        // pass does not carry over.
        verweigert.clear();
        if (!fall.recht)
            verweigert << QStringLiteral("xProdukte_PreiseEinsehen");
        // The reference to the loop variable holds because KontaktBearbeiten runs the step and
        // returns within the same pass.
        imFenster([&fall](QWidget *w) {
            auto *f = qobject_cast<Fenster *>(w);
            ASSERT_NE(f, nullptr);
            QTabBar *reiter = f->RzPageControlKontaktdaten()->tabBar();
            // The page is opened by a click on its tab, as a user would do it, not by setting the
            // current page.
            QTest::mouseClick(reiter, Qt::LeftButton, Qt::NoModifier,
                              reiter->tabRect(f->RzPageControlKontaktdaten()->indexOf(f->TabSheetPreise())).center());
            ASSERT_EQ(f->RzPageControlKontaktdaten()->currentWidget(), f->TabSheetPreise());
            ferolt::ui::TPreisRaster *g = f->cxGridPreise();
            ASSERT_EQ(g->rowCount(), 1);
            EXPECT_EQ(g->wert(0, "PRODUCTID").toInt(), 1) << "the row itself stays";
            for (const char *feld : {"PRICE_NET", "PRICE_GROSS"}) {
                QTableWidgetItem *zelle = g->item(0, g->spalteZuFeld(QString::fromLatin1(feld)));
                ASSERT_NE(zelle, nullptr);
                if (fall.recht)
                    EXPECT_TRUE(zelle->text().startsWith(QString::fromLatin1(fall.netto))) << feld << " " << qPrintable(zelle->text());
                else
                    EXPECT_EQ(zelle->text().toStdString(), "") << feld;
                // Display and editing must agree: a cell whose amount is hidden must not accept
                // typing either.
                EXPECT_EQ(bool(zelle->flags() & Qt::ItemIsEditable), fall.recht) << feld;
            }
            const QRect netto = g->visualItemRect(g->item(0, g->spalteZuFeld(QStringLiteral("PRICE_NET"))));
            QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, netto.center());
            // Emptied right before the copy, so that text left from an earlier pass can neither
            // satisfy nor spoil the comparison.
            QGuiApplication::clipboard()->clear();
            QTest::keyClick(g, Qt::Key_C, Qt::ControlModifier);
            const QString kopiert = QGuiApplication::clipboard()->text();
            if (fall.recht)
                EXPECT_TRUE(kopiert.startsWith(QString::fromLatin1(fall.netto))) << qPrintable(kopiert);
            else
                EXPECT_FALSE(kopiert.contains(QStringLiteral("24")) || kopiert.contains(QStringLiteral("13"))) << qPrintable(kopiert);
            EXPECT_EQ(f->ActionPreisZeilenLoeschen()->isEnabled(), fall.recht);
            QTest::keyClick(g, Qt::Key_F2);
            EXPECT_EQ(g->rowCount(), fall.recht ? 2 : 1) << "F2 inserts a row only where its amounts can be seen";
            EXPECT_EQ(f->ButtonPreiskalkulation()->isEnabled(), fall.recht);
            f->ButtonAbbrechen()->click();
        });
        // Each pass is cancelled, including those in which F2 has added a row, so the next one
        // starts again with a single price.
        EXPECT_EQ(KontaktBearbeiten(nullptr, fall.kontakt, true, true), -2);
    }
    verweigert.clear();
    // Counts the prices of both contacts together: one of 24.5 and one of 13.75 must be left after
    // the four passes.
    EXPECT_EQ(anzahl(QStringLiteral("PRICE_NET in (24.5, 13.75)")), 2) << "nothing was written";
}

} // namespace

// A customer's dollar price of product 2 at the tier 1 set to euros beside the euro price of
// that tier: the choice stays in view, and F10 keeps the window open with the hint instead of
// saving the dollar price the grid no longer shows.
TEST_F(KontaktPreise, F10StaysWhileARowHoldsARefusedCurrency)
{
    for (const char *w : {"1, 'Euro', 'EUR', 'E', 1, -1", "2, 'US-Dollar', 'USD', '$', 1.1, 0"})
        sql(QString("update or insert into SUP_CURRENCIES (ID, CURRENCYNAME, CURRENCY_CODE, CURRENCY, EXCHANGERATE, DEFAULT_CURRENCY) "
                    "values (%1) matching (ID)").arg(w));
    ferolt::lookups::releaseSessionData(*Global());
    ASSERT_EQ(ferolt::lookups::loadSessionData(*Global()), 0);
    preis(2, 2, 1, 1, 1, 10);
    const int dollar = preis(2, 2, 1, 1, 1, 11);
    // preis() writes currency 1, so the second price is switched to dollars afterwards. Both now
    // share product 2 and tier 1 and differ only in their currency.
    sql(QString("update BAS_PRODUCTS_PRICES set CURRENCY = 2 where ID = %1").arg(dollar));
    // Reads the stored currency outside the window's transaction, to be compared with the one the
    // grid displays.
    const auto waehrung = [this](int id) { return zahl(QString("select CURRENCY from BAS_PRODUCTS_PRICES where ID = %1").arg(id)); };
    // Shows that the step has run as far as its main checks. Without it, a step that never ran
    // would leave those expectations untested and unnoticed.
    bool geprueft = false;
    imFenster([&](QWidget *w) {
        auto *f = qobject_cast<Fenster *>(w);
        ASSERT_NE(f, nullptr);
        f->RzPageControlKontaktdaten()->setCurrentWidget(f->TabSheetPreise());
        ferolt::ui::TPreisRaster *g = f->cxGridPreise();
        ASSERT_TRUE(g->zeileZuID(dollar));
        const int r = g->currentRow();
        const int spalte = g->spalteZuFeld("CURRENCY");
        // Euro picked by keys in the cell's list, as a person picks it.
        g->setFocus();
        g->setCurrentCell(r, spalte);
        const QRect zelle = g->visualRect(g->model()->index(r, spalte));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, zelle.center());
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, zelle.center());
        auto *box = g->viewport()->findChild<QComboBox *>();
        ASSERT_NE(box, nullptr);
        const int ziel = box->findData(1);
        ASSERT_GE(ziel, 0);
        while (box->currentIndex() != ziel)
            QTest::keyClick(box, box->currentIndex() < ziel ? Qt::Key_Down : Qt::Key_Up);
        QTest::keyClick(box, Qt::Key_Return);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(g->wert(r, "CURRENCY").toInt(), 1) << "the choice stays in view";
        EXPECT_EQ(g->balloon()->header(), QString("Doppelte Eingabe"));
        // Grid and database differ on purpose at this point: the cell displays 1, the euro, while
        // the record still holds 2.
        EXPECT_EQ(waehrung(dollar), 2);

        // A click on the row's net price keeps the row and its held choice; F10 leads back to it.
        g->balloon()->hide();
        // The click moves to another column of the same row. The refused choice is held for the
        // row, so it must survive the change of cell, and the hint was hidden first to prove that
        // F10 brings it back.
        const QRect netto = g->visualRect(g->model()->index(r, g->spalteZuFeld("PRICE_NET")));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, netto.center());
        ASSERT_EQ(g->currentColumn(), g->spalteZuFeld("PRICE_NET"));
        ASSERT_TRUE(g->WaehrungZurueckgehalten());
        QTest::keyClick(f, Qt::Key_F10);
        EXPECT_TRUE(f->isVisible()) << "saving would keep the dollar price unasked";
        EXPECT_TRUE(g->balloon()->isVisible());
        EXPECT_TRUE(g->balloon()->text().startsWith("In dieser Währung gibt es bereits einen Preis mit gleicher Menge."))
            << g->balloon()->text().toStdString();
        // F10 returns from the net price to the currency cell, where the conflict can be resolved.
        EXPECT_EQ(g->currentRow(), r);
        EXPECT_EQ(g->currentColumn(), spalte);
        geprueft = true;
        // If the window has closed against expectation, the remaining input would go to a window
        // that is gone.
        if (!f->isVisible())
            return;
        // A tier of its own: the row takes euros with it, and F10 saves.
        ASSERT_NO_FATAL_FAILURE(testsupport::tabellenZelleTippen(g, g->model()->index(r, g->spalteZuFeld("QUANTITY")), "5"));
        QTest::keyClick(f, Qt::Key_F10);
        EXPECT_FALSE(f->isVisible());
    });
    EXPECT_EQ(KontaktBearbeiten(nullptr, 1, true, true), 1);
    EXPECT_TRUE(geprueft);
    // The same record now carries the euro at tier 5, so the held choice was applied once the
    // conflict was gone. The next line makes sure that no dollar price is left beside it.
    EXPECT_EQ(anzahl(QString("ID = %1 and CURRENCY = 1 and QUANTITY = 5").arg(dollar)), 1);
    EXPECT_EQ(anzahl("CONTACTID = 1 and PRODUCTID = 2 and CURRENCY = 2"), 0);
}
