/*
 * Runs the Jobkehr program as a child process on a crontab that holds a marked block of tasks, and
 * checks what it prints, its exit code and the crontab it leaves. task() and block() build the
 * crontab text, which a test writes, lets the tool work on and compares byte for byte. The first
 * fixture leads the tool to a plain file through FEROLT_CRONTAB; the derived one takes that
 * variable away and puts a shell script named crontab on PATH. An output line for a task has the
 * form "folder of the task --- folder asked for".
 */
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

using testsupport::readFile;
using testsupport::TempFolder;

namespace {

struct Outcome
{
    // Stays apart from the tool's own codes: -1 stands for a run that did not end normally.
    int exitCode = -1;
    QByteArray out;
};

Outcome runTool(const QString &program, const QStringList &arguments, const QProcessEnvironment &env,
                const QString &workingFolder = QString())
{
    QProcess p;
    p.setProcessEnvironment(env);
    // Without a folder the child inherits the test's working directory, which matters only for
    // relative arguments.
    if (!workingFolder.isEmpty())
        p.setWorkingDirectory(workingFolder);
    p.start(program, arguments);
    EXPECT_TRUE(p.waitForFinished(30000)) << program.toStdString();
    Outcome o;
    // QProcess gives a meaningful exit code only after a normal exit; a crash becomes -1, so a
    // comparison with 0 fails.
    o.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    o.out = p.readAllStandardOutput();
    return o;
}

// One task as the block holds it: comment lines, then the cron line. With an empty program the "#
// program:" line is left out, but the cron line still comes.
QByteArray task(int n, const QByteArray &program, const QByteArray &extra = QByteArray())
{
    QByteArray t = "# task: Automatisches Backup " + QByteArray::number(n) + "\n";
    if (!program.isEmpty())
        t += "# program: " + program + "\n";
    t += "# trigger: kind=daily start=2024-05-06T22:30 days=1\n"
         "# settings: flags=16 limit=PT8H restart= count= expire= idlewait=PT0M idle=PT10M\n";
    // Lands between the settings and the cron line, so inside the task; it has to bring its own
    // line end.
    t += extra;
    t += "30 22 * * * cd '/home/u' && QT_QPA_PLATFORM=offscreen '" + program + "' '-ap_StartBackup=true'\n";
    return t;
}

QByteArray block(const QByteArrayList &tasks)
{
    // The tasks are joined without a separator, so each has to end with a line end.
    return "# >>> Ferolt Warenwirtschaft\n" + tasks.join() + "# <<< Ferolt Warenwirtschaft\n";
}

// The empty last line here and the blanks at the end of After show up a tool that trims or tidies
// lines outside the block.
const QByteArray Before = "MAILTO=u\n# mine\n0 5 * * * /usr/bin/backup-home --quiet\n\n";
const QByteArray After = "15 * * * * echo 'after' >> /tmp/x.log   \n";

// A crontab file the tool works on, and the folders the tasks point at.
class Jobkehr : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Paths are compared as text later, so symbolic links in the temporary path are resolved
        // once, here.
        root = QFileInfo(tmp.path()).canonicalFilePath();
        crontab = root + "/crontab";
        env = QProcessEnvironment::systemEnvironment();
        env.insert("FEROLT_CRONTAB", crontab);
    }
    // Creates the folder and returns its path without a slash at the end; the tests add the slash
    // where the tool prints one.
    QString folder(const QString &name) const
    {
        QDir(root).mkpath(name);
        return root + "/" + name;
    }
    // The crontab and the output are bytes, so paths are compared in the encoding of the file
    // system.
    static QByteArray enc(const QString &s) { return QFile::encodeName(s); }
    void writeCrontab(const QByteArray &text) const { tmp.write("crontab", text); }
    Outcome run(const QStringList &arguments, const QString &workingFolder = QString()) const
    {
        return runTool(JOBKEHR_PROGRAM, arguments, env, workingFolder);
    }

    TempFolder tmp;
    QString root;
    QString crontab;
    QProcessEnvironment env;
};

} // namespace

TEST_F(Jobkehr, RemovesTheTaskOfTheFolderAndTheEmptyBlockLeavingEveryOtherLine)
{
    // A folder with a blank: the program path runs to the end of its line.
    const QString dir = folder("Ferolt Programm");
    const QByteArray a = enc(dir) + "/";
    // "deleted" says whether the task, and with it the block, goes; otherwise the file has to stay
    // byte for byte. "line" is the output, which names the task in both cases.
    struct Case { const char *name; QString argument; bool deleted; QByteArray line; };
    const QList<Case> cases = {
        {"trailing slash", dir + "/", true, a + " --- " + a},
        {"no trailing slash", dir, true, a + " --- " + a},
        {"other letter case", folder("ferolt programm"), false, a + " --- " + enc(root) + "/ferolt programm/"},
        {"relative", "Ferolt Programm", false, a + " --- Ferolt Programm/"},
    };
    // Folders are matched as text. "Ferolt Programm" would lead to the right folder from the
    // working folder root, but it is not made absolute: the task is printed and kept, as with the
    // other letter case.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The "#disabled#" line belongs to the task and goes with it, unlike a line the user put
        // there.
        const QByteArray before = Before + block({task(1, a + "Ferolt", "#disabled# 0 1 * * * true\n")}) + After;
        writeCrontab(before);
        // The second argument must change neither the output nor the result.
        const Outcome o = run({c.argument, "ignored"}, root);
        EXPECT_EQ(o.exitCode, 0);
        EXPECT_EQ(o.out, c.line + "\n");
        EXPECT_EQ(readFile(crontab), c.deleted ? Before + After : before);
    }
}

