/*
 * Keeps the state of one design session over a report (selection, grid, palette, hooks, undo
 * stack) and turns the designer's actions into undo commands. An editing method gathers its
 * entries first and pushes them as a single command, so an action on many components is undone in
 * one step. Moving, resizing, aligning and equalising sizes all run through placeComponents, which
 * drops entries that change nothing. New names are checked against the main report, even when the
 * session edits a report inside it.
 */
#include "DesignSession.h"

#include <QFontMetricsF>

#include "DesignCommands.h"
#include "DesignFragment.h"
#include "DesignGeometry.h"

#include "platform/report/Band.h"
#include "platform/report/ComponentFactory.h"
#include "platform/report/DataComponents.h"
#include "platform/report/DataPipeline.h"
#include "platform/report/GraphicComponents.h"
#include "platform/report/Group.h"
#include "platform/report/Region.h"
#include "platform/report/Report.h"
#include "platform/report/ReportWalk.h"
#include "platform/report/SubReport.h"
#include "platform/report/TextComponents.h"
#include "platform/richtext/RichTextFormat.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QRegularExpression>
#include <QSet>
#include <QUndoStack>
#include <algorithm>
#include <climits>

namespace report::designer {

// Holds the report by reference, so the report must outlive the session, whose destructor still
// clears undo steps that may refer to it.
struct DesignSession::Private
{
    Report &report;
    QUndoStack undo;
    // In micrometres, so 2 mm; setGridStep keeps it at 1 or more.
    int grid = 2000;
    bool snap = true;
    bool gridVisible = true;
    bool showData = false;
    // Plain pointers that are not owned: a component has to be dropped through forget or
    // setSelection before it is destroyed.
    QList<Component *> selection;
    SelectionFilter selectionFilter;
    DeleteFilter deleteFilter;
    CreationHook creationHook;
    Validator validator;
    QStringList palette = componentKinds();

