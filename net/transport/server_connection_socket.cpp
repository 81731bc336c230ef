/*
 * Connects a TCP socket in the background, then exchanges frames over it from two worker threads.
 * The constructor queues the attempt on a pool; its socket travels through the shared Attempt to
 * the main thread, where Connected stores it and resolves the promise, and only then do the
 * workers start. Send leaves a frame for SendWork, which sends it and reads the first bytes of the
 * answer, while ReceiveWork picks up what comes later. Both feed one buffer and one message
 * reader, so they do it under `_ioMutex`. Where `_fdMutex` is needed as well, it is taken second.
 */
#include "net/transport/server_connection_socket.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <thread>

#include "platform/log/log.h"
#include "platform/threading/thread_pool.h"

namespace Modules::ServerConnection {

using Clock = std::chrono::steady_clock;

// The connection attempt, shared by the transport and the pool work item. The owner pointer is
// only used on the main thread, and only while the attempt is not closed.
struct ServerConnectionSocket::Attempt {
    // Guards `Fd` and the moment of closing, so that exactly one side ends up owning a freshly
    // connected socket.
    std::mutex Mutex;
    // Atomic because the waiting loops of the attempt read it without the lock.
    std::atomic<bool> Closed{false};
    // Holds the connected socket only between the pool thread and the main thread; -1 when there
    // is none. Whoever takes it out must close it or pass it on.
    int Fd = -1;
    ServerConnectionSocket* Owner = nullptr;
};

namespace {

// How often a waiting step of the attempt looks whether it was closed.
constexpr auto Slice = std::chrono::milliseconds(20);

std::string SystemError(const char* what, int code) { return std::string(what) + ": " + std::strerror(code); }

// Held by shared_ptr on both sides, so a resolver that finishes after the waiter has given up
// still writes into live memory.
struct Resolution {
    std::mutex Mutex;
    std::condition_variable Done;
    bool Finished = false;
    std::vector<SocketAddress> Addresses;
    std::exception_ptr Error;
};

// Runs the resolver on a thread of its own: a resolution can't be cancelled, so one that
// outlives the timeout is left to finish into a result nobody reads.
std::vector<SocketAddress> ResolveBounded(const Resolver& resolve, const std::string& host, int port,
                                          Clock::time_point deadline, const std::atomic<bool>& closed) {
    auto resolution = std::make_shared<Resolution>();
    // Everything is captured by value: the detached thread may outlive this call and the arguments
    // it got by reference.
    std::thread([resolution, resolve, host, port] {
        std::vector<SocketAddress> addresses;
        std::exception_ptr error;
        try {
            addresses = resolve(host, port);
        } catch (...) {
            // An exception that left the thread function would end the process, so it is carried
            // over to the waiting side.
            error = std::current_exception();
        }
        std::lock_guard lock(resolution->Mutex);
        resolution->Addresses = std::move(addresses);
        resolution->Error = error;
        resolution->Finished = true;
        resolution->Done.notify_all();
    }).detach();
    std::unique_lock lock(resolution->Mutex);
    // Nothing signals `Done` when the attempt is closed, so the wait wakes at least every 20 ms to
    // look at `closed`. The loop also absorbs spurious wakeups.
    while (!resolution->Finished && !closed.load() && Clock::now() < deadline)
        resolution->Done.wait_until(lock, std::min(deadline, Clock::now() + Slice));
    // Reached on closing as well as on timeout. The caller drops the error when the attempt is
    // closed, so the two need no telling apart. A result that came in just at the deadline still
    // counts.
    if (!resolution->Finished) throw TimeoutError("Get host address");
    if (resolution->Error) std::rethrow_exception(resolution->Error);
    if (resolution->Addresses.empty()) throw std::runtime_error("Get host address " + host + ": no address");
    return resolution->Addresses;
}

// Splits the milliseconds because tv_usec must stay below one million: 2500 becomes 2 s and 500000
// us. A zero timeval would mean waiting without limit, so the value has to be positive, which the
// constructor ensures. TCP_NODELAY lets a small frame leave without waiting for earlier data to be
// acknowledged.
void SetTimeouts(int fd, int timeoutMs) {
    timeval time{};
    time.tv_sec = timeoutMs / 1000;
    time.tv_usec = (timeoutMs % 1000) * 1000;
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &time, sizeof time);
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &time, sizeof time);
    const int one = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
}

