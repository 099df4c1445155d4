#pragma once

// The pick of one of the invoices: its data module, its form and its entry.

#include "documents/editors/DocumentSelectionDialog.h"

namespace ferolt::invoices {

class TFO_RechnungAuswahlAnzeigenDM : public documenteditors::DocumentSelectionData
{
public:
    TFO_RechnungAuswahlAnzeigenDM();
};

class TFO_RechnungAuswahlAnzeigen01 : public documenteditors::DocumentSelectionDialog
{
    Q_OBJECT
public:
    explicit TFO_RechnungAuswahlAnzeigen01(TFO_RechnungAuswahlAnzeigenDM &dm, QWidget *parent = nullptr);
};

// The chosen document's ID with the record filled; -2 when nothing was taken. The transaction is
// not used: the dialog reads in a snapshot of its own.
int RechnungAuswahlAnzeigen(db::FbTransaction *Transaktion, TAusgewaehlterVorgang &AusgewaehlterVorgang);

} // namespace ferolt::invoices
