#include "PurchaseOrderParts.h"

#include "uFO_BestellungNeuBearbeiten01.h"

namespace ferolt::purchaseorders {

void registerPurchaseOrderParts() { BestellungEintraegeInstallieren(); }

} // namespace ferolt::purchaseorders
