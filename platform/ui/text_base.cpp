/*
 * Turns a text component's settings into a style for the current TextMeasurer and derives font
 * size and layout sizes from what it measures. Measurements share StyleAt, so wrapping and font
 * style are treated alike. Only FontSizeFor applies best fit; Measure and LayoutInput use the set
 * font size.
 */
#include "platform/ui/text_base.h"

#include <algorithm>

#include "platform/ui/rect_transform.h"

namespace Platform::UI {

TextStyle TextBase::StyleAt(float fontSize, float wrapWidth) const {
    TextStyle style;
    style.Font = Font;
    style.FontSize = fontSize;
    style.Bold = FontStyle == UI::FontStyle::Bold || FontStyle == UI::FontStyle::BoldAndItalic;
    style.Italic = FontStyle == UI::FontStyle::Italic || FontStyle == UI::FontStyle::BoldAndItalic;
    style.Rich = SupportsRichText();
    style.LineSpacing = LineSpacing;
    // A width of -1 means no wrapping, and a negative width from the caller ends up the same.
    style.WrapWidth = HorizontalOverflow == HorizontalWrapMode::Wrap && wrapWidth >= 0.0f ? wrapWidth : -1.0f;
    return style;
}

float TextBase::FontSizeFor(Math::Vector2 rectSize) const {
    if (!ResizeTextForBestFit) return _fontSize;
    // Both limits are at least 1 and never cross: a minimum of 40 with a maximum of 10 searches
    // only size 10.
    const int low = std::max(1, std::min(ResizeTextMinSize, ResizeTextMaxSize));
    const int high = std::max(low, ResizeTextMaxSize);
    const TextMeasurer& measurer = TextMeasurer::Current();
    auto fits = [&](int size) {
        const Math::Vector2 needed = measurer.Measure(_text, StyleAt(static_cast<float>(size), rectSize.X));
        return needed.X <= rectSize.X + 0.5f && needed.Y <= rectSize.Y + 0.5f;
    };
    // Larger sizes never fit where a smaller one doesn't, so the largest fitting size is found
    // by halving; the min size is used when nothing fits.
    int best = low;
    int from = low;
    int to = high;
    while (from <= to) {
        // For 10..40 this tries 25; if that fits, 26..40 remains and 33 is next. Each round drops
        // the middle, so the loop ends.
        const int middle = from + (to - from) / 2;
        if (fits(middle)) {
            best = middle;
            from = middle + 1;
        } else {
            to = middle - 1;
        }
    }
    return static_cast<float>(best);
}

Math::Vector2 TextBase::Measure(float width) const {
    return TextMeasurer::Current().Measure(_text, StyleAt(_fontSize, width));
}

LayoutSizes TextBase::LayoutInput(int axis) const {
    if (axis == 0) {
        TextStyle style = StyleAt(_fontSize, -1.0f);
        style.WrapWidth = -1.0f;
        return {0.0f, TextMeasurer::Current().Measure(_text, style).X, 0.0f};
    }
    // Height depends on the rectangle's current width, so the width must be settled before axis 1
    // is asked for. Without a RectTransform the text is measured unwrapped.
    float width = -1.0f;
    if (const auto* rect = dynamic_cast<const RectTransform*>(&GetTransform())) width = rect->GetRect().Width;
    return {0.0f, Measure(width).Y, 0.0f};
}

}  // namespace Platform::UI
