/*
 * Tests parameters, reading and navigation of FbQuery, which buffers its rows, and of FbCursor,
 * which reads forward only; several tests run the same body on both and expect the same values.
 * Others look at what outlives a single use: parameter values, parsed texts and prepared
 * statements, partly watched through Firebird's table MON$STATEMENTS. The fixture supplies a fresh
 * database with the table T_VALUES, and a cursor or query under test usually gets its text first,
 * then its parameters, and is then opened or executed.
 */
#include "FreshDatabase.h"
#include "LocalTimeZone.h"
#include "platform/db/DbError.h"
#include "platform/db/FbConnection.h"
#include "platform/db/FbError.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <iterator>
#include <functional>
#include <set>

using namespace db;

// Each test gets a database of its own with an empty T_VALUES. Every column but the key may be
// NULL, so a test fills just the ones it needs.
class QueryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // S takes 40 characters, a limit that a later test exceeds by one. OCT has the character
        // set octets, so its content is bytes and not text.
        db.connection().executeImmediate(QStringLiteral(
            "create table T_VALUES (ID integer not null primary key, S varchar(40), C char(5), I integer, "
            "SM smallint, B bigint, N numeric(15,2), D double precision, DT date, TM time, TS timestamp, "
            "F boolean, MEMO blob sub_type text, BIN blob sub_type binary, OCT char(4) character set octets)"));
    }
    // Rows 1 to 5, "Zeile 1" to "Zeile 5".
    void fiveRows()
    {
        // One insert runs five times with new parameter values. The other columns stay NULL; a
        // test that needs them sets them afterwards.
        FbQuery ins(&db.connection());
        ins.sql() << "insert into T_VALUES (ID, S) values (:ID, :S)";
        for (int i = 1; i <= 5; ++i) {
            ins.param("ID") = i;
            ins.param("S") = QStringLiteral("Zeile %1").arg(i);
            ins.execute();
        }
    }
    testsupport::FreshDatabase db;
};

TEST_F(QueryTest, ParametersCarryEveryTypeAndQuotesUnchanged)
{
    FbQuery ins(&db.connection());
    ins.sql() << "insert into T_VALUES (ID, S, C, I, SM, B, N, D, DT, TM, TS, F, MEMO, BIN, OCT)"
              << "values (:ID, :S, :C, :I, :SM, :B, :N, :D, :DT, :TM, :TS, :F, :MEMO, :BIN, :OCT)";
    // Pasted into a statement, this text would end the literal and start a delete. As a parameter
    // it has to arrive as plain data.
    const QString tricky = QStringLiteral("O'Brien'); delete from T_VALUES; --");
    QByteArray binary;
    // The bytes run through all 256 values, zero included. 70000 of them are more than the 65535 a
    // single blob segment can hold, so the value has to be written and read in several segments.
    for (int i = 0; i < 70000; ++i)
        binary.append(char(i % 256));
    // Umlauts, euro sign and emoji take 2, 3 and 4 bytes in UTF-8. A piece of the blob may end
    // inside a character, so the bytes have to be joined before they are decoded.
    const QString memo = QString(QStringLiteral("Zeile äöüß € 😀\n")).repeated(5000);
    // The statement says :ID; parameter names are found in any case, like field names.
    ins.param("id") = 1;
    ins.param("S") = tricky;
    ins.param("C") = QStringLiteral("ab");
    ins.param("I") = -42;
    ins.param("SM") = 7;
    ins.param("B") = qint64(9000000000LL);
    ins.param("N") = 1234.56;
    ins.param("D") = 0.125;
    ins.param("DT") = QDate(2024, 2, 29);
    ins.param("TM") = QTime(13, 14, 15, 160);
    ins.param("TS") = QDateTime(QDate(2023, 12, 31), QTime(23, 59, 58, 120));
    ins.param("F") = true;
    ins.param("MEMO") = memo;
    ins.param("BIN") = binary;
    ins.param("OCT") = QByteArray("\x01\x02\x03\x04", 4);
    ins.execute();
    EXPECT_EQ(ins.rowsAffected(), 1);

    // Both kinds are held as FbQuery, so the same calls check the buffered result and the cursor's
    // current row.
    for (bool cursor : {false, true}) {
        std::unique_ptr<FbQuery> q = cursor ? std::make_unique<FbCursor>(&db.connection()) : std::make_unique<FbQuery>(&db.connection());
        q->sql() << "select * from T_VALUES where S = :S";
        q->param("S") = tricky;
        q->open();
        ASSERT_FALSE(q->eof());
        EXPECT_EQ(q->field("s").asString(), tricky);
        // The server pads char(5) to "ab" and three blanks; asString leaves the padding out.
        EXPECT_EQ(q->field("C").asString(), "ab");
        EXPECT_EQ(q->field("I").asInteger(), -42);
        EXPECT_EQ(q->field("SM").asInteger(), 7);
        EXPECT_EQ(q->field("B").asInt64(), 9000000000LL);
        EXPECT_DOUBLE_EQ(q->field("N").asDouble(), 1234.56);
        EXPECT_DOUBLE_EQ(q->field("D").asDouble(), 0.125);
        EXPECT_EQ(q->field("DT").asDate(), QDate(2024, 2, 29));
        EXPECT_EQ(q->field("TM").value().toTime(), QTime(13, 14, 15, 160));
        EXPECT_EQ(q->field("TS").asDateTime(), QDateTime(QDate(2023, 12, 31), QTime(23, 59, 58, 120)));
        EXPECT_TRUE(q->field("F").asBool());
        EXPECT_EQ(q->field("MEMO").asString(), memo);
        EXPECT_EQ(q->field("BIN").asBytes(), binary);
        EXPECT_EQ(q->field("OCT").asBytes(), QByteArray("\x01\x02\x03\x04", 4));
        // A numeric(15,2) is handed out as a double; its two decimals are kept in the scale.
        EXPECT_EQ(q->field("N").info().type, FieldType::Double);
        EXPECT_EQ(q->field("N").info().scale, 2);
        // Counted in characters as declared, not in the bytes they may take.
        EXPECT_EQ(q->field("S").info().size, 40);
        EXPECT_EQ(q->field("S").info().origin(), "T_VALUES.S");
        EXPECT_EQ(q->field("MEMO").type(), FieldType::Memo);
        EXPECT_EQ(q->field("BIN").type(), FieldType::Blob);
        // Texts as a cursor reads them from its row: NULL a null string, OCTETS as their bytes.
        std::unique_ptr<FbQuery> t = cursor ? std::make_unique<FbCursor>(&db.connection()) : std::make_unique<FbQuery>(&db.connection());
        t->sql() << "select cast(null as varchar(5)), cast(null as char(3)), cast('x ' as char(4)), OCT, I, cast('' as char(2)) from T_VALUES";
        t->open();
        EXPECT_TRUE(t->fieldByIndex(0).asString().isNull());
        EXPECT_TRUE(t->fieldByIndex(1).asString().isNull());
        // The blank that belongs to 'x ' cannot be told from the padding of char(4) and goes with
        // it.
        EXPECT_EQ(t->fieldByIndex(2).asString(), "x");
        EXPECT_EQ(t->fieldByIndex(3).asString(), QString::fromUtf8("\x01\x02\x03\x04", 4));
        EXPECT_EQ(t->fieldByIndex(4).asString(), "-42");
        EXPECT_EQ(t->fieldByIndex(5).asString(), ""); // blanks only: nothing left
    }
    FbQuery count(&db.connection());
    count.sql() << "select count(*) from T_VALUES";
    count.open();
    EXPECT_EQ(count.fieldByIndex(0).asInteger(), 1); // the quote did not end the statement
}

