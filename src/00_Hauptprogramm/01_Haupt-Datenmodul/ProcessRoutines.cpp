// Processes, their rights, named locks and starting other programs.
#include "uUN_WindowsFunktionen.h"

#include "DesktopEntries.h"
#include "ProzessSperren.h"
#include "uFO_HauptdatenModulDM.h"
#include "uUN_Standardmeldungen.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

struct ProcessEntry
{
    qint64 pid = 0;
    QStringList names; // executable, first argument and kernel name, as file names
};

// Returns an empty array both when the entry is missing and when it may not be read; callers that
// must tell the two apart need a further test.
QByteArray readProcFile(qint64 pid, const char *entry)
{
    QFile file(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(entry)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Collects up to three names because each source can fail: the exe link of another user's process
// is usually unreadable, and the kernel cuts comm to 15 characters.
QStringList namesOf(qint64 pid)
{
    QStringList names;
    QString exe = QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid));
    // The kernel adds this suffix of 10 characters when the running program's file was removed or
    // replaced; without the cut the name would no longer match.
    if (exe.endsWith(QLatin1String(" (deleted)")))
        exe.chop(10);
    if (!exe.isEmpty())
        names << QFileInfo(exe).fileName();
    const QByteArray cmdline = readProcFile(pid, "cmdline");
    // Arguments in cmdline are separated by zero bytes, so the text before the first one is the
    // program as it was called.
    if (!cmdline.isEmpty())
        names << QFileInfo(QString::fromLocal8Bit(cmdline.left(cmdline.indexOf('\0')))).fileName();
    const QByteArray comm = readProcFile(pid, "comm").trimmed();
    if (!comm.isEmpty())
        names << QString::fromLocal8Bit(comm);
    return names;
}

// The process's real and effective user ids from its status; false when it cannot be read.
bool userIdsOf(qint64 pid, long &real, long &effective)
{
    const QByteArray status = readProcFile(pid, "status");
    for (const QByteArray &line : status.split('\n')) {
        if (!line.startsWith("Uid:"))
            continue;
        // A line "Uid: 1000 0 0 0", with tabs between the fields, becomes "1000 0 0 0": real id
        // 1000, effective id 0. The saved and file-system ids behind them are not used.
        const QList<QByteArray> fields = line.mid(4).simplified().split(' ');
        if (fields.size() < 2)
            return false;
        bool ok1 = false, ok2 = false;
        real = fields.at(0).toLong(&ok1);
        effective = fields.at(1).toLong(&ok2);
        return ok1 && ok2;
    }
    return false;
}

// An unreadable stat entry counts as ended, which lets the waiting loop in ProzessBeenden stop
// once the process is gone from /proc.
bool hasEnded(qint64 pid)
{
    const QByteArray stat = readProcFile(pid, "stat");
    if (stat.isEmpty())
        return true;
    // "pid (name) S ..."; a zombie has ended and only waits for its parent.
    const int close = stat.lastIndexOf(')');
    // The name may itself contain brackets, hence the search from the end: in "42 (a) b) Z 1" the
    // last bracket is at index 8 and the state letter at 10.
    return close > 0 && stat.size() > close + 2 && stat.at(close + 2) == 'Z';
}

template<typename Visit>
void forEachProcess(const QString &exeName, Visit visit)
{
    // Without this, a blank name would be compared with every process in the list.
    if (exeName.trimmed().isEmpty())
        return;
    // A path is reduced to its file name, so "/opt/x/Tool" finds any process named "tool",
    // whichever folder it was started from.
    const QString wanted = QFileInfo(exeName.trimmed()).fileName();
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool ok = false;
        // Only the numeric folders of /proc are processes; others such as "sys" fail the
        // conversion and are skipped.
        const qint64 pid = entry.toLongLong(&ok);
        if (!ok)
            continue;
        const QStringList names = namesOf(pid);
        const bool match = std::any_of(names.begin(), names.end(), [&](const QString &n) { return n.compare(wanted, Qt::CaseInsensitive) == 0; });
        // The visitor returns true to go on to the next match and false to stop the search.
        if (match && !visit(pid))
            return;
    }
}

} // namespace

// Gives the first match, or 0 when there is none. The folders come sorted as text, so process 1234
// is visited before 987; with several matches the result need not be the oldest or lowest.
qint64 ProzessIDErmitteln(const QString &exeName)
{
    qint64 found = 0;
    forEachProcess(exeName, [&](qint64 pid) {
        found = pid;
        return false;
    });
    return found;
}

bool IstProzessAktiv(const QString &exeName) { return !exeName.isEmpty() && ProzessIDErmitteln(exeName) != 0; }

