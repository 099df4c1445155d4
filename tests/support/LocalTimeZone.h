#pragma once

#include <QByteArray>

namespace testsupport {

// The process's local time zone for one test (the machine's may be UTC, a firm's is not): set
// from TZ, e.g. "Europe/Berlin", and set back at the end.
class LocalTimeZone
{
public:
    explicit LocalTimeZone(const char *zone);
    ~LocalTimeZone();
    LocalTimeZone(const LocalTimeZone &) = delete;
    LocalTimeZone &operator=(const LocalTimeZone &) = delete;

private:
    QByteArray m_before;
    bool m_hadOne = false;
};

} // namespace testsupport
