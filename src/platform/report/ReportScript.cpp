#include "ReportScript.h"

#include "Band.h"
#include "Component.h"
#include "DataPipeline.h"
#include "Group.h"
#include "Region.h"
#include "Report.h"
#include "ReportError.h"
#include "ReportRun.h"
#include "ReportWalk.h"
#include "ScriptFunction.h"
#include "SubReport.h"
#include "TextComponents.h"

#include "ScriptWorkerChannel.h"
#include "ScriptWorkerProcess.h"

#include <QColor>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFont>
#include <QJSValue>
#include <QLocale>
#include <QPointer>
#include <QScopeGuard>
#include <QSet>
#include <atomic>
#include <functional>
#include <map>
#include <cmath>

namespace report {

namespace {

std::atomic<qint64> g_budgetMs{2000};
std::atomic<qint64> g_memoryLimit{qint64(1) << 30};

// The longest text a script may hand to the report (a value, a property, an argument).
constexpr qsizetype MaxValueChars = 1024 * 1024;

// The longest array a script may work on: an element costs the engine up to 64 bytes, and it
// doubles what it grows; the bound keeps one call of its own loops well inside the budget.
qint64 maxArrayElements()
{
    return std::max<qint64>(1024, g_memoryLimit.load() / 256);
}

const char *const eventNames[] = {"BeforePrint", "AfterPrint", "OnStartPage", "OnEndPage"};

QString handlerPrefix(const Band &band)
{
    return bandHandlerPrefix(band);
}

void collectVariables(const QList<Component *> &list, QList<Variable *> &out)
{
    for (Component *c : list) {
        if (auto *v = qobject_cast<Variable *>(c))
            out << v;
        else if (auto *r = qobject_cast<Region *>(c))
            collectVariables(r->componentList(), out);
    }
}

QString reportLabel(const Report &r)
{
    return r.name().isEmpty() ? QStringLiteral("Report") : r.name();
}

// The reports that carry code modules: the report and the reports of its sub-reports.
QList<Report *> scriptReports(Report &report)
{
    QList<Report *> list{&report};
    for (SubReport *s : subReports(report, Depth::IntoSubReports))
        list << s->childReport();
    return list;
}

// What a script reads a pipeline's fields by: each field's alias and its name.
QStringList fieldKeys(const DataPipeline &p)
{
    QStringList keys;
    for (const PipelineField &f : p.fields())
        keys << f.alias << f.fieldName;
    keys.removeDuplicates();
    return keys;
}

} // namespace

// What a script reads or changes of the report, asked by the worker: each question is
// [method, arguments...], each answer ["ret"] (undefined), ["ret", value] or ["throw", error
// type, text] (raised in the script).
class ScriptBridge
{
public:
    ScriptBridge(ReportScript::Private &d) : m_d(d) {}

    QVariantList serve(const QVariantList &question);
    // serve's answer to ["fieldGet", id, key].
    QVariantList fieldAnswer(int id, const QString &key);

private:
    // An error the script gets.
    struct Thrown
    {
        QJSValue::ErrorType type;
        QString text;
    };
    using Answer = std::optional<QVariant>; // none: undefined

    Answer fieldGet(int id, const QString &key);
    Answer propGet(int id, const QString &key);
    void propSet(int id, const QString &key, const QVariant &value);
    bool propHas(int id, const QString &key);
    QStringList propKeys(int id);
    int pageNo();
    int pageCount();
    Answer call(const QString &name, const QVariantList &values, const QVariantList &kinds, const QVariantList &ids);

    ReportScript::Private &m_d;
};

struct ReportScript::Private
{
    Report &report;
    const ReportRun &run;
    ScriptBridge bridge{*this};
    std::unique_ptr<ScriptWorkerProcess> worker;
    QList<QPointer<DataPipeline>> pipes;
    QList<QPointer<ReportObject>> objects;
    QList<Report *> reports;
    QHash<const Report *, int> moduleOf;
    QHash<int, QSet<QString>> handlersOf; // module -> the handlers its code defines
    QHash<const Variable *, QVariant> values;
    QHash<const Band *, QList<Variable *>> variablesOf;
    struct Original
    {
        QPointer<ReportObject> object;
        QString property;
        QVariant value;
    };
    QList<Original> originals;
    QSet<QPair<const ReportObject *, QString>> saved;
    // The worker ran out of memory, overran or ended: nothing more runs in it.
    std::optional<ReportScriptError> broken;
    // What scripts set on the report piles up here: the program's own growth during the run.
    qint64 residentAtStart = scriptworker::residentBytes();
    QElapsedTimer sinceMemoryRead; // started with the reading of residentAtStart

    Private(Report &r, const ReportRun &rn) : report(r), run(rn) { sinceMemoryRead.start(); }

    void checkMemory(const QString &name)
    {
        // Each reading is a system call, and handlers run row by row: calls within a millisecond of
        // the last reading share it.
        if (sinceMemoryRead.nsecsElapsed() < 1000000)
            return;
        sinceMemoryRead.start();
        if (scriptworker::residentBytes() - residentAtStart > ReportScript::memoryLimit())
            throw memoryError(name);
    }

    ReportScriptError memoryError(const QString &name) const
    {
        return ReportScriptError(QStringLiteral("Das Skript \"%1\" wurde abgebrochen, weil die Skripte des Berichts mehr als "
                                                "%2 MB Speicher belegten.")
                                     .arg(name)
                                     .arg(ReportScript::memoryLimit() / (1024 * 1024)),
                                 name, 0, false);
    }

    DataPipeline *pipe(int id) const { return id >= 0 && id < pipes.size() ? pipes[id].data() : nullptr; }
    ReportObject *object(int id) const { return id >= 0 && id < objects.size() ? objects[id].data() : nullptr; }

