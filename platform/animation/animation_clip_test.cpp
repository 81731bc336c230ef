/*
 * These tests sample small clips onto a three-level tree and read the properties back from the
 * objects. Tree builds the objects with the components the curves need, and OneCurve wraps a
 * single curve in a clip. The remaining tests check what the constructor derives: the length and
 * the order of events.
 */
#include "platform/animation/animation_clip.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace Platform::Animation {
namespace {

using Engine::GameObject;

// Root / Panel (rect, canvas group) / Icon (rect, image).
struct Tree {
    // Members are initialised in declaration order, so each parent must be declared before its
    // child.
    std::shared_ptr<GameObject> Root = GameObject::CreateTemplate("Root");
    GameObject& Panel = GameObject::Create("Panel", &Root->GetTransform());
    GameObject& Icon = GameObject::Create("Icon", &Panel.GetTransform());
    Tree() {
        Panel.AddComponent<UI::RectTransform>();
        Panel.AddComponent<UI::CanvasGroup>();
        Icon.AddComponent<UI::RectTransform>();
        // White starts every channel at 1, so a written 0.25 or 0.5 cannot be mistaken for the
        // starting colour.
        Icon.AddComponent<UI::Image>().SetColor(Math::Color::White());
    }
    // The cast is unchecked, so pass Panel or Icon, which were given a RectTransform, and not
    // Root.
    UI::RectTransform& Rect(GameObject& o) { return static_cast<UI::RectTransform&>(o.GetTransform()); }
};

AnimationClip OneCurve(std::string path, ClipProperty property, AnimationCurve curve) {
    return AnimationClip("clip", {ClipCurve{std::move(path), property, std::move(curve)}});
}

TEST(AnimationClipTest, EachPropertyIsWrittenOnTheObjectAtItsPath) {
    struct Case {
        const char* Path;
        ClipProperty Property;
        // A plain function pointer is enough because the lambdas below capture nothing.
        float (*Read)(Tree&);
    };
    // Active is left out because it reads back as a flag rather than a number; it has its own test
    // below.
    const Case cases[] = {
        {"", ClipProperty::LocalPositionX, [](Tree& t) { return t.Root->GetTransform().LocalPosition().X; }},
        {"", ClipProperty::LocalPositionY, [](Tree& t) { return t.Root->GetTransform().LocalPosition().Y; }},
        {"", ClipProperty::LocalPositionZ, [](Tree& t) { return t.Root->GetTransform().LocalPosition().Z; }},
        {"Panel", ClipProperty::LocalScaleX, [](Tree& t) { return t.Panel.GetTransform().LocalScale().X; }},
        {"Panel", ClipProperty::LocalScaleY, [](Tree& t) { return t.Panel.GetTransform().LocalScale().Y; }},
        {"Panel", ClipProperty::LocalScaleZ, [](Tree& t) { return t.Panel.GetTransform().LocalScale().Z; }},
        {"Panel", ClipProperty::AnchoredPositionX, [](Tree& t) { return t.Rect(t.Panel).AnchoredPosition().X; }},
        {"Panel", ClipProperty::AnchoredPositionY, [](Tree& t) { return t.Rect(t.Panel).AnchoredPosition().Y; }},
        {"Panel/Icon", ClipProperty::SizeDeltaX, [](Tree& t) { return t.Rect(t.Icon).SizeDelta().X; }},
        {"Panel/Icon", ClipProperty::SizeDeltaY, [](Tree& t) { return t.Rect(t.Icon).SizeDelta().Y; }},
        {"Panel", ClipProperty::Alpha, [](Tree& t) { return t.Panel.GetComponent<UI::CanvasGroup>()->Alpha; }},
        {"Panel/Icon", ClipProperty::ColorR, [](Tree& t) { return t.Icon.GetComponent<UI::Image>()->Color().R; }},
        {"Panel/Icon", ClipProperty::ColorG, [](Tree& t) { return t.Icon.GetComponent<UI::Image>()->Color().G; }},
        {"Panel/Icon", ClipProperty::ColorB, [](Tree& t) { return t.Icon.GetComponent<UI::Image>()->Color().B; }},
        {"Panel/Icon", ClipProperty::ColorA, [](Tree& t) { return t.Icon.GetComponent<UI::Image>()->Color().A; }},
    };
    for (const Case& c : cases) {
        // A fresh tree for each case, so a value written by an earlier row cannot make a later one
        // pass.
        Tree tree;
        // Halfway between the keys the value is 0 + 0.5 * 0.5 = 0.25. These numbers are exact in
        // binary, which is why the floats can be compared with EXPECT_EQ.
        const AnimationClip clip = OneCurve(c.Path, c.Property, AnimationCurve({{0.0f, 0.0f}, {1.0f, 0.5f}}));
        clip.SampleAnimation(*tree.Root, 0.5f);
        EXPECT_EQ(c.Read(tree), 0.25f) << ClipPropertyName(c.Property);
        clip.SampleAnimation(*tree.Root, 3.0f);
        EXPECT_EQ(c.Read(tree), 0.5f) << ClipPropertyName(c.Property) << ": beyond the keys holds the last";
        // The name must parse back to the same property, which also catches two properties sharing
        // one name.
        EXPECT_EQ(ParseClipProperty(ClipPropertyName(c.Property)), c.Property);
    }
}

TEST(AnimationClipTest, TheOtherChannelsOfAColourOrVectorStay) {
    Tree tree;
    // Both axes start away from 0, so an X reset by the write to Y would show: (7, 8) must become
    // (7, 2).
    tree.Rect(tree.Panel).SetAnchoredPosition({7.0f, 8.0f});
    // A curve with a single key has its value at any time.
    OneCurve("Panel", ClipProperty::AnchoredPositionY, AnimationCurve({{0.0f, 2.0f}})).SampleAnimation(*tree.Root, 0.0f);
    OneCurve("Panel/Icon", ClipProperty::ColorA, AnimationCurve({{0.0f, 0.5f}})).SampleAnimation(*tree.Root, 0.0f);
    EXPECT_EQ(tree.Rect(tree.Panel).AnchoredPosition(), (Math::Vector2{7.0f, 2.0f}));
    EXPECT_EQ(tree.Icon.GetComponent<UI::Image>()->Color(), (Math::Color{1.0f, 1.0f, 1.0f, 0.5f}));
}

TEST(AnimationClipTest, TheActiveFlagIsOnFromHalfUp) {
    Tree tree;
    // The value falls from 1 to 0 over one second: at 0.5 it is exactly 0.5 and still on, at 0.51
    // it is about 0.49 and off.
    const AnimationClip clip = OneCurve("Panel", ClipProperty::Active, AnimationCurve({{0.0f, 1.0f}, {1.0f, 0.0f}}));
    clip.SampleAnimation(*tree.Root, 0.5f);
    EXPECT_TRUE(tree.Panel.ActiveSelf());
    clip.SampleAnimation(*tree.Root, 0.51f);
    EXPECT_FALSE(tree.Panel.ActiveSelf());
}

TEST(AnimationClipTest, MissingPathsAndKindsAreSkipped) {
    Tree tree;
    // The first four curves each lack something: no child called Nowhere, no canvas group and no
    // rectangle on Root, no image on Panel. The fifth is valid and comes last, so it is reached
    // only if skipping one curve does not stop the walk.
    AnimationClip clip("clip", {
                                   {"Nowhere", ClipProperty::LocalPositionX, AnimationCurve({{0.0f, 5.0f}})},
                                   {"", ClipProperty::Alpha, AnimationCurve({{0.0f, 5.0f}})},
                                   {"", ClipProperty::AnchoredPositionX, AnimationCurve({{0.0f, 5.0f}})},
                                   {"Panel", ClipProperty::ColorR, AnimationCurve({{0.0f, 5.0f}})},
                                   {"Panel", ClipProperty::LocalPositionX, AnimationCurve({{0.0f, 5.0f}})},
                               });
    clip.SampleAnimation(*tree.Root, 0.0f);
    EXPECT_EQ(tree.Panel.GetTransform().LocalPosition().X, 5.0f) << "the curves after the skipped ones still apply";
    // Sampling must not add the component it failed to find.
    EXPECT_EQ(tree.Root->GetComponent<UI::CanvasGroup>(), nullptr);
}

TEST(AnimationClipTest, LengthIsTheLastKeyOverAllCurves) {
    EXPECT_EQ(AnimationClip().Length(), 0.0f);
    // The curve is there but has no keys, and the event at 2 seconds is not counted.
    EXPECT_EQ(AnimationClip("empty", {{"", ClipProperty::Alpha, AnimationCurve()}}, {AnimationEvent{2.0f, "Late", std::nullopt, std::nullopt, 0}}).Length(), 0.0f)
        << "events alone give no length";
    // The longer curve comes second and has one key, so the length is neither the first curve's
    // end nor a span between keys.
    AnimationClip clip("two", {{"", ClipProperty::Alpha, AnimationCurve({{0.0f, 0.0f}, {0.5f, 1.0f}})},
                               {"", ClipProperty::LocalScaleX, AnimationCurve({{1.25f, 1.0f}})}});
    EXPECT_EQ(clip.Length(), 1.25f);
}

TEST(AnimationClipTest, EventsAreKeptInTimeOrderAndCarryOneArgument) {
    // All three parameters are set, so this one shows that the object comes before the string and
    // the int.
    AnimationEvent object{0.5f, "Play", AssetReference{"sounds/pop"}, std::string("ignored"), 4};
    // The empty string is set, so it is the argument and the 4 is not.
    AnimationEvent text{0.2f, "Say", std::nullopt, std::string(""), 4};
    AnimationEvent number{0.2f, "Count", std::nullopt, std::nullopt, 4};
    // Given out of order, with Say and Count both at 0.2: they must move ahead of Play and keep
    // their order between themselves.
    AnimationClip clip("events", {}, {object, text, number});
    ASSERT_EQ(clip.Events().size(), 3u);
    EXPECT_EQ(clip.Events()[0].FunctionName, "Say");
    EXPECT_EQ(clip.Events()[1].FunctionName, "Count");
    EXPECT_EQ(clip.Events()[2].FunctionName, "Play");
    EXPECT_EQ(object.Argument(), MessageArgument(AssetReference{"sounds/pop"}));
    EXPECT_EQ(text.Argument(), MessageArgument(std::string()));
    EXPECT_EQ(number.Argument(), MessageArgument(4));
}

}  // namespace
}  // namespace Platform::Animation
