#pragma once

#include <QString>
#include <QStringList>
#include <exception>
#include <functional>

// Base of every exception the program raises. It records itself when it is raised (constructed
// for a throw): the exception log installs the recorder, and the frames of the raise site are kept.
class FeroltException : public std::exception
{
public:
    explicit FeroltException(const QString &message);
    ~FeroltException() override;

    const char *what() const noexcept override;
    const QString &message() const { return m_message; }
    // Class name as the log shows it; subclasses give their own.
    virtual QString className() const { return QStringLiteral("FeroltException"); }
    // Raise-site frames, innermost first, as text lines.
    const QStringList &frames() const { return m_frames; }
    // The same frames as code addresses, for a log that resolves them itself.
    const QList<quintptr> &addresses() const { return m_addresses; }

    // The log's mark of the entry it wrote when this exception was raised (0: none); copies keep it.
    quint64 logEntry() const { return m_logEntry; }
    void setLogEntry(quint64 entry) const { m_logEntry = entry; }

    using Recorder = std::function<void(const FeroltException &)>;
    // Called when an exception with a log entry is destroyed by the handler that caught it, with
    // the code addresses from there outward: the log names the handling frame.
    using HandledRecorder = std::function<void(const FeroltException &, const QList<quintptr> &)>;
    static void setHandledRecorder(HandledRecorder recorder);
    // Installs the routine that records raised exceptions; an empty one stops recording.
    static void setRecorder(Recorder recorder);
    // Subclasses call this at the end of their constructor, so the recorder sees the full object.
    void record() const;

protected:
    // For subclasses that call record() themselves once constructed.
    struct Deferred {};
    FeroltException(const QString &message, Deferred);

private:
    QString m_message;
    QByteArray m_what;
    QStringList m_frames;
    QList<quintptr> m_addresses;
    mutable quint64 m_logEntry = 0;
};

// Raised where a routine receives a value it must never receive.
class AssertionFailed : public FeroltException
{
public:
    AssertionFailed();
    QString className() const override { return QStringLiteral("EAssertionFailed"); }
};
