// The head rules of the editing module: the defaults of a new document, the customer and
// condition take-overs, the letter salutation and the remarks of customer and products.

#include "DocumentRemarks.h"
#include "platform/format/NumberFormat.h"
#include "PositionDocumentModule.h"
#include "PositionDocumentWalk.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CurrentUser.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TypUmwandlungsroutinen.h"
#include "00_Hauptprogramm/02_Hauptfenster/uUN_Benutzer.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uFO_KontakteAuswahlAnzeigenDM.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_Konfiguration_FirmenAngaben.h"
#include "configuration/uUN_StandardKontakte.h"
#include "documents/model/DocumentKindTraits.h"
#include "platform/db/FbQuery.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace ferolt::processing {

using detail::Slot;

namespace {

// May be null, so each caller tests it and goes on without list values.
lookups::LookupLists *Listen() { return lookups::LookupLists::current(); }

// Null while there is no global object or no configuration; callers then use their fixed fallback.
TKonfiguration *Konfig()
{
    TGlobal *g = Global();
    return g ? g->glKonfiguration.get() : nullptr;
}

// Keeps a negative ID out of the head: -1 becomes 0, 7 stays 7.
std::int32_t NichtNegativ(std::int32_t id) { return id < 0 ? 0 : id; }

// An empty text is stored as null, not as an empty string.
void TextOderNull(db::Field &f, const QString &text)
{
    if (text.isEmpty())
        f.clear();
    else
        f.setString(text);
}

} // namespace

// Gathers two sets side by side: the standards of the lookup lists and the customer's own
// conditions. Nothing is written to the head here; the callers choose which set they use. Without
// lookup lists the first four values keep what NeuVorgaben starts with.
PositionDocumentModule::NeuVorgaben PositionDocumentModule::newDocumentDefaults(const TKunde &Kunde) const
{
    NeuVorgaben v;
    lookups::LookupLists *l = Listen();
    // Kind 1 takes the order values; each other kind that gets here takes the quote values.
    const bool auftrag = m_traits->VorgangsArt == 1;
    if (l) {
        v.Status = auftrag ? l->ksdAuftragsStatuus.standard().asID : l->ksdAngebotsStatuus.standard().asID;
        v.Kategorie = auftrag ? l->ksdAuftragsKategorien.standard().akID : l->ksdAngebotsKategorien.standard().akID;
        v.Lieferkondition = auftrag ? l->ksdLieferkonditionen.StandardLieferKonditionFuerAuftraege().slknID
                                    : l->ksdLieferkonditionen.StandardLieferKonditionFuerAngebote().slknID;
        v.Zahlungskondition = auftrag ? l->ksdZahlungskonditionen.StandardZahlungsKonditionFuerAuftraege().szknID
                                      : l->ksdZahlungskonditionen.StandardZahlungskonditionFuerAngebote().szknID;
    }
    v.KundenZahlungskondition = auftrag ? Kunde.StandardZahlungsbedingungFuerAuftraege : Kunde.StandardZahlungsbedingungFuerAngebote;
    v.KundenLieferkondition = auftrag ? Kunde.StandardLieferbedingungFuerAuftraege : Kunde.StandardLieferbedingungFuerAngebote;
    return v;
}

// True for kinds up to 1. Neu asks this before it calls NeuenVorgangVorbelegen;
// NeuerVorgangGrundwerte runs in either case and fills the gaps.
bool PositionDocumentModule::takesFamilyNewDefaults() const { return m_traits->VorgangsArt <= 1; }

