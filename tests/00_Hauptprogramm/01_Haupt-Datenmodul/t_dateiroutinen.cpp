#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DateiRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankWartung.h"

#include "FileSizeLimit.h"
#include "SmallDisk.h"

#include "TestFiles.h"
#include "platform/os/Trash.h"
#include "platform/ui/DialogSeam.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QProcess>
#include <QScopeGuard>
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <sys/stat.h>
#include <thread>

using ferolt::ui::ScriptedResponder;

namespace {

class FileRoutines : public ::testing::Test
{
protected:
    testsupport::TempFolder tmp;
    QString root() const { return tmp.path() + QLatin1Char('/'); }
    QString make(const QString &relative, const QByteArray &content = "x")
    {
        const QString path = root() + relative;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(content);
        return path;
    }
    QStringList relative(const QStringList &paths) const
    {
        QStringList r;
        for (const QString &p : paths)
            r << QString(p).remove(root());
        return r;
    }
};

int run(const QString &program, const QStringList &args, QString *output = nullptr)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(30000);
    if (output)
        *output = QString::fromLocal8Bit(p.readAllStandardOutput());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

} // namespace

TEST_F(FileRoutines, SearchingAndListing)
{
    make(QStringLiteral("a.txt"));
    make(QStringLiteral(".versteckt.txt"));
    make(QStringLiteral("ohneEndung"));
    make(QStringLiteral("sub/b.txt"));
    make(QStringLiteral(".hiddendir/c.txt"));

    QStringList list{QStringLiteral("vorher")};
    DateienSuchen(tmp.path(), QStringLiteral("*.txt"), list, true);
    EXPECT_EQ(relative(list), (QStringList{QStringLiteral("vorher"), QStringLiteral(".versteckt.txt"),
                                           QStringLiteral("a.txt"), QStringLiteral("sub/b.txt")}));
    list.clear();
    DateienSuchen(root(), QStringLiteral("*.*"), list, false);
    EXPECT_EQ(list.size(), 3); // "*.*" also names files without an extension
    list.clear();
    DateienSuchenMitZusatz(tmp.path(), QStringLiteral("a.*"), list, false, QStringLiteral("#"), true);
    EXPECT_EQ(list, QStringList{QStringLiteral("#") + root() + QStringLiteral("a.txt")});
    list.clear();
    DateienSuchenMitZusatz(tmp.path(), QStringLiteral("a.*"), list, false, QStringLiteral("#"), false);
    EXPECT_EQ(list, QStringList{root() + QStringLiteral("a.txt#")});

    list = QStringList{QStringLiteral("weg")};
    DateienEinesOrdnersAuflisten(tmp.path(), QStringLiteral("*.txt"), list, true, true);
    EXPECT_TRUE(relative(list).contains(QStringLiteral(".hiddendir/c.txt")));
    EXPECT_FALSE(list.contains(QStringLiteral("weg")));
    DateienEinesOrdnersAuflisten(root() + QStringLiteral("fehlt"), QStringLiteral("*"), list, true, true);
    EXPECT_TRUE(list.isEmpty());

    // A link back to the parent folder is not followed.
    ASSERT_TRUE(QFile::link(tmp.path(), root() + QStringLiteral("sub/zurueck")));
    list.clear();
    DateienEinesOrdnersAuflisten(tmp.path(), QStringLiteral("b.txt"), list, true, true);
    EXPECT_EQ(relative(list), QStringList{QStringLiteral("sub/b.txt")});
    QFile::remove(root() + QStringLiteral("sub/zurueck"));

    QStringList folders{QStringLiteral("weg")};
    EXPECT_TRUE(UnterordnerAuflisten(root(), folders));
    EXPECT_EQ(folders, (QStringList{QStringLiteral(".hiddendir"), QStringLiteral("sub")}));
    EXPECT_FALSE(UnterordnerAuflisten(root() + QStringLiteral("sub/"), folders));

    QDir().mkpath(root() + QStringLiteral("leer"));
    EXPECT_TRUE(IstOrdnerLeer(root() + QStringLiteral("leer")));
    EXPECT_FALSE(IstOrdnerLeer(root() + QStringLiteral(".hiddendir")));
    EXPECT_FALSE(IstOrdnerLeer(QString()));
    EXPECT_FALSE(IstOrdnerLeer(root() + QStringLiteral("fehlt")));
    EXPECT_EQ(PfadArtErmitteln(root() + QStringLiteral("sub")), 1);
    EXPECT_EQ(PfadArtErmitteln(root() + QStringLiteral("a.txt")), 0);
    EXPECT_EQ(PfadArtErmitteln(root() + QStringLiteral("fehlt")), 2);
}

