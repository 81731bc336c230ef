#pragma once
// The event server reached over HTTP when the socket can't be: every outgoing frame is one POST
// started on the HTTP client's shared multi handle, and incoming frames arrive as the bodies of
// long polls that the listen thread issues one after another on its own reused handle. A poll
// that the server holds to its total timeout is "no data"; a poll that never got connected is
// a dead server and fails the transport. Close aborts a held poll at once.

#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "net/http/abortable_perform.h"
#include "net/http/curl_transfer.h"
#include "net/transport/server_connection_2threads_base.h"

namespace ServerSide {
class CurlUtils;
}

namespace Modules::ServerConnection {

struct HttpOptions {
    std::shared_ptr<Network::MainThreadQueue> MainThread;
    // Whose multi handle runs the sends.
    ServerSide::CurlUtils* Curl = nullptr;
    // Certificate bundle and verbosity; the session key in the address is masked on top.
    ServerSide::TransferSettings Settings;
    std::chrono::milliseconds Pause{100};
};

class ServerConnectionHttp final : public ServerConnection2ThreadsBase {
public:
    // Timeouts used when a setting is 0 or less, in milliseconds.
    static constexpr int DefaultTimeout = 10000;
    static constexpr int DefaultListenTimeout = 30000;

    using ErrorAction = std::function<void(std::exception_ptr error)>;

    ServerConnectionHttp(std::string url, int connectionTimout, int listenTimeout, int sendTimeout,
                         std::function<void()> onSuccess, ErrorAction onError, HttpOptions options);
    ~ServerConnectionHttp() override;

    Platform::Promises::Promise<> WhenConnected() override;
    void Send(std::vector<std::uint8_t> bytes) override;
    // The same POST, performed on a pool thread; reports its real outcome.
    void SendSync(std::vector<std::uint8_t> bytes) override;
    void Close() override;

protected:
    void Unblock() override { _perform.Abort(); }

private:
    void SendRequest(std::vector<std::uint8_t> bytes, bool sync);
    void ListenWork();
    void Handle(const std::string& body);
    std::shared_ptr<ServerSide::CurlTransfer> NewSend(const std::vector<std::uint8_t>& bytes) const;

    std::string _url;
    int _connectionTimout;
    int _listenTimeout;
    int _sendTimeout;
    HttpOptions _options;
    ServerSide::CurlTransfer _curlEasyPolling;
    ServerSide::AbortablePerform _perform;
    std::vector<std::uint8_t> _buffer;
    bool _closed = false;
};

}  // namespace Modules::ServerConnection
