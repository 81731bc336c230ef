#pragma once
// Reads an enumeration value as designers write it in link texts: a member name (case-sensitive)
// or a decimal number; none for anything else.

#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

#include "ui/binding/role_enum.h"

namespace Modules::UI {

template <NamedEnum E>
std::optional<E> ReadEnumText(std::string_view text) {
    if (auto value = EnumFromName<E>(text)) return value;
    std::int32_t number = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (begin != end && *begin == '+') ++begin;
    if (begin == end) return std::nullopt;
    auto [ptr, error] = std::from_chars(begin, end, number);
    if (error != std::errc() || ptr != end) return std::nullopt;
    return static_cast<E>(number);
}

}  // namespace Modules::UI