TEST_F(FileRoutines, CopyingAndMoving)
{
    const QString src = make(QStringLiteral("quelle/Rechnung.pdf"), "neu");
    EXPECT_TRUE(DateiKopieren(src, root() + QStringLiteral("x/y/kopie.pdf"), false));
    EXPECT_EQ(testsupport::readFile(root() + QStringLiteral("x/y/kopie.pdf")), QByteArray("neu"));
    EXPECT_TRUE(DateiKopieren(src, root() + QStringLiteral("x"), false)); // into an existing folder
    EXPECT_TRUE(QFile::exists(root() + QStringLiteral("x/Rechnung.pdf")));

    const QString old = make(QStringLiteral("ziel/r.pdf"), "alt");
    EXPECT_FALSE(DateiKopieren(src, old, false));
    EXPECT_EQ(testsupport::readFile(old), QByteArray("alt"));
    EXPECT_TRUE(DateiKopieren(src, old, true));
    EXPECT_EQ(testsupport::readFile(old), QByteArray("neu"));
    EXPECT_FALSE(DateiKopieren(root() + QStringLiteral("fehlt"), old, true));
    EXPECT_FALSE(DateiKopieren(src, src, true));
    EXPECT_EQ(testsupport::readFile(src), QByteArray("neu"));

    QString copy;
    EXPECT_TRUE(DateiKopieUnterFreiemNamenAnlegen(src, copy));
    EXPECT_EQ(copy, root() + QStringLiteral("quelle/Rechnung1.pdf"));
    EXPECT_TRUE(DateiKopieUnterFreiemNamenAnlegen(src, copy));
    EXPECT_EQ(copy, root() + QStringLiteral("quelle/Rechnung2.pdf"));
    EXPECT_FALSE(DateiKopieUnterFreiemNamenAnlegen(root() + QStringLiteral("fehlt.pdf"), copy));

    const QString moving = make(QStringLiteral("m/datei.txt"), "inhalt");
    const QString blocker = make(QStringLiteral("n/datei.txt"), "bleibt");
    EXPECT_FALSE(DateiVerschieben(moving, blocker, false));
    EXPECT_TRUE(QFile::exists(moving));
    EXPECT_EQ(testsupport::readFile(blocker), QByteArray("bleibt"));
    EXPECT_TRUE(DateiVerschieben(moving, root() + QStringLiteral("neu/ordner/"), false));
    EXPECT_FALSE(QFile::exists(moving));
    EXPECT_EQ(testsupport::readFile(root() + QStringLiteral("neu/ordner/datei.txt")), QByteArray("inhalt"));
    EXPECT_TRUE(DateiVerschieben(root() + QStringLiteral("neu/ordner/datei.txt"), blocker, true));
    EXPECT_EQ(testsupport::readFile(blocker), QByteArray("inhalt"));

    OrdnerUmbenennen(root() + QStringLiteral("neu/"), root() + QStringLiteral("umbenannt/"));
    EXPECT_TRUE(QFileInfo(root() + QStringLiteral("umbenannt/ordner")).isDir());
}

TEST_F(FileRoutines, AnOverwrittenFileIsNeverMissing)
{
    // A reader on another workstation must find the old or the new file at every moment, never none.
    const QString src = make(QStringLiteral("quelle/Preise.csv"), QByteArray(4096, 'n'));
    const QString target = make(QStringLiteral("ziel/Preise.csv"), QByteArray(4096, 'a'));
    std::atomic<bool> done{false};
    std::atomic<int> missing{0};
    std::thread reader([&] {
        while (!done) {
            QFile f(target);
            if (!f.open(QIODevice::ReadOnly) || f.size() != 4096)
                ++missing;
        }
    });
    for (int i = 0; i < 400; ++i)
        ASSERT_TRUE(DateiKopieren(src, target, true));
    done = true;
    reader.join();
    EXPECT_EQ(missing.load(), 0);
    EXPECT_EQ(testsupport::readFile(target), QByteArray(4096, 'n'));
    EXPECT_EQ(QDir(root() + QStringLiteral("ziel")).entryList(QDir::Files), QStringList{QStringLiteral("Preise.csv")});
}

