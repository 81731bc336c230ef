// The battle HUD's per-frame work in a preparation with a full hand, and a castle bar change.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "battle/controllers/battle_manager.h"
#include "battle/logic/battle_context.h"
#include "battle/grid/testing/grid_fakes.h"
#include "battle/logic/testing/battle_fixtures.h"
#include "battle/payloads/global_payloads.h"
#include "battle/payloads/player_payloads.h"
#include "battle/payloads/shared_state.h"
#include "battle/payloads/shop_card.h"
#include "battle_client/seams/hud_player.h"
#include "battle_client/views/deck_widget.h"
#include "battle_client/views/deck_widgets.h"
#include "battle_client/views/screens/battle_screens.h"
#include "battle_client/views/screens/hud_window.h"
#include "battle_client/views/screens/testing/shipped_battle_screens.h"
#include "bench/support/alloc_counter.h"
#include "core/env/app_context.h"
#include "core/events/net_global_event.h"
#include "core/events/streams.h"
#include "data/content/test_amf.h"
#include "data/facts/battle_settings.h"
#include "data/facts/tweaks.h"
#include "data/storage/storage.h"
#include "platform/di/di_container.h"
#include "platform/engine/frame_driver.h"
#include "platform/engine/resources.h"
#include "platform/log/log_capture.h"
#include "platform/time/clock.h"
#include "platform/tween/tween_player.h"
#include "platform/tween/tween_ticker.h"
#include "platform/ui/template_components.h"
#include "ui/screens/ui_controller.h"
#include "ui/screens/window.h"

namespace {

namespace Logic = ORV::Battle::Logic;
namespace Payloads = ORV::Battle::Payloads;
namespace Screens = ORV::Battle::Views::Screens;
using Modules::Streams::Core::Streams;
using Modules::UI::ScreenType;

// Identifies the player both in the HUD's data and in the round start, which have to agree.
constexpr std::int32_t Self = 1;
constexpr int HandSize = 5;

// A duel's HUD in its first preparation, the own hand full.
struct HudScene {
    // The order matters: settings, context and player data exist before the container is
    // initialized, the screen opens after that, and the round starts last, when the window is
    // already there to receive it.
    HudScene() {
        using namespace ORV::Data::Testing;
        auto screens = ORV::Battle::Views::Screens::Testing::LoadShippedBattleScreens(resources, kinds, CB_ASSETS_DIR);
        storage->AddFileBinary("gameSettings", Encode(Obj({{"winRoundsCount", 3},
                                                           {"cardInfoLongTapDelay", 0.5},
                                                           {"pingsLimit", 3},
                                                           {"prepareTimerAlertSeconds", 5.0}})));
        context = std::make_shared<Logic::BattleContext>(ORV::Battle::Testing::SampleRules(), battleClock);
        context->Fill(ORV::Battle::Testing::SampleFill(Logic::FightMode::Duel, 3));
        for (std::int32_t id = 1; id <= HandSize; ++id) cards.push_back(ORV::Battle::Testing::MakeSquadCard(id, {}));
        // Searches by id on each call instead of copying the cards, so it sees the vector as it is
        // at that moment. An id that no card has gives null. It captures this, so it must not be
        // used after the scene is gone.
        const ORV::Battle::Grid::CardLookup lookup = [this](std::int32_t id) -> const ServerData::Cards* {
            for (const auto& card : cards) {
                if (card->Id == id) return card.get();
            }
            return nullptr;
        };
        auto decks = std::make_shared<ORV::Battle::Views::DeckWidgets>();
        decks->Bind(ORV::Battle::Views::DeckWidgets::PlayerDeck,
                    std::make_shared<ORV::Battle::Views::DeckWidget>(
                        ORV::Battle::Views::DeckWidgetDeps{*context, lookup, nullptr, nullptr, tweens.get()}));
        // Holds the addresses of the scene's own values and hand. Later writes to those members
        // are visible through it without binding anything again, but the scene must stay at the
        // same address.
        side = std::make_shared<ORV::Battle::Controllers::HudPlayer>(ORV::Battle::Controllers::HudPlayer{
            Self, &summons, &money, &castleHp, &fullCastleHp, &opponentCastleHp, &fullOpponentCastleHp, &hand});
        // The manager is a plain member, so the shared pointer gets a deleter that does nothing;
        // the default one would try to delete an object that was never allocated on its own.
        scene.BindInstance(std::shared_ptr<Logic::BattleManager>(&manager, [](Logic::BattleManager*) {}));
        scene.BindInstance(context);
        scene.BindInstance(shared);
        scene.BindInstance(side);
        scene.BindInstance(decks);
        scene.BindInstance(tweaks);
        scene.BindInstance(tweens);
        scene.BindInstance(std::make_shared<ORV::Data::BattleSettings>());
        scene.BindInstance<ORV::Project::AppContext>(app);
        scene.BindInstance<ORV::Data::Storage>(storage);
        Screens::InstallBattleScreens(scene, screens);
        scene.Initialize();
        // From here on each driver frame also advances the tweens; the destructor takes the ticker
        // out again.
        driver.AddTickable(ticker);
        Modules::UI::UIController::OpenScreen(ScreenType::HudNew);
        // Null if there is no such window or it has another type. The pointer is checked in Ready
        // before a benchmark uses it.
        hud = dynamic_cast<Screens::HudWindow*>(Modules::UI::Window::GetWindow(ScreenType::HudNew));

        Payloads::ShopData shop;
        // The second number runs from 1 to 5 and matches the card ids made above, so the lookup
        // finds every card of the hand: the first entry is 100 with card 1, the last 104 with card
        // 5.
        for (int i = 0; i < HandSize; ++i) shop.Cards.emplace_back(100 + i, 1 + i, 0);
        hand = shop.Cards;
        summons.Value(HandSize);
        money.Value(10);
        // The full value goes in before the current one, so whoever computes a share when the
        // current value changes finds 1000 of 1000 and not 1000 of 0.
        fullCastleHp.Value(1000);
        castleHp.Value(1000);
        fullOpponentCastleHp.Value(1000);
        opponentCastleHp.Value(1000);
        // Well above the 5 seconds given as prepareTimerAlertSeconds.
        shared->PrepareTimer = 30.0F;
        Streams::RaiseLocal(NetGlobalEvent::RoundStarted, Payloads::PlayerStartRoundData::Create(Self, 0, true, shop));
        while (!Streams::IsQueueEmpty()) Streams::ProcessQueue();
    }
    // The screen closes while everything it was bound to is still alive. The ticker must leave the
    // driver here because it is declared later and so destroyed earlier; the driver would
    // otherwise be left with a dangling reference.
    ~HudScene() {
        Modules::UI::UIController::CloseScreen(ScreenType::HudNew);
        driver.RemoveTickable(ticker);
    }
    // The clock moves first, so the frame that follows sees a step of 1/60 s.
    void Frame() {
        clock.Advance(1.0 / 60.0);
        driver.RunFrame();
    }

