/*
 * Reports the process's allocated bytes, or the figure of a source function held in the current
 * client context if one is set. The source is called anew for each reading, so its figure may
 * change between calls.
 */
#include "platform/engine/profiler.h"

#include <malloc.h>

#include <utility>

#include "platform/context/client_context.h"

namespace Platform::Engine {
namespace {

struct MemorySourceSlot {
    Profiler::MemorySource Source;
};

}  // namespace

std::int64_t Profiler::GetTotalAllocatedMemoryLong() {
    const auto& slot = ClientContext::Current().Get<MemorySourceSlot>();
    if (slot.Source) return slot.Source();
    const struct mallinfo2 info = mallinfo2();
    return static_cast<std::int64_t>(info.uordblks + info.hblkhd);
}

void Profiler::SetTotalAllocatedMemorySource(MemorySource source) {
    ClientContext::Current().Get<MemorySourceSlot>().Source = std::move(source);
}

}  // namespace Platform::Engine
