// Scanning through SANE's test backend and the import dialog on a real company database with
// real files, offscreen.
#include "ModalSteps.h"
#include "ReportingFixture.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_WindowsFunktionen.h"
#include "SmallDisk.h"
#include "TestFiles.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "platform/ui/BalloonHint.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_AusgabeEinstellungen.h"
#include "platform/db/FbTransaction.h"
#include "reporting/documentstore/uFO_DateiIconNeuBearbeiten01.h"
#include "reporting/documentstore/uFO_DokumentImportOptionenAnzeigen01.h"
#include "reporting/documentstore/uUN_Dokumentenverwaltung.h"
#include "reporting/documentstore/uUN_ScannRoutinen.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Gives UTF-8, so results can be compared with the narrow literals in this source, and Google Test
// prints both sides as text when they differ.
std::string strDokumentimport(const QString &s) { return s.toStdString(); }

// Fixture that gives scanimage a private SANE configuration naming just the test backend, so the
// scans don't depend on hardware attached to the machine. The scanner settings lie in the shared
// Global() configuration; tests change them there through einstellungen() right before the scan
// they apply to.
class Scanning : public ReportingTest
{
protected:
    void SetUp() override
    {
        ReportingTest::SetUp();
        QFile f(sane.file(QStringLiteral("dll.conf")));
        f.open(QIODevice::WriteOnly);
        f.write("test\n");
        // Closing writes the buffered text out; a scanimage process started later reads this file
        // by its path and would otherwise find it empty.
        f.close();
        // Set in the environment of the test process, from which the scanimage processes it starts
        // inherit it. TearDown() removes it again, as the folder lasts no longer than the fixture.
        qputenv("SANE_CONFIG_DIR", sane.path().toLocal8Bit());
        einstellungen(5, 100, false);
    }
    void TearDown() override
    {
        qunsetenv("SANE_CONFIG_DIR");
        ReportingTest::TearDown();
    }
    // Writes the same resolution for both directions. A test that needs them to differ calls this
    // first and then sets the two fields itself.
    static void einstellungen(int farbtiefe, int dpi, bool invertieren)
    {
        ferolt::configuration::TScannerEinstellungen *s = Global()->glKonfiguration->ScannerEinstellungen();
        // This is an index into a table of depths, not a number of bits: the tests below expect 32
        // bits per pixel for 5, one bit for 0, and 8 bits with at most 16 colours for 1.
        s->seIndexFarbtiefe = std::uint8_t(farbtiefe);
        s->seStandardAufloesungBreite = s->seStandardAufloesungHoehe = dpi;
        s->seDokumentInvertieren = invertieren;
        s->seStandardGrafikFormat = QStringLiteral("*.png");
    }
    // Searches PATH at the moment of the call, so a test that replaces PATH has to ask before it
    // does so.
    bool scanimageDa() const { return !QStandardPaths::findExecutable(QStringLiteral("scanimage")).isEmpty(); }

    testsupport::TempFolder sane;
};

// Adds to the scanner set-up what an import needs: a document store, a folder for source files,
// one for icons, customer 1 and a category "Verträge". Tests put files into the source folder, let
// run() drive the dialog, and then compare the database rows, the files in the store and the
// recorded messages.
class Import : public Scanning
{
protected:
    void SetUp() override
    {
        Scanning::SetUp();
        dokumentenOrdnerSetzen(dokumente.path());
        // Pointed at a folder of the test's own before the icons are provided on the next line.
        // The path ends in a slash, unlike the one handed over for the store.
        Global()->glPfade->pfDateiIcons = icons.path() + QLatin1Char('/');
        DateiIconsBereitstellen(nullptr);
        // Grants every right that is asked for, so no test depends on a user's permissions.
        // TearDown() puts an empty function back so that the grant doesn't reach later tests.
        gridAktionsDienste().rechtErteilt = [](const QString &) { return true; };
        sql(QStringLiteral("insert into BAS_CONTACTS (ID, CONTACTTYPE, CONTACTKIND, CONTACTNO, NAME1) values (1, 1, 1, 'K-10001', "
                           "'Müller Haustechnik GmbH')"));
        // The row's ID is 16 but its folder number is 2, and the tests use the latter:
        // kategorie(d, 2) picks this category, and its files are expected below "0002".
        sql(QStringLiteral("insert into SUP_DOCUMENT_CATEGORIES (ID, CATEGORY, CATEGORY_TYPE, CATEGORY_FOLDERNO, ISACTIVE, DEFAULT_CATEGORY, "
                           "IS_SYSTEM) values (16, 'Verträge', 1, 2, -1, 0, 0)"));
        // The row above got its ID by hand. With the generator at 16 the next value drawn is 17,
        // so a category created later cannot collide with it.
        sql(QStringLiteral("set generator SUP_DOCUMENT_CAT_PRIMARYKEY to 16"));
    }
    void TearDown() override
    {
        gridAktionsDienste().rechtErteilt = {};
        Scanning::TearDown();
    }
    // Writes a source file and returns its full path. An existing file of that name is
    // overwritten, which lets a loop restore a file that the previous pass removed. The QFile
    // closes on return, so the content is on disk before the path is used.
    QString quelle(const QString &relativ, const QByteArray &inhalt = "%PDF inhalt")
    {
        const QString p = quellen.path() + QLatin1Char('/') + relativ;
        // Allows names with folders in them, such as "Projekt/innen/b.txt".
        QDir().mkpath(QFileInfo(p).absolutePath());
        QFile f(p);
        f.open(QIODevice::WriteOnly);
        f.write(inhalt);
        return p;
    }
    // Turns the relative form kept in FILEPATH into a full path. For customer 1 and the category
    // with folder number 2 that form starts "0/01/0002/1/"; without a chosen category it is
    // "0/01/0001/1/", and in-house documents lie below "0/13/".
    QString ablage(const QString &relativ) const { return dokumente.path() + QLatin1Char('/') + relativ; }
    // Chooses in the file dialog; then the answer to the question about folders, if given.
    void auswaehlen(TFO_DokumentImportOptionenAnzeigen01 &d, const QStringList &pfade, int frage = 0)
    {
        ferolt::ui::DialogAnswer a;
        a.result = ferolt::ui::ButtonOk;
        a.files = pfade;
        // The answers are queued before the click, because the dialogs come up and take them while
        // click() is still running. They are used in order, so the file choice goes in ahead of
        // the answer about folders.
        dialoge->queue(a);
        if (frage)
            dialoge->queue(frage);
        d.ButtonDokumentAuswahl->click();
    }
    // Picks an entry by its data value rather than by its position, as a user's choice would.
    static void kategorie(TFO_DokumentImportOptionenAnzeigen01 &d, int wert)
    {
        QComboBox *c = d.cxImageComboBoxZielKategorie;
        c->setCurrentIndex(c->findData(wert));
        // setCurrentIndex() doesn't emit activated(), which Qt reserves for a choice made by the
        // user. It is emitted by hand, after the index is set, so that handlers see the new entry.
        emit c->activated(c->currentIndex());
    }
    void unterordner(TFO_DokumentImportOptionenAnzeigen01 &d, const QString &relativ)
    {
        const QString o = ablage(relativ);
        // The folder is created first, since the queued answer names it as an existing choice. It
        // has to lie below the folder of the category chosen before, as "0/01/0002/1/Akte" does
        // for category 2.
        QDir().mkpath(o);
        ferolt::ui::DialogAnswer a;
        a.result = ferolt::ui::ButtonOk;
        a.files << o;
        dialoge->queue(a);
        d.ButtonKategorieUnterordner->click();
    }
    // Runs the entry; the step acts on the shown dialog, then "Speichern" (and "Abbrechen" when it
    // stayed open).
    int run(TDokumentHerkunft herkunft, int referenz, const std::function<void(TFO_DokumentImportOptionenAnzeigen01 &)> &step,
            db::FbTransaction *t = nullptr, TDokumentArt art = dkaKunden, bool speichern = true)
    {
        // Cleared for each run, so a test that imports several times reads the outcome of the last
        // one.
        offen = false;
        // The entry called below blocks in the dialog's own event loop. The timer is therefore
        // armed beforehand and fires inside that loop, once the dialog is on screen. The lambda
        // can capture everything by reference because run() doesn't return before it has had its
        // turn.
        QTimer::singleShot(0, [&] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *d = qobject_cast<TFO_DokumentImportOptionenAnzeigen01 *>(w); d && d->isVisible()) {
                    step(*d);
                    if (speichern)
                        d->speichernAction()->trigger();
                    // A successful save closes the dialog, so one still visible here has refused,
                    // or was never asked to save. It must be cancelled in either case, or the
                    // entry would never return. With speichern false, offen stays false although
                    // the dialog was open.
                    if (d->isVisible()) {
                        offen = speichern;
                        d->abbrechenAction()->trigger();
                    }
                    return;
                }
        });
        // The tests read the result as the ID of a stored row, or 0 when nothing was stored.
        const int r = DokumentImportOptionenAnzeigen(t, herkunft, art, referenz, {}, {});
        // If the entry came back without showing a dialog, the timer is still pending. It fires
        // here, while the captured locals are alive, and finds no dialog to act on.
        QCoreApplication::processEvents();
        return r;
    }
    // Looks through every request recorded since the last dialoge->clear(), not just the latest.
    // Tests that loop clear the record between passes, as a message from an earlier pass would
    // otherwise satisfy the check.
    bool gemeldet(const QString &teil) const
    {
        for (const ferolt::ui::DialogRequest &r : dialoge->requests())
            if (r.text.contains(teil))
                return true;
        return false;
    }
    // Joins the rows to one string, such as "Angebot|0/01/0002/1/Akte/Angebot.pdf|0|1|32": name,
    // path, linked or not (0 or -1), icon ID and length of the hash. Rows are separated by
    // semicolons.
    QString zeilen()
    {
        // The ordered subquery fixes the order of the rows. In SQL a null in a concatenation makes
        // the whole text null, and list() passes over nulls, so a row without a hash would be
        // absent from the result and the comparison would fail.
        return text(QStringLiteral("select list(FILENAME || '|' || FILEPATH || '|' || REFERENCED || '|' || "
                                   "coalesce(FILETYPE_ICONID, 0) || '|' || char_length(FILEHASH), ';') from (select * from BAS_CONTACT_DOCUMENTS order by ID)"));
    }

    testsupport::TempFolder dokumente, quellen, icons;
    // Set by run(): true if "Speichern" was pressed and the dialog stayed open.
    bool offen = false;
};

} // namespace

