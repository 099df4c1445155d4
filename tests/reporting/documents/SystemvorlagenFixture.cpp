/*
 * Gives a test the shipped templates in folders of its own and undoes this afterwards. SetUp saves
 * three global paths, points them at temporary folders, replaces the rights and output services
 * and then provides the templates through the test's transaction. The lookups find the shipped
 * rows by IS_SYSTEM = -1 and build file paths from them; the copying and damaging helpers work on
 * those paths. Rows vanish with the rollback, but paths and services are process-wide, so TearDown
 * must put them back itself.
 */
#include "SystemvorlagenFixture.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TypUmwandlungsroutinen.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_DruckUndExportOptionen.h"
#include "reporting/documents/uUN_ExportAusgabeVorgang.h"
#include "reporting/uFO_ReportingDM.h"
#include "reporting/uUN_Reportvorlage.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

void MitSystemvorlagen::SetUp()
{
    DruckTest::SetUp();
    // A fatal failure in the base SetUp leaves just that function, so it has to be asked for here
    // before the transaction and the configuration are used.
    if (HasFatalFailure())
        return;
    TPfadEinstellungen &p = *Global()->glKonfiguration->PfadEinstellungen();
    // These settings live in memory and outlast the transaction, so the old values are kept for
    // TearDown.
    vorher = p.pePfadDruckvorlagenMitMandant;
    vorherExport = p.pePfadDateiExportMitMandant;
    vorherArchiv = p.pePfadVorgangsArchivMitMandant;
    p.pePfadDruckvorlagenMitMandant = vorlagen.path() + QLatin1Char('/');
    p.pePfadDateiExportMitMandant = ausgabeOrdner.path() + QStringLiteral("/Export/");
    p.pePfadVorgangsArchivMitMandant = ausgabeOrdner.path() + QStringLiteral("/Archiv/");
    // The check reads verweigert at the time of the call, through this, so a test can name the
    // refused right after SetUp has run.
    gridAktionsDienste().rechtErteilt = [this](const QString &r) { return r != verweigert; };
    // No program is reported for a file and opening does nothing, so an output never starts a
    // viewer on the test machine.
    exportAusgabeDienste().ProgrammFuerDateiVorhanden = [](const QString &) { return false; };
    exportAusgabeDienste().DateiOeffnen = [](const QString &) {};
    // Comes after the template path is redirected, because vorlagenDatei later looks for the
    // provided files by that path.
    bereitgestellt = SystemvorlagenBereitstellen(trans.get());
}

void MitSystemvorlagen::TearDown()
{
    // The reporting module holds tables of this suite's company.
    ReportingDatenmodulFreigeben();
    // The rights check captures this, so the services must be emptied before the fixture object is
    // destroyed.
    exportAusgabeDienste() = {};
    gridAktionsDienste().rechtErteilt = {};
    DruckTest::TearDown();
    TPfadEinstellungen &p = *Global()->glKonfiguration->PfadEinstellungen();
    p.pePfadDruckvorlagenMitMandant = vorher;
    p.pePfadDateiExportMitMandant = vorherExport;
    p.pePfadVorgangsArchivMitMandant = vorherArchiv;
    // The defaults the provision set in memory go with the rolled-back rows.
    Global()->glKonfiguration->DruckUndExportOptionen()->DruckUndExportOptionenAusDatenbankHolen(nullptr);
}

// KIND holds report kinds, not document kinds, hence the conversion of art before the query.
int MitSystemvorlagen::systemID(int art)
{
    return wert(QStringLiteral("select ID from BAS_REPORTING_PRINTTEMPLATES where IS_SYSTEM = -1 and KIND = %1")
                    .arg(int(VorgangsArtZuReportArt(art))))
        .toInt();
}

int MitSystemvorlagen::systemBriefpapierID()
{
    return wert(QStringLiteral("select ID from BAS_REPORTING_LAYOUTS where IS_SYSTEM = -1")).toInt();
}

QString MitSystemvorlagen::vorlagenDatei(int art)
{
    return DruckvorlagenDateinameMitPfadBilden(
        wert(QStringLiteral("select FILENAME from BAS_REPORTING_PRINTTEMPLATES where ID = %1").arg(systemID(art))).toString(),
        VorgangsArtZuReportArt(art));
}

void MitSystemvorlagen::dateiBeschaedigen(const QString &datei)
{
    QFile d(datei);
    ASSERT_TRUE(d.open(QIODevice::ReadWrite));
    // Starts five bytes past the offset Groesse and replaces six bytes, so what lies before that
    // stays as it was. ReadWrite matters: WriteOnly alone would truncate the file.
    d.seek(TVorlagenInfo::Groesse + 5);
    d.write("kaputt");
}

