/*
 * Puts touches and mouse states into the engine's pointer and checks the sample InputManager makes
 * of them, first without a camera, then with a camera and a battle grid. The second test follows a
 * screen point through the world point to the grid cell a player of either side sees.
 */
#include "battle_client/input/input_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/grid/slot_manager.h"
#include "battle/grid/testing/grid_fakes.h"
#include "battle/logic/testing/battle_fixtures.h"
#include "platform/context/fresh_context_per_test.h"
#include "platform/engine/input.h"

namespace ORV::Battle::Controllers {
namespace {

// Initialized before main runs, so the fresh context is in place for every test here; the value
// itself is not read.
[[maybe_unused]] const bool installed = Platform::Testing::InstallFreshContextPerTest();

using Platform::Engine::Input;
using Platform::Engine::Touch;
using Platform::Engine::TouchPhase;
using Phase = TouchInfo::PhaseE;

TEST(InputManagerTest, TheFirstTouchOrTheMouseIsTheSample) {
    struct Case {
        std::string name;
        std::vector<Touch> touches;
        bool mouseDown = false, mouseHeld = false, mouseUp = false;
        bool hasValue;
        Phase phase;
        float x;
    };
    // Each touch has its own x from 10 to 16 and the mouse is at 30 in every row, so the expected
    // x shows which source was used. With no touch and no button it stays 0, although the mouse
    // has a position.
    const std::vector<Case> cases = {
        {"no touch", {}, false, false, false, false, Phase::Began, 0},
        {"began", {{1, TouchPhase::Began, {10, 20}}}, false, false, false, true, Phase::Began, 10},
        {"moved", {{1, TouchPhase::Moved, {11, 20}}}, false, false, false, true, Phase::Moved, 11},
        {"held still", {{1, TouchPhase::Stationary, {12, 20}}}, false, false, false, true, Phase::Moved, 12},
        {"ended", {{1, TouchPhase::Ended, {13, 20}}}, false, false, false, true, Phase::Ended, 13},
        {"cancelled", {{1, TouchPhase::Canceled, {14, 20}}}, false, false, false, true, Phase::Ended, 14},
        {"two fingers: the first", {{4, TouchPhase::Moved, {15, 20}}, {2, TouchPhase::Began, {99, 99}}}, false, false,
         false, true, Phase::Moved, 15},
        {"a touch before the mouse", {{1, TouchPhase::Ended, {16, 20}}}, true, true, false, true, Phase::Ended, 16},
        {"mouse pressed", {}, true, true, false, true, Phase::Began, 30},
        {"mouse held", {}, false, true, false, true, Phase::Moved, 30},
        {"mouse released", {}, false, false, true, true, Phase::Ended, 30},
    };
    const InputManager input;
    for (const auto& c : cases) {
        auto& pointer = Input::Pointer();
        // The rows share one context, so the pointer is cleared to keep buttons of the previous
        // row out of this one.
        pointer = {};
        pointer.Touches = c.touches;
        pointer.MouseButtonDown = c.mouseDown;
        pointer.MouseButton = c.mouseHeld;
        pointer.MouseButtonUp = c.mouseUp;
        pointer.MousePosition = {30, 40};
        const TouchInfo touch = input.GetTouch();
        EXPECT_EQ(touch.HasValue, c.hasValue) << c.name;
        EXPECT_EQ(touch.Phase, c.phase) << c.name;
        EXPECT_EQ(touch.ScreenPosition.X, c.x) << c.name;
        if (!c.hasValue) {
            EXPECT_EQ(touch.WorldPosition.X, 0) << c.name;
        }
    }
}

// The camera maps screen pixels to view space; the grid reads view cells from it, which a Red
// player sees turned about the field's centre (a mob's logic cell lands on another view cell).
TEST(InputManagerTest, TheWorldPointFindsTheViewCellForEitherSide) {
    Views::CameraState camera;
    // The orthographic size is half the visible height: 8 world units over 800 pixels. The
    // screen's centre, pixel (300, 400), is the camera's position (3, 3).
    camera.OrthographicSize = 4;
    camera.Position = {3, 3, -10};
    camera.ScreenWidth = 600;
    camera.ScreenHeight = 800;  // 100 pixels a world unit
    const InputManager input(&camera);
    for (const Logic::Team team : {Logic::Team::Blue, Logic::Team::Red}) {
        Testing::ManualBattleClock clock;
        Logic::BattleContext context(Testing::SampleRules(), clock);
        ASSERT_EQ(context.Fill(Testing::SampleFill(Logic::FightMode::Duel, 1)), "");
        const Logic::Team other = team == Logic::Team::Blue ? Logic::Team::Red : Logic::Team::Blue;
        // Player 1 sits on the side under test and player 2 on the other.
        context.SetSeats({{1, team, 0, 1, 0}, {2, other, 0, 1, 0}}, 1);
        Grid::NumericBattleground field(context.FieldSize, {0, 0, 0}, 1.0f, 1.0f);
        Testing::FakeIndicatorPool pool;
        // A mob on the logic cell that a Blue player sees as view cell (1, 2).
        const Logic::Coords mob(1, 2);
        Grid::SlotManager slots(
            context, field, pool, [&](const std::function<void(const Logic::Coords&)>& each) { each(mob); },
            [](std::int32_t) -> const ServerData::Cards* { return nullptr; });
        auto cellAt = [&](float x, float y) {
            Input::Pointer().Touches = {{1, TouchPhase::Began, {x, y}}};
            const TouchInfo touch = input.GetTouch();
            // A screen point at depth 0 lies in the camera's own plane, hence its Z of -10.
            EXPECT_FLOAT_EQ(touch.WorldPosition.Z, -10);
            return slots.GetCoords(touch.WorldPosition);
        };
        // World (2, 1) is screen (300 - 100, 400 - 200).
        const Logic::Coords seen = cellAt(200, 200);
        EXPECT_EQ(seen.Row, 1) << static_cast<int>(team);
        EXPECT_EQ(seen.Col, 2) << static_cast<int>(team);
        // An occupied cell still reports its row and column; only HasValue tells that it is taken.
        // Red sees the mob on the turned cell, so this one is free.
        EXPECT_EQ(seen.HasValue, team == Logic::Team::Red) << "the mob holds it for Blue only";
        const Logic::Coords turned = mob.Transpose(context.FieldSize);
        // Turns a cell back into pixels, column to x and row to y: column 2 gives 300 + 100 * (2 -
        // 3) = 200.
        const Logic::Coords other_cell = cellAt(300 + 100 * (static_cast<float>(turned.Col) - 3),
                                                400 + 100 * (static_cast<float>(turned.Row) - 3));
        EXPECT_EQ(other_cell.HasValue, team == Logic::Team::Blue) << "the mob holds it for Red only";
        // Pixel -500 is world x 3 - 8 = -5, left of the field.
        EXPECT_FALSE(cellAt(-500, 200).HasValue) << "off the field";
    }
}

}  // namespace
}  // namespace ORV::Battle::Controllers