// Tries the addresses in order, each with a socket of its own family; -1 when closed meanwhile.
int ConnectAny(const std::vector<SocketAddress>& addresses, int timeoutMs, const std::atomic<bool>& closed) {
    // One deadline for all the addresses together: with 3000 ms and a first address refused after
    // 100 ms, the next one has 2900 ms left.
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    std::string lastError = "Connect socket: no address";
    for (const SocketAddress& address : addresses) {
        // Non-blocking, so that connect returns at once and the wait below can watch `closed`.
        const int fd = ::socket(address.Family(), SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (fd < 0) {
            lastError = SystemError("Connect socket", errno);
            continue;
        }
        int code = ::connect(fd, reinterpret_cast<const sockaddr*>(&address.Storage), address.Length) == 0 ? 0 : errno;
        bool timedOut = false;
        if (code == EINPROGRESS) {
            // A timeout is assumed until poll reports the socket ready, so leaving the loop at the
            // deadline needs no further step.
            code = ETIMEDOUT;
            timedOut = true;
            while (!closed.load()) {
                // Rounded up: with 0.4 ms left, rounding down would give 0 and end the wait early.
                const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
                if (left.count() <= 0) break;
                pollfd wait{fd, POLLOUT, 0};
                const int ready = ::poll(&wait, 1, static_cast<int>(std::min(left, std::chrono::milliseconds(Slice)).count()));
                if (ready > 0) {
                    timedOut = false;
                    socklen_t length = sizeof code;
                    // Readiness alone doesn't mean success, since a refused connection wakes poll
                    // too. SO_ERROR holds the real result, 0 when connected.
                    getsockopt(fd, SOL_SOCKET, SO_ERROR, &code, &length);
                    break;
                }
            }
        }
        // Checked before the result, so even a connection that succeeded is dropped once the
        // attempt is closed.
        if (closed.load()) {
            ::close(fd);
            return -1;
        }
        if (code == 0) {
            // The workers rely on blocking calls limited by the socket timeouts, so the flag
            // needed for connecting is taken off again.
            fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
            SetTimeouts(fd, timeoutMs);
            return fd;
        }
        ::close(fd);
        // Our own deadline is used up, so the remaining addresses would get no time. A failure
        // reported by the system, even ETIMEDOUT, moves on to the next address instead.
        if (timedOut) throw TimeoutError("Connect socket");
        lastError = SystemError("Connect socket", code);
    }
    throw std::runtime_error(lastError);
}

// Loops because send may take only part: of 1000 bytes with 600 accepted, the pointer moves on by
// 600 and 400 remain. MSG_NOSIGNAL turns a broken connection into an error code where SIGPIPE
// could end the process. On this blocking socket EAGAIN means that the send timeout ran out, and
// that timeout applies to each call, not to the whole frame.
void SendAll(int fd, const std::uint8_t* bytes, std::size_t size) {
    while (size > 0) {
        const ssize_t sent = ::send(fd, bytes, size, MSG_NOSIGNAL);
        if (sent < 0) {
            if (errno == EINTR) continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK) throw std::runtime_error("Send timed out");
            throw std::runtime_error(SystemError("Send failed", errno));
        }
        bytes += sent;
        size -= static_cast<std::size_t>(sent);
    }
}

}  // namespace

