/*
 * Joins a grid's widgets (group box, band captions, body with filter row, footer) to one active
 * view at a time. The view holds the state: its signals lead to syncColumns, syncRows and
 * syncOptions, which bring the widgets into line, while header drags, resizes and clicks are
 * written back to the view. Because both directions touch the same header, m_syncing marks changes
 * made by the grid itself, so that they are not taken for the user's. Header sections are numbered
 * by a column's source column, and their visual order follows the view's column order.
 */
#include "GridControl.h"

#include "DatasetModel.h"
#include "GridColumnChooser.h"
#include "GridLayoutStorage.h"
#include "GridView.h"
#include "GridWidgets.h"

#include <QApplication>
#include <algorithm>
#include <climits>
#include <QContextMenuEvent>
#include <QItemSelectionModel>
#include <QMenu>
#include <QScrollBar>
#include <QVBoxLayout>

namespace grid {

GridControl::GridControl(QWidget *parent)
    : QWidget(parent), m_groupBox(new GridGroupBox(this)), m_body(new GridBody(this)), m_filterRow(m_body->filterRow()),
      m_footer(new GridFooter(this)), m_bandHeader(new GridBandHeader(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_groupBox);
    layout->addWidget(m_bandHeader);
    layout->addWidget(m_body, 1);
    layout->addWidget(m_footer);
    // These stay hidden until a view is attached: syncOptions then shows the group box and the
    // footer by the view's options, and syncColumns the band captions.
    m_groupBox->hide();
    m_footer->hide();
    m_bandHeader->hide();

    QHeaderView *h = m_body->header();
    connect(h, &QHeaderView::sectionMoved, this, [this] { headerMoved(); });
    // The footer and the band captions stand beside the body: scrolled sideways, they follow its columns.
    connect(m_body->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        m_footer->update();
        m_bandHeader->update();
    });
    connect(h, &QHeaderView::sectionResized, this, [this](int section, int, int size) {
        // The header also reports sizes the grid sets itself. Those must not reach the column, or
        // a computed width would count as one set by the user.
        if (m_syncing)
            return;
        if (GridColumn *c = columnOfSection(section)) {
            // The section already has this size, so the flag makes syncColumns return at once
            // should the new width announce a layout change.
            m_syncing = true;
            c->setWidth(size);
            m_syncing = false;
        }
        m_filterRow->place();
        m_footer->update();
        m_bandHeader->update();
    });
    connect(h, &QHeaderView::sectionClicked, this, [this](int section) {
        if (GridColumn *c = columnOfSection(section))
            clickHeader(c, QApplication::keyboardModifiers());
    });
    connect(m_body, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &i) {
        if (!m_active || !i.isValid())
            return;
        if (m_active->rowKind(i.row()) == RowKind::Group) {
            m_active->rowExpanded(i.row()) ? m_active->collapseRow(i.row()) : m_active->expandRow(i.row());
            return;
        }
        emit rowDoubleClicked(i.row());
    });
    connect(m_body, &QAbstractItemView::clicked, this, [this](const QModelIndex &i) {
        if (!m_active || !i.isValid())
            return;
        // A click on a tick that is posted at once switches it, as a check box does.
        if (m_active->rowKind(i.row()) == RowKind::Data) {
            if (const GridColumn *c = columnOfSection(i.column()); c && c->editorKind() == EditorKind::CheckBox && c->editor().immediatePost)
                m_body->toggleTick(i);
            return;
        }
        // A click on the caption's arrow opens or closes the group.
        if (m_active->rowKind(i.row()) != RowKind::Group)
            return;
        const QRect r = m_body->visualRect(i);
        // The clicked signal carries no position, so the mouse is asked for it. The arrow's zone
        // grows with the level: a caption of level 0 takes clicks less than 20 pixels from its
        // left edge, one of level 2 less than 52.
        const QPoint p = m_body->viewport()->mapFromGlobal(QCursor::pos());
        if (p.x() - r.left() < 16 * (m_active->rowLevel(i.row()) + 1) + 4)
            m_active->rowExpanded(i.row()) ? m_active->collapseRow(i.row()) : m_active->expandRow(i.row());
    });
}

