#pragma once

// Registers the letter parts of the editor family at program start: the category and state
// dialogs (the letter editor adds its own later).

namespace ferolt::letters {

void registerLetterParts();

} // namespace ferolt::letters