ServerConnectionSocket::ServerConnectionSocket(std::string host, int port, int sendTimeout,
                                               std::function<void()> onSuccess, ErrorAction onError,
                                               SocketOptions options)
    : ServerConnection2ThreadsBase(options.MainThread, options.Pause),
      _receivedBuffer(BUFFER_SIZE),
      _messageReader([this](const std::uint8_t* bytes, int length) { DeliverData(bytes, length); }) {
    const int timeout = sendTimeout > 0 ? sendTimeout : DefaultTimeout;
    _attempt = std::make_shared<Attempt>();
    _attempt->Owner = this;
    Platform::Promises::Promise<> promise;
    _connecting = promise;
    promise
        .Then([this, onSuccess = std::move(onSuccess)] {
            // The workers start before the callback runs, so a Send made from `onSuccess` finds
            // its thread in place.
            InitThreads([this] { SendWork(); }, [this] { ReceiveWork(); });
            if (onSuccess) onSuccess();
        })
        .Catch([onError = std::move(onError)](std::exception_ptr error) {
            if (onError) onError(error);
        });

    // Captures the shared attempt and not `this`, because the transport may be destroyed while the
    // work still runs.
    auto work = [attempt = _attempt, host = std::move(host), port, timeout, resolve = options.Resolve,
                 mainThread = options.MainThread] {
        try {
            const auto addresses =
                ResolveBounded(resolve, host, port, Clock::now() + std::chrono::milliseconds(timeout), attempt->Closed);
            const int fd = ConnectAny(addresses, timeout, attempt->Closed);
            {
                // With the check and the store under one lock, either Close finds the socket in
                // `Fd` and closes it, or this side sees `Closed` and closes it here.
                std::lock_guard lock(attempt->Mutex);
                if (fd < 0 || attempt->Closed.load()) {
                    if (fd >= 0) ::close(fd);
                    return;
                }
                attempt->Fd = fd;
            }
            mainThread->Post([attempt] {
                int connected = -1;
                {
                    std::lock_guard lock(attempt->Mutex);
                    // Closing may have happened while this callback was queued. Close has then
                    // already closed the socket, and the owner may be gone.
                    if (attempt->Closed.load()) return;
                    // Takes the socket out of the attempt, so that Close doesn't close the same
                    // descriptor a second time through `Fd`.
                    std::swap(connected, attempt->Fd);
                }
                // Called with the lock released: Close takes the same non-recursive mutex, so a
                // handler that closed the transport from in here would deadlock.
                attempt->Owner->Connected(connected);
            });
        } catch (...) {
            if (attempt->Closed.load()) return;
            mainThread->Post([attempt, error = std::current_exception()] {
                if (!attempt->Closed.load()) attempt->Owner->_connecting.Reject(error);
            });
        }
    };
    try {
        (options.Pool != nullptr ? *options.Pool : Platform::Threading::ThreadPool::Default())
            .QueueUserWorkItem(std::move(work));
    } catch (...) {
        // Posted and not rejected on the spot, so the error reaches the caller the same way as a
        // failed connection does.
        options.MainThread->Post([attempt = _attempt, error = std::current_exception()] {
            if (!attempt->Closed.load()) attempt->Owner->_connecting.Reject(error);
        });
    }
}

// The workers use members of this class, which would already be gone in the base destructor, so
// closing has to happen here.
ServerConnectionSocket::~ServerConnectionSocket() { Close(); }

// Rethrows to get at the type. A null pointer gives an empty text, and anything not derived from
// std::exception gives "unknown error".
std::string ServerConnectionSocket::Describe(const std::exception_ptr& error) {
    try {
        if (error) std::rethrow_exception(error);
    } catch (const std::exception& caught) {
        return caught.what();
    } catch (...) {
        return "unknown error";
    }
    return "";
}

void ServerConnectionSocket::Connected(int socket) {
    // Stored before the promise is resolved, because the workers started from it read `_socket`
    // and would take -1 for a closed connection.
    _socket.store(socket);
    _connecting.Resolve();
}

void ServerConnectionSocket::Send(std::vector<std::uint8_t> bytes) {
    {
        std::lock_guard lock(_requestMutex);
        if (_requestBytes) Platform::Log::Error("There is unsent data");
        _requestBytes = std::move(bytes);
    }
    WakeSend();
}

bool ServerConnectionSocket::HasDataToSend() const {
    std::lock_guard lock(_requestMutex);
    return _requestBytes.has_value();
}

// One exchange per call: takes the pending frame, sends it, and counts the first bytes received as
// its confirmation. The frame is moved out under `_requestMutex` alone, so Send never waits for
// the network.
void ServerConnectionSocket::SendWork() {
    std::vector<std::uint8_t> frame;
    {
        std::lock_guard lock(_requestMutex);
        if (!_requestBytes) return;
        frame = std::move(*_requestBytes);
        _requestBytes.reset();
    }
    try {
        {
            // Held across send and receive, so the listen thread can't take the answer in between.
            std::lock_guard lock(_ioMutex);
            const int fd = _socket.load();
            if (fd < 0) throw std::runtime_error("Socket is closed");
            SendAll(fd, frame.data(), frame.size());
            ssize_t received = 0;
            do {
                received = ::recv(fd, _receivedBuffer.data(), _receivedBuffer.size(), 0);
            } while (received < 0 && errno == EINTR);
            if (received == 0) throw std::runtime_error("Connection closed by the server");
            if (received < 0) {
                if (errno == EAGAIN || errno == EWOULDBLOCK) throw std::runtime_error("Receive timed out");
                throw std::runtime_error(SystemError("Receive failed", errno));
            }
            // These bytes may be only part of a frame, or hold more than the answer; the reader
            // carries on with whichever thread reads next. A framing error thrown here becomes the
            // send error below.
            _messageReader.ContinueRead(_receivedBuffer.data(), static_cast<int>(received));
        }
        DeliverSendSuccess();
    } catch (const std::exception& error) {
        // Close shuts the socket down to free a blocked call, and the failure that causes must not
        // be reported.
        if (Destroyed()) return;
        Platform::Log::Info(std::string("Socket send error ") + error.what());
        PostSendError(error.what());
    }
}

