/*
 * Runs the import's value mapping against a demo company's database and checks both the statements
 * it builds and the rows they leave. The fixture stages a few customer rows inside one transaction
 * and hands that transaction to the processing object under test. From there the path is the same
 * in most tests: build the lists of source texts, set or check their targets, turn the options
 * into update statements under a step number, then compare the statements or run them and read the
 * staged rows back. The lists must exist before statements for read values can be made from them.
 * Nothing is committed; teardown rolls the transaction back, so tests do not see each other's
 * rows.
 */
#include "import/uUN_Datenverarbeitung.h"
#include "import/uUN_Importlog.h"
#include "OwnTransactionRead.h"

#include "DemoCompany.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "03_Kleinstammdaten/SessionData.h"
#include "platform/db/FbConnection.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/memtable/MemTable.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Shared fixture. The processing object keeps raw pointers to the transaction and the log, so it
// is declared after both and destroyed before them. The helpers all work inside the same
// transaction, which is how they see rows that are not committed.
class Wertezuordnungen : public ::testing::Test
{
protected:
    testsupport::DemoCompany firma;
    std::unique_ptr<db::FbTransaction> t;
    TImportLog log;
    std::unique_ptr<TVerarbeitungsVorgang> v;

    // A failed assertion here skips the test body, but googletest still calls TearDown, possibly
    // with t and v unset. Session data is loaded before the processing object is created.
    void SetUp() override
    {
        ASSERT_TRUE(firma.created());
        ASSERT_EQ(ferolt::lookups::loadSessionData(*Global()), 0);
        t = std::make_unique<db::FbTransaction>(companycontext::require(nullptr).connection);
        t->start();
        // Three staged customers: r1 and r3 with a firm's name, r2 a private person.
        sql("insert into SYS_IMPORT_CONTACTS (ID, CONTACTTYPE, IMPORT_MODE, NAME1, NAME2, MAIN_ADDRESS_COUNTRY_STR, "
            "DEL_ADDRESS_COUNTRY_STR, MAIN_PERSON_SALUTATION_STR, SALUTATORY_ADDRESS_STR) values "
            "(1, 1, 0, 'Müller & Söhne GmbH', 'Rabatt 50%', 'DE', 'DEU', 'Herr', 'Moin')");
        // Differs from row 1 in the ways the tests need: NAME1 is empty but not null, and "Rabatt
        // 500" would match an unescaped "50%" pattern. Row 3 leaves NAME2 null as the third case.
        sql("insert into SYS_IMPORT_CONTACTS (ID, CONTACTTYPE, IMPORT_MODE, NAME1, NAME2, MAIN_ADDRESS_COUNTRY_STR, "
            "DEL_ADDRESS_COUNTRY_STR, MAIN_PERSON_SALUTATION_STR) values "
            "(2, 1, 0, '', 'Rabatt 500', 'Deutschland', 'Nur Lieferland', 'Frau')");
        sql("insert into SYS_IMPORT_CONTACTS (ID, CONTACTTYPE, IMPORT_MODE, NAME1, MAIN_ADDRESS_COUNTRY_STR, "
            "INV_ADDRESS_COUNTRY_STR) values (3, 1, 0, 'Müller & Söhne GmbH', 'deu', 'DEU')");
        // A fourth row with a quote inside its country text. It has no salutation and no delivery
        // country, so it also stands for rows without a source text.
        sql("insert into SYS_IMPORT_CONTACTS (ID, CONTACTTYPE, IMPORT_MODE, NAME1, MAIN_ADDRESS_COUNTRY_STR) "
            "values (4, 1, 0, 'X', 'O''Land')");
        v = std::make_unique<TVerarbeitungsVorgang>(t.get(), &log);
        v->vervVisuelleVerarbeitung = false;
        // Found duplicates update only the read columns; read were the name and the countries.
        v->SetzeImportmodusFuerGefundeneDuplikate(idaKunden, imAktualisierenNurEingeleseneFelder);
        // The field arrays count from zero while the kinds start above it, hence the - 1. Which
        // columns are listed here shows up in the statements: with the mode set above, a listed
        // column gets the filter IMPORT_MODE <> 4, an unlisted one such as DEL_ADDRESS_COUNTRY_STR
        // gets IMPORT_MODE <> 3.
        v->vervEingeleseneFelder[idaKunden - 1] = {TImportFeld{QStringLiteral("NAME1")}, TImportFeld{QStringLiteral("NAME2")},
                                                   TImportFeld{QStringLiteral("MAIN_ADDRESS_COUNTRY_STR")}};
        v->vervDublettenFelder[idaKunden - 1] = {TImportFeld{QStringLiteral("NAME1"), QStringLiteral("Firma")},
                                                 TImportFeld{QStringLiteral("NAME2"), QStringLiteral("Zusatz")}};
    }
    void TearDown() override
    {
        // Goes first because it still points to the transaction that is rolled back next.
        v.reset();
        // t is null when SetUp stopped before creating it.
        if (t && t->isActive())
            t->rollback();
        ferolt::lookups::releaseSessionData(*Global());
    }
    // Decodes as UTF-8 so that the umlauts in the literals arrive intact, and runs in t so that
    // the change disappears with the rollback.
    void sql(const char *s) { companycontext::require(nullptr).connection->executeImmediate(QString::fromUtf8(s), t.get()); }
    // Reads the first value of the select through t; another transaction would not see the
    // uncommitted staged rows.
    QVariant wert(const QString &select)
    {
        return firstValue(companycontext::require(nullptr).connection, t.get(), select);
    }
    // Source text to target of a mapping table.
    QList<QPair<QString, QVariant>> tabelle(const char *name)
    {
        // The result is a copy in table order, so a test can keep it and compare it with a later
        // state. Reading moves the table's own cursor to its end.
        QList<QPair<QString, QVariant>> z;
        memtable::MemTable *m = v->Zuordnungstabelle(QString::fromLatin1(name));
        for (m->first(); !m->eof(); m->next())
            z.append({m->field(QStringLiteral("SOURCEVALUE")).asString(), m->field(QStringLiteral("TARGETVALUE")).value()});
        return z;
    }
    // Tells two cases apart: a listed text without a target gives a null value, an unlisted text
    // gives the marker string, which is not null. With toInt() the marker becomes 0, so an
    // expected 0 would not prove that the text is listed.
    QVariant ziel(const char *name, const QString &quelle)
    {
        for (const auto &[q, z] : tabelle(name))
            if (q == quelle)
                return z;
        return QStringLiteral("<nicht gelistet>");
    }
    // Stands in for the user choosing a target. A text that is not listed changes nothing and
    // reports nothing, so a misspelt source only shows in a later expectation.
    void zielSetzen(const char *name, const QString &quelle, const QVariant &z)
    {
        memtable::MemTable *m = v->Zuordnungstabelle(QString::fromLatin1(name));
        for (m->first(); !m->eof(); m->next())
            if (m->field(QStringLiteral("SOURCEVALUE")).asString() == quelle) {
                m->edit();
                m->field(QStringLiteral("TARGETVALUE")).setValue(z);
                m->post();
            }
    }
    using Erwartet = QList<QPair<QString, QVariantList>>;
    // Compares text and parameter values in order; parameter names are not compared, they show
    // only as :W1, :W2 in the text. The size assertion protects the indexing below, but it leaves
    // just this helper, and the calling test carries on.
    static void vergleichen(const QList<ImportScript::Anweisung> &ist, const Erwartet &soll)
    {
        ASSERT_EQ(ist.size(), soll.size());
        for (int i = 0; i < ist.size(); ++i) {
            EXPECT_EQ(ist[i].Text, soll[i].first) << i;
            QVariantList werte;
            for (const auto &p : ist[i].Parameter)
                werte << p.second;
            EXPECT_EQ(werte, soll[i].second) << ist[i].Text.toStdString();
        }
    }
    // Runs the statements of one step in their order, which matters because a later update
    // overwrites an earlier one. The options of that step must have been processed first. A
    // failure ends this helper, not the test.
    void ausfuehren(int schritt)
    {
        ImportScript s;
        for (const auto &a : v->Zuordnungsanweisungen(schritt))
            s.Hinzufuegen(a.Text, a.Parameter);
        ASSERT_TRUE(s.Ausfuehren(*t)) << s.FehlerText().toStdString();
    }
};

