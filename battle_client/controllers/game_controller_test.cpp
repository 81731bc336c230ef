/*
 * Runs duel and co-op battles on a ControllerBench and judges the controller by what comes out of
 * it: messages to the players, fight commands, player flags and logged warnings. A test gathers
 * the players, ends the intro, then plays rounds or delivers messages and pumps them before
 * looking at the result. A master bench judges the rounds itself, while a guest bench is fed the
 * master's messages. Table tests build a new client context and bench for each row, so rows share
 * no state.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle/controllers/teams.h"
#include "battle/payloads/master_payloads.h"
#include "battle/payloads/shared_state.h"
#include "battle_client/controllers/coop_game_controller.h"
#include "battle_client/controllers/testing/controller_bench.h"
#include "platform/context/fresh_context_per_test.h"
#include "core/events/streams.h"
#include "platform/log/log_capture.h"

namespace ORV::Battle::Controllers {
namespace {

[[maybe_unused]] const bool installed = Platform::Testing::InstallFreshContextPerTest();

using Logic::WinnerType;
using Payloads::PlayerBattleFinishData;
using Payloads::PlayerEndRoundData;
using Payloads::PlayerPickedData;
using Payloads::PlayerStartRoundData;
using Testing::ControllerBench;

// Hit points at a round's end and at full, in the order PlayRound takes them. With the full values
// left at 100 the points read as percentages: {100, 50} is 100 % against 50 %.
struct Castles {
    std::int32_t Own = 0;
    std::int32_t Other = 0;
    std::int32_t OwnFull = 100;
    std::int32_t OtherFull = 100;
};

// The outcomes fit a draw counting as a won round for both sides. With two wins needed, a draw and
// a Blue round give 2 to 1, so Blue wins; two draws give 2 to 2, so nobody does.
TEST(GameControllerJudging, RoundsAndTheBattleEndAsTheCastlesSay) {
    struct Case {
        std::string name;
        std::int32_t winRounds;
        std::int32_t maxRounds;
        std::vector<Castles> rounds;
        std::vector<WinnerType> history;
        WinnerType battle;
    };
    using enum WinnerType;
    // The last three rows turn on percentages: 1 of 150 is 0.67 %, floored to 0 and equal to 0 of
    // 150; a full value of 0 makes 10 points count 0 %; 20 % against 90 % goes to Red. With one
    // win needed, a single drawn round ends the battle.
    const std::vector<Case> cases = {
        {"a draw then a blue win ends after two rounds, Blue winning", 2, 3, {{100, 100}, {100, 50}}, {Nobody, Blue}, Blue},
        {"two draws end the battle with nobody", 2, 3, {{100, 100}, {80, 80}}, {Nobody, Nobody}, Nobody},
        {"the round cap ends it; equal wins give nobody", 3, 2, {{100, 50}, {50, 100}}, {Blue, Red}, Nobody},
        {"a floored percentage: 1 of 150 ties a destroyed castle", 1, 3, {{1, 0, 150, 150}}, {Nobody}, Nobody},
        {"a full castle of 0 counts 0 %", 1, 3, {{10, 0, 0, 100}}, {Nobody}, Nobody},
        {"the red side wins by percentage", 1, 3, {{20, 90, 100, 100}}, {Red}, Red},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the bench, so the context and its scope are destroyed after it and cover
        // the bench's whole life.
        Platform::ClientContext context;
        Platform::ClientContext::Scope scope(context);
        auto options = Testing::DuelBench(1);
        options.WinRounds = c.winRounds;
        options.MaxRounds = c.maxRounds;
        ControllerBench bench(options);
        bench.Gather();
        bench.FinishIntro();
        for (const auto& round : c.rounds) bench.PlayRound(round.Own, round.Other, round.OwnFull, round.OtherFull);
        const auto finishes = bench.Sent<PlayerBattleFinishData>();
        // An ASSERT because finishes[0] is read next, which would be undefined on an empty list.
        ASSERT_EQ(finishes.size(), 2u);  // one per player
        EXPECT_EQ(finishes[0]->RoundHistory, c.history);
        EXPECT_EQ(finishes[0]->BattleWinnerType, c.battle);
        // Two players make two messages a round, so a two-round row expects 4 of each. More starts
        // than that would mean a round opened after the battle was decided.
        EXPECT_EQ(bench.Sent<PlayerEndRoundData>().size(), 2 * c.rounds.size());
        EXPECT_EQ(bench.Sent<PlayerStartRoundData>().size(), 2 * c.rounds.size());
        EXPECT_FALSE(bench.Controller->IsActivated());
        EXPECT_EQ(bench.Commands, (std::vector<std::string>{"fightStarted", "fightFinish"}));
    }
}

// The duel's second seat, on a client the relay does not name master.
Testing::BenchOptions GuestBench() {
    auto o = Testing::DuelBench(2);
    o.Master = false;
    return o;
}

// The guest's players gathered and its own start of `round` taken from the master.
void GuestInRound(ControllerBench& b, std::int32_t round) {
    b.Gather();
    // The start is addressed to the guest's own seat, player 2, and reaches the controller with
    // the Pump that follows.
    b.Deliver(157, PlayerStartRoundData::Create(2, round, false, {}));
    b.Pump();
}

// In these rows IsRoundPrepareFinishSubscribed is read as the sign that the preparation has ended,
// and IsPrepareTimerArmed as the sign that it is still counting down.
TEST(GameControllerEdges, PreparationIntroAndActivation) {
    struct Case {
        std::string name;
        Testing::BenchOptions options;
        std::function<void(ControllerBench&)> act;
        std::function<void(ControllerBench&)> expect;
    };
    const std::vector<Case> cases = {
        {"FightNotReady after both pressed ready is ignored", Testing::DuelBench(1),
         [](ControllerBench& b) {
             b.Gather();
             b.FinishIntro();
             // Both ready messages go through one pump, which completes the preparation. Player
             // 2's withdrawal comes in the next pump, too late to clear its flag.
             b.Deliver(155, std::int32_t{1});
             b.Deliver(155, std::int32_t{2});
             b.Pump();
             b.Deliver(3, std::int32_t{2});
             b.Pump();
         },
         [](ControllerBench& b) {
             EXPECT_TRUE(b.PlayerOf(2).IsReadyForFight);
             EXPECT_TRUE(b.Controller->IsRoundPrepareFinishSubscribed());
         }},
        {"FightNotReady before the other is ready withdraws", Testing::DuelBench(1),
         [](ControllerBench& b) {
             b.Gather();
             b.FinishIntro();
             // One at a time: the hub hands the master's channel over before the global one.
             b.Deliver(155, std::int32_t{2});
             b.Pump();
             b.Deliver(3, std::int32_t{2});
             b.Pump();
             // Player 1 becomes ready after player 2 has withdrawn, so at no moment are both ready
             // and the preparation stays open.
             b.Deliver(155, std::int32_t{1});
             b.Pump();
         },
         [](ControllerBench& b) {
             EXPECT_FALSE(b.PlayerOf(2).IsReadyForFight);
             EXPECT_FALSE(b.Controller->IsRoundPrepareFinishSubscribed());
         }},
        {"FinishIntro before the activation starts no round",
         GuestBench(),
         [](ControllerBench& b) {
             b.Gather();
             b.FinishIntro();
             b.Controller->Activate(nullptr);
             b.Pump();
         },
         [](ControllerBench& b) {
             EXPECT_TRUE(b.Controller->IsActivated());
             EXPECT_TRUE(b.Sent<PlayerStartRoundData>().empty());
         }},
        {"a guest follows the master's round index",
         GuestBench(),
         [](ControllerBench& b) {
             GuestInRound(b, 1);
         },
         [](ControllerBench& b) {
             EXPECT_EQ(b.Controller->RoundIndex(), 1);
             EXPECT_EQ(b.Context->Round.Index, 1);
         }},
        {"a second Activate changes nothing", Testing::DuelBench(1),
         [](ControllerBench& b) {
             b.Gather();
             b.Controller->Activate(nullptr);
             b.FinishIntro();
         },
         [](ControllerBench& b) { EXPECT_EQ(b.Sent<PlayerStartRoundData>().size(), 2u); }},
        {"a take-over after the preparation's time ran out ends the preparation at once",
         GuestBench(),
         [](ControllerBench& b) {
             GuestInRound(b, 0);
             Payloads::SharedState state;
             state.IsPreparation = true;
             // The state describes a running preparation with no time left. The end is reached
             // inside Activate itself: no pump or frame follows before the checks, and no timer is
             // armed.
             state.PrepareTimer = 0;
             b.Controller->Activate(&state);
         },
         [](ControllerBench& b) {
             EXPECT_TRUE(b.Controller->IsActivated());
             EXPECT_TRUE(b.Controller->IsRoundPrepareFinishSubscribed());
             EXPECT_FALSE(b.Controller->IsPrepareTimerArmed());
         }},
        {"the preparation ends when its time is up", Testing::DuelBench(1),
         [](ControllerBench& b) {
             b.Gather();
             b.FinishIntro();
             // A tenth of a second extra, so that rounding in the frame steps can't stop short of
             // the end.
             b.RunFor(b.Context->GetPrepareDuration(0) + 0.1);
         },
         [](ControllerBench& b) {
             EXPECT_TRUE(b.Controller->IsRoundPrepareFinishSubscribed());
             EXPECT_FALSE(b.Controller->IsPrepareTimerArmed());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Platform::ClientContext context;
        Platform::ClientContext::Scope scope(context);
        Platform::LogCapture log;
        ControllerBench bench(c.options);
        c.act(bench);
        c.expect(bench);
    }
}

// Co-op: everybody reported ready for the battle, the intro over, the first round started.
void StartCoopRound(ControllerBench& bench) {
    bench.Gather();
    // Player 1 is left out as the bench's own seat; the messages speak for the other three.
    for (std::int32_t id : {2, 3, 4}) bench.Deliver(5, id);
    bench.Pump();
    bench.RunFor(1.0 / 60.0);
    bench.FinishIntro();
}

// Flattens the pick messages to lines in the order they were sent. Comparing the full list checks
// the order of the hand-overs and also rules out extra messages.
std::vector<std::string> Picks(const ControllerBench& bench) {
    std::vector<std::string> lines;
    for (const auto& pick : bench.Sent<PlayerPickedData>()) {
        lines.push_back(std::to_string(pick->PlayerId) + (pick->IsPicked ? " picked" : " done"));
    }
    return lines;
}

// Counted from the round's start, player 1 gives up its turn at 0.9 d and player 2 gets a full d,
// up to 1.9 d, not just the 0.1 d that was left. Player 3 runs out at d, so player 4 has until 2
// d. The checks at 1.9 d + 0.1 s need d to be over one second, or the preparation would have ended
// by then.
TEST(CoopGameController, AReadyPickedPlayerHandsAFullTurnToItsTeammate) {
    ControllerBench bench(Testing::CoopBench(1));
    StartCoopRound(bench);
    auto& coop = static_cast<CoopGameController&>(*bench.Controller);
    const float d = bench.Context->GetPrepareDuration(0);
    ASSERT_EQ(bench.Sent<PlayerStartRoundData>().size(), 4u);
    EXPECT_TRUE(bench.PlayerOf(1).IsPicked);
    EXPECT_TRUE(bench.PlayerOf(3).IsPicked);
    EXPECT_FALSE(bench.PlayerOf(2).IsPicked);

    bench.RunFor(0.9 * d);
    bench.Deliver(155, std::int32_t{1});
    bench.Pump();
    EXPECT_EQ(Picks(bench), (std::vector<std::string>{"1 done", "2 picked"}));
    EXPECT_TRUE(coop.IsPickTimerArmed(2));
    // Stops 0.1 s before the end of player 2's turn, and the next 0.2 s step just past it, which
    // pins the turn's length from both sides.
    bench.RunFor(d - 0.1);
    EXPECT_TRUE(bench.PlayerOf(2).IsPicked);
    bench.RunFor(0.2);
    EXPECT_FALSE(bench.PlayerOf(2).IsPicked);
    EXPECT_TRUE(bench.PlayerOf(2).IsReadyForFight);
    // Player 3's own turn ran out at d: its teammate 4 took over then.
    EXPECT_EQ(Picks(bench), (std::vector<std::string>{"1 done", "2 picked", "3 done", "4 picked", "2 done"}));
    // The whole preparation ends at 2 d, with player 4 still on its turn.
    EXPECT_FALSE(bench.Controller->IsRoundPrepareFinishSubscribed());
    bench.RunFor(0.1 * d + 0.1);
    EXPECT_TRUE(bench.Controller->IsRoundPrepareFinishSubscribed());
    EXPECT_FALSE(coop.IsPickTimerArmed(4));
}

TEST(CoopGameController, BothTeamsPrepareAtOnceAndThePickOrderSwapsEveryRound) {
    ControllerBench bench(Testing::CoopBench(1));
    StartCoopRound(bench);
    // Lists the players whose start message says picked, skipping the first messages up to index
    // from. A round sends four starts, so 4 begins at the second round.
    auto picked = [&bench](std::size_t from) {
        std::vector<std::int32_t> ids;
        const auto starts = bench.Sent<PlayerStartRoundData>();
        for (std::size_t i = from; i < starts.size(); ++i) {
            if (starts[i]->IsPicked) ids.push_back(starts[i]->PlayerId);
        }
        return ids;
    };
    EXPECT_EQ(picked(0), (std::vector<std::int32_t>{1, 3}));
    bench.PlayRound(100, 100);
    EXPECT_EQ(bench.Controller->RoundIndex(), 1);
    EXPECT_EQ(picked(4), (std::vector<std::int32_t>{2, 4}));
}

}  // namespace
}  // namespace ORV::Battle::Controllers

namespace ORV::Battle::Controllers {
namespace {

// The master judges the finish from a round it plays and the guests take it from a message, yet
// both must mark all four players, not just their own.
TEST(CoopGameController, TheBattleFinishMarksTeammatesAndOpponents) {
    struct Case {
        std::string name;
        std::int32_t self;
        bool master;
        WinnerType winner;
        // Players 1 and 2 are Blue, 3 and 4 Red.
        std::vector<bool> winners;
    };
    const std::vector<Case> cases = {
        {"a red guest on the winning side", 3, false, WinnerType::Red, {false, false, true, true}},
        {"a red guest on the losing side", 3, false, WinnerType::Blue, {true, true, false, false}},
        {"the second blue guest", 2, false, WinnerType::Blue, {true, true, false, false}},
        {"the master", 1, true, WinnerType::Blue, {true, true, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Platform::ClientContext context;
        Platform::ClientContext::Scope scope(context);
        Platform::LogCapture log;
        auto options = Testing::CoopBench(c.self);
        options.Master = c.master;
        options.WinRounds = 1;
        ControllerBench bench(options);
        bench.Gather();
        bench.OthersReadyForBattle();
        bench.FinishIntro();
        // Every flag starts wrong, so each one the finish leaves alone shows.
        for (std::int32_t id = 1; id <= 4; ++id) bench.PlayerOf(id).IsWinner = !c.winners[static_cast<std::size_t>(id - 1)];
        if (c.master) {
            bench.PlayRound(100, 0, 100, 100);
        } else {
            // True when the own side is the winning one: player 3 is Red, so a Blue winner gives
            // false == true, which is false. This holds for Blue and Red winners; with Nobody a
            // Red player would come out as winning.
            const bool won = (bench.PlayerOf(c.self).Team == Logic::Team::Blue) == (c.winner == WinnerType::Blue);
            bench.Deliver(103, PlayerBattleFinishData::Create({c.winner}, won, "x", c.winner));
            bench.Pump();
        }
        // Stops here if the finish never ran, since the flags would then still hold their inverted
        // starting values.
        ASSERT_EQ(bench.Commands, (std::vector<std::string>{"fightStarted", "fightFinish"}));
        for (std::int32_t id = 1; id <= 4; ++id) {
            EXPECT_EQ(bench.PlayerOf(id).IsWinner, c.winners[static_cast<std::size_t>(id - 1)]) << "player " << id;
        }
    }
}

// An escape gives the battle to the side that stays: player 2 leaving makes Blue win, player 1
// leaving makes Red win. It arrives either as a delivered message with the player's id or as a UI
// event.
TEST(DuelGameController, EscapesEndTheBattleForTheOtherSide) {
    struct Case {
        std::string name;
        std::int32_t self;
        bool master;
        std::function<void(ControllerBench&)> escape;
        // The winner the finish names, and whether the own player won.
        WinnerType winner;
        bool selfWins;
        // Sent to the players (the master's finish) or delivered only here.
        std::size_t sentFinishes;
    };
    using Modules::Streams::Core::Streams;
    // The master sends its finish to both players, hence 2. A guest sends none and settles the
    // battle on its own client, hence 0.
    const std::vector<Case> cases = {
        {"an opponent's escape reaches the master", 1, true, [](ControllerBench& b) { b.Deliver(4, std::int32_t{2}); },
         WinnerType::Blue, true, 2},
        {"the master's own escape", 1, true, [](ControllerBench& b) { b.Deliver(4, std::int32_t{1}); }, WinnerType::Red,
         false, 2},
        {"an offline escape", 1, true, [](ControllerBench&) { Streams::Raise(UiEvent::OfflinePlayerEscape); },
         WinnerType::Red, false, 2},
        {"a guest's escape finishes it at once, locally", 2, false,
         [](ControllerBench&) { Streams::Raise(UiEvent::SlavePlayerEscape); }, WinnerType::Blue, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Platform::ClientContext context;
        Platform::ClientContext::Scope scope(context);
        Platform::LogCapture log;
        auto options = Testing::DuelBench(c.self);
        options.Master = c.master;
        ControllerBench bench(options);
        bench.Gather();
        bench.FinishIntro();
        c.escape(bench);
        bench.Pump();
        const auto finishes = bench.Sent<PlayerBattleFinishData>();
        ASSERT_EQ(finishes.size(), c.sentFinishes);
        for (const auto& finish : finishes) EXPECT_EQ(finish->BattleWinnerType, c.winner);
        EXPECT_EQ(bench.PlayerOf(c.self).IsWinner, c.selfWins);
        EXPECT_EQ(bench.Commands, (std::vector<std::string>{"fightStarted", "fightFinish"}));
        EXPECT_FALSE(bench.Controller->IsActivated());
    }
}

}  // namespace
}  // namespace ORV::Battle::Controllers

#include "battle/controllers/mobs_manager.h"
#include "battle/units/testing/unit_fakes.h"

namespace ORV::Battle::Controllers {
namespace {

// The message lists the surviving mobs as id and hit points. From it the guest must correct a live
// mob, drop one that the master saw die and bring back one that it had taken for dead.
TEST(GameControllerMobs, TheRoundEndBringsTheMobsToTheMastersState) {
    Platform::LogCapture log;
    auto options = Testing::DuelBench(2);
    options.Master = false;
    ControllerBench bench(options);
    bench.Gather();
    const auto card = ORV::Battle::Testing::MakeUnitCard({.Id = 4, .Hp = 80});
    // A live mob goes into both Mobs and the manager's Units, a dead one into DeadMobs alone. Ids
    // and points are set before the unit is moved into the arena, after which it is reached
    // through its handle.
    auto mob = [&](std::int32_t uniqId, std::int32_t hp, bool dead) {
        ORV::Battle::Testing::UnitParts parts;
        auto unit = ORV::Battle::Testing::MakeUnit(*card, nullptr, &parts);
        parts.View->UniqId = uniqId;
        unit->UniqId = uniqId;
        unit->Hp = hp;
        const auto handle = bench.Manager.Arena.Add(std::move(unit));
        (dead ? bench.Mobs.DeadMobs : bench.Mobs.Mobs).push_back(handle);
        if (!dead) bench.Manager.Units.push_back(handle);
        return handle;
    };
    const auto hurt = mob(1, 50, false);
    const auto gone = mob(2, 40, false);
    const auto back = mob(3, 0, true);
    mob(4, 0, true);
    // The master saw mob 1 at 30, mob 2 dead, mob 3 alive at 20 and mob 4 dead.
    bench.Deliver(102, PlayerEndRoundData::Create(false, false, {WinnerType::Nobody}, {{1, 30}, {3, 20}}, 100));
    bench.Pump();
    EXPECT_EQ(bench.Mobs.Mobs, (std::vector<Logic::UnitHandle>{hurt, back}));
    // Mob 4 leaves this list although it is dead on both sides, and the removed mob 2 is not added
    // to it.
    EXPECT_TRUE(bench.Mobs.DeadMobs.empty());
    EXPECT_EQ(bench.Manager.Get(hurt)->Hp, 30);
    EXPECT_EQ(bench.Manager.Get(back)->Hp, 20);
    const auto& units = bench.Manager.Units;
    EXPECT_EQ(std::count(units.begin(), units.end(), gone), 0);
    EXPECT_EQ(std::count(units.begin(), units.end(), back), 1);
    // The warnings come in a fixed order: removal, corrected points, restoring. Mob 4 leaves no
    // line, and mob 3 gets its 20 points without a separate one.
    EXPECT_EQ(log.Texts(Platform::LogLevel::Warning),
              (std::vector<std::string>{"#mob# Remove dead mob U2", "#mob# Sync U1 hp: 50 -> 30",
                                        "#mob# Restore dead mob U3"}));
}

}  // namespace
}  // namespace ORV::Battle::Controllers
