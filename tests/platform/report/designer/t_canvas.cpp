// The design canvas driven with the mouse and keys: placing, moving into another band, sizing,
// undo, rubber band, alignment, clipboard and band heights.

#include "DesignerTestUtil.h"

#include "platform/report/Band.h"
#include "platform/report/DataComponents.h"
#include "platform/report/DefinitionFormat.h"
#include "platform/report/Region.h"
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
    // Lengths in the model are whole thousandths of a millimetre, so 10000 is 10 mm.
    r.addBand(Band::Header)->setHeight(10000);
    r.addBand(Band::Detail)->setHeight(10000);
    r.addBand(Band::Summary)->setHeight(15000);
}

// Position and size in model units, relative to the band or region that holds the component, not
// in canvas pixels.
QRect geometry(const Component *c)
{
    return QRect(c->left(), c->top(), c->width(), c->height());
}

// Adds one label per rectangle and returns them in the same order, which the comparisons by index
// rely on. The labels belong to the band, so the list must not outlive the report.
template<size_t N>
QList<Component *> addLabels(Band *band, const QRect (&rects)[N])
{
    QList<Component *> labels;
    for (const QRect &g : rects) {
        auto *l = band->add<Label>();
        l->setLeft(g.left());
        l->setTop(g.top());
        l->setWidth(g.width());
        l->setHeight(g.height());
        labels << l;
    }
    return labels;
}

} // namespace

// The parameter is the zoom factor, 1.0 being 100 %.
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
    // The grid step is 2 mm: 20.4/5.6 snaps to 20/6. The default size of 25400 x 4233 is 96 x 16
    // pixels at 96 pixels per inch.
    s.click(s.at(detail, 20.4, 5.6));
    s.trigger("palDBText");
    // Both corners snap, 40.3/1.8 to 40/2 and 70.2/8.1 to 70/8, which leaves 30 x 6 mm.
    s.drag(s.at(detail, 40.3, 1.8), s.at(detail, 70.2, 8.1));
    // Placing one component ends the placing mode; the palette is back at the selection tool.
    EXPECT_TRUE(s.designer->action(QStringLiteral("palSelect"))->isChecked());

    // Looks at the report written and read again, so the placed components have to be in the
    // definition and not just on the canvas.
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
    // One pixel in thousandths of a millimetre, rounded up: 25400 / 96 is about 264.6, so 265 at
    // 100 %, 133 at 200 % and 530 at 50 %.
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
    // The right and bottom of a QRect lie one pixel inside the real edge, hence the added 1. The
    // difference of two at() calls is a pure distance, since the band's origin cancels out. The
    // right edge goes to 30 + 25.4 + 10 = 65.4 and snaps to 66, the bottom to 12.233 and snaps to
    // 12: 36 x 6 mm.
    s.drag(px.bottomRight() + QPoint(1, 1), px.bottomRight() + QPoint(1, 1) + s.at(summary, 10, 2) - s.at(summary, 0, 0));
    EXPECT_EQ(geometry(label), QRect(30000, 6000, 36000, 6000));

    // Shift+arrow grows by one pixel.
    QTest::keyClick(s.canvas(), Qt::Key_Right, Qt::ShiftModifier);
    // A pixel at 100 % is 264.6 and rounds to 265 in each direction; the keys do not snap to the
    // grid.
    QTest::keyClick(s.canvas(), Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(geometry(label), QRect(30000, 6000, 36265, 6265));
    const QByteArray last = writeDefinition(r);
    // Move, resize and two key presses: the presses are not merged into one step, and the loops
    // below count on four.
    ASSERT_EQ(s.designer->session().undoStack().count(), 4);

    for (int i = 0; i < 4; ++i)
        s.trigger("Undo");
    // The written definitions are compared byte for byte, so leftovers in any stored property
    // would show. Undo must also give the label back to its old band.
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
        // Without Ctrl the step is one pixel and shrinks with the zoom: 265 at 100 %, 132 at 200
        // %. With Ctrl it is the 2 mm grid step at any zoom.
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
        // Selects through the session, without a click, so that nothing but the key can move the
        // label.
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
    const QList<Component *> labels = addLabels(detail, start);
    Shown s(r);
    // The drag starts on empty ground, since a press on a label would move it. The frame encloses
    // all three, and the selection lists them in the band's order.
    s.drag(s.at(detail, 1, 1), s.at(detail, 100, 39));
    EXPECT_EQ(s.designer->session().selection(), labels);

    // The left edge comes from the leftmost label at 8 mm, the width from the first one, 20 mm.
    // For the spacing the outer labels stay at 2 and 30 mm; all are 4 mm high, so the middle one
    // goes to 16 mm with a gap of 10 mm on either side.
    s.trigger("AlignLeft");
    s.trigger("SameWidth");
    s.trigger("SpaceVertically");
    for (Component *l : labels) {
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
        // The search by name must end at the pasted component itself, so no label of the detail
        // band shares its name.
        EXPECT_FALSE(findComponent(*back, pasted[i]->name()) != pasted[i]) << pasted[i]->name().toStdString();
        // Copies keep their sizes and sit 2 mm further right and down than their originals.
        EXPECT_EQ(geometry(pasted[i]), geometry(labels[i]).translated(2000, 2000));
    }
    EXPECT_EQ(allComponents(*back).size(), 6);
    EXPECT_EQ(s.designer->session().selection().size(), 3);
    // Pasting three components is a single step.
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
        // Taken before the drag, as the starting point for how far the summary band moves on the
        // canvas.
        const int summaryTop = s.canvas()->bandRect(r.band(Band::Summary)).top();
        s.drag(s.at(detail, 50, 10), s.at(detail, 50, c.toMm));
        EXPECT_NEAR(reread(r)->band(Band::Detail)->height(), c.height, c.tolerance) << c.toMm;
        // The bands below move down with the edge.
        EXPECT_NEAR(s.canvas()->bandRect(r.band(Band::Summary)).top() - summaryTop, (detail->height() - 10000) * 96 / 25400.0, 1.0);

        // Not above the lowest component.
        s.drag(s.at(detail, 50, detail->height() / 1000.0), s.at(detail, 50, 1));
        // The label ends at 2000 + 4000, so the band stops at 6000 although the mouse went on to 1
        // mm.
        EXPECT_EQ(detail->height(), 6000);
        // Takes back the second drag only; the height of the first one returns.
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
    // The filter sees each proposed selection and returns what may stay. Here labels with tag 1
    // drop out, which makes LabelProgramm impossible to select.
    session.setSelectionFilter([](const QList<Component *> &list) {
        QList<Component *> rest;
        for (Component *c : list)
            if (!(qobject_cast<Label *>(c) && c->tag() == 1))
                rest << c;
        return rest;
    });
    // Asked per component when deleting. The protected field can still be selected, so the two
    // hooks act apart from each other.
    session.setDeleteFilter([kept](Component *c) { return c != kept; });

    // The point lies on LabelProgramm, which begins at 2 mm, so the click hits a component and yet
    // selects nothing.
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
    // The tree goes through the same filter: choosing the excluded label there leaves the
    // session's selection empty.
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
    // The pointer serves only as a key here; the tree has dropped the item of the deleted label.
    EXPECT_EQ(tree->itemOf(user), nullptr);
    s.trigger("Undo");
    // The same object returns, not a copy, and in its old place between the other two.
    EXPECT_EQ(detail->componentList(), (QList<Component *>{own, user, kept}));
}

