/*
 * Throws exceptions while a TFehlerProtokoll is running and reads back the XML day files it
 * writes. The noinline functions at the top raise, pass on, rethrow or copy an exception, so that
 * their names appear as frames in the entries. The fixture points the log at a temporary folder,
 * and its helpers turn a day file into elements and texts for the tests. The last test does
 * without the fixture, because its log has to live in a child process that dies.
 */
#include "FileSizeLimit.h"
#include "LockHolder.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/GuardedApplication.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Fehlerprotokoll.h"

#include "TestFiles.h"
#include "platform/core/FeroltException.h"

#include <QDate>
#include <QDir>
#include <QDomDocument>
#include <QFileInfo>
#include <QPushButton>
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <thread>

// Outside any anonymous namespace, so the log can name it.
__attribute__((noinline)) void raiseForLogTest(const QString &message)
{
    // This throw is what the tests expect as Frame1; without noinline the function could merge
    // into its caller and its name would be missing from the stack.
    throw FeroltException(message);
}

// Handles what it raises in its own try block.
__attribute__((noinline)) void raiseAndHandleForLogTest(const QString &message)
{
    try {
        raiseForLogTest(message);
    } catch (const FeroltException &) {
    }
}

// A call in last position may be compiled as a jump, which takes the caller's frame off the stack.
// A volatile write after the call has to be kept, so the call is no longer the last thing the
// function does.
volatile int afterTheCall = 0; // keeps the calls below real calls, not jumps

// Lets it pass to its caller.
__attribute__((noinline)) void raiseThroughForLogTest(const QString &message)
{
    raiseForLogTest(message);
    afterTheCall = 1;
}

// Catches it and rethrows it, then handles it.
__attribute__((noinline)) void handleRethrownForLogTest(const QString &message)
{
    try {
        try {
            raiseThroughForLogTest(message);
        } catch (const FeroltException &) {
            // A bare throw passes the same exception object on, so the log must neither begin a
            // second entry nor take this catch for the handler.
            throw;
        }
    } catch (const FeroltException &) {
    }
}

// Catches it and throws a copy on.
__attribute__((noinline)) void throwCopyForLogTest(const QString &message)
{
    try {
        raiseForLogTest(message);
    } catch (const FeroltException &e) {
        // Unlike a bare throw this creates a new exception object, yet the log is expected to keep
        // to the one entry and list this function as a frame that did not handle it.
        throw e;
    }
    afterTheCall = 2;
}

// The copy ends here, so this function is expected as the last frame of the original's entry.
__attribute__((noinline)) void handleCopyForLogTest(const QString &message)
{
    try {
        throwCopyForLogTest(message);
    } catch (const FeroltException &) {
    }
}

namespace {

// Gives each test a new, active log on an empty folder. The tests never hand the log to the code
// that throws: raising an exception is enough to get an entry.
class ExceptionLog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        log = std::make_unique<TFehlerProtokoll>();
        folder = temp.path() + QStringLiteral("/user/ErrorLog/");
        // The folder does not exist yet; the log has to create it with the first entry. The last
        // argument is the starting state, here switched on.
        log->EinstellungenSetzen(folder, QStringLiteral("3.0.0.1"), true);
    }
    // Ends the log while the folder is still there. On a pointer the test has already reset this
    // does nothing.
    void TearDown() override { log.reset(); }

    // Static, so that the thread lambdas can call it without the fixture. The throw brings about
    // the entry, and the catch makes this function the handling frame.
    static void raise(const QString &message)
    {
        try {
            raiseForLogTest(message);
        } catch (const FeroltException &) {
        }
    }

    // The suffix goes between date and extension: "_01" on 4 March 2026 gives 2026-03-04_01.xml.
    // The date comes from the system clock at each call, not from a clock set with setClock.
    QString dayFile(const QString &suffix = QString()) const
    {
        return folder + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + suffix + QStringLiteral(".xml");
    }

    // The "Exception" elements of a day file.
    static QList<QDomElement> entries(const QString &path)
    {
        QDomDocument doc;
        // A file that is not well-formed gives an empty list, which is why callers assert the size
        // before they index into it.
        if (!doc.setContent(testsupport::readFile(path)))
            return {};
        EXPECT_EQ(doc.documentElement().tagName(), QStringLiteral("Errorlog"));
        QList<QDomElement> list;
        for (QDomElement e = doc.documentElement().firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
            EXPECT_EQ(e.tagName(), QStringLiteral("Exception"));
            list << e;
        }
        return list;
    }

    // Names come in document order, so a test can check the numbering of the frames and take the
    // last name as the handler's frame.
    static QStringList childNames(const QDomElement &parent)
    {
        QStringList names;
        for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
            names << e.tagName();
        return names;
    }

    // Goes down one element per part of the path: "Frame1/ProcName" leads from the entry to Frame1
    // and on to ProcName. A missing step gives a null element with empty text, so a comparison
    // with an expected text fails instead of crashing, but a check that something is not contained
    // passes.
    static QString text(const QDomElement &parent, const char *path)
    {
        QDomElement e = parent;
        for (const QString &name : QString::fromLatin1(path).split(QLatin1Char('/')))
            e = e.firstChildElement(name);
        return e.text();
    }

    testsupport::TempFolder temp;
    QString folder;
    std::unique_ptr<TFehlerProtokoll> log;
};

