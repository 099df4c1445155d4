// The number a purchase document names a row by at the supplier, typed as a person types it:
// a free product's typed number is its number at the supplier, in the price request and in the
// purchase order alike, while a product of the master data keeps the supplier's own number.
#include "GetipptFixture.h"

namespace {

TEST_F(Getippt, AFreeProductsTypedNumberIsItsNumberAtTheSupplier)
{
    struct Fall
    {
        int art;
        const char *tabelle;
        const char *kopfSpalte;
    };
    for (const Fall &c : {Fall{8, "MOV_PRICE_INQUIRIES_POSITIONS", "PRICEINQUIRYID"}, Fall{7, "MOV_PURCHASE_ORDERS_POSITIONS", "PURCHASE_ORDERID"}}) {
        SCOPED_TRACE(c.art);
        DocumentEditingFrameBase *f = neuFuer(c.art, "L-20001");
        ASSERT_NE(f, nullptr);
        ferolt::editors::PositionsGrid &g = *grid(f);
        zelleTippen(g, 0, "PRODUCTID", QStringLiteral("P-30001"));
        zelleTippen(g, 0, "AMOUNT", QStringLiteral("2"), Qt::Key_Return);
        const int zeile = g.view()->rowCount() - 1;
        typWaehlen(g, zeile, ptFreierArtikel);
        zelleTippen(g, zeile, "PRODUCTNO_FREE", QStringLiteral("FA-77"));
        zelleTippen(g, zeile, "PRODUCT_DESCRIPTION_L01", QStringLiteral("Sonderanfertigung"));
        zelleTippen(g, zeile, "AMOUNT", QStringLiteral("3"), Qt::Key_Return);
        std::int8_t code = 0;
        ASSERT_EQ(registries.back()->saveAll(false, &code), -1) << int(code);
        const int id = f->Modul().KopfDaten()->field(QStringLiteral("ID")).asInteger();
        ASSERT_GT(id, 0);
        const QString wo = QStringLiteral("from %1 where %2 = %3 and POSTYPE = 1").arg(QLatin1String(c.tabelle), QLatin1String(c.kopfSpalte)).arg(id);
        EXPECT_EQ(wert(QStringLiteral("select PRODUCTNO ") + wo).toString(), QStringLiteral("FA-77"));
        EXPECT_EQ(wert(QStringLiteral("select CONTACT_PRODUCTNO ") + wo).toString(), QStringLiteral("FA-77"));
        // The supplier sells product P-30001 as SCH-E27-9.
        const QString stamm = QStringLiteral("from %1 where %2 = %3 and POSTYPE = 0").arg(QLatin1String(c.tabelle), QLatin1String(c.kopfSpalte)).arg(id);
        EXPECT_EQ(wert(QStringLiteral("select PRODUCTNO ") + stamm).toString(), QStringLiteral("P-30001"));
        EXPECT_EQ(wert(QStringLiteral("select CONTACT_PRODUCTNO ") + stamm).toString(), QStringLiteral("SCH-E27-9"));
    }
}

} // namespace
