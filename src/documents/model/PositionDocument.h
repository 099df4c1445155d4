#pragma once

// The family of the document classes with positions (quote to price request): reading head and
// positions, drawing and writing the number, saving, restoring the stored version, removing
// deleted positions and the reset, written once and driven by the kind's traits. A kind's class
// adds its own columns and fields through the hooks below.

#include "uUN_StandardVorgang.h"

#include <cstdint>
#include <memory>

namespace db { class DataSet; }
struct TKunde;
struct TLieferant;

namespace ferolt::documents {

struct DocumentKindTraits;

class PositionDocument : public TStandardVorgang
{
public:
    ~PositionDocument() override;

    // Deletes the stored positions of the document that the list no longer holds. 0, or 254
    // for an ID below 1.
    std::uint8_t EntferntePositionenLoeschen(std::int32_t VorgangsID) override;
    // 0; -12 ID below 1 (nothing changes); -11 or -13 no head row; -21 no positions (the head
    // has been read, the list is unchanged).
    std::int8_t HoleDaten(std::int32_t AktuelleVorgangsID) override;
    // The same with the head taken from the current row of `Kopf` and the positions from
    // `Positionen` from its current row on: the stored rows of the document, read already, the
    // positions all of them in the order of place and ID (the walk ends after it).
    std::int8_t HoleDaten(std::int32_t AktuelleVorgangsID, db::DataSet &Kopf, db::DataSet &Positionen);
    // Its two steps one by one (the positions may follow later from rows kept as they were
    // read): the head (0, -12, -11 or -13) and the positions (0, -22 or -21).
    std::int8_t HoleKopfDaten(std::int32_t AktuelleVorgangsID, db::DataSet &Kopf);
    std::int8_t HolePositionsDaten(std::int32_t AktuelleVorgangsID, db::DataSet &Positionen);
    // Draws the kind's next number into VorgangsNummer; with NummerWarBereitsVergeben the
    // number just found taken is skipped; with NeueNummerSpeichern the number is booked. 0.
    std::int8_t HoleNeueVorgangsNummer(bool NeueNummerSpeichern, bool NummerWarBereitsVergeben) override;
    // Inserts the document as a new stored one: 0, or negative (-10/-11 head, -2x positions,
    // -3x follow-up step); a failed save leaves nothing of it behind.
    std::int32_t VorgangSpeichern(bool KopfDatenSpeichern) override;
    std::int8_t VorgangZuruecksetzen() override;
    // Writes head and positions back over the stored rows as they were read, every column with
    // its value or NULL, re-creating deleted positions with their IDs and deleting positions
    // added since: 0 or negative as VorgangSpeichern (-11 also when nothing was read).
    std::int8_t GespeicherteVersionWiederherstellen() override;
    // The rows as read handed over to be freed beside the caller, when no restore can follow.
    void GeleseneZeilenFreigeben();

    std::uint8_t TextvariablenErsetzen() { return TextvariablenErsetzenZuVorgangsArt(m_art); }
    TVorgangsArt VorgangsArt() const { return m_art; }
    const DocumentKindTraits &Traits() const { return *m_traits; }
    // Appends a new, initialised position of the kind's class; its index.
    int NeuePositionAnhaengen();

    // Taking positions over in a conversion. Copies a position into a target that belongs to no
    // document yet (IDs -1, no number): 0, or 254 without one of them.
    static std::uint8_t PositionsDatenUebernehmen(const TStandardVorgangsPosition *Quelle, TStandardVorgangsPosition *Ziel);
    // The product's assignment to the contact: minimum quantity, delivery period (into the
    // record), VAT and unit, the contact's number and the texts it fills. 0 taken; 1 no
    // assignment, contact or product (the standard VAT code when an ID is missing); 254 no source.
    std::uint8_t ProduktKontaktDatenUebernehmen(const TStandardVorgang *Quelle, std::int32_t KontaktID,
                                                TProduktKontaktKonditionen &Konditionen, TStandardVorgangsPosition &Ziel,
                                                std::int32_t ProduktID);
    // The product's master data: VAT, unit, number and all ten descriptions. 0, 1, 254 as above.
    std::uint8_t ProduktDatenUebernehmen(const TStandardVorgang *Quelle, std::int32_t ProduktID, TStandardVorgangsPosition &Ziel);
    // Prices the position anew for this document through the price determination; without
    // one (or when it fails) the position keeps its prices. 0.
    std::uint8_t PositionsPreisNeuErmitteln(TStandardVorgangsPosition &Ziel, TProduktPreistyp PreisTyp);
    // The positions from Ab on in a document currency of rate Kurs, from their own-currency
    // amounts: a collective document keeps its currency, which its sources need not share.
    void PositionenInVorgangswaehrung(int Ab, double Kurs);

