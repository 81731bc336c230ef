#pragma once
// The end rule of one buff, polled after the buff's effects ticked; disposed with the buff.

#include <cstdint>

#include "battle/buffs/buff_memory.h"

namespace ORV::Battle::Digest {
class StateDigest;
}

namespace ORV::Battle::Talents::Effects::Deactivations {

class IDeactivation : public BuffMemoryObject {
public:
    virtual ~IDeactivation() = default;
    virtual bool Check(std::int32_t frame) = 0;
    virtual void Dispose() {}
    // What the rule carries from frame to frame, for the battle digest.
    virtual void WriteState(Digest::StateDigest&) const {}
};

}  // namespace ORV::Battle::Talents::Effects::Deactivations
