/*
 * Checks the processing of staged import rows on its own: which steps are offered, how numbers and
 * IDs are assigned, how persons and addresses find their contacts, and how changed rows are
 * written back. Most tests stage rows by SQL in the fixture's transaction t, call a
 * TVerarbeitungsVorgang on the same transaction and read the staging tables again; records that
 * must already exist are committed separately through fest. The tests of the row walk at the end
 * use a small table in a fresh database and compare it with a plain row-by-row update or with
 * statements run beforehand.
 */
#include "import/uUN_Datenverarbeitung.h"
#include "import/uUN_Importlog.h"
#include "import/uUN_ImportTabellen.h"
#include "03_Kleinstammdaten/CheckPickList.h"
#include "OwnTransactionRead.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridView.h"

#include "DemoCompany.h"
#include "FreshDatabase.h"
#include "RowsAsText.h"
#include "NumberRules.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "platform/db/FbConnection.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/memtable/MemTable.h"
#include "platform/ui/DialogSeam.h"

#include <gtest/gtest.h>

#include <memory>

using ferolt::ui::ScriptedResponder;

namespace {

// Gives each test a demo company, one open transaction t for the staged rows, a log object and a
// responder that answers dialogs with OK and records them.
class Datenverarbeitung : public ::testing::Test
{
protected:
    testsupport::DemoCompany firma;
    // Held by pointer because the connection it needs exists only once the company has been
    // created in SetUp.
    std::unique_ptr<db::FbTransaction> t;
    TImportLog log;
    ScriptedResponder dialoge{ferolt::ui::ButtonOk};

    void SetUp() override
    {
        ASSERT_TRUE(firma.created());
        t = std::make_unique<db::FbTransaction>(companycontext::require(nullptr).connection);
        t->start();
    }
    // Staged rows are thrown away unless a test has committed them; fest and one of the tests do
    // so along the way.
    void TearDown() override
    {
        if (t->isActive())
            t->rollback();
    }
    void sql(const QString &s) { companycontext::require(nullptr).connection->executeImmediate(s, t.get()); }
    // Committed by the owner, outside the import's transaction (rules, fixed records).
    void fest(const QString &s)
    {
        db::FbTransaction w(companycontext::require(nullptr).connection);
        w.start();
        w.connection()->executeImmediate(s, &w);
        w.commit();
        // The import's snapshot starts again to see it.
        if (t && t->isActive()) {
            // Commits the import's transaction as well, so rows staged before a call of fest
            // become permanent and savepoints are lost. Tests therefore call fest first and stage
            // afterwards.
            t->commit();
            t->start();
        }
    }
    // Returns a marker text if there is no row, so that text can tell a missing row from a null
    // value. For zahl both end up as 0.
    QVariant wert(const QString &select)
    {
        const auto v = firstRowValue(companycontext::require(nullptr).connection, t.get(), select);
        return v ? *v : QVariant(QStringLiteral("<keine Zeile>"));
    }
    QString text(const QString &select) { return wert(select).toString(); }
    qint64 zahl(const QString &select) { return wert(select).toLongLong(); }

