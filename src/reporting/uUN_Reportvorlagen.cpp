/*
 * Loads the finalized templates of one category into a list and answers from it which template a
 * print uses, what the pick lists show and whether templates exist for a language or kind.
 * VorlagenEinlesen() has to run first, and the answers cover just the category loaded last. The
 * choosing methods copy the entry they find into one current template, whose language the default
 * checks then use. Deleting and archiving work on the database row, its references and its files
 * and leave the loaded list as it is.
 */
#include "uUN_Reportvorlagen.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyConstants.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DateiRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TypUmwandlungsroutinen.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_DruckUndExportOptionen.h"

#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/PickList.h"

#include <QFileInfo>

using ferolt::configuration::TDruckUndExportOptionen;

namespace {

// These texts stand in the pick lists as items with the value 0, which means no template.
const QString KeinBriefpapierVerwenden = QStringLiteral("(kein Briefpapier verwenden)");
const QString KeinBriefpapierGefunden = QStringLiteral("(kein Briefpapier gefunden)");
const QString KeineDruckvorlagenGefunden = QStringLiteral("(keine Druckvorlagen gefunden)");
// Setting, releasing and rolling back the savepoint must use the same name, so it stands here
// once.
const QString SavepointName = QStringLiteral("VorlageLoeschenArchivieren");

// Gives an empty name for an unknown category; a caller has to rule that out before it builds a
// statement.
QString tabelleDerKategorie(TVorlagenKategorie k)
{
    switch (k) {
    case vkVorgangsDruckvorlagen: return QStringLiteral("BAS_REPORTING_PRINTTEMPLATES");
    case vkBriefpapierDruckvorlagen: return QStringLiteral("BAS_REPORTING_LAYOUTS");
    case vkListenDruckvorlagen: return QStringLiteral("BAS_REPORTING_LISTS");
    }
    return QString();
}

TDruckUndExportOptionen *optionenReportvorlagen()
{
    TGlobal *g = Global();
    return g && g->glKonfiguration ? g->glKonfiguration->DruckUndExportOptionen() : nullptr;
}

// Without options the answer is 0, which is no template's ID, as those start at 1.
std::int32_t standardBriefpapier(TSprache s, int art)
{
    TDruckUndExportOptionen *o = optionenReportvorlagen();
    return o ? o->StandardBriefpapierID(s, std::uint8_t(art)) : 0;
}

std::int32_t standardDruckvorlage(TSprache s, int art)
{
    TDruckUndExportOptionen *o = optionenReportvorlagen();
    return o ? o->StandardDruckVorlagenID(s, std::uint8_t(art)) : 0;
}

// Gives an empty name for a kind outside 0 to 8, including the -1 of vorgangsArtDerVorlage(); the
// callers have to test for it or pass a valid kind.
QString vorgangsTabelle(int art) { return art >= 0 && art <= 8 ? VorgangsTabellen[size_t(art)] : QString(); }

// The document kind (0 quote ... 8 price request) of a document template's kind, -1 for others: the
// kind key of the template counts the kinds after the quote from -255 on.
int vorgangsArtDerVorlage(TReportArt art)
{
    const qint32 schluessel = ReportArtZuVorgangsArtSchluessel(art);
    if (schluessel == 0)
        return 0;
    // The key -255 becomes kind 1 and -248 becomes kind 8. The quote has the key 0 and is
    // therefore answered above.
    return schluessel >= -255 && schluessel <= -248 ? int(schluessel) + 256 : -1;
}

// Yes is stored as -1 in these tables, so a 1 would not count as set.
bool flag(db::DataSet &q, const char *feld) { return q.field(QString::fromLatin1(feld)).asInteger() == -1; }

// Asks a stored procedure that returns -1 for a template in use. No row, or no data module, counts
// as not in use.
bool wirdVerwendet(db::FbTransaction *t, const QString &prozedur, std::int32_t id)
{
    TFO_HauptdatenModulDM *dm = TFO_HauptdatenModulDM::instance();
    if (!dm)
        return false;
    auto c = dm->HoleFreienTEMPCursor(t);
    c->sql() << QStringLiteral("select RET_VALUE") << QStringLiteral("from ") + prozedur + QStringLiteral("(:ID)");
    c->param(QStringLiteral("ID")).setInteger(id);
    c->open();
    return !c->eof() && c->field(QStringLiteral("RET_VALUE")).asInteger() == -1;
}

// The picture of an item is the number of its language; an entry with a negative ID gets -1
// instead.
int spracheAlsBild(const TReportvorlage &e) { return e.ID() < 0 ? -1 : int(e.Sprache()); }

void obenEinfuegen(ferolt::ui::PickItemList &items, const QString &text)
{
    // The list takes new items at its end, so its items are copied, the new one is put in front
    // and the whole list is set again.
    QList<ferolt::ui::PickItem> l = items.items();
    ferolt::ui::PickItem neu;
    neu.description = text;
    neu.value = 0;
    l.prepend(neu);
    items.setItems(std::move(l));
}

// One item of a filler; true when it was added.
bool eintragHinzufuegen(ferolt::ui::PickItemList &items, const TReportvorlage &e, std::int32_t zuletzt, bool mitTag)
{
    // An inactive template is offered just where it was the last one used, so that an existing
    // choice can still be shown.
    if (e.Inaktiv() && e.ID() != zuletzt)
        return false;
    // The star marks that inactive last choice: a system template "Standard" then reads "Standard
    // (*) (System)". Callers that pass mitTag also get the tag 1 on this item.
    const bool stern = e.ID() == zuletzt && e.Inaktiv();
    QString text = e.VorlagenName();
    if (stern)
        text += QStringLiteral(" (*)");
    if (e.rpvSystemVorlage)
        text += QStringLiteral(" (System)");
    items.add(text, e.ID(), spracheAlsBild(e), mitTag && stern ? 1 : 0);
    return true;
}

} // namespace

