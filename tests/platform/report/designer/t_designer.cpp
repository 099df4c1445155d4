// The designer's frame: names the program configures by, palette, zoom, sub-report tabs,
// context menus and renames.

#include "DesignerTestUtil.h"

#include "platform/report/Band.h"
#include "platform/report/DataComponents.h"
#include "platform/report/GraphicComponents.h"
#include "platform/report/SubReport.h"
#include "platform/report/TextComponents.h"
#include "platform/report/designer/DesignGeometry.h"
#include "platform/report/designer/DesignSession.h"
#include "platform/report/designer/ReportTree.h"
#include "platform/ui/DialogSeam.h"

#include <QApplication>
#include <QDialog>
#include <QContextMenuEvent>
#include <QDockWidget>
#include <QLineEdit>
#include <QTimer>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QToolBar>
#include <QUndoStack>
#include <gtest/gtest.h>

using namespace report;
using designertest::Shown;

TEST(Designer, FrameHasTheNamesTheProgramConfiguresBy)
{
    // One detail band is all the report holds; the frame, its menus and its bars are looked up by
    // object name on the shown designer.
    Report r;
    r.addBand(Band::Detail);
    Shown s(r);
    for (const char *menu : {"mnuFile", "mnuEdit", "mnuView", "mnuReport", "mnuHelp"})
        EXPECT_TRUE(s.designer->findChild<QMenu *>(QString::fromLatin1(menu))) << menu;
    // The y position of each bar goes in here in the order of the list below, so indexes 0 to 3
    // are the component row, 4 and 5 Edit and Format, 6 to 9 the arrangement bars. A bar added to
    // or moved in that list shifts the indexes used further down.
    QStringList rows;
    for (const char *bar : {"Standard", "StandardComponents", "DataComponents", "AdvancedComponents", "Edit", "Format", "Align",
                            "Size", "Nudge", "Draw"}) {
        auto *t = s.designer->findChild<QToolBar *>(QString::fromLatin1(bar));
        // ASSERT leaves the test on a missing bar, so the calls on t below do not run on a null
        // pointer.
        ASSERT_TRUE(t) << bar;
        EXPECT_TRUE(t->isVisible()) << bar;
        rows << QString::number(t->y());
    }
    // Three rows: the components beside Standard, Edit with Format, then the arrangement bars.
    EXPECT_EQ(rows.mid(0, 4), QStringList(4, rows[0]));
    EXPECT_EQ(rows[4], rows[5]);
    EXPECT_EQ(rows.mid(6), QStringList(4, rows[6]));
    // The rows were kept as text for the list comparisons. Their order must be compared as
    // numbers, since as text "100" would sort before "28".
    EXPECT_LT(rows[0].toInt(), rows[4].toInt());
    EXPECT_LT(rows[4].toInt(), rows[6].toInt());
    for (const char *dock : {"DataTreeWindow", "ReportTreeWindow"})
        EXPECT_TRUE(s.designer->findChild<QDockWidget *>(QString::fromLatin1(dock))) << dock;
    for (const char *a : {"New", "Open", "Save", "Undo", "Redo", "mniViewReportTree", "mniViewDataTree", "mniViewShowData"})
        EXPECT_TRUE(s.designer->action(QString::fromLatin1(a))) << a;
    EXPECT_EQ(s.designer->action(QStringLiteral("Undo"))->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    EXPECT_EQ(s.designer->action(QStringLiteral("Redo"))->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Y));
    auto *tabs = s.designer->findChild<QTabWidget *>(QStringLiteral("tabsDesigner"));
    ASSERT_TRUE(tabs);
    // Each entry joins the caption the user reads with the object name, so "Design/tabDesign"
    // fails when either changes or when the tabs swap places.
    QStringList tabNames;
    for (int i = 0; i < tabs->count(); ++i)
        tabNames << tabs->tabText(i) + QLatin1Char('/') + tabs->widget(i)->objectName();
    EXPECT_EQ(tabNames, (QStringList{QStringLiteral("Berechnungen/tabCode"), QStringLiteral("Design/tabDesign"),
                                     QStringLiteral("Vorschau/tabPreview")}));
    EXPECT_EQ(tabs->currentWidget()->objectName(), QStringLiteral("tabDesign"));

    // The palette offers what the owner allows.
    s.designer->setPaletteKinds({QStringLiteral("Label"), QStringLiteral("DBText")});
    EXPECT_TRUE(s.designer->action(QStringLiteral("palLabel"))->isVisible());
    // The sub-report action is still found by its name after the call: a kind left out of the list
    // is hidden, not removed.
    EXPECT_FALSE(s.designer->action(QStringLiteral("palSubReport"))->isVisible());
}

