/*
 * Runs a view's rows through a chain of proxies (source, filter, sort, group) and keeps columns,
 * focus, selection and summaries in step with it. A record index counts rows of the source model,
 * a row index counts rows of the group model, and the mapping methods translate between them.
 * Changes lead to applyFilter, applySort and applyGrouping; between beginUpdate and endUpdate they
 * are only marked as pending. Focused and selected records are remembered by key across a reset,
 * and restoreKeptRows finds them again.
 */
#include "GridView.h"

#include "DatasetModel.h"
#include "GridProxies.h"
#include "GroupProxy.h"
#include "platform/format/NumberFormat.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QItemSelectionModel>
#include <algorithm>

namespace grid {

namespace {

// The text of a footer or group sum: in the sum's own number format where it has one, else as
// its column shows a value; a count as the number it is.
QString summaryValueText(GridColumn *column, SummaryKind kind, const QString &valueFormat, const QVariant &v)
{
    if (kind == SummaryKind::Count || !column)
        return v.toString();
    if (!valueFormat.isEmpty() && v.isValid() && !v.isNull())
        return ferolt::format::formatFloat(valueFormat, v.toDouble());
    return column->displayText(v);
}

} // namespace

GridView::GridView(ViewKind kind, const QString &name, QObject *parent)
    : QObject(parent), m_kind(kind), m_filter(new FilterProxy(this)), m_sort(new SortProxy(this)),
      m_group(new GroupProxy(this)), m_selection(new QItemSelectionModel(m_group, this))
{
    setObjectName(name);
    m_sort->setSourceModel(m_filter);
    m_group->setSourceModel(m_sort);
    // Rows read again (a refresh after another workstation's change) keep the focused and the
    // selected records that are still there, found by their keys.
    connect(m_group, &QAbstractItemModel::modelAboutToBeReset, this, [this] { m_selectedOrder.clear(); });
    // The order counts: the rows are restored before rowsChanged tells the widgets, and the old
    // footer values are dropped before onAfterSummary, so that values the handler gives with
    // setFooterValue stay.
    connect(m_group, &QAbstractItemModel::modelReset, this, [this] {
        restoreKeptRows();
        m_footerValues.clear();
        if (onAfterSummary)
            onAfterSummary(this);
        emit rowsChanged();
    });
    connect(m_group, &QAbstractItemModel::rowsInserted, this, [this] { emit rowsChanged(); });
    // m_selectedOrder holds the selected rows in the order they were chosen, which the selection
    // model does not give. A selection can reach a row through several ranges, hence the test for
    // a row already listed.
    connect(m_selection, &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection &selected, const QItemSelection &deselected) {
                for (const auto &range : deselected)
                    for (int r = range.top(); r <= range.bottom(); ++r)
                        m_selectedOrder.removeAll(r);
                for (const auto &range : selected)
                    for (int r = range.top(); r <= range.bottom(); ++r)
                        if (!m_selectedOrder.contains(r))
                            m_selectedOrder.push_back(r);
            });
    connect(m_selection, &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { emit focusChanged(current.isValid() ? current.row() : -1); });
}

GridView::~GridView() = default;

// ---- columns and bands

GridColumn *GridView::addColumn(const QString &name, const QString &fieldName, const QString &caption)
{
    auto *c = new GridColumn(this, name);
    m_columns.push_back(c);
    // The lock is raised by hand so that a change reported by the two setters is only marked;
    // bindColumns and columnLayoutChanged then do the work once, for the finished column.
    ++m_updateLock;
    c->setCaption(caption.isEmpty() ? fieldName : caption);
    c->setFieldName(fieldName);
    --m_updateLock;
    bindColumns();
    // Inside an update the grid follows once, at its end.
    columnLayoutChanged();
    return c;
}

GridColumn *GridView::columnByName(const QString &name) const
{
    for (auto *c : m_columns)
        if (c->name() == name)
            return c;
    return nullptr;
}

GridColumn *GridView::columnByFieldName(const QString &fieldName) const
{
    // Columns without a field are passed over, so an empty name finds nothing.
    for (auto *c : m_columns)
        if (!c->fieldName().isEmpty() && c->fieldName().compare(fieldName, Qt::CaseInsensitive) == 0)
            return c;
    return nullptr;
}

void GridView::moveColumn(GridColumn *c, int newIndex)
{
    const int from = int(m_columns.indexOf(c));
    if (from < 0)
        return;
    // An index out of range means the nearest end: with 4 columns, 9 becomes 3 and -1 becomes 0.
    newIndex = std::clamp(newIndex, 0, int(m_columns.size()) - 1);
    if (from == newIndex)
        return;
    m_columns.move(from, newIndex);
    columnLayoutChanged();
}

