/*
 * Turns raw bytes into well-formed UTF-8 and counts the UTF-16 units of such text. DecodeUtf8 asks
 * SequenceLength about each position, copies good stretches in one piece and puts U+FFFD in place
 * of each bad prefix.
 */
#include "core/battle_net/internal/utf8.h"

namespace Modules::Network::Internal {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

bool InRange(std::uint8_t b, std::uint8_t low, std::uint8_t high) { return b >= low && b <= high; }

// Length of the well-formed sequence at bytes[i], or 0 with `bad` = the length of its maximal
// ill-formed prefix (at least 1), which becomes one replacement character.
std::size_t SequenceLength(std::span<const std::uint8_t> bytes, std::size_t i, std::size_t& bad) {
    // The caller guarantees that i is inside the bytes.
    const std::uint8_t b0 = bytes[i];
    if (b0 < 0x80) return 1;
    std::size_t length;
    std::uint8_t low = 0x80;
    std::uint8_t high = 0xBF;
    // C0 and C1 are left out because they could only start overlong forms of ASCII.
    if (InRange(b0, 0xC2, 0xDF)) {
        length = 2;
    } else if (InRange(b0, 0xE0, 0xEF)) {
        length = 3;
        // The second byte has a narrower range after some leads: E0 and F0 would otherwise allow
        // overlong forms, ED surrogates, and F4 values above U+10FFFF.
        if (b0 == 0xE0) low = 0xA0;
        if (b0 == 0xED) high = 0x9F;
    } else if (InRange(b0, 0xF0, 0xF4)) {
        length = 4;
        if (b0 == 0xF0) low = 0x90;
        if (b0 == 0xF4) high = 0x8F;
    } else {
        bad = 1;
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        const bool ok = i + k < bytes.size() &&
                        (k == 1 ? InRange(bytes[i + k], low, high) : InRange(bytes[i + k], 0x80, 0xBF));
        if (!ok) {
            // The k bytes before the failure form the bad prefix: E2 82 41 gives 2, so one
            // replacement is written and 41 is read again as a letter.
            bad = k;
            return 0;
        }
    }
    return length;
}

}  // namespace

void DecodeUtf8(std::span<const std::uint8_t> bytes, std::string& into) {
    // The bytes must not lie inside this string, which is emptied before they are read.
    into.clear();
    std::size_t runStart = 0;
    std::size_t i = 0;
    while (i < bytes.size()) {
        std::size_t bad = 0;
        const std::size_t length = SequenceLength(bytes, i, bad);
        if (length > 0) {
            i += length;
            continue;
        }
        into.append(reinterpret_cast<const char*>(bytes.data()) + runStart, i - runStart);
        into.append(kReplacement);
        i += bad;
        runStart = i;
    }
    into.append(reinterpret_cast<const char*>(bytes.data()) + runStart, i - runStart);
}

std::size_t Utf16Length(std::string_view utf8) {
    std::size_t units = 0;
    for (unsigned char c : utf8) {
        // Counts every byte that is not a continuation, then once more for four-byte leads, which
        // need a surrogate pair. Text with one letter and one four-byte character gives 1 + 2 = 3;
        // the input must be well-formed.
        if ((c & 0xC0) != 0x80) ++units;
        if (c >= 0xF0) ++units;
    }
    return units;
}

}  // namespace Modules::Network::Internal
