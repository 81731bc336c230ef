/*
 * Plays a scripted set of touches against a placement rig and checks what they did to squad, shop
 * and card panel. The script is parsed first, the player is built from it and from the rig's
 * parts, and the rig's frame hook then ticks the player while the rig steps through a round.
 */
#include "battle_client/testing/touch_script_player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle_client/controllers/testing/placement_rig.h"
#include "battle_client/testing/touch_script.h"
#include "platform/context/fresh_context_per_test.h"

namespace ORV::Battle::Controllers::Testing {
namespace {

[[maybe_unused]] const bool installed = Platform::Testing::InstallFreshContextPerTest();

// A touch script plays its gestures through the pointer and the HUD's card events.
TEST(TouchScriptPlayerTest, PlacesThroughThePlacement) {
    PlacementRig rig;
    const auto script = ParseTouchScript(R"({"rounds": [{"round": 0, "gestures": [
        {"at": 0, "card": 0, "cell": [3, 1]},
        {"at": 0.1, "buy": 0, "cell": [1, 1]},
        {"at": 0.2, "drag": [3, 1], "to": [2, 2]},
        {"at": 0.3, "drag": [1, 1], "to": "off"},
        {"at": 0.4, "card": 9, "cell": [0, 0]},
        {"at": 0.5, "buy": 3}]}]})",
                                                  {rig.context.Cols(), rig.context.Rows() / 2});
    TouchScriptDeps deps{script, rig.slots, rig.player, [&rig] { return rig.clock.Now(); }};
    deps.Cards = [&rig](std::int32_t id) { return rig.CardOf(id); };
    deps.Camera = &rig.camera;
    // Cards and Camera have to be set before this line, since deps is moved into the player.
    TouchScriptPlayer player(std::move(deps));
    // The hook keeps a reference to player, so the rig may step only while player lives.
    rig.BeforeFrame = [&player] { player.Tick(); };
    rig.Step("round 0");
    rig.Step("frames 60");
    EXPECT_EQ(player.Played(), 6);
    EXPECT_EQ(rig.sold, (std::vector<std::int32_t>{102}));
    EXPECT_EQ(rig.Buys(), 3);
    const std::string squad = rig.Squad();
    // The prefix pins cell 2,2, where the drag from [3, 1] ended, and leaves the second entry's
    // cell open.
    EXPECT_EQ(squad.rfind("1@2,2 2@", 0), 0U) << squad;
    EXPECT_EQ(rig.LastBroadcast(), squad);
    EXPECT_NE(std::find(rig.deck.Log.begin(), rig.deck.Log.end(), "hide"), rig.deck.Log.end())
        << "the dropped card left the panel";
}

}  // namespace
}  // namespace ORV::Battle::Controllers::Testing
