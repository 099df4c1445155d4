/*
 * Builds the one-row memory table a print template reads for a business document: offer, order,
 * delivery note, invoice, credit note, dunning letter, letter and so on, chosen by the numeric
 * kind. HauptdatenZuVorgangHolen resets the collected head data, reads the head row and its linked
 * documents, and hands the open cursor to KopfTabelleAufbauen. There the head's columns and the
 * computed extra fields are defined before the table is opened, and the row is filled afterwards.
 * While the columns are copied, KopfwertErfassen also keeps contact, address, user and
 * last-template values in the object. The template choice falls back on those values, so the head
 * has to be loaded before it. The current kind and document ID must be set before loading, since
 * the queries and branches depend on them.
 */
#include "uUN_Vorgangsdruck.h"

#include "DruckTabelle.h"
#include "ZahlungsAbfragen.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TypUmwandlungsroutinen.h"
#include "00_Hauptprogramm/02_Hauptfenster/uUN_Benutzer.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "documents/model/DocumentKindTraits.h"
#include "documents/model/DocumentTextVariables.h"
#include "documents/processing/uUN_VorgangsVerarbeitung_Abfragen.h"
#include "platform/core/FeroltException.h"
#include "platform/memtable/MemTable.h"
#include "platform/richtext/RichTextFormat.h"
#include "reporting/uUN_Reportvorlagen.h"

#include <QRegularExpression>
#include <QTextCursor>
#include <QTextDocument>
#include <optional>

