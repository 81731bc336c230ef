/*
 * Drives a real StatisticManager against a real arena and context, with game time held in a plain
 * variable. Damage travels through the event stream, so these tests cover the constructor's
 * subscriptions as well as the recording rules. Milestones and frame times are called directly,
 * and results are read from the public fields.
 */
#include "battle/stats/statistic_manager.h"

#include <limits>
#include <memory>

#include <gtest/gtest.h>

#include "battle/logic/testing/battle_fixtures.h"
#include "battle/payloads/global_payloads.h"
#include "battle/players/player.h"
#include "battle/units/battle_unit_records.h"
#include "battle/units/testing/unit_fakes.h"
#include "core/events/net_global_event.h"
#include "core/events/streams.h"
#include "core/events/streams_controller.h"
#include "platform/time/clock.h"
#include "core/events/sync_event.h"
#include "platform/log/log_capture.h"

namespace ORV::Battle::Logic {
namespace {

using Modules::Streams::Core::Streams;

constexpr std::int32_t Self = 7;
constexpr std::int32_t Other = 9;

// A duel on 6 x 8 with units of cards 1..: the local player is player 7.
class StatisticManagerTest : public testing::Test {
protected:
    Testing::ManualBattleClock Clock;
    BattleContext Context{Testing::SampleRules(), Clock};
    // Stats refers to the arena and the context, so both are declared before it and outlive it.
    UnitArena Arena;
    float Now = 0;
    std::vector<std::shared_ptr<ServerData::Cards>> Cards;
    Testing::RecordingUnitEvents Events;
    std::unique_ptr<StatisticManager> Stats;
    Platform::LogCapture Log;

