// The unattended backup run on the demo installation: its archive, its log, its exit code, the
// folder fallbacks, the kept archives, the schedule's pre-run check and the notice window.

#include "DemoCompany.h"
#include "SmallDisk.h"
#include "TestFiles.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyRecords.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/AutoBackupFehler.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/ProzessSperren.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_StartParameter.h"
#include "maintenance/backup/uFO_AutoBackupHinweis01.h"
#include "maintenance/backup/uUN_AutoBackup.h"
#include "maintenance/onlineupdate/uUN_ProgrammStartArt.h"
#include "maintenance/uFO_DatensicherungDM.h"
#include "platform/archive/BackupArchive.h"
#include "platform/os/CrontabTasks.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QProgressBar>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

using testsupport::readFile;
using testsupport::TempFolder;

namespace {

// Sends the arguments through the program's own reader of start parameters, so the tests depend on
// its key names and defaults and not on a structure filled by hand.
TBackupParameter parameter(const QStringList &argumente)
{
    TStartParameter p;
    p.StartParameterEinlesen(argumente);
    return p.Backup();
}

// The demo installation is built once and shared by the tests of this suite, so a test that
// changes one of its files must put it back. The home, archive and tool folders and both data
// modules are new for each test.
class AutoBackup : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        programm = new TempFolder;
        // Answers the dialogs of the installation with OK and goes at the end of this function; it
        // does not answer for the runs of the tests.
        ferolt::ui::ScriptedResponder dialoge{ferolt::ui::ButtonOk};
        demo = new DemoInstallation(ensureDemoInstallation(programm->path()));
    }
    static void TearDownTestSuite()
    {
        delete demo;
        delete programm;
    }
    void SetUp() override
    {
        if (!demo->databaseCreated)
            GTEST_SKIP() << "no demo database";
        heimVorher = qgetenv("HOME");
        // The documents folder that a run falls back to lies below HOME; with this it falls into a
        // folder of the test, where the fallback test looks for it.
        qputenv("HOME", heim.path().toUtf8());
        dm = std::make_unique<TFO_HauptdatenModulDM>(programm->path());
        // As the backup process starts: the companies registered, none logged on.
        ASSERT_TRUE(testsupport::logOnDemoThroughIni(*dm, programm->path(), *demo));
        Global()->glDatenbanken->Abmelden();
        modul = std::make_unique<TFO_DatensicherungDM>();
        B = ordner.path() + QStringLiteral("/B/");
        L = ordner.path() + QStringLiteral("/L/");
        QDir().mkpath(B);
        QDir().mkpath(L);
        // A static setting that outlives the test, which is why TearDown writes 1000 again.
        TAutoBackup::SchlussPauseMs() = 0;
    }
    void TearDown() override
    {
        // The replaced function would stay in force for the rest of the process: after the
        // schedule test's "not due", later runs would end without an archive or a log.
        autoBackupVorgaben() = [] { return TAutoBackupVorgaben(); };
        TAutoBackup::SchlussPauseMs() = 1000;
        modul.reset();
        // TearDown also runs after a SetUp that skipped or failed, when there may be no globals
        // yet. The logoff needs them, so it comes before dm goes.
        if (Global() && Global()->glDatenbanken)
            Global()->glDatenbanken->Abmelden();
        if (Global() && Global()->glPfade)
            Global()->glPfade->pfGBakDatei.clear();
        dm.reset();
        qputenv("HOME", heimVorher);
    }
    // The constructor carries out the whole run, so the object returned is a finished one and its
    // exit code, log file and entries can be read at once. BackupEintraege is null when the
    // schedule's check stopped the run.
    std::unique_ptr<TAutoBackup> lauf(const QStringList &argumente)
    {
        const TBackupParameter p = parameter(argumente);
        return std::make_unique<TAutoBackup>(p);
    }
    // The extra arguments come after the two folders. A key given again there wins over the one
    // set here, which the fallback test uses for a second log folder.
    QStringList standard(const QStringList &mehr) const
    {
        return QStringList{QStringLiteral("-bp_BackupPath=") + B, QStringLiteral("-bp_LogPath=") + L} + mehr;
    }
    // Hidden files are listed too, so a leftover with a leading dot would spoil the expected
    // counts. The order by name is also the order by time, since the stamps run from year to
    // second.
    static QStringList dateien(const QString &o) { return QDir(o).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
    static QString protokoll(const TAutoBackup &a) { return QString::fromUtf8(readFile(a.ProtokollDatei)); }
    // Puts a shell script in gbak's place by pointing the tool's folder at werkzeuge. It stays in
    // force for later runs of the same test until the path is cleared, and TearDown clears it in
    // any case.
    void gbakErsetzen(const QByteArray &rumpf)
    {
        const QString pfad = werkzeuge.file(QStringLiteral("gbak"));
        QFile f(pfad);
        // A failed ASSERT leaves this helper only, not the test that called it.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n" + rumpf);
        f.close();
        // The file is closed by now, so the script is written out and no longer open for writing,
        // which Linux requires before it lets a file be executed. Without the owner's execute
        // right it could not be started at all.
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
        Global()->glPfade->pfGBakDatei = werkzeuge.path() + QLatin1Char('/');
    }

    static TempFolder *programm;
    static DemoInstallation *demo;
    TempFolder heim, ordner, werkzeuge;
    QByteArray heimVorher;
    std::unique_ptr<TFO_HauptdatenModulDM> dm;
    std::unique_ptr<TFO_DatensicherungDM> modul;
    QString B, L;
};
TempFolder *AutoBackup::programm = nullptr;
DemoInstallation *AutoBackup::demo = nullptr;

// The deflate option bits (1 and 2) of each entry in the central directory: 4 fast, 0 normal.
QHash<QString, int> kompressionsBits(const QByteArray &zip)
{
    // Maps each entry's name to its two bits. An entry that is missing has no key, so callers ask
    // with -1 as the default to tell "not there" from 0, the normal level.
    QHash<QString, int> bits;
    // Zip numbers are little-endian: the bytes 2A 00 give 42. The cast to quint8 keeps a byte such
    // as 0x80 at 128 instead of letting it turn negative.
    const auto u16 = [&zip](qsizetype at) { return int(quint8(zip[at])) | int(quint8(zip[at + 1])) << 8; };
    // A central directory record has 46 fixed bytes before its name; a signature with fewer bytes
    // left ends the loop, so the reads at 8 and 28 stay inside the data.
    for (qsizetype at = zip.indexOf(QByteArray("PK\x01\x02", 4)); at >= 0 && at + 46 <= zip.size();
         at = zip.indexOf(QByteArray("PK\x01\x02", 4), at + 46)) {
        const int n = u16(at + 28);
        // The flag word lies at offset 8 of the record, and the mask 6 keeps bits 1 and 2: a flag
        // word of 0x0804 gives 4.
        bits.insert(QString::fromUtf8(zip.mid(at + 46, n)), u16(at + 8) & 6);
    }
    return bits;
}

