/*
 * Implements line dropping and a text search that forgives a wrong keyboard layout. The search
 * sends the typed text through two character maps, one the reverse of the other, and looks for
 * both results in the source. Both maps are function-local statics, so the references handed out
 * stay valid while the program runs.
 */
#include "core/env/core_utils.h"

#include "platform/text/unicode.h"

namespace Core::Utils {

namespace {

bool IgnoresCase(StringComparison c) {
    return c == StringComparison::CurrentCultureIgnoreCase || c == StringComparison::InvariantCultureIgnoreCase ||
           c == StringComparison::OrdinalIgnoreCase;
}

// Works on whole code points, since a Cyrillic letter takes two bytes in UTF-8. With LatinMap
// "ghbdtn" becomes "привет"; the doubled reserve covers that growth.
std::string MapEach(std::string_view text, const std::map<std::string, std::string>& map) {
    std::string out;
    out.reserve(text.size() * 2);
    for (char32_t c : Platform::Text::DecodeUtf8(text)) {
        std::string key;
        Platform::Text::AppendUtf8(key, c);
        const auto it = map.find(key);
        out += it == map.end() ? key : it->second;
    }
    return out;
}

}  // namespace

std::string RemoveFirstLines(std::string_view text, int linesCount) {
    std::string result;
    // Tells the first kept line from later ones even when it is empty: dropping one line of
    // "a\n\nb" must give "\nb", which a test for an empty result would lose.
    bool any = false;
    int line = 0;
    std::size_t start = 0;
    // Runs one step past the last character so that the end of the text closes the last line. For
    // "a\r\nb\nc" and a count of 1, "a" is skipped and "b\nc" remains. A count of zero or less
    // keeps every line, and one beyond the last line gives "".
    for (std::size_t i = 0; i <= text.size(); ++i) {
        const bool end = i == text.size();
        if (!end && text[i] != '\r' && text[i] != '\n') continue;
        if (line >= linesCount) {
            if (any) result += '\n';
            result += text.substr(start, i - start);
            any = true;
        }
        ++line;
        // Steps over the second half of "\r\n", which would otherwise count as an additional empty
        // line.
        if (!end && text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    return result;
}

bool ContainsIgnoreCase(std::string_view source, std::string_view toCheck, StringComparison comparison) {
    // An empty toCheck is found in any source here, while the pointer overload still answers false
    // for null.
    if (!IgnoresCase(comparison)) return source.find(toCheck) != std::string_view::npos;
    return Platform::Text::ToLowerInvariant(source).find(Platform::Text::ToLowerInvariant(toCheck)) != std::string::npos;
}

bool ContainsIgnoreCase(const char* source, std::string_view toCheck, StringComparison comparison) {
    return source != nullptr && ContainsIgnoreCase(std::string_view(source), toCheck, comparison);
}

const std::map<std::string, std::string>& LatinMap() {
    static const std::map<std::string, std::string> map{
        {"q", "й"}, {"w", "ц"}, {"e", "у"}, {"r", "к"}, {"t", "е"}, {"y", "н"}, {"u", "г"},
        {"i", "ш"}, {"o", "щ"}, {"p", "з"}, {"[", "х"}, {"]", "ъ"}, {"a", "ф"}, {"s", "ы"},
        {"d", "в"}, {"f", "а"}, {"g", "п"}, {"h", "р"}, {"j", "о"}, {"k", "л"}, {"l", "д"},
        {";", "ж"}, {"'", "э"}, {"\\", "ё"}, {"z", "я"}, {"x", "ч"}, {"c", "с"}, {"v", "м"},
        {"b", "и"}, {"n", "т"}, {"m", "ь"}, {",", "б"}, {".", "ю"}, {"/", "/"},
    };
    return map;
}

const std::map<std::string, std::string>& CyrillicMap() {
    static const std::map<std::string, std::string> map = [] {
        std::map<std::string, std::string> reverse;
        // The values of LatinMap are all different, so emplace drops none of them.
        for (const auto& [latin, cyrillic] : LatinMap()) reverse.emplace(cyrillic, latin);
        // The apostrophe key comes back as the typographic apostrophe.
        reverse["э"] = "\u2019";
        return reverse;
    }();
    return map;
}

std::pair<std::string, std::string> GetKeyboardMistakes(std::string_view toCheck) {
    return {MapEach(toCheck, LatinMap()), MapEach(toCheck, CyrillicMap())};
}

bool ContainsKeys(std::string_view source, std::string_view toCheck, StringComparison comparison) {
    // Text wholly in one alphabet passes unchanged through the map keyed by the other, so
    // correctly typed text is searched for as well.
    const auto [latin, cyrillic] = GetKeyboardMistakes(toCheck);
    return ContainsIgnoreCase(source, latin, comparison) || ContainsIgnoreCase(source, cyrillic, comparison);
}

bool ContainsKeys(const char* source, std::string_view toCheck, StringComparison comparison) {
    return source != nullptr && ContainsKeys(std::string_view(source), toCheck, comparison);
}

}  // namespace Core::Utils
