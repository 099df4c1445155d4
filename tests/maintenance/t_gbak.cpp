/*
 * Drives TGBak and the backup functions above it against a company database in a temporary
 * installation, partly with Firebird's own gbak and gfix, partly with shell scripts in their
 * place. A call of a fake leaves two log lines, the command and the account it got, so the tests
 * can check which tools ran and in what order. The tool operations report through the flag
 * Datenbankfehler and the lines in Log, which gather over the life of an object. A recurring check
 * is that the live database is unchanged after a failure.
 */
#include "MaintenanceFixture.h"
#include "FreshDatabase.h"
#include "SmallDisk.h"

#include "maintenance/uFO_DatensicherungDM.h"
#include "maintenance/uUN_GBak.h"
#include "maintenance/uUN_UpdateSicherung.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_FortschrittsAnzeige01.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DateiRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankWartung.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"

#include "platform/db/FbConnection.h"
#include "platform/os/Trash.h"

#include <QDir>
#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>

#include <optional>


#include <gtest/gtest.h>
#include <sys/stat.h>

using testsupport::readFile;

namespace {

// A value of its own, so that the password test can search the command lines for it without
// meeting it by chance.
const QString SysdbaKennwort = QStringLiteral("Geheim-SYSDBA");

class GBakTest : public ::testing::Test
{
protected:
    // The member inst is built before SetUp runs, so the global state exists by the time the
    // password is entered.
    void SetUp() override { Global()->glDatenbanken->dbZugang.sysdbaPassword = SysdbaKennwort; }
    const TDatenbank &firma() { return *Global()->glDatenbanken->dbHoleDatenbank(0); }
    // Finds out by trying: an attach that throws counts as offline. A damaged file gives false
    // too, so true also says that the file can be used as a database.
    bool online()
    {
        try {
            db::FbConnection c;
            c.attach(testsupport::embeddedParams(inst.databaseFile()));
            c.detach();
            return true;
        } catch (const std::exception &) {
            return false;
        }
    }
    // A file in the user-data folder, where the backups lie.
    void ablegen(const QString &name, const QByteArray &inhalt)
    {
        // userData() ends in a separator already, so the name is appended directly.
        QFile f(inst.userData() + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }
    // Counts the marked row, to tell which state of the data is live: 1 while the row is there, 0
    // after it was deleted or when the content comes from elsewhere.
    qint64 markiert()
    {
        return inst.count(QStringLiteral("SYS_SETTINGS_GLOBAL"), QStringLiteral("where ID = 4711 and SETTING_LABEL = 'Markiert'"));
    }

    MaintenanceInstallation inst;
};

// A gbak that copies its source to its target, as a backup and a restore of a good database do:
// "-b -v <db> <file>" and "-c -rep -v <file> <db>".
const QByteArray KopierendesGbak = "src=\"$3\"; dst=\"$4\"; [ \"$2\" = -rep ] && { src=\"$4\"; dst=\"$5\"; }\n"
                                   "cp \"$src\" \"$dst\"\n";

} // namespace

TEST_F(GBakTest, BackupAndRestoreCycleKeepsTheRowsAndLeavesNoCopies)
{
    // No fakes here: the installed gbak and gfix do the work, so equal counts mean that the rows
    // went into a backup file and came back.
    inst.execute(QStringLiteral("insert into SYS_SETTINGS_GLOBAL (ID, SETTING_LABEL) values (4711, 'Markiert')"));
    inst.execute(QStringLiteral("insert into SYS_BANKCODES (ID, BANKGROUP, BANKCODE, BIC) values (100, 1, 12345678, 'TESTDEFFXXX')"));
    const QStringList tabellen = {QStringLiteral("SYS_SETTINGS_GLOBAL"), QStringLiteral("BAS_USERS"),
                                  QStringLiteral("SYS_USER_RIGHTS"), QStringLiteral("SYS_BANKCODES")};
    QList<qint64> vorher;
    for (const QString &t : tabellen)
        vorher << inst.count(t);
    const QFileDevice::Permissions rechte = QFile::permissions(inst.databaseFile());

    EXPECT_EQ(DatenbankSichernUndZuruecksichern(0), 0);

    for (int i = 0; i < tabellen.size(); ++i)
        EXPECT_EQ(inst.count(tabellen[i]), vorher[i]) << tabellen[i].toStdString();
    EXPECT_EQ(markiert(), 1);
    // A cycle works with three helpers that must be gone at the end: the safety folder, the file
    // copy with Save appended, and the side file of the restore.
    EXPECT_FALSE(QDir(inst.safetyFolder()).exists());
    EXPECT_FALSE(QFile::exists(inst.databaseFile() + QStringLiteral("Save")));
    EXPECT_FALSE(QFile::exists(inst.databaseFile() + QStringLiteral(".restore")));
    // The restored file keeps the permissions of the live one.
    EXPECT_EQ(QFile::permissions(inst.databaseFile()), rechte);
}

// A company restored where no database lay yet (a new computer, a lost file): gbak makes its
// database 0660 whatever the umask; the program's local companies are their owner's alone.
TEST_F(GBakTest, ACompanyRestoredWhereNoDatabaseLayIsItsOwnersAlone)
{
    inst.execute(QStringLiteral("insert into SYS_SETTINGS_GLOBAL (ID, SETTING_LABEL) values (4711, 'Markiert')"));
    // One object writes the backup and another reads it. They meet through the number 0, which
    // leads both to the same file in the user-data folder.
    TGBak sicherung;
    sicherung.SetzeDatenbank(firma());
    sicherung.ErstelleSicherungsDatei(0, true);
    ASSERT_FALSE(sicherung.Datenbankfehler) << sicherung.Log.join('\n').toStdString();
    testsupport::TempFolder ordner;
    const QString neu = ordner.path() + QStringLiteral("/KOPUDB0.fdb");
    TGBak g;
    g.SetzeDatenbank(firma());
    // The path is changed after SetzeDatenbank, which sets it from the company's entry. The other
    // way round the restore would go to the live database.
    g.gbDatenbankPfad = neu;
    g.StelleSicherungWiederherBackup(0, true);
    ASSERT_FALSE(g.Datenbankfehler) << g.Log.join('\n').toStdString();
    ASSERT_TRUE(QFile::exists(neu));
    struct stat st {};
    // The mask used below drops the file type and keeps the permission and special bits, so the
    // comparison is exact and the 0660 that gbak gives would fail it.
    ASSERT_EQ(::stat(QFile::encodeName(neu).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, mode_t(0600));
}

TEST_F(GBakTest, SingleShutdownRefusesASecondAttachmentUntilOnline)
{
    TGBak g;
    g.SetzeDatenbank(firma());
    g.FahreDatenbankRunter(0, true);
    ASSERT_FALSE(g.Datenbankfehler) << g.Log.join('\n').toStdString();
    {
        // Single mode lets one attachment in, so the second attach must throw while the first is
        // open. The block ends both before gfix is called again.
        db::FbConnection erste, zweite;
        erste.attach(testsupport::embeddedParams(inst.databaseFile()));
        EXPECT_ANY_THROW(zweite.attach(testsupport::embeddedParams(inst.databaseFile())));
    }
    g.FahreDatenbankHoch(true);
    EXPECT_FALSE(g.Datenbankfehler) << g.Log.join('\n').toStdString();
    db::FbConnection erste, zweite;
    erste.attach(testsupport::embeddedParams(inst.databaseFile()));
    EXPECT_NO_THROW(zweite.attach(testsupport::embeddedParams(inst.databaseFile())));
    zweite.detach();
    erste.detach();
    // Bringing an online database online is no error.
    g.FahreDatenbankHoch(true);
    EXPECT_FALSE(g.Datenbankfehler) << g.Log.join('\n').toStdString();
}

TEST_F(GBakTest, ToolErrorsLeaveTheDatabaseAsItWasAndOnlyTheErrorPrefixCounts)
{
    inst.execute(QStringLiteral("insert into SYS_SETTINGS_GLOBAL (ID, SETTING_LABEL) values (4711, 'Markiert')"));
    struct Fall
    {
        const char *name;
        QByteArray gbak;
        std::uint8_t ergebnis;
    };
    // Most cases show one sign of failure on its own: an error line although the copy succeeds, an
    // exit code without a line, a signal, a missing file, an empty file. The last is the
    // counterpart: its line contains the word ERRORS but not the prefix with the colon, so the
    // result stays 0.
    const QList<Fall> faelle = {
        {"error line", "echo 'gbak: ERROR: kein Platz auf dem Datenträger'\n" + KopierendesGbak, 251},
        {"silent exit 1", "exit 1\n", 251},
        {"crash", "kill -SEGV $$\n", 251},
        {"backup without output file", "exit 0\n", 251},
        {"backup with an empty output file", ": > \"$4\"\nexit 0\n", 251},
        {"table named ERRORS", "echo 'gbak: writing data for table ERRORS'\n" + KopierendesGbak, 0},
    };
    for (const bool echtesGfix : {false, true}) {
        for (const Fall &f : faelle) {
            SCOPED_TRACE(std::string(f.name) + (echtesGfix ? " / real gfix" : " / fake gfix"));
            inst.fakeTool(QStringLiteral("gbak"), f.gbak);
            // With the fake gone, GfixProgramm falls back to the installed gfix, and the shutdown
            // and the return to online really happen.
            if (echtesGfix)
                QFile::remove(Global()->glPfade->pfGFixDatei + QStringLiteral("gfix"));
            else
                inst.fakeTool(QStringLiteral("gfix"), "exit 0\n");
            const QByteArray vorher = readFile(inst.databaseFile());
            QString pfad;
            // The path comes back even when the backup failed, so the caller can still hand it to
            // UpdateSicherungBeenden. With false as the last argument that call restores nothing
            // and clears the safety folder away.
            EXPECT_EQ(UpdateSicherungErstellen(pfad, 0), f.ergebnis);
            EXPECT_EQ(pfad, inst.userData() + QStringLiteral("UpdateDatensicherung/Backup0.fbk"));
            // The tools never touched the file: it is the one from before, byte for byte.
            if (!echtesGfix) {
                // Changing the shutdown mode writes to the header page of a Firebird database, so
                // the comparison byte by byte is kept to the rounds with the fake gfix.
                EXPECT_EQ(readFile(inst.databaseFile()), vorher);
            }
            EXPECT_TRUE(online());
            EXPECT_EQ(markiert(), 1);
            EXPECT_FALSE(QFile::exists(inst.databaseFile() + QStringLiteral("Save")));
            EXPECT_FALSE(QFile::exists(inst.databaseFile() + QStringLiteral(".restore")));
            EXPECT_TRUE(UpdateSicherungBeenden(pfad, 0, false));
            EXPECT_FALSE(QDir(inst.safetyFolder()).exists());
        }
    }
}

TEST_F(GBakTest, PasswordsReachTheToolsOnlyThroughTheEnvironment)
{
    inst.fakeTool(QStringLiteral("gfix"), "exit 0\n");
    inst.fakeTool(QStringLiteral("gbak"), KopierendesGbak);
    EXPECT_EQ(DatenbankSichernUndZuruecksichern(0), 0);
    const QStringList zeilen = QString::fromUtf8(readFile(inst.toolLog())).split('\n', Qt::SkipEmptyParts);
    // online, shutdown, backup, restore, validation, online; full shutdown, restore, validation, online.
    ASSERT_EQ(zeilen.size(), 20);
    const QString programm = DatabaseAccounts().programPassword;
    // Ten calls with two lines each make the 20 lines. Even indices hold the command and the
    // following odd one its environment, so zeilen[12] below is the seventh call, the full
    // shutdown.
    for (qsizetype i = 0; i + 1 < zeilen.size(); i += 2) {
        const QString &aufruf = zeilen[i];
        const QString &umgebung = zeilen[i + 1];
        EXPECT_FALSE(aufruf.contains(SysdbaKennwort) || aufruf.contains(programm)) << aufruf.toStdString();
        EXPECT_FALSE(aufruf.contains(QLatin1String("-pas")) || aufruf.contains(QLatin1String("-user"))) << aufruf.toStdString();
        // Firebird makes the user who restores a database its owner, so the two restores run as
        // FEROLT with the program's password, while the other eight calls run as SYSDBA.
        const bool wiederherstellen = aufruf.startsWith(QLatin1String("gbak -c"));
        EXPECT_EQ(umgebung, wiederherstellen ? QStringLiteral("user=FEROLT password=") + programm
                                             : QStringLiteral("user=SYSDBA password=") + SysdbaKennwort)
            << aufruf.toStdString();
    }
    const QString db = inst.databaseFile();
    const QString fbk = inst.userData() + QStringLiteral("UpdateDatensicherung/Backup0.fbk");
    EXPECT_EQ(zeilen[0], QStringLiteral("gfix -online ") + db);
    // Counted before: one who logged on since refuses the shutdown, nobody is thrown off.
    EXPECT_EQ(zeilen[2], QStringLiteral("gfix -shut single -attach 0 ") + db);
    // The backup is written beside the old one and renamed when whole.
    EXPECT_EQ(zeilen[4], QStringLiteral("gbak -b -v %1 %2.tmp").arg(db, fbk));
    // The restore writes a side file next to the database, and the validation that follows reads
    // that same file. The live database is the target of neither.
    EXPECT_EQ(zeilen[6], QStringLiteral("gbak -c -rep -v %1 %2.restore").arg(fbk, db));
    EXPECT_EQ(zeilen[8], QStringLiteral("gfix -v -full %1.restore").arg(db));
    EXPECT_EQ(zeilen[12], QStringLiteral("gfix -shut full -attach 0 ") + db);
}

TEST_F(GBakTest, EveryOutputLineReachesTheLogInOrder)
{
    // The script mixes both output channels, a line end with a carriage return and a last line
    // with no line end at all. They must arrive as plain lines in the order written, with nothing
    // held back at the end.
    inst.fakeTool(QStringLiteral("gbak"), "echo eins; echo zwei >&2; printf 'drei\\r\\n'; echo vier >&2; printf 'fünf'\n"
                                          "exit 3\n");
    TGBak g;
    g.SetzeDatenbank(firma());
    g.ErstelleSicherungsDatei(0, true);
    EXPECT_TRUE(g.Datenbankfehler);
    // An assertion, not an expectation, because Log[5] is read below and a shorter log would be
    // read past its end. The script prints five lines; the sixth is TGBak's own, for the exit code
    // 3.
    ASSERT_GE(g.Log.size(), 6);
    EXPECT_EQ(g.Log.mid(0, 5), (QStringList{"eins", "zwei", "drei", "vier", "fünf"}));
    EXPECT_TRUE(g.Log[5].startsWith(QLatin1String("gbak: ERROR:"))) << g.Log[5].toStdString();
    // Lower case is no error; Log and the flag gather over runs.
    inst.fakeTool(QStringLiteral("gfix"), "echo 'gfix: error in lower case'\n");
    g.FahreDatenbankHoch(true);
    // Still true from the failed backup above. The gfix run was no failure, as the new object h
    // shows with the same script.
    EXPECT_TRUE(g.Datenbankfehler);
    EXPECT_EQ(g.Log.last(), QStringLiteral("gfix: error in lower case"));
    TGBak h;
    h.SetzeDatenbank(firma());
    h.FahreDatenbankHoch(true);
    EXPECT_FALSE(h.Datenbankfehler);
}

TEST_F(GBakTest, ToolPaths)
{
    TGBak g;
    // With no gbak in the installation's own folder the path of the system is used.
    EXPECT_EQ(g.GBakProgramm(), QStringLiteral("/usr/bin/gbak"));
    const QString fake = inst.fakeTool(QStringLiteral("gbak"), "exit 0\n");
    TGBak h;
    EXPECT_EQ(h.GBakProgramm(), fake);
    // A file that is not executable does not count.
    QFile::setPermissions(fake, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(TGBak().GBakProgramm(), QStringLiteral("/usr/bin/gbak"));
    // A gfix preset by the caller stays; a blank one becomes the installation's.
    TGBak v;
    v.gbGfixExePfad = QStringLiteral("/opt/anderes/gfix");
    EXPECT_EQ(v.GfixProgramm(), QStringLiteral("/opt/anderes/gfix"));
    v.gbGfixExePfad = QStringLiteral("  ");
    EXPECT_EQ(v.GfixProgramm(), QStringLiteral("/usr/bin/gfix"));
}

namespace {

// The body of a tool that works for a while and, left to run its course, marks its end in the
// file: a tool ended before then never marks it.
QByteArray toolThatMarksItsEnd(const QString &mark, int seconds, const char *exit = "")
{
    return "sleep " + QByteArray::number(seconds) + " </dev/null >/dev/null 2>&1\ntouch '" + mark.toUtf8() + "'\n" + exit;
}

} // namespace

TEST_F(GBakTest, ARestoreCanBeCancelledAndLeavesTheDatabase)
{
    const testsupport::TempFolder marken;
    const QString ende = marken.file(QStringLiteral("gbak.ende"));
    inst.fakeTool(QStringLiteral("gbak"), toolThatMarksItsEnd(ende, 30));
    // StelleSicherungWiederher reads a file of this name, where the other restores read
    // Backup0.fbk. No checksum file lies beside it, and the restore goes ahead without one.
    ablegen(QStringLiteral("Database 0"), "backup");
    const QByteArray vorher = readFile(inst.databaseFile());
    TGBak g;
    g.SetzeDatenbank(firma());
    int abfragen = 0;
    // The callback is asked repeatedly while the restore is under way and says yes the third time.
    // A gbak that was waited out would take its 30 seconds and leave the mark, so the missing mark
    // shows that it was ended.
    g.StelleSicherungWiederher(0, true, [&] { return ++abfragen >= 3; });
    EXPECT_FALSE(QFile::exists(ende)) << "gbak was waited out, not cancelled";
    EXPECT_GE(abfragen, 3);
    EXPECT_TRUE(g.Datenbankfehler);
    EXPECT_EQ(readFile(inst.databaseFile()), vorher);
    EXPECT_FALSE(QFile::exists(inst.databaseFile() + QStringLiteral(".restore")));
}

TEST_F(GBakTest, AFailedRestoreFromTheCopyKeepsTheSafetyFolder)
{
    inst.fakeTool(QStringLiteral("gfix"), "exit 0\n");
    inst.fakeTool(QStringLiteral("gbak"), KopierendesGbak);
    QString pfad;
    ASSERT_EQ(UpdateSicherungErstellen(pfad, 0), 0);
    ASSERT_TRUE(QFile::exists(pfad));
    inst.fakeTool(QStringLiteral("gbak"), "echo 'gbak: ERROR: Datei defekt'; exit 1\n");
    // A failed restore answers false and must keep the copy, which may be the last good state of
    // the company. The second attempt reads the same file with a working gbak, and its success
    // clears the folder.
    EXPECT_FALSE(UpdateSicherungBeenden(pfad, 0, true));
    EXPECT_TRUE(QFile::exists(pfad));
    EXPECT_TRUE(online());
    inst.fakeTool(QStringLiteral("gbak"), KopierendesGbak);
    EXPECT_TRUE(UpdateSicherungBeenden(pfad, 0, true));
    EXPECT_FALSE(QDir(inst.safetyFolder()).exists());
}

TEST_F(GBakTest, NumberOutOfRangeAndRemoteFileOperations)
{
    inst.fakeTool(QStringLiteral("gbak"), "exit 0\n");
    inst.fakeTool(QStringLiteral("gfix"), "exit 0\n");
    const QByteArray vorher = readFile(inst.databaseFile());
    // With a single company 0 is the one valid number, so both 1 and -1 are refused. The missing
    // tool log shows that no tool had been started by then.
    EXPECT_EQ(DatenbankSichernUndZuruecksichern(1), 254);
    EXPECT_EQ(DatenbankSichernUndZuruecksichern(-1), 254);
    EXPECT_FALSE(UpdateSicherungBeenden(QString(), 5, true));
    EXPECT_FALSE(UpdateSicherungBeenden(QString(), 5, false));
    EXPECT_FALSE(QFile::exists(inst.toolLog()));
    EXPECT_FALSE(QDir(inst.safetyFolder()).exists());

    TGBak g;
    // false stands for a database on a server, where a copy on file level is passed over. The
    // answer 1 keeps this apart from 0 for done and from the failures 253 and 254.
    EXPECT_EQ(g.SichereDatenbankAufDateiebene(false, 0), 1);
    EXPECT_EQ(g.StelleDatenAufDateiebeneWiederher(false, 0), 1);
    EXPECT_FALSE(QFile::exists(inst.databaseFile() + QStringLiteral("Save")));
    // Without a copy the database is not removed.
    EXPECT_EQ(g.StelleDatenAufDateiebeneWiederher(true, 0), 253);
    // A database file that is not there is not copied.
    TGBak ohne;
    ohne.gbDatenbankPfad = inst.databaseFile() + QStringLiteral("fehlt");
    EXPECT_EQ(ohne.SichereDatenbankAufDateiebene(true, 99), 254);
    EXPECT_FALSE(QFile::exists(ohne.gbDatenbankPfad + QStringLiteral("Save")));
    EXPECT_EQ(readFile(inst.databaseFile()), vorher);
    EXPECT_EQ(TGBak::GetFileSize(inst.databaseFile() + QStringLiteral("fehlt")), -1);
    EXPECT_EQ(TGBak::GetFileSize(inst.databaseFile()), vorher.size());
}

TEST_F(GBakTest, TheFileCopyReplacesAnOlderOneAndGoesBack)
{
    const QString save = inst.databaseFile() + QStringLiteral("Save");
    // The older copy has a content of its own, so that the comparison below shows whether it was
    // replaced.
    QFile alt(save);
    ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
    alt.write("alte Kopie");
    alt.close();
    const QByteArray vorher = readFile(inst.databaseFile());
    TGBak g;
    // SetzeDatenbank was not called on this object; the number 0 alone leads to the company's
    // file.
    EXPECT_EQ(g.SichereDatenbankAufDateiebene(true, 0), 0);
    EXPECT_EQ(readFile(save), vorher);
    // The older copy went to the trash.
    EXPECT_TRUE(QFile::exists(inst.trash() + QStringLiteral("/files/KOPUDB0.fdbSave")));
    QFile db(inst.databaseFile());
    ASSERT_TRUE(db.open(QIODevice::WriteOnly | QIODevice::Truncate));
    db.write("verdorben");
    db.close();
    // A trash that cannot be made (its folder would lie below a file): the damaged database and the copy stay.
    Trash::setFolder(inst.databaseFile() + QStringLiteral("/Papierkorb"));
    EXPECT_EQ(g.StelleDatenAufDateiebeneWiederher(true, 0), 254);
    Trash::setFolder(inst.trash());
    EXPECT_EQ(readFile(inst.databaseFile()), QByteArray("verdorben"));
    EXPECT_EQ(readFile(save), vorher);
    EXPECT_EQ(g.StelleDatenAufDateiebeneWiederher(true, 0), 0);
    EXPECT_EQ(readFile(inst.databaseFile()), vorher);
    EXPECT_FALSE(QFile::exists(save));
    EXPECT_TRUE(online());
    // The place of the copy is taken by a folder that cannot go to the trash: the copy fails.
    ASSERT_TRUE(QDir().mkpath(save + QStringLiteral("/belegt")));
    const QByteArray jetzt = readFile(inst.databaseFile());
    Trash::setFolder(inst.databaseFile() + QStringLiteral("/Papierkorb"));
    // Each failure has its own code: 253 when the place of the copy cannot be cleared, 254 in the
    // test above when the file to be copied does not exist.
    EXPECT_EQ(g.SichereDatenbankAufDateiebene(true, 0), 253);
    Trash::setFolder(inst.trash());
    EXPECT_TRUE(QFileInfo(save + QStringLiteral("/belegt")).isDir());
    EXPECT_EQ(readFile(inst.databaseFile()), jetzt);
}

TEST(GBakRemote, TheAddressCarriesThePortOfTheServerEntry)
{
    MaintenanceInstallation inst({{0, QStringLiteral("Lokal")}, {1, QStringLiteral("Netz"), true, QStringLiteral("db.example")}});
    TDatenbanken &d = *Global()->glDatenbanken;
    ASSERT_EQ(d.dbAnzahl, 2);
    TDatenbank &netz = *d.dbHoleDatenbank(1);
    TGBak g;
    g.SetzeDatenbank(netz);
    // The address is built as server, slash, port, colon and path. The entry above names no port,
    // and 6514 is used for it.
    EXPECT_EQ(g.DatenbankAdresse(false), QStringLiteral("db.example/6514:") + inst.installation().databaseFile(1));
    // SetzeDatenbank takes the port over from the server entry, so it has to be called again
    // before the address shows the change.
    netz.dbServer->dbsServerPort = QStringLiteral("3051");
    g.SetzeDatenbank(netz);
    EXPECT_EQ(g.DatenbankAdresse(false), QStringLiteral("db.example/3051:") + inst.installation().databaseFile(1));
    EXPECT_EQ(g.SichereDatenbankAufDateiebene(false, 1), 1);
    EXPECT_EQ(g.StelleDatenAufDateiebeneWiederher(false, 1), 1);
    TGBak lokal;
    lokal.SetzeDatenbank(*d.dbHoleDatenbank(0));
    // For a local database the address is the plain file path, without server and port.
    EXPECT_EQ(lokal.DatenbankAdresse(true), inst.databaseFile());
    EXPECT_TRUE(lokal.gbServerName.isEmpty());
}

TEST_F(GBakTest, WithoutTheShutdownNothingIsCopiedOrReplaced)
{
    // Refuses each shutdown and lets the other modes pass. The message has no error prefix, so the
    // exit code 1 alone makes it a failure.
    inst.fakeTool(QStringLiteral("gfix"), "[ \"$1\" = -shut ] && { echo 'database in use'; exit 1; }\nexit 0\n");
    inst.fakeTool(QStringLiteral("gbak"), KopierendesGbak);
    const QByteArray vorher = readFile(inst.databaseFile());
    QString pfad;
    TSicherungsFolge folge;
    // The third argument takes the reasons apart from the code 251, so that a caller can tell a
    // logged-on user from another cause.
    EXPECT_EQ(UpdateSicherungErstellen(pfad, 0, &folge), 251);
    // Nobody else can hold a local company: the refusal is not put down to another user.
    EXPECT_FALSE(folge.AndereAngemeldet);
    EXPECT_FALSE(folge.Ursache.contains(QStringLiteral("Inzwischen"))) << folge.Ursache.toStdString();
    EXPECT_EQ(readFile(inst.databaseFile()), vorher);
    EXPECT_FALSE(QFile::exists(inst.databaseFile() + QStringLiteral("Save")));
    const QString aufrufe = QString::fromUtf8(readFile(inst.toolLog()));
    EXPECT_FALSE(aufrufe.contains(QLatin1String("gbak "))) << aufrufe.toStdString();
    // The way out brings the database online all the same.
    EXPECT_TRUE(aufrufe.trimmed().section(QLatin1Char('\n'), -2, -2).startsWith(QLatin1String("gfix -online")))
        << aufrufe.toStdString();
    // The restore from the copy does not replace a file whose full shutdown failed.
    EXPECT_FALSE(UpdateSicherungBeenden(pfad, 0, true));
    EXPECT_FALSE(QString::fromUtf8(readFile(inst.toolLog())).contains(QLatin1String("gbak ")));
}

namespace {

// A real backup of the company's database, with its checksum file.
QString echteSicherung(TGBak &g)
{
    g.ErstelleSicherungsDatei(0, true);
    // ASSERT cannot be used in a function that returns a value, so a failed backup is reported
    // here and the path is returned all the same.
    EXPECT_FALSE(g.Datenbankfehler) << g.Log.join('\n').toStdString();
    return g.SicherungsDatei(0);
}

} // namespace

TEST_F(GBakTest, ABackupOnAFullDiskKeepsThePreviousOneAndLeavesNoPartialFile)
{
    testsupport::SmallDisk platte(20);
    if (!platte.mounted())
        GTEST_SKIP() << "a tmpfs can only be mounted as root";
    TGBak g;
    g.SetzeDatenbank(firma());
    // Moves the backups to the small disk while the database stays where it is, so that it is the
    // backup that runs out of room.
    g.gbBenutzerDaten = platte.folder();
    const QString alt = echteSicherung(g);
    const QByteArray alteSicherung = readFile(alt);
    const QByteArray altePruefsumme = readFile(PruefsummenDatei(alt));
    ASSERT_FALSE(alteSicherung.isEmpty());
    // The filling is measured by the size of the first backup, because the new one is written
    // beside the old one and has to run out of room there.
    platte.fill(alteSicherung.size() / 4);

    TGBak voll;
    voll.SetzeDatenbank(firma());
    voll.gbBenutzerDaten = platte.folder();
    voll.ErstelleSicherungsDatei(0, true);
    EXPECT_TRUE(voll.Datenbankfehler);
    EXPECT_EQ(readFile(alt), alteSicherung);
    EXPECT_EQ(readFile(PruefsummenDatei(alt)), altePruefsumme);
    // The list must match exactly: the old backup, its checksum and the filling, but no
    // Backup0.fbk.tmp left by the failed run.
    EXPECT_EQ(QDir(platte.folder()).entryList(QDir::Files | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("Backup0.fbk"), QStringLiteral("Backup0.fbk.sha256"), QStringLiteral("fuellung")}));
    // The kept backup still restores.
    QFile::remove(platte.folder() + QStringLiteral("fuellung"));
    TGBak zurueck;
    zurueck.SetzeDatenbank(firma());
    zurueck.gbBenutzerDaten = platte.folder();
    zurueck.StelleSicherungWiederherBackup(0, true);
    EXPECT_FALSE(zurueck.Datenbankfehler) << zurueck.Log.join('\n').toStdString();
}

TEST_F(GBakTest, ADamagedBackupIsRefusedByItsChecksumAndTheDatabaseStays)
{
    inst.execute(QStringLiteral("insert into SYS_SETTINGS_GLOBAL (ID, SETTING_LABEL) values (4711, 'Markiert')"));
    TGBak g;
    g.SetzeDatenbank(firma());
    const QString datei = echteSicherung(g);
    const QByteArray summe = readFile(PruefsummenDatei(datei));
    // The layout is the one sha256sum reads: digest, two blanks, file name and line end.
    EXPECT_EQ(summe, Sha256Pruefsumme(datei) + "  Backup0.fbk\n");
    QByteArray inhalt = readFile(datei);
    // With more than three blocks of 4096 bytes, the block changed from the middle onwards lies
    // inside the file.
    ASSERT_GT(inhalt.size(), 3 * 4096);
    // Inverting all bits is sure to change each byte and leaves the size as it was, so the damage
    // cannot be noticed by the length of the file.
    for (int i = 0; i < 4096; ++i)
        inhalt[inhalt.size() / 2 + i] = char(~inhalt[inhalt.size() / 2 + i]);
    {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(inhalt);
    }
    // The backup contains the row and the live database no longer does, so a restore that went
    // through would show as a count of 1.
    inst.execute(QStringLiteral("delete from SYS_SETTINGS_GLOBAL where ID = 4711"));
    const QByteArray vorher = readFile(inst.databaseFile());
    TGBak r;
    r.SetzeDatenbank(firma());
    r.StelleSicherungWiederherBackup(0, true);
    EXPECT_TRUE(r.Datenbankfehler);
    EXPECT_TRUE(r.Log.join('\n').contains(QStringLiteral("Prüfsumme stimmt nicht"))) << r.Log.join('\n').toStdString();
    EXPECT_EQ(readFile(inst.databaseFile()), vorher);
    EXPECT_EQ(markiert(), 0);
    EXPECT_FALSE(QFile::exists(inst.databaseFile() + QStringLiteral(".restore")));
}

TEST_F(GBakTest, ARestoredDatabaseWithValidationErrorsDoesNotReplaceTheLiveOne)
{
    // gbak "restores" a file whose pages are broken; gfix -v -full finds it.
    inst.fakeTool(QStringLiteral("gbak"), "src=\"$4\"; dst=\"$5\"\n"
                                          "head -c 3072000 /dev/urandom > \"$dst\"\n");
    // This gfix ends with 0 in spite of the errors it lists, so the summary text has to be
    // recognised. It prints that for -v and passes the shutdown and the online mode quietly.
    inst.fakeTool(QStringLiteral("gfix"), "[ \"$1\" = -v ] && { echo 'Summary of validation errors'; echo '	Number of record level errors	: 3'; }\nexit 0\n");
    ablegen(QStringLiteral("Backup0.fbk"), "eine Sicherung ohne Prüfsummendatei");
    const QByteArray vorher = readFile(inst.databaseFile());
    TGBak g;
    g.SetzeDatenbank(firma());
    g.StelleSicherungWiederherBackup(0, true);
    EXPECT_TRUE(g.Datenbankfehler);
    EXPECT_EQ(readFile(inst.databaseFile()), vorher);
    EXPECT_FALSE(QFile::exists(inst.databaseFile() + QStringLiteral(".restore")));
    const QString aufrufe = QString::fromUtf8(readFile(inst.toolLog()));
    EXPECT_TRUE(aufrufe.contains(QStringLiteral("gfix -v -full ") + inst.databaseFile() + QStringLiteral(".restore")))
        << aufrufe.toStdString();
}

TEST_F(GBakTest, TruncatedBackupsAndHangingToolsEndAsFailuresWithinTheTimeLimit)
{
    const qint64 grund = WerkzeugZeitlimitGrundMs;
    // The real gbak is judged by what it does, never by whether it ended before a short limit: a busy
    // machine starts it slowly, and a gbak left waiting for an input would still reach this one.
    WerkzeugZeitlimitGrundMs = 120000;
    // The base limit is global to the process, so a guard puts it back even when an assertion ends
    // the test early.
    const auto zurueck = qScopeGuard([grund] { WerkzeugZeitlimitGrundMs = grund; });
    TGBak g;
    g.SetzeDatenbank(firma());
    const QString datei = echteSicherung(g);
    const QByteArray ganz = readFile(datei);
    const QByteArray vorher = readFile(inst.databaseFile());
    struct Fall
    {
        const char *name;
        QByteArray inhalt;
    };
    // gbak asks for the next volume of a cut backup; the answer is the end of its input.
    for (const Fall &f : {Fall{"half", ganz.left(ganz.size() / 2)}, Fall{"100 bytes", ganz.left(100)}}) {
        SCOPED_TRACE(f.name);
        // The cut files go into a new folder without a checksum file, so that the damage has to be
        // found by gbak and not by comparing checksums.
        testsupport::TempFolder ordner;
        const QString kurz = ordner.write(QStringLiteral("Database 0"), f.inhalt);
        TGBak r;
        r.SetzeDatenbank(firma());
        // File names are appended to gbBenutzerDaten directly, so it needs the slash at its end.
        r.gbBenutzerDaten = ordner.path() + QLatin1Char('/');
        r.StelleSicherungWiederher(0, true);
        EXPECT_TRUE(r.Datenbankfehler);
        // gbak failed by itself: it was not left waiting for an input until its limit.
        EXPECT_FALSE(r.Log.join('\n').contains(QStringLiteral("Zeitlimit"))) << r.Log.join('\n').toStdString();
        EXPECT_EQ(readFile(inst.databaseFile()), vorher);
    }
    // A tool that hangs for good is ended at its limit, with its last lines in the log.
    WerkzeugZeitlimitGrundMs = 4000;
    const testsupport::TempFolder marken;
    const QString ende = marken.file(QStringLiteral("gbak.ende"));
    // The line is printed before the script goes to sleep, so it is the tool's last output and has
    // to turn up in the message about the limit.
    inst.fakeTool(QStringLiteral("gbak"), "echo 'gbak: restoring data for table BAS_USERS'\n" + toolThatMarksItsEnd(ende, 60));
    testsupport::TempFolder ordner;
    ordner.write(QStringLiteral("Database 0"), "klein");
    TGBak h;
    h.SetzeDatenbank(firma());
    h.gbBenutzerDaten = ordner.path() + QLatin1Char('/');
    h.StelleSicherungWiederher(0, true);
    EXPECT_FALSE(QFile::exists(ende)) << "the hanging tool was waited out";
    EXPECT_TRUE(h.Datenbankfehler);
    ASSERT_FALSE(h.Log.isEmpty());
    EXPECT_TRUE(h.Log.last().startsWith(QStringLiteral("gbak: ERROR: Das Programm hat sein Zeitlimit"))) << h.Log.last().toStdString();
    EXPECT_TRUE(h.Log.last().contains(QStringLiteral("restoring data for table BAS_USERS")));
    EXPECT_EQ(readFile(inst.databaseFile()), vorher);
    EXPECT_FALSE(QFile::exists(inst.databaseFile() + QStringLiteral(".restore")));
}

TEST_F(GBakTest, AShutdownIsNotedUntilTheDatabaseIsOnlineAndFailuresCount)
{
    inst.fakeTool(QStringLiteral("gfix"), "exit 0\n");
    TGBak g;
    g.SetzeDatenbank(firma());
    ASSERT_FALSE(g.gbWartungsVermerk.isEmpty());
    g.FahreDatenbankRunter(0, true);
    EXPECT_TRUE(QFile::exists(g.gbWartungsVermerk));
    // The note begins with the process number of the program that shut the database down, on a
    // line of its own.
    EXPECT_TRUE(readFile(g.gbWartungsVermerk).startsWith(QByteArray::number(QCoreApplication::applicationPid()) + '\n'));
    // An online that fails keeps the note.
    inst.fakeTool(QStringLiteral("gfix"), "echo 'gfix: ERROR: lock time-out on wait transaction'; exit 1\n");
    g.FahreDatenbankHoch(true);
    EXPECT_TRUE(g.Datenbankfehler);
    EXPECT_TRUE(QFile::exists(g.gbWartungsVermerk));
    inst.fakeTool(QStringLiteral("gfix"), "exit 0\n");
    g.FahreDatenbankHoch(true);
    EXPECT_FALSE(QFile::exists(g.gbWartungsVermerk));
    // A database that is online already (gfix refuses the mode, without an error line) clears it too.
    TGBak h;
    h.SetzeDatenbank(firma());
    h.FahreDatenbankRunter(0, true);
    ASSERT_TRUE(QFile::exists(h.gbWartungsVermerk));
    // An exit code of 1 makes a shutdown or a backup fail. For online this answer means that the
    // aim is reached already, so the flag stays false and the note goes.
    inst.fakeTool(QStringLiteral("gfix"), "echo 'Target shutdown mode is invalid for database'\nexit 1\n");
    h.FahreDatenbankHoch(true);
    EXPECT_FALSE(h.Datenbankfehler) << h.Log.join('\n').toStdString();
    EXPECT_FALSE(QFile::exists(h.gbWartungsVermerk));
}

TEST_F(GBakTest, ABackupThatCannotTakeItsPlaceOrItsChecksumIsAFailure)
{
    inst.fakeTool(QStringLiteral("gbak"), KopierendesGbak);
    TGBak g;
    g.SetzeDatenbank(firma());
    // The place of the backup is taken by a folder: the rename fails.
    QDir().mkpath(g.SicherungsDatei(0) + QStringLiteral("/belegt"));
    g.ErstelleSicherungsDatei(0, true);
    EXPECT_TRUE(g.Datenbankfehler);
    EXPECT_TRUE(g.Log.last().contains(QStringLiteral("konnte nicht ersetzt werden"))) << g.Log.last().toStdString();
    EXPECT_FALSE(QFile::exists(g.SicherungsDatei(0) + QStringLiteral(".tmp")));
    // Frees the place again, so that the second object gets past the rename and fails at the
    // checksum.
    QDir(g.SicherungsDatei(0)).removeRecursively();
    // The checksum's temporary file cannot be written.
    QDir().mkpath(PruefsummenDatei(g.SicherungsDatei(0)) + QStringLiteral(".tmp/belegt"));
    TGBak h;
    h.SetzeDatenbank(firma());
    // The checksum is written to a .tmp file first, and a folder now lies there. A backup without
    // its checksum is not kept either: the file is gone afterwards, although gbak itself
    // succeeded.
    h.ErstelleSicherungsDatei(0, true);
    EXPECT_TRUE(h.Datenbankfehler);
    EXPECT_FALSE(QFile::exists(h.SicherungsDatei(0)));
}

TEST_F(GBakTest, TheProgressWindowsCancelEndsARun)
{
    const testsupport::TempFolder marken;
    const QString ende = marken.file(QStringLiteral("gbak.ende"));
    inst.fakeTool(QStringLiteral("gbak"), toolThatMarksItsEnd(ende, 30));
    FortschrittsAnzeigeStarten(QStringLiteral("Datensicherung"), QStringLiteral("Sichern..."), true, 0, false);
    TFO_FortschrittsAnzeige01 *fenster = FortschrittsAnzeigeFenster();
    ASSERT_NE(fenster, nullptr);
    EXPECT_FALSE(fenster->cancelVisible());
    bool sichtbar = false;
    // The timer can fire only because ErstelleSicherungsDatei handles events while gbak runs, and
    // 300 ms fall well into gbak's 30 seconds. The state of the button is kept in a variable,
    // since it is visible during the run and hidden before and after it.
    QTimer::singleShot(300, [&] {
        sichtbar = fenster->cancelVisible();
        fenster->ActionAbbrechen->trigger();
    });
    TGBak g;
    g.SetzeDatenbank(firma());
    g.ErstelleSicherungsDatei(0, true);
    EXPECT_FALSE(QFile::exists(ende)) << "gbak was waited out, not cancelled";
    EXPECT_TRUE(sichtbar);
    EXPECT_TRUE(g.Datenbankfehler);
    EXPECT_TRUE(g.Log.join('\n').contains(QStringLiteral("abgebrochen")));
    EXPECT_FALSE(fenster->cancelVisible());
    FortschrittsAnzeigeBeenden();
}

TEST_F(GBakTest, ARestoreWithoutAUsableBackupRestoreOrServerPathFailsAndKeepsTheDatabase)
{
    struct Fall
    {
        const char *name;
        std::optional<QByteArray> sicherung; // the content of Backup0.fbk; none: no file
        QByteArray gbak;
        bool lokal;
        // Tells whether a tool may start at all. A missing backup, an empty one and a server path
        // without a folder must be refused before that; a single byte is enough to be handed to
        // gbak.
        bool gbakLaeuft;
    };
    const QList<Fall> faelle = {
        {"missing backup", std::nullopt, KopierendesGbak, true, false},
        {"empty backup", QByteArray(), KopierendesGbak, true, false},
        {"one-byte backup reaches gbak", QByteArray(1, 'x'), "echo 'gbak: ERROR: expected backup description record'\nexit 1\n",
         true, true},
        {"restore writes an empty database", QByteArray(100, 'x'), ": > \"$5\"\nexit 0\n", true, true},
        {"server path without a folder", QByteArray(100, 'x'), KopierendesGbak, false, false},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        // The log is removed in each round because its mere existence serves as the sign that a
        // tool ran.
        QFile::remove(inst.toolLog());
        QFile::remove(inst.userData() + QStringLiteral("Backup0.fbk"));
        if (f.sicherung)
            ablegen(QStringLiteral("Backup0.fbk"), *f.sicherung);
        inst.fakeTool(QStringLiteral("gbak"), f.gbak);
        inst.fakeTool(QStringLiteral("gfix"), "exit 0\n");
        const QByteArray vorher = readFile(inst.databaseFile());
        TGBak g;
        g.SetzeDatenbank(firma());
        if (!f.lokal) {
            // Turns the local company into one on a server, with a path that has no folder part.
            // The path is set after SetzeDatenbank, so it is not overwritten.
            g.gbServerName = QStringLiteral("localhost");
            g.gbDatenbankPfad = QStringLiteral("KOPUDB0");
        }
        g.StelleSicherungWiederherBackup(0, f.lokal);
        EXPECT_TRUE(g.Datenbankfehler);
        EXPECT_EQ(QFile::exists(inst.toolLog()), f.gbakLaeuft);
        EXPECT_EQ(readFile(inst.databaseFile()), vorher);
        EXPECT_FALSE(QFile::exists(inst.databaseFile() + QStringLiteral(".restore")));
    }
}

TEST_F(GBakTest, AnUpdateBackupMakesItsFolderWhenItIsMissing)
{
    inst.fakeTool(QStringLiteral("gbak"), KopierendesGbak);
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    TGBak g;
    g.SetzeDatenbank(firma());
    // The folder Neu does not exist yet, and UpdateDatensicherung below it does not either, so two
    // levels have to be made.
    g.gbBenutzerDaten = ordner.path() + QStringLiteral("/Neu/");
    g.ErstelleUpdateSicherungsDatei(0, true);
    EXPECT_FALSE(g.Datenbankfehler) << g.Log.join('\n').toStdString();
    const QString datei = ordner.path() + QStringLiteral("/Neu/UpdateDatensicherung/Backup0.fbk");
    EXPECT_EQ(g.UpdateSicherungsDatei(0), datei);
    // The fake copies the database, so the equal size shows that the whole file arrived under its
    // final name.
    EXPECT_EQ(QFileInfo(datei).size(), QFileInfo(inst.databaseFile()).size());
    EXPECT_TRUE(QFileInfo::exists(PruefsummenDatei(datei)));
    // And it comes back from there.
    inst.fakeTool(QStringLiteral("gfix"), "exit 0\n");
    EXPECT_EQ(g.StelleUpdateSicherungWiederher(0, true), 0);
    EXPECT_FALSE(g.Datenbankfehler) << g.Log.join('\n').toStdString();
    EXPECT_TRUE(QString::fromUtf8(readFile(inst.toolLog())).contains(datei)) << readFile(inst.toolLog()).toStdString();
}

TEST_F(GBakTest, AToolThatWritesNoBackupIsAFailureAndTheOldBackupStays)
{
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    const QString datei = ordner.path() + QStringLiteral("/Backup0.fbk");
    ASSERT_TRUE(DateiInhaltErsetzen(datei, "alte Sicherung"));
    // Both scripts end with 0, one without writing a file and one with an empty file, so the exit
    // code cannot tell and the file has to be looked at. touch leaves the content of an existing
    // file alone, so a .tmp left from earlier would pass as a new backup unless it is cleared
    // first.
    for (const char *gbak : {"exit 0\n", "touch \"$4\"\n"}) {
        SCOPED_TRACE(gbak);
        inst.fakeTool(QStringLiteral("gbak"), gbak);
        // The half-written file of a broken-off run is never taken for the new backup.
        ASSERT_TRUE(DateiInhaltErsetzen(datei + QStringLiteral(".tmp"), "abgebrochene Sicherung"));
        TGBak g;
        g.SetzeDatenbank(firma());
        g.gbBenutzerDaten = ordner.path() + QStringLiteral("/");
        g.ErstelleSicherungsDatei(0, true);
        EXPECT_TRUE(g.Datenbankfehler);
        EXPECT_TRUE(g.Log.join('\n').contains(QStringLiteral("fehlt oder ist leer"))) << g.Log.join('\n').toStdString();
        EXPECT_EQ(readFile(datei), QByteArray("alte Sicherung"));
        // The list also rules out a checksum file: the old backup had none, and a failed run must
        // not add one.
        EXPECT_EQ(QDir(ordner.path()).entryList(QDir::Files), QStringList{QStringLiteral("Backup0.fbk")});
    }
    // Any output is a backup, one byte too: it takes the old one's place, with its checksum.
    inst.fakeTool(QStringLiteral("gbak"), "printf 'x' > \"$4\"\n");
    TGBak g;
    g.SetzeDatenbank(firma());
    g.gbBenutzerDaten = ordner.path() + QStringLiteral("/");
    g.ErstelleSicherungsDatei(0, true);
    EXPECT_FALSE(g.Datenbankfehler) << g.Log.join('\n').toStdString();
    EXPECT_EQ(readFile(datei), QByteArray("x"));
    EXPECT_EQ(readFile(PruefsummenDatei(datei)), Sha256Pruefsumme(datei) + "  Backup0.fbk\n");
}

TEST_F(GBakTest, ASideFileLeftByAnEarlierRestoreIsNeverTakenForANewOne)
{
    // A gbak that reports success but writes nothing; the side file of a broken-off run lies there.
    inst.fakeTool(QStringLiteral("gbak"), "exit 0\n");
    inst.fakeTool(QStringLiteral("gfix"), "exit 0\n");
    ablegen(QStringLiteral("Backup0.fbk"), "eine Sicherung ohne Prüfsummendatei");
    // The restore writes to this name, so what an earlier run left there would look like a
    // restored database when gbak writes nothing.
    const QString seite = inst.databaseFile() + QStringLiteral(".restore");
    ASSERT_TRUE(DateiInhaltErsetzen(seite, "alte Seitendatei"));
    const QByteArray vorher = readFile(inst.databaseFile());
    TGBak g;
    g.SetzeDatenbank(firma());
    g.StelleSicherungWiederherBackup(0, true);
    EXPECT_TRUE(g.Datenbankfehler);
    EXPECT_TRUE(g.Log.join('\n').contains(QStringLiteral("fehlt oder ist leer"))) << g.Log.join('\n').toStdString();
    EXPECT_EQ(readFile(inst.databaseFile()), vorher);
    EXPECT_FALSE(QFile::exists(seite));
}

TEST_F(GBakTest, AFullShutdownRefusesEveryAttachmentUntilOnline)
{
    TGBak g;
    g.SetzeDatenbank(firma());
    EXPECT_EQ(g.FahreDatenbankRunterFull(0, true), 0);
    ASSERT_FALSE(g.Datenbankfehler) << g.Log.join('\n').toStdString();
    // Full mode shuts out the one attachment that single mode would still let in, so online() with
    // its single attach is enough to show it.
    EXPECT_FALSE(online());
    EXPECT_EQ(g.FahreDatenbankHoch(true), 0);
    EXPECT_FALSE(g.Datenbankfehler) << g.Log.join('\n').toStdString();
    EXPECT_TRUE(online());
}

TEST_F(GBakTest, AToolThatCannotStartIsAFailureNamingIt)
{
    TGBak g;
    g.SetzeDatenbank(firma());
    g.gbGfixExePfad = QStringLiteral("/opt/anderes/gfix");
    // The preset path has no program behind it. The call still answers 0; the failure shows in the
    // flag and in a line that TGBak writes in the form of a tool's own error.
    EXPECT_EQ(g.FahreDatenbankRunter(0, true), 0);
    EXPECT_TRUE(g.Datenbankfehler);
    EXPECT_TRUE(g.Log.join('\n').contains(QStringLiteral("gfix: ERROR: Das Programm \"/opt/anderes/gfix\" konnte nicht gestartet werden.")))
        << g.Log.join('\n').toStdString();
    // gfix never ran, so the database was not shut down.
    EXPECT_TRUE(online());
}

TEST(GBakRemote, WithoutAProgramStateTheEntrysPathIsTakenAsALocalFile)
{
    MaintenanceInstallation inst({{0, QStringLiteral("Lokal")}, {1, QStringLiteral("Netz"), true, QStringLiteral("db.example")}});
    const TDatenbank &netz = *Global()->glDatenbanken->dbHoleDatenbank(1);
    TGBak g;
    g.SetzeDatenbank(netz);
    ASSERT_EQ(g.gbServerName, QStringLiteral("db.example"));
    // Just the pointer to the global state is taken away; the object itself lives on, so the
    // reference netz stays valid. The guard is declared after inst and therefore runs before it is
    // destroyed, so the installation ends with its state in place.
    TGlobal *global = Global();
    setGlobal(nullptr);
    const auto zurueck = qScopeGuard([global] { setGlobal(global); });
    // The same object set again: nothing of the server entry before stays.
    g.SetzeDatenbank(netz);
    EXPECT_TRUE(g.gbServerName.isEmpty());
    EXPECT_EQ(g.gbDatenbankPfad, netz.dbDatenbankPfad);
    EXPECT_EQ(g.DatenbankAdresse(true), netz.dbDatenbankPfad);
}

TEST_F(GBakTest, ARemoteRestoreProvesTheBackupInASideDatabaseBesideTheLiveOne)
{
    // No server listens on port 1: the tools are fakes, the side database cannot be dropped afterwards.
    const QString server = QStringLiteral("localhost/1:");
    struct Pfad
    {
        const char *live;
        const char *seite;
    };
    // The mark goes in front of the last extension of the file name: KOPUDB0.alt.fdb becomes
    // KOPUDB0.alt_PRUEFUNG.fdb. A dot in the folder does not count, so /srv/ferolt.d/KOPUDB0 gets
    // the mark appended at its end.
    const QList<Pfad> pfade = {
        {"/srv/ferolt/KOPUDB0.fdb", "/srv/ferolt/KOPUDB0_PRUEFUNG.fdb"},
        {"/srv/ferolt.d/KOPUDB0", "/srv/ferolt.d/KOPUDB0_PRUEFUNG"},
        {"/srv/ferolt/KOPUDB0.alt.fdb", "/srv/ferolt/KOPUDB0.alt_PRUEFUNG.fdb"},
        {"/KOPUDB0.fdb", "/KOPUDB0_PRUEFUNG.fdb"},
    };
    struct Fall
    {
        const char *name;
        QByteArray gbak;
        QByteArray gfix;
        bool ersetzt;
    };
    // The script of the second case cuts _PRUEFUNG and what follows from its target and compares.
    // For the side database the two differ and it fails; for the live path they are equal and it
    // would succeed, so a restore that went on regardless would show in the list of calls.
    const QList<Fall> faelle = {
        {"proof passes", "exit 0\n", "exit 0\n", true},
        {"restore into the side database fails", "[ \"$5\" = \"${5%_PRUEFUNG*}\" ] || { echo 'gbak: ERROR: Datei defekt'; exit 1; }\n",
         "exit 0\n", false},
        {"side database has validation errors", "exit 0\n", "echo 'Summary of validation errors'\nexit 0\n", false},
    };
    ablegen(QStringLiteral("Backup0.fbk"), "eine Sicherung ohne Prüfsummendatei");
    const QString fbk = inst.userData() + QStringLiteral("Backup0.fbk");
    const QByteArray vorher = readFile(inst.databaseFile());
    for (const Pfad &p : pfade) {
        for (const Fall &f : faelle) {
            SCOPED_TRACE(std::string(p.live) + " / " + f.name);
            QFile::remove(inst.toolLog());
            inst.fakeTool(QStringLiteral("gbak"), f.gbak);
            inst.fakeTool(QStringLiteral("gfix"), f.gfix);
            TGBak g;
            g.SetzeDatenbank(firma());
            // The object is set up from the local company and then turned into a remote one by
            // hand, with the server, port and path of the case.
            g.gbServerName = QStringLiteral("localhost");
            g.gbServerPort = 1;
            g.gbDatenbankPfad = QString::fromUtf8(p.live);
            g.StelleSicherungWiederherBackup(0, false);
            EXPECT_EQ(g.Datenbankfehler, !f.ersetzt) << g.Log.join('\n').toStdString();
            QStringList aufrufe;
            const QStringList zeilen = QString::fromUtf8(readFile(inst.toolLog())).split('\n', Qt::SkipEmptyParts);
            for (qsizetype i = 0; i < zeilen.size(); i += 2)
                aufrufe << zeilen[i];
            const QString seite = server + QString::fromUtf8(p.seite);
            QStringList erwartet = {QStringLiteral("gbak -c -rep -v %1 %2").arg(fbk, seite)};
            // std::string makes this a comparison of the text, where two plain pointers would
            // compare addresses. After a failed restore there is nothing to validate, so no gfix
            // call is expected.
            if (f.name != std::string("restore into the side database fails"))
                erwartet << QStringLiteral("gfix -v -full ") + seite;
            if (f.ersetzt)
                erwartet << QStringLiteral("gbak -c -rep -v %1 %2%3").arg(fbk, server, QString::fromUtf8(p.live));
            EXPECT_EQ(aufrufe, erwartet);
            // A side database that passed and stays behind is named for the administrator.
            EXPECT_EQ(g.Log.contains(QStringLiteral("Die Prüfdatenbank \"%1\" konnte nicht entfernt werden.").arg(QString::fromUtf8(p.seite))),
                      f.ersetzt)
                << g.Log.join('\n').toStdString();
            // The object was set up from the local company, whose file must stay untouched while
            // the restore is aimed at a server.
            EXPECT_EQ(readFile(inst.databaseFile()), vorher);
        }
    }
}

TEST_F(GBakTest, ALocalRestoreReplacesTheDatabaseOnlyByAWholeValidatedFile)
{
    struct Fall
    {
        const char *name;
        QByteArray gbak; // "-c -rep -v <backup> <side file>"
        QByteArray gfix;
        std::optional<QByteArray> ergebnis; // the database afterwards; none: the one from before
        const char *meldung;                // in the log of a failure
    };
    const QByteArray gfixFehler = "[ \"$1\" = -v ] && echo 'Summary of validation errors'\nexit 0\n";
    // Size does not matter as long as the file is not empty: a single byte that validates is
    // taken. An error line or an exit code counts even after the file was written in full, since
    // the file alone does not show that gbak reached its end.
    const QList<Fall> faelle = {
        {"whole file", "printf 'wiederhergestellt' > \"$5\"\n", "exit 0\n", QByteArray("wiederhergestellt"), ""},
        {"one byte", "printf 'x' > \"$5\"\n", "exit 0\n", QByteArray("x"), ""},
        {"one byte with validation errors", "printf 'x' > \"$5\"\n", gfixFehler, std::nullopt, "enthält Fehler"},
        {"whole file with validation errors", "printf 'wiederhergestellt' > \"$5\"\n", gfixFehler, std::nullopt, "enthält Fehler"},
        {"validation cannot run", "printf 'wiederhergestellt' > \"$5\"\n",
         "[ \"$1\" = -v ] && { echo 'gfix: ERROR: database file appears corrupt'; exit 1; }\nexit 0\n", std::nullopt,
         "database file appears corrupt"},
        {"whole file, then an error", "printf 'wiederhergestellt' > \"$5\"\necho 'gbak: ERROR: Index defekt'\n", "exit 0\n",
         std::nullopt, "gbak: ERROR: Index defekt"},
        {"whole file, then exit 1", "printf 'wiederhergestellt' > \"$5\"\nexit 1\n", "exit 0\n", std::nullopt,
         "mit dem Code 1 beendet"},
        // Validation has no say on a file that is not there.
        {"empty file", ": > \"$5\"\n", gfixFehler, std::nullopt, "fehlt oder ist leer"},
        {"no file", "exit 0\n", gfixFehler, std::nullopt, "fehlt oder ist leer"},
    };
    ablegen(QStringLiteral("Backup0.fbk"), "eine Sicherung ohne Prüfsummendatei");
    const QString seite = inst.databaseFile() + QStringLiteral(".restore");
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        inst.fakeTool(QStringLiteral("gbak"), f.gbak);
        inst.fakeTool(QStringLiteral("gfix"), f.gfix);
        // Plain text will do as the database, since both tools are fakes. It is written anew in
        // each round because a successful case replaces it.
        ASSERT_TRUE(DateiInhaltErsetzen(inst.databaseFile(), "bisherige Datenbank"));
        TGBak g;
        g.SetzeDatenbank(firma());
        g.StelleSicherungWiederherBackup(0, true);
        // A case without an expected content is one that fails, so the flag must be the opposite
        // of the optional holding a value.
        EXPECT_EQ(g.Datenbankfehler, !f.ergebnis) << g.Log.join('\n').toStdString();
        EXPECT_EQ(readFile(inst.databaseFile()), f.ergebnis.value_or("bisherige Datenbank"));
        EXPECT_FALSE(QFile::exists(seite));
        if (!f.ergebnis) {
            EXPECT_TRUE(g.Log.join('\n').contains(QString::fromUtf8(f.meldung))) << g.Log.join('\n').toStdString();
        }
    }
    // The place of the live database is taken by a folder: the rename fails, and the side file goes.
    inst.fakeTool(QStringLiteral("gbak"), "printf 'wiederhergestellt' > \"$5\"\n");
    inst.fakeTool(QStringLiteral("gfix"), "exit 0\n");
    testsupport::TempFolder ordner;
    const QString belegt = ordner.path() + QStringLiteral("/KOPUDB0.fdb");
    ASSERT_TRUE(QDir().mkpath(belegt + QStringLiteral("/belegt")));
    TGBak g;
    g.SetzeDatenbank(firma());
    // Set after SetzeDatenbank, so that the restore aims at the occupied place while the backup is
    // still read from the user-data folder.
    g.gbDatenbankPfad = belegt;
    g.StelleSicherungWiederherBackup(0, true);
    EXPECT_TRUE(g.Datenbankfehler);
    ASSERT_FALSE(g.Log.isEmpty());
    EXPECT_TRUE(g.Log.last().contains(QStringLiteral("konnte nicht ersetzt werden"))) << g.Log.last().toStdString();
    EXPECT_TRUE(QFileInfo(belegt + QStringLiteral("/belegt")).isDir());
    EXPECT_FALSE(QFile::exists(belegt + QStringLiteral(".restore")));
}

TEST_F(GBakTest, TheTimeLimitOfARestoreGrowsWithThreeTimesTheBackupsSize)
{
    const qint64 grund = WerkzeugZeitlimitGrundMs;
    // A base of half a second keeps the test short and lets the share that comes from the size
    // decide the outcome.
    WerkzeugZeitlimitGrundMs = 500;
    const auto zurueck = qScopeGuard([grund] { WerkzeugZeitlimitGrundMs = grund; });
    // 3 × 600 KiB is one whole megabyte and a part: two seconds on top of the base.
    EXPECT_EQ(WerkzeugZeitlimitMs(3 * 600 * 1024), 2500);
    const testsupport::TempFolder marken;
    struct Fall
    {
        const char *was;
        qint64 groesse;
        bool zuEnde; // gbak ran its two seconds
    };
    // Two seconds are past the base alone and well inside the base and 3 × 3.5 MB.
    const Fall faelle[] = {{"a small backup", 1024, false}, {"3.5 MB", 3584 * 1024, true}};
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        const QString ende = marken.file(QString::fromLatin1(f.was));
        // gbak ends with 1 when it is left to finish, so the flag is true in both rounds. What
        // tells them apart is the mark of its end and the word Zeitlimit in the log.
        inst.fakeTool(QStringLiteral("gbak"), toolThatMarksItsEnd(ende, 2, "exit 1\n"));
        ablegen(QStringLiteral("Backup0.fbk"), QByteArray(f.groesse, 'x'));
        TGBak g;
        g.SetzeDatenbank(firma());
        g.StelleSicherungWiederherBackup(0, true);
        EXPECT_TRUE(g.Datenbankfehler);
        EXPECT_EQ(QFile::exists(ende), f.zuEnde);
        EXPECT_EQ(g.Log.join('\n').contains(QStringLiteral("Zeitlimit")), !f.zuEnde) << g.Log.join('\n').toStdString();
    }
}

