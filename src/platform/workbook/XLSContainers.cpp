#include "XLSContainers.h"

#include "XLSError.h"
#include "XLSText.h"

#include <algorithm>
#include <array>

namespace xls {

void RaiseListIndexError(qint64 index) { throw EListError(index); }

const QByteArray &TAnsiStringList::Item(int index) const
{
    if (index < 0 || index >= FList.size())
        RaiseListIndexError(index);
    return FList.at(index);
}

void TAnsiStringList::SetItem(int index, const QByteArray &s)
{
    if (index < 0 || index >= FList.size())
        RaiseListIndexError(index);
    FList[index] = s;
}

int TAnsiStringList::Add(const QByteArray &s)
{
    FList.push_back(s);
    return int(FList.size());
}

void TAnsiStringList::Delete(int index)
{
    if (index >= 0 && index < FList.size())
        FList.removeAt(index);
}

int TAnsiStringList::IndexOf(const QByteArray &s) const { return int(FList.indexOf(s)); }

void TAnsiStringList::Sort()
{
    std::stable_sort(FList.begin(), FList.end(), [](const QByteArray &a, const QByteArray &b) {
        return QString::localeAwareCompare(AnsiToWide(a), AnsiToWide(b)) < 0;
    });
}

QByteArray TStringStack::Pop()
{
    const QByteArray s = Item(Count() - 1);
    FList.removeLast();
    return s;
}

QByteArray TStringStack::Peek() const { return Item(Count() - 1); }

namespace {
std::array<quint32, 256> makeCrcTable()
{
    std::array<quint32, 256> table{};
    for (quint32 i = 0; i < 256; ++i) {
        quint32 c = i;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? (0xEDB88320u ^ (c >> 1)) : (c >> 1);
        table[i] = c;
    }
    return table;
}
} // namespace

quint32 HashKey(const QByteArray &key)
{
    static const std::array<quint32, 256> table = makeCrcTable();
    quint32 crc = 0x0FFFFFFFu;
    for (char c : key)
        crc = table[(crc ^ uchar(c)) & 0xFF] ^ (crc >> 8);
    return crc;
}

TCustomHashTable::TCustomHashTable(int bucketCount, TItemGetKeyProc onGetKey)
    : FHTableSize(bucketCount), FOnGetKey(std::move(onGetKey))
{
    if (bucketCount <= 0)
        throw EXLSPlainError(QStringLiteral("Bad hash table size !"));
}

QByteArray TCustomHashTable::GetItemKey(qint64 entry) const
{
    return FOnGetKey ? FOnGetKey(entry) : QByteArray();
}

qint64 TCustomHashTable::ItemByKey(const QByteArray &key)
{
    FFound = false;
    if (FHeads.empty())
        return 0;
    const quint32 hash = HashKey(key);
    for (qint32 i = FHeads[hash % quint32(FHeads.size())]; i >= 0; i = FSlots[size_t(i)].next) {
        const Slot &slot = FSlots[size_t(i)];
        if (slot.hash == hash && GetItemKey(slot.entry) == key) {
            FFound = true;
            return slot.entry;
        }
    }
    FFound = false;
    return 0;
}

void TCustomHashTable::link(qint32 slot)
{
    qint32 &head = FHeads[FSlots[size_t(slot)].hash % quint32(FHeads.size())];
    FSlots[size_t(slot)].next = head;
    head = slot;
}

void TCustomHashTable::Add(qint64 entry)
{
    const quint32 hash = HashKey(GetItemKey(entry));
    // The buckets come with the first entry: most tables of a workbook stay empty.
    if (FHeads.empty())
        FHeads.assign(size_t(FHTableSize), -1);
    qint32 slot;
    if (FFree >= 0) {
        slot = FFree;
        FFree = FSlots[size_t(slot)].next;
        FSlots[size_t(slot)] = {entry, hash, -1};
    } else {
        slot = qint32(FSlots.size());
        FSlots.push_back({entry, hash, -1});
    }
    ++FCount;
    link(slot);
    // Long chains make every lookup slow: keep about two entries per bucket.
    if (FCount > 2 * qint64(FHeads.size()))
        rehash(FHeads.size() * 2 + 1);
}

void TCustomHashTable::rehash(size_t buckets)
{
    FHeads.assign(buckets, -1);
    std::vector<bool> free(FSlots.size(), false);
    for (qint32 i = FFree; i >= 0; i = FSlots[size_t(i)].next)
        free[size_t(i)] = true;
    for (size_t i = 0; i < FSlots.size(); ++i)
        if (!free[i])
            link(qint32(i));
}

void TCustomHashTable::Remove(qint64 entry) { RemoveUnderKey(entry, GetItemKey(entry)); }

void TCustomHashTable::RemoveUnderKey(qint64 entry, const QByteArray &key)
{
    if (FHeads.empty())
        return;
    qint32 *link = &FHeads[HashKey(key) % quint32(FHeads.size())];
    while (*link >= 0) {
        Slot &slot = FSlots[size_t(*link)];
        if (slot.entry == entry) {
            const qint32 removed = *link;
            *link = slot.next;
            slot.next = FFree;
            slot.entry = -1;
            FFree = removed;
            --FCount;
            return;
        }
        link = &slot.next;
    }
}

void TCustomHashTable::ClearBuckets()
{
    FHeads.clear();
    FSlots.clear();
    FFree = -1;
    FCount = 0;
}

void TCustomHashTable::DecrementAbove(qint64 entry)
{
    for (Slot &slot : FSlots)
        if (slot.entry > entry)
            --slot.entry;
}

THashedStringList::THashedStringList(int bucketCount)
    : FHashTable(bucketCount, [this](qint64 pos) { return FList.Item(int(pos)); })
{
}

void THashedStringList::Clear()
{
    FList.Clear();
    FHashTable.ClearBuckets();
}

int THashedStringList::Add(const QByteArray &s)
{
    FList.Add(s);
    FHashTable.Add(FList.Count() - 1);
    return FList.Count() - 1;
}

QByteArray THashedStringList::ItemByKey(const QByteArray &key)
{
    const qint64 pos = FHashTable.ItemByKey(key);
    return FHashTable.Found() ? FList.Item(int(pos)) : QByteArray();
}

int THashedStringList::IndexByKey(const QByteArray &key)
{
    const qint64 pos = FHashTable.ItemByKey(key);
    return FHashTable.Found() ? int(pos) : -1;
}

TVirtualDataTable::TVirtualDataTable() : FDataTable(16383) {}

int TVirtualDataTable::AddItem(const QByteArray &image)
{
    const int found = FindItem(image);
    return found >= 0 ? found : FDataTable.Add(image);
}

int TVirtualDataTable::AddItemWithDuplicates(const QByteArray &image) { return FDataTable.Add(image); }

int TVirtualDataTable::FindItem(const QByteArray &image) { return FDataTable.IndexByKey(image); }

int TVirtualDataTable::ChangeItem(const QByteArray &oldImage, const QByteArray &newImage)
{
    if (oldImage == newImage)
        return FindItem(oldImage);
    return AddItem(newImage);
}

} // namespace xls
