/*
 * Runs the controller inside ClientBench: the tests feed it seats, round starts, round ends and
 * the battle's end, advance time by frames or seconds, and then read the opened and closed
 * screens, the heard events and the log. Heard events are strings with the frame they arrived in,
 * such as "StartIntro @2", so order and timing are checked together. Popup contexts are taken from
 * the opened screens; their promises are watched directly and their close callbacks are called by
 * hand, in place of a player closing the window.
 */
#include "battle_client/controllers/client_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <string>
#include <utility>
#include <vector>

#include "battle/players/player.h"
#include "battle_client/controllers/testing/client_bench.h"
#include "battle_client/views/screens/bonus_cards_window_context.h"
#include "battle_client/views/screens/round_window_context.h"
#include "platform/context/client_context.h"
#include "platform/context/fresh_context_per_test.h"
#include "platform/engine/input.h"

namespace ORV::Battle::Controllers {
namespace {

// Exists for the side effect of its initializer, which runs before the tests start; the value
// itself is not read.
[[maybe_unused]] const bool installed = Platform::Testing::InstallFreshContextPerTest();

using Modules::UI::ScreenType;
using Testing::ClientBench;
using Testing::OnceTick;
using Views::Screens::BonusCardsWindowContext;
using Views::Screens::RoundWindowContext;

constexpr std::int32_t Self = Testing::ClientBench::Self;
constexpr std::int32_t Other = Testing::ClientBench::Other;

// The argument says whether to skip: true means no intro window, despite the function's name.
Testing::ClientBenchOptions WithIntro(bool skip) {
    Testing::ClientBenchOptions options;
    options.SkipIntro = skip;
    return options;
}

// The rows matter only to mortal fights, so the other kinds leave them empty.
Testing::ClientBenchOptions Fight(bool mortal, bool tutorial, std::vector<Logic::MortalRow> rows = {}) {
    Testing::ClientBenchOptions options;
    options.Mortal = mortal;
    options.Tutorial = tutorial;
    options.MortalRows = std::move(rows);
    return options;
}

// Checks what Initialize does on its own, before any player is seated.
TEST(ClientController, AnnouncesItsOwnSeatFromTheProfileAfterTheHudAndTheSplash) {
    ClientBench bench;
    bench.Pump();
    EXPECT_TRUE(bench.Has("BattleLoaded"));
    // The order counts as well: the HUD first, the loading splash second.
    ASSERT_EQ(bench.OpenedScreens.size(), 2u);
    EXPECT_EQ(bench.OpenedScreens[0].Type, ScreenType::HudNew);
    EXPECT_EQ(bench.OpenedScreens[1].Type, ScreenType::LoadingSplashScreen);
    // Exactly one send, since only the client's own seat is announced even though the room has
    // another player.
    ASSERT_EQ(bench.Relay.Sends.size(), 1u);
    // The cast throws if the content has another type, which fails the test before the fields are
    // read.
    const auto ready = std::any_cast<std::shared_ptr<Payloads::PlayerReadyData>>(bench.Relay.Sends[0].Content);
    EXPECT_EQ(bench.Relay.Sends[0].Code, Payloads::PlayerReadyData::Code);
    EXPECT_EQ(ready->PlayerId, Self);
    EXPECT_EQ(ready->Team, 0);
    EXPECT_EQ(ready->Nick, "me");
    EXPECT_EQ(ready->Rating, 1200);
    EXPECT_EQ(ready->RatingMax, 0);
    EXPECT_EQ(ready->CastleLevel, 2);
    EXPECT_EQ(ready->PhotonUserId, "1");
    EXPECT_TRUE(ready->IsHost);
    EXPECT_FALSE(ready->IsBot);
    EXPECT_EQ(bench.Controller->Hearts(), 3);
}

// Follows the same start in three variants and compares the heard events, frame by frame, with the
// expected list.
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
        // The fresh context installed at the top is per test, so each pass of the loop makes its
        // own to keep streams and screens of one case out of the next.
        Platform::ClientContext client;
        Platform::ClientContext::Scope scope(client);
        ClientBench bench(WithIntro(c.skip));
        bench.Frames(1);
        // Ending the battle before the teams are ready must suppress the whole intro, not just its
        // window.
        if (c.finishedBefore) bench.BattleEnd();
        // As the game controller does it: inside a frame.
        OnceTick seat([&] { bench.SeatBoth(); });
        bench.Driver.AddTickable(seat);
        // This frame seats both players and raises TeamsReady. The intro must not have started
        // yet, because the controller waits for the end of the following frame.
        bench.Frames(1);
        EXPECT_FALSE(bench.Has("StartIntro"));
        bench.Frames(2);
        // The tickable is a local declared after the bench and so is destroyed before it; it has
        // to leave the driver first.
        bench.Driver.RemoveTickable(seat);
        // Only this case has a window to close. Four frames have run by now, so the finish it
        // triggers is heard as "@4".
        if (!c.skip && !c.finishedBefore) {
            EXPECT_EQ(bench.OpenedOf(ScreenType::BattleIntro).size(), 1u);
            EXPECT_FALSE(bench.Has("FinishIntro"));
            ASSERT_TRUE(bench.CloseIntro());
        }
        EXPECT_EQ(bench.Heard, c.heard);
        // The splash closes exactly once when the intro starts, and stays open when the battle
        // ended first.
        const bool splashClosed = std::count(bench.Closed.begin(), bench.Closed.end(), ScreenType::LoadingSplashScreen) == 1;
        EXPECT_EQ(splashClosed, !c.finishedBefore);
    }
}

