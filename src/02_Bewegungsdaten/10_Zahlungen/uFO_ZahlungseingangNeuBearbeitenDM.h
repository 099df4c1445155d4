#pragma once

// The data of the payment editor: one payment received or paid out (its header in memory, written
// to MOV_PAYMENTS whenever a line needs it and on saving), its lines, the open invoices and credit
// notes it may be split over, and the sums that decide its assignment state. Everything is
// written in one transaction (the caller's, or one of its own) that the entry procedures keep or
// undo as a whole.

#include "uUN_ZahlungsEingaenge.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyRecords.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_FormularRoutinen.h"

#include <QDateTime>
#include <QList>
#include <memory>

namespace ferolt::payments {

// The transaction of a payment window: the caller's under a savepoint (a read-only one as it
// is), else a snapshot transaction of its own. Beenden keeps or undoes what the window wrote and
// leaves no savepoint behind.
class TZahlungsTransaktion
{
public:
    TZahlungsTransaktion(db::FbTransaction *Aufrufer, const QString &Sicherungspunkt);
    ~TZahlungsTransaktion();
    db::FbTransaction *get() const;
    void Beenden(bool Behalten);

private:
    db::FbTransaction *m_aufrufer = nullptr;
    std::unique_ptr<db::FbTransaction> m_eigene;
    QString m_punkt;
    bool m_offen = true;
};

// The header as the editor holds it.
struct TZahlungseingangKopf
{
    std::int32_t ID = 0; // 0: not yet written
    std::int32_t Typ = ztEinnahme;
    std::int32_t Kategorie = 0;
    std::int32_t KontoID = 0;
    std::int32_t BenutzerID = 0;
    std::uint8_t Zustand = zsNichtZugeordnet;
    bool BetragGesetzt = true; // AMOUNT_LC not null
    double Betrag = 0;
    double NichtZugeordnet = 0;
    double Wechselkurs = 1;
    QDateTime Datum;
    QString Belegnummer, Empfaenger, Text;
};

// One line of the payment with its document's number and names.
struct TZahlungseingangPosition
{
    std::int32_t ID = 0, BetragArt = 0, Zahlungsbedingung = 0, RechnungsID = 0, GutschriftsID = 0, KontaktID = 0;
    double Betrag = 0;
    QDateTime Datum;
    QString BenutzerName, Anmerkungen, RechnungsNummer, RechnungName1, RechnungName2, GutschriftsNummer, GutschriftName1,
        GutschriftName2;
};

// One open invoice or credit note of the lists.
struct TOffenerZahlungsVorgang
{
    TZuordnungsvorgangFuerZahlungen Vorgang;
    QString Name1, Name2;
    QDate Faellig, SkontoBis;
    std::int32_t UmwandlungsStatus = 0; // PROCESS_STATE_CREDITS of an invoice
};

class TFO_ZahlungseingangNeuBearbeitenDM
{
public:
    explicit TFO_ZahlungseingangNeuBearbeitenDM(db::FbTransaction *Transaktion);

    db::FbTransaction *Transaktion = nullptr;
    bool priv_NeueZahlung = false;
    bool DatenWurdenGeaendert = false;
    bool SchreibschutzAktiv = false;
    TSteuerElementFeldNamenZuOrdnung SteuerElementZuordnung;
    TBankkontoTyp pub_BankkontoTyp = bktKeineAngabe;
    std::int32_t pub_BankkontoID = 0;
    double pub_SummeDerZahlungspositionen = 0;
    double pub_NichtZugeordneterBetragDerZahlung = 0;
    TZahlung pub_Zahlungsrecord;

    TZahlungseingangKopf Kopf;
    QList<TZahlungseingangPosition> Positionen;
    QList<TOffenerZahlungsVorgang> OffeneVorgaenge;
    TVorgangsArt OffeneVorgaengeArt = -1; // 3 invoices, 4 credit notes, -1 none open

    // The initial values of a new payment on the account.
    void NeuAnlegen(std::int32_t KontoID, TBankkontoTyp KontoTyp);
    // Reads the payment and its lines; false when it is not there.
    bool Oeffnen(std::int32_t ZahlungsID);
    // A change of the header by the user or an action.
    void KopfGeaendert();
    // Writes the header (the first time with a new ID): AMOUNT_FC follows AMOUNT_LC and the
    // payment never goes with a document.
    void KopfPosten();
    // The header dialog's fields only (amount, voucher, date, payer, clerk, text) with the rest,
    // state and foreign amount that follow from them; stamped even when nothing changed.
    void KopfFelderPosten();

    // The error field, empty when the header may be saved; stamps the editing user.
    QString DatensatzPruefung();
    void pub_AusgangsrechnungenHolen();
    void pub_GutschriftenHolen();
    void OffeneVorgaengeAktualisieren();
    // Assigned sum (all kinds but Skonto, bank fee and commission) and rest, both in cents, and
    // the header's rest and state from them.
    void pub_RelevanteBetraegeDerZahlungErmitteln();
    // The header is written first; the lines of the options for the document and its state. The
    // payment ID, above 0 when lines were written.
    std::int32_t pub_ZahlungsrecordFuellenUndZahlungEintragen(const TZuordnungsvorgangFuerZahlungen &Vorgang,
                                                              const TZahlungsZuordnungsOptionen &Optionen);
    void pub_ZahlungspositionenAktualisieren();
    void pub_ZahlungskopfZuruecksetzen(bool KategorieZuruecksetzen);
    bool pub_ExisitiertBereitsEinePositionZuVorgangsIDUndZurAktuellenZahlung(std::int32_t VorgangsID, TVorgangsArt Art) const;
    // 0 deleted, 254 the user said no to the delete question.
    std::uint8_t pub_ExistierendePositionenZuVorgangsIDLoeschen(std::int32_t VorgangsID, TVorgangsArt Art, bool Nachfragen);
    std::uint8_t pub_ExistierendePositionLoeschen(std::int32_t PositionsID, bool MeldungAnzeigen);
    bool pub_ExisitiertBereitsEinePositionZuKundenIDUndZurAktuellenZahlung(std::int32_t KundenID) const;
    std::uint8_t pub_ExistierendePositionenZuKundenIDLoeschen(std::int32_t KundenID, bool MeldungAnzeigen);
    // "Vorname Name" of the customer, with ", Nr.: number" when asked.
    static QString pub_ReferenzBezeichnungAusKundenrecordZusammensetzen(const TKunde &Kunde, bool MitKontaktnummer);
    // The payer a document gives a payment ("Empfänger / Auftraggeber") from its two name lines.
    static QString EmpfaengerAusNamen(const QString &Name1, const QString &Name2);
    // The amount kinds that do not use the payment's money.
    static bool ZaehltZumZugeordnetenBetrag(std::int32_t BetragArt);

private:
    void loeschen(const QString &Bedingung, std::int32_t a, std::int32_t b, std::int32_t c);
    int anzahl(const QString &Bedingung, std::int32_t a, std::int32_t b, std::int32_t c) const;
};

} // namespace ferolt::payments
