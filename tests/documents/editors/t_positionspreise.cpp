// Prices and totals of the positions grid, and the position tool bar with clipboard, moves,
// product batch and drag and drop, on real widgets over a real company database.
#include "PositionenFixture.h"

#include "01_Stammdaten/02_Artikelverwaltung/uUN_Preise.h"
#include "documents/model/uUN_VorgangsGesamtWerte.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "ui/grids/PositionClipboard.h"
#include "ui/grids/PositionDragDrop.h"

#include <QAction>

namespace {

using ferolt::ui::ButtonOk;
using ferolt::ui::ButtonYes;

// Adds price rows and a third product to the base fixture. The tests type into real editors or
// call their actions, then read the database rows back through d and gespeichert, so a value that
// only reached the grid would not pass. summenPruefen then compares the document head with totals
// computed from those same rows.
class Preise : public Positionen
{
protected:
    // P gets two price rows, 10 net and 8 net from quantity 10, so a change of amount can cross a
    // price step. Q has one price of 20 net. The gross values are the net ones times 1.19, for
    // example 8 * 1.19 = 9.52.
    void SetUp() override
    {
        Positionen::SetUp();
        preis(2, P, 1, 10, 11.9);
        // From 10 pieces P costs 8.
        sql("insert into BAS_PRODUCTS_PRICES (ID, PRICETYPE, PRODUCTID, PRICELISTID, CONTACTID, CURRENCY, QUANTITY, PRICE_NET, "
            "PRICE_GROSS, DISCOUNT, PROFIT) values (50, 2, 1, 1, -1, 1, 10, 8, 9.52, 0, 0)");
        preis(2, Q, 1, 20, 23.8);
        // R gets no price row on purpose: the test of the message for a product without a price
        // takes product 3. Giving R a price here would break that case.
        sql("insert into BAS_PRODUCTS (ID, PRODUCTNO, BRIEF_DESCRIPTION_L01, VATCODE, PRODUCTTYPE) values (3, 'R-1', 'Produkt R', 1, 1)");
    }
    // A stored null also comes back as 0.0, because a null variant converts to zero. A check
    // against 0 through this helper therefore does not prove that a value was written; test isNull
    // on gespeichert as well where that matters.
    double d(int k, int id, const char *spalte) { return gespeichert(k, id, spalte).toDouble(); }
    // The price column a user types into depends on the document's mode: net documents take the
    // net price, gross ones the gross price. Tests that leave PRICEKIND alone go through this
    // helper so that they hold in either mode.
    static QString preisSpalte(Editor &e) { return e.grid.nettoModus() ? QStringLiteral("PRICENET_LC") : QStringLiteral("PRICEGROSS_LC"); }
    // Each call posts the head on its own, so several fields set in a row are several posts, and
    // what hangs on a post runs between them. A head already in edit mode is not put there again,
    // and its pending changes are posted along with the new value.
    void kopfSetzen(Editor &e, const char *feld, const QVariant &wert)
    {
        db::DataSet &k = *e.grid.modul().KopfDaten();
        if (!k.isEditing())
            k.edit();
        k.field(QLatin1String(feld)).setValue(wert);
        k.post();
    }
    // The head totals match those computed from the stored rows.
    void summenPruefen(Editor &e)
    {
        // Works for quotes only, since it reads OFFER_DATE and calls the quote's total function;
        // for an order it must not be called. The expected side is computed from the rows visible
        // in trans, the actual side is the open head record. The tolerance of 0.005 is half a
        // cent, so a difference of a whole cent fails.
        db::DataSet &k = *e.grid.modul().KopfDaten();
        ferolt::documents::TGesamtWerte g;
        ferolt::documents::ErmittleAngebotsGesamtWerte(trans.get(), k.field(QStringLiteral("ID")).asInteger(),
                                                      k.field(QStringLiteral("PRICEKIND")).asInteger() == 1 ? paNetto : paBrutto,
                                                      k.field(QStringLiteral("OFFER_DATE")).asDateTime(), g);
        EXPECT_NEAR(k.field(QStringLiteral("TOTALNET_LC")).asDouble(), g.GesamtBetragNettoEigen, 0.005);
        EXPECT_NEAR(k.field(QStringLiteral("TOTALNET_FC")).asDouble(), g.GesamtBetragNettoFremd, 0.005);
        EXPECT_NEAR(k.field(QStringLiteral("TOTALGROSS_REDUCED_LC")).asDouble(), g.GesamtBetragReduziertBruttoEigen, 0.005);
        EXPECT_NEAR(k.field(QStringLiteral("TOTALDISCOUNT_AMOUNT_NET_LC")).asDouble(), g.GesamtRabattNettoEigen, 0.005);
    }
};

TEST_F(Preise, FreeRowsProductRowsAndTheVatCodeByPriceMode)
{
    // The document stays in its default price mode, which this test does not fix. Prices are
    // therefore typed through preisSpalte, and the expected values branch on nettoModus.
    Editor &e = neu(0);
    // A free product priced 0: everything 0.
    ASSERT_TRUE(e.grid.eingeben(0, QStringLiteral("AMOUNT"), QStringLiteral("1")));
    ASSERT_TRUE(e.grid.eingeben(0, QStringLiteral("POSTYPE"), int(ptFreierArtikel)));
    ASSERT_TRUE(e.grid.eingeben(0, QStringLiteral("PRODUCT_DESCRIPTION_L01"), QStringLiteral("Montage")));
    ASSERT_TRUE(e.grid.eingeben(0, preisSpalte(e), QStringLiteral("0")));
    const int frei = id(e, 0);
    for (const char *s : {"PRICENET_LC", "PRICENET_FC", "PRICEGROSS_LC", "PRICEGROSS_REDUCED_FC", "TOTALNET_LC", "TOTALGROSS_REDUCED_LC"}) {
        SCOPED_TRACE(s);
        // The null check has to stand beside the comparison, as d turns null into 0.0 too.
        // Together they show that a price of 0 is stored as a real zero in every column of the
        // list.
        EXPECT_FALSE(gespeichert(0, frei, s).isNull());
        EXPECT_EQ(d(0, frei, s), 0.0);
    }
    ASSERT_TRUE(e.grid.eingeben(0, preisSpalte(e), QStringLiteral("50")));
    // In net mode the typed 50 is the net total itself. In gross mode it contains 19 percent VAT,
    // so the net total is 50 / 1.19 = 42.02.
    EXPECT_NEAR(d(0, frei, "TOTALNET_LC"), e.grid.nettoModus() ? 50.0 : 50 / 1.19, 0.005);
    EXPECT_EQ(gespeichert(0, frei, "CURRENCY").toInt(), 0) << "a free row has no currency of its own";
    EXPECT_EQ(d(0, frei, "EXCHANGERATE"), 1.0);

    // A new amount takes the price anew from the list (from 10 pieces 8).
    ASSERT_GE(zeilen(e), 2);
    // Row 1 is the empty row after the free one. The focus moves there first because the product
    // goes into the focused row; left on row 0 it would not test a fresh product row.
    e.grid.fokusSetzen(1);
    ASSERT_EQ(e.grid.ProduktUebernehmen(P), 0);
    const int p = id(e, 1);
    EXPECT_NEAR(d(0, p, "PRICENET_LC"), 10.0, 1e-9);
    // 12 pieces pass the step at 10, so the unit price drops from 10 to 8 and the net total is 12
    // * 8 = 96.
    ASSERT_TRUE(e.grid.eingeben(1, QStringLiteral("AMOUNT"), QStringLiteral("12")));
    EXPECT_NEAR(d(0, p, "PRICENET_LC"), 8.0, 1e-9);
    EXPECT_NEAR(d(0, p, "TOTALNET_LC"), 96.0, 1e-9);
    summenPruefen(e);

    // Without a list price the row keeps the price typed; the message tells there is none.
    const int r = zeilen(e) - 1;
    e.grid.fokusSetzen(r);
    // Emptying the recorded dialogs first ties the message checked below to this product and not
    // to an earlier step.
    dialoge->clear();
    ASSERT_EQ(e.grid.ProduktUebernehmen(3), 0);
    ASSERT_FALSE(dialoge->requests().isEmpty());
    EXPECT_EQ(dialoge->last().text, QStringLiteral("Zu diesem Produkt konnte kein Preis ermittelt werden. Über den Button "
                                                   "\"Preise auswählen\" können Sie nach einem Preis suchen."));
    const int rid = id(e, r);
    ASSERT_TRUE(e.grid.eingeben(r, preisSpalte(e), QStringLiteral("15")));
    // The price has to be typed before the amount. A new amount looks the price up again, and
    // since R has none in the list, the typed 15 must survive: 3 * 15 = 45 in the column of the
    // document's mode.
    ASSERT_TRUE(e.grid.eingeben(r, QStringLiteral("AMOUNT"), QStringLiteral("3")));
    EXPECT_NEAR(d(0, rid, e.grid.nettoModus() ? "PRICENET_LC" : "PRICEGROSS_LC"), 15.0, 1e-9);
    EXPECT_NEAR(d(0, rid, e.grid.nettoModus() ? "TOTALNET_LC" : "TOTALGROSS_LC"), 45.0, 1e-9);
    summenPruefen(e);
}

TEST_F(Preise, AVatChangeKeepsThePriceOfTheMode)
{
    struct Fall
    {
        int preisArt; // head PRICEKIND: 1 net, 0 gross
        double netto, brutto;
    };
    // VAT code 2 stands for 7 percent here. The net document keeps 10 and its gross becomes 10 *
    // 1.07 = 10.70; the gross document keeps 11.90 and its net becomes 11.90 / 1.07 = 11.12. The
    // side that is not the document's mode is the one that moves.
    for (const Fall &f : {Fall{1, 10.0, 10.7}, Fall{0, 11.9 / 1.07, 11.9}}) {
        SCOPED_TRACE(f.preisArt);
        TVorgangsVerarbeitung &reg = registry(0);
        ASSERT_EQ(reg.newDocument(trans.get(), {}, nullptr), 0);
        PositionDocumentModule &m = *modul(reg, 0);
        db::DataSet &k = *m.KopfDaten();
        // The price mode is posted before the editor opens and before the product is taken, so the
        // row is priced in this mode from the start and not converted later.
        k.edit();
        k.field(QStringLiteral("PRICEKIND")).setInteger(f.preisArt);
        k.post();
        Editor &e = editor(m);
        ASSERT_EQ(e.grid.ProduktUebernehmen(P), 0);
        const int p = id(e, 0);
        ASSERT_TRUE(e.grid.eingeben(0, QStringLiteral("VATCODE"), 2));
        EXPECT_EQ(gespeichert(0, p, "VATCODE").toInt(), 2);
        EXPECT_NEAR(d(0, p, "PRICENET_LC"), f.netto, 0.005);
        EXPECT_NEAR(d(0, p, "PRICEGROSS_LC"), f.brutto, 0.005);
        summenPruefen(e);
    }
}

TEST_F(Preise, APickedPriceInTheCompanyCurrencyForAForeignQuote)
{
    struct Fall
    {
        int antwort;      // the currency question's button
        int waehrung;     // head currency afterwards
        double nettoFC, nettoLC;
    };
    // Keep the dollar: converted at the document's rate; switch: the quote becomes own currency.
    for (const Fall &f : {Fall{ferolt::ui::ButtonCancel, 2, 11.0, 10.0}, Fall{ferolt::ui::FirstCustomButton, 0, 10.0, 10.0}}) {
        SCOPED_TRACE(f.antwort);
        Editor &e = neu(0);
        kopfSetzen(e, "CURRENCY", 2);
        kopfSetzen(e, "EXCHANGERATE", 1.1);
        kopfSetzen(e, "PRICEKIND", 1);
        ASSERT_EQ(e.grid.ProduktUebernehmen(Q), 0);
        // The treatment is reset after the product was taken, so the pick below meets an undecided
        // document and has to ask. The answer then holds for the document: the second pick in this
        // round finds it decided and opens no further dialog.
        e.grid.modul().pub_WaehrungsbehandlungVorgaenge = ferolt::documents::wbvgKeineAngabe;
        e.grid.fokusSetzen(0);
        ASSERT_TRUE(e.grid.zeileAnsteuern(0));
        ferolt::products::TPreisZeile z;
        z.PreisID = 1;
        z.Waehrung = 1;
        z.PreisNetto = 10;
        z.PreisBrutto = 11.9;
        // The dialogs of taking the product are cleared so that the count of 1 covers the pick
        // alone. The answer has to be queued before the call, because the question is answered
        // while the pick runs.
        dialoge->clear();
        dialoge->queue(f.antwort);
        ASSERT_EQ(e.preise.AusgewaehltenPreisUebernehmen(z), 0);
        EXPECT_EQ(dialoge->requests().size(), 1);
        const int p = id(e, 0);
        EXPECT_EQ(e.grid.kopf().field(QStringLiteral("CURRENCY")).asInteger(), f.waehrung);
        EXPECT_NEAR(d(0, p, "PRICENET_FC"), f.nettoFC, 1e-9);
        EXPECT_NEAR(d(0, p, "PRICENET_LC"), f.nettoLC, 1e-9);
        EXPECT_NEAR(d(0, p, "PRICEGROSS_FC"), f.nettoFC * 1.19, 1e-9);
        EXPECT_NEAR(d(0, p, "TOTALNET_FC"), f.nettoFC, 1e-9);
        // The question is not asked again.
        ASSERT_EQ(e.preise.AusgewaehltenPreisUebernehmen(z), 0);
        EXPECT_EQ(dialoge->requests().size(), 1);
        summenPruefen(e);
    }
}

TEST_F(Preise, AVatExemptQuotePricesWithoutVatUnlessTheCodeIsTyped)
{
    Editor &e = neu(0);
    kopfSetzen(e, "PRICEKIND", 1);
    // The exemption is on the head before the product is taken. The row then gets VAT code 0 in
    // place of the product's code 1, and its gross price equals the net price of 10.
    kopfSetzen(e, "VATEXEMPTIONID", 1);
    ASSERT_EQ(e.grid.ProduktUebernehmen(P), 0);
    const int p = id(e, 0);
    EXPECT_EQ(gespeichert(0, p, "VATCODE").toInt(), 0);
    EXPECT_NEAR(d(0, p, "PRICEGROSS_LC"), 10.0, 1e-9);
    ASSERT_TRUE(e.grid.eingeben(0, QStringLiteral("VATCODE"), 1));
    EXPECT_EQ(gespeichert(0, p, "VATCODE").toInt(), 1) << "the user's code stands";
    // Changing the amount makes the row price itself again, and that applies the head's exemption
    // once more. The typed code therefore lasts only until the next recalculation, not for the
    // life of the row.
    ASSERT_TRUE(e.grid.eingeben(0, QStringLiteral("AMOUNT"), QStringLiteral("2")));
    EXPECT_EQ(gespeichert(0, p, "VATCODE").toInt(), 0) << "a recalculation of its own takes it back";
}

TEST_F(Preise, APickedDollarPriceForAnOwnCurrencyQuote)
{
    struct Fall
    {
        int antwort;
        int waehrung;
        double kopfKurs;
    };
    // Switch: the quote goes to dollars at their rate; keep: the price converted into euros.
    for (const Fall &f : {Fall{ferolt::ui::FirstCustomButton, 2, 1.1}, Fall{ferolt::ui::ButtonCancel, 0, 1.0}}) {
        SCOPED_TRACE(f.antwort);
        Editor &e = neu(0);
        kopfSetzen(e, "PRICEKIND", 1);
        ASSERT_EQ(e.grid.ProduktUebernehmen(Q), 0);
        ASSERT_TRUE(e.grid.zeileAnsteuern(0));
        ferolt::products::TPreisZeile z;
        z.PreisID = 1;
        z.Waehrung = 2;
        z.PreisNetto = 11;
        z.PreisBrutto = 13.09;
        // The purchase price is derived as price less margin: 11 - 2.20 = 8.80 dollars, which at
        // 1.1 are 8 euros. A margin taken as euros would give 10 - 2.20 = 7.80 and fail the checks
        // below.
        z.Rohertrag = 2.2; // in the row's dollars
        dialoge->clear();
        dialoge->queue(f.antwort);
        ASSERT_EQ(e.preise.AusgewaehltenPreisUebernehmen(z), 0);
        EXPECT_EQ(dialoge->requests().size(), 1);
        const int p = id(e, 0);
        EXPECT_EQ(e.grid.kopf().field(QStringLiteral("CURRENCY")).asInteger(), f.waehrung);
        EXPECT_NEAR(e.grid.kopf().field(QStringLiteral("EXCHANGERATE")).asDouble(), f.kopfKurs, 1e-9);
        EXPECT_EQ(gespeichert(0, p, "CURRENCY").toInt(), 2);
        EXPECT_NEAR(d(0, p, "EXCHANGERATE"), 1.1, 1e-9);
        EXPECT_NEAR(d(0, p, "PRICENET_FC"), 11.0, 1e-9);
        EXPECT_NEAR(d(0, p, "PRICENET_LC"), 10.0, 1e-9);
        // The margin of 2.20 dollars: bought at 8 euros, 8.80 dollars; earned 2 euros, 2.20 dollars a piece.
        const double menge = d(0, p, "AMOUNT");
        ASSERT_GT(menge, 0);
        EXPECT_NEAR(d(0, p, "PURCHASEPRICE_LC"), 8.0, 1e-9);
        EXPECT_NEAR(d(0, p, "PURCHASEPRICE_FC"), 8.8, 1e-9);
        EXPECT_NEAR(d(0, p, "TOTALGROSS_PROFIT_LC"), 2.0 * menge, 1e-9);
        EXPECT_NEAR(d(0, p, "TOTALGROSS_PROFIT_FC"), 2.2 * menge, 1e-9);
    }
}

TEST_F(Preise, APickedPriceWithDiscountProfitAndHeadDiscount)
{
    Editor &e = neu(0);
    kopfSetzen(e, "PRICEKIND", 1);
    // The head discount of 5 is set although the first pick brings 10 of its own. That shows the
    // order of precedence: the price row's discount wins, and the head's is used when the picked
    // one is 0.
    kopfSetzen(e, "TOTALDISCOUNT_PERCENTAGE", 5);
    ASSERT_EQ(e.grid.ProduktUebernehmen(P), 0);
    ASSERT_TRUE(e.grid.eingeben(0, QStringLiteral("AMOUNT"), QStringLiteral("3")));
    ASSERT_TRUE(e.grid.zeileAnsteuern(0));
    const int p = id(e, 0);
    ferolt::products::TPreisZeile z;
    z.PreisID = 1;
    z.Waehrung = 0;
    // Three decimals make rounding visible: the document-currency price is rounded to 12.35 while
    // the own-currency one keeps 12.345. With two decimals both columns would agree and a mix-up
    // would go unnoticed.
    z.PreisNetto = 12.345;
    z.PreisBrutto = 14.69;
    z.Rabatt = 10;
    z.Rohertrag = 4;
    ASSERT_EQ(e.preise.AusgewaehltenPreisUebernehmen(z), 0);
    EXPECT_NEAR(d(0, p, "PRICENET_FC"), 12.35, 1e-9) << "rounded to the unit-price decimals";
    EXPECT_NEAR(d(0, p, "PRICENET_LC"), 12.345, 1e-9) << "the own-currency value unrounded";
    // 90 percent of the unrounded 12.345 is 11.1105, rounded 11.11. Starting from the rounded
    // 12.35 would give 11.115, which lies on the edge between 11.11 and 11.12.
    EXPECT_NEAR(d(0, p, "PRICENET_REDUCED_FC"), 11.11, 1e-9);
    // The gross price is calculated from the net one, 12.35 * 1.19 = 14.6965, and is not the 14.69
    // handed in with the picked price, because this is a net document.
    EXPECT_NEAR(d(0, p, "PRICEGROSS_FC"), 12.35 * 1.19, 1e-9);
    EXPECT_NEAR(d(0, p, "PRICEGROSS_REDUCED_LC"), 0.9 * 12.345 * 1.19, 1e-9);
    EXPECT_NEAR(d(0, p, "TOTALGROSS_REDUCED_LC"), 0.9 * 12.345 * 1.19 * 3, 1e-9);
    EXPECT_NEAR(d(0, p, "PRICEGROSS_REDUCED_FC"), 11.11 * 1.19, 1e-9);
    EXPECT_NEAR(d(0, p, "TOTALNET_FC"), 37.05, 1e-9);
    // The own-currency totals build on the unrounded price: 0.9 * 12.345 * 3 = 33.3315. The
    // document-currency total above uses the rounded one, 3 * 12.35 = 37.05.
    EXPECT_NEAR(d(0, p, "TOTALNET_REDUCED_LC"), 0.9 * 12.345 * 3, 1e-9);
    EXPECT_EQ(d(0, p, "DISCOUNT_PERCENTAGE"), 10.0);
    EXPECT_NEAR(d(0, p, "DISCOUNT_AMOUNT_NET_LC"), 0.1 * 12.345 * 3, 1e-9);
    EXPECT_NEAR(d(0, p, "PURCHASEPRICE_LC"), 8.345, 1e-9);
    // The discount eats into the profit while the purchase price stays at 12.345 - 4 = 8.345. Per
    // piece 11.1105 - 8.345 = 2.7655 remain, for three pieces 8.2965.
    EXPECT_NEAR(d(0, p, "TOTALGROSS_PROFIT_LC"), (0.9 * 12.345 - 8.345) * 3, 1e-9);
    // Without a discount of its own the head's applies.
    z.Rabatt = 0;
    // A margin of 0 yields a purchase price of 0 and a profit of 0, not a purchase price equal to
    // the selling price.
    z.Rohertrag = 0;
    ASSERT_EQ(e.preise.AusgewaehltenPreisUebernehmen(z), 0);
    EXPECT_EQ(d(0, p, "DISCOUNT_PERCENTAGE"), 5.0);
    EXPECT_EQ(d(0, p, "PURCHASEPRICE_LC"), 0.0);
    EXPECT_EQ(d(0, p, "TOTALGROSS_PROFIT_LC"), 0.0);
    summenPruefen(e);

    // A text row cannot be priced.
    ASSERT_TRUE(e.grid.eingeben(1, QStringLiteral("POSTYPE"), int(ptFreierText)));
    ASSERT_TRUE(e.grid.zeileAnsteuern(1));
    EXPECT_EQ(e.preise.AusgewaehltenPreisUebernehmen(z), -1);
}

// A document discount on a dollar quote re-prices its rows: the unit prices stay in both
// currencies, the totals take the discount, the focused row stays.
TEST_F(Preise, ADocumentDiscountOnAForeignQuoteKeepsTheRowsPricesInBothCurrencies)
{
    Editor &e = neu(0);
    kopfSetzen(e, "CURRENCY", 2);
    kopfSetzen(e, "EXCHANGERATE", 1.1);
    kopfSetzen(e, "PRICEKIND", 1);
    e.grid.modul().pub_WaehrungsbehandlungVorgaenge = ferolt::documents::wbvgKeineAngabe;
    ASSERT_EQ(e.grid.ProduktUebernehmen(Q), 0);
    ASSERT_TRUE(e.grid.eingeben(0, QStringLiteral("AMOUNT"), QStringLiteral("3")));
    ASSERT_EQ(e.grid.ProduktUebernehmen(P), 0);
    const int q = id(e, 0);
    // Both prices are noted before the discount is carried over, so the later checks compare the
    // row with its own earlier state and do not depend on a fixed list price.
    const double fc = d(0, q, "PRICENET_FC"), lc = d(0, q, "PRICENET_LC");
    // Without this gap the test would prove little: if both columns held the same number, writing
    // one currency's price into the other would pass.
    ASSERT_GT(fc, lc + 0.5) << "a dollar price above its euro value";
    e.grid.fokusSetzen(0);
    e.preise.RabattAufPositionenUebertragen(5);
    EXPECT_EQ(e.grid.fokusZeile(), 0) << "the focused row stays";
    EXPECT_EQ(d(0, q, "DISCOUNT_PERCENTAGE"), 5.0);
    EXPECT_NEAR(d(0, q, "PRICENET_FC"), fc, 1e-9);
    EXPECT_NEAR(d(0, q, "PRICENET_LC"), lc, 1e-9);
    // The discount acts on the totals alone. For a unit price of 22 dollars that is 3 * 22 * 0.95
    // = 62.70, and for 20 euros 57.00. The tolerance leaves room for totals rounded to the cent.
    EXPECT_NEAR(d(0, q, "TOTALNET_REDUCED_FC"), 3 * fc * 0.95, 0.006);
    EXPECT_NEAR(d(0, q, "TOTALNET_REDUCED_LC"), 3 * lc * 0.95, 0.006);
    summenPruefen(e);
}

TEST_F(Preise, UpdatingAllPricesKeepsTheFocusedRow)
{
    kopf(0, 5, QStringLiteral("AN-5"));
    sql("update MOV_OFFERS set PRICEKIND = 1 where ID = 5");
    // The amounts pick the expected prices: 12 pieces of P reach the step at 10 and cost 8 each,
    // one piece of Q costs 20.
    position(0, 5, 1, 1, ptNormal, P, 12);
    position(0, 5, 2, 2, ptNormal, Q, 1);
    Editor &e = bearbeiten(0, 5);
    e.grid.fokusSetzen(1);
    e.aktionen.PositionsPreiseAktualisieren();
    EXPECT_EQ(e.grid.fokusZeile(), 1);
    EXPECT_NEAR(d(0, 1, "PRICENET_LC"), 8.0, 1e-9);
    EXPECT_NEAR(d(0, 2, "PRICENET_LC"), 20.0, 1e-9);
    EXPECT_TRUE(e.aktionen.action(QStringLiteral("ActionPreisAuswahlAnzeigen"))->isEnabled());
    // Index 2 is the empty row after the two stored ones. The action's state is recomputed
    // explicitly after the focus moves, and with no product in the row there is nothing to choose
    // a price for.
    e.grid.fokusSetzen(2);
    e.aktionen.AktionenAktualisieren();
    EXPECT_FALSE(e.aktionen.action(QStringLiteral("ActionPreisAuswahlAnzeigen"))->isEnabled()) << "the empty last row";
    summenPruefen(e);
}

// ---------------------------------------------------------------- the tool bar

class Aktionen : public Preise
{
protected:
    // The stored rows of the test as the editor would have written them.
    void ausgefuellt()
    {
        // position stores bare rows, so the product number is copied from the product and the
        // description and prices are filled with fixed values. Every quote row with a product gets
        // 10 and 11.90, whichever product it is; text rows and order rows stay as they are. Call
        // it after the rows are stored and before the editor loads them.
        sql("update MOV_OFFERS_POSITIONS p set PRODUCTNO = (select PRODUCTNO from BAS_PRODUCTS where ID = p.PRODUCTID), "
            "PRODUCT_DESCRIPTION_L01 = 'Beschreibung', PRICENET_LC = 10, PRICEGROSS_LC = 11.9 where PRODUCTID > 0");
    }
    // Two quote rows dragged into an open order, with Ctrl held or not.
    void ziehen(bool kopieren);
};

TEST_F(Aktionen, DeletingCuttingCopyingAndPasting)
{
    kopf(0, 5, QStringLiteral("AN-5"));
    position(0, 5, 1, 1, ptNormal, P, 1);
    position(0, 5, 2, 2, ptNormal, Q, 2);
    ausgefuellt();
    Editor &e = bearbeiten(0, 5);
    ASSERT_EQ(zeilen(e), 3);

    // Cutting the single empty row does nothing.
    e.grid.fokusSetzen(2);
    e.aktionen.PositionAusschneiden();
    EXPECT_EQ(zeilen(e), 3);
    EXPECT_FALSE(e.aktionen.action(QStringLiteral("ActionPositionEinfuegen"))->isEnabled());

    // Copy, then paste twice: the rows come twice with new IDs.
    e.grid.fokusSetzen(0);
    e.aktionen.PositionKopieren();
    EXPECT_TRUE(e.aktionen.action(QStringLiteral("ActionPositionEinfuegen"))->isEnabled());
    e.aktionen.PositionEinfuegen();
    e.aktionen.PositionEinfuegen();
    EXPECT_TRUE(e.aktionen.action(QStringLiteral("ActionPositionEinfuegen"))->isEnabled());
    // One original and two copies make three rows of product 1. The next check shows that the
    // original still owns ID 1, so the pastes added rows and did not move it.
    EXPECT_EQ(anzahl(QStringLiteral("MOV_OFFERS_POSITIONS"), QStringLiteral("OFFERID = 5 and PRODUCTID = 1")), 3);
    EXPECT_EQ(anzahl(QStringLiteral("MOV_OFFERS_POSITIONS"), QStringLiteral("OFFERID = 5 and PRODUCTID = 1 and ID = 1")), 1);
    EXPECT_TRUE(letzteZeileLeer(e));

    // Cut, then paste: once, with the IDs they had; paste is off afterwards.
    e.grid.fokusSetzen(e.grid.zeileZuID(2));
    e.aktionen.PositionAusschneiden();
    EXPECT_EQ(anzahl(QStringLiteral("MOV_OFFERS_POSITIONS"), QStringLiteral("ID = 2")), 0);
    e.grid.fokusSetzen(zeilen(e) - 1);
    e.aktionen.PositionEinfuegen();
    EXPECT_EQ(anzahl(QStringLiteral("MOV_OFFERS_POSITIONS"), QStringLiteral("ID = 2 and PRODUCTID = 2")), 1);
    EXPECT_FALSE(e.aktionen.action(QStringLiteral("ActionPositionEinfuegen"))->isEnabled());
    EXPECT_TRUE(letzteZeileLeer(e));

    // Deleting every row leaves one empty focused row.
    dialoge->queue(ButtonYes);
    e.grid.view()->clearSelection();
    for (int i = 0; i < zeilen(e); ++i)
        e.grid.view()->selectRow(i, true);
    e.aktionen.AuswahlLoeschen();
    EXPECT_EQ(zeilen(e), 1);
    // The empty last row is a stored row as well, so the table holds one row for the quote and not
    // none.
    EXPECT_EQ(anzahl(QStringLiteral("MOV_OFFERS_POSITIONS"), QStringLiteral("OFFERID = 5")), 1);
    EXPECT_EQ(e.grid.fokusZeile(), 0);

    // Read-only: the commands change nothing.
    e.grid.setReadOnly(true);
    e.aktionen.LeerePositionEinfuegen();
    EXPECT_EQ(zeilen(e), 1);
}

TEST_F(Aktionen, MovesAndTheirEdges)
{
    kopf(0, 5, QStringLiteral("AN-5"));
    position(0, 5, 1, 1, ptNormal, P, 1);
    position(0, 5, 2, 2, ptNormal, Q, 2);
    position(0, 5, 3, 3, ptNormal, P, 3);
    ausgefuellt();
    Editor &e = bearbeiten(0, 5);
    const auto reihe = [&] {
        QList<int> r;
        for (int i = 0; i < zeilen(e); ++i)
            r << id(e, i);
        return r;
    };
    const QList<int> anfang = reihe();
    // Only the first three IDs are compared, as the empty row at the end gets an ID the test does
    // not choose. The whole list is still kept, so the edge cases below also notice if the empty
    // row moves.
    ASSERT_EQ(anfang.mid(0, 3), (QList<int>{1, 2, 3}));
    e.grid.fokusSetzen(0);
    e.aktionen.PositionAufwaerts();
    EXPECT_EQ(reihe(), anfang) << "the first row up changes nothing";
    EXPECT_EQ(e.grid.fokusZeile(), 0);
    e.grid.fokusSetzen(zeilen(e) - 1);
    e.aktionen.PositionAbwaerts();
    EXPECT_EQ(reihe(), anfang) << "the last row down changes nothing";
    EXPECT_EQ(e.grid.fokusZeile(), zeilen(e) - 1);

    e.grid.fokusSetzen(0);
    e.aktionen.PositionAbwaerts();
    EXPECT_EQ(reihe().mid(0, 3), (QList<int>{2, 1, 3}));
    EXPECT_EQ(e.grid.fokusZeile(), 1);
    // A move is written through to the database: product row 1 now stands second and its stored
    // POSID says 2. The focus has gone along with it to index 1.
    EXPECT_EQ(gespeichert(0, 1, "POSID").toInt(), 2);
    e.grid.fokusSetzen(e.grid.zeileZuID(3));
    // From the order 2, 1, 3 the last row goes to the top and the others keep their order, giving
    // 3, 2, 1. The visible number is renewed too, so the moved row now reads 1.
    e.aktionen.PositionAlsErste();
    EXPECT_EQ(reihe().mid(0, 3), (QList<int>{3, 2, 1}));
    EXPECT_EQ(gespeichert(0, 3, "POSNO").toString(), QStringLiteral("1"));
}

TEST_F(Aktionen, AProductBatchFillsTheEmptyRowAndNamesHeldProducts)
{
    Editor &e = neu(0);
    TProduktStapel stapel;
    for (auto [pid, nummer, menge] : {std::tuple{1, "P-1", 2.0}, std::tuple{2, "Q-1", 1.0}, std::tuple{3, "R-1", 4.0}}) {
        TAusgewaehltesProdukt a;
        a.ID = pid;
        a.Nummer = QLatin1String(nummer);
        a.Menge = menge;
        a.MehrwertSteuerCode = 1;
        stapel << a;
    }
    // The ID is taken before the batch runs. Finding the first product under the same ID
    // afterwards proves that the empty row was filled and not replaced by a new one.
    const int leer = id(e, 0);
    EXPECT_TRUE(e.aktionen.ProduktStapelEinfuegen(stapel).isEmpty());
    ASSERT_EQ(zeilen(e), 4) << "three products and one empty row";
    EXPECT_EQ(id(e, 0), leer) << "the empty first row took the first product";
    EXPECT_EQ(gespeichert(0, leer, "PRODUCTID").toInt(), 1);
    EXPECT_EQ(d(0, leer, "AMOUNT"), 2.0);
    EXPECT_NEAR(d(0, leer, "TOTALNET_LC"), 20.0, 1e-9);
    EXPECT_EQ(gespeichert(0, id(e, 2), "PRODUCTNO").toString(), QStringLiteral("R-1"));
    summenPruefen(e);

    // A product another user holds is skipped and named (one no open document refers to).
    sql("insert into BAS_PRODUCTS (ID, PRODUCTNO, BRIEF_DESCRIPTION_L01, VATCODE, PRODUCTTYPE) values (4, 'S-1', 'Produkt S', 1, 1)");
    // Only the third entry is exchanged, for a product that the first quote does not contain. The
    // fresh editor below should then end with three rows: two free products and the empty one.
    stapel[2].ID = 4;
    stapel[2].Nummer = QStringLiteral("S-1");
    Editor &z = neu(0);
    // The holder is a named local so that it lives until the end of the test. As a temporary it
    // would be gone before the batch ran, and nothing would be held.
    Halter halter(datenbank, QStringLiteral("update BAS_PRODUCTS set ID = 40 where ID = 4"));
    dialoge->clear();
    EXPECT_EQ(z.aktionen.ProduktStapelEinfuegen(stapel), QStringList{QStringLiteral("S-1")});
    ASSERT_FALSE(dialoge->requests().isEmpty());
    EXPECT_EQ(dialoge->last().text, QStringLiteral("Das Produkt mit der Nummer S-1 konnte aus dem Stapel nicht eingefügt werden, "
                                                   "weil es gerade durch einen anderen Benutzer bearbeitet wird."));
    EXPECT_EQ(zeilen(z), 3);
}

// Several products other users hold are named in one message, their numbers joined by commas.
TEST_F(Aktionen, AProductBatchNamesSeveralHeldProductsJoinedByCommas)
{
    sql("insert into BAS_PRODUCTS (ID, PRODUCTNO, BRIEF_DESCRIPTION_L01, VATCODE, PRODUCTTYPE) values (4, 'S-1', 'Produkt S', 1, 1)");
    sql("insert into BAS_PRODUCTS (ID, PRODUCTNO, BRIEF_DESCRIPTION_L01, VATCODE, PRODUCTTYPE) values (5, 'T-1', 'Produkt T', 1, 1)");
    TProduktStapel stapel;
    for (auto [pid, nummer] : {std::pair{1, "P-1"}, std::pair{4, "S-1"}, std::pair{5, "T-1"}}) {
        TAusgewaehltesProdukt a;
        a.ID = pid;
        a.Nummer = QLatin1String(nummer);
        a.Menge = 1;
        a.MehrwertSteuerCode = 1;
        stapel << a;
    }
    Editor &e = neu(0);
    // One statement holds both products. Adding 40 gives them the separate IDs 44 and 45, so the
    // update does not collide with itself or with the other products.
    Halter halter(datenbank, QStringLiteral("update BAS_PRODUCTS set ID = ID + 40 where ID in (4, 5)"));
    dialoge->clear();
    // The skipped numbers come back in the order of the batch, and the free product P ahead of
    // them is still inserted.
    EXPECT_EQ(e.aktionen.ProduktStapelEinfuegen(stapel), (QStringList{QStringLiteral("S-1"), QStringLiteral("T-1")}));
    ASSERT_FALSE(dialoge->requests().isEmpty());
    EXPECT_EQ(dialoge->last().text, QStringLiteral("Die Produkte mit den Nummern S-1,T-1 konnten aus dem Stapel nicht eingefügt werden, "
                                                   "weil sie gerade durch andere Benutzer bearbeitet werden."));
    EXPECT_EQ(zeilen(e), 2) << "the one free product and the empty row";
}

void Aktionen::ziehen(bool kopieren)
{
    {
        const int an = 5, au = 6, pos = 1;
        kopf(0, an, QStringLiteral("AN-%1").arg(an));
        position(0, an, pos, 1, ptNormal, P, 1);
        position(0, an, pos + 1, 2, ptNormal, Q, 2);
        // VAT code 2 differs from the products' own code 1, and ENTITYCODE is set to a
        // recognisable value. The check on the order's rows can thus tell values carried over from
        // the quote from values filled in anew from the product.
        sql(QStringLiteral("update MOV_OFFERS_POSITIONS set ENTITYCODE = 7, VATCODE = 2 where OFFERID = %1").arg(an));
        ausgefuellt();
        kopf(1, au, QStringLiteral("AU-%1").arg(au));
        Editor &a = bearbeiten(0, an);
        Editor &b = bearbeiten(1, au);
        a.grid.view()->clearSelection();
        a.grid.view()->selectRow(0, true);
        a.grid.view()->selectRow(1, true);
        // A drag has three steps in a fixed order: the source grid begins it with its selected
        // rows, the target takes the drop, and the source ends it. The modifier at the drop
        // decides between moving and copying.
        ASSERT_TRUE(a.aktionen.dragDrop().beginDrag());
        b.aktionen.dragDrop().drop(0, kopieren ? Qt::ControlModifier : Qt::NoModifier);
        a.aktionen.dragDrop().endDrag();
        const QString auftrag = QStringLiteral("ORDERID = %1").arg(au);
        EXPECT_EQ(anzahl(QStringLiteral("MOV_ORDERS_POSITIONS"), auftrag + QStringLiteral(" and PRODUCTID in (1, 2)")), 2);
        EXPECT_EQ(anzahl(QStringLiteral("MOV_ORDERS_POSITIONS"), auftrag + QStringLiteral(" and ENTITYCODE = 7 and VATCODE = 2")), 2);
        if (kopieren) {
            EXPECT_EQ(gespeichert(0, pos, "PRODUCTID").toInt(), 1) << "Ctrl keeps the quote's rows";
        } else {
            EXPECT_EQ(anzahl(QStringLiteral("MOV_OFFERS_POSITIONS"), QStringLiteral("OFFERID = %1 and PRODUCTID in (1, 2)").arg(an)), 0);
            // After the move the quote still needs an empty row, and row pos serves as it: its
            // product is gone, but it is stored with amount 1 and the normal type. A deleted row
            // would read as 0 here.
            EXPECT_EQ(d(0, pos, "AMOUNT"), 1.0);
            EXPECT_EQ(gespeichert(0, pos, "POSTYPE").toInt(), int(ptNormal));
        }
        EXPECT_TRUE(letzteZeileLeer(b)) << "the order ends with its empty row";
        // A read-only order takes no drop.
        b.grid.setReadOnly(true);
        ASSERT_TRUE(a.aktionen.dragDrop().beginDrag());
        EXPECT_EQ(b.aktionen.dragDrop().drop(0, Qt::NoModifier), 0);
        a.aktionen.dragDrop().endDrag();
    }
}

// The products handed to a new document take the discount of their own price rows, not the
// customer's discount that the new document's head and its empty row carry.
TEST_F(Aktionen, AProductListForANewDocumentTakesEachPriceRowsDiscount)
{
    // Q gets a discount of 10 and P stays without one, so the two rows must end differently. If
    // the head's 5 percent leaked in, both would show it.
    sql("update BAS_PRODUCTS_PRICES set DISCOUNT = 10 where PRODUCTID = 2");
    Editor &e = neu(0);
    kopfSetzen(e, "PRICEKIND", 1);
    kopfSetzen(e, "TOTALDISCOUNT_PERCENTAGE", 5);
    // The 5 is typed into the very row that the first product will fill. It must be replaced by
    // P's 0, which would not show if the empty row started without a discount.
    ASSERT_TRUE(e.grid.eingeben(0, QStringLiteral("DISCOUNT_PERCENTAGE"), 5));
    TProduktStapel liste;
    for (auto [pid, nummer, menge] : {std::tuple{1, "P-1", 2.0}, std::tuple{2, "Q-1", 1.0}}) {
        TAusgewaehltesProdukt a;
        a.ID = pid;
        a.Nummer = QLatin1String(nummer);
        a.Menge = menge;
        a.MehrwertSteuerCode = -1;
        liste << a;
    }
    EXPECT_TRUE(e.aktionen.ProduktStapelEinfuegen(liste, true).isEmpty());
    struct Fall
    {
        int zeile;
        double rabatt, netto, reduziert;
    };
    // P: 2 * 10 = 20 with no discount stays 20. Q: 1 * 20 = 20 less 10 percent is 18.
    for (const Fall &f : {Fall{0, 0, 20, 20}, Fall{1, 10, 20, 18}}) {
        SCOPED_TRACE(f.zeile);
        const int p = id(e, f.zeile);
        EXPECT_EQ(d(0, p, "DISCOUNT_PERCENTAGE"), f.rabatt);
        EXPECT_NEAR(d(0, p, "TOTALNET_LC"), f.netto, 1e-9);
        EXPECT_NEAR(d(0, p, "TOTALNET_REDUCED_LC"), f.reduziert, 1e-9);
    }
    summenPruefen(e);
}

TEST_F(Aktionen, RowsDraggedFromAQuoteIntoAnOrderMoveThem)
{
    ziehen(false);
}

TEST_F(Aktionen, RowsDraggedWithCtrlAreCopied)
{
    ziehen(true);
}

} // namespace

