#include "02_Bewegungsdaten/12_Bankdaten/IBAN/uUN_IBAN.h"

#include <gtest/gtest.h>

namespace {

struct GueltigeIBAN
{
    const char *iban, *bankleitzahl, *konto, *papier;
};

// The specimen IBANs of the countries with a layout; the account without its leading zeros.
const GueltigeIBAN Muster[] = {
    {"DE89370400440532013000", "37040044", "532013000", "DE89 3704 0044 0532 0130 00"},
    {"AT611904300234573201", "19043", "234573201", "AT61 1904 3002 3457 3201"},
    {"CH9300762011623852957", "00762", "11623852957", "CH93 0076 2011 6238 5295 7"},
    {"NL91ABNA0417164300", "ABNA", "417164300", "NL91 ABNA 0417 1643 00"},
    {"LU280019400644750000", "001", "9400644750000", "LU28 0019 4006 4475 0000"},
    {"DK5000400440116243", "0040", "440116243", "DK50 0040 0440 1162 43"},
    {"FO6264600001631634", "6460", "1631634", "FO62 6460 0001 6316 34"},
    {"GL8964710001000206", "6471", "1000206", "GL89 6471 0001 0002 06"},
    {"LI21088100002324013AA", "08810", "2324013AA", "LI21 0881 0000 2324 013A A"},
    {"PL61109010140000071219812874", "10901014", "71219812874", "PL61 1090 1014 0000 0712 1981 2874"},
};

TEST(IBAN, TheSpecimensAreValidSplitAndPrintedAndRebuiltFromTheirParts)
{
    for (const GueltigeIBAN &m : Muster) {
        const QString iban = QString::fromLatin1(m.iban);
        SCOPED_TRACE(m.iban);
        TIBAN t;
        EXPECT_TRUE(t.IsIBAN(iban));
        EXPECT_EQ(t.ErrorCode(), 0);
        t.SetIBAN(iban);
        EXPECT_EQ(t.ErrorCode(), 0);
        EXPECT_TRUE(t.GetValid());
        EXPECT_EQ(t.ErrorCode(), 0);
        EXPECT_EQ(t.GetCountry(), iban.left(2));
        EXPECT_EQ(t.GetBankCodeFromIBAN(), QLatin1String(m.bankleitzahl));
        const QString konto = t.GetAccountNumberFromIBAN(true);
        EXPECT_EQ(konto, QLatin1String(m.konto));
        EXPECT_EQ(t.GetAccountNumberFromIBAN(false), iban.mid(4 + int(qstrlen(m.bankleitzahl))));
        EXPECT_EQ(t.GetIBANPaperFormat(), QLatin1String(m.papier));

        // As the database upgrade does: country, bank code and account give the IBAN back.
        TIBAN neu;
        neu.SetCountry(iban.left(2));
        neu.SetBankCode(QLatin1String(m.bankleitzahl));
        neu.SetBankAccount(konto);
        EXPECT_EQ(neu.GetIBAN(), iban);
        EXPECT_EQ(neu.ErrorCode(), 0);
        EXPECT_TRUE(neu.GetValid());
    }
}

TEST(IBAN, WrongTextsFailTheChecksWithTheirCodes)
{
    struct Fall
    {
        const char *text;
        bool isIBAN;
        int codeIsIBAN;
        bool valid;
        int codeValid;
    };
    const Fall faelle[] = {
        // Correct IBANs of countries without a layout: only the generic check passes.
        {"GB82WEST12345698765432", true, 0, false, -150},
        {"FR1420041010050500013M02606", true, 0, false, -150},
        // One wrong check digit, two account digits swapped.
        {"DE88370400440532013000", false, 0, false, 0},
        {"DE89370400440532031000", false, 0, false, 0},
        // Too short or too long for any IBAN; the DE layout wants 22 characters.
        {"DE89", false, -160, false, -150},
        {"DE8937040044053201300000000000000000", false, -160, false, -150},
        {"DE89 3704 0044 0532 0130 00", false, -170, false, -150},
        // A character outside 0-9 and A-Z at the right length reaches the remainder.
        {"DE89370400440532-13000", false, -170, false, -140},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.text);
        const QString s = QString::fromLatin1(f.text);
        TIBAN t;
        EXPECT_EQ(t.IsIBAN(s), f.isIBAN);
        EXPECT_EQ(t.ErrorCode(), f.codeIsIBAN);
        t.SetIBAN(s);
        EXPECT_EQ(t.GetValid(), f.valid);
        EXPECT_EQ(t.ErrorCode(), f.codeValid);
    }
    // A correct IBAN in lower case is refused by the generic check, not converted.
    TIBAN t;
    EXPECT_FALSE(t.IsIBAN(QStringLiteral("de89370400440532013000")));
    EXPECT_EQ(t.ErrorCode(), -170);
    EXPECT_FALSE(t.IsIBAN(QString(4, QLatin1Char('1'))));
    EXPECT_EQ(t.ErrorCode(), -160);
    EXPECT_FALSE(t.IsIBAN(QStringLiteral("DE89370400440532013000") + QString(13, QLatin1Char('0'))));
    EXPECT_EQ(t.ErrorCode(), -160);
    EXPECT_TRUE(t.IsIBAN(QStringLiteral("DE89370400440532013000")));
    EXPECT_EQ(t.ErrorCode(), 0);
}

