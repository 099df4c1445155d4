// The position fields in the formats of the document: the line discount with two places, as the
// head's total discount beside the grid.

#include "GetipptFixture.h"

namespace {

using PositionsFormate = Getippt;

TEST_F(PositionsFormate, TheTypedLineDiscountShowsWithTwoPlacesInQuotesAndOrders)
{
    struct Fall
    {
        const char *getippt;
        const char *gezeigt;
    };
    for (const int art : {0, 1}) {
        SCOPED_TRACE(art == 0 ? "quote" : "order");
        DocumentEditingFrameBase *f = neuFuer(art, "K-10001");
        ASSERT_NE(f, nullptr);
        ferolt::editors::PositionsGrid *g = grid(f);
        ASSERT_NE(g, nullptr);
        zelleTippen(*g, 0, "PRODUCTID", QStringLiteral("P-30004"));
        zelleTippen(*g, 0, "AMOUNT", QStringLiteral("2"), Qt::Key_Return);
        grid::GridColumn *rabatt = g->view()->columnByName(QStringLiteral("DISCOUNT_PERCENTAGE"));
        ASSERT_NE(rabatt, nullptr);
        for (const Fall &fall : {Fall{"12,5", "12,50 %"}, Fall{"3", "3,00 %"}, Fall{"7.25", "7,25 %"}, Fall{"0", "0,00 %"}}) {
            SCOPED_TRACE(fall.getippt);
            zelleTippen(*g, 0, "DISCOUNT_PERCENTAGE", QString::fromLatin1(fall.getippt), Qt::Key_Return);
            EXPECT_EQ(g->view()->displayText(0, rabatt), QString::fromUtf8(fall.gezeigt));
        }
    }
}

} // namespace
