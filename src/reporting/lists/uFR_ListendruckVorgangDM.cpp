/*
 * Owns the tables, pipelines and reports a list is printed from, in one module instance that is
 * kept between lists. ListendruckVorgangFrameErzeugen drives the work: it stores the caller's
 * sources in the module, creates the template objects, fetches the rows, loads the list template,
 * lays the letterhead underneath and creates the preview frame last. Results travel through the
 * pipelines: being visible means that rows exist, and a "Tag" of 1 means that the user or a
 * missing right switched a sub-list off. Loading a template reads these marks, so fetching has to
 * come before it. On release the frame goes before the objects it works on.
 */
#include "uFR_ListendruckVorgangDM.h"

#include "platform/report/ReportWalk.h"

#include "uFO_DatenblattDruckParameter01.h"
#include "uFR_ListendruckVorgang01.h"
#include "uUN_Standardlistenvorlagen.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/HourglassCursor.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/memtable/MemTable.h"
#include "platform/report/Band.h"
#include "platform/report/DataDictionary.h"
#include "platform/report/DataPipeline.h"
#include "platform/report/Report.h"
#include "platform/report/ReportRun.h"
#include "platform/report/ReportTemplate.h"
#include "platform/report/ReportWalk.h"
#include "platform/report/SubReport.h"
#include "platform/report/TextComponents.h"
#include "reporting/documents/uUN_Briefpapier.h"
#include "reporting/documents/uUN_ExportAusgabeVorgang.h"
#include "reporting/uFO_ReportingDM.h"
#include "reporting/uUN_ReportingRoutinen.h"
#include "reporting/uUN_Reportvorlage.h"
#include "reporting/uUN_Reportvorlagen.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

#include <QSet>
#include <QFileInfo>
#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>

