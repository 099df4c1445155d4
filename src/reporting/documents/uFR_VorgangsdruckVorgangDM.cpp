/*
 * Holds the data and report side of printing one business document and the free functions that own
 * the single module and its single frame. Vorbereiten builds the templates, document data and
 * output object for an order and loads the report file with its letterhead; NeuAusrichten points
 * the same objects at another document and leaves loading to the listener of its event. During a
 * run, the page events read the module's state to switch the letterhead, set header and footer
 * heights and add the pro-forma notice. The module must therefore outlive both the frame and any
 * run.
 */
#include "uFR_VorgangsdruckVorgangDM.h"

#include "VorgangsdruckPipelines.h"
#include "uFR_VorgangsdruckVorgang01.h"
#include "uUN_Briefpapier.h"
#include "uUN_ExportAusgabeVorgang.h"
#include "uUN_Vorgangsdruck.h"
#include "uUN_VorgangsdruckVorgang.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TypUmwandlungsroutinen.h"
#include "01_Stammdaten/01_Kontaktverwaltung/ContactOutputServices.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_AusgabeEinstellungen.h"
#include "documents/model/DocumentKindTraits.h"
#include "documents/model/uUN_RechnungsAbfragen.h"
#include "documents/processing/uUN_VorgangsVerarbeitung_Abfragen.h"
#include "platform/db/FbQuery.h"
#include "platform/format/NumberFormat.h"
#include "platform/memtable/MemTable.h"
#include "platform/report/Band.h"
#include "platform/report/DataDictionary.h"
#include "platform/report/DataPipeline.h"
#include "platform/report/Report.h"
#include "platform/report/ReportRun.h"
#include "platform/report/SubReport.h"
#include "platform/report/TextComponents.h"
#include "reporting/uFO_ReportingDM.h"
#include "reporting/uUN_ReportingRoutinen.h"
#include "reporting/uUN_Reportvorlagen.h"
#include "reporting/uUN_Reportvorlage.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>

