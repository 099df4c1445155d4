#include "FbServices.h"

#include "DbError.h"
#include "FbApi.h"

#include <QThread>
#include <ibase.h>

namespace db {

namespace {

QByteArray bytesOf(fb::Xpb &xpb) { return QByteArray(reinterpret_cast<const char *>(xpb.buffer()), int(xpb.length())); }

int readInt(const unsigned char *p) { return int(p[0]) | (int(p[1]) << 8) | (int(p[2]) << 16) | (int(p[3]) << 24); }
int readShort(const unsigned char *p) { return int(p[0]) | (int(p[1]) << 8); }

} // namespace

FbServices::FbServices() = default;

FbServices::~FbServices()
{
    detach();
}

void FbServices::attach(const QString &host, int port, const QString &user, const QString &password)
{
    detach();
    fb::Xpb spb(Firebird::IXpbBuilder::SPB_ATTACH);
    if (!user.isEmpty())
        spb.string(isc_spb_user_name, user.toUtf8());
    if (!password.isEmpty())
        spb.string(isc_spb_password, password.toUtf8());
    if (host.isEmpty())
        spb.string(isc_spb_config, "Providers=Engine12");
    const QByteArray buffer = bytesOf(spb);
    QString target = QStringLiteral("service_mgr");
    if (!host.isEmpty())
        target = (port > 0 ? QStringLiteral("%1/%2:").arg(host).arg(port) : host + QLatin1Char(':')) + target;
    fb::Status st;
    m_service = fb::provider()->attachServiceManager(&st, target.toUtf8().constData(), unsigned(buffer.size()),
                                                     reinterpret_cast<const unsigned char *>(buffer.constData()));
    if (st.failed()) {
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
    if (st.failed())
        m_service->release();
    m_service = nullptr;
}

ServerProperties FbServices::serverProperties()
{
    if (!m_service)
        throw DbError(QStringLiteral("Der Dienst des Datenbankservers ist nicht verbunden"));
    const unsigned char items[] = {isc_info_svc_svr_db_info, isc_info_svc_server_version, isc_info_svc_implementation,
                                   isc_info_svc_get_env,     isc_info_svc_get_env_lock,   isc_info_svc_get_env_msg,
                                   isc_info_svc_user_dbpath};
    std::vector<unsigned char> buf(16000);
    fb::Status st;
    m_service->query(&st, 0, nullptr, sizeof(items), items, unsigned(buf.size()), buf.data());
    st.check();
    ServerProperties props;
    const unsigned char *p = buf.data();
    const unsigned char *end = p + buf.size();
    auto text = [&]() {
        const int len = readShort(p);
        p += 2;
        const QString s = QString::fromUtf8(reinterpret_cast<const char *>(p), len);
        p += len;
        return s;
    };
    while (p < end && *p != isc_info_end) {
        const unsigned char item = *p++;
        switch (item) {
        case isc_info_svc_svr_db_info:
            while (p < end && *p != isc_info_flag_end) {
                const unsigned char sub = *p++;
                if (sub == isc_spb_num_att) {
                    props.attachments = readInt(p);
                    p += 4;
                } else if (sub == isc_spb_num_db) {
                    props.databases = readInt(p);
                    p += 4;
                } else if (sub == isc_spb_dbname) {
                    text();
                } else {
                    p = end;
                }
            }
            ++p;
            break;
        case isc_info_svc_server_version: props.serverVersion = text(); break;
        case isc_info_svc_implementation: props.implementation = text(); break;
        case isc_info_svc_get_env: props.rootPath = text(); break;
        case isc_info_svc_get_env_lock: props.lockPath = text(); break;
        case isc_info_svc_get_env_msg: props.messagePath = text(); break;
        case isc_info_svc_user_dbpath: props.securityDatabase = text(); break;
        default: p = end; break;
        }
    }
    return props;
}

void FbServices::start(const QByteArray &spb)
{
    if (!m_service)
        throw DbError(QStringLiteral("Der Dienst des Datenbankservers ist nicht verbunden"));
    fb::Status st;
    m_service->start(&st, unsigned(spb.size()), reinterpret_cast<const unsigned char *>(spb.constData()));
    st.check();
}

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
        more = false;
        for (const unsigned char *p = buf.data(); p < buf.data() + buf.size() && *p != isc_info_end;) {
            const unsigned char item = *p++;
            if (item == isc_info_svc_line) {
                const int len = readShort(p);
                p += 2;
                if (len > 0) {
                    lines << QString::fromUtf8(reinterpret_cast<const char *>(p), len);
                    more = true;
                }
                p += len;
            } else if (item == isc_info_truncated || item == isc_info_svc_timeout || item == isc_info_data_not_ready) {
                more = true;
            } else {
                break;
            }
        }
    }
    // Property changes write nothing; wait until the service has really finished.
    const unsigned char running[] = {isc_info_svc_running};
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
    spb.tag(isc_action_svc_properties);
    spb.string(isc_spb_dbname, database.toUtf8());
    const int m = mode == ShutdownMode::Single ? isc_spb_prp_sm_single
                : mode == ShutdownMode::Full   ? isc_spb_prp_sm_full
                                               : isc_spb_prp_sm_multi;
    spb.byte(isc_spb_prp_shutdown_mode, static_cast<unsigned char>(m));
    spb.integer(isc_spb_prp_force_shutdown, timeoutSeconds);
    start(bytesOf(spb));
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
    spb.byte(isc_spb_prp_write_mode, on ? isc_spb_prp_wm_sync : isc_spb_prp_wm_async);
    start(bytesOf(spb));
    output();
}

void FbServices::setReservePageSpace(const QString &database, bool on)
{
    fb::Xpb spb(Firebird::IXpbBuilder::SPB_START);
    spb.tag(isc_action_svc_properties);
    spb.string(isc_spb_dbname, database.toUtf8());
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
    spb.tag(isc_spb_verbose);
    start(bytesOf(spb));
    return output();
}

} // namespace db
