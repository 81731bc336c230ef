/*
 * Pins the frame arithmetic to exact integers, so a change in rounding, in the order of operations
 * or in the frame constant shows up as a failed case. Plain conversion comes first, then the boost
 * phases, saturation, the cleaning of bad timings and the frames at which the factor changes.
 */
#include "battle/logic/frames.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

namespace ORV::Battle::Logic {
namespace {

TEST(Frames, FrameDurationIsTheFloatNearestASixtieth) {
    EXPECT_EQ(std::bit_cast<std::uint32_t>(FrameDuration), 0x3C888889u);
}

TEST(Frames, SecondsToFramesFloorsInSinglePrecision) {
    struct Case {
        float Seconds;
        std::int32_t Frames;
    };
    for (auto [seconds, frames] : {Case{0.5f, 29}, Case{1.0f, 59}, Case{2.0f, 119}, Case{2.5f, 149},
                                   Case{10.0f, 599}, Case{0.0f, 0}, Case{-1.0f, 0}}) {
        EXPECT_EQ(SecondsToFrames(seconds), frames) << seconds;
        // A boost timer of MaxValue keeps the whole time in the first phase, so GetFrames has to
        // agree with SecondsToFrames.
        EXPECT_EQ(GetFrames(seconds, {MaxValue, 2, 0, 3}), frames) << seconds;
    }
    EXPECT_EQ(SecondsToFrames(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(SecondsToFrames(MaxValue), std::numeric_limits<std::int32_t>::max());
}

TEST(Frames, BoostPhasesCountTheirOwnFactor) {
    const BoostTimings timings{60, 2, 30, 3};
    struct Case {
        float Seconds;
        std::int32_t Frames;
    };
    // At 91 s the terms are 3599 + 3599 + 180 = 7378. Each phase loses its own fraction, so one
    // floor over the whole time would not give these numbers.
    for (auto [seconds, frames] : {Case{60, 3599}, Case{61, 3718}, Case{90, 7198}, Case{91, 7378}, Case{150, 17998}}) {
        EXPECT_EQ(GetFrames(seconds, timings), frames) << seconds;
    }
    // One second at factor 3 rounds to exactly 180 in float32, not to three times the 59 of factor
    // 1.
    EXPECT_EQ(GetFrames(1.0f, {0, 1, 0, 3}), 180);
}

TEST(Frames, SaturatesInsteadOfOverflowing) {
    const auto max = std::numeric_limits<std::int32_t>::max();
    // The first phase adds 3599 to a last term that is already INT32_MAX, so the sum itself has to
    // be clamped.
    EXPECT_EQ(GetFrames(MaxValue, {60, 2, 30, 3}), max);
    EXPECT_EQ(GetFrames(std::numeric_limits<float>::infinity(), {60, 2, 30, 3}), max);
    EXPECT_EQ(GetFrames(std::numeric_limits<float>::quiet_NaN(), {60, 2, 30, 3}), 0);
    EXPECT_EQ(GetFrames(MaxValue, {MaxValue, MaxValue, MaxValue, MaxValue}), max);
}

TEST(Frames, SanitizedReplacesUnusableBoosts) {
    int warnings = 0;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const auto timings = BoostTimings{nan, 0, -5, -std::numeric_limits<float>::infinity()}.Sanitized(&warnings);
    EXPECT_EQ(warnings, 4);
    EXPECT_EQ(timings.BoostTimer, 0);
    EXPECT_EQ(timings.BoostFactor, 1);
    EXPECT_EQ(timings.FinalBoostTimer, 0);
    EXPECT_EQ(timings.FinalBoostFactor, 1);
    warnings = 0;
    BoostTimings{60, 2, 30, 3}.Sanitized(&warnings);
    EXPECT_EQ(warnings, 0);
}

TEST(Frames, BoostFactorAtFrameChangesAtEachBoundary) {
    const BoostTimings timings{60, 2, 30, 3};
    const auto boostStart = GetFrames(60, timings);  // 3599
    const auto finalStart = GetFrames(90, timings);  // 7198
    EXPECT_EQ(BoostFactorAtFrame(0, timings), 1.0f);
    EXPECT_EQ(BoostFactorAtFrame(boostStart - 1, timings), 1.0f);
    EXPECT_EQ(BoostFactorAtFrame(boostStart, timings), 2.0f);
    EXPECT_EQ(BoostFactorAtFrame(finalStart - 1, timings), 2.0f);
    EXPECT_EQ(BoostFactorAtFrame(finalStart, timings), 3.0f);
    // With both timers 0 the first two phases are empty and frame 0 already has the final factor.
    EXPECT_EQ(BoostFactorAtFrame(0, {0, 2, 0, 3}), 3.0f);
}

}  // namespace
}  // namespace ORV::Battle::Logic
