// Goods receipts of a purchase order: the options dialog, the frame with its dialog
// "Warenbuchungen verwalten", and the purchase-order list's booking, offscreen.
#include "ProcessingFixture.h"

#include "documents/processing/uFO_WarenbuchungNeuBearbeitenDM.h"
#include "documents/processing/uFO_WarenbuchungenZuVorgangVerwalten01.h"
#include "documents/processing/uFO_WarenbuchungsOptionen01.h"
#include "OwnTransactionRead.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CurrentUser.h"
#include "platform/db/FbConnection.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/grid/DatasetModel.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridView.h"

#include <QAction>
#include <QCoreApplication>
#include <QHeaderView>
#include <QVBoxLayout>
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridWidgets.h"
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

using namespace ferolt::processing;

namespace {

// Drives the goods-receipt dialogs for purchase order 7 without a person at the screen. A callback
// placed in a window hook receives the finished dialog, does the steps a user would do and returns
// the dialog's result, so the calling code carries on as after a closed modal window. Outcomes are
// then compared in the grids and labels, in the lists handed back and in the database, mostly read
// through trans. The seed is one stock-kept position, 71, with 10 ordered and 10 open; tests add
// positions or bookings to it. Hooks and seed have to be in place before the call or action that
// uses them.
class Wareneingang : public ProcessingTest
{
protected:
    // The base set-up runs first because the statements and trans below depend on it.
    void SetUp() override
    {
        ProcessingTest::SetUp();
        sql("insert into BAS_USERS (ID, NAME1, USERNAME, USERGROUPID, HIDDEN) values (7, 'Huber', 'huber', -3, 0)");
        // With this flag product 1 counts as stock-kept, so position 71 appears in the upper grid
        // of the options dialog. Product 2 does not get it here, and its position lands in the
        // lower grid.
        sql("update BAS_PRODUCTS set KEEP_STOCK_RECORD = -1 where ID = 1");
        sql("insert into BAS_STORAGE_AREAS (ID, STORAGE_AREA_NO, LABEL_L01) values (2, '2', 'Außenlager')");
        // An opening stock of 10 that belongs to no order. It carries INSTANCE_TYPE -1 and no
        // PURCHASEORDERPOSID, so the later counts by INSTANCE_TYPE = 7 or PURCHASEORDERPOSID = 71
        // do not pick it up.
        sql("insert into MOV_STOCK_RECORDS (ID, PRODUCTID, RECORD_TYPE, STORAGE_AREA_ID_SOURCE, STORAGE_AREA_ID_TARGET, INSTANCE_TYPE, "
            "AMOUNT, STOCK_RELEVANT) values (gen_id(MOV_STOCK_RECORDS_PRIMARYKEY, 1), 1, 7, 1, 1, -1, 10, -1)");
        // Delivery state 10 is "offen"; the tests below also meet 20 for partly and 30 for
        // completely delivered.
        sql("insert into MOV_PURCHASE_ORDERS (ID, PURCHASE_ORDERNO, CONTACTID, PURCHASE_ORDER_DELIVERYSTATE) values (7, 'B-7', 21, 10)");
        position(71, 1, 10, "'Ware P'");
        // Tests roll trans back or look at the order from a second attachment, and position 71
        // must still be found there. Hence the seed is finished with a commit, and the test begins
        // in a new transaction.
        trans->commit();
        trans->start();
        // Grants any right asked for. Tests about missing rights replace this check.
        warenbuchungRechtPruefung() = [](const QString &) { return true; };
    }
    // The callbacks assigned in the tests often capture local variables by reference. Emptying the
    // hooks ensures that none of them is called once those locals are gone.
    void TearDown() override
    {
        warenbuchungRechtPruefung() = {};
        warenbuchungsOptionenFenster() = {};
        warenbuchungenVerwaltenFenster() = {};
        ProcessingTest::TearDown();
    }
    // A position of purchase order 7, nothing delivered; description null leaves it undescribed.
    void position(int id, int produkt, double menge, const char *beschreibung, int bestellung = 7)
    {
        // Chained arg() calls fill the lowest-numbered placeholder still left, so the calls must
        // follow the numbers, not the order in the statement: the order ID comes last as %6. The
        // description goes in unquoted, which is why callers pass "'Ware P'" with its own quotes
        // or a bare null. The quantity fills both AMOUNT and OPEN_AMOUNT. POSNO is the last digit
        // of the ID: 72 gives '2'.
        sql(QStringLiteral("insert into MOV_PURCHASE_ORDERS_POSITIONS (ID, PURCHASE_ORDERID, POSID, POSNO, POSTYPE, PRODUCTID, PRODUCTNO, "
                           "PRODUCT_BRIEF_DESCRIPTION_L01, PRODUCT_DESCRIPTION_L01, AMOUNT, DELIVERY_AMOUNT, DELIVERY_INPUTAMOUNT, "
                           "OPEN_AMOUNT, DELIVERY_COMPLETE) values (%1, %6, %1, '%2', 0, %3, 'N-%1', %4, %4, %5, 0, 0, %5, 0)")
                .arg(id).arg(id % 10).arg(produkt).arg(QLatin1String(beschreibung)).arg(menge).arg(bestellung));
    }
    // In the test's transaction.
    void exec(const QString &statement) { dm->IB_ConnectionMain.executeImmediate(statement, trans.get()); }
    // The condition is appended to the where clause as it stands. Counts cover the whole table,
    // including the opening stock row if the condition fits it.
    int zeilen(const QString &bedingung) { return wert("select count(*) from MOV_STOCK_RECORDS where " + bedingung).toInt(); }
    // The first column of the first row, read in the given transaction.
    QVariant wertIn(db::FbTransaction *t, const QString &select)
    {
        return firstValue(&dm->IB_ConnectionMain, t, select);
    }

    // The cast is unchecked: the view passed in must really have a DatasetModel behind it.
    static grid::DatasetModel *modell(grid::GridView *v) { return static_cast<grid::DatasetModel *>(v->dataModel()); }
    // Enters a value through the model's edit role, so the reactions to a changed cell (new
    // delivered and open quantities, new labels) run as they do for a typed value. The row is
    // found by position ID and does not depend on sorting. A failed ASSERT leaves this helper but
    // not the calling test.
    static void eingeben(grid::GridView *v, int positionsID, const char *feld, const QVariant &wert)
    {
        grid::DatasetModel *m = modell(v);
        const int zeile = m->locate(QStringLiteral("ID"), positionsID);
        ASSERT_GE(zeile, 0) << positionsID;
        ASSERT_TRUE(m->setData(m->index(zeile, m->fieldIndex(QLatin1String(feld))), wert, Qt::EditRole));
    }
    // The position must be in the grid, since the located row is not checked here. An empty cell
    // reads as 0, because a null QVariant converts to 0.0.
    static double zelle(grid::GridView *v, int positionsID, const char *feld)
    {
        grid::DatasetModel *m = modell(v);
        return m->value(m->locate(QStringLiteral("ID"), positionsID), m->fieldIndex(QLatin1String(feld))).toDouble();
    }

