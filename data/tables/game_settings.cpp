/*
 * Gives the interval and round-unit members empty records at construction, so they can be
 * dereferenced before any data is read, and instantiates the four settings rows.
 */
#include "data/tables/game_settings.h"

#include "data/content/content_row_impl.h"

ServerData::GameSettings::GameSettings()
    : BotFightUndoDelay(std::make_shared<IntInterval>()),
      BotThinkingTime(std::make_shared<FloatInterval>()) {}
ServerData::CoreSettings::CoreSettings() : RoundUnits(std::make_shared<Settings>()) {}

CB_CONTENT_ROW_INSTANCE(ServerData::GameSettings);
CB_CONTENT_ROW_INSTANCE(ServerData::CoreSettings);
CB_CONTENT_ROW_INSTANCE(ServerData::MatchSettings);
CB_CONTENT_ROW_INSTANCE(ServerData::UiSettings);
