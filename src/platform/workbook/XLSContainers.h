#pragma once

#include <QByteArray>
#include <QList>
#include <functional>
#include <vector>

// Small containers of the workbook library. Single-threaded; keys are compared byte for byte.
namespace xls {

class TAnsiStringList
{
public:
    void Clear() { FList.clear(); }
    int Count() const { return int(FList.size()); }
    const QByteArray &Item(int index) const;
    void SetItem(int index, const QByteArray &s);
    int Add(const QByteArray &s);
    void Delete(int index);
    int IndexOf(const QByteArray &s) const;
    // Locale order of the user's language, letter case significant.
    void Sort();

protected:
    QList<QByteArray> FList;
};

// Last in, first out. Popping or peeking an empty stack raises the list index error.
template <class T>
class TStack
{
public:
    int Count() const { return int(FList.size()); }
    bool AtLeast(int n) const { return Count() >= n; }
    void Push(T item) { FList.push_back(std::move(item)); }
    T Pop();
    T &Peek();
    const T &At(int i) const { return FList.at(i); }

private:
    QList<T> FList;
};

class TStringStack : public TAnsiStringList
{
public:
    bool AtLeast(int n) const { return Count() >= n; }
    void Push(const QByteArray &s) { Add(s); }
    QByteArray Pop();
    QByteArray Peek() const;
};

// Throws the library's list index error; out of line so that templates stay light.
[[noreturn]] void RaiseListIndexError(qint64 index);

// CRC-32 of the key bytes started from 0x0FFFFFFF and not inverted, the hash of every table below.
quint32 HashKey(const QByteArray &key);

// Buckets of entries (plain numbers); the callback gives the key of an entry.
class TCustomHashTable
{
public:
    using TItemGetKeyProc = std::function<QByteArray(qint64 entry)>;
    TCustomHashTable(int bucketCount, TItemGetKeyProc onGetKey);
    virtual ~TCustomHashTable() = default;

    virtual qint64 ItemByKey(const QByteArray &key);
    virtual QByteArray GetItemKey(qint64 entry) const;
    virtual void Add(qint64 entry);
    virtual void Remove(qint64 entry);
    // Removes the entry from the bucket of the given key.
    void RemoveUnderKey(qint64 entry, const QByteArray &key);
    bool Found() const { return FFound; }
    void ClearBuckets();
    // Lowers every entry above the given one by one (after a list removed a position).
    void DecrementAbove(qint64 entry);

protected:
    // Each entry keeps the full hash of its key, so a lookup builds keys only for real candidates.
    struct Slot
    {
        qint64 entry;
        quint32 hash;
        qint32 next; // the next slot of the bucket, or of the free list; -1 ends
    };
    void link(qint32 slot);
    void rehash(size_t buckets);
    // Buckets are chains through one slot array, so adding an entry seldom allocates.
    std::vector<qint32> FHeads;
    std::vector<Slot> FSlots;
    qint32 FFree = -1;
    qint64 FCount = 0;
    int FHTableSize;
    TItemGetKeyProc FOnGetKey;
    bool FFound = false;
};

class THashTable : public TCustomHashTable
{
public:
    using TCustomHashTable::TCustomHashTable;
};

// A list of items (not owned) indexed by the hash of a key of each item.
template <class T>
class THashedList
{
public:
    using KeyOf = std::function<QByteArray(const T *)>;
    THashedList(int bucketCount, KeyOf keyOf)
        : FKeyOf(std::move(keyOf)), FHash(bucketCount, [this](qint64 pos) { return FKeyOf(FList.at(pos)); })
    {
    }
    THashedList(const THashedList &) = delete;
    THashedList &operator=(const THashedList &) = delete;

    void Add(T *item)
    {
        FList.push_back(item);
        FHash.Add(FList.size() - 1);
    }
    T *ItemByKey(const QByteArray &key)
    {
        const qint64 pos = FHash.ItemByKey(key);
        return FHash.Found() ? FList.at(pos) : nullptr;
    }
    int IndexByKey(const QByteArray &key)
    {
        const qint64 pos = FHash.ItemByKey(key);
        return FHash.Found() ? int(pos) : -1;
    }
    bool RemoveItemByKey(const QByteArray &key)
    {
        const qint64 pos = FHash.ItemByKey(key);
        if (!FHash.Found())
            return false;
        FHash.RemoveUnderKey(pos, key);
        FList.removeAt(pos);
        FHash.DecrementAbove(pos);
        return true;
    }
    void ItemKeyChanged(int position, const QByteArray &oldKey)
    {
        FHash.RemoveUnderKey(position, oldKey);
        FHash.Add(position);
    }
    void Clear()
    {
        FList.clear();
        FHash.ClearBuckets();
    }
    int Count() const { return int(FList.size()); }
    T *Item(int position) const
    {
        if (position < 0 || position >= FList.size())
            RaiseListIndexError(position);
        return FList.at(position);
    }
    int IndexOf(const T *item) const { return int(FList.indexOf(const_cast<T *>(item))); }

private:
    KeyOf FKeyOf;
    QList<T *> FList;
    THashTable FHash;
};

class THashedStringList
{
public:
    explicit THashedStringList(int bucketCount);
    // The hash table refers to this object's list: no copies.
    THashedStringList(const THashedStringList &) = delete;
    THashedStringList &operator=(const THashedStringList &) = delete;
    void Clear();
    int Add(const QByteArray &s);
    QByteArray ItemByKey(const QByteArray &key);
    int IndexByKey(const QByteArray &key);
    int Count() const { return FList.Count(); }
    const QByteArray &Item(int position) const { return FList.Item(position); }

private:
    TAnsiStringList FList;
    THashTable FHashTable;
};

// Stores every record image once; an entry's position is the record's index.
class TVirtualDataTable
{
public:
    TVirtualDataTable();
    int AddItem(const QByteArray &image);
    int AddItemWithDuplicates(const QByteArray &image);
    int FindItem(const QByteArray &image);
    int ChangeItem(const QByteArray &oldImage, const QByteArray &newImage);
    void Clear() { FDataTable.Clear(); }
    int Count() const { return FDataTable.Count(); }
    const QByteArray &Item(int position) const { return FDataTable.Item(position); }

private:
    THashedStringList FDataTable;
};

template <class T>
T TStack<T>::Pop()
{
    if (FList.isEmpty())
        RaiseListIndexError(-1);
    T item = std::move(FList.last());
    FList.removeLast();
    return item;
}

template <class T>
T &TStack<T>::Peek()
{
    if (FList.isEmpty())
        RaiseListIndexError(-1);
    return FList.last();
}

} // namespace xls
