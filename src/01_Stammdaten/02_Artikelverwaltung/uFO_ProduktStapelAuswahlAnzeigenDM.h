#pragma once

// The data behind the batch pick: the active products a document kind may take (sale or purchase
// products, a product type left out), or in inventory mode the stock-kept products per storage
// area that the inventory does not hold yet. It reads only; the products the user ticked come
// back as one list.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyRecords.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <cstdint>
#include <memory>

namespace db {
class FbQuery;
class FbTransaction;
}

namespace ferolt::products {

class TFO_ProduktStapelAuswahlAnzeigenDM : public QObject
{
    Q_OBJECT
public:
    explicit TFO_ProduktStapelAuswahlAnzeigenDM(QObject *parent = nullptr);
    ~TFO_ProduktStapelAuswahlAnzeigenDM() override;

    std::unique_ptr<db::FbTransaction> IB_TransactionProduktStapel;
    std::unique_ptr<db::FbQuery> IBOQueryProduktStapel;
    std::unique_ptr<db::FbQuery> IBOQueryBestandsgefuehrteProdukte;

    TProduktStapel AusgewaehlteProdukte;
    TSprache VorgangsSprache = spDeutsch;
    TDatenArt pub_AufrufDatenart = daKeineAngabe;

    // Both queries on the caller's transaction, else on the module's own.
    void AbfragenTransaktionZuweisen(db::FbTransaction *Transaktion);
    // Opens the query of the mode with the kind's conditions; 0, or 254 on any failure.
    int ProduktStapelAbfrageOeffnen(TDatenArt DatenArt, std::uint8_t ProduktTypAusschluss, std::int32_t InventurID,
                                    std::int32_t LagerortID);
    bool Inventurmodus() const { return pub_AufrufDatenart == daInventuren; }
    db::FbQuery &AktuelleAbfrage() const;
    // The storage areas by ID with their labels (the number without one), on the queries'
    // transaction; 0 reads "(keine Angabe)". Empty when they cannot be read.
    QList<QPair<int, QString>> Lagerorte() const;
};

// The modal batch pick. ProduktStapel is emptied at once and filled only when the user confirms.
void ProduktStapelAuswaehlen(db::FbTransaction *Transaktion, TProduktStapel &ProduktStapel, TDatenArt DatenArt,
                             std::uint8_t ProduktTypAusschluss, TSprache VorgangsSprache, std::int32_t InventurID,
                             std::int32_t LagerortID);

} // namespace ferolt::products
