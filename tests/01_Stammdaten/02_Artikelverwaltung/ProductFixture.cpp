/*
 * Builds the database contents and global state that the product tests start from: currencies, VAT
 * sets, price lists, contacts, two products and a ladder of prices. The helpers write rows by
 * plain SQL with ids fixed by the caller, except for prices, which are numbered here, and move the
 * generators along so that rows made later by the tested code get free ids. Session data is not
 * loaded by SetUp; a test calls sitzungLaden when it needs it. ProductEditorTest adds control over
 * the rights the grids ask for.
 */
#include "ProductFixture.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "03_Kleinstammdaten/SessionData.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "OwnTransactionRead.h"
#include "platform/db/FbQuery.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

#include <QLineEdit>
#include <QTest>

void ProductTest::SetUp()
{
    dialoge = std::make_unique<ferolt::ui::ScriptedResponder>(ferolt::ui::ButtonOk);
    dm = std::make_unique<TFO_HauptdatenModulDM>(programmOrdner.path());
    dm->IB_ConnectionMain.attach(datenbank.params());
    // The global active database is pointed at the data module's connection and transaction, so
    // code that goes through Global works on the test database.
    TDatenbank &aktiv = *Global()->glDatenbanken->dbAktiveDatenbank;
    aktiv.dbIB_Connection = &dm->IB_ConnectionMain;
    aktiv.dbIB_Transaction = &dm->IB_TransactionMain;

    sql("insert into BAS_COMPANY (ID, NAME1, COUNTRY) values (1, 'Muster GmbH', 'DE')");
    sql("insert into SUP_CURRENCIES (ID, CURRENCYNAME, CURRENCY_CODE, CURRENCY, EXCHANGERATE, DEFAULT_CURRENCY) values (1, 'Euro', 'EUR', 'E', 1, -1)");
    sql("insert into SUP_CURRENCIES (ID, CURRENCYNAME, CURRENCY_CODE, CURRENCY, EXCHANGERATE, DEFAULT_CURRENCY) values (2, 'Dollar', 'USD', '$', 1.1, 0)");
    sql("insert into SUP_VATCODES (ID, COUNTRYID, YEAR_FROM, YEAR_UNTIL, VAT1_PERCENT, VAT2_PERCENT, VAT3_PERCENT, VAT4_PERCENT, "
        "STANDARD_VATCODE) values (1, 1, 2000, 2099, 19, 7, 0, 0, 1)");
    sql("insert into SUP_VATCODES (ID, COUNTRYID, YEAR_FROM, YEAR_UNTIL, VAT1_PERCENT, VAT2_PERCENT, VAT3_PERCENT, VAT4_PERCENT, "
        "STANDARD_VATCODE) values (2, 2, 2000, 2099, 20, 10, 0, 0, 1)");
    sql("insert into SUP_PRICELISTS (ID, LABEL, PRICETYPE, DEFAULT_LIST, IS_SYSTEM) values (3, 'Sonderpreise', 2, 0, 0)");
    sql("insert into SUP_PRICELISTS (ID, LABEL, PRICETYPE, DEFAULT_LIST, IS_SYSTEM) values (4, 'Leer', 2, 0, 0)");
    // K1 and K3 use price list 3, K2 has none, and K4 uses list 4, which exists but gets no prices
    // below, so a lookup for K4 finds its list empty.
    kontakt(K1, 1, "K1", 3, "DE");
    kontakt(K2, 1, "K2", 0, "DE");
    kontakt(K3, 1, "K3", 3, "DE");
    kontakt(K4, 1, "K4", 4, "DE");
    kontakt(S1, 2, "S1", 0, "AT");
    kontakt(S2, 2, "S2", 0, "DE");
    produkt(P, "P-1", "Produkt P", 1);
    produkt(Q, "Q-1", "Produkt Q", 2);

    // The arguments run type, product, list, contact, currency, quantity, net, gross. Sales gross
    // prices contain 19 %, so 10.00 becomes 11.90 and 8.50 becomes 10.115. The rows differ in
    // list, contact, currency and quantity step, so each price found points to exactly one row:
    // 8.00, for instance, can only be K1's own price in list 3 from quantity 5.
    preis(2, P, 1, -1, 1, 0, 10.00, 11.90);
    preis(2, P, 1, -1, 1, 10, 9.00, 10.71);
    preis(2, P, 1, -1, 2, 20, 11.00, 13.09);
    preis(2, P, 3, -1, 1, 0, 8.50, 10.115);
    preis(2, P, 3, -1, 1, 6, 7.50, 8.925);
    preis(2, P, 3, K1, 1, 5, 8.00, 9.52, "3");
    preis(2, P, 0, K3, 1, 0, 7.00, 8.33);
    preis(2, P, 0, -1, 1, 100, 6.00, 7.14);

    zuordnung(1, P, S1, 2, 1, "S1-P");
    // The ids are kept so that tests can address these rows. S1's prices contain 20 % (5.00 to
    // 6.00, 4.40 to 5.28), while the row without a particular contact has equal net and gross.
    P_S1_0 = preis(1, P, 2, S1, 1, 0, 5.00, 6.00);
    P_S1_50 = preis(1, P, 2, S1, 2, 50, 4.40, 5.28);
    P_ALL_0 = preis(1, P, 2, -1, 1, 0, 5.50, 5.50);
}

