// The number a purchase document names a row by at the supplier, typed as a person types it:
// a free product's typed number is its number at the supplier, in the price request and in the
// purchase order alike, while a product of the master data keeps the supplier's own number.
#include "GetipptFixture.h"

namespace {

class Lieferantennummer : public Getippt
{
protected:
    // A new document of the kind for L-20001 with two rows typed (2 x P-30001, then 3 x the free
    // product FA-77 "Sonderanfertigung") and saved; its ID, 0 when that failed.
    int getippt(int art)
    {
        DocumentEditingFrameBase *f = neuFuer(art, "L-20001");
        if (!f)
            return 0;
        ferolt::editors::PositionsGrid &g = *grid(f);
        zelleTippen(g, 0, "PRODUCTID", QStringLiteral("P-30001"));
        zelleTippen(g, 0, "AMOUNT", QStringLiteral("2"), Qt::Key_Return);
        const int zeile = g.view()->rowCount() - 1;
        typWaehlen(g, zeile, ptFreierArtikel);
        zelleTippen(g, zeile, "PRODUCTNO_FREE", QStringLiteral("FA-77"));
        zelleTippen(g, zeile, "PRODUCT_DESCRIPTION_L01", QStringLiteral("Sonderanfertigung"));
        zelleTippen(g, zeile, "AMOUNT", QStringLiteral("3"), Qt::Key_Return);
        std::int8_t code = 0;
        EXPECT_EQ(registries.back()->saveAll(false, &code), -1) << int(code);
        return f->Modul().KopfDaten()->field(QStringLiteral("ID")).asInteger();
    }
};

TEST_F(Lieferantennummer, AFreeProductsTypedNumberIsItsNumberAtTheSupplier)
{
    struct Fall
    {
        int art;
        const char *tabelle;
        const char *kopfSpalte;
    };
    for (const Fall &c : {Fall{8, "MOV_PRICE_INQUIRIES_POSITIONS", "PRICEINQUIRYID"}, Fall{7, "MOV_PURCHASE_ORDERS_POSITIONS", "PURCHASE_ORDERID"}}) {
        SCOPED_TRACE(c.art);
        const int id = getippt(c.art);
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

// Printed, the purchase order and the price request name each row by the number the supplier knows
// it by: the supplier's own number of a product of the master data, the typed one of a free product;
// the firm's own product number stands nowhere on the page.
TEST_F(Lieferantennummer, ThePrintNamesEachRowByTheSuppliersNumber)
{
    for (int art : {8, 7}) {
        SCOPED_TRACE(art);
        const int id = getippt(art);
        ASSERT_GT(id, 0);

        testsupport::TempFolder ordner;
        const QString text = testsupport::belegDruckText(trans.get(), art, id, ordner.path());
        ASSERT_FALSE(text.isEmpty());
        for (const QString &muster : {QStringLiteral("^\\s*1\\s+2\\s+\\S+\\s+SCH-E27-9\\s"), QStringLiteral("^\\s*2\\s+3\\s+\\S+\\s+FA-77\\s")})
            EXPECT_TRUE(text.contains(QRegularExpression(muster, QRegularExpression::MultilineOption))) << muster.toStdString() << "\n"
                                                                                                        << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("P-30001"))) << text.toStdString();
        for (auto &r : registries)
            r->AlleDatenModuleFreigeben();
    }
}

} // namespace
