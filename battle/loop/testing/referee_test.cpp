#include "battle/loop/testing/referee.h"

#include <gtest/gtest.h>

#include <vector>

#include "battle/loop/testing/loop_field.h"

namespace ORV::Battle::Testing {
namespace {

using Logic::Team;
using Logic::WinnerType;

TEST(Referee, JudgesCastleTimeAndAbort) {
    struct Case {
        const char* Name;
        std::int32_t RedHp;
        std::int32_t BlueHp;
        std::int32_t ClockMs;
        bool Aborted;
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
        LoopField field;
        field.Controller.SetCastle(Team::Red, c.RedHp, 100);
        field.Controller.SetCastle(Team::Blue, c.BlueHp, 100);
        const auto& still = field.Card(ServerData::CardType::Unit, 1, 10, 0);
        field.Add({.Id = 1, .Team = Team::Blue, .Cell = {7, 2}, .Card = &still});
        field.StartFight();
        field.RunTo(c.ClockMs);
        const Referee referee(2, 3);
        const auto verdict = referee.Judge(field.Controller, field.Field.Context, c.Aborted);
        ASSERT_EQ(verdict.has_value(), c.Ends);
        if (!verdict) continue;
        EXPECT_EQ(verdict->Reason, c.Reason);
        EXPECT_EQ(verdict->Winner, c.Winner);
        EXPECT_EQ(verdict->LastFrame, c.LastFrame < 0 ? field.Field.Context.GetActualFrame() : c.LastFrame);
    }
}

TEST(Referee, BattleEndsOnTheWinCountOrTheRoundCap) {
    struct Case {
        const char* Name;
        std::vector<WinnerType> Rounds;
        bool Over;
        WinnerType Winner;
    };
    const Case cases[] = {
        {"one win of two", {WinnerType::Blue}, false, WinnerType::Nobody},
        {"two wins", {WinnerType::Red, WinnerType::Blue, WinnerType::Red}, true, WinnerType::Red},
        {"the cap after draws", {WinnerType::Nobody, WinnerType::Blue, WinnerType::Nobody}, true, WinnerType::Blue},
        {"the cap with equal wins", {WinnerType::Nobody, WinnerType::Blue, WinnerType::Red}, true, WinnerType::Nobody},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Referee referee(2, 3);
        for (WinnerType winner : c.Rounds) referee.Record({.LastFrame = 10, .Winner = winner, .Reason = RoundEndReason::Abort});
        EXPECT_EQ(referee.BattleOver(), c.Over);
        EXPECT_EQ(referee.BattleWinner(), c.Winner);
    }
}

}  // namespace
}  // namespace ORV::Battle::Testing
