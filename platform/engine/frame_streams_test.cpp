/*
 * Runs the stream factories against a real frame driver fed by a hand-moved clock, so a test
 * decides how much time passes and how many frames run. Handlers write to local counters and
 * lists, which are compared after a given number of steps. Disposal is tested as well: by hand,
 * and through the component that holds the subscription.
 */
#include "platform/engine/frame_streams.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/frame_driver.h"
#include "platform/engine/game_object.h"

namespace Platform::Reactive {
namespace {

struct FrameStreams : ::testing::Test {
    ManualClock Clock;
    // Declared after the clock it refers to, so it is built later and destroyed first.
    Engine::FrameDriver Driver{Clock};
    void Step(double seconds = 0.1) {
        Clock.Advance(seconds);
        Driver.RunFrame();
    }
};

TEST_F(FrameStreams, EveryUpdateFiresOncePerFrameWithTheFrameCount) {
    std::vector<std::int64_t> frames;
    auto subscription = EveryUpdate().Subscribe([&](const std::int64_t& f) { frames.push_back(f); });
    Step();
    Step();
    subscription.Dispose();
    Step();
    // Frame numbers start at 0, so two frames give 0 and 1; the third runs after Dispose and adds
    // nothing.
    EXPECT_EQ(frames, (std::vector<std::int64_t>{0, 1}));
}

TEST_F(FrameStreams, GameTimerWaitsForScaledTimeRealTimerDoesNot) {
    int game = 0, real = 0;
    auto a = Timer(0.25).Subscribe([&](const Unit&) { ++game; });
    auto b = TimerRealtime(0.25).Subscribe([&](const Unit&) { ++real; });
    Driver.SetTimeScale(0.0f);
    // Five steps of 0.1 bring real time to 0.5, past the 0.25 due time in the third step, while
    // scaled time stands still.
    for (int i = 0; i < 5; ++i) Step();
    EXPECT_EQ(game, 0);
    EXPECT_EQ(real, 1);
    Driver.SetTimeScale(1.0f);
    for (int i = 0; i < 5; ++i) Step();
    EXPECT_EQ(game, 1);
}

Engine::Routine TwoFrames() {
    co_yield Engine::NextFrame();
    co_yield Engine::NextFrame();
}

TEST_F(FrameStreams, FromRoutineSignalsWhenTheRoutineEndsAndDisposingStopsIt) {
    int signals = 0;
    auto subscription = FromRoutine(TwoFrames).Subscribe([&](const Unit&) { ++signals; });
    // Subscribe has already run the routine to its first yield, so this frame takes it to the
    // second and the next one to its end.
    Step();
    EXPECT_EQ(signals, 0);
    Step();
    EXPECT_EQ(signals, 1);
    auto stopped = FromRoutine(TwoFrames).Subscribe([&](const Unit&) { ++signals; });
    stopped.Dispose();
    Step();
    Step();
    EXPECT_EQ(signals, 1);
    // Covers both endings: one routine ran out, the other was stopped.
    EXPECT_EQ(Driver.Routines().Count(), 0u);
}

TEST_F(FrameStreams, FocusAndPauseReachStreamsAndComponents) {
    struct Listener : Engine::ComponentOf<Listener> {
        std::vector<std::string> Calls;
        void OnApplicationFocus(bool f) override { Calls.push_back(f ? "focus" : "blur"); }
        void OnApplicationPause(bool p) override { Calls.push_back(p ? "pause" : "resume"); }
    };
    auto& listener = Engine::GameObject::Create("l").AddComponent<Listener>();
    std::vector<bool> focus;
    auto subscription = OnApplicationFocus().Subscribe([&](const bool& f) { focus.push_back(f); });
    Driver.NotifyFocus(false);
    Driver.NotifyPause(true);
    EXPECT_EQ(focus, (std::vector<bool>{false}));
    EXPECT_EQ(listener.Calls, (std::vector<std::string>{"blur", "pause"}));
}

// A component that subscribes with `.AddTo(this)` is not called once destroyed, neither in the
// frame it is destroyed in nor later, whether its object or the component itself goes.
TEST_F(FrameStreams, SubscriptionsAddedToAComponentEndWhenItIsDestroyed) {
    struct Counter : Engine::ComponentOf<Counter> {
        explicit Counter(int& frames) : Frames(&frames) {}
        int* Frames;
        void Awake() override {
            EveryUpdate().Subscribe([this](const std::int64_t&) { ++*Frames; }).AddTo(this);
        }
    };
    struct Case {
        const char* Name;
        bool DestroyObject;
    };
    for (const Case c : {Case{"component", false}, Case{"object", true}}) {
        int frames = 0;
        auto& object = Engine::GameObject::Create(c.Name);
        auto& counter = object.AddComponent<Counter>(frames);
        // The object is active, so AddComponent has already run Awake and the subscription catches
        // this first frame.
        Step();
        EXPECT_EQ(frames, 1) << c.Name;
        if (c.DestroyObject) {
            Engine::DestroyImmediate(&object);
        } else {
            Engine::DestroyImmediate(&counter);
        }
        Step();
        Step();
        EXPECT_EQ(frames, 1) << c.Name;
    }
}

}  // namespace
}  // namespace Platform::Reactive
