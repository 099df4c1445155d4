#pragma once

// The list page of the price requests (work area iabPreisanfragen): the document list base on the kind's data.

#include "documents/editors/DocumentListFrame.h"

namespace db { class FbTransaction; }

namespace ferolt::pricerequests {

class TFR_PreisanfragenDM : public documenteditors::DocumentListData
{
public:
    TFR_PreisanfragenDM();
    bool vatCaptionsNeutral() const override;
};

class TFR_Preisanfragen01 : public documenteditors::DocumentListFrame
{
    Q_OBJECT
public:
    TFR_Preisanfragen01(TFR_PreisanfragenDM &data, QWidget *parent);
    // The conversion is offered only with the right to convert price requests.
    void ActionsDeAktivieren() override;
};

// The work area's entries: the data module made, the page shown into the panel with the
// status filter of the company overview (-1 none), closed, and the data module freed.
void PreisanfragenListeVorbereiten();
QWidget *PreisanfragenListeAnzeigen(db::FbTransaction *Transaktion, QWidget *Panel, int StatusFilter);
void PreisanfragenListeSchliessen();
void PreisanfragenListeFreigeben();
// The page while it is shown (else none) and its data module while it exists.
TFR_Preisanfragen01 *PreisanfragenFrame();
TFR_PreisanfragenDM *PreisanfragenDaten();

} // namespace ferolt::pricerequests
