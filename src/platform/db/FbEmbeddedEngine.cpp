#include "FbEmbeddedEngine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <dlfcn.h>
#include <firebird/Interface.h>

namespace db {

namespace {

const char *const kEngineFiles[] = {"plugins", "intl", "firebird.msg", "UDF", "lib", "plugins.conf", "databases.conf",
                                     "fbtrace.conf"};

bool isRoot(const QString &folder)
{
    return QFileInfo::exists(folder + QStringLiteral("/plugins/libEngine12.so")) && QFileInfo::exists(folder + QStringLiteral("/firebird.msg"));
}

// The machine's settings without a mode of their own, then ours.
QByteArray configuration(const QString &installedRoot)
{
    QByteArray out = "# Written by the program at every start: the installed settings in SuperClassic mode.\n";
    QFile installed(installedRoot + QStringLiteral("/firebird.conf"));
    if (installed.open(QIODevice::ReadOnly))
        for (const QByteArray &line : installed.readAll().split('\n')) {
            const QByteArray t = line.trimmed();
            if (t.isEmpty() || t.startsWith('#') || t.toLower().startsWith("servermode"))
                continue;
            out += t + '\n';
        }
    out += "ServerMode = SuperClassic\n";
    return out;
}

bool writeIfChanged(const QString &path, const QByteArray &content)
{
    QFile old(path);
    if (old.open(QIODevice::ReadOnly) && old.readAll() == content)
        return true;
    old.close();
    QSaveFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(content) == content.size() && f.commit();
}

} // namespace

QString installedFirebirdRoot()
{
    QStringList candidates;
    // Where the client library lies names the engine beside it (Debian: <libdir>/firebird/3.0).
    Dl_info info{};
    if (dladdr(reinterpret_cast<void *>(&Firebird::fb_get_master_interface), &info) && info.dli_fname)
        candidates << QFileInfo(QString::fromLocal8Bit(info.dli_fname)).canonicalPath() + QStringLiteral("/firebird/3.0");
    candidates << QStringLiteral("/usr/lib/x86_64-linux-gnu/firebird/3.0") << QStringLiteral("/usr/lib/firebird/3.0")
               << QStringLiteral("/opt/firebird");
    for (const QString &c : std::as_const(candidates))
        if (isRoot(c))
            return QDir(c).absolutePath();
    return QString();
}

QString useSharedEmbeddedEngine(const QString &programFolder)
{
    if (!qEnvironmentVariableIsEmpty("FIREBIRD"))
        return QString();
    const QString installed = installedFirebirdRoot();
    if (installed.isEmpty())
        return QString();
    const QString root = QDir(programFolder).absoluteFilePath(QStringLiteral("Firebird"));
    if (!QDir().mkpath(root))
        return QString();
    for (const char *name : kEngineFiles) {
        const QString target = installed + QLatin1Char('/') + QLatin1String(name);
        const QString link = root + QLatin1Char('/') + QLatin1String(name);
        if (!QFileInfo::exists(target))
            continue;
        if (QFileInfo(link).canonicalFilePath() == QFileInfo(target).canonicalFilePath())
            continue;
        QFile::remove(link);
        if (!QFile::link(target, link))
            return QString();
    }
    if (!writeIfChanged(root + QStringLiteral("/firebird.conf"), configuration(installed)))
        return QString();
    qputenv("FIREBIRD", QFile::encodeName(root));
    return root;
}

} // namespace db
