/*
 * Decides, without any window, how the file and folder dialogs treat paths, filters, names,
 * previews and pasted or newly created items. Comparisons that have to see through links go
 * through resolvedPath, on which isInsideFolder, isMountPoint, pasteInto and CreatedItems::cleanUp
 * rest. The free functions keep nothing between calls and ask the disk anew, so an answer such as
 * a free name holds only until something else changes the folder. CreatedItems is the one holder
 * of state: a dialog records what it made, and cleanUp settles and empties both lists at the end.
 */
#include "FileDialogRules.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DateiFilter.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DateiRoutinen.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeDatabase>
#include <QStorageInfo>

#include <algorithm>

namespace filedialog {

// An empty path stays empty, so that "no folder" does not turn into the root "/". A path that
// already ends in "/" comes back unchanged, so calling it twice does no harm.
QString withSlash(const QString &path)
{
    if (path.isEmpty() || path.endsWith(QLatin1Char('/')))
        return path;
    return path + QLatin1Char('/');
}

QString withoutSlash(const QString &path)
{
    QString p = path;
    // The size test protects the root: "/a//" shrinks to "/a", but "/" stays "/" instead of
    // becoming empty.
    while (p.size() > 1 && p.endsWith(QLatin1Char('/')))
        p.chop(1);
    return p;
}

namespace {

void addFilterList(QList<FilterEntry> &out, const TDateiFilter &filter)
{
    for (const TDateiFilterEintrag &e : filter.dfDateiFilter)
        out << FilterEntry{e.TypBezeichnung, e.DateiFilter};
}

// The extension a filter pattern asks for: the part after its first "*", or the whole pattern.
QString patternExtension(const QString &pattern)
{
    const int star = pattern.indexOf(QLatin1Char('*'));
    return star < 0 ? pattern : pattern.mid(star + 1);
}

// The file's extension with its dot; empty without one.
QString extensionOf(const QString &fileName)
{
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : fileName.mid(dot);
}

} // namespace

QList<FilterEntry> filterEntries(const TOeffnenDialogEingabeParameter &parameter)
{
    QList<FilterEntry> out;
    // The caller's string becomes a single entry, with all patterns separated by ";" in one value;
    // fileMatchesFilter takes them apart later.
    if (!parameter.DateiFilterString.isEmpty()) {
        out << FilterEntry{QStringLiteral("Dateitypauswahl (") + parameter.DateiFilterString + QLatin1Char(')'),
                           parameter.DateiFilterString};
        return out;
    }
    switch (parameter.DateiFilterTyp) {
    case dftNurGrafikDateien: {
        TGrafikDateiFilter filter(false);
        filter.DateiFilterEinlesen();
        addFilterList(out, filter);
        break;
    }
    case dftNurDruckvorlagen:
        out << FilterEntry{QStringLiteral("Druckvorlagen (*") + QStringLiteral(".fkrf") + QLatin1Char(')'),
                           QStringLiteral("*.fkrf")};
        break;
    case dftNurGrafikDateienFuerDatenbank: {
        TGrafikDateiFilter filter(true);
        filter.DateiFilterEinlesen();
        addFilterList(out, filter);
        break;
    }
    case dftNurBriefImportDokumente: {
        TBriefDateiFilter filter;
        filter.DateiFilterEinlesen(bdftImport);
        addFilterList(out, filter);
        break;
    }
    default:
        break;
    }
    // Also reached when a filter class has delivered no entries, so the filter box is never left
    // empty.
    if (out.isEmpty())
        out << FilterEntry{QStringLiteral("Alle Dateien (*.*)"), QStringLiteral("*.*")};
    return out;
}

bool fileMatchesFilter(const QString &fileName, bool isFolder, const QString &filterValue)
{
    if (isFolder || filterValue == QLatin1String("*.*"))
        return true;
    QStringList wanted;
    if (!filterValue.contains(QLatin1Char(';')))
        wanted << extensionOf(filterValue);
    else
        for (const QString &pattern : filterValue.split(QLatin1Char(';')))
            wanted << patternExtension(pattern);
    const QString extension = extensionOf(fileName);
    // With "*.jpg;*.png" the wanted list is ".jpg" and ".png"; "Foto.PNG" has the extension ".PNG"
    // and matches the second one, as case is ignored.
    return std::any_of(wanted.cbegin(), wanted.cend(), [&](const QString &w) {
        return w.compare(extension, Qt::CaseInsensitive) == 0;
    });
}

// Walks up from the whole path to the deepest part that exists, collecting the missing names in
// tail, and joins them again below the canonical folder. If "/a/link" points to "/data" and holds
// no "neu", then "/a/link/neu/x.txt" becomes "/data/neu/x.txt".
QString resolvedPath(const QString &path)
{
    if (path.isEmpty())
        return path;
    QString clean = QDir::cleanPath(QDir(path).absolutePath());
    // Resolve the deepest part that exists; what lies below it cannot be a link.
    QString head = clean;
    QString tail;
    int links = 0;
    while (!head.isEmpty()) {
        // canonicalFilePath is empty for anything that does not exist, and also for a link whose
        // target is missing; the two cases are told apart below.
        const QFileInfo info(head);
        const QString canonical = info.canonicalFilePath();
        if (!canonical.isEmpty())
            return tail.isEmpty() ? canonical : QDir::cleanPath(canonical + QLatin1Char('/') + tail);
        // A link to nothing yet: what is written through it lands at its target.
        if (info.isSymLink() && ++links <= 40) {
            head = QDir::cleanPath(info.symLinkTarget());
            continue;
        }
        // One name moves from head to the front of tail in each round. A slash at position 0 means
        // that only the root is left above: for "/neu/x" with "/neu" missing, the cleaned path is
        // already the answer.
        const int slash = head.lastIndexOf(QLatin1Char('/'));
        if (slash <= 0)
            break;
        tail = tail.isEmpty() ? head.mid(slash + 1) : head.mid(slash + 1) + QLatin1Char('/') + tail;
        head = head.left(slash);
    }
    return clean;
}

// Both sides are resolved in the same way before they are compared as text. For the root,
// withSlash leaves "/" as it is, so every absolute path counts as inside it.
bool isInsideFolder(const QString &path, const QString &folder)
{
    if (path.isEmpty() || folder.isEmpty())
        return false;
    const QString p = resolvedPath(path);
    const QString f = resolvedPath(folder);
    return p == f || p.startsWith(withSlash(f));
}

QString typedPath(const QString &typed, const QString &currentFolder)
{
    QString t = typed.trimmed();
    if (t.isEmpty() || t.compare(QString::fromUtf16(ComputerText), Qt::CaseInsensitive) == 0)
        return QString();
    // Only "~" alone or followed by "/" means the home folder; "~abc" is an ordinary relative
    // name. mid(1) keeps the slash, so "~/Bilder" becomes the home path plus "/Bilder".
    if (t == QLatin1String("~") || t.startsWith(QLatin1String("~/")))
        t = QDir::homePath() + t.mid(1);
    // In the folder "/home/x" the text "../y" first becomes "/home/x/../y", which cleanPath below
    // shortens to "/home/y". Without a current folder, the home folder serves as the base.
    if (QDir::isRelativePath(t))
        t = QDir(currentFolder.isEmpty() ? QDir::homePath() : currentFolder).filePath(t);
    return withoutSlash(QDir::cleanPath(t));
}

// The flag alone locks nothing: a start folder that is not given or does not exist leaves the user
// free to browse.
bool startFolderLocked(const TOeffnenDialogEingabeParameter &parameter)
{
    return parameter.RootVerzeichnisEbeneNichtUebergehbar && !parameter.RootVerzeichnisUebergeben.isEmpty()
        && QFileInfo(parameter.RootVerzeichnisUebergeben).isDir();
}

QString startFolder(const TOeffnenDialogEingabeParameter &parameter)
{
    const QString given = parameter.RootVerzeichnisUebergeben;
    // Has to come before QDir, which would take an empty path for the working directory of the
    // process.
    if (given.isEmpty())
        return QString();
    return withoutSlash(QDir::cleanPath(QDir(given).absolutePath()));
}

QString folderViolationText(const QString &startFolder)
{
    // Both places are filled in one call, so a folder name that itself contains "%1" or "%2" is
    // not taken for a place to fill.
    return QStringLiteral("Falsche Ordnerebene.%1\"%2\" darf nicht unterschritten werden.")
        .arg(QStringLiteral("\r\n"), startFolder);
}

bool isMountPoint(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QString p = resolvedPath(path);
    // QStorageInfo describes the volume that holds the path, whatever its depth. For
    // "/media/usb/Bilder" the root is "/media/usb", which differs from the path, so only
    // "/media/usb" itself is a mount point.
    const QStorageInfo volume(p);
    return volume.isValid() && withoutSlash(volume.rootPath()) == withoutSlash(p);
}

QList<ComputerPlace> computerPlaces()
{
    QList<ComputerPlace> places{{QStringLiteral("Dateisystem"), QStringLiteral("/")},
                                {QStringLiteral("Persönlicher Ordner"), QDir::homePath()}};
    // Volumes a user keeps files on; the kernel's own file systems stay out.
    static const QStringList skipped{QStringLiteral("/proc"), QStringLiteral("/sys"), QStringLiteral("/dev"),
                                     QStringLiteral("/run"), QStringLiteral("/boot"), QStringLiteral("/snap")};
    for (const QStorageInfo &v : QStorageInfo::mountedVolumes()) {
        const QString root = v.rootPath();
        // The root is left out here because it is already the first entry of the list.
        if (!v.isValid() || !v.isReady() || root == QLatin1String("/"))
            continue;
        // Compared with the slash added, so that "/devel" is not skipped because of "/dev".
        const bool kernel = std::any_of(skipped.cbegin(), skipped.cend(), [&](const QString &s) {
            return root == s || root.startsWith(s + QLatin1Char('/'));
        });
        // Removable drives are often mounted below "/run/media/", so these stay although "/run" is
        // skipped.
        if (kernel && !root.startsWith(QLatin1String("/run/media/")))
            continue;
        // These live in memory and lose their files when the machine stops.
        if (v.fileSystemType() == "tmpfs" || v.fileSystemType() == "devtmpfs")
            continue;
        // A volume without a name of its own is listed by its mount path.
        const QString name = v.displayName().isEmpty() || v.displayName() == root ? root : v.displayName();
        places << ComputerPlace{name, root};
    }
    return places;
}

// Only looks for a name and creates nothing, so the caller still has to make the item before
// someone else takes the name.
QString freeName(const QString &folder, const QString &name, bool forFolder)
{
    const QDir dir(folder);
    auto taken = [&](const QString &candidate) {
        const QFileInfo info(dir.filePath(candidate));
        return forFolder ? info.isDir() : (info.exists() && !info.isDir());
    };
    QString candidate = name;
    // Each try starts from the original name, so the second one is "x (2)" and not "x (1) (2)".
    for (int n = 1; taken(candidate); ++n)
        candidate = QStringLiteral("%1 (%2)").arg(name).arg(n);
    return candidate;
}

QString freeFolderNameWithoutBlank(const QString &folder, const QString &name)
{
    const QDir dir(folder);
    QString candidate = name;
    for (int n = 1; QFileInfo(dir.filePath(candidate)).isDir(); ++n)
        candidate = name + QLatin1Char('(') + QString::number(n) + QLatin1Char(')');
    return candidate;
}

QString DateiTypBeschreibung(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return QString();
    if (info.isDir())
        return QStringLiteral("Dateiordner");
    // The MIME database goes by the name and, where that does not settle it, by the content of the
    // file.
    return QMimeDatabase().mimeTypeForFile(info).comment();
}

TDateiSystemEintrag entryFor(const QString &path)
{
    // The closing slash has to go first, because fileName() is empty for "/a/b/". This way the
    // entry gets the Name "b", the Pfad "/a/" and the KomplettPfad "/a/b".
    const QFileInfo info(withoutSlash(path));
    TDateiSystemEintrag e;
    e.Name = info.fileName();
    e.Pfad = withSlash(info.absolutePath());
    e.GroesseInByte = info.isFile() ? info.size() : 0;
    e.Typ = DateiTypBeschreibung(info.absoluteFilePath());
    e.KomplettPfad = e.Pfad + e.Name;
    return e;
}

// Name stays empty, so Pfad plus Name still gives the folder; cleanUp relies on this when it
// compares entries.
TDateiSystemEintrag folderItselfEntry(const QString &folder)
{
    TDateiSystemEintrag e;
    e.Pfad = withSlash(folder);
    e.KomplettPfad = e.Pfad;
    return e;
}

PreviewKind previewKind(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile() || info.size() == 0)
        return PreviewKind::None;
    const QString ext = info.suffix().toLower();
    static const QStringList text{"c", "cpp", "h", "hpp", "pas", "dpr", "ini", "log", "txt", "sql",
                                  "xml", "xsl", "php", "php2", "php3", "asp", "pl", "plg"};
    static const QStringList html{"htm", "html", "shtml", "xhtml", "shtm", "stm", "htt", "htx"};
    if (text.contains(ext))
        return PreviewKind::Text;
    if (html.contains(ext))
        return PreviewKind::Html;
    // Asked before the picture formats, since a Qt image plugin can offer pdf as a picture as
    // well.
    if (ext == QLatin1String("pdf"))
        return PreviewKind::Pdf;
    // The list depends on the image plugins that are installed, so the same file can have a
    // preview on one computer and none on another.
    if (!ext.isEmpty() && QImageReader::supportedImageFormats().contains(ext.toLatin1()))
        return PreviewKind::Picture;
    return PreviewKind::None;
}

