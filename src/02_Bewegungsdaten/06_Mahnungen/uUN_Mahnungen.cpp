/*
 * Reads dunning letters from MOV_DUNNINGS, links them into collective dunnings and plugs the
 * dunning code into the rest of the program. The queries run in the transaction handed in, while
 * the info text and the year range go through the shared document routines under kind 5. The
 * interest split cuts an overdue period into calendar years whose day counts add up to the whole
 * days between start and end. For a collective dunning, invoices are first gathered by contact,
 * then the ID of the letter made is recorded per invoice, and only then are the links written.
 * Registration installs factories and callbacks, so the conversions, document printing and editors
 * reach this code without calling it by name.
 */
#include "uUN_Mahnungen.h"

#include "uFO_MahnungAuswahlAnzeigen01.h"
#include "uFO_MahnungBearbeiten01.h"
#include "uFR_MahnungBearbeitenFrameDM.h"
#include "documents/model/DocumentEditorEntries.h"

#include "uUN_MahnungsVorgang.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "documents/model/DocumentDataSets.h"
#include "documents/model/DocumentKindTraits.h"
#include "documents/model/uUN_RechenFunktionen.h"
#include "documents/model/uUN_VorgangsRoutinen.h"
#include "documents/processing/DunningConversionFactory.h"
#include "platform/format/CalendarDays.h"
#include "platform/db/FbQuery.h"
#include "reporting/documents/ZahlungsAbfragen.h"
#include "ui/grids/uUN_Tabellenfilter.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace ferolt::dunning {

using documents::DokumentCursor;
using documents::DokumentQuery;

namespace {

// Table name for the edit-lock check of the print list; the SQL texts spell the name out
// themselves.
const QString Tabelle = QStringLiteral("MOV_DUNNINGS");

std::int32_t ganzeTage(const QDateTime &von, const QDateTime &bis) { return GanzeKalenderTage(von, bis); }

// Leap year and year length come from the start date alone, so a period must not cross a new year:
// one starting on 1 March 2024 is divided by 366, one starting in 2023 by 365. The day count is
// taken as given, because the split counts it differently for the first, the middle and the last
// year.
TZinsZeitraum zeitraum(const QDateTime &von, const QDateTime &bis, std::int32_t anzahl)
{
    TZinsZeitraum z;
    z.AnfangsDatum = von;
    z.EndDatum = bis;
    z.AnzahlTage = anzahl;
    z.IstSchaltjahr = QDate::isLeapYear(von.date().year());
    z.AnzahlTageImJahr = z.IstSchaltjahr ? 366 : 365;
    return z;
}

QDateTime neujahr(int jahr) { return QDateTime(QDate(jahr, 1, 1), QTime(0, 0)); }
// Midnight at the start of 31 December. Counting a full year up to this point would lose its last
// day, which is why the split counts up to neujahr of the following year.
QDateTime silvester(int jahr) { return QDateTime(QDate(jahr, 12, 31), QTime(0, 0)); }

} // namespace

double KalenderTage(const QDateTime &Von, const QDateTime &Bis) { return ferolt::format::calendarDays(Von, Bis); }

std::int32_t GanzeKalenderTage(const QDateTime &Von, const QDateTime &Bis) { return ferolt::format::wholeCalendarDays(Von, Bis); }

// The result code of the shared routine is dropped; text starts empty and stays so when nothing is
// filled in.
QString HoleMahnungsInfoText(std::int32_t MahnungsID)
{
    QString text;
    documents::HoleVorgangsNummerUndDatumAlsText(5, nullptr, MahnungsID, text);
    return text;
}

