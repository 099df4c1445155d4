/*
 * Keeps a list of head controls with their columns and connects them to a dataset through a
 * FieldBinding. The list outlives each binding, so bind() can attach the same controls to another
 * head later, and the read-only state is remembered in between.
 */
#include "FrameBinding.h"

#include "platform/ui/FieldBinding.h"

#include <QAbstractSpinBox>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace ferolt::documenteditors {

namespace {
// The kind is stored beside an untyped control pointer and decides the static_cast in bindEntry,
// so each registering method must pass the kind that fits its control.
enum Art { Zeile, Memo, Haken, Radio, Datum, Zahl };
}

FieldBinder::FieldBinder() = default;
// Defined here because the header only declares FieldBinding, which must be complete to be
// deleted.
FieldBinder::~FieldBinder() = default;

void FieldBinder::lineEdit(QLineEdit *e, const QString &f) { add({e, Zeile, f}); }
void FieldBinder::memo(QPlainTextEdit *e, const QString &f) { add({e, Memo, f}); }
void FieldBinder::checkBox(QCheckBox *b, const QString &f) { add({b, Haken, f}); }
void FieldBinder::radioGroup(QButtonGroup *g, const QString &f) { add({g, Radio, f}); }
void FieldBinder::dateEdit(QDateEdit *e, const QString &f) { add({e, Datum, f}); }
void FieldBinder::spinEdit(QAbstractSpinBox *s, const QString &f) { add({s, Zahl, f}); }

void FieldBinder::add(Entry e)
{
    // Stored first in either case, so a control added while bound is also part of the next bind().
    m_entries.push_back(std::move(e));
    // A control of a page made after the binding shows the head at once.
    if (m_binding)
        bindEntry(m_entries.back());
}

void FieldBinder::bindEntry(const Entry &e)
{
    // The QPointer turns null when a control has been destroyed; its entry stays in the list and
    // is skipped.
    if (!e.control)
        return;
    switch (e.kind) {
    case Zeile: m_binding->bindLineEdit(static_cast<QLineEdit *>(e.control.data()), e.field); break;
    case Memo: m_binding->bindMemo(static_cast<QPlainTextEdit *>(e.control.data()), e.field); break;
    case Haken: m_binding->bindCheckBox(static_cast<QCheckBox *>(e.control.data()), e.field); break;
    case Radio: m_binding->bindRadioGroup(static_cast<QButtonGroup *>(e.control.data()), e.field); break;
    case Datum: m_binding->bindDateEdit(static_cast<QDateEdit *>(e.control.data()), e.field); break;
    case Zahl: m_binding->bindSpinEdit(static_cast<QAbstractSpinBox *>(e.control.data()), e.field); break;
    }
}

void FieldBinder::bind(db::DataSet *head)
{
    // Drops the old binding first, so a null head leaves the controls unbound.
    unbind();
    if (!head)
        return;
    m_binding = std::make_unique<ferolt::ui::FieldBinding>(head);
    for (const Entry &e : m_entries)
        bindEntry(e);
    // Applies the state remembered by setReadOnly, which may have been called while nothing was
    // bound.
    m_binding->setReadOnly(m_readOnly);
}

void FieldBinder::unbind() { m_binding.reset(); }

void FieldBinder::setField(QObject *control, const QString &field)
{
    // Changes only the stored entry; an existing binding keeps the old column.
    for (Entry &e : m_entries)
        if (e.control == control)
            e.field = field;
}

void FieldBinder::refresh()
{
    if (m_binding)
        m_binding->refresh();
}

void FieldBinder::commitPending()
{
    if (m_binding)
        m_binding->commitPending();
}

void FieldBinder::setReadOnly(bool on)
{
    m_readOnly = on;
    if (m_binding)
        m_binding->setReadOnly(on);
}

QWidget *FieldBinder::widgetOf(const QString &field) const { return m_binding ? m_binding->widgetOf(field) : nullptr; }

// Searches the registered entries and so also answers while unbound, unlike widgetOf, which asks
// the binding. Column names match regardless of case; destroyed controls and groups without
// buttons are left out.
QList<QWidget *> FieldBinder::widgetsOf(const QString &field) const
{
    QList<QWidget *> w;
    for (const Entry &e : m_entries)
        if (e.control && e.field.compare(field, Qt::CaseInsensitive) == 0) {
            // A radio group stands for its buttons' parent.
            if (auto *widget = qobject_cast<QWidget *>(e.control.data()))
                w << widget;
            else if (auto *g = qobject_cast<QButtonGroup *>(e.control.data()); g && !g->buttons().isEmpty())
                w << g->buttons().front()->parentWidget();
        }
    return w;
}

} // namespace ferolt::documenteditors
