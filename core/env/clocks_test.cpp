/*
 * Drives server time, the date helpers, the moving average and the real-time timer without
 * sleeping: the clocks are moved by hand, so expected values can be exact. The fixture swaps the
 * process-wide device clock and time zone in SetUp and clears both in TearDown. Server time is
 * read straight after the clock advances, while the timer is tested through Step, which also runs
 * a frame.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/env/date_time_utils.h"
#include "core/env/moving_average.h"
#include "core/env/realtime_timer.h"
#include "core/env/server_time.h"
#include "platform/engine/frame_driver.h"
#include "platform/time/clock.h"
#include "platform/time/date_time.h"

namespace ORV::Project {
namespace {

using Platform::DateTime;
using Platform::DateTimeKind;
using Platform::TimeSpan;

// A running frame driver on a hand-moved clock, a fixed device clock and a +3 h time zone.
class ClockTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::WallClock::SetSource([this] { return Device; });
        Platform::LocalTimeZone::UseFixedOffset(TimeSpan(0, 3, 0, 0));
        ServerTime::ResetForTests();
    }
    // The source captures the fixture, so it must go before the fixture does.
    void TearDown() override {
        Platform::WallClock::SetSource({});
        Platform::LocalTimeZone::SetProvider({});
    }
    void Step(double seconds) {
        Clock.Advance(seconds);
        Driver.RunFrame();
    }

    DateTime Device{2024, 3, 5, 12, 0, 0, 0, DateTimeKind::Utc};
    Platform::ManualClock Clock{100.0};
    Platform::Engine::FrameDriver Driver{Clock};
};

TEST_F(ClockTest, WithoutAStampServerTimeFollowsTheDeviceClockFromStartUp) {
    Clock.Advance(1.25);
    EXPECT_EQ(ServerTime::UtcNow(), Device.AddMilliseconds(1250));
}

TEST_F(ClockTest, ServerTimeAddsElapsedRealTimeRoundedToMilliseconds) {
    const DateTime stamp(2030, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc);
    struct Case {
        double Elapsed;
        std::int64_t Millis;
    };
    // Half a millisecond rounds up to 1, while 0.4 ms falls to 0.
    const Case cases[] = {{2.5, 2500}, {0.0004, 0}, {0.0005, 1}, {0.0, 0}};
    for (const Case& c : cases) {
        // A driver of its own: real time starts at 0, where single precision is finest.
        Platform::ManualClock clock;
        Platform::Engine::FrameDriver driver(clock);
        ServerTime::SetServerTimestamp(stamp);
        clock.Advance(c.Elapsed);
        EXPECT_EQ((ServerTime::UtcNow() - stamp).Ticks, c.Millis * TimeSpan::TicksPerMillisecond) << c.Elapsed;
    }
}

TEST_F(ClockTest, AnOlderStampMovesServerTimeBackAndAPlainWriteKeepsTheDataTime) {
    ServerTime::SetServerTimestamp(DateTime(2030, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc));
    Clock.Advance(2.0);
    ServerTime::SetServerTimestamp(DateTime(2029, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc));
    EXPECT_EQ(ServerTime::UtcNow().Year(), 2029);
    Clock.Advance(1.0);
    ServerTime::SetLastServerTimestamp(DateTime(2031, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc));
    // One second has passed since the 2029 stamp, and the plain write left that count alone: 2031
    // plus one second. A restarted count would give 00:00:00.
    EXPECT_EQ(ServerTime::UtcNow(), DateTime(2031, 1, 1, 0, 0, 1, 0, DateTimeKind::Utc));
    EXPECT_EQ(ServerTime::LastServerTimestamp(), DateTime(2031, 1, 1));
}

TEST_F(ClockTest, DateTestsCompareWithServerTime) {
    ServerTime::SetServerTimestamp(DateTime(2024, 3, 5, 23, 0, 0, 0, DateTimeKind::Utc));
    EXPECT_TRUE(DateTimeUtils::IsToday(DateTime(2024, 3, 5, 1, 0, 0)));
    // In the +3 h zone this is 22:00 UTC on the 5th, the server's day, yet the answer is false:
    // IsToday goes by the date as written.
    EXPECT_FALSE(DateTimeUtils::IsToday(DateTime(2024, 3, 6, 1, 0, 0, 0, DateTimeKind::Local)));
    const DateTime past(2024, 3, 5, 22, 0, 0, 0, DateTimeKind::Utc);
    EXPECT_TRUE(DateTimeUtils::InPast(past));
    EXPECT_FALSE(DateTimeUtils::InFuture(past));
    EXPECT_EQ(DateTimeUtils::SpanAfterNow(past), TimeSpan(0, -1, 0, 0));
    // A local date is converted from the +3 h zone: 01:30 local is 22:30 UTC the day before.
    const DateTime local(2024, 3, 6, 1, 30, 0, 0, DateTimeKind::Local);
    EXPECT_TRUE(DateTimeUtils::InPast(local));
    EXPECT_EQ(DateTimeUtils::SpanAfterNow(local), TimeSpan(0, 0, -30, 0));
    // Without a kind this is in the future either way: four hours ahead if read as UTC, one if
    // read as local.
    EXPECT_TRUE(DateTimeUtils::InFuture(DateTime(2024, 3, 6, 3, 0, 0)));
}

TEST_F(ClockTest, LongCyrillicTextUsesGenitiveMonthsInLocalTime) {
    EXPECT_EQ(DateTimeUtils::ToLongCyrString(DateTime(2024, 3, 5, 14, 8, 9, 0, DateTimeKind::Utc)),
              "05 марта 2024 17:08:09");
    // Three hours on, the day, month and year all roll over.
    EXPECT_EQ(DateTimeUtils::ToLongCyrString(DateTime(2023, 12, 31, 22, 0, 0, 0, DateTimeKind::Utc)),
              "01 января 2024 01:00:00");
}

TEST(MovingAverage, AveragesTheNewestSamplesOfTheWindow) {
    MovingAverage average(5);
    std::vector<float> seen;
    auto subscription = average.Average.Subscribe([&](const float& v) { seen.push_back(v); });
    for (float sample : {1.0F, 2.0F, 3.0F, 4.0F, 5.0F, 6.0F}) average.ComputeAverage(sample);
    // The leading 0 is the replayed start value. Until five samples are in, the sum is divided by
    // those present, (1 + 2) / 2 = 1.5; the sixth pushes out 1, giving (2 + 3 + 4 + 5 + 6) / 5 =
    // 4.
    EXPECT_EQ(seen, (std::vector<float>{0.0F, 1.0F, 1.5F, 2.0F, 2.5F, 3.0F, 4.0F}));
    MovingAverage one(1);
    one.ComputeAverage(7.0F);
    one.ComputeAverage(9.0F);
    EXPECT_EQ(one.Average.Value(), 9.0F);
}

TEST_F(ClockTest, RealtimeTimerEmitsOncePerCompletionOnRealTime) {
    RealtimeTimer timer;
    int completions = 0;
    auto s = timer.OnComplete(0.0F).Subscribe([&](const Platform::Reactive::Unit&) { ++completions; });
    EXPECT_EQ(completions, 0);
    // Even a zero wait needs a frame to complete; a step of no length is enough.
    Step(0.0);
    EXPECT_EQ(completions, 1);
    Step(1.0);
    EXPECT_EQ(completions, 1);

    Driver.SetTimeScale(0.0F);
    // Starts the timer again with game time stopped. The subscription from the first call still
    // hears it, and the text counts down the time left.
    timer.OnComplete(1.0F);
    Step(0.5);
    EXPECT_EQ(timer.ToString(), "0.50");
    EXPECT_EQ(completions, 1);
    Step(0.5);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(timer.ToString(), "0.00");
}

TEST_F(ClockTest, StoppedOrRestartedTimerEmitsOnlyForTheLatestStart) {
    RealtimeTimer timer;
    int completions = 0;
    auto s = timer.OnComplete(1.0F).Subscribe([&](const Platform::Reactive::Unit&) { ++completions; });
    Step(0.5);
    timer.Stop();
    Step(1.0);
    EXPECT_EQ(completions, 0);
    timer.OnComplete(1.0F);
    Step(0.75);
    // Restarted after 0.75 s, so the next 0.75 s doesn't complete it though 1.5 s have passed
    // since the earlier start; 0.25 s more makes the full second.
    timer.OnComplete(1.0F);
    Step(0.75);
    EXPECT_EQ(completions, 0);
    Step(0.25);
    EXPECT_EQ(completions, 1);
}

}  // namespace
}  // namespace ORV::Project