GridControl::~GridControl()
{
    // Child widgets are destroyed later, in the base class destructor, when this class's members
    // are already gone; a view signal sent then would run a lambda that uses them.
    for (const auto &c : std::as_const(m_viewConnections))
        disconnect(c);
}

GridView *GridControl::addView(ViewKind kind, const QString &name)
{
    auto *v = new GridView(kind, name, this);
    m_views.push_back(v);
    // The first view added becomes the active one; later ones wait for setActiveView.
    if (!m_active)
        setActiveView(v);
    return v;
}

void GridControl::setActiveView(GridView *view)
{
    if (view == m_active)
        return;
    attach(view);
}

void GridControl::attach(GridView *view)
{
    // The previous view's connections go first, or its changes would still drive a body that shows
    // another view's rows.
    for (const auto &c : std::as_const(m_viewConnections))
        disconnect(c);
    m_viewConnections.clear();
    m_active = view;
    if (!view) {
        m_body->setModel(nullptr);
        return;
    }
    m_body->setModel(view->rowModel());
    // Has to follow setModel, which installs a selection model of its own, and Qt accepts only one
    // that works on the body's current model.
    m_body->setSelectionModel(view->selectionModel());
    // Connected after the body's own handlers, which drop the spans of a reset model.
    m_viewConnections << connect(view, &GridView::layoutChanged, this, [this] {
                             syncColumns();
                             if (m_chooser && m_chooser->isVisible())
                                 m_chooser->rebuild();
                         })
                      << connect(view->rowModel(), &QAbstractItemModel::rowsInserted, this, [this] { syncRows(); })
                      << connect(view, &GridView::optionsChanged, this, [this] { syncOptions(); })
                      << connect(view, &GridView::sortingChanged, this, [this] { m_body->header()->viewport()->update(); })
                      << connect(view, &GridView::filterChanged, this, [this] { m_footer->update(); })
                      << connect(view, &GridView::focusChanged, this, [this](int row) {
                             // A focused row comes into view up or down; the grid stays where it
                             // is sideways (the focus names the row's first column, also after
                             // an edit whose cell is right of it).
                             if (row < 0)
                                 return;
                             QScrollBar *seitlich = m_body->horizontalScrollBar();
                             const int x = seitlich->value();
                             m_body->scrollTo(m_active->rowModel()->index(row, 0));
                             seitlich->setValue(x);
                         })
                      << connect(view, &GridView::topRowChanged, this, [this](int row) {
                             const QModelIndex top = m_body->indexAt(QPoint(0, 0));
                             if (top.row() != row && row >= 0 && row < m_active->rowCount())
                                 m_body->scrollTo(m_active->rowModel()->index(row, 0), QAbstractItemView::PositionAtTop);
                         })
                      << connect(view->rowModel(), &QAbstractItemModel::modelReset, this, [this] {
                             // New rows: the header sections again; editors and chips stay.
                             syncColumns(false);
                             syncRows();
                             m_body->horizontalScrollBar()->setValue(0);
                             m_active->restoreKeptRows();
                         });
    syncColumns();
    syncRows();
    syncOptions();
    // A view always opens at its first column; no stored position brings it back elsewhere.
    m_body->horizontalScrollBar()->setValue(0);
}

// Several columns may name the same source column. A visible one wins over a hidden one; among
// visible ones the last in the view's order is returned, among hidden ones the first. Null when no
// column is bound to the section.
GridColumn *GridControl::columnOfSection(int section) const
{
    if (!m_active)
        return nullptr;
    GridColumn *found = nullptr;
    for (GridColumn *c : m_active->columns())
        if (c->sourceColumn() == section && (!found || c->visible()))
            found = c;
    return found;
}

