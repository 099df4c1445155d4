#pragma once

// The engine's own preview window: a dialog around a preview of the registered class, with its
// toolbar, print and close buttons.

#include <QDialog>

namespace report {

class Preview;
class Report;

class PreviewWindow : public QDialog
{
    Q_OBJECT
public:
    explicit PreviewWindow(QWidget *parent = nullptr);
    ~PreviewWindow() override;

    Preview *preview() const { return m_preview; }
    // Lays the report out into the window's viewer; raises the run's error.
    void showReport(Report &report);

private:
    Preview *m_preview = nullptr;
};

// Shows the report in a modal preview window; raises the run's error before the window opens.
void previewReport(Report &report, QWidget *parent = nullptr);

} // namespace report
