/*
 * Parses numbers and cuts or recases text with rules that do not depend on the locale. Both
 * integer widths share one parser, and the variants that return a number turn its failure into a
 * fallback value. Float parsing first builds a cleaned copy that the standard parser accepts.
 * Cutting by a marker string works on UTF-8 bytes, while the helpers that take a numeric offset
 * count UTF-16 units, and case changes work on whole code points so that a multi-byte letter is
 * not split.
 */
#include "core/utils/text_utils.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <system_error>
#include <unordered_map>

#include "platform/text/unicode.h"

namespace ORV::Project::Utils {

namespace {

using Platform::Text::DecodeUtf8;
using Platform::Text::FromUtf16;
using Platform::Text::ToUtf16;

// The second range is tab to carriage return. Bytes of a multi-byte character do not match, so
// trimming cannot cut one in half.
bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view TrimSpace(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Accepts surrounding spaces, one optional sign and decimal digits. The result is written only on
// success, so callers can preset it.
template <class T>
bool ParseInteger(std::string_view value, T& result) {
    std::string_view s = TrimSpace(value);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    // After the sign a digit must follow at once: "", "+", "- 5" and "+-5" all fail here.
    if (s.empty() || s.front() < '0' || s.front() > '9') return false;
    // Parse the magnitude unsigned so that the smallest value is reachable.
    using U = std::make_unsigned_t<T>;
    U magnitude = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), magnitude);
    // Catches a magnitude too big for the type, and leftovers: "12a" stops at the letter, before
    // the end.
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return false;
    // The negative side reaches one further: for 32 bits 2147483648 is allowed after a minus, but
    // only 2147483647 without.
    const U limit = negative ? static_cast<U>(std::numeric_limits<T>::max()) + 1U
                             : static_cast<U>(std::numeric_limits<T>::max());
    if (magnitude > limit) return false;
    // Negated while unsigned, because 2147483648 has no positive signed form. It wraps to the same
    // bits and converts to -2147483648.
    result = negative ? static_cast<T>(U{0} - magnitude) : static_cast<T>(magnitude);
    return true;
}

bool EqualsIgnoreAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Only A to Z are folded, by the fixed distance of 32 to the small letters; other bytes
        // must match exactly.
        const char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] + 32) : a[i];
        const char y = b[i] >= 'A' && b[i] <= 'Z' ? static_cast<char>(b[i] + 32) : b[i];
        if (x != y) return false;
    }
    return true;
}

std::string UpperFirst(std::string_view piece) {
    std::u32string cps = DecodeUtf8(piece);
    if (!cps.empty()) cps[0] = Platform::Text::ToUpper(cps[0]);
    return Platform::Text::EncodeUtf8(cps);
}

}  // namespace

bool IsEmpty(std::string_view s) { return s.empty(); }
bool IsEmpty(const std::optional<std::string>& s) { return !s || s->empty(); }
bool IsEmpty(const char* s) { return s == nullptr || *s == '\0'; }
bool IsEmpty(const std::string& s) { return s.empty(); }

const std::string& GetString(int value) {
    // Per thread: clients on several threads share no cache.
    thread_local std::unordered_map<int, std::string> cache;
    auto it = cache.find(value);
    // The map keeps its elements in place when it grows, so a returned reference stays valid until
    // the thread ends. Entries are not removed: one stays for each distinct number asked for.
    if (it == cache.end()) it = cache.emplace(value, std::to_string(value)).first;
    return it->second;
}

std::string ToDiffString(int value) {
    // Appended: g++ 12 at -O3 takes a literal prefixed to a temporary for an overlapping copy.
    std::string text = value > 0 ? "+" : "";
    return text.append(std::to_string(value));
}

std::int32_t ToInt(std::string_view value) { return TryParseAsInt(value, IntFallback); }
std::int32_t ToInt(const char* value) { return value == nullptr ? IntFallback : ToInt(std::string_view(value)); }
std::int32_t StringToInt(std::string_view value) { return ToInt(value); }

std::int32_t TryParseAsInt(std::string_view s, std::int32_t defaultValue) {
    std::int32_t result = 0;
    return ParseInteger(s, result) ? result : defaultValue;
}

bool TryParseLong(std::string_view value, std::int64_t& result) { return ParseInteger(value, result); }

// A failure looks the same as a text that holds the fallback number itself; TryParseLong tells
// them apart.
std::int64_t StringToLong(std::string_view value) {
    std::int64_t result = 0;
    return ParseInteger(value, result) ? result : LongFallback;
}