// Follows the lists from proposal to completeness: a table is complete once each listed text has a
// usable target, and building it again must keep targets that were set by hand.
TEST_F(Wertezuordnungen, ValueListsProposeTheirTargetsAndStayAsTheyWere)
{
    v->LaenderWertelistenErstellen(idaKunden);
    // Two-letter code, country name and three-letter code all lead to "DE".
    EXPECT_EQ(ziel("HauptanschriftLandWertezuordnung", QStringLiteral("DE")).toString(), QStringLiteral("DE"));
    EXPECT_EQ(ziel("HauptanschriftLandWertezuordnung", QStringLiteral("Deutschland")).toString(), QStringLiteral("DE"));
    EXPECT_EQ(ziel("LieferanschriftLandWertezuordnung", QStringLiteral("DEU")).toString(), QStringLiteral("DE"));
    EXPECT_EQ(ziel("RechnungsanschriftLandWertezuordnung", QStringLiteral("DEU")).toString(), QStringLiteral("DE"));
    // The match respects case: "DEU" was proposed as "DE" above, "deu" gets no target and stays
    // open.
    EXPECT_TRUE(ziel("HauptanschriftLandWertezuordnung", QStringLiteral("deu")).isNull());
    EXPECT_TRUE(ziel("HauptanschriftLandWertezuordnung", QStringLiteral("O'Land")).isNull());
    // DE, Deutschland, deu and O'Land, one from each staged row. Two of them have no target yet,
    // which is why the next check is false.
    EXPECT_EQ(tabelle("HauptanschriftLandWertezuordnung").size(), 4);
    EXPECT_FALSE(v->LaenderWertezuordnungKomplett(idaKunden, atHauptAdresse));

    v->AnsprechpartnerAnredenWertelistenErstellen(idaKunden);
    EXPECT_EQ(ziel("HauptansprechpartnerAnredenWertezuordnung", QStringLiteral("Herr")).toString(), QStringLiteral("Herr"));
    EXPECT_EQ(ziel("HauptansprechpartnerAnredenWertezuordnung", QStringLiteral("Frau")).toString(), QStringLiteral("Frau"));
    EXPECT_TRUE(v->AnsprechpartnerAnredenWertezuordnungKomplett(idaKunden, aptHauptAnsprechpartner));
    EXPECT_TRUE(v->AnsprechpartnerAnredenWertezuordnungKomplett(idaKunden, aptLieferAnsprechpartner)) << "an empty table";

    v->KontaktBriefanredenWertelistenErstellen(idaKunden);
    // "Moin" is proposed as "-", and this does not count as a target: the table is still
    // incomplete. The rows without a letter salutation add no entry.
    EXPECT_EQ(ziel("KontaktBriefanredenWertezuordnung", QStringLiteral("Moin")).toString(), QStringLiteral("-"));
    EXPECT_FALSE(v->KontaktBriefanredenWertezuordnungKomplett(idaKunden));

    // Made again, as on every change of the kind's tab: nothing doubled, the targets kept.
    zielSetzen("HauptanschriftLandWertezuordnung", QStringLiteral("deu"), QStringLiteral("DE"));
    zielSetzen("HauptanschriftLandWertezuordnung", QStringLiteral("O'Land"), QStringLiteral("AT"));
    // The two open texts now have targets, so the same check that failed above passes.
    EXPECT_TRUE(v->LaenderWertezuordnungKomplett(idaKunden, atHauptAdresse));
    // A snapshot of texts, targets and order; the comparison after rebuilding would notice a
    // doubled entry, a lost target or a changed sequence.
    const auto vorher = tabelle("HauptanschriftLandWertezuordnung");
    v->LaenderWertelistenErstellen(idaKunden);
    EXPECT_EQ(tabelle("HauptanschriftLandWertezuordnung"), vorher);
    EXPECT_TRUE(v->LaenderWertezuordnungKomplett(idaKunden, atHauptAdresse));
}

