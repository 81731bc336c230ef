/*
 * Turns a value held in a std::any into an int or a text by trying the supported types one after
 * another. std::any_cast matches the exact type only, so each type needs its own test, and what
 * matches none falls through to the last line of the function. Text is read and numbers are
 * written through the number_text functions or std::to_string.
 */
#include "core/amf/internal/plain_convert.h"

#include <limits>
#include <stdexcept>

#include "core/amf/internal/number_text.h"
#include "core/amf/mix_array.h"

namespace AmfData::Internal {
namespace {

constexpr const char* kInt32Overflow = "Value was either too large or too small for an Int32.";

std::int32_t FromInt64(std::int64_t value) {
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
        throw std::overflow_error(kInt32Overflow);
    }
    return static_cast<std::int32_t>(value);
}

std::int32_t FromDouble(double value) {
    // The bounds are those of the rounded result: -2147483648.5 rounds to the even -2147483648 and
    // fits, while 2147483647.5 would round up to 2147483648. The negated test also refuses NaN,
    // for which every comparison is false.
    if (!(value >= -2147483648.5 && value < 2147483647.5)) throw std::overflow_error(kInt32Overflow);
    return static_cast<std::int32_t>(RoundHalfEven(value));
}

}  // namespace

std::int32_t ToInt32(const std::any& value) {
    if (!value.has_value() || value.type() == typeid(std::nullptr_t)) return 0;
    if (const auto* v = std::any_cast<bool>(&value)) return *v ? 1 : 0;
    if (const auto* v = std::any_cast<std::int32_t>(&value)) return *v;
    // long and long long are distinct types even where both have 64 bits, so both are tried.
    if (const auto* v = std::any_cast<long>(&value)) return FromInt64(*v);
    if (const auto* v = std::any_cast<long long>(&value)) return FromInt64(*v);
    if (const auto* v = std::any_cast<double>(&value)) return FromDouble(*v);
    if (const auto* v = std::any_cast<float>(&value)) return FromDouble(*v);
    if (const auto* v = std::any_cast<std::string>(&value)) {
        std::int64_t result = 0;
        switch (ParseInteger(*v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(),
                             result)) {
            case NumberParse::Ok: return static_cast<std::int32_t>(result);
            case NumberParse::Overflow: throw std::overflow_error(kInt32Overflow);
            case NumberParse::Invalid: break;
        }
        // Text with a point or exponent ends here too, as "1.5" is not in the integer grammar.
        throw std::invalid_argument("Input string was not in a correct format.");
    }
    throw std::invalid_argument("Object must implement IConvertible.");
}

std::string ToText(const std::any& value) {
    if (!value.has_value() || value.type() == typeid(std::nullptr_t)) return std::string();
    if (const auto* v = std::any_cast<std::string>(&value)) return *v;
    // The pointer held may itself be null, from which no std::string may be built.
    if (const auto* v = std::any_cast<const char*>(&value)) return *v != nullptr ? std::string(*v) : std::string();
    if (const auto* v = std::any_cast<bool>(&value)) return *v ? "True" : "False";
    if (const auto* v = std::any_cast<std::int32_t>(&value)) return std::to_string(*v);
    if (const auto* v = std::any_cast<long>(&value)) return std::to_string(*v);
    if (const auto* v = std::any_cast<long long>(&value)) return std::to_string(*v);
    if (const auto* v = std::any_cast<double>(&value)) return FormatGeneral(*v);
    // Seven digits hide the widening to double: 0.1f is 0.10000000149011612 there, but prints as
    // "0.1".
    if (const auto* v = std::any_cast<float>(&value)) return FormatGeneral(*v, 7);
    if (const auto* v = std::any_cast<CMixArray>(&value)) return CMixArray::AsString(*v);
    // Containers give a fixed word; their elements are not visited.
    if (value.type() == typeid(PlainList)) return "List";
    if (value.type() == typeid(PlainDictionary)) return "Dictionary";
    return "object";
}

}  // namespace AmfData::Internal
