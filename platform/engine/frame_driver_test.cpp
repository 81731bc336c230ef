/*
 * Drives real frames on a manual clock, which moves only when a test moves it, and checks tick
 * order, the choice of current driver, delta time, and how Run paces and stops. Tests that open no
 * context scope use the ambient context, so they rely on each driver leaving its list when
 * destroyed.
 */
#include "platform/engine/frame_driver.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/context/client_context.h"

namespace Platform::Engine {
namespace {

// Calls refers to the test's own vector, so several tickables record into one sequence.
struct RecordingTickable : ITickable {
    RecordingTickable(std::string name, std::vector<std::string>& calls) : Name(std::move(name)), Calls(calls) {}
    void Tick() override { Calls.push_back(Name); }
    std::string Name;
    std::vector<std::string>& Calls;
};

TEST(FrameDriver, TicksInRegistrationOrderEveryFrame) {
    ManualClock clock;
    FrameDriver driver(clock);
    std::vector<std::string> calls;
    RecordingTickable a("a", calls), b("b", calls);
    driver.AddTickable(a);
    driver.AddTickable(b);
    driver.RunFrame();
    driver.RunFrame();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "a", "b"}));
    EXPECT_EQ(driver.FrameCount(), 2);
}

// Which drivers end, in order; the current one must always be the newest still alive.
TEST(FrameDriver, CurrentIsTheNewestAliveWhateverOrderDriversEnd) {
    struct Case {
        const char* Name;
        std::vector<int> EndOrder;
    };
    const std::vector<Case> cases = {
        {"newest first", {2, 1, 0}},
        {"oldest first", {0, 1, 2}},
        {"middle first", {1, 2, 0}},
        {"newest between", {1, 0, 2}},
    };
    for (const Case& c : cases) {
        ManualClock clock;
        std::vector<std::unique_ptr<FrameDriver>> drivers;
        for (int i = 0; i < 3; ++i) drivers.push_back(std::make_unique<FrameDriver>(clock));
        for (int end : c.EndOrder) {
            drivers[static_cast<std::size_t>(end)].reset();
            // The vector is in creation order, so the last non-null entry is the newest. For {1,
            // 0, 2}, driver 2 stays current through the first two ends, and the third leaves
            // nullptr.
            FrameDriver* newest = nullptr;
            for (auto& d : drivers) {
                if (d) newest = d.get();
            }
            EXPECT_EQ(FrameDriver::Current(), newest) << c.Name << ", after ending driver " << end;
            // Holds after every step: no frame is run, and without a driver the count reads 0.
            EXPECT_EQ(Time::FrameCount(), 0) << c.Name;
        }
    }
}

TEST(FrameDriver, EachClientContextHasItsOwnCurrentDriverAndOneMayOutliveItsContext) {
    ManualClock clock;
    FrameDriver outer(clock);
    std::unique_ptr<FrameDriver> inner;
    {
        ClientContext context;
        // Declared after the context, so it ends first and the outer context is current again
        // before the inner one is destroyed.
        ClientContext::Scope scope(context);
        EXPECT_EQ(FrameDriver::Current(), nullptr);
        inner = std::make_unique<FrameDriver>(clock);
        inner->RunFrame();
        EXPECT_EQ(Time::FrameCount(), 1);
    }
    EXPECT_EQ(FrameDriver::Current(), &outer);
    EXPECT_EQ(Time::FrameCount(), 0);
    inner.reset();  // its context is gone; it must not reach it
    EXPECT_EQ(FrameDriver::Current(), &outer);
}

TEST(FrameDriver, DeltaTimeFollowsTheInjectedClock) {
    ManualClock clock(10.0);
    FrameDriver driver(clock);
    driver.RunFrame();
    // The driver took the clock's 10 as its start, so the first delta is 0, not 10.
    EXPECT_EQ(driver.DeltaTime(), 0.0);
    // 0.25 is exact in binary, so the float delta still equals the double.
    clock.Advance(0.25);
    driver.RunFrame();
    EXPECT_DOUBLE_EQ(driver.DeltaTime(), 0.25);
    EXPECT_DOUBLE_EQ(driver.RealtimeSinceStartup(), 0.25);
}

TEST(FrameDriver, RunPacesFramesAndStopsAfterTheGivenCount) {
    ManualClock clock;
    FrameDriver driver(clock);
    std::vector<double> waits;
    FrameDriver::RunOptions options;
    options.Frames = 3;
    options.WaitUntil = [&](double until) {
        waits.push_back(until);
        clock.Set(until);
    };
    driver.Run(options);
    EXPECT_EQ(driver.FrameCount(), 3);
    ASSERT_EQ(waits.size(), 3u);
    // Frames take no time on this clock, so the deadlines are 1/60, 2/60 and 3/60; the last frame
    // is followed by a wait too.
    EXPECT_DOUBLE_EQ(waits[2], 3.0 / 60.0);
}

TEST(FrameDriver, RunStopsWhenRequested) {
    ManualClock clock;
    FrameDriver driver(clock);
    std::atomic<bool> stop{false};
    struct Stopper : ITickable {
        std::atomic<bool>& Stop;
        explicit Stopper(std::atomic<bool>& s) : Stop(s) {}
        void Tick() override { Stop = true; }
    } stopper(stop);
    driver.AddTickable(stopper);
    FrameDriver::RunOptions options;
    options.StopRequested = &stop;
    // Frames stays 0, so only the flag can end the loop. It is read before each frame: the first
    // frame sets it and still finishes, and the second never starts.
    driver.Run(options);
    EXPECT_EQ(driver.FrameCount(), 1);
}

}  // namespace
}  // namespace Platform::Engine
