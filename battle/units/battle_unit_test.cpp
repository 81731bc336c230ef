/*
 * Drives a battle unit through spawn, hits, attacks, state changes, buffs and effects, with frame
 * numbers passed in by hand, so no clock is involved. In the fixture tests a unit is built from a
 * card and fake parts, stored in an arena and initialised. The test then calls the unit and reads
 * the outcome from its fields, from the recorded events or from the fake view. Promises handed out
 * by the view are resolved by the test itself, which decides when an animation ends. The later
 * tests build units by hand to set debug switches, or check the damage line and the animation
 * overrides without any unit.
 */
#include "battle/units/battle_unit.h"

#include <algorithm>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "battle/units/testing/unit_fakes.h"
#include "battle/logic/frames.h"
#include "battle/units/unit_arena.h"
#include "battle/units/unit_utils.h"
#include "data/facts/tweaks.h"
#include "data/tables/card_talents.h"
#include "data/tables/cards.h"
#include "platform/log/log_capture.h"

namespace ORV::Battle::Logic {
namespace {

using Testing::UnitCardSetup;

// Owns what its units are built from. The fake parts are stored in spawn order, so _parts[0]
// belongs to the first unit spawned and _parts.back() to the newest.
class BattleUnitTest : public ::testing::Test {
protected:
    // Builds, stores and initialises one unit. Tests keep the returned reference while they spawn
    // more units, so the arena must not move a unit when it grows.
    BattleUnit& Spawn(const UnitCardSetup& setup, Team team = Team::Blue, float buffFactor = 1.0f) {
        _cards.push_back(Testing::MakeUnitCard(setup));
        Testing::UnitParts parts;
        auto handle = _arena.Add(Testing::MakeUnit(*_cards.back(), &_events, &parts));
        _parts.push_back(parts);
        BattleUnit& unit = *_arena.Get(handle);
        // The card was pushed above, so ids start at 1: the first unit gets 1 and the second 2.
        BattleUnitInitConf conf(static_cast<std::int32_t>(_cards.size()));
        // The one-argument constructor leaves the team at Mob, so the wanted team has to be
        // written after it. The buff factor likewise starts at 0 in the record.
        conf.Team = team;
        conf.BuffFactor = buffFactor;
        conf.Source = UnitSourceE::Squad;
        unit.Init(conf);
        return unit;
    }

