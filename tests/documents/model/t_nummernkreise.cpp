/*
 * Runs TNummernKreis and the number range routines against a fresh company database. A test lays
 * down rules and used numbers with regel() and nummer(), which commit on a second connection, then
 * asks for the next number, types one in or saves one, and compares the text, the return code and
 * the messages a ScriptedResponder caught. The cases settle when a range restarts, which values
 * count as taken, and which refusals ask the user first. Towards the end, the run starts that the
 * database keeps in SUP_NUMERATION_RUNS are held against a plain search over the rows.
 */
#include "CompanyInstallation.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/CurrentUser.h"
#include "documents/model/uUN_NummernKreis.h"
#include "documents/model/uUN_NummernKreisRoutinen.h"
#include "documents/model/uUN_NummernKreisVorlage.h"
#include "OwnTransactionRead.h"
#include "platform/db/FbConnection.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/DialogSeam.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>

using namespace ferolt::documents;
using ferolt::ui::ScriptedResponder;

namespace {

QDateTime tag(const QDate &d) { return QDateTime(d, QTime(0, 0)); }
QDateTime tag(int y, int m, int d) { return tag(QDate(y, m, d)); }

class NumberRangeDatabase : public ::testing::Test
{
protected:
    NumberRangeDatabase() : inst({{0, QStringLiteral("Demodaten")}}) {}
    void SetUp() override { ASSERT_TRUE(inst.global().glDatenbanken->Anmelden(0)); }

    // Written on a second connection and committed.
    void sql(const QString &statement) { inst.ownerExecute(0, statement); }
    // Reads on the company's current connection and so sees what sql() has committed. The value
    // -9999 stands for a missing row, which keeps it apart from a count or sum of 0.
    qint64 scalar(const QString &select)
    {
        const auto d = companycontext::active(nullptr);
        const auto v = firstRowValue(d.connection, d.transaction, select);
        return v ? db::Field::toInt64(*v, QString()) : -9999;
    }

    // A rule whose fixed parts stand at positions 1..n before the running part, separated by "-".
    int regel(const QString &label, int art, const QStringList &fix = {}, bool standard = false, int kontakt = 0,
              int benutzer = 0)
    {
        // Template and rule get the same ID, the first one 501. The template says which parts are
        // active and where they stand, the rule holds their contents, and TEMPLATEID ties the two
        // together.
        const int id = ++naechsteID;
        QString cols = QStringLiteral("ID, ASSIGNED_TO"), vals = QStringLiteral("%1, %2").arg(id).arg(art);
        QString rcols = QStringLiteral("ID, RULE_LABEL, RULE_TYPE, TEMPLATEID, ASSIGNED_TO, CONTACTID, USERID, DEFAULT_RULE, PART1");
        // PART1 of the rule is the start value of the running part, here 1, and DEFAULT_RULE is -1
        // for true. The label goes into the statement as it is, so it must not contain a quote or
        // a percent sign followed by a digit.
        QString rvals = QStringLiteral("%1, '%2', 1, %1, %3, %4, %5, %6, 1").arg(id).arg(label).arg(art).arg(kontakt).arg(benutzer).arg(standard ? -1 : 0);
        // The two tables number their parts differently: fixed part k is PART k of the template
        // but PART k+1 of the rule, whose PART1 is the running value. In the template the running
        // part is PART5.
        for (int k = 1; k <= 4; ++k) {
            const bool aktiv = k <= fix.size();
            cols += QStringLiteral(", PART%1_ACTIVE, PART%1_LABEL, PART%1_DEFAULT_INDEX, PART%1_POSITION").arg(k);
            // With the one part <JAHR> the year stands at position 1 and the running part at 2,
            // giving 2025-1. With nummerVorn the running part takes 1 and the fixed parts move up
            // by one, so X and YY give 1-X-YY. Parts not used are stored at -1.
            vals += aktiv ? QStringLiteral(", -1, 'T%1', 3, %2").arg(k).arg(nummerVorn ? k + 1 : k) : QStringLiteral(", 0, NULL, 0, -1");
            if (aktiv) {
                rcols += QStringLiteral(", PART%1, SEPERATOR%2").arg(k + 1).arg(k);
                rvals += QStringLiteral(", '%1', '-'").arg(fix.at(k - 1));
            }
        }
        cols += QStringLiteral(", PART5_ACTIVE, PART5_LABEL, PART5_DEFAULT_INDEX, PART5_POSITION");
        vals += QStringLiteral(", -1, '<NUMMER>', 4, %1").arg(nummerVorn ? 1 : fix.size() + 1);
        sql(QStringLiteral("insert into SUP_NUMERATION_TEMPLATES (%1) values (%2)").arg(cols, vals));
        sql(QStringLiteral("insert into SUP_NUMERATION_RULES (%1) values (%2)").arg(rcols, rvals));
        return id;
    }
    // The record a numbers row belongs to (the numbers rows of documents need their head).
    void datensatz(int art, int vorgang)
    {
        // Acts only where the base table is a MOV_ table. Contacts and products need more columns,
        // so a test inserts those itself. Repeating the call is harmless, because a row with this
        // ID is matched and not added again.
        const auto t = NummernKreisTabellenZuArt(art);
        if (t.BasisTabelle.startsWith(QLatin1String("MOV_")))
            sql(QStringLiteral("update or insert into %1 (ID) values (%2) matching (ID)").arg(t.BasisTabelle).arg(vorgang));
    }
    void nummer(int art, int vorgang, int regelID, qint64 wert, const QDate &am)
    {
        // The head comes first, as the numbers row depends on it. Rule and value are free to
        // choose: nothing here stops a value from being used twice, and some tests rely on that.
        datensatz(art, vorgang);
        const auto t = NummernKreisTabellenZuArt(art);
        sql(QStringLiteral("insert into %1 (ID, %2, NUMERATION_RULEID, PART1_VALUE, USED_AT) values (gen_id(%3, 1), %4, %5, %6, '%7')")
                .arg(t.Tabelle, t.VorgangsFeld, t.Generator).arg(vorgang).arg(regelID).arg(wert).arg(am.toString(Qt::ISODate)));
    }
    // A head table that the document issues have not brought yet, with its date column.
    void kopf(int art, int id, const QDate &am)
    {
        // Must run before nummer() for the same record: nummer() accepts a head that exists,
        // whereas the plain insert below fails on an ID that is already there.
        const auto t = NummernKreisTabellenZuArt(art);
        if (scalar(QStringLiteral("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = '%1'").arg(t.BasisTabelle)) == 0)
        {
            sql(QStringLiteral("create table %1 (ID integer not null primary key, %2 timestamp)").arg(t.BasisTabelle, t.DatumsFeld));
            // The table is created on the owner's connection but read by the program on its own,
            // which needs the rights.
            sql(QStringLiteral("grant all on %1 to public").arg(t.BasisTabelle));
        }
        sql(QStringLiteral("insert into %1 (ID, %2) values (%3, '%4')").arg(t.BasisTabelle, t.DatumsFeld).arg(id).arg(am.toString(Qt::ISODate)));
    }

    // An invoices' rule of the running value only.
    int regelOhneDatum() { return regel(QStringLiteral("Rechnungen fortlaufend"), nkaRechnungen); }

    // A dunning letters' number object of the rule, dated and at the given running value.
    static std::unique_ptr<TNummernKreis> geladen(int regelID, const QDateTime &am, qint64 wert)
    {
        // The first call only loads the rule and the date; its answer is dropped and the running
        // value replaced by wert. Nothing is saved, so such an object never influences the next
        // number of another one.
        auto nk = std::make_unique<TNummernKreis>();
        nk->ErmittleNaechsteNummer(nullptr, regelID, nkaMahnungen, 0, am);
        nk->Formel().SetzeAktuellenNumerischenWert(wert);
        return nk;
    }

    testsupport::CompanyInstallation inst;
    // Leaves room below for the rules a new database brings along, such as the one with ID 1; the
    // built-in ones have negative IDs.
    int naechsteID = 500;
    bool nummerVorn = false; // the running part first, the fixed parts after it

};

// The order of choice is: the contact's rule, the user's rule, the default rule, and then a plain
// rule that belongs to no contact or user.
TEST_F(NumberRangeDatabase, RuleChoiceByContactUserDefaultAndLabel)
{
    // Price requests with only their built-in rule, which is not the default (the four formats of a new
    // database taken out).
    sql(QStringLiteral("delete from SUP_NUMERATION_RULES where ASSIGNED_TO = %1 and ID > 0").arg(int(nkaPreisanfragen)));
    EXPECT_EQ(ErmittleNummernKreisIDZuArt(nullptr, nkaPreisanfragen, 0, 0), -1);
    const int a = regel(QStringLiteral("A"), nkaPreisanfragen);
    // As the default, B wins over A, which was there first. Once its flag is taken away below, A
    // is chosen again.
    const int b = regel(QStringLiteral("B"), nkaPreisanfragen, {}, true);
    EXPECT_EQ(ErmittleNummernKreisIDZuArt(nullptr, nkaPreisanfragen, 0, 0), b);
    EXPECT_EQ(HoleStandardNummernKreisIDZuArt(nullptr, nkaPreisanfragen), b);
    sql(QStringLiteral("update SUP_NUMERATION_RULES set DEFAULT_RULE = 0 where ID = %1").arg(b));
    EXPECT_EQ(ErmittleNummernKreisIDZuArt(nullptr, nkaPreisanfragen, 0, 0), a);

    const int user = regel(QStringLiteral("C Benutzer"), nkaPreisanfragen, {}, false, 0, 7);
    const int contact = regel(QStringLiteral("D Kontakt"), nkaPreisanfragen, {}, false, 40, 0);
    struct Fall { int benutzer, kontakt, erwartet; };
    // User 7 with contact 40 gets the contact's rule. Contact 41 has none, so the user's rule
    // follows, and user 8 has none either, which leads to the general rule A.
    for (const Fall &f : {Fall{7, 0, user}, Fall{0, 40, contact}, Fall{7, 40, contact}, Fall{7, 41, user}, Fall{8, 0, a}})
        EXPECT_EQ(ErmittleNummernKreisIDZuArt(nullptr, nkaPreisanfragen, f.benutzer, f.kontakt), f.erwartet)
            << f.benutzer << " " << f.kontakt;

    regel(QStringLiteral("RECHNUNG"), nkaRechnungen);
    // Labels are compared without regard to case and outer blanks. The ID passed in is left out of
    // the search, so a rule being edited does not collide with itself, as the next call shows.
    EXPECT_TRUE(IstNummernKreisBezeichnungSchonVorhanden(nullptr, 0, QStringLiteral(" Rechnung "), nkaRechnungen));
    EXPECT_FALSE(IstNummernKreisBezeichnungSchonVorhanden(nullptr, naechsteID, QStringLiteral(" Rechnung "), nkaRechnungen));
    // The built-in rule of a kind has the ID -(100 + kind): invoices are kind 8 and get -108,
    // inventories are kind 13 and get -113.
    EXPECT_EQ(SystemNummernKreisIDZuNummernKreisArt(nkaRechnungen), -108);
    EXPECT_EQ(SystemNummernKreisIDZuNummernKreisArt(nkaInventuren), -113);
    EXPECT_EQ(QuartalZuDatum(QDate(2025, 3, 31)), 1);
    EXPECT_EQ(QuartalZuDatum(QDate(2025, 4, 1)), 2);
}

// One rule for each way of restarting: the yearly one begins again at 1 in 2025 although 812 was
// used in 2024, the one without date parts goes on across the years, and the monthly one begins
// again in April.
TEST_F(NumberRangeDatabase, NextNumberRestartsPerPeriod)
{
    const int jahr = regel(QStringLiteral("Jahr"), nkaRechnungen, {QStringLiteral("<JAHR>")});
    nummer(nkaRechnungen, 1, jahr, 812, QDate(2024, 12, 30));
    TNummernKreis nk;
    EXPECT_EQ(nk.ErmittleNaechsteNummer(nullptr, jahr, nkaRechnungen, 0, tag(2025, 1, 3)), QStringLiteral("2025-1"));
    EXPECT_EQ(nk.DatumsArt(), nkdaNeueNummerInnerhalbEinesJahres);
    // Saving writes a numbers row for record 2, so its head has to exist first. Only after the
    // save does a second object get 2025-2; until then the number is merely a suggestion.
    nk.setVorgangsID(2);
    datensatz(nkaRechnungen, 2);
    EXPECT_GT(nk.AktuelleNummerSpeichern(nullptr, jahr, 2, nkaRechnungen, ktKeineAngabe, false), 0);
    TNummernKreis zweite;
    EXPECT_EQ(zweite.ErmittleNaechsteNummer(nullptr, jahr, nkaRechnungen, 0, tag(2025, 1, 4)), QStringLiteral("2025-2"));
    TNummernKreis zurueck;
    // Dated back to 2024, the document continues that year's 812 and ignores the 1 just saved for
    // 2025.
    EXPECT_EQ(zurueck.ErmittleNaechsteNummer(nullptr, jahr, nkaRechnungen, 0, tag(2024, 12, 31)), QStringLiteral("2024-813"));

    const int fort = regel(QStringLiteral("Fortlaufend"), nkaMahnungen);
    nummer(nkaMahnungen, 1, fort, 57, QDate(2024, 5, 1));
    nummer(nkaMahnungen, 2, fort, 100, QDate(2024, 5, 2));
    nummer(nkaMahnungen, 3, fort, 101, QDate(2024, 5, 2));
    // All three rows now hold 57. Values used twice do no harm: the next one is still 58.
    sql(QStringLiteral("update MOV_DUNNINGS_NUMERATIONS set PART1_VALUE = 57 where DUNNINGID in (2, 3)"));
    TNummernKreis f;
    EXPECT_EQ(f.ErmittleNaechsteNummer(nullptr, fort, nkaMahnungen, 0, tag(2025, 1, 1)), QStringLiteral("58"));
    // The last argument is a number to keep. In a range that never restarts it is returned as it
    // is while nobody holds it, so 100 is accepted although the range stands at 57. With 100 and
    // 101 taken below, it moves on to 102.
    EXPECT_EQ(f.ErmittleNaechsteNummer(nullptr, fort, nkaMahnungen, 0, tag(2025, 1, 1), QStringLiteral("100")), QStringLiteral("100"));
    sql(QStringLiteral("update MOV_DUNNINGS_NUMERATIONS set PART1_VALUE = 100 where DUNNINGID = 2"));
    sql(QStringLiteral("update MOV_DUNNINGS_NUMERATIONS set PART1_VALUE = 101 where DUNNINGID = 3"));
    EXPECT_EQ(f.ErmittleNaechsteNummer(nullptr, fort, nkaMahnungen, 0, tag(2025, 1, 1), QStringLiteral("100")), QStringLiteral("102"));

    const int monat = regel(QStringLiteral("Monat"), nkaLieferscheine, {QStringLiteral("<JAHR>"), QStringLiteral("<MONAT>")});
    // The head is inserted with its delivery date before nummer() runs, which then finds it and
    // leaves the date alone.
    sql(QStringLiteral("insert into MOV_DELIVERIES (ID, DELIVERY_DATE) values (1, '2025-03-31')"));
    nummer(nkaLieferscheine, 1, monat, 4, QDate(2025, 3, 31));
    TNummernKreis m;
    EXPECT_EQ(m.ErmittleNaechsteNummer(nullptr, monat, nkaLieferscheine, 0, tag(2025, 3, 31)), QStringLiteral("2025-03-5"));
    EXPECT_EQ(m.ErmittleNaechsteNummer(nullptr, monat, nkaLieferscheine, 0, tag(2025, 4, 1)), QStringLiteral("2025-04-1"));

    // A rule ID without a row: no number, and the missing rule is reported.
    ScriptedResponder antworten(ferolt::ui::ButtonOk);
    EXPECT_EQ(f.ErmittleNaechsteNummer(nullptr, 4711, nkaMahnungen, 0, tag(2025, 1, 1)), QString());
    EXPECT_EQ(antworten.requests().size(), 1);
    // The built-in invoice range has no next number to offer either; its ID gives an empty text.
    EXPECT_EQ(nk.ErmittleNaechsteNummer(nullptr, -108, nkaRechnungen, 0, tag(2025, 1, 1)), QString());
    TNummernKreis ohne;
    // This call reports a missing rule by 0 instead of an empty text. For the existing rule it
    // returns the bare running value, 101 + 1, without fixed parts.
    EXPECT_EQ(ohne.ErmittleNaechsteLaufendeNummer(nullptr, 4711, nkaMahnungen), 0);
    EXPECT_EQ(ohne.ErmittleNaechsteLaufendeNummer(nullptr, 0, nkaMahnungen), 0);
    EXPECT_EQ(ohne.ErmittleNaechsteLaufendeNummer(nullptr, fort, nkaMahnungen), 102);
}

// After a reset, monthly and daily ranges continue from the most recently dated number since the
// reset, not from the highest one: 50 was used before the reset, 3 after it.
TEST_F(NumberRangeDatabase, AfterAResetMonthlyAndDailyRangesFollowTheLatestDate)
{
    struct Fall
    {
        const char *was;
        QStringList teile;
        QDate hoch, spaet, beleg;
        const char *erwartet;
    };
    // In the monthly case both numbers lie in March, 50 on the 5th and 3 on the 12th, with the
    // reset on the 10th. The later date wins, so 3 + 1 gives 4; going by the highest value would
    // give 51. The daily case has 50 on the day before and continues after 3 as well.
    const Fall faelle[] = {
        {"monthly", {QStringLiteral("<JAHR>"), QStringLiteral("<MONAT>")}, QDate(2025, 3, 5), QDate(2025, 3, 12), QDate(2025, 3, 15),
         "2025-03-4"},
        {"daily", {QStringLiteral("<JAHR>"), QStringLiteral("<MONAT>"), QStringLiteral("<TAG>")}, QDate(2025, 3, 10),
         QDate(2025, 3, 11), QDate(2025, 3, 11), "2025-03-11-4"},
    };
    int vorgang = 80;
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        const int r = regel(QString::fromUtf8(f.was), nkaGutschriften, f.teile);
        sql(QStringLiteral("update SUP_NUMERATION_RULES set REDUCED_AT = '2025-03-10' where ID = %1").arg(r));
        nummer(nkaGutschriften, ++vorgang, r, 50, f.hoch);
        nummer(nkaGutschriften, ++vorgang, r, 3, f.spaet);
        TNummernKreis nk;
        EXPECT_EQ(nk.ErmittleNaechsteNummer(nullptr, r, nkaGutschriften, 0, tag(f.beleg)),
                  QString::fromUtf8(f.erwartet));
    }
}

