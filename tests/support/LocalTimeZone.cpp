/*
 * Swaps TZ and calls tzset after each change; m_hadOne tells an unset TZ from an empty one when
 * restoring.
 */
#include "LocalTimeZone.h"

#include <QtGlobal>

#include <ctime>

namespace testsupport {

LocalTimeZone::LocalTimeZone(const char *zone) : m_before(qgetenv("TZ")), m_hadOne(qEnvironmentVariableIsSet("TZ"))
{
    qputenv("TZ", zone);
    tzset();
}

LocalTimeZone::~LocalTimeZone()
{
    if (m_hadOne)
        qputenv("TZ", m_before);
    else
        qunsetenv("TZ");
    tzset();
}

} // namespace testsupport
