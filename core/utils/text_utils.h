#pragma once
// The helper library's text family: composite formatting, parsing with fixed fallbacks, cutting
// texts and camel-case conversions. Texts are UTF-8; positions and offsets count UTF-16 units as
// the game's texts were measured. Every number is parsed and written culture-invariant.
// An absent result is std::nullopt. Main thread (GetString's cache has no lock).

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/composite_format.h"

namespace ORV::Project::Utils {

// ---- Formatting and small conversions ---------------------------------------------------------

// {0}, {1}... replaced by the arguments; a placeholder beyond them throws std::invalid_argument.
template <class... Args>
std::string F(std::string_view format, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        return Platform::Text::Format(format, std::span<const Platform::Text::FormatArg>());
    } else {
        return Platform::Text::Format(format, {Platform::Text::FormatArg(args)...});
    }
}
inline std::string F(std::string_view format, std::span<const Platform::Text::FormatArg> args) {
    return Platform::Text::Format(format, args);
}

bool IsEmpty(std::string_view s);
bool IsEmpty(const std::optional<std::string>& s);
bool IsEmpty(const char* s);
bool IsEmpty(const std::string& s);

// Decimal text of value, made once and kept.
const std::string& GetString(int value);
// "+5" above zero, "0", "-3".
std::string ToDiffString(int value);
constexpr int ToInt(bool value) { return value ? 1 : 0; }
constexpr bool ToBool(int value) { return value != 0; }

// ---- Parsing with fallbacks -------------------------------------------------------------------

inline constexpr std::int32_t IntFallback = -2147483647 - 1;
inline constexpr std::int64_t LongFallback = -9223372036854775807LL - 1;
inline constexpr float FloatFallback = -3.40282347e38F;

// Decimal integers: white space around and a leading sign allowed; overflow does not parse.
std::int32_t ToInt(std::string_view value);
std::int32_t ToInt(const char* value);
std::int32_t StringToInt(std::string_view value);
std::int32_t TryParseAsInt(std::string_view s, std::int32_t defaultValue);
std::int64_t StringToLong(std::string_view value);
// Invariant float text: white space, sign, digits with "," group separators, "." fraction,
// exponent, "Infinity", "NaN"; out-of-range magnitudes give infinity.
float StringToFloat(std::string_view value);
bool TryParseFloat(std::string_view value, float& result);
bool TryParseLong(std::string_view value, std::int64_t& result);

// ---- Cutting texts ----------------------------------------------------------------------------

// trimString removed from the start (end) as often as it stands there; empty changes nothing.
std::string TrimStart(std::string_view target, std::string_view trimString);
std::string TrimEnd(std::string_view target, std::string_view trimString);
// The first candidate the text ends with is cut at its last occurrence; at most one goes.
std::string RemoveEnds(std::string_view inputText, std::string_view removeString);
std::string RemoveEnds(std::string_view inputText, const std::vector<std::string>& removeStrings);
std::string RemoveFirst(std::string_view inputText, std::string_view removeString);
// s without the first occurrence of text.
std::string Remove(std::string_view s, std::string_view text);
// c at first index i: the first max(0, i + offset) units when that is shorter than s, else s.
std::string RemoveAfter(std::string_view s, char32_t c, int offset = 0);
// c at first index i: s without its first i + offset units (std::out_of_range past either end).
std::string RemoveUntil(std::string_view s, char32_t c, int offset = 0);
std::optional<std::string> SubstringBefore(std::string_view text, std::string_view before, bool maxDistance = false);
std::optional<std::string> SubstringAfter(std::string_view text, std::string_view after, bool maxDistance = false);
// Between the first `after` and the first `before` behind it (the last `before` of the text with
// maxDistance); absent when either is missing or nothing lies between.
std::optional<std::string> SubstringBetween(std::string_view text, std::string_view after, std::string_view before,
                                            bool maxDistance = false);
// The extension after the last "." of the file name replaced; an absent extension removes it.
std::string ChangeExtension(std::string_view path, std::optional<std::string_view> extension);

std::string ToLowerCamelCase(std::string_view str);
// big_red_box gives BigRedBox; empty pieces add nothing.
std::string CamelCase(std::string_view format);
// _speed gives Speed; anything not starting with "_" (or shorter than 2) stays.
std::string CamelCaseFromPrivateToPublic(std::string_view str);
// A blank before every capital A-Z that follows a word character: SplitWords gives Split Words.
std::string SplitWords(std::string_view format);

}  // namespace ORV::Project::Utils
