/*
 * Starts the worker process, talks to it over a socket pair and ends it. A run obtains a worker
 * from take, sends its work through request, and may hand it back through giveBack, which parks it
 * in a single process-wide slot guarded by a mutex. A positive m_pid marks a worker not yet
 * reaped; stop resets it, so a failed write or read leaves an object on which later calls fail
 * without touching the socket.
 */
#include "ScriptWorkerProcess.h"

#include "ScriptWorkerChannel.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <atomic>
#include <mutex>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace report {

namespace {

using namespace scriptworker;

std::atomic<quint64> g_requestsSent{0};
std::atomic<quint64> g_questionsAnswered{0};
std::atomic<qint64> g_nanosWaited{0};
std::mutex g_waitingMutex;
// Access only with g_waitingMutex held. It holds at most one idle worker.
std::unique_ptr<ScriptWorkerProcess> &waiting()
{
    static std::unique_ptr<ScriptWorkerProcess> worker;
    return worker;
}

} // namespace

QString ScriptWorkerProcess::program()
{
    const QString name = QStringLiteral("ferolt-script-worker");
    if (QCoreApplication::instance()) {
        const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(name);
        if (QFileInfo(beside).isExecutable())
            return beside;
    }
#ifdef FEROLT_SCRIPT_WORKER_BUILT
    return QStringLiteral(FEROLT_SCRIPT_WORKER_BUILT);
#else
    return name;
#endif
}

std::unique_ptr<ScriptWorkerProcess> ScriptWorkerProcess::take(QString *error)
{
    {
        std::lock_guard lock(g_waitingMutex);
        // Moving out empties the slot, so no second caller can get the same worker.
        if (std::unique_ptr<ScriptWorkerProcess> w = std::move(waiting())) {
            int status = 0;
            // With WNOHANG, 0 means the child is still running. Any other result means there is no
            // child left to wait for, and resetting m_pid keeps the destructor from signalling a
            // process id the system may have given away again.
            if (::waitpid(w->m_pid, &status, WNOHANG) == 0)
                return w;
            w->m_pid = -1; // ended while it waited (its starting thread ended)
        }
    }
    const QByteArray path = QFile::encodeName(program());
    if (!QFileInfo(QString::fromLocal8Bit(path)).isExecutable()) {
        if (error)
            *error = QStringLiteral("das Hilfsprogramm \"%1\" fehlt").arg(QFileInfo(QString::fromLocal8Bit(path)).fileName());
        return nullptr;
    }
    int fds[2];
    // Close-on-exec keeps both original descriptors out of the worker; the copies dup2 makes as
    // its descriptors 0 and 1 stay open.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) {
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(errno));
        return nullptr;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 0);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    char *const argv[] = {const_cast<char *>(path.constData()), nullptr};
    pid_t pid = -1;
    // posix_spawn returns its error number instead of setting errno, hence strerror(failed) below.
    const int failed = ::posix_spawn(&pid, path.constData(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (failed != 0) {
        ::close(fds[0]);
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(failed));
        return nullptr;
    }
    return std::unique_ptr<ScriptWorkerProcess>(new ScriptWorkerProcess(pid, fds[0]));
}

void ScriptWorkerProcess::giveBack(std::unique_ptr<ScriptWorkerProcess> worker)
{
    if (!worker || !worker->alive())
        return;
    // Declared before the lock, so destroyed after it is released: killing and reaping a displaced
    // worker does not hold up other threads.
    std::unique_ptr<ScriptWorkerProcess> replaced;
    std::lock_guard lock(g_waitingMutex);
    replaced = std::exchange(waiting(), std::move(worker));
}

ScriptWorkerProcess::ScriptWorkerProcess(int pid, int fd) : m_pid(pid), m_fd(fd), m_ahead(std::make_unique<scriptworker::ReadAhead>()) {}

ScriptWorkerProcess::~ScriptWorkerProcess()
{
    stop();
    ::close(m_fd);
}

// Kills and reaps the worker. One that had already exited keeps its own exit status, from which
// request tells OverBudget from Died. Returns 0 when there was nothing left to stop.
int ScriptWorkerProcess::stop()
{
    if (m_pid <= 0)
        return 0;
    ::kill(m_pid, SIGKILL);
    int status = 0;
    while (::waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
    }
    m_pid = -1;
    return status;
}

bool ScriptWorkerProcess::send(const QVariantList &message)
{
    if (alive() && !writeFrame(m_fd, message))
        stop();
    return alive();
}

quint64 ScriptWorkerProcess::requestsSent()
{
    return g_requestsSent.load();
}

quint64 ScriptWorkerProcess::questionsAnswered()
{
    return g_questionsAnswered.load();
}

qint64 ScriptWorkerProcess::nanosWaited()
{
    return g_nanosWaited.load();
}

bool ScriptWorkerProcess::endRun()
{
    if (alive() && !writeFrame(m_fd, {QStringLiteral("end")}))
        stop();
    return alive();
}

ScriptWorkerProcess::Outcome ScriptWorkerProcess::request(const QVariantList &message, QVariantList &answer,
                                                          std::chrono::milliseconds budget,
                                                          const std::function<QVariantList(const QVariantList &)> &serve,
                                                          const std::function<void()> &meanwhile)
{
    if (!alive())
        return Outcome::Died;
    ++g_requestsSent;
    if (!writeFrame(m_fd, message)) {
        stop();
        return Outcome::Died;
    }
    // Runs while the worker is already busy; its duration is not taken from the waiting time.
    if (meanwhile)
        meanwhile();
    // The worker's budget is its own CPU time, which it watches itself; the program only ends a
    // worker that neither works nor answers by the clock, well past the budget. What the program
    // takes to answer its questions does not count.
    qint64 left = (budget * unresponsiveFactor + budgetOverrun).count();
    // left covers all waits of this request together: a budget of 200 ms gives 200 * 10 + 500 =
    // 2500 ms, and a question does not renew it.
    for (;;) {
        QElapsedTimer waited;
        waited.start();
        QVariantList m;
        // Clamped at 0, since a negative timeout could mean waiting without end.
        const ReadResult r = readFrame(m_fd, m, int(std::max<qint64>(left, 0)), *m_ahead);
        g_nanosWaited += waited.nsecsElapsed();
        left -= waited.elapsed();
        if (r == ReadResult::TimedOut) {
            stop();
            return Outcome::TimedOut;
        }
        if (r != ReadResult::Ok) {
            const int status = stop();
            return WIFEXITED(status) && WEXITSTATUS(status) == overBudgetExitCode ? Outcome::OverBudget : Outcome::Died;
        }
        // A note tells the program something and wants no answer.
        if (m.value(0).toString() == QLatin1String("note")) {
            serve(m);
            continue;
        }
        // Whatever is neither note nor question ends the request as its answer, even an empty
        // list.
        if (m.value(0).toString() != QLatin1String("bridge")) {
            answer = m;
            return Outcome::Answered;
        }
        // serve gets a question without its tag, but a note with it.
        m.removeFirst();
        ++g_questionsAnswered;
        if (!writeFrame(m_fd, serve(m))) {
            stop();
            return Outcome::Died;
        }
    }
}

} // namespace report
