#include "GridWidgets.h"

#include <QScrollBar>

#include "GridColumnChooser.h"
#include "DatasetModel.h"
#include "GridControl.h"
#include "GridPopupEdit.h"
#include "GridProxies.h"
#include "GridView.h"
#include "PlainTextRun.h"

#include "platform/format/NumberFormat.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/FieldBinding.h"

#include <QApplication>
#include <QClipboard>
#include <algorithm>
#include <vector>
#include <climits>
#include <cmath>
#include <optional>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDate>
#include <QDrag>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QHash>
#include <QHeaderView>
#include <QPainter>
#include <QPaintEngine>
#include <QScopeGuard>
#include <QTextLayout>
#include <QtMath>
#include <QStyleOptionHeader>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QHelpEvent>
#include <QToolTip>
#include <QPixmap>
#include <QIcon>
#include <QImage>

namespace grid {

// ---- header

GridHeaderView::GridHeaderView(GridControl *grid) : QHeaderView(Qt::Horizontal), m_grid(grid)
{
    setSectionsClickable(true);
    setSectionsMovable(true);
    setSortIndicatorShown(false);
    setHighlightSections(false);
    setAcceptDrops(true);
}

namespace {

GridColumn *droppedColumn(GridControl *grid, const QMimeData *mime)
{
    GridView *view = grid->activeView();
    if (!view || !mime->hasFormat(QLatin1String(ColumnMimeType)))
        return nullptr;
    return view->columnByName(QString::fromUtf8(mime->data(QLatin1String(ColumnMimeType))));
}

} // namespace

void GridHeaderView::mousePressEvent(QMouseEvent *event)
{
    m_pressedSection = event->button() == Qt::LeftButton ? logicalIndexAt(event->position().toPoint()) : -1;
    m_pressPos = event->position().toPoint();
    QHeaderView::mousePressEvent(event);
}

void GridHeaderView::mouseMoveEvent(QMouseEvent *event)
{
    GridColumn *c = m_pressedSection >= 0 ? m_grid->columnOfSection(m_pressedSection) : nullptr;
    // Out of the header above or below, also on a slant, the column is dragged (to the group box
    // right above the header); only inside the header does a sideways move place the section.
    const int y = event->position().toPoint().y();
    if (!c || !(event->buttons() & Qt::LeftButton) || (y >= 0 && y < height())) {
        QHeaderView::mouseMoveEvent(event);
        return;
    }
    m_pressedSection = -1;
    // End the header's own section move before the drag takes the mouse: back at the pressed
    // section (a move begun sideways would place the column where the pointer left the header),
    // then released beside every section (at the pressed one it counted as a click and sorted).
    QMouseEvent zurueck(QEvent::MouseMove, m_pressPos, mapToGlobal(m_pressPos), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QHeaderView::mouseMoveEvent(&zurueck);
    const QPoint beiseite(-1, m_pressPos.y());
    QMouseEvent release(QEvent::MouseButtonRelease, beiseite, mapToGlobal(beiseite), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QHeaderView::mouseReleaseEvent(&release);
    auto *mime = new QMimeData;
    mime->setData(QLatin1String(ColumnMimeType), c->name().toUtf8());
    auto *drag = new QDrag(this);
    drag->setMimeData(mime);
    drag->exec(Qt::MoveAction);
}

void GridHeaderView::dragEnterEvent(QDragEnterEvent *event)
{
    if (droppedColumn(m_grid, event->mimeData()) && event->source() != this)
        event->acceptProposedAction();
}

void GridHeaderView::dragMoveEvent(QDragMoveEvent *event)
{
    if (droppedColumn(m_grid, event->mimeData()) && event->source() != this)
        event->acceptProposedAction();
}

void GridHeaderView::dropEvent(QDropEvent *event)
{
    GridColumn *c = droppedColumn(m_grid, event->mimeData());
    GridView *view = m_grid->activeView();
    if (!c || !view || event->source() == this)
        return;
    const int at = logicalIndexAt(event->position().toPoint());
    GridColumn *target = at >= 0 ? m_grid->columnOfSection(at) : nullptr;
    if (c->groupIndex() >= 0)
        view->ungroup(c);
    c->setVisible(true);
    if (target && target != c)
        view->moveColumn(c, view->columns().indexOf(target));
    event->acceptProposedAction();
}

QString GridHeaderView::sectionText(int logicalIndex) const
{
    // The column's caption, an empty one too; the model only knows the field name.
    if (GridColumn *c = m_grid->columnOfSection(logicalIndex))
        return c->caption();
    return model() ? model()->headerData(logicalIndex, Qt::Horizontal).toString() : QString();
}

namespace {
// The font a section's caption is drawn in, and the room beside it (margins and sort mark).
struct CaptionRoom
{
    QFont font;
    QFontMetrics fm;
    int margins, sortMark;
};
CaptionRoom captionRoom(const QHeaderView &header, const GridColumn *c)
{
    QStyleOptionHeader opt;
    opt.initFrom(&header);
    // Measured in the font it is drawn in: a bold caption measured plainly lost both its ends.
    const QFont font = c && c->headerStyle().isSet() ? c->headerStyle().font : header.font();
    return {font, QFontMetrics(font), 2 * header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header),
            opt.fontMetrics.horizontalAdvance(QStringLiteral("\u25B29"))};
}
} // namespace

QString GridHeaderView::shownText(int logicalIndex, int width) const
{
    // A caption wider than its column is cut at its end, so its beginning stays readable
    // (centred, it would lose both ends); room is left for the sort mark.
    GridColumn *c = m_grid->columnOfSection(logicalIndex);
    const CaptionRoom room = captionRoom(*this, c);
    const int rand = room.margins + (c && c->sortOrder() != soNone ? room.sortMark : 0);
    return room.fm.elidedText(sectionText(logicalIndex), Qt::ElideRight, std::max(0, width - rand));
}

int GridHeaderView::captionWidth(int logicalIndex) const
{
    const QString text = sectionText(logicalIndex);
    if (text.isEmpty())
        return 0;
    // Every fit of the columns asks again: a caption is measured once per font and text.
    GridColumn *c = m_grid->columnOfSection(logicalIndex);
    const QString schluessel = (c && c->headerStyle().isSet() ? c->headerStyle().font : font()).key() + u'\n' + text;
    if (const auto i = m_captionWidths.constFind(schluessel); i != m_captionWidths.constEnd())
        return *i;
    const CaptionRoom room = captionRoom(*this, c);
    // The exact advance, rounded up: the rounded one cut the last letter off some captions.
    const int breite = qCeil(QFontMetricsF(room.font).horizontalAdvance(text)) + 1 + room.margins + room.sortMark;
    m_captionWidths.insert(schluessel, breite);
    return breite;
}

void GridHeaderView::changeEvent(QEvent *event)
{
    // The margins and the sort mark are the style's and the header font's.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        m_captionWidths.clear();
    QHeaderView::changeEvent(event);
}

void GridHeaderView::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    GridView *view = m_grid->activeView();
    GridColumn *c = m_grid->columnOfSection(logicalIndex);
    QStyleOptionHeader opt;
    initStyleOption(&opt);
    initStyleOptionForIndex(&opt, logicalIndex);
    opt.rect = rect;
    opt.text = shownText(logicalIndex, rect.width());
    painter->save();
    if (c && c->headerStyle().isSet()) {
        painter->setFont(c->headerStyle().font);
        opt.palette.setColor(QPalette::ButtonText, c->headerStyle().textColor);
        opt.fontMetrics = QFontMetrics(c->headerStyle().font);
    }
    // The caption is laid out beside the sort mark, not under it: centred in the whole section
    // it ran into the mark.
    style()->drawControl(QStyle::CE_HeaderSection, &opt, painter, this);
    QStyleOptionHeader label = opt;
    label.rect = style()->subElementRect(QStyle::SE_HeaderLabel, &opt, this);
    if (c)
        label.textAlignment = c->headerAlignment();
    if (c && c->sortOrder() != soNone)
        label.rect.adjust(0, 0, -captionRoom(*this, c).sortMark, 0);
    style()->drawControl(QStyle::CE_HeaderLabel, &label, painter, this);
    painter->restore();
    if (!view || !c || c->sortOrder() == soNone)
        return;
    const QList<GridColumn *> sorted = view->sortedColumns();
    QString mark = c->sortOrder() == soAscending ? QStringLiteral("\u25B2") : QStringLiteral("\u25BC");
    if (sorted.size() > 1)
        mark += QString::number(sorted.indexOf(c) + 1);
    painter->save();
    painter->drawText(rect.adjusted(0, 0, -4, 0), Qt::AlignRight | Qt::AlignVCenter, mark);
    painter->restore();
}

// ---- filter row

GridFilterRow::GridFilterRow(GridControl *grid, QWidget *parent) : QWidget(parent), m_grid(grid), m_delay(new QTimer(this))
{
    m_delay->setSingleShot(true);
    m_delay->setInterval(500);
    connect(m_delay, &QTimer::timeout, this, [this] {
        if (m_delayed)
            apply(m_delayed);
    });
    setAutoFillBackground(true);
}

QLineEdit *GridFilterRow::editorFor(GridColumn *c) const
{
    for (const auto &e : m_editors)
        if (e.first == c)
            return e.second;
    return nullptr;
}

void GridFilterRow::rebuild()
{
    for (auto &e : m_editors)
        delete e.second;
    m_editors.clear();
    GridView *view = m_grid->activeView();
    if (!view)
        return;
    for (GridColumn *c : view->columns()) {
        if (!c->visible() || c->sourceColumn() < 0)
            continue;
        auto *edit = new QLineEdit(this);
        edit->setObjectName(c->name() + QStringLiteral("Filter"));
        edit->setEnabled(c->filtering());
        edit->setText(view->filterValue(c).toString());
        if (view->filterValue(c).metaType().id() == QMetaType::QDate)
            edit->setText(view->filterValue(c).toDate().toString(QStringLiteral("dd.MM.yyyy")));
        connect(edit, &QLineEdit::textEdited, this, [this, c] {
            GridView *v = m_grid->activeView();
            if (!v)
                return;
            if (v->filterRowApplyChanges() == FilterApplyMode::Immediately)
                apply(c);
            else if (v->filterRowApplyChanges() == FilterApplyMode::Delayed) {
                m_delayed = c;
                m_delay->start();
            }
        });
        connect(edit, &QLineEdit::editingFinished, this, [this, c] { apply(c); });
        edit->installEventFilter(this);
        m_editors.push_back({c, edit});
        edit->show();
    }
    place();
}

bool GridFilterRow::focusEditor(GridColumn *c)
{
    QLineEdit *edit = c ? editorFor(c) : nullptr;
    if (!edit || !edit->isEnabled())
        for (const auto &e : std::as_const(m_editors))
            if (e.second->isEnabled()) {
                edit = e.second;
                break;
            }
    if (!edit)
        return false;
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
    return true;
}

bool GridFilterRow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto *k = static_cast<QKeyEvent *>(event);
    GridView *view = m_grid->activeView();
    if (k->key() != Qt::Key_Down || (k->modifiers() & ~Qt::KeypadModifier) || !view)
        return QWidget::eventFilter(watched, event);
    for (const auto &e : std::as_const(m_editors))
        if (e.second == watched)
            apply(e.first);
    if (view->rowCount() > 0 && view->focusedRowIndex() < 0)
        view->setFocusedRowIndex(0);
    m_grid->body()->setFocus(Qt::OtherFocusReason);
    return true;
}

