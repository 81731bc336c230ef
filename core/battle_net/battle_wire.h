#pragma once
// Reading and writing the fields of battle payloads. The bytes come from other players: every
// reader here refuses what no honest client writes (enum values outside the members, floats that
// are not finite, lists longer than a battle can hold) by throwing std::out_of_range, which the
// relay path turns into a dropped event. Ints travel packed as their 32-bit pattern, so -1 takes
// five bytes and reads back as -1.

#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/battle_net/network_reader.h"
#include "core/battle_net/network_writer.h"

namespace ORV::Battle::Logic {

// The longest lists a battle message may carry.
inline constexpr std::uint32_t MaxRounds = 64;
inline constexpr std::uint32_t MaxCards = 64;
inline constexpr std::uint32_t MaxUnits = 256;
inline constexpr std::uint32_t MaxSeats = 8;

inline void WritePacked(Modules::Network::NetworkWriter& w, std::int32_t value) {
    w.WritePackedUInt32(static_cast<std::uint32_t>(value));
}
inline std::int32_t ReadPacked(Modules::Network::NetworkReader& r) {
    return static_cast<std::int32_t>(r.ReadPackedUInt32());
}

template <class E>
void WriteEnum(Modules::Network::NetworkWriter& w, E value) {
    w.WritePackedUInt32(static_cast<std::uint32_t>(value));
}
template <class E>
E ReadEnum(Modules::Network::NetworkReader& r, std::int32_t count, const char* what) {
    const std::uint32_t value = r.ReadPackedUInt32();
    if (value >= static_cast<std::uint32_t>(count)) {
        throw std::out_of_range(std::string("unknown ") + what + " " + std::to_string(value));
    }
    return static_cast<E>(value);
}

inline float ReadFinite(Modules::Network::NetworkReader& r, const char* what) {
    const float value = r.ReadSingle();
    if (!std::isfinite(value)) throw std::out_of_range(std::string("non-finite ") + what);
    return value;
}

// A list count refused above the cap or above what the bytes left can hold.
inline std::uint32_t ReadCount(Modules::Network::NetworkReader& r, std::uint32_t cap, std::uint32_t minItemBytes,
                               const char* what) {
    const std::uint32_t count = r.ReadCount(minItemBytes);
    if (count > cap) throw std::out_of_range(std::string("too many ") + what + ": " + std::to_string(count));
    return count;
}

// Records with Serialize/Deserialize and a MinBytes constant.
template <class T>
void WriteList(Modules::Network::NetworkWriter& w, const std::vector<T>& items) {
    w.WritePackedUInt32(static_cast<std::uint32_t>(items.size()));
    for (const auto& item : items) item.Serialize(w);
}
template <class T>
void ReadList(Modules::Network::NetworkReader& r, std::vector<T>& items, std::uint32_t cap, const char* what) {
    const std::uint32_t count = ReadCount(r, cap, T::MinBytes, what);
    // Kept elements keep their storage (pooled payloads allocate nothing once warm); every
    // record's Deserialize sets all of its fields.
    items.resize(count);
    for (auto& item : items) item.Deserialize(r);
}

inline void WritePackedList(Modules::Network::NetworkWriter& w, const std::vector<std::int32_t>& items) {
    w.WritePackedUInt32(static_cast<std::uint32_t>(items.size()));
    for (auto item : items) WritePacked(w, item);
}
inline void ReadPackedList(Modules::Network::NetworkReader& r, std::vector<std::int32_t>& items, std::uint32_t cap,
                           const char* what) {
    const std::uint32_t count = ReadCount(r, cap, 1, what);
    items.clear();
    items.resize(count);
    for (auto& item : items) item = ReadPacked(r);
}

template <class E>
void WriteEnumList(Modules::Network::NetworkWriter& w, const std::vector<E>& items) {
    w.WritePackedUInt32(static_cast<std::uint32_t>(items.size()));
    for (auto item : items) WriteEnum(w, item);
}
template <class E>
void ReadEnumList(Modules::Network::NetworkReader& r, std::vector<E>& items, std::uint32_t cap, std::int32_t count,
                  const char* what) {
    const std::uint32_t n = ReadCount(r, cap, 1, what);
    items.clear();
    items.resize(n);
    for (auto& item : items) item = ReadEnum<E>(r, count, what);
}

}  // namespace ORV::Battle::Logic
