/*
 * Checks how company data and bank accounts are read from the database. The fixture logs on before
 * each test, so the tests insert or change rows afterwards and must load again to see them.
 * Company data also writes to the shared installation object, whose country the fixture presets.
 * Bank accounts are loaded into one list that serves index and ID lookups, the pick list and the
 * menu, while the counts per contact also include deleted accounts.
 */
#include "LookupTestDatabase.h"

#include "configuration/uUN_Konfiguration_FirmenAngaben.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"

#include <QMenu>

using namespace ferolt::configuration;

namespace {

class CompanyData : public lookuptest::LookupTestDatabase
{
protected:
    void SetUp() override
    {
        logon();
        // A known starting value, so that a test can tell a country that was kept from one that
        // was overwritten.
        inst.global().glInstallation->isLand = QStringLiteral("DE");
    }
    void account(int id, int type, int kind, int contact, int isDefault, int deleted, const char *label)
    {
        // The label is filled in last, so a percent sign in it cannot be taken for a placeholder
        // by a later arg(). The account number 1200 is the same for all rows and is checked again
        // through FiBuKonto.
        sql(QStringLiteral("insert into BAS_BANKINGACCOUNTS (ID, ACCOUNT_TYPE, KIND, CONTACTID, DEFAULT_ACCOUNT, DELETED, LABEL, "
                           "FINANCIALACCOUNT) values (%1, %2, %3, %4, %5, %6, '%7', 1200)")
                .arg(id).arg(type).arg(kind).arg(contact).arg(isDefault).arg(deleted).arg(QString::fromUtf8(label)));
    }
};

TEST_F(CompanyData, CompanyRowAndTheInstallationCountry)
{
    TFirmenAngaben f;
    // Loading succeeds with 0 even before a company row is inserted, and leaves the name empty.
    ASSERT_EQ(f.FirmenAngabenAusDatenbankHolen(nullptr), 0);
    EXPECT_TRUE(f.faName.isEmpty());
    EXPECT_FALSE(f.faKleinunternehmerregelungAktiv);
    EXPECT_EQ(inst.global().glInstallation->isLand, QStringLiteral("DE"));

    sql("insert into BAS_COMPANY (ID, NAME1, CITY, COUNTRY, SMALL_BUSINESS_LAW, TAXIDENTNO) "
        "values (1, 'Muster GmbH', 'Wien', '', -1, 'ATU123')");
    ASSERT_EQ(f.FirmenAngabenAusDatenbankHolen(nullptr), 0);
    EXPECT_EQ(f.faName, QStringLiteral("Muster GmbH"));
    EXPECT_TRUE(f.faKleinunternehmerregelungAktiv);
    EXPECT_EQ(f.faUmsatzsteuerIdentnummer, QStringLiteral("ATU123"));
    EXPECT_EQ(inst.global().glInstallation->isLand, QStringLiteral("DE")); // an empty country keeps it

    sql("update BAS_COMPANY set COUNTRY = 'AT'");
    ASSERT_EQ(f.FirmenAngabenAusDatenbankHolen(nullptr), 0);
    // A country that is not empty replaces the one in the shared installation object.
    EXPECT_EQ(inst.global().glInstallation->isLand, QStringLiteral("AT"));
}

TEST_F(CompanyData, BankAccountsOwnOnesAndDefault)
{
    TBankKonten b;
    ASSERT_EQ(b.BankKontenAusDatenbankHolen(nullptr), 0);
    EXPECT_EQ(b.StandardFirmenKonto().Id, 0);
    // Only the schema's account of credit offsets, which is nobody's own.
    EXPECT_EQ(b.bkHoleBankKonto(0).Id, -100);
    // An index past the end returns a substitute with the ID -1000 instead of failing.
    EXPECT_EQ(b.bkHoleBankKonto(1).Id, -1000);
    EXPECT_TRUE(b.EigeneKonten().isEmpty());

    account(0, 1, 1, 0, -1, 0, "Nullkonto");
    account(2, 1, 1, 0, 0, 0, "Girokonto");
    account(3, 2, 1, 0, 0, 0, "Online");
    account(4, 3, 1, 0, 0, 0, "Kasse");
    account(5, 4, 1, 0, 0, 0, "Transit");
    account(6, 0, 1, 0, 0, 0, "Ohne Typ");
    account(7, 1, 0, 42, 0, 0, "Kundenkonto");
    account(8, 1, 0, 42, 0, 0, "Zweites Kundenkonto");
    account(9, 1, 1, 0, 0, -1, "Gelöscht");
    ASSERT_EQ(b.BankKontenAusDatenbankHolen(nullptr), 0);
    // Eight of the nine inserted accounts, as ID 9 is deleted, plus the schema's account.
    EXPECT_EQ(b.Anzahl(), 9);
    // IDs 2 to 6 remain: 7 and 8 belong to contact 42 and have kind 0, and 9 is deleted.
    EXPECT_EQ(b.EigeneKonten().size(), 5); // ID 0 is no own account
    // The default may still be the account with ID 0, although it is missing from the own
    // accounts.
    EXPECT_EQ(b.StandardFirmenKonto().Bezeichnung, QStringLiteral("Nullkonto"));
    EXPECT_EQ(b.bkHoleBankKonto(-1).Id, -1000);
    EXPECT_EQ(b.bkHoleBankKonto(b.Anzahl()).Id, -1000);
    EXPECT_EQ(b.bkHoleBankKontoZuID(7).KontaktID, 42);
    EXPECT_EQ(b.bkHoleBankKontoZuID(7).FiBuKonto, 1200);
    EXPECT_EQ(b.bkHoleBankKontoZuID(9).Id, -1000);

    ferolt::ui::PickItemList items;
    // With all type flags off, the two fixed entries and the account of type 0 remain; that
    // account appears in both lists tested here.
    ASSERT_EQ(b.ComboboxFuellen_EigeneKonten(&items, true, true, false, false, false, false, false), 0);
    EXPECT_EQ(items.descriptions(), (QStringList{QStringLiteral("(Konto auswählen)"), QStringLiteral("Bei Zahlung abfragen"),
                                                 QStringLiteral("Ohne Typ")}));
    // The third flag admits type 1 and the fifth type 3, so "Online" (2) and "Transit" (4) stay
    // out.
    ASSERT_EQ(b.ComboboxFuellen_EigeneKonten(&items, false, false, true, false, true, false, false), 0);
    EXPECT_EQ(items.descriptions(), (QStringList{QStringLiteral("Girokonto"), QStringLiteral("Kasse"), QStringLiteral("Ohne Typ")}));
    EXPECT_EQ(b.ComboboxFuellen_EigeneKonten(nullptr, true, true, true, true, true, true, false), 0);

    QMenu menu;
    menu.addAction(QStringLiteral("alt"));
    // Filling replaces the earlier content, so "alt" is gone afterwards. The type 4 account
    // "Transit" is not offered.
    ASSERT_EQ(b.MenuItemFuerHerkunftsZuweisungFuellen(&menu), 0);
    QStringList captions;
    for (QAction *a : menu.actions())
        captions << a->text();
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Girokonto"), QStringLiteral("Online"), QStringLiteral("Kasse"),
                                     QStringLiteral("Ohne Typ")}));
    // Each action is tied to its account by the ID in data(): "Online" has ID 3.
    EXPECT_EQ(menu.actions().at(1)->data().toInt(), 3);
    EXPECT_EQ(b.MenuItemFuerHerkunftsZuweisungFuellen(nullptr), 0);

    // Offline and online accounts with an ID above 1; deleted ones count too.
    EXPECT_EQ(b.HoleAnzahlDerBankkontenZuKontaktID(nullptr, 0), 3);
    // Contact 0 above counts IDs 2, 3 and the deleted 9. Contact 42 counts 7 and 8, so kind plays
    // no part.
    EXPECT_EQ(b.HoleAnzahlDerBankkontenZuKontaktID(nullptr, 42), 2);
    EXPECT_EQ(b.HoleAnzahlDerBankkontenZuKontaktID(nullptr, 43), 0);

    sql("insert into BAS_CONTACT_BANKING_MANDATES (ID, BANKING_ACCOUNTID) values (1, 7)");
    sql("insert into BAS_CONTACT_BANKING_MANDATES (ID, BANKING_ACCOUNTID) values (2, 7)");
    EXPECT_EQ(b.HoleAnzahlDerBankingMandateZuBankKontoID(nullptr, 7, 0), 2);
    // The last argument is a mandate ID to leave out: without mandate 2, one of the two on account
    // 7 remains. The 0 above excludes none.
    EXPECT_EQ(b.HoleAnzahlDerBankingMandateZuBankKontoID(nullptr, 7, 2), 1);
    EXPECT_EQ(b.HoleAnzahlDerBankingMandateZuBankKontoID(nullptr, 8, 0), 0);
}

} // namespace
