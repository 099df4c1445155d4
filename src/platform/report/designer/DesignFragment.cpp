/*
 * Copies components kind by kind and carries a set of them as bytes in the report definition
 * format. Writing clones them into the detail band of a temporary report, so the originals stay
 * where they are. Reading parses the bytes into another temporary report and takes the components
 * out of its detail band.
 */
#include "DesignFragment.h"

#include "platform/report/Band.h"
#include "platform/report/ComponentFactory.h"
#include "platform/report/DefinitionFormat.h"
#include "platform/report/Region.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"
#include "platform/report/SubReport.h"

namespace report::designer {

std::unique_ptr<Component> cloneComponent(const Component &source)
{
    std::unique_ptr<Component> copy = createComponent(source.kind());
    for (const QString &p : source.propertyNames())
        copy->setValue(p, source.value(p));
    copy->keptProperties() = source.keptProperties();
    if (auto *region = qobject_cast<const Region *>(&source)) {
        auto *into = static_cast<Region *>(copy.get());
        for (Component *c : region->componentList())
            into->components().add(cloneComponent(*c).release());
    }
    if (auto *sub = qobject_cast<const SubReport *>(&source))
        readDefinition(writeDefinition(*sub->childReport()), *static_cast<SubReport *>(copy.get())->childReport());
    return copy;
}

QByteArray writeFragment(const QList<Component *> &components)
{
    Report holder;
    Band *band = holder.addBand(Band::Detail);
    for (const Component *c : components)
        band->components().add(cloneComponent(*c).release());
    return writeDefinition(holder);
}

std::vector<std::unique_ptr<Component>> readFragment(const QByteArray &bytes)
{
    std::vector<std::unique_ptr<Component>> result;
    Report holder;
    try {
        readDefinition(bytes, holder);
    } catch (const ReportError &) {
        // Nothing has been added yet, so unreadable bytes give an empty list instead of an
        // exception.
        return result;
    }
    Band *band = holder.band(Band::Detail);
    if (!band)
        return result;
    // Each take shortens the band's list, so index 0 is the next component and the order is kept.
    while (band->components().count() > 0)
        result.emplace_back(band->components().take(band->components().at(0)));
    return result;
}

} // namespace report::designer