TEST_F(FileRoutines, ReplacingKeepsTheOldFileWhenTheNewOneCannotBeWritten)
{
    const QString target = make(QStringLiteral("ziel/liste.txt"), "alt");
    {
        FileSizeLimit limit(1024);
        EXPECT_FALSE(DateiInhaltErsetzen(target, QByteArray(4096, 'n')));
    }
    EXPECT_EQ(testsupport::readFile(target), QByteArray("alt"));
    EXPECT_TRUE(DateiInhaltErsetzen(target, "neu"));
    EXPECT_EQ(testsupport::readFile(target), QByteArray("neu"));
    EXPECT_EQ(QDir(root() + QStringLiteral("ziel")).entryList(QDir::Files), QStringList{QStringLiteral("liste.txt")});
}

TEST_F(FileRoutines, TheDatabaseSafetyCopyStaysUntilANewOneStands)
{
    TDatenbankZugang zugang;
    zugang.Datenbank = root() + QStringLiteral("KOPUDB0.fdb");
    const QString copy = make(QStringLiteral("KOPUDB0.fdbSave"), "vorige Sicherung");
    // The database cannot be read: the copy of the last run is all there is, and it stays.
    EXPECT_GE(SichereDatenbankAufDateiebene(zugang), 128);
    EXPECT_EQ(testsupport::readFile(copy), QByteArray("vorige Sicherung"));

    make(QStringLiteral("KOPUDB0.fdb"), QByteArray(100000, 'd'));
    {
        FileSizeLimit limit(50000);
        EXPECT_GE(SichereDatenbankAufDateiebene(zugang), 128);
    }
    EXPECT_EQ(testsupport::readFile(copy), QByteArray("vorige Sicherung"));
    EXPECT_EQ(SichereDatenbankAufDateiebene(zugang), 0);
    EXPECT_EQ(testsupport::readFile(copy), QByteArray(100000, 'd'));
    EXPECT_EQ(QDir(root()).entryList(QDir::Files).size(), 2);
}

