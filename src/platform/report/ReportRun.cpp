#include "ReportRun.h"

#include "Band.h"
#include "ChartComponents.h"
#include "DataComponents.h"
#include "DataPipeline.h"
#include "GraphicComponents.h"
#include "Group.h"
#include "Region.h"
#include "Report.h"
#include "ReportError.h"
#include "ReportScript.h"
#include "ReportWalk.h"
#include "SubReport.h"
#include "TextComponents.h"
#include "TextMetrics.h"

#include <cstring>

#include "platform/format/NumberFormat.h"
#include "platform/richtext/RichTextFormat.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTextCursor>
#include <QScopeGuard>
#include <QTextDocument>
#include <QHash>
#include <limits>

namespace report {

namespace {

// "Seite %1 von %2" in the report language; German for "Default" and any other.
QString seiteVonText(const QString &sprache)
{
    if (sprache.compare(QLatin1String("English"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Page %1 of %2");
    if (sprache.compare(QLatin1String("French"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Page %1 sur %2");
    if (sprache.compare(QLatin1String("Spanish"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Página %1 de %2");
    if (sprache.compare(QLatin1String("Italian"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Pagina %1 di %2");
    return QStringLiteral("Seite %1 von %2");
}

struct Accumulator
{
    double sum = 0;
    qint64 count = 0;
    double min = 0;
    double max = 0;
};

QString dateFormat(const QString &pattern)
{
    // Templates write months as "mm" and minutes as "nn".
    QString f = pattern;
    f.replace(QStringLiteral("mm"), QStringLiteral("MM")).replace(QStringLiteral("nn"), QStringLiteral("mm"));
    return f;
}

QString formatted(const QVariant &v, const QString &format)
{
    if (v.isNull())
        return QString();
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UInt:
        return format.isEmpty() ? QString::number(v.toLongLong()) : ferolt::format::formatFloat(format, v.toDouble());
    case QMetaType::Double:
    case QMetaType::Float:
        return ferolt::format::formatFloat(format, v.toDouble());
    case QMetaType::QDate:
        return v.toDate().toString(format.isEmpty() ? QStringLiteral("dd.MM.yyyy") : dateFormat(format));
    case QMetaType::QDateTime:
        return v.toDateTime().toString(format.isEmpty() ? QStringLiteral("dd.MM.yyyy hh:mm:ss") : dateFormat(format));
    case QMetaType::QByteArray:
        return ferolt::richtext::toPlainText(v.toByteArray());
    default:
        return v.toString();
    }
}

// Whether the component's class has a display format: asked for every printed value, the
// property look-up by name is done once per class.
bool hasDisplayFormat(const Component &c)
{
    thread_local QHash<const QMetaObject *, bool> known;
    const QMetaObject *mo = c.metaObject();
    auto it = known.constFind(mo);
    if (it == known.constEnd())
        it = known.insert(mo, c.hasProperty(QStringLiteral("displayFormat")));
    return it.value();
}

} // namespace

struct ReportRun::Private
{
    // Numbers formatted in the first pass, for the next (the same values in the same formats).
    struct NumberKey
    {
        double value;
        QString format;
        bool operator==(const NumberKey &o) const { return std::memcmp(&value, &o.value, sizeof value) == 0 && format == o.format; }
    };
    friend size_t qHash(const NumberKey &k, size_t seed) noexcept { return qHashMulti(seed, k.value, k.format); }
    QHash<NumberKey, QString> numbers;
    QString formattedValue(const QVariant &v, const QString &format)
    {
        // Only numbers are remembered, and whole numbers only where a format makes them costly.
        switch (v.isNull() ? QMetaType::UnknownType : v.typeId()) {
        case QMetaType::Double:
        case QMetaType::Float:
            break;
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::UInt:
            if (format.isEmpty())
                return formatted(v, format);
            break;
        default:
            return formatted(v, format);
        }
        NumberKey key{v.toDouble(), format};
        auto it = numbers.constFind(key);
        if (it == numbers.constEnd()) {
            if (numbers.size() > 200000)
                numbers.clear();
            it = numbers.insert(key, formatted(v, format));
        }
        return it.value();
    }

    Report &report;
    PageHandler onStartPage;
    PageHandler onEndPage;
    QList<ReportPage> pages;
    int pass = 0;
    // The first pass only counts the pages: its bands are measured, their draw commands not built.
    bool measurePass = false;
    bool measuring = false; // the build at hand yields only the bottom reached
    QHash<const Band *, bool> rebuildable; // bands whose build has no effects beyond its commands
    int knownCount = 0;
    int y = 0;      // next free position on the current page
    int bottom = 0; // where the footer begins
    bool pageOpen = false;
    int pageTop = 0; // below the page's header and the group headers repeated on it
    QList<Group *> repeatedHeaders; // groups of the rows being walked whose header each new page repeats
    bool breakAfterBand = false;
    qint64 rowNo = 0;
    QDateTime started = QDateTime::currentDateTime();
    QHash<const Component *, Accumulator> calcs;
    QHash<const Report *, QList<DBCalc *>> calcsOf; // the sums of each report, found once per pass
    Report *cur = nullptr;            // the report whose page setup, header and footer the page has
    QList<SubReport *> sections;      // section sub-reports of the band being placed
    std::unique_ptr<ReportScript> script; // during a run of a report with scripts
    // Set for the designer's drawing: what data components, variables and system variables show.
    std::function<QVariant(const Component &)> designValue;

    static bool isMemo(const Component &c) { return qobject_cast<const Memo *>(&c) || qobject_cast<const DBMemo *>(&c); }
    static bool isRichText(const Component &c) { return qobject_cast<const RichText *>(&c) || qobject_cast<const DBRichText *>(&c); }
    // Whether its text breaks into lines at the box's width.
    static bool wraps(const Component &c) { return isMemo(c) || c.wordWrap(); }

    // Calculations and the BeforePrint handler; whether the band still prints. While the worker
    // runs them, the band's growing texts of the row are measured: the layout asks for the same
    // sizes next, unless a script changes the text, its font or its width.
    bool beforeBand(Band &band)
    {
        if (script)
            script->beforeBand(band, [&] {
                if (Report *owner = band.report())
                    measureAhead(band.componentList(), *owner);
            }, &band == rowsAheadOf ? rowsAhead : ReportScript::RowsAhead{});
        return band.isVisible();
    }
    // While a detail band is placed: the rows after the current one, for its scripts.
    const Band *rowsAheadOf = nullptr;
    ReportScript::RowsAhead rowsAhead;

    // Scripts that run rows ahead may only show and hide: a band is at its tallest with every
    // component shown, which can be measured before they run where no text of a script's
    // (a variable, a sum, a system value) grows and the band holds no report or page break.
    bool everyShown = false;
    QHash<const Band *, bool> boundable;
    bool tallestKnown(const Band &band)
    {
        return ofEveryComponent(boundable, band, [](Component *c) {
            if (qobject_cast<SubReport *>(c) || qobject_cast<PageBreak *>(c))
                return false;
            const bool scriptsText = qobject_cast<Variable *>(c) || qobject_cast<SystemVariable *>(c) || qobject_cast<DBCalc *>(c);
            return !(scriptsText && (c->stretch() || c->autoSize()));
        });
    }

    // Whether holds is true of every component of the band, those within regions too; kept per
    // band in known.
    static bool ofEveryComponent(QHash<const Band *, bool> &known, const Band &band, const std::function<bool(Component *)> &holds)
    {
        auto it = known.constFind(&band);
        if (it != known.constEnd())
            return it.value();
        std::function<bool(const QList<Component *> &)> every = [&](const QList<Component *> &list) {
            for (Component *c : list) {
                if (auto *region = qobject_cast<Region *>(c); region && !every(region->componentList()))
                    return false;
                if (!holds(c))
                    return false;
            }
            return true;
        };
        return known.insert(&band, every(band.componentList())).value();
    }
    int tallest(Band &band)
    {
        if (band.staticHeight())
            return band.height();
        const bool was = std::exchange(everyShown, true);
        const auto restore = qScopeGuard([&] { everyShown = was; });
        QList<DrawCommand> none;
        return std::max(band.height(), buildAs(true, band.componentList(), cur->marginLeft(), 0, *cur, none));
    }
    void measureAhead(const QList<Component *> &list, const Report &owner)
    {
        for (Component *c : list) {
            if (auto *region = qobject_cast<Region *>(c)) {
                measureAhead(region->componentList(), owner);
                continue;
            }
            try {
                if (c->stretch() && isRichText(*c))
                    stretchedRichTextHeight(richTextOf(*c, owner), c->font(), c->width());
                else if (wraps(*c) && (c->stretch() || c->autoSize()) && (isMemo(*c) || c->isDataAware()))
                    wrapText(textOf(*c, owner), c->font(), c->width(), true);
            } catch (...) {
                // the layout meets the same fault and reports it
            }
        }
    }
    void afterBand(Band &band)
    {
        if (script)
            script->afterBand(band);
    }
    void reportEvent(Report &r, ReportScript::ReportEvent event)
    {
        if (script)
            script->reportEvent(r, event);
    }

    explicit Private(Report &r) : report(r), cur(&r) {}

    ReportPage &page() { return pages.last(); }

    DataPipeline *pipelineOf(const Component &c, const Report &owner) const
    {
        DataPipeline *p = owner.pipelineByUserName(c.dataPipeline());
        if (!p)
            throw ReportError(QStringLiteral("Die Komponente \"%1\" verweist auf die unbekannte Datenquelle \"%2\".")
                                  .arg(c.name(), c.dataPipeline()));
        return p;
    }

    QVariant fieldValue(const Component &c, const Report &owner) const
    {
        if (designValue)
            return designValue(c);
        DataPipeline *p = pipelineOf(c, owner);
        if (!p->findField(c.dataField()))
            throw ReportError(QStringLiteral("Die Komponente \"%1\" verweist auf das unbekannte Feld \"%2\" der Datenquelle \"%3\".")
                                  .arg(c.name(), c.dataField(), c.dataPipeline()));
        return p->value(c.dataField());
    }

    QString textOf(const Component &c, const Report &owner)
    {
        if (auto *l = qobject_cast<const Label *>(&c))
            return l->caption();
        if (auto *m = qobject_cast<const Memo *>(&c))
            return m->text();
        if (auto *t = qobject_cast<const TextDrawing *>(&c))
            return t->text();
        if (designValue) {
            const QVariant v = designValue(c);
            return formatted(v, hasDisplayFormat(c) ? c.displayFormat() : QString());
        }
        if (auto *s = qobject_cast<const SystemVariable *>(&c))
            return systemValue(*s);
        if (auto *calc = qobject_cast<const DBCalc *>(&c)) {
            const Accumulator a = calcs.value(calc);
            double v = a.sum;
            switch (calc->calcType()) {
            case DBCalc::Sum: break;
            case DBCalc::Count: return QString::number(a.count);
            case DBCalc::Minimum: v = a.min; break;
            case DBCalc::Maximum: v = a.max; break;
            case DBCalc::Average: v = a.count ? a.sum / double(a.count) : 0; break;
            }
            return ferolt::format::formatFloat(calc->displayFormat(), v);
        }
        if (c.isDataAware()) {
            const QVariant v = fieldValue(c, owner);
            if (auto *t = qobject_cast<const DBText *>(&c); t && t->blankWhenZero() && !v.isNull() && v.toDouble() == 0
                                                           && v.typeId() != QMetaType::QString)
                return QString();
            return formattedValue(v, hasDisplayFormat(c) ? c.displayFormat() : QString());
        }
        if (auto *v = qobject_cast<const Variable *>(&c))
            return script ? formatted(script->variableValue(*v), v->displayFormat()) : QString();
        return QString();
    }

    // The rich text with each "<<Pipeline.Alias>>" replaced by the field's current value;
    // tokens of unknown pipelines or fields stay as they are.
    QByteArray merged(const QByteArray &bytes, const Report &owner) const
    {
        QTextDocument doc;
        ferolt::richtext::fromBytes(bytes, doc);
        static const QRegularExpression token(QStringLiteral("<<([^<>.]+)\\.([^<>]+)>>"));
        bool changed = false;
        for (QTextCursor at = doc.find(token); !at.isNull(); at = doc.find(token, at)) {
            const QRegularExpressionMatch m = token.match(at.selectedText());
            DataPipeline *p = owner.pipelineByUserName(m.captured(1));
            if (!p)
                continue;
            auto field = p->getFieldForAlias(m.captured(2));
            if (!field)
                field = p->findField(m.captured(2));
            if (!field)
                continue;
            at.insertText(formatted(p->value(field->fieldName), QString()));
            changed = true;
        }
        return changed ? ferolt::richtext::toBytes(doc) : bytes;
    }

    QString systemValue(const SystemVariable &s) const
    {
        const int n = pages.size();
        switch (s.variableType()) {
        case SystemVariable::PageNo: return QString::number(n);
        case SystemVariable::PageCount: return QString::number(knownCount);
        case SystemVariable::PageNoOfCount: return seiteVonText(report.language()).arg(n).arg(knownCount);
        case SystemVariable::PrintDate: return started.date().toString(s.displayFormat().isEmpty() ? QStringLiteral("dd.MM.yyyy") : dateFormat(s.displayFormat()));
        case SystemVariable::PrintTime: return started.time().toString(QStringLiteral("hh:mm"));
        case SystemVariable::PrintDateTime: return started.toString(QStringLiteral("dd.MM.yyyy hh:mm"));
        case SystemVariable::DocumentName: return report.documentName();
        case SystemVariable::DataRowNo: return QString::number(rowNo);
        }
        return QString();
    }

    // Lays the components out at (dx, dy) relative to the band's top; gives the bottom reached.
    int build(const QList<Component *> &list, int dx, int dy, const Report &owner, QList<DrawCommand> &out)
    {
        int bottom = 0;
        const qsizetype erster = out.size();
        const auto kuerzen = qScopeGuard([&] {
            if (!measuring)
                cutAtNeighbours(out, erster);
        });
        for (Component *c : list) {
            if (!c->isVisible() && !designValue && !everyShown)
                continue;
            const int left = dx + c->left(), top = dy + c->top();
            if (measuring) {
                if (const int reached = measured(*c, owner, left, top); reached != NotMeasured) {
                    bottom = std::max(bottom, reached);
                    continue;
                }
            }
            QRect box(left, top, c->width(), c->height());
            DrawCommand cmd;
            cmd.component = c->name();
            cmd.font = c->font();
            cmd.color = c->fontColor();
            cmd.box = box;
            int reached = top + c->height();
            if (auto *region = qobject_cast<Region *>(c)) {
                QList<DrawCommand> inner;
                // The designer draws a region's components as components of their own.
                if (!designValue) {
                    const int innerBottom = build(region->componentList(), left, top, owner, inner);
                    if (region->stretch())
                        reached = std::max(reached, innerBottom);
                }
                if (region->penWidth() > 0 || !region->isTransparent()) {
                    cmd.kind = DrawCommand::Shape;
                    cmd.box.setHeight(reached - top);
                    cmd.color = region->penColor();
                    cmd.penWidth = region->penWidth();
                    cmd.fill = region->isTransparent() ? QColor() : region->color();
                    out << std::move(cmd);
                }
                out << std::move(inner);
            } else if (auto *sub = qobject_cast<SubReport *>(c); sub && sub->printBehavior() == SubReport::Section) {
                sections << sub; // prints on pages of its own once the band is placed
            } else if (auto *sub = qobject_cast<SubReport *>(c); sub && designValue) {
                // its report has a design tab of its own
            } else if (auto *sub = qobject_cast<SubReport *>(c)) {
                reached = std::max(reached, top + buildChildReport(*sub->childReport(), left, top, out));
            } else if (qobject_cast<PageBreak *>(c)) {
                breakAfterBand = true;
            } else if (auto *shape = qobject_cast<Shape *>(c)) {
                cmd.kind = DrawCommand::Shape;
                cmd.shapeType = shape->shapeType();
                cmd.color = shape->penColor();
                cmd.penWidth = shape->penWidth();
                cmd.fill = shape->isTransparent() ? QColor() : shape->color();
                out << std::move(cmd);
            } else if (auto *line = qobject_cast<Line *>(c)) {
                cmd.kind = DrawCommand::Line;
                cmd.color = line->penColor();
                cmd.penWidth = line->penWidth();
                switch (line->position()) {
                case Line::Top: cmd.box = QRect(left, top, box.width(), 0); break;
                case Line::Bottom: cmd.box = QRect(left, top + box.height(), box.width(), 0); break;
                case Line::Left: cmd.box = QRect(left, top, 0, box.height()); break;
                case Line::Right: cmd.box = QRect(left + box.width(), top, 0, box.height()); break;
                }
                out << std::move(cmd);
            } else if (auto *chart = qobject_cast<ChartComponent *>(c)) {
                ChartData daten;
                if (auto *fest = qobject_cast<Chart *>(c))
                    daten = fest->data();
                else if (auto *db = qobject_cast<DBChart *>(c))
                    // The pipeline's rows as they stand when the band prints.
                    daten = designValue ? db->sampleData() : db->collect(*pipelineOf(*c, owner));
                for (DrawCommand &teil : chart->drawCommands(daten, box)) {
                    teil.component = c->name();
                    out << teil;
                }
            } else if (qobject_cast<Image *>(c) || qobject_cast<DBImage *>(c)) {
                cmd.kind = DrawCommand::Picture;
                cmd.bytes = c->isDataAware() ? fieldValue(*c, owner).toByteArray() : qobject_cast<Image *>(c)->picture();
                cmd.keepAspect = c->keepAspect();
                cmd.stretch = c->stretch();
                if (!cmd.bytes.isEmpty())
                    out << std::move(cmd);
            } else if (isRichText(*c)) {
                cmd.kind = DrawCommand::RichText;
                cmd.bytes = richTextOf(*c, owner);
                cmd.stretch = c->stretch() && !designValue;
                if (cmd.stretch) {
                    cmd.box.setHeight(std::max(c->height(), stretchedRichTextHeight(cmd.bytes, c->font(), c->width())));
                    reached = std::max(reached, cmd.box.bottom() + 1);
                }
                out << std::move(cmd);
            } else {
                reached = std::max(reached, buildText(*c, owner, std::move(cmd), out));
            }
            bottom = std::max(bottom, reached);
        }
        return bottom;
    }

    static constexpr int NotMeasured = std::numeric_limits<int>::min();

    // The bottom a component reaches where that needs no draw commands: the same sizes as
    // build() takes. Child reports inside are built (their bands have events and move their pipeline).
    int measured(Component &c, const Report &owner, int left, int top)
    {
        const int reached = top + c.height();
        if (auto *region = qobject_cast<Region *>(&c)) {
            QList<DrawCommand> inner;
            const int innerBottom = build(region->componentList(), left, top, owner, inner);
            return region->stretch() ? std::max(reached, innerBottom) : reached;
        }
        if (auto *sub = qobject_cast<SubReport *>(&c)) {
            if (sub->printBehavior() != SubReport::Section)
                return NotMeasured;
            sections << sub;
            return reached;
        }
        if (qobject_cast<PageBreak *>(&c)) {
            breakAfterBand = true;
            return reached;
        }
        if (qobject_cast<ChartComponent *>(&c) || qobject_cast<Shape *>(&c) || qobject_cast<Line *>(&c) || qobject_cast<Image *>(&c) || qobject_cast<DBImage *>(&c))
            return reached;
        if (isRichText(c))
            return c.stretch() ? std::max(reached, top + stretchedRichTextHeight(richTextOf(c, owner), c.font(), c.width())) : reached;
        DrawCommand cmd;
        cmd.box = QRect(left, top, c.width(), c.height());
        QList<DrawCommand> none;
        return std::max(reached, buildText(c, owner, std::move(cmd), none));
    }

    // Whether building the band again gives the same and changes nothing else: no child report
    // runs its events twice.
    bool canRebuild(const Band &band)
    {
        return ofEveryComponent(rebuildable, band, [](Component *c) {
            auto *sub = qobject_cast<SubReport *>(c);
            return !sub || sub->printBehavior() == SubReport::Section;
        });
    }

    int buildAs(bool measure, const QList<Component *> &list, int dx, int dy, const Report &owner, QList<DrawCommand> &out)
    {
        const bool was = std::exchange(measuring, measure);
        const auto restore = qScopeGuard([&] { measuring = was; });
        return build(list, dx, dy, owner, out);
    }

    QByteArray richTextOf(const Component &c, const Report &owner) const
    {
        QByteArray bytes = c.isDataAware() ? fieldValue(c, owner).toByteArray() : qobject_cast<const RichText *>(&c)->richText();
        if (auto *rich = qobject_cast<const RichText *>(&c); rich && rich->mailMerge() && !designValue)
            bytes = merged(bytes, owner);
        if (!c.ownFonts() && !designValue)
            bytes = richTextInFont(bytes, c.font());
        return bytes;
    }

    // A line of a box that neither grows nor wraps ends before the ink of the next text (or
    // rich text, picture) of its row: a name ran on into the date beside it. Where the
    // neighbour's ink stands further on, the line keeps its length.
    static void cutAtNeighbours(QList<DrawCommand> &out, qsizetype erster)
    {
        constexpr int Abstand = 500; // µm left free before the neighbour
        auto tinte = [](const DrawCommand &c) -> std::pair<int, int> {
            if (c.kind != DrawCommand::Text)
                return {c.box.left(), c.box.right()};
            const int w = textWidth(c.text, c.font);
            if (c.alignment == Component::AlignRight)
                return {c.box.right() - w, c.box.right()};
            if (c.alignment == Component::AlignCenter)
                return {c.box.center().x() - w / 2, c.box.center().x() + w / 2};
            return {c.box.left(), c.box.left() + w};
        };
        const qsizetype ende = out.size();
        QList<std::pair<int, int>> tinten;
        for (qsizetype i = erster; i < ende; ++i)
            tinten << tinte(out[i]);
        for (qsizetype i = erster; i < ende; ++i) {
            DrawCommand &c = out[i];
            if (c.kind != DrawCommand::Text || !c.fitsBox || c.alignment == Component::AlignCenter || c.text.isEmpty())
                continue;
            const auto [von, bis] = tinten[i - erster];
            if (bis - von <= c.box.width())
                continue;
            const bool rechts = c.alignment == Component::AlignRight;
            int platz = std::numeric_limits<int>::max();
            for (qsizetype j = erster; j < ende; ++j) {
                const DrawCommand &n = out[j];
                const bool sichtbar = n.kind == DrawCommand::RichText || n.kind == DrawCommand::Picture
                                      || (n.kind == DrawCommand::Text && !n.text.trimmed().isEmpty());
                if (j == i || !sichtbar || n.box.bottom() < c.box.top() || n.box.top() > c.box.bottom())
                    continue;
                const auto [nVon, nBis] = tinten[j - erster];
                if (!rechts && nVon >= c.box.right() && nVon < bis + Abstand)
                    platz = std::min(platz, nVon - Abstand - c.box.left());
                else if (rechts && nBis <= c.box.left() && nBis > von - Abstand)
                    platz = std::min(platz, c.box.right() - nBis - Abstand);
            }
            if (platz == std::numeric_limits<int>::max())
                continue;
            platz = std::max(platz, c.box.width());
            if (!rechts) {
                c.text = fittedText(c.text, c.font, platz);
            } else {
                // A right-aligned text keeps its end (an amount its last digits).
                qsizetype n = c.text.size();
                while (n > 0 && textWidth(c.text.right(n), c.font) > platz)
                    --n;
                c.text = c.text.right(n);
            }
        }
    }

    int buildText(const Component &c, const Report &owner, DrawCommand cmd, QList<DrawCommand> &out)
    {
        const bool wrap = wraps(c);
        const bool stretch = !designValue && (c.stretch() || (c.autoSize() && wrap));
        if (measuring && !stretch)
            return cmd.box.top();
        const QString text = textOf(c, owner);
        const QStringList lines = wrapText(text, c.font(), c.width(), wrap);
        const int lh = lineHeight(c.font());
        if (measuring)
            return cmd.box.top() + int(lines.size()) * lh;
        cmd.alignment = c.alignment();
        if (!c.isTransparent())
            cmd.fill = c.color();
        int y = cmd.box.top();
        const int limit = stretch ? std::numeric_limits<int>::max() : cmd.box.top() + std::max(c.height(), lh);
        for (const QString &line : lines) {
            if (y + lh > limit)
                break;
            DrawCommand l = cmd;
            l.text = line;
            l.fitsBox = !c.autoSize() && !wrap;
            l.box = QRect(cmd.box.left(), y, c.autoSize() && !wrap ? textWidth(line, c.font()) : c.width(), lh);
            out << std::move(l);
            y += lh;
        }
        return stretch ? y : cmd.box.top(); // the caller counts the box's own bottom
    }

    // A child report inside a band: its bands stacked, the detail once per row of its pipeline.
    int buildChildReport(Report &child, int dx, int dy, QList<DrawCommand> &out)
    {
        int y = dy;
        auto stack = [&](Band *b) {
            if (!b || !b->isVisible() || !beforeBand(*b))
                return;
            const int h = build(b->componentList(), dx, y, child, out);
            y += b->staticHeight() ? b->height() : std::max(b->height(), h - y);
            afterBand(*b);
        };
        reportEvent(child, ReportScript::BeforePrint);
        // Its calculations go over the rows of this master only, not on from the last one's.
        for (DBCalc *calc : calcsIn(child))
            calcs.remove(calc);
        stack(child.band(Band::Title));
        stack(child.band(Band::Header));
        if (DataPipeline *p = child.pipelineByUserName(child.dataPipeline())) {
            std::optional<DataPipeline::Position> lastRow;
            for (bool row = p->first(); row; row = p->next()) {
                stack(child.band(Band::Detail));
                accumulate(child);
                lastRow = markRow(*p);
            }
            standAtLastRow(*p, lastRow);
        } else {
            stack(child.band(Band::Detail));
        }
        stack(child.band(Band::Summary));
        stack(child.band(Band::Footer));
        reportEvent(child, ReportScript::AfterPrint);
        return y - dy;
    }

    // Where the row stands, to come back to it; where the dataset cannot go back, a copy of it.
    static std::optional<DataPipeline::Position> markRow(DataPipeline &p)
    {
        std::optional<DataPipeline::Position> at = p.position();
        if (!at)
            p.holdRow();
        return at;
    }

    // A band after the rows (group footer, summary) shows the last row's fields, not the empty end.
    static void standAtLastRow(DataPipeline &p, const std::optional<DataPipeline::Position> &lastRow)
    {
        if (lastRow)
            p.standAt(*lastRow);
        else
            p.showHeldRow(true);
    }

    const QList<DBCalc *> &calcsIn(const Report &owner)
    {
        auto found = calcsOf.find(&owner);
        if (found == calcsOf.end()) {
            QList<DBCalc *> list;
            for (Component *c : allComponents(owner, Depth::OwnReport))
                if (auto *calc = qobject_cast<DBCalc *>(c))
                    list << calc;
            found = calcsOf.insert(&owner, list);
        }
        return *found;
    }

    void accumulate(const Report &owner)
    {
        for (DBCalc *calc : calcsIn(owner)) {
            Accumulator &a = calcs[calc];
            // A count without a field counts the rows; the others take the field's values.
            if (calc->calcType() != DBCalc::Count || !calc->dataField().isEmpty()) {
                const QVariant v = fieldValue(*calc, owner);
                if (v.isNull())
                    continue;
                const double x = v.toDouble();
                a.min = a.count ? std::min(a.min, x) : x;
                a.max = a.count ? std::max(a.max, x) : x;
                a.sum += x;
            }
            ++a.count;
        }
    }

    void resetCalcs(const Report &owner, const QString &group)
    {
        if (script)
            script->resetGroup(owner, group);
        for (auto it = calcs.begin(); it != calcs.end(); ++it) {
            auto *calc = qobject_cast<const DBCalc *>(it.key());
            if (calc && !calc->resetGroup().isEmpty() && calc->resetGroup().compare(group, Qt::CaseInsensitive) == 0)
                it.value() = Accumulator();
        }
    }

    void startPage(ReportRun &run)
    {
        ReportPage p;
        p.number = int(pages.size()) + 1;
        p.width = cur->orientation() == Report::Landscape ? cur->paperHeight() : cur->paperWidth();
        p.height = cur->orientation() == Report::Landscape ? cur->paperWidth() : cur->paperHeight();
        pages << p;
        pageOpen = true;
        if (onStartPage)
            onStartPage(run);
        reportEvent(report, ReportScript::OnStartPage);
        if (Band *style = cur->band(Band::PageStyle); style && style->isVisible() && beforeBand(*style)) {
            build(style->componentList(), 0, 0, *cur, page().commands);
            afterBand(*style);
        }
        y = cur->marginTop();
        Band *footer = cur->band(Band::Footer);
        bottom = page().height - cur->marginBottom() - (footer && footer->isVisible() ? footer->height() : 0);
        placeFixed(cur->band(Band::Header));
        for (Group *g : std::as_const(repeatedHeaders))
            placeFixed(g->header());
        pageTop = y;
    }

    void endPage(ReportRun &run)
    {
        if (!pageOpen)
            return;
        if (Band *footer = cur->band(Band::Footer); footer && footer->isVisible() && beforeBand(*footer)) {
            build(footer->componentList(), cur->marginLeft(), bottom, *cur, page().commands);
            afterBand(*footer);
        }
        reportEvent(report, ReportScript::OnEndPage);
        if (onEndPage)
            onEndPage(run);
        pageOpen = false;
    }

    void placeFixed(Band *band)
    {
        if (!band || !band->isVisible() || !beforeBand(*band))
            return;
        build(band->componentList(), cur->marginLeft(), y, *cur, page().commands);
        y += band->height();
        afterBand(*band);
    }

    // Places a band at the current position. A band whose designed height does not fit starts
    // the next page; one that stretches beyond the page goes on over the next pages.
    void place(ReportRun &run, Band *band)
    {
        if (!band || !band->isVisible())
            return;
        if (!pageOpen) // the report goes on after a section
            startPage(run);
        if (!beforeBand(*band))
            return;
        QList<DrawCommand> cmds;
        sections.clear();
        const bool measure = measurePass && canRebuild(*band);
        const int reached = buildAs(measure, band->componentList(), cur->marginLeft(), 0, *cur, cmds);
        const QList<SubReport *> held = std::exchange(sections, {});
        const int height = band->staticHeight() ? band->height() : std::max(band->height(), reached);
        if (y + std::min(height, band->height()) > bottom && y > firstFree()) {
            endPage(run);
            startPage(run);
        }
        // Where the band goes on over pages, its pieces go by its draw commands.
        if (measure && y + height > bottom && y < bottom) {
            buildAs(false, band->componentList(), cur->marginLeft(), 0, *cur, cmds);
            sections.clear();
        }
        int offset = 0; // how much of the band lies on earlier pages
        bool freshPage = y <= firstFree();
        // Pieces that do not fit the room left go on the next page whole, where the band goes on
        // from the first of them. (A page without any room takes the rest as it is.)
        while (y + height - offset > bottom && y < bottom) {
            const int room = bottom - y;
            QList<DrawCommand> rest;
            int cut = offset + room;
            for (const DrawCommand &c : std::as_const(cmds)) {
                if (c.box.top() < offset) // above the band's top: not printed
                    continue;
                // A stretching rich text goes on over the pages from the line that no longer fits.
                if (c.kind == DrawCommand::RichText && c.stretch && c.box.bottom() + 1 > offset + room && c.box.top() < offset + room) {
                    if (auto teile = splitRichText(c.bytes, c.font, c.box.width(), offset + room - c.box.top())) {
                        DrawCommand oben = c, unten = c;
                        oben.bytes = std::move(teile->first);
                        oben.box.setHeight(stretchedRichTextHeight(oben.bytes, c.font, c.box.width()));
                        oben.translate(0, y - offset);
                        page().commands << oben;
                        unten.bytes = std::move(teile->second);
                        unten.box.setTop(c.box.top() + oben.box.height());
                        unten.box.setHeight(std::max(c.box.height() - oben.box.height(),
                                                     stretchedRichTextHeight(unten.bytes, c.font, c.box.width())));
                        cut = std::min(cut, unten.box.top());
                        rest << unten;
                        continue;
                    }
                }
                // One taller than a whole page prints from the top of a fresh page, as far as it goes.
                if (c.box.bottom() + 1 <= offset + room || (freshPage && c.box.top() == offset)) {
                    DrawCommand placed = c;
                    placed.translate(0, y - offset);
                    page().commands << placed;
                } else {
                    cut = std::min(cut, c.box.top());
                    rest << c;
                }
            }
            cmds = rest;
            offset = cut;
            freshPage = true;
            endPage(run);
            startPage(run);
        }
        for (DrawCommand c : std::as_const(cmds)) {
            c.translate(0, y - offset);
            page().commands << c;
        }
        y += height - offset;
        afterBand(*band);
        const bool pageBreak = std::exchange(breakAfterBand, false);
        for (SubReport *sub : held)
            printSection(run, *sub->childReport());
        // The next band opens the next page, so a break in the last band leaves no empty page.
        if (pageBreak && held.isEmpty())
            endPage(run);
    }

    // A section sub-report: pages of its own with its page setup, header and footer, after the
    // band that holds it; the outer report opens its next page only when it has more to print,
    // so a section in the last band leaves no empty page behind.
    void printSection(ReportRun &run, Report &child)
    {
        endPage(run);
        Report *outer = std::exchange(cur, &child);
        const QList<Group *> outerHeaders = std::exchange(repeatedHeaders, {});
        startPage(run);
        walk(run, child);
        endPage(run);
        cur = outer;
        repeatedHeaders = outerHeaders;
    }

    int firstFree() const { return pageTop; }

    // A pass whose scripts went otherwise than the worker ran them ahead (the pass before, or
    // rows ahead) runs anew without that.
    void layoutHeld(ReportRun &run, bool replay)
    {
        for (;;) {
            try {
                layout(run, replay);
                return;
            } catch (const ReportScript::Diverged &) {
                replay = false;
            }
        }
    }

    void layout(ReportRun &run, bool replay = false)
    {
        pages.clear();
        calcs.clear();
        calcsOf.clear();
        rebuildable.clear();
        boundable.clear();
        cur = &report;
        repeatedHeaders.clear();
        if (script) {
            script->startPass(replay);
            script->reportEvent(report, ReportScript::BeforePrint);
        }
        // The first page's header shows the first row, also in a pass after one that left the rows at their end.
        if (DataPipeline *main = report.dataPipeline().isEmpty() ? nullptr : report.pipelineByUserName(report.dataPipeline()))
            main->first();
        startPage(run);
        walk(run, report);
        endPage(run);
        reportEvent(report, ReportScript::AfterPrint);
        if (script)
            script->endPass();
    }

    // A pass after the first meets what the first met where the page count does not matter: its
    // scripts' answers are taken from it, and where the worker finds they went otherwise the
    // pass runs anew.
    void layoutAgain(ReportRun &run)
    {
        layoutHeld(run, true);
    }

    // The bands of one report: title, a detail per row of its pipeline with group breaks, summary.
    void walk(ReportRun &run, Report &r)
    {
        const qint64 outerRowNo = std::exchange(rowNo, 0);
        // A section's pages repeat none of the headers of the rows around it.
        const QList<Group *> outerHeaders = std::exchange(repeatedHeaders, {});
        const auto restoreHeaders = qScopeGuard([&] { repeatedHeaders = outerHeaders; });
        if (&r != &report)
            reportEvent(r, ReportScript::BeforePrint);
        place(run, r.band(Band::Title));
        const QList<Group *> groups = r.groups();
        DataPipeline *main = r.dataPipeline().isEmpty() ? nullptr : r.pipelineByUserName(r.dataPipeline());
        if (!r.dataPipeline().isEmpty() && !main)
            throw ReportError(QStringLiteral("Der Bericht \"%1\" verweist auf die unbekannte Datenquelle \"%2\".")
                                  .arg(r.name(), r.dataPipeline()));
        if (main) {
            QStringList last;
            bool firstRow = true;
            std::optional<DataPipeline::Position> lastRow;
            const auto groupValues = [&] {
                QStringList values;
                for (Group *g : groups) {
                    DataPipeline *gp = g->dataPipeline().isEmpty() ? main : r.pipelineByUserName(g->dataPipeline());
                    values << (gp ? gp->value(g->breakName()).toString() : QString());
                }
                return values;
            };
            for (bool row = main->first(); row; row = main->next()) {
                ++rowNo;
                const QStringList values = groupValues();
                int broken = firstRow ? 0 : int(groups.size());
                for (int i = 0; !firstRow && i < groups.size(); ++i)
                    if (values[i] != last[i]) {
                        broken = i;
                        break;
                    }
                if (!firstRow && broken < groups.size()) {
                    const std::optional<DataPipeline::Position> here = main->position();
                    standAtLastRow(*main, lastRow);
                    for (int i = int(groups.size()) - 1; i >= broken; --i)
                        place(run, groups[i]->footer());
                    if (here)
                        main->standAt(*here);
                    else
                        main->showHeldRow(false);
                }
                repeatedHeaders.removeIf([&](Group *g) { return groups.indexOf(g) >= broken; });
                for (int i = broken; i < groups.size(); ++i) {
                    resetCalcs(r, groups[i]->breakName());
                    if (groups[i]->newPage() && !firstRow)
                        endPage(run); // the next band opens the next page
                    place(run, groups[i]->header());
                    if (groups[i]->reprintHeader())
                        repeatedHeaders << groups[i];
                }
                {
                    const Band *outerOf = std::exchange(rowsAheadOf, r.band(Band::Detail));
                    // The rows after this one that fit the page at their tallest, before a group breaks.
                    ReportScript::RowsAhead outer = std::exchange(rowsAhead, {rowNo, [&](int max, const std::function<void()> &atRow) {
                        Band &detail = *r.band(Band::Detail);
                        int n = 0;
                        if (!tallestKnown(detail))
                            return n;
                        int room = bottom - y - tallest(detail);
                        const std::optional<DataPipeline::Position> at = room >= 0 ? main->position() : std::nullopt;
                        if (!at)
                            return n;
                        const auto back = qScopeGuard([&] { main->standAt(*at); });
                        while (n < max && main->next() && groupValues() == values) {
                            room -= tallest(detail);
                            if (room < 0)
                                break;
                            atRow();
                            ++n;
                        }
                        return n;
                    }});
                    const auto restore = qScopeGuard([&] {
                        rowsAheadOf = outerOf;
                        rowsAhead = std::move(outer);
                    });
                    place(run, r.band(Band::Detail));
                }
                accumulate(r);
                last = values;
                firstRow = false;
                lastRow = markRow(*main);
            }
            standAtLastRow(*main, lastRow);
            if (!firstRow)
                for (int i = int(groups.size()) - 1; i >= 0; --i)
                    place(run, groups[i]->footer());
            repeatedHeaders.clear(); // the bands after the rows
        } else {
            place(run, r.band(Band::Detail));
        }
        place(run, r.band(Band::Summary));
        place(run, r.band(Band::PageSummary));
        if (&r != &report)
            reportEvent(r, ReportScript::AfterPrint);
        rowNo = outerRowNo;
    }
};

QList<DrawCommand> ReportRun::designDrawing(const QList<Component *> &components,
                                            const std::function<QVariant(const Component &)> &designValue)
{
    static Report none;
    const Report *owner = components.isEmpty() || !components.first()->report() ? &none : components.first()->report();
    Private p(const_cast<Report &>(*owner));
    p.designValue = designValue ? designValue : [](const Component &) { return QVariant(); };
    QList<DrawCommand> out;
    p.build(components, 0, 0, *owner, out);
    return out;
}

ReportRun::ReportRun(Report &report) : d(std::make_unique<Private>(report))
{
    d->onStartPage = report.startPageEvent();
    d->onEndPage = report.endPageEvent();
}

ReportRun::~ReportRun() = default;

Report &ReportRun::report() const
{
    return d->report;
}

void ReportRun::setOnStartPage(PageHandler handler)
{
    d->onStartPage = std::move(handler);
}

void ReportRun::setOnEndPage(PageHandler handler)
{
    d->onEndPage = std::move(handler);
}

QList<ReportPage> ReportRun::run()
{
    d->started = QDateTime::currentDateTime();
    d->knownCount = 0;
    // The engine lives for this run only; ending it restores what scripts changed.
    d->script = ReportScript::isScripted(d->report) ? std::make_unique<ReportScript>(d->report, *this) : nullptr;
    struct EndScripts
    {
        std::unique_ptr<ReportScript> &script;
        ~EndScripts() { script.reset(); }
    } endScripts{d->script};
    d->pass = 1;
    d->measurePass = d->measuring = true; // the count is not known yet: this pass's pages go
    {
        const auto measured = qScopeGuard([this] { d->measurePass = d->measuring = false; });
        d->layoutHeld(*this, false);
    }
    // Pass again with the count known; at most twice more while the count still changes.
    for (int extra = 0; extra < 3; ++extra) {
        const int count = int(d->pages.size()); // never 0: a layout opens its first page
        if (count == d->knownCount)
            break;
        d->knownCount = count;
        ++d->pass;
        d->layoutAgain(*this);
    }
    return d->pages;
}

Report &ReportRun::pageReport() const
{
    return *d->cur;
}

int ReportRun::pageNo() const
{
    return int(d->pages.size());
}

int ReportRun::pageCount() const
{
    return d->knownCount;
}

int ReportRun::passNo() const
{
    return d->pass;
}

ReportPage &ReportRun::currentPage()
{
    return d->page();
}

} // namespace report