// Anchored at the start only, so the extension is checked apart. "Backup2020-01-01-00-00-00
// (Autobackup).fkbr" matches, while the same name without "(Autobackup)" does not.
const QRegularExpression Stempel(QStringLiteral("^Backup\\d{4}-\\d\\d-\\d\\d-\\d\\d-\\d\\d-\\d\\d \\(Autobackup\\)"));

} // namespace

// One successful whole backup, looked at from every side: names, log, entries, compression, the
// info file and the notice. The run blocks until it is over and its window is gone by then, so
// what the window showed has to be collected while it runs.
TEST_F(AutoBackup, AWholeRunLeavesOneArchiveAndItsLogWithTheSameStamp)
{
    // What the notice shows while the run goes: text and bar whenever the bar is painted.
    struct Beobachter : QObject
    {
        QStringList gesehen;
        // Installed on the application because the window does not exist before the run. It
        // returns false so the paint goes on to the bar, and equal states in a row are noted once
        // however often the bar is painted.
        bool eventFilter(QObject *o, QEvent *e) override
        {
            TFO_AutoBackupHinweis01 *w = FO_AutoBackupHinweis01();
            if (w && o == w->AdvProgressBarFortschritt && e->type() == QEvent::Paint) {
                const QString z = QStringLiteral("%1 %2/%3").arg(w->RzLabelAktuellerVorgang->text()).arg(w->AdvProgressBarFortschritt->value()).arg(w->GesamtSchritte);
                if (gesehen.isEmpty() || gesehen.last() != z)
                    gesehen << z;
            }
            return false;
        }
    } beobachter;
    qApp->installEventFilter(&beobachter);
    const auto a = lauf(standard({QStringLiteral("-bp_AutoComplete=true")}));
    qApp->removeEventFilter(&beobachter);
    EXPECT_EQ(a->ExitCode, 0);
    const QStringList archive = dateien(B), logs = dateien(L);
    ASSERT_EQ(archive.size(), 1) << archive.join(QLatin1Char(' ')).toStdString();
    ASSERT_EQ(logs.size(), 1);
    EXPECT_TRUE(Stempel.match(archive[0]).hasMatch()) << archive[0].toStdString();
    EXPECT_TRUE(archive[0].endsWith(QLatin1String(" (Autobackup).fkbr")));
    // chopped(5) takes off ".fkbr", so the archive and its log must agree in everything but the
    // extension.
    EXPECT_EQ(logs[0], archive[0].chopped(5) + QStringLiteral(".txt"));
    const QString log = protokoll(*a);
    EXPECT_TRUE(log.startsWith(QLatin1String("Datensicherung erfolgreich abgeschlossen\r\n"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QLatin1String("\r\nAnzahl fehlerfreier Datenbanken: 1\r\n")));
    // The three are the entries under Documents/ checked below; the database, BackupInfo.ini and
    // Kommentar.txt are not counted as files.
    EXPECT_TRUE(log.contains(QLatin1String("\r\nAnzahl gesicherter Dateien: 3\r\n")));
    EXPECT_TRUE(log.contains(QStringLiteral("\r\nGewählte Sicherungsart: Gesamtsicherung\r\n")));
    // This sentence belongs to a whole backup that was also given a template, the first case of
    // the next test.
    EXPECT_FALSE(log.contains(QStringLiteral("Es wurde eine Gesamtsicherung ausgewählt")));

    archive::ArchiveReader r;
    ASSERT_TRUE(r.open(B + archive[0]));
    QStringList namen;
    for (const archive::EntryInfo &i : r.entries())
        namen << i.name;
    // The archive names the folder "Documents" although it is called "Dokumente" on disk, so a
    // path from the installation cannot be compared with an entry as it is.
    for (const char *n : {"Database 0", "Documents/0/01/0002/1/Rahmenvertrag 2026.pdf", "Documents/0/09/0001/2/Lieferfoto.png",
                          "Documents/0/13/0001/1/Preisliste 2027.pdf", "BackupInfo.ini", "Kommentar.txt"})
        EXPECT_TRUE(namen.contains(QString::fromUtf8(n))) << n << " in " << namen.join(QLatin1Char('|')).toStdString();
    // The files at the fastest level, the database at the normal one.
    const QHash<QString, int> bits = kompressionsBits(readFile(B + archive[0]));
    EXPECT_EQ(bits.value(QStringLiteral("Documents/0/09/0001/2/Lieferfoto.png"), -1), 4);
    EXPECT_EQ(bits.value(QStringLiteral("Documents/0/13/0001/1/Preisliste 2027.pdf"), -1), 4);
    EXPECT_EQ(bits.value(QStringLiteral("Database 0"), -1), 0);
    QByteArray kommentar, info;
    r.readEntry(QStringLiteral("Kommentar.txt"), kommentar);
    r.readEntry(QStringLiteral("BackupInfo.ini"), info);
    EXPECT_EQ(kommentar, QByteArray("Sicherungsart: Gesamtsicherung\r\n\r\nSicherung wurde automatisch angelegt\r\n"));
    // A whole backup uses no template: neither a section nor a count is written, while the
    // company's own template key is there and stays empty.
    EXPECT_FALSE(info.contains("[Template")) << info.toStdString();
    EXPECT_FALSE(info.contains("AnzahlTemplates"));
    EXPECT_TRUE(info.contains("\r\nMandanten_Template=\r\n"));
    EXPECT_TRUE(info.contains("\r\nAnzahlMandanten=1\r\n"));
    EXPECT_EQ(FO_AutoBackupHinweis01(), nullptr);
    // The bar is seen at 0, 2, 3 and 4 of 4; no paint shows it at 1, so that value is not in the
    // list.
    EXPECT_EQ(beobachter.gesehen,
              (QStringList{QStringLiteral("Automatische Sicherung initialisieren... 0/4"), QStringLiteral("Zu sichernde Dateien einlesen... 2/4"),
                           QStringLiteral("Sicherung wird durchgeführt... 3/4"), QStringLiteral("Protokolldatei wird erstellt... 4/4")}));
}

// Runs one backup for each row and compares exit code, log texts and archive. The codes mean: 0
// done, 1 an archive exists but something went wrong, 2 no archive.
TEST_F(AutoBackup, TheStartParametersDecideCompaniesTemplatesAndTheExitCode)
{
    struct Fall
    {
        const char *was;
        QStringList argumente;
        int code;
        QStringList imLog;
        bool archiv;
    };
    const QString W3 = QStringLiteral("Bitte überprüfen Sie die Startparameter der automatischen Sicherung.");
    // With no key at all the run still makes a whole backup but reports an error, hence 1 with an
    // archive. A company that is not set up costs only itself: company 0 is saved and company 3
    // reported. An unknown template for the sole company leaves nothing to save, hence 2 and no
    // archive.
    const Fall faelle[] = {
        {"whole and a template", {QStringLiteral("-bp_AutoComplete=true"), QStringLiteral("-bp_Template0=5")}, 0,
         {QStringLiteral("Datensicherung erfolgreich abgeschlossen\r\n\r\nEs wurde eine Gesamtsicherung ausgewählt und zudem noch einzelne "
                         "Mandanten mit zugewiesenen Templates angegeben.\r\nAus Sicherheitsgründen wurde eine Gesamtsicherung durchgeführt "
                         "um keine Mandanten von der Sicherung auszuschliessen.\r\n") +
          W3}, true},
        {"neither key", {}, 1,
         {QStringLiteral("Mandantenfehler: \r\n--------------------- \r\n\r\nMandantenfehler Nr. 1/1\r\nEs wurde angegeben, dass keine "
                         "Gesamtsicherung gemacht werden soll, jedoch wurden keine Mandanten angegeben."),
          QStringLiteral("Gewählte Sicherungsart: Gesamtsicherung")}, true},
        {"a company not set up", {QStringLiteral("-bp_AutoComplete=false"), QStringLiteral("-bp_Template0=1"), QStringLiteral("-bp_Template3=1")}, 1,
         {QStringLiteral("Mandantenfehler Nr. 1/1\r\nMandant 3 ist nicht eingerichtet und wurde daher nicht gesichert."),
          QStringLiteral("Gewählte Sicherungsart: Benutzerdefinierte Sicherung\r\n\r\nAusgewählter Mandant: Demodaten\r\nAusgewählter Template: Alles Sichern\r\n"),
          QStringLiteral("Anzahl fehlerfreier Datenbanken: 1")}, true},
        {"an unknown template", {QStringLiteral("-bp_Template0=99")}, 2,
         {QStringLiteral("Die Vorlage konnte nicht gefunden werden. Mandant \"Demodaten\" konnte aus diesem Grund nicht gesichert werden.")}, false},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        // Emptied before each row so the archive counted below is this run's. The log folder may
        // fill up, since the log is read by the path the run gives.
        for (const QString &d : dateien(B))
            QFile::remove(B + d);
        const auto a = lauf(standard(f.argumente));
        EXPECT_EQ(a->ExitCode, f.code);
        const QString log = protokoll(*a);
        for (const QString &z : f.imLog)
            EXPECT_TRUE(log.contains(z)) << log.toStdString() << "\n--- wanted:\n" << z.toStdString();
        // Holds in both directions: the sentence must be there for code 0 and must be missing for
        // 1 and 2.
        EXPECT_EQ(log.contains(QLatin1String("Datensicherung erfolgreich abgeschlossen")), f.code == 0);
        EXPECT_EQ(dateien(B).size(), f.archiv ? 1 : 0) << dateien(B).join(QLatin1Char(' ')).toStdString();
    }
}

TEST_F(AutoBackup, AFileThatVanishesIsLoggedAndTheArchiveCountsWithErrors)
{
    // The file goes once the list is made, when the notice says the backup begins.
    const QString weg = programm->path() + QStringLiteral("/Dokumente/0/09/0001/2/Lieferfoto.png");
    // Kept in memory because the installation is shared: without its content the photo could not
    // be restored for the tests that expect three files.
    const QByteArray inhalt = readFile(weg);
    ASSERT_FALSE(inhalt.isEmpty());
    struct Entferner : QObject
    {
        QString datei;
        // The list is read at step 2 and the saving begins at step 3, so a paint at 3 is the
        // moment when the file is listed but not yet packed. Later paints at 3 try again and find
        // nothing to remove.
        bool eventFilter(QObject *o, QEvent *e) override
        {
            TFO_AutoBackupHinweis01 *w = FO_AutoBackupHinweis01();
            if (w && o == w->AdvProgressBarFortschritt && e->type() == QEvent::Paint && w->AdvProgressBarFortschritt->value() == 3)
                QFile::remove(datei);
            return false;
        }
    } entferner;
    entferner.datei = weg;
    qApp->installEventFilter(&entferner);
    const auto a = lauf(standard({QStringLiteral("-bp_AutoComplete=true")}));
    qApp->removeEventFilter(&entferner);
    {
        // Restored before the first check of the run, so a failing check cannot leave the
        // installation without the photo. The block closes the file.
        QFile f(weg);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }
    // One missing file does not stop the run: the archive is made without it and the code is 1,
    // not 2.
    EXPECT_EQ(a->ExitCode, 1);
    EXPECT_EQ(dateien(B).size(), 1);
    const QString log = protokoll(*a);
    // The log opens with the failure in place of the success sentence and names the file by its
    // path on disk, not by its name in the archive.
    EXPECT_TRUE(log.startsWith(QLatin1String("Fehlerhafte Dateien:\r\n----------------------\r\nDateienfehler Nr. 1/1\r\n") + weg))
        << log.toStdString();
    EXPECT_TRUE(log.contains(QLatin1String("\r\nAnzahl fehlerhafter Dateien: 1\r\n")));
    EXPECT_FALSE(log.contains(QLatin1String("erfolgreich")));
}

TEST_F(AutoBackup, FoldersThatCannotBeUsedFallBackToTheDocumentsFolder)
{
    // An ordinary file where a folder is asked for: nothing can be created below it, whatever
    // rights the user running the tests has.
    const QString datei = ordner.write(QStringLiteral("datei"), "x");
    const auto a = lauf({QStringLiteral("-bp_AutoComplete=true"), QStringLiteral("-bp_BackupPath=") + datei + QStringLiteral("/unter")});
    EXPECT_EQ(a->ExitCode, 0);
    const QString dokumente = heim.path() + QStringLiteral("/Documents/Ferolt Warenwirtschaft Datensicherung/");
    const QStringList dort = dateien(dokumente);
    // Archive and log differ in the extension alone, so ".fkbr" sorts before ".txt" and the places
    // 0 and 1 are fixed.
    ASSERT_EQ(dort.size(), 2) << dort.join(QLatin1Char(' ')).toStdString();
    // Without a log folder the log lies beside the archive.
    EXPECT_TRUE(dort[0].endsWith(QLatin1String(" (Autobackup).fkbr")));
    EXPECT_EQ(dort[1], dort[0].chopped(5) + QStringLiteral(".txt"));
    EXPECT_EQ(a->ProtokollDatei, dokumente + dort[1]);

    // A log folder that cannot be made: the documents' "Protokoll".
    const auto b = lauf({QStringLiteral("-bp_AutoComplete=true"), QStringLiteral("-bp_BackupPath=") + B,
                         QStringLiteral("-bp_LogPath=") + datei + QStringLiteral("/log")});
    EXPECT_EQ(b->ExitCode, 0);
    // Only the log is diverted here, into a subfolder of its own; the archive goes to B as asked.
    EXPECT_TRUE(b->ProtokollDatei.startsWith(dokumente + QStringLiteral("Protokoll/Backup"))) << b->ProtokollDatei.toStdString();
    // A missing one is made.
    const auto c = lauf(standard({QStringLiteral("-bp_AutoComplete=true")}) << QStringLiteral("-bp_LogPath=") + L + QStringLiteral("neu/"));
    // standard already names L as the log folder; that the log turns up in "neu" shows that the
    // later of two equal keys decides.
    EXPECT_TRUE(c->ProtokollDatei.startsWith(L + QStringLiteral("neu/Backup"))) << c->ProtokollDatei.toStdString();

    // The log in the folder asked for says where the archive went instead: it said "erfolgreich"
    // while the archive folder the administrator chose stayed empty.
    const auto d = lauf({QStringLiteral("-bp_AutoComplete=true"), QStringLiteral("-bp_BackupPath=") + datei + QStringLiteral("/unter"),
                         QStringLiteral("-bp_LogPath=") + L});
    // An archive saved in another place is still a complete one, so the code stays 0 and the log
    // alone tells of the change.
    EXPECT_EQ(d->ExitCode, 0);
    const QString log = protokoll(*d);
    // The folder is quoted with a closing slash although it was given without one, and the second
    // place holds the full path of the archive, not its folder.
    EXPECT_TRUE(log.startsWith(QStringLiteral("Datensicherung erfolgreich abgeschlossen\r\n\r\nDer Ordner \"%1/unter/\" konnte nicht angelegt "
                                              "werden. Die Sicherungsdatei wurde daher in \"%2\" gespeichert.\r\n")
                                   .arg(datei, d->BackupEintraege->BackupDatei)))
        << log.toStdString();
    EXPECT_TRUE(d->BackupEintraege->BackupDatei.startsWith(dokumente)) << d->BackupEintraege->BackupDatei.toStdString();
    // Run b had a usable archive folder and lost only its log folder, so this sentence must not
    // appear in its log.
    EXPECT_FALSE(protokoll(*b).contains(QLatin1String("konnte nicht angelegt werden")));
}

TEST_F(AutoBackup, KeptArchivesAreTheNewestAutobackupsAndNoneGoAfterAFailure)
{
    // Three archives of unattended runs and one without "(Autobackup)", which the clearing must
    // neither count nor delete although it is the oldest.
    const QStringList frueher{QStringLiteral("Backup2020-01-01-00-00-00 (Autobackup).fkbr"), QStringLiteral("Backup2020-01-02-00-00-00 (Autobackup).fkbr"),
                              QStringLiteral("Backup2020-01-03-00-00-00 (Autobackup).fkbr"), QStringLiteral("Backup2019-01-01-00-00-00.fkbr")};
    const auto anlegen = [&] {
        for (const QString &n : frueher)
            ordner.write(QStringLiteral("B/") + n, "alt");
    };
    anlegen();
    // The database fails while the files can still be saved, which gives an incomplete archive and
    // not an empty folder.
    gbakErsetzen("echo 'gbak: ERROR: unavailable database'\nexit 1\n");
    const auto gescheitert = lauf(standard({QStringLiteral("-bp_AutoComplete=true"), QStringLiteral("-bp_KeepBackups=2")}));
    // The files are kept in an archive marked incomplete; it replaces no earlier one.
    EXPECT_EQ(gescheitert->ExitCode, 1);
    QStringList erwartet = frueher;
    const QString unvollstaendig = QFileInfo(gescheitert->BackupEintraege->BackupDatei).fileName();
    erwartet << unvollstaendig;
    // dateien returns its names sorted, so the expected list has to be sorted too. All four
    // earlier archives are still in it: a failed run clears nothing, even with three old
    // autobackups and a limit of two.
    erwartet.sort();
    EXPECT_EQ(dateien(B), erwartet);
    const QString log = protokoll(*gescheitert);
    EXPECT_TRUE(log.contains(QLatin1String("gbak: ERROR: unavailable database")));
    EXPECT_TRUE(log.contains(SicherungUnvollstaendig)) << log.toStdString();

    // With the path empty the run finds the real gbak again, so the second run can succeed.
    Global()->glPfade->pfGBakDatei.clear();
    const auto a = lauf(standard({QStringLiteral("-bp_AutoComplete=true"), QStringLiteral("-bp_KeepBackups=2")}));
    EXPECT_EQ(a->ExitCode, 0);
    const QStringList danach = dateien(B);
    // Six files become three. The two to keep are the new archive and the incomplete one, which
    // counts as an autobackup like any other; the three of 2020 go, and the one of 2019 stays
    // because it is not an autobackup.
    ASSERT_EQ(danach.size(), 3) << danach.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(danach[0], QStringLiteral("Backup2019-01-01-00-00-00.fkbr"));
    EXPECT_EQ(danach[1], unvollstaendig);
    EXPECT_EQ(danach[2], QFileInfo(a->BackupEintraege->BackupDatei).fileName());
}

TEST_F(AutoBackup, TheSchedulesCheckComesFirstAndItsLimitEndsALongRun)
{
    // Not due today. The run ends before it makes an archive, a log or even its entries, and still
    // returns 0, so a day off does not look like a failure.
    autoBackupVorgaben() = [] { return TAutoBackupVorgaben{false, 0}; };
    const auto nicht = lauf(standard({QStringLiteral("-bp_AutoComplete=true")}));
    EXPECT_EQ(nicht->ExitCode, 0);
    EXPECT_TRUE(dateien(B).isEmpty());
    EXPECT_TRUE(dateien(L).isEmpty());
    EXPECT_EQ(nicht->BackupEintraege, nullptr);

    // Due, with a limit of two seconds.
    autoBackupVorgaben() = [] { return TAutoBackupVorgaben{true, 2}; };
    // gbak marks its start and, left to run its course, its end: the limit ends it in between.
    const QString begonnen = werkzeuge.file(QStringLiteral("gbak.begonnen")), ende = werkzeuge.file(QStringLiteral("gbak.ende"));
    // The sleep is far longer than the limit, so "ende" can appear only if the run waits for the
    // tool. Its input and outputs go to /dev/null, so a sleep that outlives the script holds none
    // of the pipes the run reads from.
    gbakErsetzen("touch '" + begonnen.toUtf8() + "'\nsleep 30 </dev/null >/dev/null 2>&1\ntouch '" + ende.toUtf8() + "'\n");
    const auto lang = lauf(standard({QStringLiteral("-bp_AutoComplete=true")}));
    EXPECT_TRUE(QFileInfo::exists(begonnen));
    EXPECT_FALSE(QFileInfo::exists(ende)) << "gbak was waited out";
    // The limit counts as a run without an archive, code 2; the flag tells it apart from other
    // causes of the same code.
    EXPECT_EQ(lang->ExitCode, 2);
    EXPECT_TRUE(lang->ZeitlimitAbgelaufen);
    EXPECT_TRUE(dateien(B).isEmpty()) << dateien(B).join(QLatin1Char(' ')).toStdString();
    const QString log = protokoll(*lang);
    EXPECT_TRUE(log.startsWith(QLatin1String("Die automatische Datensicherung wurde nach Ablauf des Zeitlimits von 2 Sekunden abgebrochen.\r\n")))
        << log.toStdString();
    EXPECT_FALSE(log.contains(QLatin1String("erfolgreich")));
    // No archive, so nothing saved.
    EXPECT_FALSE(log.contains(QLatin1String("Anzahl gesicherter Dateien"))) << log.toStdString();
    EXPECT_FALSE(log.contains(QLatin1String("Anzahl fehlerfreier Datenbanken"))) << log.toStdString();
}

// The log counts what the archive holds: the files that are in it, and a database that failed
// among the failed ones only.
TEST_F(AutoBackup, TheLogCountsWhatTheArchiveHolds)
{
    // The database is lost and the files are saved, so the two counts in the log must come apart.
    gbakErsetzen("echo 'gbak: ERROR: kaputt'\nexit 1\n");
    const auto a = lauf(standard({QStringLiteral("-bp_AutoComplete=true")}));
    EXPECT_EQ(a->ExitCode, 1);
    const QStringList archive = dateien(B);
    ASSERT_EQ(archive.size(), 1) << archive.join(QLatin1Char(' ')).toStdString();
    int dateienImArchiv = 0;
    {
        archive::ArchiveReader r;
        ASSERT_TRUE(r.open(B + archive[0]));
        for (const archive::EntryInfo &i : r.entries()) {
            EXPECT_NE(i.name, QStringLiteral("Database 0"));
            // Counts entries under Documents/ alone, leaving out the info file, the comment and
            // whatever else the archive holds about itself.
            dateienImArchiv += i.name.startsWith(QLatin1String("Documents/")) ? 1 : 0;
        }
    }
    // Fixes the number from the archive itself, so the 3 looked for in the log below is compared
    // with real content.
    ASSERT_EQ(dateienImArchiv, 3);
    const QString log = protokoll(*a);
    EXPECT_TRUE(log.contains(QLatin1String("\r\nAnzahl gesicherter Dateien: 3\r\n"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QLatin1String("\r\nAnzahl fehlerhafter Datenbanken: 1\r\n"))) << log.toStdString();
    // A count of zero gets no line of its own, so the text as a whole must be missing, not just a
    // number.
    EXPECT_FALSE(log.contains(QLatin1String("Anzahl fehlerfreier Datenbanken"))) << log.toStdString();
}

// The database's backup is made and proved, then cannot be read into the archive: a failed
// database, not a sound one, and the run did not succeed.
TEST_F(AutoBackup, ADatabaseTheArchiveCouldNotTakeCountsAsFailed)
{
    const QString frueher = QStringLiteral("Backup2020-01-01-00-00-00 (Autobackup).fkbr");
    // With one archive to keep, a run that counted as sound would delete this one; its survival is
    // checked further down.
    ordner.write(QStringLiteral("B/") + frueher, "alt");
    // Inside the script the bare name gbak is looked up in PATH and reaches the real tool. After a
    // restore (-c as the first word) the third word, the backup file just proved, is deleted. The
    // tool's own exit code is passed on, so the proof itself still counts as passed.
    gbakErsetzen("gbak \"$@\"\nrc=$?\n[ \"$1\" = -c ] && rm -f \"$3\"\nexit $rc\n");
    const auto a = lauf(standard({QStringLiteral("-bp_AutoComplete=true"), QStringLiteral("-bp_KeepBackups=1")}));
    EXPECT_EQ(a->ExitCode, 1);
    const TBackupEintraege &e = *a->BackupEintraege;
    // The tool reported success, so the database could have been counted as sound before the
    // archive failed to take it; it must stand among the failed ones and not in both counts.
    EXPECT_EQ(e.AnzahlFehlerfreierDatenbanken, 0);
    EXPECT_EQ(e.AnzahlFehlerhafterDatenbanken, 1);
    ASSERT_EQ(e.DatenbankFehlerListe.size(), 1);
    EXPECT_EQ(e.DatenbankFehlerListe[0].FehlerhafteDatei, QStringLiteral("Database 0"));
    // The archive keeps the files; its facts name no company whose database it lacks.
    ASSERT_EQ(e.BackupDateiPruefen(), 0);
    archive::ArchiveReader r;
    ASSERT_TRUE(r.open(e.BackupDatei));
    for (const archive::EntryInfo &i : r.entries())
        EXPECT_NE(i.name, QStringLiteral("Database 0"));
    QByteArray info;
    ASSERT_TRUE(r.readEntry(QStringLiteral("BackupInfo.ini"), info));
    EXPECT_FALSE(info.contains("Mandanten_Nummer=0")) << info.toStdString();
    // The mark is written as -1, not as 1 or "true", so a reader of the file must accept that
    // form.
    EXPECT_TRUE(info.contains("\r\nUnvollstaendig=-1\r\n")) << info.toStdString();
    // An incomplete archive replaces no earlier one.
    EXPECT_TRUE(dateien(B).contains(frueher)) << dateien(B).join(QLatin1Char(' ')).toStdString();
    const QString log = protokoll(*a);
    EXPECT_FALSE(log.contains(QLatin1String("erfolgreich abgeschlossen"))) << log.toStdString();
    EXPECT_TRUE(log.contains(SicherungUnvollstaendig)) << log.toStdString();
    EXPECT_TRUE(log.contains(QLatin1String("Datenbankfehler Nr. 1/1\r\nDatabase 0\r\n"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QLatin1String("\r\nAnzahl fehlerhafter Datenbanken: 1\r\n"))) << log.toStdString();
    EXPECT_FALSE(log.contains(QLatin1String("Anzahl fehlerfreier Datenbanken"))) << log.toStdString();
}

TEST_F(AutoBackup, AFullDiskKeepsTheEarlierArchiveAndTheLogNamesTheFailure)
{
    testsupport::SmallDisk disk(20);
    // Not every machine lets a test mount a disk; without one the test is skipped, not failed.
    if (!disk.mounted())
        GTEST_SKIP() << "no small disk";
    const QString frueher = disk.folder() + QStringLiteral("Backup2020-01-01-00-00-00 (Autobackup).fkbr");
    {
        // The block closes the file, so the earlier archive is written out before the disk is
        // filled.
        QFile f(frueher);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("alt");
    }
    disk.fill(64 * 1024);
    // The log goes to L on the ordinary disk, where the failure can still be written down.
    const auto a = lauf({QStringLiteral("-bp_AutoComplete=true"), QStringLiteral("-bp_BackupPath=") + disk.folder(), QStringLiteral("-bp_LogPath=") + L});
    EXPECT_EQ(a->ExitCode, 2);
    // Compares the content and not just the name: the earlier archive must be neither deleted nor
    // cut short to make room.
    EXPECT_EQ(readFile(frueher), QByteArray("alt"));
    const QString log = protokoll(*a);
    EXPECT_TRUE(log.contains(QLatin1String("Die Sicherungsdatei konnte nicht geschrieben werden"))) << log.toStdString();
    EXPECT_FALSE(log.contains(QLatin1String("erfolgreich")));
}

TEST(AutoBackupHinweis, TextsBarTimerPicturesAndOneWindowOnly)
{
    // A caption of blanks counts as none, so the window shows its default text; the end of the
    // test opens it with a real caption for comparison.
    AutoBackupHinweisAnzeigen(QStringLiteral("   "), 4);
    TFO_AutoBackupHinweis01 *w = FO_AutoBackupHinweis01();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->RzLabelAktuellerVorgang->text(), QStringLiteral("Automatische Sicherung durchführen..."));
    EXPECT_EQ(w->size(), QSize(499, 335));
    EXPECT_TRUE(w->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(w->font().family(), QStringLiteral("Calibri"));
    EXPECT_EQ(w->font().pixelSize(), 13);
    EXPECT_EQ(w->AdvProgressBarFortschritt->maximum(), 4);
    EXPECT_EQ(w->GesamtSchritte, 4);
    EXPECT_TRUE(w->Timer1->isActive());
    EXPECT_EQ(w->Timer1->interval(), 1000);
    // A second call changes nothing.
    AutoBackupHinweisAnzeigen(QStringLiteral("Anderes"), 9);
    EXPECT_EQ(FO_AutoBackupHinweis01(), w);
    EXPECT_EQ(w->AdvProgressBarFortschritt->maximum(), 4);
    EXPECT_EQ(w->RzLabelAktuellerVorgang->text(), QStringLiteral("Automatische Sicherung durchführen..."));

    // Writes the three pictures as digits, visible as 1: "110" means Image5 and Image6 show and
    // Image7 does not.
    const auto sichtbar = [w] {
        return QString::fromLatin1("%1%2%3").arg(w->Image5->isVisible()).arg(w->Image6->isVisible()).arg(w->Image7->isVisible());
    };
    EXPECT_EQ(sichtbar(), QStringLiteral("000"));
    QStringList folge;
    // Calls the timer's handler directly instead of waiting a second for each tick. No events are
    // processed in between, so the running timer adds no step of its own.
    for (int i = 0; i < 5; ++i) {
        w->Timer1Timer();
        folge << sichtbar();
    }
    // A cycle of four: one picture more on each of three ticks, none on the fourth, then the first
    // again.
    EXPECT_EQ(folge, (QStringList{"100", "110", "111", "000", "100"}));

    AutoBackupHinweisAktualisieren(QStringLiteral("Sicherung wird durchgeführt..."), 3);
    EXPECT_EQ(w->RzLabelAktuellerVorgang->text(), QStringLiteral("Sicherung wird durchgeführt..."));
    EXPECT_EQ(w->AdvProgressBarFortschritt->value(), 3);
    QPointer<TFO_AutoBackupHinweis01> zeiger(w);
    AutoBackupHinweisSchliessen();
    // The accessor returns null at once, before the window itself has been destroyed, so a new one
    // could be opened straight away.
    EXPECT_EQ(FO_AutoBackupHinweis01(), nullptr);
    // The window is deleted through the event queue, and no event loop runs here, so the deletion
    // has to be delivered by hand before the QPointer turns null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(zeiger.isNull());
    // Without a window the helpers do nothing.
    AutoBackupHinweisAktualisieren(QStringLiteral("x"), 1);
    AutoBackupHinweisSchliessen();

    // A new text replaces the first caption.
    AutoBackupHinweisAnzeigen(QStringLiteral("Automatische Sicherung initialisieren..."), 4);
    EXPECT_EQ(FO_AutoBackupHinweis01()->RzLabelAktuellerVorgang->text(), QStringLiteral("Automatische Sicherung initialisieren..."));
    AutoBackupHinweisSchliessen();
}

TEST(AutoBackupParameter, TheKeepKeyTakesACountAndIgnoresTheRest)
{
    // The key is found whatever its case. A negative count and a text that is no number both
    // become 0, so they cannot reach the clearing of old archives as a limit.
    const std::pair<const char *, int> faelle[] = {{"-bp_KeepBackups=3", 3}, {"-bp_keepbackups=0", 0}, {"-bp_KeepBackups=-2", 0}, {"-bp_KeepBackups=x", 0}};
    for (const auto &[arg, n] : faelle)
        EXPECT_EQ(parameter({QString::fromUtf8(arg)}).AnzahlSicherungenBehalten, n) << arg;
}

TEST(AutoBackupVorgaben, TheProgramsOwnTaskGivesTheDayAndTheLimit)
{
    ferolt::os::ScheduledTask t;
    t.program = QStringLiteral("/opt/Ferolt");
    t.workingFolder = QStringLiteral("/opt/");
    t.trigger.kind = ferolt::os::TaskTrigger::Weekly;
    t.trigger.start = QDateTime(QDate(2026, 1, 5), QTime(22, 0));
    // 5, 12 and 19 January 2026 are Mondays, the day the 2 in weekdays stands for. Counted from
    // the 5th in steps of two weeks, the 19th is due and the 12th is not.
    t.trigger.weeks = 2;
    t.trigger.weekdays = 2;
    // An ISO 8601 duration of two seconds, which has to come back as the number 2.
    t.settings.limit = QStringLiteral("PT2S");
    // The crontab is a text in memory, built from an empty one; the test does not touch the user's
    // real table.
    const QByteArray crontab = ferolt::os::AufgabeEintragen(QByteArray(), t);
    const TAutoBackupVorgaben faellig = AufgabeVorgaben(crontab, QStringLiteral("/opt/Ferolt"), QDate(2026, 1, 19));
    EXPECT_TRUE(faellig.Faellig);
    EXPECT_EQ(faellig.ZeitlimitSekunden, 2);
    EXPECT_FALSE(AufgabeVorgaben(crontab, QStringLiteral("/opt/Ferolt"), QDate(2026, 1, 12)).Faellig);
    // Another program's task, or none: due, no limit.
    const TAutoBackupVorgaben fremd = AufgabeVorgaben(crontab, QStringLiteral("/opt/ferolt"), QDate(2026, 1, 12));
    EXPECT_TRUE(fremd.Faellig);
    EXPECT_EQ(fremd.ZeitlimitSekunden, 0);
}

TEST_F(AutoBackup, NoPasswordReachesTheLogTheErrorLogOrACommandLine)
{
    // Both markers are texts that would not occur by chance, so finding one anywhere means that a
    // password got there.
    const QString sysdba = QStringLiteral("SYSDBA-MARKE-7431"), programm = QStringLiteral("PROGRAMM-MARKE-7431");
    TDatenbanken &d = *Global()->glDatenbanken;
    d.dbZugang.sysdbaPassword = sysdba;
    d.dbZugang.programPassword = programm;
    // The tool records its words and the password it was handed, then reports an error.
    const QString argv = werkzeuge.file(QStringLiteral("argv")), umgebung = werkzeuge.file(QStringLiteral("env"));
    // Each word goes on its own line, and the password is taken from ISC_PASSWORD, the variable
    // Firebird's tools read. arg replaces a percent sign followed by a digit, so the %s meant for
    // printf stays as it is. The failure at the end makes the run write its error logs, which are
    // searched too.
    gbakErsetzen(QStringLiteral("printf '%s\\n' \"$@\" >> '%1'\nprintf '%s\\n' \"$ISC_PASSWORD\" >> '%2'\necho 'gbak: ERROR: simuliert'\nexit 1\n")
                     .arg(argv, umgebung)
                     .toUtf8());
    const auto a = lauf(standard({QStringLiteral("-bp_AutoComplete=true")}));
    EXPECT_EQ(a->ExitCode, 1);
    const QString log = protokoll(*a);
    EXPECT_TRUE(log.contains(QLatin1String("gbak: ERROR: simuliert"))) << log.toStdString();
    const QByteArray woerter = readFile(argv);
    // Without this check a tool that was never called would pass the test, since an empty record
    // contains no password either.
    EXPECT_FALSE(woerter.isEmpty());
    QByteArray fehlerLogs;
    const QString ordnerFehler = QString(Global()->glPfade->pfBenutzerDaten) + QStringLiteral("ErrorLog/");
    for (const QString &n : QDir(ordnerFehler).entryList(QDir::Files))
        fehlerLogs += readFile(ordnerFehler + n);
    // Holds the same way for the error logs: there must be text to search before its silence means
    // anything.
    EXPECT_FALSE(fehlerLogs.isEmpty());
    for (const QString &marke : {sysdba, programm}) {
        EXPECT_FALSE(log.contains(marke));
        EXPECT_FALSE(woerter.contains(marke.toUtf8())) << woerter.toStdString();
        EXPECT_FALSE(fehlerLogs.contains(marke.toUtf8()));
    }
    // It reached the tool, through its environment only.
    EXPECT_TRUE(readFile(umgebung).contains(sysdba.toUtf8()) || readFile(umgebung).contains(programm.toUtf8()));
}

// The real tools run here, unlike in the test before, so the backup succeeds and its text entries
// can be opened and searched.
TEST_F(AutoBackup, NoPasswordReachesTheArchivesTextEntriesOrTheCommandLinesOfTheToolsItStarts)
{
    const QString sysdba = QStringLiteral("SYSDBA-MARKE-5517"), programm = QStringLiteral("PROGRAMM-MARKE-5517");
    TDatenbanken &d = *Global()->glDatenbanken;
    d.dbZugang.sysdbaPassword = sysdba;
    d.dbZugang.programPassword = programm;
    // Each tool the run starts writes the command line of its own process, then becomes the real tool.
    const QString zeilen = werkzeuge.file(QStringLiteral("cmdline"));
    for (const char *name : {"gbak", "gfix"}) {
        // The real tool's full path goes into the script, which therefore does not depend on PATH
        // and cannot call itself.
        const QString echt = QStandardPaths::findExecutable(QString::fromLatin1(name));
        ASSERT_FALSE(echt.isEmpty()) << name;
        const QString pfad = werkzeuge.file(QString::fromLatin1(name));
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The kernel separates the words in cmdline with zero bytes, which tr turns into blanks so
        // that "gbak -b" can be searched for. exec then replaces the shell, and output and exit
        // code are those of the real tool.
        f.write(QStringLiteral("#!/bin/sh\ntr '\\000' ' ' < /proc/$$/cmdline >> '%1'\necho >> '%1'\nexec '%2' \"$@\"\n").arg(zeilen, echt).toUtf8());
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    }
    // TearDown clears the path of gbak only, so the test itself has to remember this one and put
    // it back.
    const QString gfixVorher = Global()->glPfade->pfGFixDatei;
    Global()->glPfade->pfGBakDatei = werkzeuge.path() + QLatin1Char('/');
    Global()->glPfade->pfGFixDatei = werkzeuge.path() + QLatin1Char('/');
    const auto a = lauf(standard({QStringLiteral("-bp_AutoComplete=true")}));
    // Restored straight after the run, before an ASSERT can end the test early.
    Global()->glPfade->pfGFixDatei = gfixVorher;
    EXPECT_EQ(a->ExitCode, 0) << protokoll(*a).toStdString();
    const QByteArray aufrufe = readFile(zeilen);
    // The backup and its proof ran through the recording tools.
    EXPECT_TRUE(aufrufe.contains("gbak -b")) << aufrufe.toStdString();
    EXPECT_TRUE(aufrufe.contains("gfix -v -full")) << aufrufe.toStdString();
    const QStringList archive = dateien(B);
    ASSERT_EQ(archive.size(), 1);
    archive::ArchiveReader r;
    ASSERT_TRUE(r.open(B + archive[0]));
    QStringList gelesen;
    for (const archive::EntryInfo &e : r.entries()) {
        // Database entries are passed over; the check is about the text entries.
        if (e.name.startsWith(QLatin1String("Database ")))
            continue;
        QByteArray inhalt;
        ASSERT_TRUE(r.readEntry(e.name, inhalt)) << e.name.toStdString();
        gelesen << e.name;
        for (const QString &marke : {sysdba, programm})
            EXPECT_FALSE(inhalt.contains(marke.toUtf8())) << e.name.toStdString();
    }
    // Makes sure the loop did read the entries that describe the backup and did not pass over an
    // archive without them.
    EXPECT_TRUE(gelesen.contains(QStringLiteral("BackupInfo.ini")) && gelesen.contains(QStringLiteral("Kommentar.txt")) &&
                gelesen.contains(archive::ManifestName))
        << gelesen.join(QLatin1Char(' ')).toStdString();
    for (const QString &marke : {sysdba, programm}) {
        EXPECT_FALSE(aufrufe.contains(marke.toUtf8())) << aufrufe.toStdString();
        EXPECT_FALSE(protokoll(*a).contains(marke));
    }
}

// Nobody watches a scheduled run: one that saved nothing whole leaves its outcome for the next
// logon, with its log; a sound run leaves nothing.
TEST_F(AutoBackup, ARunThatSavedNothingWholeIsKeptForTheNextLogon)
{
    const QString benutzerDaten = Global()->glPfade->pfBenutzerDaten;
    // Fetching empties the store, so what failed runs of earlier tests left behind is thrown away
    // here and cannot be mistaken for this test's own.
    AutoBackupFehlerAbholen(benutzerDaten);
    {
        const auto a = lauf(standard({QStringLiteral("-bp_AutoComplete=true")}));
        ASSERT_EQ(a->ExitCode, TAutoBackup::Erfolgreich);
        EXPECT_TRUE(AutoBackupFehlerAbholen(benutzerDaten).isEmpty());
    }
    struct Fall
    {
        QStringList argumente;
        int code;
        const char *anfang;
        const char *ende;
    };
    // "ende" is the middle of the message in fact: the log's path and a closing quote and full
    // stop follow it and are checked separately. The start carries the date, which is why the text
    // is not compared as a whole.
    const Fall faelle[] = {
        {{QStringLiteral("-bp_Template0=99")}, TAutoBackup::KeineSicherung, "Die automatische Datensicherung vom ",
         " ist fehlgeschlagen: es wurde keine verwendbare Sicherungsdatei angelegt. Einzelheiten stehen im Protokoll \""},
        {{QStringLiteral("-bp_AutoComplete=false"), QStringLiteral("-bp_Template0=1"), QStringLiteral("-bp_Template3=1")},
         TAutoBackup::MitFehlern, "Die automatische Datensicherung vom ",
         " wurde mit Fehlern abgeschlossen: die Sicherungsdatei ist unvollständig. Einzelheiten stehen im Protokoll \""},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.code);
        const auto a = lauf(standard(f.argumente));
        ASSERT_EQ(a->ExitCode, f.code);
        const QString text = AutoBackupFehlerAbholen(benutzerDaten);
        EXPECT_TRUE(text.startsWith(QString::fromUtf8(f.anfang))) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(f.ende))) << text.toStdString();
        EXPECT_TRUE(text.endsWith(a->ProtokollDatei + QStringLiteral("\"."))) << text.toStdString();
        // The second fetch finds nothing: an outcome is told once and not again at each logon.
        EXPECT_TRUE(AutoBackupFehlerAbholen(benutzerDaten).isEmpty());
    }
    // Two failed nights before anyone logs on: both are told.
    lauf(standard({QStringLiteral("-bp_Template0=99")}));
    // The returned run is destroyed at once; its outcome must live in the folder and not in the
    // object, and the second must be added to the first, not replace it.
    lauf(standard({QStringLiteral("-bp_Template0=99")}));
    EXPECT_EQ(AutoBackupFehlerAbholen(benutzerDaten).count(QStringLiteral("ist fehlgeschlagen")), 2);
    // A run that could not start is told too.
    AutoBackupNichtGestartetProtokollieren(2);
    EXPECT_TRUE(AutoBackupFehlerAbholen(benutzerDaten).endsWith(
        QStringLiteral(" Uhr: Die automatische Datensicherung konnte nicht gestartet werden, da das Online-Update noch ausgeführt wird.")));
}