// Ends one process, the first match that passes the user test, and blocks the calling thread for
// up to about three seconds. True means that the request to end was delivered; false, that no
// process qualified or the signal failed.
bool ProzessBeenden(const QString &exeName)
{
    const qint64 own = QCoreApplication::applicationPid();
    const long user = long(::getuid());
    qint64 target = 0;
    forEachProcess(exeName, [&](qint64 pid) {
        // Real and effective id must both be this user's, so a program running under a changed
        // user id is passed over and the search goes on.
        long real = -1, effective = -1;
        // Only processes of this user, and never the program itself.
        if (pid == own || !userIdsOf(pid, real, effective) || real != user || effective != user)
            return true;
        target = pid;
        return false;
    });
    if (target == 0 || ::kill(pid_t(target), SIGTERM) != 0)
        return false;
    // A process that ignores the request to end is ended after a grace time.
    QElapsedTimer timer;
    timer.start();
    // Looks every 20 ms, so a process that ends quickly costs little waiting.
    while (!hasEnded(target) && timer.elapsed() < 3000)
        QThread::msleep(20);
    if (!hasEnded(target))
        ::kill(pid_t(target), SIGKILL);
    return true;
}

// Returns 1 when the effective user is root, 0 for another user or when there is no such process,
// and 255 when the process exists but its status cannot be read. stateOf turns the 255 into
// Higher.
int IstProzessAdministrator(qint64 processId)
{
    if (processId <= 0)
        return 0;
    long real = -1, effective = -1;
    if (!userIdsOf(processId, real, effective))
        return QFileInfo::exists(QStringLiteral("/proc/%1").arg(processId)) ? 255 : 0;
    return effective == 0 ? 1 : 0;
}

int IstProzessAdministrator(const QString &exeName)
{
    const qint64 pid = ProzessIDErmitteln(exeName);
    return pid == 0 ? 0 : IstProzessAdministrator(pid);
}

// Uses the effective id, as the test for other processes does, so both answers can be compared.
int IstEigenerProzessAdministrator() { return ::geteuid() == 0 ? 1 : 0; }

namespace {

// The order is fixed: the values serve as row and column indexes into the code tables of
// AdministratorrechteVergleichen.
enum class RightsState { Full, Limited, Higher, NotStarted };

RightsState stateOf(const QString &exeName)
{
    const qint64 pid = ProzessIDErmitteln(exeName);
    if (pid == 0)
        return RightsState::NotStarted;
    switch (IstProzessAdministrator(pid)) {
    case 1: return RightsState::Full;
    case 255: return RightsState::Higher;
    default: return RightsState::Limited;
    }
}

} // namespace

// Mode 1 compares this program with name1 and does not look up name2; mode 0 compares name1 with
// name2. The findings are appended to text. The result is 0 only when this program and name1 both
// have full rights, 0xFFFF when nothing could be compared, and otherwise 0xFF00 plus a table code.
int AdministratorrechteVergleichen(int modus, const QString &name1, const QString &name2, QString &text, const QString &programName)
{
    using S = RightsState;
    const QString program = programName.isEmpty() ? QCoreApplication::applicationName() : programName;
    const QString P0 = QStringLiteral("%1 ").arg(program);
    const QString P1 = QStringLiteral("Prozess 1 (%1) ").arg(name1);
    const QString P2 = QStringLiteral("Prozess 2 (%1) ").arg(name2);
    const QString A = QStringLiteral("wird mit vollen Administratorrechten ausgeführt.");
    const QString N = QStringLiteral("wird nicht mit vollen Administratorrechten ausgeführt.");
    const QString H = QStringLiteral("wird mit höheren Rechten ausgeführt.");
    const QString X = QStringLiteral("Prozesse mit höheren Rechten verweigern den Zugriff auf sich selbst für Prozesse mit "
                                     // Spelled right (the old text read "Rechte zu ermittlen").
                                     "niedrigeren Rechten.\n\rAus diesem Grund ist es nicht möglich, die genauen Rechte zu ermitteln.");
    const QString S_ = QStringLiteral(" ist nicht gestartet.");

    auto line = [&](const QString &who, S state) {
        return who + (state == S::NotStarted ? S_ : state == S::Full ? A : state == S::Limited ? N : H);
    };

    int code = 0xFFFF;
    QStringList lines;
    if (modus == 1) {
        const S own = IstEigenerProzessAdministrator() == 1 ? S::Full : S::Limited;
        const S first = stateOf(name1);
        static const int codes[2][4] = {// own full: first full, limited, higher, not started
                                        {0, 2, 3, 6},
                                        // own limited
                                        {1, 4, 5, 7}};
        // With limited rights here and name1 not started, row 1 and column 3 give 7, returned as
        // 0xFF07.
        code = codes[own == S::Full ? 0 : 1][int(first)];
        lines << line(P0, own) << line(P1, first);
        if (first == S::Higher)
            lines << X;
    } else if (modus == 0) {
        const S first = stateOf(name1);
        const S second = stateOf(name2);
        // Leaves before text is touched, and keeps the -1 in the last table cell from ever being
        // read.
        if (first == S::NotStarted && second == S::NotStarted)
            return 0xFFFF;
        // Rows: first full, limited, higher, not started; columns: second the same.
        static const int codes[4][4] = {{8, 11, 12, 17}, {9, 13, 14, 18}, {10, 15, 16, 19}, {20, 21, 22, -1}};
        // A limited first process and a higher second one give row 1, column 2: code 14, returned
        // as 0xFF0E.
        code = codes[int(first)][int(second)];
        lines << line(P1, first);
        // The explanation follows the first higher-rights line that stands alone.
        if (first == S::Higher && second != S::Full && second != S::Higher)
            lines << X;
        lines << line(P2, second);
        // Together with the test above, this adds the explanation once at most: between the two
        // lines when only the first process is higher and the second is limited or not started,
        // otherwise after the second line.
        if ((first == S::Higher && (second == S::Full || second == S::Higher)) || (first != S::Higher && second == S::Higher))
            lines << X;
    } else {
        return 0xFFFF;
    }
    // Keeps what the caller already collected and sets the new findings apart with a blank line.
    if (!text.isEmpty())
        text += QStringLiteral("\n\r\n\r");
    text += lines.join(QStringLiteral("\n\r"));
    return code == 0 ? 0 : 0xFF00 + code;
}

