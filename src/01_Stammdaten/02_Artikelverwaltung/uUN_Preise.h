#pragma once

// The price model: one price row as it travels between the parts of the program, the lookup
// that finds the price of a product for a document position, the VAT rate of a price, the
// readers of single, cheapest and average prices, and a selection of price rows that is merged
// into the prices of one or several products. Every routine works on the caller's transaction
// (none: the main transaction) and commits nothing.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyConstants.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"

#include <QDateTime>
#include <QList>
#include <cstdint>
#include <memory>

namespace db {
class DataSet;
class FbTransaction;
}

namespace ferolt::products {

struct TPreisZeile
{
    std::int32_t PreisID = -1;
    std::int32_t ProduktID = -1;
    std::int32_t PreisGueltigFuerKontaktID = -1;
    std::int32_t Waehrung = -1;
    std::int32_t PreisGehoertZuPreisListenID = -1;
    double PreisGueltigAbMenge = 0.0;
    double PreisNetto = 0.0;
    double PreisBrutto = 0.0;
    double Rabatt = 0.0;
    double Rohertrag = 0.0;
    bool IstAusgewaehlt = false;
    std::uint8_t MehrwertSteuerCode = 0;
    float MehrwertSteuerSatz = 0.0f;
};
using TPreisZeilen = QList<TPreisZeile>;

enum TPreisSpeicherModus : std::uint8_t { psmUeberschreiben, psmAnhaengen };

void PreisZeileInitialisieren(TPreisZeile &PreisZeile);

// The list to search in: the contact's own list when it holds a matching row, else the default
// list of the price type, else its system list; 0 when there is none.
std::int32_t PreislisteZuKontaktErmitteln(db::FbTransaction *Transaktion, std::uint8_t Preistyp, std::int32_t KontaktID,
                                          std::int32_t ProduktID, double Menge);
// The first matching row: list before list 0, the contact's own row before the row for all,
// the highest tier not above the quantity, then the row in Waehrung (0: none wanted), then the
// lower ID. PreisID -1 when none holds.
void HolePreisZuProduktIDUndKontaktID(db::FbTransaction *Transaktion, std::uint8_t Preistyp, std::int32_t ProduktID,
                                      std::int32_t KontaktID, double Menge, bool OhneMehrwertSteuer,
                                      TPreisZeile &PreisZeile, std::int32_t Waehrung = 0);
// The purchase price a sale of the product is measured against, net in the base currency: the
// row of the supplier (LieferantID above 0) or for every supplier that the lookup finds, else the
// product's default purchase price (negative: the cheapest of several). 0 when there is none.
double EinkaufsPreisZuProduktErmitteln(db::FbTransaction *Transaktion, std::int32_t ProduktID,
                                       std::int32_t LieferantID, double Menge);
// Sales: the product's code in the firm's country; purchase: the code of the supplier's
// assignment in the supplier's country (0 for a contact below 1). Codes outside 1 to 4 give 0.
double MehrwertSteuerSatzZuPreisErmitteln(db::FbTransaction *Transaktion, std::uint8_t Preistyp, std::int32_t ProduktID,
                                          std::int32_t KontaktID);
// 0 read, 255 no such row or ID not positive.
std::uint8_t PreisZeileZuPreisIDHolen(db::FbTransaction *Transaktion, std::int32_t PreisID, TPreisZeile &PreisZeile);
// The number of rows of the list; the row is filled only when it is exactly one.
int PreisZuPreislisteHolen(db::FbTransaction *Transaktion, std::uint8_t Preistyp, std::int32_t ProduktID,
                           std::int32_t PreislistenID, TPreisZeile &PreisZeile);
// 0 done, 254 no price row, 1 product ID not positive or price type 0. Each row counts in the
// base currency by its own currency's rate.
std::uint8_t GuenstigstenPreisErmitteln(db::FbTransaction *Transaktion, std::int32_t ProduktID, std::uint8_t Preistyp,
                                        std::uint8_t Nachkommastellen, bool MitRabatt, TPreisZeile &PreisZeile);
// 0 done, 254 no purchase price row.
std::uint8_t DurchschnittlichenEinkaufspreisErmitteln(db::FbTransaction *Transaktion, std::int32_t ProduktID,
                                                      TPreisZeile &PreisZeile, bool MitRabatt);

inline const QString MeldungPreiseSpeichern = QStringLiteral("Fehler beim Speichern der Preise aufgetreten. [%s]");

// A selection of price rows made in a dialog, saved into the list PreisListe of products.
class TProduktPreise
{
public:
    // 0 done, 254 no table. Takes the rows whose SELECTED is true.
    int PreisAuswahlAusDatasetUebernehmen(db::DataSet *AktuelleMemTable);
    bool SindPreiseAusUnterschiedlichenPreisListenAusgewaehlt() const;
    // 0 saved; 253 when a row could not be posted (the message was shown; the caller rolls back).
    // A negative rate takes each row's own VAT rate for the gross price.
    int PreisAuswahlFuerProduktSpeichern(db::FbTransaction *Transaktion, TProduktPreistyp Preistyp,
                                                 std::int32_t ProduktID, double MehrwertSteuerSatz);
    // The same for every product of the list, each row with its own gross price.
    int PreisAuswahlFuerProdukteSpeichern(db::FbTransaction *Transaktion, TProduktPreistyp Preistyp,
                                                  const QList<std::int32_t> &ProduktIDListe);

