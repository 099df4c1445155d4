/*
 * Holds one attachment and the state that hangs on it: the prepared statements, the table
 * descriptions and the lists of queries and transactions using it. Both ways of attaching end in
 * open(), which detaches an older attachment first. Statements travel in a circle:
 * acquireStatement() lends a free or newly prepared one, releaseStatement() takes it back into the
 * cache or deletes it. Detaching and dropping release the handles of queries and transactions
 * before the attachment itself goes.
 */
#include "FbConnection.h"

#include "FbBackgroundCount.h"

#include "DbError.h"
#include "FbApi.h"
#include "FbEvents.h"
#include "FbQuery.h"
#include "FbStatement.h"
#include "FbTransaction.h"

#include <QFile>
#include <algorithm>
#include <ibase.h>

namespace db {

QString ConnectionParams::connectionString() const
{
    if (host.isEmpty()) {
        // Only a name without slash and dot counts as an alias: "KOPUDB0" with the folder "/data"
        // becomes "/data/KOPUDB0.fdb", while "test.fdb" is passed on as it stands.
        const bool bareAlias = !database.contains(QLatin1Char('/')) && !database.contains(QLatin1Char('.'));
        if (bareAlias && !aliasFolder.isEmpty()) {
            QString folder = aliasFolder;
            if (!folder.endsWith(QLatin1Char('/')))
                folder += QLatin1Char('/');
            return folder + database + QStringLiteral(".fdb");
        }
        return database;
    }
    if (port > 0)
        return QStringLiteral("%1/%2:%3").arg(host).arg(port).arg(database);
    return host + QLatin1Char(':') + database;
}

int fittedPageBuffers(const QString &databaseFile)
{
    QFile f(databaseFile);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    // The page size stands in the header page right after the page's own 16-byte head.
    const QByteArray head = f.read(18);
    // Stays in force when the header is too short or names no plausible size.
    int pageSize = 8192;
    if (head.size() == 18) {
        // The low byte comes first: the bytes 0x00 0x40 give 16384. The test below accepts only
        // powers of two from 4096 to 32768.
        const int named = quint8(head[16]) | quint8(head[17]) << 8;
        if (named >= 4096 && named <= 32768 && (named & (named - 1)) == 0)
            pageSize = named;
    }
    constexpr qint64 kMinBytes = 16 << 20, kMaxBytes = 64 << 20;
    // With pages of 8192 bytes a 40 MiB file gets 5120 buffers, a 1 MiB file 2048 (from the 16 MiB
    // floor) and a 1 GiB file 8192 (from the 64 MiB ceiling).
    return int(std::clamp(f.size(), kMinBytes, kMaxBytes) / pageSize);
}

FbConnection::FbConnection(QObject *parent) : QObject(parent) {}

FbConnection::~FbConnection()
{
    // An exception leaving a destructor would end the program, so a failure while detaching is
    // swallowed here.
    try {
        detach();
    } catch (...) {
    }
    // Queries and transactions that outlive us must not reach back.
    for (FbQuery *q : std::vector<FbQuery *>(m_queries))
        q->setConnection(nullptr);
    // Loops over a copy, so a transaction that unregisters itself during the call cannot
    // invalidate the iteration.
    for (FbTransaction *t : std::vector<FbTransaction *>(m_transactions))
        t->setConnection(nullptr);
}

QByteArray FbConnection::buildDpb(const ConnectionParams &p, bool create)
{
    fb::Xpb dpb(Firebird::IXpbBuilder::DPB);
    if (!p.user.isEmpty())
        dpb.string(isc_dpb_user_name, p.user.toUtf8());
    if (!p.password.isEmpty())
        dpb.string(isc_dpb_password, p.password.toUtf8());
    if (!p.role.isEmpty())
        dpb.string(isc_dpb_sql_role_name, p.role.toUtf8());
    dpb.string(isc_dpb_lc_ctype, p.charset.toUtf8());
    dpb.integer(isc_dpb_sql_dialect, p.dialect);
    dpb.tag(isc_dpb_utf8_filename);
    // Restricts the client to the embedded engine, so it does not try a server when the file
    // cannot be opened.
    if (p.isEmbedded())
        dpb.string(isc_dpb_config, "Providers=Engine12");
    if (create) {
        dpb.string(isc_dpb_set_db_charset, p.charset.toUtf8());
        dpb.integer(isc_dpb_set_db_sql_dialect, p.dialect);
        if (p.pageSize > 0)
            dpb.integer(isc_dpb_page_size, p.pageSize);
    }
    if (!create && p.pageBuffers > 0)
        dpb.integer(isc_dpb_num_buffers, p.pageBuffers);
    // These two settings have three states: an unset optional adds no tag and leaves the database
    // as it is. The second tag has the opposite sense, so reserving space (true) is sent as 0.
    if (p.forcedWrites)
        dpb.integer(isc_dpb_force_write, *p.forcedWrites ? 1 : 0);
    if (p.reservePageSpace)
        dpb.integer(isc_dpb_no_reserve, *p.reservePageSpace ? 0 : 1);
    return QByteArray(reinterpret_cast<const char *>(dpb.buffer()), int(dpb.length()));
}

void FbConnection::attach(const ConnectionParams &params)
{
    m_params = params;
    attach();
}

void FbConnection::attach()
{
    open(false);
}

void FbConnection::createDatabase(const ConnectionParams &params)
{
    // Detaches while m_params still describes the old database; only then are they replaced.
    if (isConnected())
        detach();
    m_params = params;
    open(true);
}

// Attaches to the database of the params set before, or creates it first.
void FbConnection::open(bool create)
{
    if (isConnected())
        detach();
    const QByteArray dpb = buildDpb(m_params, create);
    const QByteArray target = m_params.connectionString().toUtf8();
    const auto *dpbBytes = reinterpret_cast<const unsigned char *>(dpb.constData());
    fb::Status st;
    Firebird::IAttachment *att =
        create ? fb::provider()->createDatabase(&st, target.constData(), unsigned(dpb.size()), dpbBytes)
               : fb::provider()->attachDatabase(&st, target.constData(), unsigned(dpb.size()), dpbBytes);
    // Comes before the assignment, so that a failed attempt leaves m_attachment null and
    // isConnected() false.
    st.check(this);
    m_attachment = att;
    afterAttach();
}

void FbConnection::afterAttach()
{
    // Table descriptions are keyed by name alone, so those read from another database must not
    // survive a new attachment.
    m_tableInfos.clear();
    emit connected();
}

// Does nothing when not attached, so it can be called repeatedly. The order matters: events,
// queries, transactions and cached statements all hold handles of the attachment and have to let
// go while it still exists.
void FbConnection::detach()
{
    if (!m_attachment)
        return;
    if (m_events)
        m_events->unregisterEvents();
    for (FbQuery *q : std::vector<FbQuery *>(m_queries))
        q->releaseHandles();
    for (FbTransaction *t : std::vector<FbTransaction *>(m_transactions))
        t->connectionClosing();
    clearStatementCache();
    m_tableInfos.clear();
    fb::Status st;
    m_attachment->detach(&st);
    // A successful detach gives up the interface by itself; after a failed one the reference is
    // still ours and has to be released.
    if (st.failed())
        m_attachment->release();
    // Cleared before the signal, so that its receivers already see isConnected() as false.
    m_attachment = nullptr;
    emit disconnected();
}

bool FbConnection::isAlive()
{
    if (!m_attachment)
        return false;
    fb::Status st;
    m_attachment->ping(&st);
    if (!st.failed())
        return true;
    // An attachment that fails the ping is cleared away completely, so this query can change the
    // state and emit disconnected().
    detach();
    return false;
}

void FbConnection::dropDatabase()
{
    if (!m_attachment)
        throw DbError(QStringLiteral("Keine Datenbank verbunden"));
    if (m_events)
        m_events->unregisterEvents();
    for (FbQuery *q : std::vector<FbQuery *>(m_queries))
        q->releaseHandles();
    for (FbTransaction *t : std::vector<FbTransaction *>(m_transactions))
        t->connectionClosing();
    clearStatementCache();
    fb::Status st;
    m_attachment->dropDatabase(&st);
    // A refused drop leaves here with m_attachment still set, so the connection stays attached,
    // though its queries and transactions have already given up their handles.
    st.check(this);
    m_attachment = nullptr;
    emit disconnected();
}

FbTransaction &FbConnection::defaultTransaction()
{
    // Created on first use and then kept; callers share this one transaction.
    if (!m_defaultTransaction) {
        TransactionOptions o;
        o.isolation = Isolation::ReadCommitted;
        o.autoCommit = true;
        m_defaultTransaction = std::make_unique<FbTransaction>(this, o);
    }
    return *m_defaultTransaction;
}

void FbConnection::executeImmediate(const QString &sql, FbTransaction *transaction)
{
    if (!m_attachment)
        throw DbError(QStringLiteral("Keine Datenbank verbunden"));
    // Holds the transaction only when the caller gave none. If the statement fails, the error
    // leaves before the commit below is reached; a transaction passed in is never committed here.
    std::unique_ptr<FbTransaction> own;
    if (!transaction) {
        own = std::make_unique<FbTransaction>(this);
        transaction = own.get();
    }
    const QByteArray text = sql.toUtf8();
    fb::Status st;
    m_attachment->execute(&st, transaction->handle(), 0, text.constData(), unsigned(m_params.dialect), nullptr,
                          nullptr, nullptr, nullptr);
    st.check(this);
    if (own)
        own->commit();
    // Metadata may have changed.
    clearStatementCache();
    m_tableInfos.clear();
}

QString FbConnection::serverFilePath()
{
    FbCursor q(this);
    q.sql() << QStringLiteral("select MON$DATABASE_NAME from MON$DATABASE");
    q.open();
    // An empty result gives an empty string instead of reading a field without a row.
    return q.eof() ? QString() : q.fieldByIndex(0).asString();
}

int FbConnection::attachedUserCount()
{
    if (!m_attachment)
        return 0;
    // The monitoring table shows a user without admin rights every attachment of the same user;
    // the database info item names only the asking attachment to such a user.
    TransactionOptions o;
    // The monitoring tables show one fixed picture per transaction, so each call uses a new one to
    // get a current count.
    o.readOnly = true;
    FbTransaction t(this, o);
    FbCursor q(this, &t);
    QString sql = QStringLiteral("select count(*) from MON$ATTACHMENTS where (MON$SYSTEM_FLAG = 0)");
    // The attachments the program's counts keep open are no users.
    QStringList own;
    for (qint64 id : FbBackgroundCount::attachmentIds(m_params.connectionString()))
        own << QString::number(id);
    // With the ids 12 and 15 the condition ends in "not in (12,15)". An empty list would be
    // invalid SQL, hence the test.
    if (!own.isEmpty())
        sql += QStringLiteral(" and MON$ATTACHMENT_ID not in (%1)").arg(own.join(QLatin1Char(',')));
    q.sql() << sql;
    q.open();
    const int count = q.fieldByIndex(0).asInteger();
    q.close();
    t.commit();
    return count;
}

FbEvents &FbConnection::events()
{
    if (!m_events)
        m_events = std::make_unique<FbEvents>(*this);
    return *m_events;
}

void FbConnection::clearStatementCache()
{
    // Raised first, so that a statement handed back from now on carries an older revision and is
    // deleted by releaseStatement() instead of entering the cache. That also covers statements
    // lent out at this moment, which are not in m_lru.
    ++m_metadataRevision;
    for (FbQuery *q : std::vector<FbQuery *>(m_queries))
        q->releaseKeptStatement();
    for (FbStatement *s : m_lru)
        delete s;
    m_lru.clear();
    // Holds iterators into m_lru, so the two must be emptied together.
    m_free.clear();
}

// The caller holds the returned statement until it passes it to releaseStatement(). The cache
// matches the exact text: a different space or letter case means a new prepare.
FbStatement *FbConnection::acquireStatement(FbTransaction &transaction, const QString &sql)
{
    if (!m_attachment)
        throw DbError(QStringLiteral("Keine Datenbank verbunden"));
    auto it = m_free.find(sql);
    if (it != m_free.end()) {
        FbStatement *s = *it.value();
        // The list entry goes first, because the hash entry holds the iterator needed to find it.
        // Once out of both, the statement cannot be lent a second time.
        m_lru.erase(it.value());
        m_free.erase(it);
        s->lent = true;
        return s;
    }
    auto stmt = std::make_unique<FbStatement>();
    stmt->metadataRevision = m_metadataRevision;
    stmt->sql = sql;
    const QByteArray text = sql.toUtf8();
    fb::Status st;
    stmt->statement = m_attachment->prepare(&st, transaction.handle(), 0, text.constData(), unsigned(m_params.dialect),
                                            Firebird::IStatement::PREPARE_PREFETCH_METADATA);
    // Cleared before the check raises the error, so the discarded object holds no handle.
    if (st.failed())
        stmt->statement = nullptr;
    st.check(this);
    stmt->type = stmt->statement->getType(&st);
    // A cancel can land on this call too: unchecked, the statement would pass for one without rows.
    st.check(this);
    Firebird::IMessageMetadata *in = stmt->statement->getInputMetadata(&st);
    st.check(this);
    stmt->input.read(in);
    Firebird::IMessageMetadata *out = stmt->statement->getOutputMetadata(&st);
    st.check(this);
    stmt->output.read(out);
    if (out) {
        const unsigned n = unsigned(stmt->output.columns.size());
        for (unsigned i = 0; i < n; ++i) {
            FieldInfo f;
            f.name = QString::fromUtf8(out->getAlias(&st, i));
            f.relation = QString::fromUtf8(out->getRelation(&st, i));
            f.column = QString::fromUtf8(out->getField(&st, i));
            f.nullable = out->isNullable(&st, i);
            st.check();
            const fb::Column &c = stmt->output.columns[i];
            f.type = fb::fieldType(c);
            // The engine gives decimal places as a negative scale: -2 becomes 2.
            f.scale = c.scale < 0 ? -c.scale : 0;
            // The column length counts bytes, the field size characters: 40 bytes give 10
            // characters in charset 4, and 30 bytes give 10 in charset 3. Other character sets are
            // counted as one byte per character.
            if (f.type == FieldType::String)
                f.size = int(c.charset == 4 ? c.length / 4 : (c.charset == 3 ? c.length / 3 : c.length));
            else
                f.size = int(c.length);
            // An expression such as count(*) comes from no table column, so there is nothing to
            // write back to.
            f.readOnly = f.relation.isEmpty() || f.column.isEmpty();
            if (f.name.isEmpty())
                f.name = f.column;
            stmt->fieldInfos << f;
        }
    }
    stmt->lent = true;
    // From here the caller owns the statement; until this line an error deletes it.
    return stmt.release();
}

void FbConnection::releaseStatement(FbStatement *statement)
{
    if (!statement)
        return;
    statement->lent = false;
    // One prepared before the metadata changed goes, or the next query of its text would get it.
    if (!m_attachment || m_cacheSize <= 0 || statement->metadataRevision != m_metadataRevision) {
        delete statement;
        return;
    }
    m_lru.push_front(statement);
    // List iterators stay valid while other entries come and go, which lets the hash point
    // straight into the list.
    m_free.insert(statement->sql, m_lru.begin());
    while (int(m_lru.size()) > m_cacheSize) {
        FbStatement *old = m_lru.back();
        // Removes by text and iterator, as other free statements of the same text must stay
        // findable. It has to come before pop_back(), which ends the iterator's life.
        m_free.remove(old->sql, std::prev(m_lru.end()));
        m_lru.pop_back();
        delete old;
    }
}

// Returns a reference into the hash, which a later insertion or clearing can invalidate; copy what
// is needed longer. A table without a primary key gives an empty list.
const TableInfo &FbConnection::tableInfo(const QString &table, FbTransaction &transaction)
{
    const QString key = table.toUpper();
    auto it = m_tableInfos.constFind(key);
    if (it != m_tableInfos.cend())
        return *it;
    TableInfo info;
    {
        FbCursor q(this, &transaction);
        q.sql() << QStringLiteral("select s.RDB$FIELD_NAME from RDB$RELATION_CONSTRAINTS c")
                << QStringLiteral("join RDB$INDEX_SEGMENTS s on s.RDB$INDEX_NAME = c.RDB$INDEX_NAME")
                << QStringLiteral("where c.RDB$RELATION_NAME = :T and c.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'")
                << QStringLiteral("order by s.RDB$FIELD_POSITION");
        q.param(QStringLiteral("T")) = table;
        // System names can come padded with blanks, so they are trimmed before anyone compares
        // them.
        for (q.open(); !q.eof(); q.next())
            info.primaryKey << q.fieldByIndex(0).asString().trimmed();
    }
    {
        FbCursor q(this, &transaction);
        q.sql() << QStringLiteral("select rf.RDB$FIELD_NAME, f.RDB$COMPUTED_BLR from RDB$RELATION_FIELDS rf")
                << QStringLiteral("join RDB$FIELDS f on f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE")
                << QStringLiteral("where rf.RDB$RELATION_NAME = :T");
        q.param(QStringLiteral("T")) = table;
        for (q.open(); !q.eof(); q.next()) {
            // A single column row proves the table; without one, exists stays false, and that
            // answer is cached too.
            info.exists = true;
            if (!q.fieldByIndex(1).isNull())
                info.computedColumns << q.fieldByIndex(0).asString().trimmed();
        }
    }
    return *m_tableInfos.insert(key, info);
}

// The lists only point to queries and transactions and do not own them, so each must be
// unregistered before it dies.
void FbConnection::registerQuery(FbQuery *query) { m_queries.push_back(query); }

void FbConnection::unregisterQuery(FbQuery *query)
{
    // Removing a pointer that is not in the list changes nothing.
    m_queries.erase(std::remove(m_queries.begin(), m_queries.end(), query), m_queries.end());
}

void FbConnection::registerTransaction(FbTransaction *transaction) { m_transactions.push_back(transaction); }

void FbConnection::unregisterTransaction(FbTransaction *transaction)
{
    m_transactions.erase(std::remove(m_transactions.begin(), m_transactions.end(), transaction), m_transactions.end());
}

void FbConnection::reportError(const FbError &error) { emit errorOccurred(error); }

} // namespace db
