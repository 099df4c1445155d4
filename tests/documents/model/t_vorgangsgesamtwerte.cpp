/*
 * Checks the totals and the instance chains of business documents against a real test database. A
 * Totals test sets the rounding mode, stores a head, inserts position rows by SQL and then either
 * has the sums computed into a record or has them written to the head and reads the columns back.
 * A Chains test creates a chain, stores links in it and asks whether a linked position may still
 * change. The last test compares the table, column, generator and key names of the document kinds
 * with the database's own catalogue. Most steps share the fixture's one transaction, so
 * uncommitted rows are visible to the code under test, and the settings from grund() have to be in
 * place before the sums are taken.
 */
#include "DocumentFixture.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_FortschrittsAnzeige01.h"
#include "documents/model/uUN_StandardVorgang.h"
#include "documents/model/uUN_VorgangsGesamtWerte.h"
#include "platform/db/FbQuery.h"
#include "documents/model/uUN_VorgangskettenVerwaltung.h"
#include "platform/ui/DialogSeam.h"

#include <gtest/gtest.h>

#include <functional>

using namespace ferolt::documents;
using namespace documenttest;
using ferolt::ui::ScriptedResponder;

namespace {

// kopf gives this date to the heads and summen passes it on, so both ways to the totals look up
// the VAT rates of the year 2024.
const QDateTime Datum(QDate(2024, 6, 1), QTime(9, 0));

// The helpers build on each other: kopf stores the head and so gives it an ID, zeile hangs rows on
// that ID, and summen adds them up. The kind passed to zeile and summen has to be the one the head
// was made with, because it selects the tables.
class Totals : public Documents
{
protected:
    // A head row of the kind (no positions) in the test's transaction.
    std::unique_ptr<Vorgang> kopf(TVorgangsArt art, TPreisArt preisArt = paNetto)
    {
        // Price kind and date are set before the save because GesamtWerteSpeichern is later called
        // with the kind alone and gets neither of them as an argument.
        auto v = vorgang(art);
        v->setPreisArt(preisArt);
        v->setVorgangsDatum(Datum);
        v->VorgangSpeichern(true);
        return v;
    }
    // A stored position row; "name value" pairs of its own currency, the foreign side twice as much.
    void zeile(const Vorgang &v, TVorgangsArt art, const QList<std::pair<const char *, double>> &werte,
               const QString &vatcode = QStringLiteral("1"), int postyp = 0)
    {
        // Table, ID column and generator come from the kind's traits, so one helper serves the
        // sales and the purchase kinds. The pointer is dereferenced unchecked: the kind must have
        // traits and a positions table.
        const DocumentKindTraits &t = *VorgangsArtTraits(art);
        QString spalten = QStringLiteral("ID, %1, VATCODE, POSTYPE").arg(t.VorgangsIDFeldname);
        // The VAT code goes into the statement as bare text, not as a quoted value. That is how a
        // caller can pass "NULL" and get a real SQL NULL.
        QString vals = QStringLiteral("gen_id(%1, 1), %2, %3, %4").arg(t.PositionsGenerator).arg(v.VorgangsID()).arg(vatcode).arg(postyp);
        for (const auto &[name, w] : werte) {
            const QString n = QLatin1String(name);
            // These columns exist once; the other names stand for a pair. PRICENET_REDUCED with
            // 9.99 becomes PRICENET_REDUCED_LC = 9.99 and PRICENET_REDUCED_FC = 19.98, while
            // AMOUNT stays a single column. A new column without a currency has to be added to
            // this condition.
            if (n == QLatin1String("AMOUNT") || n.startsWith(QLatin1String("WEIGHT")) || n == QLatin1String("PRODUCTTYPE")) {
                spalten += QStringLiteral(", ") + n;
                // 17 significant digits carry a double through text without loss. Qt's default of
                // 6 would shorten longer values before they reach the rounding that is being
                // tested.
                vals += QStringLiteral(", %1").arg(w, 0, 'g', 17);
            } else {
                spalten += QStringLiteral(", %1_LC, %1_FC").arg(n);
                vals += QStringLiteral(", %1, %2").arg(w, 0, 'g', 17).arg(2 * w, 0, 'g', 17);
            }
        }
        // The row goes in past the document object, which still knows of no positions. The totals
        // find it because they read the table by the head's ID, in the same transaction.
        db::FbQuery q(Vorgang::connection(), trans.get());
        q.sql() << QStringLiteral("insert into %1 (%2) values (%3)").arg(t.VorgangsPositionsTabelle, spalten, vals);
        q.execute();
    }
    TGesamtWerte summen(const Vorgang &v, TVorgangsArt art, TPreisArt preisArt = paNetto)
    {
        TGesamtWerte g;
        g.GesamtBetragNettoEigen = 4711; // the record is cleared first
        // The country is fixed to DE, which makes code 1 mean 19 % and code 2 mean 7 % in the
        // tests that use this helper. A test for another country has to call the function of the
        // kind itself.
        ErmittleGesamtWerte(art, trans.get(), v.VorgangsID(), preisArt, Datum, QStringLiteral("DE"), g);
        return g;
    }
};

TEST_F(Totals, ThePartsExamplesInEveryMode)
{
    // The expected values are those of rate 1 and of the whole document, in own currency.
    // zuVersteuern1 is the rate's amount with its VAT included, reduziert the gross after
    // discounts and brutto the gross before them.
    struct Fall
    {
        const char *name;
        TVorgangsRundung modus;
        TPreisArt preisArt;
        bool schweiz;
        QList<QList<std::pair<const char *, double>>> zeilen;
        double netto, zuVersteuern1, steuer1, reduziert, brutto;
    };
    // 3 x 9.99 = 29.97 net, x 1.19 = 35.6643, of which 5.6943 is VAT. The record keeps the amounts
    // of the rate unrounded in this mode and rounds only the totals: 35.66, or 35.65 with Swiss
    // rounding to 0.05. The 35.67 before discounts becomes 35.65 there as well.
    const QList<std::pair<const char *, double>> netto999{{"AMOUNT", 3}, {"PRICENET_REDUCED", 9.99}, {"PRICEGROSS", 11.89}};
    // With gross prices the calculation runs backwards: 3 x 11.90 = 35.70 is fixed, and the net is
    // 35.70 / 1.19 = 30.00, which leaves 5.70 of VAT.
    const QList<std::pair<const char *, double>> brutto1190{{"AMOUNT", 3}, {"PRICEGROSS_REDUCED", 11.90}, {"PRICEGROSS", 11.90}};
    // Two such rows give 20.008 net and 23.81 gross. With the document's sums the VAT is 23.81 -
    // 20.008 = 3.802; in mode vrPosition the net is rounded to 20.01 first, so the VAT is 3.80.
    // The gross before discounts is 24.008, rounded to 24.01.
    const QList<std::pair<const char *, double>> summe{
        {"TOTALNET_REDUCED", 10.004}, {"TOTALGROSS_REDUCED", 11.905}, {"TOTALGROSS", 12.004}};
    // The gross total before discounts: 3 x 11.89 from the gross unit price, not the net's gross.
    const QList<Fall> faelle{
        {"netto", vrPositionNachPreisart, paNetto, false, {netto999}, 29.97, 35.6643, 5.6943, 35.66, 35.67},
        {"netto schweiz", vrPositionNachPreisart, paNetto, true, {netto999}, 29.97, 35.6643, 5.6943, 35.65, 35.65},
        {"brutto", vrPositionNachPreisart, paBrutto, false, {brutto1190}, 30.00, 35.70, 5.70, 35.70, 35.70},
        {"summen", vrVorgangsSummen, paNetto, false, {summe, summe}, 20.01, 23.81, 3.802, 23.81, 24.01},
        {"position", vrPosition, paNetto, false, {summe, summe}, 20.01, 23.81, 3.80, 23.81, 24.01},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        // Both settings outlive a pass of the loop, so each case sets both of them; otherwise the
        // Swiss rounding of the second case would leak into the third.
        grund().RundungsArtInVorgaengen = f.modus;
        grund().SchweizerRundungAktiviert = f.schweiz;
        auto v = kopf(3, f.preisArt);
        for (const auto &z : f.zeilen)
            zeile(*v, 3, z);
        const TGesamtWerte g = summen(*v, 3, f.preisArt);
        EXPECT_NEAR(g.GesamtBetragNettoEigen, f.netto, 1e-9);
        EXPECT_NEAR(g.ZuVersteuernderBetragMehrwertSteuerSatz1Eigen, f.zuVersteuern1, 1e-9);
        EXPECT_NEAR(g.MehrwertSteuerBetragMehrwertSteuerSatz1Eigen, f.steuer1, 1e-9);
        EXPECT_NEAR(g.GesamtBetragReduziertBruttoEigen, f.reduziert, 1e-9);
        EXPECT_NEAR(g.GesamtBetragBruttoEigen, f.brutto, 1e-9);
        EXPECT_DOUBLE_EQ(g.MehrwertSteuersatz1InProzent, 19);
        // No row uses code 2, so its rate stays 0 in the record although Germany has a reduced
        // rate of 7 %.
        EXPECT_DOUBLE_EQ(g.MehrwertSteuersatz2InProzent, 0);
        // The foreign side is summed from its own columns and rounded separately, so it may differ
        // by a cent from twice a rounded own amount. The tolerance allows just that cent.
        EXPECT_NEAR(g.GesamtBetragNettoFremd, 2 * f.netto, 0.011);
    }
    // Per position, the gross before discounts is rounded per line for VAT-free positions only:
    // 3 x R(0.005) + 3 x 0.005 = 0.045, rounded once at the end.
    {
        grund().RundungsArtInVorgaengen = vrPositionNachPreisart;
        grund().SchweizerRundungAktiviert = false;
        auto frei = kopf(3);
        for (const char *code : {"0", "0", "0", "1", "1", "1"})
            zeile(*frei, 3, {{"AMOUNT", 1}, {"PRICENET_REDUCED", 0.004}, {"PRICEGROSS", 0.005}}, QLatin1String(code));
        // With each line rounded the sum would be 6 x 0.01 = 0.06, with none rounded 6 x 0.005 =
        // 0.03. The value 0.05 therefore tells the mixed rule from both.
        EXPECT_NEAR(summen(*frei, 3).GesamtBetragBruttoEigen, 0.05, 1e-9);
    }
    // The rounded steps give exact cents.
    grund().RundungsArtInVorgaengen = vrPosition;
    grund().SchweizerRundungAktiviert = false;
    auto v = kopf(3);
    zeile(*v, 3, summe);
    zeile(*v, 3, summe);
    // Deliberately compared without a tolerance: as doubles, 23.81 - 20.01 does not hit the double
    // nearest to 3.8, so a VAT left as the plain difference would fail here.
    EXPECT_EQ(summen(*v, 3).MehrwertSteuerBetragMehrwertSteuerSatz1Eigen, 3.8);
}

// The discount and profit sums of a credit note are whole cents in both grouped modes: the rate's
// sum rounded at once, or the document's sums rounded at the end.
TEST_F(Totals, DiscountAndProfitSumsAreWholeCentsInTheGroupedModes)
{
    // The third decimals show where the rounding happens. Two rows sum to 2.008, 2.3896 and 4.006,
    // which give 2.01, 2.39 and 4.01; rounding each row first would give 2.00, 2.38 and 4.00.
    const QList<std::pair<const char *, double>> zeile1{{"TOTALNET_REDUCED", 10}, {"TOTALGROSS_REDUCED", 11.9}, {"TOTALGROSS", 11.9},
                                                        {"DISCOUNT_AMOUNT_NET", 1.004}, {"DISCOUNT_AMOUNT_GROSS", 1.1948},
                                                        {"TOTALGROSS_PROFIT", 2.003}};
    for (TVorgangsRundung modus : {vrPosition, vrVorgangsSummen}) {
        SCOPED_TRACE(int(modus));
        grund().RundungsArtInVorgaengen = modus;
        auto v = kopf(4);
        zeile(*v, 4, zeile1);
        zeile(*v, 4, zeile1);
        const TGesamtWerte g = summen(*v, 4);
        EXPECT_NEAR(g.GesamtRabattNettoEigen, 2.01, 1e-9);
        EXPECT_NEAR(g.GesamtRabattBruttoEigen, 2.39, 1e-9);
        EXPECT_NEAR(g.RohGewinnEigen, 4.01, 1e-9);
        EXPECT_NEAR(g.GesamtBetragNettoEigen, 20, 1e-9);
    }
}

TEST_F(Totals, GroupedCodesAndLeftOutRows)
{
    for (TVorgangsRundung modus : {vrPosition, vrVorgangsSummen}) {
        grund().RundungsArtInVorgaengen = modus;
        auto v = kopf(3);
        zeile(*v, 3, {{"TOTALNET_REDUCED", 50}, {"TOTALGROSS_REDUCED", 50}, {"TOTALGROSS", 59.5}}, QStringLiteral("0"));
        zeile(*v, 3, {{"TOTALNET_REDUCED", 20}, {"TOTALGROSS_REDUCED", 20}, {"TOTALGROSS", 23.8}}, QStringLiteral("NULL"));
        zeile(*v, 3, {{"TOTALNET_REDUCED", 100}, {"TOTALGROSS_REDUCED", 119}, {"TOTALGROSS", 119}});
        // An alternative is never counted; a VAT code outside 0 to 4 brings only discounts and weights.
        zeile(*v, 3, {{"TOTALNET_REDUCED", 1000}, {"TOTALGROSS", 1190}}, QStringLiteral("1"), 3);
        zeile(*v, 3, {{"TOTALNET_REDUCED", 7}, {"DISCOUNT_AMOUNT_NET", 1.5}, {"WEIGHTTOTAL_NET", 2.5}}, QStringLiteral("9"));
        const TGesamtWerte g = summen(*v, 3);
        // 50 from code 0 and 20 from the row whose code is NULL: a missing VAT code counts as free
        // of VAT.
        EXPECT_DOUBLE_EQ(g.BetragMehrwertSteuerSatz0Eigen, 70) << modus;
        // 50 + 20 + 100. Neither the 1000 of the row with position type 3 nor the 7 of the row
        // with code 9 is in it.
        EXPECT_DOUBLE_EQ(g.GesamtBetragNettoEigen, 170) << modus;
        // The two VAT-free rows carry 59.5 and 23.8 in TOTALGROSS, yet count with 50 and 20 here:
        // 50 + 20 + 119 = 189. Adding up the column as stored would give 202.3.
        EXPECT_DOUBLE_EQ(g.GesamtBetragBruttoEigen, 189) << modus;
        EXPECT_DOUBLE_EQ(g.GesamtRabattNettoEigen, 1.5) << modus;
        EXPECT_DOUBLE_EQ(g.GesamtGewichtNetto, 2.5) << modus;
    }
    // A free alternative: left out of a quote, counted in an invoice; a delivery note leaves out services.
    grund().RundungsArtInVorgaengen = vrVorgangsSummen;
    // The second row of 5 has position type 4. Kind 8, the price inquiry, leaves it out as the
    // quote of kind 0 does, so both stay at 10, while the invoice reaches 15.
    for (const auto &[art, erwartet] : {std::pair{0, 10.0}, std::pair{3, 15.0}, std::pair{8, 10.0}}) {
        auto v = kopf(TVorgangsArt(art));
        zeile(*v, TVorgangsArt(art), {{"TOTALNET_REDUCED", 10}});
        zeile(*v, TVorgangsArt(art), {{"TOTALNET_REDUCED", 5}}, QStringLiteral("1"), 4);
        EXPECT_DOUBLE_EQ(summen(*v, TVorgangsArt(art)).GesamtBetragNettoEigen, erwartet) << art;
    }
    auto l = kopf(2);
    zeile(*l, 2, {{"TOTALNET_REDUCED", 10}, {"PRODUCTTYPE", 1}});
    zeile(*l, 2, {{"TOTALNET_REDUCED", 5}, {"PRODUCTTYPE", 2}});
    // Only the row with PRODUCTTYPE 1 counts in a delivery note: 10, not 15.
    EXPECT_DOUBLE_EQ(summen(*l, 2).GesamtBetragNettoEigen, 10);
    // A supplier in a country without VAT rates: the rates stay 0.
    grund().RundungsArtInVorgaengen = vrPositionNachPreisart;
    auto b = kopf(7);
    zeile(*b, 7, {{"AMOUNT", 2}, {"PRICENET_REDUCED", 5}});
    TGesamtWerte g;
    // Called directly because the country is the point here. A country that has no rates is no
    // error: the VAT is 0 and the gross equals the net of 2 x 5 = 10.
    ErmittleBestellungsGesamtWerte(trans.get(), b->VorgangsID(), QStringLiteral("XX"), Datum, paNetto, g);
    EXPECT_DOUBLE_EQ(g.GesamtBetragNettoEigen, 10);
    EXPECT_DOUBLE_EQ(g.GesamtBetragReduziertBruttoEigen, 10);
    EXPECT_DOUBLE_EQ(g.MehrwertSteuersatz1InProzent, 0);
}

TEST_F(Totals, TheHeadTakesTheTotalsAndTheCashDiscount)
{
    grund().RundungsArtInVorgaengen = vrPositionNachPreisart;
    // Reads a column of the head's row inside the test's transaction, so it sees what
    // GesamtWerteSpeichern has just written before anything is committed. Of the object only the
    // ID is used.
    const auto spalte = [&](TVorgangsArt art, const Vorgang &v, const char *c) {
        return wert(QStringLiteral("select %1 from %2 where ID = %3")
                        .arg(QLatin1String(c), VorgangsArtTraits(art)->VorgangsKopfTabelle).arg(v.VorgangsID()))
            .toDouble();
    };
    // The foreign side: 3 x 19.98 = 59.94 net, x 1.19 = 71.3286, 71.33 less 2 % = 69.90.
    for (const auto &[skonto, abzug, betrag, abzugFremd, betragFremd] :
         {std::tuple{2.0, 34.95, 0.71, 69.90, 1.43}, std::tuple{1.0, 35.30, 0.36, 70.62, 0.71},
          std::tuple{0.0, 35.66, 0.0, 71.33, 0.0}}) {
        auto v = kopf(3);
        zeile(*v, 3, {{"AMOUNT", 3}, {"PRICENET_REDUCED", 9.99}, {"PRICEGROSS", 11.89}, {"TOTALGROSS_PROFIT", 4.5},
                      {"WEIGHTTOTAL_NET", 1.5}, {"WEIGHTTOTAL_GROSS", 2.25}, {"DISCOUNT_AMOUNT_NET", 0.5},
                      {"DISCOUNT_AMOUNT_GROSS", 0.6}});
        db::FbQuery q(Vorgang::connection(), trans.get());
        // The cash discount is set in the table behind the object's back, so the differing results
        // of the three passes show that the percentage is read from the stored row. The 99 is a
        // marker: an invoice has to replace it by the 4.5 of its position.
        q.sql() << QStringLiteral("update MOV_INVOICES set TRADE_DISCOUNT_PERCENTAGE = %1, GROSSPROFIT_LC = 99 where ID = %2")
                       .arg(skonto).arg(v->VorgangsID());
        q.execute();
        ASSERT_EQ(v->GesamtWerteSpeichern(3), 0);
        EXPECT_DOUBLE_EQ(spalte(3, *v, "TOTALGROSS_REDUCED_LC"), 35.66);
        // 35.66 less 2 % is 34.9468, stored as 34.95, with 0.71 as the discount; at 1 % it is
        // 35.3034, stored as 35.30, with 0.36. Both parts add up to 35.66 again. At 0 % the full
        // amount stands and the discount is 0.
        EXPECT_DOUBLE_EQ(spalte(3, *v, "TOTALGROSS_TRADE_REDUCED_LC"), abzug);
        EXPECT_DOUBLE_EQ(spalte(3, *v, "TRADE_DISCOUNT_AMOUNT_LC"), betrag);
        EXPECT_DOUBLE_EQ(spalte(3, *v, "TOTALNET_LC"), 29.97);
        EXPECT_DOUBLE_EQ(spalte(3, *v, "TOTALNET_FC"), 59.94);
        // 3 x 11.89 and, on the foreign side, 3 x 23.78.
        EXPECT_DOUBLE_EQ(spalte(3, *v, "TOTALGROSS_LC"), 35.67);
        EXPECT_DOUBLE_EQ(spalte(3, *v, "TOTALGROSS_FC"), 71.34);
        EXPECT_DOUBLE_EQ(spalte(3, *v, "WEIGHT_NET"), 1.5);
        EXPECT_DOUBLE_EQ(spalte(3, *v, "WEIGHT_GROSS"), 2.25);
        // The head keeps the amounts per rate in cents, as printed: 35.6643 and 5.6943 of the
        // record go in as 35.66 and 5.69, which add up with the net 29.97 (they went in unrounded).
        EXPECT_DOUBLE_EQ(spalte(3, *v, "VAT1_AMOUNT_GROSS_LC"), 35.66);
        EXPECT_DOUBLE_EQ(spalte(3, *v, "VAT1_AMOUNT_NET_LC"), 5.69);
        EXPECT_DOUBLE_EQ(spalte(3, *v, "VAT1_PERCENT"), 19);
        EXPECT_DOUBLE_EQ(spalte(3, *v, "GROSSPROFIT_LC"), 4.5);
        EXPECT_DOUBLE_EQ(spalte(3, *v, "GROSSPROFIT_FC"), 9);
        // 71.33 and not 2 x 35.66 = 71.32: the foreign total comes from the foreign prices, 59.94
        // x 1.19 = 71.3286, and not from the rounded own amount.
        EXPECT_DOUBLE_EQ(spalte(3, *v, "TOTALGROSS_REDUCED_FC"), 71.33);
        EXPECT_DOUBLE_EQ(spalte(3, *v, "TOTALGROSS_TRADE_REDUCED_FC"), abzugFremd);
        EXPECT_DOUBLE_EQ(spalte(3, *v, "TRADE_DISCOUNT_AMOUNT_FC"), betragFremd);
        EXPECT_DOUBLE_EQ(spalte(3, *v, "VAT1_AMOUNT_GROSS_FC"), 71.33);
        // 59.94 x 0.19 = 11.3886, stored as 11.39, so the foreign side adds up too: 59.94 + 11.39
        // = 71.33.
        EXPECT_DOUBLE_EQ(spalte(3, *v, "VAT1_AMOUNT_NET_FC"), 11.39);
        EXPECT_DOUBLE_EQ(spalte(3, *v, "TOTALDISCOUNT_AMOUNT_NET_LC"), 0.5);
        EXPECT_DOUBLE_EQ(spalte(3, *v, "TOTALDISCOUNT_AMOUNT_NET_FC"), 1.0);
        EXPECT_DOUBLE_EQ(spalte(3, *v, "TOTALDISCOUNT_AMOUNT_GROSS_LC"), 0.6);
        EXPECT_DOUBLE_EQ(spalte(3, *v, "TOTALDISCOUNT_AMOUNT_GROSS_FC"), 1.2);
        // The object's own amounts stay.
        EXPECT_EQ(v->BetragNetto().Eigenwaehrung, 0);
    }
    // A credit note keeps its gross profit.
    auto g = kopf(4);
    zeile(*g, 4, {{"AMOUNT", 1}, {"PRICENET_REDUCED", 10}, {"TOTALGROSS_PROFIT", 3}});
    db::FbQuery q(Vorgang::connection(), trans.get());
    // The same marker as above, but here it has to survive: the totals of a credit note leave this
    // column alone although its position brings a profit of 3.
    q.sql() << QStringLiteral("update MOV_CREDITS set GROSSPROFIT_LC = 99 where ID = %1").arg(g->VorgangsID());
    q.execute();
    ASSERT_EQ(g->GesamtWerteSpeichern(4), 0);
    EXPECT_DOUBLE_EQ(spalte(4, *g, "GROSSPROFIT_LC"), 99);
    // The net was written by the same call, so the 99 stayed because the column is left out for
    // this kind and not because the whole update failed to happen.
    EXPECT_DOUBLE_EQ(spalte(4, *g, "TOTALNET_LC"), 10);
    // A quote's head takes its gross profit, as an invoice's does.
    auto angebot = kopf(0);
    zeile(*angebot, 0, {{"AMOUNT", 1}, {"PRICENET_REDUCED", 10}, {"TOTALGROSS_PROFIT", 3}});
    ASSERT_EQ(angebot->GesamtWerteSpeichern(0), 0);
    EXPECT_DOUBLE_EQ(spalte(0, *angebot, "GROSSPROFIT_LC"), 3);
    EXPECT_DOUBLE_EQ(spalte(0, *angebot, "GROSSPROFIT_FC"), 6);

    auto ohne = vorgang(3);
    // This document was not saved and its ID belongs to no head in the table, so there is no row
    // that could take the totals. The call reports that with 255.
    ohne->setVorgangsID(987654);
    EXPECT_EQ(ohne->GesamtWerteSpeichern(3), 255);
}

TEST_F(Totals, TheHeadTakesEachRatesColumnsAndTheVatFreeAmount)
{
    grund().RundungsArtInVorgaengen = vrPositionNachPreisart;
    auto v = kopf(3);
    // 2 x 4.00 free of VAT and 10.00 at the reduced rate of 7 %; the foreign side twice as much.
    zeile(*v, 3, {{"AMOUNT", 2}, {"PRICENET_REDUCED", 4}}, QStringLiteral("0"));
    zeile(*v, 3, {{"AMOUNT", 1}, {"PRICENET_REDUCED", 10}}, QStringLiteral("2"));
    ASSERT_EQ(v->GesamtWerteSpeichern(3), 0);
    const auto spalte = [&](const char *c) {
        return wert(QStringLiteral("select %1 from MOV_INVOICES where ID = %2").arg(QLatin1String(c)).arg(v->VorgangsID())).toDouble();
    };
    // VAT0_AMOUNT_NET holds the VAT-free net itself, 2 x 4.00 = 8. For a rate the column of the
    // same pattern holds the VAT: 10.00 at 7 % gives 0.7 there and 10.7 in the GROSS column. The
    // total is 18 + 0.7 = 18.7, and the unused rate 1 is written as 0.
    const std::pair<const char *, double> erwartet[] = {
        {"VAT0_AMOUNT_NET_LC", 8},      {"VAT0_AMOUNT_NET_FC", 16},     {"VAT2_PERCENT", 7},
        {"VAT2_AMOUNT_GROSS_LC", 10.7}, {"VAT2_AMOUNT_GROSS_FC", 21.4}, {"VAT2_AMOUNT_NET_LC", 0.7},
        {"VAT2_AMOUNT_NET_FC", 1.4},    {"VAT1_PERCENT", 0},            {"VAT1_AMOUNT_GROSS_LC", 0},
        {"TOTALNET_LC", 18},            {"TOTALNET_FC", 36},            {"TOTALGROSS_REDUCED_LC", 18.7},
        {"TOTALGROSS_REDUCED_FC", 37.4},
    };
    for (const auto &[c, w] : erwartet)
        EXPECT_NEAR(spalte(c), w, 1e-9) << c;
    // The head's reader pairs the columns as the totals wrote them: the rate's gross amount from
    // the gross column, its VAT from the net column.
    db::FbCursor c(Vorgang::connection(), trans.get());
    c.sql() << QStringLiteral("select * from MOV_INVOICES where ID = %1").arg(v->VorgangsID());
    // The reader takes its values from the cursor and not from an ID, so the cursor has to be open
    // before the call.
    c.open();
    TVorgangMehrwertSteuer m;
    ASSERT_EQ(VorgangMehrwertSteuerLesen(&c, m), 0);
    EXPECT_NEAR(m.MwStSatz0ZuVersteuernderBetragOhneMwStEigenwaehrung, 8, 1e-9);
    EXPECT_NEAR(m.MwStSatz2ZuVersteuernderBetragEigenwaehrung, 10.7, 1e-9);
    EXPECT_NEAR(m.MwStSatz2ZuVersteuernderBetragFremdwaehrung, 21.4, 1e-9);
    EXPECT_NEAR(m.MwStSatz2SteuerBetragEigenwaehrung, 0.7, 1e-9);
    EXPECT_NEAR(m.MwStSatz2SteuerBetragFremdwaehrung, 1.4, 1e-9);
    EXPECT_FLOAT_EQ(m.MwStSatz2InProzent, 7);
}

TEST_F(Totals, EveryKindsCallSumsThePositionsOfItsOwnTable)
{
    grund().RundungsArtInVorgaengen = vrPositionNachPreisart;
    using Aufruf = std::function<void(db::FbTransaction *, std::int32_t, TGesamtWerte &)>;
    const QString de = QStringLiteral("DE");
    // The argument order differs between the groups: the sales calls take price kind and date, the
    // purchase calls a country, the date and then the price kind, since a purchase is taxed by the
    // rates of the supplier's country.
    const std::pair<TVorgangsArt, Aufruf> faelle[] = {
        {0, [](auto *t, auto id, auto &g) { ErmittleAngebotsGesamtWerte(t, id, paNetto, Datum, g); }},
        {1, [](auto *t, auto id, auto &g) { ErmittleAuftragsGesamtWerte(t, id, paNetto, Datum, g); }},
        {2, [](auto *t, auto id, auto &g) { ErmittleLieferscheinGesamtWerte(t, id, paNetto, Datum, g); }},
        {3, [](auto *t, auto id, auto &g) { ErmittleRechnungsGesamtWerte(t, id, paNetto, Datum, g); }},
        {4, [](auto *t, auto id, auto &g) { ErmittleGutschriftsGesamtWerte(t, id, paNetto, Datum, g); }},
        {7, [&](auto *t, auto id, auto &g) { ErmittleBestellungsGesamtWerte(t, id, de, Datum, paNetto, g); }},
        {8, [&](auto *t, auto id, auto &g) { ErmittlePreisanfrageGesamtWerte(t, id, de, Datum, paNetto, g); }},
    };
    for (const auto &[art, aufruf] : faelle) {
        auto v = kopf(art);
        // 2 x 5.00 at 19 %.
        QList<std::pair<const char *, double>> werte{{"AMOUNT", 2}, {"PRICENET_REDUCED", 5}};
        if (art == 2)
            werte.append({"PRODUCTTYPE", 1}); // a delivery note counts goods only
        zeile(*v, art, werte);
        TGesamtWerte g;
        g.GesamtBetragNettoEigen = 4711;
        aufruf(trans.get(), v->VorgangsID(), g);
        EXPECT_DOUBLE_EQ(g.GesamtBetragNettoEigen, 10) << art;
        EXPECT_DOUBLE_EQ(g.GesamtBetragReduziertBruttoEigen, 11.9) << art;
        EXPECT_DOUBLE_EQ(g.GesamtBetragNettoFremd, 20) << art;
    }
}

TEST_F(Totals, AVatCodeJustPastTheLastRateBringsOnlyItsDiscount)
{
    for (TVorgangsRundung modus : {vrPositionNachPreisart, vrPosition, vrVorgangsSummen}) {
        grund().RundungsArtInVorgaengen = modus;
        auto v = kopf(3);
        // The rows fill both the unit price with its amount, which vrPositionNachPreisart reads,
        // and the TOTAL columns, which the two grouped modes read. One set of data can so give the
        // same result in all three modes.
        zeile(*v, 3, {{"AMOUNT", 1}, {"PRICENET_REDUCED", 10}, {"TOTALNET_REDUCED", 10}, {"TOTALGROSS_REDUCED", 11.9}});
        zeile(*v, 3, {{"AMOUNT", 1}, {"PRICENET_REDUCED", 100}, {"TOTALNET_REDUCED", 100}, {"TOTALGROSS_REDUCED", 119},
                      {"DISCOUNT_AMOUNT_NET", 2}}, QStringLiteral("5"));
        const TGesamtWerte g = summen(*v, 3);
        EXPECT_DOUBLE_EQ(g.GesamtBetragNettoEigen, 10) << modus;
        EXPECT_DOUBLE_EQ(g.GesamtBetragReduziertBruttoEigen, 11.9) << modus;
        // Rate 4 is the last slot of the record. A code 5 that was cut down to the nearest valid
        // slot would show up here with 119.
        EXPECT_DOUBLE_EQ(g.ZuVersteuernderBetragMehrwertSteuerSatz4Eigen, 0) << modus;
        EXPECT_DOUBLE_EQ(g.GesamtRabattNettoEigen, 2) << modus;
    }
}

TEST_F(Totals, TheThirdAndFourthRates)
{
    // Rates of 13 and 5 % in the year's row; 10.00 net at each.
    sql(QStringLiteral("update SUP_VATCODES set VAT3_PERCENT = 13, VAT4_PERCENT = 5 where ID = 1"));
    // Row 1 of SUP_VATCODES is the German one, so the changed rates reach the totals through the
    // country DE. The change has to come before the sums are taken.
    for (TVorgangsRundung modus : {vrPositionNachPreisart, vrPosition, vrVorgangsSummen}) {
        grund().RundungsArtInVorgaengen = modus;
        auto v = kopf(3);
        zeile(*v, 3, {{"AMOUNT", 1}, {"PRICENET_REDUCED", 10}, {"TOTALNET_REDUCED", 10}, {"TOTALGROSS_REDUCED", 11.3}},
              QStringLiteral("3"));
        zeile(*v, 3, {{"AMOUNT", 1}, {"PRICENET_REDUCED", 10}, {"TOTALNET_REDUCED", 10}, {"TOTALGROSS_REDUCED", 10.5}},
              QStringLiteral("4"));
        const TGesamtWerte g = summen(*v, 3);
        EXPECT_DOUBLE_EQ(g.GesamtBetragNettoEigen, 20) << modus;
        EXPECT_DOUBLE_EQ(g.GesamtBetragReduziertBruttoEigen, 21.8) << modus;
        EXPECT_DOUBLE_EQ(g.MehrwertSteuersatz3InProzent, 13) << modus;
        EXPECT_DOUBLE_EQ(g.MehrwertSteuersatz4InProzent, 5) << modus;
        // 10.00 x 1.13 = 11.3 and 10.00 x 1.05 = 10.5, together the 21.8 above. The grouped modes
        // get the VAT as a difference instead, 11.3 - 10 = 1.3 and 10.5 - 10 = 0.5, and have to
        // arrive at the same figures.
        EXPECT_NEAR(g.ZuVersteuernderBetragMehrwertSteuerSatz3Eigen, 11.3, 1e-9) << modus;
        EXPECT_NEAR(g.ZuVersteuernderBetragMehrwertSteuerSatz4Eigen, 10.5, 1e-9) << modus;
        EXPECT_NEAR(g.MehrwertSteuerBetragMehrwertSteuerSatz3Eigen, 1.3, 1e-9) << modus;
        EXPECT_NEAR(g.MehrwertSteuerBetragMehrwertSteuerSatz4Eigen, 0.5, 1e-9) << modus;
    }
}

// With two rates each rate's VAT is rounded to the cent as printed, and the net, the VATs and the
// gross add up to the cent: a net-price document's gross is its net plus the rounded VATs, a
// gross-price document's net its gross less them (0.095 and 0.035 of VAT went in as 0.10 and 0.04
// beside a gross of 1.13 on 1.00 net).
TEST_F(Totals, WithTwoRatesNetVatAndGrossAddUpToTheCent)
{
    struct Fall
    {
        const char *name;
        TVorgangsRundung modus;
        TPreisArt preisArt;
        QList<std::pair<const char *, double>> satz1, satz2;
        double netto, steuer1, steuer2, reduziert;
    };
    // Net prices: 0.5 x 0.19 = 0.095 and 0.5 x 0.07 = 0.035 round to 0.10 and 0.04, so 1.00 net
    // makes 1.14 gross. Gross prices: 1.00 contains 0.1597 and 1.15 contains 0.0752 of VAT,
    // rounded to 0.16 and 0.08, so 2.15 leaves 1.91 net. Rounding the sum of the nets, 1.9151,
    // would give 1.92 and miss the gross by a cent.
    const QList<Fall> faelle{
        {"net price, per position", vrPositionNachPreisart, paNetto, {{"AMOUNT", 1}, {"PRICENET_REDUCED", 0.5}},
         {{"AMOUNT", 1}, {"PRICENET_REDUCED", 0.5}}, 1.00, 0.10, 0.04, 1.14},
        {"gross price, per position", vrPositionNachPreisart, paBrutto, {{"AMOUNT", 1}, {"PRICEGROSS_REDUCED", 1.0}},
         {{"AMOUNT", 1}, {"PRICEGROSS_REDUCED", 1.15}}, 1.91, 0.16, 0.08, 2.15},
        {"net price, document sums", vrVorgangsSummen, paNetto, {{"TOTALNET_REDUCED", 0.5}, {"TOTALGROSS_REDUCED", 0.595}},
         {{"TOTALNET_REDUCED", 0.5}, {"TOTALGROSS_REDUCED", 0.535}}, 1.00, 0.10, 0.04, 1.14},
    };
    // Whole cents as integers make the sums below exact. Adding the doubles themselves could miss
    // equality by a tiny remainder although each amount is right.
    const auto cent = [](double x) { return std::llround(x * 100); };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        grund().RundungsArtInVorgaengen = f.modus;
        auto v = kopf(3, f.preisArt);
        zeile(*v, 3, f.satz1, QStringLiteral("1"));
        zeile(*v, 3, f.satz2, QStringLiteral("2"));
        ASSERT_EQ(v->GesamtWerteSpeichern(3), 0);
        const auto spalte = [&](const char *c) {
            return wert(QStringLiteral("select %1 from MOV_INVOICES where ID = %2").arg(QLatin1String(c)).arg(v->VorgangsID())).toDouble();
        };
        EXPECT_EQ(cent(spalte("TOTALNET_LC")), cent(f.netto));
        EXPECT_EQ(cent(spalte("VAT1_AMOUNT_NET_LC")), cent(f.steuer1));
        EXPECT_EQ(cent(spalte("VAT2_AMOUNT_NET_LC")), cent(f.steuer2));
        EXPECT_EQ(cent(spalte("TOTALGROSS_REDUCED_LC")), cent(f.reduziert));
        // The foreign side is rounded separately and need not be twice the own one, so it is
        // checked for itself. In the first case it is 2.00 + 0.19 + 0.07 = 2.26, where doubling
        // 1.14 would give 2.28.
        for (const char *seite : {"_LC", "_FC"}) {
            // The joined column name is a temporary. Its buffer lives until the whole expression
            // has ended, which covers the call of spalte; the pointer must not be kept beyond
            // that.
            const auto s = [&](const char *c) { return cent(spalte(qPrintable(QLatin1String(c) + QLatin1String(seite)))); };
            EXPECT_EQ(s("TOTALNET") + s("VAT1_AMOUNT_NET") + s("VAT2_AMOUNT_NET"), s("TOTALGROSS_REDUCED")) << seite;
            // Each rate's gross less its VAT is the net it is levied on.
            EXPECT_EQ(s("VAT1_AMOUNT_GROSS") - s("VAT1_AMOUNT_NET") + s("VAT2_AMOUNT_GROSS") - s("VAT2_AMOUNT_NET"), s("TOTALNET")) << seite;
        }
        // The summary panel reads the same record.
        const TGesamtWerte g = summen(*v, 3, f.preisArt);
        EXPECT_EQ(cent(g.GesamtBetragNettoEigen), cent(f.netto));
        EXPECT_EQ(cent(g.GesamtBetragReduziertBruttoEigen), cent(f.reduziert));
    }
    // A VAT-free row beside them adds its amount to both sides, whichever side stands.
    grund().RundungsArtInVorgaengen = vrVorgangsSummen;
    for (const TPreisArt preisArt : {paNetto, paBrutto}) {
        SCOPED_TRACE(int(preisArt));
        auto v = kopf(3, preisArt);
        zeile(*v, 3, {{"TOTALNET_REDUCED", 0.5}, {"TOTALGROSS_REDUCED", 0.595}}, QStringLiteral("1"));
        zeile(*v, 3, {{"TOTALNET_REDUCED", 0.5}, {"TOTALGROSS_REDUCED", 0.535}}, QStringLiteral("2"));
        zeile(*v, 3, {{"TOTALNET_REDUCED", 8}, {"TOTALGROSS_REDUCED", 8}}, QStringLiteral("0"));
        const TGesamtWerte g = summen(*v, 3, preisArt);
        EXPECT_EQ(cent(g.BetragMehrwertSteuerSatz0Eigen), 800);
        // The 14 cents are the rounded VATs of 0.10 and 0.04. The 8.00 free of VAT raises net and
        // gross alike and so drops out of the difference.
        EXPECT_EQ(cent(g.GesamtBetragReduziertBruttoEigen) - cent(g.GesamtBetragNettoEigen), 14);
        // With net prices the net stands: 0.5 + 0.5 + 8 = 9.00, and the gross follows as 9.14.
        // With gross prices the gross stands: 0.595 + 0.535 + 8 = 9.13, and the net follows as
        // 8.99.
        EXPECT_EQ(cent(preisArt == paNetto ? g.GesamtBetragNettoEigen : g.GesamtBetragReduziertBruttoEigen), preisArt == paNetto ? 900 : 913);
    }
}

