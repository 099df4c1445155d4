/*
 * Holds a report's definition: its bands by type, its groups from outer to inner, and the data
 * pipelines it may read. Bands and groups belong to the report, while pipelines are only watched.
 * A report can sit inside a SubReport as its child, and the parent chain is what mainReport() and
 * the pipeline searches climb. The take and insert methods move parts between owners, and
 * takeDefinition() moves a whole definition.
 */
#include "Report.h"

#include "Band.h"
#include "DataPipeline.h"
#include "Group.h"
#include "Region.h"
#include "ReportTemplate.h"
#include "SubReport.h"

#include <QMap>
#include <algorithm>
#include <QPointer>

namespace report {

struct Report::Private
{
    QMap<int, Band *> bands; // by type, without group bands
    // Not owned: a pipeline deleted elsewhere turns null here and is skipped by the searches.
    QList<QPointer<DataPipeline>> pipelines;
    std::unique_ptr<ReportTemplate> reportTemplate;
    PageEvent startPage, endPage;
};

Report::Report(QObject *parent) : ReportObject(parent), d(std::make_unique<Private>()) {}

void Report::setPageEvents(PageEvent onStartPage, PageEvent onEndPage)
{
    d->startPage = std::move(onStartPage);
    d->endPage = std::move(onEndPage);
}

const Report::PageEvent &Report::startPageEvent() const { return d->startPage; }

const Report::PageEvent &Report::endPageEvent() const { return d->endPage; }

Report::~Report()
{
    // std::exchange empties the member before the objects are deleted, so code running during the
    // deletion finds no dangling pointers in it.
    qDeleteAll(std::exchange(m_groups, {}));
    qDeleteAll(std::exchange(d->bands, {}));
}

SubReport *Report::subReport() const
{
    return qobject_cast<SubReport *>(parent());
}

Report *Report::mainReport() const
{
    const Report *r = this;
    while (SubReport *s = r->subReport()) {
        // A sub-report that lies in no report yet ends the climb, and the report reached so far
        // counts as the main one.
        Report *outer = s->report();
        if (!outer)
            break;
        r = outer;
    }
    return const_cast<Report *>(r);
}

Band *Report::band(int type) const
{
    return d->bands.value(type);
}

// Returns the band already there instead of making a second one. Group bands are refused because
// they belong to their Group.
Band *Report::addBand(int type)
{
    Q_ASSERT(type != Band::GroupHeader && type != Band::GroupFooter);
    if (Band *b = d->bands.value(type))
        return b;
    auto *b = new Band(Band::Type(type), this);
    d->bands.insert(type, b);
    return b;
}

void Report::removeBand(int type)
{
    delete d->bands.take(type);
}

// The caller owns the returned band, which has no parent any more; null when there is none of this
// type.
Band *Report::takeBand(int type)
{
    Band *b = d->bands.take(type);
    if (b)
        b->setParent(nullptr);
    return b;
}

// A band of the same type is deleted and replaced, so the band passed in must not be the one this
// report already holds.
void Report::insertBand(Band *band)
{
    delete d->bands.take(band->type());
    band->setParent(this);
    d->bands.insert(band->type(), band);
}

// Gives the bands in a fixed order, with the group footers mirrored: groups A and B give header A,
// header B, detail, footer B, footer A. Missing bands are left out.
QList<Band *> Report::bands() const
{
    QList<Band *> list;
    auto own = [&](Band::Type t) {
        if (Band *b = d->bands.value(t))
            list << b;
    };
    own(Band::Title);
    own(Band::Header);
    for (Group *g : m_groups)
        list << g->header();
    own(Band::Detail);
    for (auto it = m_groups.crbegin(); it != m_groups.crend(); ++it)
        list << (*it)->footer();
    own(Band::Summary);
    own(Band::Footer);
    own(Band::PageSummary);
    own(Band::PageStyle);
    return list;
}

Group *Report::addGroup(const QString &breakName)
{
    auto *g = new Group(this);
    g->setBreakName(breakName);
    m_groups.append(g);
    return g;
}

void Report::removeGroup(Group *group)
{
    if (m_groups.removeOne(group))
        delete group;
}

// A group of another report is left alone and gives null; otherwise the caller becomes the owner.
Group *Report::takeGroup(Group *group)
{
    if (!m_groups.removeOne(group))
        return nullptr;
    group->setParent(nullptr);
    return group;
}

void Report::insertGroup(int index, Group *group)
{
    group->setParent(this);
    // An index out of range is moved to the nearest end: with 2 groups, 9 becomes 2 and the group
    // is appended.
    m_groups.insert(std::clamp(index, 0, int(m_groups.size())), group);
}

// Goes depth first into regions, but not into the reports of sub-reports, whose names count
// separately.
static Component *findIn(const QList<Component *> &list, const QString &name)
{
    for (Component *c : list) {
        if (c->name() == name)
            return c;
        if (auto *r = qobject_cast<Region *>(c))
            if (Component *inner = findIn(r->componentList(), name))
                return inner;
    }
    return nullptr;
}

Component *Report::ownComponent(const QString &name) const
{
    for (Band *b : bands())
        if (Component *c = findIn(b->componentList(), name))
            return c;
    return nullptr;
}

// Takes the first free number: with Label1 and Label3 in use, "Label" gives "Label2".
QString Report::freeComponentName(const QString &base) const
{
    for (int n = 1;; ++n) {
        const QString candidate = base + QString::number(n);
        if (!ownComponent(candidate))
            return candidate;
    }
}

void Report::addPipeline(DataPipeline *pipeline)
{
    for (const auto &p : d->pipelines)
        if (p == pipeline)
            return;
    d->pipelines.append(pipeline);
}

void Report::removePipeline(DataPipeline *pipeline)
{
    d->pipelines.removeIf([&](const QPointer<DataPipeline> &p) { return p == pipeline; });
}

QList<DataPipeline *> Report::pipelines() const
{
    QList<DataPipeline *> list;
    for (const auto &p : d->pipelines)
        if (p)
            list << p.data();
    return list;
}

namespace {

// A user name as two spellings of one pipeline share it: "Eigene_Standard_Bankverbindung" and
// "EigeneStandardBankverbindung" both give "eigenestandardbankverbindung".
QString userNameKey(const QString &userName)
{
    QString key = userName.toCaseFolded();
    key.remove(QLatin1Char('_'));
    return key;
}

} // namespace

// Searches from this report outwards through the reports around it, twice. An exact name anywhere
// on the way wins over a nearer one that differs in case or "_".
DataPipeline *Report::pipelineByUserName(const QString &userName) const
{
    // Asked for every value the layout prints: the reports' own lists are looked through, not copied.
    for (const Report *r = this; r; r = r->subReport() ? r->subReport()->report() : nullptr) {
        for (const auto &p : r->d->pipelines)
            if (p && p->userName() == userName)
                return p.data();
    }
    // No exact match: the same name ignoring case and "_".
    const QString key = userNameKey(userName);
    // A name that is empty or made of "_" alone would match any pipeline whose key is empty too.
    if (key.isEmpty())
        return nullptr;
    for (const Report *r = this; r; r = r->subReport() ? r->subReport()->report() : nullptr) {
        for (const auto &p : r->d->pipelines)
            if (p && userNameKey(p->userName()) == key)
                return p.data();
    }
    return nullptr;
}

DataPipeline *Report::pipelineByName(const QString &name) const
{
    for (const Report *r = this; r; r = r->subReport() ? r->subReport()->report() : nullptr) {
        for (DataPipeline *p : r->pipelines())
            if (p->name() == name)
                return p;
    }
    return nullptr;
}

ReportTemplate &Report::reportTemplate()
{
    // Made on first use and then kept for the life of the report.
    if (!d->reportTemplate)
        d->reportTemplate = std::make_unique<ReportTemplate>(*this);
    return *d->reportTemplate;
}

// Brings the report back to the state of a new one, except for its name: the property values are
// read from a freshly made Report. Pipelines and page events stay.
void Report::clearDefinition()
{
    qDeleteAll(std::exchange(m_groups, {}));
    qDeleteAll(std::exchange(d->bands, {}));
    keptProperties().clear();
    const Report defaults;
    for (const QString &p : propertyNames())
        if (p != QLatin1String("name"))
            setValue(p, defaults.value(p));
}

// Moves everything out of the other report and leaves that one cleared. Here the name is copied
// too. The source must be another report, since this one's bands and groups are deleted first.
void Report::takeDefinition(Report &from)
{
    qDeleteAll(std::exchange(m_groups, {}));
    qDeleteAll(std::exchange(d->bands, {}));
    for (const QString &p : propertyNames())
        setValue(p, from.value(p));
    keptProperties() = std::exchange(from.keptProperties(), {});
    // The source's map is emptied before the bands move, so from.clearDefinition() at the end does
    // not delete them.
    for (Band *b : std::exchange(from.d->bands, {})) {
        b->setParent(this);
        d->bands.insert(b->type(), b);
    }
    for (Group *g : std::exchange(from.m_groups, {})) {
        g->setParent(this);
        m_groups.append(g);
    }
    from.clearDefinition();
}

} // namespace report
