// The holder's frame points: when a buff joins, first ticks, ends and leaves, each exactly once.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/buffs/buff.h"
#include "battle/buffs/testing/buff_rig.h"
#include "battle/buffs/testing/buff_rows.h"
#include "core/events/streams.h"
#include "core/events/sync_event.h"
#include "data/content/test_amf.h"

namespace {

using namespace ORV::Battle;
using namespace ORV::Battle::Testing;
using ORV::Data::Testing::Flag;
using ORV::Data::Testing::List;
using ORV::Data::Testing::Obj;

// Rig must stay declared first: members are initialised in declaration order, and both units are
// made by calls on it.
struct HolderFixture : ::testing::Test {
    BuffRig Rig;
    RigUnit Caster = Rig.AddUnit();
    RigUnit Target = Rig.AddUnit();

    // The qualified name is needed because this member hides the free function it calls.
    std::int32_t CountRows(std::int32_t id) const { return ORV::Battle::Testing::CountRows(Target, id); }
};

// Each case applies one buff and records the first frame after whose step its handle no longer
// resolves. A buff is activated in the step of frame F and first ticked in F+1, so F+1 is the
// earliest it can end by its own rule: duration -5 applied at 2 is gone in 3, just as duration 0
// applied at 0 is gone in 1.
TEST_F(HolderFixture, FramePointsOfEachRuleKind) {
    struct Case {
        const char* Name;
        Amf Deactivation;
        std::int32_t ApplyAt;
        // An absolute frame of the script, not a span counted from ApplyAt.
        std::int32_t LeavesIn;  // -1: still held after the script
    } cases[] = {
        {"on activation: ticked once in F+1, gone then", Kind("onActivation"), 3, 4},
        {"duration 0 ends at the first tick", Kind("byDuration", {{"duration", 0}}), 0, 1},
        {"one second is 59 frames", Kind("byDuration", {{"duration", 1}}), 0, 59},
        {"negative duration reads 0", Kind("byDuration", {{"duration", -5}}), 2, 3},
        {"never stays", Kind("never"), 0, -1},
        {"attack count 0 never ends by itself", Kind("byAttack", {{"attackCount", 0}}), 0, -1},
        {"effects not active with no effects ends at once", Kind("effectsNotActive"), 1, 2},
    };
    std::int32_t id = 100;
    for (auto& c : cases) {
        // A fresh rig per case starts the frames at 0 again and holds no buff of the case before;
        // the fixture's own units are not used here.
        BuffRig rig;
        RigUnit caster = rig.AddUnit();
        RigUnit target = rig.AddUnit();
        rig.Content.AddBuff(BuffRow(++id, {}, c.Deactivation));
        Logic::BuffHandle handle;
        std::int32_t leftIn = -1;
        // 80 frames outlast the longest timed case, which ends in 59, so -1 means the buff stayed
        // for the whole script.
        for (std::int32_t frame = 0; frame < 80; ++frame) {
            if (frame == c.ApplyAt) {
                auto made = rig.Apply({id}, *caster.Unit, *target.Unit);
                ASSERT_EQ(made.size(), 1u) << c.Name;
                handle = made[0];
            }
            rig.Stepper.Step();
            if (frame == c.ApplyAt) {
                ASSERT_NE(rig.Get(handle), nullptr) << c.Name;
                EXPECT_EQ(rig.Get(handle)->StartFrame(), c.ApplyAt) << c.Name;
            }
            // The handle is empty before ApplyAt, so a buff not yet applied is not taken for one
            // that left; leftIn < 0 keeps the first such frame.
            if (handle && rig.Get(handle) == nullptr && leftIn < 0) leftIn = frame;
        }
        EXPECT_EQ(leftIn, c.LeavesIn) << c.Name;
    }
}

TEST_F(HolderFixture, RemovedAndEndedInOneFrameIsDeactivatedOnce) {
    Rig.Content.AddBuff(BuffRow(2, {}, Kind("never")));
    // Row 1 applies row 2 when it is deactivated, so the number of row 2 buffs tells how often
    // that happened.
    Rig.Content.AddBuff(BuffRow(1, {Kind("applyBuffsOnDeactivate", {{"buffs", List({2})}})}, Kind("onActivation")));
    auto made = Rig.Apply({1}, *Caster.Unit, *Target.Unit);
    Rig.Stepper.Step();
    // An effect removes the buff in the very frame its rule passes.
    Target.Unit->RemoveBuff(*Rig.Get(made[0]));
    Target.Unit->RemoveBuff(*Rig.Get(made[0]));
    EXPECT_EQ(Target.Holder->DeactivatedBuffs().size(), 1u);
    // The queued buff is still in the active list and ticks here; its rule ends it and queues it
    // again to no effect, then it is taken out once.
    Rig.Stepper.Step();
    Rig.Stepper.Step();
    EXPECT_EQ(Rig.Get(made[0]), nullptr);
    EXPECT_EQ(CountRows(2), 1);
}

TEST_F(HolderFixture, IncomingFactorCountsOncePerBuff) {
    Rig.Content.AddBuff(BuffRow(1, {Kind("incomeDamageModifier", {{"modifier", 2.0}})}, Kind("never")));
    Rig.Apply({1}, *Caster.Unit, *Target.Unit);
    Rig.Stepper.Step();
    ASSERT_EQ(Target.Holder->IncomeDamageModifiers().size(), 1u);
    std::int32_t before = Target.Unit->Hp;
    // 10 damage times the factor 2.0 is 20; a factor applied twice would take 40.
    Target.Unit->TakeDamage(*Caster.Unit, 10, 1);
    EXPECT_EQ(before - Target.Unit->Hp, 20);
}

TEST_F(HolderFixture, ClearReleasesSoNoRuleHearsACastleHit) {
    Rig.Content.AddBuff(BuffRow(1, {}, Kind("onCastleDamaged", {{"EnemyCastle", Flag(true)}})));
    Rig.Content.AddBuff(BuffRow(2, {}, Kind("never")));
    Rig.Apply({1, 2}, *Caster.Unit, *Target.Unit);
    Rig.Stepper.Step();
    ASSERT_EQ(Rig.Pool.Count(), 2u);
    // No step follows before the checks: Clear gives the buffs back by itself, where RemoveBuff
    // would leave them queued until the next step.
    Target.Unit->Clear();
    EXPECT_EQ(Rig.Pool.Count(), 0u);
    EXPECT_TRUE(Target.Holder->Buffs().empty());
    // A rule still subscribed would read its freed buff here (caught by the sanitizer).
    ORV::Battle::Logic::BattleUnitDamageInfo hit;
    hit.Attacker = Caster.Unit->Self;
    Modules::Streams::Core::Streams::Raise(SyncEvent::BattleUnitDamage, hit);
    EXPECT_TRUE(Target.Holder->DeactivatedBuffs().empty());
}

// Clear calls Deactivate with true where ApplyChanges passes false, and with true the follow-up
// row 2 must not be applied. CountRows sees waiting buffs as well as active ones, so row 2 would
// be found in either list.
TEST_F(HolderFixture, ClearDeactivatesWithoutFollowUps) {
    Rig.Content.AddBuff(BuffRow(2, {}, Kind("never")));
    Rig.Content.AddBuff(BuffRow(1, {Kind("applyBuffsOnDeactivate", {{"buffs", List({2})}})}, Kind("never")));
    Rig.Apply({1}, *Caster.Unit, *Target.Unit);
    Rig.Stepper.Step();
    Target.Unit->Clear();
    Rig.Stepper.Step();
    EXPECT_EQ(CountRows(2), 0);
}

TEST_F(HolderFixture, ForeachBuffsSeesAWaitingBuffAndRemovalIsListedOnce) {
    Rig.Content.AddBuff(BuffRow(1, {}, Kind("never")));
    auto made = Rig.Apply({1}, *Caster.Unit, *Target.Unit);
    // No step has run yet, so the one buff counted here is still in the waiting list.
    EXPECT_EQ(CountRows(1), 1);
    EXPECT_TRUE(Target.Holder->Buffs().empty());
    Rig.Stepper.Step();
    Target.Unit->RemoveBuff(*Rig.Get(made[0]));
    Target.Unit->RemoveBuff(*Rig.Get(made[0]));
    EXPECT_EQ(Target.Holder->DeactivatedBuffs().size(), 1u);
    Rig.Stepper.Step();
    EXPECT_EQ(CountRows(1), 0);
}

// Target selection's buff-group conditions read rows through the unit's holder interface.
TEST_F(HolderFixture, TheSelectionFormSeesActiveRowsThenWaitingOnesAndStopsWhenAnswered) {
    for (std::int32_t id : {1, 2, 3}) Rig.Content.AddBuff(BuffRow(id, {}, Kind("never")));
    Rig.Apply({1, 2}, *Caster.Unit, *Target.Unit);
    Rig.Stepper.Step();
    Rig.Apply({3}, *Caster.Unit, *Target.Unit);
    struct Seen {
        std::vector<std::int32_t> Ids{};
        // 0 matches none of the rows 1 to 3, so the default visitor walks them all.
        std::int32_t StopAt = 0;
    };
    // Captures nothing, so it converts to the plain function pointer the interface takes; its
    // state travels through context.
    auto visit = [](void* context, const ServerData::CardBuff& row) {
        auto& seen = *static_cast<Seen*>(context);
        seen.Ids.push_back(row.Id);
        return row.Id == seen.StopAt;
    };
    const Logic::IBuffHolder& holder = *Target.Holder;
    Seen all;
    EXPECT_FALSE(holder.ForeachBuffs(visit, &all));
    EXPECT_EQ(all.Ids, (std::vector<std::int32_t>{1, 2, 3}));
    // Row 1 answers true, so the walk ends there and rows 2 and 3 are not visited.
    Seen first{.StopAt = 1};
    EXPECT_TRUE(holder.ForeachBuffs(visit, &first));
    EXPECT_EQ(first.Ids, (std::vector<std::int32_t>{1}));
}

TEST_F(HolderFixture, EqualPriorityOverridesKeepTheFirstAdded) {
    auto withIdle = [](std::int32_t id, const char* animation, std::int32_t priority) {
        Amf row = BuffRow(id, {}, Kind("never"));
        row["conf"]["idleAnimation"] = Obj({{"animation", animation}, {"priority", priority}});
        return row;
    };
    Rig.Content.AddBuff(withIdle(1, "first", 3));
    Rig.Content.AddBuff(withIdle(2, "second", 3));
    Rig.Content.AddBuff(withIdle(3, "low", 1));
    Rig.Apply({1, 2, 3}, *Caster.Unit, *Target.Unit);
    Rig.Stepper.Step();
    // Rows 1 and 2 tie at priority 3 and the earlier one wins, while row 3 has only 1.
    EXPECT_EQ(Target.Unit->IdleAnimation.GetValue("idle"), "first");
    // Buffs() keeps the joining order, so index 0 is row 1; once it is gone, row 2 still beats row
    // 3 by 3 to 1.
    Target.Unit->RemoveBuff(*Target.Holder->Buffs()[0]);
    Rig.Stepper.Step();
    EXPECT_EQ(Target.Unit->IdleAnimation.GetValue("idle"), "second");
}

// The distinct factors show which effects are listed and in what order: 2 and 3 from row 1, then 5
// from row 2, while row 3 has no speed modifier and adds nothing. Removing row 1 must take out
// both of its effects and leave 5.
TEST_F(HolderFixture, ContainersFollowActivationAndRemovalInHolderOrder) {
    Rig.Content.AddBuff(BuffRow(1, {Kind("speedModifier", {{"modifier", 2.0}}), Kind("speedModifier", {{"modifier", 3.0}})},
                                Kind("never")));
    Rig.Content.AddBuff(BuffRow(2, {Kind("speedModifier", {{"modifier", 5.0}})}, Kind("never")));
    Rig.Content.AddBuff(BuffRow(3, {Kind("ghostly")}, Kind("never")));
    auto made = Rig.Apply({1, 2, 3}, *Caster.Unit, *Target.Unit);
    EXPECT_TRUE(Target.Holder->SpeedModifiers().empty()) << "waiting buffs are not in the containers";
    Rig.Stepper.Step();
    // Reads the container anew at each call, so it serves both before and after the removal.
    auto factors = [&] {
        std::vector<float> out;
        for (auto* modifier : Target.Holder->SpeedModifiers()) out.push_back(modifier->GetSpeedModifier());
        return out;
    };
    EXPECT_EQ(factors(), (std::vector<float>{2, 3, 5}));
    Target.Unit->RemoveBuff(*Rig.Get(made[0]));
    Rig.Stepper.Step();
    EXPECT_EQ(factors(), (std::vector<float>{5}));
}

}  // namespace
