#pragma once

namespace ferolt::os {

// The local time zone is read once, at start. Without TZ the C library looks at /etc/localtime
// again on every local-time conversion (a file status call each), which every timestamp read
// from the database pays. A TZ the user set stays as it is.
void readLocalTimeZoneOnce();

} // namespace ferolt::os
