/*
 * Queues bytes in a ring: AddRange writes at _tailIndex, Read takes from _headIndex, and both wrap
 * at the end of the storage, which grows on demand up to _maxCapacity. Reads return views into the
 * buffer's own memory, so a view must be used before the next call that adds or reads.
 */
#include "net/framing/circular_buffer.h"

#include <algorithm>
#include <cstring>

namespace Modules::ServerConnection {

CircularBuffer::CircularBuffer(int maxCapacity)
    : _circularBuffer(static_cast<std::size_t>(std::min(BUFFER_SIZE, maxCapacity))),
      _maxCapacity(std::max(maxCapacity, 2)) {}

void CircularBuffer::AddRange(const std::uint8_t* data, int size) {
    if (size <= 0) return;
    // One slot stays free: equal indexes mean empty.
    if (Size() + size > Capacity() - 1) Grow(Size() + size + 1);
    const int capacity = Capacity();
    // Fills to the end of the storage, then goes on from index 0: with capacity 8 and tail 6, 5
    // bytes go in as 2 and 3, and the tail becomes 3.
    const int first = std::min(size, capacity - _tailIndex);
    std::memcpy(_circularBuffer.data() + _tailIndex, data, static_cast<std::size_t>(first));
    if (first < size) std::memcpy(_circularBuffer.data(), data + first, static_cast<std::size_t>(size - first));
    _tailIndex = (_tailIndex + size) % capacity;
}

void CircularBuffer::Grow(int needed) {
    // Thrown before anything changes, so the unread bytes stay. As needed counts the free slot, at
    // most _maxCapacity - 1 bytes are held.
    if (needed > _maxCapacity) throw FrameTooLarge();
    int capacity = Capacity();
    while (capacity < needed) capacity = std::min(capacity * 2, _maxCapacity);
    std::vector<std::uint8_t> grown(static_cast<std::size_t>(capacity));
    const int unread = Size();
    // The view may point into the old storage, so it must be copied before the swap.
    const auto bytes = PreviewRead(unread);
    std::memcpy(grown.data(), bytes.data(), bytes.size());
    _circularBuffer.swap(grown);
    _headIndex = 0;
    _tailIndex = unread;
}

std::span<const std::uint8_t> CircularBuffer::PreviewRead(int size) {
    if (size < 0 || size > Size()) throw std::out_of_range("size");
    return Copy(size);
}

std::span<const std::uint8_t> CircularBuffer::Read(int size) {
    const auto bytes = PreviewRead(size);
    _headIndex = (_headIndex + size) % Capacity();
    if (_headIndex == _tailIndex) _headIndex = _tailIndex = 0;
    return bytes;
}

std::span<const std::uint8_t> CircularBuffer::Copy(int size) {
    const int capacity = Capacity();
    const int first = std::min(size, capacity - _headIndex);
    // An unwrapped range is returned in place; only a wrapped one is joined in _resultBuffer.
    if (first == size) return {_circularBuffer.data() + _headIndex, static_cast<std::size_t>(size)};
    if (_resultBuffer.size() < static_cast<std::size_t>(size)) _resultBuffer.resize(static_cast<std::size_t>(size));
    std::memcpy(_resultBuffer.data(), _circularBuffer.data() + _headIndex, static_cast<std::size_t>(first));
    std::memcpy(_resultBuffer.data() + first, _circularBuffer.data(), static_cast<std::size_t>(size - first));
    return {_resultBuffer.data(), static_cast<std::size_t>(size)};
}

}  // namespace Modules::ServerConnection
