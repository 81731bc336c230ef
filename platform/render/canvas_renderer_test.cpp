/*
 * These tests build small UI trees, draw them through one renderer and check chosen pixels of the
 * resulting picture against expected colours. The fixture supplies the engine driver, the text
 * engine, a black background and a temporary folder, and its helpers place rectangles by their
 * top-left corner with y downwards, so a widget's numbers can be compared directly with pixel
 * coordinates. Where the root's width equals the picture's width, one root unit is one pixel.
 * Other cases cover refused sizes, a sprite file that can't be read and the written PNG.
 */
#include "platform/render/canvas_renderer.h"

#include <cairo.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/engine/frame_driver.h"
#include "platform/engine/game_object.h"
#include "platform/log/log_capture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"

namespace Platform::Render {
namespace {

using Math::Color;
using Math::Vector2;

const Color Background{0.0f, 0.0f, 0.0f, 1.0f};
const Color Red{1.0f, 0.0f, 0.0f, 1.0f};
const Color Green{0.0f, 1.0f, 0.0f, 1.0f};
const Color Blue{0.0f, 0.0f, 1.0f, 1.0f};

// Rounds each float channel to a byte as b * 255 + 0.5 (0.5 becomes 128) and accepts a difference
// of up to 2, which leaves room for rounding while drawing. Alpha is not compared, so a
// transparent pixel, read as all zeros, also counts as near the black background.
bool Near(Rgba pixel, Color colour) {
    auto close = [](std::uint8_t a, float b) { return std::abs(static_cast<int>(a) - static_cast<int>(b * 255.0f + 0.5f)) <= 2; };
    return close(pixel.R, colour.R) && close(pixel.G, colour.G) && close(pixel.B, colour.B);
}

// Members are built in declaration order, so Clock has to stay above Driver and Text above
// Renderer. GoogleTest makes a new fixture for each test, so the renderer and its loaded sprites
// are not carried from one test to the next.
struct Drawing : ::testing::Test {
    ManualClock Clock;
    Engine::FrameDriver Driver{Clock};
    std::shared_ptr<TextEngine> Text = std::make_shared<TextEngine>();
    CanvasRenderer Renderer{Text};
    CanvasRenderOptions Options;
    // The process id keeps test processes that run at the same time out of each other's folder,
    // which the destructor deletes with everything in it.
    std::filesystem::path Folder = std::filesystem::temp_directory_path() / ("canvas_renderer_" + std::to_string(::getpid()));

    Drawing() {
        Options.Background = Background;
        std::filesystem::create_directories(Folder);
    }
    ~Drawing() override { std::filesystem::remove_all(Folder); }

