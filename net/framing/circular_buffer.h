#pragma once
// The socket reader's ring of received bytes: appended at the tail as chunks arrive, read at the
// head as whole frame headers and frames. It starts at BUFFER_SIZE and doubles, up to the
// capacity it was made with, when a chunk does not fit; past that AddRange throws
// FrameTooLarge, since no valid frame needs more. A read hands out the bytes in place when they
// lie in one piece and in the result buffer when they wrap; either way they stay valid only
// until the next call.

#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

namespace Modules::ServerConnection {

class FrameTooLarge : public std::length_error {
public:
    FrameTooLarge() : std::length_error("frame too large") {}
};

class CircularBuffer {
public:
    static constexpr int BUFFER_SIZE = 262144;

    explicit CircularBuffer(int maxCapacity = BUFFER_SIZE);

    // Unread bytes.
    int Size() const { return _tailIndex >= _headIndex ? _tailIndex - _headIndex : _tailIndex + Capacity() - _headIndex; }
    int Capacity() const { return static_cast<int>(_circularBuffer.size()); }

    void AddRange(const std::uint8_t* data, int size);
    // `size` bytes from the head, which moves past them; std::out_of_range("size") when fewer
    // are unread.
    std::span<const std::uint8_t> Read(int size);
    // The same bytes, the head staying where it is.
    std::span<const std::uint8_t> PreviewRead(int size);
    void Clear() { _headIndex = _tailIndex = 0; }

private:
    std::span<const std::uint8_t> Copy(int size);
    void Grow(int needed);

    std::vector<std::uint8_t> _circularBuffer;
    std::vector<std::uint8_t> _resultBuffer;
    int _maxCapacity;
    int _headIndex = 0;
    int _tailIndex = 0;
};

}  // namespace Modules::ServerConnection
