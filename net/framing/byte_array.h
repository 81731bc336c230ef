#pragma once
// Fixed-width reads and writes of the frame headers and of small binary records: each call
// writes or reads one value at `offset` and returns the offset after it. Scalars are
// little-endian (the byte order of the target devices); the packed form stores an unsigned
// integer in 1 to 5 bytes, small values in one. Frame lengths are big-endian: ReadBigEndian.

#include <cstdint>

#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

namespace Modules::ServerConnection {

class ByteArray {
public:
    static int Write(std::uint8_t* bytes, int offset, std::uint8_t value);
    static int Read(const std::uint8_t* bytes, int offset, std::uint8_t& value);
    static int Write(std::uint8_t* bytes, int offset, std::int16_t value);
    static int Read(const std::uint8_t* bytes, int offset, std::int16_t& value);
    static int Write(std::uint8_t* bytes, int offset, std::uint16_t value);
    static int Read(const std::uint8_t* bytes, int offset, std::uint16_t& value);
    static int Write(std::uint8_t* bytes, int offset, std::int32_t value);
    static int Read(const std::uint8_t* bytes, int offset, std::int32_t& value);
    static int Write(std::uint8_t* bytes, int offset, std::uint32_t value);
    static int Read(const std::uint8_t* bytes, int offset, std::uint32_t& value);
    static int Write(std::uint8_t* bytes, int offset, float value);
    static int Read(const std::uint8_t* bytes, int offset, float& value);
    static int Write(std::uint8_t* bytes, int offset, const Platform::Math::Vector3& value);
    static int Read(const std::uint8_t* bytes, int offset, Platform::Math::Vector3& value);
    static int Write(std::uint8_t* bytes, int offset, const Platform::Math::Quaternion& value);
    static int Read(const std::uint8_t* bytes, int offset, Platform::Math::Quaternion& value);

    // 1 byte up to 240, 2 below 2288, 3 up to 67823, 4 up to 16777215, else 5.
    static int GetPackedSize(std::uint32_t value);
    static int WritePacked(std::uint8_t* bytes, int offset, std::uint32_t value);
    // Throws std::invalid_argument on a first byte above 251, which no writer produces.
    static int ReadPacked(const std::uint8_t* bytes, int offset, std::uint32_t& value);

    static std::uint32_t ReadBigEndian(const std::uint8_t* bytes) {
        return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) | (std::uint32_t{bytes[2]} << 8) |
               std::uint32_t{bytes[3]};
    }
    static std::uint32_t ReadLittleEndian(const std::uint8_t* bytes) {
        return std::uint32_t{bytes[0]} | (std::uint32_t{bytes[1]} << 8) | (std::uint32_t{bytes[2]} << 16) |
               (std::uint32_t{bytes[3]} << 24);
    }
};

}  // namespace Modules::ServerConnection
