/*
 * Checks how SQL scripts are split and run, first on plain text and then against real Firebird
 * databases. The splitter is tested without a database; the runner is tested by reading back the
 * rows a script inserted and by making a script fail halfway. The schema tests look up the built
 * objects in Firebird's system tables and check that an existing file is not built over. The last
 * test bypasses the program's runner and feeds the script folders to isql, one process per file,
 * all on one shared database.
 */
#include "FreshDatabase.h"
#include "platform/db/FbError.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbScript.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace db;

// The text holds ten statements and six come back. The dialect, names and two SET TERM lines are
// dropped, but SET GENERATOR stays, so a filter on the word SET alone would lose it. The last
// statement has no terminator and must still be returned.
TEST(Script, SplitsAtTheTerminatorOutsideStringsAndComments)
{
    const QString text = QStringLiteral(
        "SET SQL DIALECT 3;\n"
        "SET NAMES UTF8;\n"
        "-- a comment; with a semicolon\n"
        "CREATE TABLE A (ID INTEGER, T VARCHAR(10) DEFAULT 'x;y');\n"
        "/* block; comment */ INSERT INTO A (ID, T) VALUES (1, 'it''s; fine');\n"
        "SET TERM ^ ;\n"
        "CREATE PROCEDURE P RETURNS (N INTEGER) AS BEGIN N = 1; SUSPEND; END^\n"
        "SET TERM ; ^\n"
        "SET GENERATOR G TO 5;\n"
        "COMMIT WORK;\n"
        "SELECT 1 FROM RDB$DATABASE");
    const QStringList s = FbScript::statements(text);
    // Stops the test on a wrong count, because the checks below index up to s[5].
    ASSERT_EQ(s.size(), 6);
    EXPECT_EQ(s[0], "CREATE TABLE A (ID INTEGER, T VARCHAR(10) DEFAULT 'x;y')");
    EXPECT_EQ(s[1], "INSERT INTO A (ID, T) VALUES (1, 'it''s; fine')");
    EXPECT_EQ(s[2], "CREATE PROCEDURE P RETURNS (N INTEGER) AS BEGIN N = 1; SUSPEND; END");
    EXPECT_EQ(s[3], "SET GENERATOR G TO 5");
    EXPECT_EQ(s[4], "COMMIT WORK");
    EXPECT_EQ(s[5], "SELECT 1 FROM RDB$DATABASE");
}

TEST(Script, RunsDefinitionsAndRowsAndNamesTheFailingStatement)
{
    // The first row is stored as 1 before the trigger exists. The second is inserted with NULL,
    // which the trigger turns into 100 before the NOT NULL check, so the sum is 101.
    testsupport::FreshDatabase db({SqlScript{"001_a.sql", "CREATE TABLE A (ID INTEGER NOT NULL PRIMARY KEY);\n"
                                                         "INSERT INTO A (ID) VALUES (1);\n"
                                                         "SET TERM ^ ;\n"
                                                         "CREATE TRIGGER A_BI FOR A BEFORE INSERT AS\n"
                                                         "BEGIN IF (NEW.ID IS NULL) THEN NEW.ID = 100; END^\n"
                                                         "SET TERM ; ^\n"
                                                         "INSERT INTO A (ID) VALUES (NULL);\n"}});
    FbCursor c(&db.connection());
    c.sql() << "select sum(ID) from A";
    c.open();
    EXPECT_EQ(c.fieldByIndex(0).asInteger(), 101);
    c.close();

    try {
        // Inserting 2 succeeds and inserting 1 hits the primary key, so the error must name
        // statement 2, counted from one. Had the first insert survived, the sum read below would
        // be 103 instead of 101.
        FbScript::run(db.connection(), SqlScript{"002_b.sql", "INSERT INTO A (ID) VALUES (2);\nINSERT INTO A (ID) VALUES (1);\n"});
        FAIL();
    } catch (const FbError &e) {
        EXPECT_TRUE(e.message().startsWith("002_b.sql, Anweisung 2:")) << e.message().toStdString();
        EXPECT_TRUE(e.isUniqueViolation());
    }
    c.open();
    EXPECT_EQ(c.fieldByIndex(0).asInteger(), 101); // the failed script left nothing behind
}

