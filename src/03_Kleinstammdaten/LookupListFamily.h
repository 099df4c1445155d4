#pragma once

// The shape every cached lookup table shares: one row is a list of ten entries (one per label
// slot), the table starts with three special rows (choose, new entry, separator), the fillers
// write pick lists and the lookups scan the table in load order. A member is an entry record
// with its own field names, a traits record that maps the generic fields onto them and names
// the query and texts, and a thin class over LookupList<Traits> with the member's operation
// names.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/AsciiCase.h"
#include "CheckPickList.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"
#include "platform/ui/PickList.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>

namespace db {
class DataSet;
class FbConnection;
class FbTransaction;
}

namespace ferolt::lookups {

inline constexpr int AnzahlSlots = 10;
// The row of the system document (print-template design); loaded by some lists, never offered.
inline constexpr std::int32_t SystemZeilenID = -12000;

// Slot 1 to 8 for the languages of the same number; every other value (all languages, out of
// range) takes slot 1.
int slotForLanguage(int sprache);
// "LABEL_L01" .. "LABEL_L10" for a column stem such as "LABEL".
QString labelColumnName(const QString &stem, int slot);
// Decimal digits with an optional sign that fit 32 bits; anything else (blanks, trailing
// characters, the empty text) gives false.
bool parseStrictInt(const QString &text, std::int32_t &value);

// The frame of every filler: the target is emptied; 254 when the cache is empty, 253 when the
// filling raised (the target then holds what was filled so far), else 0.
template <class Target, class Fill>
std::uint8_t fillFrame(Target &target, bool cacheEmpty, Fill &&fill)
{
    target.clear();
    if (cacheEmpty)
        return 254;
    try {
        fill();
    } catch (...) {
        return 253;
    }
    return 0;
}

// The fixed texts of the fillers.
QString keineAngabeText();          // "(keine Angabe)"
QString keineEinschraenkungText();  // "(keine Einschränkung)"
QString nichtGefundenText();        // "(nicht gefunden)"

// Ten entries of one row, addressed by slot 1 to 10; any other slot number reads slot 1.
template <class E>
struct TenSlots
{
    std::array<E, AnzahlSlots> eintraege{};

    static constexpr std::size_t index(int slot) { return slot >= 1 && slot <= AnzahlSlots ? std::size_t(slot - 1) : 0; }
    E &operator[](int slot) { return eintraege[index(slot)]; }
    const E &operator[](int slot) const { return eintraege[index(slot)]; }
};

// What a member's reload reads and the texts of its special rows.
struct LookupListSpec
{
    QStringList sql;              // the query, line by line: ID, the label columns, then the rest
    QString chooseText;           // row ID 0, e.g. "(Kategorie auswählen)"
    QString newEntryText;         // row ID -1, e.g. "<neue Kategorie anlegen...>"
    int separatorLength = 32;     // row ID -2: that many hyphen-minus characters
    QString defaultColumn = {};   // the column whose -1 marks the default row; empty: none
    int labelSlots = AnzahlSlots; // 1: the one label column (named labelStem) copied into all ten slots
    QString labelStem = QStringLiteral("LABEL"); // the label columns' names before "_L01"
    bool newEntryRow = true;      // false: only the choose row and the separator
    bool germanOrder = true;      // the rows read in German order of the slot-1 label; false: the query's order
};

// The traits of a member name its entry record and map the generic fields onto it:
//   using Entry = ...;
//   static constexpr auto ID = &Entry::xxID;  Bezeichnung = &Entry::xxBezeichnung;
//   optional: Standard (bool), DBFeldName (QString);
//   static const LookupListSpec &spec();
//   optional: static void readRow(Entry &, db::DataSet &row)     the member's other columns
//             (may raise RowRefused)
//   optional: static void prepareSpecialRow(Entry &)            fields of the special rows
template <class T>
concept HasStandardField = requires { T::Standard; };
template <class T>
concept HasDBFeldName = requires { T::DBFeldName; };
template <class T, class E>
concept ReadsRow = requires(E &e, db::DataSet &row) { T::readRow(e, row); };
template <class T, class E>
concept PreparesSpecialRow = requires(E &e) { T::prepareSpecialRow(e); };

// Raised by a member's readRow for a row it cannot take (a type out of range): the row is
// left out, the other rows still load, and the reload reports 254.
struct RowRefused
{
};

// The positions of the labels in German order (stable): a vowel with umlaut sorts as the vowel
// and small letters among capitals, where the database orders by character codes.
QList<qsizetype> germanOrder(const QStringList &labels);

// The entries from first on in German order of their labels; equal labels keep their order.
template <class T, class Label>
void sortInGermanOrder(QList<T> &entries, qsizetype first, Label label)
{
    QStringList labels;
    for (qsizetype i = first; i < entries.size(); ++i)
        labels << label(entries[i]);
    const QList<T> rows = entries.mid(first);
    const QList<qsizetype> order = germanOrder(labels);
    for (qsizetype i = 0; i < order.size(); ++i)
        entries[first + i] = rows[order[i]];
}

// Non-template parts of the reload: runs the query on the connection and hands each row over.
using RowSink = std::function<void(db::DataSet &row)>;
// 0 loaded, 254 no connection or reading failed (the rows handed over so far stay).
// opened runs once the query is open, before the first row.
std::uint8_t readRows(db::FbConnection *connection, db::FbTransaction *transaction, const QStringList &sql,
                      const std::function<void()> &opened, const RowSink &sink);
inline std::uint8_t readRows(db::FbConnection *connection, db::FbTransaction *transaction, const QStringList &sql,
                             const RowSink &sink)
{
    return readRows(connection, transaction, sql, [] {}, sink);
}
// The connection and transaction of the open company database for the transaction given.
bool companyConnection(db::FbTransaction *Transaktion, db::FbConnection *&connection, db::FbTransaction *&transaction);

template <class Traits>
class LookupList
{
public:
    using Entry = typename Traits::Entry;
    using Liste = TenSlots<Entry>;
    using Tabelle = QList<Liste>;
    // Decides whether a row may give an item (e.g. only the categories of one contact type).
    using RowFilter = std::function<bool(const Liste &)>;

