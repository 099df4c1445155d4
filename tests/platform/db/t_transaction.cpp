#include "FreshDatabase.h"
#include "TestServer.h"
#include "platform/db/DbError.h"
#include "platform/db/FbError.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"

#include <QCoreApplication>
#include <QElapsedTimer>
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

// A session's auto-committing transaction that stays open holds the engine's oldest snapshot:
// every row version the others replace after it is kept (and read again) until the session ends.
TEST_F(TransactionTest, AnAutoCommittingTransactionFreesTheOldestSnapshotOnceTheEventLoopRunsWithNoCursorOpen)
{
    const auto aeltesterSchnappschuss = [&] {
        auto other = db.attachAnother();
        FbCursor m(other.get());
        m.sql() << "select MON$OLDEST_SNAPSHOT from MON$DATABASE";
        m.open();
        return m.fieldByIndex(0).asInt64();
    };
    const auto eigeneNummer = [](FbCursor &c) {
        c.sql().clear();
        c.sql() << "select current_transaction from RDB$DATABASE";
        c.open();
        return c.fieldByIndex(0).asInt64();
    };
    // The program idle for a while.
    const auto leerlauf = [] {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 2 * IdleEndMs + 300)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    };
    TransactionOptions o;
    o.autoCommit = true;
    FbTransaction main(&db.connection(), o);
    FbCursor liest(&db.connection(), &main);
    const qint64 gelesen = eigeneNummer(liest);
    // A write with a cursor still open commits and goes on in the same snapshot.
    insert(main, 1);
    leerlauf();
    EXPECT_TRUE(main.isActive());
    EXPECT_LE(aeltesterSchnappschuss(), gelesen);
    EXPECT_EQ(committedRows(), QList<int>{1});
    liest.close();
    leerlauf();
    EXPECT_FALSE(main.isActive());
    EXPECT_GT(aeltesterSchnappschuss(), gelesen);

    // Read and written without a cursor left open: ended too, the write committed.
    FbCursor wieder(&db.connection(), &main);
    const qint64 zweite = eigeneNummer(wieder);
    wieder.close();
    insert(main, 2);
    leerlauf();
    EXPECT_GT(aeltesterSchnappschuss(), zweite);
    EXPECT_EQ(committedRows(), (QList<int>{1, 2}));

    // Started by a write alone: ended after it as well.
    insert(main, 4);
    EXPECT_TRUE(main.isActive());
    leerlauf();
    EXPECT_FALSE(main.isActive());
    EXPECT_EQ(committedRows(), (QList<int>{1, 2, 4}));

    // Started on purpose, or without auto-commit, the owner ends it.
    main.start();
    insert(main, 3);
    leerlauf();
    EXPECT_TRUE(main.isActive());
    main.rollback();
    FbTransaction eigene(&db.connection());
    FbCursor c(&db.connection(), &eigene);
    eigeneNummer(c);
    c.close();
    leerlauf();
    EXPECT_TRUE(eigene.isActive());
    eigene.rollback();
    EXPECT_EQ(committedRows(), (QList<int>{1, 2, 4}));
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

