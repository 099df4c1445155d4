#pragma once

// Registers the credit-note parts of the editor family at program start: the editing module,
// the editor entries, the category dialog and the pick of one credit note.

namespace ferolt::creditnotes {

void registerCreditNoteParts();

} // namespace ferolt::creditnotes
