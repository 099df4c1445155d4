#pragma once

// The bindings of an editing frame's head controls and the switch of its change handlers.
// FieldBinder binds and unbinds every control on one dataset (unbinding drops the binding, so a
// freed dataset is never touched again); HandlerGuard detaches the frame's handlers: off and on
// by the module's save guard, or for a scope (RAII, also when an exception passes).

#include <QObject>
#include <QPointer>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QAbstractSpinBox;
class QButtonGroup;
class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QWidget;
namespace db { class DataSet; }
namespace ferolt::ui { class FieldBinding; }

namespace ferolt::documenteditors {

class FieldBinder
{
public:
    FieldBinder();
    ~FieldBinder();

    // The controls and their columns; bound when bind() runs (at once while bound).
    void lineEdit(QLineEdit *e, const QString &field);
    void memo(QPlainTextEdit *e, const QString &field);
    void checkBox(QCheckBox *b, const QString &field);
    void radioGroup(QButtonGroup *g, const QString &field);
    void dateEdit(QDateEdit *e, const QString &field);
    void spinEdit(QAbstractSpinBox *s, const QString &field);
    // Another column for a registered control (takes effect with the next bind()).
    void setField(QObject *control, const QString &field);

    void bind(db::DataSet *head);
    void unbind();
    bool bound() const { return m_binding != nullptr; }
    ferolt::ui::FieldBinding *binding() const { return m_binding.get(); }
    // Shows the current row again.
    void refresh();
    void commitPending();
    void setReadOnly(bool on);
    // The control of a column (null when none is bound to it).
    QWidget *widgetOf(const QString &field) const;
    // Every control registered on the column, in the order they were registered.
    QList<QWidget *> widgetsOf(const QString &field) const;

private:
    struct Entry
    {
        QPointer<QObject> control;
        int kind;
        QString field;
    };
    void add(Entry e);
    void bindEntry(const Entry &e);
    std::vector<Entry> m_entries;
    std::unique_ptr<ferolt::ui::FieldBinding> m_binding;
    bool m_readOnly = false;
};

class HandlerGuard
{
public:
    // While detached, handlers return at once.
    bool detached() const { return m_depth > 0 || m_off; }
    void detach() { m_off = true; }
    void attach() { m_off = false; }

    class Scope
    {
    public:
        explicit Scope(HandlerGuard &g) : m_g(g) { ++m_g.m_depth; }
        ~Scope() { --m_g.m_depth; }
        Scope(const Scope &) = delete;
        Scope &operator=(const Scope &) = delete;

    private:
        HandlerGuard &m_g;
    };

private:
    int m_depth = 0;
    bool m_off = false;
};

} // namespace ferolt::documenteditors
