/*
 * Supplies the working report of a template dialog with sample data, so that fields have values
 * while a template is designed. Aktualisieren sorts the template's kind into one of three groups
 * (document, list, letterhead), offers only that module's pipelines to the report, reads the
 * template's own row and then activates or refreshes the module. The modules and the row tables
 * live in Private and keep their contents between calls, so a module's first successful activation
 * is remembered and later calls only refresh it; the letterhead module is activated anew each
 * time.
 */
#include "uFO_VorlagenBeispieldaten.h"

#include "reporting/documents/VorgangsdruckPipelines.h"
#include "reporting/documents/uFO_BriefpapierDM.h"
#include "reporting/documents/uFO_VorgangsdruckDM.h"
#include "reporting/documents/uUN_Vorgangsdruck.h"
#include "reporting/lists/uFO_ListendruckDM.h"
#include "reporting/uUN_Reportvorlagen.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TypUmwandlungsroutinen.h"
#include "documents/model/DocumentKindTraits.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/db/FbQuery.h"
#include "platform/memtable/MemDatabase.h"
#include "platform/memtable/MemTable.h"
#include "platform/report/Report.h"

namespace ferolt::workshop {

using ferolt::reporting::TFO_BriefpapierDM;
using ferolt::reporting::TFO_ListendruckDM;
using ferolt::reporting::TFO_VorgangsdruckDM;
using ferolt::reporting::VorgangsdruckPipelines;

struct TVorlagenBeispieldaten::Private
{
    Private(report::Report &r, const QString &zusatz)
        : report(r), vorgang(zusatz), papier(zusatz), liste(zusatz), vorlagenzeile(zusatz),
          listenzeile(QStringLiteral("Listenvorlage") + zusatz, speicher)
    {
    }
    // The working report offers the pipelines of the module in use only: the modules share
    // user names ("Ansprechpartner", "Lieferbedingung").
    template <class Modul> void anbieten(const Modul &m)
    {
        // The report is emptied first, so switching from a document to a list leaves no pipeline
        // of the earlier module behind.
        for (report::DataPipeline *p : report.pipelines())
            report.removePipeline(p);
        m.PipelinesRegistrieren(report);
    }
    report::Report &report;
    TFO_VorgangsdruckDM vorgang;
    TFO_BriefpapierDM papier;
    TFO_ListendruckDM liste;
    // Hold the template, letterhead or list row the modules get as their data source.
    VorgangsdruckPipelines vorlagenzeile;
    // Must stay declared before listenzeile, whose constructor takes it: members are built in the
    // order of declaration and destroyed in reverse.
    memtable::MemDatabase speicher;
    memtable::MemTable listenzeile;
    // Set only after the activation went through. If it throws, the flag stays false and the next
    // call activates again instead of refreshing a half-prepared module.
    bool vorgangAktiv = false, listeAktiv = false;
};

namespace {

// The kind's first document as the sample; 0 without one.
std::int32_t beispielVorgang(db::FbTransaction *t, int vorgangsArt)
{
    const auto *traits = ferolt::documents::VorgangsArtTraits(ferolt::documents::TVorgangsArt(vorgangsArt));
    // An unknown kind or one without a head table counts as having no sample, just like an empty
    // table.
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
    // Searches the forward mapping instead of keeping a second table, so the two can't drift
    // apart. A result of -1 tells Aktualisieren that it has a list or a letterhead.
    for (int v = 0; v <= 8; ++v)
        if (VorgangsArtZuReportArt(v) == Art)
            return v;
    return -1;
}

TVorlagenBeispieldaten::TVorlagenBeispieldaten(report::Report &Report, const QString &NamensZusatz)
    : d(std::make_unique<Private>(Report, NamensZusatz))
{
    // Documents are offered from the start, before any call of Aktualisieren.
    d->anbieten(d->vorgang);
}

TVorlagenBeispieldaten::~TVorlagenBeispieldaten() = default;

TFO_VorgangsdruckDM &TVorlagenBeispieldaten::Vorgangsdruck() const { return d->vorgang; }
TFO_BriefpapierDM &TVorlagenBeispieldaten::Briefpapier() const { return d->papier; }
TFO_ListendruckDM &TVorlagenBeispieldaten::Listendruck() const { return d->liste; }

// Returns the ID of the sample document. 0 means there is none, which covers lists, letterheads, a
// missing database and a failure alike.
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
    // The own transaction serves only the reads in this function and ends with it. The modules are
    // handed Transaktion instead, even when it is null, so they never hold a pointer to a local
    // object.
    db::FbTransaction *t = Transaktion ? Transaktion : &eigene;
    std::int32_t beispiel = 0;
    try {
        const int vorgangsArt = VorgangsArtDerReportArt(Art);
        if (vorgangsArt >= 0) {
            d->anbieten(d->vorgang);
            // A document named by the caller takes precedence over the first one of the kind.
            beispiel = VorgangsID > 0 ? VorgangsID : beispielVorgang(t, vorgangsArt);
            // Read before the module runs, since this table is the data source it gets on
            // activation; later refreshes find the new row in it.
            d->vorlagenzeile.DruckvorlageLesen(t, VorlagenID);
            d->papier.AllePipelinesAusblenden();
            if (!d->vorgangAktiv)
                d->vorgang.Aktivieren(Transaktion, beispiel, VorlagenID, vorgangsArt, Art,
                                      d->vorlagenzeile.Tabelle(VorgangsdruckPipelines::Druckvorlage));
            else
                d->vorgang.Aktualisieren(beispiel, VorlagenID, vorgangsArt, Art);
            d->vorgangAktiv = true;
            // The working template's language may differ from its saved row (changed in the dialog).
            TReportvorlage *v = d->vorgang.pub_Vorgangsdruck()->vdVorgangsDruckvorlagen->AktuelleReportvorlage();
            if (v && Sprache != spAlle && v->rpvSprache != Sprache) {
                // Put into the module's template object only, not into the row. The pipelines were
                // prepared for the saved language, so they are prepared once more.
                v->rpvSprache = Sprache;
                d->vorgang.VerfuegbarePipelinesAufbereiten_Vorgangsdruck(true, true);
            }
        } else if (Art != repaBriefpapierDruckvorlagen && Art != repaBriefpapierListen) {
            // A list: its evaluation as its row names it.
            d->anbieten(d->liste);
            reporting::ZeileInTabelleLesen(t, QStringLiteral("BAS_REPORTING_LISTS"), VorlagenID, d->listenzeile);
            // Without a row, both evaluation values fall back to 0.
            const bool zeile = d->listenzeile.isOpen() && !d->listenzeile.isEmpty();
            const auto datenArt = IntZuAuswertungsDatenArt(zeile ? d->listenzeile.field(QStringLiteral("STATISTIC_TYPE")).asInteger() : 0);
            const auto auswertung = IntZuAuswertungsArt(zeile ? d->listenzeile.field(QStringLiteral("STATISTIC_SUBTYPE")).asInteger() : 0);
            if (!d->listeAktiv)
                d->liste.Aktivieren(Transaktion, VorlagenID, datenArt, auswertung, Art, &d->listenzeile, false);
            else
                d->liste.Aktualisieren(datenArt, auswertung, Art);
            d->listeAktiv = true;
        } else {
            d->anbieten(d->papier);
            d->vorlagenzeile.BriefpapierLesen(t, VorlagenID);
            d->vorgang.AllePipelinesAusblenden();
            d->papier.Aktivieren(Transaktion, Art, VorlagenID, d->vorlagenzeile.Tabelle(VorgangsdruckPipelines::Briefpapier), true);
        }
    } catch (const std::exception &) {
        // The sample may have been found before the failure; it is cleared so that the caller
        // doesn't take it for a loaded one.
        beispiel = 0;
    }
    // A caller's transaction is left alone; only the own one is ended here.
    if (!Transaktion && eigene.isActive())
        eigene.commit();
    return beispiel;
}

} // namespace ferolt::workshop