TEST(IBAN, BuildingPadsTheAccountButNeverCutsIt)
{
    struct Fall
    {
        const char *land, *bank, *konto, *iban;
        bool valid;
        int codeValid;
    };
    const Fall faelle[] = {
        {"DE", "37040044", "532013000", "DE89370400440532013000", true, 0},
        {"DE", "12345678", "12345", "DE21123456780000012345", true, 0},
        {"DE", "12345678", "1234567890", "DE87123456781234567890", true, 0},
        {"DE", "12345678", "0000012345", "DE21123456780000012345", true, 0},
        // Longer than the layout: kept whole, so the result is too long for the country.
        {"DE", "12345678", "123456789012", "DE5912345678123456789012", false, -150},
        // No country: no padding and no letters, the IBAN starts with the check digits.
        {"", "12345678", "12345", "831234567812345", false, -150},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.iban);
        TIBAN t;
        t.SetCountry(QLatin1String(f.land));
        t.SetBankCode(QLatin1String(f.bank));
        t.SetBankAccount(QLatin1String(f.konto));
        EXPECT_EQ(t.GetIBAN(), QLatin1String(f.iban));
        EXPECT_EQ(t.ErrorCode(), 0);
        EXPECT_EQ(t.GetValid(), f.valid);
        EXPECT_EQ(t.ErrorCode(), f.codeValid);
        // The parts stay as they were given.
        EXPECT_EQ(t.BankCode(), QLatin1String(f.bank));
        EXPECT_EQ(t.BankAccount(), QLatin1String(f.konto));
    }
    // A lower-case country is upper-cased on the way in; a dash in the bank code is reported.
    TIBAN t;
    t.SetCountry(QStringLiteral("deutschland"));
    EXPECT_EQ(t.GetCountry(), QStringLiteral("DE"));
    t.SetBankCode(QStringLiteral("1234-678"));
    t.SetBankAccount(QStringLiteral("12345"));
    t.GetIBAN();
    EXPECT_EQ(t.ErrorCode(), -140);
}

