/*
 * Keeps one position over a byte array that is either the buffer's own vector or bytes borrowed
 * through Replace. Reads go through _data, so both cases share the same code, while writes go to
 * _owned. Before a write, WriteCheckForSpace calls Grow if the bytes are borrowed or space runs
 * short, and Grow makes _data and _size describe _owned again. SeekZero and Replace reset only the
 * position, never the stored bytes.
 */
#include "core/battle_net/net_buffer.h"

#include <cmath>
#include <cstring>
#include <stdexcept>

#include "platform/log/log.h"

namespace Modules::Network {

namespace {

// The growth step is computed in single precision, as the peers do: 64, 96, 144, ... 729, 1094.
std::uint64_t Grown(std::uint64_t length) {
    // 486 gives exactly 729, while 729 gives 1093.5, which the ceiling turns into 1094.
    float grown = static_cast<float>(length) * NetBuffer::k_GrowthFactor;
    return static_cast<std::uint64_t>(std::ceil(static_cast<double>(grown)));
}

}  // namespace

NetBuffer::NetBuffer() : _owned(k_InitialSize, 0), _data(_owned.data()), _size(_owned.size()) {}

void NetBuffer::Replace(std::span<const std::uint8_t> bytes) {
    _data = bytes.data();
    _size = bytes.size();
    _pos = 0;
}

void NetBuffer::ThrowReadByteOutOfRange() const {
    throw std::out_of_range("NetworkReader:ReadByte out of range:" + ToString());
}

std::uint32_t NetBuffer::ReadByte4() {
    if (Remaining() < 4) {
        // Byte by byte, so that a failure names the position of the missing byte.
        std::uint32_t value = 0;
        // Fewer than four bytes are left, so one of these ReadByte calls throws and the return is
        // not reached.
        for (int i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(ReadByte()) << (8 * i);
        return value;
    }
    const std::uint8_t* in = _data + _pos;
    _pos += 4;
    return static_cast<std::uint32_t>(in[0]) | static_cast<std::uint32_t>(in[1]) << 8 |
           static_cast<std::uint32_t>(in[2]) << 16 | static_cast<std::uint32_t>(in[3]) << 24;
}

std::span<const std::uint8_t> NetBuffer::ReadBytes(std::uint32_t count) {
    // The sum is taken in 64 bits, because a large count could wrap a 32-bit sum and pass the
    // check. The check comes before the position moves, so the error shows where the refused bytes
    // would have begun.
    if (static_cast<std::uint64_t>(_pos) + count > _size) {
        throw std::out_of_range("NetworkReader:ReadBytes out of range: (" + std::to_string(count) + ") " +
                                ToString());
    }
    std::span<const std::uint8_t> bytes(_data + _pos, count);
    _pos += count;
    return bytes;
}

void NetBuffer::Grow(std::uint16_t count) {
    if (_data != _owned.data()) {
        // Writing after Replace: take a copy of the borrowed bytes first.
        _owned.assign(_data, _data + _size);
        _data = _owned.data();
    }
    const std::uint64_t needed = static_cast<std::uint64_t>(_pos) + count;
    // Equality also grows: at position 63 of 64, one more byte needs 64, which is not below 64, so
    // the array becomes 96 long.
    if (needed < _size) return;
    std::uint64_t length = Grown(_size);
    while (needed >= length) {
        length = Grown(length);
        if (length > k_BufferSizeWarning) {
            Platform::Log::Warning("NetworkBuffer size is " + std::to_string(length) + " bytes!");
        }
    }
    _owned.resize(length, 0);
    // resize may move the array, so the read pointer has to be taken again.
    _data = _owned.data();
    _size = _owned.size();
}

void NetBuffer::WriteBytes(const std::uint8_t* bytes, std::uint16_t count) {
    WriteCheckForSpace(count);
    if (count > 0) std::memcpy(_owned.data() + _pos, bytes, count);
    _pos += count;
}

void NetBuffer::WriteByte4(std::uint32_t value) {
    WriteCheckForSpace(4);
    std::uint8_t* out = _owned.data() + _pos;
    for (int i = 0; i < 4; ++i) out[i] = static_cast<std::uint8_t>(value >> (8 * i));
    _pos += 4;
}

void NetBuffer::WriteByte2(std::uint16_t value) {
    WriteCheckForSpace(2);
    std::uint8_t* out = _owned.data() + _pos;
    out[0] = static_cast<std::uint8_t>(value);
    out[1] = static_cast<std::uint8_t>(value >> 8);
    _pos += 2;
}

// The segment is a view, not a copy; a later write that grows the array can leave it dangling.
ArraySegment NetBuffer::AsArraySegment() const {
    return ArraySegment{std::span<const std::uint8_t>(_data, _size), 0, _pos};
}

std::string NetBuffer::ToString() const {
    return "NetBuf sz:" + std::to_string(_size) + " pos:" + std::to_string(_pos);
}

}  // namespace Modules::Network