// Asks for zoom factors beyond both limits and expects the nearest limit back, then fits the page
// to a window of known size.
TEST(Designer, ZoomStaysBetweenQuarterAndFourfoldAndFits)
{
    Report r;
    r.addBand(Band::Detail)->setHeight(50000);
    Shown s(r);
    // The A4 width of 210000 micrometres less two default margins of 6350 leaves 197300. At 96
    // pixels per 25400 micrometres that is about 745.7 pixels, and about 2982.8 at the upper limit
    // of 4.
    const double full = 197300 * 96 / 25400.0; // printable A4 width in pixels at 100 %
    s.designer->setZoom(10);
    EXPECT_DOUBLE_EQ(s.canvas()->zoom(), 4.0);
    // The canvas must really grow with the clamped factor, not just report it; two pixels are left
    // for rounding.
    EXPECT_NEAR(s.canvas()->width(), full * 4, 2);
    s.designer->setZoom(0.1);
    EXPECT_DOUBLE_EQ(s.canvas()->zoom(), 0.25);
    s.designer->resize(1200, 800);
    // Lets the pending resize and layout events run, so that the fit below measures the new size
    // of the scroll area and not the old one.
    QCoreApplication::processEvents();
    s.designer->fitWidth();
    // A QScrollArea puts a viewport between itself and its content, which is why the canvas has to
    // go up two parents.
    auto *scroll = s.canvas()->parentWidget()->parentWidget();
    // The 30 pixels leave room for what the fit does not fill, such as the frame or a scroll bar.
    EXPECT_NEAR(s.canvas()->width(), scroll->width(), 30);
    s.designer->fitPage();
    EXPECT_LE(s.canvas()->height(), scroll->height());
}

// Checks the conversion between micrometres and pixels and the grid snapping on plain numbers,
// without a designer window.
TEST(Designer, GeometryConvertsAndSnaps)
{
    struct Case
    {
        double zoom;
        int micrometres;
        // The pixel counts are rounded to the nearest whole: 1000 micrometres at zoom 1 are 3.78
        // pixels and give 4, at zoom 4 they are 15.12 and give 15.
        int pixels;
    } cases[] = {{1.0, 25400, 96}, {2.0, 25400, 192}, {0.25, 25400, 24}, {4.0, 1000, 15}, {1.0, 1000, 4}};
    for (const Case &c : cases) {
        const designer::DesignScale scale(c.zoom);
        EXPECT_EQ(scale.toPixels(c.micrometres), c.pixels) << c.zoom;
        // The way back divides by the zoom, so the same 96 pixels are 25400 micrometres at zoom 1,
        // 6350 at zoom 4 and 101600 at zoom 0.25.
        EXPECT_EQ(scale.toMicrometres(96.0), int(std::lround(25400 / c.zoom))) << c.zoom;
    }
    // One pixel at zoom 1 is 25400 / 96 = 264.58 micrometres, rounded to 265; at zoom 4 it is
    // 66.1, rounded to 66.
    EXPECT_EQ(designer::DesignScale(1.0).pixelStep(), 265);
    EXPECT_EQ(designer::DesignScale(4.0).pixelStep(), 66);
    EXPECT_EQ(designer::DesignScale(1.0).toPixels(QRect(1000, 1000, 1000, 1000)), QRect(4, 4, 4, 4));
    // Snapping goes to the nearest multiple of the grid: 2999 is closer to 2000, 3001 is closer to
    // 4000.
    EXPECT_EQ(designer::snapToGrid(2999, 2000), 2000);
    EXPECT_EQ(designer::snapToGrid(3001, 2000), 4000);
    // Below zero the nearest multiple counts as well: -1200 is 0.6 grid steps and goes to -2000,
    // where cutting off would give 0.
    EXPECT_EQ(designer::snapToGrid(-1200, 2000), -2000);
    // A grid of 0 means no snapping, and the value comes back as it went in.
    EXPECT_EQ(designer::snapToGrid(1234, 0), 1234);
    // Each axis snaps by itself: 999 falls to 0 while 1001 rises to 2000.
    EXPECT_EQ(designer::snapToGrid(QPoint(999, 1001), 2000), QPoint(0, 2000));
}

