/*
 * Runs import scripts against a freshly created database and checks both the rows they leave and
 * what the script reports. The first tests queue statements with Hinzufuegen and run them with
 * Ausfuehren. The later ones use a second fixture with its own table: there the single statements,
 * run in order, yield the expected rows, and the combined statements from
 * AnweisungenZusammenfassen, run whole or over ID ranges, must leave the same ones. Where two runs
 * are compared they share one transaction, rolled back and refilled in between, so both start from
 * equal data.
 */
#include "import/ImportScript.h"

#include "FreshDatabase.h"
#include "OwnTransactionRead.h"
#include "RowsAsText.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen_SpeicherTabellen.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"

#include <QDate>
#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace {

// The check on N lets a test pick the statement that fails: a row with N = 7 is refused by the
// database, other numbers pass. GoogleTest builds a new fixture object for each test, so no test
// sees the rows of another.
class ImportScriptTest : public ::testing::Test
{
protected:
    testsupport::FreshDatabase datenbank;
    void SetUp() override
    {
        datenbank.connection().executeImmediate(
            "create table T_SKRIPT (ID integer not null primary key, NAME varchar(50), N integer check (N <> 7), "
            "TEXT blob sub_type 1)");
    }
    // Counts through t itself, so rows that t has written but not committed are included.
    qint64 anzahl(db::FbTransaction &t)
    {
        return db::Field::toInt64(firstValue(&datenbank.connection(), &t, "select count(*) from T_SKRIPT"), QString());
    }
    // Queues inserts for 1 to 20 with the number as both ID and N, so the seventh breaks the
    // check. mid(2) cuts the first two characters of the collected text, the separator before the
    // first value; the seventh statement then ends in "values (7, 7)".
    void zwanzig(ImportScript &s)
    {
        for (int i = 1; i <= 20; ++i) {
            TAnweisungsTeile teile;
            teile.WertAnhaengen(QString(), i);
            teile.WertAnhaengen(QString(), i);
            s.Hinzufuegen("insert into T_SKRIPT (ID, N) values (" + teile.Text.mid(2) + ")", teile);
        }
    }
};

} // namespace

TEST_F(ImportScriptTest, AFailingStatementStopsWithCounterTextAndError)
{
    // The same failure runs without and with a savepoint name because they differ in what stays:
    // without one the six inserts before the failure remain in the transaction, with one they are
    // undone and the count is 0.
    for (const bool mitSavepoint : {false, true}) {
        db::FbTransaction t(&datenbank.connection());
        ImportScript s;
        zwanzig(s);
        QList<int> zaehler;
        int vorher = 0, nachher = 0;
        s.VorAusfuehrung = [&] { ++vorher; };
        s.VorAnweisung = [&](int n) { zaehler << n; };
        s.NachAusfuehrung = [&] { ++nachher; };
        EXPECT_FALSE(s.Ausfuehren(t, mitSavepoint ? QStringLiteral("ZWISCHENSPEICHERN") : QString()));
        // The counter starts at 1, unlike the index of AlsText, which starts at 0.
        EXPECT_EQ(s.FehlerZaehler(), 7);
        EXPECT_EQ(s.FehlerAnweisung(), "insert into T_SKRIPT (ID, N) values (7, 7)");
        // The wording comes from the database, so naming either the table or the check is enough.
        EXPECT_TRUE(s.FehlerText().contains("T_SKRIPT", Qt::CaseInsensitive) ||
                    s.FehlerText().contains("check", Qt::CaseInsensitive))
            << s.FehlerText().toStdString();
        // VorAnweisung is called before its statement runs: the failing 7 is in the list, and the
        // missing 8 shows that the script stopped there.
        EXPECT_EQ(zaehler, (QList<int>{1, 2, 3, 4, 5, 6, 7}));
        EXPECT_EQ(vorher, 1);
        // The closing callback runs after a failure too, so work begun in VorAusfuehrung can be
        // ended in it.
        EXPECT_EQ(nachher, 1);
        EXPECT_EQ(anzahl(t), mitSavepoint ? 0 : 6);
        t.rollback();
        // Leeren drops the failure state together with the statements; an emptied script reports
        // counter 0 and no text.
        s.Leeren();
        EXPECT_EQ(s.Anzahl(), 0);
        EXPECT_EQ(s.FehlerZaehler(), 0);
        EXPECT_TRUE(s.FehlerText().isEmpty());
    }
}

