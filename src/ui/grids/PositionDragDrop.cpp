/*
 * Lets the user drag selected positions within one grid or into another editor's grid. An event
 * filter on the grid's viewport turns mouse moves into a drag and answers the drag events of
 * others. The dragging object stores its selection in its clipboard and publishes itself through
 * one shared pointer; the receiving object finds rows and callbacks through that pointer, not
 * through the mime data. A drop in the same grid renumbers, while one from elsewhere inserts first
 * and then, for a move, empties the source. beginDrag and endDrag belong together: the pointer and
 * the stored rows are valid only between them.
 */
#include "PositionDragDrop.h"

#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"
#include "platform/ui/grid/GridWidgets.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPalette>
#include <QScopeGuard>
#include <QWidget>

namespace {
// Null means that no drag is running. The one pointer serves all instances in the process, so
// there is one source at a time.
PositionDragDrop *&publishedSource()
{
    static PositionDragDrop *source = nullptr;
    return source;
}
} // namespace

const QString PositionDragDrop::mimeType = QStringLiteral("application/x-ferolt-positionen");

// Mouse and drag events of an item view arrive at its viewport, so the filter and the drop
// permission go there and not on the grid itself.
PositionDragDrop::PositionDragDrop(TDBZwischenAblage &Zwischenablage, PositionDragHost host, QObject *parent)
    : QObject(parent), m_ablage(Zwischenablage), m_host(std::move(host))
{
    if (grid::GridControl *g = gridControl()) {
        g->body()->viewport()->installEventFilter(this);
        g->body()->viewport()->setAcceptDrops(true);
    }
}

// An editor closed while it is the source must not leave a dangling pointer for the next drop.
PositionDragDrop::~PositionDragDrop()
{
    if (publishedSource() == this)
        publishedSource() = nullptr;
}

PositionDragDrop *PositionDragDrop::dragSource()
{
    return publishedSource();
}

grid::GridControl *PositionDragDrop::gridControl() const
{
    return m_ablage.Grid();
}

// The user is asked about waiting cut positions before the clipboard is overwritten; 254 keeps
// them and stops the drag. Rows are stored as cut even if Ctrl later makes it a copy, because that
// is decided at the drop. A selection that yields no stored row starts no drag.
bool PositionDragDrop::beginDrag()
{
    grid::GridControl *g = gridControl();
    grid::GridView *view = g ? g->activeView() : nullptr;
    if (!view || view->selectedRecordCount() == 0)
        return false;
    if (m_ablage.DBZwischenablageAufAusgeschnittenePositionenPruefen() == 254)
        return false;
    m_ablage.DatenSaetzeSpeichern(view, m_host.idColumn, dbzaoAusschneiden);
    if (!m_ablage.IstDBZwischenablageGefuellt())
        return false;
    publishedSource() = this;
    return true;
}

void PositionDragDrop::endDrag()
{
    if (publishedSource() == this)
        publishedSource() = nullptr;
    // The rows served this drag only: left as cut content, a later paste would bring back
    // positions that are still (or again) in a document.
    m_ablage.Loeschen();
}

void PositionDragDrop::startDrag()
{
    if (!beginDrag())
        return;
    // QDrag takes ownership of the mime data.
    auto *mime = new QMimeData;
    mime->setData(mimeType, QByteArray::number(m_ablage.InstanzenIndex()));
    QDrag drag(gridControl()->body()->viewport());
    drag.setMimeData(mime);
    // Returns only when the drag is over, so the target's drop() runs inside this call while the
    // source is still published. The result is not needed, as the target has the source emptied
    // itself.
    drag.exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
    endDrag();
}

// Returns 0 if nothing was taken, else the clipboard's code. The marker is removed first so that
// it disappears on the early returns too.
int PositionDragDrop::drop(int viewRow, Qt::KeyboardModifiers modifiers)
{
    PositionDragDrop *quelle = publishedSource();
    grid::GridControl *g = gridControl();
    grid::GridView *view = g ? g->activeView() : nullptr;
    clearMarker();
    if (!quelle || !view || !takesFrom(quelle))
        return 0;
    const int record = view->rowRecordIndex(viewRow);
    // Within the own grid Ctrl has no effect and a row must be hit. From another grid a drop
    // beside the rows is accepted, and the focus decides the place.
    if (quelle == this) {
        if (record < 0)
            return 0;
        const int r = m_ablage.ZeilenTauschen(g, view, m_host.idColumn, m_host.posIdColumn, record, m_host.checkColumn1,
                                              m_host.checkColumn2);
        if (r == 255 && m_host.afterMove)
            m_host.afterMove();
        return r;
    }
    const bool kopieren = modifiers.testFlag(Qt::ControlModifier);
    TPositionsKorrekturListe korrekturen;
    int r = 0;
    {
        // The position-type rule stays off while the rows are written, as for a paste.
        if (m_host.handlersAttached)
            m_host.handlersAttached(false);
        // Switches the handlers on again at the end of this block, before the source is emptied
        // and afterDrop runs.
        const auto wieder = qScopeGuard([this] {
            if (m_host.handlersAttached)
                m_host.handlersAttached(true);
        });
        r = m_ablage.DatensaetzeEinfuegen(m_host.documentId ? m_host.documentId() : 0,
                                          m_host.documentNumber ? m_host.documentNumber() : QString(), kopieren, korrekturen,
                                          record, m_host.checkColumn1, m_host.checkColumn2, view, &quelle->m_ablage,
                                          m_ablage.VorgangsArt());
    }
    // A move empties in the source exactly the positions that arrived here; refused ones stay.
    if (!kopieren && !korrekturen.isEmpty()) {
        // Goes by the list and not by r, so a drop that broke off with 253 is still settled for
        // the rows that came through. If 11, 12 and 13 are dragged and 12 is refused, the source
        // empties 11 and 13, and afterRefused gets 1.
        QVector<qint32> angekommen;
        for (const TPositionsKorrektur &k : korrekturen)
            angekommen << k.QuellID;
        quelle->m_ablage.AuswahlLoeschen(angekommen);
        if (quelle->m_host.afterMovedAway)
            quelle->m_host.afterMovedAway();
    }
    if (!korrekturen.isEmpty() && m_host.afterDrop)
        m_host.afterDrop(korrekturen);
    if (m_ablage.AbgelehnteZeilen() > 0 && m_host.afterRefused)
        m_host.afterRefused(m_ablage.AbgelehnteZeilen());
    return r;
}