// Pasted and dropped positions stand where they went in, each once, and the numbers run 1 to n:
// a copy sorted beside the row it was copied from, and a pasted text row, having no product,
// was overwritten by the next clipboard row.
TEST_F(Aktionen, PastedPositionsStandWhereTheyWentInAndNoneIsOverwritten)
{
    kopf(0, 5, QStringLiteral("AN-5"));
    position(0, 5, 1, 1, ptNormal, P, 1);
    position(0, 5, 2, 2, ptNormal, Q, 2);
    position(0, 5, 3, 3, ptNormal, P, 3);
    ausgefuellt();
    // Row 2 turns into a text row without product and number. It must count as filled all the
    // same, as the test pastes after it, copies it and pastes in front of it.
    sql("update MOV_OFFERS_POSITIONS set POSTYPE = 2, PRODUCTID = null, PRODUCTNO = null, PRODUCT_DESCRIPTION_L01 = 'Hinweis', "
        "POSNO = null where ID = 2");
    Editor &e = bearbeiten(0, 5);
    // The stored rows by place: ID of the original or the letter of the copy's source.
    const auto reihe = [&] {
        // The filter leaves out the empty last row but keeps text rows. The rows are sorted inside
        // the derived table because LIST joins values in the order it receives them.
        const QString zeilen = QStringLiteral("(select * from MOV_OFFERS_POSITIONS where OFFERID = 5 and (PRODUCTID > 0 or POSTYPE = 2) "
                                              "order by POSID)");
        const QStringList plaetze = wert(QStringLiteral("select list(POSID, ' ') from ") + zeilen).toString().split(QLatin1Char(' '));
        for (int i = 0; i < plaetze.size(); ++i)
            EXPECT_EQ(plaetze[i].toInt(), i + 1) << "the places run 1 to n";
        // IDs up to 3 are the originals and appear as numbers. Copies have higher IDs and appear
        // as T for a text row or P with the product ID, so P1 is a copy of a row with product 1.
        return wert(QStringLiteral("select list(case when ID <= 3 then ID when POSTYPE = 2 then 'T' else 'P' || PRODUCTID end, ' ') "
                                   "from ") + zeilen).toString();
    };
    const auto waehlen = [&](QList<int> zeilenNr) {
        // The focus is set before the selection is cleared, so a selection that comes with the
        // focus does not stay. The first row of the list is also the focused one, which makes it
        // the place where a paste goes in.
        e.grid.fokusSetzen(zeilenNr.first());
        e.grid.view()->clearSelection();
        for (int z : zeilenNr)
            e.grid.view()->selectRow(z, true);
    };
    struct Fall
    {
        QList<int> kopiert;
        int ziel; // -1: the empty last row
        const char *danach;
    };
    // The cases build on each other. Copying row 0 onto row 2 turns 1 2 3 into 1 2 P1 3. Rows 1
    // and 2 of that, the text and the copy, then go to the end, and last in front of row 1.
    // Reordering the cases changes every expected text.
    for (const Fall &f : {Fall{{0}, 2, "1 2 P1 3"}, Fall{{1, 2}, -1, "1 2 P1 3 T P1"}, Fall{{1, 2}, 1, "1 T P1 2 P1 3 T P1"}}) {
        SCOPED_TRACE(f.danach);
        waehlen(f.kopiert);
        e.aktionen.PositionKopieren();
        waehlen({f.ziel < 0 ? zeilen(e) - 1 : f.ziel});
        e.aktionen.PositionEinfuegen();
        EXPECT_EQ(reihe(), QLatin1String(f.danach));
        EXPECT_TRUE(letzteZeileLeer(e));
    }
    summenPruefen(e);
}

