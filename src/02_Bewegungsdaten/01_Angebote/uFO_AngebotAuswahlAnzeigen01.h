#pragma once

// The pick of one of the quotes: its data module, its form and its entry.

#include "documents/editors/DocumentSelectionDialog.h"

namespace ferolt::offers {

class TFO_AngebotAuswahlAnzeigenDM : public documenteditors::DocumentSelectionData
{
public:
    TFO_AngebotAuswahlAnzeigenDM();
};

class TFO_AngebotAuswahlAnzeigen01 : public documenteditors::DocumentSelectionDialog
{
    Q_OBJECT
public:
    explicit TFO_AngebotAuswahlAnzeigen01(TFO_AngebotAuswahlAnzeigenDM &dm, QWidget *parent = nullptr);
};

// The chosen document's ID with the record filled; -2 when nothing was taken. The transaction is
// not used: the dialog reads in a snapshot of its own.
int AngebotAuswahlAnzeigen(db::FbTransaction *Transaktion, TAusgewaehlterVorgang &AusgewaehlterVorgang);

} // namespace ferolt::offers