TEST_F(NumberRangeDatabase, TypedNumberIsCheckedAgainstTheRange)
{
    const int fort = regel(QStringLiteral("Fortlaufend"), nkaMahnungen);
    // The values 3, 7 and 10 leave 5 free below the top and 12 free above it, which is what the
    // cases below need.
    for (const auto &[vorgang, wert] : {std::pair{1, 3}, std::pair{2, 7}, std::pair{3, 10}})
        nummer(nkaMahnungen, vorgang, fort, wert, QDate(2025, 2, 1));
    TNummernKreis nk;
    ASSERT_EQ(nk.ErmittleNaechsteNummer(nullptr, fort, nkaMahnungen, 9, tag(2025, 2, 2)), QStringLiteral("11"));

    ScriptedResponder antworten(ferolt::ui::ButtonOk);
    struct Fall { const char *text; int antwort; int erwartet; };
    // The free 5 lies below the top 10, so the user is asked: No gives 249, Cancel 250. The values
    // 7 and 10 are taken and give 251, text that is no number 253, blanks 254. Only 12, free and
    // above the top, is accepted with 0.
    for (const Fall &f : {Fall{"5", ferolt::ui::ButtonNo, 249}, Fall{"5", ferolt::ui::ButtonCancel, 250},
                          Fall{"7", 0, 251}, Fall{"10", 0, 251}, Fall{"abc", 0, 253}, Fall{"  ", 0, 254},
                          Fall{"12", 0, 0}}) {
        antworten.clear();
        // An answer of 0 queues nothing; those cases are not expected to ask the question.
        if (f.antwort)
            antworten.queue(f.antwort);
        EXPECT_EQ(nk.UebernehmeNeueFortlaufendeNummer(nullptr, QString::fromUtf8(f.text), QDateTime(), true), f.erwartet) << f.text;
    }
    // The refused inputs before it left the running value alone; only the accepted 12 has changed
    // it.
    EXPECT_EQ(nk.Formel().NumerischerAnteil().AktuellerWert, 12);

    antworten.clear();
    // With true as the last argument a refusal is also shown as a message. With false the code
    // alone comes back, but the question about a lower number is still asked.
    nk.UebernehmeNeueFortlaufendeNummer(nullptr, QStringLiteral("7"), QDateTime(), true);
    ASSERT_EQ(antworten.requests().size(), 1);
    EXPECT_EQ(antworten.last().text, QStringLiteral("Diese Nummer ist bereits vergeben. Bitte nehmen Sie eine andere Nummer."));

    antworten.queue(ferolt::ui::ButtonYes);
    // Yes to the question accepts the lower 5 and marks the rule as reset. REDUCED_AT gets the
    // document's date, 2 February, not the current day.
    EXPECT_EQ(nk.UebernehmeNeueFortlaufendeNummer(nullptr, QStringLiteral("5"), QDateTime(), false), 0);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from SUP_NUMERATION_RULES where ID = %1 and REDUCED_AT = '2025-02-02'").arg(fort)), 1);
    EXPECT_EQ(nk.KompletteNummer(), QStringLiteral("5"));
    // From the reset on only numbers used since that day count.
    TNummernKreis danach;
    // The used numbers are dated 1 February, before the reset, and the 5 was never saved. No value
    // is left to continue from, so the range begins at its start value.
    EXPECT_EQ(danach.ErmittleNaechsteNummer(nullptr, fort, nkaMahnungen, 0, tag(2025, 2, 3)), QStringLiteral("1"));

    // The fixed parts are cut by their length only.
    const int jahr = regel(QStringLiteral("Jahr"), nkaMahnungen, {QStringLiteral("<JAHR>")});
    TNummernKreis j;
    j.ErmittleNaechsteNummer(nullptr, jahr, nkaMahnungen, 0, tag(2025, 5, 1));
    // The prefix 2025- is five characters long, so five characters are cut off whatever they are.
    // From "XXXX- 16" that leaves " 16", which is refused for its blank; "XXXX-15" leaves 15, and
    // the finished number carries the real year again.
    EXPECT_EQ(j.UebernehmeNeueFortlaufendeNummer(nullptr, QStringLiteral("XXXX- 16"), QDateTime(), false), 253);
    EXPECT_EQ(j.UebernehmeNeueFortlaufendeNummer(nullptr, QStringLiteral("XXXX-15"), QDateTime(), false), 0);
    EXPECT_EQ(j.KompletteNummer(), QStringLiteral("2025-15"));
}

// Counting on works on the object alone: neither 42 nor 43 is saved, yet the calls give 43 and
// then 44. The object keeps the last one as its current number.
TEST_F(NumberRangeDatabase, CountingOnGivesTheNextNumberOfTheSameRule)
{
    const int jahr = regel(QStringLiteral("Jahr"), nkaRechnungen, {QStringLiteral("<JAHR>")});
    nummer(nkaRechnungen, 1, jahr, 41, QDate(2025, 2, 1));
    TNummernKreis nk;
    ASSERT_EQ(nk.ErmittleNaechsteNummer(nullptr, jahr, nkaRechnungen, 0, tag(2025, 2, 3)), QStringLiteral("2025-42"));
    EXPECT_EQ(nk.NummerWeiterzaehlen(), QStringLiteral("2025-43"));
    EXPECT_EQ(nk.NummerWeiterzaehlen(), QStringLiteral("2025-44"));
    EXPECT_EQ(nk.KompletteNummer(), QStringLiteral("2025-44"));
}

// A typed number of a monthly range is weighed against the numbers of its own month only.
TEST_F(NumberRangeDatabase, ATypedNumberOfAMonthlyRangeIsComparedWithItsMonthOnly)
{
    const int monat = regel(QStringLiteral("Monat"), nkaLieferscheine, {QStringLiteral("<JAHR>"), QStringLiteral("<MONAT>")});
    // The 4 of 12 March is the only used number, so it is the top of March 2025 and of no other
    // month.
    nummer(nkaLieferscheine, 1, monat, 4, QDate(2025, 3, 12));
    ScriptedResponder antworten(ferolt::ui::ButtonOk);
    // In March 3 lies below the 4 already used: the question comes and "Nein" refuses it.
    TNummernKreis maerz;
    ASSERT_EQ(maerz.ErmittleNaechsteNummer(nullptr, monat, nkaLieferscheine, 0, tag(2025, 3, 20)), QStringLiteral("2025-03-5"));
    antworten.queue(ferolt::ui::ButtonNo);
    EXPECT_EQ(maerz.UebernehmeNeueFortlaufendeNummer(nullptr, QStringLiteral("2025-03-3"), QDateTime(), true), 249);
    EXPECT_EQ(antworten.requests().size(), 1);
    // April and March of the next year have no number yet: 3 is taken without a question.
    for (const QDateTime &am : {tag(2025, 4, 2), tag(2026, 3, 2)}) {
        antworten.clear();
        TNummernKreis andere;
        ASSERT_EQ(andere.ErmittleNaechsteNummer(nullptr, monat, nkaLieferscheine, 0, am),
                  am.toString(QStringLiteral("yyyy-MM")) + QStringLiteral("-1"));
        EXPECT_EQ(andere.UebernehmeNeueFortlaufendeNummer(nullptr, am.toString(QStringLiteral("yyyy-MM")) + QStringLiteral("-3"), QDateTime(), true), 0)
            << am.toString().toStdString();
        EXPECT_TRUE(antworten.requests().isEmpty()) << am.toString().toStdString();
    }
}

