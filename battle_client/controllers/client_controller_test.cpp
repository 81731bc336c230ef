#include "battle_client/controllers/client_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "battle/controllers/battle_manager.h"
#include "battle/controllers/teams.h"
#include "battle/logic/battle_context.h"
#include "battle/logic/testing/battle_fixtures.h"
#include "battle/payloads/global_payloads.h"
#include "battle/payloads/player_payloads.h"
#include "battle/players/player.h"
#include "battle/players/player_factory.h"
#include "battle_client/controllers/testing/recording_relay_client.h"
#include "battle_client/views/screens/bonus_cards_window_context.h"
#include "battle_client/views/screens/round_window_context.h"
#include "core/battle_net/network_utils.h"
#include "core/events/scene_event.h"
#include "core/events/server_event.h"
#include "core/events/streams.h"
#include "core/events/ui_event.h"
#include "data/content/test_amf.h"
#include "data/profile/user_info.h"
#include "data/storage/storage.h"
#include "data/tutorial/tutorial_settings.h"
#include "platform/context/fresh_context_per_test.h"
#include "platform/engine/frame_driver.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/tickable.h"
#include "platform/log/log_capture.h"
#include "platform/reactive/composite_disposable.h"
#include "platform/time/clock.h"
#include "ui/screens/screen_info.h"
#include "ui/screens/ui_controller.h"
#include "ui/screens/window.h"

namespace ORV::Battle::Controllers {
namespace {

[[maybe_unused]] const bool installed = Platform::Testing::InstallFreshContextPerTest();

using Modules::Streams::Core::Streams;
using Modules::UI::ScreenType;
using Modules::UI::UIController;
using Views::Screens::BonusCardsWindowContext;
using Views::Screens::RoundWindowContext;

constexpr std::int32_t Self = 1;
constexpr std::int32_t Other = 2;
constexpr float FallbackSeconds = 5.0f;

struct OnceTick final : Platform::Engine::ITickable {
    explicit OnceTick(std::function<void()> action) : Action(std::move(action)) {}
    void Tick() override {
        if (auto action = std::exchange(Action, {})) action();
    }
    std::function<void()> Action;
};

struct Options {
    bool SkipIntro = true;
    bool Mortal = false;
    bool Tutorial = false;
    std::vector<Logic::MortalRow> MortalRows{};
};

Options WithIntro(bool skip) {
    Options options;
    options.SkipIntro = skip;
    return options;
}

Options Fight(bool mortal, bool tutorial, std::vector<Logic::MortalRow> rows = {}) {
    Options options;
    options.Mortal = mortal;
    options.Tutorial = tutorial;
    options.MortalRows = std::move(rows);
    return options;
}

// A duel of players 1 (this client) and 2 on a manual clock: the screen requests are recorded,
// and the intro answers with a bare window that the test closes.
struct ClientBench {
    explicit ClientBench(const Options& options = {}) {
        store = std::make_shared<ORV::Data::Storage>();
        using namespace ORV::Data::Testing;
        store->AddFileBinary("gameSettings", Encode(Obj({{"id", 1}, {"winRoundsCount", 3}})));
        store->AddFileBinary("coreSettings", Encode(Obj({{"id", 1}, {"fallbackTimer", FallbackSeconds}})));
        user.Id.SetValue(Self);
        user.Nick.SetValue("me");
        user.CastleLevel.SetValue(2);
        user.GetSkill(ORV::Data::UserInfo::LEAGUE_RATING).SetValue(1200);

        auto rules = ORV::Battle::Testing::SampleRules();
        rules.IsMortalFight = options.Mortal;
        rules.MortalDuel = options.MortalRows;
        Logic::RoundRow tutorial;
        tutorial.SummonSequenceLengths = {4, 0, 0, 0};
        rules.TutorialRounds = {tutorial, tutorial, tutorial};
        context = std::make_shared<Logic::BattleContext>(rules, battleClock);
        auto fill = ORV::Battle::Testing::SampleFill(Logic::FightMode::Duel, 1);
        fill.IsTutorialFight = options.Tutorial;
        for (std::int32_t id : {Self, Other}) {
            Logic::RoomPlayerInfo info;
            info.UserId = id;
            info.TeamId = id - 1;
            fill.RoomInfo.Players.push_back(info);
        }
        EXPECT_EQ(context->Fill(fill), "");
        teams = std::make_unique<Logic::Teams>(
            manager, *context, factory,
            [](const Logic::RoomPlayerInfo&, std::int32_t, std::int32_t) { return Payloads::PlayerReadyData{}; },
            std::vector<Logic::LeagueBots>{}, Self);

        phase = std::make_shared<ORV::Data::TutorialPhaseConf>();
        phase->Rounds.resize(3);
        phase->Rounds[1].NewRoundBaseValue = 6;
        phase->Rounds[1].NewRoundBonusValue = 2;

        Modules::Network::NetworkUtils::Attach(&relay);
        Record();
        ClientControllerDeps deps{*store, user, context, *teams, manager};
        deps.IsRelayMaster = [] { return true; };
        deps.RelayUserId = [] { return std::string("1"); };
        deps.SkipIntro = options.SkipIntro;
        deps.Phase = phase;
        controller = std::make_unique<ClientController>(std::move(deps));
        controller->Initialize();
        driver.AddTickable(*controller);
    }
    ~ClientBench() {
        driver.RemoveTickable(*controller);
        controller->Dispose();
        recorded.Dispose();
        intro.reset();
        Modules::Network::NetworkUtils::Attach(nullptr);
    }

