// The layout pass over a screen of 200 elements in nested groups (goal: at most 200 us).

#include <benchmark/benchmark.h>

#include <string>

#include "platform/engine/frame_driver.h"
#include "platform/engine/game_object.h"
#include "platform/time/clock.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/horizontal_layout_group.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/layout_rebuilder.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/vertical_layout_group.h"

namespace {

using namespace Platform;

UI::RectTransform& Rect(const std::string& name, UI::RectTransform* parent, Math::Vector2 size) {
    auto& rect = Engine::GameObject::Create(name, parent).AddComponent<UI::RectTransform>();
    rect.SetSizeDelta(size);
    return rect;
}

// The flexible weight of 1 is the same for every cell, while the preferred sizes come from the
// caller.
void Element(UI::RectTransform& rect, float width, float height) {
    auto& element = rect.GetGameObject().AddComponent<UI::LayoutElement>();
    element.PreferredWidth = width;
    element.PreferredHeight = height;
    element.FlexibleWidth = 1;
}

// A column of 20 rows of 4 cells each (105 objects), and a grid of 95 cards: 200 elements.
void BM_LayoutOfANestedScreen(benchmark::State& state) {
    // No frame is run in this benchmark. The loop below calls the rebuild directly, so the time
    // holds layout work without the rest of a frame.
    ManualClock clock;
    Engine::FrameDriver driver{clock};
    UI::RectTransform& screen = Rect("Screen", nullptr, {1080, 1920});
    screen.GetGameObject().AddComponent<UI::VerticalLayoutGroup>().Spacing = 8;
    UI::RectTransform& list = Rect("List", &screen, {1080, 10});
    auto& column = list.GetGameObject().AddComponent<UI::VerticalLayoutGroup>();
    column.ChildForceExpandHeight = false;
    column.Spacing = 4;
    for (int r = 0; r < 20; ++r) {
        UI::RectTransform& row = Rect("Row" + std::to_string(r), &list, {10, 10});
        auto& group = row.GetGameObject().AddComponent<UI::HorizontalLayoutGroup>();
        group.Padding = {8, 8, 4, 4};
        group.Spacing = 6;
        // The cells of a row ask for widths of 100, 110, 120 and 130, which is 460 before the
        // three gaps of 6 and the padding, so they are not all alike.
        for (int c = 0; c < 4; ++c) Element(Rect("Cell", &row, {10, 10}), 100.0f + 10.0f * c, 60);
    }
    UI::RectTransform& cards = Rect("Cards", &screen, {1080, 900});
    auto& grid = cards.GetGameObject().AddComponent<UI::GridLayoutGroup>();
    grid.CellSize = {200, 280};
    grid.Spacing = {10, 10};
    // Cards carry no layout element, unlike the list cells. Five columns of 200 with four gaps of
    // 10 need 1040 of the 1080 set above, and a sixth would not fit.
    for (int i = 0; i < 95; ++i) Rect("Card", &cards, {1, 1});
    for (auto _ : state) {
        // Nothing in the tree changes between iterations, so the figure is for repeated forced
        // passes over the same input.
        UI::LayoutRebuilder::ForceRebuildLayoutImmediate(screen);
        benchmark::DoNotOptimize(screen.GetChild(0).GetChild(0));
    }
}
BENCHMARK(BM_LayoutOfANestedScreen)->Unit(benchmark::kMicrosecond);

}  // namespace
