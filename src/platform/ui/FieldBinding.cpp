/*
 * Moves values between a dataset's current row and the input widgets bound to its fields. Dataset
 * signals lead through refresh() to show(), which fills a widget; user input leads to write(),
 * which reads it back through widgetValue() and stores it. Some widgets write on their signal,
 * others only set a dirty flag that a lost focus or commitPending() turns into a write. The flags
 * m_showing and m_writing keep the two directions from setting each other off. Free functions
 * beside the class limit text to a column's length and refuse text that is no number.
 */
#include "FieldBinding.h"

#include <algorithm>

#include "DateEdit.h"
#include "DialogSeam.h"
#include "WinColor.h"
#include "platform/db/DataSet.h"
#include "platform/format/NumberFormat.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTextCursor>

namespace ferolt::ui {

namespace {
// The kind travels as a plain int through add() and Binding::kind, so the header can do without
// this enum.
enum Kind { LineEdit, Memo, Combo, Check, Radio, Date, Spin };

// Decimals are shown and typed with the program's decimal comma, not in their stored form.
bool isDecimal(const db::Field &f) { return f.type() == db::FieldType::Double; }
}

// One widget tied to one field. The pointers are guarded and turn null when the widget or group is
// destroyed, while the binding itself lives until the FieldBinding ends. The dirty flag means the
// widget holds user input that write() has not handled yet.
struct FieldBinding::Binding
{
    QPointer<QWidget> widget;
    QPointer<QObject> source; // the radio group
    int kind = LineEdit;
    QString field;
    ComboMode mode = ComboMode::ByValue;
    bool dirty = false;
    QString pattern; // a decimal line edit's float pattern
};

FieldBinding::FieldBinding(db::DataSet *dataSet, QObject *parent) : QObject(parent), m_dataSet(dataSet)
{
    if (!m_dataSet)
        return;
    for (auto signal : {&db::DataSet::afterOpen, &db::DataSet::afterScroll, &db::DataSet::afterCancel, &db::DataSet::afterPost,
                        &db::DataSet::newRecord, &db::DataSet::dataChanged})
        connect(m_dataSet, signal, this, &FieldBinding::refresh);
    // A value set elsewhere (by the program) shows at once.
    connect(m_dataSet, &db::DataSet::fieldChanged, this, [this](const QString &name) {
        // The value comes from write() itself; showing it now would reset the text and cursor of
        // the widget being typed in.
        if (m_writing)
            return;
        for (Binding *b : m_bindings)
            if (b->field.compare(name, Qt::CaseInsensitive) == 0)
                show(*b);
    });
}

FieldBinding::~FieldBinding()
{
    for (Binding *b : m_bindings)
        delete b;
}

// Returns the first match in binding order. A radio group is found by the group or by the parent
// widget of its buttons; two groups on one parent share that widget, so only the group tells them
// apart.
FieldBinding::Binding *FieldBinding::find(const QObject *widget)
{
    for (Binding *b : m_bindings)
        if (b->widget == widget || (b->source && b->source == widget))
            return b;
    return nullptr;
}

const FieldBinding::Binding *FieldBinding::find(const QObject *widget) const
{
    return const_cast<FieldBinding *>(this)->find(widget);
}

QString FieldBinding::fieldOf(const QObject *widget) const
{
    const Binding *b = find(widget);
    return b ? b->field : QString();
}

QWidget *FieldBinding::widgetOf(const QString &field) const
{
    for (const Binding *b : m_bindings)
        if (b->field.compare(field, Qt::CaseInsensitive) == 0)
            return b->widget;
    return nullptr;
}

// The binding is stored and shown before the bind methods connect their change signals, so this
// first show marks nothing dirty and writes nothing. The focus filter goes only to the kinds that
// wait with writing.
void FieldBinding::add(QWidget *widget, QObject *source, int kind, const QString &field, ComboMode mode)
{
    auto *b = new Binding;
    b->widget = widget;
    b->source = source;
    b->kind = kind;
    b->field = field;
    b->mode = mode;
    m_bindings.push_back(b);
    if (widget && (kind == LineEdit || kind == Memo || kind == Date || kind == Spin))
        widget->installEventFilter(this);
    show(*b);
}

void FieldBinding::bindLineEdit(QLineEdit *edit, const QString &field, const QString &decimalPattern)
{
    add(edit, nullptr, LineEdit, field);
    if (Binding *b = find(edit))
        b->pattern = decimalPattern;
    // textEdited comes only from the user, not from setText(), so no check of m_showing is needed
    // here, unlike the textChanged of a memo.
    connect(edit, &QLineEdit::textEdited, this, [this, edit] {
        if (Binding *b = find(edit))
            b->dirty = true;
    });
    connect(edit, &QLineEdit::editingFinished, this, [this, edit] {
        // Leaving the field may already have written through the event filter, which runs before
        // the edit handles its FocusOut; dirty is then clear and nothing is written twice. Enter
        // in the field arrives here alone.
        if (Binding *b = find(edit); b && b->dirty)
            write(*b);
    });
}

void FieldBinding::bindMemo(QPlainTextEdit *memo, const QString &field)
{
    add(memo, nullptr, Memo, field);
    connect(memo, &QPlainTextEdit::textChanged, this, [this, memo] {
        if (Binding *b = find(memo); b && !m_showing)
            b->dirty = true;
    });
}

void FieldBinding::bindComboBox(QComboBox *box, const QString &field, ComboMode mode)
{
    add(box, nullptr, Combo, field, mode);
    connect(box, &QComboBox::activated, this, [this, box] {
        if (Binding *b = find(box))
            write(*b);
    });
    // Decided once, at binding: a box has to be editable by then for its typed text to be written.
    // In ByText mode each change of the text is written at once, without the dirty flag.
    if (box->isEditable())
        connect(box, &QComboBox::editTextChanged, this, [this, box] {
            if (Binding *b = find(box); b && !m_showing && b->mode == ComboMode::ByText)
                write(*b);
        });
}

void FieldBinding::bindCheckBox(QCheckBox *box, const QString &field)
{
    add(box, nullptr, Check, field);
    connect(box, &QCheckBox::clicked, this, [this, box] {
        if (Binding *b = find(box))
            write(*b);
    });
}

void FieldBinding::bindRadioGroup(QButtonGroup *group, const QString &field)
{
    // The group is no widget, so the parent of its first button stands in as the bound widget; an
    // empty group has none and is known by the group alone.
    QWidget *first = group->buttons().isEmpty() ? nullptr : group->buttons().first()->parentWidget();
    add(first, group, Radio, field);
    connect(group, &QButtonGroup::idClicked, this, [this, group] {
        if (Binding *b = find(group))
            write(*b);
    });
}

void FieldBinding::bindDateEdit(QDateEdit *edit, const QString &field)
{
    // Set first because calendarWidget() returns null while the calendar popup is off.
    edit->setCalendarPopup(true);
    // The program's date field makes its calendar when it is opened.
    if (!dynamic_cast<DateEdit *>(edit))
        if (QCalendarWidget *k = edit->calendarWidget())
            k->setVerticalHeaderFormat(QCalendarWidget::ISOWeekNumbers);
    add(edit, nullptr, Date, field);
    connect(edit, &QDateEdit::dateChanged, this, [this, edit] {
        if (Binding *b = find(edit); b && !m_showing)
            b->dirty = true;
    });
}

void FieldBinding::bindSpinEdit(QAbstractSpinBox *spin, const QString &field)
{
    add(spin, nullptr, Spin, field);
    const auto markieren = [this, spin] {
        if (Binding *b = find(spin); b && !m_showing)
            b->dirty = true;
    };
    if (auto *s = qobject_cast<QSpinBox *>(spin))
        connect(s, &QSpinBox::valueChanged, this, markieren);
    else if (auto *d = qobject_cast<QDoubleSpinBox *>(spin))
        connect(d, &QDoubleSpinBox::valueChanged, this, markieren);
}

bool FieldBinding::rebind(QWidget *widget, const QString &field)
{
    Binding *b = find(widget);
    if (!b)
        return false;
    // Pending input belongs to the old column and must be written before the field name changes;
    // afterwards it would land in the new column.
    if (b->dirty)
        write(*b);
    b->field = field;
    show(*b);
    return true;
}

// Writes on every FocusOut, whatever took the focus, and passes the event on so that the widget
// still handles it.
bool FieldBinding::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut)
        if (Binding *b = find(watched); b && b->dirty)
            write(*b);
    return QObject::eventFilter(watched, event);
}

