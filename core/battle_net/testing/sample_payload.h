/*
 * Gives the packet writer and reader something known to carry: a filled payload can be serialized,
 * deserialized into another object and compared with ==. Serialize and Deserialize mirror each
 * other, since the code writes no field names; a field added, moved or retyped in one needs the
 * same change at the same place in the other. Nested records write themselves inline through their
 * own methods. ToJson gives the same fields by name and replaces what its argument held.
 */
#pragma once
// A representative battle payload for the codec's tests, fuzz target and benchmarks: packed and
// fixed numbers, a negative packed value, floats, flags, texts, a list of nested records and a
// nested record, read back the way every payload class does.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/battle_net/base_data.h"
#include "core/battle_net/network_reader.h"
#include "core/battle_net/network_writer.h"

namespace Modules::Network::Testing {

struct SampleCoords final : INetworkSerializable {
    std::int32_t Row = 0;
    std::int32_t Column = 0;
    bool IsSet = false;

    void Serialize(NetworkWriter& writer) const override {
        // The cast keeps the 32 bits as they are, so a negative number survives the unsigned
        // packed form: -1 goes out as 4294967295 and the cast in Deserialize turns it back into
        // -1.
        writer.WritePackedUInt32(static_cast<std::uint32_t>(Row));
        writer.WritePackedUInt32(static_cast<std::uint32_t>(Column));
        writer.Write(IsSet);
    }
    void Deserialize(NetworkReader& reader) override {
        Row = static_cast<std::int32_t>(reader.ReadPackedUInt32());
        Column = static_cast<std::int32_t>(reader.ReadPackedUInt32());
        IsSet = reader.ReadBoolean();
    }
    void ToJson(nlohmann::json& out) const override {
        out = {{"Row", Row}, {"Column", Column}, {"IsSet", IsSet}};
    }
    bool operator==(const SampleCoords& other) const {
        return Row == other.Row && Column == other.Column && IsSet == other.IsSet;
    }
};

// One list entry. MinBytes follows Serialize: 4 for UnitId, 1 for the shortest packed Level, 4 for
// Health and 3 for Cell, which is two packed numbers and a flag, so 12 in all. A changed field
// needs a changed sum.
struct SampleUnit final : INetworkSerializable {
    // The fewest bytes one unit takes on the wire: a list count is checked against it.
    static constexpr std::uint32_t MinBytes = 4 + 1 + 4 + 3;

    std::int32_t UnitId = 0;
    std::int32_t Level = 0;
    float Health = 0;
    SampleCoords Cell;

    void Serialize(NetworkWriter& writer) const override {
        writer.Write(UnitId);
        writer.WritePackedUInt32(static_cast<std::uint32_t>(Level));
        writer.Write(Health);
        Cell.Serialize(writer);
    }
    void Deserialize(NetworkReader& reader) override {
        UnitId = reader.ReadInt32();
        Level = static_cast<std::int32_t>(reader.ReadPackedUInt32());
        Health = reader.ReadSingle();
        Cell.Deserialize(reader);
    }
    void ToJson(nlohmann::json& out) const override {
        nlohmann::json cell;
        Cell.ToJson(cell);
        out = {{"UnitId", UnitId}, {"Level", Level}, {"Health", Health}, {"Cell", cell}};
    }
    bool operator==(const SampleUnit& other) const {
        // Floats are compared exactly, as a round trip should return the same bits; a NaN in
        // Health would make a unit differ even from itself.
        return UnitId == other.UnitId && Level == other.Level && Health == other.Health && Cell == other.Cell;
    }
};

class SamplePayload final : public BaseData {
public:
    std::int32_t PlayerId = 0;
    std::int32_t Team = 0;
    std::int32_t Order = 0;
    std::int32_t CardId = 0;
    std::int32_t Delta = 0;  // often negative: five bytes packed
    std::uint32_t Frame = 0;
    std::int32_t Seed = 0;
    float Speed = 0;
    float Range = 0;
    float Damage = 0;
    bool IsBot = false;
    bool IsReady = false;
    std::string Nick;
    std::string Comment;
    SampleCoords Target;
    std::vector<SampleUnit> Units;