// ---- Named locks

namespace {

// Datei appends this ending and VerwaisteEntfernen searches by it, so the cleanup leaves other
// files in the folder alone.
const QString SperrEndung = QStringLiteral(".lock");

// The lock taken on fd still covers the file under that name: its last holder did not remove it
// between our open and our lock.
bool sperrDateiNochDa(int fd, const QByteArray &pfad)
{
    // Device and inode together identify a file. If the name is gone or now leads to another
    // inode, a lock on fd protects nothing that a later opener would see.
    struct stat offen {}, benannt {};
    return ::fstat(fd, &offen) == 0 && ::stat(pfad.constData(), &benannt) == 0 && offen.st_dev == benannt.st_dev &&
           offen.st_ino == benannt.st_ino;
}

// Lets go of fd; removes its file first when no other holder has it.
void sperreLoslassen(int fd, const QByteArray &pfad)
{
    // Turning a shared lock into an exclusive one succeeds only when nobody else holds the file.
    // The removal comes before the close, while the lock still stands, so whoever opened the old
    // file meanwhile notices the change in sperrDateiNochDa and tries again.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && sperrDateiNochDa(fd, pfad))
        ::unlink(pfad.constData());
    ::close(fd);
}

} // namespace

// The closing slash is needed because Datei simply joins folder and name. An empty folder stays
// empty, and Halten and MutexExistiert then answer false.
TProzessSperren::TProzessSperren(QString ordner) : m_ordner(std::move(ordner))
{
    if (!m_ordner.isEmpty() && !m_ordner.endsWith(QLatin1Char('/')))
        m_ordner += QLatin1Char('/');
}

// Lets go of all locks still held and removes their files where no other process shares them.
TProzessSperren::~TProzessSperren()
{
    for (auto it = m_dateien.cbegin(); it != m_dateien.cend(); ++it)
        sperreLoslassen(it.value(), QFile::encodeName(Datei(it.key())));
}

// "Lager/1" becomes "Lager_1.lock", and "../x" becomes "_._x.lock": the slash is replaced first,
// then the leading dot, so the result is neither a path nor a hidden file.
QString TProzessSperren::Datei(const QString &name) const
{
    // A name is a file in the lock folder, never a path out of it.
    QString sicher = name.trimmed();
    for (QChar &c : sicher)
        if (!c.isLetterOrNumber() && c != QLatin1Char('-') && c != QLatin1Char('_') && c != QLatin1Char('.'))
            c = QLatin1Char('_');
    if (sicher.startsWith(QLatin1Char('.')))
        sicher[0] = QLatin1Char('_');
    return m_ordner + sicher + SperrEndung;
}

