// Purchase order and price request, and the document object of a kind.

#include "uUN_VorgangsKlassen.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "platform/db/DataSet.h"

namespace ferolt::documents {

namespace {
template<class P> P *typedVorgangsKlassenEinkauf(const TStandardVorgang &v, int i) { return dynamic_cast<P *>(v.svpHolePosition(i)); }
// The column name has to be a plain ASCII literal, because QLatin1String wraps the pointer without
// copying or converting it.
QDateTime datum(db::DataSet &z, const char *spalte) { return z.field(QLatin1String(spalte)).asDateTime(); }
} // namespace

// ---------------------------------------------------------------- purchase order

std::int8_t TBestellungVorgangsPosition::InitialisierePosition()
{
    BasisPositionInitialisieren();
    // Starts at -1, whereas the ID members of the other position types here start at 0. Neither
    // kindPositionRead nor kindPositionWrite touches this member.
    bevpPreisanfragenID = -1;
    // A default QDateTime is invalid, which is how "no date" is held in these objects.
    bevpTatsaechlichesLieferDatum = bevpGewuenschterLiefertermin = {};
    bevpGelieferteMengeEingegeben = bevpGelieferteMengeErrechnet = bevpNochZulieferndeMenge = 0;
    bevpKomplettGeliefert = bevpStorniert = false;
    return 0;
}

TBestellungVorgangsPosition *TBestellungsVorgang::bevHolePosition(int Index) const
{
    return typed<TBestellungVorgangsPosition>(*this, Index);
}

// Fills the purchase fields from the row the dataset stands on. It asks for ZahlungsArtID() on the
// way, so the payment ID has to be set before this hook runs, or the default would replace it.
void TBestellungsVorgang::kindHeadRead(db::DataSet &z)
{
    // The column is read as a wider integer and cut to 16 bits, so values have to stay within
    // -32768 to 32767; 40000 would arrive as -25536.
    bevBestellStatus = std::int16_t(z.field(QStringLiteral("PURCHASE_ORDER_STATE")).asInteger());
    bevLieferStatus = std::int16_t(z.field(QStringLiteral("PURCHASE_ORDER_DELIVERYSTATE")).asInteger());
    bevTatsaechlichesLieferDatum = datum(z, "DELIVERY_DATE");
    bevGewunschterLieferTermin = datum(z, "DESIRED_DELIVERY_DATE");
    // A head without a usable payment ID gets the default of kind 7, the purchase order. This
    // changes the object only; no row is written here.
    if (ZahlungsArtID() < 1) {
        const std::int32_t standard = StandardZahlungsKonditionIDZuVorgangsArt(7);
        // A negative result leaves the ID as it was, while 0 is accepted. With a stored 0, a
        // default of 5 gives 5 and a default of -1 leaves 0.
        if (standard >= 0)
            setZahlungsArtID(standard);
    }
    bevStorniert = FlagLesen(z, QStringLiteral("CANCELLED"));
    bevStornierungsGrund = z.field(QStringLiteral("CANCELLATION_CAUSE")).asString();
}

// Sets fields of the current row and nothing more: the caller has to put the dataset into insert
// or edit state before and post it afterwards.
void TBestellungsVorgang::kindHeadWrite(db::DataSet &z, bool Neu)
{
    z.field(QStringLiteral("PURCHASE_ORDER_STATE")).setInteger(bevBestellStatus);
    DatumSchreiben(z, QStringLiteral("DELIVERY_DATE"), bevTatsaechlichesLieferDatum);
    DatumSchreiben(z, QStringLiteral("DESIRED_DELIVERY_DATE"), bevGewunschterLieferTermin);
    z.field(QStringLiteral("PURCHASE_ORDER_DELIVERYSTATE")).setInteger(bevLieferStatus);
    FlagSchreiben(z, QStringLiteral("CANCELLED"), bevStorniert);
    z.field(QStringLiteral("CANCELLATION_CAUSE")).setString(bevStornierungsGrund);
    // These columns are set on a new row only, so saving an existing order again leaves its print
    // template, lock and category alone. For the category the lowest ID flagged as default wins:
    // with 3 and 7 both flagged, 3 is stored. A negative lookup result is stored as 0.
    if (Neu) {
        z.field(QStringLiteral("LASTPRINTTEMPLATEID")).setInteger(0);
        z.field(QStringLiteral("LASTPRINTLAYOUTID")).setInteger(0);
        z.field(QStringLiteral("LOCKED")).setInteger(0);
        // A purchase order made by conversion stands in the firm's default category, as a new one
        // of the editor does; a price request's category is of another list.
        z.field(QStringLiteral("PURCHASE_ORDER_CATEGORY"))
            .setInteger(std::max(0, FeldwertLesenAlsInteger(ZuVerwendendeTransaktion(), QStringLiteral("min(ID)"),
                                                            QStringLiteral("SUP_PURCHASE_ORDER_CATEGORIES"),
                                                            QStringLiteral("(DEFAULT_CATEGORY = -1) and (ID > 0)"))));
    }
}

void TBestellungsVorgang::kindPositionRead(db::DataSet &z, TStandardVorgangsPosition &p)
{
    // The cast is not checked at run time. It holds because kindNewPosition() creates this very
    // type; a position of another class passed in here would be undefined behaviour.
    auto &b = static_cast<TBestellungVorgangsPosition &>(p);
    b.setTatsaechlichesLieferDatum(datum(z, "DELIVERY_DATE"));
    // Two delivered amounts are kept apart: the entered one in DELIVERY_INPUTAMOUNT and the
    // calculated one in DELIVERY_AMOUNT. kindPositionWrite uses the same pairing, so the two must
    // be changed together.
    b.setGelieferteMengeEingegeben(z.field(QStringLiteral("DELIVERY_INPUTAMOUNT")).asDouble());
    b.setGelieferteMengeErrechnet(z.field(QStringLiteral("DELIVERY_AMOUNT")).asDouble());
    b.setKomplettGeliefert(FlagLesen(z, QStringLiteral("DELIVERY_COMPLETE")));
    b.setGewuenschterLieferTermin(datum(z, "DESIRED_DELIVERY_DATE"));
    // The open amount is taken as stored and is not worked out from the delivered amounts, so a
    // row whose amounts disagree is loaded that way.
    b.setNochZuLieferndeMenge(z.field(QStringLiteral("OPEN_AMOUNT")).asDouble());
    b.setStorniert(FlagLesen(z, QStringLiteral("CANCELLED")));
}

// Counterpart of kindPositionRead over the same seven columns. A column added to one of them only
// would be lost either on loading or on saving.
void TBestellungsVorgang::kindPositionWrite(db::DataSet &z, const TStandardVorgangsPosition &p)
{
    const auto &b = static_cast<const TBestellungVorgangsPosition &>(p);
    DatumSchreiben(z, QStringLiteral("DELIVERY_DATE"), b.TatsaechlichesLieferDatum());
    z.field(QStringLiteral("DELIVERY_INPUTAMOUNT")).setDouble(b.GelieferteMengeEingegeben());
    z.field(QStringLiteral("DELIVERY_AMOUNT")).setDouble(b.GelieferteMengeErrechnet());
    FlagSchreiben(z, QStringLiteral("DELIVERY_COMPLETE"), b.KomplettGeliefert());
    DatumSchreiben(z, QStringLiteral("DESIRED_DELIVERY_DATE"), b.GewuenschterLieferTermin());
    z.field(QStringLiteral("OPEN_AMOUNT")).setDouble(b.NochZuLieferndeMenge());
    FlagSchreiben(z, QStringLiteral("CANCELLED"), b.Storniert());
}

// Decides the concrete type on which the casts in kindPositionRead and kindPositionWrite rely.
// InitialisierePosition() is not called here.
std::unique_ptr<TStandardVorgangsPosition> TBestellungsVorgang::kindNewPosition() const
{
    return std::make_unique<TBestellungVorgangsPosition>();
}

void TBestellungsVorgang::kindReset()
{
    const std::int32_t standard = StandardZahlungsKonditionIDZuVorgangsArt(7);
    // Unlike kindHeadRead, which keeps the present ID when no default is found, a reset has to
    // remove the previous document's ID, so a negative result becomes 0.
    setZahlungsArtID(standard >= 0 ? standard : 0);
    bevLieferStatus = 0;
    bevTatsaechlichesLieferDatum = bevGewunschterLieferTermin = {};
    bevStorniert = false;
    bevStornierungsGrund.clear();
    bevBestellStatus = 0;
}

// Writes the state with a direct update by VorgangsID(), so the head row and its ID have to exist
// already. The member follows only when the update reports success, which keeps object and table
// in step. There is no test for a new order: each call sets 10, and the caller decides when that
// is right.
std::uint8_t TBestellungsVorgang::kindAfterSave()
{
    // The delivery state of a new purchase order; its result does not decide the save.
    if (DatensaetzeAktualisieren(ZuVerwendendeTransaktion(), QStringLiteral("MOV_PURCHASE_ORDERS"),
                                 QStringLiteral("PURCHASE_ORDER_DELIVERYSTATE=%1").arg(10),
                                 QStringLiteral("ID = %1").arg(VorgangsID())))
        bevLieferStatus = 10;
    return 0;
}

// ---------------------------------------------------------------- price request

std::int8_t TPreisanfrageVorgangsPosition::InitialisierePosition()
{
    BasisPositionInitialisieren();
    // The reference to a main position starts at 0 and is replaced from MAIN_POSID when a stored
    // position is read.
    pavpHauptPositionsID = 0;
    pavpGewuenschterLieferTermin = {};
    return 0;
}

TPreisanfrageVorgangsPosition *TPreisanfrageVorgang::pavHolePosition(int Index) const
{
    return typed<TPreisanfrageVorgangsPosition>(*this, Index);
}

void TPreisanfrageVorgang::kindHeadRead(db::DataSet &z)
{
    pavPreisanfrageKategorie = std::int16_t(z.field(QStringLiteral("PRICEINQUIRY_CATEGORY")).asInteger());
    pavPreisanfrageStatus = std::int16_t(z.field(QStringLiteral("PRICEINQUIRY_STATE")).asInteger());
    pavGewunschterLieferTermin = datum(z, "DESIRED_DELIVERY_DATE");
}

// The unnamed flag is ignored: a new price request and an existing one get the same three columns,
// unlike the purchase order with its extra defaults for new rows.
void TPreisanfrageVorgang::kindHeadWrite(db::DataSet &z, bool)
{
    DatumSchreiben(z, QStringLiteral("DESIRED_DELIVERY_DATE"), pavGewunschterLieferTermin);
    z.field(QStringLiteral("PRICEINQUIRY_CATEGORY")).setInteger(pavPreisanfrageKategorie);
    z.field(QStringLiteral("PRICEINQUIRY_STATE")).setInteger(pavPreisanfrageStatus);
}

void TPreisanfrageVorgang::kindPositionRead(db::DataSet &z, TStandardVorgangsPosition &p)
{
    // Relies on kindNewPosition() of this class having made the position, since static_cast does
    // not check it.
    auto &a = static_cast<TPreisanfrageVorgangsPosition &>(p);
    a.setHauptPositionsNummer(z.field(QStringLiteral("MAIN_POSID")).asInteger());
    a.setGewuenschterLieferTermin(datum(z, "DESIRED_DELIVERY_DATE"));
}

// Sets the date alone; the main position number that kindPositionRead takes from MAIN_POSID is not
// put into the row by this method.
void TPreisanfrageVorgang::kindPositionWrite(db::DataSet &z, const TStandardVorgangsPosition &p)
{
    DatumSchreiben(z, QStringLiteral("DESIRED_DELIVERY_DATE"),
                   static_cast<const TPreisanfrageVorgangsPosition &>(p).GewuenschterLieferTermin());
}

std::unique_ptr<TStandardVorgangsPosition> TPreisanfrageVorgang::kindNewPosition() const
{
    return std::make_unique<TPreisanfrageVorgangsPosition>();
}

// Clears every member that kindHeadRead fills, so nothing of an earlier price request shows in a
// new one.
void TPreisanfrageVorgang::kindReset()
{
    pavPreisanfrageKategorie = pavPreisanfrageStatus = 0;
    pavGewunschterLieferTermin = {};
}

// ---------------------------------------------------------------- by kind

std::unique_ptr<PositionDocument> VorgangsObjektErzeugen(TVorgangsArt VorgangsArt, db::FbTransaction *Transaktion)
{
    // The numbers are the document kinds used throughout the model, for example 7 in the payment
    // default above. Kinds 5 and 6, like unknown values, have no class here and give a null
    // pointer, which callers have to test for. The caller owns the returned object. A new document
    // class needs its case here.
    switch (VorgangsArt) {
    case 0: return std::make_unique<TAngebotsVorgang>(Transaktion);
    case 1: return std::make_unique<TAuftragsVorgang>(Transaktion);
    case 2: return std::make_unique<TLieferscheinVorgang>(Transaktion);
    case 3: return std::make_unique<TRechnungsVorgang>(Transaktion);
    case 4: return std::make_unique<TGutschriftsVorgang>(Transaktion);
    case 7: return std::make_unique<TBestellungsVorgang>(Transaktion);
    case 8: return std::make_unique<TPreisanfrageVorgang>(Transaktion);
    default: return nullptr;
    }
}

} // namespace ferolt::documents
