// The stock-and-demand check after saving, the order-proposal queue and its wizard, offscreen on
// a real database.
#include "ProcessingFixture.h"
#include "TestScreen.h"
#include "OwnTransactionRead.h"

#include "documents/model/DocumentEditorEntries.h"
#include "documents/processing/uFR_Bestellvorschlaege01.h"
#include "documents/processing/uFO_BestandsUndBedarfsOptionen01.h"
#include "documents/processing/uFO_BestellvorschlaegeVerarbeiten01.h"
#include "documents/processing/uFO_WarenbuchungNeuBearbeitenDM.h"
#include "documents/processing/uUN_Bestellvorschlaege.h"
#include "documents/processing/uUN_Warenbuchungen.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_BenutzerDatensatzSperrung.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_EventRegistrierung.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "ui/grids/ListTitleBar.h"
#include "ui/grids/uUN_Tabellenfilter.h"
#include "platform/ui/PickList.h"
#include "platform/db/FbConnection.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/memtable/MemTable.h"
#include "platform/ui/grid/DatasetModel.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"
#include "platform/ui/grid/GridWidgets.h"

#include <QBrush>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <functional>
#include <vector>

using namespace ferolt::processing;
using ferolt::documents::TErstellterVorgang;
using ferolt::documents::TErstellteVorgangsListe;
using ferolt::documents::documentEditorEntries;
using ferolt::documents::TGespeicherteBestellungen;

