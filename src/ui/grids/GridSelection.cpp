/*
 * Reads the selection, cell values and pixel geometry of a grid's active view. A selection is
 * saved as view row indexes before a refresh and selected again afterwards. The position functions
 * form a chain: cell position calls row position, which calls data area origin, which calls grid
 * origin, and each step adds its offset to the same point. Functions answer a view kind they don't
 * handle with -1, true or an unchanged point, so callers have to know which kinds count: some
 * accept banded tables or card views, others plain DB tables only.
 */
#include "GridSelection.h"

#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"

#include <QWidget>
#include <cmath>

using namespace grid;

namespace {

GridView *dbTableView(GridControl *grid)
{
    GridView *v = grid ? grid->activeView() : nullptr;
    return v && (v->kind() == ViewKind::DBTable || v->kind() == ViewKind::DBBandedTable) ? v : nullptr;
}

GridView *plainDbTableView(GridControl *grid)
{
    GridView *v = grid ? grid->activeView() : nullptr;
    return v && v->kind() == ViewKind::DBTable ? v : nullptr;
}

// The list is emptied first, so a null view yields no ids. With an unknown field name the result
// still has one entry per record, each 0, because an invalid QVariant converts to 0.
void collectIds(GridView *view, const QString &feldname, TReferenzIDs &ids, bool byRows)
{
    ids.clear();
    if (!view)
        return;
    GridColumn *c = view->columnByFieldName(feldname);
    QVector<int> records;
    if (byRows) {
        // Rows with a negative record index stand for no record and give no id.
        for (int row : view->selectedRowIndexes())
            if (view->rowRecordIndex(row) >= 0)
                records << view->rowRecordIndex(row);
    } else {
        records = view->selectedRecordIndexes();
    }
    // The keys of the data model hold every selected record, fetched into the buffer or not.
    for (int rec : records) {
        const QVariant v = c ? view->recordValue(rec, c) : QVariant();
        ids << v.toInt();
    }
}

} // namespace

// Returns 254 without a grid and 0 otherwise, also when nothing was selected or the view is no DB
// table.
int TGridAuswahlSpeichern::AusgewaehlteDatensaetzeSpeichern(GridControl *grid)
{
    if (!grid)
        return 254;
    gasAuswahlListe.clear();
    GridView *v = dbTableView(grid);
    if (v && v->selectedRecordCount() > 0) {
        gasAuswahlListe = v->selectedRowIndexes();
        gasAnzahlAusgewaehlt = v->selectedRecordCount();
        gasErsteZeile = gasAuswahlListe.value(0, -1);
    }
    return 0;
}

int TGridAuswahlSpeichern::AuswahlWiederherstellen(GridControl *grid)
{
    if (!grid)
        return 254;
    if (GridView *v = dbTableView(grid))
        for (int row : std::as_const(gasAuswahlListe))
            if (row < v->rowCount())
                v->selectRow(row, true);
    return 0;
}

void AusgewaehlteDatensatzIDsErmitteln(GridView *view, const QString &feldname, TReferenzIDs &ids)
{
    collectIds(view, feldname, ids, false);
}

void AusgewaehlteZeilenIDsErmitteln(GridView *view, const QString &feldname, TReferenzIDs &ids)
{
    collectIds(view, feldname, ids, true);
}

// Returns -1 when the row can't be read, so 0 means a row that exists but is blank in these
// columns. The index is checked against rowCount() in both modes.
int ZeileAnzahlGefuellterWerte(GridControl *grid, int zeile, const QVector<int> &spalten, int modus)
{
    GridView *v = plainDbTableView(grid);
    if (!v || zeile < 0 || zeile >= v->rowCount())
        return -1;
    int n = 0;
    for (int s : spalten) {
        GridColumn *c = v->column(s);
        const QVariant value = modus == 0 ? v->recordValue(zeile, c) : v->value(zeile, c);
        // Only null or invalid values count as empty; an empty, non-null text counts as filled.
        if (!value.isNull() && value.isValid())
            ++n;
    }
    return n;
}

bool ZeileHatLeereWerte(GridControl *grid, int zeile, const QVector<int> &spalten, int modus)
{
    GridView *v = plainDbTableView(grid);
    if (!v || zeile < 0 || zeile >= v->rowCount())
        return true;
    // With three columns and two filled, 2 < 3 gives true. An empty column list gives 0 < 0, so
    // false.
    return ZeileAnzahlGefuellterWerte(grid, zeile, spalten, modus) < spalten.size();
}

