/*
 * Steps countdowns by fixed amounts and once by a manually driven frame, checking both the
 * reported state and the remaining value.
 */
#include "core/utils/timers.h"

#include <gtest/gtest.h>

#include "platform/engine/frame_driver.h"

namespace ORV::Project::Utils {
namespace {

TEST(Timers, ArmedCountdownGoesActiveActiveCompleteThenFinishedForGood) {
    struct Step {
        TimerState State;
        float Value;
    };
    // From 0.5 in steps of 0.2 the third step passes zero; the value then rests at -0.1, as
    // finished steps subtract nothing.
    const Step expected[] = {{TimerState::Active, 0.3f}, {TimerState::Active, 0.1f}, {TimerState::Complete, -0.1f},
                             {TimerState::Finished, -0.1f}, {TimerState::Finished, -0.1f}};
    float value = 0.5f;
    for (const auto& step : expected) {
        EXPECT_EQ(ProcessTimer(value, 0.2f), step.State);
        EXPECT_NEAR(value, step.Value, 1e-6f);
    }
}

TEST(Timers, CountdownAtZeroIsFinishedAndStaysZero) {
    float value = 0.0f;
    EXPECT_TRUE(IsTimerFinished(value, 0.1f));
    EXPECT_EQ(value, 0.0f);
}

TEST(Timers, CompleteIsTrueOnExactlyOneStepPerArming) {
    float value = 0.25f;
    int completions = 0;
    // 0.25 completes on the third step, and the other seven add nothing.
    for (int i = 0; i < 10; ++i) completions += IsTimerComplete(value, 0.1f) ? 1 : 0;
    value = 0.05f;
    for (int i = 0; i < 10; ++i) completions += IsTimerComplete(value, 0.1f) ? 1 : 0;
    EXPECT_EQ(completions, 2);
}

TEST(Timers, ZeroDeltaStepsByTheFramesScaledDeltaTime) {
    Platform::ManualClock clock;
    Platform::Engine::FrameDriver driver(clock);
    clock.Advance(0.25);
    driver.SetTimeScale(2.0f);
    // The frame must run before the timer is asked: 0.25 seconds at scale 2 gives a delta of 0.5.
    driver.RunFrame();
    float value = 1.0f;
    EXPECT_TRUE(IsTimerActive(value));
    EXPECT_EQ(value, 0.5f);
    EXPECT_TRUE(IsTimerComplete(value));
}

}  // namespace
}  // namespace ORV::Project::Utils
