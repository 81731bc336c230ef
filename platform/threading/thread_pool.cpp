/*
 * Every worker loops in Work, taking items from one queue that _mutex guards together with the
 * stop flag. Items run with the lock released, so they can run side by side and may queue more
 * work themselves.
 */
#include "platform/threading/thread_pool.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/log/log.h"

namespace Platform::Threading {

ThreadPool::ThreadPool(std::size_t workers) {
    // With no workers, queued items would never run.
    workers = std::max<std::size_t>(1, workers);
    _workers.reserve(workers);
    for (std::size_t i = 0; i < workers; ++i) _workers.emplace_back([this] { Work(); });
}

ThreadPool::~ThreadPool() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    for (std::thread& t : _workers) t.join();
}

ThreadPool& ThreadPool::Default() {
    // hardware_concurrency may return 0 when the count is unknown; the clamp then gives 2.
    static ThreadPool pool(std::clamp<std::size_t>(std::thread::hardware_concurrency(), 2, 8));
    return pool;
}

void ThreadPool::QueueUserWorkItem(std::function<void()> work) {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _queue.push_back(std::move(work));
    }
    _wake.notify_one();
}

void ThreadPool::Work() {
    for (;;) {
        std::function<void()> work;
        {
            std::unique_lock<std::mutex> lock(_mutex);
            _wake.wait(lock, [this] { return _stopping || !_queue.empty(); });
            // An empty queue here means the pool is stopping; while items remain, they still run.
            if (_queue.empty()) return;
            work = std::move(_queue.front());
            _queue.pop_front();
        }
        try {
            work();
        } catch (const std::exception& e) {
            // An exception that left the thread's function would end the process through
            // std::terminate.
            Log::Exception(std::string("Thread pool work item failed: ") + e.what());
        } catch (...) {
            Log::Exception("Thread pool work item failed");
        }
    }
}

}  // namespace Platform::Threading
