#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/logic/battle_context.h"
#include "battle/logic/testing/battle_fixtures.h"
#include "battle/payloads/shop_card.h"
#include "battle_client/views/deck_widget.h"
#include "bench/support/alloc_counter.h"
#include "core/content/memory_storage.h"
#include "platform/engine/frame_driver.h"
#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "platform/time/clock.h"
#include "platform/tween/tween_player.h"
#include "platform/ui/template_components.h"
#include "platform/ui/template_loader.h"
#include "ui/binding/reference_view.h"
#include "ui/screens/ui_framework.h"

namespace {

using ORV::Battle::Views::DeckWidget;
using ORV::Battle::Views::DeckWidgetDeps;

constexpr float Dt = 1.0F / 60.0F;

// The shipped panel with a hand of five cards, limit five, on a hand-stepped clock.
struct Panel {
    Panel() {
        Modules::UI::InstallUiFramework(kinds);
        resources.SetRoot(CB_ASSETS_DIR);
        Platform::UI::RegisterTemplateLoader(resources, kinds);
        auto original = resources.Load<Platform::Engine::GameObject>("ui/views/battle/deck_panel");
        auto& copy = Platform::Engine::Instantiate(*original, nullptr, [&](Platform::Engine::GameObject& object) {
            for (auto* view : object.GetComponentsInChildren<Modules::UI::ReferenceView>(true)) {
                view->Construct(storage, nullptr);
            }
        });
        context.BattleShopLimit = 5;
        for (int i = 1; i <= 5; ++i) hand.emplace_back(i, 100 + i, 0);
        widget.Init(*copy.GetComponent<Modules::UI::ReferenceView>(), {}, &hand);
    }
    void Frame() {
        clock.Advance(Dt);
        driver.RunFrame();
        tweens.Update(Dt, Dt);
    }
    void Settle(const DeckWidget::Promise& promise) {
        while (promise.IsPending()) Frame();
        for (int i = 0; i < 120; ++i) Frame();
    }

    Platform::ManualClock clock;
    Platform::Engine::FrameDriver driver{clock};
    Platform::Engine::Resources resources;
    Platform::UI::TemplateComponents kinds;
    std::shared_ptr<ORV::Data::MemoryStorage> storage = std::make_shared<ORV::Data::MemoryStorage>();
    ORV::Battle::Testing::ManualBattleClock battleClock;
    ORV::Battle::Logic::BattleContext context{ORV::Battle::Testing::SampleRules(), battleClock};
    Platform::Tween::TweenPlayer tweens;
    std::vector<ORV::Battle::Payloads::ShopCard> hand;
    DeckWidget widget{DeckWidgetDeps{context, {}, nullptr, nullptr, &tweens}};
};

// A frame of a panel showing five cards, after the first round's show.
void BM_DeckShownFrame(benchmark::State& state) {
    Panel panel;
    panel.Settle(panel.widget.ShowCardPanel());
    const auto before = Bench::AllocationCount();
    for (auto _ : state) panel.Frame();
    state.counters["allocs/frame"] =
        static_cast<double>(Bench::AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_DeckShownFrame);

// A later round: the five cards go back into the deck and come out again, to the end of the
// animations. The first show makes room for what a hide needs (the counter's floating texts,
// the tween player's lists, pooled blocks for the overlapping tweens), so the first later round
// allocates nothing either; allocs/round counts the rounds after it.
void BM_DeckRoundHideAndShow(benchmark::State& state) {
    Panel panel;
    panel.Settle(panel.widget.ShowCardPanel());
    const auto first = Bench::AllocationCount();
    panel.Settle(panel.widget.HideCardPanel());
    panel.Settle(panel.widget.ShowCardPanel());
    const auto firstLater = Bench::AllocationCount() - first;
    state.counters["allocs/first-later-round"] = static_cast<double>(firstLater);
    const auto before = Bench::AllocationCount();
    for (auto _ : state) {
        panel.Settle(panel.widget.HideCardPanel());
        panel.Settle(panel.widget.ShowCardPanel());
    }
    state.counters["allocs/round"] =
        static_cast<double>(Bench::AllocationCount() - before) / static_cast<double>(state.iterations());
    if (panel.widget.ShownCards().size() != 5) state.SkipWithError("the row does not show five cards");
    if (firstLater != 0) {
        state.SkipWithError(("the first later round allocates " + std::to_string(firstLater) + " times").c_str());
    }
}
BENCHMARK(BM_DeckRoundHideAndShow);

}  // namespace
