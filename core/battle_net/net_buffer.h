#pragma once
// The growable byte array under one NetworkWriter or NetworkReader, with its position: the
// bytes written so far, or the bytes read so far. A reader's buffer may instead point at bytes
// it does not own (Replace), which must outlive the reads.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Modules::Network {

// The written part of a writer's buffer: Array is the whole backing array, of which the first
// Count bytes (from Offset 0) are the message; the rest is zeros or left from a longer message.
struct ArraySegment {
    std::span<const std::uint8_t> Array;
    std::uint32_t Offset = 0;
    std::uint32_t Count = 0;

    std::span<const std::uint8_t> Bytes() const { return Array.subspan(Offset, Count); }
};

class NetBuffer {
public:
    static constexpr std::uint32_t k_InitialSize = 64;
    static constexpr float k_GrowthFactor = 1.5f;
    static constexpr std::uint64_t k_BufferSizeWarning = 134217728;

    // k_InitialSize zero bytes of its own, at position 0.
    NetBuffer();

    std::uint32_t Position() const { return _pos; }
    std::size_t Capacity() const { return _size; }
    void SeekZero() { _pos = 0; }

    // Reads from these bytes (not copied) from position 0.
    void Replace(std::span<const std::uint8_t> bytes);

    // Reads fail with std::out_of_range; the position stays where the failing read began.
    std::uint8_t ReadByte() {
        if (_pos >= _size) ThrowReadByteOutOfRange();
        return _data[_pos++];
    }
    std::uint32_t ReadByte4();
    // The next count bytes, in place; valid while the bytes under the buffer are.
    std::span<const std::uint8_t> ReadBytes(std::uint32_t count);
    std::size_t Remaining() const { return _size > _pos ? _size - _pos : 0; }

    void WriteByte(std::uint8_t value) {
        WriteCheckForSpace(1);
        _owned[_pos++] = value;
    }
    void WriteBytes(const std::uint8_t* bytes, std::uint16_t count);
    // Little-endian fixed-size values.
    void WriteByte4(std::uint32_t value);
    void WriteByte2(std::uint16_t value);

    ArraySegment AsArraySegment() const;

    // "NetBuf sz:{size} pos:{position}", the tail of every read error.
    std::string ToString() const;

private:
    // Keeps at least one free byte after a write of count bytes.
    void WriteCheckForSpace(std::uint16_t count) {
        if (_data == _owned.data() && static_cast<std::uint64_t>(_pos) + count < _size) return;
        Grow(count);
    }
    void Grow(std::uint16_t count);
    [[noreturn]] void ThrowReadByteOutOfRange() const;

    std::vector<std::uint8_t> _owned;
    const std::uint8_t* _data;
    std::size_t _size;
    std::uint32_t _pos = 0;
};

}  // namespace Modules::Network
