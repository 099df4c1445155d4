/*
 * Builds the list of property names stored for one grid view, from on/off switches paired by
 * position with fixed name tables. SpeicherOptionenDerGridsHolen picks the table by the kind of
 * view and a slice of it by level, adds the names whose switch is on and then appends names that
 * depend on no switch. ofCurrentUser hands out one shared set, while allOn returns a separate
 * value.
 */
#include "GridStoredPropertySwitches.h"

#include "GridView.h"

const std::array<const char *, 7> GridStoredPropertySwitches::dbTableViewProperties = {
    "GroupByBox", "QuickColumnCustom", "GroupIndex", "Width", "Index", "SortOrder", "SortIndex"};
// "Width" stands here twice with a switch for each: position 2 belongs to the band level, position
// 6 to the column level.
const std::array<const char *, 9> GridStoredPropertySwitches::dbBandedTableViewProperties = {
    "GroupByBox", "QuickColumnCustom", "Width", "Index", "ColIndex", "GroupIndex", "Width", "SortOrder", "SortIndex"};
const std::array<const char *, 3> GridStoredPropertySwitches::dbCardViewProperties = {"Index", "SortOrder", "SortIndex"};

GridStoredPropertySwitches GridStoredPropertySwitches::allOn()
{
    GridStoredPropertySwitches s;
    s.dbTableView.fill(true);
    s.dbBandedTableView.fill(true);
    s.dbCardView.fill(true);
    return s;
}

GridStoredPropertySwitches &GridStoredPropertySwitches::ofCurrentUser()
{
    // Built on the first call with every switch off; callers get a reference, so a change made
    // through it is seen by all later readers.
    static GridStoredPropertySwitches schalter;
    return schalter;
}

namespace {

// Both ends count, so "to" must stay below N.
template <size_t N>
void addRange(QStringList &list, const std::array<bool, N> &on, const std::array<const char *, N> &names, size_t from, size_t to)
{
    for (size_t i = from; i <= to; ++i)
        if (on[i])
            list << QString::fromLatin1(names[i]);
}

} // namespace

int GridStoredPropertySwitches::SpeicherOptionenDerGridsHolen(const grid::GridView *view, int optionsTyp,
                                                              QStringList *liste) const
{
    if (!view || !liste)
        return 254;
    using grid::ViewKind;
    const ViewKind k = view->kind();
    // A DBBandedTable passes this test too, but its own block below clears the list and fills it
    // again. A BandedTable keeps the plain table's names.
    if (grid::isTable(k)) {
        if (optionsTyp == 0) {
            liste->clear();
            addRange(*liste, dbTableView, dbTableViewProperties, 0, 1);
            *liste << QStringLiteral("PreviewVisible");
        } else if (optionsTyp == 2) {
            liste->clear();
            addRange(*liste, dbTableView, dbTableViewProperties, 2, 6);
            *liste << QStringLiteral("Visible") << QStringLiteral("WasVisibleBeforeGrouping");
        }
    }
    if (k == ViewKind::DBCard && (optionsTyp == 0 || optionsTyp == 2)) {
        liste->clear();
        if (optionsTyp == 0) {
            *liste << QStringLiteral("CardWidth");
        } else if (optionsTyp == 2) {
            addRange(*liste, dbCardView, dbCardViewProperties, 0, 2);
            *liste << QStringLiteral("BeginsLayer") << QStringLiteral("Visible") << QStringLiteral("WasVisibleBeforeGrouping");
        }
    }
    if (k == ViewKind::DBBandedTable) {
        liste->clear();
        if (optionsTyp == 0) {
            addRange(*liste, dbBandedTableView, dbBandedTableViewProperties, 0, 1);
            *liste << QStringLiteral("Preview");
        } else if (optionsTyp == 1) {
            addRange(*liste, dbBandedTableView, dbBandedTableViewProperties, 2, 3);
            *liste << QStringLiteral("Visible") << QStringLiteral("BandIndex") << QStringLiteral("ColIndex");
        } else if (optionsTyp == 2) {
            addRange(*liste, dbBandedTableView, dbBandedTableViewProperties, 4, 8);
            *liste << QStringLiteral("Visible") << QStringLiteral("BandIndex") << QStringLiteral("RowIndex")
                   << QStringLiteral("LineCount") << QStringLiteral("WasVisibleBeforeGrouping");
        }
    }
    return 0;
}
