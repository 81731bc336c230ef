#pragma once
// One connection to the event server: the socket first, HTTP long-polling when the socket
// can't be created as often as the session allows; each command written as one request frame;
// each received frame decoded on the transport's thread and raised on the main thread as
// SyncEvent.ProcessAmfData. Reports reach the owner through its EsrvConnectionConfig, on the
// main thread, and stop the moment the connection is closed: a closed connection's late frames,
// errors and creations are dropped. The session makes one per connect through the Factory.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/amf/amf.h"
#include "net/api/session.h"
#include "net/transport/server_connection_2threads_base.h"

namespace Platform::Engine {
class Preferences;
}
namespace ServerApi {
class Logger;
}
namespace ServerSide {
class CurlUtils;
}

namespace Modules::ServerConnection {
class CommandBase;
}

namespace ORV::Loader {

class UndecodableFrameLog;

enum class Transport { HttpAmf = 1, SocketAmf = 2 };
const char* TransportName(Transport transport);

struct EsrvConnectionConfig {
    ServerApi::Session Session;
    std::function<void()> OnConnectionCreated;
    std::function<void(std::exception_ptr)> OnCreateConnectionError;
    std::function<void(const std::string&)> OnTransportError;
};

// What a connection asks of a transport maker: the kind, where to, and the two reports.
struct TransportRequest {
    Transport Kind = Transport::SocketAmf;
    std::string Address;  // HTTP: the long-poll address
    std::string Host;     // socket
    int Port = 0;
    std::function<void()> OnSuccess;
    std::function<void(std::exception_ptr)> OnError;
};
using TransportMaker =
    std::function<std::unique_ptr<Modules::ServerConnection::ServerConnection2ThreadsBase>(const TransportRequest&)>;

// What every connection of one client shares: the main thread, the preferences, the HTTP
// client, the request log and the transports' pause.
struct EsrvEnvironment {
    std::shared_ptr<Network::MainThreadQueue> MainThread;
    Platform::Engine::Preferences* Preferences = nullptr;
    ServerSide::CurlUtils* Curl = nullptr;
    const ServerApi::Logger* Logger = nullptr;
    std::chrono::milliseconds Pause{100};
    // Publishes the transport in use to the developer console's watch list; optional.
    std::function<void(const std::string& name, const std::string& value)> Watch;
    // Makes the transports; none: the real socket and HTTP transports.
    TransportMaker MakeTransport;
};

class EsrvConnection {
public:
    static constexpr const char* FakeSocketPortPref = "FAKE_SOCKET_PORT";

    class Factory {
    public:
        explicit Factory(EsrvEnvironment environment) : _environment(std::move(environment)) {}
        virtual ~Factory() = default;
        virtual std::unique_ptr<EsrvConnection> Create() const {
            return std::make_unique<EsrvConnection>(_environment);
        }
        const EsrvEnvironment& Environment() const { return _environment; }

    private:
        EsrvEnvironment _environment;
    };

    explicit EsrvConnection(EsrvEnvironment environment);
    ~EsrvConnection();
    EsrvConnection(const EsrvConnection&) = delete;
    EsrvConnection& operator=(const EsrvConnection&) = delete;

    void Init(EsrvConnectionConfig conf);
    // Nothing is written without a transport that is up.
    void SendCommand(const Modules::ServerConnection::CommandBase& command, bool sync);
    void Close();

    EsrvConnectionConfig Conf;
    bool LastCommandSent() const { return _lastCommandSent->load(); }
    void SetLastCommandSent(bool value) { _lastCommandSent->store(value); }
    Transport CurrentTransport() const { return _transport; }
    bool IsUp() const { return _up; }
    int SocketPort() const { return _socketPort; }

    // The long-poll address: scheme, host and path of the session's text, ":" and the port
    // unless it is 443, "/" and the percent-encoded key. Throws std::invalid_argument for an
    // address without scheme or host, or a port outside 1..65535.
    static std::string HttpAddress(const std::string& http, const std::string& key);

    // Decodes one frame; none (logged with at most 256 bytes of the frame, unless `log` says
    // it is one too many) when it is no AMF3.
    static std::optional<Amf> DecodeFrame(const std::uint8_t* data, int dataLength, UndecodableFrameLog* log = nullptr);

private:
    void SetTransport(Transport transport);
    void CreateServerConnection();
    void OnConnectionCreateError(std::exception_ptr error);
    void OnCreated();
    void OnTransportFailed(const std::string& error);

    EsrvEnvironment _environment;
    int _socketPort = 0;
    int _connectionAttemptsCount = 0;
    std::vector<Transport> _unusedTransports;
    std::unique_ptr<Modules::ServerConnection::ServerConnection2ThreadsBase> _serverConnection;
    Transport _transport = Transport::SocketAmf;
    bool _up = false;
    bool _closed = false;
    // Inside a transport's constructor its reports wait until it is stored.
    bool _constructing = false;
    std::function<void()> _deferred;
    // Shared with the transport's threads: the send flag, and whether frames still count.
    std::shared_ptr<std::atomic<bool>> _lastCommandSent = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<std::atomic<bool>> _alive = std::make_shared<std::atomic<bool>>(true);
};

}  // namespace ORV::Loader