// A firm in Germany: a time stamp written as 02:30 on the day summer time begins (by a server or a
// workstation whose clock runs in UTC) is a time the local clock skips. It still reads as a time,
// shown and ordered among its neighbours, not as an empty value.
TEST_F(QueryTest, ATimeStampTheLocalClockSkipsReadsAsTheTimeTheClockShows)
{
    // The expected texts hold for Berlin time whatever zone the machine is set to, so the object
    // has to live until the end of the test.
    const testsupport::LocalTimeZone germany("Europe/Berlin");
    db.connection().executeImmediate(QStringLiteral(
        "insert into T_VALUES (ID, TS) select 1, timestamp '2026-03-29 01:59:00' from RDB$DATABASE union all "
        "select 2, timestamp '2026-03-29 02:30:00' from RDB$DATABASE union all "
        "select 3, timestamp '2026-03-29 03:45:00' from RDB$DATABASE union all "
        "select 4, timestamp '2026-10-25 02:30:00' from RDB$DATABASE"));
    for (bool cursor : {false, true}) {
        SCOPED_TRACE(cursor ? "cursor" : "query");
        std::unique_ptr<FbQuery> q = cursor ? std::make_unique<FbCursor>(&db.connection()) : std::make_unique<FbQuery>(&db.connection());
        q->sql() << "select TS from T_VALUES order by ID";
        q->open();
        QStringList shown;
        QList<QDateTime> read;
        for (; !q->eof(); q->next()) {
            read << q->field("TS").asDateTime();
            shown << q->field("TS").asString();
        }
        // The skipped 02:30 shows as 03:30, an hour on, and so stays between 01:59 and 03:45. The
        // 02:30 in October exists twice that night and shows unchanged.
        EXPECT_EQ(shown.join(QLatin1String(" | ")).toStdString(),
                  "29.03.2026 01:59:00 | 29.03.2026 03:30:00 | 29.03.2026 03:45:00 | 25.10.2026 02:30:00");
        ASSERT_EQ(read.size(), 4);
        for (const QDateTime &dt : read)
            EXPECT_TRUE(dt.isValid()) << dt.date().toString().toStdString() << " " << dt.time().toString().toStdString();
        EXPECT_LT(read[0], read[1]);
        EXPECT_LT(read[1], read[2]);
        // 01:59 is 00:59 UTC and the skipped 02:30 is taken as 01:30 UTC, which makes 31 minutes.
        // By the clock, from 01:59 to 03:30, it would look like 91.
        EXPECT_EQ(read[0].secsTo(read[1]), 31 * 60) << "half past two standard time is half past one UTC";
    }
}

