#pragma once

// The list page of the purchase orders (work area iabBestellungen): the document list base on the kind's data.

#include "documents/editors/DocumentListFrame.h"

namespace db { class FbTransaction; }

namespace ferolt::purchaseorders {

class TFR_BestellungenDM : public documenteditors::DocumentListData
{
public:
    TFR_BestellungenDM();
};

class TFR_Bestellungen01 : public documenteditors::DocumentListFrame
{
    Q_OBJECT
public:
    TFR_Bestellungen01(TFR_BestellungenDM &data, QWidget *parent);
};

// The work area's entries: the data module made, the page shown into the panel with the
// status filter of the company overview (-1 none), closed, and the data module freed.
void BestellungenListeVorbereiten();
QWidget *BestellungenListeAnzeigen(db::FbTransaction *Transaktion, QWidget *Panel, int StatusFilter);
void BestellungenListeSchliessen();
void BestellungenListeFreigeben();
// The page while it is shown (else none) and its data module while it exists.
TFR_Bestellungen01 *BestellungenFrame();
TFR_BestellungenDM *BestellungenDaten();

} // namespace ferolt::purchaseorders
