/*
 * Decides at start which role the process takes, by testing named locks against each other, and
 * starts the update process from the main program. The two halves meet in a pair of private files:
 * OnlineupdateMitAdminRechtenStarten has UebergabeSchreiben write a hand-off and a release, and in
 * the new process ProgrammStartArtAuswerten reads the first and uses up the second before the
 * update's work begins. Both sides must name the same lock folder, or the release is not found. A
 * role takes its own lock before it looks at the others, and leftovers of killed runs are put
 * right only after those tests.
 */
#include "uUN_ProgrammStartArt.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_StartParameter.h"
#include "platform/core/Sha256.h"
#include "platform/os/IniDocument.h"
#include "platform/ui/DialogSeam.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTimer>
#include <QWidget>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ferolt::onlineupdate {

namespace {

// Writer and reader of the hand-off share this section name; with different names the numbers
// would not parse and each start would be refused.
const QString UebergabeSektion = QStringLiteral("Onlineupdate");

// The texts hold umlauts and arrows, so they are read as UTF-8. Without a callback the refusal
// stays silent, but its exit code still applies.
void hinweis(TStartUmgebung &u, const char *text)
{
    if (u.Hinweis)
        u.Hinweis(QString::fromUtf8(text));
}

// Before the role's work: no backup or update of this installation runs now (the locks say so).
void resteAufraeumen(TStartUmgebung &u)
{
    // The cleanup runs even when no Hinweis is set; only its message is then dropped.
    const QString text = u.ResteAufraeumen ? u.ResteAufraeumen() : QString();
    if (!text.isEmpty() && u.Hinweis)
        u.Hinweis(text);
}

} // namespace

// The runtime folder counts only when it exists; a variable naming a missing folder falls back to
// the lock folder. The slash is added here, while sperrOrdner is returned as it came.
QString UebergabeOrdner(const QString &sperrOrdner)
{
    const QString laufzeit = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !laufzeit.isEmpty() && QDir(laufzeit).exists() ? laufzeit + QLatin1Char('/') : sperrOrdner;
}