    void SetUp() override {
        // The reset has to precede the construction below, which subscribes to the streams.
        Streams::ResetForTests();
        ASSERT_EQ(Context.Fill(Testing::SampleFill(FightMode::Duel, 1)), "");
        // The clock reads Now at each call, so a test moves time by assigning to it.
        Stats = std::make_unique<StatisticManager>(Context, Arena, Self, [this] { return Now; });
    }
    UnitHandle Unit(std::int32_t cardId, std::int32_t owner, Coords cell, bool charmed = false) {
        Testing::UnitCardSetup setup;
        setup.Id = cardId;
        Cards.push_back(Testing::MakeUnitCard(setup));
        auto unit = Testing::MakeUnit(*Cards.back(), &Events);
        unit->OwnerId = owner;
        // Everyone but the local player starts as an opponent, player 8 included. A test that
        // needs a teammate's side must clear the flag itself.
        unit->IsOpponent = owner != Self;
        unit->IsCharmed = charmed;
        unit->LogicCoords = cell;
        return Arena.Add(std::move(unit));
    }
    // An empty receiver stands for the castle. The tests read the records straight after this
    // call, so they rely on delivery within Raise.
    void Damage(UnitHandle attacker, UnitHandle receiver, std::int32_t hpAfter) {
        BattleUnitDamageInfo info;
        info.Attacker = attacker;
        info.Receiver = receiver;
        info.HpAfter = hpAfter;
        Streams::Raise(SyncEvent::BattleUnitDamage, info);
    }
    using Record = StatisticManager::DamageInfo;
};

// Units a and b share card 1, so b's hit in round 0 adds nothing, while c with card 2 does. Moving
// to round 1 forgets the cards, and b is then recorded with its own column 3.
TEST_F(StatisticManagerTest, CastleHitsCountOncePerCardAndRound) {
    const UnitHandle a = Unit(1, Self, Coords(1, 2));
    const UnitHandle b = Unit(1, Self, Coords(2, 3));
    const UnitHandle c = Unit(2, Self, Coords(2, 4));
    Damage(a, {}, 0);
    Damage(b, {}, 0);  // same card, same round
    Damage(c, {}, 0);
    Stats->SetRoundIndex(1);
    Damage(b, {}, 0);
    EXPECT_EQ(Stats->DamagesInfo, (std::vector<Record>{{1, 0, true, true, 0, 2}, {2, 0, true, true, 0, 4}, {1, 0, true, true, 1, 3}}));
}

// Seven hits leave two records. The kill by card 1 carries the attacker's column 2. The loss of
// card 3 carries the victim's column 5, because its charmed attacker does not count as ours.
TEST_F(StatisticManagerTest, KillsAndLossesThatCount) {
    const UnitHandle ours = Unit(1, Self, Coords(1, 2));
    const UnitHandle charmedOurs = Unit(2, Self, Coords(1, 3), true);
    const UnitHandle victim = Unit(3, Self, Coords(0, 5));
    const UnitHandle enemy = Unit(4, Other, Coords(6, 1));
    const UnitHandle teammate = Unit(5, 8, Coords(2, 0));
    Damage(ours, enemy, 10);         // not a kill
    Damage(ours, enemy, 0);          // ours killed
    Damage(charmedOurs, victim, 0);  // own unit killed by a charmed own unit
    Damage(enemy, victim, 5);        // hurt only
    Damage(teammate, enemy, 0);      // a teammate's kill is not ours
    Damage(enemy, {}, 0);            // opponent's castle hit
    Damage(charmedOurs, {}, 0);      // charmed: not ours
    EXPECT_EQ(Stats->DamagesInfo, (std::vector<Record>{{1, 4, true, false, 0, 2}, {2, 3, false, false, 0, 5}}));
}

TEST_F(StatisticManagerTest, UnknownUnitsAreSkippedWithAWarning) {
    const UnitHandle ours = Unit(1, Self, Coords(1, 2));
    const UnitHandle gone = Unit(2, Other, Coords(6, 2));
    // The freed unit's handle is still set but no longer resolves, unlike an empty one. It is used
    // once as receiver and once as attacker, so each of the two warning paths runs once.
    ASSERT_TRUE(Arena.Free(gone));
    Damage(ours, gone, 0);
    Damage(gone, {}, 0);
    EXPECT_TRUE(Stats->DamagesInfo.empty());
    EXPECT_EQ(Log.Texts(Platform::LogLevel::Warning).size(), 2u);
}

TEST_F(StatisticManagerTest, FrameRateIgnoresFirstFramesAndZeroTimes) {
    struct Case {
        std::vector<float> Frames;
        // In the first row the rates are 1, 1, 1, 1, 50 and 25. The minimum looks only at the last
        // two and gives 25, and the average is 79 / 6, cut to 13.
        std::int32_t Min, Average;
    } cases[] = {
        {{1.0F, 1.0F, 1.0F, 1.0F, 0.02F, 0.04F}, 25, 13},            // slow first frames never the minimum
        {{0.02F, 0.02F, 0.02F, 0.02F}, std::numeric_limits<std::int32_t>::max(), 50},  // fewer than five
        {{0.0F, 0.02F, 0.0F, -1.0F}, std::numeric_limits<std::int32_t>::max(), 50},    // no time: skipped
        {{}, std::numeric_limits<std::int32_t>::max(), 0},
    };
    for (const Case& c : cases) {
        // The sums are never reset, so each case needs a new manager. The empty time source
        // exercises the fallback clock.
        StatisticManager stats(Context, Arena, Self, {});
        for (float dt : c.Frames) stats.UpdateFramerateStats(dt);
        stats.LogBattleFinish({});
        EXPECT_EQ(stats.MinFps, c.Min) << c.Frames.size();
        EXPECT_EQ(stats.AverageFps, c.Average) << c.Frames.size();
    }
}

// Each round starts at 10 * r, prepares for 2 s and fights for 3 s. Index 5 is the first beyond
// the initial five entries.
TEST_F(StatisticManagerTest, RoundsBeyondFiveGrowTheList) {
    Player self({}), bot({});
    self.PlayerId = Self;
    bot.IsBot = true;
    bot.ReplaceBotId = 42;
    bot.PlayerId = 3;
    Stats->LogBattleStart(bot);
    EXPECT_TRUE(Stats->IsBotFight);
    // The bot's ReplaceBotId is stored, not its PlayerId 3.
    EXPECT_EQ(Stats->OpponentId, 42);
    Payloads::PlayerEndRoundData won, lost;
    won.IsWinner = true;
    for (int r = 0; r < 6; ++r) {
        Now = 10.0F * r;
        Stats->LogRoundStarted();
        Now += 2;
        Stats->LogRoundPrepareFinished(r, {});
        Now += 3;
        Stats->LogRoundFinished(self, r, r % 2 == 0 ? won : lost, 3);
    }
    ASSERT_EQ(Stats->Rounds.size(), 6u);
    // Round 5 is odd and therefore lost, so its winner is the id 3 passed as the opponent. Rounds
    // 0, 2 and 4 are the three wins.
    EXPECT_EQ(Stats->Rounds[5], (StatisticManager::RoundStats{3, 3.0F, 2.0F}));
    EXPECT_EQ(Stats->Rounds[4], (StatisticManager::RoundStats{Self, 3.0F, 2.0F}));
    EXPECT_EQ(Stats->RoundsCount, 6);
    EXPECT_EQ(Stats->WinRoundsCount, 3);
    Payloads::PlayerBattleFinishData finish;
    finish.IsBattleWinner = true;
    Stats->LogBattleFinish(finish);
    EXPECT_TRUE(Stats->IsWinner);
    // The battle began at 0 and the last round ended at 50 + 2 + 3.
    EXPECT_FLOAT_EQ(Stats->BattleTotalDuration, 55.0F);
}

TEST_F(StatisticManagerTest, LastSquadHoldsOwnUnitsWithOpponentCellsTurned) {
    const UnitHandle ours = Unit(1, Self, Coords(1, 2));
    const UnitHandle enemy = Unit(4, Other, Coords(6, 1));
    const UnitHandle mate = Unit(5, 8, Coords(2, 0));
    // Turns player 8's unit into a teammate's, which enters the squad with Self false.
    Arena.Get(mate)->IsOpponent = false;
    Stats->LogRoundPrepareFinished(0, {ours, enemy, mate});
    // Coords takes the row first while the record holds the column first, so Coords(1, 2) is
    // expected as 2, 1.
    EXPECT_EQ(Stats->LastPlayerSquad, (std::vector<SquadUnitRecord>{{1, true, 2, 1, 0, 0}, {5, false, 0, 2, 0, 0}}));
    // Asked for directly, the enemy is not filtered out but turned: column 5 - 1 = 4 and row 7 - 6
    // = 1.
    EXPECT_EQ(Stats->GetUnitsData({enemy}), (std::vector<SquadUnitRecord>{{4, false, 4, 1, 0, 0}}));
}

TEST_F(StatisticManagerTest, RoundStartMessageSetsTheRecordRound) {
    auto start = Payloads::PlayerStartRoundData::Create(Other, 2, false, {});
    Platform::ManualClock clock;
    Modules::Streams::Core::StreamsController pump{clock};
    Streams::RaiseLocal(NetGlobalEvent::RoundStarted, std::any(start));
    // The tick comes before the hit, so the handler has already stored round 2 when the castle
    // record is made.
    pump.Tick();
    // Damage with neither attacker nor receiver must leave no record, hence the single entry
    // expected below.
    Streams::Raise(SyncEvent::BattleUnitDamage, BattleUnitDamageInfo{});
    Damage(Unit(1, Self, Coords(1, 2)), {}, 0);
    ASSERT_EQ(Stats->DamagesInfo.size(), 1u);
    EXPECT_EQ(Stats->DamagesInfo[0].RoundIndex, 2);
}

}  // namespace
}  // namespace ORV::Battle::Logic