TEST_F(Scanning, TheTestBackendScansInTheChosenDepthAndResolution)
{
    if (!scanimageDa())
        GTEST_SKIP() << "scanimage missing";
    QImage farbe;
    ASSERT_EQ(DokumentEinscannen(farbe), 1);
    ASSERT_FALSE(farbe.isNull());
    EXPECT_EQ(farbe.depth(), 32);
    // QImage keeps dots per metre, and an inch is 0.0254 m. 100 dpi is stored as about 3937, and
    // 3937 × 0.0254 = 99.9998, so the rounding is needed to get back to 100.
    EXPECT_EQ(qRound(farbe.dotsPerMeterX() * 0.0254), 100);

    einstellungen(0, 100, false);
    QImage sw;
    ASSERT_EQ(DokumentEinscannen(sw), 1);
    EXPECT_EQ(sw.depth(), 1);
    einstellungen(0, 100, true);
    QImage invers;
    ASSERT_EQ(DokumentEinscannen(invers), 1);
    // The sizes must agree before pixels are compared, as the scans are separate ones. The
    // comparison relies on the test backend delivering the same picture each time.
    ASSERT_EQ(invers.size(), sw.size());
    EXPECT_NE(invers.pixelIndex(0, 0), sw.pixelIndex(0, 0));
    invers.invertPixels();
    // Inverting the inverted scan must give the plain one. Both are converted to RGB first, so
    // that the colours are compared and not the order of the two colour table entries.
    EXPECT_EQ(invers.convertToFormat(QImage::Format_RGB32), sw.convertToFormat(QImage::Format_RGB32));

    // A device index outside the table scans one bit; 1 keeps 16 grey levels.
    for (int index : {1, 6}) {
        einstellungen(index, 50, false);
        QImage b;
        ASSERT_EQ(DokumentEinscannen(b), 1);
        EXPECT_EQ(b.depth(), index == 1 ? 8 : 1);
        if (index == 1) {
            // The picture is stored with 8 bits per pixel, so the 16 grey levels show in the size
            // of the colour table and not in the depth.
            EXPECT_LE(b.colorCount(), 16);
        }
    }
}

// The test device has one resolution for both directions: a page set to 100 × 200 dpi is scanned
// at 100 and labelled so (its size in millimetres stays the page's), and one set to 0 is scanned at
// the device's own default, as the device alone scans it.
TEST_F(Scanning, ThePictureIsLabelledWithTheResolutionItWasScannedAt)
{
    if (!scanimageDa())
        GTEST_SKIP() << "scanimage missing";
    // Scans with separate values for width and height. The settings are written anew on each call,
    // so the three scans don't influence one another.
    auto scannen = [&](int breite, int hoehe) {
        einstellungen(5, 0, false);
        Global()->glKonfiguration->ScannerEinstellungen()->seStandardAufloesungBreite = breite;
        Global()->glKonfiguration->ScannerEinstellungen()->seStandardAufloesungHoehe = hoehe;
        QImage b;
        // EXPECT and not ASSERT: the ASSERT macros return without a value, which a lambda
        // returning a QImage doesn't allow. The callers check for a null picture instead.
        EXPECT_EQ(DokumentEinscannen(b), 1);
        return b;
    };
    auto dpi = [](int dotsPerMeter) { return qRound(dotsPerMeter * 0.0254); };
    // Length in millimetres from pixels and dots per metre: 400 pixels at 3937 per metre give
    // 101.6, rounded to 102.
    auto mm = [](int pixel, int dotsPerMeter) { return qRound(pixel * 1000.0 / dotsPerMeter); };
    const QImage gleich = scannen(100, 100), getrennt = scannen(100, 200), ohne = scannen(0, 0);
    ASSERT_FALSE(gleich.isNull());
    ASSERT_FALSE(getrennt.isNull());
    EXPECT_EQ(getrennt.size(), gleich.size());
    EXPECT_EQ(dpi(getrennt.dotsPerMeterX()), 100);
    // The height was set to 200 but scanned at 100. Labelled with 200, the same pixels would stand
    // for half the height, which the comparison in millimetres below would show too.
    EXPECT_EQ(dpi(getrennt.dotsPerMeterY()), 100);
    EXPECT_EQ(mm(getrennt.height(), getrennt.dotsPerMeterY()), mm(gleich.height(), gleich.dotsPerMeterY()));

    QProcess geraet;
    // A direct call without any resolution argument. It yields the size that the device chooses by
    // itself, the yardstick for the scan with the resolution set to 0.
    geraet.start(QStandardPaths::findExecutable(QStringLiteral("scanimage")),
                 {QStringLiteral("-d"), QStringLiteral("test:0"), QStringLiteral("--format=pnm"), QStringLiteral("--mode"),
                  QStringLiteral("Color"), QStringLiteral("-o"), sane.file(QStringLiteral("standard.pnm"))});
    // The page is whole once it has its name; the device alone may then hang on its way out.
    for (int i = 0; i < 1200 && geraet.state() != QProcess::NotRunning && !QFile::exists(sane.file(QStringLiteral("standard.pnm"))); ++i)
        geraet.waitForFinished(250);
    // The loop above polls up to 1200 times for 250 ms, five minutes in all, and stops early when
    // the file appears or the process ends. The file decides here, not the exit code.
    ASSERT_TRUE(QFile::exists(sane.file(QStringLiteral("standard.pnm"))));
    if (!geraet.waitForFinished(5000))
        geraet.kill();
    EXPECT_EQ(ohne.size(), QImage(sane.file(QStringLiteral("standard.pnm"))).size());
    // Shows that the device's default isn't 100 dpi. If it were, the comparison above couldn't
    // tell an omitted resolution from one of 100.
    EXPECT_NE(ohne.size(), gleich.size());
}

// A user who never set the scanner's resolution (every user a firm makes) scans a readable page,
// not one of a dot per inch.
TEST_F(Scanning, AUserWhoNeverSetTheResolutionScansAReadablePage)
{
    if (!scanimageDa())
        GTEST_SKIP() << "scanimage missing";
    ferolt::configuration::TScannerEinstellungen *s = Global()->glKonfiguration->ScannerEinstellungen();
    // Loading replaces the 100 dpi that SetUp() wrote, so the scan runs with the values a user
    // without stored scanner settings gets.
    ASSERT_EQ(s->ScannerEinstellungenAusDatenbankHolen(nullptr), 0);
    // Set after loading, which would otherwise overwrite it.
    s->seStandardGrafikFormat = QStringLiteral("*.png");
    QImage b;
    ASSERT_EQ(DokumentEinscannen(b), 1);
    EXPECT_EQ(qRound(b.dotsPerMeterX() * 0.0254), 300);
    EXPECT_EQ(qRound(b.dotsPerMeterY() * 0.0254), 300);
    // 8 cm at 300 dpi are about 945 pixels; at one dot per inch there would be about 3.
    EXPECT_GT(b.width(), 500) << "the test device's page is 8 cm wide";
}

