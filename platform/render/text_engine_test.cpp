/*
 * Checks text measurement against real fonts, first through the measurer alone and then through
 * UI::Text components. The Measuring fixture pairs an engine with a measurer over it; TextLayout
 * installs such a measurer for the toolkit, so that labels size themselves with it. Expectations
 * are mostly relations between two measurements, not exact pixels, but the machine needs DejaVu
 * Sans and a font with Cyrillic letters.
 */
#include "platform/render/text_engine.h"

#include <pango/pangocairo.h>

#include <gtest/gtest.h>

#include "platform/engine/frame_driver.h"
#include "platform/engine/game_object.h"
#include "platform/log/log_capture.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/text.h"

namespace Platform::Render {
namespace {

using UI::TextStyle;

// The default width of -1 means no wrapping, since the engine wraps only at widths of zero or
// more.
TextStyle Style(float size, float wrap = -1.0f) {
    TextStyle style;
    style.FontSize = size;
    style.WrapWidth = wrap;
    return style;
}

struct Measuring : ::testing::Test {
    // Declared before the measurer, which is initialised from it. Both share one engine, so a
    // change made through this pointer shows in later measurements.
    std::shared_ptr<TextEngine> Engine = std::make_shared<TextEngine>();
    PangoTextMeasurer Measurer{Engine};
};

TEST_F(Measuring, SizesGrowWithTheStringAndTheFontSize) {
    struct Case {
        const char* Shorter;
        float ShorterSize;
        const char* Longer;
        float LongerSize;
    };
    // Each row changes either the string or the font size, so the wider second result has one
    // cause. The Cyrillic row runs the same check on multi-byte text.
    const Case cases[] = {
        {"Play", 24, "Play now", 24},
        {"Play", 24, "Play", 48},
        {"iii", 30, "WWW", 30},
        {"Бой", 24, "Бой начался", 24},
    };
    for (const Case& c : cases) {
        const Math::Vector2 a = Measurer.Measure(c.Shorter, Style(c.ShorterSize));
        const Math::Vector2 b = Measurer.Measure(c.Longer, Style(c.LongerSize));
        EXPECT_GT(a.X, 0.0f) << c.Shorter;
        EXPECT_LT(a.X, b.X) << c.Shorter << " / " << c.Longer;
        // Heights may be equal: two strings of one size both take a single line.
        EXPECT_LE(a.Y, b.Y) << c.Shorter << " / " << c.Longer;
    }
    const Math::Vector2 line = Measurer.Measure("Play", Style(40));
    EXPECT_GT(line.Y, 40.0f) << "a line is taller than the font size";
    EXPECT_LT(line.Y, 80.0f);
}

TEST_F(Measuring, WrappingKeepsLinesWithinTheWidth) {
    const char* text = "The quick brown fox jumps over the lazy dog again and again";
    const Math::Vector2 unwrapped = Measurer.Measure(text, Style(24));
    const Math::Vector2 wrapped = Measurer.Measure(text, Style(24, 200));
    // Makes sure the text really needs wrapping at 200 pixels; otherwise the checks below would
    // prove little.
    EXPECT_GT(unwrapped.X, 200.0f);
    EXPECT_LE(wrapped.X, 200.0f);
    EXPECT_GE(wrapped.Y, 3.0f * unwrapped.Y) << "at least three lines";
    EXPECT_EQ(Measurer.Measure("", Style(24)), (Math::Vector2{0, 0}));
}

TEST_F(Measuring, CyrillicHasGlyphsAndInk) {
    const TextStyle style = Style(32);
    LayoutHandle layout = Engine->Layout("Привет, мир", style);
    // Unknown glyphs are drawn as boxes that also have a width, so measuring alone would not
    // reveal missing letters. The ink box below shows that something is really drawn.
    EXPECT_EQ(pango_layout_get_unknown_glyphs_count(layout.get()), 0);
    PangoRectangle ink;
    pango_layout_get_pixel_extents(layout.get(), &ink, nullptr);
    EXPECT_GT(ink.width, 100);
    EXPECT_GT(ink.height, 15);
}

TEST_F(Measuring, RichTagsTakeNoRoomAndSpritesTakeTheirBox) {
    TextStyle rich = Style(24);
    rich.Rich = true;
    TextStyle bold = Style(24);
    bold.Bold = true;
    // Exact equality is meant: once the tags are removed, both sides shape the same string with
    // the same weight, so even a fraction of a pixel would mean that a tag took room.
    EXPECT_EQ(Measurer.Measure("<b>Gold</b>", rich).X, Measurer.Measure("Gold", bold).X);
    EXPECT_GT(Measurer.Measure("Gold", bold).X, Measurer.Measure("Gold", Style(24)).X);
    EXPECT_EQ(Measurer.Measure("<color=red>Gold</color>", rich).X, Measurer.Measure("Gold", Style(24)).X);

    Engine->SetSpriteSize([](std::string_view name, float) { return name == "gem" ? Math::Vector2{60, 20} : Math::Vector2{10, 10}; });
    const float plain = Measurer.Measure("x", rich).X;
    // The sprite should add its own width to that of the letter: 60 for gem, and 10 for any other
    // name. Half a pixel is left for rounding.
    EXPECT_NEAR(Measurer.Measure("x<sprite name=gem>", rich).X, plain + 60.0f, 0.5f);
    EXPECT_NEAR(Measurer.Measure("x<sprite name=coin>", rich).X, plain + 10.0f, 0.5f);
}

TEST_F(Measuring, AMissingFontIsNamedOnceAndTheTextStillMeasured) {
    LogCapture log;
    TextStyle style = Style(20);
    style.Font = "No Such Font Family";
    EXPECT_GT(Measurer.Measure("abc", style).X, 0.0f);
    // A different text in the same family, so a second warning would show that families are not
    // remembered between calls.
    EXPECT_GT(Measurer.Measure("abcd", style).X, 0.0f);
    const std::vector<std::string> warnings = log.Texts(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("the font 'No Such Font Family' is not installed"), std::string::npos) << warnings[0];
    style.Font = "DejaVu Sans";
    Measurer.Measure("abc", style);
    EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 1u) << "an installed family is not reported";
}

TEST_F(Measuring, AHugeTextIsMeasuredOnlyUpToItsCap) {
    // 1048576 letters without a space, so lines can only be broken inside the word.
    const std::string huge(1 << 20, 'a');
    const Math::Vector2 size = Measurer.Measure(huge, Style(12, 1000));
    EXPECT_GT(size.Y, 0.0f);
    EXPECT_LT(size.Y, 1.0e6f);
}

struct TextLayout : ::testing::Test {
    ManualClock Clock;
    Engine::FrameDriver Driver{Clock};
    std::shared_ptr<TextEngine> Shaper = std::make_shared<TextEngine>();
    // The measurer is installed for the whole toolkit, so the destructor has to take it out again,
    // or later tests would measure with this fixture's engine.
    TextLayout() { UI::TextMeasurer::Install(std::make_shared<PangoTextMeasurer>(Shaper)); }
    ~TextLayout() override { UI::TextMeasurer::Install(nullptr); }