    LookupList() = default;
    virtual ~LookupList() = default;
    LookupList(const LookupList &) = delete;
    LookupList &operator=(const LookupList &) = delete;

    const Tabelle &table() const { return m_table; }
    const Entry &standard() const { return m_standard; }

    static std::int32_t idOf(const Liste &l) { return l[1].*Traits::ID; }
    static const QString &labelOf(const Liste &l, int slot = 1) { return l[slot].*Traits::Bezeichnung; }

    // The reload: once the query is open the special rows, then its rows in its order. 0, or 254
    // when the database failed: an empty table when the query did not open, else the lists read
    // so far; defaults keep their reset values unless a default row was read.
    std::uint8_t reload(db::FbTransaction *Transaktion)
    {
        db::FbConnection *c = nullptr;
        db::FbTransaction *t = nullptr;
        companyConnection(Transaktion, c, t);
        return reloadOn(c, t);
    }

    // The same on a connection of the caller's (a background task reads on its own).
    std::uint8_t reloadOn(db::FbConnection *connection, db::FbTransaction *transaction)
    {
        m_table.clear();
        resetDefaults();
        const LookupListSpec &s = Traits::spec();
        m_rowRefused = false;
        const std::uint8_t status = readRows(connection, transaction, s.sql, [&] { appendSpecialRows(); },
                                             [&](db::DataSet &row) { appendRow(row, s); });
        if (s.germanOrder)
            sortRowsInGermanOrder();
        return status == 0 && m_rowRefused ? 254 : status;
    }

    // Image combo box. Without gridColumn every row gives an item; with it only rows with ID
    // >= 0, the row 0 described "(keine Angabe)". The system row never gives one. The sought
    // label receives the label of the row with soughtId, item or not. scope limits the rows in
    // both modes (the special rows pass unless it says otherwise), editOnly in edit mode.
    std::uint8_t fillCombo(ui::PickItemList &items, QString &soughtLabel, std::int32_t soughtId, bool gridColumn,
                           const RowFilter &scope = {}, const RowFilter &editOnly = {}) const
    {
        return fillFrame(items, m_table.isEmpty(), [&] {
            ui::PickItemList out;
            for (const Liste &l : m_table) {
                const std::int32_t id = idOf(l);
                if (id == soughtId)
                    soughtLabel = labelOf(l);
                if (id == SystemZeilenID || (scope && !scope(l)))
                    continue;
                if (gridColumn) {
                    if (id < 0)
                        continue;
                    out.add(id == 0 ? keineAngabeText() : labelOf(l), QVariant(int(id)));
                } else {
                    if (editOnly && !editOnly(l))
                        continue;
                    out.add(labelOf(l), QVariant(int(id)));
                }
            }
            items = std::move(out);
        });
    }

    // Check list box / check combo box: the optional "(keine Einschränkung)" (tag -1) and
    // "(keine Angabe)" (tag 0), then every row with ID > 0, all unchecked. Above 64 lists (the
    // special rows and rows outside scope count) the edit value switches to the states string.
    std::uint8_t fillCheck(CheckPickList &target, bool keineEinschraenkung, bool keineAngabe,
                           const RowFilter &scope = {}) const
    {
        return fillFrame(target.items, m_table.isEmpty(), [&] {
            if (m_table.size() > 64)
                target.format = CheckValueFormat::StatesString;
            ui::PickItemList out;
            if (keineEinschraenkung)
                out.add(checkItem(keineEinschraenkungText(), -1));
            if (keineAngabe)
                out.add(checkItem(keineAngabeText(), 0));
            for (const Liste &l : m_table) {
                const std::int32_t id = idOf(l);
                if (id > 0 && (!scope || scope(l)))
                    out.add(checkItem(labelOf(l), id));
            }
            target.items = std::move(out);
        });
    }

