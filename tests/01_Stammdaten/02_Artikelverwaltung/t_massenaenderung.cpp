#include "ProductFixture.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_ThreadAufgaben.h"
#include "01_Stammdaten/02_Artikelverwaltung/uFO_ProduktdatenMassenaenderung01.h"
#include "01_Stammdaten/02_Artikelverwaltung/uFO_ProduktdatenMassenaenderungDM.h"
#include "01_Stammdaten/02_Artikelverwaltung/uUN_Preiskalkulation.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "platform/db/FbQuery.h"

#include <QAction>
#include <QComboBox>
#include <cmath>

using namespace ferolt::products;

namespace {

class MassChange : public ProductEditorTest
{
protected:
    enum : int { R = 3 };
    void SetUp() override
    {
        ProductEditorTest::SetUp();
        produkt(R, "R-1", "Produkt R", 1);
        sql("update BAS_PRODUCTS set IS_ACTIVE = 0, IS_PURCHASEPRODUCT = -1, DEMAND_GENERATION_KIND = 2, "
            "DEMAND_GENERATION_INSTANCE = 5 where ID = 3");
        sql("update BAS_PRODUCTS set IS_ACTIVE = -1 where ID in (1, 2)");
        sitzungLaden();
    }
    double spalte(const char *select) { return wert(QString::fromUtf8(select)).value_or(-999); }
    std::optional<double> preisWert(int id, const char *spalte)
    {
        return wert(QStringLiteral("select %1 from BAS_PRODUCTS_PRICES where ID = %2").arg(QLatin1String(spalte)).arg(id));
    }
};

TEST_F(MassChange, TheConditionsComeFromTagsAndValuesAndAListTickedWhollyRestrictsNothing)
{
    TMassenaenderungsFilter f;
    EXPECT_TRUE(ProduktBedingungen(f).isEmpty());
    f.Kategorien = {{0, 1, 2}, 3};
    f.Einheiten = {{1}, 4};
    f.Aktiv = 0;
    f.Inhalte = {3, 121};
    EXPECT_EQ(ProduktBedingungen(f), (QStringList{QStringLiteral("IS_ACTIVE = 0"), QStringLiteral("ENTITYCODE = 1"),
                                                  QStringLiteral("INDIVIDUAL03 is not null and WEIGHT_NET is null")}));
    f.Preislisten = {{1, 2, 3, 4}, 4};
    f.Waehrungen = {{2}, 2};
    f.Gueltigkeit = 2;
    EXPECT_EQ(PreisBedingungen(f), (QStringList{QStringLiteral("CURRENCY = 2"), QStringLiteral("CONTACTID > 0")}));

    TMassenaenderungsFilter d;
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
        a.Einkaufsprodukt = 0;
        ASSERT_TRUE(dm.AenderungsoptionenPruefen(a, {}));
        int schritte = 0;
        ASSERT_TRUE(dm.AllgemeineAenderungenDurchfuehren({}, a, [&](int, int anzahl) {
            ++schritte;
            EXPECT_EQ(anzahl, 3);
        }));
        EXPECT_EQ(schritte, 3);
        dm.Beenden(true);
    }
    EXPECT_EQ(spalte("select count(*) from BAS_PRODUCTS where ID > 0 and IS_PURCHASEPRODUCT = 0"), 3.0) << "the inactive one too";
    EXPECT_EQ(spalte("select DEMAND_GENERATION_KIND from BAS_PRODUCTS where ID = 3"), 0.0);
    EXPECT_EQ(spalte("select DEMAND_GENERATION_INSTANCE from BAS_PRODUCTS where ID = 3"), -1.0);
}

