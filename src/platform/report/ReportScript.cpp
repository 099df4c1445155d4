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

#include <QColor>
#include <QElapsedTimer>
#include <QFont>
#include <QJSEngine>
#include <QLocale>
#include <QPointer>
#include <QSet>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <new>
#include <thread>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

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

// The resident size of the process: the engine's heap lies in it, and its growth during a run is
// what the scripts of the run piled up.
qint64 residentBytes()
{
    // Asked after every script call: the file stays open and is read again from its start.
    static const int fd = ::open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    char text[128];
    const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    if (n <= 0)
        return 0;
    text[n] = 0;
    const char *resident = std::strchr(text, ' '); // "size resident shared ..."
    return resident ? std::strtoll(resident + 1, nullptr, 10) * ::sysconf(_SC_PAGESIZE) : 0;
}


// Interrupts the engine when an armed script runs past its deadline.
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

    void arm(std::chrono::milliseconds budget)
    {
        {
            std::lock_guard lock(m_mutex);
            if (!m_thread.joinable())
                m_thread = std::thread([this] { watch(); });
            m_deadline = std::chrono::steady_clock::now() + budget;
            m_armed = true;
            m_fired = false;
            // A watcher asleep until an earlier deadline wakes by itself and picks up the new
            // one: waking it for each of a run's thousands of calls costs more than the calls.
            if (m_deadline >= m_sleepsUntil)
                return;
        }
        m_wake.notify_all();
    }

    // Whether the deadline passed while armed.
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
            m_sleepsUntil = deadline;
            if (m_wake.wait_until(lock, deadline) == std::cv_status::timeout && m_armed && m_deadline == deadline) {
                m_fired = true;
                m_armed = false;
                m_engine.setInterrupted(true);
            }
        }
    }

    QJSEngine &m_engine;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::thread m_thread;
    std::chrono::steady_clock::time_point m_deadline;
    // The deadline the watcher sleeps until (the largest while it waits unarmed).
    std::chrono::steady_clock::time_point m_sleepsUntil = std::chrono::steady_clock::time_point::max();
    bool m_armed = false;
    bool m_fired = false;
    bool m_quit = false;
};

