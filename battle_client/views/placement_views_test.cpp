/*
 * Checks the pooling, tweening and effect warm-up of the placement views on a hand-stepped world
 * with a real slot manager. PlacementViewsWorld wires up cards, settings and a tween ticker run by
 * the world's driver, so tweens advance only when a test runs frames. Its Unit helper goes through
 * Take and Place as a purchase does, and its destructor gives the views back. The fixture tests
 * never raise TeamsReady, so their pools start empty; the last test raises it and builds a
 * separate world for each deck.
 */
#include "battle_client/views/placement_views.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/controllers/battle_manager.h"
#include "battle/grid/slot_manager.h"
#include "battle/grid/testing/grid_fakes.h"
#include "battle/players/player.h"
#include "battle/views/fx_pool.h"
#include "battle/views/testing/view_fixture.h"
#include "battle/views/unit_view.h"
#include "core/events/streams.h"
#include "data/facts/battle_settings.h"
#include "data/tables/cards.h"
#include "platform/context/fresh_context_per_test.h"
#include "platform/tween/tween_ticker.h"

namespace ORV::Battle::Views {
namespace {

// Initializing this constant runs the installation during program start; the value itself is not
// read.
[[maybe_unused]] const bool installed = Platform::Testing::InstallFreshContextPerTest();

using Logic::Coords;
using Modules::Streams::Core::Streams;
using Platform::Math::Vector3;

constexpr float Frame = 1.0F / 60.0F;

// The placement's views over a duel's grid: cards 1 to 4 have view templates (card 4's prefab is
// empty), card 5 has none; the effects in the world's pool, the tweens stepped by its frames.
struct PlacementViewsWorld {
    // Declaration order matters: Slots refers to the context, field and indicators above it, and
    // Views to Slots, Manager, Settings and Tweens. Destruction runs in reverse, so the views'
    // destructor still finds a live tween player.
    Testing::ViewWorld World;
    Platform::Tween::TweenPlayer Tweens;
    Platform::Tween::TweenTicker Ticker{Tweens};
    Grid::NumericBattleground Field{World.Context.FieldSize, {0, 0, 0}, 1.0F, 1.0F};
    Battle::Testing::FakeIndicatorPool Indicators;
    std::vector<std::shared_ptr<ServerData::Cards>> Cards;
    Grid::SlotManager Slots{World.Context, Field, Indicators, {}, [this](std::int32_t id) { return CardOf(id); }};
    Logic::BattleManager Manager;
    Data::BattleSettings Settings;
    UnitViewTemplate Look{};
    std::unique_ptr<PlacementViews> Views;
    // Held by pointer, so the references Unit returns and the raw pointers in Manager.Squad stay
    // valid while the vector grows.
    std::vector<std::unique_ptr<Grid::SquadUnit>> Units;
    std::vector<const Logic::IUnitView*> Created;
    Platform::Reactive::CompositeDisposable Subscriptions;

    PlacementViewsWorld() {
        for (std::int32_t id = 1; id <= 5; ++id) {
            Cards.push_back(Battle::Testing::MakeSquadCard(id, {}));
            // Card 3 gets "units/unit3". Card 4 has a look but no prefab and card 5 a prefab but
            // no look, which covers both reasons for the preload to skip a known card.
            Cards.back()->Prefab = id == 4 ? "" : "units/unit" + std::to_string(id);
        }
        // Three of the nine links that WarmUpEffects walks get a path; the others stay empty and
        // are skipped.
        Settings.FxEnemyAppearNew.Path = "appear-new";
        Settings.DamageEffectPrefab.Path = "damage";
        Settings.PingEffectPrefab.Path = "ping";
        PlacementViewsDeps deps{Slots};
        deps.Context = &World.Context;
        deps.Settings = &Settings;
        deps.Manager = &Manager;
        deps.Cards = [this](std::int32_t id) { return CardOf(id); };
        deps.Views.Fx = &World.Fx;
        deps.Views.Tweens = &Tweens;
        deps.Views.Looks = [this](const ServerData::Cards& card) -> const UnitViewTemplate* {
            return card.Id == 5 ? nullptr : &Look;
        };
        Views = std::make_unique<PlacementViews>(std::move(deps));
        World.Driver.AddTickable(Ticker);
        Views->Initialize();
        Subscriptions.Add(Streams::Subscribe<Logic::IUnitView*>(
            BattleSoundEvent::Create, [this](Logic::IUnitView* const& view) { Created.push_back(view); }));
    }
    ~PlacementViewsWorld() {
        // Released while the views object and the units both still exist; this also stops tweens
        // that point at the units.
        for (const auto& unit : Units) Views->Release(*unit);
        // Ticker is destroyed before World, so the driver has to let go of it here or it would
        // keep a dangling reference.
        World.Driver.RemoveTickable(Ticker);
    }

