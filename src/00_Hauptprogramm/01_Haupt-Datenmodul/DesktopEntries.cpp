/*
 * Finds desktop entries by id, reads the program out of them and tests whether it can run. The
 * start test chains these steps: id to file, file to program and terminal flag, program to
 * executable.
 */
#include "DesktopEntries.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

QString DesktopDateiFinden(const QString &id)
{
    // An id is a bare file name here; a slash would lead into other folders.
    if (id.isEmpty() || id.contains(QLatin1Char('/')))
        return {};
    QStringList ordner;
    ordner << qEnvironmentVariable("XDG_DATA_HOME", QDir::homePath() + QStringLiteral("/.local/share"));
    ordner << qEnvironmentVariable("XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share")).split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (const QString &o : ordner) {
        const QString pfad = o + QStringLiteral("/applications/") + id;
        if (QFileInfo(pfad).isFile())
            return pfad;
    }
    return {};
}

namespace {

bool eintragLesen(const QString &pfad, QString &name, QString &programm, bool &terminal)
{
    name.clear();
    programm.clear();
    terminal = false;
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    bool imEintrag = false;
    QString exec;
    while (!f.atEnd()) {
        const QString zeile = QString::fromUtf8(f.readLine()).trimmed();
        // Every group header switches the flag, so the Name and Exec of other groups, such as
        // desktop actions, do not count.
        if (zeile.startsWith(QLatin1Char('['))) {
            imEintrag = zeile == QLatin1String("[Desktop Entry]");
            continue;
        }
        if (!imEintrag)
            continue;
        // The first non-empty Name and Exec win. A translated "Name[de]=" does not match "Name="
        // and is passed over.
        if (name.isEmpty() && zeile.startsWith(QLatin1String("Name=")))
            name = zeile.mid(5).trimmed();
        else if (exec.isEmpty() && zeile.startsWith(QLatin1String("Exec=")))
            exec = zeile.mid(5).trimmed();
        else if (zeile.startsWith(QLatin1String("Terminal=")))
            terminal = zeile.mid(9).trimmed() == QLatin1String("true");
    }
    // Field codes (%u, %F ...) follow the program; only the program is wanted.
    const QStringList teile = QProcess::splitCommand(exec);
    // splitCommand honours double quotes: "/opt/My App/run" %u gives /opt/My App/run as the
    // program.
    if (!teile.isEmpty())
        programm = teile.first();
    // Only the program decides the result; the name may be empty on true.
    return !programm.isEmpty();
}

bool programmGefunden(const QString &programm)
{
    const QString pfad = QFileInfo(programm).isAbsolute() ? programm : QStandardPaths::findExecutable(programm);
    return !pfad.isEmpty() && QFileInfo(pfad).isExecutable();
}

} // namespace

bool DesktopEintragLesen(const QString &pfad, QString &name, QString &programm)
{
    bool terminal = false;
    return eintragLesen(pfad, name, programm, terminal);
}

bool DesktopProgrammStartbar(const QString &id)
{
    const QString datei = DesktopDateiFinden(id);
    QString name, programm;
    bool terminal = false;
    if (datei.isEmpty() || !eintragLesen(datei, name, programm, terminal) || !programmGefunden(programm))
        return false;
    return !terminal || programmGefunden(QStringLiteral("x-terminal-emulator"));
}
