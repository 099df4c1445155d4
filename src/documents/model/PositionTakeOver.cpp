// Taking positions over in a conversion: copying, the product's data or its assignment to the
// target's contact, and the new price for the target.

#include "PositionPriceHook.h"
#include "PositionDocument.h"

#include "DocumentDataSets.h"
#include "DocumentServices.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_Konfiguration_FirmenAngaben.h"
#include "configuration/uUN_Konfiguration_MehrwertSteuerSaetze.h"
#include "platform/db/FbQuery.h"

namespace ferolt::documents {

namespace {

QString zweistellig(int n) { return SlotNummer(n); }

// The description columns under the position's names.
QString beschreibungsSpalten()
{
    // The alias gives the columns of both source tables the PRODUCT_ names that kurzBeschreibungen
    // reads. Ten long and ten brief columns are joined without a trailing comma, because the
    // callers put the from clause directly behind them.
    QStringList s;
    for (int n = 1; n <= 10; ++n)
        s << QStringLiteral("DESCRIPTION_L%1 as PRODUCT_DESCRIPTION_L%1").arg(zweistellig(n));
    for (int n = 1; n <= 10; ++n)
        s << QStringLiteral("BRIEF_DESCRIPTION_L%1 as PRODUCT_BRIEF_DESCRIPTION_L%1").arg(zweistellig(n));
    return s.join(QStringLiteral(", "));
}

// Language n of the row goes to index n - 1 of the target's texts. An empty column leaves the text
// already there.
void kurzBeschreibungen(db::DataSet &z, TStandardVorgangsPosition &p)
{
    for (int n = 1; n <= 10; ++n) {
        const QString text = z.field(QStringLiteral("PRODUCT_BRIEF_DESCRIPTION_L") + zweistellig(n)).asString();
        if (!text.isEmpty())
            p.ProduktKurzBeschreibung().Sprache[std::size_t(n - 1)] = text;
    }
}

// The standard VAT code of the year for the document contact's country, or the company's.
void standardMehrwertSteuerCode(const TStandardVorgang &v, TStandardVorgangsPosition &p)
{
    if (p.PositionsTyp() == ptFreierText)
        return;
    const TGlobal *g = Global();
    const TKonfiguration *k = g ? g->glKonfiguration.get() : nullptr;
    if (!k || !k->MehrwertSteuerSaetze())
        return;
    // A blank country on the contact falls back to the company's own. The rate is then looked up
    // for today's year, independent of the date the document carries.
    QString land = v.Kontakt().Land.trimmed();
    if (land.isEmpty() && k->FirmenAngaben())
        land = k->FirmenAngaben()->faLand;
    p.setMehrwertSteuerSatzID(k->MehrwertSteuerSaetze()->HoleStandardMehrwertSteuersatzZuJahrUndLaenderCode(
        v.ZuVerwendendeTransaktion(), QDate::currentDate().year(), land));
}

} // namespace

// Copies the position field by field, then cuts the copy loose from the source document. A null
// pointer on either side answers 254 with nothing copied. A property added to the position has to
// be added here by hand, or the copy goes without it.
std::uint8_t PositionDocument::PositionsDatenUebernehmen(const TStandardVorgangsPosition *Quelle, TStandardVorgangsPosition *Ziel)
{
    if (!Quelle || !Ziel)
        return 254;
    const TStandardVorgangsPosition &s = *Quelle;
    TStandardVorgangsPosition &t = *Ziel;
    t.setEinkaufsPreis(s.EinkaufsPreis());
    t.setEinzelPreisBrutto(s.EinzelPreisBrutto());
    t.setEinzelPreisNetto(s.EinzelPreisNetto());
    t.setEinzelPreisRabattiertBrutto(s.EinzelPreisRabattiertBrutto());
    t.setEinzelPreisRabattiertNetto(s.EinzelPreisRabattiertNetto());
    t.setGesamtPreisBrutto(s.GesamtPreisBrutto());
    t.setGesamtPreisNetto(s.GesamtPreisNetto());
    t.setGesamtPreisRabattiertBrutto(s.GesamtPreisRabattiertBrutto());
    t.setGesamtPreisRabattiertNetto(s.GesamtPreisRabattiertNetto());
    t.setEinzelGewichtBrutto(s.EinzelGewichtBrutto());
    t.setEinzelGewichtNetto(s.EinzelGewichtNetto());
    t.setGesamtGewichtBrutto(s.GesamtGewichtBrutto());
    t.setGesamtGewichtNetto(s.GesamtGewichtNetto());
    t.setIndividuelleFelder(s.IndividuelleFelder());
    t.setMehrwertSteuerSatzID(s.MehrwertSteuerSatzID());
    t.setMenge(s.Menge());
    t.setPositionsNummer(s.PositionsNummer());
    t.setPositionsNummerIntern(s.PositionsNummerIntern());
    t.setPositionsNummerBearbeitet(s.PositionsNummerBearbeitet());
    t.setPositionsTyp(s.PositionsTyp());
    t.setPreisBerechnung(s.PreisBerechnung());
    t.setProduktKurzBeschreibung(s.ProduktKurzBeschreibung());
    t.ProduktBeschreibung().Assign(&s.ProduktBeschreibung());
    t.setProduktEinheitID(s.ProduktEinheitID());
    t.setProduktID(s.ProduktID());
    t.setProduktTyp(s.ProduktTyp());
    t.setProduktNummerDesKontaktes(s.ProduktNummerDesKontaktes());
    t.setProduktNummerExtern(s.ProduktNummerExtern());
    t.setProduktNummerIntern(s.ProduktNummerIntern());
    t.setRabattBetragNetto(s.RabattBetragNetto());
    t.setRabattBetragBrutto(s.RabattBetragBrutto());
    t.setRabattProzentual(s.RabattProzentual());
    t.setRohertrag(s.Rohertrag());
    t.setVolumen(s.Volumen());
    t.setPreisWaehrung(s.PreisWaehrung());
    t.setPreisWechselkurs(s.PreisWechselkurs());
    t.setMindermengenOption(s.MindermengenOption());
    t.setVorgangskettenID(s.VorgangskettenID());
    // The copy belongs to no stored document or row yet, so its IDs are -1 and the document number
    // is empty. VorgangskettenID, by contrast, is kept from the source.
    t.setVorgangsID(-1);
    t.setVorgangsNummer({});
    t.setPositionsID(-1);
    return 0;
}

// Fills the target from the purchase conditions kept for this product and contact. 0 means a row
// was taken, 1 that there is none or that an ID is below 1, 254 that the source is null. With an
// ID below 1 the standard VAT code is still set, while a missing row leaves Ziel and K untouched.
std::uint8_t PositionDocument::ProduktKontaktDatenUebernehmen(const TStandardVorgang *Quelle, std::int32_t KontaktID,
                                                              TProduktKontaktKonditionen &K, TStandardVorgangsPosition &Ziel,
                                                              std::int32_t ProduktID)
{
    if (!Quelle)
        return 254;
    if (KontaktID < 1 || ProduktID < 1) {
        standardMehrwertSteuerCode(*this, Ziel);
        return 1;
    }
    auto c = DokumentCursor(ZuVerwendendeTransaktion());
    c->sql() << QStringLiteral("select ID, PRODUCTID, CONTACTID, DELIVERY_PERIOD, MIN_PURCHASE_VALUE, SMALL_QUANTITY_SURCHARGE, "
                               "VATCODE, ENTITYCODE, PRODUCTNO, ") + beschreibungsSpalten()
             << QStringLiteral("from BAS_PRODUCT_PURCHASE_CONDITIONS")
             << QStringLiteral("where (PRODUCTID = :PRODUCTID) and (CONTACTID = :CONTACTID)");
    c->param(QStringLiteral("PRODUCTID")).setInteger(ProduktID);
    c->param(QStringLiteral("CONTACTID")).setInteger(KontaktID);
    c->open();
    if (c->eof())
        return 1;
    // The contact's minimum lifts a smaller quantity, and the quantity used for pricing has to
    // follow, or the price would be found for the old amount. With 3 ordered and a minimum of 10
    // both become 10; with 12 ordered nothing is lifted.
    const double mindestens = c->field(QStringLiteral("MIN_PURCHASE_VALUE")).asDouble();
    if (mindestens > Ziel.Menge()) {
        Ziel.setMenge(mindestens);
        Ziel.PreisBerechnung().vpbMengeFuerPreisberechnung = mindestens;
        K.MindermengenOption = mmoMengeErhoeht;
    } else {
        K.MindermengenOption = mmoKeineAngabe;
    }
    // The period counts from the source document's date, so 14 days from the 1st give the 15th. A
    // period of 0 or less leaves K.LieferDatum as the caller passed it.
    if (const int tage = c->field(QStringLiteral("DELIVERY_PERIOD")).asInteger(); tage > 0)
        K.LieferDatum = Quelle->VorgangsDatum().addDays(tage);
    Ziel.setMehrwertSteuerSatzID(c->field(QStringLiteral("VATCODE")).asInteger());
    Ziel.setProduktEinheitID(c->field(QStringLiteral("ENTITYCODE")).asInteger());
    // A condition without a number does not wipe the one already in the target.
    if (const QString nr = c->field(QStringLiteral("PRODUCTNO")).asString(); !nr.isEmpty())
        Ziel.setProduktNummerDesKontaktes(nr);
    Ziel.ProduktBeschreibung().SetzeProduktBeschreibung(c.get(), true);
    kurzBeschreibungen(*c, Ziel);
    return 0;
}

// Works like ProduktKontaktDatenUebernehmen, with the same return codes, but reads the product's
// master row, so quantity and delivery date are not involved.
std::uint8_t PositionDocument::ProduktDatenUebernehmen(const TStandardVorgang *Quelle, std::int32_t ProduktID,
                                                       TStandardVorgangsPosition &Ziel)
{
    if (!Quelle)
        return 254;
    if (ProduktID < 1) {
        standardMehrwertSteuerCode(*this, Ziel);
        return 1;
    }
    auto c = DokumentCursor(ZuVerwendendeTransaktion());
    c->sql() << QStringLiteral("select ID, PRODUCTNO, VATCODE, ENTITYCODE, ") + beschreibungsSpalten()
             << QStringLiteral("from BAS_PRODUCTS") << QStringLiteral("where (ID = :ID)");
    c->param(QStringLiteral("ID")).setInteger(ProduktID);
    c->open();
    if (c->eof())
        return 1;
    Ziel.setMehrwertSteuerSatzID(c->field(QStringLiteral("VATCODE")).asInteger());
    Ziel.setProduktEinheitID(c->field(QStringLiteral("ENTITYCODE")).asInteger());
    // The internal number is replaced even when the column is empty. The contact's number is
    // cleared, as the one copied from the source may belong to a different contact.
    Ziel.setProduktNummerIntern(c->field(QStringLiteral("PRODUCTNO")).asString());
    Ziel.setProduktNummerDesKontaktes({});
    Ziel.ProduktBeschreibung().SetzeProduktBeschreibung(c.get(), false);
    kurzBeschreibungen(*c, Ziel);
    return 0;
}

// Prices the target afresh for this document through PositionsPreisErmitteln and writes the result
// back. Free text and page breaks are passed over. The code returned is 0 on every path, so it
// does not tell a caller whether new prices were found.
std::uint8_t PositionDocument::PositionsPreisNeuErmitteln(TStandardVorgangsPosition &Ziel, TProduktPreistyp PreisTyp)
{
    if (Ziel.PositionsTyp() == ptFreierText || Ziel.PositionsTyp() == ptSeitenumbruch)
        return 0;
    const bool netto = PreisArt() == paNetto;
    double preis = netto ? Ziel.EinzelPreisNetto().Eigenwaehrung : Ziel.EinzelPreisBrutto().Eigenwaehrung;
    const bool eigeneWaehrung = ZeileMitEigenerWaehrung(Ziel.PositionsTyp(), Ziel.PreisWaehrung());
    // The home-currency amount is multiplied by a rate before it is passed on: the position's own
    // if the line has its own currency, else the document's. 10.00 at a rate of 1.2 is passed as
    // 12.00.
    preis *= eigeneWaehrung ? Ziel.PreisWechselkurs() : WechselKurs();
    TPositionsPreisErgebnis e;
    InitialisierePositionsPreisErgebnis(e);
    // Preset answer: no currency question, a price in another currency is converted.
    TWaehrungsbehandlungVorgaenge waehrung = wbvgVorgangswaehrungBeibehalten;
    // The datasets are null, so the routine works from the position and document objects at the
    // end of the list. A price of 0 sets the flag that keeps a zero price.
    if (PositionsPreisErmitteln(ZuVerwendendeTransaktion(), nullptr, nullptr, waehrung, Ziel.MehrwertSteuerSatzID(), netto,
                                true, false, preis == 0, false, -1, preis, e, PreisTyp, &Ziel, this)
        != 0) {
        // The position keeps its prices; a VAT-exempt document never carries a VAT code.
        if (UmsatzsteuerbefreiungID() >= 1)
            Ziel.setMehrwertSteuerSatzID(0);
        return 0;
    }
    Ziel.setMehrwertSteuerSatzID(UmsatzsteuerbefreiungID() >= 1 ? 0 : e.MehrwertSteuerCode);
    Ziel.setPreisWaehrung(e.Waehrung);
    Ziel.setPreisWechselkurs(e.Wechselkurs);
    Ziel.setEinzelPreisNetto(e.EinzelPreisNetto);
    Ziel.setEinzelPreisRabattiertNetto(e.EinzelPreisRabattiertNetto);
    Ziel.setEinzelPreisBrutto(e.EinzelPreisBrutto);
    Ziel.setEinzelPreisRabattiertBrutto(e.EinzelPreisRabattiertBrutto);
    Ziel.setEinkaufsPreis(e.EinkaufsPreis);
    Ziel.setGesamtPreisNetto(e.GesamtPreisNetto);
    Ziel.setGesamtPreisRabattiertNetto(e.GesamtPreisRabattiertNetto);
    Ziel.setGesamtPreisBrutto(e.GesamtPreisBrutto);
    Ziel.setGesamtPreisRabattiertBrutto(e.GesamtPreisRabattiertBrutto);
    Ziel.setRohertrag(e.Rohertrag);
    // The amounts are the difference of the totals just stored, so this block has to follow those
    // setters. Net totals of 100 and 90 give a discount of 10.
    if (e.RabattProzentual != 0) {
        Ziel.setRabattProzentual(e.RabattProzentual);
        const TPreis n = Ziel.GesamtPreisNetto(), nr = Ziel.GesamtPreisRabattiertNetto();
        const TPreis b = Ziel.GesamtPreisBrutto(), br = Ziel.GesamtPreisRabattiertBrutto();
        Ziel.setRabattBetragNetto({n.Eigenwaehrung - nr.Eigenwaehrung, n.Fremdwaehrung - nr.Fremdwaehrung});
        Ziel.setRabattBetragBrutto({b.Eigenwaehrung - br.Eigenwaehrung, b.Fremdwaehrung - br.Fremdwaehrung});
    } else {
        // Clears what was copied from the source, which would otherwise stand beside prices
        // without a discount.
        Ziel.setRabattProzentual(0);
        Ziel.setRabattBetragNetto({});
        Ziel.setRabattBetragBrutto({});
    }
    // Recomputed because the quantity may have been raised since the totals were copied: 0.5 per
    // unit times 10 gives 5.
    Ziel.setGesamtGewichtNetto(Ziel.EinzelGewichtNetto() * Ziel.Menge());
    Ziel.setGesamtGewichtBrutto(Ziel.EinzelGewichtBrutto() * Ziel.Menge());
    return 0;
}

} // namespace ferolt::documents