    const ServerData::Cards* CardOf(std::int32_t id) const {
        // Ids start at 1: id 1 reads index 0 and id 5 index 4, while 0 or 6 gives null.
        return id >= 1 && id <= static_cast<std::int32_t>(Cards.size()) ? Cards[id - 1].get() : nullptr;
    }
    // A unit of the card on the grid, shown as the placement shows a bought one.
    Grid::SquadUnit& Unit(std::int32_t card, Coords cell) {
        Grid::ScreenCardInfo info;
        info.Card = CardOf(card);
        // The unique id follows from the card, so card 2 gives 102, and two units of one card
        // share an id.
        info.ShopCard = {100 + card, card, 0};
        Grid::SquadUnitConf conf;
        conf.UniqId = 100 + card;
        conf.Card = info.Card;
        // For card 5 Take returns null: the unit is built without a view and the Place below does
        // nothing.
        Units.push_back(std::make_unique<Grid::SquadUnit>(conf, Views->Take(info)));
        Grid::SquadUnit& unit = *Units.back();
        unit.SetCoords(cell);
        Views->Place(unit, Position(cell));
        Manager.Squad.push_back(&unit);
        Slots.UpdateSlots(Manager.Squad);
        return unit;
    }
    static UnitView* ViewOf(const Grid::SquadUnit& unit) { return dynamic_cast<UnitView*>(unit.View.get()); }
    Vector3 Position(Coords cell) const { return Slots.GetNormalViewPosition(cell.Row, cell.Col); }
    // The cast drops the fraction, so a quotient just under 30 becomes 29; the added frame keeps
    // the run from ending short.
    void Seconds(float seconds) { World.Frames(static_cast<int>(seconds / Frame) + 1, Frame); }
};

struct PlacementViewsTest : ::testing::Test, PlacementViewsWorld {};

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.X, expected.X, 1e-4F);
    EXPECT_NEAR(actual.Y, expected.Y, 1e-4F);
    EXPECT_NEAR(actual.Z, expected.Z, 1e-4F);
}

TEST_F(PlacementViewsTest, TheBattlesEffectsAreWarmedUpOnceEachAndGivenBack) {
    for (const char* name : {"appear-new", "damage", "ping"}) EXPECT_TRUE(World.Fx.Has(name)) << name;
    // The links the designer left empty name nothing to warm up.
    EXPECT_FALSE(World.Fx.Has(""));
    EXPECT_EQ(World.Fx.InUse(), 0U);
    EXPECT_EQ(World.Fx.Taken(), 3U);
}

TEST_F(PlacementViewsTest, AViewIsTakenAtRestSeenFromBehindForItsCard) {
    Grid::SquadUnit& unit = Unit(2, Coords(1, 2));
    UnitView* view = ViewOf(unit);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Card, CardOf(2));
    EXPECT_EQ(view->UniqId, 102);
    EXPECT_EQ(view->MainAnimation, &view->Back) << "own units are seen from behind";
    EXPECT_EQ(view->MergeLevel, 0);
    ExpectNear(view->Scale, view->MaxScale);
    ExpectNear(view->Position, Position(Coords(1, 2)));
    EXPECT_EQ(Views->InUse(), 1U);
}