TEST_F(MassChange, ServicesForceTheirFlagsAndABadWeightFailsTheCheck)
{
    TFO_ProduktdatenMassenaenderungDM dm(nullptr, pdmaAllgemein, {});
    dm.InhaltsoptionSetzen(21, 1, QStringLiteral("zwei"));
    EXPECT_FALSE(dm.AenderungsoptionenPruefen({}, {}));
    bool gewicht = false;
    for (const auto &r : dialoge->requests())
        gewicht = gewicht || r.text.contains(QStringLiteral("Eines der Gewichtsfelder ist nicht korrekt ausgefüllt."));
    EXPECT_TRUE(gewicht);
    dm.InhaltsoptionSetzen(21, 1, QStringLiteral("2,5"));
    dm.InhaltsoptionSetzen(23, 1, QStringLiteral("O'Brien; drop table"));
    TAllgemeineAenderungen a;
    a.Produkttyp = 2;
    ASSERT_TRUE(dm.AenderungsoptionenPruefen(a, {}));
    TMassenaenderungsFilter f;
    f.Aktiv = -1;
    ASSERT_TRUE(dm.AllgemeineAenderungenDurchfuehren(f, a));
    dm.Beenden(true);
    EXPECT_EQ(spalte("select count(*) from BAS_PRODUCTS where PRODUCTTYPE = 2 and IS_PURCHASEPRODUCT = 0 and IS_SALEPRODUCT = -1 "
                     "and KEEP_STOCK_RECORD = 0 and WEIGHT_NET = 2.5"),
              2.0);
    EXPECT_EQ(spalte("select PRODUCTTYPE from BAS_PRODUCTS where ID = 3"), 1.0) << "the inactive product is filtered out";
    const auto d = companycontext::active(nullptr);
    db::FbQuery q(d.connection, d.transaction);
    q.sql() << QStringLiteral("select NOTES from BAS_PRODUCTS where ID = 1");
    q.open();
    EXPECT_EQ(q.field(QStringLiteral("NOTES")).asString(), QStringLiteral("O'Brien; drop table")) << "the typed value is a field value";
}

TEST_F(MassChange, TwoRunsThenCancellingKeepNeither)
{
    const double verkauf = spalte("select count(*) from BAS_PRODUCTS where IS_SALEPRODUCT = 0");
    {
        TFO_ProduktdatenMassenaenderungDM dm(nullptr, pdmaAllgemein, {});
        TAllgemeineAenderungen a;
        a.Aktiv = 0;
        ASSERT_TRUE(dm.AllgemeineAenderungenDurchfuehren({}, a));
        a.Aktiv = -2;
        a.Verkaufsprodukt = 0;
        ASSERT_TRUE(dm.AllgemeineAenderungenDurchfuehren({}, a));
        dm.Beenden(false);
    }
    EXPECT_EQ(spalte("select count(*) from BAS_PRODUCTS where IS_ACTIVE = -1"), 2.0);
    EXPECT_EQ(spalte("select count(*) from BAS_PRODUCTS where IS_SALEPRODUCT = 0"), verkauf);
}

