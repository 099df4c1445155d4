/*
 * Hooks document kind 7 into the shared editor family by filling its registries with the category
 * dialogs, the save rules, the selection dialog and the editor entries.
 */
#include "PurchaseOrderParts.h"

#include "documents/editors/SupplierEditingFrameBase.h"
#include "documents/model/DocumentEditorEntries.h"

#include "uFO_BestellKategorienNeuBearbeiten01.h"
#include "uFO_BestellungAuswahlAnzeigen01.h"
#include "uFO_BestellungNeuBearbeiten01.h"

namespace ferolt::purchaseorders {

void registerPurchaseOrderParts()
{
    // The lambda drops the registry's bool, because BestellKategorienNeu takes the transaction
    // alone.
    documenteditors::registerDocumentLookupRowEntry({QStringLiteral("SUP_PURCHASE_ORDER_CATEGORIES"),
                                                     [](db::FbTransaction *t, bool) { return BestellKategorienNeu(t); },
                                                     BestellKategorienBearbeiten});
    documenteditors::EinkaufsSpeicherRegelnRegistrieren(7, QStringLiteral("Bestellung"));
    documents::documentEditorEntries().Auswahl[7] = BestellungAuswahlAnzeigen;
    BestellungEintraegeInstallieren();
}

} // namespace ferolt::purchaseorders
