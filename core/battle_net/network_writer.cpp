/*
 * Holds the longer forms of the packed integers and the fixed-size and text writes. All of them
 * append to the one buffer, and the first byte of a packed integer tells how many follow.
 */
#include "core/battle_net/network_writer.h"

#include <bit>
#include <stdexcept>

#include "core/battle_net/internal/utf8.h"
#include "platform/math/canonical_nan.h"

namespace Modules::Network {

// The value must be above 240, since the subtraction would wrap below that. For example, 500
// becomes 242, 4, because 260 is 1 * 256 + 4.
void NetworkWriter::WritePackedLong(std::uint32_t value) {
    if (value <= 2287) {
        _buffer.WriteByte(static_cast<std::uint8_t>((value - 240) / 256 + 241));
        _buffer.WriteByte(static_cast<std::uint8_t>((value - 240) % 256));
        return;
    }
    if (value <= 67823) {
        // The one big-endian remainder of the format.
        _buffer.WriteByte(249);
        _buffer.WriteByte(static_cast<std::uint8_t>((value - 2288) / 256));
        _buffer.WriteByte(static_cast<std::uint8_t>((value - 2288) % 256));
        return;
    }
    const int bytes = value <= 16777215 ? 3 : 4;
    _buffer.WriteByte(bytes == 3 ? 250 : 251);
    for (int i = 0; i < bytes; ++i) _buffer.WriteByte(static_cast<std::uint8_t>(value >> (8 * i)));
}

void NetworkWriter::Write(std::int32_t value) { _buffer.WriteByte4(static_cast<std::uint32_t>(value)); }

void NetworkWriter::Write(std::uint32_t value) { _buffer.WriteByte4(value); }

// One bit pattern for every NaN, whichever CPU made it.
void NetworkWriter::Write(float value) {
    _buffer.WriteByte4(std::bit_cast<std::uint32_t>(Platform::Math::CanonicalNaN(value)));
}

void NetworkWriter::Write(std::string_view value) {
    // Checked before anything is written, so a rejected text leaves the buffer unchanged and the
    // length below fits its two bytes.
    if (value.size() >= k_MaxStringLength) {
        throw std::out_of_range("Serialize(string) too long: " + std::to_string(Internal::Utf16Length(value)));
    }
    const auto count = static_cast<std::uint16_t>(value.size());
    _buffer.WriteByte2(count);
    _buffer.WriteBytes(reinterpret_cast<const std::uint8_t*>(value.data()), count);
}

// Both cases write a zero length, so a reader cannot tell them apart.
void NetworkWriter::Write(const char* value) { Write(value ? std::string_view(value) : std::string_view()); }

}  // namespace Modules::Network
