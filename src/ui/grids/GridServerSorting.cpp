#include "GridServerSorting.h"

#include "GridViewEvents.h"
#include "platform/ui/grid/DatasetModel.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"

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

void GridModusNachDatensatzanzahlSetzen(GridControl *grid, bool pruefen)
{
    if (!pruefen || !grid || grid->views().isEmpty())
        return;
    for (GridView *v : grid->views()) {
        DatasetModel *model = v->datasetModel();
        if (v->kind() == ViewKind::DBTable) {
            if (model) {
                try {
                    // Counting stops after the threshold: the decision needs no more.
                    const qint64 n = model->countRows(GridModusSchwelle);
                    if (n > 0)
                        v->setGridMode(n > GridModusSchwelle);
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

int GridDatensatzAnzahlErmitteln(GridView *view)
{
    if (!view)
        return 0;
    DatasetModel *model = view->datasetModel();
    const auto fullCount = [&]() -> int {
        if (!model)
            return view->recordCount();
        const qint64 n = model->recordCountAll();
        return n < 0 ? model->rowCount() : int(n);
    };
    if (view->gridMode() && !view->grouped())
        return fullCount();
    if (!view->filterText().isEmpty())
        return view->recordCount();
    return fullCount();
}