bool LetzteZeileHatLeereWerte(GridControl *grid, const QVector<int> &spalten, int modus)
{
    GridView *v = plainDbTableView(grid);
    if (!v)
        return true;
    // Without records the index becomes -1, which the called function reports as a row with empty
    // values.
    return ZeileHatLeereWerte(grid, v->recordCount() - 1, spalten, modus);
}

int LetzteZeileAnzahlGefuellterWerte(GridControl *grid, const QVector<int> &spalten, int modus)
{
    GridView *v = plainDbTableView(grid);
    if (!v)
        return -1;
    return ZeileAnzahlGefuellterWerte(grid, v->recordCount() - 1, spalten, modus);
}

// Row 12 with top row 10 gives 2. A row above the top row gives a negative number, which
// GridZeilenPositionErmitteln treats like the error value -1.
int GridSichtbareZeilenNummerErmitteln(int zeile, GridControl *grid)
{
    if (!grid || !grid->activeView())
        return -1;
    GridView *v = grid->activeView();
    if (v->kind() != ViewKind::DBTable && v->kind() != ViewKind::DBCard)
        return -1;
    if (zeile == -1)
        zeile = v->focusedRowIndex();
    return zeile - v->topRowIndex();
}

int GridZeilenHoeheErmitteln(GridControl *grid)
{
    GridView *v = grid ? grid->activeView() : nullptr;
    if (!v || v->rowCount() == 0 || (v->kind() != ViewKind::DBTable && v->kind() != ViewKind::DBCard))
        return -1;
    return grid->rowHeight();
}

int GridSpaltenPositionErmitteln(int spalte, GridControl *grid)
{
    GridView *v = plainDbTableView(grid);
    if (!v)
        return -1;
    double x = 0;
    for (int i = 0; i < spalte && i < v->columnCount(); ++i)
        if (v->column(i)->visible())
            x += v->column(i)->width();
    // Half the width leads to the column's centre: widths 50 and 41 give 50 + 20.5 = 70.5 for
    // column 1, rounded to 70. A hidden column gets the right edge of the visible columns before
    // it.
    if (GridColumn *c = v->column(spalte); c && c->visible())
        x += c->width() / 2.0;
    return int(std::nearbyint(x)); // halves go to the even neighbour
}

void GridUrsprungErmitteln(GridControl *grid, QPoint &punkt)
{
    punkt = QPoint(-1, -1);
    if (!grid)
        return;
    QPoint p = grid->pos();
    // The window's own position is left out, since it is relative to the screen and the result is
    // relative to the window.
    for (QWidget *w = grid->parentWidget(); w && !w->isWindow(); w = w->parentWidget())
        p += w->pos();
    punkt = p;
}

void GridDatenbereichUrsprungErmitteln(GridControl *grid, QPoint &punkt)
{
    GridUrsprungErmitteln(grid, punkt);
    if (!grid)
        return;
    if (plainDbTableView(grid)) {
        GridView *v = grid->activeView();
        if (v->groupByBox())
            punkt.ry() += grid->groupBoxHeight();
        if (v->headerVisible())
            punkt.ry() += grid->headerHeight();
        if (v->filterRowVisible())
            punkt.ry() += 30;
    }
}

void GridZeilenPositionErmitteln(int zeile, GridControl *grid, QPoint &punkt)
{
    GridDatenbereichUrsprungErmitteln(grid, punkt);
    if (!grid)
        return;
    const int n = GridSichtbareZeilenNummerErmitteln(zeile, grid);
    const int h = GridZeilenHoeheErmitteln(grid);
    // Without a usable row number or height the point stays at the origin of the data area.
    if (n >= 0 && h > 0)
        punkt.ry() += n * h;
}

void GridZellenPositionErmitteln(int zeile, int spalte, GridControl *grid, QPoint &punkt)
{
    // Runs before the null check so that a missing grid still sets the point to (-1, -1). The
    // final point has the row's top as y and the column's centre as x.
    GridZeilenPositionErmitteln(zeile, grid, punkt);
    if (!grid)
        return;
    const int x = GridSpaltenPositionErmitteln(spalte, grid);
    if (x >= 0)
        punkt.rx() += x;
}