bool GridFilterRow::missesEditors() const
{
    const GridView *view = m_grid->activeView();
    if (!view)
        return false;
    for (GridColumn *c : view->columns())
        if (c->visible() && c->sourceColumn() >= 0 && !editorFor(c))
            return true;
    return false;
}

void GridFilterRow::apply(GridColumn *c)
{
    GridView *view = m_grid->activeView();
    QLineEdit *edit = editorFor(c);
    if (!view || !edit)
        return;
    const QString text = edit->text().trimmed();
    QVariant value = text;
    if (!text.isEmpty() && (c->valueType() == QLatin1String("DateTime") || c->editorKind() == EditorKind::Date)) {
        // The forms the date field takes ("3.1.27", "311226"). A text that names no date (yet) filters
        // nothing, so the list never stands filtered by a date the cell no longer shows.
        const QDate d = ferolt::ui::DateEdit::parse(text);
        value = d.isValid() ? QVariant(d) : QVariant(QString());
    } else if (!text.isEmpty() && GridView::filtersByNumber(c)) {
        // Likewise a text that names no number ("abc") filters nothing: it used to empty the list.
        double x = 0;
        int places = 0;
        if (!typedFilterNumber(text, &x, &places))
            value = QString();
    } else if (!text.isEmpty() && c->editorKind() == EditorKind::CheckBox) {
        value = text.startsWith(QLatin1Char('J'), Qt::CaseInsensitive) || text == QLatin1String("1");
    }
    view->setFilterValue(c, value);
}

void GridFilterRow::place()
{
    const QHeaderView *h = m_grid->body()->header();
    for (const auto &e : m_editors) {
        const int s = e.first->sourceColumn();
        if (s < 0 || h->isSectionHidden(s)) {
            e.second->hide();
            continue;
        }
        e.second->setGeometry(h->sectionViewportPosition(s), 1, h->sectionSize(s), height() - 2);
        e.second->show();
    }
}

// ---- body

GridNewItemRow::GridNewItemRow(GridControl *grid, QWidget *parent) : QWidget(parent), m_grid(grid)
{
    setObjectName(QStringLiteral("NewItemRow"));
    setCursor(Qt::PointingHandCursor);
}

