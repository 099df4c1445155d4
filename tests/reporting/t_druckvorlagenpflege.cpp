#include "WerkstattFixture.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_PruefsummenBerechnungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_DruckUndExportOptionen.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/BalloonHint.h"
#include "reporting/uUN_Reportvorlage.h"
#include "reporting/workshop/uFO_DruckvorlagenNeuBearbeitenDM.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTreeWidget>

using namespace ferolt::workshop;

namespace {

const QString Hinweis = QStringLiteral("Geben Sie hier bitte den Namen\nder Vorgangsdruckvorlage ein.");

class DruckvorlagenpflegeTest : public WerkstattTest
{
protected:
    int systemID(const QString &tabelle, const QString &spalte, const QString &name)
    {
        return zahl(QStringLiteral("select ID from %1 where %2 = %3 and IS_SYSTEM = -1").arg(tabelle, spalte, q(name)));
    }
    int rechnungID() { return systemID(QStringLiteral("BAS_REPORTING_PRINTTEMPLATES"), QStringLiteral("TEMPLATE_NAME"), QStringLiteral("Rechnung (Standard)")); }
    int angebotID() { return systemID(QStringLiteral("BAS_REPORTING_PRINTTEMPLATES"), QStringLiteral("TEMPLATE_NAME"), QStringLiteral("Angebot (Standard)")); }
    int briefpapierID() { return systemID(QStringLiteral("BAS_REPORTING_LAYOUTS"), QStringLiteral("LAYOUT_NAME"), QStringLiteral("Standard-Briefpapier")); }
    QByteArray inhalt(const QString &pfad)
    {
        QFile f(pfad);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
    }
    QStringList dateien(const QString &unter) { return QDir(vorlagen() + unter).entryList(QDir::Files, QDir::Name); }
    QString dateiVon(int id) { return text(QStringLiteral("select FILENAME from BAS_REPORTING_PRINTTEMPLATES where ID = %1").arg(id)); }
    // A user template of the kind with a copy of the shipped invoice's file.
    void eigeneVorlage(int id, int art, const QString &name, const QString &version = QStringLiteral("3.0.0.1"))
    {
        druckvorlage(id, art, name, spDeutsch, 0, 0, 0);
        const QString unter = ReportArtUnterordner(TReportArt(art));
        datei(unter, QStringLiteral("dv%1.fkrf").arg(id), inhalt(vorlagen() + QStringLiteral("04/") + dateiVon(rechnungID())));
        sql(QStringLiteral("update BAS_REPORTING_PRINTTEMPLATES set PROGRAM_VERSION = %1, SHOW_PRICES = -1, DELETED = 0 where ID = %2")
                .arg(q(version)).arg(id));
    }
    // Runs the dialog the entry opens: schritt acts on it; one still open afterwards is cancelled.
    template <typename F>
    void imDialog(F schritt)
    {
        setDialogBeobachter([schritt](TFO_DruckvorlagenNeuBearbeiten01 &d) {
            schritt(d);
            if (d.isVisible())
                d.btnAbbrechen->click();
            if (d.isVisible())
                d.done(QDialog::Rejected);
        });
    }
    static QTreeWidgetItem *basis(TFO_DruckvorlagenNeuBearbeiten01 &d, const QString &name)
    {
        const auto treffer = d.cxGridBasis->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
        return treffer.isEmpty() ? nullptr : treffer.first();
    }
    static void speichern(TFO_DruckvorlagenNeuBearbeiten01 &d, const QString &name)
    {
        d.cxDBTextEditName->setText(name);
        emit d.cxDBTextEditName->textEdited(name);
        d.btnSpeichern->click();
    }
};

TEST_F(DruckvorlagenpflegeTest, TheBaseListOffersTheActiveTemplatesOfSuitableKindsWhoseFileExists)
{
    eigeneVorlage(900, repaDruckvorlagenMahnungen, QStringLiteral("Mahnung eigen"));
    eigeneVorlage(901, repaDruckvorlagenGutschriften, QStringLiteral("Gutschrift ohne Datei"));
    QFile::remove(vorlagen() + ReportArtUnterordner(repaDruckvorlagenGutschriften) + QStringLiteral("dv901.fkrf"));
    eigeneVorlage(902, repaDruckvorlagenBestellungen, QStringLiteral("Bestellung archiviert"));
    sql(QStringLiteral("update BAS_REPORTING_PRINTTEMPLATES set ARCHIV = -1 where ID = 902"));
    struct Fall
    {
        TReportArt art;
        QStringList namen;
    };
    const QString leer = QStringLiteral("(mit einer leeren Seite fortfahren)");
    for (const Fall &f : {Fall{repaDruckvorlagenRechnungen,
                               {leer, QStringLiteral("Angebot (Standard) (System)"), QStringLiteral("Auftragsbestätigung (Standard) (System)"),
                                QStringLiteral("Lieferschein (Standard) (System)"), QStringLiteral("Rechnung (Standard) (System)")}},
                          Fall{repaDruckvorlagenMahnungen, {leer, QStringLiteral("Mahnung (Standard) (System)"), QStringLiteral("Mahnung eigen")}},
                          Fall{repaDruckvorlagenBriefe, {leer, QStringLiteral("Brief (Standard) (System)")}}}) {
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
    ASSERT_EQ(d.Seiten->currentIndex(), 0);
    QStringList oben;
    for (int i = 0; i < d.cxGridBasis->topLevelItemCount(); ++i)
        oben << d.cxGridBasis->topLevelItem(i)->text(0);
    EXPECT_EQ(oben, (QStringList{leer, QStringLiteral("Druckvorlagen für Angebote"), QStringLiteral("Druckvorlagen für Aufträge"),
                                 QStringLiteral("Druckvorlagen für Lieferscheine"), QStringLiteral("Druckvorlagen für Rechnungen")}));
    EXPECT_FALSE(d.btnSpeichern->isEnabled());
}

TEST_F(DruckvorlagenpflegeTest, ACopyOfTheQuoteBecomesANewInvoiceTemplateAndACancelLeavesNothing)
{
    const QStringList vorher = dateien(QStringLiteral("04/"));
    const int gruppeAngebot = zahl(QStringLiteral("select TEMPLATE_GROUPID from BAS_REPORTING_PRINTTEMPLATES where ID = %1").arg(angebotID()));
    imDialog([](TFO_DruckvorlagenNeuBearbeiten01 &d) {
        d.cxGridBasis->setCurrentItem(basis(d, QStringLiteral("Angebot (Standard) (System)")));
        ASSERT_TRUE(d.WeiterVonBasis());
        speichern(d, QStringLiteral("Rechnung Modern"));
    });
    const int id = VorgangsDruckvorlageNeu(nullptr, dkhNeuErstellung, repaDruckvorlagenRechnungen, 0, 0);
    ASSERT_GT(id, 0);
    const QString zeile = QStringLiteral(" from BAS_REPORTING_PRINTTEMPLATES where ID = %1").arg(id);
    const int gruppe = zahl(QStringLiteral("select TEMPLATE_GROUPID") + zeile);
    EXPECT_NE(gruppe, gruppeAngebot);
    EXPECT_EQ(zahl(QStringLiteral("select TEMPLATE_VERSION") + zeile), 1);
    EXPECT_EQ(zahl(QStringLiteral("select KIND") + zeile), repaDruckvorlagenRechnungen);
    EXPECT_EQ(text(QStringLiteral("select TEMPLATE_NAME") + zeile), QStringLiteral("Rechnung Modern"));
    const QString name = QStringLiteral("Rechnung Modern_%1_%2_1_1.fkrf").arg(gruppe).arg(id);
    EXPECT_EQ(text(QStringLiteral("select FILENAME") + zeile), name);
    EXPECT_EQ(dateien(QStringLiteral("04/")), QStringList(vorher) << name) << "exactly one new file, no temporary one";
    const QByteArray datei = inhalt(vorlagen() + QStringLiteral("04/") + name);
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
        d.cxDBTextEditName->setText(QStringLiteral("Verworfen"));
    });
    EXPECT_EQ(VorgangsDruckvorlageNeu(nullptr, dkhNeuErstellung, repaDruckvorlagenRechnungen, 0, 0), -2);
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from BAS_REPORTING_PRINTTEMPLATES")), zeilen);
    EXPECT_EQ(dateien(QStringLiteral("04/")), danach);
}

