/*
 * Instantiates the shared row code for the three group tables.
 */
#include "data/tables/battle_groups.h"

#include "data/content/content_row_impl.h"

CB_CONTENT_ROW_INSTANCE(ServerData::TalentGroup);
CB_CONTENT_ROW_INSTANCE(ServerData::BuffGroup);
CB_CONTENT_ROW_INSTANCE(ServerData::BattleCryPriority);
