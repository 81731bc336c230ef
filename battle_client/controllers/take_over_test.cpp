/*
 * Checks what a battle controller does when it becomes the master in mid-battle, and what it stops
 * doing when it gives that role up. The take-over tests play a guest into some moment of the
 * battle, clear the recorded sends, set the relay's master flag and call Activate with the state
 * copy, then compare the message codes sent. The hand-over tests go the other way: they reach an
 * armed timer, call Deactivate and expect silence.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle/payloads/shared_state.h"
#include "battle_client/controllers/coop_game_controller.h"
#include "battle_client/controllers/testing/controller_bench.h"
#include "platform/context/fresh_context_per_test.h"
#include "platform/log/log_capture.h"

namespace ORV::Battle::Controllers {
namespace {

[[maybe_unused]] const bool installed = Platform::Testing::InstallFreshContextPerTest();

using Logic::WinnerType;
using Testing::ControllerBench;

// Listed in the order a battle reaches them; Pause and LastPause differ only in the round history.
enum class Phase { BeforeFirstRound, Preparation, PickTurn, Fight, Pause, LastPause };

const char* Name(Phase phase) {
    switch (phase) {
        case Phase::BeforeFirstRound: return "before the first round";
        case Phase::Preparation: return "preparation";
        case Phase::PickTurn: return "pick turn";
        case Phase::Fight: return "fight";
        case Phase::Pause: return "the pause after a round";
        default: return "the pause after the last round";
    }
}

// Keeps order and repeats, so a comparison with {end, end} checks that exactly two messages were
// sent and no others.
std::vector<std::int32_t> Codes(const ControllerBench& bench) {
    std::vector<std::int32_t> codes;
    for (const auto& sent : bench.Relay.Sends) codes.push_back(sent.Code);
    return codes;
}

// A guest that followed the master's messages up to the phase, and the state it kept of them.
Payloads::SharedState FollowTo(ControllerBench& bench, Phase phase) {
    // Each phase builds on the steps before it, so there is one path with a return at the phase
    // asked for. Bench and state must change together, or the copy no longer matches what the
    // guest was told.
    bench.Gather();
    bench.FinishIntro();
    Payloads::SharedState state;
    for (const auto& seat : bench.Options.Seats) {
        state.States.emplace_back();
        state.States.back().PlayerId = seat.Id;
    }
    if (phase == Phase::BeforeFirstRound) return state;
    for (const auto& seat : bench.Options.Seats) {
        // In a duel both seats start as picked; in co-op only the seats of order 0 do.
        const bool picked = bench.Options.Mode == Logic::FightMode::Duel || seat.Order == 0;
        bench.Deliver(157, Payloads::PlayerStartRoundData::Create(seat.Id, 0, picked, {}));
    }
    bench.Pump();
    state.IsPreparation = true;
    state.PrepareTimer = 5.0f;
    // Only the copy records this ready. No ready message reaches the guest, so the new master can
    // learn of it only from the state passed to Activate.
    if (phase == Phase::PickTurn) state.States[0].IsReadyForFight = true;
    if (phase == Phase::Preparation || phase == Phase::PickTurn) return state;
    bench.Deliver(151);
    bench.Pump();
    bench.FightStarts();
    state.IsPreparation = false;
    state.PrepareTimer = 0;
    state.WaitForRoundFinish = true;
    state.TotalFightFrames = bench.Controller->TotalFightFrames();
    if (phase == Phase::Fight) return state;
    state.WaitForRoundFinish = false;
    // One Blue win leaves the battle open and two decide it, so the Pause rows expect a new round
    // and the LastPause rows a finish. The second win exists only in the history; no second round
    // is played.
    const std::vector<WinnerType> history =
        phase == Phase::Pause ? std::vector<WinnerType>{WinnerType::Blue}
                              : std::vector<WinnerType>{WinnerType::Blue, WinnerType::Blue};
    // The index of the round just finished: one entry gives 0, two give 1. After the take-over the
    // rows expect 1 and 2, one higher in both cases.
    state.RoundIndex = static_cast<std::int32_t>(history.size()) - 1;
    state.RoundHistory = history;
    bench.Deliver(102, Payloads::PlayerEndRoundData::Create(false, true, history, {}, 100));
    bench.Pump();
    return state;
}

struct Expected {
    std::int32_t roundIndex;
    bool prepareArmed;
    bool roundEndArmed;
    // Codes sent at the take-over, then after `next`.
    std::vector<std::int32_t> atOnce;
    std::function<void(ControllerBench&)> next;
    std::vector<std::int32_t> afterNext;
    bool battleEnds;
};

TEST(TakeOver, TheNewMasterGoesOnFromWhereTheOldOneStopped) {
    const std::int32_t start = Payloads::PlayerStartRoundData::Code;
    const std::int32_t finish = Payloads::PlayerBattleFinishData::Code;
    const std::int32_t end = Payloads::PlayerEndRoundData::Code;
    const std::int32_t preparationOver = 151;
    const std::int32_t pick = Payloads::PlayerPickedData::Code;
    auto nothing = [](ControllerBench&) {};
    // Just over the 5.0 seconds that FollowTo puts in the copy's PrepareTimer, so a timer resumed
    // from it has run out.
    auto prepTimeRunsOut = [](ControllerBench& b) { b.RunFor(5.1); };
    auto selfReady = [](ControllerBench& b) {
        b.Deliver(155, std::int32_t{b.Options.SelfId});
        b.Pump();
    };
    auto lastFrame = [](ControllerBench& b) { b.FightEnds(100, 50); };
    struct Row {
        Logic::FightMode mode;
        Phase phase;
        Expected expected;
    };
    using enum Phase;
    // The start, finish and end codes go out once per seat, so twice in a duel and four times in
    // co-op, while preparationOver and pick go out once. In the duel's Pause row the copy has
    // RoundIndex 0 and one Blue win: the new master moves to round 1, sends two starts and arms
    // the preparation timer.
    const std::vector<Row> rows = {
        {Logic::FightMode::Duel, BeforeFirstRound, {0, true, false, {start, start}, nothing, {}, false}},
        {Logic::FightMode::Duel, Preparation, {0, true, false, {}, prepTimeRunsOut, {preparationOver}, false}},
        // The other player was ready already: the own ready ends the preparation.
        {Logic::FightMode::Duel, PickTurn, {0, true, false, {}, selfReady, {preparationOver}, false}},
        {Logic::FightMode::Duel, Fight, {0, false, true, {}, lastFrame, {end, end}, false}},
        {Logic::FightMode::Duel, Pause, {1, true, false, {start, start}, nothing, {}, false}},
        {Logic::FightMode::Duel, LastPause, {2, false, false, {finish, finish}, nothing, {}, true}},
        {Logic::FightMode::Coop, BeforeFirstRound, {0, true, false, {start, start, start, start}, nothing, {}, false}},
        {Logic::FightMode::Coop, Preparation, {0, true, false, {}, prepTimeRunsOut, {preparationOver}, false}},
        // The own (second-order) seat's ready hands nothing on: its teammate was ready.
        {Logic::FightMode::Coop, PickTurn, {0, true, false, {}, selfReady, {pick}, false}},
        {Logic::FightMode::Coop, Fight, {0, false, true, {}, lastFrame, {end, end, end, end}, false}},
        {Logic::FightMode::Coop, Pause, {1, true, false, {start, start, start, start}, nothing, {}, false}},
        {Logic::FightMode::Coop, LastPause, {2, false, false, {finish, finish, finish, finish}, nothing, {}, true}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.mode == Logic::FightMode::Duel ? "duel, " : "co-op, ") + Name(row.phase));
        // Declared before the scope and the bench, so it is destroyed after them and the bench is
        // torn down while this row's context is still in place.
        Platform::ClientContext context;
        Platform::ClientContext::Scope scope(context);
        Platform::LogCapture log;
        auto options = row.mode == Logic::FightMode::Duel ? Testing::DuelBench(2) : Testing::CoopBench(2);
        options.Master = false;
        ControllerBench bench(options);
        const Payloads::SharedState state = FollowTo(bench, row.phase);
        // Drops what was sent while following, so that only the take-over is counted. The master
        // flag is set before Activate because the controller has to act as master from that call
        // on.
        bench.Relay.Clear();
        bench.Relay.Master = true;
        bench.Controller->Activate(&state);
        bench.Pump();
        const Expected& e = row.expected;
        EXPECT_EQ(bench.Controller->RoundIndex(), e.roundIndex);
        EXPECT_EQ(bench.Controller->IsPrepareTimerArmed(), e.prepareArmed);
        EXPECT_EQ(bench.Controller->IsRoundPrepareFinishSubscribed(), e.roundEndArmed);
        EXPECT_EQ(Codes(bench), e.atOnce);
        EXPECT_EQ(bench.Controller->IsActivated(), !e.battleEnds);
        bench.Relay.Clear();
        e.next(bench);
        EXPECT_EQ(Codes(bench), e.afterNext);
    }
}

// The master fell silent before its battle start reached anyone: the intro never ran, and the
// new master (an offline restart's, every other seat a bot) starts the battle itself, once.
TEST(TakeOver, ATakeOverBeforeTheBattlesStartStartsItOnce) {
    const std::int32_t started = Payloads::PlayerStartBattleData::Code;
    for (const auto mode : {Logic::FightMode::Duel, Logic::FightMode::Coop}) {
        SCOPED_TRACE(mode == Logic::FightMode::Duel ? "duel" : "co-op");
        Platform::ClientContext context;
        Platform::ClientContext::Scope scope(context);
        Platform::LogCapture log;
        auto options = mode == Logic::FightMode::Duel ? Testing::DuelBench(2) : Testing::CoopBench(2);
        options.Master = false;
        ControllerBench bench(options);
        bench.Gather();
        for (const auto& player : bench.Manager.Players) player->IsBot = player->PlayerId != options.SelfId;
        bench.Relay.Clear();
        bench.Relay.Master = true;
        const Payloads::SharedState empty;
        bench.Controller->Activate(&empty);
        bench.Pump();
        bench.RunFor(1.0 / 60.0);
        EXPECT_EQ(Codes(bench), std::vector<std::int32_t>(bench.Manager.Players.size(), started));
        bench.Relay.Clear();
        // The same empty copy is handed over again, so silence here shows that the controller
        // itself remembers having started the battle.
        bench.Controller->Activate(&empty);
        bench.RunFor(1.0 / 60.0);
        EXPECT_TRUE(bench.Relay.Sends.empty());
    }
}

TEST(TakeOver, AFormerCoopMasterSendsNothingAfterDeactivate) {
    ControllerBench bench(Testing::CoopBench(1));
    bench.Gather();
    for (std::int32_t id : {2, 3, 4}) bench.Deliver(5, id);
    bench.Pump();
    bench.RunFor(1.0 / 60.0);
    bench.FinishIntro();
    auto& coop = static_cast<CoopGameController&>(*bench.Controller);
    // If no timer were armed, the checks after Deactivate would pass without proving anything, so
    // the test stops here.
    ASSERT_TRUE(coop.IsPickTimerArmed(1));
    bench.Controller->Deactivate();
    EXPECT_FALSE(coop.IsPickTimerArmed(1));
    EXPECT_FALSE(coop.IsPickTimerArmed(3));
    EXPECT_FALSE(bench.Controller->IsPrepareTimerArmed());
    bench.Relay.Clear();
    // Three whole preparation times of round 0, so that a preparation timer left running would
    // have run out and shown up as a send.
    bench.RunFor(3 * bench.Context->GetPrepareDuration(0));
    EXPECT_TRUE(bench.Relay.Sends.empty());
}

TEST(TakeOver, AMasterThatLeftInThePauseStartsNoRoundOnItsOwn) {
    auto options = Testing::DuelBench(1);
    ControllerBench bench(options);
    bench.Gather();
    bench.FinishIntro();
    for (std::int32_t id : {1, 2}) bench.Deliver(155, id);
    bench.Pump();
    bench.FightStarts();
    bench.FightEnds(100, 50);
    ASSERT_TRUE(bench.Controller->IsRoundPauseArmed());
    bench.Controller->Deactivate();
    EXPECT_FALSE(bench.Controller->IsRoundPauseArmed());
    bench.Relay.Clear();
    bench.RunFor(1.0);
    EXPECT_TRUE(bench.Relay.Sends.empty());
    // The index would be 1 if the pause had gone on into the next round.
    EXPECT_EQ(bench.Controller->RoundIndex(), 0);
}

TEST(TakeOver, ACastleThatFellBeforeTheTakeOverEndsTheRoundAtOnce) {
    Platform::LogCapture log;
    auto options = Testing::DuelBench(2);
    options.Master = false;
    ControllerBench bench(options);
    const Payloads::SharedState state = FollowTo(bench, Phase::Fight);
    // The opponent's castle drops to 0 while the controller is still a guest, and FightEnds is not
    // called. No later health change announces the fall, so the take-over itself has to notice it.
    bench.Player->FullCastleHp.Value(100);
    bench.Player->CastleHp.Value(100);
    bench.Player->FullOpponentCastleHp.Value(100);
    bench.Player->OpponentCastleHp.Value(0);
    bench.Relay.Clear();
    bench.Relay.Master = true;
    bench.Controller->Activate(&state);
    bench.Pump();
    const std::int32_t end = Payloads::PlayerEndRoundData::Code;
    EXPECT_EQ(Codes(bench), (std::vector<std::int32_t>{end, end}));
}

TEST(TakeOver, AFightTakenOverKeepsItsStartWhenTheCopyHasNone) {
    Platform::LogCapture log;
    // 0 stands for a copy without a start time, so the 1234 already in the context must survive;
    // with 4321 the copy wins.
    for (const std::int32_t copied : {0, 4321}) {
        SCOPED_TRACE(copied);
        auto options = Testing::DuelBench(2);
        options.Master = false;
        ControllerBench bench(options);
        Payloads::SharedState state = FollowTo(bench, Phase::Fight);
        bench.Context->StartRoundFightTime = 1234;
        state.StartRoundFightTime = copied;
        bench.Relay.Master = true;
        bench.Controller->Activate(&state);
        // Read straight after Activate, without a pump, so the start time has to be settled inside
        // that call.
        EXPECT_EQ(bench.Context->StartRoundFightTime, copied == 0 ? 1234 : copied);
    }
}

}  // namespace
}  // namespace ORV::Battle::Controllers