// One source of the rates for every path that prices a row and for the totals: the company's
// country for the sales kinds, the head's for the purchase kinds, the row of the year, each code
// its own slot; and the head keeps each rate's amounts, the fourth too.
TEST_F(Totals, TheRatesOfARowComeFromTheCountryAndYearTheTotalsUse)
{
    // SUP_VATCODES refers to a country by its ID, so the ID of Austria is looked up for the row
    // inserted below.
    const int at = lists->ksdLaender.IDZuISOCodeAlpha2Holen(QStringLiteral("AT"), spDeutsch);
    // With this change Germany has 19, 7, 16 and 4 % and Austria 20, 10, 13 and 5 %. No number
    // occurs twice, so each expected rate shows which country and which slot it was taken from.
    sql(QStringLiteral("update SUP_VATCODES set VAT3_PERCENT = 16, VAT4_PERCENT = 4 where ID = 1"));
    sql(QStringLiteral("insert into SUP_VATCODES (ID, COUNTRYID, YEAR_FROM, YEAR_UNTIL, VAT1_PERCENT, VAT2_PERCENT, "
                       "VAT3_PERCENT, VAT4_PERCENT, STANDARD_VATCODE) values (2, %1, 2016, 2100, 20, 10, 13, 5, 1)")
            .arg(at));
    struct Fall
    {
        bool einkauf;
        const char *land;
        int jahr, code;
        double satz;
    };
    // A sale ignores the country it is given, even an empty one, and takes the German rate. A
    // purchase follows its country. Code 0, a code past 4 and a year before the Austrian row
    // starts in 2016 all give 0 rather than an error.
    const Fall faelle[] = {
        {false, "AT", 2024, 1, 19}, // a sale of a customer abroad: the company's rates
        {true, "AT", 2024, 1, 20},  {true, "AT", 2024, 2, 10}, {true, "AT", 2024, 3, 13}, {true, "AT", 2024, 4, 5},
        {true, "DE", 2024, 4, 4},   {false, "", 2024, 3, 16},  {true, "AT", 2024, 0, 0},  {true, "AT", 2024, 5, 0},
        {true, "AT", 2015, 1, 0}, // no row of the year
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::string(f.land) + " " + std::to_string(f.jahr) + " code " + std::to_string(f.code));
        EXPECT_DOUBLE_EQ(MehrwertSteuerSatz(trans.get(), f.einkauf, QLatin1String(f.land), f.jahr, f.code), f.satz);
    }
    EXPECT_EQ(MehrwertSteuerLand(false, QStringLiteral("AT")), QStringLiteral("DE"));
    EXPECT_EQ(MehrwertSteuerLand(true, QStringLiteral("AT")), QStringLiteral("AT"));

    // 10.00 net at each code of a German invoice: the head's four rates and amounts.
    auto v = kopf(3);
    for (const char *code : {"1", "2", "3", "4"})
        zeile(*v, 3, {{"AMOUNT", 1}, {"PRICENET_REDUCED", 10}}, QLatin1String(code));
    ASSERT_EQ(v->GesamtWerteSpeichern(3), 0);
    const auto spalte = [&](const QString &c) {
        return wert(QStringLiteral("select %1 from MOV_INVOICES where ID = %2").arg(c).arg(v->VorgangsID())).toDouble();
    };
    const double saetze[] = {19, 7, 16, 4};
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        EXPECT_DOUBLE_EQ(spalte(QStringLiteral("VAT%1_PERCENT").arg(n)), saetze[n - 1]);
        EXPECT_NEAR(spalte(QStringLiteral("VAT%1_AMOUNT_NET_LC").arg(n)), saetze[n - 1] / 10, 1e-9);
        // The foreign net is 20.00, so the gross is 20 x (1 + rate / 100) = 20 + rate / 5: for 19
        // % that is 23.8. The VAT in own currency checked above is 10 x rate / 100 = rate / 10,
        // here 1.9.
        EXPECT_NEAR(spalte(QStringLiteral("VAT%1_AMOUNT_GROSS_FC").arg(n)), 20 + saetze[n - 1] / 5, 1e-9);
    }
}

