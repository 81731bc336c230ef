#include "app/base/base_tutorial_controller.h"

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/base/base_scene_controller.h"
#include "app/base/tutorial_window_context.h"
#include "battle/stats/metric_utils.h"
#include "core/events/streams.h"
#include "core/events/ui_event.h"
#include "data/profile/card_info.h"
#include "data/profile/user_info.h"
#include "data/tutorial/tutorial_dialogs.h"
#include "data/tutorial/tutorial_settings.h"
#include "platform/engine/frame_driver.h"
#include "platform/engine/input.h"
#include "platform/time/clock.h"
#include "ui/screens/click_info.h"
#include "ui/screens/ui_controller.h"

namespace ORV::Project {
namespace {

using Modules::Streams::Core::Streams;
using Modules::UI::ScreenType;
using Show = Data::BaseShowTriggerInfo::TriggerType;
using Hide = Data::BaseHideTriggerInfo::TriggerType;
using Journal = std::vector<std::string>;

Modules::UI::ButtonSelector Button(ScreenType screen, Modules::UI::ButtonRole role) {
    Modules::UI::ButtonSelector selector;
    selector.Screen = screen;
    selector.Role = role;
    return selector;
}

struct Dialog {
    std::string Name;
    Show ShowType;
    ScreenType ShowScreen = ScreenType::Undefined;
    std::string AfterTapOf;
    Hide HideType = Hide::ScreenTap;
    ScreenType HideScreen = ScreenType::Undefined;
    bool HideOnOk = false;
};

std::shared_ptr<Data::TutorialPhaseConf> Phase(const std::vector<Dialog>& dialogs) {
    auto phase = std::make_shared<Data::TutorialPhaseConf>();
    phase->TechnicalName = "home";
    phase->PhaseType = Data::PhaseType::Base;
    for (const auto& d : dialogs) {
        Data::BaseDialogInfo info;
        info.TechnicalName = d.Name;
        info.ShowTrigger.Type = d.ShowType;
        info.ShowTrigger.ScreenOpenedScreenType = d.ShowScreen;
        info.ShowTrigger.ScreenClosedScreenType = d.ShowScreen;
        info.ShowTrigger.ButtonSelector = Button(d.ShowScreen, Modules::UI::ButtonRole::Ok);
        info.ShowTrigger.ClosedByTapDialogName = d.AfterTapOf;
        info.HideTrigger.Type = d.HideType;
        info.HideTrigger.ScreenOpenedScreenType = d.HideScreen;
        info.HideTrigger.ScreenClosedScreenType = d.HideScreen;
        info.HideTrigger.ButtonSelector = Button(d.HideScreen, Modules::UI::ButtonRole::Ok);
        phase->DialogSequence.push_back(info);
    }
    return phase;
}

// The controller over a frame driver; the dialog screen's open and close requests and the
// metrics go into one journal.
struct TutorialRig {
    TutorialRig() {
        subscriptions.push_back(Streams::Subscribe<Modules::UI::UIController::ScreenQuery>(
            UiEvent::OpenScreen, [this](const Modules::UI::UIController::ScreenQuery& query) {
                if (query.ScreenType != ScreenType::TutorialDialog) return;
                const auto* context = std::any_cast<TutorialWindowContext>(&query.Context);
                Log.push_back("open " + (context && context->DialogInfo ? context->DialogInfo->TechnicalName : "?"));
            }));
        subscriptions.push_back(Streams::Subscribe<Modules::UI::UIController::CloseScreenRequest>(
            UiEvent::CloseScreen, [this](const Modules::UI::UIController::CloseScreenRequest& request) {
                if (std::get<0>(request) == ScreenType::TutorialDialog) Log.push_back("close");
            }));
        Battle::Logic::MetricUtils::Seams().LogAppEvent = [this](const std::string& name) { Log.push_back("metric " + name); };
        Controller.Initialize();
    }
    ~TutorialRig() { Battle::Logic::MetricUtils::Seams().LogAppEvent = nullptr; }
    void Frame() {
        Clock.Advance(1.0 / 60.0);
        Driver.RunFrame();
    }
    void Opened(ScreenType screen) { Streams::Raise(UiEvent::ScreenOpened, Modules::UI::UIController::ScreenOpeningInfo{::Platform::TimeSpan{}, screen}); }
    void Click(ScreenType screen) {
        Streams::Raise(UiEvent::ScreenButtonClick, Modules::UI::ClickInfo(screen, Modules::UI::ButtonRole::Ok, "", {}));
    }
    void Tap() { Streams::Raise(UiEvent::BaseScreenTouch); }

