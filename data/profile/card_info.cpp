/*
 * Sends the two card forms as bare packed integers, without names or a count, so each Deserialize
 * must read in the order its Serialize writes.
 */
#include "data/profile/card_info.h"

#include "core/battle_net/network_reader.h"
#include "core/battle_net/network_writer.h"
#include "data/profile/card_level_info.h"

namespace ORV::Data {

namespace {
// -1 goes out as 4294967295, and the cast in ReadInt turns it back into -1.
void WriteInt(Modules::Network::NetworkWriter& writer, std::int32_t value) {
    writer.WritePackedUInt32(static_cast<std::uint32_t>(value));
}
std::int32_t ReadInt(Modules::Network::NetworkReader& reader) {
    return static_cast<std::int32_t>(reader.ReadPackedUInt32());
}
}  // namespace

void CardInfo::Serialize(Modules::Network::NetworkWriter& writer) const {
    WriteInt(writer, CardId);
    WriteInt(writer, Count);
    WriteInt(writer, LevelIndex);
}

// Card is not sent and keeps its old pointer, even when CardId changes.
void CardInfo::Deserialize(Modules::Network::NetworkReader& reader) {
    CardId = ReadInt(reader);
    Count = ReadInt(reader);
    LevelIndex = ReadInt(reader);
}

void CardLevelInfo::Serialize(Modules::Network::NetworkWriter& writer) const {
    WriteInt(writer, Id);
    WriteInt(writer, LevelIndex);
}

void CardLevelInfo::Deserialize(Modules::Network::NetworkReader& reader) {
    Id = ReadInt(reader);
    LevelIndex = ReadInt(reader);
}

}  // namespace ORV::Data
