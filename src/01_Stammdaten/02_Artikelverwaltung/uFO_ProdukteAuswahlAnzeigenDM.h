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

private:
    TDatenArt m_datenart = daKeineAngabe;
};

} // namespace ferolt::products
