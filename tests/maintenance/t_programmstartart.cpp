/*
 * Drives the start decision, the hand-off to the update process, the backup process's logon and
 * the due check for online updates. The fixture builds a start environment whose callbacks record
 * what was said, logged and run, while the locks and hand-off files are real files in a temporary
 * folder, so that shell processes can play the other roles. The callbacks answer with different
 * exit codes, 5 for the backup and 7 for the update, which is how a test sees whose work was
 * reached. The backup process tests open modal dialogs; a zero timer queued beforehand does the
 * user's part inside the dialog's event loop.
 */
#include "CompanyInstallation.h"
#include "TestFiles.h"

#include "maintenance/onlineupdate/uUN_Onlineupdate.h"
#include "maintenance/onlineupdate/uUN_OnlineupdateProzess.h"
#include "maintenance/onlineupdate/uUN_ProgrammStartArt.h"

#include "configuration/uUN_AnmeldeEinstellungen.h"
#include "maintenance/uFO_DatensicherungDM.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/PasswordVerifier.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/02_Hauptfenster/uFR_BenutzerAnmeldung01.h"
#include "platform/db/FbConnection.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/PickListWidgets.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_StartParameter.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace ferolt::onlineupdate;

namespace {

// The decision with the test's lock folder; what it says, logs and runs is recorded.
class ProgrammStart : public ::testing::Test
{
protected:
    // Once waitForFinished() returns, the process is gone and its lock with it, so the next start
    // meets free locks. Tests also call this halfway through. The list still holds the deleted
    // pointers then, so such a caller must clear halter straight afterwards, or the last TearDown
    // would delete the same processes again.
    void TearDown() override
    {
        for (QProcess *p : halter) {
            p->kill();
            p->waitForFinished();
            delete p;
        }
    }
    // A second process holding a lock, shared or exclusive, as another role's process does.
    void vonAnderemProzessGehalten(const char *name, bool exklusiv = true)
    {
        // The shell's redirection creates the lock file, but not the folder it lies in.
        QDir().mkpath(sperrOrdner());
        auto *p = new QProcess;
        // The lock stays with the open file that the shell hands on to sleep: ending it ends the lock.
        p->start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("exec 9>>'%1'; flock %2 9 && exec sleep 60")
                                                                       .arg(TProzessSperren(sperrOrdner()).Datei(QLatin1String(name)),
                                                                            exklusiv ? QStringLiteral("-x") : QStringLiteral("-s"))});
        ASSERT_TRUE(p->waitForStarted());
        // Listed before the wait below, so that a holder whose lock never shows up is still killed
        // in TearDown.
        halter << p;
        TProzessSperren pruefer(sperrOrdner());
        // A started shell has not necessarily reached flock yet. The lock is therefore polled, for
        // at most 200 times 10 ms, about two seconds; going on earlier would let the tested start
        // find the lock still free.
        for (int i = 0; i < 200 && !pruefer.MutexExistiert(QLatin1String(name)); ++i)
            QThread::msleep(10);
        ASSERT_TRUE(pruefer.MutexExistiert(QLatin1String(name))) << name;
    }
    // The closing slash is part of the value: the tests append the names of release files to it
    // directly.
    QString sperrOrdner() const { return ordner.file(QStringLiteral("locks")) + QLatin1Char('/'); }
    // Plays one program start inside the test process. The lock object lives only for this call,
    // so a lock the role takes through it is not carried into the next start. The records in the
    // fixture's fields are not reset here: a test that starts more than once clears what it
    // compares.
    TStartErgebnis starten(const QStringList &argumente)
    {
        TStartParameter p;
        p.StartParameterEinlesen(argumente);
        TProzessSperren sperren(sperrOrdner());
        TStartUmgebung u;
        u.Sperren = &sperren;
        u.Hinweis = [this](const QString &t) { hinweise << t; };
        u.AutoBackupNichtGestartet = [this](int grund) { gruende << grund; };
        u.DatensicherungAusfuehren = [this] {
            // The hook runs while the role is in the middle of its work, the only moment at which
            // a test can see which locks the role holds.
            if (waehrendDerArbeit)
                waehrendDerArbeit();
            return 5;
        };
        u.OnlineupdateAusfuehren = [this](const TOnlineupdateUebergabe &uebergabe) {
            // What arrives here has been read back from the hand-off file, so comparing it with
            // the values that uebergabe() wrote covers writing and reading together.
            erhalten = uebergabe;
            if (waehrendDerArbeit)
                waehrendDerArbeit();
            return 7;
        };
        // The counter tells whether the clearing up ran at all and, read from the hook, whether it
        // ran before the role's work. An empty resteText stands for nothing to report, and the
        // tests then expect no notice.
        u.ResteAufraeumen = [this] {
            ++aufgeraeumt;
            return resteText;
        };
        return ProgrammStartArtAuswerten(p, u);
    }
    // Lays a hand-off as the main program does: the file goes to the run folder and its release to
    // the lock folder. Both are used up by one successful start, so each start that is to succeed
    // needs a call of its own. An empty path as the result means that writing failed.
    QString uebergabe(int mandant = 0)
    {
        TOnlineupdateUebergabe u;
        u.Mandant = mandant;
        u.BenutzerID = -102;
        u.OnlineupdateOrdner = ordner.file(QStringLiteral("netz/"));
        u.VorlagenOrdner = ordner.file(QStringLiteral("berichte/"));
        return UebergabeSchreiben(ordner.file(QStringLiteral("run")), sperrOrdner(), u);
    }

    // Hand-off files the update role refuses, each with the same notice and no update run.
    struct Fall
    {
        const char *fall;
        std::function<QString()> datei;
    };
    // Starts the update role once for each case and expects exactly the one notice. An exit code
    // other than 7 shows that the update callback was not reached. With gelesen set, the file must
    // also be gone afterwards, so the caller sets it for files that get as far as being read.
    void alleAbgelehnt(const std::vector<Fall> &faelle, const QString &hinweis, bool gelesen = false)
    {
        for (const Fall &f : faelle) {
            hinweise.clear();
            // The file is made right before its own start, not in advance for all cases. Some
            // cases change or remove every release found in the lock folder and would spoil the
            // files of the cases after them.
            const QString d = f.datei();
            const TStartErgebnis r = starten({QStringLiteral("-op_execute=True"), QStringLiteral("-op_DontCheckMutex=True"),
                                              QStringLiteral("-op_Handoff=") + d});
            EXPECT_FALSE(r.Weiter) << f.fall;
            EXPECT_EQ(hinweise, QStringList{hinweis}) << f.fall;
            EXPECT_NE(r.ExitCode, 7) << f.fall;
            if (gelesen)
                EXPECT_FALSE(QFileInfo::exists(d)) << f.fall; // read once, and gone
        }
    }

    testsupport::TempFolder ordner;
    // Owned by the fixture, though QProcess gets no parent: TearDown() kills and deletes them.
    QList<QProcess *> halter;
    QStringList hinweise;
    QList<int> gruende;
    TOnlineupdateUebergabe erhalten;
    // Called by the backup and the update callback when set. It may capture a test's local
    // variables by reference, because it runs only inside starten(), while those still exist.
    std::function<void()> waehrendDerArbeit;
    int aufgeraeumt = 0;
    QString resteText;
};