// A scanimage that has given the page its name and then does not end (as its library can hang
// unloading the driver) delivers the page; the scan does not wait for it for ever.
TEST_F(Scanning, APageDeliveredByAScanimageThatDoesNotEndIsTaken)
{
    testsupport::TempFolder bin;
    QFile skript(bin.file(QStringLiteral("scanimage")));
    ASSERT_TRUE(skript.open(QIODevice::WriteOnly));
    // Stands in for scanimage in three ways. With -f it lists one device, with -A it prints two
    // options, and otherwise it scans: it finds the name after -o, writes a grey picture of 4 × 2
    // pixels to "name.part" and renames it, so the final name never shows half a file. Then it
    // sleeps for 30 seconds and ends with code 3, neither of which may cost the page.
    skript.write("#!/bin/sh\n"
                 "[ \"$1\" = -f ] && { printf 'test:0\\n'; exit 0; }\n"
                 "case \" $* \" in *\" -A \"*) printf '    --mode Gray|Color [Gray]\\n    --resolution 50..600dpi [100]\\n'; exit 0 ;; esac\n"
                 "ziel=''\n"
                 "while [ $# -gt 0 ]; do [ \"$1\" = -o ] && ziel=$2; shift; done\n"
                 "printf 'P5\\n4 2\\n255\\n\\377\\377\\0\\0\\377\\377\\0\\0' > \"$ziel.part\"\n"
                 "mv \"$ziel.part\" \"$ziel\"\n"
                 "sleep 30\n"
                 "exit 3\n");
    // Closed before it is run: the text has to be on disk, and Linux can refuse to execute a file
    // that is still open for writing.
    skript.close();
    skript.setPermissions(skript.permissions() | QFileDevice::ExeOwner);
    const QByteArray pfad = qgetenv("PATH");
    // The script's folder goes in front, so it is found ahead of an installed scanimage. The rest
    // of PATH stays, as the script itself needs mv and sleep.
    qputenv("PATH", bin.path().toLocal8Bit() + ':' + pfad);
    // Restores PATH on every way out, including the early return of a failing ASSERT; otherwise
    // later tests would run the script as well.
    const auto zurueck = qScopeGuard([&] { qputenv("PATH", pfad); });
    einstellungen(2, 100, false);
    QImage b;
    ASSERT_EQ(DokumentEinscannen(b), 1);
    ASSERT_EQ(b.size(), QSize(4, 2));
    // Both rows of the script's picture read white, white, black, black. Pixel 0 must be 255 and
    // pixel 2 must be 0, which shows that the content arrived and not just a picture of the right
    // size.
    EXPECT_EQ(qGray(b.pixel(0, 0)), 255);
    EXPECT_EQ(qGray(b.pixel(2, 0)), 0);
    EXPECT_TRUE(dialoge->requests().isEmpty()) << dialoge->last().text.toStdString();
}

TEST_F(Scanning, WithoutScannerOrScanimageTheMessageComesAndNothingIsScanned)
{
    testsupport::TempFolder leer;
    // A folder without dll.conf leaves SANE without a backend, so an installed scanimage finds no
    // device. TearDown() removes the variable, so it needs no restoring here.
    qputenv("SANE_CONFIG_DIR", leer.path().toLocal8Bit());
    if (scanimageDa()) {
        EXPECT_FALSE(ScannerVorhanden());
        ASSERT_FALSE(dialoge->requests().isEmpty());
        EXPECT_TRUE(dialoge->last().text.startsWith(QStringLiteral("Auf Ihrem Computer wurde kein installierter Scanner gefunden!")));
        // With scanimage installed but no device, the message must not tell the user to install
        // the package. That hint belongs to the second half of the test.
        EXPECT_FALSE(dialoge->last().text.contains(QStringLiteral("sane-utils")));
    }
    const QByteArray pfad = qgetenv("PATH");
    // Replaced completely, not extended, so that an installed scanimage cannot be found either. It
    // is put back right after the call; the check in between is an EXPECT, which doesn't leave the
    // test early.
    qputenv("PATH", leer.path().toLocal8Bit());
    QImage b;
    EXPECT_EQ(DokumentEinscannen(b), 255);
    qputenv("PATH", pfad);
    EXPECT_TRUE(b.isNull());
    EXPECT_TRUE(dialoge->last().text.contains(QStringLiteral("scanimage (Paket sane-utils) ist nicht installiert")));
}

TEST_F(Import, TwoCopiedFilesGetTheirRowsInTheChosenSubFolder)
{
    const QString a = quelle(QStringLiteral("Angebot.pdf")), b = quelle(QStringLiteral("Plan.txt"), "plan");
    // An original every local user reads.
    QFile::setPermissions(a, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    // The expected label is made from the contact row that SetUp() inserted. The field is locked
    // because the reference was passed in by the caller.
    const int id = run(dkhImport, 1, [&](TFO_DokumentImportOptionenAnzeigen01 &d) {
        EXPECT_EQ(d.cxButtonEditZuordnung->text(), QStringLiteral("Kunde Nr. K-10001; Müller Haustechnik GmbH"));
        EXPECT_FALSE(d.cxButtonEditZuordnung->isEnabled());
        auswaehlen(d, {a, b});
        EXPECT_EQ(d.cxButtonEditDokumentAuswahl->text(), QStringLiteral("(2 Dokumente ausgewählt)"));
        d.cxRadioButtonOptionKopieren->click();
        kategorie(d, 2);
        unterordner(d, QStringLiteral("0/01/0002/1/Akte"));
        EXPECT_EQ(d.cxButtonEditKategorieUnterordner->text(), QStringLiteral("Akte"));
    });
    // Two rows were written, and the ID returned is that of the second.
    EXPECT_EQ(id, 2);
    EXPECT_FALSE(offen);
    EXPECT_EQ(strDokumentimport(zeilen()), strDokumentimport(QStringLiteral("Angebot|0/01/0002/1/Akte/Angebot.pdf|0|1|32;Plan|0/01/0002/1/Akte/Plan.txt|0|2|32")));
    EXPECT_EQ(text(QStringLiteral("select list(distinct CATEGORY) from BAS_CONTACT_DOCUMENTS")), QStringLiteral("Verträge"));
    // Each file's icon is stored with its row.
    EXPECT_EQ(text(QStringLiteral("select list(FILEICONHANDLE, ';') from (select * from BAS_CONTACT_DOCUMENTS order by ID)")),
              QStringLiteral("%1;%2").arg(SystemIconIndexErmitteln(a)).arg(SystemIconIndexErmitteln(b)));
    EXPECT_TRUE(QFileInfo::exists(ablage(QStringLiteral("0/01/0002/1/Akte/Plan.txt"))));
    EXPECT_TRUE(QFileInfo::exists(a));
    // The copies are the user's alone, whatever the originals allowed.
    EXPECT_EQ(testsupport::modeText(ablage(QStringLiteral("0/01/0002/1/Akte/Angebot.pdf"))), QStringLiteral("rw-------"));
    EXPECT_EQ(testsupport::modeText(ablage(QStringLiteral("0/01/0002/1/Akte"))), QStringLiteral("rwx------"));
}

// A delivery note on a stick mounted read-only is copied into the store; moving it cannot take it
// off the stick, and the user is told so instead of seeing the dialog close on nothing.
TEST_F(Import, AFileOnAReadOnlyStickIsCopiedAndAMoveFromItIsRefusedAloud)
{
    testsupport::SmallDisk stick(4);
    if (!stick.mounted())
        GTEST_SKIP() << "mounting needs root";
    const QString pdf = stick.folder() + QStringLiteral("Lieferschein Müller.pdf");
    {
        // The block ends the QFile's life, and with it the open handle, before the remount: a file
        // system with a file open for writing cannot be made read-only.
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4 Lieferschein");
    }
    ASSERT_TRUE(stick.readOnly());
    auto importieren = [&](bool kopieren) {
        return run(dkhImport, 1, [&](TFO_DokumentImportOptionenAnzeigen01 &d) {
            auswaehlen(d, {pdf});
            (kopieren ? d.cxRadioButtonOptionKopieren : d.cxRadioButtonOptionVerschieben)->click();
            kategorie(d, 2);
        });
    };
    // A refusal of this kind closes the dialog, in contrast to a locked file, where it stays open.
    // The message about another program must not appear, although the file cannot be opened for
    // writing here either.
    EXPECT_EQ(importieren(false), 0);
    EXPECT_FALSE(offen);
    EXPECT_FALSE(gemeldet(QStringLiteral("wird derzeit von einem anderen Programm verwendet")));
    EXPECT_TRUE(gemeldet(QStringLiteral("Die Datei \"%1\" konnte nicht in die Dokumentenverwaltung verschoben werden.").arg(pdf)));
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from BAS_CONTACT_DOCUMENTS")), 0);
    // A move that cannot remove its source must not leave a copy in the store.
    EXPECT_FALSE(QFileInfo::exists(ablage(QStringLiteral("0/01/0002/1/Lieferschein Müller.pdf"))));

    EXPECT_GT(importieren(true), 0);
    EXPECT_FALSE(offen);
    EXPECT_FALSE(gemeldet(QStringLiteral("wird derzeit von einem anderen Programm verwendet")));
    EXPECT_EQ(strDokumentimport(zeilen()), "Lieferschein Müller|0/01/0002/1/Lieferschein Müller.pdf|0|1|32");
    QFile kopie(ablage(QStringLiteral("0/01/0002/1/Lieferschein Müller.pdf")));
    ASSERT_TRUE(kopie.open(QIODevice::ReadOnly));
    EXPECT_EQ(kopie.readAll(), QByteArray("%PDF-1.4 Lieferschein"));
    EXPECT_EQ(testsupport::modeText(kopie.fileName()), QStringLiteral("rw-------"));
    EXPECT_TRUE(QFileInfo::exists(pdf));
}

// The store lies on a share mounted read-only: copying a contract into it cannot make the
// category folder, and the user is told which folder instead of seeing the dialog close on nothing.
TEST_F(Import, AStoreOnAReadOnlyPathRefusesTheImportAloudAndKeepsNoRow)
{
    testsupport::SmallDisk share(4);
    if (!share.mounted())
        GTEST_SKIP() << "mounting needs root";
    ASSERT_TRUE(share.readOnly());
    // folder() ends in a slash. The store's path is set without one, so that the folder named in
    // the expected message has no doubled slash.
    const QString wurzel = share.folder().chopped(1);
    dokumentenOrdnerSetzen(wurzel);
    const QString pdf = quelle(QStringLiteral("Vertrag Müller 2027.pdf"));
    for (const bool kopieren : {true, false}) {
        SCOPED_TRACE(kopieren ? "Kopieren" : "Verschieben");
        const int id = run(dkhImport, 1, [&](TFO_DokumentImportOptionenAnzeigen01 &d) {
            auswaehlen(d, {pdf});
            (kopieren ? d.cxRadioButtonOptionKopieren : d.cxRadioButtonOptionVerschieben)->click();
            kategorie(d, 2);
        });
        EXPECT_EQ(id, 0);
        EXPECT_FALSE(offen);
        // The folder is the one for category 2 and customer 1, below the read-only root.
        EXPECT_TRUE(gemeldet(QStringLiteral("Der Zielordner konnte nicht angelegt werden.\n\r%1").arg(wurzel + QStringLiteral("/0/01/0002/1"))));
        EXPECT_EQ(zahl(QStringLiteral("select count(*) from BAS_CONTACT_DOCUMENTS")), 0);
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("%PDF inhalt"));
        // Without this, the second pass would find the message of the first.
        dialoge->clear();
    }
}

