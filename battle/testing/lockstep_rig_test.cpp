/*
 * Runs short battles on rigs of 2 and 4 clients and checks both directions of the digest
 * comparison: equal play must agree, and a change to one client must be found or, for per-client
 * fields, ignored. PlayARound supplies the common history, and each test then disturbs one client
 * or sends a bad payload.
 */
#include "battle/testing/lockstep_rig.h"

#include <gtest/gtest.h>

#include "battle/testing/expect_same_digests.h"

namespace ORV::Battle::Testing {
namespace {

using namespace ORV::Battle::Payloads;
using Logic::Coords;

// Ids are grouped by owner: owner 2 gets units 200 and 201 on cells (0, 1) and (1, 1).
std::vector<SquadUnitInfo> Squad(std::int32_t owner) {
    std::vector<SquadUnitInfo> squad(2);
    for (std::size_t i = 0; i < squad.size(); ++i) {
        squad[i].UniqId = owner * 100 + static_cast<std::int32_t>(i);
        squad[i].CardUnitId = 5;
        squad[i].OwnerId = owner;
        squad[i].Coords = Coords(static_cast<std::int32_t>(i), 1);
    }
    return squad;
}

// Client 0 raises the round's start and end, and each player's own client raises its squad. The
// ticks between the steps deliver one step before the next is raised.
void PlayARound(LockstepRig& rig) {
    for (std::size_t p = 0; p < rig.Size(); ++p) {
        const auto id = static_cast<std::int32_t>(p + 1);
        rig.Raise(0, PlayerStartRoundData::Create(id, 1, p == 0, {{ShopCard(id, 7, 1)}}));
    }
    rig.Tick();
    for (std::size_t p = 0; p < rig.Size(); ++p) {
        const auto id = static_cast<std::int32_t>(p + 1);
        rig.Raise(p, SquadUpdateData::Create(id, 3, Squad(id)));
    }
    rig.Tick();
    rig.AdvanceFrames(100);
    rig.Raise(0, PlayerEndRoundData::Create(true, false, {Logic::WinnerType::Blue}, {}, 120));
    rig.Tick();
}

class LockstepRigTest : public ::testing::TestWithParam<std::size_t> {};

TEST_P(LockstepRigTest, ClientsAgreeAfterARound) {
    LockstepRig rig(GetParam(), 1234);
    ExpectSameDigests(rig);
    PlayARound(rig);
    ExpectSameDigests(rig);
    for (std::size_t i = 0; i < rig.Size(); ++i) {
        EXPECT_EQ(rig.Refused(i), 0u);
        EXPECT_EQ(rig.Context(i).Round.Index, 1);  // also off the master
        EXPECT_EQ(rig.Context(i).Round.Frame, 120);
        EXPECT_EQ(rig.Digest(i), rig.Digest(0));
        EXPECT_EQ(rig.State(i).GetState(2)->SquadInfo.size(), 2u);
    }
}

TEST_P(LockstepRigTest, NamesTheFirstDifferingFieldAndClient) {
    LockstepRig rig(GetParam(), 1234);
    PlayARound(rig);
    // The last client is the one changed, so the search must get past the clients that still
    // agree.
    const auto last = rig.Size() - 1;
    rig.Context(last).Rand.NextUInt();  // one client draws where the others do not
    EXPECT_NE(rig.FirstDifference().find("client " + std::to_string(last)), std::string::npos);
    EXPECT_NE(rig.FirstDifference().find("context.Rand.State"), std::string::npos) << rig.FirstDifference();
}

TEST_P(LockstepRigTest, PerClientFieldsStayOutOfTheSharedDigest) {
    LockstepRig rig(GetParam(), 1234);
    PlayARound(rig);
    rig.Context(1).StartRoundFightTime = 999;
    rig.Context(1).DropRoundFrames = 4;
    rig.State(1).States[0].NextUniqId = 17;
    rig.State(1).PrepareTimer = 3;
    ExpectSameDigests(rig);
    // The Full scope does take these fields in, which proves that the changes above were really
    // made.
    EXPECT_NE(rig.Digest(1, Digest::DigestScope::Full), rig.Digest(0, Digest::DigestScope::Full));
}

TEST_P(LockstepRigTest, RefusesAPayloadThatFailsItsCheck) {
    LockstepRig rig(GetParam(), 1);
    auto squad = Squad(1);
    squad[0].Coords = Coords(6, 0);  // the other half
    rig.Raise(0, SquadUpdateData::Create(1, 3, squad));
    rig.Tick();
    // The sender gets its own message back through the room and refuses it too, so no client
    // applies the squad and the digests stay equal.
    for (std::size_t i = 0; i < rig.Size(); ++i) EXPECT_EQ(rig.Refused(i), 1u);
    ExpectSameDigests(rig);
}

INSTANTIATE_TEST_SUITE_P(Clients, LockstepRigTest, ::testing::Values(2u, 4u));

}  // namespace
}  // namespace ORV::Battle::Testing