TEST_F(Totals, AHeadRowHeldElsewhereIsAFailure)
{
    auto v = kopf(3);
    zeile(*v, 3, {{"AMOUNT", 1}, {"PRICENET_REDUCED", 10}});
    // The second connection can see and change the head only once it is committed. Without this
    // its update would match no row and hold nothing.
    trans->commit();
    // The connection is declared before the transaction and the query that use it. Locals are
    // destroyed in reverse order, so it outlives both of them.
    auto andere = std::make_unique<db::FbConnection>();
    andere->attach(testsupport::embeddedParams(inst.databaseFile(0)));
    db::FbTransaction haelt(andere.get());
    db::FbQuery sperre(andere.get(), &haelt);
    sperre.sql() << QStringLiteral("update MOV_INVOICES set NOTES = 'gesperrt' where ID = %1").arg(v->VorgangsID());
    // The update is left uncommitted, and this open change is what keeps the head's row occupied
    // until haelt is rolled back.
    sperre.execute();

    trans->start();
    EXPECT_NE(v->GesamtWerteSpeichern(3), 0);
    haelt.rollback();
    trans->rollback();
    // The failed attempt is rolled back and a new transaction begins, so the last check reads the
    // committed state: head and position are there, but the net is still 0 and not 10.
    trans->start();
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select TOTALNET_LC from MOV_INVOICES where ID = %1").arg(v->VorgangsID())).toDouble(), 0);
}

