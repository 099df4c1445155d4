#pragma once

#include "WholeTypedEdit.h"

#include <QDateEdit>

#include <functional>

class QCalendarWidget;

namespace ferolt::ui {

// The program's date field ("31.12.2027", "1.10.26", "311227").
class DateEdit : public WholeTypedEdit<QDateEdit>
{
public:
    explicit DateEdit(QWidget *parent = nullptr);

    // The smallest date stands for "empty": it shows blank, and Delete empties the field.
    void setEmptyAllowed(bool allowed);
    bool emptyAllowed() const { return m_empty; }

    // The date a text names (d.M.yyyy, d.M.yy, ddMMyy, ddMMyyyy, and d.M. in the current year); invalid when none.
    static QDate parse(const QString &text);
    // Today, whose year a date typed without one takes; empty: the system's date (tests fix their own).
    static std::function<QDate()> heute;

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

} // namespace ferolt::ui
