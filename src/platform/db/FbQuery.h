#pragma once

#include "DataSet.h"

#include <QHash>
#include <vector>

namespace Firebird {
class IResultSet;
}

namespace db {

class FbConnection;
class FbTransaction;
struct FbStatement;
namespace fb {
struct Layout;
}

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

    FbConnection *connection() const { return m_connection; }
    void setConnection(FbConnection *connection);
    // None: the connection's default transaction.
    FbTransaction *transaction() const { return m_transaction; }
    void setTransaction(FbTransaction *transaction);
    FbTransaction *effectiveTransaction() const;

    bool isLive() const { return m_live; }
    void setLive(bool on) { m_live = on; }
    bool isUnidirectional() const { return m_unidirectional; }

    // "FIELD=GENERATOR" entries (blanks around "=" allowed).
    const QStringList &generatorLinks() const { return m_generatorLinks; }
    void setGeneratorLinks(const QStringList &links);
    void addGeneratorLink(const QString &field, const QString &generator);
    void clearGeneratorLinks() { setGeneratorLinks({}); }
    // Key columns of the written table; empty: its primary key, else ID.
    const QStringList &keyLinks() const { return m_keyLinks; }
    void setKeyLinks(const QStringList &keys);
    // Table a live query writes; empty: the table of its columns.
    const QString &updateTable() const { return m_updateTable; }
    void setUpdateTable(const QString &table);

    // Back to a new query's state for the next user: closed, unprepared, no SQL or parameter
    // values, not live, writable, no generator or key links, no handlers on its signals.
    // Connection, transaction, name and tag stay.
    void reset();

    void prepare() override;
    void unprepare() override;
    bool isPrepared() const override;

    void open() override;
    void close() override;
    void refresh() override;
    void execute() override;
    qint64 rowsAffected() const override { return m_rowsAffected; }

    void first() override;
    void next() override;
    void prior() override;
    void last() override;
    bool eof() const override { return m_eof; }
    bool bof() const override { return m_bof; }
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

    void setFilter(const QString &expression) override;
    void setFiltered(bool on) override;
    void setIndexFieldNames(const QString &names) override;

    // Called by connection and transaction when their handles go away.
    void releaseHandles();
    void transactionEnding();

protected:
    FbQuery(bool unidirectional, FbConnection *connection, FbTransaction *transaction, QObject *parent);

    QVariant fieldValue(int index) const override;
    bool fieldIsNull(int index) const override;
    QVariant fieldOldValue(int index) const override;
    void setFieldValue(int index, const QVariant &value) override;

private:
    struct Row
    {
        qint64 id;
        QList<QVariant> values;
    };

    FbConnection &requireConnection() const;
    void ensurePrepared();
    void releaseStatement();
    // Binds the parameters into the input message; gives the metadata to run with.
    void *bindParams(FbStatement &stmt, std::vector<unsigned char> &buffer, const std::vector<int> &slotMap,
                     const QList<QVariant> *values);
    void closeResultSet();
    bool fetchCursorRow();
    QList<QVariant> decodeCurrentRow() const;
    QList<QVariant> currentValues() const;
    bool hasCurrentRow() const;
    void checkBrowseMode();
    void checkWritable() const;
    void startInsert(bool atEnd);
    void fillGenerators();
    QString writeTable() const;
    QStringList keyColumns(const QString &table) const;
    void writeRow();
    void deleteRow();
    struct WriteCache;
    WriteCache &writeCache();
    void resetWriteCache();
    qint64 runDml(FbStatement &stmt, const QList<QVariant> &values, bool countRows);
    qint64 countCursorRows() const;
    [[noreturn]] void raise(const class FbError &error) const;

    FbConnection *m_connection = nullptr;
    FbTransaction *m_transaction = nullptr;
    bool m_unidirectional = false;
    bool m_live = false;
    QStringList m_generatorLinks;
    QStringList m_keyLinks;
    QString m_updateTable;

    FbStatement *m_stmt = nullptr;
    quint64 m_stmtRevision = 0;
    bool m_stmtParamCheck = true;
    std::vector<int> m_paramSlots; // parameter index of each "?"
    std::vector<unsigned char> m_inBuffer;
    std::vector<unsigned char> m_outBuffer;
    std::unique_ptr<fb::Layout> m_wideInput; // input metadata widened for long texts
    Firebird::IResultSet *m_resultSet = nullptr;
    FbTransaction *m_resultTransaction = nullptr;
    qint64 m_rowsAffected = -1;

    // Buffered rows, or the row of the cursor.
    std::vector<Row> m_rows;
    qint64 m_pos = -1;
    qint64 m_nextRowId = 1;
    bool m_bof = true;
    bool m_eof = true;
    bool m_cursorHasRow = false;
    qint64 m_cursorRowNo = -1;
    mutable QHash<int, QVariant> m_blobCache; // BLOBs of the cursor's row, read once
    QList<QVariant> m_cursorOverride;         // the cursor's row after a post

    std::unique_ptr<WriteCache> m_write; // statements of the live query, made once per SQL

    // Edit buffer.
    QList<QVariant> m_editValues;
    QList<QVariant> m_oldValues;
    std::vector<char> m_assigned;
    qint64 m_insertAt = -1;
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

} // namespace db