TEST_F(Jobkehr, WithoutAUsableArgumentTheToolsOwnFolderCounts)
{
    const QString dir = folder("Installation");
    const QString tool = dir + "/Jobkehr";
    // The fallback is the folder the executable lies in, so a copy is run from the folder that
    // plays the installation. QFile::copy takes the permissions along, which keeps the copy
    // executable.
    ASSERT_TRUE(QFile::copy(JOBKEHR_PROGRAM, tool));
    const QByteArray a = enc(dir) + "/";
    tmp.write("a-file", "x");
    // Among them are no argument at all, a path to a file instead of a folder, and a path that
    // does not exist.
    const QList<QStringList> argumentLists = {{}, {root + "/a-file"}, {root + "/missing"}, {""}};
    for (const QStringList &arguments : argumentLists) {
        SCOPED_TRACE(arguments.join(",").toStdString());
        // Written anew in each round, because the run before has removed the block.
        writeCrontab(Before + block({task(1, a + "Ferolt")}));
        const Outcome o = runTool(tool, arguments, env);
        EXPECT_EQ(o.exitCode, 0);
        EXPECT_EQ(o.out, a + " --- " + a + "\n");
        EXPECT_EQ(readFile(crontab), Before);
    }
}

TEST_F(Jobkehr, EveryTaskOfTheFolderGoesAndOtherInstallationsKeepTheBlock)
{
    const QByteArray one = enc(folder("eins")) + "/";
    const QByteArray two = enc(folder("zwei")) + "/";

    writeCrontab(Before + block({task(1, one + "Ferolt"), task(2, one + "Ferolt")}) + After);
    Outcome o = run({QString::fromLocal8Bit(one)});
    EXPECT_EQ(o.out, one + " --- " + one + "\n" + one + " --- " + one + "\n");
    EXPECT_EQ(readFile(crontab), Before + After);

    // Three output lines in file order, also for the task that stays. Its name keeps the number 2;
    // the tasks are not counted anew.
    writeCrontab(Before + block({task(1, one + "Ferolt"), task(2, two + "Ferolt"), task(3, one + "Ferolt")}) + After);
    o = run({QString::fromLocal8Bit(one)});
    EXPECT_EQ(o.out, one + " --- " + one + "\n" + two + " --- " + one + "\n" + one + " --- " + one + "\n");
    EXPECT_EQ(readFile(crontab), Before + block({task(2, two + "Ferolt")}) + After);

    // Goes on with the crontab the run before left: the last task goes now, and the two marker
    // lines with it.
    o = run({QString::fromLocal8Bit(two)});
    EXPECT_EQ(o.out, two + " --- " + two + "\n");
    EXPECT_EQ(readFile(crontab), Before + After);
    EXPECT_EQ(o.exitCode, 0);
}

TEST_F(Jobkehr, AUsersOwnLinesInsideTheBlockStay)
{
    const QByteArray dir = enc(folder("p")) + "/";
    const QByteArray mine = "0 3 * * * /usr/bin/rsync -a /home/u /mnt/b\n";
    const QByteArray comment = "# meine Notiz\n";
    // A line of the user's inside a task of the folder, and a cron line that only names the
    // program in another place.
    const QByteArray lookalike = "5 4 * * * echo '" + dir + "Ferolt'\n";
    // "mine" stands inside the first task, the note between the tasks and the lookalike after the
    // second. With no task left the markers go, and the three lines take the place of the block in
    // their old order.
    writeCrontab(Before + block({task(1, dir + "Ferolt", mine), comment + task(2, dir + "Ferolt") + lookalike}) + After);
    const Outcome o = run({QString::fromLocal8Bit(dir)});
    EXPECT_EQ(o.exitCode, 0);
    EXPECT_EQ(readFile(crontab), Before + mine + comment + lookalike + After);
}

TEST_F(Jobkehr, ATaskWithoutProgramIsListedButNeverDeleted)
{
    const QByteArray dir = enc(folder("p")) + "/";
    // One task has no program line, the other a program without a slash. Both give an empty
    // folder, so the output lines start with " --- ".
    const QByteArray before = block({task(1, QByteArray()), task(2, "Ferolt")}) + After;
    writeCrontab(before);
    const Outcome o = run({QString::fromLocal8Bit(dir)});
    EXPECT_EQ(o.out, " --- " + dir + "\n" + " --- " + dir + "\n");
    EXPECT_EQ(readFile(crontab), before);
}