TEST_F(QueryTest, NullsGiveEmptyValuesAndNullParametersBind)
{
    FbQuery ins(&db.connection());
    ins.sql() << "insert into T_VALUES (ID, S, I) values (:ID, :S, :I)";
    ins.param("ID") = 2;
    // NULL is bound in two ways here: by assigning an empty QVariant and by clear().
    ins.param("S") = QVariant();
    ins.param("I").clear();
    ins.execute();
    FbCursor q(&db.connection());
    q.sql() << "select S, I, TS, MEMO from T_VALUES where ID = :ID";
    q.param("ID") = 2;
    q.open();
    ASSERT_FALSE(q.eof());
    for (int i = 0; i < q.fieldCount(); ++i)
        EXPECT_TRUE(q.fieldByIndex(i).isNull());
    EXPECT_EQ(q.field("S").asString(), QString());
    // Reading a NULL as a number, text or time raises nothing and gives 0, an empty text or an
    // invalid time. It is isNull that tells it from a stored 0.
    EXPECT_EQ(q.field("I").asInteger(), 0);
    EXPECT_FALSE(q.field("TS").asDateTime().isValid());
}

// What an insert returns reads through the fields of a buffered query and of a cursor alike,
// a text blob too, each time anew.
TEST_F(QueryTest, ReturnedValuesReadThroughTheFieldsOfQueryAndCursor)
{
    FbQuery query(&db.connection());
    FbCursor cursor(&db.connection());
    for (FbQuery *q : {&query, static_cast<FbQuery *>(&cursor)}) {
        // :S stands twice in the values but is one parameter, so a single assignment fills both S
        // and MEMO.
        q->sql() << "insert into T_VALUES (ID, S, MEMO) values (:ID, :S, :S) returning ID, S, MEMO";
        for (int id : {10, 11}) {
            // The query inserts 10 and 11, the cursor 20 and 21, so the two do not collide on the
            // primary key.
            q->param("ID") = id + (q == &cursor ? 10 : 0);
            q->param("S") = QStringLiteral("Zeile %1").arg(id);
            // The statement is executed and not opened, yet the returned row is read through the
            // fields. The second round has to replace the values of the first.
            q->execute();
            EXPECT_EQ(q->fieldByIndex(0).asInteger(), id + (q == &cursor ? 10 : 0));
            EXPECT_EQ(q->field("S").asString(), QStringLiteral("Zeile %1").arg(id));
            EXPECT_EQ(q->field("MEMO").asString(), QStringLiteral("Zeile %1").arg(id));
        }
    }
}

TEST_F(QueryTest, UnknownNamesAndBadConversionsRaiseClearErrors)
{
    FbQuery q(&db.connection());
    // The name is set so that the error for the missing field can be checked for telling which
    // query raised it.
    q.setObjectName("QueryX");
    q.sql() << "select ID, S from T_VALUES where ID = :ID";
    EXPECT_THROW(q.param("NOPE"), DbError);
    q.param("ID") = 1;
    q.open();
    try {
        q.field("MISSING");
        FAIL();
    } catch (const DbError &e) {
        EXPECT_TRUE(e.message().contains("MISSING"));
        EXPECT_TRUE(e.message().contains("QueryX"));
    }
    // Where field raises an error for an unknown name, findField returns null, so a caller can ask
    // whether a column exists.
    EXPECT_EQ(q.findField("missing"), nullptr);
    EXPECT_NE(q.findField("id"), nullptr);
    q.close();
    q.sql().clear();
    q.sql() << "select 'abc' as TXT from RDB$DATABASE";
    q.open();
    // A text that is no number raises an error instead of passing as 0, and the field can still be
    // read as text.
    EXPECT_THROW(q.field("TXT").asInteger(), DbError);
    EXPECT_EQ(q.field("TXT").asString(), "abc");
}

TEST_F(QueryTest, FieldsAreFoundByNameInAnyCaseAndTheFirstOfTwoEqualNamesWins)
{
    FbQuery q(&db.connection());
    // Firebird turns the unquoted names into capitals and leaves the quoted one as written, so the
    // result holds A, A, Klein and B.
    q.sql() << "select 1 as A, 2 as A, 'x' as \"Klein\", 3 as B from RDB$DATABASE";
    q.open();
    EXPECT_EQ(q.field("A").asInteger(), 1);
    EXPECT_EQ(q.field("a").asInteger(), 1);
    EXPECT_EQ(q.fieldIndex("A"), 0);
    EXPECT_EQ(q.field("Klein").asString(), "x");
    EXPECT_EQ(q.field("KLEIN").asString(), "x");
    EXPECT_EQ(q.field("klein").asString(), "x");
    EXPECT_EQ(q.field("b").asInteger(), 3);
    // The beginning of a name is not enough for a match: the longer Kleinx is not taken for Klein.
    EXPECT_EQ(q.fieldIndex("Kleinx"), -1);
    // The names of the next result replace the last ones.
    q.close();
    q.sql().clear();
    q.sql() << "select 4 as C from RDB$DATABASE";
    q.open();
    EXPECT_EQ(q.findField("A"), nullptr);
    EXPECT_EQ(q.findField("Klein"), nullptr);
    EXPECT_EQ(q.field("c").asInteger(), 4);
}

TEST_F(QueryTest, TextLongerThanTheColumnIsReportedNeverCut)
{
    FbQuery ins(&db.connection());
    ins.sql() << "insert into T_VALUES (ID, S) values (1, 'kurz')";
    ins.execute();
    // One statement compares with the column, the other writes to it. The value is one character
    // over varchar(40), and both have to fail: a shortened text could find or store the wrong
    // thing.
    for (const char *statement : {"select count(*) from T_VALUES where S = :S", "update T_VALUES set S = :S"}) {
        FbQuery q(&db.connection());
        q.sql() << statement;
        q.param("S") = QString(41, QLatin1Char('x'));
        try {
            q.execute();
            FAIL() << statement;
        } catch (const FbError &e) {
            EXPECT_TRUE(e.hasCode(335544321)) << e.message().toStdString(); // string truncation
        }
    }
    FbCursor check(&db.connection());
    check.sql() << "select S from T_VALUES";
    check.open();
    EXPECT_EQ(check.field("S").asString(), "kurz");
}

