/*
 * Checks the INI, registry, folder and path shortening routines declared in uUN_INIundRegistry.h
 * against real files in temporary folders. The INI tests write a small file, call a routine and
 * compare either the value read back or the bytes of the whole file, which also shows that other
 * lines were left alone. The registry tests first direct RegistryStore to a temporary folder, fill
 * it there and reset it afterwards, because that root is shared by the whole process. One test
 * forks, so that two processes write to the same INI file at once.
 */
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_INIundRegistry.h"

#include "TestFiles.h"
#include "platform/core/FeroltException.h"

#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace {
class IniRoutines : public ::testing::Test
{
protected:
    testsupport::TempFolder dir;
    // Replaces Ferolt.ini in the folder of the running test and returns its path. gtest builds a
    // new fixture for each test, so no content carries over.
    QString ini(const QByteArray &content) { return dir.write(QStringLiteral("Ferolt.ini"), content); }
    const QString S = QStringLiteral("LogonSettings");
};
} // namespace

TEST_F(IniRoutines, BooleanReadsOnlyTrueAsTrue)
{
    // Only the word "true" counts as true, whatever its case and surrounding blanks. "1" and "yes"
    // give false even when the default is true; the default is used only for an empty value, a
    // missing key or a missing file.
    const QString f = ini("[LogonSettings]\nA=  tRuE  \nB=1\nC=\nD=yes\nE=False\n");
    struct Case { const char *key; bool standard; bool expected; };
    const Case cases[] = {{"A", false, true}, {"B", true, false}, {"C", true, true}, {"C", false, false},
                          {"D", true, false}, {"E", true, false}, {"fehlt", true, true}};
    for (const Case &c : cases)
        EXPECT_EQ(IniBooleanLesen(f, S, QLatin1String(c.key), c.standard), c.expected) << c.key;
    EXPECT_TRUE(IniBooleanLesen(dir.file(QStringLiteral("fehlt.ini")), S, QStringLiteral("A"), true));
}

TEST_F(IniRoutines, IntegerFallsBackForAnythingButAWholeNumber)
{
    // The whole trimmed text has to be a number: " -7 " is read as -7, but "12a" and "3.5" give
    // the default and not 12 or 3. The default -1 differs from the valid values, so a fallback
    // cannot be mistaken for a value that was read.
    const QString f = ini("[LogonSettings]\nA=42\nB=12a\nC=\nD= -7 \nE=3.5\n");
    struct Case { const char *key; int expected; };
    const Case cases[] = {{"A", 42}, {"B", -1}, {"C", -1}, {"D", -7}, {"E", -1}, {"fehlt", -1}};
    for (const Case &c : cases)
        EXPECT_EQ(IniGanzzahlLesen(f, S, QLatin1String(c.key), -1), c.expected) << c.key;
}

TEST_F(IniRoutines, WritesAreSeenByTheNextReadAndKeepOtherLines)
{
    const QString f = ini("; von Hand\n[system configuration]\nInstallationsart=1\n");
    // The section exists in lower case, so the key must be added there and not in a second
    // section. The spelling already in the file is kept.
    EXPECT_TRUE(IniWertSchreiben(f, QStringLiteral("System Configuration"), QStringLiteral("Scaling"), QStringLiteral("True")));
    EXPECT_TRUE(IniGanzzahlSchreiben(f, QStringLiteral("Database 0"), QStringLiteral("Type"), -3));
    EXPECT_EQ(IniWertLesen(f, QStringLiteral("SYSTEM CONFIGURATION"), QStringLiteral("scaling")), QStringLiteral("True"));
    EXPECT_EQ(IniGanzzahlLesen(f, QStringLiteral("Database 0"), QStringLiteral("Type"), 0), -3);
    // Comparing all bytes fixes the layout as well: the new key stands at the end of its section,
    // a new section follows after a blank line, and the comment at the top survives.
    EXPECT_EQ(testsupport::readFile(f),
              QByteArray("; von Hand\n[system configuration]\nInstallationsart=1\nScaling=True\n\n[Database 0]\nType=-3\n"));
    // A missing key and a missing file both read as empty text. QString compares null and empty as
    // equal, so the test does not tell these two apart.
    EXPECT_EQ(IniWertLesen(f, QStringLiteral("Database 0"), QStringLiteral("fehlt")), QString());
    EXPECT_EQ(IniWertLesen(dir.file(QStringLiteral("nicht.ini")), S, QStringLiteral("x")), QString());
}

