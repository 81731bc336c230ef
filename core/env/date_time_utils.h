#pragma once
// Date tests of the screens against the server-synchronised clock ("now" is always
// ServerTime::UtcNow), and the long Russian date text of log lines and bank-chest debug text.
// Main thread.

#include <string>

#include "platform/time/date_time.h"
#include "platform/time/time_span.h"

namespace ORV::Project {

class DateTimeUtils {
public:
    // Local time as "dd MMMM yyyy HH:mm:ss" ("ru-RU", month in the genitive): 05 марта 2024 17:08:09.
    static std::string ToLongCyrString(Platform::DateTime date);
    // The calendar date of now equals that of date, date taken without conversion.
    static bool IsToday(Platform::DateTime date);
    static bool InFuture(Platform::DateTime date);
    static bool InPast(Platform::DateTime date);
    // date in UTC minus now; negative for a past date.
    static Platform::TimeSpan SpanAfterNow(Platform::DateTime date);
};

}  // namespace ORV::Project
