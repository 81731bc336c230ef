#pragma once
// What a battle takes from the content pack, alike on every client of the room: the shop's rules
// and the bots' records.

#include <memory>
#include <vector>

#include "battle/bots/bot_data_factory.h"
#include "battle/players/player.h"

namespace ORV::Data {
class Storage;
}

namespace ORV::Battle::Controllers {

// The game settings' rules, or the defaults without them.
Logic::ShopRules ContentShopRules(ORV::Data::Storage& storage);

// The bots' rows, the default bot and the cards from `storage`, which the services keep alive.
Logic::BotDataServices ContentBotServices(std::shared_ptr<ORV::Data::Storage> storage, Logic::BattleContext* context,
                                          Platform::Random::Generator* engine);

}  // namespace ORV::Battle::Controllers
