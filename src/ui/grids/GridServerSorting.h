#pragma once

#include <QString>

namespace db {
class DataSet;
}
namespace grid {
class DatasetModel;
class ServerQuery;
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
// Counts the rows of every DB view's query and switches grid mode above the threshold. The
// database counts no further than one row past the threshold.
void GridModusNachDatensatzanzahlSetzen(grid::GridControl *grid, bool pruefen);
// Whether the grid's first open reads the same rows in either mode (every view a DB table view
// of a closed model, no ordering for the server): it may then open in grid mode, one buffer
// read, while the decision's count runs aside.
bool GridModusVorDerEntscheidungOeffenbar(grid::GridControl *grid);
// The decision for a grid so opened: the mode follows the count of the open rows, and a list
// that leaves grid mode reads the rest of its rows. It does not wait for a count still running
// aside: the views then stay in grid mode, true is returned, and the decision is taken again
// on the model's openRowsCounted().
bool GridModusNachGeoeffnetenZeilenSetzen(grid::GridControl *grid);
// The number of records the view stands for, fetched or not; 0 without a view. It does not
// wait for a deferred count: until that arrives it is the number of rows known to exist.
int GridDatensatzAnzahlErmitteln(grid::GridView *view);

// The same with whether the number is exact; a model that counts aside announces the exact one
// with countArrived().
struct GridRecordCount
{
    int count = 0;
    bool exact = true;
};
GridRecordCount gridRecordCountSoFar(grid::GridView *view);
// The heading of a list: "Kunden (12 Einträge)", or "Kunden (mehr als 4000 Einträge)" while
// the exact count is still under way.
// "1 Eintrag", "%1 Einträge".
QString gridCountText(int count);
QString gridCountHeading(const QString &heading, grid::GridView *view);

// Server sorting of a grid that reads its dataset itself (not a view of the grid component), by
// one field of the dataset's own columns: the ordering becomes "SORTINGFIELD=" + the field's
// origin (else tabellenname + "." + field) + the direction, the statement is composed from the
// base statement (taken at the first call) and the dataset opens again with its parameters.
// False for a field the dataset does not have; on a failure the message, the ordering removed
// and false.
bool DatasetServerSortierungSetzen(db::DataSet *dataset, grid::ServerQuery &sortierung, QString &basisSql,
                                   const QString &feld, const QString &tabellenname, bool absteigend);
