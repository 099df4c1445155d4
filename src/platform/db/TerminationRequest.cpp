#include "TerminationRequest.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <ibase.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

namespace db {

namespace {

std::function<void()> &handler()
{
    static std::function<void()> h;
    return h;
}
int grace = 4;
// Set once the event loop is left: closing the attachments then takes what it takes.
std::atomic<bool> quitting{false};
int wakeup[2] = {-1, -1};

// Only what a signal handler may do: the main thread's notifier does the rest.
void onSignal(int)
{
    const char c = 1;
    [[maybe_unused]] const ssize_t n = ::write(wakeup[1], &c, 1);
}

void terminate()
{
    char drained[16];
    while (::read(wakeup[0], drained, sizeof drained) > 0) {
    }
    static bool requested = false;
    if (std::exchange(requested, true))
        return;
    std::thread([] {
        std::this_thread::sleep_for(std::chrono::seconds(grace));
        if (!quitting)
            std::_Exit(128 + 15);
    }).detach();
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, [] { quitting = true; });
    handler()();
}

} // namespace

void onTerminationRequest(std::function<void()> h, int graceSeconds)
{
    handler() = std::move(h);
    grace = graceSeconds;
    // The client library installs its own handlers of SIGINT and SIGTERM at its first attempt to
    // attach; one to no database makes it do so here, so that ours, installed after, replace them
    // for good. Its handler would cut every attachment while windows still hold transactions,
    // cursors and record locks, and their destructors would then fail on the dead attachments;
    // the program's own quit closes them in order instead.
    ISC_STATUS_ARRAY status{};
    isc_db_handle none = 0;
    const char *const noDatabase = "/nonexistent/ferolt-no-database.fdb";
    isc_attach_database(status, 0, noDatabase, &none, 0, nullptr);
    if (none)
        isc_detach_database(status, &none);
    if (wakeup[0] < 0 && ::pipe2(wakeup, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    auto *notifier = new QSocketNotifier(wakeup[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, [] { terminate(); });
    struct sigaction action{};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
}

} // namespace db