QList<GridColumn *> GridView::visibleColumns() const
{
    QList<GridColumn *> r;
    for (auto *c : m_columns)
        if (c->visible())
            r << c;
    return r;
}

GridBand *GridView::addBand(const QString &caption)
{
    auto *b = new GridBand(this, caption);
    b->setObjectName(QStringLiteral("Band%1").arg(m_bands.size()));
    m_bands.push_back(b);
    return b;
}

void GridView::moveBand(GridBand *b, int newIndex)
{
    const int from = int(m_bands.indexOf(b));
    if (from < 0)
        return;
    newIndex = std::clamp(newIndex, 0, int(m_bands.size()) - 1);
    m_bands.move(from, newIndex);
    columnLayoutChanged();
}

// ---- data

void GridView::setDataModel(QAbstractItemModel *model)
{
    // Takes off every connection from the old model to this view, the lambdas included, as they
    // were connected with this view as their context.
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = model;
    // These connections are made before the filter is given the model. Qt calls slots in the order
    // of connection, so the keys are read before any handler the filter connects below can change
    // its row map.
    if (model) {
        // Rows read again (a refresh after another workstation's change) keep the focused and
        // the selected records that are still there, found by their keys. A refresh closes the
        // rows (a reset to none) and reads them again (a second reset).
        connect(model, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
            // The second reset of a refresh starts with no rows; without this test it would
            // overwrite the kept keys with empty ones.
            if (m_source->rowCount() > 0) {
                m_keptFocus = keyOfRecord(focusedRecordIndex());
                m_keptSelection = selectedKeys();
            }
        });
        // Rows read anew in another order or with another filter have the same fields: the
        // columns stay bound.
        connect(model, &QAbstractItemModel::modelReset, this, [this] {
            if (sourceFieldNames() != m_boundFields)
                bindColumns();
        });
        connect(model, &QAbstractItemModel::headerDataChanged, this, &GridView::bindColumns);
        connect(model, &QObject::destroyed, this, [this] { m_source = nullptr; });
    }
    // Positions in the old model mean nothing in the new one. At -1 a column takes no part in
    // filter, sort or grouping until bindColumns finds its field.
    for (auto *c : std::as_const(m_columns))
        c->setSourceColumn(-1);
    m_filter->setSourceModel(model);
    bindColumns();
    // bindColumns applies the pipeline only when a column's position changed, so it is run here
    // for a null model or one without matching fields as well.
    applyPipeline();
}

DatasetModel *GridView::datasetModel() const
{
    return qobject_cast<DatasetModel *>(m_source);
}

QAbstractItemModel *GridView::rowModel() const
{
    return m_group;
}

QStringList GridView::sourceFieldNames() const
{
    QStringList names;
    const int n = m_source ? m_source->columnCount() : 0;
    names.reserve(n);
    for (int i = 0; i < n; ++i)
        names << m_source->headerData(i, Qt::Horizontal, FieldNameRole).toString();
    return names;
}

// Finds each column's field in the source without regard to case and applies the pipeline again if
// a position changed. Columns without a field name are left as they are, and without a source
// nothing is touched.
void GridView::bindColumns()
{
    if (!m_source)
        return;
    bool changed = false;
    // The model's fields by their folded name, the first of a name: asked once each, not once
    // per column and field (a page has dozens of both).
    m_boundFields = sourceFieldNames();
    const int n = int(m_boundFields.size());
    QHash<QString, int> fields;
    fields.reserve(n);
    // With the fields "ID", "Name" and "id", the folded name "id" stays at position 0, and the
    // third field is not reached by name.
    for (int i = 0; i < n; ++i) {
        const QString name = m_boundFields[i].toCaseFolded();
        if (!fields.contains(name))
            fields.insert(name, i);
    }
    for (auto *c : std::as_const(m_columns)) {
        if (c->fieldName().isEmpty())
            continue;
        // A field the model does not have gives -1, which also unbinds a column that was bound
        // before.
        const int found = fields.value(c->fieldName().toCaseFolded(), -1);
        if (found != c->sourceColumn()) {
            c->setSourceColumn(found);
            changed = true;
        }
    }
    // Fields that arrive inside an update (a table opened there) still group and sort at its end.
    if (changed && m_updateLock > 0)
        m_pendingGroup = true;
    else if (changed)
        applyPipeline();
}

void GridView::setGridMode(bool on)
{
    if (m_gridMode == on)
        return;
    m_gridMode = on;
    if (auto *dm = datasetModel())
        dm->setGridMode(on);
    // The mode decides through serverDoesRows whether the proxies filter and sort, so they are all
    // set up again.
    applyPipeline();
}

void GridView::setGridModeBufferCount(int n)
{
    m_bufferCount = n;
    if (auto *dm = datasetModel())
        dm->setBufferCount(n > 0 ? n : 100);
}

