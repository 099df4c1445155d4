#pragma once

// Binds the input widgets of an editor to the fields of a dataset by name: line edits, memos,
// combo boxes (by the item's value or by its text), check boxes (-1 ticked, 0 not), radio groups
// (the button's id is the value), date edits (with week numbers) and spin edits. Lists and check
// boxes write at once, edits when they lose focus (or on commitPending before a save). A widget
// can be bound to another column later (the language slots of a text). A value the widget
// writes puts the row into edit mode when needed and signals changed().

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <vector>

class QAbstractSpinBox;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace db {
class DataSet;
class Field;
}

namespace ferolt::ui {

// Typed text that is no number: the warning that refuses it (the value stays as it was).
void showNotANumber(QWidget *owner, const QString &text);
// A line edit that takes a number: left with text that isNumber refuses, the warning above says
// so at once and the field gets the error colour; the text stays for correcting. The mark (this
// one or a failed check's) goes as soon as the text is a number again or empty.
void refuseNonNumbers(QLineEdit *edit, std::function<bool(const QString &)> isNumber);
// A line edit on a text column stops the typing at the column's length (a grid cell's editor too).
void limitToColumn(QLineEdit *edit, const db::Field &f);

class FieldBinding : public QObject
{
    Q_OBJECT
public:
    enum class ComboMode { ByValue, ByText };

    explicit FieldBinding(db::DataSet *dataSet, QObject *parent = nullptr);
    ~FieldBinding() override;

    db::DataSet *dataSet() const { return m_dataSet; }

    // A decimal column shows in the float pattern when one is given ("0.00 %"); the pattern's
    // trailing unit may stay in the typed text.
    void bindLineEdit(QLineEdit *edit, const QString &field, const QString &decimalPattern = {});
    void bindMemo(QPlainTextEdit *memo, const QString &field);
    // ByValue reads and writes the item data (Null for an item without data), ByText the text.
    void bindComboBox(QComboBox *box, const QString &field, ComboMode mode = ComboMode::ByValue);
    void bindCheckBox(QCheckBox *box, const QString &field);
    void bindRadioGroup(QButtonGroup *group, const QString &field);
    void bindDateEdit(QDateEdit *edit, const QString &field);
    void bindSpinEdit(QAbstractSpinBox *spin, const QString &field);

    // Binds a bound widget to another column and shows its value; false when not bound.
    bool rebind(QWidget *widget, const QString &field);
    // The column of a bound widget (empty when not bound).
    QString fieldOf(const QObject *widget) const;
    // The widget bound to a column (the first one), or null.
    QWidget *widgetOf(const QString &field) const;

    // Shows the current row's values in every widget.
    void refresh();
    // Writes what the edits hold and have not written yet.
    void commitPending();
    // While read-only no widget writes.
    void setReadOnly(bool on) { m_readOnly = on; }

signals:
    // A widget wrote a value (not a refresh).
    void changed(const QString &field);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Binding;
    Binding *find(const QObject *widget);
    const Binding *find(const QObject *widget) const;
    void add(QWidget *widget, QObject *signalSource, int kind, const QString &field, ComboMode mode = ComboMode::ByValue);
    void show(Binding &b);
    void write(Binding &b);
    QVariant widgetValue(const Binding &b) const;

    db::DataSet *m_dataSet;
    std::vector<Binding *> m_bindings;
    bool m_showing = false;
    bool m_writing = false;
    bool m_readOnly = false;
};

} // namespace ferolt::ui