// The kind is derived from the content of another column. The option gives up to three statements
// run in order: a default for the rows, one for rows that pass the test, one for rows that fail
// it.
TEST_F(Wertezuordnungen, KindByAnotherColumnIsBoundAndRunsOnTheStagedRows)
{
    TDatenZuordnungsoptionen o;
    o.dzoZuordnungsoption = dzoAndereFelder;
    o.dzoQuellfeld = QStringLiteral("NAME1");
    o.dzoTextPruefArt = tpaLaengeGroesser0;
    o.dzoZielWert = QStringLiteral("2");
    o.dzoZielWertSonst = QStringLiteral("1");
    v->ArtTypWertezuordnungsoptionenVerarbeiten(idaKunden, o);
    const QString u = QStringLiteral("update SYS_IMPORT_CONTACTS set CONTACTKIND = :W1 where ");
    // Each statement's first parameter is the value written. The default 2 goes to all rows the
    // filter admits, then the later statements overwrite it. The failing case names null
    // explicitly, because char_length of null is null and a comparison with 0 would miss such a
    // row.
    vergleichen(v->Zuordnungsanweisungen(2),
                {{u + QStringLiteral("(IMPORT_MODE <> 3)"), {2}},
                 {u + QStringLiteral("(char_length(NAME1) > 0) and (IMPORT_MODE <> 3)"), {2}},
                 {u + QStringLiteral("((char_length(NAME1) = 0) or (NAME1 is null)) and (IMPORT_MODE <> 3)"), {1}}});
    ausfuehren(2);
    EXPECT_EQ(wert("select CONTACTKIND from SYS_IMPORT_CONTACTS where ID = 1").toInt(), 2);
    // Row 2 has an empty NAME1: the default writes 2, the length test does not match, and the
    // third statement then sets 1.
    EXPECT_EQ(wert("select CONTACTKIND from SYS_IMPORT_CONTACTS where ID = 2").toInt(), 1);
    EXPECT_EQ(wert("select CONTACTKIND from SYS_IMPORT_CONTACTS where ID = 3").toInt(), 2);

    // "enthält" with a typed "%": it matches itself.
    o.dzoQuellfeld = QStringLiteral("NAME2");
    o.dzoTextPruefArt = tpaEnthaelt;
    o.dzoPruefText = QStringLiteral("50%");
    v->ArtTypWertezuordnungsoptionenVerarbeiten(idaKunden, o);
    ASSERT_EQ(v->Zuordnungsanweisungen(2).size(), 3);
    // Parameter 0 is the target and parameter 1 the pattern. The C++ literal stands for %50\%%:
    // the outer signs are wildcards, the escaped one is the typed character.
    EXPECT_EQ(v->Zuordnungsanweisungen(2)[1].Parameter[1].second.toString(), QStringLiteral("%50\\%%"));
    // The default statement comes first again, so values left by the previous run do not influence
    // this one.
    ausfuehren(2);
    EXPECT_EQ(wert("select CONTACTKIND from SYS_IMPORT_CONTACTS where ID = 1").toInt(), 2);
    // "Rabatt 500" contains "50" but not "50%". Without the escape this row would match and become
    // 2.
    EXPECT_EQ(wert("select CONTACTKIND from SYS_IMPORT_CONTACTS where ID = 2").toInt(), 1);
    // NAME2 null: neither statement, the default stays.
    EXPECT_EQ(wert("select CONTACTKIND from SYS_IMPORT_CONTACTS where ID = 3").toInt(), 2);

    // "=": the null row keeps the default too.
    o.dzoTextPruefArt = tpaEntpsricht;
    o.dzoPruefText = QStringLiteral("Rabatt 500");
    // The targets are swapped so that the match on row 2 yields 1, which differs from the default
    // 2 and therefore proves that the matching statement ran.
    o.dzoZielWert = QStringLiteral("1");
    o.dzoZielWertSonst = QStringLiteral("2");
    v->ArtTypWertezuordnungsoptionenVerarbeiten(idaKunden, o);
    ausfuehren(2);
    EXPECT_EQ(wert("select CONTACTKIND from SYS_IMPORT_CONTACTS where ID = 1").toInt(), 2);
    EXPECT_EQ(wert("select CONTACTKIND from SYS_IMPORT_CONTACTS where ID = 2").toInt(), 1);

    // A tested column outside the offered list, and a target that is no number: no statement.
    o.dzoQuellfeld = QStringLiteral("NAME1; delete from BAS_CONTACTS");
    v->ArtTypWertezuordnungsoptionenVerarbeiten(idaKunden, o);
    // One statement is left where a valid option gave three: both the matching and the failing
    // branch are gone. The column name becomes part of the statement text, where a parameter
    // cannot stand in for it.
    EXPECT_EQ(v->Zuordnungsanweisungen(2).size(), 1);
    o.dzoQuellfeld = QStringLiteral("NAME1");
    o.dzoZielWert = QStringLiteral("zwei");
    v->ArtTypWertezuordnungsoptionenVerarbeiten(idaKunden, o);
    // The value for the failing case is still the valid number "2", yet its statement is dropped
    // together with the one for "zwei"; half an option is not written.
    EXPECT_EQ(v->Zuordnungsanweisungen(2).size(), 1);
}

