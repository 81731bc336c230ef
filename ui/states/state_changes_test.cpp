/*
 * Runs changes against real widgets and checks what they did to them. The fixture builds a view
 * with one child widget, and its Apply passes a change straight to ApplyChange with a shared
 * StateReference. Tables cover the rectangle impacts and the rules for empty changes; the other
 * tests follow material copies, sound payloads, a mixed list of widget changes and a skeleton that
 * moves on as a manual clock advances.
 */
#include "ui/states/state_changes.h"

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "core/events/sound_event.h"
#include "core/events/streams.h"
#include "platform/animation/animator.h"
#include "platform/animation/skeleton_animation.h"
#include "platform/context/fresh_context_per_test.h"
#include "platform/engine/frame_driver.h"
#include "platform/engine/game_object.h"
#include "platform/log/log_capture.h"
#include "platform/time/clock.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/horizontal_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/material.h"
#include "platform/ui/rect_transform.h"
#include "ui/binding/reference_view.h"
#include "ui/style/image_color.h"
#include "ui/style/text_color.h"
#include "ui/tween/tween_animation.h"

namespace Modules::UI {
namespace {

// The initialiser is there for its call, which happens during static initialisation; nothing reads
// the bool, hence the attribute.
[[maybe_unused]] const bool installed = Platform::Testing::InstallFreshContextPerTest();

using Platform::Engine::GameObject;
using Platform::Math::Color;
using Platform::Math::Vector2;
using Platform::Math::Vector3;
using Kind = StateDescriptionTargetType;
using Modules::Streams::Core::Streams;

// One object with every kind of target a change can have, under a view.
struct Changes : ::testing::Test {
    Platform::ManualClock Clock;
    // Takes the clock declared above it, so the two must stay in this order. Tests move time by
    // advancing the clock and then running a frame.
    Platform::Engine::FrameDriver Driver{Clock};
    Platform::LogCapture Log;
    GameObject& Root = GameObject::Create("View");
    ReferenceView& View = Root.AddComponent<ReferenceView>();
    // A reference member has to be bound when it is initialised, so the lambda creates the object
    // and sets its parent in one step. It uses Root, which therefore has to be declared earlier.
    GameObject& Widget = [this]() -> GameObject& {
        auto& widget = GameObject::Create("Widget");
        widget.GetTransform().SetParent(&Root.GetTransform(), false);
        return widget;
    }();
    // Added to the Widget during fixture construction, so both components exist before a test body
    // starts; Widget must stay declared above them.
    Platform::UI::RectTransform& Rect = Widget.AddComponent<Platform::UI::RectTransform>();
    Platform::UI::Image& Image = Widget.AddComponent<Platform::UI::Image>();
    StateReference State;

