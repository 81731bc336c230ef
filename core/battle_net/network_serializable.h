#pragma once
// A record that travels inside battle messages: it writes its fields in one fixed order and
// reads them back in the same order. Payload classes (BaseData) and the nested records of the
// battle, content and session code implement it.

#include <nlohmann/json_fwd.hpp>

namespace Modules::Network {

class NetworkWriter;
class NetworkReader;

class INetworkSerializable {
public:
    virtual ~INetworkSerializable() = default;
    virtual void Serialize(NetworkWriter& writer) const = 0;
    // Sets every field (lists are emptied and refilled): pooled objects keep their last values.
    virtual void Deserialize(NetworkReader& reader) = 0;
    // The public fields, for log lines; the default is an empty object.
    virtual void ToJson(nlohmann::json& out) const;
};

}  // namespace Modules::Network