// A callback that is not set counts as consent. acceptsDrop also governs moves within the own
// grid, while the document kind is asked only for another source.
bool PositionDragDrop::takesFrom(const PositionDragDrop *quelle) const
{
    if (m_host.acceptsDrop && !m_host.acceptsDrop())
        return false;
    return quelle == this || !m_host.acceptsSourceKind || m_host.acceptsSourceKind(quelle->m_ablage.VorgangsArt());
}

// Row -1, the area beside the rows, hides the line but still counts as a possible drop.
bool PositionDragDrop::dragOver(int viewRow)
{
    PositionDragDrop *quelle = publishedSource();
    if (!quelle || !takesFrom(quelle)) {
        clearMarker();
        return false;
    }
    if (viewRow != m_markerRow) {
        m_markerRow = viewRow;
        placeMarker();
    }
    return true;
}

void PositionDragDrop::clearMarker()
{
    m_markerRow = -1;
    placeMarker();
}

void PositionDragDrop::placeMarker()
{
    grid::GridControl *g = gridControl();
    if (!g)
        return;
    QWidget *viewport = g->body()->viewport();
    if (!m_marker) {
        // A line of its own above the cells: it moves with the mouse and leaves no stale
        // stroke in the row it left.
        m_marker = new QWidget(viewport);
        m_marker->setObjectName(QStringLiteral("PositionDropLine"));
        // Without this the line under the pointer would catch mouse events meant for the viewport.
        m_marker->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_marker->setAutoFillBackground(true);
        QPalette pal = m_marker->palette();
        pal.setColor(QPalette::Window, Qt::blue);
        m_marker->setPalette(pal);
    }
    // Row -1, or a row the model does not have, gives an invalid index and hides the line.
    const QModelIndex index = m_markerRow >= 0 ? g->body()->model()->index(m_markerRow, 0) : QModelIndex();
    const QRect zeile = index.isValid() ? g->body()->visualRect(index) : QRect();
    if (!index.isValid()) {
        m_marker->hide();
        return;
    }
    m_marker->setGeometry(0, zeile.top(), viewport->width(), 2);
    m_marker->show();
    m_marker->raise();
}

bool PositionDragDrop::eventFilter(QObject *watched, QEvent *event)
{
    grid::GridControl *g = gridControl();
    if (!g || watched != g->body()->viewport())
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *e = static_cast<QMouseEvent *>(event);
        const QModelIndex at = g->body()->indexAt(e->position().toPoint());
        m_pressPos = e->position().toPoint();
        // The filter sees the press before the view does, so this tests the selection as it was
        // before the click. Only a press on an already selected row can become a drag.
        m_pressedOnSelection = e->button() == Qt::LeftButton && at.isValid()
                               && g->body()->selectionModel()->isRowSelected(at.row(), at.parent());
        break;
    }
    case QEvent::MouseMove: {
        auto *e = static_cast<QMouseEvent *>(event);
        // With a start distance of 10, a press at (100, 50) and a move to (104, 57) give 4 + 7 =
        // 11 and start the drag.
        if (m_pressedOnSelection && (e->buttons() & Qt::LeftButton)
            && (e->position().toPoint() - m_pressPos).manhattanLength() >= QApplication::startDragDistance()) {
            // Cleared before the drag because the release that ends it may not arrive here; a
            // later move would otherwise start another one.
            m_pressedOnSelection = false;
            startDrag();
            return true;
        }
        break;
    }
    case QEvent::MouseButtonRelease: m_pressedOnSelection = false; break;
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *e = static_cast<QDragMoveEvent *>(event);
        // The format alone is not enough: a drag from another process can carry it, but has no
        // published source here.
        if (!e->mimeData()->hasFormat(mimeType) || !publishedSource())
            return false;
        const QModelIndex at = g->body()->indexAt(e->position().toPoint());
        if (!dragOver(at.isValid() ? at.row() : -1)) {
            e->ignore();
            return true;
        }
        // Shows the action that drop() will carry out: copying needs Ctrl and a foreign source.
        e->setDropAction(e->modifiers().testFlag(Qt::ControlModifier) && publishedSource() != this ? Qt::CopyAction
                                                                                                    : Qt::MoveAction);
        e->accept();
        return true;
    }
    case QEvent::DragLeave: clearMarker(); break;
    case QEvent::Drop: {
        auto *e = static_cast<QDropEvent *>(event);
        if (!e->mimeData()->hasFormat(mimeType) || !publishedSource())
            return false;
        const QModelIndex at = g->body()->indexAt(e->position().toPoint());
        drop(at.isValid() ? at.row() : -1, e->modifiers());
        e->acceptProposedAction();
        return true;
    }
    default: break;
    }
    return QObject::eventFilter(watched, event);
}