TEST_F(ExceptionLog, TwoExceptionsGiveTwoEntriesInTheDayFile)
{
    raise(QStringLiteral("erste"));
    raise(QStringLiteral("Ärger\tmit Maß"));
    const QList<QDomElement> list = entries(dayFile());
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(text(list[0], "Frame1/ExceptionMessage"), QStringLiteral("erste"));
    // The log writes messages in plain ASCII: Ä becomes Ae, ß becomes ss, and the tab becomes #9,
    // its character code.
    EXPECT_EQ(text(list[1], "Frame1/ExceptionMessage"), QStringLiteral("Aerger#9mit Mass"));

    const QDomElement entry = list[1];
    const QStringList names = childNames(entry);
    ASSERT_GE(names.size(), 3);
    EXPECT_EQ(names.mid(0, 3), (QStringList{QStringLiteral("Timestamp"), QStringLiteral("Version"), QStringLiteral("Frame1")}));
    // Index 2 is Frame1, so index 3 must be Frame2 (3 - 1), index 4 Frame3 and so on without a
    // gap.
    for (int i = 3; i < names.size(); ++i)
        EXPECT_EQ(names[i], QStringLiteral("Frame%1").arg(i - 1));
    EXPECT_FALSE(text(entry, "Timestamp").isEmpty());
    EXPECT_EQ(text(entry, "Version"), QStringLiteral("3.0.0.1"));

    const QDomElement frame1 = entry.firstChildElement(QStringLiteral("Frame1"));
    // List comparison includes the order, so the fields must be written in exactly this sequence.
    EXPECT_EQ(childNames(frame1),
              (QStringList{QStringLiteral("SourceFile"), QStringLiteral("Unit"), QStringLiteral("Row"), QStringLiteral("ProcName"),
                           QStringLiteral("ExceptionType"), QStringLiteral("ExceptionMessage"), QStringLiteral("FrameType"),
                           QStringLiteral("ExceptionHandled")}));
    EXPECT_EQ(text(frame1, "ProcName"), QStringLiteral("raiseForLogTest(QString const&)"));
    EXPECT_EQ(text(frame1, "Unit"), QStringLiteral("test_foundation"));
    EXPECT_EQ(text(frame1, "Row"), QStringLiteral("0"));
    EXPECT_EQ(text(frame1, "ExceptionType"), QStringLiteral("FeroltException"));
    EXPECT_EQ(text(frame1, "FrameType"), QStringLiteral("eftUnknown"));
    EXPECT_EQ(text(frame1, "ExceptionHandled"), QStringLiteral("False"));
    // The handling frame follows the raise site (the fixture's own routine, named from the full
    // symbol table), and no frame beyond it.
    EXPECT_EQ(names.size(), 4);
    // Timestamp and Version take two of the four children, so Frame2 is the last one.
    EXPECT_EQ(text(entry, "Frame2/ProcName"), QStringLiteral("(anonymous namespace)::ExceptionLog::raise(QString const&)"));
    EXPECT_EQ(text(entry, "Frame2/FrameType"), QStringLiteral("efkOnException"));
    EXPECT_EQ(text(entry, "Frame2/ExceptionHandled"), QStringLiteral("True"));

    // Read as raw bytes, because the parsed document would not show a missing encoding declaration
    // or carriage returns.
    const QByteArray bytes = testsupport::readFile(dayFile());
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n")) << bytes.left(400).constData();
    EXPECT_FALSE(bytes.contains('\r'));
    // Messages and call stacks are the user's alone.
    EXPECT_EQ(testsupport::modeText(dayFile()), QStringLiteral("rw-------"));
    EXPECT_EQ(testsupport::modeText(QFileInfo(dayFile()).absolutePath()), QStringLiteral("rwx------"));
}

