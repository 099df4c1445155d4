/*
 * Searches, copies, moves, replaces and deletes files and folders, and adds helpers for paths,
 * version numbers, display texts and checksums. Copying and moving settle the final file name in
 * prepareTarget; overwriting goes through a temporary file that is renamed into place, so a failed
 * write leaves the old file whole. The delete routines build on each other: emptying a folder
 * deletes file by file, and deleting a file can take its emptied folder along. Most routines
 * report failure through their result and catch exceptions on the way.
 */
#include "uUN_DateiRoutinen.h"

#include "md5filehash.h"
#include "platform/core/LockedFile.h"
#include "platform/os/Trash.h"
#include "uUN_INIundRegistry.h"
#include "uUN_Standardmeldungen.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int MessageWidth = 500;

// "*.*" names every file, as on the system the masks come from.
QString qtMask(const QString &maske)
{
    // In Qt's wildcards "*.*" would demand a dot and miss names such as "README". An empty mask
    // finds every file too.
    return (maske.isEmpty() || maske == QLatin1String("*.*")) ? QStringLiteral("*") : maske;
}

QString withoutSlash(const QString &ordner)
{
    QString o = ordner;
    // A lone "/" is kept, since without it the root folder would turn into an empty name.
    while (o.size() > 1 && o.endsWith(QLatin1Char('/')))
        o.chop(1);
    return o;
}

QFontMetrics mainWindowMetrics() { return QFontMetrics(QApplication::font()); }

// Appends the folder's own files sorted by name and then goes down into the subfolders. The mask
// applies to files only, so subfolders are entered whatever their name. Hidden files are always
// listed; hiddenFolders only decides whether hidden folders are entered. A missing folder adds
// nothing.
void searchFiles(const QString &ordner, const QString &maske, QStringList &liste, bool rekursiv, bool hiddenFolders,
                 const std::function<QString(const QString &)> &decorate)
{
    const QDir dir(ordner);
    if (!dir.exists())
        return;
    const QString base = withTrailingSlash(ordner);
    for (const QString &name : dir.entryList({qtMask(maske)}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name))
        liste << decorate(base + name);
    if (!rekursiv)
        return;
    // Links to folders are not followed: a link to a parent would never end, and deleting
    // routines must not reach outside the folder.
    QDir::Filters folders = QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks;
    if (hiddenFolders)
        folders |= QDir::Hidden | QDir::System;
    for (const QString &sub : dir.entryList(folders, QDir::Name))
        searchFiles(base + sub, maske, liste, true, hiddenFolders, decorate);
}

bool removeFile(const QString &datei, bool papierkorb)
{
    if (papierkorb)
        return DateiInPapierkorbLoeschen(datei);
    return QFile::remove(datei);
}

} // namespace

