#pragma once
// The base of the battle's message payloads. Each class names its one-byte event code (Code) and
// answers Check: why its decoded content cannot be acted on in this battle (a cell off the field,
// an unknown card, a level out of range), or an empty text. Check never throws; the one repair
// it makes (a round-end frame past the fight) it logs.

#include <string>

#include "battle/logic/payload_limits.h"
#include "core/battle_net/base_data.h"

namespace ORV::Battle::Payloads {

class BattlePayload : public Modules::Network::BaseData {
public:
    virtual std::string Check(const Logic::PayloadLimits& limits);
};

}  // namespace ORV::Battle::Payloads