    bool PreiseVorhanden() const { return !ppPreisZeilenListe.isEmpty(); }
    std::int32_t PreisListe() const { return ppPreislistenID; }
    void setPreisListe(std::int32_t id) { ppPreislistenID = id; }
    const TPreisZeilen &PreisZeilen() const { return ppPreisZeilenListe; }
    TPreisSpeicherModus PreisSpeicherModus() const { return ppPreisSpeicherModus; }

private:
    int speichern(db::FbTransaction *Transaktion, TProduktPreistyp Preistyp, std::int32_t ProduktID,
                          bool einProdukt, double MehrwertSteuerSatz);

    TPreisZeilen ppPreisZeilenListe;
    TPreisSpeicherModus ppPreisSpeicherModus = psmUeberschreiben;
    std::int32_t ppPreislistenID = 0;
};

// One copied purchase price: its old and its new row.
struct TPreisIDs
{
    std::int32_t PreisIDAlt = 0;
    std::int32_t PreisIDNeu = 0;
};
using TPreisIDListe = QList<TPreisIDs>;

// The derived price data. A row whose post still fails after its retries is left (its message
// shown) and the routines go on with the next one; they end with 253 then, so a caller that must
// be whole (the product copy) rolls back instead of being told that everything was written.

// One history row per price and change day (the discounted price when asked), a new one only
// when the net price changed. 0 done, 254 no price row matched, 253 a row could not be posted
// (its message shown, the other rows written).
std::uint8_t PreisHistorieSchreiben(db::FbTransaction *Transaktion, std::int32_t ProduktID, std::int32_t KontaktID,
                                    bool MitRabatt);
// Gross sales prices from the net ones at the product's current VAT rate, for rows last edited
// before Datum. 0 done, 253 a row could not be posted (the others written).
std::uint8_t PreiseNachMwStSatzAenderungBerechnen(db::FbTransaction *Transaktion, const TDatensatzIDs &ProduktIDs,
                                                  bool OhneFortschrittsAnzeige, const QDateTime &Datum);
// DEFAULTPURCHASEPRICE and DEFAULTSALEPRICE of the products (all for an empty list): null for
// none, the cheapest net in the base currency, negative for several. 0 done, 253 a row could not
// be posted (the others written).
std::uint8_t StandardPreiseEintragen(db::FbTransaction *Transaktion, const TDatensatzIDs &ProduktIDs, bool OhneFortschrittsAnzeige);
// Whether a price row uses the currency; false for the base currency and below.
bool PreiseInWaehrungVorhanden(db::FbTransaction *Transaktion, std::int32_t WaehrungsID);
// Every calculation whose sales row is in a foreign currency or that reads a foreign purchase
// row: its price ID (each once) and the products concerned. WaehrungsID does not narrow it. 0.
std::uint8_t VKPreisKalkulationenInFremdwaehrungErmitteln(db::FbTransaction *Transaktion, std::int32_t WaehrungsID,
                                                         TDatensatzIDs &PreisIDs, TDatensatzIDs &ProduktIDs);

// The valuation prices of stock-kept products for one inventory run: each source is read once
// and every product answered from what was read.
class TBestandsBewertungsPreise
{
public:
    explicit TBestandsBewertungsPreise(db::FbTransaction *Transaktion);
    ~TBestandsBewertungsPreise();
    TBestandsBewertungsPreise(const TBestandsBewertungsPreise &) = delete;
    TBestandsBewertungsPreise &operator=(const TBestandsBewertungsPreise &) = delete;

    // 0 done (the price in EKBewertungspreis / VKBewertungspreis), -1 the kind cannot be
    // computed (individual price, landed cost).
    std::int8_t ErmittleEKBewertungspreis(std::int32_t ProduktID, bool StoredProcedureNutzen);
    std::int8_t ErmittleVKBewertungspreis(std::int32_t ProduktID, bool StoredProcedureNutzen);

    double EKBewertungspreis() const { return bbpEKBewertungspreis; }
    double VKBewertungspreis() const { return bbpVKBewertungspreis; }
    TBestandsEKBewertungsArt BestandsEKBewertungsArt() const { return bbpBestandsEKBewertungsArt; }
    TBestandsVKBewertungsArt BestandsVKBewertungsArt() const { return bbpBestandsVKBewertungsArt; }

private:
    struct Daten;
    std::int8_t ermitteln(std::int32_t ProduktID, bool StoredProcedureNutzen, bool Einkauf, double &Preis);

    db::FbTransaction *bbpZuVerwendendeTransaktion;
    std::unique_ptr<Daten> d;
    TBestandsEKBewertungsArt bbpBestandsEKBewertungsArt = bekbaKeineAngabe;
    TBestandsVKBewertungsArt bbpBestandsVKBewertungsArt = bvkbaKeineAngabe;
    double bbpEKBewertungspreisAnteil = 0.0;
    double bbpVKBewertungspreisAnteil = 0.0;
    double bbpEKBewertungspreis = 0.0;
    double bbpVKBewertungspreis = 0.0;
};

} // namespace ferolt::products