// The descending sort makes the first row the answer: letters 10, 14 and 19 with levels 1, 2 and 2
// give the name stored in letter 19. Only the name in the first language column is read.
QString HoleMahnstufeZuRechnung(db::FbTransaction *Transaktion, std::int32_t RechnungsID)
{
    auto c = DokumentCursor(Transaktion);
    // The name of the highest level's letter itself, not of some row of its group.
    c->sql() << QStringLiteral("select first 1 DUNNING_NAME_L01 from MOV_DUNNINGS")
             << QStringLiteral("where (INVOICEID = :ID)") << QStringLiteral("order by DUNNING_LEVEL desc, ID desc");
    c->param(QStringLiteral("ID")).setInteger(RechnungsID);
    c->open();
    return c->eof() ? QString() : c->field(QStringLiteral("DUNNING_NAME_L01")).asString().trimmed();
}

// Example with midnight times: 15 November 2023 to 10 February 2025 is 453 whole days. The year
// 2024 gets 366, 2025 gets 40 (1 January to 10 February), and 2023 gets the rest, 453 - 366 - 40 =
// 47. The list is emptied first, so it can be reused between calls.
std::uint8_t ErmittleZinsZeitraeume(TZinsZeitraeume &Zeitraeume, const QDateTime &Anfang, const QDateTime &Ende)
{
    Zeitraeume.clear();
    const int endJahr = Ende.date().year();
    // Start and end in one year need no split. An end in an earlier year than the start lands here
    // too, so a caller that wants no such period has to test for it first, as VerzugszinsBerechnen
    // does.
    if (Anfang.date().year() >= endJahr) {
        Zeitraeume.append(zeitraum(Anfang, Ende, ganzeTage(Anfang, Ende)));
        return 0;
    }
    // A period that ends on 31 December counts its days up to the following 1 January.
    int jahr = Anfang.date().year();
    // The 0 is a placeholder; the real count can only be set once the days of the later years are
    // known.
    Zeitraeume.append(zeitraum(Anfang, silvester(jahr), 0));
    std::int32_t spaeter = 0;
    // The strict comparison matters for an end at exactly 1 January 00:00: no period without days
    // is opened for the new year, and the days up to it stay with the years before.
    for (QDateTime beginn = neujahr(++jahr); beginn < Ende; beginn = neujahr(++jahr)) {
        if (jahr < endJahr) {
            Zeitraeume.append(zeitraum(beginn, silvester(jahr), ganzeTage(beginn, neujahr(jahr + 1))));
        } else {
            Zeitraeume.append(zeitraum(beginn, Ende, ganzeTage(beginn, Ende)));
            spaeter += Zeitraeume.last().AnzahlTage;
            break;
        }
        spaeter += Zeitraeume.last().AnzahlTage;
    }
    // The first period takes what the later ones leave of the whole days overdue: a due date keeps
    // the clock time its invoice was saved at, and cutting its fraction apart lost a day at new year.
    Zeitraeume.first().AnzahlTage = ganzeTage(Anfang, Ende) - spaeter;
    return 0;
}

// The head's own row is counted as well, since it carries its own ID once the links are written. A
// single letter holds 0 there, finds no row and gives false. The aggregate returns one row even
// without a match, so no end test is needed.
bool IstHauptMahnungEinerSammelMahnung(db::FbTransaction *Transaktion, std::int32_t MahnungsID)
{
    auto c = DokumentCursor(Transaktion);
    c->sql() << QStringLiteral("select count(*) as COLLECTION_COUNT from MOV_DUNNINGS")
             << QStringLiteral("where (MAIN_COLLECTIONID = :ID)");
    c->param(QStringLiteral("ID")).setInteger(MahnungsID);
    c->open();
    return c->field(QStringLiteral("COLLECTION_COUNT")).asInteger() > 0;
}

