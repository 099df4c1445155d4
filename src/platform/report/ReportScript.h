#pragma once

// The scripts of one report run: one JavaScript engine holding the code modules of the report
// and its sub-reports, the calculations of the variables and the event handlers. Scripts see
// only what this class installs: the visible pipelines (by user and component name, indexed by
// field alias and field name), the report's objects (by component and user name, their
// properties by name), the report as "Report", "PageNo" and "PageCount", and the registered
// functions. No extension of the engine is installed: no files, network, processes, timers,
// modules or console. Every script runs under a time budget; a watchdog interrupts it.
//
// Handlers are functions of a report's code module named after the object and the event:
// "ReportBeforePrint", "ReportAfterPrint", "ReportOnStartPage", "ReportOnEndPage" and
// "<band name>BeforePrint", "<band name>AfterPrint" (a band without a name: its kind,
// "DetailBandBeforePrint"). A variable's calculation runs in the scope of its report's code
// module; its value is the script's completion value, or "Value" when that is undefined.
//
// Changes scripts make to properties last for the run: each pass starts from the definition,
// and the definition is restored when the run ends.

#include "ReportWalk.h"

#include <QString>
#include <QVariant>
#include <QtGlobal>
#include <chrono>
#include <functional>
#include <memory>

namespace report {

class Band;
class Report;
class ReportRun;
class Variable;
class ScriptBridge;

// The current row of a detail band's pipeline (its number in the report) and visit, which calls
// atRow on up to max rows after it, stopping where a group breaks, stands on the current row
// again and gives how many it visited.
struct ScriptRowsAhead
{
    qint64 row = 0;
    std::function<int(int max, const std::function<void()> &atRow)> visit;
    explicit operator bool() const { return bool(visit); }
};

class ReportScript
{
public:
    ReportScript(Report &report, const ReportRun &run);
    ~ReportScript();
    ReportScript(const ReportScript &) = delete;
    ReportScript &operator=(const ReportScript &) = delete;

    // Whether the report or one of its sub-reports has code or a calculation.
    static bool isScripted(const Report &report);

    // The time budget of one script (one calculation or event): one setting for the process,
    // two seconds unless set.
    static std::chrono::milliseconds timeBudget();
    static void setTimeBudget(std::chrono::milliseconds budget);
    // What the scripts of one run may pile up (the growth of the process between calls), one
    // setting for the process, 1 GiB unless set. Texts a script hands over are at most 1 MB.
    static qint64 memoryLimit();
    static void setMemoryLimit(qint64 bytes);

    // Each of these raises ReportScriptError when a script fails or runs too long.
    // A new pass: properties back to the definition, variables empty, code modules run anew.
    // With replay, a pass after one that ran to its end takes the worker's answers of that pass
    // wherever a request and the answers the program gives its scripts are the same as then (the
    // scripts run the same, so they would answer the same); a request that differs (a script
    // reads the page count, say) waits for the worker. The worker checks the answers taken; where
    // it finds one went otherwise, a call of the pass (or endPass) raises Diverged, and the pass
    // is to be run again without replay.
    void startPass(bool replay = false);
    // The pass ran to its end: the next may replay it.
    void endPass();
    struct Diverged
    {
    };
    enum ReportEvent { BeforePrint, AfterPrint, OnStartPage, OnEndPage };
    void reportEvent(Report &report, ReportEvent event);
    using RowsAhead = ScriptRowsAhead;
    // Before a band prints: the calculations of its variables, then its BeforePrint handler.
    // meanwhile runs while the worker does that (work for the layout that changes nothing).
    // With rowsAhead, a detail band without an AfterPrint handler has the worker run its scripts
    // for the rows ahead that visit gives in the same request; each row ahead holds when the
    // layout reaches that row only if what its scripts read is then as it was, else the pass
    // raises Diverged and the run goes on without rows ahead.
    void beforeBand(Band &band, const std::function<void()> &meanwhile = {}, const RowsAhead &rowsAhead = {});
    void afterBand(Band &band);
    // Variables whose reset group breaks lose their value.
    void resetGroup(const Report &report, const QString &breakName);

    // The value of the variable, of its data type; invalid while it has none.
    QVariant variableValue(const Variable &variable) const;

private:
    friend class ScriptBridge;
    struct Private;
    std::unique_ptr<Private> d;
};

// What a band's handlers are named after: its name when that is an identifier, else its kind.
QString bandHandlerPrefix(const Band &band);

// A calculation or code module that does not compile.
struct ScriptFault
{
    QString name; // the variable's component name, or the report's for its code module
    int line = 0;
    QString message;
};

// Compiles every calculation and code module of the report and its sub-reports (Depth::OwnReport:
// of the report alone) without running any, and gives the faulty ones in walk order.
QList<ScriptFault> checkScriptSyntax(const Report &report, Depth depth = Depth::IntoSubReports);
// Compiles one calculation or code module under that name; empty when it compiles.
QList<ScriptFault> checkScriptSource(const QString &name, const QString &source);
// The faults as lines for a message: "\"Variable1\" (Zeile 2)", joined by "\r\n".
QString scriptFaultsText(const QList<ScriptFault> &faults);

} // namespace report
