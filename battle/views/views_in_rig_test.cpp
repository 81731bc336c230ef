// Views attached to some clients of a lockstep battle change nothing that the clients digest.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "battle/testing/expect_same_digests.h"
#include "battle/testing/units_rig.h"
#include "battle/views/testing/recording_sound_sink.h"
#include "battle/views/testing/view_fixture.h"
#include "battle/views/unit_view.h"
#include "platform/log/log_capture.h"

namespace ORV::Battle::Views {
namespace {

using Logic::Team;
using Battle::Testing::RigSeat;
using Battle::Testing::UnitsRig;

const std::vector<RigSeat> Duel = {{1, Team::Blue, 0}, {2, Team::Red, 0}};
const std::vector<RigSeat> Coop = {{1, Team::Blue, 0}, {2, Team::Blue, 1}, {3, Team::Red, 0}, {4, Team::Red, 1}};

// A row of units along the front line per seat, one more each round.
std::vector<std::shared_ptr<Payloads::SquadUpdateData>> FrontLines(const std::vector<RigSeat>& seats,
                                                                   std::int32_t round) {
    std::vector<std::shared_ptr<Payloads::SquadUpdateData>> updates;
    for (const auto& seat : seats) {
        // Each seat numbers its units in a block of 100 of its own, so ids of different seats do
        // not meet while a squad stays under 100. Here it has two units in round 0 and three in
        // round 1.
        const std::int32_t base = Logic::Player::UniqIdGroup(seat.Team, seat.Order) * 100;
        std::vector<Payloads::SquadUnitInfo> squad;
        for (std::int32_t i = 0; i <= round + 1; ++i) {
            // The remainder keeps card ids within 1 to 6, and adding the seat's order makes
            // partners start from different cards.
            squad.push_back(UnitsRig::Record(base + i, 1 + (i + seat.Order) % 6, seat.PlayerId, {3, i}));
        }
        updates.push_back(UnitsRig::Update(seat.PlayerId, squad));
    }
    return updates;
}

TEST(ViewsInTheRig, DigestsAreEqualWithViewsOnSomeClientsOnly) {
    Platform::LogCapture log;
    Testing::ViewWorld world;
    UnitViewTemplate look;
    look.FrontSkeleton = std::make_shared<Platform::Animation::SkeletonData>(
        std::vector<Platform::Animation::AnimationInfo>{{"idle", 1.0f}, {"walk", 1.0f}, {"atack", 0.5f}});
    look.BackSkeleton = look.FrontSkeleton;
    struct Case {
        const std::vector<RigSeat>* Seats;
        std::vector<std::size_t> WithViews;
    };
    // Seats with and without views are mixed within one battle, since a view that altered the
    // simulation would then show as a digest differing from its neighbour's.
    for (const Case& c : {Case{&Duel, {1}}, Case{&Duel, {0}}, Case{&Duel, {0, 1}}, Case{&Coop, {2}}, Case{&Coop, {0, 3}}}) {
        UnitsRig rig(*c.Seats);
        std::vector<UnitView*> made;
        for (std::size_t k : c.WithViews) {
            // The factory is called after this loop has moved on, so k is captured by value while
            // the rig and the list are captured by reference.
            rig.At(k).Views = [&, k](const ServerData::Cards&) {
                auto view = std::make_unique<UnitView>(look, UnitViewDeps{.Context = rig.At(k).Context, .Fx = &world.Fx});
                // Not an owner: the pointer only proves that a view was made.
                made.push_back(view.get());
                return view;
            };
        }
        rig.StartBattle({});
        for (std::int32_t round = 0; round < 2; ++round) {
            rig.StartRound(round);
            rig.Deliver(FrontLines(*c.Seats, round));
            rig.FinishPreparation();
            // Lets the views' own clock run between the end of preparation and the comparison.
            world.Frames(30);
            Battle::Testing::ExpectSameDigests(rig, std::to_string(c.Seats->size()) + " clients, round " +
                                                        std::to_string(round));
        }
        // If no unit had asked for a view, equal digests would prove nothing.
        EXPECT_FALSE(made.empty());
    }
}

}  // namespace
}  // namespace ORV::Battle::Views
