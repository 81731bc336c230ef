/*
 * Keeps one event-server connection alive over a socket or HTTP transport and turns received bytes
 * into events. Init checks the session and starts with the socket; CreateServerConnection builds
 * the transport and hooks up its callbacks, and OnConnectionCreateError retries or changes
 * transport until none is left. Received frames are decoded on the thread that delivers them and
 * raised as ProcessAmfData through the main-thread queue. Callbacks share the _alive flag, which
 * Close clears, so late ones do not touch this object. SendCommand does nothing until OnCreated
 * has marked the connection up.
 */
#include "net/esrv/esrv_connection.h"

#include <cctype>
#include <stdexcept>

#include "core/events/streams.h"
#include "core/events/sync_event.h"
#include "net/api/logger.h"
#include "net/commands/command_base.h"
#include "net/esrv/undecodable_frame_log.h"
#include "net/transport/server_connection_http.h"
#include "net/transport/server_connection_socket.h"
#include "platform/engine/preferences.h"
#include "platform/log/held_lines.h"
#include "platform/log/log.h"

namespace ORV::Loader {

using Modules::ServerConnection::CommandBase;
using Modules::ServerConnection::ServerConnectionHttp;
using Modules::ServerConnection::ServerConnectionSocket;
using Modules::Streams::Core::Streams;


namespace {
// Keeps a key within one path segment: "a/b 1" becomes "a%2Fb%201". The loop variable is unsigned
// because a negative char would be invalid for isalnum and would give a wrong index into hex.
std::string PercentEncode(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string Describe(const std::exception_ptr& error) { return ServerConnectionSocket::Describe(error); }
}  // namespace

const char* TransportName(Transport transport) {
    switch (transport) {
        case Transport::HttpAmf: return "HttpAmf";
        case Transport::SocketAmf: return "SocketAmf";
    }
    return "?";
}

EsrvConnection::EsrvConnection(EsrvEnvironment environment) : _environment(std::move(environment)) {}

EsrvConnection::~EsrvConnection() { Close(); }

std::string EsrvConnection::HttpAddress(const std::string& http, const std::string& key) {
    const auto schemeEnd = http.find("://");
    if (schemeEnd == std::string::npos || schemeEnd == 0) throw std::invalid_argument("No scheme in " + http);
    const std::string scheme = http.substr(0, schemeEnd);
    const auto hostStart = schemeEnd + 3;
    const auto pathStart = http.find('/', hostStart);
    std::string authority = http.substr(hostStart, pathStart == std::string::npos ? std::string::npos : pathStart - hostStart);
    std::string path = pathStart == std::string::npos ? std::string() : http.substr(pathStart);
    while (!path.empty() && path.back() == '/') path.pop_back();
    int port = scheme == "https" ? 443 : 80;
    std::string host = authority;
    // Only a colon with no ']' after it starts a port. In "[::1]" the last colon lies inside the
    // brackets, so all of it is the host; in "[::1]:8080" the last colon follows them and the port
    // is 8080.
    if (const auto colon = authority.rfind(':'); colon != std::string::npos && authority.find(']', colon) == std::string::npos) {
        host = authority.substr(0, colon);
        const std::string digits = authority.substr(colon + 1);
        // Five digits at most keep std::stoi from overflowing; values such as 0 or 70000 pass here
        // and are refused by the range check below.
        if (digits.empty() || digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos) {
            throw std::invalid_argument("Bad port in " + http);
        }
        port = std::stoi(digits);
    }
    if (host.empty()) throw std::invalid_argument("No host in " + http);
    if (port < 1 || port > 65535) throw std::invalid_argument("Port out of range in " + http);
    std::string address = scheme + "://" + host;
    if (port != 443) address += ":" + std::to_string(port);
    return address + path + "/" + PercentEncode(key);
}

// Returns the decoded value, or nothing after reporting the frame. With a log given, its Admit
// decides whether this failure is written; with null, each failure is written.
std::optional<Amf> EsrvConnection::DecodeFrame(const std::uint8_t* data, int dataLength, UndecodableFrameLog* log) {
    std::string failure;
    // The decoder's own lines go with the frame's: written, or counted away with them.
    std::vector<Platform::HeldLogLines::Line> decoderLines;
    {
        Platform::HeldLogLines held;
        try {
            Amf amf;
            // The sign is checked first, since a negative length cast to std::size_t would become
            // a huge one.
            if (dataLength >= 0 && amf.Decode(data, static_cast<std::size_t>(dataLength)) >= 0) return amf;
            failure = "not one AMF3 value";
        } catch (const std::exception& error) {
            failure = error.what();
        }
        decoderLines = held.Take();
    }
    if (log != nullptr && !log->Admit()) return std::nullopt;
    for (const auto& [level, text] : decoderLines) Platform::Log::Write(level, text);
    Platform::Log::Error("#esrv# AMF process message. Length = " + std::to_string(dataLength) + ": " + failure + " ");
    std::string dump = "#esrv# Data : ";
    // Shows at most 256 bytes, and none for a negative length, so data is not read in that case.
    const int shown = std::min(std::max(dataLength, 0), 256);
    for (int i = 0; i < shown; ++i) dump += std::to_string(data[i]) + " ";
    Platform::Log::Error(dump);
    return std::nullopt;
}

void EsrvConnection::SetTransport(Transport transport) {
    _transport = transport;
    if (_environment.Watch) _environment.Watch("Transport", TransportName(transport));
}

// Reports a bad session through OnCreateConnectionError instead of throwing, and makes no
// connection attempt then. Conf is stored first because that handler is read from it.
void EsrvConnection::Init(EsrvConnectionConfig conf) {
    Conf = std::move(conf);
    SetTransport(Transport::SocketAmf);
    const auto& esrv = Conf.Session.Esrv;
    try {
        if (esrv.Host.empty() && esrv.Http.empty()) throw std::invalid_argument("The session has no event server");
        const int fake = _environment.Preferences != nullptr ? _environment.Preferences->GetInt(FakeSocketPortPref, 0) : 0;
        // A positive preference value replaces the session's port, while 0 or less leaves it in
        // force. The number stays in 64 bits until the range check has passed, so the later cast
        // to int cannot change it.
        const std::int64_t port = fake > 0 ? fake : esrv.Port;
        if (port < 1 || port > 65535) throw std::invalid_argument("Socket port out of range: " + std::to_string(port));
        _socketPort = static_cast<int>(port);
    } catch (...) {
        _closed = true;
        if (Conf.OnCreateConnectionError) Conf.OnCreateConnectionError(std::current_exception());
        return;
    }
    _unusedTransports = {Transport::HttpAmf, Transport::SocketAmf};
    CreateServerConnection();
}

// Replaces the current transport with a new one of the kind in _transport. A transport may report
// success or failure from inside its constructor, before _serverConnection is assigned; such a
// report is parked in _deferred and handled as the last step here.
void EsrvConnection::CreateServerConnection() {
    Platform::Log::Info(std::string("#esrv# Creating a new server connection with ") + TransportName(_transport) +
                        ". Attempts used: " + std::to_string(_connectionAttemptsCount));
    _serverConnection.reset();
    // Blocks SendCommand until the new transport reports success.
    _up = false;
    const auto& esrv = Conf.Session.Esrv;
    const auto& settings = esrv.ConnectionSettings;
    auto alive = _alive;
    auto onCreated = [this, alive] {
        if (!alive->load()) return;
        if (_constructing) {
            _deferred = [this] { OnCreated(); };
        } else {
            OnCreated();
        }
    };
    // After construction the failure goes through Post, not InvokeAsync, which on the main thread
    // would run at once and destroy the transport during its own call. The flag is checked again
    // when the action runs, since Close may come in between.
    auto onError = [this, alive](std::exception_ptr error) {
        if (!alive->load()) return;
        if (_constructing) {
            _deferred = [this, error] { OnConnectionCreateError(error); };
            return;
        }
        // The failing transport is still inside its own report; it is replaced on the next drain.
        _environment.MainThread->Post([this, alive, error] {
            if (alive->load()) OnConnectionCreateError(error);
        });
    };
    _constructing = true;
    try {
        if (_environment.MakeTransport) {
            TransportRequest request;
            request.Kind = _transport;
            request.Host = esrv.Host;
            request.Port = _socketPort;
            // Built only for HTTP, so a malformed HTTP address cannot fail a socket attempt.
            if (_transport == Transport::HttpAmf) request.Address = HttpAddress(esrv.Http, esrv.Key);
            request.OnSuccess = onCreated;
            request.OnError = onError;
            _serverConnection = _environment.MakeTransport(request);
        } else if (_transport == Transport::HttpAmf) {
            Modules::ServerConnection::HttpOptions options;
            options.MainThread = _environment.MainThread;
            options.Curl = _environment.Curl;
            options.Pause = _environment.Pause;
            _serverConnection = std::make_unique<ServerConnectionHttp>(
                HttpAddress(esrv.Http, esrv.Key), settings.HttpConnectionTimeout, settings.HttpListenTimeout,
                settings.HttpSendTimeout, onCreated, onError, options);
        } else {
            Modules::ServerConnection::SocketOptions options;
            options.MainThread = _environment.MainThread;
            options.Pause = _environment.Pause;
            _serverConnection = std::make_unique<ServerConnectionSocket>(
                esrv.Host, _socketPort, static_cast<int>(settings.SocketTimeout), onCreated, onError, options);
        }
    } catch (...) {
        // An exception, such as one from HttpAddress, counts as a failed attempt like any reported
        // error, and it replaces a report parked earlier. _serverConnection is still empty then,
        // so the handlers below are skipped.
        _deferred = [this, error = std::current_exception()] { OnConnectionCreateError(error); };
    }
    _constructing = false;
    if (_serverConnection) {
        auto sent = _lastCommandSent;
        _serverConnection->SetOnSendError([this, alive](const std::string& error) {
            if (alive->load()) OnTransportFailed(error);
        });
        // Captures the shared flag and not this object, so a late success report needs no _alive
        // check.
        _serverConnection->SetOnSendSuccess([sent] { sent->store(true); });
        auto mainThread = _environment.MainThread;
        auto frameLog = std::make_shared<UndecodableFrameLog>();
        // Does not capture this object, so decoding can go on while it is being closed; _alive is
        // read only when the queued action runs. One frame log serves all frames of this
        // transport, and a new transport starts a new one.
        _serverConnection->SetOnDataReceived([alive, mainThread, frameLog](const std::uint8_t* bytes, int length) {
            auto amf = DecodeFrame(bytes, length, frameLog.get());
            if (!amf) return;
            mainThread->InvokeAsync([alive, amf = std::move(*amf)] {
                if (alive->load()) Streams::Raise(SyncEvent::ProcessAmfData, amf);
            });
        });
    }
    // The slot is emptied before the call because a parked failure can lead back into this method,
    // which uses _deferred again.
    if (auto deferred = std::exchange(_deferred, nullptr)) deferred();
}

void EsrvConnection::OnCreated() {
    // Set before the handler runs, so the owner can send its first command from inside it.
    _up = true;
    if (Conf.OnConnectionCreated) Conf.OnConnectionCreated();
}

// Counts failures per transport. With a limit of 3, the third socket failure removes SocketAmf,
// resets the count and moves on to HttpAmf; three more failures there empty the list, and the
// owner gets the last error. A limit of 1 or less gives each transport a single try.
void EsrvConnection::OnConnectionCreateError(std::exception_ptr error) {
    Platform::Log::Warning("#esrv# Connection with " + std::string(TransportName(_transport)) +
                           " failed: " + Describe(error));
    ++_connectionAttemptsCount;
    if (_connectionAttemptsCount >= Conf.Session.Esrv.ConnectionSettings.TransportConnectionsLimit) {
        std::erase(_unusedTransports, _transport);
        if (_unusedTransports.empty()) {
            _serverConnection.reset();
            _closed = true;
            if (Conf.OnCreateConnectionError) Conf.OnCreateConnectionError(error);
            return;
        }
        _connectionAttemptsCount = 0;
        SetTransport(_unusedTransports.front());
    }
    CreateServerConnection();
}

void EsrvConnection::OnTransportFailed(const std::string& error) {
    // Closed first: a transport reports at most one error, and the owner may drop us at once.
    auto action = Conf.OnTransportError;
    Close();
    if (action) action(error);
}

// Drops the command without a report when the connection is not up. The sent flag is cleared
// before the transport gets the bytes, so that a success report cannot be overwritten.
void EsrvConnection::SendCommand(const CommandBase& command, bool sync) {
    if (!_serverConnection || !_up) return;
    _lastCommandSent->store(false);
    std::vector<std::uint8_t> bytes;
    const bool socket = _transport == Transport::SocketAmf;
    // Room for the length prefix that socket frames carry; HTTP bodies go without one.
    if (socket) bytes.assign(4, 0);
    command.Write(bytes);
    if (_environment.Logger != nullptr) _environment.Logger->LogEsrvRequestData(command.ToJsonString(), command.CommandEvent());
    if (socket) {
        // The length excludes the prefix and is written high byte first: a 300-byte command starts
        // with 0, 0, 1, 44.
        const auto n = static_cast<std::uint32_t>(bytes.size() - 4);
        bytes[0] = static_cast<std::uint8_t>(n >> 24);
        bytes[1] = static_cast<std::uint8_t>(n >> 16);
        bytes[2] = static_cast<std::uint8_t>(n >> 8);
        bytes[3] = static_cast<std::uint8_t>(n);
    }
    if (sync) {
        _serverConnection->SendSync(std::move(bytes));
    } else {
        _serverConnection->Send(std::move(bytes));
    }
}

void EsrvConnection::Close() {
    // Cleared before the transport is closed, so reports it makes while closing are ignored.
    _alive->store(false);
    _closed = true;
    _up = false;
    // Moving the pointer out leaves the member empty, so a repeated Close, such as the
    // destructor's, finds nothing to close.
    if (auto connection = std::move(_serverConnection)) connection->Close();
}

}  // namespace ORV::Loader
