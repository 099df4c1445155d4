// The position fields as the document shows them: the line discount with two places, as the
// head's total discount beside the grid; place, number and quantity centred, the unit at the left.

#include "GetipptFixture.h"

namespace {

class PositionsFormate : public Getippt
{
protected:
    // A new document of the kind for K-10001 with one typed row: two of P-30004.
    ferolt::editors::PositionsGrid *zeileGetippt(int art)
    {
        DocumentEditingFrameBase *f = neuFuer(art, "K-10001");
        ferolt::editors::PositionsGrid *g = f ? grid(f) : nullptr;
        if (!g)
            return nullptr;
        zelleTippen(*g, 0, "PRODUCTID", QStringLiteral("P-30004"));
        zelleTippen(*g, 0, "AMOUNT", QStringLiteral("2"), Qt::Key_Return);
        return g;
    }
};

TEST_F(PositionsFormate, TheTypedLineDiscountShowsWithTwoPlacesInQuotesAndOrders)
{
    struct Fall
    {
        const char *getippt;
        const char *gezeigt;
    };
    for (const int art : {0, 1}) {
        SCOPED_TRACE(art == 0 ? "quote" : "order");
        ferolt::editors::PositionsGrid *g = zeileGetippt(art);
        ASSERT_NE(g, nullptr);
        grid::GridColumn *rabatt = g->view()->columnByName(QStringLiteral("DISCOUNT_PERCENTAGE"));
        ASSERT_NE(rabatt, nullptr);
        // Two places as the rounded amounts without currency; the heading "Rabatt in %" names the percent.
        for (const Fall &fall : {Fall{"12,5", "12,50"}, Fall{"3", "3,00"}, Fall{"7.25", "7,25"}, Fall{"0", "0,00"}}) {
            SCOPED_TRACE(fall.getippt);
            zelleTippen(*g, 0, "DISCOUNT_PERCENTAGE", QString::fromLatin1(fall.getippt), Qt::Key_Return);
            EXPECT_EQ(g->view()->displayText(0, rabatt), QString::fromUtf8(fall.gezeigt));
        }
    }
}

// Where the text of a cell stands as drawn: the free pixels left and right of its ink.
std::pair<int, int> raender(grid::GridControl *g, int zeile, int spalte)
{
    QAbstractItemView *body = g->body();
    const QImage bild = body->viewport()->grab().toImage();
    const QRect zelle = body->visualRect(body->model()->index(zeile, spalte)).adjusted(2, 2, -2, -2).intersected(bild.rect());
    const QRgb grund = bild.pixel(zelle.topLeft());
    int links = zelle.right() + 1, rechts = zelle.left() - 1;
    for (int y = zelle.top(); y <= zelle.bottom(); ++y)
        for (int x = zelle.left(); x <= zelle.right(); ++x) {
            const QRgb p = bild.pixel(x, y);
            if (std::abs(qRed(p) - qRed(grund)) + std::abs(qGreen(p) - qGreen(grund)) + std::abs(qBlue(p) - qBlue(grund)) > 90) {
                links = std::min(links, x);
                rechts = std::max(rechts, x);
            }
        }
    if (rechts < links)
        return {-1, -1};
    return {links - zelle.left(), zelle.right() - rechts};
}

// The place, number and quantity of a row stand in the middle of their cells, the unit at the left.
TEST_F(PositionsFormate, PlaceNumberAndQuantityAreCentredAndTheUnitStandsLeft)
{
    for (const int art : {0, 1}) {
        SCOPED_TRACE(art == 0 ? "quote" : "order");
        ferolt::editors::PositionsGrid *g = zeileGetippt(art);
        ASSERT_NE(g, nullptr);
        g->fokusSetzen(g->view()->rowCount() - 1);
        QCoreApplication::processEvents();
        for (const char *mitte : {"POSID", "POSNO", "AMOUNT"}) {
            SCOPED_TRACE(mitte);
            grid::GridColumn *c = g->view()->columnByName(QLatin1String(mitte));
            ASSERT_NE(c, nullptr);
            const auto [links, rechts] = raender(g->gridControl(), 0, c->sourceColumn());
            ASSERT_GE(links, 0) << "the cell shows its value";
            EXPECT_LE(std::abs(links - rechts), 3) << links << " left, " << rechts << " right";
        }
        grid::GridColumn *einheit = g->view()->columnByName(QStringLiteral("ENTITYCODE"));
        ASSERT_NE(einheit, nullptr);
        const auto [links, rechts] = raender(g->gridControl(), 0, einheit->sourceColumn());
        ASSERT_GE(links, 0) << "the unit is shown";
        EXPECT_LT(links, rechts) << links << " left, " << rechts << " right";
        EXPECT_LE(links, 6);
        // The next kind's frame alone on the host, its rows in full view below the new-item row.
        registries.back()->AlleDatenModuleFreigeben();
    }
}

} // namespace
