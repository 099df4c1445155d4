/*
 * Turns a tree of storages and streams into the bytes of a compound file, and rebuilds such a tree
 * from bytes. ImageBuilder first flattens the tree into a list of directory entries, then gives
 * every non-empty stream its sectors, and writes the header, contents and allocation tables last,
 * once all start sectors are known. ImageReader goes the other way: header, allocation table,
 * directory, mini stream, then a walk over the directory that appends items to the root. Each
 * stage of the reader uses what the stage before it loaded, so their order is fixed.
 * CompareCompoundNames supplies the sibling order that the builder's trees are sorted by.
 */
#include "CompoundFileFormat.h"

#include "CompoundFile.h"
#include "XLSText.h"

#include <QSet>
#include <QString>
#include <QtEndian>
#include <algorithm>
#include <functional>

namespace xls {

namespace {

constexpr quint32 FREESECT = 0xFFFFFFFF;
constexpr quint32 ENDOFCHAIN = 0xFFFFFFFE;
constexpr quint32 FATSECT = 0xFFFFFFFD;
constexpr quint32 DIFSECT = 0xFFFFFFFC;
// Same value as FREESECT but used for directory ids: it marks an absent sibling or child link, not
// a sector.
constexpr quint32 NOSTREAM = 0xFFFFFFFF;
constexpr int kSector = 512;
constexpr int kMiniSector = 64;
constexpr quint32 kMiniCutoff = 4096;
constexpr int kEntriesPerSector = kSector / 4;
// The slots start at byte 76 of the header and fill it exactly: 76 + 4 * 109 = 512.
constexpr int kHeaderDifat = 109;
const uchar kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

// These four work on raw pointers with no bounds check, so the array must already reach at + 2 or
// at + 4 bytes; the builder sizes its arrays beforehand and the reader tests lengths before it
// calls.
void put16(QByteArray &b, qsizetype at, quint16 v) { qToLittleEndian(v, b.data() + at); }
void put32(QByteArray &b, qsizetype at, quint32 v) { qToLittleEndian(v, b.data() + at); }
quint16 get16(const QByteArray &b, qsizetype at) { return qFromLittleEndian<quint16>(b.constData() + at); }
quint32 get32(const QByteArray &b, qsizetype at) { return qFromLittleEndian<quint32>(b.constData() + at); }

QString wideName(const TCFileItem &item) { return CodePageToWide(item.Name(), SystemAnsiCodePage()); }

// One directory entry while an image is built.
struct Entry
{
    QString name;
    quint8 type = 0; // 1 storage, 2 stream, 5 root
    quint8 colour = 1; // 0 red, 1 black
    quint32 left = NOSTREAM, right = NOSTREAM, child = NOSTREAM;
    // A mini sector number for streams below kMiniCutoff, a regular sector number for larger ones
    // and for the root.
    quint32 start = ENDOFCHAIN;
    // For the root this becomes the length of the mini stream, set in layOut.
    quint32 size = 0;
    // Borrowed from the source tree and null for storages and the root, so the tree must stay
    // alive and unchanged until build returns.
    const QByteArray *data = nullptr;
};

class ImageBuilder
{
public:
    QByteArray build(const TCFileStorage &root)
    {
        // The root has to be entry 0: layOut stores the mini stream in entries[0], and the reader
        // takes the root from the first directory slot.
        entries.push_back(Entry{QStringLiteral("Root Entry"), 5});
        addChildren(0, root);
        layOut();
        return image;
    }

private:
    std::vector<Entry> entries;
    QByteArray image;

