#pragma once
// A first-in-first-out queue that keeps only its newest Limit items: adding to a full queue
// drops the oldest. Holds sliding windows such as the app context's frame-rate samples.
// Main thread only: the lock guards the trimming step alone, not the append or Clear.
// A vector with room for one past the limit: a sample a frame never allocates once it is full.

#include <algorithm>
#include <cstddef>
#include <mutex>
#include <vector>

namespace Modules::Streams::Core {

template <class T>
class FixedQueue {
public:
    explicit FixedQueue(int limit) : _limit(limit) { Queue.reserve(static_cast<std::size_t>(limit < 0 ? 0 : limit) + 1); }

    // Oldest first; read directly by the users (to average the samples, for instance).
    std::vector<T> Queue;

    void Enqueue(T obj) {
        Queue.push_back(std::move(obj));
        std::lock_guard lock(_lock);
        const auto size = static_cast<long long>(Queue.size());
        const auto excess = std::min(size, size - _limit);
        if (excess > 0) Queue.erase(Queue.begin(), Queue.begin() + static_cast<std::ptrdiff_t>(excess));
    }

    void Clear() { Queue.clear(); }

    bool IsFull() const { return static_cast<long long>(Queue.size()) == _limit; }

    int Limit() const { return _limit; }

private:
    const int _limit;
    std::mutex _lock;
};

}  // namespace Modules::Streams::Core
