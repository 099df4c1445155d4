#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridPopupEdit.h"
#include "platform/ui/grid/GridView.h"
#include "platform/ui/grid/UnboundTableModel.h"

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
        nr->editor().immediateDropDown = true;
        nr->editor().onCloseUp = [this](GridColumn *) { ++closeUps; };
        control.setMinimumSize(200, 100);
        grid.show();
    }
    PopupEdit *open()
    {
        if (!grid.editCell(0, nr))
            return nullptr;
        auto *edit = qobject_cast<PopupEdit *>(grid.cellEditor());
        return edit && QTest::qWaitFor([edit] { return edit->droppedDown(); }, 3000) ? edit : nullptr;
    }
    bool closed()
    {
        return QTest::qWaitFor([this] { return grid.cellEditor() == nullptr; }, 3000);
    }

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
        EXPECT_EQ(edit->tag(), round);
        edit->setTag(1);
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
        PopupWindow *window = edit->popupWindow();
        emit g.grid.body()->itemDelegate()->closeEditor(edit, QAbstractItemDelegate::NoHint);
        window->setModalResult(mrOk);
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
        QTest::qWait(20);
        EXPECT_NE(g.open(), nullptr) << "the cell edits again";
    }
    qInstallMessageHandler(vorher);
    for (const QString &w : std::as_const(warnungen))
        EXPECT_FALSE(w.contains(QStringLiteral("closeEditor"))) << w.toStdString();
}

} // namespace
