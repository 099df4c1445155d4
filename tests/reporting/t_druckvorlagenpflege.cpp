/*
 * Opens the dialog for new and edited templates through its entry functions and checks the rows,
 * files and file headers left behind. A test first registers a step with imDialog(), then calls an
 * entry; the step acts on the dialog while the entry runs, and the entry's result tells a save
 * (the row's ID) from a cancel (-2). Because a save touches a database row and a file in the
 * folder of its kind, many tests compare both with their state before. Some tests use the data
 * module without the dialog, and ListenvorlagenTest extends the same fixture to list templates.
 */
#include "ZahlTippen.h"
#include "WerkstattFixture.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_BenutzerDatensatzSperrung.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_PruefsummenBerechnungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_DruckUndExportOptionen.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/memtable/MemTable.h"
#include "platform/report/Band.h"
#include "platform/report/Preview.h"
#include "platform/report/Report.h"
#include "platform/report/ReportViewer.h"
#include "platform/report/ReportWalk.h"
#include "platform/report/TextComponents.h"
#include "platform/report/ReportRenderer.h"
#include "platform/report/ReportRun.h"
#include "platform/report/designer/DesignCanvas.h"
#include "platform/report/designer/ReportDesigner.h"
#include "platform/ui/grid/DatasetModel.h"
#include "platform/ui/grid/GridView.h"
#include "platform/ui/grid/GridWidgets.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/BalloonHint.h"
#include "platform/ui/ColourSwatch.h"
#include "reporting/lists/uUN_Standardlistenvorlagen.h"
#include "reporting/uUN_Reportvorlage.h"
#include "reporting/workshop/uFO_DruckvorlagenNeuBearbeitenDM.h"

#include <QApplication>
#include <QAbstractItemView>
#include <QTest>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QProcess>
#include <QTabBar>
#include <QButtonGroup>
#include <QLabel>
#include <QLayout>
#include <QAbstractButton>
#include <QtTest/QTest>

#include <algorithm>

using namespace ferolt::workshop;

