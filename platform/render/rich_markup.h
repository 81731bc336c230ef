#pragma once
// Turns a text widget's string into Pango markup: plain strings are escaped; rich strings have
// their tags (<b>, <i>, <color=#RRGGBB[AA]> or a colour name, <size=N>, <link=ID>, and
// <sprite name=X> or <sprite=N>) mapped to spans. A sprite becomes one placeholder character
// (U+FFFC) that the layout later sizes as a box; unknown or unbalanced tags are kept as text.

#include <string>
#include <string_view>
#include <vector>

namespace Platform::Render {

struct RichMarkup {
    std::string Markup;
    // The sprites' names, in the order of their placeholders.
    std::vector<std::string> Sprites;
};

RichMarkup ToPangoMarkup(std::string_view text, bool rich);

// The placeholder of an inline sprite, in UTF-8.
inline constexpr std::string_view SpritePlaceholder = "\xEF\xBF\xBC";

}  // namespace Platform::Render
