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
    for (const Bank &b : {Bank{"37040044", "Commerzbank", "COBADEFFXXX"}, Bank{"21050170", "Förde Sparkasse", "NOLADE21KIE"}}) {
        SCOPED_TRACE(b.blz);
        QString name, blz = QLatin1String(b.blz), bic;
        EXPECT_EQ(Global()->glBankDaten->BankdatenErmitteln(nullptr, name, blz, bic, false), 1);
        EXPECT_EQ(name, QString::fromUtf8(b.name));
        EXPECT_EQ(bic, QLatin1String(b.bic));
    }
    // Every stored account's IBAN is valid and names a bank of the list.
    db::FbCursor c(&firma.dm->IB_ConnectionMain);
    c.sql() << QStringLiteral("select LABEL, BANKING_IBAN, COUNTRY, BANKCODE, BANKING_ACCOUNTNO from BAS_BANKINGACCOUNTS "
                              "where (ID > 0) and (BANKING_IBAN <> '')");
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
        // "Konto-Nr." and "BLZ:" read what the IBAN holds, as the editor fills them from it.
        if (c.field(QStringLiteral("COUNTRY")).asString() == QLatin1String("DE")) {
            EXPECT_EQ(c.field(QStringLiteral("BANKCODE")).asString(), t.GetBankCodeFromIBAN());
            EXPECT_EQ(c.field(QStringLiteral("BANKING_ACCOUNTNO")).asString(), t.GetAccountNumberFromIBAN(true));
        }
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