namespace {

// The balloon's complete text with its line break; the check for a refused name compares it
// literally.
const QString Hinweis = QStringLiteral("Geben Sie hier bitte den Namen\nder Vorgangsdruckvorlage ein.");

// Adds look-ups for shipped templates, access to template files and the means to act inside the
// dialog to the common fixture. Shipped rows are found by name, since their IDs are not fixed
// here.
class DruckvorlagenpflegeTest : public WerkstattTest
{
protected:
    int systemID(const QString &tabelle, const QString &spalte, const QString &name)
    {
        // The flag is stored as -1 for true. Table and column are inserted as they stand and only
        // the name is quoted, so the first two must be plain identifiers.
        return zahl(QStringLiteral("select ID from %1 where %2 = %3 and IS_SYSTEM = -1").arg(tabelle, spalte, q(name)));
    }
    int rechnungID() { return systemID(QStringLiteral("BAS_REPORTING_PRINTTEMPLATES"), QStringLiteral("TEMPLATE_NAME"), QStringLiteral("Rechnung (Standard)")); }
    int angebotID() { return systemID(QStringLiteral("BAS_REPORTING_PRINTTEMPLATES"), QStringLiteral("TEMPLATE_NAME"), QStringLiteral("Angebot (Standard)")); }
    int briefpapierID() { return systemID(QStringLiteral("BAS_REPORTING_LAYOUTS"), QStringLiteral("LAYOUT_NAME"), QStringLiteral("Standard-Briefpapier")); }
    QByteArray inhalt(const QString &pfad)
    {
        QFile f(pfad);
        // A file that cannot be opened gives a marker instead of an empty array, so a missing file
        // is not mistaken for an empty one.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
    }
    // Plain files only and sorted by name, so two listings of a folder can be compared directly to
    // show that nothing was added, removed or renamed.
    QStringList dateien(const QString &unter) { return QDir(vorlagen() + unter).entryList(QDir::Files, QDir::Name); }
    QString dateiVon(int id) { return text(QStringLiteral("select FILENAME from BAS_REPORTING_PRINTTEMPLATES where ID = %1").arg(id)); }
    // A user template of the kind with a copy of the shipped invoice's file.
    void eigeneVorlage(int id, int art, const QString &name, const QString &version = QStringLiteral("3.0.0.1"))
    {
        // Inserts the row first; the file written next carries the name the row refers to, dv and
        // the ID. For ID 910 that is dv910.fkrf.
        druckvorlage(id, art, name, spDeutsch, 0, 0, 0);
        const QString unter = ReportArtUnterordner(TReportArt(art));
        // The content is the shipped invoice whatever the kind, so a template made here as a
        // letter or a dunning letter still has an invoice's objects in it.
        datei(unter, QStringLiteral("dv%1.fkrf").arg(id), inhalt(vorlagen() + QStringLiteral("04/") + dateiVon(rechnungID())));
        sql(QStringLiteral("update BAS_REPORTING_PRINTTEMPLATES set PROGRAM_VERSION = %1, SHOW_PRICES = -1, DELETED = 0 where ID = %2")
                .arg(q(version)).arg(id));
    }
    // Runs the dialog the entry opens: schritt acts on it; one still open afterwards is cancelled.
    template <typename F>
    void imDialog(F schritt)
    {
        // The step is copied into the observer because it runs later, inside the entry, when
        // imDialog() has long returned. Variables it captures by reference must still exist at
        // that time.
        setDialogBeobachter([schritt](TFO_DruckvorlagenNeuBearbeiten01 &d) {
            // A failed ASSERT inside the step returns from the step alone. The lines below still
            // close the dialog, and the test goes on, which is why many steps set a flag at their
            // end for the test to check.
            schritt(d);
            if (d.isVisible())
                d.btnAbbrechen->click();
            // Cancelling can leave the dialog open, for instance over a question about unsaved
            // changes. done() then ends it, so the entry can return.
            if (d.isVisible())
                d.done(QDialog::Rejected);
        });
    }
    static QTreeWidgetItem *basis(TFO_DruckvorlagenNeuBearbeiten01 &d, const QString &name)
    {
        // Bases sit under the group row of their kind, so the search has to go below the top
        // level. The result is null when no row has exactly this text.
        const auto treffer = d.cxGridBasis->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
        return treffer.isEmpty() ? nullptr : treffer.first();
    }
    static void speichern(TFO_DruckvorlagenNeuBearbeiten01 &d, const QString &name)
    {
        // setText() does not emit textEdited(), so the signal is sent by hand as if the name had
        // been typed. The dialog stays open when the save is refused, which callers check with
        // isVisible().
        d.cxDBTextEditName->setText(name);
        emit d.cxDBTextEditName->textEdited(name);
        d.btnSpeichern->click();
    }
};

TEST_F(DruckvorlagenpflegeTest, TheBaseListOffersTheActiveTemplatesOfSuitableKindsWhoseFileExists)
{
    eigeneVorlage(900, repaDruckvorlagenMahnungen, QStringLiteral("Mahnung eigen"));
    eigeneVorlage(901, repaDruckvorlagenGutschriften, QStringLiteral("Gutschrift ohne Datei"));
    // Three rows, one of which may be offered: 900 is complete, 901 loses its file here and 902 is
    // archived below.
    QFile::remove(vorlagen() + ReportArtUnterordner(repaDruckvorlagenGutschriften) + QStringLiteral("dv901.fkrf"));
    eigeneVorlage(902, repaDruckvorlagenBestellungen, QStringLiteral("Bestellung archiviert"));
    sql(QStringLiteral("update BAS_REPORTING_PRINTTEMPLATES set ARCHIV = -1 where ID = 902"));
    // The kind the dialog is opened for and the bases it has to offer, in order.
    struct Fall
    {
        TReportArt art;
        QStringList namen;
    };
    const QString leer = QStringLiteral("(mit einer leeren Seite fortfahren)");
    for (const Fall &f : {Fall{repaDruckvorlagenRechnungen,
                               {leer, QStringLiteral("Angebot (Standard) (System)"), QStringLiteral("Auftragsbestätigung (Standard) (System)"),
                                QStringLiteral("Bestellung (Standard) (System)"), QStringLiteral("Gutschrift (Standard) (System)"),
                                QStringLiteral("Lieferschein (Standard) (System)"), QStringLiteral("Preisanfrage (Standard) (System)"),
                                QStringLiteral("Rechnung (Standard) (System)")}},
                          Fall{repaDruckvorlagenMahnungen, {leer, QStringLiteral("Mahnung (Standard) (System)"), QStringLiteral("Mahnung eigen")}},
                          Fall{repaDruckvorlagenBriefe, {leer, QStringLiteral("Brief (Standard) (System)")}}}) {
        // The list depends on the kind being created. An invoice is offered neither dunning
        // letters nor letters, a dunning letter only other dunning letters, among them 900, and
        // 901 and 902 appear nowhere. User templates lack the "(System)" suffix.
        TDruckvorlagenNeuBearbeitenDM dm(VorgangsDruckvorlagenTabelle(), nullptr, f.art);
        ASSERT_EQ(dm.MemTableFuellen(), 0);
        QStringList namen;
        for (const TBasisVorlage &b : dm.Basisliste())
            namen << b.name;
        EXPECT_EQ(namen, f.namen) << f.art;
    }

    // The dialog groups the bases by kind under the empty page.
    TDruckvorlagenNeuBearbeitenDM dm(VorgangsDruckvorlagenTabelle(), nullptr, repaDruckvorlagenRechnungen);
    dm.MemTableFuellen();
    TFO_DruckvorlagenNeuBearbeiten01 d(dm);
    // Page 0 chooses the base and page 1 edits the template; a new template starts on page 0.
    ASSERT_EQ(d.Seiten->currentIndex(), 0);
    QStringList oben;
    for (int i = 0; i < d.cxGridBasis->topLevelItemCount(); ++i)
        oben << d.cxGridBasis->topLevelItem(i)->text(0);
    // Only the top level is read: the empty page as a row of its own, then one group for each
    // kind. The templates themselves are children of these groups.
    EXPECT_EQ(oben, (QStringList{leer, QStringLiteral("Druckvorlagen für Angebote"), QStringLiteral("Druckvorlagen für Aufträge"),
                                 QStringLiteral("Druckvorlagen für Bestellungen"), QStringLiteral("Druckvorlagen für Gutschriften"),
                                 QStringLiteral("Druckvorlagen für Lieferscheine"), QStringLiteral("Druckvorlagen für Preisanfragen"),
                                 QStringLiteral("Druckvorlagen für Rechnungen")}));
    // No base has been taken over yet, so there is no row that could be saved.
    EXPECT_FALSE(d.btnSpeichern->isEnabled());
}

TEST_F(DruckvorlagenpflegeTest, ACopyOfTheQuoteBecomesANewInvoiceTemplateAndACancelLeavesNothing)
{
    const QStringList vorher = dateien(QStringLiteral("04/"));
    const int gruppeAngebot = zahl(QStringLiteral("select TEMPLATE_GROUPID from BAS_REPORTING_PRINTTEMPLATES where ID = %1").arg(angebotID()));
    imDialog([](TFO_DruckvorlagenNeuBearbeiten01 &d) {
        d.cxGridBasis->setCurrentItem(basis(d, QStringLiteral("Angebot (Standard) (System)")));
        // Copies the base chosen above and moves on to the editing page. It returns false when the
        // copy fails, and the step then has nothing to go on with.
        ASSERT_TRUE(d.WeiterVonBasis());
        speichern(d, QStringLiteral("Rechnung Modern"));
    });
    // Returns when the dialog has closed, with the ID of the new row.
    const int id = VorgangsDruckvorlageNeu(nullptr, dkhNeuErstellung, repaDruckvorlagenRechnungen, 0, 0);
    ASSERT_GT(id, 0);
    const QString zeile = QStringLiteral(" from BAS_REPORTING_PRINTTEMPLATES where ID = %1").arg(id);
    const int gruppe = zahl(QStringLiteral("select TEMPLATE_GROUPID") + zeile);
    // A new template starts a group of its own at version 1, even when it was copied. Editing a
    // system template differs: that copy stays in the group and counts the version up.
    EXPECT_NE(gruppe, gruppeAngebot);
    EXPECT_EQ(zahl(QStringLiteral("select TEMPLATE_VERSION") + zeile), 1);
    EXPECT_EQ(zahl(QStringLiteral("select KIND") + zeile), repaDruckvorlagenRechnungen);
    EXPECT_EQ(text(QStringLiteral("select TEMPLATE_NAME") + zeile), QStringLiteral("Rechnung Modern"));
    // The name is built from the template's name, its group and its row ID, so templates that
    // share a name still get different files.
    const QString name = QStringLiteral("Rechnung Modern_%1_%2_1_1.fkrf").arg(gruppe).arg(id);
    EXPECT_EQ(text(QStringLiteral("select FILENAME") + zeile), name);
    // The expected list is a copy of the old one with the new name appended, so a leftover working
    // file would show up as a difference.
    EXPECT_EQ(dateien(QStringLiteral("04/")), QStringList(vorher) << name) << "exactly one new file, no temporary one";
    const QByteArray datei = inhalt(vorlagen() + QStringLiteral("04/") + name);
    // The file repeats name, kind and group in its own header, and these must agree with the row.
    // The name is not stored as plain text and is read through TextEntschluesseln().
    TVorlagenInfo kopf;
    ASSERT_TRUE(kopf.ausBytesLesen(datei));
    EXPECT_EQ(TextEntschluesseln(kopf.VorlagenName), QStringLiteral("Rechnung Modern"));
    EXPECT_EQ(kopf.ReportArt, repaDruckvorlagenRechnungen);
    EXPECT_EQ(kopf.VorlagenGruppenID, gruppe);
    // Without the document pipelines the fields are not rewritten, and none is lost.
    EXPECT_EQ(datei.count("OFFERNO"), inhalt(vorlagen() + QStringLiteral("01/") + dateiVon(angebotID())).count("OFFERNO"));

    // The same copy cancelled: neither row nor file.
    const int zeilen = zahl(QStringLiteral("select count(*) from BAS_REPORTING_PRINTTEMPLATES"));
    const QStringList danach = dateien(QStringLiteral("04/"));
    imDialog([](TFO_DruckvorlagenNeuBearbeiten01 &d) {
        d.cxGridBasis->setCurrentItem(basis(d, QStringLiteral("Angebot (Standard) (System)")));
        ASSERT_TRUE(d.WeiterVonBasis());
        // A name is entered but not saved. The base has been copied by now, so the cancel has to
        // take back work that was already begun.
        d.cxDBTextEditName->setText(QStringLiteral("Verworfen"));
    });
    EXPECT_EQ(VorgangsDruckvorlageNeu(nullptr, dkhNeuErstellung, repaDruckvorlagenRechnungen, 0, 0), -2);
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from BAS_REPORTING_PRINTTEMPLATES")), zeilen);
    EXPECT_EQ(dateien(QStringLiteral("04/")), danach);
}

TEST_F(DruckvorlagenpflegeTest, EditingTheShippedInvoiceTemplateSavesACopyThatBecomesTheDefault)
{
    const int system = rechnungID();
    // Bytes and row of the shipped template are noted before the edit, because the point of this
    // test is that neither changes.
    const QString systemDatei = vorlagen() + QStringLiteral("04/") + dateiVon(system);
    const QByteArray original = inhalt(systemDatei);
    // Several columns joined into one text, so a single comparison covers them all. In SQL one
    // null column would make the whole text null.
    const QString systemZeile = text(QStringLiteral("select TEMPLATE_NAME || FILENAME || TEMPLATE_VERSION || IS_SYSTEM from "
                                                    "BAS_REPORTING_PRINTTEMPLATES where ID = %1").arg(system));
    imDialog([](TFO_DruckvorlagenNeuBearbeiten01 &d) {
        // Editing goes straight to page 1, since there is no base to choose.
        EXPECT_EQ(d.Seiten->currentIndex(), 1);
        // The copy offers a name of its own beside the system template's.
        EXPECT_EQ(d.cxDBTextEditName->text(), QStringLiteral("Rechnung (Standard) (Kopie)"));
        d.btnSpeichern->click();
    });
    const int kopie = VorgangsDruckvorlageBearbeiten(nullptr, system, 0, repaDruckvorlagenRechnungen, true);
    ASSERT_GT(kopie, 0);
    ASSERT_NE(kopie, system);
    // The notice that this is a system template comes before anything else is asked.
    EXPECT_TRUE(dialoge->requests().first().text.startsWith(QStringLiteral("Bei dieser Vorlage handelt es sich um eine Systemvorlage.")));
    const QString zeile = QStringLiteral(" from BAS_REPORTING_PRINTTEMPLATES where ID = %1").arg(kopie);
    // The copy stays in the group of its original and becomes version 2 of it, without the system
    // flag.
    EXPECT_EQ(zahl(QStringLiteral("select TEMPLATE_GROUPID") + zeile),
              zahl(QStringLiteral("select TEMPLATE_GROUPID from BAS_REPORTING_PRINTTEMPLATES where ID = %1").arg(system)));
    EXPECT_EQ(zahl(QStringLiteral("select TEMPLATE_VERSION") + zeile), 2);
    EXPECT_EQ(zahl(QStringLiteral("select IS_SYSTEM") + zeile), 0);
    EXPECT_EQ(text(QStringLiteral("select TEMPLATE_NAME") + zeile), QStringLiteral("Rechnung (Standard) (Kopie)"));
    EXPECT_TRUE(QFileInfo::exists(vorlagen() + QStringLiteral("04/") + dateiVon(kopie)));
    // The copy also becomes the default of its language and kind, so it takes effect without being
    // chosen in the settings.
    EXPECT_EQ(Global()->glKonfiguration->DruckUndExportOptionen()->StandardDruckVorlagenID(spDeutsch, 3), kopie);
    EXPECT_EQ(inhalt(systemDatei), original);
    EXPECT_EQ(text(QStringLiteral("select TEMPLATE_NAME || FILENAME || TEMPLATE_VERSION || IS_SYSTEM from "
                                  "BAS_REPORTING_PRINTTEMPLATES where ID = %1").arg(system)),
              systemZeile);
}

TEST_F(DruckvorlagenpflegeTest, AFailedPostLeavesRowAndOldFileAsTheyWere)
{
    eigeneVorlage(910, repaDruckvorlagenRechnungen, QStringLiteral("Alt"));
    const QByteArray alt = inhalt(vorlagen() + QStringLiteral("04/dv910.fkrf"));
    const QStringList vorher = dateien(QStringLiteral("04/"));
    sql(QStringLiteral("create exception E_TEST 'kein Speichern'"));
    // Makes the database refuse the update, but only for the name "Neu". The second save in this
    // test uses another name and passes the same trigger.
    sql(QStringLiteral("create trigger T_TEST for BAS_REPORTING_PRINTTEMPLATES before update as "
                       "begin if (new.TEMPLATE_NAME = 'Neu') then exception E_TEST; end"));
    imDialog([](TFO_DruckvorlagenNeuBearbeiten01 &d) { speichern(d, QStringLiteral("Neu")); });
    // The refused save leaves the dialog open, imDialog() then cancels it, and the entry reports
    // -2.
    EXPECT_EQ(VorgangsDruckvorlageBearbeiten(nullptr, 910, 0, repaDruckvorlagenRechnungen, false), -2);
    EXPECT_EQ(text(QStringLiteral("select TEMPLATE_NAME || '|' || FILENAME from BAS_REPORTING_PRINTTEMPLATES where ID = 910")),
              QStringLiteral("Alt|dv910.fkrf"));
    // The old file must still be there with its old content, so it may be replaced only once the
    // row has been written.
    EXPECT_EQ(inhalt(vorlagen() + QStringLiteral("04/dv910.fkrf")), alt);
    EXPECT_EQ(dateien(QStringLiteral("04/")), vorher) << "no new and no temporary file";

    // Without the failure the file moves to its new name and the old one goes.
    imDialog([](TFO_DruckvorlagenNeuBearbeiten01 &d) { speichern(d, QStringLiteral("Umbenannt")); });
    // Edited in place: a user template keeps its ID, so the entry returns 910 and not a new one.
    EXPECT_EQ(VorgangsDruckvorlageBearbeiten(nullptr, 910, 0, repaDruckvorlagenRechnungen, false), 910);
    const QString neu = dateiVon(910);
    // Name, group 910, row ID 910 and the rest of the pattern. The file's name follows the
    // template's, so renaming the template moves the file.
    EXPECT_EQ(neu, QStringLiteral("Umbenannt_910_910_1_1.fkrf"));
    EXPECT_FALSE(QFileInfo::exists(vorlagen() + QStringLiteral("04/dv910.fkrf")));
    EXPECT_TRUE(QFileInfo::exists(vorlagen() + QStringLiteral("04/") + neu));
}

TEST_F(DruckvorlagenpflegeTest, AnImportIsOnlyReadAndNeverWritesOverAnotherTemplatesFile)
{
    eigeneVorlage(920, repaDruckvorlagenRechnungen, QStringLiteral("Vorhanden"));
    const QString vorhanden = vorlagen() + QStringLiteral("04/dv920.fkrf");
    const QByteArray vorhandenInhalt = inhalt(vorhanden);
    // The file to import carries the other template's file name.
    testsupport::TempFolder fremd;
    const QString importDatei = fremd.path() + QStringLiteral("/dv920.fkrf");
    QFile::copy(vorlagen() + QStringLiteral("01/") + text(QStringLiteral("select FILENAME from BAS_REPORTING_PRINTTEMPLATES where ID = %1").arg(angebotID())),
                importDatei);
    const QByteArray importInhalt = inhalt(importDatei);
    // Stands in for the file selection, so no system dialog opens and waits.
    setImportDateiAuswahl([importDatei](QWidget *, TReportArt) { return importDatei; });
    imDialog([importDatei](TFO_DruckvorlagenNeuBearbeiten01 &d) {
        // An import starts on the second base page, the one for the file, instead of the list of
        // bases.
        EXPECT_EQ(d.BasisSeiten->currentIndex(), 1);
        d.ImportDateiWaehlen(importDatei);
        ASSERT_TRUE(d.WeiterVonImport());
        speichern(d, QStringLiteral("Importiert"));
    });
    const int id = VorgangsDruckvorlageNeu(nullptr, dkhImport, repaDruckvorlagenRechnungen, 0, 0);
    ASSERT_GT(id, 0);
    // The imported file and the existing one share the name dv920.fkrf. Had the import kept its
    // file name, this template's content would have been overwritten.
    EXPECT_EQ(inhalt(vorhanden), vorhandenInhalt);
    EXPECT_EQ(inhalt(importDatei), importInhalt);
    const QString neu = dateiVon(id);
    // The new file is named after the entered name and not after the file it came from.
    EXPECT_TRUE(neu.startsWith(QStringLiteral("Importiert_")));
    EXPECT_EQ(inhalt(vorlagen() + QStringLiteral("04/") + neu).count("OFFERNO"), importInhalt.count("OFFERNO")) << "no field lost";
}

TEST_F(DruckvorlagenpflegeTest, ANameWithoutAFileNameIsRefusedAndNoNameLeavesTheTemplateFolder)
{
    const QStringList vorher = dateien(QStringLiteral("04/"));
    // The second and third name are not empty, but leave nothing once characters unfit for a file
    // name are gone, so they have to be refused like the first.
    for (const QString &name : {QString(), QStringLiteral("///"), QStringLiteral("...")}) {
        bool offen = false;
        imDialog([&](TFO_DruckvorlagenNeuBearbeiten01 &d) {
            ASSERT_TRUE(d.WeiterVonBasis()); // the empty page
            speichern(d, name);
            // Noted inside the step, because imDialog() closes the dialog right after it.
            offen = d.isVisible();
            EXPECT_EQ(d.balloon().text(), Hinweis) << qPrintable(name);
            // The balloon has to point at the name field, so the user sees which entry is meant.
            EXPECT_EQ(d.balloon().control(), d.cxDBTextEditName);
        });
        EXPECT_EQ(VorgangsDruckvorlageNeu(nullptr, dkhNeuErstellung, repaDruckvorlagenRechnungen, 0, 0), -2);
        EXPECT_TRUE(offen) << qPrintable(name);
        EXPECT_EQ(dateien(QStringLiteral("04/")), vorher) << qPrintable(name);
    }
    // Separators in a name never lead out of the kind's folder.
    imDialog([](TFO_DruckvorlagenNeuBearbeiten01 &d) {
        ASSERT_TRUE(d.WeiterVonBasis());
        // Taken literally from the folder of the kind, this path leads through the template folder
        // to the one above it.
        speichern(d, QStringLiteral("../../Ausbruch"));
    });
    const int id = VorgangsDruckvorlageNeu(nullptr, dkhNeuErstellung, repaDruckvorlagenRechnungen, 0, 0);
    ASSERT_GT(id, 0);
    const QString datei = dateiVon(id);
    EXPECT_FALSE(datei.contains(QLatin1Char('/')));
    EXPECT_TRUE(QFileInfo::exists(vorlagen() + QStringLiteral("04/") + datei));
    // Both places a literal path could have reached are searched, the template folder here and its
    // parent below.
    EXPECT_TRUE(QDir(vorlagen()).entryList({QStringLiteral("*Ausbruch*")}, QDir::Files).isEmpty());
    EXPECT_TRUE(QDir(vorlagenOrdner.path() + QStringLiteral("/..")).entryList({QStringLiteral("*Ausbruch*")}).isEmpty());
}

TEST_F(DruckvorlagenpflegeTest, TheSettingPanelsFollowKindVersionAndPrices)
{
    eigeneVorlage(930, repaDruckvorlagenRechnungen, QStringLiteral("Alt"), QStringLiteral("1.9.0.0"));
    eigeneVorlage(931, repaDruckvorlagenBriefe, QStringLiteral("Brief"));
    eigeneVorlage(932, repaDruckvorlagenRechnungen, QStringLiteral("Aktuell"));
    // Whether the visibility tab and the currency panel are expected for a template of this ID and
    // kind.
    struct Fall
    {
        int id;
        TReportArt art;
        bool sichtbarkeit, waehrung;
    };
    for (const Fall &f : {Fall{930, repaDruckvorlagenRechnungen, false, true}, Fall{931, repaDruckvorlagenBriefe, false, false},
                          Fall{932, repaDruckvorlagenRechnungen, true, true}}) {
        TDruckvorlagenNeuBearbeitenDM dm(VorgangsDruckvorlagenTabelle(), nullptr, f.art);
        ASSERT_TRUE(dm.DatensatzOeffnen(f.id, true));
        TFO_DruckvorlagenNeuBearbeiten01 d(dm);
        // Needed before isVisible() means anything: panels of a dialog that is not shown count as
        // hidden.
        d.show();
        EXPECT_EQ(d.tabEinstellungen->isTabVisible(0), f.sichtbarkeit) << f.id;
        // With its first tab hidden, the settings open on the font tab instead.
        EXPECT_EQ(d.tabEinstellungen->currentWidget() == d.tabSchrift, !f.sichtbarkeit) << f.id;
        EXPECT_EQ(d.pnlWaehrungsart->isVisible(), f.waehrung) << f.id;
        // The remaining checks need the complete set of panels, which 932 alone has.
        if (f.id != 932)
            continue;
        // The product-picture switch has its heading right above it, in a window as large as a screen too.
        d.resize(1600, 1000);
        // Lets the layout settle at the new size before positions are compared.
        QApplication::processEvents();
        auto *lblBilder = d.pnlSonstiges->findChild<QLabel *>(QStringLiteral("lblProduktbilder"));
        ASSERT_NE(lblBilder, nullptr);
        EXPECT_EQ(lblBilder->text(), QStringLiteral("Produktbilder in Positionen:"));
        EXPECT_TRUE(lblBilder->isVisible());
        // The gap from the label's lower edge to the box's upper edge. It has to be positive and
        // smaller than the box is high, so the heading sits directly above its switch.
        const int abstand = d.cbProduktbilder->geometry().top() - lblBilder->geometry().bottom();
        EXPECT_TRUE(abstand > 0 && abstand < d.cbProduktbilder->height()) << abstand;
        EXPECT_LE(lblBilder->height(), lblBilder->sizeHint().height()) << "the heading does not float in a tall label";
        // Prices off: the currency format and the running total go off with them.
        d.cbPreise->click();
        EXPECT_FALSE(d.cbWaehrungsformat->isEnabled());
        EXPECT_FALSE(d.cbUebertrag->isEnabled());
        // The switches are not just greyed out: their values in the row go to 0 too, so a later
        // save does not keep a running total without prices.
        EXPECT_EQ(dm.zeile().field(QStringLiteral("SHOW_RUNNING_TOTAL")).asInteger(), 0);
        EXPECT_EQ(dm.zeile().field(QStringLiteral("SHOW_CURRENCY_IN_DISPLAYFORMAT")).asInteger(), 0);
        d.lbVerknuepfungenVorgang->item(0)->setCheckState(Qt::Checked);
        d.lbVerknuepfungenVorgang->item(2)->setCheckState(Qt::Checked);
        // One digit for each link in list order. Items 0 and 2 are checked, so the first and third
        // digit are 1 and the other five 0.
        EXPECT_EQ(dm.zeile().field(QStringLiteral("SHOW_RELATED_INSTANCES_COMPLETE")).asString(), QStringLiteral("1010000"));
        // Without the release right the finalise box stays off.
        EXPECT_TRUE(d.cxDBCheckBoxAbgeschlossen->isEnabled());
    }
    // An import sets the panels up like a copy: a dunning letter has none of them.
    const QString importDatei = vorlagen() + QStringLiteral("04/dv932.fkrf");
    bool importiert = false;
    // The file holds an invoice and is imported as a dunning letter, so the panels have to follow
    // the kind being created and not the file.
    imDialog([&](TFO_DruckvorlagenNeuBearbeiten01 &d) {
        d.ImportDateiWaehlen(importDatei);
        ASSERT_TRUE(d.WeiterVonImport());
        importiert = true;
        EXPECT_FALSE(d.tabEinstellungen->isTabVisible(0));
        EXPECT_EQ(d.tabEinstellungen->currentWidget(), d.tabSchrift);
    });
    EXPECT_EQ(VorgangsDruckvorlageNeu(nullptr, dkhImport, repaDruckvorlagenMahnungen, 0, 0), -2);
    // Shows that the step got past its assertion; otherwise its checks on the tabs might not have
    // run at all.
    EXPECT_TRUE(importiert);
    // Withdrawn before the next dialog is built. The row is the same 932 whose box was enabled
    // above, so the right is the only difference.
    verweigert << QStringLiteral("xDrucklayoutWerkstatt_Druckvorlagen_Freigeben");
    TDruckvorlagenNeuBearbeitenDM dm(VorgangsDruckvorlagenTabelle(), nullptr, repaDruckvorlagenRechnungen);
    ASSERT_TRUE(dm.DatensatzOeffnen(932, true));
    TFO_DruckvorlagenNeuBearbeiten01 d(dm);
    EXPECT_FALSE(d.cxDBCheckBoxAbgeschlossen->isEnabled());
}

TEST_F(DruckvorlagenpflegeTest, EachEntryTestsItsRight)
{
    // The right to withdraw and the entry that has to refuse without it.
    struct Fall
    {
        QString recht;
        std::function<int()> aufruf;
    };
    const int system = rechnungID();
    const int bp = briefpapierID();
    for (const Fall &f : {Fall{QStringLiteral("xDrucklayoutWerkstatt_Druckvorlagen_Neu"),
                               [] { return VorgangsDruckvorlageNeu(nullptr, dkhNeuErstellung, repaDruckvorlagenRechnungen, 0, 0); }},
                          Fall{QStringLiteral("xDrucklayoutWerkstatt_Druckvorlagen_Bearbeiten"),
                               [system] { return VorgangsDruckvorlageBearbeiten(nullptr, system, 0, repaDruckvorlagenRechnungen, true); }},
                          Fall{QStringLiteral("xDrucklayoutWerkstatt_BriefpapierVorlagen_Neu"),
                               [] { return BriefpapierDruckvorlageNeu(nullptr, dkhNeuErstellung, 0); }},
                          Fall{QStringLiteral("xDrucklayoutWerkstatt_BriefpapierVorlagen_Bearbeiten"),
                               [bp] { return BriefpapierDruckvorlageBearbeiten(nullptr, bp, true); }}}) {
        // Assigned, not appended, so in each round exactly one right is missing and the refusal
        // can only come from that one.
        verweigert = QStringList{f.recht};
        bool geoeffnet = false;
        setDialogBeobachter([&](TFO_DruckvorlagenNeuBearbeiten01 &d) {
            geoeffnet = true;
            d.done(QDialog::Rejected);
        });
        dialoge->clear();
        // The refusal gives the same result as a cancelled dialog, so the flag and the single
        // message are needed to tell the two apart.
        EXPECT_EQ(f.aufruf(), -2) << qPrintable(f.recht);
        EXPECT_FALSE(geoeffnet) << qPrintable(f.recht);
        ASSERT_EQ(dialoge->requests().size(), 1) << qPrintable(f.recht);
    }
}

TEST_F(DruckvorlagenpflegeTest, TheFirstActiveLetterheadOfALanguageBecomesItsDefault)
{
    const int bp = briefpapierID();
    // A deleted French letterhead does not count.
    briefpapier(940, QStringLiteral("Alt französisch"), spFranzoesisch, -1, 0, -1);
    struct Fall
    {
        QString name;
        TSprache sprache;
        bool wirdStandard;
    };
    // The cases depend on their order. The first English letterhead becomes the default, the
    // second finds one in place and does not, and the French one does, because the only other is
    // deleted.
    for (const Fall &f : {Fall{QStringLiteral("Briefpapier Blau"), spEnglisch, true}, Fall{QStringLiteral("Briefpapier Grün"), spEnglisch, false},
                          Fall{QStringLiteral("Papier FR"), spFranzoesisch, true}}) {
        // Read before the entry runs, as the value that has to remain when the new letterhead does
        // not become the default.
        const int standardVorher = Global()->glKonfiguration->DruckUndExportOptionen()->StandardBriefpapierID(f.sprache, 3);
        imDialog([&](TFO_DruckvorlagenNeuBearbeiten01 &d) {
            d.cxGridBasis->setCurrentItem(basis(d, QStringLiteral("Standard-Briefpapier")));
            ASSERT_TRUE(d.WeiterVonBasis());
            d.cxDBComboSprache->setCurrentIndex(d.cxDBComboSprache->findData(int(f.sprache)));
            // Changing the index by code does not emit activated(), which QComboBox keeps for a
            // choice by the user, so it is sent by hand.
            emit d.cxDBComboSprache->activated(d.cxDBComboSprache->currentIndex());
            speichern(d, f.name);
        });
        const int id = BriefpapierDruckvorlageNeu(nullptr, dkhNeuErstellung, bp);
        ASSERT_GT(id, 0) << qPrintable(f.name);
        const QString zeile = QStringLiteral(" from BAS_REPORTING_LAYOUTS where ID = %1").arg(id);
        EXPECT_EQ(zahl(QStringLiteral("select LAYOUT_VERSION") + zeile), 1);
        // A copy made through "new" leaves the group of its base and starts at version 1.
        EXPECT_NE(zahl(QStringLiteral("select LAYOUT_GROUPID") + zeile), zahl(QStringLiteral("select LAYOUT_GROUPID from BAS_REPORTING_LAYOUTS where ID = %1").arg(bp)));
        EXPECT_EQ(zahl(QStringLiteral("select LANGUAGE") + zeile), int(f.sprache));
        // The default is kept per language and kind, and all nine kinds have to agree. For the
        // second English letterhead the expected value is still the ID of the first.
        for (int art = 0; art <= 8; ++art)
            EXPECT_EQ(standardBriefpapierInDatenbank(f.sprache, art), f.wirdStandard ? id : standardVorher) << qPrintable(f.name) << art;
    }
}

TEST_F(DruckvorlagenpflegeTest, EditingTheShippedLetterheadWorksOnACopyAndAPageRangeChoosesOptionThree)
{
    const int bp = briefpapierID();
    imDialog([](TFO_DruckvorlagenNeuBearbeiten01 &d) {
        ASSERT_EQ(d.Seiten->currentIndex(), 1);
        // The usage group as the letterhead dialog words it: an explanation, three options, two limits.
        auto *gruppe = qobject_cast<QGroupBox *>(d.pnlSeite1);
        ASSERT_TRUE(gruppe);
        EXPECT_EQ(gruppe->title(), QStringLiteral("Einstellungen für die Anwendung des aktuellen Briefpapiers"));
        QStringList texte;
        for (QLabel *l : gruppe->findChildren<QLabel *>())
            texte << l->text();
        EXPECT_TRUE(texte.contains(QStringLiteral("Legen Sie hier fest, auf welchen Seiten dieses Briefpapier bei  Vorgangsdruck / "
                                                  "-ausgabe angewendet werden soll:")));
        // Two labels with the same wording, one for each limit of the page range.
        EXPECT_EQ(texte.count(QStringLiteral("anwenden (0 = keine Einschränkung)")), 2);
        QStringList optionen;
        // The buttons in the group's order, so the comparison fixes the sequence of the options
        // too.
        for (QAbstractButton *b : d.rgAnwendungSeite1->buttons())
            optionen << b->text();
        EXPECT_EQ(optionen, (QStringList{QStringLiteral("Auf allen Seiten anwenden"), QStringLiteral("Nur auf der ersten Seite anwenden"),
                                         QStringLiteral("Auf allen Seiten unter Berücksichtigung folgender Ausnahmen anwenden:")}));
        // The IDs of the options start at 1, the value also stored in the row; the shipped
        // letterhead applies to all pages.
        EXPECT_EQ(d.rgAnwendungSeite1->checkedId(), 1);
        d.rgAnwendungSeite1->button(2)->click();
        EXPECT_EQ(d.rgAnwendungSeite1->checkedId(), 2);
        d.seAbSeite->setValue(2);
        // Entering a first page selects option three without a click, since a limit has an effect
        // only there.
        EXPECT_EQ(d.rgAnwendungSeite1->checkedId(), 3);
        speichern(d, QStringLiteral("Standard-Briefpapier"));
    });
    const int kopie = BriefpapierDruckvorlageBearbeiten(nullptr, bp, true);
    ASSERT_GT(kopie, 0);
    // A shipped letterhead is not edited in place; the row that was saved is a new one.
    ASSERT_NE(kopie, bp);
    const QString zeile = QStringLiteral(" from BAS_REPORTING_LAYOUTS where ID = %1").arg(kopie);
    // Version 2 in the group of the original, with the option and the limit of 2 that were set in
    // the dialog.
    EXPECT_EQ(zahl(QStringLiteral("select LAYOUT_VERSION") + zeile), 2);
    EXPECT_EQ(zahl(QStringLiteral("select USAGEOPTION_PAGE1") + zeile), 3);
    EXPECT_EQ(zahl(QStringLiteral("select USAGERANGE_FROM_PAGE1") + zeile), 2);
    EXPECT_EQ(standardBriefpapierInDatenbank(spDeutsch, 3), kopie);
    // The original keeps its system flag and stays beside the copy.
    EXPECT_EQ(zahl(QStringLiteral("select IS_SYSTEM from BAS_REPORTING_LAYOUTS where ID = %1").arg(bp)), -1);
}

// The letterheads and list templates offered as a base come by language first, then by name.
TEST_F(DruckvorlagenpflegeTest, TheLetterheadAndListBasesComeByLanguageThenName)
{
    // Names and languages are set against each other: sorted by name alone "Aaa Englisch" would
    // come first, sorted by language first "Zzz Deutsch" does.
    briefpapier(960, QStringLiteral("Aaa Englisch"), spEnglisch);
    briefpapier(961, QStringLiteral("Zzz Deutsch"), spDeutsch);
    liste(962, repaStammdatenlisten, adaStammdatenKunden, aaKeineAngabe, QStringLiteral("Aaa Englisch"));
    liste(963, repaStammdatenlisten, adaStammdatenKunden, aaKeineAngabe, QStringLiteral("Zzz Deutsch"));
    // The helper takes no language in its call, so the row is changed afterwards.
    sql(QStringLiteral("update BAS_REPORTING_LISTS set LANGUAGE = %1 where ID = 962").arg(int(spEnglisch)));
    struct Fall
    {
        const char *dialog;
        std::function<void()> oeffnen;
    };
    // The same check for two dialogs, letterheads and lists, whose bases come from different
    // tables.
    const Fall faelle[] = {
        {"letterhead", [] { BriefpapierDruckvorlageNeu(nullptr, dkhNeuErstellung, 0); }},
        {"list", [] { ListenDruckvorlageNeu(nullptr, dkhNeuErstellung, repaStammdatenlisten, 0, adaKeineAngabe, aaKeineAngabe); }}};
    for (const Fall &f : faelle) {
        // Adds the dialog's name to any failure message of this round.
        SCOPED_TRACE(f.dialog);
        QStringList namen;
        imDialog([&](TFO_DruckvorlagenNeuBearbeiten01 &d) {
            // The bases in the order shown, those under a kind's group row too.
            std::function<void(QTreeWidgetItem *)> lesen = [&](QTreeWidgetItem *e) {
                // The recursive call is why lesen is a std::function: a lambda stored in an auto
                // variable cannot call itself by name.
                namen << e->text(0);
                for (int i = 0; i < e->childCount(); ++i)
                    lesen(e->child(i));
            };
            for (int i = 0; i < d.cxGridBasis->topLevelItemCount(); ++i)
                lesen(d.cxGridBasis->topLevelItem(i));
        });
        f.oeffnen();
        const std::string gezeigt = namen.join(u'|').toStdString();
        // Checked first, because indexOf() gives -1 for a missing name and the comparison below
        // could then hold by accident.
        ASSERT_TRUE(namen.contains(QStringLiteral("Aaa Englisch")) && namen.contains(QStringLiteral("Zzz Deutsch"))) << gezeigt;
        EXPECT_EQ(namen.first(), QStringLiteral("(mit einer leeren Seite fortfahren)"));
        EXPECT_LT(namen.indexOf(QStringLiteral("Zzz Deutsch")), namen.indexOf(QStringLiteral("Aaa Englisch"))) << gezeigt;
    }
}

// A new letterhead from the empty page: the designer shows its page band at once, a text placed
// there by a click is saved, and the letterhead opened again prints it.
TEST_F(DruckvorlagenpflegeTest, ANewLetterheadFromTheEmptyPageTakesATextAtOnceAndPrintsIt)
{
    const int bp = briefpapierID();
    imDialog([](TFO_DruckvorlagenNeuBearbeiten01 &d) {
        // The entry is called with the shipped letterhead as the wanted base, so the empty page
        // has to be chosen explicitly.
        QTreeWidgetItem *leer = basis(d, QStringLiteral("(mit einer leeren Seite fortfahren)"));
        ASSERT_TRUE(leer);
        // a letterhead of the system by its name alone
        EXPECT_TRUE(basis(d, QStringLiteral("Standard-Briefpapier")));
        // Only document templates carry the "(System)" suffix; letterheads are listed by their
        // plain name.
        EXPECT_FALSE(basis(d, QStringLiteral("Standard-Briefpapier (System)")));
        d.cxGridBasis->setCurrentItem(leer);
        QTest::mouseClick(d.btnWeiter, Qt::LeftButton);
        ASSERT_EQ(d.Seiten->currentIndex(), 1);
        // Tab positions and the canvas are needed on a visible window for the clicks that follow.
        d.show();
        QTabBar *reiter = d.Reiter->tabBar();
        // Clicks the tab itself, so the designer is opened the way a user opens it and is the
        // first tab chosen after the page change.
        QTest::mouseClick(reiter, Qt::LeftButton, {}, reiter->tabRect(d.Reiter->indexOf(d.tabDesigner)).center());
        ASSERT_EQ(d.Reiter->currentWidget(), d.tabDesigner);
        report::designer::ReportDesigner *designer = d.designer();
        ASSERT_TRUE(designer);
        // A letterhead keeps its objects in the summary band, which covers the page.
        report::Band *seite = designer->report().band(report::Band::Summary);
        ASSERT_TRUE(seite) << "the letterhead's page band is there before any other tab was shown";
        // Picks up the label tool; the next click on the canvas places the object.
        designer->action(QStringLiteral("palLabel"))->trigger();
        report::designer::DesignCanvas *canvas = designer->canvas();
        ASSERT_TRUE(canvas && canvas->isVisible());
        // Pixels per millimetre at the canvas's zoom. At zoom 1 that is 96 / 25.4, about 3.78, so
        // the click 30 mm across and 40 mm down lands at 113 and 151 pixels inside the band.
        const double proMm = canvas->zoom() * 96.0 / 25.4;
        QTest::mouseClick(canvas, Qt::LeftButton, {}, canvas->bandRect(seite).topLeft() + QPoint(int(30 * proMm), int(40 * proMm)));
        // One click must create exactly one object, and it has to belong to this band.
        ASSERT_EQ(seite->componentList().size(), 1);
        auto *text = qobject_cast<report::Label *>(seite->componentList().first());
        ASSERT_TRUE(text);
        text->setCaption(QStringLiteral("Briefkopf Neu GmbH"));
        speichern(d, QStringLiteral("Briefpapier Neu"));
    });
    const int id = BriefpapierDruckvorlageNeu(nullptr, dkhNeuErstellung, bp);
    ASSERT_GT(id, 0);
    const QString datei = text(QStringLiteral("select FILENAME_PAGE1 from BAS_REPORTING_LAYOUTS where ID = %1").arg(id));
    ASSERT_FALSE(datei.isEmpty());
    // A fresh data module reads the saved file, so what is checked comes from the disk and not
    // from the closed dialog.
    TDruckvorlagenNeuBearbeitenDM dm(BriefpapierTabelle(), nullptr, repaBriefpapierDruckvorlagen);
    dm.ReportLaden(vorlagen() + ReportArtUnterordner(repaBriefpapierDruckvorlagen) + datei);
    report::Band *seite = dm.report().band(report::Band::Summary);
    ASSERT_TRUE(seite) << "saved with its page band";
    ASSERT_EQ(seite->componentList().size(), 1);
    const QString pdf = vorlagen() + QStringLiteral("briefpapier.pdf");
    // Runs the letterhead as a report of its own and writes it to a PDF, which shows that the text
    // is printed and not merely stored.
    report::ReportRun lauf(dm.report());
    report::writePdf(lauf.run(), pdf, {});
    QProcess p;
    // The dash sends the extracted text to standard output, where it is read below.
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    // Also false when the program cannot be started, so a missing pdftotext fails here and not as
    // a missing text.
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_TRUE(QString::fromUtf8(p.readAllStandardOutput()).contains(QStringLiteral("Briefkopf Neu GmbH")));
}

} // namespace

