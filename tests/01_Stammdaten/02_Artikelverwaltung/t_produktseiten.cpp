#include "ProductFixture.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "01_Stammdaten/02_Artikelverwaltung/ProductPositionPages.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "platform/ui/grid/GridColumn.h"

using namespace ferolt::products;

namespace {

TEST(ProduktPositionsSeiten, GroupTextsReadAsWords)
{
    struct Fall
    {
        const char *text;
        const char *wort;
        const char *erwartet;
    };
    const Fall faelle[] = {
        {"CONTACT_LABEL : CONTACT_LABEL_WITH_NO L-20003 (Werkzeug Krause e.K.)", "Lieferant",
         "Lieferant Nr. L-20003 (Werkzeug Krause e.K.)"},
        {"contact_label : contact_label_with_no K-1 (Weber; Klara)", "Kunde", "Kunde Nr. K-1 (Weber; Klara)"},
        {"CONTACT_LABEL : CONTACT_LABEL  (Laufkunde)", "Kunde", "Kunde  (Laufkunde)"},
        {"POSITION_PRODUCT_LABEL : POSITION_PRODUCT_LABEL_WITH_NO P-1 (Lampe ((hell)))", "Lieferant", "Produkt Nr. P-1 (Lampe (hell))"},
        {"POSITION_PRODUCT_LABEL : POSITION_PRODUCT_LABEL  (Fracht)", "Kunde", "Produkt  (Fracht)"},
        {"CONTACT_LABEL : ", "Kunde", "(keine Angabe)"},
        {"  ", "Lieferant", "(keine Angabe)"},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(GruppenTextUmschreiben(QString::fromUtf8(f.text), QString::fromUtf8(f.wort)), QString::fromUtf8(f.erwartet)) << f.text;
}

class ProduktPositionsCodes : public ProductTest
{
protected:
    int code(const char *spalte, const char *sicht, const char *bedingung)
    {
        return FeldwertLesenAlsInteger(nullptr, QString::fromLatin1(spalte), QString::fromLatin1(sicht), QString::fromLatin1(bedingung));
    }
    static QString text(const QVector<grid::ImageComboItem> &items, int wert)
    {
        for (const grid::ImageComboItem &i : items)
            if (i.value.toInt() == wert)
                return i.description;
        return QStringLiteral("<fehlt>");
    }
};

TEST_F(ProduktPositionsCodes, StatesAndCategoriesCarryTheirKindsCodes)
{
    sql("insert into SUP_PRICE_INQUIRY_STATES (ID, LABEL_L01, DURATION) values (2, 'Angefragt', 0)");
    sql("insert into SUP_CREDIT_CATEGORIES (ID, LABEL_L01) values (2, 'Kulanz')");
    sql("insert into MOV_PRICE_INQUIRIES (ID, PRICEINQUIRYNO, CONTACTID, NAME1, PRICEINQUIRY_STATE, PRICEINQUIRY_CATEGORY, PRICEKIND) "
        "values (1, 'PA-1', 21, 'S1', 2, 0, 1)");
    sql("insert into MOV_PRICE_INQUIRIES_POSITIONS (ID, PRICEINQUIRYID, PRODUCTID, PRODUCTNO, PRODUCT_BRIEF_DESCRIPTION_L01, AMOUNT, "
        "PRICENET_REDUCED_LC, TOTALNET_REDUCED_LC, PRICEGROSS_REDUCED_LC) values (1, 1, 1, '1', 'P', 2, 5, 10, 5.95)");
    sql("insert into MOV_PURCHASE_ORDERS (ID, PURCHASE_ORDERNO, CONTACTID, NAME1, CANCELLED, PURCHASE_ORDER_DELIVERYSTATE, PRICEKIND) "
        "values (1, 'BE-1', 0, 'Freier Lieferant', -1, 20, 0)");
    sql("insert into MOV_PURCHASE_ORDERS_POSITIONS (ID, PURCHASE_ORDERID, PRODUCTID, PRODUCT_BRIEF_DESCRIPTION_L01, AMOUNT, "
        "PRICENET_REDUCED_LC, PRICEGROSS_REDUCED_LC) values (1, 1, 0, 'Fracht', 1, 10, 11.9)");
    sql("insert into MOV_INVOICES (ID, INVOICENO, CONTACTID, NAME1, CANCELLED, INVOICE_CATEGORY, PAYMENT_STATE, PRICEKIND) "
        "values (1, 'RE-1', 11, 'K1', -1, 0, 20, 1)");
    sql("insert into MOV_INVOICES_POSITIONS (ID, INVOICEID, PRODUCTID, AMOUNT) values (1, 1, 1, 1)");
    sql("insert into MOV_CREDITS (ID, CREDITNO, CONTACTID, NAME1, CREDIT_CATEGORY, PAYMENT_STATE, PRICEKIND) values (1, 'GU-1', 11, 'K1', 2, 0, 1)");
    sql("insert into MOV_CREDITS_POSITIONS (ID, CREDITID, PRODUCTID, AMOUNT) values (1, 1, 1, 1)");
    sitzungLaden();
    const ferolt::lookups::LookupLists &listen = *ferolt::lookups::LookupLists::current();
    const QVector<grid::ImageComboItem> lieferStatus = StatusEintraege(listen, false);
    const QVector<grid::ImageComboItem> kundenStatus = StatusEintraege(listen, true);

    EXPECT_EQ(code("INSTANCE_STATE", "VIE_ORDERED_DELIVERED_PRODUCTS", "INSTANCE_TYPE = 8"), 102);
    EXPECT_EQ(text(lieferStatus, 102), "Angefragt (PA)");
    EXPECT_EQ(text(lieferStatus, 100), "(keine Angabe) (PA)");
    EXPECT_EQ(text(lieferStatus, 0), "");
    EXPECT_EQ(code("INSTANCE_STATE", "VIE_ORDERED_DELIVERED_PRODUCTS", "INSTANCE_TYPE = 7"), 201);
    EXPECT_EQ(text(lieferStatus, 201), "storniert (BE)");
    EXPECT_EQ(code("INSTANCE_CATEGORY", "VIE_ORDERED_DELIVERED_PRODUCTS", "INSTANCE_TYPE = 7"), 2000);
    EXPECT_EQ(code("INSTANCE_DELIVERYSTATE", "VIE_ORDERED_DELIVERED_PRODUCTS", "INSTANCE_TYPE = 7"), 20);
    // Gross documents show gross prices, net documents net ones.
    EXPECT_EQ(code("POSITION_PRICE_REDUCED_LC * 100", "VIE_ORDERED_DELIVERED_PRODUCTS", "INSTANCE_TYPE = 7"), 1190);
    EXPECT_EQ(code("POSITION_TOTAL_REDUCED_LC", "VIE_ORDERED_DELIVERED_PRODUCTS", "INSTANCE_TYPE = 8"), 10);
    // A supplier and a product outside the master data carry the labels without number.
    EXPECT_EQ(FeldwertLesen(nullptr, "CONTACT_LABEL", "VIE_ORDERED_DELIVERED_PRODUCTS", "INSTANCE_TYPE = 7"),
              "CONTACT_LABEL  (Freier Lieferant)");
    EXPECT_EQ(FeldwertLesen(nullptr, "POSITION_PRODUCT_LABEL", "VIE_ORDERED_DELIVERED_PRODUCTS", "INSTANCE_TYPE = 7"),
              "POSITION_PRODUCT_LABEL  (Fracht)");

    EXPECT_EQ(code("INSTANCE_STATE", "VIE_BOUGHT_SOLD_PRODUCTS", "INSTANCE_TYPE = 3"), 401);
    EXPECT_EQ(text(kundenStatus, 401), "storniert (RE)");
    EXPECT_EQ(code("INSTANCE_PAYMENT_STATE", "VIE_BOUGHT_SOLD_PRODUCTS", "INSTANCE_TYPE = 3"), 20);
    EXPECT_EQ(code("INSTANCE_CATEGORY", "VIE_BOUGHT_SOLD_PRODUCTS", "INSTANCE_TYPE = 4"), 20002);
    EXPECT_EQ(text(KategorieEintraege(listen, true), 20002), "Kulanz (GU)");
    EXPECT_EQ(code("INSTANCE_STATE", "VIE_BOUGHT_SOLD_PRODUCTS", "INSTANCE_TYPE = 4"), 0);
}

} // namespace
