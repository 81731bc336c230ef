#pragma once
// The platform's thread pool: short work items run on a few worker threads, first queued first
// started. The thread-task wait queues one item per wait; other threads' results reach game
// code through the main-thread dispatcher, never from here. An item that throws is logged and
// the worker goes on. Destruction finishes the queued items, then joins the workers.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Platform::Threading {

class ThreadPool {
public:
    explicit ThreadPool(std::size_t workers);
    ~ThreadPool();
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    // The process-wide pool, with as many workers as the hardware has threads (2 to 8).
    static ThreadPool& Default();

    void QueueUserWorkItem(std::function<void()> work);

private:
    void Work();

    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::function<void()>> _queue;
    bool _stopping = false;
    std::vector<std::thread> _workers;
};

}  // namespace Platform::Threading
