/*
 * Binds 19 local settings rows to the switches that say which properties of table, banded and card
 * views are stored. The switches table is the single link between row number and array slot, and
 * describe() turns it into rows for loading and storing. Loading also copies the switches to
 * GridStoredPropertySwitches::ofCurrentUser(), while the setters change only this object's
 * geSchalter.
 */
#include "uUN_GridEinstellungen.h"

#include "SettingsRows.h"

namespace ferolt::configuration {

namespace {

// One settings row and the array element it fills.
struct Switch
{
    int array; // 0 table, 1 banded, 2 card
    int index;
    int number;
    const char *label;
};

// Row numbers run without a gap, so table rows are 39 + index, banded rows 46 + index and card
// rows 55 + index. The entry {1, 3, 49} ties row 49 to dbBandedTableView[3].
constexpr Switch switches[] = {
    {0, 0, 39, "DBTableView-Gruppierungsfeld"},
    {0, 1, 40, "DBTableView-Spaltenschnellauswahl"},
    {0, 2, 41, "DBTableView-Gruppierungsebene"},
    {0, 3, 42, "DBTableView-Spaltenbreite"},
    {0, 4, 43, "DBTableView-Spaltenposition"},
    {0, 5, 44, "DBTableView-Sortierreihenfolge"},
    {0, 6, 45, "DBTableView-Sortierungsebene"},
    {1, 0, 46, "DBBandedTableView-Sortierungsebene"},
    {1, 1, 47, "DBBandedTableView-Spaltenschnellauswahl"},
    {1, 2, 48, "DBBandedTableView-Bandbreite"},
    {1, 3, 49, "DBBandedTableView-Bandposition"},
    {1, 4, 50, "DBBandedTableView-Spaltenposition"},
    {1, 5, 51, "DBBandedTableView-Gruppierungsebene"},
    {1, 6, 52, "DBBandedTableView-Spaltenbreite"},
    {1, 7, 53, "DBBandedTableView-Sortierreihenfolge"},
    {1, 8, 54, "DBBandedTableView-Sortierungsebene"},
    {2, 0, 55, "DBCardView-Spaltenposition"},
    {2, 1, 56, "DBCardView-Sortierreihenfolge"},
    {2, 2, 57, "DBCardView-Sortierungsebene"},
};

template <size_t N>
bool get(const std::array<bool, N> &a, int i)
{
    // The range test stands before the element access and guards it; N follows the array, so the
    // three view kinds may differ in length.
    return i >= 0 && size_t(i) < N && a[size_t(i)];
}

template <size_t N>
void set(std::array<bool, N> &a, int i, bool on)
{
    if (i >= 0 && size_t(i) < N)
        a[size_t(i)] = on;
}

} // namespace

bool TGridEinstellungen::geHoleDBTableViewEinstellungen(int i) const { return get(geSchalter.dbTableView, i); }
bool TGridEinstellungen::geHoleDBBandedTableViewEinstellungen(int i) const { return get(geSchalter.dbBandedTableView, i); }
bool TGridEinstellungen::geHoleDBCardViewEinstellungen(int i) const { return get(geSchalter.dbCardView, i); }
void TGridEinstellungen::geSetzeDBTableViewEinstellungen(int i, bool on) { set(geSchalter.dbTableView, i, on); }
void TGridEinstellungen::geSetzeDBBandedTableViewEinstellungen(int i, bool on) { set(geSchalter.dbBandedTableView, i, on); }
void TGridEinstellungen::geSetzeDBCardViewEinstellungen(int i, bool on) { set(geSchalter.dbCardView, i, on); }

std::uint8_t TGridEinstellungen::SpeicherOptionenDerGridsHolen(const grid::GridView *view, std::uint8_t typ,
                                                               QStringList *liste) const
{
    // Passes on the answer of the switches held here, not of the shared set of the current user.
    return std::uint8_t(geSchalter.SpeicherOptionenDerGridsHolen(view, typ, liste));
}

namespace {
SettingsRows describe(TGridEinstellungen &g)
{
    SettingsRows rows(SettingsTable::Local);
    for (const Switch &s : switches) {
        // Binds a reference, so loading writes straight into geSchalter. The index is not checked
        // here, which means that each entry in the table has to fit its array.
        bool &field = s.array == 0   ? g.geSchalter.dbTableView[s.index]
                      : s.array == 1 ? g.geSchalter.dbBandedTableView[s.index]
                                     : g.geSchalter.dbCardView[s.index];
        rows.flag(s.number, s.label, field);
    }
    return rows;
}
} // namespace

std::uint8_t TGridEinstellungen::GridEinstellungenAusDatenbankHolen(db::FbTransaction *Transaktion)
{
    // Loading has to come before the copy below, or the grids would get the earlier switches. The
    // copy is made whatever the result code says.
    const std::uint8_t ergebnis = describe(*this).load(Transaktion);
    // The grids store what the user ticked from now on.
    GridStoredPropertySwitches::ofCurrentUser() = geSchalter;
    return ergebnis;
}

std::uint8_t TGridEinstellungen::GridEinstellungenInDatenbankSpeichern(db::FbTransaction *Transaktion, TDatenSchreiber *w)
{
    return describe(*this).store(Transaktion, w);
}

} // namespace ferolt::configuration