// An empty name becomes "/", the root folder, so a caller has to rule out an empty folder
// beforehand.
QString withTrailingSlash(const QString &folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

void ZipEinstellungenInitialisieren(TZipEinstellungen &e) { e = TZipEinstellungen{}; }

// Adds to the list without clearing it and passes over hidden subfolders, unlike
// DateienEinesOrdnersAuflisten.
void DateienSuchen(const QString &ordner, const QString &maske, QStringList &liste, bool rekursiv)
{
    searchFiles(ordner, maske, liste, rekursiv, false, [](const QString &p) { return p; });
}

void DateienSuchenMitZusatz(const QString &ordner, const QString &maske, QStringList &liste, bool rekursiv,
                            const QString &zusatz, bool voranstellen)
{
    searchFiles(ordner, maske, liste, rekursiv, false,
                [&](const QString &p) { return voranstellen ? zusatz + p : p + zusatz; });
}

// Enters hidden subfolders too, which OrdnerInhaltLoeschen relies on to reach their files.
void DateienEinesOrdnersAuflisten(const QString &ordner, const QString &maske, QStringList &liste, bool rekursiv,
                                  bool leeren)
{
    if (leeren)
        liste.clear();
    searchFiles(ordner, maske, liste, rekursiv, true, [](const QString &p) { return p; });
}

// Gives bare names of the direct subfolders, not paths. False means no subfolders or no such
// folder.
bool UnterordnerAuflisten(const QString &ordner, QStringList &liste)
{
    liste.clear();
    liste = QDir(ordner).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    return !liste.isEmpty();
}

bool IstOrdnerLeer(const QString &ordner)
{
    // QDir takes an empty path for the current directory, so without this check an empty name
    // would be answered for the wrong folder. Hidden entries count as content, and a missing
    // folder is not empty.
    if (ordner.isEmpty())
        return false;
    const QDir dir(ordner);
    return dir.exists() && dir.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

// 0 is a file, 1 a folder, 2 nothing there. Links are followed, so a link whose target is gone
// gives 2.
int PfadArtErmitteln(const QString &pfad)
{
    const QFileInfo info(pfad);
    if (pfad.isEmpty() || !info.exists())
        return 2;
    return info.isDir() ? 1 : 0;
}

namespace {
// The target file of a copy or move: an existing folder receives the file under its own name.
// Its folder is created when missing.
QString prepareTarget(const QString &quelle, const QString &ziel)
{
    QString target = ziel;
    // A target ending with "/" names a folder, existing or not.
    if (ziel.endsWith(QLatin1Char('/')) && !VerzeichnisExistiert(ziel))
        VerzeichnisErstellen(ziel);
    if (QFileInfo(ziel).isDir())
        target = withTrailingSlash(ziel) + QFileInfo(quelle).fileName();
    const QString folder = QFileInfo(target).absolutePath();
    if (!VerzeichnisExistiert(folder))
        VerzeichnisErstellen(folder);
    return target;
}
} // namespace

bool DateiKopieren(const QString &quelle, const QString &ziel, bool ueberschreiben)
{
    try {
        if (!QFileInfo(quelle).isFile())
            return false;
        const QString target = prepareTarget(quelle, ziel);
        // Compared after prepareTarget, because a target folder can turn out to be the one the
        // source already lies in. Copying a file onto itself counts as a failure here, while
        // DateiVerschieben takes it as done.
        if (QFileInfo(target).absoluteFilePath() == QFileInfo(quelle).absoluteFilePath())
            return false;
        if (QFileInfo::exists(target)) {
            if (!ueberschreiben)
                return false;
            // QFile::copy refuses an existing target, so overwriting takes the way through a
            // temporary file.
            return DateiDurchKopieErsetzen(quelle, target);
        }
        return QFile::copy(quelle, target);
    } catch (...) {
        return false;
    }
}

namespace {
// Writes through `schreiben` into a new file beside `datei`, flushes it to disk and renames it
// over `datei`. Every write is checked (a full disk shows as a short write), so a failure leaves
// the old file whole and no temporary file behind. A replaced file keeps its mode, a new one gets `neu`.
bool ersetzen(const QString &datei, const std::function<bool(int)> &schreiben, mode_t neu)
{
    const QByteArray ziel = QFile::encodeName(QFileInfo(datei).absoluteFilePath());
    // The temporary file lies in the target's own folder because rename only works within one file
    // system. mkstemp replaces the six X in place, so vorlage then holds the real name.
    QByteArray vorlage = ziel + ".XXXXXX";
    const int fd = ::mkstemp(vorlage.data());
    if (fd < 0)
        return false;
    struct stat alt {};
    const mode_t rechte = ::stat(ziel.constData(), &alt) == 0 ? (alt.st_mode & 07777) : neu;
    // The data must reach the disk before the rename; otherwise a crash could leave the final name
    // on an incomplete file. Each step runs only if the one before succeeded.
    const bool ok = schreiben(fd) && ::fchmod(fd, rechte) == 0 && ::fsync(fd) == 0;
    // close stands first so that the handle is closed in every case, and its error counts as a
    // failed write. The rename comes last and is reached only when everything before it succeeded.
    if (::close(fd) != 0 || !ok || ::rename(vorlage.constData(), ziel.constData()) != 0) {
        ::unlink(vorlage.constData());
        return false;
    }
    return true;
}
} // namespace

bool DateiInhaltErsetzen(const QString &datei, const QByteArray &inhalt)
{
    // A new file is its user's alone, as the program's umask wants it (a fixed 0644 ignored that).
    return ersetzen(datei, [&](int fd) { return writeAllTo(fd, inhalt.constData(), inhalt.size()); }, mode_t(0600));
}

bool DateiDurchKopieErsetzen(const QString &quelle, const QString &ziel)
{
    QFile source(quelle);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    // A new copy is no more open than its origin: a company database's copy was world-readable.
    struct stat herkunft {};
    // Asked through the open handle, so the mode belongs to the very file being read. It only
    // matters for a new target, since ersetzen keeps the mode of an existing one.
    const mode_t neu = ::fstat(source.handle(), &herkunft) == 0 ? (herkunft.st_mode & 0777) : mode_t(0600);
    return ersetzen(ziel, [&](int fd) {
        QByteArray chunk;
        // Reads in pieces of 1 MiB to keep large files out of memory. An empty piece means the end
        // or a read error, and the error check after the loop tells them apart; without it a
        // half-read source would replace the target.
        while (!(chunk = source.read(1 << 20)).isEmpty())
            if (!writeAllTo(fd, chunk.constData(), chunk.size()))
                return false;
        return source.error() == QFileDevice::NoError;
    }, neu);
}

// An existing target is replaced by a copy, after which the source is deleted; otherwise a rename
// is tried first, then copy and delete.
bool DateiVerschieben(const QString &quelle, const QString &ziel, bool ueberschreiben)
{
    try {
        if (!QFileInfo(quelle).isFile())
            return false;
        const QString target = prepareTarget(quelle, ziel);
        if (QFileInfo(target).absoluteFilePath() == QFileInfo(quelle).absoluteFilePath())
            return true;
        if (QFileInfo::exists(target)) {
            if (!ueberschreiben)
                return false;
            // Across file systems rename fails: copy, and delete the source only once the copy stands.
            if (!DateiKopieren(quelle, target, true))
                return false;
            // False here can mean that the copy is in place but the source could not be removed.
            // The old target is already replaced, so there is nothing to go back to.
            return QFile::remove(quelle);
        }
        if (QFile::rename(quelle, target))
            return true;
        if (!QFile::copy(quelle, target))
            return false;
        // The target is new in this branch, so its copy can be taken back; the file then stays
        // only at its old place.
        if (!QFile::remove(quelle)) {
            QFile::remove(target);
            return false;
        }
        return true;
    } catch (...) {
        return false;
    }
}

bool DateiKopieUnterFreiemNamenAnlegen(const QString &datei, QString &neuerName)
{
    try {
        const QFileInfo info(datei);
        if (!info.isFile())
            return false;
        const QString folder = withTrailingSlash(info.absolutePath());
        const QString base = info.completeBaseName();
        // The number goes before the last extension: "brief.txt" becomes "brief1.txt", then
        // "brief2.txt", and "a.tar.gz" becomes "a.tar1.gz".
        const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
        int n = 1;
        do {
            neuerName = folder + base + QString::number(n++) + suffix;
        } while (QFileInfo::exists(neuerName));
        // Copies without overwriting, so a file that has taken the name since the test is not
        // replaced. neuerName is set even when the copy fails; the result decides whether it can
        // be used.
        return DateiKopieren(datei, neuerName, false);
    } catch (...) {
        neuerName.clear();
        return false;
    }
}

void OrdnerUmbenennen(const QString &alterPfad, const QString &neuerPfad)
{
    QDir().rename(withoutSlash(alterPfad), withoutSlash(neuerPfad));
}

// Takes files only; folders go to the trash through OrdnerLoeschen.
bool DateiInPapierkorbLoeschen(const QString &datei)
{
    return QFileInfo(datei).isFile() && Trash::moveToTrash(datei);
}

// frageArt picks the question and matters only when fragen is set; an unknown value then deletes
// nothing. Once a folder is to go as well, the result is that of the folder, so false does not
// prove that the file is still there.
bool DateiLoeschen(int frageArt, const QString &datei, bool fragen, bool leerenOrdnerLoeschen, bool papierkorb)
{
    if (datei.isEmpty() || !QFileInfo(datei).isFile())
        return false;
    if (fragen) {
        int answer = 0;
        const QFontMetrics fm = mainWindowMetrics();
        switch (frageArt) {
        case 0: answer = FrageDatenLoeschen(); break;
        case 1: answer = FrageDokumentLoeschen(datei, true, &fm, MessageWidth); break;
        case 2: answer = FrageDruckvorlagenLoeschen(datei, true, &fm, MessageWidth); break;
        default: return false;
        }
        if (answer != ferolt::ui::ButtonYes)
            return false;
    }
    try {
        if (!removeFile(datei, papierkorb))
            return false;
    } catch (...) {
        return false;
    }
    if (leerenOrdnerLoeschen) {
        // Cuts after the last slash. A bare file name gives an empty folder, which IstOrdnerLeer
        // answers with false, so no folder is deleted.
        const QString folder = datei.left(datei.lastIndexOf(QLatin1Char('/')) + 1);
        if (IstOrdnerLeer(folder))
            return OrdnerLoeschen(folder, false, papierkorb);
    }
    return true;
}

bool OrdnerLoeschen(const QString &ordner, bool fragen, bool papierkorb)
{
    if (ordner.isEmpty() || !QFileInfo(ordner).isDir())
        return false;
    if (fragen) {
        const QFontMetrics fm = mainWindowMetrics();
        if (FrageVerzeichnisLoeschen(ordner, true, &fm, MessageWidth) != ferolt::ui::ButtonYes)
            return false;
    }
    try {
        // With a slash at the end, a path to a link would mean the folder behind it; without it,
        // the link itself is tested and removed.
        const QString folder = withoutSlash(ordner);
        if (papierkorb)
            return Trash::moveToTrash(folder);
        // A link to a folder goes alone; the folder it points to is not ours to empty.
        if (QFileInfo(folder).isSymLink())
            return QFile::remove(folder);
        return QDir(folder).removeRecursively();
    } catch (...) {
        return false;
    }
}

bool OrdnerInhaltLoeschen(const QString &ordner, const QString &maske, bool fragen, bool ordnerLoeschen, bool papierkorb)
{
    QStringList files;
    // The whole list is gathered before the first deletion, so the search does not run through
    // folders that vanish meanwhile.
    DateienEinesOrdnersAuflisten(ordner, maske, files, true, true);
    bool all = true;
    for (const QString &f : std::as_const(files)) {
        // With fragen the question comes for each file. The first failure or refusal ends the loop
        // and makes the result false; an empty list counts as success.
        if (!DateiLoeschen(0, f, fragen, ordnerLoeschen, papierkorb)) {
            all = false;
            break;
        }
    }
    if (ordnerLoeschen)
        OrdnerLoeschen(withoutSlash(ordner), false, false);
    return all;
}

bool DateiImZielordnerVorhanden(const QString &quelle, const QString &ziel, bool meldung)
{
    // Everything after the last slash is ignored, so a folder needs its slash: "/b/neu/" looks in
    // "/b/neu/", but "/b/neu" looks in "/b/". The name tested is that of the source.
    const QString folder = ziel.left(ziel.lastIndexOf(QLatin1Char('/')) + 1);
    const QString name = QFileInfo(quelle).fileName();
    if (!QFileInfo::exists(folder + name))
        return false;
    if (meldung)
        MeldungFehler(QStringLiteral("Die Datei \"%1\" ist im ausgewählten Zielverzeichnis \"%2\" bereits vorhanden!"
                                     "%3%4Bitte geben Sie einen anderen, eindeutigen Dateinamen ein, um den Vorgang "
                                     "fortsetzen zu können.")
                          .arg(name, folder, QStringLiteral("\r\n"), QStringLiteral("\r\n")));
    return true;
}

bool IstDateiInBenutzung(const QString &datei, bool meldung)
{
    if (!QFileInfo(datei).isFile())
        return false;
    // Stays true when the file cannot be opened, so a file that cannot be examined is reported as
    // in use.
    bool inUse = true;
    const QByteArray path = QFile::encodeName(datei);
    int fd = ::open(path.constData(), O_RDWR | O_CLOEXEC);
    // A file this user may only read (a read-only medium, another's file) is not in use: its
    // locks are asked through a reading handle.
    if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS))
        fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        // Another program that holds a lock on the file is using it.
        struct flock lock = {};
        // Asks whether a write lock on the whole file could be set, without setting it. Another
        // process's read or write lock is in the way; if there is none, l_type comes back as
        // F_UNLCK. Locks held by this process are not reported, and POSIX releases them when the
        // handle is closed, so do not ask about a file this process has locked itself.
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        inUse = ::fcntl(fd, F_GETLK, &lock) != 0 || lock.l_type != F_UNLCK;
        ::close(fd);
    }
    if (inUse && meldung)
        MeldungFehler(QStringLiteral("Die Datei \"%1\" wird derzeit von einem anderen Programm verwendet!\n\r"
                                     "Bitte beenden Sie dieses Programm und wiederholen Sie den Vorgang.")
                          .arg(datei));
    return inUse;
}

