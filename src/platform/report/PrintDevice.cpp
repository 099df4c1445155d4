#include "PrintDevice.h"

#include "Report.h"
#include "ReportRenderer.h"
#include "ReportRun.h"

#include <QPainter>
#include <QPrinter>

namespace report {

PrintDevice::~PrintDevice() = default;

PrintJob printJobOf(const Report &report)
{
    PrintJob job;
    job.printerName = report.printerName();
    job.copies = std::max(1, report.copies());
    job.documentName = report.documentName();
    job.landscape = report.orientation() == Report::Landscape;
    job.paperName = report.paperName();
    job.paperWidth = report.paperWidth();
    job.paperHeight = report.paperHeight();
    return job;
}

void PrinterDevice::print(const QList<ReportPage> &pages, const PrintJob &job)
{
    QPrinter printer(QPrinter::HighResolution);
    if (!m_outputFileName.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_outputFileName);
    } else if (!job.printerName.isEmpty()) {
        printer.setPrinterName(job.printerName);
    }
    printer.setDocName(job.documentName);
    printer.setCopyCount(job.copies);
    printer.setFullPage(true);
    printer.setPageSize(QPageSize(QSizeF(job.paperWidth / 1000.0, job.paperHeight / 1000.0), QPageSize::Millimeter, job.paperName));
    printer.setPageOrientation(job.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    if (pages.isEmpty() || !printer.isValid() || !painter.begin(&printer)) {
        emit cancelled();
        return;
    }
    for (int i = 0; i < pages.size(); ++i) {
        if (i > 0 && !printer.newPage()) {
            painter.end();
            emit cancelled();
            return;
        }
        renderPage(painter, pages[i]);
    }
    if (painter.end())
        emit finished();
    else
        emit cancelled();
}

void printReport(Report &report, PrintDevice &device)
{
    ReportRun run(report);
    device.print(run.run(), printJobOf(report));
}

} // namespace report
