#pragma once

// Walks over a report: its bands and components (into regions and, where asked, into the
// reports of sub-reports), its groups and the pipelines it uses, and look-ups by component name
// and user name.

#include <QList>
#include <QString>
#include <functional>

namespace report {

class Band;
class Component;
class DataPipeline;
class Group;
class Report;
class SubReport;

enum class Depth {
    OwnReport,     // regions yes, reports of sub-reports no
    IntoSubReports // also every component of every sub-report's report, at any depth
};

// Every component in print order of the bands; a region comes before its components, a
// sub-report before those of its report.
QList<Component *> allComponents(const Report &report, Depth depth = Depth::IntoSubReports);
// The same with the band each lies in.
void forEachComponent(const Report &report, const std::function<void(Component *, Band *)> &visit,
                      Depth depth = Depth::IntoSubReports);

// The sub-reports of the report's bands (Depth::IntoSubReports: those nested in them too).
QList<SubReport *> subReports(const Report &report, Depth depth = Depth::OwnReport);
// The groups of the report (and of its sub-reports' reports).
QList<Group *> allGroups(const Report &report, Depth depth = Depth::OwnReport);

// The first component of that component name (exact) in the walk.
Component *findComponent(const Report &report, const QString &name, Depth depth = Depth::IntoSubReports);
// Components of that user name in walk order; case-insensitive where asked.
QList<Component *> findByUserName(const Report &report, const QString &userName,
                                  Qt::CaseSensitivity cs = Qt::CaseSensitive, Depth depth = Depth::IntoSubReports);

// The pipelines the report refers to (its own, its groups', its data-aware components', those
// of its sub-reports), found among the registered ones by user name, each once, in walk order.
QList<DataPipeline *> dataPipelines(const Report &report);

} // namespace report
