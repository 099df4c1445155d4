// ferolt-script-worker: runs the scripts of the program's report runs. The program starts it with
// a socket on its standard input and output and asks; the worker asks back for what a script
// reads or changes of the report. A script that crashes the engine, exhausts the worker's memory
// limit or overruns its budget in a loop of the engine's own ends this process, never the program.

#include "platform/format/DecimalDigits.h"
#include "platform/report/ScriptWorkerChannel.h"

#include <QFile>
#include <QCoreApplication>
#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QJSEngine>
#include <QStringList>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <pthread.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <thread>
#include <time.h>
#include <unistd.h>

using namespace report::scriptworker;

namespace {

constexpr int channel = 0; // the socket, also on standard output
ReadAhead ahead; // of the socket

// The CPU time a thread has used so far.
std::chrono::nanoseconds cpuTimeOf(clockid_t clock)
{
    timespec t{};
    ::clock_gettime(clock, &t);
    return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
}

// Interrupts the engine when an armed script has worked past its budget: the CPU time of the
// script thread counts, not the wall clock, so time other processes took is not the script's.
// A loop of the engine's own that the interruption does not reach ends the worker a little later.
class Watchdog
{
public:
    explicit Watchdog(QJSEngine &engine) : m_engine(engine) {}
    ~Watchdog()
    {
        {
            std::lock_guard lock(m_mutex);
            m_quit = true;
        }
        m_wake.notify_all();
        if (m_thread.joinable())
            m_thread.join();
    }

    // Called on the script thread.
    void arm(std::chrono::milliseconds budget)
    {
        const auto worked = cpuTimeOf(CLOCK_THREAD_CPUTIME_ID);
        {
            std::lock_guard lock(m_mutex);
            if (!m_thread.joinable()) {
                ::pthread_getcpuclockid(::pthread_self(), &m_scriptClock);
                m_thread = std::thread([this] { watch(); });
            }
            m_budget = budget;
            m_workedAtArm = worked;
            // The thread cannot work faster than the clock runs: the budget is spent at the
            // earliest then.
            m_deadline = std::chrono::steady_clock::now() + budget;
            ++m_round;
            m_armed = true;
            m_fired = false;
            // A watcher asleep until an earlier deadline wakes by itself and picks up the new
            // one: waking it for each of a run's thousands of calls costs more than the calls.
            if (m_deadline >= m_sleepsUntil)
                return;
        }
        m_wake.notify_all();
    }

    // Whether the budget was spent while armed.
    bool disarm()
    {
        std::lock_guard lock(m_mutex);
        m_armed = false;
        return std::exchange(m_fired, false);
    }

private:
    void watch()
    {
        std::unique_lock lock(m_mutex);
        while (!m_quit) {
            if (!m_armed) {
                m_sleepsUntil = std::chrono::steady_clock::time_point::max();
                m_wake.wait(lock);
                continue;
            }
            const auto deadline = m_deadline;
            const quint64 round = m_round;
            m_sleepsUntil = deadline;
            if (m_wake.wait_until(lock, deadline) != std::cv_status::timeout || !m_armed || m_round != round)
                continue;
            const auto worked = cpuTimeOf(m_scriptClock) - m_workedAtArm;
            const auto limit = m_fired ? m_budget + budgetOverrun : std::chrono::nanoseconds(m_budget);
            if (worked < limit) {
                // It waited (for the program, or for a core): what is left of the budget.
                m_deadline = std::chrono::steady_clock::now() + (limit - worked);
                continue;
            }
            if (m_fired)
                std::_Exit(overBudgetExitCode);
            m_fired = true;
            m_engine.setInterrupted(true);
            m_deadline = std::chrono::steady_clock::now() + budgetOverrun;
        }
    }

