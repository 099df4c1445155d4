/*
 * Splits SQL scripts written for isql into single statements and executes them in order on a
 * Firebird connection. Both ways of running a script take their list from the same splitter, which
 * has already removed isql's own settings and acted on SET TERM, so what arrives is either a
 * COMMIT or SQL for the server. One way owns its transaction and commits as it goes; the other
 * works in the caller's and leaves the outcome there. Database creation builds on this: create the
 * file, run the scripts in the order given, then reattach if forced writes are wanted.
 */
#include "FbScript.h"

#include "DbError.h"
#include "FbApi.h"
#include "FbConnection.h"
#include "FbTransaction.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace db {

namespace {

// isql's own settings; everything else that starts with SET (SET GENERATOR, SET STATISTICS) is SQL.
bool isIsqlSetting(const QString &statement)
{
    static const QRegularExpression re(
        QStringLiteral("^SET\\s+(SQL\\s+DIALECT|NAMES|AUTODDL|ECHO|BAIL|LIST|COUNT|STATS|PLAN|PLANONLY|WARNINGS|"
                       "HEADING|BLOB|BLOBDISPLAY|TIME|WIDTH|ROWCOUNT|TERM)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return re.match(statement).hasMatch();
}

// Matches the whole statement, so COMMIT RETAIN is not taken for a plain commit and goes to the
// server as SQL.
bool isCommit(const QString &statement)
{
    static const QRegularExpression re(QStringLiteral("^COMMIT(\\s+WORK)?$"), QRegularExpression::CaseInsensitiveOption);
    return re.match(statement).hasMatch();
}

// Callers commit after these, because Firebird completes metadata changes at commit and later
// statements in the script may depend on them.
bool isDefinition(const QString &statement)
{
    static const QRegularExpression re(
        QStringLiteral("^(CREATE|ALTER|DROP|RECREATE|DECLARE|COMMENT|GRANT|REVOKE|SET\\s+GENERATOR)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return re.match(statement).hasMatch();
}

// Leading comments and blanks removed, so a statement's first word can be tested.
QString withoutLeadingComments(const QString &s)
{
    qsizetype i = 0;
    const qsizetype n = s.size();
    for (;;) {
        while (i < n && s.at(i).isSpace())
            ++i;
        if (i + 1 < n && s.at(i) == QLatin1Char('-') && s.at(i + 1) == QLatin1Char('-')) {
            const qsizetype e = s.indexOf(QLatin1Char('\n'), i);
            i = e < 0 ? n : e + 1;
        } else if (i + 1 < n && s.at(i) == QLatin1Char('/') && s.at(i + 1) == QLatin1Char('*')) {
            const qsizetype e = s.indexOf(QLatin1String("*/"), i + 2);
            i = e < 0 ? n : e + 2;
        } else {
            break;
        }
    }
    return s.mid(i).trimmed();
}

} // namespace

// Quoted text and comments are copied whole before the terminator is looked for, so a terminator
// inside them does not split. The terminator starts as ";" on every call and does not carry over
// from one script to the next.
QStringList FbScript::statements(const QString &text)
{
    QStringList result;
    QString terminator = QStringLiteral(";");
    QString current;
    const qsizetype n = text.size();
    qsizetype i = 0;
    auto finish = [&]() {
        const QString stmt = withoutLeadingComments(current);
        current.clear();
        if (stmt.isEmpty())
            return;
        static const QRegularExpression setTerm(QStringLiteral("^SET\\s+TERM\\s+(\\S+)\\s*$"),
                                                QRegularExpression::CaseInsensitiveOption);
        // Has to come before the isql settings test, which also matches SET TERM and would drop it
        // with the terminator unchanged. "SET TERM ^ ;" arrives here as "SET TERM ^" and makes "^"
        // the terminator.
        const QRegularExpressionMatch m = setTerm.match(stmt);
        if (m.hasMatch()) {
            terminator = m.captured(1);
            return;
        }
        if (isIsqlSetting(stmt))
            return;
        result << stmt;
    };
    while (i < n) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            qsizetype j = i + 1;
            // A doubled quote is an escaped one and is stepped over as a pair: in 'it''s; ok' the
            // scan ends at the last quote, so the ";" stays in the literal. Without a closing
            // quote the literal runs to the end of the text.
            while (j < n && !(text.at(j) == c && !(j + 1 < n && text.at(j + 1) == c)))
                j += (text.at(j) == c) ? 2 : 1;
            current += QStringView(text).mid(i, qMin(j + 1, n) - i);
            i = j + 1;
        } else if (c == QLatin1Char('-') && i + 1 < n && text.at(i + 1) == QLatin1Char('-')) {
            qsizetype j = text.indexOf(QLatin1Char('\n'), i);
            if (j < 0)
                j = n;
            current += QStringView(text).mid(i, j - i);
            i = j;
        } else if (c == QLatin1Char('/') && i + 1 < n && text.at(i + 1) == QLatin1Char('*')) {
            qsizetype j = text.indexOf(QLatin1String("*/"), i + 2);
            j = j < 0 ? n : j + 2;
            current += QStringView(text).mid(i, j - i);
            i = j;
        } else if (QStringView(text).mid(i).startsWith(terminator)) {
            finish();
            i += terminator.size();
        } else {
            current += c;
            ++i;
        }
    }
    // The last statement may lack a terminator.
    finish();
    return result;
}

// A failure rolls back just the work since the last commit; definitions committed before it stay
// in the database.
void FbScript::run(FbConnection &connection, const SqlScript &script)
{
    const QStringList list = statements(script.text);
    FbTransaction transaction(&connection);
    int number = 0;
    for (const QString &stmt : list) {
        ++number;
        if (isCommit(stmt)) {
            transaction.commit();
            continue;
        }
        try {
            connection.executeImmediate(stmt, &transaction);
            if (isDefinition(stmt))
                transaction.commit();
        } catch (const FbError &e) {
            transaction.rollback();
            // Puts script name and statement number before the message but keeps the codes and SQL
            // state, so callers can still tell errors apart. COMMITs count in the number, dropped
            // isql settings don't.
            fb::raise(FbError(QStringLiteral("%1, Anweisung %2: %3").arg(script.name).arg(number).arg(e.message()),
                              e.codes(), e.arguments(), e.sqlCode(), e.sqlState()));
        }
    }
    transaction.commit();
}

void FbScript::runOn(FbTransaction &transaction, const SqlScript &script) { runOn(transaction, script, false); }

// Neither rolls back on an error nor commits at the end: both are left to the owner of the
// transaction. A COMMIT in the script is still carried out, even with commitDefinitions off.
void FbScript::runOn(FbTransaction &transaction, const SqlScript &script, bool commitDefinitions,
                     const std::function<bool(const QString &)> &accept)
{
    FbConnection *connection = transaction.connection();
    int number = 0;
    for (const QString &stmt : statements(script.text)) {
        ++number;
        if (isCommit(stmt)) {
            if (transaction.isActive())
                transaction.commit();
            continue;
        }
        // A refused statement has already been counted, so numbers in error messages don't depend
        // on the filter. COMMITs are not offered to it.
        if (accept && !accept(stmt))
            continue;
        try {
            connection->executeImmediate(stmt, &transaction);
            if (commitDefinitions && isDefinition(stmt))
                transaction.commit();
        } catch (const FbError &e) {
            fb::raise(FbError(QStringLiteral("%1, Anweisung %2: %3").arg(script.name).arg(number).arg(e.message()),
                              e.codes(), e.arguments(), e.sqlCode(), e.sqlState()));
        }
    }
}

// An error stops the remaining scripts, while those before it are already committed.
void FbScript::run(FbConnection &connection, const QList<SqlScript> &scripts)
{
    for (const SqlScript &s : scripts)
        run(connection, s);
}

QList<SqlScript> schemaScripts()
{
    QList<SqlScript> scripts;
    QDir dir(QStringLiteral(":/db/schema"));
    // Name order is the execution order, and it compares text: "10.sql" would come before "2.sql".
    const QStringList files = dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    for (const QString &name : files) {
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::ReadOnly))
            throw DbError(QStringLiteral("Das Datenbankskript '%1' kann nicht gelesen werden").arg(name));
        scripts.append({name, QString::fromUtf8(f.readAll())});
    }
    if (scripts.isEmpty())
        throw DbError(QStringLiteral("Die Datenbankskripte fehlen im Programm"));
    return scripts;
}

