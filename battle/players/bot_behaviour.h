#pragma once
// The seam of a seat's bot logic, filled by the bots (battle/bots/) so that players need not know
// them; a human seat holds a behaviour that does nothing until the seat is taken over.

#include <cstdint>
#include <vector>

#include "battle/payloads/squad_unit_info.h"

namespace ORV::Battle::Logic {

class Player;

class IBotBehaviour {
public:
    virtual ~IBotBehaviour() = default;
    virtual void Init(std::int32_t botId, Player& player) = 0;
    virtual void Activate(const std::vector<Payloads::SquadUnitInfo>* squad, bool replaced) = 0;
    virtual void Deactivate() = 0;
    virtual void Perform() = 0;
    virtual void Dispose() = 0;
};

class IdleBotBehaviour final : public IBotBehaviour {
public:
    void Init(std::int32_t, Player&) override {}
    void Activate(const std::vector<Payloads::SquadUnitInfo>*, bool) override {}
    void Deactivate() override {}
    void Perform() override {}
    void Dispose() override {}
};

}  // namespace ORV::Battle::Logic
