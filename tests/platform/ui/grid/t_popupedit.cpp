/*
 * Exercises in-place cell editing of a grid through real widgets and events, with Google Test and
 * Qt Test. The popup tests share one fixture that builds a one-row grid, opens its editor and
 * waits for it to close, while a plain widget is lent to the drop-down. Editing has to be switched
 * on at the view before a cell opens. Two of the tests swap in their own Qt message handler and
 * search the collected text for complaints about closing an editor. The last test builds its own
 * grid and switches a boolean cell by key, by click and through its list.
 */
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridPopupEdit.h"
#include "platform/ui/grid/GridView.h"
#include "platform/ui/grid/GridWidgets.h"
#include "platform/ui/grid/UnboundTableModel.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

using namespace grid;

namespace {

struct PopupGrid
{
    PopupGrid()
    {
        model = new UnboundTableModel({QStringLiteral("NR")}, &grid);
        model->appendRow({QStringLiteral("A-1")});
        view = grid.addView(ViewKind::Table, QStringLiteral("v"));
        nr = view->addColumn(QStringLiteral("vNR"), QStringLiteral("NR"), QStringLiteral("Nr."));
        view->setDataModel(model);
        nr->setEditorKind(EditorKind::Popup);
        nr->editor().popupControl = &control;
        // open() sends no key or click to the editor, so it relies on this setting to see the
        // drop-down appear.
        nr->editor().immediateDropDown = true;
        nr->editor().onCloseUp = [this](GridColumn *) { ++closeUps; };
        control.setMinimumSize(200, 100);
        grid.show();
    }
    // Returns null in three cases: the grid refuses the edit, the cell editor is of another type,
    // or the drop-down is not showing within three seconds. Callers must check the result before
    // using it.
    PopupEdit *open()
    {
        if (!grid.editCell(0, nr))
            return nullptr;
        auto *edit = qobject_cast<PopupEdit *>(grid.cellEditor());
        // && binds tighter than ?:, so a null edit skips the wait and yields nullptr.
        return edit && QTest::qWaitFor([edit] { return edit->droppedDown(); }, 3000) ? edit : nullptr;
    }
    bool closed()
    {
        return QTest::qWaitFor([this] { return grid.cellEditor() == nullptr; }, 3000);
    }

    // Declared before grid, so it is destroyed after it: the control still exists while the grid
    // goes, even when a test ends with the editor open.
    QWidget control;
    GridControl grid;
    UnboundTableModel *model = nullptr;
    GridView *view = nullptr;
    GridColumn *nr = nullptr;
    int closeUps = 0;
};

TEST(PopupEdit, OnlyEditingViewsOpenTheCellEditor)
{
    PopupGrid g;
    EXPECT_FALSE(g.grid.editCell(0, g.nr));
    g.view->editing = true;
    // The model holds one row, so 0 is the only valid index and row 5 is refused although the view
    // now edits.
    EXPECT_FALSE(g.grid.editCell(5, g.nr));
    PopupEdit *edit = g.open();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->lineEdit()->text(), QStringLiteral("A-1"));
}

TEST(PopupEdit, AModalResultClosesTheDropDownAndTheControlOutlivesTheEditor)
{
    PopupGrid g;
    g.view->editing = true;
    for (int round = 0; round < 2; ++round) {
        PopupEdit *edit = g.open();
        ASSERT_NE(edit, nullptr) << round;
        PopupWindow *window = edit->popupWindow();
        EXPECT_EQ(g.control.parentWidget(), window);
        EXPECT_TRUE(g.control.isVisible());
        EXPECT_GE(window->width(), 200);
        // Round 0 finds the tag at 0 and sets it to 1; round 1 opens a new editor and must find
        // that 1, so the expected tag equals the round number.
        EXPECT_EQ(edit->tag(), round);
        edit->setTag(1);
        // The grid can drop its reference before the editor object is destroyed, so the QPointer
        // is waited on separately after closed().
        QPointer<PopupEdit> weg(edit);
        window->setModalResult(mrOk);
        ASSERT_TRUE(g.closed()) << round;
        EXPECT_TRUE(QTest::qWaitFor([&weg] { return weg.isNull(); }, 3000));
        // The editor went; the control is handed back, hidden, and the tag stays with the column.
        EXPECT_EQ(g.control.parentWidget(), nullptr);
        EXPECT_FALSE(g.control.isVisible());
        EXPECT_EQ(g.nr->editor().popupTag, 1);
    }
    EXPECT_EQ(g.closeUps, 2);
}

// The view closes the editor (the focus left the cell) before the drop-down's close-up arrives:
// the late close-up does not close it a second time.
TEST(PopupEdit, ACloseUpAfterTheViewClosedTheEditorIsQuiet)
{
    // Static because a message handler is a plain function pointer: the lambda may not capture,
    // yet it can reach a static. The list outlives one run of the test, hence the clear().
    static QStringList warnungen;
    warnungen.clear();
    const QtMessageHandler vorher = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &m) {
        warnungen << m;
    });
    {
        // The inner scope destroys the grid while the handler is still installed, so messages from
        // its teardown are collected too.
        PopupGrid g;
        g.view->editing = true;
        PopupEdit *edit = g.open();
        ASSERT_NE(edit, nullptr);
        PopupWindow *window = edit->popupWindow();
        emit g.grid.body()->itemDelegate()->closeEditor(edit, QAbstractItemDelegate::NoHint);
        window->setModalResult(mrOk);
        // Runs the event loop so that a queued close-up arrives before the count is checked.
        QTest::qWait(50);
        EXPECT_EQ(g.closeUps, 1);
    }
    qInstallMessageHandler(vorher);
    for (const QString &w : std::as_const(warnungen))
        EXPECT_FALSE(w.contains(QStringLiteral("closeEditor"))) << w.toStdString();
}

