#include "BelegDruck.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TypUmwandlungsroutinen.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_DruckUndExportOptionen.h"
#include "platform/report/Report.h"
#include "platform/report/ReportRenderer.h"
#include "platform/report/ReportRun.h"
#include "documents/model/DocumentTextVariables.h"
#include "reporting/documents/VorgangsdruckPipelines.h"
#include "reporting/documents/uUN_Briefpapier.h"
#include "reporting/documents/uUN_Vorgangsdruck.h"
#include "reporting/documents/uUN_VorgangsdruckVorgang.h"
#include "reporting/richtext/DocumentTextVariablesService.h"
#include "reporting/uUN_Reportvorlage.h"
#include "reporting/uUN_Reportvorlagen.h"
#include "reporting/uUN_Systemvorlagen.h"

#include <QDir>
#include <QProcess>

namespace testsupport {

QString pdfText(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString belegDruckText(db::FbTransaction *transaktion, int art, int id, const QString &ordner)
{
    using namespace ferolt::reporting;
    TPfadEinstellungen &pfade = *Global()->glKonfiguration->PfadEinstellungen();
    const QString vorher = pfade.pePfadDruckvorlagenMitMandant;
    // The program's text variables, which the print fills in.
    auto variablen = ferolt::documents::setDocumentTextVariables(std::make_shared<DocumentTextVariablesService>());
    struct Zurueck
    {
        TPfadEinstellungen &p;
        QString v;
        std::shared_ptr<ferolt::documents::DocumentTextVariables> t;
        ~Zurueck()
        {
            ferolt::documents::setDocumentTextVariables(t);
            p.pePfadDruckvorlagenMitMandant = v;
            // The defaults the provision set in memory belong to rows the caller may roll back.
            Global()->glKonfiguration->DruckUndExportOptionen()->DruckUndExportOptionenAusDatenbankHolen(nullptr);
        }
    } zurueck{pfade, vorher, variablen};
    const QString vorlagen = ordner + QStringLiteral("/Druckvorlagen/");
    QDir().mkpath(vorlagen);
    pfade.pePfadDruckvorlagenMitMandant = vorlagen;
    if (!SystemvorlagenBereitstellen(transaktion).FehlgeschlageneDateien.isEmpty())
        return {};

    TVorgangsdruckVorgang lauf(transaktion, std::uint8_t(art), id, nullptr);
    lauf.vdvVorgangsdruck->vdVorgangsDruckvorlagen->VorlagenEinlesen(transaktion, vkVorgangsDruckvorlagen);
    lauf.vdvBriefpapier->bfpBriefpapierVorlagen->VorlagenEinlesen(transaktion, vkBriefpapierDruckvorlagen);
    VorgangsdruckPipelines pipelines;
    report::Report bericht;
    pipelines.Registrieren(bericht);
    if (pipelines.Fuellen(*lauf.vdvVorgangsdruck, true, false, 0, spDeutsch, lauf.vdvBriefpapier.get()) != 0)
        return {};
    const TReportvorlage *v = lauf.vdvVorgangsdruck->vdVorgangsDruckvorlagen->AktuelleReportvorlage();
    if (!v || v->ID() <= 0)
        return {};
    TReportvorlage vorlage(VorgangsArtZuReportArt(art));
    vorlage.ReportZuweisen(&bericht);
    vorlage.VorlageLaden(DruckvorlagenDateinameMitPfadBilden(v->DateiNameSeite1(), v->ReportArt()));
    const QString pdf = ordner + QStringLiteral("/Beleg-%1-%2.pdf").arg(art).arg(id);
    report::ReportRun run(bericht);
    report::writePdf(run.run(), pdf, {});
    return pdfText(pdf);
}

} // namespace testsupport
