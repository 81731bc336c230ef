/*
 * Gives records without their own ToJson an empty object instead of null.
 */
#include "core/battle_net/network_serializable.h"

#include <nlohmann/json.hpp>

namespace Modules::Network {

void INetworkSerializable::ToJson(nlohmann::json& out) const { out = nlohmann::json::object(); }

}  // namespace Modules::Network
