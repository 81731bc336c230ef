/*
 * Drives the ring through its public calls, with byte counts that put head and tail at known
 * places. One case crosses the end of the storage, one approaches and then exceeds the capacity,
 * and one asks for more than is unread. Sequence fills the input with a running count, so a
 * shifted or misplaced stretch fails the comparison.
 */
#include "net/framing/circular_buffer.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace Modules::ServerConnection {
namespace {

std::vector<std::uint8_t> Sequence(int count, std::uint8_t first) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(count));
    std::iota(bytes.begin(), bytes.end(), first);
    return bytes;
}

TEST(CircularBuffer, WrapsAtTheEndOfTheRing) {
    CircularBuffer ring;
    const auto filler = Sequence(CircularBuffer::BUFFER_SIZE - 4 - 1, 0);
    ring.AddRange(filler.data(), static_cast<int>(filler.size()));
    ring.AddRange(filler.data(), 1);
    ring.Read(static_cast<int>(filler.size()));
    ASSERT_EQ(ring.Size(), 1);
    // The tail is now 4 bytes before the end.
    const auto ten = Sequence(10, 100);
    // Four of the ten bytes fit before the end and six go to the front: the tail becomes 6, and
    // Size gives 6 + 262144 - 262139 = 11.
    ring.AddRange(ten.data(), 10);
    EXPECT_EQ(ring.Size(), 11);
    ring.Read(1);
    const auto read = ring.Read(10);
    EXPECT_EQ(std::vector<std::uint8_t>(read.begin(), read.end()), ten);
    EXPECT_EQ(ring.Capacity(), CircularBuffer::BUFFER_SIZE);
}

TEST(CircularBuffer, GrowsUpToItsCapacityThenRefuses) {
    CircularBuffer ring(CircularBuffer::BUFFER_SIZE * 2);
    const auto first = Sequence(200000, 1);
    ring.AddRange(first.data(), static_cast<int>(first.size()));
    ring.Read(150000);
    const auto second = Sequence(200000, 7);
    ring.AddRange(second.data(), static_cast<int>(second.size()));
    EXPECT_EQ(ring.Size(), 250000);
    const auto rest = ring.Read(50000);
    EXPECT_EQ(std::vector<std::uint8_t>(rest.begin(), rest.end()), std::vector<std::uint8_t>(first.begin() + 150000, first.end()));
    const auto next = ring.Read(200000);
    EXPECT_EQ(std::vector<std::uint8_t>(next.begin(), next.end()), second);

    // Equal indices mean an empty ring, so one of 524288 bytes can't hold 524288 unread ones; this
    // throws although nothing is unread.
    const auto huge = Sequence(CircularBuffer::BUFFER_SIZE * 2, 0);
    EXPECT_THROW(ring.AddRange(huge.data(), static_cast<int>(huge.size())), FrameTooLarge);
}

TEST(CircularBuffer, ReadingMoreThanIsUnreadFails) {
    CircularBuffer ring;
    const auto three = Sequence(3, 0);
    ring.AddRange(three.data(), 3);
    EXPECT_THROW(ring.Read(4), std::out_of_range);
    EXPECT_EQ(ring.PreviewRead(3).size(), 3u);
    EXPECT_EQ(ring.Size(), 3);
}

}  // namespace
}  // namespace Modules::ServerConnection
