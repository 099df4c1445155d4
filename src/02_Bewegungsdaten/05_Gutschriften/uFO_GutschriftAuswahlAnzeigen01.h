#pragma once

// The pick of one of the credit notes: its data module, its form and its entry.

#include "documents/editors/DocumentSelectionDialog.h"

namespace ferolt::creditnotes {

class TFO_GutschriftAuswahlAnzeigenDM : public documenteditors::DocumentSelectionData
{
public:
    TFO_GutschriftAuswahlAnzeigenDM();
};

class TFO_GutschriftAuswahlAnzeigen01 : public documenteditors::DocumentSelectionDialog
{
    Q_OBJECT
public:
    explicit TFO_GutschriftAuswahlAnzeigen01(TFO_GutschriftAuswahlAnzeigenDM &dm, QWidget *parent = nullptr);
};

// The chosen document's ID with the record filled; -2 when nothing was taken. The transaction is
// not used: the dialog reads in a snapshot of its own.
int GutschriftAuswahlAnzeigen(db::FbTransaction *Transaktion, TAusgewaehlterVorgang &AusgewaehlterVorgang);

} // namespace ferolt::creditnotes