    explicit Private(Report &r) : report(r) {}
};

DesignSession::DesignSession(Report &report, QObject *parent) : QObject(parent), d(std::make_unique<Private>(report)) {}

DesignSession::~DesignSession()
{
    // The steps may hold components that refer to the report; drop them first.
    d->undo.clear();
}

Report &DesignSession::report() const
{
    return d->report;
}

QUndoStack &DesignSession::undoStack() const
{
    return d->undo;
}

int DesignSession::gridStep() const
{
    return d->grid;
}

void DesignSession::setGridStep(int micrometres)
{
    // A step of at least 1 also keeps the shift that paste adds from being zero.
    d->grid = std::max(1, micrometres);
    emit changed();
}

bool DesignSession::snapToGrid() const
{
    return d->snap;
}

void DesignSession::setSnapToGrid(bool on)
{
    d->snap = on;
}

bool DesignSession::gridVisible() const
{
    return d->gridVisible;
}

void DesignSession::setGridVisible(bool on)
{
    d->gridVisible = on;
    emit changed();
}

int DesignSession::snapped(int micrometres) const
{
    // The qualifier is needed because the member snapToGrid() hides the free function of the same
    // name.
    return d->snap ? designer::snapToGrid(micrometres, d->grid) : micrometres;
}

const QList<Component *> &DesignSession::selection() const
{
    return d->selection;
}

// Nulls and duplicates go first, then the filter sees the remaining list, and what it returns is
// stored. The order is kept, because sizeSelection takes the first component as its model.
void DesignSession::setSelection(const QList<Component *> &components)
{
    QList<Component *> list;
    for (Component *c : components)
        if (c && !list.contains(c))
            list << c;
    // An empty list bypasses the filter, so a filter cannot stop clearSelection.
    if (d->selectionFilter && !list.isEmpty())
        list = d->selectionFilter(list);
    // The comparison includes the order, so the same components in another order count as a new
    // selection.
    if (list == d->selection)
        return;
    d->selection = list;
    emit selectionChanged();
}

void DesignSession::clearSelection()
{
    setSelection({});
}

// Removes components without asking the selection filter, and signals once, only if at least one
// of them was selected.
void DesignSession::forget(const QList<Component *> &components)
{
    const qsizetype before = d->selection.size();
    d->selection.removeIf([&](Component *c) { return components.contains(c); });
    if (d->selection.size() != before)
        emit selectionChanged();
}

void DesignSession::setSelectionFilter(SelectionFilter filter)
{
    d->selectionFilter = std::move(filter);
}

void DesignSession::setDeleteFilter(DeleteFilter filter)
{
    d->deleteFilter = std::move(filter);
}

void DesignSession::setValidator(Validator validator)
{
    d->validator = std::move(validator);
}

// Without a validator every value is accepted. setProperty and changeProperty do not call this
// themselves, so the caller asks before it sets a value.
bool DesignSession::validate(ReportObject *object, const QString &property, const QVariant &value) const
{
    return !d->validator || d->validator(object, property, value);
}

void DesignSession::setCreationHook(CreationHook hook)
{
    d->creationHook = std::move(hook);
}

QStringList DesignSession::paletteKinds() const
{
    return d->palette;
}

// Keeps the caller's order and leaves out kinds that the component factory does not list.
void DesignSession::setPaletteKinds(const QStringList &kinds)
{
    d->palette.clear();
    for (const QString &k : kinds)
        if (componentKinds().contains(k))
            d->palette << k;
    emit changed();
}

bool DesignSession::showData() const
{
    return d->showData;
}

void DesignSession::setShowData(bool on)
{
    d->showData = on;
    emit changed();
}

// Text that stands for a component on the canvas. A bound one shows pipeline and field alias, so a
// field NAME with the alias Name in the pipeline Kunden reads "Kunden.Name". If the report,
// pipeline or field is not found, the stored field name is shown instead.
QString DesignSession::designText(const Component &c) const
{
    if (c.isDataAware()) {
        // Only a component with neither pipeline nor field shows its name; with one of the two
        // set, the other side of the dot stays empty.
        if (c.dataPipeline().isEmpty() && c.dataField().isEmpty())
            return c.name();
        QString field = c.dataField();
        if (const Report *r = c.report())
            if (DataPipeline *p = r->pipelineByUserName(c.dataPipeline()))
                if (auto f = p->findField(c.dataField()))
                    field = f->alias;
        return c.dataPipeline() + QLatin1Char('.') + field;
    }
    if (auto *s = qobject_cast<const SystemVariable *>(&c)) {
        switch (s->variableType()) {
        case SystemVariable::PrintDateTime: return QStringLiteral("Druckdatum und -zeit");
        case SystemVariable::PrintDate: return QStringLiteral("Druckdatum");
        case SystemVariable::PrintTime: return QStringLiteral("Druckzeit");
        case SystemVariable::PageNo: return QStringLiteral("Seitennummer");
        case SystemVariable::PageCount: return QStringLiteral("Seitenanzahl");
        case SystemVariable::PageNoOfCount: return QStringLiteral("Seite n von N");
        case SystemVariable::DocumentName: return QStringLiteral("Dokumentname");
        case SystemVariable::DataRowNo: return QStringLiteral("Datensatznummer");
        }
    }
    // A system variable whose type has no case above ends here too.
    return c.name();
}

// Tries the live value first, then the empty value for pictures and rich texts, then the text. A
// DBImage or DBRichText therefore still shows its data while showData is on and its pipeline is
// active; a DBCalc keeps its text in either case.
QVariant DesignSession::designValue(const Component &c) const
{
    if (d->showData && c.isDataAware() && !qobject_cast<const DBCalc *>(&c))
        if (const Report *r = c.report())
            if (DataPipeline *p = r->pipelineByUserName(c.dataPipeline()); p && p->isActive())
                return p->value(c.dataField());
    // Pictures and rich texts of fields: the canvas writes their field on its marker.
    if (qobject_cast<const DBImage *>(&c) || qobject_cast<const DBRichText *>(&c))
        return QVariant();
    const QString text = designText(c);
    // A field narrower than "Pipeline.Field" shows its field, cut with "…" where even that is
    // wider: the names of a row of narrow fields read apart instead of as one clipped line.
    if (c.isDataAware() && c.width() > 0) {
        const QFontMetricsF fm(c.font());
        // Micrometres to pixels at the resolution of the font metrics, so both sides of the
        // comparison share a unit: 20000 at 96 dpi is about 75.6.
        const double breite = c.width() * fm.fontDpi() / 25400.0;
        if (fm.horizontalAdvance(text) > breite) {
            // Takes everything after the first dot, so an alias with dots stays whole. An unbound
            // component shows a name without a dot, which gives an empty section, and then the
            // whole text is cut.
            const QString feld = text.section(QLatin1Char('.'), 1);
            return fm.elidedText(feld.isEmpty() ? text : feld, Qt::ElideRight, breite);
        }
    }
    return text;
}

namespace {

// Counts up from 1 and takes the first number that is free, so gaps are filled: with DBText1 and
// DBText3 in the report the next is DBText2. The set holds names given to components that are not
// in the report yet and that findComponent could not see.
QString freeName(const Report &main, const QString &base, const QSet<QString> &taken)
{
    for (int n = 1;; ++n) {
        const QString candidate = base + QString::number(n);
        if (!taken.contains(candidate) && !findComponent(main, candidate))
            return candidate;
    }
}

// Fresh names for the component and those inside it.
void rename(Component &c, const Report &main, QSet<QString> &taken)
{
    const QString name = freeName(main, c.kind(), taken);
    // Reserved before the components inside are named, since one of the same kind would otherwise
    // get the same name.
    taken << name;
    c.setName(name);
    if (auto *region = qobject_cast<Region *>(&c))
        for (Component *inner : region->componentList())
            rename(*inner, main, taken);
}

// QRect counts its right edge as left + width - 1, so the code below computes edges from left and
// width and never from right() or bottom().
QRect geometry(const Component *c)
{
    return QRect(c->left(), c->top(), c->width(), c->height());
}

} // namespace

Component *DesignSession::placeComponent(const QString &kind, QObject *container, const QRect &rect)
{
    // Checked before anything is created, so a container that cannot hold components leaves no
    // trace on the undo stack.
    if (!componentsOf(container))
        return nullptr;
    std::unique_ptr<Component> c = createComponent(kind);
    if (!c)
        return nullptr;
    QSet<QString> taken;
    c->setName(freeName(*d->report.mainReport(), kind, taken));
    c->setLeft(std::max(0, rect.left()));
    c->setTop(std::max(0, rect.top()));
    // Both sizes must be positive; otherwise the component keeps the size it was created with.
    if (rect.width() > 0 && rect.height() > 0) {
        c->setWidth(rect.width());
        c->setHeight(rect.height());
    }
    // Runs after name and geometry are set, so the hook can override them, and before the push, so
    // its changes belong to the insert step and need no undo of their own.
    if (d->creationHook)
        d->creationHook(c.get());
    // Noted before release() hands the component to the command. The selection follows the push
    // because QUndoStack::push executes the command at once.
    Component *placed = c.get();
    d->undo.push(new PlaceCommand(*this, {{c.release(), container, -1}}, PlaceCommand::Insert,
                                  QStringLiteral("%1 einfügen").arg(kind)));
    setSelection({placed});
    return placed;
}

// Places a data component for a field and picks its kind by the field's type. An unknown pipeline
// or field gives null and no undo step.
Component *DesignSession::placeField(const QString &pipeline, const QString &field, QObject *container, const QPoint &at)
{
    DataPipeline *p = d->report.pipelineByUserName(pipeline);
    auto info = p ? p->findField(field) : std::nullopt;
    if (!info)
        return nullptr;
    QString kind = QStringLiteral("DBText");
    if (info->type == db::FieldType::Memo || info->type == db::FieldType::Blob) {
        // The type alone does not tell rich text from other content, so the present value decides:
        // rich-text bytes give a DBRichText for both types, anything else a DBMemo for a memo and
        // a DBImage for a blob.
        const QVariant v = p->value(field);
        if (ferolt::richtext::isRichTextBytes(v.toByteArray()))
            kind = QStringLiteral("DBRichText");
        else
            kind = info->type == db::FieldType::Memo ? QStringLiteral("DBMemo") : QStringLiteral("DBImage");
    }
    std::unique_ptr<Component> c = createComponent(kind);
    QSet<QString> taken;
    c->setName(freeName(*d->report.mainReport(), kind, taken));
    // Snapping comes before the limit: with a grid of 2000, -1500 snaps to -2000 and ends at 0.
    c->setLeft(std::max(0, snapped(at.x())));
    c->setTop(std::max(0, snapped(at.y())));
    c->setDataPipeline(pipeline);
    // Stores the field name of the entry found, not the string that was passed in.
    c->setDataField(info->fieldName);
    if (d->creationHook)
        d->creationHook(c.get());
    Component *placed = c.get();
    d->undo.push(new PlaceCommand(*this, {{c.release(), container, -1}}, PlaceCommand::Insert,
                                  QStringLiteral("Feld %1 einfügen").arg(field)));
    setSelection({placed});
    return placed;
}

bool DesignSession::bindSelection(const QString &pipeline, const QString &field)
{
    // Works on exactly one data-aware component; any other selection is left alone and reported as
    // false.
    if (d->selection.size() != 1 || !d->selection.first()->isDataAware())
        return false;
    Component *c = d->selection.first();
    // Pipeline and field share one command, so no undo can leave the component with the new
    // pipeline and the old field.
    d->undo.push(new PropertyCommand(*this, {{c, QStringLiteral("dataPipeline"), QVariant(), pipeline},
                                             {c, QStringLiteral("dataField"), QVariant(), field}}, QStringLiteral("Feld zuordnen")));
    return true;
}

void DesignSession::setBandPresent(Report &report, int type, bool present)
{
    // A band that is already in the wanted state makes no undo step.
    if (bool(report.band(type)) == present)
        return;
    d->undo.push(new BandCommand(*this, report, type, present, present ? QStringLiteral("Bereich einfügen") : QStringLiteral("Bereich entfernen")));
}

Group *DesignSession::addGroup(Report &report, const QString &breakName)
{
    auto *g = new Group;
    g->setBreakName(breakName);
    // The position passed is the present number of groups, one behind the last.
    d->undo.push(new GroupCommand(*this, report, g, GroupCommand::Add, int(report.groups().size()), QStringLiteral("Gruppe einfügen")));
    return g;
}

void DesignSession::removeGroup(Report &report, Group *group)
{
    if (report.groups().contains(group))
        d->undo.push(new GroupCommand(*this, report, group, GroupCommand::Remove, 0, QStringLiteral("Gruppe entfernen")));
}

void DesignSession::moveGroup(Report &report, Group *group, int to)
{
    const int from = int(report.groups().indexOf(group));
    to = std::clamp(to, 0, int(report.groups().size()) - 1);
    // A group of another report has the index -1 and is ignored. The target was limited first, so
    // with three groups a move of the last one to 5 becomes 2 and makes no step.
    if (from >= 0 && from != to)
        d->undo.push(new GroupCommand(*this, report, group, GroupCommand::Move, to, QStringLiteral("Gruppe verschieben")));
}

// The common end of moving, resizing and aligning. A null container means that the component stays
// where it is, and when no entry is left nothing is pushed.
void DesignSession::placeComponents(const QList<Placement> &placements, const QString &text)
{
    QList<GeometryCommand::Entry> entries;
    for (const Placement &p : placements) {
        QRect r = p.rect;
        // moveTo shifts the rectangle and keeps its size: left -300 with width 2000 becomes left 0
        // with width 2000.
        r.moveTo(std::max(0, r.left()), std::max(0, r.top()));
        const bool moves = p.container && p.container != p.component->parent();
        if (r == geometry(p.component) && !moves)
            continue;
        GeometryCommand::Entry e;
        e.component = p.component;
        e.to = r;
        e.toContainer = moves ? p.container : nullptr;
        entries << e;
    }
    if (!entries.isEmpty())
        d->undo.push(new GeometryCommand(*this, entries, text));
}

// The limit at 0 applies to each component by itself: lefts of 1000 and 5000 moved by -3000 become
// 0 and 2000.
void DesignSession::moveSelection(int dx, int dy)
{
    QList<Placement> list;
    for (Component *c : std::as_const(d->selection))
        list.append({c, geometry(c).translated(dx, dy), nullptr});
    placeComponents(list, QStringLiteral("Verschieben"));
}

void DesignSession::resizeSelection(int dw, int dh)
{
    QList<Placement> list;
    for (Component *c : std::as_const(d->selection)) {
        QRect r = geometry(c);
        // A shrink larger than the component stops at 0 instead of giving a negative size.
        r.setWidth(std::max(0, r.width() + dw));
        r.setHeight(std::max(0, r.height() + dh));
        list.append({c, r, nullptr});
    }
    placeComponents(list, QStringLiteral("Größe ändern"));
}

// The delete filter decides for each component, so some may stay while the others go in one step.
// False means that nothing was deleted.
bool DesignSession::deleteSelection()
{
    QList<PlaceCommand::Entry> entries;
    for (Component *c : std::as_const(d->selection))
        if (!d->deleteFilter || d->deleteFilter(c))
            entries.append({c, nullptr, -1});
    if (entries.isEmpty())
        return false;
    d->undo.push(new PlaceCommand(*this, entries, PlaceCommand::Remove, QStringLiteral("Löschen")));
    return true;
}

void DesignSession::alignSelection(Alignment how)
{
    const QList<Component *> &sel = d->selection;
    if (sel.size() < 2)
        return;
    // The starting values are extremes that the first component replaces; the result is the box
    // around the whole selection.
    int minLeft = INT_MAX, maxRight = INT_MIN, minTop = INT_MAX, maxBottom = INT_MIN;
    for (Component *c : sel) {
        minLeft = std::min(minLeft, c->left());
        maxRight = std::max(maxRight, c->left() + c->width());
        minTop = std::min(minTop, c->top());
        maxBottom = std::max(maxBottom, c->top() + c->height());
    }
    QList<Placement> list;
    if (how == SpaceHorizontally || how == SpaceVertically) {
        // The outer two components keep their places, so there is something to distribute only
        // from three on.
        if (sel.size() < 3)
            return;
        const bool h = how == SpaceHorizontally;
        QList<Component *> sorted = sel;
        // Stable, so components with equal positions keep the order in which they were selected.
        std::stable_sort(sorted.begin(), sorted.end(),
                         [h](Component *a, Component *b) { return h ? a->left() < b->left() : a->top() < b->top(); });
        qint64 total = 0;
        for (Component *c : sorted)
            total += h ? c->width() : c->height();
        const int first = h ? sorted.first()->left() : sorted.first()->top();
        const int last = h ? sorted.last()->left() + sorted.last()->width() : sorted.last()->top() + sorted.last()->height();
        // Lefts of 0, 3000 and 10000 with widths of 2000 span 12000, of which 6000 is covered: the
        // gap is 3000 and the lefts become 0, 5000 and 10000. The gap is negative when the
        // components take more room than the span, and they then overlap evenly.
        const double gap = double(last - first - total) / double(sorted.size() - 1);
        double pos = first;
        for (Component *c : sorted) {
            QRect r = geometry(c);
            // Only the placed value is rounded; pos keeps its fraction, so rounding errors do not
            // add up along the row.
            h ? r.moveLeft(int(std::lround(pos))) : r.moveTop(int(std::lround(pos)));
            list.append({c, r, nullptr});
            pos += (h ? c->width() : c->height()) + gap;
        }
    } else {
        for (Component *c : sel) {
            QRect r = geometry(c);
            switch (how) {
            case AlignLeft: r.moveLeft(minLeft); break;
            // Set through the left edge, because moveRight would go by QRect's right edge and end
            // 1 micrometre off.
            case AlignRight: r.moveLeft(maxRight - r.width()); break;
            case AlignTop: r.moveTop(minTop); break;
            case AlignBottom: r.moveTop(maxBottom - r.height()); break;
            // Centres on the box around the selection: from 0 to 10000, a width of 3000 gets the
            // left 3500.
            case AlignHorizontalCentre: r.moveLeft((minLeft + maxRight) / 2 - r.width() / 2); break;
            case AlignVerticalCentre: r.moveTop((minTop + maxBottom) / 2 - r.height() / 2); break;
            default: break;
            }
            list.append({c, r, nullptr});
        }
    }
    placeComponents(list, QStringLiteral("Ausrichten"));
}

void DesignSession::sizeSelection(Sizing how)
{
    const QList<Component *> &sel = d->selection;
    if (sel.size() < 2)
        return;
    int minW = INT_MAX, maxW = 0, minH = INT_MAX, maxH = 0;
    for (Component *c : sel) {
        minW = std::min(minW, c->width());
        maxW = std::max(maxW, c->width());
        minH = std::min(minH, c->height());
        maxH = std::max(maxH, c->height());
    }
    QList<Placement> list;
    for (Component *c : sel) {
        QRect r = geometry(c);
        switch (how) {
        // The component selected first is the model, whatever its size.
        case SameWidth: r.setWidth(sel.first()->width()); break;
        case SameHeight: r.setHeight(sel.first()->height()); break;
        case SmallestWidth: r.setWidth(minW); break;
        case LargestWidth: r.setWidth(maxW); break;
        case SmallestHeight: r.setHeight(minH); break;
        case LargestHeight: r.setHeight(maxH); break;
        }
        list.append({c, r, nullptr});
    }
    placeComponents(list, QStringLiteral("Größe angleichen"));
}

void DesignSession::bringToFront()
{
    if (!d->selection.isEmpty())
        d->undo.push(new OrderCommand(*this, d->selection, true, QStringLiteral("In den Vordergrund")));
}

void DesignSession::sendToBack()
{
    if (!d->selection.isEmpty())
        d->undo.push(new OrderCommand(*this, d->selection, false, QStringLiteral("In den Hintergrund")));
}

void DesignSession::setProperty(const QList<ReportObject *> &objects, const QString &name, const QVariant &value, const QString &text)
{
    QList<PropertyCommand::Entry> entries;
    // Objects that lack the property or already have the value are skipped, so a mixed selection
    // can be passed as it is.
    for (ReportObject *o : objects)
        if (o && o->hasProperty(name) && o->value(name) != value)
            entries.append({o, name, QVariant(), value});
    if (!entries.isEmpty())
        d->undo.push(new PropertyCommand(*this, entries, text));
}

// For values that depend on the old one: the change function runs once for each object that has
// the property, with that object's own value, so the objects can end up with different results in
// one undo step.
void DesignSession::changeProperty(const QList<ReportObject *> &objects, const QString &name,
                                   const std::function<QVariant(const QVariant &)> &change, const QString &text)
{
    QList<PropertyCommand::Entry> entries;
    for (ReportObject *o : objects)
        if (o && o->hasProperty(name)) {
            const QVariant before = o->value(name);
            const QVariant after = change(before);
            if (after != before)
                entries.append({o, name, before, after});
        }
    if (!entries.isEmpty())
        d->undo.push(new PropertyCommand(*this, entries, text));
}

// The lowest bottom edge among the band's components, 0 for an empty band.
int DesignSession::minimumBandHeight(const Band &band)
{
    int lowest = 0;
    for (const Component *c : band.componentList())
        lowest = std::max(lowest, c->top() + c->height());
    return lowest;
}

void DesignSession::setBandHeight(Band *band, int micrometres)
{
    // The components win over the request: with one that ends at 12000, a wish for 8000 gives
    // 12000.
    const int h = std::max(minimumBandHeight(*band), std::max(0, micrometres));
    setProperty({band}, QStringLiteral("height"), h, QStringLiteral("Bereichshöhe ändern"));
}

bool DesignSession::isFreeName(const QString &name, const Component *except) const
{
    // ASCII letters, digits and underscores, with no digit in front; a name with an umlaut or a
    // space is refused.
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!identifier.match(name).hasMatch())
        return false;
    Component *found = findComponent(*d->report.mainReport(), name);
    // The component's own present name counts as free for it.
    return !found || found == except;
}

