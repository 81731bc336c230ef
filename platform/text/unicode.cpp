/*
 * Converts between UTF-8, code points and UTF-16, and maps case one code point at a time. Text is
 * decoded by DecodeUtf8, changed or split as code points, and written back through AppendUtf8, so
 * both ends apply the same rule for invalid values. Nothing here throws for malformed text; it
 * becomes U+FFFD.
 */
#include "platform/text/unicode.h"

namespace Platform::Text {

namespace {

constexpr char32_t Replacement = 0xFFFD;

// Pairs where the upper case is even and the lower case the next odd code point.
bool InEvenUpperRange(char32_t c) {
    // The gaps matter: 0x0130 and 0x0131 are not a pair, and after 0x0138 the parity flips.
    // Callers must still test the parity themselves.
    return (c >= 0x0100 && c <= 0x012F) || (c >= 0x0132 && c <= 0x0137) || (c >= 0x014A && c <= 0x0177) ||
           (c >= 0x0460 && c <= 0x0481) || (c >= 0x048A && c <= 0x04BF) || (c >= 0x04D0 && c <= 0x052F);
}
// Pairs where the upper case is odd and the lower case the next even code point.
bool InOddUpperRange(char32_t c) {
    return (c >= 0x0139 && c <= 0x0148) || (c >= 0x0179 && c <= 0x017E) || (c >= 0x04C1 && c <= 0x04CE);
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    // Each byte yields at most one code point, so this is enough for the whole result.
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t cp = 0;
        if (b < 0x80) {
            out += static_cast<char32_t>(b);
            ++i;
            continue;
        } else if ((b & 0xE0) == 0xC0) {
            // The lead byte gives the number of continuation bytes and the top bits of the code
            // point. For E2 82 AC it leaves 2; adding six bits at a time gives 0x82, then 0x20AC.
            extra = 1;
            cp = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2;
            cp = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3;
            cp = b & 0x07;
        } else {
            out += Replacement;
            ++i;
            continue;
        }
        // The sequence is cut off by the end of the text. Only the lead byte is consumed, so E2 82
        // at the end gives two U+FFFD, one for each byte.
        if (i + static_cast<std::size_t>(extra) >= text.size()) {
            out += Replacement;
            ++i;
            continue;
        }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto n = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((n & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (n & 0x3F);
        }
        // Refuses values written with more bytes than they need, such as C0 80 for zero, so that
        // each code point has one accepted spelling.
        const bool overlong = (extra == 1 && cp < 0x80) || (extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000);
        if (!ok || overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out += Replacement;
            // Moves on by one byte only, so a good character after a broken lead survives: C3 41
            // reads as U+FFFD and then 'A'.
            ++i;
            continue;
        }
        out += cp;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

void AppendUtf8(std::string& out, char32_t cp) {
    // Surrogates are halves of UTF-16 pairs and have no valid UTF-8 form.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = Replacement;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        // For example 0x0434 becomes D0 B4: 0x10 goes into the first byte and 0x34 into the
        // second.
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string EncodeUtf8(std::u32string_view codePoints) {
    std::string out;
    out.reserve(codePoints.size());
    for (char32_t cp : codePoints) AppendUtf8(out, cp);
    return out;
}

std::u16string ToUtf16(std::string_view text) {
    std::u16string out;
    for (char32_t cp : DecodeUtf8(text)) {
        if (cp < 0x10000) {
            out += static_cast<char16_t>(cp);
        } else {
            // For 0x1F600 the remainder is 0xF600, whose upper ten bits give D83D and lower ten
            // DE00.
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        }
    }
    return out;
}

std::string FromUtf16(std::u16string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        // Joins a high half only with a low half right after it. A lone half goes on unchanged,
        // and AppendUtf8 replaces it.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        AppendUtf8(out, c);
    }
    return out;
}

char32_t ToLower(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 32;
    if (c < 0x80) return c;
    // 0x00D7 is the multiplication sign and 0x03A2 is unassigned, so neither has a lower case.
    if ((c >= 0x00C0 && c <= 0x00DE && c != 0x00D7) || (c >= 0x0391 && c <= 0x03AB && c != 0x03A2) ||
        (c >= 0x0410 && c <= 0x042F)) {
        return c + 0x20;
    }
    if (c >= 0x0400 && c <= 0x040F) return c + 0x50;
    if (c == 0x0178) return 0x00FF;
    if (InEvenUpperRange(c) && c % 2 == 0) return c + 1;
    if (InOddUpperRange(c) && c % 2 == 1) return c + 1;
    return c;
}

char32_t ToUpper(char32_t c) {
    if (c >= 'a' && c <= 'z') return c - 32;
    if (c < 0x80) return c;
    // 0x03C2 is the final sigma; subtracting 0x20 would give the unassigned 0x03A2, so it stays as
    // it is.
    if ((c >= 0x00E0 && c <= 0x00FE && c != 0x00F7) || (c >= 0x03B1 && c <= 0x03CB && c != 0x03C2) ||
        (c >= 0x0430 && c <= 0x044F)) {
        return c - 0x20;
    }
    if (c >= 0x0450 && c <= 0x045F) return c - 0x50;
    if (c == 0x00FF) return 0x0178;
    if (InEvenUpperRange(c) && c % 2 == 1) return c - 1;
    // Lower case is even in these ranges, so the test is on the upper-case partner: 0x013A goes to
    // 0x0139.
    if (InOddUpperRange(c - 1) && c % 2 == 0) return c - 1;
    return c;
}

// The result can be longer than the text, since one malformed byte becomes the three bytes of
// U+FFFD.
std::string ToLowerInvariant(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : DecodeUtf8(text)) AppendUtf8(out, ToLower(c));
    return out;
}

std::string ToUpperInvariant(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : DecodeUtf8(text)) AppendUtf8(out, ToUpper(c));
    return out;
}

bool IsWordChar(char32_t c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_') return true;
    // The letters of the Latin, Greek and Cyrillic blocks; other scripts are not used here.
    if (c >= 0x00C0 && c <= 0x052F) return c != 0x00D7 && c != 0x00F7;
    return c == 0x00AA || c == 0x00B5 || c == 0x00BA;
}

}  // namespace Platform::Text
