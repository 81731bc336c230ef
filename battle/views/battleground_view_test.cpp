/*
 * Exercises the field view on small trapezoid layouts whose numbers can be worked out by hand. The
 * geometry tests send cells through the mappings and back, then probe borders, ties and collapsed
 * rows. The others drive the camera, highlights, nexuses and ping through their public calls and
 * read the resulting state. Only the ping test advances frames; the nexus chains run through
 * without them because no skeleton is set.
 */
#include "battle/views/battleground_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "battle/views/testing/view_fixture.h"

namespace ORV::Battle::Views {
namespace {

using Platform::Math::Vector3;
using Grid::HighlightType;

// On the default 6 by 10 layout this leaves designer rows and a column unused, so the tests also
// cover hidden cells. Coop below fills its 7 by 10 grid completely.
BattlegroundMode Duel() { return {Logic::FightMode::Duel, 8, 5, 1}; }
BattlegroundMode Coop() { return {Logic::FightMode::Coop, 10, 7, 0.8f}; }

struct BattlegroundViewTest : ::testing::Test {
    // GoogleTest builds a new fixture object for each test, so no test sees the frames another one
    // has run.
    Testing::ViewWorld World;
};

TEST_F(BattlegroundViewTest, EveryCellMapsBackToItselfAndTheOtherSideSeesItTransposed) {
    struct Case {
        BattlegroundLayout Layout;
        BattlegroundMode Mode;
    };
    for (const Case& c : {Case{BattlegroundLayout::Trapezoid(), Duel()},
                          Case{BattlegroundLayout::Trapezoid(7, 10), Coop()},
                          Case{BattlegroundLayout::Trapezoid(6, 10, 6, 0), {Logic::FightMode::Duel, 10, 6, 1}}}) {
        BattlegroundView view(c.Layout, c.Mode);
        // The size takes columns first, while Coords takes the row first.
        const Logic::FieldSize size{c.Mode.Cols, c.Mode.Rows};
        for (std::int32_t row = 0; row < c.Mode.Rows; ++row) {
            for (std::int32_t col = 0; col < c.Mode.Cols; ++col) {
                const Logic::Coords cell(row, col);
                EXPECT_EQ(view.GetCoords(view.GetNormalViewPosition(row, col)), cell) << row << "," << col;
                // The transposed cell is the one diagonally opposite: with 8 rows and 5 columns,
                // (0, 0) pairs with (7, 4). The normal view of a cell must match the inverted view
                // of its partner, up to rounding in the two calculations.
                const Logic::Coords other = cell.Transpose(size);
                const Vector3 normal = view.GetNormalViewPosition(row, col);
                const Vector3 inverted = view.GetInvertViewPosition(other.Row, other.Col);
                EXPECT_NEAR(normal.X, inverted.X, 1e-4f) << row << "," << col;
                EXPECT_NEAR(normal.Y, inverted.Y, 1e-4f) << row << "," << col;
                // A logic position is the middle of its slot, half a slot from the nearest
                // rounding edge, so an exact comparison holds.
                EXPECT_EQ(view.GetCoordsByLogic(view.GetLogicPosition(row, col)), cell);
            }
        }
    }
}

TEST_F(BattlegroundViewTest, TheModesRowsAreTheMiddleDesignerRowsReversed) {
    BattlegroundView view(BattlegroundLayout::Trapezoid(), Duel());
    const auto& cells = view.DesignerCells();
    // Column 0: designer rows 0 and 9 are hidden, and so is column 5 entirely.
    EXPECT_FALSE(cells[0].Active);
    EXPECT_FALSE(cells[9].Active);
    for (int i = 1; i <= 8; ++i) EXPECT_TRUE(cells[static_cast<std::size_t>(i)].Active) << i;
    // The cells are stored by column with 10 designer rows each, so column 5 starts at index 50.
    for (int i = 0; i < 10; ++i) EXPECT_FALSE(cells[static_cast<std::size_t>(50 + i)].Active) << i;
    // Designer row 1 (y 8 from the bottom) is logic row 7.
    EXPECT_FLOAT_EQ(view.CellAt({7, 0})->Position.Y, 8.0f);
    // Logic rows 0 and 7 lie at y 1 and y 8, which gives (8 - 1) / 7.
    EXPECT_FLOAT_EQ(view.SlotHeight(), 1.0f);
    EXPECT_FLOAT_EQ(view.Origin().Y, 1.0f);
}

TEST_F(BattlegroundViewTest, FieldsTheGridCannotHoldAreRefused) {
    struct Case {
        BattlegroundLayout Layout;
        std::int32_t Rows;
        std::int32_t Cols;
    };
    auto holed = BattlegroundLayout::Trapezoid();
    // Designer row 4 is among rows 1 to 8, which an 8-row mode uses, so the gap counts. A gap in
    // row 0 or 9 would not be examined.
    holed.Cells[2][4].reset();
    // In order: too few rows, too few columns, more rows than the 10 available, more columns than
    // the 6 available, a missing picture, and a default layout that cannot hold even the smallest
    // permitted mode.
    for (const Case& c : {Case{BattlegroundLayout::Trapezoid(), 1, 5}, Case{BattlegroundLayout::Trapezoid(), 8, 1},
                          Case{BattlegroundLayout::Trapezoid(), 12, 5}, Case{BattlegroundLayout::Trapezoid(), 8, 7},
                          Case{holed, 8, 5}, Case{BattlegroundLayout{}, 2, 2}}) {
        const BattlegroundMode mode{Logic::FightMode::Duel, c.Rows, c.Cols, 1};
        EXPECT_FALSE(BattlegroundView::CheckMode(c.Layout, mode).empty()) << c.Rows << "x" << c.Cols;
        EXPECT_THROW(BattlegroundView(c.Layout, mode), std::invalid_argument);
    }
}

TEST_F(BattlegroundViewTest, TouchesOffTheFieldFindNoCell) {
    BattlegroundView view(BattlegroundLayout::Trapezoid(6, 10, 6, 0), {Logic::FightMode::Duel, 10, 6, 1});
    // Cells 1.2 apart; the corner cell's view position is 0.1 left of its picture.
    const Vector3 corner = view.GetNormalViewPosition(0, 0);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        Vector3 Point;
        bool Found;
    };
    // The border lies half a cell (0.6 across, 0.5 down) beyond the corner cell.
    for (const Case& c : {Case{corner, true}, Case{{corner.X - 0.45f, corner.Y, 0}, true},
                          Case{{corner.X - 0.55f, corner.Y, 0}, false}, Case{{corner.X, corner.Y - 0.45f, 0}, true},
                          Case{{corner.X, corner.Y - 0.55f, 0}, false}, Case{{1e30f, 1e30f, 0}, false},
                          Case{{nan, nan, 0}, false}}) {
        // The view position is already 0.1 left of the picture, so the left border is 0.6 - 0.1 =
        // 0.5 away from it. That puts 0.45 inside and 0.55 outside.
        EXPECT_EQ(view.GetCoords(c.Point).HasValue, c.Found) << c.Point.X << "," << c.Point.Y;
    }
}

TEST_F(BattlegroundViewTest, EqualDistancesGoToTheCellVisitedFirst) {
    auto layout = BattlegroundLayout::Trapezoid(6, 10, 5, 0);
    // Without distortion and offset the mapping adds no uneven depth or shift, so the midpoints
    // below are equally far from both cells.
    layout.VerticalDistortion = 0;
    layout.LogicFieldOffset = {0, 0};
    BattlegroundView view(layout, {Logic::FightMode::Duel, 10, 6, 1});
    const Vector3 a = view.GetNormalViewPosition(2, 2);
    const Vector3 b = view.GetNormalViewPosition(2, 3);
    const Vector3 c = view.GetNormalViewPosition(3, 2);
    // GetCoords replaces its best cell only for a strictly smaller distance and walks row by row,
    // so (2, 2) is kept over both (2, 3) and (3, 2).
    EXPECT_EQ(view.GetCoords({(a.X + b.X) / 2, a.Y, 0}), Logic::Coords(2, 2));
    EXPECT_EQ(view.GetCoords({a.X, (a.Y + c.Y) / 2, 0}), Logic::Coords(2, 2));
}

TEST_F(BattlegroundViewTest, TheCameraFitsTheWidthOfNarrowScreensAndTheHeightOfWideOnes) {
    BattlegroundView view(BattlegroundLayout::Trapezoid(), Duel());
    struct Case {
        float Width;
        float Height;
        bool Fitted;
        CameraMode Mode;
        float Size;
    };
    // The corners span 6 by 10; paddings 2.33 above, 3.32 below.
    for (const Case& c : {Case{750, 1334, true, CameraMode::FixedWidth, 6 * 1334.0f / 750 * 0.5f},
                          Case{751, 1334, true, CameraMode::FixedHeight, 3.32f + 5 + 2.33f},
                          Case{1080, 1920, true, CameraMode::FixedHeight, 3.32f + 5 + 2.33f},
                          Case{0, 1334, false, CameraMode::FixedHeight, 5}, Case{750, 0, false, CameraMode::FixedHeight, 5}}) {
        // The camera is new for each case, but the view is shared. The last two cases therefore
        // expect the untouched default size together with the FixedHeight mode left by the case
        // before them, so their order matters.
        CameraState camera;
        EXPECT_EQ(view.UpdateCamera(c.Width, c.Height, camera), c.Fitted) << c.Width;
        EXPECT_EQ(view.Mode, c.Mode) << c.Width;
        EXPECT_NEAR(camera.OrthographicSize, c.Size, 1e-4f) << c.Width;
        if (c.Fitted) {
            EXPECT_NEAR(camera.Position.Y, 4.5f + 2.33f - 3.32f, 1e-4f);
            EXPECT_EQ(camera.ScreenWidth, c.Width);
            EXPECT_EQ(camera.ScreenHeight, c.Height);
        }
    }
}

TEST_F(BattlegroundViewTest, HighlightsColourOwnCellsAndClearingSparesTheOpponentsHalf) {
    BattlegroundView view(BattlegroundLayout::Trapezoid(), Duel());
    view.HighlightCell({1, 1}, HighlightType::Hero);
    // Row 6 is in the upper half of 8 rows. Clearing covers rows 0 to 3, which is why this
    // highlight survives and the one in row 1 does not.
    view.HighlightCell({6, 2}, HighlightType::Hint);
    view.HighlightCell({20, 20}, HighlightType::Buff);  // off the field: nothing
    EXPECT_FLOAT_EQ(view.CellAt({1, 1})->Material.FillPhase, 1.0f);
    EXPECT_EQ(view.CellAt({6, 2})->Material.FillColor, BattlegroundLayout{}.ColorHint);
    EXPECT_THROW(view.HighlightCell({1, 1}, static_cast<HighlightType>(3)), std::out_of_range);
    view.ClearCellColors();
    EXPECT_FLOAT_EQ(view.CellAt({1, 1})->Material.FillPhase, 0.0f);
    EXPECT_FLOAT_EQ(view.CellAt({6, 2})->Material.FillPhase, 1.0f);
}

TEST_F(BattlegroundViewTest, ADrawKillsBothNexusesAndTheResetBringsBothBack) {
    BattlegroundView view(BattlegroundLayout::Trapezoid(), Duel());
    view.OnAnimationEvent("ShowNexuses");
    EXPECT_TRUE(view.LockedArea);
    view.OnRoundFinished(false, false);
    view.ResetNexuses();
    for (const NexusView* nexus : {&view.NexusTop, &view.NexusBottom}) {
        // Without a skeleton each clip counts as 0 seconds, so the whole chain has already run by
        // the time it is compared.
        EXPECT_EQ(nexus->Played, (std::vector<std::string>{"appear", "idle", "die", "appear", "idle"}));
    }
    view.OnRoundFinished(true, false);  // the own side won: only the top one dies
    view.ResetNexuses();
    // The top nexus adds die, appear and idle to its 5 entries. The bottom one adds nothing,
    // because the first reset cleared its flag.
    EXPECT_EQ(view.NexusTop.Played.size(), 8u);
    EXPECT_EQ(view.NexusBottom.Played.size(), 5u);
}

TEST_F(BattlegroundViewTest, ThePingFlashesThenSounds) {
    BattlegroundView view(BattlegroundLayout::Trapezoid(), Duel());
    int pings = 0;
    auto subscription = Modules::Streams::Core::Streams::Subscribe<std::any>(
        BattleSoundEvent::PingEffect, [&](const std::any&) { ++pings; });
    view.ShowPingEffect({2, 2});
    World.Frames(30);  // past the second step's peak
    // After the peak at 0.5 seconds the phase falls by about 1.47 per second, so the tolerance of
    // 0.05 allows roughly 0.03 seconds past it.
    EXPECT_NEAR(view.CellAt({2, 2})->Material.FillPhase, 0.7411765f, 0.05f);
    EXPECT_EQ(pings, 0);
    World.Frames(70);
    // The sound is raised only after the last step has brought the phase back to exactly 0.
    EXPECT_FLOAT_EQ(view.CellAt({2, 2})->Material.FillPhase, 0.0f);
    EXPECT_EQ(pings, 1);
}

TEST_F(BattlegroundViewTest, DegenerateRowsKeepTheMappingFinite) {
    // Every picture of row 0 on one spot: the row has no width to divide by.
    auto layout = BattlegroundLayout::Trapezoid(6, 10);
    // Designer row 8 is logic row 0 in this mode. With its pictures all at x 0, both the row width
    // and the slot width become 0, and the mapping has to fall back on Ratio's zero result.
    for (auto& column : layout.Cells) column[8] = Vector3{0, 1, 0};
    BattlegroundView view(layout, Duel());
    for (std::int32_t row = 0; row < 8; ++row) {
        const Vector3 p = view.GetInvertViewPosition(row, 0);
        EXPECT_TRUE(std::isfinite(p.X) && std::isfinite(p.Y)) << row;
    }
    EXPECT_FALSE(view.GetCoordsByLogic({5, 5, 0}).HasValue);  // slot width 0: no cell, no overflow
}

}  // namespace
}  // namespace ORV::Battle::Views