    // The parent comes as an index, not a reference, because push_back on entries may move the
    // whole vector.
    void addChildren(size_t parent, const TCFileStorage &storage)
    {
        std::vector<std::pair<QString, const TCFileItem *>> children;
        for (int i = 0; i < storage.Count(); ++i)
            children.emplace_back(wideName(*storage.GetItem(i)), storage.GetItem(i));
        std::sort(children.begin(), children.end(),
                  [](const auto &a, const auto &b) { return CompareCompoundNames(a.first, b.first) < 0; });
        // ids[k] is the directory slot of children[k]. All siblings get their slots before any
        // grandchild does, as the recursion runs only at the end.
        std::vector<quint32> ids;
        for (const auto &[name, item] : children) {
            Entry e;
            e.name = name;
            e.type = item->IsStorage() ? 1 : 2;
            if (!item->IsStorage()) {
                e.data = &static_cast<const TCFileStream *>(item)->Data();
                e.size = quint32(e.data->size());
            }
            ids.push_back(quint32(entries.size()));
            entries.push_back(e);
        }
        // A balanced tree over the sorted siblings; the incomplete last level is red, so that
        // every path holds the same number of black nodes.
        int maxDepth = -1;
        std::function<quint32(int, int, int)> tree = [&](int lo, int hi, int depth) -> quint32 {
            if (lo > hi)
                return NOSTREAM;
            // The middle of the sorted range becomes the subtree's root. With four children, 1 is
            // on top, 0 and 2 are below it and 3 hangs right of 2, alone at depth 2 and hence red.
            // The reference e survives the recursion because tree adds no entries.
            const int mid = (lo + hi) / 2;
            Entry &e = entries[ids[size_t(mid)]];
            e.left = tree(lo, mid - 1, depth + 1);
            e.right = tree(mid + 1, hi, depth + 1);
            e.colour = quint8(depth); // depth for now, the colour below
            maxDepth = std::max(maxDepth, depth);
            return ids[size_t(mid)];
        };
        entries[parent].child = tree(0, int(ids.size()) - 1, 0);
        const size_t n = ids.size();
        // A tree with every level full stays all black: three children reach depth 1 and 2^2 - 1 =
        // 3. Four children reach depth 2, where 7 would be needed, so their last level turns red.
        const bool perfect = n == 0 || n == (size_t(1) << (maxDepth + 1)) - 1;
        for (quint32 id : ids)
            entries[id].colour = (!perfect && entries[id].colour == maxDepth) ? 0 : 1;
        for (size_t k = 0; k < children.size(); ++k)
            if (children[k].second->IsStorage())
                addChildren(ids[k], *static_cast<const TCFileStorage *>(children[k].second));
    }

    // Rounds up: 513 bytes in units of 512 give 2, and 0 bytes give 0.
    static quint32 sectorsFor(qint64 bytes, int unit) { return quint32((bytes + unit - 1) / unit); }

