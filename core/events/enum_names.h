#pragma once
// Member names of the hub's enumerations, so that log lines and event parameters can print
// "UiEvent.OpenScreen" instead of a number. CB_DEFINE_ENUM defines an enumeration from its
// member list and registers the names here in the same step, so the two cannot drift apart.

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

namespace Modules::Streams::Core {

template <class E>
struct EnumEntry {
    E Value;
    std::string_view Name;
};

// Specialised by CB_DEFINE_ENUM: TypeName and Entries (every member in declaration order).
template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = requires {
    { EnumNames<E>::TypeName } -> std::convertible_to<std::string_view>;
    EnumNames<E>::Entries;
};

// The member's name; a value that is no named member prints as its number.
template <NamedEnum E>
std::string EnumText(E value) {
    for (const auto& entry : EnumNames<E>::Entries) {
        if (entry.Value == value) return std::string(entry.Name);
    }
    char buffer[16];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<std::int32_t>(value));
    return std::string(buffer, result.ptr);
}

// The enumeration's name, a point and the member's name: "UiEvent.OpenScreen".
template <NamedEnum E>
std::string EnumFullName(E value) {
    std::string text(EnumNames<E>::TypeName);
    text += '.';
    text += EnumText(value);
    return text;
}

}  // namespace Modules::Streams::Core

#define CB_ENUM_MEMBER(name, value) name = value,
#define CB_ENUM_ENTRY(name, value) {Enum::name, #name},

// Defines `enum class Type : std::int32_t` from an X-macro list of (name, value) pairs and its
// name table. Use at namespace scope, in the namespace the enumeration belongs to.
#define CB_DEFINE_ENUM(Type, MEMBERS)                                                    \
    enum class Type : std::int32_t { MEMBERS(CB_ENUM_MEMBER) };                          \
    template <>                                                                          \
    struct Modules::Streams::Core::EnumNames<Type> {                                     \
        using Enum = Type;                                                               \
        static constexpr std::string_view TypeName = #Type;                              \
        static constexpr ::Modules::Streams::Core::EnumEntry<Type> Entries[] = {         \
            MEMBERS(CB_ENUM_ENTRY)};                                                     \
    }