// Expects the head in edit state, as Neu leaves it after storing it. General standards are written
// first and the default customer last, so that his conditions, discount, country and exemption
// replace them. The result is 0 even when no default customer is set.
std::int8_t PositionDocumentModule::NeuenVorgangVorbelegen()
{
    db::DataSet &k = *m_kopf;
    const documents::DocumentKindTraits &t = *m_traits;
    k.field(t.VorgangsDatumFeldname).setDateTime(QDateTime::currentDateTime());
    // An empty customer will do: only the list standards of the result are used here. A real
    // customer's conditions come in later through KundenKonditionenEintragen.
    const NeuVorgaben v = newDocumentDefaults(TKunde{});
    if (!t.VorgangsStatusFeldname.isEmpty())
        k.field(t.VorgangsStatusFeldname).setInteger(NichtNegativ(v.Status));
    if (!t.VorgangsKategorieFeldname.isEmpty())
        k.field(t.VorgangsKategorieFeldname).setInteger(NichtNegativ(v.Kategorie));
    // Kinds without a delivery condition (credit notes) have no such column.
    if (db::Field *lieferung = k.findField(QStringLiteral("DELIVERY_CONDITIONID"))) {
        lieferung->setInteger(NichtNegativ(v.Lieferkondition));
        pub_EinstellungDerLieferkonditionUebernehmen(lieferung->asInteger());
    }
    // As with the delivery condition, the ID alone is not enough: the call after it brings the
    // discount terms and the condition's texts into the head.
    k.field(QStringLiteral("PAYMENT_CONDITIONID")).setInteger(NichtNegativ(v.Zahlungskondition));
    pub_EinstellungDerZahlungsArtUebernehmen(k.field(QStringLiteral("PAYMENT_CONDITIONID")).asInteger());

    const TGrundEinstellungen *ge = Konfig() ? Konfig()->GrundEinstellungen() : nullptr;
    // The preset contact kind matters for a head without a default customer; one taken over below
    // writes his own.
    if (ge && ge->StandardKundenHerkunft != khKontaktAusStammdaten)
        k.field(QStringLiteral("CONTACT_KIND")).setInteger(int(ge->StandardKundenart));
    // Totals start at 0 instead of null, and columns a kind lacks are skipped. This has to happen
    // before the default customer is entered, or his discount in TOTALDISCOUNT_PERCENTAGE would be
    // set back to 0.
    for (const char *s : {"TOTALNET_LC", "TOTALNET_FC", "TOTALGROSS_LC", "TOTALGROSS_FC", "TOTALGROSS_REDUCED_LC",
                          "TOTALGROSS_REDUCED_FC", "TOTALDISCOUNT_AMOUNT_NET_LC", "TOTALDISCOUNT_AMOUNT_NET_FC",
                          "TOTALDISCOUNT_AMOUNT_GROSS_LC", "TOTALDISCOUNT_AMOUNT_GROSS_FC", "TOTALDISCOUNT_PERCENTAGE"})
        if (db::Field *f = k.findField(QString::fromLatin1(s)))
            f->setDouble(0);

    lookups::LookupLists *l = Listen();
    for (int sprache = 1; sprache <= 8; ++sprache) {
        // Declared inside the loop so that each language starts empty: a language without a
        // standard text gets null, not the text of the language before it.
        QByteArray einleitung, schluss;
        if (l) {
            l->ksdStandardText.HoleStandardEinleitungsTextZuVorgangsArtUndSprache(t.VorgangsArt, sprache, &einleitung);
            l->ksdStandardText.HoleStandardSchlussTextZuVorgangsArtUndSprache(t.VorgangsArt, sprache, &schluss);
        }
        auto laden = [&](const char *praefix, const QByteArray &text) {
            db::Field &f = k.field(Slot(praefix, sprache));
            if (text.isEmpty())
                f.clear();
            else
                f.setValue(text);
        };
        laden("LEADIN_TEXT_L", einleitung);
        laden("LEADOUT_TEXT_L", schluss);
    }

    k.field(QStringLiteral("CURRENCY")).setInteger(0);
    k.field(QStringLiteral("EXCHANGERATE")).setDouble(1.0);
    // 1 stands for net prices, 0 for everything else, also when no basic settings are there.
    // NeuerVorgangGrundwerte uses the same rule and must stay in step.
    k.field(QStringLiteral("PRICEKIND")).setInteger(ge && ge->PreisArtVorgang == paNetto ? 1 : 0);
    if (l && !l->ksdLaender.StandardLand().lISOCodeAlpha2.isEmpty())
        k.field(QStringLiteral("COUNTRY")).setString(l->ksdLaender.StandardLand().lISOCodeAlpha2);
    k.field(QStringLiteral("VATEXEMPTIONID"))
        .setInteger(l ? NichtNegativ(l->ksdUmsatzSteuerBefreiung.StandardUmsatzsteuerBefreiungsgrund().ubgID) : 0);

    // Kept behind all the standards above because it overwrites several of them. Without a usable
    // default customer they simply stay.
    StandardKundenUebernehmen();
    SachbearbeiterVorbelegen();
    return 0;
}