    void layOut()
    {
        // Mini stream: streams below the cutoff, in 64-byte mini sectors.
        QByteArray mini;
        std::vector<quint32> miniFat;
        // A stream of 100 bytes takes two mini sectors and 28 zero bytes of padding. If it is the
        // first one, its chain in miniFat is 1, ENDOFCHAIN and its start is 0. Empty streams are
        // skipped and keep ENDOFCHAIN as their start.
        for (Entry &e : entries) {
            if (e.type != 2 || e.size == 0 || e.size >= kMiniCutoff)
                continue;
            const quint32 first = quint32(mini.size() / kMiniSector);
            const quint32 count = sectorsFor(e.size, kMiniSector);
            mini.append(*e.data);
            mini.append(QByteArray(qsizetype(count) * kMiniSector - e.size, '\0'));
            for (quint32 i = 0; i < count; ++i)
                miniFat.push_back(i + 1 < count ? first + i + 1 : ENDOFCHAIN);
            e.start = first;
        }
        // Content in sector order, referred to rather than copied; each is padded to whole sectors.
        std::vector<const QByteArray *> blocks;
        std::vector<quint32> fat;
        // Appends one run of consecutive sectors to the table and remembers the content. The index
        // in fat is the sector number, so blocks must be written in the same order as they are
        // chained. Only the address is kept, which is why mini, miniFatBytes and directory are
        // locals that last until the image is written.
        auto chain = [&](const QByteArray &content) -> quint32 {
            if (content.isEmpty())
                return ENDOFCHAIN;
            const quint32 first = quint32(fat.size());
            const quint32 count = sectorsFor(content.size(), kSector);
            fat.reserve(fat.size() + count);
            for (quint32 i = 0; i < count; ++i)
                fat.push_back(i + 1 < count ? first + i + 1 : ENDOFCHAIN);
            blocks.push_back(&content);
            return first;
        };
        // A stream of exactly 4096 bytes goes here and one of 4095 into the mini stream; the
        // reader splits at the same point with size < cutoff.
        for (Entry &e : entries)
            if (e.type == 2 && e.size >= kMiniCutoff)
                e.start = chain(*e.data);
        entries[0].start = chain(mini);
        entries[0].size = quint32(mini.size());
        QByteArray miniFatBytes;
        for (quint32 v : miniFat) {
            char b[4];
            qToLittleEndian(v, b);
            miniFatBytes.append(b, 4);
        }
        const quint32 miniFatStart = chain(miniFatBytes);
        const quint32 miniFatSectors = sectorsFor(miniFatBytes.size(), kSector);
        // Taken only now because the directory records the start sector of every stream and of the
        // mini stream, all of which the steps above have just set.
        const QByteArray directory = directoryBytes();
        const quint32 dirStart = chain(directory);

        // FAT and DIFAT sectors describe themselves too: grow them until they cover everything.
        const quint32 dataSectors = quint32(fat.size());
        quint32 fatSectors = 0, difatSectors = 0;
        // With 128 data sectors the first pass asks for 1 table sector (128 * 4 = 512 bytes). That
        // sector needs an entry too, so 129 entries ask for 2, and 130 entries still fit in 2,
        // which ends the loop.
        for (;;) {
            const quint32 total = dataSectors + fatSectors + difatSectors;
            const quint32 needFat = sectorsFor(qint64(total) * 4, kSector);
            // Up to 109 table sectors are listed in the header itself. Beyond that each extra
            // sector lists 127, since its last 4 bytes hold the link to the next one.
            const quint32 needDifat = needFat > kHeaderDifat ? sectorsFor(qint64(needFat - kHeaderDifat) * 4, kSector - 4) : 0;
            if (needFat == fatSectors && needDifat == difatSectors)
                break;
            fatSectors = needFat;
            difatSectors = needDifat;
        }
        // Sectors are numbered in the order they are written: contents, then the table, then its
        // overflow lists. The pushes below follow that same order.
        const quint32 firstFat = dataSectors, firstDifat = dataSectors + fatSectors;
        for (quint32 i = 0; i < fatSectors; ++i)
            fat.push_back(FATSECT);
        for (quint32 i = 0; i < difatSectors; ++i)
            fat.push_back(DIFSECT);
        // Fills the rest of the last table sector, so the table takes up exactly fatSectors
        // sectors when it is appended.
        fat.resize(size_t(fatSectors) * kEntriesPerSector, FREESECT);

        QByteArray header(kSector, '\0');
        memcpy(header.data(), kSignature, 8);
        put16(header, 24, 0x003E);
        put16(header, 26, 0x0003);
        put16(header, 28, 0xFFFE);
        // The shifts 9 and 6 stand for 1 << 9 = 512 and 1 << 6 = 64, matching kSector and
        // kMiniSector; the reader derives its sizes from these two fields.
        put16(header, 30, 9);
        put16(header, 32, 6);
        put32(header, 44, fatSectors);
        put32(header, 48, dirStart);
        put32(header, 56, kMiniCutoff);
        put32(header, 60, miniFatSectors ? miniFatStart : ENDOFCHAIN);
        put32(header, 64, miniFatSectors);
        put32(header, 68, difatSectors ? firstDifat : ENDOFCHAIN);
        put32(header, 72, difatSectors);
        for (int i = 0; i < kHeaderDifat; ++i)
            put32(header, 76 + 4 * i, quint32(i) < fatSectors ? firstFat + quint32(i) : FREESECT);

        image.clear();
        image.reserve(kSector + qsizetype(fat.size()) * 4 + qsizetype(fatSectors + difatSectors + 1) * kSector +
                      qsizetype(dataSectors) * kSector);
        image.append(header);
        for (const QByteArray *b : blocks) {
            image.append(*b);
            // The outer remainder keeps a block that already ends on a sector boundary from
            // getting a whole extra sector: 600 bytes get 424 zeros, 512 bytes get none.
            const qsizetype pad = (kSector - b->size() % kSector) % kSector;
            image.append(pad, '\0');
        }
        QByteArray fatBytes(qsizetype(fat.size()) * 4, '\0');
        for (size_t i = 0; i < fat.size(); ++i)
            put32(fatBytes, qsizetype(i) * 4, fat[i]);
        image.append(fatBytes);
        for (quint32 d = 0; d < difatSectors; ++d) {
            QByteArray sector(kSector, '\0');
            for (int i = 0; i < kEntriesPerSector - 1; ++i) {
                // The first overflow sector continues at table sector 109, the second at 109 + 127
                // = 236.
                const quint32 fatIndex = kHeaderDifat + d * (kEntriesPerSector - 1) + quint32(i);
                put32(sector, i * 4, fatIndex < fatSectors ? firstFat + fatIndex : FREESECT);
            }
            put32(sector, kSector - 4, d + 1 < difatSectors ? firstDifat + d + 1 : ENDOFCHAIN);
            image.append(sector);
        }
    }

