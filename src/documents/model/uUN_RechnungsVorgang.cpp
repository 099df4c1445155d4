// Invoice and credit note: their columns, the payment condition's figures and the payment step
// after a save.

#include "uUN_VorgangsKlassen.h"

#include "DocumentDataSets.h"
#include "DocumentServices.h"
#include "uUN_RechenFunktionen.h"
#include "uUN_RechnungsAbfragen.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CurrentUser.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TypUmwandlungsroutinen.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "platform/db/FbQuery.h"

namespace ferolt::documents {

namespace {

// Gives null when the position is of another class, so callers of the typed getters must check the
// result before using it.
template<class P> P *typed(const TStandardVorgang &v, int i) { return dynamic_cast<P *>(v.svpHolePosition(i)); }

// The condition row of the document's condition, or of the kind's default when it has none;
// null when neither is given.
std::unique_ptr<db::FbQuery> konditionLesen(TStandardVorgang &v, TVorgangsArt art)
{
    // The document's own condition wins over the default. With condition 7 row 7 is read, with
    // condition 0 and default 5 row 5, and with condition 0 and default -1 no query is made.
    const std::int32_t standard = StandardZahlungsKonditionIDZuVorgangsArt(art);
    if (v.ZahlungsArtID() < 1 && standard < 0)
        return nullptr;
    auto q = DokumentQuery(v.ZuVerwendendeTransaktion());
    q->sql() << QStringLiteral("select *") << QStringLiteral("from SUP_PAYMENT_CONDITIONS") << QStringLiteral("where (ID = :ID)");
    q->param(QStringLiteral("ID")).setInteger(v.ZahlungsArtID() >= 1 ? v.ZahlungsArtID() : standard);
    // The query is handed over open, and the caller owns it. It can still be at its end when the
    // ID has no row, so callers test for null first and for eof second.
    q->open();
    return q;
}

// The payment step of a saved invoice or credit note: a condition that does not count as paid
// leaves the document open; one that does books its payment through the payment subsystem
// (without one, nothing is booked and the document stays open).
std::uint8_t zahlungNachSpeichernVerbuchen(TStandardVorgang &v, TVorgangsArt art)
{
    // Whether the condition counts as paid is looked up afresh by its ID, not taken from the flag
    // the document loaded earlier. Without the lists an empty condition stands in.
    ferolt::lookups::LookupLists *lists = ferolt::lookups::LookupLists::current();
    const ferolt::lookups::TZahlungskondition k =
        lists ? lists->ksdZahlungskonditionen.KonditionZuID(v.ZahlungsArtID()) : ferolt::lookups::TZahlungskondition{};
    DocumentPayments *zahlungen = documentPayments();
    // State 10 is one of the two states that ErmittleOffenenRechnungsBetragDesKunden counts as
    // open, so an invoice left here adds to the customer's open amount.
    if (!k.zknGiltAlsBezahlt || !zahlungen)
        return ZahlungsStatusSchreiben(v.ZuVerwendendeTransaktion(), art, v.VorgangsID(), 10, false);
    // The booking record is filled from the saved document. Its ID and number must already be
    // assigned, which is why this step runs after the save and not before.
    TVorgangsZahlungsBuchung z;
    z.VorgangsArt = art;
    z.VorgangsID = v.VorgangsID();
    z.VorgangsNummer = v.VorgangsNummer();
    z.VorgangsDatum = v.VorgangsDatum();
    z.BenutzerID = currentuser::id();
    z.KontaktID = v.Kontakt().ID;
    // Trimming removes the blank that would remain when the first name or the surname is empty.
    z.EmpfaengerAuftraggeber = (v.Kontakt().Vorname + QLatin1Char(' ') + v.Kontakt().Nachname).trimmed();
    z.FremdWaehrungsID = v.WaehrungsID();
    z.WechselKurs = v.WechselKurs();
    // The foreign-currency amount is the foreign-currency gross, not the own one twice.
    z.ZahlungsBetrag = v.BetragRabattiertBrutto();
    z.ZahlungsArtID = v.ZahlungsArtID();
    z.KonditionsBezeichnung = k.zknBezeichnung;
    z.Herkunft = k.zknHerkunft;
    z.Text = (art == 3 ? QStringLiteral("Zahlung zu Rechnung %1") : QStringLiteral("Zahlung zu Gutschrift %1")).arg(v.VorgangsNummer());
    // Booking uses the document's own transaction, so it stands or falls with the save. The code
    // returned becomes the result of kindAfterSave.
    return zahlungen->bookPaidDocument(v.ZuVerwendendeTransaktion(), z);
}

} // namespace

// ---------------------------------------------------------------- invoice

std::int8_t TRechnungVorgangsPosition::InitialisierePosition()
{
    // The base fields come first, then those only an invoice position has. Quotation and order
    // start at -1, while the delivery address starts at 0, which kindPositionWrite stores as NULL.
    BasisPositionInitialisieren();
    revpAngebotsID = revpAuftragsID = -1;
    revpLieferAdresseID = 0;
    revpStorniert = false;
    return 0;
}

TRechnungVorgangsPosition *TRechnungsVorgang::revHolePosition(int Index) const { return typed<TRechnungVorgangsPosition>(*this, Index); }

// Returns 0 when the figures are loaded, 254 when neither the document nor the kind's default
// names a condition, and 253 when the named row does not exist. With NurNichtGespeicherte set,
// only the figures the invoice row does not store are taken; otherwise the condition also replaces
// the condition ID, the dunning settings and the payment days.
std::uint8_t TRechnungsVorgang::ZahlungsKonditionLaden(bool NurNichtGespeicherte)
{
    auto q = konditionLesen(*this, 3);
    if (!q)
        return 254;
    // This happens before the test for a missing row: on 253 the dunning settings are already back
    // at their initial values, while the other fields keep what they held.
    if (!NurNichtGespeicherte)
        InitialisiereVorgangsMahnwesen(revMahnwesen);
    if (q->eof())
        return 253;
    if (!NurNichtGespeicherte) {
        // The select takes all columns, so the query itself does not fail when this one is absent.
        // The initial value set above then stays.
        if (FeldInQueryVorhanden(q.get(), QStringLiteral("DUNNING_INACTIVE")))
            revMahnwesen.Deaktiviert = FlagLesen(*q, QStringLiteral("DUNNING_INACTIVE"));
        revMahnwesen.DeaktivierungsGrund.clear();
        // The numbering is shifted by one: DAYS_DUNNING1 belongs to the payment reminder, and
        // DAYS_DUNNING2 to 4 belong to dunning levels 1 to 3. kindHeadRead and kindHeadWrite use
        // the same mapping.
        revMahnwesen.ZahlungsErinnerungTage = q->field(QStringLiteral("DAYS_DUNNING1")).asInteger();
        revMahnwesen.Mahnstufe1Tage = q->field(QStringLiteral("DAYS_DUNNING2")).asInteger();
        revMahnwesen.Mahnstufe2Tage = q->field(QStringLiteral("DAYS_DUNNING3")).asInteger();
        revMahnwesen.Mahnstufe3Tage = q->field(QStringLiteral("DAYS_DUNNING4")).asInteger();
        // The ID comes from the row read, so a document without a condition takes over the
        // default's ID here.
        setZahlungsArtID(q->field(QStringLiteral("ID")).asInteger());
        revZahlungsZiel = q->field(QStringLiteral("PAYDAYS")).asInteger();
    }
    // From here on the figures are loaded in both modes, because kindHeadWrite does not store them
    // in the invoice; they follow the condition as it stands today.
    revSkontoInProzent = float(q->field(QStringLiteral("CASHDISCOUNT_PERC")).asDouble());
    revSkontoInTagen = q->field(QStringLiteral("CASHDISCOUNT_DAYS")).asInteger();
    revZahlungGiltAlsBezahlt = FlagLesen(*q, QStringLiteral("SET_AS_PAYED"));
    revKontoTyp = IntZuBankkontoTyp(qint16(q->field(QStringLiteral("BANKING_ACCOUNT_TYPE")).asInteger()));
    revKonto = q->field(QStringLiteral("PAYMENT_SOURCEID")).asInteger();
    return 0;
}

// The contact and the condition ID must already be in the object when this runs, since the credit
// limit and the condition's figures are looked up with them.
void TRechnungsVorgang::kindHeadRead(db::DataSet &z)
{
    revRechnungsStatus = std::int16_t(z.field(QStringLiteral("INVOICE_STATE")).asInteger());
    revZahlungsStatus = std::int16_t(z.field(QStringLiteral("PAYMENT_STATE")).asInteger());
    revLieferDatumAufRechnung = z.field(QStringLiteral("DELIVERY_DATE")).asDateTime();
    revRechnungsLimitIgnorieren = FlagLesen(z, QStringLiteral("IGNORE_INVOICE_LIMIT"));
    revZahlungsStatusVollstaendigBezahltUeberschreiben = FlagLesen(z, QStringLiteral("IGNORE_SET_AS_PAYED"));
    revRechnungsLimitDesKunden = HoleRechnungsLimitDesKontaktes(ZuVerwendendeTransaktion(), Kontakt().ID);
    InitialisiereVorgangBankDaten(revBankDaten);
    VorgangBankDatenLesen(&z, revBankDaten);
    // The invoice keeps its own dunning settings, reason and payment days; the condition gives
    // only what the row does not store.
    InitialisiereVorgangsMahnwesen(revMahnwesen);
    revMahnwesen.Deaktiviert = FlagLesen(z, QStringLiteral("DUNNING_INACTIVE"));
    revMahnwesen.DeaktivierungsGrund = z.field(QStringLiteral("DUNNIG_REASON")).asString();
    revMahnwesen.ZahlungsErinnerungTage = z.field(QStringLiteral("DAYS_DUNNING1")).asInteger();
    revMahnwesen.Mahnstufe1Tage = z.field(QStringLiteral("DAYS_DUNNING2")).asInteger();
    revMahnwesen.Mahnstufe2Tage = z.field(QStringLiteral("DAYS_DUNNING3")).asInteger();
    revMahnwesen.Mahnstufe3Tage = z.field(QStringLiteral("DAYS_DUNNING4")).asInteger();
    revZahlungsZiel = z.field(QStringLiteral("PAYDAYS")).asInteger();
    // True is essential here. With false the condition's present days and dunning settings would
    // overwrite those just read, and the next save would store them in the invoice.
    ZahlungsKonditionLaden(true);
    revStorniert = FlagLesen(z, QStringLiteral("CANCELLED"));
    revStornierungsGrund = z.field(QStringLiteral("CANCELLATION_CAUSE")).asString();
}

// Stores the counterpart of each field that kindHeadRead takes from the row. A new stored field
// has to be added in both methods, or a read followed by a write loses it. The customer's limit
// and the cash discount figures are not written here.
void TRechnungsVorgang::kindHeadWrite(db::DataSet &z, bool Neu)
{
    z.field(QStringLiteral("INVOICE_STATE")).setInteger(revRechnungsStatus);
    DatumSchreiben(z, QStringLiteral("DELIVERY_DATE"), revLieferDatumAufRechnung);
    FlagSchreiben(z, QStringLiteral("IGNORE_INVOICE_LIMIT"), revRechnungsLimitIgnorieren);
    FlagSchreiben(z, QStringLiteral("IGNORE_SET_AS_PAYED"), revZahlungsStatusVollstaendigBezahltUeberschreiben);
    BankDatenSchreiben(z, revBankDaten);
    FlagSchreiben(z, QStringLiteral("DUNNING_INACTIVE"), revMahnwesen.Deaktiviert);
    z.field(QStringLiteral("DUNNIG_REASON")).setString(revMahnwesen.DeaktivierungsGrund);
    z.field(QStringLiteral("DAYS_DUNNING1")).setInteger(revMahnwesen.ZahlungsErinnerungTage);
    z.field(QStringLiteral("DAYS_DUNNING2")).setInteger(revMahnwesen.Mahnstufe1Tage);
    z.field(QStringLiteral("DAYS_DUNNING3")).setInteger(revMahnwesen.Mahnstufe2Tage);
    z.field(QStringLiteral("DAYS_DUNNING4")).setInteger(revMahnwesen.Mahnstufe3Tage);
    z.field(QStringLiteral("PAYMENT_STATE")).setInteger(revZahlungsStatus);
    z.field(QStringLiteral("PAYDAYS")).setInteger(revZahlungsZiel);
    FlagSchreiben(z, QStringLiteral("CANCELLED"), revStorniert);
    z.field(QStringLiteral("CANCELLATION_CAUSE")).setString(revStornierungsGrund);
    // The print template, the layout and the lock are set only for a new row. On a later save they
    // are left alone, so saving again does not unlock a locked invoice.
    if (Neu) {
        z.field(QStringLiteral("LASTPRINTTEMPLATEID")).setInteger(0);
        z.field(QStringLiteral("LASTPRINTLAYOUTID")).setInteger(0);
        z.field(QStringLiteral("LOCKED")).setInteger(0);
    }
}

void TRechnungsVorgang::kindPositionRead(db::DataSet &z, TStandardVorgangsPosition &p)
{
    // The unchecked cast relies on kindNewPosition creating this class for the invoice's
    // positions; the two must change together.
    auto &r = static_cast<TRechnungVorgangsPosition &>(p);
    r.setLieferAdresseID(z.field(QStringLiteral("DELIVERY_ADDRESSID")).asInteger());
    r.setStorniert(FlagLesen(z, QStringLiteral("CANCELLED")));
}

void TRechnungsVorgang::kindPositionWrite(db::DataSet &z, const TStandardVorgangsPosition &p)
{
    const auto &r = static_cast<const TRechnungVorgangsPosition &>(p);
    // An address ID below 1 means no address of its own and is stored as NULL, not as 0 or -1.
    if (r.LieferAdresseID() < 1)
        z.field(QStringLiteral("DELIVERY_ADDRESSID")).clear();
    else
        z.field(QStringLiteral("DELIVERY_ADDRESSID")).setInteger(r.LieferAdresseID());
    FlagSchreiben(z, QStringLiteral("CANCELLED"), r.Storniert());
}

std::unique_ptr<TStandardVorgangsPosition> TRechnungsVorgang::kindNewPosition() const
{
    return std::make_unique<TRechnungVorgangsPosition>();
}

// Puts the invoice's own fields back to their starting values so that nothing of a previously
// loaded document remains.
void TRechnungsVorgang::kindReset()
{
    InitialisiereVorgangBankDaten(revBankDaten);
    InitialisiereVorgangsMahnwesen(revMahnwesen);
    revSkontoInProzent = 0;
    revSkontoInTagen = 0;
    revRechnungsLimitIgnorieren = revZahlungsStatusVollstaendigBezahltUeberschreiben = revZahlungGiltAlsBezahlt = false;
    // A negative result means that the kind has no default, and the condition ID then becomes 0.
    // Only the ID is set: discount, payment days and the paid flag stay empty until
    // ZahlungsKonditionLaden runs.
    const std::int32_t standard = StandardZahlungsKonditionIDZuVorgangsArt(3);
    setZahlungsArtID(standard >= 0 ? standard : 0);
    revZahlungsStatus = 0;
    revZahlungsZiel = 0;
    revKontoTyp = bktKeineAngabe;
    revKonto = 0;
    revStorniert = false;
    revStornierungsGrund.clear();
    revRechnungsStatus = 0;
    revLieferDatumAufRechnung = {};
    revRechnungsLimitDesKunden = 0;
}

std::uint8_t TRechnungsVorgang::kindAfterSave() { return zahlungNachSpeichernVerbuchen(*this, 3); }

bool TRechnungsVorgang::WirdRechnungsLimitUeberschritten()
{
    const double gesamt = BetragRabattiertBrutto().Eigenwaehrung;
    // No limit applies to a total of 0 or less, to a document without a contact or to one whose
    // condition counts as paid. These exits come before the database reads and leave the stored
    // limit as it was.
    if (gesamt <= 0 || Kontakt().ID < 1 || revZahlungGiltAlsBezahlt)
        return false;
    // Reads the limit again, so a change made since the invoice was loaded takes effect, and keeps
    // it in the field.
    revRechnungsLimitDesKunden = HoleRechnungsLimitDesKontaktes(ZuVerwendendeTransaktion(), Kontakt().ID);
    // The invoice's own ID is left out, because its current total is added below; a stored version
    // would otherwise count twice.
    const double offen = ErmittleOffenenRechnungsBetragDesKunden(ZuVerwendendeTransaktion(), Kontakt().ID, VorgangsID());
    // Compared in cents: a sum of amounts must not exceed the limit by a binary fraction.
    return revRechnungsLimitDesKunden > 0 && KaufmaennischRunden(-2, offen + gesamt) > revRechnungsLimitDesKunden;
}

// ---------------------------------------------------------------- credit note

std::int8_t TGutschriftVorgangsPosition::InitialisierePosition()
{
    BasisPositionInitialisieren();
    guvpRechnungsDatum = {};
    guvpRechnungsID = 0;
    return 0;
}

TGutschriftVorgangsPosition *TGutschriftsVorgang::guvHolePosition(int Index) const
{
    return typed<TGutschriftVorgangsPosition>(*this, Index);
}

// Uses the same return codes as the invoice's method but has no partial mode and no dunning
// settings. On 254 and 253 the fields are left untouched.
std::uint8_t TGutschriftsVorgang::ZahlungsKonditionLaden()
{
    auto q = konditionLesen(*this, 4);
    if (!q)
        return 254;
    if (q->eof())
        return 253;
    // Always replaces the condition ID with that of the row read, which may be the default's;
    // kindHeadRead has to undo this.
    setZahlungsArtID(q->field(QStringLiteral("ID")).asInteger());
    guvSkontoInProzent = float(q->field(QStringLiteral("CASHDISCOUNT_PERC")).asDouble());
    guvSkontoInTagen = q->field(QStringLiteral("CASHDISCOUNT_DAYS")).asInteger();
    guvZahlungsZiel = q->field(QStringLiteral("PAYDAYS")).asInteger();
    guvZahlungGiltAlsBezahlt = FlagLesen(*q, QStringLiteral("SET_AS_PAYED"));
    guvKontoTyp = IntZuBankkontoTyp(qint16(q->field(QStringLiteral("BANKING_ACCOUNT_TYPE")).asInteger()));
    guvKonto = q->field(QStringLiteral("PAYMENT_SOURCEID")).asInteger();
    return 0;
}

void TGutschriftsVorgang::kindHeadRead(db::DataSet &z)
{
    InitialisiereVorgangBankDaten(guvBankDaten);
    VorgangBankDatenLesen(&z, guvBankDaten);
    // The payment state as the payment routines wrote it, so a restore writes it back unchanged.
    guvZahlungsStatus = std::int16_t(z.field(QStringLiteral("PAYMENT_STATE")).asInteger());
    // Loading the figures can put the default's ID into a credit note stored without a condition.
    // With 0 stored and default 5, the figures come from row 5, but the ID goes back to 0, so the
    // next save does not give the document a condition nobody chose.
    const std::int32_t gespeichert = ZahlungsArtID();
    ZahlungsKonditionLaden();
    setZahlungsArtID(gespeichert);
}

void TGutschriftsVorgang::kindHeadWrite(db::DataSet &z, bool Neu)
{
    BankDatenSchreiben(z, guvBankDaten);
    z.field(QStringLiteral("PAYMENT_STATE")).setInteger(guvZahlungsStatus);
    // As with the invoice, lock and print fields are set once, for a new row, and survive later
    // saves.
    if (Neu) {
        z.field(QStringLiteral("LASTPRINTTEMPLATEID")).setInteger(0);
        z.field(QStringLiteral("LASTPRINTLAYOUTID")).setInteger(0);
        z.field(QStringLiteral("LOCKED")).setInteger(0);
    }
    // Written on each save, new or not: the credit note has no such setting of its own, so the
    // column is held at 0.
    z.field(QStringLiteral("IGNORE_SET_AS_PAYED")).setInteger(0);
}

void TGutschriftsVorgang::kindPositionRead(db::DataSet &z, TStandardVorgangsPosition &p)
{
    auto &g = static_cast<TGutschriftVorgangsPosition &>(p);
    // Read back so that a restore keeps the invoice date.
    g.setRechnungsDatum(z.field(QStringLiteral("INVOICE_DATE")).asDateTime());
    // The invoice ID is not taken from the row, and kindPositionWrite does not store it; it is set
    // to 0 so that the position carries no old reference. Only the date survives a save and a
    // reload.
    g.setRechnungsID(0);
}

void TGutschriftsVorgang::kindPositionWrite(db::DataSet &z, const TStandardVorgangsPosition &p)
{
    DatumSchreiben(z, QStringLiteral("INVOICE_DATE"), static_cast<const TGutschriftVorgangsPosition &>(p).RechnungsDatum());
}

std::unique_ptr<TStandardVorgangsPosition> TGutschriftsVorgang::kindNewPosition() const
{
    // The position methods above cast to this class without a check, so it must be the one created
    // here.
    return std::make_unique<TGutschriftVorgangsPosition>();
}

void TGutschriftsVorgang::kindReset()
{
    InitialisiereVorgangBankDaten(guvBankDaten);
    guvSkontoInProzent = 0;
    guvSkontoInTagen = 0;
    guvZahlungsStatus = 0;
    guvZahlungsZiel = 0;
    guvZahlungGiltAlsBezahlt = false;
    guvKontoTyp = bktKeineAngabe;
    guvKonto = 0;
    // As in the invoice's reset, a missing default gives condition ID 0, and the figures of a
    // default are not loaded yet.
    const std::int32_t standard = StandardZahlungsKonditionIDZuVorgangsArt(4);
    setZahlungsArtID(standard >= 0 ? standard : 0);
}

// Kind 4 selects the credit note's wording in the booking text and is the kind under which payment
// state and booking are recorded.
std::uint8_t TGutschriftsVorgang::kindAfterSave() { return zahlungNachSpeichernVerbuchen(*this, 4); }

} // namespace ferolt::documents
