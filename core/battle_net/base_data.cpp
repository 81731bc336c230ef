#include "core/battle_net/base_data.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace Modules::Network {

std::string BaseData::ToString() const {
    nlohmann::json json = nlohmann::json::object();
    ToJson(json);
    // Texts from other players may hold anything; a log line must never throw over them.
    return json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

void BaseData::Serialize(NetworkWriter&) const {
    throw std::logic_error("The method or operation is not implemented.");
}

void BaseData::Deserialize(NetworkReader&) { throw std::logic_error("The method or operation is not implemented."); }

}  // namespace Modules::Network