void FieldBinding::refresh()
{
    for (Binding *b : m_bindings)
        show(*b);
}

void FieldBinding::commitPending()
{
    for (Binding *b : m_bindings)
        if (b->dirty)
            write(*b);
}

namespace {

// A text column takes no more characters than it holds: the edit stops the typing there, and
// the engine never truncates. A smaller limit of the window's own stays for typing, but a stored
// text longer than it is shown whole: cut, it would be saved cut.
void begrenzen(QLineEdit *edit, const db::Field &f, int gespeichert = 0)
{
    if (f.type() != db::FieldType::String || f.info().size <= 0)
        return;
    // The edit's own limit is remembered at the first call, because setMaxLength() below
    // overwrites it and later calls must start from it again. With an own limit of 20, a column of
    // 50 and a stored text of 35, the limit becomes min(max(20, 35), 50) = 35.
    const char *eigene = "ferolt_eigeneMaxLength";
    if (!edit->property(eigene).isValid())
        edit->setProperty(eigene, edit->maxLength());
    edit->setMaxLength(std::min(std::max(edit->property(eigene).toInt(), gespeichert), f.info().size));
}

// A memo on a text column stops there too: what is typed or pasted past the column's length is
// taken back at once, the cursor where the typing stopped.
void begrenzen(QPlainTextEdit *memo, const db::Field &f)
{
    const int laenge = f.type() == db::FieldType::String ? f.info().size : 0;
    const char *name = "ferolt_spaltenLaenge";
    // An existing property means the handler is already connected. It reads the limit from the
    // property at each change, so a rebind only has to update the number; 0 stands for no limit.
    const bool verbunden = memo->property(name).isValid();
    memo->setProperty(name, laenge);
    if (verbunden)
        return;
    QObject::connect(memo, &QPlainTextEdit::textChanged, memo, [memo, name] {
        const int max = memo->property(name).toInt();
        const QString text = memo->toPlainText();
        if (max <= 0 || text.size() <= max)
            return;
        QTextCursor c = memo->textCursor();
        // With a limit of 10 and 12 characters, ueber is 2: a cursor at 5 removes positions 3 to
        // 5, a cursor at 1 removes 10 to 12. The removal fires textChanged again, and that call
        // returns because the length now fits.
        const int ueber = int(text.size()) - max;
        const int ende = c.position();
        // The characters just typed or pasted before the cursor go; else those at the end.
        c.setPosition(ende >= ueber ? ende - ueber : max);
        c.setPosition(ende >= ueber ? ende : int(text.size()), QTextCursor::KeepAnchor);
        c.removeSelectedText();
        memo->setTextCursor(c);
    });
}

void begrenzen(QComboBox *box, const db::Field &f)
{
    if (box->isEditable() && box->lineEdit())
        begrenzen(box->lineEdit(), f);
}

} // namespace

