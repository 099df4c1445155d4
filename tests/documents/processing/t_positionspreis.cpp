/*
 * Checks the price calculation for a document position against fixed amounts. The fixture stores
 * price and condition rows, and rechnen() builds a document with one position from a case, either
 * as dataset rows or as objects, so that the table tests can demand the same result from both.
 * Currency conflicts are answered by queued dialog replies, and the decision variable passed by
 * reference carries the answer from one position to the next. The last two tests call the routine
 * directly, for a purchase order and through the entry of the document classes.
 */
#include "PlainDocument.h"
#include "ProcessingFixture.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "configuration/Konfiguration.h"
#include "documents/processing/uUN_VorgangsVerarbeitung.h"
#include "platform/db/FbQuery.h"

#include <cmath>

using namespace ferolt::documents;
// Through a pointer: the arguments would also find the model's entry of the same name.
constexpr auto preisErmitteln = &ferolt::processing::PositionsPreisErmitteln;

namespace {

using Position = testsupport::PlainPosition;
using Vorgang = testsupport::PlainDocument;

// Marks an expected amount that a case leaves open. NaN is unequal even to itself, so pruefen()
// has to recognise it with isnan.
const double X = std::nan(""); // not looked at

// One row of a case table: inputs first, expected results after them. The tables fill it by
// position, so a member inserted or moved here shifts the meaning of each row; members left off at
// the end take the defaults below.
struct Fall
{
    const char *was;
    bool netto;
    int produkt;
    double menge;
    // A QVariant so that a case can pass no code at all, in which case the position's own VAT code
    // counts.
    QVariant code;
    int mindermenge = 0;
    int befreiung = 0;
    bool trotzBefreiung = false;
    // These defaults mean that nothing was entered: with price 0 and discount -1 the stored row
    // decides, as for Q, which then gets its price of 100 and its discount of 10.
    double preis = 0, rabatt = -1;
    // expected
    int v = 0;
    // The expected discount d is compared in every case of the first table, while an amount left
    // at X is skipped. Names ending in Eigen are checked against own-currency amounts, those
    // ending in Fremd against the Fremdwaehrung ones.
    double d = 0, epnEigen = X, epnFremd = X, epbFremd = X, eprnFremd = X, ekEigen = X, rohEigen = X, gpnFremd = X;
};

class Preisermittlung : public ProcessingTest
{
protected:
    enum : int { P3 = 3, P4 = 4, P5 = 5, P6 = 6 };
    void SetUp() override
    {
        ProcessingTest::SetUp();
        // The same number serves as ID and, behind a P, as PRODUCTNO: 3 becomes 'P3'.
        for (int id : {P3, P4, P5, P6})
            sql(QStringLiteral("insert into BAS_PRODUCTS (ID, PRODUCTNO, VATCODE, PRODUCTTYPE) values (%1, 'P%1', 1, 1)").arg(id));
        preis(2, P, 1, 20, 23.80);
        // The surcharge of 5 used by the first case. P6 below gets the same price as P but no
        // condition row, so the two differ only in that.
        kondition(P, K, 5);
        preis(2, Q, 1, 100, 119, 10, 30);
        preis(2, P3, 1, 10, 11.899);
        preis(2, P4, 1, 10.12345, 12.0469);
        preis(2, P5, 2, 11, 13.09);
        preis(2, P6, 1, 20, 23.80);
    }

