#pragma once
// The pieces of a universal link's text that do not depend on the role type: splitting on
// "->", the bracketed numbers and the screen piece. RefLink<T> reads and writes through them.

#include <string>
#include <string_view>
#include <vector>

#include "ui/binding/screen_type.h"

namespace Modules::UI::LinkText {

// Trimmed of white space, split on "->", empty pieces dropped.
std::vector<std::string_view> Pieces(std::string_view text);
bool StartsWith(std::string_view text, std::string_view prefix);
// The text between the first "[" and the next "]" after it; empty when either is missing.
std::string_view Bracketed(std::string_view piece);
// The integer between the brackets; int.MinValue when missing or unreadable.
int BracketedInt(std::string_view piece);
// "ScreenType.Bank[0]": sets screen when the name (or number) reads.
void ReadScreen(std::string_view piece, ScreenType& screen);
void AppendInt(std::string& out, int value);

}  // namespace Modules::UI::LinkText