    QByteArray directoryBytes() const
    {
        const qsizetype count = qsizetype(entries.size());
        // Four 128-byte slots fill a 512-byte sector, so the count is rounded up to a multiple of
        // four: 5 entries take 8 slots. The spare slots have type 0 but still need their links set
        // to NOSTREAM, because a zero there would point at the root.
        const qsizetype slotCount = (count + 3) / 4 * 4;
        QByteArray dir(slotCount * 128, '\0');
        for (qsizetype i = 0; i < slotCount; ++i) {
            const qsizetype at = i * 128;
            if (i >= count) {
                put32(dir, at + 68, NOSTREAM);
                put32(dir, at + 72, NOSTREAM);
                put32(dir, at + 76, NOSTREAM);
                continue;
            }
            const Entry &e = entries[size_t(i)];
            // The name field is 64 bytes, which leaves room for 31 UTF-16 units and a terminating
            // zero.
            const QString name = e.name.left(31);
            for (qsizetype k = 0; k < name.size(); ++k)
                put16(dir, at + 2 * k, name.at(k).unicode());
            // Length in bytes with the terminator included: "Root Entry" has 10 characters and
            // stores 22.
            put16(dir, at + 64, quint16((name.size() + 1) * 2));
            dir[at + 66] = char(e.type);
            dir[at + 67] = char(e.colour);
            put32(dir, at + 68, e.left);
            put32(dir, at + 72, e.right);
            put32(dir, at + 76, e.child);
            const bool hasData = e.type == 5 || (e.type == 2 && e.size > 0);
            // Storages own no sectors and write 0 here; an empty stream writes ENDOFCHAIN.
            put32(dir, at + 116, hasData ? e.start : (e.type == 1 ? 0 : ENDOFCHAIN));
            put32(dir, at + 120, e.size);
        }
        return dir;
    }
};

[[noreturn]] void damaged() { throw ECFileError(ECFILE_OPEN_DOCFILE); }

class ImageReader
{
public:
    // The image is held by reference, so it must outlive the reader.
    ImageReader(const QByteArray &image, TCFile *file) : img(image), file(file) {}

    void read(TCFileStorage &root)
    {
        // The length test comes first so that memcmp and the header reads stay within the array;
        // the last header field read is at 76 + 4 * 108 = 508.
        if (img.size() < 512 || memcmp(img.constData(), kSignature, 8) != 0)
            damaged();
        const quint16 shift = get16(img, 30);
        if (shift != 9 && shift != 12)
            damaged();
        sectorSize = 1 << shift;
        miniSize = 1 << get16(img, 32);
        if (miniSize <= 0 || miniSize > sectorSize)
            damaged();
        cutoff = get32(img, 56);
        readFat();
        directory = readChain(get32(img, 48), -1);
        miniFat = readChain(get32(img, 60), -1);
        if (directory.size() < 128)
            damaged();
        // Entry 0 describes the mini stream, which must be loaded before walk because small
        // streams are cut out of it.
        const quint32 rootStart = get32(directory, 116);
        const qint64 rootSize = sizeOf(0);
        ministream = rootSize > 0 ? readChain(rootStart, rootSize) : QByteArray();
        // Entry 0 counts as visited from the start, so a link back to the root is reported as
        // damage instead of being followed.
        QSet<quint32> seen{0};
        walk(get32(directory, 76), root, seen);
    }

private:
    const QByteArray &img;
    TCFile *file;
    int sectorSize = 512;
    int miniSize = 64;
    quint32 cutoff = kMiniCutoff;
    std::vector<quint32> fat;
    QByteArray directory, miniFat, ministream;

