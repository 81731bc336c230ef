/*
 * Rebuilds a UIPattern on a small rectangle and compares the mesh and the logged messages with
 * expected tables. The Pattern fixture sets up a 64 by 64 texture, three tiles, 20 by 10 cells and
 * a 40 by 20 rectangle. The tests change settings and call Quads, which rebuilds and folds the
 * vertices back into rectangles. Quads empties the log first, so messages read after it belong to
 * that one rebuild.
 */
#include "ui/style/ui_pattern.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/context/fresh_context_per_test.h"
#include "platform/engine/frame_driver.h"
#include "platform/engine/game_object.h"
#include "platform/log/log_capture.h"
#include "platform/time/clock.h"
#include "platform/ui/rect_transform.h"

namespace Modules::UI {
namespace {

[[maybe_unused]] const bool installed = Platform::Testing::InstallFreshContextPerTest();

using Platform::Math::Rect;
using Platform::Math::Vector2;

// A quad as its minimum and maximum corners and texture corners.
struct Quad {
    Vector2 Min, Max, UvMin, UvMax;
    bool operator==(const Quad&) const = default;
};

void PrintTo(const Quad& q, std::ostream* os) {
    *os << "(" << q.Min.X << "," << q.Min.Y << ")-(" << q.Max.X << "," << q.Max.Y << ") uv (" << q.UvMin.X << ","
        << q.UvMin.Y << ")-(" << q.UvMax.X << "," << q.UvMax.Y << ")";
}

// Members are initialised in declaration order: Driver takes Clock, and Rect and Graphic are added
// to Object, so Clock and Object must stay above their users.
struct Pattern : ::testing::Test {
    Platform::ManualClock Clock;
    Platform::Engine::FrameDriver Driver{Clock};
    Platform::LogCapture Log;
    Platform::Engine::GameObject& Object = Platform::Engine::GameObject::Create("Tiles");
    Platform::UI::RectTransform& Rect = Object.AddComponent<Platform::UI::RectTransform>();
    UIPattern& Graphic = Object.AddComponent<UIPattern>();

