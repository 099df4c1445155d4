#pragma once

// Registers the quote parts of the editor family at program start (the category and state
// dialogs, and what later parts add).

namespace ferolt::offers {

void registerOfferParts();

} // namespace ferolt::offers
