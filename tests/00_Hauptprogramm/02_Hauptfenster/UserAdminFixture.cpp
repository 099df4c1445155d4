/*
 * Gives each test a database with known users, groups and settings and an administrator already
 * logged on. SetUp first ties the global state and the process-wide hooks to the test's own
 * objects, then writes the data, and logs on last because the logon needs both. The reading
 * helpers use a second attachment, so they show only what was committed.
 */
#include "UserAdminFixture.h"

#include "00_Hauptprogramm/02_Hauptfenster/UserAdminSupport.h"
#include "00_Hauptprogramm/02_Hauptfenster/uUN_Benutzerrechte.h"
#include "OwnTransactionRead.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/EditorProtocol.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/CurrentUser.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/PasswordVerifier.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"

#include <QApplication>

void UserAdminTest::SetUp()
{
    dialoge = std::make_unique<ferolt::ui::ScriptedResponder>(ferolt::ui::ButtonCancel);
    dm = std::make_unique<TFO_HauptdatenModulDM>(programmOrdner.path());
    dm->IB_ConnectionMain.attach(datenbank.params());
    // The global entry keeps plain addresses of members of dm, so dm has to exist first and
    // outlive their use.
    TDatenbank &aktiv = *Global()->glDatenbanken->dbAktiveDatenbank;
    aktiv.dbIB_Connection = &dm->IB_ConnectionMain;
    aktiv.dbIB_Transaction = &dm->IB_TransactionMain;
    Global()->glBenutzer = asService(new TBenutzer);
    currentuser::setSource([] { return useradmin::loggedOnUserId(); });
    // The function captures this fixture, so TearDown has to replace it before the fixture is
    // gone.
    useradmin::setUserListReloader([this](db::FbTransaction *t) { liste.BenutzerListeAktualisieren(t); });
    editors::setRecordLockFunctions({}, {});

    // Returns the verifier already in SQL quotes, which is why %1 stands without quotes in the
    // statements below.
    const auto verifier = [](const char *pw) {
        return QStringLiteral("'") + passwords::makeVerifier(QString::fromUtf8(pw)) + QLatin1Char('\'');
    };
    // The logon at the end of SetUp depends on this password; change both together.
    ausfuehren(QStringLiteral("update BAS_USERS set USERPASSWORD = %1 where ID = -102").arg(verifier("Start 123")));
    ausfuehren(QStringLiteral("insert into SUP_USER_GROUPS (ID, LABEL) values (5, 'Vertrieb')"));
    ausfuehren(QStringLiteral("insert into BAS_USERS (ID, NAME1, NAME2, USERNAME, USERPASSWORD, USERGROUPID, HIDDEN) "
                              "values (1, 'Müller', 'Jürgen', 'Müller', %1, 5, 0)").arg(verifier("Geheim")));
    // With a step of 1 the next user gets ID 12 and the next group 11, clear of the rows 1 and 5
    // inserted by hand.
    ausfuehren(QStringLiteral("set generator BAS_USERS_PRIMARYKEY to 11"));
    ausfuehren(QStringLiteral("set generator SUP_USER_GROUPS_PRIMARYKEY to 10"));
    ausfuehren(QStringLiteral("insert into SYS_SETTINGS_LOCAL (ID, USERID, SETTING_TYPE, SETTING_LABEL, SETTING_VALUE, CATEGORY) "
                              "values (-50, 0, 7001, 'Ansicht', 'Liste', 'Ansichten')"));
    ausfuehren(QStringLiteral("insert into SYS_SETTINGS_LOCAL (ID, USERID, SETTING_TYPE, SETTING_LABEL, SETTING_VALUE, CATEGORY) "
                              "values (-51, 0, 7002, 'Ordner', '/home/x/', 'Pfade')"));
    anmelden(QStringLiteral("Administrator"), QStringLiteral("Start 123"));
}

void UserAdminTest::TearDown()
{
    useradmin::setUserListReloader({});
    editors::setRecordLockFunctions({}, {});
    currentuser::setSource({});
    dm.reset();
    dialoge.reset();
}

