/*
 * Converts JSON text to and from trees of std::any, and narrows single values to floats,
 * dictionaries or enumeration numbers. Reading runs from Deserialize through ParsePlain, which
 * checks the nesting, parses without exceptions and lets ToPlain rebuild the nodes; writing runs
 * from Serialize through ToJson. A failed read and a JSON null both come out as an empty std::any,
 * so a caller of Deserialize cannot tell them apart. Nothing is kept between calls.
 */
#include "core/amf/json_utils.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "core/amf/internal/number_text.h"
#include "core/amf/internal/plain_convert.h"
#include "platform/text/json_depth.h"

namespace {

using AmfData::CMixArray;
using AmfData::PlainDictionary;
using AmfData::PlainList;
using Json = nlohmann::ordered_json;

// Deeper documents are refused rather than walked on the stack.
constexpr int kMaxJsonDepth = 512;

// The root is depth 0, so a value at depth 512 fails. One failure ends the whole walk, and out is
// assigned only once a container is complete.
bool ToPlain(const Json& json, int depth, std::any& out) {
    if (depth >= kMaxJsonDepth) return false;
    switch (json.type()) {
        case Json::value_t::object: {
            PlainDictionary dictionary;
            for (const auto& [key, member] : json.items()) {
                std::any value;
                if (!ToPlain(member, depth + 1, value)) return false;
                dictionary.Set(key, std::move(value));
            }
            out = std::move(dictionary);
            return true;
        }
        case Json::value_t::array: {
            PlainList list;
            list.reserve(json.size());
            for (const Json& element : json) {
                // The new element is filled in place. Its reference stays good because the nested
                // call builds a list of its own and never grows this one.
                if (!ToPlain(element, depth + 1, list.emplace_back())) return false;
            }
            out = std::move(list);
            return true;
        }
        case Json::value_t::string: out = json.get<std::string>(); return true;
        case Json::value_t::boolean: out = json.get<bool>(); return true;
        case Json::value_t::number_integer: out = json.get<std::int64_t>(); return true;
        // The parser reports non-negative integers as unsigned, so even 1 arrives here.
        // 9223372036854775807 still fits std::int64_t; 9223372036854775808 becomes a double and
        // may lose low digits.
        case Json::value_t::number_unsigned: {
            auto value = json.get<std::uint64_t>();
            if (value <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
                out = static_cast<std::int64_t>(value);
            } else {
                out = static_cast<double>(value);
            }
            return true;
        }
        case Json::value_t::number_float: out = json.get<double>(); return true;
        // JSON null ends here: an empty value, yet a success, so it stays in its list or
        // dictionary.
        default: out.reset(); return true;
    }
}

std::any ParsePlain(std::string_view text) {
    if (::Platform::Text::JsonTooDeep(text)) return std::any();
    // The last argument turns exceptions off; malformed text gives a discarded value, which must
    // be tested before the walk.
    Json json = Json::parse(text.begin(), text.end(), nullptr, false);
    std::any out;
    if (json.is_discarded() || !ToPlain(json, 0, out)) return std::any();
    return out;
}

// std::any_cast matches the exact held type, so each integer width needs its own line; long and
// long long both appear because std::int64_t may be either. A type not listed is written as a JSON
// string.
Json ToJson(const std::any& value) {
    if (!value.has_value() || value.type() == typeid(std::nullptr_t)) return nullptr;
    if (const auto* v = std::any_cast<std::string>(&value)) return *v;
    if (const auto* v = std::any_cast<bool>(&value)) return *v;
    if (const auto* v = std::any_cast<std::int32_t>(&value)) return *v;
    if (const auto* v = std::any_cast<long>(&value)) return *v;
    if (const auto* v = std::any_cast<long long>(&value)) return *v;
    if (const auto* v = std::any_cast<double>(&value)) return *v;
    if (const auto* v = std::any_cast<float>(&value)) return *v;
    if (const auto* v = std::any_cast<PlainList>(&value)) {
        Json array = Json::array();
        for (const std::any& element : *v) array.push_back(ToJson(element));
        return array;
    }
    if (const auto* v = std::any_cast<PlainDictionary>(&value)) {
        Json object = Json::object();
        for (const auto& [key, member] : *v) object[key] = ToJson(member);
        return object;
    }
    return AmfData::Internal::ToText(value);
}

}  // namespace

float JsonUtils::CastToSystem::Single(const Amf& value) {
    if (!value.IsString()) return static_cast<float>(value.DoubleValue());
    float result = 0;
    switch (AmfData::Internal::ParseSingle(value.StringValue(), result)) {
        case AmfData::Internal::NumberParse::Ok: return result;
        case AmfData::Internal::NumberParse::Overflow:
            throw std::overflow_error("Value was either too large or too small for a Single.");
        case AmfData::Internal::NumberParse::Invalid: break;
    }
    throw std::invalid_argument("Input string was not in a correct format.");
}

// The result points into obj and is good only while obj keeps holding that same object.
PlainDictionary* JsonUtils::CastToDictonary(std::any& obj) {
    if (auto* mix = std::any_cast<CMixArray>(&obj)) return &mix->Dynamic;
    return std::any_cast<PlainDictionary>(&obj);
}

const PlainDictionary* JsonUtils::CastToDictonary(const std::any& obj) {
    if (const auto* mix = std::any_cast<CMixArray>(&obj)) return &mix->Dynamic;
    return std::any_cast<PlainDictionary>(&obj);
}

std::any JsonUtils::Deserialize(std::string_view text) {
    std::any result = ParsePlain(text);
    // The size test also keeps front() off an empty text. The second try helps a text one level
    // too deep: 257 nested arrays are refused, the 256 inside are read.
    if (!result.has_value() && text.size() >= 2 && text.front() == '[' && text.back() == ']') {
        result = ParsePlain(text.substr(1, text.size() - 2));
    }
    return result;
}

std::optional<PlainDictionary> JsonUtils::DeserializeAlwaysDict(std::string_view text) {
    std::any result = Deserialize(text);
    // Moves the dictionary out of the local result, sparing a copy; a list, a scalar or a failed
    // read gives no value.
    if (auto* dictionary = std::any_cast<PlainDictionary>(&result)) return std::move(*dictionary);
    return std::nullopt;
}

std::string JsonUtils::Serialize(const PlainDictionary& dictionary) {
    Json object = Json::object();
    for (const auto& [key, member] : dictionary) object[key] = ToJson(member);
    // The replace handler writes U+FFFD for invalid UTF-8, where the default would throw.
    // Non-finite numbers are written as null.
    return object.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string_view JsonUtils::Trim(std::string_view text) {
    // The range covers tab, line feed, vertical tab, form feed and carriage return, independent of
    // the locale.
    auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// The text must not be empty, since front() is read at once; NumberOrMembers returns before
// calling when trimming leaves nothing.
std::optional<std::int64_t> JsonUtils::EnumNumber(std::string_view text) {
    char first = text.front();
    if (!(first == '-' || first == '+' || (first >= '0' && first <= '9'))) return std::nullopt;
    std::int64_t result = 0;
    // A number outside 32 bits, such as 2147483648, or one with junk, such as 2x, gives no value,
    // and the caller then looks the text up as a member name.
    if (AmfData::Internal::ParseInteger(text, std::numeric_limits<std::int32_t>::min(),
                                        std::numeric_limits<std::int32_t>::max(),
                                        result) != AmfData::Internal::NumberParse::Ok) {
        return std::nullopt;
    }
    return result;
}
