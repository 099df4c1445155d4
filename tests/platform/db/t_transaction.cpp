#include "FreshDatabase.h"
#include "platform/db/DbError.h"
#include "platform/db/FbError.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"

#include <gtest/gtest.h>

using namespace db;

class TransactionTest : public ::testing::Test
{
protected:
    void SetUp() override { db.connection().executeImmediate("create table T_ROWS (ID integer not null primary key)"); }
    void insert(FbTransaction &t, int id)
    {
        FbQuery q(&db.connection(), &t);
        q.sql() << "insert into T_ROWS (ID) values (:ID)";
        q.param("ID") = id;
        q.execute();
    }
    // Rows as a second attachment sees them (committed only).
    QList<int> committedRows()
    {
        auto other = db.attachAnother();
        QList<int> ids;
        FbCursor c(other.get());
        c.sql() << "select ID from T_ROWS order by ID";
        for (c.open(); !c.eof(); c.next())
            ids << c.field("ID").asInteger();
        return ids;
    }
    testsupport::FreshDatabase db;
};

TEST_F(TransactionTest, SavepointsRollBackAndReleaseByName)
{
    FbTransaction t(&db.connection());
    t.start();
    insert(t, 1);
    t.savepoint("BenutzerBearbeiten");
    insert(t, 2);
    t.rollbackToSavepoint("BenutzerBearbeiten");
    insert(t, 3);
    t.savepoint("Zweiter");
    insert(t, 4);
    t.releaseSavepoint("Zweiter");
    EXPECT_THROW(t.rollbackToSavepoint("Zweiter"), FbError);
    EXPECT_THROW(t.savepoint("X; delete from T_ROWS"), DbError);
    t.commit();
    EXPECT_EQ(committedRows(), (QList<int>{1, 3, 4}));
}

TEST_F(TransactionTest, WaysBackRunOnRollbackToTheirSavepointNewestFirst)
{
    QStringList ran;
    FbTransaction t(&db.connection());
    t.start();
    t.beimRollback([&] { ran << "vor"; });
    t.savepoint("DokumentLoeschen");
    t.beimRollback([&] { ran << "a"; });
    t.savepoint("Innen");
    t.beimRollback([&] { ran << "b"; });
    t.rollbackToSavepoint("DokumentLoeschen");
    EXPECT_EQ(ran, (QStringList{"b", "a"}));
    // The savepoint stays and takes new ways back; a released one hands them to its scope.
    t.beimRollback([&] { ran << "c"; });
    t.releaseSavepoint("DokumentLoeschen");
    t.rollback();
    EXPECT_EQ(ran, (QStringList{"b", "a", "c", "vor"}));

    ran.clear();
    t.start();
    t.beimRollback([&] { ran << "x"; });
    t.commit();
    t.start();
    t.rollback();
    EXPECT_TRUE(ran.isEmpty()); // a commit drops them
}

TEST_F(TransactionTest, AutoCommitCommitsEachWriteUntilStartedExplicitly)
{
    TransactionOptions o;
    o.autoCommit = true;
    FbTransaction main(&db.connection(), o);
    insert(main, 1);
    EXPECT_EQ(committedRows(), QList<int>{1});
    main.start();
    insert(main, 2);
    EXPECT_EQ(committedRows(), QList<int>{1});
    main.rollback();
    EXPECT_FALSE(main.isActive());
    insert(main, 3);
    EXPECT_EQ(committedRows(), (QList<int>{1, 3}));
}

TEST_F(TransactionTest, CommitRetainingKeepsCursorsOpenAndCommitClosesThem)
{
    FbTransaction t(&db.connection());
    for (int i = 1; i <= 3; ++i)
        insert(t, i);
    FbCursor c(&db.connection(), &t);
    c.sql() << "select ID from T_ROWS order by ID";
    c.open();
    t.commitRetaining();
    EXPECT_TRUE(t.isActive());
    c.next();
    EXPECT_EQ(c.field("ID").asInteger(), 2);
    EXPECT_EQ(committedRows(), (QList<int>{1, 2, 3}));
    t.commit();
    EXPECT_FALSE(c.isOpen());
}

TEST_F(TransactionTest, IdleImplicitTransactionEnds)
{
    FbTransaction t(&db.connection());
    FbCursor c(&db.connection(), &t);
    c.sql() << "select count(*) from T_ROWS";
    c.open();
    t.endIfIdle();
    EXPECT_TRUE(t.isActive()); // a cursor still reads in it
    c.next();
    c.close();
    t.endIfIdle();
    EXPECT_FALSE(t.isActive());
    t.start();
    t.endIfIdle();
    EXPECT_TRUE(t.isActive()); // started on purpose: the owner ends it
    t.rollback();
}

TEST_F(TransactionTest, ReadOnlyTransactionRefusesWrites)
{
    TransactionOptions o;
    o.readOnly = true;
    FbTransaction t(&db.connection(), o);
    EXPECT_THROW(insert(t, 1), FbError);
}

TEST_F(TransactionTest, SnapshotKeepsItsViewReadCommittedSeesNewRows)
{
    FbTransaction snapshot(&db.connection(), TransactionOptions{Isolation::Snapshot});
    FbTransaction committed(&db.connection(), TransactionOptions{Isolation::ReadCommitted});
    auto countIn = [&](FbTransaction &t) {
        FbCursor c(&db.connection(), &t);
        c.sql() << "select count(*) from T_ROWS";
        c.open();
        return c.fieldByIndex(0).asInteger();
    };
    EXPECT_EQ(countIn(snapshot), 0);
    EXPECT_EQ(countIn(committed), 0);
    FbTransaction writer(&db.connection());
    insert(writer, 1);
    writer.commit();
    EXPECT_EQ(countIn(snapshot), 0);
    EXPECT_EQ(countIn(committed), 1);
}

TEST_F(TransactionTest, DetachingReleasesEverything)
{
    FbTransaction t(&db.connection());
    insert(t, 1);
    FbCursor c(&db.connection(), &t);
    c.sql() << "select ID from T_ROWS";
    c.open();
    db.connection().detach();
    EXPECT_FALSE(c.isOpen());
    EXPECT_FALSE(t.isActive());
    db.connection().attach();
    EXPECT_TRUE(committedRows().isEmpty()); // the open transaction was rolled back
    c.open();
    EXPECT_TRUE(c.eof());
}