// The texts of a report by object name.
static QMap<QString, QString> texteVon(const report::Report &r)
{
    QMap<QString, QString> texte;
    // Labels and memos are the two kinds of text collected; other components are left out. A name
    // that occurs twice keeps the text found last.
    for (report::Component *c : report::allComponents(r))
        if (auto *l = qobject_cast<report::Label *>(c))
            texte.insert(c->name(), l->caption());
        else if (auto *m = qobject_cast<report::Memo *>(c))
            texte.insert(c->name(), m->text());
    return texte;
}

static QMap<QString, QString> texteDerDatei(const QString &pfad)
{
    // Loads the file without opening a row or a dialog, so the result shows what was written.
    TDruckvorlagenNeuBearbeitenDM dm(VorgangsDruckvorlagenTabelle(), nullptr, repaDruckvorlagenRechnungen);
    dm.ReportLaden(pfad);
    return texteVon(dm.report());
}

// Every data-aware field of a report by object name.
static QMap<QString, QString> datenfelderVon(const report::Report &r)
{
    QMap<QString, QString> felder;
    // Keyed by object name, so two maps taken before and after a change can be compared object by
    // object.
    for (report::Component *c : report::allComponents(r))
        if (c->isDataAware())
            felder.insert(c->name(), c->dataField());
    return felder;
}

