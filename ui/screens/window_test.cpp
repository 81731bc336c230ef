/*
 * Drives windows through UIController::OpenScreen and CloseScreen and checks what one opening sets
 * up and what its end tears down: hooks, click relays, query answers, localization and the opening
 * group. A test registers screens with AddScreen, adjusts Templates.back() or the Container before
 * Start, and from the first open on works with Instance(type). Clicks come back as raised events
 * that the fixture flattens to strings, and button answers are collected by raising the query with
 * a callback. Both are compared as whole vectors, so an extra, missing or reordered entry fails
 * the test.
 */
#include "ui/screens/window.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/content/memory_storage.h"
#include "platform/engine/game_object.h"
#include "ui/screens/click_info.h"
#include "ui/screens/screen_type_ext.h"
#include "ui/screens/testing/screen_fixture.h"

namespace Modules::UI {
namespace {

using Testing::RecordingWindow;
using ST = ScreenType;

// Counts its endings.
struct Ending final : Platform::Reactive::IDisposable {
    explicit Ending(int& count) : Count(count) {}
    // Counts every call instead of only the first, so a second disposal that reached this object
    // would show in the exact counts the tests expect.
    void Dispose() override { ++Count; }
    // Refers to a local of the test, so the group that holds this object has to be disposed before
    // the test body returns.
    int& Count;
};
Platform::Reactive::Disposable Counting(int& count) {
    return Platform::Reactive::Disposable(std::make_shared<Ending>(count));
}

class WindowTest : public Testing::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        // Builds one string per click: screen, role, id, then each tag behind a '#'. Id home-7
        // with tags main and tab gives "Home Ok home-7#main#tab". With no id and no tags the
        // separating space remains, which is why several tests expect "Home Ok " with a trailing
        // space.
        Subscriptions.Add(Streams::Subscribe<ClickInfo>(UiEvent::ScreenButtonClick, [this](const ClickInfo& click) {
            std::string tags;
            for (const auto& tag : click.Tags) tags += "#" + tag;
            Clicks.push_back(EnumText(click.Screen) + " " + EnumText(click.ButtonRole) + " " + click.Id + tags);
        }));
    }
    // Dereferences the record unchecked, so the screen must have an instance with an Ok button.
    Platform::UI::Button& OkButton(ST type) { return *Instance(type).GetButton(ButtonRole::Ok)->Button; }
    // How many open windows answer a button query, and for which roles.
    std::vector<std::string> ButtonAnswers() {
        std::vector<std::string> answers;
        // The callback writes to a local by reference. This works because the responders answer
        // during Raise, before the vector is returned.
        Streams::Raise(UiEvent::GetScreenButton,
                       Window::InfoCallback<Window::ScreenButtonInfo>([&](const Window::ScreenButtonInfo& info) {
                           answers.push_back(EnumText(info.Screen) + " " + EnumText(info.Ref.Role));
                       }));
        return answers;
    }

    std::vector<std::string> Clicks;
};

TEST_F(WindowTest, ClosingDeactivatesUnlessTheWindowSkipsDeactivating) {
    for (bool skip : {false, true}) {
        SCOPED_TRACE(skip);
        Restart();
        AddScreen(ST::Home);
        // Set on the template before Start, so that the window later opened from it carries the
        // setting.
        Templates.back()->GetComponent<RecordingWindow>()->SkipDeactivating = skip;
        Start();
        UIController::OpenScreen(ST::Home);
        EXPECT_TRUE(Instance(ST::Home).GetGameObject().ActiveSelf());
        UIController::CloseScreen(ST::Home);
        // The active flag after the close equals the setting: false leaves the object inactive,
        // true leaves it active. The close hook runs in both cases.
        EXPECT_EQ(Instance(ST::Home).GetGameObject().ActiveSelf(), skip);
        EXPECT_EQ(Instance(ST::Home).Closes, 1);
        // The window keeps the type of the entry that closed it.
        EXPECT_EQ(Instance(ST::Home).ScreenType, ST::Home);
    }
}

