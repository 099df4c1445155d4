/*
 * Creates the inner report as a QObject child, deleted along with the component, and delegates
 * loading to its template.
 */
#include "SubReport.h"

#include "Report.h"
#include "ReportTemplate.h"

namespace report {

SubReport::SubReport(QObject *parent) : Component(parent), m_report(new Report(this))
{
    setTransparent(true);
}

SubReport::~SubReport() = default;

void SubReport::loadFromStream(QIODevice &stream)
{
    m_report->reportTemplate().loadFromStream(stream);
}

} // namespace report
