#include "uUN_WindowsFunktionen.h"

#include "platform/core/FeroltException.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHash>
#include <QIcon>
#include <QMimeDatabase>
#include <QMutex>
#include <QPixmap>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStorageInfo>

// ---- Fonts

void SchriftartenErmitteln(QStringList &liste, bool vertikaleSchriftarten)
{
    QStringList variable, fixed;
    for (const QString &family : QFontDatabase::families()) {
        if (!vertikaleSchriftarten && family.contains(QLatin1Char('@')))
            continue;
        (QFontDatabase::isFixedPitch(family) ? fixed : variable) << family;
    }
    liste = variable + fixed;
}

bool IstSchriftartVorhanden(const QString &name)
{
    // Screen and printer share the one font configuration here.
    return QFontDatabase::families().contains(name);
}

// ---- Addresses and versions

bool IstIPAdresseGueltig(const QString &text)
{
    if (text.size() > 255 || text.count(QLatin1Char('.')) != 3)
        return false;
    for (const QChar c : text)
        if (c != QLatin1Char('.') && (c < QLatin1Char('0') || c > QLatin1Char('9')))
            return false;
    if (text.startsWith(QLatin1Char('0')))
        return false;
    const QStringList parts = text.split(QLatin1Char('.'));
    for (int i = 0; i < 4; ++i) {
        const QString &part = parts.at(i);
        if (part.isEmpty() || (i < 3 && part.size() > 3))
            return false;
        bool ok = false;
        const int value = part.toInt(&ok);
        if (!ok || value > 255)
            return false;
        // A part of zeros only stands for 0 ("192.168.000.1"); any other part has no leading zero.
        if (value != 0 && part.startsWith(QLatin1Char('0')))
            return false;
    }
    return true;
}

std::optional<quint64> VersionAlsZahlLesen(const QString &version)
{
    const QStringList parts = version.trimmed().split(QLatin1Char('.'));
    if (parts.size() != 4)
        return std::nullopt;
    quint64 number = 0;
    for (const QString &part : parts) {
        bool ok = false;
        const uint value = part.trimmed().toUInt(&ok);
        if (!ok || value > 0xFFFF)
            return std::nullopt;
        number = (number << 16) | value;
    }
    return number;
}

quint64 VersionAlsZahl(const QString &version)
{
    if (const std::optional<quint64> number = VersionAlsZahlLesen(version))
        return *number;
    throw FeroltException(QStringLiteral("'%1' ist keine gültige Versionsnummer.").arg(version));
}

int VersionenVergleichen(const QString &version1, const QString &version2)
{
    const quint64 a = VersionAlsZahl(version1);
    const quint64 b = VersionAlsZahl(version2);
    return a < b ? -1 : (a > b ? 1 : 0);
}

QString DateiVersionErmitteln(const QString &pfad)
{
    // Executables here carry no version resource; the program knows its own.
    if (!QCoreApplication::instance()
        || QFileInfo(pfad).canonicalFilePath() != QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath())
        return QString();
    QStringList parts = QCoreApplication::applicationVersion().split(QLatin1Char('.'), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return QString();
    while (parts.size() < 4)
        parts << QStringLiteral("0");
    return parts.mid(0, 4).join(QLatin1Char('.'));
}

// ---- Environment and shell information

bool UmgebungsvariablenAufloesen(QString &pfad, bool langeNamen)
{
    Q_UNUSED(langeNamen) // file names have no short form here
    if (pfad.isEmpty())
        return false;
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    static const QRegularExpression pattern(QStringLiteral(R"(%([A-Za-z_][A-Za-z0-9_]*)%|\$\{([A-Za-z_][A-Za-z0-9_]*)\}|\$([A-Za-z_][A-Za-z0-9_]*))"));
    QString result;
    qsizetype last = 0;
    auto it = pattern.globalMatch(pfad);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        QString name = m.captured(1);
        if (name.isEmpty())
            name = m.captured(2);
        if (name.isEmpty())
            name = m.captured(3);
        result += pfad.mid(last, m.capturedStart() - last);
        // Unknown variables stay as written.
        result += env.contains(name) ? env.value(name) : m.captured(0);
        last = m.capturedEnd();
    }
    result += pfad.mid(last);
    pfad = result;
    return true;
}

QString DateiTypBezeichnungErmitteln(const QString &pfad)
{
    if (pfad.trimmed().isEmpty())
        return QString();
    const QMimeType type = QMimeDatabase().mimeTypeForFile(pfad);
    return type.isValid() ? type.comment().left(80) : QString();
}

namespace {

struct IconCatalogue
{
    QMutex mutex;
    QHash<QString, int> indexByType;
    QList<QIcon> icons;
};

IconCatalogue &iconCatalogue()
{
    static IconCatalogue catalogue;
    return catalogue;
}

} // namespace