TEST(Canvas, EachHandleMovesItsEdges)
{
    // Dragged 4 mm right and 2 mm down from the handle; the component is 20/6 mm at 20/4 mm.
    const struct
    {
        // Handles count clockwise from the top left corner: 0, 2, 4 and 6 are corners, 1, 3, 5 and
        // 7 the middles of the sides. A handle moves only the edges it touches; number 0 takes
        // left from 20 to 24 and top from 4 to 6, so the size shrinks to 16 x 4 mm.
        int handle;
        QRect rect;
    } cases[] = {
        {0, {24000, 6000, 16000, 4000}}, {1, {20000, 6000, 20000, 4000}}, {2, {20000, 6000, 24000, 4000}},
        {3, {20000, 4000, 24000, 6000}}, {4, {20000, 4000, 24000, 8000}}, {5, {20000, 4000, 20000, 8000}},
        {6, {24000, 4000, 16000, 8000}}, {7, {24000, 4000, 16000, 6000}},
    };
    for (const auto &c : cases) {
        Report r;
        threeBands(r);
        Band *detail = r.band(Band::Detail);
        detail->setHeight(20000);
        auto *label = detail->add<Label>();
        label->setLeft(20000);
        label->setTop(4000);
        label->setWidth(20000);
        label->setHeight(6000);
        Shown s(r);
        s.designer->session().setSelection({label});
        const QRect px = s.canvas()->componentRect(label);
        // Pixel positions by handle number, both arrays in the same order. The added 1 turns the
        // last pixel inside into the real right or bottom edge.
        const int xs[] = {px.left(), px.center().x(), px.right() + 1, px.right() + 1, px.right() + 1, px.center().x(), px.left(), px.left()};
        const int ys[] = {px.top(), px.top(), px.top(), px.center().y(), px.bottom() + 1, px.bottom() + 1, px.bottom() + 1, px.center().y()};
        const QPoint from(xs[c.handle], ys[c.handle]);
        s.drag(from, from + s.at(detail, 4, 2) - s.at(detail, 0, 0));
        EXPECT_EQ(geometry(label), c.rect) << "handle " << c.handle;
    }
}