void createDatabaseFromScripts(FbConnection &connection, const ConnectionParams &params, const QList<SqlScript> &scripts)
{
    // Must stay ahead of the creation: the cleanup below drops the database, and an existing file
    // must not get that far.
    if (params.isEmbedded() && QFile::exists(params.connectionString()))
        throw DbError(QStringLiteral("Die Datenbankdatei '%1' ist bereits vorhanden").arg(params.connectionString()));
    ConnectionParams p = params;
    if (p.charset.isEmpty())
        p.charset = QStringLiteral("UTF8");
    p.dialect = 3;
    // Without forced writes while the schema is built: each definition is a commit.
    const std::optional<bool> wanted = p.forcedWrites;
    p.forcedWrites = false;
    connection.createDatabase(p);
    try {
        FbScript::run(connection, scripts);
    } catch (...) {
        // An error while dropping is swallowed so that the caller gets the one that stopped the
        // scripts.
        try {
            connection.dropDatabase();
        } catch (...) {
        }
        throw;
    }
    // An unset choice counts as on; with an explicit false the connection stays as it is.
    if (wanted.value_or(true)) {
        p.forcedWrites = true;
        connection.detach();
        connection.attach(p);
    }
    // The connection gets the caller's parameters back, without the character set, dialect and
    // forced writes filled in here.
    connection.setParams(params);
}

} // namespace db
