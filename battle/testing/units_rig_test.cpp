/*
 * Drives the units controllers of a UnitsRig through rounds and checks that every client builds
 * the same units from the same messages. Most tests follow one order: start the round, deliver the
 * squads, finish the preparation, then compare digests and look into one client's registry. Others
 * call a controller directly to get past the relay's check or to address a single client. The hub
 * test leaves the relay out and feeds client 0 through the global streams instead.
 */
#include "battle/controllers/battle_units_controller.h"

#include <gtest/gtest.h>

#include "battle/testing/expect_same_digests.h"
#include "battle/testing/units_rig.h"
#include "core/events/streams.h"
#include "core/events/streams_controller.h"
#include "platform/log/log_capture.h"
#include "platform/time/clock.h"

namespace ORV::Battle::Controllers {
namespace {

using Logic::Coords;
using Logic::Team;
using Testing::RigSeat;
using Testing::UnitsRig;

const std::vector<RigSeat> Duel = {{1, Team::Blue, 0}, {2, Team::Red, 0}};
// Players of one team are neighbours here, unlike the alternating seats a LockstepRig makes by
// default.
const std::vector<RigSeat> Coop = {{1, Team::Blue, 0}, {2, Team::Blue, 1}, {3, Team::Red, 0}, {4, Team::Red, 1}};

// Round 0 gives each seat two units; later rounds repeat them under the same ids and add a third,
// so a test can tell kept units from new ones. A seat of order 1 fields cards 2 and 2, then also
// 4.
std::vector<std::shared_ptr<Payloads::SquadUpdateData>> Squads(const std::vector<RigSeat>& seats, std::int32_t round) {
    std::vector<std::shared_ptr<Payloads::SquadUpdateData>> updates;
    for (const auto& seat : seats) {
        const std::int32_t base = Logic::Player::UniqIdGroup(seat.Team, seat.Order) * 100;
        std::vector<Payloads::SquadUnitInfo> squad = {UnitsRig::Record(base, 1 + seat.Order, seat.PlayerId, {0, 1}),
                                                      UnitsRig::Record(base + 1, 2, seat.PlayerId, {1, 1})};
        if (round > 0) squad.push_back(UnitsRig::Record(base + 2, 3 + seat.Order, seat.PlayerId, {2, 4}));
        updates.push_back(UnitsRig::Update(seat.PlayerId, squad));
    }
    return updates;
}

// The rig knows special cell 5 and not 77, so three entries make two mobs.
Payloads::PlayerStartBattleData Mobs() {
    Payloads::PlayerStartBattleData data;
    data.Mobs = {{Coords(3, 2), 5}, {Coords(4, 3), 5}, {Coords(3, 0), 77}};
    return data;
}

TEST(BattleUnitsControllerTest, EveryClientBuildsTheSameUnitsInDuelAndCoop) {
    // Held for the whole test, as the unknown cell is part of the input.
    Platform::LogCapture log;
    for (const auto* seats : {&Duel, &Coop}) {
        UnitsRig rig(*seats);
        rig.StartBattle(Mobs());
        for (std::int32_t round = 0; round < 2; ++round) {
            rig.StartRound(round);
            rig.Deliver(Squads(*seats, round));
            rig.FinishPreparation();
            ExpectSameDigests(rig, std::to_string(seats->size()) + " clients, round " + std::to_string(round));
            // Compares the digest values as well as the lines behind them.
            for (std::size_t k = 1; k < rig.Size(); ++k) EXPECT_EQ(rig.Digest(k), rig.Digest(0));
        }
        auto& client = rig.At(0);
        // Each client's views computed the reveal once per built round.
        for (std::size_t k = 0; k < rig.Size(); ++k) EXPECT_EQ(rig.At(k).Reveal.Computed, 2);
        // After round 1 each seat has three units: 6 in a duel and 12 in co-op, plus the two mobs
        // at the end of the list.
        const std::size_t squadUnits = seats->size() * 3;
        ASSERT_EQ(client.Manager.Units.size(), squadUnits + 2);
        // Blue, then Red, then the mobs; the unknown special cell made none.
        EXPECT_EQ(client.Manager.Get(client.Manager.Units.front())->Team, Team::Blue);
        EXPECT_EQ(client.Manager.Get(client.Manager.Units[squadUnits - 1])->Team, Team::Red);
        const auto* mob = client.Manager.Get(client.Manager.Units.back());
        EXPECT_EQ(mob->Team, Team::Mob);
        EXPECT_EQ(mob->LogicDirection.Y, 1.0f);
        // Summoned in round 0, kept; summoned in round 1.
        EXPECT_EQ(client.Manager.Get(client.Manager.Units[0])->SummonRoundIndex, 0);
        EXPECT_EQ(client.Manager.Get(client.Manager.Units[2])->SummonRoundIndex, 1);
    }
}

// Units must come from the delivered squads. If the controller read the local grid instead, client
// 0 alone would gain a unit and the digests would part.
TEST(BattleUnitsControllerTest, LocalGridChangesThatWereNotBroadcastChangeNothing) {
    Platform::LogCapture log;
    UnitsRig rig(Coop);
    rig.StartRound(0);
    rig.Deliver(Squads(Coop, 0));
    Grid::SquadUnitConf conf;
    conf.UniqId = 402;
    conf.Card = rig.Card(1);
    Grid::SquadUnit local(conf, std::make_shared<Testing::FakeUnitView>());
    local.SetCoords({3, 3});
    // Only client 0 gets this unit and no message tells the others about it.
    rig.At(0).Manager.Squad.push_back(&local);
    rig.FinishPreparation();
    ExpectSameDigests(rig);
}

TEST(BattleUnitsControllerTest, RedUnitsAreTransposedAndWalkDown) {
    Platform::LogCapture log;
    UnitsRig rig(Duel);
    rig.StartRound(0);
    rig.Deliver(Squads(Duel, 0));
    rig.FinishPreparation();
    auto& manager = rig.At(1).Manager;
    const auto* blue = manager.Get(manager.Units[0]);
    // Blue's two units come first in the list, so index 2 is Red's first.
    const auto* red = manager.Get(manager.Units[2]);
    const auto size = rig.At(1).Context->FieldSize;
    EXPECT_EQ(blue->LogicCoords, Coords(0, 1));
    // Blue keeps its second coordinate and heads for the far end of the first.
    EXPECT_EQ(blue->LogicTargetCoords, Coords(size.y - 1, 1));
    EXPECT_EQ(red->LogicCoords, Coords(0, 1).Transpose(size));
    // Red's column is mirrored: column 1 becomes size.x - 1 - 1 = size.x - 2, and the walk ends at
    // 0.
    EXPECT_EQ(red->LogicTargetCoords, Coords(0, size.x - 2));
    EXPECT_EQ(red->LogicDirection.Y, -1.0f);
    // Client 1 is the Red player: the view flag differs per client, the logic does not.
    EXPECT_FALSE(red->IsOpponent);
    EXPECT_TRUE(blue->IsOpponent);
    // The same Red unit is an opponent on client 0, which plays Blue.
    EXPECT_TRUE(rig.At(0).Manager.Get(rig.At(0).Manager.Units[2])->IsOpponent);
}

TEST(BattleUnitsControllerTest, BadRecordsAreSkippedAlikeEverywhere) {
    Platform::LogCapture log;
    UnitsRig rig(Duel);
    rig.StartRound(0);
    // Only the first record is good. The others repeat id 400, name card 55 that the rig lacks,
    // stand on the other half, or have default coordinates.
    const auto bad = UnitsRig::Update(1, {UnitsRig::Record(400, 1, 1, {0, 0}), UnitsRig::Record(400, 2, 1, {0, 2}),
                                          UnitsRig::Record(401, 55, 1, {0, 3}), UnitsRig::Record(402, 1, 1, {6, 0}),
                                          UnitsRig::Record(403, 1, 1, Coords())});
    // The relay's payload check refuses the whole update on every client ...
    rig.Deliver({bad});
    for (std::size_t k = 0; k < rig.Size(); ++k) EXPECT_EQ(rig.Net().Refused(k), 1u);
    // ... and the controller, handed it anyway, skips the bad records alike everywhere.
    for (std::size_t k = 0; k < rig.Size(); ++k) rig.At(k).Controller->OnSquadUpdate(*bad);
    rig.Deliver({UnitsRig::Update(2, {UnitsRig::Record(600, 1, 2, {0, 0})})});
    rig.FinishPreparation();
    // One unit survives from player 1's bad update and one comes from player 2's good one.
    EXPECT_EQ(rig.At(0).Manager.Units.size(), 2u);
    ExpectSameDigests(rig);
    const auto& manager = rig.At(0).Manager;
    EXPECT_EQ(manager.GetAlivePlayerUnitsCount(*manager.GetPlayer(1)), 1);
    // A unit at 0 hp no longer counts as alive, although its handle still resolves and stays in
    // Units.
    manager.Get(manager.Units[0])->Hp = 0;
    EXPECT_EQ(manager.GetAlivePlayerUnitsCount(*manager.GetPlayer(1)), 0);
}

TEST(BattleUnitsControllerTest, RoundStartFreesTheLastRoundButKeepsMobs) {
    Platform::LogCapture log;
    UnitsRig rig(Duel);
    rig.StartBattle(Mobs());
    rig.StartRound(0);
    rig.Deliver(Squads(Duel, 0));
    rig.FinishPreparation();
    auto& manager = rig.At(0).Manager;
    const Logic::UnitHandle first = manager.Units[0];
    // The handle is now in both Units and DeadUnits, so the cleanup meets the same unit twice.
    manager.DeadUnits.push_back(first);
    // Client 0 plays player 1, so a start for player 2 must leave its units alone.
    rig.At(0).Controller->OnRoundStarted(2);  // addressed to another player
    EXPECT_NE(manager.Get(first), nullptr);
    rig.At(0).Controller->OnRoundStarted(1);
    // The copied handle does not keep the unit alive; once the unit is freed it resolves to null.
    EXPECT_EQ(manager.Get(first), nullptr);
    // The four squad units are gone and the two mobs from the battle start remain.
    EXPECT_EQ(manager.Arena.Count(), 2u);  // the mobs
}

TEST(BattleUnitsControllerHubTest, DeliveredHubEventsBuildTheRoundAndUnitEventsReachSync) {
    using Modules::Streams::Core::Streams;
    Platform::LogCapture log;
    // The streams are global, so the test clears them before subscribing and again at its end to
    // stay apart from other tests.
    Streams::ResetForTests();
    Platform::ManualClock clock;
    Modules::Streams::Core::StreamsController pump{clock};
    UnitsRig rig(Duel);
    auto& client = rig.At(0);
    // Connects the controller to the hub, which the other tests do without; it has to come before
    // the events are raised.
    client.Controller->Initialize();
    std::size_t ready = 0;
    auto readySub = Streams::Subscribe<std::vector<Logic::UnitHandle>>(
        SyncEvent::BattleUnitsReady, [&](const std::vector<Logic::UnitHandle>& units) { ready = units.size(); });
    // The updates go to the local hub and not through the room, so only client 0 is examined and
    // no digests are compared.
    for (const auto& update : Squads(Duel, 0)) Streams::RaiseLocal(NetGlobalEvent::SquadUpdate, std::any(update));
    pump.Tick();  // bare and payload events queue apart: the updates arrive on an earlier frame
    Streams::RaiseLocal(NetGlobalEvent::RoundPreparationFinished, std::any());
    pump.Tick();
    EXPECT_EQ(client.Controller->Squads().size(), 2u);
    // Two squads of two units; no battle start was sent, so there are no mobs.
    EXPECT_EQ(client.Manager.Units.size(), 4u);
    EXPECT_EQ(ready, 4u);
    Logic::BattleUnitDamageInfo seen;
    auto damageSub = Streams::Subscribe<Logic::BattleUnitDamageInfo>(
        SyncEvent::BattleUnitDamage, [&](const Logic::BattleUnitDamageInfo& info) { seen = info; });
    HubUnitEvents events;
    events.OnDamage({client.Manager.Units[0], client.Manager.Units[1], 9, 9, 20, 11, 3, 1});
    // Seen without another pump.Tick, so the damage event reaches its subscriber within the
    // OnDamage call.
    EXPECT_EQ(seen.HpAfter, 11);
    // The controller is disposed while the streams it was connected to are still in place.
    client.Controller->Dispose();
    Streams::ResetForTests();
}

}  // namespace
}  // namespace ORV::Battle::Controllers