// One key is written with a small "true", the other with a capital "True"; the tests expect both
// spellings to select their role.
const QString Backup = QStringLiteral("-ap_StartBackup=true");
const QString Update = QStringLiteral("-op_execute=True");

// Each row lets another process hold one lock, starts a role against it and compares notice,
// clearing up and whether the program goes on. Weiter is true only in the last row: a second main
// program is allowed beside the first.
TEST_F(ProgrammStart, RolesRefuseEachOtherByTheLocksOthersHold)
{
    struct Fall
    {
        const char *fall;
        const char *gehalten;
        QStringList argumente;
        QString hinweis;
        bool weiter;
    };
    // Notices are compared as a whole, so even the blank that ends the text of "Sicherung bei
    // Update" counts. The two rows with -op_DontCheckMutex=True are refused all the same: that
    // switch does not get an update past a running backup or a second update. The wording follows
    // the role being started, not the holder, so a restore that meets the backup lock speaks of a
    // second restore.
    const Fall faelle[] = {
        {"Sicherung bei Hauptprogramm", "FKAPP_MAIN", {Backup, QStringLiteral("-bp_CallingType=backup")},
         QStringLiteral("Die Datensicherung kann nicht gestartet werden, weil die Ferolt Warenwirtschaft noch ausgeführt wird."), false},
        {"Wiederherstellung bei Sicherung", "FKAPP_BACKUP", {Backup, QStringLiteral("-bp_CallingType=restore")},
         QStringLiteral("Die Datenwiederherstellung kann nicht gestartet werden, weil schon eine Instanz der Datenwiederherstellung läuft."), false},
        {"Sicherung bei Update", "FKAPP_UPDATE", {Backup},
         QStringLiteral("Die Datensicherung kann nicht gestartet werden, weil das Online-Update noch ausgeführt wird. "), false},
        {"Update bei Hauptprogramm", "FKAPP_MAIN", {Update},
         QStringLiteral("Das Online-Update kann nicht gestartet werden, weil die Ferolt Warenwirtschaft noch ausgeführt wird."), false},
        {"Update bei Sicherung", "FKAPP_BACKUP", {Update, QStringLiteral("-op_DontCheckMutex=True")},
         QStringLiteral("Das Online-Update kann nicht gestartet werden, weil die Datensicherung noch ausgeführt wird."), false},
        {"zweites Update", "FKAPP_UPDATE", {Update, QStringLiteral("-op_DontCheckMutex=True")}, QStringLiteral("Das Online-Update wird bereits ausgeführt."), false},
        {"Hauptprogramm bei Update", "FKAPP_UPDATE", {},
         QStringLiteral("Die Ferolt Warenwirtschaft kann nicht gestartet werden, weil das Online-Update noch ausgeführt wird."), false},
        {"Hauptprogramm bei Sicherung", "FKAPP_BACKUP", {},
         QStringLiteral("Die Ferolt Warenwirtschaft kann nicht gestartet werden, weil die Datensicherung noch ausgeführt wird."), false},
        {"zweites Hauptprogramm", "FKAPP_MAIN", {}, QString(), true},
    };
    for (const Fall &f : faelle) {
        hinweise.clear();
        aufgeraeumt = 0;
        // The main program's lock is held shared, as several main programs may run side by side;
        // an exclusive holder would not match the last row. The backup and update locks are held
        // exclusively.
        vonAnderemProzessGehalten(f.gehalten, QLatin1String(f.gehalten) != QLatin1String("FKAPP_MAIN"));
        const TStartErgebnis r = starten(f.argumente);
        EXPECT_EQ(r.Weiter, f.weiter) << f.fall;
        // A refused start leaves another run's work alone.
        EXPECT_EQ(aufgeraeumt, f.weiter ? 1 : 0) << f.fall;
        // The empty text of the last row stands for no notice at all, not for a notice without
        // text.
        EXPECT_EQ(hinweise, f.hinweis.isEmpty() ? QStringList() : QStringList{f.hinweis}) << f.fall;
        // The holder has to go before the next row. Otherwise the main program's lock from the
        // first row would still be held in the second, and a row could be refused because of the
        // wrong lock.
        TearDown();
        halter.clear();
    }
    // An unattended backup while the main program runs: only the refusal log, reason 0.
    vonAnderemProzessGehalten("FKAPP_MAIN", false);
    hinweise.clear();
    const TStartErgebnis r = starten({Backup, QStringLiteral("-bp_CallingType=automatic")});
    EXPECT_FALSE(r.Weiter);
    // The role is reported for a refused start too, so the caller can tell what was meant to run.
    EXPECT_EQ(r.Rolle, TProgrammRolle::Datensicherung);
    EXPECT_TRUE(hinweise.isEmpty());
    // The list is not cleared after the table above, so exactly one entry also shows that none of
    // those refusals went to this log. They were shown to a person instead.
    EXPECT_EQ(gruende, QList<int>{0});
}

