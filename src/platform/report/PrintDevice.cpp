/*
 * Turns a report's page setup into a PrintJob and paints laid-out pages through QPrinter, on a
 * printer or into a PDF. printReport() lays the report out and hands pages and job to a device.
 * PrinterDevice sets up the printer, opens the painter, then draws page after page, repeating them
 * where the printer cannot make copies itself. Callers learn the outcome from signals sent before
 * print() returns.
 */
#include "PrintDevice.h"

#include <QApplication>
#include <QDir>
#include <QProgressDialog>
#include <memory>

#include "Report.h"
#include "ReportRenderer.h"
#include "ReportRun.h"
#include "platform/ui/DialogSeam.h"

#include <QPainter>
#include <QPrinter>

namespace report {

PrintDevice::~PrintDevice() = default;

PrintJob printJobOf(const Report &report)
{
    PrintJob job;
    job.printerName = report.printerName();
    // A report asking for 0 or fewer copies still prints one.
    job.copies = std::max(1, report.copies());
    job.documentName = report.documentName();
    job.landscape = report.orientation() == Report::Landscape;
    job.paperName = report.paperName();
    job.paperWidth = report.paperWidth();
    job.paperHeight = report.paperHeight();
    return job;
}

void PrinterDevice::cannotPrint(const QString &printerName, const QString &outputFileName)
{
    // A process without windows (a tool, the script worker) has no one to tell.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    ferolt::ui::DialogRequest request;
    request.caption = QStringLiteral("Drucken");
    request.icon = ferolt::ui::DialogIcon::Error;
    request.buttons = {ferolt::ui::ButtonOk};
    // The file is tested first, because a failed PDF has nothing to do with a printer; an empty
    // printer name then means that none is set up.
    if (!outputFileName.isEmpty())
        request.text = QStringLiteral("Die Datei \"%1\" konnte nicht angelegt werden. Bitte prüfen Sie, ob der Ordner "
                                      "besteht und beschrieben werden darf.")
                           .arg(QDir::toNativeSeparators(outputFileName));
    else if (printerName.isEmpty())
        request.text = QStringLiteral("Es ist kein Drucker eingerichtet, der Druck wurde nicht ausgeführt. Bitte richten "
                                      "Sie einen Drucker ein oder geben Sie den Vorgang als PDF-Datei aus.");
    else
        request.text = QStringLiteral("Der Drucker \"%1\" ist nicht bereit, der Druck wurde nicht ausgeführt. Bitte "
                                      "prüfen Sie, ob er eingerichtet und erreichbar ist.")
                           .arg(printerName);
    ferolt::ui::showDialog(request);
}

void PrinterDevice::print(const QList<ReportPage> &pages, const PrintJob &job)
{
    QPrinter printer(QPrinter::HighResolution);
    // The file set on the device wins over the one in the job; either one switches to PDF and the
    // printer name is then ignored.
    const QString datei = m_outputFileName.isEmpty() ? job.outputFileName : m_outputFileName;
    if (!datei.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(datei);
    } else if (!job.printerName.isEmpty()) {
        printer.setPrinterName(job.printerName);
    }
    printer.setDocName(job.documentName);
    printer.setCopyCount(job.copies);
    // Full page and zero margins put the painter's origin at the corner of the paper, not of the
    // printable area.
    printer.setFullPage(true);
    // The job holds micrometres: 210000 / 1000.0 gives 210 mm.
    printer.setPageSize(QPageSize(QSizeF(job.paperWidth / 1000.0, job.paperHeight / 1000.0), QPageSize::Millimeter, job.paperName));
    printer.setPageOrientation(job.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    // No pages end as cancelled, without failed and without a message.
    if (pages.isEmpty()) {
        emit cancelled();
        return;
    }
    if (!printer.isValid() || !painter.begin(&printer)) {
        // Qt only logs this; the person would see nothing happen.
        cannotPrint(job.printerName.isEmpty() ? printer.printerName() : job.printerName, datei);
        emit failed();
        emit cancelled();
        return;
    }
    // A PDF file (and a driver without copies) takes the copies as the pages repeated, collated.
    const int durchlaeufe = printer.supportsMultipleCopies() ? 1 : std::max(1, job.copies);
    // Three pages in two passes give 6 steps; step 3 is page 0 again, so the copies come out
    // collated.
    const int gesamt = int(pages.size()) * durchlaeufe;
    std::unique_ptr<QProgressDialog> abbruch;
    if (job.showCancelDialog && qobject_cast<QApplication *>(QCoreApplication::instance())) {
        abbruch = std::make_unique<QProgressDialog>(QStringLiteral("Drucken..."), QStringLiteral("Abbrechen"), 0, gesamt);
        abbruch->setWindowTitle(job.documentName);
        abbruch->setMinimumDuration(1000);
    }
    for (int n = 0; n < gesamt; ++n) {
        const int i = n % int(pages.size());
        if (abbruch) {
            abbruch->setValue(n);
            // On cancel the printer job is aborted before the painter is closed, and finished is
            // not sent.
            if (abbruch->wasCanceled()) {
                printer.abort();
                painter.end();
                emit cancelled();
                return;
            }
        }
        // Pages of a section sub-report may have another page setup than the one before.
        const int vorige = (n + int(pages.size()) - 1) % int(pages.size());
        // The page before wraps around at a new copy: with three pages, step 3 compares page 0
        // with page 2, so the first page's size is restored.
        if (n > 0 && (pages[i].width != pages[vorige].width || pages[i].height != pages[vorige].height)) {
            const int w = pages[i].width, h = pages[i].height;
            // The size is given upright and the orientation turns it: 297000 x 210000 becomes 210
            // x 297 mm, landscape. It must be set before newPage(), as it applies to the page
            // started next.
            printer.setPageSize(QPageSize(QSizeF(std::min(w, h) / 1000.0, std::max(w, h) / 1000.0), QPageSize::Millimeter));
            printer.setPageOrientation(w > h ? QPageLayout::Landscape : QPageLayout::Portrait);
        }
        // painter.begin() has already opened the first page, so newPage() is for the later ones.
        if (n > 0 && !printer.newPage()) {
            painter.end();
            emit cancelled();
            return;
        }
        renderPage(painter, pages[i], Qt::white); // paper
    }
    if (painter.end())
        emit finished();
    else
        emit cancelled();
}

// An error raised by the run leaves before the device is called, so nothing is printed.
void printReport(Report &report, PrintDevice &device)
{
    ReportRun run(report);
    device.print(run.run(), printJobOf(report));
}

} // namespace report