// Creates a file as a trial, since permission bits alone do not show a read-only medium. An empty
// or missing folder counts as not writable.
bool IstOrdnerNichtBeschreibbar(const QString &ordner)
{
    if (ordner.isEmpty() || !QFileInfo(ordner).isDir())
        return true;
    const QString base = withTrailingSlash(ordner);
    QString probe;
    int n = 1;
    do {
        // Counts through "fertmp.001", "fertmp.002" and so on to a free name. NewOnly makes the
        // open fail if the name is taken after all, so no existing file is overwritten or removed.
        probe = base + QStringLiteral("fertmp.%1").arg(n++, 3, 10, QLatin1Char('0'));
    } while (QFileInfo::exists(probe));
    QFile file(probe);
    if (!file.open(QIODevice::NewOnly | QIODevice::WriteOnly))
        return true;
    file.close();
    file.remove();
    return false;
}

// Drops characters that file names cannot hold on common systems and cuts to 80 afterwards:
// "Angebot 3/4: neu?" becomes "Angebot 34 neu". The result is empty if nothing else was in the
// text.
QString GueltigenDateinamenErzeugen(const QString &text)
{
    QString result;
    for (QChar c : text)
        if (!QStringLiteral("\\/:*\"?><|").contains(c))
            result += c;
    return result.left(80);
}