// A typed number loses the fixed parts on both sides of its running part, the outermost ones too.
TEST_F(NumberRangeDatabase, TypedNumbersLoseTheFixedPartsOnEitherSide)
{
    struct Fall
    {
        const char *was;
        QStringList teile;
        bool vorn;
        const char *erste, *getippt, *ergebnis;
    };
    const Fall faelle[] = {
        {"four parts before", {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")}, false, "A-B-C-D-1",
         "A-B-C-D-15", "A-B-C-D-15"},
        {"two parts after", {QStringLiteral("X"), QStringLiteral("YY")}, true, "1-X-YY", "15-X-YY", "15-X-YY"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        // Read by regel(), so it has to be set before the rule of the case is created.
        nummerVorn = f.vorn;
        const int r = regel(QString::fromUtf8(f.was), nkaMahnungen, f.teile);
        TNummernKreis nk;
        EXPECT_EQ(nk.ErmittleNaechsteNummer(nullptr, r, nkaMahnungen, 0, tag(2025, 5, 1)), QString::fromUtf8(f.erste));
        // The fixed text before and after the running part is cut off by length: "15-X-YY" loses
        // its last five characters "-X-YY", and "A-B-C-D-15" its first eight. In both cases 15
        // remains and the full number is put together again.
        EXPECT_EQ(nk.UebernehmeNeueFortlaufendeNummer(nullptr, QString::fromUtf8(f.getippt), QDateTime(), false), 0);
        EXPECT_EQ(nk.Formel().NumerischerAnteil().AktuellerWert, 15);
        EXPECT_EQ(nk.KompletteNummer(), QString::fromUtf8(f.ergebnis));
    }
}

// A number another workstation took after the suggestion counts as taken when it is typed,
// although it is below that workstation's top number.
TEST_F(NumberRangeDatabase, ATypedNumberTakenSinceTheSuggestionIsRefused)
{
    const int fort = regel(QStringLiteral("Fortlaufend"), nkaMahnungen);
    nummer(nkaMahnungen, 1, fort, 10, QDate(2025, 2, 1));
    TNummernKreis nk;
    ASSERT_EQ(nk.ErmittleNaechsteNummer(nullptr, fort, nkaMahnungen, 9, tag(2025, 2, 2)), QStringLiteral("11"));
    // When the suggestion was made the top was 10, so 15 looked free. The check on typing reads
    // the rows again, finds 15 taken and answers 251; asking about a reset because 15 is below 20
    // would be the wrong question. The suggested 11 stays in the object.
    nummer(nkaMahnungen, 2, fort, 15, QDate(2025, 2, 2));
    nummer(nkaMahnungen, 3, fort, 20, QDate(2025, 2, 2));
    ScriptedResponder antworten(ferolt::ui::ButtonOk);
    EXPECT_EQ(nk.UebernehmeNeueFortlaufendeNummer(nullptr, QStringLiteral("15"), QDateTime(), false), 251);
    EXPECT_TRUE(antworten.requests().isEmpty()) << "no question about resetting the range";
    EXPECT_EQ(nk.Formel().NumerischerAnteil().AktuellerWert, 11);
}

// With the built-in customer range a number another customer holds is refused with -100.
TEST_F(NumberRangeDatabase, ABuiltInContactRangeRefusesANumberAnotherContactHolds)
{
    sql(QStringLiteral("insert into BAS_CONTACTS (ID, CONTACTTYPE, CONTACTKIND, CONTACTNO, NAME1) values (600, 1, 1, 'K-77', 'Alt')"));
    sql(QStringLiteral("insert into BAS_CONTACTS (ID, CONTACTTYPE, CONTACTKIND, CONTACTNO, NAME1) values (601, 1, 1, 'K-78', 'Neu')"));
    const int eingebaut = SystemNummernKreisIDZuNummernKreisArt(nkaKunden);
    TNummernKreis nk;
    // This overload is given the number as text and a contact type. Contact 600 holds K-77, so
    // saving it for 601 is refused with -100, while 600 itself may save it again because its own
    // row is left out of the comparison.
    EXPECT_EQ(nk.AktuelleNummerSpeichern(nullptr, eingebaut, 601, nkaKunden, QStringLiteral("K-77"), ktKunden), -100);
    EXPECT_GT(nk.AktuelleNummerSpeichern(nullptr, eingebaut, 600, nkaKunden, QStringLiteral("K-77"), ktKunden), 0)
        << "the contact's own number is not taken";
}

TEST_F(NumberRangeDatabase, NumberTakenMeanwhileByAnotherWorkstation)
{
    const int fort = regel(QStringLiteral("Fortlaufend"), nkaMahnungen);
    nummer(nkaMahnungen, 1, fort, 10, QDate(2025, 2, 1));
    TNummernKreis nk;
    ASSERT_EQ(nk.ErmittleNaechsteNummer(nullptr, fort, nkaMahnungen, 50, tag(2025, 2, 2)), QStringLiteral("11"));
    // Record 99 takes the suggested 11 before record 50 is saved, and record 50 needs its head for
    // the numbers row.
    nummer(nkaMahnungen, 99, fort, 11, QDate(2025, 2, 2));
    datensatz(nkaMahnungen, 50);

    ScriptedResponder antworten(ferolt::ui::ButtonOk);
    // The code -1000 does not mean that nothing was saved: the clash is announced once, the object
    // moves on to 12, and the row of record 50 is written with 12. A caller has to show the new
    // number instead of the one it asked for.
    EXPECT_EQ(nk.AktuelleNummerSpeichern(nullptr, fort, 50, nkaMahnungen, ktKeineAngabe, false), -1000);
    ASSERT_EQ(antworten.requests().size(), 1);
    EXPECT_EQ(antworten.last().caption, QStringLiteral("Doppelte Nummer"));
    EXPECT_EQ(nk.KompletteNummer(), QStringLiteral("12"));
    EXPECT_EQ(scalar(QStringLiteral("select PART1_VALUE from MOV_DUNNINGS_NUMERATIONS where DUNNINGID = 50")), 12);

    // Saving record 50 a second time with true as the last argument updates its numbers row. The
    // count stays at 1 and the value becomes 20.
    nk.Formel().SetzeAktuellenNumerischenWert(20);
    const std::int32_t row = nk.AktuelleNummerSpeichern(nullptr, fort, 50, nkaMahnungen, ktKeineAngabe, true);
    EXPECT_GT(row, 0);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from MOV_DUNNINGS_NUMERATIONS where DUNNINGID = 50")), 1);
    EXPECT_EQ(scalar(QStringLiteral("select PART1_VALUE from MOV_DUNNINGS_NUMERATIONS where DUNNINGID = 50")), 20);

    // An empty object can be filled from a record's numbers row, which yields the rule as well as
    // the value. Record 51 has no such row, reported by 255.
    TNummernKreis wieder;
    EXPECT_EQ(wieder.UebernehmeNummernkreisEinstellungenZuVorgangsID(nullptr, 50, nkaMahnungen), 0);
    EXPECT_EQ(wieder.KompletteNummer(), QStringLiteral("20"));
    EXPECT_EQ(wieder.UebernehmeNummernkreisEinstellungenZuVorgangsID(nullptr, 51, nkaMahnungen), 255);
}

// Deleting a document removes its numbering row, for every kind with numbers.
TEST_F(NumberRangeDatabase, ADeletedDocumentTakesItsNumberingRowWithIt)
{
    // The same invoice rule serves all kinds here, since only the link between record and numbers
    // row matters. Record 71 is the control: its row must survive the deletion of 70.
    const int fort = regel(QStringLiteral("Fortlaufend"), nkaRechnungen);
    for (const TNummernKreisArt art : {nkaAngebote, nkaAuftraege, nkaLieferscheine, nkaRechnungen, nkaMahnungen, nkaGutschriften,
                                       nkaBestellungen, nkaPreisanfragen}) {
        const auto t = NummernKreisTabellenZuArt(art);
        SCOPED_TRACE(t.Tabelle.toStdString());
        nummer(art, 70, fort, 5, QDate(2025, 2, 1));
        nummer(art, 71, fort, 6, QDate(2025, 2, 1));
        sql(QStringLiteral("delete from %1 where ID = 70").arg(t.BasisTabelle));
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from %1 where %2 = 70").arg(t.Tabelle, t.VorgangsFeld)), 0);
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from %1 where %2 = 71").arg(t.Tabelle, t.VorgangsFeld)), 1);
    }
}

TEST_F(NumberRangeDatabase, PeriodsAreComparedAndDateChangesJudged)
{
    const int jahr = regel(QStringLiteral("Jahr"), nkaMahnungen, {QStringLiteral("<JAHR>")});
    const int fort = regel(QStringLiteral("Fortlaufend"), nkaMahnungen);
    // The result is -1, 0 or 1 like an ordinary comparison, and -128 when the two cannot be
    // compared. Within one year the values decide, 5 against 7. In the next line the later year
    // outweighs the lower value 1, and a yearly rule against one without date parts gives -128.
    EXPECT_EQ(VergleicheNummernKreisZeitraeume(*geladen(jahr, tag(2024, 3, 1), 5), *geladen(jahr, tag(2024, 6, 1), 7)), -1);
    EXPECT_EQ(VergleicheNummernKreisZeitraeume(*geladen(jahr, tag(2025, 1, 1), 1), *geladen(jahr, tag(2024, 6, 1), 7)), 1);
    EXPECT_EQ(VergleicheNummernKreisZeitraeume(*geladen(jahr, tag(2025, 1, 1), 1), *geladen(fort, tag(2024, 6, 1), 7)), -128);

    // A second new document continues after the first, unsaved one without asking the database.
    const auto erste = geladen(jahr, tag(2025, 2, 1), 9);
    TNummernKreis zweite;
    // The database has no numbers for this rule, so zweite would begin at 1. The comparison shows
    // that erste is ahead with 9, and zweite goes on from there with 10.
    zweite.ErmittleNaechsteNummer(nullptr, jahr, nkaMahnungen, 0, tag(2025, 2, 1));
    ASSERT_EQ(VergleicheNummernKreisZeitraeume(zweite, *erste), -1);
    EXPECT_EQ(zweite.ErmittleNaechsteNummerZuVorhandenemNummernkreis(nullptr, *erste), QStringLiteral("2025-10"));
    EXPECT_EQ(zweite.KompletteNummer(), QStringLiteral("2025-10"));

    struct Fall { QStringList teile; bool neu; };
    // The date moves from 31 March to 1 April 2025: the year stays, while month and quarter
    // change. The rule without parts and the daily one call for a new number in any case.
    for (const Fall &f : {Fall{{QStringLiteral("<JAHR>")}, false},
                          Fall{{QStringLiteral("<JAHR>"), QStringLiteral("<MONAT>")}, true},
                          Fall{{QStringLiteral("<JAHR>"), QStringLiteral("<QUARTAL>")}, true},
                          Fall{{}, true},
                          Fall{{QStringLiteral("<JAHR>"), QStringLiteral("<MONAT>"), QStringLiteral("<TAG>")}, true}}) {
        TNummernKreis nk;
        nk.ErmittleNaechsteNummer(nullptr, regel(f.teile.join(QLatin1Char('/')), nkaMahnungen, f.teile), nkaMahnungen, 0, tag(2025, 3, 31));
        EXPECT_EQ(nk.SollNeueNummerZumGeaendertenVorgangsdatumErmitteltWerden(QDate(2025, 3, 31), QDate(2025, 4, 1)), f.neu)
            << f.teile.join(QLatin1Char('/')).toStdString();
    }
}

TEST_F(NumberRangeDatabase, GapsArePerPeriodOfTheRecordsDate)
{
    const int jahr = regel(QStringLiteral("Rechnungen Jahr"), nkaRechnungen, {QStringLiteral("<JAHR>")});
    int id = 0;
    // A gap counts only between the lowest and the highest value of a period. In 2024 the values
    // 4, 6 and 8 miss 5 and 7, but not 1 to 3; in 2025 the values 1, 2 and 4 miss 3.
    for (const auto &[y, werte] : {std::pair{2024, QList<int>{4, 6, 8}}, std::pair{2025, QList<int>{1, 2, 4}}})
        for (int w : werte) {
            kopf(nkaRechnungen, ++id, QDate(y, 6, 1));
            nummer(nkaRechnungen, id, jahr, w, QDate(y, 6, 1));
        }
    TNummernKreis nk;
    nk.ErmittleNaechsteNummer(nullptr, jahr, nkaRechnungen, 0, tag(2025, 6, 2));
    ScriptedResponder antworten(ferolt::ui::ButtonOk);
    antworten.queue(ferolt::ui::ButtonYes);
    QString fehlend;
    EXPECT_TRUE(nk.SindLueckenInDenVergebenenNummernVorhanden(nullptr, fehlend));
    EXPECT_EQ(fehlend, QStringLiteral("Fehlende (Teil-)Nummern: Zeitraum 2024: 5, 7\r\nZeitraum 2025: 3"));
    // For invoices two messages come: first the question naming the rule, then, after Yes, the
    // result with the hint to look at the invoice list.
    ASSERT_EQ(antworten.requests().size(), 2);
    EXPECT_TRUE(antworten.requests().at(0).text.contains(QStringLiteral("\"Rechnungen Jahr\"")));
    EXPECT_TRUE(antworten.requests().at(1).text.endsWith(QStringLiteral("Bitte überprüfen Sie die Rechnungsliste.")));

    antworten.clear();
    // No skips the detailed check. The answer is still true, since gaps were found, but the text
    // tells only that the check was dropped.
    antworten.queue(ferolt::ui::ButtonNo);
    EXPECT_TRUE(nk.SindLueckenInDenVergebenenNummernVorhanden(nullptr, fehlend));
    EXPECT_EQ(fehlend, QStringLiteral("Detaillierte Prüfung verworfen"));
    EXPECT_EQ(antworten.requests().size(), 1);

    // Dunning letters ask nothing; a quarterly range is grouped by year and quarter.
    const int quartal = regel(QStringLiteral("Quartal"), nkaMahnungen, {QStringLiteral("<JAHR>"), QStringLiteral("<QUARTAL>")});
    // The first quarter holds 1 and 2 without a gap, the second 1 and 3, so only 2025 Q2 is
    // reported.
    for (const auto &[am, wert] : {std::pair{QDate(2025, 2, 1), 1}, std::pair{QDate(2025, 3, 1), 2},
                                   std::pair{QDate(2025, 4, 1), 1}, std::pair{QDate(2025, 6, 1), 3}}) {
        kopf(nkaMahnungen, ++id, am);
        nummer(nkaMahnungen, id, quartal, wert, am);
    }
    TNummernKreis q;
    q.ErmittleNaechsteNummer(nullptr, quartal, nkaMahnungen, 0, tag(2025, 6, 2));
    EXPECT_EQ(q.ErmittleNaechsteLaufendeNummer(nullptr, quartal, nkaMahnungen), 2); // lowest free value of the quarter
    antworten.clear();
    EXPECT_TRUE(q.SindLueckenInDenVergebenenNummernVorhanden(nullptr, fehlend));
    EXPECT_EQ(fehlend, QStringLiteral("Fehlende (Teil-)Nummern: Zeitraum 2025 Q2: 2"));
    EXPECT_TRUE(antworten.requests().isEmpty());
}

// A rule without date parts: its values as they are taken, skipped, taken away and taken again;
// the check after each change answers as counting every value does.
TEST_F(NumberRangeDatabase, GapsOfARuleWithoutDatePartsFollowItsValues)
{
    // The local name hides the fixture's regel() in this test, so no further rule can be created
    // through it below.
    const int regel = regelOhneDatum();
    struct Schritt
    {
        const char *was;
        QStringList anweisungen;
        const char *fehlend; // nullptr: no gap
    };
    // Builds the statement without running it. The IDs 701 to 708 are made of the value plus 700,
    // which makes the steps easy to follow.
    const auto setzen = [&](int id, int wert) {
        return QStringLiteral("insert into MOV_INVOICES_NUMERATIONS (ID, INVOICEID, NUMERATION_RULEID, PART1_VALUE, USED_AT) "
                              "values (gen_id(MOV_INVOICES_NUM_PRIMARYKEY, 1), %1, %2, %3, '2025-06-01')")
            .arg(id).arg(regel).arg(wert);
    };
    // The steps build on each other and must stay in this order. The 7 without a record is not
    // counted, so with 6 taken there is no gap; once 8 is used, 7 lies inside and is missing.
    // Deleting invoice 701 removes the value 1 at the lower end, which leaves no gap, while
    // deleting 703 opens one at 3.
    const std::vector<Schritt> schritte{
        {"one to three taken", {setzen(701, 1), setzen(702, 2), setzen(703, 3)}, nullptr},
        {"five taken, four skipped", {setzen(705, 5)}, "Fehlende (Teil-)Nummern: 4"},
        {"four taken", {setzen(704, 4)}, nullptr},
        {"two taken away", {QStringLiteral("delete from MOV_INVOICES_NUMERATIONS where INVOICEID = 702")}, "Fehlende (Teil-)Nummern: 2"},
        {"two taken again", {setzen(702, 2)}, nullptr},
        {"seven taken by no record, six by its own",
         {QStringLiteral("insert into MOV_INVOICES_NUMERATIONS (ID, INVOICEID, NUMERATION_RULEID, PART1_VALUE, USED_AT) "
                         "values (gen_id(MOV_INVOICES_NUM_PRIMARYKEY, 1), null, %1, 7, '2025-06-01')").arg(regel),
          setzen(706, 6)},
         nullptr},
        {"eight by its own above seven", {setzen(708, 8)}, "Fehlende (Teil-)Nummern: 7"},
        {"the invoice of one taken away", {QStringLiteral("delete from MOV_INVOICES where ID = 701")}, "Fehlende (Teil-)Nummern: 7"},
        {"the invoice of three taken away", {QStringLiteral("delete from MOV_INVOICES where ID = 703")}, "Fehlende (Teil-)Nummern: 3, 7"},
    };
    // The heads exist before the first step, because the statements of the steps insert numbers
    // rows only.
    for (int id : {701, 702, 703, 704, 705, 706, 708})
        kopf(nkaRechnungen, id, QDate(2025, 6, 1));
    ScriptedResponder antworten(ferolt::ui::ButtonOk);
    for (const Schritt &st : schritte) {
        SCOPED_TRACE(st.was);
        for (const QString &a : st.anweisungen)
            sql(a);
        // A new object per step, so that the answer comes from the rows as they stand after the
        // change and not from an earlier check.
        TNummernKreis nk;
        nk.ErmittleNaechsteNummer(nullptr, regel, nkaRechnungen, 0, tag(2025, 6, 2));
        antworten.clear();
        antworten.queue(ferolt::ui::ButtonYes);
        QString fehlend;
        EXPECT_EQ(nk.SindLueckenInDenVergebenenNummernVorhanden(nullptr, fehlend), st.fehlend != nullptr);
        EXPECT_EQ(fehlend, st.fehlend ? QString::fromUtf8(st.fehlend) : QString());
        EXPECT_EQ(antworten.requests().isEmpty(), st.fehlend == nullptr) << "the question comes with a gap only";
    }
}

TEST_F(NumberRangeDatabase, NewCompanyNumbersItsDocumentsFromOne)
{
    for (TNummernKreisArt art : {nkaAngebote, nkaAuftraege, nkaRechnungen}) {
        // Without a user or contact, the rules that come with a new database are chosen, and each
        // of the three kinds has its simple running one as the default.
        const int id = ErmittleNummernKreisIDZuArt(nullptr, art, 0, 0);
        TNummernKreis nk;
        EXPECT_EQ(nk.ErmittleNaechsteNummer(nullptr, id, art, 0, tag(2025, 7, 1)), QStringLiteral("1")) << int(art);
        EXPECT_EQ(nk.Bezeichnung(), QStringLiteral("Einfach Fortlaufend"));
        EXPECT_TRUE(nk.IstStandard());
        EXPECT_EQ(nk.Typ(), nktVorgaenge);
    }
    TNummernKreisVorlage v;
    // Kind 8 are the invoices. Their yearly rule leads to its template, where the year is part 1
    // at position 1 and the running part, always number 5, stands at position 2.
    const int jahr = int(scalar(QStringLiteral("select TEMPLATEID from SUP_NUMERATION_RULES where ASSIGNED_TO = 8 and RULE_LABEL = 'Fortlaufend Jahr'")));
    ASSERT_EQ(v.HoleVorlageAusDatebank(nullptr, jahr), 0);
    EXPECT_TRUE(v.Teil(1).Aktiv && v.Teil(1).ZuDatum);
    EXPECT_EQ(v.Teil(1).Position, 1);
    EXPECT_EQ(v.Teil(5).Position, 2);
    EXPECT_FALSE(v.Teil(2).Aktiv);
    EXPECT_EQ(v.Teil(2).Position, -1);
    EXPECT_EQ(HoleVorlagenTeilWert(nullptr, jahr, 1), QStringLiteral("<JAHR>"));
    EXPECT_TRUE(IstNummernKreisVorlageInVerwendung(nullptr, jahr));
    // The code 254 reports a template ID that does not exist.
    EXPECT_EQ(v.HoleVorlageAusDatebank(nullptr, 99999), 254);
    TNummernKreis j;
    EXPECT_EQ(j.ErmittleNaechsteNummer(nullptr, int(scalar(QStringLiteral("select ID from SUP_NUMERATION_RULES where ASSIGNED_TO = 8 and RULE_LABEL = 'Fortlaufend Tag'"))),
                                       nkaRechnungen, 0, tag(2025, 7, 1)),
              QStringLiteral("2025-07-01-1"));
}

TEST(NumberRangeTemplates, ChoicesAndConditions)
{
    TNummernKreisVorlage v;
    // The choice is given as the text the user sees and is translated into its placeholder. The
    // placeholder itself is not such a text, so passing <MONAT> below leaves the part without one.
    EXPECT_EQ(v.WerteSetzen(2, true, QStringLiteral("Monat"), false, false, true, QStringLiteral("Den aktuellen Monat"), 1), 0);
    EXPECT_EQ(v.Teil(2).Platzhalter, QStringLiteral("<MONAT>"));
    v.WerteSetzen(2, true, QStringLiteral("Monat"), false, false, true, QStringLiteral("<MONAT>"), 1);
    EXPECT_EQ(v.Teil(2).Platzhalter, QString());
    // A template has the parts 1 to 5; any other number is refused with 254.
    EXPECT_EQ(v.WerteSetzen(6, true, {}, false, false, false, {}, 1), 254);
    // The text begins with AND and ends with a semicolon, so it can only follow an existing
    // condition at the very end of a statement. Without kinds it is empty and the statement stays
    // unrestricted.
    EXPECT_EQ(HoleArtenBedingung({nkaAngebote, nkaRechnungen}, QStringLiteral("ASSIGNED_TO")),
              QStringLiteral(" AND ((ASSIGNED_TO = 5) OR (ASSIGNED_TO = 8));"));
    EXPECT_EQ(HoleArtenBedingung({}, QStringLiteral("ASSIGNED_TO")), QString());
    // An unknown template name falls back to the customers' kind, and so does an index beyond the
    // list of kinds further down.
    EXPECT_EQ(SchabloneZuNummernKreisArt(QStringLiteral("Schablone für Gutschriften")), nkaGutschriften);
    EXPECT_EQ(SchabloneZuNummernKreisArt(QStringLiteral("Unbekannt")), nkaKunden);
    v.setVorgangsListe({nkaRechnungen, nkaGutschriften});
    EXPECT_EQ(v.VorgangsListe(), (QStringList{QStringLiteral("8"), QStringLiteral("10")}));
    EXPECT_EQ(v.nkvHoleVorgangsItem(5), nkaKunden);
    v.WerteSetzen(1, true, QStringLiteral("K"), false, true, false, {}, 2);
    v.WerteSetzen(3, true, QStringLiteral("X"), false, false, false, {}, 3);
    EXPECT_TRUE(v.IstStandardSchonGesetzt(3));
    EXPECT_FALSE(v.IstStandardSchonGesetzt(1));
    EXPECT_EQ(HoleWerteFeldName(v, 1, 0), QStringLiteral("VALUE2"));
    EXPECT_EQ(HoleWerteFeldName(v, 1, 1), QStringLiteral("USERID"));
    EXPECT_EQ(HoleWerteFeldName(v, 2, 0), QString());
    // Outer blanks and case are ignored and an empty label asks for nothing, so " jahr " and an
    // empty text are both covered by the list.
    EXPECT_TRUE(SindAlleBezeichnungenEnthalten({QStringLiteral(" jahr "), QString()}, {QStringLiteral("JAHR"), QStringLiteral("Monat")}));
    EXPECT_FALSE(SindAlleBezeichnungenEnthalten({QStringLiteral("Tag")}, {QStringLiteral("JAHR")}));
}

// The kind is taken as stored when it names one; any other value counts as the customers' kind.
// The layout holds the active parts at their positions, the unused ones at -1, and no separator
// follows the last part even when the rule still stores one there.
TEST_F(NumberRangeDatabase, ALoadedRuleHasItsKindAndItsLayout)
{
    struct Fall { int gespeichert; TNummernKreisArt erwartet; };
    // The values 1, 3 and 13 name kinds, while 14 and -1 lie just outside and become customers.
    for (const Fall &f : {Fall{1, nkaLieferanten}, Fall{3, nkaAllgemeineKontakte}, Fall{13, nkaInventuren}, Fall{14, nkaKunden},
                          Fall{-1, nkaKunden}}) {
        const int r = regel(QStringLiteral("Art %1").arg(f.gespeichert), f.gespeichert);
        TNummernKreis nk;
        // The object is asked as for dunning letters, but its kind afterwards is the one stored
        // with the rule.
        ASSERT_EQ(nk.ErmittleNaechsteLaufendeNummer(nullptr, r, nkaMahnungen), 1) << f.gespeichert;
        EXPECT_EQ(nk.Art(), f.erwartet) << f.gespeichert;
    }

    const int r = regel(QStringLiteral("Jahr RE"), nkaRechnungen, {QStringLiteral("<JAHR>"), QStringLiteral("RE")});
    // Two fixed parts and the running part make three, so this separator stands behind the last
    // one. It is loaded into the layout, as the end of the test shows, yet does not appear in
    // 2025-RE-1.
    sql(QStringLiteral("update SUP_NUMERATION_RULES set SEPERATOR3 = '/' where ID = %1").arg(r));
    TNummernKreis nk;
    EXPECT_EQ(nk.ErmittleNaechsteNummer(nullptr, r, nkaRechnungen, 0, tag(2025, 6, 1)), QStringLiteral("2025-RE-1"));
    EXPECT_EQ(nk.AnzahlAktiveTeile(), 3);
    const TFormel &f = nk.Formel();
    EXPECT_EQ(f.AlphaNumerischerAnteil(1).Position, 1);
    EXPECT_EQ(f.AlphaNumerischerAnteil(2).Position, 2);
    EXPECT_EQ(f.NumerischerAnteil().Position, 3);
    for (int k : {3, 4}) {
        EXPECT_FALSE(f.AlphaNumerischerAnteil(k).WirdVerwendet) << k;
        EXPECT_EQ(f.AlphaNumerischerAnteil(k).Position, -1) << k;
    }
    // All four separators count as used, whether or not there is a part on both sides. What is
    // written depends on the number of active parts, here 3.
    for (int k = 1; k <= 4; ++k) {
        EXPECT_TRUE(f.TrennZeichen(k).WirdVerwendet) << k;
        EXPECT_EQ(f.TrennZeichen(k).Position, k);
    }
    EXPECT_EQ(f.TrennZeichen(3).Inhalt, QStringLiteral("/"));
}

// A range may start at 0: its first number is 0, in a never-restarting and in a yearly range.
TEST_F(NumberRangeDatabase, ARangeStartingAtZeroGivesZeroFirst)
{
    const int fort = regel(QStringLiteral("Ab Null"), nkaMahnungen);
    const int jahr = regel(QStringLiteral("Jahr ab Null"), nkaMahnungen, {QStringLiteral("<JAHR>")});
    // PART1 of the rule is its start value. A start of 0 must not be read as "no value", neither
    // without date parts nor with a year.
    sql(QStringLiteral("update SUP_NUMERATION_RULES set PART1 = 0 where ID in (%1, %2)").arg(fort).arg(jahr));
    TNummernKreis f;
    EXPECT_EQ(f.ErmittleNaechsteNummer(nullptr, fort, nkaMahnungen, 0, tag(2025, 6, 1)), QStringLiteral("0"));
    TNummernKreis j;
    EXPECT_EQ(j.ErmittleNaechsteNummer(nullptr, jahr, nkaMahnungen, 0, tag(2025, 6, 1)), QStringLiteral("2025-0"));
    // A kind without numbers gives no number.
    TNummernKreis ohne;
    // The value 20 lies outside the known kinds, so no table belongs to it.
    EXPECT_EQ(ohne.ErmittleNaechsteNummer(nullptr, fort, TNummernKreisArt(20), 0, tag(2025, 6, 1)), QString());
}

// A saved record asking again leaves its own number out, also when later asked without its ID.
TEST_F(NumberRangeDatabase, ARecordAskingAgainLeavesItsOwnNumberOut)
{
    const int fort = regel(QStringLiteral("Fortlaufend"), nkaMahnungen);
    nummer(nkaMahnungen, 1, fort, 10, QDate(2025, 2, 1)); // record 1's own number
    nummer(nkaMahnungen, 2, fort, 7, QDate(2025, 2, 1));
    TNummernKreis nk;
    // For record 1 its own 10 does not count, so the 7 of record 2 is the top and 8 follows. The
    // object remembers the record, which is why the next call with 0 gives 8 again, whereas a new
    // object counts the 10 and gives 11.
    EXPECT_EQ(nk.ErmittleNaechsteNummer(nullptr, fort, nkaMahnungen, 1, tag(2025, 2, 2)), QStringLiteral("8"));
    EXPECT_EQ(nk.ErmittleNaechsteNummer(nullptr, fort, nkaMahnungen, 0, tag(2025, 2, 2)), QStringLiteral("8"));
    EXPECT_EQ(nk.VorgangsID(), 1);
    TNummernKreis neu;
    EXPECT_EQ(neu.ErmittleNaechsteNummer(nullptr, fort, nkaMahnungen, 0, tag(2025, 2, 2)), QStringLiteral("11"));

    // Typed again, the record's own top number is not taken but no new one either: 251 without a
    // question; a free one below it asks.
    ScriptedResponder antworten(ferolt::ui::ButtonOk);
    EXPECT_EQ(nk.UebernehmeNeueFortlaufendeNummer(nullptr, QStringLiteral("10"), QDateTime(), false), 251);
    EXPECT_TRUE(antworten.requests().isEmpty());
    antworten.queue(ferolt::ui::ButtonNo);
    // The 9 is held by nobody, but it is below the record's own 10, which is the top for this
    // check. So the question is asked, and No gives 249.
    EXPECT_EQ(nk.UebernehmeNeueFortlaufendeNummer(nullptr, QStringLiteral("9"), QDateTime(), false), 249);
    EXPECT_EQ(antworten.requests().size(), 1);
}

// A number used on the first day of its period (or, never restarting, on the oldest date of old
// data) counts: the next number follows it and a typed lower number asks first.
TEST_F(NumberRangeDatabase, ANumberOnTheFirstDayOfItsPeriodCounts)
{
    struct Fall
    {
        const char *was;
        QStringList teile;
        QDate benutzt, beleg;
        const char *naechste, *getippt;
    };
    // The used number lies exactly on the lower edge of its period. If the edge were left out, the
    // yearly case would offer 2025-1 instead of 2025-5 and would accept the typed 3 without
    // asking.
    const Fall faelle[] = {
        {"never", {}, QDate(1899, 12, 30), QDate(2025, 6, 1), "5", "3"},
        {"yearly", {QStringLiteral("<JAHR>")}, QDate(2025, 1, 1), QDate(2025, 6, 1), "2025-5", "2025-3"},
        {"monthly", {QStringLiteral("<JAHR>"), QStringLiteral("<MONAT>")}, QDate(2025, 3, 1), QDate(2025, 3, 20), "2025-03-5",
         "2025-03-3"},
        {"daily", {QStringLiteral("<JAHR>"), QStringLiteral("<MONAT>"), QStringLiteral("<TAG>")}, QDate(2025, 3, 11),
         QDate(2025, 3, 11), "2025-03-11-5", "2025-03-11-3"},
    };
    int vorgang = 30;
    ScriptedResponder antworten(ferolt::ui::ButtonOk);
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        const int r = regel(QString::fromUtf8(f.was), nkaMahnungen, f.teile);
        // All cases use the value 4 under a rule of their own; the record IDs run on, because the
        // cases share one table of dunning letters.
        nummer(nkaMahnungen, ++vorgang, r, 4, f.benutzt);
        TNummernKreis nk;
        EXPECT_EQ(nk.ErmittleNaechsteNummer(nullptr, r, nkaMahnungen, 0, tag(f.beleg)),
                  QString::fromUtf8(f.naechste));
        antworten.clear();
        antworten.queue(ferolt::ui::ButtonNo);
        EXPECT_EQ(nk.UebernehmeNeueFortlaufendeNummer(nullptr, QString::fromUtf8(f.getippt), QDateTime(), false), 249);
        EXPECT_EQ(antworten.requests().size(), 1);
    }
}

// A contact's or product's number is checked against the other records only where the built-in
// range is the one in use or has ever numbered a record of the kind; documents are never checked.
TEST_F(NumberRangeDatabase, MasterNumbersAreCheckedWhereTheBuiltInRangeIsInUse)
{
    // CONTACTTYPE 1 is a customer, 2 a supplier and 4 a general contact. Contact 613 has an empty
    // number, against which the case with blanks is tried.
    sql(QStringLiteral("insert into BAS_CONTACTS (ID, CONTACTTYPE, CONTACTKIND, CONTACTNO, NAME1) values (610, 1, 1, 'X-77', 'Kunde')"));
    sql(QStringLiteral("insert into BAS_CONTACTS (ID, CONTACTTYPE, CONTACTKIND, CONTACTNO, NAME1) values (611, 2, 1, 'X-78', 'Lieferant')"));
    sql(QStringLiteral("insert into BAS_CONTACTS (ID, CONTACTTYPE, CONTACTKIND, CONTACTNO, NAME1) values (612, 4, 1, 'X-79', 'Allgemein')"));
    sql(QStringLiteral("insert into BAS_CONTACTS (ID, CONTACTTYPE, CONTACTKIND, CONTACTNO, NAME1) values (613, 4, 1, '', 'Ohne Nummer')"));
    sql(QStringLiteral("insert into BAS_CONTACTS (ID, CONTACTTYPE, CONTACTKIND, CONTACTNO, NAME1) values (620, 2, 1, 'X-90', 'Neu')"));
    sql(QStringLiteral("insert into BAS_CONTACTS (ID, CONTACTTYPE, CONTACTKIND, CONTACTNO, NAME1) values (621, 4, 1, 'X-91', 'Neu')"));
    const auto eingebaut = [](TNummernKreisArt a) { return SystemNummernKreisIDZuNummernKreisArt(a); };
    const int eigeneKunden = regel(QStringLiteral("Kunden eigen"), nkaKunden);
    const int eigeneProdukte = regel(QStringLiteral("Produkte eigen"), nkaProdukte);
    sql(QStringLiteral("insert into BAS_PRODUCTS (ID, PRODUCTNO) values (700, 'Y-1')"));
    sql(QStringLiteral("insert into BAS_PRODUCTS (ID, PRODUCTNO) values (701, 'Y-2')"));
    sql(QStringLiteral("insert into BAS_PRODUCTS (ID, PRODUCTNO) values (702, 'Y-3')"));
    const QString produktNr = QStringLiteral("Y-1");
    datensatz(nkaRechnungen, 40);

    struct Fall
    {
        const char *was;
        int regelID, vorgang;
        TNummernKreisArt art;
        const char *nummer;
        TKontaktTyp typ;
        bool abgewiesen;
    };
    // A number is compared within its own type: X-77 of a customer does not stop a supplier from
    // having it, while X-78 of another supplier does. Blanks count as no number and may repeat.
    // The customers' own rule accepts the X-77 already in use, since the built-in range has not
    // numbered a customer yet.
    const Fall faelle[] = {
        {"supplier, built-in, another supplier's number", eingebaut(nkaLieferanten), 620, nkaLieferanten, "X-78", ktLieferanten, true},
        {"supplier, built-in, a customer's number", eingebaut(nkaLieferanten), 620, nkaLieferanten, "X-77", ktLieferanten, false},
        {"general, built-in, another general contact's number", eingebaut(nkaAllgemeineKontakte), 621, nkaAllgemeineKontakte, "X-79",
         ktAllgemeineKontakte, true},
        {"general, built-in, an empty number", eingebaut(nkaAllgemeineKontakte), 621, nkaAllgemeineKontakte, "  ", ktAllgemeineKontakte,
         false},
        {"customer, own range, built-in never used", eigeneKunden, 620, nkaKunden, "X-77", ktKunden, false},
        {"invoice, built-in, a product's number", eingebaut(nkaRechnungen), 40, nkaRechnungen, "Y-1", ktKeineAngabe, false},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        TNummernKreis nk;
        const std::int32_t r = nk.AktuelleNummerSpeichern(nullptr, f.regelID, f.vorgang, f.art, QString::fromUtf8(f.nummer), f.typ);
        if (f.abgewiesen)
            EXPECT_EQ(r, -100);
        else
            EXPECT_GT(r, 0);
    }
    // The numbers row carries the type the caller passed when saving.
    EXPECT_EQ(scalar(QStringLiteral("select CONTACTTYPE from BAS_CONTACTS_NUMERATIONS where CONTACTID = 621")), int(ktAllgemeineKontakte));

    // Once the built-in range has numbered one record of the kind, an own range is checked too.
    TNummernKreis nk;
    // Product 700 already has Y-1, yet 701 may save it too: the own rule is in use and the
    // built-in range has numbered no product so far.
    EXPECT_GT(nk.AktuelleNummerSpeichern(nullptr, eigeneProdukte, 701, nkaProdukte, produktNr, ktKeineAngabe), 0);
    // One row of the built-in range, for a third product with a value of its own, is enough to
    // switch the comparison on. The same call as before is now refused with -100, and the
    // customers' kind follows the same pattern below.
    nummer(nkaProdukte, 702, eingebaut(nkaProdukte), 5, QDate(2025, 1, 1));
    EXPECT_EQ(nk.AktuelleNummerSpeichern(nullptr, eigeneProdukte, 701, nkaProdukte, produktNr, ktKeineAngabe), -100);
    nummer(nkaKunden, 612, eingebaut(nkaKunden), 5, QDate(2025, 1, 1));
    EXPECT_EQ(nk.AktuelleNummerSpeichern(nullptr, eigeneKunden, 620, nkaKunden, QStringLiteral("X-77"), ktKunden), -100);
}

// Periods compare from the year down to the kind's own step; kinds whose parts are missing on one
// side cannot be compared.
TEST_F(NumberRangeDatabase, PeriodsOfEveryKindAreCompared)
{
    const QString J = QStringLiteral("<JAHR>"), M = QStringLiteral("<MONAT>"), T = QStringLiteral("<TAG>"), Q = QStringLiteral("<QUARTAL>");
    // One rule for each step of restarting, plus one with a quarter but no year, which cannot be
    // placed in time and so must not be compared.
    const int jahr = regel(QStringLiteral("J"), nkaMahnungen, {J});
    const int monat = regel(QStringLiteral("JM"), nkaMahnungen, {J, M});
    const int tagR = regel(QStringLiteral("JMT"), nkaMahnungen, {J, M, T});
    const int quartal = regel(QStringLiteral("JQ"), nkaMahnungen, {J, Q});
    const int nurQuartal = regel(QStringLiteral("Q"), nkaMahnungen, {Q});
    struct Fall
    {
        const char *was;
        int a;
        QDateTime amA;
        qint64 wertA;
        int b;
        QDateTime amB;
        qint64 wertB;
        int erwartet;
    };
    // The period comes before the value: 9 in the first quarter is earlier than 1 in the second
    // and gives -1. In the same quarter the values decide, so 3 against 3 gives 0. A pair with
    // different date parts gives -128 whichever values it holds.
    const Fall faelle[] = {
        {"quarterly, earlier quarter", quartal, tag(2025, 3, 31), 9, quartal, tag(2025, 4, 1), 1, -1},
        {"quarterly, later year", quartal, tag(2026, 1, 2), 1, quartal, tag(2025, 12, 1), 9, 1},
        {"quarterly, same quarter", quartal, tag(2025, 1, 2), 3, quartal, tag(2025, 3, 30), 3, 0},
        {"quarterly against yearly", quartal, tag(2025, 3, 1), 1, jahr, tag(2025, 6, 1), 2, -128},
        {"quarterly against a quarter without year", quartal, tag(2025, 3, 1), 1, nurQuartal, tag(2025, 6, 1), 2, -128},
        {"monthly, later month", monat, tag(2025, 4, 1), 1, monat, tag(2025, 3, 31), 9, 1},
        {"monthly, same month", monat, tag(2025, 3, 1), 2, monat, tag(2025, 3, 31), 3, -1},
        {"monthly against yearly", monat, tag(2025, 3, 1), 1, jahr, tag(2025, 3, 1), 2, -128},
        {"daily, earlier day", tagR, tag(2025, 3, 11), 9, tagR, tag(2025, 3, 12), 1, -1},
        {"daily, same day", tagR, tag(2025, 3, 11), 4, tagR, tag(2025, 3, 11), 2, 1},
        {"daily against monthly", tagR, tag(2025, 3, 11), 1, monat, tag(2025, 3, 11), 2, -128},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(VergleicheNummernKreisZeitraeume(*geladen(f.a, f.amA, f.wertA), *geladen(f.b, f.amB, f.wertB)), f.erwartet) << f.was;
}

// A fresh object continuing after another one takes that one's rule and date.
TEST_F(NumberRangeDatabase, AFreshObjectContinuesAfterAnotherOneWithItsRule)
{
    const int jahr = regel(QStringLiteral("Jahr"), nkaMahnungen, {QStringLiteral("<JAHR>")});
    TNummernKreis erste;
    ASSERT_EQ(erste.ErmittleNaechsteNummer(nullptr, jahr, nkaMahnungen, 0, tag(2025, 2, 1)), QStringLiteral("2025-1"));
    // Moves the first object to 9 without saving, so the 10 below can come only from the object
    // and not from the database.
    erste.Formel().SetzeAktuellenNumerischenWert(9);
    TNummernKreis frisch;
    EXPECT_EQ(frisch.ErmittleNaechsteNummerZuVorhandenemNummernkreis(nullptr, erste), QStringLiteral("2025-10"));
    EXPECT_EQ(frisch.ID(), jahr);
    // The date comes along with the rule, since the year in the number is rendered from it.
    EXPECT_EQ(frisch.ErstellDatumDesVorgangs(), tag(2025, 2, 1));
    EXPECT_EQ(frisch.KompletteNummer(), QStringLiteral("2025-10"));
}

// The numbers of a built-in range are typed by hand: a typed number above its highest is taken
// without a look for taken ones.
TEST_F(NumberRangeDatabase, ABuiltInRangeNeverCountsATypedNumberAsTaken)
{
    const int eingebaut = SystemNummernKreisIDZuNummernKreisArt(nkaKunden);
    sql(QStringLiteral("insert into BAS_CONTACTS (ID, CONTACTTYPE, CONTACTKIND, CONTACTNO, NAME1) values (630, 1, 1, '5', 'Alt')"));
    sql(QStringLiteral("insert into BAS_CONTACTS (ID, CONTACTTYPE, CONTACTKIND, CONTACTNO, NAME1) values (631, 1, 1, '12', 'Neu')"));
    nummer(nkaKunden, 630, eingebaut, 5, QDate(2025, 1, 1));
    nummer(nkaKunden, 631, eingebaut, 12, QDate(2025, 1, 2));
    TNummernKreis nk;
    // The object is loaded from the numbers row of record 630, which gives it the built-in rule
    // with its negative ID.
    ASSERT_EQ(nk.UebernehmeNummernkreisEinstellungenZuVorgangsID(nullptr, 630, nkaKunden), 0);
    EXPECT_EQ(nk.ID(), eingebaut);
    ScriptedResponder antworten(ferolt::ui::ButtonOk);
    // The highest value in use is 12, so 13 is above it and accepted without any message.
    EXPECT_EQ(nk.UebernehmeNeueFortlaufendeNummer(nullptr, QStringLiteral("13"), QDateTime(), true), 0);
    EXPECT_TRUE(antworten.requests().isEmpty());
}

// A kept running value counts only for a never-restarting range; periodic ranges start their
// period at the start value or continue after its top number.
TEST_F(NumberRangeDatabase, AKeptValueCountsForANeverRestartingRangeOnly)
{
    struct Fall
    {
        const char *was;
        QStringList teile;
        bool mitZeile;
        const char *erwartet;
    };
    // The kept number is 7 in all cases. Without date parts it is free and comes back, whether or
    // not a row with 4 exists. The yearly range ignores it and gives its start value 1, or 4 + 1
    // when there is a row.
    const Fall faelle[] = {
        {"never, no row", {}, false, "7"},
        {"never, a row", {}, true, "7"},
        {"yearly, no row", {QStringLiteral("<JAHR>")}, false, "2025-1"},
        {"yearly, a row", {QStringLiteral("<JAHR>")}, true, "2025-5"},
    };
    int vorgang = 60;
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        const int r = regel(QString::fromUtf8(f.was), nkaMahnungen, f.teile);
        if (f.mitZeile)
            nummer(nkaMahnungen, ++vorgang, r, 4, QDate(2025, 2, 1));
        TNummernKreis nk;
        EXPECT_EQ(nk.ErmittleNaechsteNummer(nullptr, r, nkaMahnungen, 0, tag(2025, 3, 1), QStringLiteral("7")), QString::fromUtf8(f.erwartet));
    }
    TNummernKreis ohne;
    const int fort = regel(QStringLiteral("ohne"), nkaMahnungen);
    EXPECT_EQ(ohne.ErmittleNaechsteNummer(nullptr, fort, nkaMahnungen, 0, tag(2025, 3, 1)), QStringLiteral("1"));
}

// A kept value of a never-restarting range that is taken steps up to the first free value above
// it: past a run up to the top, into a gap, past a value two records hold, past the asking
// record's own number only where another holds it.
TEST_F(NumberRangeDatabase, AKeptValueThatIsTakenStepsUpToTheFirstFreeOne)
{
    struct Fall
    {
        const char *was;
        qint64 eigen;           // the asking record's own value, 0: none
        QList<qint64> vergeben; // other records' values, one each
        const char *behalten;
        const char *erwartet;
    };
    // With the own 7 above 5 and 6 held by others, a kept 5 steps to 7, because the own value
    // counts as free. When another record holds the own 6 as well, it is passed over and 7 too,
    // which gives 8. A value held twice is stepped over once: 5, 5, 6 and 8 lead to 7.
    const Fall faelle[] = {
        {"kept free below the top", 0, {2, 3, 9}, "5", "5"},
        {"a run up to the top", 0, {2, 3, 4, 5, 6}, "3", "7"},
        {"a gap below the top", 0, {3, 4, 6, 7}, "3", "5"},
        {"a value held twice, then a gap", 0, {5, 5, 6, 8}, "5", "7"},
        {"the own number at the top", 7, {5, 6}, "5", "7"},
        {"the own number in the run", 6, {5, 6, 7}, "5", "8"},
        {"the own number is the kept one", 5, {6, 7}, "5", "5"},
    };
    int vorgang = 200;
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        const int r = regel(QString::fromUtf8(f.was), nkaMahnungen);
        // The asking record gets its ID even where it has no number, so those cases ask for a
        // record without a numbers row.
        const int eigener = ++vorgang;
        if (f.eigen > 0)
            nummer(nkaMahnungen, eigener, r, f.eigen, QDate(2025, 2, 1));
        for (qint64 w : f.vergeben)
            nummer(nkaMahnungen, ++vorgang, r, w, QDate(2025, 2, 1));
        TNummernKreis nk;
        EXPECT_EQ(nk.ErmittleNaechsteNummer(nullptr, r, nkaMahnungen, eigener, tag(2025, 3, 1), QString::fromUtf8(f.behalten)),
                  QString::fromUtf8(f.erwartet));
    }
}