namespace {

// Base fixture for the stock check. Product 1 starts with 10 in stock and an order over 8, so 2
// stay available. Against a minimum of 5 that is 3 short, and it also reaches the outgoing warning
// level of 2. Most expected figures below derive from these numbers, so a change in SetUp shifts
// them.
class Bedarf : public ProcessingTest
{
protected:
    // Runs the base setup first because dm and trans are used right after it. The rows are written
    // through trans and stay uncommitted here. A test that lets code read through another
    // transaction has to commit first, as Assistent does.
    void SetUp() override
    {
        ProcessingTest::SetUp();
        exec("insert into BAS_USERS (ID, NAME1, USERNAME, USERGROUPID, HIDDEN) values (7, 'Huber', 'huber', -3, 0)");
        // Both products are marked stock-kept and purchasable. Tests switch one flag off to prove
        // its effect: a product that is not stock-kept is not checked at all, and one that is not
        // a purchase product gets no document-based proposal.
        exec("update BAS_PRODUCTS set KEEP_STOCK_RECORD = -1, IS_PURCHASEPRODUCT = -1 where ID in (1, 2)");
        exec("insert into MOV_STOCK_RECORDS (ID, PRODUCTID, RECORD_TYPE, STORAGE_AREA_ID_SOURCE, STORAGE_AREA_ID_TARGET, INSTANCE_TYPE, "
             "AMOUNT, STOCK_RELEVANT) values (gen_id(MOV_STOCK_RECORDS_PRIMARYKEY, 1), 1, 7, 1, 1, -1, 10, -1)");
        // The one set of limits for product 1: minimum 5 and warning level 2 for outgoing goods,
        // maximum 30 and warning level 25 for incoming goods. SALE_INSTANCE_LEVEL_CHECK = 1 ties
        // the sales checks to orders, and ALLOW_NEGATIVE_STOCK = -1 allows the stock to fall below
        // zero. Tests adjust this row by its ID 1.
        exec("insert into BAS_PRODUCT_STORAGE_CONDITIONS (ID, PRODUCTID, STORAGE_AREA_ID, MIN_STOCK_LEVEL, WARN_LEVEL_OUTGOING_GOODS, "
             "SALE_INSTANCE_LEVEL_CHECK, ALLOW_NEGATIVE_STOCK, MAX_STOCK_LEVEL, WARN_LEVEL_INCOMING_GOODS) values (1, 1, 1, 5, 2, 1, -1, 30, 25)");
        exec("insert into MOV_ORDERS (ID, ORDERNO) values (1, 'A-1')");
        // Position 11 belongs to order 1. Its ID is what the generated entries carry as
        // PositionsID and what a queue row names in ORDERPOSID. The two descriptions let a test
        // tell language 0 or 1 from language 2.
        exec("insert into MOV_ORDERS_POSITIONS (ID, ORDERID, POSID, POSNO, POSTYPE, PRODUCTID, PRODUCTNO, PRODUCT_BRIEF_DESCRIPTION_L01, "
             "PRODUCT_BRIEF_DESCRIPTION_L02, AMOUNT) values (11, 1, 1, '1', 0, 1, 'P-1', 'Ware', 'goods', 8)");
        // Grants each right except the one to create purchase orders, which follows the member
        // recht. The lambda reads the member at the moment of the question, so a test can switch
        // the right between two calls without installing a new hook.
        warenbuchungRechtPruefung() = [this](const QString &r) { return recht || r != QLatin1String("xBestellungen_Neu"); };
    }
    // The hooks outlive a single test, while the lambdas placed in them refer to this fixture or
    // to locals of a test body. They are therefore emptied here, before the base class takes down
    // the database, so that the next test starts without them.
    void TearDown() override
    {
        warenbuchungRechtPruefung() = {};
        bestandsUndBedarfsOptionenFenster() = {};
        bestellvorschlaegeFenster() = {};
        bestellvorschlagLieferantenAuswahl() = {};
        documentEditorEntries().BestellungNeu = {};
        ProcessingTest::TearDown();
    }
    // Executes inside the test's own transaction. Code that is handed trans.get() sees the change
    // at once; code with a transaction of its own sees it only after trans has been committed.
    void exec(const QString &statement) { dm->IB_ConnectionMain.executeImmediate(statement, trans.get()); }
    // Builds the list the document editor would pass after saving one document. Going by the
    // tables the tests fill, art 1 is an order, 2 a delivery note, 3 an invoice and 7 a purchase
    // order. The language and the list of touched products keep their defaults unless the test
    // sets them.
    static TErstellteVorgangsListe vorgang(int art, int id)
    {
        TErstellterVorgang v;
        v.VorgangsArt = ferolt::documents::TVorgangsArt(art);
        v.VorgangsID = id;
        return {v};
    }
    // What the dialog showed for the one row, and how it ended.
    struct Gezeigt
    {
        bool offen = false;
        // The start values are none of the states the tests expect. A dialog that never opened, or
        // opened without rows, therefore cannot satisfy an expectation about a state by accident.
        int zeilen = 0, melde = -9, bestand = -9, aktion = -9;
        double fehl = -1;
        bool bestaetigen = true, rot = false;
        QString bestandTitel, kurz, grund; // the reason shown when "Bestätigen" is off
    };
    // Runs the check and plays the user. The installed hook stands in for showing the dialog: it
    // prepares the window, copies what row 0 shows into g, then presses one button. The return
    // value is the check's own result, for example 0 for a normal end or 255 when a forbidden
    // stock level stops the save. The entries to be generated arrive in aus.
    std::uint8_t pruefen(const TErstellteVorgangsListe &liste, Gezeigt &g, TBedarfsgenerierungsEintraege &aus, bool bestaetigen = true)
    {
        bestandsUndBedarfsOptionenFenster() = [&](TFO_BestandsUndBedarfsOptionen01 &f) {
            // Has to come before anything is read, since the grid's rows, captions and button
            // states are looked up straight afterwards.
            f.Vorbereiten();
            g.offen = true;
            grid::GridView *v = f.cxGridBestandsgefuehrteProdukteDBTableView;
            auto *m = static_cast<grid::DatasetModel *>(v->dataModel());
            g.zeilen = m->rowCount();
            // Reads row 0 of the model by field name, so the test does not depend on the order or
            // visibility of the columns. It may be used only when a row exists, hence the test on
            // g.zeilen below.
            const auto zelle = [&](const char *feld) { return m->value(0, m->fieldIndex(QLatin1String(feld))); };
            if (g.zeilen > 0) {
                g.melde = zelle("WARN_LEVEL_STATE").toInt();
                g.bestand = zelle("STOCK_LEVEL_STATE").toInt();
                g.aktion = zelle("ACTION_TO_EXECUTE").toInt();
                g.fehl = zelle("MISSING_AMOUNT").toDouble();
                g.kurz = zelle("PRODUCT_BRIEF_DESCRIPTION").toString();
                // The model signals a forbidden stock level through the cell's background. A valid
                // brush means the cell is coloured; an invalid variant means it has the normal
                // look.
                g.rot = m->data(m->index(0, m->fieldIndex(QStringLiteral("STOCK_LEVEL_STATE"))), Qt::BackgroundRole).isValid();
            }
            g.bestandTitel = v->columnByFieldName(QStringLiteral("STOCK_LEVEL_STATE"))->caption();
            g.bestaetigen = f.ButtonBestaetigen->isEnabled();
            // isHidden asks whether the label itself was hidden. isVisible would not do here,
            // because a child of a window that has not been shown is never visible, and the reason
            // would then always seem to be missing.
            if (auto *l = f.findChild<QLabel *>(QStringLiteral("LabelGrund")); l && !l->isHidden())
                g.grund = l->text();
            // The coloured cell must explain itself and a plain one must not: the tooltip is empty
            // exactly when the cell is not red. Below, the button's tooltip has to repeat the
            // label's reason, which is an empty string when no reason is shown.
            if (g.zeilen > 0)
                EXPECT_EQ(m->data(m->index(0, m->fieldIndex(QStringLiteral("STOCK_LEVEL_STATE"))), Qt::ToolTipRole).toString().isEmpty(), !g.rot);
            EXPECT_EQ(f.ButtonBestaetigen->toolTip(), g.grund);
            (bestaetigen ? f.ButtonBestaetigen : f.ButtonAbbrechen)->click();
            // A click on a disabled button does nothing, so with a forbidden stock level the
            // dialog would still be undecided after "Bestätigen". Pressing "Abbrechen" then ends
            // it in the one way that is left.
            if (f.result() != QDialog::Accepted && bestaetigen)
                f.ButtonAbbrechen->click();
            return f.result();
        };
        return BestandsUndBedarfsPruefungDurchfuehren(trans.get(), liste, true, true, aus, false);
    }
    bool recht = true;
};

// Walks one order through the kinds of demand generation. The stock figures stay the same, so what
// changes between the cases is the action and, for a document-based proposal, the missing amount.
TEST_F(Bedarf, TheCheckOfAnOrder)
{
    struct Fall
    {
        const char *was;
        const char *vorher;
        bool recht;
        int melde, bestand, aktion;
        double fehl;
        bool hinweis;
    };
    // The cases build on each other and cannot be reordered. The case without the right has no
    // statement of its own and keeps kind 2 from the row above; the last one changes only the
    // instance and keeps kind 3. A minimum-based case misses 5 - (10 - 8) = 3, while the
    // document-based one asks for the whole position, 8. Once kind 3 names delivery notes, the
    // order gets no action and the missing amount is 3 again.
    const Fall faelle[] = {
        {"no demand generation", "update BAS_PRODUCTS set DEMAND_GENERATION_KIND = 0 where ID = 1", true, 1, 1, 0, 3, false},
        {"minimum-based proposal", "update BAS_PRODUCTS set DEMAND_GENERATION_KIND = 1 where ID = 1", true, 1, 1, 1, 3, false},
        {"minimum-based direct order", "update BAS_PRODUCTS set DEMAND_GENERATION_KIND = 2 where ID = 1", true, 1, 1, 2, 3, false},
        {"direct order without the right", nullptr, false, 1, 1, 1, 3, true},
        {"document-based proposal on orders", "update BAS_PRODUCTS set DEMAND_GENERATION_KIND = 3, DEMAND_GENERATION_INSTANCE = 1 where ID = 1",
         true, 1, 1, 1, 8, false},
        {"document-based on delivery notes", "update BAS_PRODUCTS set DEMAND_GENERATION_INSTANCE = 2 where ID = 1", true, 1, 1, 0, 3, false},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        if (f.vorher)
            exec(QLatin1String(f.vorher));
        recht = f.recht;
        // Cleared for each case, because the number of messages is compared per case: one when the
        // direct order is turned into a proposal for lack of the right, otherwise none.
        dialoge->clear();
        Gezeigt g;
        TBedarfsgenerierungsEintraege aus;
        EXPECT_EQ(pruefen(vorgang(1, 1), g, aus), 0);
        ASSERT_TRUE(g.offen);
        EXPECT_EQ(g.zeilen, 1);
        EXPECT_EQ(g.melde, f.melde);
        EXPECT_EQ(g.bestand, f.bestand);
        EXPECT_EQ(g.aktion, f.aktion);
        EXPECT_DOUBLE_EQ(g.fehl, f.fehl);
        EXPECT_EQ(g.bestandTitel, QStringLiteral("Mindestbestand"));
        EXPECT_EQ(g.kurz, QStringLiteral("Ware")) << "language 0 reads slot 01";
        EXPECT_EQ(dialoge->requests().size(), f.hinweis ? 1 : 0);
        if (f.hinweis) {
            EXPECT_TRUE(dialoge->last().text.startsWith(QStringLiteral("Da Sie über das Benutzerrecht zum Erstellen von Bestellungen nicht")));
        }
        // Only rows with an action become entries. The action in the entry is the one the dialog
        // showed, so without the right to order it is 1, not the 2 set at the product.
        ASSERT_EQ(aus.size(), f.aktion == 0 ? 0 : 1);
        if (!aus.isEmpty()) {
            EXPECT_EQ(aus[0].ProduktID, 1);
            EXPECT_EQ(aus[0].PositionsID, 11);
            EXPECT_EQ(aus[0].AuszufuehrendeAktion, f.aktion);
            EXPECT_DOUBLE_EQ(aus[0].Fehlbestand, f.fehl);
            EXPECT_EQ(aus[0].Vorgangsnummer, QStringLiteral("A-1"));
        }
    }
    // The minimum kept and the warning level reached: shown, but the minimum-based kind proposes nothing.
    exec("update BAS_PRODUCTS set DEMAND_GENERATION_KIND = 1 where ID = 1");
    // With 2 available and a minimum of 1 nothing is missing, yet the warning level of 2 is still
    // reached. The dialog therefore opens with warning state 1 and stock state 0, and no entry is
    // generated.
    exec("update BAS_PRODUCT_STORAGE_CONDITIONS set MIN_STOCK_LEVEL = 1 where ID = 1");
    Gezeigt g;
    TBedarfsgenerierungsEintraege aus;
    EXPECT_EQ(pruefen(vorgang(1, 1), g, aus), 0);
    ASSERT_TRUE(g.offen);
    EXPECT_EQ(g.melde, 1);
    EXPECT_EQ(g.bestand, 0);
    EXPECT_EQ(g.aktion, 0);
    EXPECT_TRUE(aus.isEmpty());
}

// Two rules are covered: a position takes part in the check when at least one of its language
// slots holds real text, and the text shown comes from the slot of the document's language, even
// if that slot is empty.
TEST_F(Bedarf, ADescriptionInAnyLanguageMakesThePositionCheckedAndTheDocumentsLanguageIsShown)
{
    exec("update BAS_PRODUCTS set DEMAND_GENERATION_KIND = 1 where ID = 1");
    struct Fall
    {
        const char *was;
        const char *beschreibungen; // the assignments of the position's brief descriptions
        int sprache;
        bool geprueft;
        const char *gezeigt;
    };
    // gezeigt is null where the position must not be checked, and the empty string where it is
    // checked but has no text in the language asked for. In the fourth case only slot 07 is filled
    // and the document's language is 3, so the dialog opens with an empty description.
    const Fall faelle[] = {
        {"the document's language", "PRODUCT_BRIEF_DESCRIPTION_L02 = 'goods'", 2, true, "goods"},
        {"language 0 shows slot 01", "PRODUCT_BRIEF_DESCRIPTION_L02 = 'goods'", 0, true, "Ware"},
        {"the last language", "PRODUCT_BRIEF_DESCRIPTION_L10 = 'varer'", 10, true, "varer"},
        {"only another language is described", "PRODUCT_BRIEF_DESCRIPTION_L01 = null, PRODUCT_BRIEF_DESCRIPTION_L07 = 'x'", 3, true, ""},
        {"blanks and a tab are no description",
         "PRODUCT_BRIEF_DESCRIPTION_L01 = '   ', PRODUCT_BRIEF_DESCRIPTION_L02 = null, PRODUCT_BRIEF_DESCRIPTION_L05 = ascii_char(9)", 0,
         false, nullptr},
        {"no description at all", "PRODUCT_BRIEF_DESCRIPTION_L01 = null, PRODUCT_BRIEF_DESCRIPTION_L02 = ''", 0, false, nullptr},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        // Puts the position back to a known state first. Each case assigns only some of the slots,
        // so without this reset the 'varer' of slot 10 would still count as a description in the
        // later cases that expect none.
        exec("update MOV_ORDERS_POSITIONS set PRODUCT_BRIEF_DESCRIPTION_L01 = 'Ware', PRODUCT_BRIEF_DESCRIPTION_L02 = 'goods', "
             "PRODUCT_BRIEF_DESCRIPTION_L05 = null, PRODUCT_BRIEF_DESCRIPTION_L07 = null, PRODUCT_BRIEF_DESCRIPTION_L10 = null where ID = 11");
        exec(QStringLiteral("update MOV_ORDERS_POSITIONS set %1 where ID = 11").arg(QLatin1String(f.beschreibungen)));
        TErstellteVorgangsListe liste = vorgang(1, 1);
        // decltype takes the type from the field itself, so the test's plain int is converted to
        // whatever type the list entry uses for its language.
        liste[0].Sprache = decltype(liste[0].Sprache)(f.sprache);
        Gezeigt g;
        TBedarfsgenerierungsEintraege aus;
        EXPECT_EQ(pruefen(liste, g, aus), 0);
        EXPECT_EQ(g.offen, f.geprueft);
        // The description is compared only when the dialog is expected; in the other cases gezeigt
        // is null and must not be turned into a string.
        if (f.geprueft)
            EXPECT_EQ(g.kurz, QString::fromUtf8(f.gezeigt));
    }
}

// One order position is taken through five situations in sequence. Each step changes the rows left
// by the step before, so the order of the blocks matters.
TEST_F(Bedarf, ForbiddenNegativeStockOtherChecksAndNothingToShow)
{
    // 12 ordered of 10 in stock, negative stock not allowed.
    exec("update MOV_ORDERS_POSITIONS set AMOUNT = 12 where ID = 11");
    exec("update BAS_PRODUCT_STORAGE_CONDITIONS set ALLOW_NEGATIVE_STOCK = 0 where ID = 1");
    Gezeigt g;
    TBedarfsgenerierungsEintraege aus;
    // 10 - 12 = -2 with negative stock forbidden. The helper tries "Bestätigen", finds it disabled
    // and falls back to "Abbrechen". The result 255 sets this end apart from an ordinary cancel,
    // which returns 0 as the next call shows.
    EXPECT_EQ(pruefen(vorgang(1, 1), g, aus), 255) << "only Abbrechen is left, and the editor does not save";
    EXPECT_TRUE(g.rot);
    EXPECT_FALSE(g.bestaetigen);
    EXPECT_TRUE(g.grund.contains(QStringLiteral("keinen negativen Bestand zulässt"))) << "the dialog says why";
    EXPECT_TRUE(aus.isEmpty());
    exec("update BAS_PRODUCT_STORAGE_CONDITIONS set ALLOW_NEGATIVE_STOCK = -1 where ID = 1");
    Gezeigt erlaubt;
    EXPECT_EQ(pruefen(vorgang(1, 1), erlaubt, aus, false), 0) << "cancelled without a forbidden stock";
    EXPECT_FALSE(erlaubt.rot);
    EXPECT_TRUE(erlaubt.grund.isEmpty());

    // The checks belong to delivery notes: not checked, and with nothing else the dialog stays shut.
    exec("update BAS_PRODUCT_STORAGE_CONDITIONS set SALE_INSTANCE_LEVEL_CHECK = 2 where ID = 1");
    exec("update BAS_PRODUCTS set DEMAND_GENERATION_KIND = 3, DEMAND_GENERATION_INSTANCE = 1 where ID = 1");
    // The state 4 stands for a check that does not apply: the limits now belong to delivery notes,
    // while an order is being saved. The dialog still opens, because kind 3 with instance 1 asks
    // for a proposal on each order.
    Gezeigt nicht;
    EXPECT_EQ(pruefen(vorgang(1, 1), nicht, aus), 0);
    EXPECT_EQ(nicht.melde, 4);
    EXPECT_EQ(nicht.bestand, 4);
    exec("update BAS_PRODUCTS set DEMAND_GENERATION_KIND = 0 where ID = 1");
    // With the demand generation switched off as well, the row has neither a finding nor an
    // action, and the dialog is not opened. offen keeping its default proves that the hook was not
    // called.
    Gezeigt leer;
    EXPECT_EQ(pruefen(vorgang(1, 1), leer, aus), 0);
    EXPECT_FALSE(leer.offen) << "nothing worth showing";

    // Queued proposals that cover the position leave it out.
    exec("update BAS_PRODUCT_STORAGE_CONDITIONS set SALE_INSTANCE_LEVEL_CHECK = 1 where ID = 1");
    // The position orders 12 and an open queue row for the same position already asks for 12.
    // Nothing is left to propose, so the position drops out, although 12 ordered against 10 in
    // stock would otherwise be a finding.
    exec("insert into MOV_PURCHASE_QUEUES (ID, QUEUE_STATE, PRODUCTID, ORDERPOSID, MISSING_AMOUNT) values (1, 0, 1, 11, 12)");
    Gezeigt gedeckt;
    EXPECT_EQ(pruefen(vorgang(1, 1), gedeckt, aus), 0);
    EXPECT_FALSE(gedeckt.offen);
    // An empty list is a valid call and ends with 0.
    EXPECT_EQ(BestandsUndBedarfsPruefungDurchfuehren(trans.get(), {}, true, true, aus, false), 0);
}

// For a purchase order the comparison turns round: too much is the problem instead of too little.
// The dialog shows this by changing the caption of the stock column from "Mindestbestand" to
// "Höchstbestand" and by using state 2 where a sales document uses 1.
TEST_F(Bedarf, APurchaseOrderIsMeasuredAgainstTheMaximum)
{
    exec("insert into MOV_PURCHASE_ORDERS (ID, PURCHASE_ORDERNO) values (7, 'B-7')");
    exec("insert into MOV_PURCHASE_ORDERS_POSITIONS (ID, PURCHASE_ORDERID, POSID, POSNO, POSTYPE, PRODUCTID, PRODUCT_BRIEF_DESCRIPTION_L01, "
         "AMOUNT, OPEN_AMOUNT, DELIVERY_COMPLETE) values (71, 7, 1, '1', 0, 1, 'Ware', 25, 25, 0)");
    // Demand generation is switched on deliberately. The action 0 expected below then comes from
    // the document being a purchase order and not from the product's settings.
    exec("update BAS_PRODUCTS set DEMAND_GENERATION_KIND = 1 where ID = 1");
    Gezeigt g;
    TBedarfsgenerierungsEintraege aus;
    EXPECT_EQ(pruefen(vorgang(7, 7), g, aus), 0);
    ASSERT_TRUE(g.offen);
    EXPECT_EQ(g.bestandTitel, QStringLiteral("Höchstbestand"));
    EXPECT_EQ(g.melde, 2) << "25 incoming at most 10 + 25";
    EXPECT_EQ(g.bestand, 2) << "maximum 30 below 35";
    EXPECT_EQ(g.aktion, 0) << "purchase orders get no action";
}

// Each kind's findings follow each stock figure it compares, and only those: product 1 has 10 in
// stock; each case adds figures of other documents. A sales document compares what is available
// (in hand less what other orders hold and was not yet delivered), a purchase order the stock in
// hand and what is ordered. Checked as a whole and as the touched product of a save.
TEST_F(Bedarf, EachKindsFindingsFollowTheStockFiguresItCompares)
{
    // Lowers the fixture's order to 1, so that 10 - 1 = 9 are available, above the minimum of 7
    // set further down. Each case then moves away from a state without findings.
    exec("update MOV_ORDERS_POSITIONS set AMOUNT = 1 where ID = 11");
    exec("insert into MOV_DELIVERIES (ID, DELIVERYNO) values (2, 'L-2')");
    exec("insert into MOV_DELIVERIES_POSITIONS (ID, DELIVERYID, POSID, POSNO, POSTYPE, PRODUCTID, PRODUCT_BRIEF_DESCRIPTION_L01, AMOUNT) "
         "values (21, 2, 1, '1', 0, 1, 'Ware', 1)");
    exec("insert into MOV_INVOICES (ID, INVOICENO) values (3, 'R-3')");
    exec("insert into MOV_INVOICES_POSITIONS (ID, INVOICEID, POSID, POSNO, POSTYPE, PRODUCTID, PRODUCT_BRIEF_DESCRIPTION_L01, AMOUNT) "
         "values (31, 3, 1, '1', 0, 1, 'Ware', 1)");
    exec("insert into MOV_PURCHASE_ORDERS (ID, PURCHASE_ORDERNO) values (7, 'B-7')");
    exec("insert into MOV_PURCHASE_ORDERS_POSITIONS (ID, PURCHASE_ORDERID, POSID, POSNO, POSTYPE, PRODUCTID, PRODUCT_BRIEF_DESCRIPTION_L01, "
         "AMOUNT, OPEN_AMOUNT, DELIVERY_COMPLETE) values (71, 7, 1, '1', 0, 1, 'Ware', 1, 1, 0)");
    // Chain 900 and the two documents 900 are the parents of the rows that zahlen inserts. They
    // are created once and stay, while the rows below them are replaced for each case.
    exec("insert into MOV_INSTANCECHAINS (ID) values (900)");
    exec("insert into MOV_ORDERS (ID, ORDERNO) values (900, 'A-900')");
    exec("insert into MOV_PURCHASE_ORDERS (ID, PURCHASE_ORDERNO) values (900, 'B-900')");
    // What one case must show for one side. When gezeigt is false the remaining values are not
    // compared, because no dialog opened to read them from.
    struct Ergebnis
    {
        bool gezeigt;
        int melde, bestand;
        double fehl;
    };
    struct Fall
    {
        // Worked cases for sales: 3 less in hand leaves 6, 1 below the minimum of 7 but still
        // above the warning level of 5. Holding 4 more leaves 5, which reaches the warning level
        // and is 2 short. If 3 of those 4 were delivered, the stock is 7 and 2 are still held, so
        // again 5. Queued demand changes nothing. For the purchase order, 2 more in hand gives 12
        // + 1 = 13, which reaches the warning level of 12 but does not exceed the maximum of 13.
        const char *was;
        double aufLager, imAuftrag, geliefert, bestellt, vorgemerkt; // added by other documents
        Ergebnis verkauf, einkauf;
    };
    // Sales: minimum 7, outgoing warning level 5, with 1 held by the order A-1 (9 available).
    // Purchase order: incoming warning level 12, maximum 13, its own open 1 counted as ordered.
    const Fall faelle[] = {
        {"nothing else", 0, 0, 0, 0, 0, {false, 0, 0, 0}, {false, 0, 0, 0}},
        {"less in hand", -3, 0, 0, 0, 0, {true, 0, 1, 1}, {false, 0, 0, 0}},
        {"more in hand", 2, 0, 0, 0, 0, {false, 0, 0, 0}, {true, 2, 0, 0}},
        {"held by another order", 0, 4, 0, 0, 0, {true, 1, 1, 2}, {false, 0, 0, 0}},
        {"held by another order, 3 of it delivered", 0, 4, 3, 0, 0, {true, 1, 1, 2}, {false, 0, 0, 0}},
        {"ordered by another purchase order", 0, 0, 0, 5, 0, {false, 0, 0, 0}, {true, 2, 2, 0}},
        {"queued demand", -3, 0, 0, 0, 5, {true, 0, 1, 1}, {false, 0, 0, 0}},
    };
    // Replaces the rows of the previous case with those of this one, so that no figure adds up
    // across cases. The rows are always inserted, with an amount of 0 where a case leaves a figure
    // out. The journal delete uses ID >= 900 because two rows, 900 and 901, are written there.
    const auto zahlen = [this](const Fall &f) {
        exec("delete from MOV_STOCK_RECORDS where ID >= 900");
        exec("delete from MOV_ORDERS_POSITIONS where ID = 900");
        exec("delete from MOV_PURCHASE_ORDERS_POSITIONS where ID = 900");
        exec("delete from MOV_PURCHASE_QUEUES where ID = 900");
        exec(QStringLiteral("insert into MOV_STOCK_RECORDS (ID, PRODUCTID, RECORD_TYPE, STORAGE_AREA_ID_SOURCE, STORAGE_AREA_ID_TARGET, "
                            "INSTANCE_TYPE, AMOUNT, STOCK_RELEVANT) values (900, 1, 7, 1, 1, -1, %1, -1)").arg(f.aufLager));
        exec(QStringLiteral("insert into MOV_ORDERS_POSITIONS (ID, ORDERID, INSTANCECHAIN_ID, POSID, POSNO, POSTYPE, PRODUCTID, AMOUNT) "
                            "values (900, 900, 900, 1, '1', 0, 1, %1)").arg(f.imAuftrag));
        // What a delivery note of the order's chain took out of stock.
        exec(QStringLiteral("insert into MOV_STOCK_RECORDS (ID, PRODUCTID, STORAGE_AREA_ID_SOURCE, AMOUNT, INSTANCE_TYPE, INSTANCECHAIN_ID, "
                            "STOCK_RELEVANT) values (901, 1, 1, %1, 2, 900, -1)").arg(-f.geliefert));
        exec(QStringLiteral("insert into MOV_PURCHASE_ORDERS_POSITIONS (ID, PURCHASE_ORDERID, POSID, POSNO, POSTYPE, PRODUCTID, AMOUNT, "
                            "OPEN_AMOUNT, DELIVERY_COMPLETE) values (900, 900, 1, '1', 0, 1, %1, %1, 0)").arg(f.bestellt));
        exec(QStringLiteral("insert into MOV_PURCHASE_QUEUES (ID, QUEUE_STATE, PRODUCTID, MISSING_AMOUNT) values (900, 0, 1, %1)").arg(f.vorgemerkt));
    };
    // Pairs of document kind and document ID. The IDs equal the kinds only because the rows above
    // were created that way; order 1 comes from the fixture.
    const std::pair<int, int> arten[] = {{1, 1}, {2, 2}, {3, 3}, {7, 7}};
    for (const auto &[art, id] : arten) {
        // The sales check is set to the kind under test, since limits tied to another kind would
        // give state 4 instead of a comparison. For the purchase order the value stays 1, and the
        // incoming warning level and the maximum are compared.
        exec(QStringLiteral("update BAS_PRODUCT_STORAGE_CONDITIONS set MIN_STOCK_LEVEL = 7, WARN_LEVEL_OUTGOING_GOODS = 5, "
                            "SALE_INSTANCE_LEVEL_CHECK = %1, WARN_LEVEL_INCOMING_GOODS = 12, MAX_STOCK_LEVEL = 13 where ID = 1")
                 .arg(art == 7 ? 1 : art));
        for (const Fall &f : faelle) {
            zahlen(f);
            const Ergebnis &e = art == 7 ? f.einkauf : f.verkauf;
            // The same expectations hold for both ways of checking: the whole document, and only
            // the products a save touched. When NurProdukte is false the filled product list must
            // make no difference.
            for (bool beruehrt : {false, true}) {
                SCOPED_TRACE(QStringLiteral("kind %1, %2%3").arg(art).arg(QLatin1String(f.was),
                                                                     beruehrt ? QStringLiteral(", the touched product") : QString())
                                 .toStdString());
                TErstellteVorgangsListe liste = vorgang(art, id);
                liste[0].NurProdukte = beruehrt;
                liste[0].Produkte = {1};
                Gezeigt g;
                TBedarfsgenerierungsEintraege aus;
                EXPECT_EQ(pruefen(liste, g, aus), 0);
                // An assertion and not an expectation, because the following lines read g, whose
                // fields have no meaning if the dialog opened or stayed shut against expectation.
                ASSERT_EQ(g.offen, e.gezeigt);
                if (!g.offen)
                    continue;
                EXPECT_EQ(g.zeilen, 1);
                EXPECT_EQ(g.melde, e.melde);
                EXPECT_EQ(g.bestand, e.bestand);
                EXPECT_DOUBLE_EQ(g.fehl, e.fehl);
            }
        }
    }
}

// Without limits to compare, a purchase product's demand settings alone decide: a proposal per
// document is shown for the kind it names only, alike for the whole delivery note and for the
// product a save touched.
TEST_F(Bedarf, TheDemandSettingsDecideWithoutLimits)
{
    // Minimum and outgoing warning level are removed, so the stock comparison cannot produce a
    // finding. Whatever opens the dialog now must come from the product's demand settings.
    exec("update BAS_PRODUCT_STORAGE_CONDITIONS set MIN_STOCK_LEVEL = null, WARN_LEVEL_OUTGOING_GOODS = null where ID = 1");
    exec("insert into MOV_DELIVERIES (ID, DELIVERYNO) values (2, 'L-2')");
    exec("insert into MOV_DELIVERIES_POSITIONS (ID, DELIVERYID, POSID, POSNO, POSTYPE, PRODUCTID, PRODUCT_BRIEF_DESCRIPTION_L01, AMOUNT) "
         "values (21, 2, 1, '1', 0, 1, 'Ware', 1)");
    struct Fall
    {
        const char *was;
        int einkaufsprodukt, bedarfsArt, bedarfsVorgang;
        bool gezeigt;
    };
    // The document is always a delivery note, kind 2. Only a purchase product with kind 3 and
    // instance 2 matches it. Kind 1 depends on a minimum, and with none set it has nothing to
    // propose.
    const Fall faelle[] = {
        {"a proposal per delivery note", -1, 3, 2, true},
        {"a proposal per order", -1, 3, 1, false},
        {"a proposal per invoice", -1, 3, 3, false},
        {"no purchase product", 0, 3, 2, false},
        {"a proposal below the minimum", -1, 1, 2, false},
    };
    for (const Fall &f : faelle)
        for (bool beruehrt : {false, true}) {
            SCOPED_TRACE(QStringLiteral("%1%2").arg(QLatin1String(f.was), beruehrt ? QStringLiteral(", the touched product") : QString())
                             .toStdString());
            exec(QStringLiteral("update BAS_PRODUCTS set IS_PURCHASEPRODUCT = %1, DEMAND_GENERATION_KIND = %2, DEMAND_GENERATION_INSTANCE = %3 "
                                "where ID = 1")
                     .arg(f.einkaufsprodukt)
                     .arg(f.bedarfsArt)
                     .arg(f.bedarfsVorgang));
            TErstellteVorgangsListe liste = vorgang(2, 2);
            liste[0].NurProdukte = beruehrt;
            liste[0].Produkte = {1};
            Gezeigt g;
            TBedarfsgenerierungsEintraege aus;
            EXPECT_EQ(pruefen(liste, g, aus), 0);
            ASSERT_EQ(g.offen, f.gezeigt);
            if (g.offen) {
                EXPECT_EQ(g.zeilen, 1);
                // Without a limit both states read unknown instead of fine, and the row is there
                // only because of its proposal.
                EXPECT_EQ(g.melde, blsUnbekannt);
                EXPECT_EQ(g.bestand, blsUnbekannt);
                EXPECT_EQ(g.aktion, aaeBestellvorschlag);
            }
        }
}

// The check reads only the figures its kind compares, and none for a product without a limit to
// compare them with: a purchase order reads nothing of customer orders or queued demand, a
// delivery note nothing of purchase orders. Nothing here is worth showing.
TEST_F(Bedarf, TheCheckReadsNoFigureItsKindDoesNotCompare)
{
    exec("insert into MOV_DELIVERIES (ID, DELIVERYNO) values (2, 'L-2')");
    exec("insert into MOV_DELIVERIES_POSITIONS (ID, DELIVERYID, POSID, POSNO, POSTYPE, PRODUCTID, PRODUCT_BRIEF_DESCRIPTION_L01, AMOUNT) "
         "values (21, 2, 1, '1', 0, 1, 'Ware', 1)");
    exec("insert into MOV_PURCHASE_ORDERS (ID, PURCHASE_ORDERNO) values (7, 'B-7')");
    exec("insert into MOV_PURCHASE_ORDERS_POSITIONS (ID, PURCHASE_ORDERID, POSID, POSNO, POSTYPE, PRODUCTID, PRODUCT_BRIEF_DESCRIPTION_L01, "
         "AMOUNT, OPEN_AMOUNT, DELIVERY_COMPLETE) values (71, 7, 1, '1', 0, 1, 'Ware', 1, 1, 0)");
    exec("insert into MOV_PURCHASE_QUEUES (ID, QUEUE_STATE, PRODUCTID, MISSING_AMOUNT) values (1, 0, 1, 5)");
    // Names of the tables whose read counters are compared. They stand for the four figures a
    // check could use: customer orders, purchase orders, queued demand and stock in hand.
    const QString auftraege = QStringLiteral("MOV_ORDERS_POSITIONS"), bestellungen = QStringLiteral("MOV_PURCHASE_ORDERS_POSITIONS"),
                  vorgemerkt = QStringLiteral("MOV_PURCHASE_QUEUES"), lager = QStringLiteral("MOV_STOCK_RECORDS");
    struct Fall
    {
        const char *was;
        int art;
        const char *bedingungen;
        bool beruehrt;
        QStringList gelesen, ungelesen;
    };
    const char *einkauf = "MAX_STOCK_LEVEL = 1000, WARN_LEVEL_INCOMING_GOODS = 1000";
    // Limits that cannot be hit by the small test amounts: a minimum of -100 is not undercut and a
    // maximum of 1000 is not exceeded. The figures must therefore be read and compared, but no
    // dialog opens.
    const char *verkauf = "SALE_INSTANCE_LEVEL_CHECK = 2, MIN_STOCK_LEVEL = -100, WARN_LEVEL_OUTGOING_GOODS = -100";
    const char *ohneGrenze = "MAX_STOCK_LEVEL = null, WARN_LEVEL_INCOMING_GOODS = null";
    // The delivery note checked as a whole lists the queue in neither column, so the test makes no
    // statement about it there. In the last case the product has no maximum and no incoming
    // warning level, and then not even its stock may be read.
    const Fall faelle[] = {
        {"purchase order, the touched product", 7, einkauf, true, {lager, bestellungen}, {auftraege, vorgemerkt}},
        {"purchase order, the whole document", 7, einkauf, false, {lager, bestellungen}, {auftraege, vorgemerkt}},
        {"delivery note, the touched product", 2, verkauf, true, {lager, auftraege}, {bestellungen, vorgemerkt}},
        {"delivery note, the whole document", 2, verkauf, false, {lager, auftraege}, {bestellungen}},
        {"purchase order without a limit, the touched product", 7, ohneGrenze, true, {}, {lager, bestellungen, auftraege, vorgemerkt}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        exec(QStringLiteral("update BAS_PRODUCT_STORAGE_CONDITIONS set %1 where ID = 1").arg(QLatin1String(f.bedingungen)));
        // The kind doubles as the document ID, which works because delivery note 2 and purchase
        // order 7 were created with matching IDs.
        TErstellteVorgangsListe liste = vorgang(f.art, f.art);
        liste[0].NurProdukte = f.beruehrt;
        liste[0].Produkte = {1};
        QHash<QString, qint64> vorher;
        // The counters keep rising over the life of the connection, so only the difference across
        // the check says something. The base values are taken after the case's own update, which
        // is thereby left out of the comparison.
        for (const QString &t : f.gelesen + f.ungelesen)
            vorher.insert(t, zeilenGelesen(&dm->IB_ConnectionMain, t));
        Gezeigt g;
        TBedarfsgenerierungsEintraege aus;
        EXPECT_EQ(pruefen(liste, g, aus), 0);
        EXPECT_FALSE(g.offen);
        // A table that is needed must show more rows read than before, which also proves that the
        // counter reacts at all. A table that is not needed must show exactly the same count.
        for (const QString &t : f.gelesen)
            EXPECT_GT(zeilenGelesen(&dm->IB_ConnectionMain, t), vorher.value(t)) << t.toStdString();
        for (const QString &t : f.ungelesen)
            EXPECT_EQ(zeilenGelesen(&dm->IB_ConnectionMain, t), vorher.value(t)) << t.toStdString();
    }
}

// A company's journal and order positions grow with every year; the check of one touched product
// finds that product's rows and walks neither every journal row's key nor every order position's
// process row.
TEST_F(Bedarf, TheCheckOfAProductDoesNotGrowWithTheRowsOfOtherProducts)
{
    // Limits for delivery notes that nothing can undercut. The check has to work out the figures,
    // including what was already delivered for orders, but ends without a dialog.
    exec("update BAS_PRODUCT_STORAGE_CONDITIONS set SALE_INSTANCE_LEVEL_CHECK = 2, MIN_STOCK_LEVEL = -100, "
         "WARN_LEVEL_OUTGOING_GOODS = -100 where ID = 1");
    // Product 1 partly delivered from its order position's chain.
    exec("insert into MOV_INSTANCECHAINS (ID, STARTING_INSTANCE_POSID, STARTING_INSTANCE_ID, STARTING_INSTANCE_TYPE) values (1, 11, 1, 1)");
    exec("update MOV_ORDERS_POSITIONS set INSTANCECHAIN_ID = 1 where ID = 11");
    // A delivery of 3 for order position 11, joined to it through chain 1, so the order still
    // holds 8 - 3 = 5. The check must find this one delivery without walking the chains of other
    // products.
    exec("insert into MOV_STOCK_RECORDS (ID, PRODUCTID, RECORD_TYPE, STORAGE_AREA_ID_SOURCE, INSTANCE_TYPE, INSTANCECHAIN_ID, AMOUNT, "
         "STOCK_RELEVANT) values (gen_id(MOV_STOCK_RECORDS_PRIMARYKEY, 1), 1, 2, 1, 2, 1, -3, -1)");
    // And delivered once without an order.
    exec("insert into MOV_INSTANCECHAINS (ID, STARTING_INSTANCE_POSID, STARTING_INSTANCE_ID, STARTING_INSTANCE_TYPE) values (2, 21, 2, 2)");
    exec("insert into MOV_STOCK_RECORDS (ID, PRODUCTID, RECORD_TYPE, STORAGE_AREA_ID_SOURCE, INSTANCE_TYPE, INSTANCECHAIN_ID, AMOUNT, "
         "STOCK_RELEVANT) values (gen_id(MOV_STOCK_RECORDS_PRIMARYKEY, 1), 1, 2, 1, 2, 2, -1, -1)");
    // What a person's work asks of the journal for product 1: the check of a touched delivery
    // note, the stock a booking of its position starts from, and an inventory row's estimate.
    exec("insert into MOV_ORDERS (ID, ORDERNO) values (2, 'A-2')");
    exec("insert into MOV_DELIVERIES (ID, DELIVERYNO) values (2, 'L-2')");
    exec("insert into MOV_DELIVERIES_POSITIONS (ID, DELIVERYID, POSID, POSNO, POSTYPE, PRODUCTID, PRODUCT_BRIEF_DESCRIPTION_L01, AMOUNT) "
         "values (21, 2, 1, '1', 0, 1, 'Ware', 1)");
    // Each entry is a name for the trace and an action that can be repeated. The actions only
    // read, so running them several times does not change what the next run measures.
    const std::pair<const char *, std::function<void()>> wege[] = {
        {"the check",
         [&] {
             TErstellteVorgangsListe liste = vorgang(2, 2);
             liste[0].NurProdukte = true;
             liste[0].Produkte = {1};
             Gezeigt g;
             TBedarfsgenerierungsEintraege aus;
             EXPECT_EQ(pruefen(liste, g, aus), 0);
             EXPECT_FALSE(g.offen);
         }},
        // What each booked position of a delivery note asks: the stock before it.
        {"the stock before a booking", [&] { ErmittleLagerbestand(trans.get(), 1, 1, 21, 2, 0); }},
        {"the estimate", [&] { wert(QStringLiteral("select ESTIMATED_AMOUNT from SP_ESTIMATED_AMOUNT_IN_STOCK(1, 'NOW', 1)")); }},
    };
    // Two measures of the work done: rows read from the process table of the order positions, and
    // pages the engine fetched. The second also notices a walk through an index that reads no
    // table rows.
    struct Zaehler
    {
        qint64 prozessZeilen = 0, seiten = 0;
    };
    // Counted on the second run after new rows: the first also reads what the engine then keeps.
    const auto gezaehlt = [&](const std::function<void()> &weg) {
        Zaehler n;
        for (int i = 0; i < 2; ++i) {
            const qint64 z = zeilenGelesen(&dm->IB_ConnectionMain, QStringLiteral("MOV_PROCESS_INFO_ORDERS_POS"));
            // The page counter is read directly before and directly after the action, inside the
            // two readings of the row counter. Whatever the row counter's own query costs in pages
            // is thus kept out of the difference.
            const qint64 s = seitenGeholt(&dm->IB_ConnectionMain);
            weg();
            n.seiten = seitenGeholt(&dm->IB_ConnectionMain) - s;
            n.prozessZeilen = zeilenGelesen(&dm->IB_ConnectionMain, QStringLiteral("MOV_PROCESS_INFO_ORDERS_POS")) - z;
        }
        return n;
    };
    // Years of another product: order positions with their chains and deliveries in the journal,
    // each block as large as the one before.
    const auto jahr = [&](int n) {
        // Gives each block an ID range of its own: block 1 uses 1100 to 2099, block 2 uses 2100 to
        // 3099. The ranges do not overlap with each other or with the small IDs inserted above.
        const int von = 100 + n * 1000;
        exec(QStringLiteral("execute block as declare i integer = %1; begin while (i < %2) do begin "
                            "insert into MOV_INSTANCECHAINS (ID, STARTING_INSTANCE_POSID, STARTING_INSTANCE_ID, STARTING_INSTANCE_TYPE) "
                            "values (:i, :i, 1, 1); "
                            "insert into MOV_ORDERS_POSITIONS (ID, ORDERID, POSID, POSNO, POSTYPE, PRODUCTID, INSTANCECHAIN_ID, AMOUNT) "
                            "values (:i, 2, :i, '1', 0, 2, :i, 1); i = i + 1; end end")
                 .arg(von)
                 .arg(von + 1000));
        // Spreads 20000 journal rows over the block's 1000 chains with mod(i, 1000), so that each
        // chain receives 20 deliveries of 1. All of them belong to product 2, which the measured
        // actions do not ask about.
        exec(QStringLiteral("execute block as declare i integer = 0; begin while (i < 20000) do begin "
                            "insert into MOV_STOCK_RECORDS (ID, PRODUCTID, RECORD_TYPE, STORAGE_AREA_ID_SOURCE, INSTANCE_TYPE, "
                            "INSTANCECHAIN_ID, AMOUNT, STOCK_RELEVANT) values (gen_id(MOV_STOCK_RECORDS_PRIMARYKEY, 1), 2, 2, 1, 2, "
                            "%1 + mod(:i, 1000), -1, -1); i = i + 1; end end")
                 .arg(von));
    };
    jahr(1);
    // The base values are taken with one block already present. The comparison is therefore
    // between one year and two years of foreign rows, not between an empty table and a full one.
    std::vector<Zaehler> vorher;
    for (const auto &[was, weg] : wege)
        vorher.push_back(gezaehlt(weg));
    jahr(2);
    // Guards the test itself: if the process table did not hold a row for each of the 2000 added
    // order positions, a comparison of its read counts would prove nothing.
    ASSERT_GE(wert(QStringLiteral("select count(*) from MOV_PROCESS_INFO_ORDERS_POS")).toInt(), 2000);
    for (std::size_t i = 0; i < std::size(wege); ++i) {
        SCOPED_TRACE(wege[i].first);
        const Zaehler n = gezaehlt(wege[i].second);
        EXPECT_LE(n.prozessZeilen, vorher[i].prozessZeilen) << "process rows read for the delivered amount";
        // A tolerance of 10 pages leaves room for small shifts, for instance an index growing by a
        // level. A walk over the 20000 new journal rows would go far beyond it.
        EXPECT_LE(n.seiten, vorher[i].seiten + 10) << "pages fetched: " << vorher[i].seiten << " before, " << n.seiten << " after";
    }
}

// Follows entries from the check into the queue, then covers a failing write, the range of years
// and the question whether open proposals exist. Product 1 asks for a proposal and product 2 for a
// direct order.
TEST_F(Bedarf, TheQueueOfAnInvoice)
{
    exec("update BAS_PRODUCT_STORAGE_CONDITIONS set SALE_INSTANCE_LEVEL_CHECK = 3, MIN_STOCK_LEVEL = 15 where ID = 1");
    exec("insert into BAS_PRODUCT_STORAGE_CONDITIONS (ID, PRODUCTID, STORAGE_AREA_ID, MIN_STOCK_LEVEL, SALE_INSTANCE_LEVEL_CHECK) "
         "values (2, 2, 1, 5, 3)");
    exec("update BAS_PRODUCTS set DEMAND_GENERATION_KIND = 1 where ID = 1");
    exec("update BAS_PRODUCTS set DEMAND_GENERATION_KIND = 2 where ID = 2");
    // Removes the order that holds 8 of product 1. All 10 in stock are then available, and the
    // amount missing up to the minimum of 15 is 5. The invoice's own 2 are not subtracted.
    exec("delete from MOV_ORDERS_POSITIONS");
    exec("insert into MOV_INVOICES (ID, INVOICENO) values (3, 'R-3')");
    exec("insert into MOV_INVOICES_POSITIONS (ID, INVOICEID, POSID, POSNO, POSTYPE, PRODUCTID, PRODUCTNO, PRODUCT_BRIEF_DESCRIPTION_L01, AMOUNT) "
         "values (31, 3, 1, '1', 0, 1, 'P-1', 'Ware P', 2)");
    exec("insert into MOV_INVOICES_POSITIONS (ID, INVOICEID, POSID, POSNO, POSTYPE, PRODUCTID, PRODUCTNO, PRODUCT_BRIEF_DESCRIPTION_L01, AMOUNT) "
         "values (32, 3, 2, '2', 0, 2, 'Q-1', 'Ware Q', 1)");
    Gezeigt g;
    TBedarfsgenerierungsEintraege aus;
    ASSERT_EQ(pruefen(vorgang(3, 3), g, aus), 0);
    ASSERT_EQ(aus.size(), 2);
    // Starts with a product that does not belong there. The expectation of exactly {2} shows that
    // the call replaces the list instead of appending to it, and that only products marked for
    // direct ordering are returned.
    TProduktIDs direkt{99};
    EXPECT_EQ(BestellvorschlaegeAnlegen(trans.get(), aus, direkt), 0)
        << (dialoge->requests().isEmpty() ? std::string() : (dialoge->last().text + dialoge->last().instruction).toStdString());
    EXPECT_EQ(direkt, (TProduktIDs{2}));
    // Both lines are queued, the direct order included, and the link goes into the invoice's
    // column while the order's column stays null.
    EXPECT_EQ(wert("select count(*) from MOV_PURCHASE_QUEUES where INVOICEPOSID in (31, 32) and ORDERPOSID is null and QUEUE_STATE = 0").toInt(), 2);
    EXPECT_DOUBLE_EQ(wert("select MISSING_AMOUNT from MOV_PURCHASE_QUEUES where INVOICEPOSID = 31").toDouble(), 5);
    EXPECT_EQ(wert("select SOURCE_INSTANCENO from MOV_PURCHASE_QUEUES where INVOICEPOSID = 32").toString(), QStringLiteral("R-3"));
    EXPECT_EQ(wert("select INSERTUSER from MOV_PURCHASE_QUEUES where INVOICEPOSID = 32").toInt(), 7);

    // A line that cannot be written: none of the call's rows stays.
    TBedarfsgenerierungsEintraege fehler = aus;
    fehler[1].PositionsID = 9999; // no such invoice position
    dialoge->clear();
    EXPECT_EQ(BestellvorschlaegeAnlegen(trans.get(), fehler, direkt), 254);
    // The first entry is valid and would have been a third row. A count of 2 shows that it was
    // undone together with the failing one, while the rows of the earlier call, still uncommitted
    // in the same transaction, survived.
    EXPECT_EQ(wert("select count(*) from MOV_PURCHASE_QUEUES").toInt(), 2);
    ASSERT_FALSE(dialoge->requests().isEmpty());
    EXPECT_TRUE(dialoge->last().text.contains(QStringLiteral("Beim Anlegen von Bestellvorschlägen ist ein Fehler aufgetreten!")) ||
                dialoge->last().instruction.contains(QStringLiteral("Beim Anlegen von Bestellvorschlägen ist ein Fehler aufgetreten!")));
    // An empty list has a result of its own, 1, distinct from success (0) and failure (254).
    EXPECT_EQ(BestellvorschlaegeAnlegen(trans.get(), {}, direkt), 1);

    int j1 = 0, j2 = 0;
    QDateTime von, bis;
    // The function called next takes no transaction argument, so the queue rows are committed
    // before it has to find them.
    trans->commit();
    trans->start();
    EXPECT_EQ(HoleJahresBereichBestellvorschlaege(j1, j2, von, QStringLiteral("QUEUE_STATE=0"), true, bis), 0);
    EXPECT_EQ(von.time(), QTime(0, 0));
    EXPECT_EQ(bis.time(), QTime(23, 59, 59, 999));
    EXPECT_EQ(j1, QDate::currentDate().year());
    // No row has state 1 yet, so there is no range: the result is 254 and the start date is left
    // invalid instead of keeping the value of the previous call.
    EXPECT_EQ(HoleJahresBereichBestellvorschlaege(j1, j2, von, QStringLiteral("QUEUE_STATE=1"), true, bis), 254);
    EXPECT_FALSE(von.isValid());
    // The period filter's years of the page come from the same range, open or not.
    BestellvorschlaegeJahresbereichRegistrieren();
    // Moves one proposal to 2019 and marks it processed. If the range looked only at open
    // proposals, 2019 would be missing from the years offered.
    exec("update MOV_PURCHASE_QUEUES set INSERTDATE = '2019-03-04 10:00:00', QUEUE_STATE = 1 where INVOICEPOSID = 31");
    trans->commit();
    trans->start();
    TUebersichtsFilterKriterienZeitraum kriterien;
    ferolt::ui::PickItemList jahre;
    kriterien.FuelleImageComboboxJahreZuUebersichtsArt(uaBestellvorschlaege, &jahre);
    // The list runs without gaps from the earliest to the current year, including years that have
    // no proposal, and is headed by the entry for all years.
    QStringList erwartet{QStringLiteral("(alle)")};
    for (int j = 2019; j <= QDate::currentDate().year(); ++j)
        erwartet << QString::number(j);
    EXPECT_EQ(jahre.descriptions(), erwartet);
    // The registration is kept outside this fixture, so it is taken back here and does not reach
    // into later tests.
    setzeJahresbereichErmitteln(uaBestellvorschlaege, {});
    exec("update MOV_PURCHASE_QUEUES set QUEUE_STATE = 0");
    EXPECT_TRUE(UnverarbeiteteBestellvorschlaegeVorhanden(trans.get(), true));
    exec("update MOV_PURCHASE_QUEUES set QUEUE_STATE = 1");
    // Cleared so that the message compared below can only come from the second question, the one
    // that finds no open proposal.
    dialoge->clear();
    EXPECT_FALSE(UnverarbeiteteBestellvorschlaegeVorhanden(trans.get(), true));
    EXPECT_EQ(dialoge->last().text, QStringLiteral("Es existieren keine unverarbeiteten Bestellvorschläge."));
}

// Several positions share a product here, and the products alternate, so a figure carried over
// from the neighbouring position would show up in the result.
TEST_F(Bedarf, EveryPositionOfADocumentGetsItsOwnProductsFigures)
{
    // Product 1: 10 in stock, 8 reserved by the order, minimum 15; product 2: 4 in stock, no conditions.
    exec("update BAS_PRODUCT_STORAGE_CONDITIONS set SALE_INSTANCE_LEVEL_CHECK = 3, MIN_STOCK_LEVEL = 15 where ID = 1");
    // Product 2 gets stock but no row of storage conditions. It has something to count and nothing
    // to compare it with, which must read as unknown.
    exec("insert into MOV_STOCK_RECORDS (ID, PRODUCTID, RECORD_TYPE, STORAGE_AREA_ID_SOURCE, STORAGE_AREA_ID_TARGET, INSTANCE_TYPE, "
         "AMOUNT, STOCK_RELEVANT) values (gen_id(MOV_STOCK_RECORDS_PRIMARYKEY, 1), 2, 7, 1, 1, -1, 4, -1)");
    exec("insert into MOV_INVOICES (ID, INVOICENO) values (3, 'R-3')");
    // Columns are position ID, position number, product and amount. Products 1 and 2 take turns so
    // that each position follows one of the other product.
    const char *positionen[][4] = {{"31", "1", "1", "2"}, {"32", "2", "2", "1"}, {"33", "3", "1", "5"}, {"34", "4", "2", "3"}};
    for (const auto &p : positionen)
        exec(QStringLiteral("insert into MOV_INVOICES_POSITIONS (ID, INVOICEID, POSID, POSNO, POSTYPE, PRODUCTID, "
                            "PRODUCT_BRIEF_DESCRIPTION_L01, AMOUNT) values (%1, 3, %2, '%2', 0, %3, 'Ware', %4)")
                 .arg(QLatin1String(p[0]), QLatin1String(p[1]), QLatin1String(p[2]), QLatin1String(p[3])));
    // Position 33 is covered by its queued proposal, position 34 only in part.
    exec("insert into MOV_PURCHASE_QUEUES (ID, QUEUE_STATE, PRODUCTID, INVOICEPOSID, MISSING_AMOUNT) values (1, 0, 1, 33, 5)");
    exec("insert into MOV_PURCHASE_QUEUES (ID, QUEUE_STATE, PRODUCTID, INVOICEPOSID, MISSING_AMOUNT) values (2, 0, 2, 34, 1)");
    // Uses the data module on its own, without a dialog, so that the complete result is visible
    // before the rows without a finding are removed.
    TFO_BestandsUndBedarfsOptionenDM d(trans.get());
    d.pub_VorgangsListe = vorgang(3, 3);
    ASSERT_EQ(d.BestandsgefuehrtePositionenPruefen(), 0);
    QStringList zeilen;
    memtable::MemTable &m = *d.BestandsgefuehrteProdukte;
    for (m.first(); !m.eof(); m.next())
        zeilen << QStringLiteral("%1: %2/%3 %4").arg(m.field(QStringLiteral("ID")).asInteger())
                      .arg(m.field(QStringLiteral("WARN_LEVEL_STATE")).asInteger())
                      .arg(m.field(QStringLiteral("STOCK_LEVEL_STATE")).asInteger())
                      .arg(m.field(QStringLiteral("MISSING_AMOUNT")).asDouble());
    // Sorted because the test is about the figures of each position and not about the order in
    // which the data module delivers them.
    zeilen.sort();
    // 31: warning level 2 reached and 13 short of the minimum (2 available); 32 and 34: unknown.
    EXPECT_EQ(zeilen, (QStringList{QStringLiteral("31: 1/1 13"), QStringLiteral("32: 3/3 0"), QStringLiteral("34: 3/3 0")}));

    // The check before the dialog keeps only what the dialog would show, as removing the rest does.
    const auto ids = [&m] {
        // Collects ID, position number and document label, so that the comparison below covers the
        // texts of a row as well as its presence.
        QStringList l;
        for (m.first(); !m.eof(); m.next())
            l << QStringLiteral("%1 %2 %3").arg(m.field(QStringLiteral("ID")).asInteger()).arg(m.field(QStringLiteral("POSNO")).asString())
                     .arg(m.field(QStringLiteral("INSTANCELABEL")).asString());
        l.sort();
        return l;
    };
    ASSERT_TRUE(m.locate(QStringLiteral("ID"), 31));
    EXPECT_EQ(m.field(QStringLiteral("KEEP_STOCK_RECORD")).asInteger(), -1);
    EXPECT_EQ(m.field(QStringLiteral("IS_PURCHASEPRODUCT")).asInteger(), -1);
    // First way: load everything, then drop the rows with nothing to report. Positions 32 and 34
    // go, because their states are unknown and they carry no action. The call with true below must
    // reach the same result directly.
    d.UnauffaelligePositionenEntfernen();
    const QStringList entfernt = ids();
    EXPECT_EQ(entfernt, QStringList{QStringLiteral("31 1 Rechnung Nr. R-3")});
    ASSERT_EQ(d.BestandsgefuehrtePositionenPruefen(true), 0);
    EXPECT_EQ(ids(), entfernt);
    // A product no longer stock-kept is not checked at all.
    exec("update BAS_PRODUCTS set KEEP_STOCK_RECORD = 0 where ID = 1");
    // Position 31 is gone although it has a finding, because its product no longer keeps stock.
    // The other two are back, since this call does not leave out the unremarkable rows.
    ASSERT_EQ(d.BestandsgefuehrtePositionenPruefen(), 0);
    EXPECT_EQ(ids(), (QStringList{QStringLiteral("32 2 Rechnung Nr. R-3"), QStringLiteral("34 4 Rechnung Nr. R-3")}));
}

// The wizard over queued proposals of three products.
class Assistent : public Bedarf
{
protected:
    // Adds product 3, supplier 22 and four open proposals with 12 + 8 = 20 for product 1, 5 for
    // product 2 and 7 for product 3. Many expectations below rest on these amounts and on their
    // total of 32.
    void SetUp() override
    {
        Bedarf::SetUp();
        exec("insert into BAS_PRODUCTS (ID, PRODUCTNO, BRIEF_DESCRIPTION_L01, VATCODE, PRODUCTTYPE) values (3, 'R-1', 'Produkt R', 1, 1)");
        exec("insert into BAS_CONTACTS (ID, CONTACTTYPE, CONTACTKIND, CONTACTNO, NAME1, NAME2, IS_ACTIVE) values (22, 2, 2, 'S2', 'Zweig', 'Anna', -1)");
        // Contact 21 is the one assigned supplier of product 1, with a minimum purchase of 50.
        // That is more than the 20 needed, so choosing this supplier raises the amount to order
        // from 20 to 50.
        exec("insert into BAS_PRODUCT_PURCHASE_CONDITIONS (ID, PRODUCTID, CONTACTID, MIN_PURCHASE_VALUE) values (1, 1, 21, 50)");
        vorschlag(1, 1, 'P', 12);
        vorschlag(2, 1, 'P', 8);
        vorschlag(3, 2, 'Q', 5);
        vorschlag(4, 3, 'R', 7);
        // The wizard is called without a transaction by default, so the prepared rows must be
        // committed before it can find them. trans is started again because the tests go on using
        // it.
        trans->commit();
        trans->start();
    }
    // One open proposal. The letter gives the product number and the name, so 'P' becomes P-1 and
    // Produkt P; the proposal's ID also serves as the number of the order it came from, A-1 for
    // proposal 1.
    void vorschlag(int id, int produkt, char name, double menge)
    {
        exec(QStringLiteral("insert into MOV_PURCHASE_QUEUES (ID, INSERTDATE, QUEUE_STATE, PRODUCTID, PRODUCTNO, PRODUCT_BRIEF_DESCRIPTION, "
                            "SOURCE_INSTANCETYPE, SOURCE_INSTANCENO, SOURCE_POSNO, MISSING_AMOUNT) values (%1, current_timestamp, 0, %2, "
                            "'%3-1', 'Produkt %3', 1, 'A-%1', '1', %4)")
                 .arg(id).arg(produkt).arg(QLatin1Char(name)).arg(menge));
    }
    using Schritte = std::function<int(TFO_BestellvorschlaegeVerarbeiten01 &)>;
    // Runs the wizard with schritte in the user's place. The hook prepares the window first, and
    // the value schritte returns counts as the result of the dialog. Tests either press the
    // buttons and return f.result(), or return a number of their own.
    int assistent(Schritte schritte, bool direkt = false, TProduktIDs produkte = {}, db::FbTransaction *t = nullptr)
    {
        bestellvorschlaegeFenster() = [&](TFO_BestellvorschlaegeVerarbeiten01 &f) {
            f.Vorbereiten();
            return schritte(f);
        };
        ferolt::documents::TListeDerAusgewaehltenVorgaenge erstellt;
        // Starts with the opposite of what is expected afterwards. On success the wizard must have
        // set it to vdoNichtDrucken; a value left untouched would be noticed.
        TVorgangsDruckOptionen druck = vdoDirektdruck;
        const int r = BestellvorschlaegeVerarbeiten(t, erstellt, druck, direkt, produkte);
        erstellteBestellungen = erstellt;
        if (r == 1) {
            EXPECT_EQ(druck, vdoNichtDrucken);
        }
        return r;
    }
    // Moves the data set to the product's row and reads one field as a number. The cursor stays
    // there afterwards, so code that relies on the current row has to position it again.
    static double spalte(TFO_BestellvorschlaegeVerarbeitenDM &d, int produkt, const char *feld)
    {
        EXPECT_TRUE(d.Produktauswahl->locate(QStringLiteral("PRODUCTID"), produkt));
        return d.Produktauswahl->field(QLatin1String(feld)).asDouble();
    }
    static void abbrechen(TFO_BestellvorschlaegeVerarbeiten01 &f) { f.ButtonAbbrechen->click(); }
    int offen() { return wert("select count(*) from MOV_PURCHASE_QUEUES where QUEUE_STATE = 0").toInt(); }
    ferolt::documents::TListeDerAusgewaehltenVorgaenge erstellteBestellungen;
};

// The full path through the three steps: choose products, assign suppliers, check the summary,
// save. At the end only a part of the purchase orders counts as saved, which must show in the
// returned list and in the state of the proposals.
TEST_F(Assistent, SuppliersQuantitiesTheSummaryAndWhatWasSaved)
{
    TVorgangsProduktListe uebergeben;
    TVorgangsKontaktListe lieferanten;
    // Stands in for the purchase order editor. It keeps the suppliers and products it is given for
    // the checks below and reports one saved order, ID 501 for supplier 22, although two were
    // asked for.
    documentEditorEntries().BestellungNeu = [&](db::FbTransaction *, const TVorgangsKontaktListe &k, const TVorgangsProduktListe &p) {
        uebergeben = p;
        lieferanten = k;
        // The user saves only the purchase order of supplier 22.
        return TGespeicherteBestellungen{{501, 22}};
    };
    // What the supplier picker will return next. It is changed between the steps, so one hook can
    // play several choices; 0 means that nobody has been picked yet.
    int naechster = 0;
    bestellvorschlagLieferantenAuswahl() = [&](db::FbTransaction *) { return naechster; };
    const int r = assistent([&](TFO_BestellvorschlaegeVerarbeiten01 &f) {
        TFO_BestellvorschlaegeVerarbeitenDM &d = f.datenModul();
        EXPECT_EQ(f.cxGridProdukteDBTableView->rowCount(), 3);
        EXPECT_FALSE(f.ButtonWeiter->isEnabled()) << "nothing chosen";
        EXPECT_FALSE(f.ButtonZurueck->isEnabled());
        auto *m = static_cast<grid::DatasetModel *>(f.cxGridProdukteDBTableView->dataModel());
        // Ticks the products through the model's edit path, as a click on the check box would. The
        // proposals grid must then hold all four proposals and "Weiter" must become available.
        for (int produkt : {1, 2, 3})
            EXPECT_TRUE(m->setData(m->index(m->locate(QStringLiteral("PRODUCTID"), produkt), m->fieldIndex(QStringLiteral("SELECTED"))), -1,
                                   Qt::EditRole));
        EXPECT_EQ(f.cxGridVorschlaegeDBTableView->rowCount(), 4);
        EXPECT_TRUE(f.ButtonWeiter->isEnabled());
        f.ButtonWeiter->click();
        EXPECT_EQ(f.Schritt(), 1);
        EXPECT_EQ(f.cxGridLieferantenDBTableView->rowCount(), 3);
        dialoge->clear();
        f.ButtonWeiter->click();
        EXPECT_EQ(f.Schritt(), 1) << "a product without supplier";
        EXPECT_FALSE(dialoge->requests().isEmpty());
        naechster = 22;
        // With 0 the choice goes to all the products, with 1 only to product 1, as the later
        // results show. Product 1 has no assignment with supplier 22, so its amount is the plain
        // sum 12 + 8 = 20; after the change to supplier 21 the minimum purchase lifts it to 50.
        f.LieferantAuswaehlen(0);
        EXPECT_DOUBLE_EQ(spalte(d, 1, "AMOUNT_TO_ORDER"), 20) << "no assignment with supplier 22";
        EXPECT_EQ(int(spalte(d, 1, "RELATION_EXISTS")), 0);
        naechster = 21;
        f.LieferantAuswaehlen(1);
        EXPECT_DOUBLE_EQ(spalte(d, 1, "AMOUNT_TO_ORDER"), 50) << "the assignment's minimum purchase";
        EXPECT_EQ(int(spalte(d, 1, "RELATION_EXISTS")), -1);
        f.ButtonWeiter->click();
        EXPECT_EQ(f.Schritt(), 2);
        EXPECT_TRUE(f.cxMemoZusammenfassung->toPlainText().startsWith(
            QStringLiteral("Für 3 Produkte werden 2 Bestellungen erzeugt.\nDavon sind 4 Bestellvorschläge betroffen.\n") + QString(78, QLatin1Char('_'))))
            << f.cxMemoZusammenfassung->toPlainText().toStdString();
        EXPECT_TRUE(f.cxMemoZusammenfassung->toPlainText().contains(QStringLiteral("Wird bestellt bei: Anna Zweig")));
        EXPECT_TRUE(f.ButtonWeiter->isHidden());
        EXPECT_TRUE(f.ButtonSpeichern->isEnabled());
        // Return on the last step saves, whichever button has the focus.
        EXPECT_TRUE(f.ButtonSpeichern->isDefault());
        // The window has to be shown before it can take focus and keys. The focus goes to
        // "Abbrechen" on purpose: if Return followed the focus, the run would be cancelled and the
        // result would not be 1.
        f.show();
        f.ButtonAbbrechen->setFocus();
        QTest::keyClick(&f, Qt::Key_Return);
        return f.result();
    });
    EXPECT_EQ(r, 1);
    ASSERT_EQ(erstellteBestellungen.size(), 1);
    EXPECT_EQ(erstellteBestellungen[0].ID, 501);
    // Products arrive with the amount to order, not the amount missing, so product 1 carries 50.
    // The suppliers come once each, in the order in which the products first name them: 21 for
    // product 1, then 22 for products 2 and 3.
    ASSERT_EQ(uebergeben.size(), 3);
    EXPECT_EQ(uebergeben[0].ID, 1);
    EXPECT_DOUBLE_EQ(uebergeben[0].Menge, 50);
    EXPECT_EQ(uebergeben[0].KontaktID, 21);
    EXPECT_EQ(uebergeben[0].Produkttyp, ptWare);
    ASSERT_EQ(lieferanten.size(), 2);
    EXPECT_EQ(lieferanten[0].ID, 21) << "in product order";
    EXPECT_EQ(lieferanten[1].Vornamen, QStringLiteral("Anna"));
    trans->commit();
    trans->start();
    // Proposals 1 and 2 belong to product 1, whose order at supplier 21 was not saved, so they
    // stay open. Proposals 3 and 4 went to supplier 22 and are closed. The inner select sorts the
    // IDs to give the list a fixed order.
    EXPECT_EQ(wert("select list(ID) from (select ID from MOV_PURCHASE_QUEUES where QUEUE_STATE = 1 order by ID)").toString(),
              QStringLiteral("3,4"))
        << "only the proposals of the saved supplier's products";
    EXPECT_EQ(wert("select count(*) from MOV_PURCHASE_QUEUES where QUEUE_STATE = 1 and PROCESSING_DATE is not null").toInt(), 2);
}

// Each product comes with its cheapest supplier and that supplier's purchase price for the
// quantity; a customer's own number is no supplier; another choice brings its own price.
TEST_F(Assistent, TheCheapestSupplierIsProposedWithItsPurchasePrice)
{
    exec("insert into BAS_PRODUCT_PURCHASE_CONDITIONS (ID, PRODUCTID, CONTACTID) values (2, 2, 21)");
    exec("insert into BAS_PRODUCT_PURCHASE_CONDITIONS (ID, PRODUCTID, CONTACTID) values (3, 2, 22)");
    exec("insert into BAS_PRODUCT_PURCHASE_CONDITIONS (ID, PRODUCTID, CONTACTID) values (4, 2, 11)");
    // Writes a purchase price of product 2 for one contact. ab is the quantity from which the
    // price applies, netto the net price.
    const auto preis = [&](int id, int kontakt, double ab, double netto) {
        exec(QStringLiteral("insert into BAS_PRODUCTS_PRICES (ID, PRICETYPE, PRODUCTID, PRICELISTID, CONTACTID, CURRENCY, QUANTITY, PRICE_NET) "
                            "values (%1, 1, 2, 2, %2, 1, %3, %4)")
                 .arg(id).arg(kontakt).arg(ab).arg(netto));
    };
    preis(901, 21, 0, 7.50);
    preis(902, 22, 0, 6.90);
    preis(903, 21, 10, 5.00); // a tier above the 5 pieces needed
    preis(904, 11, 0, 1.00);  // the customer's row
    trans->commit();
    trans->start();
    int naechster = 0;
    bestellvorschlagLieferantenAuswahl() = [&](db::FbTransaction *) { return naechster; };
    // Product 2 needs 5 pieces. Supplier 21 costs 7.50, since the 5.00 applies only from 10
    // pieces, and supplier 22 costs 6.90. Contact 11 would be cheapest at 1.00 but is a customer.
    // So 22 is proposed.
    assistent([&](TFO_BestellvorschlaegeVerarbeiten01 &f) {
        TFO_BestellvorschlaegeVerarbeitenDM &d = f.datenModul();
        EXPECT_TRUE(d.Produktauswahl->locate(QStringLiteral("PRODUCTID"), 2));
        EXPECT_EQ(d.Produktauswahl->field(QStringLiteral("CONTACTID")).asInteger(), 22) << "the cheaper of the two suppliers";
        EXPECT_EQ(d.Produktauswahl->field(QStringLiteral("CONTACTLABEL")).asString(), QStringLiteral("Anna Zweig"));
        EXPECT_DOUBLE_EQ(spalte(d, 2, "PURCHASE_PRICE"), 6.90);
        EXPECT_TRUE(f.cxGridLieferantenDBTableView->columnByFieldName(QStringLiteral("PURCHASE_PRICE"))->displayText(QVariant(6.9)).contains(
            QStringLiteral("6,90")))
            << "a price with its places in the amounts' format";
        EXPECT_EQ(int(spalte(d, 2, "RELATION_EXISTS")), -1);
        // Having a supplier and having a price are separate: product 1 gets its one supplier with
        // the price left null, not 0. Product 3 has no assignment at all and keeps contact 0.
        EXPECT_TRUE(d.Produktauswahl->locate(QStringLiteral("PRODUCTID"), 1));
        EXPECT_EQ(d.Produktauswahl->field(QStringLiteral("CONTACTID")).asInteger(), 21) << "its one supplier, without a price";
        EXPECT_TRUE(d.Produktauswahl->field(QStringLiteral("PURCHASE_PRICE")).isNull());
        EXPECT_TRUE(d.Produktauswahl->locate(QStringLiteral("PRODUCTID"), 3));
        EXPECT_EQ(d.Produktauswahl->field(QStringLiteral("CONTACTID")).asInteger(), 0) << "no supplier known";
        EXPECT_NE(f.cxGridLieferantenDBTableView->columnByFieldName(QStringLiteral("PURCHASE_PRICE")), nullptr);
        EXPECT_EQ(f.cxGridLieferantenDBTableView->columnByFieldName(QStringLiteral("PURCHASE_PRICE"))->caption(), QStringLiteral("EK-Preis"));
        naechster = 21;
        // A manual choice replaces the proposal for product 2 and looks the price up again. 7.50
        // and not 5.00 shows that the quantity tier is respected here too.
        f.LieferantAuswaehlen(2);
        EXPECT_DOUBLE_EQ(spalte(d, 2, "PURCHASE_PRICE"), 7.50) << "the chosen supplier's price";
        abbrechen(f);
        return f.result();
    });
}

// On the suppliers' step the first product stands focused: "Lieferant wählen..." picks the supplier
// of that product without a click into the grid first.
TEST_F(Assistent, TheSupplierButtonPicksForTheFocusedFirstProduct)
{
    // The picker always answers 22, so the interesting question is which row receives it. Products
    // 2 and 3 have no supplier assigned in this setup and start with contact 0, which makes the
    // change easy to see.
    bestellvorschlagLieferantenAuswahl() = [](db::FbTransaction *) { return 22; };
    assistent(
        [&](TFO_BestellvorschlaegeVerarbeiten01 &f) {
            TFO_BestellvorschlaegeVerarbeitenDM &d = f.datenModul();
            f.ButtonWeiter->click();
            EXPECT_EQ(f.Schritt(), 1);
            grid::GridView *v = f.cxGridLieferantenDBTableView;
            EXPECT_EQ(v->rowCount(), 2);
            EXPECT_EQ(v->focusedRecordIndex(), 0);
            // The product is read from the view and not assumed, because the test is about the
            // focused row and not about how the products are sorted.
            const int erster = v->value(0, v->columnByFieldName(QStringLiteral("PRODUCTID"))).toInt();
            QPushButton *knopf = nullptr;
            for (QPushButton *b : f.findChildren<QPushButton *>())
                if (b->text() == QStringLiteral("Lieferant wählen..."))
                    knopf = b;
            EXPECT_NE(knopf, nullptr);
            if (knopf)
                knopf->click();
            // The focused product must have the new supplier and the other one must still have
            // none. A button that changed all rows, or no row, would fail here.
            for (int p : {2, 3})
                EXPECT_EQ(int(spalte(d, p, "CONTACTID")), p == erster ? 22 : 0) << p;
            abbrechen(f);
            return f.result();
        },
        false, TProduktIDs{2, 3});
}

// A refused run shows no wizard and hands back no purchase order, whatever the caller's list held.
TEST_F(Assistent, ARefusedRunHandsBackAnEmptyList)
{
    // The right is withdrawn before the call, and the hook would record an opened wizard. The list
    // starts with one entry, so finding it empty shows that a refused run clears it instead of
    // leaving it alone.
    recht = false;
    bool geoeffnet = false;
    bestellvorschlaegeFenster() = [&](TFO_BestellvorschlaegeVerarbeiten01 &w) {
        geoeffnet = true;
        abbrechen(w);
        return w.result();
    };
    ferolt::documents::TListeDerAusgewaehltenVorgaenge erstellt{ferolt::documents::TAusgewaehlterVorgang{}};
    TVorgangsDruckOptionen druck = vdoNichtDrucken;
    dialoge->clear();
    EXPECT_EQ(BestellvorschlaegeVerarbeiten(nullptr, erstellt, druck, true, TProduktIDs{1}), -2);
    EXPECT_FALSE(geoeffnet);
    EXPECT_TRUE(erstellt.isEmpty());
    ASSERT_EQ(dialoge->requests().size(), 1);
    EXPECT_EQ(dialoge->last().caption, QStringLiteral("Fehlende Rechte..."));
    EXPECT_EQ(offen(), 4) << "the proposals stay open";
}

// Marking a row and ticking a product are two different things. The test marks rows in the view,
// presses the key and then asks the data module which products are ticked.
TEST_F(Assistent, TheNumpadsPlusAndMinusTickAndUntickTheMarkedProducts)
{
    assistent([&](TFO_BestellvorschlaegeVerarbeiten01 &f) {
        grid::GridView *v = f.cxGridProdukteDBTableView;
        // Replaces the marking and finds rows by their product, so the test does not depend on the
        // sort order of the grid.
        const auto markieren = [&](std::initializer_list<int> produkte) {
            v->clearSelection();
            for (int zeile = 0; zeile < v->rowCount(); ++zeile)
                for (int p : produkte)
                    if (v->value(zeile, v->columnByFieldName(QStringLiteral("PRODUCTID"))).toInt() == p)
                        v->selectRow(zeile, true);
        };
        // Sorted before comparing, because the order in which the ticked products are returned is
        // not part of this test.
        const auto gewaehlt = [&] {
            TProduktIDs ids = f.datenModul().AusgewaehlteProdukte();
            std::sort(ids.begin(), ids.end());
            return ids;
        };
        QWidget *liste = f.cxGridProdukte->body();
        markieren({1, 3});
        // The keypad modifier is what makes this the numpad's key. Products 1 and 3 have two and
        // one proposals, so the lower grid must show 3.
        QTest::keyClick(liste, Qt::Key_Plus, Qt::KeypadModifier);
        EXPECT_EQ(gewaehlt(), (TProduktIDs{1, 3}));
        EXPECT_EQ(f.cxGridVorschlaegeDBTableView->rowCount(), 3) << "the proposals of products 1 and 3";
        // Only product 1 is marked now. Minus must take away its tick and leave product 3 ticked
        // although that row is no longer marked.
        markieren({1});
        QTest::keyClick(liste, Qt::Key_Minus, Qt::KeypadModifier);
        EXPECT_EQ(gewaehlt(), (TProduktIDs{3}));
        abbrechen(f);
        return f.result();
    });
}

// The product grid's filter row holds a field for each shown column, its rows follow it.
TEST_F(Assistent, TheProductGridsFilterRowHasAFieldForEveryShownColumn)
{
    assistent([&](TFO_BestellvorschlaegeVerarbeiten01 &f) {
        // The window has to be shown and its events handled first, since isVisible below is false
        // for fields of a window that is not on screen.
        f.show();
        QCoreApplication::processEvents();
        grid::GridView *v = f.cxGridProdukteDBTableView;
        QStringList felder, spalten;
        // Fields and columns are matched by name: a column's field is called like the column with
        // "Filter" at the end. Sorting both lists makes the comparison independent of the order of
        // the widgets.
        for (QLineEdit *e : f.cxGridProdukte->findChildren<QLineEdit *>())
            if (e->objectName().endsWith(QLatin1String("Filter")) && e->isVisible())
                felder << e->objectName();
        for (grid::GridColumn *c : v->columns())
            if (c->visible())
                spalten << c->name() + QStringLiteral("Filter");
        felder.sort();
        spalten.sort();
        EXPECT_EQ(felder, spalten);
        // And it filters as typed.
        auto *nummer = f.cxGridProdukte->findChild<QLineEdit *>(QStringLiteral("cxGridProdukteDBTableViewPRODUCTNOFilter"));
        EXPECT_TRUE(nummer);
        if (nummer) {
            // Typed text and Return have to reduce the three products to the one with the number
            // R-1.
            QTest::keyClicks(nummer, QStringLiteral("R-1"));
            QTest::keyClick(nummer, Qt::Key_Return);
            EXPECT_EQ(v->rowCount(), 1);
        }
        abbrechen(f);
        return f.result();
    });
}

// No editor hook is installed in this test, so there is nothing to hand the products to. The
// wizard still leads to the summary, but "Speichern" stays disabled and the way back or
// "Abbrechen" remains.
TEST_F(Assistent, WithoutTheEditorTheRunEndsAtTheSummary)
{
    bestellvorschlagLieferantenAuswahl() = [](db::FbTransaction *) { return 22; };
    const int r = assistent(
        [&](TFO_BestellvorschlaegeVerarbeiten01 &f) {
            EXPECT_TRUE(f.LabelHinweis->text().startsWith(QStringLiteral("In dieser Liste sind Produkte aufgelistet")));
            EXPECT_EQ(f.cxGridVorschlaegeDBTableView->rowCount(), 2) << "the preselected product's proposals";
            f.ButtonWeiter->click();
            f.LieferantAuswaehlen(0);
            f.ButtonWeiter->click();
            EXPECT_EQ(f.Schritt(), 2);
            // The text changes to the singular for one product and one order, while the two
            // proposals behind them keep the plural.
            EXPECT_TRUE(f.cxMemoZusammenfassung->toPlainText().startsWith(
                QStringLiteral("Für 1 Produkt wird eine Bestellung erzeugt.\nDavon sind 2 Bestellvorschläge betroffen.")));
            EXPECT_FALSE(f.ButtonSpeichern->isEnabled());
            f.ButtonZurueck->click();
            EXPECT_EQ(f.Schritt(), 1);
            abbrechen(f);
            return f.result();
        },
        false, {1});
    EXPECT_EQ(r, -2);
    EXPECT_EQ(offen(), 4);

    // Now all rights are refused. The steps return 0 and set a flag, so both an opened window and
    // a different result would be noticed; -2 is the same result as for a cancelled run.
    warenbuchungRechtPruefung() = [](const QString &) { return false; };
    bool geoeffnet = false;
    dialoge->clear();
    EXPECT_EQ(assistent([&](TFO_BestellvorschlaegeVerarbeiten01 &) {
                  geoeffnet = true;
                  return 0;
              }),
              -2);
    EXPECT_FALSE(geoeffnet);
    EXPECT_EQ(dialoge->last().caption, QStringLiteral("Fehlende Rechte..."));
}

// A second connection plays another user who holds proposal 3, the only one of product 2. A direct
// run for that product reports the lock and offers no way forward, since there is nothing left to
// order.
TEST_F(Assistent, AProposalLockedElsewhereAndACancelledDirectRun)
{
    auto andere = datenbank.attachAnother();
    TBenutzerDatensatzSperrung fremd(andere.get());
    ASSERT_EQ(fremd.IstDatensatzInBearbeitung(nullptr, 3, QStringLiteral("MOV_PURCHASE_QUEUES"), false, false), 0);
    dialoge->clear();
    const int r = assistent(
        [&](TFO_BestellvorschlaegeVerarbeiten01 &f) {
            EXPECT_TRUE(f.LabelHinweis->text().startsWith(QStringLiteral("In Folge der Bedarfsermittlung")));
            EXPECT_FALSE(dialoge->requests().isEmpty()) << "the lock message";
            if (!dialoge->requests().isEmpty()) {
                EXPECT_TRUE(dialoge->requests().first().text.contains(QStringLiteral("Sperre durch einen anderen Benutzer")));
            }
            EXPECT_FALSE(f.ButtonWeiter->isEnabled());
            // Drops the lock message, so that the message checked after the run can only be the
            // one that follows cancelling a direct run.
            dialoge->clear();
            abbrechen(f);
            return f.result();
        },
        true, {2});
    EXPECT_EQ(r, -2);
    ASSERT_FALSE(dialoge->requests().isEmpty());
    EXPECT_TRUE(dialoge->last().text.startsWith(QStringLiteral("Direktbestellungen für ausgewählte Produkte")));
    EXPECT_EQ(offen(), 4);
    // Takes the other user's lock away again, so that it does not remain once the test has
    // finished with the record.
    fremd.LoescheSperrDatensatz(3, QStringLiteral("MOV_PURCHASE_QUEUES"));
}

// The work area over the same proposals.
class Uebersicht : public Assistent
{
protected:
    // The list is released before the base classes empty the hooks and take down the database it
    // was loaded from.
    void TearDown() override
    {
        BestellvorschlaegeListeFreigeben();
        Assistent::TearDown();
    }
    // Shows the list inside host. A status of -1 brings all proposals and -2 only the open ones,
    // as the row counts in the tests show. The layout is created on the first call only, because a
    // test may show the list a second time in the same host.
    TFR_Bestellvorschlaege01 *anzeigen(int status)
    {
        host.resize(900, 600);
        auto *l = host.layout() ? host.layout() : new QVBoxLayout(&host);
        (void)l;
        return static_cast<TFR_Bestellvorschlaege01 *>(BestellvorschlaegeListeAnzeigen(nullptr, &host, status, {}));
    }
    QWidget host;
};

TEST_F(Uebersicht, ListsFiltersAndHandsTheSelectedProductsToTheWizard)
{
    TFR_Bestellvorschlaege01 *f = anzeigen(-1);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->view()->rowCount(), 4);
    EXPECT_EQ(f->titleBar()->title()->text(), QStringLiteral("Bestellvorschläge (4 Einträge)"));

    // Two rows of product 1 and one of product 2: the wizard gets each product once.
    f->view()->clearSelection();
    // Finds the rows by proposal ID. Proposals 1 and 2 are both for product 1 and proposal 3 is
    // for product 2, so three marked rows must become the two products {1, 2}.
    for (int zeile = 0; zeile < f->view()->rowCount(); ++zeile) {
        const int vorschlag = f->view()->value(zeile, f->view()->columnByFieldName(QStringLiteral("ID"))).toInt();
        if (vorschlag == 1 || vorschlag == 2 || vorschlag == 3)
            f->view()->selectRow(zeile, true);
    }
    // Brings the actions in line with the changed selection before their state is tested.
    f->ActionsDeAktivieren();
    EXPECT_TRUE(f->ActionBestellvorschlaegeVerarbeiten->isEnabled());
    TProduktIDs vorgewaehlt;
    bestellvorschlaegeFenster() = [&](TFO_BestellvorschlaegeVerarbeiten01 &w) {
        // Reads the preselection right after preparing the window, before anything else could
        // change it, and then leaves the wizard.
        w.Vorbereiten();
        vorgewaehlt = w.datenModul().AusgewaehlteProdukte();
        abbrechen(w);
        return w.result();
    };
    f->ActionBestellvorschlaegeVerarbeiten->trigger();
    std::sort(vorgewaehlt.begin(), vorgewaehlt.end());
    EXPECT_EQ(vorgewaehlt, (TProduktIDs{1, 2}));

    // Without the right: the message and no wizard.
    recht = false;
    // Emptied first, because the same hook is still installed. If the wizard opened in spite of
    // the missing right, it would fill the list again.
    vorgewaehlt.clear();
    dialoge->clear();
    f->ActionBestellvorschlaegeVerarbeiten->trigger();
    EXPECT_TRUE(vorgewaehlt.isEmpty());
    ASSERT_EQ(dialoge->requests().size(), 1);
    EXPECT_EQ(dialoge->last().caption, QStringLiteral("Fehlende Rechte..."));
}

// "Bestellvorschläge verarbeiten..." needs the right to process the proposals and the right to
// make purchase orders; either one alone gives the standard message and no wizard.
TEST_F(Uebersicht, ProcessingTheProposalsNeedsItsOwnRightAndTheRightToOrder)
{
    struct Fall
    {
        const char *wer;
        QStringList rechte;
        bool assistent;
    };
    const Fall faelle[] = {
        {"ordering only", {"xBestellvorschlaege_ListeAnzeigen", "xBestellungen_Neu"}, false},
        {"processing only", {"xBestellvorschlaege_ListeAnzeigen", "xBestellvorschlaege_Verarbeiten"}, false},
        {"processing and ordering", {"xBestellvorschlaege_ListeAnzeigen", "xBestellvorschlaege_Verarbeiten", "xBestellungen_Neu"}, true},
    };
    // The list is opened while the fixture still grants the rights, so the action is enabled in
    // each case. What is tested is the question asked when the action is triggered.
    TFR_Bestellvorschlaege01 *f = anzeigen(-1);
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->ActionBestellvorschlaegeVerarbeiten->isEnabled());
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.wer);
        // Replaces the fixture's hook for this case: a right is granted exactly when it is on the
        // case's list.
        warenbuchungRechtPruefung() = [&fall](const QString &r) { return fall.rechte.contains(r); };
        bool geoeffnet = false;
        bestellvorschlaegeFenster() = [&](TFO_BestellvorschlaegeVerarbeiten01 &w) {
            geoeffnet = true;
            abbrechen(w);
            return w.result();
        };
        dialoge->clear();
        f->ActionBestellvorschlaegeVerarbeiten->trigger();
        EXPECT_EQ(geoeffnet, fall.assistent);
        if (fall.assistent) {
            // With both rights some other message would be acceptable, but not the one about
            // missing rights.
            EXPECT_TRUE(dialoge->requests().isEmpty() || dialoge->last().caption != QStringLiteral("Fehlende Rechte..."));
        } else {
            ASSERT_EQ(dialoge->requests().size(), 1);
            EXPECT_EQ(dialoge->last().caption, QStringLiteral("Fehlende Rechte..."));
        }
    }
    EXPECT_EQ(offen(), 4) << "no proposal processed";
}