    // Does not ask IsEmpty first, so a test has to give the change a target before calling this.
    float Apply(StateDescription& change) { return ApplyChange(change, State, View); }
};

// Each row names an impact and a predicate for the value it should leave. The change carries
// values for all the impacts at once, so a branch that read another impact's field would fail its
// row.
TEST_F(Changes, EveryRectangleImpactSetsItsOwnValue) {
    struct Case {
        RectTransformImpactType Impact;
        std::function<bool(const Platform::UI::RectTransform&)> Holds;
    };
    // The predicates rely on the numbers filled in below and on the starting size of {100, 100}.
    // Width 7 must keep the height of 100, and top 1 and right 4 must come back negative in
    // OffsetMax. Undefined must leave position and size as they were.
    const std::vector<Case> cases = {
        {RectTransformImpactType::Undefined, [](auto& r) { return r.AnchoredPosition() == Vector2{} && r.SizeDelta() == Vector2{100, 100}; }},
        {RectTransformImpactType::SetPosition, [](auto& r) { return r.AnchoredPosition() == Vector2{3, 4}; }},
        {RectTransformImpactType::SetSize, [](auto& r) { return r.SizeDelta() == Vector2{30, 40}; }},
        {RectTransformImpactType::SetRotation, [](auto& r) { return std::abs(r.Rotation().EulerAngles().Z - 90.0f) < 1e-3f; }},
        {RectTransformImpactType::SetScale, [](auto& r) { return r.LocalScale() == Vector3{2, 2, 1}; }},
        {RectTransformImpactType::SetWidth, [](auto& r) { return r.SizeDelta() == Vector2{7, 100}; }},
        {RectTransformImpactType::SetHeight, [](auto& r) { return r.SizeDelta() == Vector2{100, 8}; }},
        {RectTransformImpactType::SetTop, [](auto& r) { return r.OffsetMax().Y == -1.0f; }},
        {RectTransformImpactType::SetBottom, [](auto& r) { return r.OffsetMin().Y == 2.0f; }},
        {RectTransformImpactType::SetLeft, [](auto& r) { return r.OffsetMin().X == 3.0f; }},
        {RectTransformImpactType::SetRight, [](auto& r) { return r.OffsetMax().X == -4.0f; }},
        {RectTransformImpactType::SetAnchors, [](auto& r) { return r.AnchorMin() == Vector2{0.1f, 0.2f} && r.AnchorMax() == Vector2{0.8f, 0.9f}; }},
        {RectTransformImpactType::SetPivot, [](auto& r) { return r.Pivot() == Vector2{0, 1}; }},
    };
    for (const auto& c : cases) {
        // A new rectangle for each row keeps one impact's result from showing up in the next.
        auto& object = GameObject::Create("Rect");
        auto& rect = object.AddComponent<Platform::UI::RectTransform>();
        rect.SetSizeDelta({100, 100});
        StateDescription change;
        change.Type = Kind::RectTransform;
        change.RectTransform = rect;
        change.RectTransformImpact = c.Impact;
        change.RectTransformPosition = {3, 4};
        change.RectTransformSize = {30, 40};
        change.RectTransformRotation = {0, 0, 90};
        change.RectTransformScale = {2, 2, 1};
        change.RectTransformWidth = 7;
        change.RectTransformHeight = 8;
        change.RectTransformTop = 1;
        change.RectTransformBottom = 2;
        change.RectTransformLeft = 3;
        change.RectTransformRight = 4;
        change.RectTransformAnchorMin = {0.1f, 0.2f};
        change.RectTransformAnchorMax = {0.8f, 0.9f};
        change.RectTransformPivot = {0, 1};
        EXPECT_EQ(Apply(change), 0.0f);
        // Prints the impact's number, since the predicate alone would not tell which row failed.
        EXPECT_TRUE(c.Holds(rect)) << static_cast<int>(c.Impact);
    }
}

// Builds a list of sixteen changes, applies them in order and checks the widgets once at the end.
// Where two changes touch the same value, the later one must win, so the order of the list is part
// of the test.
TEST_F(Changes, TheWidgetKindsChangeTheirTargets) {
    auto& button = Widget.AddComponent<Platform::UI::Button>();
    auto& group = Widget.AddComponent<Platform::UI::CanvasGroup>();
    auto& text = Widget.AddComponent<Platform::UI::RichText>();
    auto& animator = Widget.AddComponent<Platform::Animation::Animator>();
    auto& layout = Widget.AddComponent<Platform::UI::HorizontalLayoutGroup>();
    auto& tween = Widget.AddComponent<TweenAnimation>();
    auto& textColor = Widget.AddComponent<TextColor>();
    auto& imageColor = Widget.AddComponent<ImageColor>();
    auto palette = std::make_shared<Palette>();
    // PureWhite is deliberately mapped to a grey here, and GoldCount to the colour expected on the
    // text at the end.
    palette->_Colors = std::vector<Palette::Swatch>{{ColorRole::PureWhite, Color(0.5f, 0.5f, 0.5f, 1)},
                                                   {ColorRole::GoldCount, Color(1, 0.8f, 0, 1)}};
    textColor.Color()._palette = palette;
    imageColor.Color()._palette = palette;

    // Several entries leave their impact unset and so depend on the defaults: the checks below
    // hold only if those are SetAlpha for a canvas group, SetBoolTrue for an animator and
    // SetEnabled for an image.
    std::vector<StateDescription> changes(16);
    auto& hide = changes[0];
    // Hidden here and shown by the next entry, so the widget is active again when it is checked;
    // swapping the two would leave it inactive.
    hide.Type = Kind::SceneObject, hide.SceneObject = Widget, hide.SceneObjectIsActive = false;
    auto& show = changes[1];
    show.Type = Kind::SceneObject, show.SceneObject = Widget, show.SceneObjectIsActive = true;
    auto& interactable = changes[2];
    interactable.Type = Kind::Button, interactable.Button = button, interactable.ButtonInteractable = false;
    auto& alpha = changes[3];
    alpha.Type = Kind::CanvasGroup, alpha.CanvasGroup = group, alpha.CanvasGroupAlpha = 0.25f;
    auto& blocked = changes[4];
    // The second change to the same group names its impact, as the default would set the alpha
    // again instead of the interactable flag.
    blocked.Type = Kind::CanvasGroup, blocked.CanvasGroup = group, blocked.CanvasGroupImpact = CanvasGroupImpactType::SetInteractable,
    blocked.CanvasGroupInteractable = false;
    auto& phrase = changes[5];
    phrase.Type = Kind::RichText, phrase.RichText = text, phrase.RichTextImpact = RichTextImpactType::SetPhrase,
    phrase.RichTextPhraseCode = "shop_title";
    auto& textTint = changes[6];
    // Sets red first so that the colour role applied to the same text further down has something
    // to replace.
    textTint.Type = Kind::RichText, textTint.RichText = text, textTint.RichTextColor = Color::Red();
    auto& integer = changes[7];
    integer.Type = Kind::Animator, integer.Animator = animator, integer.AnimImpact = AnimatorImpactType::SetInteger,
    integer.AnimParamSetInteger = "Level", integer.AnimParamSetIntegerValue = 3;
    auto& whole = changes[8];
    // The value is given as the whole number 2 and must arrive in the animator as 2.0f.
    whole.Type = Kind::Animator, whole.Animator = animator, whole.AnimImpact = AnimatorImpactType::SetFloat,
    whole.AnimParamSetFloat = "Speed", whole.AnimParamSetFloatValue = 2;
    auto& flag = changes[9];
    flag.Type = Kind::Animator, flag.Animator = animator, flag.AnimParamSetBoolTrue = "Open";
    auto& reversed = changes[10];
    reversed.Type = Kind::LayoutGroup, reversed.LayoutGroup = layout, reversed.IsLayoutGroupReversed = true;
    auto& gold = changes[11];
    gold.Type = Kind::TextColor, gold.TextColor = textColor, gold.TextColorRole = ColorRole::GoldCount;
    auto& white = changes[12];
    white.Type = Kind::ImageColor, white.ImageColor = imageColor, white.ImageColorRole = ColorRole::PureWhite;
    auto& stop = changes[13];
    // Covers the stop branch, which needs no sequence; the loop below just requires that it
    // applies and returns 0.
    stop.Type = Kind::TweenAnimation, stop.TweenAnimation = tween, stop.TweenAnimationStop = true;
    auto& disabled = changes[14];
    disabled.Type = Kind::Image, disabled.Image = Image, disabled.ImageEnabled = false;
    auto& tint = changes[15];
    // Comes after the change that disables the image, so it also shows that a disabled image still
    // takes a colour.
    tint.Type = Kind::Image, tint.Image = Image, tint.ImageImpact = ImageImpactType::SetColor, tint.ImageSetColor = Color::Green();

    for (auto& change : changes) {
        // An assertion and not an expectation, because applying a change with a missing target
        // would dereference it.
        ASSERT_FALSE(IsEmpty(change));
        // None of these kinds starts a clip, so each must report a length of 0.
        EXPECT_EQ(Apply(change), 0.0f);
    }
    EXPECT_TRUE(Widget.ActiveSelf());
    EXPECT_FALSE(button.Interactable());
    EXPECT_FLOAT_EQ(group.Alpha, 0.25f);
    EXPECT_FALSE(group.Interactable);
    // Without a store the phrase is the built-in one, which without a template is the code.
    EXPECT_EQ(static_cast<Platform::UI::TextBase&>(text).Text(), "shop_title");
    EXPECT_EQ(text.Color(), Color(1, 0.8f, 0, 1));  // the colour role came after the red
    EXPECT_EQ(animator.GetInteger("Level"), 3);
    EXPECT_EQ(animator.GetFloat("Speed"), 2.0f);
    EXPECT_TRUE(animator.GetBool("Open"));
    EXPECT_TRUE(layout.ReverseArrangement);
    // The tint is the last entry, so green must remain whatever the earlier ones did.
    EXPECT_EQ(Image.Color(), Color::Green());
    EXPECT_FALSE(Image.Enabled());
    // Checks the role that was stored, not the colour it stands for in the palette.
    EXPECT_EQ(imageColor.Color().Role(), ColorRole::PureWhite);
}

// Follows one material through the copy made on the first application, its reuse on the second,
// and two further cases in which no new copy may be made.
TEST_F(Changes, AMaterialValueGoesToTheImagesOwnCopyMadeOnce) {
    auto shared = std::make_shared<Platform::UI::Material>();
    shared->Name = "grayscale";
    shared->SetFloat("_Saturation", 1.0f);
    Image.SetMaterial(shared);
    StateDescription change;
    // The same change object is applied twice below, which matters because it is the change that
    // remembers the copy.
    change.Type = Kind::Image, change.Image = Image, change.ImageImpact = ImageImpactType::SetMaterialFloatValue;
    change.ImageSetMaterialFloatParam = "_Saturation", change.ImageSetMaterialFloatValue = 0.0f;
    Apply(change);
    auto copy = Image.Material();
    // The image now holds another material; the next checks show that the new value went there
    // while the shared one still has its 1.0.
    EXPECT_NE(copy, shared);
    EXPECT_EQ(copy->Name, "grayscale (Clone)");
    EXPECT_EQ(copy->GetFloat("_Saturation"), 0.0f);
    EXPECT_EQ(shared->GetFloat("_Saturation"), 1.0f);
    change.ImageSetMaterialFloatValue = 0.5f;
    Apply(change);
    // The same pointer as before proves that the second application wrote to the stored copy
    // instead of cloning again.
    EXPECT_EQ(Image.Material(), copy);
    EXPECT_EQ(copy->GetFloat("_Saturation"), 0.5f);

    // A material without the property is left alone; one named "(Clone)" is used as it is.
    StateDescription other = change;
    // Copying the change also copied its stored clone. It is cleared so that this change has to
    // decide from the image's current material.
    other.ImageMaterialClone = nullptr;
    other.ImageSetMaterialFloatParam = "_Missing";
    Apply(other);
    EXPECT_FALSE(copy->HasProperty("_Missing"));
    // The missing property ends the call before the clone is chosen, so the field stays null.
    EXPECT_EQ(other.ImageMaterialClone, nullptr);
    other.ImageSetMaterialFloatParam = "_Saturation";
    // The image's material is now named "grayscale (Clone)", so its suffix is recognised and the
    // material itself is stored.
    Apply(other);
    EXPECT_EQ(other.ImageMaterialClone, copy);
}

// Subscribers with different signatures each add a word to one list, so the final comparison
// checks the payloads, the order of the events and that nothing extra was raised.
TEST_F(Changes, SoundsRaiseTheirEventWithTheChainOrContainerAndTheScope) {
    auto chain = std::make_shared<ORV::Sound::SoundActionChainConfig>();
    auto container = std::make_shared<ORV::Sound::SoundContainerConfig>();
    std::vector<std::string> seen;
    auto chains = Streams::Subscribe<std::shared_ptr<ORV::Sound::SoundActionChainConfig>, std::any>(
        ::SoundEvent::ExecuteChain, [&](const auto& c, const std::any& scope) {
            // Builds "chain ok scope" only if the chain is the one set on the change and the scope
            // is the widget. The cast names Object* exactly, as a std::any holding a GameObject*
            // would make it throw.
            seen.push_back(std::string("chain ") + (c == chain ? "ok" : "?") +
                           (std::any_cast<Platform::Engine::Object*>(scope) == &Widget ? " scope" : ""));
        });
    auto containers = Streams::Subscribe<std::shared_ptr<ORV::Sound::SoundContainerConfig>, std::any>(
        ::SoundEvent::PlayContainer, [&](const auto& c, const std::any&) { seen.push_back(c == container ? "container" : "?"); });
    auto background = Streams::Subscribe<std::shared_ptr<ORV::Sound::SoundActionChainConfig>>(
        ::SoundEvent::BackgroundTo, [&](const auto&) { seen.push_back("background"); });
    auto stop = Streams::Subscribe<std::any>(::SoundEvent::Stop, [&](const std::any&) { seen.push_back("stop"); });
    // Subscribed without parameters, matching an event that is raised without a payload.
    auto musics = Streams::Subscribe(::SoundEvent::StopMusics, [&] { seen.push_back("musics"); });

    // Six events are applied but five entries are expected: PauseAllSounds has no case of its own
    // and must stay silent.
    for (auto event : {::SoundEvent::ExecuteChain, ::SoundEvent::PlayContainer, ::SoundEvent::BackgroundTo,
                       ::SoundEvent::Stop, ::SoundEvent::StopMusics, ::SoundEvent::PauseAllSounds}) {
        StateDescription change;
        change.Type = Kind::Sound;
        change.SoundEventType = event;
        // Chain, container and scope are filled in for each event alike, so the event type alone
        // decides what is sent.
        change.SoundChain = ORV::Sound::SoundActionChainConfigLink(chain);
        change.SoundContainer = ORV::Sound::SoundContainerConfigLink(container);
        change.SoundScope = Widget;
        Apply(change);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"chain ok scope", "container", "background", "stop", "musics"}));
}

