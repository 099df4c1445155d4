#pragma once

// Gives the list exports the names of the lookup lists and the company's VAT rates, and the
// position clipboard the company's standard VAT code.

namespace ferolt::lookups {

// Installs the reader the grid exports ask for lookup texts; it reads the session's lookup
// lists and, for VAT codes, the company's country.
void installGridExportLookups();
// Gives the position clipboard the standard VAT code of a year in the company's country.
void installPositionClipboardVatCode();

} // namespace ferolt::lookups
