#pragma once

// Components by kind name, for the definition format and the designer's palette.

#include <QString>
#include <QStringList>
#include <memory>

namespace report {

class Component;

// Every kind, in palette order.
QStringList componentKinds();
// A new component of the kind, or none for a name that is no kind.
std::unique_ptr<Component> createComponent(const QString &kind);

} // namespace report