// What the three delete-or-archive operations differ in.
struct TReportvorlagen::Loeschart
{
    TVorlagenKategorie kategorie;
    QString tabelle;
    // Goes into the select as it stands and is split at comma and blank to read the fields, so
    // several columns must be separated by exactly these two characters.
    QString dateiSpalten; // the file columns of the row read
    QString hinweisWort;
};

TReportvorlagen::TReportvorlagen() = default;
TReportvorlagen::~TReportvorlagen() = default;

// Returns -1 for an invalid category, which leaves the old list untouched, 255 when there is no
// data module or no usable template, and 0 when at least one was loaded. The entries are in the
// order of their names.
int TReportvorlagen::VorlagenEinlesen(db::FbTransaction *Transaktion, int Kategorie)
{
    if (Kategorie < 0 || Kategorie > 2)
        return -1;
    rvListeVorlagen.clear();
    TFO_HauptdatenModulDM *dm = TFO_HauptdatenModulDM::instance();
    if (!dm)
        return 255;
    const auto k = TVorlagenKategorie(Kategorie);
    // The prefix of the name and version columns, which differs between the three tables:
    // TEMPLATE_NAME, LAYOUT_NAME, LIST_NAME.
    const QString name = k == vkVorgangsDruckvorlagen ? QStringLiteral("TEMPLATE")
                         : k == vkBriefpapierDruckvorlagen ? QStringLiteral("LAYOUT") : QStringLiteral("LIST");
    auto c = dm->HoleFreienTEMPCursor(Transaktion);
    c->sql() << QStringLiteral("select * ") << QStringLiteral("from ") + tabelleDerKategorie(k) + QLatin1Char(' ')
             << QStringLiteral("where (FINALIZED = -1)") << QStringLiteral("order by ") + name + QStringLiteral("_NAME");
    c->open();
    int ergebnis = 255;
    for (; !c->eof(); c->next()) {
        const TReportArt art = IntZuReportArt(c->field(QStringLiteral("KIND")).asInteger());
        const QString ordner = ReportArtOrdner(art);
        const QString datei = c->field(k == vkBriefpapierDruckvorlagen ? QStringLiteral("FILENAME_PAGE1")
                                                                        : QStringLiteral("FILENAME")).asString();
        const QString pfad = VorlagenDateiImOrdner(ordner, datei);
        // A row whose file is missing is left out, so an entry read from the table had its file at
        // the time of loading.
        if (pfad.isEmpty() || !QFileInfo(pfad).isFile())
            continue;
        // List templates are matched later by statistic type and subtype as well, so these are
        // given to the entry when it is created.
        auto e = k == vkListenDruckvorlagen
                     ? std::make_unique<TReportvorlage>(art, IntZuAuswertungsDatenArt(c->field(QStringLiteral("STATISTIC_TYPE")).asInteger()),
                                                        IntZuAuswertungsArt(c->field(QStringLiteral("STATISTIC_SUBTYPE")).asInteger()))
                     : std::make_unique<TReportvorlage>(art);
        e->rpvID = c->field(QStringLiteral("ID")).asInteger();
        e->rpvDateiNameSeite1 = datei;
        if (k == vkBriefpapierDruckvorlagen)
            e->rpvDateiNameSeite2 = c->field(QStringLiteral("FILENAME_PAGE2")).asString();
        e->rpvPfad = ordner;
        e->rpvSprache = IntZuSprache(c->field(QStringLiteral("LANGUAGE")).asInteger());
        e->rpvProgrammVersion = c->field(QStringLiteral("PROGRAM_VERSION")).asString();
        e->rpvVorlagenName = c->field(name + QStringLiteral("_NAME")).asString();
        e->rpvVorlagenVersion = c->field(name + QStringLiteral("_VERSION")).asInteger();
        e->rpvSystemVorlage = flag(*c, "IS_SYSTEM");
        e->rpvVorlageArchiviert = flag(*c, "ARCHIV");
        e->rpvVorlageGeloescht = flag(*c, "DELETED");
        if (k == vkBriefpapierDruckvorlagen) {
            e->rpvBriefpapierAnwendungsVarianteSeite1 =
                std::uint8_t(IntZuSeitenVerwendungsOption(c->field(QStringLiteral("USAGEOPTION_PAGE1")).asInteger()));
            e->rpvErsteBriefpapierSeiteAnwendenAbSeiteX = c->field(QStringLiteral("USAGERANGE_FROM_PAGE1")).asInteger();
            e->rpvErsteBriefpapierSeiteAnwendenBisAufDieLetztenYSeiten =
                c->field(QStringLiteral("USAGERANGE_TO_PAGE1")).asInteger();
        } else if (k == vkVorgangsDruckvorlagen) {
            e->rpvWaehrungsart = IntZuWaehrungsart(c->field(QStringLiteral("CURRENCY_KIND")).asInteger());
        }
        rvListeVorlagen.push_back(std::move(e));
        ergebnis = 0;
    }
    // The entry for printing without letterhead is put first, and just when real letterheads were
    // found. The fallbacks to the first entry thus mean no letterhead, and a filled list tells
    // that real ones exist.
    if (k == vkBriefpapierDruckvorlagen && !rvListeVorlagen.empty()) {
        auto ohne = std::make_unique<TReportvorlage>(repaKeineAngabe);
        ohne->rpvSprache = spAlle;
        ohne->rpvVorlagenName = KeinBriefpapierVerwenden;
        rvListeVorlagen.insert(rvListeVorlagen.begin(), std::move(ohne));
    }
    return ergebnis;
}