void ServerConnectionSocket::ReceiveWork() {
    int fd = _socket.load();
    if (fd < 0) return;
    // Waits outside the lock, so that a command's send never queues behind an idle poll.
    pollfd wait{fd, POLLIN, 0};
    // TIMEOUT is in microseconds and poll takes milliseconds, so this waits 1 ms.
    if (::poll(&wait, 1, TIMEOUT / 1000) <= 0 || Destroyed()) return;
    try {
        std::lock_guard lock(_ioMutex);
        // Read again because the descriptor is closed only under `_ioMutex`, so the value from
        // before the wait may be out of date.
        fd = _socket.load();
        if (fd < 0) return;
        // The send thread may have taken the bytes meanwhile.
        wait = {fd, POLLIN, 0};
        if (::poll(&wait, 1, 0) <= 0) return;
        int available = 0;
        ioctl(fd, FIONREAD, &available);
        if (available > 0) {
            // MSG_DONTWAIT keeps the lock from being held in a blocking read. Data beyond the
            // buffer size leaves the socket readable for the next round.
            const ssize_t received = ::recv(fd, _receivedBuffer.data(), _receivedBuffer.size(), MSG_DONTWAIT);
            if (received > 0) _messageReader.ContinueRead(_receivedBuffer.data(), static_cast<int>(received));
            return;
        }
        // The shutdown done by Unblock looks just like a close by the server, so it is sorted out
        // here.
        if (Destroyed()) return;
        // Readable with nothing to read: the server closed the connection. The next send reports it.
        CloseSocketLocked();
    } catch (const FramingError&) {
        // Leaves the method, unlike the other errors, which are only logged. This handler has to
        // stay ahead of the general one.
        throw;
    } catch (const std::exception& error) {
        Platform::Log::Warning(std::string("SOCKET RECEIVE ERROR ") + error.what());
    }
}

// The caller must hold `_ioMutex`, so no worker is using the descriptor; `_fdMutex` keeps Unblock
// out as well. The exchange makes a second call harmless.
void ServerConnectionSocket::CloseSocketLocked() {
    std::lock_guard lock(_fdMutex);
    const int fd = _socket.exchange(-1);
    if (fd >= 0) ::close(fd);
}

void ServerConnectionSocket::SendSync(std::vector<std::uint8_t> bytes) {
    try {
        // Waits for an exchange in progress, including its receive. The pending frame of Send is
        // left alone.
        std::lock_guard lock(_ioMutex);
        const int fd = _socket.load();
        if (fd < 0) throw std::runtime_error("Socket is closed");
        SendAll(fd, bytes.data(), bytes.size());
    } catch (const std::exception& error) {
        PostSendError(error.what());
        return;
    }
    DeliverSendSuccess();
}

// Shuts down without closing, so the descriptor number can't be reused while a worker is still in
// a call on it. It must not take `_ioMutex`, which the blocked worker holds.
void ServerConnectionSocket::Unblock() {
    std::lock_guard lock(_fdMutex);
    const int fd = _socket.load();
    if (fd >= 0) ::shutdown(fd, SHUT_RDWR);
}

void ServerConnectionSocket::Close() {
    // The destructor calls Close again after an explicit one.
    if (_closed) return;
    _closed = true;
    {
        std::lock_guard lock(_attempt->Mutex);
        _attempt->Closed.store(true);
        if (_attempt->Fd >= 0) ::close(_attempt->Fd);
        _attempt->Fd = -1;
    }
    // The base closes first, because waiting for `_ioMutex` before that could last as long as a
    // blocked receive.
    ServerConnection2ThreadsBase::Close();
    std::lock_guard lock(_ioMutex);
    CloseSocketLocked();
}

}  // namespace Modules::ServerConnection