// Installed before any template code runs. The bridge stays inside this closure, so scripts
// never reach a Qt object; C++ calls only the three runners and reads back plain values, so no
// script code runs outside a call the watchdog watches.
const char *const installScript = R"JS(
(function (bridge, pipes, objects, functions, ownFile, maxChars, maxElements) {
  'use strict';
  var global = (0, eval)('this');
  var geval = global.eval, apply = Reflect.apply, S = String, Obj = Object, Px = Proxy, isArray = Array.isArray;
  var toTag = Object.prototype.toString, getTime = Date.prototype.getTime;
  var refs = new Map(); // holds its keys: the weak map of this engine breaks once an unnamed key is collected
  delete global.Promise; // no jobs that would run after the watched call
  // The engine fills, copies, joins and searches arrays in loops of its own, which neither the
  // watchdog's interruption nor the memory check between calls reaches: one such call on a length
  // of 1e9 runs for minutes and allocates gigabytes. Every array method and Array.from refuse a
  // length beyond the bound first, and the typed arrays, which allocate their whole length at
  // once, are not there.
  ['ArrayBuffer', 'SharedArrayBuffer', 'DataView', 'Atomics', 'Int8Array', 'Uint8Array', 'Uint8ClampedArray', 'Int16Array',
   'Uint16Array', 'Int32Array', 'Uint32Array', 'Float32Array', 'Float64Array'].forEach(function (name) { delete global[name]; });
  function lengthOf(o) {
    if (o === null || o === undefined) return 0;
    var n = +o.length;
    return n > 0 ? n : 0;
  }
  function bounded(n) {
    if (n > maxElements)
      throw new RangeError('Das Skript verarbeitet ein Array mit mehr als ' + maxElements + ' Elementen; so viele kann der Bericht nicht halten.');
  }
  function wrap(owner, key, check) {
    var f = owner[key];
    Obj.defineProperty(owner, key, { value: function () { check(this, arguments); return apply(f, this, arguments); },
                                     writable: true, enumerable: false, configurable: true });
  }
  Obj.getOwnPropertyNames(Array.prototype).forEach(function (key) {
    if (key === 'constructor' || typeof Array.prototype[key] !== 'function') return;
    wrap(Array.prototype, key, key === 'concat'
      ? function (self, args) {
          var n = lengthOf(self);
          for (var i = 0; i < args.length; ++i) n += isArray(args[i]) ? lengthOf(args[i]) : 1;
          bounded(n);
        }
      : function (self) { bounded(lengthOf(self)); });
  });
  wrap(Array, 'from', function (self, args) { bounded(lengthOf(args[0])); });
  function define(name, value) {
    if (!(name in global))
      Obj.defineProperty(global, name, { value: value, writable: false, enumerable: false, configurable: false });
  }
  function descriptor(value) { return { value: value, writable: true, enumerable: true, configurable: true }; }
  // A huge text would hold the layout and its formatting far past the script's budget.
  function checked(v, what) {
    if (typeof v === 'string' && v.length > maxChars)
      throw new RangeError('Der Wert ' + what + ' ist länger als 1 MB.');
    return v;
  }
  Obj.defineProperty(global, 'PageNo', { get: function () { return bridge.pageNo(); }, configurable: false });
  Obj.defineProperty(global, 'PageCount', { get: function () { return bridge.pageCount(); }, configurable: false });
  global.Value = null; // the calculations' own, before any object could take the name
  // A pipeline is a frozen object of one getter per visible field, under its alias and its
  // field name, each giving the current row's value.
  pipes.forEach(function (p) {
    var id = p[0], pipe = {};
    bridge.fieldKeys(id).forEach(function (key) {
      Obj.defineProperty(pipe, key, { get: function () { return bridge.fieldGet(id, key); }, enumerable: true });
    });
    Obj.freeze(pipe);
    refs.set(pipe, ['p', id]);
    for (var i = 1; i < p.length; ++i) define(p[i], pipe);
  });
  // The visibility each object was last given by a script: handlers that run row by row give the
  // same again and again, and only a change needs the bridge. Nothing else sets it during a pass;
  // the restore at a pass's start and a registered function, which may change objects, forget it.
  var shown = new Map(), same = Object.is, lower = String.prototype.toLowerCase;
  objects.forEach(function (o) {
    var id = o[0];
    var proxy = new Px({}, {
      get: function (t, k) { return typeof k === 'string' ? bridge.propGet(id, k) : undefined; },
      set: function (t, k, v) {
        if (typeof k !== 'string') return true;
        var visibility = typeof v === 'boolean' && apply(lower, k, []) === 'visible';
        if (visibility && same(shown.get(id), v)) return true;
        bridge.propSet(id, k, checked(v, 'für "' + k + '"'));
        if (visibility) shown.set(id, v);
        return true;
      },
      has: function (t, k) { return typeof k === 'string' && bridge.propHas(id, k); },
      ownKeys: function () { return bridge.propKeys(id); },
      getOwnPropertyDescriptor: function (t, k) {
        return typeof k === 'string' && bridge.propHas(id, k) ? descriptor(bridge.propGet(id, k)) : undefined;
      },
      defineProperty: function () { return false; }, deleteProperty: function () { return false; }
    });
    refs.set(proxy, ['o', id]);
    for (var i = 1; i < o.length; ++i) define(o[i], proxy);
  });
  functions.forEach(function (name) {
    define(name, function () {
      var values = [], kinds = [], ids = [];
      for (var i = 0; i < arguments.length; ++i) {
        var r = (typeof arguments[i] === 'object' && arguments[i] !== null) ? refs.get(arguments[i]) : undefined;
        values.push(r ? null : checked(arguments[i], 'eines Arguments von "' + name + '"'));
        kinds.push(r ? r[0] : '');
        ids.push(r ? r[1] : -1);
      }
      shown.clear();
      return bridge.call(name, values, kinds, ids);
    });
  });

  function plain(v) {
    var t = typeof v;
    if (v === undefined) return [1, 'u'];
    if (v === null) return [1, 'z'];
    if (t === 'number' || t === 'boolean' || t === 'string') return [1, t.charAt(0), checked(v, 'des Skripts')];
    if (toTag.call(v) === '[object Date]') return [1, 'd', apply(getTime, v, [])];
    return [1, 's', checked(S(v), 'des Skripts')];
  }
  function guard(f) {
    try {
      return plain(f());
    } catch (e) {
      var message = 'Fehler', line = 0;
      try {
        message = S(e);
        if (typeof e === 'object' && e !== null && typeof e.lineNumber === 'number') line = e.lineNumber;
        // An error raised in here (a property the bridge refuses) takes the template's line.
        if (typeof e === 'object' && e !== null && S(e.fileName).indexOf(ownFile) >= 0) {
          line = 0;
          var frames = S(e.stack).split('\n');
          for (var i = 0; i < frames.length; ++i)
            if (frames[i].indexOf(ownFile) < 0) {
              var m = /:(\d+)$/.exec(frames[i]);
              if (m) line = +m[1];
              break;
            }
        }
      } catch (inner) {}
      return [0, S(message), +line];
    }
  }
  var modules = [], compiled = [], MapC = Map, FunctionC = Function;
  // A calculation that is one expression is compiled once per pass, in the module's scope, into
  // an arrow (same this, arguments and completion value as the eval it replaces); anything else,
  // or anything that does not compile, takes the eval as before.
  function startsAsStatement(source) {
    return /^\s*(\{|function\b|class\b|let\b|async\b)/.test(source);
  }
  function compiledCalculation(i, source) {
    var cache = compiled[i];
    if (cache.has(source)) return cache.get(source);
    var f = null;
    try {
      if (!startsAsStatement(source)) {
        FunctionC(source); // a statement list on its own, so the parentheses below match each other
        f = modules[i][2](source);
        if (typeof f !== 'function') f = null;
      }
    } catch (e) {
      f = null;
    }
    cache.set(source, f);
    return f;
  }
  return {
    // Answers the names of the module's handlers, one a line: a band without one is not called.
    module: function (i, source) {
      shown.clear();
      return guard(function () {
        modules[i] = geval(source);
        compiled[i] = new MapC();
        var h = modules[i][1], names = '';
        for (var k in h) if (typeof h[k] === 'function') names += k + '\n';
        return names;
      });
    },
    calc: function (i, source, value) {
      return guard(function () {
        global.Value = value;
        var f = compiledCalculation(i, source);
        var r = f ? f() : modules[i][0](source);
        return r === undefined ? global.Value : r;
      });
    },
    handler: function (i, name) {
      return guard(function () {
        var h = modules[i] && modules[i][1][name];
        return typeof h === 'function' ? h() : undefined;
      });
    }
  };
})
)JS";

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

} // namespace