// Grouping overrides grid mode: as soon as the view is grouped, the proxies filter and sort the
// rows themselves.
bool GridView::serverDoesRows() const
{
    return m_gridMode && !grouped();
}

// Filter, sort and grouping are set from the source end of the chain upward. Inside an update both
// flags are set: the group flag makes endUpdate run all three steps, the sort flag makes it report
// the sorting as well.
void GridView::applyPipeline()
{
    if (m_updateLock > 0) {
        m_pendingSort = m_pendingGroup = true;
        return;
    }
    applyFilter();
    applySort();
    applyGrouping();
}

void GridView::refreshRows()
{
    applyPipeline();
}

namespace {

// A filter value that is no key of the column's items: a text the user typed.
bool isTypedText(const GridColumn *c, const QVariant &value)
{
    // A value of another type, such as a number, is taken as a key. A text that equals an item's
    // key counts as that key even if the user typed it: with an item of key 17, "17" is a key and
    // "Mei" is typed text.
    if (value.metaType().id() != QMetaType::QString)
        return false;
    const QString text = value.toString();
    for (const auto &item : c->editor().lookupItems)
        if (item.key.toString() == text)
            return false;
    for (const auto &item : c->editor().imageItems)
        if (item.value.toString() == text)
            return false;
    return true;
}

} // namespace

// Turns the filter items into criteria for the filter proxy. With no usable criterion, or when
// serverDoesRows holds, the proxy passes the rows through; m_filterItems stays as it is either
// way. Callers that want focus and selection back must set the kept keys after this call, since it
// empties them.
void GridView::applyFilter()
{
    // A filter the user changes is no refresh: the rows kept from the last one are not put back.
    m_keptFocus = QVariant();
    m_keptSelection.clear();
    if (serverDoesRows()) {
        m_filter->setPassThrough(true);
        m_filter->setCriteria({});
        return;
    }
    std::vector<FilterCriterion> criteria;
    for (const auto &item : std::as_const(m_filterItems)) {
        GridColumn *c = item.column;
        // An item whose column has no field in this source is skipped but not removed, so it
        // filters again once the column is bound.
        if (c->sourceColumn() < 0)
            continue;
        FilterCriterion fc;
        fc.column = c->sourceColumn();
        fc.value = item.value;
        const QString type = c->valueType();
        const EditorKind k = c->editorKind();
        // Such a column shows something other than the value it holds, so this is tested before
        // the field's value type. A key chosen from its items is compared as Equal, a typed text
        // with the displayed text.
        const bool mapped = k == EditorKind::ImageComboBox || k == EditorKind::LookupComboBox || k == EditorKind::ExtLookupComboBox;
        if (mapped && isTypedText(c, item.value)) {
            // A text typed into the filter row finds rows by what the column shows (a name,
            // not the contact ID behind it), from its start like a text column's pattern.
            fc.displayText = [c](const QVariant &v) { return c->displayText(v); };
            // With patterns on, "Mei" becomes "Mei%" and so finds "Meier"; a text that already
            // ends in "%" is not changed. The item in m_filterItems keeps the text as typed.
            if (filterLikePatterns && !fc.value.toString().endsWith(QLatin1Char('%')))
                fc.value = fc.value.toString() + QLatin1Char('%');
        } else if (mapped || k == EditorKind::CheckBox)
            fc.kind = FilterCriterion::Equal;
        else if (type == QLatin1String("DateTime") || k == EditorKind::Date)
            fc.kind = FilterCriterion::Date;
        else if (filtersByNumber(c))
            fc.kind = FilterCriterion::Number;
        else
            fc.displayText = [c](const QVariant &v) { return c->displayText(v); };
        fc.like = filterLikePatterns;
        criteria.push_back(std::move(fc));
    }
    if (criteria.empty()) {
        m_filter->setPassThrough(true);
        m_filter->setCriteria({});
        return;
    }
    // The criteria are handed over before pass-through ends, so the proxy does not go over to its
    // row map with the criteria of an earlier filter.
    m_filter->setCriteria(std::move(criteria));
    m_filter->setPassThrough(false);
}

