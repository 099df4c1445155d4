#pragma once

// Document processing routines of the editors: the price determination of one position, and
// the conversion of saved documents into their successors and into collective documents.
// installProcessingServices() makes the price determination the routine the document classes call.

#include "documents/model/PositionPriceHook.h"
#include "documents/model/uUN_VorgangsTypen.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyRecords.h"

#include <cstdint>
#include <map>
#include <memory>

namespace ferolt::documents { class PositionDocument; }

namespace ferolt::processing {

// Prices, discount, VAT code, purchase price and gross profit of one position, from the
// product's price row, the entered price and discount, the minimum-quantity surcharge, the VAT
// rate of the country and year and the currencies of price and document. Writes back only the
// discount (when reset) and, when the user decides so, the document's currency. 0; database
// errors pass to the caller.
std::uint8_t PositionsPreisErmitteln(db::FbTransaction *Transaktion, db::DataSet *KopfDaten, db::DataSet *PositionsDaten,
                                     documents::TWaehrungsbehandlungVorgaenge &WaehrungsEntscheidung,
                                     const QVariant &MehrwertSteuerCode, bool NettoPreise,
                                     bool PositionsWaehrungVerwenden, bool MwStTrotzBefreiung, bool NullPreisBeibehalten,
                                     bool RabattZuruecksetzen, double Rabatt, double Preis,
                                     documents::TPositionsPreisErgebnis &Ergebnis, TProduktPreistyp PreisTyp,
                                     documents::TStandardVorgangsPosition *Position, documents::TStandardVorgang *Vorgang);

// Installs what this library serves the lower ones (the model's price routine).
void installProcessingServices();

// The arguments every conversion and collective method takes, in this order; Liste is what the
// call hands back (the created documents, or the chosen sources of a collective document).
#define FEROLT_CONVERSION_METHOD(Methode, Liste, ListenName)                                                            \
    int Methode(db::FbTransaction *Transaktion, documents::TVorgangsVerarbeitungsAktion VorgangsVerarbeitungsAktion,    \
                std::int32_t VorgangsID, TUmwandlungsArt &UmwandlungsArt, documents::Liste &ListenName,                 \
                const documents::TErstellteVorgangsListe &BereistGesperrteVorgaenge,                                    \
                bool BearbeitungsOptionenNachUmwandlungAnzeigen, bool AufrufErfolgtAusUebersichtsListe);

// Turns a saved document into successor documents, fills collective documents and makes
// dunning letters from invoices and dunning letters. Everything is written in the caller's
// transaction, which the caller commits or rolls back; nothing is carried from one call to the
// next, and the document objects and record locks of a call end with it.
class TVorgangsUmwandlung
{
public:
    TVorgangsUmwandlung();
    ~TVorgangsUmwandlung();
    TVorgangsUmwandlung(const TVorgangsUmwandlung &) = delete;
    TVorgangsUmwandlung &operator=(const TVorgangsUmwandlung &) = delete;

    // Conversions of one source. -2 the options were cancelled; -100 a document linked with the
    // source is edited elsewhere; -1 the source cannot be loaded or no target was made; 0 every
    // target made saved (an invoice declined at the limit question counts as done); else the
    // status of the first failed save. ErstellteVorgaenge lists the saved targets in order.
    FEROLT_CONVERSION_METHOD(AngebotUmwandeln, TErstellteVorgangsListe, ErstellteVorgaenge)
    FEROLT_CONVERSION_METHOD(AuftragUmwandeln, TErstellteVorgangsListe, ErstellteVorgaenge)
    FEROLT_CONVERSION_METHOD(LieferscheinUmwandeln, TErstellteVorgangsListe, ErstellteVorgaenge)
    FEROLT_CONVERSION_METHOD(RechnungUmwandeln, TErstellteVorgangsListe, ErstellteVorgaenge)
    FEROLT_CONVERSION_METHOD(PreisanfrageUmwandeln, TErstellteVorgangsListe, ErstellteVorgaenge)
    FEROLT_CONVERSION_METHOD(BestellungUmwandeln, TErstellteVorgangsListe, ErstellteVorgaenge)

    // Collective documents: the chosen positions of chosen sources are appended to the saved
    // document VorgangsID. -2 cancelled; -1 nothing taken over (a source whose take-over fails
    // makes the whole call -1); else the status of the save.
    FEROLT_CONVERSION_METHOD(SammelAngebotErstellen, TVorgangsEintraege, AusgewaehlteQuellVorgaenge)
    FEROLT_CONVERSION_METHOD(SammelAuftragErstellen, TVorgangsEintraege, AusgewaehlteQuellVorgaenge)
    FEROLT_CONVERSION_METHOD(SammelLieferscheinErstellen, TVorgangsEintraege, AusgewaehlteQuellVorgaenge)
    FEROLT_CONVERSION_METHOD(SammelRechnungErstellen, TVorgangsEintraege, AusgewaehlteQuellVorgaenge)
    FEROLT_CONVERSION_METHOD(SammelGutschriftErstellen, TVorgangsEintraege, AusgewaehlteQuellVorgaenge)
    FEROLT_CONVERSION_METHOD(SammelPreisanfrageErstellen, TVorgangsEintraege, AusgewaehlteQuellVorgaenge)
    FEROLT_CONVERSION_METHOD(SammelBestellungErstellen, TVorgangsEintraege, AusgewaehlteQuellVorgaenge)

