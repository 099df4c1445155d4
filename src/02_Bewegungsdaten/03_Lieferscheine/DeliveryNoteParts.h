#pragma once

// Registers the delivery-note parts of the editor family at program start: the editing module,
// the editor entries, the selection dialog and the category and state dialogs.

namespace ferolt::deliverynotes {

void registerDeliveryNoteParts();

} // namespace ferolt::deliverynotes