// The frames end with the one that handled the exception, marked as handling it; copies thrown
// on, rethrows and frames the exception passed through are no handlers.
TEST_F(ExceptionLog, TheEntryEndsWithTheFrameThatHandledIt)
{
    // Five throws run in these three calls, one in the first and two in each of the others, but
    // there must be only three entries.
    raiseAndHandleForLogTest(QStringLiteral("innen"));
    handleRethrownForLogTest(QStringLiteral("weiter"));
    handleCopyForLogTest(QStringLiteral("Kopie"));
    const QList<QDomElement> list = entries(dayFile());
    ASSERT_EQ(list.size(), 3);
    // Skips Timestamp and Version and folds each frame into ProcName|FrameType|ExceptionHandled,
    // so a whole entry can be compared as one list.
    auto frames = [&](const QDomElement &entry) {
        QStringList result;
        for (const QString &name : childNames(entry).mid(2))
            result << text(entry, qPrintable(name + QStringLiteral("/ProcName"))) + QLatin1Char('|')
                          + text(entry, qPrintable(name + QStringLiteral("/FrameType"))) + QLatin1Char('|')
                          + text(entry, qPrintable(name + QStringLiteral("/ExceptionHandled")));
        return result;
    };
    const QString raised = QStringLiteral("raiseForLogTest(QString const&)|eftUnknown|False");
    EXPECT_EQ(frames(list[0]), (QStringList{raised, QStringLiteral("raiseAndHandleForLogTest(QString const&)|efkOnException|True")}));
    // Frames run from the raise site outwards. The function that merely let the exception pass is
    // listed as not handling it, and the inner catch that rethrew leaves no mark.
    EXPECT_EQ(frames(list[1]), (QStringList{raised, QStringLiteral("raiseThroughForLogTest(QString const&)|efkUnknown|False"),
                                            QStringLiteral("handleRethrownForLogTest(QString const&)|efkOnException|True")}));
    EXPECT_EQ(frames(list[2]), (QStringList{raised, QStringLiteral("throwCopyForLogTest(QString const&)|efkUnknown|False"),
                                            QStringLiteral("handleCopyForLogTest(QString const&)|efkOnException|True")}));
    EXPECT_EQ(text(list[0], "Frame2/Unit"), QStringLiteral("test_foundation"));
}

TEST_F(ExceptionLog, AfterMidnightTheNextDaysFileBegins)
{
    QDateTime now(QDate(2026, 3, 4), QTime(23, 59, 59));
    // The lambda reads now by reference, so changing the variable moves the log's time: 23:59:59
    // plus 2 seconds is 00:00:01 on 5 March.
    log->setClock([&] { return now; });
    raise(QStringLiteral("vor Mitternacht"));
    now = now.addSecs(2);
    raise(QStringLiteral("nach Mitternacht"));
    EXPECT_EQ(entries(folder + QStringLiteral("2026-03-04.xml")).size(), 1);
    EXPECT_EQ(entries(folder + QStringLiteral("2026-03-05.xml")).size(), 1);
}

TEST_F(ExceptionLog, SubclassesAreLoggedWithTheirClassName)
{
    try {
        throw AssertionFailed();
    } catch (const FeroltException &) {
    }
    const QList<QDomElement> list = entries(dayFile());
    ASSERT_EQ(list.size(), 1);
    // The logged name is not simply the C++ name of the class, which is AssertionFailed without
    // the E.
    EXPECT_EQ(text(list[0], "Frame1/ExceptionType"), QStringLiteral("EAssertionFailed"));
    EXPECT_EQ(text(list[0], "Frame1/ExceptionMessage"), QStringLiteral("Assertion fehlgeschlagen"));
    // The raise site, not the exception's constructors.
    EXPECT_FALSE(text(list[0], "Frame1/ProcName").contains(QStringLiteral("AssertionFailed::AssertionFailed")));
}

