#pragma once
// One cell of the battle grid: row, column and whether it is set. A value, copied, never shared.
// Field sizes are (x = columns, y = rows). The mirror operations leave an unset cell unchanged.

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/battle_net/network_serializable.h"

namespace ORV::Battle::Logic {

struct FieldSize {
    std::int32_t x = 0;  // columns
    std::int32_t y = 0;  // rows
    bool operator==(const FieldSize&) const = default;
};

struct Coords final : Modules::Network::INetworkSerializable {
    // The fewest wire bytes: two one-byte packed numbers and the flag.
    static constexpr std::uint32_t MinBytes = 3;

    bool HasValue = false;
    std::int32_t Row = 0;
    std::int32_t Col = 0;

    Coords() = default;
    Coords(std::int32_t row, std::int32_t col) : HasValue(true), Row(row), Col(col) {}
    explicit Coords(FieldSize vector) : Coords(vector.y, vector.x) {}
    Coords(const Coords&) = default;
    Coords& operator=(const Coords&) = default;

    // An unset cell with its row and column kept.
    static Coords Unset(std::int32_t row, std::int32_t col);

    // The cell seen from the other side of the field.
    Coords Transpose(FieldSize size) const;
    // The mirror within one half.
    Coords Inverse(FieldSize size) const;
    Coords ReflectRow(FieldSize size) const;
    Coords ReflectCol(FieldSize size) const;
    Coords ChangeCol(std::int32_t col) const { return {Row, col}; }
    Coords ChangeRow(std::int32_t row) const { return {row, Col}; }
    // Set, with 0 <= row < size.y and 0 <= col < size.x.
    bool IsInside(FieldSize size) const;

    bool operator==(const Coords& other) const {
        return HasValue == other.HasValue && Row == other.Row && Col == other.Col;
    }
    std::string ToString() const;

    void Serialize(Modules::Network::NetworkWriter& writer) const override;
    void Deserialize(Modules::Network::NetworkReader& reader) override;
    void ToJson(nlohmann::json& out) const override;
};

}  // namespace ORV::Battle::Logic
