/*
 * Runs ProduktKopieren() on a product seeded by SQL and checks the rows it leaves behind. The call
 * opens a modal dialog, so a timer armed beforehand finds that dialog, changes its boxes and
 * confirms or cancels it while the call is still waiting. Tests seed first, then call
 * sitzungLaden(), then copy through kopieren() and read the outcome back with feld() and anzahl().
 * The expected results are the new product's ID, -1 when nothing was copied without an error, and
 * -2 after a failure.
 */
#include "ProductFixture.h"

#include "01_Stammdaten/02_Artikelverwaltung/uFO_ProduktKopierParameter01.h"
#include "01_Stammdaten/02_Artikelverwaltung/uUN_ProduktVerwaltung.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/FormStatusFerolt.h"
#include "OwnTransactionRead.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QTimer>

using namespace ferolt::products;

namespace {

using KopierSchritt = std::function<void(TFO_ProduktKopierParameter01 &)>;

// Answers the next copy-parameters dialog once it is shown.
class Dialogschritt
{
public:
    // Must be constructed before the call that opens the dialog: that call blocks in the dialog's
    // own event loop, and only a timer already running can fire there.
    explicit Dialogschritt(KopierSchritt schritt) : m_schritt(std::move(schritt))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto *d = qobject_cast<TFO_ProduktKopierParameter01 *>(QApplication::activeModalWidget());
            // With no modal widget, another kind of dialog or one not yet visible, the timer keeps
            // running and looks again at the next tick.
            if (!d || !d->isVisible())
                return;
            // Stopped before the step runs, because a step that spins the event loop would
            // otherwise be entered a second time.
            m_timer.stop();
            m_gesehen = true;
            m_schritt(*d);
        });
        m_timer.start(5);
    }
    bool gesehen() const { return m_gesehen; }

private:
    KopierSchritt m_schritt;
    QTimer m_timer;
    bool m_gesehen = false;
};

// Builds a step that confirms the dialog. An empty haken leaves the boxes as the dialog loaded
// them; a given one runs before the trigger, so its changes are in place when the dialog is
// accepted.
KopierSchritt bestaetigen(std::function<void(TFO_ProduktKopierParameter01 &)> haken = {})
{
    return [haken](TFO_ProduktKopierParameter01 &d) {
        if (haken)
            haken(d);
        d.ActionUebernehmen->trigger();
    };
}

// Fixture with one source product whose columns hold recognisable values, so that a copied, a
// reset and an omitted column can be told apart.
class Produktkopie : public ProductTest
{
protected:
    // The ID also stands as a literal 40 in several SQL texts below, so both have to change
    // together.
    enum : int { Quelle = 40 };

