// The line discount typed into the positions of quotes and orders: what the cell shows after the
// person moved on.

#include "GetipptFixture.h"

namespace {

using GetippterRabatt = Getippt;

TEST_F(GetippterRabatt, TheTypedLineDiscountShowsWithTwoPlacesAndItsBounds)
{
    struct Fall
    {
        const char *getippt;
        QString gezeigt;
        // What the view holds as the cell's value, read back by value() and not by a query.
        double gespeichert;
    };
    // Shown text and held value can differ: 12,345 shows as 12,35 but stays 12.345. 150 is cut to
    // 100 in both, and text that is no number ends as 0.
    const std::vector<Fall> faelle = {
        {"2,5", QStringLiteral("2,50"), 2.5},
        {"12,345", QStringLiteral("12,35"), 12.345},
        {"150", QStringLiteral("100,00"), 100},
        {"abc", QStringLiteral("0,00"), 0},
    };
    for (int k : {0, 1}) {
        for (const Fall &c : faelle) {
            SCOPED_TRACE(std::to_string(k) + " " + c.getippt);
            DocumentEditingFrameBase *f = neuFuer(k, "K-10001");
            ASSERT_NE(f, nullptr);
            ferolt::editors::PositionsGrid *g = grid(f);
            ASSERT_NE(g, nullptr);
            zelleTippen(*g, 0, "PRODUCTID", QStringLiteral("P-30001"));
            zelleTippen(*g, 0, "DISCOUNT_PERCENTAGE", QString::fromLatin1(c.getippt), Qt::Key_Return);
            grid::GridColumn *rabatt = g->view()->columnByName(QStringLiteral("DISCOUNT_PERCENTAGE"));
            EXPECT_EQ(g->view()->displayText(0, rabatt), c.gezeigt);
            EXPECT_NEAR(g->view()->value(0, rabatt).toDouble(), c.gespeichert, 1e-9);
            // The next case opens a new document, so the modules of this one are released and the
            // registries emptied first.
            for (auto &r : registries)
                r->AlleDatenModuleFreigeben();
            registries.clear();
        }
    }
}

} // namespace
