#pragma once
// Lets a per-frame routine wait for work done on the platform's thread pool (the content
// loader's file work). Construction queues the action at once; the routine yields Wait() and
// resumes on the first frame after the action has ended. An action that fails does not pass
// for a success: the wait reports it (Failed, Error), ThrowIfFailed rethrows it inside the
// routine, and a failure that nobody looked at is logged when the wait is destroyed.
//
//   WaitForThreadTask work([path, bytes = std::move(bytes)] { WriteAllBytes(path, bytes); });
//   co_yield work.Wait();
//   work.ThrowIfFailed();
//
// The action may outlive the wait and the routine (a stopped routine does not stop the pool
// thread), so it owns what it uses: capture by value, never locals by reference. The running
// flag is the one thing shared with the pool thread; the error is written before the flag is
// cleared and read only after it. Everything else, the wait included, is main thread.

#include <atomic>
#include <exception>
#include <functional>
#include <memory>

#include "platform/engine/routine.h"
#include "platform/threading/thread_pool.h"

namespace ORV::Project {

class WaitForThreadTask {
public:
    explicit WaitForThreadTask(std::function<void()> task,
                               Platform::Threading::ThreadPool& pool = Platform::Threading::ThreadPool::Default());
    ~WaitForThreadTask();
    WaitForThreadTask(const WaitForThreadTask&) = delete;
    WaitForThreadTask& operator=(const WaitForThreadTask&) = delete;

    // True while the action runs.
    bool KeepWaiting() const;
    // What a routine yields to wait for the end of the action.
    Platform::Engine::YieldInstruction Wait() const;

    // After the end: whether the action threw, and what.
    bool Failed() const;
    std::exception_ptr Error() const;
    // Rethrows the action's failure; nothing when it succeeded or still runs.
    void ThrowIfFailed() const;

private:
    struct State {
        std::atomic<bool> IsRunning{true};
        std::exception_ptr Error;
        std::function<void()> Task;
        mutable bool Observed = false;
    };
    std::shared_ptr<State> _state;
};

}  // namespace ORV::Project
