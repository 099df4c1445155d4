#pragma once

#include <QDateTime>
#include <QString>

class QEvent;
class QFocusEvent;
class QKeyEvent;
class QMouseEvent;
class QObject;
class QWidget;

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

} // namespace ferolt::ui
