#pragma once

// The payment core: the records that carry a payment and its lines, the readers of a document's
// total, paid and open amounts, the payment state of an invoice or credit note and the
// assignment state of a payment with their writers, the account sums of the payment lists.
//
// Every routine works on the caller's transaction (none: the main one) through pooled cursors
// of the main data module, binds IDs and kinds as parameters and never commits or rolls back.
// Every amount written or compared is rounded to cents first (KR below); comparisons are exact on
// the rounded values. Result codes: 0 done, 254 row not found or locked, 253 and below further
// failures, 255 nothing done because an argument is out of range. Database errors pass to the
// caller.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_VorgangsTypen.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <cstdint>
#include <functional>

namespace db {
class FbCursor;
class FbTransaction;
class FbConnection;
}
namespace ferolt::ui {
class PickItemList;
}

namespace ferolt::payments {

// Amount kinds of a payment line (AMOUNT_TYPE).
enum TZahlungsBetragArt : std::int8_t {
    zbaKeineAngabe = 0,
    zbaSkonto = 1,
    zbaZuschlag = 2,
    zbaBankgebuehr = 3,
    zbaProvision = 4,
    zbaGuthaben = 5,
    zbaAnzahlung = 6,
    zbaSchlusszahlung = 7,
    zbaVerrechnetesGuthaben = 8,
    zbaSchlusszahlungGuthabenverrechnung = 9,
    // What a payment in a foreign-currency document brings more (or less) in own currency than
    // the part it settles is worth at the document's rate; a line of no document.
    zbaKursdifferenz = 10,
};

// Payment types (PAYMENT_TYPE) and the account of credit offsets.
enum : std::int16_t { ztGuthabenverrechnung = 0, ztEinnahme = 1, ztAusgabe = 2 };
inline constexpr std::int32_t GuthabenverrechnungsKontoID = -100;

// Assignment states of a payment (ASSIGNEMENT_STATE).
enum : std::uint8_t { zsKeinBetrag = 0, zsNichtZugeordnet = 10, zsTeilweiseZugeordnet = 20, zsVollstaendigZugeordnet = 30 };
// Payment states of a document (PAYMENT_STATE) this core computes.
enum : std::uint8_t { psOffen = 10, psTeilweiseBezahlt = 20, psVollstaendigBezahlt = 30, psInPruefung = 40 };

inline constexpr TVorgangsArt VorgangsArtRechnung = 3;
inline constexpr TVorgangsArt VorgangsArtGutschrift = 4;

// The widths of a payment's voucher number and payee: the voucher number copies the numbers of
// invoices and credit notes, so it holds them whole; the payee joins a document's two name lines
// (150 each) with a blank. The fields stop there as the columns do, so a stored payee loads whole.
inline constexpr int BelegNummerLaenge = 100;
inline constexpr int EmpfaengerLaenge = 301;

// One payment as forms and routines pass it.
struct TZahlung
{
    std::int32_t ID = 0;            // -1000: new, its details are entered in the assignment dialog
    std::int32_t VorgangsID = 0;
    TVorgangsArt VorgangsArt = -1;  // 3 invoice, 4 credit note, -1 none
    QDateTime VorgangsDatum;
    std::int32_t BankKontoID = -1;  // -1: still to be asked
    std::int32_t BenutzerID = 0;
    QString BenutzerName;
    std::int32_t KontaktID = 0;
    std::int32_t FremdWaehrungsID = 0;
    double WechselKurs = 0;
    TPreis ZahlungsBetrag;
    // A payment at a rate of its own in a foreign-currency document: the document's rate (0: the
    // payment has none of its own) and the exchange difference against it, in own currency.
    double VorgangsWechselKurs = 0;
    double Kursdifferenz = 0;
    std::int8_t ZahlungsBetragArt = 0;
    std::int32_t ZahlungsArtID = 0;
    QDateTime Datum;
    QString Text;
    QString BelegNummer;
    QString EmpfaengerAuftraggeber;
    std::int32_t FiBuKonto = 0;
    QString Anmerkungen;
    bool AngelegtAusVorgangHeraus = false; // DELETE_FROM_INSTANCE -1
};

// One assignment line.
struct TZahlungsPosition
{
    std::int32_t ID = -1000;
    std::int32_t ZahlungsID = -1000;
    std::int32_t ZahlungsArtID = 0;
    QDateTime Datum;
    std::int32_t BenutzerID = 0;
    QString BenutzerName;
    std::int32_t RechnungsID = 0;
    std::int32_t GutschriftsID = 0;
    std::int32_t KontaktID = 0;
    TPreis Betrag;
    std::int8_t BetragArt = 0;
    std::int32_t FiBuKonto = 0;
    std::int16_t MwStCode = -1;
    double MwStSatz = 0;
    QString Anmerkungen;
};

// The payment stock of one account and period.
struct TZahlungsbestandSummen
{
    double SummeEinnahmen = 0;
    double SummeEinnahmenNichtZugeordnet = 0;
    double SummeAusgaben = 0;
    double SummeAusgabenNichtZugeordnet = 0;
};

// Rows the deletion routines met: locked by another user, or locked by the routine itself.
struct TZahlungskopfEintrag
{
    std::int32_t ZahlungsID = 0;
    bool DatensatzGesperrt = false;
    bool DatensatzEntsperren = false;
};
using TZahlungskopfEintraege = QList<TZahlungskopfEintrag>;
struct TVorgangMitZahlung
{
    std::int32_t VorgangsID = 0;
    TVorgangsArt VorgangsArt = -1;
    bool DatensatzGesperrt = false;
    bool DatensatzEntsperren = false;
};
using TListeVonVorgaengenMitZahlung = QList<TVorgangMitZahlung>;

// Cents, half away from zero: the one rounding of every payment amount.
double KR(double Wert);

// "Now" of the payment routines; tests set a fixed clock (empty: the system clock).
void setzeZahlungsUhr(std::function<QDateTime()> Uhr);
QDateTime ZahlungsJetzt();

// A payment amount in a foreign-currency document, typed in the document's currency or the
// own one, at the payment's rate: both halves, what it settles of the document in own currency
// at the document's rate, and the exchange difference between the two own-currency amounts.
// A payment of exactly the open amount in the document's currency settles the open own-currency
// amount, so a full payment at any rate leaves nothing open.
struct TZahlungInVorgangswaehrung
{
    double Eigenwaehrung = 0;
    double Fremdwaehrung = 0;
    double Zuzuordnen = 0;
    double Kursdifferenz = 0;
};
TZahlungInVorgangswaehrung ZahlungInVorgangswaehrung(double Betrag, bool BetragInFremdwaehrung, double Kurs,
                                                     double VorgangsKurs, double OffenerBetrag);
// An own-currency amount of a foreign-currency document in its currency, at the document's rate.
double BetragInVorgangswaehrung(double Eigenwaehrung, double VorgangsKurs);

// Record resets.
void ZahlungInitialisieren(TZahlung &Zahlung);
void ZahlungsPositionInitialisieren(TZahlungsPosition &Position);
void ZahlungsbestandSummenInitialisieren(TZahlungsbestandSummen &Summen);

// A payment of the whole document, from the invoice or credit note: 0, 254 no such document,
// 255 ID not positive; the record is reset first in every case.
std::uint8_t ZahlungZuRechnungVorbelegen(db::FbTransaction *Transaktion, std::int32_t RechnungsID, TZahlung &Zahlung);
std::uint8_t ZahlungZuGutschriftVorbelegen(db::FbTransaction *Transaktion, std::int32_t GutschriftsID, TZahlung &Zahlung);

// Gross total after discounts (0 for a missing row), everything paid on it, one amount kind of
// it, what is still open (254 when UNPAID_INVOICES does not list it). Both halves are filled.
std::uint8_t HoleGesamtbetragZuRechnung(db::FbTransaction *Transaktion, std::int32_t ID, TPreis &Betrag);
std::uint8_t HoleGesamtbetragZuGutschrift(db::FbTransaction *Transaktion, std::int32_t ID, TPreis &Betrag);
std::uint8_t HoleBereitsGezahltenBetragZuRechnung(db::FbTransaction *Transaktion, std::int32_t ID, TPreis &Betrag);
std::uint8_t HoleBereitsGezahltenBetragZuGutschrift(db::FbTransaction *Transaktion, std::int32_t ID, TPreis &Betrag);
std::uint8_t HoleBereitsGezahltenBetragZuRechnungUndBetragsArt(db::FbTransaction *Transaktion, std::int32_t ID,
                                                               std::int32_t BetragsArt, TPreis &Betrag);
std::uint8_t HoleOffenenBetragZuRechnung(db::FbTransaction *Transaktion, std::int32_t ID, TPreis &Betrag);
// The first line of the document (kind 3: invoice, else credit note), -1 when it has none.
std::int32_t HoleZahlungsPositionsIDZuVorgang(db::FbTransaction *Transaktion, std::int32_t VorgangsID, TVorgangsArt VorgangsArt);
bool ZahlungsPositionenZuVorgangVorhanden(db::FbTransaction *Transaktion, std::int32_t VorgangsID, TVorgangsArt VorgangsArt);

// The payment state from total and paid sum: 30 for total 0, 10 below 0 or with nothing paid,
// 20 partly, 30 paid (overpayment included); 40 when a read fails.
std::uint8_t ErmittleZahlungsStatusRechnung(db::FbTransaction *Transaktion, std::int32_t ID);
std::uint8_t ErmittleZahlungsStatusGutschrift(db::FbTransaction *Transaktion, std::int32_t ID);
std::uint8_t ErmittleZahlungsStatus(db::FbTransaction *Transaktion, TVorgangsArt VorgangsArt, std::int32_t ID);
// PAYMENT_STATE and IGNORE_SET_AS_PAYED after the lock test: 0 written, 254 not (locked, missing).
std::uint8_t ZahlungsStatusRechnungSchreiben(db::FbTransaction *Transaktion, std::int32_t ID, std::uint8_t Status, bool Ignorieren);
std::uint8_t ZahlungsStatusGutschriftSchreiben(db::FbTransaction *Transaktion, std::int32_t ID, std::uint8_t Status, bool Ignorieren);
// The state write that ends a booking: a document whose paid-at-once condition no longer decides
// (IGNORE_SET_AS_PAYED -1) keeps the flag unless it is now fully paid. The write's result is
// returned (the booking routines ignore it).
std::uint8_t ZahlungsStatusNachBuchungSchreiben(db::FbTransaction *Transaktion, TVorgangsArt VorgangsArt, std::int32_t ID,
                                                std::uint8_t Status);

// Amount of the payment (254 no payment), the sum of its lines that use its money (all kinds
// but Skonto, bank fee and commission; foreign half 0).
std::uint8_t HoleBetragZuZahlung(db::FbTransaction *Transaktion, std::int32_t ZahlungsID, TPreis &Betrag);
std::uint8_t HoleZugeordnetenBetragZuZahlung(db::FbTransaction *Transaktion, std::int32_t ZahlungsID, TPreis &Betrag);
// 0 amount not positive, 10 nothing assigned, 20 partly, 30 fully; the unassigned rest beside it
// (left as it was for a missing payment, which gives 0).
std::uint8_t ErmittleZuordnungsStatusZahlung(db::FbTransaction *Transaktion, std::int32_t ZahlungsID, double &NichtZugeordnet);
// 0 written, 254 held by another user, 253 no such payment, 255 ID not positive. State 10 also
// forgets the document's texts of a payment made from a document.
std::uint8_t ZuordnungsStatusZahlungSchreiben(db::FbTransaction *Transaktion, std::int32_t ZahlungsID, std::uint8_t Status,
                                              double NichtZugeordnet);
std::uint8_t ZuordnungsStatusZahlungAktualisieren(db::FbTransaction *Transaktion, std::int32_t ZahlungsID);

// The text of an amount kind (0 for anything unknown) and the ten kinds as pick list; 0.
QString BetragsArtZuText(std::int32_t BetragsArt);
std::int8_t BetragsArtenComboboxFuellen(ferolt::ui::PickItemList *Properties);

// Year and date range of all payments (extra condition: a program fragment); whole days round
// the dates to the day's start and end. No payments: four zeros (invalid dates). 0.
std::uint8_t HoleJahresBereichZahlungen(std::int16_t &ErsterJahr, std::int16_t &LetzterJahr, QDateTime &ErstesDatum,
                                        QDateTime &LetztesDatum, const QString &ZusatzBedingung, bool GanzeTage);
// Opens the report's cursor on the standard firm account's (else the credit offsets') payments of
// the period; dates not given mean the current year. The caller computes CURRENTBALANCE. 0.
std::uint8_t KontoBewegungenImZeitraumOeffnen(db::FbCursor &Cursor, QDateTime Von, QDateTime Bis);
// Income minus expenses of the account before the moment (credit offsets do not count).
double HoleKontoSaldoVorDatum(db::FbTransaction *Transaktion, std::int32_t KontoID, const QDateTime &Datum);
// The widest period the payments page sums over: every dated payment.
QDateTime ZahlungenFruehestesDatum();
QDateTime ZahlungenSpaetestesDatum();
// Income and expenses of the account in the period, with their unassigned parts; the widest
// period is read from the sums kept per account. 0.
std::uint8_t HoleZahlungsbestandSummen(db::FbTransaction *Transaktion, std::int32_t KontoID, TZahlungsbestandSummen &Summen,
                                       const QDateTime &Von, const QDateTime &Bis);
// The kept sums of the account's payments dated within the widest period, and their number (the
// page's rows of that period); true when its rows want merging.
bool HoleGehalteneKontosummen(db::FbTransaction *Transaktion, std::int32_t KontoID, TZahlungsbestandSummen &Summen,
                              qint64 &Anzahl);
// Merges the rows of the kept sums, each account's and type's into one.
void KontosummenZusammenfassen(db::FbConnection *Verbindung);

// The account's payments of a period as the payments page shows them: their number, their sums
// and the balance before the period, the same figures as the three read one by one.
struct TZeitraumZahlungen
{
    qint64 Anzahl = 0;
    TZahlungsbestandSummen Summen;
    double SaldoVor = 0;
};
TZeitraumZahlungen HoleZeitraumZahlungen(db::FbTransaction *Transaktion, std::int32_t KontoID, const QDateTime &Von,
                                         const QDateTime &Bis);

} // namespace ferolt::payments