    QJSEngine &m_engine;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::thread m_thread;
    clockid_t m_scriptClock = CLOCK_THREAD_CPUTIME_ID;
    std::chrono::milliseconds m_budget{0};
    std::chrono::nanoseconds m_workedAtArm{0};
    std::chrono::steady_clock::time_point m_deadline;
    // The deadline the watcher sleeps until (the largest while it waits unarmed).
    std::chrono::steady_clock::time_point m_sleepsUntil = std::chrono::steady_clock::time_point::max();
    quint64 m_round = 0; // of arm
    bool m_armed = false;
    bool m_fired = false;
    bool m_quit = false;
};

// Installed before any template code runs (sandbox.js, compiled in as a resource).
QString installScript()
{
    QFile f(QStringLiteral(":/scriptworker/sandbox.js"));
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}


// What the worker asked the program for never came: the program is gone.
[[noreturn]] void programGone() { std::_Exit(0); }

QVariantList askProgram(const QVariantList &message)
{
    if (!writeFrame(channel, message))
        programGone();
    QVariantList answer;
    if (readFrame(channel, answer, -1, ahead) != ReadResult::Ok)
        programGone();
    return answer;
}

void answer(const QVariantList &message)
{
    if (!writeFrame(channel, message))
        programGone();
}

QVariant plainOf(const QJSValue &v)
{
    return v.isUndefined() || v.isNull() ? QVariant() : v.toVariant();
}

// The bridge the install script sees: each call asks the program and waits for its answer. The
// answer ["ret"] is undefined, ["ret", value] a value, ["throw", type, text] an error raised here.
class Bridge : public QObject
{
    Q_OBJECT
public:
    explicit Bridge(QJSEngine &engine) : m_engine(engine) {}

    Q_INVOKABLE QJSValue fieldGet(int id, const QString &key)
    {
        if (const auto it = m_known.constFind(qMakePair(id, key)); it != m_known.constEnd())
            return answered(it->answer);
        return ask({QStringLiteral("fieldGet"), id, key});
    }
    Q_INVOKABLE QJSValue propGet(int id, const QString &key) { return ask({QStringLiteral("propGet"), id, key}); }
    Q_INVOKABLE void propSet(int id, const QString &key, const QJSValue &value)
    {
        const QVariant v = plainOf(value);
        const bool showsOrHides = v.typeId() == QMetaType::Bool && m_switches.value(id).contains(key.toCaseFolded());
        // A row run ahead tells a showing or hiding (which cannot fail) to take with the row;
        // anything else it would change now, before the rows before it are laid out.
        if (m_ahead) {
            if (showsOrHides)
                m_notes << QVariantList{QStringLiteral("propSet"), id, key, v};
            else
                spoil();
            return;
        }
        if (!showsOrHides)
            m_changed = true;
        ask({QStringLiteral("propSet"), id, key, v});
    }
    Q_INVOKABLE QJSValue propHas(int id, const QString &key) { return ask({QStringLiteral("propHas"), id, key}); }
    // A number with that many decimals, rounded half up on its decimal value and grouped, in the
    // program's German form; answered here, it needs no question to the program.
    Q_INVOKABLE QString fixed(double value, int decimals)
    {
        return ferolt::format::detail::fixedText(value, std::clamp(decimals, 0, 15), QLatin1Char(','), QLatin1Char('.'));
    }
    Q_INVOKABLE QJSValue propKeys(int id) { return ask({QStringLiteral("propKeys"), id}); }
    Q_INVOKABLE QJSValue pageNo() { return !m_pages.isEmpty() ? toScript(m_pages[0]) : ask({QStringLiteral("pageNo")}); }
    // The passes differ in the count: it comes along only for a script that read it last time.
    Q_INVOKABLE QJSValue pageCount() { return m_pages.size() > 1 ? toScript(m_pages[1]) : ask({QStringLiteral("pageCount")}); }
    Q_INVOKABLE QJSValue call(const QString &name, const QJSValue &values, const QJSValue &kinds, const QJSValue &ids)
    {
        QVariantList plainValues, kindList, idList;
        const int count = values.property(QStringLiteral("length")).toInt();
        for (int i = 0; i < count; ++i) {
            plainValues << plainOf(values.property(i));
            kindList << kinds.property(i).toString();
            idList << ids.property(i).toInt();
        }
        m_known.clear();
        m_pages.clear();
        m_changed = true;
        return ask({QStringLiteral("call"), name, plainValues, kindList, idList});
    }

    QJSValue toScript(const QVariant &v)
    {
        if (!v.isValid() || v.isNull())
            return QJSValue(QJSValue::NullValue);
        switch (v.typeId()) {
        case QMetaType::Bool: return QJSValue(v.toBool());
        case QMetaType::Double: return QJSValue(v.toDouble());
        case QMetaType::QString: return QJSValue(v.toString());
        case QMetaType::QDateTime: return m_engine.toScriptValue(v.toDateTime());
        case QMetaType::QStringList: return m_engine.toScriptValue(v.toStringList());
        default: return QJSValue(v.toString());
        }
    }

