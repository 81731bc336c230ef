#pragma once
// What the has-units condition asks of target selection: the generic selection with a filter,
// a candidate check, a sort and a count. Target selection implements it; the predicates only
// know this seam, so the two folders do not include each other.

#include <cstdint>

#include "battle/predicates/buff_context.h"
#include "battle/predicates/candidate_check.h"
#include "battle/predicates/unit_list.h"
#include "data/tables/target_filters.h"

namespace ORV::Battle::Logic {

class IUnitSelector {
public:
    virtual ~IUnitSelector() = default;
    // Fills `targets` (cleared first) with at most `count` (no cap when 0 or less) candidates
    // that pass `check`, in sort order; true when any was selected.
    virtual bool SetTargets(ServerData::TargetFilters::TargetFilterE filterType, const ServerData::TargetFilters* filter,
                            CandidateCheck check, ServerData::TargetSorts::TargetSortE sortType,
                            const ServerData::TargetSorts* sort, std::int32_t count, const BattleUnit& caster,
                            const BuffContext* context, UnitList& targets, bool needLogs) = 0;
};

}  // namespace ORV::Battle::Logic