// Builds a copy without the plus sign and the commas, neither of which from_chars takes: "
// +1,234.5 " is parsed as "1234.5". On failure the result is left untouched.
bool TryParseFloat(std::string_view value, float& result) {
    std::string_view s = TrimSpace(value);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (EqualsIgnoreAsciiCase(s, "infinity") || s == "\u221E") {
        result = negative ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
        return true;
    }
    // The sign is dropped here: "-nan" gives the same value as "nan".
    if (EqualsIgnoreAsciiCase(s, "nan")) {
        result = std::numeric_limits<float>::quiet_NaN();
        return true;
    }
    std::string clean;
    clean.reserve(s.size() + 1);
    if (negative) clean += '-';
    std::size_t i = 0;
    int digits = 0;
    // Commas are skipped once a digit has been seen, and the grouping is not checked: "1,2,3"
    // reads as 123, while ",5" is refused.
    while (i < s.size() && ((s[i] >= '0' && s[i] <= '9') || (s[i] == ',' && digits > 0))) {
        if (s[i] != ',') {
            clean += s[i];
            ++digits;
        }
        ++i;
    }
    if (i < s.size() && s[i] == '.') {
        clean += '.';
        ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
            clean += s[i++];
            ++digits;
        }
    }
    // Digits on either side of the point count, so "5." and ".5" pass but "." does not.
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        clean += 'e';
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) clean += s[i++];
        const std::size_t start = i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') clean += s[i++];
        // An exponent needs digits. For "1e" from_chars would read the 1 and stop without an
        // error, so the refusal has to happen here.
        if (i == start) return false;
    }
    if (i != s.size()) return false;
    float parsed = 0.0F;
    const auto r = std::from_chars(clean.data(), clean.data() + clean.size(), parsed);
    // The same error covers too large and too small, and the number is not stored, so the text is
    // read again as a double to tell which it was: 1e39 becomes infinity, 1e-50 zero.
    if (r.ec == std::errc::result_out_of_range) {
        // Too large gives infinity and too small zero, keeping the sign.
        double wide = 0.0;
        const auto w = std::from_chars(clean.data(), clean.data() + clean.size(), wide);
        // Beyond the range of double as well, the sign of the exponent decides: 1e400 is huge,
        // 1e-400 is not. The copy holds a small "e" even for "E" in the input.
        const bool huge = w.ec == std::errc() ? std::fabs(wide) > 1.0 : clean.find("e-") == std::string::npos;
        parsed = huge ? std::numeric_limits<float>::infinity() : 0.0F;
        if (negative) parsed = -parsed;
    } else if (r.ec != std::errc()) {
        return false;
    }
    result = parsed;
    return true;
}

float StringToFloat(std::string_view value) {
    float result = 0.0F;
    return TryParseFloat(value, result) ? result : FloatFallback;
}

std::string TrimStart(std::string_view target, std::string_view trimString) {
    // An empty string is a prefix of any text and removes nothing, so the loop below would not
    // end.
    if (trimString.empty()) return std::string(target);
    while (target.starts_with(trimString)) target.remove_prefix(trimString.size());
    return std::string(target);
}

// Repeats the whole string, not a set of characters: trimming "ab" from "cabab" leaves "c".
std::string TrimEnd(std::string_view target, std::string_view trimString) {
    if (trimString.empty()) return std::string(target);
    while (target.ends_with(trimString)) target.remove_suffix(trimString.size());
    return std::string(target);
}

// Cuts once at most: "x.a.a" without ".a" is "x.a", where TrimEnd would leave "x".
std::string RemoveEnds(std::string_view inputText, std::string_view removeString) {
    if (!inputText.ends_with(removeString)) return std::string(inputText);
    return std::string(inputText.substr(0, inputText.size() - removeString.size()));
}

std::string RemoveEnds(std::string_view inputText, const std::vector<std::string>& removeStrings) {
    for (const std::string& candidate : removeStrings) {
        // The first match in list order is used, not the longest: with "b" before "ab", "cab"
        // becomes "ca". An empty candidate matches any text and ends the search.
        if (inputText.ends_with(candidate)) return RemoveEnds(inputText, candidate);
    }
    return std::string(inputText);
}

// Cuts a prefix only: "ab" stays in "xab". Remove takes the first occurrence wherever it is.
std::string RemoveFirst(std::string_view inputText, std::string_view removeString) {
    if (!inputText.starts_with(removeString)) return std::string(inputText);
    return std::string(inputText.substr(removeString.size()));
}

std::string Remove(std::string_view s, std::string_view text) {
    const std::size_t at = s.find(text);
    if (at == std::string_view::npos) return std::string(s);
    std::string result(s.substr(0, at));
    result += s.substr(at + text.size());
    return result;
}

// With offset 0 the mark goes too: "a/b" gives "a", and offset 1 gives "a/". The cut is held at 0
// from below, and one at or past the end returns the text whole.
std::string RemoveAfter(std::string_view s, char32_t c, int offset) {
    const std::u16string units = ToUtf16(s);
    // A character outside the basic plane takes two UTF-16 units, so the mark is searched for as a
    // string.
    const std::u16string mark = ToUtf16(Platform::Text::EncodeUtf8(std::u32string(1, c)));
    const std::size_t i = units.find(mark);
    if (i == std::u16string::npos) return std::string(s);
    const long long cut = std::max(0LL, static_cast<long long>(i) + offset);
    if (cut < static_cast<long long>(units.size())) return FromUtf16(units.substr(0, static_cast<std::size_t>(cut)));
    return std::string(s);
}