// Brings the header in line with the view: order, visibility and widths of the sections. With
// widgets false the group box is left alone and the filter row is rebuilt only if it lacks
// editors, so a reload of the rows does not disturb them.
void GridControl::syncColumns(bool widgets)
{
    if (!m_active || m_syncing)
        return;
    m_syncing = true;
    QHeaderView *h = m_body->header();
    const int sections = h->count();
    // Indexed by section: the first visible column in order claims its source column, and a later
    // one with the same number is skipped, since a section can stand in one place only.
    std::vector<char> shown(size_t(sections), 0);
    int visual = 0;
    for (GridColumn *c : orderedColumns()) {
        const int s = c->sourceColumn();
        if (s < 0 || s >= sections || !c->visible() || shown[size_t(s)])
            continue;
        if (GridBand *b = bandOf(c); b && !b->visible())
            continue;
        shown[size_t(s)] = 1;
        h->setSectionHidden(s, false);
        // Places left of "visual" are settled, so a section comes only from there or further right
        // and disturbs none of them. For source columns 2, 0, 1 section 2 moves from place 2 to 0,
        // after which 0 and 1 already stand right.
        const int from = h->visualIndex(s);
        if (from != visual)
            h->moveSection(from, visual);
        // With automatic widths the sizes come from fitColumnsToWidth below. Otherwise a width
        // never set gives way to the caption: 100 becomes 140 if the caption needs 140, while a
        // set width of 60 stays 60.
        if (!m_active->columnAutoWidth())
            h->resizeSection(s, c->widthSet() ? c->width()
                                              : std::max(c->width(), static_cast<GridHeaderView *>(h)->captionWidth(s)));
        ++visual;
    }
    for (int s = 0; s < sections; ++s)
        if (!shown[size_t(s)])
            h->setSectionHidden(s, true);
    // Qt's stretching gives every column the same width, whatever its caption needs: the grid
    // shares the width itself.
    h->setSectionResizeMode(m_active->columnAutoWidth() ? QHeaderView::Fixed : QHeaderView::Interactive);
    // -1 returns to the minimum that style and font give.
    h->setMinimumSectionSize(-1);
    h->setStretchLastSection(false);
    // Cleared before the widths are shared, because fitColumnsToWidth returns at once while the
    // flag is set.
    m_syncing = false;
    fitColumnsToWidth();
    if (widgets) {
        if (m_body->filterRowShown())
            m_filterRow->rebuild();
        m_groupBox->rebuild();
    } else if (m_body->filterRowShown()) {
        // Rows read after the filter row was shown bind its columns only now.
        if (m_filterRow->missesEditors())
            m_filterRow->rebuild();
        else
            m_filterRow->place();
    }
    m_footer->update();
    m_bandHeader->setVisible(isBanded(m_active->kind()) && !m_active->bands().isEmpty());
    m_bandHeader->update();
    h->viewport()->update();
}

// Shares the body's width among the shown columns when the view asks for automatic widths. Each
// column first gets its floor, then a part of what is left in proportion to its own width.
void GridControl::fitColumnsToWidth()
{
    if (!m_active || !m_active->columnAutoWidth() || m_syncing)
        return;
    auto *h = static_cast<GridHeaderView *>(m_body->header());
    struct Anteil
    {
        // The floor is the least width the section gets; the weight is its part in sharing the
        // rest.
        int section, floor, weight;
    };
    std::vector<Anteil> anteile;
    int floors = 0, weights = 0;
    for (GridColumn *c : orderedColumns()) {
        const int s = c->sourceColumn();
        if (s < 0 || s >= h->count() || h->isSectionHidden(s) || !c->visible())
            continue;
        if (std::any_of(anteile.begin(), anteile.end(), [s](const Anteil &a) { return a.section == s; }))
            continue;
        // A column that cannot be sized keeps its width; the others grow from what their
        // caption needs, and never below a width that still shows an amount.
        constexpr int lesbar = 72;
        // A date is read whole or not at all: "01.01.20…" names no year.
        const bool datum = c->editorKind() == EditorKind::Date || c->valueType() == QLatin1String("DateTime")
                           || c->valueType() == QLatin1String("Date");
        const int ganzesDatum = datum ? m_body->fontMetrics().horizontalAdvance(QStringLiteral("00.00.0000")) + 16 : 0;
        const int floor = c->horzSizing() ? std::max({h->captionWidth(s), c->minWidth(), lesbar, ganzesDatum}) : c->width();
        // At least 1, so a sizable column without a width still gets a part of the rest; 0 holds a
        // fixed column at exactly its floor.
        const int weight = c->horzSizing() ? std::max(1, c->width()) : 0;
        anteile.push_back({s, floor, weight});
        floors += floor;
        weights += weight;
    }
    // In a body 500 wide, floors of 100 and 150 leave 250; weights of 100 and 150 split that into
    // 100 and 150, so the columns become 200 and 300. If the floors alone exceed the body, the
    // rest is 0 and the columns run past its edge.
    const int rest = std::max(0, m_body->viewport()->width() - floors);
    int verteilt = 0, gewichte = 0;
    // Keeps the computed sizes out of the columns, so the next call again weighs by the columns'
    // own widths and not by the result of this one.
    m_syncing = true;
    for (const Anteil &a : anteile) {
        // Cumulative rounding, so the widths add up to the body's width exactly.
        gewichte += a.weight;
        // A rest of 100 over three equal weights reaches 33, 66 and 100, giving widths of 33, 33
        // and 34. The product is formed in 64 bits so it cannot overflow, and a total weight of 0
        // (only fixed columns) is kept from the division.
        const int bis = weights > 0 ? int(qint64(rest) * gewichte / weights) : 0;
        h->resizeSection(a.section, a.floor + bis - verteilt);
        verteilt = bis;
    }
    m_syncing = false;
    m_filterRow->place();
    m_footer->update();
}

