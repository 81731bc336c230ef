#pragma once
// The event-server session: queues commands, numbers them and sends one at a time; matches
// each reply to the command in flight; applies the server clock; raises every push as its
// SyncEvent before the reply's success callback; ends every command with exactly one outcome
// (reply, error or transport error); reconnects with a fresh login when the transport fails,
// holding the commands it has not seen answered; keeps cached commands in the preferences
// from their queueing until their answer, so that a crash replays them on the next start.
//
// Until a login has succeeded on the current connection only login commands leave the queue.
// Main thread only. Times come from the injected clock (real seconds since start-up); the
// reconnection cooldown and the request timeout are checked in Tick.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/amf/amf.h"
#include "net/api/session.h"
#include "net/commands/command_base.h"
#include "net/esrv/esrv_connection.h"
#include "net/esrv/waiting_screen.h"
#include "platform/promise/promise.h"
#include "platform/time/clock.h"

namespace Platform::Engine {
class Preferences;
}

namespace ORV::Loader {

class EsrvManager {
public:
    using CommandPtr = std::shared_ptr<Modules::ServerConnection::CommandBase>;
    static constexpr const char* CachedCommands = "EsrvManager.CachedCommand";

    EsrvManager(const EsrvConnection::Factory& connectionFactory, const Platform::IClock& clock,
                Platform::Engine::Preferences& preferences, WaitingScreen* waitingScreen = nullptr);
    ~EsrvManager();
    EsrvManager(const EsrvManager&) = delete;
    EsrvManager& operator=(const EsrvManager&) = delete;

    // The account's open id, sent by the re-login.
    std::string DeviceId;

    // Closes an earlier connection; the queue is kept.
    void Connect(const ServerApi::Session& session, std::function<void()> onConnectionSuccess,
                 std::function<void(std::exception_ptr)> onConnectionError);
    void SendEsrvCommand(CommandPtr command);
    void Tick();
    void ProcessDataFromAmf(const Amf& amf);
    // Reload and disposal: every command is forgotten without being told.
    void Disconnect();

    bool HasCachedCommand() const;
    Platform::Promises::Promise<> SendCachedCommand();
    void ClearCachedCommand();

    // What tests and the developer console look at.
    std::size_t QueuedCount() const { return _commandsToSend.size(); }
    const Modules::ServerConnection::CommandBase* InFlight() const { return _waitingResponseCommand.get(); }
    std::int32_t ReconnectAttemptsUsed() const { return _reconnectAttempts; }
    bool Reconnecting() const { return _reconnecting; }
    bool LoggedIn() const { return _loggedIn; }
    const EsrvConnection* Connection() const { return _connection.get(); }

private:
    double Now() const { return _clock.Now(); }
    void NewConnection(bool reconnect);
    void RetireConnection();
    void SendNext();
    void CheckTimeout();
    void Finish(const CommandPtr& command, Modules::ServerConnection::CommandOutcome outcome, const Amf& reply,
                const std::string& text);
    void RouteEsrvCommand(const std::string& esrvCommand, const Amf& data);
    void WriteCache();

    void OnTransportError(const std::string& error);
    void StartReconnect();
    void OnReconnectSuccess();
    void OnReconnectAuthSuccess(const Amf& reply);
    void OnReconnectTransportError(const std::string& message);
    void OnReconnectError(std::exception_ptr error);
    void OnReconnectAuthError(const std::string& error);
    void OnReconnectNotPossible();

    const EsrvConnection::Factory& _connectionFactory;
    const Platform::IClock& _clock;
    Platform::Engine::Preferences& _preferences;
    WaitingScreen* _waitingScreen;

    std::int64_t _uniqid = 1;
    std::optional<ServerApi::Session> _session;
    std::unique_ptr<EsrvConnection> _connection;
    // Closed connections, destroyed at the next Tick: one may be inside its own report.
    std::vector<std::unique_ptr<EsrvConnection>> _retired;
    // Bumped by every Connect, Disconnect and reconnection attempt; older reports are dropped.
    std::uint64_t _generation = 0;
    CommandPtr _waitingResponseCommand;
    std::deque<CommandPtr> _commandsToSend;
    // The loader's logins pending when the transport failed: answered by the re-login.
    std::vector<CommandPtr> _heldLogins;
    CommandPtr _relogin;
    bool _loggedIn = false;
    bool _reconnecting = false;
    std::optional<double> _reconnectAt;
    std::int32_t _reconnectAttempts = 0;

    // Cached commands of this run not yet answered, and entries of an earlier run not replayed.
    std::vector<CommandPtr> _cached;
    std::vector<std::string> _staleEntries;
};

}  // namespace ORV::Loader
