#pragma once

// TFormel: the layout of a number (contact, product, document and stocktaking numbers) in at
// most five positions: up to four fixed parts, whose texts may hold the date placeholders
// "<JAHR>", "<MONAT>", "<TAG>" and "<QUARTAL>", one running part, and a separator in the gap
// after each position. The number range fills it from its rule and renders numbers and their
// validation pattern with it.

#include <QDate>
#include <QString>
#include <array>
#include <cstdint>

namespace ferolt::documents {

struct TFormelTeilFix
{
    QString Bezeichner;
    QString AktuellerWert; // the part's text, may hold placeholders
    std::int32_t Position = 0; // 1..5, -1 when not in use
    bool WirdVerwendet = false;
};

struct TFormelTeilVariabel
{
    QString Bezeichner;
    std::int64_t AktuellerWert = 0; // -1 when unset
    std::int64_t StartWert = 0;
    std::int32_t Position = 0;
    bool WirdVerwendet = false;
};

struct TTrennZeichen
{
    QString Bezeichner;
    QString Inhalt;
    std::int32_t Position = 0; // the gap after this position, -1 when not in use
    bool WirdVerwendet = false;
};

class TFormel
{
public:
    static constexpr int AnzahlFixeTeile = 4;

    // A layout in the reset state.
    TFormel();

    TFormelTeilVariabel &NumerischerAnteil() { return fmNumerischerAnteil; }
    const TFormelTeilVariabel &NumerischerAnteil() const { return fmNumerischerAnteil; }
    // k = 1..4
    TFormelTeilFix &AlphaNumerischerAnteil(int k) { return fmAlphaNumerischerAnteil.at(std::size_t(k - 1)); }
    const TFormelTeilFix &AlphaNumerischerAnteil(int k) const { return fmAlphaNumerischerAnteil.at(std::size_t(k - 1)); }
    TTrennZeichen &TrennZeichen(int k) { return fmTrennZeichen.at(std::size_t(k - 1)); }
    const TTrennZeichen &TrennZeichen(int k) const { return fmTrennZeichen.at(std::size_t(k - 1)); }

    const QString &FormatVorlage() const { return fmFormatVorlage; }
    // Parses a stored layout text such as "<AA1>-<AA2>/<NA>". Empty text changes nothing (0).
    // 254 when "<" and ">" do not pair up: the parts stay reset and the stored text unchanged.
    std::uint8_t setFormatVorlage(const QString &Vorlage);

    // Sets the running value. 0.
    std::int16_t SetzeAktuellenNumerischenWert(std::int64_t AktuellerWert);

    // A copy of the last fixed part (AA1..AA4) whose whole text is the upper-cased placeholder;
    // an empty record (position 0, not in use) when none is.
    TFormelTeilFix HoleFormelTeilZuPlatzhalter(const QString &Platzhalter) const;

    // Puts every part back into the reset state.
    void Zuruecksetzen();

    // The number of parts in use (fixed parts in use plus the running part).
    int AnzahlVerwendeterTeile() const;

    // A fixed part's text for a date (an invalid date: today).
    static QString FixenTeilDarstellen(const QString &TeilText, const QDate &Datum);
    // The complete number for a date, a running value and the number of parts in use.
    QString NummerZusammensetzen(const QDate &Datum, std::int64_t Wert, int AnzahlTeile) const;
    // The unanchored pattern that a typed number is checked with: every character of the
    // rendered fixed parts and of the separators stands for itself, the running part is
    // "[0-9]+".
    QString PruefMusterZusammensetzen(const QDate &Datum, int AnzahlTeile) const;

private:
    template <class FixPart, class RunningPart>
    QString zusammensetzen(int anzahlTeile, FixPart fix, RunningPart running, bool escapeSeparators) const;

    TFormelTeilVariabel fmNumerischerAnteil;
    std::array<TFormelTeilFix, AnzahlFixeTeile> fmAlphaNumerischerAnteil;
    std::array<TTrennZeichen, AnzahlFixeTeile> fmTrennZeichen;
    QString fmFormatVorlage;
};

} // namespace ferolt::documents