TEST_F(ProgrammStart, TheRoleHoldsItsOwnLockWhileItWorks)
{
    // Update keys together with the backup key: the backup runs, under the backup's lock.
    TProzessSperren anderer(sperrOrdner());
    // The checks go through a second lock object, apart from the one inside starten(), and must
    // see the lock as a foreign program would.
    waehrendDerArbeit = [&] {
        EXPECT_TRUE(anderer.MutexExistiert(QStringLiteral("FKAPP_BACKUP")));
        EXPECT_FALSE(anderer.MutexExistiert(QStringLiteral("FKAPP_UPDATE")));
        // A main program started meanwhile.
        TStartParameter p;
        p.StartParameterEinlesen({});
        // Only the locks and the notice are set. A refused main program start must not reach the
        // other callbacks, which stay empty here.
        TStartUmgebung u;
        u.Sperren = &anderer;
        QStringList gesagt;
        u.Hinweis = [&](const QString &t) { gesagt << t; };
        EXPECT_FALSE(ProgrammStartArtAuswerten(p, u).Weiter);
        EXPECT_EQ(gesagt, QStringList{QStringLiteral("Die Ferolt Warenwirtschaft kann nicht gestartet werden, weil die Datensicherung noch ausgeführt wird.")});
    };
    const TStartErgebnis r = starten({Backup, Update});
    EXPECT_EQ(r.Rolle, TProgrammRolle::Datensicherung);
    EXPECT_EQ(r.ExitCode, 5);
    EXPECT_TRUE(hinweise.isEmpty());
    // The lock must be free as soon as the start has returned, or the next program start would be
    // refused for a backup that is already over.
    EXPECT_FALSE(anderer.MutexExistiert(QStringLiteral("FKAPP_BACKUP")));
}