TEST_F(WindowTest, AnAfterCloseActionSetBeforeAnOpenIsDroppedOneSetAfterRunsOnceAtTheNextClose) {
    AddScreen(ST::Home);
    Start();
    UIController::OpenScreen(ST::Home);
    UIController::CloseScreen(ST::Home);
    int before = 0;
    int after = 0;
    // Set while the window is closed, so the next open clears it and the count stays 0.
    Instance(ST::Home).OnAfterClose = [&] { ++before; };
    UIController::OpenScreen(ST::Home);
    // Closes is still 1 inside the action, from the first cycle; the hook of the close in progress
    // would make it 2.
    Instance(ST::Home).OnAfterClose = [&] {
        ++after;
        // It runs before the close hook.
        EXPECT_EQ(Instance(ST::Home).Closes, 1);
    };
    UIController::CloseScreen(ST::Home);
    // A further cycle without setting a new action proves that the first run cleared it: the count
    // stays 1.
    UIController::OpenScreen(ST::Home);
    UIController::CloseScreen(ST::Home);
    EXPECT_EQ(before, 0);
    EXPECT_EQ(after, 1);
}

TEST_F(WindowTest, AWindowOpenedByTwoEntriesRunsBothHooksTwiceAndRelaysAndAnswersOnce) {
    AddScreen(ST::Home);
    Start();
    UIController::OpenScreen(ST::Home);
    // Adds a second entry for the same window. The open hook runs again, but the groups are
    // replaced and not added to, so one click still gives one relay.
    UIController::OpenScreen(ST::Home);
    EXPECT_EQ(Instance(ST::Home).Opens, 2);
    OkButton(ST::Home).Click();
    EXPECT_EQ(Clicks, std::vector<std::string>{"Home Ok "});
    EXPECT_EQ(ButtonAnswers(), std::vector<std::string>{"Home Ok"});
    // One call closes both entries of the type, hence two close hooks.
    UIController::CloseScreen(ST::Home);
    EXPECT_EQ(Instance(ST::Home).Closes, 2);
}

TEST_F(WindowTest, AClickReportsTheScreenRoleAndTheViewsCurrentIdAndTags) {
    AddScreen(ST::Home);
    auto& view = *Templates.back()->GetComponent<ReferenceView>();
    view.Tags = {"main", "tab"};
    Start();
    UIController::OpenScreen(ST::Home);
    // Changed after the opening, so the relay has to read the id at the moment of the click and
    // not when it was bound.
    Instance(ST::Home).GetGameObject().GetComponent<ReferenceView>()->Id.SetValue("home-7");
    OkButton(ST::Home).Click();
    EXPECT_EQ(Clicks, std::vector<std::string>{"Home Ok home-7#main#tab"});
}

TEST_F(WindowTest, UnknownRolesNeitherRelayNorAnswerAndInactiveChildrenDoBoth) {
    AddScreen(ST::Home);
    auto& root = *Templates.back();
    // Shares its button with the Ok record: if Unknown were relayed, one click would produce two
    // strings.
    auto& view = *root.GetComponent<ReferenceView>();
    // An Unknown record on the window's own Ok button; a hidden child view with a Close button.
    view.Buttons.push_back({ButtonRole::Unknown, view.Buttons.front().Button});
    auto& hidden = GameObject::Create("Hidden", &root.GetTransform());
    hidden.SetActive(false);
    auto& hiddenView = hidden.AddComponent<ReferenceView>();
    auto& close = GameObject::Create("Close", &hidden.GetTransform());
    hiddenView.Buttons.push_back({ButtonRole::Close, Ref<Platform::UI::Button>(&close.AddComponent<Platform::UI::Button>())});
    Start();
    UIController::OpenScreen(ST::Home);
    // The window's own view answers before the child view.
    EXPECT_EQ(ButtonAnswers(), (std::vector<std::string>{"Home Ok", "Home Close"}));
    OkButton(ST::Home).Click();
    EXPECT_EQ(Clicks, std::vector<std::string>{"Home Ok "});

    // Every query kind answers for its records, in the order of the view's lists.
    std::vector<std::string> texts;
    Streams::Raise(UiEvent::GetScreenText, Window::InfoCallback<Window::ScreenTextInfo>(
                                               [&](const Window::ScreenTextInfo& info) { texts.push_back(EnumText(info.Ref.Role)); }));
    EXPECT_EQ(texts, std::vector<std::string>{"Title"});
}

