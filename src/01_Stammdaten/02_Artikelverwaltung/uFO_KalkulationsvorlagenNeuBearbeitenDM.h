#pragma once

// The calculation-template editor: a template's name in ten language slots, the price kind it
// yields, its components (sales-price templates only) and formula, and the default flag of its
// calculation kind.

#include "CalculationEditorModule.h"

#include <cstdint>
#include <memory>

namespace memtable {
class MemTable;
}

namespace ferolt::products {


class TFO_KalkulationsvorlagenNeuBearbeitenDM : public CalculationEditorModule
{
    Q_OBJECT
public:
    explicit TFO_KalkulationsvorlagenNeuBearbeitenDM(db::FbTransaction *Transaktion);
    ~TFO_KalkulationsvorlagenNeuBearbeitenDM() override;


    // 0 done, 255 not offered or the choice was cancelled, 254 an error inside.
    std::uint8_t pub_BestandteilHinzufuegen(int ID);
    std::uint8_t pub_AusgewaehlteBestandteileEintragen();
    std::uint8_t pub_AusgewaehlteBestandteileAuslesen();
    // The evaluator's code with every chosen parameter set to 1.
    int pub_FormelplausibilitaetPruefen(bool BestaetigungAnzeigen);
    // Fills the offered components of a sales-price template (others offer none).
    void BestandteileVorbereiten();

    TKalkulationsTyp pub_KalkulationsTyp = klktKeineAngabe;

protected:
    QString check() override;

private:
};

// The new template's ID; -2 cancelled; -1 without the right to create small master data.
std::int32_t KalkulationsvorlageNeu(db::FbTransaction *Transaktion, TKalkulationsTyp KalkulationsTyp);
// The ID; -2 cancelled; 0 not opened because another user edits it; -1 without the right to edit
// small master data.
std::int32_t KalkulationsvorlageBearbeiten(db::FbTransaction *Transaktion, std::int32_t VorlagenID);

} // namespace ferolt::products