TEST_F(ImportScriptTest, ValuesAreBoundNotPasted)
{
    db::FbTransaction t(&datenbank.connection());
    ImportScript s;
    // 40000 characters are more than a Firebird varchar can hold (just under 32 KB), so this value
    // must reach the blob column by another way than as a plain string parameter.
    const QString lang(40000, QLatin1Char('x'));
    s.Hinzufuegen("insert into T_SKRIPT (ID, NAME, TEXT) values (:A, :B, :C)",
                  {{"A", 1}, {"B", "O'Neil"}, {"C", lang}});
    // Pasted into the text, this value would close the literal and start a delete. Bound, it is
    // stored character by character, and the count of 2 at the end shows that nothing was deleted.
    s.Hinzufuegen("insert into T_SKRIPT (ID, NAME, TEXT) values (:A, :B, :C)",
                  {{"A", 2}, {"B", "x'); delete from T_SKRIPT; --"}, {"C", QVariant()}});
    ASSERT_TRUE(s.Ausfuehren(t)) << s.FehlerText().toStdString();
    db::FbCursor q(&datenbank.connection(), &t);
    q.sql() << "select NAME, TEXT from T_SKRIPT order by ID";
    q.open();
    EXPECT_EQ(q.fieldByIndex(0).asString(), "O'Neil");
    EXPECT_EQ(q.fieldByIndex(1).asString(), lang);
    q.next();
    EXPECT_EQ(q.fieldByIndex(0).asString(), "x'); delete from T_SKRIPT; --");
    q.close();
    EXPECT_EQ(anzahl(t), 2);
}

TEST_F(ImportScriptTest, RowsOfOneTextMayNameTheirValuesInAnyOrderAndCase)
{
    db::FbTransaction t(&datenbank.connection());
    ImportScript s;
    // The three inserts that use this string list their values in the same or another order; each
    // value must find its place by name. Taken by position, the second row would get ID 2 only by
    // chance and 'zwei' in N.
    const QString einfuegen = "insert into T_SKRIPT (ID, NAME, N) values (:A, :B, :C)";
    s.Hinzufuegen(einfuegen, {{"A", 1}, {"B", "eins"}, {"C", 1}});
    s.Hinzufuegen(einfuegen, {{"C", 2}, {"A", 2}, {"B", "zwei"}});
    s.Hinzufuegen("update T_SKRIPT set NAME = :B where ID = :A", {{"b", "geändert"}, {"A", 1}});
    // The same text as another string, after another text.
    s.Hinzufuegen(QString::fromUtf8(einfuegen.toUtf8()), {{"b", "drei"}, {"c", 3}, {"a", 3}});
    s.Hinzufuegen(einfuegen, {{"A", 4}, {"B", "vier"}, {"C", 4}});
    ASSERT_TRUE(s.Ausfuehren(t)) << s.FehlerText().toStdString();
    db::FbCursor q(&datenbank.connection(), &t);
    // In SQL a null operand makes the whole concatenation null, so one value that was not bound
    // would spoil its complete line.
    q.sql() << "select ID || '/' || NAME || '/' || N from T_SKRIPT order by ID";
    q.open();
    QStringList zeilen;
    for (; !q.eof(); q.next())
        zeilen << q.fieldByIndex(0).asString();
    // Row 1 also proves the order of the run: it is inserted as 'eins' and renamed by the later
    // update, which leaves N at 1.
    EXPECT_EQ(zeilen, (QStringList{"1/geändert/1", "2/zwei/2", "3/drei/3", "4/vier/4"}));
}

