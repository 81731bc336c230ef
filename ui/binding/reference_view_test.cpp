/*
 * Exercises a ReferenceView through its records, which tie a role to a widget, nested view,
 * container or state. Most tests fill those lists by hand, call a getter, setter or action, and
 * then check both the widget and the log, since whether a miss is logged is part of the behaviour.
 * Phrases come from the store passed to Construct or, without one, from a built-in file, for which
 * a second fixture prepares a resource folder. Long presses run on stepped game time, and button
 * sounds are observed through the event stream.
 */
#include "ui/binding/reference_view.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <tuple>

#include "core/amf/amf_strap.h"
#include "core/content/memory_storage.h"
#include "core/events/streams.h"
#include "core/events/ui_event.h"
#include "platform/engine/frame_driver.h"
#include "platform/engine/resources.h"
#include "platform/engine/system_info.h"
#include "platform/engine/text_asset.h"
#include "platform/log/log_capture.h"
#include "platform/ui/canvas_group.h"
#include "core/events/sound_event.h"
#include "core/sound/sound_settings.h"
#include "platform/animation/animation_clip.h"
#include "ui/binding/button_sound_overrides.h"
#include "ui/binding/container_view.h"
#include "ui/binding/search_button_info.h"
#include "ui/binding/testing/reference_view_fixture.h"

