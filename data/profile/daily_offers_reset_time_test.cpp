/*
 * Checks the reset time one second around its boundaries, and the limit's precedence.
 */
#include "data/profile/daily_offers_reset_time.h"

#include <gtest/gtest.h>

namespace ORV::Data {
namespace {

using Platform::DateTime;

// A time in March 2024, UTC.
DateTime At(int day, int h, int m, int s) { return DateTime(2024, 3, day, h, m, s, 0, Platform::DateTimeKind::Utc); }

TEST(DailyOffersResetTimeTest, TwoSecondsPastMidnightPlusTheMinutesNeverBeforeNow) {
    struct Case {
        DateTime Now;
        DateTime Limit;
        std::int32_t Minutes;
        DateTime Expected;
    };
    const DateTime past = At(1, 0, 0, 0);
    // With 600 minutes the reset is at 10:00:02, so 10:00:03 moves to the 6th. In the last row the
    // limit on the 7th wins.
    const Case cases[] = {
        {At(5, 0, 0, 1), past, 0, At(5, 0, 0, 2)},
        {At(5, 0, 0, 2), past, 0, At(5, 0, 0, 2)},
        {At(5, 0, 0, 3), past, 0, At(6, 0, 0, 2)},
        {At(5, 10, 0, 0), past, 600, At(5, 10, 0, 2)},
        {At(5, 10, 0, 3), past, 600, At(6, 10, 0, 2)},
        {At(5, 10, 0, 0), At(7, 0, 0, 0), 600, At(7, 0, 0, 0)},
    };
    for (const Case& c : cases) EXPECT_EQ(DailyOffersResetTime(c.Now, c.Limit, c.Minutes), c.Expected);
}

}  // namespace
}  // namespace ORV::Data
