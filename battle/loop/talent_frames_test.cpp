// The talent engine's timings over whole frames of the loop: cooldowns, cast states and applies,
// the round end and the fight start after the cries.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "battle/loop/testing/talent_loop.h"

namespace ORV::Battle::Logic {
namespace {

using Talents::Testing::TalentSetup;
using Talents::Testing::Trigger;
using Testing::TalentLoop;

// A caster (id 1, Blue, column 0) with one talent, and Red enemies 2.. in column 1.
struct Caster {
    explicit Caster(const TalentSetup& setup, std::int32_t enemies = 1) {
        Talent = &Loop.Rig.AddTalent(setup);
        Unit = &Loop.Add({.Id = 1, .Cell = {0, 0}, .Card = &Loop.Rig.Card({setup.Id})});
        for (std::int32_t i = 0; i < enemies; ++i) {
            Loop.Add({.Id = 2 + i, .Team = Team::Red, .Cell = {1, 1}, .Y = 1});
        }
    }
    TalentLoop Loop;
    const ServerData::CardTalents* Talent = nullptr;
    BattleUnit* Unit = nullptr;
};

TEST(TalentFrames, CooldownLimitCountsCastsAndAFireWithoutTargetsRetriesNextFrame) {
    Caster s({.Trigger = Trigger("byCooldown", {{"firstDelay", 0.1f}, {"delay", 0.1f}, {"activationsLimit", 2}}),
              .TargetBuffs = {7}},
             0);
    s.Loop.StepTo(20);
    // No enemy: the timer ran out on frame 9 (checks begin with the fight, at frame 3) and stays spent.
    EXPECT_TRUE(s.Loop.Rig.Applier.Lines.empty());
    EXPECT_LE(s.Unit->TalentCooldowns[0].second.Timer, 0);
    s.Loop.Add({.Id = 2, .Team = Team::Red, .Cell = {1, 1}, .Y = 1});
    s.Loop.StepTo(200);
    EXPECT_EQ(s.Loop.Rig.Applier.Frames, (std::vector<std::int32_t>{21, 28}));
    EXPECT_EQ(s.Unit->TalentCooldowns[0].second.Limit, 0);
}

TEST(TalentFrames, CastStateApplyAndEndFramesFollowTheFlooredTimings) {
    struct Case {
        const char* Name;
        float Delay;
        float Duration;
        std::int32_t LastTalentFrame;  // 0: the cast takes no state
        std::int32_t ApplyFrame;
        std::int32_t OutFrame;  // first frame not in Talent; 0: never entered
    };
    const Case cases[] = {
        {"0.2 / 0.5 s", 0.2f, 0.5f, 130, 112, 131},
        {"both 0.5 s", 0.5f, 0.5f, 130, 129, 131},
        {"no delay applies inside the cast", 0, 0.5f, 130, 100, 131},
        {"no duration: no state, applied at once", 0, 0, 0, 100, 0},
        {"apply at the last frame of a short cast", 0.1f, 0.1f, 107, 106, 108},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Caster s({.Trigger = Trigger("columnAlone"), .Delay = c.Delay, .Duration = c.Duration, .TargetBuffs = {7}});
        s.Loop.StepTo(99);
        ASSERT_EQ(s.Loop.Frame(), 100);
        const std::int32_t before = s.Unit->LastTalentFrame;
        ASSERT_TRUE(s.Loop.Rig.Talents.TryCast(*s.Talent, *s.Unit));
        EXPECT_EQ(s.Unit->LastTalentFrame, c.LastTalentFrame != 0 ? c.LastTalentFrame : before);
        EXPECT_EQ(s.Unit->State == BattleUnitStatesE::Talent, c.OutFrame != 0);
        std::int32_t out = 0;
        while (s.Loop.Frame() < 200) {
            const std::int32_t frame = s.Loop.Frame();
            s.Loop.StepTo(frame);
            if (out == 0 && c.OutFrame != 0 && s.Unit->State != BattleUnitStatesE::Talent) out = frame;
        }
        EXPECT_EQ(s.Loop.Rig.Applier.Frames, (std::vector<std::int32_t>{c.ApplyFrame}));
        EXPECT_EQ(out, c.OutFrame);
        if (c.OutFrame != 0) {
            EXPECT_EQ(s.Unit->ActiveTalent, nullptr);
        }
    }
}

TEST(TalentFrames, ARoundEndDropsAnApplyThatHadNotComeAndRunsItsCancel) {
    // 2 s of delay is 119 frames: cast 10 frames before the round ends, it would land in the next.
    Caster s({.Trigger = Trigger("columnAlone"), .Delay = 2, .Duration = 2, .TargetBuffs = {7}});
    s.Loop.StepTo(49);
    ASSERT_TRUE(s.Loop.Rig.Talents.TryCast(*s.Talent, *s.Unit));
    ASSERT_EQ(s.Loop.Rig.Talents.PendingCount(), 1u);
    s.Loop.StepTo(59);
    s.Loop.Controller.OnRoundFinished(59);
    EXPECT_EQ(s.Loop.Frame(), 60);
    EXPECT_EQ(s.Loop.Rig.Talents.PendingCount(), 0u);
    s.Loop.NextRound();
    s.Loop.StepTo(400);
    EXPECT_TRUE(s.Loop.Rig.Applier.Lines.empty());
}

TEST(TalentFrames, NoCriesStartTheFightAtFrameThreeAndItsTalentCastsThen) {
    TalentLoop loop;
    loop.Rig.AddTalent({.Id = 1, .Trigger = Trigger("fightStart"), .TargetBuffs = {7}});
    BattleUnit& caster = loop.Add({.Id = 1, .Cell = {0, 0}, .Card = &loop.Rig.Card({1})});
    loop.Add({.Id = 2, .Team = Team::Red, .Cell = {1, 0}});
    loop.StepTo(0);
    EXPECT_EQ(caster.LastBattleCryFrame, 0);
    EXPECT_EQ(caster.StartFightFrame, 3);
    loop.StepTo(10);
    EXPECT_EQ(loop.Rig.Applier.Frames, (std::vector<std::int32_t>{3}));
}

}  // namespace
}  // namespace ORV::Battle::Logic
