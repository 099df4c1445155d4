/*
 * Holds the in-memory tables, data pipelines and reports behind list printing, and fills them so
 * that a designer has data and columns to bind to. The constructor builds the tables and pipelines
 * from one static list and registers them with the report. Aktivieren() sets transaction, kinds
 * and print template, then fetches the data; Aktualisieren() repeats the fetch for other kinds and
 * does nothing before the first activation. Visibility of a pipeline is the signal that its data
 * can be used. Evaluation queries come in through a replaceable hook.
 */
#include "uFO_ListendruckDM.h"

#include "reporting/uFO_ReportingDM.h"
#include "reporting/uUN_ReportingRoutinen.h"
#include "reporting/uUN_Reportvorlagen.h"
#include "reporting/documents/ZahlungsAbfragen.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/report/DataDictionary.h"
#include "platform/memtable/MemDatabase.h"
#include "platform/memtable/MemTable.h"
#include "platform/report/Band.h"
#include "platform/report/DataPipeline.h"
#include "platform/report/Report.h"

#include <array>
#include <map>

namespace ferolt::reporting {

namespace {

// A function-local static is constructed on first use, so the hook can be set during program start
// regardless of initialisation order. It starts out default constructed, which is why the caller
// tests it before use.
TAuswertungsAbfrage &auswertungsAbfrageHook()
{
    static TAuswertungsAbfrage a;
    return a;
}

struct DesignerQuelle
{
    const char *benutzername;
    const char *tabelle; // none: the owner's data source
    // Whether the name suffix given to the constructor is appended to the table name.
    bool mitZusatz;
};

// The first column is both the lookup key and the pipeline's visible name, and the order here is
// the order of registration. Thirteen entries get a memory table; the one without a table is given
// its data set in Aktivieren(). The array size has to follow the number of entries, as missing
// ones would be filled with null names.
const std::array<DesignerQuelle, 14> DesignerQuellen{{
    {"Auswertungsdaten", "Auswertungsdaten", true},
    {"Daten_der_Druckvorlage", nullptr, false},
    {"Gekaufte_Produkte", "GekaufteProdukteFuerAuswertungen", true},
    {"Gelieferte_Produkte", "GelieferteProdukteFuerAuswertungen", true},
    {"Kontaktkonto_Daten", "KontaktkontoDatenFuerAuswertungen", true},
    {"Erstellte_Vorgaenge", "ErstellteVorgaengeFuerAuswertungen", true},
    {"Ansprechpartner", "AnsprechpartnerDatenFuerAuswertungen", true},
    {"Anschriften", "AnschriftsDatenFuerAuswertungen", true},
    {"Bankverbindungen", "BankverbindungenFuerAuswertungen", true},
    {"Produktbilder", "ProduktbilderFuerAuswertungen", true},
    {"Verkaufspreise", "VerkaufspreiseFuerAuswertungen", true},
    {"Einkaufspreise", "EinkaufspreiseFuerAuswertungen", true},
    {"Lieferbedingung", "LieferbedingungFuerAuswertungen", false},
    {"Zahlungsbedingung", "ZahlungsbedingungFuerAuswertungen", false},
}};

// Both names have to match an entry above exactly, because the pipelines found with them are used
// without a null check.
const QString DesignerHaupt = QStringLiteral("Auswertungsdaten");
const QString DesignerVorlage = QStringLiteral("Daten_der_Druckvorlage");

// Stricter than being open: an open data set without rows does not count.
bool designerHaeltZeilen(const db::DataSet *ds) { return ds && ds->isOpen() && !ds->isEmpty(); }

} // namespace

TAuswertungsAbfrage setAuswertungsAbfrage(TAuswertungsAbfrage Abfrage)
{
    // Hands back the previous hook, so a caller can install its own for a while and restore the
    // old one afterwards.
    return std::exchange(auswertungsAbfrageHook(), std::move(Abfrage));
}

// The member order matters, since destruction runs backwards: the reports go first, then the
// pipelines they refer to, then the tables, and last the memory database in which the tables were
// created.
struct TFO_ListendruckDM::Private
{
    memtable::MemDatabase speicher;
    std::map<QString, std::unique_ptr<memtable::MemTable>> tabellen;
    std::map<QString, std::unique_ptr<report::DataPipeline>> pipelines;
    // Non-owning, in the order of the static list. The map above owns the pipelines but sorts them
    // by name.
    QList<report::DataPipeline *> reihenfolge;
    report::Report liste, fehlend;
    report::Memo *hinweis = nullptr;
    std::unique_ptr<db::FbTransaction> eigene;
    // Not owned: points either to the caller's transaction or to the one in eigene.
    db::FbTransaction *transaktion = nullptr;
    std::unique_ptr<TListendruck> listendruck;
    TReportArt reportArt = repaKeineAngabe;
    bool designer = false;
    TDataSetRecords anzuhaengen;
};

TFO_ListendruckDM::TFO_ListendruckDM(const QString &NamensZusatz) : d(std::make_unique<Private>())
{
    for (const DesignerQuelle &q : DesignerQuellen) {
        const QString name = QLatin1String(q.benutzername);
        memtable::MemTable *t = nullptr;
        if (q.tabelle) {
            // With the suffix "_1" the main table becomes "Auswertungsdaten_1", while
            // "LieferbedingungFuerAuswertungen" keeps its plain name.
            auto tabelle = std::make_unique<memtable::MemTable>(QLatin1String(q.tabelle) + (q.mitZusatz ? NamensZusatz : QString()),
                                                                d->speicher);
            t = tabelle.get();
            d->tabellen[name] = std::move(tabelle);
        }
        auto p = std::make_unique<report::DataPipeline>(QStringLiteral("ppDBPipeline") + name, name, t);
        p->setVisible(false);
        // The raw pointer is taken before the move below, which leaves p empty.
        d->reihenfolge << p.get();
        d->pipelines[name] = std::move(p);
    }
    d->liste.setName(QStringLiteral("ppReportListendruck"));
    d->liste.setUnits(report::Report::Millimetres);
    d->liste.setPaperName(QStringLiteral("A4"));
    // Sizes are thousandths of a millimetre: 210000 by 297000 is A4 with 210 x 297 mm, and the
    // margin of 6350 is 6.35 mm, a quarter of an inch.
    d->liste.setPaperWidth(210000);
    d->liste.setPaperHeight(297000);
    for (auto set : {&report::Report::setMarginLeft, &report::Report::setMarginTop, &report::Report::setMarginRight,
                     &report::Report::setMarginBottom})
        (d->liste.*set)(6350);
    d->liste.setDataPipeline(DesignerHaupt);
    PipelinesRegistrieren(d->liste);
    d->fehlend.setPaperWidth(210000);
    d->fehlend.setPaperHeight(297000);
    d->hinweis = FehlendeDatenReportAufbauen(d->fehlend, QStringLiteral("ppReportFehlendeListendruckvorlage"), 188119, 20638,
                                             55033, 156104, 74348);
}

TFO_ListendruckDM::~TFO_ListendruckDM()
{
    if (auto it = d->tabellen.find(QStringLiteral("Anschriften")); it != d->tabellen.end())
        it->second->close();
    // Destroyed before the rollback below, because it was created with that transaction.
    d->listendruck.reset();
    report::DataPipeline *vorlage = Pipeline(DesignerVorlage);
    // The template row belongs to the caller, so the pipeline lets go of it here.
    vorlage->setDataSet(nullptr);
    vorlage->setVisible(false);
    if (d->eigene && d->eigene->isActive())
        d->eigene->rollback();
}

report::Report &TFO_ListendruckDM::ppReportListendruck() const { return d->liste; }
report::Report &TFO_ListendruckDM::ppReportFehlendeListendruckvorlage() const { return d->fehlend; }
report::Memo &TFO_ListendruckDM::ppMemoHinweisFehlendeDaten() const { return *d->hinweis; }
// Null until the first Aktivieren(), so callers have to check it.
TListendruck *TFO_ListendruckDM::pub_Listendruck() const { return d->listendruck.get(); }
TReportArt TFO_ListendruckDM::ZuVerwendendeReportArt() const { return d->reportArt; }
bool TFO_ListendruckDM::DesignerAufrufMoeglich() const { return d->designer; }

// Gives null for an unknown name. The comparison is exact, including case and underscores.
report::DataPipeline *TFO_ListendruckDM::Pipeline(const QString &Benutzername) const
{
    const auto it = d->pipelines.find(Benutzername);
    return it == d->pipelines.end() ? nullptr : it->second.get();
}

memtable::MemTable *TFO_ListendruckDM::Tabelle(const QString &Benutzername) const
{
    const auto it = d->tabellen.find(Benutzername);
    return it == d->tabellen.end() ? nullptr : it->second.get();
}

void TFO_ListendruckDM::PipelinesRegistrieren(report::Report &Report) const
{
    for (report::DataPipeline *p : d->reihenfolge)
        Report.addPipeline(p);
}

// Prepares everything for one list. Without a transaction from the caller it reads through its
// own, which is renewed for the call. The template row may be null, and its pipeline is then
// hidden.
std::uint8_t TFO_ListendruckDM::Aktivieren(db::FbTransaction *Transaktion, std::int32_t ListenvorlagenID,
                                           TAuswertungsDatenArt DatenArt, TAuswertungsArt Art, TReportArt ReportArt,
                                           db::DataSet *Vorlagenzeile, bool DesignerAufrufMoeglich)
{
    if (!Transaktion)
        DesignerLeseTransaktionErneuern(d->eigene);
    d->transaktion = Transaktion ? Transaktion : d->eigene.get();
    d->reportArt = ReportArt;
    d->designer = DesignerAufrufMoeglich;
    report::DataPipeline *vorlage = Pipeline(DesignerVorlage);
    vorlage->setDataSet(Vorlagenzeile);
    if (!Vorlagenzeile)
        vorlage->setVisible(false);
    TFO_ReportingDM *reporting = ReportingDatenmodulBereitstellen(d->transaktion);
    if (!d->listendruck)
        d->listendruck = std::make_unique<TListendruck>(d->transaktion, reporting ? &reporting->ppDataDictionaryMain() : nullptr);
    // The kinds have to be set before the next call, which selects the print template by them.
    d->listendruck->ldAktuelleAuswertungsDatenArt = DatenArt;
    d->listendruck->ldAktuelleAuswertungsArt = Art;
    pub_ZuVerwendendeListendruckvorlageErmitteln(ListenvorlagenID);
    d->anzuhaengen.clear();
    // The result is not passed on. If designer data is missing, the pipelines concerned stay
    // hidden and activation still returns 0.
    ListendruckDatenFuerDesignerHolen();
    return 0;
}

// Switches kinds and fetches the data again, but keeps the selected print template and the
// template row.
std::uint8_t TFO_ListendruckDM::Aktualisieren(TAuswertungsDatenArt DatenArt, TAuswertungsArt Art, TReportArt ReportArt)
{
    if (!d->listendruck)
        return 0;
    if (d->transaktion == d->eigene.get())
        DesignerLeseTransaktionErneuern(d->eigene);
    d->reportArt = ReportArt;
    d->listendruck->ldAktuelleAuswertungsDatenArt = DatenArt;
    d->listendruck->ldAktuelleAuswertungsArt = Art;
    d->anzuhaengen.clear();
    ListendruckDatenFuerDesignerHolen();
    return 0;
}

void TFO_ListendruckDM::pub_ZuVerwendendeListendruckvorlageErmitteln(std::int32_t ListenvorlagenID)
{
    if (!d->listendruck)
        return;
    TListendruck &l = *d->listendruck;
    // The templates are read first, as the selection that follows works on the list just loaded.
    l.ldListenDruckvorlagen->VorlagenEinlesen(d->transaktion, vkListenDruckvorlagen);
    l.ldListenDruckvorlagen->ZuVerwendendeListenVorlageErmitteln(ListenvorlagenID, l.ldAktuelleAuswertungsDatenArt,
                                                                 l.ldAktuelleAuswertungsArt);
}

void TFO_ListendruckDM::AllePipelinesAusblenden()
{
    for (report::DataPipeline *p : d->reihenfolge)
        p->setVisible(false);
}

void TFO_ListendruckDM::PipelinesVerfuegbarkeitAktualisieren()
{
    // Being open is enough here, even without rows; a pipeline without a data set is hidden.
    for (report::DataPipeline *p : d->reihenfolge)
        p->setVisible(p->dataSet() && p->dataSet()->isOpen());
}

void TFO_ListendruckDM::BildeHinweistextBeiFehlendenListendruckvorlagen(QString &Hinweistext)
{
    Hinweistext = QStringLiteral("Für diese Auswertung konnten keine Druckvorlagen gefunden werden!");
}

// Fetches sample data for the current kind, mostly for its columns. Returns 0 only if both the
// main pipeline and the template pipeline end up visible, otherwise 255, even when some sub-lists
// were filled.
std::uint8_t TFO_ListendruckDM::ListendruckDatenFuerDesignerHolen()
{
    // Hiding everything first keeps pipelines of a previous kind from staying visible, since the
    // branches below only show what they filled themselves.
    AllePipelinesAusblenden();
    if (!d->listendruck)
        return 255;
    TListendruck &ld = *d->listendruck;
    TFO_HauptdatenModulDM *haupt = TFO_HauptdatenModulDM::instance();
    // Stays empty without the main data module; the branches that need a cursor test it and then
    // show nothing.
    TempCursor cursor = haupt ? haupt->HoleFreienTEMPCursor(d->transaktion) : TempCursor();
    report::DataPipeline *auswertung = Pipeline(DesignerHaupt);
    memtable::MemTable *tabelle = Tabelle(DesignerHaupt);
    const TAuswertungsDatenArt art = ld.ldAktuelleAuswertungsDatenArt;
    const TAuswertungsArt aa = ld.ldAktuelleAuswertungsArt;
    switch (art) {
    case adaStammdatenKunden:
    case adaStammdatenLieferanten:
    case adaStammdatenProdukte: {
        (art == adaStammdatenProdukte ? ld.ldProduktIDsFuerZusaetzlicheDatenquellen : ld.ldKontaktIDsFuerZusaetzlicheDatenquellen) =
            TReferenzIDs{PlatzhalterIDFuerDesigner};
        // Uses the placeholder ID just assigned: products read from the product list, customers
        // and suppliers both from the contact list. The main pipeline is shown only if the table
        // then holds rows.
        const std::uint8_t r = art == adaStammdatenProdukte ? ld.ProduktDatenHolen(tabelle) : ld.KontaktDatenHolen(tabelle);
        if (r == 0)
            auswertung->setVisible(designerHaeltZeilen(tabelle));
        for (const TDatenblattUnterliste &u : DatenblattUnterlisten(art)) {
            const QString name = QLatin1String(u.Pipeline);
            report::DataPipeline *p = Pipeline(name);
            // Shown with their columns though the placeholder gives no rows, or the designer
            // could never bind a sub-list of a master-data list.
            if (u.Fuellen(ld, Tabelle(name)) == 0)
                p->setVisible(Tabelle(name)->isOpen());
            // Ties each sub-list to the main record through "ID" and the sub-list's own field.
            // This happens even if filling failed, so the link does not depend on visibility.
            PipelinesMasterDetailVerknuepfen(auswertung, p, QStringLiteral("ID"), QLatin1String(u.DetailFeld));
        }
        break;
    }
    case adaUmsatz:
    case adaAuftragseingang:
    case adaRohgewinn: {
        // Limits the hook to combinations listed here. A preview of adaUmsatz passes, a preview of
        // adaAuftragseingang does not, and the main pipeline then stays hidden.
        const bool bekannt = aa == aaTagesuebersicht || aa == aaMonatsuebersicht || aa == aaJahresuebersicht ||
                             aa == aaProdukte || aa == aaKunden || (aa == aaVorschau && art != adaAuftragseingang);
        // The tests run from left to right, so the cursor is dereferenced and the hook called only
        // when both exist. The hook returns 0 on success and may add records to anzuhaengen, which
        // are then taken into the table along with the cursor's rows.
        if (bekannt && cursor && auswertungsAbfrageHook() && auswertungsAbfrageHook()(art, aa, *cursor, d->anzuhaengen) == 0)
            auswertung->setVisible(ld.MemtableFelderFuerAuswertungsdatenErzeugenUndDatenUebernehmen(
                                       cursor.get(), tabelle, QString(), !d->anzuhaengen.isEmpty(), d->anzuhaengen) == 0);
        break;
    }
    case adaOffenePostenListe:
    case adaZahlungen: {
        // Starts as failure, so a combination that neither branch handles leaves the main pipeline
        // hidden. Open items need the hook, while payments use their own query with two null dates
        // for the period.
        std::uint8_t r = 255;
        if (cursor && art == adaOffenePostenListe && (aa == aaRechnungen || aa == aaGutschriften) && auswertungsAbfrageHook())
            r = auswertungsAbfrageHook()(art, aa, *cursor, d->anzuhaengen);
        else if (cursor && art == adaZahlungen && aa == aaZeitraumuebersicht)
            r = zahlungsAbfragen().KontoBewegungenImZeitraumOeffnen(*cursor, QDateTime(), QDateTime());
        if (r == 0)
            auswertung->setVisible(ld.MemtableFelderFuerListendruckdatenErzeugenUndDatenUebernehmen(
                                       cursor.get(), nullptr, tabelle, QString(), false, {}) == 0);
        break;
    }
    default:
        break;
    }
    report::DataPipeline *vorlage = Pipeline(DesignerVorlage);
    // Unlike the sub-lists, the template has to have a row to be shown, and without it the method
    // reports 255.
    vorlage->setVisible(designerHaeltZeilen(vorlage->dataSet()));
    return auswertung->isVisible() && vorlage->isVisible() ? 0 : 255;
}

} // namespace ferolt::reporting