TEST_F(DruckvorlagenpflegeTest, EditingTheShippedInvoiceTemplateSavesACopyThatBecomesTheDefault)
{
    const int system = rechnungID();
    const QString systemDatei = vorlagen() + QStringLiteral("04/") + dateiVon(system);
    const QByteArray original = inhalt(systemDatei);
    const QString systemZeile = text(QStringLiteral("select TEMPLATE_NAME || FILENAME || TEMPLATE_VERSION || IS_SYSTEM from "
                                                    "BAS_REPORTING_PRINTTEMPLATES where ID = %1").arg(system));
    imDialog([](TFO_DruckvorlagenNeuBearbeiten01 &d) {
        EXPECT_EQ(d.Seiten->currentIndex(), 1);
        speichern(d, QStringLiteral("Rechnung (Standard)"));
    });
    const int kopie = VorgangsDruckvorlageBearbeiten(nullptr, system, 0, repaDruckvorlagenRechnungen, true);
    ASSERT_GT(kopie, 0);
    ASSERT_NE(kopie, system);
    EXPECT_TRUE(dialoge->requests().first().text.startsWith(QStringLiteral("Bei dieser Vorlage handelt es sich um eine Systemvorlage.")));
    const QString zeile = QStringLiteral(" from BAS_REPORTING_PRINTTEMPLATES where ID = %1").arg(kopie);
    EXPECT_EQ(zahl(QStringLiteral("select TEMPLATE_GROUPID") + zeile),
              zahl(QStringLiteral("select TEMPLATE_GROUPID from BAS_REPORTING_PRINTTEMPLATES where ID = %1").arg(system)));
    EXPECT_EQ(zahl(QStringLiteral("select TEMPLATE_VERSION") + zeile), 2);
    EXPECT_EQ(zahl(QStringLiteral("select IS_SYSTEM") + zeile), 0);
    EXPECT_TRUE(QFileInfo::exists(vorlagen() + QStringLiteral("04/") + dateiVon(kopie)));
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
    sql(QStringLiteral("create trigger T_TEST for BAS_REPORTING_PRINTTEMPLATES before update as "
                       "begin if (new.TEMPLATE_NAME = 'Neu') then exception E_TEST; end"));
    imDialog([](TFO_DruckvorlagenNeuBearbeiten01 &d) { speichern(d, QStringLiteral("Neu")); });
    EXPECT_EQ(VorgangsDruckvorlageBearbeiten(nullptr, 910, 0, repaDruckvorlagenRechnungen, false), -2);
    EXPECT_EQ(text(QStringLiteral("select TEMPLATE_NAME || '|' || FILENAME from BAS_REPORTING_PRINTTEMPLATES where ID = 910")),
              QStringLiteral("Alt|dv910.fkrf"));
    EXPECT_EQ(inhalt(vorlagen() + QStringLiteral("04/dv910.fkrf")), alt);
    EXPECT_EQ(dateien(QStringLiteral("04/")), vorher) << "no new and no temporary file";

    // Without the failure the file moves to its new name and the old one goes.
    imDialog([](TFO_DruckvorlagenNeuBearbeiten01 &d) { speichern(d, QStringLiteral("Umbenannt")); });
    EXPECT_EQ(VorgangsDruckvorlageBearbeiten(nullptr, 910, 0, repaDruckvorlagenRechnungen, false), 910);
    const QString neu = dateiVon(910);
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
    setImportDateiAuswahl([importDatei](QWidget *, TReportArt) { return importDatei; });
    imDialog([importDatei](TFO_DruckvorlagenNeuBearbeiten01 &d) {
        EXPECT_EQ(d.BasisSeiten->currentIndex(), 1);
        d.ImportDateiWaehlen(importDatei);
        ASSERT_TRUE(d.WeiterVonImport());
        speichern(d, QStringLiteral("Importiert"));
    });
    const int id = VorgangsDruckvorlageNeu(nullptr, dkhImport, repaDruckvorlagenRechnungen, 0, 0);
    ASSERT_GT(id, 0);
    EXPECT_EQ(inhalt(vorhanden), vorhandenInhalt);
    EXPECT_EQ(inhalt(importDatei), importInhalt);
    const QString neu = dateiVon(id);
    EXPECT_TRUE(neu.startsWith(QStringLiteral("Importiert_")));
    EXPECT_EQ(inhalt(vorlagen() + QStringLiteral("04/") + neu).count("OFFERNO"), importInhalt.count("OFFERNO")) << "no field lost";
}