// Checks the mappings that exist once per address slot: order of the statements, their filters,
// carrying a target over to the other slots, and values derived from a salutation.
TEST_F(Wertezuordnungen, CountriesAndSalutationsMapTheirSlots)
{
    v->LaenderWertelistenErstellen(idaKunden);
    v->LaenderWertezuordnungsoptionenVerarbeiten(idaKunden);
    const auto &l = v->Zuordnungsanweisungen(5);
    ASSERT_GE(l.size(), 3);
    // The defaults of the three slots come first, in the order main, delivery, invoice. Only the
    // main country was marked as read in SetUp, so it has the filter <> 4 and the other two have
    // <> 3.
    EXPECT_EQ(l[0].Text, QStringLiteral("update SYS_IMPORT_CONTACTS set MAIN_ADDRESS_COUNTRY = :W1 where (IMPORT_MODE <> 4)"));
    EXPECT_EQ(l[0].Parameter[0].second.toString(), QStringLiteral("DE"));
    EXPECT_EQ(l[1].Text, QStringLiteral("update SYS_IMPORT_CONTACTS set DEL_ADDRESS_COUNTRY = :W1 where (IMPORT_MODE <> 3)"));
    EXPECT_EQ(l[2].Text, QStringLiteral("update SYS_IMPORT_CONTACTS set INV_ADDRESS_COUNTRY = :W1 where (IMPORT_MODE <> 3)"));
    // Statements for single texts follow the defaults, otherwise the default would overwrite the
    // mapped value.
    EXPECT_EQ(l[3].Text, QStringLiteral("update SYS_IMPORT_CONTACTS set MAIN_ADDRESS_COUNTRY = :W1 where "
                                        "(MAIN_ADDRESS_COUNTRY_STR = :W2) and (IMPORT_MODE <> 4)"));

    // Alignment: the delivery table's "DEU" as AT changes the other tables where they list it.
    v->LaenderzuordnungenAngleichen(atLieferAdresse, QStringLiteral("DEU"), QStringLiteral("AT"));
    // Alignment changes existing entries and adds none: the main table lists "deu" but not "DEU",
    // so it stays without it.
    EXPECT_EQ(ziel("HauptanschriftLandWertezuordnung", QStringLiteral("DEU")).toString(), QStringLiteral("<nicht gelistet>"));
    EXPECT_EQ(ziel("RechnungsanschriftLandWertezuordnung", QStringLiteral("DEU")).toString(), QStringLiteral("AT"));
    const auto haupt = tabelle("HauptanschriftLandWertezuordnung");
    v->LaenderzuordnungenAngleichen(atLieferAdresse, QStringLiteral("Nur Lieferland"), QStringLiteral("CH"));
    // "Nur Lieferland" occurs in the delivery table alone, so both other tables must remain as
    // they were.
    EXPECT_EQ(tabelle("HauptanschriftLandWertezuordnung"), haupt);
    EXPECT_EQ(tabelle("RechnungsanschriftLandWertezuordnung").size(), 1);

    // The main slot's salutation was read, its letter salutation and gender were not: every
    // statement of a slot tests the slot's salutation column.
    v->vervEingeleseneFelder[idaKunden - 1] << TImportFeld{QStringLiteral("MAIN_PERSON_SALUTATION_STR")};
    v->AnsprechpartnerAnredenWertelistenErstellen(idaKunden);
    v->AnsprechpartnerAnredenWertezuordnungsoptionenVerarbeiten(idaKunden);
    const auto &a = v->Zuordnungsanweisungen(11);
    // Nine defaults, the main slot's two values and its six derived statements.
    ASSERT_EQ(a.size(), 9 + 2 + 6);
    // The nine defaults are grouped by target column, three slots each: salutations at 0 to 2,
    // letter salutations at 3 to 5, genders at 6 to 8.
    EXPECT_EQ(a[0].Text, QStringLiteral("update SYS_IMPORT_CONTACTS set MAIN_PERSON_SALUTATION = :W1 where (IMPORT_MODE <> 4)"));
    EXPECT_EQ(a[1].Text, QStringLiteral("update SYS_IMPORT_CONTACTS set DEL_PERSON_SALUTATION = :W1 where (IMPORT_MODE <> 3)"));
    EXPECT_EQ(a[3].Text, QStringLiteral("update SYS_IMPORT_CONTACTS set MAIN_PERSON_SALUTAT_ADDRESS = :W1 where (IMPORT_MODE <> 4)"));
    EXPECT_EQ(a[6].Text, QStringLiteral("update SYS_IMPORT_CONTACTS set MAIN_PERSON_GENDER = :W1 where (IMPORT_MODE <> 4)"));
    EXPECT_EQ(a[8].Text, QStringLiteral("update SYS_IMPORT_CONTACTS set INV_PERSON_GENDER = :W1 where (IMPORT_MODE <> 3)"));
    // Positions 9 and 10 write the mapped salutations; the derived statements start here. They
    // test MAIN_PERSON_SALUTATION, the column those two have just filled, so they must run after
    // them. The _STR is null condition keeps a value that was read from being replaced by a
    // derived one.
    EXPECT_EQ(a[11].Text, QStringLiteral("update SYS_IMPORT_CONTACTS set MAIN_PERSON_SALUTAT_ADDRESS = :W1 where "
                                         "(MAIN_PERSON_SALUTATION = :W2) and (MAIN_PERSON_SALUTAT_ADDRESS_STR is null) and "
                                         "(IMPORT_MODE <> 4)"));
    EXPECT_EQ(a[16].Text, QStringLiteral("update SYS_IMPORT_CONTACTS set MAIN_PERSON_GENDER = :W1 where "
                                         "(MAIN_PERSON_SALUTATION = :W2) and (MAIN_PERSON_GENDER_STR is null) and "
                                         "(IMPORT_MODE <> 4)"));
    ausfuehren(11);
    // Row 1 goes from "Herr" to the mapped salutation and from there to letter salutation and
    // gender 1. The braces stay in the stored text; this step does not fill in the name.
    EXPECT_EQ(wert("select MAIN_PERSON_SALUTAT_ADDRESS from SYS_IMPORT_CONTACTS where ID = 1").toString(),
              QStringLiteral("Sehr geehrter Herr {Nachname}"));
    EXPECT_EQ(wert("select MAIN_PERSON_GENDER from SYS_IMPORT_CONTACTS where ID = 1").toInt(), 1);
    EXPECT_EQ(wert("select MAIN_PERSON_SALUTAT_ADDRESS from SYS_IMPORT_CONTACTS where ID = 2").toString(),
              QStringLiteral("Sehr geehrte Frau {Nachname}"));
    EXPECT_EQ(wert("select MAIN_PERSON_GENDER from SYS_IMPORT_CONTACTS where ID = 2").toInt(), 2);

    // Contact persons: "Familie" derives nothing.
    sql("insert into SYS_IMPORT_PERSONS (ID, IMPORT_MODE, SALUTATION_STR) values (1, 0, 'Familie')");
    v->AnsprechpartnerAnredenWertelistenErstellen(idaAnsprechpartner);
    v->AnsprechpartnerAnredenWertezuordnungsoptionenVerarbeiten(idaAnsprechpartner);
    // Derived statements are recognised by their _STR is null condition.
    int abgeleitet = 0;
    for (const auto &s : v->Zuordnungsanweisungen(11))
        if (s.Text.contains(QStringLiteral("_STR is null"))) {
            ++abgeleitet;
            for (const auto &p : s.Parameter)
                EXPECT_NE(p.second.toString(), QStringLiteral("Familie")) << s.Text.toStdString();
        }
    // Also proves that the loop checked something; without the count it would pass with no derived
    // statement at all.
    EXPECT_EQ(abgeleitet, 4);
}