std::uint8_t HoleAndereMahnungenZuRechnung(db::FbTransaction *Transaktion, std::int32_t OhneMahnungsID,
                                           std::int32_t RechnungsID, TMahnungsListe &Liste)
{
    Liste.clear();
    auto c = DokumentCursor(Transaktion);
    c->sql() << QStringLiteral("select ID, DUNNING_LEVEL, DUNNING_FEE_LC, DUNNING_FEE_FC from MOV_DUNNINGS")
             << QStringLiteral("where (ID <> :OHNE) and (INVOICEID = :RECHNUNG)") << QStringLiteral("order by ID");
    c->param(QStringLiteral("OHNE")).setInteger(OhneMahnungsID);
    c->param(QStringLiteral("RECHNUNG")).setInteger(RechnungsID);
    c->open();
    for (; !c->eof(); c->next()) {
        MahnungsItem m;
        m.ID = c->field(QStringLiteral("ID")).asInteger();
        m.Mahnstufe = std::uint8_t(c->field(QStringLiteral("DUNNING_LEVEL")).asInteger());
        // The rounding place -2 means cents. InBearbeitung is not filled by this read and keeps
        // its default false.
        m.Mahngebuehr.Eigenwaehrung = documents::KaufmaennischRunden(-2, c->field(QStringLiteral("DUNNING_FEE_LC")).asDouble());
        m.Mahngebuehr.Fremdwaehrung = documents::KaufmaennischRunden(-2, c->field(QStringLiteral("DUNNING_FEE_FC")).asDouble());
        Liste.append(m);
    }
    return Liste.isEmpty() ? 254 : 0;
}

// The shared routine wants GanzeTage before Bedingung, the reverse of the order in this signature.
std::uint8_t HoleJahresBereichMahnungen(std::int16_t &ErstesJahr, std::int16_t &LetztesJahr, QDateTime &ErstesDatum,
                                        QDateTime &LetztesDatum, const QString &Bedingung, bool GanzeTage)
{
    return documents::ErmittleVorgangsZeitraum(5, ErstesJahr, LetztesJahr, ErstesDatum, LetztesDatum, GanzeTage, Bedingung);
}

// What comes out depends on which letter is asked for. With head 40 and members 41 and 42, ID 40
// gives all three, the head just once although it meets both conditions, while ID 41 gives only
// letter 41.
std::uint8_t ErstelleDruckListeZuMahnung(db::FbTransaction *Transaktion, std::int32_t MahnungsID,
                                         TVorschauVorgangsListe &Liste)
{
    Liste.clear();
    auto c = DokumentCursor(Transaktion);
    c->sql() << QStringLiteral("select * from MOV_DUNNINGS") << QStringLiteral("where (ID = :ID) or (MAIN_COLLECTIONID = :ID)")
             << QStringLiteral("order by ID");
    c->param(QStringLiteral("ID")).setInteger(MahnungsID);
    c->open();
    int gelesen = 0, uebersprungen = 0;
    const QString kuerzel = documents::VorgangsArtTraits(5)->Kuerzel;
    for (; !c->eof(); c->next()) {
        ++gelesen;
        const std::int32_t id = c->field(QStringLiteral("ID")).asInteger();
        TFO_HauptdatenModulDM *dm = TFO_HauptdatenModulDM::instance();
        // Without the main data module no lock can be checked, so the letter is treated like one
        // being edited elsewhere: left out of the list and counted for the hint.
        if (!dm || dm->DatenSatzInBearbeitung(Transaktion, Tabelle, id, false, false) != 0) {
            ++uebersprungen;
            continue;
        }
        TVorschauVorgaenge v;
        v.ID = id;
        v.Art = 5;
        v.Bezeichnung = kuerzel;
        v.Nummer = c->field(QStringLiteral("DUNNINGNO")).asString();
        v.Datum = c->field(QStringLiteral("DUNNING_DATE")).asDateTime();
        v.Vorname = c->field(QStringLiteral("NAME2")).asString();
        v.Nachname = c->field(QStringLiteral("NAME1")).asString();
        v.NamensZusatz = c->field(QStringLiteral("NAME3")).asString();
        v.ZuletztAngezeigteVorlagenID = c->field(QStringLiteral("LASTPRINTTEMPLATEID")).asInteger();
        v.ZuletztAngezeigteBriefpapierID = c->field(QStringLiteral("LASTPRINTLAYOUTID")).asInteger();
        v.SchreibGeschuetzt = false;
        // LOCKED holds -1 once a letter has been output; kopfSchreiben stores 0 for a new one.
        v.Ausgegeben = c->field(QStringLiteral("LOCKED")).asInteger() == -1;
        Liste.append(v);
    }
    // The order of the tests picks the wording. One skipped letter gets the singular text even if
    // it was the only one read, 3 skipped of 3 get the text for all, and 2 of 5 name the number.
    // The hint also appears when other letters remain to be printed.
    if (uebersprungen == 1)
        MeldungHinweis(QStringLiteral("Eine Mahnung kann nicht gedruckt werden, weil es von einem anderen Benutzer bearbeitet wird."));
    else if (uebersprungen > 1 && uebersprungen == gelesen)
        // One "von" (the text once doubled it).
        MeldungHinweis(QStringLiteral("Alle Mahnungen können nicht gedruckt werden, weil sie von anderen Benutzern bearbeitet werden."));
    else if (uebersprungen > 1)
        MeldungHinweis(QStringLiteral("%1 Mahnungen können nicht gedruckt werden, weil sie von anderen Benutzern bearbeitet werden.")
                           .arg(uebersprungen));
    return Liste.isEmpty() ? 254 : 0;
}