TEST_F(DruckvorlagenpflegeTest, ANameWithoutAFileNameIsRefusedAndNoNameLeavesTheTemplateFolder)
{
    const QStringList vorher = dateien(QStringLiteral("04/"));
    for (const QString &name : {QString(), QStringLiteral("///"), QStringLiteral("...")}) {
        bool offen = false;
        imDialog([&](TFO_DruckvorlagenNeuBearbeiten01 &d) {
            ASSERT_TRUE(d.WeiterVonBasis()); // the empty page
            speichern(d, name);
            offen = d.isVisible();
            EXPECT_EQ(d.balloon().text(), Hinweis) << qPrintable(name);
            EXPECT_EQ(d.balloon().control(), d.cxDBTextEditName);
        });
        EXPECT_EQ(VorgangsDruckvorlageNeu(nullptr, dkhNeuErstellung, repaDruckvorlagenRechnungen, 0, 0), -2);
        EXPECT_TRUE(offen) << qPrintable(name);
        EXPECT_EQ(dateien(QStringLiteral("04/")), vorher) << qPrintable(name);
    }
    // Separators in a name never lead out of the kind's folder.
    imDialog([](TFO_DruckvorlagenNeuBearbeiten01 &d) {
        ASSERT_TRUE(d.WeiterVonBasis());
        speichern(d, QStringLiteral("../../Ausbruch"));
    });
    const int id = VorgangsDruckvorlageNeu(nullptr, dkhNeuErstellung, repaDruckvorlagenRechnungen, 0, 0);
    ASSERT_GT(id, 0);
    const QString datei = dateiVon(id);
    EXPECT_FALSE(datei.contains(QLatin1Char('/')));
    EXPECT_TRUE(QFileInfo::exists(vorlagen() + QStringLiteral("04/") + datei));
    EXPECT_TRUE(QDir(vorlagen()).entryList({QStringLiteral("*Ausbruch*")}, QDir::Files).isEmpty());
    EXPECT_TRUE(QDir(vorlagenOrdner.path() + QStringLiteral("/..")).entryList({QStringLiteral("*Ausbruch*")}).isEmpty());
}