    // The header fills the place of one sector, so sector 0 begins at sectorSize. Computing in 64
    // bits keeps large sector numbers from overflowing.
    qint64 sectorOffset(quint32 sector) const { return (qint64(sector) + 1) * sectorSize; }

    QByteArray sectorBytes(quint32 sector) const
    {
        const qint64 at = sectorOffset(sector);
        if (at + sectorSize > img.size()) {
            // A last sector cut short by the writer still counts with what is there.
            if (at < img.size())
                return img.mid(at) + QByteArray(sectorSize - (img.size() - at), '\0');
            damaged();
        }
        return img.mid(at, sectorSize);
    }

    void readFat()
    {
        std::vector<quint32> fatSectors;
        const quint32 fatCount = get32(img, 44);
        // Header slots are read first, then the overflow lists, until the count from the header is
        // reached. The order matters, as the position in the list decides which sector numbers a
        // table sector describes.
        for (int i = 0; i < kHeaderDifat && fatSectors.size() < fatCount; ++i) {
            const quint32 s = get32(img, 76 + 4 * i);
            if (s != FREESECT)
                fatSectors.push_back(s);
        }
        quint32 difat = get32(img, 68);
        QSet<quint32> seen;
        while (difat != ENDOFCHAIN && difat != FREESECT && fatSectors.size() < fatCount) {
            // A list sector that comes up twice means the links form a loop.
            if (seen.contains(difat) || seen.size() > 1 << 20)
                damaged();
            seen.insert(difat);
            const QByteArray s = sectorBytes(difat);
            const int per = sectorSize / 4 - 1;
            for (int i = 0; i < per && fatSectors.size() < fatCount; ++i) {
                const quint32 v = get32(s, i * 4);
                if (v != FREESECT)
                    fatSectors.push_back(v);
            }
            difat = get32(s, per * 4);
        }
        // A file holds its allocation sectors; naming more, or one again and again, would make the
        // table outgrow the file many times.
        if (qint64(fatSectors.size()) > (img.size() + sectorSize - 1) / sectorSize)
            damaged();
        // Afterwards fat[k] is the sector that follows sector k. A 512-byte table sector adds 128
        // such entries.
        for (quint32 s : fatSectors) {
            const QByteArray bytes = sectorBytes(s);
            for (int i = 0; i < sectorSize / 4; ++i)
                fat.push_back(get32(bytes, i * 4));
        }
    }

    // A chain of regular sectors, cut to size when size >= 0.
    QByteArray readChain(quint32 start, qint64 size) const
    {
        QByteArray out;
        quint32 s = start;
        size_t steps = 0;
        while (s != ENDOFCHAIN && s != FREESECT) {
            // A chain without a loop cannot have more steps than the table has entries, so the
            // counter stops circular chains. Special marks such as FATSECT fail the range test.
            if (s >= fat.size() || ++steps > fat.size())
                damaged();
            out.append(sectorBytes(s));
            // With a known size the chain is followed only as far as needed: 5000 bytes take ten
            // 512-byte sectors, 5120 bytes, and are then cut to 5000. A chain that ends too early
            // is damage.
            if (size >= 0 && out.size() >= size)
                break;
            s = fat[s];
        }
        if (size >= 0) {
            if (out.size() < size)
                damaged();
            out.truncate(size);
        }
        return out;
    }

    // Like readChain, but the links come from miniFat and the bytes from ministream, so both must
    // be loaded. The size alone ends the loop; meeting ENDOFCHAIN before enough bytes are there is
    // damage.
    QByteArray readMiniChain(quint32 start, qint64 size) const
    {
        QByteArray out;
        quint32 s = start;
        const qint64 entries = miniFat.size() / 4;
        qint64 steps = 0;
        while (out.size() < size) {
            if (s == ENDOFCHAIN || qint64(s) >= entries || ++steps > entries)
                damaged();
            const qint64 at = qint64(s) * miniSize;
            if (at + miniSize > ministream.size())
                damaged();
            out.append(ministream.mid(at, miniSize));
            s = get32(miniFat, qint64(s) * 4);
        }
        out.truncate(size);
        return out;
    }