    // Creates an existing contact, committed, so that the checks against stock records find it.
    // Type 1 is used for customers and 2 for suppliers throughout these tests.
    void kunde(int id, int typ, const QString &nummer)
    {
        fest(QStringLiteral("insert into BAS_CONTACTS (ID, CONTACTTYPE, CONTACTNO, NAME1) values (%1, %2, '%3', 'Bestand %1')")
                 .arg(id)
                 .arg(typ)
                 .arg(nummer));
    }
    // A rule "<Teil>-<Nummer>" of the kind whose next running value is naechster.
    int regel(int id, int art, const QString &teil, qint64 naechster)
    {
        // The rule is created by the statements the helper returns; PART1 then receives the next
        // running value. With the part "T" and 10001 the first number given is T-10001.
        for (const QString &s : testsupport::NummernRegelAnlegen({id, art, QStringLiteral("Regel %1").arg(id), teil, 0, 0, false}))
            fest(s);
        fest(QStringLiteral("update SUP_NUMERATION_RULES set PART1 = %1 where ID = %2").arg(naechster).arg(id));
        return id;
    }
    // Stages one contact row in t. A null variant as the number is written as SQL null, anything
    // else as quoted text. The defaults, mode 0 and contact ID 0, describe a row that has not been
    // processed yet.
    void stageKontakt(int id, int typ, const QVariant &nummer, int modus = 0, int kontaktID = 0)
    {
        sql(QStringLiteral("insert into SYS_IMPORT_CONTACTS (ID, CONTACTTYPE, CONTACTNO, IMPORT_MODE, CONTACTID, NAME1) "
                           "values (%1, %2, %3, %4, %5, 'Zeile %1')")
                .arg(id)
                .arg(typ)
                .arg(nummer.isNull() ? QStringLiteral("null") : QLatin1Char('\'') + nummer.toString() + QLatin1Char('\''))
                .arg(modus)
                .arg(kontaktID));
    }
    QString nummerVon(int id) { return text(QStringLiteral("select CONTACTNO from SYS_IMPORT_CONTACTS where ID = %1").arg(id)); }
};

TEST_F(Datenverarbeitung, StepsFollowTheStagedKinds)
{
    for (int i = 1; i <= 2; ++i)
        stageKontakt(i, 1, QString());
    stageKontakt(3, 2, QString());
    for (int i = 1; i <= 3; ++i)
        sql(QStringLiteral("insert into SYS_IMPORT_PRODUCTS (ID, PRODUCTNO) values (%1, 'P%1')").arg(i));
    // Price type 2 makes these sale prices, so the flag for purchase prices has to stay off
    // although the table has rows.
    for (int i = 1; i <= 2; ++i)
        sql(QStringLiteral("insert into SYS_IMPORT_PRICES (ID, PRICETYPE) values (%1, 2)").arg(i));
    // Rows with ID 0 or below count as none.
    sql(QStringLiteral("insert into SYS_IMPORT_PERSONS (ID) values (0)"));
    sql(QStringLiteral("insert into SYS_IMPORT_ADDRESSES (ID) values (-1)"));

    TVerarbeitungsVorgang v(t.get(), &log);
    ASSERT_EQ(v.VerfuegbarkeitDerVerarbeitungsoptionenPruefen(), 0);
    // Collects the indexes of the steps offered for one kind, so that the whole selection can be
    // compared at once and an extra step is noticed as well as a missing one.
    const auto verfuegbar = [&](TImportDatenArt art) {
        QList<int> s;
        for (int i = 0; i < AnzahlVerarbeitungsSchritte; ++i)
            if (v.vervVerarbeitungsOptionen.voVerarbeitungsSchritte[art][i].vsVerfuegbar)
                s << i;
        return s;
    };
    // The step numbers are positions in the options array. Sale prices get step 9 alone; kinds
    // without staged rows above ID 0 get none.
    EXPECT_EQ(verfuegbar(idaKunden), (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
    EXPECT_EQ(verfuegbar(idaLieferanten), verfuegbar(idaKunden));
    EXPECT_EQ(verfuegbar(idaProdukte), (QList<int>{0, 1, 2, 3, 9, 15, 16, 17, 18, 19}));
    EXPECT_EQ(verfuegbar(idaVKPreise), (QList<int>{9}));
    EXPECT_TRUE(verfuegbar(idaEKPreise).isEmpty());
    EXPECT_TRUE(verfuegbar(idaInteressenten).isEmpty());
    EXPECT_TRUE(verfuegbar(idaAnsprechpartner).isEmpty());
    EXPECT_TRUE(verfuegbar(idaAnschriften).isEmpty());
    EXPECT_TRUE(v.vervVerarbeitungsOptionen.voKundenImportieren);
    EXPECT_TRUE(v.vervVerarbeitungsOptionen.voVKPreiseImportieren);
    EXPECT_FALSE(v.vervVerarbeitungsOptionen.voAnsprechpartnerImportieren);
    EXPECT_FALSE(v.vervVerarbeitungsOptionen.voEKPreiseImportieren);
}

// The contacts' kinds are found in the reading that also lists their countries and salutations:
// the kinds offered follow the rows with an ID above 0, the lists made after it hold the texts
// of every staged row as they are then, written to between or not.
TEST_F(Datenverarbeitung, ContactKindsOfferedAndTheListsReadWithThemFollowTheStagedRows)
{
    // One staging situation together with the kinds and main address countries expected from it.
    struct Fall
    {
        QList<QPair<int, int>> zeilen; // ID, CONTACTTYPE
        bool kunden, lieferanten;
        const char *danach; // written after the check, before the lists
        // The source texts expected in the first mapping table, in its order, which is sorted by
        // text: "L-1" comes before "L0".
        QStringList hauptLaender;
    };
    // The rows with the IDs 0 and -1 show the difference in question: they offer no kind, yet
    // their countries appear in the lists. The two cases with a later statement show that values
    // read during the check must not be used once the staged rows have changed.
    const QList<Fall> faelle{
        {{}, false, false, nullptr, {}},
        {{{1, 1}, {2, 1}}, true, false, nullptr, {"L1", "L2"}},
        {{{1, 2}}, false, true, nullptr, {"L1"}},
        {{{1, 1}, {2, 2}, {3, 1}}, true, true, nullptr, {"L1", "L2", "L3"}},
        {{{0, 1}, {-1, 2}}, false, false, nullptr, {"L-1", "L0"}},
        {{{0, 2}, {4, 1}}, true, false, "update SYS_IMPORT_CONTACTS set MAIN_ADDRESS_COUNTRY_STR = 'AT', "
                                        "INV_PERSON_SALUTATION_STR = 'Frau' where ID = 4", {"AT", "L0"}},
        {{{1, 1}, {2, 2}}, true, true, "delete from SYS_IMPORT_CONTACTS where ID = 1", {"L2"}},
    };
    // Walks a mapping table and returns its source values in table order, so that order and
    // duplicates count in the comparison.
    const auto quellen = [](TVerarbeitungsVorgang &p, const QString &name) {
        QStringList q;
        memtable::MemTable *m = p.Zuordnungstabelle(name);
        for (m->first(); !m->eof(); m->next())
            q << m->field(QStringLiteral("SOURCEVALUE")).asString();
        return q;
    };
    const QStringList tabellen{"HauptanschriftLandWertezuordnung", "LieferanschriftLandWertezuordnung",
                               "RechnungsanschriftLandWertezuordnung", "HauptansprechpartnerAnredenWertezuordnung",
                               "LieferansprechpartnerAnredenWertezuordnung", "RechnungsansprechpartnerAnredenWertezuordnung"};
    for (const Fall &f : faelle) {
        std::string name;
        // Each case works behind a savepoint and is rolled back to it, so the cases share one
        // database without seeing each other's rows.
        t->savepoint(QStringLiteral("FALL"));
        for (const auto &[id, typ] : f.zeilen) {
            name += std::to_string(id) + "/" + std::to_string(typ) + " ";
            stageKontakt(id, typ, QString());
            // The main country depends on the ID, the delivery country is the same for all rows,
            // and the salutation is null up to ID 1. So the lists are tested with different,
            // repeated and missing texts.
            sql(QStringLiteral("update SYS_IMPORT_CONTACTS set MAIN_ADDRESS_COUNTRY_STR = 'L%1', DEL_ADDRESS_COUNTRY_STR = 'DE', "
                               "MAIN_PERSON_SALUTATION_STR = iif(%1 > 1, 'Herr', null) where ID = %1")
                    .arg(id));
        }
        name += f.danach ? f.danach : "";
        {
            // The block lets both processing objects go before the rollback to the savepoint takes
            // their rows away.
            TVerarbeitungsVorgang v(t.get(), &log);
            v.vervVisuelleVerarbeitung = false;
            ASSERT_EQ(v.VerfuegbarkeitDerVerarbeitungsoptionenPruefen(), 0) << name;
            EXPECT_EQ(v.vervVerarbeitungsOptionen.voKundenImportieren, f.kunden) << name;
            EXPECT_EQ(v.vervVerarbeitungsOptionen.voLieferantenImportieren, f.lieferanten) << name;
            EXPECT_EQ(v.vervVerarbeitungsOptionen.voVerarbeitungsSchritte[idaKunden][5].vsVerfuegbar, f.kunden) << name;
            if (f.danach)
                sql(QString::fromLatin1(f.danach));
            v.LaenderWertelistenErstellen(idaKunden);
            v.AnsprechpartnerAnredenWertelistenErstellen(idaKunden);
            // The reference object skips the availability check and builds the lists in the
            // opposite order. Equal results show that neither the earlier reading nor the order of
            // the calls shapes the lists.
            TVerarbeitungsVorgang frisch(t.get(), &log);
            frisch.vervVisuelleVerarbeitung = false;
            frisch.AnsprechpartnerAnredenWertelistenErstellen(idaKunden);
            frisch.LaenderWertelistenErstellen(idaKunden);
            for (const QString &tabelle : tabellen)
                EXPECT_EQ(quellen(v, tabelle), quellen(frisch, tabelle)) << name << " " << tabelle.toStdString();
            EXPECT_EQ(quellen(v, tabellen[0]), f.hauptLaender) << name;
        }
        t->rollbackToSavepoint(QStringLiteral("FALL"));
    }
}

TEST_F(Datenverarbeitung, AFailingCountKeepsTheFlagsSetBefore)
{
    // Without this table the counting of prices must fail, after contacts and products have been
    // counted.
    fest(QStringLiteral("drop table SYS_IMPORT_PRICES"));
    stageKontakt(1, 1, QString());
    sql(QStringLiteral("insert into SYS_IMPORT_PRODUCTS (ID, PRODUCTNO) values (1, 'P1')"));
    TVerarbeitungsVorgang w(t.get(), &log);
    dialoge.clear();
    EXPECT_EQ(w.VerfuegbarkeitDerVerarbeitungsoptionenPruefen(), -2);
    ASSERT_FALSE(dialoge.requests().isEmpty());
    EXPECT_TRUE(dialoge.last().text.contains(
        QStringLiteral("Beim Prüfen der Verfügbarkeit der Verarbeitungsoptionen ist ein Fehler aufgetreten.")));
    EXPECT_TRUE((dialoge.last().text + dialoge.last().expandedText).contains(QStringLiteral("SYS_IMPORT_PRICES"),
                                                                                Qt::CaseInsensitive));
    // What was found before the failure stays set, the steps of the products included. A caller
    // has to look at the return value -2 and not at the flags alone.
    EXPECT_TRUE(w.vervVerarbeitungsOptionen.voKundenImportieren);
    EXPECT_TRUE(w.vervVerarbeitungsOptionen.voProdukteImportieren);
    EXPECT_TRUE(w.vervVerarbeitungsOptionen.voVerarbeitungsSchritte[idaProdukte][15].vsVerfuegbar);
}

TEST_F(Datenverarbeitung, DataSetsCountsAndStatementLists)
{
    // Of the two customers neither has a real number, while the one supplier has; that is what the
    // questions about the number field below are about.
    stageKontakt(1, 1, QString());
    stageKontakt(2, 2, QStringLiteral("L-1"));
    stageKontakt(3, 1, QString());
    sql(QStringLiteral("insert into SYS_IMPORT_PRODUCTS (ID, PRODUCTNO) values (1, null)"));
    sql(QStringLiteral("insert into SYS_IMPORT_PRODUCTS (ID, PRODUCTNO) values (2, 'P-7')"));
    TVerarbeitungsVorgang v(t.get(), &log);

    db::FbQuery *kunden = v.DatenmengeZuImportDatenArt(idaKunden);
    ASSERT_NE(kunden, nullptr);
    QList<int> typen;
    for (kunden->first(); !kunden->eof(); kunden->next())
        typen << kunden->field(QStringLiteral("CONTACTTYPE")).asInteger();
    EXPECT_EQ(typen, (QList<int>{1, 1}));
    EXPECT_EQ(v.HoleAktuelleImportDatenArt(), idaKunden);
    // A kind without a data set returns null and also closes the current choice: afterwards there
    // is neither a current data set nor a current kind.
    EXPECT_EQ(v.DatenmengeZuImportDatenArt(idaInteressenten), nullptr);
    EXPECT_EQ(v.AktuelleDatenmenge(), nullptr);
    EXPECT_EQ(v.HoleAktuelleImportDatenArt(), idaKeineAngabe);

    // One filled number is enough: the first product has none, the second has P-7, and the answer
    // is yes.
    EXPECT_TRUE(v.IstDasNummernfeldGefuellt(idaProdukte));
    EXPECT_FALSE(v.IstDasNummernfeldGefuellt(idaKunden));
    EXPECT_TRUE(v.IstDasNummernfeldGefuellt(idaLieferanten));

    // Two statements count as the same if text and parameters agree, letter case included. Of the
    // five entries the third repeats the first and the fifth the fourth, so three remain, in their
    // old order.
    QList<ImportScript::Anweisung> liste{
        {QStringLiteral("update X set A = ? where B = ?"), {{QString(), 1}, {QString(), QStringLiteral("Herr")}}, {}},
        {QStringLiteral("update X set A = ? where B = ?"), {{QString(), 1}, {QString(), QStringLiteral("HERR")}}, {}},
        {QStringLiteral("update X set A = ? where B = ?"), {{QString(), 1}, {QString(), QStringLiteral("Herr")}}, {}},
        {QStringLiteral("update X set A = null"), {}, {}},
        {QStringLiteral("update X set A = null"), {}, {}},
    };
    TVerarbeitungsVorgang::ZuordnungsanweisungenBereinigen(liste);
    ASSERT_EQ(liste.size(), 3);
    EXPECT_EQ(liste[0].Parameter[1].second.toString(), QStringLiteral("Herr"));
    EXPECT_EQ(liste[1].Parameter[1].second.toString(), QStringLiteral("HERR"));
    EXPECT_EQ(liste[2].Text, QStringLiteral("update X set A = null"));
}

// A change to a row that has not been posted yet is saved when the data set is switched. Here
// another attachment holds that row, so the saving fails and the user has to be told.
TEST_F(Datenverarbeitung, PendingEditHeldByAnotherAttachmentIsReported)
{
    stageKontakt(1, 1, QStringLiteral("K-1"));
    // The other attachment can update the row only if it is committed, hence the commit and the
    // new start before the data set is opened.
    t->commit();
    t->start();
    TVerarbeitungsVorgang v(t.get(), &log);
    db::FbQuery *kunden = v.DatenmengeZuImportDatenArt(idaKunden);
    ASSERT_NE(kunden, nullptr);

    auto zweite = std::make_unique<db::FbConnection>();
    zweite->attach(companycontext::require(nullptr).connection->params());
    db::FbTransaction halter(zweite.get());
    halter.start();
    // This update stays uncommitted until the end of the test and so keeps the row locked.
    zweite->executeImmediate(QStringLiteral("update SYS_IMPORT_CONTACTS set NAME1 = 'gesperrt' where ID = 1"), &halter);

    kunden->first();
    kunden->edit();
    kunden->field(QStringLiteral("NAME1")).setString(QStringLiteral("neu"));
    dialoge.clear();
    // Asking for another kind triggers the saving of the pending customer edit. The bracket at the
    // end of the expected text is where further detail about the failure begins.
    v.DatenmengeZuImportDatenArt(idaProdukte);
    ASSERT_FALSE(dialoge.requests().isEmpty());
    EXPECT_TRUE(dialoge.last().text.startsWith(QStringLiteral("Fehler beim Speichern der Kunden aufgetreten. [")))
        << dialoge.last().text.toStdString();
    halter.rollback();
}

// One run of the number check: what was staged, in which modes, and which numbers the rows have to
// carry afterwards.
struct NummernFall
{
    const char *name;
    TImportDatenArt art;
    QList<QVariant> nummern;  // staged numbers in row order (null: none)
    QList<int> modi;          // staged modes (empty: 0)
    QStringList erwartet;     // the numbers afterwards
};

// Adds stock records and one numbering rule for customers and one for suppliers. The next values
// are T-10001 and S-1, so the existing T-10000 is a collision and T-10001 is free.
class Nummernvergabe : public Datenverarbeitung
{
protected:
    void SetUp() override
    {
        // The base has to run first, since the statements below need the company's connection.
        Datenverarbeitung::SetUp();
        kunde(100, 1, QStringLiteral("T-10000"));
        kunde(101, 2, QStringLiteral("S-500"));
        fest(QStringLiteral("insert into BAS_PRODUCTS (ID, PRODUCTNO) values (100, 'Z-1')"));
        regel(901, nkaKunden, QStringLiteral("T"), 10001);
        regel(902, nkaLieferanten, QStringLiteral("S"), 1);
    }
};

TEST_F(Nummernvergabe, CustomersGetFreeNumbersOfTheChosenRule)
{
    // Numbers are compared without regard to case and within one contact type. In the first case
    // both T-10000 and t-10000 collide with the stock customer and become T-10001 and T-10002; a
    // supplier may keep T-10000 because just a customer has it. A number that appears twice stays
    // with the first row.
    const NummernFall faelle[] = {
        {"existing number, any case", idaKunden, {QStringLiteral("T-10000"), QStringLiteral("t-10000")}, {},
         {QStringLiteral("T-10001"), QStringLiteral("T-10002")}},
        {"twice in the file", idaKunden, {QStringLiteral("T-20000"), QStringLiteral("T-20000")}, {},
         {QStringLiteral("T-20000"), QStringLiteral("T-10001")}},
        // The row that brings its number keeps it; the row without one is given the next free one.
        {"given, then typed", idaKunden, {QVariant(), QStringLiteral("T-10001")}, {},
         {QStringLiteral("T-10002"), QStringLiteral("T-10001")}},
        {"typed, then given", idaKunden, {QStringLiteral("T-10001"), QVariant()}, {},
         {QStringLiteral("T-10001"), QStringLiteral("T-10002")}},
        {"blanks are a number", idaKunden, {QStringLiteral("  "), QStringLiteral("  ")}, {},
         {QStringLiteral("  "), QStringLiteral("T-10001")}},
        {"updates and discarded rows untouched", idaKunden,
         {QStringLiteral("T-10000"), QStringLiteral("T-10000"), QStringLiteral("T-10000"), QVariant()}, {2, 3, 4, 4},
         {QStringLiteral("T-10000"), QStringLiteral("T-10000"), QStringLiteral("T-10000"), QString()}},
        {"a supplier with a customer's number keeps it", idaLieferanten, {QStringLiteral("T-10000")}, {},
         {QStringLiteral("T-10000")}},
        {"a supplier with a supplier's number", idaLieferanten, {QStringLiteral("S-500")}, {}, {QStringLiteral("S-1")}},
    };
    for (const NummernFall &f : faelle) {
        SCOPED_TRACE(f.name);
        // Rows of the former case would count as duplicates, and their IDs are used again from 1.
        sql(QStringLiteral("delete from SYS_IMPORT_CONTACTS"));
        const int typ = f.art == idaKunden ? 1 : 2;
        for (int i = 0; i < f.nummern.size(); ++i)
            stageKontakt(i + 1, typ, f.nummern[i], f.modi.isEmpty() ? 0 : f.modi[i]);
        // A new object for each case: numbers given before live in the object, so the running
        // value starts at 10001 again.
        TVerarbeitungsVorgang v(t.get(), &log);
        v.vervVisuelleVerarbeitung = false;
        v.SetzeAusgewaehlteNummernkreisID(f.art, typ == 1 ? 901 : 902);
        ASSERT_EQ(v.NummernPruefenBzwNeuVergeben(f.art, typ == 1 ? nkaKunden : nkaLieferanten), 0);
        QStringList ist;
        for (int i = 1; i <= f.nummern.size(); ++i)
            ist << nummerVon(i);
        EXPECT_EQ(ist, f.erwartet);
        // Mode 0 turns into 1 once the row is accepted as new, the other modes stay.
        for (int i = 1; i <= f.nummern.size(); ++i) {
            const int modus = f.modi.isEmpty() ? 0 : f.modi[i - 1];
            EXPECT_EQ(zahl(QStringLiteral("select IMPORT_MODE from SYS_IMPORT_CONTACTS where ID = %1").arg(i)),
                      modus == 0 ? 1 : modus);
            // A new row receives the ID of its later contact together with its number. Rows with
            // the modes 2 to 4 get none and stay at 0 here.
            const qint64 kontakt = zahl(QStringLiteral("select coalesce(CONTACTID, 0) from SYS_IMPORT_CONTACTS where ID = %1").arg(i));
            if (modus >= 2)
                EXPECT_EQ(kontakt, 0);
            else
                EXPECT_GT(kontakt, 0);
        }
        for (const TVergebeneNummer &n : v.VergebeneNummern(f.art))
            EXPECT_EQ(int(n.KontaktTyp), typ);
    }
}

TEST_F(Nummernvergabe, OnePartRuleBuiltInRuleAndNumbersRows)
{
    // "4711" takes the form of a one-part rule of the kind.
    for (const QString &s : testsupport::NummernRegelAnlegen({903, nkaKunden, QStringLiteral("Einteilig"), QString(), 0, 0, false}))
        fest(s);
    // Three ways to a number: 4711 fits the one-part rule 903, X-9 fits no rule of the set, and
    // the third row has no number but already a contact ID.
    stageKontakt(1, 1, QStringLiteral("4711"));
    stageKontakt(2, 1, QStringLiteral("X-9"));
    stageKontakt(3, 1, QVariant(), 0, 555);
    sql(QStringLiteral("insert into SYS_IMPORT_PRODUCTS (ID, PRODUCTNO, IMPORT_MODE) values (1, 'A-1', 0)"));
    sql(QStringLiteral("insert into SYS_IMPORT_PRODUCTS (ID, PRODUCTNO, IMPORT_MODE) values (2, 'B-2', 0)"));
    TVerarbeitungsVorgang v(t.get(), &log);
    v.vervVisuelleVerarbeitung = false;
    v.SetzeAusgewaehlteNummernkreisID(idaKunden, 901);
    ASSERT_EQ(v.NummernPruefenBzwNeuVergeben(idaKunden, nkaKunden), 0);
    EXPECT_EQ(nummerVon(1), QStringLiteral("4711"));
    EXPECT_EQ(nummerVon(2), QStringLiteral("X-9"));
    EXPECT_EQ(nummerVon(3), QStringLiteral("T-10001"));
    // A filled ID stays.
    EXPECT_EQ(zahl(QStringLiteral("select CONTACTID from SYS_IMPORT_CONTACTS where ID = 3")), 555);
    // The object remembers for each row which rule its number belongs to, because NummernEintragen
    // later writes the numbers rows from this list. X-9 is filed under -100, as no rule created
    // here matches it.
    const auto &n = v.VergebeneNummern(idaKunden);
    ASSERT_EQ(n.size(), 3);
    EXPECT_EQ(n[0].NummernkreisID, 903);
    // The running value is taken from the typed number itself, so that the rule can account for it
    // later.
    EXPECT_EQ(n[0].LaufenderWert, 4711);
    EXPECT_EQ(n[1].NummernkreisID, -100);
    EXPECT_EQ(n[2].NummernkreisID, 901);
    EXPECT_EQ(n[2].DatensatzID, 555);

    // Products: "A-1" and "B-2" are kept under the built-in rule -104.
    v.SetzeAusgewaehlteNummernkreisID(idaProdukte, 0);
    ASSERT_EQ(v.NummernPruefenBzwNeuVergeben(idaProdukte, nkaProdukte), 0);
    EXPECT_EQ(text("select PRODUCTNO from SYS_IMPORT_PRODUCTS where ID = 1"), QStringLiteral("A-1"));
    EXPECT_EQ(text("select PRODUCTNO from SYS_IMPORT_PRODUCTS where ID = 2"), QStringLiteral("B-2"));
    ASSERT_EQ(v.VergebeneNummern(idaProdukte).size(), 2);
    EXPECT_EQ(v.VergebeneNummern(idaProdukte)[0].NummernkreisID, -104);
    // Products receive their record ID in the same step, as the contacts do.
    EXPECT_GT(zahl("select PRODUCTID from SYS_IMPORT_PRODUCTS where ID = 1"), 0);
    const qint64 vorher = zahl(QStringLiteral("select count(*) from BAS_CONTACTS_NUMERATIONS"));

    // After the records exist the numbers rows follow, one per record.
    for (int i = 1; i <= 3; ++i)
        sql(QStringLiteral("insert into BAS_CONTACTS (ID, CONTACTTYPE, CONTACTNO) select CONTACTID, 1, CONTACTNO from "
                           "SYS_IMPORT_CONTACTS where ID = %1").arg(i));
    // The return value is the number of rows written, one for each of the three customers. The
    // records have to exist first, since the numbers table refers to them by foreign key.
    EXPECT_EQ(v.NummernEintragen(idaKunden), 3);
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from BAS_CONTACTS_NUMERATIONS")), vorher + 3);
    // T-10001 is stored split up: the running part 10001 beside the rule 901 it came from.
    EXPECT_EQ(zahl(QStringLiteral("select PART1_VALUE from BAS_CONTACTS_NUMERATIONS where CONTACTID = 555")), 10001);
    EXPECT_EQ(zahl(QStringLiteral("select NUMERATION_RULEID from BAS_CONTACTS_NUMERATIONS where CONTACTID = 555")), 901);
    EXPECT_EQ(zahl(QStringLiteral("select CONTACTTYPE from BAS_CONTACTS_NUMERATIONS where CONTACTID = 555")), 1);
}

TEST_F(Datenverarbeitung, PersonsAndAddressesFindTheirContacts)
{
    // The only contact in question, a customer. The rows below try to reach ID 100 by number or by
    // ID.
    kunde(100, 1, QStringLiteral("K-10000"));
    // By number despite an unknown ID; type 0 without ID; a delivery person without name.
    sql(QStringLiteral("insert into SYS_IMPORT_PERSONS (ID, CONTACTID, CONTACTNO, CONTACTTYPE, NAME1, RESPONSIBILITY) "
                       "values (1, 999, ' k-10000 ', 1, 'Maier', 1)"));
    sql(QStringLiteral("insert into SYS_IMPORT_PERSONS (ID, CONTACTID, CONTACTNO, CONTACTTYPE, NAME1) "
                       "values (2, 0, 'K-10000', 0, 'Huber')"));
    sql(QStringLiteral("insert into SYS_IMPORT_PERSONS (ID, CONTACTID, CONTACTTYPE, NAME1, RESPONSIBILITY) "
                       "values (3, 100, 1, '  ', 2)"));
    sql(QStringLiteral("insert into SYS_IMPORT_PERSONS (ID, CONTACTID, CONTACTTYPE, NAME1, RESPONSIBILITY) "
                       "values (4, 100, 1, null, 7)"));
    TVerarbeitungsVorgang v(t.get(), &log);
    v.vervVisuelleVerarbeitung = false;
    ASSERT_EQ(v.AnsprechpartnerDatensaetzeVerarbeiten(idaAnsprechpartner), 0);
    // A null and a 0 both read as 0 here, so the checks for "no ID given" hold for either.
    const auto person = [&](int id, const char *spalte) {
        return zahl(QStringLiteral("select coalesce(%1, 0) from SYS_IMPORT_PERSONS where ID = %2").arg(QLatin1String(spalte)).arg(id));
    };
    // The unknown ID 999 does not end the search: the number ' k-10000 ' is tried next, without
    // its outer blanks and regardless of case, and leads to contact 100.
    EXPECT_EQ(person(1, "CONTACTID"), 100);
    EXPECT_EQ(person(1, "IMPORT_MODE"), 1);
    EXPECT_GT(person(1, "PERSONID"), 0);
    // The number alone is not enough. With type 0 it is open whether a customer or a supplier is
    // meant, so the row is set to mode 4, left out, and gets no person ID.
    EXPECT_EQ(person(2, "IMPORT_MODE"), 4);
    EXPECT_EQ(person(2, "PERSONID"), 0);
    EXPECT_EQ(person(3, "CONTACTID"), 100);
    EXPECT_EQ(person(3, "RESPONSIBILITY"), 2);
    // A delivery person whose name consists of blanks keeps its contact but gets no ID, so no
    // person will be created for it.
    EXPECT_EQ(person(3, "PERSONID"), 0);
    // An unknown responsibility is a main person, which always gets an ID.
    EXPECT_EQ(person(4, "RESPONSIBILITY"), 1);
    EXPECT_GT(person(4, "PERSONID"), 0);
    const QString l = log.ilLogDatei.join(QLatin1Char('\n'));
    EXPECT_TRUE(l.contains(QStringLiteral("Ansprechpartner-Datensätze verarbeiten")));
    // The unknown ID is logged even though the row finds its contact by number. The count further
    // down makes sure that this happens once and not once for each attempt.
    EXPECT_TRUE(l.contains(QStringLiteral("Der Ansprechpartner-Datensatz Nr. 1 kann keinem Kontakt zugeordnet werden. "
                                          "Die angegebene Kontakt-ID \"999\" existiert nicht.")));
    EXPECT_TRUE(l.contains(QStringLiteral("Der Ansprechpartner-Datensatz Nr. 2 kann keinem Kontakt zugeordnet werden. "
                                          "Die benötigten Angaben zur Kontakt-ID \"0\" bzw. Kontaktnummer \"K-10000\" und "
                                          "Kontakttyp \"\" sind unvollständig.")))
        << l.toStdString();
    EXPECT_EQ(l.count(QStringLiteral("Datensatz Nr. 1 ")), 1);
    // The reason the processing grid shows beside a row left out; none for a row that found its contact.
    EXPECT_EQ(v.Abweisungsgrund(idaAnsprechpartner, 2), QStringLiteral("Kein Kontakt zur Kontaktnummer \"K-10000\""));
    // An empty reason means that the row will be imported.
    EXPECT_TRUE(v.Abweisungsgrund(idaAnsprechpartner, 1).isEmpty());

    // Address kind 2 with an empty city is incomplete and gets no ID, kind 3 with country,
    // postcode and city gets one. Kind 1 gets an ID without any of these.
    sql(QStringLiteral("insert into SYS_IMPORT_ADDRESSES (ID, CONTACTID, CONTACTTYPE, ADDRESS_KIND, COUNTRY, ZIPCODE, CITY) "
                       "values (1, 100, 1, 2, 'DE', '10115', '')"));
    sql(QStringLiteral("insert into SYS_IMPORT_ADDRESSES (ID, CONTACTID, CONTACTTYPE, ADDRESS_KIND, COUNTRY, ZIPCODE, CITY) "
                       "values (2, 100, 1, 3, 'DE', '10115', 'Berlin')"));
    sql(QStringLiteral("insert into SYS_IMPORT_ADDRESSES (ID, CONTACTID, CONTACTTYPE, ADDRESS_KIND) values (3, 100, 1, 1)"));
    sql(QStringLiteral("insert into SYS_IMPORT_ADDRESSES (ID, CONTACTNO, CONTACTTYPE) values (4, 'K-10000', 2)"));
    // Also relies on contact 100; no person belongs to these rows, so the person ID of the third
    // one stays 0.
    ASSERT_EQ(v.AnschriftenDatensaetzeVerarbeiten(idaAnschriften), 0);
    const auto anschrift = [&](int id, const char *spalte) {
        return zahl(QStringLiteral("select coalesce(%1, 0) from SYS_IMPORT_ADDRESSES where ID = %2").arg(QLatin1String(spalte)).arg(id));
    };
    EXPECT_EQ(anschrift(1, "ADDRESSID"), 0);
    EXPECT_GT(anschrift(2, "ADDRESSID"), 0);
    EXPECT_GT(anschrift(3, "ADDRESSID"), 0);
    EXPECT_EQ(anschrift(3, "PERSONID"), 0);
    // A supplier's number that only a customer has.
    EXPECT_EQ(anschrift(4, "IMPORT_MODE"), 4);
    EXPECT_TRUE(log.ilLogDatei.join(QLatin1Char('\n'))
                    .contains(QStringLiteral("Der Anschrift-Datensatz Nr. 4 kann keinem Kontakt zugeordnet werden. "
                                             "Die angegebene Kontaktnummer \"K-10000\" existiert nicht.")));
    EXPECT_EQ(v.Abweisungsgrund(idaAnschriften, 4), QStringLiteral("Kein Kontakt zur Kontaktnummer \"K-10000\""));

    // The contact transfer's form: the delivery slot of a contact row.
    TImportZeile z;
    // Builds a contact row as the contact transfer reads it, with the delivery address in the DEL_
    // columns instead of a row of its own. Country, postcode and city are filled, so the address
    // counts as complete.
    for (const auto &[spalte, wert] : {std::pair{"IMPORT_MODE", QVariant(1)}, std::pair{"DEL_ADDRESS_ID", QVariant(0)},
                                       std::pair{"DEL_ADDRESS_COUNTRY", QVariant("DE")}, std::pair{"DEL_ADDRESS_ZIPCODE", QVariant("1")},
                                       std::pair{"DEL_ADDRESS_CITY", QVariant("Ort")}})
        z.Einfuegen(QString::fromLatin1(spalte), wert);
    // The 2 selects the delivery columns, and 42 is the person the address shall belong to. The
    // results are set in the row object and not in the database.
    v.AnschriftZuordnen(true, z, 2, 42);
    EXPECT_GT(z.Zahl(QStringLiteral("DEL_ADDRESS_ID")), 0);
    EXPECT_EQ(z.Zahl(QStringLiteral("DEL_ADDRESS_PERSONID")), 42);
    TAnsprechPartner p;
    TImportZeile k;
    k.Einfuegen(QStringLiteral("IMPORT_MODE"), 1);
    k.Einfuegen(QStringLiteral("INV_PERSON_NAME1"), QStringLiteral(""));
    // Slot 3 stands for the invoice person here. Its name is empty, so the row must come back
    // without a changed column; slot 1, the main person, gets an ID without a name.
    v.AnsprechpartnerZuordnen(true, k, p, 3);
    EXPECT_TRUE(k.Geaendert.isEmpty());
    v.AnsprechpartnerZuordnen(true, k, p, 1);
    EXPECT_GT(p.PersonID, 0);
    // The ID has to be the same in the person object and in the row, because the address is linked
    // to it afterwards.
    EXPECT_EQ(k.Zahl(QStringLiteral("MAIN_PERSON_ID")), p.PersonID);
}

TEST_F(Datenverarbeitung, ImportScriptAndReadFields)
{
    TVerarbeitungsVorgang v(t.get(), &log);
    dialoge.clear();
    // An empty script is reported as -5 with a message for the user and the log, so that an import
    // without any data does not look like a success.
    EXPECT_EQ(v.ImportSkriptAusfuehren(), -5);
    const QString hinweis =
        QStringLiteral("Nach der Verarbeitung der eingelesenen Daten gibt es keine Daten, die importiert werden können.");
    ASSERT_EQ(dialoge.requests().size(), 1);
    EXPECT_EQ(dialoge.last().text, hinweis);
    EXPECT_TRUE(log.ilLogDatei.contains(hinweis));

    // The third statement repeats the key of the first and must fail on it.
    v.vervIB_Script.Hinzufuegen(QStringLiteral("insert into SYS_IMPORT_PERSONS (ID) values (1)"));
    v.vervIB_Script.Hinzufuegen(QStringLiteral("insert into SYS_IMPORT_PERSONS (ID) values (2)"));
    v.vervIB_Script.Hinzufuegen(QStringLiteral("insert into SYS_IMPORT_PERSONS (ID) values (1)"));
    dialoge.clear();
    EXPECT_EQ(v.ImportSkriptAusfuehren(), -4);
    ASSERT_EQ(dialoge.requests().size(), 1);
    EXPECT_TRUE(dialoge.last().text.contains(QStringLiteral("Beim Importieren der Daten ist ein Fehler aufgetreten!")));
    EXPECT_TRUE(log.ilLogDatei.contains(
        QStringLiteral("Fehler in Zeile Nr. 3: \"insert into SYS_IMPORT_PERSONS (ID) values (1)\"")))
        << log.ilLogDatei.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(v.vervIB_Script.Tag, 0);
    // The two inserts before the error are still there. The script does not undo its work, so the
    // caller has to roll the transaction back.
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from SYS_IMPORT_PERSONS")), 2);

    // The field lists start at 0 while the kinds start at 1, hence the subtraction. A wrong index
    // would hand one kind the fields of its neighbour.
    v.vervEingeleseneFelder[idaKunden - 1] = {TImportFeld{QStringLiteral("COUNTRY_STR")}};
    v.vervEingeleseneFelder[idaProdukte - 1] = {TImportFeld{QStringLiteral("SALEPRICE_PRICELISTID_STR_02")}};
    // A field counts as read if its text form with _STR was read, whatever the letter case. The
    // name has to match as a whole: COUNTRY does not stand for MAIN_ADDRESS_COUNTRY.
    EXPECT_TRUE(v.IstFeldEingelesen(idaKunden, QStringLiteral("COUNTRY")));
    EXPECT_TRUE(v.IstFeldEingelesen(idaKunden, QStringLiteral("country_str")));
    EXPECT_FALSE(v.IstFeldEingelesen(idaKunden, QStringLiteral("MAIN_ADDRESS_COUNTRY")));
    EXPECT_FALSE(v.IstFeldEingelesen(idaLieferanten, QStringLiteral("COUNTRY")));
    // With a numbered column _STR stands before the number: SALEPRICE_PRICELISTID_02 is found
    // through SALEPRICE_PRICELISTID_STR_02, while number 01 is not.
    EXPECT_TRUE(v.IstFeldEingelesen(idaProdukte, QStringLiteral("saleprice_pricelistid_02")));
    EXPECT_FALSE(v.IstFeldEingelesen(idaProdukte, QStringLiteral("SALEPRICE_PRICELISTID_01")));
    EXPECT_EQ(v.InsertAnfangBilden(idaKunden), QStringLiteral("insert into BAS_CONTACTS "));
    EXPECT_EQ(v.UpdateAnfangBilden(idaProdukte), QStringLiteral("update BAS_PRODUCTS set "));
}

} // namespace

namespace {

// The processing grid's columns take the staging table's captions by position; the duplicate
// criteria list offers only the columns the staged rows fill.
TEST_F(Datenverarbeitung, GridColumnsTakeTheCaptionsAndTheCriteriaListTheFilledColumns)
{
    // The customer fills number, name and postcode, the supplier below additionally the city. So
    // the city shows whether rows of another kind slip into the criteria list.
    stageKontakt(1, 1, QStringLiteral("K-1"));
    sql(QStringLiteral("update SYS_IMPORT_CONTACTS set MAIN_ADDRESS_ZIPCODE = '10115' where ID = 1"));
    stageKontakt(2, 2, QStringLiteral("L-1")); // a supplier: not one of the customers' rows
    sql(QStringLiteral("update SYS_IMPORT_CONTACTS set MAIN_ADDRESS_CITY = 'Berlin' where ID = 2"));
    TVerarbeitungsVorgang v(t.get(), &log);
    v.vervVisuelleVerarbeitung = false;

    grid::GridView view(grid::ViewKind::Table, QStringLiteral("Verarbeitung"));
    // The columns are added in the declared order of the table. Captions are assigned by position,
    // so another order would put them on the wrong columns.
    const auto spalten = DeklarierteSpaltenTypen(t.get(), QStringLiteral("SYS_IMPORT_CONTACTS"));
    for (const auto &[name, typ] : spalten) {
        grid::GridColumn *c = view.addColumn(name, name, name);
        // Hidden at first, so that a column seen later must have been switched on by the call
        // under test.
        c->setVisible(false);
    }
    grid::GridColumn *versteckt = view.columnByFieldName(QStringLiteral("IMPORT_STATE"));
    ASSERT_NE(versteckt, nullptr);
    // A column that users cannot bring back by customisation has to stay hidden even if the grid
    // step shows the others.
    versteckt->setVisibleForCustomization(false);
    grid::GridColumn *name1 = view.columnByFieldName(QStringLiteral("NAME1"));
    grid::GridColumn *modus = view.columnByFieldName(QStringLiteral("IMPORT_MODE"));
    ASSERT_TRUE(name1 && modus);

    // An entry left over from before; it must be gone once the list has been filled.
    ferolt::lookups::CheckPickList liste;
    liste.items.add({QStringLiteral("alt"), QStringLiteral("alt"), -1, 0, false});
    // Without the grid step the captions stay; the list is filled all the same.
    v.GridviewUndCheckListBoxSpaltenSetzen(&view, false, &liste, idaKunden);
    EXPECT_EQ(name1->caption(), QStringLiteral("NAME1"));
    EXPECT_FALSE(name1->visible());
    const QStringList texte = liste.items.descriptions();
    const int firma = texte.indexOf(QStringLiteral("Kontakt: Firmenname"));
    ASSERT_GE(firma, 0);
    // The tag leads from a list entry back to its grid column, so the caption may change without
    // breaking the link.
    EXPECT_EQ(view.column(int(liste.items.at(firma).tag)), name1) << "the item's tag is the column's position";
    EXPECT_TRUE(texte.contains(QStringLiteral("Kontaktnummer")));
    EXPECT_TRUE(texte.contains(QStringLiteral("Kontakt: Firmenname")));
    EXPECT_TRUE(texte.contains(QStringLiteral("Hauptanschrift: PLZ")));
    EXPECT_FALSE(texte.contains(QStringLiteral("alt"))) << "the list is filled anew";
    EXPECT_FALSE(texte.contains(QStringLiteral("Hauptanschrift: Ort"))) << "only the supplier fills it";
    EXPECT_FALSE(texte.contains(QStringLiteral("Modus"))) << "an internal column is no criterion";
    // The criteria start unchecked, the user picks them.
    for (const auto &i : liste.items.items())
        EXPECT_FALSE(i.checked);

    v.GridviewUndCheckListBoxSpaltenSetzen(&view, true, &liste, idaKunden);
    EXPECT_EQ(name1->caption(), QStringLiteral("Kontakt: Firmenname"));
    EXPECT_EQ(modus->caption(), QStringLiteral("Modus")) << "internal columns get their captions too";
    EXPECT_EQ(view.columnByFieldName(QStringLiteral("MAIN_ADDRESS_ZIPCODE"))->caption(), QStringLiteral("Hauptanschrift: PLZ"));
    EXPECT_TRUE(name1->visible());
    EXPECT_TRUE(modus->visible());
    EXPECT_FALSE(versteckt->visible()) << "a column kept from the customisation stays hidden";
    // A second call keeps the criteria found first, once each.
    const int anzahl = liste.items.count();
    // Filling the list again must neither add the entries a second time nor drop any of them.
    v.GridviewUndCheckListBoxSpaltenSetzen(&view, true, &liste, idaKunden);
    EXPECT_EQ(liste.items.count(), anzahl);

    // No grid, no list or no kind: nothing changes.
    name1->setCaption(QStringLiteral("x"));
    // Each call lacks one of the three arguments. The caption "x" set beforehand would be
    // overwritten if the grid step ran in spite of that, and the entry count would show a refilled
    // list.
    v.GridviewUndCheckListBoxSpaltenSetzen(nullptr, true, &liste, idaKunden);
    v.GridviewUndCheckListBoxSpaltenSetzen(&view, true, nullptr, idaKunden);
    v.GridviewUndCheckListBoxSpaltenSetzen(&view, true, &liste, idaKeineAngabe);
    EXPECT_EQ(name1->caption(), QStringLiteral("x"));
    EXPECT_EQ(liste.items.count(), anzahl);
}

} // namespace

namespace {

// New IDs come in growing blocks: consecutive, from the generator's next value, one round trip per
// block; a blank or unknown name gives 0 as the single draw does.
TEST_F(Datenverarbeitung, GeneratorBlocksGiveConsecutiveIDsAndMoveTheGeneratorByTheBlocks)
{
    const QString g = QStringLiteral("BAS_PROD_PRI_PRIMARYKEY");
    // Reads the starting value without moving the generator, so the expected IDs can be given
    // relative to it whatever the demo data holds.
    const qint64 vorher = zahl(QStringLiteral("select gen_id(BAS_PROD_PRI_PRIMARYKEY, 0) from RDB$DATABASE"));
    TGeneratorVorrat vorrat(t.get());
    QList<qint64> ids;
    // Blocks of 1, 2 and 4 cover the first seven draws; the eighth opens the block of 8. The
    // generator then stands 1 + 2 + 4 + 8 = 15 higher although eight IDs were handed out.
    for (int i = 0; i < 8; ++i)
        ids << vorrat.Naechster(g);
    QList<qint64> erwartet;
    for (int i = 1; i <= 8; ++i)
        erwartet << vorher + i;
    EXPECT_EQ(ids, erwartet);
    // Blocks of 1, 2, 4 and 8: the fourth block is drawn whole.
    EXPECT_EQ(zahl(QStringLiteral("select gen_id(BAS_PROD_PRI_PRIMARYKEY, 0) from RDB$DATABASE")), vorher + 15);
    // Another draw in between is never handed out twice.
    const qint64 fremd = NaechstenGeneratorWertHolen(t.get(), g);
    // A single draw from outside gets the value after the reserved block, that is 16.
    EXPECT_EQ(fremd, vorher + 16);
    // Uses up the seven IDs left in the last block, 9 to 15 above the start. The next call has to
    // fetch a new block, which begins at 17 because 16 is taken.
    for (int i = 0; i < 7; ++i)
        EXPECT_LE(vorrat.Naechster(g), vorher + 15);
    EXPECT_EQ(vorrat.Naechster(g), vorher + 17) << "the next block starts after the other draw";
    // No error is raised for an unknown or blank name, so callers have to treat 0 as "no ID".
    EXPECT_EQ(vorrat.Naechster(QStringLiteral("KEIN_GENERATOR")), 0);
    EXPECT_EQ(vorrat.Naechster(QStringLiteral("  ")), 0);
}

} // namespace

namespace {

// The rows a step changes, written as by the walk's per-row update of old: each by its ID.
class ZeilenSchreiben : public ::testing::Test
{
protected:
    testsupport::FreshDatabase datenbank;
    // A small table of its own, in place of the staging tables, keeps these tests independent of
    // the import's columns. The column S takes 20 characters, which the failing writes further
    // down exceed on purpose.
    void SetUp() override
    {
        datenbank.connection().executeImmediate(
            "create table T_ZEILEN (ID integer not null primary key, ART smallint, MODUS smallint, K integer, S varchar(20))");
    }
    // IDs with gaps; every tenth row of another kind, which the walk never reads.
    void fuellen(db::FbTransaction &t)
    {
        // The query is prepared with parameters and run once for each ID, which keeps filling the
        // table quick enough to repeat it for each case.
        db::FbQuery q(&datenbank.connection(), &t);
        q.sql() << "insert into T_ZEILEN (ID, ART, MODUS, K, S) values (:I, :A, :M, null, :S)";
        // Leaves out 0 and the multiples of 97, so that runs of consecutive IDs break off. Of the
        // IDs above 0 the walk reads 1426 rows: 1600 less 16 gaps and less 158 rows of the other
        // kind.
        for (int id = -3; id <= 1600; ++id) {
            if (id == 0 || id % 97 == 0)
                continue;
            q.param("I").setInteger(id);
            q.param("A").setInteger(id % 10 == 5 ? 2 : 1);
            // Every fiftieth row counts as already matched. The step for new keys passes over it,
            // which cuts a run of otherwise equal changes.
            q.param("M").setInteger(id % 50 == 0 ? 3 : 0);
            // Rows whose ID is a multiple of 7 have no S, so nulls have to be read and kept
            // correctly too.
            q.param("S").setValue(id % 7 == 0 ? QVariant() : QVariant(QStringLiteral("s")));
            q.execute();
        }
    }
    // The complete table as text lines, the rows outside the walk included, so that an unwanted
    // write to them is noticed.
    QStringList zeilen(db::FbTransaction &t)
    {
        return zeilenAlsText(datenbank.connection(), t, QStringLiteral("select ID, ART, MODUS, K, S from T_ZEILEN order by ID"));
    }
};

} // namespace

// Compares ImportZeilenBearbeiten with the simplest way to do the same work, one update for each
// changed row. The function may gather rows into common updates; each case below is shaped to
// upset such gathering, and the table must end up the same.
TEST_F(ZeilenSchreiben, EveryRowEndsAsWrittenOneByOne)
{
    using Schritt = std::function<void(TImportZeile &, int &)>;
    // A step changes one row and may keep a counter across the rows. The counter makes the outcome
    // depend on the order in which the rows come.
    const struct
    {
        const char *fall;
        Schritt schritt;
    } faelle[] = {
        // New keys drawn one after the other; rows already matched stay and split the runs.
        {"new keys",
         [](TImportZeile &z, int &n) {
             if (z.Zahl("MODUS") == 0) {
                 z.Setzen("MODUS", 1);
                 // The keys rise by one for each new row while the IDs have gaps, so the distance
                 // between key and ID shifts from time to time.
                 z.Setzen("K", qint64(5000 + n++));
             }
         }},
        // Offsets to the ID that change now and then, a value beside no ID, a jump in the keys.
        {"offsets",
         [](TImportZeile &z, int &n) {
             ++n;
             const qint64 id = z.Zahl("ID");
             // Counter values 1 to 149 give ID + 7, 150 to 199 give ID + 8 and 200 to 299 give
             // twice the counter; then the pattern begins anew at 300.
             z.Setzen("K", n % 300 < 150 ? QVariant(id + 7) : n % 300 < 200 ? QVariant(id + 8) : QVariant(n * 2));
             // Set a second time for the same row, so the later value has to win. It is the
             // largest one a 32-bit integer column can take, which an offset calculated past it
             // would overflow.
             if (n == 700)
                 z.Setzen("K", qint64(2147483647));
         }},
        // Constants, nulls, other sets of columns and their order, a row with a value equal to its own.
        {"constants",
         [](TImportZeile &z, int &n) {
             // Counter 15 sets S to null and MODUS to 4; counter 33 first sets S to null, then K
             // to 1 and S to "k". So the sets of changed columns differ from row to row, and a
             // column may be set twice.
             ++n;
             if (n % 3 == 0)
                 z.Setzen("S", QVariant());
             else if (n % 3 == 1)
                 z.Setzen("S", QStringLiteral("x"));
             if (n % 5 == 0)
                 z.Setzen("MODUS", 4);
             if (n % 11 == 0) {
                 z.Setzen("K", 1);
                 z.Setzen("S", QStringLiteral("k"));
             }
         }},
        // A run of offsets, then the same column one value for many rows: the next run forgets
        // what the first took as an offset.
        {"offsets then one value",
         [](TImportZeile &z, int &n) { z.Setzen("K", ++n <= 40 ? QVariant(z.Zahl("ID") + 7) : QVariant(42)); }},
        // Every row alike: runs longer than one update takes.
        {"all", [](TImportZeile &z, int &) { z.Setzen("MODUS", 2); }},
        {"none", [](TImportZeile &, int &) {}},
        // A column the walk does not read, set on some rows between others.
        {"a column not read",
         [](TImportZeile &z, int &n) {
             // Each fourth row sets ART, which the walk does not select, together with S; the
             // others set K. The new ART also takes the row out of the walk's own condition.
             if (++n % 4 == 0) {
                 z.Setzen("ART", 3);
                 z.Setzen("S", QStringLiteral("n"));
             } else {
                 z.Setzen("K", n);
             }
         }},
    };
    // Given to the function and to the reference query alike; the reference adds the limit to IDs
    // above 0 itself, as the function is expected to do on its own.
    const QString bedingung = QStringLiteral("(ART = 1)");
    const QStringList spalten{"MODUS", "K", "S"};
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.fall);
        db::FbTransaction t(&datenbank.connection());
        t.start();
        fuellen(t);
        int n = 0;
        {
            // The reference run: read all rows in ID order, apply the step, remember the changed
            // ones.
            db::FbCursor q(&datenbank.connection(), &t);
            q.sql() << "select ID, MODUS, K, S from T_ZEILEN where (ID > 0) and " + bedingung + " order by ID";
            q.open();
            QList<TImportZeile> geaendert;
            for (; !q.eof(); q.next()) {
                // Values go in through Einfuegen, which does not mark them as changed; a step's
                // Setzen does. So Geaendert lists just what has to be written.
                TImportZeile z;
                z.Einfuegen("ID", q.field("ID").value());
                for (const QString &s : spalten)
                    z.Einfuegen(s, q.field(s).value());
                f.schritt(z, n);
                if (!z.Geaendert.isEmpty())
                    geaendert << z;
            }
            // The writing starts after the reading has ended, so that no update can influence
            // which rows the cursor still delivers.
            q.close();
            for (const TImportZeile &z : geaendert) {
                db::FbQuery w(&datenbank.connection(), &t);
                QStringList set;
                // Builds the assignment list from the changed columns only, with parameters named
                // like the columns. The ID parameter has a name of its own and cannot clash with
                // them.
                for (const QString &s : z.Geaendert)
                    set << s + " = :" + s;
                w.sql() << "update T_ZEILEN set " + set.join(", ") + " where ID = :ZEILE";
                for (const QString &s : z.Geaendert)
                    w.param(s).setValue(z.Wert(s));
                w.param("ZEILE").setValue(z.Wert("ID"));
                w.execute();
            }
        }
        const QStringList erwartet = zeilen(t);
        // Takes the reference result back; the same transaction object is started again and the
        // table filled alike for the function under test.
        t.rollback();

        // With a Vorlauf every row is read before the first step, and the rows end alike.
        for (const bool vorlauf : {false, true}) {
            SCOPED_TRACE(vorlauf);
            t.start();
            fuellen(t);
            const QStringList vorher = zeilen(t);
            // The steps count across a run, so the counter has to start at 0 again to give the
            // same values as the reference.
            n = 0;
            // Stays at -1 unless the Vorlauf has run, which lets the step check that the rows had
            // been read by then.
            qsizetype gelesen = -1;
            // What each step left, taken in as the duplicate search does.
            TZeilenStand stand;
            // ART is listed although the walk does not read it. It stays null in the collected
            // state except where a step has set it.
            stand.Spalten = QStringList{"ID", "ART"} + spalten;
            ImportZeilenBearbeiten(
                &t, QStringLiteral("T_ZEILEN"), bedingung, spalten,
                [&](TImportZeile &z) {
                    // The Vorlauf receives the rows as one list before the first step. More than
                    // 1000 shows that it got the whole set of 1426 rows and not just a first
                    // portion.
                    if (vorlauf)
                        EXPECT_GT(gelesen, 1000);
                    // Each row comes as read, whatever the step did to the row before.
                    EXPECT_TRUE(z.Geaendert.isEmpty());
                    EXPECT_EQ(z.Wert("ART"), QVariant());
                    f.schritt(z, n);
                    // Taken in after the step, so the collected state holds the new values without
                    // a second reading of the table.
                    stand.Aufnehmen(z);
                },
                vorlauf ? std::function<bool(QList<TImportZeile> &)>([&](QList<TImportZeile> &z) {
                    // Returning true lets the walk go on to the steps.
                    gelesen = z.size();
                    return true;
                })
                        : nullptr);
            EXPECT_EQ(zeilen(t), erwartet);
            // A guard for the test itself: apart from "none" each case must really change the
            // table, else equal results would prove nothing.
            EXPECT_EQ(vorher == erwartet, std::string(f.fall) == "none");
            QStringList gesehen;
            for (qsizetype i = 0; i < stand.Anzahl(); ++i) {
                QStringList w;
                for (qsizetype c = 0; c < stand.Spalten.size(); ++c) {
                    // Values lie in one flat list, row after row. With five columns the value of
                    // row 2, column 3 stands at 2 * 5 + 3 = 13.
                    const QVariant &v = stand.Werte.at(i * stand.Spalten.size() + c);
                    w << (v.isNull() ? QStringLiteral("<null>") : v.toString());
                }
                gesehen << w.join(QLatin1Char('|'));
            }
            // Reads from the table what the collected state should hold. ART is shown only where a
            // step set it to 3, and rows changed to 3 are included because they belonged to the
            // walk when it began.
            EXPECT_EQ(gesehen, zeilenAlsText(datenbank.connection(), t,
                                             "select ID, iif(ART = 3, 3, null), MODUS, K, S from T_ZEILEN "
                                             "where (ID > 0) and (ART in (1, 3)) order by ID"));
            t.rollback();
        }
    }
}

