/*
 * Turns single values into bytes and back at an offset, returning the next offset so that calls
 * chain. Numbers wider than a byte pass through WriteLe and ReadLe as unsigned values of the same
 * width; vectors and quaternions are chains of float calls. No buffer length is taken, so the
 * caller must provide room for the whole value. Nothing in the bytes marks a type, so a reader
 * must ask for the same types in the same order as the writer.
 */
#include "net/framing/byte_array.h"

#include <bit>
#include <stdexcept>

namespace Modules::ServerConnection {
namespace {

// U must be unsigned. Byte i takes bits 8i to 8i + 7, whatever the machine's own byte order:
// 0x1234 becomes 0x34, 0x12.
template <class U>
int WriteLe(std::uint8_t* bytes, int offset, U value) {
    for (std::size_t i = 0; i < sizeof(U); ++i) bytes[offset + static_cast<int>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
    return offset + static_cast<int>(sizeof(U));
}

template <class U>
int ReadLe(const std::uint8_t* bytes, int offset, U& value) {
    U result = 0;
    // Each byte is widened to U before the shift; the cast brings a 16-bit result back from the
    // int it is promoted to.
    for (std::size_t i = 0; i < sizeof(U); ++i) result = static_cast<U>(result | (U{bytes[offset + static_cast<int>(i)]} << (8 * i)));
    value = result;
    return offset + static_cast<int>(sizeof(U));
}

}  // namespace

int ByteArray::Write(std::uint8_t* bytes, int offset, std::uint8_t value) {
    bytes[offset] = value;
    return offset + 1;
}
int ByteArray::Read(const std::uint8_t* bytes, int offset, std::uint8_t& value) {
    value = bytes[offset];
    return offset + 1;
}
int ByteArray::Write(std::uint8_t* bytes, int offset, std::int16_t value) {
    return WriteLe(bytes, offset, static_cast<std::uint16_t>(value));
}
int ByteArray::Read(const std::uint8_t* bytes, int offset, std::int16_t& value) {
    std::uint16_t raw = 0;
    offset = ReadLe(bytes, offset, raw);
    value = static_cast<std::int16_t>(raw);
    return offset;
}
int ByteArray::Write(std::uint8_t* bytes, int offset, std::uint16_t value) { return WriteLe(bytes, offset, value); }
int ByteArray::Read(const std::uint8_t* bytes, int offset, std::uint16_t& value) { return ReadLe(bytes, offset, value); }
int ByteArray::Write(std::uint8_t* bytes, int offset, std::int32_t value) {
    // The cast keeps the bit pattern, so -2 is written as 0xFE, 0xFF, 0xFF, 0xFF.
    return WriteLe(bytes, offset, static_cast<std::uint32_t>(value));
}
int ByteArray::Read(const std::uint8_t* bytes, int offset, std::int32_t& value) {
    std::uint32_t raw = 0;
    offset = ReadLe(bytes, offset, raw);
    value = static_cast<std::int32_t>(raw);
    return offset;
}
int ByteArray::Write(std::uint8_t* bytes, int offset, std::uint32_t value) { return WriteLe(bytes, offset, value); }
int ByteArray::Read(const std::uint8_t* bytes, int offset, std::uint32_t& value) { return ReadLe(bytes, offset, value); }
int ByteArray::Write(std::uint8_t* bytes, int offset, float value) {
    // Stores the float's bits, not its rounded number: 1.0F is 0x3F800000, so the bytes are 0, 0,
    // 0x80, 0x3F.
    return WriteLe(bytes, offset, std::bit_cast<std::uint32_t>(value));
}
int ByteArray::Read(const std::uint8_t* bytes, int offset, float& value) {
    std::uint32_t raw = 0;
    offset = ReadLe(bytes, offset, raw);
    value = std::bit_cast<float>(raw);
    return offset;
}
int ByteArray::Write(std::uint8_t* bytes, int offset, const Platform::Math::Vector3& value) {
    offset = Write(bytes, offset, value.X);
    offset = Write(bytes, offset, value.Y);
    return Write(bytes, offset, value.Z);
}
int ByteArray::Read(const std::uint8_t* bytes, int offset, Platform::Math::Vector3& value) {
    offset = Read(bytes, offset, value.X);
    offset = Read(bytes, offset, value.Y);
    return Read(bytes, offset, value.Z);
}
int ByteArray::Write(std::uint8_t* bytes, int offset, const Platform::Math::Quaternion& value) {
    offset = Write(bytes, offset, value.X);
    offset = Write(bytes, offset, value.Y);
    offset = Write(bytes, offset, value.Z);
    return Write(bytes, offset, value.W);
}
int ByteArray::Read(const std::uint8_t* bytes, int offset, Platform::Math::Quaternion& value) {
    offset = Read(bytes, offset, value.X);
    offset = Read(bytes, offset, value.Y);
    offset = Read(bytes, offset, value.Z);
    return Read(bytes, offset, value.W);
}

// Holds the same limits as WritePacked; a change to one needs the same change in the other, or the
// size given here no longer matches what is written.
int ByteArray::GetPackedSize(std::uint32_t value) {
    if (value <= 240) return 1;
    if (value < 2288) return 2;
    if (value <= 67823) return 3;
    if (value <= 16777215) return 4;
    return 5;
}

int ByteArray::WritePacked(std::uint8_t* bytes, int offset, std::uint32_t value) {
    if (value <= 240) {
        bytes[offset] = static_cast<std::uint8_t>(value);
        return offset + 1;
    }
    if (value < 2288) {
        // First bytes 241 to 248 carry the high part of value - 240 and the second byte the low
        // part: 500 leaves 260, stored as 242 and 4. At 2287 the first byte reaches 248, the last
        // one this form may use.
        bytes[offset] = static_cast<std::uint8_t>((value - 240) / 256 + 241);
        bytes[offset + 1] = static_cast<std::uint8_t>((value - 240) % 256);
        return offset + 2;
    }
    if (value <= 67823) {
        // The two bytes after the marker hold value - 2288, at most 65535, which is why this form
        // ends at 67823.
        bytes[offset] = 249;
        bytes[offset + 1] = static_cast<std::uint8_t>((value - 2288) / 256);
        bytes[offset + 2] = static_cast<std::uint8_t>((value - 2288) % 256);
        return offset + 3;
    }
    if (value <= 16777215) {
        bytes[offset] = 250;
        for (int i = 0; i < 3; ++i) bytes[offset + 1 + i] = static_cast<std::uint8_t>(value >> (8 * i));
        return offset + 4;
    }
    bytes[offset] = 251;
    return WriteLe(bytes, offset + 1, value);
}

int ByteArray::ReadPacked(const std::uint8_t* bytes, int offset, std::uint32_t& value) {
    const std::uint32_t first = bytes[offset];
    if (first <= 240) {
        value = first;
        return offset + 1;
    }
    if (first <= 248) {
        // Undoes the two-byte form: 242 and 4 give 1 * 256 + 4 + 240 = 500.
        value = (first - 241) * 256 + bytes[offset + 1] + 240;
        return offset + 2;
    }
    if (first == 249) {
        value = 2288 + std::uint32_t{bytes[offset + 1]} * 256 + bytes[offset + 2];
        return offset + 3;
    }
    if (first == 250) {
        value = std::uint32_t{bytes[offset + 1]} | (std::uint32_t{bytes[offset + 2]} << 8) |
                (std::uint32_t{bytes[offset + 3]} << 16);
        return offset + 4;
    }
    if (first == 251) return ReadLe(bytes, offset + 1, value);
    // Thrown before value is touched, so the caller's variable keeps what it had.
    throw std::invalid_argument("packed value starts with " + std::to_string(first));
}

}  // namespace Modules::ServerConnection