void UserAdminTest::ausfuehren(const QString &sql) { datenbank.connection().executeImmediate(sql); }

// Each call starts a new transaction and so sees everything committed up to then. No row gives
// -9999, which a count of 0 cannot be mistaken for.
int UserAdminTest::zahl(const QString &sql)
{
    auto c = datenbank.attachAnother();
    db::FbTransaction t(c.get());
    const auto v = firstRowValue(c.get(), &t, sql);
    return v ? int(db::Field::toInt64(*v, QString())) : -9999;
}

QString UserAdminTest::text(const QString &sql)
{
    auto c = datenbank.attachAnother();
    db::FbTransaction t(c.get());
    const auto v = firstRowValue(c.get(), &t, sql);
    return v ? db::Field::toString(*v) : QStringLiteral("<keine Zeile>");
}

void UserAdminTest::anmelden(const QString &name, const QString &kennwort)
{
    // Reloads the list first, so that users a test has just inserted can log on. A failed
    // ASSERT_EQ leaves only this function; after a failure in SetUp, however, GoogleTest skips the
    // test body.
    liste.BenutzerListeAktualisieren();
    ASSERT_EQ(liste.BenutzerAnmelden(name, kennwort, *Global()->glBenutzer, programmOrdner.path() + QStringLiteral("/"), 0),
              baAngemeldet)
        << name.toStdString();
}

void UserAdminTest::rechteGeben(int gruppe, const QList<int> &rechte)
{
    for (int r : rechte)
        ausfuehren(QStringLiteral("insert into SUP_GRANTED_USERRIGHTS (ID, GROUPID, RIGHTID) "
                                  "values (next value for SUP_GRANT_USERRIGH_PRIMARYKEY, %1, %2)").arg(gruppe).arg(r));
}

// The set drops order and duplicates, so a right granted twice looks like one granted once. A
// group without rights gives an empty set.
QSet<int> UserAdminTest::rechteDerGruppe(int gruppe)
{
    auto c = datenbank.attachAnother();
    db::FbTransaction t(c.get());
    db::FbQuery q(c.get(), &t);
    q.sql() << QStringLiteral("select RIGHTID from SUP_GRANTED_USERRIGHTS where GROUPID = %1").arg(gruppe);
    q.open();
    QSet<int> s;
    for (q.first(); !q.eof(); q.next())
        s.insert(q.fieldByIndex(0).asInteger());
    return s;
}

// Plays a second workstation that holds a record lock. The lock lasts as long as the returned
// transaction stays open, so the caller has to keep it, and andere has to outlive it.
std::unique_ptr<db::FbTransaction> UserAdminTest::sperreAndererArbeitsplatz(db::FbConnection &andere, const QString &tabelle, int id)
{
    // Counts on over all tests of the process, so each call locks a row of its own: 901, then 902.
    static int zeile = 900;
    ++zeile;
    {
        db::FbTransaction t(&andere);
        andere.executeImmediate(QStringLiteral("insert into SYS_USER_LOCKINGS (ID, TABLENAME, RECORDID, USERID, USERNAME, "
                                               "COMPUTER_NAME, COMPUTER_ADDRESS) values (%1, '%2', %3, -102, 'Anna Admin', "
                                               "'PLATZ-B', '10.0.0.2')")
                                    .arg(zeile).arg(tabelle).arg(id),
                                &t);
        // Committed first, because other attachments cannot see an uncommitted row; the row itself
        // remains after the lock has ended.
        t.commit();
    }
    db::TransactionOptions o;
    o.wait = false;
    auto halter = std::make_unique<db::FbTransaction>(&andere, o);
    // The update changes no value, but while it is uncommitted Firebird lets no other transaction
    // update this row. That open update is the lock.
    andere.executeImmediate(QStringLiteral("update SYS_USER_LOCKINGS set ID = ID where ID = %1").arg(zeile), halter.get());
    return halter;
}
