#pragma once

#include <QTimeEdit>

namespace ferolt::ui {

// The program's time field (hours and minutes). A time typed over the field's selected text
// ("15:00", "1500") takes: the plain time edit refuses a digit typed over more than one section.
class TimeEdit : public QTimeEdit
{
public:
    explicit TimeEdit(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace ferolt::ui
