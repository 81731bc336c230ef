/*
 * Drives the round loop by hand through a test field and checks which frames a clock time or a
 * round end makes it simulate. Tests place units, start the fight, move the clock with ticks, then
 * read back the next frame to run, the castles, the events and the recorded talent calls. A frame
 * lasts 1/60 s, so a tick at 84 ms has run frames 0 to 5. Code hooked into the talents' frame tick
 * changes units inside a chosen frame, and held views let a test decide when the reveal or a death
 * animation ends.
 */
#include "battle/loop/battle_controller.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "battle/loop/testing/loop_field.h"
#include "battle/logic/testing/battle_fixtures.h"
#include "battle/units/testing/unit_fakes.h"
#include "platform/log/log_capture.h"

namespace ORV::Battle::Logic {
namespace {

using Testing::LoopField;
using Testing::LoopUnit;
using States = BattleUnitStatesE;

// The reveal and death views, ended by the test.
struct HeldViews final : ILoopViews {
    // A reveal counts as playing for as long as its continuation is held, so no separate flag can
    // fall out of step with it.
    bool IsRevealPlaying() const override { return static_cast<bool>(Reveal); }
    void PlayReveal(std::function<void()> finished) override { Reveal = std::move(finished); }
    // Nothing finishes by itself here: the continuation waits until the test calls it, which
    // leaves room to change the battle between a death and the end of its animation.
    void PlayDeath(BattleUnit& unit, std::function<void()> finished) override {
        Deaths.push_back(unit.UniqId);
        DeathDone.push_back(std::move(finished));
    }
    void ShowDamage(BattleUnit&, const BattleBullet*) override { ++Damages; }
    // Needs a reveal in progress, because calling an empty std::function throws. Reveal is cleared
    // before the continuation runs, so code reached from there already sees the reveal as over;
    // the explicit nullptr is needed since a moved-from std::function is not guaranteed to be
    // empty.
    void EndReveal() {
        auto done = std::move(Reveal);
        Reveal = nullptr;
        done();
    }
    std::function<void()> Reveal;
    std::vector<std::int32_t> Deaths;
    // Runs parallel to Deaths: entry i ends the animation of the unit whose id is Deaths[i].
    std::vector<std::function<void()>> DeathDone;
    std::int32_t Damages = 0;
};

// Ticks follow the clock and stop at closed gates, while a round end ignores both and runs up to
// the master's frame. Each case therefore compares the next frame to run with the last one
// allowed, plus one.
TEST(FrameLoop, EachTickRunsTheFramesTheClockAndTheMasterAllow) {
    // Reveal leaves the reveal unfinished, WaitingForMaster sets the context's flag, and TicksOff
    // finishes the battle before the first tick.
    enum class Gate { None, Reveal, WaitingForMaster, TicksOff };
    struct Case {
        const char* Name;
        std::vector<std::int32_t> Ticks;  // clock ms of each Tick
        Gate Paused = Gate::None;         // while the ticks run
        // Empty when the round is not ended, which also skips the checks that hold only after a
        // round end.
        std::optional<std::int32_t> RoundEnd{};
        // Clock in ms when the round end arrives; used only together with RoundEnd.
        std::int32_t ClockAtEnd = 0;
        std::int32_t Frame = 0;  // Round.Frame afterwards: the next frame to run
        // Stays 1 for a round end during the reveal, because the round end then starts the fight
        // that no tick could start. Only the case with neither an ended reveal nor a round end
        // expects 0.
        std::int32_t FightStarts = 1;
    };
    // At 4170 ms the clock allows frame 250 (4170 / 16.67 = 250.2), so the round end adds frames
    // 251 to 300 and leaves 301 as the next. At 10000 ms the clock alone would allow far more, yet
    // the result is 301 again: the master's frame is the limit in both directions.
    const Case cases[] = {
        {"the first tick runs frame 0 only", {0}, Gate::None, {}, 0, 1},
        {"2.5 s catches up to frame 149", {0, 2500}, Gate::None, {}, 0, 150},
        {"catching up from a later frame", {0, 1000, 2500}, Gate::None, {}, 0, 150},
        {"a round end at 300 on frame 250 runs to 300", {0, 4170}, Gate::None, 300, 4170, 301},
        {"a round end never runs past the master's frame", {0}, Gate::None, 300, 10000, 301},
        {"a round end during the reveal runs the round from frame 0", {0, 2000}, Gate::Reveal, 100, 2000, 101},
        {"a round end while the master is judged lost", {0, 2000}, Gate::WaitingForMaster, 120, 2000, 121},
        {"a round end after the ticks went off", {0, 2000}, Gate::TicksOff, 50, 2000, 51},
        {"a round end below 0 runs nothing more", {0, 1000}, Gate::None, -1, 1000, 60},
        {"a tick before the reveal ended runs nothing", {0, 2000}, Gate::Reveal, {}, 2000, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Declared before the field so that it is destroyed after it, as the field is given a
        // pointer to it.
        HeldViews views;
        LoopField field({.Views = &views});
        field.Add({.Id = 1, .Team = Team::Blue, .Cell = {1, 2}});
        field.StartFight();
        if (c.Paused != Gate::Reveal) views.EndReveal();
        if (c.Paused == Gate::WaitingForMaster) field.Field.Context.WaitingForMaster.Value(true);
        // With the ticks still on, the tick at 2000 ms would have reached frame 119; the expected
        // 51 shows that the frames came from the round end alone.
        if (c.Paused == Gate::TicksOff) field.Controller.OnBattleFinish();
        for (std::int32_t ms : c.Ticks) field.TickAt(ms);
        if (c.RoundEnd) {
            // The clock moves without a tick, so the frames that follow are run by OnRoundFinished
            // itself.
            field.Field.Clock.Now = c.ClockAtEnd;
            field.Controller.OnRoundFinished(*c.RoundEnd);
            EXPECT_FALSE(field.Controller.TicksEnabled());
            EXPECT_EQ(field.Talents.Matching("ClearRound").size(), 1u);
            EXPECT_EQ(field.Unit(1)->State, States::Idle);
        }
        EXPECT_EQ(field.Frame(), c.Frame);
        EXPECT_EQ(field.Events.FightStarts, c.FightStarts);
        // One talent tick per frame: a catch-up that skipped a frame or ran one twice would make
        // this count differ from the frame number.
        EXPECT_EQ(field.Talents.FrameTicks, c.Frame);
    }
}

// Without the disposal this round end would run on to frame 100. The frame stays at 1, the state
// after frame 0, and the log holds just the disposal line.
TEST(FrameLoop, DisposedBattleIgnoresTheRoundEnd) {
    LoopField field;
    field.Add({.Id = 1, .Team = Team::Blue, .Cell = {1, 2}});
    field.StartFight();
    field.TickAt(0);
    Platform::LogCapture log;
    field.Controller.Dispose();
    field.Field.Clock.Now = 2000;
    field.Controller.OnRoundFinished(100);
    EXPECT_EQ(field.Frame(), 1);
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"BattleController disposed"});
}

// The dropped frames are the full fight's frames less those of the time that remains: one second
// late gives 3599 - 3539 = 60. An early start is held at 0 and a very late one at the whole fight.
TEST(FrameLoop, DroppedFramesCountTheLateStartAndStayInRange) {
    struct Case {
        const char* Name;
        std::int32_t SharedStart;
        std::int32_t LocalStart;
        std::int32_t Dropped;
    };
    // The fight lasts 60 s (3599 frames); one second less is 3539.
    const Case cases[] = {
        {"on time", 1000, 1000, 0},
        {"a second late", 1000, 2000, 60},
        {"started before the shared start", 2000, 1000, 0},
        {"later than the whole fight", 0, 100000, 3599},
        {"across the clock's wrap", 2147483000, -2147483000 - 296, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        LoopField field;
        field.StartFight();
        // Set before the first tick, since that tick is what starts the fight and compares its
        // clock with the shared start.
        field.State.StartFightTime = c.SharedStart;
        field.TickAt(c.LocalStart);
        EXPECT_EQ(field.Field.Context.DropRoundFrames, c.Dropped);
    }
}

// A unit put into SpawnedUnits during frame 5 must not take part in that frame but be listed once
// it is over. Its first state depends on the joining frame: up to and including its last cry frame
// it cries with the others, afterwards it spawns.
TEST(FrameLoop, SpawnedUnitJoinsAtTheEndOfItsFrame) {
    struct Case {
        const char* Name;
        std::int32_t LastCry;
        States State;
    };
    const Case cases[] = {{"after the cries: spawn", 0, States::Spawn},
                          {"the last cry frame", 5, States::BattleCry},
                          {"during the cries", 10, States::BattleCry}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        LoopField field;
        field.Talents.LastCry = c.LastCry;
        field.Add({.Id = 1, .Team = Team::Blue, .Cell = {1, 2}});
        field.StartFight();
        BattleUnit& spawned = field.Add({.Id = 9, .Team = Team::Blue, .Cell = {1, 3}});
        // Add also lists the unit, so its handle is taken out again. The unit itself lives on, and
        // the reference stays usable.
        field.Field.Manager.Units.pop_back();
        // The spawning talent gives the new unit the round's cry frames.
        spawned.LastBattleCryFrame = c.LastCry;
        std::vector<std::int32_t> listedInFrame5;
        field.Talents.OnFrameTick = [&] {
            if (field.Frame() == 5) field.Controller.SpawnedUnits.push_back(spawned.Self);
            // Read after the push and still inside frame 5, so it proves that the new unit waits
            // outside the unit list.
            if (field.Frame() == 5) listedInFrame5 = field.UnitIds();
        };
        field.RunTo(84);  // frames 0 .. 5
        EXPECT_EQ(field.Frame(), 6);
        EXPECT_EQ(listedInFrame5, std::vector<std::int32_t>{1});
        EXPECT_EQ(field.UnitIds(), (std::vector<std::int32_t>{1, 9}));
        EXPECT_EQ(spawned.State, c.State);
        EXPECT_EQ(field.Events.Spawned, std::vector<std::int32_t>{9});
        EXPECT_TRUE(field.Controller.SpawnedUnits.empty());
        EXPECT_EQ(field.Talents.Matching("ApplyStartBuffs"),
                  (std::vector<std::string>{"ApplyStartBuffs 1", "ApplyStartBuffs 1"}));
    }
}

// The hit points are zeroed in the order 4, 3, 2, but the deaths come out as 2, 3, 4: they follow
// the unit list, not the order of the kills. That keeps the talent calls the same on every client.
TEST(FrameLoop, UnitsDyingInOneFrameLeaveInOrderAndAMobIsHidden) {
    LoopField field;
    const ServerData::Cards& still = field.Card(ServerData::CardType::Unit, 1, 10, 0);
    field.Add({.Id = 1, .Team = Team::Blue, .Cell = {1, 0}, .Card = &still});
    field.Add({.Id = 2, .Team = Team::Red, .Cell = {6, 1}, .Card = &still});
    BattleUnit& mob = field.Add({.Id = 3, .Team = Team::Mob, .Cell = {4, 2}, .Card = &still});
    field.Add({.Id = 4, .Team = Team::Blue, .Cell = {1, 3}, .Card = &still});
    field.StartFight();
    field.Talents.OnFrameTick = [&] {
        if (field.Frame() != 4) return;
        field.Unit(4)->Hp = 0;
        field.Unit(3)->Hp = 0;
        field.Unit(2)->Hp = 0;
    };
    field.RunTo(100);
    EXPECT_EQ(field.UnitIds(), std::vector<std::int32_t>{1});
    EXPECT_EQ(field.DeadIds(), (std::vector<std::int32_t>{2, 3, 4}));
    EXPECT_EQ(field.Talents.Matching("Dead"), (std::vector<std::string>{"Dead U2", "Dead U3", "Dead U4"}));
    EXPECT_TRUE(field.Mobs.Mobs.empty());
    // A dead mob moves to the dead mobs and keeps its view, merely shifted far off the field, so
    // that it can be restored later. An ordinary unit's view is released instead.
    ASSERT_EQ(field.Mobs.DeadMobs.size(), 1u);
    EXPECT_EQ(field.Mobs.DeadMobs[0], mob.Self);
    auto& mobView = static_cast<Testing::RecordingUnitView&>(mob.View());
    EXPECT_EQ(mobView.Releases, 0);
    EXPECT_EQ(mobView.Position.X, -100000);
    EXPECT_EQ(static_cast<Testing::RecordingUnitView&>(field.Unit(4)->View()).Releases, 1);
    // The unit has left the list but can still be looked up by id, with its final state in place.
    EXPECT_EQ(field.Unit(2)->State, States::Dead);
}

// The death animation may end long after the unit left the simulation, so its continuation has to
// look at the battle as it is then. Relisting the mob is the only change made here, and it must be
// enough to stop the late continuation from hiding the view.
TEST(FrameLoop, AMobRestoredBeforeItsDeathAnimationEndsKeepsItsView) {
    HeldViews views;
    LoopField field({.Views = &views});
    const ServerData::Cards& still = field.Card(ServerData::CardType::Unit, 1, 10, 0);
    BattleUnit& mob = field.Add({.Id = 3, .Team = Team::Mob, .Cell = {4, 2}, .Card = &still});
    field.StartFight();
    views.EndReveal();
    field.Talents.OnFrameTick = [&] {
        if (field.Frame() == 2) mob.Hp = 0;
    };
    field.RunTo(100);
    EXPECT_TRUE(field.UnitIds().empty());
    ASSERT_EQ(views.Deaths, std::vector<std::int32_t>{3});
    // Restored (by the mob sync) before the animation ends on screen.
    field.Field.Manager.Units.push_back(mob.Self);
    views.DeathDone[0]();
    auto& view = static_cast<Testing::RecordingUnitView&>(mob.View());
    EXPECT_NE(view.Position.X, -100000);
    EXPECT_EQ(view.Releases, 0);
}

// Blue attacks Red's castle and Red Blue's, on every client alike; a mob attacks none.
TEST(FrameLoop, CastleToHitFollowsTheAttackersTeam) {
    struct Case {
        const char* Name;
        Team Side;
        Coords Cell;
        std::int32_t BlueHp;
        std::int32_t RedHp;
    };
    // Two seconds (frames 0 .. 119): the fight starts at frame 3, impacts at frames 32 and 92.
    const Case cases[] = {
        {"Blue hits Red", Team::Blue, {7, 2}, 100, 80},
        {"Red hits Blue", Team::Red, {0, 2}, 80, 100},
        {"a mob by Red's castle hits nothing", Team::Mob, {7, 2}, 100, 100},
        {"a mob by Blue's castle hits nothing", Team::Mob, {0, 2}, 100, 100},
    };
    // Each hit takes 10, and the impacts at frames 32 and 92 both fall within frames 0 to 119, so
    // the castle ends at 100 - 2 * 10 = 80. The next impact would come at frame 152.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        LoopField field;
        const ServerData::Cards& still = field.Card(ServerData::CardType::Unit, 1, 10, 0);
        field.Add({.Id = 1, .Team = c.Side, .Cell = c.Cell, .Card = &still});
        field.StartFight();
        field.RunTo(2000);
        EXPECT_EQ(field.Controller.CastleHp(Team::Blue), c.BlueHp);
        EXPECT_EQ(field.Controller.CastleHp(Team::Red), c.RedHp);
        // Derives the number of events from the points lost by both castles together: (200 - 100 -
        // 80) / 10 = 2, and 0 for a mob.
        const std::size_t hits = static_cast<std::size_t>((200 - c.BlueHp - c.RedHp) / 10);
        ASSERT_EQ(field.Events.Castle.size(), hits);
        if (hits > 0) {
            const BattleUnitDamageInfo& first = field.Events.Castle[0];
            EXPECT_EQ(first.Frame, 32);
            EXPECT_EQ(first.LogicCol, 2);
            EXPECT_EQ(first.HpBefore, 100);
            EXPECT_EQ(first.HpAfter, 90);
            EXPECT_EQ(first.TakenDamage, 10);
            // A castle hit names no receiving unit; the castle is told by the attacker's team.
            EXPECT_FALSE(first.Receiver);
        }
        if (c.Side == Team::Mob) {
            EXPECT_NE(field.Unit(1)->State, States::Attack);
        }
    }
}

// Three attackers strike in frame 32 against 15 points: the first leaves 5 and the second takes
// those 5. The frame is still completed, so the next frame to run is 33, and neither later ticks
// nor a round end at 32 move it on.
TEST(FrameLoop, LoopStopsAfterTheFrameACastleFellIn) {
    LoopField field({.CastleHp = 15});
    const ServerData::Cards& still = field.Card(ServerData::CardType::Unit, 1, 10, 0);
    for (std::int32_t id : {1, 2, 3}) field.Add({.Id = id, .Team = Team::Blue, .Cell = {7, 2}, .Card = &still});
    field.StartFight();
    field.RunTo(5000);
    EXPECT_EQ(field.Controller.CastleHp(Team::Red), 0);
    EXPECT_EQ(field.Controller.CastleDownFrame(), 32);
    EXPECT_EQ(field.Frame(), 33);
    // The second hit takes what is left; the third finds the castle at 0 and does nothing.
    ASSERT_EQ(field.Events.Castle.size(), 2u);
    EXPECT_EQ(field.Events.Castle[1].HpAfter, 0);
    EXPECT_EQ(field.Events.Castle[1].TakenDamage, 5);
    field.TickAt(9000);
    EXPECT_EQ(field.Frame(), 33);
    field.Controller.OnRoundFinished(32);
    EXPECT_EQ(field.Frame(), 33);
    EXPECT_EQ(field.Events.Castle.size(), 2u);
}

// The castle loses what the hit deals, never more than it has and never less than nothing: damage
// past the int range (a card's int limit turns into 2^31 as a float) and negative damage alike.
TEST(FrameLoop, CastleHitPointsNeitherWrapNorGrow) {
    struct Case {
        const char* Name;
        std::int32_t Damage;
        std::int32_t OriginalDamage;
        std::int32_t HpAfter;
    };
    const Case cases[] = {
        {"the int limit", std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::max(), 0},
        {"the negative limit", std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::min(), 100},
        {"negative", -5, -5, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        LoopField field;
        const ServerData::Cards& card = field.Card(ServerData::CardType::Unit, 1, c.Damage, 0);
        field.Add({.Id = 1, .Team = Team::Blue, .Cell = {7, 2}, .Card = &card});
        field.StartFight();
        field.RunTo(1000);
        EXPECT_EQ(field.Controller.CastleHp(Team::Red), c.HpAfter);
        ASSERT_FALSE(field.Events.Castle.empty());
        const BattleUnitDamageInfo& hit = field.Events.Castle[0];
        EXPECT_EQ(hit.OriginalDamage, c.OriginalDamage);
        EXPECT_EQ(hit.HpBefore, 100);
        EXPECT_EQ(hit.HpAfter, c.HpAfter);
        EXPECT_EQ(hit.TakenDamage, 100 - c.HpAfter);
    }
}

// Each case ends before its abort could come round a second time: the building's falls at about 2
// s of 2.5, the fighter's at about 1 + 3 = 4 s of 4.7. The fighter is a dangerous unit, so the
// shorter timer does not fire for it.
TEST(FrameLoop, AbortsCountSimulatedTime) {
    struct Case {
        const char* Name;
        ServerData::CardType Type;
        bool HitsCastle;
        std::int32_t Until;  // clock ms
        std::vector<AbortReason> Aborts;
    };
    // Aborts after 2 s without dangerous units, 3 s without castle damage once boosted (at 1 s).
    const Case cases[] = {
        {"only a building: no dangerous units", ServerData::CardType::Building, false, 2500, {AbortReason::NoDangerousUnits}},
        {"a fighter far from the castle: no damage after the boost", ServerData::CardType::Unit, false, 4700,
         {AbortReason::NoDamageToCastles}},
        {"a fighter hitting the castle", ServerData::CardType::Unit, true, 4700, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        BattleRules rules = Testing::SampleRules();
        rules.DuelBoost = {1, 1, 30, 1};
        rules.BattleAbortNoUnitsTimer = 2;
        rules.BattleAbortWaitForDamageTimer = 3;
        // Aborts are off by default and must be switched on here.
        LoopField field({.Settings = {.EnableAbortSystem = true, .UnitsVerticalOffset = 0}, .CastleHp = 1000, .Rules = rules});
        const ServerData::Cards& card = field.Card(c.Type, 1, 10, 0);
        field.Add({.Id = 1, .Team = Team::Blue, .Cell = {c.HitsCastle ? 7 : 1, 2}, .Card = &card});
        field.StartFight();
        // Opened after the fight is set up, so the exact comparison below covers only what the
        // ticks log.
        Platform::LogCapture log;
        // One engine frame per 100 ms: the aborts do not depend on the engine's frames.
        for (std::int32_t ms = 0; ms <= c.Until; ms += 100) field.TickAt(ms);
        EXPECT_EQ(field.Events.Aborts, c.Aborts);
        std::vector<std::string> lines;
        for (AbortReason reason : c.Aborts) {
            lines.push_back(reason == AbortReason::NoDangerousUnits ? "#logic# Abort battle round by [No Dangerous Units]"
                                                                    : "#logic# Abort battle round by [No Damage To Castles]");
        }
        EXPECT_EQ(log.Texts(), lines);
    }
}

// Runs the same battle with engine steps from 16 ms to 5 s. Timers fed by engine time would shift
// the aborts with the step; counted per simulated frame, they land on identical frames.
TEST(FrameLoop, AbortsLandOnTheSameFrameWhateverTheEngineFrames) {
    auto abortFrames = [](std::int32_t stepMs) {
        BattleRules rules = Testing::SampleRules();
        rules.BattleAbortNoUnitsTimer = 2;
        LoopField field({.Settings = {.EnableAbortSystem = true, .UnitsVerticalOffset = 0}, .Rules = rules});
        const ServerData::Cards& card = field.Card(ServerData::CardType::Building, 1, 10, 0);
        field.Add({.Id = 1, .Team = Team::Blue, .Cell = {1, 2}, .Card = &card});
        field.StartFight();
        for (std::int32_t ms = 0; ms <= 5000; ms += stepMs) field.TickAt(ms);
        // The last tick falls at a different time for each step, for example 4914 ms with 117 ms
        // steps. Ending the round at one common frame runs the remaining frames, so that every run
        // covers the same span.
        field.Controller.OnRoundFinished(field.Field.Context.GetFrames(5));
        return field.Events.AbortFrames;
    };
    const std::vector<std::int32_t> perFrame = abortFrames(16);
    // A 2 s limit leaves room for two aborts in 5 s, so this also covers the timer starting again
    // after the first. It keeps the comparison below from passing on two empty lists.
    ASSERT_EQ(perFrame.size(), 2u);
    for (std::int32_t step : {33, 117, 1000, 5000}) {
        SCOPED_TRACE(step);
        EXPECT_EQ(abortFrames(step), perFrame);
    }
}

}  // namespace
}  // namespace ORV::Battle::Logic
