#pragma once

#include <QDateEdit>
#include <QTimeEdit>

class QCalendarWidget;

namespace ferolt::ui {

// A date or time field that reads a value typed over its text as a whole when the field is left
// (Tab, Return, focus): an impossible value is refused with a message and the field keeps its
// value. The sectioned editing of the plain edits would turn "31.02.2027" into 28.02.2027, and a
// value typed over a selected section or over the text selected with Ctrl+A into another one.
template <class Edit>
class WholeTypedEdit : public Edit
{
public:
    explicit WholeTypedEdit(QWidget *parent = nullptr);

protected:
    // The value a text written whole names (invalid when impossible); false when the text is no
    // whole value at all and is left to the sectioned editing.
    virtual bool typedValue(const QString &text, QDateTime &value) const = 0;
    // The refusal of an impossible text.
    virtual QString refusal(const QString &text) const = 0;
    // The text the field shows for its value.
    virtual QString shownText() const;

    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Tab leaves the field as in every other field; the sections are stepped with the arrows.
    bool event(QEvent *event) override;

    // The typed text taken over; false when it was refused.
    bool takeTyped();
    // What is typed from now on replaces the whole text (the field was just entered, or all selected).
    void typeOverAll();

    QString m_typed;
    QDateTime m_before;     // the value when the typing began
    bool m_tracking = true; // m_typed holds the whole text typed over the field
};

// The program's date field ("31.12.2027", "1.10.26", "311227").
class DateEdit : public WholeTypedEdit<QDateEdit>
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
    bool typedValue(const QString &text, QDateTime &value) const override;
    QString refusal(const QString &text) const override;
    QString shownText() const override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    bool m_empty = false;
    bool m_calendarPrepared = false;
};

// The program's time field ("15:00", "9:30", "1500").
class TimeEdit : public WholeTypedEdit<QTimeEdit>
{
public:
    explicit TimeEdit(QWidget *parent = nullptr);

    // The time a text names (H:mm, HH:mm, HHmm); invalid when none.
    static QTime parse(const QString &text);

protected:
    bool typedValue(const QString &text, QDateTime &value) const override;
    QString refusal(const QString &text) const override;
};

} // namespace ferolt::ui