bool TReportvorlagen::ExistierenBriefpapierDruckvorlagenZuSprache(TSprache Sprache) const
{
    // Asking for all languages means whether there is any entry at all.
    if (Sprache == spAlle)
        return !rvListeVorlagen.empty();
    for (const auto &e : rvListeVorlagen)
        if (e->Sprache() == Sprache)
            return true;
    return false;
}

bool TReportvorlagen::ExistierenVorgangsDruckvorlagenZuVorgangsArt(int VorgangsArt) const
{
    const TReportArt art = VorgangsArtZuReportArt(VorgangsArt);
    for (const auto &e : rvListeVorlagen)
        if (e->ReportArt() == art)
            return true;
    return false;
}

// Both the type and the subtype have to match; the language plays no part.
bool TReportvorlagen::ExistierenListendruckvorlagenZuAuswertungsArt(TAuswertungsDatenArt DatenArt, TAuswertungsArt Art) const
{
    for (const auto &e : rvListeVorlagen)
        if (e->rpvAuswertungsDatenArt == DatenArt && e->rpvAuswertungsArt == Art)
            return true;
    return false;
}

// The current template is created on first use and the same object is reset afterwards, so a
// reference to it stays valid over later choices while its content changes.
TReportvorlage &TReportvorlagen::aktuelleZuruecksetzen()
{
    if (!rvAktuelleReportvorlage)
        rvAktuelleReportvorlage = std::make_unique<TReportvorlage>(repaKeineAngabe);
    rvAktuelleReportvorlage->VorlagendatenZuruecksetzen();
    return *rvAktuelleReportvorlage;
}

// Needs the current template to exist, so aktuelleZuruecksetzen() has to be called before.
void TReportvorlagen::uebernehmen(const TReportvorlage &eintrag) { rvAktuelleReportvorlage->MetadatenUebernehmen(eintrag); }

// Tries in turn the requested or default letterhead in a fitting language, the default in whatever
// language, and the first entry of the list, which is the one without letterhead. With an empty
// list the current template stays reset.
void TReportvorlagen::ZuVerwendendeBriefpapierVorlageFuerVorgangsdruckErmitteln(std::int32_t BriefpapierID,
                                                                                int VorgangsArt, TSprache Sprache)
{
    TReportvorlage &aktuell = aktuelleZuruecksetzen();
    if (rvListeVorlagen.empty())
        return;
    const std::int32_t standard = standardBriefpapier(Sprache, VorgangsArt);
    // Just 0 means that no letterhead was chosen: with 0 and the default 7 the search is for 7,
    // while a negative ID is looked up as given.
    const std::int32_t gesucht = BriefpapierID != 0 ? BriefpapierID : standard;
    auto nimm = [&](auto passt) {
        for (const auto &e : rvListeVorlagen)
            if (passt(*e)) {
                uebernehmen(*e);
                return true;
            }
        return false;
    };
    // An entry for all languages fits each language here.
    nimm([&](const TReportvorlage &e) {
        return e.ID() == gesucht && (e.Sprache() == Sprache || e.Sprache() == spAlle);
    });
    // An ID that is still 0 tells that the step before took nothing.
    if (aktuell.ID() == 0)
        nimm([&](const TReportvorlage &e) { return e.ID() == standard; });
    if (aktuell.ID() == 0)
        uebernehmen(*rvListeVorlagen.front());
}

// A list print has no default letterhead in the options, so an unknown ID leads straight to the
// first entry, the one without letterhead.
void TReportvorlagen::ZuVerwendendeBriefpapierVorlageFuerListendruckErmitteln(std::int32_t ID, TAuswertungsDatenArt,
                                                                              TAuswertungsArt)
{
    aktuelleZuruecksetzen();
    if (rvListeVorlagen.empty())
        return;
    for (const auto &e : rvListeVorlagen)
        if (e->ID() == ID) {
            uebernehmen(*e);
            return;
        }
    uebernehmen(*rvListeVorlagen.front());
}

