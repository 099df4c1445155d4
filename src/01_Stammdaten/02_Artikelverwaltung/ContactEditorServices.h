#pragma once

// Gives the contact editor (a library below this one) the product-contact assignments and the
// VAT rate of a price row.

namespace ferolt::products {

void installContactEditorServices();

} // namespace ferolt::products
