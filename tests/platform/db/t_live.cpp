/*
 * Tests editing through live data sets: rows of an open FbQuery or FbCursor are appended, changed
 * or removed, and the change is written to the server. openSettings opens a live select on a
 * settings table, often with a condition such as ID = -10000 that gives an empty result to append
 * to. count asks the table through a cursor of its own, so a test can compare what the data set
 * shows with what was stored. The last tests create tables with awkward columns or without a key.
 */
#include "FreshDatabase.h"
#include "platform/db/DbError.h"
#include "platform/db/FbError.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"

#include <gtest/gtest.h>

using namespace db;

class LiveTest : public ::testing::Test
{
protected:
    // The condition follows "where" as it stands, so it may bring an "order by" along. The
    // generator link names the generator from which append takes the new ID. The text is added to
    // what the query already holds, so a query used a second time has to be closed and its text
    // cleared first.
    FbQuery &openSettings(FbQuery &q, const QString &condition)
    {
        q.setLive(true);
        q.setGeneratorLinks({"ID=SYS_SETTINGS_LOCAL_PRIMARYKEY"});
        q.sql() << "select ID, LOCATION, INSERTUSER, INSERTDATE, EDITUSER, EDITDATE, USERID, SETTING_TYPE,"
                << "SETTING_LABEL, SETTING_VALUE, CATEGORY" << "from SYS_SETTINGS_LOCAL" << "where " + condition;
        q.open();
        return q;
    }
    // Reads the table and not a data set's buffer. A count gives one row even when nothing
    // matches, so no check for eof is needed.
    int count(const QString &condition)
    {
        FbCursor c(&db.connection());
        c.sql() << "select count(*) from SYS_SETTINGS_LOCAL where " + condition;
        c.open();
        return c.fieldByIndex(0).asInteger();
    }
    testsupport::FreshDatabase db;
};

TEST_F(LiveTest, AppendToEmptyResultTakesTheIdFromTheGeneratorBeforePosting)
{
    FbTransaction t(&db.connection());
    FbQuery q(&db.connection(), &t);
    openSettings(q, "(ID = -10000)");
    EXPECT_TRUE(q.isEmpty());
    QStringList changes;
    QObject::connect(&q, &DataSet::fieldChanged, [&](const QString &n) { changes << n; });
    int posted = 0;
    QObject::connect(&q, &DataSet::afterPost, [&] { ++posted; });

    q.append();
    EXPECT_EQ(q.state(), DataSetState::Insert);
    const int id = q.field("ID").asInteger();
    EXPECT_GT(id, 0);
    q.field("USERID") = 7;
    q.field("SETTING_TYPE") = 3;
    // Backslash, apostrophe and double quotes have to reach the table unchanged; the cursor at the
    // end reads them back.
    q.field("SETTING_VALUE") = QStringLiteral("C:\\Daten's \"Ordner\"");
    q.field("INSERTDATE") = QDateTime(QDate(2024, 5, 1), QTime(8, 0));
    q.post();
    EXPECT_EQ(q.state(), DataSetState::Browse);
    EXPECT_EQ(posted, 1);
    // ID is not in the list: append fills it from the generator without a fieldChanged signal.
    EXPECT_EQ(changes, (QStringList{"USERID", "SETTING_TYPE", "SETTING_VALUE", "INSERTDATE"}));
    EXPECT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.recNo(), 0);

    q.append();
    // Nothing else draws from the generator between the two appends, so the numbers follow each
    // other.
    EXPECT_EQ(q.field("ID").asInteger(), id + 1);
    EXPECT_EQ(q.recNo(), 1) << "the new row has the place it takes, not the one of the row before";
    q.field("USERID") = 7;
    q.field("SETTING_TYPE") = 4;
    q.post();
    // The cursor below is not given this transaction, so the rows have to be committed before it
    // looks for them.
    t.commit();

    FbCursor c(&db.connection());
    c.sql() << "select SETTING_VALUE, CATEGORY from SYS_SETTINGS_LOCAL where ID = :ID";
    c.param("ID") = id;
    c.open();
    ASSERT_FALSE(c.eof());
    EXPECT_EQ(c.field("SETTING_VALUE").asString(), QStringLiteral("C:\\Daten's \"Ordner\""));
    EXPECT_TRUE(c.field("CATEGORY").isNull());
}