namespace {

// Copies a file, a link or a whole folder and stops with false at the first failure; what was
// copied until then stays at the target.
bool copyTree(const QString &source, const QString &target)
{
    const QFileInfo info(source);
    // Links are made anew instead of followed, so a link back to a parent folder cannot lead into
    // an endless copy. symLinkTarget gives an absolute path, which stays right at the new place.
    if (!info.isDir() || info.isSymLink())
        return info.isSymLink() ? QFile::link(info.symLinkTarget(), target) : QFile::copy(source, target);
    if (!QDir().mkpath(target))
        return false;
    const QDir dir(source);
    // Hidden brings the dot files and System the broken links. Both are needed because a move
    // deletes the source afterwards, and whatever was passed over here would be lost.
    for (const QFileInfo &child : dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        if (!copyTree(child.absoluteFilePath(), target + QLatin1Char('/') + child.fileName()))
            return false;
    return true;
}

} // namespace

QString pasteInto(const QString &source, const QString &targetFolder, bool move)
{
    const QFileInfo info(withoutSlash(source));
    // exists() follows links and is false for a link without a target; the second test lets such a
    // link be pasted too.
    if (!info.exists() && !info.isSymLink())
        return QString();
    if (!QFileInfo(targetFolder).isDir())
        return QString();
    const QString src = info.absoluteFilePath();
    // A folder copied into itself would meet its own copy among its children. Links are exempt, as
    // only the link itself is copied.
    if (info.isDir() && !info.isSymLink() && isInsideFolder(targetFolder, src))
        return QString();
    // Moving within the same folder would merely rename the item to "x (1)". Copying there is
    // allowed and makes the duplicate.
    if (move && resolvedPath(info.absolutePath()) == resolvedPath(targetFolder))
        return QString();
    const QString target = withSlash(targetFolder) + freeName(targetFolder, info.fileName(), info.isDir());
    if (move) {
        if (QDir().rename(src, target))
            return target;
        // Another volume: copy, then remove the original.
        if (!copyTree(src, target))
            return QString();
        // Reached only after the whole copy has succeeded. A link to a folder takes the other
        // branch, where only the link is removed and the contents of its target stay.
        if (info.isDir() && !info.isSymLink())
            QDir(src).removeRecursively();
        else
            QFile::remove(src);
        return target;
    }
    return copyTree(src, target) ? target : QString();
}

void CreatedItems::renamed(const QString &oldPath, const QString &newPath)
{
    for (QStringList *list : {&m_folders, &m_files})
        for (QString &p : *list)
            if (withoutSlash(p) == withoutSlash(oldPath))
                p = newPath;
}

bool CreatedItems::contains(const QString &path) const
{
    // Closing slashes are dropped on both sides, so an item recorded as "/a/b/" is also found as
    // "/a/b".
    const QString p = withoutSlash(path);
    auto has = [&](const QStringList &list) {
        return std::any_of(list.cbegin(), list.cend(), [&](const QString &q) { return withoutSlash(q) == p; });
    };
    return has(m_folders) || has(m_files);
}

void CreatedItems::cleanUp(const TOeffnenDialogEingabeParameter &parameter, bool accepted,
                           const TDateiSystemEintraege &result)
{
    // Links are resolved on both sides, so a result reached by another route still protects its
    // folder.
    auto chosen = [&](const QString &folder) {
        const QString f = resolvedPath(folder);
        return std::any_of(result.cbegin(), result.cend(), [&](const TDateiSystemEintrag &e) {
            return resolvedPath(e.KomplettPfad) == f || resolvedPath(e.Pfad + e.Name) == f;
        });
    };
    // The files go before the folders, so that a folder which held nothing but created files
    // counts as empty below.
    if (!accepted && parameter.NeuErstellteDateienLöschen)
        for (const QString &file : std::as_const(m_files))
            if (QFileInfo(file).isFile())
                QFile::remove(file);
    // Last first, because a later folder may lie in an earlier one: once "/a/Neu/Neu" is gone,
    // "/a/Neu" can be empty and go as well.
    for (auto it = m_folders.crbegin(); it != m_folders.crend(); ++it) {
        const QString folder = *it;
        // The folder may have been deleted or moved while the dialog was open.
        if (!QFileInfo(folder).isDir())
            continue;
        const bool empty = IstOrdnerLeer(folder);
        // After OK the user keeps what he chose and every folder that holds something.
        if (accepted) {
            if (empty && !chosen(folder))
                QDir(folder).removeRecursively();
            continue;
        }
        if (empty || parameter.NeuErstellteOrdnerMitInhaltBeimAbbrechenLoeschen)
            QDir(folder).removeRecursively();
        else
            OrdnerLoeschen(folder, true, false);
    }
    // A second call finds nothing left to remove.
    m_folders.clear();
    m_files.clear();
}

} // namespace filedialog