QString UebergeordnetenOrdnerErmitteln(const QString &pfad)
{
    if (pfad.size() <= 3)
        return pfad;
    // Starts before the last character so that a closing slash is not taken for the separator:
    // "/a/b/" and "/a/b" both give "/a/". Paths of up to three characters, such as "C:/", count as
    // a root and come back unchanged.
    for (qsizetype i = pfad.size() - 2; i >= 0; --i)
        if (pfad[i] == QLatin1Char('/') || pfad[i] == QLatin1Char('\\'))
            return pfad.left(i + 1);
    return pfad;
}

// An address without a slash comes back whole, and one that ends in a slash gives an empty name.
QString UrlDateinameErmitteln(const QString &url) { return url.mid(url.lastIndexOf(QLatin1Char('/')) + 1); }

QString UrlMitSchraegstrichAbschliessen(const QString &url)
{
    if (url.isEmpty() || url.endsWith(QLatin1Char('/')))
        return url;
    return url + QLatin1Char('/');
}

void VersionsnummerZerlegen(const QString &version, int &haupt, int &neben, int &release, int &build)
{
    haupt = neben = release = build = 0;
    if (version.trimmed().isEmpty())
        return;
    const QStringList parts = version.split(QLatin1Char('.'));
    const QString rest = parts.size() > 3 ? parts.mid(3).join(QLatin1Char('.')) : QString();
    const QString texts[4] = {parts.value(0), parts.value(1), parts.value(2), rest};
    int *targets[4] = {&haupt, &neben, &release, &build};
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        const int v = texts[i].toInt(&ok);
        *targets[i] = ok ? v : 0;
    }
}

