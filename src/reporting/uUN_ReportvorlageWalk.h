#pragma once

// What the rewrites of a template share: the own components of one report (sub-reports as
// components, not their contents), its calculations and the kinds that carry a font.

#include <QList>
#include <QString>
#include <functional>

namespace report {
class Component;
class Report;
}

namespace vorlagenwalk {

// The components of the report's bands and regions in print order.
QList<report::Component *> eigeneKomponenten(const report::Report &r);
// The code module and every variable's calculation of the report (not of its sub-reports),
// each replaced by what the function makes of it.
void berechnungenBearbeiten(report::Report &r, const std::function<QString(const QString &)> &aendern);
// Whether the report has code or a calculation of its own.
bool hatBerechnungen(const report::Report &r);
// The kinds that print a text in a font of their own.
bool hatSchrift(const report::Component &c);

} // namespace vorlagenwalk