// A commit handed to the worker ends as commit() ends: its rows stored, or its error thrown with
// the transaction still active; the connection goes on working meanwhile, on this thread.
TEST_F(TransactionTest, ACommitStartedAheadEndsAsACommitWhileTheConnectionGoesOn)
{
    db.connection().executeImmediate("create exception E_REFUSED 'refused'");
    db.connection().executeImmediate("create trigger T_REFUSE on transaction commit as begin "
                                     "if (exists (select 1 from T_ROWS where ID = 13)) then exception E_REFUSED; end");
    struct Case
    {
        const char *name;
        int id;
        bool refused;
    };
    const Case cases[] = {{"stored", 1, false}, {"refused by the database", 13, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FbTransaction t(&db.connection());
        t.start();
        insert(t, c.id);
        int committedSignals = 0;
        QObject::connect(&t, &FbTransaction::committed, [&] { ++committedSignals; });
        t.startCommit();
        EXPECT_TRUE(t.isActive());
        EXPECT_TRUE(t.commitPending());
        // Another transaction of the same attachment reads and writes while the commit runs.
        FbTransaction other(&db.connection());
        insert(other, c.id + 100);
        FbCursor count(&db.connection(), &other);
        count.sql() << "select count(*) from T_ROWS where ID = " << QString::number(c.id + 100);
        count.open();
        EXPECT_EQ(count.fieldByIndex(0).asInteger(), 1);
        count.close();
        other.commit();
        if (c.refused) {
            EXPECT_THROW(t.finishCommit(), FbError);
            EXPECT_FALSE(t.commitPending());
            EXPECT_TRUE(t.isActive()) << "as after a commit that failed";
            EXPECT_EQ(committedSignals, 0);
            t.rollback();
            EXPECT_FALSE(committedRows().contains(c.id));
        } else {
            t.finishCommit();
            EXPECT_FALSE(t.isActive());
            EXPECT_EQ(committedSignals, 1);
            EXPECT_TRUE(committedRows().contains(c.id));
        }
        db.connection().executeImmediate(QStringLiteral("delete from T_ROWS where ID = %1").arg(c.id + 100));
    }
    db.connection().executeImmediate("drop trigger T_REFUSE");

    // Any other use of the transaction waits for its commit first: a query starts a new one, the
    // end of the object keeps what was committed.
    {
        FbTransaction t(&db.connection());
        insert(t, 2);
        t.startCommit();
        insert(t, 3);
        t.rollback();
        FbTransaction u(&db.connection());
        insert(u, 4);
        u.startCommit();
        // A rollback asked for after the commit was started finds it done: nothing is left to undo.
        FbTransaction v(&db.connection());
        insert(v, 5);
        v.startCommit();
        v.rollback();
        EXPECT_FALSE(v.isActive());
    }
    EXPECT_EQ(committedRows(), (QList<int>{1, 2, 4, 5}));
}

// The worker's commits and this thread's statements meet on one attachment, round after round:
// the client serialises them, the embedded engine and the network client alike.
class CommitsBesideTheAttachmentsWork : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        ConnectionParams p = testsupport::embeddedParams(folder.file("RUNDEN.fdb"));
        if (GetParam()) {
            if (!testsupport::TestServer::available())
                GTEST_SKIP() << "no Firebird server installed";
            server = std::make_unique<testsupport::TestServer>();
            ASSERT_TRUE(server->isRunning()) << qPrintable(server->problem());
            p.host = QStringLiteral("localhost");
            p.port = server->port();
            p.user = QStringLiteral("SYSDBA");
            p.password = server->sysdbaPassword();
        }
        connection.createDatabase(p);
        connection.executeImmediate("create table T_ROWS (ID integer not null primary key)");
        connection.executeImmediate("create table T_SEEN (ID integer not null primary key, N integer)");
    }

    testsupport::TempFolder folder;
    std::unique_ptr<testsupport::TestServer> server;
    FbConnection connection;
};

TEST_P(CommitsBesideTheAttachmentsWork, EveryRoundEndsCommittedAndEveryStatementRuns)
{
    constexpr int Rounds = 300;
    int lastSeen = -1;
    for (int i = 1; i <= Rounds; ++i) {
        FbTransaction t(&connection);
        t.start();
        FbQuery q(&connection, &t);
        q.sql() << "insert into T_ROWS (ID) values (:ID)";
        q.param("ID") = i;
        q.execute();
        t.startCommit();
        FbTransaction other(&connection);
        FbCursor c(&connection, &other);
        c.sql() << "select count(*) from T_ROWS";
        c.open();
        const int seen = c.fieldByIndex(0).asInteger();
        c.close();
        // The commit may or may not have ended by now: the row counts once it has.
        EXPECT_TRUE(seen == i - 1 || seen == i) << i;
        EXPECT_GE(seen, lastSeen);
        lastSeen = seen;
        FbQuery w(&connection, &other);
        w.sql() << "insert into T_SEEN (ID, N) values (:ID, :N)";
        w.param("ID") = i;
        w.param("N") = seen;
        w.execute();
        other.commit();
        t.finishCommit();
        ASSERT_FALSE(t.isActive());
    }
    FbCursor c(&connection);
    c.sql() << "select (select count(*) from T_ROWS), (select count(*) from T_SEEN) from RDB$DATABASE";
    c.open();
    EXPECT_EQ(c.fieldByIndex(0).asInteger(), Rounds);
    EXPECT_EQ(c.fieldByIndex(1).asInteger(), Rounds);
}

INSTANTIATE_TEST_SUITE_P(Clients, CommitsBesideTheAttachmentsWork, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &i) { return i.param ? "Network" : "Embedded"; });