namespace Modules::UI {
namespace {

namespace Engine = Platform::Engine;
using Engine::GameObject;
using Modules::Streams::Core::Streams;
using Platform::LogLevel;
using Testing::ReferenceViewTest;
using Testing::TestWindow;


// The view has no records, so every lookup in the table misses. Each must write exactly one error
// line with the view's name, the kind of record, the role and the scene path.
TEST_F(ReferenceViewTest, GettersLogAMissWithTheViewTheRoleAndTheScenePath) {
    auto& view = MakeView();
    struct Case {
        const char* Lookup;
        // Returns true when the lookup gave its miss result. The sprite setter has no result to
        // test, so its case returns true and rests on the log line alone. A missing state still
        // gives a resolved promise, so a caller waiting on it is not stuck.
        std::function<bool()> FoundNothing;
        const char* Line;
    };
    // The table also casts 123456 to an image role: a value without a name is printed as its
    // number.
    const std::vector<Case> cases = {
        {"button", [&] { return view.GetButton(ButtonRole::Close) == nullptr; },
         "View Popup does not contain button with role Close, scene path: /Canvas/Popup"},
        {"text", [&] { return view.GetText(TextRole::Title) == nullptr; },
         "View Popup does not contain text with role Title, scene path: /Canvas/Popup"},
        {"unnamed", [&] { return view.GetImage(static_cast<ImageRole>(123456)) == nullptr; },
         "View Popup does not contain image with role 123456, scene path: /Canvas/Popup"},
        {"inner", [&] { return view.GetInnerRef(InnerRefRole::Card) == nullptr; },
         "View Popup does not contain inner reference view with role Card, scene path: /Canvas/Popup"},
        {"video", [&] { return view.GetVideoPlayer(VideoPlayerRole::AbilityVideo) == nullptr; },
         "View Popup does not contain video player with role AbilityVideo, scene path: /Canvas/Popup"},
        {"container", [&] { return view.GetContainer(ContainerRole::Items) == nullptr; },
         "View Popup does not contain container with role Items, scene path: /Canvas/Popup"},
        {"scroller", [&] { return view.GetScroller(ScrollerRole::Items) == nullptr; },
         "View Popup does not contain scroller with role Items, scene path: /Canvas/Popup"},
        {"object", [&] { return view.GetObject(ObjectRole::Panel) == nullptr; },
         "View Popup does not contain object with role Panel, scene path: /Canvas/Popup"},
        {"slider", [&] { return view.GetSlider(SliderRole::Energy) == nullptr; },
         "View Popup does not contain slider with role Energy, scene path: /Canvas/Popup"},
        {"toggle", [&] { return view.GetToggle(ToggleRole::Music) == nullptr; },
         "View Popup does not contain toggle with role Music, scene path: /Canvas/Popup"},
        {"animator", [&] { return view.GetAnimator(AnimatorRole::MoneyIcon) == nullptr; },
         "View Popup does not contain animator with role MoneyIcon, scene path: /Canvas/Popup"},
        {"image by sprite", [&] { view.SetImage(ImageRole::Icon, std::shared_ptr<Platform::UI::Sprite>()); return true; },
         "View Popup does not contain image with role Icon, scene path: /Canvas/Popup"},
        {"state", [&] { return view.SetState(StateRole::Opened).IsResolved(); },
         "View Popup does not contain state with role Opened, scene path: /Canvas/Popup"},
    };
    for (const auto& c : cases) {
        // Without this the errors of earlier cases would still be in the list and the comparison
        // with a single line would fail.
        Log.Clear();
        EXPECT_TRUE(c.FoundNothing()) << c.Lookup;
        EXPECT_EQ(Errors(), std::vector<std::string>{c.Line}) << c.Lookup;
    }
}

TEST_F(ReferenceViewTest, SilentLookupsLogNothing) {
    auto& view = MakeView();
    // Starts out non-null so that the check below proves a miss resets the pointer. The component
    // sits on the view's own object but has no record, which shows that lookup goes by records and
    // not by components.
    ContainerView* container = &view.GetGameObject().AddComponent<ContainerView>();
    // Text inputs and dropdowns report a miss only by nullptr, unlike the getters in the test
    // above.
    EXPECT_EQ(view.GetTextInput(TextInputRole::Username), nullptr);
    EXPECT_EQ(view.GetDropdown(DropdownRole::Language), nullptr);
    EXPECT_FALSE(view.TryGetContainer(ContainerRole::Items, container));
    EXPECT_EQ(container, nullptr);
    EXPECT_FALSE(view.HasButton(ButtonRole::Ok));
    EXPECT_FALSE(view.HasImage(ImageRole::Icon));
    EXPECT_FALSE(view.HasState(StateRole::Active));
    // Setting a text that has no record does nothing and stays silent, while GetText for the same
    // role would log an error.
    view.SetText(TextRole::Title, "x");
    view.SetTextValues(TextRole::Title, 1);
    EXPECT_TRUE(Log.Texts().empty());
}

TEST_F(ReferenceViewTest, GettersTakeTheFirstRecordAndSettersEveryRecord) {
    auto& view = MakeView();
    auto storage = std::make_shared<ORV::Data::MemoryStorage>();
    // Two phrases with different letters make it visible which record's code was used to format a
    // value.
    storage->Phrases = {{"first", "A {0}"}, {"second", "B {0}"}};
    view.Construct(storage, nullptr);
    auto* firstText = AddText(view, TextRole::Title, "first", "t1").Text.Get();
    AddText(view, TextRole::Title, "second", "t2");
    AddText(view, TextRole::Unknown, "", "t3");
    EXPECT_EQ(view.GetText(TextRole::Title)->Text.Get(), firstText);
    // Unknown is looked up like any other role here, and finds the third record.
    EXPECT_EQ(view.GetText(TextRole::Unknown), &view.Texts[2]);

    view.SetText(TextRole::Title, "both");
    EXPECT_EQ(view.Texts[0].Value(), "both");
    EXPECT_EQ(view.Texts[1].Value(), "both");
    // Each record formats the phrase of its own code, so one value gives "A 7" and "B 7". The
    // phrase is taken afresh, which is why the "both" set before does not matter.
    view.SetTextValues(TextRole::Title, 7);
    EXPECT_EQ(view.Texts[0].Value(), "A 7");
    EXPECT_EQ(view.Texts[1].Value(), "B 7");
    // The third record has another role and was not touched by either setter.
    EXPECT_EQ(view.Texts[2].Value(), "");
    EXPECT_TRUE(Log.Texts().empty());
}

TEST_F(ReferenceViewTest, APhraseThatDoesNotFitItsValuesIsLoggedAndShownAsItIs) {
    auto& view = MakeView();
    auto storage = std::make_shared<ORV::Data::MemoryStorage>();
    // Two ways to fail: {3} asks for a fourth value where only two are passed, and "{0" never
    // closes its brace.
    storage->Phrases = {{"stray", "{0} of {3}"}, {"broken", "{0"}};
    view.Construct(storage, nullptr);
    AddText(view, TextRole::Title, "stray", "t1");
    AddText(view, TextRole::Info, "broken", "t2");
    view.SetTextValues(TextRole::Title, 1, 2);
    view.SetTextValues(TextRole::Info, 1);
    // Nothing is filled in by halves: {0} had a value, yet the text is not "1 of {3}".
    EXPECT_EQ(view.Texts[0].Value(), "{0} of {3}");
    EXPECT_EQ(view.Texts[1].Value(), "{0");
    // One error for each of the two phrases; the failure does not leave SetTextValues as an
    // exception.
    EXPECT_EQ(Errors().size(), 2u);
}

TEST_F(ReferenceViewTest, ARecordWhoseWidgetWasDestroyedIsFoundAndReadsAsEmpty) {
    auto& view = MakeView();
    auto& image = Widget<Platform::UI::Image>(view, "icon");
    auto& button = Widget<Platform::UI::Button>(view, "close");
    view.Images.push_back({.Role = ImageRole::Icon, .Image = &image});
    view.Buttons.push_back({.Role = ButtonRole::Close, .Button = &button});
    AddText(view, TextRole::Title, "code", "title");
    // Only the widgets go away. Their records stay in the view's lists, so a role is still found
    // and the code using it must cope with a dead widget.
    Engine::DestroyImmediate(&image.GetGameObject());
    Engine::DestroyImmediate(&button.GetGameObject());
    Engine::DestroyImmediate(&view.Texts[0].Text->GetGameObject());

    // GetImage hands out the widget itself and so gives nullptr, while GetButton and GetText hand
    // out the record, which is non-null even though its widget is gone.
    EXPECT_EQ(view.GetImage(ImageRole::Icon), nullptr);
    auto* record = view.GetButton(ButtonRole::Close);
    ASSERT_NE(record, nullptr);
    EXPECT_FALSE(record->Interactable());
    int clicks = 0;
    // Subscribing to a button that no longer exists is allowed and has no effect, as is changing
    // its interactable state.
    auto subscription = record->Subscribe([&] { ++clicks; });
    record->SetCanvasInteractable(false);
    EXPECT_TRUE(view.GetText(TextRole::Title)->IsEmpty());
    // A destroyed text reads as "[empty]", which keeps it apart from a living text with nothing in
    // it, whose value is "".
    EXPECT_EQ(view.GetText(TextRole::Title)->Value(), "[empty]");
    view.Localize();
    view.SetImage(ImageRole::Icon, std::shared_ptr<Platform::UI::Sprite>());
    EXPECT_EQ(clicks, 0);
    // Nothing is logged because the records were found; a dead widget does not count as a miss.
    EXPECT_TRUE(Log.Texts().empty());
}

TEST_F(ReferenceViewTest, LocalizeTakesPhrasesFromTheStore) {
    auto& view = MakeView();
    auto storage = std::make_shared<ORV::Data::MemoryStorage>();
    storage->Phrases = {{"title", "Shop"}};
    view.Construct(storage, nullptr);
    AddText(view, TextRole::Title, "title", "a");
    // A code the store does not know is shown between exclamation marks, so the gap is visible on
    // screen.
    AddText(view, TextRole::Info, "missing", "b");
    // With an empty code there is nothing to look up, and Localize leaves the text that is already
    // there.
    AddText(view, TextRole::Label, "", "c").Text->SetText("kept");
    // Uses the same code as the first text, so its staying empty can only be due to the flag.
    AddText(view, TextRole::Name, "title", "d").SkipLocalization = true;
    view.Localize();
    EXPECT_EQ(view.Texts[0].Value(), "Shop");
    EXPECT_EQ(view.Texts[1].Value(), "!missing!");
    EXPECT_EQ(view.Texts[2].Value(), "kept");
    EXPECT_EQ(view.Texts[3].Value(), "");
    // Asked for directly, an empty code gives a fixed marker, although Localize passes such a text
    // by.
    EXPECT_EQ(view.GetPhrase(""), "EMPTY_CODE");
}

// Gives the default resources a root of its own and sets the system language to English, so the
// built-in phrases are read from files the test writes. Both are shared by the whole process and
// have to be put back afterwards.
class BuiltinPhrasesTest : public ReferenceViewTest {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's folders.
        _root = std::filesystem::path(testing::TempDir()) / ("builtin_phrases_" + std::to_string(::getpid()));
        // A run that was cut short may have left files under the same process id; the missing-file
        // test needs the folder to be empty.
        std::filesystem::remove_all(_root);
        _resources.Clear();
        _resources.SetRoot(_root);
        Engine::TextAsset::RegisterLoader(_resources);
        Engine::SystemInfo::SetLanguageForTests(Engine::SystemLanguage::English);
    }
    void TearDown() override {
        // The language override would otherwise carry over into tests that run later in this
        // process.
        Engine::SystemInfo::ResetForTests();
        _resources.Clear();
        std::filesystem::remove_all(_root);
    }
    // Encodes a table from code to a row with a "title" field. Because rows is a map, a code given
    // twice keeps its last title.
    void WritePhrases(const std::string& language, const std::vector<std::pair<std::string, std::string>>& titles) {
        std::map<std::string, std::map<std::string, std::string>> rows;
        for (const auto& [code, title] : titles) rows[code]["title"] = title;
        ::Amf::Strap strap;
        ::Amf::Parse(rows).Encode(strap);
        const auto file = _root / "Storage/shr/a" / language / "phrases.amf";
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before a view reads it. Binary mode keeps the encoded bytes as they are.
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(strap.Bytes().data()), static_cast<std::streamsize>(strap.Bytes().size()));
    }
    // A reference to the shared default resources and not a copy: changes made here are what the
    // view's own loading sees.
    Engine::Resources& _resources = Engine::Resources::Default();
    std::filesystem::path _root;
};

