/*
 * Flattens the tree of bands, regions and sub-reports by recursion: walkReport goes over the
 * bands, walkList over the components, and each calls the other. The public look-ups collect or
 * filter what this walk visits, so they share its order. Nothing is cached; each call walks the
 * report again, and the lists point to the report's own objects.
 */
#include "ReportWalk.h"

#include "Band.h"
#include "DataPipeline.h"
#include "Group.h"
#include "Region.h"
#include "Report.h"
#include "SubReport.h"

namespace report {

namespace {

void walkList(const QList<Component *> &list, Band *band, const std::function<void(Component *, Band *)> &visit, Depth depth);

void walkReport(const Report &report, const std::function<void(Component *, Band *)> &visit, Depth depth)
{
    for (Band *b : report.bands())
        walkList(b->componentList(), b, visit, depth);
}

void walkList(const QList<Component *> &list, Band *band, const std::function<void(Component *, Band *)> &visit, Depth depth)
{
    for (Component *c : list) {
        visit(c, band);
        // A region passes the outer band on, so its components are reported with the band around
        // the region. For a sub-report, walkReport supplies the child's own bands. With
        // Depth::OwnReport the sub-report itself is still visited, but not its contents.
        if (auto *region = qobject_cast<Region *>(c))
            walkList(region->componentList(), band, visit, depth);
        else if (auto *sub = qobject_cast<SubReport *>(c); sub && depth == Depth::IntoSubReports)
            walkReport(*sub->childReport(), visit, depth);
    }
}

} // namespace

void forEachComponent(const Report &report, const std::function<void(Component *, Band *)> &visit, Depth depth)
{
    walkReport(report, visit, depth);
}

QList<Component *> allComponents(const Report &report, Depth depth)
{
    QList<Component *> list;
    walkReport(report, [&](Component *c, Band *) { list << c; }, depth);
    return list;
}

QList<SubReport *> subReports(const Report &report, Depth depth)
{
    QList<SubReport *> list;
    walkReport(report, [&](Component *c, Band *) {
        if (auto *s = qobject_cast<SubReport *>(c))
            list << s;
    }, depth);
    return list;
}

QList<Group *> allGroups(const Report &report, Depth depth)
{
    QList<Group *> list = report.groups();
    // subReports already gives the nested ones, so each contributes only its own report's groups,
    // after those of the outer report.
    if (depth == Depth::IntoSubReports)
        for (SubReport *s : subReports(report, Depth::IntoSubReports))
            list << s->childReport()->groups();
    return list;
}

Component *findComponent(const Report &report, const QString &name, Depth depth)
{
    // An empty name matches the first component that has none.
    for (Component *c : allComponents(report, depth))
        if (c->name() == name)
            return c;
    return nullptr;
}

QList<Component *> findByUserName(const Report &report, const QString &userName, Qt::CaseSensitivity cs, Depth depth)
{
    QList<Component *> list;
    for (Component *c : allComponents(report, depth))
        if (c->userName().compare(userName, cs) == 0)
            list << c;
    return list;
}

QList<DataPipeline *> dataPipelines(const Report &report)
{
    QList<DataPipeline *> list;
    // A name is looked up in the report that mentions it. Empty and unknown names are skipped, and
    // a pipeline named by both the report and a group is listed once.
    auto use = [&](const Report &owner, const QString &userName) {
        if (userName.isEmpty())
            return;
        if (DataPipeline *p = owner.pipelineByUserName(userName); p && !list.contains(p))
            list << p;
    };
    std::function<void(const Report &)> collect = [&](const Report &r) {
        use(r, r.dataPipeline());
        for (Group *g : r.groups())
            use(r, g->dataPipeline());
        // Walks only this report, because collect descends by itself: the child then becomes r,
        // its names are resolved against it, and its own and its groups' pipelines are included.
        walkReport(r, [&](Component *c, Band *) {
            if (c->isDataAware())
                use(r, c->dataPipeline());
            else if (auto *s = qobject_cast<SubReport *>(c))
                collect(*s->childReport());
        }, Depth::OwnReport);
    };
    collect(report);
    return list;
}

} // namespace report
