/*
 * Keeps one memory table and one report pipeline for each kind of print data and fills them for a
 * document. A run fetches the document's head first, then its other data, then the print template,
 * and last sets field visibility and aliases. An index shared by descriptions, tables and
 * pipelines ties the three together. Visibility carries the result: a pipeline starts hidden, is
 * shown only after a fill that returned 0, and is passed over by the later steps while hidden. The
 * codes set here are 254 for a table that could not be reset and 255 for a missing document,
 * template or row.
 */
#include "VorgangsdruckPipelines.h"

#include "DruckTabelle.h"
#include "uUN_Briefpapier.h"
#include "uUN_Vorgangsdruck.h"

#include "reporting/uUN_Reportvorlagen.h"

#include "platform/db/FbQuery.h"
#include "platform/memtable/MemDatabase.h"
#include "platform/memtable/MemTable.h"
#include "platform/report/DataPipeline.h"
#include "platform/report/Report.h"
#include "platform/report/ScriptFunction.h"

#include <array>

namespace ferolt::reporting {

namespace {

using detail::DruckTabelle;

// The first two names go to the pipeline, the third to the memory table behind it, and art tells
// the visibility rules which kind of data they are dealing with.
struct Beschreibung
{
    const char *komponente;
    const char *benutzername;
    const char *tabelle;
    TReportDatenArt art;
};

// Entries are picked by position, so their order has to follow the Index values. A new kind needs
// its entry at the matching place, or names and data part company.
const std::array<Beschreibung, VorgangsdruckPipelines::Anzahl> Beschreibungen{{
    {pipelinename::VorgangHauptdaten, "Vorgangskopfdaten", "VorgangHauptdaten", rdaHauptDaten},
    {pipelinename::Vorgangspositionen, "Vorgangspositionen", "Vorgangspositionen", rdaPositionsDaten},
    {pipelinename::SachbearbeiterDaten, "Sachbearbeiter", "SachbearbeiterDaten", rdaSachbearbeiterDaten},
    {pipelinename::KontaktDaten, "Kontaktdaten", "KontaktDaten", rdaKontaktDaten},
    {pipelinename::AnsprechpartnerDaten, "Ansprechpartner", "AnsprechpartnerDaten", rdaAnsprechpartnerDaten},
    {pipelinename::AnschriftsDaten, "Anschrift", "AnschriftsDaten", rdaAnschriftsDaten},
    {pipelinename::Lieferbedingung, "Lieferbedingung", "Lieferbedingung", rdaLieferartDaten},
    {pipelinename::Zahlungsbedingung, "Zahlungsbedingung", "Zahlungsbedingung", rdaZahlungsartDaten},
    {pipelinename::GeleisteteZahlungen, "Geleistete_Zahlungen", "GeleisteteZahlungen", rdaGeleisteteZahlungen},
    {pipelinename::VorgangsDruckvorlageDaten, "AktuelleDruckvorlage", "AktuelleDruckvorlage", rdaDatenDerVorgangdsDruckvorlage},
    // One pair of names with the letterhead designer, so fields bound there find their data here.
    {pipelinename::BriefpapierEigeneStandardBankverbindung, "Eigene_Standard_Bankverbindung",
     "BriefpapierEigeneStandardBankverbindung", rdaBankverbindungsDaten},
    {pipelinename::BriefpapierUnternehmensDaten, "Unternehmensdaten", "BriefpapierUnternehmensDaten", rdaUnternehmensDaten},
    {pipelinename::Briefpapierdaten, "Briefpapierdaten", "Briefpapierdaten", rdaDatenDerBriefpapierVorlage},
}};

// The related-document flags of a template row, in the order of the digits of its two strings.
const std::array<const char *, 7> Verknuepfungsflags{"SHOW_RELATED_OFFERS",       "SHOW_RELATED_ORDERS",
                                                     "SHOW_RELATED_DELIVERIES",   "SHOW_RELATED_INVOICES",
                                                     "SHOW_RELATED_CREDITS",      "SHOW_RELATED_PRICEINQUIRIES",
                                                     "SHOW_RELATED_PURCH_ORDERS"};

// Digit k of the string: 1 gives -1, 0 gives 0; a missing or other character 0.
int flagAusZiffer(const QString &ziffern, int k)
{
    // For the string 101, k = 0 gives -1, k = 1 gives 0, and k = 5 lies past the end and gives 0,
    // so short and empty strings simply switch the remaining flags off.
    if (k >= ziffern.size() || !ziffern.at(k).isDigit())
        return 0;
    return -ziffern.at(k).digitValue();
}

// A head row copied from an empty source has nulls in its columns, so the null ID tells a missing
// document from a real one. A closed table or one without an ID field counts as missing too.
bool dokumentGefunden(memtable::MemTable &kopf)
{
    const db::Field *id = kopf.isOpen() ? kopf.findField(QStringLiteral("ID")) : nullptr;
    return id && !id->isNull();
}

// The places of unit prices, as the firm set them, for the templates' price columns: the line
// totals stay rounded to the cent, but a price of 0,333 prints as the firm keeps it.
class EinzelpreisStellenFunktion : public report::ScriptFunction
{
public:
    QString category() const override { return QStringLiteral("Vorgangsdruck"); }
    QString signature() const override { return QStringLiteral("function %1: integer;").arg(QLatin1String(EinzelpreisStellenName)); }
    // Reads the setting at each call, so a changed number of decimals takes effect without
    // registering the function again.
    QVariant execute(const QList<report::ScriptArgument> &) override { return detail::einzelpreisStellen(); }
};

} // namespace

struct VorgangsdruckPipelines::Private
{
    // Members are destroyed in reverse order: first the pipelines, which point to the tables, then
    // the tables, then the memory database they were created in. Keep this order of declaration.
    memtable::MemDatabase speicher;
    std::array<std::unique_ptr<memtable::MemTable>, Anzahl> tabellen;
    std::array<std::unique_ptr<report::DataPipeline>, Anzahl> pipelines;
};

VorgangsdruckPipelines::VorgangsdruckPipelines(const QString &NamensZusatz) : d(std::make_unique<Private>())
{
    for (int i = 0; i < Anzahl; ++i) {
        const Beschreibung &b = Beschreibungen[std::size_t(i)];
        // Only the table name takes the suffix. The pipelines keep their fixed names, by which
        // templates find their fields.
        d->tabellen[std::size_t(i)] =
            std::make_unique<memtable::MemTable>(QString::fromLatin1(b.tabelle) + NamensZusatz, d->speicher);
        d->pipelines[std::size_t(i)] = std::make_unique<report::DataPipeline>(
            QString::fromLatin1(b.komponente), QString::fromLatin1(b.benutzername), d->tabellen[std::size_t(i)].get());
        // An unfilled table has nothing to print, so the pipeline stays hidden until a fill
        // succeeds.
        d->pipelines[std::size_t(i)]->setVisible(false);
    }
}

VorgangsdruckPipelines::~VorgangsdruckPipelines() = default;

report::DataPipeline *VorgangsdruckPipelines::Pipeline(Index i) const { return d->pipelines[std::size_t(i)].get(); }

memtable::MemTable *VorgangsdruckPipelines::Tabelle(Index i) const { return d->tabellen[std::size_t(i)].get(); }

// Listed in Index order. The pointers stay owned by this object and end with it.
QList<report::DataPipeline *> VorgangsdruckPipelines::Alle() const
{
    QList<report::DataPipeline *> l;
    for (const auto &p : d->pipelines)
        l << p.get();
    return l;
}

void VorgangsdruckPipelines::Registrieren(report::Report &Report) const
{
    // The registry is shared by all reports while this method runs for each one, so the function
    // is entered only when it is not there yet.
    if (!report::ScriptFunctionRegistry::function(QLatin1String(EinzelpreisStellenName)))
        report::ScriptFunctionRegistry::registerFunction(QLatin1String(EinzelpreisStellenName),
                                                         std::make_shared<EinzelpreisStellenFunktion>());
    // The report gets plain pointers, so this object has to live as long as the report uses its
    // pipelines.
    for (const auto &p : d->pipelines)
        Report.addPipeline(p.get());
}

// Takes in the template and letterhead pipelines as well, which DatenHolen does not fill; after it
// they stay hidden until they are dealt with again.
void VorgangsdruckPipelines::AlleVerbergen()
{
    for (const auto &p : d->pipelines)
        p->setVisible(false);
}

std::uint8_t VorgangsdruckPipelines::DatenHolen(TVorgangsdruck &Druck, TBriefpapier *Briefpapier, bool ProformaDruck,
                                                bool KopfFehlerStopptAlles)
{
    // Clears what an earlier run left visible. Without it, an early return or a call without
    // letterhead would leave old data showing.
    AlleVerbergen();
    std::uint8_t kopf = Druck.HauptdatenZuVorgangHolen(Tabelle(Kopf), ProformaDruck);
    // The head table holds one row even for a document that is not there; printing that empty
    // row would pass a missing document off as printed, so for a print it counts as a failed head.
    // The designer keeps it: a firm without a document of the kind still designs against its fields.
    if (kopf == 0 && KopfFehlerStopptAlles && !dokumentGefunden(*Tabelle(Kopf)))
        kopf = 255;
    Pipeline(Kopf)->setVisible(kopf == 0);
    // Without KopfFehlerStopptAlles a failed head only hides its own pipeline; the other data is
    // still fetched and the head's code is returned at the end.
    if (kopf != 0 && KopfFehlerStopptAlles)
        return kopf;
    // A failure in one of these fills shows only as a hidden pipeline. The return value of
    // DatenHolen speaks for the head alone.
    auto fuellen = [&](Index i, std::uint8_t ergebnis) { Pipeline(i)->setVisible(ergebnis == 0); };
    fuellen(Positionen, Druck.PositionenZuVorgangHolen(Tabelle(Positionen)));
    fuellen(Sachbearbeiter, Druck.SachbearbeiterDatenZuVorgangHolen(Tabelle(Sachbearbeiter)));
    fuellen(Kontakt, Druck.KontaktDatenZuVorgangHolen(Tabelle(Kontakt)));
    fuellen(Ansprechpartner, Druck.AnsprechpartnerDatenZuVorgangHolen(Tabelle(Ansprechpartner)));
    fuellen(Anschrift, Druck.AnschriftsDatenZuVorgangHolen(Tabelle(Anschrift)));
    fuellen(Lieferbedingung, Druck.LieferbedingungDatenZuVorgangHolen(Tabelle(Lieferbedingung)));
    fuellen(Zahlungsbedingung, Druck.ZahlungsbedingungDatenZuVorgangHolen(Tabelle(Zahlungsbedingung)));
    fuellen(Zahlungen, Druck.GeleisteteZahlungenZuVorgangHolen(Tabelle(Zahlungen)));
    // The firm's bank details and company data come from the letterhead object; without one their
    // pipelines stay hidden from the start of this method.
    if (Briefpapier) {
        fuellen(Bankverbindung, Briefpapier->EigeneBankverbindungsDatenHolen(Tabelle(Bankverbindung)));
        fuellen(Unternehmen, Briefpapier->UnternehmensDatenHolen(Tabelle(Unternehmen)));
    }
    return kopf;
}

// Hides the pipeline first and shows it only when the row was found, so a failed reset or an
// unknown ID never leaves the previous template visible.
std::uint8_t VorgangsdruckPipelines::DruckvorlageLesen(db::FbTransaction *Transaktion, std::int32_t VorlagenID)
{
    Pipeline(Druckvorlage)->setVisible(false);
    DruckTabelle t(*Tabelle(Druckvorlage));
    if (t.zuruecksetzen() != 0)
        return 254;
    bool gefunden = false;
    detail::Lesen::zeile(Transaktion, QStringLiteral("*"), QStringLiteral("BAS_REPORTING_PRINTTEMPLATES"), VorlagenID,
                         [&](db::DataSet &zeile) {
                             // The definitions are made inside the callback because the columns
                             // are known only once the cursor is open.
                             t.spaltenDefinieren(zeile, QStringLiteral("BAS_REPORTING_PRINTTEMPLATES"));
                             TDataSetFelder felder;
                             const QString komplett = zeile.field(QStringLiteral("SHOW_RELATED_INSTANCES_COMPLETE")).asString();
                             const QString position = zeile.field(QStringLiteral("SHOW_RELATED_INSTANCES_POSITION")).asString();
                             // Digit k belongs to flag k: 1100000 sets the first two flags, offers
                             // and orders, to -1 and the other five to 0. The second loop does the
                             // same for the position string, with _POS added to the names.
                             for (int k = 0; k < 7; ++k) {
                                 const QString name = QString::fromLatin1(Verknuepfungsflags[std::size_t(k)]);
                                 t.zusatzfeld(felder, name, db::FieldType::SmallInt, 0, flagAusZiffer(komplett, k),
                                              QStringLiteral("BAS_REPORTING_PRINTTEMPLATES.") + name);
                             }
                             for (int k = 0; k < 7; ++k) {
                                 const QString name = QString::fromLatin1(Verknuepfungsflags[std::size_t(k)]) + QStringLiteral("_POS");
                                 t.zusatzfeld(felder, name, db::FieldType::SmallInt, 0, flagAusZiffer(position, k),
                                              QStringLiteral("BAS_REPORTING_PRINTTEMPLATES.") + name);
                             }
                             // Only now are all fields defined, the source columns and the
                             // fourteen flags, so the table can be created and take its row.
                             t.oeffnen();
                             t.zeileAnhaengen();
                             t.spaltenKopieren(zeile);
                             // The flags are not columns of the source row, so the copy does not
                             // reach them and they are set from the remembered list.
                             t.setzen(felder);
                             t.posten();
                             gefunden = true;
                         });
    Pipeline(Druckvorlage)->setVisible(gefunden);
    return gefunden ? 0 : 255;
}

// The table takes its structure from the row read, so it follows the columns of the database table
// by itself. Gives 0 with exactly one row posted, 254 when the reset failed, and 255 when no row
// has the ID; in that case the table is left reset and without definitions from here.
std::uint8_t ZeileInTabelleLesen(db::FbTransaction *Transaktion, const QString &Tabellenname, std::int32_t ID,
                                 memtable::MemTable &Tabelle)
{
    DruckTabelle t(Tabelle);
    if (t.zuruecksetzen() != 0)
        return 254;
    bool gefunden = false;
    detail::Lesen::zeile(Transaktion, QStringLiteral("*"), Tabellenname, ID, [&](db::DataSet &zeile) {
        t.spaltenDefinieren(zeile, Tabellenname);
        t.oeffnen();
        t.zeileAnhaengen();
        t.spaltenKopieren(zeile);
        t.posten();
        gefunden = true;
    });
    return gefunden ? 0 : 255;
}

std::uint8_t VorgangsdruckPipelines::BriefpapierLesen(db::FbTransaction *Transaktion, std::int32_t BriefpapierID)
{
    Pipeline(Briefpapier)->setVisible(false);
    return ZeileInTabelleLesen(Transaktion, QStringLiteral("BAS_REPORTING_LAYOUTS"), BriefpapierID, *Tabelle(Briefpapier));
}

void VorgangsdruckPipelines::DruckvorlagenPipelinesAufbereiten(const TVorgangsdruck &Druck, bool Sichtbarkeit, bool Aliases)
{
    // Relies on the document's pipelines standing together in the Index order, from the head to
    // the template; a kind placed outside this range would get neither rules nor aliases.
    for (int i = Kopf; i <= Druckvorlage; ++i) {
        report::DataPipeline *p = Pipeline(Index(i));
        if (!p->isVisible())
            continue;
        // Visibility comes before the aliases, because the shared alias rule passes over hidden
        // fields.
        if (Sichtbarkeit)
            Druck.SichtbarkeitDerPipelineFelderSetzen(p, Beschreibungen[std::size_t(i)].art);
        if (Aliases)
            Druck.AliasesInPipelineSetzen(p);
    }
}

void VorgangsdruckPipelines::BriefpapierPipelinesAufbereiten(const TBriefpapier &Papier, bool Sichtbarkeit, bool Aliases)
{
    // The letterhead's own pipelines form the second range of the Index order, and their rules
    // come from the letterhead object instead of the document.
    for (int i = Bankverbindung; i <= VorgangsdruckPipelines::Briefpapier; ++i) {
        report::DataPipeline *p = Pipeline(Index(i));
        if (!p->isVisible())
            continue;
        if (Sichtbarkeit)
            Papier.SichtbarkeitDerPipelineFelderSetzen(p, Beschreibungen[std::size_t(i)].art);
        if (Aliases)
            Papier.AliasesInPipelineSetzen(p);
    }
}

std::uint8_t VorgangsdruckPipelines::Fuellen(TVorgangsdruck &Lauf, bool KopfFehlerStopptAlles, bool ProformaDruck,
                                             std::int32_t VorlagenID, TSprache Sprache, TBriefpapier *Briefpapier)
{
    const std::uint8_t kopf = DatenHolen(Lauf, Briefpapier, ProformaDruck, KopfFehlerStopptAlles);
    if (kopf != 0 && KopfFehlerStopptAlles)
        return kopf;
    // At this point the document's data is already fetched and its pipelines may be visible, so a
    // 255 from here does not mean that they are empty.
    if (!Lauf.vdVorgangsDruckvorlagen->ExistierenVorgangsDruckvorlagenZuVorgangsArt(Lauf.vdAktuelleVorgangsArt))
        return 255;
    // Settles which template is the current one; the next line reads that choice, so the two
    // cannot be swapped.
    Lauf.ZuVerwendendeVorgangsDruckvorlageErmitteln(VorlagenID, Sprache);
    const TReportvorlage *v = Lauf.vdVorgangsDruckvorlagen->AktuelleReportvorlage();
    // Without a current template ID 0 is asked for. The result is not passed on: when no row comes
    // back, the template pipeline stays hidden and the run goes on.
    DruckvorlageLesen(Lauf.vdTransaktion, v ? v->ID() : 0);
    // Has to follow the reading of the template, whose pipeline is the last of the range and would
    // be skipped while still hidden.
    DruckvorlagenPipelinesAufbereiten(Lauf, true, true);
    if (Briefpapier)
        BriefpapierPipelinesAufbereiten(*Briefpapier, true, true);
    // Can be other than 0 only when head errors do not stop the run, so such a caller still learns
    // that the head failed.
    return kopf;
}

} // namespace ferolt::reporting
