/*
 * Carries work from other threads to the main thread through vectors guarded by one spin lock.
 * Post appends an action, Drain swaps the whole vector out and runs it, and routine requests wait
 * apart until TakeRoutineWork. A blocking Invoke shares a Waiter with its queued action and learns
 * either that it ran or that it was dropped. Actions run with the lock released, because it is not
 * recursive and an action may post again.
 */
#include "net/dispatch/main_thread_queue.h"

#include <exception>
#include <string>

#include "platform/log/log.h"

namespace Network {
namespace {

// What a blocking Invoke waits on.
struct Waiter {
    std::mutex Mutex;
    std::condition_variable Done;
    bool Finished = false;
    bool Dropped = false;
    std::exception_ptr Error;
};

// Lives inside the queued action; when the last copy of the action dies without having run
// (cleared, closed, or the dispatcher gone), the waiter is told so.
struct DropNotice {
    explicit DropNotice(std::shared_ptr<Waiter> state) : State(std::move(state)) {}
    // One notice exists per Invoke; copies of the std::function share it through a shared_ptr, so
    // it fires once, with the last of them.
    DropNotice(const DropNotice&) = delete;
    DropNotice& operator=(const DropNotice&) = delete;
    std::shared_ptr<Waiter> State;
    ~DropNotice() {
        std::lock_guard lock(State->Mutex);
        if (!State->Finished) {
            State->Dropped = true;
            State->Done.notify_all();
        }
    }
};

}  // namespace

MainThreadQueue::MainThreadQueue(std::thread::id mainThread) : _mainThread(mainThread) {}

MainThreadQueue::~MainThreadQueue() { Close(); }

void MainThreadQueue::InvokeAsync(Action action) {
    if (IsMainThread()) {
        action();
        return;
    }
    Post(std::move(action));
}

void MainThreadQueue::Post(Action action) {
    std::lock_guard lock(_lock);
    if (_closed) return;
    _actions.push_back(std::move(action));
}

void MainThreadQueue::Invoke(const Action& action) {
    if (IsMainThread()) {
        action();
        return;
    }
    auto waiter = std::make_shared<Waiter>();
    {
        // The block ends before the wait so that this thread gives up its own reference. If it
        // kept one, dropping the action would not destroy the notice and the wait would never end.
        auto notice = std::make_shared<DropNotice>(waiter);
        Post([action, waiter, notice] {
            std::exception_ptr error;
            try {
                action();
            } catch (...) {
                error = std::current_exception();
            }
            {
                std::lock_guard lock(waiter->Mutex);
                waiter->Finished = true;
                waiter->Error = error;
                waiter->Done.notify_all();
            }
            // Thrown again for Drain, which logs it and ends the batch; the waiter already holds
            // the same exception.
            if (error) std::rethrow_exception(error);
        });
    }
    std::unique_lock lock(waiter->Mutex);
    // The predicate is tested before sleeping, so an action that ran or was dropped before this
    // point is not missed.
    waiter->Done.wait(lock, [&] { return waiter->Finished || waiter->Dropped; });
    if (waiter->Error) std::rethrow_exception(waiter->Error);
    if (!waiter->Finished) throw DispatcherClosed();
}

MainThreadQueue::RoutineTicket MainThreadQueue::Invoke(Platform::Engine::Routine routine) {
    std::lock_guard lock(_lock);
    // A number is used up even when the queue is closed and the routine is dropped, so holding a
    // ticket does not prove that a start is pending.
    const RoutineTicket ticket = _nextTicket++;
    if (!_closed) _executeOnMainThread.emplace_back(ticket, std::move(routine));
    return ticket;
}

void MainThreadQueue::Stop(RoutineTicket ticket) {
    std::lock_guard lock(_lock);
    if (!_closed) _stopQueue.push_back(ticket);
}

bool MainThreadQueue::Drain() {
    std::vector<Action> batch;
    {
        std::lock_guard lock(_lock);
        // The first swap gives batch the spare storage and the second trades it for the queued
        // actions, so posts made during the run land in reused memory.
        batch.swap(_spare);
        batch.swap(_actions);
    }
    for (std::size_t next = 0; next < batch.size(); ++next) {
        std::string failure;
        try {
            batch[next]();
            continue;
        } catch (const std::exception& error) {
            failure = error.what();
        } catch (...) {
            failure = "unknown error";
        }
        Platform::Log::Error("DoOnMainThread action failed: " + failure);
        {
            std::lock_guard lock(_lock);
            if (!_closed) {
                // With a batch of A, B, C where B throws, next is 1 and only C goes back, ahead of
                // a D posted meanwhile.
                _actions.insert(_actions.begin(), std::make_move_iterator(batch.begin() + static_cast<std::ptrdiff_t>(next) + 1),
                                std::make_move_iterator(batch.end()));
            }
        }
        // Dropped outside the lock: an Invoke waiting on a dropped action is woken.
        batch.clear();
        return false;
    }
    batch.clear();
    std::lock_guard lock(_lock);
    if (_spare.capacity() < batch.capacity()) _spare.swap(batch);
    return true;
}

MainThreadQueue::RoutineWork MainThreadQueue::TakeRoutineWork() {
    RoutineWork work;
    std::lock_guard lock(_lock);
    work.Start.swap(_executeOnMainThread);
    work.Stop.swap(_stopQueue);
    return work;
}

void MainThreadQueue::Clear() {
    std::vector<Action> dropped;
    std::vector<std::pair<RoutineTicket, Platform::Engine::Routine>> routines;
    {
        std::lock_guard lock(_lock);
        dropped.swap(_actions);
        routines.swap(_executeOnMainThread);
        _stopQueue.clear();
    }
    // Destroyed outside the lock: a dropped Invoke's notice wakes its waiter.
}

void MainThreadQueue::Close() {
    {
        std::lock_guard lock(_lock);
        // Set before Clear, so that a post arriving between the two steps is refused instead of
        // staying in a closed queue.
        _closed = true;
    }
    Clear();
}

bool MainThreadQueue::Closed() const {
    std::lock_guard lock(_lock);
    return _closed;
}

std::size_t MainThreadQueue::Pending() const {
    std::lock_guard lock(_lock);
    return _actions.size();
}

}  // namespace Network
