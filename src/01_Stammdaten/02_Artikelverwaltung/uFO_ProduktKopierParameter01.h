#pragma once

// The small dialog that asks which data of a product the copy takes along. Its seven check
// states are kept per user and stored only when the user confirms.

#include "platform/ui/FormBase.h"

#include <memory>

class QAction;
class QCheckBox;
class QGroupBox;

namespace ferolt::products {

struct TProduktKopierOptionen
{
    bool BildKopieren = false;
    bool ProduktLieferantenZuordnungenKopieren = false;
    bool EinkaufsPreiseKopieren = false;
    bool ProduktKundenZuordnungenKopieren = false;
    bool VerkaufsPreiseKopieren = false;
    bool IndividuelleFelderKopieren = false;
    bool BestandsoptionenKopieren = false;
};

class TFO_ProduktKopierParameterDM
{
public:
    TProduktKopierOptionen pub_ProduktKopierOptionen;
};

class TFO_ProduktKopierParameter01 : public ui::FeroltForm
{
    Q_OBJECT
public:
    explicit TFO_ProduktKopierParameter01(TFO_ProduktKopierParameterDM &dm, QWidget *parent = nullptr);
    ~TFO_ProduktKopierParameter01() override;

    QGroupBox *GroupBoxParameter;
    QCheckBox *CheckBoxBildKopieren;
    QCheckBox *CheckBoxEinkaufsPreiseKopieren;
    QCheckBox *CheckBoxVerkaufsPreiseKopieren;
    QCheckBox *CheckBoxProduktLieferantenZuordnungenKopieren;
    QCheckBox *CheckBoxProduktKundenZuordnungenKopieren;
    QCheckBox *CheckBoxIndividuelleFelderKopieren;
    QCheckBox *CheckBoxBestandsoptionenKopieren;
    QAction *ActionAbbrechen;
    QAction *ActionUebernehmen;

    static constexpr int ErgebnisAbbrechen = 3;

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    struct Store;
    TFO_ProduktKopierParameterDM &m_dm;
    std::unique_ptr<Store> cxPropertiesStoreProduktKopierParameter;
    bool m_wiederhergestellt = false;
};

// 0 confirmed (the options hold the ticks), 255 cancelled.
int ProduktKopierParameterAbfragen(TProduktKopierOptionen &ProduktKopierOptionen);

} // namespace ferolt::products