    UI::Text& Label(const char* text, Math::Vector2 size) {
        auto& object = Engine::GameObject::Create("Label");
        object.AddComponent<UI::RectTransform>().SetSizeDelta(size);
        auto& label = object.AddComponent<UI::Text>();
        label.SetText(text);
        return label;
    }
};

TEST_F(TextLayout, PreferredHeightWrapsAtTheElementsWidth) {
    UI::Text& label = Label("one two three four five six seven eight nine ten", {150, 40});
    label.SetFontSize(20);
    // Axis 0 is the width and axis 1 the height. The preferred width is that of the unwrapped
    // line, hence more than the 150 pixels of the element.
    const float wide = label.LayoutInput(0).Preferred;
    EXPECT_GT(wide, 150.0f);
    // The temporary layout lives until the end of the full expression, so the raw pointer stays
    // valid while Size reads it.
    const float oneLine = Shaper->Size(Shaper->Layout("one", label.StyleAt(20, -1)).get()).Y;
    EXPECT_GT(label.LayoutInput(1).Preferred, 2.5f * oneLine) << "several lines at 150 pixels";
    // With horizontal overflow the text no longer wraps, so the height falls back to one line.
    label.HorizontalOverflow = UI::HorizontalWrapMode::Overflow;
    EXPECT_NEAR(label.LayoutInput(1).Preferred, oneLine, 0.5f);
}

TEST_F(TextLayout, BestFitPicksTheLargestSizeThatFitsWithinTheBounds) {
    struct Case {
        const char* Text;
        Math::Vector2 Rect;
        int Min, Max;
    };
    const Case cases[] = {
        {"Victory", {300, 80}, 10, 60},
        {"Victory", {120, 40}, 10, 60},
        {"A much longer title that must wrap", {200, 100}, 8, 50},
        {"Too long for any size in these bounds", {20, 10}, 12, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        UI::Text& label = Label(c.Text, c.Rect);
        label.ResizeTextForBestFit = true;
        label.ResizeTextMinSize = c.Min;
        label.ResizeTextMaxSize = c.Max;
        const float size = label.FontSizeFor(c.Rect);
        EXPECT_GE(size, static_cast<float>(c.Min));
        EXPECT_LE(size, static_cast<float>(c.Max));
        // Measures independently of the label's own search, wrapping at the rectangle's width,
        // with half a pixel of slack on both axes.
        auto fits = [&](float s) {
            const Math::Vector2 needed = UI::TextMeasurer::Current().Measure(c.Text, label.StyleAt(s, c.Rect.X));
            return needed.X <= c.Rect.X + 0.5f && needed.Y <= c.Rect.Y + 0.5f;
        };
        // At the minimum the text may overflow, so fitting is required only above it.
        if (size > static_cast<float>(c.Min)) {
            EXPECT_TRUE(fits(size));
        }
        // Shows that no larger whole step was missed: an answer of 37 requires that 38 doesn't
        // fit. At the maximum there is no larger size to try.
        if (size < static_cast<float>(c.Max)) {
            EXPECT_FALSE(fits(size + 1));
        }
    }
}

}  // namespace
}  // namespace Platform::Render