// ---------------------------------------------------------------- chains

class Chains : public Documents
{
protected:
    // Only IDs above 0 count, so a row at 0 or below in the table would not disturb the comparison
    // of two counts.
    int anzahlLinks() { return wert(QStringLiteral("select count(*) from MOV_INSTANCECHAINS_POSITIONS where ID > 0")).toInt(); }
    // Builds a link whose source is by default a position of document 4 of kind 1. The result is a
    // plain copy that a test may alter before it is stored.
    TVorgangskettenPosition link(int kette, int quellPos, int zielPos, TVorgangsArt zielArt = 3)
    {
        TVorgangskettenPosition p;
        p.VorgangskettenID = kette;
        p.QuellVorgangsArt = 1;
        p.QuellVorgangsID = 4;
        p.QuellPositionsID = quellPos;
        p.ZielVorgangsArt = zielArt;
        p.ZielVorgangsID = 777; // not what is stored
        p.ZielPositionsID = zielPos;
        // The two amounts differ on purpose: a test that finds 5 in PROCESSED_INPUTAMOUNT knows
        // that the entered amount was stored there and not the processed one.
        p.VerarbeiteteAnzahl = 2;
        p.VerarbeiteteAnzahlEingegeben = 5;
        return p;
    }
};

TEST_F(Chains, NewChainsAndTheirLinks)
{
    produkte(1, 399); // invoice and delivery-note positions need their products
    TVorgangskettenVerwaltung k(trans.get());
    // The codes come back as a signed 8-bit number, in which 254 is -2 and 253 is -3. Without the
    // cast the comparison with 254 would fail. ID 0 is refused with one code, a chain that does
    // not exist yet is reported with the other.
    EXPECT_EQ(k.HoleKopfDaten(0), std::int8_t(254));
    EXPECT_EQ(k.HoleKopfDaten(1), std::int8_t(253));
    const int kette = k.ErzeugeNeueVorgangskette(3, 12, 34);
    EXPECT_EQ(kette, 1);
    EXPECT_EQ(k.HoleKopfDaten(kette), 0);
    EXPECT_EQ(wert(QStringLiteral("select STARTING_INSTANCE_POSID from MOV_INSTANCECHAINS where ID = 1")).toInt(), 34);
    EXPECT_EQ(wert(QStringLiteral("select count(*) from MOV_INSTANCECHAINS where ID in (-1, 0)")).toInt(), 2);

    // The target's document comes from its stored row.
    auto v = vorgang(3);
    Position *p = v->neuePosition();
    p->setProduktID(1);
    p->ProduktBeschreibung().Sprache(1) = rt(QStringLiteral("Ware"));
    // The position is linked by its ID, which is read only after this save, when its row is in the
    // table and can be looked up. p is used as long as v is alive.
    v->VorgangSpeichern(true);
    EXPECT_EQ(k.VorgangskettenPositionenSpeichern({link(kette, 11, p->PositionsID()), link(kette, 12, 99999)}, false), 0);
    const QString w = QStringLiteral(" from MOV_INSTANCECHAINS_POSITIONS where SOURCE_INSTANCE_POSID = ");
    EXPECT_EQ(wert(QStringLiteral("select TARGET_INSTANCE_ID") + w + QStringLiteral("11")).toInt(), v->VorgangsID());
    // Position 99999 is not stored, so no document can be found for it. The link is kept all the
    // same, with NULL as its target document and not with the 777 that link puts in.
    EXPECT_TRUE(wert(QStringLiteral("select TARGET_INSTANCE_ID") + w + QStringLiteral("12")).isNull());
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select PROCESSED_INPUTAMOUNT") + w + QStringLiteral("12")).toDouble(), 5);
    EXPECT_EQ(wert(QStringLiteral("select min(ID) from MOV_INSTANCECHAINS_POSITIONS where ID > 0")).toInt(), 1);

    // Empty: 255 and no progress window.
    EXPECT_EQ(k.VorgangskettenPositionenSpeichern({}, true), std::int8_t(255));
    EXPECT_EQ(FortschrittsAnzeigeFenster(), nullptr);
}