TEST_F(ImportScriptTest, TextForTheLogShowsLiteralsAndHidesAccountNumbers)
{
    ImportScript s;
    // The last argument names the parameters to mask, again without regard to case: "d" covers :D.
    // The quoted ':X ?' and the trailing comment hold characters that look like placeholders but
    // must be left as they are.
    s.Hinzufuegen("insert into T (A, B, C, D, E, F) values (:A, :B, :C, :D, :E, ':X ?') -- \"G?\"",
                  {{"A", "O'Neil"}, {"B", 12.5}, {"C", QVariant()}, {"D", "DE89370400440532013000"}, {"E", QDate(2024, 12, 31)}},
                  {"d"});
    // Each value becomes a literal of its type: the quote is doubled, the number stays bare, an
    // invalid QVariant turns into null, and the date is written year first. Of the masked value
    // the last four characters remain.
    EXPECT_EQ(s.AlsText(0),
              "insert into T (A, B, C, D, E, F) values ('O''Neil', 12.5, null, '******************3000', '2024-12-31', ':X ?') -- \"G?\"");
    EXPECT_EQ(WertAlsLiteral(3), "3");
    EXPECT_EQ(WertAlsLiteral(-0.25), "-0.25");
}

namespace {

// SetUp replaces the one of the base class without calling it, so T_SKRIPT does not exist in these
// tests and the inherited helpers anzahl and zwanzig cannot be used here.
class ZusammenfassenTest : public ImportScriptTest
{
protected:
    void SetUp() override
    {
        datenbank.connection().executeImmediate(
            "create table T_ZUORDNUNG (ID integer not null primary key, MODUS smallint, A varchar(10), A_STR varchar(10), "
            "B varchar(40), G smallint, K smallint)");
        datenbank.connection().executeImmediate("create table T_ANDERE (ID integer not null primary key, A varchar(10))");
    }
    // Inserts six rows chosen for their nulls and edge values. Row 6 has a null MODUS, for which
    // "MODUS <> 4" is unknown rather than true, so such a condition skips it; row 4 holds a quote
    // in A_STR. The IDs are fixed, so a second call needs a rollback first.
    void fuellen(db::FbTransaction &t)
    {
        for (const char *zeile : {"1, 0, null, 'DE', null, null, null", "2, 3, null, 'Frau', null, null, 2",
                                  "3, 4, null, null, null, 5, null", "4, 0, null, 'X''Y', 'schon', null, 2",
                                  "5, 0, 'alt', 'Herr', null, 1, null", "6, null, null, 'Frau', 'Sehr', 2, 2"})
            datenbank.connection().executeImmediate(
                QStringLiteral("insert into T_ZUORDNUNG (ID, MODUS, A, A_STR, B, G, K) values (%1)").arg(QLatin1String(zeile)), &t);
    }
    // The order by ID makes two snapshots comparable index by index.
    QStringList zeilen(db::FbTransaction &t)
    {
        return zeilenAlsText(datenbank.connection(), t, QStringLiteral("select ID, MODUS, A, A_STR, B, G, K from T_ZUORDNUNG order by ID"));
    }
};

// Short form for the tables of cases below; the third member of the aggregate stays empty.
ImportScript::Anweisung A(const QString &text, const QList<QPair<QString, QVariant>> &werte = {}) { return {text, werte, {}}; }

} // namespace

