/*
 * Checks sorting, interpolation, the held end value and the empty curve.
 */
#include "platform/animation/animation_curve.h"

#include <gtest/gtest.h>

namespace Platform::Animation {
namespace {

TEST(AnimationCurveTest, EvaluatesLinearlyAndHoldsBeyondTheKeys) {
    // Given latest first, so the results below hold only if the constructor sorts.
    AnimationCurve curve({{1.0f, 10.0f}, {0.0f, 0.0f}});
    EXPECT_EQ(curve.Keys().back().Time, 1.0f) << "keys are sorted";
    EXPECT_EQ(curve.Evaluate(0.5f), 5.0f);
    EXPECT_EQ(curve.Evaluate(2.0f), 10.0f);
    EXPECT_EQ(AnimationCurve().Evaluate(1.0f), 0.0f);
}

}  // namespace
}  // namespace Platform::Animation