// Plays a win and two rounds not won, starting from 3 hearts: the win keeps 3, then 2 and 1
// remain.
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
        // Hearts and popup are updated within this call, so they can be checked without advancing
        // time.
        bench.RoundEnd(steps[r].won);
        EXPECT_EQ(bench.Controller->Hearts(), steps[r].hearts);
        const RoundWindowContext& popup = bench.RoundPopup(r);
        EXPECT_EQ(popup.Mode, steps[r].mode);
        EXPECT_EQ(popup.RoundNum, static_cast<std::int32_t>(r) + 1);
        // A victory popup is created without hearts, so there is nothing to compare for it.
        if (!steps[r].won) {
            EXPECT_EQ(popup.Hearts, steps[r].hearts);
        }
        // Longer than the popup's minimum wait. The next pass's round start then settles this
        // round's wait before its round end replaces it, so nothing is rejected.
        bench.Seconds(3.0f);
    }
}

// Separates the two conditions for closing the round popup: first the time is up but the round
// start is missing, then the round start is there but the time is not up.
TEST(ClientController, TheRoundPopupClosesOnTheOwnNextRoundStartAndItsPauseThenTheSummonsFollow) {
    ClientBench bench;
    bench.SeatBoth();
    bench.Frames(2);
    bench.RoundStart(Self, 0);
    bench.RoundEnd(false);
    // The copy shares its state with the promise the window holds, so it shows when the controller
    // settles it.
    const auto first = *bench.RoundPopup(0).ReadyToClosing;
    // The other player's round start is not this client's.
    bench.RoundStart(Other, 1);
    // Three seconds are well past the minimum wait, so only the missing own round start can still
    // hold the popup.
    bench.Seconds(3.0f);
    EXPECT_TRUE(first.IsPending());
    bench.RoundStart(Self, 1);
    EXPECT_TRUE(first.IsResolved());
    // The summons popup comes after the 0.4 s fade: not yet at 0.3 s, open at 0.5 s.
    bench.Seconds(0.3f);
    EXPECT_TRUE(bench.OpenedOf(ScreenType::BonusCards).empty());
    bench.Seconds(0.2f);
    EXPECT_EQ(bench.OpenedOf(ScreenType::BonusCards).size(), 1u);

    // With the next round at once: 1 s of the round's end popup, + 0.7 s pause - 0.4 s fade.
    bench.RoundEnd(true);
    const auto second = *bench.RoundPopup(1).ReadyToClosing;
    bench.RoundStart(Self, 2);
    // The wait here is 1.3 s, so the two checks, at 1.2 s and at 1.4 s, lie on either side of it.
    bench.Seconds(1.2f);
    EXPECT_TRUE(second.IsPending());
    bench.Seconds(0.2f);
    EXPECT_TRUE(second.IsResolved());
}