// The kind must match in each of the three steps, since a template of another kind cannot stand
// in. First comes the requested template in the wanted language, then the default of the kind
// without regard to its language, then the first template of the kind. If there is none, the
// current template stays reset.
void TReportvorlagen::ZuVerwendendeVorgangsVorlageErmitteln(std::int32_t VorlagenID, int VorgangsArt, TSprache Sprache)
{
    aktuelleZuruecksetzen();
    if (rvListeVorlagen.empty())
        return;
    const TReportArt art = VorgangsArtZuReportArt(VorgangsArt);
    const std::int32_t standard = standardDruckvorlage(Sprache, VorgangsArt);
    // Unlike with letterheads, each ID below 1 counts as not chosen and leads to the default.
    const std::int32_t gesucht = VorlagenID >= 1 ? VorlagenID : standard;
    for (const auto &e : rvListeVorlagen)
        if (e->ID() == gesucht && e->ReportArt() == art && e->Sprache() == Sprache)
            return uebernehmen(*e);
    for (const auto &e : rvListeVorlagen)
        if (e->ID() == standard && e->ReportArt() == art)
            return uebernehmen(*e);
    for (const auto &e : rvListeVorlagen)
        if (e->ReportArt() == art)
            return uebernehmen(*e);
}

// A template has to match the statistic type and subtype. When the requested one does not, the
// first that does is taken; when none does, the current template stays reset.
void TReportvorlagen::ZuVerwendendeListenVorlageErmitteln(std::int32_t ID, TAuswertungsDatenArt DatenArt,
                                                          TAuswertungsArt Art)
{
    aktuelleZuruecksetzen();
    // List templates have no default in the options, so the template with ID 1 is tried when none
    // was chosen.
    const std::int32_t gesucht = ID >= 1 ? ID : 1;
    auto passt = [&](const TReportvorlage &e) { return e.rpvAuswertungsDatenArt == DatenArt && e.rpvAuswertungsArt == Art; };
    for (const auto &e : rvListeVorlagen)
        if (e->ID() == gesucht && passt(*e))
            return uebernehmen(*e);
    for (const auto &e : rvListeVorlagen)
        if (passt(*e))
            return uebernehmen(*e);
}

std::uint8_t TReportvorlagen::BriefpapierDruckvorlagenFuerVorgaengeComboboxFuellen(ferolt::ui::PickItemList &Items, int,
                                                                                   int, std::int32_t ZuletztVerwendet,
                                                                                   TSprache Sprache)
{
    Items.clear();
    for (const auto &e : rvListeVorlagen) {
        // The entry without letterhead is the item put on top below, not a second one.
        if (e->ID() == -1 || e->ID() == 0)
            continue;
        if (Sprache != spAlle && e->Sprache() != Sprache)
            continue;
        eintragHinzufuegen(Items, *e, ZuletztVerwendet, false);
    }
    // The item for printing without letterhead is added just beside real choices; otherwise the
    // list holds the single item that says none was found. Both carry the value 0.
    if (Items.isEmpty())
        Items.add(KeinBriefpapierGefunden, 0);
    else
        obenEinfuegen(Items, KeinBriefpapierVerwenden);
    return 0;
}

std::uint8_t TReportvorlagen::BriefpapierDruckvorlagenFuerListenComboboxFuellen(ferolt::ui::PickItemList &Items,
                                                                                TAuswertungsDatenArt, TAuswertungsArt,
                                                                                std::int32_t Zuletzt)
{
    Items.clear();
    // Nothing is put on top here, because the entry without letterhead comes from the loaded list
    // itself and is not left out as it is for documents.
    for (const auto &e : rvListeVorlagen)
        eintragHinzufuegen(Items, *e, Zuletzt, true);
    if (Items.isEmpty())
        Items.add(KeinBriefpapierGefunden, 0);
    return 0;
}

std::uint8_t TReportvorlagen::VorgangsDruckvorlagenComboboxFuellen(ferolt::ui::PickItemList &Items, int VorgangsArt, int,
                                                                   std::int32_t ZuletztVerwendet, TSprache Sprache)
{
    Items.clear();
    const TReportArt art = VorgangsArtZuReportArt(VorgangsArt);
    for (const auto &e : rvListeVorlagen) {
        if (e->ReportArt() != art || (Sprache != spAlle && e->Sprache() != Sprache))
            continue;
        eintragHinzufuegen(Items, *e, ZuletztVerwendet, true);
    }
    // This is the one filler that reports an empty result with 254; the others return 0 and merely
    // show the text that nothing was found.
    if (Items.isEmpty()) {
        Items.add(KeineDruckvorlagenGefunden, 0);
        return 254;
    }
    return 0;
}

