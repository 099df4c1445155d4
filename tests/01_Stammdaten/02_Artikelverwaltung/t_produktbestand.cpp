/*
 * Drives the stock page of the product editor through its own widgets, against a seeded test
 * database. The fixture writes the rows, loads the session and replaces the stock and booking
 * services with stand-alone functions. A test hands a step over first and then opens the editor,
 * which runs the step while the window is up. Steps type, choose and click as a person would, then
 * compare the widgets with the editor's datasets; tests that save read the table again after the
 * window has closed. The service hooks, the rights check and the current user are shared outside
 * the fixture, so what a test puts there has to be taken back when it ends.
 */
#include "ProductFixture.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CurrentUser.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "01_Stammdaten/02_Artikelverwaltung/ProductStockPage.h"
#include "01_Stammdaten/02_Artikelverwaltung/ProductStockServices.h"
#include "01_Stammdaten/02_Artikelverwaltung/uFO_ProduktNeuBearbeiten01.h"
#include "01_Stammdaten/02_Artikelverwaltung/uFO_ProduktNeuBearbeitenDM.h"
#include "configuration/Konfiguration.h"
#include "platform/db/FbQuery.h"
#include "platform/ui/PickListWidgets.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridView.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

using namespace ferolt::products;
using Fenster = TFO_ProduktNeuBearbeiten01;