TEST_F(WindowTest, AnAnswerThatClosesTheWindowEndsItsOtherAnswersAtOnce) {
    AddScreen(ST::Home);
    auto& view = *Templates.back()->GetComponent<ReferenceView>();
    // Gives the query a second record to answer for, so that stopping after the first can be seen.
    view.Buttons.push_back({ButtonRole::Close, view.Buttons.front().Button});
    Start();
    UIController::OpenScreen(ST::Home);
    std::vector<std::string> answers;
    Streams::Raise(UiEvent::GetScreenButton,
                   Window::InfoCallback<Window::ScreenButtonInfo>([&](const Window::ScreenButtonInfo& info) {
                       answers.push_back(EnumText(info.Ref.Role));
                       // Closes the window while the raise is still running. The Close record
                       // comes next and must stay silent, which leaves only "Ok".
                       UIController::CloseScreen(ST::Home);
                   }));
    EXPECT_EQ(answers, std::vector<std::string>{"Ok"});
}

TEST_F(WindowTest, AfterACloseNothingIsRelayedAndTheWindowIsNotFound) {
    AddScreen(ST::Home);
    AddScreen(ST::Deck);
    Start();
    UIController::OpenScreen(ST::Home);
    UIController::OpenScreen(ST::Deck);
    // Home now has an entry below Deck and one above it. Closing Home removes both, so Deck is the
    // only window left to answer.
    UIController::OpenScreen(ST::Home);
    EXPECT_EQ(Window::GetWindow(ST::Home), &Instance(ST::Home));
    EXPECT_EQ(Window::GetWindow(ST::Bank), nullptr);
    auto& home = Instance(ST::Home);
    UIController::CloseScreen(ST::Home);
    home.SkipDeactivating = true;  // keep the button clickable
    // Activates the object directly, without a stack entry. It can be clicked but has no opening,
    // so nothing is relayed.
    home.GetGameObject().SetActive(true);
    home.GetButton(ButtonRole::Ok)->Button->Click();
    EXPECT_TRUE(Clicks.empty());
    EXPECT_EQ(Window::GetWindow(ST::Home), nullptr);
    EXPECT_EQ(ButtonAnswers(), std::vector<std::string>{"Deck Ok"});
}

TEST_F(WindowTest, DestroyingAnOpenWindowRunsItsAfterCloseActionAndDestroyHookNotItsCloseHook) {
    AddScreen(ST::Home);
    Start();
    UIController::OpenScreen(ST::Home);
    int afterClose = 0;
    Instance(ST::Home).OnAfterClose = [&] { ++afterClose; };
    // Drops what the opening recorded, so the journal shows only what the destruction adds.
    Journal.clear();
    Platform::Engine::DestroyImmediate(&Instance(ST::Home).GetGameObject());
    EXPECT_EQ(afterClose, 1);
    EXPECT_EQ(Joined(Journal), "destroy Home");
    // The entry survives its window; closing it skips the gone window.
    UIController::CloseScreen(ST::Home);
    EXPECT_EQ(StackText(), "");
    EXPECT_EQ(Joined(Journal), "destroy Home");
}

TEST_F(WindowTest, AnAfterCloseActionThatThrowsAtDestructionIsLoggedAndTheWindowStillEnds) {
    AddScreen(ST::Home);
    Start();
    UIController::OpenScreen(ST::Home);
    auto& home = Instance(ST::Home);
    int ended = 0;
    // Sits in the opening group to show that the group is disposed even though the action, which
    // runs before it, throws.
    home.OpenedGroup()->Add(Counting(ended));
    home.OnAfterClose = [] { throw std::runtime_error("the canvas is gone"); };
    Journal.clear();
    EXPECT_NO_THROW(Platform::Engine::DestroyImmediate(&home.GetGameObject()));
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(Joined(Journal), "destroy Home");
}