std::uint8_t TReportvorlagen::ListenDruckvorlagenComboboxFuellen(ferolt::ui::PickItemList &Items,
                                                                 TAuswertungsDatenArt DatenArt, TAuswertungsArt Art,
                                                                 std::int32_t Zuletzt, TSprache Sprache)
{
    Items.clear();
    for (const auto &e : rvListeVorlagen) {
        // The wanted language is a filter just when it is a particular one; spAlle lets the
        // templates of each language through.
        if (e->rpvAuswertungsDatenArt != DatenArt || e->rpvAuswertungsArt != Art
            || (Sprache != spAlle && e->Sprache() != Sprache))
            continue;
        eintragHinzufuegen(Items, *e, Zuletzt, false);
    }
    if (Items.isEmpty())
        Items.add(KeineDruckvorlagenGefunden, 0);
    return 0;
}

// Defaults are kept per language, so the language is needed before an ID can be compared with
// them. It comes from the current template if there is one and is read from the table otherwise.
TSprache TReportvorlagen::spracheFuerStandard(std::int32_t VorlagenID, TVorlagenKategorie Kategorie) const
{
    return rvAktuelleReportvorlage ? rvAktuelleReportvorlage->Sprache()
                                   : SpracheDerDruckvorlageErmitteln(nullptr, VorlagenID, Kategorie);
}

// True when the letterhead is the default of at least one of the nine document kinds in the
// language found.
bool TReportvorlagen::IstStandardBriefpapierDruckvorlage(std::int32_t VorlagenID) const
{
    const TSprache s = spracheFuerStandard(VorlagenID, vkBriefpapierDruckvorlagen);
    for (int art = 0; art <= 8; ++art)
        if (standardBriefpapier(s, art) == VorlagenID)
            return true;
    return false;
}

bool TReportvorlagen::IstStandardVorgangsDruckvorlage(std::int32_t VorlagenID) const
{
    const TSprache s = spracheFuerStandard(VorlagenID, vkVorgangsDruckvorlagen);
    for (int art = 0; art <= 8; ++art)
        if (standardDruckvorlage(s, art) == VorlagenID)
            return true;
    return false;
}

// Replaces a letterhead by another in the defaults and in the documents last printed with it, for
// all nine kinds because a letterhead is not tied to one. With 7 replaced by 9, documents with
// LASTPRINTLAYOUTID 7 get 9, apart from those whose LOCKED is -1.
std::uint8_t TReportvorlagen::StandardBriefpapierDurckvorlageAktualisieren(db::FbTransaction *Transaktion,
                                                                           std::int32_t AlteID, std::int32_t NeueID)
{
    const TSprache s = rvAktuelleReportvorlage ? rvAktuelleReportvorlage->Sprache()
                                               : SpracheDerDruckvorlageErmitteln(nullptr, AlteID, vkBriefpapierDruckvorlagen);
    TDruckUndExportOptionen *o = optionenReportvorlagen();
    for (int art = 0; art <= 8; ++art) {
        if (o && o->StandardBriefpapierID(s, std::uint8_t(art)) == AlteID)
            o->SetzeStandardBriefpapierIDInDatenbank(Transaktion, s, std::uint8_t(art), NeueID);
        // A table whose documents another user edits keeps its references; the others go on.
        DatensaetzeAktualisieren(Transaktion, vorgangsTabelle(art), QStringLiteral("LASTPRINTLAYOUTID = %1").arg(NeueID),
                                 QStringLiteral("(LASTPRINTLAYOUTID=%1) and (LOCKED<>-1)").arg(AlteID), VorgangsNummerInSperrMeldung(art));
    }
    // The new defaults were written to the database, so the options in memory are read again
    // through the same transaction, which sees them.
    if (o)
        o->DruckUndExportOptionenAusDatenbankHolen(Transaktion);
    return 0;
}

// Does the same for a document template, but for the one kind it belongs to. The flag decides
// whether documents with LOCKED = -1 are changed too.
std::uint8_t TReportvorlagen::StandardVorgangsDurckvorlageUndVerwendungInVorgaengenAktualisieren(
    db::FbTransaction *Transaktion, std::int32_t AlteID, std::int32_t NeueID, int VorgangsArt,
    bool GesperrteVorgaengeEinbeziehen)
{
    const TSprache s = rvAktuelleReportvorlage ? rvAktuelleReportvorlage->Sprache()
                                               : SpracheDerDruckvorlageErmitteln(nullptr, AlteID, vkVorgangsDruckvorlagen);
    TDruckUndExportOptionen *o = optionenReportvorlagen();
    if (o && o->StandardDruckVorlagenID(s, std::uint8_t(VorgangsArt)) == AlteID)
        o->SetzeStandardDruckvorlagenIDInDatenBank(Transaktion, s, std::uint8_t(VorgangsArt), NeueID);
    const QString tabelle = vorgangsTabelle(VorgangsArt);
    // A kind without a table has no documents to update.
    if (!tabelle.isEmpty())
        DatensaetzeAktualisieren(Transaktion, tabelle, QStringLiteral("LASTPRINTTEMPLATEID = %1").arg(NeueID),
                                 GesperrteVorgaengeEinbeziehen
                                     ? QStringLiteral("LASTPRINTTEMPLATEID=%1").arg(AlteID)
                                     : QStringLiteral("(LASTPRINTTEMPLATEID=%1) and (LOCKED<>-1)").arg(AlteID),
                                 VorgangsNummerInSperrMeldung(VorgangsArt));
    if (o)
        o->DruckUndExportOptionenAusDatenbankHolen(Transaktion);
    return 0;
}

