#pragma once
// The scaffolding the two event-server transports share: a send thread and a listen thread,
// each repeating its work with a pause between passes, and the three reports to the owner.
// Received messages and, on the socket, send success are reported on the worker thread that
// produced them; errors (and HTTP send success) are posted to the main thread. Nothing reaches
// the owner once Close has returned: Close unblocks both workers (Unblock), joins them, and
// every report still on its way to the main thread is dropped there.
//
// An error escaping a work pass is a transport error: the loop ends and the owner hears of it.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "net/dispatch/main_thread_queue.h"
#include "platform/promise/promise.h"

namespace Modules::ServerConnection {

class ServerConnection2ThreadsBase {
public:
    using DataAction = std::function<void(const std::uint8_t* bytes, int length)>;
    using ErrorAction = std::function<void(const std::string& message)>;
    using SuccessAction = std::function<void()>;

    virtual ~ServerConnection2ThreadsBase();
    ServerConnection2ThreadsBase(const ServerConnection2ThreadsBase&) = delete;
    ServerConnection2ThreadsBase& operator=(const ServerConnection2ThreadsBase&) = delete;

    // One complete message, on the thread that read it; the bytes live only during the call.
    void SetOnDataReceived(DataAction action);
    // The transport failed; on the main thread.
    void SetOnSendError(ErrorAction action);
    // The last frame went out (on the socket: went out and was answered).
    void SetOnSendSuccess(SuccessAction action);

    virtual void Dispose() { Close(); }
    virtual void Close();
    virtual Platform::Promises::Promise<> WhenConnected() = 0;
    virtual void Send(std::vector<std::uint8_t> bytes) = 0;
    virtual void SendSync(std::vector<std::uint8_t> bytes) = 0;

protected:
    ServerConnection2ThreadsBase(std::shared_ptr<::Network::MainThreadQueue> mainThread,
                                 std::chrono::milliseconds pause);

    // Starts one thread per loop. The send loop sleeps until WakeSend or the pause ends.
    void InitThreads(std::function<void()> sendWork, std::function<void()> listenWork);
    void WakeSend();
    bool Destroyed() const { return _destroyed.load(); }

    // Reports, safe from any thread.
    void DeliverData(const std::uint8_t* bytes, int length);
    void DeliverSendSuccess();
    void PostSendError(std::string message);
    void PostSendSuccess();

    // Makes calls blocked in the workers return; called by Close before it joins them.
    virtual void Unblock() {}

    const std::shared_ptr<::Network::MainThreadQueue>& MainThread() const { return _mainThread; }

    // The callbacks, shared with reports posted to the main thread so that those can be dropped
    // after Close whatever has become of the transport.
    struct Reports {
        std::mutex Mutex;
        DataAction OnDataReceived;
        ErrorAction OnSendError;
        SuccessAction OnSendSuccess;
        bool Alive = true;
    };
    const std::shared_ptr<Reports>& SharedReports() const { return _reports; }
    // Posts an error report through the main thread; usable without the transport.
    static void PostSendError(const std::shared_ptr<::Network::MainThreadQueue>& mainThread,
                              const std::shared_ptr<Reports>& reports, std::string message);
    static void PostSendSuccess(const std::shared_ptr<::Network::MainThreadQueue>& mainThread,
                                const std::shared_ptr<Reports>& reports);

private:
    void Loop(const std::function<void()>& work, const char* name, bool sendLoop);

    std::shared_ptr<::Network::MainThreadQueue> _mainThread;
    std::chrono::milliseconds _pause;
    std::shared_ptr<Reports> _reports = std::make_shared<Reports>();
    std::function<void()> _sendWork;
    std::function<void()> _listenWork;
    std::thread _sendThread;
    std::thread _listenerThread;
    std::atomic<bool> _destroyed{false};
    std::mutex _wakeMutex;
    std::condition_variable _wake;
    bool _sendWanted = false;
    bool _closed = false;
};

}  // namespace Modules::ServerConnection
