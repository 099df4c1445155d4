/*
 * Writes, reads, checks and unpacks ZIP archives that carry a marker in the archive comment and,
 * as their last entry, a manifest with the SHA-256 sum of every other entry. The writer only
 * registers its sources; libzip pulls the data through a callback while the archive is closed, and
 * the sums gathered on the way become the manifest. The reader gives access to single entries and
 * holds each to its declared size. The staged extraction reads an archive once, compares it with
 * the manifest and writes the wanted files beside their targets in the same pass. Its run() has to
 * succeed before commit() renames those files into place.
 */
#include "BackupArchive.h"

#include "platform/core/LockedFile.h"
#include "platform/core/Sha256.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSaveFile>
#include <QScopeGuard>
#include <QSet>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include <zip.h>

namespace archive {

namespace {

// Start of the archive comment. close() puts the creation time right behind it, and
// ArchiveReader::open() reads the time from that same position.
const QByteArray Marker = QByteArrayLiteral("FKBR 1 created=");
// Upper limit of one read while writing, and the buffer size of the staged extraction; cancel and
// progress are therefore looked at at least once per 256 KiB.
constexpr qint64 Chunk = 256 * 1024;

QString libzipError(zip_error_t *e) { return QString::fromLocal8Bit(zip_error_strerror(e)); }

// Backslashes have to be doubled first: done second, the replacement would also double the
// backslash just written for a line break.
QString escaped(const QString &name)
{
    QString n = name;
    n.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    n.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return n;
}

// One pass from left to right, because two separate replacements would misread a doubled backslash
// followed by "n" as a line break. It yields a backslash and an "n". A single backslash at the
// very end is kept as it is.
QString unescaped(const QString &name)
{
    QString out;
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (name[i] == QLatin1Char('\\') && i + 1 < name.size()) {
            ++i;
            out += name[i] == QLatin1Char('n') ? QLatin1Char('\n') : name[i];
        } else {
            out += name[i];
        }
    }
    return out;
}

} // namespace

QByteArray manifestText(const QList<QPair<QString, QByteArray>> &sums)
{
    QByteArray out;
    for (const auto &[name, sum] : sums) {
        // As sha256sum writes a name with a backslash or a line break.
        const bool besonders = name.contains(QLatin1Char('\\')) || name.contains(QLatin1Char('\n'));
        if (besonders)
            out += '\\';
        // A line is the sum, two spaces and the name; parseManifest() relies on exactly these
        // positions.
        out += sum + "  " + (besonders ? escaped(name) : name).toUtf8() + '\n';
    }
    return out;
}

// The reverse of manifestText(). Empty lines are skipped, so the final line break adds nothing,
// and an empty text gives true with an empty list. After false, sums may hold the lines read
// before the bad one.
bool parseManifest(const QByteArray &text, QList<QPair<QString, QByteArray>> &sums)
{
    sums.clear();
    for (QByteArray line : text.split('\n')) {
        if (line.isEmpty())
            continue;
        const bool besonders = line.startsWith('\\');
        if (besonders)
            line.remove(0, 1);
        // 64 hex digits, two spaces and at least one byte of name make 67; the leading backslash
        // of an escaped name has already been taken off.
        if (line.size() < 67 || line.mid(64, 2) != "  ")
            return false;
        const QByteArray sum = line.left(64);
        // Only lower-case digits pass, since the sums are later compared byte by byte with the
        // computed ones.
        for (char c : sum)
            if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
                return false;
        const QString name = QString::fromUtf8(line.mid(66));
        sums.append({besonders ? unescaped(name) : name, sum});
    }
    return true;
}

// ---- writer

struct EntrySource
{
    // The way from the static callback, which gets only this structure, to the writer's shared
    // state.
    struct ArchiveWriter::Private *writer = nullptr;
    QString entry;
    QString disk;       // a file, or
    QByteArray data;    // the data itself
    bool manifest = false;
    // Set when close() leaves the entry out; the object itself stays in the list, but the manifest
    // skips it.
    bool removed = false;
    // Creates the file on demand: it sets the path in its first argument, or returns false with
    // the reason in the second.
    std::function<bool(QString &, QString &)> produce;
    bool produced = false;
    // Position in the archive, needed by close() to delete an unreadable entry.
    zip_int64_t index = -1;

    QFile file;
    qint64 pos = 0;
    qint64 total = 0;
    Sha256 hash;
    // Set when libzip closes the source, read when the manifest is opened.
    QByteArray sum;
    bool failed = false;
    QString failure;
    // Filled before the callback returns -1; libzip then asks for it with ZIP_SOURCE_ERROR.
    zip_error_t error{};
};