static void spracheWaehlen(TFO_DruckvorlagenNeuBearbeiten01 &d, TSprache s)
{
    // The entry is found by the language's number kept with it and not by its text. The signal is
    // sent by hand because a change by code does not emit it.
    d.cxDBComboSprache->setCurrentIndex(d.cxDBComboSprache->findData(int(s)));
    emit d.cxDBComboSprache->activated(d.cxDBComboSprache->currentIndex());
}

TEST_F(DruckvorlagenpflegeTest, ALanguageSwitchToEnglishAndBackKeepsEveryDataField)
{
    bool geprueft = false;
    imDialog([&](TFO_DruckvorlagenNeuBearbeiten01 &d) {
        d.cxGridBasis->setCurrentItem(basis(d, QStringLiteral("Rechnung (Standard) (System)")));
        ASSERT_TRUE(d.WeiterVonBasis());
        const QMap<QString, QString> deutsch = datenfelderVon(d.dm().report());
        ASSERT_FALSE(deutsch.isEmpty());
        // Collects the fields that end in "_L01". Without at least one of them the switch would
        // have nothing to change and the test would prove nothing.
        QStringList sprachfelder;
        for (auto i = deutsch.cbegin(); i != deutsch.cend(); ++i)
            if (i.value().endsWith(QLatin1String("_L01"), Qt::CaseInsensitive))
                sprachfelder << i.value();
        ASSERT_FALSE(sprachfelder.isEmpty());

        spracheWaehlen(d, spEnglisch);
        const QMap<QString, QString> englisch = datenfelderVon(d.dm().report());
        // The same objects must still be bound to data; a field lost in the switch would be
        // missing from the keys.
        ASSERT_EQ(englisch.keys(), deutsch.keys());
        for (auto i = deutsch.cbegin(); i != deutsch.cend(); ++i) {
            // Fields with a language ending get the new number: "NAME_L01" loses its last two
            // characters and becomes "NAME_L" plus "02". All others must stay exactly as they
            // were.
            QString soll = i.value();
            if (soll.endsWith(QLatin1String("_L01"), Qt::CaseInsensitive))
                soll = soll.chopped(2) + QStringLiteral("02");
            EXPECT_EQ(englisch.value(i.key()), soll) << qPrintable(i.key());
        }
        spracheWaehlen(d, spDeutsch);
        // Compared as a whole with the first state, so the way back has to undo every replacement.
        EXPECT_EQ(datenfelderVon(d.dm().report()), deutsch);
        geprueft = true;
    });
    VorgangsDruckvorlageNeu(nullptr, dkhNeuErstellung, repaDruckvorlagenRechnungen, 0, 0);
    // The entry's result is not looked at here, so the flag alone shows that the step ran to its
    // end.
    EXPECT_TRUE(geprueft);
}