namespace {

// Product P is a stock-kept purchase product with its row in the main storage area (minimum and
// outgoing warning level 10, maximum 100, incoming warning level 80), two bookings (a positive
// correction of 20 and a goods issue of 3 from invoice RE-1), positions in two orders and three
// purchase orders of which only one of each is still to be delivered.
class Produktbestand : public ProductTest
{
protected:
    // The base set-up must come first: the first statement here updates product 1 and would change
    // nothing if that row were not there yet. Flags are stored as -1 for yes and 0 for no.
    void SetUp() override
    {
        ProductTest::SetUp();
        // The sales share of 50 is deliberately not 100, so a test can tell when the page raises
        // it to the full value.
        sql("update BAS_PRODUCTS set KEEP_STOCK_RECORD = -1, IS_PURCHASEPRODUCT = -1, IS_SALEPRODUCT = -1, DEMAND_GENERATION_KIND = 0, "
            "VALUATION_PERCENTAGE_SALE = 50 where ID = 1");
        // The second area gets no storage condition row for the product. It still appears in the
        // grid as row 1 and serves as the area where the product is not stocked.
        sql("insert into BAS_STORAGE_AREAS (ID, STORAGE_AREA_NO, LABEL_L01) values (2, '2', 'Außenlager')");
        // The two level pairs cover both starting states: minimum and outgoing warning are equal
        // (10 and 10), maximum and incoming warning differ (100 and 80).
        sql("insert into BAS_PRODUCT_STORAGE_CONDITIONS (ID, PRODUCTID, STORAGE_AREA_ID, MIN_STOCK_LEVEL, MAX_STOCK_LEVEL, "
            "WARN_LEVEL_INCOMING_GOODS, WARN_LEVEL_OUTGOING_GOODS, SALE_INSTANCE_LEVEL_CHECK, ALLOW_NEGATIVE_STOCK) "
            "values (1, 1, 1, 10, 100, 80, 10, -1, 0)");
        // The row above was given ID 1 by hand. With the generator at 1, the next key drawn in
        // steps of one is 2, so a row the page inserts for another area does not collide with it.
        sql("set generator BAS_PROD_STOR_COND_PRIMARYKEY to 1");
        sql("insert into MOV_INVOICES (ID, INVOICENO) values (1, 'RE-1')");
        // Record type 7 with instance type -1 is a correction without a source document. This is
        // the kind of booking the page lets the user edit.
        sql("insert into MOV_STOCK_RECORDS (ID, PRODUCTID, RECORD_DATE, RECORD_TYPE, STORAGE_AREA_ID_SOURCE, STORAGE_AREA_ID_TARGET, "
            "INSTANCE_TYPE, INSTANCE_ID, AMOUNT, RESULTING_AMOUNT, NOTES, STOCK_RELEVANT) "
            "values (1, 1, '2026-01-05 10:00', 7, 1, 1, -1, 0, 20, 20, 'Anfangsbestand', -1)");
        // Record type 4 with instance type 3 and instance 1 points to the invoice above, which is
        // where the grid gets the number RE-1. The amount is signed, so 20 - 3 leaves the 17
        // stored as the result.
        sql("insert into MOV_STOCK_RECORDS (ID, PRODUCTID, RECORD_DATE, RECORD_TYPE, STORAGE_AREA_ID_SOURCE, STORAGE_AREA_ID_TARGET, "
            "INSTANCE_TYPE, INSTANCE_ID, AMOUNT, RESULTING_AMOUNT, STOCK_RELEVANT) "
            "values (2, 1, '2026-01-06 10:00', 4, 1, 1, 3, 1, -3, 17, -1)");
        // Orders: five still to deliver for P; a position of Q and one of P without amount are not open.
        sql("insert into MOV_ORDERS (ID, ORDERNO, ORDER_STATE) values (1, 'AU-1', 0)");
        sql("insert into MOV_ORDERS (ID, ORDERNO, ORDER_STATE) values (2, 'AU-2', 0)");
        auftragsPosition(1, 1, 1, 5);
        auftragsPosition(2, 1, 2, 4);
        auftragsPosition(3, 2, 1, 0);
        // Purchase orders: one open, one delivered, one cancelled.
        sql("insert into MOV_PURCHASE_ORDERS (ID, PURCHASE_ORDERNO, CANCELLED) values (1, 'BE-1', 0)");
        sql("insert into MOV_PURCHASE_ORDERS (ID, PURCHASE_ORDERNO, CANCELLED) values (2, 'BE-2', 0)");
        // Eight ordered and two delivered leave six open. The other two positions share purchase
        // order 2, which is itself not cancelled, so they can drop out of the list only through
        // their own complete and cancelled flags.
        bestellPosition(1, 1, 8, 2, 6, 0, 0);
        bestellPosition(2, 2, 8, 8, 0, -1, 0);
        bestellPosition(3, 2, 4, 0, 4, 0, -1);
        sitzungLaden();
        installProductEditorWindow();
        // The figures are fixed here and not computed from the rows, so the tests check how the
        // page fetches and formats them. Any product but 1 gets a non-zero result and an untouched
        // structure, which would expose a page asking for the wrong product.
        produktBestandsInformationen() = [](db::FbTransaction *, std::int32_t produkt, TBestandsInformationen &i) {
            if (produkt != 1)
                return 255;
            i.GesamtAufLager = 17;
            i.GesamtReserviert = 5;
            i.GesamtVerfuegbar = 12;
            i.GesamtBestellt = 6;
            return 0;
        };
        // Only records which product and booking the page asked for and reports 0 back; no booking
        // dialog opens and no row changes. The function holds this fixture's pointer, so it must
        // not stay installed after the test.
        produktWarenbuchung() = [this](QWidget *, db::FbTransaction *, int produkt, int buchung) {
            gebucht << QPair<int, int>(produkt, buchung);
            return 0;
        };
    }
    // Runs even when a test stopped at a failed ASSERT, so shared state is reset here and not at
    // the end of each test. The hooks go before the base class tears down, because one of them
    // points into this object.
    void TearDown() override
    {
        produktBestandsInformationen() = {};
        produktWarenbuchung() = {};
        currentuser::setSource({});
        gridAktionsDienste().rechtErteilt = {};
        produktEditorFenster() = {};
        ProductTest::TearDown();
    }
    // One id serves as instance chain, position, POSID and POSNO, so it has to be unique across
    // all orders and not just within one. The amount is written both as AMOUNT and as INPUTAMOUNT.
    void auftragsPosition(int id, int auftrag, int produkt, double menge)
    {
        sql(QStringLiteral("insert into MOV_INSTANCECHAINS (ID, STARTING_INSTANCE_POSID, STARTING_INSTANCE_ID, STARTING_INSTANCE_TYPE) "
                           "values (%1, %1, %2, 1)").arg(id).arg(auftrag));
        // QString::arg replaces every occurrence of a placeholder number at once, which is how the
        // id fills four columns. It writes a double with a decimal point whatever the locale, as
        // SQL needs.
        sql(QStringLiteral("insert into MOV_ORDERS_POSITIONS (ID, ORDERID, INSTANCECHAIN_ID, POSID, POSNO, POSTYPE, PRODUCTID, AMOUNT, "
                           "INPUTAMOUNT) values (%1, %2, %1, %1, '%1', 0, %3, %4, %4)")
                .arg(id).arg(auftrag).arg(produkt).arg(menge));
    }
    // The open amount is taken as given and not derived from ordered less delivered, so the caller
    // must pass figures that agree. The position always belongs to product 1, and the two flags
    // are -1 or 0.
    void bestellPosition(int id, int bestellung, double menge, double geliefert, double offen, int komplett, int storniert)
    {
        sql(QStringLiteral("insert into MOV_PURCHASE_ORDERS_POSITIONS (ID, PURCHASE_ORDERID, POSID, POSNO, POSTYPE, PRODUCTID, AMOUNT, "
                           "INPUTAMOUNT, DELIVERY_AMOUNT, OPEN_AMOUNT, DELIVERY_COMPLETE, CANCELLED) "
                           "values (%1, %2, %1, '%1', 0, 1, %3, %3, %4, %5, %6, %7)")
                .arg(id).arg(bestellung).arg(menge).arg(geliefert).arg(offen).arg(komplett).arg(storniert));
    }
    // Gives null while the global object or its configuration is missing, so a test asserts the
    // result before writing a setting through it.
    static TGrundEinstellungen *grund()
    {
        TGlobal *g = Global();
        return g && g->glKonfiguration ? g->glKonfiguration->GrundEinstellungen() : nullptr;
    }
    // Runs the step on the stock page of product P.
    void aufDerSeite(std::function<void(Fenster *, TFR_ProduktBestand *)> step, int produkt = P)
    {
        // The step has to be registered before ProduktBearbeiten opens the window. It has run by
        // the time that call returns, so steps may capture the test's locals by reference.
        imEditorFenster<Fenster>([step = std::move(step)](Fenster *w) {
            // A failed ASSERT inside a step leaves only that lambda; the test body after it still
            // runs.
            ASSERT_TRUE(w);
            // Bringing the tab to the front is part of the setup, since the page is tested in the
            // state it has when a user switches to it.
            w->RzPageControlProduktDaten->setCurrentWidget(w->TabSheetBestand);
            step(w, w->BestandsSeite);
        });
        ProduktBearbeiten(nullptr, produkt, true, true);
    }
    // This and the next helper read the editor's own datasets, so an expectation sees values that
    // are still being edited or posted but not yet committed, which another connection could not
    // see.
    static db::FbQuery &lager(Fenster *w) { return *w->DM().IBOQueryProduktLagerortZuordnung; }
    static db::FbQuery &produktZeile(Fenster *w) { return *w->DM().IBOQueryProdukt; }
    static void tippen(QLineEdit *e, const QString &text)
    {
        // Qt does not send editingFinished for a text set from code, so it is emitted by hand.
        // Without it the page would not take the entry over into the dataset.
        e->setText(text);
        emit e->editingFinished();
    }
    static void waehlen(ferolt::ui::ImageComboBox *box, int wert)
    {
        // The entry is looked up by its stored value, not by its position in the list. A value the
        // box does not offer gives -1 and ends the helper before any selection is made.
        const int i = box->findData(wert);
        ASSERT_GE(i, 0) << wert;
        box->setCurrentIndex(i);
        // Qt sends activated only for a choice made by the user, so setting the index alone would
        // not look like one to the page.
        emit box->activated(i);
    }
    // Returns the text as the grid shows it, with codes translated and numbers formatted. Tests
    // that need the bare number use the view's value() instead.
    static QString text(grid::GridView *v, int zeile, const char *feld)
    {
        return v->displayText(zeile, v->columnByFieldName(QLatin1String(feld)));
    }