// ---------------------------------------------------------------- collective dunnings

int TSammelMahnungsAktualisierung::SammelMahnungHinzufuegen(std::int32_t ZuKontaktID, const SammelMahnungsItem &SammelMahnung)
{
    // Without this test, invoices that carry no contact ID could be pooled into one collective
    // dunning.
    if (ZuKontaktID < 1)
        return -1;
    // A row belongs to the contact of its first item. The KontaktID inside SammelMahnung therefore
    // has to equal ZuKontaktID; otherwise the contact's next invoice does not find the row and
    // opens another.
    for (int i = 0; i < smaListeDerSammelMahnungen.size(); ++i) {
        TSammelMahnungen &zeile = smaListeDerSammelMahnungen[i];
        if (zeile.isEmpty() || zeile.first().KontaktID != ZuKontaktID)
            continue;
        const bool vorhanden = std::any_of(zeile.cbegin(), zeile.cend(), [&](const SammelMahnungsItem &m) {
            return m.RechnungsID == SammelMahnung.RechnungsID;
        });
        if (!vorhanden)
            zeile.append(SammelMahnung);
        // The index is returned for an invoice already present too, so the caller can't tell from
        // it whether something was added.
        return i;
    }
    smaListeDerSammelMahnungen.append(TSammelMahnungen{SammelMahnung});
    return int(smaListeDerSammelMahnungen.size()) - 1;
}

void TSammelMahnungsAktualisierung::SammelMahnungAktualisieren(std::int32_t ZuRechnungsID, std::int32_t MahnungsID,
                                                               std::int32_t)
{
    // Items start with RechnungsID -1, so a negative ID could match an entry that was not filled
    // in.
    if (ZuRechnungsID < 0)
        return;
    // Example: a row holds invoices 7, 8 and 9. Letter 101 made for 8 first links nothing, as 7
    // has no letter yet. Once letter 100 is recorded for 7, the items of 8 and 9 both get head
    // 100. The search ends at the first row that contains the invoice.
    for (TSammelMahnungen &zeile : smaListeDerSammelMahnungen) {
        auto it = std::find_if(zeile.begin(), zeile.end(),
                               [&](const SammelMahnungsItem &m) { return m.RechnungsID == ZuRechnungsID; });
        if (it == zeile.end())
            continue;
        it->MahnungsID = MahnungsID;
        // The first invoice's letter heads the row; until it exists nothing is linked.
        if (zeile.first().MahnungsID >= 0)
            for (int i = 1; i < zeile.size(); ++i)
                zeile[i].HauptMahnungsID = zeile.first().MahnungsID;
        return;
    }
}