// Builds the sort keys, grouped columns first, so that the rows of one group lie next to each
// other, then the sorted columns. Grouped by city and sorted by name, the keys are city, name.
// Without keys the filter's order is passed through.
void GridView::applySort()
{
    std::vector<SortKey> keys;
    const auto keyOf = [this](GridColumn *c, bool descending, bool asGroup) {
        SortKey k;
        k.column = c->sourceColumn();
        k.descending = descending;
        const EditorKind e = c->editorKind();
        const bool mapped = e == EditorKind::ImageComboBox || e == EditorKind::LookupComboBox || e == EditorKind::ExtLookupComboBox;
        // The column's own On or Off wins, and Default follows the view's setting. Columns that
        // show their value directly do not get this flag.
        k.byDisplayText = mapped && (c->sortByDisplayText() == SortByDisplayText::On
                                     || (c->sortByDisplayText() == SortByDisplayText::Default && sortByDisplayText));
        // The time of day is ignored only for grouping; a column that is merely sorted still
        // orders by the full value.
        k.byDate = asGroup && groupByDate;
        k.displayText = [c](const QVariant &v) { return c->displayText(v); };
        return k;
    };
    const QList<GridColumn *> groupedCols = groupedColumns();
    for (auto *c : groupedCols)
        if (c->sourceColumn() >= 0)
            keys.push_back(keyOf(c, c->sortOrder() == soDescending, true));
    if (!serverDoesRows()) {
        // A grouped column can have a sort order too. It is already a key with its direction, so
        // it is not added a second time.
        for (auto *c : sortedColumns())
            if (c->sourceColumn() >= 0 && !groupedCols.contains(c))
                keys.push_back(keyOf(c, c->sortOrder() == soDescending, false));
    }
    if (keys.empty()) {
        m_sort->setPassThrough(true);
        m_sort->setKeys({});
        return;
    }
    m_sort->setKeys(std::move(keys));
    m_sort->setPassThrough(false);
}

// Hands the group proxy one level for each bound grouped column, outermost first, and the sums to
// show in the group rows. The functions passed along hold column pointers, so a column has to live
// as long as the grouping that uses it.
void GridView::applyGrouping()
{
    std::vector<GroupLevel> levels;
    for (auto *c : groupedColumns()) {
        if (c->sourceColumn() < 0)
            continue;
        GroupLevel l;
        l.column = c->sourceColumn();
        l.byDate = groupByDate && c->valueType() == QLatin1String("DateTime");
        l.caption = c->caption();
        l.relativeToToday = l.byDate && groupByDateRelativeToToday;
        // With relative dates the group's value is the number of a period, which
        // relativeDatePeriodName turns into text. Otherwise a day is written as day, month and
        // year, and a value that is no QDate, such as a null, goes to the column.
        l.displayText = [c, byDate = l.byDate, relativ = l.relativeToToday](const QVariant &v) {
            if (relativ)
                return relativeDatePeriodName(v.toInt());
            return byDate && v.metaType().id() == QMetaType::QDate ? v.toDate().toString(QStringLiteral("dd.MM.yyyy"))
                                                                    : c->displayText(v);
        };
        l.captionText = [c](const QString &text) { return c->onGetGroupText ? c->onGetGroupText(text) : text; };
        levels.push_back(std::move(l));
    }
    std::vector<SummarySpec> specs;
    if (!levels.empty()) {
        for (const auto &s : std::as_const(groupSummaries)) {
            SummarySpec spec;
            // A sum without a column, such as a plain count, gets -1.
            spec.column = s.column ? s.column->sourceColumn() : -1;
            spec.kind = s.kind;
            spec.compute = s.compute;
            // Copies are taken because the function outlives this loop, and groupSummaries may be
            // changed before the next grouping.
            GridColumn *col = s.column;
            const QString format = s.format;
            const SummaryKind kind = s.kind;
            const QString valueFormat = s.valueFormat;
            spec.format = [col, format, kind, valueFormat](const QVariant &v) {
                // A sum without a text of its own is left out of the group row while its column is
                // hidden, and says which column it adds up.
                if (col && !col->visible() && !format.contains(QLatin1String("%s")))
                    return QString();
                // For the text 12,50 and the caption Amount, an empty format gives "Amount:
                // 12,50", the format "Sum %s" gives "Sum 12,50", and "---" stays "---".
                const QString text = summaryValueText(col, kind, valueFormat, v);
                if (format.isEmpty() && col && !col->caption().isEmpty())
                    return col->caption() + QStringLiteral(": ") + text;
                // As in the footer, a format without the value's place stands in for it (the
                // dashes of a user who may not see the amounts).
                return format.contains(QLatin1String("%s")) ? QString(format).replace(QLatin1String("%s"), text) : format;
            };
            specs.push_back(std::move(spec));
        }
    }
    m_group->setGrouping(std::move(levels), std::move(specs));
}

// ---- filter

bool GridView::filtersByNumber(const GridColumn *c)
{
    // The editor decides before the field type: a lookup on an Integer field holds keys, so its
    // filter is not a number filter.
    const EditorKind k = c->editorKind();
    if (k == EditorKind::ImageComboBox || k == EditorKind::LookupComboBox || k == EditorKind::ExtLookupComboBox
        || k == EditorKind::CheckBox || k == EditorKind::Date)
        return false;
    const QString type = c->valueType();
    return type == QLatin1String("Integer") || type == QLatin1String("Smallint") || type == QLatin1String("LargeInt")
           || type == QLatin1String("Float") || type == QLatin1String("Currency");
}

