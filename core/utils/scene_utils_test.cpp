/*
 * Exercises the scene, layout and animation helpers on small object trees built inside each test.
 * Objects are made through the fixture or directly, and a manual clock drives the frames, so
 * deferred destruction, layout rebuilds and the end of an animation happen only when a test steps.
 * Promises returned by the play helpers are checked between steps, as pending or resolved. The
 * null, missing and empty cases sit next to the normal ones, because callers get a harmless result
 * there instead of an error.
 */
#include "core/utils/scene_utils.h"

#include <gtest/gtest.h>

#include "core/utils/animation_utils.h"
#include "core/utils/layout_utils.h"
#include "platform/animation/animation_curve.h"
#include "platform/animation/animator.h"
#include "platform/animation/skeleton_animation.h"
#include "platform/engine/frame_driver.h"
#include "platform/engine/renderer.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/particle_system.h"

namespace ORV::Project::Utils {
namespace {

namespace Engine = Platform::Engine;
namespace Animation = Platform::Animation;
using Engine::GameObject;

struct Scenes : ::testing::Test {
    Platform::ManualClock Clock;
    // Built from the clock, so it has to be declared after it.
    Engine::FrameDriver Driver{Clock};
    // A quarter of a second is exact in binary, so repeated steps add up to 0.5, 1 or 1.5 with no
    // rounding error. The checks at the very end of an animation depend on that.
    void Step(double seconds = 0.25) {
        Clock.Advance(seconds);
        Driver.RunFrame();
    }
    // Children are searched in the order they are made here, and the pre-order tests rely on it.
    static GameObject& Child(GameObject& parent, const char* name, const char* tag = "Untagged") {
        auto& child = GameObject::Create(name, &parent.GetTransform());
        child.SetTag(tag);
        return child;
    }
};

// A component without data, of a kind that DestroyAllComponents does not spare.
struct Marker : Engine::ComponentOf<Marker> {};

TEST_F(Scenes, FindChildByTagTriesTheParentFirstThenPreOrder) {
    auto& root = GameObject::Create("root");
    root.SetTag("Item");
    Child(root, "a", "Item");
    // Both the root and its child carry the tag; the starting object wins.
    EXPECT_EQ(FindChildByTag(root.GetTransform(), "Item"), &root.GetTransform());
    root.SetTag("Untagged");
    auto& b = Child(root, "b");
    auto& deep = Child(b, "deep", "Item");
    // The order is now a, b, deep, so a is found before the deeper match. Starting from b leaves a
    // outside the searched subtree, and deep is found.
    EXPECT_EQ(FindChildByTag(root.GetTransform(), "Item")->GetGameObject().Name(), "a");
    EXPECT_EQ(FindChildByTag(b.GetTransform(), "Item"), &deep.GetTransform());
    EXPECT_EQ(FindChildByTag(root.GetTransform(), "None"), nullptr);
}

TEST_F(Scenes, FindChildrenByTagSkipsInactiveObjectsButSearchesUnderThem) {
    auto& root = GameObject::Create("root");
    auto& off = Child(root, "off", "Item");
    off.SetActive(false);
    Child(off, "under", "Item");
    Child(root, "on", "Item");
    std::vector<std::string> names;
    for (auto* t : FindChildrenByTag(root.GetTransform(), "Item", false)) names.push_back(t->GetGameObject().Name());
    // "off" is dropped for its own flag, while "under" stays because its own flag is still on.
    // With the default argument all three are returned.
    EXPECT_EQ(names, (std::vector<std::string>{"under", "on"}));
    EXPECT_EQ(FindChildrenByTag(root.GetTransform(), "Item").size(), 3u);
}

TEST_F(Scenes, DestroyingChildrenAtOnceOrAtTheEndOfTheFrame) {
    auto& root = GameObject::Create("root");
    for (const char* n : {"a", "b", "c"}) Child(root, n);
    DestroyAllChildAtRuntime(root.GetTransform());
    // The children are still counted until the frame ends; the step is what removes them. The
    // immediate form below needs no step.
    EXPECT_EQ(root.GetTransform().ChildCount(), 3u);
    Step();
    EXPECT_EQ(root.GetTransform().ChildCount(), 0u);
    for (const char* n : {"a", "b", "c"}) Child(root, n);
    DestroyAllChild(root.GetTransform());
    EXPECT_EQ(root.GetTransform().ChildCount(), 0u);
}

TEST_F(Scenes, DestroyAllComponentsKeepsTransformRenderersAndMeshFilter) {
    auto& item = GameObject::Create("item");
    item.AddComponent<Platform::UI::RectTransform>();
    item.AddComponent<Marker>();
    item.AddComponent<Engine::MeshRenderer>();
    item.AddComponent<Engine::MeshFilter>();
    item.AddComponent<Platform::UI::CanvasGroup>();
    item.AddComponent<Engine::SpriteRenderer>();
    DestroyAllComponents(item);
    // The RectTransform takes the place of the plain transform, so six components existed. Marker
    // and CanvasGroup go, which leaves four.
    ASSERT_EQ(item.Components().size(), 4u);
    EXPECT_NE(item.GetComponent<Platform::UI::RectTransform>(), nullptr);
    EXPECT_NE(item.GetComponent<Engine::MeshRenderer>(), nullptr);
    EXPECT_NE(item.GetComponent<Engine::SpriteRenderer>(), nullptr);
    EXPECT_NE(item.GetComponent<Engine::MeshFilter>(), nullptr);
}

TEST_F(Scenes, SetVisibleAddsTheGroupWhenMissing) {
    auto& object = GameObject::Create("popup");
    SetVisible(object, false);
    auto* group = object.GetComponent<Platform::UI::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->Alpha, 0.0f);
    EXPECT_FALSE(group->Interactable);
    EXPECT_FALSE(group->BlocksRaycasts);
    SetVisible(object, true);
    EXPECT_EQ(group->Alpha, 1.0f);
    EXPECT_TRUE(group->Interactable && group->BlocksRaycasts);
    // The second call must find the group that the first one added; two groups on one object would
    // each hold their own alpha.
    EXPECT_EQ(object.GetComponents<Platform::UI::CanvasGroup>().size(), 1u);
    EXPECT_EQ(&GetComponentAlways<Platform::UI::CanvasGroup>(object), group);
}

TEST_F(Scenes, SetIsActiveToleratesAbsentArguments) {
    auto& object = GameObject::Create("o");
    auto& marker = object.AddComponent<Marker>();
    // The cast selects the overload; a bare nullptr would fit both and not compile.
    SetIsActive(static_cast<GameObject*>(nullptr), false);
    SetIsActive(static_cast<Engine::Component*>(nullptr), false);
    // Given a component, the helper switches off the object that carries it.
    SetIsActive(&marker, false);
    EXPECT_FALSE(object.ActiveSelf());
    SetIsActive(&object, true);
    EXPECT_TRUE(object.ActiveSelf());
}

TEST_F(Scenes, ScenePathListsTheNamesFromTheRoot) {
    auto& canvas = GameObject::Create("Canvas");
    auto& panel = Child(canvas, "Panel");
    EXPECT_EQ(GetScenePath(canvas), "/Canvas");
    EXPECT_EQ(GetScenePath(panel), "/Canvas/Panel");
}

TEST_F(Scenes, AddChildKeepsTheWorldOriginAndResetClearsPlacement) {
    auto& parent = GameObject::Create("parent");
    parent.GetTransform().SetLocalPosition({5.0f, 0.0f, 0.0f});
    Engine::Transform& child = AddChild(parent.GetTransform(), "slot");
    EXPECT_EQ(child.GetGameObject().Name(), "slot");
    EXPECT_EQ(child.Parent(), &parent.GetTransform());
    EXPECT_EQ(child.Position(), Platform::Math::Vector3::Zero());
    // The parent stands at X = 5, so the world origin is at -5 as seen from it. The reset then
    // zeroes the local position, which moves the child to the parent's place.
    EXPECT_EQ(child.LocalPosition(), (Platform::Math::Vector3{-5.0f, 0.0f, 0.0f}));
    ResetPositionAndRotation(child);
    EXPECT_EQ(child.LocalPosition(), Platform::Math::Vector3::Zero());
    EXPECT_EQ(AsRect(child), nullptr);
}

TEST_F(Scenes, RectEdgesAndMaskSize) {
    auto& object = GameObject::Create("bar");
    auto& rt = object.AddComponent<Platform::UI::RectTransform>();
    // Adding a RectTransform makes it the object's transform, so the cast returns that same
    // component.
    EXPECT_EQ(AsRect(object.GetTransform()), &rt);
    SetLeft(rt, 5.0f);
    SetRight(rt, 6.0f);
    SetTop(rt, 7.0f);
    SetBottom(rt, 8.0f);
    // Left and bottom are stored as given, right and top with the sign turned: the upper offset is
    // measured from the far corner, and an inset of 6 points back from it, hence -6.
    EXPECT_EQ(rt.OffsetMin(), (Platform::Math::Vector2{5.0f, 8.0f}));
    EXPECT_EQ(rt.OffsetMax(), (Platform::Math::Vector2{-6.0f, -7.0f}));

    auto& mask = object.AddComponent<Platform::UI::RectMask2D>();
    mask.Padding = {3.0f, 4.0f, 1.0f, 9.0f};
    SetMaskSize(mask, 200.0f, 0.25f);
    // A quarter of the width 200 stays visible, so the third value becomes 200 * (1 - 0.25) = 150.
    // The fourth is set to 0 and the first two are kept.
    EXPECT_EQ(mask.Padding, (Platform::Math::Vector4{3.0f, 4.0f, 150.0f, 0.0f}));
}

TEST_F(Scenes, LayoutHelpersReachActiveGroupsOnly) {
    auto& root = GameObject::Create("root");
    auto& top = root.AddComponent<Platform::UI::LayoutGroup>();
    auto& hidden = Child(root, "hidden");
    auto& inner = hidden.AddComponent<Platform::UI::LayoutGroup>();
    hidden.SetActive(false);
    ForceRebuildLayout(root);
    // The forced rebuild happens within the call and passes over the group on the inactive child.
    EXPECT_EQ(top.RebuildCount(), 1);
    EXPECT_EQ(inner.RebuildCount(), 0);
    MarkLayoutForRebuild(root);
    // Marking only records the request: the count goes from 1 to 2 when the next frame runs.
    EXPECT_TRUE(top.IsMarkedForRebuild());
    Step();
    EXPECT_EQ(top.RebuildCount(), 2);
}

TEST_F(Scenes, EmissionAndCurveDuration) {
    auto& sparks = GameObject::Create("fx").AddComponent<Platform::UI::ParticleSystem>();
    SetEmissionEnabled(sparks, false);
    EXPECT_FALSE(IsEmissionEnabled(sparks));
    Animation::AnimationCurve curve({{0.0f, 0.0f}, {0.75f, 1.0f}});
    // The length of a curve is the time of its last key. A null curve and one without keys both
    // give 0.
    EXPECT_EQ(GetDuration(&curve), 0.75f);
    EXPECT_EQ(GetDuration(static_cast<const Animation::AnimationCurve*>(nullptr)), 0.0f);
    Animation::AnimationCurve empty;
    EXPECT_EQ(GetDuration(&empty), 0.0f);
}

// A clip whose only key sits at `length`: the controller reports that length.
std::shared_ptr<const Platform::Animation::AnimationClip> ClipOfLength(std::string name, float length) {
    return std::make_shared<Platform::Animation::AnimationClip>(
        std::move(name), std::vector<Platform::Animation::ClipCurve>{
                             {"", Platform::Animation::ClipProperty::Alpha, Platform::Animation::AnimationCurve({{length, 1.0f}})}});
}

// "still" exists but has no length, which is a different case from a name that is not in the list.
std::shared_ptr<Animation::SkeletonData> Skeleton() {
    return std::make_shared<Animation::SkeletonData>(std::vector<Animation::AnimationInfo>{
        {"one", 1.0f}, {"attack", 1.5f}, {"still", 0.0f}, {"idle", 2.0f}});
}

TEST_F(Scenes, FramesCountUsesTheSinglePrecisionBattleStep) {
    auto& unit = GameObject::Create("unit").AddComponent<Animation::SkeletonAnimation>(Skeleton());
    struct Case {
        const char* Name;
        int Frames;
    };
    // The expected counts are one below the length times 60: 59 for 1 second and 89 for 1.5. A
    // missing or zero-length animation gives 0, not -1.
    for (const Case& c : {Case{"one", 59}, Case{"attack", 89}, Case{"missing", 0}, Case{"still", 0}}) {
        EXPECT_EQ(GetFramesCount(&unit, c.Name), c.Frames) << c.Name;
    }
    EXPECT_EQ(GetFramesCount(nullptr, "one"), 0);
}

TEST_F(Scenes, PlayOnceResolvesAfterTheAnimationInScaledTime) {
    auto& unit = GameObject::Create("unit").AddComponent<Animation::SkeletonAnimation>(Skeleton());
    // A missing animation resolves at once, so code waiting for it is not held up, and the one
    // already set is left alone.
    EXPECT_TRUE(PlayOnce(&unit, "missing").IsResolved());
    EXPECT_TRUE(unit.AnimationName().empty()) << "nothing changed";
    EXPECT_TRUE(PlayOnce(static_cast<Animation::SkeletonAnimation*>(nullptr), "attack").IsResolved());
    // With no length there is nothing to wait for, so this resolves without a frame.
    EXPECT_TRUE(PlayOnce(&unit, "still").IsResolved());

    auto played = PlayOnce(&unit, "attack");
    EXPECT_EQ(unit.AnimationName(), "attack");
    EXPECT_FALSE(unit.State().GetCurrent(0)->Loop);
    EXPECT_TRUE(IsPlaying(&unit));
    // Five steps make 1.25 seconds, short of 1.5. The sixth lands exactly on the end, which
    // already counts as finished.
    for (int i = 0; i < 5; ++i) Step();
    EXPECT_TRUE(played.IsPending()) << "1.25 s of 1.5";
    Step();
    EXPECT_TRUE(played.IsResolved());
    EXPECT_FALSE(IsPlaying(&unit));
    PlayLoop(&unit, "idle");
    EXPECT_TRUE(IsPlaying(&unit));
    EXPECT_TRUE(unit.State().GetCurrent(0)->Loop);
}

TEST_F(Scenes, PlayOnceOnTheUiSkeletonShowsTheFirstPoseAtOnce) {
    auto& graphic = GameObject::Create("ui").AddComponent<Animation::SkeletonGraphic>(Skeleton());
    // Set to true beforehand so that the check below proves PlayOnce clears it.
    graphic.StartingLoop = true;
    EXPECT_TRUE(HasAnimation(&graphic, "one"));
    EXPECT_FALSE(HasAnimation(static_cast<Animation::SkeletonGraphic*>(nullptr), "one"));
    const int poses = graphic.PoseUpdates();
    auto played = PlayOnce(&graphic, "one");
    // The pose is refreshed inside the call, before a frame runs; otherwise the old pose would
    // show until the next update.
    EXPECT_EQ(graphic.PoseUpdates(), poses + 1);
    EXPECT_FALSE(graphic.StartingLoop);
    EXPECT_EQ(graphic.StartingAnimation, "one");
    EXPECT_EQ(graphic.State()->GetCurrent(0)->AnimationName, "one");
    // Four steps add up to the 1 second length of "one".
    for (int i = 0; i < 4; ++i) Step();
    EXPECT_TRUE(played.IsResolved());
    PlayLoop(&graphic, "idle");
    EXPECT_TRUE(graphic.State()->GetCurrent(0)->Loop);
}

TEST_F(Scenes, PlayOnceOnTheAnimatorFiresTheClipsTrigger) {
    // Two clips share the name on purpose: 0.5 seconds first, then 3. Only the first length fits
    // the two steps taken below.
    auto controller = std::make_shared<Animation::AnimatorController>(
        Animation::AnimatorController{{ClipOfLength("Show", 0.5f), ClipOfLength("Show", 3.0f)}});
    auto& animator = GameObject::Create("anim").AddComponent<Animation::Animator>(controller);
    EXPECT_TRUE(PlayOnce(&animator, "Hide").IsResolved());
    // Without a clip of that name the trigger must stay unset, or it could fire a transition
    // nobody waits for.
    EXPECT_FALSE(animator.IsTriggerSet("Hide"));
    auto shown = PlayOnce(&animator, "Show");
    EXPECT_TRUE(animator.IsTriggerSet("Show"));
    Step();
    Step();
    // Two steps make 0.5 seconds; had the second clip been used, the promise would still be
    // pending.
    EXPECT_TRUE(shown.IsResolved()) << "the first clip of the name gives the length";
    EXPECT_TRUE(PlayOnce(static_cast<Animation::Animator*>(nullptr), "Show").IsResolved());
}

}  // namespace
}  // namespace ORV::Project::Utils
