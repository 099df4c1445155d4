/*
 * Builds requests for Firebird's service manager and takes its binary answers apart. FbServices
 * holds one service handle: attach() must come first, since start() and serverProperties() throw
 * DbError without it. An action such as shutdown() or backup() fills a start block, passes it to
 * start() and then calls output(), which collects the service's lines and waits for it to finish.
 * The two parse functions work on a plain byte buffer and need no server; an answer they can't
 * follow ends the reading and keeps what was read so far.
 */
#include "FbServices.h"

#include "DbError.h"
#include "FbApi.h"

#include <QThread>
#include <ibase.h>

namespace db {

namespace {

// Copies the block, so the result stays valid after the builder is gone.
QByteArray bytesOf(fb::Xpb &xpb) { return QByteArray(reinterpret_cast<const char *>(xpb.buffer()), int(xpb.length())); }

// The service manager sends numbers low byte first. Putting them together byte by byte works at
// odd addresses and on hosts of either byte order: 10 27 00 00 (hex) gives 10000.
int readInt(const unsigned char *p) { return int(p[0]) | (int(p[1]) << 8) | (int(p[2]) << 16) | (int(p[3]) << 24); }
int readShort(const unsigned char *p) { return int(p[0]) | (int(p[1]) << 8); }

// Reads the server's answer item by item; every length it states is checked against what is left
// of the buffer, and an item that does not fit ends the reading.
class Reader
{
public:
    Reader(const unsigned char *data, size_t size) : m_p(data), m_end(data + size) {}
    bool atEnd() const { return m_p >= m_end; }
    // Gives the next byte without moving on; byte() is the variant that consumes it. A false
    // result leaves `b` as it was.
    bool peek(unsigned char &b) const
    {
        if (atEnd())
            return false;
        b = *m_p;
        return true;
    }
    bool byte(unsigned char &b)
    {
        if (!peek(b))
            return false;
        ++m_p;
        return true;
    }
    bool integer(int &v)
    {
        if (left() < 4)
            return false;
        v = readInt(m_p);
        m_p += 4;
        return true;
    }
    // A text is a two-byte length followed by that many bytes of UTF-8: 03 00 61 62 63 gives "abc"
    // and moves on by 5. If it doesn't fit, neither `s` nor the position changes.
    bool text(QString &s)
    {
        if (left() < 2)
            return false;
        const size_t len = size_t(readShort(m_p));
        // The check above makes sure that left() is at least 2; without it this unsigned
        // subtraction would wrap to a huge number and let any length through.
        if (left() - 2 < len)
            return false;
        s = QString::fromUtf8(reinterpret_cast<const char *>(m_p + 2), qsizetype(len));
        m_p += 2 + len;
        return true;
    }

private:
    size_t left() const { return size_t(m_end - m_p); }
    const unsigned char *m_p;
    const unsigned char *m_end;
};

} // namespace

ServerProperties parseServerProperties(const unsigned char *data, size_t size)
{
    // Answer items that carry a single text, each with the member it fills. A new text item needs
    // a row here and an entry in the request list of serverProperties().
    static constexpr struct
    {
        unsigned char item;
        QString ServerProperties::*field;
    } texts[] = {
        {isc_info_svc_server_version, &ServerProperties::serverVersion}, {isc_info_svc_implementation, &ServerProperties::implementation},
        {isc_info_svc_get_env, &ServerProperties::rootPath},             {isc_info_svc_get_env_lock, &ServerProperties::lockPath},
        {isc_info_svc_get_env_msg, &ServerProperties::messagePath},      {isc_info_svc_user_dbpath, &ServerProperties::securityDatabase},
    };
    ServerProperties props;
    Reader r(data, size);
    unsigned char item = 0;
    QString ignored;
    while (r.byte(item) && item != isc_info_end) {
        bool ok = false;
        // This item holds a nested list with an end mark of its own, so it is read in an inner
        // loop. Database names are read only to step over them; otherwise their bytes would be
        // taken for item codes.
        if (item == isc_info_svc_svr_db_info) {
            unsigned char sub = 0;
            ok = true;
            while (ok && r.byte(sub) && sub != isc_info_flag_end) {
                if (sub == isc_spb_num_att)
                    ok = r.integer(props.attachments);
                else if (sub == isc_spb_num_db)
                    ok = r.integer(props.databases);
                else if (sub == isc_spb_dbname)
                    ok = r.text(ignored);
                else
                    ok = false;
            }
        } else {
            for (const auto &t : texts)
                if (t.item == item)
                    ok = r.text(props.*t.field);
        }
        // An unknown item has no known length, so the start of the next one can't be found.
        // Members not reached keep their defaults: 0 or an empty string.
        if (!ok)
            break;
    }
    return props;
}

bool parseServiceLines(const unsigned char *data, size_t size, QStringList &lines)
{
    Reader r(data, size);
    bool more = false;
    unsigned char item = 0;
    while (r.byte(item) && item != isc_info_end) {
        if (item == isc_info_svc_line) {
            QString line;
            if (!r.text(line))
                break;
            // An empty line is not added and does not set `more`. An answer holding nothing but an
            // empty line therefore returns false, which ends the reading loop in output().
            if (!line.isEmpty()) {
                lines << line;
                more = true;
            }
        } else if (item == isc_info_truncated || item == isc_info_svc_timeout || item == isc_info_data_not_ready) {
            // Buffer full, timeout and data not ready all mean that the service may still have
            // lines, so the caller has to query again even if this answer brought none.
            more = true;
        } else {
            break;
        }
    }
    return more;
}

FbServices::FbServices() = default;

FbServices::~FbServices()
{
    detach();
}

void FbServices::attach(const QString &host, int port, const QString &user, const QString &password)
{
    // Attaching again replaces the old handle. It is given up before the new attempt, so a failed
    // attach leaves the object detached, not on the former server.
    detach();
    fb::Xpb spb(Firebird::IXpbBuilder::SPB_ATTACH);
    if (!user.isEmpty())
        spb.string(isc_spb_user_name, user.toUtf8());
    if (!password.isEmpty())
        spb.string(isc_spb_password, password.toUtf8());
    // Restricts a local attach to the engine loaded into this process; other providers, such as
    // the network one, are not tried.
    if (host.isEmpty())
        spb.string(isc_spb_config, "Providers=Engine12");
    const QByteArray buffer = bytesOf(spb);
    // Host "db1" with port 3051 gives "db1/3051:service_mgr", with port 0 "db1:service_mgr"; an
    // empty host gives plain "service_mgr" and the port is ignored.
    QString target = QStringLiteral("service_mgr");
    if (!host.isEmpty())
        target = (port > 0 ? QStringLiteral("%1/%2:").arg(host).arg(port) : host + QLatin1Char(':')) + target;
    fb::Status st;
    m_service = fb::provider()->attachServiceManager(&st, target.toUtf8().constData(), unsigned(buffer.size()),
                                                     reinterpret_cast<const unsigned char *>(buffer.constData()));
    if (st.failed()) {
        // Cleared before check() throws, so isAttached() is false and the destructor has nothing
        // to detach.
        m_service = nullptr;
        st.check();
    }
}

void FbServices::detach()
{
    if (!m_service)
        return;
    fb::Status st;
    m_service->detach(&st);
    // A successful detach also gives up the interface; after a failed one the reference is still
    // ours and must be released here. The error is not raised, as the destructor comes through
    // here too.
    if (st.failed())
        m_service->release();
    m_service = nullptr;
}

ServerProperties FbServices::serverProperties()
{
    if (!m_service)
        throw DbError(QStringLiteral("Der Dienst des Datenbankservers ist nicht verbunden"));
    // The items asked for; parseServerProperties() must know each of them, because it stops at the
    // first one it doesn't.
    const unsigned char items[] = {isc_info_svc_svr_db_info, isc_info_svc_server_version, isc_info_svc_implementation,
                                   isc_info_svc_get_env,     isc_info_svc_get_env_lock,   isc_info_svc_get_env_msg,
                                   isc_info_svc_user_dbpath};
    std::vector<unsigned char> buf(16000);
    fb::Status st;
    m_service->query(&st, 0, nullptr, sizeof(items), items, unsigned(buf.size()), buf.data());
    st.check();
    return parseServerProperties(buf.data(), buf.size());
}

// Only sets the service going. The caller must follow with output() to learn that it has ended and
// to get errors that the service reports while running.
void FbServices::start(const QByteArray &spb)
{
    if (!m_service)
        throw DbError(QStringLiteral("Der Dienst des Datenbankservers ist nicht verbunden"));
    fb::Status st;
    m_service->start(&st, unsigned(spb.size()), reinterpret_cast<const unsigned char *>(spb.constData()));
    st.check();
}

// Call only after start(), which has made sure that there is a handle. Errors from a query are
// raised as exceptions and end the wait.
QStringList FbServices::output()
{
    // Reads the running service's lines until it ends; a property change ends with no line.
    QStringList lines;
    const unsigned char items[] = {isc_info_svc_line};
    std::vector<unsigned char> buf(32000);
    for (bool more = true; more;) {
        fb::Status st;
        m_service->query(&st, 0, nullptr, sizeof(items), items, unsigned(buf.size()), buf.data());
        st.check();
        more = parseServiceLines(buf.data(), buf.size(), lines);
    }
    // Property changes write nothing; wait until the service has really finished.
    const unsigned char running[] = {isc_info_svc_running};
    // Up to 3000 polls with 10 ms between them, so about 30 seconds plus the time of the queries.
    // The answer is the item byte followed by a four-byte number, 0 once the service has stopped;
    // an answer with another item ends the wait as well.
    for (int i = 0; i < 3000; ++i) {
        fb::Status st;
        m_service->query(&st, 0, nullptr, sizeof(running), running, unsigned(buf.size()), buf.data());
        st.check();
        if (buf[0] != isc_info_svc_running || readInt(buf.data() + 1) == 0)
            break;
        QThread::msleep(10);
    }
    return lines;
}

void FbServices::shutdown(const QString &database, ShutdownMode mode, int timeoutSeconds)
{
    fb::Xpb spb(Firebird::IXpbBuilder::SPB_START);
    // The action has to be the first entry of a start block; the entries after it are read as that
    // action's arguments.
    spb.tag(isc_action_svc_properties);
    spb.string(isc_spb_dbname, database.toUtf8());
    const int m = mode == ShutdownMode::Single ? isc_spb_prp_sm_single
                : mode == ShutdownMode::Full   ? isc_spb_prp_sm_full
                                               : isc_spb_prp_sm_multi;
    spb.byte(isc_spb_prp_shutdown_mode, static_cast<unsigned char>(m));
    spb.integer(isc_spb_prp_force_shutdown, timeoutSeconds);
    start(bytesOf(spb));
    // Waits for the property change, so that a caller can go on to work with the database in its
    // new mode; the lines are of no interest.
    output();
}

void FbServices::bringOnline(const QString &database)
{
    fb::Xpb spb(Firebird::IXpbBuilder::SPB_START);
    spb.tag(isc_action_svc_properties);
    spb.string(isc_spb_dbname, database.toUtf8());
    spb.byte(isc_spb_prp_online_mode, isc_spb_prp_sm_normal);
    start(bytesOf(spb));
    output();
}

void FbServices::setForcedWrites(const QString &database, bool on)
{
    fb::Xpb spb(Firebird::IXpbBuilder::SPB_START);
    spb.tag(isc_action_svc_properties);
    spb.string(isc_spb_dbname, database.toUtf8());
    // Sync makes the server write pages through to disk; async leaves them to the operating
    // system's cache, which is faster but can lose them in a power failure.
    spb.byte(isc_spb_prp_write_mode, on ? isc_spb_prp_wm_sync : isc_spb_prp_wm_async);
    start(bytesOf(spb));
    output();
}

void FbServices::setReservePageSpace(const QString &database, bool on)
{
    fb::Xpb spb(Firebird::IXpbBuilder::SPB_START);
    spb.tag(isc_action_svc_properties);
    spb.string(isc_spb_dbname, database.toUtf8());
    // With reserve on, data pages keep some room for later record versions; off fills them up,
    // which suits databases that are mostly read.
    spb.byte(isc_spb_prp_reserve_space, on ? isc_spb_prp_res : isc_spb_prp_res_use_full);
    start(bytesOf(spb));
    output();
}

QStringList FbServices::backup(const QString &database, const QString &backupFile)
{
    fb::Xpb spb(Firebird::IXpbBuilder::SPB_START);
    spb.tag(isc_action_svc_backup);
    spb.string(isc_spb_dbname, database.toUtf8());
    spb.string(isc_spb_bkp_file, backupFile.toUtf8());
    // Verbose makes the backup report its progress; those lines are what output() returns here.
    spb.tag(isc_spb_verbose);
    start(bytesOf(spb));
    return output();
}

QString clientLibraryVersion()
{
    // The major version is in the high byte and the minor in the low one: 0x0300 gives "3.0".
    const unsigned v = fb::util()->getClientVersion();
    return QStringLiteral("%1.%2").arg(v >> 8).arg(v & 0xFF);
}

} // namespace db