std::uint8_t TReportvorlagen::BriefpapierDruckvorlageLoeschenArchivieren(db::FbTransaction *Transaktion, std::int32_t ID,
                                                                         TDatenVerwaltungsAktion Aktion, TReportArt Art,
                                                                         bool VorlageLoeschen, bool Bestaetigen,
                                                                         bool MeldungZeigen, std::int32_t NeueID)
{
    // A letterhead has two file columns, and both files are dealt with when it is deleted.
    static const Loeschart art{vkBriefpapierDruckvorlagen, QStringLiteral("BAS_REPORTING_LAYOUTS"),
                               QStringLiteral("FILENAME_PAGE1, FILENAME_PAGE2"), QStringLiteral("Briefpapier-Druckvorlage")};
    return loeschenArchivieren(art, Transaktion, ID, Aktion, Art, VorlageLoeschen, Bestaetigen, MeldungZeigen, NeueID);
}

std::uint8_t TReportvorlagen::VorgangsDruckvorlageLoeschenArchivieren(db::FbTransaction *Transaktion, std::int32_t ID,
                                                                      TDatenVerwaltungsAktion Aktion, TReportArt Art,
                                                                      bool VorlageLoeschen, bool Bestaetigen,
                                                                      bool MeldungZeigen, std::int32_t NeueID)
{
    static const Loeschart art{vkVorgangsDruckvorlagen, QStringLiteral("BAS_REPORTING_PRINTTEMPLATES"),
                               QStringLiteral("FILENAME"), QStringLiteral("Vorgangsdruckvorlage")};
    return loeschenArchivieren(art, Transaktion, ID, Aktion, Art, VorlageLoeschen, Bestaetigen, MeldungZeigen, NeueID);
}

std::uint8_t TReportvorlagen::ListenDruckvorlageLoeschenArchivieren(db::FbTransaction *Transaktion, std::int32_t ID,
                                                                    TDatenVerwaltungsAktion Aktion, TReportArt Art,
                                                                    bool VorlageLoeschen, bool Bestaetigen,
                                                                    bool MeldungZeigen, std::int32_t NeueID)
{
    static const Loeschart art{vkListenDruckvorlagen, QStringLiteral("BAS_REPORTING_LISTS"), QStringLiteral("FILENAME"),
                               QStringLiteral("Listendruckvorlage")};
    return loeschenArchivieren(art, Transaktion, ID, Aktion, Art, VorlageLoeschen, Bestaetigen, MeldungZeigen, NeueID);
}

