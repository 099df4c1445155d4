#pragma once

// Registers the order parts of the editor family at program start (the category and state
// dialogs, and what later parts add).

namespace ferolt::orders {

void registerOrderParts();

} // namespace ferolt::orders