std::string RemoveUntil(std::string_view s, char32_t c, int offset) {
    const std::u16string units = ToUtf16(s);
    const std::u16string mark = ToUtf16(Platform::Text::EncodeUtf8(std::u32string(1, c)));
    const std::size_t i = units.find(mark);
    if (i == std::u16string::npos) return std::string(s);
    const long long from = static_cast<long long>(i) + offset;
    // Unlike RemoveAfter this does not clamp. A start equal to the length is allowed and gives an
    // empty text; for "a/b", offset 0 gives "/b" and 1 gives "b".
    if (from < 0 || from > static_cast<long long>(units.size())) throw std::out_of_range("startIndex");
    return FromUtf16(units.substr(static_cast<std::size_t>(from)));
}

std::optional<std::string> SubstringBefore(std::string_view text, std::string_view before, bool maxDistance) {
    // For "a.b.c" and "." the result is "a", or "a.b" with maxDistance. A marker at the very start
    // gives an empty text, which differs from nullopt for no marker.
    const std::size_t at = maxDistance ? text.rfind(before) : text.find(before);
    if (at == std::string_view::npos) return std::nullopt;
    return std::string(text.substr(0, at));
}

std::optional<std::string> SubstringAfter(std::string_view text, std::string_view after, bool maxDistance) {
    const std::size_t at = maxDistance ? text.rfind(after) : text.find(after);
    if (at == std::string_view::npos) return std::nullopt;
    return std::string(text.substr(at + after.size()));
}

std::optional<std::string> SubstringBetween(std::string_view text, std::string_view after, std::string_view before,
                                            bool maxDistance) {
    const std::size_t a = text.find(after);
    if (a == std::string_view::npos) return std::nullopt;
    const std::size_t start = a + after.size();
    // The opening marker is the first one in both modes. For "[a][b]" the near search gives "a",
    // the far one "a][b".
    const std::size_t b = maxDistance ? text.rfind(before) : text.find(before, start);
    // Nothing between the markers counts as not found, and so does a last closing marker that lies
    // before the start.
    if (b == std::string_view::npos || b <= start) return std::nullopt;
    return std::string(text.substr(start, b - start));
}

std::string ChangeExtension(std::string_view path, std::optional<std::string_view> extension) {
    if (path.empty()) return {};
    std::size_t keep = path.size();
    for (std::size_t i = path.size(); i-- > 0;) {
        if (path[i] == '.') {
            keep = i;
            break;
        }
        // Stops at the last folder separator, so a dot in a folder name is not taken for an
        // extension: "a.b/c" with "txt" becomes "a.b/c.txt".
        if (path[i] == '/') break;
    }
    std::string result(path.substr(0, keep));
    if (!extension) return result;
    // An empty extension has no dot either, so "a.txt" becomes "a."; nullopt is the way to drop
    // the dot as well.
    if (!extension->starts_with('.')) result += '.';
    result += *extension;
    return result;
}

std::string ToLowerCamelCase(std::string_view str) {
    std::u32string cps = DecodeUtf8(str);
    if (!cps.empty()) cps[0] = Platform::Text::ToLower(cps[0]);
    return Platform::Text::EncodeUtf8(cps);
}

std::string CamelCase(std::string_view format) {
    std::string result;
    std::size_t start = 0;
    // The bound is inclusive so that the last piece is handled; its end is the length, and the
    // next start then lies past it. Empty pieces add nothing: "foo__bar" gives "FooBar".
    while (start <= format.size()) {
        const std::size_t end = std::min(format.find('_', start), format.size());
        result += UpperFirst(format.substr(start, end - start));
        start = end + 1;
    }
    return result;
}

std::string CamelCaseFromPrivateToPublic(std::string_view str) {
    const std::u16string units = ToUtf16(str);
    // "_name" becomes "Name". Without the underscore, or with nothing after it, the text comes
    // back unchanged.
    if (units.size() < 2 || units[0] != u'_') return std::string(str);
    return UpperFirst(FromUtf16(units.substr(1)));
}

std::string SplitWords(std::string_view format) {
    std::string result;
    result.reserve(format.size() + 8);
    char32_t previous = 0;
    bool first = true;
    for (char32_t c : DecodeUtf8(format)) {
        // A capital gets a space only after a word character, so existing spaces are not doubled.
        // Runs of capitals are split too: "MaxHP" becomes "Max H P".
        if (!first && c >= 'A' && c <= 'Z' && Platform::Text::IsWordChar(previous)) result += ' ';
        Platform::Text::AppendUtf8(result, c);
        previous = c;
        first = false;
    }
    return result;
}

}  // namespace ORV::Project::Utils