// What killed runs left is put right once the locks show no other run, before the role's work, and
// what the person is to know of it is said.
TEST_F(ProgrammStart, EachRolePutsRightWhatKilledRunsLeftBeforeItsWork)
{
    resteText = QStringLiteral("Das letzte Online-Update wurde unterbrochen …");
    // The count is read from inside the work: 1 here means that the clearing up was finished
    // before the role began, not just at some time during the start.
    waehrendDerArbeit = [this] { EXPECT_EQ(aufgeraeumt, 1); };
    // A shared main program lock suits both starts in the loop: a second main program is allowed,
    // and the update gets past it with -op_DontCheckMutex=True.
    vonAnderemProzessGehalten("FKAPP_MAIN", false);
    const QString datei = uebergabe();
    struct Fall
    {
        const char *fall;
        QStringList argumente;
        TProgrammRolle rolle;
    };
    // The main program has no work callback here, so for it only the count and the notice are
    // checked; for the update the hook also proves the order. The hand-off serves a single start,
    // which is why the update appears just once in this list.
    for (const Fall &f : {Fall{"Hauptprogramm", {}, TProgrammRolle::Hauptprogramm},
                          Fall{"Update", {Update, QStringLiteral("-op_DontCheckMutex=True"), QStringLiteral("-op_Handoff=") + datei}, TProgrammRolle::Onlineupdate}}) {
        aufgeraeumt = 0;
        hinweise.clear();
        EXPECT_EQ(starten(f.argumente).Rolle, f.rolle) << f.fall;
        EXPECT_EQ(aufgeraeumt, 1) << f.fall;
        EXPECT_EQ(hinweise, QStringList{resteText}) << f.fall;
    }
    // Unlike the two starts above, a backup is refused while a main program runs, so the holder is
    // ended first.
    TearDown();
    halter.clear();
    aufgeraeumt = 0;
    EXPECT_EQ(starten({Backup, QStringLiteral("-bp_CallingType=backup")}).ExitCode, 5);
    EXPECT_EQ(aufgeraeumt, 1);
}

