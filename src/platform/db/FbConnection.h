#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <list>
#include <memory>
#include <optional>
#include <vector>

namespace Firebird {
class IAttachment;
}

namespace db {

class FbError;
class FbEvents;
class FbQuery;
class FbTransaction;
struct FbStatement;

struct ConnectionParams
{
    QString database;  // a file path (embedded), or the alias or path the server knows
    QString host;      // empty: the embedded engine opens the file itself
    int port = 0;      // 0: the server's default port
    QString user;
    QString password;
    QString role;
    QString charset = QStringLiteral("UTF8");
    int dialect = 3;
    // Written into the database on attachment when set ("FORCED WRITES", "RESERVE PAGE SPACE").
    std::optional<bool> forcedWrites;
    std::optional<bool> reservePageSpace;
    int pageSize = 0; // for creating a database; 0: the engine's default
    // The attachment's own page cache in pages (embedded SuperClassic: one per attachment); 0: the
    // engine's default.
    int pageBuffers = 0;
    // Embedded only: a database given as a bare alias ("KOPUDB0") is the file
    // <aliasFolder>/<alias>.fdb, as the server would resolve it for a network company.
    QString aliasFolder;

    // "host/port:database", "host:database", or the file (an alias resolved).
    QString connectionString() const;
    bool isEmbedded() const { return host.isEmpty(); }
};

// A page cache that holds a local company's file up to 64 MiB, never less than 16 MiB: the
// engine's default of 256 pages per attachment makes a long document's save write the same pages
// again and again (each write synchronous with forced writes). 0 when the file cannot be read.
int fittedPageBuffers(const QString &databaseFile);

// The columns of a table that a live dataset needs to write it: its primary key and the columns
// it must not write (computed ones). Read once per table and connection.
struct TableInfo
{
    QStringList primaryKey;
    QStringList computedColumns;
    bool exists = false;
};

// One attachment to a database. Owns the prepared statements it lends to its queries (a statement
// is prepared once per SQL text and reused), and knows its transactions and queries so that
// detaching releases every handle first.
class FbConnection : public QObject
{
    Q_OBJECT
public:
    explicit FbConnection(QObject *parent = nullptr);
    ~FbConnection() override;

    const ConnectionParams &params() const { return m_params; }
    void setParams(const ConnectionParams &params) { m_params = params; }

    void attach(const ConnectionParams &params);
    void attach(); // with the params set before
    void detach();
    bool isConnected() const { return m_attachment != nullptr; }
    // Whether the attachment still answers. A lost one (the server gone, the attachment ended by
    // another) is detached, so isConnected() says so and attach() can start again.
    bool isAlive();

    // Creates the database file (dialect and character set of the params) and stays attached.
    void createDatabase(const ConnectionParams &params);
    // Drops the attached database (the file is deleted).
    void dropDatabase();

    // The database file as the server reports it.
    QString serverFilePath();
    // Users attached to the database now (this attachment included).
    int attachedUserCount();

    // Runs one statement outside any query (DDL, SET GENERATOR); in the given transaction, or in
    // one of its own that is committed at once.
    void executeImmediate(const QString &sql, FbTransaction *transaction = nullptr);

    FbEvents &events();

    // Statement cache size (prepared statements kept free for reuse).
    void setStatementCacheSize(int size) { m_cacheSize = size; }
    void clearStatementCache();
    // Counts up whenever the statement cache is cleared (DDL, scripts, detaching): a statement
    // prepared at an older count may describe objects as they no longer are.
    quint64 metadataRevision() const { return m_metadataRevision; }

    // --- used by the layer's own classes
    Firebird::IAttachment *handle() const { return m_attachment; }
    FbStatement *acquireStatement(FbTransaction &transaction, const QString &sql);
    void releaseStatement(FbStatement *statement);
    const TableInfo &tableInfo(const QString &table, FbTransaction &transaction);
    void registerQuery(FbQuery *query);
    void unregisterQuery(FbQuery *query);
    void registerTransaction(FbTransaction *transaction);
    void unregisterTransaction(FbTransaction *transaction);
    // Announces an error on this connection, before it is raised.
    void reportError(const FbError &error);
    // The transaction of queries that have none of their own: read committed, auto-commit.
    FbTransaction &defaultTransaction();

signals:
    void connected();
    void disconnected();
    void errorOccurred(const db::FbError &error);

private:
    QByteArray buildDpb(const ConnectionParams &params, bool create);
    void open(bool create);
    void afterAttach();

    ConnectionParams m_params;
    Firebird::IAttachment *m_attachment = nullptr;
    std::unique_ptr<FbEvents> m_events;
    std::unique_ptr<FbTransaction> m_defaultTransaction;

    // Free prepared statements by SQL text, most recently used at the front; several of one text
    // when queries of the same text were open at once (an address cursor per address kind).
    std::list<FbStatement *> m_lru;
    QMultiHash<QString, std::list<FbStatement *>::iterator> m_free;
    int m_cacheSize = 256;
    quint64 m_metadataRevision = 1;
    QHash<QString, TableInfo> m_tableInfos;
    std::vector<FbQuery *> m_queries;
    std::vector<FbTransaction *> m_transactions;
};

} // namespace db
