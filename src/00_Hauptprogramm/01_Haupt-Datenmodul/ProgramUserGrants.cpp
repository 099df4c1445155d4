#include "ProgramUserGrants.h"

#include "platform/core/FeroltException.h"
#include "platform/db/FbConnection.h"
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
    for (q.first(); !q.eof(); q.next())
        r << q.fieldByIndex(0).asString().trimmed();
    return r;
}

} // namespace

void grantProgramUser(db::FbConnection &c, const QString &programUser)
{
    static const QRegularExpression bezeichner(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]{0,30}$"));
    if (!bezeichner.match(programUser).hasMatch())
        throw FeroltException(QStringLiteral("Der Datenbankbenutzer \"%1\" ist kein gültiger Name.").arg(programUser));
    const QString benutzer = programUser.toUpper();
    db::FbTransaction t(&c);
    t.start();
    const QStringList tabellen = namen(c, t, QStringLiteral(
        "select RDB$RELATION_NAME from RDB$RELATIONS where coalesce(RDB$SYSTEM_FLAG, 0) = 0"));
    const QStringList prozeduren = namen(c, t, QStringLiteral(
        "select RDB$PROCEDURE_NAME from RDB$PROCEDURES where coalesce(RDB$SYSTEM_FLAG, 0) = 0"));
    const QStringList generatoren = namen(c, t, QStringLiteral(
        "select RDB$GENERATOR_NAME from RDB$GENERATORS where coalesce(RDB$SYSTEM_FLAG, 0) = 0"));
    auto quote = [](const QString &n) { return QLatin1Char('"') + QString(n).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"'); };
    for (const QString &n : tabellen)
        c.executeImmediate(QStringLiteral("grant all on %1 to user %2").arg(quote(n), benutzer), &t);
    for (const QString &n : prozeduren)
        c.executeImmediate(QStringLiteral("grant execute on procedure %1 to user %2").arg(quote(n), benutzer), &t);
    for (const QString &n : generatoren)
        c.executeImmediate(QStringLiteral("grant usage on generator %1 to user %2").arg(quote(n), benutzer), &t);
    t.commit();
}
