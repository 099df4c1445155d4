/*
 * Carries out the designer's edits as steps of a QUndoStack, which calls redo() as soon as a step
 * is pushed, so the constructors only record the old state and leave the report alone. A step must
 * therefore be built on the report as it stands just before the push. Redo and undo work with raw
 * pointers and list indexes, which hold only in the strict back-and-forth order of the stack. A
 * component, band or group that a step keeps out of the report goes back as the very same object,
 * so pointers in other steps stay valid.
 */
#include "DesignCommands.h"

#include "DesignSession.h"

#include "platform/report/Band.h"
#include "platform/report/Component.h"
#include "platform/report/Group.h"
#include "platform/report/Region.h"
#include "platform/report/Report.h"

#include <algorithm>

namespace report::designer {

// Null or another kind of object gives nullptr. The steps below use the result unchecked, so their
// containers, and the parents of their components, must be a Band or a Region.
ComponentList *componentsOf(QObject *container)
{
    if (auto *b = qobject_cast<Band *>(container))
        return &b->components();
    if (auto *r = qobject_cast<Region *>(container))
        return &r->components();
    return nullptr;
}

namespace {

QRect componentRect(const Component *c)
{
    return QRect(c->left(), c->top(), c->width(), c->height());
}

void setGeometry(Component *c, const QRect &r)
{
    // Sizes are taken from width() and height() because QRect's right() is left + width - 1: left
    // 10 and width 5 give right() 14.
    c->setLeft(r.left());
    c->setTop(r.top());
    c->setWidth(r.width());
    c->setHeight(r.height());
}

} // namespace

PlaceCommand::PlaceCommand(DesignSession &session, QList<Entry> entries, Mode mode, const QString &text)
    : QUndoCommand(text), m_session(session), m_entries(std::move(entries)), m_mode(mode), m_holding(mode == Insert)
{
    if (mode == Remove) {
        for (Entry &e : m_entries) {
            // The parent counts as the container; whatever container and index the caller filled
            // in are overwritten.
            e.container = e.component->parent();
            e.index = componentsOf(e.container)->indexOf(e.component);
        }
        // Put back in ascending order, so each index is right when its turn comes.
        std::stable_sort(m_entries.begin(), m_entries.end(), [](const Entry &a, const Entry &b) { return a.index < b.index; });
    }
}

PlaceCommand::~PlaceCommand()
{
    // Once the components are in the report their containers have them, and deleting them here
    // would leave dangling pointers there.
    if (m_holding)
        for (const Entry &e : std::as_const(m_entries))
            delete e.component;
}

void PlaceCommand::putIn()
{
    for (const Entry &e : std::as_const(m_entries)) {
        ComponentList *list = componentsOf(e.container);
        // count() is asked anew for each insertion, so several entries with -1 end up in the order
        // of m_entries.
        list->insert(e.index < 0 ? list->count() : e.index, e.component);
    }
    m_holding = false;
}

void PlaceCommand::takeOut()
{
    for (auto it = m_entries.crbegin(); it != m_entries.crend(); ++it)
        componentsOf(it->container)->take(it->component);
    m_holding = true;
    QList<Component *> gone;
    for (const Entry &e : std::as_const(m_entries))
        gone << e.component;
    m_session.forget(gone);
}

void PlaceCommand::redo()
{
    m_mode == Insert ? putIn() : takeOut();
    m_session.notifyChanged();
}

void PlaceCommand::undo()
{
    m_mode == Insert ? takeOut() : putIn();
    m_session.notifyChanged();
}

GeometryCommand::GeometryCommand(DesignSession &session, QList<Entry> entries, const QString &text)
    : QUndoCommand(text), m_session(session), m_entries(std::move(entries))
{
    for (Entry &e : m_entries) {
        e.from = componentRect(e.component);
        e.fromContainer = e.component->parent();
        // Without a target the component stays where it is: redo() and undo() then find equal
        // containers and only set the geometry.
        if (!e.toContainer)
            e.toContainer = e.fromContainer;
        e.fromIndex = componentsOf(e.fromContainer)->indexOf(e.component);
    }
}

void GeometryCommand::redo()
{
    for (const Entry &e : std::as_const(m_entries)) {
        // A component that changes its container goes to the end of the new list, so it is drawn
        // in front there.
        if (e.toContainer != e.fromContainer) {
            componentsOf(e.fromContainer)->take(e.component);
            componentsOf(e.toContainer)->add(e.component);
        }
        setGeometry(e.component, e.to);
    }
    m_session.notifyChanged();
}

void GeometryCommand::undo()
{
    // Moved components are all taken out first and put back by rising index, so each old index is
    // right in its turn: B and D go back into A, C at 1, giving A, B, C, and then at 3.
    QList<Entry> moved;
    for (const Entry &e : std::as_const(m_entries)) {
        if (e.toContainer != e.fromContainer) {
            componentsOf(e.toContainer)->take(e.component);
            moved << e;
        }
        setGeometry(e.component, e.from);
    }
    std::sort(moved.begin(), moved.end(), [](const Entry &a, const Entry &b) { return a.fromIndex < b.fromIndex; });
    for (const Entry &e : std::as_const(moved))
        componentsOf(e.fromContainer)->insert(e.fromIndex, e.component);
    m_session.notifyChanged();
}

PropertyCommand::PropertyCommand(DesignSession &session, QList<Entry> entries, const QString &text)
    : QUndoCommand(text), m_session(session), m_entries(std::move(entries))
{
    // A valid old value from the caller is kept, so undo can return to a value from before the
    // present one.
    for (Entry &e : m_entries)
        if (!e.from.isValid())
            e.from = e.object->value(e.name);
}

void PropertyCommand::redo()
{
    for (const Entry &e : std::as_const(m_entries))
        e.object->setValue(e.name, e.to);
    m_session.notifyChanged();
}

void PropertyCommand::undo()
{
    // Backwards, so when a property occurs twice the value of its first entry is written last and
    // stands.
    for (auto it = m_entries.crbegin(); it != m_entries.crend(); ++it)
        it->object->setValue(it->name, it->from);
    m_session.notifyChanged();
}

OrderCommand::OrderCommand(DesignSession &session, const QList<Component *> &components, bool toFront, const QString &text)
    : QUndoCommand(text), m_session(session), m_toFront(toFront)
{
    for (Component *c : components)
        m_entries.append({c, c->parent(), componentsOf(c->parent())->indexOf(c)});
    // Rising old indexes keep the chosen components in their order among themselves and let undo()
    // reinsert them one by one.
    std::sort(m_entries.begin(), m_entries.end(), [](const Entry &a, const Entry &b) { return a.index < b.index; });
}

void OrderCommand::redo()
{
    for (const Entry &e : std::as_const(m_entries))
        componentsOf(e.container)->take(e.component);
    int front = 0;
    // In one list A, B, C, D with B and D chosen, the front gives A, C, B, D; the back inserts at
    // 0 and then 1 and gives B, D, A, C.
    for (const Entry &e : std::as_const(m_entries)) {
        ComponentList *list = componentsOf(e.container);
        list->insert(m_toFront ? list->count() : front++, e.component);
    }
    m_session.notifyChanged();
}

void OrderCommand::undo()
{
    for (const Entry &e : std::as_const(m_entries))
        componentsOf(e.container)->take(e.component);
    for (const Entry &e : std::as_const(m_entries))
        componentsOf(e.container)->insert(e.index, e.component);
    m_session.notifyChanged();
}


namespace {

void collect(const QList<Component *> &list, QList<Component *> &out)
{
    // Goes down through nested regions, so forget() also hears of components that leave the report
    // inside another one.
    for (Component *c : list) {
        out << c;
        if (auto *r = qobject_cast<Region *>(c))
            collect(r->componentList(), out);
    }
}

} // namespace

BandCommand::BandCommand(DesignSession &session, Report &report, int type, bool add, const QString &text)
    : QUndoCommand(text), m_session(session), m_report(report), m_type(type), m_add(add)
{
}

BandCommand::~BandCommand()
{
    delete m_held;
}

void BandCommand::put()
{
    // The first redo of an added band creates it; later ones put back the band take() kept,
    // components included. exchange() clears m_held, so the destructor cannot delete a band that
    // is in the report.
    if (m_held)
        m_report.insertBand(std::exchange(m_held, nullptr));
    else
        m_report.addBand(m_type);
}

void BandCommand::take()
{
    if (Band *b = m_report.band(m_type)) {
        QList<Component *> gone;
        collect(b->componentList(), gone);
        m_session.forget(gone);
        m_held = m_report.takeBand(m_type);
    }
}

void BandCommand::redo()
{
    m_add ? put() : take();
    m_session.notifyChanged();
}

void BandCommand::undo()
{
    m_add ? take() : put();
    m_session.notifyChanged();
}

// A group to be added is owned from the start and has no old index; m_from is then -1, which
// undoing an Add does not read.
GroupCommand::GroupCommand(DesignSession &session, Report &report, Group *group, Mode mode, int to, const QString &text)
    : QUndoCommand(text), m_session(session), m_report(report), m_group(group), m_mode(mode),
      m_from(group ? int(report.groups().indexOf(group)) : -1), m_to(to), m_holding(mode == Add)
{
}

GroupCommand::~GroupCommand()
{
    if (m_holding)
        delete m_group;
}

void GroupCommand::put(int index)
{
    m_report.insertGroup(index, m_group);
    m_holding = false;
}

void GroupCommand::take()
{
    QList<Component *> gone;
    collect(m_group->header()->componentList(), gone);
    collect(m_group->footer()->componentList(), gone);
    m_session.forget(gone);
    m_report.takeGroup(m_group);
    m_holding = true;
}

void GroupCommand::redo()
{
    switch (m_mode) {
    case Add: put(m_to); break;
    case Remove: take(); break;
    // m_to counts in the list without the group: moving A of A, B, C to 2 leaves B, C and gives B,
    // C, A. Undo takes the group out first too, so m_from fits again.
    case Move:
        m_report.takeGroup(m_group);
        m_report.insertGroup(m_to, m_group);
        break;
    }
    m_session.notifyChanged();
}

void GroupCommand::undo()
{
    switch (m_mode) {
    case Add: take(); break;
    case Remove: put(m_from); break;
    case Move:
        m_report.takeGroup(m_group);
        m_report.insertGroup(m_from, m_group);
        break;
    }
    m_session.notifyChanged();
}

} // namespace report::designer
