/*
 * Turns parameter names into ids with a table-driven CRC-32 and reads parameters back by id.
 */
#include "platform/animation/animator.h"

#include <array>
#include <cstdint>

namespace Platform::Animation {
namespace {

// Entry i is the remainder of byte i after eight shifts, worked out at compile time, so hashing
// needs one lookup per byte.
constexpr std::array<std::uint32_t, 256> CrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1u) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}

constexpr auto Crc = CrcTable();

// Uses find because operator[] would insert the missing id and cannot be called on a const map.
template <class Map>
auto Read(const Map& map, int id) {
    auto it = map.find(id);
    return it == map.end() ? typename Map::mapped_type{} : it->second;
}

}  // namespace

int Animator::StringToHash(std::string_view name) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (char ch : name) crc = Crc[(crc ^ static_cast<unsigned char>(ch)) & 0xFFu] ^ (crc >> 8);
    // The final inversion makes the empty name hash to 0.
    return static_cast<int>(~crc);
}

bool Animator::GetBool(int id) const { return Read(_bools, id); }
float Animator::GetFloat(int id) const { return Read(_floats, id); }
int Animator::GetInteger(int id) const { return Read(_ints, id); }

}  // namespace Platform::Animation
