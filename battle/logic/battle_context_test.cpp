/*
 * Plays a battle context made from sample rules and checks what Fill refuses and logs, and what
 * the round, castle, summon, boost and seat getters answer afterwards. The fixture's Make builds
 * and fills most contexts from seed 42; a test changes its rules before that call and sets seats,
 * round state or time after it. Time comes from a hand-set clock, so no test waits. The expected
 * numbers are worked from the sample rows plus the fields a test overwrites.
 */
#include "battle/logic/battle_context.h"

#include <gtest/gtest.h>

#include "battle/logic/testing/battle_fixtures.h"
#include "platform/log/log_capture.h"

namespace ORV::Battle::Logic {
namespace {

using Testing::SampleFill;
using Testing::SampleRules;

class BattleContextTest : public ::testing::Test {
protected:
    // Fill answers with an empty text on success. The check is an EXPECT because gtest's ASSERT
    // needs a function returning void, so after a failed Fill the context is still handed back.
    std::unique_ptr<BattleContext> Make(BattleRules rules, FightMode mode, bool bot = false, bool tutorial = false) {
        auto context = std::make_unique<BattleContext>(std::move(rules), _clock);
        auto fill = SampleFill(mode, 42);
        fill.IsBotFight = bot;
        fill.IsTutorialFight = tutorial;
        EXPECT_EQ(context->Fill(fill), "");
        return context;
    }
    // Contexts read this clock live: setting Now after Make moves their time. As a fixture member
    // it outlives the contexts made in a test body.
    Testing::ManualBattleClock _clock;
};

TEST_F(BattleContextTest, FillRefusesWhatCannotBePlayed) {
    struct Case {
        const char* Name;
        void (*Spoil)(BattleRules&);
    };
    const Case cases[] = {
        {"no field", [](BattleRules& r) { r.FightModes.clear(); }},
        {"odd rows", [](BattleRules& r) { r.FightModes[0].Rows = 7; }},
        {"zero rows", [](BattleRules& r) { r.FightModes[0].Rows = 0; }},
        {"empty league", [](BattleRules& r) { r.LeagueRounds.clear(); }},
        {"no rounds", [](BattleRules& r) { r.MaxRoundsCount = 0; }},
    };
    for (const auto& c : cases) {
        auto rules = SampleRules();
        c.Spoil(rules);
        BattleContext context(rules, _clock);
        EXPECT_NE(context.Fill(SampleFill(FightMode::Duel, 1)), "") << c.Name;
    }
    // The rules are whole again here, so the refusal has to come from the room's mode, a number
    // forced in by the cast.
    BattleContext context(SampleRules(), _clock);
    auto fill = SampleFill(FightMode::Duel, 1);
    fill.RoomInfo.FightMode = static_cast<FightMode>(5);
    EXPECT_NE(context.Fill(fill), "");
}

TEST_F(BattleContextTest, FillWritesTheRoomToTheBattleNetworkLog) {
    Platform::LogCapture log;
    Make(SampleRules(), FightMode::Coop);
    const std::string prefix = "RoomInfo = {\n  \"FightMode\": 1,\n  \"IsRestart\": false,\n  \"Players\": [";
    bool found = false;
    for (const auto& line : log.Texts(Platform::LogLevel::Info)) {
        const auto at = line.find("] RoomInfo = ");
        if (line.rfind("#photon# [", 0) != 0 || at == std::string::npos) continue;
        found = true;
        EXPECT_EQ(line.substr(at + 2, prefix.size()), prefix) << line;
        EXPECT_NE(line.find("\"Seed\": 42"), std::string::npos) << line;
    }
    // Without this flag a log with no matching line would pass, since the checks in the loop would
    // not run.
    EXPECT_TRUE(found);
}

TEST_F(BattleContextTest, MissingRoundsReadTheLastRow) {
    auto rules = SampleRules();
    rules.MaxRoundsCount = 5;
    rules.LeagueRounds[2].FightTimer = 99;
    auto context = Make(rules, FightMode::Duel);
    EXPECT_EQ(context->GetFightDuration(4), 99);
    EXPECT_EQ(context->GetPrepareDuration(0), 21);
    EXPECT_EQ(context->GetUiPrepareDuration(0), 20);
}

TEST_F(BattleContextTest, SameSeedGivesTheSameDraws) {
    auto a = Make(SampleRules(), FightMode::Duel);
    auto b = Make(SampleRules(), FightMode::Duel);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(a->Rand.NextUInt(), b->Rand.NextUInt());
    EXPECT_EQ(a->BattleShopLimit, 4);
    EXPECT_EQ(Make(SampleRules(), FightMode::Coop)->BattleShopLimit, 6);
}

TEST_F(BattleContextTest, CastleHitPoints) {
    auto duel = Make(SampleRules(), FightMode::Duel);
    // The fourth value of a seat is its castle level, worth 100 a level here, and the closing 1
    // names the seat whose side is the player's.
    duel->SetSeats({{1, Team::Blue, 0, 2, 1000}, {2, Team::Red, 0, 3, 1000}}, 1);
    EXPECT_EQ(duel->GetPlayerCastleHp(0), 300);    // 1.5 x 200
    EXPECT_EQ(duel->GetPlayerCastleHp(7), 200);    // past the list: modifier 1
    EXPECT_EQ(duel->GetOpponentCastleHp(0), 450);  // 1.5 x 300
    EXPECT_EQ(duel->GetOpponentCastleHp(7), 300);

    // A league of fewer rows than the battle's rounds: the timers and summons of its last row
    // repeat, but past its rows the castles are those of their level, with or without the
    // store's leagues of the other players.
    auto shortLeague = SampleRules();
    shortLeague.MaxRoundsCount = 5;
    // A modifier of 2 on the last row tells the two outcomes apart: repeating it in round 3 would
    // give 400, while a modifier of 1 gives 200.
    shortLeague.LeagueRounds[2].CastleHpMod = 2.0f;
    auto byRules = shortLeague;
    // The lambda owns its copy of the rows, so the returned pointer is good as long as that
    // function object lives; copying the rules copies the rows with it.
    byRules.LeagueRoundsFor = [rows = shortLeague.LeagueRounds](std::int32_t) { return &rows; };
    for (auto& rules : {shortLeague, byRules}) {
        auto padded = Make(rules, FightMode::Duel);
        padded->SetSeats({{1, Team::Blue, 0, 2, 1000}, {2, Team::Red, 0, 3, 1000}}, 1);
        SCOPED_TRACE(rules.LeagueRoundsFor ? "leagues by rating" : "own league");
        EXPECT_EQ(padded->GetPlayerCastleHp(2), 400);  // 2 x 200
        EXPECT_EQ(padded->GetPlayerCastleHp(3), 200);
        EXPECT_EQ(padded->GetOpponentCastleHp(2), 600);
        EXPECT_EQ(padded->GetOpponentCastleHp(4), 300);
        EXPECT_EQ(padded->GetFightDuration(4), 60);
    }

    auto coop = Make(SampleRules(), FightMode::Coop);
    coop->SetSeats({{1, Team::Blue, 0, 2, 0}, {3, Team::Blue, 1, 4, 0}, {2, Team::Red, 0, 1, 0}}, 1);
    EXPECT_EQ(coop->GetPlayerCastleHp(0), 450);    // floor(0.75 x (400 + 200))
    EXPECT_EQ(coop->GetOpponentCastleHp(0), 75);   // one opponent seat empty: counts 0
    coop->SetSeats({{1, Team::Blue, 0, 2, 0}, {2, Team::Red, 0, 1, 0}}, 1);
    EXPECT_EQ(coop->GetPlayerCastleHp(0), 150);    // no teammate: counts 0

    auto rules = SampleRules();
    RoundRow tutorialRow;
    tutorialRow.PlayerCastleHp = 11;
    tutorialRow.EnemyCastleHp = 22;
    rules.TutorialRounds = {tutorialRow};
    // The tutorial takes castle hit points straight from its row, with no seats set. Its round
    // count is the number of rows, and although the row leaves PreparationTimer at 0 the
    // preparation answers MaxValue.
    auto tutorial = Make(rules, FightMode::Duel, true, true);
    EXPECT_EQ(tutorial->GetPlayerCastleHp(0), 11);
    EXPECT_EQ(tutorial->GetOpponentCastleHp(0), 22);
    EXPECT_EQ(tutorial->GetPrepareDuration(0), MaxValue);
    EXPECT_EQ(tutorial->GeMaxRoundsCount(), 1);
}

TEST_F(BattleContextTest, Summons) {
    auto rules = SampleRules();
    rules.BotRoundRewards = {{7, 8, 9}};  // shorter than the battle
    auto bot = Make(rules, FightMode::Duel, true);
    // Carried summons are added to the round's start: 3 + 1 from the league row for the player, 7
    // + 1 from the bot row for the opponent.
    EXPECT_EQ(bot->GetPlayerStartRoundSummons(0, {.Summons = 1}), 4);
    EXPECT_EQ(bot->GetOpponentStartRoundSummons(0, {.Summons = 1}), 8);
    EXPECT_EQ(bot->GetOpponentStartRoundSummons(1, {.Summons = 1}), 4);  // falls back to the league row
    // The first argument is a win, the last asks for the bot: its row pays 8 for round 0, while
    // round 1 has no bot row and pays the league's 2 for a defeat.
    EXPECT_EQ(bot->GetFinishRoundSummons(true, 0, true), 8);
    EXPECT_EQ(bot->GetFinishRoundSummons(false, 1, true), 2);
    EXPECT_EQ(bot->GetFinishRoundSummons(true, 0, false), 1);

    rules.IsMortalFight = true;
    rules.MortalDuel = {{0, 5}};
    auto mortal = Make(rules, FightMode::Duel);
    // Neither the carried 9 nor the league row counts in a mortal fight. The answer is the
    // distance to the round's 5 units: 3 alive gives 2, 6 alive gives 1.
    EXPECT_EQ(mortal->GetPlayerStartRoundSummons(0, {.Summons = 9, .AliveUnits = 3}), 2);
    EXPECT_EQ(mortal->GetPlayerStartRoundSummons(0, {.Summons = 9, .AliveUnits = 6}), 1);  // the surplus is paid out too
    EXPECT_EQ(mortal->GetOpponentStartRoundSummons(0, {.Summons = 9, .AliveUnits = 6}), 1);
    EXPECT_EQ(mortal->GetFinishRoundSummons(true, 0, false), 0);
}

TEST_F(BattleContextTest, TutorialSummonsAreEachSeatsOwnSequence) {
    auto rules = SampleRules();
    RoundRow round;
    round.SummonSequenceLengths = {3, 1, 2, 4};
    rules.TutorialRounds = {round};
    rules.IsMortalFight = true;  // the tutorial's sequences win over the mortal rule
    auto tutorial = Make(rules, FightMode::Coop, true, true);
    struct Case {
        Logic::Team Team;
        std::int32_t Order;
        std::int32_t Summons;
    };
    const Case cases[] = {{Team::Blue, 0, 3}, {Team::Blue, 1, 1}, {Team::Red, 0, 2}, {Team::Red, 1, 4}};
    for (const auto& c : cases) {
        // The carried 9 and the 5 alive units are there to be ignored: the sequence length alone
        // is the answer, whichever of the two getters is asked.
        const SummonSeat seat{.Team = c.Team, .CoopOrder = c.Order, .Summons = 9, .AliveUnits = 5};
        EXPECT_EQ(tutorial->GetPlayerStartRoundSummons(0, seat), c.Summons) << static_cast<int>(c.Team) << c.Order;
        EXPECT_EQ(tutorial->GetOpponentStartRoundSummons(0, seat), c.Summons) << static_cast<int>(c.Team) << c.Order;
    }
    EXPECT_EQ(tutorial->GetFinishRoundSummons(true, 0, false), 0);
}

TEST_F(BattleContextTest, BoostsFollowTheClockButTheSimulationReadsFrames) {
    auto context = Make(SampleRules(), FightMode::Duel);
    context->StartRoundFightTime = -1000;  // clocks wrap; only differences count
    // Now is 60000 and the start is -1000, so 61000 have passed; reading Now alone would miss the
    // start's offset.
    _clock.Now = -1000 + 61000;
    EXPECT_TRUE(context->IsAnyBattleBoosted());
    EXPECT_FALSE(context->IsBattleFinalBoosted());
    EXPECT_EQ(context->GetCurrentBoostFactor(), 2.0f);
    EXPECT_EQ(context->GetActualFrame(), 3718);
    // a catch-up batch from frame 0 sees each frame's own factor, whatever the clock says
    EXPECT_EQ(context->BoostFactorAtFrame(10), 1.0f);
    EXPECT_EQ(context->BoostFactorAtFrame(3600), 2.0f);
}

TEST_F(BattleContextTest, BadBoostSettingsReadAsNoBoost) {
    auto rules = SampleRules();
    // The values are timer, factor, final timer, final factor. A bad timer reads as 0 and a bad
    // factor as 1; NaN needs its own care because it compares false with every bound.
    rules.DuelBoost = {-1, 0, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()};
    auto context = Make(rules, FightMode::Duel);
    EXPECT_EQ(context->GetBoostTimer(), 0);
    EXPECT_EQ(context->GetBoostFactor(), 1);
    EXPECT_EQ(context->GetFinalBoostTimer(), 0);
    EXPECT_EQ(context->GetFinalBoostFactor(), 1);
    EXPECT_EQ(context->GetFrames(1), 59);
}

TEST_F(BattleContextTest, RoundIndexComesFromTheRoundStartOnEveryClient) {
    auto context = Make(SampleRules(), FightMode::Duel);
    // Leftovers of an earlier round, set so that the resets below can be seen. The index is taken
    // from the call, not counted up.
    context->Round.Frame = 50;
    context->DropRoundFrames = 3;
    context->OnRoundStarted(2);
    EXPECT_EQ(context->Round.Index, 2);
    EXPECT_EQ(context->Round.Frame, 0);
    EXPECT_EQ(context->DropRoundFrames, 0);
    context->Round.Frame = 17;
    EXPECT_EQ(context->RoundClock().Frame(), 17);
}

TEST_F(BattleContextTest, SeatsAndIds) {
    auto context = Make(SampleRules(), FightMode::Duel);
    EXPECT_FALSE(context->NormalAutoPositions());
    // The same seats give a different answer by who is local: the Red seat 2 gets false, the Blue
    // seat 1 true.
    context->SetSeats({{1, Team::Blue, 0, 2, 0}, {2, Team::Red, 0, 2, 0}}, 2);
    EXPECT_FALSE(context->NormalAutoPositions());
    context->SetSeats({{1, Team::Blue, 0, 2, 0}, {2, Team::Red, 0, 2, 0}}, 1);
    EXPECT_TRUE(context->NormalAutoPositions());
    EXPECT_EQ(context->GetNextSpawnedUnitId(), 1);
    EXPECT_EQ(context->GetNextSpawnedUnitId(), 2);
    Platform::Random::Generator local(3);
    const auto nick = context->GetBotNick(local);
    EXPECT_TRUE(nick == "Ann" || nick == "Bob");
    EXPECT_EQ(context->Limits().MaxRoundFrame, context->GetFrames(120));
}

}  // namespace
}  // namespace ORV::Battle::Logic
