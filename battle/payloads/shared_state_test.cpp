/*
 * Checks what a SharedState keeps when it is written and read back, how Fill merges a received
 * state into a local one, and how an entry is found by player id. Player builds entries whose
 * values follow from the id, and ReadBack passes a state through a writer and a reader. The merge
 * test uses that round trip too, so Fill gets a state whose local-only fields are back at their
 * defaults.
 */
#include "battle/payloads/shared_state.h"

#include <gtest/gtest.h>

#include "core/battle_net/network_reader.h"
#include "core/battle_net/network_writer.h"

namespace ORV::Battle::Payloads {
namespace {

using Logic::WinnerType;

// The -1 gives the round trip a negative to keep; of the two squad units only the first gets an
// id, 10 for player 1.
SharedPlayerStateInfo Player(std::int32_t id, std::int32_t summons) {
    SharedPlayerStateInfo state;
    state.PlayerId = id;
    state.LastSummons = summons;
    state.CollapseCount = -1;
    state.SquadInfo.resize(2);
    state.SquadInfo[0].UniqId = id * 10;
    state.ShopCards = {ShopCard(id, 2, 3)};
    return state;
}

SharedState ReadBack(const SharedState& state) {
    Modules::Network::NetworkWriter writer;
    state.Serialize(writer);
    Modules::Network::NetworkReader reader;
    reader.Replace(writer.AsArraySegment().Bytes());
    SharedState back;
    back.Deserialize(reader);
    return back;
}

TEST(SharedStateTest, WireKeepsNegativesAndLeavesLocalFieldsOut) {
    SharedState state;
    state.RoundIndex = 2;
    state.FightTimer = 5;
    state.RoundHistory = {WinnerType::Blue};
    state.States = {Player(1, 3)};
    state.StartRoundFightTime = -123;
    const auto back = ReadBack(state);
    EXPECT_EQ(back.States[0].CollapseCount, -1);
    EXPECT_EQ(back.StartRoundFightTime, -123);
    // The sender held 5 and one Blue win, so the defaults here show that neither was written.
    EXPECT_EQ(back.FightTimer, 0);
    EXPECT_TRUE(back.RoundHistory.empty());
    EXPECT_EQ(back.States[0].SquadInfo, state.States[0].SquadInfo);
}

TEST(SharedStateTest, FillMergesByPlayerIdAndKeepsTheRest) {
    SharedState local;
    local.RoundHistory = {WinnerType::Red, WinnerType::Blue};
    local.FightTimer = 9;
    local.States = {Player(1, 0), Player(2, 0)};
    local.States[0].NextUniqId = 77;
    local.States[0].WasPicked = true;

    SharedState received;
    received.RoundIndex = 3;
    // Player 1 stands second here but first in the local list; a merge by index would give it 8
    // instead of 5.
    received.States = {Player(3, 8), Player(1, 5)};  // lacks player 2, has an extra 3
    received.StartFightTime = 42;
    received = ReadBack(received);

    local.Fill(received);
    EXPECT_EQ(local.RoundIndex, 3);
    EXPECT_EQ(local.StartFightTime, 42);
    EXPECT_EQ(local.FightTimer, 9);
    EXPECT_EQ(local.RoundHistory, (std::vector<WinnerType>{WinnerType::Red, WinnerType::Blue}));
    ASSERT_EQ(local.States.size(), 2u);
    EXPECT_EQ(local.States[0].LastSummons, 5);
    EXPECT_EQ(local.States[0].NextUniqId, 77);
    EXPECT_TRUE(local.States[0].WasPicked);
    EXPECT_EQ(local.States[1].LastSummons, 0);  // untouched

    // no aliasing: the received message's lists are not the local ones
    received.GetState(1)->SquadInfo.clear();
    received.GetState(1)->ShopCards.clear();
    EXPECT_EQ(local.States[0].SquadInfo.size(), 2u);
    EXPECT_EQ(local.States[0].ShopCards.size(), 1u);
}

TEST(SharedStateTest, GetStateFindsByPlayerId) {
    SharedState state;
    state.States = {Player(4, 0), Player(9, 0)};
    // The result points into States itself, so it is valid only until that vector reallocates.
    EXPECT_EQ(state.GetState(9), &state.States[1]);
    EXPECT_EQ(state.GetState(5), nullptr);
    SharedPlayerStateInfo* found = nullptr;
    EXPECT_TRUE(state.TryGetState(4, found));
    EXPECT_EQ(found, &state.States[0]);
    // The pointer still holds player 4's entry here, so the null below shows that a failed lookup
    // overwrites it.
    EXPECT_FALSE(state.TryGetState(1, found));
    EXPECT_EQ(found, nullptr);
}

}  // namespace
}  // namespace ORV::Battle::Payloads