    // The program's answers to fieldGet for the call about to run ([id, key, answer] each), as
    // it would give them now, and the page number ([number, count]): asked again only after a
    // registered function ran, which may change the data.
    void setKnown(const QVariantList &known, const QVariantList &pages = {})
    {
        m_pages = pages;
        // A script reads the same fields row after row: the table stays and takes the new
        // answers when exactly its fields came, else it is made anew.
        ++m_knownRound;
        qsizetype updated = 0;
        for (const QVariant &entry : known) {
            const QVariantList e = entry.toList();
            const auto it = m_known.find(qMakePair(e.value(0).toInt(), e.value(1).toString()));
            if (it == m_known.end())
                break;
            if (it->round != m_knownRound)
                ++updated;
            it->answer = e.value(2).toList();
            it->round = m_knownRound;
        }
        if (updated == m_known.size() && updated == known.size())
            return;
        m_known.clear();
        for (const QVariant &entry : known) {
            const QVariantList e = entry.toList();
            m_known.insert(qMakePair(e.value(0).toInt(), e.value(1).toString()), Known{e.value(2).toList(), m_knownRound});
        }
    }

    // What the program learns without answering, sent before its next question; those left at
    // the end go with the answer (takeNotes), which saves the program a wake-up.
    void note(const QVariantList &n) { m_notes << n; }
    QVariantList takeNotes()
    {
        QVariantList list;
        for (const QVariantList &n : std::as_const(m_notes))
            list << QVariant(n);
        m_notes.clear();
        return list;
    }
    void sendNotes()
    {
        for (QVariantList &n : m_notes) {
            n.prepend(QStringLiteral("note"));
            if (m_checking)
                expect(n);
            else if (!writeFrame(channel, n))
                programGone();
        }
        m_notes.clear();
    }

    // While a request the program replayed is checked: what the worker asked and told then, each
    // [question or note, the program's answer], in their order. The program is not asked: each
    // question takes the answer of then, and the check holds while the worker asks and tells
    // exactly what it did then.
    void startCheck(const QVariantList &expected)
    {
        m_expected = expected;
        m_checking = true;
        m_at = 0;
        m_differs = false;
    }
    bool endCheck()
    {
        const bool held = !m_differs && m_at == m_expected.size();
        m_checking = false;
        m_expected.clear();
        return held;
    }

    // While the worker prepares a run, the program is not listening.
    bool offline = false;

    // The switches of each object (its "visible", case-folded), as the install gave them.
    void setSwitches(const QVariantList &perObject)
    {
        m_switches.clear();
        for (qsizetype id = 0; id < perObject.size(); ++id)
            for (const QVariant &name : perObject.at(id).toList())
                m_switches[int(id)].insert(name.toString());
    }

    // A row run ahead of the layout: what it tells waits for the program to reach the row, and
    // what it asks (only reading) is kept with the answer, for the program to ask again then.
    // Its trail: ["n", note...] and ["q", question, answer] in their order.
    void startAhead(int row)
    {
        m_ahead = true;
        m_aheadRow = row;
        m_spoiled = false;
        m_trail.clear();
    }
    QVariantList endAhead()
    {
        takeNotesIntoTrail();
        m_ahead = false;
        return std::exchange(m_trail, {});
    }
    // The row wanted what only the row's own turn may do: its scripts stopped.
    bool spoiled() const { return m_spoiled; }
    // Whether the scripts changed the report otherwise than by showing or hiding, or called a
    // registered function (whose doing stays done), since the last asking.
    bool changed() { return std::exchange(m_changed, false); }

private:
    QJSValue ask(QVariantList request)
    {
        if (offline) {
            m_engine.throwError(QJSValue::GenericError, QStringLiteral("Der Bericht ist noch nicht gestartet."));
            return QJSValue();
        }
        if (m_ahead) {
            static const QSet<QString> reading{QStringLiteral("fieldGet"), QStringLiteral("propGet"), QStringLiteral("propHas"),
                                               QStringLiteral("propKeys"), QStringLiteral("pageNo"), QStringLiteral("pageCount")};
            if (!reading.contains(request.value(0).toString())) {
                spoil();
                return QJSValue();
            }
            takeNotesIntoTrail();
            // The program answers it as on that row.
            const QVariantList asked = QVariantList{QStringLiteral("ahead"), m_aheadRow} + request;
            std::optional<QVariantList> a;
            if (m_checking)
                a = expect(asked);
            else
                a = askProgram(QVariantList{QStringLiteral("bridge")} + asked);
            if (!a) {
                m_engine.throwError(QJSValue::GenericError, QStringLiteral("Der Bericht verlief anders."));
                return QJSValue();
            }
            m_trail << QVariant(QVariantList{QStringLiteral("q"), QVariant(request), QVariant(*a)});
            return answered(*a);
        }
        sendNotes();
        if (m_checking) {
            const std::optional<QVariantList> a = expect(request);
            if (!a) {
                m_engine.throwError(QJSValue::GenericError, QStringLiteral("Der Bericht verlief anders."));
                return QJSValue();
            }
            return answered(*a);
        }
        request.prepend(QStringLiteral("bridge"));
        return answered(askProgram(request));
    }

