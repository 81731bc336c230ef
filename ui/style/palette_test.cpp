/*
 * Tests Palette by itself, then the path from a palette through ImageColor and TextColor to a
 * widget. Make builds palettes straight from swatches, while ReadFields is exercised with JSON
 * text. Log captures verify which misses leave an error line, so the table test clears its capture
 * before each case.
 */
#include "ui/style/palette.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/context/fresh_context_per_test.h"
#include "platform/engine/frame_driver.h"
#include "platform/engine/game_object.h"
#include "platform/log/log_capture.h"
#include "platform/time/clock.h"
#include "platform/ui/image.h"
#include "ui/style/image_color.h"
#include "ui/style/text_color.h"

namespace Modules::UI {
namespace {

// The call runs as the constant is initialised, ahead of the tests; nothing reads the value, hence
// maybe_unused.
[[maybe_unused]] const bool installed = Platform::Testing::InstallFreshContextPerTest();

using Platform::Math::Color;

std::shared_ptr<Palette> Make(std::vector<Palette::Swatch> swatches) {
    auto palette = std::make_shared<Palette>();
    palette->_Colors = std::move(swatches);
    return palette;
}

TEST(PaletteTest, ARoleGivesTheFirstSwatchAndAMissIsMagentaWithItsLine) {
    Platform::LogCapture log;
    // GoldCount appears twice so that a lookup returning the later, black swatch would fail.
    const auto palette = Make({{ColorRole::GoldCount, Color(1, 0.8f, 0, 1)}, {ColorRole::GoldCount, Color::Black()},
                               {ColorRole::PureWhite, Color::White()}});
    struct Case {
        ColorRole Role;
        Color Expected;
        std::vector<std::string> Errors;
    };
    // A miss logs the role's name, or its number when the enum has no name for it, as with 12345.
    const std::vector<Case> cases = {
        {ColorRole::GoldCount, Color(1, 0.8f, 0, 1), {}},
        {ColorRole::PureWhite, Color::White(), {}},
        {ColorRole::AllyBlue, Color(1, 0, 1, 1), {"Can't find color in palette AllyBlue"}},
        {static_cast<ColorRole>(12345), Color(1, 0, 1, 1), {"Can't find color in palette 12345"}},
    };
    for (const auto& c : cases) {
        log.Clear();
        EXPECT_EQ(palette->GetColor(c.Role), c.Expected);
        EXPECT_EQ(log.Texts(Platform::LogLevel::Error), c.Errors);
    }
    // Duplicates stay in the list, in array order.
    EXPECT_EQ(palette->Roles(), (std::vector<ColorRole>{ColorRole::GoldCount, ColorRole::GoldCount, ColorRole::PureWhite}));

    log.Clear();
    // No swatch array at all, unlike a list that lacks the role: magenta, but no log line.
    Palette empty;
    EXPECT_EQ(empty.GetColor(ColorRole::GoldCount), Color::Magenta());
    EXPECT_TRUE(log.Texts().empty());
}

TEST(PaletteTest, TheAssetNamesRolesAndColoursAndRejectsTypos) {
    Palette palette;
    // One entry for each accepted form: a name with a hex colour, a number with three channels,
    // and a role without a colour.
    palette.ReadFields(nlohmann::json::parse(R"({"Colors": [{"Role": "PureWhite", "Color": "#FF000080"},
        {"Role": 1401653801, "Color": [0, 1, 0]}, {"Role": "GoldCount"}]})"));
    ASSERT_TRUE(palette._Colors);
    ASSERT_EQ(palette._Colors->size(), 3u);
    EXPECT_EQ((*palette._Colors)[0].Color(), Color(1, 0, 0, 128.0f / 255.0f));
    // The numeric role is cast to the enum and equals the named one.
    EXPECT_EQ((*palette._Colors)[1].Role(), ColorRole::PureWhite);
    // Without a Color key the swatch keeps its white default.
    EXPECT_EQ((*palette._Colors)[2].Color(), Color::White());
    // A misspelt role, a hex colour of the wrong length and an object where the list belongs must
    // each throw.
    for (const char* bad : {R"({"Colors": [{"Role": "PureWhtie"}]})", R"({"Colors": [{"Color": "#12"}]})",
                            R"({"Colors": {"Role": "PureWhite"}})"}) {
        Palette broken;
        EXPECT_ANY_THROW(broken.ReadFields(nlohmann::json::parse(bad))) << bad;
    }
}

// Members are built from top to bottom: Driver needs Clock, and Image and Tint are added to
// Object, so their order matters.
struct ColorComponents : ::testing::Test {
    Platform::ManualClock Clock;
    Platform::Engine::FrameDriver Driver{Clock};
    Platform::LogCapture Log;
    Platform::Engine::GameObject& Object = Platform::Engine::GameObject::Create("Icon");
    Platform::UI::Image& Image = Object.AddComponent<Platform::UI::Image>();
    ImageColor& Tint = Object.AddComponent<ImageColor>();
};

TEST_F(ColorComponents, ARoleTakesThePaletteColourAndWithoutAPaletteTheFixedOne) {
    // Blue differs from the fixed red, so the check below proves that the component wrote to the
    // image.
    Image.SetColor(Color::Blue());
    Tint.Color()._color = Color::Red();
    // With a role but no palette: the fixed colour.
    Tint.SetColorByRole(ColorRole::GoldCount);
    EXPECT_EQ(Image.Color(), Color::Red());
    EXPECT_EQ(Tint.Roles(), std::vector<ColorRole>{ColorRole::Unknown});

    // Setting the palette field repaints nothing by itself; UpdateColor applies it.
    Tint.Color()._palette = Make({{ColorRole::GoldCount, Color(1, 0.8f, 0, 1)}});
    Tint.UpdateColor();
    EXPECT_EQ(Image.Color(), Color(1, 0.8f, 0, 1));
    EXPECT_EQ(Tint.Roles(), std::vector<ColorRole>{ColorRole::GoldCount});

    // Unknown: the role is cleared and the image keeps its colour.
    Image.SetColor(Color::Blue());
    Tint.SetColorByRole(ColorRole::Unknown);
    EXPECT_EQ(Tint.Color().Role(), ColorRole::Unknown);
    EXPECT_EQ(Image.Color(), Color::Blue());
}

TEST_F(ColorComponents, AComponentWithoutItsWidgetChangesNothing) {
    auto& text = Object.AddComponent<TextColor>();  // no rich text on the object
    text.Color()._palette = Make({{ColorRole::GoldCount, Color::Black()}});
    text.SetColorByRole(ColorRole::GoldCount);
    // Control gives null, so UpdateColor stops before it reads the palette, and no error is
    // logged.
    EXPECT_EQ(text.Control(), nullptr);
    EXPECT_TRUE(Log.Texts().empty());
}

}  // namespace
}  // namespace Modules::UI
