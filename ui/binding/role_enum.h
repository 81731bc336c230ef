#pragma once
// Defines the enumerations whose values designers store in assets (the role enumerations,
// ColorRole, ScreenType) from one X-macro list, together with their name tables, so that a
// value and its name cannot drift apart. A list names each member with the rule of its value:
//   S(name)         the next value of the leading sequential run 0, 1, 2, ...
//   H(name)         the name hash of the member's name (name_hash.h)
//   F(name, value)  a fixed value that the hash does not give for that name
// The definition checks at compile time that the run starts at 0 and is not interrupted, that
// hashed members carry their hash, that fixed ones do not, and that no two members share a value.
// Loaders turn saved names into values with EnumFromName; log lines print members with EnumText
// (the name, or the number for a value no member carries).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/events/enum_names.h"
#include "ui/binding/name_hash.h"

namespace Modules::UI {

using ::Modules::Streams::Core::EnumFullName;
using ::Modules::Streams::Core::EnumNames;
using ::Modules::Streams::Core::EnumText;
using ::Modules::Streams::Core::NamedEnum;

enum class ValueRule : std::uint8_t { Sequential, NameHashed, Fixed };

struct RoleMember {
    std::int32_t Value;
    std::string_view Name;
    ValueRule Rule;
};

// Specialised by CB_DEFINE_ROLE_ENUM: every member with its value rule, in declaration order.
template <class E>
struct RoleMembers;

// The member saved under this name; none for a name no member has.
template <NamedEnum E>
constexpr std::optional<E> EnumFromName(std::string_view name) {
    for (const auto& entry : EnumNames<E>::Entries) {
        if (entry.Name == name) return entry.Value;
    }
    return std::nullopt;
}

namespace Internal {

template <std::size_t N>
constexpr bool FollowsValueRule(const RoleMember (&members)[N]) {
    std::int32_t next = 0;
    bool runEnded = false;
    for (std::size_t i = 0; i < N; ++i) {
        const RoleMember& member = members[i];
        switch (member.Rule) {
            case ValueRule::Sequential:
                if (runEnded || member.Value != next) return false;
                ++next;
                break;
            case ValueRule::NameHashed:
                if (member.Value != NameHash(member.Name)) return false;
                runEnded = true;
                break;
            case ValueRule::Fixed:
                if (member.Value == NameHash(member.Name)) return false;
                runEnded = runEnded || next > 0;
                break;
        }
        for (std::size_t j = 0; j < i; ++j) {
            if (members[j].Value == member.Value) return false;
        }
    }
    return next > 0;
}

}  // namespace Internal

}  // namespace Modules::UI

#define CB_ROLE_SEQUENTIAL(name) name,
#define CB_ROLE_HASHED(name) name = ::Modules::UI::NameHash(#name),
#define CB_ROLE_FIXED(name, value) name = value,
#define CB_ROLE_NAME(name, ...) {Enum::name, #name},
#define CB_ROLE_RULE_SEQUENTIAL(name) {static_cast<std::int32_t>(Enum::name), #name, ::Modules::UI::ValueRule::Sequential},
#define CB_ROLE_RULE_HASHED(name) {static_cast<std::int32_t>(Enum::name), #name, ::Modules::UI::ValueRule::NameHashed},
#define CB_ROLE_RULE_FIXED(name, value) {static_cast<std::int32_t>(Enum::name), #name, ::Modules::UI::ValueRule::Fixed},

// Defines `enum class Modules::UI::Type : std::int32_t` from MEMBERS(S, H, F) with its name table
// and value rules. Use at global scope: the name table specialises a template of the event hub.
#define CB_DEFINE_ROLE_ENUM(Type, MEMBERS)                                                                    \
    namespace Modules::UI {                                                                                   \
    enum class Type : std::int32_t { MEMBERS(CB_ROLE_SEQUENTIAL, CB_ROLE_HASHED, CB_ROLE_FIXED) };           \
    template <>                                                                                               \
    struct RoleMembers<Type> {                                                                                \
        using Enum = Type;                                                                                    \
        static constexpr RoleMember Members[] = {                                                             \
            MEMBERS(CB_ROLE_RULE_SEQUENTIAL, CB_ROLE_RULE_HASHED, CB_ROLE_RULE_FIXED)};                       \
    };                                                                                                        \
    static_assert(Internal::FollowsValueRule(RoleMembers<Type>::Members), #Type " breaks the value rule");   \
    }                                                                                                         \
    template <>                                                                                               \
    struct Modules::Streams::Core::EnumNames<Modules::UI::Type> {                                             \
        using Enum = Modules::UI::Type;                                                                       \
        static constexpr std::string_view TypeName = #Type;                                                   \
        static constexpr ::Modules::Streams::Core::EnumEntry<Enum> Entries[] = {                              \
            MEMBERS(CB_ROLE_NAME, CB_ROLE_NAME, CB_ROLE_NAME)};                                               \
    }