    // The answer of then to this question or note; none once the worker went otherwise.
    std::optional<QVariantList> expect(const QVariantList &entry)
    {
        const QVariantList then = m_differs ? QVariantList() : m_expected.value(m_at++).toList();
        if (then.isEmpty() || then.value(0).toList() != entry) {
            m_differs = true;
            return std::nullopt;
        }
        return then.value(1).toList();
    }

    QJSValue answered(const QVariantList &a)
    {
        if (a.value(0).toString() == QLatin1String("throw")) {
            m_engine.throwError(QJSValue::ErrorType(a.value(1).toInt()), a.value(2).toString());
            return QJSValue();
        }
        return a.size() < 2 ? QJSValue() : toScript(a.at(1));
    }

    void spoil()
    {
        m_spoiled = true;
        m_engine.throwError(QJSValue::GenericError, QStringLiteral("Der Bericht verlief anders."));
    }
    void takeNotesIntoTrail()
    {
        for (const QVariantList &n : std::as_const(m_notes))
            m_trail << QVariant(QVariantList{QStringLiteral("n")} + n);
        m_notes.clear();
    }

    QJSEngine &m_engine;
    QHash<int, QSet<QString>> m_switches;
    bool m_ahead = false, m_spoiled = false, m_changed = false;
    int m_aheadRow = 0; // of the row run ahead: 1 the next after the row at hand
    QVariantList m_trail;
    struct Known
    {
        QVariantList answer;
        quint64 round = 0; // the setKnown that gave it
    };
    QHash<QPair<int, QString>, Known> m_known;
    quint64 m_knownRound = 0;
    QVariantList m_pages; // [the page number, the count when sent], when the program sent them
    QList<QVariantList> m_notes;
    QVariantList m_expected;
    qsizetype m_at = 0;
    bool m_checking = false, m_differs = false;
};

// The engine collects its garbage whenever 128 KiB of texts were made since the last collection,
// however little it holds: every few dozen rows a whole mark of its heap (~150 µs each, a third
// of what the scripts of a row took). A text it holds raises that to twice the text's size; the
// text's memory is never written, so it takes address space only.
QJSValue textHeldBy(QJSEngine &engine)
{
    constexpr qsizetype heldChars = qsizetype(1) << 20; // 2 MiB: a collection per ~2 MiB of texts made
    QJSValue holder = engine.newArray(1);
    holder.setProperty(0, QJSValue(QString(heldChars, Qt::Uninitialized)));
    return holder;
}

// The scripts of one report run: a fresh engine for each, built with the install script
// evaluated while the worker waits between runs.
struct Session
{
    QJSEngine engine;
    Bridge bridge{engine};
    Watchdog watchdog{engine};
    const QString ownFile = QStringLiteral("ferolt-skriptumgebung");
    QJSValue setup = engine.evaluate(installScript(), ownFile);
    QJSValue heldText = textHeldBy(engine);
    QJSValue runModule, runCalc, runHandler;
    std::chrono::milliseconds budget{2000};
    qint64 memoryLimit = qint64(1) << 30;
    qint64 residentAtStart = 0;
    qint64 lastMemoryRead = 0;
    bool broken = false;

