#pragma once
// Counts heap allocations of the whole benchmark process (global operator new is replaced),
// so that a benchmark can report allocations per operation.

#include <cstdint>

namespace Bench {

std::uint64_t AllocationCount();

}  // namespace Bench