    // The position priced once through the datasets of a quote and once through the objects.
    // With positionsWaehrung the position names that currency at rate 0, as rows stored without a rate do.
    TPositionsPreisErgebnis rechnen(const Fall &f, bool datensaetze, TWaehrungsbehandlungVorgaenge &entscheidung,
                                    int vorgangsWaehrung = 0, int *neueWaehrung = nullptr, int positionsWaehrung = 0,
                                    double vorgangsKurs = 1, double *neuerKurs = nullptr)
    {
        TPositionsPreisErgebnis e;
        // If the routine left this value standing, the discount comparison would show 77 instead
        // of, for example, 0.
        e.RabattProzentual = 77; // cleared first
        if (datensaetze) {
            db::FbQuery kopf(&dm->IB_ConnectionMain, trans.get()), pos(&dm->IB_ConnectionMain, trans.get());
            for (db::FbQuery *q : {&kopf, &pos})
                q->setLive(true);
            // The query supplies the columns; the row itself is appended below, filled in memory
            // and cancelled at the end without a post here.
            kopf.sql() << QStringLiteral("select * from MOV_OFFERS where (ID = -10000)");
            pos.sql() << QStringLiteral("select * from MOV_OFFERS_POSITIONS where (ID = -10000)");
            kopf.open();
            pos.open();
            kopf.append();
            kopf.field(QStringLiteral("CONTACTID")).setInteger(K);
            kopf.field(QStringLiteral("VATEXEMPTIONID")).setInteger(f.befreiung);
            kopf.field(QStringLiteral("COUNTRY")).setString(QStringLiteral("DE"));
            kopf.field(QStringLiteral("CURRENCY")).setInteger(vorgangsWaehrung);
            kopf.field(QStringLiteral("EXCHANGERATE")).setDouble(vorgangsKurs);
            pos.append();
            pos.field(QStringLiteral("PRODUCTID")).setInteger(f.produkt);
            pos.field(QStringLiteral("AMOUNT")).setDouble(f.menge);
            pos.field(QStringLiteral("DISCOUNT_PERCENTAGE")).setDouble(0);
            pos.field(QStringLiteral("VATCODE")).setInteger(1);
            pos.field(QStringLiteral("MIN_QUANTITY_OPTION")).setInteger(f.mindermenge);
            // Left unset otherwise. The same condition is passed to the routine as a flag, so the
            // fields and the flag agree.
            if (positionsWaehrung > 0) {
                pos.field(QStringLiteral("CURRENCY")).setInteger(positionsWaehrung);
                pos.field(QStringLiteral("EXCHANGERATE")).setDouble(0);
            }
            // EXPECT and not ASSERT, because a fatal gtest assertion returns without a value and
            // cannot be used in a function that returns one. The datasets are given and both
            // object pointers are null; the other branch does the reverse.
            EXPECT_EQ(preisErmitteln(trans.get(), &kopf, &pos, entscheidung, f.code, f.netto, positionsWaehrung > 0, f.trotzBefreiung,
                                              false, false, f.rabatt, f.preis, e, pptVerkaufspreise, nullptr, nullptr),
                      0);
            // Read back before the cancel below, which discards the appended row together with the
            // currency and rate the routine may have written to it.
            if (neueWaehrung)
                *neueWaehrung = kopf.field(QStringLiteral("CURRENCY")).asInteger();
            if (neuerKurs)
                *neuerKurs = kopf.field(QStringLiteral("EXCHANGERATE")).asDouble();
            kopf.cancel();
            pos.cancel();
        } else {
            // The same document as objects. Each value set here has its counterpart in the dataset
            // branch; an input added to only one of them would make the two runs incomparable.
            Vorgang v(trans.get());
            TVorgangsKontakt kontakt;
            kontakt.ID = K;
            kontakt.Land = QStringLiteral("DE");
            v.setKontakt(kontakt);
            v.setUmsatzsteuerbefreiungID(f.befreiung);
            v.setWaehrungsID(vorgangsWaehrung);
            v.setWechselKurs(vorgangsKurs);
            Position p;
            p.setProduktID(f.produkt);
            p.setMenge(f.menge);
            p.setRabattProzentual(0);
            p.setMehrwertSteuerSatzID(1);
            p.setMindermengenOption(TMindermengenOption(f.mindermenge));
            // Set even when it is 0, unlike the dataset fields; the flag in the call tells the
            // routine whether the position's currency counts.
            p.setPreisWaehrung(positionsWaehrung);
            p.setPreisWechselkurs(0);
            EXPECT_EQ(preisErmitteln(trans.get(), nullptr, nullptr, entscheidung, f.code, f.netto, positionsWaehrung > 0,
                                              f.trotzBefreiung, false, false, f.rabatt, f.preis, e, pptVerkaufspreise, &p, &v),
                      0);
            if (neueWaehrung)
                *neueWaehrung = v.WaehrungsID();
            if (neuerKurs)
                *neuerKurs = v.WechselKurs();
        }
        return e;
    }

