#pragma once

// Registers the purchase-order parts of the editor family at program start (the editor window's
// entries, and what later parts add).

namespace ferolt::purchaseorders {

void registerPurchaseOrderParts();

} // namespace ferolt::purchaseorders
