#pragma once

// Comparison of report definitions property by property, for the report tests.

#include "platform/report/Report.h"

#include <gtest/gtest.h>

namespace reporttest {

// Adds a failure for each property, kept property, band, group and component that differs.
void expectSameDefinition(const report::Report &expected, const report::Report &actual);

// A value of the property's type that differs from the current one (varied by n).
QVariant otherValue(const report::ReportObject &object, const QString &property, int n);

// Builds a report with every component kind, two groups, a region with components of its own and
// a sub-report with a report of its own; every property carries a value other than its default.
void buildFullReport(report::Report &report);

bool sameValue(const QVariant &a, const QVariant &b);

} // namespace reporttest