    // The options dialog, driven by the steps; the results as handed back.
    struct Ergebnis
    {
        // 0 after saving; 255 when the dialog was cancelled or its positions could not be read.
        std::uint8_t code = 0;
        TWarenbuchungen buchungen;
        ferolt::documents::TPositionsLieferdatenListe lieferdaten;
        // Doubles as a marker: the dialog is not expected to hand back this state, so finding it
        // afterwards shows that the output was left untouched.
        TLieferStatus status = tlsInPruefung;
    };
    using Schritte = std::function<void(TFO_WarenbuchungsOptionen01 &)>;
    // Installs the hook and then opens the dialog for order 7; the steps therefore run inside the
    // WarenbuchungsOptionenAnzeigen call. The callback refers to this call's parameters, so a
    // later opening needs a hook of its own, which another call of optionen installs. Without t
    // the dialog reads in the test's transaction and sees its uncommitted changes.
    Ergebnis optionen(bool komplett, Schritte schritte, db::FbTransaction *t = nullptr, TSprache sprache = spAlle)
    {
        warenbuchungsOptionenFenster() = [&](TFO_WarenbuchungsOptionen01 &f) {
            // Shown without a modal loop, so the steps follow at once. The result is whatever the
            // button clicked in the steps has set.
            f.show();
            schritte(f);
            f.hide();
            return f.result();
        };
        Ergebnis e;
        e.code = WarenbuchungsOptionenAnzeigen(t ? t : trans.get(), 7, e.buchungen, sprache, e.lieferdaten, e.status, komplett);
        return e;
    }
    // click() runs the connected code before it returns, so result() is already set when the hook
    // reads it.
    static void speichern(TFO_WarenbuchungsOptionen01 &f) { f.ButtonSpeichern->click(); }
};

// Checks one entry at position 71 twice: live in the dialog, where row and labels must follow
// before saving, and then in the lists handed back.
TEST_F(Wareneingang, TheOptionsFollowTheEnteredQuantities)
{
    struct Fall
    {
        double eingabe;
        double eingang, geliefert, offen;
        TLieferStatus status;
        const char *text;
    };
    // With 10 ordered, an entry of 4 leaves 10 - 4 = 6 open. An entry of 12 is taken in full as
    // delivered, but the open quantity stops at 0 and does not become -2. An entry of 0 leaves the
    // order as it was.
    const Fall faelle[] = {
        {4, 4, 4, 6, tlsTeilweiseGeliefert, "teilweise geliefert"},
        {12, 12, 12, 0, tlsVollstaendigGeliefert, "vollständig geliefert"},
        {0, 0, 0, 10, tlsOffen, "offen"},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.eingabe);
        const Ergebnis e = optionen(false, [&](TFO_WarenbuchungsOptionen01 &f) {
            grid::GridView *v = f.cxGridBestandsgefuehrtDBTableView;
            EXPECT_EQ(v->rowCount(), 1);
            EXPECT_EQ(f.cxGridSonstigeDBTableView->rowCount(), 0);
            // Nothing is preset outside complete mode, so the projected state starts as open. That
            // this holds in the second and third pass too shows that the earlier pass stored
            // nothing.
            EXPECT_EQ(f.cxLabelLieferstatus->text(), QStringLiteral("Neuer Lieferstatus des Vorgangs: offen"));
            // This single entry has to update three cells of the row and both labels; nothing else
            // is triggered before the checks.
            eingeben(v, 71, "CHANGE_AMOUNT", fall.eingabe);
            EXPECT_DOUBLE_EQ(zelle(v, 71, "CHANGE_AMOUNT"), fall.eingang);
            EXPECT_DOUBLE_EQ(zelle(v, 71, "DELIVERY_AMOUNT"), fall.geliefert);
            EXPECT_DOUBLE_EQ(zelle(v, 71, "OPEN_AMOUNT"), fall.offen);
            EXPECT_EQ(f.cxLabelVerbleibend->text(), QStringLiteral("Verbleibende, noch zu liefernde Anzahl (gesamt): %1").arg(MengeAlsText(fall.offen)));
            EXPECT_EQ(f.cxLabelLieferstatus->text(), QStringLiteral("Neuer Lieferstatus des Vorgangs: ") + QString::fromUtf8(fall.text));
            speichern(f);
        });
        ASSERT_EQ(e.code, 0);
        EXPECT_EQ(e.status, fall.status);
        // Saving with 0 is a valid save with code 0 and a state, but with empty lists. The
        // continue is needed because the checks below index element 0.
        if (fall.eingang == 0) {
            EXPECT_TRUE(e.buchungen.isEmpty()) << "no entry, no receipt";
            EXPECT_TRUE(e.lieferdaten.isEmpty());
            continue;
        }
        ASSERT_EQ(e.buchungen.size(), 1);
        EXPECT_DOUBLE_EQ(e.buchungen[0].Anzahl, fall.eingang);
        EXPECT_EQ(e.buchungen[0].BestellPosID, 71);
        EXPECT_EQ(e.buchungen[0].BuchungsTyp, tbaetWareneingangEinkauf);
        EXPECT_TRUE(e.buchungen[0].Bestandsfuehrungsrelevant);
        ASSERT_EQ(e.lieferdaten.size(), 1);
        EXPECT_DOUBLE_EQ(e.lieferdaten[0].Liefermenge_Errechnet, fall.geliefert);
        EXPECT_DOUBLE_EQ(e.lieferdaten[0].NochZuLiefern, fall.offen);
        // True for the entry of 12, where nothing is open, and false for 4, where 6 remain.
        EXPECT_EQ(e.lieferdaten[0].IstKomplettGeliefert, fall.offen == 0);
    }
    // Counted after the three passes in one go. The opening stock row has INSTANCE_TYPE -1 and
    // does not disturb the 0.
    EXPECT_EQ(zeilen("INSTANCE_TYPE = 7"), 0) << "the dialog writes nothing";
}

// Complete mode with three positions: 71 stock-kept, 72 not stock-kept, 73 without a description.
// It also covers refused negative input, the storage area on its way into the booking, and
// cancelling.
TEST_F(Wareneingang, CompleteModeTheListedPositionsAndTheStorageArea)
{
    position(72, 2, 5, "'Ware Q'");      // not stock-kept: the lower grid
    position(73, 1, 3, "null");           // no description in any language
    trans->commit();
    trans->start();
    const Ergebnis e = optionen(true, [&](TFO_WarenbuchungsOptionen01 &f) {
        EXPECT_EQ(f.cxGridBestandsgefuehrtDBTableView->rowCount(), 1) << "the undescribed position is not listed";
        EXPECT_EQ(f.cxGridSonstigeDBTableView->rowCount(), 1);
        EXPECT_DOUBLE_EQ(zelle(f.cxGridBestandsgefuehrtDBTableView, 71, "CHANGE_AMOUNT"), 10) << "preset with the open quantity";
        // Nothing remains although position 73 has 3 open: a position that is not listed counts
        // neither in this total nor in the projected state. The presets of 10 and 5 cover the two
        // listed ones.
        EXPECT_EQ(f.cxLabelVerbleibend->text(), QStringLiteral("Verbleibende, noch zu liefernde Anzahl (gesamt): ") + MengeAlsText(0));
        EXPECT_EQ(f.cxLabelLieferstatus->text(), QStringLiteral("Neuer Lieferstatus des Vorgangs: vollständig geliefert"));
        EXPECT_DOUBLE_EQ(zelle(f.cxGridSonstigeDBTableView, 72, "CHANGE_AMOUNT"), 5) << "complete mode: the open quantity";
        // A negative receipt ("-5" typed) is refused with a German message; the cell keeps its value.
        for (grid::GridView *v : {f.cxGridSonstigeDBTableView, f.cxGridBestandsgefuehrtDBTableView}) {
            // Position 72 sits in the lower grid and 71 in the upper one; both grids must refuse
            // in the same way.
            const int id = v == f.cxGridSonstigeDBTableView ? 72 : 71;
            grid::DatasetModel *m = modell(v);
            const double vorher = zelle(v, id, "CHANGE_AMOUNT");
            // Drops the messages of the previous round, so that the count of 1 below belongs to
            // this attempt.
            dialoge->clear();
            // Written directly and not through eingeben, which expects the model to accept the
            // value. The text "-5" stands for what a cell editor would deliver.
            EXPECT_FALSE(m->setData(m->index(m->locate(QStringLiteral("ID"), id), m->fieldIndex(QStringLiteral("CHANGE_AMOUNT"))),
                                    QStringLiteral("-5"), Qt::EditRole));
            EXPECT_DOUBLE_EQ(zelle(v, id, "CHANGE_AMOUNT"), vorher) << "not made 0";
            ASSERT_EQ(dialoge->requests().size(), 1);
            EXPECT_EQ(dialoge->last().text,
                      QStringLiteral("Die gelieferte Anzahl darf nicht negativ sein. Bitte geben Sie 0 oder eine positive Anzahl ein."));
            // A hint to the person, not a fault of the program.
            EXPECT_EQ(dialoge->last().caption, QStringLiteral("Hinweis..."));
        }
        // The heading reads in German spelling.
        bool ueberschrift = false;
        // The title may belong to any group box in the dialog, so the loop gathers a match over
        // the whole tree of children.
        for (QGroupBox *g : f.findChildren<QGroupBox *>())
            ueberschrift |= g->title() == QStringLiteral("Positionen mit bestandsgeführten Produkten");
        EXPECT_TRUE(ueberschrift);
        // A single storage area is chosen, and the booking below carries it as source and as
        // target alike.
        eingeben(f.cxGridBestandsgefuehrtDBTableView, 71, "STORAGE_AREA_ID", 2);
        // The lower grid does not even offer the storage area for display, as its positions move
        // no stock.
        EXPECT_FALSE(f.cxGridSonstigeDBTableView->columnByFieldName(QStringLiteral("STORAGE_AREA_ID"))->visibleForCustomization());
        speichern(f);
    });
    ASSERT_EQ(e.code, 0);
    EXPECT_EQ(e.status, tlsVollstaendigGeliefert);
    // The size is asserted first because the following lines index the list.
    ASSERT_EQ(e.buchungen.size(), 2);
    EXPECT_EQ(e.buchungen[0].BestellPosID, 71) << "stock-kept first";
    EXPECT_EQ(e.buchungen[0].LagerortIDQuelle, 2);
    EXPECT_EQ(e.buchungen[0].LagerortIDZiel, 2);
    EXPECT_EQ(e.buchungen[1].BestellPosID, 72);
    // Product 2 is not stock-kept, so its receipt is recorded without counting for the stock.
    EXPECT_FALSE(e.buchungen[1].Bestandsfuehrungsrelevant);

    // Cancelling leaves the outputs as they were.
    Ergebnis abbruch = optionen(true, [](TFO_WarenbuchungsOptionen01 &f) { f.ButtonAbbrechen->click(); });
    // The presets of 10 and 5 were on display, yet cancelling hands back neither bookings nor a
    // state; the start values of Ergebnis are still there.
    EXPECT_EQ(abbruch.code, 255);
    EXPECT_TRUE(abbruch.buchungen.isEmpty());
    EXPECT_EQ(abbruch.status, tlsInPruefung);
}

