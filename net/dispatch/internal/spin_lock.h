#pragma once
// The dispatcher queue's lock: its critical sections are a few moves long, and several worker
// threads post at once, where a sleeping mutex's hand-offs cost more than the work they guard.
// Spins briefly, then yields the processor so a preempted holder can finish.

#include <atomic>
#include <thread>

namespace Network::Internal {

class SpinLock {
public:
    void lock() {
        for (int spins = 0; _locked.exchange(true, std::memory_order_acquire); ++spins) {
            while (_locked.load(std::memory_order_relaxed)) {
                if (++spins > 64) {
                    std::this_thread::yield();
                    spins = 0;
                }
            }
        }
    }
    bool try_lock() { return !_locked.exchange(true, std::memory_order_acquire); }
    void unlock() { _locked.store(false, std::memory_order_release); }

private:
    std::atomic<bool> _locked{false};
};

}  // namespace Network::Internal
