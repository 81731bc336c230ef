#pragma once
// The end rule of one buff, polled after the buff's effects ticked; disposed with the buff.

#include <cstdint>

namespace ORV::Battle::Talents::Effects::Deactivations {

class IDeactivation {
public:
    virtual ~IDeactivation() = default;
    virtual bool Check(std::int32_t frame) = 0;
    virtual void Dispose() {}
};

}  // namespace ORV::Battle::Talents::Effects::Deactivations