TEST(IBAN, TheStateFollowsTheAssignedTextAndEmptyObjectsReportTheirCodes)
{
    // A leading blank and lower case stay in the text; the country is what the first two
    // characters make.
    TIBAN t;
    t.SetIBAN(QStringLiteral(" de89370400440532013000"));
    EXPECT_EQ(t.ErrorCode(), -190);
    EXPECT_EQ(t.GetCountry(), QStringLiteral("D"));
    EXPECT_EQ(t.ErrorCode(), 0);
    EXPECT_FALSE(t.GetValid());
    EXPECT_EQ(t.ErrorCode(), -150);
    EXPECT_EQ(t.Metrics().nLenIBAN, 0);

    // Cleaning drops blanks, dashes and lower-case letters and leaves the code alone.
    EXPECT_EQ(t.IBANSaeubern(QStringLiteral("de21 1234-5678")), QStringLiteral("2112345678"));
    EXPECT_EQ(t.IBANSaeubern(QStringLiteral(" DE89 3704.0044/0532\t0130 00 ")), QStringLiteral("DE89370400440532013000"));
    EXPECT_EQ(t.IBANSaeubern(QString()), QString());
    EXPECT_EQ(t.ErrorCode(), -150);

    struct Land
    {
        const char *code;
        bool gueltig, unterstuetzt;
    };
    for (const Land &l : {Land{"DE", true, true}, Land{"de", false, false}, Land{"FO", true, true}, Land{"GL", true, true},
                          Land{"FR", true, false}, Land{"D", false, false}, Land{"DEU", false, false}, Land{"D1", false, false}}) {
        SCOPED_TRACE(l.code);
        EXPECT_EQ(t.IsCountryValid(QLatin1String(l.code)), l.gueltig);
        EXPECT_EQ(t.IsCountrySupported(QLatin1String(l.code)), l.unterstuetzt);
    }
    EXPECT_EQ(t.ErrorCode(), -150);

    // The splitting of a built IBAN, with and without its leading zeros.
    TIBAN k;
    k.SetIBAN(QStringLiteral("DE21123456780000012345"));
    EXPECT_EQ(k.GetAccountNumberFromIBAN(true), QStringLiteral("12345"));
    EXPECT_EQ(k.GetAccountNumberFromIBAN(false), QStringLiteral("0000012345"));
    EXPECT_EQ(k.GetBankCodeFromIBAN(), QStringLiteral("12345678"));
    k.SetIBAN(QStringLiteral("DE2112345678000000000"));
    EXPECT_EQ(k.GetAccountNumberFromIBAN(false), QStringLiteral("000000000"));
    EXPECT_EQ(k.GetAccountNumberFromIBAN(true), QString());
    // A country with no layout gives no parts.
    k.SetIBAN(QStringLiteral("GB82WEST12345698765432"));
    EXPECT_EQ(k.GetBankCodeFromIBAN(), QString());
    EXPECT_EQ(k.ErrorCode(), 0);

    // Nothing stored.
    struct Leer
    {
        const char *was;
        std::function<QString(TIBAN &)> lesen;
        int code;
    };
    const Leer leer[] = {
        {"Papierformat", [](TIBAN &i) { return i.GetIBANPaperFormat(); }, -110},
        {"Bankleitzahl", [](TIBAN &i) { return i.GetBankCodeFromIBAN(); }, -190},
        {"Konto", [](TIBAN &i) { return i.GetAccountNumberFromIBAN(true); }, -180},
        {"Land", [](TIBAN &i) { return i.GetCountry(); }, -130},
    };
    for (const Leer &l : leer) {
        SCOPED_TRACE(l.was);
        TIBAN i;
        EXPECT_EQ(i.ErrorCode(), 0);
        EXPECT_EQ(l.lesen(i), QString());
        EXPECT_EQ(l.code, i.ErrorCode());
        // Blanks count as nothing stored.
        TIBAN b;
        b.SetIBAN(QStringLiteral("   "));
        if (QLatin1String(l.was) != QLatin1String("Land")) {
            EXPECT_EQ(l.lesen(b), QString());
            EXPECT_EQ(l.code, b.ErrorCode());
        }
    }
    // The country of an IBAN without a country of its own.
    TIBAN c;
    c.SetIBAN(QStringLiteral("CH9300762011623852957"));
    EXPECT_EQ(c.GetCountry(), QStringLiteral("CH"));
    EXPECT_EQ(c.ErrorCode(), 0);
}