struct ArchiveWriter::Private
{
    QString path;
    QDateTime created;
    zip_t *za = nullptr;
    QString error;
    bool cancelledFlag = false;
    // Held by pointer because libzip keeps each entry's address as callback state; growing the
    // vector must not move the entries.
    std::vector<std::unique_ptr<EntrySource>> sources;
    ArchiveWriter *q = nullptr;

    ~Private()
    {
        for (auto &s : sources)
            zip_error_fini(&s->error);
    }

    // Drops the archive without writing it. With za null, later calls of add() and close() do
    // nothing and the destructor does not discard again.
    void discard()
    {
        if (za) {
            zip_discard(za);
            za = nullptr;
        }
        QFile::remove(path);
    }

    // Lists the sums in the order the entries were added, which is their order in the archive;
    // StagedExtraction::run() compares the two position by position.
    QByteArray manifest() const
    {
        QList<QPair<QString, QByteArray>> sums;
        for (const auto &s : sources)
            if (!s->manifest && !s->removed)
                sums.append({s->entry, s->sum});
        return manifestText(sums);
    }

    // libzip drives each entry through this function by commands, mainly during zip_close(). A
    // file on disk is thus opened only then and has to exist until close() has returned. A failure
    // is stored in the entry's error before -1 goes back.
    static zip_int64_t callback(void *state, void *data, zip_uint64_t len, zip_source_cmd_t cmd)
    {
        auto *s = static_cast<EntrySource *>(state);
        Private &w = *s->writer;
        switch (cmd) {
        case ZIP_SOURCE_OPEN:
            // After a failed zip_close() the remaining entries are opened again, so position, hash
            // and failure mark start afresh. The started and progress callbacks then also run a
            // second time for them.
            s->pos = 0;
            s->hash.reset();
            s->failed = false;
            if (!s->manifest && w.q->entryStarted)
                w.q->entryStarted(s->entry);
            // Produced at most once: on a repeated close the path is still in s->disk and the same
            // file is read again.
            if (s->produce && !s->produced) {
                s->produced = true;
                QString grund;
                if (!s->produce(s->disk, grund)) {
                    s->disk.clear();
                    s->failure = grund;
                }
            }
            // A failed production counts as an unreadable file, so close() can leave out this
            // entry and keep the others.
            if (s->produce && s->disk.isEmpty()) {
                s->failed = true;
                zip_error_set(&s->error, ZIP_ER_OPEN, EIO);
                return -1;
            }
            if (s->manifest) {
                s->data = w.manifest(); // every entry before it has been read by now
            } else if (!s->disk.isEmpty()) {
                s->file.setFileName(s->disk);
                if (!s->file.open(QIODevice::ReadOnly)) {
                    s->failed = true;
                    s->failure = s->file.errorString();
                    zip_error_set(&s->error, ZIP_ER_OPEN, EIO);
                    return -1;
                }
                s->total = s->file.size();
                return 0;
            }
            s->total = s->data.size();
            return 0;
        case ZIP_SOURCE_READ: {
            // The entry is not marked as failed here: close() must see a cancel, not an unreadable
            // file it could skip.
            if (w.q->cancelled && w.q->cancelled()) {
                w.cancelledFlag = true;
                zip_error_set(&s->error, ZIP_ER_CANCELLED, 0);
                return -1;
            }
            qint64 n = 0;
            char *out = static_cast<char *>(data);
            const qint64 want = qint64(std::min<zip_uint64_t>(len, zip_uint64_t(Chunk)));
            if (s->file.isOpen()) {
                n = s->file.read(out, want);
                if (n < 0) {
                    s->failed = true;
                    s->failure = s->file.errorString();
                    zip_error_set(&s->error, ZIP_ER_READ, EIO);
                    return -1;
                }
            } else {
                // Reaches 0 once all data is handed over, which tells libzip that the entry has
                // ended.
                n = std::min<qint64>(want, s->data.size() - s->pos);
                memcpy(out, s->data.constData() + s->pos, size_t(n));
            }
            // Hashes the very bytes libzip receives, so the sum fits the archived content even if
            // the file changes on disk meanwhile.
            s->hash.addData(out, n);
            s->pos += n;
            if (w.q->progress && !s->manifest)
                w.q->progress(s->entry, s->pos, s->total);
            return n;
        }
        case ZIP_SOURCE_CLOSE:
            s->file.close();
            if (!s->manifest)
                s->sum = s->hash.hexResult();
            return 0;
        case ZIP_SOURCE_STAT: {
            // Checks that libzip's buffer can hold the structure, and sets the error if it cannot.
            auto *st = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, len, &s->error);
            if (!st)
                return -1;
            zip_stat_init(st);
            // The creation time of the archive is the default; an existing file replaces it with
            // its own modification time below.
            st->mtime = w.created.toSecsSinceEpoch();
            st->valid |= ZIP_STAT_MTIME;
            // The manifest gives no size, because its text does not exist until the other entries
            // have been read.
            if (!s->manifest && s->disk.isEmpty()) {
                st->size = zip_uint64_t(s->data.size());
                st->valid |= ZIP_STAT_SIZE;
            } else if (!s->manifest && !s->disk.isEmpty()) {
                const QFileInfo f(s->disk);
                if (f.exists()) {
                    st->mtime = f.lastModified().toSecsSinceEpoch();
                }
            }
            return sizeof(*st);
        }
        case ZIP_SOURCE_ERROR:
            return zip_error_to_data(&s->error, data, len);
        // Nothing to free: the entry belongs to the sources list, or to add() while it is still
        // being registered.
        case ZIP_SOURCE_FREE:
            return 0;
        // Seeking is not among the offered commands, so the data is read strictly forwards; -1
        // ends the list.
        case ZIP_SOURCE_SUPPORTS:
            return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                                  ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
        default:
            zip_error_set(&s->error, ZIP_ER_OPNOTSUPP, 0);
            return -1;
        }
    }

    // Takes over the entry and registers it with libzip; without an open archive it does nothing.
    // On failure the text goes to error and the entry is dropped, so the manifest does not name
    // something the archive lacks.
    void add(std::unique_ptr<EntrySource> s, int level)
    {
        if (!za)
            return;
        s->writer = this;
        zip_error_init(&s->error);
        zip_source_t *src = zip_source_function(za, &Private::callback, s.get());
        if (!src) {
            error = QString::fromLocal8Bit(zip_strerror(za));
            return;
        }
        const QByteArray name = s->entry.toUtf8();
        const zip_int64_t i = zip_file_add(za, name.constData(), src, ZIP_FL_ENC_UTF_8);
        // Without ZIP_FL_OVERWRITE, libzip refuses a name that is already there. The source has
        // not been taken over in that case and has to be freed here, while the entry it points to
        // still exists.
        if (i < 0) {
            zip_source_free(src);
            error = QString::fromLocal8Bit(zip_strerror(za));
            return;
        }
        s->index = i;
        zip_set_file_compression(za, zip_uint64_t(i), ZIP_CM_DEFLATE, zip_uint32_t(level));
        // A regular file, read and write for its owner alone: restores never make links or executables,
        // and unzip gives the firm's data to nobody else (it keeps the stored mode, not the umask).
        zip_file_set_external_attributes(za, zip_uint64_t(i), 0, ZIP_OPSYS_UNIX, zip_uint32_t(0100600) << 16);
        sources.push_back(std::move(s));
    }
};

