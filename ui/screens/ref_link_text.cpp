/*
 * Cuts a link's text into pieces and reads the numbers and the screen out of them. The string
 * views it returns point into the caller's text, which must outlive them. Malformed input shows as
 * an empty view, the integer fallback or an unchanged screen.
 */
#include "ui/screens/ref_link_text.h"

#include "core/utils/text_utils.h"
#include "ui/binding/enum_text_read.h"

namespace Modules::UI::LinkText {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

}  // namespace

std::vector<std::string_view> Pieces(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    std::vector<std::string_view> pieces;
    constexpr std::string_view arrow = "->";
    while (!text.empty()) {
        const auto at = text.find(arrow);
        // With no arrow left, at is npos and substr takes the whole rest.
        const auto piece = text.substr(0, at);
        if (!piece.empty()) pieces.push_back(piece);
        if (at == std::string_view::npos) break;
        text.remove_prefix(at + arrow.size());
    }
    return pieces;
}

// substr clamps to the text's length, so a text shorter than the prefix compares unequal.
bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

std::string_view Bracketed(std::string_view piece) {
    const auto open = piece.find('[');
    if (open == std::string_view::npos) return {};
    const auto close = piece.find(']', open + 1);
    if (close == std::string_view::npos) return {};
    return piece.substr(open + 1, close - open - 1);
}

int BracketedInt(std::string_view piece) {
    const auto open = piece.find('[');
    // Tested here because Bracketed gives the same empty view for missing brackets and for "[]".
    if (open == std::string_view::npos || piece.find(']', open + 1) == std::string_view::npos) {
        return ORV::Project::Utils::IntFallback;
    }
    return ORV::Project::Utils::ToInt(Bracketed(piece));
}

void ReadScreen(std::string_view piece, ScreenType& screen) {
    constexpr std::string_view marker = "ScreenType.";
    // In "ScreenType.Bank[0]" the name runs from position 11 up to the bracket at 15.
    const auto at = piece.find(marker);
    if (at == std::string_view::npos) return;
    const auto start = at + marker.size();
    const auto end = piece.find('[', start);
    if (end == std::string_view::npos) return;
    if (auto value = ReadEnumText<ScreenType>(piece.substr(start, end - start))) screen = *value;
}

void AppendInt(std::string& out, int value) { out += std::to_string(value); }

}  // namespace Modules::UI::LinkText
