// Buffs freed by the holder are made again in place: a reused buff carries nothing of its last
// life, and effects and rules give their memory back when the buff goes.

#include <gtest/gtest.h>

#include "battle/buffs/buff.h"
#include "battle/buffs/testing/buff_rig.h"
#include "battle/buffs/testing/buff_rows.h"
#include "core/events/streams.h"
#include "data/content/test_amf.h"

namespace {

using namespace ORV::Battle;
using namespace ORV::Battle::Testing;
using ORV::Data::Testing::List;

TEST(BuffPool, AReusedBuffStartsAfreshAndTheOldHandleIsGone) {
    Modules::Streams::Core::Streams::ResetForTests();
    BuffRig rig;
    RigUnit caster = rig.AddUnit();
    RigUnit target = rig.AddUnit();
    rig.Content.AddBuff(BuffRow(2, {Kind("speedModifier", {{"modifier", 0.5}})}, Kind("byDuration", {{"duration", 0}})));
    rig.Content.AddBuff(BuffRow(1, {Kind("applyBuffsOnDeactivate", {{"buffs", List({2})}}), Kind("ghostly")},
                                Kind("byDuration", {{"duration", 0}})));
    std::uint32_t lastNumber = 0;
    Logic::BuffHandle lastHandle;
    for (int life = 0; life < 3; ++life) {
        auto made = rig.Apply({1}, *caster.Unit, *target.Unit);
        ASSERT_EQ(made.size(), 1u) << "life " << life;
        const Talents::Effects::Buff* buff = rig.Get(made[0]);
        EXPECT_GT(buff->CreationNumber(), lastNumber) << "life " << life;
        EXPECT_FALSE(buff->Activated()) << "life " << life;
        EXPECT_TRUE(buff->Effects().empty() || !buff->Effects()[0]->Active()) << "life " << life;
        if (life > 0) {
            EXPECT_EQ(rig.Get(lastHandle), nullptr) << "life " << life;
        }
        lastNumber = buff->CreationNumber();
        lastHandle = made[0];
        // Activated, ends at once, and its follow-up comes and goes: every life runs it again.
        for (int frame = 0; frame < 4; ++frame) rig.Stepper.Step();
        EXPECT_EQ(rig.Get(made[0]), nullptr) << "life " << life;
        EXPECT_EQ(rig.Pool.Count(), 0u) << "life " << life << ": the follow-up ended too";
        EXPECT_EQ(rig.Pool.Memory().InUse(), 0u) << "life " << life << ": effects and rules gave their blocks back";
        EXPECT_FALSE(target.View->Ghostly) << "life " << life;
    }
}

}  // namespace
