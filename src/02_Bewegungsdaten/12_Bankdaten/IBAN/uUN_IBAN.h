#pragma once

// An IBAN: cleaned from what a user typed, checked by the MOD 97-10 rule, split into bank code
// and account number, built from country, bank code and account number, and grouped for paper.
// Nothing raises: every operation reports through ErrorCode() and its result.
//
// Reading the IBAN (GetIBAN) builds a new one from country, bank code and account; SetIBAN keeps
// the text as given and lets the country follow its first two characters. Callers that want the
// assigned text back keep their own copy.

#include "uUN_IBANMetrics.h"

#include <QString>
#include <cstdint>

enum TIBANGueltigkeitsPruefung : std::uint8_t {
    igpKeineAngabe,
    igpIBANGueltig,
    igpIBANUngueltig,
    igpIBANLandUngueltig,
    igpIBANLandNichtUnterstuetzt
};

class TIBAN
{
public:
    TIBAN() = default;

    // Only 0-9 and A-Z pass, in their order; lower-case letters are dropped, not converted.
    QString IBANSaeubern(const QString &IBAN) const;
    // The country-independent check (5 to 34 characters, rotated, remainder 1): -160 for the
    // length, -170 for a character other than 0-9 and A-Z.
    bool IsIBAN(const QString &s);
    // Two upper-case letters A to Z.
    bool IsCountryValid(const QString &Country) const;
    // A country with a layout (exact, case-sensitive).
    bool IsCountrySupported(const QString &Country) const;
    // The parts at the layout's places of the stored IBAN; -190 / -180 when none is stored.
    QString GetBankCodeFromIBAN();
    QString GetAccountNumberFromIBAN(bool RemoveLeadingZeros);

    QString BankAccount() const { return FAccountID; }
    void SetBankAccount(const QString &Value) { FAccountID = Value; }
    QString BankCode() const { return FBankCode; }
    void SetBankCode(const QString &Value) { FBankCode = Value; }
    // The first two characters, upper-cased, then trimmed; the metrics follow (-190 unsupported).
    void SetCountry(const QString &Value);
    // The country, else the IBAN's first two characters, else empty with -130.
    QString GetCountry();
    void SetIBAN(const QString &Value);
    // Builds from country, bank code and account (padded, never cut) and stores the result.
    QString GetIBAN();
    // Groups of four separated by one blank; -110 when no IBAN is stored.
    QString GetIBANPaperFormat();
    // The stored IBAN against the layout of the current country: -150 for the length, -140 for
    // a character outside 0-9 and A-Z.
    bool GetValid();
    TIBANMetrics Metrics() const { return FMetrics; }
    std::int32_t ErrorCode() const { return FLastError; }

private:
    QString GetCountryFromIBAN();
    QString CountryToNumbers(const QString &Country) const;
    int Modulo97(const QString &Text);
    // The part of FIBAN at a 1-based layout position; empty for position 0.
    QString teil(std::uint16_t start, std::uint16_t laenge) const;

    QString FAccountID;
    QString FBankCode;
    QString FCountry;
    QString FIBAN;
    std::int32_t FLastError = 0;
    TIBANMetrics FMetrics;
};