// Passes no stored length, so the smaller of the edit's own limit and the column's length applies,
// and setMaxLength() cuts a longer text already in the edit.
void limitToColumn(QLineEdit *edit, const db::Field &f) { begrenzen(edit, f); }

void FieldBinding::show(Binding &b)
{
    b.dirty = false;
    // An empty dataset still has values to show while it is editing, as during an insert. On an
    // early return the widget keeps its content, but its dirty flag is already cleared.
    if (!m_dataSet || !m_dataSet->isOpen() || (m_dataSet->isEmpty() && !m_dataSet->isEditing()))
        return;
    db::Field *f = m_dataSet->findField(b.field);
    if (!f)
        return;
    const QVariant v = f->value();
    m_showing = true;
    // Resets the flag on every way out of the function. While it is set, the handlers of signals
    // that also fire for values set by code ignore them.
    struct Ende
    {
        bool &flag;
        ~Ende() { flag = false; }
    } ende{m_showing};
    switch (b.kind) {
    case LineEdit:
        if (auto *e = qobject_cast<QLineEdit *>(b.widget)) {
            const QString text = isDecimal(*f) && !v.isNull() ? format::formatFloat(b.pattern, f->asDouble()) : f->asString();
            // The limit has to be in place before setText(), which cuts the text at the current
            // maximum length.
            begrenzen(e, *f, int(text.size()));
            e->setText(text);
            // A text longer than the field is read from its start; one being typed keeps its cursor.
            if (!e->hasFocus())
                e->setCursorPosition(0);
        }
        break;
    case Memo:
        if (auto *m = qobject_cast<QPlainTextEdit *>(b.widget)) {
            begrenzen(m, *f);
            m->setPlainText(f->asString());
        }
        break;
    case Combo:
        if (auto *c = qobject_cast<QComboBox *>(b.widget)) {
            if (b.mode == ComboMode::ByText) {
                begrenzen(c, *f);
                const int i = c->findText(f->asString());
                if (i >= 0)
                    c->setCurrentIndex(i);
                else if (c->isEditable())
                    c->setEditText(f->asString());
                else
                    c->setCurrentIndex(-1);
            } else {
                // Values are compared as text, so an item holding the number 3 matches a stored
                // "3". Null matches only an item without data; with no match the index stays -1
                // and the box shows no selection.
                int i = -1;
                for (int k = 0; k < c->count() && i < 0; ++k) {
                    const QVariant d = c->itemData(k);
                    if ((v.isNull() && d.isNull()) || (!v.isNull() && !d.isNull() && d.toString() == v.toString()))
                        i = k;
                }
                c->setCurrentIndex(i);
            }
        }
        break;
    case Check:
        // Only -1 ticks the box; null and other numbers leave it clear.
        if (auto *c = qobject_cast<QCheckBox *>(b.widget))
            c->setChecked(!v.isNull() && f->asInteger() == -1);
        break;
    case Radio:
        if (auto *g = qobject_cast<QButtonGroup *>(b.source)) {
            if (QAbstractButton *button = g->button(v.isNull() ? 0 : f->asInteger()))
                button->setChecked(true);
        }
        break;
    case Date:
        // A date edit cannot be empty, so its minimum date stands for null; widgetValue() turns
        // that date back into null.
        if (auto *d = qobject_cast<QDateEdit *>(b.widget))
            d->setDate(v.isNull() ? d->minimumDate() : f->asDate());
        break;
    case Spin:
        // A box with a special value text shows an empty field as that text, at its minimum.
        if (auto *s = qobject_cast<QSpinBox *>(b.widget))
            s->setValue(v.isNull() && !s->specialValueText().isEmpty() ? s->minimum() : f->asInteger());
        else if (auto *d = qobject_cast<QDoubleSpinBox *>(b.widget))
            d->setValue(v.isNull() && !d->specialValueText().isEmpty() ? d->minimum() : f->asDouble());
        break;
    }
}

