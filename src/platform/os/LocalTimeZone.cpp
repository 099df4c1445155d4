#include "LocalTimeZone.h"

#include <QtGlobal>
#include <ctime>

namespace ferolt::os {

void readLocalTimeZoneOnce()
{
    if (qEnvironmentVariableIsSet("TZ"))
        return;
    // The same zone the library reads without TZ, named once so that it is not looked up again.
    qputenv("TZ", ":/etc/localtime");
    ::tzset();
}

} // namespace ferolt::os