TEST_F(IniRoutines, FailedWritesReportFalseAndChangeNothing)
{
    // The parent folder "kein" does not exist; writing a value does not create it and reports
    // false.
    EXPECT_FALSE(IniWertSchreiben(dir.path() + QStringLiteral("/kein/Ordner.ini"), S, QStringLiteral("a"), QStringLiteral("b")));
    const QString f = ini("[S]\na=1\n");
    QFile::setPermissions(f, QFile::ReadOwner);
    EXPECT_FALSE(IniWertSchreiben(f, QStringLiteral("S"), QStringLiteral("a"), QStringLiteral("2")));
    EXPECT_FALSE(IniWertSchreiben(f, QStringLiteral("S"), QStringLiteral("b"), QStringLiteral("zwei\r\nZeilen")));
    QFile::setPermissions(f, QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(testsupport::readFile(f), QByteArray("[S]\na=1\n"));
}

TEST_F(IniRoutines, SectionDeletionRemovesOnlyThatSection)
{
    // Section names are compared without regard to case and may occur twice. Both "Database 0" and
    // "database 0" have to go, or the later one would take effect again after the deletion.
    const QString f = ini("[Database 0]\nName=A\n[Database 1]\nName=B\n[database 0]\nName=C\n");
    EXPECT_TRUE(IniSektionLoeschen(f, QStringLiteral("DATABASE 0")));
    EXPECT_EQ(testsupport::readFile(f), QByteArray("[Database 1]\nName=B\n"));
    // Deleting what is not there counts as success, and it must not create the INI file as a side
    // effect.
    EXPECT_TRUE(IniSektionLoeschen(f, QStringLiteral("fehlt")));
    EXPECT_TRUE(IniSektionLoeschen(dir.file(QStringLiteral("nicht.ini")), QStringLiteral("x")));
    EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("nicht.ini"))));
}

TEST_F(IniRoutines, SectionDeletionThatCannotBeSavedSaysSo)
{
    // The section exists, so deleting it means saving the read-only file, and that failure must
    // reach the caller.
    const QString f = ini("[Database 0]\nName=A\n[Database 1]\nName=B\n");
    QFile::setPermissions(f, QFile::ReadOwner);
    EXPECT_FALSE(IniSektionLoeschen(f, QStringLiteral("Database 0")));
    // Nothing to delete: nothing needs saving.
    EXPECT_TRUE(IniSektionLoeschen(f, QStringLiteral("fehlt")));
    QFile::setPermissions(f, QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(testsupport::readFile(f), QByteArray("[Database 0]\nName=A\n[Database 1]\nName=B\n"));
}

TEST_F(IniRoutines, TwoProcessesWritingAtOnceLoseNoKey)
{
    // The section [Kopf] is written before the fork and touched by neither process, so it shows at
    // the end whether content from before was lost.
    const QString f = ini("[Kopf]\nA=1\n");
    constexpr int perProcess = 300;
    auto writeKeys = [&](const char *prefix) {
        bool ok = true;
        // The write stands to the left of "&& ok", so it runs in every round, even after an
        // earlier one has failed; a failure still keeps ok at false.
        for (int i = 0; i < perProcess; ++i)
            ok = IniWertSchreiben(f, QStringLiteral("Werte"), QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(i),
                                  QString::number(i))
                && ok;
        return ok;
    };
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child leaves through _exit, so it neither continues with the remaining tests nor runs
    // destructors that would remove the temporary folder the parent is still using. Its exit code
    // carries the result of its writes.
    if (child == 0)
        ::_exit(writeKeys("kind") ? 0 : 1);
    // The parent writes before it waits, so that both loops can overlap. The waitpid that follows
    // makes sure the child has finished before the keys are counted.
    const bool parentOk = writeKeys("eltern");
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(parentOk);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // The prefixes keep the keys of both processes apart, so nobody overwrites a key of the other.
    // If one process saved a state it had read before a write of the other, keys would be missing
    // and the count would fall below 600.
    int found = 0;
    for (const char *prefix : {"kind", "eltern"})
        for (int i = 0; i < perProcess; ++i)
            found += IniWertLesen(f, QStringLiteral("Werte"), QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(i))
                             == QString::number(i)
                ? 1
                : 0;
    EXPECT_EQ(found, 2 * perProcess);
    EXPECT_EQ(IniWertLesen(f, QStringLiteral("Kopf"), QStringLiteral("A")), QStringLiteral("1"));
}

namespace {
class RegistryRoutines : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Has to come before the writes below, so that they land in the temporary folder.
        RegistryStore::setRootFolder(dir.path());
        RegistryStore::writeString(HKEY_CURRENT_USER, key, QStringLiteral("Text"), QStringLiteral("Hallo"));
        RegistryStore::writeDWord(HKEY_CURRENT_USER, key, QStringLiteral("Zahl"), 17);
        // "Ferolt" in UTF-16: every second byte zero.
        RegistryStore::writeBinary(HKEY_CURRENT_USER, key, QStringLiteral("Bin"),
                                   QByteArray("F\0e\0r\0o\0l\0t\0 \0\0\0", 16));
        // Gives the key exactly one subkey, while ALERT itself has none; KeysAndNames relies on
        // both.
        RegistryStore::writeString(HKEY_CURRENT_USER, key + QStringLiteral("\\ALERT"), QStringLiteral("Left"), QStringLiteral("5"));
    }
    // The root folder is static and would otherwise still point to this folder after it has been
    // removed. gtest calls TearDown before the members are destroyed, so dir still exists here.
    void TearDown() override { RegistryStore::setRootFolder(QString()); }
    testsupport::TempFolder dir;
    const QString key = QStringLiteral("\\Software\\Ferolt Software\\Warenwirtschaft");
};
} // namespace