TEST(Designer, SubReportOpensItsReportOnAFurtherTab)
{
    Report r;
    Band *detail = r.addBand(Band::Detail);
    auto *sub = detail->add<SubReport>(QStringLiteral("SubReportPositionen"));
    sub->setWidth(100000);
    sub->setHeight(8000);
    // The child report needs a band of its own, because the label further down is placed in it.
    sub->childReport()->addBand(Band::Detail);
    Shown s(r);
    // The point is given in millimetres from the band's corner and has to hit the sub-report,
    // which was made 100 mm wide and 8 mm high for this.
    QTest::mouseDClick(s.canvas(), Qt::LeftButton, {}, s.at(detail, 10, 4));
    auto *tabs = s.designer->findChild<QTabWidget *>(QStringLiteral("tabsReports"));
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("SubReportPositionen"));
    // From here on s.canvas() is the canvas of the new tab, so later clicks land in the child
    // report. The report tree has to follow the same switch.
    EXPECT_EQ(&s.canvas()->report(), sub->childReport());
    EXPECT_EQ(s.designer->reportTree()->shownReport(), sub->childReport());

    // A label placed there belongs to the sub-report's report and gets a name free in both.
    detail->add<Label>(QStringLiteral("Label1"));
    // Triggering the palette action picks the kind to place; the component comes into being with
    // the click that follows.
    s.trigger("palLabel");
    s.click(s.at(sub->childReport()->band(Band::Detail), 5, 2));
    ASSERT_EQ(sub->childReport()->band(Band::Detail)->componentList().size(), 1);
    // Label1 would be free in the child report, which is still empty, but the outer report has
    // just taken it, so the search goes on to Label2.
    EXPECT_EQ(sub->childReport()->band(Band::Detail)->componentList().first()->name(), QStringLiteral("Label2"));
    // The undo is triggered while the child's tab is in front and must still reach the placement
    // made there.
    s.trigger("Undo");
    EXPECT_TRUE(sub->childReport()->band(Band::Detail)->componentList().isEmpty());
}