TEST_F(Import, ANameTakenInTheTargetUndoesTheWholeBatch)
{
    // Angebot.pdf has no conflict of its own and stands first in the list. The checks below show
    // that it too ends up at its source and not in the store when Plan.txt fails.
    const QString a = quelle(QStringLiteral("Angebot.pdf")), b = quelle(QStringLiteral("Plan.txt"), "neu");
    QDir().mkpath(ablage(QStringLiteral("0/01/0001/1")));
    QFile f(ablage(QStringLiteral("0/01/0001/1/Plan.txt")));
    f.open(QIODevice::WriteOnly);
    f.write("alt");
    f.close();
    EXPECT_EQ(run(dkhImport, 1, [&](TFO_DokumentImportOptionenAnzeigen01 &d) {
        auswaehlen(d, {a, b});
        d.cxRadioButtonOptionVerschieben->click();
    }), 0);
    EXPECT_TRUE(QFileInfo::exists(a));
    EXPECT_TRUE(QFileInfo::exists(b));
    EXPECT_FALSE(QFileInfo::exists(ablage(QStringLiteral("0/01/0001/1/Angebot.pdf"))));
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from BAS_CONTACT_DOCUMENTS")), 0);
    EXPECT_TRUE(gemeldet(QStringLiteral("Die Datei \"Plan.txt\" ist im ausgewählten Zielverzeichnis bereits vorhanden")));
    QFile alt(ablage(QStringLiteral("0/01/0001/1/Plan.txt")));
    alt.open(QIODevice::ReadOnly);
    // The old content proves that the stored file wasn't replaced by the new one, which holds
    // "neu".
    EXPECT_EQ(alt.readAll(), QByteArray("alt"));
}

TEST_F(Import, AFolderThatIsALinkOutOfTheStoreTakesNothing)
{
    const QString a = quelle(QStringLiteral("Angebot.pdf"));
    testsupport::TempFolder aussen;
    // Just the parent is created, since the last part of the path has to be free for the link.
    QDir().mkpath(ablage(QStringLiteral("0/01/0001")));
    ASSERT_TRUE(QFile::link(aussen.path(), ablage(QStringLiteral("0/01/0001/1"))));
    for (bool verschieben : {false, true}) {
        SCOPED_TRACE(verschieben);
        EXPECT_EQ(run(dkhImport, 1, [&](TFO_DokumentImportOptionenAnzeigen01 &d) {
            auswaehlen(d, {a});
            (verschieben ? d.cxRadioButtonOptionVerschieben : d.cxRadioButtonOptionKopieren)->click();
        }), 0);
        // The import must not follow the link: nothing may land in the folder it points to,
        // whether copied or moved.
        EXPECT_TRUE(QDir(aussen.path()).isEmpty());
        EXPECT_TRUE(QFileInfo::exists(a));
        EXPECT_EQ(zahl(QStringLiteral("select count(*) from BAS_CONTACT_DOCUMENTS")), 0);
    }
}

TEST_F(Import, AFolderKeepsItsStructureOnYesAndLandsFlatOnNo)
{
    quelle(QStringLiteral("Projekt/a.txt"));
    quelle(QStringLiteral("Projekt/innen/b.txt"));
    // Two links lie within the chosen folder, one to a file and one to a folder, both leading to
    // "fremd" outside it. Neither "verweis.txt" nor "c.txt" appears in the expected lists, so
    // links are passed over when the folder is read.
    QFile::link(quelle(QStringLiteral("fremd/c.txt")), quellen.path() + QStringLiteral("/Projekt/verweis.txt"));
    QFile::link(quellen.path() + QStringLiteral("/fremd"), quellen.path() + QStringLiteral("/Projekt/ordnerverweis"));
    struct Fall
    {
        int antwort;
        const char *erwartet;
    } const faelle[] = {
        {ferolt::ui::ButtonYes, "0/01/0001/1/Projekt/a.txt;0/01/0001/1/Projekt/innen/b.txt"},
        {ferolt::ui::ButtonNo, "0/01/0001/1/a.txt;0/01/0001/1/b.txt"},
    };
    for (const Fall &fall : faelle) {
        // Rows of the first pass would show up in the second list. The files can stay, because the
        // paths of the two passes differ: with "Projekt/" after yes, directly in the target folder
        // after no.
        sql(QStringLiteral("delete from BAS_CONTACT_DOCUMENTS"));
        EXPECT_GT(run(dkhImport, 1, [&](TFO_DokumentImportOptionenAnzeigen01 &d) {
            auswaehlen(d, {quellen.path() + QStringLiteral("/Projekt")}, fall.antwort);
            d.cxRadioButtonOptionKopieren->click();
        }), 0);
        EXPECT_EQ(strDokumentimport(text(QStringLiteral("select list(FILEPATH, ';') from (select FILEPATH from BAS_CONTACT_DOCUMENTS order by FILEPATH)"))),
                  fall.erwartet);
    }
}