// A copy of the shipped quote made English as a person makes it: the base clicked, "Weiter zur
// Bearbeitung >>", "Englisch" picked with the keyboard. The calculations that read language fields
// read the English ones, and the words the template computes its title and totals from stand in
// the translation list, where a typed translation reaches the template.
TEST_F(DruckvorlagenpflegeTest, AnEnglishCopyReadsEnglishFieldsInItsCalculationsAndListsItsComputedWords)
{
    bool geprueft = false;
    imDialog([&](TFO_DruckvorlagenNeuBearbeiten01 &d) {
        d.resize(1600, 1000);
        d.show();
        QTreeWidgetItem *angebot = basis(d, QStringLiteral("Angebot (Standard) (System)"));
        ASSERT_TRUE(angebot);
        // A row under a closed group has no rectangle in the view, so the click below would miss
        // it.
        angebot->parent()->setExpanded(true);
        QTest::mouseClick(d.cxGridBasis->viewport(), Qt::LeftButton, {}, d.cxGridBasis->visualItemRect(angebot).center());
        QTest::mouseClick(d.btnWeiter, Qt::LeftButton);
        // Lets the page change and its layout finish before the keyboard is used.
        QApplication::processEvents();
        ASSERT_TRUE(d.dm().zeile().isOpen());
        // The starting point: the calculations read the German field. Without it the later search
        // for the English one would say nothing about the switch.
        ASSERT_TRUE(d.dm().report().code().contains(QStringLiteral("PRODUCT_DESCRIPTION_L01")));
        d.cxDBComboSprache->setFocus();
        // At most eight key presses, so the loop also ends when the list does not contain the
        // language.
        for (int i = 0; i < 8 && d.cxDBComboSprache->currentText() != QStringLiteral("Englisch"); ++i)
            QTest::keyClick(d.cxDBComboSprache, Qt::Key_Down);
        ASSERT_EQ(d.cxDBComboSprache->currentText(), QStringLiteral("Englisch"));
        EXPECT_EQ(d.dm().vorlage().rpvSprache, spEnglisch);
        const QString code = d.dm().report().code();
        for (const char *feld : {"PRODUCT_DESCRIPTION_L02", "PRODUCT_BRIEF_DESCRIPTION_L02"})
            EXPECT_TRUE(code.contains(QString::fromLatin1(feld))) << feld;
        // Checks the opposite as well: no reference to a German field may be left in the code.
        EXPECT_FALSE(code.contains(QStringLiteral("_L01"))) << qPrintable(code);

        QTabBar *reiter = d.Reiter->tabBar();
        // Opens the list of texts by a click on its tab, since the list is looked at as it stands
        // after the language change.
        QTest::mouseClick(reiter, Qt::LeftButton, {}, reiter->tabRect(d.Reiter->indexOf(d.tabTexte)).center());
        ASSERT_EQ(d.Reiter->currentWidget(), d.tabTexte);
        QAbstractItemView *liste = d.cxGridTexte->body();
        const QAbstractItemModel *zeilen = liste->model();
        QStringList inhalte;
        // Remembers the cell that holds the title. An index like this is valid only while the
        // model keeps its rows, so it is used before anything reloads the list.
        QModelIndex titel;
        for (int r = 0; r < zeilen->rowCount(); ++r)
            for (int c = 0; c < zeilen->columnCount(); ++c) {
                const QModelIndex i = zeilen->index(r, c);
                inhalte << i.data().toString();
                if (i.data().toString() == QLatin1String("Angebot Nr."))
                    titel = i;
            }
        // These words come from the template's calculations and not from a label's fixed text, so
        // they reach the list only if the code is searched too.
        for (const char *wort : {"Angebot Nr.", "zzgl.", "USt.", "auf", "Alle Beträge in", "USt-IdNr."})
            EXPECT_TRUE(inhalte.contains(QString::fromUtf8(wort))) << wort;
        ASSERT_TRUE(titel.isValid());
        // Brings the cell into view, because visualRect() has to give a position inside the
        // viewport for the click.
        liste->scrollTo(titel);
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualRect(titel).center());
        QTest::keyClick(liste, Qt::Key_F2);
        // The cell's editor takes the focus when it opens; if the list itself still has it, no
        // editor was opened.
        QWidget *editor = QApplication::focusWidget();
        ASSERT_NE(editor, liste) << "the cell opens an editor";
        // Selects the old text, so the typing replaces it instead of adding to it.
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, QStringLiteral("Quotation No."));
        QTest::keyClick(editor, Qt::Key_Return);
        // Leaving the tab writes the edited texts back into the report, which the next check
        // reads.
        QTest::mouseClick(reiter, Qt::LeftButton, {}, reiter->tabRect(0).center());
        EXPECT_EQ(texteVon(d.dm().report()).value(QStringLiteral("VorgangsueberschriftText")), QStringLiteral("Quotation No."));
        geprueft = true;
    });
    VorgangsDruckvorlageNeu(nullptr, dkhNeuErstellung, repaDruckvorlagenAngebote, 0, 0);
    EXPECT_TRUE(geprueft);
}

// Another kind's base in the invoice dialog: its preview with its own kind's data, no message.
TEST_F(DruckvorlagenpflegeTest, AnotherKindsBaseShowsItsPreviewWithoutAMessage)
{
    // The units, whose labels the positions print, loaded as the program loads them at logon.
    ferolt::lookups::installLookupLists(*Global()).ksdProduktEinheiten.reload(nullptr);
    // Releases the lists in its destructor, so they are gone at the end of the test even when an
    // assertion returns early.
    struct Freigeben
    {
        ~Freigeben() { ferolt::lookups::releaseLookupLists(); }
    } freigeben;
    bool geprueft = false;
    imDialog([&](TFO_DruckvorlagenNeuBearbeiten01 &d) {
        d.show();
        // Messages shown while the dialog opened do not count; from here on only the click on the
        // base matters.
        dialoge->clear();
        QTreeWidgetItem *angebot = basis(d, QStringLiteral("Angebot (Standard) (System)"));
        ASSERT_TRUE(angebot);
        angebot->parent()->setExpanded(true);
        const QRect r = d.cxGridBasis->visualItemRect(angebot);
        QTest::mouseClick(d.cxGridBasis->viewport(), Qt::LeftButton, {}, r.center());
        ASSERT_EQ(d.cxGridBasis->currentItem(), angebot);
        EXPECT_TRUE(dialoge->requests().isEmpty()) << qPrintable(dialoge->requests().isEmpty() ? QString() : dialoge->last().text + dialoge->last().expandedText);
        // Saves a picture of the dialog when the variable names a folder. In an ordinary run it is
        // empty and the block is passed over.
        if (const QString ordner = qEnvironmentVariable("FEROLT_SHOT_DIR"); !ordner.isEmpty()) {
            d.resize(1600, 1000);
            QApplication::processEvents();
            d.grab().save(ordner + QStringLiteral("/329-template-dialog-bases.png"));
        }
        const QList<report::Preview *> vorschau = d.pnlVorschau->findChildren<report::Preview *>();
        // Exactly one preview: choosing a base has to reuse or replace the one already in the
        // panel.
        ASSERT_EQ(vorschau.size(), 1);
        EXPECT_GT(vorschau.first()->viewer()->pageCount(), 0);
        // The check above does not stop the step when there are no pages, so the first page is
        // read only if it exists.
        const auto seite = vorschau.first()->viewer()->pageCount() > 0 ? vorschau.first()->viewer()->pages().first().texts() : QStringList();
        EXPECT_TRUE(seite.join(QLatin1Char(' ')).contains(QStringLiteral("Angebot"))) << qPrintable(seite.join(QLatin1Char('|')));
        geprueft = true;
    });
    VorgangsDruckvorlageNeu(nullptr, dkhNeuErstellung, repaDruckvorlagenRechnungen, 0, 0);
    EXPECT_TRUE(geprueft);
}

// The colours of odd and even positions: chosen only with coloured positions on, and saved.
TEST_F(DruckvorlagenpflegeTest, TheColoursOfOddAndEvenPositionsAreChosenAndSaved)
{
    // colourChooser() gives access to the stored function itself, so assigning to it replaces the
    // colour dialog. The copy is put back once the entry has returned.
    ferolt::ui::ColourChooser vorher = ferolt::ui::colourChooser();
    ferolt::ui::colourChooser() = [](QColor &f) {
        f = QColor(0x12, 0x34, 0x56);
        return true;
    };
    bool geprueft = false;
    imDialog([&](TFO_DruckvorlagenNeuBearbeiten01 &d) {
        d.cxGridBasis->setCurrentItem(basis(d, QStringLiteral("Rechnung (Standard) (System)")));
        ASSERT_TRUE(d.WeiterVonBasis());
        // Brings the switch to "off" whatever the base has stored, so the disabled state can be
        // checked first.
        if (d.cbFarbigePositionen->isChecked())
            d.cbFarbigePositionen->click();
        EXPECT_FALSE(d.shpFarbeUngerade->isEnabled());
        EXPECT_FALSE(d.lblFarbeGerade->isEnabled());
        d.cbFarbigePositionen->click();
        ASSERT_TRUE(d.shpFarbeUngerade->isEnabled());
        ASSERT_TRUE(d.shpFarbeGerade->isEnabled());
        // Only the odd colour is chosen; the even one is left alone and has to be saved with its
        // previous value.
        d.shpFarbeUngerade->click();
        speichern(d, QStringLiteral("Rechnung bunt"));
        geprueft = true;
    });
    const int id = VorgangsDruckvorlageNeu(nullptr, dkhNeuErstellung, repaDruckvorlagenRechnungen, 0, 0);
    ferolt::ui::colourChooser() = vorher;
    ASSERT_TRUE(geprueft);
    ASSERT_GT(id, 0);
    const QString zeile = QStringLiteral(" from BAS_REPORTING_PRINTTEMPLATES where ID = %1").arg(id);
    EXPECT_EQ(zahl(QStringLiteral("select COLORED_POSITIONS") + zeile), -1);
    // The stored number has blue in its highest byte: red 0x12, green 0x34 and blue 0x56 become
    // 0x563412.
    EXPECT_EQ(zahl(QStringLiteral("select COLOR_POSITIONS_ODD") + zeile), 0x563412);
    // 16777215 is 0xFFFFFF, white, the colour nobody touched.
    EXPECT_EQ(zahl(QStringLiteral("select COLOR_POSITIONS_EVEN") + zeile), 16777215);
}

// A base asked for that the list lacks leaves the list on its last row.
TEST_F(DruckvorlagenpflegeTest, ABaseAskedForThatTheListLacksSelectsTheLastRow)
{
    bool geprueft = false;
    imDialog([&](TFO_DruckvorlagenNeuBearbeiten01 &d) {
        // Walks from the last top-level row to its last child as long as there is one, which gives
        // the row shown last when all groups are open.
        QTreeWidgetItem *letzte = d.cxGridBasis->topLevelItem(d.cxGridBasis->topLevelItemCount() - 1);
        while (letzte->childCount() > 0)
            letzte = letzte->child(letzte->childCount() - 1);
        EXPECT_EQ(d.cxGridBasis->currentItem(), letzte);
        EXPECT_EQ(letzte->text(0), QStringLiteral("Rechnung (Standard) (System)"));
        geprueft = true;
    });
    // 987654 is the ID of the wanted base, and no template here has it.
    VorgangsDruckvorlageNeu(nullptr, dkhNeuErstellung, repaDruckvorlagenRechnungen, 987654, 0);
    EXPECT_TRUE(geprueft);
}