TEST(Designer, ContextMenusByKeyWithTheOwnersChanges)
{
    Report r;
    Band *detail = r.addBand(Band::Detail);
    auto *image = detail->add<DBImage>();
    auto *label = detail->add<Label>();
    Shown s(r);
    // Lists the object names of the menu's entries in order, without separators. An object without
    // a menu gives an empty list too, so the cases that expect no menu compare contextMenuFor with
    // nullptr instead.
    auto keys = [&](ReportObject *o) {
        QStringList list;
        if (QMenu *m = s.designer->contextMenuFor(o))
            for (QAction *a : m->actions())
                if (!a->isSeparator())
                    list << a->objectName();
        return list;
    };
    // Every control has the common items, then those of its kind.
    const QStringList common{QStringLiteral("BringToFront"), QStringLiteral("SendToBack"), QStringLiteral("Visible"), QStringLiteral("Position...")};
    // Each row holds the entries that follow the common ones, in menu order. Shape has none, so
    // its menu must be exactly the common list.
    const std::pair<const char *, QStringList> kinds[] = {
        {"Label", {"AutoSize", "WordWrap"}},
        {"DBText", {"AutoSize", "WordWrap", "DisplayFormat...", "BlankWhenZero"}},
        {"Variable", {"AutoSize", "WordWrap", "DisplayFormat..."}},
        {"Memo", {"Stretch"}},
        {"DBMemo", {"Stretch"}},
        {"RichText", {"Stretch", "Edit...", "MailMerge"}},
        {"Image", {"Stretch", "KeepAspect", "Center", "LoadPicture..."}},
        {"DBImage", {"Stretch", "KeepAspect", "Center", "GraphicType"}},
        {"Shape", {}},
    };
    for (const auto &[kind, own] : kinds) {
        // The component is made by the session from its kind's name, so the loop also fails for a
        // kind the session cannot create.
        Component *c = s.designer->session().placeComponent(QString::fromLatin1(kind), detail, QRect());
        EXPECT_EQ(keys(c), common + own) << kind;
    }
    // A band does not share the common items of the controls: it has no stacking order entries and
    // no position, but a height.
    EXPECT_EQ(keys(detail), (QStringList{QStringLiteral("Visible"), QStringLiteral("StaticHeight"), QStringLiteral("Height...")}));

    // The graphic type is one undo step.
    s.designer->contextMenuFor(image)->findChild<QAction *>(QStringLiteral("PNG"))->trigger();
    EXPECT_EQ(image->graphicType(), QStringLiteral("PNG"));
    s.trigger("Undo");
    // An empty string is the state before the choice, so undo has to return to no type at all.
    EXPECT_EQ(image->graphicType(), QString());
    s.designer->session().clearSelection();

    // These removals belong to one object each: the image loses a single entry, the label its
    // whole menu.
    s.designer->removeContextMenuItem(image, QStringLiteral("GraphicType"));
    s.designer->removeContextMenu(label);
    // The hook gets the finished menu of whatever object is asked for. actions() returns a list of
    // its own, so taking an action out of the menu does not disturb the loop.
    s.designer->setContextMenuHook([](ReportObject *, QMenu *m) {
        for (QAction *a : m->actions())
            if (a->objectName() == QStringLiteral("SendToBack"))
                m->removeAction(a);
    });
    // Both changes show together: SendToBack is gone through the hook, GraphicType through the
    // removal for this image, and the remaining order is kept.
    EXPECT_EQ(keys(image), (QStringList{QStringLiteral("BringToFront"), QStringLiteral("Visible"), QStringLiteral("Position..."),
                                        QStringLiteral("Stretch"), QStringLiteral("KeepAspect"), QStringLiteral("Center")}));
    EXPECT_EQ(s.designer->contextMenuFor(label), nullptr);
    // Locking a band against design takes away its whole menu, though nothing was removed for it.
    detail->setDesignLocked(true);
    EXPECT_EQ(s.designer->contextMenuFor(detail), nullptr);

    // "Visible" hides through one step.
    s.designer->session().setSelection({image});
    s.designer->contextMenuFor(image)->findChild<QAction *>(QStringLiteral("Visible"))->trigger();
    EXPECT_FALSE(image->isVisible());
}