    // The visible field of that alias or field name (ignoring case).
    std::optional<PipelineField> visibleField(DataPipeline &p, const QString &key) const
    {
        if (const PipelineField *f = p.visibleField(key))
            return *f;
        return std::nullopt;
    }

    // A value as the worker hands it to scripts: null, bool, number, text or date-time.
    static QVariant toScript(const QVariant &v)
    {
        if (!v.isValid() || v.isNull())
            return QVariant();
        switch (v.typeId()) {
        case QMetaType::Bool: return v.toBool();
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Short:
        case QMetaType::LongLong:
        case QMetaType::Double:
        case QMetaType::Float: return v.toDouble();
        case QMetaType::QString: return v.toString();
        case QMetaType::QDate: return v.toDate().startOfDay();
        case QMetaType::QDateTime: return v.toDateTime();
        // Byte fields hold texts (rich texts as UTF-8 XML); as bytes they would reach scripts as an
        // ArrayBuffer, whose constructor the worker keeps from them.
        case QMetaType::QByteArray: return QString::fromUtf8(v.toByteArray());
        case QMetaType::QColor: return v.value<QColor>().name();
        case QMetaType::QFont: return v.value<QFont>().toString();
        default: break;
        }
        if (v.metaType().flags() & QMetaType::IsEnumeration)
            return double(v.toInt());
        return v.toString();
    }

    // A property name as scripts write it ("Caption") to the model's ("caption"): the first of
    // the object's properties equal to it but for case, looked up per class once.
    QHash<const QMetaObject *, QHash<QString, QString>> propertiesOf;
    QString propertyName(const ReportObject &o, const QString &key)
    {
        auto it = propertiesOf.find(o.metaObject());
        if (it == propertiesOf.end()) {
            QHash<QString, QString> names;
            for (const QString &p : o.propertyNames())
                if (const QString folded = p.toCaseFolded(); !names.contains(folded))
                    names.insert(folded, p);
            it = propertiesOf.insert(o.metaObject(), names);
        }
        return it->value(key.toCaseFolded());
    }

    static bool isValueKey(const QString &key) { return key.compare(QLatin1String("Value"), Qt::CaseInsensitive) == 0; }

    void remember(ReportObject &o, const QString &property)
    {
        const auto key = qMakePair(static_cast<const ReportObject *>(&o), property);
        if (saved.contains(key))
            return;
        saved.insert(key);
        originals.append({&o, property, o.value(property)});
    }

    void restore()
    {
        for (auto it = originals.crbegin(); it != originals.crend(); ++it)
            if (it->object)
                it->object->setValue(it->property, it->value);
        originals.clear();
        saved.clear();
    }

    ReportScriptError timeoutError(const QString &name) const
    {
        const QString seconds = QLocale(QLocale::German).toString(double(ReportScript::timeBudget().count()) / 1000.0);
        return ReportScriptError(QStringLiteral("Das Skript \"%1\" wurde abgebrochen, weil es länger als %2 Sekunden lief.")
                                     .arg(name, seconds),
                                 name, 0, true);
    }

    // The worker neither worked nor answered (stopped, blocked) long past the budget.
    static ReportScriptError unresponsiveError(const QString &name)
    {
        return ReportScriptError(
            QStringLiteral("Das Skript \"%1\" wurde abgebrochen, weil die Skriptumgebung des Berichts nicht mehr antwortete.").arg(name),
            name, 0, true);
    }

    // The engine crashed: only the worker ended.
    static ReportScriptError crashError(const QString &name)
    {
        return ReportScriptError(
            QStringLiteral("Fehler im Skript \"%1\": Die Skriptumgebung des Berichts ist bei diesem Skript abgestürzt.").arg(name), name,
            0, false);
    }

    // The fields each script read the last time it ran (by its name): a round trip to the worker
    // and back is dearer than reading a field, so their values go with the next call of it.
    std::map<QString, QList<QPair<int, QString>>> fieldsRead; // its entries stay where they are
    QList<QPair<int, QString>> *reading = nullptr;

    void noteFieldRead(int id, const QString &key)
    {
        constexpr qsizetype MaxFieldsSent = 64;
        if (reading && reading->size() < MaxFieldsSent && !reading->contains(qMakePair(id, key)))
            reading->append(qMakePair(id, key));
    }

    // Among the fields read: the page count (a script reading it does so at each call of it).
    static QPair<int, QString> countRead() { return {-1, QString()}; }

    // The answers to the fields the script read last time, as the bridge gives them now.
    QVariantList knownFields(const QList<QPair<int, QString>> &fields)
    {
        QVariantList known;
        const auto outer = std::exchange(reading, nullptr);
        for (const auto &[id, key] : fields)
            if (id >= 0)
                known << QVariant(QVariantList{id, key, bridge.fieldAnswer(id, key)});
        reading = outer;
        return known;
    }

    // The variables of the band request under way, in the order of its calculations; how many of
    // them the worker has calculated.
    const QList<Variable *> *batch = nullptr;
    int batchDone = 0;

    void calculated(int index, const QVariant &value)
    {
        if (batch && index >= 0 && index < batch->size()) {
            values.insert(batch->at(index), value);
            batchDone = index + 1;
        }
    }

