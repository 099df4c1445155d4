#pragma once

// The sales-price calculation editor: the template or an individual calculation of one sales
// price row, its price kind, the components with their current values and the formula, and the
// resulting price and gross profit. It writes the calculation row only; the price row follows
// when the calculation is recalculated.

#include "CalculationEditorModule.h"

#include <array>
#include <cstdint>
#include <memory>

namespace memtable {
class MemTable;
}

namespace ferolt::products {

class TKalkulation;
struct TPreisZeile;

class TFO_VerkaufspreisKalkulationNeuBearbeitenDM : public CalculationEditorModule
{
    Q_OBJECT
public:
    explicit TFO_VerkaufspreisKalkulationNeuBearbeitenDM(db::FbTransaction *Transaktion);
    ~TFO_VerkaufspreisKalkulationNeuBearbeitenDM() override;

    // The transaction the editor reads and writes in.
    db::FbTransaction *ZuVerwendendeTransaktion() const { return transaction(); }

    std::uint8_t pub_BestandteilHinzufuegen(int ID);
    std::uint8_t pub_AusgewaehlteBestandteileEintragen();
    std::uint8_t pub_AusgewaehlteBestandteileAuslesen();
    std::uint8_t pub_DatenDerKalkulationsvorlageUebernehmen(std::int32_t VorlagenID);
    int pub_KalkulationDurchfuehren(bool BestaetigungAnzeigen);
    std::uint8_t pub_KalkulationZuruecksetzen();
    bool pub_IstAngabenVervollstaendigungNoetig(bool MeldungAnzeigen);
    std::uint8_t pub_AngabenZuBestandteilIDVervollstaendigen(int BestandteilID);
    bool pub_SindBestandteileDerselbenPreisartAusgewaehltWorden();

    // The price row's product, currency and rate.
    void PreiszeileLesen(std::int32_t PreisID);

    std::int32_t ZuVerwendenePreisID = 0;
    std::int32_t ZuVerwendeneProduktID = 0;
    std::int32_t ZuVerwendeneFremdWaehrungsID = 0;
    double ZuVerwendenderWechselKurs = 1.0;
    bool pub_Bearbeitungsmodus = false;

protected:
    QString check() override;

private:
    // The values of a component: 0 and 1 by their reference, else (with dialogs) by the pick
    // dialogs; 0 without reference from the default purchase list; 3 to 5 from the product.
    bool werteErmitteln(int id, const QString &referenz, bool mitDialogen, std::array<ChosenPartValues, 2> &werte);
    bool preisWerte(const TPreisZeile &zeile, std::array<ChosenPartValues, 2> &werte);

    std::unique_ptr<TKalkulation> priv_Kalkulation;
};

// The new calculation's ID, -2 cancelled.
std::int32_t VerkaufspreisKalkulationNeu(db::FbTransaction *Transaktion, std::int32_t PreisID);
// The ID, -2 cancelled, 0 not opened because another user edits it.
std::int32_t VerkaufspreisKalkulationBearbeiten(db::FbTransaction *Transaktion, std::int32_t KalkulationsID);

// Installs the calculation editor and the log window in the calculation service.
void KalkulationsEditorenInstallieren();

} // namespace ferolt::products
