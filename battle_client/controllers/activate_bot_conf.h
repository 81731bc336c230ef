#pragma once
// How a leaver's seat starts as a bot: from the squad the player had placed, as this client's
// shared state kept it.

#include <vector>

#include "battle/payloads/squad_unit_info.h"

namespace ORV::Battle::Controllers {

struct ActivateBotConf {
    std::vector<Payloads::SquadUnitInfo> SquadInfo;
};

}  // namespace ORV::Battle::Controllers
