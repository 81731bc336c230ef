#pragma once
// The event server's primary transport: one TCP connection of length-prefixed frames. A pool
// work item resolves the host and connects (every address in turn, each with a socket of its
// own family, the whole attempt bounded by the timeout); then a send thread sends the pending
// frame and waits for the first bytes of the answer on the same socket, and a listen thread
// reads whatever else the server pushes. Both feed one MessageReader under the socket lock.
//
// Close may come at any time: during the attempt (its late result closes its socket and
// reports nothing), or while a worker is blocked in a socket call (the socket is shut down so
// the call returns). A peer close is noticed by the listen thread, which closes the socket; the
// failure is reported at the next send.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "net/framing/message_reader.h"
#include "net/transport/server_connection_2threads_base.h"
#include "net/transport/socket_address.h"

namespace Platform::Threading {
class ThreadPool;
}

namespace Modules::ServerConnection {

// A step of the connection attempt that ran out of time: "Get host address" or "Connect socket".
class TimeoutError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct SocketOptions {
    std::shared_ptr<Network::MainThreadQueue> MainThread;
    Resolver Resolve = ResolveWithSystem;
    // Where the connection attempt runs; the process-wide pool when none.
    Platform::Threading::ThreadPool* Pool = nullptr;
    std::chrono::milliseconds Pause{100};
};

class ServerConnectionSocket final : public ServerConnection2ThreadsBase {
public:
    // The listen thread's poll wait, in microseconds.
    static constexpr int TIMEOUT = 1000;
    static constexpr int BUFFER_SIZE = 65536;
    // The timeout when none (0 or less) is set, in milliseconds.
    static constexpr int DefaultTimeout = 10000;

    using ErrorAction = std::function<void(std::exception_ptr error)>;

    // `sendTimeout` (ms) bounds the resolution, the connect and every send and receive.
    ServerConnectionSocket(std::string host, int port, int sendTimeout, std::function<void()> onSuccess,
                           ErrorAction onError, SocketOptions options);
    ~ServerConnectionSocket() override;

    Platform::Promises::Promise<> WhenConnected() override { return _connecting; }
    // Makes the frame the pending one (an older unsent one is dropped with an error line).
    void Send(std::vector<std::uint8_t> bytes) override;
    // Sends on the calling thread; no answer is read.
    void SendSync(std::vector<std::uint8_t> bytes) override;
    void Close() override;

    bool HasDataToSend() const;

    // The text of an error the connection attempt reports.
    static std::string Describe(const std::exception_ptr& error);

protected:
    void Unblock() override;

private:
    struct Attempt;

    void Connected(int socket);
    void SendWork();
    void ReceiveWork();
    void CloseSocketLocked();

    std::shared_ptr<Attempt> _attempt;
    Platform::Promises::Promise<> _connecting;
    std::optional<std::vector<std::uint8_t>> _requestBytes;
    mutable std::mutex _requestMutex;
    // The socket lock: every send, receive and read of the message reader.
    std::mutex _ioMutex;
    // Guards the descriptor's end of life (shutdown by Close, close by the listen thread).
    std::mutex _fdMutex;
    std::atomic<int> _socket{-1};
    std::vector<std::uint8_t> _receivedBuffer;
    MessageReader _messageReader;
    bool _closed = false;
};

}  // namespace Modules::ServerConnection
