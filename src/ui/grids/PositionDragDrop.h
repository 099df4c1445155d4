#pragma once

// Dragging positions out of a position grid and dropping them: a drag stores the grid's
// selection in its clipboard as cut content and publishes it as the one drag source (process
// wide, main thread) until the drag ends. A drop on the same grid moves the positions onto the
// row under the cursor; a drop on another editor's grid inserts them there, a copy with Ctrl
// held, else a move that leaves the arrived positions as empty rows in the source.

#include "PositionClipboard.h"

#include <QObject>
#include <QPoint>

class QWidget;
#include <functional>

namespace grid {
class GridControl;
}

// What the editor of a position grid tells the drag and drop, and what it does afterwards.
struct PositionDragHost
{
    std::function<qint32()> documentId;
    std::function<QString()> documentNumber;
    // View columns of ID and POSID, and the two check columns (product number, first-language
    // description).
    int idColumn = -1;
    int posIdColumn = -1;
    int checkColumn1 = -1;
    int checkColumn2 = -1;
    // After a move inside the grid: the editor numbers its positions again.
    std::function<void()> afterMove;
    // After positions arrived from another grid: numbering, the empty input row, and unit and
    // VAT code of each entry set again.
    std::function<void(const TPositionsKorrekturListe &)> afterDrop;
    // Before (false) and after (true) positions from another grid are written: the editor
    // detaches and attaches again what its rows' changes would set besides.
    std::function<void(bool)> handlersAttached;
    // After a drop that left rows out (the target's row filter): how many.
    std::function<void(int)> afterRefused;
    // After positions were moved away into another grid (they are empty rows now).
    std::function<void()> afterMovedAway;
    // Whether this grid takes a drop now (a read-only document takes none); unset: always.
    std::function<bool()> acceptsDrop;
    // Whether this grid takes positions of that document kind from another grid; unset: all.
    std::function<bool(TVorgangsArt)> acceptsSourceKind;
};

class PositionDragDrop : public QObject
{
    Q_OBJECT
public:
    // Watches the grid's rows for drags and drops of positions.
    PositionDragDrop(TDBZwischenAblage &Zwischenablage, PositionDragHost host, QObject *parent = nullptr);
    ~PositionDragDrop() override;

    static const QString mimeType;
    // The grid whose drag is running, or null.
    static PositionDragDrop *dragSource();

    // The drag: the question about waiting cut positions (false when refused or nothing is
    // selected), the selection into the clipboard, then published as the source.
    bool beginDrag();
    // Ends the drag: no source any more, and the clipboard forgets the dragged rows.
    void endDrag();
    // beginDrag, the drag itself, endDrag.
    void startDrag();
    // A drop of the published source onto a view row (-1: none): 0 nothing to drop, else the
    // status of the move or the insert.
    int drop(int viewRow, Qt::KeyboardModifiers modifiers);

    TDBZwischenAblage &zwischenablage() const { return m_ablage; }

    // The drop line: the view row under the mouse during a drag gets a line across its top
    // edge; -1 none. Only one row of the grid carries it at a time.
    int markerRow() const { return m_markerRow; }
    // A drag over a view row (-1 outside the data rows): false when the grid takes no drop there.
    bool dragOver(int viewRow);
    // The mouse left the grid, or the drag ended here: no line.
    void clearMarker();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    grid::GridControl *gridControl() const;

    TDBZwischenAblage &m_ablage;
    PositionDragHost m_host;
    bool takesFrom(const PositionDragDrop *quelle) const;
    void placeMarker();

    QPoint m_pressPos;
    bool m_pressedOnSelection = false;
    int m_markerRow = -1;
    QWidget *m_marker = nullptr;
};
