#pragma once

// The cancellation of invoices: the dialog "Rechnung stornieren" with its reason, and its entry.
// A cancelled invoice keeps its number and rows, is marked CANCELLED -1 / INVOICE_STATE 1 with
// the reason and gets a history entry; the caller removes its payments.

#include "documents/editors/DocumentCancellationDialog.h"

namespace ferolt::invoices {

class TFO_RechnungStornierenAnzeigen01 : public documenteditors::DocumentCancellationDialog
{
    Q_OBJECT
public:
    // Checked and reason start from the first invoice read.
    TFO_RechnungStornierenAnzeigen01(bool Storniert, const QString &Grund, QWidget *parent = nullptr);
};

// The traits of the invoices' cancellation (the list page's run takes them).
const documenteditors::DocumentCancellationTraits &RechnungStornierenMerkmale();

// The dialog for the listed invoices in the caller's transaction (savepoint
// "RechnungStornierenAnzeigen"; none: a snapshot of its own, committed on OK). Held and vanished
// invoices are skipped. 1 saved, 2 otherwise (everything of the dialog undone).
std::uint8_t RechnungStornierenAnzeigen(db::FbTransaction *Transaktion, const TStornierungsListe &Liste);

} // namespace ferolt::invoices
