#pragma once

#include "platform/ui/grid/GridStoredPropertySwitches.h"
#include "platform/ui/grid/GridTypes.h"

#include <QString>
#include <QStringList>
#include <QVariant>

namespace grid {
class GridBand;
class GridColumn;
class GridControl;
class GridView;
class GridViewRepository;
class ServerQuery;
} // namespace grid

// The shared handlers of every grid view: filter translation for the database in grid mode,
// the filter row's apply mode, grouping keys, server sorting and the stored layout properties.
// The program holds one instance (glGridViewEreignisse()).
class TGridViewEreignisse
{
public:
    // Apply mode of the filter row as designed; restored after drop-downs and filter changes.
    grid::FilterApplyMode gveFilterRowApplyChangesModeBeiAufruf = grid::FilterApplyMode::OnCellExit;
    // Table alias for server sorting; the value last written applies to every grid.
    QString TabellennameFuerSortingChangedEvent;
    // The user's switches of stored layout properties (the configuration fills them).
    GridStoredPropertySwitches &gridEinstellungen = GridStoredPropertySwitches::ofCurrentUser();

    // Filter: the view's filter row criteria become a condition of the dataset's query.
    void cxGridDBTableViewDataControllerFilterBeforeChange(grid::GridView *view);
    void cxGridDBTableViewDataControllerFilterChanged(grid::GridView *view);
    void cxGridTableViewDataControllerFilterChanged(grid::GridView *view);
    void cxGridDBTableViewColumnPropertiesPopup(grid::GridColumn *column);
    void cxGridDBTableViewColumnPropertiesCloseUp(grid::GridColumn *column);
    void cxGridDBTableViewCheckBoxColumnPropertiesValidate(grid::GridColumn *column, QVariant &displayValue, bool &error);
    // Ctrl+numeric plus/minus open and close all groups (and details of master views).
    void cxGridViewKeyDownGrouping(grid::GridView *view, int key, Qt::KeyboardModifiers shift);

    // Sorting in grid mode: the sorted columns become the ordering of the query, which reopens.
    void cxGridDBTableViewDataControllerSortingChanged(grid::GridView *view);

    // Stored layout properties of a view, band, column or card row.
    void SpeicherOptionenFuerViewsBearbeiten(grid::GridView *view, QStringList &properties);
    void SpeicherOptionenFuerBandsBearbeiten(grid::GridBand *band, QStringList &properties);
    void SpeicherOptionenFuerSpaltenBearbeiten(grid::GridColumn *column, QStringList &properties);

    // The filter condition of the view's criteria, with typed parameters; throws for a value
    // that does not fit its column. Shared with the tests of the translation.
    static void filterBedingungErstellen(const grid::GridView *view, grid::ServerQuery &query);
    // The ordering items of the view's sort order.
    static void sortierungErstellen(const grid::GridView *view, const QString &tabellenname, grid::ServerQuery &query);
};

// The program's one instance of the shared handlers.
TGridViewEreignisse &glGridViewEreignisse();

// Views kept outside a grid (the drop-down views of lookup editors).
void GridStandardEinstellungenSetzen(grid::GridControl *grid, grid::GridViewRepository *repository);

// Field name a column filters and sorts by on the server: the field's origin, else its field name.
QString gridServerFeldName(const grid::GridColumn *column, const QString &tabellenname = {});
// The same for a field by its origin ("TABLE.COLUMN", empty for an expression) and name.
QString gridServerFeldName(const QString &origin, const QString &feldName, const QString &tabellenname);