    Platform::ManualClock clock;
    // Built from the clock, so it has to stay below it in the declaration order.
    Platform::Engine::FrameDriver driver{clock};
    Platform::LogCapture log;
    Platform::Engine::Resources resources;
    Platform::UI::TemplateComponents kinds;
    ORV::Battle::Testing::ManualBattleClock battleClock;
    Logic::BattleManager manager;
    std::shared_ptr<Logic::BattleContext> context;
    std::shared_ptr<Payloads::SharedState> shared = std::make_shared<Payloads::SharedState>();
    ORV::Battle::Controllers::HudPlayer::Value summons{0}, money{0}, castleHp{0}, fullCastleHp{0}, opponentCastleHp{0},
        fullOpponentCastleHp{0};
    std::vector<Payloads::ShopCard> hand;
    std::shared_ptr<ORV::Battle::Controllers::HudPlayer> side;
    std::vector<std::shared_ptr<ServerData::Cards>> cards;
    std::shared_ptr<ORV::Data::Tweaks> tweaks = std::make_shared<ORV::Data::Tweaks>();
    std::shared_ptr<Platform::Tween::TweenPlayer> tweens = std::make_shared<Platform::Tween::TweenPlayer>();
    // Refers to the player behind the shared pointer above, which must therefore be initialized
    // first.
    Platform::Tween::TweenTicker ticker{*tweens};
    std::shared_ptr<ORV::Project::AppContext> app = std::make_shared<ORV::Project::AppContext>();
    std::shared_ptr<ORV::Data::Storage> storage = std::make_shared<ORV::Data::Storage>();
    // Not owned; the window belongs to the UI and is never deleted here.
    Screens::HudWindow* hud = nullptr;
    // Last: the scene's screens go before the driver.
    Platform::DI::DiContainer scene;
};

// The null test comes first because the later conditions dereference the window. On false the run
// is already marked as skipped, and the caller has to return without entering its loop.
bool Ready(benchmark::State& state, const HudScene& scene) {
    if (scene.hud == nullptr || !scene.hud->IsPreparation() || scene.hud->PlayerDeck() == nullptr ||
        scene.hud->PlayerDeck()->ShownCards().empty()) {
        state.SkipWithError("the HUD is not open in a preparation with its hand");
        return false;
    }
    return true;
}

// A frame of the preparation: the timers, the card press check and the pointer; the frame
// driver's own work is in it too.
void BM_HudPreparationFrame(benchmark::State& state) {
    HudScene scene;
    if (!Ready(state, scene)) return;
    // Sixty frames of 1/60 s make one second of the scene's clock.
    for (int i = 0; i < 60; ++i) scene.Frame();  // the first round: the panel's entry settles
    const auto before = Bench::AllocationCount();
    for (auto _ : state) {
        scene.Frame();
        // Long preparations: the timer stays far from its hurry-up.
        scene.shared->PrepareTimer = 30.0F;
    }
    state.counters["allocs/frame"] =
        static_cast<double>(Bench::AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_HudPreparationFrame)->Unit(benchmark::kMicrosecond);

// A hit on the own castle: the bar at once, the underlay's catch-up armed.
void BM_HudCastleBarChange(benchmark::State& state) {
    HudScene scene;
    if (!Ready(state, scene)) return;
    for (int i = 0; i < 60; ++i) scene.Frame();
    std::int32_t hp = 1000;
    // Four changes, 999 down to 996, let first-time allocations happen before the counting starts.
    for (int i = 0; i < 4; ++i) scene.castleHp.Value(--hp);
    const auto before = Bench::AllocationCount();
    for (auto _ : state) {
        // Keeps the value between 100 and 1000: after 100 the decrement gives 99, which turns into
        // 1000. Each call thus passes a value different from the one before, so no iteration is a
        // repeat that could be ignored. No frame runs in this loop, so animations started by a
        // change are not advanced in the measured time.
        if (--hp < 100) hp = 1000;
        scene.castleHp.Value(hp);
    }
    state.counters["allocs/change"] =
        static_cast<double>(Bench::AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_HudCastleBarChange)->Unit(benchmark::kMicrosecond);

}  // namespace