TEST_F(DruckvorlagenpflegeTest, AFixedTextEditedInTheGridReachesTheSavedFile)
{
    eigeneVorlage(940, repaDruckvorlagenRechnungen, QStringLiteral("Texte"));
    QString objekt;
    imDialog([&](TFO_DruckvorlagenNeuBearbeiten01 &d) {
        // Opening the tab fills the list of texts from the report.
        d.Reiter->setCurrentWidget(d.tabTexte);
        auto *modell = static_cast<grid::DatasetModel *>(d.cxGridTexteView->dataModel());
        ASSERT_GT(d.cxGridTexteView->recordCount(), 0);
        // The view must show as many records as the table behind it holds; group rows are not
        // records and do not count.
        EXPECT_EQ(d.cxGridTexteView->recordCount(), d.dm().SQLMemTableReportObjekte().recordCount());
        EXPECT_TRUE(d.cxGridTexteView->grouped()) << "grouped by report";
        // The headers the grid shows (the report column is grouped: no header of its own).
        const auto *kopf = qobject_cast<const grid::GridHeaderView *>(d.cxGridTexte->body()->header());
        ASSERT_NE(kopf, nullptr);
        QStringList titel;
        for (int i = 0; i < kopf->count(); ++i)
            if (const int s = kopf->logicalIndex(i); !kopf->isSectionHidden(s))
                titel << kopf->sectionText(s);
        EXPECT_EQ(titel, (QStringList{QStringLiteral("Band"), QStringLiteral("Objektbezeichnung"), QStringLiteral("Objektinhalt")}));
        // Each report heads its texts in a group row.
        const QAbstractItemModel *zeilen = d.cxGridTexte->body()->model();
        ASSERT_GT(zeilen->rowCount(), 0);
        // The first row of the grouped view is a heading and not a text, which its role tells.
        EXPECT_EQ(zeilen->index(0, 0).data(grid::RowKindRole).toInt(), int(grid::RowKind::Group));
        EXPECT_EQ(zeilen->index(0, 0).data(grid::GroupCaptionRole).toString(), QStringLiteral("Berichtbezeichnung : Hauptbericht"));
        // Unnamed bands and objects show the designer's names.
        for (int r = 0; r < modell->rowCount(); ++r)
            for (const char *feld : {"REPORT_CAPTION", "BAND_CAPTION", "OBJECT_USERNAME"})
                EXPECT_FALSE(modell->value(r, modell->fieldIndex(QString::fromLatin1(feld))).toString().isEmpty()) << feld << r;
        EXPECT_EQ(modell->value(0, modell->fieldIndex(QStringLiteral("REPORT_CAPTION"))).toString(), QStringLiteral("Hauptbericht"));
        // The first text with a value, edited in its cell as a user would.
        const int wertSpalte = modell->fieldIndex(QStringLiteral("OBJECT_VALUE"));
        int zeile = -1;
        // Stops at the first record with a value; an empty one would be a poor proof that the text
        // was replaced.
        for (int r = 0; r < modell->rowCount() && zeile < 0; ++r)
            if (!modell->value(r, wertSpalte).toString().isEmpty())
                zeile = r;
        ASSERT_GE(zeile, 0);
        objekt = modell->value(zeile, modell->fieldIndex(QStringLiteral("OBJECT_NAME"))).toString();
        // Only the content can be edited, the object's name cannot.
        EXPECT_FALSE(modell->flags(modell->index(zeile, modell->fieldIndex(QStringLiteral("OBJECT_USERNAME")))) & Qt::ItemIsEditable);
        ASSERT_TRUE(modell->setData(modell->index(zeile, wertSpalte), QStringLiteral("Invoice – übersetzt")));
        // Saved straight from the text tab: the texts are written back first.
        speichern(d, QStringLiteral("Texte"));
        EXPECT_FALSE(d.isVisible());
    });
    ASSERT_EQ(VorgangsDruckvorlageBearbeiten(nullptr, 940, 0, repaDruckvorlagenRechnungen, false), 940);
    const QString datei = vorlagen() + QStringLiteral("04/") + dateiVon(940);
    // Read from the file through a new data module. The marker is returned if the object itself is
    // missing, which then fails with a clear text.
    EXPECT_EQ(texteDerDatei(datei).value(objekt, QStringLiteral("<fehlt>")), QStringLiteral("Invoice – übersetzt"));

    // Leaving the tab writes back as well; a cancel then keeps the file as it was.
    const QByteArray gespeichert = inhalt(datei);
    imDialog([&](TFO_DruckvorlagenNeuBearbeiten01 &d) {
        d.Reiter->setCurrentWidget(d.tabTexte);
        auto *modell = static_cast<grid::DatasetModel *>(d.cxGridTexteView->dataModel());
        // Finds the record by the object's name, since its position in a newly filled list is not
        // taken for granted.
        const int zeile = modell->locate(QStringLiteral("OBJECT_NAME"), objekt);
        ASSERT_GE(zeile, 0);
        ASSERT_TRUE(modell->setData(modell->index(zeile, modell->fieldIndex(QStringLiteral("OBJECT_VALUE"))), QStringLiteral("Zweiter")));
        EXPECT_EQ(texteVon(d.dm().report()).value(objekt), QStringLiteral("Invoice – übersetzt")) << "not before leaving";
        // The change of tab is what moves the text from the grid into the report in memory; the
        // file is not touched by it.
        d.Reiter->setCurrentIndex(0);
        EXPECT_EQ(texteVon(d.dm().report()).value(objekt), QStringLiteral("Zweiter"));
        // The report now differs from the file, so closing asks whether to save. The answer has to
        // be queued before done() is called.
        dialoge->queue(ferolt::ui::ButtonNo); // do not save the changes
        d.done(QDialog::Rejected);
    });
    EXPECT_EQ(VorgangsDruckvorlageBearbeiten(nullptr, 940, 0, repaDruckvorlagenRechnungen, false), -2);
    EXPECT_EQ(inhalt(datei), gespeichert);
}

TEST_F(DruckvorlagenpflegeTest, TheFontSettingsChangeFontAndOneSizeOfTheWholeTemplate)
{
    eigeneVorlage(941, repaDruckvorlagenRechnungen, QStringLiteral("Schrift"));
    imDialog([&](TFO_DruckvorlagenNeuBearbeiten01 &d) {
        // Neither a font nor a size has been chosen yet, so there is nothing to apply.
        EXPECT_FALSE(d.btnSchriftart->isEnabled());
        EXPECT_FALSE(d.btnSchriftgroesse->isEnabled());
        QList<report::Component *> texte;
        for (report::Component *c : report::allComponents(d.dm().report()))
            if (qobject_cast<report::Label *>(c) || qobject_cast<report::Memo *>(c))
                texte << c;
        ASSERT_FALSE(texte.isEmpty());
        // The size of the first text is the one to be replaced; other sizes in the template must
        // not be affected.
        const int von = texte.first()->font().pointSize();
        // Sizes by object name before the change, to tell afterwards which objects should have
        // grown.
        QMap<QString, int> groessen;
        for (report::Component *c : texte)
            groessen.insert(c->name(), c->font().pointSize());
        // Equal sizes change nothing: the action stays off.
        d.seSchriftgroesseVon->setValue(von);
        d.seSchriftgroesseAuf->setValue(von);
        EXPECT_FALSE(d.btnSchriftgroesse->isEnabled());
        d.seSchriftgroesseAuf->setValue(von + 3);
        ASSERT_TRUE(d.btnSchriftgroesse->isEnabled());
        // The test needs at least one installed font to choose.
        ASSERT_GT(d.cxFontComboBoxSchriftart->count(), 0);
        d.cxFontComboBoxSchriftart->setCurrentIndex(0);
        const QString schrift = d.cxFontComboBoxSchriftart->currentText();
        EXPECT_TRUE(d.btnSchriftart->isEnabled());
        dialoge->clear();
        // Clicked once for both settings: the chosen font is applied together with the size, as
        // the loop below checks.
        d.btnSchriftgroesse->click();
        ASSERT_FALSE(dialoge->requests().isEmpty());
        EXPECT_EQ(dialoge->last().text, QStringLiteral("Schrifteinstellungen wurden erfolgreich geändert."));
        for (report::Component *c : texte) {
            EXPECT_EQ(c->font().family(), schrift) << qPrintable(c->name());
            const int vorher = groessen.value(c->name());
            // Only texts of exactly the old size grow. With an old size of 10, a text of 10
            // becomes 13 and one of 8 stays at 8.
            EXPECT_EQ(c->font().pointSize(), vorher == von ? von + 3 : vorher) << qPrintable(c->name());
        }
        // The change has to be noted as unsaved work, or closing would drop it without a question.
        EXPECT_TRUE(d.dm().DatenWurdenGeaendert);
    });
    EXPECT_EQ(VorgangsDruckvorlageBearbeiten(nullptr, 941, 0, repaDruckvorlagenRechnungen, false), -2);
}

TEST_F(DruckvorlagenpflegeTest, FaultyCalculationsKeepTheDialogOpenAndWriteNothing)
{
    eigeneVorlage(942, repaDruckvorlagenRechnungen, QStringLiteral("Rechnen"));
    const QStringList vorher = dateien(QStringLiteral("04/"));
    const QByteArray alt = inhalt(vorlagen() + QStringLiteral("04/dv942.fkrf"));
    bool offen = false;
    imDialog([&](TFO_DruckvorlagenNeuBearbeiten01 &d) {
        // A missing value after the equals sign, so the code cannot be parsed.
        d.dm().report().setCode(QStringLiteral("var x = ;"));
        dialoge->clear();
        speichern(d, QStringLiteral("Neu gerechnet"));
        // The refused save must leave the dialog open, so the user can correct the calculation.
        offen = d.isVisible();
        ASSERT_FALSE(dialoge->requests().isEmpty());
        EXPECT_TRUE(dialoge->last().text.startsWith(QStringLiteral("In dieser Vorlage sind folgende fehlerhafte Berechnungen")));
        // The result the data module gives for faulty calculations, asked for directly this time;
        // the save above went through the button.
        EXPECT_EQ(d.dm().ReportSpeichernUndGgfUmbenennen(), 252);
    });
    EXPECT_EQ(VorgangsDruckvorlageBearbeiten(nullptr, 942, 0, repaDruckvorlagenRechnungen, false), -2);
    EXPECT_TRUE(offen);
    // Neither the new name nor a working file may have reached the folder, and the row below still
    // has its old name.
    EXPECT_EQ(dateien(QStringLiteral("04/")), vorher);
    EXPECT_EQ(inhalt(vorlagen() + QStringLiteral("04/dv942.fkrf")), alt);
    EXPECT_EQ(text(QStringLiteral("select TEMPLATE_NAME from BAS_REPORTING_PRINTTEMPLATES where ID = 942")), QStringLiteral("Rechnen"));
}

TEST_F(DruckvorlagenpflegeTest, ATemplateLockedOnAnotherConnectionOpensReadOnlyOrNotAtAll)
{
    eigeneVorlage(943, repaDruckvorlagenRechnungen, QStringLiteral("Gesperrt"));
    // Locks belong to a connection, so a second one is needed to appear as another user.
    auto zweite = datenbank.attachAnother();
    TBenutzerDatensatzSperrung andere(zweite.get());
    // 0 means the lock was taken. It has to be held before the entry is called, and the object
    // lives until the end of the test.
    ASSERT_EQ(andere.IstDatensatzInBearbeitung(nullptr, 943, QStringLiteral("BAS_REPORTING_PRINTTEMPLATES"), false, false), 0);
    bool gezeigt = false;
    imDialog([&](TFO_DruckvorlagenNeuBearbeiten01 &d) {
        gezeigt = true;
        EXPECT_TRUE(d.dm().SchreibschutzAktiv);
        EXPECT_FALSE(d.dm().zeile().isEditing()) << "read-only: the row is not put into edit mode";
        // Everything that would change the template is off; cancelling is the one button that has
        // to stay usable.
        EXPECT_FALSE(d.btnSpeichern->isEnabled());
        EXPECT_TRUE(d.btnAbbrechen->isEnabled());
        EXPECT_FALSE(d.tabDesigner->isEnabled());
        EXPECT_FALSE(d.cxDBTextEditName->isEnabled());
        EXPECT_FALSE(d.cxDBCheckBoxAbgeschlossen->isEnabled());
        // The texts can be read, not changed.
        d.Reiter->setCurrentWidget(d.tabTexte);
        auto *modell = static_cast<grid::DatasetModel *>(d.cxGridTexteView->dataModel());
        ASSERT_GT(modell->rowCount(), 0);
        // The flag is taken from the first record. Disabling the whole tab instead would have
        // prevented reading the texts.
        EXPECT_FALSE(modell->flags(modell->index(0, modell->fieldIndex(QStringLiteral("OBJECT_VALUE")))) & Qt::ItemIsEditable);
    });
    dialoge->queue(100); // open read-only
    // The dialog was shown and closed without saving, so the result is that of a cancel.
    EXPECT_EQ(VorgangsDruckvorlageBearbeiten(nullptr, 943, 0, repaDruckvorlagenRechnungen, false), -2);
    EXPECT_TRUE(gezeigt);
    gezeigt = false;
    dialoge->queue(101); // do not open
    // 0 here and not -2: the dialog was never opened, so there was nothing to cancel.
    EXPECT_EQ(VorgangsDruckvorlageBearbeiten(nullptr, 943, 0, repaDruckvorlagenRechnungen, false), 0);
    EXPECT_FALSE(gezeigt);
    // The other user's lock stays; ours is gone.
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from SYS_USER_LOCKINGS")), 1);

    // A read-only transaction of the caller opens read-only without asking.
    db::TransactionOptions nurLesen;
    nurLesen.readOnly = true;
    // Started on the fixture's own connection, so this transaction belongs to the same user as the
    // program.
    db::FbTransaction lesen(&dm->IB_ConnectionMain, nurLesen);
    lesen.start();
    gezeigt = false;
    dialoge->clear();
    imDialog([&](TFO_DruckvorlagenNeuBearbeiten01 &d) {
        gezeigt = true;
        EXPECT_TRUE(d.dm().SchreibschutzAktiv);
    });
    // The lock of the second connection still exists, yet no question may come up, since nothing
    // could be written in this transaction anyway.
    EXPECT_EQ(VorgangsDruckvorlageBearbeiten(&lesen, 943, 0, repaDruckvorlagenRechnungen, false), -2);
    EXPECT_TRUE(gezeigt);
    // The question about a lock brings buttons of its own, so a message with such buttons would be
    // that question.
    for (const auto &frage : dialoge->requests())
        EXPECT_TRUE(frage.customButtons.isEmpty()) << "no lock question: " << qPrintable(frage.text);
    lesen.rollback();
}

