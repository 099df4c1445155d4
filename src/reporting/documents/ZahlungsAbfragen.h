#pragma once

// The reads of payments and dunning letters that document printing needs. The payments
// subsystem registers its implementation at program start; until then the default below reads
// the open amount from UNPAID_INVOICES, the paid sums from MOV_PAYMENT_POSITIONS and finds no
// other dunning letters.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_VorgangsTypen.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <cstdint>
#include <memory>

namespace db { class FbCursor; class FbTransaction; }

namespace ferolt::reporting {

struct TMahnungsEintrag
{
    std::int32_t ID = 0;
    std::int32_t MahnStufe = 0;
    double MahnGebuehrEigenwaehrung = 0; // DUNNING_FEE_LC, rounded to 2 places
    double MahnGebuehrFremdwaehrung = 0; // DUNNING_FEE_FC, rounded to 2 places
};
using TMahnungsEintraege = QList<TMahnungsEintrag>;

// One row of a contact's account (VIE_CONTACT_ACCOUNTSTATE); its description reads the kind,
// the IDs and numbers, the amount kind and the credit's date.
struct TKontaktKontoDatensatz
{
    std::int32_t Typ = 0;
    std::int32_t QuellVorgangsID = 0;
    QString QuellVorgangsNummer;
    QDateTime QuellVorgangsDatum;
    std::int32_t RechnungsID = 0;
    QString RechnungsNummer;
    std::int32_t GutschriftsID = 0;
    std::int32_t ZahlungsID = 0;
    std::int32_t KontaktID = 0;
    double Betrag = 0;
    std::int32_t BetragsTyp = 0;
    double Gezahlt = 0;
    QDateTime DatumDesVerrechnetenGuthabens;
};

class ZahlungsAbfragen
{
public:
    virtual ~ZahlungsAbfragen();
    // The invoice's open amount, rounded to 2 places, in both halves: 0, or 254 with the
    // amount unchanged when the invoice is not open.
    virtual std::uint8_t HoleOffenenBetragZuRechnung(db::FbTransaction *Transaktion, std::int32_t RechnungsID,
                                                     TPreis &Betrag) = 0;
    // The other dunning letters of the invoice: 0, or 254 and an empty list when there are none
    // (the dunning library answers it; without it there are none).
    virtual std::uint8_t HoleAndereMahnungenZuRechnung(db::FbTransaction *Transaktion, std::int32_t MahnungsID,
                                                       std::int32_t RechnungsID, TMahnungsEintraege &Liste);
    // The sum of the invoice's payment positions of the amount type, rounded to 2 places, in
    // both halves: 0 (254 only when the sum gives no row).
    virtual std::uint8_t HoleBereitsGezahltenBetragZuRechnungUndBetragsArt(db::FbTransaction *Transaktion,
                                                                           std::int32_t RechnungsID, std::int32_t BetragsArt,
                                                                           TPreis &Betrag) = 0;

    // Everything booked against an invoice (3) or a credit note (4): payments, credits set off,
    // cash discounts; rounded to 2 places. The open amount "Zahlungen verwalten" shows is the
    // reduced gross less this.
    virtual double HoleGebuchtenBetragZuVorgang(db::FbTransaction *Transaktion, TVorgangsArt VorgangsArt, std::int32_t VorgangsID);

    // The lists' figures. Until the payments subsystem registers its own they have no payments
    // to read: balance and sums 0, no dunning name, no account description.
    // The balance of the bank account before the day.
    virtual double HoleKontoSaldoVorDatum(db::FbTransaction *Transaktion, std::int32_t BankverbindungsID,
                                          const QDateTime &Datum);
    // The income and expenses of the account in the period, and their parts not assigned to a
    // document: 0.
    virtual std::uint8_t HoleZahlungsbestandSummen(db::FbTransaction *Transaktion, std::int32_t BankverbindungsID,
                                                   const QDateTime &Von, const QDateTime &Bis, double &Einnahmen,
                                                   double &Ausgaben, double &EinnahmenNichtZugeordnet,
                                                   double &AusgabenNichtZugeordnet);
    // The name of the invoice's highest dunning level; empty when none.
    virtual QString HoleMahnstufeZuRechnung(db::FbTransaction *Transaktion, std::int32_t RechnungsID);
    // The text describing a row of a contact's account; empty.
    virtual QString KontaktKontoBeschreibungErmitteln(db::FbTransaction *Transaktion, const TKontaktKontoDatensatz &Datensatz);
    // Opens the cursor on the account movements of the period (invalid dates: the current
    // year). 0; 255 when no payments part is registered.
    virtual std::uint8_t KontoBewegungenImZeitraumOeffnen(db::FbCursor &Cursor, const QDateTime &Von, const QDateTime &Bis);
};

// The registered implementation, else the default.
ZahlungsAbfragen &zahlungsAbfragen();
// The default, for an implementation that leaves some reads to it.
ZahlungsAbfragen &standardZahlungsAbfragen();
// Registers (or, with none, removes) an implementation; returns the previous one.
std::shared_ptr<ZahlungsAbfragen> setZahlungsAbfragen(std::shared_ptr<ZahlungsAbfragen> implementierung);

} // namespace ferolt::reporting
