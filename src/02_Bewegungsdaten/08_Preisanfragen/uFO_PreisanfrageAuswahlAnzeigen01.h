#pragma once

// The pick of one of the price requests: its data module, its form and its entry.

#include "documents/editors/DocumentSelectionDialog.h"

namespace ferolt::pricerequests {

class TFO_PreisanfrageAuswahlAnzeigenDM : public documenteditors::DocumentSelectionData
{
public:
    TFO_PreisanfrageAuswahlAnzeigenDM();
};

class TFO_PreisanfrageAuswahlAnzeigen01 : public documenteditors::DocumentSelectionDialog
{
    Q_OBJECT
public:
    explicit TFO_PreisanfrageAuswahlAnzeigen01(TFO_PreisanfrageAuswahlAnzeigenDM &dm, QWidget *parent = nullptr);
};

// The chosen document's ID with the record filled; -2 when nothing was taken. The transaction is
// not used: the dialog reads in a snapshot of its own.
int PreisanfrageAuswahlAnzeigen(db::FbTransaction *Transaktion, TAusgewaehlterVorgang &AusgewaehlterVorgang);

} // namespace ferolt::pricerequests
