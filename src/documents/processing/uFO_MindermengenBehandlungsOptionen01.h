#pragma once

// The question how an amount below the contact's minimum amount of a product is handled: raise
// it to the minimum, keep it and charge the surcharge, or keep it without surcharge. The choice
// shown last is kept per user.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"
#include "documents/model/uUN_VorgangsTypen.h"
#include "RadioChoiceStore.h"

#include <cstdint>

class QLabel;
class QRadioButton;

namespace ferolt::processing {

struct TFO_MindermengenBehandlungsOptionenDM
{
    documents::TVorgangsArt pub_VorgangsArt = 0;
    QString pub_Produktnummer;
    QString pub_Kurzbezeichnung;
    QString pub_MindestBestellVerkaufsMenge;
    TMindermengenBehandlungsOption pub_MindermengenBehandlungsOption = mmboImVorgangAbfragen;
};

class TFO_MindermengenBehandlungsOptionen01 : public RadioChoiceDialog
{
    Q_OBJECT
public:
    explicit TFO_MindermengenBehandlungsOptionen01(TFO_MindermengenBehandlungsOptionenDM &dm, QWidget *parent = nullptr);

    QLabel *cxLabelHinweis = nullptr;
    QLabel *cxLabelProdukt = nullptr;
    QRadioButton *cxRadioButtonMengeErhoehen = nullptr;
    QRadioButton *cxRadioButtonZuschlagVerrechnen = nullptr;
    QRadioButton *cxRadioButtonMengeBeibehalten = nullptr;

private:
    void auswahlUebernehmen() override;
    TFO_MindermengenBehandlungsOptionenDM &m_dm;
};

// 0 and the chosen option after OK; 255 otherwise (the option then stays as it was).
std::uint8_t MindermengenBehandlungAbfragen(documents::TVorgangsArt VorgangsArt, const QString &Produktnummer,
                                            const QString &Kurzbezeichnung, const QString &MindestMenge,
                                            TMindermengenBehandlungsOption &Option);

} // namespace ferolt::processing
