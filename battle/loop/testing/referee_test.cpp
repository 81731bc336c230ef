/*
 * Checks the referee's two halves separately. Fights are run for real in a LoopField up to a
 * chosen clock time and then judged once, while preparation is driven by passing times in
 * milliseconds to StartRound, OnFightReady and Tick, so no test waits. The battle's end is tested
 * from recorded verdicts alone. Each referee here is built with two wins needed and a cap of three
 * rounds.
 */
#include "battle/loop/testing/referee.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "battle/controllers/battle_manager.h"
#include "battle/controllers/teams.h"
#include "battle/logic/testing/battle_fixtures.h"
#include "battle/loop/testing/loop_field.h"
#include "battle/players/player_factory.h"

namespace ORV::Battle::Testing {
namespace {

using Logic::Team;
using Logic::WinnerType;

// Castle hit points and the moment of judging select the outcome. At 500 ms the clock has reached
// frame 29, before the hit at 32, so the castles are still level; at 1000 ms it has reached 59,
// and Red's castle has been hit.
TEST(Referee, JudgesCastleTimeAndAbort) {
    struct Case {
        const char* Name;
        std::int32_t RedHp;
        std::int32_t BlueHp;
        std::int32_t ClockMs;
        bool Aborted;
        // When false, the three expectations below are not looked at.
        bool Ends;
        RoundEndReason Reason = RoundEndReason::TimeLimit;
        WinnerType Winner = WinnerType::Nobody;
        std::int32_t LastFrame = 0;  // -1: the frame the clock reached
    };
    // A Blue fighter by Red's castle hits it at frame 32; the fight lasts 3599 frames, and the
    // master judges after a tick, at whatever frame the clock took it to.
    const Case cases[] = {
        {"a castle falls", 10, 100, 1000, false, true, RoundEndReason::CastleDown, WinnerType::Blue, 32},
        {"nothing yet", 100, 100, 1000, false, false},
        {"an abort: the fuller castle wins", 100, 100, 1000, true, true, RoundEndReason::Abort, WinnerType::Blue, 59},
        {"an abort between equal castles", 100, 100, 500, true, true, RoundEndReason::Abort, WinnerType::Nobody, 29},
        {"the time is up", 1000, 1000, 61000, false, true, RoundEndReason::TimeLimit, WinnerType::Blue, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new field per case, so that damage and the clock do not carry over.
        LoopField field;
        field.Controller.SetCastle(Team::Red, c.RedHp, 100);
        field.Controller.SetCastle(Team::Blue, c.BlueHp, 100);
        const auto& still = field.Card(ServerData::CardType::Unit, 1, 10, 0);
        field.Add({.Id = 1, .Team = Team::Blue, .Cell = {7, 2}, .Card = &still});
        field.StartFight();
        field.RunTo(c.ClockMs);
        // Judge uses nothing that StartRound sets, so a bare referee will do.
        const Referee referee(2, 3);
        const auto verdict = referee.Judge(field.Controller, field.Field.Context, c.Aborted);
        // ASSERT leaves the whole test, not just this case, so later cases do not run after a
        // mismatch.
        ASSERT_EQ(verdict.has_value(), c.Ends);
        if (!verdict) continue;
        EXPECT_EQ(verdict->Reason, c.Reason);
        EXPECT_EQ(verdict->Winner, c.Winner);
        EXPECT_EQ(verdict->LastFrame, c.LastFrame < 0 ? field.Field.Context.GetActualFrame() : c.LastFrame);
    }
}

// Feeds the results straight to Record and asks for the state after the last one. Record only
// appends, so a case may go on past the round that already decided the battle.
TEST(Referee, BattleEndsOnTheWinCountOrTheRoundCap) {
    struct Case {
        const char* Name;
        std::vector<WinnerType> Rounds;
        bool Over;
        WinnerType Winner;
    };
    // Traced for "two draws": no wins plus 2 draws reaches the 2 needed, so the battle is over,
    // and 0 against 0 leaves no winner. "A draw alone" gives 0 + 1, one short.
    const Case cases[] = {
        {"one win of two", {WinnerType::Blue}, false, WinnerType::Nobody},
        {"two wins", {WinnerType::Red, WinnerType::Blue, WinnerType::Red}, true, WinnerType::Red},
        {"the cap after draws", {WinnerType::Nobody, WinnerType::Blue, WinnerType::Nobody}, true, WinnerType::Blue},
        {"the cap with equal wins", {WinnerType::Nobody, WinnerType::Blue, WinnerType::Red}, true, WinnerType::Nobody},
        {"a draw and a win", {WinnerType::Nobody, WinnerType::Blue}, true, WinnerType::Blue},
        {"two draws", {WinnerType::Nobody, WinnerType::Nobody}, true, WinnerType::Nobody},
        {"a draw alone", {WinnerType::Nobody}, false, WinnerType::Nobody},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Referee referee(2, 3);
        // Only Winner matters to the count; the frame and the reason are filler.
        for (WinnerType winner : c.Rounds) referee.Record({.LastFrame = 10, .Winner = winner, .Reason = RoundEndReason::Abort});
        EXPECT_EQ(referee.BattleOver(), c.Over);
        EXPECT_EQ(referee.BattleWinner(), c.Winner);
    }
}

TEST(Referee, JudgesByFlooredCastlePercentages) {
    // Equal hit points, unequal castles: 1 of 150 is 0 %, 1 of 100 is 1 %.
    LoopField field;
    field.Controller.SetCastle(Team::Red, 1, 100);
    field.Controller.SetCastle(Team::Blue, 1, 150);
    const auto& still = field.Card(ServerData::CardType::Unit, 1, 10, 0);
    field.Add({.Id = 1, .Team = Team::Blue, .Cell = {7, 2}, .Card = &still});
    field.StartFight();
    // Stops at frame 29, before the fighter's first hit, so both castles still have the hit points
    // set above.
    field.RunTo(500);
    // The abort flag forces a verdict while neither castle has fallen and time remains.
    const auto verdict = Referee(2, 3).Judge(field.Controller, field.Field.Context, true);
    ASSERT_TRUE(verdict.has_value());
    EXPECT_EQ(verdict->Winner, WinnerType::Red);
}

// Four seats (two in a duel) on the master, with the sample rounds.
class RefereePreparation : public testing::Test {
protected:
    // Builds a seated battle and starts round 0 at time 0, so the times in the tests count from
    // the start of the preparation. Call it first in each test: Seating, Messages and D are empty
    // or 0 until then.
    void Seat(Logic::FightMode mode) {
        Context.Fill(SampleFill(mode, 1));
        // Ids follow this order: in a duel Blue is 1 and Red 2; in co-op Blue has 1 and 2, Red 3
        // and 4.
        const std::vector<std::pair<Team, std::int32_t>> seats =
            mode == Logic::FightMode::Duel
                ? std::vector<std::pair<Team, std::int32_t>>{{Team::Blue, 0}, {Team::Red, 0}}
                : std::vector<std::pair<Team, std::int32_t>>{{Team::Blue, 0}, {Team::Blue, 1}, {Team::Red, 0}, {Team::Red, 1}};
        // Created here and not with the fixture, because the mode has to be in Context first. The
        // last argument makes player 1 the master's own seat.
        Seating.emplace(Manager, Context, Factory, nullptr, std::vector<Logic::LeagueBots>{}, 1);
        std::int32_t id = 1;
        for (const auto& [team, order] : seats) {
            Payloads::PlayerReadyData ready;
            ready.PlayerId = id++;
            ready.Team = static_cast<std::int32_t>(team);
            ready.CoopOrder = order;
            Seating->AddPlayer(ready);
        }
        // Comes after the last AddPlayer and before StartRound, which goes through the manager's
        // players.
        Seating->Init(true);
        Messages = Judge.StartRound(0, Context, Manager, *Seating, 1, Engine, 0);
        // The same conversion as the referee's own, so that D - 1 and D fall exactly on either
        // side of the deadline.
        D = static_cast<std::int32_t>(Context.GetPrepareDuration(0) * 1000.0f);
    }
    // Writes picks as short text: "1-" for player 1 losing the turn, "2+" for player 2 getting it.
    static std::vector<std::string> Names(const std::vector<std::shared_ptr<Payloads::PlayerPickedData>>& picks) {
        std::vector<std::string> names;
        for (const auto& pick : picks) names.push_back(std::to_string(pick->PlayerId) + (pick->IsPicked ? "+" : "-"));
        return names;
    }

    // Declaration order matters: Context is built with Clock, and Seating, declared after the
    // objects it is given, is destroyed before them.
    ManualBattleClock Clock;
    Logic::BattleContext Context{SampleRules(), Clock};
    Logic::BattleManager Manager;
    // The card lookup finds nothing; these tests need seats and no cards.
    Logic::PlayerFactory Factory{{}, [](std::int32_t) -> const ServerData::Cards* { return nullptr; }};
    std::optional<Logic::Teams> Seating;
    // A fixed seed, so the shops are filled from the same sequence on each run.
    Platform::Random::Generator Engine{1};
    // This is the referee object; Judge.StartRound and the like are calls on it, not on the method
    // of that name.
    Referee Judge{2, 3};
    std::vector<std::shared_ptr<Payloads::PlayerStartRoundData>> Messages;
    // One pick turn, the whole duel preparation (ms).
    std::int32_t D = 0;
};

TEST_F(RefereePreparation, DuelSetsSummonsAndCastlesAndEndsWhenBothAreReadyOrTheTimeIsUp) {
    Seat(Logic::FightMode::Duel);
    ASSERT_EQ(Messages.size(), 2u);
    for (const auto& seat : Manager.Players) EXPECT_EQ(seat->Summons.Value(), 3) << seat->PlayerId;
    EXPECT_EQ(Manager.GetPlayer(1)->CastleHp.Value(), Context.GetPlayerCastleHp(0));
    // Player 2 is on the other team from player 1, the master's seat, so it takes the opponent
    // formula.
    EXPECT_EQ(Manager.GetPlayer(2)->CastleHp.Value(), Context.GetOpponentCastleHp(0));
    EXPECT_TRUE(Judge.OnFightReady(1, 1000).empty());
    // Guards the check at 5000 below: the deadline must still be ahead there, so that only
    // readiness can end the preparation.
    ASSERT_GT(D, 5000);
    // One ready seat of two is not enough; up to D the referee keeps waiting.
    EXPECT_FALSE(Judge.PreparationOver(D - 1));
    EXPECT_TRUE(Judge.PreparationOver(D));
    Judge.OnFightReady(2, 5000);
    EXPECT_TRUE(Judge.PreparationOver(5000));

    // The next round adds the round's summons to what the result left.
    Judge.FinishRound({.LastFrame = 10, .Winner = WinnerType::Blue, .Reason = RoundEndReason::CastleDown}, 0, Context,
                      Manager);
    // Nothing was spent, so the 3 starting summons remain; the winner gets 1 more and the loser 2.
    EXPECT_EQ(Manager.GetPlayer(1)->Summons.Value(), 3 + 1);
    EXPECT_EQ(Manager.GetPlayer(2)->Summons.Value(), 3 + 2);
}

// In a bot duel the master's own seat starts a round with its league's summons and the other
// seat with the bot row's, whichever team either has: with both seats on bots (battle_sim's
// --bots all) the seat that hosts the master starts richer wherever the two rows differ.
TEST(RefereeBotDuel, TheMastersSeatGetsTheLeaguesSummonsAndTheOtherSeatTheBotRows) {
    struct Case {
        std::int32_t SelfId;
        Team SelfTeam;
    };
    // Both ids and both teams take the master's seat, so a rule tied to id 1 or to Blue would fail
    // in some case.
    const Case cases[] = {{1, Team::Blue}, {1, Team::Red}, {2, Team::Blue}, {2, Team::Red}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.SelfId) + (c.SelfTeam == Team::Blue ? " Blue" : " Red"));
        Logic::BattleRules rules = SampleRules();
        // The league rows give 6 and the bot rows start with 4, so the result shows which table a
        // seat was served from.
        for (auto& row : rules.LeagueRounds) row.StartSummons = 6;
        rules.BotRoundRewards = {{4, 2, 3}, {5, 2, 3}, {6, 2, 3}};
        ManualBattleClock clock;
        Logic::BattleContext context(rules, clock);
        Logic::BattleFill fill = SampleFill(Logic::FightMode::Duel, 1);
        // Has to be set before Fill, which hands the mode to the context.
        fill.IsBotFight = true;
        context.Fill(fill);
        Logic::BattleManager manager;
        Logic::PlayerFactory factory{{}, [](std::int32_t) -> const ServerData::Cards* { return nullptr; }};
        Logic::Teams seating(manager, context, factory, nullptr, std::vector<Logic::LeagueBots>{}, c.SelfId);
        const Team other = c.SelfTeam == Team::Blue ? Team::Red : Team::Blue;
        for (std::int32_t id : {1, 2}) {
            Payloads::PlayerReadyData ready;
            ready.PlayerId = id;
            ready.Team = static_cast<std::int32_t>(id == c.SelfId ? c.SelfTeam : other);
            seating.AddPlayer(ready);
        }
        seating.Init(true);
        Platform::Random::Generator engine{1};
        Referee referee{2, 3};
        referee.StartRound(0, context, manager, seating, c.SelfId, engine, 0);
        EXPECT_EQ(manager.GetPlayer(c.SelfId)->Summons.Value(), 6);
        // 3 - SelfId is the other player: 2 for 1, and 1 for 2.
        EXPECT_EQ(manager.GetPlayer(3 - c.SelfId)->Summons.Value(), 4);
    }
}

TEST_F(RefereePreparation, CoopHandsEachTurnToTheTeammateWithAWholeTurn) {
    Seat(Logic::FightMode::Coop);
    ASSERT_EQ(Messages.size(), 4u);
    std::vector<bool> picked;
    for (const auto& message : Messages) picked.push_back(message->IsPicked);
    // The first seat of each team begins, so the two teams pick side by side.
    EXPECT_EQ(picked, (std::vector<bool>{true, false, true, false}));

    // One second before player 1's turn would run out, so a teammate given only the remainder
    // would have 1000 ms.
    const std::int32_t late = D - 1000;
    EXPECT_EQ(Names(Judge.OnFightReady(1, late)), (std::vector<std::string>{"1-", "2+"}));
    // Red's first turn runs out: its teammate takes over; Blue's second turn is whole.
    EXPECT_EQ(Names(Judge.Tick(D)), (std::vector<std::string>{"3-", "4+"}));
    EXPECT_TRUE(Judge.Tick(late + D - 1).empty());
    // No "1+" follows, because player 1 is already ready.
    EXPECT_EQ(Names(Judge.Tick(late + D)), (std::vector<std::string>{"2-"}));
    // Player 4 still has its turn, and the overall limit of 2 * D is 1000 ms away.
    EXPECT_FALSE(Judge.PreparationOver(late + D));
    EXPECT_EQ(Names(Judge.OnFightReady(4, late + D + 1)), (std::vector<std::string>{"4-"}));
    // Ends by readiness, 999 ms ahead of the limit.
    EXPECT_TRUE(Judge.PreparationOver(late + D + 1));
}

// Nobody presses ready and Tick is not called, so the overall deadline alone has to end the
// preparation.
TEST_F(RefereePreparation, CoopEndsAtTwiceThePreparationWhateverIsLeft) {
    Seat(Logic::FightMode::Coop);
    EXPECT_FALSE(Judge.PreparationOver(2 * D - 1));
    EXPECT_TRUE(Judge.PreparationOver(2 * D));
    // Confirms that the timer, not readiness, ended it.
    EXPECT_FALSE(Judge.AllReady());
}

}  // namespace
}  // namespace ORV::Battle::Testing
