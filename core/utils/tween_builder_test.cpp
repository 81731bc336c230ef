/*
 * Exercises the builder's chain of steps: each step takes a tween record and returns one with a
 * further value set, Build registers a tween with a player, and the player's updates then drive
 * the field through the setter. The cases cover interpolation over time, the independence of
 * records derived from a common base, and the defaults of a record given only some of its steps.
 */
#include "core/utils/tween_builder.h"

#include <gtest/gtest.h>

namespace ORV::Project {
namespace {

using Platform::Tween::Ease;
using Platform::Tween::TweenPlayer;

TEST(TweenBuilder, BuiltFloatTweenMovesTheFieldOverItsDuration) {
    TweenPlayer player;
    float field = 0.0F;
    auto wrapper = TweenBuilder::Create<float>();
    wrapper = TweenBuilder::Getter<float>(wrapper, [&] { return field; });
    wrapper = TweenBuilder::Setter<float>(wrapper, [&](float v) { field = v; });
    wrapper = TweenBuilder::EndValue(wrapper, 1.0F);
    wrapper = TweenBuilder::Duration(wrapper, 0.1F);
    TweenBuilder::Build(wrapper, player).SetEase(Ease::Linear);
    // Half of 0.1 seconds under linear ease gives 0 + (1 - 0) * 0.5 = 0.5. The second half ends
    // the tween, and the player then holds none.
    player.Update(0.05F, 0.05F);
    EXPECT_FLOAT_EQ(field, 0.5F);
    player.Update(0.05F, 0.05F);
    EXPECT_EQ(field, 1.0F);
    EXPECT_EQ(player.Count(), 0);
}

TEST(TweenBuilder, StepsLeaveTheRecordTheyWereGiven) {
    TweenPlayer player;
    int field = 0;
    const auto base = TweenBuilder::Duration(
        TweenBuilder::Setter<int>(TweenBuilder::Getter<int>(TweenBuilder::Create<int>(), [&] { return field; }),
                                  [&](int v) { field = v; }),
        1.0F);
    const auto toTen = TweenBuilder::EndValue(base, 10);
    // Two records branch from one base, so a step that wrote into its argument would show in
    // base.end or toTen.end.
    const auto toFour = TweenBuilder::EndValue(base.Clone(), 4);
    EXPECT_EQ(base.end, 0);
    EXPECT_EQ(toTen.end, 10);
    TweenBuilder::Build(toFour, player);
    player.Update(1.0F, 1.0F);
    EXPECT_EQ(field, 4);
}

TEST(TweenBuilder, CreateThenDurationKeepsTheDefaultEnd) {
    const auto v = TweenBuilder::Duration(TweenBuilder::Create<Platform::Math::Vector3>(), 2.0F);
    EXPECT_TRUE(v.end.ExactlyEquals(Platform::Math::Vector3::Zero()));
    EXPECT_EQ(v.duration, 2.0F);
    EXPECT_FALSE(v.getter);
    EXPECT_FALSE(v.setter);
    TweenPlayer player;
    // Starts away from zero, so the last check can pass only if the tween really wrote through the
    // setter.
    Platform::Math::Vector3 target(1.0F, 1.0F, 1.0F);
    auto built = TweenBuilder::Setter<Platform::Math::Vector3>(v, [&](Platform::Math::Vector3 x) { target = x; });
    TweenBuilder::Build(built, player);
    player.Update(2.0F, 2.0F);
    EXPECT_TRUE(target.ExactlyEquals(Platform::Math::Vector3::Zero()));  // no getter: from zero to zero
}

}  // namespace
}  // namespace ORV::Project