TEST(Canvas, DraggingInsideTheBandMovesTheSelectionAndARegionWithItsComponents)
{
    Report r;
    threeBands(r);
    Band *detail = r.band(Band::Detail);
    detail->setHeight(30000);
    auto *region = detail->add<Region>();
    region->setLeft(10000);
    region->setTop(4000);
    region->setWidth(40000);
    region->setHeight(20000);
    auto *inner = region->add<Label>();
    inner->setLeft(2000);
    inner->setTop(2000);
    auto *other = detail->add<Label>();
    other->setLeft(80000);
    other->setTop(2000);
    Shown s(r);
    // Holds a region and a label inside it. The label must not be moved a second time on its own:
    // its position counts from the region and stays at 2/2.
    s.designer->session().setSelection({region, inner, other});
    // Grabbed at the region's free corner: 6 mm right, 4 mm down.
    s.drag(s.at(detail, 45, 20), s.at(detail, 51, 24));
    EXPECT_EQ(QPoint(region->left(), region->top()), QPoint(16000, 8000));
    EXPECT_EQ(QPoint(inner->left(), inner->top()), QPoint(2000, 2000)); // it moves with its region
    EXPECT_EQ(inner->region(), region);
    EXPECT_EQ(QPoint(other->left(), other->top()), QPoint(86000, 6000));
    // Nothing moves for a click that does not drag.
    s.drag(s.at(detail, 87, 7), s.at(detail, 87.2, 7.2));
    EXPECT_EQ(QPoint(other->left(), other->top()), QPoint(86000, 6000));

    // A component placed into a region belongs to it, at the region's coordinates.
    s.trigger("palMemo");
    // The region now starts at 16/8, so the band point 30/20 becomes 14/12 inside it.
    s.click(s.at(detail, 30, 20));
    ASSERT_EQ(region->componentList().size(), 2);
    EXPECT_EQ(QPoint(region->componentList().last()->left(), region->componentList().last()->top()), QPoint(14000, 12000));
}

TEST(Canvas, AlignmentsSizesAndOrder)
{
    // Three labels: 10/2 (20 x 4), 30/10 (30 x 6), 8/30 (10 x 8) mm.
    const QRect start[] = {{10000, 2000, 20000, 4000}, {30000, 10000, 30000, 6000}, {8000, 30000, 10000, 8000}};
    // The alignments take the outermost edge of the selection: left 8, right 30 + 30 = 60, top 2,
    // bottom 30 + 8 = 38 mm. The centres use the middle of the enclosing box: (8 + 60) / 2 = 34
    // across, so the 20 mm wide label starts at 24, and (2 + 38) / 2 = 20 down.
    const struct
    {
        const char *action;
        // Spacing orders the labels by position, keeps the outer two and makes the gaps equal.
        // Down, 24 mm less a height of 6 leaves gaps of 9, so the middle one starts at 15. Across,
        // 12 mm lie between the outer two for a width of 20, so the gaps become -4 and the label
        // starts at 14, overlapping its neighbour.
        QRect expect[3];
    } cases[] = {
        {"AlignLeft", {{8000, 2000, 20000, 4000}, {8000, 10000, 30000, 6000}, {8000, 30000, 10000, 8000}}},
        {"AlignRight", {{40000, 2000, 20000, 4000}, {30000, 10000, 30000, 6000}, {50000, 30000, 10000, 8000}}},
        {"AlignTop", {{10000, 2000, 20000, 4000}, {30000, 2000, 30000, 6000}, {8000, 2000, 10000, 8000}}},
        {"AlignBottom", {{10000, 34000, 20000, 4000}, {30000, 32000, 30000, 6000}, {8000, 30000, 10000, 8000}}},
        {"AlignHCenter", {{24000, 2000, 20000, 4000}, {19000, 10000, 30000, 6000}, {29000, 30000, 10000, 8000}}},
        {"AlignVCenter", {{10000, 18000, 20000, 4000}, {30000, 17000, 30000, 6000}, {8000, 16000, 10000, 8000}}},
        {"SpaceHorizontally", {{14000, 2000, 20000, 4000}, {30000, 10000, 30000, 6000}, {8000, 30000, 10000, 8000}}},
        {"SpaceVertically", {{10000, 2000, 20000, 4000}, {30000, 15000, 30000, 6000}, {8000, 30000, 10000, 8000}}},
        {"SameWidth", {{10000, 2000, 20000, 4000}, {30000, 10000, 20000, 6000}, {8000, 30000, 20000, 8000}}},
        {"SameHeight", {{10000, 2000, 20000, 4000}, {30000, 10000, 30000, 4000}, {8000, 30000, 10000, 4000}}},
        {"SmallestWidth", {{10000, 2000, 10000, 4000}, {30000, 10000, 10000, 6000}, {8000, 30000, 10000, 8000}}},
        {"LargestWidth", {{10000, 2000, 30000, 4000}, {30000, 10000, 30000, 6000}, {8000, 30000, 30000, 8000}}},
        {"SmallestHeight", {{10000, 2000, 20000, 4000}, {30000, 10000, 30000, 4000}, {8000, 30000, 10000, 4000}}},
        {"LargestHeight", {{10000, 2000, 20000, 8000}, {30000, 10000, 30000, 8000}, {8000, 30000, 10000, 8000}}},
    };
    for (const auto &c : cases) {
        Report r;
        Band *detail = r.addBand(Band::Detail);
        detail->setHeight(40000);
        const QList<Component *> labels = addLabels(detail, start);
        Shown s(r);
        // The order of the selection matters for SameWidth and SameHeight: the first label, 20 x 4
        // mm, is the model for the others.
        s.designer->session().setSelection(labels);
        s.trigger(c.action);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(geometry(labels[i]), c.expect[i]) << c.action << " " << i;
        // A single Undo must restore all three labels, whatever number of them the action changed.
        s.trigger("Undo");
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(geometry(labels[i]), start[i]) << c.action << " undone " << i;
    }

    // Front and back change the drawing order, one step each.
    Report r;
    // The list order is the drawing order, with the front at the end: a to the front gives b, c,
    // a, and then c to the back gives c, b, a.
    Band *detail = r.addBand(Band::Detail);
    auto *a = detail->add<Label>();
    auto *b = detail->add<Label>();
    auto *c = detail->add<Label>();
    Shown s(r);
    s.designer->session().setSelection({a});
    s.trigger("BringToFront");
    EXPECT_EQ(detail->componentList(), (QList<Component *>{b, c, a}));
    s.designer->session().setSelection({c});
    s.trigger("SendToBack");
    EXPECT_EQ(detail->componentList(), (QList<Component *>{c, b, a}));
    s.trigger("Undo");
    s.trigger("Undo");
    EXPECT_EQ(detail->componentList(), (QList<Component *>{a, b, c}));
}