// Follows a hand-off from uebergabe() to the update callback, then tries files that are refused
// before the question of a release comes up.
TEST_F(ProgrammStart, TheUpdateRoleNeedsTheMainProgramsPrivateHandOff)
{
    vonAnderemProzessGehalten("FKAPP_MAIN", false);
    // Company 3 rather than the default 0, so that a number lost on the way would show in the
    // comparison below.
    const QString datei = uebergabe(3);
    ASSERT_FALSE(datei.isEmpty());
    // Nobody but the owner may read or write the file. The role checks the same on its side, as
    // the 0644 case below expects.
    EXPECT_EQ(testsupport::modeText(datei), QStringLiteral("rw-------"));
    TProzessSperren anderer(sperrOrdner());
    waehrendDerArbeit = [&] { EXPECT_TRUE(anderer.MutexExistiert(QStringLiteral("FKAPP_UPDATE"))); };
    // The program that hands over is still running and holds its lock, so the update would be
    // refused without -op_DontCheckMutex=True.
    TStartErgebnis r = starten({Update, QStringLiteral("-op_DontCheckMutex=True"), QStringLiteral("-op_Handoff=") + datei});
    EXPECT_EQ(r.Rolle, TProgrammRolle::Onlineupdate);
    EXPECT_EQ(r.ExitCode, 7);
    EXPECT_EQ(erhalten.Mandant, 3);
    EXPECT_EQ(erhalten.BenutzerID, -102);
    EXPECT_EQ(erhalten.OnlineupdateOrdner, ordner.file(QStringLiteral("netz/")));
    EXPECT_EQ(erhalten.VorlagenOrdner, ordner.file(QStringLiteral("berichte/")));
    // The hand-off is deleted by the start that reads it, so the same path cannot be used again.
    EXPECT_FALSE(QFileInfo::exists(datei));
    EXPECT_TRUE(hinweise.isEmpty());

    // The four cases are no path, a path without a file, a file others may read, and a file of
    // another owner. They share one notice, which sends the person to the menu entry. Whether the
    // file is left behind is not checked here.
    alleAbgelehnt({
        {"keine", [] { return QString(); }},
        {"fehlt", [&] { return ordner.file(QStringLiteral("run/fehlt.ini")); }},
        {"0644", [&] {
             const QString d = uebergabe();
             // Only the permissions differ from the accepted file; content and release are intact,
             // so the refusal can come from nothing else.
             QFile::setPermissions(d, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
             return d;
         }},
        {"anderer Besitzer", [&] {
             const QString d = uebergabe();
             // Giving a file to another user needs root privileges on Linux, so this case passes
             // only where the tests run with them.
             EXPECT_EQ(::chown(QFile::encodeName(d).constData(), 65534, 65534), 0);
             return d;
         }},
    }, QStringLiteral("Das Onlineupdate wird aus dem Programm heraus gestartet (Service & Hilfe → Onlineupdate)."));
}

// A hand-off file any program of this user could write: only the handing program's one-time
// release lets the update process go on.
TEST_F(ProgrammStart, TheUpdateRoleNeedsTheHandingProgramsOneTimeRelease)
{
    vonAnderemProzessGehalten("FKAPP_MAIN", false);
    // Lists the releases still open in the lock folder: one after a hand-off is written, none once
    // a start has used it.
    const auto freigaben = [this] {
        return QDir(sperrOrdner()).entryList({QStringLiteral("Onlineupdate-Freigabe-*")}, QDir::Files | QDir::Hidden);
    };
    // Makes a second file with the same token. QFile::copy() does not overwrite, hence the removal
    // first. The permissions are set explicitly, because a file that others can read would be
    // refused earlier and with the other notice.
    const auto kopie = [this](const QString &von) {
        const QString nach = ordner.file(QStringLiteral("run/kopie.ini"));
        QFile::remove(nach);
        EXPECT_TRUE(QFile::copy(von, nach));
        QFile::setPermissions(nach, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        return nach;
    };
    // Writes a hand-off by hand, with the same keys as a real one. An empty token leaves out the
    // whole Token line instead of writing an empty value. The file is private to its owner, so
    // that the release alone decides.
    const auto gefaelscht = [this](const QByteArray &token) {
        const QString d = ordner.file(QStringLiteral("run/gefaelscht.ini"));
        QFile::remove(d);
        ordner.write(QStringLiteral("run/gefaelscht.ini"),
                     "[Onlineupdate]\nMandant=0\nBenutzerID=-102\nOnlineupdateOrdner=\nVorlagenOrdner=\n" +
                         (token.isEmpty() ? QByteArray() : "Token=" + token + "\n"));
        QFile::setPermissions(d, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        return d;
    };
    // A different text from the one in the test before: these files exist, are private and can be
    // read, and are turned down only at the release.
    const QString abgelehnt = QStringLiteral("Das Online-Update wurde nicht gestartet: die Freigabe durch das Programm fehlt, ist ungültig oder "
                                             "wurde bereits verwendet. Bitte starten Sie das Onlineupdate aus dem Programm heraus (Service & "
                                             "Hilfe → Onlineupdate).");
    // The sound hand-off: its release is used up by the start.
    const QString echt = uebergabe(2);
    ASSERT_EQ(freigaben().size(), 1);
    EXPECT_EQ(testsupport::modeText(sperrOrdner() + freigaben().value(0)), QStringLiteral("rw-------"));
    // Copied before the start, since the start deletes the original. The copy holds the token
    // whose release is used up by then, which makes it the first refused case below.
    const QString wiederholung = kopie(echt);
    const TStartErgebnis r = starten({Update, QStringLiteral("-op_DontCheckMutex=True"), QStringLiteral("-op_Handoff=") + echt});
    EXPECT_EQ(r.ExitCode, 7);
    EXPECT_TRUE(hinweise.isEmpty());
    EXPECT_TRUE(freigaben().isEmpty());

    // The cases are a used release, no token, a token nobody released, a release others may read,
    // and a release that is gone. In each the hand-off file is deleted although the update does
    // not run, so a refused file cannot be tried again.
    alleAbgelehnt({
        {"ein zweites Mal", [&] { return wiederholung; }},
        {"ohne Token", [&] { return gefaelscht(QByteArray()); }},
        {"Token ohne Freigabe", [&] { return gefaelscht(QByteArray(64, 'a')); }},
        {"Freigabe zu lesbar", [&] {
             const QString d = uebergabe();
             for (const QString &f : freigaben())
                 QFile::setPermissions(sperrOrdner() + f, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
             return d;
         }},
        {"Freigabe entfernt", [&] {
             const QString d = uebergabe();
             for (const QString &f : freigaben())
                 QFile::remove(sperrOrdner() + f);
             return d;
         }},
    }, abgelehnt, true);
}

// A shell script stands in for the program. It writes its arguments one to a line, waits a moment
// and ends with 75, the code for a restart. The wait makes sure that the caller really stays until
// the process has ended; otherwise it could not know the code.
TEST_F(ProgrammStart, TheMainProgramStartsTheUpdateProcessAndLearnsOfTheRestart)
{
    const QString protokoll = ordner.file(QStringLiteral("argumente.txt"));
    const QString stub = ordner.write(QStringLiteral("Ferolt"), "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > '" + protokoll.toUtf8()
                                                                     + "'\nsleep 0.3\nexit 75\n");
    QFile::setPermissions(stub, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    TOnlineupdateUebergabe u;
    u.Mandant = 0;
    u.BenutzerID = -102;
    int ende = 0;
    EXPECT_EQ(OnlineupdateMitAdminRechtenStarten(true, false, stub, u, ordner.file(QStringLiteral("run")), sperrOrdner(), ende), 255);
    EXPECT_EQ(ende, NeustartExitCode);
    const QStringList argumente = QString::fromUtf8(testsupport::readFile(protokoll)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Company and user also stand on the command line, next to the hand-off. The fifth argument is
    // compared by its beginning only, because the rest of the file name is chosen when the file is
    // written.
    ASSERT_EQ(argumente.size(), 5);
    EXPECT_EQ(argumente.mid(0, 4), (QStringList{QStringLiteral("-op_execute=True"), QStringLiteral("-op_DontCheckMutex=True"),
                                                QStringLiteral("-op_DatabaseNo=0"), QStringLiteral("-op_UserID=-102")}));
    EXPECT_TRUE(argumente[4].startsWith(QStringLiteral("-op_Handoff=") + ordner.file(QStringLiteral("run/Ferolt-Onlineupdate-"))));
    // A program that cannot be started gives 254, against 255 for one that was started; the return
    // value says nothing about how the process ended.
    EXPECT_EQ(OnlineupdateMitAdminRechtenStarten(false, true, ordner.file(QStringLiteral("fehlt")), u, ordner.file(QStringLiteral("run")), sperrOrdner(), ende), 254);
}

// The update process killed while the program waits for it: the person is told that the update
// ended unexpectedly and what the next start does; an update that ends by itself says nothing.
TEST_F(ProgrammStart, AKilledUpdateProcessIsReportedWhileTheProgramWaits)
{
    TOnlineupdateUebergabe u;
    // The first script kills its own shell with signal 9 after a moment, the second ends normally
    // with 0. Only the first may lead to a dialog.
    for (const auto &[rumpf, gemeldet] : {std::pair{"sleep 0.2\nkill -9 $$\n", true}, std::pair{"exit 0\n", false}}) {
        SCOPED_TRACE(rumpf);
        const QString stub = ordner.write(QStringLiteral("Ferolt"), QByteArray("#!/bin/sh\n") + rumpf);
        QFile::setPermissions(stub, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // Answers dialogs with OK and keeps their texts; a real message box would wait for a
        // person here.
        ferolt::ui::ScriptedResponder dialoge(ferolt::ui::ButtonOk);
        int ende = 0;
        EXPECT_EQ(OnlineupdateMitAdminRechtenStarten(true, false, stub, u, ordner.file(QStringLiteral("run")), sperrOrdner(), ende), 255);
        if (!gemeldet) {
            EXPECT_EQ(ende, 0);
            EXPECT_TRUE(dialoge.requests().isEmpty());
            continue;
        }
        // The -1 comes from the call, as the variable started at 0. It stands for a process that
        // did not end by itself and so left no exit code.
        EXPECT_EQ(ende, -1);
        ASSERT_EQ(dialoge.requests().size(), 1);
        EXPECT_EQ(dialoge.requests()[0].text,
                  QStringLiteral("Das Online-Update wurde unerwartet beendet, bevor es abgeschlossen war.\n\nBeim nächsten Start der Ferolt "
                                 "Warenwirtschaft wird eine begonnene Installation abgeschlossen oder auf die bisherige Version "
                                 "zurückgesetzt."));
    }
}

TEST(DatensicherungsProzess, TheUserLogsOnInTheDialogAndNeedsTheRightBeforeTheWizardOpens)
{
    testsupport::CompanyInstallation inst({{0, QStringLiteral("Firma Null")}});
    // The process's own data module, as the backup role makes it.
    TFO_HauptdatenModulDM dm(inst.folder());
    testsupport::firmenEinrichten(dm, inst.folder(), inst.databaseFolder());
    // Gives the password's verifier as a quoted SQL literal, ready to be put into the statements
    // below. The table holds verifiers, not the passwords as typed.
    const auto verifier = [](const char *pw) { return QStringLiteral("'") + passwords::makeVerifier(QLatin1String(pw)) + QLatin1Char('\''); };
    inst.ownerExecute(0, QStringLiteral("update BAS_USERS set USERPASSWORD = %1 where ID = -102").arg(verifier("Start 123")));
    inst.ownerExecute(0, QStringLiteral("insert into SUP_USER_GROUPS (ID, LABEL) values (5, 'Vertrieb')"));
    inst.ownerExecute(0, QStringLiteral("insert into BAS_USERS (ID, NAME1, USERNAME, USERPASSWORD, USERGROUPID, HIDDEN) "
                                                       "values (1, 'Müller', 'Müller', %1, 5, 0)").arg(verifier("Geheim")));
    // Müller can log on, and his group is granted right 1000. The rows below expect that this is
    // not enough for backup or restore, so his refusal is about the right and not about the
    // password.
    inst.ownerExecute(0, QStringLiteral("insert into SUP_GRANTED_USERRIGHTS (ID, GROUPID, RIGHTID) "
                                                       "values (next value for SUP_GRANT_USERRIGH_PRIMARYKEY, 5, 1000)"));
    ferolt::ui::ScriptedResponder dialoge(ferolt::ui::ButtonOk);
    // The wizard windows are replaced for the whole process, so the old ones are kept and put back
    // at the end. The replacements capture local variables and must not outlive this test.
    DatensicherungsFenster alt = datensicherungsFenster();
    QStringList geoeffnet;
    datensicherungsFenster().Sicherung = [&](TFO_DatensicherungDM &) {
        // The wizard logs on to each company itself: this process holds none.
        geoeffnet << QStringLiteral("Sicherung %1").arg(Global()->glDatenbanken->dbNummerAktiveDatenbank);
        // The wizard's own result is not the exit code: the rows in which it opens expect 0.
        return 1;
    };
    datensicherungsFenster().Wiederherstellung = [&](TFO_DatensicherungDM &) {
        geoeffnet << QStringLiteral("Wiederherstellung %1").arg(Global()->glDatenbanken->dbNummerAktiveDatenbank);
        return 1;
    };
    struct Fall
    {
        const char *name, *kennwort;
        TBackupRestoreAufrufArt art;
        int ende;
        const char *meldung;
        const char *fenster;
    };
    // A null meldung means that no dialog appeared, a null fenster that no wizard opened.
    // "Sicherung -1" records that the backup wizard opened while no company was active. With
    // braaKeineAngabe the backup wizard opens as well, not the restore.
    const Fall faelle[] = {
        {"Administrator", "falsch", braaBackup, 1, "Anmeldung fehlgeschlagen...", nullptr},
        {"Müller", "Geheim", braaBackup, 1, "Fehlende Rechte...", nullptr},
        {"Müller", "Geheim", braaRestore, 1, "Fehlende Rechte...", nullptr},
        {"Administrator", "Start 123", braaBackup, 0, nullptr, "Sicherung -1"},
        {"Administrator", "Start 123", braaRestore, 0, nullptr, "Wiederherstellung -1"},
        {"Administrator", "Start 123", braaKeineAngabe, 0, nullptr, "Sicherung -1"},
    };
    for (const Fall &f : faelle) {
        dialoge.clear();
        geoeffnet.clear();
        bool dialogGesehen = false;
        // Queued before the call that blocks: the timer fires once the logon dialog runs its own
        // event loop. Name and password are entered only if the active modal dialog really
        // contains the logon frame, and dialogGesehen records that this happened.
        QTimer::singleShot(0, [&] {
            auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            TFR_BenutzerAnmeldung01 *frame = BenutzerAnmeldungFrame();
            if (!d || !frame || !d->isAncestorOf(frame))
                return;
            dialogGesehen = true;
            frame->cxPopupEditBenutzerName->setText(QString::fromUtf8(f.name));
            QTest::keyClicks(frame->cxTextEditKennwort, QString::fromUtf8(f.kennwort));
            frame->ActionAnmelden->trigger();
            // A refused logon leaves the dialog open; the user closes it.
            if (d->isVisible())
                d->reject();
        });
        EXPECT_EQ(DatensicherungsProzessAusfuehren(f.art), f.ende) << f.name << " " << int(f.art);
        EXPECT_TRUE(dialogGesehen) << f.name;
        QStringList captions;
        QStringList texte;
        // The comma makes both additions one statement, so both belong to the loop without braces.
        // The captions are joined for the comparison, so an unexpected second dialog would show up
        // as well; the texts only help to read a failure.
        for (const ferolt::ui::DialogRequest &r : dialoge.requests())
            captions << r.caption, texte << r.text;
        EXPECT_EQ(captions.join(QLatin1Char('|')).toStdString(), f.meldung ? f.meldung : "") << f.name << " " << int(f.art) << " " << texte.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(geoeffnet.join(QLatin1Char('|')).toStdString(), f.fenster ? f.fenster : "") << f.name << " " << int(f.art);
    }
    datensicherungsFenster() = alt;
}

// Started by hand with the backup options (no main program around): the installation's companies
// are offered in the logon dialog; closing it ends the process, refused, instead of a crash.
TEST(DatensicherungsProzess, TheRoleStartedByHandOffersTheInstallationsCompaniesInItsLogon)
{
    testsupport::CompanyInstallation inst({{0, QStringLiteral("Firma Null")}});
    ferolt::ui::ScriptedResponder dialoge(ferolt::ui::ButtonOk);
    // Nothing but the installation's folder is passed, and no data module is made beforehand, so
    // the role has to set up on its own what its logon needs, for the backup and the restore
    // alike.
    for (const TBackupRestoreAufrufArt art : {braaBackup, braaRestore}) {
        QStringList angeboten;
        QTimer::singleShot(0, [&] {
            auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            TFR_BenutzerAnmeldung01 *frame = BenutzerAnmeldungFrame();
            if (!d || !frame || !d->isAncestorOf(frame))
                return;
            // The companies are read while the dialog is open, before Escape closes it. If the
            // dialog did not come up, the list would stay empty and the comparison below would
            // fail.
            for (int i = 0; i < frame->cxImageComboBoxMandanten->count(); ++i)
                angeboten << frame->cxImageComboBoxMandanten->itemText(i);
            QTest::keyClick(d, Qt::Key_Escape);
        });
        // Starts at -1, so that the expected 1 can only come from the call.
        int ende = -1;
        EXPECT_NO_THROW(ende = DatensicherungsRolleAusfuehren(inst.folder(), art)) << int(art);
        EXPECT_EQ(ende, 1) << int(art);
        EXPECT_EQ(angeboten, QStringList{QStringLiteral("Firma Null")}) << int(art);
    }
}

TEST(OnlineUpdatePruefung, DueByKindAndWholeDaysSinceTheLastCheck)
{
    using namespace ferolt::configuration;
    // A fixed time is passed in instead of the clock's, so the borders between due and not due
    // stay exact.
    const QDateTime jetzt(QDate(2024, 5, 10), QTime(9, 0));
    struct Fall
    {
        int typ;
        int intervall;
        QDateTime letzte;
        bool faellig;
    };
    // With an interval of 7, a check 7 days ago is due and one 6 days ago is not; an hour ago is
    // not enough for an interval of 1. Interval 0 is due even right after a check. optNiemals is
    // never due, not even after 100 days, and an invalid date, meaning no check so far, is due.
    const Fall faelle[] = {
        {optAutomatischVersion, 0, jetzt, true},
        {optAutomatischVersionUndHauptversion, 7, jetzt.addDays(-7), true},
        {optAutomatischVersionUndHauptversion, 7, jetzt.addDays(-6), false},
        {optEingabeAufforderung, 1, jetzt.addSecs(-3600), false},
        {optNiemals, 0, jetzt.addDays(-100), false},
        {optAutomatischVersion, 30, QDateTime(), true},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(OnlineUpdatePruefungFaellig(f.typ, f.intervall, f.letzte, jetzt), f.faellig) << f.typ << " " << f.intervall;
}

} // namespace
