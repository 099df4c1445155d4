#pragma once

// Gives the period filters of the overviews the stored defaults per kind and the month and day
// lists of the lookups.

namespace ferolt::lookups {

void installPeriodFilterServices();

} // namespace ferolt::lookups
