/*
 * Declares each payload as plain fields with a common set of methods. Create, where there is one,
 * fills a shared message from its arguments; Serialize and Deserialize turn the fields into bytes
 * and back; Check holds them against the battle's limits; ToJson supplies the text for ToString.
 * Code is the second byte of an encoded message and selects the type to decode, so both ends must
 * agree on it. Check is not const because it may also correct a field, and payloads that declare
 * none keep the one of BattlePayload.
 */
#pragma once
// Payloads the master client sends to one player (codes 100-149): battle start, round end,
// battle end, the shared-state reset, the teammate's cell ping and the ping answer.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/logic/battle_enums.h"
#include "battle/logic/coords.h"
#include "battle/payloads/battle_payload.h"
#include "battle/payloads/shared_state.h"

namespace ORV::Battle::Payloads {

// A mob of the battle-start message: a logic cell and its special cell.
struct MobData final : Modules::Network::INetworkSerializable {
    // The shortest encoding: a cell plus one byte for a small packed SpecialCellId. A larger id
    // takes more, so this is a lower bound and not a size, and a new field has to raise it by its
    // own shortest form.
    static constexpr std::uint32_t MinBytes = Logic::Coords::MinBytes + 1;
    // From here on the name Coords means this member inside the struct, which is why the type is
    // written as Logic::Coords.
    Logic::Coords Coords;
    std::int32_t SpecialCellId = 0;
    MobData() = default;
    MobData(const Logic::Coords& coords, std::int32_t specialCellId) : Coords(coords), SpecialCellId(specialCellId) {}
    // With the copy operations declared there are no implicit move operations, so a vector of mobs
    // that grows copies its elements.
    MobData(const MobData&) = default;
    MobData& operator=(const MobData&) = default;
    // Lets whole vectors of mobs be compared with ==, as the round-trip test does.
    bool operator==(const MobData& other) const { return Coords == other.Coords && SpecialCellId == other.SpecialCellId; }
    void Serialize(Modules::Network::NetworkWriter& writer) const override;
    void Deserialize(Modules::Network::NetworkReader& reader) override;
    void ToJson(nlohmann::json& out) const override;
};

// A mob's hit points at the round end.
struct EndRoundMobData final : Modules::Network::INetworkSerializable {
    // Two packed integers of at least one byte each: {5, 40} takes exactly 2 bytes, while a single
    // -1 takes five.
    static constexpr std::uint32_t MinBytes = 2;
    std::int32_t Id = 0;
    std::int32_t Hp = 0;
    EndRoundMobData() = default;
    EndRoundMobData(std::int32_t id, std::int32_t hp) : Id(id), Hp(hp) {}
    EndRoundMobData(const EndRoundMobData&) = default;
    EndRoundMobData& operator=(const EndRoundMobData&) = default;
    bool operator==(const EndRoundMobData& other) const { return Id == other.Id && Hp == other.Hp; }
    void Serialize(Modules::Network::NetworkWriter& writer) const override;
    void Deserialize(Modules::Network::NetworkReader& reader) override;
    void ToJson(nlohmann::json& out) const override;
};

// Has no Create: the sender sets the fields itself, and one left unset goes out at its default,
// apart from the nick.
class PlayerStartBattleData final : public BattlePayload {
public:
    static constexpr std::uint8_t Code = 101;
    std::int32_t Id = 0;
    std::int32_t OpponentFightCount = 0;
    std::int32_t OpponentWinCount = 0;
    std::vector<std::int32_t> CardIds;
    std::vector<MobData> Mobs;
    std::string OpponentNick;  // written as "unknown" when empty
    std::int32_t CastleLevel = 0;

