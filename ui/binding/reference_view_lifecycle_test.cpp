// A reference view's life as its object is enabled and disabled: localizing, the initial state,
// the list sources, state promises and the id announcements.
#include "ui/binding/reference_view.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/content/memory_storage.h"
#include "core/events/streams.h"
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

// The view owns the processor through the unique_ptr its factory returns, so results go out
// through pointers to fixture members and can still be read after the view is destroyed.
struct RecordingProcessor final : IStateProcessor {
    float Duration = 0.0f;
    std::vector<StateRole>* Applied = nullptr;
    int* Updates = nullptr;
    // The returned number is the length of the state change in seconds of game time: with 0 the
    // promise from SetState is resolved at once, with 1.5 it waits.
    float ApplyState(StateReference& state) override {
        Applied->push_back(state.Role);
        return Duration;
    }
    void Update() override { ++*Updates; }
    void Dispose() override {}
};

// Counts into the fixture, because the scroller processor itself is gone by the time a test looks
// at the number.
struct RecordingScroller final : IScrollerProcessor {
    int* Disposed = nullptr;
    void Dispose() override { ++*Disposed; }
};

class ViewLifecycleTest : public ReferenceViewTest {
protected:
    void SetUp() override {
        // Both factories capture this fixture, so they must not stay installed after the test
        // ends.
        ViewProcessors::Installed().MakeStateProcessor = [this](ReferenceView&) {
            auto processor = std::make_unique<RecordingProcessor>();
            // Duration is copied here, so a test has to set it before its view makes a processor;
            // a later change does not reach one that already exists.
            processor->Duration = Duration;
            processor->Applied = &Applied;
            processor->Updates = &Updates;
            return processor;
        };
        ViewProcessors::Installed().MakeScrollerProcessor = [this](ReferenceView&, ScrollerReference&) {
            ++ScrollersMade;
            auto processor = std::make_unique<RecordingScroller>();
            processor->Disposed = &ScrollersDisposed;
            return processor;
        };
    }
    // Puts back empty factories; without this a view in a later test would call lambdas whose
    // fixture has been destroyed.
    void TearDown() override { ViewProcessors::Installed() = {}; }
    // An inactive view with a window, a localized text, an initial state and two lists.
    ReferenceView& MakeInactiveView() {
        auto& root = GameObject::Create("Canvas");
        root.AddComponent<TestWindow>();
        auto& object = GameObject::Create("Popup", &root.GetTransform());
        // The object is switched off before the view is added, so everything set below is in place
        // when a test first enables it.
        object.SetActive(false);
        auto& view = object.AddComponent<ReferenceView>();
        auto storage = std::make_shared<ORV::Data::MemoryStorage>();
        storage->Phrases = {{"title", "Shop"}};
        view.Construct(storage, App);
        AddText(view, TextRole::Title, "title", "title");
        view.Scrollers = {{ScrollerRole::Items}, {ScrollerRole::Modules}};
        // Only Opened is a listed state. Closed is given separately as the initial one, so a
        // Closed in Applied can come only from enabling.
        view.States = {{.Role = StateRole::Opened}};
        view.SetInitialState({.Role = StateRole::Closed});
        // These three switches choose what enabling does. A test may turn one off after this call,
        // since the view is still inactive.
        view.LocalizeWhenEnabled = true;
        view.ApplyInitialStateWhenEnabled = true;
        view.SetIdWhenEnabled = true;
        // The designer's id becomes the view's id on enabling, not here: the first announcement
        // after enabling still carries the empty id.
        view.SetDesignerId("offer");
        return view;
    }
    // Shared with each view through Construct, which lets a test set the preloading flag before
    // the view exists.
    std::shared_ptr<ORV::Project::AppContext> App = std::make_shared<ORV::Project::AppContext>();
    float Duration = 0.0f;
    std::vector<StateRole> Applied;
    int Updates = 0;
    int ScrollersMade = 0;
    int ScrollersDisposed = 0;
};

TEST_F(ViewLifecycleTest, EnablingLocalizesAppliesTheInitialStateAndMakesTheListSources) {
    auto& view = MakeInactiveView();
    view.GetGameObject().SetActive(true);
    EXPECT_EQ(view.Texts[0].Value(), "Shop");
    EXPECT_EQ(Applied, std::vector<StateRole>{StateRole::Closed});
    EXPECT_EQ(view.LastState, StateRole::Closed);
    EXPECT_EQ(view.RefId(), "offer");
    EXPECT_EQ(view.ScreenType(), ScreenType::Bank);
    EXPECT_EQ(ScrollersMade, 2);
    // One step gives exactly one Update, so enabling alone has not counted any.
    Step(0.1);
    EXPECT_EQ(Updates, 1);

    // List sources are not kept over a disable: the first two are disposed and two new ones made,
    // 2 + 2 = 4. Destroying the enabled object then disposes the second pair as well.
    view.GetGameObject().SetActive(false);
    view.GetGameObject().SetActive(true);
    EXPECT_EQ(ScrollersMade, 4);
    EXPECT_EQ(ScrollersDisposed, 2);
    Engine::DestroyImmediate(&view.GetGameObject());
    EXPECT_EQ(ScrollersDisposed, 4);
}

TEST_F(ViewLifecycleTest, AViewEnabledWhilePreloadingNeitherLocalizesNorAppliesItsState) {
    // The flag has to be set before enabling, since that is when localizing and the initial state
    // are held back. The id and the two list sources do not depend on it.
    App->IsUiPreloading.SetValue(true);
    auto& view = MakeInactiveView();
    view.GetGameObject().SetActive(true);
    EXPECT_EQ(view.Texts[0].Value(), "");
    EXPECT_TRUE(Applied.empty());
    EXPECT_EQ(view.RefId(), "offer");
    EXPECT_EQ(ScrollersMade, 2);
}