// Gives -2 when the kind has no default contact or none is configured. 0 does not prove that a
// customer was entered: it also comes back when the contact could not be read, and the head is
// then unchanged.
std::int8_t PositionDocumentModule::StandardKundenUebernehmen()
{
    std::int32_t id = 0;
    // The traits hold a pointer to a member of the standard contacts, so each kind names its own
    // default contact; a null pointer means the kind has none.
    if (m_traits->StandardKontakt && Konfig() && Konfig()->StandardKontakte())
        id = (Konfig()->StandardKontakte()->*(m_traits->StandardKontakt)).ID;
    if (id < 1)
        return -2;
    TKunde kunde;
    if (!contacts::HoleKundendatenZuKontaktID(ZuVerwendendeTransaktion, id, kunde, false))
        return 0;
    KundeInKopfEintragen(kunde);
    return 0;
}

void KontaktAnschriftInKopfEintragen(db::DataSet &k, const TGemeinsameKontaktdaten &g)
{
    // An address or person the record does not name links none: nothing of the previous contact
    // may stay (the print reads the person by its ID).
    const auto idOderNull = [](std::int32_t id) { return id > 0 ? id : 0; };
    k.field(QStringLiteral("CONTACTID")).setInteger(g.ID);
    k.field(QStringLiteral("CONTACT_KIND")).setInteger(int(g.Kontaktart));
    // A missing address is stored as the number 0, not as null; the same goes for PERSONID below.
    k.field(QStringLiteral("ADDRESSID")).setInteger(idOderNull(g.Hauptanschrift.AnschriftID));
    TextOderNull(k.field(QStringLiteral("SALUTATION")), g.Anrede);
    TextOderNull(k.field(QStringLiteral("TITLE")), g.Titel);
    k.field(QStringLiteral("NAME1")).setString(g.NachnameFirmenname);
    k.field(QStringLiteral("NAME2")).setString(g.Vorname);
    k.field(QStringLiteral("NAME3")).setString(g.Namenszusatz);
    k.field(QStringLiteral("STREET")).setString(g.Hauptanschrift.Strasse);
    TextOderNull(k.field(QStringLiteral("COUNTRY")), g.Hauptanschrift.Land);
    k.field(QStringLiteral("ZIPCODE")).setString(g.Hauptanschrift.PLZ);
    k.field(QStringLiteral("CITY")).setString(g.Hauptanschrift.Ort);
    const TAnsprechPartner &p = g.Hauptansprechpartner;
    // The ID alone decides. With PersonID 0 the four person columns are emptied even if the record
    // carries a name.
    const bool person = p.PersonID > 0;
    k.field(QStringLiteral("PERSONID")).setInteger(idOderNull(p.PersonID));
    TextOderNull(k.field(QStringLiteral("PERSON_SALUTATION")), person ? p.Anrede : QString());
    TextOderNull(k.field(QStringLiteral("PERSON_TITLE")), person ? p.Titel : QString());
    k.field(QStringLiteral("PERSON_NAME1")).setString(person ? p.Nachname : QString());
    k.field(QStringLiteral("PERSON_NAME2")).setString(person ? p.Vorname : QString());
}

