// What the positions grid shows a person typing into it: the cell the keys go to, and the rows of
// a new document (the empty row to fill, and the new-item row of the kinds that have one).

#include "GetipptFixture.h"

#include "documents/editors/PositionsGrid.h"

#include "ZelleTippen.h"

#include <QImage>
#include <QLineEdit>

namespace {

using GitterZelle = Getippt;

// The background of a cell as painted: a pixel inside its corner, clear of its text.
QRgb grundDerZelle(ferolt::editors::PositionsGrid &g, int zeile, const char *spalte)
{
    QTreeView *body = g.gridControl()->body();
    const QModelIndex i = body->model()->index(zeile, g.view()->columnByName(QLatin1String(spalte))->sourceColumn());
    const QRect r = body->visualRect(i);
    const QImage bild = body->viewport()->grab().toImage();
    return bild.pixel(r.left() + 4, r.top() + 4);
}

QWidget *tastenZiel(ferolt::editors::PositionsGrid &g)
{
    QWidget *w = QApplication::focusWidget();
    return w ? w : g.gridControl()->body();
}

TEST_F(GitterZelle, TheCellTheArrowKeysGoToStandsOutOfItsSelectedRow)
{
    DocumentEditingFrameBase *f = neuFuer(0, "K-10001");
    ASSERT_NE(f, nullptr);
    ferolt::editors::PositionsGrid *g = grid(f);
    ASSERT_NE(g, nullptr);
    QWidget *fenster = g->window();
    fenster->show();
    QApplication::setActiveWindow(fenster);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fenster));
    grid::GridControl *gc = g->gridControl();
    QTreeView *body = gc->body();
    // "Pos." clicked, left by Escape: no cell is open, the keys go on from "Pos.".
    const QModelIndex pos = body->model()->index(0, g->view()->columnByName(QStringLiteral("POSNO"))->sourceColumn());
    QTest::mouseClick(body->viewport(), Qt::LeftButton, {}, body->visualRect(pos).center());
    QCoreApplication::processEvents();
    ASSERT_NE(gc->cellEditor(), nullptr);
    QTest::keyClick(tastenZiel(*g), Qt::Key_Escape);
    QCoreApplication::processEvents();
    ASSERT_EQ(gc->cellEditor(), nullptr);
    const QRgb zeile = grundDerZelle(*g, 0, "POSTYPE");
    EXPECT_NE(grundDerZelle(*g, 0, "POSNO"), zeile) << "the cell left by Escape is still shown as the current one";
    QTest::keyClick(tastenZiel(*g), Qt::Key_Right);
    QCoreApplication::processEvents();
    ASSERT_EQ(gc->columnOfSection(body->currentIndex().column())->name(), QStringLiteral("AMOUNT"));
    EXPECT_NE(grundDerZelle(*g, 0, "AMOUNT"), zeile) << "\"Menge\" is current: it must look it";
    EXPECT_EQ(grundDerZelle(*g, 0, "POSNO"), zeile) << "\"Pos.\" is no longer current";
    QTest::keyClick(tastenZiel(*g), Qt::Key_Left);
    QCoreApplication::processEvents();
    EXPECT_NE(grundDerZelle(*g, 0, "POSNO"), zeile);
    EXPECT_EQ(grundDerZelle(*g, 0, "AMOUNT"), zeile);
}

} // namespace
