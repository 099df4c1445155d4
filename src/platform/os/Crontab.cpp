/*
 * Reads and replaces the user's crontab as one text. Each call decides anew where it lives: in the
 * file the environment variable names, or, when that is unset or empty, behind the crontab
 * program. Both directions share one process runner, which throws when the program does not start
 * or does not end normally. The exit code is judged by the callers, because a failed listing may
 * just mean that there is no crontab yet.
 */
#include "Crontab.h"

#include "platform/os/ScheduledTaskFormat.h"

#include <QFile>
#include <QProcess>
#include <QSaveFile>

namespace {

// The texts reach the user (the backup dialog) and Jobkehr's output; UTF-8.
const char NotAvailable[] = "Das Programm crontab ist auf diesem Rechner nicht installiert (Paket \"cron\").";
const char Refused[] = "Das Programm crontab hat den Auftrag abgelehnt.";

QString crontabFile() { return qEnvironmentVariable(ScheduledTaskFormat::CrontabFileVariable); }

// Runs the crontab program; an exit code other than 0 is left to the caller.
QProcess &run(QProcess &process, const QStringList &arguments, const QByteArray &input = QByteArray())
{
    process.start(QStringLiteral("crontab"), arguments);
    if (!process.waitForStarted())
        throw CrontabError(NotAvailable);
    // Null means no input at all. The channel is closed either way, since "crontab -" reads until
    // end of file and the unlimited wait below would never return otherwise.
    if (!input.isNull())
        process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit)
        throw CrontabError(Refused);
    return process;
}

} // namespace

QByteArray Crontab::read()
{
    const QString file = crontabFile();
    if (!file.isEmpty()) {
        QFile f(file);
        if (!f.exists())
            return QByteArray();
        if (!f.open(QIODevice::ReadOnly))
            throw CrontabError("Die Datei " + QFile::encodeName(file).toStdString() + " kann nicht gelesen werden: "
                               + f.errorString().toStdString());
        return f.readAll();
    }
    QProcess process;
    run(process, {QStringLiteral("-l")});
    const QByteArray out = process.readAllStandardOutput();
    if (process.exitCode() == 0)
        return out;
    // A user without a crontab has an empty one.
    if (process.readAllStandardError().contains("no crontab for"))
        return QByteArray();
    throw CrontabError(Refused);
}

void Crontab::write(const QByteArray &content)
{
    const QString file = crontabFile();
    if (!file.isEmpty()) {
        QSaveFile f(file);
        // Nothing reaches the old file before commit(), so a failure in one of these three steps
        // leaves it as it was.
        if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size() || !f.commit())
            throw CrontabError("Die Datei " + QFile::encodeName(file).toStdString() + " kann nicht geschrieben werden: "
                               + f.errorString().toStdString());
        return;
    }
    QProcess process;
    run(process, {QStringLiteral("-")}, content);
    if (process.exitCode() != 0)
        throw CrontabError(Refused);
}
