/*
 * Checks the appear animation and the level-up looks on a real slot manager, with tweens driven
 * frame by frame. Add creates units, UpdateGrid puts them into the slots, and World.Frames moves
 * the fixture's own tween player forward through the ticker. Level-ups are counted per view from
 * the LevelUp cue on the stream, and flashes from the effects in use in the pool. A test has to
 * call UpdateGrid after adding units if it expects the grid to find them.
 */
#include "battle/views/battle_utils.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/grid/slot_manager.h"
#include "battle/grid/testing/grid_fakes.h"
#include "battle/views/testing/view_fixture.h"
#include "battle/views/unit_view.h"
#include "core/events/streams.h"
#include "data/facts/battle_settings.h"
#include "data/tables/cards.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/tween/tween_ticker.h"

namespace ORV::Battle::Views {
namespace {

using Logic::Coords;
using Modules::Streams::Core::Streams;
using Platform::Math::Vector3;

constexpr float Near = 1e-5f;

struct BattleUtilsTest : ::testing::Test {
    Testing::ViewWorld World;
    Platform::Tween::TweenPlayer Tweens;
    // Passes the driver's frames on to Tweens, the fixture's own player, so no tween lands in the
    // shared default one.
    Platform::Tween::TweenTicker Ticker{Tweens};
    Grid::NumericBattleground Field{{6, 8}, {0, 0, 0}, 1.0f, 1.0f};
    Battle::Testing::FakeIndicatorPool Indicators;
    // Buffs the cell in front (one row up); the other card buffs nothing.
    std::shared_ptr<ServerData::Cards> Buffer = Battle::Testing::MakeSquadCard(1, {{0, 1}});
    std::shared_ptr<ServerData::Cards> Plain = Battle::Testing::MakeSquadCard(2, {});
    // Finds cards by the id they were made with. Both cards are declared above, so they exist
    // before the grid and outlive it.
    Grid::SlotManager Slots{World.Context, Field, Indicators, {}, [this](std::int32_t id) -> const ServerData::Cards* {
                                return id == 1 ? Buffer.get() : id == 2 ? Plain.get() : nullptr;
                            }};
    UnitViewTemplate Look{};
    Data::BattleSettings Settings;
    // Held by pointer, so the references that Add returns stay valid while the vector grows.
    std::vector<std::unique_ptr<Grid::SquadUnit>> Units;
    std::map<const Logic::IUnitView*, int> LevelUps;
    Platform::Reactive::CompositeDisposable Subscriptions;

    BattleUtilsTest() {
        World.Driver.AddTickable(Ticker);
        World.Fx.Register("appear-new", -1.0f);
        Settings.FxEnemyAppearNew.Path = "appear-new";
        // A level-up is observed through the cue raised with the view as its payload.
        Streams::Subscribe<Logic::IUnitView*>(BattleSoundEvent::LevelUp, [this](Logic::IUnitView* const& view) {
            ++LevelUps[view];
        }).AddTo(Subscriptions);
    }
    // The driver must let go of the ticker while it still exists; members are destroyed after this
    // body.
    ~BattleUtilsTest() override { World.Driver.RemoveTickable(Ticker); }