// Opened, the list stands on its first row, so "Bestellvorschläge verarbeiten..." works without a
// click; its footer adds up the missing amounts, and a group row its group's.
TEST_F(Uebersicht, OpensOnAFocusedRowWithTheMissingAmountsSumInItsFooter)
{
    TFR_Bestellvorschlaege01 *f = anzeigen(-1);
    ASSERT_NE(f, nullptr);
    grid::GridView *v = f->view();
    ASSERT_EQ(v->rowCount(), 4);
    EXPECT_EQ(v->focusedRowIndex(), 0);
    EXPECT_EQ(f->selectedIds().size(), 1);
    EXPECT_TRUE(f->ActionBestellvorschlaegeVerarbeiten->isEnabled());
    EXPECT_TRUE(v->footer()) << "the footer is shown";
    grid::GridColumn *fehl = v->columnByFieldName(QStringLiteral("MISSING_AMOUNT"));
    ASSERT_NE(fehl, nullptr);
    // 12 + 8 + 5 + 7 = 32. The expected text is produced by the column itself, so the footer must
    // use the same format as the cells; the next line makes sure that the sum itself is right.
    EXPECT_EQ(v->footerTextForColumn(fehl), fehl->displayText(32.0));
    EXPECT_TRUE(v->footerTextForColumn(fehl).startsWith(QStringLiteral("32"))) << v->footerTextForColumn(fehl).toStdString();
    host.resize(1200, 600);
    host.show();
    testsupport::bildSichern(&host, "328-order-proposals-footer");
    // Shown again (the main window's menu), it still stands on a row.
    f = anzeigen(-2);
    ASSERT_NE(f, nullptr);
    EXPECT_GE(f->view()->focusedRowIndex(), 0);
    EXPECT_TRUE(f->ActionBestellvorschlaegeVerarbeiten->isEnabled());
}

