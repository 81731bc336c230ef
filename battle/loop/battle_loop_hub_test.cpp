/*
 * Drives the loop through the real static event hub and checks both directions. HubField wires a
 * BattleLoopHub to a LoopField's controller and records what the hub raises, while the tests read
 * the phase, the frame counter and the talents' call log. Net and server events are queued and
 * need Pump before their effect shows; the sync and UI events here are delivered inside Raise. The
 * hub is shared by the whole process, so the fixture resets it at both ends.
 */
#include "battle/loop/battle_loop_hub.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "battle/logic/testing/battle_fixtures.h"
#include "battle/loop/testing/loop_field.h"
#include "battle/payloads/global_payloads.h"
#include "battle/payloads/player_payloads.h"
#include "core/events/net_global_event.h"
#include "core/events/net_player_event.h"
#include "core/events/process.h"
#include "core/events/profiler_event.h"
#include "core/events/server_event.h"
#include "core/events/streams.h"
#include "core/events/sync_event.h"
#include "core/events/ui_event.h"
#include "platform/log/log_capture.h"
#include "platform/reactive/composite_disposable.h"

namespace ORV::Battle::Logic {
namespace {

using Modules::Streams::Process;
using Modules::Streams::Core::Streams;
using Testing::LoopField;
using Testing::LoopFieldSetup;

constexpr std::int32_t LocalPlayer = 1;  // the field's own seat
constexpr std::int32_t OtherPlayer = 2;

// Every queued delivery of the hub, as the pump would run it over later frames.
void Pump() {
    while (!Streams::IsQueueEmpty()) Streams::ProcessQueue();
}

// RaiseLocal only queues the message, so the helper pumps before it returns and a test can check
// the result on the next line.
void RoundStart(std::int32_t playerId) {
    Streams::RaiseLocal(NetGlobalEvent::RoundStarted,
                        std::any(Payloads::PlayerStartRoundData::Create(playerId, 0, false, {})));
    Pump();
}

// Only the frame matters to the loop; the other arguments are fillers. It pumps for the same
// reason as RoundStart.
void RoundEnd(std::int32_t frame) {
    Streams::RaiseLocal(NetPlayerEvent::RoundFinished, std::any(Payloads::PlayerEndRoundData::Create(false, false, {}, {}, frame)));
    Pump();
}

// The loop wired to a real hub, and what the hub delivers to the rest of the battle.
struct HubField {
    // The reset has to come before Initialize, or it would hit the subscriptions just made. Field
    // gets the hub's address while it is built, so the controller reports to this hub from the
    // start.
    explicit HubField(LoopFieldSetup setup = {}) : Field(WithHub(setup, Hub)) {
        Streams::ResetForTests();
        Hub.Initialize(Field.Controller);
        Streams::AddRange(
            Listeners,
            Streams::Subscribe<Process>(ProfilerEvent::ProcessStarted,
                                        [this](const Process& p) { Profiled.push_back("started " + EnumName(p)); }),
            Streams::Subscribe<Process>(ProfilerEvent::ProcessFinished,
                                        [this](const Process& p) { Profiled.push_back("finished " + EnumName(p)); }),
            Streams::Subscribe(SyncEvent::RoundFightStarted, [this] { ++FightStarts; }),
            Streams::Subscribe<UnitHandle>(SyncEvent::BattleUnitSpawn,
                                           [this](const UnitHandle& unit) { Spawned.push_back(unit); }),
            Streams::Subscribe<BattleUnitDamageInfo>(
                SyncEvent::BattleUnitDamage, [this](const BattleUnitDamageInfo& info) { Damage.push_back(info); }),
            Streams::Subscribe(ServerEvent::AbortBattleRound, [this] { ++Aborts; }));
    }
    // The listeners capture this fixture, so the hub is reset while its members still exist.
    ~HubField() { Streams::ResetForTests(); }

    // Works on its own copy of the setup, so the caller's Events pointer stays as it was.
    static LoopFieldSetup WithHub(LoopFieldSetup setup, BattleLoopHub& hub) {
        setup.Events = &hub;
        return setup;
    }
    static std::string EnumName(Process p) { return p == Process::Battle ? "Battle" : "other"; }

    // The master's messages up to the first tick of a round's fight, through the hub.
    void StartFight() {
        // The hub does not set the fight's start time, so the fixture does it before the messages,
        // as BattleSimulation does when the preparation ends.
        Field.State.StartFightTime = Field.Field.Clock.Now;
        RoundStart(LocalPlayer);
        Streams::RaiseLocal(NetGlobalEvent::RoundPreparationFinished, std::any());
        Pump();
        // Delivered at once, without Pump. This is the step that turns the ticks on.
        Streams::Raise(SyncEvent::BattleUnitsReady, Field.Field.Manager.Units);
    }