    // Members are destroyed in reverse order, so the arena and its units go first, while the cards
    // and the event recorder they were given still exist. Keep the arena last.
    std::vector<std::shared_ptr<ServerData::Cards>> _cards;
    std::vector<Testing::UnitParts> _parts;
    Testing::RecordingUnitEvents _events;
    UnitArena _arena;
};

// With 100 hit points and 5 sub-units each one stands for 20. A hit of 50 would pass two
// thresholds, but it stops at the first: 80 left, 4 alive, 20 taken.
TEST_F(BattleUnitTest, SubUnitHitsLoseAtMostOneSubUnitAndKeepItsThreshold) {
    BattleUnit& attacker = Spawn({});
    BattleUnit& unit = Spawn({.Id = 2, .Hp = 100, .Subunits = 5});
    struct Case {
        std::int32_t Damage;
        std::int32_t HpAfter;
        std::int32_t Alive;
        std::int32_t Taken;
        std::size_t Deaths;
    };
    // The cases run in order on the same unit, so each starts from the hit points the previous one
    // left. At 75 the fourth sub-unit is only wounded, hence still 4 alive. A negative hit counts
    // as zero and does not heal.
    const Case cases[] = {{50, 80, 4, 20, 1}, {5, 75, 4, 5, 1}, {0, 75, 4, 0, 1}, {-7, 75, 4, 0, 1}};
    for (const auto& c : cases) {
        // Damage records are cleared for each case but death records are not, so Deaths is a
        // running total and stays at 1 after the first hit.
        _events.Damage.clear();
        unit.TakeDamage(attacker, c.Damage, 3);
        EXPECT_EQ(unit.Hp, c.HpAfter) << c.Damage;
        EXPECT_EQ(unit.AliveSubunits, c.Alive) << c.Damage;
        ASSERT_EQ(_events.Damage.size(), 1u);
        EXPECT_EQ(_events.Damage[0].TakenDamage, c.Taken) << c.Damage;
        EXPECT_EQ(_events.Damage[0].OriginalDamage, c.Damage);
        EXPECT_EQ(_events.SubUnitDeaths.size(), c.Deaths);
    }
    EXPECT_EQ(_events.SubUnitDeaths[0].Count, 5);
    EXPECT_EQ(_events.SubUnitDeaths[0].Killer, attacker.Self);
    EXPECT_EQ(_events.Damage[0].Receiver, unit.Self);
}

// With no further sub-unit to stop at, the hit of 45 goes through against 30 hit points, which end
// at 0 and not at -15.
TEST_F(BattleUnitTest, LastSubUnitTakesWholeHitAndNamesKiller) {
    BattleUnit& attacker = Spawn({});
    BattleUnit& unit = Spawn({.Id = 2, .Hp = 30});
    unit.TakeDamage(attacker, 45, 7);
    EXPECT_EQ(unit.Hp, 0);
    EXPECT_EQ(unit.Killer, attacker.Self);
    EXPECT_EQ(_events.Damage.back().TakenDamage, 45);  // as taken, not as removed
    // A hit on a unit already at 0 hit points is dropped before it is reported, so the count of
    // damage events stays at one.
    unit.TakeDamage(attacker, 5, 8);
    EXPECT_EQ(_events.Damage.size(), 1u);
}

// A closed channel changes the damage taken, not the reporting: listeners still get the event,
// with the original 40 beside a taken 0.
TEST_F(BattleUnitTest, ClosedTakeDamageChannelStillReportsZeroTaken) {
    BattleUnit& attacker = Spawn({});
    BattleUnit& unit = Spawn({.Id = 2});
    unit.AddChannelDisabler(BattleUnitChannelsE::TakeDamage, 11);
    unit.TakeDamage(attacker, 40, 1);
    EXPECT_EQ(unit.Hp, 100);
    EXPECT_EQ(_events.Damage.back().TakenDamage, 0);
    EXPECT_EQ(_events.Damage.back().OriginalDamage, 40);
}

// The figures fit 60 frames a second. A cooldown of 1 s is 60 frames, so the next start is f + 60
// and the animation limit is 59. A delay of 0.5 s is 30 frames, which puts the impact on f + 29,
// the thirtieth frame counting f, and the pre-impact one frame earlier.
TEST_F(BattleUnitTest, AttackFrameMarksFollowTheWorkedExample) {
    BattleUnit& unit = Spawn({.AttackDelay = 0.5f, .AttackCooldown = 1.0f});
    unit.RoundInit();
    const std::int32_t f = 100;
    ASSERT_TRUE(unit.CanStartAttack(f));
    unit.StartAttack(f);
    EXPECT_EQ(_parts[0].View->LastLimit, 59);
    EXPECT_EQ(unit.PreImpactAttackFrame(), f + 28);
    EXPECT_EQ(unit.ImpactAttackFrame(), f + 29);
    EXPECT_EQ(unit.LastAttackFrame, f + 48);
    EXPECT_TRUE(unit.CanPreImpactAttack(f + 28));
    EXPECT_TRUE(unit.CanImpactAttack(f + 29));
    EXPECT_FALSE(unit.CanStartAttack(f + 59));
    EXPECT_TRUE(unit.CanStartAttack(f + 60));
    EXPECT_EQ(_events.FirstAttacks.size(), 1u);
    // The second attack starts as soon as the cooldown allows and adds no first-attack event,
    // since that is raised once and not per attack.
    unit.StartAttack(f + 60);
    EXPECT_EQ(_events.FirstAttacks.size(), 1u);
}

TEST_F(BattleUnitTest, LeavingAttackEarlyDropsThePendingImpact) {
    BattleUnit& unit = Spawn({});
    unit.RoundInit();
    unit.SetState(BattleUnitStatesE::Attack, 10);
    unit.StartAttack(10);
    unit.SetState(BattleUnitStatesE::Idle, 20);
    // Leaving at frame 20 moves the end mark to 21, the frame after the change. Walking needs a
    // frame beyond that mark, so 21 is refused and 22 accepted.
    EXPECT_EQ(unit.LastAttackFrame, 21);
    // Frame 39 is 10 + 29, where a delay of 0.5 s would put the impact. The state change has
    // cancelled it.
    EXPECT_FALSE(unit.CanImpactAttack(39));
    EXPECT_FALSE(unit.CanWalk(21));
    EXPECT_TRUE(unit.CanWalk(22));
}

TEST_F(BattleUnitTest, ChannelOpensOnlyWhenEveryDisablerIsGone) {
    BattleUnit& unit = Spawn({});
    unit.AddChannelDisabler(BattleUnitChannelsE::Walk, 1);
    unit.AddChannelDisabler(BattleUnitChannelsE::Walk, 2);
    // Disablers are kept by id, without counting repeats: adding 2 again leaves the count at 2,
    // and a single removal of id 2 is enough later on.
    unit.AddChannelDisabler(BattleUnitChannelsE::Walk, 2);
    EXPECT_EQ(unit.DisablerCount(BattleUnitChannelsE::Walk), 2);
    unit.RemoveChannelDisabler(BattleUnitChannelsE::Walk, 1);
    EXPECT_FALSE(unit.IsChannelAllow(BattleUnitChannelsE::Walk));
    unit.RemoveChannelDisabler(BattleUnitChannelsE::Walk, 2);
    EXPECT_TRUE(unit.IsChannelAllow(BattleUnitChannelsE::Walk));
}

TEST_F(BattleUnitTest, HitPointBuffKeepsTheShareOfTheMaximum) {
    BattleUnit& unit = Spawn({.Hp = 101});
    Testing::FixedModifier doubled;
    // The first parameter is added to the maximum hit points: 101 + 101 = 202. The unit was at
    // full health, so it is raised to 202 as well.
    doubled.Params = {101, 0, 0};
    _parts[0].Holder->Params.push_back(&doubled);
    unit.ApplyBuffsChanges(1);
    EXPECT_EQ(unit.FullHp(), 202);
    EXPECT_EQ(unit.Hp, 202);
    // When the buff goes, the share is kept: 151 / 202 of 101 is 75.5, and the fraction is
    // dropped, giving 75.
    unit.Hp = 151;
    _parts[0].Holder->Params.clear();
    unit.ApplyBuffsChanges(2);
    EXPECT_EQ(unit.FullHp(), 101);
    EXPECT_EQ(unit.Hp, 75);
}

TEST_F(BattleUnitTest, ModifiersMultiplyInHolderOrderAndInactiveOnesAreSkipped) {
    BattleUnit& unit = Spawn({.Damage = 10, .Subunits = 3});
    Testing::FixedModifier a, b, off;
    a.Factor = 1.5f;
    b.Factor = 0.7f;
    off.Factor = 100;
    off.IsActive = false;
    _parts[0].Holder->Damage = {&a, &b, &off};
    // In float32 (float)(2 * 10) / 3 * 1.5 * 0.7 rounds to exactly 7 (in double it stays below).
    EXPECT_EQ(unit.GetDamage(2), 7);
    // An argument of 0 skips the sub-unit share and starts from the whole damage: 10 * 1.5 * 0.7 =
    // 10.5, cut to 10. With 2 the start is two thirds of it.
    EXPECT_EQ(unit.GetDamage(0), 10);
}

// Stacked modifiers leave the int range (a rage buff per castle hit multiplies by 1.25 each time);
// the conversion saturates on every CPU instead of being undefined (x86-64 gave the smallest int).
TEST_F(BattleUnitTest, DamagePastTheIntRangeSaturates) {
    struct Case {
        const char* Name;
        float Factor;
        std::int32_t Count;
        std::int32_t Damage;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // From a damage of 90, 1.25 to the power of 80 gives about 5 thousand million, past the int
    // range but still finite. At 400 the float itself overflows to infinity. Infinity times zero
    // is not a number, and that converts to 0.
    const Case cases[] = {
        {"80 rages", 1.25f, 80, std::numeric_limits<std::int32_t>::max()},
        {"400 rages reach infinity", 1.25f, 400, std::numeric_limits<std::int32_t>::max()},
        {"a large negative factor", -1.0e30f, 1, std::numeric_limits<std::int32_t>::min()},
        {"infinity times zero", inf, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        BattleUnit& unit = Spawn({.Damage = 90});
        // Sized once before the loop, because the holder keeps pointers to the elements and a
        // growing vector would move them.
        std::vector<Testing::FixedModifier> modifiers(static_cast<std::size_t>(c.Count));
        for (Testing::FixedModifier& m : modifiers) {
            m.Factor = c.Factor;
            _parts.back().Holder->Damage.push_back(&m);
        }
        // Only the last factor becomes 0, so the product is already infinite when it meets the
        // zero.
        if (c.Factor == inf) modifiers.back().Factor = 0;
        EXPECT_EQ(unit.GetDamage(0), c.Damage);
        // The modifiers end with this pass of the loop while the unit lives on in the arena, so
        // the holder must let go of its pointers first.
        _parts.back().Holder->Damage.clear();
    }
}

TEST_F(BattleUnitTest, FirstFramesOfARoundWithoutBattleCry) {
    BattleUnit& unit = Spawn({});
    unit.RoundInit();
    EXPECT_EQ(unit.LastSpawnFrame, 29);
    unit.SetState(BattleUnitStatesE::BattleCry, 0);
    unit.LastBattleCryFrame = 0;
    unit.StartFightFrame = 3;
    // LastState holds the state just left. It is Spawn here, which shows that the unit was in
    // Spawn before the battle cry.
    EXPECT_EQ(unit.TriggerData.LastState, BattleUnitStatesE::Spawn);
    unit.SetState(BattleUnitStatesE::Idle, 1);
    // Walking is allowed at frame 2 although LastSpawnFrame is 29 and StartFightFrame is 3:
    // neither mark holds back an idle unit whose battle cry ended at frame 0.
    EXPECT_TRUE(unit.CanWalk(2));
    unit.SetState(BattleUnitStatesE::Movement, 2);
    EXPECT_EQ(unit.StartWalkingFrame, 2);
    EXPECT_TRUE(unit.IsWalking());
    EXPECT_EQ(_parts[0].View->Played.back(), "walk");
}

TEST_F(BattleUnitTest, SameStateTwiceRaisesOneChange) {
    BattleUnit& unit = Spawn({});
    int changes = 0;
    auto listener = unit.StateChangeEvent.Subscribe([&](BattleUnit&, BattleUnitStatesE) { ++changes; });
    (void)listener;
    unit.SetState(BattleUnitStatesE::Idle, 1);
    unit.SetState(BattleUnitStatesE::Idle, 2);
    // The second call brings a new frame but the same state, so it raises nothing. Listeners can
    // count on a real change.
    EXPECT_EQ(changes, 1);
}

TEST_F(BattleUnitTest, DeadUnitStaysReadableUntilItsSlotIsFreed) {
    BattleUnit& attacker = Spawn({});
    BattleUnit& victim = Spawn({.Id = 2, .Hp = 5});
    // Copied out because the victim reference must not be used once its slot is freed, while a
    // handle can still be looked up.
    UnitHandle victimHandle = victim.Self;
    attacker.AttackTarget = victimHandle;
    victim.TakeDamage(attacker, 9, 1);
    victim.SetState(BattleUnitStatesE::Dead, 1);
    victim.Dispose();  // the death animation ended: the view goes back, the unit stays
    EXPECT_EQ(_parts[1].View->Releases, 1);
    ASSERT_NE(_arena.Get(attacker.AttackTarget), nullptr);
    EXPECT_EQ(_arena.Get(attacker.AttackTarget)->State, BattleUnitStatesE::Dead);
    _arena.Free(victimHandle);  // the round start
    EXPECT_EQ(_arena.Get(attacker.AttackTarget), nullptr);
    BattleUnit& next = Spawn({.Id = 3});
    // The slot is used again for the next unit, yet the old handle still finds nothing. A slot
    // number alone therefore does not identify a unit; lookups have to go through the whole
    // handle.
    EXPECT_EQ(next.Self.Slot, victimHandle.Slot);
    EXPECT_EQ(_arena.Get(victimHandle), nullptr);
}

TEST_F(BattleUnitTest, AttackAnimationLastsAsTheSkeletonSaysAndEndsWithTheViewsPromise) {
    BattleUnit& unit = Spawn({});
    Testing::RecordingUnitView& view = *_parts[0].View;
    struct Case {
        std::int32_t Limit;
        float Seconds;
    };
    // The skeleton's 0.8 s, capped by the frame limit.
    const Case cases[] = {{0, 0.8f}, {59, 0.8f}, {30, 30 * FrameDuration}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(unit.PlayAttackAnimation(c.Limit), c.Seconds) << c.Limit;
    EXPECT_TRUE(unit.IsAttackAnimationPending());
    // Only the last play is kept: an older promise ending changes nothing.
    view.Pending[0].Resolve();
    EXPECT_TRUE(unit.IsAttackAnimationPending());
    const std::size_t played = view.Played.size();
    view.Pending.back().Resolve();
    EXPECT_FALSE(unit.IsAttackAnimationPending());
    EXPECT_GT(view.Played.size(), played);  // back to walk or idle
}

TEST_F(BattleUnitTest, HeadlessViewKeepsNoAttackAnimationButTheSkeletonLength) {
    _cards.push_back(Testing::MakeUnitCard({}));
    BattleUnitParts parts;
    auto view = std::make_unique<Testing::CountingUnitView>();
    // The reference is taken before the view is moved into the parts, since the local pointer is
    // empty afterwards.
    Testing::CountingUnitView& counting = *view;
    parts.View = std::move(view);
    // The length comes from this callback and not from the view, so attack timing is the same when
    // nothing is drawn.
    parts.Skeleton = [](const ServerData::Cards&, std::string_view) { return 0.8f; };
    parts.Events = &_events;
    BattleUnit& unit = *_arena.Get(_arena.Add(std::make_unique<BattleUnit>(*_cards.back(), std::move(parts))));
    unit.Init(BattleUnitInitConf(1));
    // Counted after Init, so that plays made while setting up do not matter to the comparison
    // below.
    const std::int64_t plays = counting.Plays;
    EXPECT_FLOAT_EQ(unit.PlayAttackAnimation(0), 0.8f);
    EXPECT_FLOAT_EQ(unit.PlayAttackAnimation(30), 30 * FrameDuration);
    EXPECT_FALSE(unit.IsAttackAnimationPending());
    EXPECT_EQ(counting.Plays, plays);  // nothing played that nobody sees
    unit.SetState(BattleUnitStatesE::Idle, 5);
    EXPECT_FALSE(unit.IsAttackAnimationPending());
}

TEST_F(BattleUnitTest, LeavingAttackEarlyEndsTheKeptAnimation) {
    BattleUnit& unit = Spawn({});
    unit.RoundInit();
    unit.SetState(BattleUnitStatesE::Attack, 10);
    unit.StartAttack(10);
    ASSERT_TRUE(unit.IsAttackAnimationPending());
    unit.SetState(BattleUnitStatesE::Idle, 20);
    EXPECT_FALSE(unit.IsAttackAnimationPending());
    // The view's own promise is settled too, not merely forgotten by the unit, so nobody who waits
    // on it is left hanging.
    EXPECT_FALSE(_parts[0].View->Pending.back().IsPending());
}

TEST_F(BattleUnitTest, TalentAnimationWithoutCastAnimationIsAlreadyOver) {
    BattleUnit& unit = Spawn({});
    ServerData::CardTalents talent;
    // Without a cast animation the caller gets a promise that is already resolved, so it can wait
    // on the result in the same way in both cases.
    EXPECT_TRUE(unit.PlayTalentAnimation(talent, 10).IsResolved());
    EXPECT_FALSE(unit.IsTalentAnimationPending());
    talent.CastAnimation = "cast";
    auto promise = unit.PlayTalentAnimation(talent, 10);
    EXPECT_TRUE(promise.IsPending());
    EXPECT_TRUE(unit.IsTalentAnimationPending());
    EXPECT_EQ(_parts[0].View->Played.back(), "cast");
    _parts[0].View->Pending.back().Resolve();
    EXPECT_FALSE(unit.IsTalentAnimationPending());
}

TEST_F(BattleUnitTest, ViewPromiseEndingAfterTheUnitIsGoneTouchesNothing) {
    _cards.push_back(Testing::MakeUnitCard({}));
    Testing::UnitParts parts;
    auto unit = Testing::MakeUnit(*_cards.back(), &_events, &parts);
    unit->PlayAttackAnimation(0);
    // Taken while the unit and its view still exist. The copy shares its state with the view's
    // promise, so resolving it later runs whatever the unit had attached.
    auto promise = parts.View->Pending.back();
    unit.reset();
    promise.Resolve();  // ASan names a touch of the freed unit
    EXPECT_TRUE(promise.IsResolved());
}

TEST_F(BattleUnitTest, SharedEffectGoesWhenItsLastOwnerLetsGoAndTimedOnesRunOut) {
    BattleUnit& unit = Spawn({});
    Testing::RecordingUnitView& view = *_parts[0].View;
    // Owners 1 and 2 share one shield effect, and a duration of 0 sets no time limit. The burn is
    // given two frames, so it outlasts the first tick and goes on the second.
    unit.AddFx("shield", 1, 0);
    unit.AddFx("shield", 2, 0);
    unit.AddFx("burn", 3, 2 * FrameDuration);
    unit.RemoveFx(1);
    unit.RemoveFx(9);  // held by nobody
    EXPECT_EQ(view.FxCount(), 2u);
    unit.Tick(1);
    EXPECT_EQ(view.FxCount(), 2u);
    unit.Tick(2);
    ASSERT_EQ(view.FxCount(), 1u);
    // Burn alone was removed, which proves the sharing: had owner 1 held a shield of its own, that
    // would be listed here too.
    EXPECT_EQ(view.Removed, std::vector<std::string>{"burn"});
    EXPECT_EQ(view.Fx[0]->Aligned, 2);
    unit.RemoveFx(2);
    EXPECT_EQ(view.FxCount(), 0u);
}

TEST_F(BattleUnitTest, MovementWithoutAnimationIsLoggedFromTheSecondFrame) {
    Platform::LogCapture log;
    BattleUnit& unit = Spawn({});
    Testing::RecordingUnitView& view = *_parts[0].View;
    unit.RoundInit();
    unit.SetState(BattleUnitStatesE::Movement, 1);
    view.MainAnimationPlaying = false;
    const std::string line = "#" + view.GetCode() + "# Movement animation is broke.";
    // Running totals after each tick: the first frame without an animation is tolerated, then each
    // further one adds a line.
    const std::size_t expected[] = {0, 1, 2};
    for (std::int32_t frame = 0; frame < 3; ++frame) {
        unit.Tick(frame + 2);
        const auto texts = log.Texts(Platform::LogLevel::Info);
        EXPECT_EQ(std::count(texts.begin(), texts.end(), line), static_cast<std::ptrdiff_t>(expected[frame])) << frame;
    }
    view.MainAnimationPlaying = true;
    unit.Tick(5);
    view.MainAnimationPlaying = false;
    // One frame with the animation playing resets the count, so this gap is a first frame again
    // and the total stays at 2.
    unit.Tick(6);  // the count starts again
    const auto texts = log.Texts(Platform::LogLevel::Info);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), line), 2);
}

TEST_F(BattleUnitTest, AttackStartSoundsAndSubUnitDeathLoadsTheFiguresLeft) {
    BattleUnit& attacker = Spawn({});
    BattleUnit& unit = Spawn({.Id = 2, .Hp = 100, .Subunits = 5});
    auto record = std::make_shared<ServerData::Cards::SubunitAnimationData>();
    record->SubunitsCount = 4;
    // Added to the card after the unit was initialised, so the record is found only if the unit
    // looks at its card when a sub-unit dies.
    _cards.back()->SubunitsAnimations.push_back(record);
    attacker.RoundInit();
    attacker.StartAttack(10);
    EXPECT_EQ(_events.Sounds, std::vector<std::string>{"start " + _parts[0].View->GetCode()});
    unit.TakeDamage(attacker, 50, 3);  // 5 -> 4 figures
    unit.TakeDamage(attacker, 30, 4);  // 4 -> 3: no record
    // The hit of 50 leaves 80 hit points and 4 figures, which matches the record. The hit of 30
    // leaves 60 and 3 figures, and the view is then given a null record instead of no call.
    const std::vector<const ServerData::Cards::SubunitAnimationData*> loaded = {record.get(), nullptr};
    EXPECT_EQ(_parts[1].View->SubunitAnimations, loaded);
}

TEST(BattleUnitDebugTest, LabelShowsWhatTheSwitchesAsk) {
    auto card = Testing::MakeUnitCard({});
    ServerData::CardTalents slow;
    slow.Title = "slow";
    ServerData::CardTalents idle;
    idle.Title = "idle";
    struct Case {
        bool Logs, Ids, Cooldowns;
        const char* Info;
        const char* Label;
    };
    const Case cases[] = {
        {false, false, false, "", ""},
        {true, false, false, "(2:3)", ""},
        {false, true, false, "", "U7"},
        {false, false, true, "", "slow - 1.50"},
        {false, true, true, "", "U7\nslow - 1.50"},
    };
    for (const auto& c : cases) {
        Data::Tweaks tweaks;
        tweaks.EnableBattleUnitLogs.SetValue(c.Logs);
        tweaks.VisualizeIdsInBattle.SetValue(c.Ids);
        tweaks.VisualizeTalentCooldownInBattle.SetValue(c.Cooldowns);
        auto view = std::make_unique<Testing::RecordingUnitView>();
        Testing::RecordingUnitView& seen = *view;
        BattleUnitParts parts;
        parts.View = std::move(view);
        parts.Tweaks = &tweaks;
        BattleUnit unit(*card, std::move(parts));
        unit.Init(BattleUnitInitConf(7));
        // The coordinates are printed with the second argument first, so Coords(3, 2) reads (2:3).
        unit.LogicCoords = Coords(3, 2);
        // A talent whose timer is 0 is left out of the label, so idle does not appear in any case.
        unit.TalentCooldowns = {{&slow, {1, 1.5f}}, {&idle, {1, 0}}};
        unit.UpdateDebugInfo();
        EXPECT_EQ(seen.AdditionalInfo, c.Info) << c.Logs << c.Ids << c.Cooldowns;
        EXPECT_EQ(seen.DebugLabel, c.Label) << c.Logs << c.Ids << c.Cooldowns;
    }
}

TEST(BattleUnitDebugTest, EveryHitIsOneDamageLineUnderTheUnitLogSwitch) {
    auto card = Testing::MakeUnitCard({.Id = 2, .Hp = 100});
    for (const bool logs : {false, true}) {
        Data::Tweaks tweaks;
        tweaks.EnableBattleUnitLogs.SetValue(logs);
        const auto make = [&](std::int32_t id) {
            BattleUnitParts parts;
            parts.View = std::make_unique<Testing::RecordingUnitView>();
            parts.BuffHolder = std::make_unique<Testing::FixedModifierHolder>();
            parts.Tweaks = &tweaks;
            auto unit = std::make_unique<BattleUnit>(*card, std::move(parts));
            BattleUnitInitConf conf(id);
            conf.BuffFactor = 1.0f;
            unit->Init(conf);
            return unit;
        };
        const auto attacker = make(3);
        const auto receiver = make(7);
        // Capture starts after both units are built, so the comparison sees the lines of the hit
        // and none from their creation.
        Platform::LogCapture log;
        receiver->TakeDamage(*attacker, 30, 12345);
        const std::vector<std::string> expected =
            logs ? std::vector<std::string>{"#dmg# [RF 2345] U3 vs U7, dmg: 30(30), HP: 100 -> 70"}
                 : std::vector<std::string>{};
        EXPECT_EQ(log.Texts(Platform::LogLevel::Info), expected) << logs;
    }
}

TEST(UnitUtilsTest, TheDamageLineNamesFrameUnitsDamageAndHitPoints) {
    struct Case {
        BattleUnitDamageInfo Info;
        const char* Receiver;
        const char* Line;
    };
    const auto hit = [](std::int32_t frame, std::int32_t taken, std::int32_t original, std::int32_t before,
                        std::int32_t after) {
        BattleUnitDamageInfo info;
        info.Frame = frame;
        info.TakenDamage = taken;
        info.OriginalDamage = original;
        info.HpBefore = before;
        info.HpAfter = after;
        return info;
    };
    // The frame is taken modulo 10000 and padded to four digits: 7 gives 0007 and 20000 gives
    // 0000. A hit with no receiver name prints CASTL. Its damage of 15 exceeds the 10 hit points
    // removed, as the line shows damage as taken.
    const Case cases[] = {
        {hit(7, 20, 50, 100, 80), "U2", "#dmg# [RF 0007] U1 vs U2, dmg: 20(50), HP: 100 -> 80"},
        {hit(20000, 0, 40, 100, 100), "U2", "#dmg# [RF 0000] U1 vs U2, dmg: 0(40), HP: 100 -> 100"},
        {hit(123, 15, 15, 10, 0), "", "#dmg# [RF 0123] U1 vs CASTL, dmg: 15(15), HP: 10 -> 0"},
    };
    for (const Case& c : cases) EXPECT_EQ(UnitUtils::DamageLine(c.Info, "U1", c.Receiver), c.Line);
}

TEST(OverrideContainerTest, HighestPriorityWinsTiesKeepFirstAndMinimumNeverChosen) {
    AnimationOverrideContainer container;
    container.Add(1, {"min", std::numeric_limits<std::int32_t>::min()});
    EXPECT_EQ(container.GetValue("idle"), "idle");
    container.Add(2, {"a", 5});
    container.Add(3, {"b", 5});
    // An empty override is passed over despite its priority of 50, so it cannot blank out an
    // animation.
    container.Add(4, {"", 50});
    // Owner 2 already has an entry, so this second one is ignored. Had it replaced the first, its
    // priority of 90 would win below.
    container.Add(2, {"again", 90});
    EXPECT_EQ(container.GetValue("idle"), "a");
    container.Add(5, {"c", 6});
    EXPECT_EQ(container.GetValue("idle"), "c");
    container.Remove(5);
    container.Remove(2);
    // With owners 5 and 2 gone, b wins at priority 5. The empty entry and the one at the minimum
    // are still present and still not chosen.
    EXPECT_EQ(container.GetValue("idle"), "b");
    container.Clear();
    EXPECT_EQ(container.GetValue("idle"), "idle");
}

}  // namespace
}  // namespace ORV::Battle::Logic
