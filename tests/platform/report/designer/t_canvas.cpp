// The design canvas driven with the mouse and keys: placing, moving into another band, sizing,
// undo, rubber band, alignment, clipboard and band heights.

#include "DesignerTestUtil.h"

#include "platform/report/Band.h"
#include "platform/report/DataComponents.h"
#include "platform/report/DefinitionFormat.h"
#include "platform/report/ReportWalk.h"
#include "platform/report/TextComponents.h"
#include "platform/report/designer/DesignSession.h"
#include "platform/report/designer/ReportTree.h"

#include <QUndoStack>
#include <gtest/gtest.h>

using namespace report;
using designertest::reread;
using designertest::Shown;

namespace {

// A report with header, detail and summary, 10, 10 and 15 mm high.
void threeBands(Report &r)
{
    r.addBand(Band::Header)->setHeight(10000);
    r.addBand(Band::Detail)->setHeight(10000);
    r.addBand(Band::Summary)->setHeight(15000);
}

QRect geometry(const Component *c)
{
    return QRect(c->left(), c->top(), c->width(), c->height());
}

} // namespace

class CanvasZoom : public ::testing::TestWithParam<double>
{
};

// A click places the palette's kind at the snapped point with its default size, a dragged
// rectangle gives the rectangle; the same at every zoom.
TEST_P(CanvasZoom, PlacesByClickAndRectangleInMillimetres)
{
    Report r;
    threeBands(r);
    Shown s(r);
    s.designer->setZoom(GetParam());
    ASSERT_DOUBLE_EQ(s.canvas()->zoom(), GetParam());
    Band *detail = r.band(Band::Detail);

    s.trigger("palLabel");
    s.click(s.at(detail, 20.4, 5.6));
    s.trigger("palDBText");
    s.drag(s.at(detail, 40.3, 1.8), s.at(detail, 70.2, 8.1));
    EXPECT_TRUE(s.designer->action(QStringLiteral("palSelect"))->isChecked());

    auto back = reread(r);
    ASSERT_EQ(back->band(Band::Detail)->componentList().size(), 2);
    const Component *label = back->band(Band::Detail)->componentList().at(0);
    const Component *text = back->band(Band::Detail)->componentList().at(1);
    EXPECT_EQ(label->kind(), QStringLiteral("Label"));
    EXPECT_EQ(geometry(label), QRect(20000, 6000, 25400, 4233));
    EXPECT_EQ(text->kind(), QStringLiteral("DBText"));
    EXPECT_EQ(geometry(text), QRect(40000, 2000, 30000, 6000));

    // Without snapping the click lands within a pixel of where it was made.
    s.designer->action(QStringLiteral("mniViewSnapToGrid"))->trigger();
    s.trigger("palLabel");
    s.click(s.at(detail, 50, 5));
    const Component *free = detail->componentList().last();
    const int pixel = int(std::ceil(25400.0 / 96.0 / GetParam()));
    EXPECT_NEAR(free->left(), 50000, pixel);
    EXPECT_NEAR(free->top(), 5000, pixel);
}

INSTANTIATE_TEST_SUITE_P(Zooms, CanvasZoom, ::testing::Values(1.0, 2.0, 0.5));