// Sets, replaces or removes the one filter item of a column. An invalid or null value or an empty
// text removes it. Nothing is filtered again when the value is the same or there was nothing to
// remove.
void GridView::setFilterValue(GridColumn *c, const QVariant &value)
{
    if (!c)
        return;
    const bool empty = !value.isValid() || value.isNull() || (value.metaType().id() == QMetaType::QString && value.toString().isEmpty());
    bool found = false;
    for (int i = 0; i < m_filterItems.size(); ++i) {
        if (m_filterItems[i].column == c) {
            found = true;
            if (empty)
                m_filterItems.remove(i);
            else if (m_filterItems[i].value == value)
                return;
            else
                m_filterItems[i].value = value;
            break;
        }
    }
    if (!found) {
        if (empty)
            return;
        m_filterItems.push_back({c, value});
    }
    filterAnwenden();
}

void GridView::filterAnwenden()
{
    // The current and the chosen rows that the new filter still shows stay current and chosen.
    const QVariant fokus = keyOfRecord(focusedRecordIndex());
    const QVariantList auswahl = selectedKeys();
    if (onFilterBeforeChange)
        onFilterBeforeChange(this);
    // applyFilter clears the kept keys, so they are held in local variables and put in place only
    // afterwards. Once the rows are restored they are cleared again, so that a later reset does
    // not bring back this older state.
    applyFilter();
    m_keptFocus = fokus;
    m_keptSelection = auswahl;
    restoreKeptRows();
    m_keptFocus = QVariant();
    m_keptSelection.clear();
    if (onFilterChanged)
        onFilterChanged(this);
    emit filterChanged();
}

QVariant GridView::filterValue(GridColumn *c) const
{
    for (const auto &i : m_filterItems)
        if (i.column == c)
            return i.value;
    return {};
}

void GridView::clearFilter()
{
    if (m_filterItems.isEmpty())
        return;
    m_filterItems.clear();
    filterAnwenden();
}

QString GridView::filterText() const
{
    QStringList parts;
    // For the caption City and the value "Ber%" the part reads City like 'Ber%'. The value is the
    // stored one, so a lookup column shows its key here.
    for (const auto &i : m_filterItems)
        parts << QStringLiteral("%1 like '%2'").arg(i.column->caption(), i.value.toString());
    return parts.join(QStringLiteral(" and "));
}

// ---- sorting and grouping

QList<GridColumn *> GridView::sortedColumns() const
{
    QList<GridColumn *> r;
    for (auto *c : m_columns)
        if (c->sortOrder() != soNone)
            r << c;
    // The sort is stable: columns with the same index keep the order they have in the view.
    std::stable_sort(r.begin(), r.end(), [](GridColumn *a, GridColumn *b) { return a->sortIndex() < b->sortIndex(); });
    return r;
}

// Sorts by a column, alone or in addition to the present ones. A null column without add only
// clears the sorting. The lock gathers the changes to several columns into one sort at endUpdate.
void GridView::sortBy(GridColumn *c, int direction, bool add)
{
    beginUpdate();
    if (!add) {
        // Grouped columns keep their sort order, because applySort takes the direction of the
        // groups from it.
        for (auto *o : std::as_const(m_columns))
            if (o != c && o->groupIndex() < 0)
                o->setSortOrder(soNone);
    }
    if (c)
        c->setSortOrder(direction);
    // Sort indexes follow the order of the sorted columns, without gaps.
    int i = 0;
    // Indexes 0, 2 and 5 become 0, 1 and 2. sortedColumns returns a list of its own, so the new
    // indexes do not disturb the loop.
    for (auto *s : sortedColumns())
        s->setSortIndex(i++);
    // Marked here in any case, so endUpdate sorts and reports even if no column did.
    m_pendingSort = true;
    endUpdate();
}

void GridView::clearSorting()
{
    sortBy(nullptr, soNone, false);
}

QList<GridColumn *> GridView::groupedColumns() const
{
    QList<GridColumn *> r;
    for (auto *c : m_columns)
        if (c->groupIndex() >= 0)
            r << c;
    std::stable_sort(r.begin(), r.end(), [](GridColumn *a, GridColumn *b) { return a->groupIndex() < b->groupIndex(); });
    return r;
}

void GridView::groupBy(GridColumn *c, int groupIndex)
{
    if (!c)
        return;
    // A negative index appends: with two columns grouped, the new one gets index 2.
    if (groupIndex < 0)
        groupIndex = int(groupedColumns().size());
    c->setGroupIndex(groupIndex);
}

