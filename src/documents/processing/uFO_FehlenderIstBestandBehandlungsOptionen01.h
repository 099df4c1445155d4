#pragma once

// The question how positions of an inventory without a counted stock are settled before the
// valuation: set to 0, set to the expected stock, or entered by hand. The last choice is kept
// per user.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"
#include "RadioChoiceStore.h"

#include <cstdint>

class QLabel;
class QRadioButton;
namespace db { class FbTransaction; }

namespace ferolt::processing {

struct TFO_FehlenderIstBestandBehandlungsOptionenDM
{
    TFehlenderIstBestandBehandlungsOption pub_FehlenderIstBestandBehandlungsOption = fibboManuellEintragen;
};

class TFO_FehlenderIstBestandBehandlungsOptionen01 : public RadioChoiceDialog
{
    Q_OBJECT
public:
    explicit TFO_FehlenderIstBestandBehandlungsOptionen01(TFO_FehlenderIstBestandBehandlungsOptionenDM &dm, QWidget *parent = nullptr);

    QLabel *cxLabelHinweis = nullptr;
    QRadioButton *cxRadioButtonAufNull = nullptr;
    QRadioButton *cxRadioButtonAufSollBestand = nullptr;
    QRadioButton *cxRadioButtonManuell = nullptr;

private:
    void auswahlUebernehmen() override;
    TFO_FehlenderIstBestandBehandlungsOptionenDM &m_dm;
};

// 0 and the chosen option after "Ok"; 255 after cancel. The transaction is not consulted.
std::uint8_t FehlenderIstBestandOptionenAbfragen(db::FbTransaction *Transaktion, TFehlenderIstBestandBehandlungsOption &Option);

} // namespace ferolt::processing