// The missing amounts read in the firm's quantity format wherever the proposals are shown: the
// list, its footer and the wizard's three grids, as the wizard's summary already writes them.
TEST_F(Uebersicht, TheMissingAmountsReadInTheQuantityFormat)
{
    const QString format = AktiveGrundEinstellungen()->AnzeigeFormatMengen;
    // The expected texts below assume two decimals. If the default format changed, the test would
    // stop here with a clear cause instead of failing at each cell.
    ASSERT_EQ(format, QStringLiteral("#,0.00;-#,0.00")) << "a new firm's two decimals";
    TFR_Bestellvorschlaege01 *f = anzeigen(-1);
    ASSERT_NE(f, nullptr);
    grid::GridView *v = f->view();
    grid::GridColumn *fehl = v->columnByFieldName(QStringLiteral("MISSING_AMOUNT"));
    ASSERT_NE(fehl, nullptr);
    QStringList zellen;
    for (int zeile = 0; zeile < v->rowCount(); ++zeile)
        zellen << v->displayText(zeile, fehl);
    zellen.sort();
    // The cells are sorted as text, not as numbers, which is why "12,00" comes before "5,00".
    EXPECT_EQ(zellen, (QStringList{QStringLiteral("12,00"), QStringLiteral("5,00"), QStringLiteral("7,00"), QStringLiteral("8,00")}));
    EXPECT_EQ(v->footerTextForColumn(fehl), QStringLiteral("32,00"));

    bestellvorschlaegeFenster() = [&](TFO_BestellvorschlaegeVerarbeiten01 &w) {
        w.Vorbereiten();
        grid::GridView *produkte = w.cxGridProdukteDBTableView;
        // Row of product 1 in the wizard's grid. It is looked up because the sort order is not
        // given; its total is 12 + 8 = 20.
        int p = -1;
        for (int zeile = 0; zeile < produkte->rowCount(); ++zeile)
            if (produkte->value(zeile, produkte->columnByFieldName(QStringLiteral("PRODUCTID"))).toInt() == 1)
                p = zeile;
        EXPECT_EQ(produkte->displayText(p, produkte->columnByFieldName(QStringLiteral("TOTAL_MISSING_AMOUNT"))), QStringLiteral("20,00"));
        // Product 1 marked and ticked by the keypad's plus, as a person does.
        produkte->clearSelection();
        produkte->selectRow(p, true);
        QTest::keyClick(w.cxGridProdukte->body(), Qt::Key_Plus, Qt::KeypadModifier);
        grid::GridView *vorschlaege = w.cxGridVorschlaegeDBTableView;
        QStringList mengen;
        // Only product 1 is ticked, so its two proposals are the only rows. On the next step its
        // amount reads 50,00 because the minimum purchase of its supplier is above the 20 needed.
        for (int zeile = 0; zeile < vorschlaege->rowCount(); ++zeile)
            mengen << vorschlaege->displayText(zeile, vorschlaege->columnByFieldName(QStringLiteral("MISSING_AMOUNT")));
        EXPECT_EQ(mengen, (QStringList{QStringLiteral("12,00"), QStringLiteral("8,00")}));
        w.ButtonWeiter->click();
        EXPECT_EQ(w.Schritt(), 1);
        grid::GridView *lieferanten = w.cxGridLieferantenDBTableView;
        EXPECT_EQ(lieferanten->displayText(0, lieferanten->columnByFieldName(QStringLiteral("AMOUNT_TO_ORDER"))), QStringLiteral("50,00"))
            << "the supplier's minimum purchase";
        abbrechen(w);
        return w.result();
    };
    f->ActionBestellvorschlaegeVerarbeiten->trigger();
}