TEST_F(MassChange, PriceOptionsKeepNetAndGrossTogetherAndDiscountsStayWithinLimits)
{
    const int p = preis(2, P, 4, -1, 1, 0, 10.00, 11.90, "95");
    struct Fall
    {
        const char *was;
        TPreisAenderungen aenderung;
        double netto, brutto;
        std::optional<double> rabatt;
    };
    const Fall faelle[] = {
        {"net raised 5 %", {1, 0, 5, 0, 0}, 10.50, 12.495, 95},
        {"gross lowered by 2.00", {4, 2.00, 0, 0, 0}, 9.90 / 1.19, 9.90, 95},
        {"net lowered 120 %", {2, 0, 120, 0, 0}, 0, 0, 95},
        {"discount 95 + 10", {0, 0, 0, 1, 10}, 10, 11.90, 100},
        {"discount removed", {0, 0, 0, 3, 0}, 10, 11.90, std::nullopt},
    };
    for (const Fall &f : faelle) {
        sql(QStringLiteral("update BAS_PRODUCTS_PRICES set PRICE_NET = 10, PRICE_GROSS = 11.9, DISCOUNT = 95 where ID = %1").arg(p));
        {
            TFO_ProduktdatenMassenaenderungDM dm(nullptr, pdmaPreise, {});
            TMassenaenderungsFilter filter;
            filter.Preislisten = {{4}, 4};
            ASSERT_TRUE(dm.AenderungsoptionenPruefen({}, f.aenderung)) << f.was;
            ASSERT_TRUE(dm.PreisAenderungenDurchfuehren(filter, f.aenderung)) << f.was;
            dm.Beenden(true);
        }
        EXPECT_NEAR(preisWert(p, "PRICE_NET").value_or(-1), f.netto, 1e-4) << f.was;
        EXPECT_NEAR(preisWert(p, "PRICE_GROSS").value_or(-1), f.brutto, 1e-4) << f.was;
        EXPECT_EQ(preisWert(p, "DISCOUNT"), f.rabatt) << f.was;
    }
    sql(QStringLiteral("update BAS_PRODUCTS_PRICES set DISCOUNT = 5 where ID = %1").arg(p));
    {
        TFO_ProduktdatenMassenaenderungDM dm(nullptr, pdmaPreise, {});
        TMassenaenderungsFilter filter;
        filter.Preislisten = {{4}, 4};
        ASSERT_TRUE(dm.PreisAenderungenDurchfuehren(filter, {0, 0, 0, 2, 10}));
        dm.Beenden(true);
    }
    EXPECT_EQ(preisWert(p, "DISCOUNT"), std::nullopt) << "5 - 10 clears the discount";
    EXPECT_GE(spalte(QStringLiteral("select count(*) from BAS_PRODUCTS_PRICES_HISTORY where PRICEID = %1").arg(p).toUtf8().constData()), 1.0);
    EXPECT_NE(spalte("select DEFAULTSALEPRICE from BAS_PRODUCTS where ID = 1"), -999.0);
}

TEST_F(MassChange, ACalculatedSalesPriceFollowsItsCalculationAfterRaisedPurchasePricesButTakesTheDiscount)
{
    const int vk = preis(2, P, 4, -1, 1, 0, 11.0, 13.09, "2");
    sql(QStringLiteral("insert into BAS_PRODUCT_PRICE_CALCULATIONS (ID, PRICEID, PRODUCTID, TEMPLATEID, PRICEKIND, PARTS, FORMULA, "
                       "CALCULATEDPRICE, EXCHANGERATE) values (1, %1, 1, 0, 1, '0|NPREIS_AP|%2' || ascii_char(13) || ascii_char(10) || "
                       "'0|BPREIS_AP|%2', 'NPREIS_AP * 2', 11, 1)")
            .arg(vk)
            .arg(P_ALL_0));
    {
        TFO_ProduktdatenMassenaenderungDM dm(nullptr, pdmaPreise, {});
        TMassenaenderungsFilter filter;
        filter.Preislisten = {{2, 4}, 4};
        ASSERT_TRUE(dm.PreisAenderungenDurchfuehren(filter, {1, 0, 10, 1, 3}));
        dm.Beenden(true);
    }
    EXPECT_NEAR(preisWert(P_ALL_0, "PRICE_NET").value_or(-1), 6.05, 1e-9);
    // The calculation ran between the passes on the raised and now 3 % discounted purchase price
    // (6.05 * 0.97 * 2); the price option did not touch it.
    EXPECT_NEAR(preisWert(vk, "PRICE_NET").value_or(-1), 11.74, 1e-9);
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
        TFO_ProduktdatenMassenaenderungDM leer(nullptr, pdmaPreiseNachWaehrungsupdate, {});
        EXPECT_EQ(leer.pub_VKPreisKalkulationenInFremdwaehrungNeuBerechnen(), 1);
    }
    auto *l = const_cast<ferolt::lookups::LookupLists *>(ferolt::lookups::LookupLists::current());
    ASSERT_NE(l, nullptr);
    TGeaenderterWechselkurs k;
    k.gwkWaehrungsID = 2;
    k.gwkWechselKursAlt = 1.0;
    k.gwkWechselKursNeu = 1.1;
    l->ksdWaehrungen.GeaendertenWechselkursHinzufuegen(k);
    k.gwkWaehrungsID = 1;
    l->ksdWaehrungen.GeaendertenWechselkursHinzufuegen(k);
    int logEintraege = -1;
    kalkulationsLogFenster() = [&](db::FbTransaction *, const TKalkulationsLogeintraege &e) { logEintraege = int(e.size()); };
    {
        TFO_ProduktdatenMassenaenderungDM dm(nullptr, pdmaPreiseNachWaehrungsupdate, {});
        EXPECT_EQ(dm.pub_VKPreisKalkulationenInFremdwaehrungNeuBerechnen(), 0);
        dm.Beenden(true);
    }
    kalkulationsLogFenster() = {};
    l->ksdWaehrungen.GeaenderteWechselkurseInitialisieren();
    EXPECT_EQ(logEintraege, 1) << "two changed currencies, one calculation, one run";
    EXPECT_NEAR(preisWert(vk, "PRICE_NET").value_or(-1), 12.10, 1e-9);
}

} // namespace

