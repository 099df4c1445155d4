/*
 * Runs one SQL statement as a data set and serves its rows from a buffer read in full, from a
 * buffer filled as navigation asks for rows, or from a forward-only cursor whose current row stays
 * in the raw output buffer. open and execute prepare through ensurePrepared, bind the parameters
 * and run in the query's own transaction or else the connection's default one. Edits work on a
 * copy of the row, which post hands to the live writer before the shown row is replaced. An open
 * result set is registered with its transaction, and transactionEnding must read or give up what
 * is left of it before that transaction ends.
 */
#include "FbQuery.h"

#include "DbError.h"
#include "FbBinding.h"
#include "FbConnection.h"
#include "FbLiveWrite.h"
#include "FbTransaction.h"

#include <QHash>
#include <QPointer>

#include <ibase.h>

namespace db {

struct FbQuery::Private
{
    struct Row
    {
        // Serves as the bookmark. The numbers run on across openings, so a mark from an earlier
        // opening does not hit a different row later.
        qint64 id;
        QList<QVariant> values;
        // A row kept in the buffer alone: the columns its insert will write. Empty: stored.
        std::vector<char> unstored = {};
    };

    Private(FbQuery *query, bool cursor) : q(query), unidirectional(cursor) {}

    FbQuery *q;
    FbConnection *connection = nullptr;
    QPointer<FbTransaction> transaction; // a transaction that goes away falls back to the default
    bool unidirectional = false;
    bool onDemand = false;
    bool live = false;
    QStringList generatorLinks;
    // Field index and value the next append takes instead of its generator's draw.
    int presetField = -1;
    QVariant presetValue;
    QStringList keyLinks;
    QString updateTable;

    fb::LentStatement stmt;
    // Together with stmtParamCheck this records what stmt was prepared for; a difference from the
    // present SQL makes isPrepared false.
    quint64 stmtRevision = 0;
    bool stmtParamCheck = true;
    std::vector<int> paramSlots; // parameter index of each "?"
    fb::InputMessage input;
    // The raw row as the engine delivers it. Each fetch overwrites it, so values must be decoded
    // before the next one.
    std::vector<unsigned char> outBuffer;
    fb::Owned<Firebird::IResultSet> resultSet;
    // The transaction the open result set is registered with, kept so that closing unregisters
    // from that one.
    FbTransaction *resultTransaction = nullptr;
    qint64 rowsAffected = -1;

    // Buffered rows, or the row of the cursor.
    std::vector<Row> rows;
    // Index into rows, -1 without a row. At the end of a buffered set it stays on the last row and
    // eof tells the difference.
    qint64 pos = -1;
    qint64 nextRowId = 1;
    bool bof = true;
    bool eof = true;
    bool cursorHasRow = false;
    bool moreRows = false; // on demand: the result set holds rows not read yet
    // Zero-based number of the row fetched last. It keeps its value when the cursor runs off the
    // end, which tells a finished cursor from an empty one.
    qint64 cursorRowNo = -1;
    // Mutable because fieldValue, a const method, fills it.
    mutable QHash<int, QVariant> blobCache; // BLOBs of the cursor's row, read once
    QList<QVariant> cursorOverride;         // the cursor's row after a post

    std::unique_ptr<fb::LiveWriter> writer; // statements of the live query, made once per SQL

    // Edit buffer; no old values while inserting.
    QList<QVariant> editValues;
    QList<QVariant> oldValues;
    std::vector<char> assigned;
    // Index the new row takes in the buffer when posted; -1 for a cursor.
    qint64 insertAt = -1;