// Complete mode presets every open position; a position that did not come is set back to 0 and
// stays 0: it is neither booked nor counted as delivered.
TEST_F(Wareneingang, InCompleteModeAPositionSetToNothingStaysOpen)
{
    // Product 2 puts this position in the lower grid, beside the seeded position 71 in the upper
    // one.
    position(72, 2, 5, "'Ware Q'");
    trans->commit();
    trans->start();
    const Ergebnis e = optionen(true, [&](TFO_WarenbuchungsOptionen01 &f) {
        grid::GridView *unten = f.cxGridSonstigeDBTableView;
        EXPECT_DOUBLE_EQ(zelle(unten, 72, "CHANGE_AMOUNT"), 5);
        // An entered 0 must stay distinct from "nothing entered yet". The recalculation set off by
        // this entry would otherwise put the preset of 5 back and book goods that did not arrive.
        eingeben(unten, 72, "CHANGE_AMOUNT", 0);
        EXPECT_DOUBLE_EQ(zelle(unten, 72, "CHANGE_AMOUNT"), 0) << "not the open quantity again";
        EXPECT_DOUBLE_EQ(zelle(unten, 72, "DELIVERY_AMOUNT"), 0);
        EXPECT_DOUBLE_EQ(zelle(unten, 72, "OPEN_AMOUNT"), 5);
        // Of 15 ordered, the 10 of position 71 are preset as delivered and the 5 of position 72
        // are left.
        EXPECT_EQ(f.cxLabelVerbleibend->text(), QStringLiteral("Verbleibende, noch zu liefernde Anzahl (gesamt): ") + MengeAlsText(5));
        EXPECT_EQ(f.cxLabelLieferstatus->text(), QStringLiteral("Neuer Lieferstatus des Vorgangs: teilweise geliefert"));
        speichern(f);
    });
    ASSERT_EQ(e.code, 0);
    EXPECT_EQ(e.status, tlsTeilweiseGeliefert);
    ASSERT_EQ(e.buchungen.size(), 1);
    EXPECT_EQ(e.buchungen[0].BestellPosID, 71);
    // The zeroed position is absent from the delivery data, not reported with a quantity of 0, so
    // the caller has no reason to touch its row.
    ASSERT_EQ(e.lieferdaten.size(), 1);
    EXPECT_EQ(e.lieferdaten[0].PositionsID, 71);
    // The delivered quantity as entered is the one computed; the position stores it.
    EXPECT_DOUBLE_EQ(e.lieferdaten[0].Liefermenge_Eingegeben, 10);
    EXPECT_DOUBLE_EQ(e.lieferdaten[0].Liefermenge_Errechnet, 10);
}

// Two starting points other than an open order: one without open positions, where the dialog still
// opens and can be saved, and one whose positions cannot be read, where it must not open.
TEST_F(Wareneingang, ADeliveredOrderAndALoadError)
{
    // The header keeps its state 10. The dialog nevertheless announces a complete delivery, so its
    // state comes from the positions. The change is uncommitted and visible to the dialog because
    // it reads in the same transaction.
    exec("update MOV_PURCHASE_ORDERS_POSITIONS set DELIVERY_AMOUNT = 10, OPEN_AMOUNT = 0, DELIVERY_COMPLETE = -1 where ID = 71");
    const Ergebnis e = optionen(false, [&](TFO_WarenbuchungsOptionen01 &f) {
        EXPECT_EQ(f.cxGridBestandsgefuehrtDBTableView->rowCount(), 0);
        EXPECT_EQ(f.cxGridSonstigeDBTableView->rowCount(), 0);
        EXPECT_EQ(f.cxLabelVerbleibend->text(), QStringLiteral("Verbleibende, noch zu liefernde Anzahl (gesamt): ") + MengeAlsText(0));
        EXPECT_EQ(f.cxLabelLieferstatus->text(), QStringLiteral("Neuer Lieferstatus des Vorgangs: vollständig geliefert"));
        speichern(f);
    });
    // Saving without a listed row succeeds and still hands back the state; only the two lists stay
    // empty.
    EXPECT_EQ(e.code, 0);
    EXPECT_TRUE(e.buchungen.isEmpty());
    EXPECT_TRUE(e.lieferdaten.isEmpty());
    EXPECT_EQ(e.status, tlsVollstaendigGeliefert);

    // A position query that fails (a row another workstation changes, read without waiting): the
    // message, and no dialog with a part of the list.
    trans->rollback();
    // The rollback before this line gives up the uncommitted change to position 71. Otherwise the
    // second attachment would run into that change with its own update of the row.
    auto andere = datenbank.attachAnother();
    db::FbTransaction fremd(andere.get());
    fremd.start();
    andere->executeImmediate(QStringLiteral("update MOV_PURCHASE_ORDERS_POSITIONS set AMOUNT = 11 where ID = 71"), &fremd);
    // In Firebird, a read-committed transaction without record versions does not fall back to the
    // last committed row when a newer uncommitted one exists. Without waiting, the read fails at
    // once and the test does not hang on the other transaction.
    db::TransactionOptions o;
    o.wait = false;
    o.recordVersion = false;
    db::FbTransaction ohneWarten(&dm->IB_ConnectionMain, o);
    // Set by the steps, which run only if the dialog is opened after all.
    bool geoeffnet = false;
    dialoge->clear();
    const Ergebnis fehler = optionen(false, [&](TFO_WarenbuchungsOptionen01 &) { geoeffnet = true; }, &ohneWarten);
    // Releases the row before the checks, so that it is no longer held if an ASSERT ends the test
    // early.
    fremd.rollback();
    EXPECT_EQ(fehler.code, 255);
    EXPECT_FALSE(geoeffnet);
    ASSERT_FALSE(dialoge->requests().isEmpty());
    // The wording may arrive as the message's text or as its instruction; either counts.
    EXPECT_TRUE(dialoge->last().text.contains(QStringLiteral("Beim Einlesen der Vorgangspositionen ist ein Fehler aufgetreten!")) ||
                dialoge->last().instruction.contains(QStringLiteral("Beim Einlesen der Vorgangspositionen ist ein Fehler aufgetreten!")));
}