    void SetUp() override
    {
        ProductTest::SetUp();
        formularOrdner = QDir(programmOrdner.path()).filePath(QStringLiteral("FormStorage/"));
        QDir().mkpath(formularOrdner);
        // Box states outlive a dialog, as the last test shows. They go to a folder of this
        // fixture's own, and TearDown() resets the location so that it does not stay set for later
        // tests.
        setFormStorageLocation({formularOrdner, 5});
        produkt(Quelle, "K-40", "Quelle", 1);
        // The source was inserted with a fixed ID, so the generator is moved up to it; the next
        // value drawn is then above 40 and cannot collide.
        sql("set generator BAS_PROD_PRIMARYKEY to 40");
        sql(QStringLiteral("update BAS_PRODUCTS set PICTURE = x'0102', INDIVIDUAL01 = 'frei', IMPORTED = -1, KEEP_STOCK_RECORD = -1, "
                           "VALUATION_KIND_PURCHASE = 3, VALUATION_PERCENTAGE_PURCHASE = 80, VALUATION_PRICE_SALE = 9 where ID = %1")
                .arg(Quelle));
    }
    void TearDown() override
    {
        setFormStorageLocation({});
        ProductTest::TearDown();
    }
    // Returns the first value of the first row, read in the active company's transaction. No row
    // gives a marker text instead of a null value, so an isNull() check fails when the row does
    // not exist; toInt() turns the marker into 0.
    QVariant feld(const QString &select)
    {
        const auto d = companycontext::active(nullptr);
        const auto v = firstRowValue(d.connection, d.transaction, select);
        return v ? *v : QVariant(QStringLiteral("<keine Zeile>"));
    }
    // The first argument is placed straight after "from", so it may also be a join with aliases,
    // as the price history check uses it.
    int anzahl(const QString &tabelle, const QString &bedingung)
    {
        return feld(QStringLiteral("select count(*) from %1 where %2").arg(tabelle, bedingung)).toInt();
    }
    // Returns the result of ProduktKopieren() and also fails the test if the dialog never
    // appeared, so a step whose expectations were not run cannot go unnoticed.
    int kopieren(const KopierSchritt &schritt, db::FbTransaction *t = nullptr, int quelle = Quelle)
    {
        Dialogschritt s(schritt);
        const int r = ProduktKopieren(t, quelle);
        EXPECT_TRUE(s.gesehen());

        return r;
    }
    void kalkulation(int id, int preisID, const QStringList &zeilen)
    {
        // The separator closes the SQL literal, appends CR and LF and opens a new literal: the
        // lines a and b become 'a' || ascii_char(13) || ascii_char(10) || 'b', stored as one text
        // with a line break.
        sql(QStringLiteral("insert into BAS_PRODUCT_PRICE_CALCULATIONS (ID, PRICEID, PRODUCTID, TEMPLATEID, PRICEKIND, PARTS, FORMULA, "
                           "CALCULATEDPRICE) values (%1, %2, %3, 0, 1, '%4', 'NPREIS_AP * 2', 20)")
                .arg(id).arg(preisID).arg(Quelle).arg(zeilen.join(QStringLiteral("' || ascii_char(13) || ascii_char(10) || '"))));
        // Sets the generator to the ID just written, so several calls must use ascending IDs or it
        // ends below an existing row.
        sql(QStringLiteral("set generator BAS_PROD_PRICE_CALCS_PRIMARYKEY to %1").arg(id));
    }
    QString parts(int preisID)
    {
        return feld(QStringLiteral("select PARTS from BAS_PRODUCT_PRICE_CALCULATIONS where PRICEID = %1").arg(preisID)).toString();
    }
    // Copied prices get generated IDs, so they are found by product, type and net amount. The net
    // amounts must therefore differ within a type; no match gives 0.
    int neuePreisID(int neu, int typ, double netto)
    {
        return feld(QStringLiteral("select ID from BAS_PRODUCTS_PRICES where PRODUCTID = %1 and PRICETYPE = %2 and PRICE_NET = %3")
                        .arg(neu).arg(typ).arg(netto))
            .toInt();
    }

    QString formularOrdner;
};