    void Record() {
        auto hear = [this](auto event, const char* name) {
            recorded.Add(Streams::Subscribe(event, [this, name] { Heard(name); }));
        };
        hear(SceneEvent::BattleLoaded, "BattleLoaded");
        hear(UiEvent::TeamsReady, "TeamsReady");
        hear(UiEvent::StartIntro, "StartIntro");
        hear(UiEvent::FinishIntro, "FinishIntro");
        hear(UiEvent::MatchingCancel, "MatchingCancel");
        hear(UiEvent::DisableHud, "DisableHud");
        hear(UiEvent::EnableHud, "EnableHud");
        hear(ServerEvent::ClientBecomeMaster, "ClientBecomeMaster");
        hear(UiEvent::BaseScreenTouch, "BaseScreenTouch");
        recorded.Add(Streams::Subscribe<Logic::FightMode>(UiEvent::StartBotFight,
                                                         [this](const Logic::FightMode&) { Heard("StartBotFight"); }));
        recorded.Add(Streams::Subscribe<std::shared_ptr<Logic::BattleContext>>(
            UiEvent::RestartOffline, [this](const std::shared_ptr<Logic::BattleContext>& restarted) {
                Heard(restarted == context ? "RestartOffline" : "RestartOffline of another battle");
            }));
        recorded.Add(Streams::Subscribe<std::string>(
            ServerEvent::MasterSwitched, [this](const std::string& id) { Heard("MasterSwitched " + id); }));
        auto open = [this](const UIController::ScreenQuery& q) { opened.push_back({q.ScreenType, q.Context}); };
        recorded.Add(Streams::Subscribe<UIController::ScreenQuery>(UiEvent::OpenScreen, open));
        recorded.Add(Streams::Subscribe<UIController::ScreenQuery>(UiEvent::OpenScreenUnique, open));
        recorded.Add(Streams::Subscribe<UIController::CloseScreenRequest>(
            UiEvent::CloseScreen,
            [this](const UIController::CloseScreenRequest& r) { closed.push_back(std::get<0>(r)); }));
        recorded.Add(Streams::Subscribe<UIController::ScreenQuery>(
            UiEvent::OpenScreenWithType, [this](const UIController::ScreenQuery& q) {
                opened.push_back({q.ScreenType, q.Context});
                auto entry = std::make_shared<Modules::UI::ScreenInfo>();
                entry->Screen = q.ScreenType;
                entry->Views = std::make_shared<Modules::UI::ScreenInfo::WindowList>();
                // Only the intro has a window here; the others open as a scene without theirs.
                if (q.ScreenType == ScreenType::BattleIntro) {
                    intro = Platform::Engine::GameObject::CreateTemplate("BattleIntro");
                    entry->Views->push_back(Platform::Engine::Ref<Modules::UI::Window>(
                        &intro->AddComponent<Modules::UI::Window>()));
                }
                if (q.Callback) q.Callback(entry);
            }));
    }

    void Heard(const std::string& what) { heard.push_back(what + " @" + std::to_string(driver.FrameCount())); }
    std::vector<std::string> HeardNames() const {
        std::vector<std::string> names;
        for (const auto& line : heard) names.push_back(line.substr(0, line.find(" @")));
        return names;
    }
    bool Has(const std::string& name) const {
        const auto names = HeardNames();
        return std::find(names.begin(), names.end(), name) != names.end();
    }

