/*
 * Reads and changes the rows of SUP_VAT_EXEMPTION_REASONS. The spec gives the inherited list code
 * its query and special rows, while the two methods below go to the database directly and leave
 * the cached list alone. Both first need an active company database and turn exceptions into a
 * return value.
 */
#include "uUN_UmsatzsteuerBefreiung.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"

#include "platform/db/FbQuery.h"

namespace ferolt::lookups {

const LookupListSpec &UmsatzsteuerBefreiungTraits::spec()
{
    // Built on the first call and shared from then on. DEFAULT_REASON appears twice on purpose: in
    // the select list, and as the name of the column that holds the default mark.
    static const LookupListSpec s{
        {QStringLiteral("select ID, LABEL_L01, LABEL_L02, LABEL_L03, LABEL_L04, LABEL_L05, LABEL_L06, LABEL_L07, "
                        "LABEL_L08, LABEL_L09, LABEL_L10, DEFAULT_REASON"),
         QStringLiteral("from SUP_VAT_EXEMPTION_REASONS"), QStringLiteral("where (ID > 0) order by LABEL_L01")},
        QStringLiteral("(keine Umsatzsteuerbefreiung)"),
        QStringLiteral("<neuen Umsatzsteuerbefreiungsgrund anlegen...>"),
        32,
        QStringLiteral("DEFAULT_REASON")};
    return s;
}

QVariant TUmsatzsteuerBefreiung::HoleUmsatzsteuerbefreiungsgrundZuIDUndSprache(db::FbTransaction *Transaktion,
                                                                               std::int32_t UmsatzsteuerbefreiungID,
                                                                               int SprachenZaehler) const
{
    // The slot picks a column whose name goes into the SQL text, so it must be checked before the
    // query is built.
    if (SprachenZaehler < 1 || SprachenZaehler > AnzahlSlots)
        return {};
    const companycontext::CompanyDatabase d = companycontext::active(Transaktion);
    if (!d)
        return {};
    try {
        const QString spalte = labelColumnName(QStringLiteral("LEADIN_TEXT"), SprachenZaehler);
        db::FbCursor q(d.connection, d.transaction);
        q.sql() << QStringLiteral("select ID, ") + spalte << QStringLiteral("from SUP_VAT_EXEMPTION_REASONS")
                << QStringLiteral("where ID = :ID");
        q.param(QStringLiteral("ID")).setInteger(UmsatzsteuerbefreiungID);
        q.open();
        if (q.eof())
            return {};
        const db::Field f = q.field(spalte);
        // A null column gives a typed QByteArray variant that is null but valid. The empty returns
        // give an invalid one, so a caller can tell a missing text from a missing row.
        const QVariant wert = f.isNull() ? QVariant(QMetaType(QMetaType::QByteArray)) : QVariant(f.asBytes());
        q.close();
        return wert;
    } catch (const std::exception &) {
        return {};
    }
}

std::uint8_t TUmsatzsteuerBefreiung::SetzeStandardUmsatzsteuerbefreiung(db::FbTransaction *Transaktion,
                                                                         std::int32_t UmsatzsteuerbefreiungID,
                                                                         bool AlsStandardSetzen)
{
    const companycontext::CompanyDatabase d = companycontext::active(Transaktion);
    if (!d)
        return 254;
    try {
        // Without the row the other rows would lose their mark and none would gain it.
        db::FbCursor pruefen(d.connection, d.transaction);
        pruefen.sql() << QStringLiteral("select ID from SUP_VAT_EXEMPTION_REASONS where ID = :ID");
        pruefen.param(QStringLiteral("ID")).setInteger(UmsatzsteuerbefreiungID);
        pruefen.open();
        const bool vorhanden = !pruefen.eof();
        pruefen.close();
        if (!vorhanden)
            return 254;

        db::FbQuery q(d.connection, d.transaction);
        // Only setting a default touches the other rows. Clearing a mark changes this one row, so
        // the table may then have no default at all.
        if (AlsStandardSetzen) {
            q.sql() << QStringLiteral("update SUP_VAT_EXEMPTION_REASONS set DEFAULT_REASON = 0");
            q.execute();
            // The SQL text is appended to, so without the clear the second update would be joined
            // to the first.
            q.sql().clear();
        }
        q.sql() << QStringLiteral("update SUP_VAT_EXEMPTION_REASONS set DEFAULT_REASON = :DEFAULT_REASON")
                << QStringLiteral("where ID = :ID");
        // The mark is stored as -1 for set and 0 for not set.
        q.param(QStringLiteral("DEFAULT_REASON")).setInteger(AlsStandardSetzen ? -1 : 0);
        q.param(QStringLiteral("ID")).setInteger(UmsatzsteuerbefreiungID);
        q.execute();
    } catch (const std::exception &) {
        return 254;
    }
    return 0;
}

} // namespace ferolt::lookups