TEST_F(BuiltinPhrasesTest, WithoutAStoreTheBuiltInPhrasesServe) {
    // The second title is stored with a backslash and the letter n, two characters; GetPhrase
    // turns them into a real line break.
    WritePhrases("en", {{"hello", "Hello"}, {"two", "one\\ntwo"}});
    // Construct is not called, so the view has no store and falls back to the built-in file.
    auto& view = MakeView();
    EXPECT_EQ(view.GetPhrase("hello"), "Hello");
    EXPECT_EQ(view.GetPhrase("two"), "one\ntwo");
    // Here an unknown code comes back bare, not between exclamation marks as it does with the
    // store.
    EXPECT_EQ(view.GetPhrase("absent"), "absent");
    EXPECT_EQ(view.Getter()("hello"), "Hello");
    EXPECT_TRUE(Log.Texts().empty());
}

TEST_F(BuiltinPhrasesTest, AMissingOrBrokenBuiltInFileGivesTheCode) {
    auto& view = MakeView();
    // No file has been written yet; the lookup falls back to the code and does not fail.
    EXPECT_EQ(view.GetPhrase("hello"), "hello");
    const auto file = _root / "Storage/shr/a/en/phrases.amf";
    std::filesystem::create_directories(file.parent_path());
    // Now the file exists at the expected place but holds no usable table, and the result must be
    // the same as without it. The path has to match the one WritePhrases uses.
    std::ofstream(file, std::ios::binary) << "\x0a\x0b\x01\x09";
    EXPECT_EQ(view.GetPhrase("hello"), "hello");
}

