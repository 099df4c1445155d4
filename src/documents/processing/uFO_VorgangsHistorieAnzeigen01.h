#pragma once

// The history of one invoice, credit note or purchase order, or of all documents of the type.

#include "platform/ui/FormBase.h"

#include <cstdint>

class QAction;
class QPushButton;
class QVBoxLayout;

namespace ferolt::processing {

struct TFO_VorgangsHistorieAnzeigenDM
{
    std::uint8_t ZuVerwendendeVorgangsArt = 3;
    std::int32_t ZuVerwendendeVorgangsID = 0;
};

class TFO_VorgangsHistorieAnzeigen01 : public ui::FeroltForm
{
    Q_OBJECT
public:
    explicit TFO_VorgangsHistorieAnzeigen01(TFO_VorgangsHistorieAnzeigenDM &dm, QWidget *parent = nullptr);
    ~TFO_VorgangsHistorieAnzeigen01() override;

    QWidget *PanelListe = nullptr;
    QPushButton *ButtonAlleAnzeigen = nullptr;
    QPushButton *ButtonSchliessen = nullptr;
    QAction *ActionAlleAnzeigen = nullptr;
    QAction *ActionSchliessen = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void titelSetzen();
    void alleAnzeigen();
    TFO_VorgangsHistorieAnzeigenDM &m_dm;
    bool m_gezeigt = false;
};

// 1 when closed with "Schließen", 2 otherwise; VorgangsID 0 or below shows every document of the type.
int VorgangsHistorieAnzeigen(std::uint8_t VorgangsArt, std::int32_t VorgangsID);

} // namespace ferolt::processing
