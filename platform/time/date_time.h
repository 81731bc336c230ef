#pragma once
// A point in time of the platform: 100-nanosecond ticks since 0001-01-01 00:00 and a kind
// (UTC, local or unspecified). Comparisons and differences look at the ticks only, whatever the
// kinds. Adding fractional seconds rounds to whole milliseconds (halves away from zero), the
// way the engine's runtime does. Results beyond 0001-9999 throw std::out_of_range.
//
// The wall clock and the device's time zone are injected: LocalTimeZone and WallClock below
// read the system by default and tests replace them.

#include <cstdint>
#include <functional>

#include "platform/time/time_span.h"

namespace Platform {

enum class DateTimeKind { Unspecified, Utc, Local };

class DateTime {
public:
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;

    constexpr DateTime() = default;
    // Throws std::out_of_range for a date or time that does not exist.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);
    static DateTime FromTicks(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    // 1970-01-01 00:00:00.000 UTC.
    static DateTime UnixEpoch();

    static DateTime UtcNow();
    static DateTime Now();

    constexpr std::int64_t Ticks() const { return _ticks; }
    constexpr DateTimeKind Kind() const { return _kind; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>((_ticks / TimeSpan::TicksPerHour) % 24); }
    int Minute() const { return static_cast<int>((_ticks / TimeSpan::TicksPerMinute) % 60); }
    int Second() const { return static_cast<int>((_ticks / TimeSpan::TicksPerSecond) % 60); }
    int Millisecond() const { return static_cast<int>((_ticks / TimeSpan::TicksPerMillisecond) % 1000); }
    // Midnight of the same day, same kind.
    DateTime Date() const { return FromTicks(_ticks - _ticks % TimeSpan::TicksPerDay, _kind); }
    TimeSpan TimeOfDay() const { return TimeSpan(_ticks % TimeSpan::TicksPerDay); }

    DateTime AddTicks(std::int64_t ticks) const;
    DateTime Add(TimeSpan span) const { return AddTicks(span.Ticks); }
    DateTime AddMilliseconds(double value) const { return Add(TimeSpan::FromMilliseconds(value)); }
    DateTime AddSeconds(double value) const { return Add(TimeSpan::FromSeconds(value)); }
    DateTime AddMinutes(double value) const { return Add(TimeSpan::FromMinutes(value)); }
    DateTime AddHours(double value) const { return Add(TimeSpan::FromHours(value)); }
    DateTime AddDays(double value) const { return Add(TimeSpan::FromDays(value)); }

    // A UTC date stays; a local or unspecified one is taken as local time.
    DateTime ToUniversalTime() const;
    // A local date stays; a UTC or unspecified one is taken as UTC.
    DateTime ToLocalTime() const;

    friend TimeSpan operator-(DateTime a, DateTime b) { return TimeSpan(a._ticks - b._ticks); }
    friend DateTime operator+(DateTime a, TimeSpan b) { return a.Add(b); }
    friend DateTime operator-(DateTime a, TimeSpan b) { return a.AddTicks(-b.Ticks); }
    friend bool operator==(DateTime a, DateTime b) { return a._ticks == b._ticks; }
    friend auto operator<=>(DateTime a, DateTime b) { return a._ticks <=> b._ticks; }

private:
    constexpr DateTime(std::int64_t ticks, DateTimeKind kind) : _ticks(ticks), _kind(kind) {}

    std::int64_t _ticks = 0;
    DateTimeKind _kind = DateTimeKind::Unspecified;
};

// The device's time zone: the offset from UTC in force at a UTC moment.
class LocalTimeZone {
public:
    using OffsetProvider = std::function<TimeSpan(DateTime utc)>;
    static TimeSpan OffsetAtUtc(DateTime utc);
    // The offset in force at a local wall time (the one that maps back onto it).
    static TimeSpan OffsetAtLocal(DateTime local);
    // Empty restores the system's zone.
    static void SetProvider(OffsetProvider provider);
    static void UseFixedOffset(TimeSpan offset);
};

// The device's UTC wall clock, read only where the device's own time is meant (never for server
// or battle time), and injected in tests.
class WallClock {
public:
    using Source = std::function<DateTime()>;
    static DateTime UtcNow();
    // Empty restores the system clock.
    static void SetSource(Source source);
};

}  // namespace Platform
