/*
 * Checks what the person is told when printing fails, once through the preview's print button and
 * once straight on a PrinterDevice. In both cases a ScriptedResponder answers the dialogs and
 * keeps the requests, so their number, order and text can be compared afterwards.
 */
#include "PreviewReport.h"
#include "TestFiles.h"

#include "platform/report/Preview.h"
#include "platform/report/PrintDevice.h"
#include "platform/report/ReportRun.h"
#include "platform/ui/DialogSeam.h"

#include <QAction>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <memory>

using namespace report;

// "Drucken" onto a PDF file that cannot be made: the person is told so, nothing counts as printed.
TEST(PrintFailure, APrintThatCannotStartSaysWhyInGerman)
{
    PreviewReport r;
    r.report.setDocumentName(QStringLiteral("Zeilenliste"));
    Preview *preview = createPreview(nullptr);
    std::unique_ptr<Preview> owner(preview);
    preview->setReport(&r.report);
    preview->printToPreview();

    testsupport::TempFolder folder;
    // The folder "fehlt" is never made, so the file cannot be created in it.
    const QString pdf = folder.path() + QStringLiteral("/fehlt/druck.pdf");
    ferolt::ui::ScriptedResponder dialogs(ferolt::ui::ButtonOk);
    ferolt::ui::DialogAnswer datei;
    datei.result = ferolt::ui::ButtonOk;
    datei.files << pdf;
    // The queued answer serves the first dialog, the print dialog with the file; the message that
    // follows gets the responder's default OK. That makes two requests, the last being the error.
    dialogs.queue(datei);
    preview->printButton()->trigger();
    ASSERT_EQ(dialogs.requests().size(), 2);
    const ferolt::ui::DialogRequest &meldung = dialogs.last();
    EXPECT_EQ(meldung.kind, ferolt::ui::DialogKind::Message);
    EXPECT_EQ(meldung.icon, ferolt::ui::DialogIcon::Error);
    EXPECT_TRUE(meldung.text.startsWith(QStringLiteral("Die Datei \"%1\" konnte nicht angelegt werden.").arg(pdf)))
        << meldung.text.toStdString();
    EXPECT_FALSE(QFile::exists(pdf));
}

// Printed without the dialog onto the report's printer where the machine has no such printer.
TEST(PrintFailure, APrinterThatIsNotThereIsNamed)
{
    PreviewReport r;
    ReportRun run(r.report);
    const QList<ReportPage> seiten = run.run();
    ASSERT_FALSE(seiten.isEmpty());
    PrintJob job = printJobOf(r.report);
    // Only the name differs from the report's own job.
    job.printerName = QStringLiteral("Ferolt-Testdrucker-nicht-vorhanden");
    PrinterDevice device;
    // The spies must be connected before print(), and are read right after it without an event
    // loop in between.
    QSignalSpy fertig(&device, &PrintDevice::finished), abgebrochen(&device, &PrintDevice::cancelled);
    ferolt::ui::ScriptedResponder dialogs(ferolt::ui::ButtonOk);
    device.print(seiten, job);
    EXPECT_EQ(fertig.count(), 0);
    EXPECT_EQ(abgebrochen.count(), 1);
    // A single request means that no print dialog came before the message.
    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(dialogs.last().caption, QStringLiteral("Drucken"));
    EXPECT_TRUE(dialogs.last().text.startsWith(
        QStringLiteral("Der Drucker \"Ferolt-Testdrucker-nicht-vorhanden\" ist nicht bereit, der Druck wurde nicht ausgeführt.")))
        << dialogs.last().text.toStdString();
}