TEST(Canvas, MovesIntoAnotherBandSizesAndUndoesStepByStep)
{
    Report r;
    threeBands(r);
    auto *label = r.band(Band::Detail)->add<Label>(QStringLiteral("Label1"));
    label->setLeft(20000);
    label->setTop(6000);
    Shown s(r);
    Band *detail = r.band(Band::Detail);
    Band *summary = r.band(Band::Summary);
    const QByteArray first = writeDefinition(r);

    // 10 mm right and down into the summary band: the summary becomes its parent.
    s.drag(s.at(detail, 21, 7), s.at(summary, 31, 7));
    EXPECT_EQ(label->band(), summary);
    EXPECT_TRUE(detail->componentList().isEmpty());
    EXPECT_EQ(geometry(label), QRect(30000, 6000, 25400, 4233));

    // The bottom right handle 10 mm right and 2 mm down: the edges snap.
    const QRect px = s.canvas()->componentRect(label);
    s.drag(px.bottomRight() + QPoint(1, 1), px.bottomRight() + QPoint(1, 1) + s.at(summary, 10, 2) - s.at(summary, 0, 0));
    EXPECT_EQ(geometry(label), QRect(30000, 6000, 36000, 6000));

    // Shift+arrow grows by one pixel.
    QTest::keyClick(s.canvas(), Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(s.canvas(), Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(geometry(label), QRect(30000, 6000, 36265, 6265));
    const QByteArray last = writeDefinition(r);
    ASSERT_EQ(s.designer->session().undoStack().count(), 4);

    for (int i = 0; i < 4; ++i)
        s.trigger("Undo");
    EXPECT_EQ(writeDefinition(r), first);
    EXPECT_EQ(label->band(), detail);
    for (int i = 0; i < 4; ++i)
        s.trigger("Redo");
    EXPECT_EQ(writeDefinition(r), last);
    EXPECT_EQ(reread(r)->band(Band::Summary)->componentList().size(), 1);
}

TEST(Canvas, ArrowKeysMoveByPixelOrGridStep)
{
    struct Case
    {
        double zoom;
        Qt::KeyboardModifiers mods;
        Qt::Key key;
        QPoint moved;
    } cases[] = {
        {1.0, Qt::NoModifier, Qt::Key_Right, {265, 0}},
        {2.0, Qt::NoModifier, Qt::Key_Left, {-132, 0}},
        {1.0, Qt::NoModifier, Qt::Key_Down, {0, 265}},
        {1.0, Qt::ControlModifier, Qt::Key_Up, {0, -2000}},
        {4.0, Qt::ControlModifier, Qt::Key_Right, {2000, 0}},
    };
    for (const Case &c : cases) {
        Report r;
        threeBands(r);
        auto *label = r.band(Band::Detail)->add<Label>();
        label->setLeft(10000);
        label->setTop(4000);
        Shown s(r);
        s.designer->setZoom(c.zoom);
        s.designer->session().setSelection({label});
        QTest::keyClick(s.canvas(), c.key, c.mods);
        EXPECT_EQ(QPoint(label->left(), label->top()), QPoint(10000, 4000) + c.moved) << c.zoom << " " << c.key;
    }
}

TEST(Canvas, RubberBandAlignsSizesSpacesAndPastesCopies)
{
    Report r;
    threeBands(r);
    Band *detail = r.band(Band::Detail);
    detail->setHeight(40000);
    const QRect start[] = {{12000, 2000, 20000, 4000}, {30000, 10000, 30000, 4000}, {8000, 30000, 10000, 4000}};
    QList<Label *> labels;
    for (const QRect &g : start) {
        auto *l = detail->add<Label>();
        l->setLeft(g.left());
        l->setTop(g.top());
        l->setWidth(g.width());
        l->setHeight(g.height());
        labels << l;
    }
    Shown s(r);
    s.drag(s.at(detail, 1, 1), s.at(detail, 100, 39));
    const QList<Component *> three(labels.begin(), labels.end());
    EXPECT_EQ(s.designer->session().selection(), three);

    s.trigger("AlignLeft");
    s.trigger("SameWidth");
    s.trigger("SpaceVertically");
    for (Label *l : labels) {
        EXPECT_EQ(l->left(), 8000);
        EXPECT_EQ(l->width(), 20000);
    }
    EXPECT_EQ(labels[0]->top(), 2000);
    EXPECT_EQ(labels[1]->top(), 16000);
    EXPECT_EQ(labels[2]->top(), 30000);

    s.trigger("Copy");
    s.click(s.at(r.band(Band::Header), 150, 5)); // the header becomes the target, nothing selected
    EXPECT_TRUE(s.designer->session().selection().isEmpty());
    s.trigger("Paste");
    auto back = reread(r);
    const QList<Component *> pasted = back->band(Band::Header)->componentList();
    ASSERT_EQ(pasted.size(), 3);
    QSet<QString> names;
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(names.contains(pasted[i]->name()));
        names << pasted[i]->name();
        EXPECT_FALSE(findComponent(*back, pasted[i]->name()) != pasted[i]) << pasted[i]->name().toStdString();
        EXPECT_EQ(geometry(pasted[i]), geometry(labels[i]).translated(2000, 2000));
    }
    EXPECT_EQ(allComponents(*back).size(), 6);
    EXPECT_EQ(s.designer->session().selection().size(), 3);
    s.trigger("Undo");
    EXPECT_TRUE(r.band(Band::Header)->componentList().isEmpty());
}

TEST(Canvas, BandEdgeDragsHeightAndStopsAtTheLowestComponent)
{
    // With the grid the edge snaps; without it the height is where the mouse let go.
    struct Case
    {
        bool snap;
        double toMm;
        int height;
        int tolerance;
    } cases[] = {{true, 24, 24000, 0}, {true, 25.3, 26000, 0}, {false, 25, 25000, 265}};
    for (const Case &c : cases) {
        Report r;
        threeBands(r);
        Band *detail = r.band(Band::Detail);
        auto *label = detail->add<Label>();
        label->setTop(2000);
        label->setHeight(4000);
        Shown s(r);
        s.designer->session().setSnapToGrid(c.snap);
        const int summaryTop = s.canvas()->bandRect(r.band(Band::Summary)).top();
        s.drag(s.at(detail, 50, 10), s.at(detail, 50, c.toMm));
        EXPECT_NEAR(reread(r)->band(Band::Detail)->height(), c.height, c.tolerance) << c.toMm;
        // The bands below move down with the edge.
        EXPECT_NEAR(s.canvas()->bandRect(r.band(Band::Summary)).top() - summaryTop, (detail->height() - 10000) * 96 / 25400.0, 1.0);

        // Not above the lowest component.
        s.drag(s.at(detail, 50, detail->height() / 1000.0), s.at(detail, 50, 1));
        EXPECT_EQ(detail->height(), 6000);
        s.trigger("Undo");
        EXPECT_NEAR(detail->height(), c.height, c.tolerance);
    }

    // A locked band keeps its height.
    Report r;
    threeBands(r);
    Band *detail = r.band(Band::Detail);
    detail->setDesignLocked(true);
    Shown s(r);
    s.drag(s.at(detail, 50, 10), s.at(detail, 50, 20));
    EXPECT_EQ(detail->height(), 10000);
}

TEST(Canvas, SelectionAndDeleteHooksAndTheTreeStayInStep)
{
    Report r;
    threeBands(r);
    Band *detail = r.band(Band::Detail);
    auto *own = detail->add<Label>(QStringLiteral("LabelProgramm"));
    own->setTag(1);
    own->setLeft(2000);
    auto *user = detail->add<Label>(QStringLiteral("LabelNutzer"));
    user->setLeft(60000);
    auto *kept = detail->add<DBText>(QStringLiteral("DBTextGeschuetzt"));
    kept->setLeft(120000);
    Shown s(r);
    auto &session = s.designer->session();
    session.setSelectionFilter([](const QList<Component *> &list) {
        QList<Component *> rest;
        for (Component *c : list)
            if (!(qobject_cast<Label *>(c) && c->tag() == 1))
                rest << c;
        return rest;
    });
    session.setDeleteFilter([kept](Component *c) { return c != kept; });

    s.click(s.at(detail, 3, 1));
    EXPECT_TRUE(session.selection().isEmpty());
    s.drag(s.at(detail, 1, 0.5), s.at(detail, 150, 9));
    EXPECT_EQ(session.selection(), (QList<Component *>{user, kept}));

    // The tree shows the canvas's selection, and its own selection goes to the canvas.
    auto *tree = s.designer->reportTree();
    QList<QString> shown;
    for (QTreeWidgetItem *item : tree->selectedItems())
        shown << item->text(0);
    EXPECT_EQ(shown, (QList<QString>{QStringLiteral("LabelNutzer"), QStringLiteral("DBTextGeschuetzt")}));
    tree->clearSelection();
    tree->itemOf(own)->setSelected(true);
    EXPECT_TRUE(session.selection().isEmpty());
    tree->itemOf(user)->setSelected(true);
    EXPECT_EQ(session.selection(), QList<Component *>{user});
    s.click(s.at(detail, 121, 1));
    EXPECT_EQ(session.selection(), QList<Component *>{kept});
    ASSERT_EQ(tree->selectedItems().size(), 1);
    EXPECT_EQ(tree->selectedItems().first()->text(0), QStringLiteral("DBTextGeschuetzt"));

    // Delete: the refused one stays, the other goes.
    session.setSelection({user, kept});
    QTest::keyClick(s.canvas(), Qt::Key_Delete);
    auto back = reread(r);
    EXPECT_TRUE(back->ownComponent(QStringLiteral("DBTextGeschuetzt")));
    EXPECT_FALSE(back->ownComponent(QStringLiteral("LabelNutzer")));
    EXPECT_TRUE(back->ownComponent(QStringLiteral("LabelProgramm")));
    EXPECT_TRUE(session.selection() == QList<Component *>{kept});
    EXPECT_EQ(tree->itemOf(user), nullptr);
    s.trigger("Undo");
    EXPECT_EQ(detail->componentList(), (QList<Component *>{own, user, kept}));
}
