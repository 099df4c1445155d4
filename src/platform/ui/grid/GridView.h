#pragma once

#include "GridColumn.h"
#include "GridTypes.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QVariant>
#include <QVector>
#include <functional>
#include <utility>

class QAbstractItemModel;
class QItemSelectionModel;

namespace grid {

class DatasetModel;
class FilterProxy;
class SortProxy;
class GroupProxy;

// One view of a grid: its columns (and bands), options, and the data controller over the model
// pipeline source → filter → sort → group rows. Everything a routine or a test needs works
// without a widget; GridControl shows the active view.
class GridView : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool GroupByBox READ groupByBox WRITE setGroupByBox)
    Q_PROPERTY(bool QuickColumnCustom READ quickColumnCustomization WRITE setQuickColumnCustomization)
    Q_PROPERTY(bool PreviewVisible READ previewVisible WRITE setPreviewVisible)
    Q_PROPERTY(bool Preview READ previewVisible WRITE setPreviewVisible)
    Q_PROPERTY(int CardWidth READ cardWidth WRITE setCardWidth)

public:
    GridView(ViewKind kind, const QString &name, QObject *parent = nullptr);
    ~GridView() override;

    ViewKind kind() const { return m_kind; }
    QString name() const { return objectName(); }

    // ---- columns and bands
    GridColumn *addColumn(const QString &name, const QString &fieldName = {}, const QString &caption = {});
    const QList<GridColumn *> &columns() const { return m_columns; } // in Index order
    int columnCount() const { return int(m_columns.size()); }
    GridColumn *column(int i) const { return i >= 0 && i < m_columns.size() ? m_columns[i] : nullptr; }
    GridColumn *columnByName(const QString &name) const;
    GridColumn *columnByFieldName(const QString &fieldName) const;
    void moveColumn(GridColumn *c, int newIndex);
    QList<GridColumn *> visibleColumns() const;
    GridBand *addBand(const QString &caption);
    const QList<GridBand *> &bands() const { return m_bands; }
    void moveBand(GridBand *b, int newIndex);
    GridColumn *previewColumn() const { return m_previewColumn; }
    void setPreviewColumn(GridColumn *c) { m_previewColumn = c; }

    // ---- data
    // The model (UnboundTableModel or DatasetModel); not owned.
    void setDataModel(QAbstractItemModel *model);
    QAbstractItemModel *dataModel() const { return m_source; }
    DatasetModel *datasetModel() const;
    // The view rows (group rows and data rows) the body shows.
    QAbstractItemModel *rowModel() const;
    QItemSelectionModel *selectionModel() const { return m_selection; }
    QString keyFieldName() const { return m_keyField; }
    void setKeyFieldName(const QString &f) { m_keyField = f; }

    // ---- options shown and toggled by the menu
    bool groupByBox() const { return m_groupByBox; }
    void setGroupByBox(bool on) { m_groupByBox = on; emit optionsChanged(); }
    bool quickColumnCustomization() const { return m_quickCustom; }
    void setQuickColumnCustomization(bool on) { m_quickCustom = on; emit optionsChanged(); }
    bool previewVisible() const { return m_previewVisible; }
    void setPreviewVisible(bool on) { m_previewVisible = on; emit optionsChanged(); }
    int cardWidth() const { return m_cardWidth; }
    void setCardWidth(int w) { m_cardWidth = w; emit optionsChanged(); }
    bool columnAutoWidth() const { return m_columnAutoWidth; }
    void setColumnAutoWidth(bool on) { m_columnAutoWidth = on; emit optionsChanged(); }
    bool footer() const { return m_footer; }
    void setFooter(bool on) { m_footer = on; emit optionsChanged(); }
    GroupFooters groupFooters() const { return m_groupFooters; }
    void setGroupFooters(GroupFooters g) { m_groupFooters = g; emit optionsChanged(); }
    GridLines gridLines() const { return m_gridLines; }
    void setGridLines(GridLines g) { m_gridLines = g; emit optionsChanged(); }
    bool headerVisible() const { return m_headerVisible; }
    void setHeaderVisible(bool on) { m_headerVisible = on; emit optionsChanged(); }
    bool filterRowVisible() const { return m_filterRowVisible; }
    void setFilterRowVisible(bool on) { m_filterRowVisible = on; emit optionsChanged(); }
    FilterApplyMode filterRowApplyChanges() const { return m_applyMode; }
    void setFilterRowApplyChanges(FilterApplyMode m) { m_applyMode = m; }
    bool filterBoxVisible() const { return m_filterBoxVisible; }
    void setFilterBoxVisible(bool on) { m_filterBoxVisible = on; }
    bool columnFiltering() const { return m_columnFiltering; }
    void setColumnFiltering(bool on) { m_columnFiltering = on; }
    bool groupingHidesColumns() const { return m_hideGrouped; }
    void setGroupingHidesColumns(bool on) { m_hideGrouped = on; }
    bool customizationFormVisible() const { return m_customizing; }
    void setCustomizationFormVisible(bool on) { m_customizing = on; emit optionsChanged(); }

    // ---- data controller options
    bool ansiSort = false;
    bool caseInsensitive = false;
    bool sortByDisplayText = false;
    bool focusTopRowAfterSorting = false;
    bool autoDataSetFilter = false;
    bool filterCaseInsensitive = true;
    // Text filter values are whole-text LIKE patterns ("%" any run, "?" one character).
    bool filterLikePatterns = false;
    bool filterSoftCompare = true;
    QString percentWildcard = QStringLiteral("%");
    bool ignoreTimeForFiltering = true;
    bool groupByDate = true;
    // Date groups by their period up to today ("Heute", "Gestern", "Letzte Woche", ...), not by day.
    bool groupByDateRelativeToToday = false;
    bool smartRefresh = false;
    // Cells may be edited in place (the body opens the column's editor); read whenever an edit starts.
    bool editing = false;
    // Return in a cell editor goes on to the same column of the next row and edits it there.
    bool enterEditsNextRow = false;
    // Tab and Shift+Tab go from editable cell to editable cell of the shown columns, and on from
    // the last of a row to the first of the next (back from the first to the last of the one above).
    bool tabThroughEditableCells = false;
    // The cell the key that ends the current edit (Tab, Shift+Tab, Return) goes on to instead of
    // the next one, set while the edited value is written (a product taken moves on to its
    // amount). Any end of that edit uses it up; an edit ended by a click goes where clicked.
    void editNextAt(int row, GridColumn *c)
    {
        m_editNextRow = row;
        m_editNextColumn = c;
    }
    std::pair<int, GridColumn *> takeEditNext()
    {
        const std::pair<int, GridColumn *> r{m_editNextRow, m_editNextColumn};
        m_editNextRow = -1;
        m_editNextColumn = nullptr;
        return r;
    }
    // The new-item row shown above the rows with its info text (empty: none), and what a click
    // on it does.
    QString newItemRowText;
    std::function<void()> newItemRowClicked;

    // ---- grid mode: the database sorts and filters; rows come in a buffer
    bool gridMode() const { return m_gridMode; }
    void setGridMode(bool on);
    int gridModeBufferCount() const { return m_bufferCount; }
    void setGridModeBufferCount(int n);

    // ---- filter: one criterion per column (the filter row's values)
    struct FilterItem
    {
        GridColumn *column = nullptr;
        QVariant value;
    };
    const QVector<FilterItem> &filterItems() const { return m_filterItems; }
    // An empty value removes the column's criterion.
    void setFilterValue(GridColumn *c, const QVariant &value);
    // The column's filter cell compares numbers (not a list's entries, a date or a check box).
    static bool filtersByNumber(const GridColumn *c);
    QVariant filterValue(GridColumn *c) const;
    void clearFilter();
    QString filterText() const;

    // ---- sorting and grouping
    QList<GridColumn *> sortedColumns() const;  // in sort order
    // A header click: alone it sorts by the column only; with `add` it adds or turns it.
    void sortBy(GridColumn *c, int direction, bool add = false);
    void clearSorting();
    QList<GridColumn *> groupedColumns() const; // in group order
    void groupBy(GridColumn *c, int groupIndex = -1);
    void ungroup(GridColumn *c);
    void ungroupAll();
    bool grouped() const { return !groupedColumns().isEmpty(); }

    // ---- summaries
    struct SummaryItem
    {
        GridColumn *column = nullptr;
        SummaryKind kind = SummaryKind::Sum;
        QString format;  // "%s" style with the value's text; empty: the text alone; without "%s": shown instead of it
        SummaryCompute compute = {};  // set: the value of footer and group rows comes from it
        bool fromRows = false;        // the compute adds up the rows it is given, so a grouped view holds them all
        QString valueFormat;          // a number format of the sum's own (a total beside unit prices); empty: the column's
    };
    QVector<SummaryItem> footerSummaries;
    QVector<SummaryItem> groupSummaries;
    QVariant footerValue(int i) const;
    // A footer value the page knows better than the rows in memory (grid mode holds only some):
    // set from onAfterSummary, which runs whenever the rows are read anew; the values set are
    // forgotten before it runs. An invalid value shows the computed sum again.
    void setFooterValue(int i, const QVariant &value);
    std::function<void(GridView *)> onAfterSummary;
    QString footerText(int i) const;
    QString footerTextForColumn(GridColumn *c) const;

    // ---- records and view rows
    int recordCount() const;      // records after filtering
    int rowCount() const;         // view rows
    RowKind rowKind(int row) const;
    int rowLevel(int row) const;
    int rowRecordIndex(int row) const;    // data-model row of a data row; -1 for a group row
    int recordRowIndex(int record) const; // view row of a record; -1 when not shown
    int filteredRecordIndex(int i) const; // data-model row of the i-th record after filtering and sorting
    QVariant value(int row, GridColumn *c) const;
    QString displayText(int row, GridColumn *c) const;
    QVariant recordValue(int record, GridColumn *c) const;
    QString groupCaption(int row) const;
    QVariantList groupSummaryValues(int row) const;
    bool rowExpanded(int row) const;
    void expandRow(int row, bool recursive = false);
    void collapseRow(int row);
    void expandAll();
    void collapseAll();

    // ---- focus and selection
    int focusedRowIndex() const;
    void setFocusedRowIndex(int row);  // ChangeFocusedRowIndex
    int focusedRecordIndex() const;
    int topRowIndex() const { return m_topRow; }
    void setTopRowIndex(int row);
    QVector<int> selectedRowIndexes() const { return m_selectedOrder; }
    QVector<int> selectedRecordIndexes() const;
    int selectedRowCount() const { return int(m_selectedOrder.size()); }
    int selectedRecordCount() const { return int(selectedRecordIndexes().size()); }
    void selectRow(int row, bool add = true);
    void clearSelection();
    QVariantList selectedKeys() const;
    // Focuses the record whose key field holds the value (reading on in grid mode).
    bool locateKey(const QVariant &key);
    // After the rows were read again (a refresh): the records focused and selected before, by
    // their keys, where they are still there and nothing else took the focus. The grid control
    // calls it once more after its widget has dropped the selection of the reset rows.
    void restoreKeptRows();
    void filterAnwenden();

    // ---- updates
    void beginUpdate();
    void endUpdate();
    bool updating() const { return m_updateLock > 0; }
    // Applies filter, sort and grouping to the rows again (after column changes).
    void refreshRows();

    // ---- events of the pages and the shared handlers
    std::function<void(GridView *)> onFilterBeforeChange;
    std::function<void(GridView *)> onFilterChanged;
    std::function<void(GridView *)> onSortingChanged;
    std::function<void(GridView *, QStringList &)> onGetStoredProperties;
    std::function<void(GridView *, int key, Qt::KeyboardModifiers)> onKeyDown;

    // Called by columns when their layout properties change.
    void columnLayoutChanged();
    void columnSortChanged();
    void columnGroupChanged();
    // Groups the rows anew, the focused and selected records kept.
    void regroup();
    void bindColumns();
    QStringList sourceFieldNames() const;

