#pragma once
// Counts heap allocations of the whole benchmark process (global operator new is replaced),
// so that a benchmark can report allocations per operation. While asked to, it also tracks the
// bytes newly in use and their peak, so that a benchmark can report what an operation needs
// at most; that costs a look-up per allocation, so it stays off in timed loops.

#include <cstdint>

namespace Bench {

std::uint64_t AllocationCount();

// Tracks from now on: the bytes in use count from zero, and so does their peak.
void StartTrackingBytes();
// Stops tracking; the highest count of bytes in use since the start.
std::int64_t StopTrackingBytes();

}  // namespace Bench
