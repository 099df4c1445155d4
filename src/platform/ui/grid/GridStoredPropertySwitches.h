#pragma once

#include <QStringList>
#include <array>

namespace grid {
class GridView;
}

// The user's switches of which grid layout properties are stored, per kind of view. The
// configuration loads them for the logged-on user; until then every switch is off, so only the
// always-stored properties are written.
struct GridStoredPropertySwitches
{
    std::array<bool, 7> dbTableView{};
    std::array<bool, 9> dbBandedTableView{};
    std::array<bool, 3> dbCardView{};

    static const std::array<const char *, 7> dbTableViewProperties;
    static const std::array<const char *, 9> dbBandedTableViewProperties;
    static const std::array<const char *, 3> dbCardViewProperties;

    // Every switch on (a user who keeps the whole layout).
    static GridStoredPropertySwitches allOn();
    // The logged-on user's switches: the configuration writes them when it loads, every grid
    // layout file reads them.
    static GridStoredPropertySwitches &ofCurrentUser();

    // The names to store for a level of a view: 0 view, 1 band, 2 column or card row.
    // 254 without a view or list, else 0.
    int SpeicherOptionenDerGridsHolen(const grid::GridView *view, int optionsTyp, QStringList *optionsListe) const;
};
