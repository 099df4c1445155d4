/*
 * Supplies a document template's designer with the data of one sample document, offered through a
 * run of pipelines from the head to the template row. Aktivieren sets everything up and creates
 * the print object; Aktualisieren then moves the same setup to another document or template. Both
 * put the document's kind and ID into the print object first, because the later steps read them
 * from there. They then read the templates, pick one, fill the pipelines and prepare fields and
 * aliases, in that order.
 */
#include "uFO_VorgangsdruckDM.h"

#include "VorgangsdruckPipelines.h"
#include "uUN_Vorgangsdruck.h"

#include "reporting/uFO_ReportingDM.h"
#include "reporting/uUN_ReportingRoutinen.h"
#include "reporting/uUN_Reportvorlagen.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "platform/db/FbTransaction.h"
#include "platform/report/DataDictionary.h"
#include "platform/report/Band.h"
#include "platform/report/DataPipeline.h"
#include "platform/report/Report.h"

namespace ferolt::reporting {

namespace {

using P = VorgangsdruckPipelines;

// A dataset with at least one row.
bool haeltZeilen(const db::DataSet *ds)
{
    // The order matters: a missing or closed dataset is turned away before it is asked for rows.
    return ds && ds->isOpen() && !ds->isEmpty();
}

} // namespace

// The reports are declared after the pipelines and are therefore destroyed before them.
struct TFO_VorgangsdruckDM::Private
{
    explicit Private(const QString &zusatz) : pipelines(zusatz) {}
    VorgangsdruckPipelines pipelines;
    report::Report vorgangsdruck;
    report::Report fehlendeVorlage;
    report::Memo *hinweis = nullptr;
    std::unique_ptr<db::FbTransaction> eigene;
    // Points at the caller's transaction or at eigene; which of the two decides in
    // TransaktionErneuern whether anything is renewed.
    db::FbTransaction *transaktion = nullptr;
    std::unique_ptr<TVorgangsdruck> druck;
    TReportArt reportArt = repaDruckvorlagenAngebote;
    TSprache sprache = spDeutsch;
};

TFO_VorgangsdruckDM::TFO_VorgangsdruckDM(const QString &NamensZusatz) : d(std::make_unique<Private>(NamensZusatz))
{
    d->vorgangsdruck.setName(QStringLiteral("ppReportVorgangsdruck"));
    d->vorgangsdruck.setDataPipeline(QStringLiteral("Vorgangskopfdaten"));
    // A new report gets the three basic bands, so there is something to place fields on before a
    // template is loaded.
    for (const auto art : {report::Band::Header, report::Band::Detail, report::Band::Footer})
        d->vorgangsdruck.addBand(art);
    PipelinesRegistrieren(d->vorgangsdruck);
    d->hinweis = FehlendeDatenReportAufbauen(d->fehlendeVorlage, QStringLiteral("ppReportFehlendeVorgangsDruckvorlage"), 40000, 0,
                                             10000, 0, 20000);
    // The template row comes only from the owner's data source.
    d->pipelines.Pipeline(P::Druckvorlage)->setDataSet(nullptr);
    // Nothing has been read yet, so no pipeline may be offered until the first fill.
    d->pipelines.AlleVerbergen();
}

TFO_VorgangsdruckDM::~TFO_VorgangsdruckDM()
{
    // The print object was built with the transaction and so goes before the rollback below.
    d->druck.reset();
    // The template row's dataset belongs to the owner of the module; it is only let go here.
    d->pipelines.Pipeline(P::Druckvorlage)->setDataSet(nullptr);
    d->pipelines.Pipeline(P::Druckvorlage)->setVisible(false);
    if (d->eigene && d->eigene->isActive())
        d->eigene->rollback();
}

report::Report &TFO_VorgangsdruckDM::ppReportVorgangsdruck() const { return d->vorgangsdruck; }
report::Report &TFO_VorgangsdruckDM::ppReportFehlendeVorgangsDruckvorlage() const { return d->fehlendeVorlage; }
report::Memo &TFO_VorgangsdruckDM::ppMemoHinweisFehlendeDaten() const { return *d->hinweis; }
TVorgangsdruck *TFO_VorgangsdruckDM::pub_Vorgangsdruck() const { return d->druck.get(); }
const VorgangsdruckPipelines &TFO_VorgangsdruckDM::Pipelines() const { return d->pipelines; }
TReportArt TFO_VorgangsdruckDM::ZuVerwendendeReportArt() const { return d->reportArt; }
TSprache TFO_VorgangsdruckDM::ZuVerwendendeSprache() const { return d->sprache; }

void TFO_VorgangsdruckDM::PipelinesRegistrieren(report::Report &Report) const
{
    // Relies on the pipeline indexes running without a gap from the head to the template row; a
    // new one placed between them is registered, hidden and refreshed by the loops here without
    // further change.
    for (int i = P::Kopf; i <= P::Druckvorlage; ++i)
        Report.addPipeline(d->pipelines.Pipeline(P::Index(i)));
}

void TFO_VorgangsdruckDM::TransaktionErneuern()
{
    // A transaction handed in by the caller is its own affair and is not renewed here, even when
    // an own one is left from an earlier activation.
    if (d->transaktion == d->eigene.get())
        DesignerLeseTransaktionErneuern(d->eigene);
}

// The kind arrives as a plain number and is cast unchecked, so the caller must pass a valid value.
std::uint8_t TFO_VorgangsdruckDM::Aktivieren(db::FbTransaction *Transaktion, std::int32_t VorgangsID,
                                             std::int32_t VorlagenID, int VorgangsArt, TReportArt ReportArt,
                                             db::DataSet *Vorlagenzeile)
{
    if (!Transaktion)
        DesignerLeseTransaktionErneuern(d->eigene);
    d->transaktion = Transaktion ? Transaktion : d->eigene.get();
    d->reportArt = ReportArt;
    d->sprache = SpracheDerDruckvorlageErmitteln(d->transaktion, VorlagenID, vkVorgangsDruckvorlagen);
    report::DataPipeline *vorlage = d->pipelines.Pipeline(P::Druckvorlage);
    // Set on each activation, so passing no row also detaches the one from the activation before.
    vorlage->setDataSet(Vorlagenzeile);
    if (!Vorlagenzeile)
        vorlage->setVisible(false);
    TFO_ReportingDM *reporting = ReportingDatenmodulBereitstellen(d->transaktion);
    // Created once; a later activation reuses it and only sets the new document. The data
    // dictionary may be absent when no reporting module could be provided.
    if (!d->druck)
        d->druck = std::make_unique<TVorgangsdruck>(d->transaktion, reporting ? &reporting->ppDataDictionaryMain() : nullptr);
    // Kind and ID have to be in place before the template is chosen and the data fetched, as
    // neither call below is handed them.
    d->druck->vdAktuelleVorgangsArt = documents::TVorgangsArt(VorgangsArt);
    d->druck->vdAktuelleVorgangsID = VorgangsID;
    d->druck->AliasesEinlesen();
    d->druck->vdVorgangsDruckvorlagen->VorlagenEinlesen(d->transaktion, vkVorgangsDruckvorlagen);
    pub_ZuVerwendendeVorgangsDruckvorlageErmitteln(VorlagenID, d->sprache);
    VorgangsdatenHolen();
    // Field visibility and aliases are set after the fill, and here in every case; this module has
    // no switch for use without the designer.
    VerfuegbarePipelinesAufbereiten_Vorgangsdruck(true, true);
    return 0;
}

// Does nothing before the first activation. The aliases are not read again and the template row's
// data source stays as Aktivieren set it, so a changed source needs a new activation.
void TFO_VorgangsdruckDM::Aktualisieren(std::int32_t VorgangsID, std::int32_t VorlagenID, int VorgangsArt,
                                        TReportArt ReportArt)
{
    if (!d->druck)
        return;
    TransaktionErneuern();
    d->reportArt = ReportArt;
    d->druck->vdAktuelleVorgangsArt = documents::TVorgangsArt(VorgangsArt);
    d->druck->vdAktuelleVorgangsID = VorgangsID;
    d->sprache = SpracheDerDruckvorlageErmitteln(d->transaktion, VorlagenID, vkVorgangsDruckvorlagen);
    d->druck->vdVorgangsDruckvorlagen->VorlagenEinlesen(d->transaktion, vkVorgangsDruckvorlagen);
    pub_ZuVerwendendeVorgangsDruckvorlageErmitteln(VorlagenID, d->sprache);
    VorgangsdatenHolen();
    VerfuegbarePipelinesAufbereiten_Vorgangsdruck(true, true);
}

void TFO_VorgangsdruckDM::pub_ZuVerwendendeVorgangsDruckvorlageErmitteln(std::int32_t VorlagenID, TSprache Sprache)
{
    if (d->druck)
        d->druck->ZuVerwendendeVorgangsDruckvorlageErmitteln(VorlagenID, Sprache);
}

std::uint8_t TFO_VorgangsdruckDM::VorgangsdatenHolen()
{
    // Clears the visibility left by the previous document, so that its data is not offered when
    // nothing can be fetched now.
    AllePipelinesAusblenden();
    if (!d->druck)
        return 0;
    // The designer offers whatever could be filled, also when the head could not.
    d->pipelines.DatenHolen(*d->druck, nullptr, false, false);
    report::DataPipeline *vorlage = d->pipelines.Pipeline(P::Druckvorlage);
    // This pipeline has no table filled from the document, so its visibility is settled by hand:
    // an open dataset without a row keeps it hidden.
    vorlage->setVisible(haeltZeilen(vorlage->dataSet()));
    return 0;
}

std::uint8_t TFO_VorgangsdruckDM::VerfuegbarePipelinesAufbereiten_Vorgangsdruck(bool FeldsichtbarkeitSetzen, bool AliasesSetzen)
{
    if (d->druck)
        d->pipelines.DruckvorlagenPipelinesAufbereiten(*d->druck, FeldsichtbarkeitSetzen, AliasesSetzen);
    return 0;
}

void TFO_VorgangsdruckDM::AllePipelinesAusblenden()
{
    for (int i = P::Kopf; i <= P::Druckvorlage; ++i)
        d->pipelines.Pipeline(P::Index(i))->setVisible(false);
}

// Less strict than the fill: an open dataset is enough here, so the template row's pipeline is
// shown even without a row, which VorgangsdatenHolen would hide.
void TFO_VorgangsdruckDM::PipelinesVerfuegbarkeitAktualisieren()
{
    for (int i = P::Kopf; i <= P::Druckvorlage; ++i) {
        report::DataPipeline *p = d->pipelines.Pipeline(P::Index(i));
        p->setVisible(p->dataSet() && p->dataSet()->isOpen());
    }
}

void TFO_VorgangsdruckDM::BildeHinweistextBeiFehlendenVorgangsDruckvorlagen(QString &Hinweistext)
{
    Hinweistext = QStringLiteral("Für diesen Vorgang konnten keine Druckvorlagen gefunden werden!");
}

} // namespace ferolt::reporting