// Source prices are two purchase prices (12 and 112) and three sale prices, each sale price with a
// calculation that refers to other prices by ID. The copy has to point to its own prices wherever
// the source pointed to its own.
TEST_F(Produktkopie, EverythingChosenCopiesRowsPricesCalculationsAndStorage)
{
    zuordnung(5, Quelle, S1, 2, 1, "S1-K40");
    zuordnung(6, Quelle, K1, 1, 1, "K1-K40");
    const int ek = preis(1, Quelle, 2, -1, 1, 0, 10.00, 11.90);          // 12
    const int basis = preis(1, Q, 2, -1, 1, 0, 4.00, 4.76);              // 13, another product's
    // The fixed ID 112 ends in 12, the ID of the other purchase price, so replacing 12 as plain
    // text inside the calculation lines would corrupt this reference and fail the check.
    sql("insert into BAS_PRODUCTS_PRICES (ID, PRICETYPE, PRODUCTID, PRICELISTID, CONTACTID, CURRENCY, QUANTITY, PRICE_NET, PRICE_GROSS) "
        "values (112, 1, 40, 2, 21, 1, 0, 9.00, 10.71)");
    const int vkA = preis(2, Quelle, 1, -1, 1, 0, 20.00, 23.80);
    const int vkB = preis(2, Quelle, 1, -1, 1, 5, 19.00, 22.61);
    const int vkC = preis(2, Quelle, 1, K1, 1, 0, 18.00, 21.42);
    // The calculation lines below contain 12 as a literal, so the test stops here if the price
    // received another ID.
    ASSERT_EQ(ek, 12);
    kalkulation(1, vkA, {"0|NPREIS_AP|12", "0|BPREIS_AP|12", "4|NPREIS_MIN|112", "4|BPREIS_MIN|112", "3|NGEWICHT|", "3|BGEWICHT|"});
    // Mixes both cases: the 0 line refers to the source's own price and must be redirected, the 1
    // lines refer to a price of product Q and must stay as they are.
    kalkulation(2, vkB, {QStringLiteral("0|NPREIS_AP|12"), QStringLiteral("1|NPREIS_BP|%1").arg(basis), QStringLiteral("1|BPREIS_BP|%1").arg(basis)});
    // Here 0 lines refer to the price of product Q, which has no counterpart among the copied
    // prices; the whole calculation is expected to be left out.
    kalkulation(3, vkC, {QStringLiteral("0|NPREIS_AP|%1").arg(basis), QStringLiteral("0|BPREIS_AP|%1").arg(basis)});
    sql("insert into BAS_STORAGE_AREAS (ID, STORAGE_AREA_NO, LABEL_L01) values (2, '2', 'Außenlager')");
    sql("insert into BAS_PRODUCT_STORAGE_CONDITIONS (ID, PRODUCTID, STORAGE_AREA_ID, MIN_STOCK_LEVEL) values (11, 40, 1, 5)");
    sql("insert into BAS_PRODUCT_STORAGE_CONDITIONS (ID, PRODUCTID, STORAGE_AREA_ID, MIN_STOCK_LEVEL) values (12, 40, 2, 7)");
    sql("set generator BAS_PROD_STOR_COND_PRIMARYKEY to 12");
    // The first copied price gets 57. Five copies then end at 61, well below the existing 112.
    sql("set generator BAS_PROD_PRI_PRIMARYKEY to 56");
    sitzungLaden();

    const int neu = kopieren(bestaetigen([](TFO_ProduktKopierParameter01 &d) {
        EXPECT_TRUE(d.CheckBoxBildKopieren->isChecked()) << "without stored states every box is ticked";
        d.CheckBoxBildKopieren->setChecked(false);
    }));
    ASSERT_GT(neu, Quelle);
    const QString w = QStringLiteral("ID = %1").arg(neu);
    // Without a numbering rule the new number is the old one plus the new ID, for example "K-40
    // 41" for ID 41.
    EXPECT_EQ(feld("select PRODUCTNO from BAS_PRODUCTS where " + w).toString(), QStringLiteral("K-40 %1").arg(neu))
        << "no range numbered the source";
    EXPECT_TRUE(feld("select PICTURE from BAS_PRODUCTS where " + w).isNull());
    EXPECT_EQ(feld("select INDIVIDUAL01 from BAS_PRODUCTS where " + w).toString(), "frei");
    EXPECT_EQ(feld("select IMPORTED from BAS_PRODUCTS where " + w).toInt(), 0);
    EXPECT_EQ(feld("select VALUATION_KIND_PURCHASE from BAS_PRODUCTS where " + w).toInt(), 3);
    EXPECT_EQ(feld("select KEEP_STOCK_RECORD from BAS_PRODUCTS where " + w).toInt(), -1);
    EXPECT_EQ(anzahl("BAS_PRODUCT_PURCHASE_CONDITIONS", "PRODUCTID = " + QString::number(neu)), 2);
    EXPECT_EQ(anzahl("BAS_PRODUCTS_PRICES", "PRODUCTID = " + QString::number(neu)), 5);
    EXPECT_EQ(anzahl("BAS_PRODUCT_STORAGE_CONDITIONS", "PRODUCTID = " + QString::number(neu)), 2) << "every storage area's row";

    const int ekNeu = neuePreisID(neu, 1, 10.00), ek112Neu = neuePreisID(neu, 1, 9.00);
    EXPECT_TRUE(ekNeu == 57 || ek112Neu == 57) << "the generator gives the copies their IDs";
    // Each arg() replaces all places of its marker, so both lines that held 12 get the copy of
    // that price and both that held 112 get the copy of the other. Lines with an empty third field
    // stay unchanged.
    EXPECT_EQ(parts(neuePreisID(neu, 2, 20.00)), QStringLiteral("0|NPREIS_AP|%1\r\n0|BPREIS_AP|%1\r\n4|NPREIS_MIN|%2\r\n4|BPREIS_MIN|%2\r\n"
                                                                "3|NGEWICHT|\r\n3|BGEWICHT|")
                                                     .arg(ekNeu)
                                                     .arg(ek112Neu));
    EXPECT_EQ(parts(neuePreisID(neu, 2, 19.00)),
              QStringLiteral("0|NPREIS_AP|%1\r\n1|NPREIS_BP|%2\r\n1|BPREIS_BP|%2").arg(ekNeu).arg(basis))
        << "the base product keeps its price";
    // Only the calculation is dropped; the price itself is copied, being one of the five counted
    // above.
    EXPECT_EQ(feld(QStringLiteral("select count(*) from BAS_PRODUCT_PRICE_CALCULATIONS where PRICEID = %1").arg(neuePreisID(neu, 2, 18.00)))
                  .toInt(),
              0)
        << "a calculation on another product's price is not stored";
    EXPECT_EQ(feld(QStringLiteral("select PRODUCTID from BAS_PRODUCT_PRICE_CALCULATIONS where PRICEID = %1").arg(neuePreisID(neu, 2, 20.00)))
                  .toInt(),
              neu);
    // History and default prices of the copy.
    EXPECT_EQ(anzahl("BAS_PRODUCTS_PRICES_HISTORY h join BAS_PRODUCTS_PRICES p on p.ID = h.PRICEID", "p.PRODUCTID = " + QString::number(neu)), 5);
    // The expected defaults are the lowest net amounts with a minus sign: 9.00 out of 10.00 and
    // 9.00 for purchase, 18.00 out of 20.00, 19.00 and 18.00 for sale.
    EXPECT_DOUBLE_EQ(feld("select DEFAULTPURCHASEPRICE from BAS_PRODUCTS where " + w).toDouble(), -9.00);
    EXPECT_DOUBLE_EQ(feld("select DEFAULTSALEPRICE from BAS_PRODUCTS where " + w).toDouble(), -18.00);
}

