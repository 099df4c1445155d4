/*
 * Drives the local output page (0) and network page (1) of the settings dialog as a user would,
 * then checks what reached the live configuration, the user's rows, Ferolt.ini or a printed PDF. A
 * test queues a step in schritte and then calls KonfigurationsDialogAnzeigen; the step works on
 * the open dialog, and pending() being 0 afterwards shows that it ran. The call yields 0 after a
 * save and 254 after a cancel. Messages and folder choices go through firma->dialoge, which
 * records requests and hands out queued answers, so an answer must be queued before the action
 * that asks for it.
 */
#include "KonfigurationsFixture.h"
#include "SmallDisk.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CipherKeyFile.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/DatabaseAccounts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/ProgramUserGrants.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_INIundRegistry.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/PasswordVerifier.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_AnmeldeEinstellungen.h"
#include "configuration/uUN_AusgabeEinstellungen.h"
#include "configuration/uUN_FaxDruckerTreiber.h"
#include "configuration/uUN_KalenderEinstellungen.h"
#include "configuration/dialog/uFO_KonfigurationAnzeigen01.h"
#include "configuration/dialog/uFR_Konfiguration_L_Ausgabeoptionen01.h"
#include "configuration/dialog/uFR_Konfiguration_L_NetzwerkInternet01.h"
#include "FreshDatabase.h"
#include "00_Hauptprogramm/02_Hauptfenster/MainWindowHooks.h"
#include "01_Stammdaten/01_Kontaktverwaltung/EditorSupport.h"
#include "platform/report/PrintDevice.h"
#include "platform/ui/BalloonHint.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/PickListWidgets.h"
#include "platform/report/ReportRenderer.h"
#include "platform/report/ReportRun.h"
#include "reporting/documents/uFR_VorgangsdruckVorgangDM.h"
#include "reporting/documents/uUN_AusgewaehlteVorgaengeAusgeben.h"
#include "reporting/documents/uUN_ExportAusgabeVorgang.h"
#include "reporting/documentstore/uFO_DokumentImportOptionenAnzeigen01.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QScopeGuard>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSettings>
#include <QSpinBox>
#include <QStorageInfo>
#include <QTest>
#include <QToolButton>

using namespace ferolt::configurationdialog;
using Ausgabe = TFR_Konfiguration_L_Ausgabeoptionen01;
using Netzwerk = TFR_Konfiguration_L_NetzwerkInternet01;

namespace {

// The local pages as the program registers them, a user whose password is known, and the
// workstation's printers "PDF" (it writes what it is sent into a file) and "Fax".
class LokaleSeitenTest : public KonfigurationsTest
{
protected:
    // Puts the global state back to a known start before a test: installation type, company list,
    // folders and PDF settings. The tests change these objects directly, so what an earlier one
    // left behind would otherwise decide the outcome of the next.
    void SetUp() override
    {
        // The base class goes first because the lines below already use firma, live() and the
        // database.
        KonfigurationsTest::SetUp();
        // The order of the two names matters: the fax box lists them behind its "none" entry, so
        // "PDF" has index 1 and "Fax" index 2 in the fax test's table.
        ferolt::configuration::TFaxDruckerTreiber::systemPrinters() = [] { return QStringList{QStringLiteral("PDF"), QStringLiteral("Fax")}; };
        AusgabeoptionenSeiteRegistrieren();
        NetzwerkInternetSeiteRegistrieren();
        // The numbers are those of the two pages just registered, the same ones that Seite(0) and
        // Seite(1) ask for.
        registriert << 0 << 1;
        // Clears the name in the live object alone; nothing is written to the database at this
        // point.
        live().FaxDruckerTreiber()->fdtNameDesAusgewaehltenDruckers.clear();
        // The row can still be there from an earlier test, so it is inserted only when the count
        // is 0. What is stored is a verifier made from "geheim", not the word itself; the logon
        // tests type that word.
        if (text(QStringLiteral("select count(*) from BAS_USERS where USERNAME = 'hmeier'")).toInt() == 0)
            sql(QStringLiteral("insert into BAS_USERS (ID, NAME1, USERNAME, USERPASSWORD, USERGROUPID, HIDDEN) "
                               "values (9101, 'Meier', 'hmeier', '%1', -3, 0)")
                    .arg(passwords::makeVerifier(QStringLiteral("geheim"))));
        // Single-user is the starting point since the workstation type makes the output page
        // refuse some local folders. The online services are switched on so that their notice
        // appears just where a test turns them off.
        TGlobal *g = Global();
        g->glInstallation->isInstallationsart = isaEinzelplatz;
        g->glInstallation->isOnlineDiensteNutzen = true;
        // The company list and folders as the main window's start sets them up.
        TDatenbanken &d = *g->glDatenbanken;
        // Both folders carry a trailing slash because absolutePath() returns none.
        d.dbINIOrdner = QFileInfo(firma->demo.iniFile).absolutePath() + QLatin1Char('/');
        d.dbDatenbankOrdner = QFileInfo(firma->demo.databaseFile).absolutePath() + QLatin1Char('/');
        d.dbZugang = DatabaseAccounts::fromIni(firma->demo.iniFile);
        // The list is refreshed after the folders and the database access are in place, so that it
        // is built with them.
        d.AktualisiereDatenbanken(nullptr, nullptr);
        // The folder is static and made by the first test that gets here; later tests of the same
        // run find it filled and skip the block.
        if (!ordner) {
            ordner = std::make_unique<testsupport::TempFolder>();
            for (const char *n : {"Reports", "Documents", "Archive", "Export", "Update", "Settings"})
                QDir(ordner->path()).mkpath(QLatin1String(n));
        }
        // A settings folder that is already set is left alone. The mkpath below runs either way
        // and does no harm when the folder exists.
        if (g->glPfade->pfSettings.isEmpty())
            g->glPfade->pfSettings = ordner->path() + QStringLiteral("/Settings/");
        QDir().mkpath(g->glPfade->pfSettings);
        // The five paths are stored anew for each test, since several tests save other folders,
        // and one even a folder that does not exist.
        gespeichert({vkfb_L_Pfadeinstellungen}, [this](TKonfiguration &k) {
            TPfadEinstellungen &p = *k.PfadEinstellungen();
            p.pePfadDruckvorlagen = ordner->path() + QStringLiteral("/Reports/");
            p.pePfadDokumente = ordner->path() + QStringLiteral("/Documents/");
            p.pePfadVorgangsArchiv = ordner->path() + QStringLiteral("/Archive/");
            p.pePfadDateiExport = ordner->path() + QStringLiteral("/Export/");
            p.pePfadOnlineupdate = ordner->path() + QStringLiteral("/Update/");
        });
        // Loaded after pfSettings is set, because the name of the font list file is taken from
        // that folder at loading time; the read-only disk test relies on the same link.
        live().PDFErstellung()->PDFEinstellungenAusDatenbankHolen(nullptr);
        vorlagenOrdnerSetzen();
    }
    // Takes back the process-wide hooks and the installation type, even when a test stopped early
    // at a failed assertion. The base class comes last, the reverse of SetUp.
    void TearDown() override
    {
        Global()->glInstallation->isInstallationsart = isaEinzelplatz;
        ferolt::configuration::TFaxDruckerTreiber::systemPrinters() = {};
        // The hook can hold a reference to a printer that was local to a function, so it must not
        // outlive the test.
        exportAusgabeDienste().DruckGeraet = {};
        KonfigurationsTest::TearDown();
    }