// Positions dragged onto a row of another document stand before it in their order, and a text
// row dropped on is kept: the source's POSIDs sorted them to the top, its missing product made
// the text row count as empty.
TEST_F(Aktionen, PositionsDroppedOnARowStandBeforeItAndATextRowIsKept)
{
    kopf(0, 5, QStringLiteral("AN-5"));
    position(0, 5, 1, 1, ptNormal, P, 1);
    position(0, 5, 2, 2, ptNormal, Q, 2);
    ausgefuellt();
    kopf(1, 6, QStringLiteral("AU-6"));
    position(1, 6, 11, 1, ptNormal, P, 5);
    position(1, 6, 12, 2, ptFreierText, 0, 0);
    position(1, 6, 13, 3, ptNormal, Q, 6);
    sql("update MOV_ORDERS_POSITIONS p set PRODUCT_DESCRIPTION_L01 = 'Auftrag', "
        "PRODUCTNO = (select PRODUCTNO from BAS_PRODUCTS where ID = p.PRODUCTID) where ORDERID = 6");
    // The text row loses its product and amounts only now, after position has stored it with
    // product 0. With null in these columns it resembles an empty row, and its type is what tells
    // them apart.
    sql("update MOV_ORDERS_POSITIONS set PRODUCTID = null, AMOUNT = null, INPUTAMOUNT = null where ID = 12");
    Editor &a = bearbeiten(0, 5);
    Editor &b = bearbeiten(1, 6);
    const auto reihe = [&] {
        // IDs above 13 are the dropped rows, shown as neu with their product ID; the order's own
        // rows show their ID. The part after the @ is the stored POSID, so order and numbering are
        // checked in one text.
        return wert("select list(iif(ID > 13, 'neu' || PRODUCTID, ID) || '@' || POSID, ' ') from "
                    "(select * from MOV_ORDERS_POSITIONS where ORDERID = 6 and (PRODUCTID > 0 or POSTYPE = 2) order by POSID)")
            .toString();
    };
    // Row 2 is ID 13, so the first drop lands between 12 and 13. The second goes onto the result
    // of the first, in front of the text row 12, and pushes everything from there on down by two
    // places.
    for (auto [zeile, danach] : {std::pair{2, "11@1 12@2 neu1@3 neu2@4 13@5"}, std::pair{1, "11@1 neu1@2 neu2@3 12@4 neu1@5 neu2@6 13@7"}}) {
        SCOPED_TRACE(danach);
        a.grid.view()->clearSelection();
        a.grid.view()->selectRow(0, true);
        a.grid.view()->selectRow(1, true);
        ASSERT_TRUE(a.aktionen.dragDrop().beginDrag());
        // Ctrl keeps the rows in the quote, which is what allows the second round to drag the same
        // two rows again.
        b.aktionen.dragDrop().drop(zeile, Qt::ControlModifier);
        a.aktionen.dragDrop().endDrag();
        EXPECT_EQ(reihe(), QLatin1String(danach));
        EXPECT_TRUE(letzteZeileLeer(b));
    }
}

