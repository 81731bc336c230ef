/*
 * Checks the calendar conversion, millisecond rounding, zone conversions, span components and
 * clock replacement. Every test runs with the local zone fixed at UTC+3, so expected local hours
 * do not depend on the machine.
 */
#include "platform/time/date_time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace Platform {
namespace {

class DateTimeTest : public ::testing::Test {
protected:
    void SetUp() override { LocalTimeZone::UseFixedOffset(TimeSpan(0, 3, 0, 0)); }
    void TearDown() override {
        // The provider and the source are process-wide, so without this reset a test's replacement
        // would leak into later tests.
        LocalTimeZone::SetProvider({});
        WallClock::SetSource({});
    }
};

TEST_F(DateTimeTest, CalendarFieldsRoundTripThroughTicks) {
    struct Case {
        int Y, M, D, h, m, s, ms;
    };
    // Covers the first and last representable days, the leap day of 2000, and 1 March 1900, which
    // follows a 28-day February because 1900 is no leap year.
    const Case cases[] = {{1, 1, 1, 0, 0, 0, 0},       {1970, 1, 1, 0, 0, 0, 0},      {2000, 2, 29, 12, 30, 5, 7},
                          {2024, 3, 5, 17, 8, 9, 999}, {9999, 12, 31, 23, 59, 59, 999}, {1900, 3, 1, 0, 0, 0, 0}};
    for (const Case& c : cases) {
        const DateTime d(c.Y, c.M, c.D, c.h, c.m, c.s, c.ms);
        EXPECT_EQ(d.Year(), c.Y);
        EXPECT_EQ(d.Month(), c.M);
        EXPECT_EQ(d.Day(), c.D);
        EXPECT_EQ(d.Hour(), c.h);
        EXPECT_EQ(d.Minute(), c.m);
        EXPECT_EQ(d.Second(), c.s);
        EXPECT_EQ(d.Millisecond(), c.ms);
    }
    EXPECT_EQ(DateTime::UnixEpoch().Ticks(), 621355968000000000LL);
    EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
    EXPECT_THROW(DateTime(2023, 1, 1, 24), std::out_of_range);
}

TEST_F(DateTimeTest, FractionalSecondsRoundToWholeMilliseconds) {
    const DateTime epoch = DateTime::UnixEpoch();
    struct Case {
        double Seconds;
        std::int64_t Millis;
    };
    // Halves go away from zero on both sides: -0.0005 s is -0.5 ms, shifted to -1.0 and kept,
    // while -0.0004 s is shifted to -0.9 and truncated to 0.
    const Case cases[] = {{0.0004, 0}, {0.0005, 1}, {2.5, 2500}, {-0.0004, 0}, {-0.0005, -1}, {1.23456, 1235}};
    for (const Case& c : cases) {
        EXPECT_EQ((epoch.AddSeconds(c.Seconds) - epoch).Ticks, c.Millis * TimeSpan::TicksPerMillisecond) << c.Seconds;
    }
    EXPECT_THROW(epoch.AddSeconds(1e300), std::out_of_range);
    EXPECT_THROW(epoch.AddSeconds(std::nan("")), std::out_of_range);
    // One day is a valid span, so this throws in AddTicks, unlike the two cases above, which fail
    // while the span is being made.
    EXPECT_THROW(DateTime(9999, 12, 31).AddDays(1), std::out_of_range);
}

TEST_F(DateTimeTest, KindsDecideTheZoneConversions) {
    const DateTime utc(2024, 3, 5, 14, 0, 0, 0, DateTimeKind::Utc);
    const DateTime local = utc.ToLocalTime();
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    EXPECT_EQ(local.Hour(), 17);
    EXPECT_EQ(local.ToUniversalTime().Hour(), 14);
    EXPECT_EQ(utc.ToUniversalTime().Ticks(), utc.Ticks());
    // Unspecified is local on the way to UTC and UTC on the way to local.
    const DateTime unspecified(2024, 3, 5, 14, 0, 0);
    EXPECT_EQ(unspecified.ToUniversalTime().Hour(), 11);
    EXPECT_EQ(unspecified.ToLocalTime().Hour(), 17);
    // Equality ignores the kind: 17:00 local and 17:00 UTC hold the same ticks although they are
    // different moments.
    EXPECT_TRUE(local == utc.AddHours(3));
}

TEST_F(DateTimeTest, SpanComponentsAreTruncatedAndSigned) {
    const TimeSpan span(2, 5, 7, 9, 11);
    EXPECT_EQ(span.Days(), 2);
    EXPECT_EQ(span.Hours(), 5);
    EXPECT_EQ(span.Minutes(), 7);
    EXPECT_EQ(span.Seconds(), 9);
    EXPECT_EQ(span.Milliseconds(), 11);
    // The negated span is -53 whole hours, and the remainder by 24 keeps the sign: -5.
    EXPECT_EQ((-span).Hours(), -5);
    EXPECT_DOUBLE_EQ(TimeSpan(0, 36, 0, 0).TotalDays(), 1.5);
}

TEST_F(DateTimeTest, WallClockIsReplaceable) {
    const DateTime fixed(2030, 1, 2, 3, 4, 5, 0, DateTimeKind::Utc);
    WallClock::SetSource([fixed] { return fixed; });
    EXPECT_EQ(DateTime::UtcNow(), fixed);
    // 03:04:05 UTC plus the fixture's three hours.
    EXPECT_EQ(DateTime::Now().Hour(), 6);
    WallClock::SetSource({});
    EXPECT_GT(DateTime::UtcNow().Year(), 2000);
}

}  // namespace
}  // namespace Platform