// Tries three sources in order: the kind's own address, then the main address with the kind's own
// contact person, then the main data alone. The head must be in edit state.
void KundenAnschriftInKopfEintragen(db::DataSet &k, const TKunde &Kunde, TVorgangsArt Art, db::FbTransaction *Transaktion)
{
    const TGemeinsameKontaktdaten &g = Kunde.GemeinsameKontaktdaten;
    // Delivery notes go to the delivery address, invoices and credit notes to the invoice address
    // (a credit note settles what was invoiced); the other kinds take the main data.
    const bool eigeneArt = Art == 2 || Art == 3 || Art == 4;
    // For kinds other than 2, 3 and 4 these two references point to the invoice data as well, but
    // eigeneArt keeps them from being used.
    const TAnschrift &a = Art == 2 ? Kunde.StandardAnschrift_Lieferungen : Kunde.StandardAnschrift_Rechnungen;
    const TAnsprechPartner &artPerson = Art == 2 ? Kunde.StandardAnsprechpartner_Lieferungen : Kunde.StandardAnsprechpartner_Rechnungen;
    // A main address named as the kind's address too (the demo's customers) stays the main data: a
    // private customer would otherwise turn into a firm without a name.
    if (eigeneArt && a.AnschriftID > 0 && a.AnschriftID != g.Hauptanschrift.AnschriftID) {
        // Example for a delivery note: main address 10 and delivery address 25 lead here and store
        // ADDRESSID 25; with delivery address 10 the main data is used instead.
        k.field(QStringLiteral("CONTACTID")).setInteger(g.ID);
        k.field(QStringLiteral("ADDRESSID")).setInteger(a.AnschriftID);
        // This address carries a firm name and no personal one, so the contact counts as business
        // and the personal columns are cleared of what an earlier contact left.
        k.field(QStringLiteral("CONTACT_KIND")).setInteger(int(kaGeschaeftlich));
        for (const char *f : {"SALUTATION", "TITLE", "NAME2"})
            k.field(QLatin1String(f)).clear();
        k.field(QStringLiteral("NAME1")).setString(a.Firmenname);
        k.field(QStringLiteral("NAME3")).setString(a.Namenszusatz);
        k.field(QStringLiteral("STREET")).setString(a.Strasse);
        TextOderNull(k.field(QStringLiteral("COUNTRY")), a.Land);
        k.field(QStringLiteral("ZIPCODE")).setString(a.PLZ);
        k.field(QStringLiteral("CITY")).setString(a.Ort);
        // The address knows its person only by ID, so the four person columns are read from the
        // person's row, in the caller's transaction. Without a person they become null.
        const std::int32_t person = a.AnsprechpartnerID > 0 ? a.AnsprechpartnerID : 0;
        k.field(QStringLiteral("PERSONID")).setInteger(person);
        const char *const spalten[4][2] = {{"PERSON_SALUTATION", "SALUTATION"}, {"PERSON_TITLE", "TITLE"},
                                           {"PERSON_NAME1", "NAME1"}, {"PERSON_NAME2", "NAME2"}};
        for (const auto &s : spalten)
            TextOderNull(k.field(QLatin1String(s[0])),
                         person > 0 ? FeldwertLesen(Transaktion, QLatin1String(s[1]), QStringLiteral("BAS_CONTACT_PERSONS"),
                                                    QStringLiteral("ID = %1").arg(person))
                                    : QString());
        return;
    }
    if (eigeneArt && artPerson.PersonID > 0) {
        // Works on a copy, because the customer is const and his main contact person must stay as
        // he is for other uses.
        TGemeinsameKontaktdaten mitPersonDerArt = g;
        mitPersonDerArt.Hauptansprechpartner = artPerson;
        KontaktAnschriftInKopfEintragen(k, mitPersonDerArt);
        return;
    }
    KontaktAnschriftInKopfEintragen(k, g);
}

// Changes a condition only if the customer is marked as deviating from the standard and his
// condition is not already in the head. Head 3 and customer 5 store 5 and fetch its texts; head 3
// and customer 3 touch nothing, so edited texts survive. An unmarked customer leaves the head's
// condition as it stands.
void PositionDocumentModule::KundenKonditionenEintragen(const TKunde &Kunde)
{
    db::DataSet &k = *m_kopf;
    const NeuVorgaben v = newDocumentDefaults(Kunde);
    if (Kunde.VomStandardAbweichendeZahlungsbedingungenVerwenden
        && k.field(QStringLiteral("PAYMENT_CONDITIONID")).asInteger() != v.KundenZahlungskondition) {
        k.field(QStringLiteral("PAYMENT_CONDITIONID")).setInteger(v.KundenZahlungskondition);
        pub_EinstellungDerZahlungsArtUebernehmen(v.KundenZahlungskondition);
    }
    // Kinds without a delivery condition (credit notes) have no such column.
    if (Kunde.VomStandardAbweichendeLieferbedingungenVerwenden && k.findField(QStringLiteral("DELIVERY_CONDITIONID"))
        && k.field(QStringLiteral("DELIVERY_CONDITIONID")).asInteger() != v.KundenLieferkondition) {
        k.field(QStringLiteral("DELIVERY_CONDITIONID")).setInteger(v.KundenLieferkondition);
        pub_EinstellungDerLieferkonditionUebernehmen(v.KundenLieferkondition);
    }
}

