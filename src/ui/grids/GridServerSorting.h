#pragma once

#include <QString>

namespace grid {
class DatasetModel;
class GridControl;
class GridView;
} // namespace grid

// Above this many rows a list runs in grid mode.
constexpr int GridModusSchwelle = 4000;
constexpr int GridModusPufferAnzahl = 100;

// Prepares every view of the grid for sorting (options, the server sorting handler in grid mode).
void GridServerSortierungEinrichten(grid::GridControl *grid, const QString &tabellenname);
// Writes the view's sort order into the query's ordering items without opening it.
void GridSortierungAufDatasetUebertragen(grid::DatasetModel *dataset, grid::GridView *view, const QString &tabellenname);
// Counts the rows of every DB view's query and switches grid mode above the threshold.
void GridModusNachDatensatzanzahlSetzen(grid::GridControl *grid, bool pruefen);
// The number of records the view stands for, fetched or not; 0 without a view.
int GridDatensatzAnzahlErmitteln(grid::GridView *view);
