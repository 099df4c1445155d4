/*
 * Tests the data of a whole session: loadSessionData builds the set of lookup lists, registers it
 * with the holder and loads the configuration, and releaseSessionData undoes this. Both work on
 * the TGlobal object of the fixture. In between, changes are marked on the holder or on the
 * configuration, and a single reload call on the holder picks them up. The tests change tables
 * without marking them to show that those lists stay as they were.
 */
#include "SettingsFixture.h"

#include "03_Kleinstammdaten/LookupLists.h"
#include "03_Kleinstammdaten/SessionData.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_Konfiguration_FirmenAngaben.h"
#include "configuration/uUN_Konfiguration_MehrwertSteuerSaetze.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Kleinstammdaten.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"

#include <gtest/gtest.h>

using namespace ferolt;
using testsupport::SettingsFixture;

namespace {

using S = TKleinstammdaten::Slot;

class SessionData : public ::testing::Test
{
protected:
    SessionData() : f(false) {}
    // The body runs before the member f is destroyed, so the lists are released while the global
    // object they are registered with still exists. A test that has already released them gets
    // here too, so a second release has to work.
    ~SessionData() override { lookups::releaseSessionData(f.inst.global()); }

    void sql(const QString &statement) { f.inst.ownerExecute(0, statement); }
    // The ID and label vary; the other values are the same for each account, so that all of them
    // count in BankKonten.
    void bankAccount(int id, const char *label)
    {
        sql(QStringLiteral("insert into BAS_BANKINGACCOUNTS (ID, ACCOUNT_TYPE, KIND, CONTACTID, DEFAULT_ACCOUNT, DELETED, "
                           "LABEL, FINANCIALACCOUNT) values (%1, 1, 1, 0, 0, 0, '%2', 1200)")
                .arg(id).arg(QString::fromUtf8(label)));
    }
    TGlobal &g() { return f.inst.global(); }

    SettingsFixture f;
};

TEST_F(SessionData, LogonLoadsEveryListAndSectionAndAMarkedChangeReloadsOnlyThatList)
{
    sql("insert into BAS_COMPANY (ID, NAME1, CITY, COUNTRY) values (1, 'Muster GmbH', 'Köln', 'DE')");
    sql("insert into SUP_PRODUCT_CATEGORIES (ID, LABEL_L01) values (4, 'Werkzeug')");
    bankAccount(1, "Hausbank");
    sql("insert into SUP_VATCODES (ID, COUNTRYID, YEAR_FROM, YEAR_UNTIL, VAT1_PERCENT, VAT2_PERCENT, VAT3_PERCENT, "
        "VAT4_PERCENT, STANDARD_VATCODE) values (901, 1, 2000, 2099, 19, 7, 0, 0, 1)");

    ASSERT_EQ(lookups::loadSessionData(g()), 0);
    lookups::LookupLists *lists = lookups::LookupLists::current();
    // Everything below goes through this pointer, so the test has to stop here if no set was
    // created.
    ASSERT_NE(lists, nullptr);
    TKleinstammdaten &holder = *g().glKleinstammdaten;
    // Goes through all slots up to ksdAnzahlSlots, so a slot added later without a registered list
    // fails here with its number.
    for (int slot = 0; slot < S::ksdAnzahlSlots; ++slot)
        EXPECT_TRUE(holder.CacheRegistriert(S(slot))) << slot;
    EXPECT_TRUE(holder.ksdKleinstammdatenGeladen);
    EXPECT_EQ(lists->ksdLaender.StandardLand().lISOCodeAlpha2, QStringLiteral("DE"));
    EXPECT_GE(lists->ksdWaehrungen.WaehrungsListe().size(), 3);
    EXPECT_EQ(lists->ksdProduktKategorien.NameZuID(4), QStringLiteral("Werkzeug"));

    TKonfiguration &k = *g().glKonfiguration;
    EXPECT_TRUE(k.KonfigurationGeladen());
    EXPECT_EQ(k.FirmenAngaben()->faName, QStringLiteral("Muster GmbH"));
    EXPECT_EQ(k.BankKonten()->Anzahl(), 2); // with the schema's account of credit offsets
    EXPECT_EQ(k.MehrwertSteuerSaetze()->Anzahl(), 1);
    // The amount formats follow the base currency of the session's currency list.
    EXPECT_FALSE(k.GrundEinstellungen()->AnzeigeFormatBetraege.isEmpty());
    EXPECT_EQ(k.GrundEinstellungen()->AnzeigeFormatBetraege, lists->ksdWaehrungen.StandardWaehrung().wrAnzeigeFormatBetraege);

    // Changes to three tables; only the category list is marked.
    sql("update SUP_PRODUCT_CATEGORIES set LABEL_L01 = 'Werkzeuge' where ID = 4");
    // This row and the second bank account are in the database before the reload. The lists must
    // still show the old state: no unit 9 and two accounts.
    sql("insert into SUP_PRODUCT_ENTITIES (ID, LABEL_L01, DEFAULT_ENTITY) values (9, 'Rolle', 0)");
    bankAccount(2, "Sparkasse");
    holder.AenderungRegistrieren(ksdaProduktKategorienAktualisieren);
    ASSERT_EQ(holder.GeaenderteKleinstammDatenAktualisieren(nullptr), 0);
    EXPECT_EQ(lists->ksdProduktKategorien.NameZuID(4), QStringLiteral("Werkzeuge"));
    EXPECT_EQ(lists->ksdProduktEinheiten.NameZuIDUndSprache(9, spDeutsch), QString());
    EXPECT_EQ(k.BankKonten()->Anzahl(), 2);

    // A marked bank-account change reaches the configuration through the same reload.
    k.AenderungRegistrieren(kfaBankdatenAktualisieren);
    ASSERT_EQ(holder.GeaenderteKleinstammDatenAktualisieren(nullptr), 0);
    EXPECT_EQ(k.BankKonten()->Anzahl(), 3);
    EXPECT_EQ(lists->ksdProduktEinheiten.NameZuIDUndSprache(9, spDeutsch), QString());
}

TEST_F(SessionData, ANewLogonReplacesTheSetAndLogoffReleasesIt)
{
    ASSERT_EQ(lookups::loadSessionData(g()), 0);
    // Added between the two loads and not marked: the second load reads everything anew, so the
    // row shows up without a mark.
    sql("insert into SUP_PRODUCT_CATEGORIES (ID, LABEL_L01) values (5, 'Farben')");
    ASSERT_EQ(lookups::loadSessionData(g()), 0);
    lookups::LookupLists *second = lookups::LookupLists::current();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->ksdProduktKategorien.NameZuID(5), QStringLiteral("Farben"));
    // The format has to agree with the currency list of the second set, since the first one has
    // been replaced.
    EXPECT_EQ(g().glKonfiguration->GrundEinstellungen()->AnzeigeFormatBetraege,
              second->ksdWaehrungen.StandardWaehrung().wrAnzeigeFormatBetraege);

