#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace db {

class FbConnection;
class FbTransaction;

struct SqlScript
{
    QString name; // file name, for messages
    QString text;
};

// Runs SQL scripts written for Firebird's isql: statements end with the current terminator,
// "SET TERM" changes it (for procedure and trigger bodies), "COMMIT" commits, and the isql
// settings (SET SQL DIALECT, SET NAMES, ...) are skipped. Definitions are committed one by
// one, as isql's auto-DDL does, so later statements see the objects of earlier ones.
class FbScript
{
public:
    // The statements of a script, without terminators; isql commands other than COMMIT removed.
    static QStringList statements(const QString &text);
    // Runs a script; a failing statement raises FbError, its message naming script and statement.
    static void run(FbConnection &connection, const SqlScript &script);
    static void run(FbConnection &connection, const QList<SqlScript> &scripts);
    // Runs a script on a transaction of the caller's: statements in order, its COMMIT lines commit
    // that transaction and nothing else does; a failing statement raises FbError naming script and
    // statement and leaves the transaction to the caller.
    static void runOn(FbTransaction &transaction, const SqlScript &script);
    // The same, each definition committed as isql's auto-DDL does (so later statements see it),
    // and with a filter only the statements it accepts (their numbers stay those of the script).
    static void runOn(FbTransaction &transaction, const SqlScript &script, bool commitDefinitions,
                      const std::function<bool(const QString &)> &accept = {});
};

// The company-database schema compiled into the program, in the order its file names give.
QList<SqlScript> schemaScripts();

// Creates a database (dialect 3, UTF8 unless the params say otherwise) and runs the scripts on
// it; the connection stays attached. An existing file is an error and is left alone.
void createDatabaseFromScripts(FbConnection &connection, const struct ConnectionParams &params,
                               const QList<SqlScript> &scripts);

} // namespace db
