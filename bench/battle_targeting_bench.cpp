// Target selection on a full field of 150 units (75 a side): every unit's attack target in one
// frame, a talent's targets through a three-condition predicate, and a has-units check. None
// should allocate once the candidate pool is warm.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "battle/targeting/testing/selection_series.h"
#include "battle/units/battle_unit.h"
#include "bench/support/alloc_counter.h"
#include "data/content/test_amf.h"
#include "data/tables/card_talents.h"
#include "platform/log/log.h"

namespace {

using namespace ORV::Battle;
using namespace ORV::Data::Testing;

// The field is built once per benchmark, outside the timing, and its selection services are then
// called through Measure. Measure runs the body once untimed, snapshots the allocation count, and
// times the same body again. The filters and predicates are assembled as Amf objects and turned
// into talent or predicate objects before Measure starts, so parsing is not part of any figure.
struct FullField {
    FullField() {
        static Platform::NullLogSink sink;  // outlives every field
        // The sink is left installed when the field goes away, so it cannot be a member of the
        // field.
        Platform::Log::SetSink(&sink);
        const ServerData::Cards& card = Services.Field.Card(ServerData::CardType::Unit, 1.5f, 3);
        for (std::int32_t i = 0; i < 150; ++i) {
            const bool blue = i % 2 == 0;
            // Each run of 8 units fills one column: Blue takes rows 0 to 3, Red rows 4 to 7. For i
            // = 9 the unit is Red, in row 4 + 4 % 4 = 4 and column 9 / 8 = 1. Cells repeat every
            // 48 units.
            const std::int32_t row = blue ? (i / 2) % 4 : 4 + (i / 2) % 4;
            const Logic::Coords cell{row, (i / 8) % 6};
            // The i % 7 term spreads units that share a cell: i = 0 and i = 48 get offsets of 0.0
            // and 0.6.
            Logic::BattleUnit& unit = Services.Field.Add({.Id = i + 1, .Team = blue ? Logic::Team::Blue : Logic::Team::Red,
                                                          .Cell = cell, .Y = 2.0f * static_cast<float>(row) + 0.1f * static_cast<float>(i % 7),
                                                          .Card = &card});
            // Each unit heads for the far edge of its own column, row 7 for Blue and row 0 for
            // Red.
            unit.LogicTargetCoords = {blue ? 7 : 0, cell.Col};
        }
    }
    Logic::BattleUnit& Caster() { return Services.Field.At(0); }
    Testing::SelectionServices Services;
};

// The key is a parameter because conditions differ in it: Relative and Type use "Value", Channels
// uses "enabled".
Amf Cond(const char* choice, const char* key, Amf value) {
    return Obj({{"condition", Obj({{"choice", choice}, {key, value}})}});
}

// The counter is per call of the body, so for a body that loops over the field it covers all 150
// units together.
template <class Body>
void Measure(benchmark::State& s, Body&& body) {
    body();  // warms the pool and the condition objects
    const auto before = Bench::AllocationCount();
    std::int64_t runs = 0;
    for (auto _ : s) {
        body();
        ++runs;
    }
    s.counters["allocs/call"] = static_cast<double>(Bench::AllocationCount() - before) / static_cast<double>(runs);
}

void BM_AttackTargetingOf150Units(benchmark::State& s) {
    FullField f;
    Measure(s, [&] {
        // Nothing here removes a unit, so each handle still resolves and Get's result is
        // dereferenced directly.
        for (const Logic::UnitHandle handle : f.Services.Field.Manager.Units) {
            f.Services.Targets.SetAttackTarget(*f.Services.Field.Manager.Get(handle));
        }
    });
}
BENCHMARK(BM_AttackTargetingOf150Units);

void BM_TalentTargetsThroughThreeConditions(benchmark::State& s) {
    FullField f;
    const Amf conditions = List({Cond("Relative", "Value", "Enemy"), Cond("Type", "Value", "Unit"),
                                 Cond("Channels", "enabled", List({Obj({{"channel", "Walk"}})}))});
    const auto talent = ServerData::CardTalents::Create(
        nullptr, Obj({{"id", 1},
                      {"conf", Obj({{"targetFilter", Obj({{"choice", "All"}})},
                                    {"targetPredicates", List({Obj({{"conditions", conditions}})})},
                                    {"targetSort", Obj({{"choice", "Near"}})},
                                    {"targetCount", 3}})}}));
    Logic::UnitList targets;
    // Room for the whole field, so the result list itself need not grow while allocations are
    // counted.
    targets.reserve(150);
    Measure(s, [&] {
        f.Services.Targets.SetTalentTargets(*talent, f.Caster(), nullptr, targets, false);
        benchmark::DoNotOptimize(targets.data());
    });
}
BENCHMARK(BM_TalentTargetsThroughThreeConditions);

void BM_HasUnitsCheck(benchmark::State& s) {
    FullField f;
    // The HasUnits condition is written out because Cond takes a single key beside the choice, and
    // this one needs a filter, a count and its own nested predicates.
    const auto predicate = ServerData::Predicate::Create(
        nullptr,
        Obj({{"conditions",
              List({Obj({{"condition",
                          Obj({{"choice", "HasUnits"},
                               {"filter", Obj({{"choice", "Near"}, {"distance", 4}})},
                               {"count", 5},
                               {"predicates", List({Obj({{"conditions", List({Cond("Relative", "Value", "Enemy")})}})})}})}})})}}));
    Measure(s, [&] {
        benchmark::DoNotOptimize(f.Services.Predicates.Check(*predicate, f.Caster(), f.Caster(), nullptr, false));
    });
}
BENCHMARK(BM_HasUnitsCheck);

}  // namespace