TEST_F(ReferenceViewTest, CanvasInteractableDimsTheButton) {
    auto& view = MakeView();
    auto& button = Widget<Platform::UI::Button>(view, "ok");
    view.Buttons.push_back({.Role = ButtonRole::Ok, .Button = &button});
    auto& record = *view.GetButton(ButtonRole::Ok);
    // Works through a CanvasGroup on the button's own object: false halves its Alpha and blocks
    // clicks, true brings back 1.0.
    record.SetCanvasInteractable(false);
    auto* group = button.GetGameObject().GetComponent<Platform::UI::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->Alpha, 0.5f);
    EXPECT_FALSE(record.CanvasInteractable());
    int clicks = 0;
    // Made while the button is blocked, yet it receives the later click; interactability is
    // checked per click and not on subscribing.
    auto subscription = record.Subscribe([&] { ++clicks; });
    EXPECT_FALSE(button.Click());
    record.SetCanvasInteractable(true);
    EXPECT_EQ(group->Alpha, 1.0f);
    EXPECT_TRUE(button.Click());
    // Two clicks were tried, and only the one after enabling reached the subscriber.
    EXPECT_EQ(clicks, 1);
}

// Runs the same press for three lengths, each on a fresh view, because the press state belongs to
// a button.
TEST_F(ReferenceViewTest, ALongPressFiresOnceAfterHalfASecond) {
    struct Case {
        double Held;
        int Events;
    };
    // 0.49 lies just under the limit, 0.5 shows that the limit itself counts, and 2.0, four times
    // the limit, shows that holding on does not repeat the event.
    for (const Case c : {Case{0.49, 0}, Case{0.5, 1}, Case{2.0, 1}}) {
        auto& view = MakeView();
        auto& button = Widget<Platform::UI::Button>(view, "card");
        view.Buttons.push_back({.Role = ButtonRole::Info, .Button = &button});
        int events = 0;
        auto subscription = view.GetButton(ButtonRole::Info)->SubscribeLongTap([&] { ++events; });
        Step(0.1);
        button.PointerDown({.PointerId = 1, .Position = {}});
        // Held over several frames; the last one lands exactly on the held time.
        const int frames = c.Held > 1.0 ? 10 : 1;
        // For 2.0 seconds this makes nine steps of 0.05, or 0.45 in all, and the last step adds
        // the remaining 1.55. The shorter cases skip the loop and take their whole time in one
        // step.
        for (int i = 0; i < frames - 1; ++i) Step(0.05);
        Step(c.Held - 0.05 * (frames - 1));
        button.PointerUp({.PointerId = 1, .Position = {}});
        // Time goes on after the release: had the 0.49 press not been ended by it, the limit would
        // be passed here and an event counted.
        Step(1.0);
        EXPECT_EQ(events, c.Events) << c.Held;
        Engine::DestroyImmediate(&view.GetGameObject());
    }
}