    QVariantList install(const QVariantList &m)
    {
        budget = std::chrono::milliseconds(std::max<qint64>(1, m.value(6).toLongLong()));
        memoryLimit = std::max<qint64>(1, m.value(7).toLongLong());
        QJSEngine::setObjectOwnership(&bridge, QJSEngine::CppOwnership);
        QJSValue runners = setup.call({engine.newQObject(&bridge), engine.toScriptValue(m.value(1).toList()),
                                       engine.toScriptValue(m.value(2).toList()), engine.toScriptValue(m.value(3).toStringList()),
                                       QJSValue(ownFile), QJSValue(m.value(4).toInt()), QJSValue(m.value(5).toDouble())});
        if (runners.isError())
            return {QStringLiteral("error"), runners.toString()};
        runModule = runners.property(QStringLiteral("module"));
        runCalc = runners.property(QStringLiteral("calc"));
        runHandler = runners.property(QStringLiteral("handler"));
        bridge.setSwitches(m.value(10).toList());
        // The modules' sources are compiled now, so the first pass does not wait for that; one
        // that fails (or exhausts the memory) says so when its pass runs it.
        residentAtStart = residentBytes();
        bridge.offline = true;
        QJSValue compile = runners.property(QStringLiteral("compile"));
        run(compile, {engine.toScriptValue(m.value(8).toStringList()), engine.toScriptValue(m.value(9).toList())});
        bridge.offline = false;
        residentAtStart = residentBytes();
        return {QStringLiteral("ok")};
    }

    // Between calls: what the run's scripts hold, after a collection when it looks too much.
    bool memoryExceeded()
    {
        // Handlers run row by row: calls within a millisecond of the last reading share it.
        const qint64 now = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
        if (now - lastMemoryRead < 1000)
            return false;
        lastMemoryRead = now;
        if (residentBytes() - residentAtStart <= memoryLimit)
            return false;
        engine.collectGarbage();
        return residentBytes() - residentAtStart > memoryLimit;
    }

