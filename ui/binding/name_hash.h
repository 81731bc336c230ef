#pragma once
// The 32-bit value that designer assets store for the later members of the role enumerations,
// the colour roles and the screen types: a hash of the member's name, so that inserting a member
// never shifts the values already saved. Two interleaved djb2-style lanes over the UTF-16 code
// units (h = h * 33 ^ c, even units into the first lane, odd ones into the second), combined as
// h1 + h2 * 1566083941 and read as a signed 32-bit integer.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

namespace Modules::UI {

namespace Internal {

template <class Char>
constexpr std::int32_t NameHashOf(std::basic_string_view<Char> name) {
    std::uint32_t h1 = 5381;
    std::uint32_t h2 = 5381;
    for (std::size_t k = 0; k < name.size(); k += 2) {
        h1 = (h1 * 33u) ^ static_cast<std::make_unsigned_t<Char>>(name[k]);
        if (k + 1 < name.size()) h2 = (h2 * 33u) ^ static_cast<std::make_unsigned_t<Char>>(name[k + 1]);
    }
    return static_cast<std::int32_t>(h1 + h2 * 1566083941u);
}

}  // namespace Internal

// Member names are ASCII identifiers, so each byte is its own UTF-16 code unit.
constexpr std::int32_t NameHash(std::string_view name) { return Internal::NameHashOf(name); }
constexpr std::int32_t NameHash(std::u16string_view name) { return Internal::NameHashOf(name); }

}  // namespace Modules::UI