TEST_F(ExceptionLog, DayFileHeldElsewhereGoesToNumberedFile)
{
    // Makes the day file exist, so that there is something to lock.
    raise(QStringLiteral("vorher"));
    {
        LockHolder holder(dayFile());
        // Without the lock the entry would go to the ordinary day file and the test would prove
        // nothing.
        ASSERT_TRUE(holder.holding());
        raise(QStringLiteral("während gesperrt"));
    }
    // Read after the block has released the file: it holds the first entry alone, the second went
    // to the numbered one.
    EXPECT_EQ(entries(dayFile()).size(), 1);
    const QList<QDomElement> numbered = entries(dayFile(QStringLiteral("_01")));
    ASSERT_EQ(numbered.size(), 1);
    EXPECT_EQ(text(numbered[0], "Frame1/ExceptionMessage"), QStringLiteral("waehrend gesperrt"));
    EXPECT_EQ(log->LetzteDatei(), dayFile(QStringLiteral("_01")));
}

TEST_F(ExceptionLog, DamagedDayFileIsPassedOverAndKept)
{
    // The log has written nothing yet, so the folder for the damaged file has to be made by hand.
    QDir().mkpath(folder);
    // write() gets the path relative to the temporary folder: mid() cuts off the folder's path and
    // the slash after it. With "/tmp/x", 6 characters long, mid(7) leaves "user/ErrorLog/" and the
    // file name.
    const QString damaged = temp.write(dayFile().mid(temp.path().size() + 1), "<Errorlog><Exception>");
    raise(QStringLiteral("neu"));
    // The damaged file must stay as it was, byte for byte; the new entry goes to the file numbered
    // _01.
    EXPECT_EQ(testsupport::readFile(damaged), QByteArray("<Errorlog><Exception>"));
    EXPECT_EQ(entries(dayFile(QStringLiteral("_01"))).size(), 1);
}

TEST_F(ExceptionLog, AFailedWriteKeepsTheEntriesOfTheDay)
{
    raise(QStringLiteral("erste"));
    raise(QStringLiteral("zweite"));
    const QByteArray before = testsupport::readFile(dayFile());
    ASSERT_FALSE(before.isEmpty());
    {
        // The disk fills up while the day file is written anew.
        FileSizeLimit limit(rlim_t(before.size() + 16));
        // The limit leaves 16 bytes more than the old content, too few for another entry, so the
        // write fails. The failure must not reach the code that raised the exception.
        raise(QStringLiteral("dritte"));
    }
    EXPECT_EQ(testsupport::readFile(dayFile()), before);
    EXPECT_EQ(entries(dayFile()).size(), 2);
    // The day file is the only file in the folder: neither a half-written copy nor a numbered file
    // is left behind.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QFileInfo(dayFile()).fileName()});
    raise(QStringLiteral("vierte"));
    // The limit ended with its block and logging goes on. The three entries are "erste", "zweite"
    // and "vierte"; "dritte" is lost.
    EXPECT_EQ(entries(dayFile()).size(), 3);
}

TEST_F(ExceptionLog, WorkerThreadExceptionIsLogged)
{
    std::thread worker([] { raise(QStringLiteral("im Hintergrund")); });
    // Waits for the thread, so its entry is complete before the file is read.
    worker.join();
    const QList<QDomElement> list = entries(dayFile());
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(text(list[0], "Frame1/ExceptionMessage"), QStringLiteral("im Hintergrund"));
}

TEST_F(ExceptionLog, EntriesFromManyThreadsStayWhole)
{
    std::vector<std::thread> workers;
    // Four threads raise ten exceptions each, 40 in all. The lambda copies t, because the loop
    // variable moves on while the threads run.
    for (int t = 0; t < 4; ++t)
        workers.emplace_back([t] {
            for (int i = 0; i < 10; ++i)
                raise(QStringLiteral("Thread %1 Nr. %2").arg(t).arg(i));
        });
    for (auto &w : workers)
        w.join();
    // Also catches mixed-up writes: if they broke the XML, entries() would return an empty list.
    EXPECT_EQ(entries(dayFile()).size(), 40);
}

TEST_F(ExceptionLog, SwitchingOffAndOn)
{
    TFehlerProtokoll::Deaktivieren();
    raise(QStringLiteral("unsichtbar"));
    TFehlerProtokoll::Aktivieren();
    // While the log is off, not even an empty day file may appear.
    EXPECT_FALSE(QFileInfo::exists(dayFile()));

    // On twice and off once leaves it off.
    TFehlerProtokoll::Aktivieren();
    TFehlerProtokoll::Aktivieren();
    TFehlerProtokoll::Deaktivieren();
    // Switching works as a flag, not as a counter: a single call turns it off, however often it
    // was turned on before.
    EXPECT_FALSE(TFehlerProtokoll::IstAktiv());
    raise(QStringLiteral("unsichtbar"));
    TFehlerProtokoll::Aktivieren();
    EXPECT_TRUE(TFehlerProtokoll::IstAktiv());

    // Pauses nest.
    {
        ExceptionLogPause outer;
        {
            ExceptionLogPause inner;
        }
        // The inner pause is over but the outer one still holds, so the end of an inner pause must
        // not bring logging back.
        raise(QStringLiteral("unsichtbar"));
    }
    EXPECT_FALSE(QFileInfo::exists(dayFile()));
    raise(QStringLiteral("sichtbar"));
    EXPECT_EQ(entries(dayFile()).size(), 1);
}