// The dialog "Warenbuchungen verwalten", driven through its frame.
class Verwalten : public Wareneingang
{
protected:
    using FrameSchritte = std::function<void(TFR_WarenbuchungenZuVorgangVerwalten01 &, db::FbTransaction *)>;
    // Runs the steps on the dialog's frame and then closes it with save or cancel. With a null
    // transaction the dialog works in one of its own, otherwise in the caller's; the steps receive
    // the one actually used, so they can read uncommitted changes. The return value is 0 after
    // saving and 254 after cancelling.
    std::uint8_t verwalten(db::FbTransaction *t, FrameSchritte schritte, bool speichern)
    {
        warenbuchungenVerwaltenFenster() = [&](TFO_WarenbuchungenZuVorgangVerwalten01 &f) {
            // The frame pointer and the data module used below are read after this call, which
            // builds the frame.
            f.FrameAufbauen();
            // Reported without leaving the callback: if the frame is missing, the steps are
            // skipped but the dialog is still closed by its button.
            EXPECT_NE(f.ZeigerAufWarenbuchungsFrame, nullptr);
            if (f.ZeigerAufWarenbuchungsFrame)
                schritte(*f.ZeigerAufWarenbuchungsFrame, f.ZeigerAufWarenbuchungsDatenModul->transaktion());
            (speichern ? f.ButtonSpeichern : f.ButtonAbbrechen)->click();
            return f.result();
        };
        // The order's ID comes before the kind of document here, while
        // WarenbuchungenZuVorgangFrameErzeugen takes them the other way round. For a purchase
        // order with ID 7 both happen to be 7.
        return WarenbuchungenZuVorgangVerwalten(t, 7, 7, false);
    }
    // The options dialog enters the quantity at position 71 and saves.
    void eingangVon(double menge)
    {
        // This only prepares the entry; the booking happens when a receipt action is triggered
        // afterwards. The quantity is captured by value because the callback outlives this call.
        // It stays installed, so a second trigger would enter the same quantity again.
        warenbuchungsOptionenFenster() = [menge](TFO_WarenbuchungsOptionen01 &f) {
            eingeben(f.cxGridBestandsgefuehrtDBTableView, 71, "CHANGE_AMOUNT", menge);
            f.ButtonSpeichern->click();
            return f.result();
        };
    }
    // Deletes the booking in row 0, so the grid must have one.
    void erstesLoeschen(TFR_WarenbuchungenZuVorgangVerwalten01 &fr)
    {
        fr.cxGridWarenbuchungenDBTableView->selectRow(0, false);
        EXPECT_TRUE(fr.ActionWarenbuchungenLoeschen->isEnabled());
        // The answer has to be queued beforehand, because the confirmation question comes up while
        // trigger() is still running.
        dialoge->queue(ferolt::ui::ButtonYes);
        fr.ActionWarenbuchungenLoeschen->trigger();
    }
};

TEST_F(Verwalten, ReceiptAndDeletionOnTheDialogsOwnTransaction)
{
    // The cancelled pass comes first: it must leave the order as seeded, and the saving pass
    // relies on that when it expects exactly one row after a receipt of 4.
    for (const bool speichern : {false, true}) {
        SCOPED_TRACE(speichern ? "Speichern" : "Abbrechen");
        // The dialog opens its own transaction here, so the steps read through t; its uncommitted
        // rows belong to that transaction and not to trans.
        const std::uint8_t r = verwalten(nullptr, [&](TFR_WarenbuchungenZuVorgangVerwalten01 &fr, db::FbTransaction *t) {
            eingangVon(4);
            fr.ActionWareneingaengeErfassen->trigger();
            EXPECT_EQ(fr.cxGridWarenbuchungenDBTableView->rowCount(), 1);
            EXPECT_DOUBLE_EQ(wertIn(t, "select AMOUNT from MOV_STOCK_RECORDS where PURCHASEORDERPOSID = 71").toDouble(), 4);
            EXPECT_DOUBLE_EQ(wertIn(t, "select DELIVERY_AMOUNT from MOV_PURCHASE_ORDERS_POSITIONS where ID = 71").toDouble(), 4);
            EXPECT_EQ(wertIn(t, "select PURCHASE_ORDER_DELIVERYSTATE from MOV_PURCHASE_ORDERS where ID = 7").toInt(), 20);
            EXPECT_EQ(fr.LabelLieferstatus->text(), QStringLiteral("teilweise geliefert"));
            EXPECT_EQ(fr.LabelBereitsGeliefert->text(), MengeAlsText(4)) << "in the configured amount format";
            EXPECT_EQ(fr.LabelNochZuLiefern->text(), MengeAlsText(6));
            // The saving pass stops with 4 booked. The cancelled pass goes on to delete and book
            // again, so that cancelling has a receipt, a deletion and another receipt to undo.
            if (speichern)
                return;
            erstesLoeschen(fr);
            EXPECT_EQ(fr.cxGridWarenbuchungenDBTableView->rowCount(), 0);
            EXPECT_EQ(wertIn(t, "select count(*) from MOV_STOCK_RECORDS where PURCHASEORDERPOSID = 71").toInt(), 0);
            // The deletion takes the header back too: from 20 to 10, with the delivery date empty
            // again.
            EXPECT_EQ(wertIn(t, "select PURCHASE_ORDER_DELIVERYSTATE from MOV_PURCHASE_ORDERS where ID = 7").toInt(), 10);
            EXPECT_TRUE(wertIn(t, "select DELIVERY_DATE from MOV_PURCHASE_ORDERS where ID = 7").isNull());
            // The 4 go back to the position: 6 open plus 4 gives the ordered 10.
            EXPECT_DOUBLE_EQ(wertIn(t, "select OPEN_AMOUNT from MOV_PURCHASE_ORDERS_POSITIONS where ID = 71").toDouble(), 10);
            eingangVon(2);
            fr.ActionWareneingaengeErfassen->trigger();
        }, speichern);
        // A new transaction lets the following checks read what is committed now, not a state from
        // before the dialog.
        trans->commit();
        trans->start();
        if (!speichern) {
            EXPECT_EQ(r, 254);
            EXPECT_EQ(zeilen("PURCHASEORDERPOSID = 71"), 0) << "Abbrechen undoes the visit";
            EXPECT_EQ(wert("select PURCHASE_ORDER_DELIVERYSTATE from MOV_PURCHASE_ORDERS where ID = 7").toInt(), 10);
            EXPECT_DOUBLE_EQ(wert("select OPEN_AMOUNT from MOV_PURCHASE_ORDERS_POSITIONS where ID = 71").toDouble(), 10);
        } else {
            EXPECT_EQ(r, 0);
            EXPECT_EQ(zeilen("PURCHASEORDERPOSID = 71"), 1);
            EXPECT_EQ(wert("select PURCHASE_ORDER_DELIVERYSTATE from MOV_PURCHASE_ORDERS where ID = 7").toInt(), 20);
        }
    }
}

// With a transaction handed in, cancelling must undo the dialog's work and nothing else; a
// rollback of the whole transaction would take the caller's changes with it.
TEST_F(Verwalten, CancelInACallersTransactionGoesBackToTheSavepoint)
{
    // An uncommitted change to the very header row whose delivery state the dialog also updates.
    // The undo must therefore restore the state and keep the note in the same row.
    exec("update MOV_PURCHASE_ORDERS set NOTES = 'vorher' where ID = 7");
    const std::uint8_t r = verwalten(trans.get(), [&](TFR_WarenbuchungenZuVorgangVerwalten01 &fr, db::FbTransaction *t) {
        EXPECT_EQ(t, trans.get());
        eingangVon(4);
        fr.ActionWareneingaengeErfassen->trigger();
        erstesLoeschen(fr);
        // After 4 booked and deleted, the complete delivery books 10. One row is left at that
        // moment, and it has to vanish on cancel.
        eingangVon(10);
        fr.ActionKomplettlieferung->trigger();
        EXPECT_EQ(zeilen("PURCHASEORDERPOSID = 71"), 1);
    }, false);
    EXPECT_EQ(r, 254);
    // Read without restarting trans: the transaction is still active, and the undo already shows
    // in it.
    EXPECT_EQ(zeilen("PURCHASEORDERPOSID = 71"), 0);
    EXPECT_EQ(wert("select PURCHASE_ORDER_DELIVERYSTATE from MOV_PURCHASE_ORDERS where ID = 7").toInt(), 10);
    EXPECT_EQ(wert("select NOTES from MOV_PURCHASE_ORDERS where ID = 7").toString(), QStringLiteral("vorher")) << "the caller's work stays";
    // The third argument is the kind of document. 2 is refused with 255, although an order with ID
    // 7 exists.
    EXPECT_EQ(WarenbuchungenZuVorgangVerwalten(trans.get(), 7, 2, false), 255) << "only purchase orders";
}

