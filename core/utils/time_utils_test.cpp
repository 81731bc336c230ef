/*
 * Checks the date helpers under a fixed local offset of three hours, so results that pass through
 * local time do not depend on the machine's zone. The offset is process-wide state, which the
 * fixture sets before each test and resets afterwards. The phrase test fills an in-memory storage
 * with short patterns to show which phrase was picked.
 */
#include "core/utils/time_utils.h"

#include <gtest/gtest.h>

#include "core/content/memory_storage.h"

namespace ORV::Project::Utils {
namespace {

using Platform::DateTime;
using Platform::DateTimeKind;
using Platform::LocalTimeZone;
using Platform::TimeSpan;

class TimeUtilsTest : public ::testing::Test {
protected:
    void SetUp() override { LocalTimeZone::UseFixedOffset(TimeSpan(0, 3, 0, 0)); }
    // Without this reset the fixed offset would stay in force for later tests in the same process.
    void TearDown() override { LocalTimeZone::SetProvider({}); }
};

TEST_F(TimeUtilsTest, UnixTimeBothWays) {
    const DateTime epoch = CreateFromUnixTime(0);
    EXPECT_EQ(epoch.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(epoch.Year(), 1970);
    EXPECT_EQ(GetUnixTimeStampUtc(epoch), 0);
    // A quarter second is exact in binary, so the fraction survives as 250 milliseconds.
    const DateTime d = CreateFromUnixTime(1709658489.25);
    EXPECT_EQ(d.Millisecond(), 250);
    EXPECT_DOUBLE_EQ(GetUnixTimeStampPrecise(d), 1709658489.25);
    EXPECT_EQ(GetUnixTimeStamp(d), 1709658489);
    EXPECT_EQ(GetUnixTimeStamp(CreateFromUnixTime(-1.5)), -1);
    // A local date converts to UTC first; GetUnixTimeStampUtc takes it as it is.
    const DateTime local = DateTime::FromTicks(epoch.Ticks(), DateTimeKind::Local);
    // Midnight at +3 is 21:00 UTC of the day before, hence -10800 seconds.
    EXPECT_DOUBLE_EQ(GetUnixTimeStampPrecise(local), -3 * 3600.0);
    EXPECT_EQ(GetUnixTimeStampUtc(local), 0);
}

TEST_F(TimeUtilsTest, DayBoundsAreUnspecified) {
    const DateTime d(2024, 3, 5, 17, 8, 9, 10, DateTimeKind::Utc);
    const DateTime begin = BeginOfDay(d);
    const DateTime end = EndOfDay(d);
    EXPECT_EQ(begin, DateTime(2024, 3, 5));
    EXPECT_EQ(begin.Kind(), DateTimeKind::Unspecified);
    EXPECT_EQ(end, DateTime(2024, 3, 5, 23, 59, 59, 999));
    EXPECT_EQ(end.Kind(), DateTimeKind::Unspecified);
}

TEST_F(TimeUtilsTest, ShortCyrillicTextIsLocalTime) {
    EXPECT_EQ(ToShortCyrString(DateTime(2024, 3, 5, 14, 8, 9, 0, DateTimeKind::Utc)), "05.03.24-17:08:09");
    // 22:00 UTC plus three hours passes midnight, so the day, month and year all roll over.
    EXPECT_EQ(ToShortCyrString(DateTime(2009, 12, 31, 22, 0, 0, 0, DateTimeKind::Utc)), "01.01.10-01:00:00");
}

TEST_F(TimeUtilsTest, RemainingTimePicksThePhraseByDays) {
    Data::MemoryStorage storage;
    storage.Phrases["BattlePass_tmp_10"] = "{0}d {1}h";
    storage.Phrases["BattlePass_tmp_11"] = "{0}h {1}m";
    struct Case {
        TimeSpan Span;
        const char* Expected;
    };
    // 23:59 still uses the hours phrase and exactly one day switches to days; 30 seconds shows as
    // zeros because seconds are dropped.
    const Case cases[] = {
        {TimeSpan(0, 23, 59, 0), "23h 59m"}, {TimeSpan(1, 0, 0, 0), "01d 00h"}, {TimeSpan(2, 5, 0, 0), "02d 05h"},
        {TimeSpan(0, 3, 7, 0), "03h 07m"},   {TimeSpan(123, 4, 0, 0), "123d 04h"}, {TimeSpan(0, 0, 0, 30), "00h 00m"},
    };
    for (const Case& c : cases) EXPECT_EQ(GetFormattedString(c.Span, storage), c.Expected) << c.Expected;
    Data::MemoryStorage empty;
    EXPECT_EQ(GetFormattedString(TimeSpan(0, 1, 0, 0), empty), "!BattlePass_tmp_11!");
}

}  // namespace
}  // namespace ORV::Project::Utils
