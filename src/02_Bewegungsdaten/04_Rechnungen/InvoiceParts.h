#pragma once

// Registers the invoice parts of the editor family at program start: the editing module, the
// editor entries, the selection dialog and the category dialog.

namespace ferolt::invoices {

void registerInvoiceParts();

} // namespace ferolt::invoices