// Also runs for tests that never loaded session data. That data is released before the data module
// goes.
void ProductTest::TearDown()
{
    ferolt::lookups::releaseSessionData(*Global());
    dm.reset();
    dialoge.reset();
}

// To be called after a test has added its own rows, as the lists are read at this moment. A failed
// assertion leaves only this function, not the calling test.
void ProductTest::sitzungLaden()
{
    ASSERT_EQ(ferolt::lookups::loadSessionData(*Global()), 0);
}

// The contact's id serves as the id of its main address too, so contact and address refer to each
// other. A list of 0 is written as NULL. Texts go between quotes unescaped, so they must not
// contain an apostrophe.
void ProductTest::kontakt(int id, int typ, const char *name, int liste, const char *land)
{
    sql(QStringLiteral("insert into BAS_CONTACTS (ID, CONTACTTYPE, CONTACTKIND, CONTACTNO, NAME1, IS_ACTIVE, MAIN_ADDRESSID, "
                       "PRICELISTID) values (%1, %2, 2, '%3', '%3', -1, %1, %4)")
            .arg(id).arg(typ).arg(QLatin1String(name)).arg(liste > 0 ? QString::number(liste) : QStringLiteral("NULL")));
    sql(QStringLiteral("insert into BAS_CONTACT_ADDRESSES (ID, CONTACTID, ADDRESS_KIND, PERSONID, COUNTRY) values (%1, %1, 1, 0, '%2')")
            .arg(id).arg(QLatin1String(land)));
}

void ProductTest::produkt(int id, const char *nummer, const char *kurz, int mwstCode)
{
    sql(QStringLiteral("insert into BAS_PRODUCTS (ID, PRODUCTNO, BRIEF_DESCRIPTION_L01, VATCODE, PRODUCTTYPE, WEIGHT_NET, WEIGHT_GROSS) "
                       "values (%1, '%2', '%3', %4, 1, 1.5, 1.75)")
            .arg(id).arg(QString::fromUtf8(nummer), QString::fromUtf8(kurz)).arg(mwstCode));
}

// Returns the id of the new row. The discount is inserted without quotes and has to be a number as
// text. Numbers pass through arg with six significant digits, so 10.115 arrives unchanged, but
// 12345.67 would be stored as 12345.7.
int ProductTest::preis(int typ, int produkt, int liste, int kontakt, int waehrung, double menge, double netto, double brutto,
                       const char *rabatt)
{
    const int id = naechsterPreis++;
    sql(QStringLiteral("insert into BAS_PRODUCTS_PRICES (ID, PRICETYPE, PRODUCTID, PRICELISTID, CONTACTID, CURRENCY, QUANTITY, "
                       "PRICE_NET, PRICE_GROSS, DISCOUNT) values (%1, %2, %3, %4, %5, %6, %7, %8, %9, %10)")
            .arg(id).arg(typ).arg(produkt).arg(liste).arg(kontakt).arg(waehrung)
            .arg(menge).arg(netto).arg(brutto).arg(QLatin1String(rabatt)));
    // The generator is set to the id just used, so the next row the tested code creates gets the
    // following one and does not collide.
    sql(QStringLiteral("set generator BAS_PROD_PRI_PRIMARYKEY to %1").arg(id));
    return id;
}

void ProductTest::zuordnung(int id, int produkt, int kontakt, int typ, int mwstCode, const char *nummer)
{
    sql(QStringLiteral("insert into BAS_PRODUCT_PURCHASE_CONDITIONS (ID, PRODUCTID, CONTACTID, CONTACTTYPE, CURRENCY, VATCODE, "
                       "PRODUCTNO, DELIVERY_PERIOD, QUANTITY_SCALE, ENTITYCODE) values (%1, %2, %3, %4, 1, %5, '%6', 3, 1, 0)")
            .arg(id).arg(produkt).arg(kontakt).arg(typ).arg(mwstCode).arg(QLatin1String(nummer)));
    // Call with rising ids: a smaller one would move the generator back onto ids already in use.
    sql(QStringLiteral("set generator BAS_PROD_PURCH_COND_PRIMARYKEY to %1").arg(id));
}

// Reads a single value through the active company's connection and transaction. A null comes back
// as an empty optional, so a test can tell a missing price from a price of 0.
std::optional<double> ProductTest::wert(const QString &select)
{
    const auto d = companycontext::active(nullptr);
    const QVariant v = firstValue(d.connection, d.transaction, select);
    if (v.isNull())
        return std::nullopt;
    return db::Field::toDouble(v, QString());
}

void ProductEditorTest::SetUp()
{
    ProductTest::SetUp();
    // The set of refused rights is consulted at each question, so a test can add a right at any
    // time after SetUp; a right not listed is granted.
    gridAktionsDienste().rechtErteilt = [this](const QString &r) { return !verweigert.contains(r); };
}

void ProductEditorTest::TearDown()
{
    // The function set above holds a pointer to this fixture and must be gone before the fixture
    // is destroyed.
    gridAktionsDienste() = GridAktionsDienste();
    ProductTest::TearDown();
}

// Selecting everything first makes the typed keys replace the old content. An empty text sends no
// key, so it leaves the field as it was.
void ProductEditorTest::tippen(QLineEdit *e, const QString &text)
{
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, text);
}
