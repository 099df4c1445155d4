#include "GridServerSorting.h"

#include "GridViewEvents.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/HourglassCursor.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "platform/db/DataSet.h"
#include "platform/ui/grid/ServerQuery.h"
#include "platform/ui/grid/DatasetModel.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"

#include <QVector>
#include <stdexcept>

using namespace grid;

void GridServerSortierungEinrichten(GridControl *grid, const QString &tabellenname)
{
    if (!grid)
        return;
    TGridViewEreignisse &ev = glGridViewEreignisse();
    for (GridView *v : grid->views()) {
        const ViewKind k = v->kind();
        if (!isTable(k))
            continue;
        v->ansiSort = v->caseInsensitive = v->sortByDisplayText = v->focusTopRowAfterSorting = true;
        if (k != ViewKind::DBTable && k != ViewKind::DBBandedTable)
            continue;
        if (!v->onSortingChanged && v->gridMode() && !v->grouped()) {
            ev.TabellennameFuerSortingChangedEvent = tabellenname;
            v->onSortingChanged = [&ev](GridView *view) { ev.cxGridDBTableViewDataControllerSortingChanged(view); };
        }
        if (k != ViewKind::DBTable)
            continue;
        for (GridColumn *c : v->columns())
            if (c->sorting() && c->editorKind() == EditorKind::ImageComboBox)
                c->setSortByDisplayText(c->editor().showDescriptions ? SortByDisplayText::Default : SortByDisplayText::Off);
    }
}

void GridSortierungAufDatasetUebertragen(DatasetModel *dataset, GridView *view, const QString &tabellenname)
{
    if (!dataset || !view)
        return;
    // The columns must be known to find the fields of the sorted columns.
    if (!dataset->isOpen() && dataset->columnCount() == 0)
        dataset->prepare();
    TGridViewEreignisse::sortierungErstellen(view, tabellenname, dataset->serverQuery());
}

namespace {

// A view grouped with sums per group adds them up from the rows it holds: a buffer of them would
// show wrong balances, so it holds every row whatever their number; sums the page computes from
// figures of its own need no rows, unless they add up the rows.
bool summiertGruppen(const GridView *v)
{
    if (!v->grouped())
        return false;
    for (const GridView::SummaryItem &s : v->groupSummaries)
        if (!s.compute || s.fromRows)
            return true;
    return false;
}

// Sets every DB view's mode from the count of its rows (the database counts no further than
// one row past the border); other views keep theirs.
void modusNachAnzahlSetzen(GridControl *grid, qint64 (DatasetModel::*zaehlen)(int))
{
    for (GridView *v : grid->views()) {
        DatasetModel *model = v->datasetModel();
        if (v->kind() == ViewKind::DBTable && summiertGruppen(v)) {
            v->setGridMode(false);
            if (model && model->autoFetchAll())
                model->setAutoFetchAll(false);
            v->setGridModeBufferCount(0);
        } else if (v->kind() == ViewKind::DBTable) {
            if (model) {
                try {
                    // Below the border the number is exact and kept for the heading; above it
                    // the exact count follows later.
                    const qint64 n = (model->*zaehlen)(GridModusSchwelle + 1);
                    if (n > 0)
                        v->setGridMode(n > GridModusSchwelle);
                    // Opened as grid mode reads, it stays so until the count arrives.
                    else if (n < 0 && model->openRowsCountPending())
                        v->setGridMode(true);
                } catch (const std::exception &) {
                }
                if (model->autoFetchAll())
                    model->setAutoFetchAll(false);
            }
            v->setGridModeBufferCount(v->gridMode() ? GridModusPufferAnzahl : 0);
        } else if (v->kind() == ViewKind::DBBandedTable) {
            v->setGridMode(false);
            if (model && model->autoFetchAll())
                model->setAutoFetchAll(false);
            v->setGridModeBufferCount(0);
        }
    }
}

} // namespace

void GridModusNachDatensatzanzahlSetzen(GridControl *grid, bool pruefen)
{
    if (!pruefen || !grid || grid->views().isEmpty())
        return;
    // Counted for the open that follows the decision, which keeps the number.
    modusNachAnzahlSetzen(grid, &DatasetModel::countAhead);
}

bool GridModusVorDerEntscheidungOeffenbar(GridControl *grid)
{
    if (!grid || grid->views().isEmpty())
        return false;
    for (GridView *v : grid->views()) {
        DatasetModel *model = v->datasetModel();
        // The statement of grid mode is that of the other mode: no ordering goes to the server.
        if (v->kind() != ViewKind::DBTable || !model || model->isOpen() || !v->sortedColumns().isEmpty()
            || !model->serverQuery().orderingItems.isEmpty() || summiertGruppen(v))
            return false;
    }
    return true;
}