TEST(IBAN, TheLayoutTableKnowsItsTenCountriesOnly)
{
    TIBANMetrics m;
    m.nLenIBAN = 7;
    GetIBANMetrics(QStringLiteral("XX"), m);
    EXPECT_EQ(m.nErrorCode, -190);
    EXPECT_EQ(m.nLenIBAN, 7);
    TIBANMetrics z;
    GetIBANMetrics(QStringLiteral("de"), z);
    EXPECT_EQ(z.nErrorCode, -190);
    EXPECT_EQ(z.nLenIBAN, 0);
    EXPECT_EQ(z.nStartBLZ, 0);
    EXPECT_TRUE(z.nMask.isEmpty());

    struct Zeile
    {
        const char *land;
        std::uint16_t lenIBAN, lenBLZ, lenKTO, startChk, lenChk;
        const char *mask;
    };
    const Zeile zeilen[] = {
        {"AT", 20, 5, 11, 0, 0, ">ll99 aaaa aaaa aaaa aaaa;0;_"},  {"CH", 21, 5, 12, 0, 0, ">ll99 aaaa aaaa aaaa aaaa a;0;_"},
        {"DE", 22, 8, 10, 0, 0, ">ll99 9999 9999 9999 9999 99;0;_"}, {"DK", 18, 4, 10, 18, 1, ">ll99 aaaa aaaa aaaa aa;0;_"},
        {"FO", 18, 4, 10, 18, 1, ">ll99 aaaa aaaa aaaa aa;0;_"},  {"GL", 18, 4, 10, 18, 1, ">ll99 aaaa aaaa aaaa aa;0;_"},
        {"LI", 21, 5, 12, 0, 0, ">ll99 aaaa aaaa aaaa aaaa a;0;_"}, {"LU", 20, 3, 13, 0, 0, ">ll99 aaaa aaaa aaaa aaaa;0;_"},
        {"NL", 18, 4, 10, 0, 0, ">ll99 aaaa aaaa aaaa aa;0;_"},  {"PL", 28, 8, 16, 11, 1, ">ll99 aaaa aaaa aaaa aaaa aaaa aa;0;_"},
    };
    for (const Zeile &r : zeilen) {
        SCOPED_TRACE(r.land);
        TIBANMetrics x;
        x.nErrorCode = 5;
        GetIBANMetrics(QLatin1String(r.land), x);
        EXPECT_EQ(x.nErrorCode, 0);
        EXPECT_EQ(x.nLenIBAN, r.lenIBAN);
        EXPECT_EQ(x.nStartBLZ, 5);
        EXPECT_EQ(x.nLenBLZ, r.lenBLZ);
        EXPECT_EQ(x.nStartKTO, 5 + r.lenBLZ);
        EXPECT_EQ(x.nLenKTO, r.lenKTO);
        EXPECT_EQ(x.nStartChk, r.startChk);
        EXPECT_EQ(x.nLenChk, r.lenChk);
        EXPECT_EQ(x.nMask, QLatin1String(r.mask));
        // Bank code and account make the whole rest of the IBAN.
        EXPECT_EQ(4 + x.nLenBLZ + x.nLenKTO, x.nLenIBAN);
    }
}

} // namespace

namespace {

TEST(IBAN, EveryResettingOperationStartsFromAClearCodeAndTheLengthLimitsHold)
{
    // Each operation below follows one that left an error behind.
    struct Fall
    {
        const char *was;
        std::function<void(TIBAN &)> lauf;
    };
    const Fall faelle[] = {
        {"Valid", [](TIBAN &t) { EXPECT_TRUE(t.GetValid()); }},
        {"Konto", [](TIBAN &t) { EXPECT_EQ(t.GetAccountNumberFromIBAN(true), QStringLiteral("532013000")); }},
        {"Bankleitzahl", [](TIBAN &t) { EXPECT_EQ(t.GetBankCodeFromIBAN(), QStringLiteral("37040044")); }},
        {"Land", [](TIBAN &t) { EXPECT_EQ(t.GetCountry(), QStringLiteral("DE")); }},
        {"IsIBAN", [](TIBAN &t) { EXPECT_TRUE(t.IsIBAN(QStringLiteral("DE89370400440532013000"))); }},
        {"Bauen", [](TIBAN &t) { t.SetBankCode(QStringLiteral("37040044")); t.SetBankAccount(QStringLiteral("532013000")); t.GetIBAN(); }},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        TIBAN t;
        t.SetIBAN(QStringLiteral("DE89370400440532013000"));
        EXPECT_FALSE(t.IsIBAN(QStringLiteral("1234")));
        ASSERT_EQ(t.ErrorCode(), -160);
        f.lauf(t);
        EXPECT_EQ(t.ErrorCode(), 0);
    }

    // Two leading blanks leave no country: the IBAN's first two characters stand in, without error.
    TIBAN b;
    b.SetIBAN(QStringLiteral("  DE89370400440532013000"));
    EXPECT_EQ(b.ErrorCode(), -190);
    EXPECT_EQ(b.GetCountry(), QStringLiteral("  "));
    EXPECT_EQ(b.ErrorCode(), 0);

    // 5 and 34 characters are lengths an IBAN may have; Z is a letter like the others.
    TIBAN t;
    t.IsIBAN(QStringLiteral("12345"));
    EXPECT_EQ(t.ErrorCode(), 0);
    t.IsIBAN(QString(34, QLatin1Char('1')));
    EXPECT_EQ(t.ErrorCode(), 0);
    t.IsIBAN(QStringLiteral("ZZ00123"));
    EXPECT_EQ(t.ErrorCode(), 0);
    EXPECT_EQ(t.IBANSaeubern(QStringLiteral("AZ-az09")), QStringLiteral("AZ09"));
    EXPECT_TRUE(t.IsCountryValid(QStringLiteral("ZA")));
    EXPECT_TRUE(t.IsCountryValid(QStringLiteral("AZ")));
}

} // namespace
