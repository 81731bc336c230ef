/*
 * Shop rules are read once and returned as plain values, while the bot services are callbacks that
 * ask the storage again on each call. Storage that has no table yet gives defaults or null
 * answers, not a failure.
 */
#include "battle_client/matching/content_battle_parts.h"

#include <utility>

#include "data/storage/storage.h"
#include "data/tables/bots.h"
#include "data/tables/cards.h"
#include "data/tables/game_settings.h"

namespace ORV::Battle::Controllers {

Logic::ShopRules ContentShopRules(ORV::Data::Storage& storage) {
    Logic::ShopRules shop{2, 2.0f};
    if (const auto* game = storage.GameSettings()) {
        // A divider of zero or less becomes 1.0, not the 2.0 used without settings: -3 gives 1.0,
        // 2.5 stays 2.5.
        shop = {game->SameUnitsLimit, game->RollWeightDivider > 0 ? game->RollWeightDivider : 1.0f};
    }
    return shop;
}

Logic::BotDataServices ContentBotServices(std::shared_ptr<ORV::Data::Storage> storage, Logic::BattleContext* context,
                                          Platform::Random::Generator* engine) {
    Logic::BotDataServices bots;
    bots.Context = context;
    bots.BotRow = [storage](std::int32_t id) -> const ServerData::Bot* {
        const auto* table = storage->Bots();
        return table != nullptr ? table->Find(id) : nullptr;
    };
    bots.DefaultBot = [storage]() -> const ServerData::Bot* {
        const auto* settings = storage->GameSettings();
        return settings != nullptr ? settings->DefaultBot() : nullptr;
    };
    bots.HasCard = [storage](std::int32_t id) {
        const auto* cards = storage->Cards();
        return cards != nullptr && cards->Find(id) != nullptr;
    };
    // Nothing here keeps the context or the engine alive, so the caller must.
    bots.Engine = engine;
    return bots;
}

}  // namespace ORV::Battle::Controllers