// The reverse of show(): empty text, a list without selection, the minimum date and a spin box at
// its special value all become null, so clearing a field stores null and not an empty string.
QVariant FieldBinding::widgetValue(const Binding &b) const
{
    switch (b.kind) {
    case LineEdit:
        if (auto *e = qobject_cast<QLineEdit *>(b.widget))
            return e->text().isEmpty() ? QVariant() : QVariant(e->text());
        break;
    case Memo:
        if (auto *m = qobject_cast<QPlainTextEdit *>(b.widget))
            return m->toPlainText().isEmpty() ? QVariant() : QVariant(m->toPlainText());
        break;
    case Combo:
        if (auto *c = qobject_cast<QComboBox *>(b.widget)) {
            if (b.mode == ComboMode::ByText)
                return c->currentText().isEmpty() ? QVariant() : QVariant(c->currentText());
            return c->currentIndex() < 0 ? QVariant() : c->currentData();
        }
        break;
    case Check:
        if (auto *c = qobject_cast<QCheckBox *>(b.widget))
            return c->isChecked() ? -1 : 0;
        break;
    case Radio:
        if (auto *g = qobject_cast<QButtonGroup *>(b.source))
            return g->checkedId() < 0 ? QVariant() : QVariant(g->checkedId());
        break;
    case Date:
        if (auto *d = qobject_cast<QDateEdit *>(b.widget))
            return d->date() == d->minimumDate() ? QVariant() : QVariant(d->date());
        break;
    case Spin:
        if (auto *s = qobject_cast<QSpinBox *>(b.widget))
            return !s->specialValueText().isEmpty() && s->value() == s->minimum() ? QVariant() : QVariant(s->value());
        if (auto *d = qobject_cast<QDoubleSpinBox *>(b.widget))
            return !d->specialValueText().isEmpty() && d->value() == d->minimum() ? QVariant() : QVariant(d->value());
        break;
    }
    return {};
}

