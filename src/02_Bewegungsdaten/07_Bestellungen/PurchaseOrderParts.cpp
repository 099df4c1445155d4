#include "PurchaseOrderParts.h"

#include "documents/model/DocumentEditorEntries.h"

#include "uFO_BestellungAuswahlAnzeigen01.h"
#include "uFO_BestellungNeuBearbeiten01.h"

namespace ferolt::purchaseorders {

void registerPurchaseOrderParts()
{
    documents::documentEditorEntries().Auswahl[7] = BestellungAuswahlAnzeigen;
    BestellungEintraegeInstallieren();
}

} // namespace ferolt::purchaseorders
