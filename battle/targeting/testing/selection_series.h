#pragma once
// The scripted selection series that every client must answer alike: a fixed field of both
// teams, every filter kind with every sort kind (shuffles included) selected for a Blue and a
// Red caster through a predicate check, then every unit's attack target. The lockstep tests,
// the determinism probe, the fuzz target and the benchmarks select on it.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "battle/digest/state_digest.h"
#include "battle/predicates/predicate_condition_factory.h"
#include "battle/predicates/predicate_manager.h"
#include "battle/predicates/testing/target_field.h"
#include "battle/targeting/battle_target_manager.h"
#include "data/tables/predicate.h"
#include "data/tables/target_filters.h"

namespace ORV::Battle::Testing {

// A target field with its selection services, wired as the battle wires them.
struct SelectionServices {
    explicit SelectionServices(float slotHeight = 2.0f, float verticalOffset = 0.5f);
    SelectionServices(Logic::BattleContext& context, float slotHeight = 2.0f, float verticalOffset = 0.5f);

    TargetField Field;
    Talents::Predicates::PredicateConditionFactory Factory;
    Talents::Predicates::PredicateManager Predicates;
    Logic::BattleTargetManager Targets;
};

struct SeriesStep {
    std::int32_t Caster = 0;
    ServerData::TargetFilters::TargetFilterE Filter{};
    ServerData::TargetSorts::TargetSortE Sort{};
    std::vector<std::int32_t> Ids{};
};

struct SeriesAttack {
    std::int32_t Unit = 0;
    std::int32_t Target = 0;  // 0: none
    float NextAttackDistance = 0;
};

struct SeriesResult {
    std::vector<SeriesStep> Steps{};
    std::vector<SeriesAttack> Attacks{};
    bool operator==(const SeriesResult&) const;
};

class SelectionSeries {
public:
    static constexpr std::int32_t FilterKinds = 12;
    static constexpr std::int32_t SortKinds = 6;
    static constexpr std::int32_t BlueCaster = 1;
    static constexpr std::int32_t RedCaster = 6;

    SelectionSeries();

    // Places the series' units (ids 1..11, Blue 1-5, Red 6-11; 5 is dead) on the field.
    static void Place(TargetField& field);
    // One filter kind's record, as content would give it.
    const ServerData::TargetFilters& FilterRecord(ServerData::TargetFilters::TargetFilterE kind) const;
    const ServerData::TargetSorts& SortRecord(ServerData::TargetSorts::TargetSortE kind) const;
    // The predicate list every candidate is checked with.
    std::span<const std::shared_ptr<const ServerData::Predicate>> Check() const { return _check; }

    SeriesResult Run(SelectionServices& services, bool needLogs) const;
    static void Write(const SeriesResult& result, Digest::StateDigest& digest);

private:
    std::vector<std::shared_ptr<ServerData::TargetFilters>> _filters;
    std::vector<std::shared_ptr<ServerData::TargetSorts>> _sorts;
    std::vector<std::shared_ptr<const ServerData::Predicate>> _check;
};

}  // namespace ORV::Battle::Testing