namespace {

TEST_F(MassChange, AProductPostsItsEventAndTakesItsPricesAndAssignmentsWhenDeleted)
{
    EXPECT_EQ(spalte("select count(*) from RDB$TRIGGERS where RDB$TRIGGER_NAME = 'BAS_PRODUCTS_EVENT'"), 1.0);
    sql("delete from BAS_PRODUCTS where ID = 1");
    EXPECT_EQ(spalte("select count(*) from BAS_PRODUCTS_PRICES where PRODUCTID = 1"), 0.0);
    EXPECT_EQ(spalte("select count(*) from BAS_PRODUCT_PURCHASE_CONDITIONS where PRODUCTID = 1"), 0.0);
}

TEST_F(MassChange, WithoutTheRightNothingIsTakenDown)
{
    int herunter = 0, hoch = 0;
    massenaenderungDatenbankSchritte() = {[&] { ++herunter; return 0; }, [&] { ++hoch; return 0; }};
    verweigert << QStringLiteral("xProdukte_MassenaenderungenDurchfuehren");
    EXPECT_EQ(ProduktMassenaenderungStarten(pdmaAllgemein), -1);
    EXPECT_EQ(herunter, 0);
    verweigert.clear();
    imModalenFenster<QDialog>([](QDialog *d) { d->done(3); });
    EXPECT_EQ(ProduktMassenaenderungStarten(pdmaAllgemein), 2);
    EXPECT_EQ(herunter, 1);
    EXPECT_EQ(hoch, 1) << "the database comes up again after the dialog";
    massenaenderungDatenbankSchritte() = {};
}

} // namespace

namespace {

TEST_F(MassChange, TheCloseBoxAfterASuccessfulRunAsksWhetherToKeepTheChanges)
{
    for (const int antwort : {int(ferolt::ui::ButtonNo), int(ferolt::ui::ButtonYes)}) {
        bool erfolg = false;
        imModalenFenster<TFO_ProduktdatenMassenaenderung01>([&](TFO_ProduktdatenMassenaenderung01 *f) {
            ASSERT_NE(f, nullptr);
            EXPECT_FALSE(f->ActionSchliessen->isVisible());
            f->cxComboBoxAendernAktiv->setCurrentIndex(f->cxComboBoxAendernAktiv->findData(0));
            erfolg = f->Durchfuehren();
            EXPECT_TRUE(f->ActionSchliessen->isEnabled());
            EXPECT_FALSE(f->ActionAbbrechen->isEnabled());
            dialoge->queue(ferolt::ui::ButtonCancel);
            f->reject();
            EXPECT_TRUE(f->isVisible()) << "Cancel stays";
            dialoge->queue(antwort);
            f->reject();
        });
        const int r = ProduktdatenMassenaenderungDurchfuehren(nullptr, pdmaAllgemein, {});
        EXPECT_TRUE(erfolg);
        EXPECT_EQ(r, antwort == ferolt::ui::ButtonYes ? 1 : 2);
        EXPECT_EQ(spalte("select count(*) from BAS_PRODUCTS where IS_ACTIVE = -1"), antwort == ferolt::ui::ButtonYes ? 0.0 : 2.0);
    }
}

} // namespace
