/*
 * Declares a data module that carries the transaction and the log entries, and the dialog that
 * displays them. The dialog keeps only a reference to the module, so the module has to outlive it.
 */
#pragma once

// The window of the price calculation log: the log frame and "Schließen".

#include "uUN_Preiskalkulation.h"

#include "platform/ui/FormBase.h"

#include <QObject>
#include <memory>

class QAction;

namespace ferolt::products {

class TFO_PreiskalkulationsLogAnzeigenDM : public QObject
{
    Q_OBJECT
public:
    explicit TFO_PreiskalkulationsLogAnzeigenDM(db::FbTransaction *Transaktion);
    ~TFO_PreiskalkulationsLogAnzeigenDM() override;

    // Not owning: points either to the caller's transaction or to the one held below.
    db::FbTransaction *ZuVerwendendeTransaktion = nullptr;
    TKalkulationsLogeintraege pub_KalkulationsLogeintraege;

private:
    // Filled only when the caller passed no transaction.
    std::unique_ptr<db::FbTransaction> IB_TransactionPreiskalkulationsLog;
};

class TFO_PreiskalkulationsLogAnzeigen01 : public ferolt::ui::FeroltForm
{
    Q_OBJECT
public:
    explicit TFO_PreiskalkulationsLogAnzeigen01(TFO_PreiskalkulationsLogAnzeigenDM &dm, QWidget *parent = nullptr);
    ~TFO_PreiskalkulationsLogAnzeigen01() override;

    QAction *ActionSchliessen = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    TFO_PreiskalkulationsLogAnzeigenDM &m_dm;
    QWidget *m_frameBereich = nullptr;
    // Set at the first show, so that later show events do not build the frame again.
    bool m_gezeigt = false;
};

// 1 when closed with "Schließen", else 2.
int PreiskalkulationsLogAnzeigen(db::FbTransaction *Transaktion, const TKalkulationsLogeintraege &Logeintraege);

} // namespace ferolt::products
