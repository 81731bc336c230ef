#include "data/tables/unit_channels.h"

#include "data/content/content_row_impl.h"

CB_CONTENT_ROW_INSTANCE(ServerData::BattleUnitChannel);
CB_CONTENT_ROW_INSTANCE(ServerData::BattleUnitState);