TEST_F(RegistryRoutines, ValueReadGivesTheTypeOfTheValue)
{
    const QVariant text = RegistryWertLesen(HKEY_CURRENT_USER, key, QStringLiteral("Text"));
    EXPECT_EQ(text.typeId(), QMetaType::QString);
    EXPECT_EQ(text.toString(), QStringLiteral("Hallo"));
    const QVariant number = RegistryWertLesen(HKEY_CURRENT_USER, key, QStringLiteral("Zahl"));
    EXPECT_EQ(number.typeId(), QMetaType::Int);
    EXPECT_EQ(number.toInt(), 17);
    // Binary data is not returned as a variant. The result is invalid, just as for a missing key,
    // so a caller cannot tell these two cases apart.
    EXPECT_FALSE(RegistryWertLesen(HKEY_CURRENT_USER, key, QStringLiteral("Bin")).isValid());
    // A missing value in an existing key gives an empty string, whereas a missing key, tested
    // last, gives an invalid variant.
    const QVariant missing = RegistryWertLesen(HKEY_CURRENT_USER, key, QStringLiteral("fehlt"));
    EXPECT_EQ(missing.typeId(), QMetaType::QString);
    EXPECT_TRUE(missing.toString().isEmpty());
    EXPECT_FALSE(RegistryWertLesen(HKEY_CURRENT_USER, QStringLiteral("Software\\Nichts"), QStringLiteral("x")).isValid());
}

TEST_F(RegistryRoutines, TextAndBinaryReads)
{
    EXPECT_EQ(RegistryTextLesen(HKEY_CURRENT_USER, key, QStringLiteral("Text")), QStringLiteral("Hallo"));
    // Numbers are not converted: the value 17 reads as empty text. A key or value name made up of
    // blanks also gives empty text.
    EXPECT_EQ(RegistryTextLesen(HKEY_CURRENT_USER, key, QStringLiteral("Zahl")), QString());
    EXPECT_EQ(RegistryTextLesen(HKEY_CURRENT_USER, QStringLiteral("  "), QStringLiteral("Text")), QString());
    EXPECT_EQ(RegistryTextLesen(HKEY_CURRENT_USER, key, QStringLiteral(" ")), QString());
    // The stored 16 bytes are 8 UTF-16 units: six letters, a blank and a terminating zero. The
    // blank and the zero must not show up in the text.
    EXPECT_EQ(RegistryBinaerWertAlsTextLesen(HKEY_CURRENT_USER, key, QStringLiteral("Bin")), QStringLiteral("Ferolt"));
    EXPECT_EQ(RegistryBinaerWertAlsTextLesen(HKEY_CURRENT_USER, key, QStringLiteral("Text")), QString());
}