    // A request of a pass, what the worker asked and told meanwhile (its notes as ["note", ...])
    // with the program's answers ([question, answer] each, in their order, as the worker checks
    // them), and the worker's answer.
    struct Exchange
    {
        QVariantList request;
        QVariantList served;
        QVariantList answer;
    };
    // The requests of a pass and what the scripts had read ahead at its start; complete once the
    // pass ran to its end.
    struct PassRecord
    {
        std::map<QString, QList<QPair<int, QString>>> fieldsAtStart;
        QList<Exchange> exchanges;
        bool complete = false;
        bool overflowed = false;
    };
    // Beyond this many requests a pass is not kept: a long report's record would outgrow its pages.
    static constexpr qsizetype MaxRecorded = 20000;
    PassRecord recording, replay;
    bool replaying = false;
    qsizetype replayed = 0;
    // The budget of the replayed requests the worker has not checked yet: a request that waits
    // for its answer waits for those first.
    std::chrono::milliseconds unchecked{0};

    void keep(Exchange e)
    {
        if (recording.exchanges.size() >= MaxRecorded) {
            recording.overflowed = true;
            recording.exchanges.clear();
        }
        if (!recording.overflowed)
            recording.exchanges.append(std::move(e));
    }

    ReportScriptError lost(ScriptWorkerProcess::Outcome outcome, const std::function<QString()> &running) const
    {
        switch (outcome) {
        case ScriptWorkerProcess::Outcome::OverBudget: return timeoutError(running());
        case ScriptWorkerProcess::Outcome::TimedOut: return unresponsiveError(running());
        default: return crashError(running());
        }
    }

    // One request to the worker under budget (running names the script when the worker is lost
    // meanwhile); its answer, or raises when it is gone. A request naming fields takes the values
    // of the fields the script read last time along.
    //
    // While a pass replays the one before, a request that is the same as then, and whose questions
    // the program answers as then, takes the answer of then without waiting: the worker gets it to
    // check, doing what it did then, while the layout goes on. Any other request waits for the
    // worker, whose questions the program has answered already are answered as they were.
    QVariantList ask(QVariantList request, QList<QPair<int, QString>> *fields, std::chrono::milliseconds budget,
                     const std::function<QString()> &running, const std::function<void()> &meanwhile = {})
    {
        if (broken)
            throw ReportScriptError(*broken);
        // The worker ran rows ahead of a script that comes before them.
        if (!ahead.isEmpty())
            wentOtherwise();
        // The page number goes along too: it stays as it is while the scripts run. The count only
        // for a script that read it last time: the passes differ in it, so a request with it is
        // not taken from the pass before.
        if (fields) {
            QVariantList pages{double(run.pageNo())};
            if (fields->contains(countRead()))
                pages << double(run.pageCount());
            request << QVariant(knownFields(*fields)) << QVariant(pages);
        }
        struct Done
        {
            QList<QPair<int, QString>> *&reading, *before;
            ~Done() { reading = before; }
        } done{reading, std::exchange(reading, fields)};
        QList<std::pair<QVariantList, QVariantList>> answered; // served while the request was replayed
        if (replaying && replayed < replay.exchanges.size()) {
            const Exchange &then = replay.exchanges[replayed++];
            if (then.request == request) {
                bool same = true;
                for (const QVariant &entry : then.served) {
                    const QVariantList qa = entry.toList();
                    answered.append({qa.value(0).toList(), bridge.serve(qa.value(0).toList())});
                    if (answered.last().second != qa.value(1).toList()) {
                        same = false;
                        break;
                    }
                }
                if (same) {
                    if (!worker->send({QStringLiteral("verify"), request, then.served, then.answer})) {
                        broken = crashError(running());
                        throw ReportScriptError(*broken);
                    }
                    unchecked += budget;
                    keep(then);
                    return then.answer;
                }
            }
        }
        Exchange e{request, {}, {}};
        qsizetype given = 0;
        bool differs = false;
        const auto outcome =
            worker->request(request, e.answer, budget + std::exchange(unchecked, {}), [&](const QVariantList &question) {
                QVariantList answer;
                if (given < answered.size()) {
                    differs = differs || answered[given].first != question;
                    answer = answered[given++].second;
                } else {
                    answer = bridge.serve(question);
                }
                e.served << QVariant(QVariantList{question, answer});
                return answer;
            }, meanwhile);
        if (outcome != ScriptWorkerProcess::Outcome::Answered)
            broken = lost(outcome, running);
        if (broken)
            throw ReportScriptError(*broken);
        // The worker found that a request it checked went otherwise than then: the pass runs anew.
        if (e.answer.value(0).toString() == QLatin1String("diverged") || differs || given < answered.size()) {
            sync(running);
            throw ReportScript::Diverged{};
        }
        QVariantList a = e.answer;
        keep(std::move(e));
        return a;
    }

    // Waits until the worker has checked every replayed request: whether all went as then. It
    // takes requests again from then on.
    bool sync(const std::function<QString()> &running)
    {
        QVariantList a;
        const auto outcome = worker->request({QStringLiteral("sync")}, a, std::max(std::exchange(unchecked, {}), std::chrono::milliseconds(5000)),
                                             [this](const QVariantList &question) { return bridge.serve(question); });
        if (outcome != ScriptWorkerProcess::Outcome::Answered) {
            broken = lost(outcome, running);
            throw ReportScriptError(*broken);
        }
        return a.value(1).toBool();
    }

    // A runner's answer: its plain result, or raises.
    QVariant resultOf(const QString &name, const QVariantList &a)
    {
        if (a.value(0).toString() == QLatin1String("timeout"))
            throw timeoutError(name);
        if (a.value(0).toString() == QLatin1String("memory"))
            broken = memoryError(name);
        if (broken)
            throw ReportScriptError(*broken);
        if (a.value(0).toString() == QLatin1String("value")) {
            checkMemory(name);
            return a.value(1);
        }
        const QString message = a.value(1).toString();
        const int line = a.value(2).toInt();
        const QString text = line > 0 ? QStringLiteral("Fehler im Skript \"%1\" in Zeile %2: %3").arg(name).arg(line).arg(message)
                                      : QStringLiteral("Fehler im Skript \"%1\": %2").arg(name, message);
        throw ReportScriptError(text, name, line, false);
    }

