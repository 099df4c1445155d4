/*
 * Wraps a preview made by createPreview() in a dialog and runs a report through it. The layout is
 * finished before exec() opens the window, so an error leaves previewReport() with nothing shown.
 */
#include "PreviewWindow.h"

#include "Preview.h"
#include "Report.h"

#include <QVBoxLayout>

namespace report {

PreviewWindow::PreviewWindow(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("PreviewWindow"));
    setWindowTitle(QStringLiteral("Vorschau"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_preview = createPreview(this);
    layout->addWidget(m_preview);
    // Accepting the dialog ends exec().
    connect(m_preview, &Preview::closeRequested, this, &QDialog::accept);
    resize(900, 1000);
}

PreviewWindow::~PreviewWindow() = default;

void PreviewWindow::showReport(Report &report)
{
    // A report without a caption leaves the title as it was.
    if (!report.caption().isEmpty())
        setWindowTitle(report.caption());
    // beforePreview() reads the report, so it must be set first.
    m_preview->setReport(&report);
    m_preview->beforePreview();
    m_preview->printToPreview();
}

void previewReport(Report &report, QWidget *parent)
{
    PreviewWindow window(parent);
    window.showReport(report);
    window.exec();
}

} // namespace report