    void Pump() {
        while (!Streams::IsQueueEmpty()) Streams::ProcessQueue();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            realtime.Advance(1.0 / 60.0);
            driver.RunFrame();
            Pump();
        }
    }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    void Seat(std::int32_t id) {
        Payloads::PlayerReadyData data;
        data.PlayerId = id;
        data.PhotonUserId = std::to_string(id);
        data.Team = id - 1;
        teams->AddPlayer(data);
    }
    // Both players seated; the teams are ready.
    void SeatBoth() {
        Seat(Self);
        Seat(Other);
        teams->Init(true);
    }
    void RoundStart(std::int32_t player, std::int32_t round) {
        Streams::RaiseLocal(NetGlobalEvent::RoundStarted, Payloads::PlayerStartRoundData::Create(player, round, false, {}));
        Pump();
    }
    void RoundEnd(bool won) {
        Streams::RaiseLocal(NetPlayerEvent::RoundFinished, Payloads::PlayerEndRoundData::Create(won, !won, {}, {}, 0));
        Pump();
    }
    void BattleEnd() {
        Streams::RaiseLocal(NetPlayerEvent::BattleFinish,
                            Payloads::PlayerBattleFinishData::Create({}, false, "", Logic::WinnerType::Red));
        Pump();
    }

    struct Opened {
        ScreenType Type;
        std::any Context;
    };
    std::vector<const Opened*> OpenedOf(ScreenType type) const {
        std::vector<const Opened*> found;
        for (const auto& o : opened)
            if (o.Type == type) found.push_back(&o);
        return found;
    }
    const RoundWindowContext& RoundPopup(std::size_t i) const {
        return std::any_cast<const RoundWindowContext&>(OpenedOf(ScreenType::RoundPopup).at(i)->Context);
    }