// Two round ends follow each other with no round start between them, so the first popup's wait can
// never be met and has to be dropped.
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
    const auto exceptions = bench.Log.Texts(Platform::LogLevel::Exception);
    // One dropped wait gives one log entry, although the rejection passes through every step of
    // the chain.
    ASSERT_EQ(exceptions.size(), 1u);
    EXPECT_NE(exceptions[0].find("the popups between rounds ended"), std::string::npos);
    // The old chain shows no summons; the new one goes on with the next round start.
    bench.RoundStart(Self, 1);
    // The round start arrives first, then the time covers the minimum wait and the fade, so the
    // second chain reaches its summons popup. A total of one shows that the first chain opened
    // none.
    bench.Seconds(3.0f);
    EXPECT_TRUE(second.IsResolved());
    EXPECT_EQ(bench.OpenedOf(ScreenType::BonusCards).size(), 1u);
}

// After the last round no further round start comes, so the result popup stays up for as long as
// the time runs.
TEST(ClientController, TheLastRoundsPopupNeverClosesByItselfAndNothingFollowsTheBattlesEnd) {
    ClientBench bench;
    bench.SeatBoth();
    bench.Frames(2);
    bench.RoundStart(Self, 2);
    bench.RoundEnd(false);
    bench.BattleEnd();
    // Far beyond any wait in the chain, which shows that the popup doesn't close on time alone.
    bench.Seconds(20.0f);
    EXPECT_TRUE(bench.RoundPopup(0).ReadyToClosing->IsPending());
    EXPECT_TRUE(bench.OpenedOf(ScreenType::BonusCards).empty());
    // The battle's result windows are free to follow: a later round end opens nothing either.
    bench.RoundEnd(false);
    EXPECT_EQ(bench.OpenedOf(ScreenType::RoundPopup).size(), 1u);
    // The late round end returns before it touches the old wait, so nothing is rejected and
    // nothing is logged.
    EXPECT_TRUE(bench.Log.Texts(Platform::LogLevel::Exception).empty());
}

// Covers each branch that computes the two numbers, and both ways a mortal row can be missing.
TEST(ClientController, TheSummonsPopupShowsTheRoundsNumbersInEachKindOfFight) {
    struct Case {
        const char* name;
        Testing::ClientBenchOptions options;
        bool won;
        ScreenType screen;
        std::int32_t base;
        std::int32_t extra;
        std::size_t warnings;
    };
    // Each row is a round index and its units. The mortal tutorial case is given these rows too
    // but expects 6 and 2, because its numbers come from the tutorial phase; the rows would give 2
    // and 5.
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
        // Two rounds are played so that the cases with missing rows fail to find them twice, while
        // one warning is expected.
        for (std::int32_t r = 0; r < 2; ++r) {
            bench.RoundStart(Self, r);
            bench.RoundEnd(c.won);
            // Starting the next round at once leaves only the time to wait for: 1.3 s and the 0.4
            // s fade fit into the 2 s below.
            bench.RoundStart(Self, r + 1);
            bench.Seconds(2.0f);
        }
        const auto popups = bench.OpenedOf(c.screen);
        // Neither popup has been closed, so the second round's chain did not wait for the first
        // round's window.
        ASSERT_EQ(popups.size(), 2u);
        const auto& first = std::any_cast<const BonusCardsWindowContext&>(popups[0]->Context);
        // The popup after round 0 announces the second round.
        EXPECT_EQ(first.RoundNum, 2);
        EXPECT_EQ(first.BaseValue, c.base);
        EXPECT_EQ(first.ExtraValue, c.extra);
        // Once per battle, however many rounds lack their rows.
        const auto warnings = bench.Log.Texts(Platform::LogLevel::Warning);
        EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                                [](const std::string& t) { return t.find("summons popup") != std::string::npos; }),
                  static_cast<std::ptrdiff_t>(c.warnings));
        // The popup's close lets the chain go on.
        EXPECT_TRUE(bench.Controller->PopupChain().IsPending());
        // The tail belongs to the second round's chain by now. Closing the first popup leaves it
        // pending, and only closing the second one resolves it.
        first.OnAfterClose();
        EXPECT_TRUE(bench.Controller->PopupChain().IsPending());
        std::any_cast<const BonusCardsWindowContext&>(popups[1]->Context).OnAfterClose();
        EXPECT_TRUE(bench.Controller->PopupChain().IsResolved());
    }
}

