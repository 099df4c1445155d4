/*
 * Exercises the system helpers on the real machine: processes and their rights, named locks,
 * starting programs, environment variables, drives, fonts, file types, addresses and versions.
 * Helper processes get names containing the test's own process ID, and files go into temporary
 * folders, so runs do not meet each other. Where a result depends on the user, the expectation is
 * worked out from geteuid or the test is skipped. Locks are checked from several holders, in this
 * process and in child processes, since their whole point is what others see.
 */
#include "00_Hauptprogramm/01_Haupt-Datenmodul/ProzessSperren.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_WindowsFunktionen.h"

#include "TestFiles.h"
#include "platform/core/FeroltException.h"
#include "platform/core/LockedFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFontDatabase>
#include <QPixmap>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <pwd.h>
#include <unistd.h>

namespace {

TEST(WindowsFunctions, IPAddressCheck)
{
    const struct {
        const char *text;
        bool valid;
    } cases[] = {
        {"192.168.0.1", true},   {"10.0.0.0", true},      {"255.255.255.255", true}, {"1.2.3.0", true},
        {"192.168.000.1", true}, {"1.2.3.00", true},     {"1.02.3.4", false},       {"0.1.2.3", false},     {"256.1.1.1", false},      {"1.2.3", false},
        {"1.2.3.4.", false},     {"1.2.3.1234", false},   {"1.2.3.4.5", false},      {"1..3.4", false},
        {"1.2.3.04", false},     {"1.2.3.a", false},      {" 1.2.3.4", false},       {"", false},
        {"1.2.3.99999999999999999999", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IstIPAdresseGueltig(QString::fromLatin1(c.text)), c.valid) << c.text;
}

TEST(WindowsFunctions, VersionCompare)
{
    const struct {
        const char *a;
        const char *b;
        int expected;
    } cases[] = {
        {"3.0.0.1", "3.0.0.10", -1}, {"3.1.0.0", "3.0.99.99", 1}, {"3.0.0.1", "3.0.0.1", 0},
        {"2.9.65535.65535", "3.0.0.0", -1}, {"10.0.0.0", "9.99.99.99", 1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(VersionenVergleichen(QString::fromLatin1(c.a), QString::fromLatin1(c.b)), c.expected) << c.a << " / " << c.b;
    // Each part takes 16 bits, the first the highest, so comparing two numbers compares the
    // versions. That is why 65535 is the largest part and 65536 throws.
    EXPECT_EQ(VersionAlsZahl(QStringLiteral("1.2.3.4")), (quint64(1) << 48) + (quint64(2) << 32) + (quint64(3) << 16) + 4);
    for (const char *bad : {"3.0.0", "3.0.0.x", "", "1.2.3.4.5", "1.2.3.65536"})
        EXPECT_THROW(VersionAlsZahl(QString::fromLatin1(bad)), FeroltException) << bad;
}

// A process under a name of its own, so no other program is ever matched.
class NamedProcess
{
public:
    // Starts sleep with the given name as its argument 0, so it is found under that name although
    // the program file is called sleep. It ends by itself after 30 seconds should nothing else end
    // it.
    explicit NamedProcess(const QString &name, bool asOtherUser = false)
    {
        QStringList args {QStringLiteral("-c"), QStringLiteral("exec -a %1 /bin/sleep 30").arg(name)};
        if (asOtherUser)
            m_process.start(QStringLiteral("runuser"), QStringList {QStringLiteral("-u"), QStringLiteral("nobody"), QStringLiteral("--"),
                                                                    QStringLiteral("/bin/bash")} + args);
        else
            m_process.start(QStringLiteral("/bin/bash"), args);
        m_process.waitForStarted(5000);
        // Until exec has replaced the shell, the name is not there yet.
        QElapsedTimer timer;
        // After five seconds the constructor gives up without an error; the tests notice by a
        // process ID of 0.
        timer.start();
        while (ProzessIDErmitteln(name) == 0 && timer.elapsed() < 5000)
            QThread::msleep(10);
    }
    // Also runs when an ASSERT leaves the test early, so the helper does not outlive it.
    ~NamedProcess()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(3000);
        }
    }
    QProcess m_process;
};

// The process ID keeps two test runs on one machine from finding each other's processes and locks.
QString uniqueName(const char *base) { return QStringLiteral("%1_%2").arg(QLatin1String(base)).arg(QCoreApplication::applicationPid()); }

TEST(WindowsFunctions, FindAndEndOwnProcess)
{
    const QString name = uniqueName("ferolt_probe");
    NamedProcess probe(name);
    const qint64 pid = ProzessIDErmitteln(name);
    ASSERT_NE(pid, 0);
    // The search ignores case.
    EXPECT_EQ(ProzessIDErmitteln(name.toUpper()), pid);
    EXPECT_TRUE(IstProzessAktiv(name));
    // An empty name must match nothing, rather than the first process that comes along.
    EXPECT_FALSE(IstProzessAktiv(QString()));
    // The helper runs as the same user as the test, so both questions have the same answer.
    EXPECT_EQ(IstProzessAdministrator(name), ::geteuid() == 0 ? 1 : 0);
    EXPECT_EQ(IstEigenerProzessAdministrator(), ::geteuid() == 0 ? 1 : 0);

    EXPECT_TRUE(ProzessBeenden(name));
    // The ended child stays in the process table until its parent has collected it, and QProcess
    // updates its state only while it waits or handles events.
    probe.m_process.waitForFinished(3000);
    EXPECT_EQ(probe.m_process.state(), QProcess::NotRunning);
    EXPECT_FALSE(IstProzessAktiv(name));
    EXPECT_FALSE(ProzessBeenden(name));
    EXPECT_EQ(IstProzessAdministrator(name), 0);
}

TEST(WindowsFunctions, ProcessOfAnotherUserIsNotEnded)
{
    // Only root can start the helper as another user.
    if (::geteuid() != 0 || QStandardPaths::findExecutable(QStringLiteral("runuser")).isEmpty())
        GTEST_SKIP() << "needs root and runuser to start a process as another user";
    const QString name = uniqueName("ferolt_foreign");
    NamedProcess foreign(name, true);
    const qint64 pid = ProzessIDErmitteln(name);
    ASSERT_NE(pid, 0);
    // The test runs as root here and the system would permit the signal, so the refusal has to
    // come from comparing the owners.
    EXPECT_FALSE(ProzessBeenden(name));
    EXPECT_EQ(ProzessIDErmitteln(name), pid);
    EXPECT_EQ(IstProzessAdministrator(pid), 0);
    ::kill(pid_t(pid), SIGKILL);
}

TEST(WindowsFunctions, CompareRights)
{
    const bool root = ::geteuid() == 0;
    const QString missing = uniqueName("ferolt_missing");
    const QString own = QStringLiteral("Ferolt Warenwirtschaft ");
    const QString A = QStringLiteral("wird mit vollen Administratorrechten ausgeführt.");
    const QString N = QStringLiteral("wird nicht mit vollen Administratorrechten ausgeführt.");

    QString text;
    // With 1 the program itself is compared with one process, with 0 two named processes are
    // compared. The code differs between root and other users, so both are spelled out.
    EXPECT_EQ(AdministratorrechteVergleichen(1, missing, QString(), text, QStringLiteral("Ferolt Warenwirtschaft")), root ? 0xFF06 : 0xFF07);
    EXPECT_EQ(text, own + (root ? A : N) + QStringLiteral("\n\rProzess 1 (%1)  ist nicht gestartet.").arg(missing));

    text = QStringLiteral("Bleibt");
    // When neither process runs there is nothing to report, and the text passed in stays as it
    // was.
    EXPECT_EQ(AdministratorrechteVergleichen(0, missing, missing, text), 0xFFFF);
    EXPECT_EQ(text, QStringLiteral("Bleibt"));

    const QString name = uniqueName("ferolt_rights");
    NamedProcess probe(name);
    text = QStringLiteral("Vorab");
    EXPECT_EQ(AdministratorrechteVergleichen(0, name, missing, text), root ? 0xFF11 : 0xFF12);
    // Text already present is kept, and the report follows after an empty line; starting from an
    // empty text, as above, no break comes first. The breaks are LF before CR, in that order.
    EXPECT_EQ(text, QStringLiteral("Vorab\n\r\n\rProzess 1 (%1) %2\n\rProzess 2 (%3)  ist nicht gestartet.").arg(name, root ? A : N, missing));
    text.clear();
    EXPECT_EQ(AdministratorrechteVergleichen(1, name, QString(), text, QStringLiteral("Ferolt Warenwirtschaft")), root ? 0 : 0xFF04);
}

// A lock's name is a file in the lock folder, whatever it holds: never a path out of it.
TEST(WindowsFunctions, ALockNameStaysAFileInTheLockFolder)
{
    // The lock folder lies one level down, so a name that climbs out with ../ would leave its file
    // here, where the last check finds it.
    QTemporaryDir oben;
    const QString ordner = oben.path() + QStringLiteral("/locks/");
    TProzessSperren s(ordner);
    for (const char *name : {"../aus", "a/b", ".versteckt"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(s.Halten(QString::fromLatin1(name), true));
        const QFileInfo datei(s.Datei(QString::fromLatin1(name)));
        EXPECT_EQ(datei.absolutePath() + QLatin1Char('/'), QFileInfo(ordner).absoluteFilePath());
        EXPECT_TRUE(datei.exists());
        // A leading dot would hide the file from ordinary folder listings.
        EXPECT_FALSE(datei.fileName().startsWith(QLatin1Char('.')));
    }
    // Lists files only, so the lock folder itself does not count.
    EXPECT_EQ(QDir(oben.path()).entryList(QDir::Files | QDir::Hidden).size(), 0) << "nothing beside the lock folder";
}

// The foundation's test and the start's locks are one routine in one place, the installation's lock
// folder; a lock file goes with its last holder, so runs leave none behind.
TEST(WindowsFunctions, NamedLocksLieInTheProgramsLockFolderAndGoWithTheirHolder)
{
    const QString name = uniqueName("Ferolt Einzelstart");
    TProzessSperren &programm = ProzessSperren();
    const QString datei = programm.Datei(name);
    EXPECT_EQ(QFileInfo(datei).absolutePath() + QLatin1Char('/'), SperrOrdner(QCoreApplication::applicationDirPath()));
    // A blank name is no lock.
    EXPECT_FALSE(MutexExistiert(QStringLiteral("  ")));
    EXPECT_FALSE(MutexExistiert(name));
    ASSERT_TRUE(programm.Halten(name, true));
    EXPECT_TRUE(programm.Halten(name, true)) << "its holder has it already";
    // Only the owner may read or write the lock file.
    EXPECT_EQ(testsupport::modeText(datei), QStringLiteral("rw-------"));
    EXPECT_TRUE(MutexExistiert(name));
    {
        // A second holder in the same process is refused as well: the lock belongs to the object,
        // not to the process. While it is held exclusively, a shared request fails too.
        TProzessSperren anderer(programm.ordner());
        EXPECT_TRUE(anderer.MutexExistiert(name));
        EXPECT_FALSE(anderer.Halten(name, true));
        EXPECT_FALSE(anderer.Halten(name, false));
    }
    EXPECT_TRUE(QFileInfo::exists(datei));
    programm.Freigeben(name);
    EXPECT_FALSE(MutexExistiert(name));
    EXPECT_FALSE(QFileInfo::exists(datei)) << "no lock file stays behind";

    // Shared, as main programs hold theirs: the file goes with the last holder, also at its end.
    {
        // Passing false asks for a shared lock, which several holders can have at once. Both
        // objects still hold it when the block ends, so their destructors have to release it and
        // remove the file.
        TProzessSperren erster(programm.ordner()), zweiter(programm.ordner());
        ASSERT_TRUE(erster.Halten(name, false));
        ASSERT_TRUE(zweiter.Halten(name, false));
        erster.Freigeben(name);
        EXPECT_TRUE(MutexExistiert(name));
        // Releasing must not delete the file while another holder remains, or a newcomer would
        // lock a new file and miss that holder.
        EXPECT_TRUE(QFileInfo::exists(datei));
        ASSERT_TRUE(erster.Halten(name, false)) << "taken again while the other holds it";
    }
    EXPECT_FALSE(MutexExistiert(name));
    EXPECT_FALSE(QFileInfo::exists(datei)) << "ending lets go and removes it";
}

// A process killed while it held its lock leaves the file; the next start removes it, and only it:
// a lock another process holds and the other files of the folder stay.
TEST(WindowsFunctions, ALockLeftByAKilledProcessIsRemovedByTheNextStart)
{
    testsupport::TempFolder temp;
    const QString ordner = temp.file(QStringLiteral("locks")) + QLatin1Char('/');
    ASSERT_TRUE(QDir().mkpath(ordner));
    TProzessSperren namen(ordner);
    // Starts a process that holds the named lock. The shell opens the file as descriptor 9, locks
    // it and then becomes sleep, which keeps the descriptor and with it the lock.
    const auto halter = [&](const char *name) {
        auto p = std::make_unique<QProcess>();
        // The lock stays with the open file the shell hands on to sleep.
        p->start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("exec 9>>'%1'; flock -x 9 && exec sleep 60")
                                                                       .arg(namen.Datei(QLatin1String(name)))});
        EXPECT_TRUE(p->waitForStarted());
        // Waits up to 3 seconds, 300 rounds of 10 ms, because the process has started well before
        // the shell has taken the lock.
        for (int i = 0; i < 300 && !namen.MutexExistiert(QLatin1String(name)); ++i)
            QThread::msleep(10);
        EXPECT_TRUE(namen.MutexExistiert(QLatin1String(name))) << name;
        return p;
    };
    auto abgestuerzt = halter("FKAPP_BACKUP");
    auto lebend = halter("FKAPP_UPDATE");
    // Nobody locks this file either, yet the cleanup must not take it for an abandoned lock.
    temp.write(QStringLiteral("locks/Onlineupdate-Freigabe-0123"), "");
    ::kill(pid_t(abgestuerzt->processId()), SIGKILL);
    // The lock is gone only when the system has closed the killed process's files, so wait before
    // asking.
    abgestuerzt->waitForFinished();
    EXPECT_FALSE(namen.MutexExistiert(QStringLiteral("FKAPP_BACKUP")));
    EXPECT_TRUE(QFileInfo::exists(namen.Datei(QStringLiteral("FKAPP_BACKUP")))) << "a killed process cannot remove it";

    TProzessSperren naechsterStart(ordner);
    // Returns the number of files removed: the killed process's lock, not the one still held.
    EXPECT_EQ(naechsterStart.VerwaisteEntfernen(), 1);
    EXPECT_FALSE(QFileInfo::exists(namen.Datei(QStringLiteral("FKAPP_BACKUP"))));
    EXPECT_TRUE(QFileInfo::exists(namen.Datei(QStringLiteral("FKAPP_UPDATE"))));
    EXPECT_TRUE(naechsterStart.MutexExistiert(QStringLiteral("FKAPP_UPDATE")));
    EXPECT_TRUE(QFileInfo::exists(ordner + QStringLiteral("Onlineupdate-Freigabe-0123")));
    EXPECT_TRUE(naechsterStart.Halten(QStringLiteral("FKAPP_BACKUP"), true)) << "the role starts on a fresh file";
    lebend->kill();
    lebend->waitForFinished();
}

TEST(WindowsFunctions, ShellStartHonoursWaitFlag)
{
    testsupport::TempFolder temp;
    const QString marker = temp.file(QStringLiteral("ergebnis.txt"));
    // The blanks in the name check that the path reaches the system in one piece. The script
    // sleeps before it writes, so the presence of its file tells a start that waited from one that
    // did not.
    const QString script = temp.write(QStringLiteral("Programm mit Blank.sh"),
                                      "#!/bin/sh\nsleep 0.3\nprintf '%s|%s|%s' \"$1\" \"$2\" \"$(pwd)\" > ergebnis.txt\n");
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    quint32 pid = 0;
    // Quotes keep two words together as one argument, while ;rm arrives as plain text and is not
    // run as a command. The script also reports its working directory, which must be its own
    // folder although none was given.
    ASSERT_TRUE(AnwendungMitShellStarten(script, QStringLiteral("\"zwei Worte\" ;rm"), true, 1, pid));
    EXPECT_EQ(testsupport::readFile(marker), QStringLiteral("zwei Worte|;rm|%1").arg(temp.path()).toUtf8());

    // Without this the file of the first start would pass for that of the second.
    QFile::remove(marker);
    TAnwendungsStartParameter p;
    AnwendungsStartParameterInitialisieren(p);
    EXPECT_EQ(p.WindowState, 1);
    p.Dateiname = script;
    p.Params = QStringLiteral("ohne");
    ASSERT_TRUE(AnwendungStarten(p));
    EXPECT_FALSE(QFileInfo::exists(marker)); // returned without waiting
    EXPECT_NE(p.ProcessID, 0u);
    QElapsedTimer timer;
    timer.start();
    // Also keeps the temporary folder alive until the script has written into it.
    while (!QFileInfo::exists(marker) && timer.elapsed() < 5000)
        QThread::msleep(20);
    EXPECT_TRUE(QFileInfo::exists(marker));

    EXPECT_FALSE(AnwendungMitShellStarten(temp.file(QStringLiteral("fehlt.sh")), QString(), true, 1, pid));
    quint32 created = 0;
    // The exit code 3 does not matter: the result says whether the program could be started, not
    // whether it succeeded.
    EXPECT_TRUE(AnwendungMitCreateProcessStarten(QStringLiteral("/bin/sh -c \"exit 3\""), true, created));
    EXPECT_FALSE(AnwendungMitCreateProcessStarten(QStringLiteral("  "), true, created));
}

TEST(WindowsFunctions, EnvironmentVariables)
{
    qputenv("FEROLT_TESTVAR", "/daten/firma");
    const struct {
        const char *in;
        const char *out;
    } cases[] = {
        {"%FEROLT_TESTVAR%/Belege", "/daten/firma/Belege"},
        {"$FEROLT_TESTVAR/x", "/daten/firma/x"},
        {"${FEROLT_TESTVAR}x", "/daten/firmax"},
        {"%FEROLT_NICHT_GESETZT%/y", "%FEROLT_NICHT_GESETZT%/y"},
        {"100% sicher", "100% sicher"},
    };
    for (const auto &c : cases) {
        QString text = QString::fromLatin1(c.in);
        // True is returned even where nothing was replaced; only empty text gives false.
        EXPECT_TRUE(UmgebungsvariablenAufloesen(text, true));
        EXPECT_EQ(text, QString::fromLatin1(c.out));
    }
    QString empty;
    EXPECT_FALSE(UmgebungsvariablenAufloesen(empty));
    // The variable belongs to the whole process and would be seen by later tests.
    qunsetenv("FEROLT_TESTVAR");
}

TEST(WindowsFunctions, DrivesAndSizes)
{
    testsupport::TempFolder temp;
    TDiskDaten disk;
    ASSERT_EQ(LaufwerksDatenErmitteln(temp.path(), disk), 1);
    EXPECT_TRUE(disk.Drive.endsWith(QLatin1Char('/')));
    EXPECT_GT(disk.Groesse, 0);
    EXPECT_LE(disk.Frei, disk.Groesse);
    EXPECT_GE(disk.DTyp, 2);
    TDiskDaten untouched;
    // A missing path gives -1 and leaves the structure untouched.
    EXPECT_EQ(LaufwerksDatenErmitteln(temp.file(QStringLiteral("gibt/es/nicht")), untouched), -1);
    EXPECT_TRUE(untouched.Drive.isEmpty());

    qint64 frei = 0, gesamt = 0;
    // Here neither the file nor its folder exists yet, and the free space is found all the same,
    // so a target can be checked before it is created.
    EXPECT_TRUE(FreienSpeicherplatzErmitteln(temp.file(QStringLiteral("neu/datei.txt")), frei, gesamt));
    EXPECT_GT(gesamt, 0);

    EXPECT_EQ(DateiGroesseErmitteln(temp.write(QStringLiteral("a.bin"), QByteArray(1234, 'x'))), 1234);
    // A missing file and a folder both give 0, so 0 does not prove that an empty file exists.
    EXPECT_EQ(DateiGroesseErmitteln(temp.file(QStringLiteral("fehlt"))), 0);
    EXPECT_EQ(DateiGroesseErmitteln(temp.path()), 0);
}

TEST(WindowsFunctions, FontsAndFileTypes)
{
    QStringList fonts;
    SchriftartenErmitteln(fonts);
    ASSERT_FALSE(fonts.isEmpty());
    // The list has two blocks, variable-pitch fonts first and fixed ones after them; once a fixed
    // font was seen, no variable one may follow.
    bool fixedSeen = false;
    for (const QString &f : fonts) {
        EXPECT_FALSE(f.contains(QLatin1Char('@')));
        if (QFontDatabase::isFixedPitch(f))
            fixedSeen = true;
        else
            EXPECT_FALSE(fixedSeen) << "variable-pitch font after the fixed ones: " << qPrintable(f);
    }
    EXPECT_TRUE(IstSchriftartVorhanden(fonts.first()));
    EXPECT_FALSE(IstSchriftartVorhanden(QStringLiteral("Keine Solche Schrift")));

    testsupport::TempFolder temp;
    const QString a = temp.write(QStringLiteral("a.txt"), "Text");
    const QString b = temp.write(QStringLiteral("b.txt"), "Text");
    const QString pdf = temp.write(QStringLiteral("c.pdf"), "%PDF-1.4\n");
    EXPECT_FALSE(DateiTypBezeichnungErmitteln(pdf).isEmpty());
    // Files of one type share an icon index, and that index must lie inside the small image list.
    const int ia = SystemIconIndexErmitteln(a);
    EXPECT_EQ(SystemIconIndexErmitteln(b), ia);
    EXPECT_NE(SystemIconIndexErmitteln(pdf), ia);
    EXPECT_GT(SystemBildListeKlein().Anzahl(), ia);
    EXPECT_TRUE(SystemBildListeGross().Bild(-1).isNull());
    EXPECT_FALSE(IstProgrammFuerDateiVorhanden(QStringLiteral("a.txt")));
}

} // namespace

