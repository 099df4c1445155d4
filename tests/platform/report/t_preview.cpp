/*
 * Drives the viewer, the preview and the preview window with one small report of
 * PreviewReport::Pages pages. A report is set first and run next; only then are there pages to
 * show, list in the outline or print, and those retained pages stay as they are until the next
 * run. Expected zooms are worked out here from the page size and the scroll box rather than taken
 * from the viewer. Dialogs are answered by a ScriptedResponder, and printed pages are checked in a
 * PDF file or on a RecordingDevice.
 */
#include "RecordingDevice.h"
#include "PreviewReport.h"
#include "TestFiles.h"

#include "platform/report/Preview.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/PrintDevice.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/DialogSeam.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QToolBar>
#include <QTreeWidget>
#include <cmath>
#include <gtest/gtest.h>

using namespace report;
using testsupport::PreviewReport;

namespace {

// Pixels of the report's A4 page at 100 percent on this screen.
QSizeF pagePixels(const QWidget &w)
{
    // Millimetres over 25.4 give inches, so at 96 dpi the page is about 793.7 by 1122.5 pixels.
    const double dpi = w.logicalDpiX();
    return QSizeF(210.0 / 25.4 * dpi, 297.0 / 25.4 * dpi);
}

int floorPercent(double factor)
{
    // The small addition keeps a product just under a whole number from losing a percent: 0.29 *
    // 100.0 is 28.999999999999996 in a double and still gives 29.
    return int(std::floor(factor * 100.0 + 1e-9));
}

} // namespace

TEST(ReportPreview, TheViewerShowsOnePageAtTheWholePageThePageWidthOrAPercentageWithinItsLimits)
{
    PreviewReport r;
    ReportViewer viewer;
    viewer.resize(700, 900);
    viewer.show();
    viewer.setReport(&r.report);
    viewer.generate();
    ASSERT_EQ(viewer.pageCount(), PreviewReport::Pages);
    EXPECT_EQ(viewer.currentPage(), 1);

    const QSizeF page = pagePixels(viewer);
    const QSize box = viewer.scrollBox()->maximumViewportSize();
    // The tighter of the two directions decides, after a gap is taken off on both sides of the
    // page. Rounding down keeps the page inside the box, where rounding up could push it over the
    // edge.
    const int whole = floorPercent(std::min((box.width() - 2 * ReportViewer::PageGap) / page.width(),
                                            (box.height() - 2 * ReportViewer::PageGap) / page.height()));
    EXPECT_EQ(viewer.zoomSetting(), ReportViewer::WholePage);
    EXPECT_EQ(viewer.calculatedZoom(), whole);
    // The shown picture is the page at that zoom, so it fits the box.
    EXPECT_NEAR(viewer.shownPage().height(), page.height() * whole / 100.0, 2.0);
    EXPECT_LE(viewer.shownPage().height() + 2 * ReportViewer::PageGap, box.height());

    viewer.setZoomSetting(ReportViewer::PageWidth);
    // At 700 by 900 the window is wider in proportion than A4, so the height limits the whole page
    // and fitting the width alone allows a larger zoom.
    EXPECT_GT(viewer.calculatedZoom(), whole);
    EXPECT_LE(viewer.shownPage().width() + 2 * ReportViewer::PageGap, box.width());

    // 5 and 1000 lie outside the limits and end at the nearest one; 150 passes through unchanged.
    // Setting a percentage also leaves the page width mode set above.
    const struct { int asked, shown; } zooms[] = {{150, 150}, {5, ReportViewer::MinimumZoom}, {1000, ReportViewer::MaximumZoom}};
    for (const auto &z : zooms) {
        viewer.setZoomPercentage(z.asked);
        EXPECT_EQ(viewer.zoomSetting(), ReportViewer::Percentage);
        EXPECT_EQ(viewer.calculatedZoom(), z.shown) << z.asked;
    }

    // One page at a time, never past the ends.
    const struct { void (ReportViewer::*step)(); int page; } steps[] = {
        {&ReportViewer::nextPage, 2}, {&ReportViewer::lastPage, 3}, {&ReportViewer::nextPage, 3},
        {&ReportViewer::priorPage, 2}, {&ReportViewer::firstPage, 1}, {&ReportViewer::priorPage, 1}};
    // The steps build on each other, each starting from the page the one before left. The second
    // nextPage starts on page 3 and the last priorPage on page 1, so both must stay put.
    for (const auto &s : steps) {
        (viewer.*s.step)();
        EXPECT_EQ(viewer.currentPage(), s.page);
    }
}

