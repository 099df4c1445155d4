// The running number of the positions grid, as every kind's editor shows it.
#include "PositionenFixture.h"

#include "platform/ui/grid/GridColumn.h"

namespace {

using PositionsNummern = Positionen;

TEST_F(PositionsNummern, TheRunningNumberShowsTwoDigits)
{
    preis(2, P, 1, 10, 11.9);
    preis(2, Q, 1, 20, 23.8);
    // quote and order; every kind's editor has this one grid
    for (int k : {0, 1}) {
        SCOPED_TRACE(k);
        Editor &e = neu(k);
        ASSERT_TRUE(e.grid.eingeben(0, QStringLiteral("AMOUNT"), QStringLiteral("3")));
        ASSERT_EQ(e.grid.ProduktUebernehmen(P), 0);
        grid::GridView *v = e.grid.view();
        grid::GridColumn *nr = v->columnByName(QStringLiteral("POSID"));
        ASSERT_NE(nr, nullptr);
        EXPECT_EQ(v->displayText(0, nr), QStringLiteral("01"));
        // The other whole-number columns without a pattern stay as they are.
        EXPECT_EQ(v->displayText(0, v->columnByName(QStringLiteral("POSNO"))), QStringLiteral("1"));
    }
}

} // namespace
