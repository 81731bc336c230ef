/*
 * Finds the enemy a unit strikes with the distance it still walks, and the units a talent or
 * condition reaches. The attack search takes its band, sight and reach from Sight, then asks the
 * index or walks the unit list, and both routes must agree. Selections meet in Select, which
 * gathers candidates, drops those the check refuses, applies minimum and cap, and sorts when the
 * cap cuts. Sort buffers, list pool and warnings are shared between calls, so calls on one object
 * must not overlap in threads. After IndexAttacks the index has to be dropped before units move or
 * are hurt.
 */
#include "battle/targeting/battle_target_manager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "battle/controllers/battle_manager.h"
#include "battle/grid/slot_manager.h"
#include "battle/logic/battle_context.h"
#include "battle/predicates/predicate_manager.h"
#include "battle/units/battle_unit.h"

namespace ORV::Battle::Logic {

namespace {

using TriggersE = ServerData::CardTalents::ConfStruct::TriggersE;

// Both ends count, and they may come in either order, because a unit walking -y has the far end of
// its sight below its own y: from 14 down to -2, a value of 5 passes through the second branch. A
// NaN value fails both branches.
bool Between(float value, float a, float b) {
    return a <= b ? (a <= value && value <= b) : (b <= value && value <= a);
}

// Strict weak orders also for NaN keys: NaN sorts last either way.
bool Before(double a, double b, bool ascending) {
    // Tested before b, so two NaN keys tie and keep their candidate order instead of each claiming
    // to go first.
    if (std::isnan(a)) return false;
    if (std::isnan(b)) return true;
    return ascending ? a < b : a > b;
}

}  // namespace

// The four services are held by reference and must outlive this object.
BattleTargetManager::BattleTargetManager(BattleManager& manager, Talents::Predicates::PredicateManager& predicates,
                                         const Grid::SlotManager& slots, BattleContext& context,
                                         float unitsVerticalOffset)
    : _manager(manager),
      _predicates(predicates),
      _slots(slots),
      _context(context),
      _unitsVerticalOffset(unitsVerticalOffset),
      _filter(manager, context) {}

// The centre of the target cell moved half a slot along the unit's direction. With slot height 2
// and a target cell at y 14, a unit walking +y gets 15 and one walking -y gets 13.
Platform::Math::Vector3 BattleTargetManager::GetCastleAttackLogicPoint(const BattleUnit& unit) const {
    const float h = _slots.SlotHeight();
    const Platform::Math::Vector3 cell = _slots.GetLogicPosition(unit.LogicTargetCoords);
    return {cell.X + unit.LogicDirection.X * h * 0.5f, cell.Y + unit.LogicDirection.Y * h * 0.5f,
            cell.Z + unit.LogicDirection.Z * h * 0.5f};
}

// Writes both attack fields of the unit. The old target is cleared before the channel test, so a
// unit that may not attack ends up without a target but keeps its last NextAttackDistance.
void BattleTargetManager::SetAttackTarget(BattleUnit& unit) const {
    unit.AttackTarget = {};
    if (!unit.IsChannelAllow(BattleUnitChannelsE::AttackOwner)) return;
    if (_indexed) {
        const auto [target, next] = _attackIndex.FilterAttack(Sight(unit));
        if (target != nullptr) unit.AttackTarget = target->Self;
        // The index knows nothing of the castle and leaves the distance empty when nobody is in
        // sight; the list walk below starts from the castle's distance and needs no such step.
        unit.NextAttackDistance = next ? *next : CastleNext(unit);
        return;
    }
    const auto [target, next] = FilterAttack(unit);
    if (target != nullptr) unit.AttackTarget = target->Self;
    unit.NextAttackDistance = next;
}

// Rebuilds the index from the units as they stand now and sends SetAttackTarget through it. The
// answers go stale as soon as a unit moves, loses hit points or changes channels, so the flag must
// be dropped before that.
void BattleTargetManager::IndexAttacks() {
    _attackIndex.Build(_manager);
    _indexed = true;
}

// Turns the unit's card and place into plain numbers that the index and the list walk share, which
// keeps their answers alike. A unit without a card gets a distance and line count of 0: it looks
// along its own column and reaches just its own y, plus any stacking bonus.
AttackSight BattleTargetManager::Sight(const BattleUnit& unit) const {
    const float y = unit.LogicPosition.Y;
    const float d = unit.Card != nullptr ? unit.Card->AttackDistance : 0.0f;
    const std::int32_t lines = unit.Card != nullptr ? unit.Card->AttackLines : 0;
    const float h = _slots.SlotHeight();
    const float dy = unit.LogicDirection.Y;
    AttackSight sight;
    sight.Team = static_cast<std::int32_t>(unit.Team);
    sight.Col = unit.LogicCoords.Col;
    // Half the attack lines, rounded down, is how many columns to each side are searched: 1 gives
    // 0, 2 gives 1, and 3 gives 1 as well.
    sight.Band = static_cast<std::int32_t>(std::floor(static_cast<float>(lines) * 0.5f));
    sight.Y = y;
    // Sight is the length of the whole field ahead of the unit: 8 rows of height 2 from y 0 end at
    // 16, and walking down from 14 they end at -2.
    sight.Sight = y + dy * static_cast<float>(_context.Rows()) * h;
    // Units stacked on one spot reach farther by the vertical offset for each of them. That offset
    // is not scaled by slot height, while the card's distance is: 0.5 * 2 + 0.75 * 2 = 2.5 from y
    // 0.
    sight.Reach = y + (_unitsVerticalOffset * static_cast<float>(unit.SamePositionUnitsCount) + d * h) * dy;
    // Leaves the stacking bonus out, so a stacked unit can have a target in reach and still a
    // positive walk: a target at 2.5 with a stop of 1.5 gives 1.0.
    sight.Stop = d * h;
    return sight;
}

// The card's distance comes off in slots here, not times slot height as in Sight: a castle point
// at 15 and a distance of 0.75 give 14.25 from y 0. The battle tests pin this number, and a change
// here alters how far units walk.
float BattleTargetManager::CastleNext(const BattleUnit& unit) const {
    const float d = unit.Card != nullptr ? unit.Card->AttackDistance : 0.0f;
    return std::fabs(GetCastleAttackLogicPoint(unit).Y - unit.LogicPosition.Y) - d;
}

// The reference answer that the index has to reproduce, tie-breaks included. It reads units in
// list order, so that order is part of the result. With nobody in sight the castle's distance
// stands.
std::pair<BattleUnit*, float> BattleTargetManager::FilterAttack(const BattleUnit& unit) const {
    const AttackSight s = Sight(unit);
    BattleUnit* target = nullptr;
    float best = std::numeric_limits<float>::max();
    float next = CastleNext(unit);
    // Handles may point at units that are gone, for which Get gives null. Allies are skipped by
    // comparing teams, so a unit of any other team, mobs too, counts as an enemy.
    for (const UnitHandle handle : _manager.Units) {
        BattleUnit* candidate = _manager.Get(handle);
        if (candidate == nullptr || candidate == &unit || candidate->Hp < 1 || candidate->Team == unit.Team) continue;
        if (!candidate->IsChannelAllow(BattleUnitChannelsE::AttackReceiver)) continue;
        if (candidate->Card != nullptr && candidate->Card->IsIgnoreAttacks()) continue;
        const std::int32_t cols = candidate->LogicCoords.Col - unit.LogicCoords.Col;
        if ((cols < 0 ? -cols : cols) > s.Band) continue;
        const float cy = candidate->LogicPosition.Y;
        if (!Between(cy, s.Y, s.Sight)) continue;
        const float distance = std::fabs(s.Y - cy);
        // Strictly nearer, so of two enemies at the same distance the earlier in the list stays
        // the target.
        if (Between(cy, s.Y, s.Reach) && distance < best) {
            target = candidate;
            best = distance;
        }
        // Overwritten by each enemy in sight, in reach or not, so the last one in list order sets
        // the walk and it need not be the target. Enemies at 1 and then 3 with a stop of 1.5 give
        // the target at 1 and a walk of 1.5. Below zero means that enemy is already closer than
        // the stop.
        next = distance - s.Stop;
    }
    return {target, next};
}

// The caster is let off the hit point and channel tests, so a dying or closed unit can still
// target itself; everybody else must be alive and open to talents before the predicates are asked.
bool BattleTargetManager::CheckTarget(Predicates predicates, const BattleUnit& caster, const BattleUnit& target,
                                      const BuffContext* context, bool needLogs) {
    if (&target != &caster && (target.Hp < 1 || !target.IsChannelAllow(BattleUnitChannelsE::TalentReceiver))) {
        return false;
    }
    return _predicates.Check(predicates, target, caster, context, needLogs);
}

// The predicate list and the single optional predicate must both hold. The list goes first because
// it also carries the test for dead and closed units.
bool BattleTargetManager::CheckTarget(const ServerData::CardTalents& talent, const BattleUnit& caster,
                                      const BattleUnit& target, const BuffContext* context, bool needLogs) {
    if (!talent.Conf) return false;
    if (!CheckTarget(talent.Conf->TargetPredicates, caster, target, context, needLogs)) return false;
    return !talent.Conf->TargetPredicate || _predicates.Check(*talent.Conf->TargetPredicate, target, caster, context, needLogs);
}

// Predicates are asked with the caster in both roles, target and caster. The talent's own target
// rules play no part, so a talent may pass here and still find nobody.
bool BattleTargetManager::CheckCaster(const ServerData::CardTalents& talent, const BattleUnit& caster,
                                      const BuffContext* context, bool needLogs) {
    if (!talent.Conf) return false;
    const TriggersE trigger = talent.Conf->TriggersType();
    // A unit below 1 hit point casts for the two death triggers alone; without that exception a
    // talent set off by the unit's own death could not fire.
    if (caster.Hp < 1 && trigger != TriggersE::OnDeath && trigger != TriggersE::OnSubunitDeath) return false;
    if (talent.Conf->CasterPredicate &&
        !_predicates.Check(*talent.Conf->CasterPredicate, caster, caster, context, needLogs)) {
        return false;
    }
    return _predicates.Check(talent.Conf->CasterPredicates, caster, caster, context, needLogs);
}

// Reads the selection rules out of the talent and hands them to Select. A talent without a filter
// looks at all units, and one without a sort keeps candidate order. Returns whether anybody was
// found.
bool BattleTargetManager::SetTalentTargets(const ServerData::CardTalents& talent, const BattleUnit& caster,
                                           const BuffContext* context, UnitList& targets, bool needLogs) {
    // Cleared before the early return as well, so a talent without a conf does not leave the
    // caller with the list of an earlier one.
    targets.clear();
    if (!talent.Conf) return false;
    const auto& conf = *talent.Conf;
    auto check = [&](const BattleUnit& target, bool logs) { return CheckTarget(talent, caster, target, context, logs); };
    const ServerData::TargetFilters* filter = conf.TargetFilter.get();
    const ServerData::TargetSorts* sort = conf.TargetSort.get();
    return Select(filter != nullptr ? filter->TargetFilterType() : TargetFilterE::All, filter, check,
                  sort != nullptr ? sort->TargetSortType() : TargetSortE::None, sort, conf.TargetCount,
                  conf.MinTargetCount, caster, context, targets, needLogs);
}

bool BattleTargetManager::SetTargets(TargetFilterE filterType, const ServerData::TargetFilters* filter,
                                     Predicates targetPredicates, TargetSortE sortType,
                                     const ServerData::TargetSorts* sort, std::int32_t count,
                                     const BattleUnit& caster, const BuffContext* context, UnitList& targets) {
    // The log flag is dropped on purpose of this overload's signature: it offers no needLogs, so
    // its predicates run silently.
    auto check = [&](const BattleUnit& target, bool) {
        return CheckTarget(targetPredicates, caster, target, context, false);
    };
    return Select(filterType, filter, check, sortType, sort, count, 0, caster, context, targets, false);
}

bool BattleTargetManager::SetTargets(TargetFilterE filterType, const ServerData::TargetFilters* filter,
                                     CandidateCheck check, TargetSortE sortType, const ServerData::TargetSorts* sort,
                                     std::int32_t count, const BattleUnit& caster, const BuffContext* context,
                                     UnitList& targets, bool needLogs) {
    return Select(filterType, filter, check, sortType, sort, count, 0, caster, context, targets, needLogs);
}

// The common path of all selections. The check sees each candidate before minimum, cap and sort
// do, so refused units count towards none of them. A minimum or count of 0 or less means there is
// none.
bool BattleTargetManager::Select(TargetFilterE filterType, const ServerData::TargetFilters* filter,
                                 CandidateCheck check, TargetSortE sortType, const ServerData::TargetSorts* sort,
                                 std::int32_t count, std::int32_t minCount, const BattleUnit& caster,
                                 const BuffContext* context, UnitList& targets, bool needLogs) {
    targets.clear();
    // A has-units condition inside the check can start another selection before this one is done,
    // so each call needs a list of its own; one shared member would be overwritten under the loop
    // below.
    auto candidates = _pool.Borrow();
    Filter(filterType, filter, caster, context, *candidates);
    std::size_t kept = 0;
    for (BattleUnit* candidate : *candidates) {
        // Accepted units move forward within the same list. The write place is at most the read
        // place, so no unread candidate is lost and the order stays.
        if (check(*candidate, needLogs)) (*candidates)[kept++] = candidate;
    }
    candidates->resize(kept);
    // Compared with the units that passed the check, before the cap. The targets are still empty
    // at this point, so failing the minimum yields nobody, not a short list.
    if (minCount > 0 && kept < static_cast<std::size_t>(minCount)) return false;
    std::size_t n = kept;
    if (count > 0 && n > static_cast<std::size_t>(count)) n = static_cast<std::size_t>(count);
    // Sorting matters just when the cap leaves somebody out. Three kept with a count of 3 stay in
    // candidate order, and a shuffle then draws no random numbers; moving the sort out of this
    // condition would shift the shared sequence.
    if (kept > n) SortTargets(sortType, sort, caster, context, *candidates);
    targets.assign(candidates->begin(), candidates->begin() + static_cast<std::ptrdiff_t>(n));
    return !targets.empty();
}

// Content gives distances in slots: 2 slots of height 2 become 4. An infinite or NaN distance
// becomes an empty value, which the unit filter treats as no limit.
std::optional<float> BattleTargetManager::ContentDistance(const ServerData::TargetFilters* row, float distance) {
    if (std::isfinite(distance)) return distance * _slots.SlotHeight();
    _warnings.Warn(row, [&] { return "#target# Filter distance " + std::to_string(distance) + " is not finite; no limit"; });
    return std::nullopt;
}

// Appends to the list without clearing it, and takes dead and closed units too; refusing those is
// the check's job. A context, when given, replaces the caster's cell and position as the point of
// reference.
void BattleTargetManager::Filter(TargetFilterE filterType, const ServerData::TargetFilters* filter,
                                 const BattleUnit& caster, const BuffContext* context, UnitList& filterCache) {
    const Coords& cell = context != nullptr ? context->LogicCoords : caster.LogicCoords;
    const Platform::Math::Vector3& position = context != nullptr ? context->LogicPosition : caster.LogicPosition;
    auto wrongRecord = [&] {
        _warnings.Warn(filter, [&] {
            return "#target# Filter record does not hold kind " + std::to_string(static_cast<std::int32_t>(filterType));
        });
    };
    switch (filterType) {
    case TargetFilterE::All:
        for (const UnitHandle handle : _manager.Units) {
            if (BattleUnit* unit = _manager.Get(handle)) filterCache.push_back(unit);
        }
        return;
    case TargetFilterE::Cells:
        if (const auto* r = filter != nullptr ? filter->DataAsCells() : nullptr) {
            _filter.Filter(filterCache, {.Cells = &r->Cells});
        } else {
            wrongRecord();
        }
        return;
    case TargetFilterE::RelativeCells:
        if (const auto* r = filter != nullptr ? filter->DataAsRelativeCells() : nullptr) {
            _filter.Filter(filterCache, {.AbsoluteCoords = cell, .Mirror = r->Mirror, .Cells = &r->Cells});
        } else {
            wrongRecord();
        }
        return;
    case TargetFilterE::Columns:
        if (const auto* r = filter != nullptr ? filter->DataAsColumns() : nullptr) {
            _filter.Filter(filterCache, {.Col = cell.Col, .DeltaCols = &r->Cols});
        } else {
            wrongRecord();
        }
        return;
    case TargetFilterE::Rows:
        if (const auto* r = filter != nullptr ? filter->DataAsRows() : nullptr) {
            _filter.Filter(filterCache, {.Row = cell.Row, .DeltaRows = &r->Rows});
        } else {
            wrongRecord();
        }
        return;
    case TargetFilterE::Near:
        if (const auto* r = filter != nullptr ? filter->DataAsNear() : nullptr) {
            _filter.Filter(filterCache, {.LogicPosition = position, .NearTo = ContentDistance(filter, r->Distance)});
        } else {
            wrongRecord();
        }
        return;
    case TargetFilterE::Far:
        if (const auto* r = filter != nullptr ? filter->DataAsFar() : nullptr) {
            _filter.Filter(filterCache, {.LogicPosition = position, .FarFrom = ContentDistance(filter, r->Distance)});
        } else {
            wrongRecord();
        }
        return;
    case TargetFilterE::NearColumn:
        if (const auto* r = filter != nullptr ? filter->DataAsNearColumn() : nullptr) {
            // Combines the reference column with a distance along y, so units in neighbouring
            // columns stay out however near they are.
            _filter.Filter(filterCache, {.Col = cell.Col, .LogicPositionY = position.Y,
                                         .NearTo = ContentDistance(filter, r->Distance)});
        } else {
            wrongRecord();
        }
        return;
    case TargetFilterE::FarColumn:
        if (const auto* r = filter != nullptr ? filter->DataAsFarColumn() : nullptr) {
            _filter.Filter(filterCache, {.Col = cell.Col, .LogicPositionY = position.Y,
                                         .FarFrom = ContentDistance(filter, r->Distance)});
        } else {
            wrongRecord();
        }
        return;
    case TargetFilterE::Attack:
        // Goes by the list walk even while an index is kept, and from the caster itself, not from
        // the context's position.
        if (BattleUnit* target = FilterAttack(caster).first) filterCache.push_back(target);
        return;
    case TargetFilterE::NewCollisions:
        for (const UnitHandle handle : caster.NewCollisions) {
            if (BattleUnit* unit = _manager.Get(handle)) filterCache.push_back(unit);
        }
        return;
    case TargetFilterE::Interactor:
        if (context != nullptr) {
            if (BattleUnit* unit = _manager.Get(context->Interactor)) filterCache.push_back(unit);
        }
        return;
    }
    // Each case above returns, so this is reached just by a kind value that none of them handles.
    _warnings.Warn(filter, [&] {
        return "#target# Unsupported TargetFiltersE." + std::to_string(static_cast<std::int32_t>(filterType));
    });
}

// Distances are measured from the context's position when there is one. A kind or record that
// can't be read leaves the list in its order.
void BattleTargetManager::SortTargets(TargetSortE sortType, const ServerData::TargetSorts* sort,
                                      const BattleUnit& caster, const BuffContext* context, UnitList& units) {
    const Platform::Math::Vector3& position = context != nullptr ? context->LogicPosition : caster.LogicPosition;
    // Generic because the distance and hit point records are different types that both carry
    // Ascending. An empty answer makes the callers skip the sort.
    auto ascending = [&](auto* record) -> std::optional<bool> {
        if (record != nullptr) return record->Ascending;
        _warnings.Warn(sort, [&] {
            return "#target# Sort record does not hold kind " + std::to_string(static_cast<std::int32_t>(sortType));
        });
        return std::nullopt;
    };
    switch (sortType) {
    case TargetSortE::None:
        return;
    case TargetSortE::Near:
        // Near puts the farthest first, so with a count of 2 and enemies at 2, 4, 6, 8 and 10 it
        // keeps those at 10 and 8. Far below is the mirror image and keeps 2 and 4.
        SortByKey(units, false, false, position);
        return;
    case TargetSortE::Far:
        SortByKey(units, true, false, position);
        return;
    case TargetSortE::Distance:
        if (auto up = ascending(sort != nullptr ? sort->DataAsDistance() : nullptr)) SortByKey(units, *up, false, position);
        return;
    case TargetSortE::Hp:
        if (auto up = ascending(sort != nullptr ? sort->DataAsHp() : nullptr)) SortByKey(units, *up, true, position);
        return;
    case TargetSortE::Shuffle:
        Shuffle(units, _context.Rand);
        return;
    }
    _warnings.Warn(sort, [&] {
        return "#target# Unsupported target sort " + std::to_string(static_cast<std::int32_t>(sortType));
    });
}

// Works out each key once, then sorts pairs of key and unit, and writes the units back in the new
// order.
void BattleTargetManager::SortByKey(UnitList& units, bool ascending, bool byHp,
                                    const Platform::Math::Vector3& reference) {
    _keys.clear();
    for (BattleUnit* unit : units) {
        const double key = byHp ? static_cast<double>(unit->Hp) : LogicDistance(unit->LogicPosition, reference);
        _keys.push_back({key, unit});
    }
    // A merge sort: stable (ties keep candidate order), k log k, and the same routine on every
    // client. Runs of doubling width are merged between the two buffers, which keep their room.
    _mergeRoom.resize(_keys.size());
    std::vector<Keyed>* from = &_keys;
    std::vector<Keyed>* to = &_mergeRoom;
    const std::size_t n = _keys.size();
    // After a pass, runs of twice the width are in order. Six units take widths 1, 2 and 4, three
    // passes; a list of one takes none.
    for (std::size_t width = 1; width < n; width *= 2) {
        for (std::size_t begin = 0; begin < n; begin += 2 * width) {
            // Clamped for the tail: with 5 units and width 2 the last round has begin 4, middle 5
            // and end 5, so its right run is empty and the left one is copied across.
            const std::size_t middle = std::min(begin + width, n);
            const std::size_t end = std::min(begin + 2 * width, n);
            std::size_t left = begin;
            std::size_t right = middle;
            std::size_t out = begin;
            while (left < middle && right < end) {
                (*to)[out++] = Before((*from)[right].Key, (*from)[left].Key, ascending) ? (*from)[right++] : (*from)[left++];
            }
            while (left < middle) (*to)[out++] = (*from)[left++];
            while (right < end) (*to)[out++] = (*from)[right++];
        }
        std::swap(from, to);
    }
    // Each pass ends with a swap, so after an odd number of them the result lies in _mergeRoom and
    // has to change places before it is read from _keys.
    if (from != &_keys) _keys.swap(_mergeRoom);
    for (std::size_t i = 0; i < units.size(); ++i) units[i] = _keys[i].Unit;
}

// Walks back from the end and swaps each place with one drawn from those up to and including it.
// Range must leave out its upper bound, or k could lie past the end. A list of n costs n - 1
// draws, and clients agree only if their lists start in the same order.
void BattleTargetManager::Shuffle(UnitList& units, BattleRandom& rand) {
    for (std::size_t i = units.size(); i >= 2; --i) {
        const auto k = static_cast<std::size_t>(rand.Range(0, static_cast<int>(i)));
        std::swap(units[k], units[i - 1]);
    }
}

}  // namespace ORV::Battle::Logic
