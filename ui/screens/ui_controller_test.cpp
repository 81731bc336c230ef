/*
 * Drives the screen controller through its static calls and raised events, then checks the stack,
 * the order of the window objects, the raised events, the windows' own journal and the log.
 * Screens and changes to their templates come before Start, since the live windows are made from
 * those templates. Opening and closing act at once, while activation follows on the next Frame, so
 * tests call Frame before they look at it or to flush it. Events, Journal and Log accumulate,
 * which is why they are cleared just before the step under test.
 */
#include "ui/screens/ui_controller.h"

#include <gtest/gtest.h>

#include <any>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/events/editor_event.h"
#include "core/events/sync_event.h"
#include "platform/engine/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/list_view.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "ui/binding/container_view.h"
#include "ui/screens/screen_type_ext.h"
#include "ui/screens/testing/screen_fixture.h"

namespace Modules::UI {
namespace {

using Testing::RecordingWindow;
using Testing::ScreenFixture;
using ST = ScreenType;

class ScreenManagerTest : public ScreenFixture {
protected:
    // A window without a canvas group counts as visible, and one with a group counts only at
    // exactly full alpha. Whether the object is active is not looked at, because covering a window
    // changes its alpha and leaves it active.
    bool Visible(ST type) {
        auto* group = Instance(type).GetGameObject().GetComponent<Platform::UI::CanvasGroup>();
        return group == nullptr || group->Alpha == 1.0F;
    }
    // "v" or "h" per screen type given, in that order.
    std::string Visibility(std::initializer_list<ST> types) {
        // Asking for Settings, Base and MainMenu when only Settings is covered gives "hvv".
        std::string text;
        for (ST type : types) text += Visible(type) ? "v" : "h";
        return text;
    }
};

// Both rows open Bank, then Deck, then Bank again. The unique request leaves the stack alone and
// drops its new context; the plain one pushes a third entry that reuses the live Bank window.
TEST_F(ScreenManagerTest, UniqueOpenOfAStackedTypeKeepsTheEntryAPlainOneAddsASecondOverTheSameWindows) {
    struct Case {
        const char* Name;
        bool Unique;
        std::string Stack;
        // Counts over the whole row, the setup included, so 1 means the second request never
        // reached the window.
        int BankOpens;
        std::string Events;
    };
    const std::vector<Case> cases = {
        {"unique", true, "Bank Deck", 1, "activated Deck"},
        {"plain", false, "Bank Deck Bank", 2, "opened Bank, activated Bank"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Restart();
        AddScreen(ST::Bank);
        AddScreen(ST::Deck);
        Start();
        UIController::OpenScreen(ST::Bank, std::string("first"));
        UIController::OpenScreen(ST::Deck);
        // Lets the activations of the two setup opens run, so that clearing the events leaves just
        // those of the third open.
        Frame();
        Events.clear();
        UIController::OpenScreen(ST::Bank, std::string("second"), c.Unique);
        Frame();
        EXPECT_EQ(StackText(), c.Stack);
        EXPECT_EQ(Instance(ST::Bank).Opens, c.BankOpens);
        EXPECT_EQ(Joined(Events), c.Events);
        // Both entries of a type share one list of windows.
        EXPECT_EQ(Manager->UiStack().front()->Views, Manager->Cache().at(ST::Bank));
        // The unique request never hands "second" to the window, so the context of the first open
        // remains.
        EXPECT_EQ(std::any_cast<std::string>(Instance(ST::Bank).LastContext), c.Unique ? "first" : "second");
        // The window objects follow the stack.
        EXPECT_EQ(SiblingText(), c.Unique ? "Bank Deck" : "Deck Bank");
    }
}

// The two Bank entries share one window, so that window is closed twice while listeners hear of it
// once. Deck between them stays untouched.
TEST_F(ScreenManagerTest, ClosingATypeWithTwoEntriesClosesBothTopFirstAndRaisesOneEvent) {
    AddScreen(ST::Bank);
    AddScreen(ST::Deck);
    Start();
    UIController::OpenScreen(ST::Bank);
    UIController::OpenScreen(ST::Deck);
    UIController::OpenScreen(ST::Bank);
    Journal.clear();
    Events.clear();
    UIController::CloseScreen(ST::Bank);
    EXPECT_EQ(StackText(), "Deck");
    EXPECT_EQ(Joined(Journal), "close Bank, close Bank");
    EXPECT_EQ(Joined(Events), "closed Bank");
    EXPECT_FALSE(Instance(ST::Bank).GetGameObject().ActiveSelf());

    // Nothing in the stack of the type, or an empty stack: nothing at all.
    Frame();
    // The frame before this has published the pending activation; without the clear it would mix
    // with the events checked below.
    Events.clear();
    UIController::CloseScreen(ST::Bank);
    UIController::CloseScreen(ST::Deck);
    // The first Deck close empties the stack. This one and the Undefined one, which would close
    // the top, then meet an empty stack and must raise nothing.
    UIController::CloseScreen(ST::Deck);
    UIController::CloseScreen(ST::Undefined);
    Frame();
    EXPECT_EQ(Joined(Events), "closed Deck");
}

// In both rows Bank is on top when it is closed, so the remaining stack is the same. What differs
// is the type in the event and whether the covered windows are shown again.
TEST_F(ScreenManagerTest, FullScreenHidesWhatItCoversAndOnlyCloseByTypeShowsItAgain) {
    struct Case {
        ST Close;
        std::string Closed;
        // Settings, Base, MainMenu
        std::string Visibility;
    };
    // Base and Bank are full-screen: Settings Base MainMenu Bank. Closing Bank by type shows
    // again down to the next full-screen entry, Base included; closing the top shows nothing.
    const std::vector<Case> cases = {
        {ST::Bank, "closed Bank", "hvv"},
        {ST::Undefined, "closed Undefined", "hhh"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(EnumText(c.Close));
        Restart();
        AddScreen(ST::Settings);
        AddScreen(ST::Base, true);
        AddScreen(ST::MainMenu);
        AddScreen(ST::Bank, true);
        Start();
        UIController::OpenScreen(ST::Settings);
        UIController::OpenScreen(ST::Base);
        UIController::OpenScreen(ST::MainMenu);
        // Opening Base hid Settings beneath it. MainMenu came later and is not full-screen, so
        // Base stays visible under it.
        EXPECT_EQ(Visibility({ST::Settings, ST::Base, ST::MainMenu}), "hvv");
        UIController::OpenScreen(ST::Bank);
        EXPECT_EQ(Visibility({ST::Settings, ST::Base, ST::MainMenu, ST::Bank}), "hhhv");
        // A hidden window keeps running.
        EXPECT_TRUE(Instance(ST::MainMenu).GetGameObject().ActiveSelf());
        Events.clear();
        UIController::CloseScreen(c.Close);
        EXPECT_EQ(Joined(Events), c.Closed);
        // Closing by type shows MainMenu and Base and stops there, because Base is full-screen:
        // Settings stays hidden, giving "hvv".
        EXPECT_EQ(Visibility({ST::Settings, ST::Base, ST::MainMenu}), c.Visibility);
        EXPECT_EQ(StackText(), "Settings Base MainMenu");
    }
}

// Sorting affects the window objects and not the stack, which keeps the order of opening.
// PopupMessage and PopupCommon tie at 10, and the one opened first stays lower; PopupAlert at 20
// ends above both although it was opened first of all.
TEST_F(ScreenManagerTest, OverrideSortedEntriesEndAboveThePlainOnesInAscendingOrderStableOnTies) {
    AddScreen(ST::PopupAlert, false, true, 20);
    AddScreen(ST::PopupMessage, false, true, 10);
    AddScreen(ST::PopupCommon, false, true, 10);
    AddScreen(ST::MainMenu);
    AddScreen(ST::Deck);
    Start();
    // Counts reorderings: one for each of the five opens, and a sixth for the close further down.
    int restored = 0;
    auto counting = Streams::Subscribe(UiEvent::SiblingRestored, [&] { ++restored; });
    for (ST type : {ST::PopupAlert, ST::PopupMessage, ST::MainMenu, ST::PopupCommon, ST::Deck}) {
        UIController::OpenScreen(type);
    }
    EXPECT_EQ(StackText(), "PopupAlert PopupMessage MainMenu PopupCommon Deck");
    EXPECT_EQ(SiblingText(), "MainMenu Deck PopupMessage PopupCommon PopupAlert");
    EXPECT_EQ(restored, 5);
    // Only window objects move.
    auto& other = GameObject::Create("Other", &CanvasObject->GetTransform());
    // Placed first on the canvas so that any reordering that moved foreign objects would push it
    // off index 0.
    other.GetTransform().SetAsFirstSibling();
    UIController::CloseScreen(ST::Deck);
    EXPECT_EQ(CanvasObject->GetTransform().GetChild(0).GetGameObject().Name(), "Other");
    EXPECT_EQ(restored, 6);
}

// Each step closes the type on top, not just the top entry, and the loop ends once the target is
// on top or no more than one entry is left.
TEST_F(ScreenManagerTest, GoBackClosesTheTopTypeUntilTheTargetIsOnTopOrOneEntryIsLeft) {
    struct Case {
        const char* Name;
        std::vector<ST> Opened;
        ST Target;
        std::string Stack;
    };
    // In the third row Home is on top and also at the bottom, so one step removes both and leaves
    // Deck. In the fourth the same step removes both entries and empties the stack. In the last a
    // single entry stays even though it is not the target.
    const std::vector<Case> cases = {
        {"target in the stack", {ST::Home, ST::Deck, ST::Bank, ST::Settings}, ST::Deck, "Home Deck"},
        {"target missing", {ST::Home, ST::Deck, ST::Bank}, ST::Lang, "Home"},
        {"the top type closes its lower entries too", {ST::Home, ST::Deck, ST::Home}, ST::Lang, "Deck"},
        {"bottom type also on top", {ST::Home, ST::Home}, ST::Lang, ""},
        {"single entry", {ST::Deck}, ST::Home, "Deck"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Restart();
        for (ST type : {ST::Home, ST::Deck, ST::Bank, ST::Settings}) AddScreen(type);
        Start();
        for (ST type : c.Opened) UIController::OpenScreen(type);
        UIController::GoBackToScreen(c.Target);
        EXPECT_EQ(StackText(), c.Stack);
        // Goes through the controller's own close path before the next row restarts the scene.
        Streams::Raise(UiEvent::CloseAllScreens);
    }
}

// Two entries are too few, and a tutorial dialog on top blocks the step even with three. With
// three entries and an ordinary top, one screen is closed.
TEST_F(ScreenManagerTest, DebugGoBackNeedsThreeEntriesAndNoTutorialDialogOnTop) {
    struct Case {
        std::vector<ST> Opened;
        std::string Stack;
    };
    const std::vector<Case> cases = {
        {{ST::Home, ST::Deck}, "Home Deck"},
        {{ST::Home, ST::Deck, ST::TutorialDialog}, "Home Deck TutorialDialog"},
        {{ST::Home, ST::Deck, ST::Bank}, "Home Deck"},
    };
    for (ST type : {ST::Home, ST::Deck, ST::Bank, ST::TutorialDialog}) AddScreen(type);
    Start();
    for (const auto& c : cases) {
        for (ST type : c.Opened) UIController::OpenScreen(type);
        Streams::Raise(UiEvent::DebugGoBack);
        EXPECT_EQ(StackText(), c.Stack);
        // The rows share one manager, so the stack must be emptied here or the next row would
        // start with leftovers and pass the three-entry limit too early.
        Streams::Raise(UiEvent::CloseAllScreens);
    }
}

// Two notions of the top are compared: the last activated entry, which IsTop reads, and the
// published App->TopScreen. Both lag one frame behind an open, but they part ways once everything
// is closed.
TEST_F(ScreenManagerTest, TheTopIsPublishedOneFrameLateAndCloseAllLeavesTheLastActivatedEntry) {
    AddScreen(ST::Home);
    AddScreen(ST::Deck);
    Start();
    UIController::OpenScreen(ST::Home);
    Frame();
    EXPECT_TRUE(ScreenTypeExt::IsTop(ST::Home));
    UIController::OpenScreen(ST::Deck);
    // The open has already changed the stack, yet both readings still name Home until the next
    // frame.
    EXPECT_TRUE(ScreenTypeExt::IsTop(ST::Home));
    EXPECT_EQ(App->TopScreen.Value(), ST::Home);
    Frame();
    EXPECT_TRUE(ScreenTypeExt::IsTop(ST::Deck));
    EXPECT_EQ(App->TopScreen.Value(), ST::Deck);

    Events.clear();
    Streams::Raise(UiEvent::CloseAllScreens);
    EXPECT_EQ(StackText(), "");
    // Closing everything resets the published value at once, without waiting for a frame, while
    // IsTop goes on naming Deck.
    EXPECT_EQ(App->TopScreen.Value(), ST::Undefined);
    EXPECT_TRUE(ScreenTypeExt::IsTop(ST::Deck));
    Frame();
    // No event, no activation.
    EXPECT_EQ(Joined(Events), "");
    EXPECT_TRUE(ScreenTypeExt::IsTop(ST::Deck));
    // The journal was never cleared, so it covers the whole test. It shows that closing everything
    // runs from the bottom of the stack up.
    EXPECT_EQ(Joined(Journal), "open Home, open Deck, close Home, close Deck");
}

// Opened and closed events are raised inside the calls, but each of the three requests also queues
// an activation. They run on the next frame, when Deck is gone, so all three name Home and none
// names Deck.
TEST_F(ScreenManagerTest, EachRequestOfAFramePublishesOnTheNextFromTheStackAtThatMoment) {
    AddScreen(ST::Home);
    AddScreen(ST::Deck);
    Start();
    UIController::OpenScreen(ST::Home);
    UIController::OpenScreen(ST::Deck);
    UIController::CloseScreen(ST::Deck);
    EXPECT_EQ(Joined(Events), "opened Home, opened Deck, closed Deck");
    Events.clear();
    Frame();
    EXPECT_EQ(Joined(Events), "activated Home, activated Home, activated Home");
}

TEST_F(ScreenManagerTest, AWindowThatOpensAnotherScreenFromItsOpenHookEndsAboveIt) {
    AddScreen(ST::Home);
    AddScreen(ST::CardPopup);
    // The hook is set on the first template, which is Home's, before Start, so the live window
    // made from it carries the hook.
    Templates.front()->GetComponent<RecordingWindow>()->OpenHook = [](RecordingWindow&, const std::any&) {
        // Its own entry is not in the stack yet.
        EXPECT_FALSE(ScreenTypeExt::IsOpened(ST::Home));
        UIController::OpenScreen(ST::CardPopup);
    };
    Start();
    UIController::OpenScreen(ST::Home);
    // Home's hook runs before Home is pushed, so CardPopup completes its own open first and Home
    // lands above it. The events follow the same order.
    EXPECT_EQ(StackText(), "CardPopup Home");
    EXPECT_EQ(SiblingText(), "CardPopup Home");
    EXPECT_EQ(Joined(Events), "opened CardPopup, opened Home");
}

// Bank has two windows and the hook of the second throws, so the first is already open when the
// failure comes. Both must be closed again, no entry may stay behind and the exception must still
// reach the caller.
TEST_F(ScreenManagerTest, AWindowWhoseOpenHookThrowsLeavesNoEntryAndTheHiddenOnesShown) {
    AddScreen(ST::Home);
    AddScreen(ST::Bank, {Template("BankTabs", true), Template("Bank")});
    Templates.back()->GetComponent<RecordingWindow>()->OpenHook = [](RecordingWindow&, const std::any&) {
        throw std::runtime_error("no offers");
    };
    Start();
    UIController::OpenScreen(ST::Home);
    Frame();
    // Clears the traces of opening Home, so the checks below see just the failed open.
    Events.clear();
    Journal.clear();
    EXPECT_THROW(UIController::OpenScreen(ST::Bank), std::runtime_error);
    EXPECT_EQ(StackText(), "Home");
    EXPECT_TRUE(Visible(ST::Home));
    EXPECT_FALSE(Instance(ST::Bank, 0).GetGameObject().ActiveSelf());
    EXPECT_FALSE(Instance(ST::Bank, 1).GetGameObject().ActiveSelf());
    // The failing window records its open before its hook throws, so it appears among the opens
    // and is closed along with BankTabs.
    EXPECT_EQ(Joined(Journal), "open BankTabs, open Bank, close BankTabs, close Bank");
    EXPECT_EQ(Log.Texts(Platform::LogLevel::Exception),
              std::vector<std::string>{"#ui# Exception while opening Bank: no offers"});
    Frame();
    // Even after a frame there is neither an opened event nor an activation, so the failed open
    // left nothing queued.
    EXPECT_EQ(Joined(Events), "");
    EXPECT_FALSE(ScreenTypeExt::IsOpened(ST::Bank));
}

// The request travels through an event, yet the exception surfaces at the caller of OpenScreen.
// The message is compared as well, hence the try block rather than EXPECT_THROW.
TEST_F(ScreenManagerTest, OpeningATypeTheListLacksFailsAtTheRaiserAndChangesNothing) {
    AddScreen(ST::Home);
    Start();
    try {
        UIController::OpenScreen(ST::Bank);
        // Reached only when nothing was thrown. It records a failure without throwing, so the
        // checks after the block still run.
        ADD_FAILURE() << "no failure";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "#ui# Screen Bank not found in _screens");
    }
    EXPECT_EQ(StackText(), "");
    EXPECT_EQ(Joined(Events), "");
}

TEST_F(ScreenManagerTest, QueriesAnswerFromTheStackAndOpenWithTypeCallsBackAfterTheOpen) {
    AddScreen(ST::Home);
    AddScreen(ST::Deck);
    Start();
    EXPECT_EQ(UIController::GetScreenInfo(ST::Home), nullptr);
    UIController::OpenScreen(ST::Home, std::string("a"));
    UIController::OpenScreen(ST::Deck);
    UIController::OpenScreen(ST::Home, std::string("b"));
    auto info = UIController::GetScreenInfo(ST::Home);
    ASSERT_NE(info, nullptr);
    // Home is in the stack twice, with contexts "a" and "b". The query returns the lower entry,
    // the one opened first.
    EXPECT_EQ(std::any_cast<std::string>(info->Context), "a");
    EXPECT_EQ(*UIController::GetOpenedScreens(), (std::vector<ST>{ST::Home, ST::Deck, ST::Home}));
    // Absent callbacks are tolerated.
    Streams::Raise(UiEvent::GetScreenInfo, UIController::ScreenInfoRequest(UIController::ScreenInfoCallback(), ST::Home));
    Streams::Raise(UiEvent::GetOpenedScreens, UIController::OpenedScreensCallback());

    RecordingWindow* opened = nullptr;
    ScreenTypeExt::OpenWithCallback<RecordingWindow>(ST::Deck, [&](RecordingWindow* w) {
        opened = w;
        // The callback runs inside the call, after the new Deck entry has been pushed, so it
        // already sees four entries.
        EXPECT_EQ(StackText(), "Home Deck Home Deck");
    });
    // The callback receives the live window, not the template.
    EXPECT_EQ(opened, &Instance(ST::Deck));
}

// Deck was opened last and so comes first. Console is open between the two and must leave no
// trace. Neither screen has a Views section, since their views are visible, opaque and without a
// state.
TEST_F(ScreenManagerTest, TheDumpListsOpenEntriesTopDownWithoutTheConsoleOrUnknownRoles) {
    AddScreen(ST::Home);
    AddScreen(ST::Console);
    AddScreen(ST::Deck);
    auto& homeView = *Templates.front()->GetComponent<ReferenceView>();
    homeView.Tags = {"main", "tab"};
    // A second record on the same button but without a role; if it were not filtered out, a
    // further button line would appear for Home.
    homeView.Buttons.push_back({ButtonRole::Unknown, homeView.Buttons.front().Button});
    auto& icon = GameObject::Create("Icon", &Templates.front()->GetTransform());
    homeView.Images.push_back({ImageRole::Icon, Ref<Platform::UI::Image>(&icon.AddComponent<Platform::UI::Image>())});
    // A role with no image behind it still gets its line and its link, with "null" as the value.
    homeView.Images.push_back({ImageRole::Avatar, {}});
    Start();
    UIController::OpenScreen(ST::Home);
    UIController::OpenScreen(ST::Console);
    UIController::OpenScreen(ST::Deck);
    Instance(ST::Deck).GetButton(ButtonRole::Ok);
    Instance(ST::Deck).SetText(TextRole::Title, "Cards");
    // Set on the live window after the open, so the dump must read the view's current ID. The tags
    // came from the template instead.
    Instance(ST::Home).GetGameObject().GetComponent<ReferenceView>()->Id.SetValue("home");
    // Drops the messages logged so far; the final check expects the dump to be the single Info
    // message.
    Log.Clear();
    Streams::Raise(UiEvent::DumpScreens);
    const std::string expected =
        "Screen: Deck\n"
        "  Buttons\n"
        "    ButtonRole: Ok\n"
        "        universal link: Installer[0]->ScreenType.Deck[0]->ButtonRole.Ok\n"
        "  Texts\n"
        "    TextRole: Title, Value: \"Cards\"\n"
        "        universal link: Installer[0]->ScreenType.Deck[0]->TextRole.Title\n"
        "\n\n"
        "Screen: Home\n"
        "  Buttons\n"
        "    ButtonRole: Ok, ID: \"home\", Tags: \"main, tab\"\n"
        "        universal link: Installer[0]->ScreenType.Home[0]->ButtonRole.Ok\n"
        "  Texts\n"
        "    TextRole: Title, ID: \"home\", Tags: \"main, tab\", Value: \"\"\n"
        "        universal link: Installer[0]->ScreenType.Home[0]->TextRole.Title\n"
        "  Images\n"
        "    ImageRole: Icon, ID: \"home\", Tags: \"main, tab\", Value: \"Icon\"\n"
        "        universal link: Installer[0]->ScreenType.Home[0]->ImageRole.Icon\n"
        "    ImageRole: Avatar, ID: \"home\", Tags: \"main, tab\", Value: \"null\"\n"
        "        universal link: Installer[0]->ScreenType.Home[0]->ImageRole.Avatar\n"
        "\n\n";
    EXPECT_EQ(Log.Texts(Platform::LogLevel::Info), std::vector<std::string>{expected});
}

// Covers what the previous test leaves out: the Views section, containers, lists, toggles and
// sliders, with missing widgets and hidden views among them. Everything is built on the live Home
// window after it has been opened.
TEST_F(ScreenManagerTest, TheDumpTellsHiddenAndFadedViewsTheirStatesAndTheLiveWidgetValues) {
    AddScreen(ST::Home);
    AddScreen(ST::Bank, true);
    Start();
    UIController::OpenScreen(ST::Home);
    auto& home = Instance(ST::Home).GetGameObject();
    auto& view = *home.GetComponent<ReferenceView>();
    auto& sound = GameObject::Create("Sound", &home.GetTransform());
    view.Toggles.push_back({ToggleRole::Sound, Ref<Platform::UI::Toggle>(&sound.AddComponent<Platform::UI::Toggle>())});
    view.Toggles.back().Toggle->SetIsOn(true);
    // A role with no toggle behind it, expected to print null rather than off.
    view.Toggles.push_back({ToggleRole::Music, {}});
    auto& energy = GameObject::Create("Energy", &home.GetTransform());
    view.Sliders.push_back({SliderRole::Energy, Ref<Platform::UI::Slider>(&energy.AddComponent<Platform::UI::Slider>())});
    view.Sliders.back().Slider->MaxValue = 10.0f;
    view.Sliders.back().Slider->SetValue(2.5f);
    auto& items = GameObject::Create("Items", &home.GetTransform());
    auto& itemTemplate = GameObject::Create("Item", &items.GetTransform());
    itemTemplate.SetActive(false);
    auto& container = items.AddComponent<ContainerView>();
    container.SetTemplate(Ref<GameObject>(&itemTemplate));
    container.SetRoot(Ref<Platform::Engine::Transform>(&items.GetTransform()));
    view.Containers.push_back({ContainerRole::Items, Ref<ContainerView>(&container)});
    // Two items shown, a third back in the pool.
    container.AddInstance();
    container.AddInstance();
    container.AddInstance().SetActive(false);
    auto& mail = GameObject::Create("Mail", &home.GetTransform());
    view.Scrollers.push_back({ScrollerRole::MailListScroller, Ref<Platform::UI::ListView>(&mail.AddComponent<Platform::UI::ListView>())});
    // A child view switched off, and one faded by its group with a state applied.
    auto& badge = GameObject::Create("Badge", &home.GetTransform());
    badge.AddComponent<ReferenceView>();
    // Switched off, so it shows up in the Views section alone, with "Visible: no".
    badge.SetActive(false);
    auto& glow = GameObject::Create("Glow", &home.GetTransform());
    glow.AddComponent<Platform::UI::CanvasGroup>().Alpha = 0.5f;
    // Its own group says 0.5, but the Home window above it is at 0 once Bank covers it, so the
    // dump reports 0 for it. The state is printed as well.
    glow.AddComponent<ReferenceView>().LastState = StateRole::Active;
    // A full-screen window over it hides it by its alpha, not by switching it off.
    UIController::OpenScreen(ST::Bank);
    Log.Clear();
    Streams::Raise(UiEvent::DumpScreens);
    const auto dumps = Log.Texts(Platform::LogLevel::Info);
    // Stops the test here if the dump is missing or split, because the next line takes the first
    // message.
    ASSERT_EQ(dumps.size(), 1U);
    const std::string& dump = dumps.front();
    // Bank is on top and printed first, so the text before this position belongs to Bank and the
    // text from here on to Home.
    const auto homeAt = dump.find("Screen: Home\n");
    ASSERT_NE(homeAt, std::string::npos);
    // The Bank window has nothing of note: visible, opaque, stateless, no widgets.
    EXPECT_EQ(dump.substr(0, homeAt).find("  Views\n"), std::string::npos);
    // The live window's name is the template's with a suffix, so it is read from the object
    // instead of being written out in the expected text.
    const std::string homeName = home.Name();
    const std::string expected =
        "  Views\n"
        "    View: \"" + homeName + "\", Visible: yes, Alpha: 0\n"
        "    View: \"Badge\", Visible: no, Alpha: 0\n"
        "    View: \"Glow\", Visible: yes, Alpha: 0, State: Active\n"
        "  Containers\n"
        "    ContainerRole: Items, Items: 2\n"
        "        universal link: Installer[0]->ScreenType.Home[0]->ContainerRole.Items\n"
        "  Lists\n"
        "    ScrollerRole: MailListScroller, Rows: 0, Cells: 0\n"
        "        universal link: Installer[0]->ScreenType.Home[0]->ScrollerRole.MailListScroller\n"
        "  Toggles\n"
        "    ToggleRole: Sound, Value: on\n"
        "        universal link: Installer[0]->ScreenType.Home[0]->ToggleRole.Sound\n"
        "    ToggleRole: Music, Value: null\n"
        "        universal link: Installer[0]->ScreenType.Home[0]->ToggleRole.Music\n"
        "  Sliders\n"
        "    SliderRole: Energy, Value: 2.5 in [0, 10]\n"
        "        universal link: Installer[0]->ScreenType.Home[0]->SliderRole.Energy\n"
        "\n\n";
    // Starts at Home's header and compares to the end of the dump. Home is the last entry, so its
    // closing empty lines are checked too, while its buttons and texts come before Views and are
    // left out.
    const auto viewsAt = dump.find("  Views\n", homeAt);
    ASSERT_NE(viewsAt, std::string::npos) << dump;
    EXPECT_EQ(dump.substr(viewsAt), expected);
}

// No screen is registered, so the canvas starts empty and its one child after the event must be
// the effect.
TEST_F(ScreenManagerTest, TheNotificationTakesAnEffectOntoTheCanvasWithTheMessageAsItsTitle) {
    Settings->FxDisabled = GameObject::CreateTemplate("FxDisabled");
    auto& view = Settings->FxDisabled->AddComponent<ReferenceView>();
    auto& title = GameObject::Create("Title", &Settings->FxDisabled->GetTransform());
    view.Texts.push_back({TextRole::Title, "", false, Ref<Platform::UI::Text>(&title.AddComponent<Platform::UI::Text>())});
    Start();
    Streams::Raise(UiEvent::ShowNotification, std::string("Disabled in battle"));
    auto& canvas = CanvasObject->GetTransform();
    // Must hold before the child is fetched below; with an empty canvas there would be nothing at
    // index 0.
    ASSERT_EQ(canvas.ChildCount(), 1U);
    auto* shown = canvas.GetChild(0).GetGameObject().GetComponent<ReferenceView>();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetText(TextRole::Title)->Value(), "Disabled in battle");
}

// The objects are switched off directly, without closing any screen, so the stack still lists Home
// although its window is inactive. Other is not a window and shows that every child of the canvas
// is affected.
TEST_F(ScreenManagerTest, DisablingUiObjectsDeactivatesEveryCanvasChildAndKeepsTheStack) {
    AddScreen(ST::Home);
    Start();
    UIController::OpenScreen(ST::Home);
    auto& other = GameObject::Create("Other", &CanvasObject->GetTransform());
    Streams::Raise(UiEvent::DebugDisableUiObjects);
    EXPECT_FALSE(other.ActiveSelf());
    EXPECT_FALSE(Instance(ST::Home).GetGameObject().ActiveSelf());
    EXPECT_EQ(StackText(), "Home");
}

// The controller reacts to one scene unload in its life. After Dispose the static calls still work
// but nobody answers them.
TEST_F(ScreenManagerTest, TheFirstSceneUnloadClosesEverythingOnceAndDisposeEndsTheRequests) {
    AddScreen(ST::Home);
    Start();
    UIController::OpenScreen(ST::Home);
    Streams::Raise(SyncEvent::SceneUnloaded);
    EXPECT_EQ(StackText(), "");
    EXPECT_EQ(Log.Texts(Platform::LogLevel::Info).back(), "#ui# UIController OnSceneUnloaded, installer: TestScreens");
    UIController::OpenScreen(ST::Home);
    Log.Clear();
    Streams::Raise(SyncEvent::SceneUnloaded);
    // The second unload neither closes the reopened screen nor logs anything.
    EXPECT_EQ(StackText(), "Home");
    EXPECT_TRUE(Log.Texts().empty());

    Manager->Dispose();
    UIController::OpenScreen(ST::Home);
    // An open that still reached the manager would have made this "Home Home".
    EXPECT_EQ(StackText(), "Home");
    // Home is still in the stack, but the query goes unanswered, so its result stays null.
    EXPECT_EQ(UIController::GetScreenInfo(ST::Home), nullptr);
}

// The records know nothing of links themselves: the request carries their view and role to the
// manager, which logs the finished link behind "path = ".
TEST_F(ScreenManagerTest, CopyLinkRequestsReachTheManagerWithTheRecordsView) {
    AddScreen(ST::Home);
    Start();
    UIController::OpenScreen(ST::Home);
    Log.Clear();
    Instance(ST::Home).GetButton(ButtonRole::Ok)->CopyUniversalLink();
    Instance(ST::Home).GetText(TextRole::Title)->CopyUniversalLink();
    EXPECT_EQ(Log.Texts(Platform::LogLevel::Info),
              (std::vector<std::string>{"path = Installer[0]->ScreenType.Home[0]->ButtonRole.Ok",
                                        "path = Installer[0]->ScreenType.Home[0]->TextRole.Title"}));
}

// The last activated entry outlives the manager and the windows. Code that reads it later must
// therefore cope with an entry whose windows are gone.
TEST_F(ScreenManagerTest, TheInstanceIsTheNewestManagerAndReadsAsNoneOnceItIsGone) {
    AddScreen(ST::Home);
    Start();
    EXPECT_EQ(Log.Texts(Platform::LogLevel::Info).front(), "#ui# UIController created, installer: TestScreens");
    EXPECT_EQ(UIController::Instance(), Manager);
    UIController::OpenScreen(ST::Home);
    Frame();
    auto last = UIController::LastActivatedScreen();
    ASSERT_NE(last, nullptr);

    // The scene goes: the manager, its canvas and the windows with it.
    Manager.reset();
    GameObject::Create("Scratch");
    Platform::Engine::DestroyImmediate(CanvasObject);
    EXPECT_EQ(UIController::Instance(), nullptr);
    // The same entry as before, not a copy or null, so IsTop keeps answering for Home as well.
    EXPECT_EQ(UIController::LastActivatedScreen(), last);
    EXPECT_TRUE(ScreenTypeExt::IsTop(ST::Home));
    // Fetching a window from such an entry gives an empty reference instead of failing.
    EXPECT_EQ(UIController::Fetch<RecordingWindow>(last), Ref<RecordingWindow>());
    ASSERT_EQ(last->Views->size(), 1U);
    // The entry keeps its list at the same length; the reference in it now reads as null.
    EXPECT_EQ(last->Views->front().Get(), nullptr);
}

// No frame passes between the open and the loss of the manager, so the activation is still queued
// when its owner is gone.
TEST_F(ScreenManagerTest, ASceneUnloadedInTheFrameOfAnOpenNeverTouchesTheGoneManager) {
    AddScreen(ST::Home);
    Start();
    UIController::OpenScreen(ST::Home);
    Manager.reset();
    Platform::Engine::DestroyImmediate(CanvasObject);
    Events.clear();
    Frame();
    // A second frame, in case something was put off once more.
    Frame();
    EXPECT_EQ(Joined(Events), "");
    // The queued activation was dropped, so no entry was ever recorded as activated.
    EXPECT_EQ(UIController::LastActivatedScreen(), nullptr);
}

}  // namespace
}  // namespace Modules::UI
