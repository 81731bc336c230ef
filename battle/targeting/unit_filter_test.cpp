/*
 * Tests the unit filter on one fixed field of ten units. A table gives each criterion, alone or
 * combined, together with the ids it must keep in list order. A second test covers appending to a
 * list that is already filled and handles whose unit has been freed. The distance function is
 * checked on its own at the end.
 */
#include "battle/targeting/unit_filter.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "battle/predicates/testing/target_field.h"
#include "data/content/test_amf.h"

namespace ORV::Battle::Logic {
namespace {

using Testing::PlacedUnit;
using Testing::TargetField;

// Builds the cell list through the content loader's own Create, from row and column pairs.
CellList Cells(std::initializer_list<std::pair<int, int>> rowCols) {
    using ORV::Data::Testing::Obj;
    CellList cells;
    for (auto [row, col] : rowCols) cells.push_back(ServerData::CoordsInfo::Create(nullptr, Obj({{"row", row}, {"col", col}})));
    return cells;
}

// Ten units over a 6 x 10 field, ids 1..10 in list order; y is four times the row.
class UnitFilterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Six columns by ten rows. The row count is what mirrored cells are computed from, so the
        // expected ids of the mirrored case depend on it.
        Field.Context.FieldSize = {6, 10};
        const ServerData::Cards& building = Field.Card(ServerData::CardType::Building);
        // Units 5 and 7 share this card and the rest have the default one. Unit 3 has no hit
        // points, which lets the table show that the filter keeps the dead.
        const struct {
            Team Side;
            int Row, Col;
            int Hp;
            const ServerData::Cards* Card;
        } placed[] = {{Team::Blue, 0, 0, 100, nullptr},  {Team::Blue, 1, 2, 100, nullptr},
                      {Team::Blue, 2, 2, 0, nullptr},    {Team::Red, 7, 2, 100, nullptr},
                      {Team::Red, 7, 3, 100, &building}, {Team::Red, 9, 5, 100, nullptr},
                      {Team::Mob, 4, 1, 100, &building}, {Team::Blue, 3, 3, 100, nullptr},
                      {Team::Red, 5, 2, 100, nullptr},   {Team::Blue, 2, 4, 100, nullptr}};
        int id = 1;
        for (const auto& p : placed) {
            Field.Add({.Id = id++, .Team = p.Side, .Cell = {p.Row, p.Col}, .Y = 4.0f * p.Row, .Hp = p.Hp, .Card = p.Card});
        }
    }
    std::vector<std::int32_t> Select(const UnitFilterCriteria& criteria) {
        UnitList out;
        UnitFilter(Field.Manager, Field.Context).Filter(out, criteria);
        return TargetField::Ids(out);
    }
    // Maps an id to its list position, id 1 to index 0. This holds because SetUp adds the units in
    // id order; the id must be 1 to 10 and the unit must still exist.
    BattleUnit& Unit(int id) { return *Field.Manager.Get(Field.Manager.Units[static_cast<std::size_t>(id - 1)]); }

    TargetField Field;
};