TEST_F(QueryTest, BufferedQueryCountsAndWalksBothWays)
{
    fiveRows();
    FbQuery q(&db.connection());
    // The text ends in a semicolon and has to open all the same.
    q.sql() << "select ID, S from T_VALUES order by ID;";
    q.open();
    EXPECT_EQ(q.recordCount(), 5);
    EXPECT_TRUE(q.bof());
    q.last();
    EXPECT_EQ(q.field("ID").asInteger(), 5);
    // last reports the end while the fifth row is still the current one, so prior leads to row 4
    // and not back to row 5.
    EXPECT_TRUE(q.eof());
    q.prior();
    EXPECT_EQ(q.field("ID").asInteger(), 4);
    // The stored text is "Zeile 2"; the first option lets the difference in case pass.
    ASSERT_TRUE(q.locate("S", QStringLiteral("zeile 2"), LocateOptions{true, false}));
    EXPECT_EQ(q.field("ID").asInteger(), 2);
    const Bookmark mark = q.bookmark();
    q.first();
    q.gotoBookmark(mark);
    EXPECT_EQ(q.field("ID").asInteger(), 2);
    EXPECT_FALSE(q.locate("ID", 99));

    int seen = 0;
    FbCursor c(&db.connection());
    c.sql() << "select ID from T_VALUES where ID > :MIN order by ID";
    c.param("MIN") = 2;
    // MIN is 2, so rows 3, 4 and 5 are counted.
    for (c.open(); !c.eof(); c.next())
        ++seen;
    EXPECT_EQ(seen, 3);
    c.close();
    // MIN is not set again, as its value survives close. The cursor can still count its rows, but
    // it does not go back.
    c.open();
    EXPECT_EQ(c.recordCount(), 3);
    EXPECT_THROW(c.prior(), DbError);
}

TEST_F(QueryTest, SameStatementNestedInTwoQueries)
{
    FbQuery ins(&db.connection());
    ins.sql() << "insert into T_VALUES (ID) values (1)";
    ins.execute();
    ins.sql().clear();
    ins.sql() << "insert into T_VALUES (ID) values (2)";
    ins.execute();
    // Two queries with the same text are open at once and need a statement each. If they shared
    // one, opening the inner query again would disturb the place of the outer one. With two rows
    // in each, 2 * 2 = 4 pairs are seen.
    FbCursor outer(&db.connection()), inner(&db.connection());
    outer.sql() << "select ID from T_VALUES order by ID";
    inner.sql() << "select ID from T_VALUES order by ID";
    int pairs = 0;
    for (outer.open(); !outer.eof(); outer.next()) {
        // The inner query is still open at its end from the pass before, so it is closed first; on
        // the first pass close meets a query that was never opened.
        for (inner.close(), inner.open(); !inner.eof(); inner.next())
            ++pairs;
    }
    EXPECT_EQ(pairs, 4);
}

TEST_F(QueryTest, ResetLeavesNothingForTheNextUser)
{
    FbQuery q(&db.connection());
    q.setLive(true);
    q.setGeneratorLinks({"ID=BAS_USERS_PRIMARYKEY"});
    q.sql() << "select ID from T_VALUES where ID = :ID";
    q.param("ID") = 5;
    int scrolls = 0;
    QObject::connect(&q, &DataSet::afterScroll, [&] { ++scrolls; });
    q.open();
    EXPECT_EQ(scrolls, 1);
    q.reset();
    EXPECT_FALSE(q.isOpen());
    EXPECT_FALSE(q.isLive());
    EXPECT_TRUE(q.generatorLinks().isEmpty());
    EXPECT_TRUE(q.sql().isEmpty());
    q.sql() << "select count(*) from T_VALUES where ID = :ID or :ID is null";
    EXPECT_TRUE(q.param("ID").isNull()); // the earlier value is gone
    q.open();
    // The count stays at 1 although the query was opened again: reset has also cut the connection
    // to afterScroll.
    EXPECT_EQ(scrolls, 1);
}

