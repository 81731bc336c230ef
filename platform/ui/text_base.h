#pragma once
// What every text widget has, so that views bind either kind by role: the string, its colour,
// font and size, where its lines sit in the rectangle and what happens to lines that don't fit.
// The layout asks it for its size through the current TextMeasurer. Note: on a `Text` object
// itself the getter reads `text.TextBase::Text()` (the class name hides it); through
// `TextBase&` it is plain `Text()`.

#include <string>

#include "platform/engine/component.h"
#include "platform/math/color.h"
#include "platform/math/vector2.h"
#include "platform/ui/layout_sizes.h"
#include "platform/ui/text_anchor.h"
#include "platform/ui/text_metrics.h"

namespace Platform::UI {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

class TextBase : public Engine::Component, public LayoutSource {
public:
    const std::string& Text() const { return _text; }
    virtual void SetText(std::string text) { _text = std::move(text); }
    Math::Color Color() const { return _color; }
    void SetColor(Math::Color color) { _color = color; }
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size) { _fontSize = size; }

    std::string Font = "DejaVu Sans";
    UI::FontStyle FontStyle = UI::FontStyle::Normal;
    TextAnchor Alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode HorizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode VerticalOverflow = VerticalWrapMode::Truncate;
    float LineSpacing = 1.0f;
    // Best fit: the largest whole size between the bounds whose lines fit the rectangle.
    bool ResizeTextForBestFit = false;
    int ResizeTextMinSize = 10;
    int ResizeTextMaxSize = 40;

    // Whether the string holds rich-text tags.
    virtual bool SupportsRichText() const { return false; }
    // The style at a font size, wrapping at wrapWidth when the text wraps.
    TextStyle StyleAt(float fontSize, float wrapWidth) const;
    // The size the text is drawn at in a rectangle of the given size: the font size, or the
    // best fit.
    float FontSizeFor(Math::Vector2 rectSize) const;
    // The text's size in a rectangle of the given width (wrapping when it wraps).
    Math::Vector2 Measure(float width) const;

    // Preferred width: the unwrapped lines; preferred height: the lines wrapped at the width
    // the element has now. Texts don't stretch.
    LayoutSizes LayoutInput(int axis) const override;

protected:
    TextBase() : Component(false) {}
    TextBase(const TextBase&) = default;

private:
    std::string _text;
    Math::Color _color = Math::Color::Black();
    float _fontSize = 14.0f;
};

}  // namespace Platform::UI