// A complete delivery blocks further receipts but not the deletion of a booking, since deleting is
// the way back to an open order.
TEST_F(Verwalten, ACompletelyDeliveredOrderRefusesReceiptsButDeletes)
{
    const std::uint8_t r = verwalten(trans.get(), [&](TFR_WarenbuchungenZuVorgangVerwalten01 &fr, db::FbTransaction *) {
        eingangVon(10);
        fr.ActionWareneingaengeErfassen->trigger();
        EXPECT_EQ(wert("select PURCHASE_ORDER_DELIVERYSTATE from MOV_PURCHASE_ORDERS where ID = 7").toInt(), 30);
        EXPECT_FALSE(wert("select DELIVERY_DATE from MOV_PURCHASE_ORDERS where ID = 7").isNull());
        bool geoeffnet = false;
        // Replaces the entering hook by one that records being opened. Should the dialog come up,
        // the rejected result keeps it from booking anything.
        warenbuchungsOptionenFenster() = [&](TFO_WarenbuchungsOptionen01 &) {
            geoeffnet = true;
            return int(QDialog::Rejected);
        };
        // Both receipt actions must stop at the message. The list is cleared in each round, so
        // exactly one message per action is proven.
        for (QAction *a : {fr.ActionWareneingaengeErfassen, fr.ActionKomplettlieferung}) {
            dialoge->clear();
            a->trigger();
            ASSERT_EQ(dialoge->requests().size(), 1);
            EXPECT_EQ(dialoge->last().text, QStringLiteral("Der Lieferstatus des Vorgangs ist \"vollständig geliefert\".\n\n"
                                                           "Aus diesem Grund können keine Wareneingänge zu diesem Vorgang erfasst werden."));
        }
        EXPECT_FALSE(geoeffnet);
        // Deleting the 10 takes the state from 30 straight to 10, as no other receipt is left.
        erstesLoeschen(fr);
        EXPECT_EQ(wert("select PURCHASE_ORDER_DELIVERYSTATE from MOV_PURCHASE_ORDERS where ID = 7").toInt(), 10);
        EXPECT_EQ(fr.LabelLieferstatus->text(), QStringLiteral("offen"));
    }, true);
    EXPECT_EQ(r, 0);
}

// Inside the editor the frame writes the stock row itself but leaves position and header alone. It
// passes the new figures to the listener, as the editor has those rows in hand.
TEST_F(Verwalten, TheEditorHostedFrameWritesStockRowsOnlyAndTellsTheEditor)
{
    QWidget host;
    TFR_WarenbuchungenZuVorgangVerwaltenDM *modul = nullptr;
    TFR_WarenbuchungenZuVorgangVerwalten01 *frame = nullptr;
    // The flag after the language makes the frame read-only, the next one says that it is hosted
    // in the editor. They are followed by the kind of document and its ID. Module and frame come
    // back through the reference arguments.
    ASSERT_EQ(WarenbuchungenZuVorgangFrameErzeugen(modul, frame, trans.get(), true, spDeutsch, false, true, 7, 7, &host), 0);
    ASSERT_NE(frame, nullptr);
    QList<std::pair<TLieferStatus, ferolt::documents::TPositionsLieferdatenListe>> gemeldet;
    // Assigned before the first action, because the notification is sent while the action runs.
    // The reports are collected in order, so their number can be checked as well as their content.
    modul->pub_VorgangsAktualisierungsEvent = [&](QObject *sender, TLieferStatus s, const ferolt::documents::TPositionsLieferdatenListe &l) {
        EXPECT_EQ(sender, frame);
        gemeldet.append({s, l});
    };
    eingangVon(12);
    frame->ActionWareneingaengeErfassen->trigger();
    EXPECT_EQ(zeilen("PURCHASEORDERPOSID = 71"), 1);
    // The stock row from the same receipt is already there, so these zeros show that the frame
    // deliberately leaves the position to the listener.
    EXPECT_DOUBLE_EQ(wert("select DELIVERY_AMOUNT from MOV_PURCHASE_ORDERS_POSITIONS where ID = 71").toDouble(), 0) << "positions unchanged";
    EXPECT_EQ(wert("select PURCHASE_ORDER_DELIVERYSTATE from MOV_PURCHASE_ORDERS where ID = 7").toInt(), 10) << "header unchanged";
    ASSERT_EQ(gemeldet.size(), 1);
    EXPECT_EQ(gemeldet[0].first, tlsVollstaendigGeliefert);
    ASSERT_EQ(gemeldet[0].second.size(), 1);
    // 12 received on 10 ordered is reported as 12 delivered with 0 open, not -2.
    EXPECT_DOUBLE_EQ(gemeldet[0].second[0].Liefermenge_Errechnet, 12);
    EXPECT_DOUBLE_EQ(gemeldet[0].second[0].NochZuLiefern, 0);

    // The editor saves what it heard; undoing 12 of 10 gives delivered 0, open 10.
    exec("update MOV_PURCHASE_ORDERS_POSITIONS set DELIVERY_AMOUNT = 12, DELIVERY_INPUTAMOUNT = 12, OPEN_AMOUNT = 0, DELIVERY_COMPLETE = -1 "
         "where ID = 71");
    // The deletion starts from the stored 12, which the statement above had to supply in the
    // editor's place: 12 - 12 = 0 delivered, 10 - 0 = 10 open.
    erstesLoeschen(*frame);
    EXPECT_EQ(zeilen("PURCHASEORDERPOSID = 71"), 0);
    EXPECT_DOUBLE_EQ(wert("select DELIVERY_AMOUNT from MOV_PURCHASE_ORDERS_POSITIONS where ID = 71").toDouble(), 12) << "positions unchanged";
    // One more report, not two: the deletion notifies once, with the position no longer complete.
    ASSERT_EQ(gemeldet.size(), 2);
    EXPECT_EQ(gemeldet[1].first, tlsOffen);
    ASSERT_EQ(gemeldet[1].second.size(), 1);
    EXPECT_DOUBLE_EQ(gemeldet[1].second[0].Liefermenge_Errechnet, 0);
    EXPECT_DOUBLE_EQ(gemeldet[1].second[0].NochZuLiefern, 10);
    EXPECT_FALSE(gemeldet[1].second[0].IstKomplettGeliefert);
    // Releasing also sets both pointers to null, so they can be used for another frame.
    EXPECT_EQ(WarenbuchungenZuVorgangDatenmodulFreigeben(modul, frame, 3), 0);
    EXPECT_EQ(modul, nullptr);
    EXPECT_EQ(frame, nullptr);
}