TEST_F(Chains, AFailingLinkLeavesNoneOfTheCall)
{
    TVorgangskettenVerwaltung k(trans.get());
    const int kette = k.ErzeugeNeueVorgangskette(1, 4, 10);
    const int vorher = anzahlLinks();
    // The third names no chain: its row breaks the chain key.
    TVorgangskettenPositionen links{link(kette, 1, 0), link(kette, 2, 0), link(424242, 3, 0), link(kette, 4, 0), link(kette, 5, 0)};
    EXPECT_EQ(k.VorgangskettenPositionenSpeichern(links, true), std::int8_t(254));
    // The two links before the bad one had no fault of their own, yet they are gone as well: a
    // call stores its whole list or nothing of it.
    EXPECT_EQ(anzahlLinks(), vorher);
    // The call was made with the progress display on, so its window has to be closed on the
    // failing path too.
    EXPECT_EQ(FortschrittsAnzeigeFenster(), nullptr);
    // The transaction goes on.
    links.removeAt(2);
    // The four remaining links name the chain created earlier in this same transaction. They can
    // be stored only because the failure took back the call's own rows and not the whole
    // transaction with the chain in it.
    EXPECT_EQ(k.VorgangskettenPositionenSpeichern(links, false), 0);
    EXPECT_EQ(anzahlLinks(), vorher + 4);
}

