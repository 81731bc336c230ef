#pragma once
// A first-in-first-out queue that keeps only its newest Limit items: adding to a full queue
// drops the oldest. Holds sliding windows such as the app context's frame-rate samples.
// Main thread only: the lock guards the trimming step alone, not the append or Clear.

#include <deque>
#include <mutex>

namespace Modules::Streams::Core {

template <class T>
class FixedQueue {
public:
    explicit FixedQueue(int limit) : _limit(limit) {}

    // Oldest first; read directly by the users (to average the samples, for instance).
    std::deque<T> Queue;

    void Enqueue(T obj) {
        Queue.push_back(std::move(obj));
        std::lock_guard lock(_lock);
        while (!Queue.empty() && static_cast<long long>(Queue.size()) > _limit) Queue.pop_front();
    }

    void Clear() { Queue.clear(); }

    bool IsFull() const { return static_cast<long long>(Queue.size()) == _limit; }

    int Limit() const { return _limit; }

private:
    const int _limit;
    std::mutex _lock;
};

}  // namespace Modules::Streams::Core