bool DesignSession::renameComponent(Component *component, const QString &name)
{
    // An unchanged name succeeds without an undo step; a null component fails.
    if (!component || name == component->name())
        return component != nullptr;
    if (!isFreeName(name, component))
        return false;
    // Whole words only, so renaming Text1 leaves Text10 alone. The old name is escaped because it
    // may hold characters with a meaning in a pattern.
    const QRegularExpression word(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(component->name())));
    // Name, code and calculations go into one list, so a single undo brings back all of them
    // together.
    QList<PropertyCommand::Entry> entries{{component, QStringLiteral("name"), QVariant(), name}};
    // Scripts name components by their component name: their code follows the rename.
    Report &main = *d->report.mainReport();
    QList<Report *> reports{&main};
    for (SubReport *s : subReports(main, Depth::IntoSubReports))
        reports << s->childReport();
    // The new name can stand as replacement text, where a backslash would refer to a group,
    // because isFreeName has let only word characters through.
    for (Report *r : reports)
        if (r->code().contains(word))
            entries.append({r, QStringLiteral("code"), QVariant(), QString(r->code()).replace(word, name)});
    // Variables carry code of their own in their calculation, which the loop over the reports does
    // not reach.
    for (Component *c : allComponents(main))
        if (auto *v = qobject_cast<Variable *>(c); v && v->calculation().contains(word))
            entries.append({v, QStringLiteral("calculation"), QVariant(), QString(v->calculation()).replace(word, name)});
    d->undo.push(new PropertyCommand(*this, entries, QStringLiteral("Umbenennen")));
    return true;
}