// A text is parsed once and taken again by every query given it, a reset pool query as well as a
// new one: each still finds its own parameters, and quoted or commented names stay text.
TEST_F(QueryTest, ATextGivenAgainFindsTheSameParametersInEveryQuery)
{
    fiveRows();
    struct Fall
    {
        // For each text, namen lists its parameters once each in the order of their appearance,
        // werte holds their values, and zeilen is the count expected from the rows 1 to 5.
        const char *text;
        QStringList namen;
        QList<QVariant> werte;
        int zeilen;
    };
    // In the second text :id and :ID are one parameter: from 2 up to 2 + 1 makes two rows. In the
    // third, ':S' is a literal and :HIGH stands in a comment, so LOW alone is left, and ID > 4
    // finds row 5.
    const Fall faelle[] = {
        {"select count(*) from T_VALUES where ID <= :MAXID", {"MAXID"}, {3}, 3},
        {"select count(*) from T_VALUES where ID >= :id and (ID <= :ID + 1)", {"ID"}, {2}, 2},
        {"select count(*) from T_VALUES where S <> ':S' and ID > :LOW -- and ID < :HIGH", {"LOW"}, {4}, 1},
        {"select count(*) from T_VALUES where ID between :A and :B", {"A", "B"}, {2, 4}, 3},
    };
    // A long text too, with a name at its end.
    const QByteArray lang = "select count(*) from T_VALUES where ID < :UNTER /*" + QByteArray(9000, 'x') + "*/ and ID > :UEBER";
    // The struct points into lang, which therefore has to outlive it. Above 1 and below 5 are the
    // rows 2, 3 and 4.
    const Fall langerText{lang.constData(), {"UNTER", "UEBER"}, {5, 1}, 3};
    FbQuery pool(&db.connection());
    for (int runde = 0; runde < 3; ++runde) {
        for (const Fall &f : {faelle[0], faelle[1], faelle[2], faelle[3], langerText}) {
            SCOPED_TRACE(testing::Message() << QByteArray(f.text).left(80).constData() << ", round " << runde);
            FbQuery neu(&db.connection());
            // pool is one object reset for each text, neu is made for it; the loop below expects
            // the same of both.
            pool.reset();
            for (FbQuery *q : {&pool, &neu}) {
                q->sql() << QString::fromLatin1(f.text);
                ASSERT_EQ(q->paramCount(), f.namen.size());
                for (int i = 0; i < f.namen.size(); ++i) {
                    EXPECT_TRUE(q->param(f.namen[i]).isNull()) << "no value of an earlier query carries over";
                    q->param(f.namen[i]) = f.werte[i];
                }
                q->open();
                EXPECT_EQ(q->fieldByIndex(0).asInteger(), f.zeilen);
                q->close();
            }
        }
        // Many texts of their own between the rounds.
        for (int i = 0; i < 600 * runde; ++i) {
            // There are no such texts after round 0, 600 after round 1 and 1200 after round 2. The
            // number is part of the parameter's name too, so a parse taken over from another text
            // would show as a wrong name.
            pool.reset();
            pool.sql() << QStringLiteral("select count(*) from T_VALUES where ID <> %1 and ID < :N%1").arg(i);
            ASSERT_EQ(pool.paramCount(), 1);
            EXPECT_EQ(pool.paramByIndex(0).name(), QStringLiteral("N%1").arg(i));
        }
    }
}

TEST(Connection, AliasOfALocalCompanyIsItsFileInTheDatabaseFolder)
{
    testsupport::TempFolder folder;
    // Without a host a bare name becomes NAME.fdb in the alias folder, while a full path is used
    // as it is. With a host the name goes to the server unchanged, behind host/port and a colon.
    ConnectionParams p = testsupport::embeddedParams(QStringLiteral("KOPUDB0"));
    p.aliasFolder = folder.path();
    EXPECT_EQ(p.connectionString(), folder.path() + "/KOPUDB0.fdb");
    p.database = folder.file("other.fdb");
    EXPECT_EQ(p.connectionString(), folder.file("other.fdb"));
    p.host = "server";
    p.port = 6514;
    p.database = "KOPUDB3";
    EXPECT_EQ(p.connectionString(), "server/6514:KOPUDB3");
}

TEST(Connection, AttachmentsOfOneProcessAreCounted)
{
    testsupport::FreshDatabase db;
    // The asking attachment counts itself, so the number starts at 1 and goes to 2 and back with
    // the second one.
    EXPECT_EQ(db.connection().attachedUserCount(), 1);
    auto second = db.attachAnother();
    EXPECT_EQ(db.connection().attachedUserCount(), 2);
    second->detach();
    EXPECT_EQ(db.connection().attachedUserCount(), 1);
}

TEST_F(QueryTest, AVariantOfTheStatementKeepsTheValuesOfItsParameters)
{
    db.connection().executeImmediate(QStringLiteral("insert into T_VALUES (ID, S) values (1, 'a')"));
    db.connection().executeImmediate(QStringLiteral("insert into T_VALUES (ID, S) values (2, 'b')"));
    db.connection().executeImmediate(QStringLiteral("insert into T_VALUES (ID, S) values (3, 'c')"));
    FbQuery q(&db.connection());
    q.sql().setText(QStringLiteral("select ID from T_VALUES where ID <= :MAXID"));
    q.param("MAXID") = 2;
    // Values are carried over by name: MAXID keeps its 2, and S, which is new, starts as NULL.
    q.setSqlKeepingParams(QStringLiteral("select ID from T_VALUES where ID <= :MAXID and S <> :S order by ID desc"));
    EXPECT_EQ(q.param("MAXID").value().toInt(), 2);
    EXPECT_TRUE(q.param("S").isNull());
    // S needs a value before the query is opened: a comparison with NULL is never true in SQL, so
    // S <> NULL would leave no row at all.
    q.param("S") = QStringLiteral("x");
    q.open();
    ASSERT_FALSE(q.eof());
    // Rows 1 and 2 match, and the descending order puts 2 first.
    EXPECT_EQ(q.field("ID").asInteger(), 2);
    q.close();
    // A statement of its own starts without values.
    q.sql().setText(QStringLiteral("select ID from T_VALUES where ID <= :MAXID"));
    EXPECT_TRUE(q.param("MAXID").isNull());
}

