/*
 * Gathers from a scene's container and the caller's parts the services that a bot's behaviour
 * reads. Some values are copied once, such as the delays and the smiles count, while the cards,
 * history, squads and units are reached through functions that look at the live objects when
 * called. Those functions hold the scene and the storage by reference and the managers by raw
 * pointer, so they may be called only while these are alive.
 */
#include "battle_client/install/scene_bot_services.h"

#include <memory>

#include "battle/controllers/battle_manager.h"
#include "battle/controllers/mobs_manager.h"
#include "battle/controllers/teams.h"
#include "battle/grid/slot_manager.h"
#include "battle/logic/battle_context.h"
#include "battle/payloads/shared_state.h"
#include "data/storage/storage.h"
#include "data/tables/bots.h"
#include "data/tables/cards.h"
#include "data/tables/game_settings.h"
#include "platform/di/di_container.h"

namespace ORV::Battle::Controllers {

Logic::BotServices SceneBotServices(Platform::DI::DiContainer& scene, const SceneBotParts& parts) {
    ORV::Data::Storage& storage = *parts.Storage;
    // Null in a scene without a field, as are the mobs below in a scene without their manager; the
    // other services are required.
    auto slots = scene.TryResolve<Grid::SlotManager>();
    auto state = scene.Resolve<Payloads::SharedState>();
    Logic::MobsManager* mobs = scene.TryResolve<Logic::MobsManager>().get();
    // Raw: the manager holds the players, whose behaviours hold these services.
    Logic::BattleManager* manager = scene.Resolve<Logic::BattleManager>().get();
    Logic::BotServices s;
    s.Context = scene.Resolve<Logic::BattleContext>().get();
    s.Slots = slots.get();
    // The table is fetched on each call, so a missing table or an unknown id gives null.
    s.Cards = [&storage](std::int32_t id) -> const ServerData::Cards* {
        const auto* table = storage.Cards();
        return table != nullptr ? table->Find(id) : nullptr;
    };
    s.BotRow = [&storage](std::int32_t id) -> const ServerData::Bot* {
        const auto* table = storage.Bots();
        return table != nullptr ? table->Find(id) : nullptr;
    };
    s.Settings = storage.BotSettings();
    s.IsSelf = [self = parts.SelfId](std::int32_t id) { return id == self; };
    s.RoundHistory = [state] { return state->RoundHistory; };
    // Gives null when the bot has no teammate or the mate has no state yet. The pointer leads into
    // the shared state, so it is a view of the squad, not a copy.
    s.TeammateSquad = [&scene, state](const Logic::Player& bot) -> const std::vector<Payloads::SquadUnitInfo>* {
        const auto teams = scene.Resolve<Logic::Teams>();
        const Logic::Player* mate = teams->GetTeammate(bot);
        const auto* seat = mate != nullptr ? state->GetState(mate->PlayerId) : nullptr;
        return seat != nullptr ? &seat->SquadInfo : nullptr;
    };
    // Handles that no longer lead to a unit are skipped, so such a unit is not reported as dead.
    s.IsDeadUnit = [manager](std::int32_t uniqId) {
        for (auto handle : manager->DeadUnits) {
            const auto* unit = manager->Get(handle);
            if (unit != nullptr && unit->UniqId == uniqId) return true;
        }
        return false;
    };
    s.LivingMobs = [manager, mobs](const std::function<void(const Logic::Coords&)>& each) {
        if (mobs == nullptr) return;
        for (auto handle : mobs->Mobs) {
            if (const auto* unit = manager->Get(handle)) each(unit->LogicCoords);
        }
    };
    s.Units = &manager->Arena;
    s.Routines = parts.Routines;
    s.Engine = parts.Engine;
    // Without game settings the four delays keep the defaults of BotServices.
    if (const auto* game = storage.GameSettings()) {
        s.FightUndoDelayMin = game->BotFightUndoDelay->Min();
        s.FightUndoDelayMax = game->BotFightUndoDelay->Max();
        s.ThinkingTimeMin = game->BotThinkingTime->Min();
        s.ThinkingTimeMax = game->BotThinkingTime->Max();
    }
    s.SmilesCount = parts.SmilesCount;
    return s;
}

}  // namespace ORV::Battle::Controllers