TEST_F(LiveTest, EditWritesOnlyWhatChangedAndDeleteRemovesTheRow)
{
    FbQuery q(&db.connection());
    openSettings(q, "(ID = -10000)");
    for (int type = 1; type <= 3; ++type) {
        q.append();
        q.field("USERID") = 1;
        q.field("SETTING_TYPE") = type;
        q.field("SETTING_VALUE") = QStringLiteral("v%1").arg(type);
        q.post();
    }
    // The buffer holds three rows that its own condition, ID = -10000, would not find. The query
    // is opened again with one that returns them in the order 1, 2, 3.
    q.close();
    q.sql().clear();
    openSettings(q, "(USERID = 1) order by SETTING_TYPE");
    ASSERT_EQ(q.recordCount(), 3);
    q.next();
    q.edit();
    EXPECT_EQ(q.field("SETTING_VALUE").oldValue().toString(), "v2");
    q.field("SETTING_VALUE") = QStringLiteral("neu");
    // oldValue stays at what the row held when the edit began, also after the field was given a
    // new value.
    EXPECT_EQ(q.field("SETTING_VALUE").oldValue().toString(), "v2");
    EXPECT_TRUE(q.isModified());
    q.post();
    EXPECT_EQ(q.field("SETTING_VALUE").asString(), "neu");
    EXPECT_EQ(count("SETTING_VALUE = 'neu'"), 1);

    q.edit();
    q.field("SETTING_VALUE") = QStringLiteral("verworfen");
    q.cancel();
    EXPECT_EQ(q.field("SETTING_VALUE").asString(), "neu");

    q.first();
    q.remove();
    EXPECT_EQ(q.recordCount(), 2);
    // After the removal of type 1 the row that followed it is the current one.
    EXPECT_EQ(q.field("SETTING_TYPE").asInteger(), 2);
    EXPECT_EQ(count("USERID = 1"), 2);
}

TEST_F(LiveTest, ReadOnlyOrNotLiveRefusesEdits)
{
    FbQuery q(&db.connection());
    q.sql() << "select * from SYS_SETTINGS_GLOBAL";
    q.open();
    EXPECT_THROW(q.edit(), DbError);
    EXPECT_THROW(q.field("SETTING_VALUE").setString("x"), DbError);
    q.close();
    q.setLive(true);
    // Now the query is live but read-only, and read-only wins. Both settings are made while it is
    // closed.
    q.setReadOnly(true);
    q.open();
    EXPECT_THROW(q.append(), DbError);
}

TEST_F(LiveTest, FailedPostKeepsTheRowForAnotherTry)
{
    FbQuery setup(&db.connection());
    openSettings(setup, "(ID = -10000)");
    setup.append();
    setup.field("USERID") = 5;
    setup.field("SETTING_TYPE") = 1;
    setup.post();
    const int id = setup.field("ID").asInteger();

    // Another attachment holds the row in an open transaction.
    auto other = db.attachAnother();
    FbTransaction holder(other.get());
    FbQuery hold(other.get(), &holder);
    // Setting ID to itself changes no value, but leaves an uncommitted version of the row that
    // keeps other writers out.
    hold.sql() << "update SYS_SETTINGS_LOCAL set ID = ID where ID = :ID";
    hold.param("ID") = id;
    hold.execute();

    // Without waiting the post fails at once. With waiting it would hang, as the holder is rolled
    // back later on this same thread.
    FbTransaction nowait(&db.connection(), TransactionOptions{Isolation::ReadCommitted, false});
    FbQuery q(&db.connection(), &nowait);
    openSettings(q, "(ID = " + QString::number(id) + ")");
    q.edit();
    q.field("SETTING_VALUE") = QStringLiteral("zweiter Versuch");
    try {
        q.post();
        FAIL();
    } catch (const FbError &e) {
        EXPECT_TRUE(e.isDeadlock() || e.isLockConflict());
    }
    EXPECT_EQ(q.state(), DataSetState::Edit);
    EXPECT_EQ(q.field("SETTING_VALUE").asString(), "zweiter Versuch");
    // Once the holder lets go, the same post goes through without the field being filled again,
    // because the failed one left the row in Edit with its value.
    holder.rollback();
    q.post();
    // count runs outside this transaction and would not see the row before the commit.
    nowait.commit();
    EXPECT_EQ(count("SETTING_VALUE = 'zweiter Versuch'"), 1);
}

TEST_F(LiveTest, UniqueViolationOnPostNamesTheConstraint)
{
    FbQuery q(&db.connection());
    openSettings(q, "(ID = -10000)");
    for (int i = 0; i < 2; ++i) {
        q.append();
        q.field("USERID") = 9;
        q.field("SETTING_TYPE") = 9;
        // The first pass stores user 9 with type 9. The second repeats the pair under a new ID, so
        // the refusal comes from the constraint over type and user.
        if (i == 0) {
            q.post();
            continue;
        }
        try {
            q.post();
            FAIL();
        } catch (const FbError &e) {
            EXPECT_TRUE(e.isUniqueViolation("UK_SYS_SETTINGS_LOCAL_TYPE_USER")) << e.message().toStdString();
        }
        // The refused row is still being inserted; cancel drops it, which leaves one row.
        q.cancel();
    }
    EXPECT_EQ(q.recordCount(), 1);
}