    Platform::LogCapture log;
    Platform::ManualClock realtime;
    Platform::Engine::FrameDriver driver{realtime};
    ORV::Battle::Testing::ManualBattleClock battleClock;
    std::shared_ptr<ORV::Data::Storage> store;
    ORV::Data::UserInfo user;
    std::shared_ptr<Logic::BattleContext> context;
    Logic::BattleManager manager;
    Logic::PlayerFactory factory{{2, 2.0f}, nullptr};
    std::unique_ptr<Logic::Teams> teams;
    std::shared_ptr<ORV::Data::TutorialPhaseConf> phase;
    Testing::RecordingRelayClient relay;
    Platform::Reactive::CompositeDisposable recorded;
    std::vector<std::string> heard;
    std::vector<Opened> opened;
    std::vector<ScreenType> closed;
    std::shared_ptr<Platform::Engine::GameObject> intro;
    std::unique_ptr<ClientController> controller;
};

TEST(ClientController, AnnouncesItsOwnSeatFromTheProfileAfterTheHudAndTheSplash) {
    ClientBench bench;
    bench.Pump();
    EXPECT_TRUE(bench.Has("BattleLoaded"));
    ASSERT_EQ(bench.opened.size(), 2u);
    EXPECT_EQ(bench.opened[0].Type, ScreenType::HudNew);
    EXPECT_EQ(bench.opened[1].Type, ScreenType::LoadingSplashScreen);
    ASSERT_EQ(bench.relay.Sends.size(), 1u);
    const auto ready = std::any_cast<std::shared_ptr<Payloads::PlayerReadyData>>(bench.relay.Sends[0].Content);
    EXPECT_EQ(bench.relay.Sends[0].Code, Payloads::PlayerReadyData::Code);
    EXPECT_EQ(ready->PlayerId, Self);
    EXPECT_EQ(ready->Team, 0);
    EXPECT_EQ(ready->Nick, "me");
    EXPECT_EQ(ready->Rating, 1200);
    EXPECT_EQ(ready->RatingMax, 0);
    EXPECT_EQ(ready->CastleLevel, 2);
    EXPECT_EQ(ready->PhotonUserId, "1");
    EXPECT_TRUE(ready->IsHost);
    EXPECT_FALSE(ready->IsBot);
    EXPECT_EQ(bench.controller->Hearts(), 3);
}

TEST(ClientController, TheIntroStartsAFrameAfterTheTeamsAndASkippedOneFinishesInThatFrame) {
    struct Case {
        const char* name;
        bool skip;
        bool finishedBefore;
        std::vector<std::string> heard;
    };
    const std::vector<Case> cases = {
        // The scene's event goes out with the hub's pass after the first frame.
        {"skipped", true, false, {"BattleLoaded @1", "TeamsReady @1", "StartIntro @2", "FinishIntro @2"}},
        {"shown until its window closes", false, false,
         {"BattleLoaded @1", "TeamsReady @1", "StartIntro @2", "FinishIntro @4"}},
        {"after the battle's end", true, true, {"BattleLoaded @1", "TeamsReady @1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Platform::ClientContext client;
        Platform::ClientContext::Scope scope(client);
        ClientBench bench(WithIntro(c.skip));
        bench.Frames(1);
        if (c.finishedBefore) bench.BattleEnd();
        // As the game controller does it: inside a frame.
        OnceTick seat([&] { bench.SeatBoth(); });
        bench.driver.AddTickable(seat);
        bench.Frames(1);
        EXPECT_FALSE(bench.Has("StartIntro"));
        bench.Frames(2);
        bench.driver.RemoveTickable(seat);
        if (!c.skip && !c.finishedBefore) {
            EXPECT_EQ(bench.OpenedOf(ScreenType::BattleIntro).size(), 1u);
            EXPECT_FALSE(bench.Has("FinishIntro"));
            ASSERT_TRUE(bench.intro);
            bench.intro->GetComponent<Modules::UI::Window>()->Close();
        }
        EXPECT_EQ(bench.heard, c.heard);
        const bool splashClosed = std::count(bench.closed.begin(), bench.closed.end(), ScreenType::LoadingSplashScreen) == 1;
        EXPECT_EQ(splashClosed, !c.finishedBefore);
    }
}

TEST(ClientController, EveryRoundNotWonCostsAHeartAndTheRoundPopupShowsIt) {
    ClientBench bench;
    bench.SeatBoth();
    bench.Frames(2);
    struct Step {
        bool won;
        RoundWindowContext::ModeE mode;
        std::int32_t hearts;  // the controller's, and a defeat's heart being lost
    };
    // A draw reaches the client as a round not won: it costs a heart as a defeat does.
    const std::vector<Step> steps = {{true, RoundWindowContext::ModeE::Victory, 3},
                                     {false, RoundWindowContext::ModeE::Defeat, 2},
                                     {false, RoundWindowContext::ModeE::Defeat, 1}};
    for (std::size_t r = 0; r < steps.size(); ++r) {
        SCOPED_TRACE(r);
        bench.RoundStart(Self, static_cast<std::int32_t>(r));
        bench.RoundEnd(steps[r].won);
        EXPECT_EQ(bench.controller->Hearts(), steps[r].hearts);
        const RoundWindowContext& popup = bench.RoundPopup(r);
        EXPECT_EQ(popup.Mode, steps[r].mode);
        EXPECT_EQ(popup.RoundNum, static_cast<std::int32_t>(r) + 1);
        if (!steps[r].won) {
            EXPECT_EQ(popup.Hearts, steps[r].hearts);
        }
        bench.Seconds(3.0f);
    }
}

TEST(ClientController, TheRoundPopupClosesOnTheOwnNextRoundStartAndItsPauseThenTheSummonsFollow) {
    ClientBench bench;
    bench.SeatBoth();
    bench.Frames(2);
    bench.RoundStart(Self, 0);
    bench.RoundEnd(false);
    const auto first = *bench.RoundPopup(0).ReadyToClosing;
    // The other player's round start is not this client's.
    bench.RoundStart(Other, 1);
    bench.Seconds(3.0f);
    EXPECT_TRUE(first.IsPending());
    bench.RoundStart(Self, 1);
    EXPECT_TRUE(first.IsResolved());
    bench.Seconds(0.3f);
    EXPECT_TRUE(bench.OpenedOf(ScreenType::BonusCards).empty());
    bench.Seconds(0.2f);
    EXPECT_EQ(bench.OpenedOf(ScreenType::BonusCards).size(), 1u);

    // With the next round at once: 1 s of the round's end popup, + 0.7 s pause - 0.4 s fade.
    bench.RoundEnd(true);
    const auto second = *bench.RoundPopup(1).ReadyToClosing;
    bench.RoundStart(Self, 2);
    bench.Seconds(1.2f);
    EXPECT_TRUE(second.IsPending());
    bench.Seconds(0.2f);
    EXPECT_TRUE(second.IsResolved());
}

TEST(ClientController, ARoundEndWhileThePopupsStillWaitRejectsTheOldWait) {
    ClientBench bench;
    bench.SeatBoth();
    bench.Frames(2);
    bench.RoundStart(Self, 0);
    bench.RoundEnd(true);
    const auto first = *bench.RoundPopup(0).ReadyToClosing;
    bench.Seconds(2.0f);
    bench.RoundEnd(false);
    EXPECT_TRUE(first.IsRejected());
    const auto second = *bench.RoundPopup(1).ReadyToClosing;
    EXPECT_TRUE(second.IsPending());
    const auto exceptions = bench.log.Texts(Platform::LogLevel::Exception);
    ASSERT_EQ(exceptions.size(), 1u);
    EXPECT_NE(exceptions[0].find("the popups between rounds ended"), std::string::npos);
    // The old chain shows no summons; the new one goes on with the next round start.
    bench.RoundStart(Self, 1);
    bench.Seconds(3.0f);
    EXPECT_TRUE(second.IsResolved());
    EXPECT_EQ(bench.OpenedOf(ScreenType::BonusCards).size(), 1u);
}

TEST(ClientController, TheLastRoundsPopupNeverClosesByItselfAndNothingFollowsTheBattlesEnd) {
    ClientBench bench;
    bench.SeatBoth();
    bench.Frames(2);
    bench.RoundStart(Self, 2);
    bench.RoundEnd(false);
    bench.BattleEnd();
    bench.Seconds(20.0f);
    EXPECT_TRUE(bench.RoundPopup(0).ReadyToClosing->IsPending());
    EXPECT_TRUE(bench.OpenedOf(ScreenType::BonusCards).empty());
    // The battle's result windows are free to follow: a later round end opens nothing either.
    bench.RoundEnd(false);
    EXPECT_EQ(bench.OpenedOf(ScreenType::RoundPopup).size(), 1u);
    EXPECT_TRUE(bench.log.Texts(Platform::LogLevel::Exception).empty());
}

TEST(ClientController, TheSummonsPopupShowsTheRoundsNumbersInEachKindOfFight) {
    struct Case {
        const char* name;
        Options options;
        bool won;
        ScreenType screen;
        std::int32_t base;
        std::int32_t extra;
        std::size_t warnings;
    };
    const std::vector<Logic::MortalRow> rows = {{0, 5}, {1, 3}, {2, 4}};
    const std::vector<Case> cases = {
        // The league's win summons, and what this round's result adds to them (defeat 2, win 1).
        {"won", Fight(false, false), true, ScreenType::BonusCards, 1, 0, 0},
        {"lost", Fight(false, false), false, ScreenType::BonusCards, 1, 1, 0},
        {"tutorial", Fight(false, true), false, ScreenType::BonusCards, 4, 0, 0},
        // |5 - 3| between the rounds' units; |0 living - 5| for the extra.
        {"mortal", Fight(true, false, rows), false, ScreenType::BonusCardsMortal, 2, 5, 0},
        {"mortal tutorial", Fight(true, true, rows), false, ScreenType::BonusCardsMortal, 6, 2, 0},
        {"mortal without the next round's row", Fight(true, false, {{0, 5}}), false, ScreenType::BonusCardsMortal, 0, 0, 1},
        {"mortal without the round's row", Fight(true, false, {{1, 3}}), false, ScreenType::BonusCardsMortal, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Platform::ClientContext client;
        Platform::ClientContext::Scope scope(client);
        ClientBench bench(c.options);
        bench.SeatBoth();
        bench.Frames(2);
        for (std::int32_t r = 0; r < 2; ++r) {
            bench.RoundStart(Self, r);
            bench.RoundEnd(c.won);
            bench.RoundStart(Self, r + 1);
            bench.Seconds(2.0f);
        }
        const auto popups = bench.OpenedOf(c.screen);
        ASSERT_EQ(popups.size(), 2u);
        const auto& first = std::any_cast<const BonusCardsWindowContext&>(popups[0]->Context);
        EXPECT_EQ(first.RoundNum, 2);
        EXPECT_EQ(first.BaseValue, c.base);
        EXPECT_EQ(first.ExtraValue, c.extra);
        // Once per battle, however many rounds lack their rows.
        const auto warnings = bench.log.Texts(Platform::LogLevel::Warning);
        EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                                [](const std::string& t) { return t.find("summons popup") != std::string::npos; }),
                  static_cast<std::ptrdiff_t>(c.warnings));
        // The popup's close lets the chain go on.
        EXPECT_TRUE(bench.controller->PopupChain().IsPending());
        first.OnAfterClose();
        EXPECT_TRUE(bench.controller->PopupChain().IsPending());
        std::any_cast<const BonusCardsWindowContext&>(popups[1]->Context).OnAfterClose();
        EXPECT_TRUE(bench.controller->PopupChain().IsResolved());
    }
}

TEST(ClientController, ATurnPopupWaitsForThePopupsOfTheRoundEnd) {
    ClientBench bench;
    bench.SeatBoth();
    bench.Frames(2);
    bench.RoundStart(Self, 0);
    bench.RoundEnd(true);
    Streams::Raise(UiEvent::AddTurnPopup, Modules::UI::StateRole::Active);
    bench.RoundStart(Self, 1);
    bench.Seconds(3.0f);
    EXPECT_TRUE(bench.OpenedOf(ScreenType::YourTurn).empty());
    std::any_cast<const BonusCardsWindowContext&>(bench.OpenedOf(ScreenType::BonusCards).at(0)->Context).OnAfterClose();
    EXPECT_EQ(bench.OpenedOf(ScreenType::YourTurn).size(), 1u);
    bench.Seconds(1.4f);
    EXPECT_TRUE(std::find(bench.closed.begin(), bench.closed.end(), ScreenType::YourTurn) == bench.closed.end());
    bench.Seconds(0.2f);
    EXPECT_TRUE(std::find(bench.closed.begin(), bench.closed.end(), ScreenType::YourTurn) != bench.closed.end());
    EXPECT_TRUE(bench.controller->PopupChain().IsResolved());
}

TEST(ClientController, TheFallbackFiresOnceWithoutAnOwnRoundStartAndChoosesByTheMissingPlayers) {
    struct Case {
        const char* name;
        bool bothSeated;
        bool ownRoundStarts;
        bool battleEnds;
        std::vector<std::string> heard;
    };
    const std::vector<Case> cases = {
        // 5 s: the 300th frame; the hub hands over the server events after it.
        {"a player never announced", false, false, false,
         {"BattleLoaded @0", "MatchingCancel @299", "StartBotFight @359"}},
        {"every player present, no round start", true, false, false,
         {"BattleLoaded @0", "TeamsReady @0", "StartIntro @0", "FinishIntro @0", "MatchingCancel @299",
          "RestartOffline @359", "MasterSwitched 1 @360", "ClientBecomeMaster @360"}},
        // Later rounds that stall don't matter once the first round started for this client.
        {"after the own first round start", true, true, false,
         {"BattleLoaded @0", "TeamsReady @0", "StartIntro @0", "FinishIntro @0"}},
        {"after the battle's end", true, false, true,
         {"BattleLoaded @0", "TeamsReady @0", "StartIntro @0", "FinishIntro @0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Platform::ClientContext client;
        Platform::ClientContext::Scope scope(client);
        ClientBench bench;
        bench.Pump();
        if (c.bothSeated) {
            bench.SeatBoth();
        } else {
            bench.Seat(Self);
        }
        bench.Frames(2);
        if (c.ownRoundStarts) bench.RoundStart(Self, 0);
        if (c.battleEnds) bench.BattleEnd();
        bench.Frames(298);
        EXPECT_EQ(bench.Has("MatchingCancel"), !c.ownRoundStarts && !c.battleEnds);
        bench.Seconds(10.0f);
        EXPECT_EQ(bench.heard, c.heard);
        const bool fired = !c.ownRoundStarts && !c.battleEnds;
        const auto infos = bench.log.Texts(Platform::LogLevel::Info);
        EXPECT_EQ(std::count(infos.begin(), infos.end(), "Fallback timer complete!"), fired ? 1 : 0);
        if (c.bothSeated && fired) {
            EXPECT_FALSE(bench.manager.GetPlayer(Self)->IsBot);
            EXPECT_TRUE(bench.manager.GetPlayer(Other)->IsBot);
            EXPECT_EQ(bench.OpenedOf(ScreenType::BattleUpdate).size(), 1u);
            EXPECT_EQ(std::count(bench.closed.begin(), bench.closed.end(), ScreenType::BattleUpdate), 1);
        }
    }
}

TEST(ClientController, APrimaryPointerDownIsABaseScreenTouch) {
    ClientBench bench;
    Platform::Engine::Input::Pointer().MouseButtonDown = true;
    bench.Frames(1);
    Platform::Engine::Input::Pointer().MouseButtonDown = false;
    bench.Frames(1);
    const auto names = bench.HeardNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "BaseScreenTouch"), 1);
    EXPECT_EQ(std::count(bench.heard.begin(), bench.heard.end(), "BaseScreenTouch @0"), 1);
}

}  // namespace
}  // namespace ORV::Battle::Controllers