    // A rectangle at x, y (from the parent's top-left corner, y downwards) of the given size.
    UI::RectTransform& Box(const char* name, UI::RectTransform* parent, float x, float y, float w, float h) {
        // Anchors and pivot all sit at the parent's top-left corner (0, 1), so the size delta is
        // the plain size and the anchored position is the offset between the two corners. UI y
        // grows upwards, hence the minus: y = 200 becomes an anchored y of -200, which is 200
        // units below the parent's top.
        auto& object = Engine::GameObject::Create(name, parent);
        auto& rect = object.AddComponent<UI::RectTransform>();
        rect.SetAnchorMin({0, 1});
        rect.SetAnchorMax({0, 1});
        rect.SetPivot({0, 1});
        rect.SetSizeDelta({w, h});
        rect.SetAnchoredPosition({x, -y});
        return rect;
    }
    UI::Image& Fill(UI::RectTransform& rect, Color colour) {
        auto& image = rect.GetGameObject().AddComponent<UI::Image>();
        image.SetColor(colour);
        return image;
    }
    // A 30 x 30 PNG: a red frame 10 pixels wide around a green middle.
    std::filesystem::path FramedPng() {
        const std::filesystem::path file = Folder / "frame.png";
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 30, 30);
        cairo_t* cairo = cairo_create(surface);
        cairo_set_source_rgb(cairo, 1, 0, 0);
        cairo_paint(cairo);
        cairo_set_source_rgb(cairo, 0, 1, 0);
        cairo_rectangle(cairo, 10, 10, 10, 10);
        cairo_fill(cairo);
        // The context holds its own reference to the surface, so destroying it here leaves the
        // surface valid for writing; the surface's own reference is dropped after the file is
        // written.
        cairo_destroy(cairo);
        cairo_surface_write_to_png(surface, file.string().c_str());
        cairo_surface_destroy(surface);
        return file;
    }
};

// A sample window: a panel with a button and its label, a hidden badge, a faded-out hint.
struct SampleWindow {
    UI::RectTransform* Root;
};

TEST_F(Drawing, ASampleWindowDrawsItsWidgetsWhereTheirRectanglesAreAtEverySize) {
    auto& root = Engine::GameObject::Create("Window").AddComponent<UI::RectTransform>();
    root.SetSizeDelta({400, 300});
    // The button covers x 50..350 and y 200..260 of the root. The label is its child and has the
    // same size at offset 0, 0, so it covers the same area.
    auto& button = Box("Button", &root, 50, 200, 300, 60);
    Fill(button, Red);
    auto& label = Box("Label", &button, 0, 0, 300, 60);
    auto& text = label.GetGameObject().AddComponent<UI::Text>();
    text.SetText("PLAY");
    text.SetFontSize(40);
    text.SetColor(Color{1, 1, 1, 1});
    text.Alignment = UI::TextAnchor::MiddleCenter;
    // Both undrawn widgets are green on black, so either would show at its sample point if it were
    // drawn: (10, 10) lies in 0..40, and (380, 20) lies in the faded box at x 360..400.
    Fill(Box("Hidden", &root, 0, 0, 40, 40), Green).GetGameObject().SetActive(false);
    auto& faded = Box("Faded", &root, 360, 0, 40, 40);
    Fill(faded, Green);
    faded.GetGameObject().AddComponent<UI::CanvasGroup>().Alpha = 0.0f;

    // The root keeps its 400 x 300 units while the picture doubles, so the point (55, 205) is read
    // at pixel (110, 410) on the second pass. The same expectations then prove that drawing scales
    // with the picture.
    for (const int scale : {1, 2}) {
        SCOPED_TRACE(scale);
        const Picture picture = Renderer.Draw(root, 400 * scale, 300 * scale, Options);
        ASSERT_EQ(picture.Height(), 300 * scale);
        auto at = [&](int x, int y) { return picture.Pixel(x * scale, y * scale); };
        // A point 5 units in from the button's corner is clear of the centred label, so it shows
        // the button's plain red.
        EXPECT_TRUE(Near(at(55, 205), Red)) << "inside the button";
        EXPECT_TRUE(Near(at(45, 230), Background)) << "left of the button";
        EXPECT_TRUE(Near(at(200, 265), Background)) << "below the button";
        EXPECT_TRUE(Near(at(10, 10), Background)) << "an inactive object is not drawn";
        EXPECT_TRUE(Near(at(380, 20), Background)) << "a group at alpha 0 is not drawn";
        // The label's ink: white pixels within the button's middle, none near its ends.
        int ink = 0;
        int stray = 0;
        for (int y = 200; y < 260; ++y) {
            for (int x = 50; x < 350; ++x) {
                // Red alone can't tell the label from the button, because both have full red; the
                // green channel is what separates white ink from the red behind it.
                const bool white = at(x, y).R > 200 && at(x, y).G > 200;
                // The bands between 100 and 120 and between 280 and 300 are counted in neither
                // total, so a small change in glyph widths doesn't fail the test.
                if (white && x > 120 && x < 280) ++ink;
                if (white && (x < 100 || x > 300)) ++stray;
            }
        }
        EXPECT_GT(ink, 100) << "the label has ink in the middle of its rect";
        EXPECT_EQ(stray, 0) << "centred text leaves the ends of its rect alone";
    }
}

TEST_F(Drawing, AMaskedScrollerShowsNothingOutsideTheMask) {
    auto& root = Engine::GameObject::Create("Window").AddComponent<UI::RectTransform>();
    root.SetSizeDelta({200, 400});
    auto& viewport = Box("Viewport", &root, 20, 100, 160, 100);
    viewport.GetGameObject().AddComponent<UI::RectMask2D>();
    // The content covers y 40..340 of the root and the mask only 100..200. The samples at y 90 and
    // y 250 therefore lie inside the blue content but outside the mask, and only clipping can
    // leave them black.
    auto& content = Box("Content", &viewport, 0, -60, 160, 300);  // scrolled up by 60
    Fill(content, Blue);
    Fill(Box("Row", &content, 10, 70, 140, 20), Green);
    const Picture picture = Renderer.Draw(root, 200, 400, Options);
    EXPECT_TRUE(Near(picture.Pixel(100, 150), Blue)) << "inside the mask";
    EXPECT_TRUE(Near(picture.Pixel(100, 115), Green)) << "the row at 100 - 60 + 70 = 110..130";
    EXPECT_TRUE(Near(picture.Pixel(100, 90), Background)) << "content above the mask is cut";
    EXPECT_TRUE(Near(picture.Pixel(100, 250), Background)) << "content below the mask is cut";
}

TEST_F(Drawing, OverridingCanvasesDrawInTheirSortingOrder) {
    auto& root = Engine::GameObject::Create("Window").AddComponent<UI::RectTransform>();
    root.SetSizeDelta({100, 100});
    // Top is created before Later and has the same rectangle, so in tree order the red box would
    // cover it. Green at the centre can only come from the canvas's sorting order.
    auto& top = Box("Top", &root, 0, 0, 100, 100);
    Fill(top, Green);
    auto& canvas = top.GetGameObject().AddComponent<UI::Canvas>();
    canvas.OverrideSorting = true;
    canvas.SortingOrder = 5;
    Fill(Box("Later", &root, 0, 0, 100, 100), Red);
    EXPECT_TRUE(Near(Renderer.Draw(root, 100, 100, Options).Pixel(50, 50), Green)) << "the higher order wins over tree order";
}

TEST_F(Drawing, SpritePixelsDrawAndSlicedBordersKeepTheirSize) {
    auto sprite = std::make_shared<UI::Sprite>();
    sprite->Name = "frame";
    sprite->File = FramedPng();
    sprite->Border = {10, 10, 10, 10};
    auto& root = Engine::GameObject::Create("Window").AddComponent<UI::RectTransform>();
    root.SetSizeDelta({200, 200});
    // Both images use the same 30 x 30 sprite at 200 x 100. Sliced, its left border stays 10
    // pixels wide, so x = 15 is already in the green middle. Stretched, the border grows by 200 /
    // 30 to about 67 pixels, so x = 15 is still red.
    auto& sliced = Fill(Box("Sliced", &root, 0, 0, 200, 100), Color{1, 1, 1, 1});
    sliced.SetSprite(sprite);
    sliced.ImageType = UI::Image::Type::Sliced;
    Fill(Box("Stretched", &root, 0, 100, 200, 100), Color{1, 1, 1, 1}).SetSprite(sprite);
    const Picture picture = Renderer.Draw(root, 200, 200, Options);
    EXPECT_TRUE(Near(picture.Pixel(5, 50), Red));
    EXPECT_TRUE(Near(picture.Pixel(15, 50), Green)) << "the border stays 10 pixels wide";
    EXPECT_TRUE(Near(picture.Pixel(100, 50), Green));
    EXPECT_TRUE(Near(picture.Pixel(15, 150), Red)) << "stretched, the frame grows with the image";
}

TEST_F(Drawing, AnUnreadablePngIsNamedAndDrawnAsAFlatBox) {
    LogCapture log;
    const std::filesystem::path broken = Folder / "broken.png";
    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // complete before the renderer opens it.
    std::ofstream(broken) << "not a png";
    auto sprite = std::make_shared<UI::Sprite>();
    sprite->Name = "broken";
    sprite->File = broken;
    auto& root = Engine::GameObject::Create("Window").AddComponent<UI::RectTransform>();
    root.SetSizeDelta({100, 100});
    Fill(Box("Icon", &root, 0, 0, 100, 100), Blue).SetSprite(sprite);
    const Picture picture = Renderer.Draw(root, 100, 100, Options);
    // The flat box also carries the sprite's name, so the sample is taken close to a corner, where
    // the plain colour is expected.
    EXPECT_TRUE(Near(picture.Pixel(95, 95), Blue));
    ASSERT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
    EXPECT_NE(log.Texts(LogLevel::Warning)[0].find("the sprite 'broken' can't be drawn"), std::string::npos);
}

TEST_F(Drawing, PictureSizesOutsideTheLimitsAreRefused) {
    auto& root = Engine::GameObject::Create("Window").AddComponent<UI::RectTransform>();
    // The pairs cover a side below 1 and a side above the limit, for width and for height; 16385
    // is just one above MaxSide.
    for (const auto& [w, h] : {std::pair{0, 100}, std::pair{100, -1}, std::pair{100000, 100}, std::pair{100, 16385}}) {
        EXPECT_THROW(Renderer.Draw(root, w, h, Options), std::invalid_argument) << w << " x " << h;
    }
}

TEST_F(Drawing, TheWrittenPngReadsBackAndRepeatsItsBytes) {
    auto& root = Engine::GameObject::Create("Window").AddComponent<UI::RectTransform>();
    root.SetSizeDelta({64, 48});
    Fill(Box("Half", &root, 0, 0, 32, 48), Color{1.0f, 0.5f, 0.0f, 0.5f});
    auto& label = Box("Label", &root, 32, 0, 32, 48).GetGameObject().AddComponent<UI::Text>();
    label.SetText("Ж");
    label.SetFontSize(30);
    // A fully transparent background lets the half-transparent box keep its own alpha in the file
    // instead of being blended into an opaque colour.
    Options.Background = Color{0, 0, 0, 0};
    const std::filesystem::path first = Folder / "first.png";
    const std::filesystem::path second = Folder / "second.png";
    Renderer.Draw(root, 64, 48, Options).WritePng(first);
    Renderer.Draw(root, 64, 48, Options).WritePng(second);
    auto bytes = [](const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    EXPECT_EQ(bytes(first), bytes(second)) << "the same drawing gives the same file";
    cairo_surface_t* read = cairo_image_surface_create_from_png(first.string().c_str());
    ASSERT_EQ(cairo_surface_status(read), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(read), 64);
    // Index 5 is the pixel at x = 5 of the top row, inside the half box at x 0..32. The value is
    // copied before the surface that owns the memory is destroyed.
    const std::uint32_t argb = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(read))[5];
    cairo_surface_destroy(read);
    // Alpha 0.5 is about 128 of 255. Cairo multiplies colour by alpha on loading, so the full red
    // of the orange also reads as about 128.
    EXPECT_NEAR(static_cast<int>(argb >> 24), 128, 2) << "half transparent";
    EXPECT_NEAR(static_cast<int>((argb >> 16) & 0xFF), 128, 2) << "orange, premultiplied";
    EXPECT_THROW(Renderer.Draw(root, 8, 8, Options).WritePng(Folder / "no/such/folder.png"), std::runtime_error);
}

TEST_F(Drawing, TheOverlayOutlinesEveryRectangle) {
    auto& root = Engine::GameObject::Create("Window").AddComponent<UI::RectTransform>();
    root.SetSizeDelta({200, 200});
    // This rectangle has no image, so the red at its left edge, x = 50, can only be the outline,
    // and its inside has to stay background.
    Box("Empty", &root, 50, 50, 100, 100);
    Options.Overlay = true;
    const Picture picture = Renderer.Draw(root, 200, 200, Options);
    EXPECT_GT(picture.Pixel(50, 120).R, 200) << "the left edge of the empty rect";
    EXPECT_TRUE(Near(picture.Pixel(100, 120), Background));
}

}  // namespace
}  // namespace Platform::Render
