#pragma once

#include "DataSet.h"

#include <QVariantMap>

#include <memory>
#include <vector>

namespace db {

class FbConnection;
class FbTransaction;

// A Firebird query: SQL lines with ":NAME" parameters, a buffered result (all rows fetched on
// open, so the record count is exact and every direction works) or, as FbCursor, a forward-only
// cursor. A live query writes its edits back with update, insert and delete statements it
// builds from the columns of its select; the ID of a new row comes from its generator link
// ("ID=GEN_NAME") when the row is appended, so it is known before the post.
class FbQuery : public DataSet
{
    Q_OBJECT
public:
    explicit FbQuery(FbConnection *connection = nullptr, FbTransaction *transaction = nullptr, QObject *parent = nullptr);
    ~FbQuery() override;

    FbConnection *connection() const;
    void setConnection(FbConnection *connection);
    // None: the connection's default transaction.
    FbTransaction *transaction() const;
    void setTransaction(FbTransaction *transaction);
    FbTransaction *effectiveTransaction() const;

    bool isLive() const;
    void setLive(bool on);
    bool isUnidirectional() const;
    // Buffered rows read as they are reached (the first on opening; last(), recordCount(),
    // append() and a locate that misses read on) instead of all on opening, so that a query
    // over a large table opens at once. The rows not read yet are read when the transaction
    // ends, so they stay as a buffered query's do. Takes effect at the next open.
    bool fetchesOnDemand() const;
    void setFetchOnDemand(bool on);

    // "FIELD=GENERATOR" entries (blanks around "=" allowed).
    const QStringList &generatorLinks() const;
    void setGeneratorLinks(const QStringList &links);
    void addGeneratorLink(const QString &field, const QString &generator);
    void clearGeneratorLinks() { setGeneratorLinks({}); }
    // The next append takes this value for the field instead of drawing it from its generator
    // (a key drawn ahead in another transaction).
    void setNextGeneratorValue(const QString &field, const QVariant &value);
    // Key columns of the written table; empty: its primary key, else ID.
    const QStringList &keyLinks() const;
    void setKeyLinks(const QStringList &keys);
    // Table a live query writes; empty: the table of its columns.
    const QString &updateTable() const;
    void setUpdateTable(const QString &table);

    // Back to a new query's state for the next user: closed, unprepared, no SQL or parameter
    // values, not live, writable, no generator or key links, no handlers on its signals.
    // Connection, transaction, name and tag stay.
    void reset();

    void prepare() override;
    void unprepare() override;
    bool isPrepared() const override;
    // Prepared for its SQL as it stands, and no metadata changed on the connection since: the
    // next open runs the statement it holds as it is.
    bool holdsCurrentStatement() const;

    void open() override;
    void close() override;
    void refresh() override;
    void execute() override;
    qint64 rowsAffected() const override;

    void first() override;
    void next() override;
    void prior() override;
    void last() override;
    bool eof() const override;
    bool bof() const override;
    qint64 recordCount() const override;
    bool isEmpty() const override;
    qint64 recNo() const override;

    bool locate(const QStringList &fieldNames, const QVariantList &values, LocateOptions options = {}) override;
    using DataSet::locate;
    Bookmark bookmark() const override;
    void gotoBookmark(Bookmark mark) override;

    void edit() override;
    void insert() override;
    void append() override;
    void post() override;
    void cancel() override;
    void remove() override;
    bool isModified() const override;
    // A row kept in the buffer alone (an editor's empty last row): postUnstored() ends an insert
    // without writing it; its first post after an edit inserts it, and deleting it writes
    // nothing. A new open drops it; unstoredRow() and appendUnstored() carry it over one.
    struct UnstoredRow
    {
        QList<QVariant> values;
        std::vector<char> assigned; // the columns its insert writes; empty: no row
    };
    void postUnstored();
    bool isUnstored() const; // the current row
    UnstoredRow unstoredRow() const; // the current row's, empty when it is stored
    void appendUnstored(const UnstoredRow &row);

    void setFilter(const QString &expression) override;
    void setFiltered(bool on) override;
    void setIndexFieldNames(const QString &names) override;
    QList<QVariant> rowValues() const override;

    // Called by connection and transaction when their handles go away.
    void releaseHandles();
    void transactionEnding();
    // Called by the connection when metadata changed: a statement kept for SQL that has changed
    // since goes back, so it is not taken again for the same text.
    void releaseKeptStatement();

protected:
    FbQuery(bool unidirectional, FbConnection *connection, FbTransaction *transaction, QObject *parent);

    QVariant fieldValue(int index) const override;
    bool fieldIsNull(int index) const override;
    QString fieldText(int index) const override;
    QVariant fieldOldValue(int index) const override;
    void setFieldValue(int index, const QVariant &value) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// A forward-only read cursor: rows are fetched one by one as next() asks.
class FbCursor : public FbQuery
{
    Q_OBJECT
public:
    explicit FbCursor(FbConnection *connection = nullptr, FbTransaction *transaction = nullptr, QObject *parent = nullptr)
        : FbQuery(true, connection, transaction, parent)
    {
    }
};

// Runs one statement in a snapshot transaction of its own that does not wait, and commits it. A
// conflict with another transaction (or any database error) rolls it back and returns false:
// for work that another workstation may do at the same time with the same result.
bool executeAloneWithoutWaiting(FbConnection *connection, const QString &statement, const QVariantMap &parameters = {});

} // namespace db
