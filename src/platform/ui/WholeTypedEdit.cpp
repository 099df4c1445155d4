#include "WholeTypedEdit.h"

#include "DialogSeam.h"

#include <QDateEdit>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QTimeEdit>

namespace ferolt::ui {

template <class Edit>
WholeTypedEdit<Edit>::WholeTypedEdit(QWidget *parent) : Edit(parent)
{
}

template <class Edit>
QString WholeTypedEdit<Edit>::shownText() const
{
    return this->textFromDateTime(this->dateTime());
}

template <class Edit>
void WholeTypedEdit<Edit>::typeOverAll()
{
    m_typed.clear();
    m_tracking = true;
}

template <class Edit>
bool WholeTypedEdit<Edit>::takeTyped()
{
    const QString typed = m_typed;
    m_typed.clear();
    QDateTime value;
    // Only a whole value typed over the field is read here; a digit typed into its section is the
    // field's own editing.
    if (!m_tracking || !typedValue(typed, value))
        return true;
    // The day and time as typed, in the field's own time spec (a local value handed to a field
    // that keeps UTC came out an hour, at midnight a day, early in a German time zone).
    QDateTime typedInField = this->dateTime();
    typedInField.setDate(value.date());
    typedInField.setTime(value.time());
    if (value.isValid() && typedInField >= this->minimumDateTime() && typedInField <= this->maximumDateTime()) {
        this->setDateTime(typedInField);
        this->lineEdit()->setText(shownText());
        return true;
    }
    // The field shows its value again, not the one the sectioned editing made of the text.
    this->setDateTime(m_before);
    this->lineEdit()->setText(shownText());
    DialogRequest r;
    r.owner = this;
    r.icon = DialogIcon::Warning;
    r.text = refusal(typed.trimmed());
    r.buttons = {ButtonOk};
    showDialog(r);
    return false;
}

template <class Edit>
void WholeTypedEdit<Edit>::focusInEvent(QFocusEvent *event)
{
    typeOverAll();
    Edit::focusInEvent(event);
}

template <class Edit>
void WholeTypedEdit<Edit>::mousePressEvent(QMouseEvent *event)
{
    // A click places the cursor inside the text: what is typed then is no longer the whole value.
    m_tracking = false;
    Edit::mousePressEvent(event);
}

template <class Edit>
bool WholeTypedEdit<Edit>::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this && event->type() == QEvent::FocusOut) {
        takeTyped();
        m_tracking = true;
    }
    return Edit::eventFilter(watched, event);
}

template <class Edit>
bool WholeTypedEdit<Edit>::event(QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(event);
        const bool tab = k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab;
        if (tab && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            takeTyped();
            m_tracking = true;
            QWidget::focusNextPrevChild(k->key() == Qt::Key_Tab && !(k->modifiers() & Qt::ShiftModifier));
            return true;
        }
    }
    return Edit::event(event);
}

template <class Edit>
void WholeTypedEdit<Edit>::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (event->matches(QKeySequence::SelectAll)) {
        // Everything selected: what follows is typed over the whole text.
        typeOverAll();
    } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        takeTyped();
        m_tracking = true;
    } else if (key == Qt::Key_Backspace) {
        m_typed.chop(1);
    } else if (!event->text().isEmpty() && event->text().at(0).isPrint()) {
        if (m_typed.isEmpty()) {
            m_before = this->dateTime();
            // Ahead of the field binding's own filter, so that a refused text is never written.
            this->installEventFilter(this);
        }
        m_typed += event->text();
    } else if (key != Qt::Key_Shift && key != Qt::Key_Control && key != Qt::Key_Alt) {
        // Arrows, stepping and the like edit the value section by section.
        m_tracking = false;
        m_typed.clear();
    }
    Edit::keyPressEvent(event);
}

template class WholeTypedEdit<QDateEdit>;
template class WholeTypedEdit<QTimeEdit>;

} // namespace ferolt::ui