    // Pairs of product and booking in the order the page asked for them, with booking 0 standing
    // for a new one. It starts empty because GoogleTest builds a new fixture object for each test.
    QList<QPair<int, int>> gebucht;
};

TEST_F(Produktbestand, OpeningThePageShowsTheStorageRowTheFiguresAndTheBookings)
{
    aufDerSeite([&](Fenster *, TFR_ProduktBestand *s) {
        // Two rows although only one condition row exists: the grid lists the storage areas,
        // including those where the product is not stocked.
        EXPECT_EQ(s->cxGridLagerorteDBTableView->rowCount(), 2);
        EXPECT_EQ(text(s->cxGridLagerorteDBTableView, 0, "LABEL_L01"), QString("Hauptlager"));
        EXPECT_TRUE(s->CheckBoxLagerortFuehren->isChecked());
        EXPECT_EQ(s->Mindestbestand->text(), QString("10"));
        EXPECT_EQ(s->Meldebestand->text(), QString("10"));
        EXPECT_EQ(s->Hoechstbestand->text(), QString("100"));
        EXPECT_EQ(s->MeldebestandEK->text(), QString("80"));
        // Tag is 0 while a warning level equals its companion and will move with it, and 1 once
        // the two differ. Here 10 equals 10, but 80 is not 100.
        EXPECT_EQ(s->Meldebestand->property("Tag").toInt(), 0) << "follows the minimum stock";
        EXPECT_EQ(s->MeldebestandEK->property("Tag").toInt(), 1) << "set apart from the maximum stock";
        EXPECT_TRUE(s->Mindestbestand->isEnabled());
        EXPECT_TRUE(s->Pruefvorgang->isEnabled());
        // The stored value -1 means that no document is checked, and the box shows it as this
        // text.
        EXPECT_EQ(s->Pruefvorgang->currentText(), QString("(keine Angabe)"));
        EXPECT_FALSE(s->NegativerLagerbestandErlaubt->isChecked());

        // The figures come from the stock hook, in the configured quantity format (two places).
        EXPECT_EQ(s->AufLager->text(), QString("17,00"));
        EXPECT_EQ(s->Reserviert->text(), QString("5,00"));
        EXPECT_EQ(s->Verfuegbar->text(), QString("12,00"));
        EXPECT_EQ(s->Bestellt->text(), QString("6,00"));

        // Bookings with the texts of their kinds and source documents, the number, the sum below.
        grid::GridView *b = s->cxGridWarenbuchungenDBTableView;
        ASSERT_EQ(b->rowCount(), 2);
        EXPECT_EQ(text(b, 0, "RECORD_TYPE"), QString("Positive Bestandskorrektur"));
        EXPECT_EQ(text(b, 0, "INSTANCE_TYPE"), QString("(k.A.)"));
        EXPECT_EQ(text(b, 1, "RECORD_TYPE"), QString("Warenausgang (Verkauf)"));
        EXPECT_EQ(text(b, 1, "INSTANCE_TYPE"), QString("Rechnung"));
        EXPECT_EQ(text(b, 1, "INSTANCE_NO"), QString("RE-1"));
        EXPECT_TRUE(b->footer());
        // The footer adds the signed amounts, 20 + (-3), and so agrees with the stock stored with
        // the last booking.
        EXPECT_EQ(b->footerTextForColumn(b->columnByFieldName("AMOUNT")), QString("17,00"));
        ASSERT_TRUE(b->previewColumn());
        EXPECT_EQ(b->previewColumn()->fieldName(), QString("NOTES"));
        EXPECT_TRUE(b->previewVisible());
        EXPECT_EQ(text(b, 0, "NOTES"), QString("Anfangsbestand"));
        // The stock after each booking is for the built-in user only.
        EXPECT_FALSE(b->columnByFieldName("RESULTING_AMOUNT")->visible());
        // The column has to be missing from the column chooser as well, or the user could simply
        // bring it back.
        EXPECT_FALSE(b->columnByFieldName("RESULTING_AMOUNT")->visibleForCustomization());
    });
}

// Another workstation holds the storage row: the minimum stock typed into it does not post, and
// "Speichern" keeps the window open with it instead of closing as saved without it.
TEST_F(Produktbestand, AMinimumStockTypedIntoAHeldStorageRowKeepsTheWindowOpenUntilItIsSaved)
{
    auto zweite = datenbank.attachAnother();
    // Declared after the attachment it runs on, so it is destroyed first, while that attachment
    // still exists.
    db::FbTransaction halter(zweite.get());
    // Starts as false and is checked outside the step, so the test also fails if the step never
    // gets that far.
    bool offenGeblieben = false;
    imEditorFenster<Fenster>([&](Fenster *w) {
        w->DBRichViewEditProduktBeschreibung->setPlainText("Beschreibung");
        w->RzPageControlProduktDaten->setCurrentWidget(w->TabSheetBestand);
        {
            db::FbQuery q(zweite.get(), &halter);
            // Writes the column's own value back. The data stays as it was, but the row is locked
            // by this transaction until it ends; closing the query at the end of the block does
            // not release it.
            q.sql() << "update BAS_PRODUCT_STORAGE_CONDITIONS set MAX_STOCK_LEVEL = MAX_STOCK_LEVEL where ID = 1";
            q.execute();
        }
        dialoge->clear();
        // Leaving the field posts the row at once, and that runs into the lock. The dataset must
        // stay in edit mode, because that is where the typed 30 is kept.
        tippen(w->BestandsSeite->Mindestbestand, "30");
        ASSERT_FALSE(dialoge->requests().isEmpty());
        EXPECT_TRUE(dialoge->last().text.contains("Wartezeit beim Posten überschritten.")) << dialoge->last().text.toStdString();
        EXPECT_TRUE(lager(w).isEditing());
        // Counted just before saving, so the comparison below demands exactly one more message
        // from the failed attempt, neither silence nor a repeat.
        const qsizetype meldungen = dialoge->requests().size();
        w->speichernAction()->trigger();
        offenGeblieben = w->isVisible();
        EXPECT_EQ(dialoge->requests().size(), meldungen + 1);
        EXPECT_EQ(w->BestandsSeite->Mindestbestand->text(), QString("30"));
        // Ends the lock without changing the row, so the same entry can now be saved without being
        // typed again.
        halter.rollback();
        w->speichernAction()->trigger();
        EXPECT_FALSE(w->isVisible());
    });
    EXPECT_EQ(ProduktBearbeiten(nullptr, P, true, true), P);
    EXPECT_TRUE(offenGeblieben);
    // Read from the table after the editor has closed, which shows that the value was really saved
    // and not just kept in the window.
    EXPECT_EQ(FeldwertLesenAlsInteger(nullptr, "MIN_STOCK_LEVEL", "BAS_PRODUCT_STORAGE_CONDITIONS", "ID = 1"), 30);
}

// Another workstation holds the storage row: the minimum stock typed into it stays with its area
// when the person picks another area or leaves the page and comes back, and is saved with
// "Speichern" once the holder lets go.
TEST_F(Produktbestand, AMinimumStockTypedIntoAHeldStorageRowStaysWhenTheAreaOrThePageChanges)
{
    // Each case supplies the detour taken between the failed post and the successful save;
    // everything around it is the same.
    struct Fall
    {
        const char *name;
        std::function<void(Fenster *, TFR_ProduktBestand *)> tun;
    };
    const Fall faelle[] = {
        {"another area",
         [this](Fenster *, TFR_ProduktBestand *s) {
             // One try and one message: the area going back does not post the row again.
             const qsizetype meldungen = dialoge->requests().size();
             // Moving to row 1 would need the pending row posted first. That fails, so the focus
             // must return to row 0, otherwise the 30 would appear to belong to the other area.
             s->cxGridLagerorteDBTableView->setFocusedRowIndex(1);
             EXPECT_EQ(dialoge->requests().size(), meldungen + 1);
             EXPECT_EQ(s->cxGridLagerorteDBTableView->focusedRowIndex(), 0);
             EXPECT_EQ(text(s->cxGridLagerorteDBTableView, 0, "LABEL_L01"), QString("Hauptlager"));
         }},
        {"another page and back",
         [](Fenster *w, TFR_ProduktBestand *) {
             w->RzPageControlProduktDaten->setCurrentWidget(w->TabSheetBasisdaten);
             w->RzPageControlProduktDaten->setCurrentWidget(w->TabSheetBestand);
         }},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        // The first case leaves 30 in the table. Without this reset the second would find the
        // expected value there even if nothing had been saved.
        sql("update BAS_PRODUCT_STORAGE_CONDITIONS set MIN_STOCK_LEVEL = 10 where ID = 1");
        auto zweite = datenbank.attachAnother();
        db::FbTransaction halter(zweite.get());
        imEditorFenster<Fenster>([&](Fenster *w) {
            w->DBRichViewEditProduktBeschreibung->setPlainText("Beschreibung");
            w->RzPageControlProduktDaten->setCurrentWidget(w->TabSheetBestand);
            TFR_ProduktBestand *s = w->BestandsSeite;
            {
                db::FbQuery q(zweite.get(), &halter);
                q.sql() << "update BAS_PRODUCT_STORAGE_CONDITIONS set MAX_STOCK_LEVEL = MAX_STOCK_LEVEL where ID = 1";
                q.execute();
            }
            tippen(s->Mindestbestand, "30");
            ASSERT_TRUE(lager(w).isEditing());
            f.tun(w, s);
            EXPECT_EQ(s->Mindestbestand->text(), QString("30"));
            EXPECT_TRUE(s->CheckBoxLagerortFuehren->isChecked());
            ASSERT_TRUE(lager(w).isEditing());
            // Checks the row behind the widgets: it must still be the one for area 1 with 30 in
            // it, not a freshly read row with 10 or one for area 2.
            EXPECT_EQ(lager(w).field("STORAGE_AREA_ID").asInteger(), 1);
            EXPECT_EQ(lager(w).field("MIN_STOCK_LEVEL").asDouble(), 30.0);
            halter.rollback();
            w->speichernAction()->trigger();
            EXPECT_FALSE(w->isVisible());
        });
        EXPECT_EQ(ProduktBearbeiten(nullptr, P, true, true), P);
        EXPECT_EQ(FeldwertLesenAlsInteger(nullptr, "MIN_STOCK_LEVEL", "BAS_PRODUCT_STORAGE_CONDITIONS", "ID = 1"), 30);
    }
}

TEST_F(Produktbestand, AnotherAreaStartsUnstockedAndTickingTheBoxCreatesItsRow)
{
    aufDerSeite([&](Fenster *w, TFR_ProduktBestand *s) {
        // Grid row 1 is storage area 2, which has no condition row; the empty, disabled fields
        // follow from that.
        s->cxGridLagerorteDBTableView->setFocusedRowIndex(1);
        EXPECT_FALSE(s->CheckBoxLagerortFuehren->isChecked());
        EXPECT_TRUE(s->CheckBoxLagerortFuehren->isEnabled());
        EXPECT_FALSE(s->Mindestbestand->isEnabled());
        EXPECT_TRUE(s->Mindestbestand->text().isEmpty());
        EXPECT_FALSE(s->Pruefvorgang->isEnabled());
        // Ticking the box inserts the row into the editor's dataset straight away, with -1 for the
        // level check because no level has been entered yet.
        s->CheckBoxLagerortFuehren->click();
        EXPECT_TRUE(s->CheckBoxLagerortFuehren->isChecked());
        EXPECT_TRUE(s->Mindestbestand->isEnabled());
        ASSERT_FALSE(lager(w).isEmpty());
        EXPECT_EQ(lager(w).field("STORAGE_AREA_ID").asInteger(), 2);
        EXPECT_EQ(lager(w).field("SALE_INSTANCE_LEVEL_CHECK").asInteger(), -1);
        // Back to the main area: its row is there still; clearing the box removes it.
        s->cxGridLagerorteDBTableView->setFocusedRowIndex(0);
        EXPECT_EQ(s->Mindestbestand->text(), QString("10"));
        s->CheckBoxLagerortFuehren->click();
        EXPECT_FALSE(s->Mindestbestand->isEnabled());
        // Clearing the box removes just the row of the focused area. The one created for area 2 a
        // moment ago must survive, though both belong to the same product.
        EXPECT_FALSE(w->DM().pub_ExistiertProduktLagerortZuordnungZuLagerortID(1));
        EXPECT_TRUE(w->DM().pub_ExistiertProduktLagerortZuordnungZuLagerortID(2));
    });
}

TEST_F(Produktbestand, TheWarningLevelsFollowTheirCompanionsUntilSetApart)
{
    aufDerSeite([&](Fenster *w, TFR_ProduktBestand *s) {
        // One entry and the full state expected after it. The steps build on each other, so
        // changing the order or a value shifts the expectations of the later ones.
        struct Schritt
        {
            QLineEdit *edit;
            const char *eingabe;
            double mindest, melde, hoechst, meldeEK;
            int tag, tagEK;
        };
        // Following is decided by equality, not by which field was edited. Typing 100 as the
        // incoming warning level makes it equal to the maximum, so the tag drops to 0, and the
        // maximum of 150 entered next takes it along.
        const Schritt schritte[] = {
            {s->Mindestbestand, "30", 30, 30, 100, 80, 0, 1},  // follows
            {s->Meldebestand, "40", 30, 40, 100, 80, 1, 1},    // set apart
            {s->Mindestbestand, "35", 35, 40, 100, 80, 1, 1},  // stays apart
            {s->Meldebestand, "35", 35, 35, 100, 80, 0, 1},    // equal again: follows
            {s->Mindestbestand, "12,5", 12.5, 12.5, 100, 80, 0, 1},
            {s->MeldebestandEK, "100", 12.5, 12.5, 100, 100, 0, 0},
            {s->Hoechstbestand, "150", 12.5, 12.5, 150, 150, 0, 0},
        };
        for (const Schritt &x : schritte) {
            tippen(x.edit, QString::fromLatin1(x.eingabe));
            // Added to each expectation, since a failure in the loop would otherwise not tell
            // which entry caused it.
            const std::string wo = x.edit->objectName().toStdString() + " := " + x.eingabe;
            EXPECT_DOUBLE_EQ(lager(w).field("MIN_STOCK_LEVEL").asDouble(), x.mindest) << wo;
            EXPECT_DOUBLE_EQ(lager(w).field("WARN_LEVEL_OUTGOING_GOODS").asDouble(), x.melde) << wo;
            EXPECT_DOUBLE_EQ(lager(w).field("MAX_STOCK_LEVEL").asDouble(), x.hoechst) << wo;
            EXPECT_DOUBLE_EQ(lager(w).field("WARN_LEVEL_INCOMING_GOODS").asDouble(), x.meldeEK) << wo;
            EXPECT_EQ(s->Meldebestand->property("Tag").toInt(), x.tag) << wo;
            EXPECT_EQ(s->MeldebestandEK->property("Tag").toInt(), x.tagEK) << wo;
            EXPECT_FALSE(lager(w).isEditing()) << "posted into the editor's transaction: " << wo;
        }
        // An empty minimum empties the warning level that follows it.
        tippen(s->Mindestbestand, QString());
        EXPECT_TRUE(lager(w).field("MIN_STOCK_LEVEL").isNull());
        EXPECT_TRUE(lager(w).field("WARN_LEVEL_OUTGOING_GOODS").isNull());
        EXPECT_TRUE(s->Meldebestand->text().isEmpty());
    });
}

TEST_F(Produktbestand, TheLevelCheckTakesTheConfiguredDocumentWhileALevelIsSet)
{
    ASSERT_TRUE(grund());
    // Set before the editor opens, so the default is already in place and the first expectation
    // can show that opening alone does not apply it.
    grund()->geStandardvorgangBestandslevelPruefung = 2;
    aufDerSeite([&](Fenster *w, TFR_ProduktBestand *s) {
        // Opening writes no default.
        EXPECT_EQ(lager(w).field("SALE_INSTANCE_LEVEL_CHECK").asInteger(), -1);
        tippen(s->Mindestbestand, "20");
        EXPECT_EQ(lager(w).field("SALE_INSTANCE_LEVEL_CHECK").asInteger(), 2);
        EXPECT_EQ(s->Pruefvorgang->currentText(), QString("Lieferschein"));
        EXPECT_TRUE(s->Pruefvorgang->isEnabled());
        // The user's own choice stands until a level changes.
        waehlen(s->Pruefvorgang, 3);
        EXPECT_EQ(lager(w).field("SALE_INSTANCE_LEVEL_CHECK").asInteger(), 3);
        // The outgoing warning level was following at 20, so it is emptied too. The maximum of 100
        // and the incoming level of 80 are still set, yet the check goes back to -1: those two do
        // not count for it.
        tippen(s->Mindestbestand, QString());
        EXPECT_EQ(lager(w).field("SALE_INSTANCE_LEVEL_CHECK").asInteger(), -1) << "no level left to check";
        EXPECT_FALSE(s->Pruefvorgang->isEnabled());
        // The warning level alone is enough to bring the configured document back, even with the
        // minimum still empty.
        tippen(s->Meldebestand, "4");
        EXPECT_EQ(lager(w).field("SALE_INSTANCE_LEVEL_CHECK").asInteger(), 2);
        s->NegativerLagerbestandErlaubt->click();
        EXPECT_EQ(lager(w).field("ALLOW_NEGATIVE_STOCK").asInteger(), -1);
    });
}

TEST_F(Produktbestand, TheDemandTriggerTakesTheConfiguredDocumentForDocumentRelatedKinds)
{
    ASSERT_TRUE(grund());
    grund()->geStandardvorgangBedarfsgenerierung = 3;
    aufDerSeite([&](Fenster *w, TFR_ProduktBestand *s) {
        ASSERT_EQ(s->Bedarfsgenerierungsart->count(), 5);
        EXPECT_EQ(s->Bedarfsgenerierungsart->itemText(0), QString("Keine automatische Bedarfsgenerierung"));
        EXPECT_FALSE(s->Ausloesevorgang->isEnabled());
        struct Fall
        {
            int art;
            int vorgang;
            bool aktiv;
        };
        // Kinds 3 and 4 depend on a document and take the configured 3; kinds 1 and 0 store -1 and
        // lock the box. Alternating them makes each step switch the state, so a value left over
        // from the step before would be noticed.
        for (const Fall &f : {Fall{3, 3, true}, Fall{1, -1, false}, Fall{4, 3, true}, Fall{0, -1, false}}) {
            waehlen(s->Bedarfsgenerierungsart, f.art);
            EXPECT_EQ(produktZeile(w).field("DEMAND_GENERATION_KIND").asInteger(), f.art);
            EXPECT_EQ(produktZeile(w).field("DEMAND_GENERATION_INSTANCE").asInteger(), f.vorgang) << f.art;
            EXPECT_EQ(s->Ausloesevorgang->isEnabled(), f.aktiv) << f.art;
        }
    });
}

TEST_F(Produktbestand, ANonPurchaseProductGetsNoDemandAndItsPurchaseControlsAreOff)
{
    // The stored kind 2 does not fit a product that is not purchased. Opening the page must
    // therefore already set it to 0 in the editor's row, before the user touches anything.
    sql("update BAS_PRODUCTS set IS_PURCHASEPRODUCT = 0, DEMAND_GENERATION_KIND = 2 where ID = 1");
    aufDerSeite([&](Fenster *w, TFR_ProduktBestand *s) {
        EXPECT_EQ(produktZeile(w).field("DEMAND_GENERATION_KIND").asInteger(), 0);
        EXPECT_FALSE(s->GroupBoxBedarfsgenerierung->isEnabled());
        EXPECT_FALSE(s->GroupBoxEKVorgaenge->isEnabled());
        EXPECT_FALSE(s->BewertungsartEK->isEnabled());
        EXPECT_FALSE(s->AnteilEK->isEnabled());
        EXPECT_FALSE(s->LabelBestellt->isEnabled());
        QTabWidget *t = s->RzPageControlBestandsinformation;
        // The tab stays in place and is only disabled, so it is found through its page and not
        // through a fixed index.
        EXPECT_FALSE(t->isTabEnabled(t->indexOf(s->TabSheetBestellungsPositionen)));
        // Ticking "Einkaufsprodukt" brings them back.
        w->cxDBCheckBoxEinkaufsprodukt->click();
        EXPECT_TRUE(s->GroupBoxBedarfsgenerierung->isEnabled());
        EXPECT_TRUE(s->GroupBoxEKVorgaenge->isEnabled());
        EXPECT_TRUE(s->BewertungsartEK->isEnabled());
        EXPECT_TRUE(t->isTabEnabled(t->indexOf(s->TabSheetBestellungsPositionen)));
    });
}

TEST_F(Produktbestand, AnIndividualValuationPriceCountsInFull)
{
    aufDerSeite([&](Fenster *w, TFR_ProduktBestand *s) {
        // isVisibleTo asks whether the field would show if the page did, so the result does not
        // depend on the window really being on screen.
        EXPECT_FALSE(s->BewertungspreisVK->isVisibleTo(s));
        EXPECT_DOUBLE_EQ(produktZeile(w).field("VALUATION_PERCENTAGE_SALE").asDouble(), 50);
        // Kind 4 is the individual price. It raises the share from 50 to 100 and locks it, because
        // such a price is not reduced by a percentage.
        waehlen(s->BewertungsartVK, 4);
        EXPECT_DOUBLE_EQ(produktZeile(w).field("VALUATION_PERCENTAGE_SALE").asDouble(), 100);
        EXPECT_FALSE(s->AnteilVK->isEnabled());
        EXPECT_TRUE(s->BewertungspreisVK->isVisibleTo(s));
        EXPECT_TRUE(s->LabelBewertungspreisVK->isVisibleTo(s));
        // Without a price the check names the individual price.
        EXPECT_EQ(w->DM().DatensatzPruefung(), QString("BAS_PRODUCTS.VALUATION_PRICE_SALE"));
        waehlen(s->BewertungsartVK, 2);
        EXPECT_TRUE(s->AnteilVK->isEnabled());
        EXPECT_FALSE(s->BewertungspreisVK->isVisibleTo(s));
        // A share below 0 becomes 100.
        tippen(s->AnteilVK, "-3");
        EXPECT_DOUBLE_EQ(produktZeile(w).field("VALUATION_PERCENTAGE_SALE").asDouble(), 100);
    });
}

// An individual valuation price is one of the product's prices: without the right to see prices
// the page shows neither it nor a way to change the valuation, as the stock overview shows dashes.
TEST_F(Produktbestand, WithoutThePriceRightTheIndividualValuationPriceIsNotShown)
{
    // Both valuations get kind 4 and a price, so the price fields would be showing. Whatever is
    // hidden below is then due to the missing right alone.
    sql("update BAS_PRODUCTS set VALUATION_KIND_PURCHASE = 4, VALUATION_PRICE_PURCHASE = 2.5, VALUATION_PERCENTAGE_PURCHASE = 100, "
        "VALUATION_KIND_SALE = 4, VALUATION_PRICE_SALE = 7.5, VALUATION_PERCENTAGE_SALE = 100 where ID = 1");
    const auto rechte = gridAktionsDienste().rechtErteilt;
    // The pass with the right is the control: it proves that the fields are shown and filled for
    // this data when nothing is withheld.
    for (const bool recht : {true, false}) {
        SCOPED_TRACE(recht);
        // Refuses just the one right and grants the others, so no other restriction can influence
        // the result. The flag is captured by value because the function stays installed beyond
        // the scope of the loop variable.
        gridAktionsDienste().rechtErteilt = [recht](const QString &r) { return recht || r != QLatin1String("xProdukte_PreiseEinsehen"); };
        aufDerSeite([&](Fenster *, TFR_ProduktBestand *s) {
            // The purchase and the sales valuation alike.
            const struct
            {
                QLineEdit *preis;
                QLabel *beschriftung;
                QWidget *art;
                const char *text;
            } seiten[] = {{s->BewertungspreisEK, s->LabelBewertungspreisEK, s->BewertungsartEK, "2,5"},
                          {s->BewertungspreisVK, s->LabelBewertungspreisVK, s->BewertungsartVK, "7,5"}};
            for (const auto &b : seiten) {
                SCOPED_TRACE(b.text);
                EXPECT_EQ(b.preis->isVisibleTo(s), recht);
                EXPECT_EQ(b.beschriftung->isVisibleTo(s), recht);
                EXPECT_EQ(b.art->isEnabledTo(s), recht);
                // The text is compared only when the field may be seen; without the right, the
                // test asks just for hidden fields and a locked kind.
                if (recht)
                    EXPECT_EQ(b.preis->text(), QLatin1String(b.text));
            }
        });
    }
    gridAktionsDienste().rechtErteilt = rechte;
}

TEST_F(Produktbestand, TheSubPagesShowOnlyOpenPositionsAndOpenWhenFirstShown)
{
    aufDerSeite([&](Fenster *, TFR_ProduktBestand *s) {
        // The bookings are the first sub-page and load with the page. The other two queries wait
        // until their tab is shown, so they cost nothing before that.
        EXPECT_TRUE(s->IBOQueryWarenbuchungen->isOpen());
        EXPECT_FALSE(s->IBOQueryAuftragsPositionen->isOpen());
        EXPECT_FALSE(s->IBOQueryBestellungsPositionen->isOpen());
        s->RzPageControlBestandsinformation->setCurrentWidget(s->TabSheetAuftragsPositionen);
        grid::GridView *a = s->cxGridAuftragsPositionenDBTableView;
        // Of the three seeded positions one belongs to another product and one has amount 0, which
        // leaves the one from AU-1.
        ASSERT_EQ(a->rowCount(), 1);
        EXPECT_EQ(text(a, 0, "ORDERNO"), QString("AU-1"));
        EXPECT_EQ(text(a, 0, "POSNO"), QString("1"));
        EXPECT_EQ(a->value(0, a->columnByFieldName("AMOUNT")).toDouble(), 5.0);
        // No delivery was seeded for this order, so delivered is 0 and open is 5 - 0 = 5.
        EXPECT_EQ(a->value(0, a->columnByFieldName("DELIVERY_AMOUNT")).toDouble(), 0.0);
        EXPECT_EQ(a->value(0, a->columnByFieldName("OPEN_AMOUNT")).toDouble(), 5.0);
        // Showing the orders must not load the purchase orders as well; each tab opens its own
        // query.
        EXPECT_FALSE(s->IBOQueryBestellungsPositionen->isOpen());
        s->RzPageControlBestandsinformation->setCurrentWidget(s->TabSheetBestellungsPositionen);
        grid::GridView *b = s->cxGridBestellungsPositionenDBTableView;
        ASSERT_EQ(b->rowCount(), 1) << "neither the complete nor the cancelled position";
        EXPECT_EQ(text(b, 0, "PURCHASE_ORDERNO"), QString("BE-1"));
        EXPECT_EQ(b->value(0, b->columnByFieldName("DELIVERY_AMOUNT")).toDouble(), 2.0);
        EXPECT_EQ(b->value(0, b->columnByFieldName("OPEN_AMOUNT")).toDouble(), 6.0);
    });
}

TEST_F(Produktbestand, TheBuiltInUserSeesTheStockEachBookingLeft)
{
    // The page treats user -100 as the built-in one. The source is set before the editor opens, so
    // the user is known when the columns are set up.
    currentuser::setSource([] { return -100; });
    aufDerSeite([&](Fenster *, TFR_ProduktBestand *s) {
        grid::GridView *b = s->cxGridWarenbuchungenDBTableView;
        EXPECT_TRUE(b->columnByFieldName("RESULTING_AMOUNT")->visible());
        EXPECT_TRUE(b->columnByFieldName("RESULTING_AMOUNT")->visibleForCustomization());
        EXPECT_EQ(text(b, 1, "RESULTING_AMOUNT"), QString("17,00"));
    });
}

TEST_F(Produktbestand, OnlyBookingsMadeByHandOpenForEditing)
{
    aufDerSeite([&](Fenster *, TFR_ProduktBestand *s) {
        grid::GridView *b = s->cxGridWarenbuchungenDBTableView;
        EXPECT_TRUE(s->ActionWarenbuchungNeu->isEnabled());
        // Row 1 is the goods issue from the invoice. The action stays enabled for it and refuses
        // only when triggered, so the user gets an explanation; the booking function must not be
        // reached.
        b->setFocusedRowIndex(1);
        ASSERT_TRUE(s->ActionWarenbuchungBearbeiten->isEnabled());
        dialoge->clear();
        s->ActionWarenbuchungBearbeiten->trigger();
        EXPECT_TRUE(gebucht.isEmpty());
        ASSERT_FALSE(dialoge->requests().isEmpty());
        EXPECT_EQ(dialoge->last().text,
                  QString("Es können nur Warenbuchungen bearbeitet werden, die durch manuelle Bestandskorrekturen entstanden sind."));
        // Row 0 is the manual correction with ID 1, so the function receives product 1 and booking
        // 1.
        b->setFocusedRowIndex(0);
        s->ActionWarenbuchungBearbeiten->trigger();
        ASSERT_EQ(gebucht.size(), 1);
        EXPECT_EQ(gebucht[0], (QPair<int, int>(1, 1)));
        // A new booking passes 0 although row 0 is still focused, so the focused booking must not
        // leak into the call.
        s->ActionWarenbuchungNeu->trigger();
        ASSERT_EQ(gebucht.size(), 2);
        EXPECT_EQ(gebucht[1], (QPair<int, int>(1, 0)));
    });
}

TEST_F(Produktbestand, WithoutAStockHookTheFiguresAreZero)
{
    // Takes away the function the fixture installed, before the window opens and asks for the
    // figures.
    produktBestandsInformationen() = {};
    aufDerSeite([&](Fenster *, TFR_ProduktBestand *s) {
        // Without a source the labels show a formatted zero, with the same two decimals as real
        // figures, and are not left blank.
        for (QLabel *l : {s->AufLager, s->Reserviert, s->Verfuegbar, s->Bestellt})
            EXPECT_EQ(l->text(), QString("0,00"));
    });
}

} // namespace
