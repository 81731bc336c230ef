#pragma once
// UTF-8 text as code points and UTF-16 units, and simple invariant case mapping (Latin, Greek
// and Cyrillic letters), for the text helpers that count UTF-16 positions or compare ignoring
// case. Malformed UTF-8 bytes read as U+FFFD. Any thread.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::Text {

std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view codePoints);
void AppendUtf8(std::string& out, char32_t codePoint);

std::u16string ToUtf16(std::string_view text);
std::string FromUtf16(std::u16string_view text);

char32_t ToLower(char32_t c);
char32_t ToUpper(char32_t c);
std::string ToLowerInvariant(std::string_view text);
std::string ToUpperInvariant(std::string_view text);

// Letters, digits and underscore, as a regular expression's \w sees them.
bool IsWordChar(char32_t c);

}  // namespace Platform::Text