TEST(Designer, RenamesKeepScriptReferencesAndRefuseBadNames)
{
    Report r;
    Band *detail = r.addBand(Band::Detail);
    auto *label = detail->add<Label>(QStringLiteral("LabelSumme"));
    detail->add<Label>(QStringLiteral("LabelTitel"));
    auto *variable = detail->add<Variable>(QStringLiteral("VariableA"));
    // LabelSummeX begins with the name that is about to change. It is there to show that
    // references are replaced as whole identifiers and not as pieces of text.
    variable->setCalculation(QStringLiteral("Value = LabelSumme.caption + LabelSummeX;"));
    r.setCode(QStringLiteral("function DetailBandBeforePrint() { LabelSumme.visible = true; }"));
    auto *sub = detail->add<SubReport>();
    // This name lives in the child report and serves below as a name that is taken although the
    // outer report does not have it.
    sub->childReport()->addBand(Band::Detail)->add<Label>(QStringLiteral("LabelInnen"));
    sub->childReport()->setCode(QStringLiteral("LabelSumme.caption = '';"));
    Shown s(r);
    auto &session = s.designer->session();

    struct Case
    {
        const char *name;
        // Refused are, in order: an empty name, one that starts with a digit, one with a blank,
        // one taken in the same report, one taken in the sub-report, and a letter outside ASCII.
        bool ok;
    } refused[] = {{"", false}, {"1 x", false}, {"Label Summe", false}, {"LabelTitel", false}, {"LabelInnen", false}, {"ä", false}};
    for (const Case &c : refused)
        EXPECT_EQ(session.renameComponent(label, QString::fromUtf8(c.name)), c.ok) << c.name;
    // A refused rename must leave nothing on the undo stack, or the user would get an undo step
    // without effect.
    EXPECT_EQ(session.undoStack().count(), 0);

    ASSERT_TRUE(session.renameComponent(label, QStringLiteral("LabelGesamt")));
    EXPECT_EQ(label->name(), QStringLiteral("LabelGesamt"));
    EXPECT_EQ(variable->calculation(), QStringLiteral("Value = LabelGesamt.caption + LabelSummeX;"));
    EXPECT_EQ(r.code(), QStringLiteral("function DetailBandBeforePrint() { LabelGesamt.visible = true; }"));
    EXPECT_EQ(sub->childReport()->code(), QStringLiteral("LabelGesamt.caption = '';"));
    // The name and the script texts of both reports change in one step, so a single undo has to
    // bring them back together.
    s.trigger("Undo");
    EXPECT_EQ(label->name(), QStringLiteral("LabelSumme"));
    EXPECT_EQ(sub->childReport()->code(), QStringLiteral("LabelSumme.caption = '';"));

    // From the report tree: a taken name is refused with the message.
    ferolt::ui::ScriptedResponder answers(ferolt::ui::ButtonOk);
    s.designer->reportTree()->setCurrentItem(s.designer->reportTree()->itemOf(label));
    // The handler is set before the trigger, because the lines after the trigger run once the
    // rename dialog has closed again.
    designertest::onNextDialog([](QDialog *dialog) {
        dialog->findChild<QLineEdit *>(QStringLiteral("edtName"))->setText(QStringLiteral("LabelTitel"));
        dialog->accept();
    });
    s.designer->reportTree()->contextMenu()->findChild<QAction *>(QStringLiteral("mniRename"))->trigger();
    // Exactly one message is expected; its text is checked next, and the label must have kept its
    // name.
    ASSERT_EQ(answers.requests().size(), 1);
    EXPECT_EQ(answers.last().text, QStringLiteral("Der Name ist ungültig oder bereits vergeben."));
    EXPECT_EQ(label->name(), QStringLiteral("LabelSumme"));
}

TEST(Designer, ShowsItselfModalAndEmbedded)
{
    Report r;
    r.addBand(Band::Detail);
    auto designer = std::make_unique<designer::ReportDesigner>(r);
    designertest::onNextDialog([](QDialog *dialog) {
        // For the modal run the designer sits inside a dialog, where it can be found as a child.
        EXPECT_TRUE(dialog->findChild<designer::ReportDesigner *>());
        dialog->findChild<QAction *>(QStringLiteral("mniFileClose"))->trigger();
    });
    // Closing gives 0: the designer has no OK of its own.
    EXPECT_EQ(designer->showModal(), QDialog::Rejected);
    // After the modal run the designer has no parent again, so the dialog does not take it along
    // and the same object can be embedded next.
    EXPECT_EQ(designer->parentWidget(), nullptr);

    QWidget panel;
    designer->embedIn(&panel);
    panel.show();
    EXPECT_EQ(designer->parentWidget(), &panel);
    EXPECT_TRUE(designer->isVisible());
    // The panel is destroyed before the unique_ptr and deletes its children, so a pointer still
    // held there would be deleted a second time.
    designer.release()->setParent(&panel); // the panel owns it now
}