// A scan on a network drive is chosen, then removed from the drive by a colleague before
// "Speichern": no file is moved, copied or linked, and no row points to nothing.
TEST_F(Import, AFileThatVanishedBeforeSavingLeavesNoRowAndIsNamed)
{
    for (const char *option : {"Kopieren", "Verschieben", "Verknüpfung speichern"}) {
        SCOPED_TRACE(option);
        // Written again in each pass, because the step below removes it.
        const QString a = quelle(QStringLiteral("Scan Lieferung Köln.pdf"));
        const int id = run(dkhImport, 1, [&](TFO_DokumentImportOptionenAnzeigen01 &d) {
            auswaehlen(d, {a});
            // The button is found by its label, so the loop also ties each expected result to the
            // option the user reads.
            for (QRadioButton *r : {d.cxRadioButtonOptionKopieren, d.cxRadioButtonOptionVerschieben, d.cxRadioButtonOptionVerknuepfung})
                if (r->text() == QString::fromUtf8(option))
                    r->click();
            kategorie(d, 2);
            // Removed after the dialog has accepted it and before run() presses "Speichern"; the
            // check at selection time cannot catch this.
            ASSERT_TRUE(QFile::remove(a));
        });
        EXPECT_EQ(id, 0);
        EXPECT_FALSE(offen);
        EXPECT_TRUE(gemeldet(QDir::toNativeSeparators(a)));
        EXPECT_EQ(zahl(QStringLiteral("select count(*) from BAS_CONTACT_DOCUMENTS")), 0);
        EXPECT_FALSE(QFileInfo::exists(ablage(QStringLiteral("0/01/0002/1/Scan Lieferung Köln.pdf"))));
        dialoge->clear();
    }
}

TEST_F(Import, ALinkStoresTheAbsolutePathAndLeavesTheFile)
{
    const QString a = quelle(QStringLiteral("Extern.pdf"));
    EXPECT_GT(run(dkhImport, 1, [&](TFO_DokumentImportOptionenAnzeigen01 &d) {
        auswaehlen(d, {a});
        EXPECT_EQ(d.cxButtonEditDokumentAuswahl->text(), a);
        d.cxRadioButtonOptionVerknuepfung->click();
    }), 0);
    // A link keeps the full source path where a stored file has one relative to the store, and
    // REFERENCED is -1 instead of 0.
    EXPECT_EQ(zeilen(), QStringLiteral("Extern|") + a + QStringLiteral("|-1|1|32"));
    EXPECT_TRUE(QFileInfo::exists(a));
}

// The file field takes a typed path: one that names no file is refused in German, even by
// "Speichern" straight after typing; one that names a file is taken as chosen by the button.
TEST_F(Import, ATypedPathIsTakenOrRefusedInGerman)
{
    const QString a = quelle(QStringLiteral("Getippt.pdf"));
    const QString fehlt = quellen.path() + QStringLiteral("/Fehlt.pdf");
    EXPECT_GT(run(dkhImport, 1, [&](TFO_DokumentImportOptionenAnzeigen01 &d) {
        QLineEdit *feld = d.cxButtonEditDokumentAuswahl;
        feld->setFocus();
        QTest::keyClicks(feld, fehlt);
        QTest::keyClick(feld, Qt::Key_Return);
        // Exactly one message: the refusal must not come a second time, for instance when the
        // field loses focus.
        ASSERT_EQ(dialoge->requests().size(), 1);
        EXPECT_EQ(dialoge->last().text, QStringLiteral("Die Datei \"%1\" wurde nicht gefunden.\n\nBitte geben Sie den Pfad einer "
                                                       "vorhandenen Datei an oder wählen Sie die Datei über die Schaltfläche am "
                                                       "Ende des Feldes aus.")
                                            .arg(fehlt));
        EXPECT_TRUE(feld->text().isEmpty());
        // Typed and saved at once: still checked.
        dialoge->clear();
        // setText() is neither followed by Return nor by a change of focus, so EingabenPruefen()
        // is the one that has to find the path unchecked.
        feld->setText(fehlt);
        EXPECT_FALSE(d.EingabenPruefen());
        EXPECT_TRUE(gemeldet(QStringLiteral("wurde nicht gefunden")));
        dialoge->clear();
        feld->setFocus();
        // keyClicks() adds to what the field holds. The text comes out equal to the path below
        // only because the refusal emptied the field.
        QTest::keyClicks(feld, a);
        QTest::keyClick(feld, Qt::Key_Return);
        EXPECT_TRUE(dialoge->requests().isEmpty()) << dialoge->last().text.toStdString();
        EXPECT_EQ(feld->text(), a);
        d.cxRadioButtonOptionVerknuepfung->click();
    }), 0);
    EXPECT_EQ(zeilen(), QStringLiteral("Getippt|") + a + QStringLiteral("|-1|1|32"));
}

TEST_F(Import, FilesFromInsideTheStoreCannotBeMoved)
{
    QDir().mkpath(ablage(QStringLiteral("0/01/0001/1")));
    const QString drinnen = ablage(QStringLiteral("0/01/0001/1/Gespeichert.pdf"));
    QFile f(drinnen);
    f.open(QIODevice::WriteOnly);
    f.close();
    const QString draussen = quelle(QStringLiteral("Neu.pdf"));
    run(dkhImport, 1, [&](TFO_DokumentImportOptionenAnzeigen01 &d) {
        // Chosen before the files, so that the selection has to take back an option already set
        // and not just lock it.
        d.cxRadioButtonOptionVerschieben->click();
        // The stored file is the second entry: every entry counts.
        auswaehlen(d, {draussen, drinnen});
        EXPECT_FALSE(d.cxRadioButtonOptionVerschieben->isEnabled());
        EXPECT_FALSE(d.cxRadioButtonOptionVerschieben->isChecked());
        EXPECT_TRUE(gemeldet(QStringLiteral("Die Option \"Verschieben\" kann in so einem Fall nicht genutzt werden")));
        dialoge->clear();
        // With "Verschieben" taken back no option is chosen, and the check must ask for one. The
        // run ends with "Abbrechen", as its last argument is false.
        EXPECT_FALSE(d.EingabenPruefen());
        EXPECT_TRUE(gemeldet(QStringLiteral("Import-Optionen")));
    }, nullptr, dkaKunden, false);
}

TEST_F(Import, BadNamesNewFilesAndCategoryFallBack)
{
    run(dkhNeuErstellung, 1, [&](TFO_DokumentImportOptionenAnzeigen01 &d) {
        // Picks the last document type in the list, which the result shows to be a text file: the
        // name "Notiz" is stored as "Notiz.txt".
        d.cxImageComboBoxDokumenttyp->setCurrentIndex(d.cxImageComboBoxDokumenttyp->count() - 1);
        // One name with a forbidden character, one of 81 characters and an empty one. The 80
        // characters set after the loop are the longest name accepted.
        for (const QString &name : {QStringLiteral("a:b"), QString(81, QLatin1Char('x')), QString()}) {
            d.cxTextEditDokumentname->setText(name);
            EXPECT_FALSE(d.EingabenPruefen()) << name.toStdString();
            ASSERT_FALSE(d.balloon().isHidden());
            EXPECT_EQ(QApplication::focusWidget(), d.cxTextEditDokumentname);
        }
        d.cxTextEditDokumentname->setText(QString(80, QLatin1Char('x')));
        EXPECT_TRUE(d.EingabenPruefen());
        // "<neue Kategorie anlegen...>" with the category dialog cancelled, and the separator.
        testsupport::ModalSteps schritte;
        // Registered before the entry is chosen, because the category dialog is modal and opens
        // inside kategorie(); without a step waiting for it, the test would hang there.
        schritte.add([](QDialog *k) { k->reject(); });
        kategorie(d, -1);
        EXPECT_EQ(d.cxImageComboBoxZielKategorie->currentData().toInt(), 0);
        EXPECT_EQ(d.cxImageComboBoxZielKategorie->currentText(), QStringLiteral("(Kategorie auswählen)"));
        // The separator is no category either, so the choice falls back to value 0, and without a
        // category there is no sub-folder to choose.
        kategorie(d, -2);
        EXPECT_EQ(d.cxImageComboBoxZielKategorie->currentData().toInt(), 0);
        EXPECT_FALSE(d.ButtonKategorieUnterordner->isEnabled());
        kategorie(d, 2);
        EXPECT_TRUE(d.ButtonKategorieUnterordner->isEnabled());
        // A valid name for the save that run() triggers after the step.
        d.cxTextEditDokumentname->setText(QStringLiteral("Notiz"));
    });
    EXPECT_EQ(text(QStringLiteral("select FILENAME || FILEEXTENSION || '|' || FILEPATH from BAS_CONTACT_DOCUMENTS")),
              QStringLiteral("Notiz.txt|0/01/0002/1/Notiz.txt"));
    EXPECT_TRUE(QFileInfo(ablage(QStringLiteral("0/01/0002/1/Notiz.txt"))).isFile());
}

