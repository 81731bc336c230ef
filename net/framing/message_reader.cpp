/*
 * Turns chunks of any size into whole messages. ContinueRead cuts the input into pieces; Feed puts
 * each piece into the ring and hands on every frame that is complete, with TryReadHeader deciding
 * what comes next. The header fields outlive a call, so a frame may arrive over many calls. Errors
 * of the ring and of the codec leave as FramingError, after a reset.
 */
#include "net/framing/message_reader.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "net/framing/byte_array.h"
#include "net/framing/compression_utility.h"

namespace Modules::ServerConnection {

MessageReader::MessageReader(MessageAction onMessageRead) : _onMessageRead(std::move(onMessageRead)) {}

bool MessageReader::IsPacked(std::span<const std::uint8_t> buffer, int offset) {
    if (buffer.size() < 5 || offset < 0 || static_cast<std::size_t>(offset) + 4 > buffer.size()) return false;
    return std::memcmp(buffer.data() + offset, "pack", 4) == 0;
}

void MessageReader::Reset() {
    _circularBuffer.Clear();
    _wasHeaderRead = false;
    _isPacked = false;
    _totalMessageLength = 0;
    _unpackedMessageLength = 0;
}

void MessageReader::ContinueRead(const std::uint8_t* receivedData, int receivedLength) {
    try {
        // Complete frames are drained after each piece, so the ring has to hold no more than one
        // unfinished frame and the next piece.
        for (int offset = 0; offset < receivedLength; offset += ChunkSize)
            Feed(receivedData + offset, std::min(ChunkSize, receivedLength - offset));
    } catch (const Compression::CompressionError& error) {
        Reset();
        throw FramingError(error.what());
    } catch (const FrameTooLarge&) {
        Reset();
        throw FramingError("frame too large");
    } catch (const FramingError&) {
        Reset();
        throw;
    }
}

bool MessageReader::TryReadHeader() {
    if (_circularBuffer.Size() < MIN_HEADER_SIZE) return false;
    // Only a look, since the head must stay put while a packed header is incomplete. No valid
    // plain frame is mistaken for a packed one: "pack" read as a length is 0x7061636B, far over
    // MaxFrameLength.
    _isPacked = std::memcmp(_circularBuffer.PreviewRead(MIN_HEADER_SIZE).data(), "pack", 4) == 0;
    const int headerLength = _isPacked ? ZIPPED_HEADER_SIZE : MIN_HEADER_SIZE;
    if (_circularBuffer.Size() < headerLength) return false;
    const auto header = _circularBuffer.Read(headerLength);
    if (_isPacked) {
        const std::int64_t rest = ByteArray::ReadBigEndian(header.data() + 4);
        // The cast to a signed type makes 0x80000000 and above negative, so the check for a
        // positive length rejects them.
        const std::int64_t unpacked = static_cast<std::int32_t>(ByteArray::ReadLittleEndian(header.data() + 8));
        if (rest < 4) throw FramingError("bad frame length");
        if (rest - 4 > MaxFrameLength || unpacked > MaxUnpackedLength) throw FramingError("frame too large");
        if (unpacked <= 0) throw FramingError("bad unpacked length");
        // The length on the wire also counts the four bytes of the unpacked length, already read
        // with the header: 8 means 4 bytes of zlib stream.
        _totalMessageLength = static_cast<std::int32_t>(rest - 4);
        _unpackedMessageLength = static_cast<std::int32_t>(unpacked);
    } else {
        const std::int64_t length = ByteArray::ReadBigEndian(header.data());
        if (length > MaxFrameLength) throw FramingError("frame too large");
        _totalMessageLength = _unpackedMessageLength = static_cast<std::int32_t>(length);
    }
    _wasHeaderRead = true;
    return true;
}

void MessageReader::Feed(const std::uint8_t* data, int length) {
    _circularBuffer.AddRange(data, length);
    if (!_wasHeaderRead && !TryReadHeader()) return;
    do {
        // The header is already consumed and remembered, so the next call resumes here without
        // reading it again. A plain frame of length 0 passes at once and gives an empty message.
        if (_circularBuffer.Size() < _totalMessageLength) return;
        const auto bytes = _circularBuffer.Read(_totalMessageLength);
        _wasHeaderRead = false;
        if (_isPacked) {
            const auto message =
                Compression::CompressionUtility::DecompressDeflate(bytes.data(), bytes.size(), _unpackedMessageLength);
            _onMessageRead(message.data(), _unpackedMessageLength);
        } else {
            _onMessageRead(bytes.data(), _unpackedMessageLength);
        }
    } while (TryReadHeader());
}

}  // namespace Modules::ServerConnection
