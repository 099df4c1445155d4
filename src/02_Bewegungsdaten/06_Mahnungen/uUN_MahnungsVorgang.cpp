/*
 * Builds, reads, saves and restores one dunning letter, a row of MOV_DUNNINGS. The take-over fills
 * the letter from an invoice or from the invoice's previous letter and works in a fixed order:
 * level and fee, interest rate, open amount, interest, totals, texts, where later steps use fields
 * set by earlier ones. Saving appends the row and then writes its number, both inside one
 * savepoint. Loading also keeps the raw row, which is what the restore writes back. Amounts come
 * in pairs of own and foreign currency, and the current time is taken from a replaceable clock.
 */
#include "uUN_MahnungsVorgang.h"

#include "uUN_Mahnungen.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "02_Bewegungsdaten/10_Zahlungen/uUN_ZahlungsEingaenge.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "documents/model/DocumentDataSets.h"
#include "documents/model/DocumentKindTraits.h"
#include "documents/model/PositionDocument.h"
#include "documents/model/uUN_RechenFunktionen.h"
#include "documents/model/uUN_VorgangsKlassen.h"
#include "platform/db/EditorScopes.h"
#include "platform/db/FbQuery.h"

#include <cmath>
#include <cstdlib>

namespace ferolt::dunning {

using documents::KaufmaennischRunden;

namespace {

// The kind number under which the shared document routines look up traits, default payment
// condition and head columns; uUN_Mahnungen.cpp registers its entries under the same 5.
constexpr TVorgangsArt Art = 5;
// A rule whose numbers are all taken must not keep the run busy for ever.
constexpr int NummernVersuche = 50;

// One clock for the whole process, created on first use. An empty function stands for the system
// time.
std::function<QDateTime()> &uhr()
{
    static std::function<QDateTime()> u;
    return u;
}

double KR(double v) { return KaufmaennischRunden(-2, v); }
TPreis KR(const TPreis &p) { return {KR(p.Eigenwaehrung), KR(p.Fremdwaehrung)}; }

// Pads the number to two digits: 1 gives DUNNING_NAME_L01, 10 gives DUNNING_NAME_L10.
QString nameSpalte(int sprache) { return QStringLiteral("DUNNING_NAME_L%1").arg(sprache, 2, 10, QLatin1Char('0')); }

// Takes the column name without its currency suffix: DUNNING_FEE reads DUNNING_FEE_LC into the own
// and DUNNING_FEE_FC into the foreign currency.
void paarLesen(db::DataSet &z, const QString &basis, TPreis &p)
{
    p.Eigenwaehrung = z.field(basis + QStringLiteral("_LC")).asDouble();
    p.Fremdwaehrung = z.field(basis + QStringLiteral("_FC")).asDouble();
}
void paarSchreiben(db::DataSet &z, const QString &basis, const TPreis &p)
{
    z.field(basis + QStringLiteral("_LC")).setDouble(p.Eigenwaehrung);
    z.field(basis + QStringLiteral("_FC")).setDouble(p.Fremdwaehrung);
}

// Can be null, so the callers test the result before they look up a level.
const TGrundEinstellungen *grundMahnungsVorgang() { return AktiveGrundEinstellungen(); }

} // namespace

// Replaces the clock behind letter date and interest; passing an empty function returns to the
// system time.
void setzeMahnungsUhr(std::function<QDateTime()> Uhr) { uhr() = std::move(Uhr); }
QDateTime MahnungsJetzt() { return uhr() ? uhr()() : QDateTime::currentDateTime(); }

// Example: 1000.00 open at 9 percent is 90.00 a year. Due on 15 November 2023 and dunned on 10
// February 2025, the split gives 47 of 365, 366 of 366 and 40 of 365 days, that is 11.59 + 90.00 +
// 9.86, rounded once at the end to 111.45.
double VerzugszinsBerechnen(double OffenerBetrag, float ZinssatzProzent, const QDateTime &FaelligAm, const QDateTime &Jetzt)
{
    // No interest without a valid due date or before one whole day has passed. This also keeps a
    // reversed period away from the split.
    if (!FaelligAm.isValid() || GanzeKalenderTage(FaelligAm, Jetzt) <= 0)
        return 0.0;
    TZinsZeitraeume zeitraeume;
    ErmittleZinsZeitraeume(zeitraeume, FaelligAm, Jetzt);
    // The rate enters with its single-precision value, as stored.
    const double jahresZins = double(ZinssatzProzent) / 100.0 * OffenerBetrag;
    // The sum turns negative when more was paid than was due, because the open amount is then
    // below 0; the return cuts such a result to 0.
    double zins = 0.0;
    for (const TZinsZeitraum &z : zeitraeume)
        zins += double(z.AnzahlTage) / double(z.AnzahlTageImJahr) * jahresZins;
    // Rounded before it is stored or added, so the letter's total is the sum of what it prints.
    return zins < 0 ? 0.0 : KR(zins);
}

// mavGelesen exists from here on, so reading and restoring use it without a null test; whether a
// row was read shows in its Zeilen.
TMahnungsVorgang::TMahnungsVorgang(db::FbTransaction *Transaktion)
    : DunningDocument(Transaktion), mavGelesen(std::make_unique<documents::GeleseneZeilen>())
{
}

// Defined here, where GeleseneZeilen is a complete type, as the unique_ptr needs to delete it.
TMahnungsVorgang::~TMahnungsVorgang() = default;

// ---------------------------------------------------------------- reading

void TMahnungsVorgang::kopfLesen(db::DataSet &z)
{
    // Reads the columns that only a dunning letter has; KopfDatenLesen takes care of the shared
    // ones. Each column read here is written again by kopfSchreiben, so a new one has to go into
    // both or its value is lost between saving and loading.
    paarLesen(z, QStringLiteral("DUNNING_FEE"), mavMahnGebuehr);
    for (int s = 1; s <= 10; ++s)
        mavMahnstufeBezeichnung.Sprache[std::size_t(s - 1)] = z.field(nameSpalte(s)).asString();
    mavMahnstufeNummer = z.field(QStringLiteral("DUNNING_LEVEL")).asInteger();
    // Values other than 1 and 2 become maKeineAngabe. kopfSchreiben stores the enum's own number,
    // so the enum has to keep 1 and 2 for these two kinds if a letter is to come back as it was
    // saved.
    const int typ = z.field(QStringLiteral("DUNNING_TYPE")).asInteger();
    mavMahnungsArt = typ == 1 ? maEinzelmahnung : typ == 2 ? maSammelmahnung : maKeineAngabe;
    mavRechnungsDatum = z.field(QStringLiteral("INVOICE_DATE")).asDateTime();
    mavRechnungsID = z.field(QStringLiteral("INVOICEID")).asInteger();
    mavRechnungsNummer = z.field(QStringLiteral("INVOICENO")).asString();
    paarLesen(z, QStringLiteral("DEFAULT_INTEREST_AMOUNT"), mavVerzugszinsBetrag);
    mavVerzugszinssatz = float(z.field(QStringLiteral("DEFAULT_INTEREST_PERCENT")).asDouble());
    mavVerzugszinsenAktiv = documents::FlagLesen(z, QStringLiteral("DEFAULT_INTEREST_ACTIVE"));
    mavVerzugszinsDatum = z.field(QStringLiteral("DEFAULT_INTEREST_DATE")).asDateTime();
    paarLesen(z, QStringLiteral("TOTALGROSS_DEPOSIT_REDUCED"), mavGesamtBetragBruttoMitAnzahlungen);
    paarLesen(z, QStringLiteral("TOTALGROSS_INVOICE"), mavRechnungsBetrag);
    mavSammelMahnungsID = z.field(QStringLiteral("MAIN_COLLECTIONID")).asInteger();
}

// Returns -12 for an ID below 1, -11 when there is no such row, and 0 once the letter is loaded.
std::int8_t TMahnungsVorgang::HoleDaten(std::int32_t AktuelleVorgangsID)
{
    if (AktuelleVorgangsID < 1)
        return -12;
    auto c = documents::DokumentCursor(ZuVerwendendeTransaktion());
    c->sql() << QStringLiteral("select * from MOV_DUNNINGS") << QStringLiteral("where (ID = :ID)");
    c->param(QStringLiteral("ID")).setInteger(AktuelleVorgangsID);
    c->open();
    // Cleared before the end test, so a failed load can't leave the row of an earlier letter
    // behind for the restore to write back.
    mavGelesen->Zeilen.clear();
    if (c->eof())
        return -11;
    *mavGelesen = {c->fieldInfos(), {c->rowValues()}};
    KopfDatenLesen(c.get(), Art, AktuelleVorgangsID);
    // The ID has to be set before the condition is loaded, because ZahlungsKonditionLaden looks it
    // up by that ID. Its result is not checked: a letter whose payment condition no longer exists
    // still loads.
    setZahlungsArtID(c->field(QStringLiteral("PAYMENT_CONDITIONID")).asInteger());
    ZahlungsKonditionLaden();
    kopfLesen(*c);
    return 0;
}

// The letter's own condition goes before the default of the document kind. With own ID 7 and
// default 3, row 7 is read; if 7 is gone the result is 253 and 3 is not tried. Without either ID
// it is 254. In both failing cases the terms keep their previous values.
std::uint8_t TMahnungsVorgang::ZahlungsKonditionLaden()
{
    const std::int32_t standard = documents::StandardZahlungsKonditionIDZuVorgangsArt(Art);
    if (ZahlungsArtID() < 1 && standard < 1)
        return 254;
    auto c = documents::DokumentCursor(ZuVerwendendeTransaktion());
    c->sql() << QStringLiteral("select * from SUP_PAYMENT_CONDITIONS") << QStringLiteral("where (ID = :ID)");
    c->param(QStringLiteral("ID")).setInteger(ZahlungsArtID() >= 1 ? ZahlungsArtID() : standard);
    c->open();
    if (c->eof())
        return 253;
    // Makes a default that was used the letter's own condition, so it is stored with the letter.
    setZahlungsArtID(c->field(QStringLiteral("ID")).asInteger());
    mavSkontoInProzent = float(c->field(QStringLiteral("CASHDISCOUNT_PERC")).asDouble());
    mavSkontoInTagen = c->field(QStringLiteral("CASHDISCOUNT_DAYS")).asInteger();
    mavZahlungsZiel = std::int16_t(c->field(QStringLiteral("PAYDAYS")).asInteger());
    mavZahlungsStatus = std::int16_t(c->field(QStringLiteral("SET_AS_PAYED")).asInteger());
    return 0;
}

// ---------------------------------------------------------------- numbering and saving

std::int8_t TMahnungsVorgang::HoleNeueVorgangsNummer(bool NeueNummerSpeichern, bool NummerWarBereitsVergeben)
{
    // The caller gets 0 in any case; a clash with a number already taken is dealt with when
    // speichern writes it.
    documents::NaechsteVorgangsNummerZiehen(*this, nkaMahnungen, NeueNummerSpeichern, NummerWarBereitsVergeben);
    return 0;
}

void TMahnungsVorgang::kopfSchreiben(db::DataSet &z)
{
    // Shared head columns go first, the dunning columns after them.
    KopfDatenSchreiben(&z, Art);
    if (VorgangsDatum().isValid())
        z.field(QStringLiteral("DUNNING_DATE")).setDateTime(VorgangsDatum());
    z.field(QStringLiteral("PAYMENT_CONDITIONID")).setInteger(ZahlungsArtID());
    paarSchreiben(z, QStringLiteral("DUNNING_FEE"), mavMahnGebuehr);
    for (int s = 1; s <= 10; ++s)
        z.field(nameSpalte(s)).setString(mavMahnstufeBezeichnung.Sprache[std::size_t(s - 1)]);
    z.field(QStringLiteral("DUNNING_LEVEL")).setInteger(mavMahnstufeNummer);
    z.field(QStringLiteral("DUNNING_TYPE")).setInteger(int(mavMahnungsArt));
    documents::DatumSchreiben(z, QStringLiteral("INVOICE_DATE"), mavRechnungsDatum);
    z.field(QStringLiteral("INVOICEID")).setInteger(mavRechnungsID);
    z.field(QStringLiteral("INVOICENO")).setString(mavRechnungsNummer);
    paarSchreiben(z, QStringLiteral("DEFAULT_INTEREST_AMOUNT"), mavVerzugszinsBetrag);
    z.field(QStringLiteral("DEFAULT_INTEREST_PERCENT")).setDouble(double(mavVerzugszinssatz));
    documents::FlagSchreiben(z, QStringLiteral("DEFAULT_INTEREST_ACTIVE"), mavVerzugszinsenAktiv);
    documents::DatumSchreiben(z, QStringLiteral("DEFAULT_INTEREST_DATE"), mavVerzugszinsDatum);
    paarSchreiben(z, QStringLiteral("TOTALGROSS_DEPOSIT_REDUCED"), mavGesamtBetragBruttoMitAnzahlungen);
    paarSchreiben(z, QStringLiteral("TOTALGROSS_INVOICE"), mavRechnungsBetrag);
    z.field(QStringLiteral("MAIN_COLLECTIONID")).setInteger(mavSammelMahnungsID);
    // A fresh row has not been printed yet: no last template, no last layout, and LOCKED at 0,
    // which the print list reads as not yet output.
    z.field(QStringLiteral("LASTPRINTTEMPLATEID")).setInteger(0);
    z.field(QStringLiteral("LASTPRINTLAYOUTID")).setInteger(0);
    z.field(QStringLiteral("LOCKED")).setInteger(0);
}

// Returns 0 on success, -5 when no number could be written, and otherwise a negative code that
// carries the ID: a failed post of letter 120 gives -130. The early returns leave before
// sp.keep(), so the savepoint takes the appended row back.
std::int32_t TMahnungsVorgang::speichern()
{
    db::SavepointScope sp(documents::SavepointTransaktion(ZuVerwendendeTransaktion()), QStringLiteral("MAHNUNG_SPEICHERN"));
    const documents::DocumentKindTraits &traits = *documents::VorgangsArtTraits(Art);
    auto q = documents::DokumentQuery(ZuVerwendendeTransaktion(), true, traits.KopfGeneratorVerknuepfung());
    // The condition picks an ID that no letter has. The query opens empty and only supplies the
    // columns for the append.
    q->sql() << QStringLiteral("select * from MOV_DUNNINGS") << QStringLiteral("where (ID = -10000)");
    q->open();
    q->append();
    kopfSchreiben(*q);
    // Taken over before the post, because the error code right below is built from it.
    setVorgangsID(q->field(QStringLiteral("ID")).asInteger());
    if (DatensatzPostenMitWiederholung(q.get(), QString(), false) != 0)
        return -(std::abs(VorgangsID()) + 10);
    q->close();
    // The number goes in as a parameter; a clash draws the next one, a bounded number of
    // times, and a letter without its number is never kept as saved.
    QString fehler;
    const std::uint8_t r = documents::VorgangsNummerSchreiben(*this, traits, NummernVersuche, &fehler);
    // 1 means that the permitted attempts found no free number; other values above or below 0 are
    // database errors, whose text ends up in fehler.
    if (r == 1) {
        MeldungFehler(QStringLiteral("Keine freie Mahnungsnummer gefunden."));
        return -5;
    }
    if (r != 0) {
        MeldungFehler(QStringLiteral("Fehler beim Speichern der Mahnungsnummer. [%1]").arg(fehler));
        return -5;
    }
    sp.keep();
    return VorgangsID() >= 1 ? 0 : -(std::abs(VorgangsID()) + 10);
}

// The flag makes no difference. speichern appends, so this inserts a row and does not update one
// that was loaded.
std::int32_t TMahnungsVorgang::VorgangSpeichern(bool) { return speichern(); }

// Needs an earlier HoleDaten that found its row. The error code must fit into eight bits, so the
// ID is capped at 100 before 10 is added: ID 42 gives -52, ID 5000 gives -110, still above the
// lower limit of -128.
std::int8_t TMahnungsVorgang::GespeicherteVersionWiederherstellen()
{
    // The row as read, not the fields made of it: a field keeps no NULL.
    if (VorgangsID() < 1 || mavGelesen->Zeilen.empty() ||
        documents::ZeilenZurueckschreiben(ZuVerwendendeTransaktion(), QStringLiteral("MOV_DUNNINGS"), QStringLiteral("ID"), VorgangsID(),
                                          *mavGelesen, false) != 0)
        return std::int8_t(-(std::min(std::abs(VorgangsID()), 100) + 10));
    return 0;
}

// ---------------------------------------------------------------- reset and copy

std::int8_t TMahnungsVorgang::VorgangZuruecksetzen()
{
    KopfInitialisieren();
    const std::int32_t standard = documents::StandardZahlungsKonditionIDZuVorgangsArt(Art);
    // Only the ID of the default condition is set; discount and payment days follow when
    // ZahlungsKonditionLaden runs.
    setZahlungsArtID(standard >= 1 ? standard : 0);

    mavZahlungsStatus = mavZahlungsZiel = 0;
    mavMahnGebuehr = {};
    mavMahnstufeBezeichnung = {};
    mavMahnstufeNummer = 0;
    mavMahnungsArt = maKeineAngabe;
    mavRechnungsDatum = {};
    // -1 stands for no invoice, while currency 0 further down means that the invoice has no
    // foreign currency.
    mavRechnungsID = -1;
    mavRechnungsNummer.clear();
    mavRechnungsBetrag = {};
    mavRechnungsFremdwaehrung = 0;
    mavZahlungsZielRechnung = 0;
    mavVerzugszinsBetrag = {};
    mavVerzugszinsenAktiv = false;
    mavVerzugszinssatz = 0;
    mavRechnungsBetragOffen = {};
    PositionslisteLeeren();
    return 0;
}

// Copies the dunning fields only; the shared head has to be taken over separately, as
// UebernehmeDatenAusVorgang does before it calls this. Invoice amount, currency and payment days
// are left out because the take-over reads them from the invoice, and the collective dunning ID is
// not inherited. A source of another class changes nothing.
void TMahnungsVorgang::Assign(const documents::TStandardVorgang *AktuellerVorgang)
{
    const auto *q = dynamic_cast<const TMahnungsVorgang *>(AktuellerVorgang);
    if (!q)
        return;
    mavMahnGebuehr = q->mavMahnGebuehr;
    mavMahnstufeBezeichnung = q->mavMahnstufeBezeichnung;
    mavMahnstufeNummer = q->mavMahnstufeNummer;
    mavMahnungsArt = q->mavMahnungsArt;
    mavRechnungsID = q->mavRechnungsID;
    mavRechnungsDatum = q->mavRechnungsDatum;
    mavRechnungsNummer = q->mavRechnungsNummer;
    mavSkontoInProzent = q->mavSkontoInProzent;
    mavSkontoInTagen = q->mavSkontoInTagen;
    mavVerzugszinsBetrag = q->mavVerzugszinsBetrag;
    mavVerzugszinsenAktiv = q->mavVerzugszinsenAktiv;
    mavVerzugszinssatz = q->mavVerzugszinssatz;
    mavZahlungsKondition = q->mavZahlungsKondition;
    mavZahlungsStatus = q->mavZahlungsStatus;
    mavZahlungsZiel = q->mavZahlungsZiel;
}

// ---------------------------------------------------------------- take-over

void TMahnungsVorgang::VerzugszinsenBerechnen()
{
    // Reset before the test, so a letter with interest switched off doesn't keep an amount copied
    // from the previous one.
    mavVerzugszinsBetrag = {};
    if (!mavVerzugszinsenAktiv)
        return;
    // An invoice of 1 March with 14 days to pay is due on 15 March, and the first day of interest
    // is complete on the 16th. The payment days are those of the invoice, not of the letter's own
    // condition. An invalid invoice date stays invalid here and leads to zero interest.
    const QDateTime faellig = mavRechnungsDatum.addDays(mavZahlungsZielRechnung);
    // Read once, so both currencies are charged for the same number of days even around midnight.
    const QDateTime jetzt = MahnungsJetzt();
    mavVerzugszinsBetrag.Eigenwaehrung = VerzugszinsBerechnen(mavRechnungsBetragOffen.Eigenwaehrung, mavVerzugszinssatz, faellig, jetzt);
    // Foreign interest is calculated from the foreign open amount rather than converted, and only
    // when the own currency yields any.
    mavVerzugszinsBetrag.Fremdwaehrung =
        mavVerzugszinsBetrag.Eigenwaehrung > 0
            ? VerzugszinsBerechnen(mavRechnungsBetragOffen.Fremdwaehrung, mavVerzugszinssatz, faellig, jetzt)
            : 0.0;
}

// Writes introduction, closing text and letter name for the given level in the languages of the
// loop. Without lookup lists everything stays as it was, and the fallback to the configured level
// name is skipped as well.
void TMahnungsVorgang::stufenTexteLaden(int Stufe)
{
    ferolt::lookups::LookupLists *lists = ferolt::lookups::LookupLists::current();
    if (!lists)
        return;
    const auto &texte = lists->ksdStandardText;
    for (int s = spDeutsch; s <= spItalienisch; ++s) {
        // The lookup writes through the pointer straight into the letter's text for that language.
        texte.HoleStandardEinleitungsTextZuMahnstufeUndSprache(Stufe, s, &VorgangsTexte().EinleitungsText(s));
        texte.HoleStandardSchlussTextZuMahnstufeUndSprache(Stufe, s, &VorgangsTexte().SchlussText(s));
        mavMahnstufeBezeichnung.Sprache[std::size_t(s - 1)] = texte.HoleStandardBetreffZuMahnstufeUndSprache(Stufe, s);
    }
    // Without a German subject of its own the letter is headed with the level's name as the firm set it up.
    QString &deutsch = mavMahnstufeBezeichnung.Sprache[std::size_t(spDeutsch - 1)];
    if (deutsch.trimmed().isEmpty())
        if (const TGrundEinstellungen *g = grundMahnungsVorgang())
            deutsch = g->HoleMahnStufeZuNummer(Stufe).Name;
}

// Returns 254 without a source, 253 when the invoice already has a letter, -13 when there is no
// active next level, and 0 on success. At -13 the head and invoice fields have already been
// changed, so the object must not be saved after it.
std::int8_t TMahnungsVorgang::UebernehmeDatenAusVorgang(const documents::TStandardVorgang *AktuellerVorgang,
                                                         const TMahnOptionen &MitMahnOptionen)
{
    if (!AktuellerVorgang)
        return 254;
    const auto *rechnung = dynamic_cast<const documents::TRechnungsVorgang *>(AktuellerVorgang);
    const auto *vorige = dynamic_cast<const TMahnungsVorgang *>(AktuellerVorgang);
    db::FbTransaction *t = ZuVerwendendeTransaktion();
    // An invoice may be the source only for its first letter. Later ones have to start from the
    // previous letter, otherwise its fees would be missing from the totals.
    if (rechnung) {
        auto c = documents::DokumentCursor(t);
        c->sql() << QStringLiteral("select count(*) as ANZAHL from MOV_DUNNINGS where (INVOICEID = :ID)");
        c->param(QStringLiteral("ID")).setInteger(rechnung->VorgangsID());
        c->open();
        if (c->field(QStringLiteral("ANZAHL")).asInteger() > 0)
            return 253;
    }
    mavMahnoptionen = MitMahnOptionen;
    KopfDatenUebernehmen(AktuellerVorgang);
    // Set after the head is taken over, so nothing from the source can replace the letter's own
    // date.
    setVorgangsDatum(MahnungsJetzt());

    // Stays zero when the source is an invoice, so the totals below need no separate case for the
    // first letter.
    TPreis frueherZins;
    if (rechnung) {
        mavRechnungsDatum = rechnung->VorgangsDatum();
        mavRechnungsID = rechnung->VorgangsID();
        mavRechnungsNummer = rechnung->VorgangsNummer();
        mavRechnungsBetrag = rechnung->BetragRabattiertBrutto();
        mavZahlungsZielRechnung = std::int16_t(rechnung->ZahlungsZiel());
        mavRechnungsFremdwaehrung = rechnung->WaehrungsID();
    } else if (vorige) {
        Assign(vorige);
        // Assign doesn't carry these three values, so they are read from the invoice row. If that
        // row no longer exists, they keep what the object held before.
        auto c = documents::DokumentCursor(t);
        c->sql() << QStringLiteral("select TOTALGROSS_REDUCED_LC, TOTALGROSS_REDUCED_FC, PAYDAYS, CURRENCY from MOV_INVOICES")
                 << QStringLiteral("where (ID = :ID)");
        c->param(QStringLiteral("ID")).setInteger(mavRechnungsID);
        c->open();
        if (!c->eof()) {
            paarLesen(*c, QStringLiteral("TOTALGROSS_REDUCED"), mavRechnungsBetrag);
            mavZahlungsZielRechnung = std::int16_t(c->field(QStringLiteral("PAYDAYS")).asInteger());
            mavRechnungsFremdwaehrung = c->field(QStringLiteral("CURRENCY")).asInteger();
        }
        // Kept aside because the previous letter's totals already contain this interest, and it
        // has to come out again below.
        frueherZins = vorige->mavVerzugszinsBetrag;
    }

    // Level and fee.
    int stufe = MitMahnOptionen.MahnStufe;
    double gebuehr = MitMahnOptionen.MahnGebuehr;
    const TGrundEinstellungen *g = grundMahnungsVorgang();
    // -1 asks for the level to be worked out; with another value the level and fee of the options
    // are used as given.
    if (stufe == -1) {
        if (!vorige) {
            stufe = 1;
            gebuehr = g ? g->HoleMahnStufeZuNummer(1).Gebuehr : 0.0;
        } else {
            auto c = documents::DokumentCursor(t);
            c->sql() << QStringLiteral("select max(DUNNING_LEVEL) as STUFE from MOV_DUNNINGS where (INVOICEID = :ID)");
            c->param(QStringLiteral("ID")).setInteger(mavRechnungsID);
            c->open();
            // The next level follows the highest one the invoice has reached, not the level of the
            // source letter: letters at 1 and 2 lead to 3 even if the source is the first of them.
            stufe = c->field(QStringLiteral("STUFE")).asInteger() + 1;
            // Levels are looked up only as far as 4. Beyond that, or without settings, a default
            // TMahnstufe takes their place and the Aktiv test decides.
            const TMahnstufe s = g && stufe <= 4 ? g->HoleMahnStufeZuNummer(stufe) : TMahnstufe{};
            if (!s.Aktiv)
                return -13;
            gebuehr = s.Gebuehr;
        }
    }
    ferolt::lookups::LookupLists *lists = ferolt::lookups::LookupLists::current();
    double kursRechnung = 1.0;
    if (mavRechnungsFremdwaehrung >= 1 && lists)
        kursRechnung = lists->ksdWaehrungen.wrgHoleEintrag(mavRechnungsFremdwaehrung).wrWechselKurs;
    mavMahnGebuehr.Eigenwaehrung = KR(gebuehr);
    // A fee of 5.00 at a rate of 1.10 becomes 5.50. Without an invoice currency the foreign half
    // repeats the own amount.
    mavMahnGebuehr.Fremdwaehrung = mavRechnungsFremdwaehrung >= 1 ? KR(gebuehr * kursRechnung) : KR(gebuehr);
    mavMahnstufeNummer = stufe;
    mavMahnungsArt = maEinzelmahnung;

    // Interest settings.
    mavVerzugszinsenAktiv = MitMahnOptionen.VerzugszinsenBerechnen;
    if (mavVerzugszinsenAktiv) {
        // A contact of no stated kind counts as a company, as its address block does: it must not
        // leave the letter without any rate.
        if (Kontakt().Art == kaPrivat)
            mavVerzugszinssatz = MitMahnOptionen.ZinssatzPrivat;
        else
            mavVerzugszinssatz = MitMahnOptionen.ZinssatzGeschaeftlich;
        mavVerzugszinsDatum = MahnungsJetzt();
    } else {
        // Clears rate and date as well, so a letter without interest doesn't store those of its
        // predecessor.
        mavVerzugszinssatz = 0;
        mavVerzugszinsDatum = {};
    }

    // What is still open of the invoice. The paid sum is in own currency; the foreign half
    // converts it with the document's rate.
    TPreis bezahlt;
    ferolt::payments::HoleBereitsGezahltenBetragZuRechnung(t, mavRechnungsID, bezahlt);
    const bool mitWaehrung = WaehrungsID() > 0;
    // Example: an invoice of 1000.00, or 1100.00 in foreign currency at rate 1.10, with 400.00
    // paid. The payment counts as 440.00, which leaves 600.00 and 660.00 open. Without a document
    // currency both halves subtract the same figure.
    const double bezahltFremd = mitWaehrung ? KR(bezahlt.Eigenwaehrung * WechselKurs()) : bezahlt.Eigenwaehrung;
    mavRechnungsBetragOffen = KR(TPreis{mavRechnungsBetrag.Eigenwaehrung - bezahlt.Eigenwaehrung,
                                        mavRechnungsBetrag.Fremdwaehrung - bezahltFremd});

    ZahlungsKonditionLaden();
    // Has to come after the open amount, the rate and the invoice's payment days are set, and
    // before the totals, which add its result.
    VerzugszinsenBerechnen();

    // Totals: fees add up over the letters of an invoice, this letter's interest replaces the
    // earlier one's.
    const double plusEigen = mavMahnGebuehr.Eigenwaehrung + mavVerzugszinsBetrag.Eigenwaehrung - frueherZins.Eigenwaehrung;
    // Example: the previous letter totals 1015.00, made of the invoice's 1000.00, a fee of 5.00
    // and interest of 10.00. A new fee of 10.00 and interest of 25.00 add 10 + 25 - 10 = 25.00,
    // giving 1040.00: the invoice, both fees and only the new interest.
    const double plusFremd = mitWaehrung
                                 ? mavMahnGebuehr.Fremdwaehrung + mavVerzugszinsBetrag.Fremdwaehrung - frueherZins.Fremdwaehrung
                                 : plusEigen;
    TPreis netto = BetragNetto(), brutto = BetragRabattiertBrutto();
    documents::TVorgangMehrwertSteuer m = MehrwertSteuerBetraege();
    netto.Eigenwaehrung = KR(netto.Eigenwaehrung + plusEigen);
    brutto.Eigenwaehrung = KR(brutto.Eigenwaehrung + plusEigen);
    // Fee and interest go into the base taxed at rate 0, and net and gross rise by the same
    // amount, so the letter adds no value added tax.
    m.MwStSatz0ZuVersteuernderBetragOhneMwStEigenwaehrung = KR(m.MwStSatz0ZuVersteuernderBetragOhneMwStEigenwaehrung + plusEigen);
    if (mitWaehrung) {
        netto.Fremdwaehrung = KR(netto.Fremdwaehrung + plusFremd);
        brutto.Fremdwaehrung = KR(brutto.Fremdwaehrung + plusFremd);
        m.MwStSatz0ZuVersteuernderBetragOhneMwStFremdwaehrung =
            KR(m.MwStSatz0ZuVersteuernderBetragOhneMwStFremdwaehrung + plusFremd);
    } else {
        // Without a document currency the foreign halves mirror the own ones, so both columns of
        // the row hold the same figures.
        netto.Fremdwaehrung = netto.Eigenwaehrung;
        brutto.Fremdwaehrung = brutto.Eigenwaehrung;
        m.MwStSatz0ZuVersteuernderBetragOhneMwStFremdwaehrung = m.MwStSatz0ZuVersteuernderBetragOhneMwStEigenwaehrung;
    }
    setBetragNetto(netto);
    setBetragBrutto(brutto);
    // The reduced gross and the gross after cash discount get the same figure as the plain gross.
    setBetragRabattiertBrutto(brutto);
    setBetragSkontoAbzugBrutto(brutto);
    setMehrwertSteuerBetraege(m);
    // What remains to be paid after earlier payments: 1040.00 with 400.00 already paid leaves
    // 640.00.
    mavGesamtBetragBruttoMitAnzahlungen.Eigenwaehrung = KR(brutto.Eigenwaehrung - bezahlt.Eigenwaehrung);
    mavGesamtBetragBruttoMitAnzahlungen.Fremdwaehrung =
        mitWaehrung ? KR(brutto.Fremdwaehrung - bezahltFremd) : mavGesamtBetragBruttoMitAnzahlungen.Eigenwaehrung;

    // Runs once the level is final and replaces the letter names copied by Assign, which belong to
    // the previous level.
    stufenTexteLaden(stufe);
    return 0;
}

} // namespace ferolt::dunning