// Asked again, the same object sees the values taken since its last answer: the gap it offered,
// filled meanwhile by another record, is stepped over.
TEST_F(NumberRangeDatabase, AskedAgainTheSameObjectSeesTheValuesTakenMeanwhile)
{
    const int r = regel(QStringLiteral("Nochmal"), nkaMahnungen);
    nummer(nkaMahnungen, 301, r, 3, QDate(2025, 2, 1));
    nummer(nkaMahnungen, 302, r, 5, QDate(2025, 2, 1));
    nummer(nkaMahnungen, 303, r, 7, QDate(2025, 2, 1));
    TNummernKreis nk;
    // The kept 3 is taken and 4 is the first gap. Once another record has filled it, the search
    // goes past 4 and 5 and ends at 6, which shows that the object has not held on to the rows it
    // saw first.
    EXPECT_EQ(nk.ErmittleNaechsteNummer(nullptr, r, nkaMahnungen, 0, tag(2025, 3, 1), QStringLiteral("3")), QStringLiteral("4"));
    nummer(nkaMahnungen, 304, r, 4, QDate(2025, 2, 1));
    EXPECT_EQ(nk.ErmittleNaechsteNummer(nullptr, r, nkaMahnungen, 0, tag(2025, 3, 1), QStringLiteral("3")), QStringLiteral("6"));
}

