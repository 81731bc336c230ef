#pragma once
// Writes one battle message payload in the packed binary form: packed unsigned integers,
// little-endian fixed-size numbers, flags and length-prefixed UTF-8 texts, with no tags between
// fields. One writer serves every message: SeekZero before each, then AsArraySegment.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/battle_net/net_buffer.h"

namespace Modules::Network {

class NetworkWriter {
public:
    static constexpr std::uint32_t k_MaxStringLength = 32768;

    NetworkWriter() = default;

    std::uint32_t Position() const { return _buffer.Position(); }

    // 1 to 5 bytes: ids, counts and small enum values take one byte (written here; the longer
    // forms out of line).
    void WritePackedUInt32(std::uint32_t value) {
        if (value <= 240) {
            _buffer.WriteByte(static_cast<std::uint8_t>(value));
            return;
        }
        WritePackedLong(value);
    }
    void Write(std::int32_t value);
    void Write(std::uint32_t value);
    void Write(float value);
    void Write(bool value) { _buffer.WriteByte(value ? 1 : 0); }
    // Throws std::out_of_range for a text of k_MaxStringLength UTF-8 bytes or more.
    void Write(std::string_view value);
    void Write(const std::string& value) { Write(std::string_view(value)); }
    // nullptr is the absent text, written like the empty one.
    void Write(const char* value);
    // Every other type must be converted on purpose: the wire has no implicit widths.
    template <class T>
    void Write(T) = delete;

    void SeekZero() { _buffer.SeekZero(); }
    ArraySegment AsArraySegment() const { return _buffer.AsArraySegment(); }

private:
    void WritePackedLong(std::uint32_t value);

    NetBuffer _buffer;
};

}  // namespace Modules::Network