TEST_F(ViewLifecycleTest, StatePromisesResolveAfterTheProcessorsDurationOfGameTime) {
    auto& view = MakeInactiveView();
    // With the initial state off, Applied holds just what the SetState calls put there.
    view.ApplyInitialStateWhenEnabled = false;
    view.GetGameObject().SetActive(true);
    EXPECT_TRUE(view.SetState(StateRole::Opened).IsResolved());
    // Takes effect only for the view made below, whose processor copies the new value.
    Duration = 1.5f;
    Engine::DestroyImmediate(&view.GetGameObject());
    auto& timed = MakeInactiveView();
    timed.ApplyInitialStateWhenEnabled = false;
    timed.GetGameObject().SetActive(true);
    auto done = timed.SetState(StateRole::Opened);
    EXPECT_FALSE(done.IsResolved());
    // 1.0 is short of the 1.5 seconds; the next step brings the total to 1.6 and resolves the
    // promise.
    Step(1.0);
    EXPECT_FALSE(done.IsResolved());
    Step(0.6);
    EXPECT_TRUE(done.IsResolved());
    EXPECT_EQ(Applied, (std::vector<StateRole>{StateRole::Opened, StateRole::Opened}));
}

TEST_F(ViewLifecycleTest, IdChangesAnnounceEveryButtonOfAWindowedView) {
    auto& view = MakeInactiveView();
    auto& ok = Widget<Platform::UI::Button>(view, "ok");
    auto& close = Widget<Platform::UI::Button>(view, "close");
    // The order of these records is the order in which the buttons are announced for an id.
    view.Buttons = {{.Role = ButtonRole::Ok, .Button = &ok}, {.Role = ButtonRole::Close, .Button = &close}};
    std::vector<std::tuple<std::string, ButtonRole, ScreenType>> seen;
    auto subscription = Streams::Subscribe<SearchButtonInfo>(UiEvent::ButtonRefIdUpdated, [&](const SearchButtonInfo& info) {
        EXPECT_EQ(info.ReferenceView.Get(), &view);
        seen.emplace_back(info.RefId, info.ButtonRole, info.ScreenType);
    });
    view.GetGameObject().SetActive(true);
    view.Id.SetValue("next");
    using Seen = std::tuple<std::string, ButtonRole, ScreenType>;
    // Three ids for two buttons give six entries: the empty id held on enabling, the designer's id
    // put in its place, then the value set by hand.
    EXPECT_EQ(seen, (std::vector<Seen>{{"", ButtonRole::Ok, ScreenType::Bank},
                                       {"", ButtonRole::Close, ScreenType::Bank},
                                       {"offer", ButtonRole::Ok, ScreenType::Bank},
                                       {"offer", ButtonRole::Close, ScreenType::Bank},
                                       {"next", ButtonRole::Ok, ScreenType::Bank},
                                       {"next", ButtonRole::Close, ScreenType::Bank}}));
    // The id still changes on a disabled view, but nobody is told, so the count stays at six.
    view.GetGameObject().SetActive(false);
    view.Id.SetValue("quiet");
    EXPECT_EQ(seen.size(), 6u);
}

// A recycled cell is disabled and enabled again and again: its group starts afresh each time
// and its id is announced once per enable, never while it is disabled.
TEST_F(ViewLifecycleTest, ReenablingRenewsTheGroupAndAnnouncesTheIdOncePerEnable) {
    auto& view = MakeInactiveView();
    auto& ok = Widget<Platform::UI::Button>(view, "ok");
    view.Buttons = {{.Role = ButtonRole::Ok, .Button = &ok}};
    std::vector<std::string> seen;
    auto subscription = Streams::Subscribe<SearchButtonInfo>(
        UiEvent::ButtonRefIdUpdated, [&](const SearchButtonInfo& info) { seen.push_back(info.RefId); });
    // Taken before the first enable and compared by address in every cycle: the group is renewed
    // in place, so a reference held by a caller stays good.
    Platform::Reactive::CompositeDisposable& group = view.WhileEnabled();
    for (int cycle = 0; cycle < 3; ++cycle) {
        SCOPED_TRACE(cycle);
        seen.clear();
        view.GetGameObject().SetActive(true);
        EXPECT_EQ(&view.WhileEnabled(), &group);
        EXPECT_FALSE(group.IsDisposed());
        // The current id at once, then the designer's id.
        EXPECT_EQ(seen, (std::vector<std::string>{cycle == 0 ? "" : "quiet", "offer"}));
        int ended = 0;
        // Added while the view is enabled, so it runs when the view is disabled and brings ended
        // to 1.
        group.Add(Platform::Reactive::MakeDisposable([&] { ++ended; }));
        view.GetGameObject().SetActive(false);
        EXPECT_EQ(ended, 1);
        EXPECT_TRUE(group.IsDisposed());
        group.Add(Platform::Reactive::MakeDisposable([&] { ++ended; }));
        EXPECT_EQ(ended, 2) << "an addition to a disabled view's group ends at once";
        // Drops the two announcements made on enabling, so that anything seen below could come
        // only from the change made while disabled.
        seen.clear();
        // This also prepares the next cycle, whose first announcement is then "quiet" instead of
        // the empty id.
        view.Id.SetValue("quiet");
        EXPECT_TRUE(seen.empty());
    }
}

}  // namespace
}  // namespace Modules::UI
