/*
 * Holds the data a letterhead is designed and printed with: the bank account, the firm and the
 * letterhead row, each offered to reports as a pipeline. Aktivieren drives the rest: it settles
 * the transaction, determines the language, reads the templates in, picks the one to use, fills
 * the tables and, for designer use, sets up fields and aliases. The methods share one private
 * record, and until the first activation has made its letterhead object the filling and preparing
 * methods do nothing. A pipeline's visibility records whether its data can be offered, so filling
 * comes before preparing.
 */
#include "uFO_BriefpapierDM.h"

#include "VorgangsdruckPipelines.h"
#include "uUN_Briefpapier.h"

#include "reporting/uFO_ReportingDM.h"
#include "reporting/uUN_ReportingRoutinen.h"
#include "reporting/uUN_Reportvorlagen.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "platform/db/FbTransaction.h"
#include "platform/report/DataDictionary.h"
#include "platform/memtable/MemTable.h"
#include "platform/report/DataPipeline.h"
#include "platform/report/Report.h"

namespace ferolt::reporting {

namespace {
using P = VorgangsdruckPipelines;
constexpr P::Index Bank = P::Bankverbindung;
constexpr P::Index Firma = P::Unternehmen;
constexpr P::Index Zeile = P::Briefpapier;
} // namespace

// Members go in reverse order of declaration, so both reports are destroyed before the pipelines
// registered in them.
struct TFO_BriefpapierDM::Private
{
    explicit Private(const QString &zusatz) : pipelines(zusatz) {}
    VorgangsdruckPipelines pipelines;
    report::Report briefpapier;
    report::Report fehlendeVorlage;
    // Not owned here: points at the memo that building the missing-template report returned.
    report::Memo *hinweis = nullptr;
    std::unique_ptr<db::FbTransaction> eigene;
    // Either the caller's transaction or the one in eigene; never released through this pointer.
    db::FbTransaction *transaktion = nullptr;
    std::unique_ptr<TBriefpapier> papier;
    TReportArt reportArt = repaBriefpapierDruckvorlagen;
    TSprache sprache = spDeutsch;
};

TFO_BriefpapierDM::TFO_BriefpapierDM(const QString &NamensZusatz) : d(std::make_unique<Private>(NamensZusatz))
{
    d->briefpapier.setName(QStringLiteral("ppReportBriefpapier"));
    PipelinesRegistrieren(d->briefpapier);
    d->hinweis = FehlendeDatenReportAufbauen(d->fehlendeVorlage, QStringLiteral("ppReportFehlendeBriefpapierDruckvorlage"),
                                             40000, 0, 10000, 0, 20000);
    // The letterhead row has no table to start with; it comes from the data source handed to
    // Aktivieren.
    d->pipelines.Pipeline(Zeile)->setDataSet(nullptr);
    d->pipelines.AlleVerbergen();
}

// The letterhead object was given the transaction, so it goes before the rollback. The row's data
// source belongs to the caller and is detached, not closed.
TFO_BriefpapierDM::~TFO_BriefpapierDM()
{
    d->papier.reset();
    d->pipelines.Pipeline(Zeile)->setDataSet(nullptr);
    d->pipelines.Pipeline(Zeile)->setVisible(false);
    // Only the module's own read transaction is ended here; one handed in stays as the caller left
    // it.
    if (d->eigene && d->eigene->isActive())
        d->eigene->rollback();
}

report::Report &TFO_BriefpapierDM::ppReportBriefpapier() const { return d->briefpapier; }
report::Report &TFO_BriefpapierDM::ppReportFehlendeBriefpapierDruckvorlage() const { return d->fehlendeVorlage; }
report::Memo &TFO_BriefpapierDM::ppMemoHinweisFehlendeDaten() const { return *d->hinweis; }
TBriefpapier *TFO_BriefpapierDM::pub_Briefpapier() const { return d->papier.get(); }
const VorgangsdruckPipelines &TFO_BriefpapierDM::Pipelines() const { return d->pipelines; }
TSprache TFO_BriefpapierDM::ZuVerwendendeSprache() const { return d->sprache; }

void TFO_BriefpapierDM::PipelinesRegistrieren(report::Report &Report) const
{
    for (const P::Index i : {Bank, Firma, Zeile})
        Report.addPipeline(d->pipelines.Pipeline(i));
}

std::uint8_t TFO_BriefpapierDM::Aktivieren(db::FbTransaction *Transaktion, TReportArt ReportArt, std::int32_t BriefpapierID,
                                           db::DataSet *Briefpapierzeile, bool DesignerNutzungErlaubt)
{
    // The own transaction is renewed only when the caller brings none, and before the pointer
    // below is taken from it.
    if (!Transaktion)
        DesignerLeseTransaktionErneuern(d->eigene);
    d->transaktion = Transaktion ? Transaktion : d->eigene.get();
    d->reportArt = ReportArt;
    // Determined from the letterhead's template first, because the choice of the template further
    // down needs the language.
    d->sprache = SpracheDerDruckvorlageErmitteln(d->transaktion, BriefpapierID, vkBriefpapierDruckvorlagen);
    report::DataPipeline *zeile = d->pipelines.Pipeline(Zeile);
    zeile->setDataSet(Briefpapierzeile);
    if (!Briefpapierzeile)
        zeile->setVisible(false);
    TFO_ReportingDM *reporting = ReportingDatenmodulBereitstellen(d->transaktion);
    // Made once and kept for later activations; templates, choice and tables are still read again
    // each time. Without a reporting module it is built with no data dictionary.
    if (!d->papier)
        d->papier = std::make_unique<TBriefpapier>(d->transaktion, reporting ? &reporting->ppDataDictionaryMain() : nullptr);
    d->papier->bfpBriefpapierVorlagen->VorlagenEinlesen(d->transaktion, vkBriefpapierDruckvorlagen);
    pub_ZuVerwendendeBriefpapierDruckvorlageErmitteln(BriefpapierID, d->sprache);
    BriefpapierdatenHolen();
    // Comes after the filling, which resets which pipelines are visible.
    if (DesignerNutzungErlaubt)
        VerfuegbarePipelinesAufbereiten_Briefpapier(true, true, false);
    return 0;
}

void TFO_BriefpapierDM::pub_ZuVerwendendeBriefpapierDruckvorlageErmitteln(std::int32_t BriefpapierID, TSprache Sprache)
{
    if (d->papier)
        d->papier->bfpBriefpapierVorlagen->ZuVerwendendeBriefpapierVorlageFuerVorgangsdruckErmitteln(BriefpapierID, -1, Sprache);
}

// Each of the two pipelines is shown only when its fetch returns 0; with 254, for instance, it
// stays hidden. The result is 0 either way, so callers must look at the visibility to learn what
// was filled.
std::uint8_t TFO_BriefpapierDM::BriefpapierdatenHolen()
{
    // Hiding first keeps a pipeline from an earlier fill from staying on show when there is no
    // letterhead object.
    AllePipelinesAusblenden();
    if (!d->papier)
        return 0;
    // Without an own account the bank table gets one empty row and 0, so a letterhead can bind
    // its bank fields before an account exists.
    d->pipelines.Pipeline(Bank)->setVisible(d->papier->EigeneBankverbindungsDatenHolen(d->pipelines.Tabelle(Bank)) == 0);
    d->pipelines.Pipeline(Firma)->setVisible(d->papier->UnternehmensDatenHolen(d->pipelines.Tabelle(Firma)) == 0);
    return 0;
}

std::uint8_t TFO_BriefpapierDM::VerfuegbarePipelinesAufbereiten_Briefpapier(bool FeldsichtbarkeitSetzen, bool AliasesSetzen,
                                                                             bool NurBriefpapierdaten)
{
    if (!d->papier)
        return 0;
    if (NurBriefpapierdaten) {
        // Only the row pipeline: the others are hidden for the pass and shown again.
        const bool bank = d->pipelines.Pipeline(Bank)->isVisible(), firma = d->pipelines.Pipeline(Firma)->isVisible();
        // The visible state was saved just above, so a pipeline that was hidden before the pass is
        // still hidden after it.
        d->pipelines.Pipeline(Bank)->setVisible(false);
        d->pipelines.Pipeline(Firma)->setVisible(false);
        d->pipelines.BriefpapierPipelinesAufbereiten(*d->papier, FeldsichtbarkeitSetzen, AliasesSetzen);
        d->pipelines.Pipeline(Bank)->setVisible(bank);
        d->pipelines.Pipeline(Firma)->setVisible(firma);
    } else {
        d->pipelines.BriefpapierPipelinesAufbereiten(*d->papier, FeldsichtbarkeitSetzen, AliasesSetzen);
    }
    return 0;
}

void TFO_BriefpapierDM::AllePipelinesAusblenden()
{
    for (const P::Index i : {Bank, Firma, Zeile})
        d->pipelines.Pipeline(i)->setVisible(false);
}

// Reads nothing from the database and goes by the tables alone: an open table with one row is
// shown, an open one with none or a closed one is hidden. The open check comes first, so rows are
// counted only in an open table.
void TFO_BriefpapierDM::PipelinesVerfuegbarkeitAktualisieren()
{
    for (const P::Index i : {Bank, Firma}) {
        memtable::MemTable *t = d->pipelines.Tabelle(i);
        d->pipelines.Pipeline(i)->setVisible(t->isOpen() && t->recordCount() > 0);
    }
}

void TFO_BriefpapierDM::BildeHinweistextBeiFehlendenVorgangsDruckvorlagen(QString &Hinweistext)
{
    // Spelled right (the old text read "diesen Datesatz").
    Hinweistext = QStringLiteral("Für diesen Datensatz konnte keine Druckvorlage gefunden werden!");
}

} // namespace ferolt::reporting