TEST_F(GBakTest, EveryToolOperationAnswersZeroAndLeavesTheOutcomeToTheFlag)
{
    // None of the operations writes this file, so it is laid down here for the restore of a named
    // file. It holds the database itself, which the copying gbak can put back unchanged.
    ablegen(QStringLiteral("Database 0"), readFile(inst.databaseFile()));
    struct Operation
    {
        const char *name;
        std::function<std::int8_t(TGBak &)> lauf;
    };
    // The backups come first: the restores read what they wrote.
    const QList<Operation> operationen = {
        {"backup", [](TGBak &g) { return g.ErstelleSicherungsDatei(0, true); }},
        {"update backup", [](TGBak &g) { return g.ErstelleUpdateSicherungsDatei(0, true); }},
        {"restore of the backup", [](TGBak &g) { return g.StelleSicherungWiederherBackup(0, true); }},
        {"restore of the backup, update variant", [](TGBak &g) { return g.StelleSicherungWiederherUpdate(0, true); }},
        {"restore of a named file", [](TGBak &g) { return g.StelleSicherungWiederher(0, true); }},
        {"restore of the update backup", [](TGBak &g) { return g.StelleUpdateSicherungWiederher(0, true); }},
        {"single shutdown", [](TGBak &g) { return g.FahreDatenbankRunter(0, true); }},
        {"full shutdown", [](TGBak &g) { return g.FahreDatenbankRunterFull(0, true); }},
        {"online", [](TGBak &g) { return g.FahreDatenbankHoch(true); }},
    };
    // The round with working tools comes first: it leaves the backups that the restores of the
    // second round need in order to get as far as the failing gbak.
    for (const bool scheitert : {false, true}) {
        inst.fakeTool(QStringLiteral("gbak"), scheitert ? QByteArray("echo 'gbak: ERROR: defekt'\nexit 1\n") : KopierendesGbak);
        inst.fakeTool(QStringLiteral("gfix"), scheitert ? QByteArray("echo 'gfix: ERROR: defekt'\nexit 1\n") : QByteArray("exit 0\n"));
        for (const Operation &o : operationen) {
            SCOPED_TRACE(std::string(o.name) + (scheitert ? " / tools fail" : " / tools succeed"));
            // A new object for each operation, since the flag of a failed one would stay set and
            // count against the next.
            TGBak g;
            g.SetzeDatenbank(firma());
            // The return value 0 says nothing about success, so callers have to look at
            // Datenbankfehler after each operation.
            EXPECT_EQ(o.lauf(g), 0);
            EXPECT_EQ(g.Datenbankfehler, scheitert) << g.Log.join('\n').toStdString();
        }
    }
}
