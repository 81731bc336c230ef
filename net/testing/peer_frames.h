#pragma once
// The peers' own frame code, written apart from the client's reader so that a fault in one
// can't hide the same fault in the other: plain and packed frames, the damaged forms the fault
// knobs ask for, and a cutter of the client's plain frames.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/amf/amf.h"

namespace Modules::ServerConnection::Testing {

using PeerBytes = std::vector<std::uint8_t>;

PeerBytes EncodeMessage(const Amf& message);
// [4-byte big-endian length][payload].
PeerBytes PlainFrame(const PeerBytes& payload);
// "pack", big-endian 4 + zlib length, little-endian unpacked length (+ `lengthError`), zlib.
PeerBytes PackedFrame(const PeerBytes& payload, int lengthError = 0, bool damageStream = false);

// Accumulates the client's bytes and hands out whole plain frames' payloads.
class FrameCutter {
public:
    void Add(const std::uint8_t* bytes, std::size_t size) { _pending.insert(_pending.end(), bytes, bytes + size); }
    std::optional<PeerBytes> Next();

private:
    PeerBytes _pending;
};

}  // namespace Modules::ServerConnection::Testing
