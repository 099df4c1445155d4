#pragma once

// Stock is never a counter: it is the sum of the stock journal MOV_STOCK_RECORDS. These are the
// bookings of delivery notes, inventories and goods receipts, their undo, the delivery state of
// purchase orders and the stock queries. Every routine works in the caller's transaction and
// never commits or rolls back; database errors reach the caller, which rolls back.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyRecords.h"
#include "documents/model/StockKindLists.h"
#include "documents/model/uUN_VorgangsTypen.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <cstdint>

class TFO_HauptdatenModulDM;
namespace db { class DataSet; class FbTransaction; }

namespace ferolt::processing {

// One booking on its way between dialogs and the journal.
struct TWarenbuchung
{
    std::int32_t ID = 0;
    std::int32_t ProduktID = 0;
    QDateTime BuchungsDatum;
    TBestandsAenderungsTyp BuchungsTyp = tbaetKeineAngabe;
    std::int32_t LagerortIDQuelle = 1;
    std::int32_t LagerortIDZiel = 1;
    std::int32_t InventurPosID = 0;
    std::int32_t BestellPosID = 0;
    std::int32_t LieferscheinPosID = 0;
    std::int32_t RechnungsPosID = 0;
    std::int32_t VorgangskettenID = 0;
    documents::TVorgangsArt VorgangsArt = documents::KeineVorgangsArt;
    std::int32_t VorgangsID = 0;
    double Anzahl = 0;
    double ResultierendeAnzahl = 0;
    QString Anmerkungen;
    bool Bestandsfuehrungsrelevant = false;
};
using TWarenbuchungen = QList<TWarenbuchung>;

// Delivery state of a purchase order (PURCHASE_ORDER_DELIVERYSTATE).
enum TLieferStatus : std::uint8_t { tlsOffen = 10, tlsTeilweiseGeliefert = 20, tlsVollstaendigGeliefert = 30, tlsInPruefung = 40 };

// The main data module whose pools the routines borrow; raises when there is none.
TFO_HauptdatenModulDM &hauptdatenModul();

void InitialisiereWarenbuchung(TWarenbuchung &Warenbuchung);

// The stock of a product in a storage area: rows counting for stock, without the rows of the
// given position (of a delivery note 2, invoice 3, purchase order 7 or inventory 10) and without
// the given row; with a valid time limit only rows edited up to then.
double ErmittleLagerbestand(db::FbTransaction *Transaktion, std::int32_t ProduktID, std::int32_t LagerortID,
                            std::int32_t AuszulassendePositionsID, documents::TVorgangsArt VorgangsArt,
                            std::int32_t AuszulassendeID, const QDateTime &Zeitgrenze = QDateTime());
// 0.
std::int8_t HoleBestandsInformationen(db::FbTransaction *Transaktion, std::int32_t ProduktID,
                                      TBestandsInformationen &Informationen);
// The figures a caller may ask for; each is a sum over its rows, and what is not asked for stays 0.
enum TBestandsZahlen : std::uint8_t {
    bzAufLager = 1,   // GesamtAufLager
    bzReserviert = 2, // GesamtReserviert
    bzBestellt = 4,   // GesamtBestellt
    bzVorgemerkt = 8, // GesamtVorgemerkt
    bzVerfuegbar = bzAufLager | bzReserviert, // GesamtVerfuegbar is worked out of both
    bzAlle = bzVerfuegbar | bzBestellt | bzVorgemerkt,
};
// The same for many products at once, one statement for all of them (a product without
// rows gets zeros); 0.
std::int8_t HoleBestandsInformationen(db::FbTransaction *Transaktion, const QList<std::int32_t> &ProduktIDs,
                                      QHash<std::int32_t, TBestandsInformationen> &Informationen, std::uint8_t Zahlen = bzAlle);
// The figures of Zahlen as columns of a select whose rows name a product by the column
// ProduktSpalte (a subselect of each figure's view, run only where Wenn holds when given), so a
// caller reads them with its own row; BestandsZahlenLesen takes them from its column Ab on.
QString BestandsZahlenSpalten(const QString &ProduktSpalte, std::uint8_t Zahlen, const QString &Wenn = {});
TBestandsInformationen BestandsZahlenLesen(db::DataSet &Zeile, int Ab, std::uint8_t Zahlen);
// The stock values of all stock-kept products at purchase and at sale valuation; 0.
std::int8_t ErmittleLagerwert(db::FbTransaction *Transaktion, double &EinkaufsWert, double &VerkaufsWert);

// The rows of a closed inventory's differences; 0.
std::int8_t InventurdifferenzenBuchen(db::FbTransaction *Transaktion, std::int32_t InventurID);
// One row per stock-kept position of the delivery note, updated in place when saved again; rows
// of positions no longer booked go. 0.
std::int8_t WarenbuchungenZuLieferscheinSchreiben(db::FbTransaction *Transaktion, std::int32_t LieferscheinID);
// Goods receipts: 0 written, -1 an empty list (nothing written), 254 the delivery state of the
// purchase order could not be stored (the caller rolls back).
int WarenbuchungenSchreiben(db::FbTransaction *Transaktion, const TWarenbuchungen &Warenbuchungen,
                            bool PositionsUndKopfdatenSchreiben, const documents::TPositionsLieferdatenListe &Lieferdaten,
                            TLieferStatus NeuerLieferStatus);
// Undoes goods receipts (an empty list: all of the document): 0, or 254 when a row stayed
// because another user holds it (then neither positions nor header are reset).
std::uint8_t WareneingangZuruecksetzen(db::FbTransaction *Transaktion, std::int32_t VorgangsID,
                                       documents::TVorgangsArt VorgangsArt, bool PositionenZuruecksetzen,
                                       const TWarenbuchungen &Warenbuchungen);
// The SQL condition "described in at least one language" of a position (alias with its dot, or
// empty): a description with a character other than a blank.
QString BeschriebenePositionBedingung(const QString &Alias);
TLieferStatus ErmittleBestellungsLieferstatus(db::FbTransaction *Transaktion, std::int32_t BestellungsID);
// 0 stored, 254 not stored (the header is held by another user or the update failed).
std::uint8_t BestellungsLieferstatusSetzen(db::FbTransaction *Transaktion, std::int32_t BestellungsID, TLieferStatus Status);
bool WarenbuchungenZuVorgangVorhanden(db::FbTransaction *Transaktion, documents::TVorgangsArt VorgangsArt,
                                      std::int32_t VorgangsID);

// The pick lists of booking kinds and demand-generation kinds live with the document model,
// where the product editor reaches them too.
using documents::BedarfsgenerierungsArtenFuellen;
using documents::BuchungsArtenFuellen;
using documents::BuchungsVorgangsArtenFuellen;
using documents::LagerorteFuellen;

} // namespace ferolt::processing