// A document dated back, while a later period already has a higher number, starts at the start
// value and steps past the values of its own period.
TEST_F(NumberRangeDatabase, ADocumentDatedBackNumbersAfterItsOwnPeriod)
{
    struct Fall
    {
        const char *was;
        QStringList teile;
        QDate eigen, spaeter, beleg;
        const char *erwartet;
    };
    // In the yearly case 2024 holds 1 and 2, and 2025 already 9. For a document of June 2024 the
    // search begins at the start value 1 and passes both used values, which gives 3; continuing
    // after the overall top would give 10.
    const Fall faelle[] = {
        {"yearly", {QStringLiteral("<JAHR>")}, QDate(2024, 5, 1), QDate(2025, 2, 1), QDate(2024, 6, 1), "2024-3"},
        {"monthly", {QStringLiteral("<JAHR>"), QStringLiteral("<MONAT>")}, QDate(2025, 3, 5), QDate(2025, 4, 2), QDate(2025, 3, 20),
         "2025-03-3"},
        {"daily", {QStringLiteral("<JAHR>"), QStringLiteral("<MONAT>"), QStringLiteral("<TAG>")}, QDate(2025, 3, 11), QDate(2025, 3, 12),
         QDate(2025, 3, 11), "2025-03-11-3"},
    };
    int vorgang = 70;
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        const int r = regel(QString::fromUtf8(f.was), nkaMahnungen, f.teile);
        nummer(nkaMahnungen, ++vorgang, r, 1, f.eigen);
        nummer(nkaMahnungen, ++vorgang, r, 2, f.eigen);
        nummer(nkaMahnungen, ++vorgang, r, 9, f.spaeter);
        TNummernKreis nk;
        EXPECT_EQ(nk.ErmittleNaechsteNummer(nullptr, r, nkaMahnungen, 0, tag(f.beleg)),
                  QString::fromUtf8(f.erwartet));
    }
}

