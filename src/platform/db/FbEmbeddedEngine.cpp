/*
 * Builds a Firebird root inside the program's folder and points FIREBIRD at it. Most entries are
 * links to the installed engine, the character-set modules are copies, and firebird.conf is
 * generated from the installed one. The variable is set last, so a failure at an earlier step
 * leaves the environment untouched, though the folder may be partly filled.
 */
#include "FbEmbeddedEngine.h"

#include <QDir>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <dlfcn.h>
#include <firebird/Interface.h>

namespace db {

namespace {

// Entries that are linked as they are. firebird.conf and intl are absent because they are written
// and copied separately; linking the former would make the root use the installed mode.
const char *const kEngineFiles[] = {"plugins", "firebird.msg", "UDF", "lib", "plugins.conf", "databases.conf", "fbtrace.conf"};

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
            // Comments, blank lines and lines starting with "servermode" in any case are dropped,
            // so the line added at the end is the only one. If the installed file cannot be read,
            // the result is just the heading and that line.
            const QByteArray t = line.trimmed();
            if (t.isEmpty() || t.startsWith('#') || t.toLower().startsWith("servermode"))
                continue;
            out += t + '\n';
        }
    out += "ServerMode = SuperClassic\n";
    return out;
}

// Leaves an equal file alone. Otherwise QSaveFile writes a temporary file and puts it in place on
// commit, so another process starting now does not read half a configuration.
bool writeIfChanged(const QString &path, const QByteArray &content)
{
    QFile old(path);
    if (old.open(QIODevice::ReadOnly) && old.readAll() == content)
        return true;
    old.close();
    QSaveFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(content) == content.size() && f.commit();
}

// The character-set module must lie in our root itself: linked from the installed engine it is
// loaded but offers no character sets, and a database with ISO8859_1 columns cannot be read.
bool characterSetsCopied(const QString &installed, const QString &root)
{
    const QString from = installed + QStringLiteral("/intl");
    const QString to = root + QStringLiteral("/intl");
    // An installation without this folder has nothing to copy and counts as success.
    if (!QFileInfo::exists(from))
        return true;
    // With a link left in place, the copies below would land in the installed folder itself.
    if (QFileInfo(to).isSymLink())
        QFile::remove(to);
    if (!QDir().mkpath(to))
        return false;
    const QFileInfoList entries = QDir(from).entryInfoList(QDir::Files);
    for (const QFileInfo &e : entries) {
        const QString target = to + QLatin1Char('/') + e.fileName();
        const QFileInfo here(target);
        if (e.suffix() == QLatin1String("so")) {
            // A copy is kept only if it is a real file of the same size and not older than the
            // installed one; an updated engine therefore replaces it at the next start.
            if (here.exists() && !here.isSymLink() && here.size() == e.size() && here.lastModified() >= e.lastModified())
                continue;
            // QFile::copy() does not overwrite, so the old file or link has to go first.
            QFile::remove(target);
            if (!QFile::copy(e.absoluteFilePath(), target))
                return false;
        } else if (here.canonicalFilePath() != e.canonicalFilePath()) {
            QFile::remove(target);
            if (!QFile::link(e.absoluteFilePath(), target))
                return false;
        }
    }
    return true;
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
    // The first match wins, so an engine beside the loaded client library comes before the fixed
    // folders.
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
        // Compares where both paths really end. A link to a removed engine resolves to an empty
        // path, differs, and is renewed.
        if (QFileInfo(link).canonicalFilePath() == QFileInfo(target).canonicalFilePath())
            continue;
        // Removes a file or stale link but not a real folder; with such a folder in the way, the
        // link fails and the function gives up.
        QFile::remove(link);
        if (!QFile::link(target, link))
            return QString();
    }
    if (!characterSetsCopied(installed, root))
        return QString();
    if (!writeIfChanged(root + QStringLiteral("/firebird.conf"), configuration(installed)))
        return QString();
    qputenv("FIREBIRD", QFile::encodeName(root));
    return root;
}

} // namespace db
