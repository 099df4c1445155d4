// The conversions of steps 2.0.0.2 to 2.0.0.6 called directly on the demo company (made from
// db/schema, db/base and db/demo) with fixture rows in the columns they read.
#include "AlteVersionenFixture.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyCreation.h"

#include <QCursor>
#include <QGuiApplication>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// Holds what the tests share: SetUp fills the company's tables, and konvertieren runs one
// conversion between a logon and a logoff. The tests put their fixture rows in before konvertieren
// and read the results after it, so the conversion's work is seen as committed rows and not
// through its own transaction.
class Konvertierungen2002Test : public AlteVersionTest
{
protected:
    // The base rows go in before the demo rows, on a connection of its own that is detached again
    // before a test logs on to the same database file.
    void SetUp() override
    {
        AlteVersionTest::SetUp();
        db::FbConnection c;
        c.attach(testsupport::embeddedParams(inst.databaseFile()));
        db::FbScript::run(c, baseRowsScripts());
        db::FbScript::run(c, demoScripts());
        c.detach();
    }
    // The conversion on a transaction of the logged-on company, as the update runs it.
    void konvertieren(const std::function<void(db::FbTransaction &)> &konvertierung)
    {
        // The logon has to come first, because the transaction below is built on the main
        // connection of the logged-on company. The inner block ends the transaction object before
        // the logoff on the normal way out.
        anmelden();
        {
            db::FbTransaction t(&haupt->IB_ConnectionMain);
            t.start();
            try {
                konvertierung(t);
            } catch (...) {
                // A refused conversion is rolled back and the company logged off before the error
                // goes on to the test. Without the logoff the next konvertieren of the same test
                // would log on a second time.
                t.rollback();
                dbs().Abmelden();
                throw;
            }
            t.commit();
        }
        dbs().Abmelden();
    }
};

} // namespace

TEST_F(Konvertierungen2002Test, PurchaseCurrenciesFollowSetting503InTheirRowRanges)
{
    // Each table gets three rows that differ in the sign and size of their ID: 9001, -12001 and
    // -5. The heads BE-T1 and PA-T1 are inserted ahead of the positions that name them.
    sql({"insert into BAS_PRODUCT_PURCHASE_CONDITIONS (ID, PRODUCTID) values (9001, 1)",
         "insert into BAS_PRODUCT_PURCHASE_CONDITIONS (ID, PRODUCTID) values (-12001, 1)",
         "insert into BAS_PRODUCT_PURCHASE_CONDITIONS (ID, PRODUCTID) values (-5, 1)",
         "insert into BAS_PRODUCTS_PRICES (ID, PRODUCTID, PRICETYPE) values (9001, 1, 1)",
         "insert into BAS_PRODUCTS_PRICES (ID, PRODUCTID, PRICETYPE) values (-12001, 1, 1)",
         "insert into BAS_PRODUCTS_PRICES (ID, PRODUCTID, PRICETYPE) values (-5, 1, 1)",
         "insert into MOV_PURCHASE_ORDERS (ID, PURCHASE_ORDERNO) values (9001, 'BE-T1')",
         "insert into MOV_PURCHASE_ORDERS_POSITIONS (ID, PURCHASE_ORDERID) values (9001, 9001)",
         "insert into MOV_PURCHASE_ORDERS_POSITIONS (ID, PURCHASE_ORDERID) values (-12001, 9001)",
         "insert into MOV_PURCHASE_ORDERS_POSITIONS (ID, PURCHASE_ORDERID) values (-5, 9001)",
         "insert into MOV_PRICE_INQUIRIES (ID, PRICEINQUIRYNO) values (9001, 'PA-T1')",
         "insert into MOV_PRICE_INQUIRIES_POSITIONS (ID, PRICEINQUIRYID) values (9001, 9001)",
         "insert into MOV_PRICE_INQUIRIES_POSITIONS (ID, PRICEINQUIRYID) values (-12001, 9001)",
         "insert into MOV_PRICE_INQUIRIES_POSITIONS (ID, PRICEINQUIRYID) values (-5, 9001)"});
    static const char *const tabellen[] = {"BAS_PRODUCT_PURCHASE_CONDITIONS", "BAS_PRODUCTS_PRICES", "MOV_PURCHASE_ORDERS_POSITIONS",
                                           "MOV_PRICE_INQUIRIES_POSITIONS"};
    // Joins the CURRENCY of the rows with this ID in the order of tabellen, so "1|-|0|0" reads:
    // conditions 1, prices null, both kinds of positions 0. The expected texts of the cases depend
    // on that order.
    const auto waehrungen = [&](int id) {
        QStringList w;
        for (const char *t : tabellen)
            w << reihe(t, id, "CURRENCY");
        return w.join(QLatin1Char('|'));
    };
    // setting 503 (null: no row) -> conditions, prices, purchase-order and price-request positions
    struct Fall
    {
        const char *einstellung, *erwartet;
    };
    // An empty, non-numeric, zero, negative or absent setting ends in the same fallback, which
    // differs by table. "1" is listed although it equals the fallback for conditions: there the
    // prices and positions must become 1 as well. " 3 " shows that blanks around the number do not
    // matter.
    const Fall faelle[] = {
        {"", "1|-|0|0"}, {"2", "2|2|2|2"}, {"x", "1|-|0|0"}, {" 3 ", "3|3|3|3"}, {"1", "1|1|1|1"},
        {"0", "1|-|0|0"}, {"-4", "1|-|0|0"}, {nullptr, "1|-|0|0"},
    };
    for (const Fall &f : faelle) {
        const char *fall = f.einstellung ? f.einstellung : "(keine Zeile)";
        // "update or insert" creates the row or overwrites the one from the case before, so the
        // cases need no clearing between them. The delete serves the null case.
        if (f.einstellung)
            sql({QStringLiteral("update or insert into SYS_SETTINGS_GLOBAL (ID, SETTING_VALUE) values (503, '%1') matching (ID)")
                     .arg(QLatin1String(f.einstellung))});
        else
            sql({"delete from SYS_SETTINGS_GLOBAL where ID = 503"});
        // Every row, the demo's included, is set to 7 before each run. No case expects 7 from the
        // setting, so a 7 found afterwards means that the conversion passed the row by, and no
        // result of the previous case can be mistaken for a new one.
        for (const char *t : tabellen)
            sql({QStringLiteral("update %1 set CURRENCY = 7").arg(QLatin1String(t))});
        konvertieren(EinkaufsWaehrungenVorbelegen);

        EXPECT_EQ(waehrungen(9001), QLatin1String(f.erwartet)) << fall;
        // price row -12001 is one of the system's own rows that take it; -5 is not, and neither
        // is a condition below 0
        const QString unten = QStringLiteral("7|") + QString::fromLatin1(f.erwartet).section(QLatin1Char('|'), 1);
        // unten is the expected text with its first field replaced by 7: "2|2|2|2" becomes
        // "7|2|2|2". So at ID -12001 the condition is passed by while the price and both positions
        // take the setting.
        EXPECT_EQ(waehrungen(-12001), unten) << fall;
        EXPECT_EQ(waehrungen(-5), QStringLiteral("7|7|7|7")) << fall;
    }
    // the demo's own rows are taken along too
    EXPECT_EQ(zahl(QStringLiteral("BAS_PRODUCT_PURCHASE_CONDITIONS"), QStringLiteral("where ID > 0 and CURRENCY is distinct from 1")), 0);
    // Row 9001 alone would give a count of 1. More than 1 proves that demo rows were there for the
    // check above, which would otherwise pass on an empty set.
    EXPECT_GT(zahl(QStringLiteral("BAS_PRODUCT_PURCHASE_CONDITIONS"), QStringLiteral("where ID > 0")), 1);
}

