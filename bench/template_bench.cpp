#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/alloc_counter.h"
#include "platform/engine/frame_driver.h"
#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "platform/ui/template_loader.h"

namespace {

using namespace Platform;

// A screen-sized template: a root, 20 rows of a button with a label, an icon and 7 more
// children each (200 objects), and a scroll rect whose references the copy retargets.
std::string ScreenJson() {
    std::string rows;
    for (int row = 0; row < 20; ++row) {
        std::string cells;
        for (int cell = 0; cell < 7; ++cell) {
            cells += R"(,{"name":"Cell)" + std::to_string(cell) +
                     R"(","rect":{"sizeDelta":[20,20]},"components":[{"type":"Image","color":"#FFFFFF"}]})";
        }
        rows += std::string(row == 0 ? "" : ",") + R"({"name":"Row)" + std::to_string(row) +
                R"(","rect":{"sizeDelta":[400,60]},"components":[{"type":"Button"},{"type":"HorizontalLayoutGroup","spacing":4}],
                "children":[{"name":"Label","components":[{"type":"Text","text":"Row"}]})" +
                cells + R"(]})";
    }
    return R"({"name":"Screen","rect":{"sizeDelta":[400,1200]},
              "components":[{"type":"ScrollRect","content":"Content","viewport":""}],
              "children":[{"name":"Content","rect":{"sizeDelta":[400,1200]},"children":[)" +
           rows + "]}]}";
}

// Cost of copying a 200-object template into the running scene (and destroying the copy).
void BM_InstantiateTemplate200(benchmark::State& state) {
    ManualClock clock;
    Engine::FrameDriver driver(clock);
    Engine::Resources resources;
    const UI::TemplateComponents components;
    auto screen = UI::ParseTemplate(ScreenJson(), "bench.json", resources, components);
    const auto before = Bench::AllocationCount();
    for (auto _ : state) {
        auto& copy = Engine::Instantiate(*screen);
        benchmark::DoNotOptimize(&copy);
        state.PauseTiming();
        Engine::DestroyImmediate(&copy);
        driver.RunFrame();
        state.ResumeTiming();
    }
    state.counters["allocs/copy"] = benchmark::Counter(
        static_cast<double>(Bench::AllocationCount() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_InstantiateTemplate200);

// Cost of building the same template from its JSON text.
void BM_ParseTemplate200(benchmark::State& state) {
    Engine::Resources resources;
    const UI::TemplateComponents components;
    const std::string json = ScreenJson();
    for (auto _ : state) benchmark::DoNotOptimize(UI::ParseTemplate(json, "bench.json", resources, components));
}
BENCHMARK(BM_ParseTemplate200);

}  // namespace