void GridView::ungroup(GridColumn *c)
{
    if (c)
        c->setGroupIndex(-1);
}

void GridView::ungroupAll()
{
    beginUpdate();
    for (auto *c : std::as_const(m_columns))
        if (c->groupIndex() >= 0) {
            c->setGroupIndex(-1);
            // A column taken out of the grouping is shown again, even if it was hidden before.
            c->setVisible(true);
        }
    endUpdate();
}

void GridView::columnLayoutChanged()
{
    if (m_updateLock > 0) {
        m_pendingLayout = true;
        return;
    }
    emit layoutChanged();
}

// Applies a changed sort order at once, or leaves it to endUpdate, which does the same steps.
// Listeners are told after the rows are in their new order, and the focus moves to the top last.
void GridView::columnSortChanged()
{
    if (m_updateLock > 0) {
        m_pendingSort = true;
        return;
    }
    applySort();
    emit sortingChanged();
    if (onSortingChanged)
        onSortingChanged(this);
    if (focusTopRowAfterSorting && rowCount() > 0)
        setFocusedRowIndex(0);
}

void GridView::columnGroupChanged()
{
    if (m_updateLock > 0) {
        m_pendingGroup = true;
        m_pendingLayout = true;
        return;
    }
    regroup();
    emit layoutChanged();
}

void GridView::regroup()
{
    // The current and the chosen records stay so; kept on, they come back when their groups open.
    const QVariant fokus = keyOfRecord(focusedRecordIndex());
    const QVariantList auswahl = selectedKeys();
    // The pipeline clears the kept keys in applyFilter, so they are set after it.
    applyPipeline();
    m_keptFocus = fokus;
    m_keptSelection = auswahl;
    restoreKeptRows();
}

void GridView::beginUpdate()
{
    ++m_updateLock;
}

// Only the outermost call does the work: after two beginUpdate calls the first endUpdate just
// counts down. A call without a matching beginUpdate does nothing.
void GridView::endUpdate()
{
    if (m_updateLock == 0 || --m_updateLock > 0)
        return;
    // The flags are copied and cleared first, so that changes made by a handler below in an update
    // of its own are not mixed with these.
    const bool sort = m_pendingSort, group = m_pendingGroup, layout = m_pendingLayout;
    m_pendingSort = m_pendingGroup = m_pendingLayout = false;
    if (group)
        regroup();
    if (sort) {
        // regroup has already applied the sort as part of the pipeline.
        if (!group)
            applySort();
        emit sortingChanged();
        if (onSortingChanged)
            onSortingChanged(this);
        if (focusTopRowAfterSorting && rowCount() > 0)
            setFocusedRowIndex(0);
    }
    if (layout || group)
        emit layoutChanged();
}

// ---- summaries

QVariant GridView::footerValue(int i) const
{
    if (i < 0 || i >= footerSummaries.size())
        return {};
    // A value given by setFooterValue comes before the computed one.
    if (const auto given = m_footerValues.constFind(i); given != m_footerValues.constEnd())
        return *given;
    const auto &s = footerSummaries[i];
    SummarySpec spec;
    spec.column = s.column ? s.column->sourceColumn() : -1;
    spec.kind = s.kind;
    spec.compute = s.compute;
    // The sum runs over all rows of the sorted model, so records in closed groups count and
    // records the filter hides do not.
    std::vector<int> rows(size_t(m_sort->rowCount()));
    for (size_t r = 0; r < rows.size(); ++r)
        rows[r] = int(r);
    return computeSummary(m_sort, rows, spec);
}

// An invalid value takes the given one away, so that the footer is computed again. Given values
// last until the next reset of the group model.
void GridView::setFooterValue(int i, const QVariant &value)
{
    if (value.isValid())
        m_footerValues.insert(i, value);
    else
        m_footerValues.remove(i);
}

QString GridView::footerText(int i) const
{
    if (i < 0 || i >= footerSummaries.size())
        return {};
    const auto &s = footerSummaries[i];
    // The sum is computed only when the text has a place for it.
    if (s.format.isEmpty() || s.format.contains(QLatin1String("%s"))) {
        const QVariant v = footerValue(i);
        const QString text = summaryValueText(s.column, s.kind, s.valueFormat, v);
        return s.format.isEmpty() ? text : QString(s.format).replace(QLatin1String("%s"), text);
    }
    // A format without the value's place stands in for it (the dashes of a user who may not see amounts).
    return s.format;
}

QString GridView::footerTextForColumn(GridColumn *c) const
{
    QStringList parts;
    for (int i = 0; i < footerSummaries.size(); ++i)
        if (footerSummaries[i].column == c)
            parts << footerText(i);
    return parts.join(QStringLiteral(", "));
}

// ---- rows