    // The id is not checked here or in nameOf; walk tests each id against the directory length
    // before it is used, and read does so for entry 0.
    qint64 sizeOf(quint32 id) const
    {
        qint64 size = get32(directory, qint64(id) * 128 + 120);
        if (sectorSize == 512)
            return size; // the high half is undefined in version 3
        return size | (qint64(get32(directory, qint64(id) * 128 + 124)) << 32);
    }

    QString nameOf(quint32 id) const
    {
        const qint64 at = qint64(id) * 128;
        // The stored length is capped at the 64-byte name field, so a wrong value cannot make the
        // loop run into the fields behind it.
        const int bytes = qMin<int>(get16(directory, at + 64), 64);
        QString name;
        for (int k = 0; k + 1 < bytes; k += 2) {
            const quint16 c = get16(directory, at + k);
            if (c == 0)
                break;
            name.append(QChar(c));
        }
        return name;
    }

    // In-order walk of the sibling trees: the enumeration order of each storage. A stack of its own,
    // since another program's tree may be as deep as it has entries.
    void walk(quint32 first, TCFileStorage &root, QSet<quint32> &seen)
    {
        std::vector<std::pair<quint32, TCFileStorage *>> pending;
        // Pushes a node and its whole chain of left siblings, which leaves the smallest on top.
        // Every id passes through here once, so links outside the directory and nodes reached
        // twice are caught in this one place.
        auto descendLeft = [&](quint32 id, TCFileStorage *parent) {
            while (id != NOSTREAM) {
                if (qint64(id) * 128 + 128 > directory.size() || seen.contains(id))
                    damaged();
                seen.insert(id);
                pending.emplace_back(id, parent);
                id = get32(directory, qint64(id) * 128 + 68);
            }
        };
        descendLeft(first, &root);
        while (!pending.empty()) {
            // Copied out before pop_back, since the pushes below may reuse or move that memory.
            const auto [id, parent] = pending.back();
            pending.pop_back();
            const qint64 at = qint64(id) * 128;
            // The right siblings go below a storage's children, which are all taken first.
            descendLeft(get32(directory, at + 72), parent);
            const quint8 type = quint8(directory[at + 66]);
            const QByteArray name = WideToCodePage(nameOf(id), SystemAnsiCodePage());
            if (type == 1) {
                auto storage = std::make_unique<TCFileStorage>(file, name, false);
                // Fetched before the move, after which storage is empty. The pointer stays in
                // pending while the children are being read, so the parent must keep the object
                // where it is.
                TCFileStorage *inner = storage.get();
                parent->AppendLoaded(std::move(storage));
                descendLeft(get32(directory, at + 76), inner);
            } else if (type == 2) {
                auto stream = std::make_unique<TCFileStream>(file, name, false);
                const qint64 size = sizeOf(id);
                // A stream cannot be longer than the file that holds it. The check runs before any
                // data is collected and raises ECFILE_OPEN_STREAM, not the error damaged() uses.
                if (size > img.size())
                    throw ECFileError(ECFILE_OPEN_STREAM);
                const quint32 start = get32(directory, at + 116);
                if (size > 0)
                    stream->SetData(size < cutoff ? readMiniChain(start, size) : readChain(start, size));
                parent->AppendLoaded(std::move(stream));
            }
        }
    }
};

} // namespace

// Length decides before spelling, so "Z" sorts before "AB"; "abc" and "ABC" compare as 0.
int CompareCompoundNames(const QString &a, const QString &b)
{
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    const QString ua = a.toUpper(), ub = b.toUpper();
    return ua < ub ? -1 : (ua == ub ? 0 : 1);
}

QByteArray BuildCompoundImage(const TCFileStorage &root) { return ImageBuilder().build(root); }

void ParseCompoundImage(const QByteArray &image, TCFile *file, TCFileStorage &root)
{
    ImageReader(image, file).read(root);
}

} // namespace xls