TEST_F(DruckvorlagenpflegeTest, ALetterheadsSummaryBandIsFittedToThePageBeforeItIsSaved)
{
    // Objects by their top, all 5 mm high; the band too high by zuViel.
    struct Fall
    {
        const char *was;
        int zuViel;
        QList<int> oben;  // relative to the printable height
        int antwort;      // to the move question; 0: none asked
        int ergebnis;
        QList<int> obenDanach;
        bool geschrieben;
    };
    // The report measures in thousandths of a millimetre, so 5 * mm is 5000.
    const int mm = 1000;
    // In the moved case everything outside goes up by the band's excess of 20 mm: 2 becomes -18
    // and 10 becomes -10, while the object at -30 already fits and stays. Result 1 means moved but
    // not yet written, 251 means the move was refused.
    const QList<Fall> faelle{
        {"exactly the page", 0, {-5 * mm}, 0, 0, {-5 * mm}, true},
        {"too high and empty", 20 * mm, {}, 0, 0, {}, true},
        // The last object ends exactly at the page's printable height: it fits.
        {"too high, objects fit", 20 * mm, {-30 * mm, 0}, 0, 0, {-30 * mm, 0}, true},
        {"two outside, moved", 20 * mm, {-30 * mm, 2 * mm, 10 * mm}, ferolt::ui::ButtonYes, 1, {-30 * mm, -18 * mm, -10 * mm}, false},
        {"two outside, refused", 20 * mm, {-30 * mm, 2 * mm, 10 * mm}, ferolt::ui::ButtonNo, 251, {-30 * mm, 2 * mm, 10 * mm}, false},
    };
    for (const Fall &f : faelle) {
        TDruckvorlagenNeuBearbeitenDM dm(BriefpapierTabelle(), nullptr, repaBriefpapierDruckvorlagen);
        ASSERT_EQ(dm.pub_NeuenDatensatzErzeugen(), 0) << f.was;
        // An empty path gives an empty report to build the band in.
        dm.ReportLaden(QString());
        report::Report &r = dm.report();
        // Uses the summary band if the empty report has one and adds it otherwise.
        report::Band *b = r.band(report::Band::Summary) ? r.band(report::Band::Summary) : r.addBand(report::Band::Summary);
        b->components().clear();
        const int seite = r.printableHeight();
        b->setHeight(seite + f.zuViel);
        QList<report::Label *> objekte;
        for (int i = 0; i < f.oben.size(); ++i) {
            auto *l = b->add<report::Label>();
            l->setUserName(QStringLiteral("Objekt%1").arg(i + 1));
            // The object's own height is taken off, so the table's value is its lower edge: 0 ends
            // exactly on the edge of the page and 2 mm sticks out by that much.
            l->setTop(seite + f.oben.at(i) - 5 * mm);
            l->setHeight(5 * mm);
            objekte << l;
        }
        dm.zeile().field(QStringLiteral("LAYOUT_NAME")).setString(QStringLiteral("Passend"));
        // The name is needed in the row and as the name for the file; without it the save could
        // stop before it gets to the band.
        dm.NeuerReportname = QStringLiteral("Passend");
        dialoge->clear();
        if (f.antwort)
            dialoge->queue(f.antwort);
        EXPECT_EQ(dm.ReportSpeichernUndGgfUmbenennen(), f.ergebnis) << f.was;
        // Counts the question by the start of its text, so other messages do not matter. It may be
        // asked only when objects really lie outside.
        const int fragen = int(std::count_if(dialoge->requests().begin(), dialoge->requests().end(), [](const auto &q) {
            return q.text.startsWith(QStringLiteral("Die Höhe des Bereiches \"Zusammenfassung\" ist größer"));
        }));
        EXPECT_EQ(fragen, f.antwort ? 1 : 0) << f.was;
        for (int i = 0; i < objekte.size(); ++i)
            EXPECT_EQ(objekte.at(i)->top(), seite + f.obenDanach.at(i) - 5 * mm) << f.was << i;
        // Fitted to the page in all cases but the refusal, which leaves the band as high as it
        // was.
        EXPECT_EQ(b->height(), f.ergebnis == 251 ? seite + f.zuViel : seite) << f.was;
        // The exchange of files is pending only after the report has been written. After a move
        // the user is to look at the result first, so nothing is written.
        EXPECT_EQ(dm.Dateitausch.offen(), f.geschrieben) << f.was;
        // The message names the two objects that were moved and not the first one, which fitted.
        if (f.ergebnis == 1)
            EXPECT_EQ(dialoge->last().text, QStringLiteral("Folgende Objekte wurden verschoben:\r\nObjekt2\r\nObjekt3\r\n"
                                                           "Bitte überprüfen Sie, ob die Anpassungen korrekt sind."));
    }
}

TEST_F(DruckvorlagenpflegeTest, ALetterheadKeepsTheHeightsTheDocumentTemplatesMakeRoomFor)
{
    imDialog([](TFO_DruckvorlagenNeuBearbeiten01 &d) {
        ASSERT_TRUE(d.WeiterVonBasis()); // the empty page
        // Typed as a person types them, the head's height with a point: the German reading took
        // "42.5" for 425.
        zahlTippen(d.seKopfbereich, QStringLiteral("42.5"));
        zahlTippen(d.seFussbereich, QStringLiteral("18"));
        speichern(d, QStringLiteral("Mit Rand"));
    });
    const int id = BriefpapierDruckvorlageNeu(nullptr, dkhNeuErstellung, 0);
    ASSERT_GT(id, 0);
    // The cast fixes the number of decimals, so the text can be compared whatever scale the
    // columns have.
    EXPECT_EQ(text(QStringLiteral("select cast(TEMPLATE_HEADER_HEIGHT as numeric(9,2)) || '|' || cast(TEMPLATE_FOOTER_HEIGHT as "
                                  "numeric(9,2)) from BAS_REPORTING_LAYOUTS where ID = %1").arg(id)),
              QStringLiteral("42.50|18.00"));
    // Read-only, the heights stay as they are.
    auto zweite = datenbank.attachAnother();
    // A lock from a second connection is what makes the dialog open read-only below.
    TBenutzerDatensatzSperrung andere(zweite.get());
    ASSERT_EQ(andere.IstDatensatzInBearbeitung(nullptr, id, QStringLiteral("BAS_REPORTING_LAYOUTS"), false, false), 0);
    bool gezeigt = false;
    imDialog([&](TFO_DruckvorlagenNeuBearbeiten01 &d) {
        gezeigt = true;
        // The heights, the page options and the designer each have to be off, since they lie in
        // different parts of the dialog.
        EXPECT_FALSE(d.seKopfbereich->isEnabled());
        EXPECT_FALSE(d.pnlSeite1->isEnabled());
        EXPECT_FALSE(d.tabDesigner->isEnabled());
    });
    // Chooses to open the locked letterhead read-only.
    dialoge->queue(100);
    EXPECT_EQ(BriefpapierDruckvorlageBearbeiten(nullptr, id, false), -2);
    EXPECT_TRUE(gezeigt);
}

// A height typed in and cleared again with the Delete key is no height, as is one never typed: the
// documents keep their own head and foot. Before, the emptied box and the untouched one stored 0 mm
// (the column's default), and every document printed on the letterhead lost its head's room.
TEST_F(DruckvorlagenpflegeTest, AHeightClearedWithTheDeleteKeyIsNoHeight)
{
    imDialog([](TFO_DruckvorlagenNeuBearbeiten01 &d) {
        ASSERT_TRUE(d.WeiterVonBasis()); // the empty page
        // Saved without touching any of the heights, to see what an unused box leaves in the row.
        speichern(d, QStringLiteral("Unberuehrt"));
    });
    const int unberuehrt = BriefpapierDruckvorlageNeu(nullptr, dkhNeuErstellung, 0);
    ASSERT_GT(unberuehrt, 0);
    // A null column is turned into "leer", which keeps it apart from a stored 0; read as plain
    // numbers the two could not be told apart.
    EXPECT_EQ(text(QStringLiteral("select coalesce(cast(TEMPLATE_HEADER_HEIGHT as varchar(20)), 'leer') || '|' || "
                                  "coalesce(cast(TEMPLATE_FOOTER_HEIGHT as varchar(20)), 'leer') || '|' || "
                                  "coalesce(cast(TEMPLATE_TITLE_HEIGHT as varchar(20)), 'leer') from BAS_REPORTING_LAYOUTS where ID = %1")
                       .arg(unberuehrt)),
              QStringLiteral("leer|leer|leer"));

    imDialog([](TFO_DruckvorlagenNeuBearbeiten01 &d) {
        ASSERT_TRUE(d.WeiterVonBasis()); // the empty page
        zahlTippen(d.seKopfbereich, QStringLiteral("42.5"));
        d.seKopfbereich->setFocus();
        // The typed height is there first, so the key really has something to clear.
        QTest::keyClick(d.seKopfbereich, Qt::Key_Delete);
        EXPECT_TRUE(d.seKopfbereich->text().trimmed().isEmpty()) << d.seKopfbereich->text().toStdString();
        zahlTippen(d.seFussbereich, QStringLiteral("18"));
        speichern(d, QStringLiteral("Ohne Kopf"));
    });
    const int id = BriefpapierDruckvorlageNeu(nullptr, dkhNeuErstellung, 0);
    ASSERT_GT(id, 0);
    // The head must be null and the foot 18, so clearing one box has no effect on the other.
    EXPECT_EQ(text(QStringLiteral("select coalesce(cast(cast(TEMPLATE_HEADER_HEIGHT as numeric(9,2)) as varchar(20)), 'leer') || '|' || "
                                  "cast(TEMPLATE_FOOTER_HEIGHT as numeric(9,2)) from BAS_REPORTING_LAYOUTS where ID = %1").arg(id)),
              QStringLiteral("leer|18.00"));
    // Opened again the empty height shows empty beside the footer's, and a typed one goes in again.
    imDialog([](TFO_DruckvorlagenNeuBearbeiten01 &d) {
        EXPECT_TRUE(d.seKopfbereich->text().trimmed().isEmpty()) << d.seKopfbereich->text().toStdString();
        // The stored 18 is shown with a decimal comma, two decimals and the unit.
        EXPECT_EQ(d.seFussbereich->text(), QStringLiteral("18,00 mm"));
        zahlTippen(d.seKopfbereich, QStringLiteral("7"));
        speichern(d, QStringLiteral("Ohne Kopf"));
    });
    EXPECT_GT(BriefpapierDruckvorlageBearbeiten(nullptr, id, false), 0);
    // Takes the newest row of that name, so the check does not depend on whether the edit changed
    // the row or added one.
    EXPECT_EQ(text(QStringLiteral("select cast(TEMPLATE_HEADER_HEIGHT as numeric(9,2)) || '' from BAS_REPORTING_LAYOUTS where LAYOUT_NAME = 'Ohne Kopf' "
                                  "order by ID desc rows 1")),
              QStringLiteral("7.00"));
}

// Uses the dialog helpers of the base class for list templates, which have their own table,
// entries and evaluation kinds.
class ListenvorlagenTest : public DruckvorlagenpflegeTest
{
protected:
    // A customer data sheet with its built-in layout, whose header names the evaluation.
    int datenblatt(int id)
    {
        liste(id, repaStammdatenlisten, adaStammdatenKunden, aaKeineAngabe, QStringLiteral("Kundendatenblatt"));
        const QString pfad = vorlagen() + ReportArtUnterordner(repaStammdatenlisten) + QStringLiteral("li%1.fkrf").arg(id);
        // Removed first, so the file found afterwards can only be the built-in layout.
        QFile::remove(pfad);
        EXPECT_TRUE(ferolt::reporting::StandardListenvorlageSchreiben(adaStammdatenKunden, aaKeineAngabe, pfad));
        return id;
    }
    QString listenDatei(int id)
    {
        // Reads the file name from the row at every call, because saving under another name
        // renames the file.
        return vorlagen() + ReportArtUnterordner(repaStammdatenlisten)
               + text(QStringLiteral("select FILENAME from BAS_REPORTING_LISTS where ID = %1").arg(id));
    }
    TVorlagenInfo kopfDerDatei(const QString &pfad)
    {
        // Loads the file into a data module of its own and returns the header it carries,
        // independent of the row.
        TDruckvorlagenNeuBearbeitenDM dm(ListenDruckvorlagenTabelle(), nullptr, repaStammdatenlisten);
        dm.ReportLaden(pfad);
        return dm.vorlage().VorlagenInfo();
    }
};