// After a deletion in the editor the stored header still says completely delivered until the order
// is saved. The frame must go by the state it has just worked out, or it would refuse new
// receipts.
TEST_F(Verwalten, InTheEditorDeletingTheReceiptOfADeliveredOrderOpensItForReceiptsAgain)
{
    // The complete delivery is seeded consistently in three places: a receipt of 10, the position
    // with 0 open and the header with state 30.
    sql("insert into MOV_STOCK_RECORDS (ID, PRODUCTID, RECORD_TYPE, STORAGE_AREA_ID_SOURCE, STORAGE_AREA_ID_TARGET, INSTANCE_TYPE, "
        "INSTANCE_ID, PURCHASEORDERPOSID, AMOUNT, STOCK_RELEVANT, RECORD_DATE) values (gen_id(MOV_STOCK_RECORDS_PRIMARYKEY, 1), 1, 3, 1, 1, 7, 7, 71, "
        "10, -1, current_timestamp)");
    sql("update MOV_PURCHASE_ORDERS_POSITIONS set DELIVERY_AMOUNT = 10, DELIVERY_INPUTAMOUNT = 10, OPEN_AMOUNT = 0, DELIVERY_COMPLETE = -1 "
        "where ID = 71");
    sql("update MOV_PURCHASE_ORDERS set PURCHASE_ORDER_DELIVERYSTATE = 30 where ID = 7");
    trans->commit();
    trans->start();
    QWidget host;
    TFR_WarenbuchungenZuVorgangVerwaltenDM *modul = nullptr;
    TFR_WarenbuchungenZuVorgangVerwalten01 *frame = nullptr;
    ASSERT_EQ(WarenbuchungenZuVorgangFrameErzeugen(modul, frame, trans.get(), true, spDeutsch, false, true, 7, 7, &host), 0);
    ASSERT_NE(frame, nullptr);
    WarenbuchungenZuVorgangAktualisieren(modul, frame, spDeutsch); // the editor, showing the page
    EXPECT_EQ(frame->LabelLieferstatus->text(), QStringLiteral("vollständig geliefert"));
    ASSERT_EQ(frame->cxGridWarenbuchungenDBTableView->rowCount(), 1);
    // As the editor does: the positions are posted at once, the head's state only when the order is saved.
    modul->pub_VorgangsAktualisierungsEvent = [&](QObject *, TLieferStatus, const ferolt::documents::TPositionsLieferdatenListe &l) {
        // Plays the editor's part: the reported figures go into the positions, while the header is
        // left at 30 on purpose. The flag is stored as -1 for complete and 0 for not complete.
        for (const ferolt::documents::TPositionsLieferdaten &d : l)
            exec(QStringLiteral("update MOV_PURCHASE_ORDERS_POSITIONS set DELIVERY_AMOUNT = %1, DELIVERY_INPUTAMOUNT = %2, OPEN_AMOUNT = %3, "
                                "DELIVERY_COMPLETE = %4 where ID = %5")
                     .arg(d.Liefermenge_Errechnet).arg(d.Liefermenge_Eingegeben).arg(d.NochZuLiefern).arg(d.IstKomplettGeliefert ? -1 : 0)
                     .arg(d.PositionsID));
    };
    erstesLoeschen(*frame);
    EXPECT_EQ(zeilen("PURCHASEORDERPOSID = 71"), 0);
    EXPECT_EQ(frame->LabelNochZuLiefern->text(), MengeAlsText(10));
    // The header row still holds 30 here, so the label proves that the frame does not reread the
    // state from it.
    EXPECT_EQ(frame->LabelLieferstatus->text(), QStringLiteral("offen")) << "the state the deletion gave, not the stored one";

    bool geoeffnet = false;
    warenbuchungsOptionenFenster() = [&](TFO_WarenbuchungsOptionen01 &f) {
        geoeffnet = true;
        eingeben(f.cxGridBestandsgefuehrtDBTableView, 71, "CHANGE_AMOUNT", 4);
        f.ButtonSpeichern->click();
        return f.result();
    };
    // The confirmation question of the deletion is among the recorded messages and must go, as the
    // check below expects none.
    dialoge->clear();
    frame->ActionWareneingaengeErfassen->trigger();
    EXPECT_TRUE(geoeffnet) << "no refusal as completely delivered";
    EXPECT_TRUE(dialoge->requests().isEmpty());
    // The sum is 4 and not 14: the seeded 10 were deleted before the new receipt.
    EXPECT_DOUBLE_EQ(wert("select sum(AMOUNT) from MOV_STOCK_RECORDS where PURCHASEORDERPOSID = 71").toDouble(), 4);
    EXPECT_EQ(frame->LabelLieferstatus->text(), QStringLiteral("teilweise geliefert"));
    EXPECT_EQ(WarenbuchungenZuVorgangDatenmodulFreigeben(modul, frame, 3), 0);

    // Outside the editor a listener hears of receipts only: the frame resets the rows of a deletion itself.
    ASSERT_EQ(WarenbuchungenZuVorgangFrameErzeugen(modul, frame, trans.get(), true, spDeutsch, false, false, 7, 7, &host), 0);
    // The new frame is not hosted in the editor, so its listener merely counts calls. The 4 booked
    // above are still in the same transaction and are the booking deleted next.
    int gehoert = 0;
    modul->pub_VorgangsAktualisierungsEvent = [&](QObject *, TLieferStatus, const ferolt::documents::TPositionsLieferdatenListe &) { ++gehoert; };
    erstesLoeschen(*frame);
    EXPECT_EQ(gehoert, 0);
    // No listener updated the position this time. The frame itself returned the 4 to the 6 open,
    // which gives 10.
    EXPECT_DOUBLE_EQ(wert("select OPEN_AMOUNT from MOV_PURCHASE_ORDERS_POSITIONS where ID = 71").toDouble(), 10);
    eingangVon(3);
    frame->ActionWareneingaengeErfassen->trigger();
    // The deletion was not announced, the receipt of 3 is, so the count goes from 0 to 1.
    EXPECT_EQ(gehoert, 1);
    EXPECT_EQ(WarenbuchungenZuVorgangDatenmodulFreigeben(modul, frame, 3), 0);
}

// 10 ordered, 10 and one more received: deleting the one more in the editor leaves the position complete.
TEST_F(Verwalten, InTheEditorDeletingTheOverDeliveryLeavesThePositionCompleteWithItsDate)
{
    // Matches the DELIVERY_DATE seeded below; the comparison at the end needs the same minute.
    const QDateTime geliefert(QDate(2026, 12, 1), QTime(10, 0));
    // Two separate bookings of 10 and 1, so that the surplus can be deleted by itself. Together
    // they give the 11 stored as delivered.
    for (const double menge : {10.0, 1.0})
        sql(QStringLiteral("insert into MOV_STOCK_RECORDS (ID, PRODUCTID, RECORD_TYPE, STORAGE_AREA_ID_SOURCE, STORAGE_AREA_ID_TARGET, "
                           "INSTANCE_TYPE, INSTANCE_ID, PURCHASEORDERPOSID, AMOUNT, STOCK_RELEVANT, RECORD_DATE) values "
                           "(gen_id(MOV_STOCK_RECORDS_PRIMARYKEY, 1), 1, 3, 1, 1, 7, 7, 71, %1, -1, current_timestamp)")
                .arg(menge));
    sql("update MOV_PURCHASE_ORDERS_POSITIONS set DELIVERY_AMOUNT = 11, DELIVERY_INPUTAMOUNT = 11, OPEN_AMOUNT = 0, DELIVERY_COMPLETE = -1, "
        "DELIVERY_DATE = '2026-12-01 10:00' where ID = 71");
    sql("update MOV_PURCHASE_ORDERS set PURCHASE_ORDER_DELIVERYSTATE = 30 where ID = 7");
    trans->commit();
    trans->start();
    QWidget host;
    TFR_WarenbuchungenZuVorgangVerwaltenDM *modul = nullptr;
    TFR_WarenbuchungenZuVorgangVerwalten01 *frame = nullptr;
    ASSERT_EQ(WarenbuchungenZuVorgangFrameErzeugen(modul, frame, trans.get(), true, spDeutsch, false, true, 7, 7, &host), 0);
    ASSERT_NE(frame, nullptr);
    WarenbuchungenZuVorgangAktualisieren(modul, frame, spDeutsch);
    ASSERT_EQ(frame->cxGridWarenbuchungenDBTableView->rowCount(), 2);
    QList<std::pair<TLieferStatus, ferolt::documents::TPositionsLieferdatenListe>> gemeldet;
    modul->pub_VorgangsAktualisierungsEvent = [&](QObject *, TLieferStatus s, const ferolt::documents::TPositionsLieferdatenListe &l) {
        gemeldet.append({s, l});
    };
    // erstesLoeschen does not fit here, as it takes row 0, the booking of 10.
    frame->cxGridWarenbuchungenDBTableView->selectRow(1, false); // the later booking, the one more
    dialoge->queue(ferolt::ui::ButtonYes);
    frame->ActionWarenbuchungenLoeschen->trigger();
    EXPECT_DOUBLE_EQ(wert("select sum(AMOUNT) from MOV_STOCK_RECORDS where PURCHASEORDERPOSID = 71").toDouble(), 10);
    ASSERT_EQ(gemeldet.size(), 1);
    // 11 - 1 = 10 still covers the 10 ordered, so the state remains complete although a receipt
    // was deleted.
    EXPECT_EQ(gemeldet[0].first, tlsVollstaendigGeliefert);
    ASSERT_EQ(gemeldet[0].second.size(), 1);
    const ferolt::documents::TPositionsLieferdaten &d = gemeldet[0].second[0];
    EXPECT_DOUBLE_EQ(d.Liefermenge_Errechnet, 10);
    EXPECT_DOUBLE_EQ(d.Liefermenge_Eingegeben, 10);
    EXPECT_DOUBLE_EQ(d.NochZuLiefern, 0);
    EXPECT_TRUE(d.IstKomplettGeliefert) << "nothing is missing";
    // The date is handed over as stored. An empty or new date would make the listener overwrite
    // the day on which the position was completed.
    EXPECT_EQ(d.Lieferdatum, geliefert);
    EXPECT_EQ(WarenbuchungenZuVorgangDatenmodulFreigeben(modul, frame, 3), 0);
}

