/*
 * Reads an image's pixel size from the first 24 bytes of a PNG file without decoding any pixels.
 * Each check throws before the outputs are written, so a failed call leaves width and height as
 * they were.
 */
#include "platform/ui/texture.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <stdexcept>

namespace Platform::UI {

void ReadPngSize(const std::filesystem::path& file, int& width, int& height) {
    // Signature, then the IHDR chunk: length, type, width, height (big-endian).
    std::array<unsigned char, 24> header{};
    std::ifstream in(file, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(header.data()), header.size())) {
        throw std::runtime_error("'" + file.generic_string() + "' is too short for a PNG");
    }
    static constexpr unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    for (int i = 0; i < 8; ++i) {
        if (header[i] != signature[i]) throw std::runtime_error("'" + file.generic_string() + "' is no PNG");
    }
    if (header[12] != 'I' || header[13] != 'H' || header[14] != 'D' || header[15] != 'R') {
        throw std::runtime_error("'" + file.generic_string() + "' has no PNG header chunk");
    }
    auto read = [&](int at) {
        return (std::uint32_t{header[at]} << 24) | (std::uint32_t{header[at + 1]} << 16) | (std::uint32_t{header[at + 2]} << 8) |
               std::uint32_t{header[at + 3]};
    };
    // Width starts at byte 16, after the 8-byte signature, 4-byte chunk length and 4-byte type;
    // height follows at 20.
    const std::uint32_t w = read(16);
    const std::uint32_t h = read(20);
    // The limit of 32768 per side is inclusive, and keeps both casts to int below in range.
    constexpr std::uint32_t limit = 1u << 15;
    if (w == 0 || h == 0 || w > limit || h > limit) {
        throw std::runtime_error("'" + file.generic_string() + "' has an unusable PNG size " + std::to_string(w) + " x " +
                                 std::to_string(h));
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
}

}  // namespace Platform::UI
