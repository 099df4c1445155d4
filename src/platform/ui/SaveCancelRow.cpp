/*
 * Builds the foot row of a dialog so that a click and a function key take one path: a button
 * merely triggers its action, and the action's handler calls done(). Buttons and actions are
 * children of the dialog, so the returned pointers are good only while it lives.
 */
#include "SaveCancelRow.h"
#include "ButtonKeys.h"

#include <QAction>
#include <QBoxLayout>
#include <QDialog>
#include <QPushButton>

namespace ferolt::ui {

SaveCancelRow addSaveCancelRow(QDialog *dialog, QBoxLayout *layout, int cancelResult, const QString &saveCaption)
{
    SaveCancelRow r;
    auto *row = new QHBoxLayout;
    row->addStretch();
    r.cancelButton = new QPushButton(QStringLiteral("Abbrechen"), dialog);
    r.saveButton = new QPushButton(saveCaption, dialog);
    r.cancelButton->setObjectName(QStringLiteral("ButtonAbbrechen"));
    // The object name follows the caption without its spaces: "Speichern" gives "ButtonSpeichern".
    // Changing a caption therefore changes the name too.
    r.saveButton->setObjectName(QStringLiteral("Button") + QString(saveCaption).remove(QLatin1Char(' ')));
    // Return in an edit must not close the editor.
    r.cancelButton->setAutoDefault(false);
    r.saveButton->setAutoDefault(false);
    row->addWidget(r.cancelButton);
    row->addWidget(r.saveButton);
    // The buttons are no auto defaults: Return on a focused one presses it, as Space does.
    QObject *returnPresses = buttonReturnFilter(dialog);
    r.cancelButton->installEventFilter(returnPresses);
    r.saveButton->installEventFilter(returnPresses);
    layout->addLayout(row);

    r.cancelAction = new QAction(QStringLiteral("Abbrechen"), dialog);
    r.cancelAction->setShortcut(Qt::Key_F11);
    r.saveAction = new QAction(saveCaption, dialog);
    r.saveAction->setShortcut(Qt::Key_F10);
    // An action's shortcut works only once the action belongs to a widget; without these two calls
    // F11 and F10 would do nothing.
    dialog->addAction(r.cancelAction);
    dialog->addAction(r.saveAction);
    QObject::connect(r.cancelAction, &QAction::triggered, dialog, [dialog, cancelResult] { dialog->done(cancelResult); });
    QPushButton *save = r.saveButton;
    QObject::connect(r.saveAction, &QAction::triggered, dialog, [dialog, save] {
        // A shortcut leaves the focus in the edit, so it has to be moved by hand, and before
        // done().
        save->setFocus();
        dialog->done(QDialog::Accepted);
    });
    QObject::connect(r.cancelButton, &QPushButton::clicked, r.cancelAction, &QAction::trigger);
    QObject::connect(r.saveButton, &QPushButton::clicked, r.saveAction, &QAction::trigger);
    return r;
}

} // namespace ferolt::ui
