// Cells of a tutorial placement on the 5 x 8 field and on the laid-out fields of the battle
// settings: which grid cell a marked cell names, from either half, and the way back.

#include "data/tutorial/place_info.h"

#include <gtest/gtest.h>

#include "core/facts/db.h"
#include "data/facts/battle_settings.h"
#include "platform/log/log_capture.h"

namespace ORV::Data {
namespace {

using Battle::Logic::Coords;
using Battle::Logic::FightMode;

class PlaceInfoTest : public testing::Test {
protected:
    void TearDown() override { Facts::DB::ResetForTests(); }

    // A database whose battle settings lay out only the given mode.
    void LayOut(FightMode mode, int cols, int rows) {
        auto db = Facts::DB::Create();
        auto settings = std::make_shared<BattleSettings>();
        settings->FightModeInfos.push_back({mode, rows, cols, 1.0F});
        db->Facts.push_back(settings);
    }

    Platform::LogCapture Log;
};

TEST_F(PlaceInfoTest, MarkedCellsReadAsTheCellOfTheirHalfOnTheDefaultField) {
    struct Case {
        bool Opponent;
        int Column, J;  // the marked cell of the grid
        int Row, Col;   // the cell it names
    } cases[] = {
        {false, 0, 0, 3, 0},  // j counts from the half's far edge
        {false, 0, 3, 0, 0},
        {false, 2, 1, 2, 2},
        {false, 4, 3, 0, 4},
        {true, 0, 0, 0, 4},  // the opponent's half seen from its own side
        {true, 0, 3, 3, 4},
        {true, 2, 1, 1, 2},
        {true, 4, 3, 3, 0},
    };
    for (const Case& c : cases) {
        PlaceInfo place(FightMode::Duel);
        ASSERT_EQ(place.Cells.size(), 5u);
        ASSERT_EQ(place.Cells[0].size(), 4u);
        place.IsOpponentField = c.Opponent;
        place.Cells[static_cast<std::size_t>(c.Column)][static_cast<std::size_t>(c.J)] = true;
        EXPECT_EQ(place.Coords(), Coords(c.Row, c.Col)) << c.Opponent << " " << c.Column << "," << c.J;
    }
    EXPECT_TRUE(Log.Texts().empty()) << "no database: the 5 x 8 field without a word";
}

TEST_F(PlaceInfoTest, TheFirstMarkedCellWinsColumnsFirst) {
    PlaceInfo place(FightMode::Duel);
    place.Cells[3][0] = true;
    place.Cells[1][3] = true;
    place.Cells[1][2] = true;
    EXPECT_EQ(place.Coords(), Coords(1, 1));
}

TEST_F(PlaceInfoTest, NothingMarkedIsNoCell) {
    PlaceInfo place(FightMode::Duel);
    EXPECT_FALSE(place.Coords().HasValue);
    place.Cells.clear();
    EXPECT_FALSE(place.Coords().HasValue);
}

TEST_F(PlaceInfoTest, WritingACellMarksItOnItsHalf) {
    struct Case {
        int Row, Col;
        bool Opponent;
        int Column, J;  // the marked cell; -1: none
    } cases[] = {
        {0, 0, false, 0, 3}, {3, 4, false, 4, 0}, {4, 1, true, 1, 3}, {7, 2, true, 2, 0}, {2, 5, false, -1, -1},
        {9, 0, true, -1, -1},
    };
    for (const Case& c : cases) {
        PlaceInfo place(FightMode::Duel);
        place.Cells[0][0] = true;  // replaced by a fresh grid
        place.SetCoords(Coords(c.Row, c.Col));
        EXPECT_EQ(place.IsOpponentField, c.Opponent) << c.Row << "," << c.Col;
        int marked = 0;
        for (std::size_t x = 0; x < place.Cells.size(); ++x) {
            for (std::size_t j = 0; j < place.Cells[x].size(); ++j) {
                if (!place.Cells[x][j]) continue;
                ++marked;
                EXPECT_EQ(static_cast<int>(x), c.Column);
                EXPECT_EQ(static_cast<int>(j), c.J);
            }
        }
        EXPECT_EQ(marked, c.Column < 0 ? 0 : 1) << c.Row << "," << c.Col;
    }
    // A low row leaves the flag as it was.
    PlaceInfo place(FightMode::Duel);
    place.IsOpponentField = true;
    place.SetCoords(Coords(1, 1));
    EXPECT_TRUE(place.IsOpponentField);
}

TEST_F(PlaceInfoTest, TheFieldComesFromTheBattleSettingsOfTheMode) {
    LayOut(FightMode::Coop, 7, 10);
    PlaceInfo coop(FightMode::Coop);
    EXPECT_EQ(coop.GetFieldSize(), (FieldSize{7, 10}));
    ASSERT_EQ(coop.Cells.size(), 7u);
    EXPECT_EQ(coop.Cells[0].size(), 5u);
    coop.IsOpponentField = true;
    coop.Cells[0][0] = true;
    EXPECT_EQ(coop.Coords(), Coords(0, 6));
    EXPECT_TRUE(Log.Texts().empty());
}

TEST_F(PlaceInfoTest, AModeWithoutALayoutWarnsAndUsesTheDefaultField) {
    LayOut(FightMode::Coop, 7, 10);
    PlaceInfo duel(FightMode::Duel);
    EXPECT_EQ(duel.GetFieldSize(), PlaceInfo::DEFAULT_FIELD_SIZE);
    EXPECT_EQ(duel.Cells.size(), 5u);
    ASSERT_FALSE(Log.Texts(Platform::LogLevel::Warning).empty());
    EXPECT_EQ(Log.Texts(Platform::LogLevel::Warning)[0], "#tutor# No FightModeInfo for Duel, the placement uses a 5 x 8 field");
}

TEST_F(PlaceInfoTest, AnEmptyDatabaseCountsAsNone) {
    Facts::DB::Create();
    EXPECT_EQ(PlaceInfo(FightMode::Coop).GetFieldSize(), (FieldSize{5, 8}));
    EXPECT_TRUE(Log.Texts().empty());
}

}  // namespace
}  // namespace ORV::Data
