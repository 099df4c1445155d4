#pragma once

// The contact account of one customer in a modal window of its own, with its own snapshot
// transaction (the credit question of a written invoice opens it).

#include "platform/ui/FormBase.h"

#include <cstdint>
#include <memory>

class QPushButton;
namespace db { class FbTransaction; }

namespace ferolt::contactaccount {

class TFR_KontaktKontoStatus01;

class TFO_KontaktKontoAnzeigenDM
{
public:
    TFO_KontaktKontoAnzeigenDM();
    ~TFO_KontaktKontoAnzeigenDM();
    std::unique_ptr<db::FbTransaction> IB_TransactionKontaktKonto;
    std::int32_t ZuVerwendendeKontaktID = 0;
};

class TFO_KontaktKontoAnzeigen01 : public ferolt::ui::FeroltForm
{
    Q_OBJECT
public:
    TFO_KontaktKontoAnzeigen01(TFO_KontaktKontoAnzeigenDM &dm, QWidget *parent = nullptr);
    ~TFO_KontaktKontoAnzeigen01() override;

    TFR_KontaktKontoStatus01 *Konto() const;
    QPushButton *ButtonSchliessen = nullptr;

private:
    QWidget *m_host = nullptr;
};

// 1 when closed with "Schließen" (F12), else 2. The transaction is not used: the window reads in
// its own.
int KontaktKontoAnzeigen(db::FbTransaction *Transaktion, std::int32_t KontaktID);

} // namespace ferolt::contactaccount
