#pragma once

// One run of a report: the layout that walks the pipelines through the bands into retained
// pages. It passes twice, so page numbers "n von N" know the page count, and again (at most
// twice more) while page handlers that depend on the count change it.

#include "ReportPage.h"

#include <functional>
#include <memory>

namespace report {

class Component;
class Report;

class ReportRun
{
public:
    explicit ReportRun(Report &report);
    ~ReportRun();
    ReportRun(const ReportRun &) = delete;
    ReportRun &operator=(const ReportRun &) = delete;

    Report &report() const;

    // Page events of every pass. Start page runs before anything of the page is laid out (band
    // heights and component visibility set there apply to the page); end page runs when the page
    // is full and may add drawing commands to it.
    using PageHandler = std::function<void(ReportRun &)>;
    void setOnStartPage(PageHandler handler);
    void setOnEndPage(PageHandler handler);

    // Lays out every page. A layout error (unknown pipeline or field) raises ReportError naming
    // the component; a failing or runaway script ReportScriptError naming the calculation or
    // event (the report's scripts run in an engine of this run, see ReportScript).
    QList<ReportPage> run();

    // For the handlers: the absolute page number, the page count (0 in the first pass, when
    // it is not known yet), the pass (from 1) and the page being laid out.
    int pageNo() const;
    int pageCount() const;
    int passNo() const;
    ReportPage &currentPage();
    // The report whose page setup, header and footer the current page has: the main report or
    // a section sub-report's.
    Report &pageReport() const;

    // The components drawn as they print, for the designer: placed from the top left corner of
    // their band or region with their designed size; a region draws its frame only, a sub-report
    // and a page break nothing. Data components, variables and system variables show what
    // `designValue` gives for them (the designer's "Pipeline.Alias"; a field's value where data
    // is shown; a null value shows nothing).
    static QList<DrawCommand> designDrawing(const QList<Component *> &components,
                                            const std::function<QVariant(const Component &)> &designValue);

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace report