TEST(Designer, ReportTreeMenuFollowsTheOwnersHookAndTheDeleteFilter)
{
    Report r;
    Band *detail = r.addBand(Band::Detail);
    auto *kept = detail->add<Label>(QStringLiteral("LabelFest"));
    kept->setTag(1);
    auto *free = detail->add<Label>(QStringLiteral("LabelFrei"));
    Shown s(r);
    // The filter answers whether a component may be deleted; tag 1 marks the one that must stay.
    s.session().setDeleteFilter([](Component *c) { return c->tag() != 1; });
    auto *tree = s.designer->reportTree();
    // The menu is fetched once and used to the end. What the hook changes on its argument is read
    // back through this pointer.
    QMenu *menu = tree->contextMenu();
    QStringList keys;
    for (QAction *a : menu->actions())
        keys << a->objectName();
    EXPECT_EQ(keys, (QStringList{QStringLiteral("mniObjectInspector"), QStringLiteral("mniNew"), QStringLiteral("mniRename"),
                                 QStringLiteral("mniDelete"), QStringLiteral("mniCalculations")}));
    int opened = 0;
    tree->setMenuAboutToShow([&](QMenu *m, ReportObject *object) {
        ++opened;
        m->findChild<QAction *>(QStringLiteral("mniRename"))->setVisible(false);
        m->findChild<QAction *>(QStringLiteral("mniDelete"))->setEnabled(object != kept);
    });
    tree->setCurrentItem(tree->itemOf(kept));
    // The centre is in viewport coordinates, which is why the event goes to the viewport and
    // carries the mapped global position beside it.
    const QPoint at = tree->visualItemRect(tree->itemOf(kept)).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, tree->viewport()->mapToGlobal(at));
    QApplication::sendEvent(tree->viewport(), &event);
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(menu->findChild<QAction *>(QStringLiteral("mniDelete"))->isEnabled());
    // The event left the menu open; it is closed before its actions are triggered directly.
    menu->hide();

    // Deleting from the tree asks the delete filter too.
    menu->findChild<QAction *>(QStringLiteral("mniDelete"))->setEnabled(true);
    // A disabled QAction ignores trigger(), so the action was enabled again first. What keeps the
    // label now is the delete filter alone.
    menu->findChild<QAction *>(QStringLiteral("mniDelete"))->trigger();
    EXPECT_EQ(detail->componentList().size(), 2);
    tree->setCurrentItem(tree->itemOf(free));
    menu->findChild<QAction *>(QStringLiteral("mniDelete"))->trigger();
    EXPECT_EQ(detail->componentList(), QList<Component *>{kept});
    // "Neu" on a band places a label there.
    tree->setCurrentItem(tree->itemOf(detail));
    menu->findChild<QAction *>(QStringLiteral("mniNew"))->trigger();
    EXPECT_EQ(detail->componentList().size(), 2);
    EXPECT_EQ(detail->componentList().last()->kind(), QStringLiteral("Label"));
    // The object inspector item shows and hides the inspector.
    QWidget *inspector = s.designer->findChild<QWidget *>(QStringLiteral("ObjectInspector"));
    // isVisibleTo tells whether the inspector would show if the designer did, so the result does
    // not depend on the window's own state.
    const bool before = inspector->isVisibleTo(s.designer.get());
    menu->findChild<QAction *>(QStringLiteral("mniObjectInspector"))->trigger();
    EXPECT_NE(inspector->isVisibleTo(s.designer.get()), before);
}
