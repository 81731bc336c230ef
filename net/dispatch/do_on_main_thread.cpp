/*
 * Each frame Update drains the queued actions and, unless one threw, applies the routine requests,
 * with _started mapping each ticket to the id that StopTicket needs.
 */
#include "net/dispatch/do_on_main_thread.h"

namespace Network {

DoOnMainThread::DoOnMainThread() : _queue(std::make_shared<MainThreadQueue>()) {}

DoOnMainThread::DoOnMainThread(const DoOnMainThread& other)
    : ORV::Project::Singleton<DoOnMainThread>(other), _queue(std::make_shared<MainThreadQueue>()) {}

void DoOnMainThread::Update() {
    if (!_queue->Drain()) return;
    auto work = _queue->TakeRoutineWork();
    for (auto& [ticket, routine] : work.Start) _started[ticket] = StartRoutine(std::move(routine));
    // Stops follow starts so that a ticket started and stopped between two frames is already in
    // _started and can be found.
    for (const auto ticket : work.Stop) StopTicket(ticket);
}

void DoOnMainThread::StopTicket(MainThreadQueue::RoutineTicket ticket) {
    const auto found = _started.find(ticket);
    if (found == _started.end()) return;
    StopRoutine(found->second);
    _started.erase(found);
}

void DoOnMainThread::Clear() {
    auto work = _queue->TakeRoutineWork();
    _queue->Clear();
    for (const auto ticket : work.Stop) StopTicket(ticket);
}

void DoOnMainThread::OnDestroy() {
    _queue->Close();
    Singleton<DoOnMainThread>::OnDestroy();
}

}  // namespace Network