    // Fills this new document from the source in a conversion: head and condition texts, and
    // one position per chain entry of this kind (its target position ID entered into the
    // entry). Kunde (sales targets) or Lieferant (purchase targets) is the contact chosen in the
    // run: ID -1111 not asked yet, 0 asked and none. 0; 254 no source; -21 no position taken.
    std::int8_t UebernehmeDatenAusVorgang(const TStandardVorgang *AktuellerVorgang,
                                          TVorgangskettenPositionen &VorgangskettenPositionen, TKunde *Kunde,
                                          TLieferant *Lieferant);

protected:
    PositionDocument(db::FbTransaction *Transaktion, TVorgangsArt VorgangsArt);

    // The contact's address of kind Art becomes the document's address; without one, a current
    // address of kind Ersetzen gives way to the main address. -1 taken; -2 no contact; -3 the
    // current address stays; -4 no main address to take (the address stays).
    std::int8_t AnschriftNachArtSetzen(TAnschriftTyp Art, TAnschriftTyp Ersetzen);
    // The contact's person of kind Art becomes the document's person; without one it stays.
    void AnsprechpartnerNachArtSetzen(TAnschriftTyp Art);

    // The kind's columns of a head row (read from the cursor's row; written into a row in
    // edit or insert state, Neu for an inserted one).
    virtual void kindHeadRead(db::DataSet &Zeile) = 0;
    virtual void kindHeadWrite(db::DataSet &Zeile, bool Neu) = 0;
    virtual void kindPositionRead(db::DataSet &Zeile, TStandardVorgangsPosition &Position) = 0;
    virtual void kindPositionWrite(db::DataSet &Zeile, const TStandardVorgangsPosition &Position) = 0;
    virtual std::unique_ptr<TStandardVorgangsPosition> kindNewPosition() const = 0;
    // The kind's fields of the reset, after the common head fields.
    virtual void kindReset() = 0;
    // After head and positions of a new document are stored: 0 or the step's status.
    virtual std::uint8_t kindAfterSave() { return 0; }
    // Whether the positions are renumbered after they are written.
    virtual bool kindRenumbers() const { return false; }
    // The status of a missing head row: 255 or 253.
    virtual std::uint8_t kindHeadMissing() const { return 255; }

    std::uint8_t KopfDatensatzLesen(std::int32_t VorgangsID);
    std::uint8_t KopfDatensatzLesen(std::int32_t VorgangsID, db::DataSet &Zeile);
    std::uint8_t PositionsDatensaetzeLesen(std::int32_t VorgangsID);
    std::uint8_t PositionsDatensaetzeLesen(std::int32_t VorgangsID, db::DataSet &Zeilen);
    // Insert the head and the positions as new rows; the head gives the document ID, -1 when it
    // or its number could not be written.
    std::int32_t KopfDatensatzSchreiben();
    std::uint8_t PositionsDatensaetzeSchreiben();
    void FelderZuruecksetzen();

private:
    void kopfUebernehmen(const PositionDocument &Quelle, TKunde *Kunde, TLieferant *Lieferant);
    std::uint8_t positionenUebernehmen(const PositionDocument &Quelle, TVorgangskettenPositionen &Ketten);
    void standardTexteLaden();
    std::uint8_t nummerSchreiben();
    void positionenNeuNummerieren();

    TVorgangsArt m_art;
    const DocumentKindTraits *m_traits;
    struct GeleseneZeilen;
    std::unique_ptr<GeleseneZeilen> m_gelesen;
};

// Draws the next number of the kind's default rule into the document's number; with
// NummerWarBereitsVergeben the number just found taken is skipped; with NeueNummerSpeichern it is
// booked for the document's ID.
void NaechsteVorgangsNummerZiehen(TStandardVorgang &Vorgang, TNummernKreisArt Art, bool NeueNummerSpeichern,
                                  bool NummerWarBereitsVergeben);
// Draws the document's number and writes it into its stored head row, drawing the next one while
// another document or workstation holds it, at most Versuche times: 0 written; 1 every number
// tried was taken; 255 the write failed otherwise (Fehlertext says why).
std::uint8_t VorgangsNummerSchreiben(TStandardVorgang &Vorgang, const DocumentKindTraits &Traits, int Versuche,
                                     QString *Fehlertext = nullptr);

// Column helpers of the kinds' classes: a date column NULL for an invalid date; a flag -1/0.
void DatumSchreiben(db::DataSet &Zeile, const QString &Spalte, const QDateTime &Datum);
void FlagSchreiben(db::DataSet &Zeile, const QString &Spalte, bool Wert);
bool FlagLesen(db::DataSet &Zeile, const QString &Spalte);
void BankDatenSchreiben(db::DataSet &Zeile, const TVorgangBankDaten &BankDaten);

} // namespace ferolt::documents