// Under the program's umask (077) a file written in place of another keeps that one's mode, a new
// one is its owner's alone, and a database's safety copy is no more open than the database.
TEST_F(FileRoutines, AReplacedOrCopiedFileIsNoMoreOpenThanItsOrigin)
{
    const mode_t vorher = ::umask(077);
    const auto zurueck = qScopeGuard([vorher] { ::umask(vorher); });
    const auto modus = [](const QString &p) {
        struct stat st {};
        return ::stat(QFile::encodeName(p).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
    };
    const QString alt = make(QStringLiteral("alt.txt"), "alt");
    ASSERT_EQ(::chmod(QFile::encodeName(alt).constData(), 0640), 0);
    const QString db = make(QStringLiteral("KOPUDB0.fdb"), QByteArray(1000, 'd'));
    ASSERT_EQ(::chmod(QFile::encodeName(db).constData(), 0600), 0);
    TDatenbankZugang zugang;
    zugang.Datenbank = db;
    struct Fall
    {
        const char *was;
        std::function<bool()> schreiben;
        QString datei;
        int modus;
    } faelle[] = {
        {"new content", [&] { return DateiInhaltErsetzen(root() + QStringLiteral("neu.xml"), "neu"); }, root() + QStringLiteral("neu.xml"), 0600},
        {"replaced content", [&] { return DateiInhaltErsetzen(alt, "neu"); }, alt, 0640},
        {"new copy", [&] { return DateiDurchKopieErsetzen(db, root() + QStringLiteral("kopie.fdb")); }, root() + QStringLiteral("kopie.fdb"), 0600},
        {"safety copy", [&] { return SichereDatenbankAufDateiebene(zugang) == 0; }, db + QStringLiteral("Save"), 0600},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        ASSERT_TRUE(f.schreiben());
        EXPECT_EQ(modus(f.datei), f.modus) << std::oct << modus(f.datei);
    }
}

TEST_F(FileRoutines, DeletingAsksWhenToldAndOnlyYesDeletes)
{
    ScriptedResponder answers(ferolt::ui::ButtonNo);
    const QString f = make(QStringLiteral("d/a.txt"));
    EXPECT_FALSE(DateiLoeschen(0, f, true, false, false));
    EXPECT_TRUE(QFile::exists(f));
    EXPECT_FALSE(DateiLoeschen(3, f, true, false, false));
    EXPECT_TRUE(QFile::exists(f));
    const int before = int(answers.requests().size());
    answers.queue(ferolt::ui::ButtonYes);
    EXPECT_TRUE(DateiLoeschen(1, f, true, true, false));
    EXPECT_EQ(int(answers.requests().size()), before + 1);
    EXPECT_FALSE(QFile::exists(f));
    EXPECT_FALSE(QFileInfo::exists(root() + QStringLiteral("d"))); // the empty folder went too
    EXPECT_FALSE(DateiLoeschen(0, f, false, false, false));
    EXPECT_FALSE(DateiLoeschen(0, QString(), false, false, false));

    make(QStringLiteral("o/x.txt"));
    EXPECT_FALSE(OrdnerLoeschen(root() + QStringLiteral("o/"), true, false));
    EXPECT_TRUE(QFileInfo::exists(root() + QStringLiteral("o/x.txt")));
    answers.queue(ferolt::ui::ButtonYes);
    EXPECT_TRUE(OrdnerLoeschen(root() + QStringLiteral("o/"), true, false));
    EXPECT_FALSE(QFileInfo::exists(root() + QStringLiteral("o")));
    EXPECT_FALSE(OrdnerLoeschen(root() + QStringLiteral("o/"), false, false));

    const QString kept = make(QStringLiteral("echt/bleibt.txt"));
    ASSERT_TRUE(QFile::link(root() + QStringLiteral("echt"), root() + QStringLiteral("verweis")));
    EXPECT_TRUE(OrdnerLoeschen(root() + QStringLiteral("verweis/"), false, false));
    EXPECT_FALSE(QFileInfo(root() + QStringLiteral("verweis")).isSymLink());
    EXPECT_TRUE(QFile::exists(kept));
}

TEST_F(FileRoutines, FolderContentStopsAtTheFirstFileKeptButStillRemovesTheFolder)
{
    ScriptedResponder answers(ferolt::ui::ButtonNo);
    make(QStringLiteral("inhalt/1.txt"));
    make(QStringLiteral("inhalt/2.txt"));
    make(QStringLiteral("inhalt/3.log"));
    answers.queue(ferolt::ui::ButtonYes); // the second question is answered No
    EXPECT_FALSE(OrdnerInhaltLoeschen(root() + QStringLiteral("inhalt/"), QStringLiteral("*.txt"), true, true, false));
    EXPECT_EQ(answers.requests().size(), 2);
    EXPECT_FALSE(QFileInfo::exists(root() + QStringLiteral("inhalt")));

    make(QStringLiteral("rest/1.txt"));
    make(QStringLiteral("rest/a.log"));
    EXPECT_TRUE(OrdnerInhaltLoeschen(root() + QStringLiteral("rest/"), QStringLiteral("*.txt"), false, false, false));
    EXPECT_EQ(QDir(root() + QStringLiteral("rest")).entryList(QDir::Files), QStringList{QStringLiteral("a.log")});
    EXPECT_TRUE(OrdnerInhaltLoeschen(root() + QStringLiteral("rest/"), QStringLiteral("*.txt"), false, false, false));
}

TEST_F(FileRoutines, RecycleBin)
{
    Trash::setFolder(root() + QStringLiteral("Trash"));
    const QString f = make(QStringLiteral("papier/korb.txt"));
    const QString g = make(QStringLiteral("andere/korb.txt"));
    EXPECT_TRUE(DateiLoeschen(0, f, false, true, true));
    EXPECT_TRUE(DateiInPapierkorbLoeschen(g));
    EXPECT_FALSE(QFile::exists(f));
    EXPECT_FALSE(QFileInfo::exists(root() + QStringLiteral("papier"))); // the emptied folder went to the trash too
    EXPECT_TRUE(QFile::exists(root() + QStringLiteral("Trash/files/korb.txt")));
    EXPECT_TRUE(QFile::exists(root() + QStringLiteral("Trash/files/korb.txt.1")));
    EXPECT_TRUE(QFileInfo(root() + QStringLiteral("Trash/files/papier")).isDir());
    const QByteArray info = testsupport::readFile(root() + QStringLiteral("Trash/info/korb.txt.trashinfo"));
    EXPECT_TRUE(info.startsWith("[Trash Info]\nPath=" + QFile::encodeName(f))) << info.constData();
    EXPECT_FALSE(DateiInPapierkorbLoeschen(root() + QStringLiteral("fehlt")));
    Trash::setFolder(QString());
}

TEST_F(FileRoutines, PresenceAndUseTests)
{
    ScriptedResponder answers(ferolt::ui::ButtonOk);
    const QString src = make(QStringLiteral("q/Brief.odt"));
    make(QStringLiteral("z/Brief.odt"));
    EXPECT_TRUE(DateiImZielordnerVorhanden(src, root() + QStringLiteral("z/egal.odt"), true));
    ASSERT_EQ(answers.requests().size(), 1);
    EXPECT_TRUE(answers.last().text.startsWith(QStringLiteral("Die Datei \"Brief.odt\" ist im ausgewählten Zielverzeichnis")));
    EXPECT_TRUE(answers.last().text.contains(QStringLiteral("!\r\n\r\nBitte geben Sie")));
    EXPECT_FALSE(DateiImZielordnerVorhanden(src, root() + QStringLiteral("q2/egal.odt"), true));

    const QString file = make(QStringLiteral("gesperrt.dat"));
    EXPECT_FALSE(IstDateiInBenutzung(file, true));
    EXPECT_FALSE(IstDateiInBenutzung(root() + QStringLiteral("fehlt"), true));
    // Another process holds a lock on the file while it sleeps.
    QProcess holder;
    holder.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"), QStringLiteral("import fcntl,sys,time\nf=open(sys.argv[1],'r+')\n"
                                                       "fcntl.lockf(f,fcntl.LOCK_EX)\nprint('ok',flush=True)\ntime.sleep(20)"),
                  file});
    ASSERT_TRUE(holder.waitForReadyRead(10000));
    const int shown = int(answers.requests().size());
    EXPECT_TRUE(IstDateiInBenutzung(file, true));
    EXPECT_EQ(int(answers.requests().size()), shown + 1);
    EXPECT_TRUE(answers.last().text.contains(QStringLiteral("verwendet!\n\rBitte beenden Sie")));
    holder.kill();
    holder.waitForFinished();
    EXPECT_FALSE(IstDateiInBenutzung(file, false));
}

