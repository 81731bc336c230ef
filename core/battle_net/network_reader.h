#pragma once
// Reads one battle message payload in the packed binary form that NetworkWriter writes. The
// bytes come from another player and are untrusted: every read past the end throws
// std::out_of_range, and list counts are checked against the bytes left (ReadCount) before a
// payload reserves anything. One reader serves every message through Replace.

#include <cstdint>
#include <span>
#include <string>

#include "core/battle_net/net_buffer.h"

namespace Modules::Network {

class NetworkReader {
public:
    static constexpr std::uint32_t k_MaxStringLength = 32768;

    // 64 zero bytes until Replace.
    NetworkReader() = default;

    // Reads these bytes (not copied; they must outlive the reads) from position 0. Bytes after
    // the last field read are ignored.
    void Replace(std::span<const std::uint8_t> bytes) { _buf.Replace(bytes); }

    std::uint32_t Position() const { return _buf.Position(); }
    std::size_t Remaining() const { return _buf.Remaining(); }

    // One-byte values (ids, counts, cells) are read here; the longer forms out of line.
    std::uint32_t ReadPackedUInt32() {
        const std::uint32_t first = _buf.ReadByte();
        return first < 241 ? first : ReadPackedTail(first);
    }
    std::int32_t ReadInt32() { return static_cast<std::int32_t>(_buf.ReadByte4()); }
    std::uint32_t ReadUInt32() { return _buf.ReadByte4(); }
    float ReadSingle();
    // Only the byte 1 is true.
    bool ReadBoolean() { return _buf.ReadByte() == 1; }
    // Never absent: an absent text arrives empty. Ill-formed UTF-8 becomes U+FFFD; a text that
    // thereby reaches k_MaxStringLength bytes fails with std::out_of_range after its bytes.
    std::string ReadString();
    // The same into an existing text, reusing its capacity (pooled payloads allocate nothing).
    void ReadString(std::string& into);
    // A packed list count, refused with std::out_of_range when the bytes left cannot hold that
    // many items of at least minItemBytes each.
    std::uint32_t ReadCount(std::uint32_t minItemBytes = 1);

private:
    std::uint32_t ReadPackedTail(std::uint32_t first);

    NetBuffer _buf;
};

}  // namespace Modules::Network
