/*
 * Shows one page at a time out of a retained list, as a picture in a label inside a scroll area.
 * generate lays the report out and hands the result to setPages; changes of page, zoom or fitted
 * size end in showPage, which works out the zoom, renders the page and sizes the label. m_current
 * counts from 1 and is 0 exactly when m_pages is empty, which the indexing with m_current - 1
 * relies on.
 */
#include "ReportViewer.h"

#include "Report.h"
#include "ReportRenderer.h"
#include "ReportRun.h"

#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <cmath>
#include <algorithm>

namespace report {

ReportViewer::ReportViewer(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("ScrollBox"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setAlignment(Qt::AlignCenter);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_scroll->setFocusPolicy(Qt::StrongFocus);
    m_page = new QLabel;
    m_page->setObjectName(QStringLiteral("Page"));
    m_page->setContentsMargins(PageGap, PageGap, PageGap, PageGap);
    m_scroll->setWidget(m_page);
    // showPage sets the label's size itself; a resizable widget would be stretched to the viewport
    // instead.
    m_scroll->setWidgetResizable(false);
    layout->addWidget(m_scroll);
    setFocusPolicy(Qt::StrongFocus);
    // Qt emits customContextMenuRequested only under the CustomContextMenu policy, so the handler
    // below stays silent until setContextMenu installs a menu.
    setContextMenuPolicy(Qt::NoContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        if (m_menu)
            m_menu->popup(mapToGlobal(pos));
    });
}

ReportViewer::~ReportViewer() = default;

Report *ReportViewer::report() const
{
    return m_report;
}

void ReportViewer::setReport(Report *report)
{
    // Pages already shown stay until generate or reset. The guarded pointer turns null when the
    // report is deleted.
    m_report = report;
}

void ReportViewer::generate()
{
    // Emptied before the run, since an exception from it skips setPages and would leave the old
    // pages standing.
    reset();
    if (!m_report)
        return;
    ReportRun run(*m_report);
    setPages(run.run());
}

void ReportViewer::setPages(const QList<ReportPage> &pages)
{
    m_pages = pages;
    m_current = m_pages.isEmpty() ? 0 : 1;
    // Drawn before the signals go out, so their receivers find the new picture and page number in
    // place.
    showPage();
    emit pagesChanged();
    emit pageChanged(m_current);
}

void ReportViewer::regeneratePages()
{
    showPage();
}

void ReportViewer::reset()
{
    // An already empty viewer emits no signals.
    if (m_pages.isEmpty() && m_current == 0)
        return;
    setPages({});
}

void ReportViewer::setZoomSetting(ZoomSetting setting)
{
    m_zoomSetting = setting;
    showPage();
}

void ReportViewer::setZoomPercentage(int percent)
{
    m_percentage = std::clamp(percent, MinimumZoom, MaximumZoom);
    m_zoomSetting = Percentage;
    showPage();
}

double ReportViewer::screenDpi() const
{
    return logicalDpiX() > 0 ? logicalDpiX() : 96.0;
}

// Page sizes are in micrometres. At 96 dpi a page of 210000 x 297000 is about 794 x 1123 pixels;
// in a box of 800 x 600 the factors are 780/794 and 580/1123, the smaller is 0.516, and the result
// is 51.
int ReportViewer::calculatedZoom() const
{
    if (m_zoomSetting == Percentage)
        return m_percentage;
    int width = 0, height = 0;
    if (m_current > 0) {
        width = m_pages[m_current - 1].width;
        height = m_pages[m_current - 1].height;
    } else if (m_report) {
        const bool landscape = m_report->orientation() == Report::Landscape;
        width = landscape ? m_report->paperHeight() : m_report->paperWidth();
        height = landscape ? m_report->paperWidth() : m_report->paperHeight();
    }
    if (width <= 0 || height <= 0)
        return 100;
    const double scale = screenDpi() / 25400.0; // pixels per micrometre at 100 percent
    // The size without scroll bars, so the result does not depend on whether bars are showing now.
    const QSize box = m_scroll->maximumViewportSize();
    double factor = 0;
    if (m_zoomSetting == WholePage) {
        factor = std::min((box.width() - 2 * PageGap) / (width * scale), (box.height() - 2 * PageGap) / (height * scale));
    } else {
        // The page runs below the box, so its vertical scroll bar takes a share of the width.
        const int bar = m_scroll->verticalScrollBar()->sizeHint().width();
        factor = (box.width() - bar - 2 * PageGap) / (width * scale);
    }
    // Rounded down so that the page still fits. The small addend keeps a product such as
    // 56.99999999999999 from becoming 56 instead of 57. A box smaller than the gaps gives a
    // negative factor, which ends at the minimum.
    return std::clamp(int(std::floor(factor * 100.0 + 1e-9)), MinimumZoom, MaximumZoom);
}

void ReportViewer::gotoPage(int pageNo)
{
    // Of 5 pages, 9 gives 5 and 0 gives 1; without pages both limits are 0. Stepping past either
    // end therefore changes nothing and emits nothing.
    const int target = std::clamp(pageNo, pageCount() > 0 ? 1 : 0, pageCount());
    if (target == m_current)
        return;
    m_current = target;
    showPage();
    emit pageChanged(m_current);
}

QPixmap ReportViewer::shownPage() const
{
    return m_page->pixmap();
}

QMenu *ReportViewer::contextMenu() const
{
    return m_menu;
}

void ReportViewer::setContextMenu(QMenu *menu)
{
    // Setting the same menu again must not delete it.
    if (m_menu && m_menu != menu)
        delete m_menu;
    m_menu = menu;
    if (menu)
        menu->setParent(this, menu->windowFlags());
    setContextMenuPolicy(menu ? Qt::CustomContextMenu : Qt::NoContextMenu);
}

void ReportViewer::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_zoomSetting != Percentage)
        showPage();
}

void ReportViewer::showPage()
{
    const int zoom = calculatedZoom();
    if (m_current == 0) {
        m_page->clear();
        m_page->resize(0, 0);
    } else {
        // Rendered anew at the zoomed resolution, 48 dpi for 50 percent on a 96 dpi screen, rather
        // than scaling a finished picture.
        const QImage image = renderImage(m_pages[m_current - 1], screenDpi() * zoom / 100.0);
        m_page->setPixmap(QPixmap::fromImage(image));
        m_page->resize(image.width() + 2 * PageGap, image.height() + 2 * PageGap);
    }
    if (zoom != m_shownZoom) {
        // Stored before the signal, so a receiver that causes another showPage at this zoom does
        // not set it off again. The initial 0 is below every possible zoom, so the first call
        // emits.
        m_shownZoom = zoom;
        emit zoomChanged(zoom);
    }
}

} // namespace report
