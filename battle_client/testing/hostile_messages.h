#pragma once
// Test helper: the catalogue of what a hostile sender raises in a battle, each message with the
// reason the gate refuses it for: codes its seat may not send (a master code from a non-master,
// 1 to 6 naming another player, 104, 50 to 99), out-of-range cells and ids (a squad outside the
// half field, an unknown card or level, unique ids outside the seat's range, a ping cell off the
// field, a smile past the list, a round end past the frame limit, unknown mob ids) and replays
// (a second announcement).

#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "battle/logic/battle_enums.h"

namespace ORV::Battle::Controllers::Testing {

struct HostileMessage {
    std::string Name;
    std::uint8_t Code = 0;
    std::any Content;
    bool ToMaster = false;
    // What the gate's refusal line says after "refused {code} from actor {actor}: ".
    std::string Reason;
};

// The sender: a guest's seat (its player, team and order and its relay user id) in a battle whose
// master plays `masterPlayer`; `card` is a card of the battle's content.
struct HostileSender {
    std::int32_t PlayerId = 0;
    Logic::Team Team = Logic::Team::Red;
    std::int32_t Order = 0;
    std::string RelayUserId;
    std::int32_t MasterPlayer = 0;
    std::int32_t Card = 1;
};

std::vector<HostileMessage> HostileSeatMessages(const HostileSender& sender);

// What a peer that plays no seat raises: every code, as a stranger, is refused alike.
std::vector<HostileMessage> HostileStrangerMessages(const HostileSender& impersonated);

}  // namespace ORV::Battle::Controllers::Testing
