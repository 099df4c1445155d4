#include "TerminationRequest.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <ibase.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace db {

namespace {

std::function<void()> &handler()
{
    static std::function<void()> h;
    return h;
}
int grace = 4;
// The answers of a confirmation callback: a non-zero one stops the library's shutdown.
constexpr int confirmed = 0;
constexpr int refused = 1;

// Called on the client library's shutdown thread, not in the signal handler. The library's own
// shutdown is refused: it would cut every attachment while windows still hold transactions,
// cursors and record locks, and their destructors would then fail on the dead attachments. The
// program's own quit closes them in order.
int confirmShutdown(const int reason, const int mask, void *)
{
    if (mask != fb_shut_confirmation || reason != fb_shutrsn_signal || !handler())
        return confirmed;
    std::thread([] {
        std::this_thread::sleep_for(std::chrono::seconds(grace));
        std::_Exit(128 + 15);
    }).detach();
    if (QCoreApplication *app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, [] { handler()(); }, Qt::QueuedConnection);
    return refused;
}

} // namespace

void onTerminationRequest(std::function<void()> h, int graceSeconds)
{
    handler() = std::move(h);
    grace = graceSeconds;
    ISC_STATUS_ARRAY status{};
    fb_shutdown_callback(status, confirmShutdown, fb_shut_confirmation, nullptr);
}

} // namespace db
