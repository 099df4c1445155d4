/*
 * Provokes database errors on a throwaway database and checks how FbError classifies them: lock
 * conflict, deadlock, unique or foreign key violation, syntax error. The fixture creates a parent
 * and a child table, one parent row and a second attachment. For the conflicts, one transaction
 * holds or changes the data while another runs a competing update through catchError, which hands
 * the error back as a value for several checks. The last test watches the connection's error
 * signal instead.
 */
#include "FreshDatabase.h"
#include "platform/db/FbError.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"

#include <gtest/gtest.h>

using namespace db;

// Every error kind the program tells apart, provoked for real with two attachments.
class ErrorTest : public ::testing::Test
{
protected:
    // The constraints get names of their own because the tests ask for them by name. Row 1 with
    // code 'A' is the one the updates compete for and the duplicate inserts collide with.
    void SetUp() override
    {
        auto &c = db.connection();
        c.executeImmediate("create table T_PARENT (ID integer not null primary key, CODE varchar(10), "
                           "constraint UK_T_PARENT_CODE unique (CODE))");
        c.executeImmediate("create table T_CHILD (ID integer not null primary key, PARENTID integer, "
                           "constraint FK_T_CHILD_PARENT foreign key (PARENTID) references T_PARENT (ID))");
        c.executeImmediate("insert into T_PARENT (ID, CODE) values (1, 'A')");
        other = db.attachAnother();
    }

    // The query ends with this call, but the transaction is the caller's: what the statement
    // locked stays locked until the caller commits or rolls back.
    static void run(FbConnection &c, FbTransaction &t, const QString &sql)
    {
        FbQuery q(&c, &t);
        q.sql() << sql;
        q.execute();
    }

    // A statement that succeeds marks the test as failed and yields a blank error, so the caller's
    // checks still run. Exceptions other than FbError pass through.
    FbError catchError(FbConnection &c, FbTransaction &t, const QString &sql)
    {
        try {
            run(c, t, sql);
        } catch (const FbError &e) {
            return e;
        }
        ADD_FAILURE() << "no error for " << sql.toStdString();
        return FbError({}, {}, {}, 0, {});
    }

    testsupport::FreshDatabase db;
    // Declared after db and so destroyed before it: the second attachment goes first, then the
    // database it is attached to.
    std::unique_ptr<FbConnection> other;
};

TEST_F(ErrorTest, LockConflictOnNoWaitTransaction)
{
    // A table-stability transaction holds the table: the engine's lock manager refuses the writer.
    FbTransaction holder(&db.connection(), TransactionOptions{Isolation::SnapshotTableStability, true});
    // Reading is enough here: under table stability the select itself takes the table lock, which
    // lasts until the rollback.
    run(db.connection(), holder, "select * from T_PARENT");

    // The false asks for no waiting. A waiting update would block for good, as the holder is
    // released further down on this same thread.
    FbTransaction nowait(other.get(), TransactionOptions{Isolation::ReadCommitted, false});
    const FbError e = catchError(*other, nowait, "update T_PARENT set CODE = 'C' where ID = 1");
    EXPECT_TRUE(e.isLockConflict());
    EXPECT_FALSE(e.isDeadlock());
    EXPECT_EQ(e.errorCode(), FbError::LockConflict);
    EXPECT_TRUE(e.message().contains("lock conflict")) << e.message().toStdString();
    EXPECT_TRUE(e.message().contains("335544345")); // callers search the text for the code
    holder.rollback();
}

TEST_F(ErrorTest, RowHeldByAnotherTransactionIsDeadlockOnNoWait)
{
    FbTransaction holder(&db.connection());
    run(db.connection(), holder, "update T_PARENT set CODE = 'B' where ID = 1");
    FbTransaction nowait(other.get(), TransactionOptions{Isolation::ReadCommitted, false});
    // The holder has changed one row and not locked the table, so the update meets an uncommitted
    // row version. That is reported as a deadlock carrying the update conflict code.
    const FbError e = catchError(*other, nowait, "update T_PARENT set CODE = 'C' where ID = 1");
    EXPECT_TRUE(e.isDeadlock());
    EXPECT_FALSE(e.isLockConflict());
    EXPECT_TRUE(e.hasCode(FbError::UpdateConflict));
    EXPECT_TRUE(e.message().contains("335544336"));
    holder.rollback();
    // Once the holder let go, the same transaction writes.
    run(*other, nowait, "update T_PARENT set CODE = 'C' where ID = 1");
    nowait.commit();
}