    void SetUp() override {
        Rect.SetPivot({0, 0});
        Rect.SetSizeDelta({40, 20});
        Graphic.SetTexture(std::make_shared<Platform::UI::Texture>(Platform::UI::Texture{"tiles", 64, 64}));
        // Pixel rectangles as x, y, width, height. Divided by the 64 pixel texture, tile 0 covers
        // u and v 0..0.5, tile 1 has u 0.5..1 and tile 2 has v 0.5..1.
        Graphic._Positions = {{0, 0, 32, 32}, {32, 0, 32, 32}, {0, 32, 32, 32}};
        Graphic._cellSize = {20, 10};
    }
    std::vector<Quad> Quads() {
        Log.Clear();
        Graphic.Rebuild();
        std::vector<Quad> quads;
        const auto& v = Graphic.Mesh().Vertices();
        // Vertices 0 and 2 of a group of four are opposite corners. Writing the bound as i + 3
        // keeps an empty mesh from underflowing the unsigned size.
        for (std::size_t i = 0; i + 3 < v.size(); i += 4) {
            quads.push_back({{v[i].Position.X, v[i].Position.Y}, {v[i + 2].Position.X, v[i + 2].Position.Y}, v[i].UV0, v[i + 2].UV0});
        }
        return quads;
    }
};

TEST_F(Pattern, QuadsHaveTheirVertexOrderAndTrianglesAndTakeTheColourIn8Bits) {
    // 0.5 * 255 = 127.5 rounds to 128 and 0.25 * 255 = 63.75 to 64, so the expected channels are
    // fractions of 255.
    Graphic.SetColor({0.5f, 0.25f, 1.0f, 1.0f});
    Quads();
    const auto& v = Graphic.Mesh().Vertices();
    ASSERT_EQ(v.size(), 16u);
    const std::vector<Vector2> corners = {{0, 0}, {20, 0}, {20, 10}, {0, 10}};
    const std::vector<Vector2> uvs = {{0, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, 0.5f}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ((Vector2{v[i].Position.X, v[i].Position.Y}), corners[i]) << i;
        EXPECT_EQ(v[i].Position.Z, 0.0f);
        EXPECT_EQ(v[i].UV0, uvs[i]) << i;
        EXPECT_EQ(v[i].Color, (Platform::Math::Color{128.0f / 255.0f, 64.0f / 255.0f, 1.0f, 1.0f}));
    }
    const auto& indices = Graphic.Mesh().Indices();
    ASSERT_EQ(indices.size(), 24u);
    EXPECT_EQ(std::vector<int>(indices.begin(), indices.begin() + 12), (std::vector<int>{0, 2, 1, 3, 2, 0, 4, 6, 5, 7, 6, 4}));
    EXPECT_EQ(Log.Texts(), std::vector<std::string>{"Mesh was redrawn!"});
}

TEST_F(Pattern, TilesRepeatAlongRowsAndEachRowStartsOneTileFurther) {
    struct Case {
        const char* Name;
        Vector2 Size;
        float LineOffset;
        std::vector<Quad> Expected;
    };
    const float h = 0.5f;
    const std::vector<Case> cases = {
        // Cells end exactly at the right edge: the last one is whole and no further one starts.
        {"line offset 0", {40, 20}, 0.0f,
         {{{0, 0}, {20, 10}, {0, 0}, {h, h}}, {{20, 0}, {40, 10}, {h, 0}, {1, h}},
          {{0, 10}, {20, 20}, {0, h}, {h, 1}}, {{20, 10}, {40, 20}, {0, 0}, {h, h}}}},
        {"a cell cut by the right edge", {30, 10}, 0.0f,
         {{{0, 0}, {20, 10}, {0, 0}, {h, h}}, {{20, 0}, {30, 10}, {h, 0}, {0.75f, h}}}},
        {"rows shifted by the line offset, cut on the left", {40, 20}, 5.0f,
         {{{0, 0}, {20, 10}, {0, 0}, {h, h}}, {{20, 0}, {40, 10}, {h, 0}, {1, h}},
          {{0, 10}, {5, 20}, {0.875f, 0}, {1, h}}, {{5, 10}, {25, 20}, {0, h}, {h, 1}},
          {{25, 10}, {40, 20}, {0, 0}, {0.375f, h}}}},
        {"a rectangle lower than the row gap", {40, 5}, 0.0f, {}},
    };
    for (const auto& c : cases) {
        Rect.SetSizeDelta(c.Size);
        // With an offset of 5 the second row has tile 1 at -15..5. Only its last quarter shows, so
        // u starts at 0.5 + 0.75 * 0.5 = 0.875; the cell at 25..45 keeps 15 of 20 and ends at u
        // 0.375.
        Graphic._lineOffset = c.LineOffset;
        // Only the last case gets a vertical gap of 10; the others set it back to zero.
        Graphic._offset = c.Size.Y < 10 && c.Expected.empty() ? Vector2{0, 10} : Vector2{};
        EXPECT_EQ(Quads(), c.Expected) << c.Name;
        EXPECT_EQ(Log.Texts(), std::vector<std::string>{"Mesh was redrawn!"}) << c.Name;
    }
}

TEST_F(Pattern, APatternWithNothingToRepeatDrawsNothingWithOneWarningInsteadOfLoopingOrDividingByZero) {
    struct Case {
        const char* Name;
        std::function<void(UIPattern&)> Break;
    };
    // The step is cell size plus offset, so -30 makes it 20 - 30 = -10, and the row case gives 5 -
    // 5 = 0.
    const std::vector<Case> cases = {
        {"no tiles", [](UIPattern& p) { p._Positions.clear(); }},
        {"a cell step of 0", [](UIPattern& p) { p._cellSize = {0, 10}; }},
        {"a negative cell step", [](UIPattern& p) { p._offset = {-30, 0}; }},
        {"a row height of 0", [](UIPattern& p) { p._cellSize = {20, 5}, p._offset = {0, -5}; }},
        {"no texture", [](UIPattern& p) { p.SetTexture(nullptr); }},
    };
    for (const auto& c : cases) {
        // SetUp restores the tiles, cell size and texture that the previous case broke, but not
        // _offset, hence the next line.
        SetUp();
        Graphic._offset = {};
        c.Break(Graphic);
        EXPECT_TRUE(Quads().empty()) << c.Name;
        EXPECT_EQ(Log.Texts(Platform::LogLevel::Warning).size(), 1u) << c.Name;
        EXPECT_EQ(Log.Texts(Platform::LogLevel::Info), std::vector<std::string>{"Mesh was redrawn!"}) << c.Name;
    }
    EXPECT_EQ(Graphic.MainTexture().Name, "white");
}

}  // namespace
}  // namespace Modules::UI
