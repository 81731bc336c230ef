/*
 * Copies, encodes and looks up the replicated round state. A received state is decoded into an
 * object of its own and then merged by Fill, which matches players by id. Serialize and
 * Deserialize must list the same fields in the same order, which is not the order of declaration.
 */
#include "battle/payloads/shared_state.h"

#include "battle/logic/wire.h"

namespace ORV::Battle::Payloads {

using namespace ORV::Battle::Logic;

// The caller has to match the ids first, as PlayerId is left alone. other must be a different
// object, because vector::assign may not take iterators into the vector itself.
void SharedPlayerStateInfo::Fill(const SharedPlayerStateInfo& other) {
    CollapseCount = other.CollapseCount;
    CollapseTimer = other.CollapseTimer;
    Focus = other.Focus;
    LastSummons = other.LastSummons;
    IsReadyForFight = other.IsReadyForFight;
    IsPicked = other.IsPicked;
    PickTimer = other.PickTimer;
    // assign copies element by element into the existing storage: no allocation once warm
    SquadInfo.assign(other.SquadInfo.begin(), other.SquadInfo.end());
    ShopCards.assign(other.ShopCards.begin(), other.ShopCards.end());
    StartPickedTime = other.StartPickedTime;
    FinishPickedTime = other.FinishPickedTime;
}

// With empty lists and small numbers this writes 24 bytes, the sum in MinBytes: three packed
// integers, three flags, two floats, two counts and two four-byte times.
void SharedPlayerStateInfo::Serialize(Modules::Network::NetworkWriter& w) const {
    WritePacked(w, PlayerId);
    WritePacked(w, CollapseCount);
    WritePacked(w, LastSummons);
    w.Write(Focus);
    w.Write(IsReadyForFight);
    w.Write(IsPicked);
    w.Write(CollapseTimer);
    w.Write(PickTimer);
    WriteList(w, SquadInfo);
    WriteList(w, ShopCards);
    w.Write(StartPickedTime);
    w.Write(FinishPickedTime);
}

void SharedPlayerStateInfo::Deserialize(Modules::Network::NetworkReader& r) {
    // These three are not on the wire; resetting them keeps a reused object from showing values of
    // an earlier state.
    NextUniqId = 0;
    WasPicked = false;
    Player = nullptr;
    PlayerId = ReadPacked(r);
    CollapseCount = ReadPacked(r);
    LastSummons = ReadPacked(r);
    Focus = r.ReadBoolean();
    IsReadyForFight = r.ReadBoolean();
    IsPicked = r.ReadBoolean();
    CollapseTimer = ReadFinite(r, "collapse timer");
    PickTimer = ReadFinite(r, "pick timer");
    // The limit bounds the count that a message may claim, and the text names the list.
    ReadList(r, SquadInfo, MaxUnits, "squad units");
    ReadList(r, ShopCards, MaxCards, "shop cards");
    StartPickedTime = r.ReadInt32();
    FinishPickedTime = r.ReadInt32();
}

// The pointer leads into States, so it is valid only until that vector grows or is replaced.
SharedPlayerStateInfo* SharedState::GetState(std::int32_t playerId) {
    for (auto& state : States) {
        if (state.PlayerId == playerId) return &state;
    }
    return nullptr;
}

const SharedPlayerStateInfo* SharedState::GetState(std::int32_t playerId) const {
    // The cast is sound because the other overload only reads, and the result becomes const again
    // on return.
    return const_cast<SharedState*>(this)->GetState(playerId);
}

SharedPlayerStateInfo* SharedState::GetState(const Logic::Player& player) {
    for (auto& state : States) {
        // Compares addresses, so a received state, whose Player is null, can never match.
        if (state.Player == &player) return &state;
    }
    return nullptr;
}

bool SharedState::TryGetState(std::int32_t playerId, SharedPlayerStateInfo*& state) {
    state = GetState(playerId);
    return state != nullptr;
}

void SharedState::Fill(const SharedState& other) {
    IsPreparation = other.IsPreparation;
    WaitForRoundFinish = other.WaitForRoundFinish;
    RoundIndex = other.RoundIndex;
    TotalFightFrames = other.TotalFightFrames;
    PrepareTimer = other.PrepareTimer;
    PrepareDuration = other.PrepareDuration;
    // Walks the local players: with 1 and 2 here and 2 and 3 received, 2 is updated, 1 stays and 3
    // is ignored. An empty local list therefore stays empty.
    for (auto& state : States) {
        if (const auto* theirs = other.GetState(state.PlayerId)) state.Fill(*theirs);
    }
    StartRoundTime = other.StartRoundTime;
    FinishRoundPrepareTime = other.FinishRoundPrepareTime;
    StartFightTime = other.StartFightTime;
    FinishFightTime = other.FinishFightTime;
    StartRoundFightTime = other.StartRoundFightTime;
}

void SharedState::Serialize(Modules::Network::NetworkWriter& w) const {
    w.Write(IsPreparation);
    w.Write(WaitForRoundFinish);
    WritePacked(w, RoundIndex);
    WritePacked(w, TotalFightFrames);
    w.Write(PrepareTimer);
    w.Write(PrepareDuration);
    WriteList(w, States);
    w.Write(StartRoundTime);
    w.Write(FinishRoundPrepareTime);
    w.Write(StartFightTime);
    w.Write(FinishFightTime);
    w.Write(StartRoundFightTime);
}

void SharedState::Deserialize(Modules::Network::NetworkReader& r) {
    // Not on the wire, so cleared here; Fill does not copy them, and the local values survive a
    // merge.
    FightTimer = 0;
    RoundHistory.clear();
    IsPreparation = r.ReadBoolean();
    WaitForRoundFinish = r.ReadBoolean();
    RoundIndex = ReadPacked(r);
    TotalFightFrames = ReadPacked(r);
    PrepareTimer = ReadFinite(r, "prepare timer");
    PrepareDuration = ReadFinite(r, "prepare duration");
    ReadList(r, States, MaxSeats, "player states");
    StartRoundTime = r.ReadInt32();
    FinishRoundPrepareTime = r.ReadInt32();
    StartFightTime = r.ReadInt32();
    FinishFightTime = r.ReadInt32();
    StartRoundFightTime = r.ReadInt32();
}

}  // namespace ORV::Battle::Payloads
