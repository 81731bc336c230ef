#pragma once
// The small static helpers of Core.Utils: inclusive range tests (the event-code ranges of the
// battle messages), dropping the first lines of a stack trace, a uniform random element (log
// colouring), and finding text typed on the wrong keyboard layout: Latin keys are mapped to the
// Cyrillic letters on the same keys of a Russian keyboard and back. Main thread; the maps are
// built once and only read.

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "platform/random/random.h"

namespace Core::Utils {

enum class StringComparison {
    CurrentCulture,
    CurrentCultureIgnoreCase,
    InvariantCulture,
    InvariantCultureIgnoreCase,
    Ordinal,
    OrdinalIgnoreCase,
};

constexpr bool InRange(int value, int min, int max) { return min <= value && value <= max; }
constexpr bool InRange(int value, float min, float max) {
    return min <= static_cast<float>(value) && static_cast<float>(value) <= max;
}

// The text without its first linesCount lines (split at "\r\n", "\r" or "\n"), the rest joined
// with the platform's line separator "\n".
std::string RemoveFirstLines(std::string_view text, int linesCount);

// An engine draw over [0, count); an empty list throws std::invalid_argument.
template <class L>
const auto& GetRandom(const L& list) {
    if (std::size(list) == 0) throw std::invalid_argument("list length can't be zero");
    return list[static_cast<std::size_t>(Platform::Random::Random::Range(0, static_cast<int>(std::size(list))))];
}

inline bool IsEmpty(std::string_view text) { return text.empty(); }
inline bool IsEmpty(const char* text) { return text == nullptr || *text == '\0'; }

// Whether source holds toCheck under the comparison (the culture kinds compare like the ordinal
// ones, the ignore-case kinds with invariant case folding); false for a missing source.
bool ContainsIgnoreCase(std::string_view source, std::string_view toCheck, StringComparison comparison);
bool ContainsIgnoreCase(const char* source, std::string_view toCheck, StringComparison comparison);

// One-character keys to one-character values, compared ordinally; upper case has no entry.
const std::map<std::string, std::string>& LatinMap();
const std::map<std::string, std::string>& CyrillicMap();

// toCheck through LatinMap, then through CyrillicMap; characters without an entry stay.
std::pair<std::string, std::string> GetKeyboardMistakes(std::string_view toCheck);
// Whether source holds either string of GetKeyboardMistakes(toCheck); false for a missing source.
bool ContainsKeys(std::string_view source, std::string_view toCheck, StringComparison comparison);
bool ContainsKeys(const char* source, std::string_view toCheck, StringComparison comparison);

}  // namespace Core::Utils