// The state reads as the legend's symbol; its words and the caption come while grouped by it.
TEST_F(Uebersicht, TheStatusColumnShowsTheLegendsSymbolsAndIsCaptionedWhileGroupedByIt)
{
    // Leaves three open proposals and one processed, so both symbols appear in the column and can
    // be counted.
    exec("update MOV_PURCHASE_QUEUES set QUEUE_STATE = 1 where ID = 4");
    trans->commit();
    trans->start();
    TFR_Bestellvorschlaege01 *f = anzeigen(-1);
    ASSERT_NE(f, nullptr);
    grid::GridColumn *status = f->view()->columnByFieldName(QStringLiteral("QUEUE_STATE"));
    ASSERT_NE(status, nullptr);
    f->grid()->show();
    QCoreApplication::processEvents();
    // Reads the caption as the header shows it, which is empty while the list is not grouped by
    // the status. The header counts in source columns, so the position in the view would be the
    // wrong index.
    auto kopf = [&] {
        auto *header = static_cast<grid::GridHeaderView *>(f->grid()->body()->header());
        return header->sectionText(status->sourceColumn());
    };
    grid::GridView *v = f->view();
    // Group rows are skipped, because their text belongs to the group and not to a proposal.
    auto zellen = [&] {
        QStringList l;
        for (int r = 0; r < v->rowCount(); ++r)
            if (v->rowKind(r) != grid::RowKind::Group)
                l << v->displayText(r, status);
        l.sort();
        return l;
    };
    EXPECT_EQ(kopf(), QString());
    EXPECT_EQ(zellen(), (QStringList{"○", "○", "○", "●"}));
    f->view()->groupBy(status);
    // Rows in a collapsed group are not part of the view's rows. Without expanding, the four
    // proposals would be missing from the comparison.
    v->expandAll();
    EXPECT_EQ(kopf(), QStringLiteral("Status"));
    EXPECT_EQ(zellen(), (QStringList{"○ offen", "○ offen", "○ offen", "● verarbeitet"}));
    f->view()->ungroupAll();
    EXPECT_EQ(kopf(), QString());
    EXPECT_EQ(zellen(), (QStringList{"○", "○", "○", "●"}));
    QStringList legende;
    for (QLabel *l : f->findChildren<QLabel *>())
        legende << l->text();
    EXPECT_TRUE(legende.contains(QStringLiteral("○ offen")) && legende.contains(QStringLiteral("● verarbeitet")))
        << legende.join(QStringLiteral(" | ")).toStdString();
}