// A column's band index is a place in the view's band list; null when the view is not banded or
// the index lies outside the list.
GridBand *GridControl::bandOf(GridColumn *c) const
{
    if (!m_active || !isBanded(m_active->kind()))
        return nullptr;
    const QList<GridBand *> &bands = m_active->bands();
    const int b = c->bandIndex();
    return b >= 0 && b < bands.size() ? bands[b] : nullptr;
}

// The order in which columns stand in the header. It sorts a copy, so the view's own column order
// stays as it is.
QList<GridColumn *> GridControl::orderedColumns() const
{
    QList<GridColumn *> columns = m_active ? m_active->columns() : QList<GridColumn *>();
    if (!m_active || !isBanded(m_active->kind()) || m_active->bands().isEmpty())
        return columns;
    // Banded: band by band, within a band by line and place.
    std::stable_sort(columns.begin(), columns.end(), [this](GridColumn *a, GridColumn *b) {
        GridBand *ba = bandOf(a), *bb = bandOf(b);
        // Columns without a band sort behind all bands. The sort is stable, so columns with equal
        // band, line and place keep the view's order.
        const int ia = ba ? ba->index() : INT_MAX, ib = bb ? bb->index() : INT_MAX;
        if (ia != ib)
            return ia < ib;
        if (a->rowIndex() != b->rowIndex())
            return a->rowIndex() < b->rowIndex();
        return a->colIndex() < b->colIndex();
    });
    return columns;
}

// Lets the caption of a group row run across all columns, and takes the span back from a row that
// has become a data row.
void GridControl::syncRows()
{
    if (!m_active)
        return;
    const int n = m_active->rowCount();
    // Only a row whose span changes is told: each call lays the rows out and repaints its row.
    if (m_active->grouped())
        for (int r = 0; r < n; ++r)
            if (const bool span = m_active->rowKind(r) == RowKind::Group; span != m_body->isFirstColumnSpanned(r, {}))
                m_body->setFirstColumnSpanned(r, {}, span);
    m_footer->update();
}

// Opens the in-place editor of a data cell and tells whether one is open afterwards. It refuses
// when the view's editing is off, the column is unbound, the row is not a data row or the model
// does not mark the cell as editable.
bool GridControl::editCell(int row, GridColumn *c)
{
    if (!m_active || !m_active->editing || !c || c->sourceColumn() < 0 || m_active->rowKind(row) != RowKind::Data)
        return false;
    const QModelIndex i = m_active->rowModel()->index(row, c->sourceColumn());
    if (!i.isValid() || !(i.flags() & Qt::ItemIsEditable))
        return false;
    // Focusing comes first because it names the row's first column; the wanted cell is then made
    // current, right before its editor opens.
    m_active->setFocusedRowIndex(row);
    m_body->setCellScroll(true);
    m_body->setCurrentIndex(i);
    m_body->edit(i);
    m_body->setCellScroll(false);
    // This overload of edit() returns nothing, so success is read from the editor itself.
    return cellEditor() != nullptr;
}

