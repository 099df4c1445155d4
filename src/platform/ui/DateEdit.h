#pragma once

#include <QDateEdit>

class QCalendarWidget;

namespace ferolt::ui {

// The program's date field. A date typed over the field's text ("31.12.2027", "31.12.27",
// "311227") is read as a whole when the field is left: an impossible date is refused with a
// message and the field keeps its date. The sectioned editing of the plain date edit would turn
// "31.02.2027" into 28.02.2027 and a date typed over a selected section into another one.
class DateEdit : public QDateEdit
{
public:
    explicit DateEdit(QWidget *parent = nullptr);

    // The smallest date stands for "empty": it shows blank, and Delete empties the field.
    void setEmptyAllowed(bool allowed);
    bool emptyAllowed() const { return m_empty; }

    // The date a text names (d.M.yyyy, d.M.yy, ddMMyy, ddMMyyyy); invalid when none.
    static QDate parse(const QString &text);

    // The calendar popup with ISO week numbers. It is made when first clicked open (or asked for here),
    // not with the field: a document's head has a dozen date fields.
    QCalendarWidget *preparedCalendar();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Tab leaves the field as in every other field; the sections are stepped with the arrows.
    bool event(QEvent *event) override;

private:
    // The typed text taken over; false when it was refused.
    bool takeTyped();

    QString m_typed;
    QDate m_before;         // the date when the typing began
    bool m_tracking = true; // m_typed holds the whole text typed over the field
    bool m_empty = false;
    bool m_calendarPrepared = false;
};

} // namespace ferolt::ui