TEST_F(Chains, MayAPositionChange)
{
    TVorgangskettenVerwaltung k(trans.get());
    const int kette = k.ErzeugeNeueVorgangskette(1, 4, 10);
    // Order position 10 became invoice position 20, which became credit position 30.
    TVorgangskettenPosition a = link(kette, 10, 20);
    TVorgangskettenPosition b = link(kette, 20, 30, 4);
    // link enters kind 1 as the source. Without this line invoice position 20 would only be a
    // target, and the case of a position that is both would not be tested.
    b.QuellVorgangsArt = 3;
    ASSERT_EQ(k.VorgangskettenPositionenSpeichern({a, b}, false), 0);

    // Stands in for the dialogs and records them. It answers No unless another answer has been
    // queued, so an unexpected question cannot pass as consent.
    ScriptedResponder antworten(ferolt::ui::ButtonNo);
    // Position 0 and the unlinked order position 77 are free to change, and no dialog may appear
    // for them.
    EXPECT_TRUE(k.PositionsAenderungMoeglich(3, 0));
    EXPECT_TRUE(k.PositionsAenderungMoeglich(1, 77));
    EXPECT_TRUE(antworten.requests().isEmpty());

    // A position that others were made from is locked: a single message, and the result is false
    // without a choice.
    EXPECT_FALSE(k.PositionsAenderungMoeglich(1, 10));
    ASSERT_EQ(antworten.requests().size(), 1);
    EXPECT_TRUE(antworten.last().text.startsWith(QStringLiteral("Die aktuelle Position ist die Quellposition")));

    // Source of one link and target of another: the hint only.
    antworten.clear();
    EXPECT_FALSE(k.PositionsAenderungMoeglich(3, 20));
    ASSERT_EQ(antworten.requests().size(), 1);
    EXPECT_TRUE(antworten.last().text.startsWith(QStringLiteral("Die aktuelle Position ist die Quellposition")));

    // Only a target: the question decides.
    antworten.clear();
    // A single Yes is queued. The first call uses it up and returns true; the second gets the
    // default No and returns false. Both calls ask, so an earlier consent is not remembered.
    antworten.queue(ferolt::ui::ButtonYes);
    EXPECT_TRUE(k.PositionsAenderungMoeglich(4, 30));
    EXPECT_FALSE(k.PositionsAenderungMoeglich(4, 30));
    ASSERT_EQ(antworten.requests().size(), 2);
    EXPECT_TRUE(antworten.last().text.contains(QStringLiteral("Möchten Sie die Änderung wirklich vornehmen?")));
}