// Starts with a target that is destroyed while the change still refers to it, then goes through a
// table of changes with some or all of their references missing.
TEST_F(Changes, AChangeWithoutItsTargetIsEmpty) {
    auto destroyed = &GameObject::Create("Gone");
    // The kind is left at its default, which has to be SceneObject for the two checks below to
    // depend on this reference.
    StateDescription change;
    change.SceneObject = *destroyed;
    EXPECT_FALSE(IsEmpty(change));
    // Destroys the object at once, so the check on the next line needs no frame in between.
    Platform::Engine::DestroyImmediate(destroyed);
    EXPECT_TRUE(IsEmpty(change));

    struct Case {
        Kind Type;
        std::function<void(StateDescription&)> Set;
        bool Empty;
    };
    auto clip = std::make_shared<Platform::Animation::AnimationClip>();
    auto chain = std::make_shared<ORV::Sound::SoundActionChainConfig>();
    // A clip needs its target and a target its clip, so either alone is empty. A sound needs both
    // an event and a chain: StopMusics without a chain is empty although it sends none, and so is
    // a link to "sounds/none", which yields no asset.
    const std::vector<Case> cases = {
        {Kind::Image, [](StateDescription&) {}, true},
        {Kind::Animation, [&](StateDescription& c) { c.AnimationClip = clip; }, true},
        {Kind::Animation, [&](StateDescription& c) { c.AnimationTarget = Widget; }, true},
        {Kind::Animation, [&](StateDescription& c) { c.AnimationClip = clip, c.AnimationTarget = Widget; }, false},
        {Kind::Sound, [&](StateDescription& c) { c.SoundChain = ORV::Sound::SoundActionChainConfigLink(chain); }, true},
        {Kind::Sound, [](StateDescription& c) { c.SoundEventType = ::SoundEvent::StopMusics; }, true},
        {Kind::Sound, [](StateDescription& c) { c.SoundEventType = ::SoundEvent::StopMusics, c.SoundChain = ORV::Sound::SoundActionChainConfigLink("sounds/none"); }, true},
        {Kind::Sound, [&](StateDescription& c) { c.SoundEventType = ::SoundEvent::StopMusics, c.SoundChain = ORV::Sound::SoundActionChainConfigLink(chain); }, false},
        {Kind::TextColor, [](StateDescription&) {}, true},
        {Kind::ImageColor, [](StateDescription&) {}, true},
        {Kind::TweenAnimation, [](StateDescription&) {}, true},
    };
    for (const auto& c : cases) {
        // Each row starts from a default change, so its setter states all that is present.
        StateDescription entry;
        entry.Type = c.Type;
        c.Set(entry);
        EXPECT_EQ(IsEmpty(entry), c.Empty) << static_cast<int>(c.Type);
    }
}

