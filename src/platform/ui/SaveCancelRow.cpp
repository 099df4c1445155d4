#include "SaveCancelRow.h"

#include <QAction>
#include <QBoxLayout>
#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>

namespace ferolt::ui {

namespace {

// Return on a focused button of the row presses it, as Space does; the buttons are no auto
// defaults, so nothing else would.
class ReturnPresses : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || (key->modifiers() & ~Qt::KeypadModifier))
            return false;
        auto *button = qobject_cast<QPushButton *>(watched);
        if (!button || !button->isEnabled())
            return false;
        button->click();
        return true;
    }
};

} // namespace

SaveCancelRow addSaveCancelRow(QDialog *dialog, QBoxLayout *layout, int cancelResult, const QString &saveCaption)
{
    SaveCancelRow r;
    auto *row = new QHBoxLayout;
    row->addStretch();
    r.cancelButton = new QPushButton(QStringLiteral("Abbrechen"), dialog);
    r.saveButton = new QPushButton(saveCaption, dialog);
    r.cancelButton->setObjectName(QStringLiteral("ButtonAbbrechen"));
    r.saveButton->setObjectName(QStringLiteral("Button") + QString(saveCaption).remove(QLatin1Char(' ')));
    // Return in an edit must not close the editor.
    r.cancelButton->setAutoDefault(false);
    r.saveButton->setAutoDefault(false);
    row->addWidget(r.cancelButton);
    row->addWidget(r.saveButton);
    auto *returnPresses = new ReturnPresses(dialog);
    r.cancelButton->installEventFilter(returnPresses);
    r.saveButton->installEventFilter(returnPresses);
    layout->addLayout(row);

    r.cancelAction = new QAction(QStringLiteral("Abbrechen"), dialog);
    r.cancelAction->setShortcut(Qt::Key_F11);
    r.saveAction = new QAction(saveCaption, dialog);
    r.saveAction->setShortcut(Qt::Key_F10);
    dialog->addAction(r.cancelAction);
    dialog->addAction(r.saveAction);
    QObject::connect(r.cancelAction, &QAction::triggered, dialog, [dialog, cancelResult] { dialog->done(cancelResult); });
    QPushButton *save = r.saveButton;
    QObject::connect(r.saveAction, &QAction::triggered, dialog, [dialog, save] {
        save->setFocus();
        dialog->done(QDialog::Accepted);
    });
    QObject::connect(r.cancelButton, &QPushButton::clicked, r.cancelAction, &QAction::trigger);
    QObject::connect(r.saveButton, &QPushButton::clicked, r.saveAction, &QAction::trigger);
    return r;
}

} // namespace ferolt::ui