TEST_F(ReferenceViewTest, TheLocalizationExportWalksNestedViewsContainersAndStatePhrases) {
    auto& view = MakeView();
    AddText(view, TextRole::Title, "title", "a").Text->SetText("Shop");
    // A text without a code has no key to export under, so this one and the skipped one below are
    // absent from the result.
    AddText(view, TextRole::Info, "", "b");
    AddText(view, TextRole::Label, "skipped", "c").SkipLocalization = true;
    auto& inner = GameObject::Create("Inner", &view.GetTransform()).AddComponent<ReferenceView>();
    AddText(inner, TextRole::Name, "name", "n").Text->SetText("Card");
    // A nested view that points back up must not loop.
    inner.InnerRefs.push_back({.Role = InnerRefRole::Card, .InnerRef = &view});
    view.InnerRefs.push_back({.Role = InnerRefRole::Card, .InnerRef = &inner});
    // No instance is ever added to the container, so the "price" line can come only from its
    // template.
    auto cell = GameObject::CreateTemplate("Cell");
    auto& cellView = cell->AddComponent<ReferenceView>();
    auto& cellText = GameObject::Create("price", &cell->GetTransform()).AddComponent<Platform::UI::Text>();
    cellText.SetText("10");
    cellView.Texts.push_back({.Role = TextRole::Price, .Identificator = "price", .Text = &cellText});
    auto& container = GameObject::Create("Items", &view.GetTransform()).AddComponent<ContainerView>();
    container.SetTemplate(cell);
    view.Containers.push_back({.Role = ContainerRole::Items, .Container = &container});
    auto& stateText = Widget<Platform::UI::RichText>(view, "state");
    stateText.SetText("Open!");
    // State phrases live in a list of their own, apart from Texts, and the export has to visit it
    // too.
    view.PhrasesFromStates().push_back({.Role = StateRole::Opened, .Identificator = "open", .RichText = &stateText});

    // Each line is the quoted code, a tab and the quoted text currently shown, not a phrase from a
    // store. The view's own texts come first, then inner views, containers and state phrases.
    EXPECT_EQ(view.CopyLocalization(),
              "\"title\"\t\"Shop\"\n"
              "\"name\"\t\"Card\"\n"
              "\"price\"\t\"10\"\n"
              "\"open\"\t\"Open!\"\n");
}

