/*
 * Checks how the mob generator fills the two halves of the field, which cells and kinds it may
 * use, and what it returns when sides are skipped. The fixture owns three special cells with ids
 * 11, 12 and 13; the options hold raw pointers to them, so _cells must outlive the calls.
 * Placement tests go through Generate, while the weighted draw of kinds is tested on its own.
 */
#include "battle/controllers/mobs_manager.h"

#include <gtest/gtest.h>

#include "data/tables/effect_cells.h"
#include "platform/log/log_capture.h"

namespace ORV::Battle::Logic {
namespace {

class MobsManagerTest : public ::testing::Test {
protected:
    MobsManagerTest() {
        for (std::int32_t id : {11, 12, 13}) {
            auto cell = std::make_shared<ServerData::SpecialCells>();
            cell->Id = id;
            _cells.push_back(cell);
        }
        _input.Field = {6, 8};
        _input.CellId = [](const ServerData::SpecialCells& cell) { return cell.Id; };
    }
    // Replaces the kind's whole Conf, so a second call for the same kind would drop the first
    // point.
    void Forbid(std::size_t kind, std::int32_t row, std::int32_t col) {
        auto conf = std::make_shared<ServerData::SpecialCells::ConfStruct>();
        auto point = std::make_shared<ServerData::SpecialCells::ConfStruct::PointInfo>();
        point->Row = row;
        point->Col = col;
        conf->DisableCells1x1.push_back(point);
        _cells[kind]->Conf = conf;
    }
    // Both generators start from fixed seeds on each call, so equal input gives equal mobs.
    std::vector<Payloads::MobData> Generate(const std::vector<PlaceMobInfo>* fixed = nullptr) {
        Platform::Random::Generator shuffle(1), draw(2);
        return MobsManager::GenerateMobsData(_input, fixed, shuffle, draw);
    }

    std::vector<std::shared_ptr<ServerData::SpecialCells>> _cells;
    MobPlacementInput _input;
};

TEST_F(MobsManagerTest, EachSideGetsSpawnCountOfEveryKindBlueFirstRedTransposed) {
    // Two kinds times three mobs make six per side: indexes 0 to 5 lie in rows 0 to 3, indexes 6
    // to 11 beyond them.
    _input.Options = {{{_cells[0].get(), 1}, {_cells[1].get(), 1}}, 2, 3};
    const auto mobs = Generate();
    ASSERT_EQ(mobs.size(), 12u);
    for (std::size_t i = 0; i < 12; ++i) {
        EXPECT_EQ(mobs[i].Coords.Row < 4, i < 6) << i;
    }
    // Generated in the own half, then transposed: never two on one cell.
    for (std::size_t i = 0; i < mobs.size(); ++i) {
        for (std::size_t j = i + 1; j < mobs.size(); ++j) EXPECT_FALSE(mobs[i].Coords == mobs[j].Coords);
    }
}

TEST_F(MobsManagerTest, ForbiddenCellCountsFromTheFrontRow) {
    // A half of 4 x 6 with one kind that may not stand on (3, 2): 23 cells, all taken.
    Forbid(0, 0, 2);
    // One more mob is asked for than there are permitted cells, so placement has to stop at 23.
    // The point's row 0 is the front row, which is row 3 of the half.
    _input.Options = {{{_cells[0].get(), 1}}, 1, 24};
    _input.SkipRed = true;
    const auto mobs = Generate();
    EXPECT_EQ(mobs.size(), 23u);
    for (const auto& mob : mobs) EXPECT_FALSE(mob.Coords == Coords(3, 2));
}

TEST_F(MobsManagerTest, DeveloperSwitchesAndFixedPlacements) {
    _input.Options = {{{_cells[0].get(), 1}}, 1, 2};
    _input.SkipBlue = _input.SkipRed = true;
    EXPECT_TRUE(Generate().empty());
    // The flag asks for transposing: on the 6 by 8 field (0, 0) becomes (7 - 0, 5 - 0) = (7, 5),
    // while (1, 2) stays. Fixed mobs appear although both sides are skipped.
    const std::vector<PlaceMobInfo> fixed = {{Coords(0, 0), true, 11}, {Coords(1, 2), false, 12}};
    const auto mobs = Generate(&fixed);
    ASSERT_EQ(mobs.size(), 2u);
    EXPECT_EQ(mobs[0], Payloads::MobData(Coords(7, 5), 11));
    EXPECT_EQ(mobs[1], Payloads::MobData(Coords(1, 2), 12));
}

TEST_F(MobsManagerTest, KindsDrawnByWeightAndDuplicatesReported) {
    Platform::LogCapture log;
    Platform::Random::Generator draw(9);
    MobOptions options{{{_cells[0].get(), 1}, {_cells[1].get(), 0}, {_cells[2].get(), 3}}, 2, 1};
    auto kinds = MobsManager::GetRandomSpecialCells(options, draw);
    ASSERT_EQ(kinds.size(), 2u);
    EXPECT_NE(kinds[0], kinds[1]);
    for (const auto* kind : kinds) EXPECT_NE(kind, _cells[1].get());  // weight 0 is never drawn
    // Three entries share one cell; the call returns three kinds although two were asked for, and
    // logs the error.
    MobOptions doubles{{{_cells[0].get(), 1}, {_cells[0].get(), 2}, {_cells[0].get(), 1}}, 2, 1};
    EXPECT_EQ(MobsManager::GetRandomSpecialCells(doubles, draw).size(), 3u);
    EXPECT_EQ(log.Texts(Platform::LogLevel::Error), std::vector<std::string>{"Has doubles in SpawnCells."});
}

}  // namespace
}  // namespace ORV::Battle::Logic