TEST_F(ExceptionLog, PauseOnOneThreadHidesOnlyItsOwnExceptions)
{
    ExceptionLogPause pause;
    // The worker raises and finishes while the main thread's pause is still in force, so its entry
    // shows that the pause does not reach other threads.
    std::thread worker([] { raise(QStringLiteral("Arbeiter")); });
    worker.join();
    raise(QStringLiteral("Hauptthread"));
    const QList<QDomElement> list = entries(dayFile());
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(text(list[0], "Frame1/ExceptionMessage"), QStringLiteral("Arbeiter"));
}

TEST_F(ExceptionLog, InactiveUntilActivatedAndSilentAfterDestruction)
{
    // The new log is built before the assignment destroys the old one, so two exist for a moment
    // and the old one's destructor runs last.
    log = std::make_unique<TFehlerProtokoll>();
    log->EinstellungenSetzen(folder, QStringLiteral("3.0.0.1"), false);
    raise(QStringLiteral("vor dem Einschalten"));
    EXPECT_FALSE(QFileInfo::exists(dayFile()));
    log.reset();
    // Called with no log object in existence: switching on and raising must then simply have no
    // effect.
    TFehlerProtokoll::Aktivieren();
    raise(QStringLiteral("ohne Protokoll"));
    EXPECT_FALSE(QFileInfo::exists(dayFile()));
}

TEST_F(ExceptionLog, TopLevelHandlerLogsForeignExceptionsOnce)
{
    // runGuarded returns false when an exception ended in it and true when the task ran through.
    // The task's name is what the handler's frame shows as ProcName.
    EXPECT_FALSE(runGuarded(QStringLiteral("Hintergrundaufgabe"), [] { throw std::runtime_error("Datei fehlt"); }));
    EXPECT_FALSE(runGuarded(QStringLiteral("Hintergrundaufgabe"), [] { raiseForLogTest(QStringLiteral("eigene")); }));
    EXPECT_TRUE(runGuarded(QStringLiteral("Hintergrundaufgabe"), [] {}));
    const QList<QDomElement> list = entries(dayFile());
    // Three calls but two entries, since the task that throws nothing leaves none.
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(text(list[0], "Frame1/ExceptionType"), QStringLiteral("std::runtime_error"));
    EXPECT_EQ(text(list[0], "Frame1/ExceptionMessage"), QStringLiteral("Datei fehlt"));
    EXPECT_EQ(text(list[0], "Frame2/ProcName"), QStringLiteral("Hintergrundaufgabe"));
    EXPECT_EQ(text(list[0], "Frame2/ExceptionHandled"), QStringLiteral("True"));
    // The program's own exception was written once, when raised; it ends at the top-level handler.
    EXPECT_EQ(text(list[1], "Frame1/ExceptionMessage"), QStringLiteral("eigene"));
    // The number of frames between raise site and handler is left open here, so the handler is
    // looked up as the last child instead of by number.
    const QStringList names = childNames(list[1]);
    const QString last = names.last();
    EXPECT_EQ(text(list[1], qPrintable(last + QStringLiteral("/ProcName"))), QStringLiteral("Hintergrundaufgabe"));
    EXPECT_EQ(text(list[1], qPrintable(last + QStringLiteral("/FrameType"))), QStringLiteral("efkAnyException"));
    EXPECT_EQ(text(list[1], qPrintable(last + QStringLiteral("/ExceptionHandled"))), QStringLiteral("True"));
    // The test runner's functions lie beyond the handler on the stack, so none of them may show up
    // in the entry.
    for (const QString &name : names.mid(2))
        EXPECT_FALSE(text(list[1], qPrintable(name + QStringLiteral("/ProcName"))).startsWith(QStringLiteral("testing::"))) << qPrintable(name);
}

