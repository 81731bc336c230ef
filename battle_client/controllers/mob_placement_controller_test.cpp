/*
 * Drives the controller with scripted touches and counts how often the information window opens
 * and closes. MobRig ties the controller to a MirrorRig, which supplies the battle, the input and
 * the frame driver that ticks it. A table row is a list of step lines run in order on a field with
 * one mob; Step handles the lines about mobs and the other player's round itself and passes the
 * rest on.
 */
#include "battle_client/controllers/mob_placement_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle_client/controllers/testing/squad_mirror_rig.h"
#include "data/tables/cards.h"
#include "data/tables/effect_cells.h"
#include "platform/context/fresh_context_per_test.h"

namespace ORV::Battle::Controllers {
namespace {

[[maybe_unused]] const bool installed = Platform::Testing::InstallFreshContextPerTest();

using Testing::MirrorRig;

// Member order matters: the controller keeps references into rig, and the mobs point at cell, so
// both are declared first and outlive the controller. The destructor takes it off the driver while
// all of them still exist.
struct MobRig {
    explicit MobRig(Logic::Team team) : rig(false, team) { rig.driver.AddTickable(controller); }
    ~MobRig() { rig.driver.RemoveTickable(controller); }
    // A mob of card 5 on the logic cell.
    Logic::UnitHandle AddMob(std::int32_t row, std::int32_t col) {
        Logic::BattleUnitParts parts;
        parts.BuffHolder = std::make_unique<Battle::Testing::FixedModifierHolder>();
        const auto handle = rig.manager.Arena.Add(std::make_unique<Logic::BattleUnit>(*rig.CardOf(5), std::move(parts)));
        auto* mob = rig.manager.Get(handle);
        mob->Team = Logic::Team::Mob;
        mob->LogicCoords = Logic::Coords(row, col);
        // Points at the rig's own member, so the test can recognise the same object when it
        // arrives in the window.
        mob->SpecialCell = &cell;
        rig.mobs.Mobs.push_back(handle);
        return handle;
    }
    bool Step(const std::string& line) {
        if (line == "mobs-gone") {
            // Empties the live list but leaves the units in the arena, so the controller has to
            // notice the loss from the list and not from a dead handle.
            rig.mobs.Mobs.clear();
            return true;
        }
        // Matched as a whole line: this is one fixed step, not a pattern taking other numbers.
        if (line == "mob 2 3") {
            AddMob(2, 3);
            return true;
        }
        if (line == "other-round") {
            // Another player's round start opens the preparation too.
            rig.RoundStart(MirrorRig::Opponent, 0);
            return true;
        }
        return rig.Step(line);
    }
    MirrorRig rig;
    ServerData::SpecialCells cell;
    MobPlacementController controller{MobPlacementDeps{rig.context, rig.manager, &rig.mobs, rig.slots, rig.input,
                                                       &rig.driver, MirrorRig::LongTap}};
};

// The counts default to 0, so a row that gives none expects the window neither to open nor to
// close.
struct MobCase {
    std::string name;
    std::vector<std::string> steps;
    std::int32_t opened = 0;
    std::int32_t closed = 0;
    // The own player sits on Red: the screen mirrors the logic cells.
    bool red = false;
};

// One mob stands on logic cell (4, 1): a Blue player sees it there, a Red one at (3, 4).
TEST(MobPlacementController, ALongPressOnAMobOpensItsInformation) {
    // Holding for 26 frames outlasts the long-tap delay, while 10 frames do not. The 30 idle
    // frames after a release or after the preparation's end give a countdown that was left running
    // the time to show itself. In the row that slides off the field the finger returns to 4 1 and
    // still opens nothing, because a cancelled press needs a new touch to begin.
    const std::vector<MobCase> cases = {
        {"a long press opens the window", {"round 0", "press 4 1", "hold 4 1 26"}, 1},
        {"a press shorter than the delay opens nothing", {"round 0", "press 4 1", "hold 4 1 10", "release 4 1", "frames 30"}},
        {"lifting the finger closes an open window", {"round 0", "press 4 1", "hold 4 1 26", "release 4 1"}, 1, 1},
        {"sliding off the mob's cell cancels it", {"round 0", "press 4 1", "move 4 2", "hold 4 2 26"}},
        {"sliding off the field cancels it", {"round 0", "press 4 1", "move -9 0", "hold 4 1 26"}},
        {"moving on the mob's cell keeps it", {"round 0", "press 4 1", "move 4 1", "hold 4 1 26"}, 1},
        {"a press on another cell finds nothing", {"round 0", "press 4 2", "hold 4 2 26"}},
        {"a press off the field finds no mob at the origin", {"round 0", "press -9 0", "frames 30"}},
        {"any player's round start opens the preparation", {"other-round", "press 4 1", "hold 4 1 26"}, 1},
        {"nothing in the fight", {"round 0", "prep-end", "press 4 1", "hold 4 1 26"}},
        {"the preparation's end stops a pending press", {"round 0", "press 4 1", "hold 4 1 10", "prep-end", "frames 30"}},
        {"the preparation's end closes an open window", {"round 0", "press 4 1", "hold 4 1 26", "prep-end"}, 1, 1},
        {"nothing while waiting for the master", {"round 0", "master 1", "press 4 1", "hold 4 1 26", "master 0"}},
        {"nothing after the battle's end", {"round 0", "finish", "press 4 1", "hold 4 1 26"}},
        {"nothing while unit information is disabled", {"round 0", "info-off", "press 4 1", "hold 4 1 26"}},
        {"a mob gone since the press opens nothing", {"round 0", "press 4 1", "mobs-gone", "hold 4 1 26"}},
        {"the second mob of a changed list is found", {"round 0", "mobs-gone", "mob 2 3", "press 2 3", "hold 2 3 26"}, 1},
        {"a Red player finds the mob on the mirrored cell", {"round 0", "press 3 4", "hold 3 4 26"}, 1, 0, true},
        {"a Red player's press on the logic cell finds nothing", {"round 0", "press 4 1", "hold 4 1 26"}, 0, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Platform::ClientContext context;
        Platform::ClientContext::Scope scope(context);
        MobRig mobs(c.red ? Logic::Team::Red : Logic::Team::Blue);
        mobs.AddMob(4, 1);
        // A step that returns false ends the test and is named in the failure.
        for (const auto& step : c.steps) ASSERT_TRUE(mobs.Step(step)) << step;
        EXPECT_EQ(mobs.rig.opened, c.opened);
        EXPECT_EQ(mobs.rig.closed, c.closed);
        // The last window's contents mean something only if one opened. The cell is compared by
        // address, since a copy would not be the mob's own cell.
        if (c.opened > 0) {
            EXPECT_EQ(mobs.rig.lastInfo.Card, mobs.rig.CardOf(5));
            EXPECT_EQ(mobs.rig.lastInfo.SpecialCell, &mobs.cell);
        }
    }
}

// Mirroring turns both axes. Logic cell (4, 1) showing at (3, 4) fits a field of 8 rows and 6
// columns, where 7 - 4 = 3 and 5 - 1 = 4.
TEST(MobPlacementController, TheScreenCellIsTheLogicCellOnlyForTheNormalOrientation) {
    for (const auto team : {Logic::Team::Blue, Logic::Team::Red}) {
        MobRig mobs(team);
        const auto* mob = mobs.rig.manager.Get(mobs.AddMob(4, 1));
        EXPECT_EQ(mobs.controller.ScreenCell(*mob),
                  team == Logic::Team::Blue ? Logic::Coords(4, 1) : Logic::Coords(3, 4));
    }
}

}  // namespace
}  // namespace ORV::Battle::Controllers
