/*
 * Builds one traits record for each of the nine document kinds and hands out pointers to them by
 * kind code. Each record is joined from three sources at the same index: the foundation's name
 * tables, Kinds and Editors. makeTraits copies the first two and then calls setEditorTraits, which
 * derives further values from what is already filled in. The table is built once on first use and
 * is constant from then on, so the pointers stay valid until the program shuts down.
 */
#include "DocumentKindTraits.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyConstants.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_VorgangsTypen.h"
#include "configuration/uUN_StandardKontakte.h"

#include <array>

namespace ferolt::documents {

namespace {

// One row of Kinds, whose place in the array is the kind code. Rows are initialised by position,
// so a new member has to be added at the same place in all nine rows.
struct KindData
{
    TDatenArt datenArt;
    TUebersichtsArt uebersichtsArt;
    TIndexAnsichtsBereich ansichtsBereich;
    TDokumentArt dokumentArt;
    bool einkauf;
    // Empty for dunning letters, which have no category column.
    const char *kategorie;
    const char *kopfGenerator;
    // Empty for dunning letters and letters; PositionsGeneratorVerknuepfung then gives no link.
    const char *positionsGenerator;
    const char *dokumentGenerator;
    // Letters have no number range. Their NummernTabelle, NummernIDFeldname and NummernGenerator
    // stay empty.
    std::optional<TNummernKreisArt> nummernKreisArt;
    const char *rechteBereich;
};

// What the foundation's name tables by kind do not hold. Purchase orders and price requests
// have shortened generator names (the engine's old 31-character limit).
const std::array<KindData, 9> Kinds{{
    {daAngebote, uaAngebote, iabAngebote, dkaAngebote, false, "OFFER_CATEGORY", "MOV_OFFERS_PRIMARYKEY",
     "MOV_OFFERS_POS_PRIMARYKEY", "MOV_OFFERS_DOCS_PRIMARYKEY", nkaAngebote, "Angebote"},
    {daAuftraege, uaAuftraege, iabAuftraege, dkaAuftraege, false, "ORDER_CATEGORY", "MOV_ORDERS_PRIMARYKEY",
     "MOV_ORDERS_POS_PRIMARYKEY", "MOV_ORDERS_DOCS_PRIMARYKEY", nkaAuftraege, "Auftraege"},
    {daLieferscheine, uaLieferscheine, iabLieferscheine, dkaLieferscheine, false, "DELIVERY_CATEGORY",
     "MOV_DELIVERIES_PRIMARYKEY", "MOV_DELIVERIES_POS_PRIMARYKEY", "MOV_DELIVERIES_DOCS_PRIMARYKEY",
     nkaLieferscheine, "Lieferscheine"},
    {daRechnungen, uaRechnungen, iabRechnungen, dkaRechnungen, false, "INVOICE_CATEGORY", "MOV_INVOICES_PRIMARYKEY",
     "MOV_INVOICES_POS_PRIMARYKEY", "MOV_INVOICES_DOCS_PRIMARYKEY", nkaRechnungen, "Rechnungen"},
    {daGutschriften, uaGutschriften, iabGutschriften, dkaGutschriften, false, "CREDIT_CATEGORY",
     "MOV_CREDITS_PRIMARYKEY", "MOV_CREDITS_POS_PRIMARYKEY", "MOV_CREDITS_DOCS_PRIMARYKEY", nkaGutschriften,
     "Gutschriften"},
    {daMahnungen, uaMahnungen, iabMahnungen, dkaMahnungen, false, "", "MOV_DUNNINGS_PRIMARYKEY", "",
     "MOV_DUNNINGS_DOCS_PRIMARYKEY", nkaMahnungen, "Mahnungen"},
    {daBriefe, uaBriefe, iabBriefe, dkaBriefe, false, "LETTER_CATEGORY", "MOV_LETTERS_PRIMARYKEY", "",
     "MOV_LETTERS_DOCS_PRIMARYKEY", std::nullopt, "Briefe"},
    {daBestellungen, uaBestellungen, iabBestellungen, dkaBestellungen, true, "PURCHASE_ORDER_CATEGORY",
     "MOV_PURCH_ORD_PRIMARYKEY", "MOV_PURCH_ORD_POS_PRIMARYKEY", "MOV_PURCH_ORD_DOCS_PRIMARYKEY", nkaBestellungen,
     "Bestellungen"},
    {daPreisanfragen, uaPreisanfragen, iabPreisanfragen, dkaPreisanfragen, true, "PRICEINQUIRY_CATEGORY",
     "MOV_PRICE_INQUIRIES_PRIMARYKEY", "MOV_PRICE_INQUIR_POS_PRIMARYKEY", "MOV_PRICE_INQUIR_DOC_PRIMARYKEY",
     nkaPreisanfragen, "Preisanfragen"},
}};

using configuration::TStandardKontakte;

// One row of Editors: the editor's settings and the German words that go into its messages. The
// words are stored ready-made because the joining letter differs, as in Angebotsdaten and
// Lieferscheindaten, so they cannot be put together from the kind's name.
struct EditorData
{
    // A pointer to a member, so the table names which default contact to read without needing a
    // settings object. It is null for dunning letters and has to be checked before use.
    configuration::TStandardKontakt TStandardKontakte::*standardKontakt;
    const char *kopfDaten;  // "Angebotsdaten"
    const char *positionen; // "Angebotspositionen"; empty without positions
    const char *kopfSpeichern; // "Angebotskopf speichern"
    // Also set for price requests, which differ from quotes only in how a row of unknown type is
    // treated.
    bool angebotsRegeln;    // quote rules: types 0-4, unknown -> normal (sales), alternatives numbered
};

// Same order as Kinds, since makeTraits reads both with one index. A row moved here alone would
// give a kind the texts and numbering rules of another.
const std::array<EditorData, 9> Editors{{
    {&TStandardKontakte::skAngebote, "Angebotsdaten", "Angebotspositionen", "Angebotskopf speichern", true},
    {&TStandardKontakte::skAuftraege, "Auftragsdaten", "Auftragspositionen", "Auftragskopf speichern", false},
    {&TStandardKontakte::skLieferscheine, "Lieferscheindaten", "Lieferscheinpositionen", "Lieferscheinkopf speichern", false},
    {&TStandardKontakte::skRechnungen, "Rechnungsdaten", "Rechnungspositionen", "Rechnungskopf speichern", false},
    {&TStandardKontakte::skGutschriften, "Gutschriftsdaten", "Gutschriftspositionen", "Gutschriftskopf speichern", false},
    {nullptr, "Mahnungdaten", "", "Mahnungskopf speichern", false},
    {&TStandardKontakte::skBriefe, "Briefdaten", "", "Briefkopf speichern", false},
    {&TStandardKontakte::skBestellungen, "Bestellungsdaten", "Bestellungspositionen", "Bestellungskopf speichern", false},
    {&TStandardKontakte::skPreisanfragen, "Preisanfragedaten", "Preisanfragepositionen", "Preisanfragekopf speichern", true},
}};

// Fills the editor part of a record. It reads VorgangsArt, Bezeichnung, Kuerzel, DatenArt, Einkauf
// and the table names from t, so these must be set before the call.
void setEditorTraits(DocumentKindTraits &t, const EditorData &e)
{
    t.SperrTabelle = t.VorgangsKopfTabelle;
    t.StandardKontakt = e.standardKontakt;
    // Decided by the positions table name from the foundation, not by the texts in Editors. A kind
    // without positions keeps the defaults: no offered types, no numbering columns and no error
    // text for positions.
    if (t.HatPositionen()) {
        if (e.angebotsRegeln) {
            t.AngebotenePositionsTypen = {ptNormal, ptFreierArtikel, ptFreierText, ptAlternativ, ptAlternativFrei};
            // A price request counts a row of an unknown type as empty.
            if (!t.Einkauf)
                t.UnbekannterPositionsTypWird = quint8(ptNormal);
            // Numbering alternatives under their main row needs to know that row, which is why
            // MAIN_POSID is among the columns here and missing in the other branch.
            t.Nummerierung = DocumentKindTraits::PositionsNummerierung::Alternativen;
            t.NummerierungsSpalten = QStringLiteral("ID, POSID, POSNO, POSTYPE, MAIN_POSID, POSNO_USER_EDITED");
        } else {
            // No alternatives are offered, and UnbekannterPositionsTypWird stays empty, so a
            // stored row of type ptAlternativ counts as empty in these kinds.
            t.AngebotenePositionsTypen = {ptNormal, ptFreierArtikel, ptFreierText};
            t.Nummerierung = DocumentKindTraits::PositionsNummerierung::BenutzerNummernZuerst;
            t.NummerierungsSpalten = QStringLiteral("ID, POSID, POSNO, POSTYPE, POSNO_USER_EDITED");
        }
        // Only %1 is replaced here; %s stays in the text for the error detail put in later. For
        // quotes this gives "Fehler beim Speichern der Angebotspositionen aufgetreten. [%s]".
        t.Texte.PositionenSpeichernFehler =
            QStringLiteral("Fehler beim Speichern der %1 aufgetreten. [%s]").arg(QLatin1String(e.positionen));
    }
    t.AnmerkungsTabellenPraefix = QStringLiteral("KontaktUndProduktAnmerkungen") + t.Kuerzel;
    // With the name "Angebot" this becomes "FR_AngebotNeuBearbeitenFrame%d"; the %d is left for
    // the frame number.
    t.FrameNamensFormat = QStringLiteral("FR_%1NeuBearbeitenFrame%d").arg(t.Bezeichnung);
    t.SicherungspunktNeu = t.Bezeichnung + QStringLiteral("Neu");
    t.SicherungspunktBearbeiten = t.Bezeichnung + QStringLiteral("Bearbeiten");
    // Invoices (3) and credit notes (4).
    t.KopfBeiSummenPosten = t.VorgangsArt == 3 || t.VorgangsArt == 4;
    t.PreisEingabeOhneRabatt = t.VorgangsArt == 4;
    // Invoices, delivery notes and credit notes insert rows by their actions only.
    t.NeueZeileImGrid = t.VorgangsArt == 0 || t.VorgangsArt == 1 || t.VorgangsArt == 7 || t.VorgangsArt == 8;
    t.Texte.KopfSpeichernFehler =
        QStringLiteral("Fehler beim Speichern der %1 aufgetreten. [%s]").arg(QLatin1String(e.kopfDaten));
    t.Texte.KopfSpeichernTitel = QString::fromUtf8(e.kopfSpeichern);
    t.Texte.TabTitel = t.Kuerzel + QStringLiteral(" (%s)");
    // Orders, delivery notes, invoices and credit notes pick products under their own data kind.
    // Quotes, purchase orders and price requests keep the default daAngebote.
    if (t.VorgangsArt == 1 || t.VorgangsArt == 2 || t.VorgangsArt == 3 || t.VorgangsArt == 4)
        t.ProduktAuswahlDatenArt = t.DatenArt;
    // Only credit notes get a list. For the other kinds it stays empty, which means no restriction
    // rather than no source.
    if (t.VorgangsArt == 4)
        t.dropSourceKinds = {4};
    if (t.VorgangsArt == 2)
        t.ProduktTypAusschluss = 2;
    // The engine's old name limit shortened some of them.
    static const char *const Constraints[9] = {"FK_MOV_OFFERS_POS_PRODUCTID",   "FK_MOV_ORDERS_POS_PRODUCTID",
                                               "FK_MOV_DELIVER_POS_PRODUCTID",  "FK_MOV_INVOICES_POS_PRODUCTID",
                                               "FK_MOV_CREDITS_POS_PRODUCTID",  "",
                                               "",                              "FK_MOV_PURCH_ORD_POS_PRODUCTID",
                                               "FK_MOV_PRICE_INQ_POS_PRODUCTID"};
    // The check keeps the index inside the nine entries. Dunning letters and letters have an empty
    // entry, as they have no positions that could hold a product.
    if (t.VorgangsArt >= 0 && t.VorgangsArt <= 8)
        t.ProduktSperrConstraint = QLatin1String(Constraints[t.VorgangsArt]);
}

// Fills the records in kind order 0 to 8. The steps inside the loop depend on each other:
// HatNummer needs the number column, and setEditorTraits needs nearly everything before it.
std::array<DocumentKindTraits, 9> makeTraits()
{
    std::array<DocumentKindTraits, 9> all;
    for (int k = 0; k < 9; ++k) {
        const KindData &d = Kinds[std::size_t(k)];
        DocumentKindTraits &t = all[std::size_t(k)];
        t.VorgangsArt = TVorgangsArt(k);
        // The names that the foundation's tables by kind already hold come from there.
        t.Bezeichnung = VorgangsArtBezeichnungen[0][std::size_t(k)];
        t.BezeichnungMehrzahl = VorgangsArtNamen[std::size_t(k)];
        t.Kuerzel = VorgangsArtKuerzel[std::size_t(k)];
        t.VorgangsKopfTabelle = VorgangsTabellen[std::size_t(k)];
        t.VorgangsPositionsTabelle = VorgangsPositionsTabellen[std::size_t(k)];
        t.VorgangsProzessInfoTabelle = VorgangsProzessInfoTabellen[std::size_t(k)];
        t.VorgangsIDFeldname = VorgangsIDFelder[std::size_t(k)];
        t.VorgangsNummerFeldname = VorgangsNummernFelder[std::size_t(k)];
        t.VorgangsDatumFeldname = VorgangsDatumFelder[std::size_t(k)];
        t.VorgangsStatusFeldname = VorgangsStatusFelder[std::size_t(k)];
        t.VorgangsDokumentTabelle = VorgangsDokumentTabellen[std::size_t(k)];
        t.VerknuepfteVorgangsNummerFeldname = VorgangsBezugsNummernFelder[std::size_t(k)];
        t.KonditionsTextFeldPraefix = VorgangsTextFelder[std::size_t(k)];

        t.DatenArt = d.datenArt;
        t.UebersichtsArt = d.uebersichtsArt;
        t.AnsichtsBereich = d.ansichtsBereich;
        t.DokumentArt = d.dokumentArt;
        t.Einkauf = d.einkauf;
        t.VorgangsKategorieFeldname = QString::fromLatin1(d.kategorie);
        t.KopfGenerator = QString::fromLatin1(d.kopfGenerator);
        t.PositionsGenerator = QString::fromLatin1(d.positionsGenerator);
        t.DokumentGenerator = QString::fromLatin1(d.dokumentGenerator);
        // The key name is "UK_" plus the head table's name, so both the table and the number
        // column must already be set. A kind without a number column gets no key name.
        if (t.HatNummer())
            t.EindeutigerNummernSchluessel = QStringLiteral("UK_") + t.VorgangsKopfTabelle;
        t.NummernKreisArt = d.nummernKreisArt;
        // The optional may be read only when it holds a value; for letters it is empty and the
        // three lookups are skipped.
        if (d.nummernKreisArt) {
            t.NummernTabelle = HoleNummernKreisTabelle(*d.nummernKreisArt);
            t.NummernIDFeldname = HoleNummernKreisIDFeld(*d.nummernKreisArt);
            t.NummernGenerator = HoleNummernKreisPrimaerSchluessel(*d.nummernKreisArt);
        }
        t.RechteBereich = QString::fromLatin1(d.rechteBereich);
        // Has to stay the last step. Called earlier, it would find no positions table and would
        // build names and captions from empty texts.
        setEditorTraits(t, Editors[std::size_t(k)]);
    }
    return all;
}

const std::array<DocumentKindTraits, 9> &traitsTable()
{
    // Built on the first call, after which the records stay at fixed addresses. VorgangsArtTraits
    // and AlleVorgangsArtTraits both hand out pointers into this array, so it must not be copied
    // or rebuilt.
    static const std::array<DocumentKindTraits, 9> table = makeTraits();
    return table;
}

} // namespace

// For quotes an action X gives "xAngebote_X". The area is the plain ASCII spelling from Kinds,
// such as "Auftraege", not the display name.
QString DocumentKindTraits::Recht(const char *Aktion) const
{
    return QStringLiteral("x") + RechteBereich + QLatin1Char('_') + QLatin1String(Aktion);
}

// For quotes this is "ID=MOV_OFFERS_PRIMARYKEY". No check for an empty name is needed, as all nine
// rows of Kinds name a head generator.
QString DocumentKindTraits::KopfGeneratorVerknuepfung() const { return QStringLiteral("ID=") + KopfGenerator; }

// Returns an empty text rather than a bare "ID=" for kinds without a positions generator, because
// DokumentQuery sets no link only when the text is empty.
QString DocumentKindTraits::PositionsGeneratorVerknuepfung() const
{
    return PositionsGenerator.isEmpty() ? QString() : QStringLiteral("ID=") + PositionsGenerator;
}

const DocumentKindTraits *VorgangsArtTraits(TVorgangsArt VorgangsArt)
{
    // The code is signed: the stored byte 0xFF is -1 and falls outside every range.
    if (VorgangsArt < 0 || VorgangsArt > 8)
        return nullptr;
    // The pointer refers to the shared table: callers do not own it and must not delete it.
    return &traitsTable()[std::size_t(VorgangsArt)];
}

const QList<const DocumentKindTraits *> &AlleVorgangsArtTraits()
{
    static const QList<const DocumentKindTraits *> all = [] {
        QList<const DocumentKindTraits *> l;
        // Must loop by reference. With a copy, each stored pointer would refer to a loop variable
        // that is gone after its pass.
        for (const DocumentKindTraits &t : traitsTable())
            l.append(&t);
        return l;
    }();
    return all;
}

} // namespace ferolt::documents