// A file on a medium that is mounted read-only (a stick, a CD) is not in use: it is read and
// copied like any other. A lock another program holds on it still counts.
TEST_F(FileRoutines, AFileOnAReadOnlyMediumIsInUseOnlyWhileAnotherProgramLocksIt)
{
    testsupport::SmallDisk stick(4);
    if (!stick.mounted())
        GTEST_SKIP() << "mounting needs root";
    const QString file = stick.folder() + QStringLiteral("Lieferschein Müller.pdf");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4 Lieferschein");
    }
    ASSERT_TRUE(stick.readOnly());
    ScriptedResponder answers(ferolt::ui::ButtonOk);
    EXPECT_FALSE(IstDateiInBenutzung(file, true));
    EXPECT_TRUE(answers.requests().isEmpty());
    QProcess holder;
    holder.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"), QStringLiteral("import fcntl,sys,time\nf=open(sys.argv[1],'r')\n"
                                                       "fcntl.lockf(f,fcntl.LOCK_SH)\nprint('ok',flush=True)\ntime.sleep(20)"),
                  file});
    ASSERT_TRUE(holder.waitForReadyRead(10000));
    EXPECT_TRUE(IstDateiInBenutzung(file, false));
    holder.kill();
    holder.waitForFinished();
}

TEST_F(FileRoutines, WritableFolderTestLeavesExistingProbeFilesAlone)
{
    const QString existing = make(QStringLiteral("w/fertmp.001"), "fremd");
    EXPECT_FALSE(IstOrdnerNichtBeschreibbar(root() + QStringLiteral("w")));
    EXPECT_EQ(testsupport::readFile(existing), QByteArray("fremd"));
    EXPECT_EQ(QDir(root() + QStringLiteral("w")).entryList(QDir::Files), QStringList{QStringLiteral("fertmp.001")});
    EXPECT_TRUE(IstOrdnerNichtBeschreibbar(root() + QStringLiteral("fehlt")));
    EXPECT_TRUE(IstOrdnerNichtBeschreibbar(QString()));
}