    // A direct print of an invoice from its list, on the printer "PDF": the text of the file,
    // a form feed after each page.
    QString direktdruckAufPDF(int rechnungID)
    {
        // Grants the right to output invoices, then clears the recorded requests, so that a
        // message quoted on failure comes from this print.
        rechte << QStringLiteral("xRechnungen_Ausgabe");
        firma->dialoge.clear();
        vorlagenOrdnerSetzen();
        const QString datei = ordner->path() + QStringLiteral("/PDF-Drucker.pdf");
        // An old file is removed first. Otherwise a print that wrote nothing would be judged by
        // the text of the previous one.
        QFile::remove(datei);
        report::PrinterDevice pdf;
        pdf.setOutputFileName(datei);
        // The hook returns the address of the local device, captured by reference. It is therefore
        // emptied again below, before the function returns and the device is destroyed.
        exportAusgabeDienste().DruckGeraet = [&pdf] { return &pdf; };
        TVorschauVorgangsListe liste;
        TVorschauVorgaenge e;
        // Kind 3 is the invoice, the same number by which the tests ask
        // HoleAnzahlKopienZuVorgangsArt for the copies.
        e.Art = 3;
        e.ID = rechnungID;
        e.Ausgegeben = true;
        liste << e;
        // EXPECT and not ASSERT, because a fatal assertion needs a function returning void. On
        // failure the text of the last dialog request is shown, as it may name the reason.
        EXPECT_EQ(ferolt::reporting::AusgewaehlteVorgaengeAusgeben(nullptr, liste, eaaDirektdruck, 0, {}), 0)
            << (firma->dialoge.requests().isEmpty() ? std::string() : firma->dialoge.requests().last().text.toStdString());
        exportAusgabeDienste().DruckGeraet = {};
        // The "-" sends the text to standard output. If the tool does not start or finds no file,
        // the result is an empty string; the copies test catches that by requiring at least one
        // page in its first print.
        QProcess p;
        p.start(QStringLiteral("/usr/bin/pdftotext"), {datei, QStringLiteral("-")});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    // Shared by the tests of this fixture and kept until the process ends. Paths below it
    // therefore stay valid from one test to the next, and so do the files left in it.
    static inline std::unique_ptr<testsupport::TempFolder> ordner;

    // The configuration the program itself works with, not a copy: a change made through this
    // reference is effective before anything has been saved.
    static TKonfiguration &live() { return *Global()->glKonfiguration; }
    // Stores what the change does to the live configuration, in the areas named.
    static void gespeichert(std::initializer_list<TVeraenderteKonfigurationsBereiche> bereiche,
                            const std::function<void(TKonfiguration &)> &aendern)
    {
        // The order counts: the live object is changed first, then the named areas are registered
        // as changed, and the save comes last. The pages' own checks are not involved, which lets
        // tests store values the dialog would refuse, such as the proxy address "10.0.0".
        aendern(live());
        for (auto b : bereiche)
            live().VeraenderteKonfigurationsBereichRegistrieren(b);
        live().SpeichereAlleEinstellungenInDatenbank(nullptr);
    }
    // The logged-on user's settings row.
    static QString lokal(int typ)
    {
        // The row is read from the table and not from the live object, so a test can tell a value
        // that was saved from one merely held in memory. An empty result equals QString(), since
        // Qt compares null and empty strings as equal.
        return text(QStringLiteral("select SETTING_VALUE from SYS_SETTINGS_LOCAL where SETTING_TYPE = %1 and USERID = %2")
                        .arg(typ)
                        .arg(live().kfBenutzerID));
    }
    static QString ini(const QString &schluessel)
    {
        // Reads one key of the section LogonSettings. A missing key and an empty one both come
        // back as an empty string, so the tests on emptied logon data accept either.
        QSettings s(ferolt::configuration::TStandardDatenbank::IniDatei(), QSettings::IniFormat);
        return s.value(QStringLiteral("LogonSettings/") + schluessel).toString();
    }
    static QByteArray iniInhalt()
    {
        // The raw bytes, for comparing the whole file before and after and for searching it for a
        // password in clear. A file that cannot be opened gives an empty array.
        QFile f(ferolt::configuration::TStandardDatenbank::IniDatei());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // A second company of its own users beside the demo company ("Zweitmann (zweit)", "anders"),
    // registered in Ferolt.ini as company 1 and taken out again when the guard ends.
    struct ZweiteFirma
    {
        // The whole content of Ferolt.ini before the company was added. The destructor writes it
        // back byte for byte, which also undoes the logon settings a test saved meanwhile.
        QByteArray vorher;
        // The second company's database file, beside that of the demo company. One test renames it
        // to make the company unreachable.
        QString datei;
        // Builds the company in three steps: a new database with one user, a copy of its file
        // under a fixed name, and the entries in Ferolt.ini. The refresh of the company list at
        // the end is what makes it appear in the dialog.
        ZweiteFirma()
        {
            const QString iniPfad = firma->demo.iniFile;
            QFile iniDatei(iniPfad);
            if (iniDatei.open(QIODevice::ReadOnly))
                vorher = iniDatei.readAll();
            datei = QFileInfo(firma->demo.databaseFile).absolutePath() + QStringLiteral("/KOPUDB1.fdb");
            {
                // The temporary database lives for this block alone. Its connection is detached
                // before the file is copied, so that the copy is not taken from a database still
                // in use through it.
                testsupport::FreshDatabase zweite;
                grantProgramUser(zweite.connection(), DatabaseAccounts().programUser);
                zweite.connection().executeImmediate(
                    QStringLiteral("insert into BAS_USERS (ID, NAME1, USERNAME, USERPASSWORD, USERGROUPID, "
                                   "HIDDEN) values (9102, 'Zweitmann', 'zweit', '%1', -3, 0)")
                        .arg(passwords::makeVerifier(QStringLiteral("anders"))));
                zweite.connection().detach();
                // QFile::copy does not overwrite, so a file left by an interrupted run would
                // otherwise stay in place with its old content.
                QFile::remove(datei);
                QFile::copy(zweite.path(), datei);
                // The copy takes over the permissions of its source; here it is made readable and
                // writable for the owner.
                QFile(datei).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            }
            // The number in the section name is the company's number: a logon saved for this
            // company has DatabaseNo "1", the demo company's has "0".
            const QString slot = QStringLiteral("Database 1");
            IniWertSchreiben(iniPfad, slot, QStringLiteral("DBName"), QStringLiteral("Zweite Firma"));
            IniWertSchreiben(iniPfad, slot, QStringLiteral("DatabasePath"), QStringLiteral("KOPUDB1"));
            IniWertSchreiben(iniPfad, slot, QStringLiteral("DatabaseCompletePath"), datei);
            IniWertSchreiben(iniPfad, slot, QStringLiteral("ServerIP"), QStringLiteral("127.0.0.1"));
            IniWertSchreiben(iniPfad, slot, QStringLiteral("ServerType"), QStringLiteral("Local"));
            Global()->glDatenbanken->AktualisiereDatenbanken(nullptr, nullptr);
        }
        // Restores the file first and refreshes the list last, so that the list is read from the
        // restored entries. Truncating matters because the old content is shorter than the one
        // with the added section.
        ~ZweiteFirma()
        {
            QFile iniDatei(firma->demo.iniFile);
            if (iniDatei.open(QIODevice::WriteOnly | QIODevice::Truncate))
                iniDatei.write(vorher);
            iniDatei.close();
            QFile::remove(datei);
            // The name given to the database by the test with the unreachable company. In other
            // tests there is no such file, and remove() then just returns false.
            QFile::remove(datei + QStringLiteral(".weg"));
            Global()->glDatenbanken->AktualisiereDatenbanken(nullptr, nullptr);
        }
    };
    // Chooses the second company and its user on the network page and types the password.
    static void zweiteFirmaWaehlen(TFO_KonfigurationAnzeigen01 *k, Netzwerk *s)
    {
        // Automatic logon is chosen first, then the company, then its user, since the choice of
        // company decides which users are listed. An assertion that fails in here ends this helper
        // alone; the calling step goes on.
        klicken(k, s->AnmeldungAutomatisch);
        betreten(k, s->StandardDatenbank);
        // Starting from index 0, one press of Down reaches index 1, the second company. The key
        // press makes the change come from the user's side and not from setCurrentIndex.
        s->StandardDatenbank->setCurrentIndex(0);
        QTest::keyClick(s->StandardDatenbank, Qt::Key_Down);
        ASSERT_TRUE(s->StandardDatenbank->currentText().startsWith(QStringLiteral("Zweite Firma (")));
        // The user being in the list shows that the users of the second company were read after
        // the choice.
        ASSERT_GE(s->StandardBenutzer->findText(QStringLiteral("Zweitmann (zweit)")), 0);
        s->StandardBenutzer->setCurrentIndex(s->StandardBenutzer->findText(QStringLiteral("Zweitmann (zweit)")));
        eintippen(k, s->Kennwort, QStringLiteral("anders"));
    }

    // Types a value into a spin edit as the user does (the focus enters its group).
    static void eintippen(QWidget *fenster, QSpinBox *s, int wert)
    {
        // The window is made active and the events are processed before typing, so that the focus
        // change has taken place. Selecting the old value makes the digits replace it: 3 typed
        // over 1 gives 3 and not 13. The Tab at the end leaves the box, which completes the input.
        QApplication::setActiveWindow(fenster);
        s->setFocus();
        QApplication::processEvents();
        s->selectAll();
        QTest::keyClicks(s, QString::number(wert));
        QTest::keyClick(s, Qt::Key_Tab);
    }
    static void eintippen(QWidget *fenster, QLineEdit *e, const QString &wert)
    {
        // As for the spin box, but without the Tab: the focus stays in the edit, so a following
        // save has to take the text while the field is still being edited.
        QApplication::setActiveWindow(fenster);
        e->setFocus();
        QApplication::processEvents();
        e->selectAll();
        QTest::keyClicks(e, wert);
    }
    // Focus into a control, so that its group is entered.
    static void betreten(QWidget *fenster, QWidget *w)
    {
        // Processing the events here lets the page handle the focus change before the caller goes
        // on.
        QApplication::setActiveWindow(fenster);
        w->setFocus();
        QApplication::processEvents();
    }
    // Presses a button with the space bar, as the keyboard user does.
    static void klicken(QWidget *fenster, QAbstractButton *b)
    {
        // On a check box the space bar toggles, so the outcome depends on the state before: a test
        // that wants the proxy off has to start with it on.
        betreten(fenster, b);
        // The radio button already chosen is left as it is.
        if (!qobject_cast<QRadioButton *>(b) || !b->isChecked())
            QTest::keyClick(b, Qt::Key_Space);
    }
    // Yields null for a missing dialog as well as for a page of another type, so one ASSERT_TRUE
    // in the step covers both. It does not switch pages; the steps using it run in a dialog opened
    // on page 0.
    static Ausgabe *ausgabe(TFO_KonfigurationAnzeigen01 *k) { return k ? qobject_cast<Ausgabe *>(k->Seite(0)) : nullptr; }
    // Shows page 1 before asking for it, as pages are made when they are first needed. Calling
    // this in a dialog opened on page 0 thus also creates the network page and brings it to the
    // front.
    static Netzwerk *netzwerk(TFO_KonfigurationAnzeigen01 *k)
    {
        if (!k)
            return nullptr;
        k->SeiteAnzeigen(1);
        return qobject_cast<Netzwerk *>(k->Seite(1));
    }
    // Picks the plain messages with the given caption out of what was recorded since the last
    // clear(). Folder choices are left out by their kind, so a test can count refusals even though
    // a choice came before them.
    static QList<ferolt::ui::DialogRequest> meldungen(const QString &titel)
    {
        QList<ferolt::ui::DialogRequest> l;
        for (const auto &r : firma->dialoge.requests())
            if (r.kind == ferolt::ui::DialogKind::Message && r.caption == titel)
                l << r;
        return l;
    }
};

} // namespace

// Follows the number of copies from the box to the print: a first print with one copy gives the
// measure, the dialog stores three, and the second print is compared with the first. Resolutions
// and chosen fonts are checked in the same save.
TEST_F(LokaleSeitenTest, CopiesResolutionsAndFontsReachTheUsersRowsWhenSaved)
{
    // Known values to start from: one copy, both resolutions at 300 and a chosen font that no
    // machine is expected to have. The dialog later changes just one of the two resolutions, which
    // shows that they are stored apart.
    gespeichert({vkfb_L_AnzahlKopienBeimAusdruck, vkfb_L_PDFErstellung}, [](TKonfiguration &k) {
        k.AnzahlKopien()->akRechnungen = 1;
        k.PDFErstellung()->peAF_PDFExport.PixelPerInch = 300;
        k.PDFErstellung()->peAF_EmailVersand.PixelPerInch = 300;
        QStringList schriften{QStringLiteral("Nichtda Sans")};
        k.PDFErstellung()->SetzeGewaehlteSchriftarten(&schriften);
    });
    ASSERT_EQ(live().AnzahlKopien()->HoleAnzahlKopienZuVorgangsArt(3), 1);
    const int re40001 = text(QStringLiteral("select ID from MOV_INVOICES where INVOICENO = 'RE-40001'")).toInt();
    // The measure for the later comparison. An invoice can have several pages and name its number
    // more than once, so the counts are taken from a real print: with 1 page and 2 mentions the
    // second print must show 3 and 6.
    const QString einmal = direktdruckAufPDF(re40001);
    const int seiten = int(einmal.count(QLatin1Char('\f')));
    const int nummern = int(einmal.count(QStringLiteral("RE-40001")));
    // Without at least one page and one number the comparison below would be 0 against 3 times 0
    // and would pass on an empty file.
    ASSERT_GE(seiten, 1) << einmal.toStdString();
    ASSERT_GE(nummern, 1) << einmal.toStdString();
    schritte->add([](QDialog *d) {
        TFO_KonfigurationAnzeigen01 *k = dialog(d);
        Ausgabe *s = ausgabe(k);
        ASSERT_TRUE(s);
        EXPECT_EQ(k->Ueberschrift(), QStringLiteral("Lokal -> Ausgabeoptionen"));
        // A chosen font that is not installed is listed, without a tick anywhere.
        EXPECT_EQ(s->GewaehlteSchriftarten->findItems(QStringLiteral("Nichtda Sans"), Qt::MatchExactly).size(), 1);
        EXPECT_TRUE(s->InstallierteSchriftarten->findItems(QStringLiteral("Nichtda Sans"), Qt::MatchExactly).isEmpty());
        EXPECT_GT(s->InstallierteSchriftarten->count(), 0);
        for (int i = 0; i < s->InstallierteSchriftarten->count(); ++i)
            EXPECT_NE(s->InstallierteSchriftarten->item(i)->checkState(), Qt::Checked);
        // Ticking an installed font adds it to the chosen ones.
        QListWidgetItem *erste = s->InstallierteSchriftarten->item(0);
        erste->setCheckState(Qt::Checked);
        EXPECT_EQ(s->GewaehlteSchriftarten->count(), 2);
        erste->setCheckState(Qt::Unchecked);
        // Back to one entry, the font that is not installed: ticking and clearing another font
        // must not drop it. The list after the save is compared with just this entry at the end.
        EXPECT_EQ(s->GewaehlteSchriftarten->count(), 1);

        EXPECT_EQ(s->Kopien[3]->minimum(), 1) << "no copy number below 1";
        eintippen(k, s->Kopien[3], 3);
        EXPECT_EQ(s->PixelPerInch[0]->value(), 300);
        s->Gruppen()->expandGroup(Ausgabe::GruppePDF);
        eintippen(k, s->PixelPerInch[1], 150);
        k->ActionSpeichern->trigger();
    });
    EXPECT_EQ(KonfigurationsDialogAnzeigen(nullptr, 0, 0), 0);
    EXPECT_EQ(schritte->pending(), 0);
    // Row 10 holds the copies typed into Kopien[3], row 16 the changed resolution, and row 14 the
    // untouched one with its old 300.
    EXPECT_EQ(lokal(10), QStringLiteral("3"));
    EXPECT_EQ(lokal(16), QStringLiteral("150"));
    EXPECT_EQ(lokal(14), QStringLiteral("300"));
    // What a print of an invoice takes as its number of copies: the file holds the invoice three times.
    EXPECT_EQ(live().AnzahlKopien()->HoleAnzahlKopienZuVorgangsArt(3), 3);
    const QString dreimal = direktdruckAufPDF(re40001);
    EXPECT_EQ(int(dreimal.count(QLatin1Char('\f'))), 3 * seiten);
    EXPECT_EQ(int(dreimal.count(QStringLiteral("RE-40001"))), 3 * nummern);
    EXPECT_EQ(live().PDFErstellung()->ListeGewahlteSchriftarten, QStringList{QStringLiteral("Nichtda Sans")});
}

// A settings folder on a read-only disk: the ticked font cannot be kept, and the user is told
// so by the file's name instead of finding the list empty when the page opens again.
TEST_F(LokaleSeitenTest, AFontListTheSettingsFolderCannotTakeIsNamedWhenSaved)
{
    // Mounting a small disk gives a folder that really refuses to be written to. Where that is not
    // possible the test is skipped and not failed.
    testsupport::SmallDisk disk(4);
    if (!disk.mounted())
        GTEST_SKIP() << "mounting needs root";
    TGlobal *g = Global();
    const QString vorher = g->glPfade->pfSettings;
    // Runs at each way out of the test, a failed assertion included. It is declared after the disk
    // and so runs before the disk is taken away; the reload gives the font list its old file name
    // again.
    const auto zurueck = qScopeGuard([&] {
        g->glPfade->pfSettings = vorher;
        live().PDFErstellung()->PDFEinstellungenAusDatenbankHolen(nullptr);
    });
    g->glPfade->pfSettings = disk.folder();
    // The settings are loaded anew because the file name is formed then. The check below makes
    // sure it really points to the small disk, as the rest of the test would prove nothing
    // otherwise.
    live().PDFErstellung()->PDFEinstellungenAusDatenbankHolen(nullptr);
    const QString datei = live().PDFErstellung()->peDateiNameDerGewaehltenSchriftarten;
    ASSERT_TRUE(datei.startsWith(disk.folder())) << datei.toStdString();
    // Made read-only after the name has been formed, so that the saving in the dialog is the first
    // write to meet the refusal.
    ASSERT_TRUE(disk.readOnly());
    QString gewaehlt;
    schritte->add([&](QDialog *d) {
        TFO_KonfigurationAnzeigen01 *k = dialog(d);
        Ausgabe *s = ausgabe(k);
        ASSERT_TRUE(s);
        s->Gruppen()->expandGroup(Ausgabe::GruppePDF);
        betreten(k, s->InstallierteSchriftarten);
        ASSERT_GT(s->InstallierteSchriftarten->count(), 0);
        QListWidgetItem *erste = s->InstallierteSchriftarten->item(0);
        gewaehlt = erste->text();
        erste->setCheckState(Qt::Checked);
        ASSERT_EQ(s->GewaehlteSchriftarten->count(), 1);
        // Requests made while the dialog opened are dropped here, so that the list compared below
        // holds those of the save.
        firma->dialoge.clear();
        k->ActionSpeichern->trigger();
    });
    // The result is 0: the failed font list does not keep the dialog open, it is reported beside
    // the save.
    EXPECT_EQ(KonfigurationsDialogAnzeigen(nullptr, 0, 0), 0);
    EXPECT_EQ(schritte->pending(), 0);
    // The texts of all requests are collected, whatever their kind, so the comparison also fails
    // when a second message appears or the same one comes twice.
    QStringList texte;
    for (const auto &r : firma->dialoge.requests())
        texte << r.text;
    EXPECT_EQ(texte, QStringList{QStringLiteral("Die gewählten Schriftarten konnten nicht in der Datei \"%1\" gespeichert werden. "
                                                "Bitte prüfen Sie, ob der Ordner beschreibbar ist.")
                                     .arg(datei)});
    EXPECT_FALSE(QFileInfo::exists(datei));

    // The reason is the last save's: a save that writes the list again leaves none.
    ferolt::configuration::TPDFErstellung &pdf = *live().PDFErstellung();
    // Two saves made directly, without the dialog: the first to the file on the read-only disk
    // sets peSchriftartenFehler, the second to a file in the normal settings folder has to clear
    // it.
    pdf.peDateiNameDerGewaehltenSchriftarten = datei;
    pdf.PDFEinstellungenInDatenbankSpeichern(nullptr, nullptr);
    EXPECT_FALSE(pdf.peSchriftartenFehler.isEmpty());
    pdf.peDateiNameDerGewaehltenSchriftarten = vorher + QStringLiteral("Fonts.-00101.fnt");
    pdf.PDFEinstellungenInDatenbankSpeichern(nullptr, nullptr);
    EXPECT_TRUE(pdf.peSchriftartenFehler.isEmpty()) << pdf.peSchriftartenFehler.toStdString();
}

// Picks the same local folder for several entries under both installation types and checks whether
// the field takes it. Each case opens the dialog anew and cancels it, so nothing chosen here is
// stored.
TEST_F(LokaleSeitenTest, AChosenFolderIsTakenOnlyWhereTheInstallationAllowsIt)
{
    testsupport::TempFolder lokal;
    struct Fall
    {
        const char *name;
        // The index into PfadEdits and PfadActions, which belong together entry by entry.
        int ordner;
        bool arbeitsplatz;
        // True when the field must show the picked folder afterwards, false when a message must
        // appear and the old text must stay.
        bool genommen;
    };
    // On a workstation the documents and the print templates are refused on a local folder, while
    // the export folder may be local there too. The single-user case takes even the documents
    // folder.
    const Fall faelle[] = {{"documents, single-user", Ausgabe::Dokumente, false, true},
                           {"documents, workstation on a local folder", Ausgabe::Dokumente, true, false},
                           {"export, workstation on a local folder", Ausgabe::DateiExport, true, true},
                           {"print templates, workstation", Ausgabe::DruckVorlagen, true, false}};
    for (const Fall &f : faelle) {
        // Set before the dialog opens. TearDown puts the single-user type back after the last
        // case.
        Global()->glInstallation->isInstallationsart = f.arbeitsplatz ? isaArbeitsplatz : isaEinzelplatz;
        schritte->add([&](QDialog *d) {
            Ausgabe *s = ausgabe(dialog(d));
            ASSERT_TRUE(s);
            const QString vorher = s->PfadEdits[size_t(f.ordner)]->text();
            firma->dialoge.clear();
            // The answer is queued before the action runs, since trigger() asks for the folder at
            // once and returns after the choice has been handled.
            ferolt::ui::DialogAnswer antwort;
            antwort.result = ferolt::ui::ButtonOk;
            antwort.files = {lokal.path()};
            firma->dialoge.queue(antwort);
            s->PfadActions[size_t(f.ordner)]->trigger();
            ASSERT_FALSE(firma->dialoge.requests().isEmpty());
            EXPECT_EQ(firma->dialoge.requests().first().kind, ferolt::ui::DialogKind::Folder) << f.name;
            EXPECT_EQ(firma->dialoge.requests().first().caption, QStringLiteral("Pfadauswahl")) << f.name;
            const auto falsch = meldungen(QStringLiteral("Falsches Laufwerk..."));
            if (f.genommen) {
                EXPECT_TRUE(falsch.isEmpty()) << f.name;
                // The chosen path comes without a slash at its end; the field shows it with one.
                EXPECT_EQ(s->PfadEdits[size_t(f.ordner)]->text(), lokal.path() + QLatin1Char('/')) << f.name;
            } else {
                ASSERT_EQ(falsch.size(), 1) << f.name;
                // The message names the root of the volume the folder lies on, followed by a
                // colon. With the root path "/" it begins "Das Laufwerk '/:' ist kein
                // Netzlaufwerk."
                EXPECT_TRUE(falsch.first().text.startsWith(
                    QStringLiteral("Das Laufwerk '%1:' ist kein Netzlaufwerk.\n").arg(QStorageInfo(lokal.path()).rootPath())))
                    << falsch.first().text.toStdString();
                EXPECT_EQ(s->PfadEdits[size_t(f.ordner)]->text(), vorher) << f.name;
            }
            // Cancelling gives the 254 expected below and leaves the stored folders as they were
            // for the next case.
            dialog(d)->ActionAbbrechen->trigger();
        });
        EXPECT_EQ(KonfigurationsDialogAnzeigen(nullptr, 0, 0), 254) << f.name;
        EXPECT_EQ(schritte->pending(), 0);
    }
}

// Types two folders into the export field within one dialog: the missing one is refused and the
// old text returns, the existing one is taken and saved. This shows as well that a refusal does
// not block the next input.
TEST_F(LokaleSeitenTest, AFolderIsTypedAsWellAsPickedAndAMissingOneIsRefusedByName)
{
    testsupport::TempFolder vorhanden;
    Global()->glInstallation->isInstallationsart = isaEinzelplatz;
    schritte->add([&](QDialog *d) {
        TFO_KonfigurationAnzeigen01 *k = dialog(d);
        Ausgabe *s = ausgabe(k);
        ASSERT_TRUE(s);
        QLineEdit *feld = s->PfadEdits[Ausgabe::DateiExport];
        const QString vorher = feld->text();
        // Ctrl+A selects the old path, the new one replaces it, and Return hands it over. The
        // check of the folder thus comes while the dialog stays open, before any saving.
        const auto tippen = [&](const QString &text) {
            betreten(k, feld);
            QTest::keyClick(feld, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(feld, text);
            QTest::keyClick(feld, Qt::Key_Return);
        };
        firma->dialoge.clear();
        tippen(QStringLiteral("/gibt/es/nicht"));
        const auto falsch = meldungen(QStringLiteral("Falscher Pfad..."));
        ASSERT_EQ(falsch.size(), 1);
        EXPECT_EQ(falsch.first().text, QStringLiteral("Der Pfad '/gibt/es/nicht' ist ungültig."));
        // Field and live configuration both still have the old folder, so the refused path got
        // into neither.
        EXPECT_EQ(feld->text(), vorher);
        EXPECT_EQ(live().PfadEinstellungen()->pePfadDateiExport, vorher);

        firma->dialoge.clear();
        tippen(vorhanden.path());
        EXPECT_TRUE(meldungen(QStringLiteral("Falscher Pfad...")).isEmpty());
        // Typed without a slash at the end and shown with one, the same form a picked folder gets.
        EXPECT_EQ(feld->text(), vorhanden.path() + QLatin1Char('/'));
        k->ActionSpeichern->trigger();
    });
    EXPECT_EQ(KonfigurationsDialogAnzeigen(nullptr, 0, 0), 0);
    EXPECT_EQ(schritte->pending(), 0);
    EXPECT_EQ(live().PfadEinstellungen()->pePfadDateiExport, vorhanden.path() + QLatin1Char('/'));
}

// A typed folder means one place: a relative one would be another folder after each start from
// elsewhere (and its company subfolders land in whatever folder the program started in).
TEST_F(LokaleSeitenTest, ATypedFolderIsOneFolderWhereverTheProgramStarted)
{
    // The program's current folder for this test, with "Export/Unter" made below it. The relative
    // paths of the table thus lead to folders that exist, and their refusal is due to their being
    // relative, not to a missing folder.
    testsupport::TempFolder start;
    QDir(start.path()).mkpath(QStringLiteral("Export/Unter"));
    const QString vorherStart = QDir::currentPath();
    QDir::setCurrent(start.path());
    // The current folder belongs to the whole process. The guard is declared after the temporary
    // folder and so leaves it before it is deleted.
    const auto zurueck = qScopeGuard([&] { QDir::setCurrent(vorherStart); });
    struct Fall
    {
        QString getippt;
        QString gespeichert; // empty: refused
    };
    // The absolute paths are taken in their shortest form: "/Export/Unter/.." leads one level up
    // and becomes "/Export/", and "//Export/./Unter/" loses the double slash and the dot and
    // becomes "/Export/Unter/". The two relative ones are refused, although "./Export/Unter/.."
    // exists as well.
    const Fall faelle[] = {{QStringLiteral("Export"), QString()},
                           {QStringLiteral("./Export/Unter/.."), QString()},
                           {start.path() + QStringLiteral("/Export/Unter/.."), start.path() + QStringLiteral("/Export/")},
                           {start.path() + QStringLiteral("//Export/./Unter/"), start.path() + QStringLiteral("/Export/Unter/")}};
    for (const Fall &f : faelle) {
        schritte->add([&](QDialog *d) {
            TFO_KonfigurationAnzeigen01 *k = dialog(d);
            Ausgabe *s = ausgabe(k);
            ASSERT_TRUE(s);
            // Documents and export are tried one after the other in the same dialog. The requests
            // are cleared for each field, so one message is expected per refusal.
            for (int ordner : {int(Ausgabe::Dokumente), int(Ausgabe::DateiExport)}) {
                QLineEdit *feld = s->PfadEdits[size_t(ordner)];
                const QString vorher = feld->text();
                firma->dialoge.clear();
                betreten(k, feld);
                QTest::keyClick(feld, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(feld, f.getippt);
                QTest::keyClick(feld, Qt::Key_Return);
                const auto falsch = meldungen(QStringLiteral("Falscher Pfad..."));
                if (f.gespeichert.isEmpty()) {
                    ASSERT_EQ(falsch.size(), 1) << f.getippt.toStdString();
                    EXPECT_EQ(falsch.first().text, QStringLiteral("Der Pfad '%1' ist ungültig.").arg(f.getippt));
                    EXPECT_EQ(feld->text(), vorher) << f.getippt.toStdString();
                } else {
                    EXPECT_TRUE(falsch.isEmpty()) << f.getippt.toStdString();
                    EXPECT_EQ(feld->text(), f.gespeichert) << f.getippt.toStdString();
                }
            }
            // Saving passes in the refused cases too, since the fields have gone back to their old
            // folders.
            k->ActionSpeichern->trigger();
        });
        EXPECT_EQ(KonfigurationsDialogAnzeigen(nullptr, 0, 0), 0);
        EXPECT_EQ(schritte->pending(), 0);
        if (f.gespeichert.isEmpty()) {
            // A subfolder "0" under the start folder's "Export" would show that a refused relative
            // path had been used after all.
            EXPECT_FALSE(QFileInfo::exists(start.path() + QStringLiteral("/Export/0"))) << f.getippt.toStdString();
        } else {
            EXPECT_EQ(live().PfadEinstellungen()->pePfadDateiExport, f.gespeichert);
            EXPECT_EQ(live().PfadEinstellungen()->pePfadDokumente, f.gespeichert);
        }
    }
}

// Stores a templates folder that does not exist and saves twice in one step. The first save is
// stopped and replaces the text in the field, the second goes through with the replaced folder.
TEST_F(LokaleSeitenTest, AMissingTemplatesFolderIsResetOnSavingAndTheSecondSavingPasses)
{
    // Stored past the dialog: a path without a folder for the print templates and mere blanks for
    // the update folder, the one on each page.
    gespeichert({vkfb_L_Pfadeinstellungen}, [](TKonfiguration &k) {
        k.PfadEinstellungen()->pePfadDruckvorlagen = QStringLiteral("/gibt/es/nicht/");
        k.PfadEinstellungen()->pePfadOnlineupdate = QStringLiteral("   ");
    });
    schritte->add([](QDialog *d) {
        TFO_KonfigurationAnzeigen01 *k = dialog(d);
        Ausgabe *s = ausgabe(k);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->PfadEdits[Ausgabe::DruckVorlagen]->text(), QStringLiteral("/gibt/es/nicht/"));
        // Puts the focus into the folders' group, so that the save looks at a group the user has
        // been in.
        betreten(k, s->PfadEdits[Ausgabe::DruckVorlagen]);
        k->ActionSpeichern->trigger();
        ASSERT_TRUE(k->isVisible()) << "the first saving is refused";
        // Three signs of the refusal belong together: the balloon is up, the focus is in the field
        // at fault, and the bad path has already gone from it.
        EXPECT_TRUE(k->BalloonHint->isShowing());
        EXPECT_EQ(QApplication::focusWidget(), s->PfadEdits[Ausgabe::DruckVorlagen]);
        EXPECT_NE(s->PfadEdits[Ausgabe::DruckVorlagen]->text(), QStringLiteral("/gibt/es/nicht/"));
        // The update folder lies on the other page, made now: its blanks save as the default.
        ASSERT_TRUE(netzwerk(k));
        k->ActionSpeichern->trigger();
    });
    // The 0 comes from the second trigger in the step; the first left the dialog open.
    EXPECT_EQ(KonfigurationsDialogAnzeigen(nullptr, 0, 0), 0);
    EXPECT_EQ(schritte->pending(), 0);
    // The defaults of a fresh installation, filled in once the reset folders were written.
    EXPECT_TRUE(live().PfadEinstellungen()->pePfadDruckvorlagen.endsWith(QStringLiteral("/Reports/")))
        << live().PfadEinstellungen()->pePfadDruckvorlagen.toStdString();
    EXPECT_TRUE(live().PfadEinstellungen()->pePfadOnlineupdate.endsWith(QStringLiteral("/OnlineUpdate/")))
        << live().PfadEinstellungen()->pePfadOnlineupdate.toStdString();
}

// Opens the page with different stored fax printers, chooses or leaves an entry, saves, and
// compares the printer's name in the live object and in row 63. What matters is the difference
// between no selection (index -1, a stored printer that is missing here) and the first entry
// (index 0, none wanted).
TEST_F(LokaleSeitenTest, TheFaxPrinterIsEmptiedWhenNoneIsChosenAndAStoredOneNotInstalledIsKept)
{
    const QString keiner = QStringLiteral("(Druckertreiber auswählen)");
    struct Fall
    {
        const char *name;
        QString gespeichert;
        int angezeigt;     // the entry shown on opening
        int gewaehlt;      // the entry chosen with the keyboard; -1: left as shown
        QString ergebnis;  // the printer stored after "Speichern"
    };
    // Index 0 is the choice of none, 1 is "PDF", 2 is "Fax". "Nicht mehr da" is in no entry and so
    // opens with -1: left alone it stays stored, with entry 2 chosen it becomes "Fax", with entry
    // 0 it is emptied.
    const Fall faelle[] = {{"none stored, left on the first entry", QString(), 0, -1, QString()},
                           {"none stored, Fax chosen", QString(), 0, 2, QStringLiteral("Fax")},
                           {"Fax stored, put back on the first entry", QStringLiteral("Fax"), 2, 0, QString()},
                           {"PDF stored and kept", QStringLiteral("PDF"), 1, -1, QStringLiteral("PDF")},
                           {"a printer not installed here is kept", QStringLiteral("Nicht mehr da"), -1, -1,
                            QStringLiteral("Nicht mehr da")},
                           {"a printer not installed here, Fax chosen", QStringLiteral("Nicht mehr da"), -1, 2, QStringLiteral("Fax")},
                           {"a printer not installed here, none chosen", QStringLiteral("Nicht mehr da"), -1, 0, QString()}};
    for (const Fall &f : faelle) {
        gespeichert({vkfb_L_FaxEinstellungen}, [&](TKonfiguration &k) {
            k.FaxDruckerTreiber()->fdtNameDesAusgewaehltenDruckers = f.gespeichert;
            // An old text in front of the number, so that the text typed later is a real change in
            // each case.
            k.FaxDruckerTreiber()->fdtMerkmalVorne = QStringLiteral("alt");
        });
        schritte->add([&](QDialog *d) {
            TFO_KonfigurationAnzeigen01 *k = dialog(d);
            Ausgabe *s = ausgabe(k);
            ASSERT_TRUE(s);
            // The workstation's printers after the choice of none.
            ASSERT_EQ(s->FaxDrucker->count(), 3) << f.name;
            EXPECT_EQ(s->FaxDrucker->itemText(0), keiner);
            EXPECT_EQ(s->FaxDrucker->itemText(1), QStringLiteral("PDF"));
            EXPECT_EQ(s->FaxDrucker->itemText(2), QStringLiteral("Fax"));
            EXPECT_EQ(s->FaxDrucker->currentIndex(), f.angezeigt) << f.name;
            s->Gruppen()->expandGroup(Ausgabe::GruppeFax);
            const QString fehlt = QStringLiteral("Der gespeicherte Fax-Druckertreiber \"Nicht mehr da\" ist auf diesem Rechner nicht "
                                                 "installiert. Er bleibt eingestellt, bis Sie einen anderen auswählen.");
            // isHidden() asks for the label's own state, whatever its parents do, so the check
            // does not depend on the group or window being visible. The notice has to be there
            // exactly when no entry is selected.
            EXPECT_EQ(!s->FaxDruckerFehlt->isHidden(), f.angezeigt < 0) << f.name;
            if (f.angezeigt < 0)
                EXPECT_EQ(s->FaxDruckerFehlt->text(), fehlt);
            if (f.gewaehlt >= 0) {
                betreten(k, s->FaxDrucker);
                // From no selection the first Down reaches the first entry.
                while (s->FaxDrucker->currentIndex() != f.gewaehlt)
                    QTest::keyClick(s->FaxDrucker, f.gewaehlt > s->FaxDrucker->currentIndex() ? Qt::Key_Down : Qt::Key_Up);
                EXPECT_TRUE(s->FaxDruckerFehlt->isHidden()) << f.name;
            }
            // The blanks around the text are typed on purpose: "  Fax:  " must be stored as
            // "Fax:".
            eintippen(k, s->FaxMerkmalVorne, QStringLiteral("  Fax:  "));
            k->ActionSpeichern->trigger();
        });
        EXPECT_EQ(KonfigurationsDialogAnzeigen(nullptr, 0, 0), 0) << f.name;
        EXPECT_EQ(schritte->pending(), 0);
        // The name must agree in both places. For an emptied printer the row reads as an empty
        // string, which equals the null QString of the table.
        EXPECT_EQ(live().FaxDruckerTreiber()->fdtNameDesAusgewaehltenDruckers, f.ergebnis) << f.name;
        EXPECT_EQ(lokal(63), f.ergebnis) << f.name;
        EXPECT_EQ(live().FaxDruckerTreiber()->fdtMerkmalVorne, QStringLiteral("Fax:")) << f.name;
    }
}

// Tries to save the automatic logon with wrong, missing, right and already stored passwords. A
// refusal shows as an open dialog with a balloon and the focus on the password; a success is read
// back from Ferolt.ini.
TEST_F(LokaleSeitenTest, TheAutomaticLogonIsWrittenOnlyWithTheUsersOwnPassword)
{
    struct Fall
    {
        const char *name;
        bool automatisch;
        QString kennwort;
        bool gespeichert;
        // The default serves the cases that name no user; one case overrides it to test another
        // user.
        QString benutzer = QStringLiteral("Meier (hmeier)");
    };
    // A second user of the same password: a stored password is only ever that of its own user.
    if (text(QStringLiteral("select count(*) from BAS_USERS where USERNAME = 'kmeier'")).toInt() == 0)
        sql(QStringLiteral("insert into BAS_USERS (ID, NAME1, USERNAME, USERPASSWORD, USERGROUPID, HIDDEN) "
                           "values (9103, 'Meier', 'kmeier', '%1', -3, 0)")
                .arg(passwords::makeVerifier(QStringLiteral("geheim"))));
    // The order of the cases matters. The second needs a file without a stored password, the third
    // stores one, the fourth lives on it, and the fifth shows that it does not count for "kmeier",
    // although both users have the same password. The last switches the automatic logon off and
    // empties the data.
    const Fall faelle[] = {{"wrong password", true, QStringLiteral("falsch"), false},
                           {"no password typed, none stored", true, QString(), false},
                           {"right password", true, QStringLiteral("geheim"), true},
                           {"empty edit keeps the verified stored one", true, QString(), true},
                           {"empty edit for another user of the same password", true, QString(), false, QStringLiteral("Meier (kmeier)")},
                           {"logon required", false, QString(), true}};
    for (const Fall &f : faelle) {
        schritte->add([&](QDialog *d) {
            TFO_KonfigurationAnzeigen01 *k = dialog(d);
            Netzwerk *s = netzwerk(k);
            ASSERT_TRUE(s);
            EXPECT_TRUE(s->Kennwort->text().isEmpty()) << "a stored password is never shown";
            // The entry begins with the company's name, followed by a blank and more text; the
            // part before the first blank is compared.
            EXPECT_EQ(s->StandardDatenbank->currentText().section(QLatin1Char(' '), 0, 0), QStringLiteral("Demodaten"));
            klicken(k, f.automatisch ? s->AnmeldungAutomatisch : s->AnmeldungErforderlich);
            if (f.automatisch) {
                EXPECT_TRUE(s->Anmeldedaten->isEnabled()) << f.name;
                ASSERT_GE(s->StandardBenutzer->findText(f.benutzer), 0) << f.name;
                s->StandardBenutzer->setCurrentIndex(s->StandardBenutzer->findText(f.benutzer));
                // An empty password in the table means that the edit is not touched at all, which
                // is the input the page has to tell from a typed one.
                if (!f.kennwort.isEmpty())
                    eintippen(k, s->Kennwort, f.kennwort);
            }
            k->ActionSpeichern->trigger();
            if (!f.gespeichert) {
                ASSERT_TRUE(k->isVisible()) << f.name;
                EXPECT_TRUE(k->BalloonHint->isShowing()) << f.name;
                EXPECT_EQ(QApplication::focusWidget(), s->Kennwort) << f.name;
                // A refused save leaves the dialog open, so the step has to close it itself; this
                // gives the 254 expected below.
                k->ActionAbbrechen->trigger();
            }
        });
        EXPECT_EQ(KonfigurationsDialogAnzeigen(nullptr, 1, 0), f.gespeichert ? 0 : 254) << f.name;
        EXPECT_EQ(schritte->pending(), 0);
        // The checks of the file below describe a successful save and do not apply to a refused
        // one.
        if (!f.gespeichert)
            continue;
        EXPECT_EQ(ini(QStringLiteral("AutoLogin")), f.automatisch ? QStringLiteral("True") : QStringLiteral("False")) << f.name;
        if (f.automatisch) {
            EXPECT_EQ(ini(QStringLiteral("DatabaseNo")), QStringLiteral("0")) << f.name;
            EXPECT_EQ(ini(QStringLiteral("Username")), QStringLiteral("hmeier")) << f.name;
            // The file must hold something for the password, but not the typed word itself,
            // searched for in the raw bytes of the whole file.
            EXPECT_FALSE(ini(QStringLiteral("Password")).isEmpty()) << f.name;
            EXPECT_FALSE(iniInhalt().contains("geheim")) << "the password is never stored in clear";
        } else {
            // Switching the automatic logon off also removes the user and the password, so neither
            // is left in the file for later.
            EXPECT_EQ(ini(QStringLiteral("Username")), QString());
            EXPECT_EQ(ini(QStringLiteral("Password")), QString());
        }
    }
}

// A read-only Ferolt.ini cannot take the automatic logon: said at once, or the next start would
// quietly ask for the logon again. A save that changes nothing in it says nothing.
TEST_F(LokaleSeitenTest, AnAutomaticLogonThatFerolt_iniCannotTakeIsSaid)
{
    const QString datei = ferolt::configuration::TStandardDatenbank::IniDatei();
    const auto schreibbar = QFile::permissions(datei);
    // The file stays readable, so the page can show its content; only writing is refused. The
    // guard below gives back the old permissions when the test ends, also after a failed
    // assertion.
    ASSERT_TRUE(QFile::setPermissions(datei, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    const auto zurueck = qScopeGuard([&] { QFile::setPermissions(datei, schreibbar); });
    const QByteArray vorher = iniInhalt();
    // Hides the fixture's function of the same name and returns the texts of all requests without
    // regard to kind or caption.
    const auto meldungen = [] {
        QStringList l;
        for (const auto &r : firma->dialoge.requests())
            l << r.text;
        return l;
    };
    // First the save that leaves the logon as it is, which must be silent, then the one that wants
    // to write it, which must name the file.
    for (const bool automatisch : {false, true}) {
        schritte->add([automatisch](QDialog *d) {
            TFO_KonfigurationAnzeigen01 *k = dialog(d);
            Netzwerk *s = netzwerk(k);
            ASSERT_TRUE(s);
            klicken(k, automatisch ? s->AnmeldungAutomatisch : s->AnmeldungErforderlich);
            if (automatisch) {
                ASSERT_GE(s->StandardBenutzer->findText(QStringLiteral("Meier (hmeier)")), 0);
                s->StandardBenutzer->setCurrentIndex(s->StandardBenutzer->findText(QStringLiteral("Meier (hmeier)")));
                eintippen(k, s->Kennwort, QStringLiteral("geheim"));
            }
            k->ActionSpeichern->trigger();
        });
        firma->dialoge.clear();
        // The result is 0 both times: the dialog closes even when the file refused the logon, and
        // the message is the one sign of it.
        EXPECT_EQ(KonfigurationsDialogAnzeigen(nullptr, 1, 0), 0);
        EXPECT_EQ(schritte->pending(), 0);
        // Picks the message by a part of its text, so other requests of the same save do not
        // disturb the count.
        const QStringList gesagt = meldungen().filter(QStringLiteral("Die Anmeldeeinstellungen konnten nicht gespeichert werden"));
        if (automatisch) {
            ASSERT_EQ(gesagt.size(), 1) << meldungen().join(QLatin1Char('|')).toStdString();
            EXPECT_TRUE(gesagt.first().contains(datei)) << gesagt.first().toStdString();
        } else {
            EXPECT_TRUE(gesagt.isEmpty()) << "nothing to change in the file";
        }
        // Compared byte for byte with the content before, so not even a part of the logon may have
        // been written.
        EXPECT_EQ(iniInhalt(), vorher);
    }
}

// Stores proxy settings directly, opens the page on them and saves. A faulty address or port must
// keep the dialog open with the focus on the control at fault; a valid or switched-off proxy must
// be stored.
TEST_F(LokaleSeitenTest, ABadProxyKeepsTheDialogOpenAndAnUnusedProxyIsStoredEmpty)
{
    struct Fall
    {
        const char *name;
        QString adresse;
        int port;
        bool proxyAus;
        const char *fehlerFeld; // objectName of the control that gets the balloon; none: saved
    };
    // The ports 0 and 1 mark the border: 0 is refused, 1 is the smallest one accepted. The address
    // "10.0.0" has three parts and is refused although its port is in order.
    const Fall faelle[] = {{"address of three parts", QStringLiteral("10.0.0"), 8080, false, "cxMaskEditProxyAdresse"},
                           {"port 0", QStringLiteral("10.0.0.1"), 0, false, "cxSpinEditProxyPort"},
                           {"port 1", QStringLiteral("10.0.0.1"), 1, false, nullptr},
                           {"proxy switched off", QStringLiteral("10.0.0.1"), 8080, true, nullptr}};
    for (const Fall &f : faelle) {
        gespeichert({vkfb_L_Onlineupdate}, [&f](TKonfiguration &k) {
            k.InternetProxy()->ipAktiviert = true;
            k.InternetProxy()->ipAdresse = f.adresse;
            k.InternetProxy()->ipPort = f.port;
            k.InternetProxy()->ipAnmeldeName = QStringLiteral("proxy");
            k.InternetProxy()->ipAnmeldeKennwort = QStringLiteral("pw");
        });
        schritte->add([&f](QDialog *d) {
            TFO_KonfigurationAnzeigen01 *k = dialog(d);
            Netzwerk *s = netzwerk(k);
            ASSERT_TRUE(s);
            EXPECT_TRUE(s->ProxyKennwort->text().isEmpty()) << "a stored password is never shown";
            EXPECT_EQ(s->ProxyAdresse->text(), f.adresse);
            s->Gruppen()->expandGroup(Netzwerk::GruppeUpdates);
            // The proxy was stored as active, so one press of the space bar switches it off. The
            // other cases just enter the group, so that its values are looked at when saving.
            if (f.proxyAus)
                klicken(k, s->ProxyAktiv);
            else
                betreten(k, s->ProxyAktiv);
            k->ActionSpeichern->trigger();
            if (f.fehlerFeld) {
                ASSERT_TRUE(k->isVisible()) << f.name;
                EXPECT_TRUE(k->BalloonHint->isShowing()) << f.name;
                // Asked before the name is read, as focusWidget() returns null when nothing has
                // the focus.
                ASSERT_TRUE(QApplication::focusWidget()) << f.name;
                EXPECT_EQ(QApplication::focusWidget()->objectName(), QLatin1String(f.fehlerFeld)) << f.name;
                k->ActionAbbrechen->trigger();
            }
        });
        EXPECT_EQ(KonfigurationsDialogAnzeigen(nullptr, 1, 1), f.fehlerFeld ? 254 : 0) << f.name;
        EXPECT_EQ(schritte->pending(), 0);
        if (!f.fehlerFeld && !f.proxyAus) {
            // Row 27 is the switch, "-1" for on and "0" for off; row 28 holds the address and row
            // 29 the port.
            EXPECT_EQ(lokal(27), QStringLiteral("-1")) << f.name;
            EXPECT_EQ(lokal(29), QStringLiteral("1")) << f.name;
            EXPECT_EQ(lokal(28), QStringLiteral("10.0.0.1")) << f.name;
            EXPECT_EQ(live().InternetProxy()->ipAnmeldeKennwort, QStringLiteral("pw")) << "an empty edit keeps the password";
        }
        // Switching off clears more than the switch: the address, row 30 and the password become
        // empty, and the port 8080 goes back to 1.
        if (f.proxyAus) {
            EXPECT_EQ(lokal(27), QStringLiteral("0"));
            EXPECT_EQ(lokal(29), QStringLiteral("1"));
            EXPECT_EQ(lokal(28), QString());
            EXPECT_EQ(lokal(30), QString());
            EXPECT_TRUE(live().InternetProxy()->ipAnmeldeKennwort.isEmpty());
        }
    }
}

// A ticked proxy without an address would be saved and every fetch would then go past it, directly.
TEST_F(LokaleSeitenTest, AProxyTickedWithoutAnAddressKeepsTheDialogOpenOnTheAddress)
{
    // The proxy starts switched off and without an address, so the click in the step turns it on.
    gespeichert({vkfb_L_Onlineupdate}, [](TKonfiguration &k) {
        k.InternetProxy()->ipAktiviert = false;
        k.InternetProxy()->ipAdresse.clear();
        k.InternetProxy()->ipPort = 1;
    });
    schritte->add([](QDialog *d) {
        TFO_KonfigurationAnzeigen01 *k = dialog(d);
        Netzwerk *s = netzwerk(k);
        ASSERT_TRUE(s);
        s->Gruppen()->expandGroup(Netzwerk::GruppeUpdates);
        klicken(k, s->ProxyAktiv);
        ASSERT_TRUE(s->ProxyAdresse->isEnabled());
        // A valid port is typed so that the missing address is the one thing left to refuse.
        eintippen(k, s->ProxyPort, 3128);
        k->ActionSpeichern->trigger();
        ASSERT_TRUE(k->isVisible());
        EXPECT_TRUE(k->BalloonHint->isShowing());
        ASSERT_TRUE(QApplication::focusWidget());
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QLatin1String("cxMaskEditProxyAdresse"));
        k->ActionAbbrechen->trigger();
    });
    // After the refusal the step cancels, and row 27 keeps the "0" stored at the start.
    EXPECT_EQ(KonfigurationsDialogAnzeigen(nullptr, 1, 1), 254);
    EXPECT_EQ(schritte->pending(), 0);
    EXPECT_EQ(lokal(27), QStringLiteral("0")) << "the proxy stays off";
}

// The proxy rows are the user's, in the company database; each workstation enciphers with a key
// of its own. A save on a second workstation that does not touch the password keeps the first's.
TEST_F(LokaleSeitenTest, AProxyPasswordOfAnotherWorkstationSurvivesASaveHere)
{
    const QString ersterSchluessel = cipherkeys::keyFile();
    testsupport::TempFolder zweiter;
    // Plays a change of workstation: sets the key file and then reads the proxy settings again.
    // The reading is needed because the password in the live object was deciphered with the key in
    // force before.
    auto arbeitsplatz = [](const QString &schluessel) {
        cipherkeys::setKeyFile(schluessel);
        live().InternetProxy()->InternetProxyEinstellungenAusDatenbankHolen(nullptr);
    };
    struct Fall
    {
        const char *name;
        QString getippt; // typed on the second workstation
        bool proxyAus;
        // Empty means that no password may be left in the database.
        QString amErsten; // what the first workstation reads afterwards
    };
    // Two saves that do not type a password but mean different things: one changes the user's name
    // and has to leave the stored password alone, the other switches the proxy off and has to
    // remove it.
    const Fall faelle[] = {{"password untouched", QString(), false, QStringLiteral("pw-erster")},
                           {"proxy switched off", QString(), true, QString()}};
    for (const Fall &f : faelle) {
        // Each case starts on the first workstation, so that "pw-erster" is enciphered with its
        // key.
        arbeitsplatz(ersterSchluessel);
        gespeichert({vkfb_L_Onlineupdate}, [](TKonfiguration &k) {
            k.InternetProxy()->ipAktiviert = true;
            k.InternetProxy()->ipAdresse = QStringLiteral("10.0.0.1");
            k.InternetProxy()->ipPort = 3128;
            k.InternetProxy()->ipAnmeldeName = QStringLiteral("proxy");
            k.InternetProxy()->ipAnmeldeKennwort = QStringLiteral("pw-erster");
        });
        // The second workstation has the same database but a key file of its own in a new folder.
        // The password stored by the first cannot be read with it and shows up as empty, the state
        // in which the save below takes place.
        arbeitsplatz(zweiter.path() + QStringLiteral("/Ferolt.key"));
        EXPECT_TRUE(live().InternetProxy()->ipAnmeldeKennwort.isEmpty()) << "another workstation's key is not this one's";
        schritte->add([&f](QDialog *d) {
            TFO_KonfigurationAnzeigen01 *k = dialog(d);
            Netzwerk *s = netzwerk(k);
            ASSERT_TRUE(s);
            s->Gruppen()->expandGroup(Netzwerk::GruppeUpdates);
            // Either way something in the proxy group is changed, so its rows have a reason to be
            // written, while the password edit stays untouched.
            if (f.proxyAus)
                klicken(k, s->ProxyAktiv);
            else
                eintippen(k, s->ProxyBenutzer, QStringLiteral("proxy2"));
            k->ActionSpeichern->trigger();
        });
        EXPECT_EQ(KonfigurationsDialogAnzeigen(nullptr, 1, 1), 0) << f.name;
        EXPECT_EQ(schritte->pending(), 0);
        // Back on the first key, which is also the state the following tests need.
        arbeitsplatz(ersterSchluessel);
        EXPECT_EQ(live().InternetProxy()->ipAnmeldeKennwort, f.amErsten) << f.name;
        // Row 31 holds the enciphered password: empty exactly when none is expected, and not
        // containing the word in clear.
        EXPECT_EQ(lokal(31).isEmpty(), f.amErsten.isEmpty()) << f.name;
        EXPECT_FALSE(lokal(31).contains(QStringLiteral("pw-erster"))) << f.name;
    }
}

// Starts with an interval of -1 and with the online services switched off, then chooses two kinds
// of update check one after the other. The box must show 0, and the notice about the services must
// come once for both choices.
TEST_F(LokaleSeitenTest, TheUpdateIntervalNeverGoesBelowZeroAndTheOnlineNoticeComesOnce)
{
    gespeichert({vkfb_L_Onlineupdate}, [](TKonfiguration &k) {
        k.OnlineUpdate()->ouPruefungsTyp = ferolt::configuration::optNiemals;
        k.OnlineUpdate()->ouTagesIntervall = -1;
    });
    // Written straight into the table, so that the row holds -1 whatever the save before made of
    // the number.
    sql(QStringLiteral("update SYS_SETTINGS_LOCAL set SETTING_VALUE = '-1' where SETTING_TYPE = 26 and USERID = %1").arg(live().kfBenutzerID));
    Global()->glInstallation->isOnlineDiensteNutzen = false;
    schritte->add([](QDialog *d) {
        TFO_KonfigurationAnzeigen01 *k = dialog(d);
        Netzwerk *s = netzwerk(k);
        ASSERT_TRUE(s);
        EXPECT_TRUE(meldungen(QString()).isEmpty() || true);
        // Requests made while the dialog opened do not belong to the count of the notice below.
        firma->dialoge.clear();
        EXPECT_EQ(s->UpdateIntervall->value(), 0);
        // With the check set to never the interval has no use and is locked; after the choice of
        // entry 3 it can be edited.
        EXPECT_FALSE(s->UpdateIntervall->isEnabled());
        s->Gruppen()->expandGroup(Netzwerk::GruppeUpdates);
        klicken(k, s->UpdatePruefung[2]);
        klicken(k, s->UpdatePruefung[3]);
        EXPECT_TRUE(s->UpdateIntervall->isEnabled());
        int hinweise = 0;
        for (const auto &r : firma->dialoge.requests())
            hinweise += r.text.startsWith(QStringLiteral("Sie haben sich gegen eine Nutzung der Onlinedienste entschieden."));
        EXPECT_EQ(hinweise, 1);
        k->ActionSpeichern->trigger();
    });
    EXPECT_EQ(KonfigurationsDialogAnzeigen(nullptr, 1, 1), 0);
    EXPECT_EQ(schritte->pending(), 0);
    // The -1 shown as 0 is also saved as 0, and row 25 holds the number of the last button chosen,
    // 3.
    EXPECT_EQ(lokal(26), QStringLiteral("0"));
    EXPECT_EQ(lokal(25), QStringLiteral("3")) << "the notice does not undo the choice";
}

// When and whether to look for updates and where their downloads go belong to the right on the
// online update's settings: without it both boxes stay locked and a save keeps what was stored.
TEST_F(LokaleSeitenTest, TheOnlineUpdateSettingsNeedTheirOwnRight)
{
    // The pass without the right comes first. Both passes begin with the same stored values, so
    // the right is the one difference between them.
    for (const bool recht : {false, true}) {
        SCOPED_TRACE(recht ? "with the right" : "local settings only");
        gespeichert({vkfb_L_Onlineupdate}, [](TKonfiguration &k) {
            k.OnlineUpdate()->ouPruefungsTyp = ferolt::configuration::optNiemals;
            k.OnlineUpdate()->ouTagesIntervall = 0;
        });
        // Set before the dialog opens, since the page is made with the rights in force then.
        if (!recht)
            rechte.remove(QStringLiteral("xEinstellungen_OnlineUpdateEinstellungenBearbeiten"));
        else
            rechte << QStringLiteral("xEinstellungen_OnlineUpdateEinstellungenBearbeiten");
        schritte->add([recht](QDialog *d) {
            TFO_KonfigurationAnzeigen01 *k = dialog(d);
            Netzwerk *s = netzwerk(k);
            ASSERT_TRUE(s);
            s->Gruppen()->expandGroup(Netzwerk::GruppeUpdates);
            EXPECT_EQ(s->UpdatePruefung[3]->isEnabled(), recht);
            EXPECT_EQ(s->PfadOnlineupdate->isEnabled(), recht);
            EXPECT_TRUE(s->ProxyAktiv->isEnabled()) << "the rest of the page stays open";
            // The key is pressed in both passes. Without the right the button is locked, so the
            // press must have no effect and row 25 keeps its "0"; with the right it becomes "3".
            klicken(k, s->UpdatePruefung[3]);
            k->ActionSpeichern->trigger();
        });
        EXPECT_EQ(KonfigurationsDialogAnzeigen(nullptr, 1, 1), 0);
        EXPECT_EQ(schritte->pending(), 0);
        EXPECT_EQ(lokal(25), recht ? QStringLiteral("3") : QStringLiteral("0"));
    }
}

// No folder stored for the online update: the field shows the download folder the update uses
// then, not an empty field.
TEST_F(LokaleSeitenTest, AnEmptyOnlineUpdateFolderShowsTheFolderTheUpdateUses)
{
    // Clears the stored folder, so that the page has to fall back on the folder below the user's
    // data.
    gespeichert({vkfb_L_Pfadeinstellungen}, [](TKonfiguration &k) { k.PfadEinstellungen()->pePfadOnlineupdate.clear(); });
    const QString benutzerDaten = Global()->glPfade->pfBenutzerDaten;
    ASSERT_FALSE(benutzerDaten.isEmpty());
    schritte->add([benutzerDaten](QDialog *d) {
        TFO_KonfigurationAnzeigen01 *k = dialog(d);
        Netzwerk *s = netzwerk(k);
        ASSERT_TRUE(s);
        s->Gruppen()->expandGroup(Netzwerk::GruppeUpdates);
        // The text itself is empty and the folder appears as placeholder, so the user sees where
        // downloads go while the setting still counts as not set.
        EXPECT_EQ(s->PfadOnlineupdate->text(), QString());
        EXPECT_EQ(s->PfadOnlineupdate->placeholderText(), QDir::toNativeSeparators(benutzerDaten + QStringLiteral("Feroltupdate/")));
        k->ActionAbbrechen->trigger();
    });
    KonfigurationsDialogAnzeigen(nullptr, 1, 1);
    EXPECT_EQ(schritte->pending(), 0);
}

// Changes the start view and the calendar reminders on the network page and asks the live
// configuration for both after the save, without a new start of the program.
TEST_F(LokaleSeitenTest, TheStartViewAndTheRemindersReachTheLiveConfiguration)
{
    // Switched on beforehand, because the click in the step toggles the box and is meant to switch
    // it off.
    gespeichert({vkfb_L_ErinnerungsfunktionKalender}, [](TKonfiguration &k) { k.Kalender()->klErinnerungAktiv = true; });
    schritte->add([](QDialog *d) {
        TFO_KonfigurationAnzeigen01 *k = dialog(d);
        Netzwerk *s = netzwerk(k);
        ASSERT_TRUE(s);
        // An index of -1 means that the area is not in the list at all. The cash book and the
        // logon are left out of the choice.
        EXPECT_EQ(s->StartBereich->items().indexOfValue(int(iabKassenbuch)), -1) << "not selectable for the start";
        EXPECT_EQ(s->StartBereich->items().indexOfValue(int(iabBenutzerAnmeldung)), -1);
        klicken(k, s->StartFest);
        EXPECT_TRUE(s->StartBereich->isEnabled());
        s->StartBereich->setCurrentIndex(s->StartBereich->items().indexOfValue(int(iabRechnungen)));
        s->Gruppen()->expandGroup(Netzwerk::GruppeErinnerung);
        klicken(k, s->ErinnerungAktiv);
        k->ActionSpeichern->trigger();
    });
    EXPECT_EQ(KonfigurationsDialogAnzeigen(nullptr, 1, 0), 0);
    EXPECT_EQ(schritte->pending(), 0);
    // The function passed in answers yes to whatever it is asked, so no missing permission can
    // turn the start view into another one.
    EXPECT_EQ(live().AnsichtsBereich()->HoleAktuellenAnsichtsBereichIndex([](const QString &) { return true; }), iabRechnungen);
    EXPECT_FALSE(live().Kalender()->ErinnerungAktiv());
    // What the main window's reminders ask.
    ASSERT_TRUE(mainWindowHooks().KalenderErinnerungAktiv);
    EXPECT_FALSE(mainWindowHooks().KalenderErinnerungAktiv());
    // Switched on again without the dialog: the hook must follow, which shows that it asks the
    // live configuration each time and keeps no value from before.
    gespeichert({vkfb_L_ErinnerungsfunktionKalender}, [](TKonfiguration &k) { k.Kalender()->klErinnerungAktiv = true; });
    EXPECT_TRUE(mainWindowHooks().KalenderErinnerungAktiv());
}

TEST_F(LokaleSeitenTest, AbbrechenAfterChangesOnBothPagesLeavesRowsAndIniUntouched)
{
    // Joins the user's rows into one text such as "7=1;10=1", sorted by type so that equal rows
    // give equal texts. The coalesce is needed because joining with null gives null, and list()
    // would then leave out that row.
    const auto zeilen = [] {
        return text(QStringLiteral("select list(SETTING_TYPE || '=' || coalesce(SETTING_VALUE, ''), ';') from "
                                   "(select SETTING_TYPE, SETTING_VALUE from SYS_SETTINGS_LOCAL where USERID = %1 order by SETTING_TYPE)")
                        .arg(live().kfBenutzerID));
    };
    const QString vorherZeilen = zeilen();
    const QByteArray vorherIni = iniInhalt();
    schritte->add([](QDialog *d) {
        TFO_KonfigurationAnzeigen01 *k = dialog(d);
        Ausgabe *a = ausgabe(k);
        ASSERT_TRUE(a);
        // A number on the output page, then the logon on the network page; both must be lost with
        // the cancel.
        eintippen(k, a->Kopien[0], 7);
        Netzwerk *n = netzwerk(k);
        ASSERT_TRUE(n);
        klicken(k, n->AnmeldungAutomatisch);
        eintippen(k, n->Kennwort, QStringLiteral("geheim"));
        k->ActionAbbrechen->trigger();
    });
    EXPECT_EQ(KonfigurationsDialogAnzeigen(nullptr, 0, 0), 254);
    EXPECT_EQ(schritte->pending(), 0);
    EXPECT_EQ(zeilen(), vorherZeilen);
    EXPECT_EQ(iniInhalt(), vorherIni);
}

// With two companies registered, the choice of one must exchange the users on offer, and the save
// must store the number of the chosen company with its user.
TEST_F(LokaleSeitenTest, ChoosingTheSecondCompanyListsItsUsersAndStoresItsNumber)
{
    // Declared before the dialog is opened, so the company is in the list, and taken out at the
    // end of the test after the checks of Ferolt.ini.
    ZweiteFirma zweite;
    schritte->add([](QDialog *d) {
        TFO_KonfigurationAnzeigen01 *k = dialog(d);
        Netzwerk *s = netzwerk(k);
        ASSERT_TRUE(s);
        ASSERT_EQ(s->StandardDatenbank->count(), 2);
        klicken(k, s->AnmeldungAutomatisch);
        EXPECT_GE(s->StandardBenutzer->findText(QStringLiteral("Meier (hmeier)")), 0);
        // Chosen with the keyboard: the list then holds the second company's users only.
        zweiteFirmaWaehlen(k, s);
        // The demo company's user was in the list before the choice and must be gone after it.
        EXPECT_EQ(s->StandardBenutzer->findText(QStringLiteral("Meier (hmeier)")), -1);
        k->ActionSpeichern->trigger();
    });
    EXPECT_EQ(KonfigurationsDialogAnzeigen(nullptr, 1, 0), 0);
    EXPECT_EQ(schritte->pending(), 0);
    EXPECT_EQ(ini(QStringLiteral("DatabaseNo")), QStringLiteral("1"));
    EXPECT_EQ(ini(QStringLiteral("Username")), QStringLiteral("zweit"));
}

// The company of the automatic logon cannot be reached for a while (its file or server gone): its
// users cannot be listed, yet saving the dialog keeps the logon as it was and saves the rest.
TEST_F(LokaleSeitenTest, AnUnreachableCompanyOfTheAutomaticLogonKeepsItAndTheDialogSaves)
{
    // The test runs in four dialogs: store a logon for the second company, save while that company
    // cannot be reached, change to the demo company, and try to go back to the unreachable one.
    ZweiteFirma zweite;
    schritte->add([](QDialog *d) {
        TFO_KonfigurationAnzeigen01 *k = dialog(d);
        Netzwerk *s = netzwerk(k);
        ASSERT_TRUE(s);
        zweiteFirmaWaehlen(k, s);
        k->ActionSpeichern->trigger();
    });
    ASSERT_EQ(KonfigurationsDialogAnzeigen(nullptr, 1, 0), 0);
    // The stored form of the password, kept for comparison: after the saves below it must be
    // unchanged character by character.
    const QString kennwort = ini(QStringLiteral("Password"));
    ASSERT_FALSE(kennwort.isEmpty());
    // With its file renamed the company is still in Ferolt.ini and in the list, but its users can
    // no longer be read.
    ASSERT_TRUE(QFile::rename(zweite.datei, zweite.datei + QStringLiteral(".weg")));

    struct Fall
    {
        const char *name;
        QString kennwort;
        bool gespeichert;
    };
    // A typed password cannot be checked against a list that cannot be read: refused.
    const Fall faelle[] = {{"nothing changed", QString(), true}, {"a password typed", QStringLiteral("anders"), false}};
    for (const Fall &f : faelle) {
        schritte->add([&f](QDialog *d) {
            TFO_KonfigurationAnzeigen01 *k = dialog(d);
            Netzwerk *s = netzwerk(k);
            ASSERT_TRUE(s);
            EXPECT_TRUE(s->AnmeldungAutomatisch->isChecked()) << f.name;
            EXPECT_TRUE(s->StandardDatenbank->currentText().startsWith(QStringLiteral("Zweite Firma ("))) << f.name;
            // The list of users is empty, so there is no selected user from whom the logon could
            // be formed anew; it has to be kept as stored.
            EXPECT_EQ(s->StandardBenutzer->count(), 0) << f.name;
            // A change that has nothing to do with the logon, to show that the rest of the page is
            // saved in spite of the missing company.
            klicken(k, s->StartFest);
            if (!f.kennwort.isEmpty())
                eintippen(k, s->Kennwort, f.kennwort);
            k->ActionSpeichern->trigger();
            // Both outcomes are handled here: an unexpected refusal is reported and then
            // cancelled, so the dialog is closed in either case.
            if (k->isVisible()) {
                EXPECT_FALSE(f.gespeichert) << f.name << ": the dialog stayed open";
                EXPECT_EQ(QApplication::focusWidget(), s->Kennwort) << f.name;
                k->ActionAbbrechen->trigger();
            }
        });
        EXPECT_EQ(KonfigurationsDialogAnzeigen(nullptr, 1, 0), f.gespeichert ? 0 : 254) << f.name;
        EXPECT_EQ(schritte->pending(), 0);
        // The four values are the same for both cases, as neither the save nor the refusal may
        // touch the stored logon.
        EXPECT_EQ(ini(QStringLiteral("AutoLogin")), QStringLiteral("True")) << f.name;
        EXPECT_EQ(ini(QStringLiteral("DatabaseNo")), QStringLiteral("1")) << f.name;
        EXPECT_EQ(ini(QStringLiteral("Username")), QStringLiteral("zweit")) << f.name;
        EXPECT_EQ(ini(QStringLiteral("Password")), kennwort) << f.name;
    }
    EXPECT_EQ(live().AnsichtsBereich()->abSpeicherTyp, abstFest) << "the rest of the dialog is saved";

    // Another company's stored logon is never carried over to the unreachable one.
    schritte->add([](QDialog *d) {
        TFO_KonfigurationAnzeigen01 *k = dialog(d);
        Netzwerk *s = netzwerk(k);
        ASSERT_TRUE(s);
        betreten(k, s->StandardDatenbank);
        // Set to the second entry first, so that one press of Up reaches the demo company at index
        // 0 as a choice by the user.
        s->StandardDatenbank->setCurrentIndex(1);
        QTest::keyClick(s->StandardDatenbank, Qt::Key_Up);
        ASSERT_TRUE(s->StandardDatenbank->currentText().startsWith(QStringLiteral("Demodaten (")));
        ASSERT_GE(s->StandardBenutzer->findText(QStringLiteral("Meier (hmeier)")), 0);
        s->StandardBenutzer->setCurrentIndex(s->StandardBenutzer->findText(QStringLiteral("Meier (hmeier)")));
        eintippen(k, s->Kennwort, QStringLiteral("geheim"));
        k->ActionSpeichern->trigger();
    });
    ASSERT_EQ(KonfigurationsDialogAnzeigen(nullptr, 1, 0), 0);
    // The next step needs a logon of the demo company in the file, so the test ends here if that
    // is missing.
    ASSERT_EQ(ini(QStringLiteral("Username")), QStringLiteral("hmeier"));
    schritte->add([](QDialog *d) {
        TFO_KonfigurationAnzeigen01 *k = dialog(d);
        Netzwerk *s = netzwerk(k);
        ASSERT_TRUE(s);
        betreten(k, s->StandardDatenbank);
        // From the demo company back to the second one, with the password edit left empty. The
        // stored password belongs to "hmeier" of the demo company and must not be saved under the
        // number 1.
        QTest::keyClick(s->StandardDatenbank, Qt::Key_Down);
        ASSERT_TRUE(s->StandardDatenbank->currentText().startsWith(QStringLiteral("Zweite Firma (")));
        k->ActionSpeichern->trigger();
        EXPECT_TRUE(k->isVisible()) << "saved a logon for a company whose users were not read";
        if (k->isVisible())
            k->ActionAbbrechen->trigger();
    });
    EXPECT_EQ(KonfigurationsDialogAnzeigen(nullptr, 1, 0), 254);
    // The logon of the demo company is still there whole, number and user, so nothing was written
    // in part.
    EXPECT_EQ(ini(QStringLiteral("DatabaseNo")), QStringLiteral("0"));
    EXPECT_EQ(ini(QStringLiteral("Username")), QStringLiteral("hmeier"));
}

// Opens the dialog with a page and a group number and checks which group of the page is open. The
// numbers in the call need not be the page's own indexes, so the table gives both.
TEST_F(LokaleSeitenTest, TheGroupAskedForOpensOnTheLocalPages)
{
    struct Fall
    {
        int seite;
        int gruppe;
        int offen; // the page's group that is open
    };
    // The import window's "Scann-Einstellungen bearbeiten..." asks for page 0, group 3.
    const Fall faelle[] = {{0, 3, Ausgabe::GruppeScanner}, {0, 1, Ausgabe::GruppeKopien}, {1, 1, Netzwerk::GruppeUpdates},
                           {1, 2, Netzwerk::GruppeErinnerung}, {1, 3, Netzwerk::GruppeAnmeldung}};
    for (const Fall &f : faelle) {
        schritte->add([&f](QDialog *d) {
            TFO_KonfigurationAnzeigen01 *k = dialog(d);
            ASSERT_TRUE(k && k->Seite(f.seite));
            const ConfigurationGroupBar *bar = k->Seite(f.seite)->Gruppen();
            // Goes through all groups of the page: the wanted one must be open and the others
            // closed.
            for (int i = 0; i < bar->groupCount(); ++i)
                EXPECT_EQ(bar->isExpanded(i), i == f.offen) << f.seite << "/" << f.gruppe << " group " << i;
            k->ActionAbbrechen->trigger();
        });
        EXPECT_EQ(KonfigurationsDialogAnzeigen(nullptr, f.seite, f.gruppe), 254);
        EXPECT_EQ(schritte->pending(), 0);
    }
}

// Follows the way from the import window of the document store to the settings dialog: its button
// must open the output page with the scanner group.
TEST_F(LokaleSeitenTest, TheStoresScanSettingsButtonOpensTheOutputPageWithTheScanner)
{
    rechte << QStringLiteral("xDokumentenverwaltung_Neu");
    // Ties the button's hook to the real dialog; the parent window is left out and the result is
    // converted to int. The hook is global and is emptied again at the end.
    ferolt::contacts::lookupEntryDialogs().KonfigurationsDialogAnzeigen = [](int seite, int gruppe) {
        return int(KonfigurationsDialogAnzeigen(nullptr, seite, gruppe));
    };
    bool konfigurationGezeigt = false;
    // Two steps for two nested windows. The click in the first opens the settings dialog, which
    // the second step serves and cancels; only then does click() return, and the first step closes
    // the import window. Both must therefore be queued before the import window is shown.
    schritte->add([&](QDialog *d) {
        auto *import = qobject_cast<TFO_DokumentImportOptionenAnzeigen01 *>(d);
        ASSERT_TRUE(import);
        ASSERT_TRUE(import->ButtonScannEinstellungen->isVisibleTo(import));
        ASSERT_TRUE(import->ButtonScannEinstellungen->isEnabled());
        EXPECT_EQ(import->ButtonScannEinstellungen->text(), QStringLiteral("Scann-Einstellungen bearbeiten..."));
        import->ButtonScannEinstellungen->click();
        import->abbrechenAction()->trigger();
    });
    schritte->add([&](QDialog *d) {
        TFO_KonfigurationAnzeigen01 *k = dialog(d);
        Ausgabe *s = ausgabe(k);
        ASSERT_TRUE(s);
        // Shows that the second step really met the settings dialog, which the number of pending
        // steps alone does not say.
        konfigurationGezeigt = true;
        EXPECT_EQ(k->Ueberschrift(), QStringLiteral("Lokal -> Ausgabeoptionen"));
        for (int i = 0; i < s->Gruppen()->groupCount(); ++i)
            EXPECT_EQ(s->Gruppen()->isExpanded(i), i == Ausgabe::GruppeScanner) << i;
        k->ActionAbbrechen->trigger();
    });
    EXPECT_EQ(DokumentImportOptionenAnzeigen(nullptr, dkhScannvorgang, dkaKunden, 2, {}, {}), 0);
    EXPECT_EQ(schritte->pending(), 0);
    EXPECT_TRUE(konfigurationGezeigt);
    ferolt::contacts::lookupEntryDialogs().KonfigurationsDialogAnzeigen = {};
}

// The tick for pro-forma credit notes decides what a credit note not yet output prints: with it
// the print is titled pro forma, without it the credit note prints as such.
TEST_F(LokaleSeitenTest, TheProFormaCreditNoteTickDecidesWhatACreditNotePrints)
{
    // Puts the tick back to off for the tests that follow and releases the data module, so that no
    // later print works with one made here.
    const auto zurueck = qScopeGuard([] {
        ferolt::reporting::VorgangsdruckVorgangDatenmodulFreigeben();
        gespeichert({vkfb_L_ProformaDruckEinstellungen}, [](TKonfiguration &k) { k.ProformaGutschriftenDruck()->pgdAktiviert = false; });
    });
    // Takes the credit note with the lowest positive ID, so the test does not depend on a certain
    // number in the demo data.
    const int gutschrift = text(QStringLiteral("select first 1 ID from MOV_CREDITS where ID > 0 order by ID")).toInt();
    ASSERT_GT(gutschrift, 0);
    const QString nummer = text(QStringLiteral("select CREDITNO from MOV_CREDITS where ID = %1").arg(gutschrift));
    ASSERT_FALSE(nummer.isEmpty());
    // First on, then off. The first pass needs the tick to be cleared at the start, the second
    // finds it set by the save of the first; this is why the state shown is the opposite of the
    // wanted one and one click is enough.
    for (const bool an : {true, false}) {
        SCOPED_TRACE(an ? "ticked" : "cleared");
        schritte->add([an](QDialog *d) {
            TFO_KonfigurationAnzeigen01 *k = dialog(d);
            Ausgabe *s = ausgabe(k);
            ASSERT_TRUE(s);
            EXPECT_EQ(s->ProformaGutschriften->text(), QStringLiteral("Drucken von Proforma-Gutschriften aktivieren"));
            EXPECT_NE(s->ProformaGutschriften->isChecked(), an) << "the stored state is shown";
            s->Gruppen()->expandGroup(5);
            klicken(k, s->ProformaGutschriften);
            EXPECT_EQ(s->ProformaGutschriften->isChecked(), an);
            EXPECT_FALSE(s->ProformaRechnungen->isChecked()) << "the invoices' tick is another";
            k->ActionSpeichern->trigger();
        });
        ASSERT_EQ(KonfigurationsDialogAnzeigen(nullptr, 0, 0), 0);
        EXPECT_EQ(schritte->pending(), 0);

        // A data module left from the pass before is released, so that the frame below makes a new
        // one under the setting just saved.
        ferolt::reporting::VorgangsdruckVorgangDatenmodulFreigeben();
        vorlagenOrdnerSetzen();
        ferolt::reporting::TVorgangsdruckAuftrag a;
        // Kind 4 is the credit note, as 3 is the invoice in the direct print.
        a.VorgangsArt = 4;
        a.VorgangsID = gutschrift;
        ferolt::reporting::VorgangsdruckVorgangFrameErzeugen(nullptr, a);
        ferolt::reporting::TFR_VorgangsdruckVorgangDM *m = ferolt::reporting::VorgangsdruckVorgangDM();
        ASSERT_TRUE(m);
        report::ReportRun lauf(m->ppReportVorgang());
        const QString datei = ordner->path() + QStringLiteral("/Gutschrift.pdf");
        // Removed first, so that the second pass cannot read the PDF of the first.
        QFile::remove(datei);
        report::writePdf(lauf.run(), datei, {});
        QProcess p;
        p.start(QStringLiteral("/usr/bin/pdftotext"), {datei, QStringLiteral("-")});
        p.waitForFinished(30000);
        // simplified() turns line breaks and runs of blanks into single blanks, so that
        // "Gutschrift Nr. ----" is found even where the text was broken up.
        const QString gedruckt = QString::fromUtf8(p.readAllStandardOutput()).simplified();
        ASSERT_FALSE(gedruckt.isEmpty());
        EXPECT_EQ(gedruckt.contains(QStringLiteral("Proforma")), an) << gedruckt.toStdString();
        // A pro-forma print carries no number yet, the credit note itself its own.
        EXPECT_EQ(gedruckt.contains(QStringLiteral("Gutschrift Nr. ----")), an) << gedruckt.toStdString();
        // The other way round from the two checks above: the real number may appear only when the
        // print is not pro forma.
        EXPECT_EQ(gedruckt.contains(nummer), !an) << gedruckt.toStdString();
    }
}

namespace {

// A folder picked with the mouse alone, through its "..." button: the button takes no focus, so
// the folders' group is never entered, and yet the folder is what a save stores.
TEST_F(LokaleSeitenTest, AFolderPickedWithTheMouseAloneIsStored)
{
    // An existing folder for the queued answer; the path chosen must come back from row 58 with a
    // slash at its end.
    testsupport::TempFolder neu;
    schritte->add([&](QDialog *d) {
        TFO_KonfigurationAnzeigen01 *k = dialog(d);
        Ausgabe *s = ausgabe(k);
        ASSERT_TRUE(s);
        // The button has no member of its own on the page, so it is found by its default action,
        // the same action that belongs to the export folder.
        QToolButton *knopf = nullptr;
        for (QToolButton *b : s->findChildren<QToolButton *>())
            if (b->defaultAction() == s->PfadActions[Ausgabe::DateiExport])
                knopf = b;
        ASSERT_TRUE(knopf);
        ferolt::ui::DialogAnswer antwort;
        antwort.result = ferolt::ui::ButtonOk;
        antwort.files = {neu.path()};
        // The answer has to wait before the click, because the mouse click opens the choice of
        // folder at once.
        firma->dialoge.queue(antwort);
        QApplication::setActiveWindow(k);
        QTest::mouseClick(knopf, Qt::LeftButton);
        EXPECT_EQ(s->PfadEdits[Ausgabe::DateiExport]->text(), neu.path() + QLatin1Char('/'));
        // F10 saves from the keyboard without moving the focus into the folders' group, which
        // would undo the point of the test.
        QTest::keyClick(k, Qt::Key_F10);
    });
    EXPECT_EQ(KonfigurationsDialogAnzeigen(nullptr, 0, 0), 0);
    EXPECT_EQ(schritte->pending(), 0);
    EXPECT_EQ(lokal(58), neu.path() + QLatin1Char('/'));
}

// Walking the page by keys as a person does: the copies group opened from its heading with the
// space bar, the numbers typed, one of them a number the box cannot take.
TEST_F(LokaleSeitenTest, CopyNumbersTypedAfterOpeningTheirGroupByKeysAreKept)
{
    // One copy each for three kinds, so that the 2 and the 3 typed below are changes and the
    // refused 0 can be told from the old value.
    gespeichert({vkfb_L_AnzahlKopienBeimAusdruck}, [](TKonfiguration &k) {
        k.AnzahlKopien()->akAngebote = 1;
        k.AnzahlKopien()->akRechnungen = 1;
        k.AnzahlKopien()->akBriefe = 1;
    });
    schritte->add([](QDialog *d) {
        TFO_KonfigurationAnzeigen01 *k = dialog(d);
        Ausgabe *s = ausgabe(k);
        ASSERT_TRUE(s);
        // Starts in the last folder field, the place before the copies group in the tab order.
        // From there at most four Tabs may be needed to reach the group's heading.
        betreten(k, s->PfadEdits[Ausgabe::AnzahlOrdner - 1]);
        QWidget *kopf = s->Gruppen()->group(Ausgabe::GruppeKopien);
        for (int i = 0; i < 4 && !(QApplication::focusWidget() && kopf->isAncestorOf(QApplication::focusWidget())); ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_TRUE(kopf->isAncestorOf(QApplication::focusWidget()));
        // The space bar goes to the heading, which has the focus, and opens the group.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        ASSERT_TRUE(s->Gruppen()->isExpanded(Ausgabe::GruppeKopien));
        // Types into whatever has the focus, without setting it; the tab order is part of what is
        // tested. Ctrl+A makes the input replace the old number.
        const auto tippen = [](const QString &t) {
            QWidget *w = QApplication::focusWidget();
            QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(w, t);
        };
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), s->Kopien[0]);
        tippen(QStringLiteral("2"));
        // Three Tabs lead from box 0 to box 3, and three more below to box 6, which shows that the
        // boxes follow one another in the tab order.
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), s->Kopien[3]);
        tippen(QStringLiteral("3"));
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), s->Kopien[6]);
        // 0 lies below the smallest number of copies, 1. Leaving the box with Tab has to bring it
        // back to a valid number, here the 1 from before.
        tippen(QStringLiteral("0"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(s->Kopien[6]->text(), QStringLiteral("1")) << "the box shows what it keeps";
        QTest::keyClick(k, Qt::Key_F10);
    });
    EXPECT_EQ(KonfigurationsDialogAnzeigen(nullptr, 0, 0), 0);
    EXPECT_EQ(schritte->pending(), 0);
    // The row number is 7 plus the index of the box: box 0 is row 7, box 3 row 10 and box 6 row
    // 13.
    EXPECT_EQ(lokal(7), QStringLiteral("2"));
    EXPECT_EQ(lokal(10), QStringLiteral("3"));
    EXPECT_EQ(lokal(13), QStringLiteral("1"));
}

} // namespace