void GridNewItemRow::paintEvent(QPaintEvent *)
{
    const GridView *view = m_grid->activeView();
    if (!view)
        return;
    QPainter painter(this);
    // Gone to by the keys, it stands out as a focused row does.
    const bool focused = m_grid->body()->newItemRowFocused();
    painter.fillRect(rect(), palette().color(focused ? QPalette::Highlight : QPalette::Base));
    painter.setPen(focused ? palette().color(QPalette::HighlightedText) : palette().color(QPalette::Disabled, QPalette::Text));
    painter.drawText(rect().adjusted(4, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, view->newItemRowText);
    painter.fillRect(QRect(0, height() - 1, width(), 1), QColor(0xd8, 0xd8, 0xd8));
}

void GridNewItemRow::mousePressEvent(QMouseEvent *event)
{
    GridView *view = m_grid->activeView();
    if (event->button() == Qt::LeftButton && view && view->newItemRowClicked)
        view->newItemRowClicked();
}

GridBody::GridBody(GridControl *grid)
    : QTreeView(grid), m_grid(grid), m_filterRow(new GridFilterRow(grid, this)), m_newItemRow(new GridNewItemRow(grid, this))
{
    setHeader(new GridHeaderView(grid));
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    // The grid sorts by its columns (clickHeader), not the tree's own sorting; switching that off
    // also makes the sections unclickable, and the column sort waits for their clicks.
    setSortingEnabled(false);
    header()->setSectionsClickable(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setAllColumnsShowFocus(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setItemDelegate(new GridDelegate(grid));
    m_filterRow->hide();
    m_newItemRow->hide();
}

int GridBody::newItemRowHeight() const
{
    const GridView *view = m_grid->activeView();
    if (!view || view->newItemRowText.isEmpty())
        return 0;
    return std::max(sizeHintForRow(0), fontMetrics().height() + 6);
}

void GridBody::setNewItemRowFocused(bool on)
{
    if (m_newItemFocused == on)
        return;
    m_newItemFocused = on;
    m_newItemRow->update();
}

bool GridBody::newItemRowKey(QKeyEvent *event)
{
    GridView *view = m_grid->activeView();
    const int key = event->key();
    const bool hoch = key == Qt::Key_Up && !(event->modifiers() & ~Qt::KeypadModifier);
    const bool ersteZeile = !currentIndex().isValid() || currentIndex().row() == 0;
    if (newItemRowHeight() == 0 || !view) {
        setNewItemRowFocused(false);
        // Up from the first row goes on to the filter row above it.
        return hoch && ersteZeile && !editingCell() && m_filterShown
               && m_filterRow->focusEditor(m_grid->columnOfSection(currentIndex().column()));
    }
    if (!m_newItemFocused) {
        // Up from the first row (or from no row at all) goes on to the new-item row above it.
        if (!hoch || !ersteZeile)
            return false;
        if (QWidget *editor = editingCell() ? static_cast<GridDelegate *>(itemDelegate())->currentEditor() : nullptr) {
            emit itemDelegate()->commitData(editor);
            emit itemDelegate()->closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
        setFocus(Qt::OtherFocusReason);
        setNewItemRowFocused(true);
        // The row left is no longer the one the keys stand on.
        if (selectionModel())
            selectionModel()->clearSelection();
        return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
        setNewItemRowFocused(false);
        if (view->newItemRowClicked)
            view->newItemRowClicked();
        return true;
    }
    if (key == Qt::Key_Up) {
        if (m_filterShown && m_filterRow->focusEditor(m_grid->columnOfSection(currentIndex().column())))
            setNewItemRowFocused(false);
        return true;
    }
    setNewItemRowFocused(false);
    // Down goes back to the first row.
    if (key == Qt::Key_Down) {
        if (view->rowCount() > 0 && currentIndex().row() != 0)
            view->setFocusedRowIndex(0);
        else if (selectionModel() && currentIndex().isValid())
            selectionModel()->select(currentIndex(), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        return true;
    }
    return false;
}

void GridBody::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTreeView::currentChanged(current, previous);
    if (current.isValid() && current.row() != previous.row())
        setNewItemRowFocused(false);
    // A cell of its own (the focus of a row names its first column) is where the keys go on from.
    if (current.isValid() && current.column() != 0)
        m_editedCellReset = m_editEnded = false;
}

void GridBody::reset()
{
    // Also when the editor went just before: a choice written at once closes it, then reads the rows.
    m_editedCellReset = m_editColumn >= 0 && (editingCell() || m_editEnded);
    QTreeView::reset();
}

void GridBody::mousePressEvent(QMouseEvent *event)
{
    m_editedCellReset = m_editEnded = false;
    QTreeView::mousePressEvent(event);
}

bool GridBody::backToEditedCell()
{
    m_editEnded = false;
    if (!std::exchange(m_editedCellReset, false) || state() == EditingState)
        return false;
    const QModelIndex cur = currentIndex();
    if (!cur.isValid() || m_editColumn >= model()->columnCount())
        return false;
    if (cur.column() != m_editColumn) {
        m_cellScroll = true;
        setCurrentIndex(cur.siblingAtColumn(m_editColumn));
        m_cellScroll = false;
    }
    return true;
}

void GridBody::focusOutEvent(QFocusEvent *event)
{
    QTreeView::focusOutEvent(event);
    // An editor the body opens keeps it; leaving the grid does not.
    if (event->reason() != Qt::PopupFocusReason && !(QApplication::focusWidget() && isAncestorOf(QApplication::focusWidget())))
        setNewItemRowFocused(false);
}

void GridBody::setFilterRowShown(bool on)
{
    if (m_filterShown == on)
        return;
    m_filterShown = on;
    m_filterRow->setVisible(on);
    if (on)
        m_filterRow->rebuild();
    updateGeometries();
}

void GridBody::updateGeometries()
{
    QTreeView::updateGeometries();
    m_grid->fitColumnsToWidth();
    const int neu = newItemRowHeight();
    m_newItemRow->setVisible(neu > 0);
    if (!m_filterShown && neu == 0)
        return;
    const int filter = m_filterShown ? filterRowHeight : 0;
    const int hh = header()->isHidden() ? 0 : header()->sizeHint().height();
    setViewportMargins(0, hh + filter + neu, 0, 0);
    const QRect vg = viewport()->geometry();
    header()->setGeometry(vg.left(), vg.top() - filter - neu - hh, vg.width(), hh);
    if (m_filterShown) {
        m_filterRow->setGeometry(vg.left(), vg.top() - filter - neu, vg.width(), filter);
        m_filterRow->place();
    }
    if (neu > 0) {
        m_newItemRow->setGeometry(vg.left(), vg.top() - neu, vg.width(), neu);
        m_newItemRow->update();
    }
}

void GridBody::scrollContentsBy(int dx, int dy)
{
    QTreeView::scrollContentsBy(dx, dy);
    if (m_filterShown && dx != 0)
        m_filterRow->place();
    if (GridView *v = m_grid->activeView())
        v->setTopRowIndex(indexAt(QPoint(0, 0)).row());
}

namespace {

// A cell the program opened as the person went there (Tab, Return, a click on the new row, the
// product taken) is entered, not yet edited: the first click on it keeps its text selected, so
// what is typed next replaces the value as in a spreadsheet. A later click places the cursor.
class EnteredCell : public QObject
{
public:
    explicit EnteredCell(QLineEdit *zeile) : QObject(zeile), m_zeile(zeile) { zeile->installEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::MouseButtonPress: {
            const auto *m = static_cast<QMouseEvent *>(e);
            if (m->button() == Qt::LeftButton && m->modifiers() == Qt::NoModifier
                && (m_zeile->text().isEmpty() || m_zeile->selectedText() == m_zeile->text())) {
                m_gedrueckt = true;
                m_zeile->setFocus(Qt::MouseFocusReason);
                return true;
            }
            done();
            return false;
        }
        case QEvent::MouseButtonRelease:
            if (m_gedrueckt) {
                done();
                return true;
            }
            return false;
        case QEvent::KeyPress:
            done();
            return false;
        default:
            return false;
        }
    }

private:
    void done()
    {
        m_zeile->removeEventFilter(this);
        deleteLater();
    }
    QLineEdit *m_zeile;
    bool m_gedrueckt = false;
};

} // namespace

bool GridBody::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    if (trigger != AllEditTriggers)
        return openEditor(index, trigger, event);
    // Opened by the program, not by a key, double click or F2 of the person.
    auto *delegate = static_cast<GridDelegate *>(itemDelegate());
    const QWidget *vorher = editingCell() ? delegate->currentEditor() : nullptr;
    const bool offen = openEditor(index, trigger, event);
    if (QWidget *w = editingCell() ? delegate->currentEditor() : nullptr; offen && w && w != vorher) {
        while (w->focusProxy())
            w = w->focusProxy();
        if (auto *zeile = qobject_cast<QLineEdit *>(w))
            new EnteredCell(zeile);
    }
    return offen;
}

bool GridBody::openEditor(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    // The view's switch holds at the moment of the edit, however often a window turns it.
    GridView *view = m_grid->activeView();
    if (!view || !view->editing)
        return false;
    // Each click of a double click switched a tick posted at once already.
    if (trigger == DoubleClicked)
        if (const GridColumn *c = m_grid->columnOfSection(index.column());
            c && c->editorKind() == EditorKind::CheckBox && c->editor().immediatePost)
            return false;
    const bool offen = QTreeView::edit(index, trigger, event);
    if (offen) {
        m_editColumn = index.column();
        m_editEnded = m_editedCellReset = false;
    }
    return offen;
}

bool GridBody::toggleTick(const QModelIndex &at)
{
    GridView *view = m_grid->activeView();
    const GridColumn *c = at.isValid() ? m_grid->columnOfSection(at.column()) : nullptr;
    if (!view || !view->editing || !c || c->editorKind() != EditorKind::CheckBox || !(at.flags() & Qt::ItemIsEditable)
        || view->rowKind(at.row()) != RowKind::Data)
        return false;
    model()->setData(at, !at.data(Qt::EditRole).toBool(), Qt::EditRole);
    return true;
}

QModelIndex GridBody::tickOfRow(const QModelIndex &at) const
{
    const auto tick = [this](const QModelIndex &i) {
        const GridColumn *c = m_grid->columnOfSection(i.column());
        return c && c->editorKind() == EditorKind::CheckBox && (i.flags() & Qt::ItemIsEditable);
    };
    if (tick(at))
        return at;
    const QHeaderView *h = header();
    for (int v = 0; v < h->count(); ++v)
        if (const int l = h->logicalIndex(v); !h->isSectionHidden(l))
            if (const QModelIndex i = at.siblingAtColumn(l); tick(i))
                return i;
    return {};
}

QModelIndex GridBody::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    GridView *view = m_grid->activeView();
    const QModelIndex cur = currentIndex();
    if (!view || !view->tabThroughEditableCells || !cur.isValid() || (cursorAction != MoveNext && cursorAction != MovePrevious))
        return QTreeView::moveCursor(cursorAction, modifiers);
    // The shown columns in their visual order, and the cells along them row after row.
    const QHeaderView *h = header();
    QList<int> spalten;
    for (int v = 0; v < h->count(); ++v)
        if (const int l = h->logicalIndex(v); !h->isSectionHidden(l))
            spalten.append(l);
    const int schritt = cursorAction == MoveNext ? 1 : -1;
    int row = cur.row();
    int pos = int(spalten.indexOf(cur.column()));
    for (int n = 0; n < model()->rowCount() * int(spalten.size()) + 1; ++n) {
        pos += schritt;
        if (pos < 0 || pos >= spalten.size()) {
            row += schritt;
            if (row < 0 || row >= model()->rowCount())
                return cur;
            pos = schritt > 0 ? 0 : int(spalten.size()) - 1;
        }
        if (view->rowKind(row) != RowKind::Data)
            continue;
        const QModelIndex i = model()->index(row, spalten[pos], cur.parent());
        if (i.flags() & Qt::ItemIsEditable) {
            if (row != cur.row())
                view->setFocusedRowIndex(row);
            return i;
        }
    }
    return cur;
}

void GridBody::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    GridView *view = m_grid->activeView();
    // A second request for an editor the view closed already (the delegate's focus-out after a
    // Return or Tab that ended the edit): the view no longer knows it and would only complain.
    // A write that read the rows again released the editor too; its Tab still goes on.
    const bool released = !editor || GridDelegate::editorReleased(editor);
    const bool onwards = hint != QAbstractItemDelegate::NoHint && hint != QAbstractItemDelegate::RevertModelCache;
    const auto [nextRow, nextColumn] = view && (onwards || !released) ? view->takeEditNext() : std::pair<int, GridColumn *>{-1, nullptr};
    if (nextColumn && onwards) {
        if (!released)
            QTreeView::closeEditor(editor, QAbstractItemDelegate::NoHint);
        const QModelIndex next = nextRow < view->rowCount() ? model()->index(nextRow, nextColumn->sourceColumn()) : QModelIndex();
        if (next.isValid() && (next.flags() & Qt::ItemIsEditable) && view->rowKind(nextRow) == RowKind::Data) {
            view->setFocusedRowIndex(nextRow);
            m_cellScroll = true;
            setCurrentIndex(next);
            m_cellScroll = false;
            GridBody::edit(next, AllEditTriggers, nullptr);
        }
        return;
    }
    if (released) {
        // The write read the rows again: the Tab goes on from the cell that was edited, in the row kept.
        const bool tab = hint == QAbstractItemDelegate::EditNextItem || hint == QAbstractItemDelegate::EditPreviousItem;
        const int row = view ? view->focusedRowIndex() : -1;
        if (!tab || !editor || !view->tabThroughEditableCells || row < 0 || row >= model()->rowCount() || m_editColumn < 0
            || m_editColumn >= model()->columnCount() || state() == EditingState)
            return;
        m_cellScroll = true;
        setCurrentIndex(model()->index(row, m_editColumn));
        const QModelIndex next = moveCursor(hint == QAbstractItemDelegate::EditNextItem ? MoveNext : MovePrevious, Qt::NoModifier);
        if (next.isValid() && next != currentIndex())
            setCurrentIndex(next);
        m_cellScroll = false;
        if (next.isValid() && (next.flags() & Qt::ItemIsEditable))
            GridBody::edit(next, AllEditTriggers, nullptr);
        return;
    }
    const QModelIndex at = currentIndex();
    QTreeView::closeEditor(editor, hint);
    if (hint != QAbstractItemDelegate::SubmitModelCache || !view || !view->enterEditsNextRow || !at.isValid())
        return;
    for (int row = at.row() + 1; row < view->rowCount(); ++row) {
        if (view->rowKind(row) != RowKind::Data)
            continue;
        const QModelIndex next = at.siblingAtRow(row);
        if (!(next.flags() & Qt::ItemIsEditable))
            return;
        view->setFocusedRowIndex(row);
        m_cellScroll = true;
        setCurrentIndex(next);
        m_cellScroll = false;
        GridBody::edit(next, AllEditTriggers, nullptr);
        return;
    }
}

