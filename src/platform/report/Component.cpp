/*
 * Ties components to their place in a report: a component finds its band and report by walking up
 * its parents, and a ComponentList owns the components of one owner in order. Names are checked
 * against the report both on renaming and on insertion.
 */
#include "Component.h"

#include "Band.h"
#include "Region.h"
#include "Report.h"
#include "ReportError.h"

#include <algorithm>

namespace report {

Component::Component(QObject *parent) : ReportObject(parent), m_font(QStringLiteral("Arial"), 10) {}

Component::~Component() = default;

void Component::setName(const QString &name)
{
    if (name != this->name() && !name.isEmpty()) {
        if (Report *r = report(); r && r->ownComponent(name))
            throw ReportError(QStringLiteral("Der Komponentenname \"%1\" ist im Bericht \"%2\" schon vergeben.").arg(name, r->name()));
    }
    setNameUnchecked(name);
}

Band *Component::band() const
{
    for (QObject *p = parent(); p; p = p->parent()) {
        if (auto *b = qobject_cast<Band *>(p))
            return b;
        // Only regions may lie between a component and its band; any other parent ends the search.
        if (!qobject_cast<Region *>(p))
            return nullptr;
    }
    return nullptr;
}

Region *Component::region() const
{
    return qobject_cast<Region *>(parent());
}

Report *Component::report() const
{
    if (Band *b = band())
        return b->report();
    return nullptr;
}

ComponentList::~ComponentList()
{
    clear();
}

Component *ComponentList::add(Component *component)
{
    return insert(int(m_items.size()), component);
}

Component *ComponentList::insert(int index, Component *component)
{
    // Holds the component until it has its parent, so the throw below deletes it.
    std::unique_ptr<Component> owned(component);
    if (Report *r = m_owner->report()) {
        // A component without a parent finds no report, so setName() could not notice a duplicate
        // yet; the check is made here through the owner.
        if (component->name().isEmpty())
            component->setName(r->freeComponentName(component->kind()));
        else if (r->ownComponent(component->name()))
            throw ReportError(QStringLiteral("Der Komponentenname \"%1\" ist im Bericht \"%2\" schon vergeben.")
                                  .arg(component->name(), r->name()));
    }
    owned.release()->setParent(m_owner);
    // An index out of range lands at the nearest end.
    m_items.insert(std::clamp(index, 0, int(m_items.size())), component);
    return component;
}

Component *ComponentList::take(Component *component)
{
    if (m_items.removeOne(component)) {
        component->setParent(nullptr);
        return component;
    }
    return nullptr;
}

void ComponentList::clear()
{
    // The list is emptied first, so it holds no dangling pointers while the components are
    // deleted.
    const QList<Component *> items = std::exchange(m_items, {});
    qDeleteAll(items);
}

} // namespace report
