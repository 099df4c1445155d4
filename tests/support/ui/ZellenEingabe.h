#pragma once

#include <QModelIndex>
#include <QString>

class QAbstractItemView;
namespace grid {
class GridColumn;
class GridControl;
}

namespace testsupport {

// Types a text into a cell of a table view (not the grid component) as a person does: a click,
// a double click, the old text selected and deleted, the text (none: the cell emptied), Return.
// A fatal test failure when no editor opens.
void tabellenZelleTippen(QAbstractItemView *view, const QModelIndex &index, const QString &text);

// Clicks a grid's cell of a row and a shown column, scrolled into view first, or the column's
// header, as a person does. A test failure when the column is not shown.
void gridZelleKlicken(grid::GridControl *grid, int zeile, grid::GridColumn *spalte);
void gridKopfKlicken(grid::GridControl *grid, grid::GridColumn *spalte);
// Drops a column on the grid's group box as its header hands it over when dragged there; true
// when the box took the drag.
bool aufGruppierfeldZiehen(grid::GridControl *grid, grid::GridColumn *spalte);

} // namespace testsupport