// The scheduled run of the real program while the program is open at a workstation: it is refused
// before the program has read its installation, and the refusal still waits for the next logon.
TEST(AutoBackupRefusal, ARunRefusedWhileTheProgramIsOpenIsKeptForTheNextLogon)
{
    TempFolder programm, heim;
    const QString ordner = programm.path() + QLatin1Char('/');
    // A copy in a folder of its own makes that folder the installation, so its locks and stored
    // outcomes are separate from those of other tests.
    ASSERT_TRUE(QFile::copy(QStringLiteral(FEROLT_PROGRAM), ordner + QStringLiteral("Ferolt")));
    // The open program holds its lock in the installation's lock folder.
    TProzessSperren offen(SperrOrdner(ordner));
    // The test's process holds the lock in place of an open program. The object has to live until
    // the started program has ended, or the lock would be gone and the backup would begin.
    ASSERT_TRUE(offen.Halten(QString::fromLatin1(ferolt::onlineupdate::SperreMain), false));

    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    // Without a display and with Qt's offscreen platform the program starts on a machine that has
    // no screen, as a scheduled run does.
    umgebung.remove(QStringLiteral("DISPLAY"));
    umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    umgebung.insert(QStringLiteral("HOME"), heim.path());
    QProcess lauf;
    lauf.setProcessEnvironment(umgebung);
    lauf.start(ordner + QStringLiteral("Ferolt"),
               {QStringLiteral("-ap_StartBackup=true"), QStringLiteral("-bp_CallingType=automatic"), QStringLiteral("-bp_AutoComplete=true"),
                QStringLiteral("-bp_BackupPath=") + heim.file(QStringLiteral("Sicherungen")), QStringLiteral("-bp_LogPath=")});
    // False also when the program could not be started, so the exit code below is one it really
    // returned.
    ASSERT_TRUE(lauf.waitForFinished(60000));
    EXPECT_EQ(lauf.exitCode(), 1) << lauf.readAll().toStdString();
    // The folder did not exist before, so its absence shows that the run was refused before it
    // prepared anything for the backup.
    EXPECT_FALSE(QFileInfo::exists(heim.file(QStringLiteral("Sicherungen"))));
    // Fetched from the program's folder, not from HOME: the refused run had not read its
    // installation yet, and its message still has to lie where the next logon looks.
    const QString text = AutoBackupFehlerAbholen(ordner);
    EXPECT_TRUE(text.endsWith(QStringLiteral(" Uhr: Die automatische Datensicherung konnte nicht gestartet werden, da die Ferolt "
                                             "Warenwirtschaft noch ausgeführt wurde.")))
        << text.toStdString();
}
