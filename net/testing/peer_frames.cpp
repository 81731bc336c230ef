/*
 * Wraps encoded messages in frames and cuts a byte stream back into payloads. EncodeMessage()
 * gives the bare payload that PlainFrame() or PackedFrame() takes, while FrameCutter undoes only
 * the plain form. A cutter keeps incomplete bytes between calls and has no lock, so each stream
 * needs its own.
 */
#include "net/testing/peer_frames.h"

#include <zlib.h>

#include <stdexcept>

#include "core/amf/amf_strap.h"

namespace Modules::ServerConnection::Testing {
namespace {

// Highest byte first: 258 becomes 00 00 01 02.
void PutBigEndian(PeerBytes& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

}  // namespace

PeerBytes EncodeMessage(const Amf& message) {
    Amf::Strap strap;
    message.Encode(strap);
    return strap.Bytes();
}

PeerBytes PlainFrame(const PeerBytes& payload) {
    PeerBytes frame;
    frame.reserve(payload.size() + 4);
    PutBigEndian(frame, static_cast<std::uint32_t>(payload.size()));
    frame.insert(frame.end(), payload.begin(), payload.end());
    return frame;
}

PeerBytes PackedFrame(const PeerBytes& payload, int lengthError, bool damageStream) {
    // The worst-case size; compress() replaces it with the real one, to which the buffer is then
    // cut.
    uLongf zippedLength = compressBound(static_cast<uLong>(payload.size()));
    PeerBytes zipped(zippedLength);
    if (compress(zipped.data(), &zippedLength, payload.data(), static_cast<uLong>(payload.size())) != Z_OK)
        throw std::runtime_error("peer: compress failed");
    zipped.resize(zippedLength);
    if (damageStream && zipped.size() > 4) {
        // Spares the two-byte zlib header and the four-byte checksum at the end, so the damage
        // lies in the compressed data. The size check above also keeps the unsigned subtraction
        // from wrapping.
        for (std::size_t i = 2; i < zipped.size() - 4; ++i) zipped[i] ^= 0x5A;
    }
    PeerBytes frame{'p', 'a', 'c', 'k'};
    // Counts the unpacked-length field too: 20 zlib bytes give 24 here and a frame of 32 bytes in
    // all.
    PutBigEndian(frame, static_cast<std::uint32_t>(zipped.size() + 4));
    // Added as signed numbers, so an error of -1 on 100 bytes announces 99.
    const auto unpacked = static_cast<std::uint32_t>(static_cast<std::int64_t>(payload.size()) + lengthError);
    for (int shift = 0; shift < 32; shift += 8) frame.push_back(static_cast<std::uint8_t>(unpacked >> shift));
    frame.insert(frame.end(), zipped.begin(), zipped.end());
    return frame;
}

std::optional<PeerBytes> FrameCutter::Next() {
    if (_pending.size() < 4) return std::nullopt;
    const std::size_t length = (std::size_t{_pending[0]} << 24) | (std::size_t{_pending[1]} << 16) |
                               (std::size_t{_pending[2]} << 8) | std::size_t{_pending[3]};
    // An incomplete frame stays pending until more bytes are added. A length of zero yields an
    // empty payload, which is not the same as no value. One Add() can complete several frames, so
    // call until nothing comes back.
    if (_pending.size() < 4 + length) return std::nullopt;
    PeerBytes payload(_pending.begin() + 4, _pending.begin() + 4 + static_cast<std::ptrdiff_t>(length));
    _pending.erase(_pending.begin(), _pending.begin() + 4 + static_cast<std::ptrdiff_t>(length));
    return payload;
}

}  // namespace Modules::ServerConnection::Testing
