/*
 * Starts a talent with empty nested records instead of null pointers, and instantiates the row
 * code that card_talents.h only declares extern.
 */
#include "data/tables/card_talents.h"

#include "data/content/content_row_impl.h"

ServerData::CardTalents::ConfStruct::ConfStruct()
    : TargetFilter(std::make_shared<TargetFilters>()),
      TargetSort(std::make_shared<TargetSorts>()),
      CasterPredicate(std::make_shared<Predicate>()),
      TargetPredicate(std::make_shared<Predicate>()) {}
ServerData::CardTalents::CardTalents() : Conf(std::make_shared<ConfStruct>()) {}

CB_CONTENT_ROW_INSTANCE(ServerData::CardTalents);
