#pragma once

#include "FbConnection.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVector>
#include <memory>

namespace db {

// Counts the rows of a statement off the calling thread: a worker attaches on its own (the
// layer's connections belong to one thread), reads in a read-only snapshot transaction and hands
// the number back as a queued signal. A newer start or cancel() stops a running count through its
// attachment, so the statement never runs on unseen; the destructor waits for the worker.
class FbBackgroundCount : public QObject
{
    Q_OBJECT
public:
    explicit FbBackgroundCount(QObject *parent = nullptr);
    ~FbBackgroundCount() override;

    using Params = QVector<QPair<QString, QVariant>>;
    // Starts counting (a running count is cancelled first); the ticket names this count.
    quint64 start(const ConnectionParams &connection, const QString &countSql, const Params &params);
    void cancel();
    bool isRunning() const;
    // Counts started and not yet ended, with those still stopping (for tests).
    int activeWorkers() const;

signals:
    void counted(quint64 ticket, qint64 rows);
    void failed(quint64 ticket, const QString &message);

private:
    struct Job;
    void reap(bool all);
    std::vector<std::shared_ptr<Job>> m_jobs;
    quint64 m_lastTicket = 0;
};

} // namespace db
