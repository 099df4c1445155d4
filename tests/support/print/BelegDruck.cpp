/*
 * Drives one print from a stored row to readable text, either for a whole document or for its
 * letter paper alone. Both functions first build a Bereitstellung, which redirects the templates
 * path into the caller's folder and puts the shipped templates there. A print run then picks the
 * template, pipelines hold the data, the template is loaded into a report bound to them, and
 * alsPdfText renders that report. The Bereitstellung is declared first, so it is destroyed last
 * and the program's settings stay redirected until the report and the run are gone. A step that
 * fails gives an empty text.
 */
#include "BelegDruck.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TypUmwandlungsroutinen.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_DruckUndExportOptionen.h"
#include "platform/report/DataPipeline.h"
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

namespace testsupport {

namespace {

// The shipped templates provided into a folder of the caller's for one print; the templates path,
// the text variables and the print defaults in memory are given back afterwards.
struct Bereitstellung
{
    TPfadEinstellungen &pfade = *Global()->glKonfiguration->PfadEinstellungen();
    // Members are initialised in the order they are declared: pfade is bound first, then the old
    // path is copied, and the constructor body overwrites it afterwards. Moving this copy into the
    // body below the assignment would lose the old path.
    const QString vorher = pfade.pePfadDruckvorlagenMitMandant;
    // The program's text variables, which the print fills in.
    std::shared_ptr<ferolt::documents::DocumentTextVariables> variablen =
        ferolt::documents::setDocumentTextVariables(std::make_shared<ferolt::reporting::DocumentTextVariablesService>());
    // Stays false until the provision has finished without a failed file; the print functions give
    // up on false.
    bool bereit = false;

    Bereitstellung(db::FbTransaction *transaktion, const QString &ordner)
    {
        const QString vorlagen = ordner + QStringLiteral("/Druckvorlagen/");
        QDir().mkpath(vorlagen);
        pfade.pePfadDruckvorlagenMitMandant = vorlagen;
        // One failed file is enough for false. The destructor still runs then, because the
        // constructor has completed, so the settings are given back on this path too.
        bereit = SystemvorlagenBereitstellen(transaktion).FehlgeschlageneDateien.isEmpty();
    }
    ~Bereitstellung()
    {
        // Hands back what setDocumentTextVariables returned when the member was initialised.
        ferolt::documents::setDocumentTextVariables(variablen);
        pfade.pePfadDruckvorlagenMitMandant = vorher;
        // The defaults the provision set in memory belong to rows the caller may roll back.
        Global()->glKonfiguration->DruckUndExportOptionen()->DruckUndExportOptionenAusDatenbankHolen(nullptr);
    }
};

// The PDF has to be written before pdfText opens the same path.
QString alsPdfText(report::Report &bericht, const QString &pdf)
{
    report::ReportRun run(bericht);
    report::writePdf(run.run(), pdf, {});
    return pdfText(pdf);
}

} // namespace

QString belegDruckText(db::FbTransaction *transaktion, int art, int id, const QString &ordner)
{
    using namespace ferolt::reporting;
    Bereitstellung bereitstellung(transaktion, ordner);
    if (!bereitstellung.bereit)
        return {};

    // The kind is narrowed to eight bits here but goes unchanged to VorgangsArtZuReportArt below;
    // both see the same kind for values from 0 to 255.
    TVorgangsdruckVorgang lauf(transaktion, std::uint8_t(art), id, nullptr);
    lauf.vdvVorgangsdruck->vdVorgangsDruckvorlagen->VorlagenEinlesen(transaktion, vkVorgangsDruckvorlagen);
    lauf.vdvBriefpapier->bfpBriefpapierVorlagen->VorlagenEinlesen(transaktion, vkBriefpapierDruckvorlagen);
    VorgangsdruckPipelines pipelines;
    report::Report bericht;
    pipelines.Registrieren(bericht);
    // Zero means filled. The letter paper is lent as a plain pointer and stays owned by the run.
    if (pipelines.Fuellen(*lauf.vdvVorgangsdruck, true, false, 0, spDeutsch, lauf.vdvBriefpapier.get()) != 0)
        return {};
    // Borrowed from the run's template list, so the run has to outlive its use.
    const TReportvorlage *v = lauf.vdvVorgangsdruck->vdVorgangsDruckvorlagen->AktuelleReportvorlage();
    if (!v || v->ID() <= 0)
        return {};
    TReportvorlage vorlage(VorgangsArtZuReportArt(art));
    vorlage.ReportZuweisen(&bericht);
    vorlage.VorlageLaden(DruckvorlagenDateinameMitPfadBilden(v->DateiNameSeite1(), v->ReportArt()));
    // Kind 1 with id 42 gives Beleg-1-42.pdf; printing the same document twice into one folder
    // uses the same name.
    return alsPdfText(bericht, ordner + QStringLiteral("/Beleg-%1-%2.pdf").arg(art).arg(id));
}

QString briefpapierDruckText(db::FbTransaction *transaktion, int art, int id, const QString &ordner)
{
    using namespace ferolt::reporting;
    Bereitstellung bereitstellung(transaktion, ordner);
    if (!bereitstellung.bereit)
        return {};
    TVorgangsdruckVorgang lauf(transaktion, std::uint8_t(art), id, nullptr);
    TBriefpapier &papier = *lauf.vdvBriefpapier;
    papier.bfpBriefpapierVorlagen->VorlagenEinlesen(transaktion, vkBriefpapierDruckvorlagen);
    // Determines the letter paper template for this document before AktuelleReportvorlage is asked
    // for it.
    lauf.ZuVerwendendeBriefpapierDruckvorlageErmitteln(0, spDeutsch);
    const TReportvorlage *v = papier.bfpBriefpapierVorlagen->AktuelleReportvorlage();
    if (!v || v->ID() <= 0)
        return {};
    VorgangsdruckPipelines p;
    // The two tables are filled directly instead of through Fuellen, as no document data is
    // printed. If the first returns non-zero, the second is not fetched.
    if (papier.UnternehmensDatenHolen(p.Tabelle(VorgangsdruckPipelines::Unternehmen)) != 0
        || papier.EigeneBankverbindungsDatenHolen(p.Tabelle(VorgangsdruckPipelines::Bankverbindung)) != 0)
        return {};
    p.Pipeline(VorgangsdruckPipelines::Unternehmen)->setVisible(true);
    p.Pipeline(VorgangsdruckPipelines::Bankverbindung)->setVisible(true);
    report::Report bericht;
    p.Registrieren(bericht);
    TReportvorlage vorlage(repaBriefpapierDruckvorlagen);
    vorlage.ReportZuweisen(&bericht);
    vorlage.VorlageLaden(DruckvorlagenDateinameMitPfadBilden(v->DateiNameSeite1(), v->ReportArt()));
    return alsPdfText(bericht, ordner + QStringLiteral("/Briefpapier-%1-%2.pdf").arg(art).arg(id));
}

} // namespace testsupport