TEST_F(DruckvorlagenpflegeTest, TheSettingPanelsFollowKindVersionAndPrices)
{
    eigeneVorlage(930, repaDruckvorlagenRechnungen, QStringLiteral("Alt"), QStringLiteral("1.9.0.0"));
    eigeneVorlage(931, repaDruckvorlagenBriefe, QStringLiteral("Brief"));
    eigeneVorlage(932, repaDruckvorlagenRechnungen, QStringLiteral("Aktuell"));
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
        d.show();
        EXPECT_EQ(d.tabSichtbarkeit->parentWidget()->isVisible(), f.sichtbarkeit) << f.id;
        EXPECT_EQ(d.pnlWaehrungsart->isVisible(), f.waehrung) << f.id;
        if (f.id != 932)
            continue;
        // Prices off: the currency format and the running total go off with them.
        d.cbPreise->click();
        EXPECT_FALSE(d.cbWaehrungsformat->isEnabled());
        EXPECT_FALSE(d.cbUebertrag->isEnabled());
        EXPECT_EQ(dm.zeile().field(QStringLiteral("SHOW_RUNNING_TOTAL")).asInteger(), 0);
        EXPECT_EQ(dm.zeile().field(QStringLiteral("SHOW_CURRENCY_IN_DISPLAYFORMAT")).asInteger(), 0);
        d.lbVerknuepfungenVorgang->item(0)->setCheckState(Qt::Checked);
        d.lbVerknuepfungenVorgang->item(2)->setCheckState(Qt::Checked);
        EXPECT_EQ(dm.zeile().field(QStringLiteral("SHOW_RELATED_INSTANCES_COMPLETE")).asString(), QStringLiteral("1010000"));
        // Without the release right the finalise box stays off.
        EXPECT_TRUE(d.cxDBCheckBoxAbgeschlossen->isEnabled());
    }
    verweigert << QStringLiteral("xDrucklayoutWerkstatt_Druckvorlagen_Freigeben");
    TDruckvorlagenNeuBearbeitenDM dm(VorgangsDruckvorlagenTabelle(), nullptr, repaDruckvorlagenRechnungen);
    ASSERT_TRUE(dm.DatensatzOeffnen(932, true));
    TFO_DruckvorlagenNeuBearbeiten01 d(dm);
    EXPECT_FALSE(d.cxDBCheckBoxAbgeschlossen->isEnabled());
}