void DesignSession::copySelection()
{
    if (d->selection.isEmpty())
        return;
    auto *mime = new QMimeData;
    // The bytes hold clones, so later edits of the selection do not change what was copied.
    const QByteArray bytes = writeFragment(d->selection);
    mime->setData(QString::fromLatin1(ComponentsMimeType), bytes);
    // The clipboard takes ownership of the mime object, so it is not deleted here.
    QApplication::clipboard()->setMimeData(mime);
}

// Copies first, while the components are still selected. Those that the delete filter holds back
// are on the clipboard as well.
void DesignSession::cutSelection()
{
    copySelection();
    deleteSelection();
}

bool DesignSession::canPaste() const
{
    const QMimeData *mime = QApplication::clipboard()->mimeData();
    return mime && mime->hasFormat(QString::fromLatin1(ComponentsMimeType));
}

// Inserts the clipboard's components into the band under fresh names and selects them. Without a
// band, or with bytes that yield no component, nothing happens.
QList<Component *> DesignSession::paste(Band *band)
{
    if (!band || !canPaste())
        return {};
    auto components = readFragment(QApplication::clipboard()->mimeData()->data(QString::fromLatin1(ComponentsMimeType)));
    if (components.empty())
        return {};
    // Shared by all pasted components: none of them is in the report until the push, so only this
    // set keeps two of a kind from getting the same name.
    QSet<QString> taken;
    const Report &main = *d->report.mainReport();
    QList<PlaceCommand::Entry> entries;
    QList<Component *> placed;
    for (auto &c : components) {
        rename(*c, main, taken);
        // One grid step to the right and down, so a copy does not cover its original: 4000 becomes
        // 6000 with a step of 2000.
        c->setLeft(c->left() + d->grid);
        c->setTop(c->top() + d->grid);
        placed << c.get();
        entries.append({c.release(), band, -1});
    }
    d->undo.push(new PlaceCommand(*this, entries, PlaceCommand::Insert, QStringLiteral("Einfügen")));
    setSelection(placed);
    return placed;
}

// A caption set on the band goes before the built-in ones. A group band without a group shows
// empty brackets.
QString bandCaption(const Band &band)
{
    if (!band.caption().isEmpty())
        return band.caption();
    const QString field = band.group() ? band.group()->breakName() : QString();
    switch (band.type()) {
    case Band::Title: return QStringLiteral("Titelbereich");
    case Band::Header: return QStringLiteral("Kopfbereich");
    case Band::Detail: return QStringLiteral("Detailbereich");
    case Band::Footer: return QStringLiteral("Fußbereich");
    case Band::Summary: return QStringLiteral("Zusammenfassung");
    case Band::PageSummary: return QStringLiteral("Seitenzusammenfassung");
    case Band::GroupHeader: return QStringLiteral("Gruppenkopf [%1]").arg(field);
    case Band::GroupFooter: return QStringLiteral("Gruppenfuß [%1]").arg(field);
    case Band::PageStyle: return QStringLiteral("Seitenstil");
    }
    // Reached only by a type that has no case above.
    return band.kind();
}

void DesignSession::notifyChanged()
{
    emit changed();
}

} // namespace report::designer