TEST_F(ReferenceViewTest, FinishingAStatesAnimationsSamplesEachStartedClipAtItsEnd) {
    auto& view = MakeView();
    auto& target = GameObject::Create("Panel", &view.GetTransform());
    using Platform::Animation::ClipCurve;
    using Platform::Animation::ClipProperty;
    // The curve raises Y from 0 to 40 over two seconds, so a Y of 40 means the clip was sampled at
    // its very end.
    auto rise = std::make_shared<Platform::Animation::AnimationClip>(
        "rise", std::vector<ClipCurve>{{.Path = "", .Property = ClipProperty::LocalPositionY,
                                        .Curve = Platform::Animation::AnimationCurve({{0.0f, 0.0f}, {2.0f, 40.0f}})}});
    StateReference opened{.Role = StateRole::Opened};
    opened.Description.push_back({.Type = StateDescriptionTargetType::Animation,
                                  .AnimationImpact = AnimationImpactType::StartAnimation,
                                  .AnimationClip = rise,
                                  .AnimationTarget = &target});
    // A copy with the same clip but the opposite impact, aimed at the view's own object: if
    // stopped clips were sampled too, the view would move to 40 as well.
    StateDescription stop = opened.Description[0];
    stop.AnimationImpact = AnimationImpactType::StopAnimation;
    stop.AnimationTarget = &view.GetGameObject();
    opened.Description.push_back(stop);
    view.States.push_back(opened);

    // Returns 0 although the clip is two seconds long: the end pose is there at once and nothing
    // is left to wait for.
    EXPECT_EQ(view.FinishAnimationsForState(StateRole::Opened), 0.0f);
    EXPECT_EQ(target.GetTransform().LocalPosition().Y, 40.0f);
    EXPECT_EQ(view.GetTransform().LocalPosition().Y, 0.0f);
    // Closed has no record here. Unlike SetState, this call takes that quietly and also returns 0.
    EXPECT_EQ(view.FinishAnimationsForState(StateRole::Closed), 0.0f);
    EXPECT_TRUE(Log.Texts().empty());
}