// A typed number is weighed against the top number of its own period only: a higher number of a
// later period does not make it "lower", one of the same period does.
TEST_F(NumberRangeDatabase, ATypedNumberIsWeighedAgainstTheTopOfItsOwnPeriod)
{
    const QString J = QStringLiteral("<JAHR>"), M = QStringLiteral("<MONAT>"), T = QStringLiteral("<TAG>"), Q = QStringLiteral("<QUARTAL>");
    struct Fall
    {
        const char *was;
        QStringList teile;
        QDate oben, beleg;
        const char *getippt;
        int erwartet;
    };
    // The used number is always 9 and the typed one 3. Only where both lie in the same quarter of
    // the same year is 3 below the top, so the question comes and No gives 249. The last case
    // shows that the quarter alone is not enough: the year must agree too.
    const Fall faelle[] = {
        {"yearly, later year", {J}, QDate(2025, 2, 1), QDate(2024, 6, 1), "2024-3", 0},
        {"monthly, later month", {J, M}, QDate(2025, 4, 2), QDate(2025, 3, 20), "2025-03-3", 0},
        {"daily, later day", {J, M, T}, QDate(2025, 3, 12), QDate(2025, 3, 11), "2025-03-11-3", 0},
        {"quarterly, later quarter", {J, Q}, QDate(2025, 7, 1), QDate(2025, 4, 1), "2025-2-3", 0},
        {"quarterly, same quarter", {J, Q}, QDate(2025, 4, 1), QDate(2025, 4, 1), "2025-2-3", 249},
        {"quarterly, same quarter next year", {J, Q}, QDate(2026, 4, 1), QDate(2025, 4, 1), "2025-2-3", 0},
    };
    int vorgang = 90;
    ScriptedResponder antworten(ferolt::ui::ButtonOk);
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        const int r = regel(QString::fromUtf8(f.was), nkaMahnungen, f.teile);
        nummer(nkaMahnungen, ++vorgang, r, 9, f.oben);
        TNummernKreis nk;
        // The suggestion itself is covered elsewhere; this call loads the rule and the date the
        // typed number is weighed by.
        ASSERT_FALSE(nk.ErmittleNaechsteNummer(nullptr, r, nkaMahnungen, 0, tag(f.beleg)).isEmpty());
        antworten.clear();
        if (f.erwartet == 249)
            antworten.queue(ferolt::ui::ButtonNo);
        EXPECT_EQ(nk.UebernehmeNeueFortlaufendeNummer(nullptr, QString::fromUtf8(f.getippt), QDateTime(), false), f.erwartet);
        EXPECT_EQ(antworten.requests().size(), f.erwartet == 249 ? 1 : 0);
        if (f.erwartet == 0) {
            EXPECT_EQ(nk.KompletteNummer(), QString::fromUtf8(f.getippt));
            // Taken above the period's top, the range is no longer a reset one; the rule row says who changed it.
            EXPECT_EQ(scalar(QStringLiteral("select count(*) from SUP_NUMERATION_RULES where ID = %1 and REDUCED_AT is null "
                                            "and EDITDATE >= current_date and EDITUSER = %2")
                                 .arg(r)
                                 .arg(currentuser::id())),
                      1);
        }
    }
}

// A changed document date needs a new number when it leaves the range's period; a daily and a
// never-restarting range always ask for one.
TEST_F(NumberRangeDatabase, ADateChangeNeedsANewNumberWhenItLeavesThePeriod)
{
    const QString J = QStringLiteral("<JAHR>"), M = QStringLiteral("<MONAT>"), T = QStringLiteral("<TAG>"), Q = QStringLiteral("<QUARTAL>");
    struct Fall
    {
        QStringList teile;
        QDate alt, neu;
        bool erwartet;
    };
    // The yearly case stays within 2025 from its first to its last day, and one day across New
    // Year is enough to leave it. Months and quarters of the same name in different years also
    // count as different periods. The last two cases do not change the date at all and still ask
    // for a new number.
    const Fall faelle[] = {
        {{J}, QDate(2025, 1, 1), QDate(2025, 12, 31), false},
        {{J}, QDate(2024, 12, 31), QDate(2025, 1, 1), true},
        {{J, M}, QDate(2025, 3, 1), QDate(2025, 3, 31), false},
        {{J, M}, QDate(2025, 3, 31), QDate(2025, 4, 1), true},
        {{J, M}, QDate(2024, 3, 15), QDate(2025, 3, 15), true},
        {{J, Q}, QDate(2025, 1, 1), QDate(2025, 3, 31), false},
        {{J, Q}, QDate(2025, 3, 31), QDate(2025, 4, 1), true},
        {{J, Q}, QDate(2024, 2, 1), QDate(2025, 2, 1), true},
        {{J, M, T}, QDate(2025, 3, 1), QDate(2025, 3, 1), true},
        {{}, QDate(2025, 3, 1), QDate(2025, 3, 1), true},
    };
    for (const Fall &f : faelle) {
        const QString was = f.teile.join(QLatin1Char('/')) + QLatin1Char(' ') + f.alt.toString(Qt::ISODate) + QStringLiteral(" > ")
                            + f.neu.toString(Qt::ISODate);
        TNummernKreis nk;
        // Loads the rule for its way of restarting. The dates that are compared are the two passed
        // to the next call.
        nk.ErmittleNaechsteNummer(nullptr, regel(was, nkaMahnungen, f.teile), nkaMahnungen, 0, tag(2025, 3, 1));
        EXPECT_EQ(nk.SollNeueNummerZumGeaendertenVorgangsdatumErmitteltWerden(f.alt, f.neu), f.erwartet) << was.toStdString();
    }
}

// The first rule of a database (ID 1) numbers like any other, and the numbers row it writes tells
// where, by whom and when.
TEST_F(NumberRangeDatabase, TheFirstRuleOfTheDatabaseNumbersLikeAnyOther)
{
    const int gespeichert = int(scalar(QStringLiteral("select ASSIGNED_TO from SUP_NUMERATION_RULES where ID = 1")));
    // Makes sure that rule 1 belongs to a document kind, as datensatz() creates a head only for
    // those.
    ASSERT_GE(gespeichert, int(nkaAngebote));
    const auto art = TNummernKreisArt(gespeichert);
    TNummernKreis nk;
    // Both ways of asking must agree. The plain running value equals the full number here because
    // the rule has no fixed parts.
    const std::int64_t laufend = nk.ErmittleNaechsteLaufendeNummer(nullptr, 1, art);
    EXPECT_GT(laufend, 0);
    EXPECT_EQ(nk.ErmittleNaechsteNummer(nullptr, 1, art, 0, tag(2025, 7, 1)), QString::number(laufend));
    datensatz(art, 77);
    nk.setVorgangsID(77);
    const std::int32_t row = nk.AktuelleNummerSpeichern(nullptr, 1, 77, art, ktKeineAngabe, false);
    ASSERT_GT(row, 0);
    const QString tabelle = NummernKreisTabellenZuArt(art).Tabelle;
    EXPECT_EQ(scalar(QStringLiteral("select LOCATION from %1 where ID = %2").arg(tabelle).arg(row)), companycontext::installationId());
    EXPECT_EQ(scalar(QStringLiteral("select INSERTUSER from %1 where ID = %2").arg(tabelle).arg(row)), currentuser::id());
    EXPECT_EQ(scalar(QStringLiteral("select EDITUSER from %1 where ID = %2").arg(tabelle).arg(row)), currentuser::id());
    // USED_AT holds the date of the document, 1 July 2025, while EDITDATE holds the time of saving
    // and so is compared with the current day.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from %1 where ID = %2 and EDITDATE >= current_date and USED_AT = '2025-07-01'")
                         .arg(tabelle)
                         .arg(row)),
              1);
    TNummernKreis wieder;
    EXPECT_EQ(wieder.UebernehmeNummernkreisEinstellungenZuVorgangsID(nullptr, 77, art), 0);
    EXPECT_EQ(wieder.ID(), 1);
    EXPECT_EQ(wieder.KompletteNummer(), QString::number(laufend));
}