TEST_F(QueryTest, StatementsOfOneTextOpenAtOnceAreAllKeptForTheNextUse)
{
    // Four address cursors of one text, as a contact's data opens them, are prepared once: the
    // server numbers every prepared statement anew, so the same numbers mean no new prepare.
    FbConnection &c = db.connection();
    // "4 = 4" is true on every row; it makes the text recognisable among the statements the server
    // lists.
    const QString sql = QStringLiteral("select * from T_VALUES where ID = ? and 4 = 4");
    FbTransaction t(&c);
    t.start();
    // These are borrowed: acquireStatement lends a statement and releaseStatement takes it back,
    // so nothing is deleted here.
    std::vector<FbStatement *> geliehen;
    // None is given back in between, so the four have to be different statements although their
    // text is the same.
    auto leihen = [&] {
        for (int i = 0; i < 4; ++i)
            geliehen.push_back(c.acquireStatement(t, sql));
    };
    auto zurueck = [&] {
        for (FbStatement *s : geliehen)
            c.releaseStatement(s);
        geliehen.clear();
    };
    // Collects the numbers of the prepared statements with the marked text. Each call has a
    // transaction of its own, because Firebird's monitoring tables keep showing the same picture
    // for the whole of a transaction; asked again in an old one, they would repeat the old
    // numbers.
    auto nummern = [&] {
        FbTransaction m(&c);
        m.start();
        FbQuery q(&c, &m);
        q.sql() << "select MON$STATEMENT_ID from MON$STATEMENTS"
                << "where MON$ATTACHMENT_ID = CURRENT_CONNECTION and MON$SQL_TEXT containing :TEXT";
        // Passed as a parameter, the marker is not part of this query's own text, which would
        // otherwise be counted as well.
        q.param("TEXT") = QStringLiteral("ID = ? and 4 = 4");
        std::set<qint64> n;
        for (q.open(); !q.eof(); q.next())
            n.insert(q.fieldByIndex(0).asInt64());
        m.commit();
        return n;
    };
    leihen();
    const std::set<qint64> erste = nummern();
    EXPECT_EQ(erste.size(), 4u);
    zurueck();
    leihen();
    EXPECT_EQ(nummern(), erste);
    zurueck();

    // A smaller cache lets go of the least recently used one and keeps the others findable.
    c.setStatementCacheSize(3);
    leihen();
    zurueck();
    leihen();
    const std::set<qint64> vierte = nummern();
    EXPECT_EQ(vierte.size(), 4u);
    std::vector<qint64> geblieben;
    // set_intersection needs sorted input, which std::set provides. What remains are the
    // statements that kept their number since the first round.
    std::set_intersection(vierte.begin(), vierte.end(), erste.begin(), erste.end(), std::back_inserter(geblieben));
    // Four are lent again, three with a number from the first round and one prepared anew, as a
    // cache of three could not keep them all.
    EXPECT_EQ(geblieben.size(), 3u);
    zurueck();
    // A cache of one keeps one.
    c.setStatementCacheSize(1);
    leihen();
    const std::set<qint64> fuenfte = nummern();
    zurueck();
    leihen();
    std::vector<qint64> einer;
    const std::set<qint64> sechste = nummern();
    std::set_intersection(sechste.begin(), sechste.end(), fuenfte.begin(), fuenfte.end(), std::back_inserter(einer));
    // The size limits what is kept and not what is lent: four statements are out both times, but
    // just one of them survives being given back.
    EXPECT_EQ(einer.size(), 1u);
    zurueck();
    c.setStatementCacheSize(256);
    t.commit();

    // Queries of that text still read their own rows when open side by side.
    FbQuery ins(&c);
    ins.sql() << "insert into T_VALUES (ID, I) values (:ID, :ID)";
    for (int id : {1, 2, 3, 4}) {
        ins.param("ID") = id;
        ins.execute();
    }
    std::vector<std::unique_ptr<FbCursor>> offen;
    for (int id : {1, 2, 3, 4}) {
        offen.push_back(std::make_unique<FbCursor>(&c));
        offen.back()->sql() << "select I from T_VALUES where ID = :ID";
        offen.back()->param("ID") = id;
        // All four are open before the first is read. If two shared a statement, the later open
        // would take the row away from the earlier one.
        offen.back()->open();
    }
    for (int id : {1, 2, 3, 4})
        EXPECT_EQ(offen[size_t(id - 1)]->field("I").asInteger(), id);
}

