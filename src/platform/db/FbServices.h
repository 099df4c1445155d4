#pragma once

#include <QString>
#include <QStringList>
#include <cstddef>

namespace Firebird {
class IService;
}

namespace db {

struct ServerProperties
{
    int attachments = 0; // attachments on the server
    int databases = 0;   // databases in use
    QString serverVersion;
    QString implementation;
    QString rootPath;
    QString lockPath;
    QString messagePath;
    QString securityDatabase;
};

// The version of the Firebird client library this process uses ("3.0"), which is also the
// embedded engine's.
QString clientLibraryVersion();

// The answers of the service manager, read with every stated length checked against the buffer.
ServerProperties parseServerProperties(const unsigned char *data, size_t size);
// Appends the output lines of a service answer; true when the service has more to say.
bool parseServiceLines(const unsigned char *data, size_t size, QStringList &lines);

enum class ShutdownMode { Multi, Single, Full };

// The service manager of a Firebird server (or of the embedded engine when no host is given):
// server properties, taking a database down and bringing it online, backups.
class FbServices
{
public:
    FbServices();
    ~FbServices();
    FbServices(const FbServices &) = delete;
    FbServices &operator=(const FbServices &) = delete;

    // Empty host: the local engine in this process.
    void attach(const QString &host, int port, const QString &user, const QString &password);
    void detach();
    bool isAttached() const { return m_service != nullptr; }

    ServerProperties serverProperties();
    // Forces other attachments off at once (after `timeoutSeconds`) and leaves the database in
    // the given mode; the owner and SYSDBA may still attach in single mode.
    void shutdown(const QString &database, ShutdownMode mode = ShutdownMode::Single, int timeoutSeconds = 0);
    void bringOnline(const QString &database);
    void setForcedWrites(const QString &database, bool on);
    void setReservePageSpace(const QString &database, bool on);
    // Runs a backup on the server into `backupFile` and gives its output lines.
    QStringList backup(const QString &database, const QString &backupFile);

private:
    void start(const QByteArray &spb);
    QStringList output();

    Firebird::IService *m_service = nullptr;
};

} // namespace db
