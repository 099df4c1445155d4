#pragma once

#include "DialogSeam.h"

#include <QDialog>
#include <QHash>

class QCheckBox;
class QLabel;
class QPushButton;

namespace ferolt::ui {

// A task dialog: icon, main instruction, content (with links), optional expandable text and
// check box, standard buttons and buttons of its own (results 100, 101, ...).
class TaskDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TaskDialog(const DialogRequest &request, QWidget *parent = nullptr);

    // The code of the button that ended the dialog (ButtonCancel when closed otherwise).
    int resultCode() const { return m_resultCode; }
    bool checkBoxChecked() const;
    // Clicks the button with the given result code, as a user would.
    bool clickButton(int resultCode);
    QString contentText() const;

private:
    void finishWith(int code);

    int m_resultCode = ButtonCancel;
    QCheckBox *m_checkBox = nullptr;
    QLabel *m_content = nullptr;
    QHash<int, QPushButton *> m_buttons;
};

// Caption of a standard button code in German.
QString standardButtonCaption(int code);

} // namespace ferolt::ui
