#pragma once
// The thread-safe half of the main-thread dispatcher: the queue that worker threads post to and
// that the main thread drains once per frame. Workers hold it through a shared handle, so a post
// after the dispatcher is gone is dropped instead of reaching freed memory, and a blocking
// Invoke learns that its action will never run.
//
// The drain takes the whole queue out under the lock and runs it unlocked, so producers never
// wait for a drain. An action that throws is logged and ends that frame's drain: the actions
// behind it go back to the front of the queue, in order, for the next frame.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "net/dispatch/internal/spin_lock.h"
#include "platform/engine/routine.h"

namespace Network {

// Thrown to a blocking Invoke whose action was dropped: the dispatcher closed before it ran.
class DispatcherClosed : public std::runtime_error {
public:
    DispatcherClosed() : std::runtime_error("main-thread dispatcher closed before the action ran") {}
};

class MainThreadQueue {
public:
    using Action = std::function<void()>;
    using RoutineTicket = std::uint64_t;

    explicit MainThreadQueue(std::thread::id mainThread = std::this_thread::get_id());
    ~MainThreadQueue();
    MainThreadQueue(const MainThreadQueue&) = delete;
    MainThreadQueue& operator=(const MainThreadQueue&) = delete;

    bool IsMainThread() const { return std::this_thread::get_id() == _mainThread; }

    // On the main thread: runs the action now. Elsewhere: queues it for the next drain.
    void InvokeAsync(Action action);
    // Queues the action for the next drain, from whatever thread.
    void Post(Action action);
    // Runs the action on the main thread and waits for it; the action's failure is rethrown
    // here. On the main thread it runs at once. Throws DispatcherClosed when the queue closes
    // first. Never call it from a thread the main thread is waiting for.
    void Invoke(const Action& action);

    // Queues a routine to start at the next drain; the ticket stops it, started or not.
    RoutineTicket Invoke(Platform::Engine::Routine routine);
    void Stop(RoutineTicket ticket);

    // Main thread: runs the actions queued so far. False when one threw (the rest wait).
    bool Drain();
    // Main thread: the routines to start and the tickets to stop since the last call.
    struct RoutineWork {
        std::vector<std::pair<RoutineTicket, Platform::Engine::Routine>> Start;
        std::vector<RoutineTicket> Stop;
    };
    RoutineWork TakeRoutineWork();

    // Drops the queued actions and routines; a blocking Invoke waiting for one is released.
    void Clear();
    // Clear, and from now on every post is dropped.
    void Close();
    bool Closed() const;
    std::size_t Pending() const;

private:
    const std::thread::id _mainThread;
    mutable Internal::SpinLock _lock;
    std::vector<Action> _actions;
    // The drained batch's storage, handed back so that posting rarely allocates.
    std::vector<Action> _spare;
    std::vector<std::pair<RoutineTicket, Platform::Engine::Routine>> _executeOnMainThread;
    std::vector<RoutineTicket> _stopQueue;
    RoutineTicket _nextTicket = 1;
    bool _closed = false;
};

}  // namespace Network
