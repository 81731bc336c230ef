#include "battle/grid/slot_manager.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "battle/grid/testing/grid_fakes.h"
#include "battle/logic/testing/battle_fixtures.h"
#include "data/tables/cards.h"

namespace ORV::Battle::Grid {
namespace {

using Logic::Coords;
using Logic::Team;

std::shared_ptr<ServerData::Cards> MakeCard(std::int32_t id, std::vector<std::pair<int, int>> buffs,
                                            std::vector<int> lines = {}) {
    return Testing::MakeSquadCard(id, std::move(buffs), std::move(lines));
}

class SlotManagerTest : public ::testing::Test {
protected:
    SlotManagerTest()
        : _context(Testing::SampleRules(), _clock), _view({6, 8}, {0, 0, 0}, 1.0f, 1.0f) {
        _context.Fill(Testing::SampleFill(Logic::FightMode::Duel, 1));
        SetSelf(Team::Blue);
        _cards = {MakeCard(1, {{0, 1}, {1, 0}}), MakeCard(2, {{0, 1}}), MakeCard(3, {}, {1, 2})};
        _slots = std::make_unique<SlotManager>(
            _context, _view, _pool,
            [this](const std::function<void(const Coords&)>& each) {
                for (const auto& mob : _mobs) each(mob);
            },
            [this](std::int32_t id) -> const ServerData::Cards* {
                for (const auto& card : _cards) {
                    if (card->Id == id) return card.get();
                }
                return nullptr;
            });
    }
    void SetSelf(Team team) { _context.SetSeats({{1, team, 0, 1, 0}, {2, team == Team::Blue ? Team::Red : Team::Blue, 0, 1, 0}}, 1); }
    SquadUnit& Add(std::int32_t card, Coords cell) {
        SquadUnitConf conf;
        conf.UniqId = static_cast<std::int32_t>(_units.size()) + 1;
        conf.Card = _cards[static_cast<std::size_t>(card - 1)].get();
        conf.BaseHp = 100;
        _units.push_back(std::make_unique<SquadUnit>(conf, std::make_shared<Testing::FakeUnitView>()));
        _units.back()->SetCoords(cell);
        return *_units.back();
    }
    std::vector<SquadUnit*> Squad() {
        std::vector<SquadUnit*> out;
        for (auto& unit : _units) out.push_back(unit.get());
        return out;
    }

    Testing::ManualBattleClock _clock;
    Logic::BattleContext _context;
    NumericBattleground _view;
    Testing::FakeIndicatorPool _pool;
    std::vector<Coords> _mobs;
    std::vector<std::shared_ptr<ServerData::Cards>> _cards;
    std::unique_ptr<SlotManager> _slots;
    std::vector<std::unique_ptr<SquadUnit>> _units;
};

TEST_F(SlotManagerTest, TwoBuffAreasOnOneCellAddUp) {
    auto& a = Add(1, Coords(0, 0));  // buffs (1, 0) and (0, 1)
    Add(2, Coords(0, 1));            // buffs (1, 1)
    auto& target = Add(2, Coords(1, 1));
    (void)a;
    _slots->UpdateSlots(Squad());
    EXPECT_EQ(_slots->Slots.At(1, 1).BuffCount, 1);
    EXPECT_EQ(_slots->Slots.At(1, 0).BuffCount, 1);
    auto& b = Add(1, Coords(1, 0));  // buffs (2, 0) and (1, 1)
    (void)b;
    _slots->UpdateSlots(Squad());
    EXPECT_EQ(_slots->Slots.At(1, 1).BuffCount, 2);
    EXPECT_EQ(target.BuffFactor, 1.5f);
    EXPECT_EQ(target.BuffCount, 2);
    EXPECT_EQ(static_cast<Testing::FakeUnitView&>(*target.View).ShownCount, 0);
    EXPECT_EQ(target.MaxHp(), 150);
}

TEST_F(SlotManagerTest, PreviewOverAnOccupiedCellAddsNothing) {
    Add(2, Coords(0, 0));
    auto& preview = Add(1, Coords(0, 0));
    preview.IsPreview = true;
    _slots->UpdateSlots(Squad());
    EXPECT_EQ(_slots->Slots.At(0, 0).CardId, 2);
    EXPECT_EQ(_slots->Slots.At(0, 1).BuffCount, 0);
    EXPECT_EQ(_slots->Slots.At(1, 0).BuffCount, 1);  // the occupant's own buff
}

TEST_F(SlotManagerTest, BuffsOffTheHalfAddNothingAndMobCellsShowNoIndicator) {
    Add(1, Coords(3, 5));  // buffs (4, 5) and (3, 6): both off the own half
    _slots->UpdateSlots(Squad());
    EXPECT_EQ(_pool.Shown(), 0u);
    _units.clear();
    // assign, not a braced list: g++ 12 at -O3 takes the list's temporary for uninitialized.
    _mobs.assign(1, Coords(1, 0));
    Add(1, Coords(0, 0));
    _slots->UpdateSlots(Squad());
    EXPECT_EQ(_pool.Shown(), 1u);  // (0, 1) only; (1, 0) holds a mob
    EXPECT_EQ(_slots->Slots.At(0, 1).Indicator->Count(), 1);
}

TEST_F(SlotManagerTest, NewUnitTakesItsPreferredLineElseARandomFreeCell) {
    Platform::Random::Generator placement(5);
    const auto cell = _slots->GetNewUnitCoords(*_cards[2], placement);
    EXPECT_EQ(cell.Row, 3);  // line 1 is the front row of the own half
    for (int col = 0; col < 6; ++col) Add(2, Coords(3, col));
    _slots->UpdateSlots(Squad());
    EXPECT_EQ(_slots->GetNewUnitCoords(*_cards[2], placement).Row, 2);  // the next preference
    _mobs.assign(1, Coords(0, 0));
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 6; ++col) {
            if (row != 0 || col != 0) Add(2, Coords(row, col));
        }
    }
    _slots->UpdateSlots(Squad());
    EXPECT_FALSE(_slots->HasEmptySlot());
    EXPECT_FALSE(_slots->GetNewUnitCoords(*_cards[2], placement).HasValue);
}