// Unticks three boxes and checks that they act together: of three prices, the sale price goes with
// its own box and the price for S1 goes with the supplier assignments, which leaves the purchase
// price with contact -1.
TEST_F(Produktkopie, PurchasePricesWithoutSuppliersAndTheNumberOfTheRange)
{
    zuordnung(5, Quelle, S1, 2, 1, "S1-K40");
    preis(1, Quelle, 2, -1, 1, 0, 10.00, 11.90);
    preis(1, Quelle, 2, S1, 1, 0, 9.00, 10.71);
    preis(2, Quelle, 1, -1, 1, 0, 20.00, 23.80);
    sql("insert into SUP_NUMERATION_TEMPLATES (ID, ASSIGNED_TO, PART1_ACTIVE, PART1_LABEL, PART1_DEFAULT_INDEX, PART1_POSITION, "
        "PART2_ACTIVE, PART2_POSITION, PART3_ACTIVE, PART3_POSITION, PART4_ACTIVE, PART4_POSITION, PART5_ACTIVE, PART5_LABEL, "
        "PART5_DEFAULT_INDEX, PART5_POSITION, SEPERATOR1) values (600, 4, -1, 'Kürzel', 0, 1, 0, -1, 0, -1, 0, -1, -1, '<NUMMER>', 4, 2, '-')");
    sql("insert into SUP_NUMERATION_RULES (ID, RULE_LABEL, RULE_TYPE, TEMPLATEID, ASSIGNED_TO, CONTACTID, USERID, DEFAULT_RULE, PART1, "
        "PART2, SEPERATOR1) values (600, 'Kopien', 1, 600, 4, 0, 0, 0, 500, 'K', '-')");
    // Records that rule 600 gave the source the value 500. The copy takes the next one, so its
    // number is K-501 and not the old number with the ID appended. Drawing the row ID from the
    // generator keeps it clear of the row written for the copy.
    sql("insert into BAS_PRODUCTS_NUMERATIONS (ID, USED_AT, PRODUCTID, NUMERATION_RULEID, PART1_VALUE) values "
        "(gen_id(BAS_PRODUCTS_NUM_PRIMARYKEY, 1), CURRENT_TIMESTAMP, 40, 600, 500)");
    sitzungLaden();

    const int neu = kopieren(bestaetigen([](TFO_ProduktKopierParameter01 &d) {
        d.CheckBoxVerkaufsPreiseKopieren->setChecked(false);
        d.CheckBoxProduktLieferantenZuordnungenKopieren->setChecked(false);
        d.CheckBoxBestandsoptionenKopieren->setChecked(false);
    }));
    ASSERT_GT(neu, 0);
    const QString w = QStringLiteral("ID = %1").arg(neu);
    EXPECT_EQ(feld("select PRODUCTNO from BAS_PRODUCTS where " + w).toString(), "K-501");
    EXPECT_EQ(feld("select NUMERATION_RULEID from BAS_PRODUCTS_NUMERATIONS where PRODUCTID = " + QString::number(neu)).toInt(), 600);
    EXPECT_EQ(anzahl("BAS_PRODUCTS_PRICES", QStringLiteral("PRODUCTID = %1").arg(neu)), 1);
    EXPECT_EQ(anzahl("BAS_PRODUCTS_PRICES", QStringLiteral("PRODUCTID = %1 and CONTACTID = -1 and PRICETYPE = 1").arg(neu)), 1);
    EXPECT_EQ(anzahl("BAS_PRODUCT_PURCHASE_CONDITIONS", QStringLiteral("PRODUCTID = %1").arg(neu)), 0);
    // The stock options go back to their defaults.
    EXPECT_EQ(feld("select KEEP_STOCK_RECORD from BAS_PRODUCTS where " + w).toInt(), 0);
    // The source holds 3, 80 and 9 in the valuation columns, so 1, 100 and null can only come from
    // a reset and not from copying.
    EXPECT_EQ(feld("select VALUATION_KIND_PURCHASE from BAS_PRODUCTS where " + w).toInt(), 1);
    EXPECT_DOUBLE_EQ(feld("select VALUATION_PERCENTAGE_PURCHASE from BAS_PRODUCTS where " + w).toDouble(), 100.0);
    EXPECT_TRUE(feld("select VALUATION_PRICE_SALE from BAS_PRODUCTS where " + w).isNull());
    EXPECT_EQ(feld("select DEMAND_GENERATION_INSTANCE from BAS_PRODUCTS where " + w).toInt(), -1);
    EXPECT_EQ(feld("select PICTURE from BAS_PRODUCTS where " + w).toByteArray(), QByteArray("\x01\x02"));
}

