// Host names, addresses, reachability.
#include "uUN_WindowsFunktionen.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QHostInfo>
#include <QNetworkInformation>
#include <QNetworkInterface>
#include <QSysInfo>

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <netinet/ip.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

QString ComputerNameErmitteln()
{
    const QString name = QSysInfo::machineHostName().trimmed();
    // The short name, as other workstations address this one.
    return name.section(QLatin1Char('.'), 0, 0);
}

bool LokaleIPAdressenErmitteln(QStringList &liste)
{
    liste.clear();
    for (const QNetworkInterface &iface : QNetworkInterface::allInterfaces()) {
        if (!(iface.flags() & QNetworkInterface::IsUp) || (iface.flags() & QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry &entry : iface.addressEntries())
            if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol)
                liste << entry.ip().toString();
    }
    return true;
}

namespace {

bool firstIPv4(const QString &hostName, QHostAddress &address)
{
    const QString name = hostName.trimmed().isEmpty() ? QHostInfo::localHostName() : hostName.trimmed();
    QHostAddress literal;
    if (literal.setAddress(name) && literal.protocol() == QAbstractSocket::IPv4Protocol) {
        address = literal;
        return true;
    }
    const QHostInfo info = QHostInfo::fromName(name);
    if (info.error() != QHostInfo::NoError)
        return false;
    for (const QHostAddress &a : info.addresses())
        if (a.protocol() == QAbstractSocket::IPv4Protocol) {
            address = a;
            return true;
        }
    return false;
}

quint16 icmpChecksum(const void *data, size_t size)
{
    const auto *bytes = static_cast<const uint8_t *>(data);
    uint32_t sum = 0;
    for (size_t i = 0; i + 1 < size; i += 2)
        sum += uint32_t(bytes[i] << 8 | bytes[i + 1]);
    if (size % 2)
        sum += uint32_t(bytes[size - 1] << 8);
    while (sum >> 16)
        sum = (sum & 0xFFFF) + (sum >> 16);
    return htons(quint16(~sum));
}

} // namespace

bool IPAdresseErmitteln(const QString &hostName, QString &adresse)
{
    QHostAddress address;
    if (!firstIPv4(hostName, address))
        return false;
    adresse = address.toString();
    return true;
}

QString HostNameErmitteln(const QString &ipAdresse)
{
    QHostAddress address;
    if (!address.setAddress(ipAdresse.trimmed()))
        return QString();
    const QHostInfo info = QHostInfo::fromName(address.toString());
    if (info.error() != QHostInfo::NoError || info.hostName() == address.toString())
        return QString();
    return info.hostName();
}

bool HostAnpingen(const QString &hostName, int timeoutMs)
{
    if (timeoutMs <= 0)
        timeoutMs = 1200;
    QHostAddress address;
    if (hostName.trimmed().isEmpty() || !firstIPv4(hostName, address))
        return false;
    // An unprivileged ping socket where the system allows it, a raw socket otherwise.
    bool raw = false;
    int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP);
    if (fd < 0) {
        fd = ::socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_ICMP);
        raw = true;
    }
    if (fd < 0)
        return false;
    sockaddr_in target {};
    target.sin_family = AF_INET;
    target.sin_addr.s_addr = htonl(address.toIPv4Address());
    const quint16 id = quint16(::getpid() & 0xFFFF);
    const quint16 sequence = 1;
    icmphdr request {};
    request.type = ICMP_ECHO;
    request.un.echo.id = htons(id);
    request.un.echo.sequence = htons(sequence);
    request.checksum = icmpChecksum(&request, sizeof request);
    bool answered = false;
    if (::sendto(fd, &request, sizeof request, 0, reinterpret_cast<sockaddr *>(&target), sizeof target) == ssize_t(sizeof request)) {
        QElapsedTimer timer;
        timer.start();
        while (!answered && timer.elapsed() < timeoutMs) {
            pollfd p {fd, POLLIN, 0};
            if (::poll(&p, 1, int(timeoutMs - timer.elapsed())) <= 0)
                break;
            uint8_t buffer[1500];
            sockaddr_in from {};
            socklen_t fromSize = sizeof from;
            const ssize_t n = ::recvfrom(fd, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr *>(&from), &fromSize);
            if (n <= 0 || from.sin_addr.s_addr != target.sin_addr.s_addr)
                continue;
            size_t offset = 0;
            if (raw)
                offset = size_t(reinterpret_cast<const iphdr *>(buffer)->ihl) * 4;
            if (size_t(n) < offset + sizeof(icmphdr))
                continue;
            icmphdr reply;
            memcpy(&reply, buffer + offset, sizeof reply);
            // The kernel sets its own id on ping sockets; the sequence tells our answer.
            answered = reply.type == ICMP_ECHOREPLY && ntohs(reply.un.echo.sequence) == sequence && (!raw || ntohs(reply.un.echo.id) == id);
        }
    }
    ::close(fd);
    return answered;
}

int InternetVerbindungPruefen()
{
    if (!QNetworkInformation::instance() && !QNetworkInformation::loadDefaultBackend())
        return 254;
    const QNetworkInformation *info = QNetworkInformation::instance();
    if (!info || !info->supports(QNetworkInformation::Feature::Reachability))
        return 254;
    switch (info->reachability()) {
    case QNetworkInformation::Reachability::Online: return 0;
    case QNetworkInformation::Reachability::Unknown: return 254;
    default: return 253;
    }
}

void NetzwerkRessourcenAuflisten(int ressourcenTyp, int anzeigeTypFilter, QList<QPair<QString, int>> &liste)
{
    Q_UNUSED(ressourcenTyp)
    Q_UNUSED(anzeigeTypFilter)
    Q_UNUSED(liste)
}