    FbTransaction &effectiveTransaction() const { return *q->effectiveTransaction(); }
    FbConnection &requireConnection() const;
    void ensurePrepared();
    void releaseStatement();
    void closeResultSet();
    bool fetchCursorRow();
    // Buffered rows read on demand until there are `count` (-1: all).
    void fetchRows(qint64 count);
    QList<QVariant> decodeCurrentRow() const;
    QList<QVariant> currentValues() const;
    bool hasCurrentRow() const;
    void checkBrowseMode();
    void checkWritable() const;
    void startInsert(bool atEnd);
    QString writeTable() const;
    std::vector<int> keyIndexes(const QString &table) const;
    fb::LiveWriter &liveWriter();
    void resetWriter() { writer.reset(); }
    qint64 countCursorRows() const;
};

FbQuery::FbQuery(FbConnection *connection, FbTransaction *transaction, QObject *parent)
    : FbQuery(false, connection, transaction, parent)
{
}

FbQuery::FbQuery(bool unidirectional, FbConnection *connection, FbTransaction *transaction, QObject *parent)
    : DataSet(parent), d(std::make_unique<Private>(this, unidirectional))
{
    setConnection(connection);
    d->transaction = transaction;
}

FbQuery::~FbQuery()
{
    // An exception must not leave a destructor. The result set is closed directly instead of
    // through close, so no close signals go out from a half-destroyed object.
    try {
        d->closeResultSet();
    } catch (...) {
    }
    d->releaseStatement();
    if (d->connection)
        d->connection->unregisterQuery(this);
}

FbConnection *FbQuery::connection() const { return d->connection; }

void FbQuery::setConnection(FbConnection *connection)
{
    if (connection == d->connection)
        return;
    // The cursor and the statement belong to the old connection and must go while it is still set.
    close();
    d->releaseStatement();
    if (d->connection)
        d->connection->unregisterQuery(this);
    d->connection = connection;
    if (d->connection)
        d->connection->registerQuery(this);
}

FbTransaction *FbQuery::transaction() const { return d->transaction.data(); }

void FbQuery::setTransaction(FbTransaction *transaction)
{
    if (transaction == d->transaction)
        return;
    // An open cursor is bound to the transaction it was opened in.
    close();
    d->transaction = transaction;
}

FbTransaction *FbQuery::effectiveTransaction() const
{
    // The result is null when neither a transaction nor a connection is set. The Private method of
    // the same name dereferences it, so one of the two must be there.
    if (d->transaction)
        return d->transaction;
    return d->connection ? &d->connection->defaultTransaction() : nullptr;
}

bool FbQuery::isLive() const { return d->live; }
void FbQuery::setLive(bool on) { d->live = on; }
bool FbQuery::isUnidirectional() const { return d->unidirectional; }
bool FbQuery::fetchesOnDemand() const { return d->onDemand; }
void FbQuery::setFetchOnDemand(bool on) { d->onDemand = on; }
const QStringList &FbQuery::generatorLinks() const { return d->generatorLinks; }
const QStringList &FbQuery::keyLinks() const { return d->keyLinks; }
const QString &FbQuery::updateTable() const { return d->updateTable; }
qint64 FbQuery::rowsAffected() const { return d->rowsAffected; }
bool FbQuery::eof() const { return d->eof; }
bool FbQuery::bof() const { return d->bof; }

void FbQuery::addGeneratorLink(const QString &field, const QString &generator)
{
    d->generatorLinks << field + QLatin1Char('=') + generator;
    // The writer prepared its generator statements from the links as they stood when it was made,
    // so it has to be built anew.
    d->resetWriter();
}

void FbQuery::setGeneratorLinks(const QStringList &links)
{
    // Unchanged links keep the writer with its prepared statements.
    if (links == d->generatorLinks)
        return;
    d->generatorLinks = links;
    d->resetWriter();
}

void FbQuery::setNextGeneratorValue(const QString &field, const QVariant &value)
{
    const Field *f = findField(field);
    // The fields must exist by now: an unknown name gives -1, and startInsert then ignores the
    // value.
    d->presetField = f ? f->index() : -1;
    d->presetValue = value;
}

void FbQuery::setKeyLinks(const QStringList &keys)
{
    d->keyLinks = keys;
    d->resetWriter();
}

void FbQuery::setUpdateTable(const QString &table)
{
    d->updateTable = table;
    d->resetWriter();
}

FbConnection &FbQuery::Private::requireConnection() const
{
    if (!connection || !connection->isConnected())
        throw DbError(QStringLiteral("Die Datenmenge '%1' hat keine verbundene Datenbank").arg(q->objectName()));
    // A transaction not tied to a connection passes this check; one of another connection would
    // make the engine calls mix handles.
    if (transaction && transaction->connection() && transaction->connection() != connection)
        throw DbError(
            QStringLiteral("Die Transaktion der Datenmenge '%1' gehört zu einer anderen Verbindung").arg(q->objectName()));
    return *connection;
}

void FbQuery::reset()
{
    close();
    d->releaseStatement();
    sql().clear();
    setParamCheck(true);
    d->live = false;
    setReadOnly(false);
    d->generatorLinks.clear();
    d->presetField = -1;
    d->keyLinks.clear();
    d->updateTable.clear();
    d->rowsAffected = -1;
    d->rows.clear();
    // Cuts the receivers of this object's signals. It comes last, so they still get the signals of
    // the close above.
    QObject::disconnect(this, nullptr, nullptr, nullptr);
}

// ---- preparing ------------------------------------------------------------------------------

bool FbQuery::isPrepared() const
{
    // Compares revision numbers, not texts. Changed metadata does not count here;
    // holdsCurrentStatement checks that in addition.
    return d->stmt && d->stmtRevision == sql().revision() && d->stmtParamCheck == paramCheck();
}

bool FbQuery::holdsCurrentStatement() const
{
    return isPrepared() && d->connection && d->stmt->metadataRevision == d->connection->metadataRevision();
}

void FbQuery::prepare()
{
    d->ensurePrepared();
}

void FbQuery::unprepare()
{
    close();
    d->releaseStatement();
}

void FbQuery::Private::releaseStatement()
{
    // The writer was built from the fields of this statement, so it goes with it.
    resetWriter();
    stmt.reset();
    stmtRevision = 0;
}

void FbQuery::Private::ensurePrepared()
{
    if (q->isPrepared())
        return;
    FbConnection &conn = requireConnection();
    if (q->sql().isEmpty() || q->sql().text().trimmed().isEmpty())
        throw DbError(QStringLiteral("Die Datenmenge '%1' hat keine SQL-Anweisung").arg(q->objectName()));
    const ParsedSql &parsed = q->parsedSql();
    // The same text again (a pooled reader asked the same): the statement it holds is that one,
    // unless metadata changed since it was prepared (an idle query keeps its text through DDL).
    if (stmt && stmt->sql == parsed.positional && stmt->metadataRevision == conn.metadataRevision()) {
        resetWriter();
    } else {
        releaseStatement();
        stmt = fb::lend(conn, effectiveTransaction(), parsed.positional);
    }
    // Noted after lend has succeeded; when preparing fails, stmt is empty and the next call tries
    // again.
    stmtRevision = q->sql().revision();
    stmtParamCheck = q->paramCheck();

    // Position -> parameter index, once per preparation.
    auto &ps = q->params();
    // A name may occur at several marks. With the parameters a and b and the marks a, b, a the
    // slots become 0, 1, 0. A mark without a matching parameter keeps -1.
    paramSlots.assign(size_t(parsed.order.size()), -1);
    for (int i = 0; i < int(parsed.order.size()); ++i)
        for (int j = 0; j < int(ps.size()); ++j)
            if (ps[size_t(j)]->name().compare(parsed.order[i], Qt::CaseInsensitive) == 0) {
                paramSlots[size_t(i)] = j;
                break;
            }
    outBuffer.assign(stmt->output.length, 0);
    // Equal data pointers mean the fields were already set from this very list, so they need not
    // be built again.
    if (q->fieldInfos().constData() != stmt->fieldInfos.constData() || q->fieldCount() != int(stmt->fieldInfos.size()))
        q->setFieldInfos(stmt->fieldInfos);
}

// ---- opening and running --------------------------------------------------------------------

void FbQuery::open()
{
    if (isOpen())
        return;
    // Sent before preparing, so a receiver can still change the SQL text or the parameters.
    emit beforeOpen();
    d->ensurePrepared();
    if (!d->stmt->isSelect())
        throw DbError(QStringLiteral("Die Anweisung der Datenmenge '%1' liefert keine Zeilen").arg(objectName()));
    FbTransaction &trans = d->effectiveTransaction();
    try {
        Firebird::ITransaction *tra = trans.handle();
        auto *inMeta = d->input.bind(*d->stmt, fb::ParamValues(params(), d->paramSlots), *d->connection, tra);
        fb::Status st;
        d->resultSet.reset(
            d->stmt->statement->openCursor(&st, tra, inMeta, d->input.data(), d->stmt->output.metadata, 0));
        st.check(d->connection);
        d->resultTransaction = &trans;
        // Registered before the first fetch, so closeResultSet in the catch block finds a
        // registration to undo when reading fails.
        trans.registerQuery(this);
        d->rows.clear();
        d->blobCache.clear();
        d->cursorOverride.clear();
        d->bof = true;
        if (d->unidirectional) {
            // fetchCursorRow counts up on success, so the first row becomes number 0 and an empty
            // result leaves -1.
            d->cursorRowNo = -1;
            d->cursorHasRow = d->fetchCursorRow();
            d->eof = !d->cursorHasRow;
            d->pos = d->cursorHasRow ? 0 : -1;
        } else if (d->onDemand) {
            // Must be set before the call, as fetchRows reads nothing while it is false. One row
            // is enough to know whether the set is empty.
            d->moreRows = true;
            d->fetchRows(1);
            d->pos = d->rows.empty() ? -1 : 0;
            d->eof = d->rows.empty();
        } else {
            while (d->fetchCursorRow())
                d->rows.push_back(Private::Row{d->nextRowId++, d->decodeCurrentRow()});
            // With the rows decoded into the buffer the cursor is no longer needed, and the set no
            // longer depends on the transaction.
            d->closeResultSet();
            d->pos = d->rows.empty() ? -1 : 0;
            d->eof = d->rows.empty();
        }
    } catch (...) {
        // The state is still Inactive here, so a failed open leaves a closed data set without a
        // cursor or registration.
        d->closeResultSet();
        throw;
    }
    setState(DataSetState::Browse);
    emit afterOpen();
    scrolled();
}

bool FbQuery::Private::fetchCursorRow()
{
    if (!resultSet)
        return false;
    fb::Status st;
    const int rc = resultSet->fetchNext(&st, outBuffer.data());
    st.check(connection);
    if (rc == Firebird::IStatus::RESULT_OK) {
        ++cursorRowNo;
        return true;
    }
    // A finished cursor is closed at once. For buffered sets the callers, open and fetchRows, do
    // this themselves.
    if (unidirectional)
        closeResultSet();
    return false;
}

void FbQuery::Private::fetchRows(qint64 count)
{
    // The count is the total wanted, not a number to add: with three rows buffered, a count of 5
    // reads at most two more.
    while (moreRows && (count < 0 || qint64(rows.size()) < count)) {
        if (fetchCursorRow()) {
            rows.push_back(Row{nextRowId++, decodeCurrentRow()});
        } else {
            moreRows = false;
            closeResultSet();
        }
    }
}

void FbQuery::Private::closeResultSet()
{
    moreRows = false;
    fb::closeHandle(resultSet);
    // Cleared after unregistering, so repeated calls, as from close and then the destructor,
    // unregister once.
    if (resultTransaction) {
        resultTransaction->unregisterQuery(q);
        resultTransaction = nullptr;
    }
}

void FbQuery::close()
{
    if (!isOpen())
        return;
    emit beforeClose();
    // An unfinished edit is dropped here, not posted, unlike when navigating.
    if (isEditing())
        cancel();
    // The prepared statement stays, so opening again with the same SQL needs no new preparation.
    d->closeResultSet();
    d->rows.clear();
    // clear alone would keep the memory of a large result.
    d->rows.shrink_to_fit();
    d->pos = -1;
    d->bof = d->eof = true;
    d->cursorHasRow = false;
    d->blobCache.clear();
    d->cursorOverride.clear();
    setState(DataSetState::Inactive);
    emit afterClose();
}

void FbQuery::execute()
{
    d->ensurePrepared();
    // A select is opened instead; closing first makes it run again with the present parameters.
    if (d->stmt->isSelect()) {
        close();
        open();
        return;
    }
    FbTransaction &trans = d->effectiveTransaction();
    Firebird::ITransaction *tra = trans.handle();
    auto *inMeta = d->input.bind(*d->stmt, fb::ParamValues(params(), d->paramSlots), *d->connection, tra);
    fb::Status st;
    const bool hasOutput = !d->stmt->output.columns.empty();
    d->stmt->statement->execute(&st, tra, inMeta, d->input.data(), hasOutput ? d->stmt->output.metadata : nullptr,
                                hasOutput ? d->outBuffer.data() : nullptr);
    st.check(d->connection);
    d->rowsAffected = qint64(d->stmt->statement->getAffectedRecords(&st));
    // Failing to get the count does not turn an executed statement into an error.
    st.clear();
    if (hasOutput) {
        // Procedure outputs or RETURNING values stay readable through the fields, a cursor's
        // too (it reads them from the output buffer).
        if (d->unidirectional) {
            d->cursorOverride.clear();
            d->blobCache.clear();
            d->cursorHasRow = true;
        } else {
            d->rows.clear();
            // Decoded before afterWrite, because reading a BLOB needs the transaction the
            // statement ran in.
            d->rows.push_back(Private::Row{d->nextRowId++, d->decodeCurrentRow()});
            d->pos = 0;
        }
    }
    trans.afterWrite();
    if (d->stmt->type == isc_info_sql_stmt_ddl) {
        // New metadata: statements prepared before may describe old objects.
        d->connection->clearStatementCache();
    }
}

void FbQuery::refresh()
{
    // The current row stays current when it is still there (found again by its ID).
    QVariant id;
    const int idIndex = fieldIndex(QStringLiteral("ID"));
    if (isOpen() && idIndex >= 0 && d->hasCurrentRow())
        id = fieldValue(idIndex);
    disableControls();
    try {
        close();
        open();
        // A forward-only cursor stays on its first row, as the search would read it away.
        if (!id.isNull() && !d->unidirectional)
            locate(QStringLiteral("ID"), id);
    } catch (...) {
        // Undoes disableControls on failure too, so the two calls stay paired.
        enableControls();
        throw;
    }
    enableControls();
    scrolled();
}

void FbQuery::releaseHandles()
{
    close();
    // close returns early when the data set is not open, so a leftover result set is closed here.
    d->closeResultSet();
    d->releaseStatement();
}

void FbQuery::releaseKeptStatement()
{
    // Frees a statement whose SQL text has changed since it was prepared; one that still matches
    // is kept for the next open.
    if (!isOpen() && d->stmt && !isPrepared())
        d->releaseStatement();
}

void FbQuery::transactionEnding()
{
    // A cursor cannot outlive its transaction; buffered rows are already fetched, or are now.
    if (d->unidirectional) {
        close();
    } else if (d->moreRows) {
        try {
            d->fetchRows(-1);
        } catch (const std::exception &) {
            // What the engine no longer gives is not there: the rows read so far stay.
        }
    }
    // A buffered data set stays open with its rows; what ends is the server cursor and the
    // registration with the transaction.
    d->closeResultSet();
}

// ---- values ---------------------------------------------------------------------------------

QList<QVariant> FbQuery::Private::decodeCurrentRow() const
{
    QList<QVariant> values;
    const auto &cols = stmt->output.columns;
    values.reserve(qsizetype(cols.size()));
    // BLOBs are read through a transaction: that of the open result set, or after an execute
    // without one the effective transaction.
    Firebird::ITransaction *tra = resultTransaction ? resultTransaction->handle() : effectiveTransaction().handle();
    for (const fb::Column &c : cols)
        values << fb::decode(c, outBuffer.data(), connection, tra);
    return values;
}

bool FbQuery::Private::hasCurrentRow() const
{
    if (unidirectional)
        return cursorHasRow;
    return pos >= 0 && pos < qint64(rows.size());
}

QList<QVariant> FbQuery::Private::currentValues() const
{
    // Without a row the caller still gets one null value per field, so indexing by field works.
    if (!hasCurrentRow())
        return QList<QVariant>(q->fieldCount());
    if (!unidirectional)
        return rows[size_t(pos)].values;
    if (!cursorOverride.isEmpty())
        return cursorOverride;
    QList<QVariant> values;
    values.reserve(q->fieldCount());
    // For a cursor this reads through fieldValue, which answers from the edit buffer while
    // editing. Callers therefore come here in Browse state to get the stored row.
    for (int i = 0; i < q->fieldCount(); ++i)
        values << q->fieldValue(i);
    return values;
}

QList<QVariant> FbQuery::rowValues() const
{
    // While editing, the edit buffer as the fields read it.
    if (isEditing())
        return DataSet::rowValues();
    return d->currentValues();
}

QVariant FbQuery::fieldValue(int index) const
{
    if (isEditing())
        return d->editValues.value(index);
    if (d->unidirectional) {
        if (!d->cursorHasRow || !d->stmt)
            return QVariant();
        if (!d->cursorOverride.isEmpty())
            return d->cursorOverride.value(index);
        const fb::Column &c = d->stmt->output.columns[size_t(index)];
        // Reading a BLOB asks the server, so the value is kept until the cursor moves on.
        if (c.type == SQL_BLOB) {
            auto it = d->blobCache.constFind(index);
            if (it != d->blobCache.cend())
                return *it;
            const QVariant v = fb::decode(c, d->outBuffer.data(), d->connection, d->effectiveTransaction().handle());
            d->blobCache.insert(index, v);
            return v;
        }
        // The other types lie complete in the buffer and need neither connection nor transaction.
        return fb::decode(c, d->outBuffer.data(), nullptr, nullptr);
    }
    if (d->pos < 0 || d->pos >= qint64(d->rows.size()))
        return QVariant();
    return d->rows[size_t(d->pos)].values.value(index);
}

bool FbQuery::fieldIsNull(int index) const
{
    if (d->unidirectional && !isEditing() && d->cursorOverride.isEmpty()) {
        if (!d->cursorHasRow || !d->stmt)
            return true;
        const fb::Column &c = d->stmt->output.columns[size_t(index)];
        // Reads the null indicator, where nonzero means NULL, and so spares fetching a BLOB just
        // to learn whether it is there.
        return *reinterpret_cast<const short *>(d->outBuffer.data() + c.nullOffset) != 0;
    }
    return fieldValue(index).isNull();
}

QString FbQuery::fieldText(int index) const
{
    // A text column of the cursor's row, decoded straight from the row buffer.
    if (d->unidirectional && !isEditing() && d->cursorOverride.isEmpty() && d->cursorHasRow && d->stmt) {
        const fb::Column &c = d->stmt->output.columns[size_t(index)];
        if (fb::isText(c))
            return fb::decodeText(c, d->outBuffer.data());
    }
    return DataSet::fieldText(index);
}

QVariant FbQuery::fieldOldValue(int index) const
{
    // While inserting, oldValues is empty and value() returns a null variant.
    if (isEditing())
        return d->oldValues.value(index);
    return fieldValue(index);
}

void FbQuery::setFieldValue(int index, const QVariant &value)
{
    checkEditing();
    if (index < 0 || index >= int(d->editValues.size()))
        throw DbError(QStringLiteral("Feldindex %1 außerhalb des gültigen Bereichs").arg(index));
    d->editValues[index] = value;
    // Set even when the value equals the old one; the writer compares the two again before an
    // update.
    d->assigned[size_t(index)] = 1;
    emit fieldChanged(fieldInfos()[index].name);
}

// ---- navigation -----------------------------------------------------------------------------

void FbQuery::Private::checkBrowseMode()
{
    q->checkOpen();
    // Moving away stores a pending edit. When post fails its exception stops the move, and the
    // edit stays open.
    if (q->isEditing())
        q->post();
}

void FbQuery::first()
{
    d->checkBrowseMode();
    if (d->unidirectional) {
        // Row 0 still current needs no rerun, nor does an empty result, whose number is -1. A
        // one-row result read to its end has number 0 and no row, so it is run again.
        if (d->cursorRowNo > 0 || (!d->cursorHasRow && d->cursorRowNo >= 0)) {
            // Forward only: the first row again means running the statement again.
            close();
            open();
            return;
        }
        d->bof = true;
        scrolled();
        return;
    }
    d->pos = d->rows.empty() ? -1 : 0;
    d->bof = true;
    d->eof = d->rows.empty();
    scrolled();
}

void FbQuery::next()
{
    d->checkBrowseMode();
    if (d->unidirectional) {
        if (!d->cursorHasRow) {
            d->eof = true;
            return;
        }
        // Both belong to the row being left and would otherwise show its values in the next one.
        d->blobCache.clear();
        d->cursorOverride.clear();
        d->cursorHasRow = d->fetchCursorRow();
        d->bof = false;
        d->eof = !d->cursorHasRow;
        if (d->cursorHasRow)
            ++d->pos;
        scrolled();
        return;
    }
    // The next row has index pos + 1, so pos + 2 rows must be buffered: from row 0 that makes two.
    d->fetchRows(d->pos + 2);
    if (d->pos + 1 < qint64(d->rows.size())) {
        ++d->pos;
        d->bof = false;
        d->eof = false;
    } else {
        // The position stays on the last row, so its values remain readable although eof is set.
        d->eof = true;
        d->bof = d->rows.empty();
    }
    scrolled();
}

void FbQuery::prior()
{
    d->checkBrowseMode();
    if (d->unidirectional)
        throw DbError(QStringLiteral("Der Cursor '%1' kann nur vorwärts gelesen werden").arg(objectName()));
    if (d->pos > 0) {
        --d->pos;
        d->bof = false;
    } else {
        d->bof = true;
    }
    // Stepping back clears eof even when there was no row to step to, unless the buffer is empty.
    d->eof = d->rows.empty();
    scrolled();
}

void FbQuery::last()
{
    d->checkBrowseMode();
    if (d->unidirectional)
        throw DbError(QStringLiteral("Der Cursor '%1' kann nur vorwärts gelesen werden").arg(objectName()));
    d->fetchRows(-1);
    d->pos = qint64(d->rows.size()) - 1;
    d->eof = true;
    d->bof = d->rows.empty();
    scrolled();
}

qint64 FbQuery::recordCount() const
{
    if (!isOpen())
        return 0;
    // Each call for a cursor runs a counting statement on the server.
    if (d->unidirectional)
        return d->countCursorRows();
    // On demand, asking for the count reads the rest of the result into the buffer.
    d->fetchRows(-1);
    return qint64(d->rows.size());
}

bool FbQuery::isEmpty() const
{
    if (!isOpen())
        return true;
    // A cursor read to its end is not empty: its row number stays at 0 or above.
    if (d->unidirectional)
        return d->cursorRowNo < 0 || (d->cursorRowNo == 0 && !d->cursorHasRow && d->bof);
    return d->rows.empty();
}

qint64 FbQuery::recNo() const
{
    // A row being inserted has the place it will take, not that of the row it was inserted at.
    if (isOpen() && state() == DataSetState::Insert && !d->unidirectional && d->insertAt >= 0)
        return d->insertAt;
    if (!isOpen() || !d->hasCurrentRow())
        return -1;
    // Zero-based in both modes.
    return d->unidirectional ? d->cursorRowNo : d->pos;
}

qint64 FbQuery::Private::countCursorRows() const
{
    // The cursor does not know its rows ahead: count them with the same statement and parameters.
    FbConnection &conn = requireConnection();
    const ParsedSql &parsed = q->parsedSql();
    QString inner = parsed.positional.trimmed();
    // The text goes into parentheses below, where a closing semicolon would be a syntax error.
    while (inner.endsWith(QLatin1Char(';')))
        inner.chop(1);
    FbTransaction &trans = effectiveTransaction();
    // The line break before the parenthesis keeps a "--" comment at the end of the select from
    // swallowing it.
    fb::LentStatement count = fb::lend(conn, trans, QStringLiteral("select count(*) from (") + inner + QStringLiteral("\n)"));
    Firebird::ITransaction *tra = trans.handle();
    fb::InputMessage in;
    auto *inMeta = in.bind(*count, fb::ParamValues(q->params(), paramSlots), conn, tra);
    // A buffer of its own, because outBuffer still holds the cursor's current row.
    std::vector<unsigned char> out(count->output.length, 0);
    fb::Status st;
    count->statement->execute(&st, tra, inMeta, in.data(), count->output.metadata, out.data());
    st.check(&conn);
    return Field::toInt64(fb::decode(count->output.columns[0], out.data(), nullptr, nullptr), QString());
}

bool FbQuery::locate(const QStringList &fieldNames, const QVariantList &values, LocateOptions options)
{
    d->checkBrowseMode();
    if (fieldNames.size() != values.size())
        throw DbError(QStringLiteral("Suche in '%1': Anzahl der Felder und Werte verschieden").arg(objectName()));
    std::vector<int> idx;
    for (const QString &n : fieldNames)
        idx.push_back(field(n).index());
    auto matches = [&](const QList<QVariant> &row) {
        for (size_t k = 0; k < idx.size(); ++k) {
            const QVariant &have = row[idx[k]];
            const QVariant &want = values[qsizetype(k)];
            // NULL matches NULL and nothing else; both are sorted out here before values are
            // compared.
            if (have.isNull() || want.isNull()) {
                if (have.isNull() != want.isNull())
                    return false;
                continue;
            }
            // As soon as one side is text both are compared as text, so the number 5 finds "5".
            // Both options take effect here alone: with partialKey, "Mei" finds "Meier".
            if (have.typeId() == QMetaType::QString || want.typeId() == QMetaType::QString) {
                const QString a = Field::toString(have), b = Field::toString(want);
                const Qt::CaseSensitivity cs = options.caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
                if (options.partialKey ? !a.startsWith(b, cs) : a.compare(b, cs) != 0)
                    return false;
            } else if (!(have == want)) {
                return false;
            }
        }
        return true;
    };
    if (d->unidirectional) {
        // The search starts at the current row, not at the first one, and a miss leaves the cursor
        // at its end.
        while (d->cursorHasRow) {
            if (matches(d->currentValues())) {
                scrolled();
                return true;
            }
            next();
        }
        return false;
    }
    for (size_t r = 0;; ++r) {
        // Rows on demand are read one by one, so a hit near the top does not load the whole
        // result. A miss leaves the position unchanged.
        d->fetchRows(qint64(r) + 1);
        if (r >= d->rows.size())
            return false;
        if (matches(d->rows[r].values)) {
            d->pos = qint64(r);
            d->bof = d->eof = false;
            scrolled();
            return true;
        }
    }
}

Bookmark FbQuery::bookmark() const
{
    if (!d->hasCurrentRow())
        return -1;
    // The id stays with a buffered row when rows before it are inserted or deleted, which an index
    // would not.
    return d->unidirectional ? d->cursorRowNo : d->rows[size_t(d->pos)].id;
}

void FbQuery::gotoBookmark(Bookmark mark)
{
    d->checkBrowseMode();
    if (d->unidirectional) {
        if (mark == d->cursorRowNo)
            return;
        throw DbError(QStringLiteral("Der Cursor '%1' kann nur vorwärts gelesen werden").arg(objectName()));
    }
    // Opening again gives the rows new ids, so a mark taken before a refresh ends in the error
    // below.
    for (size_t r = 0; r < d->rows.size(); ++r)
        if (d->rows[r].id == mark) {
            d->pos = qint64(r);
            d->bof = d->eof = false;
            scrolled();
            return;
        }
    throw DbError(QStringLiteral("Die Lesemarke ist in der Datenmenge '%1' nicht mehr vorhanden").arg(objectName()));
}

void FbQuery::setFilter(const QString &)
{
    throw DbError(QStringLiteral("Die Datenmenge '%1' kann nicht gefiltert werden").arg(objectName()));
}

void FbQuery::setFiltered(bool on)
{
    // Switching the filter off is accepted, since that is the state the query is in anyway.
    if (on)
        throw DbError(QStringLiteral("Die Datenmenge '%1' kann nicht gefiltert werden").arg(objectName()));
}

void FbQuery::setIndexFieldNames(const QString &names)
{
    if (!names.isEmpty())
        throw DbError(QStringLiteral("Die Datenmenge '%1' wird über ihre SQL-Anweisung sortiert").arg(objectName()));
}

// ---- editing --------------------------------------------------------------------------------

void FbQuery::Private::checkWritable() const
{
    q->checkOpen();
    if (!live || q->isReadOnly())
        throw DbError(QStringLiteral("Die Datenmenge '%1' ist schreibgeschützt").arg(q->objectName()));
}

void FbQuery::edit()
{
    d->checkWritable();
    if (isEditing())
        return;
    if (!d->hasCurrentRow()) {
        // Nothing to edit: a new row, as users expect of an empty list.
        append();
        return;
    }
    emit beforeEdit();
    // Taken before the state changes: in Edit state a cursor's fieldValue would read the edit
    // buffer that is being filled here.
    d->oldValues = d->currentValues();
    d->editValues = d->oldValues;
    d->assigned.assign(size_t(fieldCount()), 0);
    setState(DataSetState::Edit);
    emit afterEdit();
}

void FbQuery::insert()
{
    d->startInsert(false);
}

void FbQuery::append()
{
    d->startInsert(true);
}

void FbQuery::Private::startInsert(bool atEnd)
{
    checkWritable();
    if (q->isEditing())
        q->post();
    emit q->beforeInsert();
    oldValues.clear();
    editValues = QList<QVariant>(q->fieldCount());
    assigned.assign(size_t(q->fieldCount()), 0);
    // The new row goes behind the last one, so the rows not read yet must come first.
    if (atEnd)
        fetchRows(-1);
    if (unidirectional)
        insertAt = -1;
    else
        insertAt = atEnd || pos < 0 ? qint64(rows.size()) : pos;
    q->setState(DataSetState::Insert);
    if (presetField >= 0 && presetField < q->fieldCount()) {
        editValues[presetField] = presetValue;
        // Marked as assigned, so fillGenerators leaves the field alone and the insert writes the
        // value.
        assigned[size_t(presetField)] = 1;
    }
    // Serves one new row, then the generator takes over again.
    presetField = -1;
    try {
        // Numbers are drawn before newRecord is sent, so its receivers can already read the new
        // key.
        if (!generatorLinks.isEmpty())
            liveWriter().fillGenerators(effectiveTransaction(), editValues, assigned);
    } catch (...) {
        // Without a generator value the insert is given up, and the row that was current shows
        // again.
        q->setState(DataSetState::Browse);
        throw;
    }
    emit q->newRecord();
    emit q->afterInsert();
}

bool FbQuery::isModified() const
{
    if (!isEditing())
        return false;
    // Preset and generated values set flags too, so a new row with a drawn number counts as
    // modified from the start.
    for (char a : d->assigned)
        if (a)
            return true;
    return false;
}

QString FbQuery::Private::writeTable() const
{
    if (!updateTable.isEmpty())
        return updateTable;
    // Without an explicit table, the first field that comes from one decides; in a join this is
    // the table of the first such column.
    for (const FieldInfo &f : q->fieldInfos())
        if (!f.relation.isEmpty())
            return f.relation;
    throw DbError(QStringLiteral("Die Datenmenge '%1' hat keine Tabelle, in die sie schreiben kann").arg(q->objectName()));
}

std::vector<int> FbQuery::Private::keyIndexes(const QString &table) const
{
    QStringList keys;
    for (const QString &k : keyLinks) {
        // A link may carry the table name: "KUNDE.ID" becomes "ID".
        const QString name = k.section(QLatin1Char('.'), -1).trimmed();
        if (!name.isEmpty())
            keys << name;
    }
    // Explicit key links come first, then the table's primary key, then a field called ID.
    if (keys.isEmpty())
        keys = connection->tableInfo(table, effectiveTransaction()).primaryKey;
    if (keys.isEmpty() && q->findField(QStringLiteral("ID")))
        keys << QStringLiteral("ID");
    if (keys.isEmpty())
        throw DbError(
            QStringLiteral("Die Datenmenge '%1' hat keinen Schlüssel für die Tabelle '%2'").arg(q->objectName(), table));
    std::vector<int> indexes;
    for (const QString &key : std::as_const(keys)) {
        const int k = q->fieldIndex(key);
        // Update and delete take the key values from the row, so the select has to deliver the key
        // columns.
        if (k < 0)
            throw DbError(QStringLiteral("Das Schlüsselfeld '%1' fehlt in der Datenmenge '%2'").arg(key, q->objectName()));
        indexes.push_back(k);
    }
    return indexes;
}

fb::LiveWriter &FbQuery::Private::liveWriter()
{
    if (writer)
        return *writer;
    FbConnection &conn = requireConnection();
    const QString table = writeTable();
    FbTransaction &trans = effectiveTransaction();
    // The keys are looked up at the first update or delete, so a query that just inserts works
    // without one. The table name is captured by value, as the local variable is gone by then.
    auto w = std::make_unique<fb::LiveWriter>(conn, table, q->fieldInfos(), conn.tableInfo(table, trans),
                                              [this, table] { return keyIndexes(table); });
    for (const QString &link : std::as_const(generatorLinks)) {
        const qsizetype eq = link.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        // For "KUNDE.ID = GEN_KUNDE" this leaves the field "ID" and the generator "GEN_KUNDE".
        const QString fieldName = link.left(eq).trimmed().section(QLatin1Char('.'), -1);
        const QString generator = link.mid(eq + 1).trimmed();
        Field *f = q->findField(fieldName);
        if (f && !generator.isEmpty())
            w->addGenerator(trans, f->index(), generator);
    }
    // Stored after the generators are prepared, so an error on the way leaves no half-built writer
    // behind.
    writer = std::move(w);
    return *writer;
}

void FbQuery::post()
{
    checkEditing();
    emit beforePost();
    // A failed write leaves the row in its state, so the caller may post again.
    fb::LiveWriter &w = d->liveWriter();
    FbTransaction &trans = d->effectiveTransaction();
    // A row that postUnstored left in the buffer is not in the table yet; editing it must end in
    // an insert, as an update would find nothing.
    Private::Row *kept = state() == DataSetState::Edit && !d->unidirectional && d->hasCurrentRow() && !d->rows[size_t(d->pos)].unstored.empty()
                             ? &d->rows[size_t(d->pos)]
                             : nullptr;
    if (state() == DataSetState::Insert) {
        w.insert(trans, d->editValues, d->assigned);
    } else if (kept) {
        // Its first post stores the row, with the columns given while it was kept.
        std::vector<char> assigned = kept->unstored;
        // Joins the flags of both rounds: kept 1,0,1 and edited 0,1,0 give 1,1,1.
        for (size_t i = 0; i < assigned.size() && i < d->assigned.size(); ++i)
            assigned[i] = char(assigned[i] || d->assigned[i]);
        w.insert(trans, d->editValues, assigned);
        // Cleared after the insert succeeded; after a failure the row still counts as unstored.
        kept->unstored.clear();
    } else {
        w.update(trans, d->editValues, d->oldValues, d->assigned);
    }
    if (state() == DataSetState::Insert) {
        if (d->unidirectional) {
            // The new row is the cursor's current one until it moves on.
            d->cursorOverride = d->editValues;
            d->cursorHasRow = true;
        } else {
            const qint64 at = qBound<qint64>(0, d->insertAt, qint64(d->rows.size()));
            d->rows.insert(d->rows.begin() + at, Private::Row{d->nextRowId++, d->editValues});
            d->pos = at;
            d->bof = d->eof = false;
        }
    } else {
        if (d->unidirectional)
            d->cursorOverride = d->editValues;
        else if (d->pos >= 0 && d->pos < qint64(d->rows.size()))
            d->rows[size_t(d->pos)].values = d->editValues;
    }
    d->assigned.clear();
    // Buffer and state are settled before afterWrite and afterPost, so their receivers see the
    // posted row in Browse state.
    setState(DataSetState::Browse);
    trans.afterWrite();
    emit afterPost();
}

void FbQuery::postUnstored()
{
    checkEditing();
    // An edited row and a cursor's row are written at once; for a row kept earlier this means it
    // gets stored now.
    if (state() != DataSetState::Insert || d->unidirectional) {
        post();
        return;
    }
    emit beforePost();
    const qint64 at = qBound<qint64>(0, d->insertAt, qint64(d->rows.size()));
    // The insert has one flag per column already (startInsert).
    d->rows.insert(d->rows.begin() + at, Private::Row{d->nextRowId++, d->editValues, std::move(d->assigned)});
    d->pos = at;
    d->bof = d->eof = false;
    d->assigned.clear();
    setState(DataSetState::Browse);
    emit afterPost();
}

bool FbQuery::isUnstored() const
{
    return !d->unidirectional && d->hasCurrentRow() && !d->rows[size_t(d->pos)].unstored.empty();
}

FbQuery::UnstoredRow FbQuery::unstoredRow() const
{
    if (!isUnstored())
        return {};
    const Private::Row &r = d->rows[size_t(d->pos)];
    // Returns copies, so the row can be carried past a close, which empties the buffer.
    return {r.values, r.unstored};
}

void FbQuery::appendUnstored(const UnstoredRow &row)
{
    d->checkWritable();
    if (isEditing())
        post();
    // Values and flags go by field index, so a row of a different width is ignored without an
    // error, as is one without flags.
    if (d->unidirectional || row.values.size() != fieldCount() || row.assigned.empty())
        return;
    d->fetchRows(-1);
    d->rows.push_back(Private::Row{d->nextRowId++, row.values, row.assigned});
    d->pos = qint64(d->rows.size()) - 1;
    d->bof = d->eof = false;
    scrolled();
}

void FbQuery::cancel()
{
    if (!isEditing())
        return;
    // The edit worked on copies, so the buffered rows need no undoing. The position has not moved
    // either, and the row that was current before an insert shows again.
    d->assigned.clear();
    d->editValues.clear();
    d->oldValues.clear();
    setState(DataSetState::Browse);
    emit afterCancel();
    scrolled();
}

void FbQuery::remove()
{
    d->checkWritable();
    // The new row exists in the edit buffer alone, so dropping the edit is the whole deletion.
    if (state() == DataSetState::Insert) {
        cancel();
        return;
    }
    if (isEditing())
        cancel();
    if (!d->hasCurrentRow())
        throw DbError(QStringLiteral("Die Datenmenge '%1' ist leer, es gibt nichts zu löschen").arg(objectName()));
    emit beforeDelete();
    // Asked before the row is erased, because afterwards the position names another row.
    const bool kept = isUnstored();
    if (!kept)
        d->liveWriter().remove(d->effectiveTransaction(), d->currentValues());
    if (d->unidirectional) {
        // The row cannot be taken out of a running cursor, so it moves on instead.
        next();
    } else {
        d->rows.erase(d->rows.begin() + d->pos);
        // The position now names the following row, which on demand may not have been read yet.
        d->fetchRows(d->pos + 1);
        // Deleting the last of three rows moves from 2 to 1; deleting the sole row gives -1.
        if (d->pos >= qint64(d->rows.size()))
            d->pos = qint64(d->rows.size()) - 1;
        d->eof = d->rows.empty();
        d->bof = d->rows.empty();
    }
    if (!kept)
        d->effectiveTransaction().afterWrite();
    emit afterDelete();
    scrolled();
}

bool executeAloneWithoutWaiting(FbConnection *connection, const QString &statement, const QVariantMap &parameters)
{
    TransactionOptions o;
    o.isolation = Isolation::Snapshot;
    o.wait = false;
    // A transaction of its own, so the outcome touches no work pending elsewhere on the
    // connection.
    FbTransaction t(connection, o);
    try {
        t.start();
        // Declared inside the try block, so the query is destroyed before the handler rolls back.
        FbQuery q(connection, &t);
        q.sql() << statement;
        for (auto it = parameters.cbegin(); it != parameters.cend(); ++it)
            q.param(it.key()).setValue(it.value());
        q.execute();
        t.commit();
        return true;
    } catch (const FbError &) {
        // The error may have come from start itself, and then there is nothing to roll back.
        if (t.isActive())
            t.rollback();
        return false;
    }
}

} // namespace db
