// The buff engine: a three-effect buff from creation to release, one frame of Tick and
// ApplyBuffsChanges over 150 units holding 6 buffs each, GetDamage under four factors and the
// battle's content check of 500 buff rows. Allocations per operation are reported beside the
// times: after warm-up a frame should allocate nothing.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "battle/buffs/battle_content_check.h"
#include "battle/buffs/testing/buff_rig.h"
#include "battle/buffs/testing/buff_rows.h"
#include "battle/units/battle_unit.h"
#include "battle/units/testing/unit_fakes.h"
#include "bench/support/alloc_counter.h"
#include "core/env/formula_manager.h"
#include "data/content/test_amf.h"
#include "platform/log/log.h"

namespace {

using namespace ORV::Battle;
using namespace ORV::Battle::Testing;
using ORV::Data::Testing::List;
using ORV::Data::Testing::Obj;

// Four benches of buff work, from one buff's whole life to a check of all content rows, on fakes
// filled with rows made in code. Quiet drops log output for as long as it lives, so that logging
// does not enter the times. The two benches that count allocations first run their step untimed
// until buffers have grown, then read the counter, loop and hand the earlier reading to
// ReportAllocations. The other two report time only.
class Quiet {
public:
    Quiet() : _previous(Platform::Log::SetSink(&_sink)) {}
    // Runs before the members are destroyed, so the log has its old sink back while _sink still
    // exists.
    ~Quiet() { Platform::Log::SetSink(_previous); }

private:
    // Has to stay above _previous, whose initializer already hands this sink to the log.
    Platform::NullLogSink _sink;
    Platform::ILogSink* _previous;
};

// Takes the plain total, as kAvgIterations does the division: 320 allocations over 1000 iterations
// show as 0.32. Dividing before the call would divide twice. The reading in before must be taken
// after any warm-up, right ahead of the loop.
void ReportAllocations(benchmark::State& s, std::uint64_t before) {
    s.counters["allocs/op"] = benchmark::Counter(static_cast<double>(Bench::AllocationCount() - before),
                                                 benchmark::Counter::kAvgIterations);
}

void BM_ThreeEffectBuffCreatedToReleased(benchmark::State& s) {
    Quiet quiet;
    BuffRig rig;
    RigUnit caster = rig.AddUnit();
    RigUnit target = rig.AddUnit();
    const auto& row = rig.Content.AddBuff(BuffRow(
        1,
        {Kind("speedModifier", {{"modifier", 1.5}}), Kind("incomeDamageModifier", {{"modifier", 2.0}}),
         Kind("disableChannel", {{"channels", List({Obj({{"channel", "Walk"}})})}})},
        Kind("byDuration", {{"duration", 10}})));
    const std::vector<const ServerData::CardBuff*> rows{&row};
    auto context = Talents::Effects::MakeBuffContext(*caster.Unit);
    std::vector<Logic::BuffHandle> made;
    // Room for the one handle a pass yields; clear keeps that room, so the bench's own vector adds
    // no allocations.
    made.reserve(1);
    std::int32_t frame = 0;
    // One whole life in two frames: the first ApplyChanges takes in the new buff, and the second
    // completes its removal. Nothing here moves the time on, so the duration of 10 does not end
    // the buff before Remove does.
    auto once = [&] {
        made.clear();
        rig.Applier.ApplyBuffs(rows, context, caster.Unit, *target.Unit, &made);
        target.Holder->ApplyChanges(frame++);
        target.Holder->Remove(*rig.Get(made[0]));
        target.Holder->ApplyChanges(frame++);
    };
    // Sixteen passes use up frames 0 to 31; the timed ones go on from 32, so frame numbers keep
    // rising.
    for (int i = 0; i < 16; ++i) once();
    const std::uint64_t before = Bench::AllocationCount();
    for (auto _ : s) once();
    ReportAllocations(s, before);
}
BENCHMARK(BM_ThreeEffectBuffCreatedToReleased);

void BM_FrameOf150UnitsWith6Buffs(benchmark::State& s) {
    Quiet quiet;
    BuffRig rig;
    // The six rows end by rules that this bench does not bring about: very long durations, and
    // damage, attacks, a death or a castle hit that do not happen here. So the 150 * 6 = 900 buffs
    // should last and each frame carries the same load.
    rig.Content.AddBuff(BuffRow(1, {Kind("paramValuesModifier", {{"items", List({Obj({{"paramType", "HP"}, {"modifier", 0.5}})})}})},
                                Kind("byDuration", {{"duration", 100000}})));
    rig.Content.AddBuff(BuffRow(2, {Kind("incomeDamageModifier", {{"modifier", 1.5}})},
                                Kind("onAttacked", {{"damageSum", 1000000000}})));
    rig.Content.AddBuff(BuffRow(3, {Kind("speedModifier", {{"modifier", 0.8}})},
                                Kind("onStateChanged", {{"inStates", List({Obj({{"state", "Dead"}})})}})));
    rig.Content.AddBuff(BuffRow(4, {Kind("disableChannel", {{"channels", List({Obj({{"channel", "TalentOwner"}})})}})},
                                Kind("byDuration", {{"duration", 100000}})));
    rig.Content.AddBuff(BuffRow(5, {Kind("speedModifier", {{"modifier", 1.2}, {"running", ORV::Data::Testing::Flag(true)}})},
                                Kind("byAttack", {{"attackCount", 1000000}})));
    rig.Content.AddBuff(BuffRow(6, {Kind("ghostly")}, Kind("onCastleDamaged")));
    std::vector<RigUnit> units;
    for (int i = 0; i < 150; ++i) units.push_back(rig.AddUnit(i % 2 == 0 ? Logic::Team::Blue : Logic::Team::Red));
    // Each unit is both caster and target of its six buffs.
    for (const RigUnit& unit : units) rig.Apply({1, 2, 3, 4, 5, 6}, *unit.Unit, *unit.Unit);
    for (int i = 0; i < 4; ++i) rig.Stepper.Step();
    const std::uint64_t before = Bench::AllocationCount();
    for (auto _ : s) rig.Stepper.Step();
    ReportAllocations(s, before);
}
BENCHMARK(BM_FrameOf150UnitsWith6Buffs);

void BM_GetDamageWithFourFactors(benchmark::State& s) {
    auto card = MakeUnitCard({.Damage = 40});
    UnitParts parts;
    auto unit = MakeUnit(*card, nullptr, &parts);
    Logic::BattleUnitInitConf conf(1);
    conf.BuffFactor = 1;
    unit->Init(conf);
    // Follows Init, which gives the unit its configuration before the round's own set-up.
    unit->RoundInit();
    // A plain array, because the holder keeps the addresses of its elements; a vector that grew
    // here would leave them dangling. The factors are 1, 1.25, 1.5 and 1.75.
    FixedModifier factors[4];
    for (int i = 0; i < 4; ++i) {
        factors[i].Factor = 1.0f + 0.25f * static_cast<float>(i);
        parts.Holder->Damage.push_back(&factors[i]);
    }
    for (auto _ : s) benchmark::DoNotOptimize(unit->GetDamage(0));
}
BENCHMARK(BM_GetDamageWithFourFactors);

void BM_BattleContentCheckOf500Buffs(benchmark::State& s) {
    Quiet quiet;
    FakeBuffContent content;
    content.AddGroup(1);
    for (std::int32_t id = 1; id <= 500; ++id) {
        Amf effects[] = {Kind("healImpact", {{"value", 10}}), Kind("speedModifier", {{"modifier", 0.5}}),
                         Kind("applyBuffsAfterTime", {{"delay", 1}, {"buffs", List({1})}})};
        Amf rules[] = {Kind("byDuration", {{"duration", 2}}), Kind("onAttacked", {{"damageSum", 30}}),
                       Kind("columnAccompanied"), Kind("auto")};
        // Indexes id % 3 and (id + 1) % 3 differ, so a row has two different effects, and the
        // mixes repeat after 12 ids. Id 5 takes effects 2 and 0 with rule 1: a delayed buff and a
        // heal, ended by damage taken. The delayed effect names buff 1, which is the first row
        // added.
        content.AddBuff(BuffRow(id, {effects[id % 3], effects[(id + 1) % 3]}, rules[id % 4], {1}));
    }
    ORV::Project::FormulaManager formulas;
    for (auto _ : s) {
        auto report = Talents::Effects::BattleContentCheck(content, formulas);
        benchmark::DoNotOptimize(report.RefusedBuffs.size());
    }
}
BENCHMARK(BM_BattleContentCheckOf500Buffs)->Unit(benchmark::kMicrosecond);

}  // namespace
