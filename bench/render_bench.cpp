// Pictures: a 1080 x 1920 screen drawn and written to PNG (goal: at most 50 ms) and a battlefield
// frame (goal: at most 20 ms).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "battle/buffs/testing/field_rig.h"
#include "battle/render/battlefield_picture.h"
#include "platform/engine/frame_driver.h"
#include "platform/engine/game_object.h"
#include "platform/log/log.h"
#include "platform/render/canvas_renderer.h"
#include "platform/time/clock.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace {

using namespace Platform;

// Anchors and pivot sit at the parent's top left corner, so x and y give the distance from there
// to the box's own top left corner.
UI::RectTransform& Box(UI::RectTransform& parent, float x, float y, float w, float h) {
    auto& rect = Engine::GameObject::Create("Box", &parent).AddComponent<UI::RectTransform>();
    rect.SetAnchorMin({0, 1});
    rect.SetAnchorMax({0, 1});
    rect.SetPivot({0, 1});
    rect.SetSizeDelta({w, h});
    // Positions grow upwards, so a distance down from the top is negated: y = 20 becomes -20.
    rect.SetAnchoredPosition({x, -y});
    return rect;
}

// A screen of 60 panels, each with a label; drawn only, or drawn and written.
void Screen(benchmark::State& state, bool write) {
    ManualClock clock;
    Engine::FrameDriver driver{clock};
    auto& root = Engine::GameObject::Create("Screen").AddComponent<UI::RectTransform>();
    root.SetSizeDelta({1080, 1920});
    root.GetGameObject().AddComponent<UI::Image>().SetColor({0.1f, 0.1f, 0.2f, 1});
    for (int i = 0; i < 60; ++i) {
        // Three columns 350 apart and rows 93 apart. Panel 4 is in column 1, row 1, at x = 370, y
        // = 113. The last, panel 59, starts at y = 1787 and ends at 1867, still within the 1920 of
        // the screen.
        auto& panel = Box(root, 20.0f + 350.0f * (i % 3), 20.0f + 31.0f * static_cast<float>(i / 3) * 3.0f, 330, 80);
        panel.GetGameObject().AddComponent<UI::Image>().SetColor({0.2f, 0.3f, 0.6f, 1});
        auto& label = panel.GetGameObject().AddComponent<UI::Text>();
        label.SetText("Offer " + std::to_string(i) + " · Предложение");
        label.SetFontSize(28);
        label.SetColor({1, 1, 1, 1});
    }
    Render::CanvasRenderer renderer{std::make_shared<Render::TextEngine>()};
    // The process id keeps two runs at the same time from writing to one file.
    const auto file = std::filesystem::temp_directory_path() / ("render_bench_" + std::to_string(::getpid()) + ".png");
    for (auto _ : state) {
        const Render::Picture picture = renderer.Draw(root, 1080, 1920);
        if (write) picture.WritePng(file);
    }
    // In the draw-only case there is no file, and remove then just returns false.
    std::filesystem::remove(file);
}
void BM_ScreenDraw(benchmark::State& state) { Screen(state, false); }
void BM_ScreenToPng(benchmark::State& state) { Screen(state, true); }
BENCHMARK(BM_ScreenDraw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScreenToPng)->Unit(benchmark::kMillisecond);

void BM_BattlefieldFrame(benchmark::State& state) {
    NullLogSink quiet;
    // The former sink is kept and put back at the end. The inner block destroys the rig before
    // that, so anything it logs while going down still meets the quiet sink, which must outlive
    // its use.
    ILogSink* previous = Log::SetSink(&quiet);
    {
        ORV::Battle::Testing::FieldRig rig;
        for (int i = 0; i < 12; ++i) {
            // Even units are Blue on columns 1 and 2, odd ones Red on columns 8 and 7. Unit 6
            // stands at (2, 0) and unit 7 at (7, 1), and no two share a cell.
            rig.Add({.Team = i % 2 == 0 ? ORV::Battle::Logic::Team::Blue : ORV::Battle::Logic::Team::Red,
                     .Cell = ORV::Battle::Logic::Coords(i % 2 == 0 ? 1 + i / 6 : 8 - i / 6, i % 6)});
        }
        const Render::TextEngine text;
        ORV::Battle::Render::BattlefieldFrame frame;
        // The frame only points at the rig's units, so the rig has to outlive the drawing.
        frame.Units = &rig.Buffs.Manager;
        for (auto _ : state) benchmark::DoNotOptimize(ORV::Battle::Render::DrawBattlefield(frame, 540, 960, text).Width());
    }
    Log::SetSink(previous);
}
BENCHMARK(BM_BattlefieldFrame)->Unit(benchmark::kMillisecond);

}  // namespace
