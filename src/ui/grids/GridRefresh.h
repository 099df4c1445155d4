#pragma once

#include <functional>

namespace grid {
class DatasetModel;
class GridControl;
} // namespace grid

// Brings a list up to date after data changed: refreshes the transaction (when a refresher is
// given) and the query, with refresh kind 1 focuses the record with that ID, and gives the
// grid the keyboard focus. Errors reach the caller.
void GridDatenAktualisieren(int aktualisierungsArt, const std::function<void()> &transaktionAktualisieren,
                            grid::DatasetModel *query, grid::GridControl *grid, int datensatzID,
                            bool schliessenUndOeffnen, bool berechneteFelderEntfernen);