    // Dunning letters: the status of the new letter's save (ZielVorgangsID its ID once saved);
    // -1 without a dunning class, a source that cannot be loaded or (from an invoice) a failed
    // take-over; from a dunning letter a failed take-over gives its own code.
    int RechnungUmwandelnInMahnung(db::FbTransaction *Transaktion, std::int32_t VorgangsID, std::int32_t &ZielVorgangsID,
                                   const TMahnOptionen &MitMahnOptionen);
    int MahnungUmwandelnInNeueMahnung(db::FbTransaction *Transaktion, std::int32_t VorgangsID, std::int32_t &ZielVorgangsID,
                                      const TMahnOptionen &MitMahnOptionen);

private:
    struct Lauf;

    int VorgangUmwandeln(documents::TVorgangsArt QuellVorgangsArt, db::FbTransaction *Transaktion,
                         documents::TVorgangsVerarbeitungsAktion VorgangsVerarbeitungsAktion, std::int32_t VorgangsID,
                         TUmwandlungsArt &UmwandlungsArt, documents::TErstellteVorgangsListe &ErstellteVorgaenge,
                         const documents::TErstellteVorgangsListe &BereistGesperrteVorgaenge,
                         bool BearbeitungsOptionenNachUmwandlungAnzeigen, bool AufrufErfolgtAusUebersichtsListe);
    int SammelVorgangErstellen(documents::TVorgangsArt ZielVorgangsArt, db::FbTransaction *Transaktion,
                               documents::TVorgangsVerarbeitungsAktion VorgangsVerarbeitungsAktion, std::int32_t VorgangsID,
                               TUmwandlungsArt &UmwandlungsArt, documents::TVorgangsEintraege &AusgewaehlteQuellVorgaenge,
                               const documents::TErstellteVorgangsListe &BereistGesperrteVorgaenge,
                               bool BearbeitungsOptionenNachUmwandlungAnzeigen, bool AufrufErfolgtAusUebersichtsListe);
    int MahnungErstellen(db::FbTransaction *Transaktion, std::int32_t VorgangsID, std::int32_t &ZielVorgangsID,
                         const TMahnOptionen &MitMahnOptionen, bool AusMahnung);

    // The start of every run: chain positions, flags and lists cleared, the caller's open
    // documents copied, both chosen contacts reset to "not asked".
    void LaufVorbereiten(const documents::TErstellteVorgangsListe &BereistGesperrteVorgaenge);
    // The options dialog in the form of the stored action: 0 confirmed.
    std::uint8_t OptionenAbfragen();
    void VorgangsObjekteErzeugen();
    documents::PositionDocument *Objekt(documents::TVorgangsArt VorgangsArt) const;
    // Locks the documents linked with the source; false at the first one in use elsewhere.
    bool VerknuepfteVorgaengeSperren();
    void GesperrteVorgaengeFreigeben();
    // Writes the chain positions of the saved targets (kind -> ID): 0, 255 none, 254 failed.
    std::int8_t KettenPositionenSchreiben(const std::map<documents::TVorgangsArt, std::int32_t> &Gespeichert);

    db::FbTransaction *vuTransaktion = nullptr;
    documents::TVorgangsVerarbeitungsAktion vuVorgangsVerarbeitungsAktion = documents::vvaKeineAngabe;
    documents::TVorgangsArt vuQuellVorgang = documents::KeineVorgangsArt;
    documents::TVorgangsArt vuZielVorgang = documents::KeineVorgangsArt;
    std::int32_t vuQuellID = 0;
    documents::TVorgangskettenPositionen vuVorgangskettenPositionen;
    // The document objects of the run, one per kind.
    std::map<documents::TVorgangsArt, std::unique_ptr<documents::PositionDocument>> vuVorgaenge;
    TZuErzeugendeVorgaenge vuListeDerZuErzeugendenVorgaenge;
    documents::TVorgangsEintraege vuListeDerAusgewaehltenQuellVorgaenge;
    documents::TVorgangsEintraege vuListeDerVerknuepftenIDs;
    TUmwandlungsArt vuUmwandlungsArt = uaNurUmwandeln;
    bool vuBearbeitungsOptionenNachUmwandlungAnzeigen = false;
    documents::TErstellteVorgangsListe vuBereitsGesperrteVorgaenge;
    TKunde vuAusgewaehlterKundeBeiUmwandlungAusEKVorgaengen;
    TLieferant vuAusgewaehlterLieferantBeiUmwandlungAusVKVorgaengen;
    bool vuEK_VK_UmwandlungZulassen = false;
};

#undef FEROLT_CONVERSION_METHOD

// An amount in the amount format of the basic settings (the limit questions).
QString BetragNachGrundeinstellung(double Betrag);

} // namespace ferolt::processing