// Returns 1 when done, 0 without a data module, without confirmation or after an exception, 252
// when the savepoint could not be set, 253 when a file could not be removed, 254 when the row is
// being edited or the user declined, and 255 for an invalid ID or a missing row. Whether the row
// is deleted or just marked depends on its state and use, not on Aktion alone.
std::uint8_t TReportvorlagen::loeschenArchivieren(const Loeschart &art, db::FbTransaction *Transaktion, std::int32_t ID,
                                                  TDatenVerwaltungsAktion Aktion, TReportArt ReportArt,
                                                  bool VorlageLoeschen, bool LokaleTransaktionBestaetigen,
                                                  bool MeldungZeigen, std::int32_t NeueID)
{
    TFO_HauptdatenModulDM *dm = TFO_HauptdatenModulDM::instance();
    if (!dm)
        return 0;
    std::unique_ptr<db::FbTransaction> eigene;
    if (Transaktion) {
        try {
            // In a transaction of the caller a savepoint limits a rollback to the work done here;
            // what the caller did before it is kept.
            Transaktion->savepoint(SavepointName);
        } catch (...) {
            return 252;
        }
    } else {
        db::TransactionOptions o;
        o.isolation = db::Isolation::Snapshot;
        // A row another workstation changes fails at once instead of hanging the window.
        o.wait = false;
        eigene = std::make_unique<db::FbTransaction>(&dm->IB_ConnectionMain, o);
        eigene->start();
    }
    db::FbTransaction *arbeit = Transaktion ? Transaktion : eigene.get();
    // Ends the savepoint on every path; the own transaction ends with its object (rolled
    // back unless committed).
    struct SavepointEnde
    {
        db::FbTransaction *t;
        ~SavepointEnde()
        {
            // The caller may have ended the transaction's work already, and a destructor must not
            // let an exception out, so errors are swallowed.
            if (t && t->isActive()) {
                try {
                    t->releaseSavepoint(SavepointName);
                } catch (...) {
                }
            }
        }
    } savepointEnde{Transaktion};
    // Takes back the work of this method: to the savepoint in the caller's transaction, or the own
    // transaction as a whole. Errors are swallowed so that the method can still return its code.
    auto zuruecknehmen = [&] {
        try {
            if (Transaktion)
                Transaktion->rollbackToSavepoint(SavepointName);
            else if (eigene->isActive())
                eigene->rollback();
        } catch (...) {
        }
        // The options in memory follow what the database kept.
        if (TDruckUndExportOptionen *o = optionenReportvorlagen()) {
            // The update of the defaults may already have read uncommitted values into memory, so
            // without this step the options would show a change that was taken back.
            try {
                o->DruckUndExportOptionenAusDatenbankHolen(Transaktion);
            } catch (...) {
            }
        }
    };

    // Ends here while the row is being edited. The guard that removes the lock record is set up
    // after this check, so a refused attempt does not remove the lock of someone else.
    if (dm->DatenSatzInBearbeitung(Transaktion, art.tabelle, ID, MeldungZeigen, false) != 0)
        return 254;
    struct SperreEnde
    {
        TFO_HauptdatenModulDM *dm;
        // A reference is enough because the name lives in the static Loeschart of the calling
        // method and outlasts this guard.
        const QString &tabelle;
        std::int32_t id;
        ~SperreEnde() { dm->LoescheSperrDatensatz(tabelle, id); }
    } sperreEnde{dm, art.tabelle, ID};
    if (MeldungZeigen && FrageDatenLoeschen() != ferolt::ui::ButtonYes)
        return 254;
    if (ID < 1)
        return 255;

    QStringList dateien;
    try {
        bool abgeschlossen = false;
        {
            auto q = dm->HoleFreieTEMPQuery(arbeit);
            q->sql() << QStringLiteral("select ") + art.dateiSpalten + QStringLiteral(", FINALIZED from ")
                            + art.tabelle + QStringLiteral(" where ID = :ID");
            q->param(QStringLiteral("ID")).setInteger(ID);
            q->open();
            if (q->eof())
                return 255;
            abgeschlossen = q->field(QStringLiteral("FINALIZED")).asInteger() == -1;
            // The file names have to be read now, as the row may be gone after the statement
            // below.
            for (const QString &spalte : art.dateiSpalten.split(QStringLiteral(", ")))
                dateien << q->field(spalte).asString();
        }
        // A template that is not finalized is deleted whatever Aktion says. A finalized one is
        // deleted on dvaLoeschen unless it is in use; list templates have no such check and are
        // deleted. With another action a finalized one stays and is archived.
        bool loeschen = true;
        if (abgeschlossen) {
            if (Aktion == dvaLoeschen) {
                if (art.kategorie == vkBriefpapierDruckvorlagen)
                    loeschen = !BriefpapierDruckvorlageWirdVerwendet(arbeit, ID);
                else if (art.kategorie == vkVorgangsDruckvorlagen)
                    loeschen = !VorgangsDruckvorlageWirdVerwendet(arbeit, ID);
            } else {
                loeschen = false;
            }
        }
        // A finalized letterhead that is in use and should be deleted just gets DELETED = -1, so
        // documents that refer to it still find the row. ARCHIV is reached with the other actions.
        QString statement;
        if (loeschen)
            statement = QStringLiteral("delete from %1 where ID = :ID").arg(art.tabelle);
        else if (abgeschlossen && Aktion == dvaLoeschen)
            statement = QStringLiteral("update %1 set DELETED = -1 where ID = :ID").arg(art.tabelle);
        else
            statement = QStringLiteral("update %1 set ARCHIV = -1 where ID = :ID").arg(art.tabelle);
        // The defaults have to be checked before the update below, which replaces the old ID and
        // would make the answer no.
        if (loeschen && art.kategorie != vkListenDruckvorlagen
            && (art.kategorie == vkBriefpapierDruckvorlagen ? IstStandardBriefpapierDruckvorlage(ID)
                                                             : IstStandardVorgangsDruckvorlage(ID)))
            MeldungHinweis(QStringLiteral("Die gelöschte %1 war in den Einstellungen als standardmäßig zu verwendende Vorlage "
                                          "definiert.\r\nDiese Einstellung wurde nun zurückgesetzt!\r\n\r\nBitte überprüfen "
                                          "Sie die Einstellungen und legen Sie nach Bedarf eine andere %1 als Standard fest.")
                               .arg(art.hinweisWort));
        {
            auto q = dm->HoleFreieTEMPQuery(arbeit);
            q->sql() << statement;
            q->param(QStringLiteral("ID")).setInteger(ID);
            q->execute();
        }
        // In the same transaction as the row: a later failure takes both back.
        if (art.kategorie == vkBriefpapierDruckvorlagen)
            StandardBriefpapierDurckvorlageAktualisieren(arbeit, ID, NeueID);
        else if (art.kategorie == vkVorgangsDruckvorlagen)
            StandardVorgangsDurckvorlageUndVerwendungInVorgaengenAktualisieren(
                arbeit, ID, NeueID, vorgangsArtDerVorlage(ReportArt), false);

        // Files go just when the caller asked for it and the row is deleted, not when it is
        // marked. The files of a finalized letterhead stay even then.
        const bool dateienEntfernen =
            VorlageLoeschen && loeschen && (art.kategorie != vkBriefpapierDruckvorlagen || !abgeschlossen);
        // With the list emptied, the loop at the end has nothing to do and the method returns 1.
        if (!dateienEntfernen)
            dateien.clear();

        if (!Transaktion) {
            if (!LokaleTransaktionBestaetigen) {
                // Nothing was confirmed, so nothing happened.
                zuruecknehmen();
                return 0;
            }
            eigene->commit();
        } else {
            // The guard must forget the transaction after this, or it would release the savepoint
            // a second time.
            Transaktion->releaseSavepoint(SavepointName);
            savepointEnde.t = nullptr;
        }
    } catch (...) {
        zuruecknehmen();
        return 0;
    }

    // Files go only once the row change holds; one that stays is reported, the change stays.
    bool alleEntfernt = true;
    for (const QString &name : dateien) {
        const QString pfad = DruckvorlagenDateinameMitPfadBilden(name, ReportArt);
        // A file that is already missing counts as removed. One that cannot be deleted does not
        // stop the loop, so the second page is still tried.
        if (!pfad.isEmpty() && QFileInfo(pfad).isFile() && !DateiLoeschen(0, pfad, false, false, true))
            alleEntfernt = false;
    }
    return alleEntfernt ? 1 : 253;
}