// The detail band of an invoice as designed: columns reaching into the right margin are drawn
// whole, and a field narrower than "Pipeline.Field" shows its field name, cut with "…" only
// where even that is wider, so a row of narrow fields reads apart.
TEST(Canvas, FieldsInTheMarginAndNarrowFieldsReadWhole)
{
    Report r;
    // 210 mm less two margins of 22.5 leaves 165 mm to print on, while the last column runs from
    // 160 to 188 mm.
    r.setPaperWidth(210000);
    r.setMarginLeft(22500);
    r.setMarginRight(22500);
    Band *detail = r.addBand(Band::Detail);
    detail->setHeight(6000);
    // Whether a name fits depends on the text width, so the size is fixed at 8 points for every
    // field. The returned field belongs to the band.
    const auto feld = [&](const char *name, int left, int width) {
        auto *t = detail->add<DBText>();
        t->setDataPipeline(QStringLiteral("Vorgangspositionen"));
        t->setDataField(QLatin1String(name));
        t->setLeft(left);
        t->setTop(1000);
        t->setWidth(width);
        t->setHeight(4000);
        QFont f = t->font();
        f.setPointSizeF(8);
        t->setFont(f);
        return t;
    };
    DBText *menge = feld("Menge", 0, 14000);
    DBText *einheit = feld("Einheit", 14000, 3000);
    DBText *pos = feld("Pos", 20000, 60000);
    DBText *gesamt = feld("Gesamtpreis", 160000, 28000);
    Shown s(r);
    const double ppm = s.canvas()->zoom() * 96.0 / 25.4;
    EXPECT_GE(s.canvas()->width(), int(188 * ppm)) << "the column ending at 188 mm is not cut at the printable 165 mm";
    // The text the designer shows in place of a value that is known only when printing.
    const auto gezeigt = [&](const Component *c) { return s.session().designValue(*c).toString(); };
    EXPECT_EQ(gezeigt(pos), QStringLiteral("Vorgangspositionen.Pos")) << "room enough for the whole name";
    EXPECT_EQ(gezeigt(gesamt), QStringLiteral("Gesamtpreis"));
    EXPECT_EQ(gezeigt(menge), QStringLiteral("Menge"));
    EXPECT_TRUE(gezeigt(einheit).endsWith(QChar(0x2026))) << gezeigt(einheit).toStdString();
    // Without the closing "…" the rest must be the beginning of the field name, not of the
    // pipeline name.
    EXPECT_TRUE(QStringLiteral("Einheit").startsWith(gezeigt(einheit).chopped(1))) << gezeigt(einheit).toStdString();
}