// ZIP_EXCL refuses a path where a file already exists, so an older archive is not overwritten.
// After a failure isOpen() is false and errorText() gives the reason.
ArchiveWriter::ArchiveWriter(const QString &path, const QDateTime &created) : d(std::make_unique<Private>())
{
    d->path = path;
    d->created = created;
    d->q = this;
    int fehler = 0;
    d->za = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_EXCL, &fehler);
    if (!d->za) {
        // zip_open() reports a bare number; the temporary error object turns it into a text.
        zip_error_t e;
        zip_error_init_with_code(&e, fehler);
        d->error = libzipError(&e);
        zip_error_fini(&e);
    }
}

// An archive that was never closed is given up, not finished.
ArchiveWriter::~ArchiveWriter()
{
    if (d->za)
        d->discard();
}

bool ArchiveWriter::isOpen() const { return d->za != nullptr; }
QString ArchiveWriter::errorText() const { return d->error; }
bool ArchiveWriter::wasCancelled() const { return d->cancelledFlag; }

// Records only the path; the file is read when close() runs.
void ArchiveWriter::addFile(const QString &diskPath, const QString &entryName, int level)
{
    auto s = std::make_unique<EntrySource>();
    s->entry = entryName;
    s->disk = diskPath;
    d->add(std::move(s), level);
}

// The entry keeps its own QByteArray, so the caller's may go away before close().
void ArchiveWriter::addData(const QByteArray &data, const QString &entryName, int level)
{
    auto s = std::make_unique<EntrySource>();
    s->entry = entryName;
    s->data = data;
    d->add(std::move(s), level);
}

// The function is called when libzip first opens this entry, not here, so such files come into
// being one after another during close().
void ArchiveWriter::addProduced(const QString &entryName, int level, std::function<bool(QString &, QString &)> produce)
{
    auto s = std::make_unique<EntrySource>();
    s->entry = entryName;
    s->produce = std::move(produce);
    d->add(std::move(s), level);
}

void ArchiveWriter::discard() { d->discard(); }