    void Serialize(NetworkWriter& writer) const override {
        writer.WritePackedUInt32(static_cast<std::uint32_t>(PlayerId));
        writer.WritePackedUInt32(static_cast<std::uint32_t>(Team));
        writer.WritePackedUInt32(static_cast<std::uint32_t>(Order));
        writer.WritePackedUInt32(static_cast<std::uint32_t>(CardId));
        writer.WritePackedUInt32(static_cast<std::uint32_t>(Delta));
        writer.Write(Frame);
        writer.Write(Seed);
        writer.Write(Speed);
        writer.Write(Range);
        writer.Write(Damage);
        writer.Write(IsBot);
        writer.Write(IsReady);
        writer.Write(Nick);
        writer.Write(Comment);
        Target.Serialize(writer);
        // The count goes before the units because nothing marks the end of the list.
        writer.WritePackedUInt32(static_cast<std::uint32_t>(Units.size()));
        for (const auto& unit : Units) unit.Serialize(writer);
    }

    void Deserialize(NetworkReader& reader) override {
        PlayerId = static_cast<std::int32_t>(reader.ReadPackedUInt32());
        Team = static_cast<std::int32_t>(reader.ReadPackedUInt32());
        Order = static_cast<std::int32_t>(reader.ReadPackedUInt32());
        CardId = static_cast<std::int32_t>(reader.ReadPackedUInt32());
        Delta = static_cast<std::int32_t>(reader.ReadPackedUInt32());
        Frame = reader.ReadUInt32();
        Seed = reader.ReadInt32();
        Speed = reader.ReadSingle();
        Range = reader.ReadSingle();
        Damage = reader.ReadSingle();
        IsBot = reader.ReadBoolean();
        IsReady = reader.ReadBoolean();
        reader.ReadString(Nick);
        reader.ReadString(Comment);
        Target.Deserialize(reader);
        // A count of 8 needs at least 8 * 12 = 96 bytes of units. Units already in the vector may
        // stay, as Deserialize overwrites every field of each.
        Units.resize(reader.ReadCount(SampleUnit::MinBytes));
        for (auto& unit : Units) unit.Deserialize(reader);
    }

    void ToJson(nlohmann::json& out) const override {
        nlohmann::json target;
        Target.ToJson(target);
        // Made an array at once, so that a payload without units gives [] and not null, which a
        // default json value would be.
        nlohmann::json units = nlohmann::json::array();
        for (const auto& unit : Units) {
            nlohmann::json item;
            unit.ToJson(item);
            units.push_back(std::move(item));
        }
        out = {{"PlayerId", PlayerId}, {"Team", Team},     {"Order", Order},   {"CardId", CardId},
               {"Delta", Delta},       {"Frame", Frame},   {"Seed", Seed},     {"Speed", Speed},
               {"Range", Range},       {"Damage", Damage}, {"IsBot", IsBot},   {"IsReady", IsReady},
               {"Nick", Nick},         {"Comment", Comment}, {"Target", target}, {"Units", units}};
    }

    bool operator==(const SamplePayload& other) const {
        return PlayerId == other.PlayerId && Team == other.Team && Order == other.Order &&
               CardId == other.CardId && Delta == other.Delta && Frame == other.Frame && Seed == other.Seed &&
               Speed == other.Speed && Range == other.Range && Damage == other.Damage && IsBot == other.IsBot &&
               IsReady == other.IsReady && Nick == other.Nick && Comment == other.Comment &&
               Target == other.Target && Units == other.Units;
    }
};

// A filled payload with eight units and non-ASCII text.
inline void FillSample(SamplePayload& payload) {
    // Each field is set, even to its default, so a payload used before ends up equal to a fresh
    // one.
    payload.PlayerId = 2;
    payload.Team = 1;
    payload.Order = 0;
    payload.CardId = 1234;
    // Packed as 4294967289, which shows the cost of a negative value; Seed below is negative too
    // but goes through the fixed-width Write.
    payload.Delta = -7;
    payload.Frame = 5400;
    payload.Seed = -123456789;
    payload.Speed = 1.5f;
    payload.Range = 3.25f;
    payload.Damage = 120.0f;
    payload.IsBot = false;
    payload.IsReady = true;
    // Seven characters but twelve bytes in UTF-8, so a mix-up of the two lengths shows.
    payload.Nick = "Игрок-7";
    payload.Comment = "gg";
    payload.Target.Row = 3;
    payload.Target.Column = 11;
    payload.Target.IsSet = true;
    payload.Units.resize(8);
    for (int i = 0; i < 8; ++i) {
        auto& unit = payload.Units[static_cast<std::size_t>(i)];
        // The values vary by index so that swapped units don't compare equal: unit 7 gets id 1007,
        // level 2, health 57, row 7, column 13 and an unset cell.
        unit.UnitId = 1000 + i;
        unit.Level = i % 5;
        unit.Health = 50.0f + static_cast<float>(i);
        unit.Cell.Row = i;
        unit.Cell.Column = 20 - i;
        unit.Cell.IsSet = i % 2 == 0;
    }
}

}  // namespace Modules::Network::Testing
