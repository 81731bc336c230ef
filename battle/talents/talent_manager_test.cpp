/*
 * Runs the talent manager inside a small battle built by TalentRig and checks casts, waiting
 * actions, the battle-cry schedule, triggers and the digest. A test adds talent rows, then cards,
 * then units, moves the frame by hand and calls RoundFrameTick itself, so queued work runs just
 * when the test says so. Results are read from unit fields, logs and the applier's lines, where "7
 * 1>2" is buff 7 given by unit 1 to unit 2.
 */
#include "battle/talents/talent_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/digest/state_digest.h"
#include "battle/talents/testing/talent_rig.h"
#include "battle/units/testing/unit_fakes.h"
#include "data/content/test_amf.h"

namespace ORV::Battle::Talents {
namespace {

using namespace ORV::Data::Testing;
using Logic::BattleUnit;
using Logic::BattleUnitStatesE;
using Logic::Team;
using Testing::TalentRig;
using Testing::TalentSetup;
using Testing::Trigger;
using TriggersE = TalentManager::TriggersE;

// CheckTrigger accepts this trigger without a condition, so the cast tests depend on timing and
// targets alone.
const Amf ColumnAlone = Trigger("columnAlone");

// The priority group id with no row.
constexpr std::int32_t NoPriorityRow = 99;

// A caster (id 1, Blue, column 0) with one talent, and Red enemies 2.. in column 1.
struct Caster {
    // The talent is added before the card that names its id. Talent and Unit point into Rig, and
    // Unit is taken before the enemies are added, so the rig has to keep units at fixed addresses.
    explicit Caster(const TalentSetup& setup, std::int32_t enemies = 1) {
        const auto& talent = Rig.AddTalent(setup);
        Talent = &talent;
        Unit = &Rig.Add({.Id = 1, .Cell = {0, 0}, .Card = &Rig.Card({setup.Id})});
        for (std::int32_t i = 0; i < enemies; ++i) {
            Rig.Add({.Id = 2 + i, .Team = Team::Red, .Cell = {1, 1}, .Y = 1});
        }
    }
    TalentRig Rig;
    const ServerData::CardTalents* Talent = nullptr;
    BattleUnit* Unit = nullptr;
};

// Calls CheckTrigger directly, so no cast resets the timer and each call takes one frame off. A
// first delay of zero or less is ready on the first check, because the timer is not above zero to
// begin with.
TEST(TalentCooldown, TheFloatTimerFiresOnTheCheckItReachesZero) {
    struct Case {
        float FirstDelay;
        std::int32_t FiringCheck;
    };
    // 1/60 is rounded up, so whole seconds need one check more than their frames.
    const Case cases[] = {{1.0f, 61}, {0.5f, 30}, {0.1f, 7}, {2.0f, 121}, {0.0f, 1}, {-1.0f, 1}};
    for (const auto& c : cases) {
        Caster s({.Trigger = Trigger("byCooldown", {{"firstDelay", c.FirstDelay}, {"delay", 1}})});
        // Counts the checks that failed, so the firing one is `check + 1`. The limit of 1000 ends
        // the loop if the timer does not run out.
        std::int32_t check = 0;
        while (check < 1000 && !s.Rig.Talents.CheckTrigger(TriggersE::ByCooldown, *s.Talent, *s.Unit, nullptr)) ++check;
        EXPECT_EQ(check + 1, c.FiringCheck) << c.FirstDelay;
    }
}

// Resolving FxFade by hand plays the end of the fade-out. Before that just the fade-out may be
// recorded; afterwards the fade-in follows with the time left after the apply.
TEST(TalentCast, HiddenCasterFxGrowBackForTheRestOfTheCastOnceTheyAreGone) {
    Caster s({.Trigger = ColumnAlone, .Delay = 0.2f, .Duration = 0.5f, .TargetBuffs = {7}, .HideCasterFx = true});
    auto& view = static_cast<Battle::Testing::RecordingUnitView&>(s.Unit->View());
    ASSERT_TRUE(s.Rig.Talents.TryCast(*s.Talent, *s.Unit));
    auto fades = [&] {
        std::vector<std::string> found;
        for (const std::string& played : view.Played) {
            if (played.rfind("fx fade", 0) == 0) found.push_back(played);
        }
        return found;
    };
    EXPECT_EQ(fades(), (std::vector<std::string>{"fx fade out " + std::to_string(0.2f)}));
    view.FxFade.Resolve();
    // Uses the same float subtraction as Cast, so both sides print the same text.
    EXPECT_EQ(fades(), (std::vector<std::string>{"fx fade out " + std::to_string(0.2f),
                                                 "fx fade in " + std::to_string(0.5f - 0.2f)}));
}

TEST(TalentCast, ADelayLongerThanTheCastNeverThrowsAndCastsNothing) {
    // 29 frames of delay against 14 of cast: refused at load; met at cast it changes nothing.
    Caster s({.Trigger = ColumnAlone, .Delay = 0.5f, .Duration = 0.25f, .TargetBuffs = {7}});
    // Away from frame 0, a cast that went through would be plain to see: it would set
    // LastTalentFrame to 10 + 14 + 1 = 25.
    s.Rig.SetFrame(10);
    const std::int32_t before = s.Unit->LastTalentFrame;
    EXPECT_NO_THROW(s.Rig.Talents.Cast(*s.Talent, *s.Unit, nullptr));
    EXPECT_EQ(s.Unit->State, BattleUnitStatesE::Spawn);
    EXPECT_EQ(s.Unit->LastTalentFrame, before);
    EXPECT_EQ(s.Rig.Talents.PendingCount(), 0u);
    EXPECT_TRUE(s.Rig.Applier.Lines.empty());
}

// Three enemies are targeted at the cast and checked again at the apply. Without Once, buff 5 goes
// to the caster before each target's buff 7; with it, just before the first. In the last case
// three targets satisfy the minimum at the cast, but two are left at the apply, so the caster goes
// to Idle.
TEST(TalentCast, ApplyServesRecheckedTargetsWithCasterBuffsOnceOrPerTarget) {
    struct Case {
        const char* Name;
        bool Once;
        std::int32_t MinTargets;
        bool SecondDies;
        std::vector<std::string> Lines;
        BattleUnitStatesE State;
    };
    const Case cases[] = {
        {"per target", false, 0, false, {"5 1>1", "7 1>2", "5 1>1", "7 1>3", "5 1>1", "7 1>4"}, BattleUnitStatesE::Talent},
        {"once", true, 0, false, {"5 1>1", "7 1>2", "7 1>3", "7 1>4"}, BattleUnitStatesE::Talent},
        {"a dead target is dropped", true, 0, true, {"5 1>1", "7 1>2", "7 1>4"}, BattleUnitStatesE::Talent},
        {"too few left: idle, nothing", true, 3, true, {}, BattleUnitStatesE::Idle},
    };
    for (const auto& c : cases) {
        Caster s({.Trigger = ColumnAlone, .Delay = 0.1f, .Duration = 0.5f, .CasterBuffs = {5}, .TargetBuffs = {7},
                  .MinTargetCount = c.MinTargets, .CasterBuffsOnce = c.Once},
                 3);
        s.Rig.SetFrame(0);
        ASSERT_TRUE(s.Rig.Talents.TryCast(*s.Talent, *s.Unit)) << c.Name;
        // Index 2 is the second enemy, id 3, since the caster holds index 0; that is why "7 1>3"
        // is missing from the expected lines.
        if (c.SecondDies) s.Rig.Field.At(2).Hp = 0;
        // The 0.1 s delay is 6 frames, so the apply is due now while the cast still runs, which
        // keeps the state at Talent.
        s.Rig.SetFrame(6);
        s.Rig.Talents.RoundFrameTick();
        EXPECT_EQ(s.Rig.Applier.Lines, c.Lines) << c.Name;
        EXPECT_EQ(s.Unit->State, c.State) << c.Name;
    }
}

// Both casts start on frame 10 and wait 12 frames. The second was queued last, so its apply runs
// first on frame 22.
TEST(TalentCast, AppliesDueOnOneFrameRunInReverseCastOrder) {
    TalentRig rig;
    rig.AddTalent({.Id = 1, .Trigger = ColumnAlone, .Delay = 0.2f, .Duration = 0.5f, .TargetBuffs = {7}});
    const auto& card = rig.Card({1});
    BattleUnit& first = rig.Add({.Id = 1, .Cell = {0, 0}, .Card = &card});
    BattleUnit& second = rig.Add({.Id = 2, .Cell = {0, 2}, .Card = &card});
    rig.Add({.Id = 3, .Team = Team::Red, .Cell = {1, 1}});
    rig.SetFrame(10);
    ASSERT_TRUE(rig.Talents.TryCast(TriggersE::ColumnAlone, first));
    ASSERT_TRUE(rig.Talents.TryCast(TriggersE::ColumnAlone, second));
    rig.SetFrame(22);
    rig.Talents.RoundFrameTick();
    EXPECT_EQ(rig.Applier.Lines, (std::vector<std::string>{"7 2>3", "7 1>3"}));
}

// With frames 5, 9 and 3 and a tick at 5, index 2 runs, then index 0, and index 1 stays: "20". In
// the cancel case the cancel step of index 0 logs "c00-" before the tick, which then runs just
// index 1.
TEST(RoundFrameWaiter, DueActionsRunFromLastToFirstAndCancelsRunInstead) {
    struct Case {
        const char* Name;
        std::vector<std::int32_t> Frames;  // registration order, each action logs its index
        std::int32_t TickAt;
        std::vector<std::int32_t> CancelIndex;  // cancelled before the tick
        std::string Log;
        std::size_t Left;
    };
    const Case cases[] = {
        {"same frame: reverse registration", {5, 5, 5}, 5, {}, "210", 0},
        {"later frames wait", {5, 9, 3}, 5, {}, "20", 1},
        {"a cancel runs its cancel step, not the action", {5, 5}, 5, {0}, "c00-1", 0},
        {"nothing due", {6, 7}, 5, {}, "", 2},
    };
    for (const auto& c : cases) {
        TalentRig rig;
        std::string log;
        std::vector<PendingId> ids;
        rig.SetFrame(0);
        for (std::size_t i = 0; i < c.Frames.size(); ++i) {
            PendingAction action;
            action.Frame = c.Frames[i];
            action.Run = [&log, i] { log += std::to_string(i); };
            action.Cancel = [&log, i] { log += "c" + std::to_string(i) + std::to_string(i) + "-"; };
            ids.push_back(rig.Talents.WaitRoundFrame(std::move(action)));
        }
        for (std::int32_t index : c.CancelIndex) rig.Talents.CancelPending(ids[static_cast<std::size_t>(index)]);
        rig.SetFrame(c.TickAt);
        rig.Talents.RoundFrameTick();
        EXPECT_EQ(log, c.Log) << c.Name;
        EXPECT_EQ(rig.Talents.PendingCount(), c.Left) << c.Name;
    }
}

// "0" is logged at once, as its frame has come. On frame 3 the newest entry logs "c", cancels the
// victim ("B"), runs a due action on the spot ("now") and queues "d" for frame 4. The walk then
// drops the marked victim without running it and ends with "a", which gives "0cBnowa".
TEST(RoundFrameWaiter, ActionsRegisteredOrCancelledDuringTheWalkKeepTheWalkWhole) {
    TalentRig rig;
    std::string log;
    rig.SetFrame(0);
    PendingId victim = 0;
    auto add = [&](std::int32_t frame, std::function<void()> run, std::function<void()> cancel = {}) {
        PendingAction action;
        action.Frame = frame;
        action.Run = std::move(run);
        action.Cancel = std::move(cancel);
        return rig.Talents.WaitRoundFrame(std::move(action));
    };
    add(3, [&] { log += "a"; });
    victim = add(3, [&] { log += "b"; }, [&] { log += "B"; });
    add(3, [&] {
        log += "c";
        rig.Talents.CancelPending(victim);
        add(3, [&] { log += "now"; });  // due: runs at once
        add(4, [&] { log += "d"; });
    });
    EXPECT_EQ(add(0, [&] { log += "0"; }), 0u);
    rig.SetFrame(3);
    rig.Talents.RoundFrameTick();
    EXPECT_EQ(log, "0cBnowa");
    rig.SetFrame(4);
    rig.Talents.RoundFrameTick();
    EXPECT_EQ(log, "0cBnowad");
    EXPECT_EQ(rig.Talents.PendingCount(), 0u);
}

// Cancels run in registration order and no Run is called. Each cancel also registers an action for
// frame 500; the later tick at 600 would log "late;" if one of them had been kept.
TEST(RoundFrameWaiter, ClearRoundCancelsEveryKeptActionAndKeepsNothing) {
    TalentRig rig;
    std::string log;
    rig.SetFrame(0);
    auto add = [&](std::int32_t frame, const char* name) {
        PendingAction action;
        action.Frame = frame;
        action.Run = [&log, name] { log += std::string("run ") + name + ";"; };
        action.Cancel = [&log, &rig, name] {
            log += std::string("cancel ") + name + ";";
            // What a cancel registers belongs to the ended round too.
            PendingAction late;
            late.Frame = 500;
            late.Run = [&log] { log += "late;"; };
            rig.Talents.WaitRoundFrame(std::move(late));
        };
        return rig.Talents.WaitRoundFrame(std::move(action));
    };
    add(10, "a");
    const PendingId b = add(20, "b");
    add(15, "c");
    rig.Talents.ClearRound();
    EXPECT_EQ(log, "cancel a;cancel b;cancel c;");
    EXPECT_EQ(rig.Talents.PendingCount(), 0u);
    rig.Talents.CancelPending(b);  // spent: nothing
    rig.SetFrame(600);
    rig.Talents.RoundFrameTick();
    EXPECT_EQ(log, "cancel a;cancel b;cancel c;");
}

// Group 1 has the higher priority, so talents 1 and 2 start on 3. Its longest delay is 12 frames,
// which puts group 2 on 3 + 12 + 3 = 18. The 29-frame cast from 3 and the 14-frame cast from 18
// both end on 32, and three frames later the fight starts. The unit without a card has no cry but
// waits with the others.
TEST(BattleCry, ScheduleGivesEachPriorityGroupItsStartAndTheFightItsFrame) {
    TalentRig rig;
    rig.AddPriority(1, 2);
    rig.AddPriority(2, 1);
    auto cry = [](std::int32_t group) { return Trigger("battleCry", {{"priorityGroup", group}}); };
    rig.AddTalent({.Id = 1, .Trigger = cry(1), .Delay = 0.2f, .Duration = 0.5f});
    rig.AddTalent({.Id = 2, .Trigger = cry(1), .Delay = 0.1f, .Duration = 0.3f});
    rig.AddTalent({.Id = 3, .Trigger = cry(2), .Delay = 0, .Duration = 0.25f});
    BattleUnit& a = rig.Add({.Id = 1, .Cell = {0, 0}, .Card = &rig.Card({1})});
    BattleUnit& b = rig.Add({.Id = 2, .Cell = {0, 1}, .Card = &rig.Card({2})});
    BattleUnit& c = rig.Add({.Id = 3, .Cell = {0, 2}, .Card = &rig.Card({3})});
    BattleUnit& none = rig.Add({.Id = 4, .Cell = {0, 3}});
    rig.StartRound();
    EXPECT_EQ(a.StartBattleCryFrame, 3);
    EXPECT_EQ(b.StartBattleCryFrame, 3);
    EXPECT_EQ(c.StartBattleCryFrame, 18);
    EXPECT_EQ(none.StartBattleCryFrame, -1);
    for (BattleUnit* unit : {&a, &b, &c, &none}) {
        EXPECT_EQ(unit->LastBattleCryFrame, 32);
        EXPECT_EQ(unit->StartFightFrame, 35);
        EXPECT_EQ(unit->State, BattleUnitStatesE::BattleCry);
    }
}

// Order holds unit ids as scheduled, Starts the start frames in list order. A 0.1 s delay is 6
// frames, so a second group starts on 3 + 6 + 3 = 12, while cries of equal priority share frame 3
// whatever their order.
TEST(BattleCry, OrderIsPriorityThenSummonRoundThenListAndAMissingRowGoesLast) {
    struct Unit {
        std::int32_t Talent;
        std::int32_t SummonRound;
    };
    struct Case {
        const char* Name;
        std::vector<Unit> Units;  // ids 1.. in list order
        std::vector<std::int32_t> Order;
        std::vector<std::int32_t> Starts;
    };
    // Talents: 1 priority 5, 2 priority 5, 3 priority 1, 4 without a row; each 0.1 s delay.
    const Case cases[] = {
        {"earlier summon round first", {{1, 2}, {2, 1}}, {2, 1}, {3, 3}},
        {"equal rounds keep list order", {{2, 0}, {1, 0}}, {1, 2}, {3, 3}},
        {"priority before summon round", {{3, 0}, {1, 4}}, {2, 1}, {12, 3}},
        {"no priority row sorts last", {{4, 0}, {3, 1}}, {2, 1}, {12, 3}},
    };
    for (const auto& c : cases) {
        TalentRig rig;
        rig.AddPriority(1, 5);
        rig.AddPriority(2, 1);
        for (std::int32_t id = 1; id <= 4; ++id) {
            // Talents 1 and 2 share a priority group, so the summon round or the list position has
            // to decide between them.
            const std::int32_t group = id <= 2 ? 1 : id == 3 ? 2 : NoPriorityRow;
            rig.AddTalent({.Id = id, .Trigger = Trigger("battleCry", {{"priorityGroup", group}}), .Delay = 0.1f,
                           .Duration = 0.1f});
        }
        std::vector<BattleUnit*> units;
        for (std::size_t i = 0; i < c.Units.size(); ++i) {
            const auto id = static_cast<std::int32_t>(i) + 1;
            units.push_back(&rig.Add({.Id = id, .Cell = {0, id}, .Card = &rig.Card({c.Units[i].Talent})},
                                     c.Units[i].SummonRound));
        }
        rig.StartRound();
        std::vector<std::int32_t> order;
        for (const auto& pair : rig.Talents.BattleCryOrder()) order.push_back(pair.Unit->UniqId);
        std::vector<std::int32_t> starts;
        for (BattleUnit* unit : units) starts.push_back(unit->StartBattleCryFrame);
        EXPECT_EQ(order, c.Order) << c.Name;
        EXPECT_EQ(starts, c.Starts) << c.Name;
    }
}

// Asks CheckTrigger alone, so no target or cast is involved. An attack number of 3 fires on hit 3
// and not on 6; with loop it fires on multiples of 3, and a count of 0 passes because 0 % 3 is 0.
TEST(TalentTriggers, HitCountsTicksAndMobs) {
    struct Case {
        const char* Name;
        Amf Trigger;
        std::int32_t Hits;  // consecutive hits on the same enemy before the check
        std::int32_t Frame;
        bool Fires;
    };
    const Amf third = Trigger("onDamageEnemy", {{"attackNumber", 3}});
    const Amf everyThird = Trigger("onDamageEnemy", {{"attackNumber", 3}, {"loop", Flag(true)}});
    const Case cases[] = {
        {"third hit", third, 3, 0, true},
        {"second hit", third, 2, 0, false},
        {"sixth hit without loop", third, 6, 0, false},
        {"loop: sixth hit", everyThird, 6, 0, true},
        {"loop: count 0", everyThird, 0, 0, true},
        {"loop: fourth", everyThird, 4, 0, false},
        {"any hit", Trigger("onDamageEnemy"), 1, 0, true},
        {"tick 0 means every 10th: 20", Trigger("onTick"), 0, 20, true},
        {"tick 0 means every 10th: 25", Trigger("onTick"), 0, 25, false},
        {"tick every 4th", Trigger("onTick", {{"multipleFrame", 4}}), 0, 12, true},
    };
    for (const auto& c : cases) {
        Caster s({.Trigger = c.Trigger});
        BattleUnit& enemy = s.Rig.Field.At(1);
        for (std::int32_t i = 0; i < c.Hits; ++i) s.Unit->OnAttackEnemy(enemy.Self);
        // Normally stored by OnDamageEnemy, which is not called here; CheckTrigger reads the hit
        // count for this enemy.
        s.Unit->TriggerData.LastEnemy = enemy.Self;
        s.Rig.SetFrame(c.Frame);
        EXPECT_EQ(s.Rig.Talents.CheckTrigger(s.Talent->Conf->TriggersType(), *s.Talent, *s.Unit, nullptr), c.Fires)
            << c.Name;
    }
    // The same talent ignores a hit on a mob and answers one on a Red unit, so the refusal comes
    // from the enemy's team.
    Caster mob({.Trigger = Trigger("onDamageEnemy"), .TargetBuffs = {7}});
    BattleUnit& target = mob.Rig.Add({.Id = 9, .Team = Team::Mob, .Cell = {1, 1}});
    EXPECT_FALSE(mob.Rig.Talents.OnDamageEnemy(*mob.Unit, target));
    EXPECT_TRUE(mob.Rig.Talents.OnDamageEnemy(*mob.Unit, mob.Rig.Field.At(1)));
}

// Cell is row, then column. Units 1 and 2 stand in columns 2 and 0, so both are alone when the
// round is ready and cast in list order.
TEST(ColumnAlone, ReadinessAndALeavingUnitCastForTheOneLeft) {
    TalentRig rig;
    rig.AddTalent({.Id = 1, .Trigger = ColumnAlone, .TargetBuffs = {7}});
    const auto& card = rig.Card({1});
    rig.Add({.Id = 1, .Cell = {0, 2}, .Card = &card});
    rig.Add({.Id = 2, .Cell = {0, 0}, .Card = &card});
    rig.Add({.Id = 3, .Team = Team::Red, .Cell = {3, 1}});
    rig.Talents.BattleUnitsReady();
    EXPECT_EQ(rig.Applier.Lines, (std::vector<std::string>{"7 1>3", "7 2>3"}));

    struct Case {
        std::int32_t Companions;
        bool Casts;
    };
    for (const Case c : {Case{1, true}, Case{2, false}}) {
        TalentRig column;
        column.AddTalent({.Id = 1, .Trigger = ColumnAlone, .TargetBuffs = {7}});
        const auto& alone = column.Card({1});
        // The dying unit has no card and so no talent of its own; a recorded line can just come
        // from a companion. With one companion left in column 0 it casts, with two neither does.
        BattleUnit& dying = column.Add({.Id = 1, .Cell = {0, 0}});
        for (std::int32_t i = 0; i < c.Companions; ++i) column.Add({.Id = 2 + i, .Cell = {1 + i, 0}, .Card = &alone});
        column.Add({.Id = 9, .Team = Team::Red, .Cell = {5, 1}});
        dying.Hp = 0;
        column.SetFrame(5);
        column.Talents.OnBattleUnitDead(dying);
        EXPECT_EQ(!column.Applier.Lines.empty(), c.Casts) << c.Companions;
    }
}

// The same entries in another order must give another value, since the order decides which of two
// due actions runs first.
TEST(TalentDigest, PendingActionsAreDigestedInListOrder) {
    auto digestOf = [](std::vector<std::int32_t> frames) {
        TalentRig rig;
        // The frames passed in lie after 0, so the actions are kept; one already due would run at
        // once and leave nothing to digest.
        rig.SetFrame(0);
        for (std::int32_t frame : frames) {
            PendingAction action;
            action.Frame = frame;
            action.TalentId = frame * 10;
            rig.Talents.WaitRoundFrame(std::move(action));
        }
        Digest::StateDigest digest(Digest::DigestScope::Full);
        rig.Talents.Digest(digest);
        return digest.Value();
    };
    EXPECT_EQ(digestOf({4, 5}), digestOf({4, 5}));
    EXPECT_NE(digestOf({4, 5}), digestOf({5, 4}));
    EXPECT_NE(digestOf({4, 5}), digestOf({4}));
}

}  // namespace
}  // namespace ORV::Battle::Talents