// Appends the manifest and has libzip write everything. True means the archive is complete apart
// from the entries in failures; false means it was not open, was cancelled or could not be
// written.
bool ArchiveWriter::close(QList<Failure> &failures)
{
    if (!d->za)
        return false;
    {
        // Has to be the last entry added: its text is built from the sums the others leave behind
        // when read, and run() looks for it in the last place.
        auto m = std::make_unique<EntrySource>();
        m->entry = ManifestName;
        m->manifest = true;
        d->add(std::move(m), LevelNormal);
    }
    const QByteArray kommentar = Marker + d->created.toString(Qt::ISODate).toUtf8();
    zip_set_archive_comment(d->za, kommentar.constData(), zip_uint16_t(kommentar.size()));
    // libzip gives the file it writes the umask's mode; an archive holds a company's data and is
    // its owner's alone, whatever umask the process was started with.
    const mode_t umaskVorher = ::umask(077);
    // The umask belongs to the whole process, so it is put back on every way out of the function.
    const auto umaskZurueck = qScopeGuard([umaskVorher] { ::umask(umaskVorher); });
    // Each repetition removes one entry, so the loop ends. With three files of which the second is
    // unreadable, the first close fails, the second file is deleted, and the next close reads
    // files one and three again and writes a manifest with two sums.
    for (;;) {
        if (zip_close(d->za) == 0) {
            d->za = nullptr;
            ::chmod(QFile::encodeName(d->path).constData(), 0600);
            return true;
        }
        // libzip keeps the archive after a failed close: an unreadable file is left out and
        // the close repeated; anything else ends the archive.
        EntrySource *kaputt = nullptr;
        for (auto &s : d->sources)
            if (s->failed && !s->removed && !s->manifest)
                kaputt = s.get();
        // Without an unreadable entry the cause lies elsewhere, for example in a full disk, and
        // leaving a file out would not help.
        if (d->cancelledFlag || !kaputt) {
            d->error = d->cancelledFlag ? QStringLiteral("abgebrochen") : QString::fromLocal8Bit(zip_strerror(d->za));
            d->discard();
            return false;
        }
        failures.append({kaputt->entry, kaputt->disk, kaputt->failure});
        if (entryLeftOut)
            entryLeftOut(failures.last());
        kaputt->removed = true;
        zip_delete(d->za, zip_uint64_t(kaputt->index));
    }
}

// ---- reader

struct ArchiveReader::Private
{
    zip_t *za = nullptr;
    QDateTime created;
};

ArchiveReader::ArchiveReader() : d(std::make_unique<Private>()) {}
ArchiveReader::~ArchiveReader() { close(); }

// Nothing was changed in a read-only archive, so discarding it is enough. May be called
// repeatedly.
void ArchiveReader::close()
{
    if (d->za)
        zip_discard(d->za);
    d->za = nullptr;
}

// Closes an archive opened before, so one reader can serve several files in turn. It accepts only
// ZIP files that pass libzip's consistency check and whose comment starts with the marker; the
// content of the entries is not read here.
bool ArchiveReader::open(const QString &path)
{
    close();
    if (!QFileInfo(path).isFile())
        return false;
    int fehler = 0;
    d->za = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &fehler);
    if (!d->za)
        return false;
    int laenge = 0;
    const char *k = zip_get_archive_comment(d->za, &laenge, ZIP_FL_ENC_RAW);
    // The comment is not taken as a terminated string; its length comes from libzip.
    const QByteArray kommentar = k ? QByteArray(k, laenge) : QByteArray();
    if (!kommentar.startsWith(Marker)) {
        close();
        return false;
    }
    // An unreadable time does not reject the archive; created() is then an invalid QDateTime.
    d->created = QDateTime::fromString(QString::fromUtf8(kommentar.mid(Marker.size())), Qt::ISODate);
    return true;
}

QDateTime ArchiveReader::created() const { return d->created; }

// Keeps the archive's order and includes the manifest. An entry without a declared size is listed
// with 0.
QList<EntryInfo> ArchiveReader::entries() const
{
    QList<EntryInfo> out;
    if (!d->za)
        return out;
    const zip_int64_t n = zip_get_num_entries(d->za, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        if (zip_stat_index(d->za, zip_uint64_t(i), 0, &st) != 0)
            continue;
        EntryInfo e;
        e.name = QString::fromUtf8(st.name);
        e.size = (st.valid & ZIP_STAT_SIZE) ? qint64(st.size) : 0;
        zip_uint8_t os = 0;
        zip_uint32_t attr = 0;
        // The upper 16 bits are a file mode only if the entry was made on Unix. A mode of 0100600
        // masked with 0170000 gives 0100000, a regular file; 0120777 gives 0120000, a symbolic
        // link.
        if (zip_file_get_external_attributes(d->za, zip_uint64_t(i), 0, &os, &attr) == 0 && os == ZIP_OPSYS_UNIX)
            e.symlink = ((attr >> 16) & 0170000) == 0120000;
        out.append(e);
    }
    return out;
}