// A position dragged into another document keeps its prices and, moved, its chain, and the
// target's totals follow: the position type's rule ran on every dropped row and emptied them.
TEST_F(Aktionen, DroppedPositionsKeepTheirPricesAndTheTotalsFollow)
{
    for (const bool kopieren : {false, true}) {
        SCOPED_TRACE(kopieren ? "copy" : "move");
        // The copy round uses other IDs because the quote and the row of the move round are still
        // in the database.
        const int an = kopieren ? 7 : 5, pos = kopieren ? 3 : 1;
        kopf(0, an, QStringLiteral("AN-%1").arg(an));
        position(0, an, pos, 1, ptNormal, P, 2);
        // The prices and totals are written straight into the row as a consistent set for two
        // pieces: 2 * 10 = 20 net and 2 * 11.90 = 23.80 gross. The checks after the drop look for
        // exactly these values.
        sql(QStringLiteral("update MOV_OFFERS_POSITIONS set PRODUCTNO = 'P-1', PRODUCT_DESCRIPTION_L01 = 'Beschreibung', "
                           "PRICENET_LC = 10, PRICENET_FC = 10, PRICEGROSS_LC = 11.9, PRICEGROSS_FC = 11.9, TOTALNET_LC = 20, "
                           "TOTALNET_FC = 20, TOTALGROSS_LC = 23.8, TOTALGROSS_FC = 23.8, TOTALNET_REDUCED_LC = 20, "
                           "TOTALGROSS_REDUCED_LC = 23.8, INSTANCECHAIN_ID = 700 where ID = %1").arg(pos));
        Editor &a = bearbeiten(0, an);
        if (kopieren)
            kopf(1, 6, QStringLiteral("AU-6"));
        // The move goes into a new quote and the copy into an order, so both a target of the same
        // kind and one of another kind are covered.
        Editor &b = kopieren ? bearbeiten(1, 6) : neu(0);
        const int k = kopieren ? 1 : 0;
        a.grid.view()->clearSelection();
        a.grid.view()->selectRow(0, true);
        ASSERT_TRUE(a.aktionen.dragDrop().beginDrag());
        b.aktionen.dragDrop().drop(0, kopieren ? Qt::ControlModifier : Qt::NoModifier);
        a.aktionen.dragDrop().endDrag();
        const int neu = id(b, 0);
        // Even a moved row gets a new ID in its target document. This differs from cut and paste
        // within one document, where the row comes back under its old ID.
        ASSERT_NE(neu, pos);
        EXPECT_EQ(gespeichert(k, neu, "PRODUCTID").toInt(), 1);
        EXPECT_NEAR(d(k, neu, "PRICENET_LC"), 10.0, 1e-9);
        EXPECT_NEAR(d(k, neu, "TOTALNET_LC"), 20.0, 1e-9);
        EXPECT_NEAR(d(k, neu, "TOTALGROSS_LC"), 23.8, 1e-9);
        if (kopieren)
            EXPECT_NE(gespeichert(k, neu, "INSTANCECHAIN_ID").toInt(), 700) << "a copy starts a chain of its own";
        else
            EXPECT_EQ(gespeichert(k, neu, "INSTANCECHAIN_ID").toInt(), 700) << "a move keeps the chain";
        // The totals are compared in the move round only, because its target is a quote and
        // summenPruefen reads quote fields.
        if (!kopieren)
            summenPruefen(b);
        EXPECT_TRUE(letzteZeileLeer(b));
    }
}
