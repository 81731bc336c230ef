/*
 * Instantiates the row code that bots.h declares extern for its tables.
 */
#include "data/tables/bots.h"

#include "data/content/content_row_impl.h"

CB_CONTENT_ROW_INSTANCE(ServerData::Bot);
CB_CONTENT_ROW_INSTANCE(ServerData::BotLevels);
CB_CONTENT_ROW_INSTANCE(ServerData::BotSettings);
