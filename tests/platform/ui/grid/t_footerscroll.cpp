// The footer's sums move with their columns when the list is scrolled sideways, as a person sees
// them on the screen (the window's painted pixels, not a fresh rendering).
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"
#include "platform/ui/grid/GridWidgets.h"
#include "platform/ui/grid/UnboundTableModel.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace grid;

namespace {

// The columns of the footer's stretch from..to that hold dark ink.
int inkColumns(const QImage &shot, const QRect &footer, int from, int to)
{
    int n = 0;
    for (int x = std::max(from, footer.left()); x <= std::min(to, footer.right()); ++x)
        for (int y = footer.top(); y <= footer.bottom(); ++y)
            if (qGray(shot.pixel(x, y)) < 110) {
                ++n;
                break;
            }
    return n;
}

} // namespace

TEST(GridFooterScrolling, TheSumMovesWithItsColumnWhenTheListIsScrolledSideways)
{
    UnboundTableModel model{{"ID", "NAME", "STREET", "AMOUNT"}};
    model.setValueTypes({"Integer", "String", "String", "Float"});
    model.setRows({{1, "Weber", "Hauptstraße 1", 107.10}, {2, "Alpenblick", "Am Markt 2", 1499.80}});
    GridControl grid;
    GridView *v = grid.addView(ViewKind::Table, "tv");
    v->setDataModel(&model);
    v->addColumn("colNAME", "NAME", "Name")->setWidth(300);
    v->addColumn("colSTREET", "STREET", "Straße")->setWidth(300);
    GridColumn *amount = v->addColumn("colAMOUNT", "AMOUNT", "Bruttobetrag");
    amount->setWidth(150);
    v->setFooter(true);
    v->footerSummaries.push_back({amount, SummaryKind::Sum, {}});
    grid.resize(420, 240);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    auto *footer = grid.findChild<GridFooter *>();
    ASSERT_TRUE(footer && footer->isVisible());
    QScrollBar *seitlich = grid.body()->horizontalScrollBar();
    ASSERT_GT(seitlich->maximum(), 0);

    // A person clicks the sideways bar right of its handle until it stands at its end.
    for (int i = 0; i < 20 && seitlich->value() < seitlich->maximum(); ++i)
        QTest::mouseClick(seitlich, Qt::LeftButton, {}, QPoint(seitlich->width() - 30, seitlich->height() / 2));
    ASSERT_EQ(seitlich->value(), seitlich->maximum());
    QTest::qWait(50); // the screen's paint
    const QImage shot = grid.screen()->grabWindow(grid.winId()).toImage();
    const QRect fuss(footer->mapTo(&grid, QPoint(0, 0)), footer->size());
    const int x0 = grid.body()->mapTo(&grid, grid.body()->viewport()->pos()).x();
    const int links = x0 + grid.body()->header()->sectionViewportPosition(amount->sourceColumn());
    const int rechts = links + grid.body()->header()->sectionSize(amount->sourceColumn()) - 1;
    ASSERT_LT(links, fuss.right()) << "the column is in view";
    EXPECT_GT(inkColumns(shot, fuss, links, rechts), 20) << "the sum stands under its column";
    EXPECT_EQ(inkColumns(shot, fuss, fuss.left(), links - 1), 0) << "nothing left of it";
}
