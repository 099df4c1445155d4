#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"
#include "platform/ui/grid/GridWidgets.h"
#include "platform/ui/grid/UnboundTableModel.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace grid;

namespace {

// Customers with their invoice limits and discounts, as a contacts list shows them.
struct CustomerAmounts : ::testing::Test
{
    UnboundTableModel model{{"ID", "NAME1", "INVOICELIMIT", "DISCOUNT"}};
    GridControl grid;
    GridView *view = nullptr;
    GridColumn *name = nullptr, *limit = nullptr, *rabatt = nullptr;

    void SetUp() override
    {
        model.setValueTypes({"Integer", "String", "Currency", "Float"});
        model.setRows({{1, QStringLiteral("Müller Haustechnik"), 1000.5, 2.5},
                       {2, QStringLiteral("Weber"), 250.0, 0.0},
                       {3, QStringLiteral("Größenwahn AG"), 12500.0, 10.0},
                       {4, QStringLiteral("Nordlicht"), 2.5, 0.0},
                       // A contact made without a name, limit or discount (the cells stay empty).
                       {5, QVariant(), QVariant(), QVariant()}});
        view = grid.addView(ViewKind::Table, QStringLiteral("tvKunden"));
        view->setDataModel(&model);
        name = view->addColumn(QStringLiteral("colNAME1"), QStringLiteral("NAME1"), QStringLiteral("Name"));
        limit = view->addColumn(QStringLiteral("colINVOICELIMIT"), QStringLiteral("INVOICELIMIT"), QStringLiteral("Rechnungslimit"));
        rabatt = view->addColumn(QStringLiteral("colDISCOUNT"), QStringLiteral("DISCOUNT"), QStringLiteral("Rabatt"));
        view->setFilterRowVisible(true);
        grid.resize(600, 300);
        grid.show();
        QCoreApplication::processEvents();
    }

    // Types into a column's filter cell as a person does and leaves it with Return.
    int rowsAfterTyping(GridColumn *spalte, const QString &text)
    {
        QLineEdit *edit = grid.body()->filterRow()->editorFor(spalte);
        if (!edit)
            return -1;
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
        QCoreApplication::processEvents();
        return grid.rowCount();
    }
};

// An amount's filter cell takes a number as the program's number fields take it, and a text
// that names no number filters nothing: the list never stands empty for a typing slip.
TEST_F(CustomerAmounts, AnAmountFilterCellTakesTypedNumbersAndIgnoresLetters)
{
    ASSERT_EQ(grid.rowCount(), 5);
    const struct
    {
        const char *getippt;
        int zeilen;
    } faelle[] = {
        {"250", 1},    {"1000,5", 1}, {"1.000,50", 1}, {"1000.50", 1}, {"12.500", 1},
        {"12500", 1},  {"2,5", 1},    {"2.5", 1},      {"2,50", 1},    {"1000", 1},
        {"999", 0},
    };
    for (const auto &f : faelle)
        EXPECT_EQ(rowsAfterTyping(limit, QString::fromUtf8(f.getippt)), f.zeilen) << f.getippt;
    for (const char *keineZahl : {"abc", "zehn Euro", "12a", "1,2,3"}) {
        ASSERT_EQ(rowsAfterTyping(limit, QStringLiteral("250")), 1);
        EXPECT_EQ(rowsAfterTyping(limit, QString::fromUtf8(keineZahl)), 5) << keineZahl;
        EXPECT_EQ(grid.body()->filterRow()->editorFor(limit)->text(), QString::fromUtf8(keineZahl));
    }
    // Beside an ignored amount the other cells filter still.
    EXPECT_EQ(rowsAfterTyping(rabatt, QStringLiteral("0")), 2);
    EXPECT_EQ(rowsAfterTyping(name, QStringLiteral("web")), 1);
    EXPECT_EQ(rowsAfterTyping(limit, QString()), 1);
}

} // namespace
