#pragma once

#include "FbConnection.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVector>
#include <memory>

namespace db {

// Counts the rows of a statement off the calling thread: one worker keeps an attachment of its
// own open (the layer's connections belong to one thread), runs one count at a time in a
// read-only snapshot transaction and hands the number back as a queued signal. A newer start or
// cancel() stops a running count through that attachment, so the statement never runs on
// unseen; attaching, cancelling and detaching never overlap. The destructor waits for the worker.
class FbBackgroundCount : public QObject
{
    Q_OBJECT
public:
    explicit FbBackgroundCount(QObject *parent = nullptr);
    ~FbBackgroundCount() override;

    using Params = QVector<QPair<QString, QVariant>>;
    // Starts counting (a running count is cancelled first); the ticket names this count.
    quint64 start(const ConnectionParams &connection, const QString &countSql, const Params &params);
    // Cancels the count of the ticket, or every count.
    void cancel(quint64 ticket = 0);
    // Waits for the count of the ticket and gives its number; -1 when it failed, was cancelled or
    // is unknown (the message then says why). Its signal still follows and may be ignored.
    qint64 wait(quint64 ticket, QString *error = nullptr);
    // Whether the worker's attachment is open and has counted before: a count then starts
    // without attaching or reading the tables' metadata first.
    bool warm() const;
    bool isRunning() const;
    // Counts started and not yet ended, with those still stopping (for tests).
    int activeWorkers() const;
    // The attachments the workers hold open on the database (its connection string): the
    // program's own, no users of the database.
    static QList<qint64> attachmentIds(const QString &connectionString);
    // Ends the counts on the database and closes the workers' attachments to it, waiting for
    // that (the program logs off it, as before a maintenance that takes it down).
    static void detachAll(const QString &connectionString);
    // How long a worker keeps its attachment open without a count (a minute; shorter in tests).
    static void setIdleDetach(int milliseconds);

signals:
    void counted(quint64 ticket, qint64 rows);
    void failed(quint64 ticket, const QString &message);

private:
    struct Worker;
    std::shared_ptr<Worker> m_worker;
};

} // namespace db
