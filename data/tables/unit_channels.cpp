/*
 * Gives both types constructors that start Data as a default record instead of null, and
 * instantiates their row code.
 */
#include "data/tables/unit_channels.h"

#include "data/content/content_row_impl.h"

ServerData::BattleUnitChannel::BattleUnitChannel() : Data(std::make_shared<BattleUnitChannelStruct>()) {}
ServerData::BattleUnitState::BattleUnitState() : Data(std::make_shared<BattleUnitStateStruct>()) {}

CB_CONTENT_ROW_INSTANCE(ServerData::BattleUnitChannel);
CB_CONTENT_ROW_INSTANCE(ServerData::BattleUnitState);
