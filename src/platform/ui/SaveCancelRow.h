#pragma once

// The foot row of an editor: "Abbrechen" and "Speichern", right-aligned, with F11 and F10 as
// their keys. "Speichern" takes the focus before the dialog closes, so an edit in progress is
// finished and reaches the data first. Return on a focused button presses it.

#include <QString>

class QAction;
class QBoxLayout;
class QDialog;
class QPushButton;

namespace ferolt::ui {

struct SaveCancelRow
{
    QPushButton *cancelButton = nullptr;
    QPushButton *saveButton = nullptr;
    QAction *cancelAction = nullptr;
    QAction *saveAction = nullptr;
};

// Adds the row to the layout. "Abbrechen" closes the dialog with cancelResult, "Speichern"
// with QDialog::Accepted, both through the dialog's done() so it can still refuse to close.
// saveCaption names the confirming button (a dialog that only answers says "OK").
SaveCancelRow addSaveCancelRow(QDialog *dialog, QBoxLayout *layout, int cancelResult,
                              const QString &saveCaption = QStringLiteral("Speichern"));

} // namespace ferolt::ui
