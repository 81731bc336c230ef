/*
 * Measures the placement controller's tick during a preparation, once without a touch and once
 * while a unit is dragged between two cells. The fixture starts a round, buys five units through
 * UI events and feeds touches into the global pointer state. Both benchmarks prepare with whole
 * driver frames but time the controller's Tick alone, so the driver's own work stays out of the
 * result.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "battle/controllers/battle_manager.h"
#include "battle/grid/slot_manager.h"
#include "battle/grid/testing/grid_fakes.h"
#include "battle/logic/battle_context.h"
#include "battle/logic/testing/battle_fixtures.h"
#include "battle/payloads/global_payloads.h"
#include "battle_client/controllers/player_controller.h"
#include "battle_client/controllers/squad_placement_controller.h"
#include "bench/support/alloc_counter.h"
#include "core/events/recording_net_event_sender.h"
#include "core/events/streams.h"
#include "data/tables/cards.h"
#include "platform/engine/frame_driver.h"
#include "platform/engine/input.h"
#include "platform/time/clock.h"

namespace {

using namespace ORV::Battle;
using Modules::Streams::Core::Streams;
using Platform::Engine::TouchPhase;

// The own player's preparation on a duel field with five bought units; the camera shows cell
// (row, col) at pixel (100 col, 100 row + 100).
struct Preparation {
    Preparation() {
        for (std::int32_t id = 1; id <= 5; ++id) cards.push_back(Testing::MakeSquadCard(id, {{0, 1}, {1, 0}}));
        // Half the view's height is 4 units, so 8 units cover 800 pixels, or 100 pixels a unit.
        // The centre (3, 3) falls on pixel (300, 400), which fits the mapping for row 3, column 3.
        camera.OrthographicSize = 4;
        camera.Position = {3, 3, -10};
        camera.ScreenWidth = 600;
        camera.ScreenHeight = 800;
        Streams::SetNetSender(&sent);
        driver.AddTickable(controller);
        Payloads::ShopData shop;
        for (std::int32_t card = 1; card <= 5; ++card) shop.Cards.emplace_back(100 + card, card, 0);
        // The round start is fully delivered before the purchases are raised, so they meet a
        // running preparation with these cards in the shop.
        Streams::RaiseLocal(NetGlobalEvent::RoundStarted, Payloads::PlayerStartRoundData::Create(1, 0, false, shop));
        while (!Streams::IsQueueEmpty()) Streams::ProcessQueue();
        for (std::int32_t card = 1; card <= 5; ++card) {
            Controllers::BuyCardUnitInfo buy;
            buy.Card = cards[static_cast<std::size_t>(card - 1)].get();
            buy.ShopCard = {100 + card, card, 0};
            // Gives each unit its own cell: card 1 goes to (1, 1), where the drag benchmark puts
            // its finger down, card 2 to (0, 2) and card 5 to (1, 5).
            buy.Coords = Logic::Coords(card % 2, card);
            Streams::Raise(UiEvent::BuyCardUnit, buy);
        }
        Frame();
    }
    // The pointer and the net sender are global and outlive the fixture. Without the reset the
    // next benchmark would start with an old touch, and the streams would keep a pointer to the
    // destroyed recorder.
    ~Preparation() {
        driver.RemoveTickable(controller);
        Platform::Engine::Input::Pointer() = {};
        Streams::SetNetSender(nullptr);
    }
    // Returns a value only so that it can initialize a member, which lets it run between two other
    // member initializers.
    static bool Fill(Logic::BattleContext& battle) {
        battle.Fill(Testing::SampleFill(Logic::FightMode::Duel, 1));
        battle.SetSeats({{1, Logic::Team::Blue, 0, 1, 0}, {2, Logic::Team::Red, 0, 1, 0}}, 1);
        return true;
    }
    const ServerData::Cards* CardOf(std::int32_t id) const {
        return id >= 1 && id <= 5 ? cards[static_cast<std::size_t>(id - 1)].get() : nullptr;
    }
    // Replaces the touch list with one finger and runs a frame on it. Row 2, column 3 becomes
    // pixel (300, 300).
    void Touch(TouchPhase phase, float row, float col) {
        Platform::Engine::Input::Pointer().Touches = {{0, phase, {100 * col, 100 * row + 100}}};
        Frame();
    }
    void Frame() {
        clock.Advance(0.02);
        driver.RunFrame();
    }

    Platform::ManualClock clock;
    Platform::Engine::FrameDriver driver{clock};
    Modules::Streams::Core::RecordingNetEventSender sent;
    Testing::ManualBattleClock battleClock;
    Logic::BattleContext context{Testing::SampleRules(), battleClock};
    // Must stay between the context and the field: members are initialized in declaration order,
    // and the field reads the context's FieldSize.
    bool filled = Fill(context);
    std::vector<std::shared_ptr<ServerData::Cards>> cards;
    Grid::NumericBattleground field{context.FieldSize, {0, 0, 0}, 1.0f, 1.0f};
    Testing::FakeIndicatorPool pool;
    Grid::SlotManager slots{context, field, pool, {}, [this](std::int32_t id) { return CardOf(id); }};
    Logic::BattleManager manager;
    Views::CameraState camera;
    Controllers::InputManager input{&camera};
    Controllers::PlayerController player{context, 1};
    Platform::Random::Generator placement{7};
    // Declared last because it is built from the members above, and so it is also destroyed first.
    Controllers::SquadPlacementController controller{Controllers::PlacementDeps{
        context, manager, slots, input, player, placement, &driver, [this](std::int32_t id) { return CardOf(id); },
        {}, nullptr, nullptr, Controllers::PlacementSettings{0, 0.5f, 0.2f, 0.5f}}};
};

// A frame of the preparation with no finger down.
void BM_PlacementFrameWithoutTouch(benchmark::State& state) {
    Preparation prep;
    Platform::Engine::Input::Pointer() = {};
    const auto before = Bench::AllocationCount();
    for (auto _ : state) prep.controller.Tick();
    state.counters["allocs/frame"] =
        static_cast<double>(Bench::AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PlacementFrameWithoutTouch);

// One step of a unit's drag to another cell: the grid's update, the sorting and the buff-area
// preview of the new cell.
void BM_PlacementDragStep(benchmark::State& state) {
    Preparation prep;
    // Picks up the unit at (1, 1) and moves it twice, so the drag is already under way when the
    // counting begins.
    prep.Touch(TouchPhase::Began, 1, 1);
    prep.Touch(TouchPhase::Moved, 2, 2);
    prep.Touch(TouchPhase::Moved, 3, 3);
    // Edited in place in the loop, as a call to Touch would assign the list anew and run a whole
    // frame.
    auto& touch = Platform::Engine::Input::Pointer().Touches.front();
    bool there = false;
    const auto before = Bench::AllocationCount();
    for (auto _ : state) {
        there = !there;
        // Alternates between row 3, column 4 and row 2, column 3, so every tick finds the finger
        // over a different cell than the tick before.
        touch.Position = there ? Platform::Math::Vector2{400, 400} : Platform::Math::Vector2{300, 300};
        touch.Phase = TouchPhase::Moved;
        prep.controller.Tick();
    }
    state.counters["allocs/step"] =
        static_cast<double>(Bench::AllocationCount() - before) / static_cast<double>(state.iterations());
    // Without a selected unit the ticks would have measured an idle controller, so the result is
    // rejected.
    if (prep.controller.SelectedUnit() == nullptr) state.SkipWithError("no unit was dragged");
}
BENCHMARK(BM_PlacementDragStep);

}  // namespace
