#pragma once
// The memory of the event parameters that Raise builds: each parameter type keeps a few blocks
// of the parameters released last and hands them to the next raise, so that raising an event
// whose payload needs no memory of its own (a number, a handle to a pooled object) allocates
// nothing once the first raises have run. Parameters may be released on any thread.

#include <array>
#include <atomic>
#include <cstddef>
#include <new>

namespace Modules::Streams::Core::Internal {

template <class T>
class ParamAllocator {
public:
    using value_type = T;

    ParamAllocator() noexcept = default;
    template <class U>
    ParamAllocator(const ParamAllocator<U>&) noexcept {}

    T* allocate(std::size_t count) {
        if (count == 1) {
            for (auto& slot : _spares) {
                if (void* block = slot.exchange(nullptr, std::memory_order_acquire)) return static_cast<T*>(block);
            }
        }
        return static_cast<T*>(::operator new(count * sizeof(T)));
    }

    void deallocate(T* at, std::size_t count) noexcept {
        if (count == 1) {
            for (auto& slot : _spares) {
                void* empty = nullptr;
                if (slot.compare_exchange_strong(empty, at, std::memory_order_release, std::memory_order_relaxed)) {
                    return;
                }
            }
        }
        ::operator delete(at);
    }

    template <class U>
    bool operator==(const ParamAllocator<U>&) const noexcept {
        return true;
    }

private:
    // An immediate raise releases the previous parameter as it stores the new one, so one or
    // two spares carry it; the rest absorb a short burst of queued events. Each slot is taken
    // and filled by one atomic step, which keeps the pool safe for releases on other threads.
    static constexpr std::size_t kSpares = 4;
    static inline std::array<std::atomic<void*>, kSpares> _spares{};
};

}  // namespace Modules::Streams::Core::Internal