// What escapes an event handler of a window ends at the event loop's handler, which names the
// window the event went to.
TEST_F(ExceptionLog, TheEventLoopsHandlerNamesTheWindow)
{
    QWidget fenster;
    fenster.setObjectName(QStringLiteral("FO_Probefenster01"));
    // The event goes to the button, but only the window has an object name, and that is the one
    // the entry must show. The button belongs to the window, which deletes it.
    auto *knopf = new QPushButton(QStringLiteral("Los"), &fenster);
    EXPECT_FALSE(GuardedApplication::deliverGuarded(knopf, [] {
        raiseForLogTest(QStringLiteral("im Fenster"));
        return true;
    }));
    // The return type is spelled out, because a lambda that only throws would otherwise return
    // void.
    EXPECT_FALSE(GuardedApplication::deliverGuarded(knopf, []() -> bool { throw std::runtime_error("fremd"); }));
    const QList<QDomElement> list = entries(dayFile());
    ASSERT_EQ(list.size(), 2);
    for (const QDomElement &entry : list) {
        const QString last = childNames(entry).last();
        // The handler must be added as a frame after the raise site and never be the only one.
        EXPECT_NE(last, QStringLiteral("Frame1"));
        EXPECT_EQ(text(entry, qPrintable(last + QStringLiteral("/Unit"))), QStringLiteral("FO_Probefenster01"));
        EXPECT_EQ(text(entry, qPrintable(last + QStringLiteral("/ProcName"))), QStringLiteral("QApplication::notify"));
        EXPECT_EQ(text(entry, qPrintable(last + QStringLiteral("/ExceptionHandled"))), QStringLiteral("True"));
    }
    // The program's own exception: the raise site, the frames it passed, and the handler in place
    // of the routine that caught it; nothing beyond.
    const QStringList names = childNames(list[0]);
    EXPECT_EQ(text(list[0], "Frame1/ProcName"), QStringLiteral("raiseForLogTest(QString const&)"));
    for (const QString &name : names.mid(2))
        EXPECT_FALSE(text(list[0], qPrintable(name + QStringLiteral("/ProcName"))).startsWith(QStringLiteral("testing::"))) << qPrintable(name);
}

} // namespace

namespace {

// What escapes a thread ends the process; the log writes it on the way out.
TEST(ExceptionLogTerminate, EscapedExceptionIsWrittenBeforeTheProcessEnds)
{
    // The child process runs this test again from its start: it keeps the parent's folder.
    std::optional<testsupport::TempFolder> temp;
    // An unset variable means the parent process. It alone makes a folder and passes the path on
    // through the environment, which the child inherits; in the child temp stays empty.
    if (!qEnvironmentVariableIsSet("FEROLT_TERMINATE_LOG")) {
        temp.emplace();
        qputenv("FEROLT_TERMINATE_LOG", temp->path().toUtf8());
    }
    const QString folder = qEnvironmentVariable("FEROLT_TERMINATE_LOG");
    // This style starts the test program afresh for the child instead of only forking it, which
    // matters for a statement that starts a thread.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The block runs in the child only. The exception leaves the thread's function, so
    // std::terminate ends the process before join() returns; "entkommen" is then looked for in the
    // child's error output.
    EXPECT_DEATH(
        {
            TFehlerProtokoll log;
            log.EinstellungenSetzen(qEnvironmentVariable("FEROLT_TERMINATE_LOG") + QStringLiteral("/ErrorLog/"), QStringLiteral("3.0.0.1"), true);
            std::thread([] { throw std::logic_error("entkommen"); }).join();
        },
        "entkommen");
    // Cleared so that another run in the same process makes a new folder and does not take itself
    // for the child.
    qunsetenv("FEROLT_TERMINATE_LOG");
    const QString file = folder + QStringLiteral("/ErrorLog/") + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".xml");
    QDomDocument doc;
    // The child is gone by now, so a file that parses shows that the log finished writing it
    // before the process ended.
    ASSERT_TRUE(doc.setContent(testsupport::readFile(file)));
    const QDomElement frame = doc.documentElement().firstChildElement(QStringLiteral("Exception")).firstChildElement(QStringLiteral("Frame1"));
    EXPECT_EQ(frame.firstChildElement(QStringLiteral("ExceptionType")).text(), QStringLiteral("std::logic_error"));
    EXPECT_EQ(frame.firstChildElement(QStringLiteral("ExceptionMessage")).text(), QStringLiteral("entkommen"));
}

} // namespace
