// The talent engine on a full field: the waiting-action walk when nothing is due, the round's
// battle-cry schedule, and one cast from its trigger check through the apply of its buffs.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "battle/talents/testing/talent_rig.h"
#include "bench/support/alloc_counter.h"

namespace {

using namespace ORV::Battle;
using ORV::Battle::Talents::PendingAction;
using ORV::Battle::Talents::Testing::TalentRig;
using ORV::Battle::Talents::Testing::Trigger;

// Three benchmarks each fill a fresh TalentRig before the timed loop and then time one call on
// rig.Talents. The two that report allocs/op first run that call untimed, then snapshot
// Bench::AllocationCount, and after the loop divide the difference by their own run count. Because
// of that order, anything allocated while the field is built or first used stays out of the
// figure.
void RoundFrameTickNoneDue(benchmark::State& state) {
    TalentRig rig;
    rig.SetFrame(0);
    for (std::int32_t i = 0; i < 200; ++i) {
        PendingAction action;
        // Frames run from 1000 to 1199 while the rig's frame is set to 10 below, so no action
        // comes due and every iteration walks the same 200 entries.
        action.Frame = 1000 + i;
        action.Run = [] {};
        rig.Talents.WaitRoundFrame(std::move(action));
    }
    rig.SetFrame(10);
    for (auto _ : state) {
        rig.Talents.RoundFrameTick();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(RoundFrameTickNoneDue);

void ApplyBattleCry(benchmark::State& state) {
    TalentRig rig;
    for (std::int32_t p = 1; p <= 4; ++p) rig.AddPriority(p, p);
    for (std::int32_t t = 1; t <= 4; ++t) {
        // Talent t names priority group t, registered just above, and the delays step from 0.1 to
        // 0.4.
        rig.AddTalent({.Id = t, .Trigger = Trigger("battleCry", {{"priorityGroup", t}}), .Delay = 0.1f * static_cast<float>(t),
                       .Duration = 0.3f});
    }
    const auto& crying = rig.Card({1, 2, 3, 4});
    for (std::int32_t i = 0; i < 150; ++i) {
        // 15 of the units carry 4 cries each: 60 cries.
        const bool cries = i % 10 == 0;
        // i % 10 == 0 picks even values of i, so the 15 crying units are all Blue.
        rig.Add({.Id = i + 1, .Team = i % 2 == 0 ? Logic::Team::Blue : Logic::Team::Red, .Cell = {i % 8, i % 6},
                 .Card = cries ? &crying : nullptr},
                i % 3);
    }
    rig.SetFrame(0);
    // Untimed first call, so growth that happens only once is not counted below.
    rig.Talents.ApplyBattleCry(rig.Field.Manager.Units);
    const auto before = Bench::AllocationCount();
    std::int64_t runs = 0;
    for (auto _ : state) {
        rig.Talents.ApplyBattleCry(rig.Field.Manager.Units);
        ++runs;
    }
    state.counters["allocs/op"] = static_cast<double>(Bench::AllocationCount() - before) / static_cast<double>(runs);
}
BENCHMARK(ApplyBattleCry);

void TryCastThroughApply(benchmark::State& state) {
    TalentRig rig;
    rig.AddTalent({.Id = 1, .Trigger = Trigger("columnAlone"), .CasterBuffs = {5, 6}, .TargetBuffs = {7, 8},
                   .TargetCount = 3});
    // The reference is used after 149 more Add calls, so the rig must not move its units as it
    // grows.
    Logic::BattleUnit& caster = rig.Add({.Id = 1, .Cell = {0, 0}, .Card = &rig.Card({1})});
    for (std::int32_t i = 1; i < 150; ++i) {
        rig.Add({.Id = i + 1, .Team = i % 2 == 0 ? Logic::Team::Blue : Logic::Team::Red, .Cell = {i % 8, i % 6},
                 .Y = static_cast<float>(i % 8)});
    }
    rig.SetFrame(1);
    // Warm-up: the lists and the applier's record reach their size.
    for (int i = 0; i < 4; ++i) rig.Talents.TryCast(Talents::TalentManager::TriggersE::ColumnAlone, caster);
    rig.Applier.KeepLines = false;
    const auto before = Bench::AllocationCount();
    std::int64_t runs = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(rig.Talents.TryCast(Talents::TalentManager::TriggersE::ColumnAlone, caster));
        ++runs;
    }
    state.counters["allocs/op"] = static_cast<double>(Bench::AllocationCount() - before) / static_cast<double>(runs);
    // Applied is not reset after the warm-up, so the divisor adds those 4 casts: 1000 timed runs
    // are divided by 1004. Change the 4 together with the warm-up loop.
    state.counters["buffs/op"] = static_cast<double>(rig.Applier.Applied) / static_cast<double>(runs + 4);
}
BENCHMARK(TryCastThroughApply);

}  // namespace
