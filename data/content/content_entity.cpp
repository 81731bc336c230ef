/*
 * Gives the base row its empty behaviour and fixes how a dump is made: ToJson creates the object
 * and the virtual DumpFields fills it, so derived rows supply only their members.
 */
#include "data/content/content_entity.h"

#include <nlohmann/json.hpp>

#include "data/content/content_dump.h"

namespace ServerData {

void ContentEntity::UpdateData(ORV::Data::ContentSource*, const Amf&) {}

std::optional<ORV::Data::ContentValue> ContentEntity::GetMember(std::string_view) const { return std::nullopt; }

nlohmann::json ContentEntity::ToJson() const {
    nlohmann::json out = nlohmann::json::object();
    ORV::Data::Schema::DumpObject writer(out);
    DumpFields(writer);
    return out;
}

void ContentEntity::DumpFields(ORV::Data::Schema::DumpObject&) const {}

}  // namespace ServerData
