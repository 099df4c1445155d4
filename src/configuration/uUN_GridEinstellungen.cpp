#include "uUN_GridEinstellungen.h"

#include "SettingsRows.h"

#include "platform/ui/grid/GridTypes.h"
#include "platform/ui/grid/GridView.h"

namespace ferolt::configuration {

namespace {

struct Switch
{
    int array; // 0 table, 1 banded, 2 card
    int index;
    const char *property;
    int number;
    const char *label;
};

// Each switch once: its property name and its settings row.
constexpr Switch switches[] = {
    {0, 0, "GroupByBox", 39, "DBTableView-Gruppierungsfeld"},
    {0, 1, "QuickColumnCustom", 40, "DBTableView-Spaltenschnellauswahl"},
    {0, 2, "GroupIndex", 41, "DBTableView-Gruppierungsebene"},
    {0, 3, "Width", 42, "DBTableView-Spaltenbreite"},
    {0, 4, "Index", 43, "DBTableView-Spaltenposition"},
    {0, 5, "SortOrder", 44, "DBTableView-Sortierreihenfolge"},
    {0, 6, "SortIndex", 45, "DBTableView-Sortierungsebene"},
    {1, 0, "GroupByBox", 46, "DBBandedTableView-Sortierungsebene"},
    {1, 1, "QuickColumnCustom", 47, "DBBandedTableView-Spaltenschnellauswahl"},
    {1, 2, "Width", 48, "DBBandedTableView-Bandbreite"},
    {1, 3, "Index", 49, "DBBandedTableView-Bandposition"},
    {1, 4, "ColIndex", 50, "DBBandedTableView-Spaltenposition"},
    {1, 5, "GroupIndex", 51, "DBBandedTableView-Gruppierungsebene"},
    {1, 6, "Width", 52, "DBBandedTableView-Spaltenbreite"},
    {1, 7, "SortOrder", 53, "DBBandedTableView-Sortierreihenfolge"},
    {1, 8, "SortIndex", 54, "DBBandedTableView-Sortierungsebene"},
    {2, 0, "Index", 55, "DBCardView-Spaltenposition"},
    {2, 1, "SortOrder", 56, "DBCardView-Sortierreihenfolge"},
    {2, 2, "SortIndex", 57, "DBCardView-Sortierungsebene"},
};

template <size_t N>
void addOn(QStringList &list, const std::array<bool, N> &on, const std::array<QString, N> &names, size_t from, size_t to)
{
    for (size_t i = from; i <= to; ++i)
        if (on[i])
            list << names[i];
}

template <size_t N>
bool get(const std::array<bool, N> &a, int i)
{
    return i >= 0 && size_t(i) < N && a[size_t(i)];
}

template <size_t N>
void set(std::array<bool, N> &a, int i, bool on)
{
    if (i >= 0 && size_t(i) < N)
        a[size_t(i)] = on;
}

} // namespace

TGridEinstellungen::TGridEinstellungen()
{
    for (const Switch &s : switches) {
        QString name = QString::fromLatin1(s.property);
        if (s.array == 0)
            geDBTableViewProperties[s.index] = name;
        else if (s.array == 1)
            geDBBandedTableViewProperties[s.index] = name;
        else
            geDBCardViewProperties[s.index] = name;
    }
}

bool TGridEinstellungen::geHoleDBTableViewEinstellungen(int i) const { return get(geDBTableViewEinstellungen, i); }
bool TGridEinstellungen::geHoleDBBandedTableViewEinstellungen(int i) const { return get(geDBBandedTableViewEinstellungen, i); }
bool TGridEinstellungen::geHoleDBCardViewEinstellungen(int i) const { return get(geDBCardViewEinstellungen, i); }
void TGridEinstellungen::geSetzeDBTableViewEinstellungen(int i, bool on) { set(geDBTableViewEinstellungen, i, on); }
void TGridEinstellungen::geSetzeDBBandedTableViewEinstellungen(int i, bool on) { set(geDBBandedTableViewEinstellungen, i, on); }
void TGridEinstellungen::geSetzeDBCardViewEinstellungen(int i, bool on) { set(geDBCardViewEinstellungen, i, on); }

std::uint8_t TGridEinstellungen::SpeicherOptionenDerGridsHolen(const grid::GridView *view, std::uint8_t typ,
                                                               QStringList *liste) const
{
    if (!view || !liste)
        return 254;
    const grid::ViewKind kind = view->kind();
    if (grid::isTable(kind)) {
        if (typ == 0) {
            liste->clear();
            addOn(*liste, geDBTableViewEinstellungen, geDBTableViewProperties, 0, 1);
            *liste << QStringLiteral("PreviewVisible");
        } else if (typ == 2) {
            liste->clear();
            addOn(*liste, geDBTableViewEinstellungen, geDBTableViewProperties, 2, 6);
            *liste << QStringLiteral("Visible") << QStringLiteral("WasVisibleBeforeGrouping");
        }
    }
    if (grid::isCard(kind)) {
        if (typ == 0) {
            liste->clear();
            *liste << QStringLiteral("CardWidth");
        } else if (typ == 2) {
            liste->clear();
            addOn(*liste, geDBCardViewEinstellungen, geDBCardViewProperties, 0, 2);
            *liste << QStringLiteral("BeginsLayer") << QStringLiteral("Visible") << QStringLiteral("WasVisibleBeforeGrouping");
        }
    }
    if (grid::isBanded(kind)) {
        liste->clear();
        if (typ == 0) {
            addOn(*liste, geDBBandedTableViewEinstellungen, geDBBandedTableViewProperties, 0, 1);
            *liste << QStringLiteral("Preview");
        } else if (typ == 1) {
            addOn(*liste, geDBBandedTableViewEinstellungen, geDBBandedTableViewProperties, 2, 3);
            *liste << QStringLiteral("Visible") << QStringLiteral("BandIndex") << QStringLiteral("ColIndex");
        } else if (typ == 2) {
            addOn(*liste, geDBBandedTableViewEinstellungen, geDBBandedTableViewProperties, 4, 8);
            *liste << QStringLiteral("Visible") << QStringLiteral("BandIndex") << QStringLiteral("RowIndex")
                   << QStringLiteral("LineCount") << QStringLiteral("WasVisibleBeforeGrouping");
        }
    }
    return 0;
}

namespace {
SettingsRows describe(TGridEinstellungen &g)
{
    SettingsRows rows(SettingsTable::Local);
    for (const Switch &s : switches) {
        bool &field = s.array == 0   ? g.geDBTableViewEinstellungen[s.index]
                      : s.array == 1 ? g.geDBBandedTableViewEinstellungen[s.index]
                                     : g.geDBCardViewEinstellungen[s.index];
        rows.flag(s.number, s.label, field);
    }
    return rows;
}
} // namespace

std::uint8_t TGridEinstellungen::GridEinstellungenAusDatenbankHolen(db::FbTransaction *Transaktion)
{
    return describe(*this).load(Transaktion);
}

std::uint8_t TGridEinstellungen::GridEinstellungenInDatenbankSpeichern(db::FbTransaction *Transaktion, TDatenSchreiber *w)
{
    return describe(*this).store(Transaktion, w);
}

} // namespace ferolt::configuration
