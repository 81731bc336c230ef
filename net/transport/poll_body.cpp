/*
 * Sorts a poll body into empty, plain or packed and returns a view of its message, which points
 * into `body` when plain and into `unpacked` when packed, so that buffer must stay alive and
 * unchanged while the view is used.
 */
#include "net/transport/poll_body.h"

#include "net/framing/byte_array.h"
#include "net/framing/compression_utility.h"
#include "net/framing/message_reader.h"

namespace Modules::ServerConnection {

std::span<const std::uint8_t> ReadPollBody(std::string_view body, std::vector<std::uint8_t>& unpacked) {
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(body.data()), body.size());
    if (bytes.empty()) return {};
    if (MessageReader::IsPacked(bytes)) {
        if (bytes.size() < MessageReader::ZIPPED_HEADER_SIZE) throw FramingError("packed poll body shorter than 12 bytes");
        // Read as signed: FF FF FF FF becomes -1 and is refused below, before anything is
        // inflated.
        const std::int64_t length = static_cast<std::int32_t>(ByteArray::ReadLittleEndian(bytes.data() + 8));
        if (length > MessageReader::MaxUnpackedLength) throw FramingError("frame too large");
        if (length <= 0) throw FramingError("bad unpacked length");
        try {
            unpacked = Compression::CompressionUtility::DecompressDeflate(
                bytes.data() + MessageReader::ZIPPED_HEADER_SIZE, bytes.size() - MessageReader::ZIPPED_HEADER_SIZE,
                static_cast<int>(length));
        } catch (const Compression::CompressionError& error) {
            // Rethrown so that callers have a single error type to catch.
            throw FramingError(error.what());
        }
        return unpacked;
    }
    if (bytes.size() < MessageReader::MIN_HEADER_SIZE) throw FramingError("poll body shorter than 4 bytes");
    // A body of exactly 4 bytes gives an empty message, not an error.
    return bytes.subspan(MessageReader::MIN_HEADER_SIZE);
}

}  // namespace Modules::ServerConnection