class ScriptBridge : public QObject
{
    Q_OBJECT
public:
    ScriptBridge(ReportScript::Private &d) : m_d(d) {}

    Q_INVOKABLE QJSValue fieldGet(int id, const QString &key);
    Q_INVOKABLE QStringList fieldKeys(int id);
    Q_INVOKABLE QJSValue propGet(int id, const QString &key);
    Q_INVOKABLE void propSet(int id, const QString &key, const QJSValue &value);
    Q_INVOKABLE bool propHas(int id, const QString &key);
    Q_INVOKABLE QStringList propKeys(int id);
    Q_INVOKABLE int pageNo();
    Q_INVOKABLE int pageCount();
    Q_INVOKABLE QJSValue call(const QString &name, const QJSValue &values, const QJSValue &kinds, const QJSValue &ids);

private:
    ReportScript::Private &m_d;
};

struct ReportScript::Private
{
    Report &report;
    const ReportRun &run;
    QJSEngine engine;
    ScriptBridge bridge{*this};
    Watchdog watchdog{engine};
    QJSValue runModule, runCalc, runHandler;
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
    qint64 residentAtStart = residentBytes();
    QElapsedTimer sinceMemoryRead; // started with the reading of residentAtStart
    // An allocation failed inside the engine: nothing more runs in it.
    bool broken = false;

    Private(Report &r, const ReportRun &rn) : report(r), run(rn) { sinceMemoryRead.start(); }

    ReportScriptError memoryError(const QString &name) const
    {
        return ReportScriptError(QStringLiteral("Das Skript \"%1\" wurde abgebrochen, weil die Skripte des Berichts mehr als "
                                                "%2 MB Speicher belegten.")
                                     .arg(name)
                                     .arg(ReportScript::memoryLimit() / (1024 * 1024)),
                                 name, 0, false);
    }

