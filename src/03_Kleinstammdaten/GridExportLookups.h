#pragma once

// Gives the list exports the names of the lookup lists and the company's VAT rates.

namespace ferolt::lookups {

// Installs the reader the grid exports ask for lookup texts; it reads the session's lookup
// lists and, for VAT codes, the company's country.
void installGridExportLookups();

} // namespace ferolt::lookups