// All documents start with the label 'alt', so a label that still reads 'alt' was not written. The
// first half checks the texts, the second the application's override cursor when the conversion is
// refused, once with a cursor already shown and once without.
TEST_F(Konvertierungen2002Test, ReferenceLabelsAreWrittenForOwnersThatExistAndTheHourglassGoesOnEveryWay)
{
    // a document whose owner is gone: the old program's store had no key to the owners
    sql({"alter table BAS_CONTACT_DOCUMENTS drop constraint FK_BAS_CONT_DOCS_REF"});
    // Two of these rows have no owner to be named after: 9003 points to a contact 9999 that is not
    // inserted here, and 9005 has reference 0 with type 0. Both must keep their label, while 9001
    // and 9002 share one owner and must both be written.
    sql({"insert into BAS_CONTACT_DOCUMENTS (ID, REFERENCEID, CONTACTTYPE, REFERENCELABEL) values (9001, 1, 1, 'alt')",
         "insert into BAS_CONTACT_DOCUMENTS (ID, REFERENCEID, CONTACTTYPE, REFERENCELABEL) values (9002, 1, 1, 'alt')",
         "insert into BAS_CONTACT_DOCUMENTS (ID, REFERENCEID, CONTACTTYPE, REFERENCELABEL) values (9003, 9999, 1, 'alt')",
         "insert into BAS_CONTACT_DOCUMENTS (ID, REFERENCEID, CONTACTTYPE, REFERENCELABEL) values (9004, 6, 2, 'alt')",
         "insert into BAS_CONTACT_DOCUMENTS (ID, REFERENCEID, CONTACTTYPE, REFERENCELABEL) values (9005, 0, 0, 'alt')",
         "insert into BAS_PRODUCT_DOCUMENTS (ID, REFERENCEID, REFERENCELABEL) values (9001, 1, 'alt')",
         "insert into MOV_INVOICES_DOCUMENTS (ID, REFERENCEID, REFERENCELABEL) values (9001, 1, 'alt')",
         "insert into MOV_PURCHASE_ORDERS_DOCUMENTS (ID, REFERENCEID, REFERENCELABEL) values (9001, 1, 'alt')",
         // a general contact whose name is longer than the column: the store's labels are cut to 80
         "insert into BAS_CONTACTS (ID, CONTACTTYPE, CONTACTNO, NAME1) values (9010, 4, 'T-9010', lpad('', 120, 'x'))",
         "insert into BAS_CONTACT_DOCUMENTS (ID, REFERENCEID, CONTACTTYPE, REFERENCELABEL) values (9010, 9010, 4, 'alt')"});
    // The expected label is put together from the stored number and name, so the test does not
    // repeat the demo's texts for products, invoices and purchase orders.
    const QString produkt = text("select PRODUCTNO || '; ' || BRIEF_DESCRIPTION_L01 from BAS_PRODUCTS where ID = 1");
    const QString rechnung = text("select INVOICENO || '; ' || NAME1 from MOV_INVOICES where ID = 1");
    const QString bestellung = text("select PURCHASE_ORDERNO || '; ' || NAME1 from MOV_PURCHASE_ORDERS where ID = 1");
    // An empty text would leave just the prefix "Rechnung Nr. " to compare with, and the check
    // would say nothing about the number and name. The test stops here in that case.
    ASSERT_FALSE(rechnung.isEmpty());
    ASSERT_FALSE(bestellung.isEmpty());

    konvertieren(ReferenzBezeichnungenNachtragen);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    // A label is the kind of owner, " Nr. ", the number, "; " and the name. For 9010 the part up
    // to the name, "Allgemeiner Kontakt Nr. T-9010; ", has 32 characters, so 48 of the 120 x
    // remain in the 80 that fit.
    const QList<std::tuple<const char *, int, QString>> erwartet = {
        {"BAS_CONTACT_DOCUMENTS", 9001, QStringLiteral("Kunde Nr. K-10001; Müller Haustechnik GmbH")},
        {"BAS_CONTACT_DOCUMENTS", 9002, QStringLiteral("Kunde Nr. K-10001; Müller Haustechnik GmbH")},
        {"BAS_CONTACT_DOCUMENTS", 9003, QStringLiteral("alt")},
        {"BAS_CONTACT_DOCUMENTS", 9004, QStringLiteral("Lieferant Nr. L-20001; Elektro Großhandel Schmid GmbH")},
        {"BAS_CONTACT_DOCUMENTS", 9005, QStringLiteral("alt")},
        {"BAS_CONTACT_DOCUMENTS", 9010, (QStringLiteral("Allgemeiner Kontakt Nr. T-9010; ") + QString(120, QLatin1Char('x'))).left(80)},
        {"BAS_PRODUCT_DOCUMENTS", 9001, QStringLiteral("Produkt Nr. ") + produkt},
        {"MOV_INVOICES_DOCUMENTS", 9001, QStringLiteral("Rechnung Nr. ") + rechnung},
        {"MOV_PURCHASE_ORDERS_DOCUMENTS", 9001, QStringLiteral("Bestellung Nr. ") + bestellung},
    };
    for (const auto &[tabelle, id, label] : erwartet)
        EXPECT_EQ(reihe(tabelle, id, "REFERENCELABEL").toStdString(), label.toStdString()) << tabelle << " " << id;

    // a cursor of its own shown before stays, and a refusal passes out without leaving the hourglass
    sql({"update BAS_PRODUCT_DOCUMENTS set REFERENCELABEL = 'alt'",
         "create exception E_TEST_VERWEIGERT 'verweigert'",
         "create trigger TEST_VERWEIGERT for BAS_PRODUCT_DOCUMENTS before update as begin exception E_TEST_VERWEIGERT; end"});
    // The label was set back to 'alt' before the trigger was created, since afterwards the trigger
    // refuses any update of that table. Qt keeps override cursors on a stack: one left behind by
    // the conversion would hide this cross, and one taken off too often would remove it.
    QGuiApplication::setOverrideCursor(Qt::CrossCursor);
    EXPECT_ANY_THROW(konvertieren(ReferenzBezeichnungenNachtragen));
    // An assertion that ends the test, because the next line dereferences the pointer.
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::CrossCursor);
    QGuiApplication::restoreOverrideCursor();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // The same refusal with an empty cursor stack: now nothing at all may be left on it.
    EXPECT_ANY_THROW(konvertieren(ReferenzBezeichnungenNachtragen));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(reihe("BAS_PRODUCT_DOCUMENTS", 9001, "REFERENCELABEL"), QStringLiteral("alt"));
}

