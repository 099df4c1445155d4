/*
 * Wraps the Firebird client for the layer: shared interfaces, pooled status objects, the turning
 * of a failed status into an FbError, and a builder for parameter blocks. A call writes its
 * outcome into a Status; check() then builds the error from the status vector, clears the status
 * and hands the error to raise(), which throws. Xpb follows this pattern after its constructor's
 * builder request and after every insert or read, so a failed step never passes silently.
 */
#include "FbApi.h"

#include "FbConnection.h"

#include <ibase.h>

namespace db::fb {

Firebird::IMaster *master()
{
    static Firebird::IMaster *m = Firebird::fb_get_master_interface();
    return m;
}

Firebird::IUtil *util()
{
    static Firebird::IUtil *u = master()->getUtilInterface();
    return u;
}

Firebird::IProvider *provider()
{
    // The dispatcher lives as long as the process: the embedded engine is unloaded at exit.
    static Firebird::IProvider *p = master()->getDispatcher();
    return p;
}

namespace {
// Every database call takes a status; a few kept per thread spare the client's allocation.
struct SpareStatuses
{
    static constexpr size_t Most = 16;
    Firebird::IStatus *items[Most];
    size_t count = 0;
    ~SpareStatuses()
    {
        while (count > 0)
            items[--count]->dispose();
    }
};
thread_local SpareStatuses spares;
} // namespace

Firebird::IStatus *takeStatus()
{
    // The spares work as a stack: with count 3, items[2] is handed out and count becomes 2, so a
    // status in use is no longer in the pool.
    if (spares.count > 0)
        return spares.items[--spares.count];
    return master()->getStatus();
}

void giveStatus(Firebird::IStatus *status) noexcept
{
    if (spares.count < SpareStatuses::Most) {
        // Cleared before it is kept, because takeStatus() hands a spare out as it is; an old error
        // left in it would look like a failure of the next call.
        status->init();
        spares.items[spares.count++] = status;
    } else {
        status->dispose();
    }
}

bool isPlainIdentifier(const QString &name)
{
    // The empty test must come first, since at(0) needs a character.
    if (name.isEmpty() || !name.at(0).isLetter())
        return false;
    for (QChar c : name)
        if (!(c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$')))
            return false;
    return true;
}

FbError errorFromStatus(Firebird::IStatus *status)
{
    QList<qint64> codes;
    QStringList arguments;
    const intptr_t *v = status->getErrors();
    // The vector is read as pairs of kind and value up to isc_arg_end. Both are consumed before
    // the switch, so a kind that is not handled is still stepped over whole.
    for (const intptr_t *p = v; p && *p != isc_arg_end;) {
        const intptr_t kind = *p++;
        const intptr_t value = *p++;
        switch (kind) {
        case isc_arg_gds: codes << qint64(value); break;
        case isc_arg_string:
        case isc_arg_interpreted:
        case isc_arg_sql_state:
            if (kind != isc_arg_sql_state)
                arguments << QString::fromUtf8(reinterpret_cast<const char *>(value));
            break;
        case isc_arg_cstring:
            // length, pointer: the loop already took the length as value
            arguments << QString::fromUtf8(reinterpret_cast<const char *>(*p), int(value));
            // This kind takes three slots, not two; without the extra step the text pointer would
            // be read as the next kind.
            ++p;
            break;
        case isc_arg_number: arguments << QString::number(qint64(value)); break;
        default: break;
        }
    }
    char buffer[2048];
    util()->formatStatus(buffer, sizeof(buffer), status);
    // The codes belong to the text: callers and logs recognise errors by them, as they always have.
    QString message = QString::fromUtf8(buffer).trimmed();
    if (!codes.isEmpty()) {
        QStringList numbers;
        for (qint64 c : std::as_const(codes))
            numbers << QString::number(c);
        // Codes 10 and 20 add a last line ending in "10, 20".
        message += QStringLiteral("\nFehlercode: ") + numbers.join(QStringLiteral(", "));
    }
    const int sqlCode = v ? int(isc_sqlcode(reinterpret_cast<const ISC_STATUS *>(v))) : 0;
    char state[FB_SQLSTATE_SIZE] = {0};
    if (v)
        fb_sqlstate(state, reinterpret_cast<const ISC_STATUS *>(v));
    FbError error(message, codes, arguments, sqlCode, QString::fromLatin1(state));
    // Done while the error is built, so it also happens for callers of error() that never raise.
    if (error.isConsistencyError())
        noteConsistencyError(error);
    return error;
}

FbError Status::error() const { return errorFromStatus(const_cast<Firebird::CheckStatusWrapper *>(&m_wrapper)); }

void Status::check(FbConnection *announce)
{
    if (!failed())
        return;
    FbError e = error();
    // Cleared only after the error has been built from it, and before raise() throws, so the
    // status can be reused by whoever catches.
    m_wrapper.init();
    raise(std::move(e), announce);
}

void raise(FbError error, FbConnection *announce)
{
    // A statement the program cancelled itself (a count no longer wanted) is no error to log.
    if (!error.hasCode(FbError::Cancelled))
        error.record();
    // Announced before the throw, so the connection hears of the error before any handler up the
    // stack does.
    if (announce)
        announce->reportError(error);
    throw error;
}

Xpb::Xpb(unsigned kind)
{
    m_builder = util()->getXpbBuilder(&m_status, kind, nullptr, 0);
    m_status.check();
}

Xpb::~Xpb()
{
    if (m_builder)
        m_builder->dispose();
}

void Xpb::tag(unsigned char t)
{
    m_builder->insertTag(&m_status, t);
    m_status.check();
}

void Xpb::integer(unsigned char t, int v)
{
    m_builder->insertInt(&m_status, t, v);
    m_status.check();
}

void Xpb::byte(unsigned char t, unsigned char v)
{
    // Stored with a length of one byte, unlike integer(), which inserts a whole int.
    m_builder->insertBytes(&m_status, t, &v, 1);
    m_status.check();
}

void Xpb::bigint(unsigned char t, qint64 v)
{
    m_builder->insertBigInt(&m_status, t, v);
    m_status.check();
}

void Xpb::string(unsigned char t, const QByteArray &v)
{
    // No length is passed, so the text ends at its first zero byte; data that may contain zeros
    // goes through bytes().
    m_builder->insertString(&m_status, t, v.constData());
    m_status.check();
}

void Xpb::bytes(unsigned char t, const QByteArray &v)
{
    m_builder->insertBytes(&m_status, t, v.constData(), unsigned(v.size()));
    m_status.check();
}

unsigned Xpb::length()
{
    const unsigned n = m_builder->getBufferLength(&m_status);
    m_status.check();
    return n;
}

const unsigned char *Xpb::buffer()
{
    // The memory belongs to the builder: use it while this Xpb lives, and fetch it again after a
    // further insert.
    const unsigned char *b = m_builder->getBuffer(&m_status);
    m_status.check();
    return b;
}

} // namespace db::fb
