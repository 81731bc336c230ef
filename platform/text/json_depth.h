#pragma once
// A guard for JSON that comes from outside the process (server answers, cached commands,
// preferences, content sources, facts, tool inputs). The JSON library's tree is copied,
// compared and written out recursively, so a document nested a few thousand levels deep
// overflows the stack long after it parsed. Every reader calls JsonTooDeep on the bytes before
// parsing: an iterative scan that never recurses and stops at the first level past the limit.

#include <cstddef>
#include <string>
#include <string_view>

namespace Platform::Text {

inline constexpr std::size_t DefaultMaxJsonDepth = 256;

// The deepest nesting of arrays and objects a reader accepts; process-wide, set at start-up.
std::size_t MaxJsonDepth();
void SetMaxJsonDepth(std::size_t depth);

// How deep arrays and objects nest in the text, counting at most to `stopAbove` + 1. Brackets
// inside strings do not count; malformed text is measured as far as it goes (the parser then
// refuses it).
std::size_t JsonNestingDepth(std::string_view text, std::size_t stopAbove);

// True when the text nests deeper than MaxJsonDepth().
bool JsonTooDeep(std::string_view text);
// "JSON nested deeper than 256 levels", with the current limit.
std::string JsonTooDeepMessage();

}  // namespace Platform::Text