// Checks the hand-over from the one-shot to the idle, which happens in a continuation some frames
// after the change was applied.
TEST_F(Changes, ASkeletonPlaysItsOneShotThenItsIdle) {
    // The lengths matter to the frame loop below: the one-shot lasts 0.5 seconds and the idle 2.
    auto data = std::make_shared<Platform::Animation::SkeletonData>(
        std::vector<Platform::Animation::AnimationInfo>{{"appear", 0.5f}, {"idle", 2.0f}});
    auto& skeleton = Widget.AddComponent<Platform::Animation::SkeletonGraphic>(data);
    skeleton.Initialize();
    StateDescription change;
    change.Type = Kind::SkeletalAnimation, change.SkeletalAnimation = skeleton;
    change.OneShotAnimation = "appear", change.IdleAnimation = "idle", change.IsIdleLooped = true;
    // The one-shot's 0.5 seconds are not reported, as a length is returned for clips alone.
    EXPECT_EQ(Apply(change), 0.0f);
    auto current = [&] { return skeleton.State()->GetCurrent(0)->AnimationName; };
    EXPECT_EQ(current(), "appear");
    // Four frames of 0.25 seconds make 1 second, enough to finish the 0.5 second one-shot and let
    // its continuation start the idle, but too short for the idle to reach its own end.
    for (int frame = 0; frame < 4; ++frame) {
        Clock.Advance(0.25);
        Driver.RunFrame();
    }
    EXPECT_EQ(current(), "idle");
    // Tells the looped branch from the one that plays the idle once, since both would show the
    // same animation name here.
    EXPECT_TRUE(skeleton.State()->GetCurrent(0)->Loop);
}

}  // namespace
}  // namespace Modules::UI
