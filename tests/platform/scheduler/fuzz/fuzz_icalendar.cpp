// iCalendar files as they come from other programs: any bytes are read without a crash; what is
// not a calendar is refused.
#include "platform/scheduler/output/SchedulerICalendar.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QString error;
    const auto events = scheduler::parseICalendar(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)), &error);
    if (events)
        for (const scheduler::ICalEvent &e : *events)
            (void)e.start.secsTo(e.finish);
    return 0;
}