// Call this after the letters have been recorded with SammelMahnungAktualisieren, since only that
// fills the head IDs used here.
void TSammelMahnungsAktualisierung::TrageIDsFuerSammelMahnungenEin(db::FbTransaction *Transaktion)
{
    if (smaListeDerSammelMahnungen.isEmpty())
        return;
    auto q = DokumentQuery(Transaktion);
    q->sql() << QStringLiteral("update MOV_DUNNINGS") << QStringLiteral("set MAIN_COLLECTIONID = :MAIN_COLLECTIONID")
             << QStringLiteral("where (ID = :ID)");
    const auto setzen = [&q](std::int32_t id, std::int32_t haupt) {
        q->param(QStringLiteral("MAIN_COLLECTIONID")).setInteger(haupt);
        q->param(QStringLiteral("ID")).setInteger(id);
        q->execute();
    };
    // A row with letters 100, 101 and 102 leads to three updates: 101 and 102 get 100, then 100
    // gets 100. A contact with a single invoice has no linked item, haupt stays 0, and its letter
    // remains a single one.
    for (const TSammelMahnungen &zeile : smaListeDerSammelMahnungen) {
        std::int32_t haupt = 0;
        for (const SammelMahnungsItem &m : zeile) {
            // This also passes over the head's own item, whose HauptMahnungsID stays -1; the head
            // is written after the loop.
            if (m.HauptMahnungsID <= 0)
                continue;
            haupt = m.HauptMahnungsID;
            setzen(m.MahnungsID, haupt);
        }
        // The head points to itself.
        if (haupt > 0)
            setzen(haupt, haupt);
    }
}

// ---------------------------------------------------------------- start-up

namespace {

// The dunning reads of document printing; open and paid amounts stay with the reads registered
// before (the payments').
class MahnungsZahlungsAbfragen : public reporting::ZahlungsAbfragen
{
public:
    // Shares ownership of the earlier reads, so they live as long as this decorator forwards to
    // them.
    explicit MahnungsZahlungsAbfragen(std::shared_ptr<reporting::ZahlungsAbfragen> vorher) : m_vorher(std::move(vorher)) {}

    std::uint8_t HoleOffenenBetragZuRechnung(db::FbTransaction *t, std::int32_t id, TPreis &b) override
    {
        return basis().HoleOffenenBetragZuRechnung(t, id, b);
    }
    std::uint8_t HoleBereitsGezahltenBetragZuRechnungUndBetragsArt(db::FbTransaction *t, std::int32_t id, std::int32_t art,
                                                                   TPreis &b) override
    {
        return basis().HoleBereitsGezahltenBetragZuRechnungUndBetragsArt(t, id, art, b);
    }
    double HoleKontoSaldoVorDatum(db::FbTransaction *t, std::int32_t konto, const QDateTime &datum) override
    {
        return basis().HoleKontoSaldoVorDatum(t, konto, datum);
    }
    std::uint8_t HoleZahlungsbestandSummen(db::FbTransaction *t, std::int32_t konto, const QDateTime &von, const QDateTime &bis,
                                           double &ein, double &aus, double &einOffen, double &ausOffen) override
    {
        return basis().HoleZahlungsbestandSummen(t, konto, von, bis, ein, aus, einOffen, ausOffen);
    }
    QString KontaktKontoBeschreibungErmitteln(db::FbTransaction *t, const reporting::TKontaktKontoDatensatz &d) override
    {
        return basis().KontaktKontoBeschreibungErmitteln(t, d);
    }
    std::uint8_t KontoBewegungenImZeitraumOeffnen(db::FbCursor &c, const QDateTime &von, const QDateTime &bis) override
    {
        return basis().KontoBewegungenImZeitraumOeffnen(c, von, bis);
    }
    std::uint8_t HoleAndereMahnungenZuRechnung(db::FbTransaction *t, std::int32_t mahnung, std::int32_t rechnung,
                                               reporting::TMahnungsEintraege &liste) override
    {
        liste.clear();
        TMahnungsListe eigene;
        // The namespace has to be written out: the member function of the same name hides the free
        // one inside this class. The result, 0 or 254, is handed through unchanged, and only the
        // record type is converted.
        const std::uint8_t r = dunning::HoleAndereMahnungenZuRechnung(t, mahnung, rechnung, eigene);
        for (const MahnungsItem &m : eigene)
            liste.append({m.ID, m.Mahnstufe, m.Mahngebuehr.Eigenwaehrung, m.Mahngebuehr.Fremdwaehrung});
        return r;
    }
    QString HoleMahnstufeZuRechnung(db::FbTransaction *t, std::int32_t rechnung) override
    {
        return dunning::HoleMahnstufeZuRechnung(t, rechnung);
    }

private:
    // Falls back to the standard reads when nothing had been registered before, so forwarding
    // works in that case too.
    reporting::ZahlungsAbfragen &basis() { return m_vorher ? *m_vorher : reporting::standardZahlungsAbfragen(); }
    std::shared_ptr<reporting::ZahlungsAbfragen> m_vorher;
};

} // namespace