namespace {

// Only a file of this user that nobody else may read or write.
bool eigeneDatei(const QByteArray &name)
{
    // lstat looks at a link itself, so a symbolic link fails the regular-file test even when its
    // target would pass. The mode must be exactly 0600: 0640 fails, and so does 0400.
    struct stat st {};
    return ::lstat(name.constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 0777) == 0600;
}

// Creates an empty file and fails when the name already exists, a link included, because of
// O_EXCL. The mode is given with the creation, so there is no moment in which others could open
// the file.
bool privatAnlegen(const QString &datei)
{
    const int fd = ::open(QFile::encodeName(datei).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

// The release is named by the token's sum: the hand-off alone does not show where it lies.
QString freigabeDatei(const QString &freigabeOrdner, const QString &token)
{
    // The sum is taken over the token's 64 hex characters, not over the 32 random bytes behind
    // them. Writing and redeeming both go through here and so get the same name.
    Sha256 h;
    const QByteArray t = token.toLatin1();
    h.addData(t.constData(), t.size());
    return QDir(freigabeOrdner).absoluteFilePath(QStringLiteral("Onlineupdate-Freigabe-") + QString::fromLatin1(h.hexResult()));
}

} // namespace

// The successful unlink is what redeems the release: if two processes present the same token, only
// one of them can remove the file and get true. The pattern refuses an empty or malformed token
// before a file name is made from it.
bool FreigabeEinloesen(const QString &token, const QString &freigabeOrdner)
{
    static const QRegularExpression muster(QStringLiteral("^[0-9a-f]{64}$"));
    if (freigabeOrdner.isEmpty() || !muster.match(token).hasMatch())
        return false;
    const QByteArray name = QFile::encodeName(freigabeDatei(freigabeOrdner, token));
    return eigeneDatei(name) && ::unlink(name.constData()) == 0;
}

// Leaves either both files or neither: each failure after the first creation removes what exists
// so far and returns an empty name. The token is not returned; it stands only in the hand-off.
QString UebergabeSchreiben(const QString &ordner, const QString &freigabeOrdner, const TOnlineupdateUebergabe &u)
{
    QDir().mkpath(ordner);
    QDir().mkpath(freigabeOrdner);
    // 32 random bytes give 64 lower-case hex digits, the form FreigabeEinloesen demands. Changing
    // the length here means changing the pattern there.
    QByteArray zufall(32, Qt::Uninitialized);
    QRandomGenerator::system()->generate(zufall.begin(), zufall.end());
    const QString token = QString::fromLatin1(zufall.toHex());
    const QString freigabe = freigabeDatei(freigabeOrdner, token);
    const QString datei = QDir(ordner).absoluteFilePath(QStringLiteral("Ferolt-Onlineupdate-%1.ini").arg(QCoreApplication::applicationPid()));
    // A file left by an earlier process with the same process number would make the exclusive
    // creation fail.
    QFile::remove(datei);
    // Created for this user alone before anything is in it.
    if (!privatAnlegen(datei))
        return {};
    if (!privatAnlegen(freigabe)) {
        QFile::remove(datei);
        return {};
    }
    IniDocument ini;
    ini.setValue(UebergabeSektion, QStringLiteral("Mandant"), QString::number(u.Mandant));
    ini.setValue(UebergabeSektion, QStringLiteral("BenutzerID"), QString::number(u.BenutzerID));
    ini.setValue(UebergabeSektion, QStringLiteral("OnlineupdateOrdner"), u.OnlineupdateOrdner);
    ini.setValue(UebergabeSektion, QStringLiteral("VorlagenOrdner"), u.VorlagenOrdner);
    ini.setValue(UebergabeSektion, QStringLiteral("Token"), token);
    // The permissions are looked at again after saving, because UebergabeLesen refuses a file that
    // is not 0600. A bit beyond read and write for the owner discards the whole hand-off.
    if (!ini.save(datei) || (QFile::permissions(datei) & ~(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser))) {
        QFile::remove(datei);
        QFile::remove(freigabe);
        return {};
    }
    return datei;
}

// The file is gone after one reading even when its content turns out unusable. On false, u may
// already be partly filled, so callers must not use it then.
bool UebergabeLesen(const QString &datei, TOnlineupdateUebergabe &u)
{
    if (datei.trimmed().isEmpty())
        return false;
    const QByteArray name = QFile::encodeName(datei);
    // Only this user's own file that nobody else may read: what it names is trusted.
    if (!eigeneDatei(name))
        return false;
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const IniDocument ini = IniDocument::fromBytes(f.readAll());
    f.close();
    ::unlink(name.constData());
    // A missing number becomes an empty text, fails toInt and so refuses the hand-off. Missing
    // folders or a missing token do not fail here; an empty token is refused later by
    // FreigabeEinloesen.
    bool ok1 = false, ok2 = false;
    u.Mandant = ini.value(UebergabeSektion, QStringLiteral("Mandant")).value_or(QString()).toInt(&ok1);
    u.BenutzerID = ini.value(UebergabeSektion, QStringLiteral("BenutzerID")).value_or(QString()).toInt(&ok2);
    u.OnlineupdateOrdner = ini.value(UebergabeSektion, QStringLiteral("OnlineupdateOrdner")).value_or(QString());
    u.VorlagenOrdner = ini.value(UebergabeSektion, QStringLiteral("VorlagenOrdner")).value_or(QString());
    u.Token = ini.value(UebergabeSektion, QStringLiteral("Token")).value_or(QString());
    return ok1 && ok2;
}

// One flag for the whole process, handed out by reference so that callers can read and set it. It
// is false until ProgrammStartArtAuswerten runs.
bool &HauptprogrammStart()
{
    static bool start = false;
    return start;
}

// Takes the locks without looking at whether they were obtained; whether the process may go on is
// decided in ProgrammStartArtAuswerten.
void ProgrammMutexeAnlegen(const TStartParameter &parameter, TProzessSperren &sperren)
{
    sperren.Halten(QString::fromLatin1(SperreFKAPP), false);
    const TOnlineUpdateParameter &o = parameter.OnlineUpdate();
    if (o.UpdateDurchfuehren || o.AutoCheck)
        sperren.Halten(QString::fromLatin1(SperreUpdate), true);
    else if (parameter.Anwendung().SollBackupAusgefuehrtWerden)
        sperren.Halten(QString::fromLatin1(SperreBackup), true);
    else
        sperren.Halten(QString::fromLatin1(SperreMain), false);
}

// Backup options are tested before update options, and with neither the process is a main program.
// The backup and update roles do their whole work inside this call, so their result carries the
// final exit code. u.Sperren must be set, as it is dereferenced untested.
TStartErgebnis ProgrammStartArtAuswerten(const TStartParameter &parameter, TStartUmgebung &u)
{
    // A refused backup or update start leaves this true; it is cleared only once the role's tests
    // have passed.
    HauptprogrammStart() = true;
    TStartErgebnis r;
    TProzessSperren &s = *u.Sperren;
    const QString main = QString::fromLatin1(SperreMain), backup = QString::fromLatin1(SperreBackup), update = QString::fromLatin1(SperreUpdate);
    s.Halten(QString::fromLatin1(SperreFKAPP), false);
    const TOnlineUpdateParameter &o = parameter.OnlineUpdate();
    if (parameter.Anwendung().SollBackupAusgefuehrtWerden) {
        r.Rolle = TProgrammRolle::Datensicherung;
        r.Weiter = false;
        const TBackupRestoreAufrufArt art = parameter.Backup().AufrufArt;
        // The role's own lock first, then the others: two starting together cannot both pass.
        // The lock is the role's actually run, also when update keys are given as well.
        const bool eigene = s.Halten(backup, true);
        // The lock is given back only if this process got it. The reason number goes to the log of
        // an unattended run, the texts to a person; an unattended run shows no box.
        const auto ablehnen = [&](int grund, const char *sicherung, const char *wiederherstellung) {
            if (eigene)
                s.Freigeben(backup);
            if (art == braaAutomatisch) {
                if (u.AutoBackupNichtGestartet)
                    u.AutoBackupNichtGestartet(grund);
            } else {
                hinweis(u, art == braaRestore ? wiederherstellung : sicherung);
            }
            r.ExitCode = 1;
            return r;
        };
        // The order of the tests picks the reason reported: with a main program and a second
        // backup both running, reason 0 is given, not 1.
        if (s.MutexExistiert(main))
            return ablehnen(0, "Die Datensicherung kann nicht gestartet werden, weil die Ferolt Warenwirtschaft noch ausgeführt wird.",
                            "Die Datenwiederherstellung kann nicht gestartet werden, weil die Ferolt Warenwirtschaft noch ausgeführt wird.");
        if (!eigene)
            return ablehnen(1, "Die Datensicherung kann nicht gestartet werden, weil schon eine Instanz der Datensicherung läuft.",
                            "Die Datenwiederherstellung kann nicht gestartet werden, weil schon eine Instanz der Datenwiederherstellung läuft.");
        if (s.MutexExistiert(update))
            return ablehnen(2, "Die Datensicherung kann nicht gestartet werden, weil das Online-Update noch ausgeführt wird. ",
                            "Die Datenwiederherstellung kann nicht gestartet werden, weil das Online-Update noch ausgeführt wird.");
        HauptprogrammStart() = false;
        resteAufraeumen(u);
        QCoreApplication::setApplicationName(QCoreApplication::applicationName() + QStringLiteral(" Datensicherung"));
        r.ExitCode = u.DatensicherungAusfuehren ? u.DatensicherungAusfuehren() : 0;
        return r;
    }
    if (o.UpdateDurchfuehren || o.AutoCheck) {
        r.Rolle = TProgrammRolle::Onlineupdate;
        r.Weiter = false;
        // Refusal is the preset result, so the paths below only return r; the update's own exit
        // code replaces the 1 at the end.
        r.ExitCode = 1;
        const bool eigene = s.Halten(update, true);
        const auto ablehnen = [&](const char *text) {
            if (eigene)
                s.Freigeben(update);
            hinweis(u, text);
            return r;
        };
        // The main program that starts the update still holds its own lock, so this test can be
        // waived by parameter. The backup's lock and a second update cannot be waived.
        if (s.MutexExistiert(main) && !o.MutexNichtUeberpruefen)
            return ablehnen("Das Online-Update kann nicht gestartet werden, weil die Ferolt Warenwirtschaft noch ausgeführt wird.");
        if (s.MutexExistiert(backup))
            return ablehnen("Das Online-Update kann nicht gestartet werden, weil die Datensicherung noch ausgeführt wird.");
        if (!eigene)
            return ablehnen("Das Online-Update wird bereits ausgeführt.");
        // No logon without a dialog: only the main program, which tested the user's right,
        // can start the update, through a private hand-off.
        TOnlineupdateUebergabe uebergabe;
        // Read only after the lock tests, since reading deletes the file: a start refused because
        // of a lock leaves the hand-off and its release unused.
        if (!UebergabeLesen(o.Uebergabe, uebergabe))
            return ablehnen("Das Onlineupdate wird aus dem Programm heraus gestartet (Service & Hilfe → Onlineupdate).");
        // A hand-off file alone can be written by any program of this user: only the handing
        // program's one-time release shows that its logged-on user with the right asked for it.
        if (!FreigabeEinloesen(uebergabe.Token, s.ordner()))
            return ablehnen("Das Online-Update wurde nicht gestartet: die Freigabe durch das Programm fehlt, ist ungültig oder wurde "
                            "bereits verwendet. Bitte starten Sie das Onlineupdate aus dem Programm heraus (Service & Hilfe → Onlineupdate).");
        HauptprogrammStart() = false;
        resteAufraeumen(u);
        QCoreApplication::setApplicationName(QCoreApplication::applicationName() + QStringLiteral(" Online-Update"));
        r.ExitCode = u.OnlineupdateAusfuehren ? u.OnlineupdateAusfuehren(uebergabe) : 0;
        return r;
    }
    // Held before the two tests below, so that a backup or update starting at the same moment
    // finds this lock.
    s.Halten(main, false);
    const auto ablehnen = [&](const char *text) {
        s.Freigeben(main);
        hinweis(u, text);
        r.Weiter = false;
        r.ExitCode = 1;
        return r;
    };
    if (s.MutexExistiert(backup))
        return ablehnen("Die Ferolt Warenwirtschaft kann nicht gestartet werden, weil die Datensicherung noch ausgeführt wird.");
    if (s.MutexExistiert(update))
        return ablehnen("Die Ferolt Warenwirtschaft kann nicht gestartet werden, weil das Online-Update noch ausgeführt wird.");
    // Returns the defaults of TStartErgebnis: main program, go on, exit code 0.
    resteAufraeumen(u);
    return r;
}

// The return value tells only how the start went, endeCode how the process ended. An update that
// starts and then refuses gives 255 with endeCode 1; a crashed one gives 255 with -1. Without
// waiting, endeCode stays -1.
std::uint8_t OnlineupdateMitAdminRechtenStarten(bool warten, bool nurPruefen, const QString &programm, const TOnlineupdateUebergabe &uebergabe,
                                                const QString &uebergabeOrdner, const QString &freigabeOrdner, int &endeCode)
{
    endeCode = -1;
    const QString datei = UebergabeSchreiben(uebergabeOrdner, freigabeOrdner, uebergabe);
    if (datei.isEmpty())
        return 254;
    // No elevation: the update writes only what this user may write.
    QStringList argumente{nurPruefen ? QStringLiteral("-op_autocheck=True") : QStringLiteral("-op_execute=True"), QStringLiteral("-op_DontCheckMutex=True"),
                          QStringLiteral("-op_DatabaseNo=%1").arg(uebergabe.Mandant), QStringLiteral("-op_UserID=%1").arg(uebergabe.BenutzerID),
                          QStringLiteral("-op_Handoff=") + datei};
    auto prozess = std::make_unique<QProcess>();
    prozess->setProgram(programm);
    prozess->setArguments(argumente);
    prozess->setWorkingDirectory(QFileInfo(programm).absolutePath());
    prozess->setProcessChannelMode(QProcess::ForwardedChannels);
    prozess->start();
    if (!prozess->waitForStarted(10000)) {
        TOnlineupdateUebergabe verworfen;
        // The release's file name follows from the token, which is known here only through the
        // hand-off, so the file is read back to use up both.
        if (UebergabeLesen(datei, verworfen)) // removes it
            FreigabeEinloesen(verworfen.Token, freigabeOrdner);
        // Still needed when the reading was refused, as UebergabeLesen then leaves the file in
        // place.
        QFile::remove(datei);
        return 254;
    }
    if (!warten) {
        // Goes on by itself; the Qt object must not end it.
        prozess.release()->setParent(QCoreApplication::instance());
        return 0;
    }
    QEventLoop schleife;
    QTimer abfrage;
    QObject::connect(prozess.get(), &QProcess::finished, &schleife, &QEventLoop::quit);
    // The state test is a second way out of the loop besides the finished signal; the repaint
    // keeps visible windows from looking frozen.
    QObject::connect(&abfrage, &QTimer::timeout, &schleife, [&] {
        if (prozess->state() == QProcess::NotRunning)
            schleife.quit();
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                w->update();
    });
    abfrage.start(1500);
    // The process may have ended before finished was connected, so its state is tested before
    // waiting. Clicks and keys are held back, so the user cannot work in the main program while it
    // waits here.
    if (prozess->state() != QProcess::NotRunning)
        schleife.exec(QEventLoop::ExcludeUserInputEvents);
    // QProcess gives a valid exit code only after a normal end, hence -1 for a crash.
    endeCode = prozess->exitStatus() == QProcess::NormalExit ? prozess->exitCode() : -1;
    // Removes the hand-off if the process ended before it had read it.
    QFile::remove(datei);
    // Killed or crashed, the update window vanished without a word: the person is told what
    // happened and what the next start does with a cut installation.
    if (prozess->exitStatus() != QProcess::NormalExit) {
        ferolt::ui::DialogRequest r;
        r.caption = QStringLiteral("Onlineupdate");
        r.icon = ferolt::ui::DialogIcon::Warning;
        r.text = QStringLiteral("Das Online-Update wurde unerwartet beendet, bevor es abgeschlossen war.\n\nBeim nächsten Start der Ferolt "
                                "Warenwirtschaft wird eine begonnene Installation abgeschlossen oder auf die bisherige Version "
                                "zurückgesetzt.");
        r.buttons = {ferolt::ui::ButtonOk};
        ferolt::ui::showDialog(r);
    }
    return 255;
}

} // namespace ferolt::onlineupdate