    // Between calls: what the run's scripts hold, after a collection when it looks too much.
    void checkMemory(const QString &name)
    {
        // Each reading is a system call, and handlers run row by row: calls within a millisecond of
        // the last reading share it, as no script piles up much in that time.
        if (sinceMemoryRead.isValid() && sinceMemoryRead.nsecsElapsed() < 1000000)
            return;
        sinceMemoryRead.start();
        if (residentBytes() - residentAtStart <= ReportScript::memoryLimit())
            return;
        engine.collectGarbage();
        if (residentBytes() - residentAtStart > ReportScript::memoryLimit())
            throw memoryError(name);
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

    QJSValue toScript(const QVariant &v)
    {
        if (!v.isValid() || v.isNull())
            return QJSValue(QJSValue::NullValue);
        switch (v.typeId()) {
        case QMetaType::Bool: return QJSValue(v.toBool());
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Short:
        case QMetaType::LongLong:
        case QMetaType::Double:
        case QMetaType::Float: return QJSValue(v.toDouble());
        case QMetaType::QString: return QJSValue(v.toString());
        case QMetaType::QDate: return engine.toScriptValue(v.toDate().startOfDay());
        case QMetaType::QDateTime: return engine.toScriptValue(v.toDateTime());
        case QMetaType::QByteArray: return engine.toScriptValue(v.toByteArray());
        case QMetaType::QColor: return QJSValue(v.value<QColor>().name());
        case QMetaType::QFont: return QJSValue(v.value<QFont>().toString());
        default: break;
        }
        if (v.metaType().flags() & QMetaType::IsEnumeration)
            return QJSValue(v.toInt());
        return QJSValue(v.toString());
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

    // Runs one of the runners under the budget; gives its plain result or raises.
    QVariant invoke(const QString &name, QJSValue &runner, const QJSValueList &args)
    {
        if (broken)
            throw memoryError(name);
        const auto budget = ReportScript::timeBudget();
        watchdog.arm(budget);
        QJSValue r;
        try {
            r = runner.call(args);
        } catch (const std::bad_alloc &) {
            // Out of memory is the run's fault, not the program's: it ends with the report error.
            watchdog.disarm();
            engine.setInterrupted(false);
            broken = true;
            throw memoryError(name);
        }
        const bool fired = watchdog.disarm();
        if (fired || engine.isInterrupted()) {
            engine.setInterrupted(false);
            const QString seconds = QLocale(QLocale::German).toString(double(budget.count()) / 1000.0);
            throw ReportScriptError(QStringLiteral("Das Skript \"%1\" wurde abgebrochen, weil es länger als %2 Sekunden lief.")
                                        .arg(name, seconds),
                                    name, 0, true);
        }
        if (!r.isArray() || r.property(0).toInt() != 1) {
            // Anything but the runner's own answer is not looked into: its conversion could run
            // template code outside the watched call.
            const QString message = r.isArray() ? r.property(1).toString() : QStringLiteral("Das Skript ließ sich nicht ausführen.");
            const int line = r.isArray() ? r.property(2).toInt() : 0;
            const QString text = line > 0 ? QStringLiteral("Fehler im Skript \"%1\" in Zeile %2: %3").arg(name).arg(line).arg(message)
                                          : QStringLiteral("Fehler im Skript \"%1\": %2").arg(name, message);
            throw ReportScriptError(text, name, line, false);
        }
        const QString kind = r.property(1).toString();
        const QJSValue v = r.property(2);
        checkMemory(name);
        if (kind == QLatin1String("b"))
            return v.toBool();
        if (kind == QLatin1String("n"))
            return v.toNumber();
        if (kind == QLatin1String("s"))
            return v.toString();
        if (kind == QLatin1String("d"))
            return QDateTime::fromMSecsSinceEpoch(qint64(v.toNumber()));
        return QVariant(); // undefined or null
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
               + QStringLiteral("}, function (__calculation) { return eval('(() => (' + __calculation + '\\n))'); }];})()");
    }

    void install()
    {
        QJSValue pipeList = engine.newArray();
        int n = 0;
        for (DataPipeline *p : report.pipelines()) {
            if (!p->isVisible())
                continue;
            QJSValue entry = engine.newArray();
            entry.setProperty(0, int(pipes.size()));
            int k = 1;
            for (const QString &name : {p->userName(), p->name()})
                if (!name.isEmpty())
                    entry.setProperty(k++, name);
            pipes << p;
            pipeList.setProperty(n++, entry);
        }
        QJSValue objectList = engine.newArray();
        n = 0;
        auto addObject = [&](ReportObject *o, QStringList names) {
            QJSValue entry = engine.newArray();
            entry.setProperty(0, int(objects.size()));
            int k = 1;
            names.removeDuplicates();
            for (const QString &name : std::as_const(names))
                if (!name.isEmpty())
                    entry.setProperty(k++, name);
            objects << o;
            objectList.setProperty(n++, entry);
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
        QJSValue functionList = engine.newArray();
        n = 0;
        for (const QString &name : ScriptFunctionRegistry::names())
            functionList.setProperty(n++, name);

        const QString ownFile = QStringLiteral("ferolt-skriptumgebung");
        QJSValue setup = engine.evaluate(QString::fromUtf8(installScript), ownFile);
        QJSValue runners = setup.call({engine.newQObject(&bridge), pipeList, objectList, functionList, QJSValue(ownFile),
                                       QJSValue(int(MaxValueChars)), QJSValue(double(maxArrayElements()))});
        if (runners.isError())
            throw ReportError(QStringLiteral("Die Skriptumgebung des Berichts ließ sich nicht einrichten: %1").arg(runners.toString()));
        runModule = runners.property(QStringLiteral("module"));
        runCalc = runners.property(QStringLiteral("calc"));
        runHandler = runners.property(QStringLiteral("handler"));
    }

    int module(const Report &r) const { return moduleOf.value(&r, 0); }

    void handler(const Report &r, const QString &name)
    {
        if (const auto it = handlersOf.constFind(module(r)); it != handlersOf.constEnd() && !it->contains(name))
            return;
        invoke(name, runHandler, {QJSValue(module(r)), QJSValue(name)});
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

QJSValue ScriptBridge::fieldGet(int id, const QString &key)
{
    DataPipeline *p = m_d.pipe(id);
    if (!p)
        return QJSValue();
    const auto f = m_d.visibleField(*p, key);
    return f ? m_d.toScript(p->value(f->fieldName)) : QJSValue();
}

QStringList ScriptBridge::fieldKeys(int id)
{
    QStringList keys;
    if (DataPipeline *p = m_d.pipe(id))
        for (const PipelineField &f : p->fields())
            keys << f.alias << f.fieldName;
    keys.removeDuplicates();
    return keys;
}

QJSValue ScriptBridge::propGet(int id, const QString &key)
{
    ReportObject *o = m_d.object(id);
    if (!o)
        return QJSValue();
    if (ReportScript::Private::isValueKey(key)) {
        if (auto *v = qobject_cast<Variable *>(o))
            return m_d.toScript(m_d.values.value(v));
        if (auto *c = qobject_cast<Component *>(o); c && c->isDataAware()) {
            DataPipeline *p = c->report() ? c->report()->pipelineByUserName(c->dataPipeline()) : nullptr;
            return p && p->isVisible() && m_d.visibleField(*p, c->dataField()) ? m_d.toScript(p->value(c->dataField())) : QJSValue();
        }
    }
    const QString name = m_d.propertyName(*o, key);
    if (name.isEmpty()) {
        if (qobject_cast<Report *>(o) && key.compare(QLatin1String("PageNo"), Qt::CaseInsensitive) == 0)
            return QJSValue(pageNo());
        if (qobject_cast<Report *>(o) && key.compare(QLatin1String("PageCount"), Qt::CaseInsensitive) == 0)
            return QJSValue(pageCount());
        return QJSValue();
    }
    const QVariant v = o->value(name);
    QMetaEnum e;
    const QMetaProperty mp = o->metaObject()->property(o->metaObject()->indexOfProperty(name.toLatin1().constData()));
    if (ReportObject::enumOf(mp, &e))
        return QJSValue(QString::fromLatin1(e.valueToKey(v.toInt())));
    return m_d.toScript(v);
}

void ScriptBridge::propSet(int id, const QString &key, const QJSValue &value)
{
    ReportObject *o = m_d.object(id);
    if (!o)
        return;
    if (ReportScript::Private::isValueKey(key))
        if (auto *v = qobject_cast<Variable *>(o)) {
            m_d.values.insert(v, value.isUndefined() || value.isNull() ? QVariant() : value.toVariant());
            return;
        }
    const QString name = m_d.propertyName(*o, key);
    // Names and kinds of the definition stay as they are; scripts change only settings.
    if (name.isEmpty() || name == QLatin1String("name")) {
        m_d.engine.throwError(QJSValue::TypeError,
                              QStringLiteral("Das Objekt \"%1\" hat keine änderbare Eigenschaft \"%2\".").arg(o->name(), key));
        return;
    }
    try {
        m_d.remember(*o, name);
        o->setValue(name, value.toVariant());
    } catch (const ReportError &e) {
        m_d.engine.throwError(QJSValue::TypeError, e.message());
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

QJSValue ScriptBridge::call(const QString &name, const QJSValue &values, const QJSValue &kinds, const QJSValue &ids)
{
    const std::shared_ptr<ScriptFunction> f = ScriptFunctionRegistry::function(name);
    if (!f) {
        m_d.engine.throwError(QJSValue::ReferenceError, QStringLiteral("Die Funktion \"%1\" ist nicht registriert.").arg(name));
        return QJSValue();
    }
    QList<ScriptArgument> args;
    const int count = values.property(QStringLiteral("length")).toInt();
    for (int i = 0; i < count; ++i) {
        ScriptArgument a;
        const QString kind = kinds.property(i).toString();
        const int id = ids.property(i).toInt();
        if (kind == QLatin1String("p"))
            a.pipeline = m_d.pipe(id);
        else if (kind == QLatin1String("o"))
            a.object = m_d.object(id);
        else
            a.value = values.property(i).toVariant();
        args << a;
    }
    try {
        return m_d.toScript(f->execute(args));
    } catch (const std::exception &e) {
        m_d.engine.throwError(QJSValue::GenericError, QString::fromUtf8(e.what()));
    }
    return QJSValue();
}

ReportScript::ReportScript(Report &report, const ReportRun &run) : d(std::make_unique<Private>(report, run))
{
    d->reports = scriptReports(report);
    for (int i = 0; i < d->reports.size(); ++i)
        d->moduleOf.insert(d->reports[i], i);
    QJSEngine::setObjectOwnership(&d->bridge, QJSEngine::CppOwnership);
    d->install();
    d->residentAtStart = residentBytes();
}

ReportScript::~ReportScript()
{
    try {
        d->restore();
    } catch (...) {
        // a restored value that no longer fits is left as the script set it
    }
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

void ReportScript::startPass()
{
    d->restore();
    d->values.clear();
    d->handlersOf.clear();
    for (int i = 0; i < d->reports.size(); ++i) {
        const QString names =
            d->invoke(reportLabel(*d->reports[i]), d->runModule, {QJSValue(i), QJSValue(d->moduleSource(*d->reports[i]))}).toString();
        const QStringList list = names.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        d->handlersOf.insert(i, QSet<QString>(list.begin(), list.end()));
    }
}

void ReportScript::reportEvent(Report &report, ReportEvent event)
{
    d->handler(report, QStringLiteral("Report") + QLatin1String(eventNames[event]));
}

void ReportScript::beforeBand(Band &band)
{
    Report *r = band.report();
    if (!r)
        return;
    const int m = d->module(*r);
    for (Variable *v : d->variables(band)) {
        if (v->calculation().trimmed().isEmpty())
            continue;
        const QVariant value = d->invoke(v->name(), d->runCalc, {QJSValue(m), QJSValue(v->calculation()), d->toScript(d->values.value(v))});
        d->values.insert(v, value);
    }
    d->handler(*r, handlerPrefix(band) + QStringLiteral("BeforePrint"));
}

void ReportScript::afterBand(Band &band)
{
    if (Report *r = band.report())
        d->handler(*r, handlerPrefix(band) + QStringLiteral("AfterPrint"));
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

void checkSource(QJSEngine &engine, const QString &name, const QString &source, QList<ScriptFault> &faults)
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

} // namespace

QList<ScriptFault> checkScriptSyntax(const Report &report, Depth depth)
{
    QJSEngine engine;
    QList<ScriptFault> faults;
    const QList<Report *> reports = depth == Depth::OwnReport ? QList<Report *>{const_cast<Report *>(&report)}
                                                              : scriptReports(const_cast<Report &>(report));
    for (Report *r : reports) {
        checkSource(engine, reportLabel(*r), r->code(), faults);
        forEachComponent(*r, [&](Component *c, Band *) {
            if (auto *v = qobject_cast<Variable *>(c))
                checkSource(engine, v->name(), v->calculation(), faults);
        }, Depth::OwnReport);
    }
    return faults;
}

QList<ScriptFault> checkScriptSource(const QString &name, const QString &source)
{
    QJSEngine engine;
    QList<ScriptFault> faults;
    checkSource(engine, name, source, faults);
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

#include "ReportScript.moc"