TEST_F(ZusammenfassenTest, TheCombinedStatementsLeaveEveryRowAsTheStatementsInOrderAndTouchOnlyChangedRows)
{
    const QString T = QStringLiteral("update T_ZUORDNUNG set ");
    QList<ImportScript::Anweisung> viele;
    // Each statement depends on the one before through G = :W3. For i = 1 row 2 gets G = 1; for i
    // = 2 row 3 is met by its ID, and rows 2 and 5 by G = 1, so all three become 2. Evaluating the
    // conditions against the starting values would give another result.
    for (int i = 1; i <= 150; ++i)
        viele << A(T + "G = :W1 where (ID = :W2) or (G = :W3)", {{"W1", i}, {"W2", 1 + i % 6}, {"W3", i - 1}});
    // In "closing", row 6 shows why order counts: the swap puts 'Frau' into B and 'Sehr' into
    // A_STR, K goes from 2 to 1, A becomes 'leer!', then G = 2 sets K to 7, and last G becomes 3.
    // Were G set earlier, K would stay 1.
    const struct
    {
        const char *fall;
        QList<ImportScript::Anweisung> anweisungen;
        // Expected size of the combined list; a negative number asks merely for more than one.
        int statements;
    } faelle[] = {
        // Defaults, value mappings, a later condition on a column set before, and a null value.
        {"mappings",
         {A(T + "A = :W1 where (MODUS <> 4)", {{"W1", "DE"}}), A(T + "A = :W1 where (A_STR = :W2) and (MODUS <> 4)", {{"W1", "AT"}, {"W2", "Frau"}}),
          A(T + "A = :W1 where (A_STR = :W2) and (MODUS <> 4)", {{"W1", "Q'"}, {"W2", "X'Y"}}),
          A(T + "B = :W1 where (A = :W2) and (B is null) and (MODUS <> 3)", {{"W1", "Sehr geehrte Frau {Nachname}"}, {"W2", "AT"}}),
          A(T + "G = :W1 where (MODUS <> 3)", {{"W1", 0}}), A(T + "G = :W1 where (A = :W2) and (MODUS <> 3)", {{"W1", 2}, {"W2", "AT"}}),
          A(T + "B = :W1 where (A_STR = :W2)", {{"W1", QVariant()}, {"W2", "Herr"}}),
          A(T + "K = :W1 where (A like :W2 escape '\\') and (char_length(A_STR) > 0)", {{"W1", 9}, {"W2", "%Q%"}})},
         1},
        // Several columns of one statement read the row as it was: a swap; no condition; a value
        // of another column; a parameter at the very end; the shortest form.
        {"closing",
         {A(T + "B = A_STR, A_STR = B where K = 2"), A(T + "K = 1 where K = 2"), A(T + "A = coalesce(A, 'leer') || '!'"),
          A(T + "MODUS = 4 where (B is null) and (MODUS <> 4)"), A(T + "K = :K where G = :G", {{"K", 7}, {"G", 2}}),
          A(T + "G = 3")},
         1},
        // More than one statement may take: the same result in several passes.
        {"many", viele, -1},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.fall);
        db::FbTransaction t(&datenbank.connection());
        t.start();
        fuellen(t);
        const QStringList vorher = zeilen(t);
        // Reference run: its rows define what the combined form has to produce.
        ImportScript einzeln;
        for (const auto &a : f.anweisungen)
            einzeln.Hinzufuegen(a.Text, a.Parameter);
        ASSERT_TRUE(einzeln.Ausfuehren(t)) << einzeln.FehlerText().toStdString();
        const QStringList erwartet = zeilen(t);
        // The rows were inserted in this transaction, so the rollback empties the table and
        // fuellen can use the same IDs again.
        t.rollback();

        t.start();
        fuellen(t);
        const QList<ImportScript::Anweisung> zusammen = AnweisungenZusammenfassen(f.anweisungen);
        if (f.statements > 0)
            EXPECT_EQ(zusammen.size(), f.statements);
        else
            EXPECT_GT(zusammen.size(), 1);
        qint64 geaendert = 0;
        for (const auto &a : zusammen) {
            // Run directly instead of through ImportScript, because the number of rows affected is
            // needed.
            db::FbQuery q(&datenbank.connection(), &t);
            q.sql() << a.Text;
            for (const auto &[name, wert] : a.Parameter)
                q.param(name).setValue(wert);
            ASSERT_NO_THROW(q.execute()) << a.Text.toStdString();
            geaendert += q.rowsAffected();
        }
        EXPECT_EQ(zeilen(t), erwartet);
        // A single statement must not write a row it leaves equal. In "mappings" rows 1, 2, 4 and
        // 5 change, while row 3 fails on MODUS 4 and row 6 on its null MODUS, so both counts are
        // 4. Several statements may touch a row more than once, hence no comparison there.
        if (f.statements == 1) {
            qint64 anders = 0;
            for (int i = 0; i < vorher.size(); ++i)
                anders += vorher[i] != erwartet[i];
            EXPECT_EQ(geaendert, anders);
        }
        t.rollback();
    }
}