QWidget *GridControl::cellEditor() const
{
    // The delegate is asked only while the body is editing a cell; otherwise the answer is null.
    return m_body->editingCell()
               ? static_cast<GridDelegate *>(m_body->itemDelegate())->currentEditor()
               : nullptr;
}

void GridControl::syncOptions()
{
    if (!m_active)
        return;
    m_groupBox->setVisible(m_active->groupByBox());
    m_footer->setVisible(m_active->footer());
    m_body->header()->setVisible(m_active->headerVisible());
    m_body->setFilterRowShown(m_active->filterRowVisible());
    // The body refuses every edit while the view's editing is off, so the triggers may stay.
    m_body->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    const bool preview = m_active->previewVisible() && m_active->previewColumn();
    // Laying out all rows is costly, so it is done only when the preview line really appears or
    // disappears, not at every option change.
    if (preview != m_preview) {
        m_preview = preview;
        m_body->doItemsLayout(); // the row height changes with the preview line
    }
    if (m_active->customizationFormVisible()) {
        // Created at first use and from then on only hidden and shown again; the list is refilled
        // each time, as columns may have changed meanwhile.
        if (!m_chooser)
            m_chooser = new GridColumnChooser(this);
        m_chooser->rebuild();
        m_chooser->show();
    } else if (m_chooser) {
        m_chooser->hide();
    }
    // Comes after the filter row was switched, because syncColumns builds the filter editors only
    // if the body shows that row.
    syncColumns();
}

// Takes a section the user dragged over into the view's column order.
void GridControl::headerMoved()
{
    if (m_syncing || !m_active)
        return;
    // Visible columns take the places of visible columns in the header's order.
    QHeaderView *h = m_body->header();
    QList<GridColumn *> cols = m_active->columns();
    // Hidden and unbound columns keep their places. With A, hidden B, C, D and a header now
    // showing D, A, C, the free places are 0, 2 and 3, which gives D, B, A, C.
    QList<int> places;
    QList<GridColumn *> visible;
    for (int i = 0; i < cols.size(); ++i)
        if (cols[i]->visible() && cols[i]->sourceColumn() >= 0) {
            places << i;
            visible << cols[i];
        }
    std::stable_sort(visible.begin(), visible.end(), [h](GridColumn *a, GridColumn *b) {
        return h->visualIndex(a->sourceColumn()) < h->visualIndex(b->sourceColumn());
    });
    for (int i = 0; i < places.size(); ++i)
        cols[places[i]] = visible[i];
    // The flag stays up until after endUpdate, so a layout change announced there does not make
    // syncColumns arrange the header that is just being read.
    m_syncing = true;
    m_active->beginUpdate();
    for (int i = 0; i < cols.size(); ++i)
        m_active->moveColumn(cols[i], i);
    m_active->endUpdate();
    m_syncing = false;
    m_filterRow->place();
    m_footer->update();
}

// Ctrl takes the column out of the sorting and is tested first, so it also wins over Shift. Shift
// keeps the other sorted columns, a plain click does not.
void GridControl::clickHeader(GridColumn *c, Qt::KeyboardModifiers modifiers)
{
    if (!m_active || !c || !c->sorting())
        return;
    if (modifiers & Qt::ControlModifier) {
        m_active->sortBy(c, soNone, true);
        return;
    }
    const bool add = modifiers & Qt::ShiftModifier;
    const QList<GridColumn *> sorted = m_active->sortedColumns();
    int direction = soAscending;
    // Only an ascending column turns to descending, and on a plain click only if it is the sole
    // sorted one. With A and B sorted, a plain click on A gives ascending, the next one
    // descending.
    if (c->sortOrder() == soAscending && (add || sorted.size() == 1))
        direction = soDescending;
    m_active->sortBy(c, direction, add);
}

