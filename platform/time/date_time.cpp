/*
 * Turns calendar dates into 100-nanosecond ticks since 0001-01-01 and back, does range-checked
 * arithmetic on them, and moves them between UTC and local time. The calendar work rests on a pair
 * of inverse day-count functions, and ticks are checked before a DateTime holds them, so the
 * accessors divide without checking again. Current time and zone offsets go through two
 * function-local statics, where an empty function means the system's own clock or zone. A
 * replacement stays in force for the whole process until it is cleared.
 */
#include "platform/time/date_time.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <stdexcept>
#include <utility>

namespace Platform {

namespace {

constexpr std::int64_t TicksAtUnixEpoch = 621'355'968'000'000'000;

// Days from 0001-01-01 for a proleptic Gregorian date, and back (after Howard Hinnant's
// civil-calendar algorithms, shifted to the 0001 origin).
constexpr std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, so the leap day comes last and month offsets need no leap
    // test. For 1970-01-01: y = 1969, era 4, yoe 369, doy 306, doe 135080, and 584388 + 135080 -
    // 719468 + 719162 = 719162 days.
    y -= m <= 2;
    // Integer division truncates toward zero; the shift by 399 makes it round down for negative
    // years.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468 + 719162;
}

struct Civil {
    int Year;
    int Month;
    int Day;
};

constexpr Civil CivilFromDays(std::int64_t days) {
    std::int64_t z = days - 719162 + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days gathered so far, so that dividing by 365 cannot run into the next
    // year: for doe 135080, (135080 - 92 + 3 - 0) / 365 = 369.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    // January and February close the March-based year, so they belong to the next calendar year.
    return {static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

static_assert(DaysFromCivil(1, 1, 1) == 0);
static_assert(DaysFromCivil(1970, 1, 1) * TimeSpan::TicksPerDay == TicksAtUnixEpoch);

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

TimeSpan FromDouble(double value, double scale) {
    // The cast below truncates toward zero, so adding half a unit away from zero rounds: 1.23456 s
    // becomes 1235.06 and then 1235 ms.
    const double millis = value * scale + (value >= 0 ? 0.5 : -0.5);
    constexpr double limit = static_cast<double>(DateTime::MaxTicks / TimeSpan::TicksPerMillisecond);
    // Must come before the cast: converting a NaN or too large double to an integer is undefined.
    // The limit also keeps the multiplication by TicksPerMillisecond within 64 bits.
    if (!std::isfinite(millis) || millis > limit || millis < -limit) {
        throw std::out_of_range("TimeSpan overflowed because the duration is too long.");
    }
    return TimeSpan(static_cast<std::int64_t>(millis) * TimeSpan::TicksPerMillisecond);
}

TimeSpan SystemOffsetAtUtc(DateTime utc) {
    const std::time_t t = static_cast<std::time_t>((utc.Ticks() - TicksAtUnixEpoch) / TimeSpan::TicksPerSecond);
    std::tm local{};
    // A moment the system cannot convert counts as offset zero.
    if (localtime_r(&t, &local) == nullptr) return {};
    return TimeSpan(static_cast<std::int64_t>(local.tm_gmtoff) * TimeSpan::TicksPerSecond);
}

LocalTimeZone::OffsetProvider& Provider() {
    static LocalTimeZone::OffsetProvider provider;
    return provider;
}

WallClock::Source& ClockSource() {
    static WallClock::Source source;
    return source;
}

}  // namespace

TimeSpan TimeSpan::FromSeconds(double value) { return FromDouble(value, 1000.0); }
TimeSpan TimeSpan::FromMilliseconds(double value) { return FromDouble(value, 1.0); }
TimeSpan TimeSpan::FromMinutes(double value) { return FromDouble(value, 60'000.0); }
TimeSpan TimeSpan::FromHours(double value) { return FromDouble(value, 3'600'000.0); }
TimeSpan TimeSpan::FromDays(double value) { return FromDouble(value, 86'400'000.0); }

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : _kind(kind) {
    // The month is tested before DaysInMonth runs, which indexes its table with it unchecked.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999) {
        throw std::out_of_range("Year, Month, and Day parameters describe an un-representable DateTime.");
    }
    _ticks = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * TimeSpan::TicksPerDay +
             hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
             millisecond * TimeSpan::TicksPerMillisecond;
}

DateTime DateTime::FromTicks(std::int64_t ticks, DateTimeKind kind) {
    if (ticks < 0 || ticks > MaxTicks) throw std::out_of_range("Ticks must be between DateTime.MinValue and MaxValue.");
    return DateTime(ticks, kind);
}

DateTime DateTime::UnixEpoch() { return DateTime(TicksAtUnixEpoch, DateTimeKind::Utc); }

DateTime DateTime::UtcNow() { return WallClock::UtcNow(); }

DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }

int DateTime::Year() const { return CivilFromDays(_ticks / TimeSpan::TicksPerDay).Year; }
int DateTime::Month() const { return CivilFromDays(_ticks / TimeSpan::TicksPerDay).Month; }
int DateTime::Day() const { return CivilFromDays(_ticks / TimeSpan::TicksPerDay).Day; }

DateTime DateTime::AddTicks(std::int64_t ticks) const {
    // Compares against the room left instead of adding first, so even an extreme argument cannot
    // overflow. _ticks lies within 0 to MaxTicks, so neither bound can overflow either.
    if ((ticks > 0 && ticks > MaxTicks - _ticks) || (ticks < 0 && ticks < -_ticks)) {
        throw std::out_of_range("The added or subtracted value results in an un-representable DateTime.");
    }
    return DateTime(_ticks + ticks, _kind);
}

DateTime DateTime::ToUniversalTime() const {
    if (_kind == DateTimeKind::Utc) return *this;
    const TimeSpan offset = LocalTimeZone::OffsetAtLocal(*this);
    // FromTicks throws if the offset pushes the result out of range, as for 0001-01-01 00:00 local
    // at +3 hours.
    return FromTicks(_ticks - offset.Ticks, DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    if (_kind == DateTimeKind::Local) return *this;
    const TimeSpan offset = LocalTimeZone::OffsetAtUtc(*this);
    return FromTicks(_ticks + offset.Ticks, DateTimeKind::Local);
}

TimeSpan LocalTimeZone::OffsetAtUtc(DateTime utc) {
    return Provider() ? Provider()(utc) : SystemOffsetAtUtc(utc);
}

TimeSpan LocalTimeZone::OffsetAtLocal(DateTime local) {
    // The offset at the guessed UTC moment, corrected once for a change of offset in between.
    const DateTime guess = DateTime::FromTicks(local.Ticks(), DateTimeKind::Utc);
    const TimeSpan first = OffsetAtUtc(guess);
    // Say the offset goes from +1 to +2 hours at 01:00 UTC. Local 01:30 read as UTC gives +2,
    // which leads to 23:30 UTC the day before, where the second lookup finds the right +1.
    const std::int64_t ticks = local.Ticks() - first.Ticks;
    // Near the ends of the calendar the corrected moment may not exist; the first offset is
    // returned instead of letting FromTicks throw.
    if (ticks < 0 || ticks > DateTime::MaxTicks) return first;
    return OffsetAtUtc(DateTime::FromTicks(ticks, DateTimeKind::Utc));
}

void LocalTimeZone::SetProvider(OffsetProvider provider) { Provider() = std::move(provider); }

void LocalTimeZone::UseFixedOffset(TimeSpan offset) {
    Provider() = [offset](DateTime) { return offset; };
}

DateTime WallClock::UtcNow() {
    if (ClockSource()) return ClockSource()();
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    // A period of 1/10,000,000 second is one tick, so the count adds directly to the epoch's
    // ticks.
    const auto ticks = std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(since);
    return DateTime::FromTicks(TicksAtUnixEpoch + ticks.count(), DateTimeKind::Utc);
}

void WallClock::SetSource(Source source) { ClockSource() = std::move(source); }

}  // namespace Platform