// The caller owns the transaction here, so a failed copy may undo only its own writes and must
// leave the transaction usable.
TEST_F(Produktkopie, AFailureRollsBackToTheSavepoint)
{
    // The source needs a storage row, since the trigger below fires only when the copy inserts one
    // of its own; rows for product 40 still pass.
    sql("insert into BAS_PRODUCT_STORAGE_CONDITIONS (ID, PRODUCTID, STORAGE_AREA_ID) values (11, 40, 1)");
    sql("set generator BAS_PROD_STOR_COND_PRIMARYKEY to 11");
    sql("create exception E_KOPIE 'Lager gesperrt'");
    sql("create trigger T_KOPIE for BAS_PRODUCT_STORAGE_CONDITIONS before insert as begin if (new.PRODUCTID <> 40) then exception E_KOPIE; end");
    sitzungLaden();
    const int vorher = anzahl("BAS_PRODUCTS", "ID > 0");
    db::FbTransaction t(&dm->IB_ConnectionMain);
    t.start();
    {
        db::FbQuery q(&dm->IB_ConnectionMain, &t);
        // An uncommitted change made before the copy; it would be lost if the failure rolled back
        // the whole transaction.
        q.sql() << "update BAS_PRODUCTS set BRIEF_DESCRIPTION_L01 = 'vom Aufrufer' where ID = 40";
        q.execute();
    }
    EXPECT_EQ(kopieren(bestaetigen(), &t), -2);
    bool gemeldet = false;
    // The message may be in either text of a recorded request, so both are searched together.
    for (const auto &r : dialoge->requests())
        gemeldet = gemeldet || (r.text + r.instruction).contains("Beim Kopieren der Produktdaten ist ein Fehler aufgetreten!");
    EXPECT_TRUE(gemeldet);
    db::FbQuery q(&dm->IB_ConnectionMain, &t);
    // Read through the same transaction, which alone sees the uncommitted change. The condition
    // covers IDs from 40 upwards, so a count of 1 means that only the source is left and max()
    // returns its text.
    q.sql() << "select count(*), max(BRIEF_DESCRIPTION_L01) from BAS_PRODUCTS where ID > 0 and (ID = 40 or ID > 40)";
    q.open();
    EXPECT_EQ(q.fieldByIndex(0).asInteger(), 1) << "the copied row is gone";
    EXPECT_EQ(q.fieldByIndex(1).asString(), "vom Aufrufer") << "the caller's own work stays";
    q.close();
    t.rollback();
    EXPECT_EQ(anzahl("BAS_PRODUCTS", "ID > 0"), vorher);
}

