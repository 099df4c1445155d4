#pragma once

// The editing frame of one open price request: the supplier frame of the family with the price
// request's captions, its state list and the exclusion from the automatic state change. Read-only,
// its head pages stay open to be read; only their inputs take nothing.

#include "documents/editors/SupplierEditingFrameBase.h"

class TFR_PreisanfrageNeuBearbeitenFrameDM;

class TFR_PreisanfrageNeuBearbeitenFrame01 : public ferolt::documenteditors::SupplierEditingFrameBase
{
    Q_OBJECT
public:
    TFR_PreisanfrageNeuBearbeitenFrame01(QWidget *host, TFR_PreisanfrageNeuBearbeitenFrameDM &Modul);

protected:
    void takeOverPaymentTerms(std::int32_t ID) override;
    void takeOverDeliveryTerms(std::int32_t ID) override;
    void setUserEditingEnabled(bool Aktiv) override;
    void onHeadPageMade(QWidget &Seite) override;
    // Only where the number carries the date does a new date move the positions' desired dates.
    bool LieferTermineFolgenDatum() const override;

private:
    // A page of a read-only request: shown, its inputs read-only (the supplier choice stays off).
    void lesbarMachen(QWidget *Seite);

    TFR_PreisanfrageNeuBearbeitenFrameDM &m_anfrage;
};