TEST_F(ErrorTest, UpdateConflictIsDeadlockNotLockConflict)
{
    // A snapshot that started before another transaction changed and committed the row.
    FbTransaction snapshot(other.get(), TransactionOptions{Isolation::Snapshot, false});
    snapshot.start();
    run(*other, snapshot, "select * from T_PARENT"); // the snapshot begins here
    FbTransaction writer(&db.connection());
    run(db.connection(), writer, "update T_PARENT set CODE = 'B' where ID = 1");
    writer.commit();

    // The writer has committed, so there is no lock left to wait for. The update fails because the
    // newest version of the row is younger than the snapshot.
    const FbError e = catchError(*other, snapshot, "update T_PARENT set CODE = 'C' where ID = 1");
    EXPECT_TRUE(e.isDeadlock());
    EXPECT_FALSE(e.isLockConflict());
    EXPECT_EQ(e.errorCode(), FbError::Deadlock);
    EXPECT_TRUE(e.hasCode(FbError::UpdateConflict));
}

TEST_F(ErrorTest, UniqueAndForeignKeyViolationsNameTheirConstraint)
{
    FbTransaction t(&db.connection());
    // ID 2 is free and code 'A' is taken, so it is the named constraint that refuses the row. A
    // failed statement undoes only itself, which lets t serve the attempts that follow.
    FbError unique = catchError(db.connection(), t, "insert into T_PARENT (ID, CODE) values (2, 'A')");
    EXPECT_TRUE(unique.isUniqueViolation());
    EXPECT_TRUE(unique.isUniqueViolation("UK_T_PARENT_CODE"));
    EXPECT_FALSE(unique.isUniqueViolation("OTHER"));
    EXPECT_FALSE(unique.isForeignKeyViolation());

    // The other way round: 'Z' is free and ID 1 is taken. A primary key violation counts as a
    // unique violation as well.
    FbError primary = catchError(db.connection(), t, "insert into T_PARENT (ID, CODE) values (1, 'Z')");
    EXPECT_TRUE(primary.isUniqueViolation());

    FbError fk = catchError(db.connection(), t, "insert into T_CHILD (ID, PARENTID) values (1, 99)");
    EXPECT_TRUE(fk.isForeignKeyViolation("FK_T_CHILD_PARENT"));
    EXPECT_FALSE(fk.isUniqueViolation());
    EXPECT_FALSE(fk.isLockConflict());

    FbError syntax = catchError(db.connection(), t, "selct 1 from RDB$DATABASE");
    EXPECT_EQ(syntax.sqlCode(), -104);
    EXPECT_FALSE(syntax.isLockConflict() || syntax.isDeadlock() || syntax.isUniqueViolation());
    t.rollback();
}

TEST_F(ErrorTest, ConnectionAnnouncesErrorsBeforeRaising)
{
    QList<qint64> seen;
    QObject::connect(&db.connection(), &FbConnection::errorOccurred,
                     [&](const FbError &e) { seen << e.errorCode(); });
    FbTransaction t(&db.connection());
    catchError(db.connection(), t, "insert into T_PARENT (ID, CODE) values (1, 'Q')");
    ASSERT_EQ(seen.size(), 1);
    EXPECT_NE(seen.first(), 0);
    // Once each, also where the statement fails already when it is prepared or read.
    catchError(db.connection(), t, "selct 1 from RDB$DATABASE");
    EXPECT_EQ(seen.size(), 2);
    FbCursor c(&db.connection(), &t);
    // This statement prepares without error. For the row with ID 1 the divisor is 1 - 1 = 0, so
    // the error comes when the row is read.
    c.sql() << "select 1 / (ID - 1) from T_PARENT";
    EXPECT_THROW(c.open(), FbError);
    EXPECT_EQ(seen.size(), 3);

    FbConnection missing;
    ConnectionParams p = testsupport::embeddedParams("/nonexistent/folder/none.fdb");
    EXPECT_THROW(missing.attach(p), FbError);
    EXPECT_FALSE(missing.isConnected());
}