int SystemIconIndexErmitteln(const QString &pfad)
{
    const QMimeType type = QMimeDatabase().mimeTypeForFile(pfad);
    const QString key = type.isValid() ? type.name() : QStringLiteral("application/octet-stream");
    IconCatalogue &c = iconCatalogue();
    QMutexLocker lock(&c.mutex);
    if (const auto it = c.indexByType.constFind(key); it != c.indexByType.constEnd())
        return *it;
    QIcon icon = QIcon::fromTheme(type.iconName());
    if (icon.isNull())
        icon = QIcon::fromTheme(type.genericIconName());
    if (icon.isNull())
        icon = QFileIconProvider().icon(QFileIconProvider::File);
    c.icons << icon;
    const int index = int(c.icons.size() - 1);
    c.indexByType.insert(key, index);
    return index;
}

int TSystemBildListe::Anzahl() const
{
    IconCatalogue &c = iconCatalogue();
    QMutexLocker lock(&c.mutex);
    return int(c.icons.size());
}

QPixmap TSystemBildListe::Bild(int index) const
{
    IconCatalogue &c = iconCatalogue();
    QMutexLocker lock(&c.mutex);
    return index >= 0 && index < c.icons.size() ? c.icons.at(index).pixmap(m_groesse, m_groesse) : QPixmap();
}

const TSystemBildListe &SystemBildListeKlein()
{
    static const TSystemBildListe list(16);
    return list;
}

const TSystemBildListe &SystemBildListeGross()
{
    static const TSystemBildListe list(32);
    return list;
}

QString EigeneDateienOrdnerErmitteln() { return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation); }

// ---- Drives and space

namespace {

int driveType(const QStorageInfo &storage)
{
    const QString fs = QString::fromLatin1(storage.fileSystemType()).toLower();
    static const QStringList network {QStringLiteral("nfs"), QStringLiteral("nfs4"), QStringLiteral("cifs"), QStringLiteral("smb3"),
                                      QStringLiteral("smbfs"), QStringLiteral("9p"), QStringLiteral("afs")};
    if (network.contains(fs) || fs.startsWith(QLatin1String("fuse.")))
        return 4;
    if (fs == QLatin1String("iso9660") || fs == QLatin1String("udf"))
        return 5;
    if (fs == QLatin1String("tmpfs") || fs == QLatin1String("ramfs"))
        return 6;
    // A block device whose kernel entry says it can be removed (card readers, sticks).
    const QString device = QFileInfo(QString::fromLocal8Bit(storage.device())).fileName();
    if (!device.isEmpty()) {
        for (QString block = device; !block.isEmpty(); block.chop(1)) {
            QFile removable(QStringLiteral("/sys/block/%1/removable").arg(block));
            if (removable.open(QIODevice::ReadOnly))
                return removable.readAll().trimmed() == "1" ? 2 : 3;
        }
    }
    return fs.isEmpty() ? 0 : 3;
}

} // namespace

int LaufwerksDatenErmitteln(const QString &laufwerk, TDiskDaten &daten)
{
    if (laufwerk.trimmed().isEmpty() || !QFileInfo::exists(laufwerk))
        return -1;
    const QStorageInfo storage(laufwerk);
    if (!storage.isValid() || !storage.isReady() || storage.bytesTotal() <= 0)
        return -1;
    daten.Drive = storage.rootPath().endsWith(QLatin1Char('/')) ? storage.rootPath() : storage.rootPath() + QLatin1Char('/');
    daten.Volume = storage.name();
    daten.SerNr = quint32(qHash(storage.device()));
    daten.Groesse = double(storage.bytesTotal());
    daten.Frei = double(storage.bytesAvailable());
    daten.DTyp = driveType(storage);
    daten.Schutz = false;
    return 1;
}

bool FreienSpeicherplatzErmitteln(const QString &pfad, qint64 &frei, qint64 &gesamt)
{
    QFileInfo info(pfad);
    // The volume of the path's folder; a file not yet there still has one.
    QString folder = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
    while (!folder.isEmpty() && !QFileInfo(folder).isDir())
        folder = QFileInfo(folder).absolutePath() == folder ? QString() : QFileInfo(folder).absolutePath();
    const QStorageInfo storage(folder);
    if (folder.isEmpty() || !storage.isValid() || !storage.isReady())
        return false;
    frei = storage.bytesAvailable();
    gesamt = storage.bytesTotal();
    return true;
}

qint64 DateiGroesseErmitteln(const QString &pfad)
{
    const QFileInfo info(pfad);
    return info.isFile() ? info.size() : 0;
}

// ---- Other

bool IstExcelInstalliert()
{
    for (const char *program : {"localc", "libreoffice", "soffice", "gnumeric"})
        if (!QStandardPaths::findExecutable(QLatin1String(program)).isEmpty())
            return true;
    return false;
}
