#include "uFO_VorlagenBeispieldaten.h"

#include "reporting/documents/VorgangsdruckPipelines.h"
#include "reporting/documents/uUN_Briefpapier.h"
#include "reporting/documents/uUN_Vorgangsdruck.h"
#include "reporting/documents/uUN_VorgangsdruckVorgang.h"
#include "reporting/uFO_ReportingDM.h"
#include "reporting/uUN_Reportvorlagen.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TypUmwandlungsroutinen.h"
#include "platform/report/DataDictionary.h"
#include "documents/model/DocumentKindTraits.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/report/DataPipeline.h"
#include "platform/report/Report.h"

namespace ferolt::workshop {

using ferolt::reporting::VorgangsdruckPipelines;

struct TVorlagenBeispieldaten::Private
{
    explicit Private(const QString &zusatz) : pipelines(zusatz) {}
    VorgangsdruckPipelines pipelines;
};

namespace {

// The dictionary of the reporting data module, made when missing.
const report::DataDictionary *woerterbuch(db::FbTransaction *t)
{
    TFO_ReportingDM *r = ReportingDatenmodulBereitstellen(t);
    return r ? &r->ppDataDictionaryMain() : nullptr;
}

// The kind's first document as the sample; 0 without one.
std::int32_t beispielVorgang(db::FbTransaction *t, int vorgangsArt)
{
    const auto *traits = ferolt::documents::VorgangsArtTraits(ferolt::documents::TVorgangsArt(vorgangsArt));
    if (!traits || traits->VorgangsKopfTabelle.isEmpty())
        return 0;
    const companycontext::CompanyDatabase d = companycontext::require(t);
    db::FbQuery q(d.connection, t);
    q.sql() << QStringLiteral("select first 1 ID from %1 order by ID").arg(traits->VorgangsKopfTabelle);
    q.open();
    return q.eof() ? 0 : q.field(QStringLiteral("ID")).asInteger();
}

} // namespace

int VorgangsArtDerReportArt(TReportArt Art)
{
    for (int v = 0; v <= 8; ++v)
        if (VorgangsArtZuReportArt(v) == Art)
            return v;
    return -1;
}

TVorlagenBeispieldaten::TVorlagenBeispieldaten(report::Report &Report, const QString &NamensZusatz)
    : d(std::make_unique<Private>(NamensZusatz))
{
    d->pipelines.Registrieren(Report);
}

TVorlagenBeispieldaten::~TVorlagenBeispieldaten() = default;

const VorgangsdruckPipelines &TVorlagenBeispieldaten::Pipelines() const
{
    return d->pipelines;
}

std::int32_t TVorlagenBeispieldaten::Aktualisieren(db::FbTransaction *Transaktion, TReportArt Art, std::int32_t VorlagenID,
                                                   TSprache Sprache, std::int32_t VorgangsID)
{
    const companycontext::CompanyDatabase db = companycontext::active(Transaktion);
    if (!db)
        return 0;
    // Reads only; the filled tables outlive it.
    db::TransactionOptions o;
    o.readOnly = true;
    db::FbTransaction eigene(db.connection, o);
    db::FbTransaction *t = Transaktion ? Transaktion : &eigene;
    std::int32_t beispiel = 0;
    try {
        const int vorgangsArt = VorgangsArtDerReportArt(Art);
        beispiel = vorgangsArt < 0 ? 0 : VorgangsID > 0 ? VorgangsID : beispielVorgang(t, vorgangsArt);
        reporting::TVorgangsdruckVorgang lauf(t, std::uint8_t(vorgangsArt >= 0 ? vorgangsArt : 0), beispiel, woerterbuch(t));
        if (beispiel > 0) {
            // The dictionary's names, or the designer would offer bare column names.
            lauf.vdvVorgangsdruck->AliasesEinlesen();
            lauf.vdvVorgangsdruck->vdVorgangsDruckvorlagen->VorlagenEinlesen(t, vkVorgangsDruckvorlagen);
            lauf.vdvBriefpapier->bfpBriefpapierVorlagen->VorlagenEinlesen(t, vkBriefpapierDruckvorlagen);
            d->pipelines.Fuellen(*lauf.vdvVorgangsdruck, false, false, VorlagenID, Sprache, lauf.vdvBriefpapier.get());
        } else {
            // Without a document the firm's data still fills the letterhead's fields.
            reporting::TBriefpapier &b = *lauf.vdvBriefpapier;
            d->pipelines.AlleVerbergen();
            for (const auto i : {VorgangsdruckPipelines::Unternehmen, VorgangsdruckPipelines::Bankverbindung}) {
                const std::uint8_t r = i == VorgangsdruckPipelines::Unternehmen ? b.UnternehmensDatenHolen(d->pipelines.Tabelle(i))
                                                                                : b.EigeneBankverbindungsDatenHolen(d->pipelines.Tabelle(i));
                d->pipelines.Pipeline(i)->setVisible(r == 0);
            }
            d->pipelines.BriefpapierPipelinesAufbereiten(b, true, true);
        }
    } catch (const std::exception &) {
        beispiel = 0;
    }
    if (!Transaktion && eigene.isActive())
        eigene.commit();
    return beispiel;
}

} // namespace ferolt::workshop
