#pragma once

// The pick of one of the orders: its data module, its form and its entry.

#include "documents/editors/DocumentSelectionDialog.h"

namespace ferolt::orders {

class TFO_AuftragAuswahlAnzeigenDM : public documenteditors::DocumentSelectionData
{
public:
    TFO_AuftragAuswahlAnzeigenDM();
};

class TFO_AuftragAuswahlAnzeigen01 : public documenteditors::DocumentSelectionDialog
{
    Q_OBJECT
public:
    explicit TFO_AuftragAuswahlAnzeigen01(TFO_AuftragAuswahlAnzeigenDM &dm, QWidget *parent = nullptr);
};

// The chosen document's ID with the record filled; -2 when nothing was taken. The transaction is
// not used: the dialog reads in a snapshot of its own.
int AuftragAuswahlAnzeigen(db::FbTransaction *Transaktion, TAusgewaehlterVorgang &AusgewaehlterVorgang);

} // namespace ferolt::orders
