#pragma once

// The cancellation of purchase orders: the dialog "Bestellung stornieren" with its reason, and
// its entry. A cancelled order is marked CANCELLED -1 / PURCHASE_ORDER_STATE 1 with the reason
// (no history); the list page takes its goods receipts back.

#include "documents/editors/DocumentCancellationDialog.h"

namespace ferolt::purchaseorders {

class TFO_BestellungStornierenAnzeigen01 : public documenteditors::DocumentCancellationDialog
{
    Q_OBJECT
public:
    TFO_BestellungStornierenAnzeigen01(bool Storniert, const QString &Grund, QWidget *parent = nullptr);
};

const documenteditors::DocumentCancellationTraits &BestellungStornierenMerkmale();

// The dialog for the listed orders in the caller's transaction (savepoint
// "BestellungStornierenAnzeigen"; none: a snapshot of its own, committed on OK). Held and vanished
// orders are skipped. 1 saved, 2 otherwise (everything of the dialog undone).
std::uint8_t BestellungStornierenAnzeigen(db::FbTransaction *Transaktion, const TStornierungsListe &Liste);

} // namespace ferolt::purchaseorders
