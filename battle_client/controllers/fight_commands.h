#pragma once
// The battle's reports to the event server: "fightStarted" from every client when the teams are
// built, and "fightFinish" once per battle (through the battle's guard) from the battle's
// statistics and teams. The reply reaches the given callbacks, never a controller that is gone:
// the callbacks' owner passes a weak token.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/logic/battle_enums.h"
#include "battle/payloads/player_payloads.h"
#include "core/amf/amf.h"
#include "net/commands/fight_records.h"

namespace ORV::Battle::Logic {
class Player;
class StatisticManager;
class Teams;
}  // namespace ORV::Battle::Logic

namespace ORV::Battle::Controllers {

class FightFinishGuard;

Modules::ServerConnection::Commands::FightStartReport FightStartReportOf(Logic::FightMode mode, std::int32_t deckIndex,
                                                                         const Logic::Player* opponent,
                                                                         const std::vector<Payloads::MobData>& mobs);
Modules::ServerConnection::Commands::FightFinishReport FightFinishReportOf(const Logic::StatisticManager& statistics,
                                                                           const Logic::Teams& teams);

void SendFightStarted(const Modules::ServerConnection::Commands::FightStartReport& report);

// False when the guard had been claimed: nothing is sent.
bool SendFightFinish(FightFinishGuard& guard, const Modules::ServerConnection::Commands::FightFinishReport& report,
                     std::function<void(const Amf& reply)> onSuccess, std::function<void(const std::string&)> onError);

}  // namespace ORV::Battle::Controllers