TEST(Schema, FreshDatabaseHasTheTablesGeneratorsAndVersionRow)
{
    testsupport::FreshDatabase db;
    FbCursor c(&db.connection());
    c.sql() << "select SETTING_VALUE from SYS_SETTINGS_GLOBAL where (ID = :ID)";
    c.param("ID") = -10;
    c.open();
    // The field can only be read if the row exists, so a missing row ends the test here.
    ASSERT_FALSE(c.eof());
    EXPECT_EQ(c.field("SETTING_VALUE").asString(), "3.0.2.8");
    for (const char *table : {"SYS_SETTINGS_GLOBAL", "SYS_SETTINGS_LOCAL", "BAS_USERS", "SUP_USER_GROUPS",
                              "SYS_USER_RIGHTS", "SUP_GRANTED_USERRIGHTS", "SYS_USER_LOCKINGS"}) {
        FbCursor t(&db.connection());
        // An aggregate returns one row even when nothing matches, so a missing table shows up as 0
        // and needs no eof check.
        t.sql() << "select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = :N";
        t.param("N") = QString::fromLatin1(table);
        t.open();
        EXPECT_EQ(t.fieldByIndex(0).asInteger(), 1) << table;
    }
    // Names are listed in full because they don't all follow from the table:
    // SUP_GRANTED_USERRIGHTS plus _PRIMARYKEY would be 33 characters, above Firebird 3's limit of
    // 31.
    for (const char *gen : {"SYS_SETTINGS_GLOBAL_PRIMARYKEY", "SYS_SETTINGS_LOCAL_PRIMARYKEY", "BAS_USERS_PRIMARYKEY",
                            "SUP_USER_GROUPS_PRIMARYKEY", "SYS_USER_RIGHTS_PRIMARYKEY", "SUP_GRANT_USERRIGH_PRIMARYKEY",
                            "SYS_USER_LOCKINGS_PRIMARYKEY"}) {
        FbCursor g(&db.connection());
        g.sql() << "select count(*) from RDB$GENERATORS where RDB$GENERATOR_NAME = :N";
        g.param("N") = QString::fromLatin1(gen);
        g.open();
        EXPECT_EQ(g.fieldByIndex(0).asInteger(), 1) << gen;
    }
    FbCursor info(&db.connection());
    // Both tables hold a single row, so the join without a condition yields one row. The character
    // set name is a blank-padded CHAR column, hence the trim.
    info.sql() << "select MON$SQL_DIALECT, trim(c.RDB$CHARACTER_SET_NAME) as CS from MON$DATABASE, RDB$DATABASE c";
    info.open();
    EXPECT_EQ(info.fieldByIndex(0).asInteger(), 3);
    EXPECT_EQ(info.field("CS").asString(), "UTF8");
    EXPECT_EQ(db.connection().serverFilePath(), db.path());
}

TEST(Schema, CreatingOverAnExistingFileIsRefused)
{
    testsupport::FreshDatabase db;
    FbConnection c;
    // The path belongs to the database created above, so the file is already there. The refusal
    // must also leave the connection closed.
    EXPECT_THROW(createDatabaseFromScripts(c, testsupport::embeddedParams(db.path()), schemaScripts()), DbError);
    EXPECT_FALSE(c.isConnected());
}

// The schema and demo scripts are plain Firebird scripts: Firebird's own isql, stopping at the first
// error, builds the demo company from them as the program's runner does.
TEST(Schema, EveryScriptRunsInFirebirdsOwnIsql)
{
    const QString isql = QStandardPaths::findExecutable(QStringLiteral("isql-fb"));
    ASSERT_FALSE(isql.isEmpty()) << "isql-fb (firebird3.0-utils) is not installed";
    testsupport::TempFolder folder;
    const QString database = folder.file(QStringLiteral("ISQL.fdb"));
    auto runIsql = [&](const QStringList &arguments) {
        QProcess p;
        // Error text goes to stderr; merging it lets one readAll return everything for the failure
        // message.
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(isql, QStringList{QStringLiteral("-user"), QStringLiteral("SYSDBA"), QStringLiteral("-bail"), QStringLiteral("-q")} + arguments);
        p.waitForFinished(120000);
        return std::make_pair(p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAll()));
    };
    const QString create = folder.write(QStringLiteral("create.sql"),
                                        QStringLiteral("create database '%1' default character set utf8;\n").arg(database).toUtf8());
    ASSERT_EQ(runIsql({QStringLiteral("-i"), create}).first, 0);
    // The order matters: each folder, and each file by name within it, runs on what the earlier
    // ones left in the database.
    for (const char *sub : {"/db/schema", "/db/base", "/db/demo"}) {
        const QDir dir(testsupport::sourceDir() + QLatin1String(sub));
        const QStringList names = dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
        ASSERT_FALSE(names.isEmpty()) << sub;
        for (const QString &name : names) {
            const auto [code, output] = runIsql({QStringLiteral("-ch"), QStringLiteral("utf8"), QStringLiteral("-i"), dir.filePath(name), database});
            EXPECT_EQ(code, 0) << sub << '/' << name.toStdString() << ": " << output.toStdString();
            // A zero exit code is not enough: any printed text, such as a warning, also fails the
            // script.
            EXPECT_EQ(output, QString()) << name.toStdString();
        }
    }
}