TEST_F(PlacementViewsTest, ABoughtUnitAppearsWithItsFlashItsScaleInAndItsCreationSound) {
    Grid::SquadUnit& unit = Unit(1, Coords(1, 2));
    UnitView* view = ViewOf(unit);
    ASSERT_NE(view, nullptr);
    Views->Appear(unit);
    EXPECT_EQ(World.Fx.InUse(), 1U) << "the appear flash";
    // The sound event arrives within Appear itself, before any frame has run.
    EXPECT_EQ(Created, (std::vector<const Logic::IUnitView*>{view}));
    // Two frames are enough to leave zero scale and too few to reach full size.
    World.Frames(2, Frame);
    EXPECT_GT(view->Scale.X, 0.0F);
    EXPECT_LT(view->Scale.X, view->MaxScale.X) << "growing in";
    Seconds(0.5F);
    ExpectNear(view->Scale, view->MaxScale);
}

TEST_F(PlacementViewsTest, MovesAndScalesTweenOrLandAtOnceAndAPlacementStopsAMove) {
    Grid::SquadUnit& unit = Unit(1, Coords(0, 0));
    UnitView* view = ViewOf(unit);
    ASSERT_NE(view, nullptr);
    // A move keeps the view's drawing order in step with its height: the front row is drawn above.
    // Its promise settles once the view stands on the cell, at once for a move without time.
    auto moved = Views->MoveTo(unit, Position(Coords(2, 0)), 0.2F);
    // About half of the 0.2 seconds, so the view is caught between the rows; Y grows with the row
    // number.
    Seconds(0.1F);
    EXPECT_GT(view->Position.Y, Position(Coords(0, 0)).Y);
    EXPECT_LT(view->Position.Y, Position(Coords(2, 0)).Y);
    EXPECT_TRUE(moved.IsPending());
    Seconds(0.2F);
    ExpectNear(view->Position, Position(Coords(2, 0)));
    EXPECT_TRUE(moved.IsResolved());
    // Saved at row 2, before the jump to row 0 changes the order, so that the two rows can be
    // compared below.
    const std::int32_t back = view->Front.Renderer.SortingOrder;
    // With zero seconds the promise is already resolved on return, with no frame in between.
    EXPECT_TRUE(Views->MoveTo(unit, Position(Coords(0, 0)), 0).IsResolved());
    EXPECT_EQ(view->Front.Renderer.SortingOrder, Grid::SlotManager::ORDER_MAX);
    EXPECT_LT(back, Grid::SlotManager::ORDER_MAX);

    // A move that another replaces, or that a placement stops, never settles.
    auto replaced = Views->MoveTo(unit, Position(Coords(2, 2)), 0.2F);
    // Starting this move kills the first one's tween, and the placement then kills this one's.
    // Neither reaches its completion callback, which is where a timed move resolves.
    auto stopped = Views->MoveTo(unit, Position(Coords(2, 1)), 0.2F);
    Views->Place(unit, Position(Coords(1, 1)));
    // Longer than either 0.2 second move, so a tween that survived would have carried the view off
    // cell (1, 1).
    Seconds(0.3F);
    ExpectNear(view->Position, Position(Coords(1, 1)));
    EXPECT_TRUE(replaced.IsPending());
    EXPECT_TRUE(stopped.IsPending());

    Views->ScaleTo(unit, false, 0.25F);
    Seconds(0.3F);
    ExpectNear(view->Scale, {0, 0, 0});
    Views->ScaleTo(unit, true, 0.25F);
    // The instant hide has to kill the growth just started; otherwise the 0.3 seconds that follow
    // would bring the view to MaxScale.
    Views->ScaleTo(unit, false, 0);
    Seconds(0.3F);
    ExpectNear(view->Scale, {0, 0, 0});
    Views->SetMovableLook(unit, false);
    EXPECT_FALSE(view->IsMovable);
}

