/*
 * Acts on tables and grids as a person would, through simulated mouse, key and drag events instead
 * of calls into the model. Cells and headings are found by their place on screen, so they have to
 * be shown. The void functions use fatal assertions, which end only the function itself: a caller
 * that must not go on has to check for the failure.
 */
#include "ZellenEingabe.h"

#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridColumnChooser.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridWidgets.h"

#include <gtest/gtest.h>

#include <QHeaderView>

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>

namespace testsupport {

void tabellenZelleTippen(QAbstractItemView *view, const QModelIndex &index, const QString &text)
{
    const QRect zelle = view->visualRect(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, zelle.center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, zelle.center());
    QLineEdit *editor = nullptr;
    // The view may hold hidden line edits, so a visible one is taken, the last if there are
    // several.
    for (QLineEdit *e : view->viewport()->findChildren<QLineEdit *>())
        if (e->isVisible())
            editor = e;
    ASSERT_NE(editor, nullptr) << "no editor in row " << index.row() << ", column " << index.column();
    // The old content is cleared by keys first; an empty text therefore leaves the editor empty
    // rather than unchanged.
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
}

namespace {

// Gives the header section showing the column, or -1, which the callers turn into a failure.
int abschnitt(grid::GridControl *grid, grid::GridColumn *spalte)
{
    for (int i = 0; i < grid->body()->header()->count(); ++i)
        if (grid->columnOfSection(i) == spalte)
            return i;
    return -1;
}

} // namespace

void gridZelleKlicken(grid::GridControl *grid, int zeile, grid::GridColumn *spalte)
{
    const int s = abschnitt(grid, spalte);
    ASSERT_GE(s, 0) << "the column is not shown";
    grid::GridBody *body = grid->body();
    const QModelIndex zelle = body->model()->index(zeile, s);
    // Scrolling comes first, because visualRect depends on the scroll position and the click needs
    // a point inside the viewport.
    body->scrollTo(zelle);
    const QRect r = body->visualRect(zelle);
    ASSERT_FALSE(r.isEmpty()) << "row " << zeile << " is not shown";
    QTest::mouseClick(body->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
}

void gridKopfKlicken(grid::GridControl *grid, grid::GridColumn *spalte)
{
    const int s = abschnitt(grid, spalte);
    ASSERT_GE(s, 0) << "the column is not shown";
    QHeaderView *kopf = grid->body()->header();
    // The middle of the heading: a section starting at 120 and 80 wide is clicked at 160, away
    // from its edges, where a drag would resize it.
    QTest::mouseClick(kopf->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(kopf->sectionViewportPosition(s) + kopf->sectionSize(s) / 2, kopf->height() / 2));
    QApplication::processEvents();
}

bool aufGruppierfeldZiehen(grid::GridControl *grid, grid::GridColumn *spalte)
{
    QWidget *box = grid->groupBox();
    QMimeData mime;
    // The column travels by its name, in the grid's own mime type.
    mime.setData(grid::ColumnMimeType, spalte->name().toUtf8());
    QDragEnterEvent betreten(QPoint(5, 5), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    // sendEvent delivers at once, so the mime data on the stack outlives both events.
    QApplication::sendEvent(box, &betreten);
    QDropEvent ablegen(QPointF(5, 5), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &ablegen);
    QApplication::processEvents();
    // Tells whether the box accepted the drag on entering; the drop is sent either way and its own
    // outcome is not reported.
    return betreten.isAccepted();
}

} // namespace testsupport