TEST_F(LiveTest, LiveCursorWritesItsRowAndRefreshKeepsThePosition)
{
    FbCursor c(&db.connection());
    openSettings(c, "(ID = -10000)");
    c.append();
    c.field("USERID") = 3;
    c.field("SETTING_TYPE") = 1;
    c.post();
    // After the post the cursor stands on the row it wrote, so the generated ID can be read from
    // it.
    const int id = c.field("ID").asInteger();
    EXPECT_GT(id, 0);
    EXPECT_EQ(c.field("USERID").asInteger(), 3);
    c.close();
    c.sql().clear();
    openSettings(c, "(USERID = 3)");
    ASSERT_FALSE(c.eof());
    c.edit();
    c.field("SETTING_LABEL") = QStringLiteral("Ordner");
    c.post();
    EXPECT_EQ(c.field("SETTING_LABEL").asString(), "Ordner");
    EXPECT_EQ(count("SETTING_LABEL = 'Ordner'"), 1);

    FbQuery list(&db.connection());
    openSettings(list, "(ID = -10000)");
    for (int type = 2; type <= 4; ++type) {
        list.append();
        list.field("USERID") = 3;
        list.field("SETTING_TYPE") = type;
        list.post();
    }
    list.close();
    list.sql().clear();
    openSettings(list, "(USERID = 3) order by SETTING_TYPE");
    list.last();
    const int lastId = list.field("ID").asInteger();
    FbTransaction t(&db.connection());
    FbQuery del(&db.connection(), &t);
    del.sql() << "delete from SYS_SETTINGS_LOCAL where ID = :ID";
    del.param("ID") = id;
    del.execute();
    t.commit();
    // The list holds types 1 to 4 and stands on the last row, recNo 3. Type 1 was deleted behind
    // its back, so that row now has place 2: the refresh has to find it by its identity and not by
    // its old number.
    list.refresh();
    EXPECT_EQ(list.recordCount(), 3);
    EXPECT_EQ(list.field("ID").asInteger(), lastId);
}

// A table without primary key, written through its key link: quoted names (a keyword, a quote),
// a computed column left out, CHAR padding, a text BLOB and multi-byte texts.
TEST_F(LiveTest, KeyLinkedTableWithAwkwardColumnsWritesWhatTheSelectShows)
{
    db.connection().executeImmediate(
        "create table T_AWKWARD (CODE char(5) not null, \"ORDER\" varchar(10), \"A\"\"B\" integer, "
        "NOTE blob sub_type text, TWICE computed by (\"A\"\"B\" * 2))");
    FbQuery q(&db.connection());
    q.setLive(true);
    q.setKeyLinks({"T_AWKWARD.CODE"});
    q.sql() << "select CODE, \"ORDER\", \"A\"\"B\", NOTE, TWICE from T_AWKWARD";
    q.open();
    // Ten characters fill varchar(10) exactly, although they take 30 bytes in UTF-8.
    const QString euros = QString(10, QChar(0x20AC));
    // 8 characters or 12 bytes in UTF-8, 3000 times: 36000 bytes, more than a varchar can hold.
    const QString memo = QString(QStringLiteral("Grüße € ")).repeated(3000);
    for (const QString &code : {QStringLiteral("ä1"), QStringLiteral("b2")}) {
        q.append();
        q.field("CODE") = code;
        q.field("ORDER") = euros;
        q.field("A\"B") = 21;
        q.field("NOTE") = memo;
        q.post();
    }
    q.first();
    q.edit();
    q.field("ORDER") = QStringLiteral("neu");
    // TWICE is left to the server, which makes 5 * 2 = 10 of this value.
    q.field("A\"B") = 5;
    q.post();
    q.next();
    q.remove();

    FbCursor c(&db.connection());
    c.sql() << "select CODE, \"ORDER\", \"A\"\"B\", NOTE, TWICE from T_AWKWARD";
    c.open();
    ASSERT_FALSE(c.eof());
    EXPECT_EQ(c.field("CODE").asString(), QStringLiteral("ä1"));
    EXPECT_EQ(c.field("ORDER").asString(), "neu");
    EXPECT_EQ(c.field("TWICE").asInteger(), 10);
    EXPECT_EQ(c.field("NOTE").asString(), memo);
    c.next();
    EXPECT_TRUE(c.eof());

    // Eleven characters do not fit, although their bytes would.
    q.append();
    q.field("CODE") = QStringLiteral("c3");
    // 33 bytes in UTF-8, while ten characters of up to 4 bytes have room for 40.
    q.field("ORDER") = euros + QChar(0x20AC);
    EXPECT_THROW(q.post(), FbError);
    q.cancel();
}

TEST_F(LiveTest, TableWithoutKeyRefusesEditsButTakesNewRows)
{
    db.connection().executeImmediate("create table T_NOKEY (TXT varchar(10))");
    FbQuery q(&db.connection());
    q.setLive(true);
    q.sql() << "select TXT from T_NOKEY";
    q.open();
    q.append();
    q.field("TXT") = QStringLiteral("a");
    // An insert has no row to find, so it works without a key.
    q.post();
    q.edit();
    q.post(); // nothing changed: nothing to find
    q.edit();
    // Now there is a change to write, and without a key the row cannot be found: the post raises
    // an error and the row stays in Edit.
    q.field("TXT") = QStringLiteral("b");
    try {
        q.post();
        FAIL();
    } catch (const DbError &e) {
        EXPECT_TRUE(e.message().contains("keinen Schlüssel")) << e.message().toStdString();
    }
    EXPECT_EQ(q.state(), DataSetState::Edit);
}
