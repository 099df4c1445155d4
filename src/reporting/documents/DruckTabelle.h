#pragma once

// What every print-table fill shares: the build of a table from the columns of a source row
// plus derived fields, the columns of the processing figures and the linked documents, the
// labels of a lookup list in its ten slots, and the computed texts of linked documents.

#include "uUN_Vorgangsdruck.h"

#include "03_Kleinstammdaten/LookupListFamily.h"
#include "platform/db/DataSet.h"

#include <array>
#include <functional>
#include <vector>

class TFO_HauptdatenModulDM;

namespace ferolt::reporting::detail {

inline constexpr int Slots = 10;
// Linked-document texts exist in the slots of the eight languages only.
inline constexpr int VerknuepfungsSlots = 8;

QString keineAngabe();
// The row's FAX in the fax driver's pattern ("" without a number).
QString faxFormatiert(db::DataSet &q);
// "LABEL_L01" .. "LABEL_L10".
QString labelSpalte(int slot);
// "L01" .. "L10" after a prefix.
QString slotName(const QString &praefix, int slot);

// The kinds whose documents are linked through chains (0 to 4, 7, 8).
bool hatKetten(documents::TVorgangsArt Art);

// Builds one print table: reset (254 when that fails), one definition per source column in
// column order, the derived fields, then rows.
class DruckTabelle
{
public:
    explicit DruckTabelle(memtable::MemTable &tabelle) : m_tabelle(tabelle) {}

    // 0, or 254 when the table could not be reset.
    std::uint8_t zuruecksetzen();
    // A definition per column with the origin the function gives (none: "TABLE.COLUMN").
    void spaltenDefinieren(const db::DataSet &quelle, const QString &quellTabelle,
                           const std::function<QString(const QString &)> &origin = {},
                           const QStringList &ohne = {});
    // A derived field; with a value list the value is remembered for the current row.
    void feldDefinieren(const QString &name, db::FieldType typ, int groesse, const QString &origin);
    void zusatzfeld(TDataSetFelder &felder, const QString &name, db::FieldType typ, int groesse, const QVariant &wert,
                    const QString &origin);
    bool hatFeld(const QString &name) const;

    void oeffnen();
    void zeileAnhaengen();
    // The source row's values (none at its end: nulls), each through the replacement when given.
    void spaltenKopieren(const db::DataSet &quelle, const std::function<QVariant(const db::Field &)> &ersatz = {});
    void setzen(const QString &name, const QVariant &wert);
    void setzen(const TDataSetFelder &felder);
    // The table's index of a field (-1: none) and a value set by that index: for the fields set
    // on every row.
    int feldIndex(const QString &name) const;
    void setzen(int feld, const QVariant &wert);
    // Multiplies every non-null number field the test picks by -1.
    void vorzeichenUmkehren(const std::function<bool(const QString &upperName)> &test);
    void posten();

    memtable::MemTable &tabelle() const { return m_tabelle; }

private:
    memtable::MemTable &m_tabelle;
    QStringList m_ohne;
    // Per source column the table's field index (-1: left out), worked out once for the column
    // lists of source and table seen last (kept, so a new list is a new one): rows are copied
    // many times from one source.
    std::vector<int> m_ziele;
    QList<db::FieldInfo> m_zieleVon, m_zieleIn;
};

// "SP_INSTANCECHAINS_POSITIONS_UNF." for linked-document columns, "PROCESS_DETAILS." for the
// processing figures, the source table otherwise.
QString kettenOrigin(const QString &quellTabelle, const QString &spalte);
// The select-list tail of the process-state columns (with the processed and processable
// amounts for positions) and of the fourteen empty linked-document columns.
QString prozessSpalten(const QString &alias, bool positionen);
QString verknuepfungsSpalten();
// The value of a RELATED_...NO or RELATED_..._DATE column for the list; false for any other
// column or an empty list (the stored value stays then).
bool verknuepfungsSpaltenWert(const QString &spalte, const documents::TVorgangsEintraege &liste, QVariant &wert);
// The same in two steps for a column copied row by row: which linked-document column a name is
// (-1: none), worked out once, and its value for a row's non-empty list.
int verknuepfungsSpalte(const QString &spalte);
QVariant verknuepfungsSpaltenWert(int spalte, const documents::TVorgangsEintraege &liste);
// The 56 text fields RELATED_...NO_WITH_DATE_L01..08 in the fixed kind order.
void verknuepfungsTexteDefinieren(DruckTabelle &t, TDataSetFelder &felder, const documents::TVorgangsEintraege &liste);

// The values of those fields, row by row in an open table: the fields found once, and the texts
// of a list worked out again only when a row's list differs from the row's before.
class VerknuepfungsTextFelder
{
public:
    explicit VerknuepfungsTextFelder(DruckTabelle &t);
    void setzen(const documents::TVorgangsEintraege &liste);

private:
    DruckTabelle &m_t;
    std::vector<int> m_felder;
    std::vector<QVariant> m_werte;
    documents::TVorgangsEintraege m_liste;
    bool m_gerechnet = false;
};

// The labels of one lookup row in its ten slots.
struct SlotZeile
{
    std::int32_t id = 0;
    std::array<std::int32_t, Slots> slotIds{};
    std::array<QString, Slots> labels;
    std::int32_t tage = 0;
    // The label of the slot, "(keine Angabe)" where that slot's ID is 0.
    QString label(int slot) const;
};
using SlotZeilen = std::vector<SlotZeile>;

template <class Traits>
SlotZeilen slotZeilen(const lookups::LookupList<Traits> &liste)
{
    SlotZeilen zeilen;
    for (const auto &l : liste.table()) {
        SlotZeile z;
        z.id = l[1].*Traits::ID;
        for (int s = 1; s <= Slots; ++s) {
            z.slotIds[std::size_t(s - 1)] = l[s].*Traits::ID;
            z.labels[std::size_t(s - 1)] = l[s].*Traits::Bezeichnung;
        }
        if constexpr (requires { Traits::AnzahlTage; })
            z.tage = l[1].*Traits::AnzahlTage;
        zeilen.push_back(std::move(z));
    }
    return zeilen;
}

// The first row with that ID, or none.
const SlotZeile *slotZeileZuID(const SlotZeilen &zeilen, std::int32_t id, bool nurNichtNegative);

// How many delivery addresses the positions fills have read (each distinct one once per fill).
int &gelesenePositionsAnschriften();

// The number of unit-price decimals of the basic settings (2 without them).
int einzelpreisStellen();
// A document's CURRENCY names the firm's own currency: none (0) or the own one by its ID.
bool eigeneWaehrung(std::int32_t Waehrung);
double runden(int stellen, double wert);
// The value rounded to the unit-price decimals, null staying null.
QVariant einzelpreisGerundet(const QVariant &wert);

// The main data module; a print without one is a programming fault (AssertionFailed).
TFO_HauptdatenModulDM &hauptdatenModul();

// The first row of "select <spalten> from <tabelle> where (ID = :ID)" in the transaction, with
// a cursor of the main data module.
struct Lesen
{
    static bool zeile(db::FbTransaction *t, const QString &spalten, const QString &tabelle, std::int32_t id,
                      const std::function<void(db::DataSet &)> &lesen);
};

} // namespace ferolt::reporting::detail
