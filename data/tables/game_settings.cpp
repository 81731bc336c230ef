#include "data/tables/game_settings.h"

#include "data/content/content_row_impl.h"

CB_CONTENT_ROW_INSTANCE(ServerData::GameSettings);
CB_CONTENT_ROW_INSTANCE(ServerData::CoreSettings);
CB_CONTENT_ROW_INSTANCE(ServerData::MatchSettings);
CB_CONTENT_ROW_INSTANCE(ServerData::UiSettings);
