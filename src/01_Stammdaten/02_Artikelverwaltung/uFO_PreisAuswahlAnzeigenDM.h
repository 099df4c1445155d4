#pragma once

// The price pick: the price rows of one product in one price list for one price type; the
// chosen row goes back to the caller as a TPreisZeile. It reads only.

#include "uUN_Preise.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"

#include <QObject>
#include <cstdint>
#include <memory>

namespace db {
class FbQuery;
class FbTransaction;
}

namespace ferolt::products {

class TFO_PreisAuswahlAnzeigenDM : public QObject
{
    Q_OBJECT
public:
    explicit TFO_PreisAuswahlAnzeigenDM(db::FbTransaction *Transaktion);
    ~TFO_PreisAuswahlAnzeigenDM() override;

    db::FbTransaction *ZuVerwendendeTransaktion = nullptr;
    std::int32_t ZuVerwendendeProduktID = 0;
    QString ZuVerwendendesProdukt;
    QString ZuVerwendendeProduktNummer;
    std::int32_t ZuVerwendendePreislistenID = 0;
    TProduktPreistyp ZuVerwendenderPreistyp = pptVerkaufspreise;

    std::unique_ptr<db::FbQuery> IBOQueryPreis;
    std::unique_ptr<db::FbQuery> IBOQueryBAS_CONTACTS;

    // (Re)opens the contacts of the price type (suppliers or customers) and the row -1.
    void pub_KontaktdatenHolen();
    // (Re)opens the prices of the product in the list.
    void PreiseOeffnen(std::int32_t PreislistenID);
    // The current row as a price row (a null column gives 0; the selection, VAT code and rate
    // stay the caller's).
    void ZeileUebernehmen(TPreisZeile &PreisZeile) const;
    // "Liste Preise zu Produkt %s" with the product's short description.
    QString ExportTitel() const;

private:
    std::unique_ptr<db::FbTransaction> IB_TransactionPreis;
};

// The default list of the price type; without one the type's system list, then its first list
// (never a list of the other type); 1 when the type has no list at all.
std::int32_t PreislisteZumPreistyp(db::FbTransaction *Transaktion, TProduktPreistyp Preistyp);

// A file name made of the text: / \ : * ? " < > | and control characters become "_", leading
// dots go, at most 100 characters before the ".xls" kept at the end.
QString sichererExportDateiname(const QString &titel);

// The ID of the picked price row, 0 when nothing was picked (PreisZeile then stays as it was).
std::int32_t PreisAuswaehlen(db::FbTransaction *Transaktion, TProduktPreistyp Preistyp, std::int32_t ProduktID,
                             std::int32_t PreislistenID, TPreisZeile &PreisZeile);

} // namespace ferolt::products
