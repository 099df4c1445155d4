// Stored series rules as they come from the database: any bytes are read and expanded without
// a crash; an unreadable rule gives its first start.
#include "platform/scheduler/RecurrencePattern.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString rule = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const auto pattern = scheduler::RecurrencePattern::fromRule(rule);
    if (pattern)
        (void)pattern->toRule();
    int seen = 0;
    scheduler::forEachStart(rule, QDateTime(QDate(2016, 5, 14), QTime(10, 0)),
                            [&](int, const QDateTime &) { return ++seen < 500; }, 500);
    return 0;
}
