#pragma once
// The base of every battle message payload. Payload classes need a public default constructor:
// DataFactory makes and reuses them by type. Their text form (indented JSON of their fields)
// is what the battle-network log lines print.

#include <string>

#include "core/battle_net/network_serializable.h"

namespace Modules::Network {

class BaseData : public INetworkSerializable {
public:
    virtual std::string ToString() const;
    // Every payload class overrides both; these throw std::logic_error.
    void Serialize(NetworkWriter& writer) const override;
    void Deserialize(NetworkReader& reader) override;
};

}  // namespace Modules::Network