TEST_F(SlotManagerTest, LogicCellOfAMobIsUnsetOnBothSides) {
    _mobs.assign(1, Coords(5, 2));
    const auto position = _slots->GetLogicPosition(5, 2);
    EXPECT_FALSE(_slots->GetCoordsByLogic(position).HasValue);
    SetSelf(Team::Red);
    const auto red = _slots->GetCoordsByLogic(position);
    EXPECT_FALSE(red.HasValue);
    EXPECT_EQ(red.Row, 5);
    EXPECT_EQ(red.Col, 2);
    EXPECT_TRUE(_slots->IsBusyByMob(Coords(5, 2).Transpose({6, 8})));
    EXPECT_EQ(_slots->GetCoordsByLogic(_slots->GetLogicPosition(4, 2)), Coords(4, 2));
}

TEST_F(SlotManagerTest, FieldInfoSkipsRecordsOffTheHalfAndUnknownCards) {
    std::vector<Payloads::SquadUnitInfo> squad(3);
    squad[0].CardUnitId = 1;
    squad[0].Coords = Coords(0, 0);
    squad[1].CardUnitId = 1;
    squad[1].Coords = Coords(5, 0);  // the other half
    squad[2].CardUnitId = 77;        // no such card
    squad[2].Coords = Coords(1, 1);
    const auto info = _slots->GetFieldInfo(squad);
    EXPECT_EQ(info.At(0, 0).CardId, 1);
    EXPECT_EQ(info.At(1, 0).BuffCount, 1);
    EXPECT_EQ(info.At(0, 1).BuffFactor, 0.25f);
    EXPECT_EQ(info.At(1, 1).CardId, 0);
}

TEST_F(SlotManagerTest, DraggedUnitHighlightsItsCellsAndSortingFollowsY) {
    auto& unit = Add(1, Coords(0, 0));
    unit.OnDragStart();
    _slots->SetSelectedUnit(&unit);
    _slots->UpdateSlots(Squad());
    ASSERT_EQ(_view.Highlights.size(), 3u);
    EXPECT_EQ(_view.Highlights[2].Type, HighlightType::Hero);
    EXPECT_EQ(_view.Highlights[0].Type, HighlightType::Buff);
    auto& view = static_cast<Testing::FakeUnitView&>(*unit.View);
    view.ViewY = 7;
    _slots->UpdateSortingLayers(Squad());
    EXPECT_EQ(view.Order, SlotManager::ORDER_MIN);
    EXPECT_EQ(_slots->GetCastleViewPosition(true, 2).Y, _view.PlayerCastleLine());
}

}  // namespace
}  // namespace ORV::Battle::Grid