namespace ferolt::reporting {

namespace {

// Owner of the one module. It returns a reference to the unique_ptr so that the functions at the
// end of the file can create, hand out and reset the same instance. It stays empty until
// VorgangsdruckVorgangDatenmodulErzeugen is called.
std::unique_ptr<TFR_VorgangsdruckVorgangDM> &druckDatenmodul()
{
    static std::unique_ptr<TFR_VorgangsdruckVorgangDM> m;
    return m;
}

// The frame belongs to its Qt parent, so this is only a QPointer: it turns null by itself when the
// panel is destroyed together with the frame, and no dangling pointer remains.
QPointer<QWidget> &frame()
{
    static QPointer<QWidget> f;
    return f;
}

// Refuses in every unclear case: a kind above 8, a kind without traits and an unset rights service
// all give false. Only an explicit yes from the service for the right that the kind's traits name
// gives true.
bool rechtErteilt(std::uint8_t art, const char *aktion)
{
    const documents::DocumentKindTraits *t = art <= 8 ? documents::VorgangsArtTraits(documents::TVorgangsArt(art)) : nullptr;
    const auto &erteilt = gridAktionsDienste().rechtErteilt;
    return t && erteilt && erteilt(t->Recht(aktion));
}

// The letterhead sub-report on the page-style band (the last with tag 1), or none.
report::SubReport *briefpapierUnterbericht(report::Report &r, int Tag = 1)
{
    report::Band *stil = r.band(report::Band::PageStyle);
    if (!stil)
        return nullptr;
    report::SubReport *gefunden = nullptr;
    for (report::Component *c : stil->componentList())
        if (auto *s = qobject_cast<report::SubReport *>(c); s && s->tag() == Tag)
            gefunden = s;
    return gefunden;
}

// Tag of the letterhead's second page (the following pages), beside page 1's tag 1.
constexpr int FolgeseitenTag = 2;

} // namespace

// Looks up the word by kind (row) and language (column), so the row order must match the kind
// numbers 0 to 8. Kind 3 in French reads namen[3][2] and gives "Facture". A kind above 8 gives an
// empty string instead of reading past the table.
QString VorgangsArtNameFuerExport(std::uint8_t VorgangsArt, TSprache Sprache)
{
    static const char *const namen[9][5] = {
        {"Angebot", "Offer", "Offre", "Oferta", "Fine"},
        {"Auftrag", "Order", "Commande", "Orden", "Ordine"},
        {"Lieferschein", "Delivery", "Bon de livraison", "Entrega", "Consegna"},
        {"Rechnung", "Invoice", "Facture", "Factura", "Conto"},
        {"Gutschrift", "Credit", "L'avis de crédit", "De crédito", "Credito"},
        {"Mahnung", "Dunning", "Rappel", "Recordatorio", "Promemoria"},
        {"Brief", "Letter", "Lettres", "Cartas", "Lettere"},
        {"Bestellung", "Purchase", "Commandez", "Orden", "Ordine"},
        {"Preisanfrage", "Price inquiry", "Preisanfrage", "Preisanfrage", "Preisanfrage"},
    };
    if (VorgangsArt > 8)
        return QString();
    int spalte = 0;
    switch (Sprache) {
    case spEnglisch: spalte = 1; break;
    case spFranzoesisch: spalte = 2; break;
    case spSpanisch: spalte = 3; break;
    case spItalienisch: spalte = 4; break;
    default: break; // German, and language 0 too
    }
    return QString::fromUtf8(namen[VorgangsArt][spalte]);
}

// Members are destroyed in reverse order, so the second-page template and the pipelines go before
// the reports they work on. Keep the reports declared first.
struct TFR_VorgangsdruckVorgangDM::Private
{
    report::Report vorgang;
    report::Report fehlendeDaten;
    // Not owned here: it points at the memo that FehlendeDatenReportAufbauen returned for the
    // fehlendeDaten report.
    report::Memo *hinweis = nullptr;
    VorgangsdruckPipelines pipelines;
    // The letterhead's second-page file, loaded into its own sub-report when the row names one.
    std::unique_ptr<TReportvorlage> folgeseite;
};

// Leaves the module usable without a document: pipelines registered, page events hooked and the
// hint report built. Document, templates and output object stay null until Vorbereiten, which is
// why many methods below test VorgangsdruckVorgang first.
TFR_VorgangsdruckVorgangDM::TFR_VorgangsdruckVorgangDM() : d(std::make_unique<Private>())
{
    d->vorgang.setName(QStringLiteral("ppReportVorgang"));
    d->vorgang.setDataPipeline(QStringLiteral("Vorgangskopfdaten"));
    d->pipelines.Registrieren(d->vorgang);
    AktionenNachLadenDesReportsDurchfuehren();
    d->hinweis = FehlendeDatenReportAufbauen(d->fehlendeDaten, QStringLiteral("ppReportFehlendeDaten"), 40000, 0, 10000, 0, 20000);
}

TFR_VorgangsdruckVorgangDM::~TFR_VorgangsdruckVorgangDM()
{
    // The output object and the templates refer to the reports; they go first.
    pub_ExportAusgabeVorgang.reset();
    // These resets run in the destructor body, while d and its reports still exist, so the order
    // does not depend on how the members are declared in the class.
    pub_BriefpapierDruckvorlage.reset();
    pub_VorgangsDruckvorlage.reset();
    VorgangsdruckVorgang.reset();
}

report::Report &TFR_VorgangsdruckVorgangDM::ppReportVorgang() const { return d->vorgang; }
report::Report &TFR_VorgangsdruckVorgangDM::ppReportFehlendeDaten() const { return d->fehlendeDaten; }
report::Memo &TFR_VorgangsdruckVorgangDM::ppMemoHinweisFehlendeDaten() const { return *d->hinweis; }
VorgangsdruckPipelines &TFR_VorgangsdruckVorgangDM::Pipelines() const { return d->pipelines; }

// Shared by Vorbereiten and NeuAusrichten, so both start from the same set of order values.
// Everything is overwritten, including flags left over from the previous document.
void TFR_VorgangsdruckVorgangDM::auftragUebernehmen(const TVorgangsdruckAuftrag &a)
{
    pub_SchreibschutzAktiv = a.Schreibschutz;
    ZuVerwendendeVorgangsArt = a.VorgangsArt;
    ZuVerwendendeVorgangsID = a.VorgangsID;
    pub_VorgangBereitsAusgegeben = a.VorgangBereitsAusgegeben;
    pub_ProformaVorgaengeEnthalten = a.ProformaVorgaengeEnthalten;
    pub_RechnungslimitHinweisAnzeigen = a.RechnungslimitHinweisAnzeigen;
    pub_RechnungsLimitBetrag = a.RechnungslimitBetrag;
    pub_AusgabeWegenLeererVorgaengeNichtMoeglich = a.AusgabeWegenLeererVorgaengeNichtMoeglich;
    // A credit note continuing a chain of another kind (an invoice's positions) corrects that document.
    priv_GutschriftAlsKorrekturrechnung =
        a.VorgangsArt == 4 && a.VorgangsID > 0 && documents::IstGutschriftKorrekturrechnung(a.Transaktion, a.VorgangsID) ? 1 : 0;
    // Has to come last: the default is derived from the kind and the already-output flag that were
    // copied above.
    proformaVorbelegen();
}

// Chooses the starting value of the pro-forma option from the configuration. An invoice (kind 3)
// not yet put out, with prdAktiviert set, starts as pro-forma; the same invoice after its output
// starts as a normal print. Kind 4 follows pgdAktiviert, and all other kinds, as well as a missing
// configuration, give false.
void TFR_VorgangsdruckVorgangDM::proformaVorbelegen()
{
    TGlobal *g = Global();
    TKonfiguration *k = g ? g->glKonfiguration.get() : nullptr;
    pub_ProformaDruck = false;
    if (pub_VorgangBereitsAusgegeben || !k)
        return;
    if (ZuVerwendendeVorgangsArt == 3)
        pub_ProformaDruck = k->ProformaRechnungsdruck()->prdAktiviert;
    else if (ZuVerwendendeVorgangsArt == 4)
        pub_ProformaDruck = k->ProformaGutschriftenDruck()->pgdAktiviert;
}

// Must run again whenever pub_ProformaDruck changes or a new output object is made, because that
// object keeps its own copy of the flag. Without an output object there is nothing to transfer.
void TFR_VorgangsdruckVorgangDM::ProformaFlagUebertragen()
{
    // Each document's own pro-forma state decides its history entry.
    if (pub_ExportAusgabeVorgang)
        pub_ExportAusgabeVorgang->eavProformaAusgabe = pub_ProformaDruck;
}

// Turns an entry of the preview list into an order. Fields not set here, such as the template and
// letterhead IDs, keep the defaults of the struct.
TVorgangsdruckAuftrag TVorgangsdruckAuftrag::ZuEintrag(db::FbTransaction *Transaktion, const TVorschauVorgaenge &e)
{
    TVorgangsdruckAuftrag a;
    a.Transaktion = Transaktion;
    a.VorgangsArt = e.Art;
    a.VorgangsID = e.ID;
    a.Schreibschutz = e.SchreibGeschuetzt;
    a.VorgangBereitsAusgegeben = e.Ausgegeben;
    // Decided by the kind alone: any invoice or credit note counts, whatever its own pro-forma
    // state is.
    a.ProformaVorgaengeEnthalten = e.Art == 3 || e.Art == 4;
    a.RechnungslimitBetrag = e.RechnungslimitBetrag;
    a.RechnungslimitHinweisAnzeigen = e.RechnungslimitHinweisAnzeigen;
    return a;
}

// Full set-up for a document, also when another one was prepared before: templates, document
// object and output object are all made anew. The order of the steps matters, since data can be
// fetched only once VorgangsdruckVorgang exists, and the letterhead goes on only after the report
// file has loaded.
void TFR_VorgangsdruckVorgangDM::Vorbereiten(const TVorgangsdruckAuftrag &a)
{
    pub_FehlerBeimLaden = false;
    ZuVerwendendeTransaktion = a.Transaktion;
    // -1 means that no height is known. The page start checks for it before it uses a reserved
    // height.
    pub_HoeheDesKopfbereichesNachDemLaden = pub_HoeheDesFussbereichesNachDemLaden = -1;
    priv_FuersBriefpapierZuReservierendeHoeheDesKopfbereiches = priv_FuersBriefpapierZuReservierendeHoeheDesFussbereiches = -1;
    // Determined before the template lists are searched, because the letterhead check and both
    // template choices below depend on the language.
    ZuVerwendendeSprache = DruckspracheZuVorgangErmitteln(a.Transaktion, a.VorgangsArt, a.VorgangsID);
    auftragUebernehmen(a);

    pub_ExportAusgabeVorgang.reset();
    pub_VorgangsDruckvorlage = std::make_unique<TReportvorlage>(VorgangsArtZuReportArt(a.VorgangsArt));
    pub_VorgangsDruckvorlage->ReportZuweisen(&d->vorgang);
    pub_BriefpapierDruckvorlage = std::make_unique<TReportvorlage>(repaBriefpapierDruckvorlagen);

    // The reporting module may be missing; the document object is then made with a null
    // dictionary.
    TFO_ReportingDM *reporting = ReportingDatenmodulBereitstellen(ZuVerwendendeTransaktion);
    VorgangsdruckVorgang = std::make_unique<TVorgangsdruckVorgang>(ZuVerwendendeTransaktion, a.VorgangsArt, a.VorgangsID,
                                                                   reporting ? &reporting->ppDataDictionaryMain() : nullptr);
    TVorgangsdruck &druck = *VorgangsdruckVorgang->vdvVorgangsdruck;
    druck.AliasesEinlesen();
    // True only if the list could be read and also holds a template for this kind. The letterhead
    // flag further down works the same way but asks by language, so a change of language can
    // change it while the kind stays the same.
    VorgangsDruckvorlagenGefunden = druck.vdVorgangsDruckvorlagen->VorlagenEinlesen(ZuVerwendendeTransaktion, vkVorgangsDruckvorlagen) == 0
                                    && druck.vdVorgangsDruckvorlagen->ExistierenVorgangsDruckvorlagenZuVorgangsArt(a.VorgangsArt);
    TReportvorlagen &papiere = *VorgangsdruckVorgang->vdvBriefpapier->bfpBriefpapierVorlagen;
    BriefpapierDruckvorlagenGefunden = papiere.VorlagenEinlesen(ZuVerwendendeTransaktion, vkBriefpapierDruckvorlagen) == 0
                                       && papiere.ExistierenBriefpapierDruckvorlagenZuSprache(ZuVerwendendeSprache);

    pub_ExportAusgabeVorgang = std::make_unique<TExportAusgabeVorgang>(&d->vorgang);
    // The output object was just made and does not know the pro-forma state that
    // auftragUebernehmen chose.
    ProformaFlagUebertragen();
    DatenHolen();
    if (VorgangsDruckvorlagenGefunden) {
        // 0 asks for no particular template and leaves the choice to the document object.
        // NeuAusrichten passes the ID from the order in the same place.
        druck.ZuVerwendendeVorgangsDruckvorlageErmitteln(0, ZuVerwendendeSprache);
        const TReportvorlage *v = druck.vdVorgangsDruckvorlagen->AktuelleReportvorlage();
        // The row is read for the template actually chosen, and with ID 0 if the choice found
        // none.
        pub_DatenDerVorgangsDruckvorlageZuIDHolen(v ? v->ID() : 0);
        VerfuegbarePipelinesAufbereiten_Druckvorlagen(true, true);
    }
    if (BriefpapierDruckvorlagenGefunden) {
        VorgangsdruckVorgang->ZuVerwendendeBriefpapierDruckvorlageErmitteln(0, ZuVerwendendeSprache);
        VerfuegbarePipelinesAufbereiten_Briefpapier(true, true);
        const TReportvorlage *b = papiere.AktuelleReportvorlage();
        pub_DatenDerBriefpapierDruckvorlageZuIDHolen(b ? b->ID() : 0);
    }
    AktionenNachLadenDesReportsDurchfuehren();
    // The report file comes first, because loading it records the header and footer heights that
    // the letterhead code later falls back to. If it fails, the letterhead is not tried at all and
    // pub_FehlerBeimLaden tells the caller.
    if (VorgangsDruckvorlagenGefunden) {
        if (pub_VorgangsReportNeuLaden() != 0)
            pub_FehlerBeimLaden = true;
        // A letterhead that does not load is taken off again, as the frame does on a change.
        else if (BriefpapierDruckvorlagenGefunden && BriefpapierHinzuschaltenUndLaden() < 0)
            BriefpapierEntfernen();
    }
}

// Cheaper than Vorbereiten: the template lists, the output object and the transaction from the
// first preparation are kept, and only what depends on the document is determined again. No report
// file is loaded here; that is left to the event's receiver.
void TFR_VorgangsdruckVorgangDM::NeuAusrichten(const TVorgangsdruckAuftrag &a)
{
    // Nothing has been prepared yet, so the full path runs instead. The refresh event is not fired
    // in this case.
    if (!VorgangsdruckVorgang)
        return Vorbereiten(a);
    auftragUebernehmen(a);
    // A template chosen in the order brings its own language; otherwise the document decides. With
    // DruckvorlagenID 0 the language is that of the document, with DruckvorlagenID 12 it is that
    // of template 12.
    ZuVerwendendeSprache = a.DruckvorlagenID < 1
                               ? DruckspracheZuVorgangErmitteln(ZuVerwendendeTransaktion, a.VorgangsArt, a.VorgangsID)
                               : SpracheDerDruckvorlageErmitteln(ZuVerwendendeTransaktion, a.DruckvorlagenID, vkVorgangsDruckvorlagen);
    TVorgangsdruck &druck = *VorgangsdruckVorgang->vdvVorgangsdruck;
    druck.vdAktuelleVorgangsID = a.VorgangsID;
    // Whether templates exist depends on the kind, so the flag is determined again only when the
    // kind changes. Moving from one invoice to the next keeps it.
    if (druck.vdAktuelleVorgangsArt != a.VorgangsArt) {
        druck.vdAktuelleVorgangsArt = documents::TVorgangsArt(a.VorgangsArt);
        VorgangsDruckvorlagenGefunden = druck.vdVorgangsDruckvorlagen->ExistierenVorgangsDruckvorlagenZuVorgangsArt(a.VorgangsArt);
    }
    ProformaFlagUebertragen();
    // Without a template there is nothing to print, so no data is fetched and the pipelines are
    // hidden. The event below still fires, so that the listener learns of the new document here
    // too.
    if (!VorgangsDruckvorlagenGefunden) {
        AllePipelinesAusblenden();
    } else {
        DatenHolen();
        druck.ZuVerwendendeVorgangsDruckvorlageErmitteln(a.DruckvorlagenID, ZuVerwendendeSprache);
        const TReportvorlage *v = druck.vdVorgangsDruckvorlagen->AktuelleReportvorlage();
        pub_DatenDerVorgangsDruckvorlageZuIDHolen(v ? v->ID() : 0);
        TReportvorlagen &papiere = *VorgangsdruckVorgang->vdvBriefpapier->bfpBriefpapierVorlagen;
        // Asked on every re-target, since the language may have changed even if the kind did not.
        BriefpapierDruckvorlagenGefunden = papiere.ExistierenBriefpapierDruckvorlagenZuSprache(ZuVerwendendeSprache);
        VorgangsdruckVorgang->ZuVerwendendeBriefpapierDruckvorlageErmitteln(a.BriefpapierID, ZuVerwendendeSprache);
        VerfuegbarePipelinesAufbereiten_Druckvorlagen(true, true);
        VerfuegbarePipelinesAufbereiten_Briefpapier(true, true);
    }
    // Fired last, so that the receiver finds language, data and current templates already switched
    // when it loads and shows the report.
    if (VorgangsdruckAktualisierungsEvent)
        VorgangsdruckAktualisierungsEvent(this, a.VorgangsArt, a.VorgangsID, ZuVerwendendeSprache);
}

// Fills the pipelines for the current document, with pub_ProformaDruck as it stands at the time of
// the call. Before Vorbereiten has made the document object this does nothing, and the result is 0
// in that case too.
std::uint8_t TFR_VorgangsdruckVorgangDM::DatenHolen()
{
    if (VorgangsdruckVorgang)
        d->pipelines.DatenHolen(*VorgangsdruckVorgang->vdvVorgangsdruck, VorgangsdruckVorgang->vdvBriefpapier.get(),
                                pub_ProformaDruck);
    return 0;
}

void TFR_VorgangsdruckVorgangDM::AllePipelinesAusblenden() { d->pipelines.AlleVerbergen(); }

// Like its letterhead counterpart below, it does nothing without a document object and returns 0
// either way, so the result does not tell whether anything was prepared.
std::uint8_t TFR_VorgangsdruckVorgangDM::VerfuegbarePipelinesAufbereiten_Druckvorlagen(bool Sichtbarkeit, bool Aliases)
{
    if (VorgangsdruckVorgang)
        d->pipelines.DruckvorlagenPipelinesAufbereiten(*VorgangsdruckVorgang->vdvVorgangsdruck, Sichtbarkeit, Aliases);
    return 0;
}

std::uint8_t TFR_VorgangsdruckVorgangDM::VerfuegbarePipelinesAufbereiten_Briefpapier(bool Sichtbarkeit, bool Aliases)
{
    if (VorgangsdruckVorgang)
        d->pipelines.BriefpapierPipelinesAufbereiten(*VorgangsdruckVorgang->vdvBriefpapier, Sichtbarkeit, Aliases);
    return 0;
}

std::int8_t TFR_VorgangsdruckVorgangDM::pub_DatenDerVorgangsDruckvorlageZuIDHolen(std::int32_t ID)
{
    d->pipelines.DruckvorlageLesen(ZuVerwendendeTransaktion, ID);
    return 0;
}

// Has to run for the current letterhead before it is layered: briefpapierLayern takes the reserved
// header and footer heights from the row read here.
std::int8_t TFR_VorgangsdruckVorgangDM::pub_DatenDerBriefpapierDruckvorlageZuIDHolen(std::int32_t ID)
{
    d->pipelines.BriefpapierLesen(ZuVerwendendeTransaktion, ID);
    return 0;
}

// Loads the file of the current template into the document report. Returns 0 on success, -1 if
// there is no template or its file is missing, and -2 if loading threw. On -1 the report stays
// untouched. pub_FehlerBeimLaden is cleared on success but not set here; Vorbereiten does that
// from the result.
std::int8_t TFR_VorgangsdruckVorgangDM::pub_VorgangsReportNeuLaden()
{
    const TReportvorlage *v = VorgangsdruckVorgang ? VorgangsdruckVorgang->vdvVorgangsdruck->vdVorgangsDruckvorlagen->AktuelleReportvorlage()
                                                   : nullptr;
    const QString datei = v ? DruckvorlagenDateinameMitPfadBilden(v->DateiNameSeite1(), v->ReportArt()) : QString();
    if (datei.isEmpty() || !QFileInfo(datei).isFile())
        return -1;
    // The template object is made for one ReportArt, so a template of another one needs a new
    // object, which must then be bound to the report again. Otherwise the existing object is
    // reused.
    if (!pub_VorgangsDruckvorlage || pub_VorgangsDruckvorlage->ReportArt() != v->ReportArt()) {
        pub_VorgangsDruckvorlage = std::make_unique<TReportvorlage>(v->ReportArt());
        pub_VorgangsDruckvorlage->ReportZuweisen(&d->vorgang);
    }
    pub_VorgangsDruckvorlage->MetadatenUebernehmen(*v);
    try {
        pub_VorgangsDruckvorlage->VorlageLaden(datei);
    } catch (const std::exception &e) {
        MeldungFehler(QString::fromUtf8(e.what()));
        return -2;
    }
    AktionenNachLadenDesReportsDurchfuehren();
    // The file carries the language it was designed in; the print language decides.
    ReportSpracheSetzen();
    pub_FehlerBeimLaden = false;
    // The reserved heights belonged to the letterhead layered before this load. They stay at -1
    // until briefpapierLayern reads them again.
    priv_FuersBriefpapierZuReservierendeHoeheDesKopfbereiches = priv_FuersBriefpapierZuReservierendeHoeheDesFussbereiches = -1;
    const report::Band *kopf = d->vorgang.band(report::Band::Header);
    const report::Band *fuss = d->vorgang.band(report::Band::Footer);
    // Kept as the file defines them, because the page start changes the band heights while
    // printing. These values are what it and BriefpapierEntfernen go back to. A missing band is
    // recorded as -1.
    pub_HoeheDesKopfbereichesNachDemLaden = kopf ? kopf->height() : -1;
    pub_HoeheDesFussbereichesNachDemLaden = fuss ? fuss->height() : -1;
    return 0;
}

// The case numbers are codes returned by SpracheZuReportSprache, so they must be changed together
// with that function. A code without a case sets "Default".
void TFR_VorgangsdruckVorgangDM::ReportSpracheSetzen()
{
    switch (SpracheZuReportSprache(ZuVerwendendeSprache)) {
    case 3: d->vorgang.setLanguage(QStringLiteral("English")); break;
    case 4: d->vorgang.setLanguage(QStringLiteral("French")); break;
    case 9: d->vorgang.setLanguage(QStringLiteral("Spanish")); break;
    case 6: d->vorgang.setLanguage(QStringLiteral("Italian")); break;
    case 5: d->vorgang.setLanguage(QStringLiteral("German")); break;
    default: d->vorgang.setLanguage(QStringLiteral("Default")); break;
    }
}

// Reads the contact from the document header already in memory, without a query. It gives 0 while
// the table is closed or has no CONTACTID field.
std::int32_t TFR_VorgangsdruckVorgangDM::KontaktID() const
{
    memtable::MemTable &kopf = *d->pipelines.Tabelle(VorgangsdruckPipelines::Kopf);
    const auto *f = kopf.isOpen() ? kopf.findField(QStringLiteral("CONTACTID")) : nullptr;
    return f ? f->asInteger() : 0;
}

// Builds the name in steps: kind, then number or date, then contact name and contact number. An
// English invoice with number 1001, NAME1 "Sample" and CONTACTNO 55 becomes "Invoice No. 1001,
// Sample (55)". Parts whose table is closed or whose field is missing are left out. No path or
// extension is added.
QString TFR_VorgangsdruckVorgangDM::pub_DateinamenFuerDenExportZusammensetzen() const
{
    QString name = VorgangsArtNameFuerExport(ZuVerwendendeVorgangsArt, ZuVerwendendeSprache);
    const TSprache s = ZuVerwendendeSprache;
    memtable::MemTable &kopf = *d->pipelines.Tabelle(VorgangsdruckPipelines::Kopf);
    if (kopf.isOpen()) {
        QString nummer;
        processing::HoleVorgangsNummernFeldname(documents::TVorgangsArt(ZuVerwendendeVorgangsArt), nummer);
        // Kinds with a number field take the number, and those without one take the letter date.
        // If a number field is named but not in the table, neither is added.
        if (!nummer.isEmpty() && kopf.findField(nummer)) {
            const QString wort = s == spEnglisch || s == spItalienisch ? QStringLiteral("No.")
                                 : s == spFranzoesisch || s == spSpanisch ? QStringLiteral("N.")
                                                                          : QStringLiteral("Nr.");
            // Trimming removes the blank at the front when the kind has no name and the one at the
            // end when the number is empty.
            name = (name + QLatin1Char(' ') + wort + QLatin1Char(' ') + kopf.findField(nummer)->asString()).trimmed();
        } else if (nummer.isEmpty() && kopf.findField(QStringLiteral("LETTER_DATE"))) {
            const QString wort = s == spEnglisch ? QStringLiteral("from")
                                 : s == spFranzoesisch ? QStringLiteral("du")
                                 : s == spSpanisch ? QStringLiteral("desde")
                                 : s == spItalienisch ? QStringLiteral("dal")
                                                      : QStringLiteral("vom");
            const QDate datum = kopf.findField(QStringLiteral("LETTER_DATE"))->value().toDate();
            name = (name + QLatin1Char(' ') + wort + QLatin1Char(' ') + datum.toString(QStringLiteral("dd.MM.yyyy"))).trimmed();
        }
    }
    memtable::MemTable &kontakt = *d->pipelines.Tabelle(VorgangsdruckPipelines::Kontakt);
    if (kontakt.isOpen()) {
        if (const db::Field *n = kontakt.findField(QStringLiteral("NAME1"))) {
            const QString wert = n->asString();
            if (!wert.isEmpty())
                name += QStringLiteral(", ") + wert;
        }
        // Independent of the name above: a contact without NAME1 still gets its number in
        // brackets.
        if (const db::Field *nr = kontakt.findField(QStringLiteral("CONTACTNO")); nr && !nr->asString().isEmpty())
            name = (name + QStringLiteral(" (") + nr->asString() + QLatin1Char(')')).trimmed();
    }
    return name;
}

// Shows the missing-rights message itself, so callers only need to stop when the result is false.
bool TFR_VorgangsdruckVorgangDM::pub_AusgabeBenutzerrechtErteilt() const
{
    if (rechtErteilt(ZuVerwendendeVorgangsArt, "Ausgabe"))
        return true;
    MeldungFehlendeRechte();
    return false;
}

// Passing false for MeldungAnzeigen allows a silent test, for example to decide what to show
// without interrupting the user.
bool TFR_VorgangsdruckVorgangDM::pub_VorschauBenutzerrechtErteilt(bool MeldungAnzeigen) const
{
    if (rechtErteilt(ZuVerwendendeVorgangsArt, "VorschauAnzeigen"))
        return true;
    if (MeldungAnzeigen)
        MeldungFehlendeRechte();
    return false;
}

// Does not compare any amounts itself. Whether the limit is exceeded arrives with the order as
// pub_RechnungslimitHinweisAnzeigen. Without that flag, or with a limit of 0 or less, the output
// may go on without a question; otherwise only a yes from the user gives true.
bool TFR_VorgangsdruckVorgangDM::pub_RechnungslimitAuswertungInOrdnung() const
{
    if (pub_RechnungsLimitBetrag <= 0 || !pub_RechnungslimitHinweisAnzeigen)
        return true;
    const TGrundEinstellungen *g = AktiveGrundEinstellungen();
    // The configured format for totals is used if there is one; without settings or with an empty
    // format, the built-in one applies.
    const QString format = g && !g->AnzeigeFormatGesamtBetraege.isEmpty() ? g->AnzeigeFormatGesamtBetraege : QStringLiteral("#,0.00 €");
    return FrageJaNein(QStringLiteral("Das Limit für offene Rechnungen für diesen Kunden in Höhe von %1 wurde überschritten. Soll die "
                                      "Rechnung trotzdem ausgegeben werden?")
                           .arg(ferolt::format::formatFloat(format, pub_RechnungsLimitBetrag)),
                       QStringLiteral("Rechnungslimit..."))
           == ferolt::ui::ButtonYes;
}

// Relies on the flag from the order and does not examine the open documents itself. If they have
// changed since, a new order must be passed in before this answer is up to date.
bool TFR_VorgangsdruckVorgangDM::pub_AusgabeImZusammenhangMitLeerenVorgaengenMoeglich() const
{
    if (!pub_AusgabeWegenLeererVorgaengeNichtMoeglich)
        return true;
    MeldungHinweis(QStringLiteral(
        "Nach der Ausgabe muss eine automatische Speicherung aller in den Tabs geöffneten Vorgänge stattfinden.\r\n\r\n"
        "Mindestens einer der geöffneten Vorgänge enthält keine Angaben zum Nachnamen/Firmennamen und/oder keine Positionen.\r\n\r\n"
        "Da die Speicherung in so einem Zustand nicht möglich ist, ist auch die Ausgabe nicht möglich. Bitte vervollständigen Sie "
        "Ihre Angaben oder schließen Sie die Vorgangstabs mit fehlenden Angaben."));
    return false;
}

// Collects contact, document and product IDs, opens the document selection with them and hands the
// chosen files to the output object. Returns 0 also when the user cancels or there is no output
// object, and -2 if the products could not be read, in which case the selection does not open.
std::int8_t TFR_VorgangsdruckVorgangDM::pub_DokumentenAuswahlVornehmen(QString &Archiv)
{
    // Cleared first, so that no early return leaves the value of an earlier call behind.
    Archiv.clear();
    if (!pub_ExportAusgabeVorgang)
        return 0;
    TDokumentAuswahlOptionen o;
    o.Initialisieren();
    o.DokumentAuswahlAufrufStelle = daasVorgang;
    const documents::DocumentKindTraits *t = documents::VorgangsArtTraits(documents::TVorgangsArt(ZuVerwendendeVorgangsArt));
    TFO_HauptdatenModulDM *dm = TFO_HauptdatenModulDM::instance();
    if (t && dm) {
        // The IDs are bound, not pasted into the statement.
        auto k = dm->HoleFreieTEMPQuery(ZuVerwendendeTransaktion);
        // A table name cannot be a bound parameter, so it is put into the text from the kind's
        // traits; only the ID is bound.
        k->sql() << QStringLiteral("select CONTACTID from %1 where ID = :ID").arg(t->VorgangsKopfTabelle);
        k->param(QStringLiteral("ID")).setInteger(ZuVerwendendeVorgangsID);
        try {
            k->open();
            // A missing document or a failing query gives contact 0, which merely switches the
            // contact's documents off below. A failure while reading the products ends the method
            // instead.
            o.KontaktID = k->eof() ? 0 : k->field(QStringLiteral("CONTACTID")).asInteger();
        } catch (const std::exception &) {
            o.KontaktID = 0;
        }
    }
    o.KontaktDokumenteAnzeigen = o.KontaktID > 0;
    o.VorgangsArt = ZuVerwendendeVorgangsArt;
    o.VorgangsID = ZuVerwendendeVorgangsID;
    // Kinds without a positions table skip this step and offer no product documents.
    if (t && dm && !t->VorgangsPositionsTabelle.isEmpty()) {
        try {
            auto p = dm->HoleFreieTEMPQuery(ZuVerwendendeTransaktion);
            // Positions without a product are left out, and the grouping returns each product once
            // even if it stands on several positions.
            p->sql() << QStringLiteral("select PRODUCTID from %1").arg(t->VorgangsPositionsTabelle)
                     << QStringLiteral("where (%1 = :ID) and (PRODUCTID > 0)").arg(t->VorgangsIDFeldname)
                     << QStringLiteral("group by PRODUCTID");
            p->param(QStringLiteral("ID")).setInteger(ZuVerwendendeVorgangsID);
            for (p->open(); !p->eof(); p->next())
                o.ProduktIDs.push_back(p->field(QStringLiteral("PRODUCTID")).asInteger());
        } catch (const std::exception &) {
            return -2;
        }
    }
    o.ProduktDokumenteAnzeigen = !o.ProduktIDs.empty();
    QStringList dateien;
    // The earlier selection is replaced only by a confirmed, non-empty one; cancelling keeps the
    // files chosen before.
    if (contacts::contactOutputServices().DokumentenAuswahlAnzeigen(ZuVerwendendeTransaktion, o, dateien, Archiv) == 0 && !dateien.isEmpty())
        pub_ExportAusgabeVorgang->eavAusgewaehlteDokumente = dateien;
    return 0;
}

// Call it after pub_ProformaDruck has been set. It fetches only the document header again, since
// DatenHolen would read everything. Both parameters are ignored; kind and ID come from the
// document object.
void TFR_VorgangsdruckVorgangDM::pub_HauptdatenNachAenderungDerProformadruckoptionNeuHolen(std::int32_t, std::int32_t)
{
    if (!VorgangsdruckVorgang || !VorgangsDruckvorlagenGefunden) {
        AllePipelinesAusblenden();
        return;
    }
    TVorgangsdruck &druck = *VorgangsdruckVorgang->vdvVorgangsdruck;
    report::DataPipeline *kopf = d->pipelines.Pipeline(VorgangsdruckPipelines::Kopf);
    const std::uint8_t r = druck.HauptdatenZuVorgangHolen(d->pipelines.Tabelle(VorgangsdruckPipelines::Kopf), pub_ProformaDruck);
    // If the fetch fails, the header pipeline is hidden and the preparation of the others is
    // skipped.
    kopf->setVisible(r == 0);
    if (r == 0) {
        VerfuegbarePipelinesAufbereiten_Druckvorlagen(true, true);
        VerfuegbarePipelinesAufbereiten_Briefpapier(true, true);
    }
}

// Layers the current letterhead and remembers the ID of one that failed. If letterhead 7 has lost
// its file, the layering returns -1 and the ID becomes 7; on success or with no letterhead it
// becomes 0. After a negative result the caller must call BriefpapierEntfernen.
std::int8_t TFR_VorgangsdruckVorgangDM::BriefpapierHinzuschaltenUndLaden()
{
    const TReportvorlage *papier =
        VorgangsdruckVorgang ? VorgangsdruckVorgang->vdvBriefpapier->bfpBriefpapierVorlagen->AktuelleReportvorlage() : nullptr;
    const std::int8_t r = briefpapierLayern(papier);
    pub_IDDesNichtGeladenenBriefpapiers = r < 0 && papier ? papier->ID() : 0;
    return r;
}

// Puts the letterhead as a child report on the page-style band. Returns 0 when layered or when
// none is chosen, -1 for a missing file, -2 for a failed load, -4 for an exception while fitting
// the summary and -5 if the summary does not fit. Having no letterhead and -1 both return before
// the band is touched, so an earlier letterhead stays until it is removed. After -2 and -4 the new
// sub-report is still on the band.
std::int8_t TFR_VorgangsdruckVorgangDM::briefpapierLayern(const TReportvorlage *papier)
{
    const QString datei = papier ? DruckvorlagenDateinameMitPfadBilden(papier->DateiNameSeite1(), repaBriefpapierDruckvorlagen) : QString();
    // A chosen letterhead whose file is gone is not printed, so it is not recorded as used either.
    if (datei.isEmpty() || !QFileInfo(datei).isFile())
        return papier ? -1 : 0;
    report::Report &r = d->vorgang;
    report::Band *stil = r.band(report::Band::PageStyle);
    // The band is emptied before reuse. Otherwise the second-page sub-report of the previous
    // letterhead would still be found by its tag when the new one has no second page.
    if (stil)
        stil->components().clear();
    else
        stil = r.addBand(report::Band::PageStyle);
    auto *unter = stil->add<report::SubReport>();
    // Starts hidden; the page start decides for each page whether it shows. It finds the
    // sub-report by the tag set next.
    unter->setVisible(false);
    unter->setTag(1);
    unter->setPrintBehavior(report::SubReport::Child);
    if (!pub_BriefpapierDruckvorlage)
        pub_BriefpapierDruckvorlage = std::make_unique<TReportvorlage>(repaBriefpapierDruckvorlagen);
    pub_BriefpapierDruckvorlage->MetadatenUebernehmen(*papier);
    pub_BriefpapierDruckvorlage->ReportZuweisen(unter->childReport());
    try {
        pub_BriefpapierDruckvorlage->VorlageLaden(datei);
    } catch (const std::exception &e) {
        MeldungFehler(QString::fromUtf8(e.what()));
        return -2;
    }
    report::Report &b = *unter->childReport();
    // The letterhead lies where its own margins put it on the page.
    unter->setLeft(b.marginLeft());
    unter->setTop(b.marginTop());
    unter->setWidth(b.printableWidth());
    unter->setHeight(b.printableHeight());
    try {
        // The height left between the margins: a paper height of 297 with margins of 10 and 20
        // leaves 267. The letterhead's summary band has to fit into this space.
        const int verfuegbar = r.paperHeight() - r.marginTop() - r.marginBottom();
        QStringList verschoben;
        if (ZusammenfassungsbereichEinpassen(b.band(report::Band::Summary), verfuegbar, QStringLiteral(" des Briefpapiers"),
                                             verschoben)
            != 0) {
            // Removed right here, before the message. A caller that removes it again finds no band
            // and only resets the heights.
            BriefpapierEntfernen();
            MeldungHinweis(QStringLiteral("Das Briefpapier kann nicht geladen werden!"));
            return -5;
        }
        // Moved objects do not stop the letterhead from being used; the user is only asked to
        // check the new positions.
        if (!verschoben.isEmpty())
            MeldungHinweis(QStringLiteral("Folgende Objekte wurden verschoben:%1%2\r\nBitte überprüfen Sie, ob die Anpassungen "
                                          "korrekt sind%3.")
                               .arg(QStringLiteral("\r\n"), verschoben.join(QStringLiteral("\r\n")),
                                    // Spelled right (the old text read "ausgewählte Briefapier").
                                    QStringLiteral(", indem Sie das ausgewählte Briefpapier in der Drucklayout-Werkstatt "
                                                   "bearbeiten")));
    } catch (const std::exception &e) {
        MeldungFehler(QStringLiteral("Beim Speichern der Vorlage ist ein Fehler aufgetreten!\r\n\r\n") + QString::fromUtf8(e.what()));
        return -4;
    }
    // Comes only after the first page is in place. It returns nothing, because a second page that
    // is missing or fails does not make the letterhead fail.
    FolgeseiteLaden(*papier, *stil);
    priv_FuersBriefpapierZuReservierendeHoeheDesKopfbereiches = priv_FuersBriefpapierZuReservierendeHoeheDesFussbereiches = -1;
    memtable::MemTable &zeile = *d->pipelines.Tabelle(VorgangsdruckPipelines::Briefpapier);
    // Both heights are taken or neither. With a closed or empty row, or if one of the fields is
    // missing, they stay at -1 and the pages keep the heights of the document template.
    if (zeile.isOpen() && !zeile.eof()) {
        const db::Field *k = zeile.findField(QStringLiteral("TEMPLATE_HEADER_HEIGHT"));
        const db::Field *f = zeile.findField(QStringLiteral("TEMPLATE_FOOTER_HEIGHT"));
        if (k && f) {
            priv_FuersBriefpapierZuReservierendeHoeheDesKopfbereiches = BriefpapierReservierteHoehe(k->value());
            priv_FuersBriefpapierZuReservierendeHoeheDesFussbereiches = BriefpapierReservierteHoehe(f->value());
        }
    }
    return 0;
}

// Adds the letterhead's second-page file as another sub-report on the same band, told apart by its
// tag. A missing name or file is passed over without a message, while a file that fails to load is
// reported.
void TFR_VorgangsdruckVorgangDM::FolgeseiteLaden(const TReportvorlage &Papier, report::Band &Stil)
{
    const QString datei = Papier.DateiNameSeite2().trimmed().isEmpty()
                              ? QString()
                              : DruckvorlagenDateinameMitPfadBilden(Papier.DateiNameSeite2(), repaBriefpapierDruckvorlagen);
    // Without a second page the first one's rule decides on every page.
    if (datei.isEmpty() || !QFileInfo(datei).isFile())
        return;
    auto *unter = Stil.add<report::SubReport>();
    unter->setVisible(false);
    unter->setTag(FolgeseitenTag);
    unter->setPrintBehavior(report::SubReport::Child);
    // Kept in d because the template object must live as long as the sub-report it was loaded
    // into. A later letterhead with a second page replaces it.
    d->folgeseite = std::make_unique<TReportvorlage>(repaBriefpapierDruckvorlagen);
    d->folgeseite->MetadatenUebernehmen(Papier);
    d->folgeseite->ReportZuweisen(unter->childReport());
    try {
        d->folgeseite->VorlageLaden(datei);
    } catch (const std::exception &e) {
        // A broken second page leaves the first one on every page; the print goes on.
        d->folgeseite->ReportZuweisen(nullptr);
        // The template was detached just before, so that it does not keep pointing at the child
        // report of the deleted sub-report. Taking the component out also means the page start no
        // longer finds the second-page tag.
        delete Stil.components().take(unter);
        MeldungFehler(QString::fromUtf8(e.what()));
        return;
    }
    const report::Report &b = *unter->childReport();
    unter->setLeft(b.marginLeft());
    unter->setTop(b.marginTop());
    unter->setWidth(b.printableWidth());
    unter->setHeight(b.printableHeight());
}

// Takes the letterhead off and restores the header and footer heights of the loaded document
// template. It can be called without a letterhead; then only the heights are reset.
void TFR_VorgangsdruckVorgangDM::BriefpapierEntfernen()
{
    report::Report &r = d->vorgang;
    if (report::Band *stil = r.takeBand(report::Band::PageStyle)) {
        // Both templates let go of their child reports before the band holding them is deleted.
        // The template objects themselves stay for the next letterhead.
        if (pub_BriefpapierDruckvorlage)
            pub_BriefpapierDruckvorlage->ReportZuweisen(nullptr);
        if (d->folgeseite)
            d->folgeseite->ReportZuweisen(nullptr);
        delete stil;
    }
    priv_FuersBriefpapierZuReservierendeHoeheDesKopfbereiches = priv_FuersBriefpapierZuReservierendeHoeheDesFussbereiches = -1;
    BandHoeheSetzen(r, report::Band::Header, pub_HoeheDesKopfbereichesNachDemLaden);
    BandHoeheSetzen(r, report::Band::Footer, pub_HoeheDesFussbereichesNachDemLaden);
}

// The handlers capture this. That holds because the report lives in d and so does not outlast the
// module.
void TFR_VorgangsdruckVorgangDM::AktionenNachLadenDesReportsDurchfuehren()
{
    d->vorgang.setPageEvents([this](report::ReportRun &l) { ppReportVorgangStartPage(l); },
                             [this](report::ReportRun &l) { ppReportVorgangEndPage(l); });
}

// Runs before each page and sets everything that may differ from page to page: which letterhead
// file shows and how high header and footer are. Since the bands keep the values of the previous
// page, every path must set both heights.
void TFR_VorgangsdruckVorgangDM::ppReportVorgangStartPage(report::ReportRun &Lauf)
{
    report::Report &r = d->vorgang;
    TReportvorlage::VorgangsnummerFeldFuerProformadruckAnpassen(pub_ProformaDruck);
    report::SubReport *unter = briefpapierUnterbericht(r);
    const TReportvorlage *papier =
        VorgangsdruckVorgang ? VorgangsdruckVorgang->vdvBriefpapier->bfpBriefpapierVorlagen->AktuelleReportvorlage() : nullptr;
    // Without a letterhead, the heights from the document template apply to every page.
    if (!unter || !papier) {
        BandHoeheSetzen(r, report::Band::Header, pub_HoeheDesKopfbereichesNachDemLaden);
        BandHoeheSetzen(r, report::Band::Footer, pub_HoeheDesFussbereichesNachDemLaden);
        return;
    }
    // The rule depends on the last pages as well as the first, so it needs the total page count
    // and not just the current number.
    const bool aufSeite = BriefpapierAufSeiteSichtbar(papier->rpvBriefpapierAnwendungsVarianteSeite1,
                                                      papier->rpvErsteBriefpapierSeiteAnwendenAbSeiteX,
                                                      papier->rpvErsteBriefpapierSeiteAnwendenBisAufDieLetztenYSeiten,
                                                      Lauf.pageNo(), Lauf.pageCount());
    // The second page's file, where there is one, stands on every page after the first, under
    // the same page rule; the first page's file then only on page 1.
    report::SubReport *folge = briefpapierUnterbericht(r, FolgeseitenTag);
    // With a second-page file in a document of three pages, the first file can show on page 1 and
    // the second one on pages 2 and 3, each only if the page rule allows it. Without a second
    // file, this is false everywhere and the first file can show on all pages.
    const bool folgeseite = folge && Lauf.pageNo() > 1;
    if (folge)
        folge->setVisible(folgeseite && aufSeite);
    const bool sichtbar = aufSeite && !folgeseite;
    unter->setVisible(sichtbar);
    // The reserved height counts only on pages showing the first file. With 30 reserved and 20
    // loaded, such a page gets 30 and a page with the second file gets 20. A reserved height of 0
    // is a real value; only -1 means that none is set.
    auto hoehe = [&](double reserviert, double geladen) { return sichtbar && reserviert > -1 ? reserviert : geladen; };
    BandHoeheSetzen(r, report::Band::Header,
                hoehe(priv_FuersBriefpapierZuReservierendeHoeheDesKopfbereiches, pub_HoeheDesKopfbereichesNachDemLaden));
    BandHoeheSetzen(r, report::Band::Footer,
                hoehe(priv_FuersBriefpapierZuReservierendeHoeheDesFussbereiches, pub_HoeheDesFussbereichesNachDemLaden));
}

// Adds the pro-forma notice to the finished page as a draw command, so the report template itself
// is not changed. It applies only to invoices and credit notes, even if the pro-forma option is
// set for another kind.
void TFR_VorgangsdruckVorgangDM::ppReportVorgangEndPage(report::ReportRun &Lauf)
{
    if (!pub_ProformaDruck || (ZuVerwendendeVorgangsArt != 3 && ZuVerwendendeVorgangsArt != 4))
        return;
    report::Report &r = d->vorgang;
    // The drawing serves only as a source of text, font and position and is freed on return; its
    // values are copied into the command.
    const std::unique_ptr<report::TextDrawing> titel = TReportvorlage::ProformaHinweisErzeugen(
        r, ZuVerwendendeSprache, priv_GutschriftAlsKorrekturrechnung != 0, ZuVerwendendeVorgangsArt);
    if (titel->text().isEmpty())
        return;
    report::DrawCommand c;
    c.kind = report::DrawCommand::Text;
    // The notice is positioned relative to the margins, while the command needs page coordinates:
    // a left margin of 10 and a left offset of 5 give 15.
    c.box = QRect(r.marginLeft() + titel->left(), r.marginTop() + titel->top(), titel->width(), titel->height());
    c.text = titel->text();
    c.font = titel->font();
    c.color = titel->fontColor();
    c.alignment = report::Component::AlignCenter;
    c.component = QStringLiteral("Proformahinweis");
    // Appended at the end, so the notice comes after everything already recorded for this page.
    Lauf.currentPage().commands << c;
}

// Null until the module has been created and again after it was released, so callers have to check
// the result.
TFR_VorgangsdruckVorgangDM *VorgangsdruckVorgangDM() { return druckDatenmodul().get(); }

TFR_VorgangsdruckVorgangDM &VorgangsdruckVorgangDatenmodulErzeugen()
{
    if (!druckDatenmodul())
        druckDatenmodul() = std::make_unique<TFR_VorgangsdruckVorgangDM>();
    return *druckDatenmodul();
}

// The first access registers the frame entry, once, because the static is initialised by the
// lambda. The reference is not const, so the entries can be replaced afterwards.
VorgangsdruckFrameSeam &vorgangsdruckFrameSeam()
{
    static VorgangsdruckFrameSeam s = [] {
        VorgangsdruckFrameSeam n;
        VorgangsdruckFrameEintragen(n);
        return n;
    }();
    return s;
}

QWidget *VorgangsdruckVorgangFrame() { return frame().data(); }

// Prepares the module before the frame is made or refreshed, because the frame fills its boxes
// from the prepared state. An existing frame is reused and stays in the panel it was created in.
// With no panel and no frame, only the data is prepared.
void VorgangsdruckVorgangFrameErzeugen(QWidget *Panel, const TVorgangsdruckAuftrag &Auftrag)
{
    TFR_VorgangsdruckVorgangDM &m = VorgangsdruckVorgangDatenmodulErzeugen();
    m.Vorbereiten(Auftrag);
    VorgangsdruckFrameSeam &s = vorgangsdruckFrameSeam();
    if (!frame() && s.FrameErzeugen && Panel)
        frame() = s.FrameErzeugen(Panel, m);
    if (frame() && s.FrameAktualisieren)
        s.FrameAktualisieren(frame());
}

// Does nothing if no module exists. The frame is not addressed directly; it is refreshed through
// the event fired by NeuAusrichten.
void VorgangsdruckVorgangFrameNeuAusrichten(const TVorgangsdruckAuftrag &Auftrag)
{
    if (TFR_VorgangsdruckVorgangDM *m = VorgangsdruckVorgangDM())
        m->NeuAusrichten(Auftrag);
}

void VorgangsdruckVorgangFrameFreigeben()
{
    // The pointer is already null if the panel took the frame with it; deleting null has no
    // effect.
    delete frame().data();
    frame() = nullptr;
}

// The frame must go first, because it holds a plain reference to the module. After this call,
// VorgangsdruckVorgangFrameErzeugen can build both again.
void VorgangsdruckVorgangDatenmodulFreigeben()
{
    VorgangsdruckVorgangFrameFreigeben();
    if (druckDatenmodul())
        druckDatenmodul()->VorgangsdruckVorgang.reset();
    druckDatenmodul().reset();
}

} // namespace ferolt::reporting
