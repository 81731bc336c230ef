/*
 * Turns AMF values into the two JSON forms commands need and reads one of them back.
 * RequestLogWriter appends text straight to a string, each nested map through an inner writer on
 * the same string. CacheJson builds a JSON tree for a cache entry, and FromCacheJson converts it
 * back after checking its kind against a field's default. An empty AMF array has neither list nor
 * map entries, and both forms write it as an empty object.
 */
#include "net/commands/command_cache_json.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <limits>

#include "net/commands/command_base.h"

namespace Modules::ServerConnection::Internal {

namespace {
using Json = nlohmann::ordered_json;
using Type = Amf::AmfType;

// Needs at least one indexed element, so an empty list is treated as a map and logged as {}.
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

void AppendElementText(std::string& out, const Amf& value) {
    if (value.IsArray()) {
        value.AppendDump(out);
    } else if (value.GetAmfType() == Type::True) {
        out += "True";
    } else if (value.GetAmfType() == Type::False) {
        out += "False";
    } else {
        out += value.StringValue();
    }
}

// A list is logged as one text: its elements joined by ", ".
std::string JoinedList(const Amf& list) {
    // The elements 4 and 5 give "4, 5"; the caller quotes and escapes the joined text as a whole.
    std::string text;
    for (const auto& element : list.ToList()) {
        if (!text.empty()) text += ", ";
        AppendElementText(text, element);
    }
    return text;
}

// The letter after the backslash for each ASCII byte the serializer escapes ('u' for
// "\u00xx", lower-case hex as the library writes it); 0 for a byte written as it is.
constexpr std::array<char, 128> kEscapes = [] {
    std::array<char, 128> escapes{};
    for (int c = 0; c < 0x20; ++c) escapes[c] = 'u';
    // These short escapes overwrite the 'u' set by the loop above, so they must come after it.
    escapes['\b'] = 'b';
    escapes['\t'] = 't';
    escapes['\n'] = 'n';
    escapes['\f'] = 'f';
    escapes['\r'] = 'r';
    escapes['"'] = '"';
    escapes['\\'] = '\\';
    return escapes;
}();

// A JSON string as the library's serializer writes it. Plain ASCII is escaped here: a first
// pass (simple enough to vectorise) bounds the size, a second writes in place; any other byte
// goes through the library, which checks the UTF-8 (and throws as before).
void AppendQuoted(std::string& out, std::string_view text) {
    // 32-bit counts vectorise with fewer widening steps; a longer text takes the library's way.
    std::uint32_t escaped = 0;
    // Gathers the bits of every byte: it reaches 0x80 as soon as one byte is not ASCII.
    unsigned char high = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        high |= byte;
        escaped += (byte < 0x20) | (byte == '"') | (byte == '\\');
    }
    if (high >= 0x80 || text.size() > std::numeric_limits<std::uint32_t>::max()) {
        out += Json(std::string(text)).dump();
        return;
    }
    if (escaped == 0) {
        out += '"';
        out += text;
        out += '"';
        return;
    }
    const std::size_t start = out.size();
    out.resize(start + text.size() + 5 * std::size_t{escaped} + 2);
    // Taken after the resize, which may move the buffer.
    char* to = out.data() + start;
    *to++ = '"';
    // The bytes are known to be below 0x80 here, so each one is a valid index into the 128-entry
    // table.
    for (const char c : text) {
        const char escape = kEscapes[static_cast<unsigned char>(c)];
        if (escape == 0) {
            *to++ = c;
            continue;
        }
        *to++ = '\\';
        *to++ = escape;
        if (escape == 'u') {
            static constexpr char hex[] = "0123456789abcdef";
            *to++ = '0';
            *to++ = '0';
            *to++ = hex[(c >> 4) & 15];
            *to++ = hex[c & 15];
        }
    }
    *to++ = '"';
    // Cuts off the room that two-character escapes left unused.
    out.resize(static_cast<std::size_t>(to - out.data()));
}

void AppendScalar(std::string& out, const Amf& value) {
    switch (value.GetAmfType()) {
        case Type::Undefined:
        case Type::Null: out += "null"; return;
        case Type::False: out += "false"; return;
        case Type::True: out += "true"; return;
        case Type::Integer: {
            char digits[16];
            const auto end = std::to_chars(digits, digits + sizeof digits, value.IntValue()).ptr;
            out.append(digits, end);
            return;
        }
        // The library's own float format (shortest round trip, ".0" on whole numbers).
        case Type::Double: out += Json(value.DoubleValue()).dump(); return;
        default: AppendQuoted(out, value.StringValue()); return;
    }
}

// Recurses into arrays and objects; Deserialize limits the nesting before it gets here.
Amf FromJsonAny(const nlohmann::ordered_json& json) {
    if (json.is_boolean()) return CommandBase::Bool(json.get<bool>());
    if (json.is_number_integer()) {
        // A whole number outside the 32-bit range becomes a double: 3000000000 does not fit an AMF
        // integer built from std::int32_t.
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

void RequestLogWriter::Open(std::string_view key) {
    // The first entry opens the brace and later ones put a comma after the entry before, so no
    // trailing comma has to be removed. Close relies on the same flag.
    _out += _empty ? "{\n" : ",\n";
    _empty = false;
    _out.append(static_cast<std::size_t>(_indent + 2), ' ');
    AppendQuoted(_out, key);
    _out += ": ";
}

void RequestLogWriter::Text(std::string_view key, std::string_view text) {
    Open(key);
    AppendQuoted(_out, text);
}

void RequestLogWriter::Value(std::string_view key, const Amf& value) {
    Open(key);
    if (IsList(value)) {
        AppendQuoted(_out, JoinedList(value));
    } else if (value.IsArray()) {
        // The inner writer has its own empty flag and a deeper indent, but appends to the same
        // string. Its Close must run before the outer writer goes on.
        RequestLogWriter inner(_out, _indent + 2);
        for (const auto& [innerKey, element] : value.Content()) inner.Value(innerKey, element);
        inner.Close();
    } else {
        AppendScalar(_out, value);
    }
}

void RequestLogWriter::Close() {
    // Nothing was written, so the opening brace is still missing; both braces go out together.
    if (_empty) {
        _out += "{}";
        return;
    }
    _out += '\n';
    _out.append(static_cast<std::size_t>(_indent), ' ');
    _out += '}';
}

nlohmann::ordered_json CacheJson(const Amf& value) {
    if (!value.IsArray()) return Scalar(value);
    // An empty array falls through to the object form, which is why FromCacheJson accepts an
    // object where the default is an array.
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
            // Returned at once so that the field stays a double: FromJsonAny would turn a JSON 61
            // into an AMF integer and change its type on the wire.
            return Amf(json.get<double>());
        case Type::True:
        case Type::False:
            if (!json.is_boolean()) return std::nullopt;
            break;
        case Type::Array:
            if (!json.is_array() && !json.is_object()) return std::nullopt;
            break;
        case Type::Undefined:
            // An undefined default tells nothing of the type to come, so a string or null is
            // accepted.
            if (!json.is_string() && !json.is_null()) return std::nullopt;
            break;
        default:
            if (!json.is_string()) return std::nullopt;
            break;
    }
    return FromJsonAny(json);
}

}  // namespace Modules::ServerConnection::Internal
