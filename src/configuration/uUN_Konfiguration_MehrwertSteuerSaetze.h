#pragma once

// The configuration's VAT-rate table: which four rates and which standard slot apply in a
// year in a country. The lookups ask the database each time; the loaded table is for callers
// that walk all rows. Owned by the configuration root (kfMehrwertSteuerSaetze).

#include <QList>
#include <QString>
#include <cstdint>
#include <functional>

namespace db { class FbTransaction; }

namespace ferolt::configuration {

// How a two-letter country code becomes the country's ID. The lookup lists install their
// country list here; without it no code is known.
void setLaenderCodeZuID(std::function<std::int32_t(const QString &LaenderCode)> f);

struct TMehrwertSteuerSatz
{
    std::int32_t LandID = -1;
    std::int32_t GueltigVon = 0;
    double MwStSatz1 = 0.0;
    double MwStSatz2 = 0.0;
    double MwStSatz3 = 0.0;
    double MwStSatz4 = 0.0;
    std::int8_t StandardSatz = -1;
};
using TListeMehrwertSteuerSaetze = QList<TMehrwertSteuerSatz>;

class TMehrwertSteuerSaetze
{
public:
    // All rows of every country; 0. Database errors are raised (rows read so far stay).
    std::int8_t MehrwertSteuerSaetzeAusDatenbankHolen(db::FbTransaction *Transaktion);
    int Anzahl() const { return int(mssListeMehrwertSteuerSaetze.size()); }
    // A copy of entry Nummer (from 0); the empty rate set out of range.
    TMehrwertSteuerSatz Eintraege(int Nummer) const;

    // The row valid in Jahr for the country of that two-letter code (through the country
    // list); the empty rate set when none is, or the code is unknown.
    TMehrwertSteuerSatz MehrWertSteuerSaetzeFuerJahrUndLaenderCode(db::FbTransaction *Transaktion, int Jahr,
                                                                  const QString &LaenderCode) const;
    // STANDARD_VATCODE of the valid row; 0 when none.
    std::int8_t HoleStandardMehrwertSteuersatzZuJahrUndLaenderCode(db::FbTransaction *Transaktion, int ZuJahr,
                                                                   const QString &LaenderCode) const;
    // The percentage of the standard slot of the valid row; 0 when none or the slot is not 1 to 4.
    float HoleStandardMehrwertSteuersatzProzentZuJahrUndLaenderCode(db::FbTransaction *Transaktion, int ZuJahr,
                                                                    const QString &LaenderCode) const;

private:
    TListeMehrwertSteuerSaetze mssListeMehrwertSteuerSaetze;
};

} // namespace ferolt::configuration