void GridBody::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    // A focused row names its first source column, which may be hidden or far right: keep
    // the sideways position unless a cell is edited or the keys move between cells.
    const bool sideways = m_cellScroll || state() == EditingState;
    const int x = horizontalScrollBar()->value();
    QTreeView::scrollTo(index, hint);
    if (!sideways)
        horizontalScrollBar()->setValue(x);
}

void GridBody::screenRowsTold()
{
    GridView *view = m_grid->activeView();
    DatasetModel *rows = view ? view->datasetModel() : nullptr;
    if (!rows)
        return;
    // The rows the window shows, a little more than fit (a row is at least a line high), so the
    // last row read lies below the window and the next buffer waits for the scroll bar. A grouped
    // view shows group rows among them and opens its groups from the rows read: it reads its buffer.
    if (view->grouped())
        rows->setScreenRows(0);
    else if (isVisible() && viewport()->height() > 0)
        rows->setScreenRows(viewport()->height() / std::max(1, fontMetrics().height()) + 2);
}

void GridBody::showEvent(QShowEvent *event)
{
    QTreeView::showEvent(event);
    screenRowsTold();
}

void GridBody::resizeEvent(QResizeEvent *event)
{
    QTreeView::resizeEvent(event);
    screenRowsTold();
}

void GridBody::doItemsLayout()
{
    // The tree's layout fetches another buffer whenever more rows can come, even when the rows
    // held fill the window (each open would read two or three buffers for its first screen).
    // Scrolling to the last row held fetches the next buffer as before.
    GridView *view = m_grid->activeView();
    DatasetModel *rows = view ? view->datasetModel() : nullptr;
    screenRowsTold();
    // Before the first layout the scroll bar has no range yet.
    const QScrollBar *bar = verticalScrollBar();
    const bool filled = rows && model() && (bar->maximum() == 0 || bar->value() < bar->maximum())
                        && qint64(model()->rowCount()) * fontMetrics().height() >= viewport()->height();
    if (filled)
        rows->setFetchHeld(true);
    const auto release = qScopeGuard([rows, filled] {
        if (filled)
            rows->setFetchHeld(false);
    });
    QTreeView::doItemsLayout();
}

void GridBody::horizontalScrollbarValueChanged(int value)
{
    // The view reads more rows when the sideways bar reaches its end (as a list flowing
    // sideways would). Here other columns of the same rows come into view: focusing the first
    // row of a wide list read a second buffer for its first screen.
    GridView *view = m_grid->activeView();
    DatasetModel *rows = view ? view->datasetModel() : nullptr;
    const bool held = rows && rows->fetchHeld();
    if (rows)
        rows->setFetchHeld(true);
    const auto release = qScopeGuard([rows, held] {
        if (rows)
            rows->setFetchHeld(held);
    });
    QTreeView::horizontalScrollbarValueChanged(value);
}

void GridBody::keyPressEvent(QKeyEvent *event)
{
    const bool ausZelle = backToEditedCell();
    GridView *view = m_grid->activeView();
    if (view && view->onKeyDown)
        view->onKeyDown(view, event->key(), event->modifiers());
    if (newItemRowKey(event))
        return;
    const QModelIndex cur = currentIndex();
    if (view && cur.isValid() && view->rowKind(cur.row()) == RowKind::Group) {
        if (event->key() == Qt::Key_Plus || event->key() == Qt::Key_Right) {
            view->expandRow(cur.row());
            return;
        }
        if (event->key() == Qt::Key_Minus || event->key() == Qt::Key_Left) {
            view->collapseRow(cur.row());
            return;
        }
    }
    if (view && event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier && cur.isValid()
        && view->rowKind(cur.row()) == RowKind::Data && toggleTick(tickOfRow(cur)))
        return;
    if (event->matches(QKeySequence::Copy) && view && cur.isValid() && view->rowKind(cur.row()) == RowKind::Data) {
        // The cell's shown text, not the value behind it: a price the user may not see reads as dashes.
        if (GridColumn *c = m_grid->columnOfSection(cur.column()))
            QGuiApplication::clipboard()->setText(view->displayText(cur.row(), c));
        event->accept();
        return;
    }
    // Grid mode holds the rows read so far: the last row is the query's, read to the end first.
    if (view && event->key() == Qt::Key_End && (event->modifiers() & Qt::ControlModifier))
        if (DatasetModel *dm = view->datasetModel(); dm && dm->canFetchMore({}))
            dm->fetchAll();
    const bool cellKeys = event->key() == Qt::Key_Left || event->key() == Qt::Key_Right || event->key() == Qt::Key_Tab
                          || event->key() == Qt::Key_Backtab || event->key() == Qt::Key_Home || event->key() == Qt::Key_End;
    m_cellScroll = cellKeys;
    QTreeView::keyPressEvent(event);
    m_cellScroll = false;
    // Tab from the cell whose editor the write closed opens the next cell, as Tab in the editor does.
    const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    if (ausZelle && tab && view && view->tabThroughEditableCells && state() != EditingState && currentIndex().isValid()
        && currentIndex().column() != m_editColumn && (currentIndex().flags() & Qt::ItemIsEditable))
        GridBody::edit(currentIndex(), AllEditTriggers, nullptr);
}