    // Runs one of the runners under the budget: ["value", v], ["error", text, line], ["timeout"]
    // or ["memory"].
    QVariantList run(QJSValue &runner, const QJSValueList &args)
    {
        if (broken)
            return {QStringLiteral("memory")};
        watchdog.arm(budget);
        QJSValue r;
        try {
            r = runner.call(args);
        } catch (const std::bad_alloc &) {
            watchdog.disarm();
            engine.setInterrupted(false);
            broken = true;
            return {QStringLiteral("memory")};
        }
        const bool fired = watchdog.disarm();
        if (fired || engine.isInterrupted()) {
            engine.setInterrupted(false);
            return {QStringLiteral("timeout")};
        }
        if (!r.isArray() || r.property(0).toInt() != 1) {
            // Anything but the runner's own answer is not looked into: its conversion could run
            // template code outside the watched call.
            const QString message = r.isArray() ? r.property(1).toString() : QStringLiteral("Das Skript ließ sich nicht ausführen.");
            return {QStringLiteral("error"), message, r.isArray() ? r.property(2).toInt() : 0};
        }
        if (memoryExceeded()) {
            broken = true;
            return {QStringLiteral("memory")};
        }
        const QString kind = r.property(1).toString();
        const QJSValue v = r.property(2);
        QVariant value;
        if (kind == QLatin1String("b"))
            value = v.toBool();
        else if (kind == QLatin1String("n"))
            value = v.toNumber();
        else if (kind == QLatin1String("s"))
            value = v.toString();
        else if (kind == QLatin1String("d"))
            value = QDateTime::fromMSecsSinceEpoch(qint64(v.toNumber()));
        return {QStringLiteral("value"), value};
    }
};

bool isRequest(const QString &what)
{
    return what == QLatin1String("module") || what == QLatin1String("band") || what == QLatin1String("handler")
           || what == QLatin1String("rows");
}

// A band's calculations ([source, value] each), then its handler when named: each value goes to
// the program as a note (and into values). Gives [i, result]: the result of item i, the first
// that failed or else the last.
QVariantList runBand(Session &session, const QJSValue &module, const QVariantList &calcs, const QString &handler, QVariantList *values)
{
    QVariantList r;
    int i = 0;
    for (; i < calcs.size(); ++i) {
        const QVariantList c = calcs[i].toList();
        r = session.run(session.runCalc, {module, QJSValue(c.value(0).toString()), session.bridge.toScript(c.value(1))});
        if (r.value(0).toString() != QLatin1String("value"))
            break;
        session.bridge.note({QStringLiteral("calculated"), i, r.value(1)});
        if (values)
            *values << r.value(1);
    }
    if (i == calcs.size() && !handler.isEmpty())
        r = session.run(session.runHandler, {module, QJSValue(handler)});
    else if (i == calcs.size())
        --i;
    return {i, QVariant(r)};
}

// A request of the run's scripts; its answer.
QVariantList handle(Session &session, const QVariantList &m)
{
    const QString what = m.value(0).toString();
    if (what == QLatin1String("module")) {
        session.bridge.setKnown({});
        return session.run(session.runModule, {QJSValue(m.value(1).toInt()), QJSValue(m.value(2).toString())});
    }
    if (what == QLatin1String("band")) {
        // The band's calculations ([source, value] each), then its handler when named: each
        // value goes to the program as a note; the answer ["band", i, result, notes] gives the
        // result of item i, the first that failed or else the last.
        session.bridge.setKnown(m.value(4).toList(), m.value(5).toList());
        const QVariantList done = runBand(session, QJSValue(m.value(1).toInt()), m.value(2).toList(), m.value(3).toString(), nullptr);
        return {QStringLiteral("band"), done.value(0), done.value(1), session.bridge.takeNotes()};
    }
    if (what == QLatin1String("rows")) {
        // ["rows", module, calculations, handler, rows ahead, fields, pages]: the band of the row
        // at hand as "band" does, then of each row ahead (its fields given) while all went well,
        // each calculation taking the value it gave on the row before. The answer ["rows", the
        // row's answer, then ["band", i, result, trail, the values taken] or ["spoiled"] each].
        session.bridge.setKnown(m.value(5).toList(), m.value(6).toList());
        const QJSValue module(m.value(1).toInt());
        QVariantList calcs = m.value(2).toList();
        const QString handler = m.value(3).toString();
        QVariantList values;
        session.bridge.changed();
        QVariantList done = runBand(session, module, calcs, handler, &values);
        QVariantList rows{QVariant(QVariantList{QStringLiteral("band"), done.value(0), done.value(1), session.bridge.takeNotes()})};
        // The program sent the rows that fit the page as the report stood, each with every
        // object shown: not after the row changed more than that. Nor after a function ran: a
        // pass whose rows ahead do not hold runs anew, and the function's doing would be done twice.
        const bool changed = session.bridge.changed();
        int row = 0;
        for (const QVariant &fields : m.value(4).toList()) {
            ++row;
            if (changed || done.value(1).toList().value(0).toString() != QLatin1String("value"))
                break;
            QVariantList taken;
            for (qsizetype k = 0; k < calcs.size(); ++k) {
                QVariantList c = calcs[k].toList();
                c[1] = values.value(k);
                calcs[k] = QVariant(c);
                taken << values.value(k);
            }
            values.clear();
            session.bridge.setKnown(fields.toList());
            session.bridge.startAhead(row);
            done = runBand(session, module, calcs, handler, &values);
            const QVariantList trail = session.bridge.endAhead();
            if (session.bridge.spoiled()) {
                rows << QVariant(QVariantList{QStringLiteral("spoiled")});
                break;
            }
            rows << QVariant(QVariantList{QStringLiteral("band"), done.value(0), done.value(1), QVariant(trail), QVariant(taken)});
        }
        return {QStringLiteral("rows"), QVariant(rows)};
    }
    session.bridge.setKnown(m.value(3).toList(), m.value(4).toList());
    return session.run(session.runHandler, {QJSValue(m.value(1).toInt()), QJSValue(m.value(2).toString())});
}

void checkSource(QJSEngine &engine, const QString &name, const QString &source, QList<QVariantList> &faults)
{
    if (source.trimmed().isEmpty())
        return;
    // Constructing a function only compiles its body: the verdict.
    const QJSValue r = engine.globalObject().property(QStringLiteral("Function")).callAsConstructor({QJSValue(source)});
    if (!r.isError())
        return;
    // The engine does not say where in the body; a program that throws before anything else
    // is compiled whole and runs nothing, and names the line.
    const QJSValue located = engine.evaluate(QStringLiteral("throw 0; (function () {") + source + QStringLiteral("\n})"));
    const int line = located.isError() ? located.property(QStringLiteral("lineNumber")).toInt() : 0;
    faults.append({name, std::max(line, 0), located.isError() ? located.toString() : r.toString()});
}


// The worker's own limit on its address space: what the engine and Qt hold now, and what a run's
// scripts may pile up, with room for the engine's reserves. A script beyond it ends the worker.
void limitAddressSpace(qint64 scriptBytes)
{
    static const qint64 base = [] {
        qint64 pages = 0;
        if (FILE *f = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(f, "%lld", &pages) != 1)
                pages = 0;
            std::fclose(f);
        }
        return pages * ::sysconf(_SC_PAGESIZE);
    }();
    rlimit limit{};
    ::getrlimit(RLIMIT_AS, &limit);
    const rlim_t wanted = rlim_t(base + 2 * scriptBytes + (qint64(512) << 20));
    limit.rlim_cur = limit.rlim_max == RLIM_INFINITY ? wanted : std::min(wanted, limit.rlim_max);
    ::setrlimit(RLIMIT_AS, &limit);
}

} // namespace

