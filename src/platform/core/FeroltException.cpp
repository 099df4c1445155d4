#include "FeroltException.h"

#include <QMutex>
#include <execinfo.h>

namespace {
QMutex recorderMutex;
FeroltException::Recorder &recorderSlot()
{
    static FeroltException::Recorder recorder;
    return recorder;
}

QStringList captureFrames()
{
    void *addresses[64];
    const int n = ::backtrace(addresses, 64);
    QStringList frames;
    char **symbols = ::backtrace_symbols(addresses, n);
    // Skip the capture itself and the constructor.
    for (int i = 2; i < n; ++i)
        frames << (symbols ? QString::fromLocal8Bit(symbols[i]) : QString::number(quintptr(addresses[i]), 16));
    ::free(symbols);
    return frames;
}
} // namespace

FeroltException::FeroltException(const QString &message)
    : FeroltException(message, Deferred{})
{
    record();
}

FeroltException::FeroltException(const QString &message, Deferred)
    : m_message(message), m_what(message.toUtf8()), m_frames(captureFrames())
{
}

FeroltException::~FeroltException() = default;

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

AssertionFailed::AssertionFailed()
    : FeroltException(QStringLiteral("Assertion fehlgeschlagen"), Deferred{})
{
    record();
}
