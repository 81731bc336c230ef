#pragma once
// Counts heap allocations of the whole benchmark process (global operator new is replaced),
// so that a benchmark can report allocations per operation, and tracks the bytes in use and
// their peak, so that it can report what an operation needs at most.

#include <cstdint>

namespace Bench {

std::uint64_t AllocationCount();
// Bytes of the live allocations, as the heap counts them (usable size).
std::uint64_t LiveBytes();
// The highest LiveBytes since the last ResetPeak.
std::uint64_t PeakBytes();
void ResetPeak();

}  // namespace Bench