// A change given ahead (mapping statements) taken into the walk's write: every row, the ones the
// walk never reads included, ends as when the statements ran first and the walk after them.
TEST_F(ZeilenSchreiben, AChangeGivenAheadEndsEveryRowAsTheStatementsThenTheWalk)
{
    using Schritt = std::function<void(TImportZeile &, int &)>;
    // Steps for the comparison with mapping statements: one that ignores them, one whose decisions
    // depend on them and one that does nothing.
    const struct
    {
        const char *fall;
        Schritt schritt;
    } schritte[] = {
        {"new keys",
         [](TImportZeile &z, int &n) {
             if (z.Zahl("MODUS") == 0) {
                 z.Setzen("MODUS", 1);
                 z.Setzen("K", qint64(5000 + n++));
             }
         }},
        // Reads what the statements set, and sets a column they set too.
        {"reads the mapped",
         [](TImportZeile &z, int &) {
             // Works only if the walk shows the mapped values and not the stored ones. With the
             // statements of "chained", ID 100 comes with MODUS 7 and is set to 2, although the
             // table still holds 3 when the walk begins.
             if (z.Text("S") == QLatin1String("m"))
                 z.Setzen("K", 1);
             if (z.Zahl("MODUS") == 7 && z.Zahl("ID") % 2 == 0)
                 z.Setzen("MODUS", 2);
         }},
        {"none", [](TImportZeile &, int &) {}},
    };
    using Liste = QList<ImportScript::Anweisung>;
    // The statements to be given ahead. The chained ones also touch rows the walk does not read:
    // ID 105 is of the other kind, gets MODUS 7 from the first statement and S from the second,
    // and IDs below 0 get MODUS 7.
    const struct
    {
        const char *fall;
        Liste anweisungen;
    } aenderungen[] = {
        {"nulls mapped", {{"update T_ZEILEN set S = :W where (S is null)", {{"W", QStringLiteral("m")}}, {}}}},
        // The second reads what the first set; one changes the walk's own column.
        {"chained",
         {{"update T_ZEILEN set MODUS = 7 where (ID between 100 and 300) or (ID < 0)", {}, {}},
          {"update T_ZEILEN set S = :W where (MODUS = 7) and (ART = 2)", {{"W", QStringLiteral("m")}}, {}}}},
        {"changes nothing", {{"update T_ZEILEN set S = 's' where (S = 's')", {}, {}}}},
    };
    const QString bedingung = QStringLiteral("(ART = 1)");
    const QStringList spalten{"MODUS", "K", "S"};
    for (const auto &a : aenderungen) {
        // Combines the statements into one change. The result is optional, so a list that cannot
        // be combined has to be noticed before it is used.
        const std::optional<TZeilenAenderung> vorab = AnweisungenVereinen(a.anweisungen);
        ASSERT_TRUE(vorab.has_value()) << a.fall;
        for (const auto &s : schritte) {
            SCOPED_TRACE(std::string(a.fall) + " / " + s.fall);
            db::FbTransaction t(&datenbank.connection());
            t.start();
            fuellen(t);
            // The reference run writes the statements to the table first and lets the walk read
            // the outcome.
            ImportScript script;
            for (const auto &x : a.anweisungen)
                script.Hinzufuegen(x.Text, x.Parameter);
            ASSERT_TRUE(script.Ausfuehren(t));
            int n = 0;
            ImportZeilenBearbeiten(&t, QStringLiteral("T_ZEILEN"), bedingung, spalten, [&](TImportZeile &z) { s.schritt(z, n); });
            const QStringList erwartet = zeilen(t);
            t.rollback();

            t.start();
            fuellen(t);
            n = 0;
            // Here the table is still unmapped, and the function has to bring in the change during
            // its own writing. True reports that the change was taken over, so the statements must
            // not be run again.
            EXPECT_TRUE(ImportZeilenBearbeiten(
                &t, QStringLiteral("T_ZEILEN"), bedingung, spalten, [&](TImportZeile &z) { s.schritt(z, n); }, {}, &*vorab));
            EXPECT_EQ(zeilen(t), erwartet);
            t.rollback();
        }
    }

    // A change that fails on the first write leaves every row and the walk says so.
    const auto zuLang = AnweisungenVereinen({{"update T_ZEILEN set S = :W where (ID > 0)", {{"W", QString(30, QLatin1Char('x'))}}, {}}});
    // The value has 30 characters and the column takes 20, so the combination succeeds but the
    // first write fails.
    ASSERT_TRUE(zuLang.has_value());
    db::FbTransaction t(&datenbank.connection());
    t.start();
    fuellen(t);
    const QStringList vorher = zeilen(t);
    // False with an untouched table leaves the caller free to run the statements one by one and
    // repeat the walk. Even the step's own MODUS must not have been written.
    EXPECT_FALSE(ImportZeilenBearbeiten(
        &t, QStringLiteral("T_ZEILEN"), bedingung, spalten, [](TImportZeile &z) { z.Setzen("MODUS", 1); }, {}, &*zuLang));
    EXPECT_EQ(zeilen(t), vorher);
    // Without a change given ahead a failing write raises, the first one too.
    EXPECT_THROW(ImportZeilenBearbeiten(&t, QStringLiteral("T_ZEILEN"), bedingung, spalten,
                                        [](TImportZeile &z) { z.Setzen("S", QString(30, QLatin1Char('x'))); }),
                 std::exception);
    t.rollback();
}
