/*
 * Keeps one process-wide pool of two threads that never expire and queues the work there, awaited
 * work at the higher priority.
 */
#include "BesideWork.h"

#include <QThreadPool>

namespace beside {

namespace {

QThreadPool &workers()
{
    static QThreadPool pool;
    static const bool eingerichtet = [] {
        pool.setMaxThreadCount(2);
        pool.setExpiryTimeout(-1);
        return true;
    }();
    (void)eingerichtet;
    return pool;
}

} // namespace

void run(std::function<void()> Work, bool Awaited) { workers().start(std::move(Work), Awaited ? 1 : 0); }

} // namespace beside
