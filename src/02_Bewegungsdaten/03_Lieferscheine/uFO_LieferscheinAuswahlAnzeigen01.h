#pragma once

// The pick of one of the delivery notes: its data module, its form and its entry.

#include "documents/editors/DocumentSelectionDialog.h"

namespace ferolt::deliverynotes {

class TFO_LieferscheinAuswahlAnzeigenDM : public documenteditors::DocumentSelectionData
{
public:
    TFO_LieferscheinAuswahlAnzeigenDM();
};

class TFO_LieferscheinAuswahlAnzeigen01 : public documenteditors::DocumentSelectionDialog
{
    Q_OBJECT
public:
    explicit TFO_LieferscheinAuswahlAnzeigen01(TFO_LieferscheinAuswahlAnzeigenDM &dm, QWidget *parent = nullptr);
};

// The chosen document's ID with the record filled; -2 when nothing was taken. The transaction is
// not used: the dialog reads in a snapshot of its own.
int LieferscheinAuswahlAnzeigen(db::FbTransaction *Transaktion, TAusgewaehlterVorgang &AusgewaehlterVorgang);

} // namespace ferolt::deliverynotes