QString TextAufBreiteKuerzen(const QFontMetrics &canvas, quint16 breite, const QString &text)
{
    if (canvas.horizontalAdvance(text) <= breite)
        return text;
    const QString dots = QStringLiteral("...");
    // Takes off one character at a time until the rest fits with its dots. If not even one
    // character with dots fits, the full text comes back, so the result can be wider than breite.
    for (qsizetype n = text.size() - 1; n >= 1; --n) {
        const QString candidate = text.left(n) + dots;
        if (canvas.horizontalAdvance(candidate) <= breite)
            return candidate;
    }
    return text;
}

QString DateiPfadFuerAnzeigeKuerzen(const QString &pfad, const QFontMetrics &canvas, int breite)
{
    try {
        return PfadAufBreiteKuerzen(pfad, canvas, breite);
    } catch (...) {
        return pfad;
    }
}

namespace {
// Built at compile time: each entry is the effect of one byte value after eight single-bit steps
// of the reflected CRC-32. Value 128 is shifted down to 1 in seven steps, and the eighth makes it
// 0xEDB88320.
constexpr std::array<quint32, 256> crcTable = [] {
    std::array<quint32, 256> t{};
    for (quint32 i = 0; i < 256; ++i) {
        quint32 c = i;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[i] = c;
    }
    return t;
}();
} // namespace

// Returns 0 when the file cannot be opened or read, but an empty file also gives 0, as the start
// value is simply inverted back. A caller that has to tell these apart must test the file itself.
quint32 DateiCRC32Ermitteln(const QString &datei)
{
    QFile file(datei);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    quint32 crc = 0xFFFFFFFFu;
    char block[32768];
    for (;;) {
        const qint64 n = file.read(block, sizeof block);
        if (n < 0)
            return 0;
        if (n == 0)
            break;
        // The low byte of the running value, mixed with the next byte of the file, picks the entry
        // that replaces eight single-bit steps.
        for (qint64 i = 0; i < n; ++i)
            crc = (crc >> 8) ^ crcTable[(crc ^ quint8(block[i])) & 0xFF];
    }
    return ~crc;
}

// An empty text means there is no such file or it could not be read. The digits are upper case,
// which matters when comparing with a stored checksum.
QString DateiMD5Ermitteln(const QString &datei)
{
    if (!QFileInfo(datei).isFile())
        return QString();
    try {
        return MD5AlsText(MD5DerDatei(datei)).toUpper();
    } catch (...) {
        return QString();
    }
}
