#pragma once

// Gives the contact editor (a library below this one) the product-contact assignments, the
// VAT rate of a price row, the price history and the recalculation of calculated sales prices.

namespace ferolt::products {

void installContactEditorServices();

} // namespace ferolt::products
