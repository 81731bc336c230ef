/*
 * Builds, writes, reads and judges the battle's messages. Create takes an object from DataFactory
 * and fills it; Serialize puts the fields on the wire with no names beside them, so the matching
 * Deserialize must read the same fields in the same order. Reading bounds list lengths with fixed
 * maximums, while questions that need the battle's content and field size wait for Check, which
 * works on the decoded fields. The helpers at the top are shared by the Check methods, and an
 * empty text from any of them means no fault was found.
 */
#include <algorithm>

#include "battle/logic/wire.h"
#include "battle/payloads/global_payloads.h"
#include "battle/payloads/master_payloads.h"
#include "battle/payloads/player_payloads.h"
#include "core/battle_net/data_factory.h"
#include "data/profile/user_info.h"
#include "platform/engine/application.h"
#include "platform/log/log.h"

namespace ORV::Battle::Payloads {

using namespace ORV::Battle::Logic;
using Modules::Network::DataFactory;
using Modules::Network::NetworkReader;
using Modules::Network::NetworkWriter;

namespace {

// The common test for a card and level pair. Card 7 at level 3, when the limits do not know it,
// gives "card 7 at level 3 is not in the content".
std::string CheckCard(const PayloadLimits& limits, std::int32_t cardId, std::int32_t levelIndex) {
    if (!limits.IsCardOk(cardId, levelIndex)) {
        return "card " + std::to_string(cardId) + " at level " + std::to_string(levelIndex) + " is not in the content";
    }
    return {};
}

// A shop card may have no cell, and then only its card and level are tested. A cell that is set
// must lie on the half, and it is tested first, so a card with both faults is reported for its
// cell.
std::string CheckShopCard(const PayloadLimits& limits, const ShopCard& card) {
    if (card.Coords.HasValue && !card.Coords.IsInside(limits.Half())) return "shop card cell off the half";
    return CheckCard(limits, card.CardId, card.LevelIndex);
}

// Stops at the first faulty unit; an empty squad passes. Unlike a shop card, a unit gets no
// exception for an unset cell: IsInside alone decides. The cell fault names the unit by its
// UniqId, the card fault by card and level.
std::string CheckSquad(const PayloadLimits& limits, const std::vector<SquadUnitInfo>& squad) {
    for (const auto& unit : squad) {
        if (!unit.Coords.IsInside(limits.Half())) return "squad unit " + std::to_string(unit.UniqId) + " off the half";
        if (auto reason = CheckCard(limits, unit.CardUnitId, unit.LevelIndex); !reason.empty()) return reason;
    }
    return {};
}

// Answers with the first card's fault that CheckShopCard reports; an empty shop passes.
std::string CheckShop(const PayloadLimits& limits, const std::vector<ShopCard>& cards) {
    for (const auto& card : cards) {
        if (auto reason = CheckShopCard(limits, card); !reason.empty()) return reason;
    }
    return {};
}

}  // namespace

// The default for payloads with nothing to hold against the limits, such as MasterPingData or
// PlayerPickedData: they are always accepted.
std::string BattlePayload::Check(const PayloadLimits&) { return {}; }

// --- to the master

std::shared_ptr<BuyCardUnitData> BuyCardUnitData::Create(std::int32_t playerId, std::int32_t cardId) {
    auto data = DataFactory::Create<BuyCardUnitData>();
    data->PlayerId = playerId;
    data->CardId = cardId;
    return data;
}
// The message has no level, so the card is tested at level 0: the question is only whether the
// content has such a card.
std::string BuyCardUnitData::Check(const PayloadLimits& limits) { return CheckCard(limits, CardId, 0); }
void BuyCardUnitData::Serialize(NetworkWriter& w) const {
    WritePacked(w, PlayerId);
    WritePacked(w, CardId);
}
void BuyCardUnitData::Deserialize(NetworkReader& r) {
    PlayerId = ReadPacked(r);
    CardId = ReadPacked(r);
}

// The card is stored as given, without a test; a wrong cell or level is found only when Check
// runs.
std::shared_ptr<SellCardUnitData> SellCardUnitData::Create(std::int32_t playerId, const Payloads::ShopCard& card) {
    auto data = DataFactory::Create<SellCardUnitData>();
    data->PlayerId = playerId;
    data->ShopCard = card;
    return data;
}
std::string SellCardUnitData::Check(const PayloadLimits& limits) { return CheckShopCard(limits, ShopCard); }
// The shop card writes its own fields after the player id, so its layout is kept in ShopCard and a
// change there changes this message too.
void SellCardUnitData::Serialize(NetworkWriter& w) const {
    WritePacked(w, PlayerId);
    ShopCard.Serialize(w);
}
void SellCardUnitData::Deserialize(NetworkReader& r) {
    PlayerId = ReadPacked(r);
    ShopCard.Deserialize(r);
}

std::shared_ptr<MasterPingData> MasterPingData::Create(std::int32_t playerId, std::int32_t pingId) {
    auto data = DataFactory::Create<MasterPingData>();
    data->PlayerId = playerId;
    data->PingId = pingId;
    return data;
}
void MasterPingData::Serialize(NetworkWriter& w) const {
    WritePacked(w, PlayerId);
    WritePacked(w, PingId);
}
void MasterPingData::Deserialize(NetworkReader& r) {
    PlayerId = ReadPacked(r);
    PingId = ReadPacked(r);
}

// --- to one player

void MobData::Serialize(NetworkWriter& w) const {
    // The cell writes itself, and the number follows it. This layout is repeated for every entry
    // of a Mobs list, so a field added here must be added to Deserialize as well, or the entries
    // after the first are read from the wrong place.
    Coords.Serialize(w);
    WritePacked(w, SpecialCellId);
}
void MobData::Deserialize(NetworkReader& r) {
    Coords.Deserialize(r);
    SpecialCellId = ReadPacked(r);
}

// Both numbers are packed integers, so swapping them on one side only would still decode, with the
// id and the hit points exchanged.
void EndRoundMobData::Serialize(NetworkWriter& w) const {
    WritePacked(w, Id);
    WritePacked(w, Hp);
}
void EndRoundMobData::Deserialize(NetworkReader& r) {
    Id = ReadPacked(r);
    Hp = ReadPacked(r);
}

// The deck is a list of ids without levels, hence level 0. Mobs are held against the whole field,
// not the half used for squads and shops, so a mob may stand on either side.
std::string PlayerStartBattleData::Check(const PayloadLimits& limits) {
    for (auto cardId : CardIds) {
        if (auto reason = CheckCard(limits, cardId, 0); !reason.empty()) return reason;
    }
    for (const auto& mob : Mobs) {
        if (!mob.Coords.IsInside(limits.Field)) return "mob cell off the field: " + mob.Coords.ToString();
    }
    return {};
}
void PlayerStartBattleData::Serialize(NetworkWriter& w) const {
    WritePacked(w, Id);
    WritePacked(w, OpponentFightCount);
    WritePacked(w, OpponentWinCount);
    WritePackedList(w, CardIds);
    WriteList(w, Mobs);
    // An empty nick goes out as "unknown", while the field itself stays empty, so the sender's log
    // and the receiver's can differ. Both arms are string views, which spares a temporary copy of
    // the nick.
    w.Write(OpponentNick.empty() ? std::string_view("unknown") : std::string_view(OpponentNick));
    WritePacked(w, CastleLevel);
}
void PlayerStartBattleData::Deserialize(NetworkReader& r) {
    Id = ReadPacked(r);
    OpponentFightCount = ReadPacked(r);
    OpponentWinCount = ReadPacked(r);
    // The limits cap how many entries the lists may have, whatever length the message claims:
    // MaxCards for the deck and MaxUnits for the mobs.
    ReadPackedList(r, CardIds, MaxCards, "deck cards");
    ReadList(r, Mobs, MaxUnits, "mobs");
    r.ReadString(OpponentNick);
    CastleLevel = ReadPacked(r);
}

std::shared_ptr<PlayerEndRoundData> PlayerEndRoundData::Create(bool isWinner, bool isOpponentWin,
                                                               const std::vector<WinnerType>& winHistory,
                                                               const std::vector<EndRoundMobData>& mobs,
                                                               std::int32_t frame) {
    auto data = DataFactory::Create<PlayerEndRoundData>();
    data->IsWinner = isWinner;
    data->IsOpponentWin = isOpponentWin;
    data->Frame = frame;
    // assign replaces the list's content, so the message holds just the history and mobs given
    // here and shares no list with the caller.
    data->RoundHistory.assign(winHistory.begin(), winHistory.end());
    data->Mobs.assign(mobs.begin(), mobs.end());
    return data;
}
// The one Check here that changes its payload, and it never refuses. It has to run before Frame is
// used, since only then is Frame known to lie between 0 and the limit.
std::string PlayerEndRoundData::Check(const PayloadLimits& limits) {
    // With a limit of 1000, frame 1200 becomes 1000 and frame -5 becomes 0. The inner max keeps
    // the upper bound from falling below 0, because std::clamp is undefined when its bounds cross;
    // a negative limit therefore turns any frame into 0.
    const std::int32_t clamped = std::clamp(Frame, 0, std::max(0, limits.MaxRoundFrame));
    if (clamped != Frame) {
        Platform::Log::Warning("#logic# round end at frame " + std::to_string(Frame) + " taken as " +
                               std::to_string(clamped));
        Frame = clamped;
    }
    return {};
}
void PlayerEndRoundData::Serialize(NetworkWriter& w) const {
    w.Write(IsWinner);
    w.Write(IsOpponentWin);
    WritePacked(w, Frame);
    WriteEnumList(w, RoundHistory);
    WriteList(w, Mobs);
}
void PlayerEndRoundData::Deserialize(NetworkReader& r) {
    IsWinner = r.ReadBoolean();
    IsOpponentWin = r.ReadBoolean();
    Frame = ReadPacked(r);
    // Two limits apply: MaxRounds to the length of the history and WinnerTypeCount to the values
    // in it.
    ReadEnumList(r, RoundHistory, MaxRounds, WinnerTypeCount, "round winner");
    ReadList(r, Mobs, MaxUnits, "mobs");
}

std::shared_ptr<PlayerBattleFinishData> PlayerBattleFinishData::Create(const std::vector<WinnerType>& winHistory,
                                                                       bool isWinner, const std::string& opponentNick,
                                                                       WinnerType winnerType) {
    // The parameters come in another order than the fields go on the wire, where the winner flag
    // and the nick lead and the history is last.
    auto data = DataFactory::Create<PlayerBattleFinishData>();
    data->RoundHistory.assign(winHistory.begin(), winHistory.end());
    data->IsBattleWinner = isWinner;
    data->OpponentNick = opponentNick;
    data->BattleWinnerType = winnerType;
    return data;
}
void PlayerBattleFinishData::Serialize(NetworkWriter& w) const {
    w.Write(IsBattleWinner);
    w.Write(OpponentNick);
    WriteEnum(w, BattleWinnerType);
    WriteEnumList(w, RoundHistory);
}
void PlayerBattleFinishData::Deserialize(NetworkReader& r) {
    IsBattleWinner = r.ReadBoolean();
    r.ReadString(OpponentNick);
    // The single winner is bounded by the same WinnerTypeCount as the history's entries and must
    // be read before them.
    BattleWinnerType = ReadEnum<WinnerType>(r, WinnerTypeCount, "battle winner");
    ReadEnumList(r, RoundHistory, MaxRounds, WinnerTypeCount, "round winner");
}

std::shared_ptr<ResetSharedStateData> ResetSharedStateData::Create(const SharedState& state) {
    auto data = DataFactory::Create<ResetSharedStateData>();
    // Takes the whole state as it is at the time of the call.
    data->State = state;
    return data;
}
// Goes through the player states in order and tests the squad before the shop, so the text
// returned is that of the first fault met. A state message without players passes.
std::string ResetSharedStateData::Check(const PayloadLimits& limits) {
    for (const auto& state : State.States) {
        if (auto reason = CheckSquad(limits, state.SquadInfo); !reason.empty()) return reason;
        if (auto reason = CheckShop(limits, state.ShopCards); !reason.empty()) return reason;
    }
    return {};
}
// The message adds nothing around the state: its wire layout is exactly what SharedState writes.
void ResetSharedStateData::Serialize(NetworkWriter& w) const { State.Serialize(w); }
void ResetSharedStateData::Deserialize(NetworkReader& r) {
    State.Deserialize(r);
}

std::shared_ptr<PingData> PingData::Create(const Logic::Coords& coords) {
    auto data = DataFactory::Create<PingData>();
    data->Coords = coords;
    return data;
}
// A ping without a cell is accepted. One with a cell may point anywhere on the field, the other
// side's half included.
std::string PingData::Check(const PayloadLimits& limits) {
    if (Coords.HasValue && !Coords.IsInside(limits.Field)) return "ping cell off the field";
    return {};
}
void PingData::Serialize(NetworkWriter& w) const { Coords.Serialize(w); }
void PingData::Deserialize(NetworkReader& r) { Coords.Deserialize(r); }

std::shared_ptr<PlayerPingAcceptData> PlayerPingAcceptData::Create(std::int32_t pingId) {
    auto data = DataFactory::Create<PlayerPingAcceptData>();
    data->PingId = pingId;
    return data;
}
void PlayerPingAcceptData::Serialize(NetworkWriter& w) const { WritePacked(w, PingId); }
void PlayerPingAcceptData::Deserialize(NetworkReader& r) { PingId = ReadPacked(r); }

// --- to every player

std::shared_ptr<PlayerReadyData> PlayerReadyData::Create(const ORV::Data::UserInfo& userInfo, bool isBot,
                                                         std::int32_t teamId, std::int32_t order, bool isHost,
                                                         const std::string& relayUserId) {
    // Reads a skill's value by its code. The && binds before the ?:, so the pointer is tested
    // before it is used, and both a missing entry and a null one give 0.
    auto skill = [&userInfo](std::string_view code) {
        const auto it = userInfo.Skills.find(code);
        return it != userInfo.Skills.end() && it->second ? it->second->Value() : 0;
    };
    auto data = DataFactory::Create<PlayerReadyData>();
    data->PlayerId = userInfo.Id.Value();
    data->FightsCount = userInfo.FightsCount.Value();
    data->WinCount = userInfo.WinCount.Value();
    data->Rating = skill(ORV::Data::UserInfo::LEAGUE_RATING);
    data->RatingMax = skill(ORV::Data::UserInfo::LEAGUE_RATING_MAX);
    data->ReplaceBotId = userInfo.BotId.Value();
    // A bot has no relay user of its own, so the id passed in is dropped, not announced as the
    // bot's.
    data->PhotonUserId = isBot ? std::string() : relayUserId;
    data->Nick = userInfo.Nick.Value();
    data->Version = Platform::Engine::Application::Version();
    data->Team = teamId;
    data->CoopOrder = order;
    data->IsHost = isHost;
    data->IsBot = isBot;
    data->CastleLevel = userInfo.CastleLevel.Value();
    // The loop below appends, so the list has to start empty whatever object the factory returned.
    data->CardInfos.clear();
    // A profile without a deck at its index announces none (no warning: tools play without one).
    const std::int32_t deck = userInfo.DeckIndex.Value();
    // With three decks, indexes 0 to 2 are announced, while -1 or 3 leaves the list empty. The
    // sign is tested first, so the casts only see a non-negative index.
    if (deck >= 0 && static_cast<std::size_t>(deck) < userInfo.Decks.size()) {
        for (const auto& card : userInfo.Decks[static_cast<std::size_t>(deck)].Cards) {
            // Empty slots are skipped, so the list can be shorter than the deck and a card's place
            // in it is not its slot: a deck of card, gap, card gives two entries.
            if (card) data->CardInfos.push_back({card->CardId, card->LevelIndex});
        }
    }
    return data;
}

// Only teams 0 and 1 exist here; team 2 is refused with "team 2". The cards are tested at the
// levels they announce, unlike the bare ids of PlayerStartBattleData. An empty deck passes, which
// Create can produce.
std::string PlayerReadyData::Check(const PayloadLimits& limits) {
    if (Team < 0 || Team > 1) return "team " + std::to_string(Team);
    for (const auto& card : CardInfos) {
        if (auto reason = CheckCard(limits, card.Id, card.LevelIndex); !reason.empty()) return reason;
    }
    return {};
}
// Nine packed numbers go first, then three strings, two flags and the cards. Neighbours of the
// same type can be swapped on one side without a decoding error, so compare with Deserialize field
// by field after a change.
void PlayerReadyData::Serialize(NetworkWriter& w) const {
    WritePacked(w, PlayerId);
    WritePacked(w, ReplaceBotId);
    WritePacked(w, FightsCount);
    WritePacked(w, WinCount);
    WritePacked(w, Rating);
    WritePacked(w, RatingMax);
    WritePacked(w, Team);
    WritePacked(w, CoopOrder);
    WritePacked(w, CastleLevel);
    w.Write(Nick);
    w.Write(Version);
    w.Write(PhotonUserId);
    w.Write(IsHost);
    w.Write(IsBot);
    // The count goes ahead of the cards, because the reader has to size its list before it can
    // fill it.
    w.WritePackedUInt32(static_cast<std::uint32_t>(CardInfos.size()));
    for (const auto& card : CardInfos) card.Serialize(w);
}
void PlayerReadyData::Deserialize(NetworkReader& r) {
    PlayerId = ReadPacked(r);
    ReplaceBotId = ReadPacked(r);
    FightsCount = ReadPacked(r);
    WinCount = ReadPacked(r);
    Rating = ReadPacked(r);
    RatingMax = ReadPacked(r);
    Team = ReadPacked(r);
    CoopOrder = ReadPacked(r);
    CastleLevel = ReadPacked(r);
    r.ReadString(Nick);
    r.ReadString(Version);
    r.ReadString(PhotonUserId);
    IsHost = r.ReadBoolean();
    IsBot = r.ReadBoolean();
    // The resize makes the entries that the loop then fills in place. The count is capped by
    // MaxCards before any entry is made.
    CardInfos.resize(ReadCount(r, MaxCards, 2, "deck cards"));
    for (auto& card : CardInfos) card.Deserialize(r);
}

std::shared_ptr<SquadUpdateData> SquadUpdateData::Create(std::int32_t playerId, std::int32_t summons,
                                                         const std::vector<SquadUnitInfo>& squad) {
    auto data = DataFactory::Create<SquadUpdateData>();
    data->PlayerId = playerId;
    data->Summons = summons;
    // The squad is copied into the message, so later moves in the caller's list do not reach it.
    // An empty squad is a valid update.
    data->Squad.assign(squad.begin(), squad.end());
    return data;
}
std::string SquadUpdateData::Check(const PayloadLimits& limits) { return CheckSquad(limits, Squad); }
void SquadUpdateData::Serialize(NetworkWriter& w) const {
    WritePacked(w, PlayerId);
    WritePacked(w, Summons);
    WriteList(w, Squad);
}
void SquadUpdateData::Deserialize(NetworkReader& r) {
    PlayerId = ReadPacked(r);
    Summons = ReadPacked(r);
    ReadList(r, Squad, MaxUnits, "squad units");
}

std::shared_ptr<SendSmileData> SendSmileData::Create(std::int32_t playerId, std::int32_t index) {
    auto data = DataFactory::Create<SendSmileData>();
    data->PlayerId = playerId;
    data->Index = index;
    return data;
}
// With five smiles, 0 to 4 pass and 5 is refused. A negative SmileCount sets no upper bound, so
// only negative indexes are refused then; a count of 0 refuses every index.
std::string SendSmileData::Check(const PayloadLimits& limits) {
    if (Index < 0 || (limits.SmileCount >= 0 && Index >= limits.SmileCount))
        return "smile " + std::to_string(Index) + " outside the list of " +
               std::to_string(std::max(limits.SmileCount, 0));
    return {};
}

void SendSmileData::Serialize(NetworkWriter& w) const {
    WritePacked(w, PlayerId);
    WritePacked(w, Index);
}
void SendSmileData::Deserialize(NetworkReader& r) {
    PlayerId = ReadPacked(r);
    Index = ReadPacked(r);
}

std::shared_ptr<PlayerPickedData> PlayerPickedData::Create(std::int32_t playerId, bool isPicked) {
    auto data = DataFactory::Create<PlayerPickedData>();
    data->PlayerId = playerId;
    data->IsPicked = isPicked;
    return data;
}
// Flags go through the writer's own Write, numbers through WritePacked; the reader has to pair
// them with ReadBoolean and ReadPacked in the same order.
void PlayerPickedData::Serialize(NetworkWriter& w) const {
    WritePacked(w, PlayerId);
    w.Write(IsPicked);
}
void PlayerPickedData::Deserialize(NetworkReader& r) {
    PlayerId = ReadPacked(r);
    IsPicked = r.ReadBoolean();
}

std::shared_ptr<PlayerStartRoundData> PlayerStartRoundData::Create(std::int32_t playerId, std::int32_t roundIndex,
                                                                   bool isPicked, const Payloads::ShopData& shop) {
    auto data = DataFactory::Create<PlayerStartRoundData>();
    data->PlayerId = playerId;
    data->RoundIndex = roundIndex;
    data->IsPicked = isPicked;
    // Only the card list is taken from the shop.
    data->ShopData.Cards.assign(shop.Cards.begin(), shop.Cards.end());
    return data;
}
// Tests the offered cards alone; the round index and the flag are accepted as read.
std::string PlayerStartRoundData::Check(const PayloadLimits& limits) { return CheckShop(limits, ShopData.Cards); }
void PlayerStartRoundData::Serialize(NetworkWriter& w) const {
    WritePacked(w, PlayerId);
    WritePacked(w, RoundIndex);
    w.Write(IsPicked);
    WriteList(w, ShopData.Cards);
}
void PlayerStartRoundData::Deserialize(NetworkReader& r) {
    PlayerId = ReadPacked(r);
    RoundIndex = ReadPacked(r);
    IsPicked = r.ReadBoolean();
    ReadList(r, ShopData.Cards, MaxCards, "shop cards");
}

// Carries the new focus value itself, not a toggle, so receiving it twice gives the same result.
std::shared_ptr<PlayerFocusChangedData> PlayerFocusChangedData::Create(std::int32_t playerId, bool focus) {
    auto data = DataFactory::Create<PlayerFocusChangedData>();
    data->PlayerId = playerId;
    data->Focus = focus;
    return data;
}
void PlayerFocusChangedData::Serialize(NetworkWriter& w) const {
    WritePacked(w, PlayerId);
    w.Write(Focus);
}
void PlayerFocusChangedData::Deserialize(NetworkReader& r) {
    PlayerId = ReadPacked(r);
    Focus = r.ReadBoolean();
}

std::shared_ptr<UpdateRoomInfoData> UpdateRoomInfoData::Create(const EsrvRoomInfo& info) {
    auto data = DataFactory::Create<UpdateRoomInfoData>();
    // Stores the room info whole; which of its fields travel is up to EsrvRoomInfo::Serialize.
    data->Info = info;
    return data;
}
void UpdateRoomInfoData::Serialize(NetworkWriter& w) const { Info.Serialize(w); }
void UpdateRoomInfoData::Deserialize(NetworkReader& r) {
    // Clears the flag before the read, so a true left in this object cannot outlive a message that
    // does not set it. Done after the read, it would wipe a value the read had set.
    Info.IsRestart = false;
    Info.Deserialize(r);
}

}  // namespace ORV::Battle::Payloads