void GridBody::drawRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    GridView *view = m_grid->activeView();
    if (view && view->rowKind(index.row()) == RowKind::Group)
        drawGroupRow(painter, option, index);
    else
        QTreeView::drawRow(painter, option, index);
    const int preview = static_cast<GridDelegate *>(itemDelegate())->previewHeight();
    if (view && preview > 0 && view->rowKind(index.row()) == RowKind::Data) {
        QRect r = option.rect;
        r.setTop(r.bottom() - preview + 1);
        r.adjust(16, 0, -4, 0);
        painter->save();
        painter->setPen(QColor(0x33, 0x55, 0x99));
        painter->drawText(r, Qt::AlignLeft | Qt::AlignVCenter,
                          fontMetrics().elidedText(view->displayText(index.row(), view->previewColumn()), Qt::ElideRight, r.width()));
        painter->restore();
    }
    if (!view || view->gridLines() == GridLines::None || view->gridLines() == GridLines::Vertical)
        return;
    // The pixels of a one-pixel line from the row's bottom left to its bottom right.
    painter->fillRect(QRect(option.rect.left(), option.rect.bottom(), option.rect.width(), 1), QColor(0xd8, 0xd8, 0xd8));
}

void GridBody::drawGroupRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // Qt spans such a row up to the last section even when that one is hidden, which leaves the
    // row no width at all; the caption goes from the first to the last shown section instead.
    const QHeaderView *h = header();
    int first = -1, last = -1;
    for (int v = 0; v < h->count(); ++v) {
        const int l = h->logicalIndex(v);
        if (h->isSectionHidden(l))
            continue;
        if (first < 0)
            first = l;
        last = l;
    }
    if (first < 0)
        return;
    QStyleOptionViewItem opt = option;
    const int left = h->sectionViewportPosition(first);
    const int right = h->sectionViewportPosition(last) + h->sectionSize(last);
    opt.rect = QRect(left, option.rect.top(), std::max(right, viewport()->width()) - left, option.rect.height());
    itemDelegate()->paint(painter, opt, model()->index(index.row(), first, index.parent()));
}

// ---- footer

GridFooter::GridFooter(GridControl *grid) : QWidget(grid), m_grid(grid) {}

QSize GridFooter::sizeHint() const
{
    return {100, fontMetrics().height() + 8};
}

void GridFooter::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().button());
    GridView *view = m_grid->activeView();
    if (!view)
        return;
    const QHeaderView *h = m_grid->body()->header();
    const int x0 = m_grid->body()->viewport()->geometry().left() + m_grid->body()->geometry().left();
    struct Zelle
    {
        int links, rechts;
        QString text;
        bool beschriftet;
    };
    std::vector<Zelle> zellen;
    for (GridColumn *c : view->visibleColumns()) {
        const int s = c->sourceColumn();
        if (s < 0)
            continue;
        const QString text = view->footerTextForColumn(c);
        if (text.isEmpty())
            continue;
        const int links = x0 + h->sectionViewportPosition(s);
        bool beschriftet = false;
        for (const GridView::SummaryItem &i : view->footerSummaries)
            beschriftet |= i.column == c && i.format.contains(QLatin1String("%s")) && i.format != QLatin1String("%s");
        zellen.push_back({links, links + h->sectionSize(s), text, beschriftet});
    }
    std::sort(zellen.begin(), zellen.end(), [](const Zelle &a, const Zelle &b) { return a.links < b.links; });
    int frei = x0;
    const int sichtRechts = x0 + m_grid->body()->viewport()->width();
    for (const Zelle &z : zellen) {
        if (z.links >= sichtRechts)
            break;
        // A labelled sum wider than its column reaches left over the columns without a sum of
        // their own ("Summe aller Kontenstände: -293,90 €" read whole, its value not cut off);
        // so does a sum whose column the list's right edge cuts (the invoices' total at a
        // small screen showed "1.").
        const int rechts = std::min(z.rechts, sichtRechts);
        const int breite = fontMetrics().horizontalAdvance(z.text) + 8;
        const int links = z.beschriftet || rechts < z.rechts ? std::min(z.links, std::max(frei, rechts - breite)) : z.links;
        const QRect r(links + 3, 0, rechts - links - 6, height());
        // Elided as the cells are: clipped, a wide sum lost its leading digits without a sign.
        p.drawText(r, Qt::AlignRight | Qt::AlignVCenter, fontMetrics().elidedText(z.text, Qt::ElideRight, std::max(0, r.width())));
        frei = z.rechts;
    }
}

// ---- band header

GridBandHeader::GridBandHeader(GridControl *grid) : QWidget(grid), m_grid(grid) {}

QSize GridBandHeader::sizeHint() const
{
    return {100, fontMetrics().height() + 8};
}

QRect GridBandHeader::bandRect(int band) const
{
    GridView *view = m_grid->activeView();
    if (!view || band < 0 || band >= view->bands().size() || !view->bands()[band]->visible())
        return {};
    const QHeaderView *h = m_grid->body()->header();
    const int x0 = m_grid->body()->viewport()->geometry().left() + m_grid->body()->geometry().left();
    int left = INT_MAX, right = INT_MIN;
    for (GridColumn *c : view->columns()) {
        const int s = c->sourceColumn();
        if (c->bandIndex() != band || s < 0 || h->isSectionHidden(s))
            continue;
        left = std::min(left, h->sectionViewportPosition(s));
        right = std::max(right, h->sectionViewportPosition(s) + h->sectionSize(s));
    }
    if (left > right)
        return {};
    return {x0 + left, 0, right - left, height()};
}

void GridBandHeader::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    GridView *view = m_grid->activeView();
    if (!view)
        return;
    for (int b = 0; b < view->bands().size(); ++b) {
        const QRect r = bandRect(b);
        if (r.isEmpty())
            continue;
        p.fillRect(r.adjusted(0, 0, -1, -1), palette().button());
        p.setPen(palette().mid().color());
        p.drawRect(r.adjusted(0, 0, -1, -1));
        p.setPen(palette().buttonText().color());
        p.drawText(r, Qt::AlignCenter, view->bands()[b]->caption());
    }
}

// ---- group box

GridGroupBox::GridGroupBox(GridControl *grid) : QWidget(grid), m_grid(grid), m_layout(new QHBoxLayout(this))
{
    m_layout->setContentsMargins(4, 4, 4, 4);
    setAcceptDrops(true);
}

void GridGroupBox::dragEnterEvent(QDragEnterEvent *event)
{
    if (GridColumn *c = droppedColumn(m_grid, event->mimeData()); c && c->grouping())
        event->acceptProposedAction();
}

void GridGroupBox::dropEvent(QDropEvent *event)
{
    GridColumn *c = droppedColumn(m_grid, event->mimeData());
    GridView *view = m_grid->activeView();
    if (!c || !view || !c->grouping())
        return;
    // The new group level goes before the first chip right of the drop point.
    const QList<GridColumn *> grouped = view->groupedColumns();
    int level = 0;
    for (GridColumn *g : grouped) {
        if (g == c)
            continue;
        const QWidget *chip = findChild<QWidget *>(g->name() + QStringLiteral("Group"));
        if (chip && chip->geometry().center().x() < event->position().x())
            ++level;
    }
    if (c->groupIndex() >= 0)
        view->ungroup(c);
    view->groupBy(c, level);
    event->acceptProposedAction();
}

