/*
 * Supplies the event handlers of grid views and attaches most of them with the standard settings.
 * In ungrouped grid mode a changed filter or sort order is translated into the model's ServerQuery
 * and the query runs again; if that fails, the condition is dropped and the list reopened. The
 * handlers work on one shared object, which holds the table name for sorting and the filter row's
 * normal apply mode. GridStandardEinstellungenSetzen must store that mode before the popup and
 * filter handlers can restore it.
 */
#include "GridViewEvents.h"

#include "platform/db/DataSet.h"
#include "platform/ui/grid/DatasetModel.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"
#include "platform/ui/grid/GridViewRepository.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"

#include <QApplication>
#include <QCursor>
#include <QDate>
#include <QDateTime>
#include <stdexcept>

using namespace grid;

// Created at the first call and kept until the program ends, so the handlers may capture it by
// reference.
TGridViewEreignisse &glGridViewEreignisse()
{
    static TGridViewEreignisse instance;
    return instance;
}

namespace {

// The hourglass while a handler works, unless another cursor is already shown.
class WaitCursor
{
public:
    WaitCursor() : m_set(QApplication::overrideCursor() == nullptr)
    {
        if (m_set)
            QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~WaitCursor()
    {
        if (m_set)
            QApplication::restoreOverrideCursor();
    }

private:
    // Remembers whether the constructor pushed a cursor. Qt keeps override cursors on a stack, so
    // an unconditional restore would remove the cursor of an outer operation.
    bool m_set;
};

// Pairs beginUpdate() with endUpdate() on every way out of a handler, early returns and exceptions
// included. A null view is allowed and does nothing.
class ViewUpdate
{
public:
    explicit ViewUpdate(GridView *v) : m_view(v)
    {
        if (m_view)
            m_view->beginUpdate();
    }
    ~ViewUpdate()
    {
        if (m_view)
            m_view->endUpdate();
    }

private:
    GridView *m_view;
};

bool isDbTable(const GridView *v)
{
    return v && (v->kind() == ViewKind::DBTable || v->kind() == ViewKind::DBBandedTable);
}

bool isPlainTable(const GridView *v)
{
    return v && (v->kind() == ViewKind::Table || v->kind() == ViewKind::BandedTable);
}

// Numeric variants are taken as they are; text is read in German or plain notation. The result
// counts only if ok is set.
double parseNumber(const QVariant &v, bool *ok)
{
    if (v.metaType().id() == QMetaType::Double || v.metaType().id() == QMetaType::Int || v.metaType().id() == QMetaType::LongLong) {
        *ok = true;
        return v.toDouble();
    }
    QString t = v.toString().trimmed();
    t.remove(QLatin1Char(' '));
    // Only a comma makes the dots thousands separators: "1.234,5" becomes 1234.5, while "1.234"
    // without a comma is read as 1.234.
    if (t.contains(QLatin1Char(',')))
        t = t.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    return t.toDouble(ok);
}

// Accepts date variants and three text formats, tried in order: "5.3.2024" fails the two-digit
// pattern and matches the second one. Returns an invalid QDate if nothing fits, which the caller
// has to check.
QDate parseDate(const QVariant &v)
{
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate();
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().date();
    const QString t = v.toString().trimmed();
    for (const char *f : {"dd.MM.yyyy", "d.M.yyyy", "yyyy-MM-dd"}) {
        const QDate d = QDate::fromString(t, QString::fromLatin1(f));
        if (d.isValid())
            return d;
    }
    return {};
}

} // namespace

// The origin wins, because it already names the column for the server. Otherwise field NAME and
// table KUNDEN give "KUNDEN.NAME", and without a table the bare field name remains.
QString gridServerFeldName(const QString &origin, const QString &feldName, const QString &tabellenname)
{
    if (!origin.isEmpty())
        return origin;
    if (feldName.isEmpty() || tabellenname.isEmpty())
        return feldName;
    return tabellenname + QLatin1Char('.') + feldName;
}

// A null column gives an empty name, which sortierungErstellen takes as the sign to skip the
// column.
QString gridServerFeldName(const GridColumn *column, const QString &tabellenname)
{
    return column ? gridServerFeldName(column->origin(), column->filterFieldName(), tabellenname) : QString();
}

// ---- filter translation

void TGridViewEreignisse::filterBedingungErstellen(const GridView *view, ServerQuery &query)
{
    // Text and parameters are collected locally and reach the query only at the end, so an
    // exception for an unreadable value leaves the query's old filter as it was.
    QString text;
    QVariantMap params;
    int n = 0;
    const QString wildcard = view->percentWildcard.isEmpty() ? QStringLiteral("%") : view->percentWildcard;
    for (const auto &item : view->filterItems()) {
        const GridColumn *c = item.column;
        QString field = c->origin();
        if (field.isEmpty())
            field = c->fieldName();
        // Must come before the " and " is added, or a column without a field would leave a
        // dangling operator.
        if (field.isEmpty())
            continue;
        if (!text.isEmpty())
            text += QStringLiteral(" and ");
        // The running number keeps parameter names apart when two conditions use the same column.
        // Values go into the parameters; the statement text gets only their names.
        const QString p = QStringLiteral("GRIDFILTER%1").arg(++n);
        const QString type = c->valueType();
        if (type == QLatin1String("Currency") || type == QLatin1String("Float")) {
            bool ok = false;
            const double x = parseNumber(item.value, &ok);
            if (!ok)
                throw std::invalid_argument("not a number");
            // The typed decimals decide the precision of the comparison. 12.5 prints as "12.5",
            // length 4 with the dot at 2, so 4 - 2 - 1 = 1 and the column is rounded to one place.
            // 12 has no dot, so the column is truncated and 12.00 to 12.99 match. Fifteen digits
            // keep binary noise out of the text, which would otherwise raise the number of places.
            const QString general = QString::number(x, 'g', 15);
            const qsizetype dot = general.indexOf(QLatin1Char('.'));
            if (dot >= 0 && !general.contains(QLatin1Char('e')))
                text += QStringLiteral("(ROUND(%1, %2) = :%3)").arg(field).arg(general.size() - dot - 1).arg(p);
            else
                text += QStringLiteral("(TRUNC(%1, 0) = :%2)").arg(field, p);
            params.insert(p, x);
        } else if (type == QLatin1String("DateTime")) {
            const QDate d = parseDate(item.value);
            if (!d.isValid())
                throw std::invalid_argument("not a date");
            // The whole day: from its start to the start of the next one.
            text += QStringLiteral("(%1 >= :%2A) and (%1 < :%2B)").arg(field, p);
            // The condition names two parameters, such as GRIDFILTER1A and GRIDFILTER1B. The upper
            // bound is exclusive, so a time in the last second of the day still matches, and
            // addDays() carries over the end of a month.
            params.insert(p + QLatin1Char('A'), QDateTime(d, QTime(0, 0)));
            params.insert(p + QLatin1Char('B'), QDateTime(d.addDays(1), QTime(0, 0)));
        } else if (type == QLatin1String("Integer") || type == QLatin1String("Smallint") || type == QLatin1String("LargeInt")) {
            bool ok = false;
            // Goes through text so that the whole input must be an integer; "12,5" throws instead
            // of being cut to 12.
            const qlonglong v = item.value.toString().trimmed().toLongLong(&ok);
            if (!ok)
                throw std::invalid_argument("not an integer");
            text += QStringLiteral("(%1 = :%2)").arg(field, p);
            params.insert(p, v);
        } else {
            QString v = item.value.toString();
            // "_" and the escape character match themselves, "?" any one character, as in the
            // grid's own filter.
            QString escaped;
            // The input a_b? becomes a\_b_ here and, with the default wildcard added below,
            // %a\_b_%. A percent sign is not escaped and therefore keeps working as a wildcard.
            for (QChar ch : v) {
                if (ch == QLatin1Char('?')) {
                    escaped += QLatin1Char('_');
                    continue;
                }
                if (ch == QLatin1Char('\\') || ch == QLatin1Char('_'))
                    escaped += QLatin1Char('\\');
                escaped += ch;
            }
            // Turns the input into a "contains" search without doubling a wildcard already typed:
            // both "Mei" and "Mei%" end as "%Mei%". An empty value gets none and stays empty,
            // since wildcards alone would match any text.
            if (!v.isEmpty() && !v.startsWith(wildcard))
                escaped.prepend(wildcard);
            if (!v.isEmpty() && !v.endsWith(wildcard))
                escaped.append(wildcard);
            // The parameter gets a text type of its own: the database would take the column's
            // length for it and refuse the wildcards of a short column.
            text += QStringLiteral("(UPPER(%1) like UPPER(CAST(:%2 AS VARCHAR(%3))) escape '\\')")
                        .arg(field, p).arg(std::max<qsizetype>(100, escaped.size()));
            params.insert(p, escaped);
        }
    }
    query.filter = text;
    query.filterParams = params;
    // With no usable condition the text is empty and the query counts as unfiltered.
    query.filtered = !text.isEmpty();
}

namespace {

// The last reopen of a list after a failed filter or sort: a list left closed would look empty,
// so its failure is shown.
void wiederOeffnen(DatasetModel *model)
{
    // The exception ends here with the message, so the calling handlers can finish their own
    // cleanup.
    try {
        model->open();
    } catch (const std::exception &e) {
        MeldungAnwendungsfehlerMitDetails(QStringLiteral("Die Liste konnte nicht wieder geöffnet werden."),
                                          QString::fromUtf8(e.what()));
    }
}

} // namespace

// Translates the view's filter for the server and reopens the model. It is attached by
// standardSettings only for ungrouped DB views in grid mode.
void TGridViewEreignisse::cxGridDBTableViewDataControllerFilterBeforeChange(GridView *view)
{
    WaitCursor cursor;
    if (!view)
        return;
    // The view to lock is taken from the first filter item's column. Without items there is none,
    // and ViewUpdate accepts the null pointer.
    GridView *locked = view->filterItems().isEmpty() ? nullptr : view->filterItems().first().column->view();
    ViewUpdate update(locked);
    DatasetModel *model = view->datasetModel();
    if (!model)
        return;
    if (view->filterItems().isEmpty()) {
        model->serverQuery().clearFilter();
        model->open();
        return;
    }
    try {
        filterBedingungErstellen(view, model->serverQuery());
        model->open();
    } catch (const std::exception &) {
        // Reached for a value that can't be converted as well as for a failed open. The filter has
        // to go before the reopen, or the same condition would be sent again.
        model->serverQuery().clearFilter();
        wiederOeffnen(model);
    }
}

// Puts the filter row back to its remembered mode, which a popup or check box may have switched to
// Immediately, and opens the groups of the filtered result.
void TGridViewEreignisse::cxGridDBTableViewDataControllerFilterChanged(GridView *view)
{
    if (!isDbTable(view))
        return;
    view->setFilterRowApplyChanges(gveFilterRowApplyChangesModeBeiAufruf);
    if (view->grouped())
        view->expandAll();
}

// Counterpart for table views without a database; the kind check keeps the two handlers from
// acting on each other's views.
void TGridViewEreignisse::cxGridTableViewDataControllerFilterChanged(GridView *view)
{
    if (!isPlainTable(view))
        return;
    view->setFilterRowApplyChanges(gveFilterRowApplyChangesModeBeiAufruf);
    if (view->grouped())
        view->expandAll();
}

// While the list or calendar of a filter row cell is open, the choice is to take effect at once.
// The close-up handler undoes the switch under the same conditions, so the two have to be changed
// together.
void TGridViewEreignisse::cxGridDBTableViewColumnPropertiesPopup(GridColumn *column)
{
    if (!column)
        return;
    const EditorKind k = column->editorKind();
    if ((k == EditorKind::ImageComboBox || k == EditorKind::Date) && column->view()->filterRowVisible())
        column->view()->setFilterRowApplyChanges(FilterApplyMode::Immediately);
}

void TGridViewEreignisse::cxGridDBTableViewColumnPropertiesCloseUp(GridColumn *column)
{
    if (!column)
        return;
    const EditorKind k = column->editorKind();
    if ((k == EditorKind::ImageComboBox || k == EditorKind::Date) && column->view()->filterRowVisible())
        column->view()->setFilterRowApplyChanges(gveFilterRowApplyChangesModeBeiAufruf);
}

// Check boxes have no close-up event here to restore the mode; that happens in the filter-changed
// handler. The value and the error flag pass through untouched.
void TGridViewEreignisse::cxGridDBTableViewCheckBoxColumnPropertiesValidate(GridColumn *column, QVariant &, bool &)
{
    if (column && column->editorKind() == EditorKind::CheckBox && column->view()->filterRowVisible()
        && column->view()->filterRowApplyChanges() != FilterApplyMode::Immediately)
        column->view()->setFilterRowApplyChanges(FilterApplyMode::Immediately);
}

void TGridViewEreignisse::cxGridViewKeyDownGrouping(GridView *view, int key, Qt::KeyboardModifiers shift)
{
    // Both modifiers are required: Ctrl with plus or minus on the main keyboard does nothing, only
    // the keys of the number pad count.
    if (!(shift & Qt::ControlModifier) || !isDbTable(view) || !(shift & Qt::KeypadModifier))
        return;
    if (key == Qt::Key_Plus && view->grouped())
        view->expandAll();
    else if (key == Qt::Key_Minus && view->grouped())
        view->collapseAll();
}

// ---- sorting

void TGridViewEreignisse::sortierungErstellen(const GridView *view, const QString &tabellenname, ServerQuery &query)
{
    // Items are appended below, so the old order has to be removed first. Sorting by NAME
    // ascending and ORT descending with table KUNDEN gives "SORTINGFIELD=KUNDEN.NAME asc" and
    // "SORTINGFIELD=KUNDEN.ORT desc", and orderingItemNo ends at 2.
    query.clearOrdering();
    int n = 0;
    for (const GridColumn *c : view->sortedColumns()) {
        if (!c->hasField())
            continue;
        const QString dir = c->sortOrder() == soAscending ? QStringLiteral("asc") : QStringLiteral("desc");
        const QString field = gridServerFeldName(c, tabellenname);
        if (field.isEmpty())
            continue;
        query.orderingItems << QStringLiteral("SORTINGFIELD=") + field + QLatin1Char(' ') + dir;
        query.orderingItemNo = ++n;
    }
}

// Brings the view's new sort order to the server. TabellennameFuerSortingChangedEvent must be set
// beforehand, as it qualifies columns that have no origin.
void TGridViewEreignisse::cxGridDBTableViewDataControllerSortingChanged(GridView *view)
{
    if (!view || !view->gridMode() || view->grouped())
        return;
    WaitCursor cursor;
    ViewUpdate update(view);
    DatasetModel *model = view->datasetModel();
    db::DataSet *ds = model ? model->dataSet() : nullptr;
    // Switched on again at the end of the method. No return may be placed in between, and the
    // catch blocks keep database errors from skipping that step.
    if (ds)
        ds->disableControls();
    if (model) {
        try {
            const ServerQuery &q = model->serverQuery();
            // A copy is needed: q refers to the same query that the next call rewrites, so
            // q.orderByText() below already gives the new order.
            const QString vorher = q.orderByText();
            sortierungErstellen(view, TabellennameFuerSortingChangedEvent, model->serverQuery());
            if (!model->isOpen())
                model->open();
            else if (q.orderByText() != vorher) // the same order again (restored before the first open) needs no query
                model->reorder();
        } catch (const std::exception &e) {
            MeldungAnwendungsfehlerMitDetails(QStringLiteral("Beim Sortieren der Daten ist ein Fehler aufgetreten!"),
                                              QString::fromUtf8(e.what()));
            // Cleared before the reopen below, which would otherwise run into the same failing
            // order.
            model->serverQuery().clearOrdering();
        }
        // Only a model that the failure left closed is opened again; one still open keeps its
        // rows.
        if (!model->isOpen())
            wiederOeffnen(model);
    }
    if (ds)
        ds->enableControls();
}

// ---- stored layout properties

void TGridViewEreignisse::SpeicherOptionenFuerViewsBearbeiten(GridView *view, QStringList &properties)
{
    // Starts from an empty list, while the band and column variants start from the current
    // properties. In all three the caller's list is replaced only if the lookup returns 0.
    QStringList list;
    if (gridEinstellungen.SpeicherOptionenDerGridsHolen(view, 0, &list) == 0)
        properties = list;
}

void TGridViewEreignisse::SpeicherOptionenFuerBandsBearbeiten(GridBand *band, QStringList &properties)
{
    QStringList list = properties;
    if (band && gridEinstellungen.SpeicherOptionenDerGridsHolen(band->view(), 1, &list) == 0)
        properties = list;
}

void TGridViewEreignisse::SpeicherOptionenFuerSpaltenBearbeiten(GridColumn *column, QStringList &properties)
{
    QStringList list = properties;
    if (column && gridEinstellungen.SpeicherOptionenDerGridsHolen(column->view(), 2, &list) == 0)
        properties = list;
}

// ---- standard settings

namespace {

// Adjusts the editors of the filterable columns. The order of the steps matters: an editor kind
// assigned in one step is picked up by the later ones. Handlers already set are kept, so a second
// run does not replace them.
void columnRules(TGridViewEreignisse &ev, GridView *view, bool dbView)
{
    for (GridColumn *c : view->columns()) {
        // For DB views, columns without a field are left alone too.
        if (!c->filtering() || (dbView && !c->hasField()))
            continue;
        EditorProperties &e = c->editor();
        // Has to precede the currency step, so that a column converted here also has its display
        // format checked.
        if (view->kind() == ViewKind::DBBandedTable && c->valueType() == QLatin1String("Float") && e.kind == EditorKind::None)
            e.kind = EditorKind::Currency;
        if (dbView && e.kind == EditorKind::Currency) {
            // The editor's format gives way when the data model has no display format for the
            // column; without a data model it is cleared as well.
            const QString own = view->dataModel() ? view->dataModel()->headerData(c->sourceColumn(), Qt::Horizontal, DisplayFormatRole).toString() : QString();
            if (own.isEmpty())
                e.displayFormat.clear();
        }
        if (e.kind == EditorKind::ImageComboBox) {
            if (!e.onPopup)
                e.onPopup = [&ev](GridColumn *col) { ev.cxGridDBTableViewColumnPropertiesPopup(col); };
            if (!e.onCloseUp)
                e.onCloseUp = [&ev](GridColumn *col) { ev.cxGridDBTableViewColumnPropertiesCloseUp(col); };
        }
        // Gives date columns without an editor the date editor before the next step attaches the
        // popup handlers that depend on it.
        if (dbView && c->valueType() == QLatin1String("DateTime") && e.kind == EditorKind::None)
            e.kind = EditorKind::Date;
        if (e.kind == EditorKind::Date) {
            if (!e.onPopup)
                e.onPopup = [&ev](GridColumn *col) { ev.cxGridDBTableViewColumnPropertiesPopup(col); };
            if (!e.onCloseUp)
                e.onCloseUp = [&ev](GridColumn *col) { ev.cxGridDBTableViewColumnPropertiesCloseUp(col); };
        }
        if (e.kind == EditorKind::CheckBox) {
            e.immediatePost = true;
            if (!e.onValidate)
                e.onValidate = [&ev](GridColumn *col, QVariant &v, bool &err) {
                    ev.cxGridDBTableViewCheckBoxColumnPropertiesValidate(col, v, err);
                };
        }
        if (e.kind == EditorKind::Memo) {
            e.autoSelect = true;
            e.wantReturns = false;
        }
        // Comes last so that it sees the final kind, including columns that became date editors
        // above.
        switch (e.kind) {
        case EditorKind::ImageComboBox: case EditorKind::LookupComboBox: case EditorKind::ExtLookupComboBox:
        case EditorKind::CheckBox: case EditorKind::Date:
            e.clearKey = 46;
            break;
        default:
            break;
        }
    }
}

void commonFilterOptions(GridView *view)
{
    view->setFilterBoxVisible(false);
    view->filterCaseInsensitive = true;
    view->filterSoftCompare = true;
    // filterBedingungErstellen reads this value as the wildcard it puts around text conditions.
    view->percentWildcard = QStringLiteral("%");
    view->ignoreTimeForFiltering = true;
    view->groupByDate = true;
    view->setColumnFiltering(false);
}

// Sets up one view by its kind; kinds other than the four table kinds stay unchanged.
void standardSettings(TGridViewEreignisse &ev, GridView *view)
{
    if (isDbTable(view)) {
        // Stored in the shared object, so after several views the mode of the last one applies to
        // all handlers.
        ev.gveFilterRowApplyChangesModeBeiAufruf = view->filterRowApplyChanges();
        view->autoDataSetFilter = false;
        commonFilterOptions(view);
        // The decision rests on the mode at the time of this call. After a view changes between
        // grid mode and normal mode, the settings have to be applied again for the server filter
        // to follow.
        if (view->gridMode() && !view->grouped()) {
            if (DatasetModel *m = view->datasetModel()) {
                // A server filter left from before is removed, so the next open does not start
                // with an old condition.
                if (m->serverQuery().filtered)
                    m->serverQuery().clearFilter();
                view->onFilterBeforeChange = [&ev](GridView *v) { ev.cxGridDBTableViewDataControllerFilterBeforeChange(v); };
            }
        } else {
            // Outside ungrouped grid mode the server handler is taken off, so a filter change no
            // longer reopens the query.
            view->onFilterBeforeChange = nullptr;
        }
        if (!view->onFilterChanged)
            view->onFilterChanged = [&ev](GridView *v) { ev.cxGridDBTableViewDataControllerFilterChanged(v); };
        columnRules(ev, view, true);
    } else if (isPlainTable(view)) {
        ev.gveFilterRowApplyChangesModeBeiAufruf = view->filterRowApplyChanges();
        commonFilterOptions(view);
        if (!view->onFilterChanged)
            view->onFilterChanged = [&ev](GridView *v) { ev.cxGridTableViewDataControllerFilterChanged(v); };
        columnRules(ev, view, false);
    }
}

} // namespace

void GridStandardEinstellungenSetzen(GridControl *grid, GridViewRepository *repository)
{
    // Exactly one source is expected; with both or neither given, nothing is changed.
    if ((grid == nullptr) == (repository == nullptr))
        return;
    TGridViewEreignisse &ev = glGridViewEreignisse();
    const QList<GridView *> views = grid ? grid->views() : repository->views();
    for (GridView *v : views)
        standardSettings(ev, v);
}
