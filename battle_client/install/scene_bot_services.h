#pragma once
// What a battle scene's bots read of it: the field, the replicated state, the living units and
// mobs, the content's cards and bots and the bots' timings. A bot seat gets a behaviour on every
// client; only the master's are activated.

#include <cstdint>

#include "battle/bots/bot_behaviour.h"

namespace Platform::DI {
class DiContainer;
}
namespace Platform::Engine {
class RoutineRunner;
}
namespace ORV::Data {
class Storage;
}

namespace ORV::Battle::Controllers {

struct SceneBotParts {
    ORV::Data::Storage* Storage = nullptr;
    // The local player, whom no bot plays.
    std::int32_t SelfId = 0;
    Platform::Engine::RoutineRunner* Routines = nullptr;
    Platform::Random::Generator* Engine = nullptr;
    // The battle settings' smiles, the same list on every client.
    std::int32_t SmilesCount = 0;
};

// Resolves the scene's battle context, battle manager, teams, shared state, mobs and (when the
// scene has a field) slots from `scene`; the storage and `scene` outlive the services.
Logic::BotServices SceneBotServices(Platform::DI::DiContainer& scene, const SceneBotParts& parts);

}  // namespace ORV::Battle::Controllers