    // Has the worker run one of its runners under the budget; gives its plain result or raises.
    QVariant invoke(const QString &name, const QVariantList &request, QList<QPair<int, QString>> *fields = nullptr)
    {
        return resultOf(name, ask(request, fields, ReportScript::timeBudget(), [&] { return name; }));
    }

    // The calculations of a band's variables and then its handler (when the module defines it)
    // in one request: a round trip to the worker costs more than most scripts. Each calculation
    // runs under the budget and its value reaches the program before the script next asks the
    // program anything (else with the answer); the first that fails stops the rest, as one
    // request each would. A worker lost meanwhile is named by the first item it had not given.
    void band(const Report &r, const Band &b, const QString &name, const QList<Variable *> &calcs,
              const std::function<void()> &meanwhile, const ReportScript::RowsAhead &rowsAhead)
    {
        const bool withHandler = defines(r, name);
        if (calcs.isEmpty() && !withHandler)
            return;
        const auto nameOf = [&](int i) { return i < calcs.size() ? calcs[i]->name() : name; };
        batch = &calcs;
        batchDone = 0;
        struct Done
        {
            const QList<Variable *> *&batch;
            ~Done() { batch = nullptr; }
        } done{batch};
        if (!ahead.isEmpty()) {
            if (ahead.first().band != &b || ahead.first().row != rowsAhead.row)
                wentOtherwise();
            takeRowAhead(calcs, nameOf);
            return;
        }
        QVariantList list;
        for (Variable *v : calcs)
            list << QVariant(QVariantList{v->calculation(), toScript(values.value(v))});
        QVariantList request{QStringLiteral("band"), module(r), list, withHandler ? name : QString()};
        // Rows run ahead once the scripts ran on a row: the fields they read go along with each.
        const bool ranBefore = fieldsRead.count(name) > 0;
        const QList<QPair<int, QString>> fields = fieldsRead[name];
        QList<QVariantList> rows; // the fields of each row ahead
        if (ranBefore && runAhead && !calledInPass && rowsAhead && aheadable(r, b))
            rowsAhead.visit(MaxRowsAhead, [&] { rows << knownFields(fields); });
        if (!rows.isEmpty()) {
            request[0] = QStringLiteral("rows");
            QVariantList sent;
            for (const QVariantList &row : std::as_const(rows))
                sent << QVariant(row);
            request << QVariant(sent);
        }
        const auto serving = qScopeGuard([this, was = std::exchange(servingAhead, rows.isEmpty() ? nullptr : &rowsAhead)] {
            servingAhead = was;
        });
        const QVariantList a = ask(request, &fieldsRead[name], ReportScript::timeBudget() * (calcs.size() + 1) * (rows.size() + 1),
                                   [&] { return nameOf(batchDone); }, meanwhile);
        QVariantList own = a;
        if (!rows.isEmpty()) {
            const QVariantList answers = a.value(1).toList();
            own = answers.value(0).toList();
            for (qsizetype k = 1; k < answers.size(); ++k) {
                // A row whose scripts wanted to change the report at once stopped them there.
                if (answers[k].toList().value(0).toString() != QLatin1String("band"))
                    wentOtherwise();
                ahead.append({&b, rowsAhead.row + k, fields, rows.value(k - 1), answers[k].toList()});
            }
        }
        for (const QVariant &n : own.value(3).toList())
            bridge.serve(n.toList());
        resultOf(nameOf(own.value(1).toInt()), own.value(2).toList());
    }

    // A question of a row run ahead (1 the next row): answered as on that row.
    const ReportScript::RowsAhead *servingAhead = nullptr;
    QVariantList serveAhead(int row, const QVariantList &question)
    {
        if (!servingAhead || row < 1)
            return bridge.serve(question);
        QVariantList answer;
        int at = 0;
        servingAhead->visit(row, [&] {
            if (++at == row)
                answer = bridge.serve(question);
        });
        return at == row ? answer : QVariantList{QStringLiteral("throw"), int(QJSValue::GenericError), QStringLiteral("Der Bericht verlief anders.")};
    }

    // Rows the worker ran ahead of the layout, the next the first: the band and row, the fields sent
    // with their answers then, and the worker's answer ["band", i, result, trail, values taken].
    struct RowAhead
    {
        const Band *band;
        qint64 row; // of the report
        QList<QPair<int, QString>> fields;
        QVariantList known;
        QVariantList answer;
    };
    QList<RowAhead> ahead;
    static constexpr int MaxRowsAhead = 32;
    bool runAhead = true; // off for the rest of the run once a row ahead went otherwise
    // A registered function ran in this pass: what it did would be done twice should the pass
    // run anew, so no row runs ahead after it.
    bool calledInPass = false;

    // The layout reached the next row ahead: it holds when its fields, the values its
    // calculations started from and the program's answers to its questions are now as then;
    // what it told the program counts from now.
    template<typename NameOf>
    void takeRowAhead(const QList<Variable *> &calcs, const NameOf &nameOf)
    {
        const RowAhead row = ahead.takeFirst();
        if (knownFields(row.fields) != row.known)
            wentOtherwise();
        const QVariantList taken = row.answer.value(4).toList();
        for (qsizetype k = 0; k < calcs.size(); ++k)
            if (toScript(values.value(calcs[k])) != taken.value(k))
                wentOtherwise();
        for (const QVariant &entry : row.answer.value(3).toList()) {
            const QVariantList e = entry.toList();
            if (e.value(0).toString() == QLatin1String("n")) {
                // A switch set ahead was one it can take; should it not, the run goes on without rows ahead.
                if (bridge.serve(e.mid(1)).value(0).toString() != QLatin1String("ret"))
                    wentOtherwise();
            } else if (bridge.serve(e.value(1).toList()) != e.value(2).toList()) {
                wentOtherwise();
            }
        }
        resultOf(nameOf(row.answer.value(1).toInt()), row.answer.value(2).toList());
    }

