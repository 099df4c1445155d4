// A product with the customer's own data typed into a sales document: the customer's delivery
// period dates the rows of the kinds that carry a delivery date and leaves the others alone.

#include "GetipptFixture.h"

namespace {

using GetippteKundenprodukte = Getippt;

// One delivery condition of five days is set up once, then each of the five kinds gets a new
// document with the product typed into its first row. Both halves are checked: the date is right
// where the field exists, and the field is absent elsewhere.
TEST_F(GetippteKundenprodukte, TheCustomersDeliveryPeriodDatesOnlyTheKindsWithADeliveryDate)
{
    const int kunde = wert(QStringLiteral("select ID from BAS_CONTACTS where CONTACTNO = 'K-10001'")).toInt();
    const int produkt = wert(QStringLiteral("select ID from BAS_PRODUCTS where PRODUCTNO = 'P-30001'")).toInt();
    ASSERT_GT(kunde, 0);
    ASSERT_GT(produkt, 0);
    // The customer gets this product within five days.
    db::FbQuery u(&firma->dm->IB_ConnectionMain, trans.get());
    u.sql() << QStringLiteral("update BAS_PRODUCT_PURCHASE_CONDITIONS set DELIVERY_PERIOD = 5 where CONTACTTYPE = 1 "
                              "and CONTACTID = :K and PRODUCTID = :P");
    u.param(QStringLiteral("K")).setInteger(kunde);
    u.param(QStringLiteral("P")).setInteger(produkt);
    u.execute();
    // An update that matches no row raises no error, so the count proves that the customer's
    // condition row was there and was changed.
    ASSERT_EQ(wert(QStringLiteral("select count(*) from BAS_PRODUCT_PURCHASE_CONDITIONS where CONTACTTYPE = 1 and DELIVERY_PERIOD = 5")).toInt(), 1);

    const struct
    {
        const char *fall;
        int art;
        bool liefertermin;
    } faelle[] = {{"quote", 0, true}, {"order", 1, true}, {"delivery note", 2, false}, {"invoice", 3, false}, {"credit note", 4, false}};
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.fall);
        DocumentEditingFrameBase *frame = neuFuer(f.art, "K-10001");
        ASSERT_NE(frame, nullptr);
        ASSERT_EQ(frame->Modul().KopfDaten()->field(QStringLiteral("CONTACTID")).asInteger(), kunde);
        ferolt::editors::PositionsGrid *g = grid(frame);
        ASSERT_NE(g, nullptr);
        // Stands ready before the typing and answers with OK; each dialog it recorded then fails
        // the test with its text, so the product must go in without a question.
        ferolt::ui::ScriptedResponder dialoge(ferolt::ui::ButtonOk);
        zelleTippen(*g, 0, "PRODUCTID", QStringLiteral("P-30001"));
        for (const ferolt::ui::DialogRequest &r : dialoge.requests())
            ADD_FAILURE() << r.text.toStdString();
        db::DataSet &p = *frame->Modul().PositionsDaten();
        p.first();
        EXPECT_EQ(p.field(QStringLiteral("PRODUCTID")).asInteger(), produkt);
        EXPECT_EQ(p.field(QStringLiteral("CONTACT_PRODUCTNO")).asString(), QStringLiteral("MH-LAMPE-01")) << "the customer's own number";
        // The kinds differ in whether the positions have this field at all, so a null here is the
        // expected result for delivery note, invoice and credit note.
        db::Field *termin = p.findField(QStringLiteral("ESTIMATED_DELIVERY_DATE"));
        EXPECT_EQ(termin != nullptr, f.liefertermin);
        if (termin) {
            // The period counts from the document's own date, not from today. The header field
            // holding it is named by the kind's traits: a document of 3 March gives 8 March.
            const QDate datum = frame->Modul().KopfDaten()->field(frame->Modul().Traits().VorgangsDatumFeldname).asDateTime().date();
            EXPECT_EQ(termin->asDateTime().date(), datum.addDays(5));
        }
    }
}

} // namespace
