#pragma once

// Registers the letter parts of the editor family at program start: the category and state
// dialogs, the letter's editing module and the window's two entries.

namespace ferolt::letters {

void registerLetterParts();

} // namespace ferolt::letters