TEST(ReportPreview, TheViewerKeepsThePagesOfItsLastRunAndAFailedRunLeavesItEmpty)
{
    PreviewReport r;
    ReportViewer viewer;
    viewer.setReport(&r.report);
    viewer.generate();
    r.setText(1, QStringLiteral("Geändert"));
    // This works from the retained pages and does not read the report again, so the old text is
    // still there until generate() runs.
    viewer.regeneratePages();
    EXPECT_TRUE(viewer.pages().first().texts().contains(QStringLiteral("Zeile 1")));
    viewer.generate();
    EXPECT_TRUE(viewer.pages().first().texts().contains(QStringLiteral("Geändert")));

    // The failing run comes after a good one on purpose: the earlier pages must go too. Pages
    // count from 1, so a current page of 0 means there is none.
    r.text(QStringLiteral("GIBT_ES_NICHT"));
    EXPECT_THROW(viewer.generate(), ReportError);
    EXPECT_EQ(viewer.pageCount(), 0);
    EXPECT_EQ(viewer.currentPage(), 0);
    EXPECT_TRUE(viewer.shownPage().isNull());
}

TEST(ReportPreview, ThePreviewHasItsToolbarInADockAnOutlineOfPagesAndAContextMenu)
{
    PreviewReport r;
    QWidget window;
    window.resize(800, 900);
    auto *layout = new QVBoxLayout(&window);
    Preview *preview = createPreview(&window);
    layout->addWidget(preview);
    window.show();

    ASSERT_NE(preview->printButton(), nullptr);
    ASSERT_NE(preview->closeButton(), nullptr);
    EXPECT_EQ(preview->toolbar()->actions().indexOf(preview->printButton()), 0);
    EXPECT_EQ(preview->toolbar()->actions().last(), preview->closeButton());

    preview->setReport(&r.report);
    preview->beforePreview();
    EXPECT_NE(preview->viewer()->contextMenu(), nullptr);
    EXPECT_EQ(preview->viewer()->contextMenuPolicy(), Qt::CustomContextMenu);
    preview->viewer()->setContextMenu(nullptr);
    EXPECT_EQ(preview->viewer()->contextMenuPolicy(), Qt::NoContextMenu);

    // The outline: one node per page, which shows its page.
    preview->printToPreview();
    ASSERT_EQ(preview->outline()->topLevelItemCount(), PreviewReport::Pages);
    EXPECT_TRUE(preview->isOutlineShown());
    QTreeWidgetItem *third = preview->outline()->topLevelItem(2);
    EXPECT_EQ(third->text(0), QStringLiteral("Seite 3"));
    // Emitting the tree's signal stands in for a mouse click and needs no pixel position. Item
    // index 2 is page 3, as items count from 0.
    emit preview->outline()->itemClicked(third, 0);
    EXPECT_EQ(preview->viewer()->currentPage(), 3);
    r.report.setOutlineVisible(false);
    // The report's outline setting takes effect with a new run, which also has to clear the nodes
    // of the previous one.
    preview->printToPreview();
    EXPECT_EQ(preview->outline()->topLevelItemCount(), 0);
    EXPECT_FALSE(preview->isOutlineShown());

    // The dock at each side of the preview.
    QApplication::processEvents();
    const struct { Qt::ToolBarArea area; Qt::Orientation orientation; } sides[] = {
        {Qt::BottomToolBarArea, Qt::Horizontal}, {Qt::LeftToolBarArea, Qt::Vertical},
        {Qt::RightToolBarArea, Qt::Vertical}, {Qt::TopToolBarArea, Qt::Horizontal}};
    for (const auto &s : sides) {
        preview->setDockAlignment(s.area);
        // Lays the widgets out at once; otherwise the rectangles read next could still be those of
        // the side before.
        preview->layout()->activate();
        const QRect dock = preview->toolbarDock()->geometry();
        // The viewer's parent is measured because a widget's geometry is relative to its own
        // parent, so the viewer's rectangle could not be compared with the dock's.
        const QRect view = preview->viewer()->parentWidget()->geometry();
        EXPECT_EQ(preview->dockAlignment(), s.area);
        EXPECT_EQ(preview->toolbar()->orientation(), s.orientation);
        // QRect's bottom() and right() are the last pixel inside: a view 800 high from 0 ends at
        // 799, and a dock right below it starts at 800.
        switch (s.area) {
        case Qt::BottomToolBarArea: EXPECT_GE(dock.top(), view.bottom()); break;
        case Qt::LeftToolBarArea: EXPECT_LE(dock.right(), view.left()); break;
        case Qt::RightToolBarArea: EXPECT_GE(dock.left(), view.right()); break;
        default: EXPECT_LE(dock.bottom(), view.top()); break;
        }
    }
    preview->setToolbarShown(false);
    EXPECT_FALSE(preview->isToolbarShown());
}