TEST_F(WindowTest, GetUIObjectByTagReturnsTheFirstTaggedObjectOnlyWhenItsNameMatches) {
    AddScreen(ST::Home);
    auto& root = *Templates.back();
    auto& first = GameObject::Create("Glow", &root.GetTransform());
    first.SetTag("Hint");
    auto& second = GameObject::Create("Arrow", &root.GetTransform());
    second.SetTag("Hint");
    Start();
    EXPECT_EQ(Window::GetUIObject(ST::Home, "", "Ok"), nullptr);  // not open
    UIController::OpenScreen(ST::Home);
    // The opened instance, not the template. Expected objects are looked up below it, so a result
    // from the template would fail the pointer comparison.
    auto& copy = Instance(ST::Home).GetTransform();
    struct Case {
        const char* Tag;
        const char* Name;
        const char* Found;
    };
    // Hint with Arrow finds nothing although Arrow carries that tag: only the first tagged object,
    // Glow, is compared with the name.
    const std::vector<Case> cases = {
        {"", "Ok", "Ok"},          {"", "", nullptr},        {"", "Missing", nullptr},
        {"Hint", "", "Glow"},      {"Hint", "Glow", "Glow"}, {"Hint", "Arrow", nullptr},
        {"Missing", "", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Tag) + "/" + c.Name);
        auto* found = Window::GetUIObject(ST::Home, c.Tag, c.Name);
        if (c.Found == nullptr) {
            EXPECT_EQ(found, nullptr);
        } else {
            ASSERT_NE(found, nullptr);
            EXPECT_EQ(found, &copy.Find(c.Found)->GetGameObject());
        }
    }
}

TEST_F(WindowTest, AStorageUpdateRelocalizesTheOpenWindowsViewsWithoutChangingItsStorage) {
    AddScreen(ST::Home);
    auto& view = *Templates.back()->GetComponent<ReferenceView>();
    view.Texts.front().Identificator = "home_title";
    auto given = std::make_shared<ORV::Data::MemoryStorage>();
    given->Phrases = {{"home_title", "Home"}};
    // Bound before Start so that injection can hand it to the window.
    Container.BindInstance<ORV::Data::IStorage>(given);
    Start();
    UIController::OpenScreen(ST::Home);
    auto& window = Instance(ST::Home);
    EXPECT_EQ(window.Storage, given);
    EXPECT_EQ(window.GetText(TextRole::Title)->Value(), "Home");

    auto update = std::make_shared<ORV::Data::MemoryStorage>();
    update->Phrases = {{"home_title", "Accueil"}};
    // Converted to the interface pointer explicitly, because the window's handler takes that type
    // and not the concrete storage.
    Streams::Raise(UiEvent::ForceUpdateStorage, std::shared_ptr<ORV::Data::IStorage>(update));
    EXPECT_EQ(window.GetText(TextRole::Title)->Value(), "Accueil");
    EXPECT_EQ(window.Storage, given);
}

TEST_F(WindowTest, TheOpeningGroupIsFreshAtEveryOpenAndGoneAtClose) {
    AddScreen(ST::Home);
    Start();
    UIController::OpenScreen(ST::Home);
    auto& window = Instance(ST::Home);
    int ended = 0;
    window.OpenedGroup()->Add(Counting(ended));
    // Opens again without a close in between: the old group is disposed, which brings the count to
    // 1, and a fresh one takes its place. The close then ends the second counter, giving 2.
    UIController::OpenScreen(ST::Home);
    EXPECT_EQ(ended, 1);
    window.OpenedGroup()->Add(Counting(ended));
    UIController::CloseScreen(ST::Home);
    EXPECT_EQ(ended, 2);
    EXPECT_EQ(window.OpenedGroup(), nullptr);
}

TEST_F(WindowTest, CloseSelfClosesEveryEntryOfTheWindowsType) {
    AddScreen(ST::Home);
    AddScreen(ST::Deck);
    Start();
    UIController::OpenScreen(ST::Home);
    UIController::OpenScreen(ST::Deck);
    UIController::OpenScreen(ST::Home);
    // Works by type and not by entry, so the Home entries on both sides of Deck go and Deck stays.
    Instance(ST::Home).CloseSelf();
    EXPECT_EQ(StackText(), "Deck");
}

}  // namespace
}  // namespace Modules::UI