    // The rows run ahead do not hold: the pass runs anew, and the run goes on without them.
    [[noreturn]] void wentOtherwise()
    {
        runAhead = false;
        ahead.clear();
        sync([] { return QStringLiteral("Report"); });
        throw ReportScript::Diverged{};
    }

    // Whether the module defines the handler (a module not run yet may define any).
    bool defines(const Report &r, const QString &handlerName) const
    {
        const auto it = handlersOf.constFind(module(r));
        return it == handlersOf.constEnd() || it->contains(handlerName);
    }

    // Rows of a detail band may run ahead only where no other script runs between two of them
    // (the layout sends only rows that fit the page, before a group breaks): no handler after
    // the band.
    bool aheadable(const Report &r, const Band &b)
    {
        return b.type() == Band::Detail && r.band(Band::Detail) == &b && !defines(r, bandEvents(b).after);
    }

    QString moduleSource(const Report &r) const
    {
        QStringList entries;
        QStringList names;
        for (const char *e : eventNames)
            names << QStringLiteral("Report") + QLatin1String(e);
        for (Band *b : r.bands())
            for (const char *e : {"BeforePrint", "AfterPrint"})
                names << handlerPrefix(*b) + QLatin1String(e);
        names.removeDuplicates();
        for (const QString &n : std::as_const(names))
            if (ScriptFunctionRegistry::isIdentifier(n))
                entries << QStringLiteral("%1: typeof %1 === 'function' ? %1 : undefined").arg(n);
        // The code starts on the first line, so its line numbers stay those of the module.
        return QStringLiteral("(function () {") + r.code()
               + QStringLiteral("\n;return [function (__calculation) { return eval(__calculation); }, {")
               + entries.join(QLatin1Char(','))
               + QStringLiteral("}, function (__calculation) { return eval('(() => (' + __calculation + '\\n))'); }];})");
    }

    // The install message: the visible pipelines ([id, keys, names...] each) and the objects
    // ([id, names...]), the registered functions, the bounds, the budget, the memory limit and
    // the modules' sources and the calculations of each.
    QVariantList installMessage()
    {
        QVariantList pipeList;
        for (DataPipeline *p : report.pipelines()) {
            if (!p->isVisible())
                continue;
            QVariantList entry{int(pipes.size()), fieldKeys(*p)};
            for (const QString &name : {p->userName(), p->name()})
                if (!name.isEmpty())
                    entry << name;
            pipes << p;
            pipeList << QVariant(entry);
        }
        QVariantList objectList;
        auto addObject = [&](ReportObject *o, QStringList names) {
            QVariantList entry{int(objects.size())};
            names.removeDuplicates();
            for (const QString &name : std::as_const(names))
                if (!name.isEmpty())
                    entry << name;
            objects << o;
            objectList << QVariant(entry);
        };
        addObject(&report, {QStringLiteral("Report"), report.name()});
        for (Report *r : std::as_const(reports)) {
            if (r != &report)
                addObject(r, {r->name()});
            for (Band *b : r->bands())
                addObject(b, {b->name(), b->userName()});
            for (Group *g : r->groups())
                addObject(g, {g->name(), g->userName()});
        }
        forEachComponent(report, [&](Component *c, Band *) { addObject(c, {c->name(), c->userName()}); });
        QStringList sources;
        QVariantList calculations; // of each module's variables: the worker compiles them in once per run
        for (Report *r : std::as_const(reports)) {
            sources << moduleSource(*r);
            QStringList own;
            forEachComponent(*r, [&](Component *c, Band *) {
                if (auto *v = qobject_cast<Variable *>(c); v && !v->calculation().trimmed().isEmpty())
                    own << v->calculation();
            }, Depth::OwnReport);
            own.removeDuplicates();
            calculations << QVariant(own);
        }
        // The switches of each object (a writable boolean "visible"): a row run ahead may set
        // them, since such a setting cannot fail and hiding makes no band taller.
        QHash<const QMetaObject *, QVariantList> switchesOf;
        QVariantList switches;
        for (const QPointer<ReportObject> &o : std::as_const(objects)) {
            auto it = switchesOf.find(o->metaObject());
            if (it == switchesOf.end()) {
                QVariantList names;
                const QMetaObject *mo = o->metaObject();
                for (int i = ReportObject::staticMetaObject.propertyOffset(); i < mo->propertyCount(); ++i)
                    if (const QMetaProperty p = mo->property(i);
                        p.metaType().id() == QMetaType::Bool && p.isWritable() && qstrcmp(p.name(), "visible") == 0)
                        names << QStringLiteral("visible");
                it = switchesOf.insert(mo, names);
            }
            switches << QVariant(*it);
        }
        return {QStringLiteral("install"), pipeList, objectList, ScriptFunctionRegistry::names(), int(MaxValueChars),
                double(maxArrayElements()), qlonglong(ReportScript::timeBudget().count()), qlonglong(ReportScript::memoryLimit()),
                sources, calculations, switches};
    }

