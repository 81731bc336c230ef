#pragma once
// The helper library's dates: Unix time both ways (server dates arrive as Unix seconds), day
// bounds, the short Russian date text of log lines and the remaining-time text of the league
// and battle-pass panels. Main thread.

#include <cstdint>
#include <string>

#include "platform/time/date_time.h"
#include "platform/time/time_span.h"

namespace ORV::Data {
class IStorage;
}

namespace ORV::Project::Utils {

// 1970-01-01 00:00:00.000 UTC.
Platform::DateTime DefaultUtcTime();

// Epoch + seconds as a UTC date, fractions rounded to whole milliseconds; beyond the calendar
// or not finite throws std::out_of_range.
Platform::DateTime CreateFromUnixTime(double seconds);
// Seconds from the epoch to date converted to UTC (local and unspecified dates are local).
double GetUnixTimeStampPrecise(Platform::DateTime date);
// GetUnixTimeStampPrecise truncated toward zero to 32 bits (saturating outside them).
std::int32_t GetUnixTimeStamp(Platform::DateTime date);
// Whole seconds from the epoch to date taken without conversion, truncated toward zero.
std::int64_t GetUnixTimeStampUtc(Platform::DateTime date);

// The same calendar day at 00:00:00.000 and 23:59:59.999, kind unspecified.
Platform::DateTime BeginOfDay(Platform::DateTime dateTime);
Platform::DateTime EndOfDay(Platform::DateTime dateTime);

// Local time as "dd.MM.yy-HH:mm:ss" ("ru-RU"), e.g. 05.03.24-17:08:09.
std::string ToShortCyrString(Platform::DateTime date);

// Under a day: phrase "BattlePass_tmp_11" with whole hours and minutes; else phrase
// "BattlePass_tmp_10" with whole days and hours; each number at least two digits.
std::string GetFormattedString(Platform::TimeSpan span, Data::IStorage& storage);

}  // namespace ORV::Project::Utils
