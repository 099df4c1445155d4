// Quote, order and delivery note.

#include "uUN_VorgangsKlassen.h"

#include "platform/db/DataSet.h"

namespace ferolt::documents {

namespace {
template<class P> P *typedVorgangsKlassenVerkauf(const TStandardVorgang &v, int i) { return dynamic_cast<P *>(v.svpHolePosition(i)); }
// Cuts the integer to 16 bits, enough for categories and states; a value such as 70000 would come
// out as 4464.
std::int16_t kurz(db::DataSet &z, const char *spalte) { return std::int16_t(z.field(QLatin1String(spalte)).asInteger()); }
QDateTime datumVorgangsKlassenVerkauf(db::DataSet &z, const char *spalte) { return z.field(QLatin1String(spalte)).asDateTime(); }
} // namespace

// ---------------------------------------------------------------- quote

std::int8_t TAngebotVorgangsPosition::InitialisierePosition()
{
    BasisPositionInitialisieren();
    // 0 until kindPositionRead replaces it with the stored MAIN_POSID.
    anvpHauptPositionsID = 0;
    anvpVoraussichtlicherLiefertermin = {};
    return 0;
}

TAngebotVorgangsPosition *TAngebotsVorgang::anvHolePosition(int Index) const { return typed<TAngebotVorgangsPosition>(*this, Index); }

// Reads from the row the dataset stands on and does not move it, so the caller has to have
// positioned it on the head.
void TAngebotsVorgang::kindHeadRead(db::DataSet &z)
{
    anvAngebotsKategorie = kurz(z, "OFFER_CATEGORY");
    anvAngebotsStatus = kurz(z, "OFFER_STATE");
    anvVoraussichtlicherLiefertermin = datumVorgangsKlassenVerkauf(z, "ESTIMATED_DELIVERY_DATE");
}

// The flag for a new row is ignored, as a quote has no columns that are set on creation only.
// Posting is left to the caller.
void TAngebotsVorgang::kindHeadWrite(db::DataSet &z, bool)
{
    DatumSchreiben(z, QStringLiteral("ESTIMATED_DELIVERY_DATE"), anvVoraussichtlicherLiefertermin);
    z.field(QStringLiteral("OFFER_CATEGORY")).setInteger(anvAngebotsKategorie);
    z.field(QStringLiteral("OFFER_STATE")).setInteger(anvAngebotsStatus);
}

void TAngebotsVorgang::kindPositionRead(db::DataSet &z, TStandardVorgangsPosition &p)
{
    // Valid only for positions made by kindNewPosition() of this class; static_cast would not
    // notice another type.
    auto &a = static_cast<TAngebotVorgangsPosition &>(p);
    a.setHauptPositionsNummer(z.field(QStringLiteral("MAIN_POSID")).asInteger());
    a.setVoraussichtlicherLieferTermin(datumVorgangsKlassenVerkauf(z, "ESTIMATED_DELIVERY_DATE"));
}

// Only the date is set here; the main position number is read from MAIN_POSID but not put back by
// this method.
void TAngebotsVorgang::kindPositionWrite(db::DataSet &z, const TStandardVorgangsPosition &p)
{
    DatumSchreiben(z, QStringLiteral("ESTIMATED_DELIVERY_DATE"),
                   static_cast<const TAngebotVorgangsPosition &>(p).VoraussichtlicherLieferTermin());
}

std::unique_ptr<TStandardVorgangsPosition> TAngebotsVorgang::kindNewPosition() const
{
    return std::make_unique<TAngebotVorgangsPosition>();
}

// Resets the same three members that kindHeadRead loads; a member added there belongs here too, or
// its value would pass from one quote to the next.
void TAngebotsVorgang::kindReset()
{
    anvAngebotsKategorie = anvAngebotsStatus = 0;
    anvVoraussichtlicherLiefertermin = {};
}

// ---------------------------------------------------------------- order

std::int8_t TAuftragVorgangsPosition::InitialisierePosition()
{
    BasisPositionInitialisieren();
    // An order position can carry its own delivery address; 0 is its value until one is read or
    // set.
    auvpLieferAdresseID = 0;
    auvpVoraussichtlicherLiefertermin = {};
    return 0;
}

TAuftragVorgangsPosition *TAuftragsVorgang::auvHolePosition(int Index) const { return typed<TAuftragVorgangsPosition>(*this, Index); }

void TAuftragsVorgang::kindHeadRead(db::DataSet &z)
{
    auvAuftragsKategorie = kurz(z, "ORDER_CATEGORY");
    auvAuftragsStatus = kurz(z, "ORDER_STATE");
    // Emptied before reading, because the object may still hold the bank data of a head read
    // earlier. Whatever VorgangBankDatenLesen leaves untouched then has its starting value instead
    // of another order's.
    InitialisiereVorgangBankDaten(auvBankDaten);
    VorgangBankDatenLesen(&z, auvBankDaten);
    auvKontaktAuftragsDatum = datumVorgangsKlassenVerkauf(z, "CONTACT_ORDDATE");
    auvKontaktAuftragsNummer = z.field(QStringLiteral("CONTACT_ORDERNO")).asString();
    auvVoraussichtlicherLiefertermin = datumVorgangsKlassenVerkauf(z, "ESTIMATED_DELIVERY_DATE");
}

// Writes back the fields that kindHeadRead loads, bank data included, with no difference between a
// new and an existing row. The dataset has to be in insert or edit state already.
void TAuftragsVorgang::kindHeadWrite(db::DataSet &z, bool)
{
    z.field(QStringLiteral("ORDER_CATEGORY")).setInteger(auvAuftragsKategorie);
    z.field(QStringLiteral("ORDER_STATE")).setInteger(auvAuftragsStatus);
    BankDatenSchreiben(z, auvBankDaten);
    DatumSchreiben(z, QStringLiteral("CONTACT_ORDDATE"), auvKontaktAuftragsDatum);
    z.field(QStringLiteral("CONTACT_ORDERNO")).setString(auvKontaktAuftragsNummer);
    DatumSchreiben(z, QStringLiteral("ESTIMATED_DELIVERY_DATE"), auvVoraussichtlicherLiefertermin);
}

void TAuftragsVorgang::kindPositionRead(db::DataSet &z, TStandardVorgangsPosition &p)
{
    // The type is guaranteed by kindNewPosition() alone, not by a check at this point.
    auto &a = static_cast<TAuftragVorgangsPosition &>(p);
    a.setLieferAdresseID(z.field(QStringLiteral("DELIVERY_ADDRESSID")).asInteger());
    a.setVoraussichtlicherLieferTermin(datumVorgangsKlassenVerkauf(z, "ESTIMATED_DELIVERY_DATE"));
}

// Both columns read by kindPositionRead are set again here, so the delivery address and the date
// survive a load followed by a save.
void TAuftragsVorgang::kindPositionWrite(db::DataSet &z, const TStandardVorgangsPosition &p)
{
    const auto &a = static_cast<const TAuftragVorgangsPosition &>(p);
    z.field(QStringLiteral("DELIVERY_ADDRESSID")).setInteger(a.LieferAdresseID());
    DatumSchreiben(z, QStringLiteral("ESTIMATED_DELIVERY_DATE"), a.VoraussichtlicherLieferTermin());
}

std::unique_ptr<TStandardVorgangsPosition> TAuftragsVorgang::kindNewPosition() const
{
    return std::make_unique<TAuftragVorgangsPosition>();
}

void TAuftragsVorgang::kindReset()
{
    // Uses the same initialiser as kindHeadRead, so a reset order and one about to be read start
    // from the same bank data.
    InitialisiereVorgangBankDaten(auvBankDaten);
    auvAuftragsKategorie = auvAuftragsStatus = 0;
    // An invalid date stands for "none"; the contact's order date and number are cleared together
    // so that neither is left over beside the other.
    auvKontaktAuftragsDatum = {};
    auvKontaktAuftragsNummer.clear();
    auvVoraussichtlicherLiefertermin = {};
}

// ---------------------------------------------------------------- delivery note

std::int8_t TLieferscheinVorgangsPosition::InitialisierePosition()
{
    // Delivery note positions add no fields of their own here, so the common initialisation is all
    // there is to do.
    BasisPositionInitialisieren();
    return 0;
}

TLieferscheinVorgangsPosition *TLieferscheinVorgang::livHolePosition(int Index) const
{
    return typed<TLieferscheinVorgangsPosition>(*this, Index);
}

// Category and state are the only head fields peculiar to this kind. There are no position hooks
// beside it, unlike quote and order, since the position type adds no columns here.
void TLieferscheinVorgang::kindHeadRead(db::DataSet &z)
{
    livLieferscheinKategorie = kurz(z, "DELIVERY_CATEGORY");
    livLieferscheinStatus = kurz(z, "DELIVERY_STATE");
}

void TLieferscheinVorgang::kindHeadWrite(db::DataSet &z, bool)
{
    z.field(QStringLiteral("DELIVERY_CATEGORY")).setInteger(livLieferscheinKategorie);
    z.field(QStringLiteral("DELIVERY_STATE")).setInteger(livLieferscheinStatus);
}

// A type of its own is created even without extra fields, so that the position's class tells which
// kind of document it belongs to.
std::unique_ptr<TStandardVorgangsPosition> TLieferscheinVorgang::kindNewPosition() const
{
    return std::make_unique<TLieferscheinVorgangsPosition>();
}

void TLieferscheinVorgang::kindReset() { livLieferscheinKategorie = livLieferscheinStatus = 0; }

} // namespace ferolt::documents