// A direct assignment writes one value to the rows without looking at a source text, after the
// default statement.
TEST_F(Wertezuordnungen, LetterSalutationsDirectAndNull)
{
    TDatenZuordnungsoptionen o;
    o.dzoZuordnungsoption = dzoDirekteZuordnung;
    // The typed word NULL becomes a real null parameter, not the four-letter text.
    o.dzoZielWert = QStringLiteral("NULL");
    v->KontaktBriefanredenWertezuordnungsoptionenVerarbeiten(idaKunden, o);
    ASSERT_EQ(v->Zuordnungsanweisungen(8).size(), 2);
    EXPECT_TRUE(v->Zuordnungsanweisungen(8)[1].Parameter[0].second.isNull());
    o.dzoZielWert = QStringLiteral("Liebe Leute");
    v->KontaktBriefanredenWertezuordnungsoptionenVerarbeiten(idaKunden, o);
    ausfuehren(8);
    // Row 4 has no letter salutation of its own, and the direct assignment reaches it all the
    // same.
    EXPECT_EQ(wert("select SALUTATORY_ADDRESS from SYS_IMPORT_CONTACTS where ID = 4").toString(), QStringLiteral("Liebe Leute"));
    o.dzoZielWert.clear();
    v->KontaktBriefanredenWertezuordnungsoptionenVerarbeiten(idaKunden, o);
    // An empty target adds no statement; just one remains, where a usable target gave two.
    EXPECT_EQ(v->Zuordnungsanweisungen(8).size(), 1);
}

} // namespace

// Uses step 3, the contact category, for mappings that read one column and write one column. A
// source text may be the label or the ID written as text.
TEST_F(Wertezuordnungen, OneColumnMappingsProposeByLabelOrIDAndWriteTheirColumn)
{
    // Takes a category from the database instead of a fixed number. ID > 0 keeps it distinct from
    // the default 0 expected for row 4 below. The label select repeats condition and order so that
    // both values come from the same record.
    const QVariant id = wert("select first 1 ID from SUP_CONTACT_CATEGORIES where CONTACTTYPE = 1 and ID > 0 order by ID");
    const QString label = wert("select first 1 LABEL_L01 from SUP_CONTACT_CATEGORIES where CONTACTTYPE = 1 and ID > 0 order by ID").toString();
    ASSERT_TRUE(id.isValid());
    // Row 1 receives the label, row 2 the ID as text, row 3 an unknown text, and row 4 stays
    // without one. The label sits inside a quoted literal, so its quotes are doubled. Passing both
    // values to one arg call keeps a percent sequence in the label from being replaced by the
    // second value.
    companycontext::require(nullptr).connection->executeImmediate(
        QStringLiteral("update SYS_IMPORT_CONTACTS set CONTACT_CATEGORY_STR = decode(ID, 1, '%1', 2, '%2', 3, 'Unbekannt') where ID < 4")
            .arg(QString(label).replace(QLatin1Char('\''), QStringLiteral("''")), id.toString()),
        t.get());
    v->WertelistenErstellen(3, idaKunden);
    EXPECT_EQ(ziel("KategorienWertezuordnung", label).toInt(), id.toInt());
    EXPECT_EQ(ziel("KategorienWertezuordnung", id.toString()).toInt(), id.toInt());
    EXPECT_TRUE(ziel("KategorienWertezuordnung", QStringLiteral("Unbekannt")).isNull());
    EXPECT_FALSE(v->WertezuordnungKomplett(3, idaKunden));
    zielSetzen("KategorienWertezuordnung", QStringLiteral("Unbekannt"), id);
    EXPECT_TRUE(v->WertezuordnungKomplett(3, idaKunden));
    // A second list changes nothing.
    v->WertelistenErstellen(3, idaKunden);
    EXPECT_EQ(tabelle("KategorienWertezuordnung").size(), 3);
    EXPECT_TRUE(v->WertezuordnungKomplett(3, idaKunden));

    TDatenZuordnungsoptionen o;
    o.dzoZuordnungsoption = dzoEingeleseneWerte;
    v->WertezuordnungsoptionenVerarbeiten(3, idaKunden, o);
    const auto &a = v->Zuordnungsanweisungen(3);
    // The default and one statement for each of the three listed texts.
    ASSERT_EQ(a.size(), 4);
    EXPECT_EQ(a[0].Text, "update SYS_IMPORT_CONTACTS set CONTACT_CATEGORY = :W1 where (IMPORT_MODE <> 3)");
    // value(0) gives an empty pair when there is no parameter, so a missing one fails the
    // comparison instead of reading out of range.
    EXPECT_EQ(a[0].Parameter.value(0).second, QVariant(0));
    EXPECT_EQ(a[1].Text, "update SYS_IMPORT_CONTACTS set CONTACT_CATEGORY = :W1 where (CONTACT_CATEGORY_STR = :W2) and (IMPORT_MODE <> 3)");
    ausfuehren(3);
    for (int r = 1; r <= 3; ++r)
        EXPECT_EQ(wert(QStringLiteral("select CONTACT_CATEGORY from SYS_IMPORT_CONTACTS where ID = %1").arg(r)).toInt(), id.toInt()) << r;
    // No source text, so no mapped statement applies and the default 0 remains.
    EXPECT_EQ(wert("select CONTACT_CATEGORY from SYS_IMPORT_CONTACTS where ID = 4").toInt(), 0);

    // One value for all; a target that is no number gives no statement.
    struct Fall
    {
        const char *ziel;
        int anweisungen;
    };
    // "0" is a valid number and gives two statements, default and assignment; "x" is none and
    // leaves the default alone.
    for (const Fall &f : {Fall{"0", 2}, Fall{"x", 1}}) {
        o.dzoZuordnungsoption = dzoDirekteZuordnung;
        o.dzoZielWert = QString::fromLatin1(f.ziel);
        v->WertezuordnungsoptionenVerarbeiten(3, idaKunden, o);
        EXPECT_EQ(v->Zuordnungsanweisungen(3).size(), f.anweisungen) << f.ziel;
    }
    // Languages default to German.
    v->WertezuordnungsoptionenVerarbeiten(10, idaKunden, {});
    ASSERT_EQ(v->Zuordnungsanweisungen(10).size(), 1);
    EXPECT_EQ(v->Zuordnungsanweisungen(10)[0].Parameter.value(0).second, QVariant(1));
}

