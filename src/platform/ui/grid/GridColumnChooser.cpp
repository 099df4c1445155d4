/*
 * Keeps a small tool window filled with the active view's hidden columns and lets columns be shown
 * or hidden through it. A list entry carries its column's name, which is also what a drag carries,
 * so a double click and a drop both end in a lookup by name in the view active at that moment. The
 * list is derived from the view and must be rebuilt after a column changes, as the double click
 * and the drop do.
 */
#include "GridColumnChooser.h"

#include "GridControl.h"
#include "GridView.h"

#include <QCloseEvent>
#include <QDrag>
#include <QDragEnterEvent>
#include <QListWidget>
#include <QMimeData>
#include <QVBoxLayout>

namespace grid {

const char *const ColumnMimeType = "application/x-ferolt-grid-column";

namespace {

// The list starts a drag of the column, so it can be dropped on the header.
class ChooserList : public QListWidget
{
public:
    using QListWidget::QListWidget;

protected:
    QMimeData *mimeData(const QList<QListWidgetItem *> &items) const override
    {
        // Without an entry there is nothing to name; Qt starts no drag when it gets null here.
        if (items.isEmpty())
            return nullptr;
        auto *mime = new QMimeData;
        mime->setData(QLatin1String(ColumnMimeType), items.first()->data(Qt::UserRole).toString().toUtf8());
        return mime;
    }
    QStringList mimeTypes() const override { return {QLatin1String(ColumnMimeType)}; }
};

} // namespace

GridColumnChooser::GridColumnChooser(GridControl *grid)
    : QDialog(grid, Qt::Tool), m_grid(grid), m_list(new ChooserList(this))
{
    setObjectName(QStringLiteral("GridColumnChooser"));
    setWindowTitle(QStringLiteral("Anpassen"));
    setAcceptDrops(true);
    m_list->setObjectName(QStringLiteral("lbSpalten"));
    m_list->setDragEnabled(true);
    m_list->setDragDropMode(QAbstractItemView::DragOnly);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &GridColumnChooser::showColumn);
    resize(200, 260);
}

void GridColumnChooser::rebuild()
{
    m_list->clear();
    GridView *view = m_grid->activeView();
    if (!view)
        return;
    for (GridColumn *c : view->columns()) {
        // A grouped column is left out even when it is hidden, because it is still in use as a
        // group level.
        if (c->visible() || !c->visibleForCustomization() || c->groupIndex() >= 0)
            continue;
        // The caption is only what the user reads and falls back to the name when empty; lookups
        // go by the name in the user role.
        auto *item = new QListWidgetItem(c->caption().isEmpty() ? c->name() : c->caption(), m_list);
        item->setData(Qt::UserRole, c->name());
    }
}

void GridColumnChooser::showColumn(QListWidgetItem *item)
{
    GridView *view = m_grid->activeView();
    if (!view || !item)
        return;
    if (GridColumn *c = view->columnByName(item->data(Qt::UserRole).toString()))
        c->setVisible(true);
    rebuild();
}

void GridColumnChooser::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasFormat(QLatin1String(ColumnMimeType)) && event->source() != m_list->viewport())
        event->acceptProposedAction();
}

void GridColumnChooser::dropEvent(QDropEvent *event)
{
    GridView *view = m_grid->activeView();
    if (!view)
        return;
    // The payload is the UTF-8 name written by the list's mimeData. A name the active view does
    // not know, or a column closed to customization, ends the drop before anything changes.
    GridColumn *c = view->columnByName(QString::fromUtf8(event->mimeData()->data(QLatin1String(ColumnMimeType))));
    if (!c || !c->visibleForCustomization())
        return;
    c->setVisible(false);
    rebuild();
    event->acceptProposedAction();
}

void GridColumnChooser::closeEvent(QCloseEvent *event)
{
    QDialog::closeEvent(event);
    // The view's option has to follow the window: syncOptions of the grid shows the chooser
    // whenever that option is on, so it would reopen at the next option change.
    if (GridView *view = m_grid->activeView())
        view->setCustomizationFormVisible(false);
}

} // namespace grid
