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
#include <QProcess>
#include <gtest/gtest.h>

void MitSystemvorlagen::SetUp()
{
    DruckTest::SetUp();
    if (HasFatalFailure())
        return;
    TPfadEinstellungen &p = *Global()->glKonfiguration->PfadEinstellungen();
    vorher = p.pePfadDruckvorlagenMitMandant;
    vorherExport = p.pePfadDateiExportMitMandant;
    vorherArchiv = p.pePfadVorgangsArchivMitMandant;
    p.pePfadDruckvorlagenMitMandant = vorlagen.path() + QLatin1Char('/');
    p.pePfadDateiExportMitMandant = ausgabeOrdner.path() + QStringLiteral("/Export/");
    p.pePfadVorgangsArchivMitMandant = ausgabeOrdner.path() + QStringLiteral("/Archiv/");
    gridAktionsDienste().rechtErteilt = [this](const QString &r) { return r != verweigert; };
    exportAusgabeDienste().ProgrammFuerDateiVorhanden = [](const QString &) { return false; };
    exportAusgabeDienste().DateiOeffnen = [](const QString &) {};
    bereitgestellt = SystemvorlagenBereitstellen(trans.get());
}

void MitSystemvorlagen::TearDown()
{
    // The reporting module holds tables of this suite's company.
    ReportingDatenmodulFreigeben();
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

void MitSystemvorlagen::vorlageBeschaedigen(int art)
{
    QFile d(vorlagenDatei(art));
    ASSERT_TRUE(d.open(QIODevice::ReadWrite));
    d.seek(TVorlagenInfo::Groesse + 5);
    d.write("kaputt");
}

QString pdfText(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}