bool GridModusNachGeoeffnetenZeilenSetzen(GridControl *grid)
{
    if (!grid || grid->views().isEmpty())
        return false;
    // The rows stay the same when the mode changes: the focused ones stay focused.
    QVector<int> fokus;
    for (GridView *v : grid->views())
        fokus << v->focusedRecordIndex();
    modusNachAnzahlSetzen(grid, &DatasetModel::countOpenRowsSoFar);
    bool offen = false;
    for (int i = 0; i < grid->views().size(); ++i) {
        GridView *v = grid->views()[i];
        DatasetModel *model = v->datasetModel();
        if (!model)
            continue;
        offen = offen || model->openRowsCountPending();
        // The model read a buffer as grid mode does; outside it, it holds every row.
        model->setGridMode(v->gridMode());
        if (!model->gridMode())
            model->fetchAll();
        if (fokus[i] >= 0 && v->focusedRecordIndex() != fokus[i] && v->recordRowIndex(fokus[i]) >= 0)
            v->setFocusedRowIndex(v->recordRowIndex(fokus[i]));
    }
    return offen;
}

GridRecordCount gridRecordCountSoFar(GridView *view)
{
    GridRecordCount result;
    if (!view)
        return {0, true};
    DatasetModel *model = view->datasetModel();
    const auto fullCount = [&] {
        if (!model) {
            result.count = view->recordCount();
            return;
        }
        const qint64 n = model->countSoFar(result.exact);
        result.count = n < 0 ? model->rowCount() : int(n);
        if (n < 0)
            result.exact = true;
    };
    if (view->gridMode() && !view->grouped())
        fullCount();
    else if (!view->filterText().isEmpty())
        result.count = view->recordCount();
    else
        fullCount();
    return result;
}

int GridDatensatzAnzahlErmitteln(GridView *view)
{
    return gridRecordCountSoFar(view).count;
}

QString gridCountText(int count)
{
    return count == 1 ? QStringLiteral("1 Eintrag") : QStringLiteral("%1 Einträge").arg(count);
}

QString gridCountHeading(const QString &heading, GridView *view)
{
    if (!view)
        return heading;
    const GridRecordCount n = gridRecordCountSoFar(view);
    if (n.exact)
        return QStringLiteral("%1 (%2)").arg(heading, gridCountText(n.count));
    return QStringLiteral("%1 (mehr als %2 Einträge)").arg(heading).arg(n.count - 1);
}

namespace {

// Opens the dataset with the statement of the ordering, its parameter values carried over.
void mitSortierungOeffnen(db::DataSet &ds, const ServerQuery &sortierung, const QString &basisSql)
{
    ds.close();
    ds.setSqlKeepingParams(sortierung.compose(basisSql));
    ds.open();
}

} // namespace

bool DatasetServerSortierungSetzen(db::DataSet *ds, ServerQuery &sortierung, QString &basisSql, const QString &feld,
                                   const QString &tabellenname, bool absteigend)
{
    db::Field *f = ds ? ds->findField(feld) : nullptr;
    // Only a column of the query itself names the ordering: no text from outside reaches the SQL.
    if (!f)
        return false;
    const QString name = gridServerFeldName(f->info().origin(), f->name(), tabellenname);
    if (basisSql.isEmpty())
        basisSql = ds->sql().text();
    HourglassCursor sanduhr;
    ds->disableControls();
    bool ok = true;
    try {
        sortierung.clearOrdering();
        sortierung.orderingItems << QStringLiteral("SORTINGFIELD=") + name + (absteigend ? QStringLiteral(" desc") : QStringLiteral(" asc"));
        sortierung.orderingItemNo = 1;
        mitSortierungOeffnen(*ds, sortierung, basisSql);
    } catch (const std::exception &e) {
        ok = false;
        sanduhr.ende();
        MeldungAnwendungsfehlerMitDetails(QStringLiteral("Beim Sortieren der Daten ist ein Fehler aufgetreten!"), QString::fromUtf8(e.what()));
        sortierung.clearOrdering();
        try {
            mitSortierungOeffnen(*ds, sortierung, basisSql);
        } catch (const std::exception &e2) {
            MeldungAnwendungsfehlerMitDetails(QStringLiteral("Die Liste konnte nicht wieder geöffnet werden."), QString::fromUtf8(e2.what()));
        }
    }
    ds->enableControls();
    return ok;
}
