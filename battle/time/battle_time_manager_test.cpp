/*
 * Drives the clock with a fake relay and fake real time, so a test moves time by setting a field
 * and expects exact milliseconds. The cases follow the two ways to sync, the wait for a relay that
 * still reports 0, Reset in both modes, and sums past 32 bits. The conversion to milliseconds also
 * gets a table of its own.
 */
#include "battle/time/battle_time_manager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "platform/log/log_capture.h"

namespace ORV::Battle::Managers {
namespace {

struct FakeRelay final : IRelayServerTime {
    std::int32_t Now = 0;
    std::int32_t ServerTimestamp() const override { return Now; }
};

struct FakeRealTime final : IRealTime {
    double Seconds = 0;
    double RealtimeSinceStartup() const override { return Seconds; }
};

class BattleTimeManagerTest : public ::testing::Test {
protected:
    FakeRelay relay;
    FakeRealTime real;
    // Holds references to both fakes, so it is declared after them; a changed fake shows in the
    // next reading.
    BattleTimeManager clock{relay, real};
    Platform::LogCapture log;
};

TEST_F(BattleTimeManagerTest, OfflineTimestampRunsOnFromTheSyncValue) {
    real.Seconds = 12.25;
    clock.SyncOffline();
    const std::int32_t base = clock.Timestamp();
    EXPECT_EQ(base, 12250);
    real.Seconds += 2.5;
    EXPECT_EQ(clock.Timestamp(), base + 2500);
    EXPECT_FALSE(clock.IsOnline());
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"#time# Battle time OFFLINE synced."});
}

TEST_F(BattleTimeManagerTest, OnlineTickWaitsForTheRelayTimestampThenSyncsOnce) {
    clock.Sync();  // joined, relay not reporting yet: reads 0
    EXPECT_FALSE(clock.IsSynced());
    real.Seconds = 3;
    clock.Tick();
    EXPECT_FALSE(clock.IsSynced());
    relay.Now = -5000;  // server timestamps may be negative
    clock.Tick();
    ASSERT_TRUE(clock.IsSynced());
    EXPECT_EQ(clock.Timestamp(), -5000);
    relay.Now = 777;  // read once: later server values do not move the clock
    real.Seconds = 4.5;
    clock.Tick();
    // The anchor is -5000 at 3 s, and 1.5 s later the clock reads -5000 + 1500.
    EXPECT_EQ(clock.Timestamp(), -3500);
    // One line from the Sync that got 0 and one from the Tick that got -5000; the last Tick adds
    // none.
    EXPECT_EQ(log.Texts().size(), 2u);
}

TEST_F(BattleTimeManagerTest, ResetOnlineResyncsOnTheNextTick) {
    relay.Now = 1000;
    clock.Sync();
    clock.Reset();
    EXPECT_TRUE(clock.IsOnline());
    relay.Now = 90000;
    real.Seconds = 10;
    clock.Tick();
    EXPECT_EQ(clock.Timestamp(), 90000);
}

TEST_F(BattleTimeManagerTest, ResetOfflineReadsRealTimeFromZero) {
    real.Seconds = 1;
    clock.SyncOffline();
    clock.Reset();
    real.Seconds = 7.5;
    clock.Tick();
    EXPECT_FALSE(clock.IsSynced());
    // Both anchors are 0, so 7.5 s of real time reads as 7500, and Tick leaves an offline clock
    // alone.
    EXPECT_EQ(clock.Timestamp(), 7500);
}

TEST_F(BattleTimeManagerTest, SumsWrapAtThirtyTwoBits) {
    relay.Now = std::numeric_limits<std::int32_t>::max() - 499;
    clock.Sync();
    real.Seconds = 1;
    // The maximum less 499 plus 1000 is 501 past the maximum; the first step past it is the
    // minimum, hence 500 above that.
    EXPECT_EQ(clock.Timestamp(), std::numeric_limits<std::int32_t>::min() + 500);
}

TEST(SecondsToWrappedMilliseconds, TruncatesAndWrapsEveryValue) {
    struct Case {
        float Seconds;
        std::int32_t Expected;
    };
    const Case cases[] = {
        {2.5f, 2500},
        {0.0015f, 1},
        {-0.0015f, -1},                                     // toward zero
        {2097152.0f, 2097152000},
        {3145728.0f, -1149239296},  // 3145728000 ms: past the int range, wrapped
        {4194304.0f, -100663296},   // 4194304000 ms
        {1e30f, 0},                 // a multiple of 2^32
        {std::numeric_limits<float>::infinity(), 0},
        {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(SecondsToWrappedMilliseconds(c.Seconds), c.Expected) << c.Seconds;
}

TEST_F(BattleTimeManagerTest, OfflineSyncLateInALongSessionDoesNotOverflow) {
    real.Seconds = 3.0e6;  // 34 days: 3e9 ms is past the int range
    clock.SyncOffline();
    EXPECT_EQ(clock.Timestamp(), static_cast<std::int32_t>(3000000000u));
    real.Seconds += 0.25;
    // Narrowing the whole 3000000.25 s to float milliseconds would give 3000000256, as floats that
    // large lie 256 apart. Only the 0.25 s difference is narrowed, so the 250 is exact.
    EXPECT_EQ(clock.Timestamp(), static_cast<std::int32_t>(3000000250u));
}

}  // namespace
}  // namespace ORV::Battle::Managers
