#pragma once

// The process the scripts of report runs are evaluated in (ferolt-script-worker beside the
// program): a crash of the script engine, memory a script exhausts or a loop of the engine's own
// that no interruption reaches ends that process and only the report it ran for. One worker serves
// a run; when the run ends well it waits for the next one, the engine of that run already built.

#include <QString>
#include <QVariantList>
#include <chrono>
#include <functional>
#include <memory>

namespace report {

namespace scriptworker {
struct ReadAhead;
}

class ScriptWorkerProcess
{
public:
    ~ScriptWorkerProcess();
    ScriptWorkerProcess(const ScriptWorkerProcess &) = delete;
    ScriptWorkerProcess &operator=(const ScriptWorkerProcess &) = delete;

    // The waiting worker, or a new one; null when none starts (the reason in error).
    static std::unique_ptr<ScriptWorkerProcess> take(QString *error);
    // A worker whose run ended well waits for the next run.
    static void giveBack(std::unique_ptr<ScriptWorkerProcess> worker);

    // The helper program: ferolt-script-worker beside the program, else the one of the build.
    static QString program();

    // OverBudget: the worker ended itself in a loop its interruption did not reach; TimedOut: it
    // neither worked nor answered within unresponsiveFactor times the budget.
    enum class Outcome { Answered, OverBudget, TimedOut, Died };
    // Sends the request and answers the worker's questions (by serve; its notes, ["note", ...],
    // go to serve without an answer) until its answer. budget is what the worker's scripts may
    // work for the request. On OverBudget, TimedOut or Died the worker is gone.
    // meanwhile, when given, runs once the request is on its way.
    Outcome request(const QVariantList &message, QVariantList &answer, std::chrono::milliseconds budget,
                    const std::function<QVariantList(const QVariantList &)> &serve, const std::function<void()> &meanwhile = {});
    // Sends a message that wants no answer. False when the worker is gone.
    bool send(const QVariantList &message);
    // The requests sent to workers of this process so far: how often the program waited for one.
    static quint64 requestsSent();
    // The worker's questions answered during requests so far: each a wait of its own.
    static quint64 questionsAnswered();
    // How long the program waited for its workers' frames so far, in nanoseconds (for benchmarks).
    static qint64 nanosWaited();
    // Tells the worker its run is over, without waiting: it builds the next run's engine
    // meanwhile. False when it is gone.
    bool endRun();
    bool alive() const { return m_pid > 0; }
    // The runs it served before this one: a waiting worker may have ended meanwhile.
    int runs() const { return m_runs; }
    void startRun() { ++m_runs; }

private:
    ScriptWorkerProcess(int pid, int fd);
    int stop(); // the worker's wait status

    int m_pid;
    int m_fd;
    std::unique_ptr<scriptworker::ReadAhead> m_ahead; // what was read of the socket past the last frame
    int m_runs = 0;
};

} // namespace report
