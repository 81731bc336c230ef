/*
 * Converts between enumeration values and text by a linear search of a name table, with decimal
 * numbers as the fallback in both directions.
 */
#include "data/content/content_enum.h"

#include <charconv>
#include <string>

namespace ORV::Data {

std::optional<std::int32_t> ParseContentEnum(std::string_view text, std::span<const EnumName> names) {
    for (const EnumName& entry : names) {
        if (entry.Name == text) return entry.Value;
    }
    std::string_view digits = text;
    // std::from_chars accepts no plus sign, so "+5" is read as "5".
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    if (digits.empty()) return std::nullopt;
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The whole text must be a number within 32 bits: "5x" is refused.
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

std::string EnumNameOf(std::int32_t value, std::span<const EnumName> names) {
    for (const EnumName& entry : names) {
        if (entry.Value == value) return std::string(entry.Name);
    }
    return std::to_string(value);
}

}  // namespace ORV::Data