// The result is all or nothing: one unsuitable statement makes the whole list come back empty,
// which tells the caller to run the statements singly. No statement of this test is executed, so
// they may be malformed or name things that do not exist.
TEST_F(ZusammenfassenTest, OtherFormsAreLeftToRunOnTheirOwn)
{
    const QString T = QStringLiteral("update T_ZUORDNUNG set ");
    const QList<QList<ImportScript::Anweisung>> faelle{
        {A(T + "A = :W1 where MODUS = 0", {{"W1", "x"}}), A("update T_ANDERE set A = 'x'")},
        {A(T + "A = (select max(A) from T_ZUORDNUNG)")},
        {A(T + "K = gen_id(G_X, 1) where K is null")},
        {A(T + "A = 'x' where T_ZUORDNUNG.K = 2")},
        {A(T + "A = 'x' where K = 2 -- ; delete from T_ZUORDNUNG")},
        {A(T + "A = 'x' where K = 2; delete from T_ZUORDNUNG")},
        {A("insert into T_ZUORDNUNG (ID) values (9)")},
        {A(T + "A = 'x' where K = 2 returning ID")},
        {A(T + "A = where K = 2")},
        {A(T + "A = 'x' where")},
        {A(T + "\"A\" = 'x' where K = 2")},
    };
    for (const auto &f : faelle) {
        // The last statement is the one that sets a case apart; in the first case the statement
        // before it would be suitable alone.
        SCOPED_TRACE(f.last().Text.toStdString());
        EXPECT_TRUE(AnweisungenZusammenfassen(f).isEmpty());
    }
    EXPECT_TRUE(AnweisungenZusammenfassen({}).isEmpty());
}

TEST_F(ZusammenfassenTest, RangeByRangeLeavesEveryRowAsTheStatementsInOrder)
{
    const QString T = QStringLiteral("update T_ZUORDNUNG set ");
    // Both parameter names are filled in by BereichsweiseAusfuehren for each range; the caller
    // supplies no values for them.
    const QString bereich = QStringLiteral("(ID between :BEREICH_VON and :BEREICH_BIS)");
    // The six rows of fuellen again and again, with gaps, around both ends of the ID range:
    // many ranges, some with no row.
    const auto vieleFuellen = [&](db::FbTransaction &t) {
        fuellen(t);
        // The ends of the 32-bit range are included because the bounds of a range are computed
        // from IDs, and a step past 2147483647 would overflow in 32 bits. The remaining IDs run in
        // steps of 3 from 10 to 6010 and, after a jump, from 106013 to 109007.
        QList<int> ids{-2147483647, 2147483647, 2000000000};
        for (int k = 0; k < 3000; ++k)
            ids << 10 + k * 3 + (k > 2000 ? 100000 : 0);
        db::FbQuery q(&datenbank.connection(), &t);
        q.sql() << "insert into T_ZUORDNUNG (ID, MODUS, A, A_STR, B, G, K) select :N, MODUS, A, A_STR, B, G, K from T_ZUORDNUNG where ID = :M";
        for (int i = 0; i < ids.size(); ++i) {
            q.param("N").setInteger(ids[i]);
            // Copies go from rows 1 to 6 in turn, so every kind of row occurs in many ranges.
            q.param("M").setInteger(1 + i % 6);
            q.execute();
        }
    };
    const QList<QList<ImportScript::Anweisung>> faelle{
        {A(T + "A = :W1 where (MODUS <> 4)", {{"W1", "DE"}}), A(T + "A = :W1 where (A_STR = :W2) and (MODUS <> 4)", {{"W1", "AT"}, {"W2", "Frau"}}),
         A(T + "B = :W1 where (A = :W2) and (B is null) and (MODUS <> 3)", {{"W1", "Sehr geehrte Frau"}, {"W2", "AT"}}),
         A(T + "G = :W1 where (A = :W2) and (MODUS <> 3)", {{"W1", 2}, {"W2", "AT"}})},
        // Nothing changes: the ranges grow.
        {A(T + "K = 1 where K = 9")},
        {A(T + "B = A_STR, A_STR = B where K = 2"), A(T + "K = 1 where K = 2"), A(T + "MODUS = 4 where (B is null) and (MODUS <> 4)")},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.first().Text.toStdString());
        db::FbTransaction t(&datenbank.connection());
        t.start();
        vieleFuellen(t);
        ImportScript einzeln;
        for (const auto &a : f)
            einzeln.Hinzufuegen(a.Text, a.Parameter);
        ASSERT_TRUE(einzeln.Ausfuehren(t)) << einzeln.FehlerText().toStdString();
        const QStringList erwartet = zeilen(t);
        t.rollback();

        t.start();
        vieleFuellen(t);
        ImportScript bereichsweise;
        // With the condition as second argument the combined statements are limited to the current
        // range.
        for (const auto &a : AnweisungenZusammenfassen(f, bereich))
            bereichsweise.Hinzufuegen(a.Text, a.Parameter);
        EXPECT_EQ(bereichsweise.BereichsweiseAusfuehren(t, QStringLiteral("T_ZUORDNUNG")), ImportScript::Bereichsergebnis::Ausgefuehrt)
            << bereichsweise.FehlerText().toStdString();
        EXPECT_EQ(zeilen(t), erwartet);
        t.rollback();
    }
}