bool BriefpapierDruckvorlageWirdVerwendet(db::FbTransaction *Transaktion, std::int32_t VorlagenID)
{
    return wirdVerwendet(Transaktion, QStringLiteral("REPORTLAYOUT_IN_USE"), VorlagenID);
}

bool VorgangsDruckvorlageWirdVerwendet(db::FbTransaction *Transaktion, std::int32_t VorlagenID)
{
    return wirdVerwendet(Transaktion, QStringLiteral("PRINTTEMPLATE_IN_USE"), VorlagenID);
}

// Answers German when there is no data module, the category is unknown or the row does not exist,
// so a caller cannot tell these cases from a German template.
TSprache SpracheDerDruckvorlageErmitteln(db::FbTransaction *Transaktion, std::int32_t VorlagenID,
                                         TVorlagenKategorie Kategorie)
{
    TFO_HauptdatenModulDM *dm = TFO_HauptdatenModulDM::instance();
    const QString tabelle = tabelleDerKategorie(Kategorie);
    if (!dm || tabelle.isEmpty())
        return spDeutsch;
    auto c = dm->HoleFreienTEMPCursor(Transaktion);
    c->sql() << QStringLiteral("select LANGUAGE from ") + tabelle + QStringLiteral(" where ID = :ID");
    c->param(QStringLiteral("ID")).setInteger(VorlagenID);
    c->open();
    return c->eof() ? spDeutsch : IntZuSprache(c->field(QStringLiteral("LANGUAGE")).asInteger());
}

// The language set for a contact, with German again when the contact or the data module is
// missing.
TSprache KontaktVorlagenspracheErmitteln(db::FbTransaction *Transaktion, std::int32_t KontaktID)
{
    TFO_HauptdatenModulDM *dm = TFO_HauptdatenModulDM::instance();
    if (!dm)
        return spDeutsch;
    auto c = dm->HoleFreienTEMPCursor(Transaktion);
    c->sql() << QStringLiteral("select TEMPLATE_LANGUAGE from BAS_CONTACTS where ID = :ID");
    c->param(QStringLiteral("ID")).setInteger(KontaktID);
    c->open();
    return c->eof() ? spDeutsch : IntZuSprache(c->field(QStringLiteral("TEMPLATE_LANGUAGE")).asInteger());
}

// The template a document was last printed with decides the language; without one the contact
// does, and without a contact it is German. A document with template 12 and contact 5 thus takes
// the language of template 12, and one with template 0 that of contact 5.
TSprache DruckspracheZuVorgangErmitteln(db::FbTransaction *Transaktion, int VorgangsArt, std::int32_t VorgangsID)
{
    TFO_HauptdatenModulDM *dm = TFO_HauptdatenModulDM::instance();
    const QString tabelle = vorgangsTabelle(VorgangsArt);
    if (!dm || tabelle.isEmpty())
        return spDeutsch;
    // Both stay 0 when the document does not exist, which leads to German below.
    std::int32_t kontakt = 0;
    std::int32_t vorlage = 0;
    {
        auto c = dm->HoleFreienTEMPCursor(Transaktion);
        c->sql() << QStringLiteral("select ID, CONTACTID, LASTPRINTTEMPLATEID") << QStringLiteral("from ") + tabelle
                 << QStringLiteral("where ID = :ID");
        c->param(QStringLiteral("ID")).setInteger(VorgangsID);
        c->open();
        if (!c->eof()) {
            kontakt = c->field(QStringLiteral("CONTACTID")).asInteger();
            vorlage = c->field(QStringLiteral("LASTPRINTTEMPLATEID")).asInteger();
        }
    }
    if (vorlage < 1)
        return kontakt < 1 ? spDeutsch : KontaktVorlagenspracheErmitteln(Transaktion, kontakt);
    // If the row of that template is gone, the result is German; the contact is not asked then.
    return SpracheDerDruckvorlageErmitteln(Transaktion, vorlage, vkVorgangsDruckvorlagen);
}