    // Declared before Field, whose initializer takes its address.
    BattleLoopHub Hub{LocalPlayer};
    LoopField Field;
    Platform::Reactive::CompositeDisposable Listeners;
    std::vector<std::string> Profiled;
    std::int32_t FightStarts = 0;
    std::vector<UnitHandle> Spawned;
    std::vector<BattleUnitDamageInfo> Damage;
    std::int32_t Aborts = 0;
};

TEST(BattleLoopHub, FollowedEventsDriveTheLoop) {
    HubField hub;
    BattleContext& context = hub.Field.Field.Context;
    BattleUnit& unit = hub.Field.Add({.Id = 1, .Team = Team::Blue, .Cell = {1, 2}});

    Streams::RaiseLocal(NetPlayerEvent::BattleStarted, std::any(std::make_shared<Payloads::PlayerStartBattleData>()));
    Pump();
    EXPECT_EQ(context.BattlePhase.Value(), BattlePhase::BattleStarted);
    EXPECT_EQ(hub.Profiled, std::vector<std::string>{"started Battle"});

    // A stale frame number, so that the reset to 0 by the round start can be seen.
    context.Round.Frame = 7;
    RoundStart(LocalPlayer);
    EXPECT_EQ(context.BattlePhase.Value(), BattlePhase::RoundPreparation);
    EXPECT_EQ(context.Round.Frame, 0);

    Streams::RaiseLocal(NetGlobalEvent::RoundPreparationFinished, std::any());
    Pump();
    EXPECT_EQ(context.BattlePhase.Value(), BattlePhase::RoundFight);

    // The end of the preparation changes the phase but does not start the ticks; they wait until
    // the units are ready.
    EXPECT_FALSE(hub.Field.Controller.TicksEnabled());
    Streams::Raise(SyncEvent::BattleUnitsReady, hub.Field.Field.Manager.Units);
    EXPECT_TRUE(hub.Field.Controller.TicksEnabled());
    EXPECT_EQ(hub.Field.Talents.Matching("BattleUnitsReady").size(), 1u);

    hub.Field.TickAt(0);
    EXPECT_EQ(hub.Field.Frame(), 1);

    Streams::Raise(SyncEvent::UnitChangeCol, UnitChangeColInfo{unit.Self, 3});
    Streams::Raise(SyncEvent::BattleSubUnitDeath, BattleSubUnitDeathInfo{2, unit.Self, {}});
    EXPECT_EQ(hub.Field.Talents.Matching("ChangeCol"), std::vector<std::string>{"ChangeCol 3 U1"});
    EXPECT_EQ(hub.Field.Talents.Matching("SubUnitDeath"), std::vector<std::string>{"SubUnitDeath 2 U1"});

    // The clock moves on without a tick, so the counter is still 1 when the end message arrives.
    // Handling an end at frame 30 brings it to 31, one past the last frame, and switches the ticks
    // off.
    hub.Field.Field.Clock.Now = 2000;
    RoundEnd(30);
    EXPECT_TRUE(hub.Field.Controller.RoundStopped());
    EXPECT_EQ(hub.Field.Controller.LastFrame(), 30);
    EXPECT_EQ(hub.Field.Frame(), 31);
    EXPECT_FALSE(hub.Field.Controller.TicksEnabled());

    Streams::RaiseLocal(NetPlayerEvent::BattleFinish,
                        std::any(Payloads::PlayerBattleFinishData::Create({}, false, "", WinnerType::Nobody)));
    Pump();
    EXPECT_EQ(context.BattlePhase.Value(), BattlePhase::BattleFinished);
    EXPECT_EQ(hub.Profiled, (std::vector<std::string>{"started Battle", "finished Battle"}));
}

TEST(BattleLoopHub, RoundStartForAnotherPlayerIsIgnored) {
    HubField hub;
    BattleContext& context = hub.Field.Field.Context;
    // Phase and frame are set by hand to values a round start would overwrite. The other player's
    // start must leave RoundFight and 40 alone; the local start then shows that the same message
    // does work when the id matches.
    context.BattlePhase.Value(BattlePhase::RoundFight);
    context.Round.Frame = 40;
    RoundStart(OtherPlayer);
    EXPECT_EQ(context.BattlePhase.Value(), BattlePhase::RoundFight);
    EXPECT_EQ(context.Round.Frame, 40);
    RoundStart(LocalPlayer);
    EXPECT_EQ(context.BattlePhase.Value(), BattlePhase::RoundPreparation);
    EXPECT_EQ(context.Round.Frame, 0);
}

TEST(BattleLoopHub, FightStartSpawnAndCastleHitReachSubscribers) {
    HubField hub;
    LoopField& field = hub.Field;
    const ServerData::Cards& still = field.Card(ServerData::CardType::Unit, 1, 10, 0);
    field.Add({.Id = 1, .Team = Team::Blue, .Cell = {7, 2}, .Card = &still});
    hub.StartFight();
    BattleUnit& spawned = field.Add({.Id = 9, .Team = Team::Blue, .Cell = {1, 3}});
    // Takes unit 9 off the manager's list again while the unit itself stays in the field. It joins
    // the fight only through SpawnedUnits, which is the path under test.
    field.Field.Manager.Units.pop_back();
    field.Talents.OnFrameTick = [&] {
        // Tests for one exact frame, so the unit is queued a single time and one spawn event is
        // expected.
        if (field.Frame() == 5) field.Controller.SpawnedUnits.push_back(spawned.Self);
    };
    field.RunTo(1000);
    EXPECT_EQ(hub.FightStarts, 1);
    EXPECT_EQ(hub.Spawned, std::vector<UnitHandle>{spawned.Self});
    // The first impact lands on frame 32.
    ASSERT_EQ(hub.Damage.size(), 1u);
    EXPECT_EQ(hub.Damage[0].Attacker, field.Unit(1)->Self);
    // An empty receiver marks a hit on the castle, where no unit was struck. The column tells
    // where it landed: 2, the second value of the attacker's cell {7, 2}. The HP goes from 100 to
    // 90 for 10 damage.
    EXPECT_FALSE(hub.Damage[0].Receiver);
    EXPECT_EQ(hub.Damage[0].Frame, 32);
    EXPECT_EQ(hub.Damage[0].LogicCol, 2);
    EXPECT_EQ(hub.Damage[0].HpBefore, 100);
    EXPECT_EQ(hub.Damage[0].HpAfter, 90);
    EXPECT_EQ(hub.Damage[0].TakenDamage, 10);
    EXPECT_EQ(hub.Damage[0].OriginalDamage, 10);
}

TEST(BattleLoopHub, AbortIsQueuedOnTheServerChannel) {
    BattleRules rules = Testing::SampleRules();
    rules.BattleAbortNoUnitsTimer = 2;
    HubField hub({.Settings = {.EnableAbortSystem = true, .UnitsVerticalOffset = 0}, .Rules = rules});
    const ServerData::Cards& building = hub.Field.Card(ServerData::CardType::Building, 1, 10, 0);
    // Blue's building is the only unit on the field, and the abort is raised all the same once the
    // timer of 2 has run out.
    hub.Field.Add({.Id = 1, .Team = Team::Blue, .Cell = {1, 2}, .Card = &building});
    hub.StartFight();
    hub.Field.RunTo(2500);
    // Queued: the game controller hears it on a later frame.
    EXPECT_EQ(hub.Aborts, 0);
    Pump();
    EXPECT_EQ(hub.Aborts, 1);
}

TEST(BattleLoopHub, AfterTheEscapeNothingReachesTheLoop) {
    HubField hub;
    BattleContext& context = hub.Field.Field.Context;
    BattleUnit& unit = hub.Field.Add({.Id = 1, .Team = Team::Blue, .Cell = {1, 2}});
    hub.StartFight();
    hub.Field.TickAt(0);
    // Counted before the escape, so that a single further call to the talents would show as a
    // difference.
    const std::size_t calls = hub.Field.Talents.Calls.size();
    {
        // The capture spans both the escape and the explicit Dispose. Exactly one log line shows
        // that the second disposal does nothing more to the controller.
        Platform::LogCapture log;
        Streams::Raise(UiEvent::BattleEscape);
        EXPECT_TRUE(hub.Field.Controller.BattleStopped());
        hub.Hub.Dispose();
        EXPECT_EQ(log.Texts(), std::vector<std::string>{"BattleController disposed"});
    }
    // Sends the messages the hub had subscribed to once more. With a live subscription, the round
    // start would reset the phase and the end at frame 100 would push the frame past 1.
    Streams::RaiseLocal(NetPlayerEvent::BattleStarted, std::any(std::make_shared<Payloads::PlayerStartBattleData>()));
    RoundStart(LocalPlayer);
    Streams::RaiseLocal(NetGlobalEvent::RoundPreparationFinished, std::any());
    Pump();
    Streams::Raise(SyncEvent::BattleUnitsReady, hub.Field.Field.Manager.Units);
    Streams::Raise(SyncEvent::UnitChangeCol, UnitChangeColInfo{unit.Self, 3});
    Streams::Raise(SyncEvent::BattleSubUnitDeath, BattleSubUnitDeathInfo{2, unit.Self, {}});
    hub.Field.Field.Clock.Now = 2000;
    RoundEnd(100);
    Streams::RaiseLocal(NetPlayerEvent::BattleFinish,
                        std::any(Payloads::PlayerBattleFinishData::Create({}, false, "", WinnerType::Nobody)));
    Pump();
    EXPECT_EQ(context.BattlePhase.Value(), BattlePhase::RoundFight);
    EXPECT_EQ(hub.Field.Frame(), 1);
    EXPECT_FALSE(hub.Field.Controller.RoundStopped());
    EXPECT_EQ(hub.Field.Talents.Calls.size(), calls);
    // StartFight sends no battle start, so an entry here could only come from the message raised
    // after the escape.
    EXPECT_TRUE(hub.Profiled.empty());
}

}  // namespace
}  // namespace ORV::Battle::Logic