// Gives each visible, sizable column the width of its widest part: content 80, header 95 and
// minimum 10 make 95. With automatic widths these values serve only as weights for sharing the
// body's width.
void GridControl::applyBestFit()
{
    if (!m_active)
        return;
    m_active->beginUpdate();
    for (GridColumn *c : m_active->visibleColumns()) {
        if (!c->horzSizing() || c->sourceColumn() < 0)
            continue;
        const int content = m_body->contentWidth(c->sourceColumn());
        const int header = m_body->header()->sectionSizeHint(c->sourceColumn());
        c->setWidth(std::max({content, header, c->minWidth()}));
    }
    m_active->endUpdate();
    syncColumns();
}

void GridControl::contextMenuEvent(QContextMenuEvent *event)
{
    // The signal goes out before the menu is read, so a directly connected handler can still fill
    // or set the menu for this click.
    emit contextMenuRequested(event->globalPos());
    if (m_popup)
        m_popup->popup(event->globalPos());
}

// ---- façade

ViewKind GridControl::viewKind() const
{
    // Without an active view this and the following calls answer neutrally: a table, an empty
    // list, no rows, an invalid value or false.
    return m_active ? m_active->kind() : ViewKind::Table;
}

QList<GridColumn *> GridControl::columns() const
{
    return m_active ? m_active->columns() : QList<GridColumn *>();
}

int GridControl::rowCount() const
{
    return m_active ? m_active->rowCount() : 0;
}

RowKind GridControl::rowKind(int row) const
{
    return m_active ? m_active->rowKind(row) : RowKind::Data;
}

QVariant GridControl::value(int row, int column) const
{
    return m_active ? m_active->value(row, m_active->column(column)) : QVariant();
}

QString GridControl::displayText(int row, int column) const
{
    return m_active ? m_active->displayText(row, m_active->column(column)) : QString();
}

QVariantList GridControl::selectedKeys() const
{
    return m_active ? m_active->selectedKeys() : QVariantList();
}

bool GridControl::locateKey(const QVariant &key)
{
    return m_active && m_active->locateKey(key);
}

bool GridControl::gridMode() const
{
    return m_active && m_active->gridMode();
}

void GridControl::setGridMode(bool on)
{
    if (m_active)
        m_active->setGridMode(on);
}

void GridControl::storeLayout(IniText &ini) const
{
    // Every view is stored, not just the active one, all into the same text; restoreLayout goes
    // through them in the same order.
    for (GridView *v : m_views)
        GridLayoutStorage::store(v, ini);
}

void GridControl::restoreLayout(const IniText &ini)
{
    for (GridView *v : m_views)
        GridLayoutStorage::restore(v, ini);
    m_body->horizontalScrollBar()->setValue(0);
}

// ---- geometry

int GridControl::groupBoxHeight() const
{
    // Visibility is asked relative to the grid, and the height taken from the size hint, so the
    // answer also holds before the grid itself is on screen.
    return m_groupBox->isVisibleTo(this) ? m_groupBox->sizeHint().height() : 0;
}

int GridControl::headerHeight() const
{
    return m_body->header()->isVisibleTo(m_body) ? m_body->header()->sizeHint().height() : 0;
}

int GridControl::filterRowHeight() const
{
    return m_body->filterRowShown() ? GridBody::filterRowHeight : 0;
}

int GridControl::rowHeight() const
{
    if (!m_active || m_active->rowCount() == 0)
        return -1;
    // The first row stands for all. It has no valid rectangle if, for instance, section 0 is
    // hidden; the size hint then answers instead.
    const QRect r = m_body->visualRect(m_active->rowModel()->index(0, 0));
    return r.isValid() ? r.height() : m_body->sizeHintForRow(0);
}

int GridControl::columnX(GridColumn *c) const
{
    if (!c || c->sourceColumn() < 0)
        return -1;
    // Counted from the visible left edge, so it shifts with sideways scrolling: a column at 300
    // stands at 180 once the header is scrolled by 120, and it turns negative when scrolled out to
    // the left.
    return m_body->header()->sectionViewportPosition(c->sourceColumn());
}

} // namespace grid
