/*
 * Checks the frame arithmetic of ProcessInfo with a manual clock and a frame driver, so that real
 * time and frame count move only as RunFrames tells them.
 */
#include "core/env/process_info.h"

#include <gtest/gtest.h>

#include "platform/engine/frame_driver.h"
#include "platform/time/clock.h"

namespace ORV::Project {
namespace {

class ProcessInfoTest : public testing::Test {
protected:
    void RunFrames(int frames, double secondsEach) {
        for (int i = 0; i < frames; ++i) {
            clock.Advance(secondsEach);
            driver.RunFrame();
        }
    }
    // Declared before the driver, which is built on it and must be destroyed first.
    Platform::ManualClock clock;
    Platform::Engine::FrameDriver driver{clock};
};

TEST_F(ProcessInfoTest, CountsFramesMissedAgainstSixtyPerSecondSinceItBegan) {
    // Moves the start to 2.5 s and 10 frames, so the test fails if either start value is not
    // subtracted.
    RunFrames(10, 0.25);
    const ProcessInfo info{Modules::Streams::Process::BaseSceneLoading, 1,
                           static_cast<float>(Platform::Engine::Time::RealtimeSinceStartup()),
                           static_cast<std::int32_t>(Platform::Engine::Time::FrameCount())};
    // Steps of 0.25 add up exactly in binary; a sum slightly under one second would floor to 59
    // target frames.
    RunFrames(4, 0.25);  // one second, four frames rendered
    EXPECT_FLOAT_EQ(info.RealtimeDuration(), 1.0f);
    EXPECT_EQ(info.TargetRenderedFrames(), 60);
    EXPECT_EQ(info.TotalRenderedFrames(), 4);
    EXPECT_EQ(info.MissedFrames(), 56);
}

TEST_F(ProcessInfoTest, MissedFramesIsNegativeWhenMoreThanSixtyPerSecondWereRendered) {
    const ProcessInfo info{Modules::Streams::Process::Battle, 2, 0.0f, 0};
    RunFrames(100, 0.0078125);  // 100 frames in 0.78125 s
    // 0.78125 * 60 = 46.875, floored to 46; 46 - 100 = -54, which is not clamped to 0.
    EXPECT_EQ(info.TargetRenderedFrames(), 46);
    EXPECT_EQ(info.TotalRenderedFrames(), 100);
    EXPECT_EQ(info.MissedFrames(), -54);
}

}  // namespace
}  // namespace ORV::Project
