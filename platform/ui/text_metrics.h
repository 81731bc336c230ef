#pragma once
// How the toolkit measures a string: the size a text needs in a font at a size, unwrapped or
// wrapped at a width. The renderer installs a measurer that shapes with real fonts; without
// one, an estimate from the character count keeps layouts sensible (and deterministic) in a
// build without a text shaper. One measurer per client context.

#include <memory>
#include <string>
#include <string_view>

#include "platform/math/vector2.h"

namespace Platform::UI {

struct TextStyle {
    std::string Font = "DejaVu Sans";
    float FontSize = 14.0f;
    bool Bold = false;
    bool Italic = false;
    // The string holds the rich-text tags (colour, size, bold, italic, links, sprites).
    bool Rich = false;
    float LineSpacing = 1.0f;
    // Lines break at this width; below 0, only at line breaks.
    float WrapWidth = -1.0f;
};

class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    // The ink box's logical size in pixels: the widest line and the height of all lines.
    virtual Math::Vector2 Measure(std::string_view text, const TextStyle& style) const = 0;

    // The measurer of the current client context: the installed one, else the estimate.
    static const TextMeasurer& Current();
    // nullptr restores the estimate.
    static void Install(std::shared_ptr<const TextMeasurer> measurer);
};

// Half the font size per character, 1.2 font sizes per line, breaking at spaces.
class EstimatedTextMeasurer final : public TextMeasurer {
public:
    Math::Vector2 Measure(std::string_view text, const TextStyle& style) const override;
};

// Longer strings are measured and drawn only up to this many bytes (cut at a character).
inline constexpr std::size_t MaxMeasuredTextBytes = 16 * 1024;
std::string_view MeasuredPart(std::string_view text);

}  // namespace Platform::UI
