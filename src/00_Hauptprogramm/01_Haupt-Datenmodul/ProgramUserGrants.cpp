/*
 * Gives the program's database user its rights. grantProgramUser covers the objects that exist in
 * one database, in a single transaction. ProgramUserMayCreateDatabases lends the server-wide right
 * to create databases for the lifetime of the object: the constructor grants it if it is missing,
 * the destructor takes back only what was granted. Both check the user name first, because it goes
 * into the statements as plain text.
 */
#include "ProgramUserGrants.h"
#include "uUN_Fehlerprotokoll.h"

#include "platform/core/FeroltException.h"
#include "platform/db/FbConnection.h"
#include "platform/db/FbError.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"

#include <QRegularExpression>

namespace {

QStringList namen(db::FbConnection &c, db::FbTransaction &t, const QString &sql)
{
    QStringList r;
    db::FbQuery q(&c, &t);
    q.sql() << sql;
    q.open();
    // Trimmed because Firebird's system tables may pad names with blanks, which would become part
    // of the quoted name later.
    for (q.first(); !q.eof(); q.next())
        r << q.fieldByIndex(0).asString().trimmed();
    return r;
}

} // namespace

// Accepts a letter followed by up to 30 more characters, 31 in all, and throws otherwise. Upper
// case matches how Firebird stores unquoted names, so "ferolt" is found as "FEROLT" in the list of
// creators.
QString checkedProgramUserName(const QString &programUser)
{
    static const QRegularExpression bezeichner(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]{0,30}$"));
    if (!bezeichner.match(programUser).hasMatch())
        throw FeroltException(QStringLiteral("Der Datenbankbenutzer \"%1\" ist kein gültiger Name.").arg(programUser));
    return programUser.toUpper();
}

void grantProgramUser(db::FbConnection &c, const QString &programUser)
{
    const QString benutzer = checkedProgramUserName(programUser);
    db::FbTransaction t(&c);
    t.start();
    // RDB$RELATIONS lists views as well as tables. The grants name single objects, so those
    // created later need another run.
    const QStringList tabellen = namen(c, t, QStringLiteral(
        "select RDB$RELATION_NAME from RDB$RELATIONS where coalesce(RDB$SYSTEM_FLAG, 0) = 0"));
    const QStringList prozeduren = namen(c, t, QStringLiteral(
        "select RDB$PROCEDURE_NAME from RDB$PROCEDURES where coalesce(RDB$SYSTEM_FLAG, 0) = 0"));
    const QStringList generatoren = namen(c, t, QStringLiteral(
        "select RDB$GENERATOR_NAME from RDB$GENERATORS where coalesce(RDB$SYSTEM_FLAG, 0) = 0"));
    // Quoting keeps the exact case and special characters of a name; a quote inside it is doubled,
    // so a"b becomes "a""b".
    auto quote = [](const QString &n) { return QLatin1Char('"') + QString(n).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"'); };
    for (const QString &n : tabellen)
        c.executeImmediate(QStringLiteral("grant all on %1 to user %2").arg(quote(n), benutzer), &t);
    for (const QString &n : prozeduren)
        c.executeImmediate(QStringLiteral("grant execute on procedure %1 to user %2").arg(quote(n), benutzer), &t);
    for (const QString &n : generatoren)
        c.executeImmediate(QStringLiteral("grant usage on generator %1 to user %2").arg(quote(n), benutzer), &t);
    t.commit();
}

namespace {

constexpr qint64 kCreateRightIoError = 335544344;
constexpr int kCreatorUserType = 8; // a user (not a role) in the list of database creators

bool noFileAtAlias(const db::FbError &e)
{
    // The code stands for input and output errors in general, so the message text must also show
    // that the file is missing.
    return e.hasCode(kCreateRightIoError) && e.arguments().contains(QStringLiteral("No such file or directory"));
}

// Runs the statement as the administrator on the database of the parameters; where none is there
// yet, in one made for the moment at its place and dropped again.
template <typename Arbeit>
void asServerAdministrator(const db::ConnectionParams &p, Arbeit arbeit)
{
    db::FbConnection c;
    // Records that the database was made here, so an existing one is only detached from and never
    // dropped.
    bool angelegt = false;
    try {
        // No database at the place yet is expected: no fault for the log.
        ExceptionLogPause pause;
        c.attach(p);
    } catch (const db::FbError &e) {
        if (!noFileAtAlias(e)) {
            // The pause kept this error out of the log, so it is entered here before it is passed
            // on.
            TFehlerProtokoll::Nachtragen(e);
            throw;
        }
        c.createDatabase(p);
        angelegt = true;
    }
    try {
        arbeit(c);
    } catch (...) {
        if (angelegt)
            c.dropDatabase();
        throw;
    }
    if (angelegt)
        c.dropDatabase();
    else
        c.detach();
}

} // namespace

ProgramUserMayCreateDatabases::ProgramUserMayCreateDatabases(const db::ConnectionParams &program, const QString &sysdbaUser,
                                                             const QString &sysdbaPassword)
    : m_administrator(program), m_user(checkedProgramUserName(program.user))
{
    // The place of the database stays the same and only the login changes; the role belongs to the
    // program's user and must not go along.
    m_administrator.user = sysdbaUser;
    m_administrator.password = sysdbaPassword;
    m_administrator.role.clear();
    asServerAdministrator(m_administrator, [&](db::FbConnection &c) {
        db::FbTransaction t(&c);
        t.start();
        db::FbQuery q(&c, &t);
        q.sql() << QStringLiteral("select count(*) from SEC$DB_CREATORS where SEC$USER = :BENUTZER and SEC$USER_TYPE = :TYP");
        q.param(QStringLiteral("BENUTZER")) = m_user;
        q.param(QStringLiteral("TYP")) = kCreatorUserType;
        q.open();
        const bool hatRecht = !q.eof() && q.fieldByIndex(0).asInteger() > 0;
        q.close();
        if (!hatRecht)
            c.executeImmediate(QStringLiteral("grant create database to user %1").arg(m_user), &t);
        t.commit();
        // Set only after the commit. A user who had the right before leaves this false, and the
        // destructor then keeps its hands off that right.
        m_granted = !hatRecht;
    });
}

ProgramUserMayCreateDatabases::~ProgramUserMayCreateDatabases()
{
    if (!m_granted)
        return;
    try {
        // Connects anew as the administrator, since the constructor's connection was closed after
        // the grant. Errors end here because a destructor must not throw.
        asServerAdministrator(m_administrator, [&](db::FbConnection &c) {
            db::FbTransaction t(&c);
            t.start();
            c.executeImmediate(QStringLiteral("revoke create database from user %1").arg(m_user), &t);
            t.commit();
        });
    } catch (const std::exception &) {
        // The right stays until the administrator takes it back; the database was made all the same.
    }
}
