/*
 * Writes one invoice header and then its positions through a single parameterised query. Both use
 * the caller's transaction, and nothing is committed here. The totals in the header are computed
 * from the number of positions, so amount, price and totals have to be changed together.
 */
#include "GrosseRechnung.h"

#include "platform/db/FbConnection.h"
#include "platform/db/FbQuery.h"
#include "platform/richtext/RichTextFormat.h"

namespace testsupport {

void grosseRechnungAnlegen(db::FbConnection &verbindung, db::FbTransaction *transaktion, int id, int positionen)
{
    // ID 7 with 500 positions gives the number "RE-40007" and 1500 as both net and gross total.
    // The ID is padded to four digits, and a longer one is kept whole.
    verbindung.executeImmediate(
        QStringLiteral("insert into MOV_INVOICES (ID, INVOICE_DATE, INVOICENO, USERID, CONTACTID, NAME1, COUNTRY, PRICEKIND, "
                       "CURRENCY, EXCHANGERATE, INVOICE_CATEGORY, INVOICE_STATE, PAYMENT_STATE, CANCELLED, LOCKED, "
                       "PAYMENT_CONDITIONID, DELIVERY_CONDITIONID, VAT1_PERCENT, VAT2_PERCENT, TOTALNET_LC, TOTALGROSS_LC) "
                       "values (%1, current_date, 'RE-4%2', -102, 5, 'Nordlicht Medien KG', 'DE', 1, 1, 1, 0, 0, 10, 0, 0, "
                       "1, 1, 19, 7, %3, %3)")
            .arg(id)
            .arg(id, 4, 10, QLatin1Char('0'))
            .arg(3 * positionen),
        transaktion);
    // The SQL is set once; the loop changes only the parameters. Each position has amount 2 at
    // 1.5, which makes the 3 that the header total counts on.
    db::FbQuery q(&verbindung, transaktion);
    q.sql() << QStringLiteral("insert into MOV_INVOICES_POSITIONS (ID, INVOICEID, POSID, POSNO, POSTYPE, PRODUCTTYPE, PRODUCTNO, "
                              "PRODUCT_BRIEF_DESCRIPTION_L01, PRODUCT_DESCRIPTION_L01, ENTITYCODE, INPUTAMOUNT, AMOUNT, "
                              "DISCOUNT_PERCENTAGE, PRICENET_REDUCED_LC, PRICENET_REDUCED_FC, TOTALNET_REDUCED_LC, "
                              "TOTALNET_REDUCED_FC, VATCODE, CANCELLED) values (:ID, :BELEG, :POS, :POSNO, 0, 0, :NR, :KURZ, "
                              ":TEXT, :EINHEIT, 2, 2, 0, 1.5, 1.5, 3, 3, :UST, 0)");
    for (int i = 1; i <= positionen; ++i) {
        // Invoice 7 has position IDs from 107001. Up to 1000 positions these stay apart from those
        // of the next ID; position 1001 would get the same ID as the first one there.
        q.param(QStringLiteral("ID")).setInteger(100000 + id * 1000 + i);
        q.param(QStringLiteral("BELEG")).setInteger(id);
        q.param(QStringLiteral("POS")).setInteger(i);
        q.param(QStringLiteral("POSNO")).setString(QString::number(i));
        q.param(QStringLiteral("NR")).setString(QStringLiteral("P-%1").arg(i, 5, 10, QLatin1Char('0')));
        q.param(QStringLiteral("KURZ")).setString(QStringLiteral("Artikel %1").arg(i));
        q.param(QStringLiteral("TEXT")).setValue(ferolt::richtext::fromPlainText(
            QStringLiteral("Erste Zeile der Beschreibung %1\nZweite Zeile der Beschreibung").arg(i)));
        // The remainders spread the values: positions 1, 2 and 3 get units 2, 3 and 1 and VAT
        // codes 2, 1 and 2.
        q.param(QStringLiteral("EINHEIT")).setInteger(1 + i % 3);
        q.param(QStringLiteral("UST")).setInteger(1 + i % 2);
        q.execute();
    }
}

} // namespace testsupport