TEST_F(PlacementViewsTest, AGivenBackViewServesTheNextUnitOfItsCardAndStopsItsTweens) {
    Grid::SquadUnit& first = Unit(3, Coords(0, 0));
    // Weak on purpose: a shared pointer here would keep the count above one, so the view would
    // still count as in use and the next unit would get another.
    std::weak_ptr<Grid::ISquadUnitView> given = first.View;
    // The raw pointer stays usable after the release, since the pool still owns the view.
    UnitView* view = ViewOf(first);
    Views->MoveTo(first, Position(Coords(2, 2)), 0.5F);
    Views->Release(first);
    EXPECT_EQ(first.View, nullptr);
    EXPECT_FALSE(view->IsShown());
    EXPECT_EQ(Views->InUse(), 0U);
    // Outlasts the 0.5 second move. No frame ran between the move and the release, so the view
    // must still stand on its first cell.
    Seconds(0.6F);
    // The move stopped with the release.
    ExpectNear(view->Position, Position(Coords(0, 0)));
    const std::size_t made = Views->Made();
    Grid::SquadUnit& next = Unit(3, Coords(1, 1));
    EXPECT_EQ(next.View, given.lock());
    EXPECT_EQ(Views->Made(), made);
    // The unit before still holds the only view of card 3, so this one forces a second to be made.
    Grid::SquadUnit& other = Unit(3, Coords(2, 2));
    EXPECT_NE(other.View, next.View) << "a view a unit holds is not given twice";
    EXPECT_EQ(Views->Made(), made + 1);
}

TEST_F(PlacementViewsTest, ACardWithoutATemplateHasNoViewAndEveryCallOnItDoesNothing) {
    // The look function gives null for card 5, and MakeUnitView, Free and Take each pass that null
    // on.
    Grid::SquadUnit& unit = Unit(5, Coords(0, 0));
    EXPECT_EQ(unit.View, nullptr);
    EXPECT_TRUE(Views->MoveTo(unit, Position(Coords(1, 1)), 0.2F).IsResolved()) << "nothing to wait for";
    Views->ScaleTo(unit, true, 0.2F);
    Views->PlayLevelUp(unit);
    Views->Appear(unit);
    Views->SetMovableLook(unit, false);
    Views->Release(unit);
    EXPECT_TRUE(Created.empty()) << "no view, no sound";
    EXPECT_EQ(World.Fx.InUse(), 0U);
    EXPECT_EQ(Views->Take(Grid::ScreenCardInfo{}), nullptr) << "no card";
}

TEST(PlacementViews, TheDecksAreLoadedOnceTheTeamsAreReadyAndAPurchaseMakesNoView) {
    struct Case {
        const char* Name;
        std::vector<std::int32_t> Deck;
        std::size_t Made;
    };
    // Card 4's prefab is empty and card 5 has no template; a card twice, or in both decks, is
    // loaded once.
    const std::vector<Case> cases = {{"none", {}, 0}, {"every kind", {1, 2, 4, 5}, 2}, {"twice", {1, 1, 2}, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A world per case: its end drops the TeamsReady subscription, so the next raise reaches
        // only the new world's views.
        PlacementViewsWorld world;
        // Both players get the same deck, so each card comes up at least twice; {1, 2, 4, 5} still
        // makes only the views of 1 and 2.
        for (int players = 0; players < 2; ++players) {
            auto player = std::make_unique<Logic::Player>(Logic::ShopRules{});
            for (const std::int32_t id : c.Deck) player->Deck.push_back({world.CardOf(id), id, 0});
            world.Manager.Players.push_back(std::move(player));
        }
        // The players joined after Initialize had run; they are still found because the handler
        // reads the manager's list when the event comes.
        Streams::Raise(UiEvent::TeamsReady);
        EXPECT_EQ(world.Views->Made(), c.Made);
        EXPECT_EQ(world.Views->InUse(), 0U);
        // With empty decks nothing was preloaded, so the purchases would make views themselves and
        // the last check would not hold.
        if (c.Made == 0) continue;
        // Cards 1 and 2 are in both of the remaining decks, so each purchase finds a free view
        // waiting.
        world.Unit(1, Coords(0, 0));
        world.Unit(2, Coords(1, 1));
        EXPECT_EQ(world.Views->Made(), c.Made) << "the purchases took the loaded views";
    }
}

}  // namespace
}  // namespace ORV::Battle::Views