// Loads a whole entry into memory, so it suits small ones. An entry that declares no size is
// refused.
bool ArchiveReader::readEntry(const QString &name, QByteArray &data) const
{
    data.clear();
    if (!d->za)
        return false;
    const QByteArray n = name.toUtf8();
    zip_stat_t st;
    if (zip_stat(d->za, n.constData(), ZIP_FL_ENC_UTF_8, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
        return false;
    zip_file_t *f = zip_fopen(d->za, n.constData(), ZIP_FL_ENC_UTF_8);
    if (!f)
        return false;
    // Never more than the entry declares (read before the archive's check).
    char puffer[65536];
    zip_int64_t r = 0;
    // A piece that would go past the declared size is not appended and leaves r above 0. With 10
    // bytes declared and 12 delivered at once, data stays empty and the check below fails.
    while ((r = zip_fread(f, puffer, sizeof puffer)) > 0 && zip_uint64_t(data.size()) + zip_uint64_t(r) <= st.size)
        data.append(puffer, qsizetype(r));
    zip_fclose(f);
    // r is 0 only at the regular end of the entry; a read or CRC error makes it negative.
    if (r == 0 && zip_uint64_t(data.size()) == st.size)
        return true;
    // A caller that does not look at the result must not go on with a part of the entry.
    data.clear();
    return false;
}

// Streams one entry to disk and leaves an existing target untouched unless everything succeeded.
// The progress function gets the bytes done and the declared size, and cancels by returning false.
bool ArchiveReader::extractEntry(const QString &name, const QString &target, QString *error,
                                 const std::function<bool(qint64, qint64)> &progress) const
{
    // Lets each failure set the text, if the caller wants one, and return false in a single
    // statement.
    auto fehler = [error](const QString &t) {
        if (error)
            *error = t;
        return false;
    };
    if (!d->za)
        return fehler(QStringLiteral("Die Sicherungsdatei ist nicht geöffnet."));
    const QByteArray n = name.toUtf8();
    zip_stat_t st;
    if (zip_stat(d->za, n.constData(), ZIP_FL_ENC_UTF_8, &st) != 0)
        return fehler(QStringLiteral("Der Eintrag fehlt."));
    zip_file_t *f = zip_fopen(d->za, n.constData(), ZIP_FL_ENC_UTF_8);
    if (!f)
        return fehler(QString::fromLocal8Bit(zip_strerror(d->za)));
    // The folder must exist first, because the temporary file is created in it.
    QDir().mkpath(QFileInfo(target).absolutePath());
    // QSaveFile writes beside the target and renames over it only when all went well.
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly)) {
        zip_fclose(f);
        return fehler(out.errorString());
    }
    char puffer[65536];
    zip_int64_t r = 0;
    qint64 fertig = 0;
    // Exactly the declared size, as in the full check: never more is written, and an entry
    // holding less is no whole file.
    const zip_uint64_t erklaert = (st.valid & ZIP_STAT_SIZE) ? st.size : 0;
    while ((r = zip_fread(f, puffer, sizeof puffer)) > 0) {
        if (zip_uint64_t(fertig) + zip_uint64_t(r) > erklaert) {
            zip_fclose(f);
            out.cancelWriting();
            return fehler(QStringLiteral("Der Eintrag \"%1\" enthält mehr Daten, als er angibt.").arg(name));
        }
        if (out.write(puffer, r) != r) {
            zip_fclose(f);
            out.cancelWriting();
            return fehler(out.errorString());
        }
        fertig += r;
        if (progress && !progress(fertig, qint64(st.size))) {
            zip_fclose(f);
            out.cancelWriting();
            return fehler(QStringLiteral("abgebrochen"));
        }
    }
    // The error text belongs to the open entry and has to be fetched before zip_fclose() frees it.
    const QString lesefehler = r < 0 ? QString::fromLocal8Bit(zip_file_strerror(f)) : QString();
    zip_fclose(f);
    if (r < 0) {
        out.cancelWriting();
        return fehler(QStringLiteral("Der Eintrag \"%1\" ist unlesbar: %2").arg(name, lesefehler));
    }
    if (zip_uint64_t(fertig) != erklaert) {
        out.cancelWriting();
        return fehler(QStringLiteral("Der Eintrag \"%1\" enthält weniger Daten, als er angibt.").arg(name));
    }
    if (!out.commit())
        return fehler(out.errorString());
    return true;
}

// ---- checks

bool isArchive(const QString &path)
{
    // Looks at structure and marker only; checkArchive() also reads the entries and compares the
    // sums.
    ArchiveReader r;
    return r.open(path);
}

// Accepts a ZIP file without the marker too; the consistency check is the same as in
// ArchiveReader::open().
bool isZipArchive(const QString &path)
{
    if (!QFileInfo(path).isFile())
        return false;
    int fehler = 0;
    zip_t *za = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &fehler);
    if (!za)
        return false;
    zip_discard(za);
    return true;
}