namespace ferolt::reporting {

using db::FieldType;
using documents::TVorgangsArt;
using namespace detail;

// Clears the shared contact data and both role parts, because the debtor number is kept under
// Kunde and the creditor number under Lieferant; a leftover in either would carry over to the next
// document.
void TKontakt::Initialisieren()
{
    GemeinsameKontaktdaten.Initialisieren();
    Kunde.Initialisieren();
    Lieferant.Initialisieren();
}

// The reset in the body dereferences vdSachbearbeiter, so the user object has to exist by then;
// the initialiser list creates it.
TVorgangsdruck::TVorgangsdruck(db::FbTransaction *Transaktion, const report::DataDictionary *DataDictionary)
    : vdSachbearbeiter(std::make_unique<TBenutzer>()),
      vdDataDictionary(DataDictionary),
      vdTransaktion(Transaktion),
      vdVorgangsDruckvorlagen(std::make_unique<TReportvorlagen>())
{
    ErfassteKopfdatenZuruecksetzen();
}

// Defined here, where the headers of TBenutzer and TReportvorlagen are included: deleting through
// a unique_ptr needs the complete type.
TVorgangsdruck::~TVorgangsdruck() = default;

// Returns the data collected from a head to its empty state. The current kind and document ID are
// not touched, because HauptdatenZuVorgangHolen calls this and then still queries with both. A new
// field filled in KopfwertErfassen needs its reset here too, or a head without that column keeps
// the old value.
void TVorgangsdruck::ErfassteKopfdatenZuruecksetzen()
{
    TBenutzer::BenutzerDatenZuruecksetzen(vdSachbearbeiter.get());
    vdKontakt.Initialisieren();
    vdAnschrift.Initialisieren();
    vdAnsprechpartner.Initialisieren();
    vdAktuelleLieferbedingungID = 0;
    vdAktuelleZahlungsbedingugID = 0;
    vdVorgangStorniert = false;
    vdIDDerZuletztVerwendetenVorgangsDruckvorlage = 0;
    vdIDDerZuletztVerwendetenBriefpapierDruckvorlage = 0;
}

void TVorgangsdruck::ZuVerwendendeVorgangsDruckvorlageErmitteln(std::int32_t VorlagenID, TSprache Sprache)
{
    // An ID below 1 means no explicit choice and falls back on the template stored with the head.
    // With 12 remembered from LASTPRINTTEMPLATEID, a call with 0 looks for 12 and a call with 7
    // looks for 7. Before a head is loaded the fallback is 0.
    const std::int32_t id = VorlagenID < 1 ? vdIDDerZuletztVerwendetenVorgangsDruckvorlage : VorlagenID;
    vdVorgangsDruckvorlagen->ZuVerwendendeVorgangsVorlageErmitteln(id, vdAktuelleVorgangsArt, Sprache);
}

// Gives the label slot that belongs to the language of the chosen template, so labels can follow
// the template.
int TVorgangsdruck::Vorlagensprache() const
{
    const TReportvorlage *v = vdVorgangsDruckvorlagen ? vdVorgangsDruckvorlagen->AktuelleReportvorlage() : nullptr;
    // Without a chosen template the first slot shows.
    return v ? lookups::slotForLanguage(int(v->Sprache())) : 1;
}

// Called once per head column while KopfTabelleAufbauen copies the row. The column name is
// compared in upper case and an unknown name is ignored, so heads of different kinds can pass
// through the same chain.
void TVorgangsdruck::KopfwertErfassen(const QString &Spalte, const QVariant &Wert)
{
    const QString s = Spalte.toUpper();
    const QString text = Wert.toString();
    // NULL counts as 0, and so does text that is no number, because QVariant::toInt returns 0 for
    // it.
    const std::int32_t zahl = Wert.isNull() ? 0 : Wert.toInt();
    TGemeinsameKontaktdaten &k = vdKontakt.GemeinsameKontaktdaten;
    TBenutzer &b = *vdSachbearbeiter;
    // Two columns are interpreted and not just stored. CONTACT_KIND passes 0 and 1 on and turns
    // anything else into 2, so 5 becomes 2 while NULL becomes 0. CANCELLED is true for -1 alone; 1
    // does not count as cancelled.
    if (s == QLatin1String("USERID")) b.bnID = zahl;
    else if (s == QLatin1String("USER_SALUTATION")) b.bnAnrede = text;
    else if (s == QLatin1String("USER_TITLE")) b.bnTitel = text;
    else if (s == QLatin1String("USER_NAME1")) b.bnNachName = text;
    else if (s == QLatin1String("USER_NAME2")) b.bnVorname = text;
    else if (s == QLatin1String("CONTACTID")) k.ID = zahl;
    else if (s == QLatin1String("CONTACT_KIND")) k.Kontaktart = IntZuKontaktArt(zahl == 0 || zahl == 1 ? zahl : 2);
    else if (s == QLatin1String("SALUTATION")) k.Anrede = text;
    else if (s == QLatin1String("TITLE")) k.Titel = text;
    else if (s == QLatin1String("NAME1")) k.NachnameFirmenname = text;
    else if (s == QLatin1String("NAME2")) k.Vorname = text;
    else if (s == QLatin1String("NAME3")) k.Namenszusatz = text;
    else if (s == QLatin1String("DEBITORNO")) vdKontakt.Kunde.Debitornummer = text;
    else if (s == QLatin1String("CREDITORNO")) vdKontakt.Lieferant.Kreditornummer = text;
    else if (s == QLatin1String("ADDRESSID")) vdAnschrift.AnschriftID = zahl;
    else if (s == QLatin1String("STREET")) vdAnschrift.Strasse = text;
    else if (s == QLatin1String("COUNTRY")) vdAnschrift.Land = text;
    else if (s == QLatin1String("ZIPCODE")) vdAnschrift.PLZ = text;
    else if (s == QLatin1String("CITY")) vdAnschrift.Ort = text;
    else if (s == QLatin1String("PERSONID")) vdAnsprechpartner.PersonID = zahl;
    else if (s == QLatin1String("PERSON_SALUTATION")) vdAnsprechpartner.Anrede = text;
    else if (s == QLatin1String("PERSON_TITLE")) vdAnsprechpartner.Titel = text;
    else if (s == QLatin1String("PERSON_NAME1")) vdAnsprechpartner.Nachname = text;
    else if (s == QLatin1String("PERSON_NAME2")) vdAnsprechpartner.Vorname = text;
    else if (s == QLatin1String("DELIVERY_CONDITIONID")) vdAktuelleLieferbedingungID = zahl;
    else if (s == QLatin1String("PAYMENT_CONDITIONID")) vdAktuelleZahlungsbedingugID = zahl;
    else if (s == QLatin1String("CANCELLED")) vdVorgangStorniert = zahl == -1;
    else if (s == QLatin1String("LASTPRINTTEMPLATEID")) vdIDDerZuletztVerwendetenVorgangsDruckvorlage = zahl;
    else if (s == QLatin1String("LASTPRINTLAYOUTID")) vdIDDerZuletztVerwendetenBriefpapierDruckvorlage = zahl;
}

namespace {

// The state and category lists of a kind, with the lookup tables their labels come from.
struct Kopfzusatz
{
    // An empty column name means the kind has no such list; labelfelder then adds nothing.
    QString statusSpalte, statusTabelle;
    SlotZeilen status;
    QString kategorieSpalte, kategorieTabelle;
    SlotZeilen kategorien;
};

// Maps a document kind to its state and category columns. Kinds 3, 4 and 7 have a category but no
// state; kinds not in the switch, such as 5, get neither.
Kopfzusatz kopfzusatz(TVorgangsArt art)
{
    Kopfzusatz z;
    const lookups::LookupLists *l = lookups::LookupLists::current();
    // The lists differ in type, hence the generic parameter; slotZeilen brings them to one row
    // form that labelfelder can search.
    auto status = [&](const char *spalte, const char *tabelle, const auto &liste) {
        z.statusSpalte = QLatin1String(spalte);
        z.statusTabelle = QLatin1String(tabelle);
        z.status = slotZeilen(liste);
    };
    auto kategorie = [&](const char *spalte, const char *tabelle, const auto &liste) {
        z.kategorieSpalte = QLatin1String(spalte);
        z.kategorieTabelle = QLatin1String(tabelle);
        z.kategorien = slotZeilen(liste);
    };
    // Without loaded lookup lists the result stays empty, so the print goes on without label
    // fields.
    if (!l)
        return z;
    switch (art) {
    case 0:
        status("OFFER_STATE", "SUP_OFFER_STATES", l->ksdAngebotsStatuus);
        kategorie("OFFER_CATEGORY", "SUP_OFFER_CATEGORIES", l->ksdAngebotsKategorien);
        break;
    case 1:
        status("ORDER_STATE", "SUP_ORDER_STATES", l->ksdAuftragsStatuus);
        kategorie("ORDER_CATEGORY", "SUP_ORDER_CATEGORIES", l->ksdAuftragsKategorien);
        break;
    case 2:
        status("DELIVERY_STATE", "SUP_DELIVERY_STATES", l->ksdLieferscheinStatuus);
        kategorie("DELIVERY_CATEGORY", "SUP_DELIVERY_CATEGORIES", l->ksdLieferscheinKategorien);
        break;
    case 3: kategorie("INVOICE_CATEGORY", "SUP_INVOICE_CATEGORIES", l->ksdRechnungsKategorien); break;
    case 4: kategorie("CREDIT_CATEGORY", "SUP_CREDIT_CATEGORIES", l->ksdGutschriftsKategorien); break;
    case 6:
        status("LETTER_STATE", "SUP_LETTER_STATES", l->ksdBriefStatuus);
        kategorie("LETTER_CATEGORY", "SUP_LETTER_CATEGORIES", l->ksdBriefKategorien);
        break;
    case 7: kategorie("PURCHASE_ORDER_CATEGORY", "SUP_PURCHASE_ORDER_CATEGORIES", l->ksdBestellKategorien); break;
    case 8:
        status("PRICEINQUIRY_STATE", "SUP_PRICE_INQUIRY_STATES", l->ksdPreisanfrageStatuus);
        kategorie("PRICEINQUIRY_CATEGORY", "SUP_PRICE_INQUIRY_CATEGORIES", l->ksdPreisanfrageKategorien);
        break;
    default: break;
    }
    return z;
}

// Reads a column without failing: a missing column, a closed set or a set past its last row gives
// an invalid QVariant, which converts to 0, 0.0 or an empty string. The const_cast is there
// because the lookups used are not const; nothing is changed in the set.
QVariant wertOderNull(const db::DataSet &q, const QString &spalte)
{
    auto &d = const_cast<db::DataSet &>(q);
    db::Field *f = d.findField(spalte);
    return f && d.isOpen() && !d.eof() ? f->value() : QVariant();
}

// Tells a missing column from one that is NULL, which wertOderNull alone cannot do.
bool hatSpalte(const db::DataSet &q, const QString &spalte) { return q.fieldIndex(spalte) >= 0; }

// The ten label fields of a state or category (and a state's duration), taken from the first
// list row with the value; none when no row has it.
void labelfelder(DruckTabelle &t, TDataSetFelder &felder, const db::DataSet &kopf, const QString &spalte,
                 const QString &tabelle, const SlotZeilen &zeilen, bool mitDauer)
{
    if (spalte.isEmpty() || !hatSpalte(kopf, spalte))
        return;
    // NULL becomes 0 and is looked up like any other ID. Negative values get no labels, except the
    // system row's ID, which is a regular entry; the loop below applies the same rule to the list
    // rows.
    const std::int32_t wert = wertOderNull(kopf, spalte).toInt();
    if (wert < 0 && wert != lookups::SystemZeilenID)
        return;
    const SlotZeile *z = nullptr;
    for (const SlotZeile &e : zeilen) {
        if (e.id < 0 && e.id != lookups::SystemZeilenID)
            continue;
        if (e.id == wert) {
            z = &e;
            break;
        }
    }
    if (!z)
        return;
    // One text field per language slot, named after the head column, so the template can pick the
    // slot of its language. The row with ID 0 stands for no choice and shows the text of
    // keineAngabe() in place of its own label.
    for (int n = 1; n <= Slots; ++n)
        t.zusatzfeld(felder, spalte + QLatin1Char('_') + labelSpalte(n), FieldType::String, 100,
                     z->id == 0 ? keineAngabe() : z->label(n), tabelle + QLatin1Char('.') + labelSpalte(n));
    if (mitDauer)
        t.zusatzfeld(felder, spalte + QStringLiteral("_DURATION"), FieldType::Integer, 0, z->tage,
                     tabelle + QStringLiteral(".DURATION"));
}

// Adds the currency texts: the foreign pair from the document's currency and the local pair from
// the standard currency. Field names are joined from two parts, so "LOCAL_CURRENCY" becomes
// CURRENCY_LOCAL_CURRENCY.
void waehrungsZusatzfelder(DruckTabelle &t, TDataSetFelder &felder, const db::DataSet &kopf)
{
    const lookups::LookupLists *l = lookups::LookupLists::current();
    const TWaehrung standard = l ? l->ksdWaehrungen.StandardWaehrung() : TWaehrung();
    auto feld = [&](const char *teil, const QString &wert) {
        t.zusatzfeld(felder, QStringLiteral("CURRENCY_") + QLatin1String(teil), FieldType::String, 3, wert,
                     QStringLiteral("SUP_CURRENCIES.") + QLatin1String(teil));
    };
    if (hatSpalte(kopf, QStringLiteral("CURRENCY"))) {
        const QVariant v = wertOderNull(kopf, QStringLiteral("CURRENCY"));
        // NULL and 0 both mean the standard currency, so its ID is put in below. A negative ID
        // adds no foreign fields, and neither does a head without the column; the local pair is
        // added regardless.
        const std::int32_t id = v.isNull() ? 0 : v.toInt();
        if (id >= 0) {
            const std::int32_t w = id == 0 ? standard.wrID : id;
            feld("FOREIGN_CURRENCY", l ? l->ksdWaehrungen.WaehrungsKuerzelZuWaehrungsID(w) : QString());
            feld("FOREIGN_CURRENCY_CODE", l ? l->ksdWaehrungen.WaehrungsCodeZuWaehrungsID(w) : QString());
        }
    }
    feld("LOCAL_CURRENCY", standard.wrSymbol);
    feld("LOCAL_CURRENCY_CODE", standard.wrCode);
}

// A missing or NULL amount counts as 0.0, so sums can be formed without further checks.
double zahl(const db::DataSet &q, const QString &spalte) { return wertOderNull(q, spalte).toDouble(); }


// Amounts are taken over as a local and foreign pair; with just one column present, neither is
// used and both stay at 0.
bool beide(const db::DataSet &q, const QString &lc, const QString &fc) { return hatSpalte(q, lc) && hatSpalte(q, fc); }

// Expects the name in upper case. It tests the end of the name, so a name ending in _AMOUNT_NET_LC
// matches and a rate or label column does not. The caller combines it with the VAT prefix.
bool endetMitBetrag(const QString &u)
{
    return u.endsWith(QLatin1String("_AMOUNT_NET_LC")) || u.endsWith(QLatin1String("_AMOUNT_NET_FC"))
        || u.endsWith(QLatin1String("_AMOUNT_GROSS_LC")) || u.endsWith(QLatin1String("_AMOUNT_GROSS_FC"));
}

// Chooses the columns whose sign turns on a cancelled invoice. The test is by name part, so
// computed fields such as OPEN_TOTALGROSS_REDUCED_LC and TOTALNET_BEFORE_DISCOUNT_LC are caught as
// well, while DEPOSIT and CUSTOMER_CREDIT keep their sign. Discounts were already negated during
// copying: a stored 10 is -10 then and 10 again after the turn.
bool stornoFeld(const QString &u)
{
    // A rate's gross turns with its tax: the templates print the base as gross less tax, which
    // with the tax alone turned gave the gross plus the tax.
    return u.contains(QLatin1String("TOTALNET_"))
        || (u.startsWith(QLatin1String("VAT")) && (u.contains(QLatin1String("_AMOUNT_NET_")) || u.contains(QLatin1String("_AMOUNT_GROSS_"))))
        || u.contains(QLatin1String("TOTALGROSS_")) || u.contains(QLatin1String("TOTALDISCOUNT_AMOUNT_"))
        || u.contains(QLatin1String("TOTALGROSS_TRADE_REDUCED"));
}

} // namespace

// Reads the currency straight from the head table, so it does not need a loaded print table. An
// unknown kind, document ID 0 or a document without a row leaves the currency ID at 0, and
// eigeneWaehrung decides on that.
bool TVorgangsdruck::InEigenerWaehrung() const
{
    const documents::DocumentKindTraits *t = documents::VorgangsArtTraits(vdAktuelleVorgangsArt);
    std::int32_t w = 0;
    if (t && vdAktuelleVorgangsID != 0)
        Lesen::zeile(vdTransaktion, QStringLiteral("CURRENCY"), t->VorgangsKopfTabelle, vdAktuelleVorgangsID, [&](db::DataSet &r) {
            w = r.field(QStringLiteral("CURRENCY")).asInteger();
        });
    return eigeneWaehrung(w);
}

// Loads the current document into the table. Returns 0 when done, 255 when the kind has no head
// table and 254 when the print table is missing or cannot be reset. On 255 nothing has been
// changed yet, neither the collected head data nor the table.
std::uint8_t TVorgangsdruck::HauptdatenZuVorgangHolen(memtable::MemTable *Tabelle, bool ProformaDruck)
{
    const documents::DocumentKindTraits *art = documents::VorgangsArtTraits(vdAktuelleVorgangsArt);
    if (!art || art->VorgangsKopfTabelle.isEmpty())
        return 255;
    // A head that lacks a column must not print the previous document's values.
    ErfassteKopfdatenZuruecksetzen();
    TempCursor c = detail::hauptdatenModul().HoleFreienTEMPCursor(vdTransaktion);
    const bool verbunden = !art->VorgangsProzessInfoTabelle.isEmpty();
    // The left join keeps the head row when no process info row exists; an inner join would lose
    // the document, and an empty row would be printed. H.* keeps the head's column names, with the
    // process and link columns added.
    if (verbunden)
        c->sql() << QStringLiteral("select H.*, %1, %2").arg(prozessSpalten(QStringLiteral("P"), false), verknuepfungsSpalten())
                 << QStringLiteral("from %1 H left join %2 P on (H.ID = P.INSTANCE_ID)")
                        .arg(art->VorgangsKopfTabelle, art->VorgangsProzessInfoTabelle)
                 << QStringLiteral("where (H.ID = :ID)");
    else
        c->sql() << QStringLiteral("select * from %1 where (ID = :ID)").arg(art->VorgangsKopfTabelle);
    c->param(QStringLiteral("ID")).setInteger(vdAktuelleVorgangsID);
    c->open();
    c->first();
    // Emptied before the read, so a kind without process info does not show the previous
    // document's links, and emptied again when the read reports an error, so no half-filled list
    // reaches the texts.
    vdListeDerVerknuepftenVorgaenge.clear();
    if (verbunden
        && processing::HoleVerknuepfteVorgaengeMitNummerUndDatum(vdTransaktion, vdAktuelleVorgangsArt, vdAktuelleVorgangsID,
                                                                 vdListeDerVerknuepftenVorgaenge, 0) != 0)
        vdListeDerVerknuepftenVorgaenge.clear();
    const std::uint8_t ergebnis = KopfTabelleAufbauen(*c, Tabelle, ProformaDruck);
    // A failed build leaves the table closed, so no partly defined structure can be taken for a
    // document.
    if (ergebnis != 0 && Tabelle)
        Tabelle->close();
    return ergebnis;
}

// Fills the table in a fixed order: copy the structure, define the extra fields, open, append a
// row, copy the values, write the extras, turn signs, post. The kind must be one with traits, as
// they are dereferenced unchecked here; HauptdatenZuVorgangHolen has tested that.
std::uint8_t TVorgangsdruck::KopfTabelleAufbauen(db::DataSet &Kopf, memtable::MemTable *Tabelle, bool ProformaDruck)
{
    if (!Tabelle)
        return 254;
    const TVorgangsArt art = vdAktuelleVorgangsArt;
    const QString kopfTabelle = documents::VorgangsArtTraits(art)->VorgangsKopfTabelle;
    DruckTabelle t(*Tabelle);
    if (t.zuruecksetzen() != 0)
        return 254;
    t.spaltenDefinieren(Kopf, kopfTabelle, [&](const QString &s) { return kettenOrigin(kopfTabelle, s); });

    // Collects the values of the extra fields while their columns are being defined. There is no
    // row to write to yet; setzen puts them in once the head has been copied.
    TDataSetFelder felder;
    const Kopfzusatz z = kopfzusatz(art);
    labelfelder(t, felder, Kopf, z.statusSpalte, z.statusTabelle, z.status, true);
    labelfelder(t, felder, Kopf, z.kategorieSpalte, z.kategorieTabelle, z.kategorien, false);

    const std::int32_t rechnungsID = wertOderNull(Kopf, QStringLiteral("INVOICEID")).toInt();
    // Dunning letters carry no open amount themselves, so it is worked out from the invoice they
    // refer to. Without an invoice ID these fields are not defined at all.
    if (art == 5 && hatSpalte(Kopf, QStringLiteral("INVOICEID")) && rechnungsID != 0) {
        TPreis offen;
        zahlungsAbfragen().HoleOffenenBetragZuRechnung(vdTransaktion, rechnungsID, offen);
        // The open amount is in local currency; the invoice's rate gives the foreign one.
        double kurs = 1.0;
        // A missing invoice row or an empty rate leaves the factor at 1.0, so the foreign amount
        // equals the local one.
        Lesen::zeile(vdTransaktion, QStringLiteral("EXCHANGERATE"), QStringLiteral("MOV_INVOICES"), rechnungsID,
                     [&](db::DataSet &r) {
                         if (!r.field(QStringLiteral("EXCHANGERATE")).isNull())
                             kurs = r.field(QStringLiteral("EXCHANGERATE")).asDouble();
                     });
        TMahnungsEintraege andere;
        // On the print's transaction: earlier letters not yet committed count too.
        zahlungsAbfragen().HoleAndereMahnungenZuRechnung(vdTransaktion, vdAktuelleVorgangsID, rechnungsID, andere);
        double gebuehrLC = 0, gebuehrFC = 0;
        // Only the letters before this one: a reprint of an early letter must not claim the later fees.
        const std::int32_t stufe = wertOderNull(Kopf, QStringLiteral("DUNNING_LEVEL")).toInt();
        for (const TMahnungsEintrag &m : andere) {
            // Compares the levels: when printing level 2, the fee of level 1 is added and those of
            // levels 2 and 3 are left out.
            if (m.MahnStufe >= stufe)
                continue;
            gebuehrLC += m.MahnGebuehrEigenwaehrung;
            gebuehrFC += m.MahnGebuehrFremdwaehrung;
        }
        auto betrag = [&](const char *name, double wert) {
            t.zusatzfeld(felder, QLatin1String(name), FieldType::Double, 0, wert, QStringLiteral("MOV_DUNNINGS.") + QLatin1String(name));
        };
        betrag("UNPAID_GROSS_LC", offen.Eigenwaehrung);
        // The rate is foreign currency per unit of local currency: 100.00 open at a rate of 1.1
        // gives 110.00.
        betrag("UNPAID_GROSS_FC", runden(2, offen.Eigenwaehrung * kurs));
        betrag("PREVIOUS_DUNNING_FEES_LC", gebuehrLC);
        betrag("PREVIOUS_DUNNING_FEES_FC", gebuehrFC);
    }
    // Letters, kind 6, have no amounts and so get no currency fields.
    if (art != 6)
        waehrungsZusatzfelder(t, felder, Kopf);

    const bool mitBetraegen = hatKetten(art);
    // Has to run before the table is opened, because it defines further columns and adds their
    // values to the same collection.
    if (mitBetraegen)
        UmsatzsteuerbefreiungsTexteErmitteln(Tabelle, Kopf, felder);
    t.zusatzfeld(felder, QStringLiteral("Vorgangsart"), FieldType::Integer, 0, int(art), QString());

    if (mitBetraegen) {
        const QVariant kursWert = wertOderNull(Kopf, QStringLiteral("EXCHANGERATE"));
        // A missing or empty rate is no conversion.
        const double r = kursWert.isNull() ? 1.0 : kursWert.toDouble();
        double offenLC = 0, offenFC = 0, nettoLC = 0, nettoFC = 0;
        if (beide(Kopf, QStringLiteral("TOTALGROSS_REDUCED_LC"), QStringLiteral("TOTALGROSS_REDUCED_FC"))) {
            offenLC = zahl(Kopf, QStringLiteral("TOTALGROSS_REDUCED_LC"));
            offenFC = zahl(Kopf, QStringLiteral("TOTALGROSS_REDUCED_FC"));
        }
        if (beide(Kopf, QStringLiteral("TOTALNET_LC"), QStringLiteral("TOTALNET_FC"))) {
            nettoLC = zahl(Kopf, QStringLiteral("TOTALNET_LC"));
            nettoFC = zahl(Kopf, QStringLiteral("TOTALNET_FC"));
            // The stored net is after the discount, so adding the discount gives the net before
            // it: 90 net and 10 discount make 100.
            if (beide(Kopf, QStringLiteral("TOTALDISCOUNT_AMOUNT_NET_LC"), QStringLiteral("TOTALDISCOUNT_AMOUNT_NET_FC"))) {
                nettoLC += zahl(Kopf, QStringLiteral("TOTALDISCOUNT_AMOUNT_NET_LC"));
                nettoFC += zahl(Kopf, QStringLiteral("TOTALDISCOUNT_AMOUNT_NET_FC"));
            }
        }
        double guthabenLC = 0, guthabenFC = 0, anzahlungLC = 0, anzahlungFC = 0;
        if (art == 3) {
            const int stellen = einzelpreisStellen();
            // Fetches the amount paid under one payment type in local currency and converts it
            // with the invoice's rate, rounded to the decimals used for unit prices. Both results
            // are printed as separate deductions below.
            auto gezahlt = [&](std::int32_t betragsArt, double &lc, double &fc) {
                TPreis p;
                zahlungsAbfragen().HoleBereitsGezahltenBetragZuRechnungUndBetragsArt(vdTransaktion, vdAktuelleVorgangsID,
                                                                                   betragsArt, p);
                lc = p.Eigenwaehrung;
                fc = runden(stellen, p.Eigenwaehrung * r);
                offenLC -= lc;
                offenFC -= fc;
            };
            gezahlt(8, guthabenLC, guthabenFC);
            gezahlt(6, anzahlungLC, anzahlungFC);
        }
        if (art == 3 || art == 4) {
            // Open is what "Zahlungen verwalten" shows: the reduced gross less every payment,
            // credit and cash discount booked, not the down payments and credits alone.
            const double gebucht = zahlungsAbfragen().HoleGebuchtenBetragZuVorgang(vdTransaktion, art, vdAktuelleVorgangsID);
            // Example: a reduced gross of 119.00 with 50.00 booked leaves 69.00. At a rate of 1.1
            // the foreign side is 130.90 less 55.00, which is 75.90. Payments are booked in local
            // currency, hence the factor on that part alone.
            offenLC = runden(2, zahl(Kopf, QStringLiteral("TOTALGROSS_REDUCED_LC")) - gebucht);
            offenFC = runden(2, zahl(Kopf, QStringLiteral("TOTALGROSS_REDUCED_FC")) - gebucht * r);
        }
        // An overpaid document shows 0 as open, not a negative amount: 100 gross with 120 booked
        // gives 0.
        offenLC = std::max(offenLC, 0.0);
        offenFC = std::max(offenFC, 0.0);
        // In the own currency the foreign fields repeat the local ones, so a stray rate or an
        // empty foreign column cannot make the two differ. This must come after the amounts are
        // final and before they are handed over.
        if (eigeneWaehrung(wertOderNull(Kopf, QStringLiteral("CURRENCY")).toInt())) {
            offenFC = offenLC;
            guthabenFC = guthabenLC;
            anzahlungFC = anzahlungLC;
            nettoFC = nettoLC;
        }
        auto betrag = [&](const char *name, double wert) {
            t.zusatzfeld(felder, QLatin1String(name), FieldType::Double, 0, wert, kopfTabelle + QLatin1Char('.') + QLatin1String(name));
        };
        // Negated so that they print as deductions: a down payment of 50 appears as -50.
        betrag("CUSTOMER_CREDIT_LC", -guthabenLC);
        betrag("CUSTOMER_CREDIT_FC", -guthabenFC);
        betrag("DEPOSIT_LC", -anzahlungLC);
        betrag("DEPOSIT_FC", -anzahlungFC);
        betrag("OPEN_TOTALGROSS_REDUCED_LC", offenLC);
        betrag("OPEN_TOTALGROSS_REDUCED_FC", offenFC);
        betrag("TOTALNET_BEFORE_DISCOUNT_LC", nettoLC);
        betrag("TOTALNET_BEFORE_DISCOUNT_FC", nettoFC);
        verknuepfungsTexteDefinieren(t, felder, vdListeDerVerknuepftenVorgaenge);
    }

    // From here on the structure is fixed; a new field must be defined above. The row is appended
    // even when the head query found nothing, and then holds empty columns beside the extra
    // fields.
    t.oeffnen();
    t.zeileAnhaengen();
    QString nummernSpalte;
    processing::HoleVorgangsNummernFeldname(art, nummernSpalte);
    const bool hatZeile = !Kopf.eof();
    // A head text still holding text variables (a row written without the editor's save) prints
    // their values, never the variable's caption.
    documents::DocumentTextVariables *variablen = hatZeile ? documents::documentTextVariables() : nullptr;
    // Three states: unset means not tried yet, false means the values could not be determined,
    // true means they can be used. A failure is thus remembered and not repeated for each text
    // column.
    std::optional<bool> variablenWerte;
    // The values of the head's variables, once; a pro-forma invoice or credit note names no
    // number in its texts either, as its head does not.
    const auto werteErmitteln = [&] {
        if (variablenWerte)
            return;
        variablen->resetMissing();
        variablenWerte = variablen->headValues(Kopf, art);
        // The override has to follow headValues, which supplies the document's real number.
        if (*variablenWerte && ProformaDruck && (art == 3 || art == 4))
            variablen->overrideValue(QStringLiteral("INSTANCE_INSTANCENO"), QStringLiteral("-----"));
    };
    // Returns the text with its variables filled in, or nothing when the column is no such text,
    // holds no variable or has no values; the caller then goes on with its other rules. The search
    // for the variable marker comes before werteErmitteln, so heads with plain texts cause no
    // lookup.
    const auto textMitWerten = [&](const QString &u, const QVariant &wert) -> std::optional<QByteArray> {
        static const QRegularExpression textSpalte(
            QStringLiteral("^(LEADIN_TEXT|LEADOUT_TEXT|PAYMENT_CONDITION_TEXT|DELIVERY_CONDITION_TEXT|BODY_TEXT)_L(\\d\\d)$"));
        const QRegularExpressionMatch m = textSpalte.match(u);
        if (!variablen || !m.hasMatch() || wert.isNull() || !wert.toByteArray().contains("variable=\""))
            return std::nullopt;
        werteErmitteln();
        // The slot comes from the last two digits of the name: _L02 uses language 2, while _L09
        // and _L10 lie outside 1 to 8 and use 1.
        const int sprache = m.captured(2).toInt();
        return *variablenWerte ? variablen->replace(wert.toByteArray(), sprache >= 1 && sprache <= 8 ? sprache : 1) : std::nullopt;
    };
    // The letter salutation the contact's text variable gives in that language slot; empty without one.
    const auto briefanrede = [&](int sprache) -> QString {
        if (!variablen || wertOderNull(Kopf, QStringLiteral("CONTACTID")).toInt() < 1)
            return QString();
        werteErmitteln();
        if (!*variablenWerte)
            return QString();
        // Builds a small document holding just the salutation variable and sends it through the
        // same replacement as the texts, so both give the same wording. The visible caption is a
        // placeholder that the replacement exchanges.
        QTextDocument d;
        QTextCharFormat f;
        f.setProperty(richtext::TextVariableCode, QStringLiteral("CONTACT_SALUTATORY_ADDRESS"));
        QTextCursor(&d).insertText(QStringLiteral("{Kontakt: Briefanrede}"), f);
        const std::optional<QByteArray> ersetzt = variablen->replace(richtext::toBytes(d), sprache);
        return ersetzt ? richtext::toPlainText(*ersetzt).trimmed() : QString();
    };
    // A letter's block need not greet: a letter to a contact prints the salutation its text
    // variable gives, so a private customer without a letter salutation of his own and a personal
    // salutation without a name are greeted by name, as the documents' blocks greet.
    const auto briefanredeMitWert = [&](const QVariant &wert) -> QVariant {
        if (!variablen)
            return wert;
        // A body that greets itself is not greeted twice, whatever salutation the letter holds.
        const QByteArray brief = wertOderNull(Kopf, QStringLiteral("BODY_TEXT_L01")).toByteArray();
        // Tests the raw body, before replacement, because afterwards the variable can no longer be
        // recognised.
        if (brief.contains("variable=\"CONTACT_SALUTATORY_ADDRESS\""))
            return QVariant();
        const QString text = briefanrede(1);
        if (text.isEmpty())
            return wert;
        // Also catches a salutation typed as plain text: if the finished body contains the same
        // wording, the separate field stays empty. When the replacement yields nothing, the body
        // is searched as stored.
        const QString inhalt = richtext::toPlainText(variablen->replace(brief, 1).value_or(brief));
        return inhalt.contains(text) ? QVariant() : QVariant(text);
    };
    const bool storniert = art == 3 && wertOderNull(Kopf, QStringLiteral("CANCELLED")).toInt() == -1;
    // A cancellation's lead-in names the invoice it cancels and asks for nothing: the invoice's own
    // lead-in charges the amount with its number.
    const auto stornoEinleitung = [&](int sprache) -> QVariant {
        // Slot 2 is written in English, every other slot in German. The salutation still comes
        // from the slot's own language.
        const bool englisch = sprache == 2;
        QString anrede = briefanrede(sprache);
        // Adds the comma just where it is missing, so a salutation that already ends in one does
        // not get two.
        if (!anrede.isEmpty() && !anrede.endsWith(QLatin1Char(',')))
            anrede += QLatin1Char(',');
        const QString nummer = ProformaDruck ? QStringLiteral("-----") : wertOderNull(Kopf, QStringLiteral("INVOICENO")).toString().trimmed();
        const QString datum = wertOderNull(Kopf, QStringLiteral("INVOICE_DATE")).toDate().toString(QStringLiteral("dd.MM.yyyy"));
        const QString text = englisch ? QStringLiteral("we hereby cancel our invoice no. %1 dated %2. No payment is due.")
                                      : QStringLiteral("hiermit stornieren wir unsere Rechnung Nr. %1 vom %2. Bitte zahlen Sie den "
                                                       "Rechnungsbetrag nicht.");
        QTextDocument d;
        QTextCursor c(&d);
        if (!anrede.isEmpty()) {
            c.insertText(anrede);
            c.insertBlock();
        }
        // The two-argument form of arg fills both places in one pass, so a number containing
        // something like %2 is not replaced again by the date. A missing date gives an empty text.
        c.insertText(text.arg(nummer, datum));
        return richtext::toBytes(d);
    };
    const bool eigen = hatZeile && eigeneWaehrung(wertOderNull(Kopf, QStringLiteral("CURRENCY")).toInt());
    // Decides the printed value column by column; the first rule that returns wins, so their order
    // matters. Cancellation rules come before the variable replacement, which would otherwise fill
    // the invoice's own lead-in.
    t.spaltenKopieren(Kopf, [&](const db::Field &spalte) -> QVariant {
        // For a name such as TOTALNET_FC the last three characters are exchanged, and TOTALNET_LC
        // is read if the head has it; otherwise the foreign value stays.
        QVariant wert = hatZeile ? spalte.value() : QVariant();
        // The templates print the document's currency; in the own currency that is the own amount
        // (rows written before both were kept have the foreign one empty).
        if (eigen && spalte.name().endsWith(QLatin1String("_FC"), Qt::CaseInsensitive))
            if (const QString lc = spalte.name().chopped(3) + QStringLiteral("_LC"); hatSpalte(Kopf, lc))
                wert = Kopf.field(lc).value();
        // Recorded before the print rules change anything, so the object keeps the head's values
        // and not the printed substitutes. Without a row nothing is recorded and the reset state
        // remains.
        if (hatZeile)
            KopfwertErfassen(spalte.name(), wert);
        const QString u = spalte.name().toUpper();
        // A cancelled invoice asks for no payment: no terms, no closing text with the request to pay.
        if (storniert && (u.startsWith(QLatin1String("LEADOUT_TEXT_L")) || u.startsWith(QLatin1String("PAYMENT_CONDITION_TEXT_L"))))
            return QVariant();
        // The last two digits of the name are the slot: LEADIN_TEXT_L02 gives 2 and therefore the
        // English sentence.
        if (storniert && u.startsWith(QLatin1String("LEADIN_TEXT_L")))
            return stornoEinleitung(u.right(2).toInt());
        if (const std::optional<QByteArray> ersetzt = textMitWerten(u, wert))
            return *ersetzt;
        if (art == 6 && u == QLatin1String("SALUTATORY_ADDRESS"))
            return briefanredeMitWert(wert);
        // An invoice must name its day of delivery or service; with none given that is its own date.
        if (art == 3 && hatZeile && u == QLatin1String("DELIVERY_DATE") && wert.isNull() && hatSpalte(Kopf, QStringLiteral("INVOICE_DATE")))
            return Kopf.field(QStringLiteral("INVOICE_DATE")).value();
        // In a pro-forma print of an invoice or credit note dashes replace the number; other kinds
        // keep theirs.
        if (!nummernSpalte.isEmpty() && u == nummernSpalte.toUpper())
            return (art == 3 || art == 4) && ProformaDruck ? QVariant(QStringLiteral("-----")) : wert;
        if (u.startsWith(QLatin1String("VAT")) && endetMitBetrag(u))
            return einzelpreisGerundet(wert);
        // Stored as a positive amount, printed as a deduction: 10 becomes -10. NULL stays NULL, so
        // no zero appears.
        if (u.contains(QLatin1String("TOTALDISCOUNT_AMOUNT_")))
            return wert.isNull() ? wert : QVariant(-wert.toDouble());
        // Columns about linked documents get their value from the list read earlier, not from the
        // cursor; other columns fall through with the value read.
        QVariant verknuepft;
        if (verknuepfungsSpaltenWert(u, vdListeDerVerknuepftenVorgaenge, verknuepft))
            return verknuepft;
        return wert;
    });
    // The extras go in after the copy and before the sign change, because stornoFeld has to reach
    // computed amounts too. Posting comes last and completes the row.
    t.setzen(felder);
    if (storniert)
        t.vorzeichenUmkehren(stornoFeld);
    t.posten();
    return 0;
}

// Defines the exemption lead-in text for each language slot and collects its values. It works on
// the table while KopfTabelleAufbauen is still defining columns, so it must be called before the
// table is opened. A head without the exemption column gets no such fields.
void TVorgangsdruck::UmsatzsteuerbefreiungsTexteErmitteln(memtable::MemTable *Tabelle, db::DataSet &Kopf,
                                                          TDataSetFelder &Felder)
{
    if (!hatSpalte(Kopf, QStringLiteral("VATEXEMPTIONID")))
        return;
    const std::int32_t grund = wertOderNull(Kopf, QStringLiteral("VATEXEMPTIONID")).toInt();
    const lookups::LookupLists *l = lookups::LookupLists::current();
    bool gefunden = false;
    // Checks that the reason is in the list before its texts are fetched. NULL was read as 0 and
    // counts as found if the list has a row with ID 0; negative IDs never match.
    if (grund >= 0 && l)
        for (const auto &zeile : l->ksdUmsatzSteuerBefreiung.table()) {
            const std::int32_t id = zeile[1].ubgID;
            if (id < 0)
                continue;
            if (id == grund) {
                gefunden = true;
                break;
            }
        }
    // The reason's text is converted in memory: the reason row is only read, never edited.
    documents::DocumentTextVariables *variablen = gefunden ? documents::documentTextVariables() : nullptr;
    bool werte = false;
    if (variablen) {
        // The head is read again through a cursor of its own, so the caller's cursor keeps its
        // position. If the row is missing or the values cannot be determined, the texts stay as
        // stored.
        TempCursor c = detail::hauptdatenModul().HoleFreienTEMPCursor(vdTransaktion);
        c->sql() << QStringLiteral("select * from %1 where (ID = :ID)").arg(documents::VorgangsArtTraits(vdAktuelleVorgangsArt)->VorgangsKopfTabelle);
        c->param(QStringLiteral("ID")).setInteger(vdAktuelleVorgangsID);
        c->open();
        variablen->resetMissing();
        werte = !c->eof() && variablen->headValues(*c, vdAktuelleVorgangsArt);
    }
    // A second wrapper around the caller's memory table: columns added here land in the same
    // structure.
    DruckTabelle t(*Tabelle);
    // Without a reason the fields are there and empty: a template that prints the text finds them
    // whatever document is shown.
    for (int n = 1; n <= Slots; ++n) {
        // Each slot is fetched in its own language, then its variables are replaced. If the
        // replacement returns nothing, the stored text is kept.
        QVariant text = gefunden ? l->ksdUmsatzSteuerBefreiung.HoleUmsatzsteuerbefreiungsgrundZuIDUndSprache(vdTransaktion, grund, n) : QVariant();
        if (werte && !text.isNull() && text.isValid()) {
            // Slots 9 and 10 have no language of their own: they take the German values.
            const std::optional<QByteArray> ersetzt = variablen->replace(text.toByteArray(), n <= 8 ? n : 1);
            if (ersetzt)
                text = *ersetzt;
        }
        const QString name = slotName(QStringLiteral("VAT_EXEMPTION_LEADIN_TEXT_L"), n);
        t.zusatzfeld(Felder, name, FieldType::Blob, 0, text.isValid() ? text : QVariant(),
                     QStringLiteral("SUP_VAT_EXEMPTION_REASONS.") + slotName(QStringLiteral("LEADIN_TEXT_L"), n));
    }
}

} // namespace ferolt::reporting
