// A conversion's target fills itself from the source: the head with the contact of the other
// side when the side changes, the conditions and texts of the target kind, and one position per
// chain entry of the target kind. Nothing is written; only the target position IDs go into the
// chain entries.

#include "uUN_VorgangsKlassen.h"

#include "DocumentDataSets.h"
#include "DocumentKindTraits.h"
#include "DocumentServices.h"
#include "uUN_RechenFunktionen.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyConstants.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyRecords.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen_Kleinstammdatenarten.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "configuration/Konfiguration.h"
#include "platform/db/FbQuery.h"

namespace ferolt::documents {

namespace {

// Kinds 7 and 8, orders and price requests, form the purchasing side; other values, including
// credit notes (4), count as sales. Callers compare the result for target and source to detect a
// change of side, for example invoice 3 to order 7.
bool einkauf(TVorgangsArt k) { return k == 7 || k == 8; }

// A credited line keeps the unit prices and discount the invoice charged; its totals, discount
// amounts and weights follow the credited quantity (a credit note keeps no gross profit).
void GutgeschriebeneZeile(TStandardVorgangsPosition &p)
{
    // Text lines and page breaks carry no amounts, so their fields stay as copied.
    if (p.PositionsTyp() == ptFreierText || p.PositionsTyp() == ptSeitenumbruch)
        return;
    // The quantity must already be the credited one, so positionenUebernehmen sets it before
    // calling this. With 3 units at 10 net, 9 after discount, the totals become 30 and 27 and the
    // net discount amount 3.
    const double A = p.Menge();
    const auto mal = [A](const TPreis &x) { return TPreis{x.Eigenwaehrung * A, x.Fremdwaehrung * A}; };
    const auto minus = [](const TPreis &x, const TPreis &y) { return TPreis{x.Eigenwaehrung - y.Eigenwaehrung, x.Fremdwaehrung - y.Fremdwaehrung}; };
    p.setGesamtPreisNetto(mal(p.EinzelPreisNetto()));
    p.setGesamtPreisRabattiertNetto(mal(p.EinzelPreisRabattiertNetto()));
    p.setGesamtPreisBrutto(mal(p.EinzelPreisBrutto()));
    p.setGesamtPreisRabattiertBrutto(mal(p.EinzelPreisRabattiertBrutto()));
    // The percentage decides whether a discount amount exists. At 0 percent both amounts are
    // cleared instead of keeping those copied for the source quantity. The subtraction below needs
    // the totals set above.
    const bool rabatt = p.RabattProzentual() != 0;
    p.setRabattBetragNetto(rabatt ? minus(p.GesamtPreisNetto(), p.GesamtPreisRabattiertNetto()) : TPreis{});
    p.setRabattBetragBrutto(rabatt ? minus(p.GesamtPreisBrutto(), p.GesamtPreisRabattiertBrutto()) : TPreis{});
    p.setGesamtGewichtNetto(p.EinzelGewichtNetto() * A);
    p.setGesamtGewichtBrutto(p.EinzelGewichtBrutto() * A);
}

// Can be null, so callers test it and fall back to 0, -1 or leaving the texts alone.
ferolt::lookups::LookupLists *listen() { return ferolt::lookups::LookupLists::current(); }

// Walks from the global object to the basic settings and gives null as soon as one link is absent.
// Callers then round to 2 decimals or skip the comparison with the own currency.
const TGrundEinstellungen *grund()
{
    const TGlobal *g = Global();
    const TKonfiguration *k = g ? g->glKonfiguration.get() : nullptr;
    return k ? k->GrundEinstellungen() : nullptr;
}

// Gives -1 both when the lists are absent and for kinds without a default here, such as 4. The
// head take-over turns a negative result into 0 before storing it.
std::int32_t standardLieferKondition(TVorgangsArt k)
{
    ferolt::lookups::LookupLists *l = listen();
    if (!l)
        return -1;
    const auto &d = l->ksdLieferkonditionen;
    switch (k) {
    case 0: return d.StandardLieferKonditionFuerAngebote().slknID;
    case 1: return d.StandardLieferKonditionFuerAuftraege().slknID;
    case 2: return d.StandardLieferKonditionFuerLieferscheine().slknID;
    case 3: return d.StandardLieferKonditionFuerRechnungen().slknID;
    case 7: return d.StandardLieferKonditionFuerBestellungen().slknID;
    case 8: return d.StandardLieferKonditionFuerPreisanfragen().slknID;
    default: return -1;
    }
}

// A list's default category or state; none (ID below 0) gives 0.
std::int16_t standardID(std::int32_t id) { return std::int16_t(id >= 0 ? id : 0); }

// The contact's own conditions for the target kind; -1 where it has none.
struct EigeneKonditionen
{
    // The caller tests for >= 0, so an ID of 0 counts as the contact's own choice, and only a
    // negative value leads to the kind's default.
    std::int32_t zahlung = -1, lieferung = -1;
    double rabatt = 0;
};

// The preset discount applies regardless of the two flags, while payment and delivery conditions
// count only when the customer is flagged as deviating from the standard. Otherwise they stay -1
// and the kind's default is used.
EigeneKonditionen kundenKonditionen(const TKunde &c, TVorgangsArt k)
{
    EigeneKonditionen e;
    e.rabatt = c.VoreingestellterRabatt;
    if (c.VomStandardAbweichendeZahlungsbedingungenVerwenden) {
        // The entries stand in the order of the kind numbers 0 to 3, so the kind is the index: 2
        // picks the delivery note's entry. The check for k <= 3 keeps higher kinds from reading
        // past the end.
        const std::int32_t z[] = {c.StandardZahlungsbedingungFuerAngebote, c.StandardZahlungsbedingungFuerAuftraege,
                                  c.StandardZahlungsbedingungFuerLieferscheine, c.StandardZahlungsbedingungFuerRechnungen};
        e.zahlung = k <= 3 ? z[k] : -1;
    }
    if (c.VomStandardAbweichendeLieferbedingungenVerwenden) {
        const std::int32_t l[] = {c.StandardLieferbedingungFuerAngebote, c.StandardLieferbedingungFuerAuftraege,
                                  c.StandardLieferbedingungFuerLieferscheine, c.StandardLieferbedingungFuerRechnungen};
        e.lieferung = k <= 3 ? l[k] : -1;
    }
    return e;
}

// Any kind other than 7 gets the price request's conditions, so this must be called for purchasing
// kinds only, as kopfUebernehmen does.
EigeneKonditionen lieferantenKonditionen(const TLieferant &c, TVorgangsArt k)
{
    EigeneKonditionen e;
    e.rabatt = c.VoreingestellterRabatt;
    if (c.VomStandardAbweichendeZahlungsbedingungenVerwenden)
        e.zahlung = k == 7 ? c.StandardZahlungsbedingungFuerBestellungen : c.StandardZahlungsbedingungFuerPreisanfragen;
    if (c.VomStandardAbweichendeLieferbedingungenVerwenden)
        e.lieferung = k == 7 ? c.StandardLieferbedingungFuerBestellungen : c.StandardLieferbedingungFuerPreisanfragen;
    return e;
}

// The chosen contact of the run: asked once (state -1111), then taken without asking; none
// chosen leaves state 0 so that nobody is asked again.
template<class Kontakt, class Frage>
bool kontaktWaehlen(Kontakt &gewaehlt, Kontakt &c, Frage frage)
{
    // An ID of 0 records that an earlier call ended without a contact. The function leaves before
    // c is touched, so the caller must not use c when the result is false.
    if (gewaehlt.GemeinsameKontaktdaten.ID == 0)
        return false;
    c.Initialisieren();
    // The choice is written back into the caller's object. A later call with the same object
    // therefore takes the else branch and copies the contact without asking again.
    if (gewaehlt.GemeinsameKontaktdaten.ID == KeinWertInteger) {
        if (frage(c))
            gewaehlt = c;
        else
            c.Initialisieren();
    } else {
        c = gewaehlt;
    }
    // Catches a declined question as well as a chooser that reports success but leaves the ID
    // unset. Storing 0 in the caller's object makes that answer last for later calls.
    if (c.GemeinsameKontaktdaten.ID == KeinWertInteger) {
        gewaehlt.GemeinsameKontaktdaten.ID = 0;
        return false;
    }
    return true;
}

// Builds the document's contact from the main address. A delivery or invoice address of its own is
// put in later by AnschriftNachArtSetzen, which needs the contact ID set here.
TVorgangsKontakt vorgangsKontakt(const TGemeinsameKontaktdaten &g)
{
    TVorgangsKontakt k;
    InitialisiereVorgangsKontakt(k);
    k.Anrede = g.Anrede;
    k.Briefanrede = g.Briefanrede;
    k.Art = std::int16_t(g.Kontaktart);
    k.ID = g.ID;
    k.Land = g.Hauptanschrift.Land;
    k.Nachname = g.NachnameFirmenname;
    k.Namenszusatz = g.Hauptanschrift.Namenszusatz;
    k.PostLeitzahl = g.Hauptanschrift.PLZ;
    k.Stadt = g.Hauptanschrift.Ort;
    k.Strasse = g.Hauptanschrift.Strasse;
    k.Titel = g.Titel;
    k.Vorname = g.Vorname;
    k.AnschriftID = g.Hauptanschrift.AnschriftID;
    return k;
}

// The next value of the kind's position generator (a name of the kind's traits, never input),
// read on the document's connection.
std::int32_t naechstePositionsID(db::FbTransaction *t, const QString &generator)
{
    auto q = DokumentCursor(t);
    q->sql() << QStringLiteral("select gen_id(%1, 1) from RDB$DATABASE").arg(generator);
    q->open();
    return q->fieldByIndex(0).asInteger();
}

} // namespace

// The head must come first, because the positions read its contact, discount and desired date. A
// source that is not a PositionDocument yields 254, which arrives as -2 in the signed result.
std::int8_t PositionDocument::UebernehmeDatenAusVorgang(const TStandardVorgang *AktuellerVorgang,
                                                        TVorgangskettenPositionen &VorgangskettenPositionen, TKunde *Kunde,
                                                        TLieferant *Lieferant)
{
    const auto *quelle = dynamic_cast<const PositionDocument *>(AktuellerVorgang);
    if (!quelle)
        return 254;
    kopfUebernehmen(*quelle, Kunde, Lieferant);
    // A result of 255 from the positions means none was taken over. As a signed byte it is -1, so
    // the caller receives -(1 + 20) = -21. The head has already been filled by then.
    if (const std::uint8_t r = positionenUebernehmen(*quelle, VorgangskettenPositionen))
        return std::int8_t(-(std::abs(int(std::int8_t(r))) + 20));
    return 0;
}

// Goes through language numbers 1 to 8 and replaces a text only where the lookup returns 0. For a
// language without a standard text, whatever the document already holds remains.
void PositionDocument::standardTexteLaden()
{
    ferolt::lookups::LookupLists *l = listen();
    if (!l)
        return;
    for (int n = 1; n <= 8; ++n) {
        QByteArray text;
        if (l->ksdStandardText.HoleStandardEinleitungsTextZuVorgangsArtUndSprache(m_art, n, &text) == 0)
            VorgangsTexte().EinleitungsText(n) = text;
        text.clear();
        if (l->ksdStandardText.HoleStandardSchlussTextZuVorgangsArtUndSprache(m_art, n, &text) == 0)
            VorgangsTexte().SchlussText(n) = text;
    }
}

// Puts the contact's address of the kind Art into the head. Results: -1 an address was set, -2 the
// document has no contact, -3 the current address stays, -4 a replacement was due but the contact
// has no main address.
std::int8_t PositionDocument::AnschriftNachArtSetzen(TAnschriftTyp Art, TAnschriftTyp Ersetzen)
{
    const std::int32_t kontaktID = Kontakt().ID;
    if (kontaktID < 1)
        return -2;
    DocumentContactAddresses *adressen = documentContactAddresses();
    if (!adressen)
        return -3;
    db::FbTransaction *t = ZuVerwendendeTransaktion();
    std::int32_t id = adressen->addressIdOfKind(t, kontaktID, Art);
    if (id < 1) {
        // Without an address of the wanted kind, the main address steps in only if the current one
        // is of the kind Ersetzen, which no longer suits the target. An address of another kind is
        // kept.
        TAnschrift aktuelle;
        aktuelle.Initialisieren();
        adressen->readAddress(t, Kontakt().AnschriftID, aktuelle);
        if (aktuelle.AnschriftTyp != Ersetzen)
            return -3;
        id = adressen->addressIdOfKind(t, kontaktID, atHauptAdresse);
        if (id < 1)
            return -4;
    }
    TAnschrift a;
    a.Initialisieren();
    adressen->readAddress(t, id, a);
    // Works on a copy of the present contact, so fields not assigned here, such as the contact ID
    // and salutation, survive the change of address.
    TVorgangsKontakt k = Kontakt();
    k.AnschriftID = a.AnschriftID;
    k.PostLeitzahl = a.PLZ;
    k.Stadt = a.Ort;
    k.Strasse = a.Strasse;
    k.Land = a.Land;
    // An address without a company name (a private person's) keeps the recipient's names: emptied,
    // the document had no recipient and could not be saved.
    if (!a.Firmenname.trimmed().isEmpty()) {
        k.Nachname = a.Firmenname;
        k.Namenszusatz = a.Namenszusatz;
        k.Vorname.clear();
    }
    setKontakt(k);
    return -1;
}

// Changes the person only if the contact has one of this kind; otherwise the person already in the
// head stays, with no message to the caller.
void PositionDocument::AnsprechpartnerNachArtSetzen(TAnschriftTyp Art)
{
    DocumentContactAddresses *adressen = documentContactAddresses();
    if (!adressen || Kontakt().ID < 1)
        return;
    db::FbTransaction *t = ZuVerwendendeTransaktion();
    const std::int32_t id = adressen->personIdOfKind(t, Kontakt().ID, Art);
    if (id < 1)
        return;
    TAnsprechPartner a;
    a.Initialisieren();
    adressen->readPerson(t, id, a);
    TVorgangsPerson p = Person();
    p.Anrede = a.Anrede;
    p.Briefanrede = a.Briefanrede;
    p.ID = a.PersonID;
    p.Nachname = a.Nachname;
    p.Titel = a.Titel;
    p.Vorname = a.Vorname;
    setPerson(p);
}

// Works in layers: the source's head is copied, a change of side replaces contact and conditions,
// then texts, addresses and the kind's own fields are set. Later layers read what earlier ones
// stored, such as Kontakt().ID for the invoice limit, so the order matters.
void PositionDocument::kopfUebernehmen(const PositionDocument &S, TKunde *Kunde, TLieferant *Lieferant)
{
    const TVorgangsArt k = m_art;
    KopfDatenUebernehmen(&S);
    const bool seitenWechsel = einkauf(k) != einkauf(S.VorgangsArt());
    ferolt::lookups::LookupLists *l = listen();
    // Without lookup lists this gives a default-constructed condition, so the cash discount fields
    // below can still be filled.
    const auto kondition = [l](std::int32_t id) {
        return l ? l->ksdZahlungskonditionen.KonditionZuID(id) : ferolt::lookups::TZahlungskondition{};
    };
    if (seitenWechsel) {
        // The source's discount was agreed with the other side's partner and must not carry over.
        // It stays 0 unless a contact is taken that brings a preset discount.
        setGesamtRabattInProzent(0);
        TVorgangsKontakt kontakt;
        InitialisiereVorgangsKontakt(kontakt);
        TVorgangsPerson person;
        InitialisiereVorgangsPerson(person);
        EigeneKonditionen eigene;
        bool genommen = false;
        DocumentContactChoice *wahl = documentContactChoice();
        // A credit note (4) never asks for a contact here. If no chooser is registered, the lambda
        // returns false, which kontaktWaehlen treats like a declined question, and the head keeps
        // an empty contact.
        if (k != 4 && !einkauf(k) && Kunde) {
            TKunde c;
            genommen = kontaktWaehlen(*Kunde, c, [&](TKunde &x) { return wahl && wahl->chooseCustomer(k, x); });
            if (genommen) {
                kontakt = vorgangsKontakt(c.GemeinsameKontaktdaten);
                eigene = kundenKonditionen(c, k);
            }
        } else if (einkauf(k) && Lieferant) {
            TLieferant c;
            genommen = kontaktWaehlen(*Lieferant, c, [&](TLieferant &x) { return wahl && wahl->chooseSupplier(k, x); });
            if (genommen) {
                kontakt = vorgangsKontakt(c.GemeinsameKontaktdaten);
                eigene = lieferantenKonditionen(c, k);
            }
        }
        // Besides the head, this value reaches the lines: positionenUebernehmen copies it into
        // each priced position when the side changes.
        if (genommen)
            setGesamtRabattInProzent(float(eigene.rabatt));
        setPerson(person);
        // Currency, exemption and VAT number belong to the former partner. For a sales target they
        // stay cleared at this point; a purchasing target gets its currency from the supplier's
        // country below.
        setWaehrungsID(0);
        setUmsatzsteuerbefreiungID(0);
        setUmsatzSteuerIdentifikationsNummer({});
        if (einkauf(k)) {
            // The supplier's country, or the default one; its currency unless it is the own one.
            if (kontakt.Land.trimmed().isEmpty() && l && !l->ksdLaender.StandardLand().lISOCodeAlpha2.isEmpty())
                kontakt.Land = l->ksdLaender.StandardLand().lISOCodeAlpha2;
            const int waehrung = WaehrungZuLaenderCodeHolen(kontakt.Land.trimmed());
            const TGrundEinstellungen *ge = grund();
            // 0 is stored both when no currency was found for the country (-1) and when the one
            // found equals the own currency. Only a real foreign currency leaves its ID in the
            // head.
            setWaehrungsID(waehrung == -1 || (ge && waehrung == ge->WaehrungsID) ? 0 : waehrung);
        }
        setKontakt(kontakt);
        const std::int32_t standard = StandardZahlungsKonditionIDZuVorgangsArt(k);
        // The contact's own condition wins, then the kind's default, then 0. With own -1 and
        // default 5 the head gets 5; with both at -1 it gets 0.
        setZahlungsArtID(genommen && eigene.zahlung >= 0 ? eigene.zahlung : std::max(standard, 0));
        // Read back from the head so that percentage and days match the condition just stored,
        // whichever source it came from.
        const auto z = kondition(ZahlungsArtID());
        setSkontoInProzent(z.zknSkontoInProzent);
        setAnzahlTageSkonto(z.zknSkontoAnzahlTage);
        if (k != 4) {
            const std::int32_t lieferung = standardLieferKondition(k);
            setLieferbedingungsID(genommen && eigene.lieferung >= 0 ? eigene.lieferung : std::max(lieferung, 0));
        }
    }
    // Runs even without a change of side, since the texts depend on the target kind. It must
    // follow the block above, which may have replaced the condition IDs.
    ZahlungsKonditionsTexteHolen(k);
    if (k != 4)
        LieferKonditionsTexteHolen(k);
    // The casts here and in the switch below rely on m_art matching the object's actual class. The
    // addresses come after the contact is final, because they are looked up by its ID.
    if (k == 2) {
        auto &d = static_cast<TLieferscheinVorgang &>(*this);
        d.LieferAnschriftSetzen();
        d.LieferAnsprechpartnerSetzen();
    } else if (k == 3) {
        auto &r = static_cast<TRechnungsVorgang &>(*this);
        r.RechnungsAnschriftSetzen();
        r.RechnungsAnsprechpartnerSetzen();
    }
    standardTexteLaden();

    switch (k) {
    case 0: {
        auto &a = static_cast<TAngebotsVorgang &>(*this);
        a.setAngebotsKategorie(l ? standardID(l->ksdAngebotsKategorien.StandardAngebotsKategorie().akID) : 0);
        a.setAngebotsStatus(l ? standardID(l->ksdAngebotsStatuus.StandardAngebotsStatus().asID) : 0);
        break;
    }
    case 1: {
        auto &o = static_cast<TAuftragsVorgang &>(*this);
        o.setAuftragsKategorie(l ? standardID(l->ksdAuftragsKategorien.StandardAuftragsKategorie().akID) : 0);
        o.setAuftragsStatus(l ? standardID(l->ksdAuftragsStatuus.StandardAuftragsStatus().asID) : 0);
        if (auto *q = dynamic_cast<const TAngebotsVorgang *>(&S))
            o.setVoraussichtlicherLieferTermin(q->VoraussichtlicherLieferTermin());
        // Starts from empty bank details and fills them only from an invoice, so an order made
        // from another kind does not keep details from elsewhere.
        TVorgangBankDaten b;
        InitialisiereVorgangBankDaten(b);
        if (auto *r = dynamic_cast<const TRechnungsVorgang *>(&S))
            b = r->BankDaten();
        o.setBankDaten(b);
        o.setKontaktAuftragsDatum(QDateTime::currentDateTime());
        o.setKontaktAuftragsNummer({});
        break;
    }
    case 2: {
        auto &d = static_cast<TLieferscheinVorgang &>(*this);
        d.setLieferscheinStatus(l ? standardID(l->ksdLieferscheinStatuus.StandardLieferscheinStatus().lsID) : 0);
        d.setLieferscheinKategorie(l ? standardID(l->ksdLieferscheinKategorien.StandardLieferscheinKategorie().lkID) : 0);
        break;
    }
    case 3: {
        auto &r = static_cast<TRechnungsVorgang &>(*this);
        // Today is the starting value for the delivery date on the invoice; a delivery note as
        // source replaces it below with its own document date.
        r.setLieferDatumAufRechnung(QDateTime::currentDateTime());
        r.setRechnungsLimitIgnorieren(false);
        r.setZahlungsStatusVollstaendigBezahltUeberschreiben(false);
        r.setRechnungsStatus(0);
        // Needs the final contact: after a change of side, the ID in the head is that of the newly
        // chosen customer.
        r.setRechnungsLimitDesKunden(HoleRechnungsLimitDesKontaktes(ZuVerwendendeTransaktion(), Kontakt().ID));
        if (auto *o = dynamic_cast<const TAuftragsVorgang *>(&S)) {
            r.setBankDaten(o->BankDaten());
        } else if (dynamic_cast<const TLieferscheinVorgang *>(&S)) {
            r.setLieferDatumAufRechnung(S.VorgangsDatum());
        } else {
            TVorgangBankDaten b;
            InitialisiereVorgangBankDaten(b);
            r.setBankDaten(b);
        }
        r.setSkontoInProzent(float(SkontoInProzent()));
        r.ZahlungsKonditionLaden();
        r.setStorniert(false);
        r.setStornierungsGrund({});
        break;
    }
    case 4: {
        auto &g = static_cast<TGutschriftsVorgang &>(*this);
        if (seitenWechsel) {
            TVorgangsKontakt leer;
            InitialisiereVorgangsKontakt(leer);
            setKontakt(leer);
        }
        TVorgangBankDaten b;
        InitialisiereVorgangBankDaten(b);
        if (auto *r = dynamic_cast<const TRechnungsVorgang *>(&S))
            b = r->BankDaten();
        g.setBankDaten(b);
        g.ZahlungsKonditionLaden();
        break;
    }
    case 7: {
        auto &b = static_cast<TBestellungsVorgang &>(*this);
        b.setBestellStatus(0);
        const auto *p = dynamic_cast<const TPreisanfrageVorgang *>(&S);
        // An order from anything but a price request starts with an invalid date. That matters for
        // sales sources, where positionenUebernehmen then lowers it to the earliest date of the
        // positions.
        b.setGewunschterLieferTermin(p ? p->GewunschterLieferTermin() : QDateTime());
        if (ZahlungsArtID() < 1) {
            const std::int32_t standard = StandardZahlungsKonditionIDZuVorgangsArt(7);
            if (standard >= 0)
                setZahlungsArtID(standard);
        }
        b.setTatsaechlichesLieferDatum(S.VorgangsDatum());
        b.setStorniert(false);
        b.setStornierungsGrund({});
        break;
    }
    case 8: {
        auto &p = static_cast<TPreisanfrageVorgang &>(*this);
        p.setPreisanfrageKategorie(l ? standardID(l->ksdPreisanfrageKategorien.StandardPreisanfrageKategorie().pakID) : 0);
        p.setPreisanfrageStatus(l ? standardID(l->ksdPreisanfrageStatuus.StandardPreisanfrageStatus().pasID) : 0);
        const auto *b = dynamic_cast<const TBestellungsVorgang *>(&S);
        p.setGewunschterLieferTermin(b ? b->GewunschterLieferTermin() : QDateTime());
        break;
    }
    default:
        break;
    }
}

// Recomputes the foreign amounts of the positions from index Ab onward; a negative Ab starts at 0,
// one past the end does nothing. Own-currency prices are the base and stay untouched, so calling
// it again with another rate does not pile up rounding.
void PositionDocument::PositionenInVorgangswaehrung(int Ab, double Kurs)
{
    const int stellen = grund() ? grund()->NachkommaStellenEinzelpreis : 2;
    for (int i = std::max(Ab, 0); i < AnzahlPositionen(); ++i) {
        TStandardVorgangsPosition &p = *svpHolePosition(i);
        if (p.PositionsTyp() == ptFreierText || p.PositionsTyp() == ptSeitenumbruch)
            continue;
        const double A = p.Menge();
        // Unit prices are rounded before they are multiplied. At 2 decimals, 3.33 times a rate of
        // 1.1 gives 3.663, stored as 3.66; three units then total 10.98, matching the visible unit
        // price, not 10.99.
        const auto einzel = [&](const TPreis &x) { return TPreis{x.Eigenwaehrung, KaufmaennischRunden(-stellen, x.Eigenwaehrung * Kurs)}; };
        const auto gesamt = [A](const TPreis &summe, const TPreis &einzeln) { return TPreis{summe.Eigenwaehrung, einzeln.Fremdwaehrung * A}; };
        const auto differenz = [](const TPreis &x, const TPreis &y, const TPreis &alt) {
            return TPreis{alt.Eigenwaehrung, x.Fremdwaehrung - y.Fremdwaehrung};
        };
        p.setEinzelPreisNetto(einzel(p.EinzelPreisNetto()));
        p.setEinzelPreisRabattiertNetto(einzel(p.EinzelPreisRabattiertNetto()));
        p.setEinzelPreisBrutto(einzel(p.EinzelPreisBrutto()));
        p.setEinzelPreisRabattiertBrutto(einzel(p.EinzelPreisRabattiertBrutto()));
        p.setEinkaufsPreis(TPreis{p.EinkaufsPreis().Eigenwaehrung, p.EinkaufsPreis().Eigenwaehrung * Kurs});
        // Reads the foreign unit price set just above, so the unit prices must be converted first.
        // The discount amounts further down depend in the same way on these totals.
        p.setGesamtPreisNetto(gesamt(p.GesamtPreisNetto(), p.EinzelPreisNetto()));
        p.setGesamtPreisRabattiertNetto(gesamt(p.GesamtPreisRabattiertNetto(), p.EinzelPreisRabattiertNetto()));
        p.setGesamtPreisBrutto(gesamt(p.GesamtPreisBrutto(), p.EinzelPreisBrutto()));
        p.setGesamtPreisRabattiertBrutto(gesamt(p.GesamtPreisRabattiertBrutto(), p.EinzelPreisRabattiertBrutto()));
        const bool rabatt = p.RabattProzentual() != 0;
        // With a discount, the own-currency amount is kept and the foreign one is the difference
        // of the new totals. Without one, both currencies are set to zero.
        p.setRabattBetragNetto(rabatt ? differenz(p.GesamtPreisNetto(), p.GesamtPreisRabattiertNetto(), p.RabattBetragNetto()) : TPreis{});
        p.setRabattBetragBrutto(rabatt ? differenz(p.GesamtPreisBrutto(), p.GesamtPreisRabattiertBrutto(), p.RabattBetragBrutto()) : TPreis{});
        p.setRohertrag(TPreis{p.Rohertrag().Eigenwaehrung, p.Rohertrag().Eigenwaehrung * Kurs});
    }
}

// Appends a position for each matching chain entry and writes the new ID back into that entry.
// Returns 0 once at least one position was taken over, else 255.
std::uint8_t PositionDocument::positionenUebernehmen(const PositionDocument &S, TVorgangskettenPositionen &Ketten)
{
    const TVorgangsArt k = m_art, s = S.VorgangsArt();
    const bool seitenWechsel = k != 4 && einkauf(k) != einkauf(s);
    // Decides whether lines are numbered afresh and whether alternative lines become normal ones.
    // A quote made into an order does both; a delivery note made into an invoice keeps its numbers
    // but still turns alternatives; a credit note does neither.
    bool nummerieren = false, alternativen = true;
    switch (k) {
    case 0: nummerieren = alternativen = s == 8; break;
    case 4: alternativen = false; break;
    case 8: nummerieren = alternativen = s == 0; break;
    default: nummerieren = s == 0 || s == 8; break;
    }
    const int stellen = grund() ? grund()->NachkommaStellenEinzelpreis : 2;
    std::uint8_t ergebnis = 255;
    // m counts every line taken over, v only those that are not free text. Article, text, article
    // give internal numbers 1, 2, 3 and visible numbers 1 and 2, the text keeping what was copied.
    int m = 1, v = 1;
    for (int i = 0; i < S.AnzahlPositionen(); ++i) {
        const TStandardVorgangsPosition &q = *S.svpHolePosition(i);
        // With the source positions in the outer loop, the target follows the source's order, not
        // that of the chain. Except for orders, two entries for one source position produce two
        // target positions.
        for (TVorgangskettenPosition &e : Ketten) {
            if (e.ZielVorgangsArt != k || e.QuellPositionsID != q.PositionsID())
                continue;
            // An empty source line creates nothing, and its chain entries keep the target ID they
            // had.
            if (q.IstPositionLeer())
                break;
            TStandardVorgangsPosition &p = *svpHolePosition(NeuePositionAnhaengen());
            PositionsDatenUebernehmen(&q, &p);
            if (nummerieren) {
                p.setPositionsNummerIntern(m++);
                if (q.PositionsTyp() != ptFreierText)
                    p.setPositionsNummer(QString::number(v++));
            }
            if (alternativen) {
                if (q.PositionsTyp() == ptAlternativ)
                    p.setPositionsTyp(ptNormal);
                else if (q.PositionsTyp() == ptAlternativFrei)
                    p.setPositionsTyp(ptFreierArtikel);
            }
            if (seitenWechsel && p.PositionsTyp() != ptFreierText && p.PositionsTyp() != ptSeitenumbruch) {
                // Uses the head discount set by kopfUebernehmen, replacing the line's discount
                // from the former side.
                p.setRabattProzentual(GesamtRabattInProzent());
                const auto runden = [stellen](const TPreis &x) {
                    return TPreis{KaufmaennischRunden(-stellen, x.Eigenwaehrung), KaufmaennischRunden(-stellen, x.Fremdwaehrung)};
                };
                p.setEinzelPreisNetto(runden(p.EinzelPreisNetto()));
                p.setEinzelPreisBrutto(runden(p.EinzelPreisBrutto()));
            }
            const std::int32_t id = naechstePositionsID(ZuVerwendendeTransaktion(), m_traits->PositionsGenerator);
            p.setPositionsID(id);
            // e is a reference into the caller's chain, so this is how the caller learns which
            // target position belongs to which source position.
            e.ZielPositionsID = id;
            // A positive amount marks a partial take-over: with 10 in the source and 4 here, the
            // target gets 4. Zero or less keeps the copied quantity. This must precede the pricing
            // and the open quantity below, which both use it.
            if (e.VerarbeiteteAnzahl > 0) {
                p.setMenge(e.VerarbeiteteAnzahl);
                TVorgangsPreisBerechnung b = q.PreisBerechnung();
                b.vpbMengeFuerPreisberechnung = e.VerarbeiteteAnzahl;
                p.setPreisBerechnung(b);
            }
            switch (k) {
            case 0: static_cast<TAngebotVorgangsPosition &>(p).setHauptPositionsNummer(0); break;
            case 1: {
                auto &o = static_cast<TAuftragVorgangsPosition &>(p);
                if (auto *a = dynamic_cast<const TAngebotVorgangsPosition *>(&q))
                    o.setVoraussichtlicherLieferTermin(a->VoraussichtlicherLieferTermin());
                if (s == 2) {
                    // The delivery address is read from the stored delivery note, as its positions
                    // do not supply it here. An empty or non-numeric value fails the conversion
                    // and gives 0.
                    bool ganz = false;
                    const int adresse = FeldwertLesen(ZuVerwendendeTransaktion(), QStringLiteral("ADDRESSID"), QStringLiteral("MOV_DELIVERIES"),
                                                      QStringLiteral("ID = %1").arg(S.VorgangsID()))
                                            .toInt(&ganz);
                    o.setLieferAdresseID(ganz ? adresse : 0);
                }
                break;
            }
            case 3: {
                auto &r = static_cast<TRechnungVorgangsPosition &>(p);
                r.setStorniert(false);
                // The address follows the source: none from a quote, the line's own from an order,
                // the document's contact address from a delivery note. Other sources leave the
                // copied value.
                if (s == 0)
                    r.setLieferAdresseID(0);
                else if (auto *o = dynamic_cast<const TAuftragVorgangsPosition *>(&q))
                    r.setLieferAdresseID(o->LieferAdresseID());
                else if (s == 2)
                    r.setLieferAdresseID(S.Kontakt().AnschriftID);
                break;
            }
            case 4: {
                auto &g = static_cast<TGutschriftVorgangsPosition &>(p);
                // Ties the credited line to the document it came from, so lines in one credit note
                // can each name their own invoice.
                g.setRechnungsDatum(S.VorgangsDatum());
                g.setRechnungsID(S.VorgangsID());
                break;
            }
            case 7: {
                auto &b = static_cast<TBestellungVorgangsPosition &>(p);
                b.setStorniert(false);
                // What this order takes over is open, not the source's whole quantity: a part taken
                // over counted the rest as ordered and offered it for receipt.
                b.setNochZuLieferndeMenge(p.Menge());
                break;
            }
            case 8: static_cast<TPreisanfrageVorgangsPosition &>(p).setHauptPositionsNummer(0); break;
            default: break;
            }

            if (!einkauf(k)) {
                if (einkauf(s)) {
                    // The supplier's product number means nothing to a customer. It is cleared
                    // before the customer's own data for the product are fetched into the line.
                    p.setProduktNummerDesKontaktes({});
                    TProduktKontaktKonditionen kk;
                    InitialisiereProduktKontaktKonditionen(kk);
                    // A result other than 0 means the contact's data could not be used, and the
                    // line is filled from the general product data instead. The small-quantity
                    // option is taken only in the successful case.
                    if (ProduktKontaktDatenUebernehmen(&S, Kontakt().ID, kk, p, q.ProduktID()) != 0)
                        ProduktDatenUebernehmen(&S, q.ProduktID(), p);
                    else
                        p.setMindermengenOption(kk.MindermengenOption);
                } else if (k == 4) {
                    // Priced anew, the line would get today's list price for the credited
                    // quantity and the list's discount: not what the invoice charged.
                    GutgeschriebeneZeile(p);
                } else {
                    PositionsPreisNeuErmitteln(p, pptVerkaufspreise);
                }
            } else if (einkauf(s)) {
                if (auto *a = dynamic_cast<const TPreisanfrageVorgangsPosition *>(&q))
                    static_cast<TBestellungVorgangsPosition &>(p).setGewuenschterLieferTermin(a->GewuenschterLieferTermin());
                if (auto *b = dynamic_cast<const TBestellungVorgangsPosition *>(&q))
                    if (k == 8)
                        static_cast<TPreisanfrageVorgangsPosition &>(p).setGewuenschterLieferTermin(b->GewuenschterLieferTermin());
                PositionsPreisNeuErmitteln(p, pptEinkaufspreise);
            } else {
                // The internal number is put in before the supplier's data are fetched into the
                // same position; in the reverse order it would overwrite a number that call had
                // entered.
                p.setProduktNummerDesKontaktes(p.ProduktNummerIntern());
                TProduktKontaktKonditionen kk;
                InitialisiereProduktKontaktKonditionen(kk);
                ProduktKontaktDatenUebernehmen(&S, Kontakt().ID, kk, p, q.ProduktID());
                p.setMindermengenOption(kk.MindermengenOption);
                // The document ends with the earliest delivery date of its positions.
                QDateTime kopf;
                if (k == 7) {
                    auto &b = static_cast<TBestellungsVorgang &>(*this);
                    static_cast<TBestellungVorgangsPosition &>(p).setGewuenschterLieferTermin(kk.LieferDatum);
                    kopf = b.GewunschterLieferTermin();
                    // Keeps a running minimum and ignores lines without a date. If the lines bring
                    // day 12, then none, then day 5, the head goes from invalid to day 12 and ends
                    // at day 5.
                    if (kk.LieferDatum.isValid() && (!kopf.isValid() || kopf > kk.LieferDatum))
                        b.setGewunschterLieferTermin(kk.LieferDatum);
                } else {
                    auto &a = static_cast<TPreisanfrageVorgang &>(*this);
                    static_cast<TPreisanfrageVorgangsPosition &>(p).setGewuenschterLieferTermin(kk.LieferDatum);
                    kopf = a.GewunschterLieferTermin();
                    if (kk.LieferDatum.isValid() && (!kopf.isValid() || kopf > kk.LieferDatum))
                        a.setGewunschterLieferTermin(kk.LieferDatum);
                }
            }
            ergebnis = 0;
            // An order takes only the first chain entry of a source position.
            if (k == 1)
                break;
        }
    }
    return ergebnis;
}

} // namespace ferolt::documents
