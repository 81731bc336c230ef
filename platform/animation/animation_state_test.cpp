/*
 * The first test drives a SkeletonAnimation component through the frame driver; the others call
 * AnimationState::Update directly. Together they cover when an entry counts as complete, how often
 * subscribers are told, and what a copy takes along.
 */
#include "platform/animation/animation_state.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/animation/skeleton_animation.h"
#include "platform/engine/frame_driver.h"
#include "platform/engine/game_object.h"
#include "platform/time/clock.h"

namespace Platform::Animation {
namespace {

struct Skeletons : ::testing::Test {
    ManualClock Clock;
    Engine::FrameDriver Driver{Clock};
    // The clock moves before the frame runs, so the frame sees the elapsed time.
    void Step(double seconds = 0.25) {
        Clock.Advance(seconds);
        Driver.RunFrame();
    }
};

TEST_F(Skeletons, SkeletonTracksCompleteUnlessLooping) {
    auto data = std::make_shared<SkeletonData>(
        std::vector<AnimationInfo>{{"idle", 1.0f}, {"hit", 0.5f}});
    auto& skeleton = Engine::GameObject::Create("Unit").AddComponent<SkeletonAnimation>(data);
    skeleton.SetAnimationName("hit");
    // An unknown name is refused and the current animation stays.
    skeleton.SetAnimationName("missing");
    EXPECT_EQ(skeleton.AnimationName(), "hit");
    Step();
    EXPECT_FALSE(skeleton.State().GetCurrent(0)->IsComplete());
    // The second quarter second brings the track to 0.5, the duration of hit.
    Step();
    EXPECT_TRUE(skeleton.State().GetCurrent(0)->IsComplete());
    skeleton.Loop = true;
    skeleton.SetAnimationName("idle");
    // Two seconds, twice the length of idle, yet a looping entry is never complete.
    for (int i = 0; i < 8; ++i) Step();
    EXPECT_FALSE(skeleton.State().GetCurrent(0)->IsComplete());
}


TEST(AnimationStateTest, CompletionIsToldOnceForAOneShotAndAtEveryWrapOfALoop) {
    auto data = std::make_shared<SkeletonData>(std::vector<AnimationInfo>{{"hit", 0.5f}, {"idle", 1.0f}});
    AnimationState state(data);
    std::vector<std::string> told;
    auto subscription = state.OnComplete().Subscribe([&](const TrackCompletion& c) { told.push_back(c.AnimationName); });
    state.SetAnimation(0, "hit", false);
    struct Step {
        float Delta;
        std::vector<std::string> Told;
    };
    // The list told is cumulative: the second step reaches 0.5 and adds hit, the third must add
    // nothing.
    for (const Step& step : {Step{0.25f, {}}, Step{0.25f, {"hit"}}, Step{0.25f, {"hit"}}}) {
        state.Update(step.Delta);
        EXPECT_EQ(told, step.Told);
    }
    told.clear();
    state.SetAnimation(0, "idle", true);
    // Each second update crosses a whole second, so ten updates give five wraps.
    for (int i = 0; i < 10; ++i) state.Update(0.5f);
    EXPECT_EQ(told, std::vector<std::string>(5, "idle")) << "5 s of a 1 s loop";
}

TEST(AnimationStateTest, WithoutSkeletonDataAnyNamePlaysAndCompletesAtOnce) {
    AnimationState state(nullptr);
    int completions = 0;
    auto subscription = state.OnComplete().Subscribe([&](const TrackCompletion&) { ++completions; });
    TrackEntry* entry = state.SetAnimation(0, "appear", false);
    ASSERT_NE(entry, nullptr);
    // Complete before any update, since time 0 already reaches duration 0; subscribers hear of it
    // only in the next Update.
    EXPECT_TRUE(entry->IsComplete());
    // Even a step of 0 tells the completion, and the later step must not repeat it.
    state.Update(0.0f);
    state.Update(0.1f);
    EXPECT_EQ(completions, 1);
}

TEST(AnimationStateTest, ACopyPlaysTheSameTracksWithoutTheOriginalsSubscribers) {
    AnimationState state(nullptr);
    int completions = 0;
    auto subscription = state.OnComplete().Subscribe([&](const TrackCompletion&) { ++completions; });
    state.SetAnimation(0, "appear", false);
    AnimationState copy(state);
    ASSERT_NE(copy.GetCurrent(0), nullptr);
    // The copied entry completes in this update, so a subscriber carried over would be counted.
    copy.Update(0.1f);
    EXPECT_EQ(completions, 0);
}

}  // namespace
}  // namespace Platform::Animation