// ---------------------------------------------------------------- the kinds against the schema

TEST_F(Documents, EveryKindsTablesColumnsGeneratorsAndKeysExist)
{
    const auto zahl = [&](const QString &select) { return wert(select).toInt(); };
    // Counts matches in Firebird's system tables, where unquoted names are kept in upper case. The
    // comparison respects case, so a name in the traits has to be spelled exactly as the catalogue
    // has it.
    const auto spalte = [&](const QString &tabelle, const QString &s) {
        return zahl(QStringLiteral("select count(*) from RDB$RELATION_FIELDS where RDB$RELATION_NAME = '%1' and "
                                   "RDB$FIELD_NAME = '%2'").arg(tabelle, s));
    };
    const auto generator = [&](const QString &g) {
        return zahl(QStringLiteral("select count(*) from RDB$GENERATORS where RDB$GENERATOR_NAME = '%1'").arg(g));
    };
    // Runs over the list of the traits and not over fixed numbers, so a kind added to that list is
    // checked against the schema without a change here.
    for (const DocumentKindTraits *t : AlleVorgangsArtTraits()) {
        SCOPED_TRACE(t->VorgangsKopfTabelle.toStdString());
        for (const QString &s : {QStringLiteral("ID"), t->VorgangsDatumFeldname, QStringLiteral("CONTACTID"), QStringLiteral("NOTES")})
            EXPECT_EQ(spalte(t->VorgangsKopfTabelle, s), 1) << s.toStdString();
        // A kind may lack a number, status or category column. Its traits then hold an empty name,
        // which is skipped instead of being looked up.
        for (const QString &s : {t->VorgangsNummerFeldname, t->VorgangsStatusFeldname, t->VorgangsKategorieFeldname})
            if (!s.isEmpty()) {
                EXPECT_EQ(spalte(t->VorgangsKopfTabelle, s), 1) << s.toStdString();
            }
        EXPECT_EQ(generator(t->KopfGenerator), 1);
        // The unique key is looked up by its name and its type, so a renamed key or one that is no
        // longer unique fails here.
        if (t->HatNummer()) {
            EXPECT_EQ(zahl(QStringLiteral("select count(*) from RDB$RELATION_CONSTRAINTS where RDB$CONSTRAINT_NAME = '%1' "
                                          "and RDB$CONSTRAINT_TYPE = 'UNIQUE'").arg(t->EindeutigerNummernSchluessel)), 1);
        }
        if (t->HatPositionen()) {
            for (const QString &s : {t->VorgangsIDFeldname, t->VorgangsNummerFeldname, QStringLiteral("INSTANCECHAIN_ID"),
                                     QStringLiteral("PRODUCT_DESCRIPTION_L10"), QStringLiteral("MIN_QUANTITY_OPTION")})
                EXPECT_EQ(spalte(t->VorgangsPositionsTabelle, s), 1) << s.toStdString();
            EXPECT_EQ(generator(t->PositionsGenerator), 1);
        }
        // The column name is the kind's prefix followed by the language number. With an empty
        // prefix only "10" is left, which is why the payment conditions are checked only for kinds
        // that have one.
        const QString text = t->KonditionsTextFeldPraefix + QStringLiteral("10");
        if (!t->KonditionsTextFeldPraefix.isEmpty()) {
            EXPECT_EQ(spalte(QStringLiteral("SUP_PAYMENT_CONDITIONS"), text), 1);
        }
        // This checks absence too: the kinds up to 3 and the purchase kinds must have the column
        // in the delivery conditions, and for the others the count has to be 0.
        EXPECT_EQ(spalte(QStringLiteral("SUP_DELIVERY_CONDITIONS"), text), t->VorgangsArt <= 3 || t->Einkauf ? 1 : 0);
    }
    EXPECT_EQ(spalte(QStringLiteral("MOV_LETTERS"), QStringLiteral("BODY_TEXT_L10")), 1);
    // A new head is stored without a number: NULL numbers never clash.
    EXPECT_GT(vorgang(3)->VorgangSpeichern(true), 0);
    // The second save is the real check: if a new head got an empty text or a 0 as its number, two
    // of them would break the unique key.
    EXPECT_GT(vorgang(3)->VorgangSpeichern(true), 0);
}

} // namespace
