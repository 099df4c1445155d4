#pragma once

// The screen viewer of a report: shows the laid-out pages one at a time in a scroll box, at the
// whole page, the page width or a percentage. It keeps the pages of the last run, so zooming and
// regenerating never read the pipelines again.

#include "ReportPage.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QMenu;
class QScrollArea;

namespace report {

class Report;

class ReportViewer : public QWidget
{
    Q_OBJECT
public:
    enum ZoomSetting { WholePage, PageWidth, Percentage };
    Q_ENUM(ZoomSetting)
    // Limits of a percentage zoom.
    static constexpr int MinimumZoom = 10;
    static constexpr int MaximumZoom = 400;
    // Pixels of the grey border around the page.
    static constexpr int PageGap = 10;

    explicit ReportViewer(QWidget *parent = nullptr);
    ~ReportViewer() override;

    Report *report() const;
    void setReport(Report *report);

    // Lays the report out (every pass) and shows its first page. A failing run raises its error
    // and leaves the viewer empty.
    void generate();
    // Shows the pages given (the retained pages of a run).
    void setPages(const QList<ReportPage> &pages);
    const QList<ReportPage> &pages() const { return m_pages; }
    // Draws the shown page again from the retained pages.
    void regeneratePages();
    // Drops the pages: the viewer shows nothing.
    void reset();

    ZoomSetting zoomSetting() const { return m_zoomSetting; }
    void setZoomSetting(ZoomSetting setting);
    // A percentage zoom, kept within the limits.
    void setZoomPercentage(int percent);
    int zoomPercentage() const { return m_percentage; }
    // The zoom the page is shown at, in percent: for the whole page and the page width the one
    // that fits the scroll box.
    int calculatedZoom() const;

    int pageCount() const { return int(m_pages.size()); }
    // The page shown, from 1; 0 without pages.
    int currentPage() const { return m_current; }
    void gotoPage(int pageNo);
    void firstPage() { gotoPage(1); }
    void priorPage() { gotoPage(m_current - 1); }
    void nextPage() { gotoPage(m_current + 1); }
    void lastPage() { gotoPage(pageCount()); }

    QScrollArea *scrollBox() const { return m_scroll; }
    // The picture of the shown page as drawn (empty without pages).
    QPixmap shownPage() const;

    // The menu on a right click; none: no context menu. The viewer owns it.
    void setContextMenu(QMenu *menu);
    QMenu *contextMenu() const;

signals:
    void pageChanged(int pageNo);
    void zoomChanged(int percent);
    void pagesChanged();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void showPage();
    double screenDpi() const;

    QPointer<Report> m_report;
    QList<ReportPage> m_pages;
    int m_current = 0;
    ZoomSetting m_zoomSetting = WholePage;
    int m_percentage = 100;
    int m_shownZoom = 0;
    QScrollArea *m_scroll = nullptr;
    QLabel *m_page = nullptr;
    QPointer<QMenu> m_menu;
};

} // namespace report