// Takes the named lock without ever waiting, shared or exclusive. A name this object already holds
// answers true at once and keeps the kind of lock it was first taken with.
bool TProzessSperren::Halten(const QString &name, bool exklusiv)
{
    if (name.trimmed().isEmpty() || m_ordner.isEmpty())
        return false;
    if (m_dateien.contains(name))
        return true;
    QDir().mkpath(m_ordner);
    const QByteArray pfad = QFile::encodeName(Datei(name));
    // A file its last holder removed between our open and our lock is opened anew.
    for (int versuch = 0; versuch < 5; ++versuch) {
        // Not inherited: a process this one starts must not hold its locks.
        const int fd = ::open(pfad.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0)
            return false;
        const bool gesperrt = ::flock(fd, (exklusiv ? LOCK_EX : LOCK_SH) | LOCK_NB) == 0;
        // Must follow the flock call: before it, the last holder could still remove the file and
        // leave this lock on a file without a name.
        const bool dieselbe = sperrDateiNochDa(fd, pfad);
        if (gesperrt && dieselbe) {
            // The descriptor stays open as long as the lock is to last, since closing it would
            // release the flock.
            m_dateien.insert(name, fd);
            return true;
        }
        ::close(fd);
        // The file is the current one but the lock was refused, so somebody else holds it and
        // another attempt would not help.
        if (dieselbe)
            return false;
    }
    return false;
}

// Tests by trying for an exclusive lock, which also fails when there are only shared holders.
// flock treats separately opened descriptors as rivals even within one process, so locks held by
// this object count as well.
bool TProzessSperren::MutexExistiert(const QString &name) const
{
    if (name.trimmed().isEmpty() || m_ordner.isEmpty())
        return false;
    // Opened without O_CREAT: a missing file means that nobody holds the lock, and asking must not
    // leave a file behind.
    const int fd = ::open(QFile::encodeName(Datei(name)).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    const bool frei = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return !frei;
}

// A name that is not held is ignored, so a second release does no harm.
void TProzessSperren::Freigeben(const QString &name)
{
    if (const auto it = m_dateien.find(name); it != m_dateien.end()) {
        sperreLoslassen(it.value(), QFile::encodeName(Datei(name)));
        m_dateien.erase(it);
    }
}

// Returns how many files were removed. A file still locked by a running process refuses the
// exclusive lock and stays.
int TProzessSperren::VerwaisteEntfernen()
{
    if (m_ordner.isEmpty())
        return 0;
    int entfernt = 0;
    const QStringList dateien = QDir(m_ordner).entryList({QStringLiteral("*") + SperrEndung}, QDir::Files | QDir::Hidden);
    for (const QString &d : dateien) {
        // Skips own locks by name. One whose file name Datei had to alter does not match here, but
        // its lock still refuses the second descriptor below.
        if (m_dateien.contains(d.chopped(SperrEndung.size())))
            continue;
        const QByteArray pfad = QFile::encodeName(m_ordner + d);
        const int fd = ::open(pfad.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0)
            continue;
        // Held by nobody: its process ended without letting go.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && sperrDateiNochDa(fd, pfad) && ::unlink(pfad.constData()) == 0)
            ++entfernt;
        ::close(fd);
    }
    return entfernt;
}

QString SperrOrdner(const QString &programmOrdner)
{
    return BenutzerDatenOrdner(programmOrdner) + QStringLiteral("locks/");
}

TProzessSperren &ProzessSperren()
{
    static TProzessSperren sperren(SperrOrdner(QCoreApplication::applicationDirPath()));
    // A static initialiser runs once, so the cleanup happens on the first call only, after the
    // lock object above it was built. The comparison merely supplies a value for it.
    static const bool aufgeraeumt = sperren.VerwaisteEntfernen() >= 0;
    Q_UNUSED(aufgeraeumt)
    return sperren;
}

bool MutexExistiert(const QString &name) { return ProzessSperren().MutexExistiert(name); }

// ---- Starting programs

void AnwendungsStartParameterInitialisieren(TAnwendungsStartParameter &p) { p = TAnwendungsStartParameter(); }

// The process ID is written back into p when the program is started without waiting.
bool AnwendungStarten(TAnwendungsStartParameter &p)
{
    return AnwendungMitShellStarten(p.Dateiname, p.Params, p.Warten, p.WindowState, p.ProcessID);
}

namespace {

// With wait, true means that the program started and then ended; its exit code is not looked at
// and processId stays as it was. Without wait the program runs detached, outlives this one and
// reports its ID.
bool startProgram(const QString &program, const QStringList &arguments, const QString &folder, bool wait, quint32 &processId)
{
    if (wait) {
        QProcess process;
        process.setWorkingDirectory(folder);
        // The program's output goes to this process's own output instead of piling up unread in
        // QProcess.
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        process.start(program, arguments);
        if (!process.waitForStarted(-1))
            return false;
        process.waitForFinished(-1);
        return true;
    }
    qint64 pid = 0;
    if (!QProcess::startDetached(program, arguments, folder, &pid))
        return false;
    processId = quint32(pid);
    return true;
}

} // namespace

// No shell takes part, so pipes and wildcards have no effect. Quotes keep blanks together:
// "/opt/my tool/run" -a, with the path quoted, gives that path as the program and -a as its one
// argument.
bool AnwendungMitCreateProcessStarten(const QString &befehlszeile, bool warten, quint32 &processId, quint16 windowState)
{
    Q_UNUSED(windowState) // the window manager places new windows
    QStringList arguments = QProcess::splitCommand(befehlszeile);
    if (arguments.isEmpty())
        return false;
    const QString program = arguments.takeFirst();
    return startProgram(program, arguments, QString(), warten, processId);
}

bool AnwendungMitShellStarten(const QString &datei, const QString &parameter, bool warten, quint16 windowState, quint32 &processId)
{
    Q_UNUSED(windowState)
    const QFileInfo info(datei);
    // The file must exist, so a bare command name is not searched for in PATH.
    if (datei.trimmed().isEmpty() || !info.exists())
        return false;
    const QString folder = info.absolutePath();
    // Folders usually carry the execute permission too, hence the isFile test; they go to xdg-open
    // like documents. The parameters are used for programs only.
    if (info.isFile() && info.isExecutable())
        return startProgram(info.absoluteFilePath(), QProcess::splitCommand(parameter), folder, warten, processId);
    // A document opens with the desktop's program for its type.
    return startProgram(QStringLiteral("xdg-open"), {info.absoluteFilePath()}, folder, warten, processId);
}

// Answers from the desktop's settings without opening anything. A path without a slash, a missing
// file or a missing xdg-mime counts as no program.
bool IstProgrammFuerDateiVorhanden(const QString &pfad)
{
    const QFileInfo info(pfad);
    if (pfad.trimmed().isEmpty() || info.fileName().isEmpty() || !pfad.contains(QLatin1Char('/')))
        return false;
    if (info.isFile() && info.isExecutable())
        return true;
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty() || !info.exists())
        return false;
    QProcess query;
    // Two questions in turn: the first gives the file's type, such as "application/pdf", the
    // second the desktop entry set for that type. Each may take five seconds, so the caller can be
    // blocked for about ten.
    query.start(xdgMime, {QStringLiteral("query"), QStringLiteral("filetype"), info.absoluteFilePath()});
    if (!query.waitForFinished(5000))
        return false;
    const QString type = QString::fromLocal8Bit(query.readAllStandardOutput()).trimmed();
    if (type.isEmpty())
        return false;
    query.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), type});
    if (!query.waitForFinished(5000))
        return false;
    // A default whose program is missing (a terminal editor without a terminal) opens nothing either.
    const QString id = QString::fromLocal8Bit(query.readAllStandardOutput()).trimmed().section(QLatin1Char(';'), 0, 0);
    return DesktopProgrammStartbar(id);
}