    void install()
    {
        const QVariantList message = installMessage();
        for (;;) {
            QString why;
            worker = ScriptWorkerProcess::take(&why);
            if (!worker)
                throw ReportError(QStringLiteral("Die Skriptumgebung des Berichts ließ sich nicht einrichten: %1").arg(why));
            const bool waited = worker->runs() > 0;
            worker->startRun();
            QVariantList a;
            const auto outcome = worker->request(message, a, std::max(ReportScript::timeBudget(), std::chrono::milliseconds(5000)),
                                                 [this](const QVariantList &question) { return bridge.serve(question); });
            if (outcome == ScriptWorkerProcess::Outcome::Answered && a.value(0).toString() == QLatin1String("ok"))
                return;
            // A waiting worker that ended meanwhile is replaced once.
            if (outcome == ScriptWorkerProcess::Outcome::Died && waited)
                continue;
            worker.reset();
            throw ReportError(QStringLiteral("Die Skriptumgebung des Berichts ließ sich nicht einrichten: %1")
                                  .arg(outcome == ScriptWorkerProcess::Outcome::Answered ? a.value(1).toString()
                                                                                          : QStringLiteral("das Hilfsprogramm endete")));
        }
    }

    int module(const Report &r) const { return moduleOf.value(&r, 0); }

    void handler(const Report &r, const QString &name)
    {
        if (const auto it = handlersOf.constFind(module(r)); it != handlersOf.constEnd() && !it->contains(name))
            return;
        invoke(name, {QStringLiteral("handler"), module(r), name}, &fieldsRead[name]);
    }

    // A band's event handler names, made once while its name stays.
    struct BandEvents
    {
        Band::Type type;
        QString name, before, after;
    };
    QHash<const Band *, BandEvents> bandEventsOf;
    const BandEvents &bandEvents(const Band &band)
    {
        auto it = bandEventsOf.find(&band);
        if (it == bandEventsOf.end() || it->type != band.type() || it->name != band.name()) {
            const QString prefix = handlerPrefix(band);
            it = bandEventsOf.insert(&band, {band.type(), band.name(), prefix + QStringLiteral("BeforePrint"),
                                             prefix + QStringLiteral("AfterPrint")});
        }
        return *it;
    }