TEST_F(Uebersicht, OpenOnesOnlyAndAnotherWorkstationsProposals)
{
    // One of the four is processed, so the list of open ones starts with 3. The new proposal
    // further down brings it back to 4, which is the condition the wait loop looks for.
    exec("update MOV_PURCHASE_QUEUES set QUEUE_STATE = 1 where ID = 4");
    trans->commit();
    trans->start();
    TFR_Bestellvorschlaege01 *f = anzeigen(-2);
    EXPECT_EQ(f->view()->recordCount(), 3) << "the open ones";
    // The filter criteria are shared through the global table filter and not owned by the list.
    // The pointer is therefore still used at the end, after the list was closed and shown again.
    TUebersichtsFilterKriterienZeitraum *k = glTabellenfilter()->tfAktuelleUebersichtsFilterKriterienZeitraum;
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->ufkzZeitraumVonBis_DatumVon.time(), QTime(0, 0)) << "the period from the open proposals, whole days";

    // Another workstation queues a proposal: the event refreshes the list.
    if (Global()->glEventRegistrierung) {
        EXPECT_TRUE(Global()->glEventRegistrierung->Aktivieren(true));
        // The engine's first answer to the registration only sets the base counts.
        QElapsedTimer anmeldung;
        anmeldung.start();
        // Handles events for a fixed 1.5 seconds. An insert made earlier could fall into that
        // first answer and would then not be reported as a change.
        while (anmeldung.elapsed() < 1500)
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        sql("insert into MOV_PURCHASE_QUEUES (ID, INSERTDATE, QUEUE_STATE, PRODUCTID, PRODUCTNO, MISSING_AMOUNT) "
            "values (9, current_timestamp, 0, 2, 'Q-1', 3)");
        QElapsedTimer uhr;
        uhr.start();
        // Ends as soon as the fourth row is there and gives up after 15 seconds, so a normal run
        // stays short and a missing event fails at the count below instead of hanging.
        while (f->view()->recordCount() < 4 && uhr.elapsed() < 15000)
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        // Switches the events off before the test goes on changing the queue, so that no further
        // refresh comes in between.
        Global()->glEventRegistrierung->Deaktivieren();
        EXPECT_EQ(f->view()->recordCount(), 4);
    }
    BestellvorschlaegeListeSchliessen();

    // Nothing open: the period is cleared and the list stays empty.
    exec("update MOV_PURCHASE_QUEUES set QUEUE_STATE = 1");
    trans->commit();
    trans->start();
    // With all proposals processed there is no earliest open date. The period of the first display
    // must not remain, so its start becomes invalid and the list shows 0 rows.
    f = anzeigen(-2);
    EXPECT_FALSE(k->ufkzZeitraumVonBis_DatumVon.isValid());
    EXPECT_EQ(f->view()->recordCount(), 0);
}

} // namespace