void MitSystemvorlagen::vorlageBeschaedigen(int art) { dateiBeschaedigen(vorlagenDatei(art)); }

int MitSystemvorlagen::vorlageKopieren(int art, int id, const QString &name, bool archiviert, bool beschaedigt)
{
    const QString quelle = vorlagenDatei(art);
    const QString datei = QStringLiteral("kopie%1.fkrf").arg(id);
    // The copy lies beside its source because the row stores a bare file name, and the folder is
    // derived from the report kind, which the copy shares.
    const QString ziel = QFileInfo(quelle).absolutePath() + QLatin1Char('/') + datei;
    // QFile::copy does not overwrite, so using an ID twice for a kind within a test fails here.
    EXPECT_TRUE(QFile::copy(quelle, ziel));
    if (beschaedigt)
        dateiBeschaedigen(ziel);
    // Takes the print switches from the shipped row and replaces ID, file, name and the IS_SYSTEM,
    // ARCHIV and DELETED flags. For ID 950 the file is kopie950.fkrf. IS_SYSTEM becomes 0, so
    // systemID does not find the copy.
    sql(QStringLiteral("insert into BAS_REPORTING_PRINTTEMPLATES (ID, KIND, FINALIZED, FILENAME, LANGUAGE, TEMPLATE_NAME, "
                       "TEMPLATE_VERSION, PROGRAM_VERSION, CURRENCY_KIND, SHOW_CURRENCY_IN_DISPLAYFORMAT, SHOW_EMPLOYEE, "
                       "SHOW_SIGNATURE, SHOW_COLUMN_POSITION, SHOW_COLUMN_UNIT, SHOW_COLUMN_PRODUCTNO, SHOW_PRICES, "
                       "SHOW_PRODUCT_PICTURE, SHOW_RUNNING_TOTAL, IS_SYSTEM, ARCHIV, DELETED) "
                       "select %1, KIND, FINALIZED, '%2', LANGUAGE, '%3', TEMPLATE_VERSION, PROGRAM_VERSION, CURRENCY_KIND, "
                       "SHOW_CURRENCY_IN_DISPLAYFORMAT, SHOW_EMPLOYEE, SHOW_SIGNATURE, SHOW_COLUMN_POSITION, SHOW_COLUMN_UNIT, "
                       "SHOW_COLUMN_PRODUCTNO, SHOW_PRICES, SHOW_PRODUCT_PICTURE, SHOW_RUNNING_TOTAL, 0, %4, 0 "
                       "from BAS_REPORTING_PRINTTEMPLATES where ID = %5")
            .arg(id)
            .arg(datei, name)
            .arg(archiviert ? -1 : 0)
            .arg(systemID(art)));
    return id;
}

int MitSystemvorlagen::briefpapierKopieren(int id, const QString &name)
{
    const QString spalte = QStringLiteral("FILENAME_PAGE1");
    const QString quelle = DruckvorlagenDateinameMitPfadBilden(
        wert(QStringLiteral("select %1 from BAS_REPORTING_LAYOUTS where ID = %2").arg(spalte).arg(systemBriefpapierID())).toString(),
        repaBriefpapierDruckvorlagen);
    const QString datei = QStringLiteral("papier%1.fkrf").arg(id);
    EXPECT_TRUE(QFile::copy(quelle, QFileInfo(quelle).absolutePath() + QLatin1Char('/') + datei));
    // One list serves both the insert and the select, so the columns cannot get out of step; arg
    // puts it in at both places of %1.
    const QString spalten = QStringLiteral(
        "KIND, FINALIZED, LAYOUT_VERSION, PROGRAM_VERSION, LANGUAGE, USE_FOLDINGMARK, USE_ADDRESSROW, ADDRESSROW, USAGEOPTION_PAGE1, "
        "USAGERANGE_FROM_PAGE1, USAGERANGE_TO_PAGE1, USAGESCHEMA_PAGE1, TEMPLATE_TITLE_HEIGHT, TEMPLATE_HEADER_HEIGHT, "
        "TEMPLATE_FOOTER_HEIGHT, TEMPLATE_GROUPHEADER_HEIGHT, TEMPLATE_GROUPFOOTER_HEIGHT");
    sql(QStringLiteral("insert into BAS_REPORTING_LAYOUTS (ID, LAYOUT_NAME, FILENAME_PAGE1, IS_SYSTEM, ARCHIV, DELETED, %1) "
                       "select %2, '%3', '%4', 0, 0, 0, %1 from BAS_REPORTING_LAYOUTS where ID = %5")
            .arg(spalten)
            .arg(id)
            .arg(name, datei)
            .arg(systemBriefpapierID()));
    return id;
}
