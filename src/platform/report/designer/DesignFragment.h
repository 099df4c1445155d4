#pragma once

// Components outside their report: copies, and the definition-format fragment the clipboard
// carries (a report of one detail band that holds them).

#include <QByteArray>
#include <QList>
#include <memory>
#include <vector>

namespace report {
class Component;
}

namespace report::designer {

// A copy with every property (names included), the components of a region and the report of a
// sub-report.
std::unique_ptr<Component> cloneComponent(const Component &component);

QByteArray writeFragment(const QList<Component *> &components);
// The components of a fragment; none for bytes that are no fragment.
std::vector<std::unique_ptr<Component>> readFragment(const QByteArray &bytes);

} // namespace report::designer
