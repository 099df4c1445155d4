#pragma once

// The layout of the IBANs of the countries the program can split and build: total length and
// the places of bank code, account number and national check digit, with an entry mask.

#include <QString>
#include <cstdint>

struct TIBANMetrics
{
    std::uint16_t nLenIBAN = 0;
    std::uint16_t nStartBLZ = 0; // 1-based
    std::uint16_t nLenBLZ = 0;
    std::uint16_t nStartKTO = 0; // 1-based
    std::uint16_t nLenKTO = 0;
    // The national check digit and the mask are carried for the callers; no computation here
    // uses them.
    std::uint16_t nStartChk = 0; // 1-based, 0 = none
    std::uint16_t nLenChk = 0;
    QString nMask;
    std::int32_t nErrorCode = 0; // 0 known, -190 not supported
};

// Fills Metrics from the layout of the country (exact, case-sensitive code). An unknown code
// leaves every field but nErrorCode as it was and sets nErrorCode to -190.
void GetIBANMetrics(const QString &Country, TIBANMetrics &Metrics);
