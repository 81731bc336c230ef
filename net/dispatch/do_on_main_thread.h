#pragma once
// The one way other threads get work done on the main thread: the event-server transports, the
// HTTP client and the content worker post here, and the component drains the queue once per
// frame (actions first, then the routines to start and to stop). A scene-independent single
// component of the client context, made on the main thread at start-up; workers are handed
// Queue(), never the component.

#include <map>
#include <memory>

#include "core/pools/singleton.h"
#include "net/dispatch/main_thread_queue.h"

namespace Network {

class DoOnMainThread final : public ORV::Project::Singleton<DoOnMainThread> {
public:
    // The polling step of the original blocking Invoke, in milliseconds. Invoke now wakes as
    // soon as its action ran, failed or was dropped, so nothing sleeps for it.
    static constexpr int WAIT_TIME = 50;

    DoOnMainThread();
    // A copy is a dispatcher of its own, with an empty queue.
    DoOnMainThread(const DoOnMainThread& other);

    void InvokeAsync(MainThreadQueue::Action action) { _queue->InvokeAsync(std::move(action)); }
    void Invoke(const MainThreadQueue::Action& action) { _queue->Invoke(action); }
    MainThreadQueue::RoutineTicket Invoke(Platform::Engine::Routine routine) {
        return _queue->Invoke(std::move(routine));
    }
    void Stop(MainThreadQueue::RoutineTicket ticket) { _queue->Stop(ticket); }
    // Drops the queued actions and routines and stops the routines asked to stop.
    void Clear();
    // Getting the instance is what makes it.
    void Init() {}

    // The handle that worker threads post through; it outlives the component, dropping posts.
    const std::shared_ptr<MainThreadQueue>& Queue() const { return _queue; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void StopTicket(MainThreadQueue::RoutineTicket ticket);

    std::shared_ptr<MainThreadQueue> _queue;
    // Started routines by ticket, so that a worker can stop what it asked to start.
    std::map<MainThreadQueue::RoutineTicket, Platform::Engine::RoutineId> _started;
};

}  // namespace Network