void showNotANumber(QWidget *owner, const QString &text)
{
    DialogRequest r;
    r.owner = owner;
    r.icon = DialogIcon::Warning;
    r.text = QStringLiteral("\"%1\" ist keine gültige Zahl.").arg(text);
    r.buttons = {ButtonOk};
    showDialog(r);
}

void refuseNonNumbers(QLineEdit *edit, std::function<bool(const QString &)> isNumber)
{
    // Taken once, at the call, as the colour to return to, so the edit must not be marked as wrong
    // yet.
    const QColor normal = controlColor(edit);
    const auto passt = [edit, isNumber] { return edit->text().trimmed().isEmpty() || isNumber(edit->text()); };
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit, normal, passt] {
        if (passt() && controlColor(edit) != normal)
            setControlColor(edit, normal);
    });
    QObject::connect(edit, &QLineEdit::editingFinished, edit, [edit, passt] {
        if (passt() || edit->isReadOnly())
            return;
        // The error colour of the program's checks (0x8080FF).
        setControlColor(edit, fromWinColor(0x8080FF));
        // Said once for a text: leaving the field again unchanged (for the save) says no more.
        const char *gesagt = "ferolt_keineZahlGesagt";
        if (edit->property(gesagt).toString() == edit->text())
            return;
        // Stored before the dialog opens: it takes the focus, and an editingFinished caused by
        // that finds this text already reported.
        edit->setProperty(gesagt, edit->text());
        showNotANumber(edit, edit->text());
    });
}

void FieldBinding::write(Binding &b)
{
    // Cleared before anything else, because the warning below opens a dialog that takes the focus;
    // the FocusOut would otherwise find the binding dirty and write it again.
    b.dirty = false;
    if (m_readOnly || !m_dataSet || !m_dataSet->isOpen() || m_dataSet->isReadOnly())
        return;
    db::Field *f = m_dataSet->findField(b.field);
    if (!f)
        return;
    // Read before edit(), so a refresh during the change to edit mode cannot replace the user's
    // input.
    QVariant neu = widgetValue(b);
    if (b.kind == LineEdit && isDecimal(*f) && !neu.isNull()) {
        bool ok = false;
        QString text = neu.toString().trimmed();
        // The unit the pattern shows after the number ("%") is no part of it.
        const qsizetype ende = std::max(b.pattern.lastIndexOf(QLatin1Char('0')), b.pattern.lastIndexOf(QLatin1Char('#')));
        // With the pattern "0.00 %" the last digit place is at index 3 and the rest, trimmed, is
        // "%"; typed "12,5 %" becomes "12,5". Without a pattern ende is -1 and the text stays as
        // it is.
        if (const QString einheit = ende >= 0 ? b.pattern.mid(ende + 1).trimmed() : QString(); !einheit.isEmpty() && text.endsWith(einheit))
            text = text.chopped(einheit.size()).trimmed();
        const double zahl = format::parseDecimal(text, &ok);
        if (!ok) {
            // Text that is no number is not stored: the field keeps its value.
            showNotANumber(b.widget, neu.toString());
            show(b);
            return;
        }
        neu = zahl;
    }
    const QVariant alt = f->value();
    // An unchanged value neither starts an edit nor emits changed(), so merely passing through a
    // field leaves the row untouched. A patterned edit is still shown again, to bring typed text
    // back into the pattern's form.
    if (neu.isNull() == alt.isNull() && (neu.isNull() || neu.toString() == alt.toString())) {
        if (!b.pattern.isEmpty())
            show(b);
        return;
    }
    if (!m_dataSet->isEditing()) {
        // No row exists to take the value, and a write does not create one.
        if (m_dataSet->isEmpty())
            return;
        m_dataSet->edit();
    }
    m_writing = true;
    struct Ende
    {
        bool &flag;
        ~Ende() { flag = false; }
    } ende{m_writing};
    f->setValue(neu);
    emit changed(b.field);
    // Left, a patterned number shows as its pattern writes it ("12,50 %" for "12.5").
    if (!b.pattern.isEmpty() && b.widget)
        show(b);
}

} // namespace ferolt::ui
