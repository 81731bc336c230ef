/*
 * Decodes the longer forms of the packed values on top of NetBuffer, which does the bounds checks
 * and moves the position. ReadPackedUInt32 handles one-byte values itself and passes other lead
 * bytes to ReadPackedTail. Texts and list counts are checked against their limits before their
 * content is used, and failures leave as std::out_of_range.
 */
#include "core/battle_net/network_reader.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

#include "core/battle_net/internal/utf8.h"

namespace Modules::Network {

std::uint32_t NetworkReader::ReadPackedTail(std::uint32_t a0) {
    const std::uint32_t a1 = _buf.ReadByte();
    // The lead byte carries the high part: F1 3C is 240 + 256 * 0 + 60 = 300.
    if (a0 <= 248) return 240 + 256 * (a0 - 241) + a1;
    const std::uint32_t a2 = _buf.ReadByte();
    // High byte first here, unlike the longer forms below, which are plain little-endian values
    // without an offset.
    if (a0 == 249) return 2288 + 256 * a1 + a2;
    const std::uint32_t a3 = _buf.ReadByte();
    if (a0 == 250) return a1 | (a2 << 8) | (a3 << 16);
    // 252 to 255 are never written and read like 251.
    const std::uint32_t a4 = _buf.ReadByte();
    return a1 | (a2 << 8) | (a3 << 16) | (a4 << 24);
}

float NetworkReader::ReadSingle() { return std::bit_cast<float>(ReadUInt32()); }

std::string NetworkReader::ReadString() {
    std::string text;
    ReadString(text);
    return text;
}

void NetworkReader::ReadString(std::string& into) {
    std::uint32_t count = _buf.ReadByte();
    count |= static_cast<std::uint32_t>(_buf.ReadByte()) << 8;
    if (count == 0) {
        into.clear();
        return;
    }
    // Thrown before `into` is touched, with the position just after the two length bytes.
    if (count >= k_MaxStringLength) throw std::out_of_range("ReadString() too long: " + std::to_string(count));
    Internal::DecodeUtf8(_buf.ReadBytes(count), into);
    // Each ill-formed byte grows into a three-byte U+FFFD: refuse a text that could not be
    // written back, so whatever reads also re-writes.
    if (into.size() >= k_MaxStringLength) {
        const std::size_t decoded = into.size();
        into.clear();
        throw std::out_of_range("ReadString() too long when decoded: " + std::to_string(decoded));
    }
}

std::uint32_t NetworkReader::ReadCount(std::uint32_t minItemBytes) {
    const std::uint32_t count = ReadPackedUInt32();
    // The product is taken in 64 bits so that a huge count cannot wrap to a small need. A minimum
    // of 0 counts as 1, otherwise any count would pass.
    const std::uint64_t needed = static_cast<std::uint64_t>(count) * std::max<std::uint32_t>(minItemBytes, 1);
    if (needed > _buf.Remaining()) {
        throw std::out_of_range("NetworkReader:ReadCount out of range: (" + std::to_string(count) + ") " +
                                _buf.ToString());
    }
    return count;
}

}  // namespace Modules::Network