// The standard condition of a document kind is the row whose DEFAULT_FOR flag for that kind is
// set. A customer is marked as soon as one own condition differs from the standard of its kind,
// with one mark for delivery and another for payment conditions.
TEST_F(Konvertierungen2002Test, CustomersWhoseOwnConditionsDifferFromTheStandardOnesAreMarked)
{
    // The flags of all existing rows are cleared first, so the rows 901 to 903 are the sole
    // standards. Delivery: 901 for offers, orders and invoices, 902 for deliveries, 903 for
    // nothing. Payment: 901 for offers, orders and invoices, 902 for deliveries and credits, 903
    // for dunnings. A set flag is -1.
    sql({"update SUP_DELIVERY_CONDITIONS set DEFAULT_FOR_OFFERS = 0, DEFAULT_FOR_ORDERS = 0, DEFAULT_FOR_DELIVERIES = 0, "
         "DEFAULT_FOR_INVOICES = 0",
         "update SUP_PAYMENT_CONDITIONS set DEFAULT_FOR_OFFERS = 0, DEFAULT_FOR_ORDERS = 0, DEFAULT_FOR_DELIVERIES = 0, "
         "DEFAULT_FOR_INVOICES = 0, DEFAULT_FOR_CREDITS = 0, DEFAULT_FOR_DUNNINGS = 0",
         "insert into SUP_DELIVERY_CONDITIONS (ID, LABEL_L01, DEFAULT_FOR_OFFERS, DEFAULT_FOR_ORDERS, DEFAULT_FOR_INVOICES) values "
         "(901, 'frei Haus', -1, -1, -1)",
         "insert into SUP_DELIVERY_CONDITIONS (ID, LABEL_L01, DEFAULT_FOR_DELIVERIES) values (902, 'ab Lager', -1)",
         "insert into SUP_DELIVERY_CONDITIONS (ID, LABEL_L01) values (903, 'Abholung')",
         "insert into SUP_PAYMENT_CONDITIONS (ID, LABEL_L01, DEFAULT_FOR_OFFERS, DEFAULT_FOR_ORDERS, DEFAULT_FOR_INVOICES) values "
         "(901, '30 Tage', -1, -1, -1)",
         "insert into SUP_PAYMENT_CONDITIONS (ID, LABEL_L01, DEFAULT_FOR_DELIVERIES, DEFAULT_FOR_CREDITS) values (902, 'sofort', -1, -1)",
         "insert into SUP_PAYMENT_CONDITIONS (ID, LABEL_L01, DEFAULT_FOR_DUNNINGS) values (903, 'Vorkasse', -1)",
         "update BAS_CONTACTS set DIFFERING_DELIVERY_CONDITIONS = 0, DIFFERING_PAYMENT_CONDITIONS = 0"});
    // every own condition as the standard, then one column set apart
    const QString standard = QStringLiteral(
        "DELIVERY_CONDITIONID_OFFERS = 901, DELIVERY_CONDITIONID_ORDERS = 901, DELIVERY_CONDITIONID_DELIVERIES = 902, "
        "DELIVERY_CONDITIONID_INVOICES = 901, PAYMENT_CONDITIONID_OFFERS = 901, PAYMENT_CONDITIONID_ORDERS = 901, "
        "PAYMENT_CONDITIONID_DELIVERIES = 902, PAYMENT_CONDITIONID_INVOICES = 901, PAYMENT_CONDITIONID_CREDITS = 902, "
        "PAYMENT_CONDITIONID_DUNNINGS = 903");
    struct Fall
    {
        // Goes into CONTACTTYPE: 1 is a customer, 2 a supplier, 3 a prospect.
        int typ;
        const char *abweichung; // "" none; "-" no own conditions at all
        const char *erwartet;   // delivery|payment
    };
    // Deliveries and credits are set apart with 901, which is itself a standard, though of other
    // kinds. The mark -1 expected there shows that each column is compared with the standard of
    // its own kind, and not with the set of all standards.
    const Fall faelle[] = {
        {1, "", "0|0"},
        {1, "-", "0|0"},
        {1, "DELIVERY_CONDITIONID_OFFERS = 903", "-1|0"},
        {1, "DELIVERY_CONDITIONID_ORDERS = 903", "-1|0"},
        {1, "DELIVERY_CONDITIONID_DELIVERIES = 901", "-1|0"},
        {1, "DELIVERY_CONDITIONID_INVOICES = 903", "-1|0"},
        {1, "PAYMENT_CONDITIONID_OFFERS = 903", "0|-1"},
        {1, "PAYMENT_CONDITIONID_ORDERS = 903", "0|-1"},
        {1, "PAYMENT_CONDITIONID_DELIVERIES = 901", "0|-1"},
        {1, "PAYMENT_CONDITIONID_INVOICES = 903", "0|-1"},
        {1, "PAYMENT_CONDITIONID_CREDITS = 901", "0|-1"},
        // not a kind that is compared
        {1, "PAYMENT_CONDITIONID_DUNNINGS = 901, DELIVERY_CONDITIONID_PURCH_ORD = 903", "0|0"},
        // an own condition of 0 is none
        {1, "DELIVERY_CONDITIONID_INVOICES = 0, PAYMENT_CONDITIONID_CREDITS = 0", "0|0"},
        {1, "DELIVERY_CONDITIONID_ORDERS = 903, PAYMENT_CONDITIONID_ORDERS = 903", "-1|-1"},
        // suppliers and prospects are no customers
        {2, "DELIVERY_CONDITIONID_OFFERS = 903, PAYMENT_CONDITIONID_OFFERS = 903", "0|0"},
        {3, "DELIVERY_CONDITIONID_OFFERS = 903, PAYMENT_CONDITIONID_OFFERS = 903", "0|0"},
    };
    // The contacts are numbered from 9001 in the order of the cases, and the loop after the
    // conversion counts through them again in step. One run of the conversion serves all cases.
    int id = 9001;
    for (const Fall &f : faelle) {
        sql({QStringLiteral("insert into BAS_CONTACTS (ID, CONTACTTYPE, CONTACTNO, NAME1) values (%1, %2, 'T-%1', 'Test')").arg(id).arg(f.typ)});
        // "-" leaves the contact without any own condition, as it was inserted. All other cases
        // first get the full standard set.
        if (QLatin1String(f.abweichung) != QLatin1String("-"))
            sql({QStringLiteral("update BAS_CONTACTS set %1 where ID = %2").arg(standard).arg(id)});
        // The second update changes just the columns the case names. The empty text is left out,
        // because "set" with no column behind it would be a syntax error.
        if (*f.abweichung && QLatin1String(f.abweichung) != QLatin1String("-"))
            sql({QStringLiteral("update BAS_CONTACTS set %1 where ID = %2").arg(QLatin1String(f.abweichung)).arg(id)});
        ++id;
    }
    // K-10001: its offers under the standard condition, its invoices under another
    sql({"update BAS_CONTACTS set DELIVERY_CONDITIONID_OFFERS = 901, DELIVERY_CONDITIONID_INVOICES = 903 where ID = 1"});

    konvertieren(AbweichendeKonditionenKennzeichnen);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    id = 9001;
    for (const Fall &f : faelle)
        EXPECT_EQ(reihe("BAS_CONTACTS", id++, "DIFFERING_DELIVERY_CONDITIONS, DIFFERING_PAYMENT_CONDITIONS"), QLatin1String(f.erwartet))
            << f.typ << " " << f.abweichung;
    // The offer condition 901 is the standard for offers, but the invoice condition 903 differs
    // from 901, and one difference is enough for the delivery mark. The payment mark stays 0.
    EXPECT_EQ(reihe("BAS_CONTACTS", 1, "DIFFERING_DELIVERY_CONDITIONS, DIFFERING_PAYMENT_CONDITIONS"), QStringLiteral("-1|0"));
    EXPECT_EQ(zahl(QStringLiteral("BAS_CONTACTS"), QStringLiteral("where ID between 2 and 8 and (DIFFERING_DELIVERY_CONDITIONS <> 0 or "
                                                                  "DIFFERING_PAYMENT_CONDITIONS <> 0)")),
              0);
}