// A framework contract kept with customer 1 is linked to the firm's own documents as well
// ("Verknüpfung speichern" on the stored file). Deleting the customer's entry with its file keeps
// the file the firm's entry still names.
TEST_F(Import, AStoredFileAnotherEntryLinksStaysWhenItsOwnEntryIsDeleted)
{
    sql(QStringLiteral("insert into BAS_COMPANY (ID, NAME1) values (1, 'Eigene Firma')"));
    const QString a = quelle(QStringLiteral("Rahmenvertrag 2027.pdf"));
    const int kunde = run(dkhImport, 1, [&](TFO_DokumentImportOptionenAnzeigen01 &d) {
        auswaehlen(d, {a});
        d.cxRadioButtonOptionKopieren->click();
        kategorie(d, 2);
    });
    ASSERT_GT(kunde, 0);
    const QString gespeichert = ablage(QStringLiteral("0/01/0002/1/Rahmenvertrag 2027.pdf"));
    ASSERT_TRUE(QFileInfo(gespeichert).isFile());
    const int firma = run(dkhImport, 0, [&](TFO_DokumentImportOptionenAnzeigen01 &d) {
        auswaehlen(d, {gespeichert});
        d.cxRadioButtonOptionVerknuepfung->click();
    }, nullptr, dkaBetriebsintern);
    ASSERT_GT(firma, 0);
    // The path is the stored file's full one and REFERENCED is -1, so the firm's row differs from
    // the customer's relative path although both mean the same file. The deletion below has to
    // recognise that.
    EXPECT_EQ(text(QStringLiteral("select FILEPATH || '|' || REFERENCED from BAS_COMPANY_DOCUMENTS where ID = %1").arg(firma)),
              gespeichert + QStringLiteral("|-1"));

    EXPECT_EQ(DokumentDatensatzLoeschen(nullptr, dkaKunden, kunde, true, true, false), 1);
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from BAS_CONTACT_DOCUMENTS")), 0);
    EXPECT_TRUE(QFileInfo(gespeichert).isFile());

    // With no other entry naming it, a stored file goes with its entry.
    const QString b = quelle(QStringLiteral("Angebot 2027.pdf"));
    // The counterpart to the case above: the same call with the same arguments removes the file
    // when its row was the only one naming it.
    const int allein = run(dkhImport, 1, [&](TFO_DokumentImportOptionenAnzeigen01 &d) {
        auswaehlen(d, {b});
        d.cxRadioButtonOptionKopieren->click();
        kategorie(d, 2);
    });
    ASSERT_GT(allein, 0);
    EXPECT_EQ(DokumentDatensatzLoeschen(nullptr, dkaKunden, allein, true, true, false), 1);
    EXPECT_FALSE(QFileInfo::exists(ablage(QStringLiteral("0/01/0002/1/Angebot 2027.pdf"))));
}

TEST_F(Import, InHouseDocumentsNeedNoPickerAndOtherKindsWaitForTheirSelection)
{
    quelle(QStringLiteral("Hausordnung.pdf"));
    sql(QStringLiteral("insert into BAS_COMPANY (ID, NAME1) values (1, 'Eigene Firma')"));
    run(dkhImport, 0, [&](TFO_DokumentImportOptionenAnzeigen01 &d) {
        EXPECT_EQ(d.cxButtonEditZuordnung->text(), QStringLiteral("betriebsintern"));
        // isVisibleTo() tells whether the button would show along with the dialog, so it reports a
        // button hidden on purpose whatever the state of the dialog itself.
        EXPECT_FALSE(d.ButtonZuordnung->isVisibleTo(&d));
        EXPECT_EQ(d.cxImageComboBoxZielKategorie->currentData().toInt(), 1);
        auswaehlen(d, {quellen.path() + QStringLiteral("/Hausordnung.pdf")});
        d.cxRadioButtonOptionKopieren->click();
    }, nullptr, dkaBetriebsintern);
    // The caller passed reference 0, yet the row and the folder carry 1, the ID of the firm's row.
    // Category value 1 gives the folder "0001".
    EXPECT_EQ(strDokumentimport(text(QStringLiteral("select REFERENCEID || '|' || REFERENCE || '|' || REFERENCELABEL || '|' || FILEPATH from BAS_COMPANY_DOCUMENTS"))),
              "1|1|betriebsintern|0/13/0001/1/Hausordnung.pdf");
    sql(QStringLiteral("insert into MOV_OFFERS (ID, OFFERNO) values (1, 'AN-1')"));
    // An offer called with reference 0 isn't assigned to anything yet: the field starts empty
    // instead of showing a label as the in-house documents do. Nothing is saved.
    run(dkhImport, 0, [&](TFO_DokumentImportOptionenAnzeigen01 &d) {
        EXPECT_TRUE(d.cxButtonEditZuordnung->text().isEmpty());
        EXPECT_FALSE(d.ButtonZuordnung->isEnabled());
    }, nullptr, dkaAngebote, false);
}

// The store's tab "Betriebsintern" passes the firm as reference 1: the file lands in the firm's
// folder "1" as with no reference, and the sub-folder field opens once a category is chosen.
TEST_F(Import, AnInHouseDocumentFromTheStoreLandsInItsOwnFolderWithItsSubFolderField)
{
    quelle(QStringLiteral("Hausordnung.pdf"));
    sql(QStringLiteral("insert into BAS_COMPANY (ID, NAME1) values (1, 'Eigene Firma')"));
    // Filled inside the step and checked after the run, since the dialog's fields can be read only
    // while it is open. Here it hides the helper of the same name.
    bool unterordner = false;
    run(dkhImport, 1, [&](TFO_DokumentImportOptionenAnzeigen01 &d) {
        EXPECT_EQ(d.cxButtonEditZuordnung->text(), QStringLiteral("betriebsintern"));
        EXPECT_EQ(d.cxImageComboBoxZielKategorie->currentData().toInt(), 1);
        unterordner = d.ButtonKategorieUnterordner->isEnabled() && d.cxButtonEditKategorieUnterordner->isEnabled();
        auswaehlen(d, {quellen.path() + QStringLiteral("/Hausordnung.pdf")});
        d.cxRadioButtonOptionKopieren->click();
    }, nullptr, dkaBetriebsintern);
    EXPECT_TRUE(unterordner);
    EXPECT_EQ(strDokumentimport(text(QStringLiteral("select REFERENCEID || '|' || REFERENCE || '|' || REFERENCELABEL || '|' || FILEPATH from BAS_COMPANY_DOCUMENTS"))),
              "1|1|betriebsintern|0/13/0001/1/Hausordnung.pdf");
    EXPECT_TRUE(QFileInfo(ablage(QStringLiteral("0/13/0001/1/Hausordnung.pdf"))).isFile());
}

TEST_F(Import, AMoveInsideACallersTransactionIsUndoneWithItsRollback)
{
    const QString a = quelle(QStringLiteral("Vertrag.pdf"));
    db::FbTransaction t(&dm->IB_ConnectionMain);
    t.start();
    EXPECT_GT(run(dkhImport, 1, [&](TFO_DokumentImportOptionenAnzeigen01 &d) {
        auswaehlen(d, {a});
        d.cxRadioButtonOptionVerschieben->click();
    }, &t), 0);
    // The file is moved at once, before the caller decides on the transaction. The rollback must
    // therefore bring back the file as well as drop the row.
    EXPECT_FALSE(QFileInfo::exists(a));
    EXPECT_TRUE(QFileInfo::exists(ablage(QStringLiteral("0/01/0001/1/Vertrag.pdf"))));
    t.rollback();
    EXPECT_TRUE(QFileInfo::exists(a));
    EXPECT_FALSE(QFileInfo::exists(ablage(QStringLiteral("0/01/0001/1/Vertrag.pdf"))));
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from BAS_CONTACT_DOCUMENTS")), 0);
}