// Position 72 refers to product 0, for which there is no product to take a name from, so number
// and text in the receipts grid must come from the position itself. The same frame then shows how
// columns follow the language and the user.
TEST_F(Verwalten, AFreeProductsReceiptAndTheLanguageColumn)
{
    sql("update BAS_PRODUCTS set BRIEF_DESCRIPTION_L02 = 'Product P' where ID = 1");
    position(72, 0, 3, "'Sonderteil'");
    // The English text exists at the position; the one set for product 1 above must not appear in
    // this row.
    sql("update MOV_PURCHASE_ORDERS_POSITIONS set PRODUCT_BRIEF_DESCRIPTION_L02 = 'special part' where ID = 72");
    trans->commit();
    trans->start();
    QWidget host;
    TFR_WarenbuchungenZuVorgangVerwaltenDM *modul = nullptr;
    TFR_WarenbuchungenZuVorgangVerwalten01 *frame = nullptr;
    ASSERT_EQ(WarenbuchungenZuVorgangFrameErzeugen(modul, frame, trans.get(), true, spEnglisch, false, false, 7, 7, &host), 0);
    warenbuchungsOptionenFenster() = [](TFO_WarenbuchungsOptionen01 &f) {
        EXPECT_EQ(f.SpracheInGebrauch(), spEnglisch) << "the frame's language reaches the dialog";
        // A position without a stock-kept product is listed in the lower grid, so the entry is
        // made there.
        eingeben(f.cxGridSonstigeDBTableView, 72, "CHANGE_AMOUNT", 3);
        f.ButtonSpeichern->click();
        return f.result();
    };
    frame->ActionWareneingaengeErfassen->trigger();
    EXPECT_EQ(wert("select STOCK_RELEVANT from MOV_STOCK_RECORDS where PURCHASEORDERPOSID = 72").toInt(), 0);
    grid::GridView *v = frame->cxGridWarenbuchungenDBTableView;
    ASSERT_EQ(v->rowCount(), 1);
    // The helper position() numbers ID 72 as '2' and gives it the product number N-72.
    EXPECT_EQ(v->value(0, v->columnByFieldName(QStringLiteral("POSNO"))).toString(), QStringLiteral("2"));
    EXPECT_EQ(v->value(0, v->columnByFieldName(QStringLiteral("PRODUCTNO"))).toString(), QStringLiteral("N-72"));
    grid::GridColumn *englisch = v->columnByFieldName(QStringLiteral("BRIEF_DESCRIPTION_L02"));
    EXPECT_TRUE(englisch->visible());
    EXPECT_FALSE(v->columnByFieldName(QStringLiteral("BRIEF_DESCRIPTION_L01"))->visible());
    // The column for the ninth language is present in the grid but cannot be chosen by the user.
    EXPECT_FALSE(v->columnByFieldName(QStringLiteral("BRIEF_DESCRIPTION_L09"))->visibleForCustomization());
    EXPECT_EQ(v->value(0, englisch).toString(), QStringLiteral("special part"));
    EXPECT_FALSE(v->columnByFieldName(QStringLiteral("RESULTING_AMOUNT"))->visible()) << "only for the built-in user";

    // -100 is the ID of the built-in user. The change shows once the two calls below have run;
    // they also switch the language to German.
    currentuser::setSource([] { return -100; });
    WarenbuchungenZuVorgangAktualisieren(modul, frame, spDeutsch);
    frame->NachDemErstellen();
    EXPECT_TRUE(v->columnByFieldName(QStringLiteral("RESULTING_AMOUNT"))->visible());
    EXPECT_TRUE(v->columnByFieldName(QStringLiteral("BRIEF_DESCRIPTION_L01"))->visible());
    EXPECT_FALSE(englisch->visible());
    // Puts an ordinary user back, so that nothing afterwards runs with the built-in user's view.
    currentuser::setSource([] { return 7; });
    WarenbuchungenZuVorgangDatenmodulFreigeben(modul, frame, 3);
}

// The receipts grid lays its columns out once they are all there: its header shows the visible
// columns in the order they were made, at their set widths, and hides the others.
TEST_F(Verwalten, TheReceiptsHeaderShowsTheVisibleColumnsInTheirOrder)
{
    QWidget host;
    // A layout created with a widget as parent installs itself there and is owned by it, so
    // host.layout() below is not null.
    new QVBoxLayout(&host);
    TFR_WarenbuchungenZuVorgangVerwaltenDM *modul = nullptr;
    TFR_WarenbuchungenZuVorgangVerwalten01 *frame = nullptr;
    ASSERT_EQ(WarenbuchungenZuVorgangFrameErzeugen(modul, frame, trans.get(), true, spDeutsch, false, false, 7, 7, &host), 0);
    host.layout()->addWidget(frame);
    host.resize(900, 400);
    host.show();
    // Lets the pending show and resize events run first; the section widths compared below are
    // settled by then.
    QCoreApplication::processEvents();
    grid::GridView *v = frame->cxGridWarenbuchungenDBTableView;
    QHeaderView *h = frame->cxGridWarenbuchungen->body()->header();
    auto *kopf = static_cast<grid::GridHeaderView *>(h);
    // Two lists of field names built independently: one from the header in visual order, one from
    // the view's columns in the order of their creation.
    QStringList gezeigt, erwartet;
    // i is the position on screen, s the model column behind it. Hidden sections are skipped.
    for (int i = 0; i < h->count(); ++i)
        if (const int s = h->logicalIndex(i); !h->isSectionHidden(s))
            gezeigt << v->rowModel()->headerData(s, Qt::Horizontal).toString();
    for (grid::GridColumn *c : v->columns())
        if (c->visible()) {
            erwartet << c->fieldName();
            // At least its width, and wide enough for its whole caption.
            EXPECT_GE(h->sectionSize(c->sourceColumn()), std::max(c->width(), kopf->captionWidth(c->sourceColumn())))
                << c->caption().toStdString();
        }
    // A fixed number keeps the comparison meaningful, since two empty lists would be equal as
    // well.
    EXPECT_EQ(gezeigt.size(), 6);
    EXPECT_EQ(gezeigt, erwartet);
    // value() returns an empty string for a missing index, so a short list fails the check and
    // does not abort the test.
    EXPECT_EQ(gezeigt.value(0), QStringLiteral("RECORD_DATE"));
    EXPECT_EQ(gezeigt.value(5), QStringLiteral("AMOUNT"));
    WarenbuchungenZuVorgangDatenmodulFreigeben(modul, frame, 3);
}

