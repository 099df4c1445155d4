#include "platform/ui/DateEdit.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"
#include "platform/ui/grid/GridWidgets.h"
#include "platform/ui/grid/UnboundTableModel.h"

#include <QApplication>
#include <QDateTime>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace grid;

namespace {

// Invoices on both sides of a turn of the year.
struct InvoiceDates : ::testing::Test
{
    UnboundTableModel model{{"ID", "INVOICENO", "INVOICE_DATE"}};
    GridControl grid;
    GridView *view = nullptr;
    GridColumn *nummer = nullptr, *datum = nullptr;

    void SetUp() override
    {
        model.setValueTypes({"Integer", "String", "DateTime"});
        model.setRows({{1, "2026-41", QDateTime(QDate(2026, 12, 30), QTime(9, 0))},
                       {2, "2026-42", QDateTime(QDate(2026, 12, 31), QTime(11, 15))},
                       {3, "2026-43", QDateTime(QDate(2026, 12, 31), QTime(16, 40))},
                       {4, "2027-1", QDateTime(QDate(2027, 1, 3), QTime(8, 5))}});
        view = grid.addView(ViewKind::Table, QStringLiteral("tvRechnungen"));
        view->setDataModel(&model);
        nummer = view->addColumn(QStringLiteral("colNR"), QStringLiteral("INVOICENO"), QStringLiteral("Nummer"));
        datum = view->addColumn(QStringLiteral("colDATUM"), QStringLiteral("INVOICE_DATE"), QStringLiteral("Datum"));
        view->setFilterRowVisible(true);
        grid.resize(500, 300);
        grid.show();
        QCoreApplication::processEvents();
    }

    // Types into the date column's filter cell as a person does and leaves it with Return.
    int rowsAfterTyping(const QString &text, GridColumn *spalte = nullptr)
    {
        QLineEdit *edit = grid.body()->filterRow()->editorFor(spalte ? spalte : datum);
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

// The filter cell of a date column takes a date in every form the program's date field takes.
TEST_F(InvoiceDates, TheDateFilterCellTakesTheFormsOfTheDateField)
{
    ASSERT_EQ(grid.rowCount(), 4);
    ferolt::ui::DateEdit::heute = [] { return QDate(2027, 1, 3); };
    const struct
    {
        const char *getippt;
        int zeilen;
    } faelle[] = {
        {"31.12.2026", 2}, {"31.12.26", 2}, {"311226", 2}, {"31122026", 2}, {"3.1.2027", 1},
        {"3.1.27", 1},     {"03.01.27", 1}, {"30.12.2026", 1}, {"1.1.2027", 0}, {"3.1.", 1},
    };
    for (const auto &f : faelle)
        EXPECT_EQ(rowsAfterTyping(QString::fromUtf8(f.getippt)), f.zeilen) << f.getippt;
    // A text that names no date filters nothing (it left the previous date's filter standing) and stays.
    for (const char *keinDatum : {"1.13.", "32.12.2026", "3.1.2"}) {
        ASSERT_EQ(rowsAfterTyping(QStringLiteral("30.12.2026")), 1);
        EXPECT_EQ(rowsAfterTyping(QString::fromUtf8(keinDatum)), 4) << keinDatum;
        EXPECT_EQ(grid.body()->filterRow()->editorFor(datum)->text(), QString::fromUtf8(keinDatum));
    }
    // Emptied, the cell filters nothing.
    EXPECT_EQ(rowsAfterTyping(QString()), 4);
    // A text column's cell filters by its text still, beside a date.
    EXPECT_EQ(rowsAfterTyping(QStringLiteral("2026-4"), nummer), 3);
    EXPECT_EQ(rowsAfterTyping(QStringLiteral("31.12.2026")), 2);
    EXPECT_EQ(rowsAfterTyping(QString(), nummer), 2);
    ferolt::ui::DateEdit::heute = nullptr;
}

} // namespace