TEST_F(ZusammenfassenTest, RangeByRangeTellsAFailureInTheFirstRangeFromALaterOne)
{
    const QString bereich = QStringLiteral("(ID between :BEREICH_VON and :BEREICH_BIS)");
    // Integer division by zero hits exactly the row whose ID is subtracted. ID 4 lies in the first
    // range, 2000000000 in a later one, and 2000000001 belongs to no row, so that script runs
    // through.
    const struct
    {
        const char *wert;
        ImportScript::Bereichsergebnis ergebnis;
        bool unveraendert;
    } faelle[] = {
        {"10 / (ID - 4)", ImportScript::Bereichsergebnis::Unveraendert, true},
        {"10 / (ID - 2000000000)", ImportScript::Bereichsergebnis::Teilweise, false},
        {"10 / (ID - 2000000001)", ImportScript::Bereichsergebnis::Ausgefuehrt, false},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.wert);
        db::FbTransaction t(&datenbank.connection());
        t.start();
        fuellen(t);
        datenbank.connection().executeImmediate("insert into T_ZUORDNUNG (ID, G) values (2000000000, 1)", &t);
        const QStringList vorher = zeilen(t);
        ImportScript s;
        for (const auto &a : AnweisungenZusammenfassen({A(QStringLiteral("update T_ZUORDNUNG set A = 'neu'")),
                                                        A(QStringLiteral("update T_ZUORDNUNG set G = %1").arg(QLatin1String(f.wert)))},
                                                       bereich))
            s.Hinzufuegen(a.Text, a.Parameter);
        EXPECT_EQ(s.BereichsweiseAusfuehren(t, QStringLiteral("T_ZUORDNUNG")), f.ergebnis);
        EXPECT_EQ(s.FehlerText().isEmpty(), f.ergebnis == ImportScript::Bereichsergebnis::Ausgefuehrt);
        // Unveraendert promises that the first range is undone completely, including the 'neu' in
        // A; after Teilweise the ranges finished before the failure keep their changes.
        EXPECT_EQ(zeilen(t) == vorher, f.unveraendert);
        // The transaction goes on after either failure.
        EXPECT_NO_THROW(datenbank.connection().executeImmediate("update T_ZUORDNUNG set K = 1 where ID = 1", &t));
        t.rollback();
    }
    // A statement the database refuses fails before any range.
    db::FbTransaction t(&datenbank.connection());
    t.start();
    fuellen(t);
    ImportScript s;
    s.Hinzufuegen(QStringLiteral("update T_ZUORDNUNG set NICHT_DA = 1 where ") + bereich);
    EXPECT_EQ(s.BereichsweiseAusfuehren(t, QStringLiteral("T_ZUORDNUNG")), ImportScript::Bereichsergebnis::Unveraendert);
    EXPECT_EQ(s.FehlerZaehler(), 1);
    // Run again once the failing row is gone, the script tells of no old failure.
    ImportScript wieder;
    wieder.Hinzufuegen(QStringLiteral("update T_ZUORDNUNG set G = 10 / (ID - 4) where ") + bereich);
    EXPECT_EQ(wieder.BereichsweiseAusfuehren(t, QStringLiteral("T_ZUORDNUNG")), ImportScript::Bereichsergebnis::Unveraendert);
    EXPECT_EQ(wieder.FehlerZaehler(), 1);
    // Without row 4 no divisor is zero: rows 1, 2, 3, 5 and 6 give -3, -5, -10, 10 and 5. The
    // script object still holds its statement and need not be filled again.
    datenbank.connection().executeImmediate("delete from T_ZUORDNUNG where ID = 4", &t);
    EXPECT_EQ(wieder.BereichsweiseAusfuehren(t, QStringLiteral("T_ZUORDNUNG")), ImportScript::Bereichsergebnis::Ausgefuehrt);
    EXPECT_TRUE(wieder.FehlerText().isEmpty());
    EXPECT_EQ(wieder.FehlerZaehler(), 0);
    t.rollback();
}

