#include "ProductFixture.h"

#include "01_Stammdaten/02_Artikelverwaltung/uFO_ProdukteAuswahlAnzeigenDM.h"
#include "platform/db/FbQuery.h"

using namespace ferolt::products;

namespace {

class Produktauswahl : public ProductTest
{
protected:
    QList<int> ids(TDatenArt art, std::uint8_t ausschluss)
    {
        TFO_ProdukteAuswahlAnzeigenDM dm;
        dm.AbfragenTransaktionZuweisen(nullptr);
        EXPECT_EQ(dm.ProduktAbfrageVorbereiten(art, ausschluss, 0), 0);
        db::FbQuery &q = dm.AktuelleAbfrage();
        q.open();
        QList<int> r;
        for (; !q.eof(); q.next())
            r << q.field("ID").asInteger();
        std::sort(r.begin(), r.end());
        return r;
    }
};

TEST_F(Produktauswahl, EachKindListsItsActiveProducts)
{
    produkt(50, "D-50", "Montage", 1);
    produkt(51, "E-51", "Einkauf", 1);
    produkt(52, "X-52", "Inaktiv", 1);
    sql("update BAS_PRODUCTS set IS_ACTIVE = -1 where ID in (1, 2, 50, 51)");
    sql("update BAS_PRODUCTS set IS_ACTIVE = 0 where ID = 52");
    sql("update BAS_PRODUCTS set PRODUCTTYPE = 2 where ID = 50");
    sql("update BAS_PRODUCTS set IS_SALEPRODUCT = 0, IS_PURCHASEPRODUCT = -1 where ID = 51");
    sitzungLaden();
    struct Fall
    {
        const char *was;
        TDatenArt art;
        std::uint8_t ausschluss;
        QList<int> erwartet;
    };
    const Fall faelle[] = {
        {"a delivery note lists no service", daLieferscheine, ptDienstleistung, {1, 2}},
        {"an invoice lists the service", daRechnungen, 0, {1, 2, 50}},
        {"a customer's assignment: sale products", daKunden, 0, {1, 2, 50}},
        {"purchase orders: purchase products only", daBestellungen, 0, {51}},
        {"price requests and suppliers likewise", daPreisanfragen, 0, {51}},
        {"no kind: every active product", daKeineAngabe, 0, {1, 2, 50, 51}},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(ids(f.art, f.ausschluss), f.erwartet) << f.was;
}

} // namespace