// Step 4 keeps two tables, one by name and one by country, and the option decides which of them is
// used. Step 9 shows a mapping where 0 does not count as a target.
TEST_F(Wertezuordnungen, ExemptionByNameOrCountryAndPriceListsNeedARealList)
{
    sql("update SYS_IMPORT_CONTACTS set TAXIDENTNO = 'DE123456789' where ID = 1");
    v->WertelistenErstellen(4, idaKunden);
    EXPECT_TRUE(v->UStBefreiungAlsNamensliste());
    // Only the name of row 1, which has just been given a tax number; the "X" of row 4 is not
    // listed.
    EXPECT_EQ(tabelle("UStBefreiungWertezuordnung").size(), 1);
    EXPECT_TRUE(ziel("UStBefreiungWertezuordnung", QStringLiteral("Müller & Söhne GmbH")).isNull());
    // The third argument picks the table to check: 1 is the list of names, 2 the list of
    // countries.
    EXPECT_FALSE(v->WertezuordnungKomplett(4, idaKunden, 1));
    EXPECT_EQ(tabelle("UStBefreiungLaenderWertezuordnung").size(), 4) << "DE, Deutschland, deu, O'Land";
    EXPECT_FALSE(v->WertezuordnungKomplett(4, idaKunden, 2)) << "the countries have no reason yet";
    v->WertelistenErstellen(4, idaKunden);
    EXPECT_EQ(tabelle("UStBefreiungWertezuordnung").size(), 1);
    // This 7 is compared in a statement but not run, because the step's options are processed
    // again before the next execution.
    zielSetzen("UStBefreiungWertezuordnung", QStringLiteral("Müller & Söhne GmbH"), 7);
    EXPECT_TRUE(v->WertezuordnungKomplett(4, idaKunden, 1));
    TDatenZuordnungsoptionen o;
    o.dzoZuordnungsoption = dzoEingeleseneWerte;
    v->WertezuordnungsoptionenVerarbeiten(4, idaKunden, o);
    vergleichen(v->Zuordnungsanweisungen(4),
                {{"update SYS_IMPORT_CONTACTS set VATEXEMPTIONID = :W1 where (IMPORT_MODE <> 3)", {0}},
                 {"update SYS_IMPORT_CONTACTS set VATEXEMPTIONID = :W1 where (NAME1 = :W2) and (IMPORT_MODE <> 3)",
                  {7, QStringLiteral("Müller & Söhne GmbH")}}});
    // By the country as read.
    zielSetzen("UStBefreiungLaenderWertezuordnung", QStringLiteral("Deutschland"), 3);
    // With this option the country table supplies the statements instead of the names.
    o.dzoZuordnungsoption = dzoAndereFelder;
    v->WertezuordnungsoptionenVerarbeiten(4, idaKunden, o);
    ausfuehren(4);
    EXPECT_EQ(wert("select VATEXEMPTIONID from SYS_IMPORT_CONTACTS where ID = 2").toInt(), 3);
    // The country text is matched as it was read: "Deutschland" has the target 3, while the "DE"
    // of row 1 has none and keeps the default 0.
    EXPECT_EQ(wert("select VATEXEMPTIONID from SYS_IMPORT_CONTACTS where ID = 1").toInt(), 0);

    // Price lists: no target and 0 are open alike.
    sql("update SYS_IMPORT_CONTACTS set PRICELISTID_STR = 'Sonderliste' where ID = 1");
    v->WertelistenErstellen(9, idaKunden);
    EXPECT_FALSE(v->WertezuordnungKomplett(9, idaKunden));
    zielSetzen("PreislistenWertezuordnung", QStringLiteral("Sonderliste"), 0);
    EXPECT_FALSE(v->WertezuordnungKomplett(9, idaKunden));
    zielSetzen("PreislistenWertezuordnung", QStringLiteral("Sonderliste"), 1);
    EXPECT_TRUE(v->WertezuordnungKomplett(9, idaKunden));
    v->WertezuordnungsoptionenVerarbeiten(9, idaKunden, {});
    // The mapped "Sonderliste" gives no statement here, since the default-constructed options do
    // not ask for the read values.
    ASSERT_EQ(v->Zuordnungsanweisungen(9).size(), 1);
    EXPECT_EQ(v->Zuordnungsanweisungen(9)[0].Parameter.value(0).second, QVariant(StandardPreislisteZuPreistyp(pptVerkaufspreise)));
    // Guards the comparison above, which would also hold if both sides were 0, a value this step
    // treats as open.
    EXPECT_GT(StandardPreislisteZuPreistyp(pptVerkaufspreise), 0);
}

// Step 14 has one table per person slot, numbered 1 main, 2 delivery, 3 invoice. "m" is staged in
// two slots to show the carry-over, "w" in the delivery slot alone.
TEST_F(Wertezuordnungen, GendersOfTheSlotsAreNumbersAndAlignedAcrossTheSlots)
{
    sql("update SYS_IMPORT_CONTACTS set MAIN_PERSON_GENDER_STR = 'm', DEL_PERSON_GENDER_STR = 'm' where ID = 1");
    sql("update SYS_IMPORT_CONTACTS set DEL_PERSON_GENDER_STR = 'w' where ID = 2");
    v->WertelistenErstellen(14, idaKunden);
    EXPECT_FALSE(v->WertezuordnungKomplett(14, idaKunden, 1));
    EXPECT_TRUE(v->WertezuordnungKomplett(14, idaKunden, 3)) << "an empty table is complete";
    zielSetzen("LieferansprechpartnerGeschlechtWertezuordnung", QStringLiteral("m"), QStringLiteral("1"));
    // zielSetzen changed the delivery table alone; this call passes the target of "m" on from slot
    // 2 to the other slots that list it.
    v->ZuordnungenAngleichen(14, 2, QStringLiteral("m"), QStringLiteral("1"));
    EXPECT_EQ(ziel("HauptansprechpartnerGeschlechtWertezuordnung", QStringLiteral("m")).toString(), "1");
    EXPECT_TRUE(v->WertezuordnungKomplett(14, idaKunden, 1));
    // "m" has its target, "w" is still open in this table.
    EXPECT_FALSE(v->WertezuordnungKomplett(14, idaKunden, 2)) << "w";
    zielSetzen("LieferansprechpartnerGeschlechtWertezuordnung", QStringLiteral("w"), QStringLiteral("2"));
    v->WertezuordnungsoptionenVerarbeiten(14, idaKunden);
    ausfuehren(14);
    // The target reached the main slot through the alignment alone, and the text "1" is read back
    // as a number.
    EXPECT_EQ(wert("select MAIN_PERSON_GENDER from SYS_IMPORT_CONTACTS where ID = 1").toInt(), 1);
    EXPECT_EQ(wert("select DEL_PERSON_GENDER from SYS_IMPORT_CONTACTS where ID = 2").toInt(), 2);
}