TEST_F(ListenvorlagenTest, ACopyOfTheDataSheetKeepsItsEvaluationInRowAndHeaderAndACancelLeavesNoFile)
{
    datenblatt(950);
    const QString unter = ReportArtUnterordner(repaStammdatenlisten);
    // The listing already contains the data sheet's file, so any difference comes from the dialog.
    const QStringList vorher = dateien(unter);
    const int zeilenVorher = zahl(QStringLiteral("select count(*) from BAS_REPORTING_LISTS"));
    // Cancelled after the copy: neither row nor file stays.
    imDialog([](TFO_DruckvorlagenNeuBearbeiten01 &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Listendruckvorlagen"));
        QTreeWidgetItem *b = basis(d, QStringLiteral("Kundendatenblatt"));
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->parent()->text(0), QStringLiteral("Listen (Stammdaten)"));
        d.cxGridBasis->setCurrentItem(b);
        // The base is copied at this point and the dialog then cancelled without a name having
        // been entered.
        ASSERT_TRUE(d.WeiterVonBasis());
    });
    EXPECT_EQ(ListenDruckvorlageNeu(nullptr, dkhNeuErstellung, repaStammdatenlisten, 0, adaKeineAngabe, aaKeineAngabe), -2);
    EXPECT_EQ(dateien(unter), vorher);
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from BAS_REPORTING_LISTS")), zeilenVorher);

    imDialog([](TFO_DruckvorlagenNeuBearbeiten01 &d) {
        d.cxGridBasis->setCurrentItem(basis(d, QStringLiteral("Kundendatenblatt")));
        ASSERT_TRUE(d.WeiterVonBasis());
        EXPECT_EQ(d.Reiter->count(), 2) << "no text tab for lists";
        // Lists have no settings tab at all: the pointer is null, so code that uses it has to test
        // it first.
        EXPECT_EQ(d.tabEinstellungen, nullptr);
        speichern(d, QStringLiteral("Kunden kompakt"));
    });
    // The caller names no evaluation here. The one found in row and header below can therefore
    // only come from the copied data sheet.
    const int id = ListenDruckvorlageNeu(nullptr, dkhNeuErstellung, repaStammdatenlisten, 0, adaKeineAngabe, aaKeineAngabe);
    ASSERT_GT(id, 0);
    ASSERT_NE(id, 950);
    const QString zeile = QStringLiteral(" from BAS_REPORTING_LISTS where ID = %1").arg(id);
    EXPECT_EQ(zahl(QStringLiteral("select STATISTIC_TYPE") + zeile), int(adaStammdatenKunden));
    EXPECT_EQ(zahl(QStringLiteral("select LIST_VERSION") + zeile), 1);
    EXPECT_NE(zahl(QStringLiteral("select LIST_GROUPID") + zeile), 950);
    const TVorlagenInfo kopf = kopfDerDatei(listenDatei(id));
    EXPECT_EQ(kopf.AuswertungsDatenArt, int(adaStammdatenKunden));
    EXPECT_EQ(kopf.ReportArt, int(repaStammdatenlisten));
    // The header must carry the new group and not that of the base, so file and row stay together.
    EXPECT_EQ(kopf.VorlagenGruppenID, zahl(QStringLiteral("select LIST_GROUPID") + zeile));
    EXPECT_EQ(dateien(unter).size(), vorher.size() + 1);
}

TEST_F(ListenvorlagenTest, TheListDialogExplainsItsPagesAndItsLinksOpenAndCloseEveryGroup)
{
    datenblatt(950);
    QString neu, status;
    QList<bool> nachZu, nachAuf;
    // Reads whether each group is open. Rows without children, such as the empty page, are left
    // out because they cannot be opened.
    const auto gruppen = [](TFO_DruckvorlagenNeuBearbeiten01 &d) {
        QList<bool> offen;
        for (int i = 0; i < d.cxGridBasis->topLevelItemCount(); ++i)
            if (d.cxGridBasis->topLevelItem(i)->childCount() > 0)
                offen << d.cxGridBasis->topLevelItem(i)->isExpanded();
        return offen;
    };
    // Clicks the label whose text is a link with the given words. The point 4 pixels from the left
    // edge, at half height, lies on the first letters of the link.
    const auto verweis = [](TFO_DruckvorlagenNeuBearbeiten01 &d, const char *text) {
        for (QLabel *l : d.findChildren<QLabel *>())
            if (l->text().contains(QLatin1String(text)) && l->text().startsWith(QLatin1String("<a ")))
                QTest::mouseClick(l, Qt::LeftButton, {}, QPoint(4, l->height() / 2));
    };
    imDialog([&](TFO_DruckvorlagenNeuBearbeiten01 &d) {
        d.show();
        // The labels need their final size before one is clicked at a position.
        QApplication::processEvents();
        neu = d.findChild<QLabel *>(QStringLiteral("lblNeuHinweis"))->text();
        verweis(d, "Alle zuklappen");
        nachZu = gruppen(d);
        verweis(d, "Alle aufklappen");
        nachAuf = gruppen(d);
        d.cxGridBasis->setCurrentItem(basis(d, QStringLiteral("Kundendatenblatt")));
        ASSERT_TRUE(d.WeiterVonBasis());
        // Read on the editing page, which is reached after a base has been taken over.
        status = d.findChild<QLabel *>(QStringLiteral("lblStatusHinweis"))->text();
    });
    EXPECT_EQ(ListenDruckvorlageNeu(nullptr, dkhNeuErstellung, repaStammdatenlisten, 0, adaKeineAngabe, aaKeineAngabe), -2);
    EXPECT_EQ(neu, QStringLiteral("Um eine neue Listendruckvorlage zu erstellen, können Sie entweder eine bereits vorhandene "
                                  "Listendruckvorlage als Basis auswählen oder eine komplett neue Listendruckvorlage basierend auf "
                                  "einer leeren Seite erstellen.\n\nWenn Sie eine vorhandene Listendruckvorlage auswählen, wird "
                                  "sie dupliziert. Anschließend können Sie die darin enthaltenen Elemente nach Wunsch bearbeiten."));
    // Without a group both checks below would hold on an empty list.
    ASSERT_FALSE(nachZu.isEmpty());
    EXPECT_FALSE(nachZu.contains(true));
    EXPECT_FALSE(nachAuf.contains(false));
    EXPECT_EQ(status, QStringLiteral("Wenn Sie über das entsprechende Benutzerrecht verfügen, können Sie Listendruckvorlagen abschließen "
                                     "und freigeben.\n\nErst nachdem eine Listendruckvorlage an dieser Stelle als fertig bzw. "
                                     "abgeschlossen gekennzeichnet wird, gilt sie als freigegeben und steht damit allen Benutzern zur "
                                     "Verfügung.\n\nDas Rückgängigmachen ist nur dann möglich, wenn diese Listendruckvorlage bei "
                                     "einem Druck-  bzw. Exportvorgang noch nicht verwendet wurde."));

    QString import;
    imDialog([&](TFO_DruckvorlagenNeuBearbeiten01 &d) { import = d.findChild<QLabel *>(QStringLiteral("lblImportHinweis"))->text(); });
    // Answers like a cancelled file selection, so the import page stays as it opens and its
    // explanation can be read.
    setImportDateiAuswahl([](QWidget *, TReportArt) { return QString(); });
    ListenDruckvorlageNeu(nullptr, dkhImport, repaStammdatenlisten, 0, adaKeineAngabe, aaKeineAngabe);
    EXPECT_EQ(import, QStringLiteral("An dieser Stelle haben Sie die Möglichkeit, eine Liste in Ihr System zu importieren, wenn diese "
                                     "z.B. auf einem anderen Computer erstellt oder Ihnen vom Support zur Verfügung gestellt "
                                     "wurde.\n\nNach der Auswahl der Datei können Sie den neuen Eintrag entweder direkt speichern "
                                     "oder Änderungen daran vornehmen."));
}

TEST_F(ListenvorlagenTest, AnEmptyPageTakesTheCallersEvaluationAndARenameKeepsGroupIdAndVersion)
{
    datenblatt(951);
    imDialog([](TFO_DruckvorlagenNeuBearbeiten01 &d) {
        d.cxGridBasis->setCurrentItem(d.cxGridBasis->topLevelItem(0)); // the empty page
        ASSERT_TRUE(d.WeiterVonBasis());
        speichern(d, QStringLiteral("Leer"));
    });
    // An empty page has no evaluation of its own, so the one the caller passes has to end up in
    // the row.
    const int id = ListenDruckvorlageNeu(nullptr, dkhNeuErstellung, repaStammdatenlisten, 0, adaStammdatenKunden, aaKunden);
    ASSERT_GT(id, 0);
    const QString zeile = QStringLiteral(" from BAS_REPORTING_LISTS where ID = %1").arg(id);
    EXPECT_EQ(text(QStringLiteral("select STATISTIC_TYPE || '|' || STATISTIC_SUBTYPE || '|' || LIST_VERSION || '|' || KIND") + zeile),
              QStringLiteral("%1|%2|1|%3").arg(int(adaStammdatenKunden)).arg(int(aaKunden)).arg(int(repaStammdatenlisten)));
    const int gruppe = zahl(QStringLiteral("select LIST_GROUPID") + zeile);
    const QString alt = listenDatei(id);
    // The pattern is the one of the document templates: name, group, row ID and the same ending.
    EXPECT_EQ(QFileInfo(alt).fileName(), QStringLiteral("Leer_%1_%2_1_1.fkrf").arg(gruppe).arg(id));

    // A system list is edited in place, its name only renames the file.
    sql(QStringLiteral("update BAS_REPORTING_LISTS set IS_SYSTEM = -1 where ID = %1").arg(id));
    imDialog([](TFO_DruckvorlagenNeuBearbeiten01 &d) { speichern(d, QStringLiteral("Umbenannt")); });
    // The same ID comes back although the row is a system one. Shipped document templates and
    // letterheads give a copy in this case.
    EXPECT_EQ(ListenDruckvorlageBearbeiten(nullptr, id, repaStammdatenlisten, true), id);
    const QString neu = listenDatei(id);
    // Group, ID and the ending stay as they were, only the name at the front changes.
    EXPECT_EQ(QFileInfo(neu).fileName(), QStringLiteral("Umbenannt_%1_%2_1_1.fkrf").arg(gruppe).arg(id));
    EXPECT_TRUE(QFileInfo::exists(neu));
    EXPECT_FALSE(QFileInfo::exists(alt));
    // The file written under the new name still carries the evaluation in its header.
    EXPECT_EQ(kopfDerDatei(neu).AuswertungsArt, int(aaKunden));
}

TEST_F(DruckvorlagenpflegeTest, ALetterheadEditedInPlaceIntoALanguageWithoutOneBecomesItsDefault)
{
    briefpapier(945, QStringLiteral("Bald spanisch"), spDeutsch, -1, 0, 0, 0, false);
    const QString system = text(QStringLiteral("select FILENAME_PAGE1 from BAS_REPORTING_LAYOUTS where ID = %1").arg(briefpapierID()));
    // QFile::copy() does not overwrite, so its success also shows that no file of this name was
    // there. The letterhead needs one before it can be opened.
    ASSERT_TRUE(QFile::copy(vorlagen() + QStringLiteral("00/") + system, vorlagen() + QStringLiteral("00/bp945_1.fkrf")));
    imDialog([](TFO_DruckvorlagenNeuBearbeiten01 &d) {
        // The language moves from German to Spanish, for which no letterhead exists yet.
        d.cxDBComboSprache->setCurrentIndex(d.cxDBComboSprache->findData(int(spSpanisch)));
        emit d.cxDBComboSprache->activated(d.cxDBComboSprache->currentIndex());
        speichern(d, QStringLiteral("Bald spanisch"));
    });
    ASSERT_EQ(BriefpapierDruckvorlageBearbeiten(nullptr, 945, false), 945) << "edited in place";
    for (int art = 0; art <= 8; ++art)
        EXPECT_EQ(standardBriefpapierInDatenbank(spSpanisch, art), 945) << art;
}

TEST_F(DruckvorlagenpflegeTest, ABaseThatCannotBeCopiedKeepsTheBasePage)
{
    eigeneVorlage(946, repaDruckvorlagenRechnungen, QStringLiteral("Gleich weg"));
    bool geprueft = false;
    imDialog([&](TFO_DruckvorlagenNeuBearbeiten01 &d) {
        d.cxGridBasis->setCurrentItem(basis(d, QStringLiteral("Gleich weg")));
        // The file goes after the list was read: the copy has nothing to copy.
        ASSERT_TRUE(QFile::remove(vorlagen() + QStringLiteral("04/dv946.fkrf")));
        dialoge->clear();
        // The failure is reported by the return value and by a message, and the dialog stays on
        // the page where another base can be chosen.
        EXPECT_FALSE(d.WeiterVonBasis());
        EXPECT_EQ(d.Seiten->currentIndex(), 0);
        EXPECT_FALSE(d.btnSpeichern->isEnabled());
        // No half-made row may be left open, or a later save could write a template without a
        // file.
        EXPECT_FALSE(d.dm().zeileOffen());
        ASSERT_FALSE(dialoge->requests().isEmpty());
        EXPECT_EQ(dialoge->last().text, QStringLiteral("Die ausgewählte Vorlage konnte nicht kopiert werden!"));
        geprueft = true;
    });
    // Counted after the step was registered but before the entry runs, so it is the number before
    // the dialog opens.
    const int zeilen = zahl(QStringLiteral("select count(*) from BAS_REPORTING_PRINTTEMPLATES"));
    EXPECT_EQ(VorgangsDruckvorlageNeu(nullptr, dkhNeuErstellung, repaDruckvorlagenRechnungen, 0, 0), -2);
    EXPECT_TRUE(geprueft);
    // The failed copy and the cancel after it leave the table with as many rows as before.
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from BAS_REPORTING_PRINTTEMPLATES")), zeilen);
}