// Each contact gets one document in each of the eight head tables, with a number that names the
// contact. After the conversion that text either still stands or has given way to the contact's
// own number.
TEST_F(Konvertierungen2002Test, DebitorAndCreditorNumbersReachTheDocumentsOfTheirContactsWhole)
{
    // The first number is 10'01, with a quote inside it, which the conversion must carry over
    // unharmed. Null and the empty text both count as no number. Contact 6 is a supplier and gets
    // a DEBITORNO all the same, which must not reach the customers' documents.
    sql({"update BAS_CONTACTS set DEBITORNO = '10''01' where ID = 1",
         "update BAS_CONTACTS set DEBITORNO = null where ID = 2",
         "update BAS_CONTACTS set DEBITORNO = '' where ID = 3",
         "update BAS_CONTACTS set DEBITORNO = '66666' where ID = 6"});
    struct Kopf
    {
        const char *tabelle, *nummer, *spalte;
    };
    // The third entry is the column the conversion fills: DEBITORNO in the six customer tables,
    // CREDITORNO in the two tables of the purchasing side.
    const Kopf koepfe[] = {
        {"MOV_OFFERS", "OFFERNO", "DEBITORNO"},         {"MOV_ORDERS", "ORDERNO", "DEBITORNO"},
        {"MOV_DELIVERIES", "DELIVERYNO", "DEBITORNO"},  {"MOV_INVOICES", "INVOICENO", "DEBITORNO"},
        {"MOV_CREDITS", "CREDITNO", "DEBITORNO"},       {"MOV_DUNNINGS", "DUNNINGNO", "DEBITORNO"},
        {"MOV_PRICE_INQUIRIES", "PRICEINQUIRYNO", "CREDITORNO"}, {"MOV_PURCHASE_ORDERS", "PURCHASE_ORDERNO", "CREDITORNO"},
    };
    // contact -> its document's number before
    const QList<std::pair<int, const char *>> kontakte = {{1, "k1"}, {2, "eigene"}, {3, "eigene3"}, {6, "l6"}, {7, "l7"}, {0, "ohne"}};
    for (const Kopf &k : koepfe) {
        int id = 9001;
        for (const auto &[kontakt, nummer] : kontakte) {
            // The first arg call fills %1 to %3 with the names of the table and columns, the later
            // ones the remaining places in rising order. The IDs start at 9001 again for each
            // table, so row 9001 + i belongs to kontakte[i] everywhere.
            sql({QStringLiteral("insert into %1 (ID, %2, CONTACTID, %3) values (%4, 'T-%4', %5, '%6')")
                     .arg(QLatin1String(k.tabelle), QLatin1String(k.nummer), QLatin1String(k.spalte))
                     .arg(id)
                     .arg(kontakt)
                     .arg(QLatin1String(nummer))});
            ++id;
        }
    }
    konvertieren(DebitorenUndKreditorenNummernNachtragen);

    for (const Kopf &k : koepfe) {
        const bool debitor = QLatin1String(k.spalte) == QLatin1String("DEBITORNO");
        // the customer's number on the customers' documents, the supplier's "70001" on the suppliers'
        const QStringList erwartet = debitor ? QStringList{"10'01", "eigene", "eigene3", "l6", "l7", "ohne"}
                                             : QStringList{"k1", "eigene", "eigene3", "70001", "l7", "ohne"};
        // Contacts 2 and 3 have no number, so their documents keep the one they had. Contact 6
        // keeps "l6" on customers' documents in spite of its 66666 but gets 70001 on the
        // suppliers', and contact 1 keeps "k1" there.
        for (int i = 0; i < erwartet.size(); ++i)
            EXPECT_EQ(reihe(k.tabelle, 9001 + i, k.spalte), erwartet[i]) << k.tabelle << " contact " << kontakte[i].first;
    }
    // the demo's own documents of K-10001 follow too
    EXPECT_EQ(zahl(QStringLiteral("MOV_INVOICES"), QStringLiteral("where CONTACTID = 1 and DEBITORNO is distinct from '10''01'")), 0);
    // The fixture's own invoice for contact 1 counts as one, so a count above 1 proves that demo
    // invoices took part in the check above.
    EXPECT_GT(zahl(QStringLiteral("MOV_INVOICES"), QStringLiteral("where CONTACTID = 1")), 1);
}