TEST_F(QueryTest, RowValuesAreTheValuesOfTheFieldsInEveryState)
{
    FbQuery ins(&db.connection());
    ins.sql() << "insert into T_VALUES (ID, S, N, MEMO) values (:ID, :S, :N, :MEMO)";
    for (int i = 1; i <= 3; ++i) {
        ins.param("ID") = i;
        // Row 2 gets a NULL in S, so the comparison covers an empty value among filled ones.
        ins.param("S") = i == 2 ? QVariant() : QVariant(QStringLiteral("Zeile %1").arg(i));
        ins.param("N") = i * 1.25;
        ins.param("MEMO") = QStringLiteral("Text %1").arg(i);
        ins.execute();
    }
    // Collects the values field by field, as the measure for rowValues, which gives the whole row
    // at once.
    const auto feldwerte = [](FbQuery &q) {
        QList<QVariant> w;
        for (int i = 0; i < q.fieldCount(); ++i)
            w << q.fieldByIndex(i).value();
        return w;
    };
    for (bool cursor : {false, true}) {
        SCOPED_TRACE(cursor ? "cursor" : "buffered");
        std::unique_ptr<FbQuery> q = cursor ? std::make_unique<FbCursor>(&db.connection()) : std::make_unique<FbQuery>(&db.connection());
        q->sql() << "select ID, S, N, MEMO from T_VALUES order by ID";
        q->open();
        int zeilen = 0;
        for (; !q->eof(); q->next(), ++zeilen) {
            EXPECT_EQ(q->rowValues(), feldwerte(*q));
            EXPECT_EQ(q->rowValues().size(), 4);
        }
        EXPECT_EQ(zeilen, 3);
        // At the end the list still has an entry for each of the four columns and agrees with the
        // fields.
        EXPECT_EQ(q->rowValues(), feldwerte(*q)) << "past the last row";
        EXPECT_EQ(q->rowValues().size(), 4);
    }
    // While a row is edited the values are the edit buffer's; a row handed out before keeps
    // its values when the buffered row is written.
    FbQuery q(&db.connection());
    q.setLive(true);
    q.sql() << "select ID, S, N, MEMO from T_VALUES order by ID";
    q.open();
    const QList<QVariant> vorher = q.rowValues();
    q.edit();
    q.field("S").setString(QStringLiteral("geändert"));
    EXPECT_EQ(q.rowValues(), feldwerte(q));
    EXPECT_EQ(q.rowValues().at(1).toString(), QStringLiteral("geändert"));
    q.post();
    EXPECT_EQ(q.rowValues().at(1).toString(), QStringLiteral("geändert"));
    EXPECT_EQ(vorher.at(1).toString(), QStringLiteral("Zeile 1"));
    q.close();
    // Until here the new text may have come from the buffer. Opening again reads it from the
    // table, which shows that the post was stored.
    q.open();
    EXPECT_EQ(q.rowValues().at(1).toString(), QStringLiteral("geändert"));
}

TEST_F(QueryTest, AQueryReadingOnDemandGivesTheRowsABufferedOneGives)
{
    fiveRows();
    // The test needs a transaction of its own, because its last part ends it while the query is
    // still open.
    FbTransaction t(&db.connection());
    FbQuery q(&db.connection(), &t);
    q.setFetchOnDemand(true);
    q.setLive(true);
    q.sql() << "select ID, S from T_VALUES order by ID";
    // Starts from the first row each time, so rows read earlier have to be kept for going back
    // although they were fetched one by one.
    auto ids = [&] {
        QList<int> seen;
        for (q.first(); !q.eof(); q.next())
            seen << q.field("ID").asInteger();
        return seen;
    };
    const QList<int> alle{1, 2, 3, 4, 5};

    // Each way in from a fresh open reads as far as it must.
    q.open();
    EXPECT_FALSE(q.isEmpty());
    EXPECT_EQ(q.field("ID").asInteger(), 1);
    EXPECT_EQ(ids(), alle);
    q.close();
    // Closing and opening again leaves the rows unread, so recordCount, last and locate each have
    // to fetch what they need by themselves.
    q.open();
    EXPECT_EQ(q.recordCount(), 5);
    q.close();
    q.open();
    q.last();
    EXPECT_EQ(q.field("ID").asInteger(), 5);
    q.close();
    q.open();
    ASSERT_TRUE(q.locate("S", QStringLiteral("Zeile 4")));
    const Bookmark vier = q.bookmark();
    q.first();
    q.gotoBookmark(vier);
    EXPECT_EQ(q.field("ID").asInteger(), 4);
    // That 99 is missing is known only after the last row, so this locate reads to the end.
    EXPECT_FALSE(q.locate("ID", 99));
    EXPECT_EQ(ids(), alle);

    // Deleting the last row read brings the next one; a new row goes after the unread ones.
    q.close();
    q.open();
    q.remove();
    EXPECT_EQ(q.field("ID").asInteger(), 2);
    q.append();
    q.field("ID") = 6;
    q.post();
    // The rows 2, 3, 4 and 5 take the places 0 to 3, so the new one gets 4. Placed right behind
    // the row read so far it would have had 1.
    EXPECT_EQ(q.recNo(), 4);
    EXPECT_EQ(ids(), (QList<int>{2, 3, 4, 5, 6}));

    // The rows not read when the transaction ends are read then.
    q.close();
    q.open();
    // A commit closes the server's cursor, so the rest of the rows has to be fetched before that
    // happens.
    t.commit();
    EXPECT_EQ(ids(), (QList<int>{2, 3, 4, 5, 6}));
    EXPECT_EQ(q.recordCount(), 5);
}