// Three reasons for the frame to refuse work, with different outcomes: a missing right gives a
// message, read-only mode disables the actions silently, and a missing or unsuitable document
// yields no frame.
TEST_F(Verwalten, RightsReadOnlyAndAMissingOrder)
{
    QWidget host;
    TFR_WarenbuchungenZuVorgangVerwaltenDM *modul = nullptr;
    TFR_WarenbuchungenZuVorgangVerwalten01 *frame = nullptr;
    ASSERT_EQ(WarenbuchungenZuVorgangFrameErzeugen(modul, frame, trans.get(), false, spAlle, false, false, 7, 7, &host), 0);
    // Books 4 first, so that there is a row whose deletion can be refused.
    eingangVon(4);
    frame->ActionWareneingaengeErfassen->trigger();
    ASSERT_EQ(zeilen("PURCHASEORDERPOSID = 71"), 1);

    bool geoeffnet = false;
    warenbuchungsOptionenFenster() = [&](TFO_WarenbuchungsOptionen01 &) {
        geoeffnet = true;
        return int(QDialog::Rejected);
    };
    for (const char *ohne : {"xWarenbuchungen_Neu", "xWarenbuchungen_Loeschen"}) {
        SCOPED_TRACE(ohne);
        // Takes away one named right and grants the others, so the refusal is tied to that right.
        warenbuchungRechtPruefung() = [ohne](const QString &recht) { return recht != QLatin1String(ohne); };
        dialoge->clear();
        frame->cxGridWarenbuchungenDBTableView->selectRow(0, false);
        (QLatin1String(ohne) == QLatin1String("xWarenbuchungen_Neu") ? frame->ActionKomplettlieferung : frame->ActionWarenbuchungenLoeschen)
            ->trigger();
        // No answer was queued for the deletion: the message about the right must be the sole one,
        // without a confirmation question before it.
        ASSERT_EQ(dialoge->requests().size(), 1);
        EXPECT_EQ(dialoge->last().caption, QStringLiteral("Fehlende Rechte..."));
        EXPECT_EQ(zeilen("PURCHASEORDERPOSID = 71"), 1);
    }
    EXPECT_FALSE(geoeffnet);
    // With the rights back, what blocks the actions below can be put down to read-only mode.
    warenbuchungRechtPruefung() = [](const QString &) { return true; };
    WarenbuchungenZuVorgangDatenmodulFreigeben(modul, frame, 3);

    // Read-only by the flag and by a read-only transaction: the bookings shown, no action.
    db::TransactionOptions lesen;
    lesen.readOnly = true;
    db::FbTransaction nurLesen(&dm->IB_ConnectionMain, lesen);
    // The second transaction does not see uncommitted work of trans, so the booking of 4 is
    // committed before the frame looks for it.
    trans->commit();
    trans->start();
    // First the flag with an ordinary transaction, then the read-only transaction with the flag
    // off; either must be enough.
    for (const bool flag : {true, false}) {
        SCOPED_TRACE(flag ? "flag" : "transaction");
        ASSERT_EQ(WarenbuchungenZuVorgangFrameErzeugen(modul, frame, flag ? trans.get() : &nurLesen, false, spAlle, flag, false, 7, 7, &host), 0);
        EXPECT_EQ(frame->cxGridWarenbuchungenDBTableView->rowCount(), 1);
        frame->cxGridWarenbuchungenDBTableView->selectRow(0, false);
        for (QAction *a : {frame->ActionWareneingaengeErfassen, frame->ActionKomplettlieferung, frame->ActionWarenbuchungenLoeschen}) {
            EXPECT_FALSE(a->isEnabled());
            dialoge->clear();
            // A disabled action cannot be triggered, so the methods behind the actions are called
            // directly. They have to refuse by themselves, without a message.
            frame->WareneingaengeErfassen(false);
            frame->WarenbuchungenLoeschen();
            EXPECT_TRUE(dialoge->requests().isEmpty());
        }
        EXPECT_FALSE(geoeffnet);
        EXPECT_EQ(zeilen("PURCHASEORDERPOSID = 71"), 1);
        // Released in each round, as the same two pointers receive the next frame.
        WarenbuchungenZuVorgangDatenmodulFreigeben(modul, frame, 3);
    }

    dialoge->clear();
    // An unknown ID gives 254 with a message and no frame. An unsuitable kind of document, 2
    // below, gives 255.
    EXPECT_EQ(WarenbuchungenZuVorgangFrameErzeugen(modul, frame, trans.get(), false, spAlle, false, false, 7, 99, &host), 254);
    EXPECT_EQ(frame, nullptr);
    ASSERT_EQ(dialoge->requests().size(), 1);
    EXPECT_EQ(dialoge->last().text, QStringLiteral("Es wurde keine Bestellung mit der ID 99 gefunden."));
    EXPECT_EQ(WarenbuchungenZuVorgangFrameErzeugen(modul, frame, trans.get(), false, spAlle, false, false, 2, 7, &host), 255);
    WarenbuchungenZuVorgangDatenmodulFreigeben(modul, frame, 3);
}

// Booking from the order list runs in the transaction handed in and also ends it: committed on
// success, rolled back on failure. The stock row, the position and the header must change together
// or not at all.
TEST_F(Wareneingang, TheListsBookingCommitsOrRollsBack)
{
    warenbuchungsOptionenFenster() = [](TFO_WarenbuchungsOptionen01 &f) {
        eingeben(f.cxGridBestandsgefuehrtDBTableView, 71, "CHANGE_AMOUNT", 4);
        f.ButtonSpeichern->click();
        return f.result();
    };
    // The header is held on another workstation: the state cannot be stored, nothing stays.
    auto andere = datenbank.attachAnother();
    db::FbTransaction fremd(andere.get());
    fremd.start();
    // The open change on the second attachment holds the header row. The booking thus fails at the
    // header and must take back the stock row and the position as well.
    andere->executeImmediate(QStringLiteral("update MOV_PURCHASE_ORDERS set NOTES = 'x' where ID = 7"), &fremd);
    dialoge->clear();
    EXPECT_EQ(WareneingangZurBestellungErfassen(trans.get(), 7, false), 254);
    EXPECT_FALSE(dialoge->requests().isEmpty());
    // Gives the header row free, so that the second attempt below can store the state.
    fremd.rollback();
    // The failed booking has ended trans, so it must be started again before anything is read.
    trans->start();
    EXPECT_EQ(zeilen("PURCHASEORDERPOSID = 71"), 0);
    EXPECT_DOUBLE_EQ(wert("select OPEN_AMOUNT from MOV_PURCHASE_ORDERS_POSITIONS where ID = 71").toDouble(), 10);

    EXPECT_EQ(WareneingangZurBestellungErfassen(trans.get(), 7, false), 0);
    // Seen from another attachment: committed.
    db::FbTransaction lesen(andere.get());
    db::FbQuery q(andere.get(), &lesen);
    q.sql() << QStringLiteral("select p.DELIVERY_AMOUNT, o.PURCHASE_ORDER_DELIVERYSTATE, (select count(*) from MOV_STOCK_RECORDS s where "
                              "s.PURCHASEORDERPOSID = 71) from MOV_PURCHASE_ORDERS_POSITIONS p join MOV_PURCHASE_ORDERS o on o.ID = "
                              "p.PURCHASE_ORDERID where p.ID = 71");
    q.open();
    // One receipt of 4 on 10 ordered: 4 delivered, state 20, a single stock row.
    EXPECT_DOUBLE_EQ(q.fieldByIndex(0).asDouble(), 4);
    EXPECT_EQ(q.fieldByIndex(1).asInteger(), 20);
    EXPECT_EQ(q.fieldByIndex(2).asInteger(), 1);
    q.close();
    lesen.commit();

    // With the rights refused, the same call returns 254, the code of the failed booking; the
    // message caption tells the two apart.
    warenbuchungRechtPruefung() = [](const QString &) { return false; };
    dialoge->clear();
    EXPECT_EQ(WareneingangZurBestellungErfassen(trans.get(), 7, true), 254);
    EXPECT_EQ(dialoge->last().caption, QStringLiteral("Fehlende Rechte..."));
}

} // namespace