signals:
    void layoutChanged();   // columns: visibility, order, widths, captions
    void rowsChanged();     // view rows built again
    void optionsChanged();
    void focusChanged(int row);
    void topRowChanged(int row);
    void sortingChanged();
    void filterChanged();

private:
    int keyColumn() const;
    QVariant keyOfRecord(int record) const;
    // The record among the rows read so far whose key field holds the value; -1 when none.
    int loadedRecordOfKey(const QVariant &key) const;
    void groupsToggled(const std::function<void()> &toggle);
    QVariant m_keptFocus;
    QVariantList m_keptSelection;
    void applyPipeline();
    void applyFilter();
    void applySort();
    void applyGrouping();
    bool serverDoesRows() const;

    ViewKind m_kind;
    QList<GridColumn *> m_columns;
    QList<GridBand *> m_bands;
    GridColumn *m_previewColumn = nullptr;
    QAbstractItemModel *m_source = nullptr;
    // The model's field names the columns were last bound to.
    QStringList m_boundFields;
    FilterProxy *m_filter;
    SortProxy *m_sort;
    GroupProxy *m_group;
    QItemSelectionModel *m_selection;
    QString m_keyField = QStringLiteral("ID");
    QVector<FilterItem> m_filterItems;
    QHash<int, QVariant> m_footerValues;
    QVector<int> m_selectedOrder;
    bool m_groupByBox = false;
    bool m_quickCustom = false;
    bool m_previewVisible = false;
    int m_cardWidth = 200;
    bool m_columnAutoWidth = false;
    bool m_footer = false;
    GroupFooters m_groupFooters = GroupFooters::Invisible;
    GridLines m_gridLines = GridLines::Both;
    bool m_headerVisible = true;
    bool m_filterRowVisible = false;
    FilterApplyMode m_applyMode = FilterApplyMode::OnCellExit;
    bool m_filterBoxVisible = false;
    bool m_columnFiltering = true;
    bool m_hideGrouped = true;
    bool m_customizing = false;
    bool m_gridMode = false;
    int m_editNextRow = -1;
    GridColumn *m_editNextColumn = nullptr;
    int m_bufferCount = 0;
    int m_topRow = 0;
    int m_updateLock = 0;
    bool m_pendingSort = false;
    bool m_pendingGroup = false;
    bool m_pendingLayout = false;
    bool m_inBatch = false;
};

} // namespace grid
