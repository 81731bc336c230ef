/*
 * Runs a transport's send and listen work on two threads and carries the results to the owner's
 * callbacks. A derived class calls InitThreads; each loop then repeats its work until an error
 * escapes or Close is called. The callbacks sit in a shared Reports block: a report copies its
 * callback under the mutex and calls it after unlocking, so a callback may set callbacks without
 * deadlock. Posted reports hold that block and not the transport, so they can run after it is
 * gone.
 */
#include "net/transport/server_connection_2threads_base.h"

#include <exception>

#include "platform/log/log.h"

namespace Modules::ServerConnection {

ServerConnection2ThreadsBase::ServerConnection2ThreadsBase(std::shared_ptr<::Network::MainThreadQueue> mainThread,
                                                           std::chrono::milliseconds pause)
    : _mainThread(std::move(mainThread)), _pause(pause) {}

// After Close neither thread is joinable and both checks are skipped. Destroying a std::thread
// that is still joinable would end the program.
ServerConnection2ThreadsBase::~ServerConnection2ThreadsBase() {
    // A derived transport closes in its own destructor, while its Unblock still exists.
    if (_sendThread.joinable()) _sendThread.join();
    if (_listenerThread.joinable()) _listenerThread.join();
}

void ServerConnection2ThreadsBase::SetOnDataReceived(DataAction action) {
    std::lock_guard lock(_reports->Mutex);
    _reports->OnDataReceived = std::move(action);
}
void ServerConnection2ThreadsBase::SetOnSendError(ErrorAction action) {
    std::lock_guard lock(_reports->Mutex);
    _reports->OnSendError = std::move(action);
}
void ServerConnection2ThreadsBase::SetOnSendSuccess(SuccessAction action) {
    std::lock_guard lock(_reports->Mutex);
    _reports->OnSendSuccess = std::move(action);
}

void ServerConnection2ThreadsBase::InitThreads(std::function<void()> sendWork, std::function<void()> listenWork) {
    // Stored before the threads start, because the loops use these members by reference.
    _sendWork = std::move(sendWork);
    _listenWork = std::move(listenWork);
    _sendThread = std::thread([this] { Loop(_sendWork, "Send", true); });
    _listenerThread = std::thread([this] { Loop(_listenWork, "Listen", false); });
}

void ServerConnection2ThreadsBase::WakeSend() {
    std::lock_guard lock(_wakeMutex);
    // The flag remembers a wake that comes while the send loop is busy: its next wait then returns
    // at once.
    _sendWanted = true;
    _wake.notify_all();
}

void ServerConnection2ThreadsBase::Loop(const std::function<void()>& work, const char* name, bool sendLoop) {
    while (!_destroyed.load()) {
        if (work) {
            try {
                work();
            } catch (const std::exception& error) {
                // An error that comes from closing is not reported.
                if (_destroyed.load()) return;
                Platform::Log::Error(std::string(name) + " work error " + error.what());
                PostSendError(error.what());
                return;
            }
        }
        std::unique_lock lock(_wakeMutex);
        // Guards against spurious wakeups. The listen loop ignores _sendWanted, so only closing
        // cuts its pause short.
        auto due = [&] { return _destroyed.load() || (sendLoop && _sendWanted); };
        // The send loop has nothing to do until a frame is given, whatever the pause.
        if (sendLoop && _pause.count() == 0) _wake.wait(lock, due);
        else _wake.wait_for(lock, _pause, due);
        // Cleared under the lock before the next pass, so a WakeSend during that pass sets it
        // again.
        if (sendLoop) _sendWanted = false;
    }
}

void ServerConnection2ThreadsBase::DeliverData(const std::uint8_t* bytes, int length) {
    DataAction action;
    {
        std::lock_guard lock(_reports->Mutex);
        if (!_reports->Alive) return;
        action = _reports->OnDataReceived;
    }
    if (action) action(bytes, length);
}

void ServerConnection2ThreadsBase::DeliverSendSuccess() {
    SuccessAction action;
    {
        std::lock_guard lock(_reports->Mutex);
        if (!_reports->Alive) return;
        action = _reports->OnSendSuccess;
    }
    if (action) action();
}

void ServerConnection2ThreadsBase::PostSendError(std::string message) {
    PostSendError(_mainThread, _reports, std::move(message));
}
void ServerConnection2ThreadsBase::PostSendSuccess() { PostSendSuccess(_mainThread, _reports); }

void ServerConnection2ThreadsBase::PostSendError(const std::shared_ptr<::Network::MainThreadQueue>& mainThread,
                                                 const std::shared_ptr<Reports>& reports, std::string message) {
    // Alive and the callback are read when the post runs, not when it is queued, so a callback set
    // in between still gets the report.
    mainThread->Post([reports, message = std::move(message)] {
        ErrorAction action;
        {
            std::lock_guard lock(reports->Mutex);
            if (!reports->Alive) return;
            action = reports->OnSendError;
        }
        if (action) action(message);
    });
}

void ServerConnection2ThreadsBase::PostSendSuccess(const std::shared_ptr<::Network::MainThreadQueue>& mainThread,
                                                   const std::shared_ptr<Reports>& reports) {
    mainThread->Post([reports] {
        SuccessAction action;
        {
            std::lock_guard lock(reports->Mutex);
            if (!reports->Alive) return;
            action = reports->OnSendSuccess;
        }
        if (action) action();
    });
}

void ServerConnection2ThreadsBase::Close() {
    // A repeated call does nothing, so an explicit Close may be followed by one from a destructor.
    if (_closed) return;
    _closed = true;
    Platform::Log::Info("Start close thread");
    {
        // Set under the mutex of the wait: otherwise a loop could test `due`, miss the
        // notification and then sleep on, forever when the send pause is 0.
        std::lock_guard lock(_wakeMutex);
        _destroyed.store(true);
        _wake.notify_all();
    }
    // After the flag, so a released worker doesn't begin another pass, and before the joins, which
    // would otherwise wait for the blocked call.
    Unblock();
    if (_sendThread.joinable()) _sendThread.join();
    if (_listenerThread.joinable()) _listenerThread.join();
    // Only after the joins, since a running loop still refers to these.
    _sendWork = nullptr;
    _listenWork = nullptr;
    Platform::Log::Info("Stop close thread");
    std::lock_guard lock(_reports->Mutex);
    _reports->Alive = false;
    _reports->OnSendSuccess = nullptr;
    _reports->OnDataReceived = nullptr;
    _reports->OnSendError = nullptr;
}

}  // namespace Modules::ServerConnection
