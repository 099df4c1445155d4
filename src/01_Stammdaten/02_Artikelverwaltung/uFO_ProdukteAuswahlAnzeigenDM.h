#pragma once

// The data behind the product pick: the active products a calling kind may choose from (sale
// or purchase products, a product type left out), or the stock-kept products of a storage
// area. It reads only. The pick window and its docked form in a position grid work on it.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"

#include <QObject>
#include <cstdint>
#include <memory>

namespace db {
class FbQuery;
class FbTransaction;
}

namespace ferolt::products {

class TFO_ProdukteAuswahlAnzeigen01;

class TFO_ProdukteAuswahlAnzeigenDM : public QObject
{
    Q_OBJECT
public:
    explicit TFO_ProdukteAuswahlAnzeigenDM(QObject *parent = nullptr);
    ~TFO_ProdukteAuswahlAnzeigenDM() override;

    std::unique_ptr<db::FbTransaction> IB_TransactionProdukte;
    std::unique_ptr<db::FbQuery> IBOQueryProdukte;
    std::unique_ptr<db::FbQuery> IBOQueryBestandsgefuehrteProdukte;

    bool pub_AnzeigeImGrid = false;
    std::int32_t pub_FensterBreite = 500;
    std::int32_t pub_FensterHoehe = 300;
    TDatenArt pub_AufrufDatenart = daKeineAngabe;
    TSprache pub_Sprache = spDeutsch;

    // Both queries on the caller's transaction, else on the module's read-only snapshot.
    void AbfragenTransaktionZuweisen(db::FbTransaction *Transaktion);
    // 0, or 254 when the statement could not be prepared (nothing is passed on).
    int ProduktAbfrageVorbereiten(TDatenArt Datenart, std::uint8_t ProduktTypAusschluss, std::int32_t LagerortID);
    // The query the calling kind shows (the stock-kept products for stock bookings).
    db::FbQuery &AktuelleAbfrage() const;
    void FrischeSichtBeginnen();
    // The product of the query's current row (PRODUCTID for stock bookings); 0 without a row.
    std::int32_t AktuelleProduktID() const;
    // Creates the form; modal: shows it, frees it and returns its modal result; else keeps it
    // (in Formular) and returns 0.
    int AuswahlFormularAnzeigen(bool Modal);
    TFO_ProdukteAuswahlAnzeigen01 *Formular = nullptr;

private:
    TDatenArt m_datenart = daKeineAngabe;
};

// The modal pick. 1 confirmed (ProduktID set), 2 ended otherwise or confirmed a row without a
// product, 0 when the list could not be prepared (no dialog).
std::uint8_t ProduktAuswaehlen(db::FbTransaction *Transaktion, std::int32_t &ProduktID, TDatenArt Datenart,
                               std::uint8_t ProduktTypAusschluss, std::int32_t LagerortID);
// The docked pick of a position grid: the data module at once, the form (not shown) when the
// list could be prepared; Formular stays as it was otherwise. Always 0. The host frees the
// form (after GridEinstellungenSpeichern), then the data module.
int ProduktAuswahlImGridAnzeigen(db::FbTransaction *Transaktion, TFO_ProdukteAuswahlAnzeigen01 *&Formular,
                                 TFO_ProdukteAuswahlAnzeigenDM *&Datenmodul, TDatenArt Datenart,
                                 std::uint8_t ProduktTypAusschluss, std::int32_t FensterBreite, std::int32_t FensterHoehe,
                                 TSprache Sprache);
void ProduktAuswahlFensterBreiteSetzen(TFO_ProdukteAuswahlAnzeigenDM *Datenmodul, std::int32_t Breite);
void ProduktAuswahlFensterHoeheSetzen(TFO_ProdukteAuswahlAnzeigenDM *Datenmodul, std::int32_t Hoehe);

} // namespace ferolt::products