TEST_F(Import, ScansAreSavedInTheChosenFormatAndCancelLeavesNothing)
{
    if (!scanimageDa())
        GTEST_SKIP() << "scanimage missing";
    struct Fall
    {
        const char *format, *name;
    } const faelle[] = {{"TIFF", "Scan1.tif"}, {"Portable Network Graphic", "Scan2.png"}};
    for (const Fall &fall : faelle) {
        EXPECT_GT(run(dkhScannvorgang, 1, [&](TFO_DokumentImportOptionenAnzeigen01 &d) {
            // The part before the first dot, "Scan1" of "Scan1.tif". The ending isn't typed but
            // has to come from the chosen format.
            d.cxTextEditScannDokumentname->setText(QString::fromLatin1(fall.name).section(QLatin1Char('.'), 0, 0));
            EXPECT_FALSE(d.EingabenPruefen());
            EXPECT_TRUE(gemeldet(QStringLiteral("Sie haben noch kein Bild eingescannt!")));
            const int i = d.cxImageComboBoxDokumentformat->findText(QString::fromLatin1(fall.format), Qt::MatchStartsWith);
            // findText() returns -1 when no entry starts with the text; setting that index would
            // just clear the selection and make the later failure hard to read.
            ASSERT_GE(i, 0) << fall.format;
            d.cxImageComboBoxDokumentformat->setCurrentIndex(i);
            d.ActionScannen->trigger();
            EXPECT_TRUE(d.cxCheckBoxBild->isChecked());
        }), 0) << fall.format;
        const QString datei = ablage(QStringLiteral("0/01/0001/1/") + QString::fromLatin1(fall.name));
        QImageReader r(datei);
        EXPECT_FALSE(r.read().isNull()) << fall.name << r.errorString().toStdString();
    }
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from BAS_CONTACT_DOCUMENTS")), 2);

    // "Abbrechen" after a scan, and a scan cancelled in its progress window.
    EXPECT_EQ(run(dkhScannvorgang, 1, [&](TFO_DokumentImportOptionenAnzeigen01 &d) {
        d.cxTextEditScannDokumentname->setText(QStringLiteral("Verworfen"));
        d.ActionScannen->trigger();
        ASSERT_TRUE(d.cxCheckBoxBild->isChecked());
        // A scanner that takes its time: "Abbrechen" in the progress window ends it.
        testsupport::TempFolder langsam;
        const QString skript = langsam.file(QStringLiteral("scanimage"));
        QFile f(skript);
        f.open(QIODevice::WriteOnly);
        // A scan that ran its course leaves its mark; a cancelled one never gets there.
        const QString fertig = langsam.path() + QStringLiteral("/fertig");
        // Lists a device for -f and answers the option query without output. For a scan it sleeps
        // 20 seconds and then creates the mark. The sleep has its streams on /dev/null, so it
        // holds none of the caller's pipes open if the shell is ended while it is still running.
        f.write("#!/bin/sh\ncase \"$1\" in -f) echo test:0;; -d) [ \"$3\" = -A ] || { sleep 20 </dev/null >/dev/null 2>&1; touch '" + fertig.toLocal8Bit() + "'; };; esac\n");
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
        const QByteArray pfad = qgetenv("PATH");
        qputenv("PATH", langsam.path().toLocal8Bit() + ':' + pfad);
        // Pressed once the progress window shows, however late a loaded machine shows it.
        QTimer abbrechen;
        // Runs every 100 ms within the event loop of the progress window and does nothing until a
        // visible one with the button "Abbrechen" is found.
        QObject::connect(&abbrechen, &QTimer::timeout, [&abbrechen] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *p = qobject_cast<QProgressDialog *>(w); p && p->isVisible())
                    for (QPushButton *b : p->findChildren<QPushButton *>())
                        if (b->text() == QStringLiteral("Abbrechen")) {
                            // Stopped before the click, so that the timer cannot press the button
                            // again while the click is being handled.
                            abbrechen.stop();
                            b->click();
                        }
        });
        abbrechen.start(100);
        dialoge->queue(ferolt::ui::ButtonYes);
        // Returns once the scan has ended, so the answer and the timer had to be in place
        // beforehand, and PATH can be restored on the next line.
        d.ActionScannen->trigger();
        qputenv("PATH", pfad);
        EXPECT_FALSE(QFile::exists(fertig)) << "the scan was waited out, not cancelled";
        EXPECT_FALSE(d.cxCheckBoxBild->isChecked());
        // The picture of the first, completed scan is gone as well: the cancelled scan doesn't
        // fall back to it.
        EXPECT_TRUE(d.Bild().isNull());
    }, nullptr, dkaKunden, false), 0);
    // These are the two files from the loop above; neither "Abbrechen" nor the cancelled scan
    // added one.
    EXPECT_EQ(QDir(ablage(QStringLiteral("0/01/0001/1"))).entryList(QDir::Files).size(), 2);
}

// A spreadsheet written by LibreOffice, kept under a name of the user's: a saved protocol without
// extension, and one with umlauts and blanks.
TEST_F(Import, EveryNameAUserGivesAFileIsStoredAsItStands)
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    ASSERT_FALSE(soffice.isEmpty());
    const QString csv = quelle(QStringLiteral("lo/Liste.csv"), "Posten;Betrag\nMiete März;1200\n");
    QProcess p;
    // A user profile of its own keeps this LibreOffice apart from one already running, which would
    // otherwise take over the call or block it.
    p.start(soffice, {QStringLiteral("--headless"), QStringLiteral("--norestore"),
                      QStringLiteral("-env:UserInstallation=file://") + quellen.path() + QStringLiteral("/lo/profil"),
                      QStringLiteral("--convert-to"), QStringLiteral("ods"), QStringLiteral("--outdir"), quellen.path() + QStringLiteral("/lo"), csv});
    ASSERT_TRUE(p.waitForFinished(180000));
    const QByteArray ods = testsupport::readFile(quellen.path() + QStringLiteral("/lo/Liste.ods"));
    // An ODS file is a ZIP archive, which begins with "PK". This shows that the conversion
    // delivered a real document before its bytes serve as content.
    ASSERT_TRUE(ods.startsWith("PK"));
    struct Fall
    {
        // The source's file name, and the FILENAME and FILEEXTENSION expected for it. "Protokoll
        // 03.01.2027 Besprechung" contains dots, but what follows the last one, "2027
        // Besprechung", must not be split off as an extension. ".xcodeproj" has 10 characters.
        const char *datei, *name, *endung;
    } const faelle[] = {
        {"Protokoll 03.01.2027 Besprechung", "Protokoll 03.01.2027 Besprechung", ""},
        {"Übergabe Mieträume März.ods", "Übergabe Mieträume März", ".ods"},
        // The longest extension the row holds, dot included.
        {"Projekt.xcodeproj", "Projekt", ".xcodeproj"},
    };
    for (const Fall &f : faelle) {
        const QString datei = QString::fromUtf8(f.datei);
        const QString quellDatei = quelle(datei, ods);
        dialoge->clear();
        const int id = run(dkhImport, 1, [&](TFO_DokumentImportOptionenAnzeigen01 &d) {
            auswaehlen(d, {quellDatei});
            d.cxRadioButtonOptionKopieren->click();
        });
        EXPECT_GT(id, 0) << f.datei;
        EXPECT_FALSE(offen) << f.datei;
        EXPECT_FALSE(gemeldet(QStringLiteral("FILEEXTENSION"))) << f.datei;
        // Selected by ID, because the rows of the earlier passes remain. The coalesce keeps a
        // missing extension from turning the whole text into null.
        EXPECT_EQ(text(QStringLiteral("select FILENAME || '|' || coalesce(FILEEXTENSION, '') || '|' || FILEPATH from BAS_CONTACT_DOCUMENTS "
                                      "where ID = %1").arg(id)),
                  QString::fromUtf8(f.name) + QLatin1Char('|') + QString::fromUtf8(f.endung) + QStringLiteral("|0/01/0001/1/") + datei)
            << f.datei;
        EXPECT_EQ(testsupport::readFile(ablage(QStringLiteral("0/01/0001/1/") + datei)), ods) << f.datei;
    }
}

