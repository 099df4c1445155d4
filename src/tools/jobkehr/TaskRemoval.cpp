#include "TaskRemoval.h"

#include "platform/os/ScheduledTaskFormat.h"

namespace F = ScheduledTaskFormat;

using F::bare;
using F::splitLines;

TaskRemoval TaskRemoval::run(const QByteArray &crontab, const QByteArray &baseFolder)
{
    TaskRemoval result;
    result.crontab = crontab;
    QByteArrayList lines = splitLines(crontab);

    qsizetype begin = -1;
    for (qsizetype i = 0; i < lines.size() && begin < 0; ++i) {
        if (bare(lines[i]) == F::BlockBegin)
            begin = i;
    }
    if (begin < 0)
        return result;
    qsizetype end = -1;
    for (qsizetype i = begin + 1; i < lines.size() && end < 0; ++i) {
        if (bare(lines[i]) == F::BlockEnd)
            end = i;
    }
    // Without its end line the block's extent is unknown; deleting on a guess could take user lines.
    if (end < 0)
        throw TaskFormatError("Der Block \"" + std::string(F::BlockBegin) + "\" der crontab hat keine Endzeile \"" +
                              std::string(F::BlockEnd) + "\"; es wurde nichts gelöscht.");

    QList<qsizetype> taskStarts;
    for (qsizetype i = begin + 1; i < end; ++i) {
        if (lines[i].startsWith(F::TaskPrefix))
            taskStarts.append(i);
    }

    const QByteArray b = baseFolder.endsWith('/') ? baseFolder : baseFolder + '/';
    // Every task of the folder goes, and of each only the lines the program wrote: a line of the
    // user's own between them stays where it is.
    QList<qsizetype> remaining;
    QList<qsizetype> drop;
    for (qsizetype t = 0; t < taskStarts.size(); ++t) {
        const qsizetype first = taskStarts[t];
        const qsizetype last = t + 1 < taskStarts.size() ? taskStarts[t + 1] : end;
        QByteArray program;
        for (qsizetype i = first + 1; i < last; ++i) {
            if (lines[i].startsWith(F::ProgramPrefix)) {
                program = F::valueAfter(bare(lines[i]), F::ProgramPrefix);
                break;
            }
        }
        const QByteArray a = F::programFolder(program);
        result.report.append(a + " --- " + b);
        if (a.isEmpty() || a != b) {
            remaining.append(first);
            continue;
        }
        for (qsizetype i = first; i < last; ++i) {
            if (F::isTaskLine(bare(lines[i]), program))
                drop.append(i);
        }
    }
    for (qsizetype k = drop.size() - 1; k >= 0; --k) {
        lines.remove(drop[k]);
        if (drop[k] < end)
            --end;
    }
    if (!drop.isEmpty())
        result.changed = true;
    taskStarts = remaining;

    // The folder goes once it holds no task; other lines inside it stay, so nothing is lost.
    if (taskStarts.isEmpty()) {
        lines.remove(end);
        lines.remove(begin);
        result.changed = true;
    }
    if (result.changed)
        result.crontab = lines.join();
    return result;
}