int main(int argc, char **argv)
{
    // The worker lives only as long as the program that asks it.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() == 1)
        return 1;
    // Nothing of the program's descriptors but the socket.
    ::syscall(SYS_close_range, 3U, ~0U, 0U);
    QCoreApplication app(argc, argv);
    // next: an engine built for the next run; prepared: one installed already with what the last
    // run's install said, taken when the next run says the same (the same report printed again);
    // discarded: a prepared one that did not fit, ended once its run is over.
    std::unique_ptr<Session> session, next, prepared, discarded;
    QVariantList lastInstall;
    bool diverged = false; // a checked request went otherwise than then, since the last sync
    QJSEngine checker;
    for (;;) {
        QVariantList m;
        if (readFrame(channel, m, -1, ahead) != ReadResult::Ok)
            return 0;
        const QString what = m.value(0).toString();
        if (what == QLatin1String("install")) {
            session.reset();
            diverged = false;
            limitAddressSpace(std::max<qint64>(1, m.value(7).toLongLong()));
            if (prepared && m == lastInstall) {
                session = std::move(prepared);
                session->residentAtStart = residentBytes();
                answer({QStringLiteral("ok")});
            } else {
                discarded = std::move(prepared);
                session = next ? std::move(next) : std::make_unique<Session>();
                lastInstall = m;
                answer(session->install(m));
            }
        } else if (what == QLatin1String("end")) {
            // The run is over (no answer): its engine goes, and the next run's are built now,
            // while the program finishes its output, so that run does not wait for them.
            session.reset();
            diverged = false;
            discarded.reset();
            if (!next)
                next = std::make_unique<Session>();
            if (!prepared && !lastInstall.isEmpty()) {
                prepared = std::make_unique<Session>();
                if (prepared->install(lastInstall).value(0).toString() != QLatin1String("ok")) {
                    prepared.reset();
                    lastInstall.clear();
                }
            }
        } else if (what == QLatin1String("check")) {
            QList<QVariantList> faults;
            checkSource(checker, m.value(1).toString(), m.value(2).toString(), faults);
            QVariantList list{QStringLiteral("faults")};
            for (const QVariantList &f : std::as_const(faults))
                list << QVariant(f);
            answer(list);
        } else if (what == QLatin1String("verify")) {
            // ["verify", request, what it asked and told then, its answer then]: no answer.
            if (!diverged && session && isRequest(m.value(1).toList().value(0).toString())) {
                session->bridge.startCheck(m.value(2).toList());
                const QVariantList a = handle(*session, m.value(1).toList());
                diverged = !session->bridge.endCheck() || a != m.value(3).toList();
            } else {
                diverged = true;
            }
        } else if (what == QLatin1String("sync")) {
            answer({QStringLiteral("synced"), !diverged});
            diverged = false;
        } else if (!session && isRequest(what)) {
            answer({QStringLiteral("error"), QStringLiteral("Die Skriptumgebung ist nicht eingerichtet."), 0});
        } else if (isRequest(what)) {
            // A request after one that went otherwise than then would build on what the program
            // did not see: the program runs its pass anew.
            answer(diverged ? QVariantList{QStringLiteral("diverged")} : handle(*session, m));
        } else {
            return 2;
        }
    }
}

#include "main.moc"