TEST(FileNames, NamesPathsAndVersions)
{
    EXPECT_EQ(GueltigenDateinamenErzeugen(QStringLiteral("a\\b/c:d*e\"f?g>h<i|j")), QStringLiteral("abcdefghij"));
    EXPECT_EQ(GueltigenDateinamenErzeugen(QString(100, QLatin1Char('x'))), QString(80, QLatin1Char('x')));
    EXPECT_EQ(GueltigenDateinamenErzeugen(QStringLiteral("\\/:*")), QString());

    struct Case { const char *path; const char *parent; };
    const Case cases[] = {{"C:\\", "C:\\"}, {"C:\\A\\B", "C:\\A\\"}, {"C:\\A\\B\\", "C:\\A\\"}, {"/home/a/b/", "/home/a/"},
                          {"/home/a/b", "/home/a/"}, {"/", "/"}, {"ohne", "ohne"}};
    for (const Case &c : cases)
        EXPECT_EQ(UebergeordnetenOrdnerErmitteln(QLatin1String(c.path)), QLatin1String(c.parent)) << c.path;

    EXPECT_EQ(UrlDateinameErmitteln(QStringLiteral("http://h/updates/3/Ferolt.INF")), QStringLiteral("Ferolt.INF"));
    EXPECT_EQ(UrlDateinameErmitteln(QStringLiteral("nur")), QStringLiteral("nur"));
    EXPECT_EQ(UrlMitSchraegstrichAbschliessen(QStringLiteral("http://h")), QStringLiteral("http://h/"));
    EXPECT_EQ(UrlMitSchraegstrichAbschliessen(QStringLiteral("http://h/")), QStringLiteral("http://h/"));
    EXPECT_EQ(UrlMitSchraegstrichAbschliessen(QString()), QString());

    struct Version { const char *text; int a, b, c, d; };
    const Version versions[] = {{"3.0", 3, 0, 0, 0}, {"3.x.1.7", 3, 0, 1, 7}, {"3.0.0.1", 3, 0, 0, 1},
                                {"  ", 0, 0, 0, 0}, {"1.2.3.4.5", 1, 2, 3, 0}};
    for (const Version &v : versions) {
        int a = 9, b = 9, c = 9, d = 9;
        VersionsnummerZerlegen(QLatin1String(v.text), a, b, c, d);
        EXPECT_EQ((std::array<int, 4>{a, b, c, d}), (std::array<int, 4>{v.a, v.b, v.c, v.d})) << v.text;
    }

    const QFontMetrics fm(QFont(QStringLiteral("DejaVu Sans"), 10));
    const QString text = QStringLiteral("Ein ziemlich langer Text");
    EXPECT_EQ(TextAufBreiteKuerzen(fm, 1000, text), text);
    const QString cut = TextAufBreiteKuerzen(fm, quint16(fm.horizontalAdvance(QStringLiteral("Ein ziem..."))), text);
    EXPECT_EQ(cut, QStringLiteral("Ein ziem..."));
    EXPECT_EQ(TextAufBreiteKuerzen(fm, 1, text), text);
    EXPECT_EQ(DateiPfadFuerAnzeigeKuerzen(QStringLiteral("/a/b/c.txt"), fm, 10000), QStringLiteral("/a/b/c.txt"));
}

TEST_F(FileRoutines, Checksums)
{
    EXPECT_EQ(DateiCRC32Ermitteln(make(QStringLiteral("leer.bin"), QByteArray())), 0u);
    EXPECT_EQ(DateiCRC32Ermitteln(make(QStringLiteral("check.txt"), "123456789")), 0xCBF43926u);
    EXPECT_EQ(DateiCRC32Ermitteln(root() + QStringLiteral("fehlt")), 0u);
    // The CRC that zip tools report for the file.
    QByteArray big(100000, Qt::Uninitialized);
    for (int i = 0; i < big.size(); ++i)
        big[i] = char((i * 31) ^ (i >> 7));
    const QString bigFile = make(QStringLiteral("gross.bin"), big);
    ASSERT_EQ(run(QStringLiteral("zip"), {QStringLiteral("-j"), QStringLiteral("-q"), root() + QStringLiteral("c.zip"), bigFile}), 0);
    QString listing;
    run(QStringLiteral("unzip"), {QStringLiteral("-v"), root() + QStringLiteral("c.zip")}, &listing);
    EXPECT_TRUE(listing.contains(QStringLiteral("%1").arg(DateiCRC32Ermitteln(bigFile), 8, 16, QLatin1Char('0')))) << qPrintable(listing);

    EXPECT_EQ(DateiMD5Ermitteln(root() + QStringLiteral("leer.bin")), QStringLiteral("D41D8CD98F00B204E9800998ECF8427E"));
    EXPECT_EQ(DateiMD5Ermitteln(root() + QStringLiteral("check.txt")), QStringLiteral("25F9E794323B453885F5181F1B624D0B"));
    EXPECT_EQ(DateiMD5Ermitteln(root() + QStringLiteral("fehlt")), QString());
}