    const QList<Variable *> &variables(const Band &band)
    {
        auto it = variablesOf.find(&band);
        if (it == variablesOf.end()) {
            QList<Variable *> list;
            collectVariables(band.componentList(), list);
            it = variablesOf.insert(&band, list);
        }
        return *it;
    }
};

QVariantList ScriptBridge::serve(const QVariantList &q)
{
    const QString method = q.value(0).toString();
    const auto ret = [](const Answer &a) { return a ? QVariantList{QStringLiteral("ret"), *a} : QVariantList{QStringLiteral("ret")}; };
    const int id = q.value(1).toInt();
    const QString key = q.value(2).toString();
    try {
        if (method == QLatin1String("note"))
            return serve(q.mid(1));
        if (method == QLatin1String("ahead"))
            return m_d.serveAhead(q.value(1).toInt(), q.mid(2));
        if (method == QLatin1String("fieldGet"))
            return fieldAnswer(id, key);
        if (method == QLatin1String("propGet"))
            return ret(propGet(id, key));
        if (method == QLatin1String("propSet")) {
            propSet(id, key, q.value(3));
            return ret(std::nullopt);
        }
        if (method == QLatin1String("propHas"))
            return ret(QVariant(propHas(id, key)));
        if (method == QLatin1String("propKeys"))
            return ret(QVariant(propKeys(id)));
        if (method == QLatin1String("pageNo"))
            return ret(QVariant(double(pageNo())));
        if (method == QLatin1String("pageCount")) {
            m_d.noteFieldRead(ReportScript::Private::countRead().first, ReportScript::Private::countRead().second);
            return ret(QVariant(double(pageCount())));
        }
        if (method == QLatin1String("calculated")) {
            m_d.calculated(id, q.value(2));
            return ret(std::nullopt);
        }
        if (method == QLatin1String("call"))
            return ret(call(q.value(1).toString(), q.value(2).toList(), q.value(3).toList(), q.value(4).toList()));
        throw Thrown{QJSValue::GenericError, QStringLiteral("unbekannte Anfrage")};
    } catch (const Thrown &t) {
        return {QStringLiteral("throw"), int(t.type), t.text};
    } catch (const std::exception &e) {
        return {QStringLiteral("throw"), int(QJSValue::GenericError), QString::fromUtf8(e.what())};
    }
}

QVariantList ScriptBridge::fieldAnswer(int id, const QString &key)
{
    try {
        const Answer a = fieldGet(id, key);
        return a ? QVariantList{QStringLiteral("ret"), *a} : QVariantList{QStringLiteral("ret")};
    } catch (const Thrown &t) {
        return {QStringLiteral("throw"), int(t.type), t.text};
    } catch (const std::exception &e) {
        return {QStringLiteral("throw"), int(QJSValue::GenericError), QString::fromUtf8(e.what())};
    }
}

ScriptBridge::Answer ScriptBridge::fieldGet(int id, const QString &key)
{
    m_d.noteFieldRead(id, key);
    DataPipeline *p = m_d.pipe(id);
    if (!p)
        return std::nullopt;
    const auto f = m_d.visibleField(*p, key);
    return f ? Answer(m_d.toScript(p->value(f->fieldName))) : std::nullopt;
}

ScriptBridge::Answer ScriptBridge::propGet(int id, const QString &key)
{
    ReportObject *o = m_d.object(id);
    if (!o)
        return std::nullopt;
    if (ReportScript::Private::isValueKey(key)) {
        if (auto *v = qobject_cast<Variable *>(o))
            return m_d.toScript(m_d.values.value(v));
        if (auto *c = qobject_cast<Component *>(o); c && c->isDataAware()) {
            DataPipeline *p = c->report() ? c->report()->pipelineByUserName(c->dataPipeline()) : nullptr;
            return p && p->isVisible() && m_d.visibleField(*p, c->dataField()) ? Answer(m_d.toScript(p->value(c->dataField())))
                                                                                : std::nullopt;
        }
    }
    const QString name = m_d.propertyName(*o, key);
    if (name.isEmpty()) {
        if (qobject_cast<Report *>(o) && key.compare(QLatin1String("PageNo"), Qt::CaseInsensitive) == 0)
            return QVariant(double(pageNo()));
        if (qobject_cast<Report *>(o) && key.compare(QLatin1String("PageCount"), Qt::CaseInsensitive) == 0)
            return QVariant(double(pageCount()));
        return std::nullopt;
    }
    const QVariant v = o->value(name);
    QMetaEnum e;
    const QMetaProperty mp = o->metaObject()->property(o->metaObject()->indexOfProperty(name.toLatin1().constData()));
    if (ReportObject::enumOf(mp, &e))
        return QVariant(QString::fromLatin1(e.valueToKey(v.toInt())));
    return m_d.toScript(v);
}

void ScriptBridge::propSet(int id, const QString &key, const QVariant &value)
{
    ReportObject *o = m_d.object(id);
    if (!o)
        return;
    if (ReportScript::Private::isValueKey(key))
        if (auto *v = qobject_cast<Variable *>(o)) {
            m_d.values.insert(v, value);
            return;
        }
    const QString name = m_d.propertyName(*o, key);
    // Names and kinds of the definition stay as they are; scripts change only settings.
    if (name.isEmpty() || name == QLatin1String("name"))
        throw Thrown{QJSValue::TypeError, QStringLiteral("Das Objekt \"%1\" hat keine änderbare Eigenschaft \"%2\".").arg(o->name(), key)};
    try {
        m_d.remember(*o, name);
        o->setValue(name, value);
    } catch (const ReportError &e) {
        throw Thrown{QJSValue::TypeError, e.message()};
    }
}

bool ScriptBridge::propHas(int id, const QString &key)
{
    ReportObject *o = m_d.object(id);
    return o && (!m_d.propertyName(*o, key).isEmpty() || (ReportScript::Private::isValueKey(key) && qobject_cast<Variable *>(o)));
}

QStringList ScriptBridge::propKeys(int id)
{
    ReportObject *o = m_d.object(id);
    if (!o)
        return {};
    QStringList keys;
    for (const QString &p : o->propertyNames())
        keys << p.left(1).toUpper() + p.mid(1);
    if (qobject_cast<Variable *>(o))
        keys << QStringLiteral("Value");
    return keys;
}

int ScriptBridge::pageNo()
{
    return m_d.run.pageNo();
}

int ScriptBridge::pageCount()
{
    return m_d.run.pageCount();
}

ScriptBridge::Answer ScriptBridge::call(const QString &name, const QVariantList &values, const QVariantList &kinds,
                                        const QVariantList &ids)
{
    m_d.calledInPass = true;
    const std::shared_ptr<ScriptFunction> f = ScriptFunctionRegistry::function(name);
    if (!f)
        throw Thrown{QJSValue::ReferenceError, QStringLiteral("Die Funktion \"%1\" ist nicht registriert.").arg(name)};
    QList<ScriptArgument> args;
    for (int i = 0; i < values.size(); ++i) {
        ScriptArgument a;
        const QString kind = kinds.value(i).toString();
        const int id = ids.value(i).toInt();
        if (kind == QLatin1String("p"))
            a.pipeline = m_d.pipe(id);
        else if (kind == QLatin1String("o"))
            a.object = m_d.object(id);
        else
            a.value = values.at(i);
        args << a;
    }
    return m_d.toScript(f->execute(args));
}

ReportScript::ReportScript(Report &report, const ReportRun &run) : d(std::make_unique<Private>(report, run))
{
    d->reports = scriptReports(report);
    for (int i = 0; i < d->reports.size(); ++i)
        d->moduleOf.insert(d->reports[i], i);
    d->install();
}

ReportScript::~ReportScript()
{
    try {
        d->restore();
    } catch (...) {
        // a restored value that no longer fits is left as the script set it
    }
    // A worker that served the run to its end waits for the next run.
    if (!d->broken && d->worker && d->worker->endRun())
        ScriptWorkerProcess::giveBack(std::move(d->worker));
}

bool ReportScript::isScripted(const Report &report)
{
    auto scripted = [](const Report &r) { return !r.code().trimmed().isEmpty(); };
    if (scripted(report))
        return true;
    for (SubReport *s : subReports(report, Depth::IntoSubReports))
        if (scripted(*s->childReport()))
            return true;
    for (Component *c : allComponents(report))
        if (auto *v = qobject_cast<Variable *>(c); v && !v->calculation().trimmed().isEmpty())
            return true;
    return false;
}

std::chrono::milliseconds ReportScript::timeBudget()
{
    return std::chrono::milliseconds(g_budgetMs.load());
}

void ReportScript::setTimeBudget(std::chrono::milliseconds budget)
{
    g_budgetMs.store(std::max<qint64>(1, budget.count()));
}

qint64 ReportScript::memoryLimit() { return g_memoryLimit.load(); }

void ReportScript::setMemoryLimit(qint64 bytes) { g_memoryLimit.store(std::max<qint64>(1, bytes)); }

void ReportScript::startPass(bool replay)
{
    // A pass after one that ran to its end replays it where it meets the same (see ask); what the
    // scripts had read ahead starts as it did then, so the requests come alike.
    d->replaying = replay && d->recording.complete && !d->recording.overflowed;
    d->replayed = 0;
    d->replay = d->replaying ? std::move(d->recording) : Private::PassRecord{};
    if (d->replaying)
        d->fieldsRead = d->replay.fieldsAtStart;
    d->recording = Private::PassRecord{};
    d->recording.fieldsAtStart = d->fieldsRead;
    d->ahead.clear();
    d->calledInPass = false;
    d->restore();
    d->values.clear();
    d->handlersOf.clear();
    for (int i = 0; i < d->reports.size(); ++i) {
        const QString names =
            d->invoke(reportLabel(*d->reports[i]), {QStringLiteral("module"), i, d->moduleSource(*d->reports[i])}).toString();
        const QStringList list = names.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        d->handlersOf.insert(i, QSet<QString>(list.begin(), list.end()));
    }
}

void ReportScript::endPass()
{
    if (!d->ahead.isEmpty())
        d->wentOtherwise();
    // A replayed pass holds once the worker found every request it checked as it was then.
    if (d->replaying && !d->sync([] { return QStringLiteral("Report"); }))
        throw Diverged{};
    d->recording.complete = true;
}

void ReportScript::reportEvent(Report &report, ReportEvent event)
{
    d->handler(report, QStringLiteral("Report") + QLatin1String(eventNames[event]));
}

void ReportScript::beforeBand(Band &band, const std::function<void()> &meanwhile, const RowsAhead &rowsAhead)
{
    Report *r = band.report();
    if (!r)
        return;
    QList<Variable *> calcs;
    for (Variable *v : d->variables(band))
        if (!v->calculation().trimmed().isEmpty())
            calcs << v;
    const QString name = d->bandEvents(band).before;
    d->band(*r, band, name, calcs, meanwhile, rowsAhead);
}

void ReportScript::afterBand(Band &band)
{
    if (Report *r = band.report())
        d->handler(*r, QString(d->bandEvents(band).after));
}

void ReportScript::resetGroup(const Report &report, const QString &breakName)
{
    for (auto it = d->values.begin(); it != d->values.end(); ++it)
        if (it.key()->report() == &report && !it.key()->resetGroup().isEmpty()
            && it.key()->resetGroup().compare(breakName, Qt::CaseInsensitive) == 0)
            it.value() = QVariant();
}

QVariant ReportScript::variableValue(const Variable &variable) const
{
    QVariant v = d->values.value(&variable);
    if (!v.isValid() || v.isNull())
        return QVariant();
    switch (variable.dataType()) {
    case Variable::String: return v.toString();
    case Variable::Integer: return QVariant(qlonglong(std::llround(v.toDouble())));
    case Variable::Double:
    case Variable::Currency: return v.toDouble();
    case Variable::Date: return v.toDateTime().date();
    case Variable::DateTime: return v.toDateTime();
    case Variable::Boolean: return v.toBool();
    }
    return v;
}

namespace {

// Compiles in a worker too: a source that crashes the engine's compiler ends only the worker.
class SyntaxCheck
{
public:
    ~SyntaxCheck()
    {
        if (m_worker)
            ScriptWorkerProcess::giveBack(std::move(m_worker));
    }

