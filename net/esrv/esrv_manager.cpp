/*
 * Queues commands and sends them one at a time over the current connection, matches replies to
 * them, raises the server's events and logs in again after a transport failure. A command goes
 * from SendEsrvCommand into the queue, is written by a later Tick, and ends in Finish through a
 * reply, a timeout or a failure. Tick must keep being called: sending, timeouts, due reconnections
 * and the freeing of closed connections all happen there. _waitingResponseCommand holds the one
 * command in flight, _loggedIn keeps all but logins back, and _generation silences callbacks of
 * earlier connections. Commands that need caching are also stored in the preferences until they
 * are answered.
 */
#include "net/esrv/esrv_manager.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/env/server_time.h"
#include "core/events/streams.h"
#include "core/events/sync_event.h"
#include "core/events/ui_event.h"
#include "core/utils/time_utils.h"
#include "net/commands/auth_command.h"
#include "net/commands/fight_commands.h"
#include "net/transport/server_connection_socket.h"
#include "platform/engine/preferences.h"
#include "platform/log/log.h"

namespace ORV::Loader {

using Modules::ServerConnection::CommandBase;
using Modules::ServerConnection::CommandOutcome;
using Modules::ServerConnection::Commands::AuthCommand;
using Modules::ServerConnection::Commands::FightFinishCommand;
using Modules::Streams::Core::Streams;


using Platform::Log;

namespace {
std::string Names(const std::deque<EsrvManager::CommandPtr>& commands) {
    std::string text;
    for (const auto& command : commands) {
        if (!text.empty()) text += ", ";
        text += command->CommandEvent();
    }
    return text;
}

// Empty parts are kept and left to the caller to skip: "a||b" gives "a", "" and "b", and empty
// text gives one empty part. A missing separator is clipped to the text's size, which moves start
// past the end and stops the loop.
std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= text.size()) {
        const auto end = std::min(text.find('|', start), text.size());
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

struct Route {
    const char* Name;
    SyncEvent Event;
};
// Several names may share an event, as the three purchase and payment names do for
// BankPaymentResult. The first matching row wins.
constexpr Route Routes[] = {
    {"userInfo", SyncEvent::UpdateUserInfo},
    {"mailUpdate", SyncEvent::UpdateUserInfo},
    {"matchingSuccess", SyncEvent::MatchingDuelSuccess},
    {"fightResult", SyncEvent::FightResult},
    {"reset", SyncEvent::AppReset},
    {"matchingCoopSuccess", SyncEvent::MatchingCoopSuccess},
    {"arbitraryRequest", SyncEvent::ArbitraryRequest},
    {"matchingCoopError", SyncEvent::MatchingCoopError},
    {"bankPayment", SyncEvent::BankPaymentResult},
    {"purchaseBankItem", SyncEvent::BankPaymentResult},
    {"purchaseOffer", SyncEvent::BankPaymentResult},
    {"offerPayment", SyncEvent::OfferPaymentResult},
    {"questIsUpdated", SyncEvent::QuestIsUpdated},
    {"seasonEnd", SyncEvent::SeasonEnd},
};
}  // namespace

EsrvManager::EsrvManager(const EsrvConnection::Factory& connectionFactory, const Platform::IClock& clock,
                         Platform::Engine::Preferences& preferences, WaitingScreen* waitingScreen)
    : _connectionFactory(connectionFactory), _clock(clock), _preferences(preferences), _waitingScreen(waitingScreen) {
    // Entries left by an earlier run stay as text until SendCachedCommand. Holding them here lets
    // WriteCache put them back beside new commands instead of overwriting them.
    if (_preferences.HasKey(CachedCommands)) {
        for (auto& part : Split(_preferences.GetString(CachedCommands))) {
            if (!part.empty()) _staleEntries.push_back(std::move(part));
        }
    }
}

EsrvManager::~EsrvManager() { Disconnect(); }

// Starts over with a new session and drops any reconnection under way. The queue is not cleared,
// so commands queued before this call go out once the connection is up, a login first.
void EsrvManager::Connect(const ServerApi::Session& session, std::function<void()> onConnectionSuccess,
                          std::function<void(std::exception_ptr)> onConnectionError) {
    _session = session;
    _reconnectAttempts = 0;
    _reconnecting = false;
    _reconnectAt.reset();
    if (_waitingScreen != nullptr) _waitingScreen->Release(this);
    RetireConnection();
    // Each callback keeps the number of its own connection. If that is 1 and another Connect makes
    // the current number 2, late reports carrying 1 are ignored.
    const auto generation = ++_generation;
    _connection = _connectionFactory.Create();
    EsrvConnectionConfig config;
    config.Session = session;
    config.OnConnectionCreated = [this, generation, onConnectionSuccess] {
        if (generation == _generation && onConnectionSuccess) onConnectionSuccess();
    };
    config.OnCreateConnectionError = [this, generation, onConnectionError](std::exception_ptr error) {
        if (generation == _generation && onConnectionError) onConnectionError(error);
    };
    config.OnTransportError = [this, generation](const std::string& error) {
        if (generation == _generation) OnTransportError(error);
    };
    // Init can report a create error before it returns, so _connection and _generation must be set
    // by now.
    _connection->Init(std::move(config));
}

// Differs from Connect in using the stored session and in sending the reports to the reconnect
// handlers, not to a caller.
void EsrvManager::NewConnection(bool reconnect) {
    (void)reconnect;
    RetireConnection();
    const auto generation = ++_generation;
    _connection = _connectionFactory.Create();
    EsrvConnectionConfig config;
    config.Session = *_session;
    config.OnConnectionCreated = [this, generation] {
        if (generation == _generation) OnReconnectSuccess();
    };
    config.OnCreateConnectionError = [this, generation](std::exception_ptr error) {
        if (generation == _generation) OnReconnectError(error);
    };
    // After the re-login a later failure starts a new reconnection.
    config.OnTransportError = [this, generation](const std::string& error) {
        if (generation != _generation) return;
        if (_reconnecting) {
            OnReconnectTransportError(error);
        } else {
            OnTransportError(error);
        }
    };
    _connection->Init(std::move(config));
}

// This can run inside one of the connection's own callbacks, so the object is moved aside and not
// destroyed; the next Tick frees it. _loggedIn is cleared first, even with no connection, because
// a new one has to log in again.
void EsrvManager::RetireConnection() {
    _loggedIn = false;
    if (!_connection) return;
    _connection->Close();
    _retired.push_back(std::move(_connection));
}

// Only numbers and queues the command. One that needs caching is stored before it is sent, so it
// survives a quit in between. The waiting screen is held under the command's own pointer, which
// Finish and Disconnect use to release it.
void EsrvManager::SendEsrvCommand(CommandPtr command) {
    if (!command) return;
    command->UniqId = _uniqid++;
    _commandsToSend.push_back(command);
    if (command->NeedCaching()) {
        _cached.push_back(command);
        WriteCache();
    }
    if (command->ShowsWaitingWindow() && _waitingScreen != nullptr) _waitingScreen->Hold(command.get());
}

void EsrvManager::Tick() {
    _retired.clear();
    if (_reconnectAt && Now() >= *_reconnectAt) {
        // Cleared before the call, so that a new time set while StartReconnect runs is not wiped.
        _reconnectAt.reset();
        StartReconnect();
    }
    SendNext();
    CheckTimeout();
}

// Nothing is sent while a command is in flight. Before login only the first login in the queue may
// go, past whatever is ahead of it: with A, login, B waiting, the order is login, A, B.
void EsrvManager::SendNext() {
    if (_waitingResponseCommand || !_connection || !_connection->IsUp()) return;
    auto next = _commandsToSend.begin();
    if (!_loggedIn) {
        next = std::find_if(_commandsToSend.begin(), _commandsToSend.end(), [](const CommandPtr& c) { return c->IsAuth(); });
    }
    if (next == _commandsToSend.end()) return;
    _waitingResponseCommand = *next;
    _commandsToSend.erase(next);
    _waitingResponseCommand->StartSendingTime = static_cast<float>(Now());
    _connection->SendCommand(*_waitingResponseCommand, false);
}

// A timeout of zero or less turns the check off. With a timeout of 10 and a send at 100, the
// command still waits at 110 and fails just after. The absolute difference means that a clock set
// back by more than the timeout also counts as a timeout.
void EsrvManager::CheckTimeout() {
    const auto command = _waitingResponseCommand;
    if (!command || command->Answered() || !_session || !_connection) return;
    const double timeout = _session->Esrv.ConnectionSettings.RequestTimeout;
    if (command->StartSendingTime <= 0 || timeout <= 0) return;
    if (std::abs(static_cast<float>(Now()) - command->StartSendingTime) <= timeout) return;
    const std::string text = "Esrv request timeout error! command: " + command->CommandEvent();
    // Told once; on the socket it stays the one in flight until its reply or a failure.
    Finish(command, CommandOutcome::TransportError, Amf(), text);
    // Finish runs the command's callbacks, which may have retired the connection: a timed-out
    // re-login does so through OnReconnectTransportError. The second check keeps that one timeout
    // from being handled twice.
    if (_connection && _connection->CurrentTransport() == Transport::HttpAmf) {
        auto action = _connection->Conf.OnTransportError;
        if (action) action(text);
    }
}

// Ends a command and tells its owner at most once. A reply or server error frees the slot even for
// a command already told of a timeout, so a late reply lets the queue move on. A transport failure
// leaves both the slot and the cache as they are.
void EsrvManager::Finish(const CommandPtr& command, CommandOutcome outcome, const Amf& reply, const std::string& text) {
    if (outcome != CommandOutcome::TransportError && _waitingResponseCommand == command) _waitingResponseCommand.reset();
    if (command->Answered()) return;
    if (outcome == CommandOutcome::Success && command->IsAuth()) _loggedIn = true;
    // After a transport failure the entry stays stored, so the command can be replayed later.
    if (outcome != CommandOutcome::TransportError && command->NeedCaching()) {
        std::erase(_cached, command);
        WriteCache();
    }
    switch (outcome) {
        case CommandOutcome::Success: command->Succeed(reply); break;
        case CommandOutcome::Error: command->Fail(text); break;
        default: command->FailTransport(text); break;
    }
    if (_waitingScreen != nullptr && command->ShowsWaitingWindow()) _waitingScreen->Release(command.get());
}

// The shape is checked first, so a malformed message is dropped before it has any effect. Then
// come the error, the server time, the events and last the successful reply.
void EsrvManager::ProcessDataFromAmf(const Amf& amf) {
    if (amf.IsUndef()) return;
    if (!amf.IsArray()) {
        Log::Warning("#esrv# message ignored, not an array: " + amf.Dump());
        return;
    }
    for (const char* key : {"sq", "err"}) {
        if (amf.ContainsKey(key) && !amf[key].IsString()) {
            Log::Warning(std::string("#esrv# message ignored, \"") + key + "\" is not text: " + amf.Dump());
            return;
        }
    }
    if (amf.ContainsKey("ev") && !(amf["ev"].IsArray() && amf["ev"].AssocSize() == 0)) {
        Log::Warning("#esrv# message ignored, \"ev\" is not a list: " + amf.Dump());
        return;
    }
    const std::string err = amf.GetString("err");
    const std::string sq = amf.GetString("sq");
    Log::Info("#esrv# amf = " + amf.Dump());
    // Evaluated anew at each use. After an error reply Finish has emptied the slot, so the same
    // message cannot also count as a success at the end. A message without "sq" never answers a
    // command.
    const auto matches = [&] {
        return _waitingResponseCommand && amf.ContainsKey("sq") && _waitingResponseCommand->Sq() == sq;
    };
    if (!err.empty()) {
        Log::Info("#esrv# amf error = " + err);
        if (matches()) {
            auto command = _waitingResponseCommand;
            Log::Info("#esrv# command error " + command->Sq() + ", error " + err);
            Finish(command, CommandOutcome::Error, amf, err);
        }
    }
    // Set before the events and the reply are handled, so their handlers already see the new
    // server time.
    if (amf.ContainsKey("tms")) {
        const Amf tms = amf["tms"];
        const bool number = tms.IsInteger() || tms.GetAmfType() == Amf::AmfType::Double;
        // The clock's range ends with the year 9999.
        constexpr double LastSecond = 253402300799.0;
        // Zero, negative and too large values are refused, and so is NaN, for which both
        // comparisons are false.
        if (number && tms.DoubleValue() > 0 && tms.DoubleValue() <= LastSecond) {
            ORV::Project::ServerTime::SetServerTimestamp(ORV::Project::Utils::CreateFromUnixTime(tms.DoubleValue()));
        } else {
            Log::Warning("#esrv# tms ignored: " + tms.Dump());
        }
    }
    if (amf.ContainsKey("ev")) {
        // A malformed element is skipped on its own and the rest are still routed. One without
        // "data" is raised with a default Amf.
        for (const auto& element : amf["ev"].ToList()) {
            if (!element.IsArray() || !element.ContainsKey("ec") || !element["ec"].IsString()) continue;
            const std::string ec = element.GetString("ec");
            Log::Info("#esrv# ec " + ec + ", amf = " + amf.Dump());
            RouteEsrvCommand(ec, element.ContainsKey("data") ? element["data"] : Amf());
        }
    }
    if (matches()) {
        auto command = _waitingResponseCommand;
        Log::Info("#esrv# command success " + command->Sq());
        _waitingResponseCommand.reset();
        Finish(command, CommandOutcome::Success, amf, {});
    }
}

// A name missing from the table is ignored without a log line of its own.
void EsrvManager::RouteEsrvCommand(const std::string& esrvCommand, const Amf& data) {
    for (const auto& route : Routes) {
        if (esrvCommand == route.Name) {
            Streams::Raise(route.Event, data);
            return;
        }
    }
}

void EsrvManager::Disconnect() {
    // Done first, so that callbacks of the connection and of a pending re-login are stale from
    // here on.
    ++_generation;
    // Unanswered cached commands stay in the preferences for the loader's replay.
    for (const auto& command : std::exchange(_cached, {})) {
        // Appended after the older entries, the order WriteCache uses, so the next write keeps the
        // stored sequence.
        if (auto entry = CommandBase::Serialize(*command)) _staleEntries.push_back(*entry);
    }
    // Their owners are being disposed: nothing is told, but their hold on the waiting screen ends.
    if (_waitingScreen != nullptr) {
        for (const auto& command : _commandsToSend) _waitingScreen->Release(command.get());
        if (_waitingResponseCommand) _waitingScreen->Release(_waitingResponseCommand.get());
    }
    _commandsToSend.clear();
    _waitingResponseCommand.reset();
    _heldLogins.clear();
    _relogin.reset();
    _reconnecting = false;
    _reconnectAt.reset();
    if (_connection) {
        _connection->Close();
        _retired.push_back(std::move(_connection));
    }
    _loggedIn = false;
}

// ---- reconnection

void EsrvManager::OnTransportError(const std::string& error) {
    Log::Error("#esrv# OnTransportError " + error + ", _reconnectAttempts: " + std::to_string(_reconnectAttempts));
    if (auto command = std::exchange(_waitingResponseCommand, nullptr)) {
        // Logins are set aside and not sent again: the reconnection makes its own login, and its
        // reply answers these too.
        if (command->IsAuth()) {
            if (!command->Answered()) _heldLogins.push_back(command);
        } else if (!command->Answered() && _connection && !_connection->LastCommandSent()) {
            _commandsToSend.push_front(command);
        } else {
            // Its frame went out: its reply is lost with the transport.
            Finish(command, CommandOutcome::TransportError, Amf(), error);
        }
    }
    // Queued logins must leave as well, or SendNext would pick one of them ahead of the
    // reconnection's own.
    for (auto it = _commandsToSend.begin(); it != _commandsToSend.end();) {
        if ((*it)->IsAuth()) {
            _heldLogins.push_back(*it);
            it = _commandsToSend.erase(it);
        } else {
            ++it;
        }
    }
    Log::Info("#esrv# stored commands: " + Names(_commandsToSend));
    _reconnecting = true;
    // Due at once, but started by the next Tick and not from inside the failing connection's
    // callback.
    _reconnectAt = Now();
    RetireConnection();
}

void EsrvManager::StartReconnect() {
    Log::Info("#esrv# StartReconnect");
    // Held under this, apart from the commands' own holds. A successful re-login or a new Connect
    // releases it.
    if (_waitingScreen != nullptr) _waitingScreen->Hold(this);
    if (auto command = std::exchange(_waitingResponseCommand, nullptr)) {
        // The previous attempt's login is replaced; anything else waits for the new one.
        if (!command->IsAuth() && !command->Answered()) _commandsToSend.push_front(command);
    }
    // The earlier attempt's login may still be queued, unsent. Left there, it would be found
    // before the new one.
    if (_relogin) std::erase(_commandsToSend, _relogin);
    _relogin.reset();
    _reconnecting = true;
    NewConnection(true);
}

void EsrvManager::OnReconnectSuccess() {
    Log::Info("#esrv# OnReconnectSuccess");
    // The login is told whether a fight's finish is still waiting in the queue.
    const bool fightFinish = std::any_of(_commandsToSend.begin(), _commandsToSend.end(), [](const CommandPtr& c) {
        return dynamic_cast<const FightFinishCommand*>(c.get()) != nullptr;
    });
    auto login = std::make_shared<AuthCommand>(*_session, fightFinish, DeviceId);
    // The login can outlive its connection, so its callbacks carry the generation too.
    const auto generation = _generation;
    login->OnSuccess.Add([this, generation](const Amf& reply) {
        if (generation == _generation) OnReconnectAuthSuccess(reply);
    });
    login->OnError.Add([this, generation](const std::string& error) {
        if (generation == _generation) OnReconnectAuthError(error);
    });
    login->OnTransportError.Add([this, generation](const std::string& error) {
        if (generation == _generation) OnReconnectTransportError(error);
    });
    const auto stamp = ORV::Project::Utils::GetUnixTimeStampUtc(ORV::Project::ServerTime::LastServerTimestamp());
    // With the counter at 42 the id ends in ";42". The counter then moves on, so the login itself
    // is numbered 43 and 42 is not used again.
    login->SetReconnectUniqId(std::to_string(stamp) + ";" + std::to_string(_uniqid));
    ++_uniqid;
    _relogin = login;
    SendEsrvCommand(login);
}

// The reconnection state is cleared before the held logins are answered, so a failure from here on
// counts as a new one. Resetting the count makes the limit apply to failures in a row. The queued
// commands follow from later Ticks.
void EsrvManager::OnReconnectAuthSuccess(const Amf& reply) {
    Log::Info("#esrv# OnReconnectAuthSuccess");
    _relogin.reset();
    _reconnecting = false;
    _reconnectAttempts = 0;
    for (const auto& held : std::exchange(_heldLogins, {})) Finish(held, CommandOutcome::Success, reply, {});
    Log::Info("#esrv# restored commands: " + Names(_commandsToSend));
    if (_waitingScreen != nullptr) _waitingScreen->Release(this);
}

void EsrvManager::OnReconnectTransportError(const std::string& message) {
    ++_reconnectAttempts;
    Log::Error("#esrv# OnReconnectTransportError " + message + ", _reconnectAttempts: " +
               std::to_string(_reconnectAttempts));
    RetireConnection();
    // Silences what is left of the failed attempt, both its connection and its login, so one
    // failure is not counted twice.
    ++_generation;
    // With a limit of 3, failures one to three schedule another try and the fourth gives up. A
    // negative cooldown counts as zero.
    if (_session->Esrv.ConnectionSettings.ReconnectAttempts < _reconnectAttempts) {
        OnReconnectNotPossible();
        return;
    }
    _reconnectAt = Now() + std::max(0.0, _session->Esrv.ConnectionSettings.ReconnectCooldown);
}

// Creation errors are not retried here, whatever the attempt count: the connection reports one
// only after its own tries are used up.
void EsrvManager::OnReconnectError(std::exception_ptr error) {
    Log::Error("#esrv# OnReconnectError " + Modules::ServerConnection::ServerConnectionSocket::Describe(error));
    OnReconnectNotPossible();
}

void EsrvManager::OnReconnectAuthError(const std::string& error) {
    Log::Error("#esrv# OnReconnectAuthError " + error);
    OnReconnectNotPossible();
}

void EsrvManager::OnReconnectNotPossible() {
    Log::Info("#esrv# OnReconnectNotPossible");
    // Collected before Disconnect, which empties these lists. The manager's own re-login is left
    // out, as no outside caller waits for it.
    std::vector<CommandPtr> dropped = std::exchange(_heldLogins, {});
    if (_waitingResponseCommand && _waitingResponseCommand != _relogin) dropped.push_back(_waitingResponseCommand);
    for (const auto& command : _commandsToSend) {
        if (command != _relogin) dropped.push_back(command);
    }
    Disconnect();
    const std::string text = "Esrv reconnection not possible";
    // Told only after Disconnect, so a command queued by one of these callbacks is not wiped by
    // it.
    for (const auto& command : dropped) Finish(command, CommandOutcome::TransportError, Amf(), text);
    Streams::Raise(UiEvent::NetworkError);
}

// ---- the command cache

void EsrvManager::WriteCache() {
    // The whole value is rebuilt each time, older entries first: stale a and cached b give "a|b".
    // An entry must not contain "|", since Split would cut it in two.
    std::string text;
    const auto append = [&](const std::string& entry) {
        if (!text.empty()) text += "|";
        text += entry;
    };
    for (const auto& entry : _staleEntries) append(entry);
    for (const auto& command : _cached) {
        if (auto entry = CommandBase::Serialize(*command)) append(*entry);
    }
    if (text.empty()) {
        // With nothing stored and nothing to store, the save is skipped.
        if (!_preferences.HasKey(CachedCommands)) return;
        _preferences.DeleteKey(CachedCommands);
    } else {
        _preferences.SetString(CachedCommands, text);
    }
    _preferences.Save();
}

// Asks the preferences, so it is also true for this run's commands that still await a reply.
bool EsrvManager::HasCachedCommand() const { return _preferences.HasKey(CachedCommands); }

Platform::Promises::Promise<> EsrvManager::SendCachedCommand() {
    using Promise = Platform::Promises::Promise<>;
    std::vector<CommandPtr> commands;
    // Takes the entries out of the list; those that can't be read back are dropped for good.
    for (const auto& entry : std::exchange(_staleEntries, {})) {
        if (auto command = CommandBase::Deserialize(entry)) commands.push_back(std::move(command));
    }
    // Removes the old entries before the commands are queued. SendEsrvCommand stores those that
    // need caching again, so without this step they would be in the cache twice.
    WriteCache();
    std::vector<Promise> promises;
    for (const auto& command : commands) {
        Promise promise;
        command->OnSuccess.Add([promise](const Amf&) {
            // Only the first outcome settles the promise; later ones are ignored.
            if (promise.IsPending()) promise.Resolve();
        });
        const auto reject = [promise](const std::string& text) {
            if (promise.IsPending()) promise.Reject(std::runtime_error(text));
        };
        command->OnError.Add(reject);
        command->OnTransportError.Add(reject);
        promises.push_back(promise);
        SendEsrvCommand(command);
    }
    return Promise::All(promises);
}

// Commands of this run that are still unanswered stay in _cached, so the next WriteCache stores
// them again.
void EsrvManager::ClearCachedCommand() {
    _staleEntries.clear();
    _preferences.DeleteKey(CachedCommands);
    _preferences.Save();
}

}  // namespace ORV::Loader
