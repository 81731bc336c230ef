#pragma once
// The engine profiler's memory figures, as the developer tools read them. The total allocated
// memory is what the C library's allocator has handed out and not taken back (mallinfo2: the
// small-block arena in use plus the mapped blocks). A test installs its own source in its client
// context, since the real figure moves with everything else the process does. Main thread.

#include <cstdint>
#include <functional>

namespace Platform::Engine {

class Profiler {
public:
    using MemorySource = std::function<std::int64_t()>;

    // In bytes.
    static std::int64_t GetTotalAllocatedMemoryLong();
    // An empty source reads the allocator again.
    static void SetTotalAllocatedMemorySource(MemorySource source);
};

}  // namespace Platform::Engine