    ::Platform::ManualClock Clock;
    ::Platform::Engine::FrameDriver Driver{Clock};
    std::shared_ptr<Data::UserInfo> User = std::make_shared<Data::UserInfo>();
    BaseTutorialController Controller{User, Driver.Routines()};
    Journal Log;
    std::vector<::Platform::Reactive::Disposable> subscriptions;
};

TEST(BaseTutorialTest, DialogsOpenAndCloseOnWhatThePlayerDoes) {
    struct Case {
        std::string Name;
        std::vector<Dialog> Dialogs;
        std::function<void(TutorialRig&)> Play;
        Journal Expected;
    };
    const auto activate = [](TutorialRig&, const std::shared_ptr<Data::TutorialPhaseConf>& phase) {
        Streams::Raise(UiEvent::ActivateBaseTutorial, std::shared_ptr<const Data::TutorialPhaseConf>(phase));
    };
    const std::vector<Case> cases = {
        {"a tap does not close a dialog hidden by a click, and the click does not show a tap's dialog",
         {{"A", Show::ScreenOpened, ScreenType::Deck, "", Hide::ButtonClick, ScreenType::Deck},
          {"B", Show::TutorialDialogClosedByScreenTap, ScreenType::Undefined, "A", Hide::ScreenTap}},
         [](TutorialRig& rig) {
             rig.Opened(ScreenType::Deck);
             rig.Tap();
             rig.Click(ScreenType::Deck);
         },
         {"metric home_A", "open A", "close"}},
        {"one screen opening closes a dialog and opens the next",
         {{"A", Show::ScreenOpened, ScreenType::Deck, "", Hide::ScreenOpened, ScreenType::Bank},
          {"B", Show::ScreenOpened, ScreenType::Bank, "", Hide::ScreenTap}},
         [](TutorialRig& rig) {
             rig.Opened(ScreenType::Deck);
             rig.Opened(ScreenType::Bank);
         },
         {"metric home_A", "open A", "close", "metric home_B", "open B"}},
        {"a tap closes a dialog and shows the one waiting for that tap",
         {{"A", Show::ScreenOpened, ScreenType::Home, "", Hide::ScreenTap},
          {"B", Show::TutorialDialogClosedByScreenTap, ScreenType::Undefined, "A", Hide::ScreenTap},
          {"C", Show::TutorialDialogClosedByScreenTap, ScreenType::Undefined, "A", Hide::ScreenTap}},
         [](TutorialRig& rig) {
             rig.Opened(ScreenType::Home);
             rig.Tap();
             rig.Tap();
             rig.Tap();
         },
         {"metric home_A", "open A", "close", "metric home_B", "open B", "close", "close"}},
        {"a hide trigger skips a dialog not yet shown",
         {{"A", Show::ScreenOpened, ScreenType::Deck, "", Hide::ScreenOpened, ScreenType::Bank},
          {"B", Show::ScreenOpened, ScreenType::Deck, "", Hide::ScreenTap}},
         [](TutorialRig& rig) {
             rig.Opened(ScreenType::Bank);
             rig.Opened(ScreenType::Deck);
         },
         {"close", "metric home_B", "open B"}},
        {"each dialog opens twice, the second time a frame later, with one metric",
         {{"A", Show::ScreenClosed, ScreenType::Bank, "", Hide::ScreenTap}},
         [](TutorialRig& rig) {
             Streams::Raise(UiEvent::ScreenClosed, ScreenType::Bank);
             rig.Log.push_back("frame");
             rig.Frame();
             rig.Frame();
         },
         {"metric home_A", "open A", "frame", "close", "open A"}},
        {"a second activation is ignored while a phase runs",
         {{"A", Show::ScreenOpened, ScreenType::Deck, "", Hide::ScreenTap}},
         [&](TutorialRig& rig) {
             activate(rig, Phase({{"X", Show::ScreenOpened, ScreenType::Deck, "", Hide::ScreenTap}}));
             rig.Opened(ScreenType::Deck);
         },
         {"metric home_A", "open A"}},
        {"past the last dialog every event does nothing",
         {{"A", Show::ScreenOpened, ScreenType::Deck, "", Hide::ScreenTap}},
         [](TutorialRig& rig) {
             rig.Opened(ScreenType::Deck);
             rig.Tap();
             rig.Tap();
             rig.Opened(ScreenType::Deck);
         },
         {"metric home_A", "open A", "close"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TutorialRig rig;
        activate(rig, Phase(c.Dialogs));
        c.Play(rig);
        EXPECT_EQ(rig.Log, c.Expected);
    }
}

TEST(BaseTutorialTest, ADialogWhoseSelectorsFindNoButtonOpensWithoutHandMaskOrBlocker) {
    TutorialRig rig;
    auto phase = Phase({{"A", Show::ScreenOpened, ScreenType::Deck, "", Hide::ScreenTap}});
    auto& properties = phase->DialogSequence.front().Properties;
    properties.HandType = Data::DialogProperties::HandTypeE::ScreenButton;
    properties.HandTypeScreenButtonSelector = Button(ScreenType::Deck, Modules::UI::ButtonRole::Ok);
    properties.MaskType = Data::DialogProperties::MaskTypeE::ScreenButton;
    properties.MaskScreenButtonSelector = Button(ScreenType::Deck, Modules::UI::ButtonRole::Ok);
    properties.UiBlockerType = Data::DialogProperties::UiBlockerTypeE::AroundScreenButton;
    properties.UiBlockerTypeButtonSelector = Button(ScreenType::Deck, Modules::UI::ButtonRole::Ok);
    std::vector<TutorialWindowContext> contexts;
    auto watch = Streams::Subscribe<Modules::UI::UIController::ScreenQuery>(
        UiEvent::OpenScreen, [&](const Modules::UI::UIController::ScreenQuery& query) {
            if (const auto* context = std::any_cast<TutorialWindowContext>(&query.Context)) contexts.push_back(*context);
        });
    Streams::Raise(UiEvent::ActivateBaseTutorial, std::shared_ptr<const Data::TutorialPhaseConf>(phase));
    rig.Opened(ScreenType::Deck);
    ASSERT_EQ(contexts.size(), 1u);
    const auto& opened = contexts.front();
    EXPECT_EQ(opened.DialogInfo, &phase->DialogSequence.front());
    EXPECT_EQ(opened.HandPosition.X, 0.0f);
    EXPECT_EQ(opened.HandPosition.Y, 0.0f);
    EXPECT_EQ(opened.FollowGraphic.Get(), nullptr);
    EXPECT_EQ(opened.FollowScale.Get(), nullptr);
    EXPECT_EQ(opened.BlockUiAroundRect.Get(), nullptr);
}

TEST(BaseTutorialTest, AReceivedCardPhaseWaitsForItsCard) {
    TutorialRig rig;
    auto phase = Phase({{"A", Show::ScreenOpened, ScreenType::Deck, "", Hide::ScreenTap}});
    phase->ActivationCondition = Data::ActivationCondition::ReceivedCard;
    phase->ActivationConditionReceivedCardId = 7;
    const std::shared_ptr<const Data::TutorialPhaseConf> given = phase;
    Streams::Raise(UiEvent::ActivateBaseTutorial, given);
    rig.Opened(ScreenType::Deck);
    EXPECT_TRUE(rig.Log.empty()) << "no card 7 yet: no activation";
    rig.User->AvailCards.push_back(std::make_shared<Data::CardInfo>(nullptr, 7, 0));
    Streams::Raise(UiEvent::ActivateBaseTutorial, given);
    rig.Opened(ScreenType::Deck);
    EXPECT_EQ(rig.Log, (Journal{"metric home_A", "open A"}));
}

TEST(BaseSceneTest, OnePressRaisesOneScreenTouch) {
    ::Platform::ManualClock clock;
    ::Platform::Engine::FrameDriver driver{clock};
    int touches = 0;
    auto touch = Streams::Subscribe(UiEvent::BaseScreenTouch, [&] { ++touches; });
    BaseSceneController controller;
    controller.Initialize();
    auto& pointer = ::Platform::Engine::Input::Pointer();
    // A mouse press: down for a frame, then held; then a touch that begins and stays.
    const std::vector<std::function<void()>> frames = {
        [&] { pointer.MouseButtonDown = pointer.MouseButton = true; },
        [&] { pointer.MouseButtonDown = false; },
        [&] { pointer.MouseButton = false; pointer.MouseButtonUp = true; },
        [&] { pointer.MouseButtonUp = false; pointer.Touches = {{0, ::Platform::Engine::TouchPhase::Began, {}}}; },
        [&] { pointer.Touches[0].Phase = ::Platform::Engine::TouchPhase::Stationary; },
        [&] { pointer.Touches[0].Phase = ::Platform::Engine::TouchPhase::Ended; },
    };
    for (const auto& frame : frames) {
        frame();
        controller.Tick();
    }
    EXPECT_EQ(touches, 2);
    controller.Dispose();
    pointer.MouseButtonDown = true;
    controller.Tick();
    EXPECT_EQ(touches, 2) << "a disposed controller reports nothing";
}

}  // namespace
}  // namespace ORV::Project