TEST_F(UnitFilterTest, EachCriterionKeepsListOrder) {
    // No unit stands at (9,9), so that entry adds nothing. The cells name unit 4 before unit 10,
    // but the result order comes from the unit list.
    const CellList cells = Cells({{7, 2}, {2, 4}, {9, 9}});
    const CellList offsets = Cells({{1, 0}, {-1, 0}});
    // Empty lists are passed by address to separate them from an absent list: empty matches
    // nothing, null does not restrict.
    const CellList none;
    const std::vector<std::int32_t> deltas{0, 1};
    const std::vector<std::int32_t> noDeltas;
    // The criteria keep only pointers and spans to these lists, so they are named locals that
    // outlive the table.
    const ServerData::CardType buildings[] = {ServerData::CardType::Building};
    const ServerData::CardType anyOf[] = {ServerData::CardType::Unit, ServerData::CardType::Building};
    const Platform::Math::Vector3 origin{2, 8, 0};  // unit 3's spot
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* Name;
        UnitFilterCriteria Criteria;
        std::vector<std::int32_t> Ids;
    };
    // Limits are hit exactly on purpose. From y = 8, unit 2 in row 1 lies 4 away and stays in, and
    // a far limit of 20 just admits row 7 at y = 28. Unit 8 at row 3, column 3 is 4 away along y
    // but sqrt(1 + 16), about 4.12, in 3-D, so it passes the first near case and not the second.
    // In the 3-D band, units 3 and 10 are too close and units 4, 5 and 6 too far.
    const Case cases[] = {
        {"nothing given keeps all, dead included", {}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"exclude", {.Exclude = &Unit(3)}, {1, 2, 4, 5, 6, 7, 8, 9, 10}},
        {"team", {.Team = Team::Red}, {4, 5, 6, 9}},
        {"mob team", {.Team = Team::Mob}, {7}},
        {"card type", {.CardTypes = buildings}, {5, 7}},
        {"several card types", {.CardTypes = anyOf}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"absolute cells", {.Cells = &cells}, {4, 10}},
        {"empty cell list matches nothing", {.Cells = &none}, {}},
        // (4,1)+(1,0) = (5,1), mirrored to row 10-1-5 = 4; (4,1)+(-1,0) = (3,1), mirrored to row 6.
        {"offset cells mirrored", {.AbsoluteCoords = Coords{4, 1}, .Mirror = true, .Cells = &offsets}, {7}},
        {"offset cells", {.AbsoluteCoords = Coords{6, 2}, .Mirror = false, .Cells = &offsets}, {4, 9}},
        {"offset outside the field", {.AbsoluteCoords = Coords{20, 20}, .Cells = &offsets}, {}},
        {"column", {.Col = 2}, {2, 3, 4, 9}},
        {"column with deltas", {.Col = 2, .DeltaCols = &deltas}, {2, 3, 4, 5, 8, 9}},
        {"column with empty deltas", {.Col = 2, .DeltaCols = &noDeltas}, {}},
        {"row", {.Row = 7}, {4, 5}},
        {"row with deltas", {.Row = 2, .DeltaRows = &deltas}, {3, 8, 10}},
        {"deltas without column are unused", {.DeltaCols = &deltas}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"near along y, bounds inclusive", {.LogicPositionY = 8, .NearTo = 4}, {2, 3, 8, 10}},
        {"far along y, bound inclusive", {.LogicPositionY = 8, .FarFrom = 20}, {4, 5, 6}},
        {"near along y ignores far", {.LogicPositionY = 8, .NearTo = 4, .FarFrom = 100}, {2, 3, 8, 10}},
        {"near in 3-D", {.LogicPosition = origin, .NearTo = 4}, {2, 3, 10}},
        {"far in 3-D", {.LogicPosition = origin, .FarFrom = 12}, {4, 5, 6, 9}},
        {"3-D band", {.LogicPosition = origin, .NearTo = 16, .FarFrom = 4}, {1, 2, 7, 8, 9}},
        {"infinite far keeps none", {.LogicPosition = origin, .FarFrom = inf}, {}},
        {"limits without a position do not restrict", {.NearTo = 0}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"criteria combine", {.Team = Team::Blue, .Col = 2, .DeltaCols = &deltas, .Row = 2}, {3}},
    };
    for (const auto& c : cases) EXPECT_EQ(Select(c.Criteria), c.Ids) << c.Name;
}

TEST_F(UnitFilterTest, AppendsWithoutClearingAndSkipsStaleHandles) {
    UnitList out{&Unit(5)};
    const UnitHandle gone = Field.Manager.Units[0];
    // Frees unit 1 but leaves its handle in the manager's list, which is the stale state the
    // filter has to skip.
    Field.Manager.Arena.Free(gone);
    // Unit 1 was the only one in row 0, so nothing is added and the list still holds just unit 5.
    UnitFilter(Field.Manager, Field.Context).Filter(out, {.Row = 0, .DeltaRows = nullptr});
    EXPECT_EQ(TargetField::Ids(out), (std::vector<std::int32_t>{5}));
    // Unit 5 is Red and appears a second time: the filter does not look for duplicates in what the
    // list already holds.
    UnitFilter(Field.Manager, Field.Context).Filter(out, {.Team = Team::Red});
    EXPECT_EQ(TargetField::Ids(out), (std::vector<std::int32_t>{5, 4, 5, 6, 9}));
}

TEST(LogicDistanceTest, IsTheThreeDimensionalDistance) {
    // 9 + 16 + 144 = 169, whose root is exactly 13 in float, so plain equality can be used.
    EXPECT_EQ(LogicDistance({3, 4, 12}, {0, 0, 0}), 13.0f);
    EXPECT_EQ(LogicDistance({1, 1, 1}, {1, 1, 1}), 0.0f);
}

}  // namespace
}  // namespace ORV::Battle::Logic
