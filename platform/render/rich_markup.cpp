/*
 * Scans a string once from left to right and builds Pango markup, turning known tags into spans
 * and escaping all other text. A stack of open tag names decides which closing tags count, and
 * whatever is still open at the end is closed in reverse, so the spans nest properly. A tag that
 * is refused goes out as escaped text, because a single malformed tag would make Pango reject the
 * whole string.
 */
#include "platform/render/rich_markup.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include <pango/pango.h>

namespace Platform::Render {

namespace {

// Works byte by byte. The five escaped characters are ASCII, so the bytes of a longer UTF-8
// character pass through unchanged, even when the caller hands them over one at a time.
void Escape(std::string& out, std::string_view text) {
    for (const char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&apos;"; break;
            default: out += c;
        }
    }
}

std::string Unquote(std::string_view value) {
    // Only a matching pair is removed; a lone quote fails the size check and stays in the value.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    return std::string(value);
}

// Pango knows "#RRGGBB" and the colour names; an alpha byte goes to its own attribute.
bool ColourSpan(std::string value, std::string& open) {
    if (value.empty()) return false;
    // The value is later written inside a quoted attribute, so quotes, spaces and angle brackets
    // are refused here. The output string is set only on success.
    for (const char c : value) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '#') return false;
    }
    if (value[0] == '#') {
        // That is '#' with six digits, or with eight when an alpha byte follows.
        if (value.size() != 7 && value.size() != 9) return false;
        for (std::size_t i = 1; i < value.size(); ++i) {
            if (!std::isxdigit(static_cast<unsigned char>(value[i]))) return false;
        }
        open = "<span foreground=\"" + value.substr(0, 7) + "\"";
        if (value.size() == 9) {
            // The digits were checked above, so the conversion can't throw. For "80" the byte is
            // 128, and 128 * 100 / 255 gives 50 percent.
            const int alpha = std::stoi(value.substr(7, 2), nullptr, 16);
            // Pango refuses "0%": the faintest alpha bytes round up to 1%.
            open += " fgalpha=\"" + std::to_string(std::max(1, alpha * 100 / 255)) + "%\"";
        }
        open += ">";
        return true;
    }
    // Only names Pango knows: an unknown one would make the whole string unreadable to it.
    if (!pango_color_parse(nullptr, value.c_str())) return false;
    open = "<span foreground=\"" + value + "\">";
    return true;
}

}  // namespace

RichMarkup ToPangoMarkup(std::string_view text, bool rich) {
    RichMarkup result;
    if (!rich) {
        Escape(result.Markup, text);
        return result;
    }
    // Open spans by tag name, so that a closing tag only closes what was opened.
    std::vector<std::string> open;
    std::size_t i = 0;
    while (i < text.size()) {
        // A '<' with no '>' after it gets no end, so it is written as text, as in "1 < 2".
        const std::size_t end = text[i] == '<' ? text.find('>', i) : std::string_view::npos;
        if (end == std::string_view::npos) {
            Escape(result.Markup, text.substr(i, 1));
            ++i;
            continue;
        }
        const std::string_view tag = text.substr(i + 1, end - i - 1);
        const std::size_t equals = tag.find('=');
        // The name stops at the first '=' or space, so "sprite name=gold" gives "sprite"; with
        // neither, the whole tag is the name.
        const std::string_view name = tag.substr(0, std::min(equals, tag.find(' ')));
        const std::string value = equals == std::string_view::npos ? std::string() : Unquote(tag.substr(equals + 1));
        bool handled = true;
        if (!name.empty() && name[0] == '/') {
            const std::string_view closed = name.substr(1);
            // Only the innermost open tag can be closed. In "<b><i>x</b>" the closer is kept as
            // text, and the end of the string closes i and then b.
            if (!open.empty() && open.back() == closed) {
                result.Markup += closed == "b" ? "</b>" : closed == "i" ? "</i>" : "</span>";
                open.pop_back();
            } else {
                handled = false;
            }
        } else if (name == "b" || name == "i") {
            if (equals != std::string_view::npos) handled = false;
            else {
                result.Markup += "<" + std::string(name) + ">";
                open.emplace_back(name);
            }
        } else if (name == "color") {
            std::string span;
            handled = ColourSpan(value, span);
            if (handled) {
                result.Markup += span;
                open.emplace_back("color");
            }
        } else if (name == "size") {
            char* rest = nullptr;
            const double size = std::strtod(value.c_str(), &rest);
            // Accepts a number that is bare or followed by exactly "px", above 0 and up to 1000.
            // The upper limit also keeps infinity away from the cast to long below.
            handled = !value.empty() && rest != nullptr && (*rest == '\0' || std::string_view(rest) == "px") && size > 0 && size <= 1000;
            if (handled) {
                // Pango takes a numeric size in 1024ths of a point, so 20 becomes 20480.
                result.Markup += "<span size=\"" + std::to_string(static_cast<long>(size * 1024)) + "\">";
                open.emplace_back("size");
            }
        } else if (name == "link") {
            // The link's target isn't kept in the result; only the underline shows that there was
            // one.
            result.Markup += "<span underline=\"single\">";
            open.emplace_back("link");
        } else if (name == "sprite") {
            const std::size_t named = tag.find("name=");
            std::string sprite = named != std::string_view::npos ? Unquote(tag.substr(named + 5)) : value;
            // Name and placeholder are added together, so the nth name belongs to the nth
            // placeholder. Nothing goes on the stack, so a "</sprite>" would be kept as text.
            result.Sprites.push_back(std::move(sprite));
            result.Markup += SpritePlaceholder;
        } else {
            handled = false;
        }
        if (!handled) {
            // The tag is copied with both its brackets, and the scan then goes on after the '>'.
            Escape(result.Markup, text.substr(i, end - i + 1));
        }
        i = end + 1;
    }
    while (!open.empty()) {
        result.Markup += open.back() == "b" ? "</b>" : open.back() == "i" ? "</i>" : "</span>";
        open.pop_back();
    }
    return result;
}

}  // namespace Platform::Render
