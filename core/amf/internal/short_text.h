#pragma once
// Most keys and texts are a few bytes long: up to 16 are compared and copied with two
// overlapping loads instead of a call into the C library, which costs more than the work.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>

namespace AmfData::Internal {

// The first and the last word of `n` bytes (`Word` no wider than `n`).
template <class Word>
inline std::pair<Word, Word> HeadAndTail(const char* at, std::size_t n) {
    Word head = 0;
    Word tail = 0;
    std::memcpy(&head, at, sizeof(Word));
    std::memcpy(&tail, at + n - sizeof(Word), sizeof(Word));
    return {head, tail};
}

template <class Word>
inline bool SameWords(const char* x, const char* y, std::size_t n) {
    const auto [x0, x1] = HeadAndTail<Word>(x, n);
    const auto [y0, y1] = HeadAndTail<Word>(y, n);
    return ((x0 ^ y0) | (x1 ^ y1)) == 0;
}

template <class Word>
inline void CopyWords(char* to, const char* from, std::size_t n) {
    const auto [head, tail] = HeadAndTail<Word>(from, n);
    std::memcpy(to, &head, sizeof(Word));
    std::memcpy(to + n - sizeof(Word), &tail, sizeof(Word));
}

inline bool SameText(std::string_view a, std::string_view b) {
    const std::size_t n = a.size();
    if (n != b.size()) return false;
    const char* x = a.data();
    const char* y = b.data();
    if (n >= 8 && n <= 16) return SameWords<std::uint64_t>(x, y, n);
    if (n >= 4 && n < 8) return SameWords<std::uint32_t>(x, y, n);
    if (n < 4) return n == 0 || (x[0] == y[0] && x[n / 2] == y[n / 2] && x[n - 1] == y[n - 1]);
    return std::memcmp(x, y, n) == 0;
}

inline void CopyText(void* to, const char* from, std::size_t n) {
    auto* out = static_cast<char*>(to);
    if (n >= 8 && n <= 16) {
        CopyWords<std::uint64_t>(out, from, n);
    } else if (n >= 4 && n < 8) {
        CopyWords<std::uint32_t>(out, from, n);
    } else if (n > 0 && n < 4) {
        out[0] = from[0];
        out[n / 2] = from[n / 2];
        out[n - 1] = from[n - 1];
    } else if (n > 16) {
        std::memcpy(out, from, n);
    }
}

}  // namespace AmfData::Internal
