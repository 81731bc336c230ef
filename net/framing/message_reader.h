#pragma once
// Cuts the socket's byte stream into event-server messages. A frame is plain (4-byte big-endian
// length n, then n bytes of AMF3) or packed ("pack", big-endian m, little-endian unpacked length
// u, then m - 4 bytes of zlib stream). Every complete message goes to the message action: a
// plain one in place (valid only while the action runs), a packed one inflated into its own array.
//
// Limits: n and m - 4 at most MaxFrameLength, 0 < u <= MaxUnpackedLength; a frame outside them,
// or a damaged zlib stream, throws FramingError and the reader starts over empty: the transport
// that fed it fails, since nothing after a broken frame can be trusted. Not synchronised: its
// transport calls it under the socket lock.

#include <cstdint>
#include <functional>
#include <span>
#include <stdexcept>
#include <vector>

#include "net/framing/circular_buffer.h"

namespace Modules::ServerConnection {

class FramingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class MessageReader {
public:
    using MessageAction = std::function<void(const std::uint8_t* message, int length)>;

    static constexpr int MIN_HEADER_SIZE = 4;
    static constexpr int ZIPPED_HEADER_SIZE = 12;
    static constexpr std::int64_t MaxFrameLength = 1 << 20;
    static constexpr std::int64_t MaxUnpackedLength = 8 << 20;
    // The largest chunk taken into the ring at once; longer input is fed in pieces.
    static constexpr int ChunkSize = 65536;
    // Room for one whole frame, its header and the chunk that completes it.
    static constexpr int RingCapacity = static_cast<int>(MaxFrameLength) + ChunkSize + ZIPPED_HEADER_SIZE + 1;

    explicit MessageReader(MessageAction onMessageRead);

    void ContinueRead(const std::uint8_t* receivedData, int receivedLength);
    // Whether the four bytes at `offset` read "pack"; false for a buffer shorter than 5 bytes.
    static bool IsPacked(std::span<const std::uint8_t> buffer, int offset = 0);
    // Forgets the bytes and the header of an unfinished frame.
    void Reset();

private:
    bool TryReadHeader();
    void Feed(const std::uint8_t* data, int length);

    MessageAction _onMessageRead;
    CircularBuffer _circularBuffer{RingCapacity};
    bool _isPacked = false;
    bool _wasHeaderRead = false;
    std::int32_t _totalMessageLength = 0;
    std::int32_t _unpackedMessageLength = 0;
};

}  // namespace Modules::ServerConnection
