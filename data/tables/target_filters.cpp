/*
 * Instantiates the content rows that the header declares extern.
 */
#include "data/tables/target_filters.h"

#include "data/content/content_row_impl.h"

CB_CONTENT_ROW_INSTANCE(ServerData::TargetFilters);
CB_CONTENT_ROW_INSTANCE(ServerData::TargetSorts);
