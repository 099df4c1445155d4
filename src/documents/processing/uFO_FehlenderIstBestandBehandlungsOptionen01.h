#pragma once

// The question how positions of an inventory without a counted stock are settled before the
// valuation: set to 0, set to the expected stock, or entered by hand. The last choice is kept
// per user.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"
#include "platform/ui/FormBase.h"

#include <cstdint>
#include <memory>

class QAction;
class QLabel;
class QPushButton;
class QRadioButton;
namespace db { class FbTransaction; }

namespace ferolt::processing {

class RadioChoiceStore;

struct TFO_FehlenderIstBestandBehandlungsOptionenDM
{
    TFehlenderIstBestandBehandlungsOption pub_FehlenderIstBestandBehandlungsOption = fibboManuellEintragen;
};

class TFO_FehlenderIstBestandBehandlungsOptionen01 : public ui::FeroltForm
{
    Q_OBJECT
public:
    explicit TFO_FehlenderIstBestandBehandlungsOptionen01(TFO_FehlenderIstBestandBehandlungsOptionenDM &dm, QWidget *parent = nullptr);
    ~TFO_FehlenderIstBestandBehandlungsOptionen01() override;

    void done(int result) override;

    QLabel *cxLabelHinweis = nullptr;
    QRadioButton *cxRadioButtonAufNull = nullptr;
    QRadioButton *cxRadioButtonAufSollBestand = nullptr;
    QRadioButton *cxRadioButtonManuell = nullptr;
    QPushButton *ButtonOK = nullptr;
    QPushButton *ButtonAbbrechen = nullptr;
    QAction *ActionOK = nullptr;
    QAction *ActionAbbrechen = nullptr;

private:
    void auswahlGeaendert();
    TFO_FehlenderIstBestandBehandlungsOptionenDM &m_dm;
    std::unique_ptr<RadioChoiceStore> m_store;
};

// 0 and the chosen option after "Ok"; 255 after cancel. The transaction is not consulted.
std::uint8_t FehlenderIstBestandOptionenAbfragen(db::FbTransaction *Transaktion, TFehlenderIstBestandBehandlungsOption &Option);

} // namespace ferolt::processing
