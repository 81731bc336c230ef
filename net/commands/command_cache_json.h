#pragma once
// The JSON forms of command values: the request log's (arrays flattened to one text) and the
// cache entry's (plain JSON values both ways). Used by CommandBase only.

#include <optional>

#include <nlohmann/json.hpp>

#include "core/amf/amf.h"

namespace Modules::ServerConnection::Internal {

nlohmann::ordered_json RequestLogJson(const Amf& body);
nlohmann::ordered_json CacheJson(const Amf& value);
// None when the JSON's kind does not match the kind of `like` (a field's default value).
std::optional<Amf> FromCacheJson(const nlohmann::ordered_json& json, const Amf& like);

}  // namespace Modules::ServerConnection::Internal