namespace {

TEST(WindowsFunctions, NamesAndAddresses)
{
    EXPECT_FALSE(ComputerNameErmitteln().isEmpty());
    // A recognisable start value shows whether a call wrote to its output; a failed lookup must
    // leave it alone.
    QString address = QStringLiteral("unverändert");
    EXPECT_TRUE(IPAdresseErmitteln(QStringLiteral("localhost"), address));
    EXPECT_TRUE(address.startsWith(QStringLiteral("127.")));
    EXPECT_TRUE(IPAdresseErmitteln(QStringLiteral("10.1.2.3"), address));
    EXPECT_EQ(address, QStringLiteral("10.1.2.3"));
    address = QStringLiteral("unverändert");
    EXPECT_FALSE(IPAdresseErmitteln(QStringLiteral("kein gültiger name"), address));
    EXPECT_EQ(address, QStringLiteral("unverändert"));
    EXPECT_EQ(HostNameErmitteln(QStringLiteral("kein.ip")), QString());
    // The old entry must vanish: the list is replaced, not added to.
    QStringList local {QStringLiteral("alt")};
    EXPECT_TRUE(LokaleIPAdressenErmitteln(local));
    EXPECT_FALSE(local.contains(QStringLiteral("alt")));
    for (const QString &a : local)
        EXPECT_TRUE(IstIPAdresseGueltig(a)) << qPrintable(a);
}

TEST(WindowsFunctions, PingTheOwnHost)
{
    EXPECT_FALSE(HostAnpingen(QString(), 200));
    EXPECT_FALSE(HostAnpingen(QStringLiteral("kein gültiger name"), 200));
    // False can also mean that this user may not send ICMP, which says nothing about the function,
    // so the test is skipped instead of failing.
    if (!HostAnpingen(QStringLiteral("127.0.0.1"), 1000))
        GTEST_SKIP() << "this system allows no ICMP echo to this user";
    SUCCEED();
}

} // namespace

namespace {

TEST(WindowsFunctions, FileVersionOfTheProgramItself)
{
    // The application version is global to the process, so it is put back after the check.
    const QString before = QCoreApplication::applicationVersion();
    QCoreApplication::setApplicationVersion(QStringLiteral("3.0.1"));
    // For the running program the version comes from the application object and is filled up with
    // zeros to four parts: 3.0.1 becomes 3.0.1.0.
    EXPECT_EQ(DateiVersionErmitteln(QCoreApplication::applicationFilePath()), QStringLiteral("3.0.1.0"));
    QCoreApplication::setApplicationVersion(before);
    testsupport::TempFolder temp;
    // A file without version information gives an empty string.
    EXPECT_EQ(DateiVersionErmitteln(temp.write(QStringLiteral("anderes"), "x")), QString());
}

} // namespace
