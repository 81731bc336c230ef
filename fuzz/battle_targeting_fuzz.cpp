// Target selection over content from the content server: random predicate trees, filter and
// sort records (and raw kinds no record can carry) on the fixed field of the selection series.
// Every call answers a bool or a selection of listed units, never a crash or a throw, and the
// only generator drawn from is the battle's shared Rand.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>

#include "battle/targeting/testing/selection_series.h"
#include "battle/units/battle_unit.h"
#include "fuzz/amf_recipe.h"
#include "platform/log/log.h"
#include "platform/random/random.h"

namespace {

using FilterE = ServerData::TargetFilters::TargetFilterE;
using SortE = ServerData::TargetSorts::TargetSortE;

// The recipe picks a key by a byte modulo the list's size, so adding, removing or moving an entry
// here or in kTexts changes the tree that a saved input makes.
constexpr std::array<const char*, 26> kKeys = {
    "choice", "conditions", "condition", "checkType", "invert",   "Value",   "filter",   "sort",      "predicates",
    "count",  "unit",       "group",     "states",    "state",    "enabled", "disabled", "channel",   "cells",
    "row",    "col",        "rows",      "cols",      "distance", "mirror",  "ascending", "Ascending"};
constexpr std::array<const char*, 24> kTexts = {
    "All",  "Cells",     "RelativeCells", "Columns", "Rows",    "Near",     "Far",       "NearColumn",
    "FarColumn", "Attack", "NewCollisions", "Interactor", "Shuffle", "Hp",  "Distance",  "HasUnits",
    "Relative",  "Enemy",  "Selfmate",      "Teammate",   "Or",      "And", "UnitCount", "Channels"};

// Calls abort itself instead of using assert, so the check also runs in builds with NDEBUG.
void Expect(bool ok) {
    if (!ok) std::abort();
}

// Units must be distinct and known to the field's manager. The size is bounded only for a positive
// count; with zero or less the other two checks still run.
void ExpectListed(const ORV::Battle::Testing::TargetField& field, const ORV::Battle::Logic::UnitList& units,
                  std::int32_t count) {
    if (count > 0) Expect(units.size() <= static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < units.size(); ++i) {
        Expect(std::find(units.begin(), units.begin() + static_cast<std::ptrdiff_t>(i), units[i]) ==
               units.begin() + static_cast<std::ptrdiff_t>(i));
        Expect(std::any_of(field.Manager.Units.begin(), field.Manager.Units.end(),
                           [&](auto handle) { return field.Manager.Get(handle) == units[i]; }));
    }
}

}  // namespace

// The first four bytes steer the run and the rest feed the recipe. data[0] holds the context flag,
// the log flag and the raw filter; data[1] the count and the raw sort; data[2] and data[3] pick
// caster and unit, which may be the same.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace ORV::Battle;
    static Platform::NullLogSink sink;
    Platform::Log::SetSink(&sink);
    if (size < 4) return 0;
    Fuzz::AmfRecipe recipe(std::span<const std::uint8_t>(data + 4, size - 4), kKeys, kTexts);
    // The three trees come from one recipe in turn, so reordering these lines changes what an
    // input means. Once the bytes run out Next gives 0, and each further tree is the integer -100.
    const auto predicate = ServerData::Predicate::Create(nullptr, recipe.Tree(0));
    const auto filter = ServerData::TargetFilters::Create(nullptr, recipe.Tree(0));
    const auto sort = ServerData::TargetSorts::Create(nullptr, recipe.Tree(0));
    // From -2 to 5: a byte of 9 gives 9 % 8 - 2 = -1.
    const std::int32_t count = static_cast<std::int32_t>(data[1] % 8) - 2;

    Testing::SelectionServices services;
    Testing::SelectionSeries::Place(services.Field);
    Testing::TargetField& field = services.Field;
    // The modulo needs a field that already has units, hence Place first.
    const Logic::BattleUnit& caster = field.At(data[2] % field.Manager.Units.size());
    const Logic::BattleUnit& unit = field.At(data[3] % field.Manager.Units.size());
    const Logic::BuffContext context{.LogicCoords = caster.LogicCoords, .LogicPosition = caster.LogicPosition,
                                     .Interactor = unit.Self};
    const Logic::BuffContext* where = (data[0] & 1) != 0 ? &context : nullptr;
    const bool logs = (data[0] & 2) != 0;
    // Taken before the first selection call, to be compared after the last.
    const auto global = Platform::Random::Random::Global().GetState();

    (void)services.Predicates.Check(*predicate, unit, caster, where, logs);
    const std::shared_ptr<const ServerData::Predicate> list[] = {predicate};
    Logic::UnitList targets;
    services.Targets.SetTargets(filter->TargetFilterType(), filter.get(), list, sort->TargetSortType(), sort.get(),
                                count, caster, where, targets);
    ExpectListed(field, targets, count);
    // Raw kinds, in range or not, with whichever record came.
    const auto rawFilter = static_cast<FilterE>(static_cast<std::int32_t>(data[0] >> 2) - 8);
    const auto rawSort = static_cast<SortE>(static_cast<std::int32_t>(data[1] >> 3) - 8);
    auto check = [&](const Logic::BattleUnit& candidate, bool needLogs) {
        return services.Targets.CheckTarget(list, caster, candidate, where, needLogs);
    };
    // targets still holds the first selection here; leftovers that repeat a unit or exceed a
    // positive count would abort below.
    services.Targets.SetTargets(rawFilter, filter.get(), check, rawSort, sort.get(), count, caster, where, targets,
                                logs);
    ExpectListed(field, targets, count);
    Expect(Platform::Random::Random::Global().GetState() == global);
    return 0;
}