// Takes a customer over completely: address, discount, tax data, conditions, language, salutation
// and remark. Used for the default customer of a new document too, so it must not rely on an
// earlier customer being present.
void PositionDocumentModule::KundeInKopfEintragen(const TKunde &Kunde)
{
    // Kept for later readers of the customer; until a takeover the record is an empty one, since
    // Neu and Bearbeiten both reset it.
    pub_KundenRecord = Kunde;
    db::DataSet &k = *m_kopf;
    const TGemeinsameKontaktdaten &g = Kunde.GemeinsameKontaktdaten;
    KundenAnschriftEintragen(Kunde);
    k.field(QStringLiteral("TOTALDISCOUNT_PERCENTAGE")).setDouble(Kunde.VoreingestellterRabatt);

    // With the small-business rule active, exemption 1 is stored whatever exemption the customer
    // has himself.
    TKonfiguration *konfig = Konfig();
    if (konfig && konfig->FirmenAngaben() && konfig->FirmenAngaben()->faKleinunternehmerregelungAktiv)
        k.field(QStringLiteral("VATEXEMPTIONID")).setInteger(1);
    else
        k.field(QStringLiteral("VATEXEMPTIONID")).setInteger(Kunde.UmsatzsteuerBefreiung_ID);
    k.field(QStringLiteral("TAXIDENTNO")).setString(Kunde.UmsatzsteuerIdentnummer);
    k.field(QStringLiteral("DEBITORNO")).setString(Kunde.Debitornummer);

    KundenKonditionenEintragen(Kunde);
    // Has to follow the address: a change of CONTACTID makes the module's field handler set the
    // language as well, and the value set here is the one meant to remain.
    ZuVerwendendeSprache = IntZuSprache(g.SpracheSchriftverkehr);
    TextOderNull(k.field(QStringLiteral("SALUTATORY_ADDRESS")), HoleZuVerwendendeBriefanrede());

    // The previous customer's remark goes with him.
    if (m_anmerkungen->SindAnmerkungenZuKontaktVorhanden())
        m_anmerkungen->OhneZuordnungAustragen(ZuVerwendendeTransaktion, m_anmerkungen->KontaktDatenArt(), g.ID, DatensatzID);
    // A remark of blanks only counts as none. Entered after the old one was taken out, so that the
    // removal cannot hit the new remark.
    if (const QString notiz = g.Anmerkungen.trimmed(); !notiz.isEmpty())
        m_anmerkungen->Eintragen(m_anmerkungen->KontaktDatenArt(), g.ID, notiz);
}

// Fills only what is still missing, so it can follow NeuenVorgangVorbelegen or a kind's own
// defaults without undoing them. It has to run before the first empty row is added, which already
// relies on the head.
void PositionDocumentModule::NeuerVorgangGrundwerte()
{
    db::DataSet &k = *m_kopf;
    // A rate of 0 priced every typed row at nothing and asked the currency question at once.
    if (db::Field *w = k.findField(QStringLiteral("CURRENCY")); w && w->isNull())
        w->setInteger(0);
    if (db::Field *kurs = k.findField(QStringLiteral("EXCHANGERATE")); kurs && kurs->asDouble() <= 0)
        kurs->setDouble(1.0);
    const TGrundEinstellungen *ge = Konfig() ? Konfig()->GrundEinstellungen() : nullptr;
    if (db::Field *art = k.findField(QStringLiteral("PRICEKIND")); art && art->isNull())
        art->setInteger(ge && ge->PreisArtVorgang == paNetto ? 1 : 0);
    // User 0 means nobody is entered yet; a clerk the kind has already set is kept.
    if (db::Field *bearbeiter = k.findField(QStringLiteral("USERID")); bearbeiter && bearbeiter->asInteger() == 0)
        SachbearbeiterVorbelegen();
}

// Copies the user's name into the head beside the ID, so the document keeps the name as it was at
// this time. Without a loaded user only the ID is written and the name columns stay as they are.
void PositionDocumentModule::SachbearbeiterVorbelegen()
{
    db::DataSet &k = *m_kopf;
    k.field(QStringLiteral("USERID")).setInteger(currentuser::id());
    TGlobal *g = Global();
    if (!g || !g->glBenutzer)
        return;
    const TBenutzer &b = *g->glBenutzer;
    k.field(QStringLiteral("USER_SALUTATION")).setString(b.bnAnrede);
    k.field(QStringLiteral("USER_TITLE")).setString(b.bnTitel);
    k.field(QStringLiteral("USER_NAME1")).setString(b.bnNachName);
    k.field(QStringLiteral("USER_NAME2")).setString(b.bnVorname);
}

