/*
 * Checks rectangle geometry, layout marking and one-shot particle effects on real game objects.
 * The fixture pairs a manual clock with a frame driver, so time passes only when a test calls
 * Step(). The geometry tests read their results straight after the setters, while the layout and
 * particle tests need frames to run.
 */
#include <gtest/gtest.h>

#include "platform/engine/frame_driver.h"
#include "platform/engine/game_object.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/particle_system.h"
#include "platform/ui/rect_transform.h"

namespace Platform::UI {
namespace {

using Math::Vector2;

// Clock must stay declared before Driver, which is constructed from it.
struct UiModels : ::testing::Test {
    ManualClock Clock;
    Engine::FrameDriver Driver{Clock};
    void Step(double seconds = 0.25) {
        Clock.Advance(seconds);
        Driver.RunFrame();
    }
};

TEST_F(UiModels, RectTransformReplacesThePlainTransformInPlace) {
    auto& parent = Engine::GameObject::Create("Canvas");
    // The child is parented to the plain transform before the swap, so the test shows that
    // existing parent and child links are carried over to the new RectTransform.
    auto& child = Engine::GameObject::Create("Panel", &parent.GetTransform());
    auto& rect = parent.AddComponent<RectTransform>();
    EXPECT_EQ(&parent.GetTransform(), &rect);
    EXPECT_EQ(child.GetTransform().Parent(), &rect);
    EXPECT_EQ(rect.ChildCount(), 1u);
}

TEST_F(UiModels, OffsetsMoveOneCornerAndKeepTheOther) {
    auto& object = Engine::GameObject::Create("Panel");
    auto& rect = object.AddComponent<RectTransform>();
    rect.SetAnchorMin({0.0f, 0.0f});
    rect.SetAnchorMax({1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    rect.SetOffsetMin({10.0f, 20.0f});
    EXPECT_EQ(rect.OffsetMin(), (Vector2{10.0f, 20.0f}));
    EXPECT_EQ(rect.OffsetMax(), (Vector2{0.0f, 0.0f}));
    rect.SetOffsetMax({-30.0f, -40.0f});
    EXPECT_EQ(rect.OffsetMin(), (Vector2{10.0f, 20.0f}));
    EXPECT_EQ(rect.OffsetMax(), (Vector2{-30.0f, -40.0f}));
    // The size delta is the upper offset minus the lower one: -30 - 10 = -40 and -40 - 20 = -60.
    EXPECT_EQ(rect.SizeDelta(), (Vector2{-40.0f, -60.0f}));
}

TEST_F(UiModels, ChildRectFollowsTheParentThroughItsAnchors) {
    auto& canvas = Engine::GameObject::Create("Canvas");
    auto& root = canvas.AddComponent<RectTransform>();
    root.SetSizeDelta({200.0f, 100.0f});
    auto& panel = Engine::GameObject::Create("Panel", &root);
    auto& rect = panel.AddComponent<RectTransform>();
    rect.SetAnchorMin({0.0f, 0.0f});
    rect.SetAnchorMax({0.5f, 1.0f});
    rect.SetSizeDelta({-10.0f, 0.0f});
    // The anchors span half the parent's width and its full height: 200 * 0.5 - 10 = 90 and 100 *
    // 1 + 0 = 100.
    EXPECT_EQ(rect.GetRect().Size(), (Vector2{90.0f, 100.0f}));
}

TEST_F(UiModels, MarkedLayoutRebuildsOnceInTheNextLayoutPass) {
    auto& group = Engine::GameObject::Create("List").AddComponent<LayoutGroup>();
    group.MarkForRebuild();
    group.MarkForRebuild();
    EXPECT_EQ(group.RebuildCount(), 0);
    Step();
    EXPECT_EQ(group.RebuildCount(), 1);
    Step();
    EXPECT_EQ(group.RebuildCount(), 1);
    group.MarkForRebuild();
    // This rebuild raises the count to 2 at once and clears the mark, so the Step after it adds
    // nothing.
    group.Rebuild();
    Step();
    EXPECT_EQ(group.RebuildCount(), 2) << "a forced rebuild takes the mark";
}

TEST_F(UiModels, OneShotParticleEffectStopsAfterItsDuration) {
    auto& effect = Engine::GameObject::Create("Sparks").AddComponent<ParticleSystem>();
    effect.Loop = false;
    effect.Duration = 0.5f;
    EXPECT_TRUE(effect.IsPlaying()) << "plays on awake";
    Step();
    EXPECT_TRUE(effect.IsPlaying());
    // The second quarter second brings the elapsed time to 0.5, which equals Duration and already
    // ends the effect.
    Step();
    EXPECT_FALSE(effect.IsPlaying());
}

}  // namespace
}  // namespace Platform::UI
