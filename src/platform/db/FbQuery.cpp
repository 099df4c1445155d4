#include "FbQuery.h"

#include "DbError.h"
#include "FbConnection.h"
#include "FbStatement.h"
#include "FbTransaction.h"

#include <ibase.h>

namespace db {

namespace {

// Names go into the statements the query builds as quoted identifiers, so a column called like
// a keyword still works; the names come from the engine's own metadata, never from users.
QString quoted(const QString &name)
{
    QString q = name;
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

bool isIdentifier(const QString &s)
{
    if (s.isEmpty() || !(s.at(0).isLetter()))
        return false;
    for (QChar c : s)
        if (!(c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$')))
            return false;
    return true;
}

bool sameValue(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return a == b;
}

} // namespace

// What a live query needs to write, worked out once per statement: the table, which columns it
// may write, the keys, the generator statements, and the insert and update statements by the set
// of columns they write.
struct FbQuery::WriteCache
{
    QString table;
    std::vector<char> writable;
    std::vector<int> keys;
    struct Generator
    {
        int field;
        QString name;
        FbStatement *statement;
    };
    std::vector<Generator> generators;
    QHash<QByteArray, FbStatement *> inserts;
    QHash<QByteArray, FbStatement *> updates;
    FbStatement *remove = nullptr;
    std::vector<unsigned char> buffer;
    std::vector<unsigned char> output;

    void release(FbConnection *connection)
    {
        auto give = [&](FbStatement *s) {
            if (s && connection)
                connection->releaseStatement(s);
            else
                delete s;
        };
        for (auto &g : generators)
            give(g.statement);
        for (FbStatement *s : std::as_const(inserts))
            give(s);
        for (FbStatement *s : std::as_const(updates))
            give(s);
        give(remove);
        generators.clear();
        inserts.clear();
        updates.clear();
        remove = nullptr;
    }
};

FbQuery::FbQuery(FbConnection *connection, FbTransaction *transaction, QObject *parent)
    : FbQuery(false, connection, transaction, parent)
{
}

FbQuery::FbQuery(bool unidirectional, FbConnection *connection, FbTransaction *transaction, QObject *parent)
    : DataSet(parent), m_unidirectional(unidirectional)
{
    setConnection(connection);
    m_transaction = transaction;
}

FbQuery::~FbQuery()
{
    try {
        closeResultSet();
    } catch (...) {
    }
    releaseStatement();
    if (m_connection)
        m_connection->unregisterQuery(this);
}

void FbQuery::setConnection(FbConnection *connection)
{
    if (connection == m_connection)
        return;
    close();
    releaseStatement();
    if (m_connection)
        m_connection->unregisterQuery(this);
    m_connection = connection;
    if (m_connection)
        m_connection->registerQuery(this);
}

void FbQuery::setTransaction(FbTransaction *transaction)
{
    if (transaction == m_transaction)
        return;
    close();
    m_transaction = transaction;
}

FbTransaction *FbQuery::effectiveTransaction() const
{
    if (m_transaction)
        return m_transaction;
    return m_connection ? &m_connection->defaultTransaction() : nullptr;
}

void FbQuery::addGeneratorLink(const QString &field, const QString &generator)
{
    m_generatorLinks << field + QLatin1Char('=') + generator;
    resetWriteCache();
}

void FbQuery::setGeneratorLinks(const QStringList &links)
{
    if (links == m_generatorLinks)
        return;
    m_generatorLinks = links;
    resetWriteCache();
}

void FbQuery::setKeyLinks(const QStringList &keys)
{
    m_keyLinks = keys;
    resetWriteCache();
}

void FbQuery::setUpdateTable(const QString &table)
{
    m_updateTable = table;
    resetWriteCache();
}

void FbQuery::resetWriteCache()
{
    if (m_write)
        m_write->release(m_connection);
    m_write.reset();
}

FbConnection &FbQuery::requireConnection() const
{
    if (!m_connection || !m_connection->isConnected())
        throw DbError(QStringLiteral("Die Datenmenge '%1' hat keine verbundene Datenbank").arg(objectName()));
    if (m_transaction && m_transaction->connection() && m_transaction->connection() != m_connection)
        throw DbError(QStringLiteral("Die Transaktion der Datenmenge '%1' gehört zu einer anderen Verbindung").arg(objectName()));
    return *m_connection;
}

void FbQuery::raise(const FbError &error) const
{
    if (m_connection)
        m_connection->reportError(error);
    throw error;
}

void FbQuery::reset()
{
    close();
    releaseStatement();
    sql().clear();
    setParamCheck(true);
    m_live = false;
    setReadOnly(false);
    m_generatorLinks.clear();
    m_keyLinks.clear();
    m_updateTable.clear();
    m_rowsAffected = -1;
    m_rows.clear();
    QObject::disconnect(this, nullptr, nullptr, nullptr);
}

// ---- preparing ------------------------------------------------------------------------------

bool FbQuery::isPrepared() const
{
    return m_stmt && m_stmtRevision == sql().revision() && m_stmtParamCheck == paramCheck();
}

void FbQuery::prepare()
{
    ensurePrepared();
}

void FbQuery::unprepare()
{
    close();
    releaseStatement();
}

void FbQuery::releaseStatement()
{
    resetWriteCache();
    if (m_stmt && m_connection)
        m_connection->releaseStatement(m_stmt);
    m_stmt = nullptr;
    m_stmtRevision = 0;
    m_wideInput.reset();
}

void FbQuery::ensurePrepared()
{
    if (isPrepared())
        return;
    FbConnection &conn = requireConnection();
    if (sql().isEmpty() || sql().text().trimmed().isEmpty())
        throw DbError(QStringLiteral("Die Datenmenge '%1' hat keine SQL-Anweisung").arg(objectName()));
    releaseStatement();
    const ParsedSql &parsed = parsedSql();
    FbTransaction *tra = effectiveTransaction();
    try {
        m_stmt = conn.acquireStatement(*tra, parsed.positional);
    } catch (const FbError &e) {
        raise(e);
    }
    m_stmtRevision = sql().revision();
    m_stmtParamCheck = paramCheck();

    // Position -> parameter index, once per preparation.
    auto &ps = params();
    m_paramSlots.assign(size_t(parsed.order.size()), -1);
    for (int i = 0; i < int(parsed.order.size()); ++i)
        for (int j = 0; j < int(ps.size()); ++j)
            if (ps[size_t(j)]->name().compare(parsed.order[i], Qt::CaseInsensitive) == 0) {
                m_paramSlots[size_t(i)] = j;
                break;
            }
    m_inBuffer.assign(m_stmt->input.length, 0);
    m_outBuffer.assign(m_stmt->output.length, 0);
    if (fieldInfos().constData() != m_stmt->fieldInfos.constData() || fieldCount() != int(m_stmt->fieldInfos.size()))
        setFieldInfos(m_stmt->fieldInfos);
}

void *FbQuery::bindParams(FbStatement &stmt, std::vector<unsigned char> &buffer, const std::vector<int> &slotMap,
                          const QList<QVariant> *values)
{
    const fb::Layout *layout = &stmt.input;
    const int n = int(layout->columns.size());
    auto valueAt = [&](int pos) -> const QVariant & {
        static const QVariant none;
        if (values)
            return (*values)[pos];
        const int slot = slotMap[size_t(pos)];
        return slot < 0 ? none : params()[size_t(slot)]->value();
    };
    auto nameAt = [&](int pos) -> QString {
        if (values)
            return QString::number(pos + 1);
        const int slot = slotMap[size_t(pos)];
        return slot < 0 ? QString() : params()[size_t(slot)]->name();
    };

    // A text longer than the described column: the statement runs with the column widened, so the
    // engine compares (or reports a truncation) as it would with a literal.
    std::vector<std::pair<int, unsigned>> widen;
    for (int i = 0; i < n; ++i) {
        const fb::Column &c = layout->columns[size_t(i)];
        if (c.type != SQL_VARYING && c.type != SQL_TEXT)
            continue;
        const QVariant &v = valueAt(i);
        if (v.typeId() != QMetaType::QString)
            continue;
        const QString s = v.toString();
        if (unsigned(s.size()) * 3 <= c.length)
            continue;
        const unsigned bytes = unsigned(s.toUtf8().size());
        if (bytes > c.length)
            widen.emplace_back(i, bytes);
    }
    if (!widen.empty()) {
        fb::Status st;
        Firebird::IMetadataBuilder *builder = stmt.input.metadata->getBuilder(&st);
        st.check();
        for (auto [i, bytes] : widen) {
            builder->setType(&st, unsigned(i), SQL_VARYING);
            builder->setLength(&st, unsigned(i), bytes);
        }
        Firebird::IMessageMetadata *meta = builder->getMetadata(&st);
        builder->release();
        st.check();
        if (!m_wideInput)
            m_wideInput = std::make_unique<fb::Layout>();
        m_wideInput->read(meta);
        layout = m_wideInput.get();
    }
    buffer.assign(layout->length, 0);
    Firebird::IAttachment *att = m_connection->handle();
    Firebird::ITransaction *tra = effectiveTransaction()->handle();
    for (int i = 0; i < n; ++i)
        fb::encode(layout->columns[size_t(i)], buffer.data(), valueAt(i), nameAt(i), att, tra);
    return layout->metadata;
}

// ---- opening and running --------------------------------------------------------------------

void FbQuery::open()
{
    if (isOpen())
        return;
    emit beforeOpen();
    ensurePrepared();
    if (!m_stmt->isSelect())
        throw DbError(QStringLiteral("Die Anweisung der Datenmenge '%1' liefert keine Zeilen").arg(objectName()));
    FbTransaction *trans = effectiveTransaction();
    try {
        auto *inMeta = static_cast<Firebird::IMessageMetadata *>(bindParams(*m_stmt, m_inBuffer, m_paramSlots, nullptr));
        fb::Status st;
        Firebird::ITransaction *tra = trans->handle();
        m_resultSet = m_stmt->statement->openCursor(&st, tra, inMeta, m_inBuffer.data(), m_stmt->output.metadata, 0);
        st.check();
        m_resultTransaction = trans;
        trans->registerQuery(this);
        m_rows.clear();
        m_blobCache.clear();
        m_cursorOverride.clear();
        m_bof = true;
        if (m_unidirectional) {
            m_cursorRowNo = -1;
            m_cursorHasRow = fetchCursorRow();
            m_eof = !m_cursorHasRow;
            m_pos = m_cursorHasRow ? 0 : -1;
        } else {
            while (fetchCursorRow())
                m_rows.push_back(Row{m_nextRowId++, decodeCurrentRow()});
            closeResultSet();
            m_pos = m_rows.empty() ? -1 : 0;
            m_eof = m_rows.empty();
        }
    } catch (const FbError &e) {
        closeResultSet();
        raise(e);
    } catch (...) {
        closeResultSet();
        throw;
    }
    setState(DataSetState::Browse);
    emit afterOpen();
    scrolled();
}

bool FbQuery::fetchCursorRow()
{
    if (!m_resultSet)
        return false;
    fb::Status st;
    const int rc = m_resultSet->fetchNext(&st, m_outBuffer.data());
    st.check();
    if (rc == Firebird::IStatus::RESULT_OK) {
        ++m_cursorRowNo;
        return true;
    }
    if (m_unidirectional)
        closeResultSet();
    return false;
}

void FbQuery::closeResultSet()
{
    if (m_resultSet) {
        fb::Status st;
        m_resultSet->close(&st);
        if (st.failed())
            m_resultSet->release();
        m_resultSet = nullptr;
    }
    if (m_resultTransaction) {
        m_resultTransaction->unregisterQuery(this);
        m_resultTransaction = nullptr;
    }
}

void FbQuery::close()
{
    if (!isOpen())
        return;
    emit beforeClose();
    if (isEditing())
        cancel();
    closeResultSet();
    m_rows.clear();
    m_rows.shrink_to_fit();
    m_pos = -1;
    m_bof = m_eof = true;
    m_cursorHasRow = false;
    m_blobCache.clear();
    m_cursorOverride.clear();
    setState(DataSetState::Inactive);
    emit afterClose();
}

void FbQuery::execute()
{
    ensurePrepared();
    if (m_stmt->isSelect()) {
        close();
        open();
        return;
    }
    FbTransaction *trans = effectiveTransaction();
    try {
        auto *inMeta = static_cast<Firebird::IMessageMetadata *>(bindParams(*m_stmt, m_inBuffer, m_paramSlots, nullptr));
        fb::Status st;
        Firebird::ITransaction *tra = trans->handle();
        const bool hasOutput = !m_stmt->output.columns.empty();
        m_stmt->statement->execute(&st, tra, inMeta, m_inBuffer.data(), hasOutput ? m_stmt->output.metadata : nullptr,
                                   hasOutput ? m_outBuffer.data() : nullptr);
        st.check();
        m_rowsAffected = qint64(m_stmt->statement->getAffectedRecords(&st));
        st.clear();
        if (hasOutput) {
            // Procedure outputs or RETURNING values stay readable through the fields.
            m_rows.clear();
            m_rows.push_back(Row{m_nextRowId++, decodeCurrentRow()});
            m_pos = 0;
        }
    } catch (const FbError &e) {
        raise(e);
    }
    if (m_stmt->type == isc_info_sql_stmt_ddl) {
        // New metadata: statements prepared before may describe old objects.
        trans->afterWrite();
        m_connection->clearStatementCache();
        return;
    }
    trans->afterWrite();
}

void FbQuery::refresh()
{
    // The current row stays current when it is still there (found again by its ID).
    QVariant id;
    const int idIndex = fieldIndex(QStringLiteral("ID"));
    if (isOpen() && idIndex >= 0 && hasCurrentRow())
        id = fieldValue(idIndex);
    disableControls();
    try {
        close();
        open();
        if (!id.isNull() && !m_unidirectional)
            locate(QStringLiteral("ID"), id);
    } catch (...) {
        enableControls();
        throw;
    }
    enableControls();
    scrolled();
}

void FbQuery::releaseHandles()
{
    close();
    closeResultSet();
    releaseStatement();
}

void FbQuery::transactionEnding()
{
    // A cursor cannot outlive its transaction; buffered rows are already fetched.
    if (m_unidirectional)
        close();
    closeResultSet();
}

// ---- values ---------------------------------------------------------------------------------

QList<QVariant> FbQuery::decodeCurrentRow() const
{
    QList<QVariant> values;
    const auto &cols = m_stmt->output.columns;
    values.reserve(qsizetype(cols.size()));
    Firebird::IAttachment *att = m_connection->handle();
    Firebird::ITransaction *tra = m_resultTransaction ? m_resultTransaction->handle() : effectiveTransaction()->handle();
    for (const fb::Column &c : cols)
        values << fb::decode(c, m_outBuffer.data(), att, tra);
    return values;
}

bool FbQuery::hasCurrentRow() const
{
    if (m_unidirectional)
        return m_cursorHasRow;
    return m_pos >= 0 && m_pos < qint64(m_rows.size());
}

QList<QVariant> FbQuery::currentValues() const
{
    if (!hasCurrentRow())
        return QList<QVariant>(fieldCount());
    if (!m_unidirectional)
        return m_rows[size_t(m_pos)].values;
    if (!m_cursorOverride.isEmpty())
        return m_cursorOverride;
    QList<QVariant> values;
    for (int i = 0; i < fieldCount(); ++i)
        values << fieldValue(i);
    return values;
}

QVariant FbQuery::fieldValue(int index) const
{
    if (isEditing())
        return m_editValues.value(index);
    if (m_unidirectional) {
        if (!m_cursorHasRow || !m_stmt)
            return QVariant();
        if (!m_cursorOverride.isEmpty())
            return m_cursorOverride.value(index);
        const fb::Column &c = m_stmt->output.columns[size_t(index)];
        if (c.type == SQL_BLOB) {
            auto it = m_blobCache.constFind(index);
            if (it != m_blobCache.cend())
                return *it;
            const QVariant v = fb::decode(c, m_outBuffer.data(), m_connection->handle(),
                                          effectiveTransaction()->handle());
            m_blobCache.insert(index, v);
            return v;
        }
        return fb::decode(c, m_outBuffer.data(), nullptr, nullptr);
    }
    if (m_pos < 0 || m_pos >= qint64(m_rows.size()))
        return QVariant();
    return m_rows[size_t(m_pos)].values.value(index);
}

bool FbQuery::fieldIsNull(int index) const
{
    if (m_unidirectional && !isEditing() && m_cursorOverride.isEmpty()) {
        if (!m_cursorHasRow || !m_stmt)
            return true;
        const fb::Column &c = m_stmt->output.columns[size_t(index)];
        return *reinterpret_cast<const short *>(m_outBuffer.data() + c.nullOffset) != 0;
    }
    return fieldValue(index).isNull();
}

QVariant FbQuery::fieldOldValue(int index) const
{
    if (isEditing())
        return m_oldValues.value(index);
    return fieldValue(index);
}

void FbQuery::setFieldValue(int index, const QVariant &value)
{
    checkEditing();
    if (index < 0 || index >= int(m_editValues.size()))
        throw DbError(QStringLiteral("Feldindex %1 außerhalb des gültigen Bereichs").arg(index));
    m_editValues[index] = value;
    m_assigned[size_t(index)] = 1;
    emit fieldChanged(fieldInfos()[index].name);
}

// ---- navigation -----------------------------------------------------------------------------

void FbQuery::checkBrowseMode()
{
    checkOpen();
    if (isEditing())
        post();
}

void FbQuery::first()
{
    checkBrowseMode();
    if (m_unidirectional) {
        if (m_cursorRowNo > 0 || (!m_cursorHasRow && m_cursorRowNo >= 0)) {
            // Forward only: the first row again means running the statement again.
            close();
            open();
            return;
        }
        m_bof = true;
        scrolled();
        return;
    }
    m_pos = m_rows.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_rows.empty();
    scrolled();
}

void FbQuery::next()
{
    checkBrowseMode();
    if (m_unidirectional) {
        if (!m_cursorHasRow) {
            m_eof = true;
            return;
        }
        m_blobCache.clear();
        m_cursorOverride.clear();
        try {
            m_cursorHasRow = fetchCursorRow();
        } catch (const FbError &e) {
            raise(e);
        }
        m_bof = false;
        m_eof = !m_cursorHasRow;
        if (m_cursorHasRow)
            ++m_pos;
        scrolled();
        return;
    }
    if (m_pos + 1 < qint64(m_rows.size())) {
        ++m_pos;
        m_bof = false;
        m_eof = false;
    } else {
        m_eof = true;
        m_bof = m_rows.empty();
    }
    scrolled();
}

void FbQuery::prior()
{
    checkBrowseMode();
    if (m_unidirectional)
        throw DbError(QStringLiteral("Der Cursor '%1' kann nur vorwärts gelesen werden").arg(objectName()));
    if (m_pos > 0) {
        --m_pos;
        m_bof = false;
    } else {
        m_bof = true;
    }
    m_eof = m_rows.empty();
    scrolled();
}

void FbQuery::last()
{
    checkBrowseMode();
    if (m_unidirectional)
        throw DbError(QStringLiteral("Der Cursor '%1' kann nur vorwärts gelesen werden").arg(objectName()));
    m_pos = qint64(m_rows.size()) - 1;
    m_eof = true;
    m_bof = m_rows.empty();
    scrolled();
}

qint64 FbQuery::recordCount() const
{
    if (!isOpen())
        return 0;
    if (m_unidirectional)
        return countCursorRows();
    return qint64(m_rows.size());
}

bool FbQuery::isEmpty() const
{
    if (!isOpen())
        return true;
    if (m_unidirectional)
        return m_cursorRowNo < 0 || (m_cursorRowNo == 0 && !m_cursorHasRow && m_bof);
    return m_rows.empty();
}

qint64 FbQuery::recNo() const
{
    if (!isOpen() || !hasCurrentRow())
        return -1;
    return m_unidirectional ? m_cursorRowNo : m_pos;
}

qint64 FbQuery::countCursorRows() const
{
    // The cursor does not know its rows ahead: count them with the same statement and parameters.
    FbConnection &conn = requireConnection();
    auto *self = const_cast<FbQuery *>(this);
    const ParsedSql &parsed = self->parsedSql();
    QString inner = parsed.positional.trimmed();
    while (inner.endsWith(QLatin1Char(';')))
        inner.chop(1);
    FbTransaction *trans = effectiveTransaction();
    FbStatement *stmt = conn.acquireStatement(*trans, QStringLiteral("select count(*) from (") + inner + QStringLiteral("\n)"));
    qint64 count = 0;
    try {
        std::vector<unsigned char> in;
        auto *inMeta = static_cast<Firebird::IMessageMetadata *>(self->bindParams(*stmt, in, m_paramSlots, nullptr));
        std::vector<unsigned char> out(stmt->output.length, 0);
        fb::Status st;
        stmt->statement->execute(&st, trans->handle(), inMeta, in.data(), stmt->output.metadata, out.data());
        st.check();
        count = Field::toInt64(fb::decode(stmt->output.columns[0], out.data(), nullptr, nullptr), QString());
    } catch (...) {
        conn.releaseStatement(stmt);
        throw;
    }
    conn.releaseStatement(stmt);
    return count;
}

bool FbQuery::locate(const QStringList &fieldNames, const QVariantList &values, LocateOptions options)
{
    checkBrowseMode();
    if (fieldNames.size() != values.size())
        throw DbError(QStringLiteral("Suche in '%1': Anzahl der Felder und Werte verschieden").arg(objectName()));
    std::vector<int> idx;
    for (const QString &n : fieldNames)
        idx.push_back(field(n).index());
    auto matches = [&](const QList<QVariant> &row) {
        for (size_t k = 0; k < idx.size(); ++k) {
            const QVariant &have = row[idx[k]];
            const QVariant &want = values[qsizetype(k)];
            if (have.isNull() || want.isNull()) {
                if (have.isNull() != want.isNull())
                    return false;
                continue;
            }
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
    if (m_unidirectional) {
        while (m_cursorHasRow) {
            if (matches(currentValues())) {
                scrolled();
                return true;
            }
            next();
        }
        return false;
    }
    for (size_t r = 0; r < m_rows.size(); ++r)
        if (matches(m_rows[r].values)) {
            m_pos = qint64(r);
            m_bof = m_eof = false;
            scrolled();
            return true;
        }
    return false;
}

Bookmark FbQuery::bookmark() const
{
    if (!hasCurrentRow())
        return -1;
    return m_unidirectional ? m_cursorRowNo : m_rows[size_t(m_pos)].id;
}

void FbQuery::gotoBookmark(Bookmark mark)
{
    checkBrowseMode();
    if (m_unidirectional) {
        if (mark == m_cursorRowNo)
            return;
        throw DbError(QStringLiteral("Der Cursor '%1' kann nur vorwärts gelesen werden").arg(objectName()));
    }
    for (size_t r = 0; r < m_rows.size(); ++r)
        if (m_rows[r].id == mark) {
            m_pos = qint64(r);
            m_bof = m_eof = false;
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
    if (on)
        throw DbError(QStringLiteral("Die Datenmenge '%1' kann nicht gefiltert werden").arg(objectName()));
}

void FbQuery::setIndexFieldNames(const QString &names)
{
    if (!names.isEmpty())
        throw DbError(QStringLiteral("Die Datenmenge '%1' wird über ihre SQL-Anweisung sortiert").arg(objectName()));
}

// ---- editing --------------------------------------------------------------------------------

void FbQuery::checkWritable() const
{
    checkOpen();
    if (!m_live || isReadOnly())
        throw DbError(QStringLiteral("Die Datenmenge '%1' ist schreibgeschützt").arg(objectName()));
}

void FbQuery::edit()
{
    checkWritable();
    if (isEditing())
        return;
    if (!hasCurrentRow()) {
        // Nothing to edit: a new row, as users expect of an empty list.
        append();
        return;
    }
    emit beforeEdit();
    m_oldValues = currentValues();
    m_editValues = m_oldValues;
    m_assigned.assign(size_t(fieldCount()), 0);
    setState(DataSetState::Edit);
    emit afterEdit();
}

void FbQuery::insert()
{
    startInsert(false);
}

void FbQuery::append()
{
    startInsert(true);
}

void FbQuery::startInsert(bool atEnd)
{
    checkWritable();
    if (isEditing())
        post();
    emit beforeInsert();
    m_oldValues = QList<QVariant>(fieldCount());
    m_editValues = m_oldValues;
    m_assigned.assign(size_t(fieldCount()), 0);
    if (m_unidirectional)
        m_insertAt = -1;
    else
        m_insertAt = atEnd || m_pos < 0 ? qint64(m_rows.size()) : m_pos;
    setState(DataSetState::Insert);
    try {
        fillGenerators();
    } catch (...) {
        setState(DataSetState::Browse);
        throw;
    }
    emit newRecord();
    emit afterInsert();
}

void FbQuery::fillGenerators()
{
    if (m_generatorLinks.isEmpty())
        return;
    WriteCache &w = writeCache();
    FbTransaction *trans = effectiveTransaction();
    for (WriteCache::Generator &g : w.generators) {
        try {
            w.output.assign(g.statement->output.length, 0);
            // A cursor is cheaper here than a singleton execute, which the engine ends by an
            // internal exception.
            fb::Status st;
            Firebird::IResultSet *rs = g.statement->statement->openCursor(&st, trans->handle(), nullptr, nullptr,
                                                                          g.statement->output.metadata, 0);
            st.check();
            rs->fetchNext(&st, w.output.data());
            if (st.failed()) {
                FbError e = st.error();
                rs->release();
                e.record();
                throw e;
            }
            rs->close(&st);
            if (st.failed())
                rs->release();
        } catch (const FbError &e) {
            raise(e);
        }
        m_editValues[g.field] = fb::decode(g.statement->output.columns[0], w.output.data(), nullptr, nullptr);
        m_assigned[size_t(g.field)] = 1;
    }
}

bool FbQuery::isModified() const
{
    if (!isEditing())
        return false;
    for (char a : m_assigned)
        if (a)
            return true;
    return false;
}

QString FbQuery::writeTable() const
{
    if (!m_updateTable.isEmpty())
        return m_updateTable;
    for (const FieldInfo &f : fieldInfos())
        if (!f.relation.isEmpty())
            return f.relation;
    throw DbError(QStringLiteral("Die Datenmenge '%1' hat keine Tabelle, in die sie schreiben kann").arg(objectName()));
}

QStringList FbQuery::keyColumns(const QString &table) const
{
    QStringList keys;
    for (const QString &k : m_keyLinks) {
        const QString name = k.section(QLatin1Char('.'), -1).trimmed();
        if (!name.isEmpty())
            keys << name;
    }
    if (keys.isEmpty())
        keys = m_connection->tableInfo(table, *effectiveTransaction()).primaryKey;
    if (keys.isEmpty() && const_cast<FbQuery *>(this)->findField(QStringLiteral("ID")))
        keys << QStringLiteral("ID");
    if (keys.isEmpty())
        throw DbError(QStringLiteral("Die Datenmenge '%1' hat keinen Schlüssel für die Tabelle '%2'").arg(objectName(), table));
    return keys;
}

FbQuery::WriteCache &FbQuery::writeCache()
{
    if (m_write)
        return *m_write;
    FbConnection &conn = requireConnection();
    auto w = std::make_unique<WriteCache>();
    w->table = writeTable();
    const TableInfo &info = conn.tableInfo(w->table, *effectiveTransaction());
    const QList<FieldInfo> &infos = fieldInfos();
    w->writable.resize(size_t(infos.size()));
    for (int i = 0; i < int(infos.size()); ++i) {
        const FieldInfo &f = infos[i];
        w->writable[size_t(i)] = f.relation.compare(w->table, Qt::CaseInsensitive) == 0 && !f.column.isEmpty()
                              && !info.computedColumns.contains(f.column);
    }
    try {
        for (const QString &link : std::as_const(m_generatorLinks)) {
            const qsizetype eq = link.indexOf(QLatin1Char('='));
            if (eq < 0)
                continue;
            const QString fieldName = link.left(eq).trimmed().section(QLatin1Char('.'), -1);
            const QString generator = link.mid(eq + 1).trimmed();
            Field *f = findField(fieldName);
            if (!f || generator.isEmpty())
                continue;
            if (!isIdentifier(generator))
                throw DbError(QStringLiteral("Ungültiger Generatorname '%1'").arg(generator));
            FbStatement *stmt = conn.acquireStatement(
                *effectiveTransaction(), QStringLiteral("select gen_id(%1, 1) from RDB$DATABASE").arg(quoted(generator.toUpper())));
            w->generators.push_back({f->index(), generator, stmt});
        }
    } catch (const FbError &e) {
        w->release(m_connection);
        raise(e);
    } catch (...) {
        w->release(m_connection);
        throw;
    }
    m_write = std::move(w);
    return *m_write;
}

qint64 FbQuery::runDml(FbStatement &stmt, const QList<QVariant> &values, bool countRows)
{
    FbTransaction *trans = effectiveTransaction();
    std::vector<unsigned char> &in = m_write->buffer;
    qint64 affected = -1;
    try {
        auto *inMeta = static_cast<Firebird::IMessageMetadata *>(bindParams(stmt, in, {}, &values));
        fb::Status st;
        stmt.statement->execute(&st, trans->handle(), inMeta, in.data(), nullptr, nullptr);
        st.check();
        if (countRows) {
            affected = qint64(stmt.statement->getAffectedRecords(&st));
            st.clear();
        }
    } catch (const FbError &e) {
        raise(e);
    }
    return affected;
}

void FbQuery::writeRow()
{
    WriteCache &w = writeCache();
    const QList<FieldInfo> &infos = fieldInfos();
    const int n = int(infos.size());
    // The columns this row writes, as the key of its statement.
    QByteArray mask(n, '0');
    QList<QVariant> values;
    values.reserve(n + 2);
    const bool inserting = state() == DataSetState::Insert;
    for (int i = 0; i < n; ++i) {
        if (!m_assigned[size_t(i)] || !w.writable[size_t(i)])
            continue;
        if (!inserting && sameValue(m_editValues[i], m_oldValues[i]))
            continue;
        mask[i] = '1';
        values << m_editValues[i];
    }
    if (!inserting && values.isEmpty())
        return; // nothing changed
    QHash<QByteArray, FbStatement *> &cache = inserting ? w.inserts : w.updates;
    FbStatement *stmt = cache.value(mask);
    if (!stmt) {
        QString text;
        if (inserting) {
            QString cols, marks;
            for (int i = 0; i < n; ++i) {
                if (mask[i] != '1')
                    continue;
                if (!cols.isEmpty()) {
                    cols += QLatin1String(", ");
                    marks += QLatin1String(", ");
                }
                cols += quoted(infos[i].column);
                marks += QLatin1Char('?');
            }
            text = cols.isEmpty() ? QStringLiteral("insert into %1 default values").arg(quoted(w.table))
                                  : QStringLiteral("insert into %1 (%2) values (%3)").arg(quoted(w.table), cols, marks);
        } else {
            if (w.keys.empty())
                for (const QString &key : keyColumns(w.table)) {
                    const int k = fieldIndex(key);
                    if (k < 0)
                        throw DbError(QStringLiteral("Das Schlüsselfeld '%1' fehlt in der Datenmenge '%2'").arg(key, objectName()));
                    w.keys.push_back(k);
                }
            QString sets, where;
            for (int i = 0; i < n; ++i) {
                if (mask[i] != '1')
                    continue;
                if (!sets.isEmpty())
                    sets += QLatin1String(", ");
                sets += quoted(infos[i].column) + QLatin1String(" = ?");
            }
            for (int k : w.keys) {
                if (!where.isEmpty())
                    where += QLatin1String(" and ");
                where += quoted(infos[k].column.isEmpty() ? infos[k].name : infos[k].column) + QLatin1String(" = ?");
            }
            text = QStringLiteral("update %1 set %2 where %3").arg(quoted(w.table), sets, where);
        }
        try {
            stmt = m_connection->acquireStatement(*effectiveTransaction(), text);
        } catch (const FbError &e) {
            raise(e);
        }
        cache.insert(mask, stmt);
    }
    if (inserting) {
        runDml(*stmt, values, false);
        return;
    }
    for (int k : w.keys)
        values << m_oldValues[k];
    if (runDml(*stmt, values, true) == 0)
        throw DbError(QStringLiteral("Der Datensatz wurde nicht gefunden oder inzwischen von einem anderen Benutzer gelöscht"));
}

void FbQuery::deleteRow()
{
    WriteCache &w = writeCache();
    const QList<FieldInfo> &infos = fieldInfos();
    if (w.keys.empty())
        for (const QString &key : keyColumns(w.table)) {
            const int k = fieldIndex(key);
            if (k < 0)
                throw DbError(QStringLiteral("Das Schlüsselfeld '%1' fehlt in der Datenmenge '%2'").arg(key, objectName()));
            w.keys.push_back(k);
        }
    if (!w.remove) {
        QString where;
        for (int k : w.keys) {
            if (!where.isEmpty())
                where += QLatin1String(" and ");
            where += quoted(infos[k].column.isEmpty() ? infos[k].name : infos[k].column) + QLatin1String(" = ?");
        }
        try {
            w.remove = m_connection->acquireStatement(*effectiveTransaction(),
                                                      QStringLiteral("delete from %1 where %2").arg(quoted(w.table), where));
        } catch (const FbError &e) {
            raise(e);
        }
    }
    const QList<QVariant> row = currentValues();
    QList<QVariant> values;
    for (int k : w.keys)
        values << row[k];
    runDml(*w.remove, values, true);
}

void FbQuery::post()
{
    checkEditing();
    emit beforePost();
    // A failed write leaves the row in its state, so the caller may post again.
    writeRow();
    if (state() == DataSetState::Insert) {
        if (m_unidirectional) {
            // The new row is the cursor's current one until it moves on.
            m_cursorOverride = m_editValues;
            m_cursorHasRow = true;
        } else {
            const qint64 at = qBound<qint64>(0, m_insertAt, qint64(m_rows.size()));
            m_rows.insert(m_rows.begin() + at, Row{m_nextRowId++, m_editValues});
            m_pos = at;
            m_bof = m_eof = false;
        }
    } else {
        if (m_unidirectional)
            m_cursorOverride = m_editValues;
        else if (m_pos >= 0 && m_pos < qint64(m_rows.size()))
            m_rows[size_t(m_pos)].values = m_editValues;
    }
    m_assigned.clear();
    setState(DataSetState::Browse);
    effectiveTransaction()->afterWrite();
    emit afterPost();
}

void FbQuery::cancel()
{
    if (!isEditing())
        return;
    m_assigned.clear();
    m_editValues.clear();
    m_oldValues.clear();
    setState(DataSetState::Browse);
    emit afterCancel();
    scrolled();
}

void FbQuery::remove()
{
    checkWritable();
    if (state() == DataSetState::Insert) {
        cancel();
        return;
    }
    if (isEditing())
        cancel();
    if (!hasCurrentRow())
        throw DbError(QStringLiteral("Die Datenmenge '%1' ist leer, es gibt nichts zu löschen").arg(objectName()));
    emit beforeDelete();
    deleteRow();
    if (m_unidirectional) {
        next();
    } else {
        m_rows.erase(m_rows.begin() + m_pos);
        if (m_pos >= qint64(m_rows.size()))
            m_pos = qint64(m_rows.size()) - 1;
        m_eof = m_rows.empty();
        m_bof = m_rows.empty();
    }
    effectiveTransaction()->afterWrite();
    emit afterDelete();
    scrolled();
}

} // namespace db
