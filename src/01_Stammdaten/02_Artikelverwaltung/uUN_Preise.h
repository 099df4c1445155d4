#pragma once

// The price model: one price row as it travels between the parts of the program, the lookup
// that finds the price of a product for a document position, the VAT rate of a price, the
// readers of single, cheapest and average prices, and a selection of price rows that is merged
// into the prices of one or several products. Every routine works on the caller's transaction
// (none: the main transaction) and commits nothing.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"

#include <QList>
#include <cstdint>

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
// the highest tier not above the quantity, then the lower ID. PreisID -1 when none holds.
void HolePreisZuProduktIDUndKontaktID(db::FbTransaction *Transaktion, std::uint8_t Preistyp, std::int32_t ProduktID,
                                      std::int32_t KontaktID, double Menge, bool OhneMehrwertSteuer,
                                      TPreisZeile &PreisZeile);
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
    bool ppPreisZeilenGeholt = false;
    TPreisSpeicherModus ppPreisSpeicherModus = psmUeberschreiben;
    std::int32_t ppPreislistenID = 0;
};

} // namespace ferolt::products
