/*
 * Copies, for ten country codes, the places of an IBAN's parts from a constant table into the
 * caller's struct and reports an unknown code by number.
 */
#include "uUN_IBANMetrics.h"

#include <array>

namespace {

// One row per country, with 1-based positions. For DE the bank code takes 5 to 12 and the account
// 13 to 22, because 13 + 10 - 1 = 22, the total length.
struct Layout
{
    const char *land;
    std::uint16_t lenIBAN, startBLZ, lenBLZ, startKTO, lenKTO, startChk, lenChk;
    const char *mask;
};

// The bank code starts at 5 everywhere and the account follows it: both make the whole BBAN.
constexpr std::array<Layout, 10> Layouts = {{
    {"AT", 20, 5, 5, 10, 11, 0, 0, ">ll99 aaaa aaaa aaaa aaaa;0;_"},
    {"CH", 21, 5, 5, 10, 12, 0, 0, ">ll99 aaaa aaaa aaaa aaaa a;0;_"},
    {"DE", 22, 5, 8, 13, 10, 0, 0, ">ll99 9999 9999 9999 9999 99;0;_"},
    {"DK", 18, 5, 4, 9, 10, 18, 1, ">ll99 aaaa aaaa aaaa aa;0;_"},
    {"FO", 18, 5, 4, 9, 10, 18, 1, ">ll99 aaaa aaaa aaaa aa;0;_"},
    {"GL", 18, 5, 4, 9, 10, 18, 1, ">ll99 aaaa aaaa aaaa aa;0;_"},
    {"LI", 21, 5, 5, 10, 12, 0, 0, ">ll99 aaaa aaaa aaaa aaaa a;0;_"},
    {"LU", 20, 5, 3, 8, 13, 0, 0, ">ll99 aaaa aaaa aaaa aaaa;0;_"},
    {"NL", 18, 5, 4, 9, 10, 0, 0, ">ll99 aaaa aaaa aaaa aa;0;_"},
    {"PL", 28, 5, 8, 13, 16, 11, 1, ">ll99 aaaa aaaa aaaa aaaa aaaa aa;0;_"},
}};

} // namespace

void GetIBANMetrics(const QString &Country, TIBANMetrics &Metrics)
{
    // Reset first, so that a struct reused after an unknown code does not keep the old -190.
    Metrics.nErrorCode = 0;
    for (const Layout &l : Layouts) {
        if (Country != QLatin1String(l.land))
            continue;
        Metrics.nLenIBAN = l.lenIBAN;
        Metrics.nStartBLZ = l.startBLZ;
        Metrics.nLenBLZ = l.lenBLZ;
        Metrics.nStartKTO = l.startKTO;
        Metrics.nLenKTO = l.lenKTO;
        Metrics.nStartChk = l.startChk;
        Metrics.nLenChk = l.lenChk;
        Metrics.nMask = QString::fromLatin1(l.mask);
        return;
    }
    // Reached when no row matched. Metrics may still hold an earlier country's places, so
    // nErrorCode has to be read before them.
    Metrics.nErrorCode = -190;
}