// The conversion rounds the calculated price to the decimals of a unit price. It then writes that
// price to the price row the calculation points to and works out the other side, net or gross,
// with the rate of the product's VAT code.
TEST_F(Konvertierungen2002Test, CalculatedPricesAreRoundedToTheUnitPriceDecimalsAndTheirPriceRowsFollow)
{
    // With the row 1990 to 2006 taken by mistake, code 1 would mean 16 % and a net price of 12.35
    // would give 14.326 gross instead of 14.6965. Codes 3 and 4 get rates of their own here, so
    // they can be told from codes 1 and 2.
    sql({"update SUP_VATCODES set VAT3_PERCENT = 5, VAT4_PERCENT = 16 where ID = 1",
         // an older German row and the Austrian one are not this year's German rates
         "insert into SUP_VATCODES (ID, COUNTRYID, YEAR_FROM, YEAR_UNTIL, VAT1_PERCENT, VAT2_PERCENT, STANDARD_VATCODE) values "
         "(9001, '1', 1990, 2006, 16, 7, 1)",
         "insert into BAS_PRODUCTS (ID, PRODUCTNO, VATCODE) values (9001, 'T-1', 1)",
         "insert into BAS_PRODUCTS (ID, PRODUCTNO, VATCODE) values (9002, 'T-2', 2)",
         "insert into BAS_PRODUCTS (ID, PRODUCTNO, VATCODE) values (9003, 'T-3', 0)",
         "insert into BAS_PRODUCTS (ID, PRODUCTNO, VATCODE) values (9004, 'T-4', 3)",
         "insert into BAS_PRODUCTS (ID, PRODUCTNO, VATCODE) values (9005, 'T-5', 4)",
         "insert into BAS_PRODUCTS (ID, PRODUCTNO, VATCODE) values (9006, 'T-6', 5)"});
    struct Fall
    {
        // preisart goes into PRICEKIND: 1 is a net calculation, 0 a gross one. It decides which
        // side of the price row takes the rounded value and which is derived.
        int produkt, preisart;
        double kalkuliert, kalkulation, netto, brutto; // afterwards; a price row starts at 5 / 5.95
        bool mitPreis;
    };
    // Net: 12.3456 becomes 12.35, times 1.19 is 14.6965. Gross: 11.899 becomes 11.90, divided by
    // 1.19 is 10.00. 20.125 is an exact tie and goes up to 20.13. Where the calculation is left as
    // it was, the price row keeps its 5 and 5.95 too.
    const Fall faelle[] = {
        {9001, 1, 12.3456, 12.35, 12.35, 14.6965, true},   // net calculation at 19 %
        {9001, 0, 11.899, 11.90, 10.00, 11.90, true},      // gross calculation
        {9001, 1, 0.004, 0.004, 5, 5.95, true},            // rounds to 0: left as it was
        {9001, 1, -3.456, -3.46, -3.46, -4.1174, true},    // half away from zero
        {9002, 1, 10.005, 10.01, 10.01, 10.7107, true},    // 7 %
        {9003, 0, 20.125, 20.13, 20.13, 20.13, true},      // no tax
        {9004, 1, 100, 100, 100, 105, true},               // code 3
        {9005, 0, 116.004, 116, 100, 116, true},           // code 4
        {9006, 1, 9.999, 10, 10, 10, true},                // an unknown code has no rate
        {9001, 1, 8.499, 8.50, 0, 0, false},               // no price row
        {9001, 1, 1e300, 1e300, 5, 5.95, true},            // beyond rounding: left as it was
    };
    int id = 9001;
    for (const Fall &f : faelle) {
        // Several cases share product 9001, but each has its own price row under the case's ID,
        // and PRICEID names it. So a result in the wrong row of the same product would be noticed.
        if (f.mitPreis)
            sql({QStringLiteral("insert into BAS_PRODUCTS_PRICES (ID, PRODUCTID, PRICETYPE, PRICE_NET, PRICE_GROSS) values (%1, %2, 1, 5, 5.95)")
                     .arg(id)
                     .arg(f.produkt)});
        // 17 significant digits carry a double through text without loss, and the format 'g'
        // writes 1e300 with an exponent. A case without a price row gets PRICEID null.
        sql({QStringLiteral("insert into BAS_PRODUCT_PRICE_CALCULATIONS (ID, PRODUCTID, PRICEID, PRICEKIND, CALCULATEDPRICE) values "
                            "(%1, %2, %3, %4, %5)")
                 .arg(id)
                 .arg(f.produkt)
                 .arg(f.mitPreis ? QString::number(id) : QStringLiteral("null"))
                 .arg(f.preisart)
                 .arg(f.kalkuliert, 0, 'g', 17)});
        ++id;
    }
    konvertieren(KalkulationsPreiseRunden);

    id = 9001;
    for (const Fall &f : faelle) {
        // The tolerance grows with the size of the value, because neighbouring doubles near 1e300
        // lie far more than 1e-9 apart.
        EXPECT_NEAR(wert(QStringLiteral("select CALCULATEDPRICE from BAS_PRODUCT_PRICE_CALCULATIONS where ID = %1").arg(id)).toDouble(),
                    f.kalkulation, 1e-9 * std::max(1.0, std::fabs(f.kalkulation)))
            << f.kalkuliert;
        if (f.mitPreis) {
            EXPECT_NEAR(wert(QStringLiteral("select PRICE_NET from BAS_PRODUCTS_PRICES where ID = %1").arg(id)).toDouble(), f.netto, 1e-9)
                << f.kalkuliert;
            EXPECT_NEAR(wert(QStringLiteral("select PRICE_GROSS from BAS_PRODUCTS_PRICES where ID = %1").arg(id)).toDouble(), f.brutto, 1e-9)
                << f.kalkuliert;
        }
        ++id;
    }

    // three unit-price decimals, in an Austrian company (20 % on code 1)
    sql({"update or insert into SYS_SETTINGS_GLOBAL (ID, SETTING_VALUE) values (508, '3') matching (ID)",
         "update BAS_COMPANY set COUNTRY = 'AT' where ID = 1",
         "update BAS_PRODUCT_PRICE_CALCULATIONS set CALCULATEDPRICE = 12.3456 where ID = 9001"});
    // The calculation was set back to 12.3456 beforehand, since the first run had left 12.35 and
    // the third decimal was gone. Now it becomes 12.346, and the gross price 12.346 * 1.2 =
    // 14.8152 replaces the 14.6965 of the first run.
    konvertieren(KalkulationsPreiseRunden);
    EXPECT_NEAR(wert(QStringLiteral("select CALCULATEDPRICE from BAS_PRODUCT_PRICE_CALCULATIONS where ID = 9001")).toDouble(), 12.346, 1e-9);
    EXPECT_NEAR(wert(QStringLiteral("select PRICE_GROSS from BAS_PRODUCTS_PRICES where ID = 9001")).toDouble(), 12.346 * 1.2, 1e-9);
}