// Requests the turn popup while the round popup is still waiting and checks that it comes last.
TEST(ClientController, ATurnPopupWaitsForThePopupsOfTheRoundEnd) {
    ClientBench bench;
    bench.SeatBoth();
    bench.Frames(2);
    bench.RoundStart(Self, 0);
    bench.RoundEnd(true);
    bench.AddTurnPopup(Modules::UI::StateRole::Active);
    bench.RoundStart(Self, 1);
    // Enough time for the round popup to go and the summons popup to open. That one is still open,
    // so the turn popup has to be held back.
    bench.Seconds(3.0f);
    EXPECT_TRUE(bench.OpenedOf(ScreenType::YourTurn).empty());
    std::any_cast<const BonusCardsWindowContext&>(bench.OpenedOf(ScreenType::BonusCards).at(0)->Context).OnAfterClose();
    // The turn popup opens within the close callback itself, with no frame in between.
    EXPECT_EQ(bench.OpenedOf(ScreenType::YourTurn).size(), 1u);
    // The popup lasts 1 s plus 0.5 s of fade out: still open after 1.4 s, closed by 1.6 s.
    bench.Seconds(1.4f);
    EXPECT_TRUE(std::find(bench.Closed.begin(), bench.Closed.end(), ScreenType::YourTurn) == bench.Closed.end());
    bench.Seconds(0.2f);
    EXPECT_TRUE(std::find(bench.Closed.begin(), bench.Closed.end(), ScreenType::YourTurn) != bench.Closed.end());
    EXPECT_TRUE(bench.Controller->PopupChain().IsResolved());
}

// Lets the timer run out with a player missing and with everyone present, then checks the two
// events that must stop it.
TEST(ClientController, TheFallbackFiresOnceWithoutAnOwnRoundStartAndChoosesByTheMissingPlayers) {
    struct Case {
        const char* name;
        bool bothSeated;
        bool ownRoundStarts;
        bool battleEnds;
        std::vector<std::string> heard;
    };
    // Frames count from 0, so the 300th is 299, and the one-second delay adds 60 frames to reach
    // 359. The two master events are heard one frame later, in the reverse of the order the
    // controller raises them, so the list fixes the order of delivery.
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
            // With one player present and two seats in the room, the fallback has to choose the
            // bot fight.
            bench.Seat(Self);
        }
        bench.Frames(2);
        if (c.ownRoundStarts) bench.RoundStart(Self, 0);
        if (c.battleEnds) bench.BattleEnd();
        // Together with the two frames above this makes 300, just enough for the timer to run out.
        bench.Frames(298);
        EXPECT_EQ(bench.Has("MatchingCancel"), !c.ownRoundStarts && !c.battleEnds);
        // Leaves time for the delayed follow-up to finish, and would show the fallback firing a
        // second time.
        bench.Seconds(10.0f);
        EXPECT_EQ(bench.Heard, c.heard);
        const bool fired = !c.ownRoundStarts && !c.battleEnds;
        const auto infos = bench.Log.Texts(Platform::LogLevel::Info);
        EXPECT_EQ(std::count(infos.begin(), infos.end(), "Fallback timer complete!"), fired ? 1 : 0);
        if (c.bothSeated && fired) {
            // The offline restart makes bots of the others only; the client's own player stays a
            // human.
            EXPECT_FALSE(bench.Manager.GetPlayer(Self)->IsBot);
            EXPECT_TRUE(bench.Manager.GetPlayer(Other)->IsBot);
            EXPECT_EQ(bench.OpenedOf(ScreenType::BattleUpdate).size(), 1u);
            // The waiting overlay is opened once and closed once, so it does not stay over the
            // restarted battle.
            EXPECT_EQ(std::count(bench.Closed.begin(), bench.Closed.end(), ScreenType::BattleUpdate), 1);
        }
    }
}

// The pointer is down for one frame and released by hand for the next. One touch, heard in frame
// 0, shows that the second frame adds none.
TEST(ClientController, APrimaryPointerDownIsABaseScreenTouch) {
    ClientBench bench;
    Platform::Engine::Input::Pointer().MouseButtonDown = true;
    bench.Frames(1);
    Platform::Engine::Input::Pointer().MouseButtonDown = false;
    bench.Frames(1);
    const auto names = bench.HeardNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "BaseScreenTouch"), 1);
    EXPECT_EQ(std::count(bench.Heard.begin(), bench.Heard.end(), "BaseScreenTouch @0"), 1);
}

}  // namespace
}  // namespace ORV::Battle::Controllers