    lookups::releaseSessionData(g());
    EXPECT_EQ(lookups::LookupLists::current(), nullptr);
    for (int slot = 0; slot < S::ksdAnzahlSlots; ++slot)
        EXPECT_FALSE(g().glKleinstammdaten->CacheRegistriert(S(slot))) << slot;
    // The release also empties the amount format, as the currency list it came from is gone.
    EXPECT_TRUE(g().glKonfiguration->GrundEinstellungen()->AnzeigeFormatBetraege.isEmpty());
}

TEST_F(SessionData, DocumentCategoriesAndNumberRangesReloadTheirLastKind)
{
    ASSERT_EQ(lookups::loadSessionData(g()), 0);
    lookups::LookupLists &lists = *lookups::LookupLists::current();
    // The schema may bring its own rows, so the test compares with a count taken beforehand and
    // not with a fixed number.
    const int kategorien = int(lists.ksdDokumentKategorien.DokumentKategorienListe().size());
    EXPECT_EQ(lists.ksdDokumentKategorien.LetzteArtNeuLaden(nullptr), 0); // none loaded yet: nothing
    EXPECT_EQ(lists.ksdDokumentKategorien.DokumentKategorienListe().size(), kategorien);

    // Loading one kind makes it the one that LetzteArtNeuLaden repeats. Before this call there was
    // none, although the session load had already filled the list.
    ASSERT_EQ(lists.ksdDokumentKategorien.DokumentKategorienListeAktualisieren(nullptr, dkaProdukte), 0);
    const int vorher = int(lists.ksdDokumentKategorien.DokumentKategorienListe().size());
    sql("insert into SUP_DOCUMENT_CATEGORIES (ID, CATEGORY, CATEGORY_TYPE, CATEGORY_FOLDERNO, ISACTIVE) "
        "values (901, 'Datenblätter', " + QString::number(int(dkaProdukte)) + ", 5, -1)");
    // A category of another kind. If the reload read all kinds, the count would grow by 2 and not
    // by 1.
    sql("insert into SUP_DOCUMENT_CATEGORIES (ID, CATEGORY, CATEGORY_TYPE, CATEGORY_FOLDERNO, ISACTIVE) "
        "values (902, 'Verträge', " + QString::number(int(dkaKunden)) + ", 6, -1)");
    EXPECT_EQ(lists.ksdDokumentKategorien.LetzteArtNeuLaden(nullptr), 0);
    EXPECT_EQ(lists.ksdDokumentKategorien.DokumentKategorienListe().size(), vorher + 1);

    ASSERT_EQ(lists.ksdNummernKreise.NummernkreisListeAktualisieren(nullptr, nkaRechnungen), 0);
    const int regeln = int(lists.ksdNummernKreise.NummernKreisListe().size());
    // Rule 911 belongs to the invoices just loaded, 912 to the customers. The reload must bring in
    // the first alone, which the count and the last ID below confirm together.
    for (const auto &[id, art] : {std::pair{911, int(nkaRechnungen)}, std::pair{912, int(nkaKunden)}})
        sql(QStringLiteral("insert into SUP_NUMERATION_RULES (ID, RULE_LABEL, ASSIGNED_TO, CONTACTID, USERID, DEFAULT_RULE) "
                           "values (%1, 'Regel %1', %2, 0, 7, 0)").arg(id).arg(art));
    EXPECT_EQ(lists.ksdNummernKreise.LetzteArtNeuLaden(nullptr), 0);
    EXPECT_EQ(lists.ksdNummernKreise.NummernKreisListe().size(), regeln + 1);
    EXPECT_EQ(lists.ksdNummernKreise.NummernKreisListe().last().nkID, 911);
}

} // namespace
