#pragma once

// The rules of the program's file and folder dialogs that need no window: filters, the start-folder
// lock, names of new items, result entries, preview kinds, paste and the removal of what a dialog
// created.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyRecords.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace filedialog {

inline constexpr char16_t ComputerText[] = u"Computer";
inline constexpr char16_t NeuerOrdnerName[] = u"Neuer Ordner";
inline constexpr char16_t NeuesTextdokumentName[] = u"Neues Textdokument.txt";

// "/" at the end, except for an empty path.
QString withSlash(const QString &path);
QString withoutSlash(const QString &path);

// One entry of the filter box: the text shown and the value the list filters by.
struct FilterEntry
{
    QString text;
    QString value;
};
// A caller's own filter string wins over the filter type.
QList<FilterEntry> filterEntries(const TOeffnenDialogEingabeParameter &parameter);
// Whether the list shows an entry under the chosen filter value; folders are always shown.
bool fileMatchesFilter(const QString &fileName, bool isFolder, const QString &filterValue);

// The path with links and ".." resolved as far as it exists; the rest cleaned as text.
QString resolvedPath(const QString &path);
// True when the path is the folder or lies below it once links and ".." are resolved: a sibling
// whose name merely begins with the folder's name lies outside.
bool isInsideFolder(const QString &path, const QString &folder);
// A path as typed into a path bar: "Computer" or nothing is empty, "~" the home folder, a relative
// path lies in the current folder; ".." is taken away as text.
QString typedPath(const QString &typed, const QString &currentFolder);
// The start folder exists and may not be left upwards.
bool startFolderLocked(const TOeffnenDialogEingabeParameter &parameter);
// The start folder as the dialogs browse it: absolute, cleaned, without the closing "/".
QString startFolder(const TOeffnenDialogEingabeParameter &parameter);
// The message of a locked start folder left upwards.
QString folderViolationText(const QString &startFolder);
inline constexpr char16_t FolderViolationCaption[] = u"Ordnerzugriffsverletzung";

// A mount point (the root folder of a volume).
bool isMountPoint(const QString &path);
// What "Computer" lists: the file-system root, the user's home and the mounted volumes.
struct ComputerPlace
{
    QString caption;
    QString path;
};
QList<ComputerPlace> computerPlaces();

// "Neues Textdokument.txt", then "Neues Textdokument.txt (1)", ...: the whole name with its
// extension and " (n)"; a folder name is tested against folders, a file name against files.
QString freeName(const QString &folder, const QString &name, bool forFolder);
// The folder dialog's form: "Neuer Ordner", then "Neuer Ordner(1)", ... (no blank).
QString freeFolderNameWithoutBlank(const QString &folder, const QString &name);

// The shell's type description of a file or folder ("Ordner" for folders).
QString DateiTypBeschreibung(const QString &path);
// The entry of a file or folder: its folder with "/", its name, size and type.
TDateiSystemEintrag entryFor(const QString &path);
// The entry of the current folder itself: only Pfad and KomplettPfad, both with "/".
TDateiSystemEintrag folderItselfEntry(const QString &folder);

enum class PreviewKind { None, Text, Html, Picture, Pdf };
// What the preview shows of a file: by its extension, nothing for empty or missing files.
PreviewKind previewKind(const QString &path);

// Copies (or moves) a file or folder into the folder; a taken name gets " (n)". The new path,
// or empty when nothing was done. A folder is never copied or moved into itself.
QString pasteInto(const QString &source, const QString &targetFolder, bool move);

// The folders and files a dialog created, removed again when it closes.
class CreatedItems
{
public:
    void addFolder(const QString &path) { m_folders << path; }
    void addFile(const QString &path) { m_files << path; }
    // An item renamed in place keeps being the dialog's own.
    void renamed(const QString &oldPath, const QString &newPath);
    bool contains(const QString &path) const;
    const QStringList &folders() const { return m_folders; }
    const QStringList &files() const { return m_files; }

    // Cancelled: created files go when the parameters say so; created folders, last first, go
    // with their contents when empty or when the parameters allow, otherwise after a question.
    // Accepted: only empty created folders that are not part of the result go.
    void cleanUp(const TOeffnenDialogEingabeParameter &parameter, bool accepted, const TDateiSystemEintraege &result);

private:
    QStringList m_folders;
    QStringList m_files;
};

} // namespace filedialog
