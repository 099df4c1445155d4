#include "TestFiles.h"
#include "platform/db/DbError.h"
#include "platform/db/FbConnection.h"
#include "platform/db/FbQuery.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/PasswordVerifier.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankErstellen.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {
db::ConnectionParams local(const QString &path)
{
    db::ConnectionParams p;
    p.database = path;
    p.user = QStringLiteral("SYSDBA");
    return p;
}
} // namespace

TEST(FirmenDatenbankErstellen, NewDatabaseCarriesTheProgramVersion)
{
    testsupport::TempFolder folder;
    const QString path = folder.file("KOPUDB0.fdb");
    FirmenDatenbankErstellen(local(path), QStringLiteral("3.0.0.7"));
    ASSERT_TRUE(QFile::exists(path));

    db::FbConnection c;
    c.attach(local(path));
    db::FbCursor q(&c);
    q.sql() << "select SETTING_VALUE from SYS_SETTINGS_GLOBAL" << "where (ID = -10)";
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.field("SETTING_VALUE").asString(), "3.0.0.7");
    q.close();
    q.sql().clear();
    q.sql() << "select MON$FORCED_WRITES, MON$SQL_DIALECT from MON$DATABASE";
    q.open();
    EXPECT_EQ(q.fieldByIndex(0).asInteger(), 1);
    EXPECT_EQ(q.fieldByIndex(1).asInteger(), 3);
}

TEST(FirmenDatenbankErstellen, ExistingFileIsLeftAlone)
{
    testsupport::TempFolder folder;
    const QString path = folder.write("KOPUDB1.fdb", "keine Datenbank");
    EXPECT_THROW(FirmenDatenbankErstellen(local(path)), db::DbError);
    EXPECT_EQ(testsupport::readFile(path), QByteArray("keine Datenbank"));
}

TEST(FirmenDatenbankErstellen, AdministratorGetsTheInitialPasswordAndTheProgramUserItsRights)
{
    testsupport::TempFolder folder;
    const QString path = folder.file("KOPUDB2.fdb");
    DatabaseAccounts konten;
    konten.initialAdministratorPassword = QStringLiteral("Anfang 7");
    FirmenDatenbankErstellen(local(path), QStringLiteral("3.0.0.1"), konten);

    db::FbConnection c;
    c.attach(local(path));
    db::FbCursor q(&c);
    q.sql() << "select USERPASSWORD from BAS_USERS where ID = -102";
    q.open();
    ASSERT_FALSE(q.eof());
    const QString verifier = q.field("USERPASSWORD").asString();
    EXPECT_TRUE(passwords::verify(QStringLiteral("Anfang 7"), verifier));
    EXPECT_FALSE(passwords::verify(QStringLiteral("Ferolt"), verifier));
    EXPECT_FALSE(verifier.contains(QLatin1String("Anfang")));
    q.close();
    q.sql().clear();
    q.sql() << "select count(*) from RDB$USER_PRIVILEGES where RDB$USER = 'FEROLT' and RDB$RELATION_NAME = 'BAS_USERS'";
    q.open();
    EXPECT_GT(q.fieldByIndex(0).asInteger(), 0);
}