TEST_F(QueryTest, FieldsAskedForInTheOrderOfTheRowBeforeAreEachRowsOwnAndAnOrderChangeIsFollowed)
{
    fiveRows();
    db.connection().executeImmediate(QStringLiteral("update T_VALUES set I = ID * 10, D = ID / 4.0"));
    // The names asked for on each row (1 to 5); "s" in another case than the column's.
    const struct
    {
        const char *fall;
        // Gives the names to ask for on row z, which is how a case changes its order in the middle
        // of the result.
        std::function<QStringList(int)> namen;
    } faelle[] = {
        {"the same order on every row", [](int) { return QStringList{"ID", "S", "I", "D"}; }},
        {"two swapped from the third row on", [](int z) { return z < 3 ? QStringList{"ID", "S", "I"} : QStringList{"ID", "I", "S"}; }},
        {"a name only on even rows", [](int z) { return z % 2 ? QStringList{"ID", "D"} : QStringList{"ID", "I", "D"}; }},
        {"one name twice and in another case", [](int) { return QStringList{"I", "s", "I", "S"}; }},
        {"fewer names than on the row before", [](int z) { return QStringList{"ID", "S", "I", "D"}.mid(0, 5 - z); }},
    };
    for (const auto &fall : faelle) {
        FbQuery q(&db.connection());
        q.sql() << "select ID, S, I, D from T_VALUES order by ID";
        q.open();
        // While this object lives, the names of a row are expected in the order of the row before.
        // nextRow has to go along with each q.next(), as in the loop below, so that the order
        // starts again with the row.
        DataSet::SameOrderReads reihe(q);
        int zeile = 1;
        for (; !q.eof(); q.next(), reihe.nextRow(), ++zeile)
            for (const QString &name : fall.namen(zeile)) {
                const int i = q.fieldIndex(name);
                ASSERT_GE(i, 0) << fall.fall;
                // The addresses are compared because equal texts could hide that a field of
                // another column was returned.
                EXPECT_EQ(&q.field(name), &q.fieldByIndex(i)) << fall.fall << " row " << zeile << " " << name.toStdString();
                EXPECT_EQ(q.field(name).asString(), q.fieldByIndex(i).asString()) << fall.fall << " row " << zeile;
            }
        // The counter starts at 1 and moves on after each of the five rows, so it ends at 6.
        EXPECT_EQ(zeile, 6) << fall.fall;
    }
    // An unknown name still raises, and the names after it are found; a result with other columns
    // read under the same order gives its own fields.
    FbQuery q(&db.connection());
    q.sql() << "select ID, S from T_VALUES where ID = 2";
    q.open();
    DataSet::SameOrderReads reihe(q);
    EXPECT_EQ(q.field("S").asString(), "Zeile 2");
    reihe.nextRow();
    EXPECT_THROW(q.field("X"), DbError);
    EXPECT_EQ(q.field("S").asString(), "Zeile 2");
    q.close();
    q.sql().clear();
    // S was the second column and is now the first, and it holds a number. A place remembered from
    // the earlier result would give the wrong field.
    q.sql() << "select I as S, S as ID from T_VALUES where ID = 3";
    q.open();
    reihe.nextRow();
    EXPECT_EQ(q.field("S").asInteger(), 30);
    EXPECT_EQ(q.field("ID").asString(), "Zeile 3");
}

// A query given the text it had again (a pooled reader asked the same once more) runs the
// statement it holds, with what the new parameters say; metadata changed meanwhile makes it
// prepare anew, so the new column shows.
TEST_F(QueryTest, TheSameTextAgainKeepsTheStatementUntilTheMetadataChanges)
{
    fiveRows();
    FbConnection &c = db.connection();
    FbCursor q(&c);
    const auto nummer = [&] {
        FbCursor m(&c);
        m.sql() << "select MON$STATEMENT_ID from MON$STATEMENTS"
                << "where MON$ATTACHMENT_ID = CURRENT_CONNECTION and MON$SQL_TEXT containing 'ID >= :LOW'";
        m.open();
        const qint64 n = m.eof() ? -1 : m.fieldByIndex(0).asInt64();
        m.next();
        EXPECT_TRUE(m.eof()) << "one statement of the text";
        return n;
    };
    // Asks as a pooled reader does: close, clear, the same text, a new value. The rows are ordered
    // by ID and begin at low, so the first column of the first row is low itself.
    const auto lesen = [&](int low) {
        q.close();
        q.sql().clear();
        q.sql() << "select * from T_VALUES where ID >= :LOW order by ID";
        q.param("LOW") = low;
        q.open();
        return q.fieldByIndex(0).asInteger();
    };
    EXPECT_EQ(lesen(2), 2);
    const qint64 erste = nummer();
    EXPECT_GT(erste, 0);
    EXPECT_EQ(lesen(4), 4);
    EXPECT_EQ(nummer(), erste);
    const int spalten = q.fieldCount();
    q.close();
    q.sql().clear();
    c.executeImmediate(QStringLiteral("alter table T_VALUES add EXTRA integer"));
    EXPECT_EQ(lesen(1), 1);
    // The star is expanded into columns when the statement is prepared, so one kept from before
    // the change would still show the old number.
    EXPECT_EQ(q.fieldCount(), spalten + 1);
    EXPECT_NE(q.findField(QStringLiteral("EXTRA")), nullptr);
}

// A closed query that keeps its text through a metadata change holds a statement that may
// describe the table as it was: asked the same text again, it prepares anew.
TEST_F(QueryTest, AStatementKeptThroughAMetadataChangeIsNotRunAgain)
{
    fiveRows();
    FbConnection &c = db.connection();
    FbCursor q(&c);
    q.sql() << "select * from T_VALUES where ID = 1";
    q.open();
    const int spalten = q.fieldCount();
    q.close();
    // Closing does not give up the statement: the query keeps it along with its text.
    EXPECT_TRUE(q.holdsCurrentStatement());
    c.executeImmediate(QStringLiteral("alter table T_VALUES add EXTRA integer"));
    EXPECT_FALSE(q.holdsCurrentStatement());
    // Clearing and setting the same text must not lead back to the outdated statement. Here the
    // query held it while the table changed, whereas in the test before the text was cleared
    // first.
    q.sql().clear();
    q.sql() << "select * from T_VALUES where ID = 1";
    q.open();
    EXPECT_EQ(q.fieldCount(), spalten + 1);
    EXPECT_TRUE(q.holdsCurrentStatement());
}
