/*
 * Runs the waits against a hand-advanced clock and a real frame driver, so a test can count
 * exactly how many frames pass before a promise settles. The fixture installs a fake round clock
 * for its lifetime, and Step moves time and then runs one frame. Tests that need a relay client
 * install one themselves.
 */
#include "core/utils/waits.h"

#include <gtest/gtest.h>

#include "core/utils/relay_connection.h"
#include "core/utils/round_clock.h"
#include "platform/engine/frame_driver.h"
#include "platform/log/log_capture.h"
#include "platform/relay/in_process_room.h"

namespace ORV::Project::Utils {
namespace {

// A round clock set by hand, so round frames can stand still or jump while the main loop runs.
struct FakeRoundClock : IRoundClock {
    std::int32_t Value = 0;
    std::int32_t Frame() const override { return Value; }
};

// The clock is declared before the driver because the driver is built on it. The destructor
// uninstalls the round clock, so no pointer to a finished fixture stays behind.
struct Waits : ::testing::Test {
    Platform::ManualClock Clock;
    Platform::Engine::FrameDriver Driver{Clock};
    FakeRoundClock Round;
    Waits() { SetRoundClock(&Round); }
    ~Waits() override { SetRoundClock(nullptr); }
    void Step(double seconds = 0.1) {
        // Time moves first, so the frame that follows sees the new time.
        Clock.Advance(seconds);
        Driver.RunFrame();
    }
    // Returns the number of frames run before the promise settled: 0 when it was settled already,
    // -1 when the limit ran out. The test comes before each step, so a limit of 100 reports at
    // most 99.
    int FramesUntil(const Promise<>& promise, int limit = 100) {
        for (int i = 0; i < limit; ++i) {
            if (!promise.IsPending()) return i;
            Step();
        }
        return -1;
    }
};

TEST_F(Waits, FrameWaitsCountMainLoopFrames) {
    struct Case {
        int Frames;
        int Expected;
    };
    // Zero and negative counts never yield, so their promises are settled before the first step.
    for (const Case& c : {Case{3, 3}, Case{1, 1}, Case{0, 0}, Case{-2, 0}}) {
        EXPECT_EQ(FramesUntil(WaitFrames(c.Frames)), c.Expected) << c.Frames;
        EXPECT_EQ(FramesUntil(WaitRoundFrames(c.Frames)), c.Expected) << c.Frames;
    }
    EXPECT_EQ(FramesUntil(WaitOneFrame()), 1);
}

TEST_F(Waits, EndOfFrameResolvesInTheCurrentFrame) {
    auto promise = WaitForEndOfFrame();
    EXPECT_TRUE(promise.IsPending());
    EXPECT_EQ(FramesUntil(promise), 1);
}

TEST_F(Waits, ZeroSecondsIsResolvedBeforeItReturns) { EXPECT_TRUE(WaitSeconds(0.0f).IsResolved()); }

TEST_F(Waits, ScaledSecondsStandStillAtTimeScaleZeroRealSecondsDoNot) {
    Driver.SetTimeScale(0.0f);
    auto scaled = WaitSeconds(0.5f);
    auto real = WaitSecondsRealtime(0.5f);
    // Twenty steps of 0.1 make 2 seconds of real time, well past the 0.5 waited for, while scaled
    // time gains nothing.
    for (int i = 0; i < 20; ++i) Step();
    EXPECT_TRUE(scaled.IsPending());
    EXPECT_TRUE(real.IsResolved());
    EXPECT_TRUE(WaitSecondsRealtime(0.0f).IsPending()) << "no shortcut for real time";
}

TEST_F(Waits, RoundFrameIsResolvedWhenDueElseOnTheFirstCheckAfterIt) {
    Round.Value = 12;
    EXPECT_TRUE(WaitRoundFrame(10).IsResolved());
    Round.Value = 8;
    auto promise = WaitRoundFrame(10);
    Step();
    EXPECT_TRUE(promise.IsPending());
    Round.Value = 10;
    Step();
    EXPECT_TRUE(promise.IsResolved());
}

TEST_F(Waits, ConditionIsFirstTestedInTheNextUpdate) {
    bool ready = true;
    auto promise = WaitForCondition([&] { return ready; });
    EXPECT_TRUE(promise.IsPending());
    Step();
    EXPECT_TRUE(promise.IsResolved());
    auto never = WaitForCondition([] { return false; });
    for (int i = 0; i < 10; ++i) Step();
    EXPECT_TRUE(never.IsPending());
}

TEST_F(Waits, AFailingConditionIsLoggedAndTheWaitStaysPending) {
    Platform::LogCapture capture;
    auto promise = WaitForCondition([]() -> bool { throw std::runtime_error("condition failed"); });
    Step();
    // The second frame shows that a condition that threw isn't tried again: the log holds its
    // message just once.
    Step();
    EXPECT_TRUE(promise.IsPending());
    EXPECT_EQ(capture.Texts(Platform::LogLevel::Exception), (std::vector<std::string>{"condition failed"}));
}

TEST_F(Waits, DisconnectWaitResolvesOnceTheClientLeftEverything) {
    Platform::Relay::InProcessRoom room;
    auto& client = room.Join();
    SetRelayClient(&client);
    auto promise = WaitPhotonDisconnect();
    Step();
    EXPECT_TRUE(promise.IsPending()) << "connected and in a room";
    client.Disconnect();
    Step();
    EXPECT_TRUE(promise.IsResolved());

    Platform::Relay::InProcessRoom offline({}, Platform::Relay::InProcessRoom::Mode::Offline);
    auto& alone = offline.Join();
    SetRelayClient(&alone);
    auto offlineWait = WaitPhotonDisconnect();
    for (int i = 0; i < 3; ++i) Step();
    // Compared with the client's own state: the wait stays pending exactly while one of the three
    // flags holds.
    EXPECT_EQ(offlineWait.IsPending(), alone.OfflineMode() || alone.InRoom() || alone.IsConnected());
    // Clears the pointer before the room goes out of scope, and sets up the missing-client case.
    SetRelayClient(nullptr);
    EXPECT_THROW(WaitPhotonDisconnect(), std::logic_error);
}

TEST_F(Waits, LerpTimeScaleFollowsRealTimeOneStepPerFrame) {
    Driver.Routines().Start(LerpTimeScale(1.0f, 0.2f, 1.0f));
    EXPECT_EQ(Driver.TimeScale(), 1.0f) << "set at once";
    // A quarter of the duration gives 1 + (0.2 - 1) * 0.25 = 0.8, and the next quarter 0.6.
    Step(0.25);
    EXPECT_NEAR(Driver.TimeScale(), 0.8f, 1e-6f);
    Step(0.25);
    EXPECT_NEAR(Driver.TimeScale(), 0.6f, 1e-6f);
    Step(0.25);
    Step(0.25);
    EXPECT_NEAR(Driver.TimeScale(), 0.2f, 1e-6f);
    // The fourth step reaches the target but yields once more, so the routine leaves the runner
    // only in this fifth frame.
    Step(0.25);
    EXPECT_EQ(Driver.Routines().Count(), 0u);
    EXPECT_NEAR(Driver.TimeScale(), 0.2f, 1e-6f);
}

TEST_F(Waits, LerpTimeScaleWithoutDurationSetsFromAndEndsAfterOneFrame) {
    Driver.Routines().Start(LerpTimeScale(0.5f, 2.0f, 0.0f));
    EXPECT_EQ(Driver.TimeScale(), 0.5f);
    Step();
    // With no duration the loop is skipped, so the target of 2 is never applied.
    EXPECT_EQ(Driver.Routines().Count(), 0u);
    EXPECT_EQ(Driver.TimeScale(), 0.5f);
}

TEST(WaitRoutines, ResetIsNotSupported) {
    auto routine = WaitForFrames(2);
    EXPECT_THROW(routine.Reset(), std::logic_error);
}

}  // namespace
}  // namespace ORV::Project::Utils