// A contact person's row has one title and one gender column, not three slots, so for these steps
// the second and third table stay empty.
TEST_F(Wertezuordnungen, AContactPersonFillsOnlyTheMainSlotsTables)
{
    sql("insert into SYS_IMPORT_PERSONS (ID, IMPORT_MODE, GENDER_STR, TITLE_STR) values (1, 0, 'w', 'Dr.')");
    for (int schritt : {13, 14}) {
        v->WertelistenErstellen(schritt, idaAnsprechpartner);
        const QStringList tabellen = v->Zuordnungstabellennamen(schritt);
        ASSERT_EQ(tabellen.size(), 3);
        EXPECT_EQ(tabelle(tabellen[0].toLatin1().constData()).size(), 1) << schritt;
        EXPECT_TRUE(tabelle(tabellen[1].toLatin1().constData()).isEmpty()) << schritt;
        EXPECT_TRUE(tabelle(tabellen[2].toLatin1().constData()).isEmpty()) << schritt;
    }
}

// Products use other columns with the same steps. SetUp chose the read-columns mode for customers
// only, so these statements carry <> 4 although no product column was marked as read.
TEST_F(Wertezuordnungen, ProductUnitsStockAndPriceListsOfEveryColumn)
{
    sql("insert into SYS_IMPORT_PRODUCTS (ID, IMPORT_MODE, ENTITYCODE_STR, KEEP_STOCK_RECORD_STR, PURCHPRICE_PRICELISTID_STR_05) "
        "values (1, 0, 'Stück', '-1', 'Liste fünf')");
    v->WertelistenErstellen(18, idaProdukte);
    EXPECT_EQ(ziel("EinheitenWertezuordnung", QStringLiteral("Stück")), QVariant(1));
    EXPECT_TRUE(v->WertezuordnungKomplett(18, idaProdukte));
    v->WertezuordnungsoptionenVerarbeiten(18, idaProdukte, {});
    vergleichen(v->Zuordnungsanweisungen(18), {{"update SYS_IMPORT_PRODUCTS set ENTITYCODE = :W1 where (IMPORT_MODE <> 4)", {1}}});

    v->WertelistenErstellen(19, idaProdukte);
    // The text "-1" is proposed as the number -1; the QVariant comparison checks that it is the
    // number.
    EXPECT_EQ(ziel("BestandsfuehrungWertezuordnung", QStringLiteral("-1")), QVariant(-1));
    v->WertezuordnungsoptionenVerarbeiten(19, idaProdukte, {});
    // One step, two target columns: the default 0 for stock keeping and -1 for allowing negative
    // stock.
    vergleichen(v->Zuordnungsanweisungen(19),
                {{"update SYS_IMPORT_PRODUCTS set KEEP_STOCK_RECORD = :W1 where (IMPORT_MODE <> 4)", {0}},
                 {"update SYS_IMPORT_PRODUCTS set STORC_ALLOW_NEGATIVE_STOCK = :W1 where (IMPORT_MODE <> 4)", {-1}}});

    // Sale columns 01 to 05, then purchase columns 01 to 05, each with its default.
    v->WertelistenErstellen(9, idaProdukte);
    // "Liste fünf" was staged in purchase column 05, and purchase columns have a table of their
    // own, the second one.
    EXPECT_EQ(tabelle("PreislistenWertezuordnung2").size(), 1);
    EXPECT_FALSE(v->WertezuordnungKomplett(9, idaProdukte));
    v->WertezuordnungsoptionenVerarbeiten(9, idaProdukte, {});
    const auto &a = v->Zuordnungsanweisungen(9);
    // Five sale and five purchase columns with one default each. Index 4 is therefore sale column
    // 05 and index 9 purchase column 05.
    ASSERT_EQ(a.size(), 10);
    EXPECT_EQ(a[4].Text, "update SYS_IMPORT_PRODUCTS set SALEPRICE_PRICELISTID_05 = :W1 where (IMPORT_MODE <> 4)");
    EXPECT_EQ(a[9].Text, "update SYS_IMPORT_PRODUCTS set PURCHPRICE_PRICELISTID_05 = :W1 where (IMPORT_MODE <> 4)");
    EXPECT_EQ(a[9].Parameter.value(0).second, QVariant(StandardPreislisteZuPreistyp(pptEinkaufspreise)));
}

// The lists of one staging table are made from one reading of its rows: each list holds only the
// texts of its own column and condition, in their sorted order, once, blanks left out; lists that
// share a mapping table fill it slot after slot.
TEST_F(Wertezuordnungen, ListsOfOneTableKeepEachColumnApart)
{
    // ADDRESS_KIND decides the table: 2 goes to delivery, 3 to invoice, 1 and null to the main
    // address. The blank country of row 6 must appear nowhere.
    sql("insert into SYS_IMPORT_ADDRESSES (ID, IMPORT_MODE, ADDRESS_KIND, COUNTRY_STR) values (1, 0, 2, 'Dänemark')");
    sql("insert into SYS_IMPORT_ADDRESSES (ID, IMPORT_MODE, ADDRESS_KIND, COUNTRY_STR) values (2, 0, 3, 'AT')");
    sql("insert into SYS_IMPORT_ADDRESSES (ID, IMPORT_MODE, ADDRESS_KIND, COUNTRY_STR) values (3, 0, null, 'Deutschland')");
    sql("insert into SYS_IMPORT_ADDRESSES (ID, IMPORT_MODE, ADDRESS_KIND, COUNTRY_STR) values (4, 0, 1, 'DE')");
    sql("insert into SYS_IMPORT_ADDRESSES (ID, IMPORT_MODE, ADDRESS_KIND, COUNTRY_STR) values (5, 0, 2, 'AT')");
    sql("insert into SYS_IMPORT_ADDRESSES (ID, IMPORT_MODE, ADDRESS_KIND, COUNTRY_STR) values (6, 0, 3, ' ')");
    v->LaenderWertelistenErstellen(idaAnschriften);
    const auto quellen = [&](const char *name) {
        QStringList q;
        for (const auto &[quelle, ziel] : tabelle(name))
            q << quelle;
        return q;
    };
    EXPECT_EQ(quellen("HauptanschriftLandWertezuordnung"), (QStringList{"DE", "Deutschland"}));
    EXPECT_EQ(quellen("LieferanschriftLandWertezuordnung"), (QStringList{"AT", "Dänemark"}));
    EXPECT_EQ(quellen("RechnungsanschriftLandWertezuordnung"), (QStringList{"AT"}));

    // The customers' three address columns: each slot its own texts only, after those it held.
    v->LaenderWertelistenErstellen(idaKunden);
    // The two texts already held stay in front and are not doubled; the new ones follow. Capital
    // letters sort before small ones, which puts "O'Land" ahead of "deu".
    EXPECT_EQ(quellen("HauptanschriftLandWertezuordnung"), (QStringList{"DE", "Deutschland", "O'Land", "deu"}));
    // Sorting applies to the texts added by one build, not to the whole table: "DEU" stands behind
    // the "Dänemark" held from before.
    EXPECT_EQ(quellen("LieferanschriftLandWertezuordnung"), (QStringList{"AT", "Dänemark", "DEU", "Nur Lieferland"}));
    EXPECT_EQ(quellen("RechnungsanschriftLandWertezuordnung"), (QStringList{"AT", "DEU"}));

    sql("insert into SYS_IMPORT_PRODUCTS (ID, IMPORT_MODE, SALEPRICE_PRICELISTID_STR_01, SALEPRICE_PRICELISTID_STR_03, "
        "PURCHPRICE_PRICELISTID_STR_02) values (1, 0, 'Zweite', 'Erste', 'Einkauf')");
    sql("insert into SYS_IMPORT_PRODUCTS (ID, IMPORT_MODE, SALEPRICE_PRICELISTID_STR_01, SALEPRICE_PRICELISTID_STR_02) "
        "values (2, 0, 'Dritte', 'Zweite')");
    v->WertelistenErstellen(9, idaProdukte);
    // Column 01 gives "Dritte" and "Zweite" in sorted order, column 02 adds nothing because
    // "Zweite" is already there, and column 03 appends "Erste" at the end.
    EXPECT_EQ(quellen("PreislistenWertezuordnung"), (QStringList{"Dritte", "Zweite", "Erste"}));
    EXPECT_EQ(quellen("PreislistenWertezuordnung2"), (QStringList{"Einkauf"}));
}