namespace {

// An account's converted columns and its contact's copy of them.
const char *const Kontospalten = "BANKING_IBAN, BANKCODE, BANKING_ACCOUNTNO, COUNTRY, BANKING_SWIFT_BIC";
// The order differs from Kontospalten and the country is absent. The test below builds the
// contact's expected row by position, so a change in either list has to be made there as well.
const char *const Kontaktspalten = "BANKING_ACCOUNTID, BANKING_ACCOUNTOWNER, BANKING_ACCOUNTNO, BANKING_SWIFT_BIC, BANKNAME, BANKCODE, BANKING_IBAN";

} // namespace

// One run converts all accounts. Each account must end with matching IBAN, bank code, account
// number, country and BIC, and a contact's default account must also be copied to the contact
// itself.
TEST_F(Konvertierungen2002Test, BankAccountsGetIbanBankCodeAccountCountryAndBic)
{
    sql({// a branch without BIC and a second row with the same BIC leave a bank code unambiguous; two BICs do not
         "insert into SYS_BANKCODES (ID, BANKGROUP, BANKCODE, BIC) values (9001, 2, 37040044, '')",
         "insert into SYS_BANKCODES (ID, BANKGROUP, BANKCODE, BIC) values (9002, 2, 21050170, 'NOLADE21KIE')",
         "insert into SYS_BANKCODES (ID, BANKGROUP, BANKCODE, BIC) values (9003, 1, 50010517, 'INGDDEFFXXX')",
         "insert into SYS_BANKCODES (ID, BANKGROUP, BANKCODE, BIC) values (9004, 1, 50010517, 'INGDDEFF123')"});
    struct Fall
    {
        // Null also makes the account one of kind 1 with contact 0, where the others are of kind 2
        // and belong to a contact made for the case.
        const char *land; // of the contact's main address; null: the company's own account
        int standard, geloescht;
        const char *iban, *bankleitzahl, *konto, *bic;
        const char *erwartet; // the account afterwards
        // False for a deleted account, for one that is not the default, and for the company's own,
        // which has no contact to copy to.
        bool kontaktKopie;
    };
    // DE89 3704 0044 0532 0130 00 splits into bank code 37040044 and account 0532013000, kept
    // without its leading zero. The other way round, account 12345678 is padded to ten digits:
    // DE68 21050170 0012345678. The Austrian layout has five digits for the bank and eleven for
    // the account, so 12345 and 1234 give AT50 12345 00000001234.
    const Fall faelle[] = {
        // an IBAN typed into the account-number field
        {"DE", -1, 0, nullptr, nullptr, "DE89 3704 0044 0532 0130 00", nullptr, "DE89370400440532013000|37040044|532013000|DE|COBADEFFXXX", true},
        // a German bank code under a foreign address
        {"AT", -1, 0, nullptr, "21050170", "12345678", nullptr, "DE68210501700012345678|21050170|12345678|DE|NOLADE21KIE", true},
        // written in lower case
        {"DE", -1, 0, "de89 3704 0044 0532 0130 00", nullptr, nullptr, nullptr, "DE89370400440532013000|37040044|532013000|DE|COBADEFFXXX", true},
        {"DE", -1, 0, nullptr, "abc", "123", nullptr, "-|abc|123|DE|-", true},
        {"DE", -1, 0, nullptr, "50010517", "1234567890", nullptr, "DE70500105171234567890|50010517|1234567890|DE|-", true},
        {"DE", -1, -1, nullptr, nullptr, "DE89 3704 0044 0532 0130 00", nullptr, "-|-|DE89 3704 0044 0532 0130 00|-|-", false},
        {"DE", 0, 0, "DE68 2105 0170 0012 3456 78", nullptr, nullptr, nullptr, "DE68210501700012345678|21050170|12345678|DE|NOLADE21KIE", false},
        // an invalid IBAN gives way to one built from the parts; the country's own layout
        {"AT", -1, 0, "AT00 1234", "12345", "1234", nullptr, "AT501234500000001234|12345|1234|AT|-", true},
        // a country without layout: no IBAN, and no country left from an earlier account
        {"XX", -1, 0, nullptr, "999", "1", nullptr, "-|999|1|XX|-", true},
        // a BIC given is kept
        {"DE", -1, 0, "DE68210501700012345678", "21050170", "12345678", "EIGENEBICXX", "DE68210501700012345678|21050170|12345678|DE|EIGENEBICXX", true},
        // the company's own account: the company's country
        {nullptr, 0, 0, nullptr, "37040044", "532013000", nullptr, "DE89370400440532013000|37040044|532013000|DE|COBADEFFXXX", false},
    };
    // Turns a null of the case into an SQL null and any other text into a quoted literal, so a
    // missing value is not stored as an empty text.
    const auto textOderNull = [](const char *s) {
        return s ? QStringLiteral("'%1'").arg(QLatin1String(s)) : QStringLiteral("null");
    };
    int id = 9101;
    for (const Fall &f : faelle) {
        if (f.land) {
            // Contact and address name each other by ID. The contact is therefore inserted first
            // without a main address, and the link is set once the address is there.
            sql({QStringLiteral("insert into BAS_CONTACTS (ID, CONTACTTYPE, CONTACTNO, NAME1) values (%1, 1, 'T-%1', 'Test')").arg(id),
                 QStringLiteral("insert into BAS_CONTACT_ADDRESSES (ID, CONTACTID, ADDRESS_KIND, COUNTRY) values (%1, %1, 1, '%2')")
                     .arg(id)
                     .arg(QLatin1String(f.land)),
                 QStringLiteral("update BAS_CONTACTS set MAIN_ADDRESSID = %1 where ID = %1").arg(id)});
        }
        sql({QStringLiteral("insert into BAS_BANKINGACCOUNTS (ID, LABEL, KIND, CONTACTID, DEFAULT_ACCOUNT, DELETED, BANKING_IBAN, BANKCODE, "
                            "BANKING_ACCOUNTNO, BANKING_SWIFT_BIC, BANKING_ACCOUNTOWNER, BANKNAME) values (%1, 'Konto', %2, %3, %4, %5, %6, "
                            "%7, %8, %9, 'Inhaber %1', 'Bank %1')")
                 .arg(id)
                 .arg(f.land ? 2 : 1)
                 .arg(f.land ? id : 0)
                 .arg(f.standard)
                 .arg(f.geloescht)
                 .arg(textOderNull(f.iban), textOderNull(f.bankleitzahl), textOderNull(f.konto), textOderNull(f.bic))});
        ++id;
    }
    // an address written in lower case, and an owner longer than the contact's column
    sql({"insert into BAS_CONTACTS (ID, CONTACTTYPE, CONTACTNO, NAME1) values (9201, 1, 'T-9201', 'Test')",
         "insert into BAS_CONTACT_ADDRESSES (ID, CONTACTID, ADDRESS_KIND, COUNTRY) values (9201, 9201, 1, 'de')",
         "update BAS_CONTACTS set MAIN_ADDRESSID = 9201 where ID = 9201",
         "insert into BAS_BANKINGACCOUNTS (ID, LABEL, KIND, CONTACTID, DEFAULT_ACCOUNT, DELETED, BANKCODE, BANKING_ACCOUNTNO, "
         "BANKING_ACCOUNTOWNER) values (9201, 'Konto', 2, 9201, -1, 0, '21050170', '12345678', lpad('', 40, 'o'))"});
    const int nordlicht = wert(QStringLiteral("select BANKING_ACCOUNTID from BAS_CONTACTS where ID = 5")).toInt();
    // Bank code and account number are taken from the account and from its contact, so the IBAN is
    // the one source left from which both can be filled again.
    sql({QStringLiteral("update BAS_BANKINGACCOUNTS set BANKCODE = null, BANKING_ACCOUNTNO = null where ID = %1").arg(nordlicht),
         "update BAS_CONTACTS set BANKCODE = null, BANKING_ACCOUNTNO = null where ID = 5"});

    konvertieren(BankverbindungenUmstellen);

    id = 9101;
    for (const Fall &f : faelle) {
        EXPECT_EQ(reihe("BAS_BANKINGACCOUNTS", id, Kontospalten), QLatin1String(f.erwartet)) << id;
        if (f.land) {
            const QString konto = QString::fromLatin1(f.erwartet);
            // Takes the expected account apart and puts it in the order of Kontaktspalten: fields
            // 2, 4, 1 and 0 are account number, BIC, bank code and IBAN, while field 3, the
            // country, has no column there. A contact that gets no copy keeps account ID 0 and
            // nulls.
            const QString kopie = f.kontaktKopie ? QStringLiteral("%1|Inhaber %1|%2|%3|Bank %1|%4|%5")
                                                       .arg(id)
                                                       .arg(konto.section(QLatin1Char('|'), 2, 2), konto.section(QLatin1Char('|'), 4, 4),
                                                            konto.section(QLatin1Char('|'), 1, 1), konto.section(QLatin1Char('|'), 0, 0))
                                                 : QStringLiteral("0|-|-|-|-|-|-");
            EXPECT_EQ(reihe("BAS_CONTACTS", id, Kontaktspalten), kopie) << id;
        }
        ++id;
    }
    EXPECT_EQ(reihe("BAS_BANKINGACCOUNTS", 9201, Kontospalten), QStringLiteral("DE68210501700012345678|21050170|12345678|DE|NOLADE21KIE"));
    EXPECT_EQ(text("select BANKING_ACCOUNTOWNER from BAS_BANKINGACCOUNTS where ID = 9201"), QString(40, QLatin1Char('o')));
    // The contact's column holds 27 characters, so 13 of the 40 are cut off there, while the
    // account keeps them all. The message has to tell the user about this loss, and no other
    // contact may appear in it.
    EXPECT_EQ(text("select BANKING_ACCOUNTOWNER from BAS_CONTACTS where ID = 9201"), QString(27, QLatin1Char('o')));
    // the shortened copy is named, with the field it lost
    EXPECT_EQ(meldungen().filter(QStringLiteral("gekürzt")),
              QStringList{QStringLiteral("Bei folgenden Kontakten ist die Bankverbindung länger, als die Felder des Kontakts fassen; sie "
                                         "wurde dort gekürzt übernommen. Das Bankkonto des Kontakts enthält die vollständigen Angaben:\r\n"
                                         "T-9201: Kontoinhaber")});
    // K-10005 Nordlicht Medien KG: its IBAN gives bank code and account number, on its contact too
    EXPECT_EQ(reihe("BAS_BANKINGACCOUNTS", nordlicht, Kontospalten), QStringLiteral("DE68210501700012345678|21050170|12345678|DE|NOLADE21KIE"));
    EXPECT_EQ(reihe("BAS_CONTACTS", 5, "BANKING_IBAN, BANKING_SWIFT_BIC, BANKCODE, BANKING_ACCOUNTNO"),
              QStringLiteral("DE68210501700012345678|NOLADE21KIE|21050170|12345678"));
    // account 1 (the demo's own, made first, with its bank code and account number) is left as it was
    EXPECT_EQ(reihe("BAS_BANKINGACCOUNTS", 1, Kontospalten), QStringLiteral("DE89370400440532013000|37040044|532013000|DE|COBADEFFXXX"));
}
