/*
 * Finds and writes one program's task inside a marked block of a crontab text, without touching
 * the crontab itself: text goes in, and a task or a new text comes out. The text is split into
 * lines that keep their line ends, the block and its "# task:" lines are located by index, and the
 * task is recognised by its program line. Writing then joins the lines before, the new ones and
 * the lines after.
 */
#include "CrontabTasks.h"

#include "Crontab.h"
#include "ScheduledTaskFormat.h"

#include <QSet>

namespace ferolt::os {

namespace F = ScheduledTaskFormat;

namespace {

// Positions in the list of lines. Both stay -1 when there is no block, which callers check through
// anfang.
struct Block
{
    qsizetype anfang = -1, ende = -1;
    QList<qsizetype> aufgaben; // the "# task:" lines
};

// The first begin line counts, and the first end line after it. A missing block is a normal
// result, a missing end line an exception.
Block blockFinden(const QByteArrayList &lines)
{
    Block b;
    for (qsizetype i = 0; i < lines.size() && b.anfang < 0; ++i)
        if (F::bare(lines[i]) == F::BlockBegin)
            b.anfang = i;
    if (b.anfang < 0)
        return b;
    for (qsizetype i = b.anfang + 1; i < lines.size() && b.ende < 0; ++i)
        if (F::bare(lines[i]) == F::BlockEnd)
            b.ende = i;
    if (b.ende < 0)
        throw CrontabError("Der Block \"" + std::string(F::BlockBegin) + "\" hat keine Endzeile.");
    for (qsizetype i = b.anfang + 1; i < b.ende; ++i)
        if (lines[i].startsWith(F::TaskPrefix))
            b.aufgaben.append(i);
    return b;
}

// A task reaches up to the next "# task:" line, the last one up to the block's end line. With
// tasks at 4 and 9 and the end at 12, they cover 4 to 8 and 9 to 11.
qsizetype aufgabenEnde(const Block &b, qsizetype t) { return t + 1 < b.aufgaben.size() ? b.aufgaben[t + 1] : b.ende; }

QByteArray programmZeile(const QByteArrayList &lines, qsizetype von, qsizetype bis)
{
    for (qsizetype i = von + 1; i < bis; ++i)
        if (lines[i].startsWith(F::ProgramPrefix))
            return F::valueAfter(F::bare(lines[i]), F::ProgramPrefix);
    return QByteArray();
}

// The index in b.aufgaben of the program's task, or -1.
qsizetype eigeneAufgabe(const QByteArrayList &lines, const Block &b, const QByteArray &programm)
{
    for (qsizetype t = 0; t < b.aufgaben.size(); ++t)
        if (programmZeile(lines, b.aufgaben[t], aufgabenEnde(b, t)) == programm)
            return t;
    return -1;
}

} // namespace

std::optional<ScheduledTask> AufgabeFinden(const QByteArray &crontab, const QString &programm)
{
    const QByteArrayList lines = F::splitLines(crontab);
    const Block b = blockFinden(lines);
    const qsizetype t = b.anfang < 0 ? -1 : eigeneAufgabe(lines, b, programm.toUtf8());
    if (t < 0)
        return std::nullopt;
    QByteArrayList eigene;
    for (qsizetype i = b.aufgaben[t]; i < aufgabenEnde(b, t); ++i)
        eigene << F::bare(lines[i]);
    return ScheduledTask::fromLines(eigene);
}

QByteArray AufgabeEintragen(const QByteArray &crontab, ScheduledTask &aufgabe)
{
    QByteArrayList lines = F::splitLines(crontab);
    Block b = blockFinden(lines);
    const QByteArray programm = aufgabe.program.toUtf8();
    if (b.anfang < 0) {
        // Without this the begin line would be glued to the user's last line.
        if (!lines.isEmpty() && !lines.last().endsWith('\n'))
            lines.last() += '\n';
        lines << QByteArray(F::BlockBegin) + '\n' << QByteArray(F::BlockEnd) + '\n';
        b.anfang = lines.size() - 2;
        b.ende = lines.size() - 1;
    }
    // A block just added has no tasks, so this gives -1 and the task is treated as new.
    const qsizetype t = eigeneAufgabe(lines, b, programm);
    QByteArrayList neu;
    if (t >= 0) {
        // The task keeps its name; only the lines the program wrote are replaced, a line of the
        // user's own between them stays after them.
        const qsizetype von = b.aufgaben[t], bis = aufgabenEnde(b, t);
        aufgabe.name = QString::fromUtf8(F::valueAfter(F::bare(lines[von]), F::TaskPrefix));
        QByteArrayList fremde;
        for (qsizetype i = von; i < bis; ++i)
            if (!F::isTaskLine(F::bare(lines[i]), programm))
                fremde << lines[i];
        for (const QByteArray &z : aufgabe.toLines())
            neu << z + '\n';
        neu << fremde;
        return (lines.mid(0, von) + neu + lines.mid(bis)).join();
    }
    // Names of all tasks in the block, whichever program they belong to, so that a new one cannot
    // collide. With numbers 1 and 3 taken, the loop below stops at 2.
    QSet<QString> belegt;
    for (qsizetype i : std::as_const(b.aufgaben))
        belegt.insert(QString::fromUtf8(F::valueAfter(F::bare(lines[i]), F::TaskPrefix)));
    int n = 1;
    while (belegt.contains(QString::fromLatin1(F::TaskBaseName) + QString::number(n)))
        ++n;
    aufgabe.name = QString::fromLatin1(F::TaskBaseName) + QString::number(n);
    for (const QByteArray &z : aufgabe.toLines())
        neu << z + '\n';
    // The new task goes directly before the end line and so becomes the last one of the block.
    return (lines.mid(0, b.ende) + neu + lines.mid(b.ende)).join();
}

} // namespace ferolt::os
