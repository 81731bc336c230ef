#pragma once
// Target selection for every unit on every frame: whom a unit attacks and how far it still
// walks, whom a talent reaches (filter, check, count, sort), the unit filter every effect uses,
// and whether a unit may cast or receive a talent. It keeps no state between calls; every order
// and tie-break is the same on every client, and shuffles draw from the battle's shared Rand.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>
#include <utility>

#include "battle/logic/battle_random.h"
#include "battle/predicates/buff_context.h"
#include "battle/predicates/candidate_check.h"
#include "battle/predicates/once_warnings.h"
#include "battle/predicates/unit_selector.h"
#include "battle/targeting/attack_index.h"
#include "battle/targeting/unit_filter.h"
#include "battle/targeting/unit_list_pool.h"
#include "data/tables/card_talents.h"
#include "data/tables/target_filters.h"
#include "platform/math/vector3.h"

namespace ORV::Battle::Grid {
class SlotManager;
}
namespace ORV::Battle::Talents::Predicates {
class PredicateManager;
}

namespace ORV::Battle::Logic {

class BattleContext;
class BattleManager;

class BattleTargetManager final : public IUnitSelector {
public:
    using TargetFilterE = ServerData::TargetFilters::TargetFilterE;
    using TargetSortE = ServerData::TargetSorts::TargetSortE;
    using Predicates = std::span<const std::shared_ptr<const ServerData::Predicate>>;

    // `unitsVerticalOffset`: the game settings' spacing of units stacked on one spot.
    BattleTargetManager(BattleManager& manager, Talents::Predicates::PredicateManager& predicates,
                        const Grid::SlotManager& slots, BattleContext& context, float unitsVerticalOffset);

    Platform::Math::Vector3 GetCastleAttackLogicPoint(const BattleUnit& unit) const;
    // Through the attack index while one is kept.
    void SetAttackTarget(BattleUnit& unit) const;
    // The enemy the unit attacks (or null) and the distance it still walks before it can, from a
    // walk over the whole unit list.
    std::pair<BattleUnit*, float> FilterAttack(const BattleUnit& unit) const;
    // The frame loop indexes the units before their state steps, which move and hurt nobody, and
    // drops the index after them.
    void IndexAttacks();
    void DropAttackIndex() { _indexed = false; }
    const AttackIndex& AttackTargets() const { return _attackIndex; }
    AttackSight Sight(const BattleUnit& unit) const;
    // The walking distance to the castle's attack point, when nobody is in sight.
    float CastleNext(const BattleUnit& unit) const;

    bool SetTalentTargets(const ServerData::CardTalents& talent, const BattleUnit& caster, const BuffContext* context,
                          UnitList& targets, bool needLogs);
    bool SetTargets(TargetFilterE filterType, const ServerData::TargetFilters* filter, Predicates targetPredicates,
                    TargetSortE sortType, const ServerData::TargetSorts* sort, std::int32_t count,
                    const BattleUnit& caster, const BuffContext* context, UnitList& targets);
    bool SetTargets(TargetFilterE filterType, const ServerData::TargetFilters* filter, CandidateCheck check,
                    TargetSortE sortType, const ServerData::TargetSorts* sort, std::int32_t count,
                    const BattleUnit& caster, const BuffContext* context, UnitList& targets, bool needLogs) override;

    bool CheckTarget(const ServerData::CardTalents& talent, const BattleUnit& caster, const BattleUnit& target,
                     const BuffContext* context, bool needLogs);
    bool CheckTarget(Predicates predicates, const BattleUnit& caster, const BattleUnit& target,
                     const BuffContext* context, bool needLogs);
    bool CheckCaster(const ServerData::CardTalents& talent, const BattleUnit& caster, const BuffContext* context,
                     bool needLogs);

    // The unit filter: appends the matching units in list order.
    void Filter(UnitList& filterCache, const UnitFilterCriteria& criteria) const { _filter.Filter(filterCache, criteria); }

    // Filtering and sorting by content kind; a kind or record the rules do not know leaves the
    // list empty or unsorted, with one warning per row.
    void Filter(TargetFilterE filterType, const ServerData::TargetFilters* filter, const BattleUnit& caster,
                const BuffContext* context, UnitList& filterCache);
    void SortTargets(TargetSortE sortType, const ServerData::TargetSorts* sort, const BattleUnit& caster,
                     const BuffContext* context, UnitList& units);

private:
    struct Keyed {
        double Key;
        BattleUnit* Unit;
    };
    bool Select(TargetFilterE filterType, const ServerData::TargetFilters* filter, CandidateCheck check,
                TargetSortE sortType, const ServerData::TargetSorts* sort, std::int32_t count, std::int32_t minCount,
                const BattleUnit& caster, const BuffContext* context, UnitList& targets, bool needLogs);
    std::optional<float> ContentDistance(const ServerData::TargetFilters* row, float distance);
    void SortByKey(UnitList& units, bool ascending, bool byHp, const Platform::Math::Vector3& reference);
    // Draws from the battle's shared generator only, so every client shuffles alike.
    static void Shuffle(UnitList& units, BattleRandom& rand);

    BattleManager& _manager;
    Talents::Predicates::PredicateManager& _predicates;
    const Grid::SlotManager& _slots;
    BattleContext& _context;
    float _unitsVerticalOffset;
    UnitFilter _filter;
    UnitListPool _pool;
    std::vector<Keyed> _keys;
    std::vector<Keyed> _mergeRoom;
    AttackIndex _attackIndex;
    bool _indexed = false;
    OnceWarnings _warnings;
};

}  // namespace ORV::Battle::Logic