TEST(ReportPreview, ThePrintButtonPrintsTheShownPagesAfterThePrintDialog)
{
    PreviewReport r;
    r.report.setDocumentName(QStringLiteral("Zeilenliste"));
    Preview *preview = createPreview(nullptr);
    std::unique_ptr<Preview> owner(preview);
    preview->setReport(&r.report);
    preview->printToPreview();

    testsupport::TempFolder folder;
    const QString pdf = folder.path() + QStringLiteral("/druck.pdf");
    {
        // The block ends this responder before another one is set up further down.
        ferolt::ui::ScriptedResponder dialogs;
        dialogs.queue(ferolt::ui::ButtonCancel);
        EXPECT_FALSE(preview->print());
        EXPECT_EQ(dialogs.last().kind, ferolt::ui::DialogKind::Print);
        EXPECT_EQ(dialogs.last().instruction, QStringLiteral("Zeilenliste"));
        EXPECT_FALSE(QFile::exists(pdf));

        ferolt::ui::DialogAnswer ok;
        ok.result = ferolt::ui::ButtonOk;
        ok.files << pdf;
        dialogs.queue(ok);
        preview->printButton()->trigger();
    }
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The line break in the pattern keeps the PDF's page tree, "/Type /Pages", out of the count.
    EXPECT_EQ(file.readAll().count("/Type /Page\n"), PreviewReport::Pages);

    // On the print device the report's job and the retained pages, not a new run.
    RecordingDevice device;
    preview->setPrintDevice(&device);
    // Changed after the run, so a print that ran the report again would show the new text instead
    // of "Zeile 1".
    r.setText(1, QStringLiteral("Geändert"));
    ferolt::ui::ScriptedResponder dialogs(ferolt::ui::ButtonOk);
    EXPECT_TRUE(preview->print());
    ASSERT_EQ(device.printed.size(), PreviewReport::Pages);
    EXPECT_TRUE(device.printed.first().texts().contains(QStringLiteral("Zeile 1")));
    EXPECT_EQ(device.job.documentName, QStringLiteral("Zeilenliste"));
}

namespace {

class MarkedPreview : public Preview
{
public:
    using Preview::Preview;
    QAction *mark = nullptr;

protected:
    void createToolbarItems() override
    {
        // The base class adds its buttons first, which makes the mark the last action. A virtual
        // call from Preview's own constructor would not reach this override, so it has to be
        // called on the finished object.
        Preview::createToolbarItems();
        mark = toolbar()->addAction(QStringLiteral("Markiert"));
    }
};

} // namespace

TEST(ReportPreview, EveryPreviewIsOfTheRegisteredClassTheWindowsOneIncluded)
{
    registerPreviewPlugin([](QWidget *parent) { return new MarkedPreview(parent); });
    // Takes the class out again even when an ASSERT leaves the test early, so that later tests get
    // the plain preview. On the normal path it runs after the explicit call below, as a second
    // one.
    struct Unregister
    {
        ~Unregister() { unregisterPreviewPlugin(); }
    } unregister;
    EXPECT_TRUE(hasPreviewPlugin());

    PreviewReport r;
    // The window makes its preview itself, so the class must be registered before this line.
    PreviewWindow window;
    auto *marked = dynamic_cast<MarkedPreview *>(window.preview());
    ASSERT_NE(marked, nullptr);
    ASSERT_NE(marked->mark, nullptr);
    EXPECT_EQ(marked->toolbar()->actions().last(), marked->mark);
    window.showReport(r.report);
    EXPECT_EQ(window.preview()->viewer()->pageCount(), PreviewReport::Pages);
    window.show();
    // Closing by the button counts as accepting the dialog, not as rejecting it.
    window.preview()->closeButton()->trigger();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.result(), QDialog::Accepted);

    unregisterPreviewPlugin();
    std::unique_ptr<Preview> plain(createPreview(nullptr));
    EXPECT_EQ(dynamic_cast<MarkedPreview *>(plain.get()), nullptr);
}
