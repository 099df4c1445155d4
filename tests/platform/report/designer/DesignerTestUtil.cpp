/*
 * Writes a report in the definition format and reads it back into a new, separate report.
 */
#include "DesignerTestUtil.h"

#include "platform/report/DefinitionFormat.h"

namespace designertest {

std::unique_ptr<report::Report> reread(const report::Report &report)
{
    auto copy = std::make_unique<report::Report>();
    report::readDefinition(report::writeDefinition(report), *copy);
    return copy;
}

} // namespace designertest
