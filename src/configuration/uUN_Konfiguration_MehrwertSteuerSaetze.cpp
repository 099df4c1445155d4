/*
 * Reads VAT rates from SUP_VATCODES, either all rows into a list or one row valid for a country
 * and year. The single-row look-ups go through gueltigeZeile, which hands the row to a callback
 * and leaves the caller's preset result alone when there is none. They ask the database and do not
 * use the loaded list. Country codes become IDs through a function that has to be installed with
 * setLaenderCodeZuID beforehand; the full load does not need it.
 */
#include "uUN_Konfiguration_MehrwertSteuerSaetze.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "platform/db/FbQuery.h"

namespace ferolt::configuration {

namespace {

// Held in a function-local static, so it exists from its first use on, even if that happens while
// other static objects are being set up.
std::function<std::int32_t(const QString &)> &laenderCodeZuID()
{
    static std::function<std::int32_t(const QString &)> f;
    return f;
}

// Without an installed function the ID is 0, and the look-up then searches for COUNTRYID 0.
std::int32_t landZuCode(const QString &code) { return laenderCodeZuID() ? laenderCodeZuID()(code) : 0; }

// Runs the select of the valid row; calls take(row) for the first row delivered.
template <class Take>
void gueltigeZeile(db::FbTransaction *Transaktion, const QString &select, int jahr, const QString &code, Take take)
{
    const companycontext::CompanyDatabase d = companycontext::active(Transaktion);
    if (!d)
        return;
    db::FbCursor q(d.connection, d.transaction);
    q.sql() << select << QStringLiteral("from SUP_VATCODES")
            << QStringLiteral("where (COUNTRYID = :COUNTRYID) and (YEAR_FROM <= :YEAR_FROM) and (YEAR_UNTIL >= :YEAR_UNTIL)");
    q.param(QStringLiteral("COUNTRYID")).setInteger(landZuCode(code));
    // Both year limits are inclusive: a row from 2007 to 2019 matches 2019 but not 2020. The one
    // year is bound twice because each limit has its own placeholder.
    q.param(QStringLiteral("YEAR_FROM")).setInteger(jahr);
    q.param(QStringLiteral("YEAR_UNTIL")).setInteger(jahr);
    q.open();
    // take has to copy what it needs, as the cursor is closed right after it.
    if (!q.eof())
        take(q);
    q.close();
}

// Reads all of these columns by name, so a select whose rows end up here has to list them.
// YEAR_UNTIL is not carried over into the result.
TMehrwertSteuerSatz satzAusZeile(db::DataSet &q)
{
    TMehrwertSteuerSatz s;
    s.LandID = q.field(QStringLiteral("COUNTRYID")).asInteger();
    s.GueltigVon = q.field(QStringLiteral("YEAR_FROM")).asInteger();
    s.MwStSatz1 = q.field(QStringLiteral("VAT1_PERCENT")).asDouble();
    s.MwStSatz2 = q.field(QStringLiteral("VAT2_PERCENT")).asDouble();
    s.MwStSatz3 = q.field(QStringLiteral("VAT3_PERCENT")).asDouble();
    s.MwStSatz4 = q.field(QStringLiteral("VAT4_PERCENT")).asDouble();
    s.StandardSatz = std::int8_t(q.field(QStringLiteral("STANDARD_VATCODE")).asInteger());
    return s;
}

} // namespace

void setLaenderCodeZuID(std::function<std::int32_t(const QString &LaenderCode)> f) { laenderCodeZuID() = std::move(f); }

std::int8_t TMehrwertSteuerSaetze::MehrwertSteuerSaetzeAusDatenbankHolen(db::FbTransaction *Transaktion)
{
    mssListeMehrwertSteuerSaetze.clear();
    const companycontext::CompanyDatabase d = companycontext::active(Transaktion);
    if (!d)
        return 0;
    db::FbCursor q(d.connection, d.transaction);
    q.sql() << QStringLiteral("select ID, YEAR_FROM, VAT1_PERCENT, VAT2_PERCENT, VAT3_PERCENT, VAT4_PERCENT, STANDARD_VATCODE, COUNTRYID")
            << QStringLiteral("from SUP_VATCODES");
    q.open();
    for (; !q.eof(); q.next())
        mssListeMehrwertSteuerSaetze.append(satzAusZeile(q));
    q.close();
    return 0;
}

TMehrwertSteuerSatz TMehrwertSteuerSaetze::Eintraege(int Nummer) const
{
    return Nummer >= 0 && Nummer < Anzahl() ? mssListeMehrwertSteuerSaetze.at(Nummer) : TMehrwertSteuerSatz{};
}

TMehrwertSteuerSatz TMehrwertSteuerSaetze::MehrWertSteuerSaetzeFuerJahrUndLaenderCode(db::FbTransaction *Transaktion, int Jahr,
                                                                                     const QString &LaenderCode) const
{
    TMehrwertSteuerSatz s;
    gueltigeZeile(Transaktion,
                  QStringLiteral("select ID, YEAR_FROM, YEAR_UNTIL, VAT1_PERCENT, VAT2_PERCENT, VAT3_PERCENT, VAT4_PERCENT, "
                                 "STANDARD_VATCODE, COUNTRYID"),
                  Jahr, LaenderCode, [&](db::DataSet &q) { s = satzAusZeile(q); });
    return s;
}

// Returns the code, not a percentage; 0 is also the result when no row matched.
std::int8_t TMehrwertSteuerSaetze::HoleStandardMehrwertSteuersatzZuJahrUndLaenderCode(db::FbTransaction *Transaktion, int ZuJahr,
                                                                                     const QString &LaenderCode) const
{
    std::int8_t code = 0;
    gueltigeZeile(Transaktion, QStringLiteral("select ID, YEAR_FROM, YEAR_UNTIL, STANDARD_VATCODE"), ZuJahr, LaenderCode,
                  [&](db::DataSet &q) { code = std::int8_t(q.field(QStringLiteral("STANDARD_VATCODE")).asInteger()); });
    return code;
}

float TMehrwertSteuerSaetze::HoleStandardMehrwertSteuersatzProzentZuJahrUndLaenderCode(db::FbTransaction *Transaktion,
                                                                                      int ZuJahr, const QString &LaenderCode) const
{
    float prozent = 0.0f;
    gueltigeZeile(Transaktion,
                  QStringLiteral("select ID, VAT1_PERCENT, VAT2_PERCENT, VAT3_PERCENT, VAT4_PERCENT, STANDARD_VATCODE"), ZuJahr,
                  LaenderCode, [&](db::DataSet &q) {
                      // STANDARD_VATCODE picks the rate's column: 2 reads VAT2_PERCENT. The test
                      // keeps the built name within the four selected columns; for another value
                      // prozent stays 0, which looks the same as a missing row or a rate of 0.
                      const int slot = q.field(QStringLiteral("STANDARD_VATCODE")).asInteger();
                      if (slot >= 1 && slot <= 4)
                          prozent = float(q.field(QStringLiteral("VAT%1_PERCENT").arg(slot)).asDouble());
                  });
    return prozent;
}

} // namespace ferolt::configuration