namespace ferolt::reporting {

namespace {

// Returns a reference to the pointer, so callers can also assign it. It is null until
// ListendruckVorgangFrameErzeugen creates the module, and the module's destructor sets it back.
TFR_ListendruckVorgangDM *&modul()
{
    static TFR_ListendruckVorgangDM *m = nullptr;
    return m;
}

// Holds the replacement for the data-sheet option dialog. While it is empty, DatenHolen falls back
// to DatenblattDruckParameterAnzeigen.
DatenblattOptionenDialog &optionenDialog()
{
    static DatenblattOptionenDialog d;
    return d;
}

// The pipeline name is the key for both pipeline() and tabelle(); the second name is given to the
// memory table itself. The addresses are thus found as "Anschriften", not as
// "AnschriftsDatenFuerAuswertungen".
struct Quelle
{
    const char *pipeline;
    const char *tabelle;
};
// The pipelines over the module's own tables, in their order.
const Quelle Quellen[] = {{"Auswertungsdaten", "Auswertungsdaten"},
                          {"Anschriften", "AnschriftsDatenFuerAuswertungen"},
                          {"Ansprechpartner", "AnsprechpartnerDatenFuerAuswertungen"},
                          {"Erstellte_Vorgaenge", "ErstellteVorgaengeFuerAuswertungen"},
                          {"Gekaufte_Produkte", "GekaufteProdukteFuerAuswertungen"},
                          {"Gelieferte_Produkte", "GelieferteProdukteFuerAuswertungen"},
                          {"Kontaktkonto_Daten", "KontaktkontoDatenFuerAuswertungen"},
                          {"Bankverbindungen", "BankverbindungenFuerAuswertungen"},
                          {"Produktbilder", "ProduktbilderFuerAuswertungen"},
                          {"Verkaufspreise", "VerkaufspreiseFuerAuswertungen"},
                          {"Einkaufspreise", "EinkaufspreiseFuerAuswertungen"},
                          {"Lieferbedingung", "LieferbedingungFuerAuswertungen"},
                          {"Zahlungsbedingung", "ZahlungsbedingungFuerAuswertungen"},
                          {"EigeneStandardBankverbindung", "BriefpapierEigeneStandardBankverbindung"},
                          {"UnternehmensDaten", "BriefpapierUnternehmensDaten"}};

// Kinds without a case of their own, such as payments and master data, get repaKeineAngabe; their
// template object is still told the kind itself.
TReportArt reportArtDerDaten(TAuswertungsDatenArt art)
{
    switch (art) {
    case adaUmsatz: return repaListenFuerUmsatzauswertungen;
    case adaAuftragseingang: return repaListenFuerAuftragseingangauswertungen;
    case adaRohgewinn: return repaListenFuerRohertragauswertungen;
    case adaOffenePostenListe: return repaListenFuerFinanzen;
    case adaInventuren: return repaInventurlisten;
    default: return repaKeineAngabe;
    }
}

// A null or closed table counts as empty, and the order of the tests keeps recordCount from being
// asked of either.
bool hatZeilen(const memtable::MemTable *t) { return t && t->isOpen() && t->recordCount() > 0; }

// Takes out the rows the page did not show, so the print holds what the person saw.
void nurZeilenDerSeite(memtable::MemTable *t, const TReferenzIDs &ids)
{
    // An empty ID list means "no restriction", not "no rows". A table without an ID column is left
    // whole too, since its rows cannot be matched.
    if (ids.isEmpty() || !t->isOpen() || !t->findField(QStringLiteral("ID")))
        return;
    const QSet<int> gezeigt(ids.cbegin(), ids.cend());
    t->first();
    // After remove() the loop does not advance, as it counts on the cursor then standing on the
    // following row. With rows 4, 7, 9 and shown IDs 4 and 9, it steps over 4, removes 7 and finds
    // 9 in its place.
    while (!t->eof()) {
        if (gezeigt.contains(t->field(QStringLiteral("ID")).asInteger()))
            t->next();
        else
            t->remove();
    }
    t->first();
}

} // namespace

// Members are destroyed from last to first, so the pipelines go before the tables they point to.
// Keep that order. The frame is a QPointer because its parent panel may delete it; it then reads
// as null.
struct TFR_ListendruckVorgangDM::Private
{
    std::map<QString, std::unique_ptr<memtable::MemTable>> tabellen;
    std::map<QString, std::unique_ptr<report::DataPipeline>> pipelines;
    std::unique_ptr<db::FbTransaction> eigeneTransaktion;
    QPointer<TFR_ListendruckVorgang01> frame;
};

TFR_ListendruckVorgangDM::TFR_ListendruckVorgangDM(QObject *parent)
    : QObject(parent), d(std::make_unique<Private>()), m_reportListe(std::make_unique<report::Report>()),
      m_reportFehlendeDaten(std::make_unique<report::Report>())
{
    TFO_HauptdatenModulDM *haupt = TFO_HauptdatenModulDM::instance();
    db::FbConnection *verbindung = haupt ? &haupt->IB_ConnectionMain : nullptr;
    // Serves callers that bring no transaction. It is made read-only here, before
    // eigeneTransaktion() starts it on first use.
    d->eigeneTransaktion = std::make_unique<db::FbTransaction>(verbindung);
    db::TransactionOptions optionen;
    optionen.readOnly = true;
    d->eigeneTransaktion->setOptions(optionen);
    m_reportListe->setName(QStringLiteral("ppReportListe"));
    for (const Quelle &q : Quellen) {
        const QString name = QString::fromLatin1(q.pipeline);
        auto t = std::make_unique<memtable::MemTable>(QString::fromLatin1(q.tabelle));
        auto p = std::make_unique<report::DataPipeline>(QStringLiteral("ppDBPipeline") + name, name, t.get());
        // The report gets plain pointers while the maps keep ownership. Moving the unique_ptr
        // afterwards does not move the objects, so the registered pointers stay valid.
        m_reportListe->addPipeline(p.get());
        d->tabellen[name] = std::move(t);
        d->pipelines[name] = std::move(p);
    }
    m_briefpapierDaten = std::make_unique<db::FbQuery>(verbindung, d->eigeneTransaktion.get());
    m_briefpapierDaten->sql() << QStringLiteral("select * from BAS_REPORTING_LAYOUTS where ID = :ID");
    // The list template's row is in the list table (the print-template table holds other IDs).
    m_druckvorlage = std::make_unique<db::FbQuery>(verbindung, d->eigeneTransaktion.get());
    m_druckvorlage->sql() << QStringLiteral("select * from BAS_REPORTING_LISTS where ID = :ID");
    // These two pipelines read straight from queries and have no memory table, so tabelle()
    // returns null for their names. Each delivers the row that was last fetched by ID.
    for (const auto &[name, query] : {std::pair{"Briefpapierdaten", m_briefpapierDaten.get()},
                                      std::pair{"Daten_der_Druckvorlage", m_druckvorlage.get()}}) {
        auto p = std::make_unique<report::DataPipeline>(QStringLiteral("ppDBPipeline") + QLatin1String(name), QLatin1String(name), query);
        m_reportListe->addPipeline(p.get());
        d->pipelines[QLatin1String(name)] = std::move(p);
    }
    m_reportListe->setDataPipeline(QStringLiteral("Auswertungsdaten"));
    m_reportListe->setPassCount(2);

    // The memo is kept so that the frame can write the current reason into it before showing this
    // report.
    m_memoHinweis = FehlendeDatenReportAufbauen(*m_reportFehlendeDaten, QStringLiteral("ppReportFehlendeDaten"), 30000, 0, 10000, 0, 20000);
}

TFR_ListendruckVorgangDM::~TFR_ListendruckVorgangDM()
{
    // Cleared first, so that instance() no longer hands out a module that is being taken down.
    if (modul() == this)
        modul() = nullptr;
    for (auto &[name, t] : d->tabellen)
        t->close();
    m_briefpapierDaten->close();
    m_briefpapierDaten->unprepare();
    m_druckvorlage->close();
    pub_ExportAusgabeVorgang.reset();
    ListendruckVorgang.reset();
    priv_Listendruckvorlage.reset();
    priv_BriefpapierDruckvorlage.reset();
    // Comes after the queries are closed and the objects working with the module are gone. The
    // transaction is read-only, so rolling it back loses no changes.
    if (d->eigeneTransaktion->isActive())
        d->eigeneTransaktion->rollback();
}

TFR_ListendruckVorgangDM *TFR_ListendruckVorgangDM::instance() { return modul(); }

// Unknown names give null. The methods below use the result unchecked for names registered in the
// constructor, so renaming an entry there means renaming it at each of those calls.
report::DataPipeline *TFR_ListendruckVorgangDM::pipeline(const QString &userName) const
{
    const auto it = d->pipelines.find(userName);
    return it == d->pipelines.end() ? nullptr : it->second.get();
}

memtable::MemTable *TFR_ListendruckVorgangDM::tabelle(const QString &userName) const
{
    const auto it = d->tabellen.find(userName);
    return it == d->tabellen.end() ? nullptr : it->second.get();
}

// Starts the transaction on demand, although the method is const. Without a database connection it
// is returned inactive.
db::FbTransaction *TFR_ListendruckVorgangDM::eigeneTransaktion() const
{
    if (!d->eigeneTransaktion->isActive() && d->eigeneTransaktion->connection())
        d->eigeneTransaktion->start();
    return d->eigeneTransaktion.get();
}

TFR_ListendruckVorgang01 *TFR_ListendruckVorgangDM::frame() const { return d->frame; }
void TFR_ListendruckVorgangDM::setFrame(TFR_ListendruckVorgang01 *Frame) { d->frame = Frame; }

// The module outlives a single list, so marks of the previous one would otherwise carry over. Both
// are reset, since a leftover Tag of 1 would hide a sub-list in the next sheet.
void TFR_ListendruckVorgangDM::AllePipelinesAusblenden()
{
    for (auto &[name, p] : d->pipelines) {
        p->setVisible(false);
        p->setProperty("Tag", 0);
    }
}

// Ergebnis is the result of the fill, where 0 is success; an empty table hides the pipeline just
// as a failed fill does. The link to the main data joins "ID" to DetailFeld, so each printed
// record brings along its own rows.
void TFR_ListendruckVorgangDM::unterliste(const QString &name, std::uint8_t Ergebnis, const QString &DetailFeld, bool Option)
{
    report::DataPipeline *p = pipeline(name);
    p->setVisible(Ergebnis == 0 && hatZeilen(tabelle(name)));
    PipelinesMasterDetailVerknuepfen(pipeline(QStringLiteral("Auswertungsdaten")), p, QStringLiteral("ID"), DetailFeld);
    // A switched-off sub-list stays visible; its Tag tells the template to leave it out.
    if (!Option)
        p->setProperty("Tag", 1);
}

// Returns 0 whatever happened; callers learn the outcome from the visibility of
// "Auswertungsdaten". Everything starts hidden, and a pipeline is shown when its source turned out
// to hold rows.
std::int8_t TFR_ListendruckVorgangDM::DatenHolen()
{
    AllePipelinesAusblenden();
    TListendruck &ld = *ListendruckVorgang->ldvListendruck;
    report::DataPipeline *haupt = pipeline(QStringLiteral("Auswertungsdaten"));
    memtable::MemTable *eigene = tabelle(QStringLiteral("Auswertungsdaten"));
    const TAuswertungsDatenArt art = ZuVerwendendeAuswertungsDatenArt;
    switch (art) {
    case adaStammdatenKunden:
    case adaStammdatenLieferanten:
    case adaStammdatenProdukte: {
        // Points the pipeline back at the module's own table, because an earlier list may have
        // left it on a table of the caller.
        haupt->setDataSet(eigene);
        TDatenblattOptionen o = StandardDatenblattOptionenErmitteln(art);
        // The cast carries the number over, so the two enums have to agree in value for these
        // three kinds.
        const TDatenArt datenArt = TDatenArt(int(art));
        // The dialog works on a copy. Any answer but 0 discards it, and the sheet is then built
        // with the standard options instead of being abandoned.
        TDatenblattOptionen gefragt = o;
        const std::uint8_t antwort = optionenDialog() ? optionenDialog()(ZuVerwendendeTransaktion, gefragt, datenArt)
                                                      : DatenblattDruckParameterAnzeigen(ZuVerwendendeTransaktion, gefragt, datenArt);
        if (antwort == 0)
            o = gefragt;
        const QList<TDatenblattUnterliste> unterlisten = DatenblattUnterlisten(art);
        // Rights come after the dialog and overrule it: a sub-list ticked by the user but not
        // permitted is switched off again.
        for (const TDatenblattUnterliste &u : unterlisten)
            if (!DatenblattRechtErteilt(u.Recht))
                o.*u.Option = false;
        pub_DatenblattOptionen = o;
        const std::uint8_t r = art == adaStammdatenProdukte ? ld.ProduktDatenHolen(eigene) : ld.KontaktDatenHolen(eigene);
        haupt->setVisible(r == 0 && hatZeilen(eigene));
        for (const TDatenblattUnterliste &u : unterlisten) {
            memtable::MemTable *t = tabelle(QLatin1String(u.Pipeline));
            // Without the right the data is not even fetched: an edited template shows no hidden list.
            const bool erlaubt = DatenblattRechtErteilt(u.Recht);
            // The tables live as long as the module, so an earlier fill could still be in one of
            // them. Closing it keeps those rows out of this sheet.
            if (!erlaubt && t->isOpen())
                t->close();
            // The fill runs inside the condition, so it is skipped without the right. The 255
            // passed instead makes unterliste hide the pipeline.
            unterliste(QLatin1String(u.Pipeline), erlaubt ? u.Fuellen(ld, t) : std::uint8_t(255), QLatin1String(u.DetailFeld),
                       o.*u.Option);
        }
        break;
    }
    case adaUmsatz:
    case adaAuftragseingang:
    case adaRohgewinn:
        // Without a cursor, or when the transfer reports anything but 0, the pipeline stays hidden
        // and the frame shows the hint about missing data.
        haupt->setDataSet(eigene);
        if (pub_CursorAuswertungsdaten &&
            ld.MemtableFelderFuerAuswertungsdatenErzeugenUndDatenUebernehmen(pub_CursorAuswertungsdaten, eigene, pub_TabellenName,
                                                                          priv_DatensaetzeAnhaengen, priv_AnzuhaengendeDatensaetze) == 0)
            haupt->setVisible(hatZeilen(eigene));
        break;
    case adaOffenePostenListe:
    case adaZahlungen:
    case adaInventuren:
        // A table supplied by the caller takes precedence over cursor and query. It is printed
        // from directly, without copying and without the row filter below, so it has to stay alive
        // as long as the preview uses it.
        if (pub_MemTableAuswertungsdaten) {
            haupt->setDataSet(pub_MemTableAuswertungsdaten);
            haupt->setVisible(hatZeilen(pub_MemTableAuswertungsdaten));
        } else if (pub_CursorAuswertungsdaten || pub_QueryAuswertungsdaten) {
            haupt->setDataSet(eigene);
            if (ld.MemtableFelderFuerListendruckdatenErzeugenUndDatenUebernehmen(pub_CursorAuswertungsdaten, pub_QueryAuswertungsdaten,
                                                                              eigene, pub_TabellenName, false, {}) == 0) {
                // Filters the module's own copy before the row test, so a page whose IDs match
                // nothing counts as empty. IDs are set for payments alone; for the other kinds the
                // list is empty and every row stays.
                nurZeilenDerSeite(eigene, priv_ZeilenIDs);
                haupt->setVisible(hatZeilen(eigene));
            }
        }
        break;
    default:
        break;
    }
    // Drops rows of this or an earlier run when the main pipeline ends up hidden.
    if (!haupt->isVisible())
        eigene->close();
    return 0;
}

// Hidden pipelines are skipped. The two flags work independently: ListendruckVorgangFrameErzeugen
// passes true and false, which sets the visibility of the fields and leaves their aliases as they
// are.
std::int8_t TFR_ListendruckVorgangDM::VerfuegbarePipelinesAufbereiten_Briefpapier(bool Sichtbarkeit, bool Aliases)
{
    HourglassCursor sanduhr;
    TBriefpapier &b = *ListendruckVorgang->ldvBriefpapier;
    const std::pair<const char *, TReportDatenArt> arten[] = {{"EigeneStandardBankverbindung", rdaBankverbindungsDaten},
                                                              {"UnternehmensDaten", rdaUnternehmensDaten},
                                                              {"Briefpapierdaten", rdaDatenDerBriefpapierVorlage}};
    for (const auto &[name, datenArt] : arten) {
        report::DataPipeline *p = pipeline(QLatin1String(name));
        if (!p->isVisible())
            continue;
        if (Sichtbarkeit)
            b.SichtbarkeitDerPipelineFelderSetzen(p, datenArt);
        if (Aliases)
            b.AliasesInPipelineSetzen(p);
    }
    return 0;
}

std::int8_t TFR_ListendruckVorgangDM::VerfuegbarePipelinesAufbereiten_Druckvorlagen(bool, bool)
{
    HourglassCursor sanduhr;
    return 0;
}

namespace {

// The letterhead's sub-report on the page-style band (tag 1), or none.
report::SubReport *briefpapierUnterbericht(report::Report &r)
{
    report::Band *stil = r.band(report::Band::PageStyle);
    if (!stil)
        return nullptr;
    // Tag 1 is the number BriefpapierHinzuschaltenUndLaden gives the component. It has nothing to
    // do with the "Tag" property of the pipelines, which marks switched-off sub-lists.
    for (report::Component *c : stil->componentList())
        if (auto *s = qobject_cast<report::SubReport *>(c); s && s->tag() == 1)
            return s;
    return nullptr;
}

} // namespace

// Null before the print objects are created and after they are released. The page event asks on
// each page, so it has to cope with null.
const TReportvorlage *TFR_ListendruckVorgangDM::aktuellesBriefpapier() const
{
    return ListendruckVorgang ? ListendruckVorgang->ldvBriefpapier->bfpBriefpapierVorlagen->AktuelleReportvorlage() : nullptr;
}

// Returns 0 when the letterhead is in place and also when there is no file to load, and a negative
// value when loading failed. It needs the list template's band heights, so ListenvorlageLaden
// belongs before it.
std::int8_t TFR_ListendruckVorgangDM::BriefpapierHinzuschaltenUndLaden()
{
    const TReportvorlage *papier = aktuellesBriefpapier();
    const QString datei = papier ? VorlagenDateiImOrdner(papier->Pfad(), papier->DateiNameSeite1()) : QString();
    if (datei.isEmpty() || !QFileInfo(datei).isFile())
        return 0;
    report::Report &r = *m_reportListe;
    // Removing the old letterhead first keeps a second page-style band from piling up and puts
    // head and foot back to the heights of the template.
    BriefpapierEntfernen();
    report::Band *stil = r.addBand(report::Band::PageStyle);
    auto *unter = stil->add<report::SubReport>();
    // Starts hidden; the page event below decides for each page whether it is shown, and finds it
    // by this tag.
    unter->setVisible(false);
    unter->setTag(1);
    unter->setPrintBehavior(report::SubReport::Child);
    if (!priv_BriefpapierDruckvorlage)
        priv_BriefpapierDruckvorlage = std::make_unique<TReportvorlage>(papier->ReportArt());
    priv_BriefpapierDruckvorlage->MetadatenUebernehmen(*papier);
    // The target has to be assigned before loading, so that the letterhead file fills the child
    // report and not the list.
    priv_BriefpapierDruckvorlage->ReportZuweisen(unter->childReport());
    try {
        priv_BriefpapierDruckvorlage->VorlageLaden(datei);
    } catch (const std::exception &e) {
        // The new band is taken out before the message appears, so no partly loaded letterhead
        // remains in the report.
        BriefpapierEntfernen();
        MeldungFehler(QString::fromUtf8(e.what()));
        return -2;
    }
    report::Report &b = *unter->childReport();
    // The letterhead lies where its own margins put it on the page.
    unter->setLeft(b.marginLeft());
    unter->setTop(b.marginTop());
    unter->setWidth(b.printableWidth());
    unter->setHeight(b.printableHeight());
    // The room its row asks of the list's head and foot, as on documents: the list's page number
    // stood on the letterhead's own foot.
    m_kopfFuersBriefpapier = m_fussFuersBriefpapier = -1;
    // Without a row, or without the field, the value stays -1, which means that the letterhead
    // asks for no particular height.
    if (pub_DatenDerBriefpapierDruckvorlageZuIDHolen(papier->ID()) == 0 && !m_briefpapierDaten->eof()) {
        const db::Field *k = m_briefpapierDaten->findField(QStringLiteral("TEMPLATE_HEADER_HEIGHT"));
        const db::Field *f = m_briefpapierDaten->findField(QStringLiteral("TEMPLATE_FOOTER_HEIGHT"));
        m_kopfFuersBriefpapier = k ? BriefpapierReservierteHoehe(k->value()) : -1;
        m_fussFuersBriefpapier = f ? BriefpapierReservierteHoehe(f->value()) : -1;
    }
    // Each page shows it as the usage variant of its first page says; "not on the last Y pages"
    // needs the page count, known from the second pass on.
    r.setPassCount(2);
    // The handler looks up sub-report and letterhead afresh on each page instead of keeping
    // pointers, because both can be replaced between runs. It captures the module itself, and
    // BriefpapierEntfernen unregisters it.
    r.setPageEvents(
        [this](report::ReportRun &Lauf) {
            report::SubReport *s = briefpapierUnterbericht(*m_reportListe);
            const TReportvorlage *p = aktuellesBriefpapier();
            const bool sichtbar = s && p
                                  && BriefpapierAufSeiteSichtbar(p->rpvBriefpapierAnwendungsVarianteSeite1,
                                                                 p->rpvErsteBriefpapierSeiteAnwendenAbSeiteX,
                                                                 p->rpvErsteBriefpapierSeiteAnwendenBisAufDieLetztenYSeiten, Lauf.pageNo(),
                                                                 Lauf.pageCount());
            if (s)
                s->setVisible(sichtbar);
            // The reserved height applies on pages showing the letterhead, the template's own on
            // the others. With 30 reserved and 15 loaded, a page with letterhead gets 30 and one
            // without gets 15. A reserved 0 counts as a real height; -1 falls back to the loaded
            // one.
            auto hoehe = [&](double reserviert, double geladen) { return sichtbar && reserviert > -1 ? reserviert : geladen; };
            BandHoeheSetzen(*m_reportListe, report::Band::Header, hoehe(m_kopfFuersBriefpapier, m_kopfNachDemLaden));
            BandHoeheSetzen(*m_reportListe, report::Band::Footer, hoehe(m_fussFuersBriefpapier, m_fussNachDemLaden));
        },
        {});
    return 0;
}

// Can be called without a letterhead: it then just clears the handlers and restores the heights.
// The handlers go first, as they work on the band that is deleted below.
void TFR_ListendruckVorgangDM::BriefpapierEntfernen()
{
    m_reportListe->setPageEvents({}, {});
    m_kopfFuersBriefpapier = m_fussFuersBriefpapier = -1;
    BandHoeheSetzen(*m_reportListe, report::Band::Header, m_kopfNachDemLaden);
    BandHoeheSetzen(*m_reportListe, report::Band::Footer, m_fussNachDemLaden);
    if (report::Band *stil = m_reportListe->takeBand(report::Band::PageStyle)) {
        // The template object lets go of the child report before the band holding it is deleted;
        // otherwise it would keep a dangling pointer.
        if (priv_BriefpapierDruckvorlage)
            priv_BriefpapierDruckvorlage->ReportZuweisen(nullptr);
        delete stil;
    }
}

// An empty base name gives an empty result, without a time stamp. Otherwise name and time are
// joined by a comma, and dots and colons of the time become hyphens, as Windows allows no colon in
// file names: 14:07:09 turns into 14-07-09.
QString TFR_ListendruckVorgangDM::pub_DateinamenFuerDenExportZusammensetzen(const QDateTime &Zeitpunkt) const
{
    if (pub_ZuVerwendenderDateiExportName.isEmpty())
        return {};
    QString zeit = Zeitpunkt.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
    zeit.replace(QLatin1Char('.'), QLatin1Char('-')).replace(QLatin1Char(':'), QLatin1Char('-'));
    return pub_ZuVerwendenderDateiExportName + QStringLiteral(", ") + zeit;
}

namespace {
// The row is read in the list's transaction, which sees what the caller has not committed yet.
std::int8_t zeileHolen(db::FbQuery &q, db::FbTransaction *Transaktion, std::int32_t ID)
{
    q.close();
    // The statement is unprepared before it moves to another transaction and prepared again below.
    // Without a transaction from the caller the query keeps the one it has.
    if (Transaktion && q.transaction() != Transaktion) {
        q.unprepare();
        q.setTransaction(Transaktion);
    }
    q.prepare();
    q.close();
    q.param(QStringLiteral("ID")).setInteger(ID);
    q.open();
    // The 0 does not say that a row was found. For an unknown ID the query is open but at its end,
    // so callers that need the row have to test eof().
    return 0;
}
} // namespace

// Reopens the query behind the pipeline "Briefpapierdaten", so the row of the previous letterhead
// is gone afterwards.
std::int8_t TFR_ListendruckVorgangDM::pub_DatenDerBriefpapierDruckvorlageZuIDHolen(std::int32_t ID)
{
    return zeileHolen(*m_briefpapierDaten, ZuVerwendendeTransaktion, ID);
}

std::int8_t TFR_ListendruckVorgangDM::pub_DatenDerListendruckvorlageZuIDHolen(std::int32_t ID)
{
    return zeileHolen(*m_druckvorlage, ZuVerwendendeTransaktion, ID);
}

// A kind missing here yields an empty name, which pub_AusgabeBenutzerrechtErteilt treats as
// refusal. A new kind therefore cannot be output until it has an entry.
QString TFR_ListendruckVorgangDM::AusgabeRecht(TAuswertungsDatenArt DatenArt)
{
    switch (DatenArt) {
    case adaStammdatenKunden: return QStringLiteral("xKunden_ListeDrucken");
    case adaStammdatenLieferanten: return QStringLiteral("xLieferanten_ListeDrucken");
    case adaStammdatenProdukte: return QStringLiteral("xProdukte_ListeDrucken");
    case adaUmsatz: return QStringLiteral("xAuswertungen_UmsatzauswertungAusgeben");
    case adaAuftragseingang: return QStringLiteral("xAuswertungen_AuftragseingangauswertungAusgeben");
    case adaRohgewinn: return QStringLiteral("xAuswertungen_RohgewinnauswertungAusgeben");
    case adaOffenePostenListe: return QStringLiteral("xAuswertungen_OffenePostenAusgeben");
    case adaZahlungen: return QStringLiteral("xZahlungen_ListeDrucken");
    case adaInventuren: return QStringLiteral("xInventuren_ListeDrucken");
    default: return {};
    }
}

// A null name means that the sub-list needs no right. A named right is refused while no service
// for checking rights is registered.
bool DatenblattRechtErteilt(const char *Recht)
{
    const auto &erteilt = gridAktionsDienste().rechtErteilt;
    return !Recht || (erteilt && erteilt(QLatin1String(Recht)));
}

// Refuses when the kind has no right assigned or when no checking service is registered. It shows
// the message itself, so callers simply stop.
bool TFR_ListendruckVorgangDM::pub_AusgabeBenutzerrechtErteilt() const
{
    const QString recht = AusgabeRecht(ZuVerwendendeAuswertungsDatenArt);
    const auto &erteilt = gridAktionsDienste().rechtErteilt;
    if (!recht.isEmpty() && erteilt && erteilt(recht))
        return true;
    MeldungFehlendeRechte();
    return false;
}

// Loads the current template into the list report, which ListendruckVorgangFrameErzeugen has
// assigned to priv_Listendruckvorlage. Without a current template or an existing file it returns
// with the report and the error flag unchanged.
void TFR_ListendruckVorgangDM::ListenvorlageLaden()
{
    TReportvorlagen &vorlagen = *ListendruckVorgang->ldvListendruck->ldListenDruckvorlagen;
    const TReportvorlage *aktuell = vorlagen.AktuelleReportvorlage();
    if (!aktuell)
        return;
    const QString datei = VorlagenDateiImOrdner(aktuell->Pfad(), aktuell->DateiNameSeite1());
    if (datei.isEmpty() || !QFileInfo(datei).isFile())
        return;
    try {
        priv_Listendruckvorlage->VorlageLaden(datei);
        // Works on the components the template has just brought in, so it has to follow each load.
        BetraegeInDerWaehrungDerFirma(*m_reportListe);
        pub_FehlerBeimLaden = false;
        const report::Band *kopf = m_reportListe->band(report::Band::Header), *fuss = m_reportListe->band(report::Band::Footer);
        // Remembers the heights as loaded, or -1 for a missing band, before a letterhead changes
        // them. BriefpapierEntfernen and the page event return to these values.
        m_kopfNachDemLaden = kopf ? kopf->height() : -1;
        m_fussNachDemLaden = fuss ? fuss->height() : -1;
        // A sub-list the user switched off in the data-sheet options (its pipeline's Tag 1) is
        // left out of the sheet.
        for (report::SubReport *s : report::subReports(*m_reportListe, report::Depth::IntoSubReports))
            if (const report::DataPipeline *p = pipeline(s->childReport()->dataPipeline()); p && p->property("Tag").toInt() == 1)
                s->setVisible(false);
    } catch (const std::exception &e) {
        // The flag makes the frame's hint decision choose the hint report and makes Ausgeben
        // refuse.
        pub_FehlerBeimLaden = true;
        MeldungFehler(QString::fromUtf8(e.what()));
    }
}

// Takes effect at the next DatenHolen; an empty function brings the built-in dialog back.
void setDatenblattOptionenDialog(DatenblattOptionenDialog Dialog)
{
    optionenDialog() = std::move(Dialog);
}

// Cursor, Query and MemTable are alternative sources and may be null; which of them is read
// depends on DatenArt. Panel may be null too: data and reports are then prepared without a frame.
void ListendruckVorgangFrameErzeugen(db::FbTransaction *Transaktion, QWidget *Panel, db::DataSet *Cursor, db::DataSet *Query,
                                     memtable::MemTable *MemTable, const QString &TabellenName, bool VorlagenAuswahlAnzeigen,
                                     TAuswertungsDatenArt DatenArt, TAuswertungsArt Art, const QString &DateiExportName,
                                     report::ReportViewer::ZoomSetting Zoom, bool DatensaetzeAnhaengen,
                                     const TDataSetRecords &AnzuhaengendeDatensaetze, const TReferenzIDs &ReferenzIDs)
{
    // An existing module is reused together with its tables and pipelines. That is why each of the
    // settings below is assigned on every call, even when it is empty.
    if (!modul())
        modul() = new TFR_ListendruckVorgangDM;
    TFR_ListendruckVorgangDM &dm = *modul();
    dm.ZuVerwendendeTransaktion = Transaktion ? Transaktion : dm.eigeneTransaktion();
    dm.ZuVerwendendeAuswertungsDatenArt = DatenArt;
    dm.ZuVerwendendeAuswertungsArt = Art;
    dm.pub_ZuVerwendenderDateiExportName = DateiExportName;
    dm.pub_CursorAuswertungsdaten = Cursor;
    dm.pub_QueryAuswertungsdaten = Query;
    dm.pub_MemTableAuswertungsdaten = MemTable;
    dm.pub_ZoomEinstellung = Zoom;
    dm.priv_DatensaetzeAnhaengen = DatensaetzeAnhaengen;
    // Records handed over without DatensaetzeAnhaengen are dropped here, so they cannot slip into
    // a later fill.
    dm.priv_AnzuhaengendeDatensaetze = DatensaetzeAnhaengen ? AnzuhaengendeDatensaetze : TDataSetRecords();
    dm.priv_ZeilenIDs = DatenArt == adaZahlungen ? ReferenzIDs : TReferenzIDs();
    dm.pub_TabellenName = TabellenName;
    dm.pub_VorlagenAuswahlAnzeigen = VorlagenAuswahlAnzeigen;
    dm.pub_FehlerBeimLaden = false;

    dm.priv_Listendruckvorlage = std::make_unique<TReportvorlage>(reportArtDerDaten(DatenArt), DatenArt, Art);
    dm.priv_Listendruckvorlage->ReportZuweisen(dm.ppReportListe());
    dm.priv_BriefpapierDruckvorlage = std::make_unique<TReportvorlage>(repaBriefpapierListen);

    // Runs before the templates are looked up, and in the same transaction, so that standard
    // templates added here can be found below.
    StandardListenvorlagenSicherstellen(dm.ZuVerwendendeTransaktion);
    TFO_ReportingDM *reporting = ReportingDatenmodulBereitstellen(nullptr);
    const report::DataDictionary *woerterbuch = reporting ? &reporting->ppDataDictionaryMain() : nullptr;
    dm.ListendruckVorgang = std::make_unique<TListendruckVorgang>(dm.ZuVerwendendeTransaktion, DatenArt, Art,
                                                                 woerterbuch);
    TListendruck &ld = *dm.ListendruckVorgang->ldvListendruck;
    // The range test relies on the contact kinds lying next to each other in the enum. ReferenzIDs
    // has three meanings: contact IDs here, product IDs in the next branch and the shown rows for
    // payments.
    if (DatenArt >= adaStammdatenKunden && DatenArt <= adaStammdatenAllgemeineKontakte)
        ld.ldKontaktIDsFuerZusaetzlicheDatenquellen = ReferenzIDs;
    else if (DatenArt == adaStammdatenProdukte)
        ld.ldProduktIDsFuerZusaetzlicheDatenquellen = ReferenzIDs;

    dm.ListendruckvorlagenGefunden = ld.ldListenDruckvorlagen->ExistierenListendruckvorlagenZuAuswertungsArt(DatenArt, Art);
    TReportvorlagen &briefpapiere = *dm.ListendruckVorgang->ldvBriefpapier->bfpBriefpapierVorlagen;
    dm.BriefpapierDruckvorlagenGefunden = briefpapiere.VorlagenEinlesen(dm.ZuVerwendendeTransaktion, vkBriefpapierDruckvorlagen) == 0;

    // Bound to the same report the preview shows, so output and preview share template, data and
    // letterhead.
    dm.pub_ExportAusgabeVorgang = std::make_unique<TExportAusgabeVorgang>(dm.ppReportListe());
    // Needs the sources and the print objects set above. The visibility and tags it leaves behind
    // are read by the steps that follow.
    dm.DatenHolen();
    if (dm.ListendruckvorlagenGefunden) {
        // Settles the current template, which ListenvorlageLaden then asks for.
        ld.ZuVerwendendeListendruckvorlageErmitteln(0);
        dm.VerfuegbarePipelinesAufbereiten_Druckvorlagen(true, true);
    }
    if (dm.BriefpapierDruckvorlagenGefunden) {
        dm.ListendruckVorgang->ZuVerwendendeBriefpapierDruckvorlageErmitteln(0);
        dm.VerfuegbarePipelinesAufbereiten_Briefpapier(true, false);
    }
    // With no rows the template is not loaded; the frame shows the hint about missing data in its
    // place.
    if (dm.ListendruckvorlagenGefunden && dm.pipeline(QStringLiteral("Auswertungsdaten"))->isVisible())
        dm.ListenvorlageLaden();
    // Follows the list template because it starts from the band heights measured while that was
    // loaded.
    if (dm.BriefpapierDruckvorlagenGefunden)
        dm.BriefpapierHinzuschaltenUndLaden();

    // Last, because the frame's constructor reads the flags, reports and templates prepared above.
    // If a frame already exists it is kept and no second one is added.
    if (!dm.frame() && Panel) {
        auto *f = new TFR_ListendruckVorgang01(dm, Panel);
        dm.setFrame(f);
        // A widget can have one layout, so the panel's own is used where there is one.
        if (!Panel->layout()) {
            auto *l = new QVBoxLayout(Panel);
            l->setContentsMargins(0, 0, 0, 0);
        }
        Panel->layout()->addWidget(f);
        f->show();
    }
}

// Ends the preview but keeps the module with its tables and pipelines for the next list. Without a
// module there is nothing to do.
void ListendruckVorgangFrameFreigeben()
{
    TFR_ListendruckVorgangDM *dm = modul();
    if (!dm)
        return;
    // First, because the frame's destructor still reaches into the module and releases the preview
    // through ListendruckVorgang, which is reset below.
    delete dm->frame();
    dm->setFrame(nullptr);
    dm->priv_Listendruckvorlage.reset();
    dm->priv_BriefpapierDruckvorlage.reset();
    dm->ListendruckVorgang.reset();
    dm->pub_ExportAusgabeVorgang.reset();
}

void ListendruckVorgangDatenmodulFreigeben()
{
    ListendruckVorgangFrameFreigeben();
    // The module's destructor sets the shared pointer back to null, so a second call finds nothing
    // left and deleting null has no effect.
    delete modul();
}

} // namespace ferolt::reporting