int GridView::recordCount() const
{
    // Counts the records that pass the filter, including those in closed groups. rowCount instead
    // counts the rows of the group model, group rows included.
    return m_sort->rowCount();
}

int GridView::rowCount() const
{
    return m_group->rowCount();
}

RowKind GridView::rowKind(int row) const
{
    return m_group->rowKind(row);
}

int GridView::rowLevel(int row) const
{
    return m_group->rowLevel(row);
}

// Leads from a row of the view back to its record in the source. Group rows and rows out of range
// give -1, which the value methods take as no record.
int GridView::rowRecordIndex(int row) const
{
    if (row < 0 || row >= rowCount())
        return -1;
    const int s = m_group->sourceRow(row);
    return s < 0 ? -1 : filteredRecordIndex(s);
}

int GridView::filteredRecordIndex(int i) const
{
    if (i < 0 || i >= m_sort->rowCount())
        return -1;
    // The sort maps to a filter row and the filter to a source row. With the sort map 2, 0, 1 and
    // the filter map 1, 4, 5, index 0 leads to filter row 2 and so to record 5.
    return m_filter->sourceRow(m_sort->sourceRow(i));
}

// The way back from a record to its row. The result is -1 when the record is out of range or no
// row stands for it, as when the filter drops it or its group is closed.
int GridView::recordRowIndex(int record) const
{
    if (!m_source || record < 0 || record >= m_source->rowCount())
        return -1;
    const QModelIndex f = m_filter->mapFromSource(m_source->index(record, 0));
    const QModelIndex s = m_sort->mapFromSource(f);
    const QModelIndex g = m_group->mapFromSource(s);
    return g.isValid() ? g.row() : -1;
}

QVariant GridView::recordValue(int record, GridColumn *c) const
{
    if (!m_source || !c || c->sourceColumn() < 0 || record < 0 || record >= m_source->rowCount())
        return {};
    // Read straight from the source, so a record the filter hides has its value here too.
    return m_source->index(record, c->sourceColumn()).data(Qt::EditRole);
}

QVariant GridView::value(int row, GridColumn *c) const
{
    return recordValue(rowRecordIndex(row), c);
}

QString GridView::displayText(int row, GridColumn *c) const
{
    if (rowKind(row) == RowKind::Group)
        return {};
    if (!c)
        return {};
    const QVariant v = value(row, c);
    // The row-dependent text is asked for only when there is a value; a null takes the column's
    // own text.
    if (c->editor().onGetRowDisplayText && !v.isNull() && v.isValid())
        return c->editor().onGetRowDisplayText(row, v);
    return c->displayText(v);
}

QString GridView::groupCaption(int row) const
{
    return m_group->groupCaption(row);
}

QVariantList GridView::groupSummaryValues(int row) const
{
    return m_group->groupSummaries(row);
}

bool GridView::rowExpanded(int row) const
{
    return m_group->expanded(row);
}

// Groups opened or closed keep the focused and selected records of now, not those kept at the
// last refresh (a row located since would lose its focus to them); afterwards those count again.
void GridView::groupsToggled(const std::function<void()> &toggle)
{
    const QVariant focus = m_keptFocus;
    const QVariantList selection = m_keptSelection;
    // While no record has the focus, as on a group row, the keys kept earlier stay in force, so
    // opening a group can bring their records back.
    if (m_source && focusedRecordIndex() >= 0) {
        m_keptFocus = keyOfRecord(focusedRecordIndex());
        m_keptSelection = selectedKeys();
    }
    toggle();
    m_keptFocus = focus;
    m_keptSelection = selection;
}

void GridView::expandRow(int row, bool recursive)
{
    groupsToggled([&] { m_group->setExpanded(row, true, recursive); });
}

void GridView::collapseRow(int row)
{
    groupsToggled([&] { m_group->setExpanded(row, false); });
}

void GridView::expandAll()
{
    groupsToggled([&] { m_group->expandAll(); });
}

void GridView::collapseAll()
{
    groupsToggled([&] { m_group->collapseAll(); });
}

// ---- focus and selection

int GridView::focusedRowIndex() const
{
    const QModelIndex i = m_selection->currentIndex();
    return i.isValid() ? i.row() : -1;
}

