#pragma once

// What the main window's menu calls for the user administration and the own password.

#include <cstdint>

// "Benutzerverwaltung...": tests the right to show the administration, shows it and, when it
// was saved, reloads the user list and the logged-on user's rights. The window's result (1 or
// 254), or 0 when the right is missing (the message was shown).
std::uint8_t BenutzerverwaltungOeffnen();
// "Kennwort ändern...": the logged-on user's own password; the result of EigenesKennwortAendern,
// 0 for the system user or without a logged-on user.
int KennwortAendernOeffnen();