// Given ID ranges, the statements change rows of those ranges only, and none when no range holds
// a row.
TEST_F(ZusammenfassenTest, RangeByRangeWithinGivenRangesChangesOnlyTheirRows)
{
    using Bereiche = QList<QPair<qint64, qint64>>;
    // Lowest 32-bit ID, held in 64 bits as the ranges are; together with 0 it covers all IDs below
    // 1. Both bounds of a range belong to it.
    const qint64 unten = std::numeric_limits<qint32>::min();
    const struct
    {
        const char *fall;
        // No value and an empty list mean opposite things: nullopt is passed on as a null pointer
        // and selects all rows, an empty list selects none.
        std::optional<Bereiche> nur;
        QStringList geaendert;
    } faelle[] = {
        {"all rows", std::nullopt, {"-3", "1", "2", "3", "4", "5", "6", "2000000000"}},
        {"below 1 and two rows", Bereiche{{unten, 0}, {2, 3}}, {"-3", "2", "3"}},
        {"one row and a range past the last", Bereiche{{4, 4}, {6, 100}}, {"4", "6"}},
        {"a range up to the highest", Bereiche{{5, 2000000000}}, {"5", "6", "2000000000"}},
        {"a range without rows", Bereiche{{7, 1000}}, {}},
        {"no range", Bereiche{}, {}},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.fall);
        db::FbTransaction t(&datenbank.connection());
        t.start();
        fuellen(t);
        for (const char *id : {"-3", "2000000000"})
            datenbank.connection().executeImmediate(QStringLiteral("insert into T_ZUORDNUNG (ID) values (%1)").arg(QLatin1String(id)), &t);
        ImportScript s;
        // K = 9 serves as the mark: no row has it beforehand, so the query for it afterwards
        // yields exactly the rows that were changed.
        s.Hinzufuegen(QStringLiteral("update T_ZUORDNUNG set K = 9 where (ID between :BEREICH_VON and :BEREICH_BIS)"));
        EXPECT_EQ(s.BereichsweiseAusfuehren(t, QStringLiteral("T_ZUORDNUNG"), f.nur ? &*f.nur : nullptr),
                  ImportScript::Bereichsergebnis::Ausgefuehrt);
        EXPECT_EQ(zeilenAlsText(datenbank.connection(), t, QStringLiteral("select ID from T_ZUORDNUNG where K = 9 order by ID")),
                  f.geaendert);
        t.rollback();
    }
}
