#include "DemoCompany.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "02_Bewegungsdaten/12_Bankdaten/IBAN/uUN_IBAN.h"
#include "02_Bewegungsdaten/12_Bankdaten/uUN_BankDatenRoutinen.h"
#include "platform/db/FbQuery.h"

#include <gtest/gtest.h>

namespace {

TEST(DemoBanks, TheDemoAccountsAreValidAndTheirBanksAreFoundByCode)
{
    ferolt::bankdata::installBankDaten();
    testsupport::DemoCompany firma;
    ASSERT_TRUE(firma.created());
    ASSERT_TRUE(Global()->glBankDaten);
    struct Bank
    {
        const char *blz, *name, *bic;
    };
    // With the Bundesbank's directory a code has its branches too (the lookup then offers its list):
    // the bank's own row names it.
    for (const Bank &b : {Bank{"37040044", "Commerzbank", "COBADEFFXXX"}, Bank{"21050170", "Förde Sparkasse", "NOLADE21KIE"},
                          Bank{"10010010", "Postbank", "PBNKDEFFXXX"}}) {
        SCOPED_TRACE(b.blz);
        db::FbQuery q(&firma.dm->IB_ConnectionMain);
        q.sql() << QStringLiteral("select first 1 BANKNAME, BIC from SYS_BANKCODES where BANKCODE = :BANKCODE and BANKGROUP = 1");
        q.param(QStringLiteral("BANKCODE")).setString(QLatin1String(b.blz));
        q.open();
        ASSERT_FALSE(q.eof());
        EXPECT_TRUE(q.field(QStringLiteral("BANKNAME")).asString().startsWith(QString::fromUtf8(b.name)));
        EXPECT_TRUE(q.field(QStringLiteral("BIC")).asString().startsWith(QLatin1String(b.bic).left(8)));
    }
    // Every stored account's IBAN is valid and names a bank of the list.
    db::FbCursor c(&firma.dm->IB_ConnectionMain);
    c.sql() << QStringLiteral("select LABEL, BANKING_IBAN from BAS_BANKINGACCOUNTS where (ID > 0) and (BANKING_IBAN <> '')");
    c.open();
    int konten = 0;
    for (; !c.eof(); c.next()) {
        ++konten;
        const QString iban = c.field(QStringLiteral("BANKING_IBAN")).asString();
        SCOPED_TRACE(iban.toStdString());
        TIBAN t;
        EXPECT_TRUE(t.IsIBAN(iban));
        t.SetIBAN(iban);
        EXPECT_TRUE(t.GetValid());
        // Some codes have several offices (the lookup would offer its list): the code is enough.
        db::FbQuery b(&firma.dm->IB_ConnectionMain);
        b.sql() << QStringLiteral("select count(*) from SYS_BANKCODES where BANKCODE = :BANKCODE");
        b.param(QStringLiteral("BANKCODE")).setString(t.GetBankCodeFromIBAN());
        b.open();
        EXPECT_GE(b.fieldByIndex(0).asInteger(), 1);
    }
    EXPECT_GE(konten, 1);
}

} // namespace