TEST_F(ReferenceViewTest, AnimatorRecordsActOnlyOnAnActiveAnimator) {
    auto& view = MakeView();
    auto& animator = Widget<Platform::Animation::Animator>(view, "icon");
    view.Animators.push_back({.Role = AnimatorRole::MoneyIcon, .Animator = &animator});
    const auto& record = *view.GetAnimator(AnimatorRole::MoneyIcon);
    // The records accept a parameter by name or by hash. The test mixes both forms, and both must
    // reach the same parameter.
    const int shine = Platform::Animation::Animator::StringToHash("shine");
    // While the object is inactive the record does not pass calls on, so neither the trigger nor
    // the flag gets set.
    animator.GetGameObject().SetActive(false);
    record.SetTrigger("shine");
    record.SetBool(shine, true);
    EXPECT_FALSE(animator.IsTriggerSet("shine"));
    EXPECT_FALSE(animator.GetBool("shine"));
    animator.GetGameObject().SetActive(true);
    record.SetTrigger(shine);
    record.SetBool(shine, true);
    EXPECT_TRUE(animator.IsTriggerSet("shine"));
    EXPECT_TRUE(animator.GetBool("shine"));
}

TEST_F(ReferenceViewTest, ButtonsPlayTheirOverrideOrTheDefaultClickSound) {
    // These are the process-wide default resources, which is why the test empties them at its end.
    auto& resources = Engine::Resources::Default();
    auto fallback = std::make_shared<ORV::Sound::SoundActionChainConfig>();
    auto closing = std::make_shared<ORV::Sound::SoundActionChainConfig>();
    resources.Add<ORV::Sound::SoundActionChainConfig>("Sounds/click", fallback);
    resources.Add<ORV::Sound::SoundActionChainConfig>("Sounds/close", closing);
    auto settings = std::make_shared<ORV::Sound::SoundSettings>();
    // The sound for buttons without an override; here that is the Ok button.
    settings->ClickSound = ORV::Sound::SoundActionChainConfigLink(std::string("Sounds/click"));

    auto& view = MakeView();
    auto& ok = Widget<Platform::UI::Button>(view, "ok");
    auto& close = Widget<Platform::UI::Button>(view, "close");
    view.Buttons = {{.Role = ButtonRole::Ok, .Button = &ok}, {.Role = ButtonRole::Close, .Button = &close}};
    // Switched off before the component is added, so that its view, overrides and settings are all
    // in place when it is enabled below.
    view.GetGameObject().SetActive(false);
    auto& sounds = view.GetGameObject().AddComponent<ButtonSoundOverrides>();
    sounds.View = &view;
    sounds.SoundOverrides.push_back({.Role = ButtonRole::Close,
                                     .ClickSound = ORV::Sound::SoundActionChainConfigLink(std::string("Sounds/close"))});
    sounds.Construct(settings);
    std::vector<const ORV::Sound::SoundActionChainConfig*> played;
    // The type arguments name what the event carries: the chain to play and a scope held in
    // std::any.
    auto subscription = Streams::Subscribe<std::shared_ptr<ORV::Sound::SoundActionChainConfig>, std::any>(
        SoundEvent::ExecuteChain, [&](const std::shared_ptr<ORV::Sound::SoundActionChainConfig>& chain, const std::any& scope) {
            played.push_back(chain.get());
            // any_cast needs the exact stored type, so the scope must be held as an Engine::Object
            // pointer; a ButtonSoundOverrides pointer inside the any would make it throw.
            EXPECT_EQ(std::any_cast<Engine::Object*>(scope), &sounds);
        });
    view.GetGameObject().SetActive(true);
    close.Click();
    ok.Click();
    // Close was clicked first and plays its override, then Ok plays the default. Comparing
    // addresses is enough because both chains are held for the whole test.
    EXPECT_EQ(played, (std::vector<const ORV::Sound::SoundActionChainConfig*>{closing.get(), fallback.get()}));
    // Disabling must let go of the click subscriptions. If enabling only added new ones, the
    // single click below would play twice and give 4, not 2 + 1 = 3.
    view.GetGameObject().SetActive(false);
    view.GetGameObject().SetActive(true);
    ok.Click();
    EXPECT_EQ(played.size(), 3u);
    resources.Clear();
}

}  // namespace
}  // namespace Modules::UI
