#pragma once

// The pick of one of the purchase orders: its data module, its form and its entry.

#include "documents/editors/DocumentSelectionDialog.h"

namespace ferolt::purchaseorders {

class TFO_BestellungAuswahlAnzeigenDM : public documenteditors::DocumentSelectionData
{
public:
    TFO_BestellungAuswahlAnzeigenDM();
};

class TFO_BestellungAuswahlAnzeigen01 : public documenteditors::DocumentSelectionDialog
{
    Q_OBJECT
public:
    explicit TFO_BestellungAuswahlAnzeigen01(TFO_BestellungAuswahlAnzeigenDM &dm, QWidget *parent = nullptr);
};

// The chosen document's ID with the record filled; -2 when nothing was taken. The transaction is
// not used: the dialog reads in a snapshot of its own.
int BestellungAuswahlAnzeigen(db::FbTransaction *Transaktion, TAusgewaehlterVorgang &AusgewaehlterVorgang);

} // namespace ferolt::purchaseorders
