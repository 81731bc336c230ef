/*
 * Mirrors, bounds-checks, prints and encodes grid cells. A mirrored index counts back from the far
 * edge, so with 8 rows row 2 becomes 8 - 1 - 2 = 5. Serialize and Deserialize must keep the same
 * field order, because the wire carries no field names.
 */
#include "core/battle_net/coords.h"

#include <nlohmann/json.hpp>

#include "core/battle_net/network_reader.h"
#include "core/battle_net/network_writer.h"

namespace ORV::Battle::Logic {

Coords Coords::Unset(std::int32_t row, std::int32_t col) {
    // This constructor marks the cell as set, so the flag has to be cleared afterwards.
    Coords out(row, col);
    out.HasValue = false;
    return out;
}

Coords Coords::Transpose(FieldSize size) const {
    if (!HasValue) return *this;
    return {size.y - 1 - Row, size.x - 1 - Col};
}

// Only rows of the first half stay on the field: with 8 rows, 0..3 become 3..0, but row 4 becomes
// -1.
Coords Coords::Inverse(FieldSize size) const {
    if (!HasValue) return *this;
    return {size.y / 2 - 1 - Row, size.x - 1 - Col};
}

Coords Coords::ReflectRow(FieldSize size) const {
    if (!HasValue) return *this;
    return {size.y - 1 - Row, Col};
}

Coords Coords::ReflectCol(FieldSize size) const {
    if (!HasValue) return *this;
    return {Row, size.x - 1 - Col};
}

bool Coords::IsInside(FieldSize size) const {
    return HasValue && Row >= 0 && Row < size.y && Col >= 0 && Col < size.x;
}

std::string Coords::ToString() const {
    return "[Row: " + std::to_string(Row) + ", Col: " + std::to_string(Col) +
           ", HasValue: " + (HasValue ? "True" : "False") + "]";
}

void Coords::Serialize(Modules::Network::NetworkWriter& writer) const {
    // Row and column are sent even for an unset cell, since equality compares them too.
    writer.WritePackedUInt32(static_cast<std::uint32_t>(Row));
    writer.WritePackedUInt32(static_cast<std::uint32_t>(Col));
    writer.Write(HasValue);
}

void Coords::Deserialize(Modules::Network::NetworkReader& reader) {
    Row = static_cast<std::int32_t>(reader.ReadPackedUInt32());
    Col = static_cast<std::int32_t>(reader.ReadPackedUInt32());
    HasValue = reader.ReadBoolean();
}

void Coords::ToJson(nlohmann::json& out) const { out = {{"Row", Row}, {"Col", Col}, {"HasValue", HasValue}}; }

}  // namespace ORV::Battle::Logic
