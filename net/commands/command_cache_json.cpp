#include "net/commands/command_cache_json.h"

#include "net/commands/command_base.h"

namespace Modules::ServerConnection::Internal {

namespace {
using Json = nlohmann::ordered_json;
using Type = Amf::AmfType;

bool IsList(const Amf& value) { return value.IsArray() && value.AssocSize() == 0 && value.IndexedSize() > 0; }

Json Scalar(const Amf& value) {
    switch (value.GetAmfType()) {
        case Type::Undefined:
        case Type::Null: return nullptr;
        case Type::False: return false;
        case Type::True: return true;
        case Type::Integer: return value.IntValue();
        case Type::Double: return value.DoubleValue();
        default: return value.StringValue();
    }
}

std::string ElementText(const Amf& value) {
    if (value.IsArray()) return value.Dump();
    if (value.GetAmfType() == Type::True) return "True";
    if (value.GetAmfType() == Type::False) return "False";
    return value.StringValue();
}

Amf FromJsonAny(const nlohmann::ordered_json& json) {
    if (json.is_boolean()) return CommandBase::Bool(json.get<bool>());
    if (json.is_number_integer()) {
        const auto v = json.get<std::int64_t>();
        if (v >= INT32_MIN && v <= INT32_MAX) return Amf(static_cast<std::int32_t>(v));
        return Amf(static_cast<double>(v));
    }
    if (json.is_number()) return Amf(json.get<double>());
    if (json.is_string()) return Amf(json.get<std::string>());
    if (json.is_array()) {
        std::vector<Amf> items;
        for (const auto& element : json) items.push_back(FromJsonAny(element));
        return CommandBase::List(items);
    }
    if (json.is_object()) {
        std::vector<std::pair<std::string, Amf>> entries;
        for (const auto& [key, element] : json.items()) entries.emplace_back(key, FromJsonAny(element));
        return CommandBase::Map(entries);
    }
    return Amf();
}
}  // namespace

nlohmann::ordered_json RequestLogJson(const Amf& body) {
    Json out = Json::object();
    for (const auto& [key, value] : body.Content()) {
        if (IsList(value)) {
            std::string text;
            for (const auto& element : value.ToList()) {
                if (!text.empty()) text += ", ";
                text += ElementText(element);
            }
            out[key] = text;
        } else if (value.IsArray()) {
            out[key] = RequestLogJson(value);
        } else {
            out[key] = Scalar(value);
        }
    }
    return out;
}

nlohmann::ordered_json CacheJson(const Amf& value) {
    if (!value.IsArray()) return Scalar(value);
    if (value.AssocSize() == 0 && value.IndexedSize() > 0) {
        Json list = Json::array();
        for (const auto& element : value.ToList()) list.push_back(CacheJson(element));
        return list;
    }
    Json map = Json::object();
    for (const auto& [key, element] : value.Content()) map[key] = CacheJson(element);
    return map;
}

std::optional<Amf> FromCacheJson(const nlohmann::ordered_json& json, const Amf& like) {
    switch (like.GetAmfType()) {
        case Type::Integer:
            if (!json.is_number_integer()) return std::nullopt;
            break;
        case Type::Double:
            if (!json.is_number()) return std::nullopt;
            return Amf(json.get<double>());
        case Type::True:
        case Type::False:
            if (!json.is_boolean()) return std::nullopt;
            break;
        case Type::Array:
            if (!json.is_array() && !json.is_object()) return std::nullopt;
            break;
        case Type::Undefined:
            if (!json.is_string() && !json.is_null()) return std::nullopt;
            break;
        default:
            if (!json.is_string()) return std::nullopt;
            break;
    }
    return FromJsonAny(json);
}

}  // namespace Modules::ServerConnection::Internal
