#pragma once

// Putting laid-out pages on a printer. The device sits behind an interface, so the output
// routines are tested with a recording device and need no printer.

#include "ReportPage.h"

#include <QObject>

namespace report {

class Report;

struct PrintJob
{
    QString printerName; // empty: the system's default printer
    QString outputFileName; // set: a PDF file, as the print dialog's file printer writes it
    int copies = 1;
    QString documentName;
    bool landscape = false;
    QString paperName;
    int paperWidth = 0; // micrometres
    int paperHeight = 0;
    // While the pages go to the printer a window offers to cancel (after a moment).
    bool showCancelDialog = true;
};

// The job a report asks for (its page setup).
PrintJob printJobOf(const Report &report);

class PrintDevice : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~PrintDevice() override;
    // Prints the pages; emits finished when all went to the printer, cancelled otherwise
    // (failed first when the printer or file could not be opened at all).
    virtual void print(const QList<ReportPage> &pages, const PrintJob &job) = 0;

signals:
    void finished();
    void cancelled();
    void failed();
};

// The printers of the system (QPrinter); with an output file set it writes a PDF instead.
class PrinterDevice : public PrintDevice
{
    Q_OBJECT
public:
    using PrintDevice::PrintDevice;
    void setOutputFileName(const QString &path) { m_outputFileName = path; }
    void print(const QList<ReportPage> &pages, const PrintJob &job) override;

private:
    // Says why nothing was printed: no printer, a printer not ready, a file not made.
    void cannotPrint(const QString &printerName, const QString &outputFileName);
    QString m_outputFileName;
};

// Lays the report out (both passes) and prints it on the device with the report's job.
void printReport(Report &report, PrintDevice &device);

} // namespace report