    // The slot-1 label of the first row with that ID, special and system rows included.
    QString nameForId(std::int32_t id) const
    {
        for (const Liste &l : m_table)
            if (idOf(l) == id)
                return labelOf(l);
        return nichtGefundenText();
    }

    // The ID of the first row whose slot-1 label matches (case of A to Z ignored); 0 if none.
    std::int32_t idForLabel(const QString &label, const RowFilter &scope = {}) const
    {
        for (const Liste &l : m_table)
            if ((!scope || scope(l)) && equalsIgnoringAsciiCase(labelOf(l), label))
                return idOf(l);
        return 0;
    }

    // The number written in the text when some row has it as ID, else 0.
    std::int32_t idForIdText(const QString &text, const RowFilter &scope = {}) const
    {
        std::int32_t n = 0;
        if (!parseStrictInt(text, n))
            return 0;
        for (const Liste &l : m_table)
            if (idOf(l) == n && (!scope || scope(l)))
                return n;
        return 0;
    }

protected:
    // Members with more than the one default entry (per type, per document kind) override both.
    virtual void resetDefaults() { m_standard = resetEntry(); }
    virtual void takeDefault(const Liste &row) { m_standard = row[1]; }

    // An entry with ID -1, empty texts and false flags (other numbers 0).
    static Entry resetEntry()
    {
        Entry e{};
        e.*Traits::ID = -1;
        return e;
    }

    Tabelle m_table;
    Entry m_standard{};

private:
    static ui::PickItem checkItem(const QString &text, std::int32_t tag)
    {
        ui::PickItem item;
        item.description = text;
        item.value = int(tag);
        item.tag = tag;
        return item;
    }

    void appendSpecialRows()
    {
        const LookupListSpec &s = Traits::spec();
        m_table.append(specialRow(0, s.chooseText, s.labelStem));
        if (s.newEntryRow)
            m_table.append(specialRow(-1, s.newEntryText, s.labelStem));
        m_table.append(specialRow(-2, QString(s.separatorLength, QLatin1Char('-')), s.labelStem));
    }

    static Liste specialRow(std::int32_t id, const QString &text, const QString &stem)
    {
        Liste l;
        for (int slot = 1; slot <= AnzahlSlots; ++slot) {
            Entry &e = l[slot];
            e.*Traits::ID = id;
            e.*Traits::Bezeichnung = text;
            if constexpr (HasDBFeldName<Traits>)
                e.*Traits::DBFeldName = labelColumnName(stem, slot);
            if constexpr (PreparesSpecialRow<Traits, Entry>)
                Traits::prepareSpecialRow(e);
        }
        return l;
    }

    void appendRow(db::DataSet &row, const LookupListSpec &s);

    // The rows after the special rows; the defaults are taken again in that order, so the last
    // default row in German order wins.
    void sortRowsInGermanOrder()
    {
        qsizetype first = 0;
        while (first < m_table.size() && idOf(m_table[first]) <= 0 && idOf(m_table[first]) >= -2)
            ++first;
        sortInGermanOrder(m_table, first, [](const Liste &l) { return labelOf(l); });
        if constexpr (HasStandardField<Traits>)
            for (qsizetype i = first; i < m_table.size(); ++i)
                if (m_table[i][1].*Traits::Standard)
                    takeDefault(m_table[i]);
    }

    bool m_rowRefused = false;
};

// Column access for the reload, outside the template; columns go by name, so the order of a
// member's select list does not matter.
std::int32_t rowInteger(db::DataSet &row, const QString &column);
QString rowText(db::DataSet &row, const QString &column);
double rowDouble(db::DataSet &row, const QString &column);
// -1 in the column.
bool rowFlag(db::DataSet &row, const QString &column);

template <class Traits>
void LookupList<Traits>::appendRow(db::DataSet &row, const LookupListSpec &s)
{
    Liste l;
    Entry base{};
    base.*Traits::ID = rowInteger(row, QStringLiteral("ID"));
    if constexpr (HasStandardField<Traits>)
        base.*Traits::Standard = !s.defaultColumn.isEmpty() && rowFlag(row, s.defaultColumn);
    if constexpr (ReadsRow<Traits, Entry>) {
        try {
            Traits::readRow(base, row);
        } catch (const RowRefused &) {
            m_rowRefused = true;
            return;
        }
    }
    for (int slot = 1; slot <= AnzahlSlots; ++slot) {
        Entry &e = l[slot];
        e = base;
        const QString column = s.labelSlots == 1 ? s.labelStem : labelColumnName(s.labelStem, slot);
        e.*Traits::Bezeichnung = rowText(row, column);
        if constexpr (HasDBFeldName<Traits>)
            e.*Traits::DBFeldName = column;
    }
    m_table.append(l);
    if constexpr (HasStandardField<Traits>)
        if (base.*Traits::Standard)
            takeDefault(l);
}

} // namespace ferolt::lookups