    void check(const QString &name, const QString &source, QList<ScriptFault> &faults)
    {
        if (source.trimmed().isEmpty())
            return;
        QString why;
        if (!m_worker || !m_worker->alive())
            m_worker = ScriptWorkerProcess::take(&why);
        if (!m_worker) {
            faults.append({name, 0, QStringLiteral("Die Skriptumgebung des Berichts ließ sich nicht einrichten: %1").arg(why)});
            return;
        }
        QVariantList a;
        const auto outcome = m_worker->request({QStringLiteral("check"), name, source}, a, std::chrono::milliseconds(5000),
                                               [](const QVariantList &) { return QVariantList{QStringLiteral("ret")}; });
        if (outcome != ScriptWorkerProcess::Outcome::Answered) {
            faults.append({name, 0, QStringLiteral("Die Skriptumgebung des Berichts ist bei diesem Skript abgestürzt.")});
            return;
        }
        for (qsizetype i = 1; i < a.size(); ++i) {
            const QVariantList f = a.at(i).toList();
            faults.append({f.value(0).toString(), f.value(1).toInt(), f.value(2).toString()});
        }
    }

private:
    std::unique_ptr<ScriptWorkerProcess> m_worker;
};

} // namespace

QList<ScriptFault> checkScriptSyntax(const Report &report, Depth depth)
{
    SyntaxCheck check;
    QList<ScriptFault> faults;
    const QList<Report *> reports = depth == Depth::OwnReport ? QList<Report *>{const_cast<Report *>(&report)}
                                                              : scriptReports(const_cast<Report &>(report));
    for (Report *r : reports) {
        check.check(reportLabel(*r), r->code(), faults);
        forEachComponent(*r, [&](Component *c, Band *) {
            if (auto *v = qobject_cast<Variable *>(c))
                check.check(v->name(), v->calculation(), faults);
        }, Depth::OwnReport);
    }
    return faults;
}

QList<ScriptFault> checkScriptSource(const QString &name, const QString &source)
{
    SyntaxCheck check;
    QList<ScriptFault> faults;
    check.check(name, source, faults);
    return faults;
}

QString scriptFaultsText(const QList<ScriptFault> &faults)
{
    QStringList lines;
    for (const ScriptFault &f : faults)
        lines << (f.line > 0 ? QStringLiteral("\"%1\" (Zeile %2)").arg(f.name).arg(f.line) : QStringLiteral("\"%1\"").arg(f.name));
    return lines.join(QStringLiteral("\r\n"));
}

QString bandHandlerPrefix(const Band &band)
{
    return ScriptFunctionRegistry::isIdentifier(band.name()) ? band.name() : band.kind();
}

} // namespace report

