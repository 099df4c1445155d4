#pragma once

// The backup archive container: a zip (zip64 where needed) whose comment "FKBR 1 created=<ISO 8601>"
// marks it as ours and holds its creation time, and whose last entry "Manifest.sha256" lists every
// other entry as sha256sum writes it, so unzip and "sha256sum -c" check an archive by hand too.
// Entries are UTF-8 names with "/" and deflated at the level given. Each file is read once: its
// checksum is taken while libzip compresses it.

#include "platform/core/FileIdentity.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace archive {

inline const QString ManifestName = QStringLiteral("Manifest.sha256");

// Deflate levels of the backup (slider 0, 1, 2).
constexpr int LevelFast = 1;
constexpr int LevelNormal = 6;
constexpr int LevelMaximum = 9;

class ArchiveWriter
{
public:
    struct Failure
    {
        QString entry;
        QString diskPath;
        QString message;
    };

    // Creates a new archive file (an existing file is never replaced: the writer stays closed).
    explicit ArchiveWriter(const QString &path, const QDateTime &created = QDateTime::currentDateTime());
    ~ArchiveWriter(); // what is not closed is discarded
    ArchiveWriter(const ArchiveWriter &) = delete;
    ArchiveWriter &operator=(const ArchiveWriter &) = delete;

    bool isOpen() const;
    QString errorText() const;

    void addFile(const QString &diskPath, const QString &entryName, int level);
    void addData(const QByteArray &data, const QString &entryName, int level);
    // A file made only when its turn comes during the close (a database backup): produce returns
    // its path, or false with the reason; it runs once, its entry is left out when it fails.
    void addProduced(const QString &entryName, int level, std::function<bool(QString &path, QString &error)> produce);

    // An entry's reading begins (not for the manifest).
    std::function<void(const QString &entry)> entryStarted;

    // Bytes of the current entry read so far, of its size (0 when unknown).
    std::function<void(const QString &entry, qint64 done, qint64 total)> progress;
    // Asked while reading; true ends the close without an archive.
    std::function<bool()> cancelled;
    // An entry left out during the close, told before the rest is written again: entries not
    // produced yet are made knowing it is gone.
    std::function<void(const Failure &failure)> entryLeftOut;

    // Writes the entries and the manifest. A file that cannot be read when its turn comes is left
    // out (in failures) and the rest written. False: nothing written (cancelled, disk full ...),
    // errorText() says why, and the file is gone.
    bool close(QList<Failure> &failures);
    void discard();
    bool wasCancelled() const;

    struct Private;

private:
    std::unique_ptr<Private> d;
};

// 0 sound; 253 an entry fails its CRC or SHA-256, cannot be read, or the manifest does not name
// exactly the other entries; 254 no archive of ours (missing, not a zip, cut off).
struct CheckResult
{
    int code = 254;
    QString entry;  // the failing entry, if one
    QString reason; // German, for messages
};
CheckResult checkArchive(const QString &path, const std::function<void()> &pump = {});

// The full check of checkArchive and the extraction in one reading: while each entry is checked,
// its data goes into the files named for it. A file is written under a temporary name beside its
// target and renamed over it only by commit(), after the whole archive passed; when the check
// fails or is cancelled, every file written is removed again. A working copy (`durable` false:
// removed after use) is written under its own name, not flushed, and is not part of commit().
class StagedExtraction
{
public:
    StagedExtraction();
    ~StagedExtraction(); // what is not committed is removed
    StagedExtraction(const StagedExtraction &) = delete;
    StagedExtraction &operator=(const StagedExtraction &) = delete;

    // Returns the index of the file, for failure() and the like. An entry may have several.
    int add(const QString &entry, const QString &target, bool durable = true);

    // A named entry's reading begins; its bytes so far (false cancels the run); asked between reads.
    std::function<void(const QString &entry)> entryStarted;
    std::function<bool(qint64 done, qint64 total)> progress;
    std::function<void()> pump;

    // Reads and checks the whole archive once, writing the added files meanwhile; first the
    // temporary files a killed run left beside the added targets go.
    CheckResult run(const QString &archivePath);
    bool wasCancelled() const;

    // After a sound run: why a file could not be written (empty: it was), the SHA-256 (hex) of
    // its entry as checked, and a working copy's identity as written.
    QString failure(int file) const;
    QByteArray sum(int file) const;
    FileIdentity identity(int file) const;

    // Flushes the written files to the disk, once per file system, then renames each over its
    // target; a rename that fails leaves the old file and is named by failure().
    void commit();

    struct Private;

private:
    std::unique_ptr<Private> d;
};

// Whether a file is a zip with our marker (without reading the entries).
bool isArchive(const QString &path);
// Whether a file is a whole zip archive, with our marker or without.
bool isZipArchive(const QString &path);

struct EntryInfo
{
    QString name;
    qint64 size = 0;
    bool symlink = false;
};

class ArchiveReader
{
public:
    ArchiveReader();
    ~ArchiveReader();
    ArchiveReader(const ArchiveReader &) = delete;
    ArchiveReader &operator=(const ArchiveReader &) = delete;

    // False for a file that is no archive of ours.
    bool open(const QString &path);
    void close();
    QDateTime created() const;
    QList<EntryInfo> entries() const;
    // The whole entry (false when it is missing or unreadable).
    bool readEntry(const QString &name, QByteArray &data) const;
    // Into a file: written under a temporary name beside the target, then renamed over it.
    bool extractEntry(const QString &name, const QString &target, QString *error = nullptr,
                      const std::function<bool(qint64 done, qint64 total)> &progress = {}) const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// Lines of a manifest for the sums (hex) and names, in that order; and back (false for a line
// that is no sum line).
QByteArray manifestText(const QList<QPair<QString, QByteArray>> &sums);
bool parseManifest(const QByteArray &text, QList<QPair<QString, QByteArray>> &sums);

} // namespace archive
