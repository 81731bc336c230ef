/*
 * Gives predicate records non-null, empty sub-records from the start, where a default shared_ptr
 * would hold null.
 */
#include "data/tables/predicate.h"

#include "data/content/content_row_impl.h"

ServerData::PredicateRecords::HasUnitsCondition::HasUnitsCondition()
    : Filter(std::make_shared<TargetFilters>()),
      Sort(std::make_shared<TargetSorts>()) {}
ServerData::Predicate::Predicate() : Data(std::make_shared<PredicateStruct>()) {}

CB_CONTENT_ROW_INSTANCE(ServerData::Predicate);