TEST_F(Jobkehr, NoBlockOrNoFileLeavesEverythingAsItWas)
{
    const QString dir = folder("p");
    writeCrontab(Before + After);
    Outcome o = run({dir});
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(readFile(crontab), Before + After);
    EXPECT_EQ(QFileInfo(crontab).size(), (Before + After).size());

    // A missing crontab file is no error, and the tool must not create an empty one.
    QFile::remove(crontab);
    o = run({dir});
    EXPECT_EQ(o.exitCode, 0);
    EXPECT_EQ(o.out, "");
    EXPECT_FALSE(QFile::exists(crontab));
}

TEST_F(Jobkehr, ABlockWithoutEndLineIsReportedAndNotTouched)
{
    const QByteArray dir = enc(folder("p")) + "/";
    // Nothing marks where the task ends and the lines of After begin, so the tool must not cut
    // here. The exit code is 0 all the same; the message comes on standard output.
    const QByteArray before = Before + "# >>> Ferolt Warenwirtschaft\n" + task(1, dir + "Ferolt") + After;
    writeCrontab(before);
    const Outcome o = run({QString::fromLocal8Bit(dir)});
    EXPECT_EQ(o.exitCode, 0);
    // The person who runs the tool reads German, as every other line it writes.
    EXPECT_EQ(o.out, "TaskFormatError: Der Block \"# >>> Ferolt Warenwirtschaft\" der crontab hat keine Endzeile "
                     "\"# <<< Ferolt Warenwirtschaft\"; es wurde nichts gelöscht.\n");
    EXPECT_EQ(readFile(crontab), before);
}

// The crontab program itself: a fake first on PATH that records its calls.
class JobkehrCrontabProgram : public Jobkehr
{
protected:
    void SetUp() override
    {
        // Comes first, because it sets root and fills env, which the lines below change.
        Jobkehr::SetUp();
        env.remove("FEROLT_CRONTAB");
        bin = folder("bin");
        // The fake's folder stands before the system folders, so the script is found first and can
        // still call programs such as cat.
        env.insert("PATH", bin + ":/usr/bin:/bin");
        env.insert("FAKE_LOG", root + "/calls");
        env.insert("FAKE_TAB", root + "/tab");
    }
    // Each fake appends its arguments as one line to the log before it runs the given script, so
    // the log shows the calls in order.
    void fake(const QByteArray &script) const
    {
        QFile f(bin + "/crontab");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\necho \"$*\" >> \"$FAKE_LOG\"\n" + script);
        f.close();
        // A newly written file is not executable, and the tool could not start it.
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    }
    QString bin;
};

TEST_F(JobkehrCrontabProgram, AFailingOrMissingCrontabGivesTheErrorLineAndWritesNothing)
{
    fake("echo 'crontab: cannot connect' >&2\nexit 1\n");
    Outcome o = run({root});
    EXPECT_EQ(o.exitCode, 0);
    EXPECT_EQ(o.out, "CrontabError: Das Programm crontab hat den Auftrag abgelehnt.\n");
    // Only the reading call: after a failed read nothing may be written back.
    EXPECT_EQ(readFile(root + "/calls"), "-l\n");

    QFile::remove(bin + "/crontab");
    // PATH now names just the emptied folder, so a crontab program installed on the machine is not
    // found either.
    env.insert("PATH", bin);
    o = run({root});
    EXPECT_EQ(o.exitCode, 0);
    EXPECT_EQ(o.out, "CrontabError: Das Programm crontab ist auf diesem Rechner nicht installiert (Paket \"cron\").\n");
}

TEST_F(JobkehrCrontabProgram, ReadsAndReplacesTheCrontabThroughTheProgram)
{
    fake("case \"$1\" in\n"
         "-l) [ -f \"$FAKE_TAB\" ] || { echo \"no crontab for $USER\" >&2; exit 1; }; cat \"$FAKE_TAB\";;\n"
         "-) cat > \"$FAKE_TAB\";;\n"
         "esac\n");
    const QByteArray dir = enc(folder("p")) + "/";
    // The fake ends with 1 here too, but its "no crontab for" message means an empty crontab: no
    // error line and no writing call.
    Outcome o = run({QString::fromLocal8Bit(dir)});
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(readFile(root + "/calls"), "-l\n");

    tmp.write("tab", Before + block({task(1, dir + "Ferolt")}) + After);
    o = run({QString::fromLocal8Bit(dir)});
    EXPECT_EQ(o.out, dir + " --- " + dir + "\n");
    EXPECT_EQ(readFile(root + "/tab"), Before + After);
    // The log covers both runs: "-l" from the first, "-l" and "-" from the second, which read and
    // then replaced the crontab.
    EXPECT_EQ(readFile(root + "/calls"), "-l\n-l\n-\n");
}
