/*
 * Checks the hash against known values, then that a parameter set by name can be read by id and
 * the other way round.
 */
#include "platform/animation/animator.h"

#include <gtest/gtest.h>

#include "platform/engine/game_object.h"

namespace Platform::Animation {
namespace {

TEST(AnimatorTest, IdsAreTheCrc32OfTheName) {
    // The standard check value of CRC-32, taken over the digits 1 to 9.
    EXPECT_EQ(Animator::StringToHash("123456789"), static_cast<int>(0xCBF43926u));
    EXPECT_EQ(Animator::StringToHash(""), 0);
    // Names are case-sensitive.
    EXPECT_NE(Animator::StringToHash("Show"), Animator::StringToHash("show"));
}

TEST(AnimatorTest, ParametersByNameAndByIdAreTheSame) {
    auto object = Engine::GameObject::CreateTemplate("Chest");
    auto& animator = object->AddComponent<Animator>();
    const int open = Animator::StringToHash("Open");
    // Set by name and read by id, then reset by id and read by name, so both overloads must reach
    // the same entry.
    animator.SetTrigger("Open");
    EXPECT_TRUE(animator.IsTriggerSet(open));
    animator.ResetTrigger(open);
    EXPECT_FALSE(animator.IsTriggerSet("Open"));

    animator.SetBool(Animator::StringToHash("Shaking"), true);
    animator.SetInteger("Level", 3);
    animator.SetFloat(Animator::StringToHash("Speed"), 1.5f);
    EXPECT_TRUE(animator.GetBool("Shaking"));
    EXPECT_EQ(animator.GetInteger(Animator::StringToHash("Level")), 3);
    EXPECT_EQ(animator.GetFloat("Speed"), 1.5f);
    // Reading an unknown parameter gives the default for its type.
    EXPECT_FALSE(animator.GetBool("Never"));
    EXPECT_EQ(animator.GetInteger("Never"), 0);
    EXPECT_EQ(animator.GetFloat("Never"), 0.0f);
}

}  // namespace
}  // namespace Platform::Animation