// After a reset a monthly range counts its numbers from the first of the reset's month.
TEST_F(NumberRangeDatabase, AfterAResetAMonthlyRangeCountsFromTheFirstOfTheMonth)
{
    const int r = regel(QStringLiteral("Monat"), nkaGutschriften, {QStringLiteral("<JAHR>"), QStringLiteral("<MONAT>")});
    sql(QStringLiteral("update SUP_NUMERATION_RULES set REDUCED_AT = '2025-03-10' where ID = %1").arg(r));
    // The number was used on 1 March, nine days before the reset. It still counts, because the
    // monthly range looks from the first of the reset's month on; going by the exact day would
    // restart at 1.
    nummer(nkaGutschriften, 85, r, 4, QDate(2025, 3, 1));
    TNummernKreis nk;
    EXPECT_EQ(nk.ErmittleNaechsteNummer(nullptr, r, nkaGutschriften, 0, tag(2025, 3, 15)), QStringLiteral("2025-03-5"));
}

// The restart kind follows the date placeholders among the active parts, wherever they stand;
// only a part that is exactly one placeholder counts.
TEST_F(NumberRangeDatabase, TheRestartKindFollowsTheDatePartsOfTheLayout)
{
    const QString J = QStringLiteral("<JAHR>"), M = QStringLiteral("<MONAT>"), T = QStringLiteral("<TAG>"), Q = QStringLiteral("<QUARTAL>");
    struct Fall
    {
        QStringList teile;
        TNummernKreisDatumsArt erwartet;
    };
    // The year has to be there, and the steps below it without a hole: year and day without a
    // month restart nothing, nor do month and day without a year. With both month and quarter the
    // finer month decides. Blanks and case around a placeholder do not matter, but "<JAHR>-" is
    // more than a placeholder and does not count.
    const Fall faelle[] = {
        {{J}, nkdaNeueNummerInnerhalbEinesJahres},
        {{J, M}, nkdaNeueNummerInnerhalbEinesMonats},
        {{J, M, T}, nkdaNeueNummerInnerhalbEinesTages},
        {{J, Q}, nkdaNeueNummerInnerhalbEinesQuartals},
        {{J, M, Q}, nkdaNeueNummerInnerhalbEinesMonats},
        {{J, M, T, Q}, nkdaNeueNummerInnerhalbEinesTages},
        {{QStringLiteral("RE"), J, M, T}, nkdaNeueNummerInnerhalbEinesTages},
        {{QStringLiteral("RE"), QStringLiteral("X"), QStringLiteral("Y"), J}, nkdaNeueNummerInnerhalbEinesJahres},
        {{J, T}, nkdaKeinDatum},
        {{M, T}, nkdaKeinDatum},
        {{QStringLiteral(" <jahr> ")}, nkdaNeueNummerInnerhalbEinesJahres},
        {{QStringLiteral("<JAHR>-")}, nkdaKeinDatum},
        {{}, nkdaKeinDatum},
    };
    for (const Fall &f : faelle) {
        const QString was = f.teile.join(QLatin1Char('|'));
        TNummernKreis nk;
        // Loading the rule is enough to settle the restart kind; no full number is needed.
        ASSERT_GT(nk.ErmittleNaechsteLaufendeNummer(nullptr, regel(was, nkaMahnungen, f.teile), nkaMahnungen), 0) << was.toStdString();
        EXPECT_EQ(nk.DatumsArt(), f.erwartet) << was.toStdString();
    }
}

// A rule is used again as it stands now: a change another connection committed, or one the
// asking transaction made (even twice before it commits), shows in the next number.
TEST_F(NumberRangeDatabase, ARuleChangedAfterItsFirstUseNumbersAsItStandsNow)
{
    struct Fall
    {
        const char *was;
        QString aenderung; // %1: the rule, %2: its template (of the same ID)
        const char *erwartet;
    };
    // The last used number is 7, of 1 February. A reset on 10 February puts it out of account, so
    // the range begins at its start value, 50 where that was changed and 1 otherwise. Changes of
    // text or position keep the 8 and only alter its surroundings. The second template has the
    // running part alone, which leaves a bare 8.
    const Fall faelle[] = {
        {"separator", QStringLiteral("update SUP_NUMERATION_RULES set SEPERATOR1 = '/' where ID = %1"), "RE/8"},
        {"fixed part", QStringLiteral("update SUP_NUMERATION_RULES set PART2 = 'RG' where ID = %1"), "RG-8"},
        {"start value after a reset", QStringLiteral("update SUP_NUMERATION_RULES set PART1 = 50, REDUCED_AT = '2025-02-10' where ID = %1"),
         "RE-50"},
        {"reset date after the last number", QStringLiteral("update SUP_NUMERATION_RULES set REDUCED_AT = '2025-02-10' where ID = %1"),
         "RE-1"},
        {"positions in the template", QStringLiteral("update SUP_NUMERATION_TEMPLATES set PART1_POSITION = 2, PART5_POSITION = 1 where ID = %2"),
         "8-RE"},
        {"another template", QStringLiteral("update SUP_NUMERATION_RULES set TEMPLATEID = %2 + 1 where ID = %1"), "8"},
    };
    int vorgang = 400;
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        const int r = regel(QString::fromUtf8(f.was), nkaMahnungen, {QStringLiteral("RE")});
        const int ohneTeile = regel(QString::fromUtf8(f.was) + QStringLiteral(" ohne"), nkaMahnungen);
        // The change to another template addresses the second rule's template as the next ID, so
        // the two must follow each other directly.
        ASSERT_EQ(ohneTeile, r + 1);
        nummer(nkaMahnungen, ++vorgang, r, 7, QDate(2025, 2, 1));
        TNummernKreis nk;
        ASSERT_EQ(nk.ErmittleNaechsteNummer(nullptr, r, nkaMahnungen, 0, tag(2025, 3, 1)), QStringLiteral("RE-8"));
        // The markers are replaced by name, as not each of the changes uses both of them.
        sql(QString(f.aenderung).replace(QLatin1String("%1"), QString::number(r)).replace(QLatin1String("%2"), QString::number(r)));
        TNummernKreis neu;
        EXPECT_EQ(neu.ErmittleNaechsteNummer(nullptr, r, nkaMahnungen, 0, tag(2025, 3, 1)), QString::fromUtf8(f.erwartet));
        // The object that has already used the rule is asked again as well: neither a new object
        // nor an old one may answer from the rule as it was.
        EXPECT_EQ(nk.ErmittleNaechsteNummer(nullptr, r, nkaMahnungen, 0, tag(2025, 3, 1)), QString::fromUtf8(f.erwartet));
    }

    const int r = regel(QStringLiteral("Eigene Transaktion"), nkaMahnungen, {QStringLiteral("RE")});
    TNummernKreis nk;
    ASSERT_EQ(nk.ErmittleNaechsteNummer(nullptr, r, nkaMahnungen, 0, tag(2025, 3, 1)), QStringLiteral("RE-1"));
    const auto d = companycontext::active(nullptr);
    db::FbTransaction t(d.connection, db::TransactionOptions{db::Isolation::ReadCommitted, false});
    for (const QString teil : {QStringLiteral("RA"), QStringLiteral("RB")}) {
        // The change is not committed and is visible only in t, so the transaction has to be
        // handed to the call. The second round changes the same row again before any commit, and
        // the answer must follow that too.
        d.connection->executeImmediate(QStringLiteral("update SUP_NUMERATION_RULES set PART2 = '%1' where ID = %2").arg(teil).arg(r), &t);
        EXPECT_EQ(nk.ErmittleNaechsteNummer(&t, r, nkaMahnungen, 0, tag(2025, 3, 1)), teil + QStringLiteral("-1"));
    }
    t.rollback();
    // After the rollback the rule holds RE again, so nothing of the uncommitted texts may have
    // been kept.
    EXPECT_EQ(nk.ErmittleNaechsteNummer(nullptr, r, nkaMahnungen, 0, tag(2025, 3, 1)), QStringLiteral("RE-1"));
}

// A numbers row without a date is a taken value of a never-restarting range, not its top.
TEST_F(NumberRangeDatabase, AnUndatedNumberIsSteppedOverNotCountedOn)
{
    struct Fall
    {
        const char *was;
        QList<qint64> datiert;
        qint64 undatiert;
        const char *erwartet;
    };
    // In the first case the dated top is 2, so 3 follows, although 5 is used without a date. In
    // the second the search comes upon the undated 4 and goes on to 5. Alone, the undated 3 does
    // not set a top, and the range begins at 1.
    const Fall faelle[] = {
        {"above a gap", {1, 2}, 5, "3"},
        {"next to the top", {1, 2, 3}, 4, "5"},
        {"alone", {}, 3, "1"},
    };
    int vorgang = 450;
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        const int r = regel(QString::fromUtf8(f.was), nkaMahnungen);
        for (qint64 w : f.datiert)
            nummer(nkaMahnungen, ++vorgang, r, w, QDate(2025, 2, 1));
        datensatz(nkaMahnungen, ++vorgang);
        sql(QStringLiteral("insert into MOV_DUNNINGS_NUMERATIONS (ID, DUNNINGID, NUMERATION_RULEID, PART1_VALUE) "
                           "values (gen_id(MOV_DUNNINGS_NUM_PRIMARYKEY, 1), %1, %2, %3)").arg(vorgang).arg(r).arg(f.undatiert));
        // Asked twice with a new object each time, so that the answer is the same on the first use
        // of the rule and on a later one.
        for (const char *mal : {"first", "again"}) {
            TNummernKreis nk;
            EXPECT_EQ(nk.ErmittleNaechsteNummer(nullptr, r, nkaMahnungen, 0, tag(2025, 3, 1)), QString::fromUtf8(f.erwartet)) << mal;
        }
    }
}

// A numbers row whose record column is empty still holds the top for a new record, which has no
// own row to leave out.
TEST_F(NumberRangeDatabase, ARowWithoutItsRecordHoldsTheTopForANewRecord)
{
    const int r = regel(QStringLiteral("Ohne Datensatz"), nkaMahnungen);
    nummer(nkaMahnungen, 481, r, 1, QDate(2025, 2, 1));
    // The row leaves DUNNINGID empty. Here its 9 does count as the top, so 10 follows, whereas the
    // check for gaps passes over a value without a record.
    sql(QStringLiteral("insert into MOV_DUNNINGS_NUMERATIONS (ID, NUMERATION_RULEID, PART1_VALUE, USED_AT) "
                       "values (gen_id(MOV_DUNNINGS_NUM_PRIMARYKEY, 1), %1, 9, '2025-02-01')").arg(r));
    for (const char *mal : {"first", "again"}) {
        TNummernKreis nk;
        EXPECT_EQ(nk.ErmittleNaechsteNummer(nullptr, r, nkaMahnungen, 0, tag(2025, 3, 1)), QStringLiteral("10")) << mal;
    }
}

} // namespace

namespace {

// The rows of a rule as the search of a record sees them: the top of every row, and the values
// that rows of other records hold (a row without its record is taken for none).
struct Werte
{
    // Empty when the rule has no rows, which is something else than a top of 0.
    std::optional<qint64> oben;
    QSet<qint64> vergeben;
};

// This is the plain search the kept run is measured against, so it must not use
// SUP_NUMERATION_RUNS. The record fuer is the one asking; its own values are not taken for it.
// With 0 for a new record, rows of a record 0 are left out in the same way.
Werte werteDerRegel(const QString &tabelle, const QString &feld, int regel, int fuer)
{
    const auto d = companycontext::active(nullptr);
    db::FbQuery q(d.connection, d.transaction);
    q.sql() << QStringLiteral("select PART1_VALUE, %1 from %2 where NUMERATION_RULEID = %3").arg(feld, tabelle).arg(regel);
    q.open();
    Werte w;
    for (; !q.eof(); q.next()) {
        const qint64 v = q.fieldByIndex(0).asInt64();
        // Each row counts for the top, also one without a record and one of the asking record; the
        // filter below concerns only the taken values.
        w.oben = std::max(w.oben.value_or(v), v);
        if (!q.fieldByIndex(1).isNull() && q.fieldByIndex(1).asInt64() != fuer)
            w.vergeben.insert(v);
    }
    return w;
}

} // namespace

