/*
 * Takes IBANs apart, builds them and checks them by the remainder modulo 97. SetIBAN and
 * SetCountry load the country's lengths and positions into FMetrics, which the part, build and
 * GetValid methods read, so one of them must run first. IsIBAN needs neither and tests only the
 * text it is given. FLastError holds the outcome of the latest step that set it, so read it
 * directly after the call.
 */
#include "uUN_IBAN.h"

#include <array>

namespace {

const QString Alphabet = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");

// (r * 10 + d) mod 97 for every remainder and digit: made once by the compiler and only read,
// so every object and thread shares it.
using Restetabelle = std::array<std::array<std::uint8_t, 10>, 97>;
constexpr Restetabelle restetabelle()
{
    Restetabelle t{};
    for (int r = 0; r < 97; ++r)
        for (int d = 0; d < 10; ++d)
            t[size_t(r)][size_t(d)] = std::uint8_t((r * 10 + d) % 97);
    return t;
}
constexpr Restetabelle Reste = restetabelle();

bool grossbuchstabe(QChar c) { return c >= QLatin1Char('A') && c <= QLatin1Char('Z'); }
bool ziffer(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

} // namespace

// Lower-case letters are dropped, not raised: "de89" becomes "89". Text must be in capitals
// beforehand.
QString TIBAN::IBANSaeubern(const QString &IBAN) const
{
    QString ergebnis;
    ergebnis.reserve(IBAN.size());
    for (const QChar c : IBAN)
        if (ziffer(c) || grossbuchstabe(c))
            ergebnis += c;
    return ergebnis;
}

bool TIBAN::IsIBAN(const QString &s)
{
    FLastError = 0;
    if (s.size() < 5 || s.size() > 34) {
        FLastError = -160;
        return false;
    }
    // The check runs over the text with its first four characters moved to the end, as the IBAN
    // standard lays down.
    const QString gedreht = s.mid(4) + s.left(4);
    int r = 0;
    for (const QChar c : gedreht) {
        if (ziffer(c)) {
            r = Reste[size_t(r)][size_t(c.unicode() - '0')];
        } else if (grossbuchstabe(c)) {
            // A letter counts as two digits, so "D" is 13 and goes through the table as 1 and then
            // 3.
            const int v = c.unicode() - 'A' + 10;
            r = Reste[Reste[size_t(r)][size_t(v / 10)]][size_t(v % 10)];
        } else {
            FLastError = -170;
            return false;
        }
    }
    return r == 1;
}

bool TIBAN::IsCountryValid(const QString &Country) const
{
    return Country.size() == 2 && grossbuchstabe(Country[0]) && grossbuchstabe(Country[1]);
}

// Looks the country up in a local record, so the metrics of the current IBAN stay untouched.
bool TIBAN::IsCountrySupported(const QString &Country) const
{
    TIBANMetrics m;
    GetIBANMetrics(Country, m);
    return m.nErrorCode == 0;
}

// Positions count from 1 and 0 means the country has no such part. Start 5 with length 8 reads
// mid(4, 8).
QString TIBAN::teil(std::uint16_t start, std::uint16_t laenge) const
{
    return start == 0 ? QString() : FIBAN.mid(start - 1, laenge);
}

QString TIBAN::GetBankCodeFromIBAN()
{
    FLastError = 0;
    if (FIBAN.trimmed().isEmpty()) {
        FLastError = -190;
        return {};
    }
    return teil(FMetrics.nStartBLZ, FMetrics.nLenBLZ);
}

QString TIBAN::GetAccountNumberFromIBAN(bool RemoveLeadingZeros)
{
    FLastError = 0;
    if (FIBAN.trimmed().isEmpty()) {
        FLastError = -180;
        return {};
    }
    QString konto = teil(FMetrics.nStartKTO, FMetrics.nLenKTO);
    // "0532013000" becomes "532013000"; an account number of zeros alone becomes empty.
    if (RemoveLeadingZeros) {
        qsizetype n = 0;
        while (n < konto.size() && konto[n] == QLatin1Char('0'))
            ++n;
        konto.remove(0, n);
    }
    return konto;
}

void TIBAN::SetCountry(const QString &Value)
{
    FCountry = Value.left(2).toUpper().trimmed();
    // Starts from empty metrics so that no values of the previous country remain.
    FMetrics = TIBANMetrics();
    GetIBANMetrics(FCountry, FMetrics);
    FLastError = FMetrics.nErrorCode;
}

QString TIBAN::GetCountryFromIBAN()
{
    if (FIBAN.trimmed().isEmpty())
        FLastError = -110;
    return FIBAN.left(2);
}

QString TIBAN::GetCountry()
{
    if (!FCountry.isEmpty()) {
        FLastError = 0;
        return FCountry;
    }
    if (!FIBAN.isEmpty()) {
        const QString land = GetCountryFromIBAN();
        FLastError = 0;
        return land;
    }
    FLastError = -130;
    return {};
}

// The text is stored as given. Blanks would shift the positions of all parts, so it has to be
// cleaned first.
void TIBAN::SetIBAN(const QString &Value)
{
    FIBAN = Value;
    SetCountry(FIBAN.left(2));
}

QString TIBAN::CountryToNumbers(const QString &Country) const
{
    QString zahlen;
    for (const QChar c : Country)
        if (grossbuchstabe(c))
            zahlen += QString::number(c.unicode() - 'A' + 10);
    return zahlen;
}

// Works digit by digit, so the number may be longer than any integer type. The remainder stays
// below 97, which keeps even the two steps of a letter far from overflow.
int TIBAN::Modulo97(const QString &Text)
{
    FLastError = 0;
    int r = 0;
    for (const QChar c : Text) {
        int n = int(Alphabet.indexOf(c));
        if (n < 0)
            FLastError = -140;
        if (n > 9) {
            r = r * 10 + n / 10;
            n %= 10;
        }
        r = (r * 10 + n) % 97;
    }
    return r;
}

// The account is padded with zeros to the country's length, and "00" holds the place of the check
// digits. DE with bank code 37040044 and account 532013000, padded to ten digits, leaves remainder
// 9, and 98 - 9 gives DE89370400440532013000. A one-digit result gets a leading zero.
QString TIBAN::GetIBAN()
{
    QString konto = FAccountID;
    if (konto.size() < FMetrics.nLenKTO)
        konto = QString(FMetrics.nLenKTO - konto.size(), QLatin1Char('0')) + konto;
    const int r = Modulo97(FBankCode + konto + CountryToNumbers(FCountry) + QStringLiteral("00"));
    FIBAN = FCountry + QStringLiteral("%1").arg(98 - r, 2, 10, QLatin1Char('0')) + FBankCode + konto;
    return FIBAN;
}

QString TIBAN::GetIBANPaperFormat()
{
    if (FIBAN.trimmed().isEmpty()) {
        FLastError = -110;
        return {};
    }
    QString papier;
    // The last group may be shorter, as in "DE89 3704 0044 0532 0130 00"; trimmed removes the
    // blank after it.
    for (qsizetype i = 0; i < FIBAN.size(); i += 4)
        papier += FIBAN.mid(i, 4) + QLatin1Char(' ');
    return papier.trimmed();
}

// Puts the bank code and account before the country and check digits, the order GetIBAN computes
// in, with the real check digits in place of "00". A valid IBAN then leaves remainder 1.
bool TIBAN::GetValid()
{
    FLastError = 0;
    if (FIBAN.size() != FMetrics.nLenIBAN) {
        FLastError = -150;
        return false;
    }
    const QString pruef = teil(FMetrics.nStartBLZ, FMetrics.nLenBLZ) + teil(FMetrics.nStartKTO, FMetrics.nLenKTO)
                          + CountryToNumbers(FIBAN.left(2)) + FIBAN.mid(2, 2);
    return Modulo97(pruef) == 1;
}