// May be called more than once: factories and entries are simply replaced, and the print reads are
// checked so that no decorator wraps another.
void MahnwesenRegistrieren()
{
    // The conversions get a dunning letter through this factory without knowing its class; the
    // letter works in the transaction they pass.
    processing::setDunningDocumentFactory([](db::FbTransaction *t) -> std::unique_ptr<processing::DunningDocument> {
        return std::make_unique<TMahnungsVorgang>(t);
    });
    // The setter hands back what it replaces, so passing nullptr is how the current reads are
    // fetched. Until one of the two branches below has run, no reads are set.
    auto vorher = reporting::setZahlungsAbfragen(nullptr);
    // Registering twice keeps the one decorator.
    if (std::dynamic_pointer_cast<MahnungsZahlungsAbfragen>(vorher))
        reporting::setZahlungsAbfragen(vorher);
    else
        reporting::setZahlungsAbfragen(std::make_shared<MahnungsZahlungsAbfragen>(vorher));
    // A result other than 0, such as 254 for no letters, becomes the year pair 0 and 0.
    setzeJahresbereichErmitteln(uaMahnungen, [](std::int16_t &erstes, std::int16_t &letztes) {
        QDateTime von, bis;
        if (HoleJahresBereichMahnungen(erstes, letztes, von, bis, QString(), true) != 0)
            erstes = letztes = 0;
    });
    // The pick of a letter for the document store's import and the template workshop.
    documents::documentEditorEntries().Auswahl[5] = MahnungAuswaehlen;
    // A letter opened from another page (the customer account's rows) goes to the dunning editor;
    // without this entry "Mahnung bearbeiten..." there did nothing.
    documents::documentEditorEntries().Bearbeiten[5] = [](db::FbTransaction *t, const documents::TEditorVorgangsListe &v, bool,
                                                          const documents::TErstellteVorgangsListe &) {
        TMahnungsListe liste;
        for (const documents::TBestellItem &e : v) {
            // Only the ID and the lock state come from the calling page; level and fee keep their
            // defaults in this list.
            MahnungsItem m;
            m.ID = e.ID;
            m.InBearbeitung = e.InBearbeitung;
            liste.append(m);
        }
        return MahnungBearbeiten(t, liste);
    };
    // The letters open in the dunning editor's tabs.
    MahnungsBearbeitungRegistrieren();
}

// Puts empty functions back, so nothing reaches the dunning code through these hooks any more. The
// print reads stay decorated, which a later MahnwesenRegistrieren recognises.
void MahnwesenEntfernen()
{
    processing::setDunningDocumentFactory({});
    documents::documentEditorEntries().Auswahl[5] = {};
    documents::documentEditorEntries().Bearbeiten[5] = {};
    processing::setDocumentEditingModuleFactory(5, {});
    setzeJahresbereichErmitteln(uaMahnungen, {});
}

} // namespace ferolt::dunning