// True means that no program was found and the user has been told, so the caller should not try to
// open the file.
bool MeldungKeinProgrammFuerDatei(const QString &pfad)
{
    if (IstProgrammFuerDateiVorhanden(pfad))
        return false;
    KeinProgrammFuerDateiMelden(pfad);
    return true;
}

// Shows the notice without testing again. For a file it also names the folder, so the user can
// find it by hand.
void KeinProgrammFuerDateiMelden(const QString &pfad)
{
    const QFileInfo info(pfad);
    if (info.isDir())
        MeldungHinweis(QStringLiteral("Auf diesem System ist kein Programm eingerichtet, das den Ordner \"%1\" öffnen kann.\n\n"
                                      "Bitte legen Sie in Ihrer Arbeitsumgebung ein Standardprogramm für Ordner fest.")
                           .arg(QDir::toNativeSeparators(info.absoluteFilePath())));
    else
        MeldungHinweis(QStringLiteral("Auf diesem System ist kein Programm eingerichtet, das die Datei \"%1\" öffnen kann.\n\n"
                                      "Sie finden die Datei im Ordner \"%2\".\n\n"
                                      "Bitte legen Sie in Ihrer Arbeitsumgebung ein Standardprogramm für diese Art von Dateien fest.")
                           .arg(info.fileName(), QDir::toNativeSeparators(info.absolutePath())));
}