// Tab or Return ends the edit and the editor's focus-out then asks once more to close it (as
// typing into the positions grid does): the second request is quiet and leaves the grid usable.
TEST(PopupEdit, ASecondCloseRequestForAClosedEditorIsQuiet)
{
    static QStringList warnungen;
    warnungen.clear();
    const QtMessageHandler vorher = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &m) {
        warnungen << m;
    });
    {
        PopupGrid g;
        g.view->editing = true;
        PopupEdit *edit = g.open();
        ASSERT_NE(edit, nullptr);
        QAbstractItemDelegate *d = g.grid.body()->itemDelegate();
        emit d->closeEditor(edit, QAbstractItemDelegate::SubmitModelCache);
        emit d->closeEditor(edit, QAbstractItemDelegate::NoHint);
        // Lets work queued by the two close requests run before the cell is opened again.
        QTest::qWait(20);
        EXPECT_NE(g.open(), nullptr) << "the cell edits again";
    }
    qInstallMessageHandler(vorher);
    for (const QString &w : std::as_const(warnungen))
        EXPECT_FALSE(w.contains(QStringLiteral("closeEditor"))) << w.toStdString();
}

// A tick: Space (from any cell of the row) and a click switch it while the view edits; its list
// offers the two values in words, Space switches what it shows and Tab takes it.
TEST(TickCells, SpaceAndAClickSwitchItAndItsListSaysJaOrNein)
{
    GridControl grid;
    auto *model = new UnboundTableModel({QStringLiteral("AKTIV"), QStringLiteral("NAME")}, &grid);
    model->appendRow({false, QStringLiteral("A")});
    GridView *view = grid.addView(ViewKind::Table, QStringLiteral("v"));
    GridColumn *aktiv = view->addColumn(QStringLiteral("vAKTIV"), QStringLiteral("AKTIV"), QStringLiteral("Aktiv"));
    GridColumn *name = view->addColumn(QStringLiteral("vNAME"), QStringLiteral("NAME"), QStringLiteral("Name"));
    aktiv->setEditorKind(EditorKind::CheckBox);
    aktiv->editor().immediatePost = true;
    view->setDataModel(model);
    grid.resize(400, 200);
    grid.show();
    QApplication::setActiveWindow(&grid);
    GridBody *b = grid.body();
    b->setFocus();
    const auto haken = [&] { return view->value(0, aktiv).toBool(); };
    // visualRect() gives viewport coordinates, which is why clicks go to b->viewport() while keys
    // go to b itself.
    const auto mitte = [&](GridColumn *c) { return b->visualRect(view->rowModel()->index(0, c->sourceColumn())).center(); };
    b->setCurrentIndex(view->rowModel()->index(0, name->sourceColumn()));

    QTest::keyClick(b, Qt::Key_Space);
    QTest::mouseClick(b->viewport(), Qt::LeftButton, Qt::NoModifier, mitte(aktiv));
    EXPECT_FALSE(haken()) << "a view that does not edit keeps it";
    view->editing = true;
    // The click above was on the tick cell; moving the current cell back to NAME makes the next
    // Space come from another cell of the row.
    b->setCurrentIndex(view->rowModel()->index(0, name->sourceColumn()));
    QTest::keyClick(b, Qt::Key_Space);
    EXPECT_TRUE(haken()) << "Space in another cell of the row";
    QTest::mouseClick(b->viewport(), Qt::LeftButton, Qt::NoModifier, mitte(aktiv));
    EXPECT_FALSE(haken()) << "a click on it";
    EXPECT_EQ(view->displayText(0, aktiv), QStringLiteral("Nein"));

    // The click has just switched the tick off, so this is false: the list opens at index 0,
    // "Nein", Space moves it to "Ja" and Tab stores true.
    const bool vorher = haken();
    ASSERT_TRUE(grid.editCell(0, aktiv));
    auto *liste = qobject_cast<QComboBox *>(grid.cellEditor());
    ASSERT_NE(liste, nullptr);
    ASSERT_EQ(liste->count(), 2);
    EXPECT_EQ(liste->itemText(0), QStringLiteral("Nein"));
    EXPECT_EQ(liste->itemText(1), QStringLiteral("Ja"));
    EXPECT_EQ(liste->currentIndex(), vorher ? 1 : 0);
    QTest::keyClick(liste, Qt::Key_Space);
    QTest::keyClick(liste, Qt::Key_Tab);
    EXPECT_EQ(haken(), !vorher) << "Space switched what the list shows, Tab took it";
}

} // namespace