namespace {

// The ten text slots of a condition row into the head (null texts without a row).
void KonditionsTexteKopieren(db::FbQuery &Texte, std::int32_t ID, db::DataSet &Kopf, const char *Spalte,
                             const QString &Praefix)
{
    // One prepared query serves every condition, so it is closed before the new ID is bound;
    // otherwise the rows of the previous condition could still be read.
    Texte.close();
    Texte.param(QStringLiteral("ID")).setInteger(ID);
    Texte.open();
    for (int n = 1; n <= 10; ++n) {
        db::Field &ziel = Kopf.field(Slot(Spalte, n));
        // Without a row all ten slots are emptied, so no text of the previous condition stays
        // behind. The source column is the prefix with a two-digit number: slot 3 reads prefix +
        // "03".
        if (Texte.eof())
            ziel.clear();
        else
            ziel.setValue(Texte.field(Praefix + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'))).value());
    }
    Texte.close();
}

} // namespace

// The discount terms and takeOverPaymentCondition run on each call, the texts only when the
// condition really changes. Choosing the same condition again therefore renews percentage and days
// but leaves edited texts alone.
void PositionDocumentModule::pub_EinstellungDerZahlungsArtUebernehmen(std::int32_t ZahlungsArtID)
{
    db::DataSet &k = *m_kopf;
    if (lookups::LookupLists *l = Listen()) {
        const lookups::TZahlungskondition z = l->ksdZahlungskonditionen.KonditionZuID(ZahlungsArtID);
        k.field(QStringLiteral("TRADE_DISCOUNT_PERCENTAGE")).setDouble(z.zknSkontoInProzent);
        k.field(QStringLiteral("TRADE_DISCOUNT_DAYS")).setInteger(z.zknSkontoAnzahlTage);
    }
    takeOverPaymentCondition(ZahlungsArtID);
    // Neu sets the remembered ID to the lowest integer, so even ID 0 fetches its texts the first
    // time. Bearbeiten sets it to the stored condition, so the stored texts are not replaced on
    // opening.
    if (ZahlungsArtID == m_zahlungsTexteVon)
        return;
    m_zahlungsTexteVon = ZahlungsArtID;
    KonditionsTexteKopieren(*m_zahlungsTexte, ZahlungsArtID, k, "PAYMENT_CONDITION_TEXT_L", m_traits->KonditionsTextFeldPraefix);
}

void PositionDocumentModule::pub_EinstellungDerLieferkonditionUebernehmen(std::int32_t LieferkonditionID)
{
    // Does nothing for an unchanged condition, which protects edited texts, or for a kind without
    // the column, whose head has no place for them.
    if (LieferkonditionID == m_lieferTexteVon || !m_kopf->findField(QStringLiteral("DELIVERY_CONDITIONID")))
        return;
    m_lieferTexteVon = LieferkonditionID;
    KonditionsTexteKopieren(*m_lieferTexte, LieferkonditionID, *m_kopf, "DELIVERY_CONDITION_TEXT_L",
                            m_traits->KonditionsTextFeldPraefix);
}

// Turns typed input into a percentage from 0 to 100: 150 gives 100, -5 gives 0, an empty input
// gives 0.
double PositionDocumentModule::GesamtRabattBegrenzen(const QVariant &Eingabe)
{
    bool ok = false;
    const double r = Eingabe.toString().trimmed().isEmpty() ? 0.0 : format::parseDecimal(Eingabe.toString(), &ok);
    // When the text cannot be parsed, the variant's own conversion is the second try; it gives 0
    // for text that is no number.
    const double wert = ok ? r : Eingabe.toDouble();
    // The finite test comes before the clamp because NaN would pass through it unchanged. Infinity
    // therefore ends as 0, not as 100.
    return std::clamp(std::isfinite(wert) ? wert : 0.0, 0.0, 100.0);
}

void PositionDocumentModule::pub_KontaktBzwProduktAnmerkungenLaden()
{
    db::DataSet &p = *m_positionen;
    // Loading gets the transaction and the two IDs, not the row being typed, so that row is posted
    // first for its product to count. It is then put back into edit state, so the user can go on
    // typing.
    if (p.isOpen() && p.isEditing()) {
        detail::Posten(p);
        p.edit();
    }
    m_anmerkungen->Laden(ZuVerwendendeTransaktion, m_kopf->field(QStringLiteral("CONTACTID")).asInteger(), DatensatzID);
}

} // namespace ferolt::processing