TEST_F(RegistryRoutines, KeysAndNames)
{
    EXPECT_TRUE(RegistrySchluesselExistiert(HKEY_CURRENT_USER, key));
    EXPECT_FALSE(RegistrySchluesselExistiert(HKEY_CURRENT_USER, QString()));
    // The key was written only under HKEY_CURRENT_USER; the two roots must not share their
    // content.
    EXPECT_FALSE(RegistrySchluesselExistiert(HKEY_LOCAL_MACHINE, key));
    EXPECT_TRUE(RegistryHatUnterschluessel(HKEY_CURRENT_USER, key));
    EXPECT_FALSE(RegistryHatUnterschluessel(HKEY_CURRENT_USER, key + QStringLiteral("\\ALERT")));
    // Names are appended and the list is not cleared, so callers who reuse a list have to clear it
    // themselves, as is done further down.
    QStringList list{QStringLiteral("vorher")};
    RegistryUnterschluesselLesen(HKEY_CURRENT_USER, key, list);
    EXPECT_EQ(list, (QStringList{QStringLiteral("vorher"), QStringLiteral("ALERT")}));
    list.clear();
    RegistryWertNamenLesen(HKEY_CURRENT_USER, key, list);
    // The value names come in the order in which SetUp wrote them, and "Left" from the subkey is
    // not among them.
    EXPECT_EQ(list, (QStringList{QStringLiteral("Text"), QStringLiteral("Zahl"), QStringLiteral("Bin")}));
    list.clear();
    RegistryWertNamenLesen(HKEY_CURRENT_USER, QStringLiteral("Software\\Nichts"), list);
    EXPECT_TRUE(list.isEmpty());
}

TEST(Folders, CreateWithParentsOrRaise)
{
    testsupport::TempFolder dir;
    const QString deep = dir.path() + QStringLiteral("/a/b/c");
    EXPECT_FALSE(VerzeichnisExistiert(deep));
    VerzeichnisErstellen(deep);
    EXPECT_TRUE(VerzeichnisExistiert(deep));
    // A symbolic link to a folder counts as an existing folder.
    EXPECT_TRUE(QFile::link(deep, dir.path() + QStringLiteral("/link")));
    EXPECT_TRUE(VerzeichnisExistiert(dir.path() + QStringLiteral("/link")));
    // Failure is reported by exception, since the call has no result to check: once for an empty
    // path, once for a path whose parent is an ordinary file.
    EXPECT_THROW(VerzeichnisErstellen(QString()), FeroltException);
    const QString file = dir.write(QStringLiteral("datei"), "x");
    EXPECT_THROW(VerzeichnisErstellen(file + QStringLiteral("/unter")), FeroltException);
}

TEST(PathShortening, CutsFolderByFolderThenDriveAndKeepsTheName)
{
    const QFontMetrics fm(QFont(QStringLiteral("DejaVu Sans"), 10));
    // Folder names wider than "..." so that every step is narrower than the one before.
    const QString path = QStringLiteral("C:\\Aaaaaaaa\\Bbbbbbbb\\Cccccccc\\N");
    const QStringList steps{path, QStringLiteral("C:\\...\\Bbbbbbbb\\Cccccccc\\N"),
                            QStringLiteral("C:\\...\\Cccccccc\\N"), QStringLiteral("C:\\...\\N"),
                            QStringLiteral("...\\N"), QStringLiteral("N")};
    // The limit is exactly the width of the expected step. This shows that a text of equal width
    // still fits, and that shortening stops at the first step that does. Limits and routine use
    // the same metrics, so no pixel widths are fixed here.
    for (const QString &step : steps)
        EXPECT_EQ(PfadAufBreiteKuerzen(path, fm, fm.horizontalAdvance(step)), step);
    // No text fits into one pixel; the bare file name is the last step and is returned although it
    // is too wide.
    EXPECT_EQ(PfadAufBreiteKuerzen(path, fm, 1), QStringLiteral("N"));
    // With slashes the root takes the place of the drive, and "home" and "anna" together are
    // replaced by a single "...".
    const QString unix = QStringLiteral("/home/anna/Dokumente/Rechnung.pdf");
    EXPECT_EQ(PfadAufBreiteKuerzen(unix, fm, fm.horizontalAdvance(QStringLiteral("/.../Dokumente/Rechnung.pdf"))),
              QStringLiteral("/.../Dokumente/Rechnung.pdf"));
}