    std::string Check(const Logic::PayloadLimits& limits) override;
    void Serialize(Modules::Network::NetworkWriter& writer) const override;
    void Deserialize(Modules::Network::NetworkReader& reader) override;
    void ToJson(nlohmann::json& out) const override;
};

class PlayerEndRoundData final : public BattlePayload {
public:
    static constexpr std::uint8_t Code = 102;
    // Two flags and not one, since both can be false, as when the history entry is Nobody. They
    // are neighbours in Create too, where a swap would compile unnoticed.
    bool IsWinner = false;
    bool IsOpponentWin = false;
    // Limited from below as well: Check turns a negative frame into 0.
    std::int32_t Frame = 0;
    std::vector<Logic::WinnerType> RoundHistory;
    std::vector<EndRoundMobData> Mobs;

    // Frame: the sender's current fight frame.
    static std::shared_ptr<PlayerEndRoundData> Create(bool isWinner, bool isOpponentWin,
                                                      const std::vector<Logic::WinnerType>& winHistory,
                                                      const std::vector<EndRoundMobData>& mobs, std::int32_t frame);
    // A frame past the fight is clamped to the last one it can reach, and logged.
    std::string Check(const Logic::PayloadLimits& limits) override;
    void Serialize(Modules::Network::NetworkWriter& writer) const override;
    void Deserialize(Modules::Network::NetworkReader& reader) override;
    void ToJson(nlohmann::json& out) const override;
};

class PlayerBattleFinishData final : public BattlePayload {
public:
    static constexpr std::uint8_t Code = 103;
    bool IsBattleWinner = false;
    std::string OpponentNick;
    Logic::WinnerType BattleWinnerType = Logic::WinnerType::Nobody;
    std::vector<Logic::WinnerType> RoundHistory;

    // The arguments do not follow the field order: the history comes first and the battle's winner
    // last.
    static std::shared_ptr<PlayerBattleFinishData> Create(const std::vector<Logic::WinnerType>& winHistory,
                                                          bool isWinner, const std::string& opponentNick,
                                                          Logic::WinnerType winnerType);
    void Serialize(Modules::Network::NetworkWriter& writer) const override;
    void Deserialize(Modules::Network::NetworkReader& reader) override;
    void ToJson(nlohmann::json& out) const override;
};

class ResetSharedStateData final : public BattlePayload {
public:
    static constexpr std::uint8_t Code = 105;
    // After decoding, the local-only parts are blank: FightTimer is 0, RoundHistory is empty and
    // the players' Player pointers are null. Merge it into the battle's state with
    // SharedState::Fill; assigning it whole would wipe those parts there.
    SharedState State;

    // A copy of the state: later changes of the battle's state do not reach the message.
    static std::shared_ptr<ResetSharedStateData> Create(const SharedState& state);
    std::string Check(const Logic::PayloadLimits& limits) override;
    void Serialize(Modules::Network::NetworkWriter& writer) const override;
    void Deserialize(Modules::Network::NetworkReader& reader) override;
    void ToJson(nlohmann::json& out) const override;
};

class PingData final : public BattlePayload {
public:
    static constexpr std::uint8_t Code = 106;
    Logic::Coords Coords;

    static std::shared_ptr<PingData> Create(const Logic::Coords& coords);
    std::string Check(const Logic::PayloadLimits& limits) override;
    void Serialize(Modules::Network::NetworkWriter& writer) const override;
    void Deserialize(Modules::Network::NetworkReader& reader) override;
    void ToJson(nlohmann::json& out) const override;
};

class PlayerPingAcceptData final : public BattlePayload {
public:
    static constexpr std::uint8_t Code = 107;
    // Packed on the wire, so a negative id survives the trip at a cost of five bytes.
    std::int32_t PingId = 0;

    static std::shared_ptr<PlayerPingAcceptData> Create(std::int32_t pingId);
    void Serialize(Modules::Network::NetworkWriter& writer) const override;
    void Deserialize(Modules::Network::NetworkReader& reader) override;
    void ToJson(nlohmann::json& out) const override;
};

}  // namespace ORV::Battle::Payloads
