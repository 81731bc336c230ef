#include "data/content/content_entity.h"

#include <nlohmann/json.hpp>

namespace ServerData {

void ContentEntity::UpdateData(ORV::Data::ContentSource*, const Amf&) {}

std::optional<ORV::Data::ContentValue> ContentEntity::GetMember(std::string_view) const { return std::nullopt; }

nlohmann::json ContentEntity::ToJson() const { return nlohmann::json::object(); }

}  // namespace ServerData
