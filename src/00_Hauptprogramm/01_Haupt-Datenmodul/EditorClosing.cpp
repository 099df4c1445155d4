/*
 * Turns a close request into a dialog result. The save question comes only for Rejected with
 * changes, and its Yes turns the request into Accepted once validate has passed.
 */
#include "EditorClosing.h"

#include "uUN_Standardmeldungen.h"

#include <QDialog>

int editorClosingDecision(int requested, bool changed, const std::function<bool()> &validate)
{
    if (requested == QDialog::Accepted)
        return validate() ? QDialog::Accepted : -1;
    if (requested == QDialog::Rejected && changed) {
        switch (FrageAenderungenSpeichern()) {
        case ferolt::ui::ButtonYes:
            return validate() ? QDialog::Accepted : -1;
        case ferolt::ui::ButtonNo:
            return QDialog::Rejected;
        default:
            return -1;
        }
    }
    return QDialog::Rejected;
}