void GridGroupBox::rebuild()
{
    GridView *view = m_grid->activeView();
    const QList<GridColumn *> grouped = view ? view->groupedColumns() : QList<GridColumn *>();
    QList<QPair<const void *, QString>> from{{view, QString()}};
    for (GridColumn *c : grouped)
        from.append({c, c->name() + QLatin1Char('\n') + c->caption()});
    if (m_builtFrom == from)
        return;
    m_builtFrom = std::move(from);
    while (QLayoutItem *item = m_layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (grouped.isEmpty()) {
        m_layout->addWidget(new QLabel(QStringLiteral("Ziehen Sie eine Spaltenüberschrift hierher, um nach dieser Spalte zu gruppieren"), this));
    }
    for (GridColumn *c : grouped) {
        auto *chip = new QPushButton(c->caption(), this);
        chip->setObjectName(c->name() + QStringLiteral("Group"));
        chip->setFlat(false);
        connect(chip, &QPushButton::clicked, this, [view, c] { view->ungroup(c); });
        m_layout->addWidget(chip);
    }
    m_layout->addStretch(1);
}

// ---- delegate

GridDelegate::GridDelegate(GridControl *grid) : QStyledItemDelegate(grid), m_grid(grid) {}

void GridDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    GridView *view = m_grid->activeView();
    const bool group = view && index.data(RowKindRole).toInt() == int(RowKind::Group);
    GridColumn *c = view && !group ? m_grid->columnOfSection(index.column()) : nullptr;
    // Group rows and the columns' cells get their text below: the base need not format the
    // value for it (a number or a date through the locale for every painted cell).
    {
        m_ownText = group || c;
        const auto reset = qScopeGuard([this] { m_ownText = false; });
        QStyledItemDelegate::initStyleOption(option, index);
    }
    if (!view)
        return;
    if (group) {
        option->text = (index.data(ExpandedRole).toBool() ? QStringLiteral("\u25BE ") : QStringLiteral("\u25B8 "))
                       + index.data(GroupCaptionRole).toString();
        option->font.setBold(true);
        return;
    }
    if (c && c->editorKind() == EditorKind::CheckBox) {
        // A yes/no column shows its tick, not the words.
        const QVariant v = index.data(Qt::EditRole);
        option->text.clear();
        option->features |= QStyleOptionViewItem::HasCheckIndicator;
        option->checkState = v.toBool() ? Qt::Checked : Qt::Unchecked;
        return;
    }
    if (c && c->editorKind() == EditorKind::BlobImage) {
        // A picture column shows the picture, scaled into the cell with its proportions.
        option->text.clear();
        QImage bild;
        if (const QByteArray bytes = index.data(Qt::EditRole).toByteArray(); !bytes.isEmpty() && bild.loadFromData(bytes)) {
            const int hoehe = std::max(8, (option->rect.height() > 0 ? option->rect.height() : option->fontMetrics.height() + 4) - 2);
            const QSize groesse = bild.size().scaled(QSize(std::max(8, option->rect.width() - 4), hoehe), Qt::KeepAspectRatio);
            option->icon = QIcon(QPixmap::fromImage(bild.scaled(groesse, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
            option->decorationSize = groesse;
            option->decorationAlignment = Qt::AlignCenter;
            option->features |= QStyleOptionViewItem::HasDecoration;
        }
        return;
    }
    if (c) {
        const QVariant v = index.data(Qt::EditRole);
        option->text = c->editor().onGetRowDisplayText ? view->displayText(index.row(), c) : c->displayText(v);
        if (const Qt::Alignment a = c->cellAlignment(v); a & (Qt::AlignRight | Qt::AlignHCenter))
            option->displayAlignment = a;
    }
}

QString GridDelegate::cellHint(const QModelIndex &index) const
{
    GridView *view = m_grid->activeView();
    if (!view || !index.isValid() || index.data(RowKindRole).toInt() == int(RowKind::Group))
        return {};
    const GridColumn *c = m_grid->columnOfSection(index.column());
    return c && c->editor().onGetCellHint ? c->editor().onGetCellHint(index.row(), index.data(Qt::EditRole)) : QString();
}

bool GridDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option, const QModelIndex &index)
{
    if (event && event->type() == QEvent::ToolTip)
        if (const QString hint = cellHint(index); !hint.isEmpty()) {
            QToolTip::showText(event->globalPos(), hint, view);
            return true;
        }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

QStyleOptionViewItem GridDelegate::cellOption(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    return opt;
}

QString GridDelegate::displayText(const QVariant &value, const QLocale &locale) const
{
    return m_ownText ? QString() : QStyledItemDelegate::displayText(value, locale);
}

namespace {
// Drops the characters a column refuses before its editor sees them.
class KeyFilter : public QObject
{
public:
    KeyFilter(QObject *parent, std::function<bool(QChar)> accepts) : QObject(parent), m_accepts(std::move(accepts)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const QString text = static_cast<QKeyEvent *>(event)->text();
            if (text.size() == 1 && text[0].isPrint() && !m_accepts(text[0]))
                return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<bool(QChar)> m_accepts;
};

// The items of a cell's list stepped through with the keyboard: each step only shows the next
// item, and Return, Tab or leaving the cell takes the one shown. Writing every step at once
// would close the editor after the first (the row is written and read again).
class ComboSteps : public QObject
{
public:
    ComboSteps(QComboBox *combo, bool toggles, GridBody *body) : QObject(combo), m_toggles(toggles), m_body(body)
    {
        combo->installEventFilter(this);
    }
    bool stepping = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A wheel turned over a closed list scrolls the grid: changing the cell's value with it
        // changed VAT rates and units unseen while a person scrolled the rows.
        if (event->type() == QEvent::Wheel) {
            auto *combo = static_cast<QComboBox *>(watched);
            if (combo->view()->isVisible())
                return QObject::eventFilter(watched, event);
            if (QWidget *flaeche = combo->parentWidget())
                QCoreApplication::sendEvent(flaeche, event);
            return true;
        }
        if (event->type() == QEvent::KeyPress) {
            auto *combo = static_cast<QComboBox *>(watched);
            // Space switches a tick between its two values, as on the cell itself.
            if (m_toggles && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space && !combo->view()->isVisible()) {
                combo->setCurrentIndex(1 - combo->currentIndex());
                return true;
            }
            // Up from a closed list in the first row leaves the cell for the new-item row above, as
            // from every other cell of that row, rather than stepping to the item before.
            if (!combo->view()->isVisible() && m_body && m_body->leaveCellForNewItemRow(static_cast<QKeyEvent *>(event)))
                return true;
            // Alt+Down opens the list: what is then chosen in it is taken at once, as a click takes it.
            if (static_cast<QKeyEvent *>(event)->modifiers() & Qt::AltModifier)
                return QObject::eventFilter(watched, event);
            switch (static_cast<QKeyEvent *>(event)->key()) {
            case Qt::Key_Up:
            case Qt::Key_Down:
            case Qt::Key_PageUp:
            case Qt::Key_PageDown:
            case Qt::Key_Home:
            case Qt::Key_End:
                stepping = !static_cast<QComboBox *>(watched)->view()->isVisible();
                break;
            default:
                break;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_toggles;
    QPointer<GridBody> m_body;
};
} // namespace

namespace {
// What a cell of a number column takes: a decimal, a whole number, or no number at all.
enum class NumberCell { None, Decimal, Whole };

NumberCell numberCell(const GridColumn *c, const QModelIndex &index)
{
    if (c && c->editorKind() == EditorKind::Currency)
        return NumberCell::Decimal;
    const QString typ = c ? c->valueType() : QString();
    if (typ == QLatin1String("Float") || typ == QLatin1String("Currency"))
        return NumberCell::Decimal;
    if (typ == QLatin1String("Integer") || typ == QLatin1String("Smallint") || typ == QLatin1String("LargeInt"))
        return NumberCell::Whole;
    switch (index.data(Qt::EditRole).metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return NumberCell::Decimal;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
        return NumberCell::Whole;
    default:
        return NumberCell::None;
    }
}

const char *const NumberCellProperty = "gridNumberCell";

// A number as the user writes it: the program's decimal separator, no grouping.
QString typedNumber(const QVariant &v)
{
    const int typ = v.metaType().id();
    if (typ == QMetaType::Double || typ == QMetaType::Float)
        return QString::number(v.toDouble(), 'g', 15).replace(QLatin1Char('.'), ferolt::format::numberSymbols().decimalSeparator);
    return v.toString();
}
} // namespace

QWidget *GridDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    GridColumn *c = m_grid->columnOfSection(index.column());
    const bool haken = c && c->editorKind() == EditorKind::CheckBox;
    if (c && (haken || c->editorKind() == EditorKind::ImageComboBox || c->editorKind() == EditorKind::LookupComboBox)) {
        // The column's items to choose from; the value goes in as soon as one is chosen. A tick
        // offers its two values in words: the item view's own editor of a flag has items without
        // values, so what was chosen in it never reached the row.
        auto *combo = new QComboBox(parent);
        if (haken) {
            combo->addItem(QStringLiteral("Nein"), false);
            combo->addItem(QStringLiteral("Ja"), true);
        } else if (c->editorKind() == EditorKind::ImageComboBox)
            for (const ImageComboItem &i : c->editor().imageItems)
                combo->addItem(i.description.isEmpty() ? i.value.toString() : i.description, i.value);
        else
            for (const LookupItem &i : c->editor().lookupItems)
                combo->addItem(i.text, i.key);
        auto *self = const_cast<GridDelegate *>(this);
        auto *schritte = new ComboSteps(combo, haken, m_grid->body());
        connect(combo, &QComboBox::activated, combo, [self, combo, schritte] {
            const bool nurGezeigt = schritte->stepping;
            schritte->stepping = false;
            if (!nurGezeigt)
                emit self->commitData(combo);
        });
        m_current = combo;
        return combo;
    }
    if (!c || c->editorKind() != EditorKind::Popup) {
        if (c && c->editor().textEditor) {
            auto *zeile = new QLineEdit(parent);
            zeile->setFrame(false);
            m_current = zeile;
        } else if (const NumberCell zahl = numberCell(c, index); zahl != NumberCell::None) {
            // A number is typed as text and read as every typed number is read: Qt's spin box
            // took "1.5" for 15 under the German locale and dropped what it could not read.
            auto *zeile = new QLineEdit(parent);
            zeile->setFrame(false);
            zeile->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            zeile->setProperty(NumberCellProperty, int(zahl));
            m_current = zeile;
        } else {
            m_current = QStyledItemDelegate::createEditor(parent, option, index);
        }
        if (auto *zeile = qobject_cast<QLineEdit *>(m_current); zeile && c && c->editor().maxLength > 0)
            zeile->setMaxLength(c->editor().maxLength);
        // A text column takes no more than it holds: typed past it, the row's post failed.
        if (auto *zeile = qobject_cast<QLineEdit *>(m_current); zeile && c && c->view()->datasetModel())
            if (db::DataSet *d = c->view()->datasetModel()->dataSet())
                if (const db::Field *f = d->findField(c->fieldName()))
                    ferolt::ui::limitToColumn(zeile, *f);
        if (m_current && c && c->editor().acceptsKey) {
            auto *filter = new KeyFilter(m_current, c->editor().acceptsKey);
            m_current->installEventFilter(filter);
            for (QWidget *child : m_current->findChildren<QWidget *>())
                child->installEventFilter(filter);
        }
        return m_current;
    }
    auto *edit = new PopupEdit(parent);
    m_current = edit;
    edit->setPopupControl(c->editor().popupControl);
    edit->setTag(c->editor().popupTag);
    QPointer<GridColumn> column(c);
    connect(edit, &PopupEdit::tagChanged, edit, [column](int tag) {
        if (column)
            column->editor().popupTag = tag;
    });
    connect(edit, &PopupEdit::initPopup, edit, [column] {
        if (column && column->editor().onPopup)
            column->editor().onPopup(column);
    });
    auto *self = const_cast<GridDelegate *>(this);
    connect(edit, &PopupEdit::closedUp, edit, [self, edit, column](int) {
        if (column && column->editor().onCloseUp)
            column->editor().onCloseUp(column);
        // The view may have closed the editor meanwhile (focus left the cell): it hid it then, and
        // closing it again makes Qt complain that the editor is not the view's.
        if (!edit->isHidden())
            emit self->closeEditor(edit, QAbstractItemDelegate::NoHint);
    }, Qt::QueuedConnection);
    if (c->editor().immediateDropDown)
        QMetaObject::invokeMethod(edit, [edit] { edit->dropDown(); }, Qt::QueuedConnection);
    return edit;
}

void GridDelegate::destroyEditor(QWidget *editor, const QModelIndex &index) const
{
    if (editor)
        editor->setProperty("gridEditorReleased", true);
    m_grid->body()->cellEditorGone();
    QStyledItemDelegate::destroyEditor(editor, index);
}

bool GridDelegate::editorReleased(const QWidget *editor) { return editor->property("gridEditorReleased").toBool(); }

namespace {
// What a drop-down cell's line shows: the text the cell reads, not a stored format (a rich text).
QString popupLineText(const GridColumn *c, const QModelIndex &index)
{
    const QVariant v = index.data(Qt::EditRole);
    return c && c->editor().onGetDisplayText ? c->editor().onGetDisplayText(v) : v.toString();
}
} // namespace

void GridDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    if (auto *edit = qobject_cast<PopupEdit *>(editor)) {
        edit->lineEdit()->setText(popupLineText(m_grid->columnOfSection(index.column()), index));
        return;
    }
    GridColumn *c = m_grid->columnOfSection(index.column());
    if (auto *zeile = qobject_cast<QLineEdit *>(editor);
        zeile && ((c && c->editor().textEditor) || zeile->property(NumberCellProperty).toInt() != 0)) {
        zeile->setText(typedNumber(index.data(Qt::EditRole)));
        zeile->selectAll();
        return;
    }
    if (auto *combo = qobject_cast<QComboBox *>(editor)) {
        const QVariant v = index.data(Qt::EditRole);
        const bool haken = c && c->editorKind() == EditorKind::CheckBox;
        // A cell without a value shows no item: the first one would be written on leaving it.
        combo->setCurrentIndex(-1);
        for (int i = 0; i < combo->count(); ++i)
            if (haken ? combo->itemData(i).toBool() == v.toBool() : combo->itemData(i).toString() == v.toString())
                combo->setCurrentIndex(i);
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void GridDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    if (auto *edit = qobject_cast<PopupEdit *>(editor)) {
        // What the drop-down chose it wrote itself; typed text goes in as typed (Tab, Return).
        if (edit->lineEdit()->text() != popupLineText(m_grid->columnOfSection(index.column()), index))
            model->setData(index, edit->lineEdit()->text(), Qt::EditRole);
        return;
    }
    GridColumn *c = m_grid->columnOfSection(index.column());
    if (auto *combo = qobject_cast<QComboBox *>(editor)) {
        const bool haken = c && c->editorKind() == EditorKind::CheckBox;
        const QVariant v = index.data(Qt::EditRole);
        if (combo->currentIndex() >= 0
            && (haken ? combo->currentData().toBool() != v.toBool() : combo->currentData().toString() != v.toString()))
            model->setData(index, combo->currentData(), Qt::EditRole);
        return;
    }
    if (auto *zeile = qobject_cast<QLineEdit *>(editor); zeile && c && c->editor().textEditor) {
        // A cell left as it was opened writes nothing: the write would price the row anew.
        if (zeile->text() != typedNumber(index.data(Qt::EditRole)))
            model->setData(index, zeile->text(), Qt::EditRole);
        return;
    }
    if (auto *zeile = qobject_cast<QLineEdit *>(editor); zeile && zeile->property(NumberCellProperty).toInt() != 0) {
        const QString text = zeile->text().trimmed();
        if (text == typedNumber(index.data(Qt::EditRole)))
            return;
        if (text.isEmpty()) {
            model->setData(index, QVariant(), Qt::EditRole);
            return;
        }
        bool ok = false;
        const double zahl = ferolt::format::parseDecimal(text, &ok);
        const bool ganz = zeile->property(NumberCellProperty).toInt() == int(NumberCell::Whole);
        if (!ok || (ganz && (zahl != std::trunc(zahl) || std::abs(zahl) > 9.0e15))) {
            // The cell keeps its value; the user is told what was not taken.
            ferolt::ui::showNotANumber(zeile, zeile->text());
            return;
        }
        model->setData(index, ganz ? QVariant(qlonglong(zahl)) : QVariant(zahl), Qt::EditRole);
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}

int GridDelegate::previewHeight() const
{
    GridView *view = m_grid->activeView();
    if (!view || !view->previewVisible() || !view->previewColumn())
        return 0;
    return m_grid->fontMetrics().height() + 4;
}

namespace {

// The height a one-line cell needs for its font: its line and, the line centred, the accents of
// capitals ("Ö", "Ü") that fonts set above their ascent, with a pixel of air above and below; the
// line's height alone cut their dots.
int oneLineCellHeight(const QFont &font)
{
    // Asked for every row laid out: found by comparing the fonts, not by their key text.
    static QList<std::pair<QFont, int>> heights;
    for (const auto &[known, height] : std::as_const(heights))
        if (known == font)
            return height;
    const QFontMetrics fm(font);
    const int overshoot = std::max(0, -fm.tightBoundingRect(QStringLiteral("ÖÜÄ")).top() - fm.ascent());
    heights.append({font, fm.height() + 2 * (overshoot + 1)});
    return heights.last().second;
}

} // namespace

QSize GridDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(std::max(size.height(), oneLineCellHeight(option.font)));
    size.rheight() += previewHeight();
    return size;
}

void GridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    // The cells keep their height; the preview line below them is drawn by the row.
    opt.rect.setHeight(opt.rect.height() - previewHeight());
    const int level = index.data(RowLevelRole).toInt();
    const bool group = index.data(RowKindRole).toInt() == int(RowKind::Group);
    GridView *view = m_grid->activeView();
    const bool first = view && m_grid->body()->header()->visualIndex(index.column()) == 0;
    if (group) {
        painter->fillRect(opt.rect, QColor(0xe4, 0xec, 0xf7));
        opt.rect.adjust(level * 16, 0, 0, 0);
        QStyledItemDelegate::paint(painter, opt, index);
        return;
    }
    if (first && level > 0)
        opt.rect.adjust(level * 16, 0, 0, 0);
    // Rows are selected whole; in a grid that is typed into, the cell the keys go to stands out
    // of its row, unhighlighted in a frame, also while the grid has not the focus.
    const bool current = view && view->editing && index == m_grid->body()->currentIndex() && !m_grid->body()->editingCell();
    const auto frame = [&] {
        if (!current)
            return;
        painter->save();
        painter->setPen(QPen(opt.palette.color(QPalette::Active, QPalette::Highlight), 2));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(QRectF(opt.rect).adjusted(1, 1, -1, -2));
        painter->restore();
    };
    if (const GridColumn *c = m_grid->columnOfSection(index.column()); c && c->contentStyle().isSet()) {
        initStyleOption(&opt, index);
        opt.font = c->contentStyle().font;
        opt.palette.setColor(QPalette::Text, c->contentStyle().textColor);
        opt.palette.setColor(QPalette::HighlightedText, c->contentStyle().textColor);
        opt.features |= QStyleOptionViewItem::HasDisplay;
        if (current)
            opt.state &= ~QStyle::State_Selected;
        drawCell(painter, opt);
        frame();
        return;
    }
    initStyleOption(&opt, index);
    if (current)
        opt.state &= ~QStyle::State_Selected;
    drawCell(painter, opt);
    frame();
}

void GridDelegate::drawTick(QPainter *painter, const QStyleOptionViewItem &opt, QStyle *style)
{
    QStyleOptionViewItem tick(opt);
    tick.rect = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, opt.widget);
    tick.state &= ~QStyle::State_HasFocus;
    tick.state |= opt.checkState == Qt::Checked          ? QStyle::State_On
                  : opt.checkState == Qt::PartiallyChecked ? QStyle::State_NoChange
                                                           : QStyle::State_Off;
    if (tick.rect.isEmpty())
        return;
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    const QStyle::State look = tick.state & (QStyle::State_On | QStyle::State_Off | QStyle::State_NoChange | QStyle::State_Enabled
                                             | QStyle::State_Active | QStyle::State_Selected | QStyle::State_MouseOver);
    // Found by its look's parts, not by a text made of them for every painted tick.
    struct Haken
    {
        uint look;
        QSize size;
        qreal ratio;
        qint64 palette;
        const QStyle *style;
        QPixmap pixmap;
    };
    static QList<Haken> gezeichnet;
    const qint64 palette = tick.palette.cacheKey();
    for (const Haken &h : std::as_const(gezeichnet))
        if (h.look == uint(look) && h.size == tick.rect.size() && h.ratio == ratio && h.palette == palette && h.style == style) {
            painter->drawPixmap(tick.rect.topLeft(), h.pixmap);
            return;
        }
    QPixmap pixmap;
    {
        pixmap = QPixmap(tick.rect.size() * ratio);
        pixmap.setDevicePixelRatio(ratio);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        QStyleOptionViewItem at(tick);
        at.rect.moveTo(0, 0);
        style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &at, &p, opt.widget);
        p.end();
        // Palettes and sizes come and go: the looks of the screen now are few.
        if (gezeichnet.size() >= 32)
            gezeichnet.clear();
        gezeichnet.append({uint(look), tick.rect.size(), ratio, palette, style, pixmap});
    }
    painter->drawPixmap(tick.rect.topLeft(), pixmap);
}

void GridDelegate::drawCell(QPainter *painter, const QStyleOptionViewItem &opt)
{
    const QWidget *w = opt.widget;
    QStyle *style = w ? w->style() : QApplication::style();
    // A plain one-line cell is shaped once (twice when elided) and drawn from that layout: the
    // style's own item painting measures the text for its rectangle, lays it out to elide it and
    // again to draw it.
    const bool still = !(opt.features & QStyleOptionViewItem::HasDecoration) && !(opt.state & (QStyle::State_HasFocus | QStyle::State_Editing));
    // A cell without text shows its background and its tick, if any, as the style's item painting
    // shows them, without laying out text and icon first; the tick is drawn once per look.
    if (still && opt.text.isEmpty()) {
        painter->save();
        painter->setClipRect(opt.rect);
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, w);
        if (opt.features & QStyleOptionViewItem::HasCheckIndicator)
            drawTick(painter, opt, style);
        painter->restore();
        return;
    }
    const bool plain = still && !(opt.features & QStyleOptionViewItem::HasCheckIndicator) && (opt.features & QStyleOptionViewItem::HasDisplay)
                       && !(opt.features & QStyleOptionViewItem::WrapText);
    if (plain) {
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, w) + 1;
        const QRect textRect = opt.rect.adjusted(margin, 0, -margin, 0);
        const auto drawBackground = [&] {
            painter->save();
            painter->setClipRect(opt.rect);
            style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, w);
            QPalette::ColorGroup cg = opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
            if (cg == QPalette::Normal && !(opt.state & QStyle::State_Active))
                cg = QPalette::Inactive;
            painter->setPen(opt.palette.color(cg, opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        };
        // Latin text that fits, standing left or right, is drawn from its characters' glyphs
        // without shaping it: most cells of a list. Only on screen and in images: a PDF or
        // another device reads the characters along with the glyphs.
        const Qt::Alignment across = QStyle::visualAlignment(opt.direction, opt.displayAlignment) & (Qt::AlignHorizontal_Mask & ~Qt::AlignAbsolute);
        PlainTextRun run;
        if (painter->paintEngine() && painter->paintEngine()->type() == QPaintEngine::Raster && opt.direction == Qt::LeftToRight
            && (across == Qt::AlignLeft || across == Qt::AlignRight) && plainTextRun(opt.font, opt.text, run)
            && run.width <= textRect.width() && run.height <= textRect.height()) {
            const QRect placed = QStyle::alignedRect(opt.direction, opt.displayAlignment & Qt::AlignVertical_Mask,
                                                     QSize(textRect.width(), qCeil(run.height)), textRect);
            drawBackground();
            const qreal x = across == Qt::AlignRight ? textRect.x() + (textRect.width() - run.width) : textRect.x();
            painter->drawGlyphRun(QPointF(x, placed.top() + run.ascent), run.glyphs);
            painter->restore();
            return;
        }
        QTextOption textOption;
        textOption.setWrapMode(QTextOption::ManualWrap);
        textOption.setTextDirection(opt.direction);
        textOption.setAlignment(QStyle::visualAlignment(opt.direction, opt.displayAlignment));
        const auto layOut = [&](QTextLayout &layout) {
            layout.setTextOption(textOption);
            // Keeps the shaped glyphs after the layout: without, drawing shapes the text again.
            layout.setCacheEnabled(true);
            layout.beginLayout();
            QTextLine line = layout.createLine();
            if (line.isValid()) {
                line.setLineWidth(textRect.width());
                line.setPosition(QPointF(0, 0));
            }
            layout.endLayout();
            return line;
        };
        QTextLayout layout(opt.text, opt.font);
        const QTextLine line = layOut(layout);
        // Text with line breaks, or a line higher than its cell, goes the style's way.
        if (line.isValid() && line.textLength() == opt.text.size() && line.height() <= textRect.height()) {
            const QRect placed = QStyle::alignedRect(opt.direction, opt.displayAlignment & Qt::AlignVertical_Mask,
                                                     QSize(textRect.width(), qCeil(line.height())), textRect);
            // Too wide: elided as the style elides it, then shaped once more to draw.
            std::optional<QTextLayout> elided;
            if (line.naturalTextWidth() > textRect.width()) {
                elided.emplace(QFontMetrics(opt.font).elidedText(opt.text, opt.textElideMode, textRect.width()), opt.font);
                layOut(*elided);
            }
            drawBackground();
            (elided ? *elided : layout).draw(painter, QPointF(textRect.x(), placed.top()));
            painter->restore();
            return;
        }
    }
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, w);
}

} // namespace grid
