#pragma once
// Enumerations of content, read from member names exactly (letter case included) or from a
// decimal number; anything else gives the field's default member. CB_CONTENT_ENUM defines the
// enumeration and its name table from one member list, at namespace or class scope:
//
//   #define CB_LINE_INFO(X) X(None, 0) X(first, 1) X(second, 2)
//   CB_CONTENT_ENUM(LineInfoE, CB_LINE_INFO);   // LineInfoE and LineInfoENames

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace ORV::Data {

struct EnumName {
    std::string_view Name;
    std::int32_t Value;
};

// The value of the member named `text`, or of the decimal number it holds; nullopt otherwise.
std::optional<std::int32_t> ParseContentEnum(std::string_view text, std::span<const EnumName> names);
// The member's name, or its number when it has none.
std::string EnumNameOf(std::int32_t value, std::span<const EnumName> names);

}  // namespace ORV::Data

#define CB_CONTENT_ENUM_MEMBER(name, value) name = value,
#define CB_CONTENT_ENUM_ENTRY(name, value) ::ORV::Data::EnumName{#name, value},
#define CB_CONTENT_ENUM(Type, MEMBERS)                                   \
    enum class Type : std::int32_t { MEMBERS(CB_CONTENT_ENUM_MEMBER) }; \
    [[maybe_unused]] static constexpr ::ORV::Data::EnumName Type##Names[] = {MEMBERS(CB_CONTENT_ENUM_ENTRY)}
