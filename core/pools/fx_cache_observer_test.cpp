/*
 * Runs effects through the real pools and a frame driver on a manual clock, so each countdown
 * advances by exact, chosen steps. Most tests take an observer from FxPoolExt, which has already
 * run Init, then adjust it and step frames until the object turns inactive. Inactive is the sign
 * of release throughout, since the pool treats such an object as free. The last test covers how
 * UiSharedPool places an effect on a canvas.
 */
#include "core/pools/fx_cache_observer.h"

#include <gtest/gtest.h>

#include "core/pools/fx_pool_ext.h"
#include "core/pools/shared_pool.h"
#include "core/pools/ui_shared_pool.h"
#include "platform/animation/animator.h"
#include "platform/animation/skeleton_animation.h"
#include "platform/engine/frame_driver.h"
#include "platform/time/clock.h"
#include "platform/ui/canvas.h"
#include "platform/ui/particle_system.h"
#include "platform/ui/rect_transform.h"

namespace ORV::Project {
namespace {

using Platform::Engine::GameObject;

// A clip whose only key sits at `length`: the controller reports that length.
std::shared_ptr<const Platform::Animation::AnimationClip> ClipOfLength(std::string name, float length) {
    return std::make_shared<Platform::Animation::AnimationClip>(
        std::move(name), std::vector<Platform::Animation::ClipCurve>{
                             {"", Platform::Animation::ClipProperty::Alpha, Platform::Animation::AnimationCurve({{length, 1.0f}})}});
}

// Takes the durations in seconds. The first two names match the observer's default fields; the
// disappear field is empty by default, so a test has to set it before that animation counts.
std::shared_ptr<const Platform::Animation::SkeletonData> Skeleton(float appear, float idle, float disappear) {
    return std::make_shared<Platform::Animation::SkeletonData>(std::vector<Platform::Animation::AnimationInfo>{
        {"appear", appear}, {"idle", idle}, {"disappear", disappear}});
}

// The pools are shared instances, so they are reset on both sides of a test to keep objects from
// leaking into the next one. The clock is declared before the driver because the driver is
// constructed from it, and members are built in declaration order.
struct FxTest : testing::Test {
    void SetUp() override {
        SharedPool::ResetForTests();
        UiSharedPool::ResetForTests();
    }
    void TearDown() override {
        SharedPool::ResetForTests();
        UiSharedPool::ResetForTests();
    }
    // One frame of `seconds` of scaled time.
    void Step(double seconds = 0.25) {
        clock.Advance(seconds);
        driver.RunFrame();
    }
    Platform::ManualClock clock;
    Platform::Engine::FrameDriver driver{clock};
    std::shared_ptr<GameObject> original = GameObject::CreateTemplate("Fx");
};

TEST_F(FxTest, AnEffectWithNothingToPlayIsReleasedOnTheNextFrame) {
    GameObject& fx = FxPoolExt::GetFx(*SharedPool::Instance(), *original);
    EXPECT_TRUE(fx.ActiveSelf());
    // Init found nothing to play and left 0 rather than the parked value -1, so the first frame
    // takes it below zero and releases.
    EXPECT_EQ(fx.GetComponent<FxCacheObserver>()->WaitTime, 0.0f);
    Step();
    EXPECT_FALSE(fx.ActiveSelf());
    EXPECT_EQ(&FxPoolExt::GetFx(*SharedPool::Instance(), *original), &fx) << "free again";
}

TEST_F(FxTest, WaitIsTheLongestOfItsParticlesSkeletonsAndIdleClip) {
    struct Case {
        float particles, appear, idle, idleClip, wait;
    };
    // In the first row the particles' 2.0 beats 0.5 + 1.0 = 1.5 and the clip's 1.0. In the second
    // the skeleton's 1.5 + 1.0 = 2.5 beats the clip's 2.0. In the third the clip's 3.0 beats 0.5 +
    // 0.5 = 1.0.
    const Case cases[] = {
        {2.0f, 0.5f, 1.0f, 1.0f, 2.0f},
        {0.5f, 1.5f, 1.0f, 2.0f, 2.5f},
        {0.5f, 0.5f, 0.5f, 3.0f, 3.0f},
    };
    for (const Case& c : cases) {
        auto templ = GameObject::CreateTemplate("Fx");
        auto& particles = templ->AddComponent<Platform::UI::ParticleSystem>();
        particles.Duration = c.particles;
        particles.Loop = false;
        templ->AddComponent<Platform::Animation::SkeletonAnimation>(Skeleton(c.appear, c.idle, 0.0f));
        auto controller = std::make_shared<Platform::Animation::AnimatorController>();
        // The longer "Run" clip comes first and must be ignored by name; if it counted, each row
        // would wait 9 seconds.
        controller->Clips = {ClipOfLength("Run", 9.0f), ClipOfLength("Idle", c.idleClip)};
        templ->AddComponent<Platform::Animation::Animator>(controller);

        FxCacheObserver& observer = FxPoolExt::GetFxObserver(*SharedPool::Instance(), *templ);
        EXPECT_FLOAT_EQ(observer.WaitTime, c.wait);
        GameObject& fx = observer.GetGameObject();
        EXPECT_TRUE(fx.GetComponent<Platform::UI::ParticleSystem>()->IsPlaying());
        EXPECT_TRUE(fx.GetComponent<Platform::Animation::Animator>()->IsTriggerSet("Idle"));
        EXPECT_EQ(fx.GetComponent<Platform::Animation::SkeletonAnimation>()->State().GetCurrent(0)->AnimationName,
                  "appear");
    }
}

TEST_F(FxTest, CountdownOnScaledTimeReleasesAndIdleLoopsAfterAppear) {
    original->AddComponent<Platform::Animation::SkeletonAnimation>(Skeleton(0.5f, 0.5f, 0.0f));
    FxCacheObserver& observer = FxPoolExt::GetFxObserver(*SharedPool::Instance(), *original);
    GameObject& fx = observer.GetGameObject();
    // The wait is 0.5 of appear plus 0.5 of idle. Three frames of 0.25 leave 0.25, with appear
    // finished and idle looping; the fourth reaches exactly 0, as 0.25 has no rounding error in
    // binary.
    EXPECT_FLOAT_EQ(observer.WaitTime, 1.0f);
    Step();
    Step();
    Step();
    const auto* track = fx.GetComponent<Platform::Animation::SkeletonAnimation>()->State().GetCurrent(0);
    EXPECT_EQ(track->AnimationName, "idle");
    EXPECT_TRUE(track->Loop);
    EXPECT_TRUE(fx.ActiveSelf());
    Step();
    EXPECT_FALSE(fx.ActiveSelf());
}

TEST_F(FxTest, MinusOneKeepsTheEffectUntilReleasedAndTheDisabledActionRunsOnce) {
    FxCacheObserver& observer = FxPoolExt::GetFxObserver(*SharedPool::Instance(), *original);
    // Set after the observer is obtained, because Init overwrites WaitTime.
    observer.WaitTime = -1.0f;
    int released = 0;
    observer.SetDisabledAction([&](GameObject& object) {
        EXPECT_EQ(&object, &observer.GetGameObject());
        ++released;
    });
    // Ten frames are 2.5 seconds; an unparked countdown would have released this effect on the
    // first of them.
    for (int i = 0; i < 10; ++i) Step();
    EXPECT_TRUE(observer.GetGameObject().ActiveSelf());
    observer.Release();
    EXPECT_FALSE(observer.GetGameObject().ActiveSelf());
    EXPECT_EQ(released, 1);
    // Activated by hand, without Init, to show that a second release still deactivates the object
    // although its action has been forgotten.
    observer.GetGameObject().SetActive(true);
    observer.Release();
    EXPECT_FALSE(observer.GetGameObject().ActiveSelf());
    EXPECT_EQ(released, 1);
}

TEST_F(FxTest, DisappearReleasesAfterTheLongestDisappearAnimation) {
    original->AddComponent<Platform::Animation::SkeletonAnimation>(Skeleton(0.0f, 1.0f, 0.5f));
    FxCacheObserver& observer = FxPoolExt::GetFxObserver(*SharedPool::Instance(), *original);
    // Parks the countdown, so that only Disappear can release the object in this test.
    observer.WaitTime = -1.0f;
    // The disappear name is still empty, so the delay stays 0 and Release runs inside this call,
    // with no frame needed.
    observer.Disappear();
    EXPECT_FALSE(observer.GetGameObject().ActiveSelf()) << "released at once without a disappear animation";

    observer.GetGameObject().SetActive(true);
    observer.SkeletonAnimationNameDisappear = "disappear";
    observer.Disappear();
    EXPECT_EQ(observer.GetGameObject().GetComponent<Platform::Animation::SkeletonAnimation>()->State().GetCurrent(0)->AnimationName,
              "disappear");
    // One frame is 0.25 of the 0.5 second wait, so the object must still be active; two more bring
    // the time to 0.75, past the end.
    Step();
    EXPECT_TRUE(observer.GetGameObject().ActiveSelf());
    Step();
    Step();
    EXPECT_FALSE(observer.GetGameObject().ActiveSelf());
}

TEST_F(FxTest, ObserverLooksOnlyAtActiveChildrenOnce) {
    auto& hiddenChild = GameObject::Create("Hidden", &original->GetTransform());
    // If the hidden child were found, its 4 seconds would show up in WaitTime.
    hiddenChild.AddComponent<Platform::UI::ParticleSystem>().Duration = 4.0f;
    hiddenChild.SetActive(false);
    FxCacheObserver& observer = FxPoolExt::GetFxObserver(*SharedPool::Instance(), *original);
    EXPECT_EQ(observer.WaitTime, 0.0f);
}

TEST_F(FxTest, UiEffectGoesOnTopOfTheCanvasAtItsOriginAndCanBeRaised) {
    auto& canvasObject = GameObject::Create("Canvas");
    canvasObject.AddComponent<Platform::UI::RectTransform>();
    auto& canvas = canvasObject.AddComponent<Platform::UI::Canvas>();
    // An existing child makes the order visible: the effect must get sibling index 1, after the
    // panel.
    GameObject::Create("Panel", &canvasObject.GetTransform());
    // The offset and the scale of 2 differ from the expected origin and unit scale, so the checks
    // below prove that the pool resets both.
    original->AddComponent<Platform::UI::RectTransform>().SetAnchoredPosition({5.0f, 7.0f});
    original->GetTransform().SetLocalScale({2.0f, 2.0f, 2.0f});

    UiSharedPool* pool = UiSharedPool::Instance();
    GameObject& effect = pool->GetEffect(*original, canvas, true);
    EXPECT_TRUE(effect.ActiveSelf());
    EXPECT_EQ(effect.GetTransform().Parent(), &canvasObject.GetTransform());
    EXPECT_EQ(effect.GetTransform().GetSiblingIndex(), 1);
    auto* rect = dynamic_cast<Platform::UI::RectTransform*>(&effect.GetTransform());
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->AnchoredPosition(), Platform::Math::Vector2(0.0f, 0.0f));
    EXPECT_EQ(effect.GetTransform().LocalScale(), Platform::Math::Vector3::One());
    auto* effectCanvas = effect.GetComponent<Platform::UI::Canvas>();
    ASSERT_NE(effectCanvas, nullptr);
    EXPECT_TRUE(effectCanvas->OverrideSorting);
    EXPECT_EQ(effectCanvas->SortingOrder, UiSharedPool::SORTING_VALUE);
    EXPECT_NE(effect.GetComponent<FxCacheObserver>(), nullptr);

    // The first effect is still active, so this call has to make a second instance. It has no
    // canvas of its own, which shows that raising one copy does not alter the template, and both
    // are counted once released.
    GameObject& plain = pool->GetEffect(*original, canvas, false);
    EXPECT_EQ(plain.GetComponent<Platform::UI::Canvas>(), nullptr);
    pool->ReleaseAll();
    EXPECT_EQ(pool->Count(*original, false), 2);
}

}  // namespace
}  // namespace ORV::Project
