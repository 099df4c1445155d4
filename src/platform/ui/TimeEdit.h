#pragma once

#include "WholeTypedEdit.h"

#include <QTimeEdit>

namespace ferolt::ui {

// The program's time field (hours and minutes: "15:00", "9:30", "1500"). A digit typed over the
// whole selected text starts at the hours, so the sections fill as typed; the text typed whole
// is read again when the field is left, and an impossible time is refused with a message.
class TimeEdit : public WholeTypedEdit<QTimeEdit>
{
public:
    explicit TimeEdit(QWidget *parent = nullptr);

    // The time a text names (H:mm, HH:mm, HHmm); invalid when none.
    static QTime parse(const QString &text);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool typedValue(const QString &text, QDateTime &value) const override;
    QString refusal(const QString &text) const override;
};

} // namespace ferolt::ui