// The start of each rule's last run without a gap, kept by the numbers tables' triggers, after every
// kind of change: never below the true start (a gap there would be skipped), at it after plain
// numbering; and every next number above a kept value is the one the bare search over the rows gives.
TEST_F(NumberRangeDatabase, TheKeptRunOfARuleFollowsEveryChangeOfItsNumbers)
{
    struct Schritt
    {
        const char *was;
        const char *sql; // %1 the numbers table, %2 its record column, %3 the rule, %4 the other rule
        bool genau;      // the kept start is the true one
    };
    // The steps follow on each other. After 1 to 6 the run begins at 1, after the typed 9 at 9.
    // Raising 1 and 2 by six fills 7 and 8, so the true start falls to 3, while the kept one may
    // stay higher. After the delete of the top, 8 and 7 form the run, because 6 no longer has a
    // record.
    const Schritt schritte[] = {
        {"numbered 1 to 6", nullptr, true},
        {"a typed number above a gap", "insert into %1 (ID, %2, NUMERATION_RULEID, PART1_VALUE, USED_AT) values (-1009, 109, %3, 9, '2025-02-01')", true},
        {"the gap filled", "update %1 set PART1_VALUE = PART1_VALUE + 6 where %2 in (101, 102)", false},
        {"a number in the run taken away", "delete from %1 where %2 = 104", false},
        {"a record's number changed above the top", "update %1 set PART1_VALUE = 12 where %2 = 109", true},
        {"a number without its record", "update %1 set %2 = null where %2 = 106", true},
        {"a number moved to another rule", "update %1 set NUMERATION_RULEID = %4 where %2 = 105", true},
        {"the top taken away", "delete from %1 where PART1_VALUE = 12 and NUMERATION_RULEID = %3", false},
        {"a number given the record 0", "update %1 set %2 = 0 where %2 = 103", false},
    };
    for (const TNummernKreisArt art : {nkaAngebote, nkaAuftraege, nkaLieferscheine, nkaRechnungen, nkaMahnungen, nkaGutschriften,
                                       nkaBestellungen, nkaPreisanfragen}) {
        const auto t = NummernKreisTabellenZuArt(art);
        SCOPED_TRACE(t.Tabelle.toStdString());
        const int r = regel(QStringLiteral("Lauf %1").arg(int(art)), art);
        const int andere = regel(QStringLiteral("Andere %1").arg(int(art)), art);
        // Clears the table of the kind, so that the records 101 to 106 have no other numbers and
        // the counts belong to this rule alone.
        sql(QStringLiteral("delete from %1").arg(t.Tabelle));
        for (int v = 100; v <= 110; ++v)
            datensatz(art, v);
        // The last step points a row at record 0, which therefore needs its head.
        datensatz(art, 0);
        for (int w = 1; w <= 6; ++w)
            nummer(art, 100 + w, r, w, QDate(2025, 2, 1));
        for (const Schritt &s : schritte) {
            SCOPED_TRACE(s.was);
            if (s.sql)
                sql(QString::fromUtf8(s.sql)
                        .replace(QLatin1String("%1"), t.Tabelle)
                        .replace(QLatin1String("%2"), t.VorgangsFeld)
                        .replace(QLatin1String("%3"), QString::number(r))
                        .replace(QLatin1String("%4"), QString::number(andere)));
            const Werte neu = werteDerRegel(t.Tabelle, t.VorgangsFeld, r, 0);
            ASSERT_TRUE(neu.oben);
            // Walks down from one above the top as long as the value below is taken: with 5, 6, 7
            // and 9 used it stops at 9, with 7, 8 and 9 at 7. If the top itself has no record, the
            // run is empty and begins one above it.
            qint64 start = *neu.oben + 1;
            while (neu.vergeben.contains(start - 1))
                --start;
            // A rule may have more than one kept start, of which the highest counts. Too high a
            // start only costs a longer search, while one that is too low would hide a gap.
            const qint64 gehalten = scalar(QStringLiteral("select max(RUN_FROM) from SUP_NUMERATION_RUNS where NUMERATION_RULEID = %1").arg(r));
            EXPECT_GE(gehalten, start);
            if (s.genau)
                EXPECT_EQ(gehalten, start);
            // A new record, one without a number, and records holding a number in the run.
            for (const int fuer : {0, 110, 103, 107, 108}) {
                const Werte w = werteDerRegel(t.Tabelle, t.VorgangsFeld, r, fuer);
                // Tries each value from 0 to two above the top, so the kept value lies before,
                // inside and behind the run at some point.
                for (qint64 behalten = 0; behalten <= *w.oben + 2; ++behalten) {
                    qint64 frei = behalten;
                    // A free kept value is the answer itself; a taken one moves up to the first
                    // value no other record holds.
                    if (w.vergeben.contains(frei))
                        while (w.vergeben.contains(++frei)) {}
                    TNummernKreis nk;
                    EXPECT_EQ(nk.ErmittleNaechsteNummer(nullptr, r, art, fuer, tag(2025, 3, 1), QString::number(behalten)),
                              QString::number(frei))
                        << "record " << fuer << ", kept " << behalten;
                }
            }
        }
    }
}

// Two workstations numbering at once, each in its own transaction until both commit: one gives
// the next number above the top while the other takes the top away or gives a number above a gap
// it does not see filled. The kept run start is never below the true one and every next number
// above a kept value is the bare search's.
TEST_F(NumberRangeDatabase, TwoWorkstationsNumberingAtOnceKeepTheRunOfTheirRule)
{
    struct Fall
    {
        const char *was;
        const char *erste;  // workstation A, %1 the rule
        const char *zweite; // workstation B
    };
    // The true result after both commits is: 1 to 5 and 7 in the first case, so the run starts at
    // 7; 1 to 8 in the second, so it starts at 1; and in the third 3 is missing, so it starts at
    // 4. The negative row IDs keep clear of those the generator gives.
    const Fall faelle[] = {
        {"the next number while the top goes",
         "insert into MOV_DUNNINGS_NUMERATIONS (ID, DUNNINGID, NUMERATION_RULEID, PART1_VALUE, USED_AT) values (-7, 107, %1, 7, '2025-02-01')",
         "delete from MOV_DUNNINGS_NUMERATIONS where DUNNINGID = 106"},
        {"two numbers above the top, the lower one unseen",
         "insert into MOV_DUNNINGS_NUMERATIONS (ID, DUNNINGID, NUMERATION_RULEID, PART1_VALUE, USED_AT) values (-7, 107, %1, 7, '2025-02-01')",
         "insert into MOV_DUNNINGS_NUMERATIONS (ID, DUNNINGID, NUMERATION_RULEID, PART1_VALUE, USED_AT) values (-8, 108, %1, 8, '2025-02-01')"},
        {"a number in the run taken away while the next one is given",
         "delete from MOV_DUNNINGS_NUMERATIONS where DUNNINGID = 103",
         "insert into MOV_DUNNINGS_NUMERATIONS (ID, DUNNINGID, NUMERATION_RULEID, PART1_VALUE, USED_AT) values (-7, 107, %1, 7, '2025-02-01')"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        const int r = regel(QString::fromUtf8(f.was), nkaMahnungen);
        // The cases share the records 101 to 106, so the rows of the case before have to go first.
        sql(QStringLiteral("delete from MOV_DUNNINGS_NUMERATIONS"));
        for (int v = 100; v <= 110; ++v)
            datensatz(nkaMahnungen, v);
        for (int w = 1; w <= 6; ++w)
            nummer(nkaMahnungen, 100 + w, r, w, QDate(2025, 2, 1));
        {
            // Two separate connections to the same database file play the workstations. Both
            // transactions are started before either writes, so that neither has seen the other's
            // change.
            db::FbConnection a, b;
            a.attach(testsupport::embeddedParams(inst.databaseFile(0)));
            b.attach(testsupport::embeddedParams(inst.databaseFile(0)));
            db::FbTransaction ta(&a), tb(&b);
            ta.start();
            tb.start();
            a.executeImmediate(QString::fromUtf8(f.erste).arg(r), &ta);
            // Everything runs on one thread: this statement has to finish while the first
            // transaction is still open, so it must not need anything the first one has locked.
            b.executeImmediate(QString::fromUtf8(f.zweite).arg(r), &tb);
            ta.commit();
            tb.commit();
            a.detach();
            b.detach();
        }
        // Read after both commits and with both connections closed, so it shows the rows as any
        // later user finds them.
        const Werte w = werteDerRegel(QStringLiteral("MOV_DUNNINGS_NUMERATIONS"), QStringLiteral("DUNNINGID"), r, 0);
        ASSERT_TRUE(w.oben);
        qint64 start = *w.oben + 1;
        while (w.vergeben.contains(start - 1))
            --start;
        EXPECT_GE(scalar(QStringLiteral("select max(RUN_FROM) from SUP_NUMERATION_RUNS where NUMERATION_RULEID = %1").arg(r)), start);
        for (qint64 behalten = 1; behalten <= *w.oben + 1; ++behalten) {
            qint64 frei = behalten;
            if (w.vergeben.contains(frei))
                while (w.vergeben.contains(++frei)) {}
            TNummernKreis nk;
            EXPECT_EQ(nk.ErmittleNaechsteNummer(nullptr, r, nkaMahnungen, 0, tag(2025, 3, 1), QString::number(behalten)),
                      QString::number(frei))
                << "kept " << behalten;
        }
    }
}

// A range at its highest value has no next number: it says so and gives none, where counting on
// wrapped round to a negative number. A typed number beyond that value is refused with a word.
TEST_F(NumberRangeDatabase, ARangeAtItsHighestValueGivesNoNumberAndSaysSo)
{
    // The highest value a range gives out is one below the largest 64-bit number, that is
    // 9223372036854775806.
    const qint64 oben = std::numeric_limits<qint64>::max() - 1;
    const QString erschoepft = QStringLiteral("Der Nummernkreis \"%1\" hat keine freie Nummer mehr. Bitte legen Sie einen neuen "
                                              "Nummernkreis an und verwenden Sie diesen.");
    struct Fall
    {
        const char *was;
        QStringList teile;
        qint64 hoechster;
        QDate benutzt;
        const char *behalten;
        const char *erwartet; // empty: none left
    };
    // One below the top still gives the highest value, but at the top nothing follows. A kept
    // 9223372036854775807 is beyond it and gives none either. In a range with periods only the
    // period of the document counts, so a full 2024 leaves 2025 to begin at 1.
    const Fall faelle[] = {
        {"never, at the top", {}, oben, QDate(2025, 2, 1), "", ""},
        {"never, one below the top", {}, oben - 1, QDate(2025, 2, 1), "", "9223372036854775806"},
        {"never, the top kept", {}, oben - 5, QDate(2025, 2, 1), "9223372036854775807", ""},
        {"yearly, at the top of the year", {QStringLiteral("<JAHR>")}, oben, QDate(2025, 2, 1), "", ""},
        {"yearly, the top in the year before", {QStringLiteral("<JAHR>")}, oben, QDate(2024, 12, 31), "", "2025-1"},
        {"monthly, at the top of the month", {QStringLiteral("<JAHR>"), QStringLiteral("<MONAT>")}, oben, QDate(2025, 3, 1), "", ""},
        {"daily, at the top of the day", {QStringLiteral("<JAHR>"), QStringLiteral("<MONAT>"), QStringLiteral("<TAG>")}, oben,
         QDate(2025, 3, 1), "", ""},
    };
    ScriptedResponder antworten(ferolt::ui::ButtonOk);
    int vorgang = 700;
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        // The label is cut to 30 characters here and again in the expected message, so that the
        // two agree.
        const int r = regel(QString::fromUtf8(f.was).left(30), nkaMahnungen, f.teile);
        nummer(nkaMahnungen, ++vorgang, r, f.hoechster, f.benutzt);
        antworten.clear();
        TNummernKreis nk;
        // Asked twice: once by the rule as read, once by the rule as kept after the first use.
        for (int mal = 0; mal < 2; ++mal) {
            EXPECT_EQ(nk.ErmittleNaechsteNummer(nullptr, r, nkaMahnungen, 0, tag(2025, 3, 1), QString::fromUtf8(f.behalten)),
                      QString::fromUtf8(f.erwartet));
            if (*f.erwartet) {
                EXPECT_TRUE(antworten.requests().isEmpty());
            } else {
                // Each call without a number reports it anew, so the second round adds a second
                // message.
                ASSERT_EQ(antworten.requests().size(), mal + 1);
                EXPECT_EQ(antworten.last().text, erschoepft.arg(QString::fromUtf8(f.was).left(30)));
            }
        }
    }

    const int fort = regel(QStringLiteral("Getippt"), nkaMahnungen);
    nummer(nkaMahnungen, ++vorgang, fort, 3, QDate(2025, 2, 1));
    TNummernKreis nk;
    ASSERT_EQ(nk.ErmittleNaechsteNummer(nullptr, fort, nkaMahnungen, 0, tag(2025, 3, 1)), QStringLiteral("4"));
    antworten.clear();
    // The first text still fits into 64 bits but is beyond the range, the second does not fit at
    // all. Both get 253 with the message, and the object keeps its 4.
    for (const char *getippt : {"9223372036854775807", "99999999999999999999"}) {
        SCOPED_TRACE(getippt);
        antworten.clear();
        EXPECT_EQ(nk.UebernehmeNeueFortlaufendeNummer(nullptr, QString::fromLatin1(getippt), QDateTime(), true), 253);
        ASSERT_EQ(antworten.requests().size(), 1);
        EXPECT_EQ(antworten.last().text, QStringLiteral("Diese Nummer ist zu groß für den Nummernkreis. Bitte nehmen Sie eine kleinere Nummer."));
        EXPECT_EQ(nk.KompletteNummer(), QStringLiteral("4"));
    }
    // Not a number at all stays without that word.
    antworten.clear();
    // The code is 253 here too, so only the message tells a number that is too large from text
    // that is none.
    EXPECT_EQ(nk.UebernehmeNeueFortlaufendeNummer(nullptr, QStringLiteral("12a"), QDateTime(), true), 253);
    EXPECT_TRUE(antworten.requests().isEmpty());
    // The highest value itself can still be typed. It leaves the object at its end, which the
    // calls below start from.
    EXPECT_EQ(nk.UebernehmeNeueFortlaufendeNummer(nullptr, QStringLiteral("9223372036854775806"), QDateTime(), true), 0);
    EXPECT_EQ(nk.KompletteNummer(), QStringLiteral("9223372036854775806"));
    // After a clash at that value nothing follows: the number stays for the caller's retry to end.
    EXPECT_EQ(nk.NummerNachKonfliktWeiterzaehlen(), QStringLiteral("9223372036854775806"));
    // The master-data editors' step on a clash does not wrap past it either.
    EXPECT_EQ(nk.NummerWeiterzaehlen(), QStringLiteral("9223372036854775806"));
    EXPECT_EQ(nk.NummerWeiterzaehlen(), QStringLiteral("9223372036854775806"));
}
