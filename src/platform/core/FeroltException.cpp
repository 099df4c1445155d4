/*
 * Captures the call stack when an exception object is constructed and hands the object to a
 * process-wide recorder; destroying an exception that carries a log entry reports it through a
 * second recorder. One mutex guards both recorder slots. Each recorder is copied under the lock
 * and called after its release, so one that installs another does not deadlock.
 */
#include "FeroltException.h"

#include <QMutex>
#include <exception>
#include <execinfo.h>

namespace {
QMutex recorderMutex;
FeroltException::Recorder &recorderSlot()
{
    static FeroltException::Recorder recorder;
    return recorder;
}
FeroltException::HandledRecorder &handledSlot()
{
    static FeroltException::HandledRecorder recorder;
    return recorder;
}

// Skips the capture itself; the constructors above the raise site stay (the log knows the class
// family and passes over them).
__attribute__((noinline)) void captureFrames(QStringList &frames, QList<quintptr> &codeAddresses)
{
    void *addresses[64];
    const int n = ::backtrace(addresses, 64);
    char **symbols = ::backtrace_symbols(addresses, n);
    // Index 0 is this function's own frame, which holds only while noinline keeps it a real call;
    // with n = 5, frames 1 to 4 go into both lists.
    for (int i = 1; i < n; ++i) {
        frames << (symbols ? QString::fromLocal8Bit(symbols[i]) : QString::number(quintptr(addresses[i]), 16));
        codeAddresses << quintptr(addresses[i]);
    }
    ::free(symbols);
}

__attribute__((noinline)) QList<quintptr> captureAddresses()
{
    void *addresses[64];
    const int n = ::backtrace(addresses, 64);
    QList<quintptr> codeAddresses;
    for (int i = 1; i < n; ++i)
        codeAddresses << quintptr(addresses[i]);
    return codeAddresses;
}
} // namespace

FeroltException::FeroltException(const QString &message)
    : FeroltException(message, Deferred{})
{
    record();
}

FeroltException::FeroltException(const QString &message, Deferred)
    : m_message(message), m_what(message.toUtf8())
{
    captureFrames(m_frames, m_addresses);
}

FeroltException::~FeroltException()
{
    // Destroyed by the handler that is done with it; a copy that goes while another exception
    // unwinds (a "throw e;") is no handler.
    if (m_logEntry == 0 || std::uncaught_exceptions() != 0)
        return;
    // A destructor is noexcept, so whatever the copy or the recorder throws must end here, or the
    // program terminates.
    try {
        HandledRecorder recorder;
        {
            QMutexLocker lock(&recorderMutex);
            recorder = handledSlot();
        }
        if (recorder)
            recorder(*this, captureAddresses());
    } catch (...) {
    }
}

void FeroltException::setHandledRecorder(HandledRecorder recorder)
{
    QMutexLocker lock(&recorderMutex);
    handledSlot() = std::move(recorder);
}

const char *FeroltException::what() const noexcept { return m_what.constData(); }

void FeroltException::setRecorder(Recorder recorder)
{
    QMutexLocker lock(&recorderMutex);
    recorderSlot() = std::move(recorder);
}

void FeroltException::record() const
{
    Recorder recorder;
    {
        QMutexLocker lock(&recorderMutex);
        recorder = recorderSlot();
    }
    if (recorder)
        recorder(*this);
}

// Deferred keeps the base constructor from recording while className() would still give the base's
// name; in this body the override is already in force.
AssertionFailed::AssertionFailed()
    : FeroltException(QStringLiteral("Assertion fehlgeschlagen"), Deferred{})
{
    record();
}
