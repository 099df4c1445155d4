/*
 * Builds sales documents as SQL text, with IDs drawn from the database's generators. The calls
 * feed each other: rechnung() returns the invoice ID that position() needs, and position() returns
 * the position ID that gutschrift() needs. The instance chain created with the position is what
 * later ties the credit note to it.
 */
#include "Verkaufsbelege.h"

#include "OwnTransactionRead.h"
#include "platform/db/FbConnection.h"
#include "platform/db/FbQuery.h"

namespace testsupport {

namespace {
// Fixed notation with a decimal point whatever the locale and no exponent, so the text can stand
// in SQL as a number: 2.5 becomes 2.500000.
QString zahl(double v) { return QString::number(v, 'f', 6); }
QString zeit(const QDateTime &d) { return d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }
} // namespace

// gen_id(..., 1) advances the generator and returns the new value; RDB$DATABASE has one row, so
// the select yields a single number. Drawing the ID first lets the caller use it in several
// statements.
int Verkaufsbelege::naechste(const char *generator)
{
    return int(db::Field::toInt64(firstValue(&m_verbindung, nullptr, QStringLiteral("select gen_id(%1, 1) from RDB$DATABASE").arg(QLatin1String(generator))), QString()));
}

void Verkaufsbelege::sql(const QString &s) { m_verbindung.executeImmediate(s); }

// The head starts with net total and gross profit 0; position() adds to them. A cancelled invoice
// gets INVOICE_STATE 1 and CANCELLED -1, others 0 in both. NAME2 is either null or '', which
// Firebird keeps apart, also when grouping.
int Verkaufsbelege::rechnung(const QDateTime &datum, int kontakt, const QString &name, int kategorie, bool storniert,
                             bool umgewandelt)
{
    const int id = naechste("MOV_INVOICES_PRIMARYKEY");
    sql(QStringLiteral("insert into MOV_INVOICES (ID, INVOICE_DATE, INVOICENO, USERID, CONTACTID, CONTACT_KIND, NAME1, NAME2, COUNTRY, "
                       "PRICEKIND, CURRENCY, EXCHANGERATE, INVOICE_CATEGORY, INVOICE_STATE, PAYMENT_STATE, CANCELLED, LOCKED, "
                       "TOTALNET_LC, GROSSPROFIT_LC) values (%1, '%2', 'RE-T%1', -102, %3, 0, '%4', %8, 'DE', 1, 1, 1, %5, %6, 10, %7, 0, 0, 0)")
            .arg(id)
            .arg(zeit(datum))
            .arg(kontakt)
            .arg(name)
            .arg(kategorie)
            .arg(storniert ? 1 : 0)
            .arg(storniert ? -1 : 0)
            .arg(umgewandelt ? QStringLiteral("''") : QStringLiteral("null")));
    return id;
}

// Writes the chain, then the position, then adds net value and profit to the invoice head. The
// quantity must not be 0, since both unit prices are divided by it.
int Verkaufsbelege::position(int rechnung, int produkt, double menge, double netto, double gewinn)
{
    // Both IDs are drawn before the first insert because the rows name each other: the chain holds
    // the position's ID and the position holds the chain's.
    const int id = naechste("MOV_INVOICES_POS_PRIMARYKEY");
    const int kette = naechste("MOV_INSTANCECHAINS_PRIMARYKEY");
    sql(QStringLiteral("insert into MOV_INSTANCECHAINS (ID, STARTING_INSTANCE_POSID, STARTING_INSTANCE_ID, STARTING_INSTANCE_TYPE) "
                       "values (%1, %2, %3, 3)").arg(kette).arg(id).arg(rechnung));
    // The number is looked up inside the insert, so the position carries the product's current
    // PRODUCTNO; an ID without a product gives null.
    const QString nr = produkt > 0 ? QStringLiteral("(select PRODUCTNO from BAS_PRODUCTS where ID = %1)").arg(produkt) : QStringLiteral("null");
    // Quantity 4, net 100 and profit 30 give a unit price of 25 and a purchase price of (100 - 30)
    // / 4 = 17.5.
    sql(QStringLiteral("insert into MOV_INVOICES_POSITIONS (ID, INVOICEID, POSID, POSNO, POSTYPE, PRODUCTID, PRODUCTNO, PRODUCTTYPE, "
                       "AMOUNT, INPUTAMOUNT, PRICENET_REDUCED_LC, TOTALNET_LC, TOTALNET_REDUCED_LC, TOTALGROSS_PROFIT_LC, "
                       "PURCHASEPRICE_LC, INSTANCECHAIN_ID, CANCELLED) values (%1, %2, %1, '1', 0, %3, %4, 0, %5, %5, %6, %7, %7, %8, %9, %10, 0)")
            .arg(id)
            .arg(rechnung)
            .arg(produkt > 0 ? QString::number(produkt) : QStringLiteral("null"), nr, zahl(menge), zahl(netto / menge), zahl(netto),
                 zahl(gewinn), zahl((netto - gewinn) / menge))
            .arg(kette));
    // The head carries the sum of its positions.
    sql(QStringLiteral("update MOV_INVOICES set TOTALNET_LC = coalesce(TOTALNET_LC, 0) + %1, GROSSPROFIT_LC = "
                       "coalesce(GROSSPROFIT_LC, 0) + %2 where ID = %3").arg(zahl(netto), zahl(gewinn)).arg(rechnung));
    return id;
}

// Takes customer, product and chain from the credited position by insert ... select, so the caller
// passes only its ID. If that ID does not exist, the selects find no row and nothing is inserted,
// yet an ID is still returned. The quantity must not be 0, and the invoice's own totals stay as
// they are.
int Verkaufsbelege::gutschrift(const QDateTime &datum, int rechnungsPosition, double menge, double netto)
{
    const int id = naechste("MOV_CREDITS_PRIMARYKEY");
    const int pos = naechste("MOV_CREDITS_POS_PRIMARYKEY");
    sql(QStringLiteral("insert into MOV_CREDITS (ID, CREDIT_DATE, CREDITNO, USERID, CONTACTID, CONTACT_KIND, NAME1, COUNTRY, PRICEKIND, "
                       "CURRENCY, EXCHANGERATE, CREDIT_CATEGORY, PAYMENT_STATE, LOCKED, ARCHIV, TOTALNET_LC, NAME2) select %1, '%2', 'GU-T%1', "
                       "-102, I.CONTACTID, 0, I.NAME1, I.COUNTRY, 1, 1, 1, 1, 10, 0, 0, %3, I.NAME2 from MOV_INVOICES_POSITIONS P "
                       "join MOV_INVOICES I on I.ID = P.INVOICEID where P.ID = %4")
            .arg(id)
            .arg(zeit(datum), zahl(netto))
            .arg(rechnungsPosition));
    // The credit position takes over the INSTANCECHAIN_ID of the invoice position instead of
    // opening a new chain.
    sql(QStringLiteral("insert into MOV_CREDITS_POSITIONS (ID, CREDITID, CREDITNO, INSTANCECHAIN_ID, POSID, POSNO, POSTYPE, PRODUCTID, "
                       "PRODUCTNO, INPUTAMOUNT, AMOUNT, PRICENET_REDUCED_LC, TOTALNET_LC, TOTALNET_REDUCED_LC) select %1, %2, 'GU-T%2', "
                       "INSTANCECHAIN_ID, 1, '1', 0, PRODUCTID, PRODUCTNO, %3, %3, %4, %5, %5 from MOV_INVOICES_POSITIONS where ID = %6")
            .arg(pos)
            .arg(id)
            .arg(zahl(menge), zahl(netto / menge), zahl(netto))
            .arg(rechnungsPosition));
    // Records the step from invoice position (type 3) to credit position (type 4) with the
    // quantity it used up: crediting 1 of 4 pieces stores 1 as processed.
    sql(QStringLiteral("insert into MOV_INSTANCECHAINS_POSITIONS (ID, INSTANCECHAIN_ID, SOURCE_INSTANCE_TYPE, SOURCE_INSTANCE_ID, "
                       "SOURCE_INSTANCE_POSID, TARGET_INSTANCE_TYPE, TARGET_INSTANCE_ID, TARGET_INSTANCE_POSID, PROCESSED_INPUTAMOUNT, "
                       "PROCESSED_AMOUNT) select gen_id(MOV_INSTCHAINS_POS_PRIMARYKEY, 1), INSTANCECHAIN_ID, 3, INVOICEID, ID, 4, %1, %2, "
                       "%3, %3 from MOV_INVOICES_POSITIONS where ID = %4")
            .arg(id)
            .arg(pos)
            .arg(zahl(menge))
            .arg(rechnungsPosition));
    // The ID of the credit note's head, not of its position.
    return id;
}

} // namespace testsupport
