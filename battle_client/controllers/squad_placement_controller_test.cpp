/*
 * Plays scripted touch gestures against the placement controller held by a rig, then compares what
 * is left and what was sent. The table test feeds the steps of a case to a new PlacementRig, lets
 * two frames pass and checks the squad, the broadcasts, the counters and the deck's log. The
 * second test pins down the frame on which a change is broadcast, partly by raising buys straight
 * on the event stream. The third runs one script with and without a mortal fight. The order of
 * steps matters, since a step acts on the state left by the earlier ones.
 */
#include "battle_client/controllers/squad_placement_controller.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "battle_client/controllers/testing/placement_rig.h"
#include "core/events/streams.h"
#include "platform/context/fresh_context_per_test.h"

namespace ORV::Battle::Controllers {
namespace {

// Runs while globals are initialised, before the first test starts; nothing reads the value, it
// only gives the call a place at namespace scope.
[[maybe_unused]] const bool installed = Platform::Testing::InstallFreshContextPerTest();

using Logic::Coords;
using Modules::Streams::Core::Streams;
using Testing::PlacementRig;
using Testing::Self;

// One row of the table: a script and the state expected after it. All expectations are checked for
// every row, so a gesture that should do nothing still lists zero counts and an unchanged squad.
struct GestureCase {
    std::string name;
    // A step is a word and its arguments, with cells given as row then column: "tap 3 0 4" buys
    // card 3 on row 0, column 4, and "drag 1 1 2 3" goes from cell 1,1 to cell 2,3. A row of -9
    // stands for a point off the field.
    std::vector<std::string> steps;
    // Units as card@row,col parted by spaces; a trailing s marks a stationary unit, so "1@1,1s
    // 2@2,2" has one fixed unit and one that can still move.
    std::string squad;
    std::size_t broadcasts;
    // "-" means nothing was broadcast, while an empty text means the last broadcast held an empty
    // squad, as after the sale of the only unit. It can differ from the squad: a unit that turned
    // stationary in round 1 reads 1@1,1s there, but 1@1,1 in the broadcast sent during round 0.
    std::string lastBroadcast;
    std::int32_t buys;
    // Unique ids, not card numbers: the unit bought with card 1 is sold as 101.
    std::vector<std::int32_t> sold;
    // Counts drops, not units: a swap changes two cells and still counts 1.
    std::int32_t moved;
    // The deck's log in call order, compared whole, so an extra or a missing entry fails the row.
    std::vector<std::string> deck;
    // Defaults to zero so that rows without a long press can leave it out.
    std::int32_t infoOpened = 0;
};

TEST(SquadPlacementTest, GesturesGiveTheSquadAndItsBroadcasts) {
    // Each case starts from a fresh fixture; "round 0" opens the preparation with cards 1-5.
    const std::vector<GestureCase> cases = {
        {"a card dropped on a free cell is bought", {"round 0", "card 1 1 1"}, "1@1,1", 1, "1@1,1", 1, {}, 0, {"fade-out", "hide"}},
        {"a card dropped off the field goes back", {"round 0", "card 1 -9 0"}, "", 0, "-", 0, {}, 0, {"back"}},
        {"a card dropped on the opponent's half goes back", {"round 0", "card 1 5 1"}, "", 0, "-", 0, {}, 0, {"back"}},
        {"a card over an own unit's cell shows as the card and goes back",
         {"round 0", "tap 2 1 1", "card 1 1 1"}, "2@1,1", 1, "2@1,1", 1, {}, 0, {"back"}},
        {"a card over a teammate's cell goes back", {"round 0", "teammate 3 2 2", "card 1 2 2"}, "", 0, "-", 0, {}, 0, {"back"}},
        {"a tap buys at its cell", {"round 0", "tap 3 0 4"}, "3@0,4", 1, "3@0,4", 1, {}, 0, {}},
        {"a unit moved to a free cell", {"round 0", "tap 1 1 1", "drag 1 1 2 3"}, "1@2,3", 2, "1@2,3", 1, {}, 1, {"init", "fade-out"}},
        {"two movable units swap", {"round 0", "tap 1 1 1", "tap 2 2 2", "drag 1 1 2 2"}, "1@2,2 2@1,1", 3,
         "1@2,2 2@1,1", 2, {}, 1, {"init", "fade-out"}},
        {"a unit dropped on a stationary one goes back", {"round 0", "tap 1 1 1", "round 1", "tap 2 2 2", "drag 2 2 1 1"},
         "1@1,1s 2@2,2", 2, "1@1,1s 2@2,2", 2, {}, 0, {"init", "fade-out"}},
        {"a unit dragged off the squad area is sold", {"round 0", "tap 1 1 1", "drag 1 1 -9 0"}, "", 2, "", 1, {101}, 0,
         {"init", "return"}},
        {"a unit dragged off with selling disabled goes back", {"round 0", "selling-off", "tap 1 1 1", "drag 1 1 -9 0"},
         "1@1,1", 1, "1@1,1", 1, {}, 0, {"init"}},
        {"a stationary unit does not move", {"round 0", "tap 1 1 1", "round 1", "drag 1 1 2 2"}, "1@1,1s", 1, "1@1,1", 1, {},
         0, {}},
        {"a broken stationary unit moves", {"round 0", "tap 1 1 1", "break 101", "round 1", "drag 1 1 2 2"}, "1@2,2", 2,
         "1@2,2", 1, {}, 1, {"init", "fade-out"}},
        {"a press shorter than the start distance never drags",
         {"round 0", "tap 1 1 1", "press 1 1", "release 1 1"}, "1@1,1", 1, "1@1,1", 1, {}, 0, {}},
        {"moving is disabled by the tutorial", {"round 0", "moving-off", "tap 1 1 1", "drag 1 1 2 2"}, "1@1,1", 1, "1@1,1",
         1, {}, 0, {}},
        {"the constraints refuse a unit's drop elsewhere", {"round 0", "tap 1 1 1", "constraint 1 3 3", "drag 1 1 2 2"},
         "1@1,1", 1, "1@1,1", 1, {}, 0, {"init", "fade-out"}},
        {"the constraints take a drop on their cell", {"round 0", "tap 1 1 1", "constraint 1 3 3", "drag 1 1 3 3"}, "1@3,3",
         2, "1@3,3", 1, {}, 1, {"init", "fade-out"}},
        {"the constraints refuse another card", {"round 0", "constraint 2 3 3", "card 1 3 3"}, "", 0, "-", 0, {}, 0,
         {"fade-out", "back"}},
        {"the constraints refuse a swap before it is made",
         {"round 0", "tap 1 1 1", "tap 2 2 2", "constraint 1 3 3", "drag 1 1 2 2"}, "1@1,1 2@2,2", 2, "1@1,1 2@2,2", 2, {},
         0, {"init", "fade-out"}},
        {"a card dropped on the last free cell is broadcast",
         {"round 0", "fill-but 3 5", "card 1 3 5"}, "1@3,5", 1, "1@3,5", 1, {}, 0, {"fade-out", "hide"}},
        {"no input while waiting for the master", {"round 0", "tap 1 1 1", "master 1", "drag 1 1 2 2", "master 0"}, "1@1,1",
         1, "1@1,1", 1, {}, 0, {}},
        {"a press on a mob-free empty cell does nothing", {"round 0", "press 2 2", "move 3 3", "release 3 3"}, "", 0, "-", 0,
         {}, 0, {}},
        {"a release with no press does nothing", {"round 0", "tap 1 1 1", "release 2 2"}, "1@1,1", 1, "1@1,1", 1, {}, 0, {}},
        {"a cancelled touch ends the drag as a release", {"round 0", "tap 1 1 1", "press 1 1", "move 2 2", "cancel 2 2"},
         "1@2,2", 2, "1@2,2", 1, {}, 1, {"init"}},
        {"only the first finger is read", {"round 0", "tap 1 1 1", "two 1 1", "move 2 2", "release 2 2"}, "1@2,2", 2,
         "1@2,2", 1, {}, 1, {"init"}},
        {"a press outside the screen does nothing", {"round 0", "tap 1 1 1", "press -9 0", "release 2 2"}, "1@1,1", 1,
         "1@1,1", 1, {}, 0, {}},
        {"the focus lost during a card drag sends the card back",
         {"round 0", "card-hold 1 1 1", "focus-lost", "drop-card 1"}, "", 0, "-", 0, {}, 0, {"fade-out"}},
        {"the focus lost during a unit drag puts it back", {"round 0", "tap 1 1 1", "press 1 1", "move 2 2", "focus-lost",
                                                            "release 2 2"},
         "1@1,1", 1, "1@1,1", 1, {}, 0, {"init"}},
        {"the pick lost during a unit drag puts it back",
         {"round 0", "tap 1 1 1", "press 1 1", "move 2 2", "unpicked", "release 2 2"}, "1@1,1", 1, "1@1,1", 1, {}, 0, {"init"}},
        // After a cancelled drag, a press on another unit and its release at another cell must drop nothing.
        {"a release after a cancelled drag moves no unit",
         {"round 0", "tap 1 1 1", "tap 2 0 0", "press 1 1", "move 2 2", "focus-lost", "press 0 0", "release 3 3"},
         "1@1,1 2@0,0", 2, "1@1,1 2@0,0", 2, {}, 0, {"init"}},
        {"units of earlier rounds come back stationary", {"round 0", "tap 1 1 1", "tap 2 0 0", "round 1"}, "1@1,1s 2@0,0s",
         2, "1@1,1 2@0,0", 2, {}, 0, {}},
        {"preparation end cancels a drag", {"round 0", "tap 1 1 1", "press 1 1", "move 2 2", "prep-end", "release 2 2"},
         "1@1,1", 1, "1@1,1", 1, {}, 0, {"init"}},
        {"a long press on an own unit opens its information", {"round 0", "tap 1 1 1", "press 1 1", "holdfor 1 1 30"},
         "1@1,1", 1, "1@1,1", 1, {}, 0, {"reset"}, 1},
        {"a long press on a stationary unit opens it", {"round 0", "tap 1 1 1", "round 1", "press 1 1", "holdfor 1 1 30"},
         "1@1,1s", 1, "1@1,1", 1, {}, 0, {"reset"}, 1},
        {"a long press on a teammate unit opens it", {"round 0", "teammate 2 2 2", "press 2 2", "holdfor 2 2 30"}, "", 0,
         "-", 0, {}, 0, {"reset"}, 1},
        {"a long press during the teammate's turn opens it",
         {"round 0", "teammate 2 2 2", "mate-round", "disable", "press 2 2", "holdfor 2 2 30"}, "", 0, "-", 0, {}, 0,
         {"reset"}, 1},
        {"no information while it is disabled", {"round 0", "info-off", "tap 1 1 1", "press 1 1", "holdfor 1 1 30"},
         "1@1,1", 1, "1@1,1", 1, {}, 0, {}, 0},
        {"no information after the battle's finish", {"round 0", "tap 1 1 1", "finish", "press 1 1", "holdfor 1 1 30"},
         "1@1,1", 1, "1@1,1", 1, {}, 0, {}, 0},
        {"a release stops the long press", {"round 0", "tap 1 1 1", "press 1 1", "holdfor 1 1 10", "release 1 1", "frames 30"},
         "1@1,1", 1, "1@1,1", 1, {}, 0, {}, 0},
        {"a move to another cell stops the long press",
         {"round 0", "tap 1 1 1", "press 1 1", "move 1 2", "move 2 2", "holdfor 2 2 30"}, "1@2,2", 1, "1@1,1", 1, {}, 0,
         {"init", "fade-out"}, 0},
        {"the long press stands still while waiting for the master",
         {"round 0", "tap 1 1 1", "press 1 1", "holdfor 1 1 10", "master 1", "frames 100", "master 0", "holdfor 1 1 5"},
         "1@1,1", 1, "1@1,1", 1, {}, 0, {}, 0},
        {"the long press goes on after the wait",
         {"round 0", "tap 1 1 1", "press 1 1", "holdfor 1 1 10", "master 1", "frames 100", "master 0", "holdfor 1 1 20"},
         "1@1,1", 1, "1@1,1", 1, {}, 0, {"reset"}, 1},
        {"the preparation's end stops the long press", {"round 0", "tap 1 1 1", "press 1 1", "holdfor 1 1 10", "prep-end",
                                                        "holdfor 1 1 30"},
         "1@1,1", 1, "1@1,1", 1, {}, 0, {}, 0},
        {"a press after the preparation does nothing", {"round 0", "tap 1 1 1", "prep-end", "drag 1 1 2 2"}, "1@1,1", 1,
         "1@1,1", 1, {}, 0, {}},
    };
    for (const auto& c : cases) {
        // Built inside the loop so that no unit, broadcast or counter of one row reaches the next.
        PlacementRig rig;
        for (const auto& step : c.steps) rig.Step(step);
        // A change is broadcast on the following frame, so without these frames the checks below
        // would come too early.
        rig.Step("frames 2");
        // These checks do not stop the test and print the row's name, so one failing row neither
        // hides its other mismatches nor keeps the later rows from running.
        EXPECT_EQ(rig.Squad(), c.squad) << c.name;
        // The count catches a needless broadcast that the text of the last one would not show, for
        // instance a repeat of the same squad when a unit merely went back to its cell.
        EXPECT_EQ(rig.Broadcasts().size(), c.broadcasts) << c.name;
        EXPECT_EQ(rig.LastBroadcast(), c.lastBroadcast) << c.name;
        EXPECT_EQ(rig.Buys(), c.buys) << c.name;
        EXPECT_EQ(rig.sold, c.sold) << c.name;
        EXPECT_EQ(rig.moved, c.moved) << c.name;
        EXPECT_EQ(rig.deck.Log, c.deck) << c.name;
        EXPECT_EQ(rig.infoOpened, c.infoOpened) << c.name;
        // However the gesture ended, by release, cancel, lost focus or the end of the preparation,
        // the controller may not go on holding a unit.
        EXPECT_EQ(rig.controller.DragUnit(), nullptr) << c.name;
    }
}

// The squad goes out on the frame after the change; several changes of one frame go as one.
TEST(SquadPlacementTest, TheSquadIsBroadcastOnTheNextFrame) {
    PlacementRig rig;
    rig.Step("round 0");
    rig.Step("tap 1 1 1");
    rig.Step("frames 2");
    // Settles the purchase first, so that the next broadcast can only come from the move.
    ASSERT_EQ(rig.Broadcasts().size(), 1U);
    rig.Step("press 1 1");
    rig.Step("move 2 2");
    // The drag crosses two cells, 2,2 and 2,3, yet a single broadcast is expected for the whole of
    // it.
    rig.Step("move 2 3");
    // Read before the release, so that released + 1 below means the very next frame.
    const std::int64_t released = rig.driver.FrameCount();
    rig.Step("release 2 3");
    // The release leaves the broadcast pending; nothing has gone out for it yet.
    EXPECT_TRUE(rig.controller.BroadcastPending());
    rig.Step("frames 3");
    ASSERT_EQ(rig.Broadcasts().size(), 2U);
    EXPECT_EQ(rig.sender.Sends.back().Frame, released + 1);
    EXPECT_EQ(rig.Broadcasts().back()->PlayerId, Self);
    EXPECT_EQ(rig.Broadcasts().back()->Summons, rig.player.Summons.Value());

    // Two taps before the next frame: one broadcast of the last squad.
    for (const std::int32_t card : {2, 3}) {
        // Raised straight on the stream with no rig step in between, so both buys fall into one
        // frame. The loop gives cards 2 and 3 the unique ids 102 and 103 and the cells 0,0 and
        // 0,1.
        BuyCardUnitInfo buy;
        buy.Card = rig.CardOf(card);
        buy.ShopCard = {100 + card, card, 0};
        buy.Coords = Coords(0, card - 2);
        Streams::Raise(UiEvent::BuyCardUnit, buy);
    }
    rig.Step("frames 3");
    // The two broadcasts from before plus a single one for both buys; one for each buy would make
    // 4.
    ASSERT_EQ(rig.Broadcasts().size(), 3U);
    EXPECT_EQ(rig.LastBroadcast(), "1@2,3 2@0,0 3@0,1");
    EXPECT_EQ(rig.Broadcasts().back()->Summons, 2);
}

// Plays the same script twice, with the mortal flag as the only difference between the runs.
TEST(SquadPlacementTest, UnitsOfEarlierRoundsComeBackUnlessTheyDiedInAMortalFight) {
    for (const bool mortal : {false, true}) {
        PlacementRig rig(mortal);
        // The death falls between the end of the preparation and the start of round 1, because
        // that start decides which earlier units come back.
        for (const char* step : {"round 0", "tap 1 1 1", "tap 2 0 0", "prep-end", "dies 1", "round 1", "frames 2"}) {
            rig.Step(step);
        }
        // With the flag off both units return as stationary; with it on card 1 stays away and only
        // 2@0,0s is left. The flag is printed to tell which run failed.
        EXPECT_EQ(rig.Squad(), mortal ? "2@0,0s" : "1@1,1s 2@0,0s") << mortal;
    }
}

}  // namespace
}  // namespace ORV::Battle::Controllers