    static void pruefen(double ist, double soll, const char *was)
    {
        // An open expectation is passed over silently, so a case checks only the amounts it
        // states.
        if (!std::isnan(soll)) {
            EXPECT_NEAR(ist, soll, 1e-9) << was;
        }
    }
};

TEST_F(Preisermittlung, TheCasesGiveTheSamePricesFromDatasetsAndFromObjects)
{
    // Surcharge: 20 + 5 = 25 net, times 1.19 is 29.75 gross, times 2 pieces is 50. Gross profit:
    // 100 less 30 gives a purchase price of 70; after 10 % discount 90 - 70 = 20 remain, times 3
    // pieces is 60. With an entered price of 18 and 5 % discount the unit comes to 17.10, yet the
    // total net is 4 * 18 = 72, before discount. For P4 the own-currency net keeps 10.12345 while
    // the other is rounded to 10.12, and 10.12 * 1.19 = 12.0428.
    const Fall faelle[] = {
        {"surcharge 5 on a net row price 20", true, P, 2, 1, mmoMindermengenZuschlagVerrechnet, 0, false, 0, -1,
         1, 0, 25, 25, 29.75, 25, X, X, 50},
        {"gross profit 30 on net 100, discount 10", true, Q, 3, 1, 0, 0, false, 0, -1, 1, 10, 100, 100, 119, 90, 70, 60},
        {"gross document, equal rates: the row's gross rounded", false, P3, 1, 1, 0, 0, false, 0, -1, 1, 0, X, 10, 11.90},
        {"net document, other rate: the row's net stays", true, P, 1, 2, 0, 0, false, 0, -1, 2, 0, 20, 20, 21.40},
        {"gross document, other rate: the row's net raised by the position's rate", false, P, 1, 2, 0, 0, false, 0, -1,
         2, 0, X, 20, 21.40},
        {"VAT-exempt document", true, P, 1, 1, 0, 1, false, 0, -1, 0, 0, 20, 20, 20},
        {"VAT-exempt document, code kept", true, P, 1, 1, 0, 1, true, 0, -1, 1, 0, 20, 20, 23.80},
        {"surcharge asked, no condition row: the row price", true, P6, 1, 1, mmoMindermengenZuschlagVerrechnet, 0, false,
         0, -1, 1, 0, 20, 20, 23.80},
        {"unit prices rounded to two decimals", true, P4, 1, 1, 0, 0, false, 0, -1, 1, 0, 10.12345, 10.12, 12.0428},
        {"an entered price and discount", true, P, 4, 1, 0, 0, false, 18, 5, 1, 5, 18, 18, 21.42, 17.10, X, X, 72},
        {"no VAT code given: the position's", true, P, 1, QVariant(), 0, 0, false, 0, -1, 1, 0, 20, 20, 23.80},
        {"gross document, a gross price entered: net is 11.90 / 1.19", false, P, 1, 1, 0, 0, false, 11.90, -1, 1, 0, 10, 10, 11.90},
    };
    for (bool datensaetze : {true, false}) {
        for (const Fall &f : faelle) {
            SCOPED_TRACE(std::string(f.was) + (datensaetze ? " (datasets)" : " (objects)"));
            // Fresh for each case, so that no decision from an earlier case can suppress a
            // currency question.
            TWaehrungsbehandlungVorgaenge e = wbvgKeineAngabe;
            const TPositionsPreisErgebnis r = rechnen(f, datensaetze, e);
            EXPECT_EQ(r.MehrwertSteuerCode, f.v);
            EXPECT_DOUBLE_EQ(r.RabattProzentual, f.d);
            pruefen(r.EinzelPreisNetto.Eigenwaehrung, f.epnEigen, "unit net own");
            pruefen(r.EinzelPreisNetto.Fremdwaehrung, f.epnFremd, "unit net");
            pruefen(r.EinzelPreisBrutto.Fremdwaehrung, f.epbFremd, "unit gross");
            pruefen(r.EinzelPreisRabattiertNetto.Fremdwaehrung, f.eprnFremd, "unit net after discount");
            pruefen(r.EinkaufsPreis.Eigenwaehrung, f.ekEigen, "purchase price");
            pruefen(r.Rohertrag.Eigenwaehrung, f.rohEigen, "gross profit");
            pruefen(r.GesamtPreisNetto.Fremdwaehrung, f.gpnFremd, "total net");
            // Net prices: the own-currency gross is the net raised by the row's rate (19 or 7 %),
            // unrounded; a list row's own gross may differ in its last places.
            if (f.netto) {
                // Follows the code the routine returned, not the one passed in, so an exempt
                // document is checked with 0 %. For P4, 10.12345 * 1.19 = 12.0469055 against the
                // stored 12.0469, which the tolerance allows.
                const double satz = r.MehrwertSteuerCode == 1 ? 19 : r.MehrwertSteuerCode == 2 ? 7 : 0;
                EXPECT_NEAR(r.EinzelPreisBrutto.Eigenwaehrung, r.EinzelPreisNetto.Eigenwaehrung * (100 + satz) / 100, 0.001)
                    << "unit gross own";
            }
            // The documents here carry currency 0, the positions come back with currency 1 at rate
            // 1; the two count as the same currency, so no question is asked and the decision
            // stays open.
            EXPECT_EQ(r.Waehrung, 1);
            EXPECT_DOUBLE_EQ(r.Wechselkurs, 1.0);
            EXPECT_EQ(e, wbvgKeineAngabe);
        }
    }
    EXPECT_TRUE(dialoge->requests().isEmpty());

    // Three decimals configured.
    Global()->glKonfiguration->GrundEinstellungen()->NachkommaStellenEinzelpreis = 3;
    TWaehrungsbehandlungVorgaenge e = wbvgKeineAngabe;
    const Fall drei{"three decimals", true, P4, 1, 1};
    // 10.12345 now becomes 10.123 instead of 10.12. The setting is changed only after the table
    // has run, since its amounts assume two decimals.
    EXPECT_NEAR(rechnen(drei, true, e).EinzelPreisNetto.Fremdwaehrung, 10.123, 1e-12);
    EXPECT_NEAR(rechnen(drei, false, e).EinzelPreisNetto.Fremdwaehrung, 10.123, 1e-12);
}

TEST_F(Preisermittlung, APositionInItsCurrencyWithoutARateTakesTheListRate)
{
    // A rate of 0 came back as the position's rate, and every document made from it priced the row at 0.
    const Fall f{"own currency at rate 0", true, P, 1, 1};
    for (bool datensaetze : {true, false}) {
        SCOPED_TRACE(datensaetze);
        TWaehrungsbehandlungVorgaenge e = wbvgKeineAngabe;
        // The final 1 names the position's currency. rechnen() stores rate 0 with it and also
        // raises the flag that makes the routine use it.
        const TPositionsPreisErgebnis r = rechnen(f, datensaetze, e, 0, nullptr, 1);
        EXPECT_EQ(r.Waehrung, 1);
        EXPECT_DOUBLE_EQ(r.Wechselkurs, 1.0);
        EXPECT_DOUBLE_EQ(r.EinzelPreisNetto.Fremdwaehrung, 20.0);
    }
}

TEST_F(Preisermittlung, AForeignPriceAsksOncePerDocumentAndSwitchesOrConverts)
{
    // P5 is stored in currency 2 at 11 net. With the rate of 1.1 that is 11 / 1.1 = 10 in the own
    // currency, and 20 for the two pieces.
    const Fall dollar{"dollar row 11", true, P5, 2, 1};
    for (bool datensaetze : {true, false}) {
        SCOPED_TRACE(datensaetze ? "datasets" : "objects");
        // "Vorgangswährung umstellen": the document takes the dollar.
        dialoge->clear();
        // Reply 100 switches the document's currency, 101 further down keeps it.
        dialoge->queue(100);
        TWaehrungsbehandlungVorgaenge e = wbvgKeineAngabe;
        // Start values that differ from the expected 2 and 1.1, so a result that was never written
        // back is noticed.
        int waehrung = -1;
        double kurs = 0;
        TPositionsPreisErgebnis r = rechnen(dollar, datensaetze, e, 0, &waehrung, 0, 1, &kurs);
        EXPECT_EQ(dialoge->requests().size(), 1);
        EXPECT_TRUE(dialoge->last().text.contains(QStringLiteral("Dollar")));
        EXPECT_EQ(waehrung, 2);
        // The document's rate goes with its currency, on either path.
        EXPECT_DOUBLE_EQ(kurs, 1.1);
        // Even after switching, the decision reads as keep: the document now has its currency, and
        // later positions must not change it again.
        EXPECT_EQ(e, wbvgVorgangswaehrungBeibehalten); // decided: not asked again
        EXPECT_NEAR(r.EinzelPreisNetto.Fremdwaehrung, 11, 1e-9);
        EXPECT_NEAR(r.EinzelPreisNetto.Eigenwaehrung, 10, 1e-9);
        EXPECT_NEAR(r.GesamtPreisNetto.Eigenwaehrung, 20, 1e-9);
        EXPECT_EQ(r.Waehrung, 2);
        EXPECT_DOUBLE_EQ(r.Wechselkurs, 1.1);
        // The next position of the document is not asked.
        rechnen(dollar, datensaetze, e, 0, &waehrung);
        // Still one request, although rechnen() built a new document with currency 0: the decision
        // carried in e is what silences the question, so callers must pass the same variable for
        // all positions of a document.
        EXPECT_EQ(dialoge->requests().size(), 1);

        // "Vorgangswährung beibehalten": the document stays in euros and the row keeps the dollar
        // price at the dollar's rate (it was converted into 10 euros, unlike a price picked in
        // the dialog for the same document).
        dialoge->clear();
        dialoge->queue(101);
        // Without this reset the decision from the first half would still hold, and the queued
        // reply would not be asked for.
        e = wbvgKeineAngabe;
        r = rechnen(dollar, datensaetze, e, 0, &waehrung);
        EXPECT_EQ(dialoge->requests().size(), 1);
        // The document keeps currency 0 while the position itself reports currency 2 at 1.1, so
        // document and position may differ in currency after this answer.
        EXPECT_EQ(waehrung, 0);
        EXPECT_EQ(e, wbvgVorgangswaehrungBeibehalten);
        EXPECT_NEAR(r.EinzelPreisNetto.Eigenwaehrung, 10, 1e-9);
        EXPECT_NEAR(r.EinzelPreisNetto.Fremdwaehrung, 11, 1e-9);
        EXPECT_NEAR(r.EinzelPreisBrutto.Fremdwaehrung, 13.09, 1e-9);
        EXPECT_EQ(r.Waehrung, 2);
        EXPECT_DOUBLE_EQ(r.Wechselkurs, 1.1);
    }
}

// A dollar document (rate 1.1) meets a euro row (20) and a franc row (8 at rate 0.8, so 10 euros):
// keeping the document's currency converts through the own currency, switching takes the row's.
TEST_F(Preisermittlung, ADocumentInAForeignCurrencyConvertsOrSwitchesForEveryRowCurrency)
{
    sql("insert into SUP_CURRENCIES (ID, CURRENCYNAME, CURRENCY_CODE, CURRENCY, EXCHANGERATE, DEFAULT_CURRENCY) values (3, 'Franken', 'CHF', 'F', 0.8, 0)");
    sql("insert into BAS_PRODUCTS (ID, PRODUCTNO, VATCODE, PRODUCTTYPE) values (7, 'P7', 1, 1)");
    preis(2, 7, 3, 8, 9.52);
    // Called after the inserts, so the franc row is already in the table when the session is
    // loaded.
    sitzungLaden();
    // antwort is the queued dialog reply, waehrungDanach the document currency expected after it;
    // the amounts follow the same X convention as in Fall.
    struct Waehrungsfall
    {
        const char *was;
        int produkt, antwort, waehrungDanach;
        double epnEigen, epnFremd, epbEigen, ekEigen, rohEigen;
    };
    // Euro row kept: 20 * 1.1 = 22. Franc row kept: 8 / 0.8 = 10 own, then 10 * 1.1 = 11; its
    // gross is 9.52 / 0.8 = 11.90. In the last case the purchase price is 100 - 30 = 70 and the
    // gross profit 90 - 70 = 20, both in the own currency and unaffected by the dollar. Switching
    // to euros leaves the document at currency 0, not at the row's 1.
    const Waehrungsfall faelle[] = {
        {"euro row kept in dollars", P, 101, 2, 20, 22, 23.80, X, X},
        {"euro row, the document switches to euros", P, 100, 0, 20, 20, 23.80, X, X},
        {"franc row kept in dollars", 7, 101, 2, 10, 11, 11.90, X, X},
        {"franc row, the document switches to francs", 7, 100, 3, 10, 8, 11.90, X, X},
        {"gross profit 30 of net 100 kept in dollars, discount 10", Q, 101, 2, 100, 110, 119, 70, 20},
    };
    for (bool datensaetze : {true, false}) {
        for (const Waehrungsfall &w : faelle) {
            SCOPED_TRACE(std::string(w.was) + (datensaetze ? " (datasets)" : " (objects)"));
            // Only the inputs are filled; the expected half of Fall stays at its defaults and is
            // not read, as the amounts come from w.
            const Fall f{w.was, true, w.produkt, 1, 1};
            dialoge->clear();
            dialoge->queue(w.antwort);
            TWaehrungsbehandlungVorgaenge e = wbvgKeineAngabe;
            int waehrung = -1;
            // The document starts in currency 2 at 1.1, and waehrung receives what the routine
            // left in it.
            const TPositionsPreisErgebnis r = rechnen(f, datensaetze, e, 2, &waehrung, 0, 1.1);
            EXPECT_EQ(dialoge->requests().size(), 1);
            EXPECT_EQ(waehrung, w.waehrungDanach);
            pruefen(r.EinzelPreisNetto.Eigenwaehrung, w.epnEigen, "unit net own");
            pruefen(r.EinzelPreisNetto.Fremdwaehrung, w.epnFremd, "unit net");
            pruefen(r.EinzelPreisBrutto.Eigenwaehrung, w.epbEigen, "unit gross own");
            pruefen(r.EinkaufsPreis.Eigenwaehrung, w.ekEigen, "purchase price");
            pruefen(r.Rohertrag.Eigenwaehrung, w.rohEigen, "gross profit");
        }
    }
}

// A free position has no row: its entered price stands and it has no purchase price.
TEST_F(Preisermittlung, AFreePositionKeepsItsEnteredPriceAndHasNoPurchasePrice)
{
    // Product 0 makes the position a free one. The entered 15 gives 15 * 1.19 = 17.85 gross and 2
    // * 15 = 30 in total.
    const Fall f{"free position at 15", true, 0, 2, 1, 0, 0, false, 15};
    for (bool datensaetze : {true, false}) {
        SCOPED_TRACE(datensaetze ? "datasets" : "objects");
        TWaehrungsbehandlungVorgaenge e = wbvgKeineAngabe;
        const TPositionsPreisErgebnis r = rechnen(f, datensaetze, e);
        EXPECT_NEAR(r.EinzelPreisNetto.Fremdwaehrung, 15, 1e-9);
        EXPECT_NEAR(r.EinzelPreisBrutto.Fremdwaehrung, 17.85, 1e-9);
        EXPECT_NEAR(r.GesamtPreisNetto.Fremdwaehrung, 30, 1e-9);
        EXPECT_DOUBLE_EQ(r.EinkaufsPreis.Eigenwaehrung, 0);
        EXPECT_DOUBLE_EQ(r.Rohertrag.Eigenwaehrung, 0);
    }
}

TEST_F(Preisermittlung, APurchasePositionTakesTheConditionsVatCodeAndResetsTheDiscountWhenAsked)
{
    // A separate purchase price of 8 beside the sales price of 20 from SetUp, so the net checked
    // at the end tells which of the two was taken.
    preis(1, P, 1, 8, 9.52);
    // The condition names VAT code 2, while the call below passes 1; the result must show the
    // condition's.
    kondition(P, S, 0, 2);
    db::FbQuery kopf(&dm->IB_ConnectionMain, trans.get()), pos(&dm->IB_ConnectionMain, trans.get());
    for (db::FbQuery *q : {&kopf, &pos})
        q->setLive(true);
    // Built by hand because rechnen() works on the quote tables and asks for sales prices.
    kopf.sql() << QStringLiteral("select * from MOV_PURCHASE_ORDERS where (ID = -10000)");
    pos.sql() << QStringLiteral("select * from MOV_PURCHASE_ORDERS_POSITIONS where (ID = -10000)");
    kopf.open();
    pos.open();
    kopf.append();
    kopf.field(QStringLiteral("CONTACTID")).setInteger(S);
    kopf.field(QStringLiteral("COUNTRY")).setString(QStringLiteral("DE"));
    kopf.field(QStringLiteral("CURRENCY")).setInteger(0);
    pos.append();
    pos.field(QStringLiteral("PRODUCTID")).setInteger(P);
    pos.field(QStringLiteral("AMOUNT")).setDouble(1);
    // A discount other than 0, so that the reset is visible in the row.
    pos.field(QStringLiteral("DISCOUNT_PERCENTAGE")).setDouble(12);
    TWaehrungsbehandlungVorgaenge e = wbvgKeineAngabe;
    TPositionsPreisErgebnis r;
    // The true before -1 asks for the discount reset; rechnen() passes false in that place.
    preisErmitteln(trans.get(), &kopf, &pos, e, 1, true, false, false, false, true, -1, 0, r, pptEinkaufspreise,
                            nullptr, nullptr);
    EXPECT_EQ(r.MehrwertSteuerCode, 2);
    // The reset goes into the position row itself, not just into the result, and has to be read
    // before the cancel.
    EXPECT_DOUBLE_EQ(pos.field(QStringLiteral("DISCOUNT_PERCENTAGE")).asDouble(), 0);
    EXPECT_NEAR(r.EinzelPreisNetto.Fremdwaehrung, 8, 1e-9);
    EXPECT_DOUBLE_EQ(r.EinkaufsPreis.Eigenwaehrung, 0); // purchase documents have none
    kopf.cancel();
    pos.cancel();
}

TEST_F(Preisermittlung, TheDocumentClassesReachTheRoutineOnceInstalled)
{
    TWaehrungsbehandlungVorgaenge e = wbvgKeineAngabe;
    TPositionsPreisErgebnis r;
    Vorgang v(trans.get());
    Position p;
    p.setProduktID(P);
    p.setMenge(1);
    // Starts from a known state: with no routine installed the entry of the document classes
    // returns 255 instead of calculating.
    setPositionsPreisRoutine(nullptr);
    EXPECT_EQ(ferolt::documents::PositionsPreisErmitteln(trans.get(), nullptr, nullptr, e, 1, true, false, false, false,
                                                         false, -1, 0, r, pptVerkaufspreise, &p, &v),
              255);
    // Connects that entry to the calculation; the same call then returns 0 and finds the list
    // price of 20.
    ferolt::processing::installProcessingServices();
    EXPECT_EQ(ferolt::documents::PositionsPreisErmitteln(trans.get(), nullptr, nullptr, e, 1, true, false, false, false,
                                                         false, -1, 0, r, pptVerkaufspreise, &p, &v),
              0);
    EXPECT_NEAR(r.EinzelPreisNetto.Fremdwaehrung, 20, 1e-9);
    // The routine is registered outside the fixture and would outlive this test, so it is removed
    // again for the tests that follow.
    setPositionsPreisRoutine(nullptr);
}

} // namespace
