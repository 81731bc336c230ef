/*
 * Converts between dates and Unix seconds by measuring from one shared epoch, cuts dates to day
 * bounds through their ticks, and writes two display texts from zero-padded numbers. The
 * remaining-time text takes its wording from storage phrases and fills in the numbers with F.
 */
#include "core/utils/time_utils.h"

#include <cmath>

#include "core/content/storage.h"
#include "core/utils/text_utils.h"
#include "platform/math/mathf.h"
#include "platform/text/number_text.h"

namespace ORV::Project::Utils {

using Platform::DateTime;
using Platform::DateTimeKind;
using Platform::TimeSpan;

namespace {

std::string TwoDigits(std::int64_t value) { return Platform::Text::ToPadded(value, 2); }

}  // namespace

DateTime DefaultUtcTime() { return DateTime::UnixEpoch(); }

DateTime CreateFromUnixTime(double seconds) { return DefaultUtcTime().AddSeconds(seconds); }

double GetUnixTimeStampPrecise(DateTime date) { return (date.ToUniversalTime() - DefaultUtcTime()).TotalSeconds(); }

std::int32_t GetUnixTimeStamp(DateTime date) {
    // Truncation comes first so that -1.5 gives -1; saturation then keeps far dates at the 32-bit
    // limits instead of wrapping.
    return Platform::Math::Mathf::ToIntSaturated(std::trunc(GetUnixTimeStampPrecise(date)));
}

std::int64_t GetUnixTimeStampUtc(DateTime date) {
    // The kind is ignored here, so a local date is measured by its clock reading.
    return (date - DefaultUtcTime()).Ticks / TimeSpan::TicksPerSecond;
}

DateTime BeginOfDay(DateTime dateTime) {
    return DateTime::FromTicks(dateTime.Date().Ticks(), DateTimeKind::Unspecified);
}

DateTime EndOfDay(DateTime dateTime) {
    return DateTime::FromTicks(dateTime.Date().Ticks() + TimeSpan(0, 23, 59, 59, 999).Ticks, DateTimeKind::Unspecified);
}

std::string ToShortCyrString(DateTime date) {
    // Converted before any part is read, because the offset can change the day, month and year as
    // well as the hour.
    const DateTime local = date.ToLocalTime();
    return TwoDigits(local.Day()) + "." + TwoDigits(local.Month()) + "." + TwoDigits(local.Year() % 100) + "-" +
           TwoDigits(local.Hour()) + ":" + TwoDigits(local.Minute()) + ":" + TwoDigits(local.Second());
}

std::string GetFormattedString(TimeSpan span, Data::IStorage& storage) {
    // Zero and negative spans also take the hours phrase.
    if (span.Days() <= 0) {
        const auto hours = static_cast<std::int64_t>(std::floor(span.TotalHours()));
        return F(storage.GetPhrase("BattlePass_tmp_11"), TwoDigits(hours), TwoDigits(span.Minutes()));
    }
    const auto days = static_cast<std::int64_t>(std::floor(span.TotalDays()));
    return F(storage.GetPhrase("BattlePass_tmp_10"), TwoDigits(days), TwoDigits(span.Hours()));
}

}  // namespace ORV::Project::Utils