// The salutations are read with the countries; made after them, they are the staged rows' texts
// of that moment, whatever was written between, and so the other way round.
TEST_F(Wertezuordnungen, ListsReadTogetherAreThoseOfTheStagedRowsWhenMade)
{
    // Takes the processing object as a parameter because this test creates its own objects and
    // leaves the fixture's v alone.
    const auto quellen = [&](TVerarbeitungsVorgang &p, const QString &name) {
        QStringList q;
        memtable::MemTable *m = p.Zuordnungstabelle(name);
        for (m->first(); !m->eof(); m->next())
            q << m->field(QStringLiteral("SOURCEVALUE")).asString();
        return q;
    };
    struct Fall
    {
        const char *zwischen; // written between the two lists, or nothing
        bool anredenZuerst;
        QStringList erste, zweite, dritte; // the three slots of the list made second
    };
    // The first five cases build countries and then salutations, the last two the reverse. The
    // writes between cover update, insert and delete. In the last case "O'Land" becomes "AT",
    // which must then sort first.
    const QList<Fall> faelle{
        {nullptr, false, {"Frau", "Herr"}, {}, {}},
        {"update SYS_IMPORT_CONTACTS set MAIN_PERSON_SALUTATION_STR = 'Divers' where ID = 2", false, {"Divers", "Herr"}, {}, {}},
        {"insert into SYS_IMPORT_CONTACTS (ID, CONTACTTYPE, IMPORT_MODE, DEL_PERSON_SALUTATION_STR) values (5, 1, 0, 'Familie')",
         false, {"Frau", "Herr"}, {"Familie"}, {}},
        {"delete from SYS_IMPORT_CONTACTS where ID = 1", false, {"Frau"}, {}, {}},
        {"update SYS_IMPORT_CONTACTS set INV_PERSON_SALUTATION_STR = MAIN_PERSON_SALUTATION_STR", false, {"Frau", "Herr"}, {}, {"Frau", "Herr"}},
        {nullptr, true, {"DE", "Deutschland", "O'Land", "deu"}, {"DEU", "Nur Lieferland"}, {"DEU"}},
        {"update SYS_IMPORT_CONTACTS set MAIN_ADDRESS_COUNTRY_STR = 'AT' where ID = 4", true, {"AT", "DE", "Deutschland", "deu"},
         {"DEU", "Nur Lieferland"}, {"DEU"}},
    };
    for (const Fall &f : faelle) {
        const std::string name = (f.zwischen ? f.zwischen : "nothing written") + std::string(f.anredenZuerst ? ", salutations first" : "");
        // Undoes the write of each case, so every case starts from the rows of SetUp and the
        // savepoint name can be used again.
        t->savepoint(QStringLiteral("FALL"));
        {
            // A new object per case: tables keep the texts they held, so a shared one would carry
            // entries from one case to the next.
            TVerarbeitungsVorgang p(t.get(), &log);
            p.vervVisuelleVerarbeitung = false;
            if (f.anredenZuerst)
                p.AnsprechpartnerAnredenWertelistenErstellen(idaKunden);
            else
                p.LaenderWertelistenErstellen(idaKunden);
            // Falls between the two builds. Texts remembered from the first reading would now be
            // out of date, and the second list would show it.
            if (f.zwischen)
                sql(f.zwischen);
            if (f.anredenZuerst)
                p.LaenderWertelistenErstellen(idaKunden);
            else
                p.AnsprechpartnerAnredenWertelistenErstellen(idaKunden);
            // The tables of whichever list was built second, in slot order to fit erste, zweite
            // and dritte.
            const QStringList tabellen = f.anredenZuerst ? QStringList{"HauptanschriftLandWertezuordnung", "LieferanschriftLandWertezuordnung",
                                                                       "RechnungsanschriftLandWertezuordnung"}
                                                         : QStringList{"HauptansprechpartnerAnredenWertezuordnung",
                                                                       "LieferansprechpartnerAnredenWertezuordnung",
                                                                       "RechnungsansprechpartnerAnredenWertezuordnung"};
            EXPECT_EQ(quellen(p, tabellen[0]), f.erste) << name;
            EXPECT_EQ(quellen(p, tabellen[1]), f.zweite) << name;
            EXPECT_EQ(quellen(p, tabellen[2]), f.dritte) << name;
            // The same as a reading of its own makes it.
            TVerarbeitungsVorgang frisch(t.get(), &log);
            // This object builds both lists with no write between them, so it shows what the
            // current rows yield whatever order p used.
            frisch.vervVisuelleVerarbeitung = false;
            frisch.LaenderWertelistenErstellen(idaKunden);
            frisch.AnsprechpartnerAnredenWertelistenErstellen(idaKunden);
            for (const QString &tabelle : tabellen)
                EXPECT_EQ(quellen(p, tabelle), quellen(frisch, tabelle)) << name << " " << tabelle.toStdString();
        }
        // Both processing objects were destroyed with the inner block, before the rows they read
        // are put back.
        t->rollbackToSavepoint(QStringLiteral("FALL"));
    }
}