TEST_F(DruckvorlagenpflegeTest, EachEntryTestsItsRight)
{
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
        verweigert = QStringList{f.recht};
        bool geoeffnet = false;
        setDialogBeobachter([&](TFO_DruckvorlagenNeuBearbeiten01 &d) {
            geoeffnet = true;
            d.done(QDialog::Rejected);
        });
        dialoge->clear();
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
    for (const Fall &f : {Fall{QStringLiteral("Briefpapier Blau"), spEnglisch, true}, Fall{QStringLiteral("Briefpapier Grün"), spEnglisch, false},
                          Fall{QStringLiteral("Papier FR"), spFranzoesisch, true}}) {
        const int standardVorher = Global()->glKonfiguration->DruckUndExportOptionen()->StandardBriefpapierID(f.sprache, 3);
        imDialog([&](TFO_DruckvorlagenNeuBearbeiten01 &d) {
            d.cxGridBasis->setCurrentItem(basis(d, QStringLiteral("Standard-Briefpapier (System)")));
            ASSERT_TRUE(d.WeiterVonBasis());
            d.cxDBComboSprache->setCurrentIndex(d.cxDBComboSprache->findData(int(f.sprache)));
            emit d.cxDBComboSprache->activated(d.cxDBComboSprache->currentIndex());
            speichern(d, f.name);
        });
        const int id = BriefpapierDruckvorlageNeu(nullptr, dkhNeuErstellung, bp);
        ASSERT_GT(id, 0) << qPrintable(f.name);
        const QString zeile = QStringLiteral(" from BAS_REPORTING_LAYOUTS where ID = %1").arg(id);
        EXPECT_EQ(zahl(QStringLiteral("select LAYOUT_VERSION") + zeile), 1);
        EXPECT_NE(zahl(QStringLiteral("select LAYOUT_GROUPID") + zeile), zahl(QStringLiteral("select LAYOUT_GROUPID from BAS_REPORTING_LAYOUTS where ID = %1").arg(bp)));
        EXPECT_EQ(zahl(QStringLiteral("select LANGUAGE") + zeile), int(f.sprache));
        for (int art = 0; art <= 8; ++art)
            EXPECT_EQ(standardBriefpapierInDatenbank(f.sprache, art), f.wirdStandard ? id : standardVorher) << qPrintable(f.name) << art;
    }
}

TEST_F(DruckvorlagenpflegeTest, EditingTheShippedLetterheadWorksOnACopyAndAPageRangeChoosesOptionThree)
{
    const int bp = briefpapierID();
    imDialog([](TFO_DruckvorlagenNeuBearbeiten01 &d) {
        ASSERT_EQ(d.Seiten->currentIndex(), 1);
        d.seAbSeite->setValue(2);
        EXPECT_EQ(d.cbAnwendungSeite1->currentData().toInt(), 3);
        speichern(d, QStringLiteral("Standard-Briefpapier"));
    });
    const int kopie = BriefpapierDruckvorlageBearbeiten(nullptr, bp, true);
    ASSERT_GT(kopie, 0);
    ASSERT_NE(kopie, bp);
    const QString zeile = QStringLiteral(" from BAS_REPORTING_LAYOUTS where ID = %1").arg(kopie);
    EXPECT_EQ(zahl(QStringLiteral("select LAYOUT_VERSION") + zeile), 2);
    EXPECT_EQ(zahl(QStringLiteral("select USAGEOPTION_PAGE1") + zeile), 3);
    EXPECT_EQ(zahl(QStringLiteral("select USAGERANGE_FROM_PAGE1") + zeile), 2);
    EXPECT_EQ(standardBriefpapierInDatenbank(spDeutsch, 3), kopie);
    EXPECT_EQ(zahl(QStringLiteral("select IS_SYSTEM from BAS_REPORTING_LAYOUTS where ID = %1").arg(bp)), -1);
}

} // namespace