// The steps build on each other, since each dialog shows what the previous one stored or did not
// store; their order must stay.
TEST_F(Produktkopie, TheDialogStoresItsChecksOnlyOnOk)
{
    sitzungLaden();
    // Called directly because no dialog is expected for source 0; kopieren() would fail for want
    // of one.
    EXPECT_EQ(ProduktKopieren(nullptr, 0), -1);
    const int vorher = anzahl("BAS_PRODUCTS", "ID > 0");
    EXPECT_EQ(kopieren([](TFO_ProduktKopierParameter01 &d) {
                  d.CheckBoxIndividuelleFelderKopieren->setChecked(false);
                  d.ActionAbbrechen->trigger();
              }),
              -1);
    EXPECT_EQ(anzahl("BAS_PRODUCTS", "ID > 0"), vorher);
    // Source 999 does not exist, yet the dialog is still shown and confirmed. The result is -1,
    // but the unticked box is stored all the same, which the next dialog confirms.
    EXPECT_EQ(kopieren(bestaetigen([](TFO_ProduktKopierParameter01 &d) {
                  EXPECT_TRUE(d.CheckBoxIndividuelleFelderKopieren->isChecked()) << "the cancel stored nothing";
                  d.CheckBoxIndividuelleFelderKopieren->setChecked(false);
              }),
                       nullptr, 999),
              -1)
        << "a missing source";
    const int neu = kopieren(bestaetigen([](TFO_ProduktKopierParameter01 &d) {
        EXPECT_FALSE(d.CheckBoxIndividuelleFelderKopieren->isChecked());
        EXPECT_TRUE(d.CheckBoxBildKopieren->isChecked());
    }));
    ASSERT_GT(neu, 0);
    // The source holds 'frei', so null shows that the box state loaded from storage, not changed
    // in this dialog, really governed the copy.
    EXPECT_TRUE(feld(QStringLiteral("select INDIVIDUAL01 from BAS_PRODUCTS where ID = %1").arg(neu)).isNull());
}

} // namespace