// Runs the staged extraction with no targets: every entry is read and compared with the manifest,
// but nothing is written.
CheckResult checkArchive(const QString &path, const std::function<void()> &pump)
{
    StagedExtraction nurPruefen;
    nurPruefen.pump = pump;
    return nurPruefen.run(path);
}

// ---- check and extraction in one reading

struct StagedFile
{
    QString entry, target;
    // True: written under a temporary name and renamed by commit(). False: a working copy, written
    // straight to the target.
    bool durable = true;
    QString temp;      // what is written (the target itself for a working copy)
    int fd = -1;
    // Set only once the whole entry was written, its sum was right and the file was closed without
    // an error.
    bool written = false;
    // Keeps dropAll() away from files that are already in place.
    bool committed = false;
    QString failure;
    QByteArray sum;
    FileIdentity identity;
};

struct StagedExtraction::Private
{
    std::vector<StagedFile> files;
    // One entry may go to several targets. Indices are stored because pointers would break when
    // the vector grows.
    QHash<QString, QList<int>> byEntry;
    bool cancelled = false;
    // The gate for commit(): true only after a run in which the whole archive was right.
    bool passed = false;

    void closeFd(StagedFile &f)
    {
        if (f.fd >= 0)
            ::close(f.fd);
        f.fd = -1;
    }
    // Closes and deletes what was written; for a working copy that is the target itself. The
    // cleared name makes a second call harmless.
    void drop(StagedFile &f)
    {
        closeFd(f);
        if (!f.temp.isEmpty())
            ::unlink(QFile::encodeName(f.temp).constData());
        f.temp.clear();
        f.written = false;
    }
    void dropAll()
    {
        for (StagedFile &f : files)
            if (!f.committed)
                drop(f);
    }
    // What a killed run left beside the targets: its temporary files (the pattern open() names them by).
    void removeStaleTemps()
    {
        static const QRegularExpression temp(QStringLiteral("^(.+)\\.[0-9a-f]{8}\\.tmp$"));
        // Grouped by folder, so that each folder is listed only once.
        QHash<QString, QSet<QString>> names;
        for (const StagedFile &f : files)
            if (f.durable) {
                const QFileInfo i(f.target);
                names[i.absolutePath()].insert(i.fileName());
            }
        for (auto it = names.cbegin(); it != names.cend(); ++it)
            for (const QString &n : QDir(it.key()).entryList({QStringLiteral("*.tmp")}, QDir::Files | QDir::Hidden | QDir::System)) {
                const QRegularExpressionMatch m = temp.match(n);
                // Only leftovers of this run's own targets go. With the target "daten.fdb",
                // "daten.fdb.0a1b2c3d.tmp" is deleted, while "andere.fdb.0a1b2c3d.tmp" stays.
                if (m.hasMatch() && it.value().contains(m.captured(1)))
                    ::unlink(QFile::encodeName(it.key() + QLatin1Char('/') + n).constData());
            }
    }
    // Opens the file to write: a fresh temporary name beside the target with the target's
    // permissions (a new file gets the umask's), or the working copy itself.
    bool open(StagedFile &f)
    {
        QDir().mkpath(QFileInfo(f.target).absolutePath());
        if (!f.durable) {
            f.temp = f.target;
            f.fd = ::open(QFile::encodeName(f.temp).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        } else {
            // O_EXCL makes sure the file is new. Only a name already taken is worth another try;
            // any other error ends the loop at once.
            for (int versuch = 0; versuch < 100 && f.fd < 0; ++versuch) {
                // Padded to eight hex digits, 1f becoming 0000001f, because removeStaleTemps()
                // looks for exactly eight.
                f.temp = f.target + QStringLiteral(".%1.tmp").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
                f.fd = ::open(QFile::encodeName(f.temp).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
                if (f.fd < 0 && errno != EEXIST)
                    break;
            }
            struct stat alt;
            // 07777 keeps the permission bits and drops the file type, which st_mode also holds.
            if (f.fd >= 0 && ::stat(QFile::encodeName(f.target).constData(), &alt) == 0)
                ::fchmod(f.fd, alt.st_mode & 07777);
        }
        if (f.fd < 0) {
            f.failure = QString::fromLocal8Bit(strerror(errno));
            // Without a name drop() has nothing to unlink, so a file this run did not create
            // stays.
            f.temp.clear();
            return false;
        }
        return true;
    }
};

StagedExtraction::StagedExtraction() : d(std::make_unique<Private>()) {}
// Working copies are never marked as committed, so they are deleted here and live only as long as
// this object.
StagedExtraction::~StagedExtraction() { d->dropAll(); }

// The returned number is the key for failure(), sum() and identity(). All targets have to be added
// before run().
int StagedExtraction::add(const QString &entry, const QString &target, bool durable)
{
    StagedFile f;
    f.entry = entry;
    f.target = target;
    f.durable = durable;
    d->files.push_back(std::move(f));
    const int i = int(d->files.size()) - 1;
    d->byEntry[entry].append(i);
    return i;
}

bool StagedExtraction::wasCancelled() const { return d->cancelled; }
QString StagedExtraction::failure(int file) const { return d->files.at(size_t(file)).failure; }
QByteArray StagedExtraction::sum(int file) const { return d->files.at(size_t(file)).sum; }
FileIdentity StagedExtraction::identity(int file) const { return d->files.at(size_t(file)).identity; }

// Code 0 speaks of the archive alone: a target that could not be written does not end the run, and
// its reason is found with failure(). If the archive itself is bad or the run is cancelled,
// everything written so far is removed.
CheckResult StagedExtraction::run(const QString &path)
{
    // A repeated run starts clean. The stale files must go before open() creates new ones, which
    // have names of the same pattern.
    d->dropAll();
    d->removeStaleTemps();
    d->passed = false;
    d->cancelled = false;
    CheckResult ergebnis;
    if (!QFileInfo(path).isFile()) {
        ergebnis.reason = QStringLiteral("die Datei fehlt");
        return ergebnis;
    }
    int fehler = 0;
    zip_t *za = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &fehler);
    if (!za) {
        ergebnis.reason = QStringLiteral("keine vollständige Sicherungsdatei");
        return ergebnis;
    }
    // Closes the archive on each of the many returns below.
    struct Schliessen
    {
        zip_t *za;
        ~Schliessen() { zip_discard(za); }
    } schliessen{za};
    int laenge = 0;
    const char *k = zip_get_archive_comment(za, &laenge, ZIP_FL_ENC_RAW);
    if (!k || !QByteArray(k, laenge).startsWith(Marker)) {
        ergebnis.reason = QStringLiteral("keine Sicherungsdatei");
        return ergebnis;
    }
    // From here on the marker has been found, so a failure means a damaged or cancelled backup,
    // not a foreign file.
    ergebnis.code = 253;
    std::vector<char> puffer(Chunk);
    // Reads entry i to its end (which checks the CRC), handing each piece on; false for a read
    // error, a cancel, or data beyond or short of the declared size: what is written and what
    // the free-space check counted are never more than the archive declares.
    auto lesen = [&](zip_uint64_t i, const std::function<bool(const char *, qint64)> &stueck) -> bool {
        zip_stat_t st;
        if (zip_stat_index(za, i, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
            return false;
        zip_file_t *f = zip_fopen_index(za, i, 0);
        if (!f)
            return false;
        const zip_uint64_t erklaert = st.size;
        zip_uint64_t gelesen = 0;
        zip_int64_t r = 0;
        bool weiter = true;
        while (weiter && (r = zip_fread(f, puffer.data(), zip_uint64_t(puffer.size()))) > 0) {
            // gelesen never exceeds erklaert, so the subtraction cannot wrap. With 10 bytes
            // declared and 8 read, a piece of 4 is more than the remaining 2 and stops the
            // reading.
            if (zip_uint64_t(r) > erklaert - gelesen) {
                weiter = false;
                break;
            }
            gelesen += zip_uint64_t(r);
            weiter = stueck(puffer.data(), qint64(r));
            // Called after each piece of every entry, whereas progress is reported only for
            // entries that have targets.
            if (pump)
                pump();
        }
        zip_fclose(f);
        return weiter && r == 0 && gelesen == erklaert;
    };
    const zip_int64_t n = zip_get_num_entries(za, 0);
    QByteArray manifest;
    // The manifest is read first, although it is stored last, because the sums are needed while
    // the entries go by.
    if (n < 1 || QString::fromUtf8(zip_get_name(za, zip_uint64_t(n - 1), 0)) != ManifestName ||
        !lesen(zip_uint64_t(n - 1), [&](const char *p, qint64 m) {
            manifest.append(p, qsizetype(m));
            return true;
        })) {
        ergebnis.entry = ManifestName;
        ergebnis.reason = QStringLiteral("Manifest.sha256 fehlt oder ist unlesbar");
        return ergebnis;
    }
    QList<QPair<QString, QByteArray>> summen;
    // As many lines as other entries; together with the comparison of names in the loop, no entry
    // can be missing or extra.
    if (!parseManifest(manifest, summen) || summen.size() != n - 1) {
        ergebnis.entry = ManifestName;
        ergebnis.reason = QStringLiteral("Manifest.sha256 nennt nicht genau die Einträge");
        return ergebnis;
    }
    // Anything that fails from here removes what was written.
    auto abbruch = qScopeGuard([this] { d->dropAll(); });
    for (zip_int64_t i = 0; i < n - 1; ++i) {
        const QString name = QString::fromUtf8(zip_get_name(za, zip_uint64_t(i), 0));
        ergebnis.entry = name;
        if (summen[i].first != name) {
            ergebnis.reason = QStringLiteral("nicht im Manifest: %1").arg(name);
            return ergebnis;
        }
        const QList<int> ziele = d->byEntry.value(name);
        if (!ziele.isEmpty() && entryStarted)
            entryStarted(name);
        QList<StagedFile *> offen;
        // A target that cannot be opened keeps its reason and is left out; the entry is still read
        // and checked for the others.
        for (int z : ziele)
            if (StagedFile &f = d->files[size_t(z)]; d->open(f))
                offen.append(&f);
        zip_stat_t st;
        const qint64 groesse = zip_stat_index(za, zip_uint64_t(i), 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE) ? qint64(st.size) : 0;
        qint64 fertig = 0;
        Sha256 hash;
        const bool gelesen = lesen(zip_uint64_t(i), [&](const char *p, qint64 m) {
            hash.addData(p, m);
            // A failed write, for instance on a full disk, drops this one target. drop() sets its
            // fd to -1, so later pieces pass it by.
            for (StagedFile *f : std::as_const(offen))
                if (f->fd >= 0 && !writeAllTo(f->fd, p, m)) {
                    f->failure = QString::fromLocal8Bit(strerror(errno));
                    d->drop(*f);
                }
            fertig += m;
            if (!ziele.isEmpty() && progress && !progress(fertig, groesse)) {
                d->cancelled = true;
                return false;
            }
            return true;
        });
        // Asked first, because a cancel makes lesen() return false as well and would otherwise be
        // reported as a damaged entry.
        if (d->cancelled) {
            ergebnis.reason = QStringLiteral("abgebrochen");
            return ergebnis;
        }
        if (!gelesen) {
            ergebnis.reason = QStringLiteral("unlesbar, CRC-Fehler oder nicht die angegebene Größe: %1").arg(name);
            return ergebnis;
        }
        const QByteArray summe = hash.hexResult();
        if (summe != summen[i].second) {
            ergebnis.reason = QStringLiteral("Prüfsumme falsch: %1").arg(name);
            return ergebnis;
        }
        for (StagedFile *f : std::as_const(offen)) {
            if (f->fd < 0)
                continue;
            struct stat geschrieben;
            // Taken after the last write and from the open descriptor, so it describes exactly the
            // file written here.
            if (::fstat(f->fd, &geschrieben) == 0)
                f->identity = FileIdentity::of(geschrieben);
            // Closing can still report a write error, so its result counts. The descriptor is set
            // to -1 first, so that drop() does not close it again.
            if (::close(f->fd) != 0) {
                f->fd = -1;
                f->failure = QString::fromLocal8Bit(strerror(errno));
                d->drop(*f);
                continue;
            }
            f->fd = -1;
            f->written = true;
            f->sum = summe;
        }
    }
    // Only now, with every entry right, may the written files stay.
    abbruch.dismiss();
    d->passed = true;
    ergebnis = CheckResult{0, QString(), QString()};
    return ergebnis;
}

// Moves the temporary files onto their targets; working copies are left alone. Each file succeeds
// or fails by itself: a failure is noted in that file and does not undo earlier renames.
void StagedExtraction::commit()
{
    if (!d->passed)
        return;
    // One flush per file system for all its files instead of one per file: every file is written
    // by now. The renames follow it, so a target is only ever replaced by data on the disk.
    QSet<quint64> geflusht;
    for (StagedFile &f : d->files) {
        if (!f.written || !f.durable)
            continue;
        const QByteArray temp = QFile::encodeName(f.temp);
        struct stat st{};
        // A file system flushed in this call needs no second flush, since run() finished all
        // writing before. Ten files on one device cost one syncfs().
        bool sicher = ::stat(temp.constData(), &st) == 0 && geflusht.contains(quint64(st.st_dev));
        if (!sicher) {
            const int fd = ::open(temp.constData(), O_RDONLY | O_CLOEXEC);
            if (fd >= 0) {
                if (::syncfs(fd) == 0) {
                    geflusht.insert(quint64(st.st_dev));
                    sicher = true;
                } else {
                    // Covers this file alone, so the device is not remembered and the next file
                    // tries syncfs() again.
                    sicher = ::fsync(fd) == 0;
                }
                ::close(fd);
            }
        }
        // rename() replaces the target in one step: another process sees either the old file or
        // the complete new one.
        if (!sicher || std::rename(temp.constData(), QFile::encodeName(f.target).constData()) != 0) {
            f.failure = sicher ? QString::fromLocal8Bit(strerror(errno)) : QStringLiteral("Die Datei konnte nicht auf den Datenträger geschrieben werden.");
            d->drop(f);
            continue;
        }
        f.committed = true;
        // The temporary name no longer exists, so nothing is left for drop() to unlink.
        f.temp.clear();
    }
}

} // namespace archive
