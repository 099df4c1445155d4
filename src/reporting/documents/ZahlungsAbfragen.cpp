/*
 * Answers the payment questions of the document print through a replaceable object. The base class
 * supplies neutral defaults and the sum booked for a document, while a derived class in this file
 * reads open and paid invoice amounts. Callers reach the object through zahlungsAbfragen, which
 * prefers a registered implementation and otherwise falls back to the standard one. In the queries
 * for a single amount, status 0 means the amount was set and 254 that no row came back.
 */
#include "ZahlungsAbfragen.h"

#include "DruckTabelle.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "documents/model/uUN_RechenFunktionen.h"

namespace ferolt::reporting {

ZahlungsAbfragen::~ZahlungsAbfragen() = default;

double ZahlungsAbfragen::HoleKontoSaldoVorDatum(db::FbTransaction *, std::int32_t, const QDateTime &)
{
    return 0;
}

std::uint8_t ZahlungsAbfragen::HoleZahlungsbestandSummen(db::FbTransaction *, std::int32_t, const QDateTime &,
                                                         const QDateTime &, double &Einnahmen, double &Ausgaben,
                                                         double &EinnahmenNichtZugeordnet, double &AusgabenNichtZugeordnet)
{
    Einnahmen = Ausgaben = EinnahmenNichtZugeordnet = AusgabenNichtZugeordnet = 0;
    return 0;
}

QString ZahlungsAbfragen::HoleMahnstufeZuRechnung(db::FbTransaction *, std::int32_t)
{
    return {};
}

QString ZahlungsAbfragen::KontaktKontoBeschreibungErmitteln(db::FbTransaction *, const TKontaktKontoDatensatz &)
{
    return {};
}

std::uint8_t ZahlungsAbfragen::KontoBewegungenImZeitraumOeffnen(db::FbCursor &, const QDateTime &, const QDateTime &)
{
    return 255;
}

std::uint8_t ZahlungsAbfragen::HoleAndereMahnungenZuRechnung(db::FbTransaction *, std::int32_t, std::int32_t,
                                                             TMahnungsEintraege &Liste)
{
    // Emptied before returning, so entries from an earlier call do not survive in the caller's
    // list.
    Liste.clear();
    return 254;
}

namespace {

TempCursor cursor(db::FbTransaction *t) { return detail::hauptdatenModul().HoleFreienTEMPCursor(t); }

// Each amount read from the database in this file passes through here, so all of them are rounded
// alike.
double aufZwei(double v) { return documents::KaufmaennischRunden(-2, v); }

} // namespace

double ZahlungsAbfragen::HoleGebuchtenBetragZuVorgang(db::FbTransaction *Transaktion, TVorgangsArt VorgangsArt,
                                                      std::int32_t VorgangsID)
{
    // Only kinds 3 and 4 have a column in the payment positions; others get 0 without a query.
    if (VorgangsArt != 3 && VorgangsArt != 4)
        return 0;
    TempCursor c = cursor(Transaktion);
    // Only one of two fixed column names enters the SQL text, while the ID is bound as a
    // parameter.
    c->sql() << QStringLiteral("select sum(AMOUNT) as SUMME from MOV_PAYMENT_POSITIONS where (%1 = :ID)")
                    .arg(VorgangsArt == 3 ? QLatin1String("INVOICEID") : QLatin1String("CREDITID"));
    c->param(QStringLiteral("ID")).setInteger(VorgangsID);
    c->open();
    // A sum without GROUP BY returns one row even if nothing was booked, with SUMME null, so eof
    // does not signal a missing booking.
    return c->eof() ? 0 : aufZwei(c->field(QStringLiteral("SUMME")).asDouble());
}

namespace {

class StandardZahlungsAbfragen : public ZahlungsAbfragen
{
public:
    // Betrag is written only on status 0; with 254 it keeps the caller's value.
    std::uint8_t HoleOffenenBetragZuRechnung(db::FbTransaction *t, std::int32_t RechnungsID, TPreis &Betrag) override
    {
        TempCursor c = cursor(t);
        c->sql() << QStringLiteral("select UNPAID_AMOUNT_LC from UNPAID_INVOICES where (ID = :ID)");
        c->param(QStringLiteral("ID")).setInteger(RechnungsID);
        c->open();
        if (c->eof())
            return 254;
        Betrag.Eigenwaehrung = Betrag.Fremdwaehrung = aufZwei(c->field(QStringLiteral("UNPAID_AMOUNT_LC")).asDouble());
        return 0;
    }
    std::uint8_t HoleBereitsGezahltenBetragZuRechnungUndBetragsArt(db::FbTransaction *t, std::int32_t RechnungsID,
                                                                   std::int32_t BetragsArt, TPreis &Betrag) override
    {
        TempCursor c = cursor(t);
        c->sql() << QStringLiteral("select sum(AMOUNT) as SUMME from MOV_PAYMENT_POSITIONS")
                 << QStringLiteral("where (INVOICEID = :INVOICEID) and (AMOUNT_TYPE = :AMOUNT_TYPE)");
        c->param(QStringLiteral("INVOICEID")).setInteger(RechnungsID);
        c->param(QStringLiteral("AMOUNT_TYPE")).setInteger(BetragsArt);
        c->open();
        if (c->eof())
            return 254;
        Betrag.Eigenwaehrung = Betrag.Fremdwaehrung = aufZwei(c->field(QStringLiteral("SUMME")).asDouble());
        return 0;
    }
};

// The local static is created empty on first use, so registration also works during static
// initialisation of other units.
std::shared_ptr<ZahlungsAbfragen> &registriert()
{
    static std::shared_ptr<ZahlungsAbfragen> r;
    return r;
}

} // namespace

ZahlungsAbfragen &standardZahlungsAbfragen()
{
    static StandardZahlungsAbfragen standard;
    return standard;
}

// The result is a reference without ownership: a registered object must stay held by some
// shared_ptr while the reference is in use.
ZahlungsAbfragen &zahlungsAbfragen() { return registriert() ? *registriert() : standardZahlungsAbfragen(); }

// Returns the previous implementation so the caller can put it back later; passing null restores
// the standard one.
std::shared_ptr<ZahlungsAbfragen> setZahlungsAbfragen(std::shared_ptr<ZahlungsAbfragen> implementierung)
{
    return std::exchange(registriert(), std::move(implementierung));
}

} // namespace ferolt::reporting