// A name the file system takes but whose place in the store FILEPATH cannot hold: the user is
// told which file, and nothing is stored.
TEST_F(Import, APathTooLongForTheStoreIsRefusedByItsFileName)
{
    // The name has 240 + 4 = 244 characters and the folder "0/01/0001/1/" in front of it 12,
    // together 256, one more than the column holds. The name alone stays below the 255 bytes that
    // usual Linux file systems allow, so the source can be created.
    const QString name = QString(240, QLatin1Char('a')) + QStringLiteral(".pdf");
    const QString a = quelle(name);
    EXPECT_EQ(run(dkhImport, 1, [&](TFO_DokumentImportOptionenAnzeigen01 &d) {
        auswaehlen(d, {a});
        d.cxRadioButtonOptionKopieren->click();
    }), 0);
    EXPECT_TRUE(gemeldet(QStringLiteral("Der Pfad der Datei \"%1\" ist mit 256 Zeichen zu lang; die Dokumentenverwaltung speichert "
                                        "höchstens 255 Zeichen.\n\rBitte kürzen Sie den Dateinamen oder wählen Sie einen kürzeren "
                                        "Unterordner.").arg(name)));
    // The column's name would show that the database had rejected the row; the length has to be
    // noticed before that.
    EXPECT_FALSE(gemeldet(QStringLiteral("FILEPATH")));
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from BAS_CONTACT_DOCUMENTS")), 0);
    EXPECT_FALSE(QFileInfo::exists(ablage(QStringLiteral("0/01/0001/1/") + name)));
    EXPECT_TRUE(QFileInfo::exists(a));
    // A path of exactly 255 characters fits.
    const QString passend = QString(239, QLatin1Char('b')) + QStringLiteral(".pdf");
    const QString b = quelle(passend);
    EXPECT_GT(run(dkhImport, 1, [&](TFO_DokumentImportOptionenAnzeigen01 &d) {
        auswaehlen(d, {b});
        d.cxRadioButtonOptionKopieren->click();
    }), 0);
    EXPECT_EQ(text(QStringLiteral("select char_length(FILEPATH) from BAS_CONTACT_DOCUMENTS")), QStringLiteral("255"));
    EXPECT_TRUE(QFileInfo::exists(ablage(QStringLiteral("0/01/0001/1/") + passend)));
}

namespace {

// Another program that has the file open for writing and holds its lock, as an office program does
// while the file is open in it; it ends with the object.
class AndererProzessSperrt
{
public:
    // Returns only after the child has reported whether it holds the lock, so gesperrt() is
    // settled from then on. If a pipe cannot be created, no child is started and gesperrt() stays
    // false.
    explicit AndererProzessSperrt(const QString &datei)
    {
        // Through the first pipe the child reports its result. The second carries no data: the
        // child lives as long as the parent keeps its write end open.
        int bereit[2], ende[2];
        if (::pipe(bereit) != 0 || ::pipe(ende) != 0)
            return;
        // It takes a real second process, because fcntl locks belong to a process and never
        // conflict with that process's own access.
        m_kind = ::fork();
        if (m_kind == 0) {
            ::close(bereit[0]);
            ::close(ende[1]);
            // Opened for writing too, as fcntl grants a write lock only on a descriptor that can
            // write.
            const int fd = ::open(QFile::encodeName(datei).constData(), O_RDWR);
            // The zeroed start and length, counted from the beginning of the file, make the lock
            // cover all of it, however long it grows.
            struct flock lock = {};
            lock.l_type = F_WRLCK;
            lock.l_whence = SEEK_SET;
            // F_SETLK doesn't wait: if the lock is taken already, it fails and '0' is reported
            // instead of the test hanging.
            const char ok = fd >= 0 && ::fcntl(fd, F_SETLK, &lock) == 0 ? '1' : '0';
            if (::write(bereit[1], &ok, 1) != 1)
                ::_exit(1);
            char c;
            // Blocks until the parent closes its end, then read() gives 0 and the loop ends. This
            // works only because the child has closed its own copy of that write end. It leaves
            // through _exit(), so the test program's exit handlers don't run a second time in the
            // child.
            while (::read(ende[0], &c, 1) > 0) {
            }
            ::_exit(0);
        }
        ::close(bereit[1]);
        ::close(ende[0]);
        m_ende = ende[1];
        char ok = '0';
        // The parent has closed its copy of the write end, so a child that dies without reporting
        // makes read() return 0 instead of blocking. A failed fork leaves m_kind at -1 and counts
        // as not locked.
        m_gesperrt = m_kind > 0 && ::read(bereit[0], &ok, 1) == 1 && ok == '1';
        ::close(bereit[0]);
    }
    ~AndererProzessSperrt() { beenden(); }
    bool gesperrt() const { return m_gesperrt; }
    // Closing the pipe lets the child end, and waitpid() returns once it has, so the lock is gone
    // when this returns. Both members go back to -1, which makes the later call from the
    // destructor do nothing.
    void beenden()
    {
        if (m_ende >= 0)
            ::close(m_ende);
        m_ende = -1;
        if (m_kind > 0)
            ::waitpid(m_kind, nullptr, 0);
        m_kind = -1;
    }

private:
    pid_t m_kind = -1;
    // Write end of the second pipe. If the test process dies, the system closes it, and the child
    // ends as well.
    int m_ende = -1;
    bool m_gesperrt = false;
};

} // namespace

// A calculation still open in another program that locks it: moving or copying it into the store
// is refused with the message, and the dialog stays with the file where it is and no row; a link
// takes it. Once the other program has ended, the move goes through.
TEST_F(Import, AFileAnotherProgramHoldsLockedIsNotMovedOrCopiedAndTheUserIsTold)
{
    // The calculation as LibreOffice saves it.
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        GTEST_SKIP() << "soffice is not installed";
    const QString csv = quelle(QStringLiteral("Kalkulation Müller.csv"), "Artikel;Preis\nEichenbohle;48,50\n");
    QProcess lo;
    lo.start(soffice, {QStringLiteral("-env:UserInstallation=file://") + quellen.path() + QStringLiteral("/lo"), QStringLiteral("--headless"),
                       QStringLiteral("--convert-to"), QStringLiteral("ods"), QStringLiteral("--outdir"), quellen.path(), csv});
    ASSERT_TRUE(lo.waitForFinished(120000));
    QFile::remove(csv);
    const QString datei = quellen.path() + QStringLiteral("/Kalkulation Müller.ods");
    ASSERT_TRUE(QFileInfo::exists(datei)) << lo.readAllStandardError().toStdString();
    AndererProzessSperrt anderes(datei);
    // Without the lock in place, the refusals expected below would have no cause.
    ASSERT_TRUE(anderes.gesperrt());
    const QString meldung = QStringLiteral("Die Datei \"%1\" wird derzeit von einem anderen Programm verwendet!\n\r"
                                           "Bitte beenden Sie dieses Programm und wiederholen Sie den Vorgang.").arg(datei);
    for (const bool verschieben : {true, false}) {
        SCOPED_TRACE(verschieben ? "Verschieben" : "Kopieren");
        dialoge->clear();
        const int id = run(dkhImport, 1, [&](TFO_DokumentImportOptionenAnzeigen01 &d) {
            auswaehlen(d, {datei});
            (verschieben ? d.cxRadioButtonOptionVerschieben : d.cxRadioButtonOptionKopieren)->click();
            kategorie(d, 2);
        });
        EXPECT_EQ(id, 0);
        // Unlike the other refusals, this one leaves the dialog open, so the user can close the
        // other program and save again.
        EXPECT_TRUE(offen);
        EXPECT_TRUE(gemeldet(meldung));
        EXPECT_EQ(zahl(QStringLiteral("select count(*) from BAS_CONTACT_DOCUMENTS")), 0);
        EXPECT_TRUE(QFileInfo::exists(datei));
        EXPECT_FALSE(QFileInfo::exists(ablage(QStringLiteral("0/01/0002/1/Kalkulation Müller.ods"))));
    }
    dialoge->clear();
    // A link only records the path, so the lock doesn't stand in its way. It runs while the other
    // process still holds the file.
    EXPECT_GT(run(dkhImport, 1, [&](TFO_DokumentImportOptionenAnzeigen01 &d) {
        auswaehlen(d, {datei});
        d.cxRadioButtonOptionVerknuepfung->click();
        kategorie(d, 2);
    }), 0);
    EXPECT_FALSE(gemeldet(QStringLiteral("wird derzeit von einem anderen Programm verwendet")));
    sql(QStringLiteral("delete from BAS_CONTACT_DOCUMENTS"));

    // Comes back after the child has ended, so the move below cannot meet a lock that is still
    // being released.
    anderes.beenden();
    dialoge->clear();
    EXPECT_GT(run(dkhImport, 1, [&](TFO_DokumentImportOptionenAnzeigen01 &d) {
        auswaehlen(d, {datei});
        d.cxRadioButtonOptionVerschieben->click();
        kategorie(d, 2);
    }), 0);
    EXPECT_FALSE(offen);
    EXPECT_FALSE(gemeldet(QStringLiteral("wird derzeit von einem anderen Programm verwendet")));
    EXPECT_FALSE(QFileInfo::exists(datei));
    EXPECT_TRUE(QFileInfo::exists(ablage(QStringLiteral("0/01/0002/1/Kalkulation Müller.ods"))));
}