    std::shared_ptr<UnitView> MakeView(const ServerData::Cards& card) {
        auto view = std::make_shared<UnitView>(Look, UnitViewDeps{.Context = &World.Context, .Fx = &World.Fx});
        view->Init(card);
        // A full scale of 2 can be told from both the starting 0 and a plain 1.
        view->MaxScale = {2, 2, 2};
        return view;
    }
    // A unit of `card` at `cell`, with a view unless told otherwise.
    Grid::SquadUnit& Add(const std::shared_ptr<ServerData::Cards>& card, Coords cell, bool withView = true) {
        Grid::SquadUnitConf conf;
        conf.UniqId = static_cast<std::int32_t>(Units.size()) + 1;
        conf.Card = card.get();
        conf.BaseHp = 100;
        Units.push_back(std::make_unique<Grid::SquadUnit>(conf, withView ? MakeView(*card) : nullptr));
        Units.back()->SetCoords(cell);
        return *Units.back();
    }
    // The slots keep plain pointers to the units, so this must follow a change to Units before the
    // slots are read again.
    void UpdateGrid() {
        std::vector<Grid::SquadUnit*> squad;
        for (auto& unit : Units) squad.push_back(unit.get());
        Slots.UpdateSlots(squad);
    }
    int LevelUpsOf(const Grid::SquadUnit& unit) {
        // The map is keyed by another interface than the one unit.View points to, hence the cast;
        // a missing view gives null and counts as 0.
        auto it = LevelUps.find(dynamic_cast<const Logic::IUnitView*>(unit.View.get()));
        return unit.View && it != LevelUps.end() ? it->second : 0;
    }
    // For units known to have a UnitView: the reference cast throws std::bad_cast for another
    // kind, and a null view must not be passed.
    static UnitView& ViewOf(const Grid::SquadUnit& unit) { return dynamic_cast<UnitView&>(*unit.View); }
};

TEST_F(BattleUtilsTest, LevelUpPlaysForABuffedUnitAndForNeighboursInItsBuffAreas) {
    struct Case {
        const char* Name;
        std::int32_t BuffCount;
        bool UnitHasView;
        Coords Neighbour;  // unset: none
        int UnitLevelUps;
        int NeighbourLevelUps;
    };
    // The card at (0, 2) buffs one row up, so (1, 2) is in its area and (0, 3) is not. In the last
    // case the buffed unit has no view to show its level-up, yet the neighbour still plays one.
    for (const Case& c : {
             Case{"nothing to show", 0, true, Coords(), 0, 0},
             Case{"buffed unit", 2, true, Coords(), 1, 0},
             Case{"neighbour in the area", 0, true, Coords(1, 2), 0, 1},
             Case{"buffed, with a neighbour", 1, true, Coords(1, 2), 1, 1},
             Case{"neighbour outside the area", 3, true, Coords(0, 3), 1, 0},
             Case{"unit without a view", 2, false, Coords(1, 2), 0, 1},
         }) {
        Units.clear();
        LevelUps.clear();
        Grid::SquadUnit& unit = Add(Buffer, Coords(0, 2), c.UnitHasView);
        Grid::SquadUnit* neighbour = c.Neighbour.HasValue ? &Add(Plain, c.Neighbour) : nullptr;
        UpdateGrid();
        // Set after UpdateGrid, so the count that is read is the case's own.
        unit.BuffCount = c.BuffCount;

        BattleUtils::AnimateLevelUpIfNeed(unit, Slots);

        EXPECT_EQ(LevelUpsOf(unit), c.UnitLevelUps) << c.Name;
        if (neighbour != nullptr) {
            EXPECT_EQ(LevelUpsOf(*neighbour), c.NeighbourLevelUps) << c.Name;
        }
    }
}

TEST_F(BattleUtilsTest, LevelUpOfAUnitOffTheGridSkipsTheAreas) {
    Grid::SquadUnit& unit = Add(Buffer, Coords(0, 2));
    Grid::SquadUnit& neighbour = Add(Plain, Coords(1, 2));
    UpdateGrid();
    // Only the unit's coordinates change; the slots still hold the neighbour, so the silence comes
    // from the check on the unit's cell.
    unit.SetCoords(Coords());
    BattleUtils::AnimateLevelUpIfNeed(unit, Slots);
    EXPECT_EQ(LevelUpsOf(neighbour), 0);
}

TEST_F(BattleUtilsTest, AppearFlashesAtTheCellGrowsPastFullScaleSettlesThenLevelsUp) {
    Grid::SquadUnit& unit = Add(Plain, Coords(2, 3));
    UpdateGrid();
    unit.BuffCount = 1;
    UnitView& view = ViewOf(unit);

    BattleUtils::AnimateSquadUnitAppear(unit, Slots, Settings, Tweens);

    ASSERT_EQ(World.Fx.InUse(), 1u);
    // Zero already, before any frame has run.
    EXPECT_EQ(view.Scale, (Vector3{0, 0, 0}));
    // Frames of 0.05 s: two grow, the settle starts a frame later and takes four.
    World.Frames(1, 0.05);
    EXPECT_GT(view.Scale.X, 0);
    EXPECT_LT(view.Scale.X, 2 * 1.065f);
    World.Frames(1, 0.05);
    EXPECT_NEAR(view.Scale.X, 2 * 1.065f, Near);
    EXPECT_NEAR(view.Scale.Z, 2 * 1.065f, Near);
    // Four frames in, the scale is on its way from 2.13 to 2, too early for the level-up.
    World.Frames(2, 0.05);
    EXPECT_LT(view.Scale.X, 2 * 1.065f);
    EXPECT_GT(view.Scale.X, 2);
    EXPECT_EQ(LevelUpsOf(unit), 0);
    // Seven frames in all: two to grow, one before the settle starts, and 0.1667 / 0.05 = 3.3, so
    // four to settle.
    World.Frames(3, 0.05);
    EXPECT_NEAR(view.Scale.X, 2, Near);
    EXPECT_EQ(LevelUpsOf(unit), 1);
    // More frames must not repeat the level-up.
    World.Frames(10, 0.05);
    EXPECT_EQ(LevelUpsOf(unit), 1);
    EXPECT_EQ(Tweens.Count(), 0);
}

TEST_F(BattleUtilsTest, TheAppearFlashTakesTheCellsViewPositionAtTheViewsFullScale) {
    Grid::SquadUnit& unit = Add(Plain, Coords(2, 3));
    // A place of its own, to tell the view's position from the cell's.
    ViewOf(unit).Position = {40, 40, 0};
    BattleUtils::AnimateSquadUnitAppear(unit, Slots, Settings, Tweens);
    ASSERT_EQ(World.Fx.InUse(), 1u);
    // The pool's first effect of its only template.
    const PooledFx* fx = World.Fx.Get(FxHandle{0, 1});
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->Position, Slots.GetNormalViewPosition(2, 3));
    // The view's current scale is 0 by now; the flash has MaxScale instead.
    EXPECT_EQ(fx->Scale, (Vector3{2, 2, 2}));
}

TEST_F(BattleUtilsTest, AppearOfAUnitWithoutAViewOrThatGoesMidwayShowsNothingMore) {
    enum class What { NoView, ForeignView, ViewDropped, LeftTheGrid };
    struct Case {
        const char* Name;
        What Kind;
        std::size_t Flashes;
    };
    // The first two cases return before the flash; the other two have flashed before the view or
    // the unit goes.
    for (const Case& c : {Case{"no view", What::NoView, 0}, Case{"not a unit view", What::ForeignView, 0},
                          Case{"view dropped midway", What::ViewDropped, 1},
                          Case{"unit left the grid midway", What::LeftTheGrid, 1}}) {
        Units.clear();
        LevelUps.clear();
        // Effects of earlier cases may still be in use, so only the difference counts.
        const std::size_t before = World.Fx.InUse();
        Grid::SquadUnit& unit = Add(Plain, Coords(1, 1), c.Kind != What::NoView);
        if (c.Kind == What::ForeignView) unit.View = std::make_shared<Battle::Testing::FakeUnitView>();
        Grid::SquadUnit& neighbour = Add(Plain, Coords(0, 0));
        UpdateGrid();
        unit.BuffCount = 1;
        // Taken before the view can go; later it serves only as a map key and is not dereferenced.
        const Logic::IUnitView* shown = dynamic_cast<const Logic::IUnitView*>(unit.View.get());

        BattleUtils::AnimateSquadUnitAppear(unit, Slots, Settings, Tweens);
        EXPECT_EQ(World.Fx.InUse() - before, c.Flashes) << c.Name;
        World.Frames(1, 0.05);
        if (c.Kind == What::ViewDropped) unit.View.reset();
        if (c.Kind == What::LeftTheGrid) {
            // The tested unit was added first, so it is at the front. UpdateGrid must follow, as a
            // slot still points to the destroyed unit.
            Units.erase(Units.begin());
            UpdateGrid();
        }
        // 20 * 0.05 = 1 s outlasts the whole 0.1 + 0.1667 s animation, so a late level-up would
        // show.
        World.Frames(20, 0.05);

        EXPECT_EQ(LevelUps.count(shown), 0u) << c.Name;
        EXPECT_EQ(LevelUpsOf(neighbour), 0) << c.Name;
        EXPECT_EQ(Tweens.Count(), 0) << c.Name;
    }
}

TEST_F(BattleUtilsTest, AnEffectObjectTakesTheViewsPlaceAtItsFullScale) {
    auto view = MakeView(*Plain);
    view->Position = {1, -2, 3};
    // As at the start of an appearance; the effect must still take MaxScale.
    view->Scale = {0, 0, 0};
    auto& fx = Platform::Engine::GameObject::Create("fx").GetTransform();
    BattleUtils::SetUnitPositionAndScale(fx, *view);
    EXPECT_EQ(fx.Position(), (Vector3{1, -2, 3}));
    EXPECT_EQ(fx.LocalScale(), (Vector3{2, 2, 2}));
}

}  // namespace
}  // namespace ORV::Battle::Views