void GridView::setFocusedRowIndex(int row)
{
    // A row out of range takes the focus away but leaves the selection; a valid row also becomes
    // the only selected one.
    if (row < 0 || row >= rowCount()) {
        m_selection->clearCurrentIndex();
        return;
    }
    m_selection->setCurrentIndex(m_group->index(row, 0),
                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

int GridView::focusedRecordIndex() const
{
    return rowRecordIndex(focusedRowIndex());
}

void GridView::setTopRowIndex(int row)
{
    // With no rows the upper limit is held at 0, as clamp needs a lower limit that is not above
    // the upper one.
    row = std::clamp(row, 0, std::max(0, rowCount() - 1));
    if (row == m_topRow)
        return;
    m_topRow = row;
    emit topRowChanged(row);
}

// Gives the records in the order they were selected. Selected group rows stand for no record and
// are left out.
QVector<int> GridView::selectedRecordIndexes() const
{
    QVector<int> r;
    for (int row : m_selectedOrder) {
        const int rec = rowRecordIndex(row);
        if (rec >= 0)
            r << rec;
    }
    return r;
}

void GridView::selectRow(int row, bool add)
{
    if (row < 0 || row >= rowCount())
        return;
    m_selection->select(m_group->index(row, 0),
                        (add ? QItemSelectionModel::Select : QItemSelectionModel::ClearAndSelect) | QItemSelectionModel::Rows);
}

void GridView::clearSelection()
{
    m_selection->clearSelection();
    m_selectedOrder.clear();
}

// Gives -1 without a source too, so callers that test the result may use m_source afterwards
// without a test of their own.
int GridView::keyColumn() const
{
    int keyCol = -1;
    for (int i = 0; m_source && i < m_source->columnCount(); ++i)
        if (m_source->headerData(i, Qt::Horizontal, FieldNameRole).toString().compare(m_keyField, Qt::CaseInsensitive) == 0)
            keyCol = i;
    return keyCol;
}

QVariant GridView::keyOfRecord(int record) const
{
    const int keyCol = keyColumn();
    if (keyCol < 0 || record < 0 || record >= m_source->rowCount())
        return {};
    return m_source->index(record, keyCol).data(Qt::EditRole);
}

// Searches the rows the model has now, from the top, and gives the first match or -1. A null key
// finds nothing, so an empty kept focus restores nothing.
int GridView::loadedRecordOfKey(const QVariant &key) const
{
    const int keyCol = keyColumn();
    if (keyCol < 0 || key.isNull())
        return -1;
    // Two whole numbers of one type that differ have different texts too: only other keys
    // are compared by their text (a key kept as text, or a number read as another type).
    const int type = key.metaType().id();
    // A key 17 of type int passes over a cell 18 of type int without making a text of it, but a
    // cell holding the text "17" is found. This spares the conversion for each row of a long
    // table.
    const bool whole = type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::Short;
    const QString keyText = key.toString();
    for (int r = 0; r < m_source->rowCount(); ++r) {
        const QVariant v = m_source->index(r, keyCol).data(Qt::EditRole);
        if (v == key)
            return r;
        if (!(whole && v.metaType().id() == type) && v.toString() == keyText)
            return r;
    }
    return -1;
}

void GridView::restoreKeptRows()
{
    // The reset that closes the rows ends here with the kept keys untouched, ready for the reset
    // that brings the rows back.
    if (!m_source || m_source->rowCount() == 0)
        return;
    // Only rows already read: reading on from inside a reset would reset the rows again.
    // A row focused already (the grid and the view both restore after a reset) needs no search.
    if (focusedRowIndex() < 0)
        if (const int focusRow = recordRowIndex(loadedRecordOfKey(m_keptFocus)); focusRow >= 0)
            m_selection->setCurrentIndex(m_group->index(focusRow, 0), QItemSelectionModel::NoUpdate);
    // Each row is added to the selection, since replacing it would leave only the last one. Keys
    // whose record is gone or has no row are passed over.
    for (const QVariant &key : std::as_const(m_keptSelection))
        if (const int row = recordRowIndex(loadedRecordOfKey(key)); row >= 0)
            selectRow(row, true);
}

QVariantList GridView::selectedKeys() const
{
    QVariantList keys;
    if (keyColumn() < 0)
        return keys;
    for (int rec : selectedRecordIndexes())
        keys << keyOfRecord(rec);
    return keys;
}

// Focuses the record with this key and tells whether that worked. A DatasetModel looks the key up
// itself; for another model the rows it has now are searched.
bool GridView::locateKey(const QVariant &key)
{
    if (!m_source || key.isNull())
        return false;
    int record = -1;
    if (auto *dm = datasetModel()) {
        record = dm->locate(m_keyField, key);
    } else {
        record = loadedRecordOfKey(key);
    }
    if (record < 0)
        return false;
    // Checked through filter and sort only: a record the filter hides ends here, before the groups
    // or the focus are touched.
    const QModelIndex s = m_sort->mapFromSource(m_filter->mapFromSource(m_source->index(record, 0)));
    if (!s.isValid())
        return false;
    m_group->reveal(s.row());
    // The row is asked for only after reveal, because opening groups shifts the row numbers.
    const int row = recordRowIndex(record);
    if (row < 0)
        return false;
    setFocusedRowIndex(row);
    return true;
}

} // namespace grid
