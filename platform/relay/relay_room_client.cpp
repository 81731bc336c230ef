/*
 * Runs a room without a server-side referee: clients append signed envelopes to a shared record
 * stream, and each works out players, master, groups and properties by reading that stream in
 * order. Join takes a seat in the room's stored entry and sends a Join envelope; the room counts
 * as joined only when that envelope is read back. Send signs and publishes, Service reads once per
 * frame, Read checks each record and Apply changes the state and calls the targets. Connection
 * results wait in _later until Service runs, so Service must be called regularly for anything to
 * progress.
 */
#include "platform/relay/relay_room_client.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iterator>
#include <stdexcept>

#include "platform/engine/preferences.h"
#include "platform/log/log.h"
#include "platform/relay/in_process_relay.h"
#include "platform/relay/room_records.h"

namespace Platform::Relay {
namespace {

// Bounds the read, change and conditional write rounds on a room entry that other clients keep
// changing at the same time.
constexpr int EntryRetries = 16;
constexpr std::size_t TimeSamplesKept = 16;
constexpr const char* OfflineRegion = "offline";
constexpr const char* OfflineRoom = "offline room";

}  // namespace

std::string_view ToString(DisconnectCause cause) {
    switch (cause) {
        case DisconnectCause::None: return "None";
        case DisconnectCause::DisconnectByClientLogic: return "DisconnectByClientLogic";
        case DisconnectCause::Exception: return "Exception";
        case DisconnectCause::ClientTimeout: return "ClientTimeout";
        case DisconnectCause::ServerTimeout: return "ServerTimeout";
        case DisconnectCause::Other: return "Other";
    }
    // Reached only by a value outside the enumerators, which a cast can produce.
    return "Other";
}

std::string ToString(const PropertyValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool>) return v ? "true" : "false";
            else if constexpr (std::is_same_v<T, std::string>) return v;
            else return std::to_string(v);
        },
        value);
}

// The pointer leads into Players, so it lasts only as long as this view exists and its list is not
// changed.
const Player* RoomView::Find(int actorNumber) const {
    for (const Player& player : Players)
        if (player.ActorNumber == actorNumber) return &player;
    return nullptr;
}

template <class T>
void RelayRoomClient::Targets<T>::Add(T& target) {
    // Adding a target twice keeps one entry, so it is called once per round and a single Remove is
    // enough.
    if (std::find(List.begin(), List.end(), &target) == List.end()) List.push_back(&target);
}

template <class T>
void RelayRoomClient::Targets<T>::Remove(T& target) {
    List.erase(std::remove(List.begin(), List.end(), &target), List.end());
}

template <class T>
template <class F>
void RelayRoomClient::Targets<T>::Each(F&& call) {
    // Iterates over a copy because a callback may add or remove targets, which would invalidate
    // iterators into List. A target added during the round is first called in the next one.
    const std::vector<T*> targets = List;
    for (T* target : targets) {
        // A target removed by an earlier one in this round is not called.
        if (std::find(List.begin(), List.end(), target) != List.end()) call(*target);
    }
}

RelayRoomClient::RelayRoomClient(std::unique_ptr<IRelayBackend> backend, const IClock& clock, RelaySettings settings,
                                 RelayClientOptions options)
    : _backend(std::move(backend)), _clock(clock), _settings(std::move(settings)), _options(options) {
    for (const std::string& code : _backend->RegionCodes()) _regions[code] = Region{code, 0, false};
}

// Leaves properly so that the others see a Leave record at once instead of waiting for the silence
// timeout. Callbacks still in _later are dropped with the client.
RelayRoomClient::~RelayRoomClient() {
    if (_state != State::Disconnected) {
        LeaveRoom();
        Backend().Disconnect();
    }
}

// The choice follows _offline at the moment of the call, so code that switches mode must set or
// clear the flag on the right side of its backend calls.
IRelayBackend& RelayRoomClient::Backend() { return _offline ? *_offlineBackend : *_backend; }

std::int64_t RelayRoomClient::NowMs() const { return std::llround(_clock.Now() * 1000.0); }

bool RelayRoomClient::Killed() const {
    // The knob names an actor of the network room; an offline room's actors are this client's own.
    return _options.Faults != nullptr && !_offline && _actor != 0 && _options.Faults->Int("relay.kill") == _actor;
}

// Tells whether reading must stop this frame, through an application pause or a freeze from the
// fault plan. It also arms the freeze, so it changes state and is not a plain query.
bool RelayRoomClient::InBackground() {
    if (_options.Faults != nullptr) {
        const std::uint64_t generation = _options.Faults->Generation();
        // Acts once per generation: a freeze of 5000 ms noticed at 10000 ends at 15000 and is not
        // extended by the frames in between. A new change of the plan is looked at afresh.
        if (generation != _faultGeneration) {
            _faultGeneration = generation;
            const long long actor = _options.Faults->Int("relay.freeze_actor", 0);
            const long long ms = _options.Faults->Int("relay.freeze_ms", 0);
            if (ms > 0 && (actor == 0 || actor == _actor)) {
                _frozenSinceMs = NowMs();
                _frozenUntilMs = _frozenSinceMs + ms;
            }
        }
    }
    return _paused || NowMs() < _frozenUntilMs;
}

// Bounds how long a client in the background still sends heartbeats. With a keep-alive of 60
// seconds and a pause at 10000 ms, they go on until just before 70000; after that the others may
// declare it gone. A pause takes precedence over a freeze.
bool RelayRoomClient::KeptAlive() const {
    const std::int64_t since = _paused ? _pausedSinceMs : _frozenSinceMs;
    return NowMs() - since < std::llround(static_cast<double>(_keepAliveSeconds) * 1000.0);
}

void RelayRoomClient::SetApplicationPaused(bool paused) {
    // Only the change from running to paused sets the start, so repeated pause calls do not
    // lengthen the keep-alive time.
    if (paused && !_paused) _pausedSinceMs = NowMs();
    _paused = paused;
}

// Puts a callback off until Service drains the queue, so that a target is not called from inside
// the request that caused it. The order of queueing is the order of delivery.
void RelayRoomClient::Later(std::function<void()> callback) { _later.push_back(std::move(callback)); }

bool RelayRoomClient::RegisterType(std::type_index type, std::uint8_t code, SerializeMethod serialize,
                                   DeserializeMethod deserialize) {
    return _registry.RegisterType(type, code, std::move(serialize), std::move(deserialize));
}

// ---- connection ----

bool RelayRoomClient::Connect(const std::string& code) {
    std::string error;
    if (!Backend().Connect(code, error)) {
        // Refused credentials are told apart from an unreachable region: the targets first get the
        // reason, then a disconnect with cause Other instead of ClientTimeout.
        if (Backend().AuthenticationRefused()) {
            Log::Warning("relay: region " + code + " refused the credentials: " + error);
            Later([this, error] {
                _connectionTargets.Each([&](IConnectionCallbacks& t) { t.OnCustomAuthenticationFailed(error); });
                _connectionTargets.Each([](IConnectionCallbacks& t) { t.OnDisconnected(DisconnectCause::Other); });
            });
            return true;
        }
        Log::Warning("relay: cannot connect to region " + code + ": " + error);
        Later([this] { _connectionTargets.Each([](IConnectionCallbacks& t) { t.OnDisconnected(DisconnectCause::ClientTimeout); }); });
        return true;
    }
    _state = State::Connected;
    _region = code;
    // The answer to the credentials comes before the connection is reported, as a server tells it.
    if (std::optional<std::map<std::string, std::string>> answer = Backend().AuthenticationAnswer())
        Later([this, answer = std::move(*answer)] {
            _connectionTargets.Each([&](IConnectionCallbacks& t) { t.OnCustomAuthenticationResponse(answer); });
        });
    Later([this] { _connectionTargets.Each([](IConnectionCallbacks& t) { t.OnConnectedToServer(); }); });
    return true;
}

bool RelayRoomClient::ConnectToRegion(const std::string& code) {
    // False means that nothing was started and no callback will follow. A connect that is still
    // measuring regions blocks a second one as well.
    if (_state != State::Disconnected || _offline || _connecting) return false;
    if (_regions.count(code) == 0) {
        Log::Warning("relay: unknown region " + code);
        return false;
    }
    return Connect(code);
}

bool RelayRoomClient::ConnectUsingSettings() {
    if (_state != State::Disconnected || _offline || _connecting) return false;
    Engine::Preferences& preferences =
        _options.Preferences != nullptr ? *_options.Preferences : Engine::Preferences::Default();
    const std::string kept = preferences.GetString(BestRegionKey);
    std::vector<std::string> candidates;
    // A remembered region that is still known is the only one measured. Otherwise every known
    // region is a candidate and the quickest wins.
    if (_regions.count(kept) != 0) {
        candidates.push_back(kept);
    } else {
        for (const auto& [code, region] : _regions) candidates.push_back(code);
    }
    for (const std::string& code : candidates)
        _connectPings.push_back({code, std::async(std::launch::async, Backend().Pinger(code)), {}});
    _connecting = true;
    return true;
}

// Polls the measurements of a pending connect each frame and goes on only when all are in, since
// the best region cannot be known before the slowest answer.
void RelayRoomClient::FinishConnectPings() {
    for (const PendingPing& ping : _connectPings)
        if (ping.Result.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    _connecting = false;
    std::vector<PendingPing> pings = std::move(_connectPings);
    _connectPings.clear();
    std::string best;
    int bestPing = 0;
    for (PendingPing& pending : pings) {
        const std::optional<int> ping = pending.Result.get();
        Region& region = _regions[pending.Code];
        region.WasPinged = ping.has_value();
        region.Ping = ping.value_or(0);
        // An equal ping does not replace the earlier candidate: with 40, no answer, 35 and 35 the
        // third one wins. A region without an answer never becomes the best.
        if (ping && (best.empty() || *ping < bestPing)) {
            best = pending.Code;
            bestPing = *ping;
        }
    }
    Engine::Preferences& preferences =
        _options.Preferences != nullptr ? *_options.Preferences : Engine::Preferences::Default();
    // Copied now and queued before Connect queues its own result, so targets receive the region
    // list ahead of the connection outcome.
    const std::vector<Region> regions = EnabledRegions();
    Later([this, regions] { _connectionTargets.Each([&](IConnectionCallbacks& t) { t.OnRegionListReceived(regions); }); });
    if (best.empty()) {
        Log::Warning("relay: no region answered");
        Later([this] { _connectionTargets.Each([](IConnectionCallbacks& t) { t.OnDisconnected(DisconnectCause::ClientTimeout); }); });
        return;
    }
    // Remembered for the next ConnectUsingSettings, which then measures this region alone until
    // DeleteBestRegionPreference removes the key.
    preferences.SetString(BestRegionKey, best);
    Connect(best);
}

// The destructor of a future from std::async blocks until its task ends. Moving the unfinished
// ones to _abandonedPings avoids that stall here; Service erases them once they are ready.
void RelayRoomClient::AbandonConnect() {
    for (PendingPing& ping : _connectPings) _abandonedPings.push_back(std::move(ping));
    _connectPings.clear();
    _connecting = false;
}

void RelayRoomClient::DeleteBestRegionPreference() {
    Engine::Preferences& preferences =
        _options.Preferences != nullptr ? *_options.Preferences : Engine::Preferences::Default();
    preferences.DeleteKey(BestRegionKey);
}

std::vector<Region> RelayRoomClient::EnabledRegions() const {
    std::vector<Region> regions;
    for (const auto& [code, region] : _regions) regions.push_back(region);
    return regions;
}

void RelayRoomClient::PingRegion(const std::string& code, std::function<void(const Region&)> done) {
    // An unknown code still gets its answer, marked as not pinged, and through the queue, so the
    // caller handles one path only.
    if (_regions.count(code) == 0) {
        Later([done = std::move(done), code] {
            if (done) done(Region{code, 0, false});
        });
        return;
    }
    // Uses _backend directly and not Backend(), because the listed regions belong to the network
    // backend even while the client is offline.
    _pings.push_back({code, std::async(std::launch::async, _backend->Pinger(code)), std::move(done)});
}

// Takes finished measurements out of _pings before it calls anyone, since a Done callback may call
// PingRegion and grow that vector.
void RelayRoomClient::FinishPings() {
    // Finished measurements in the order they were asked for; the others wait for a later frame.
    std::vector<PendingPing> finished;
    for (auto it = _pings.begin(); it != _pings.end();) {
        if (it->Result.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
            finished.push_back(std::move(*it));
            it = _pings.erase(it);
        } else {
            ++it;
        }
    }
    for (PendingPing& ping : finished) {
        const std::optional<int> ms = ping.Result.get();
        const Region region{ping.Code, ms.value_or(0), ms.has_value()};
        _regions[ping.Code] = region;
        if (ping.Done) ping.Done(region);
    }
}

// Switches between the network backend and a private in-process relay. Going offline ends any
// connection or pending connect first, then connects to the private relay at once; the switch
// itself queues no OnDisconnected.
void RelayRoomClient::SetOfflineMode(bool on) {
    if (on == _offline) return;
    if (on) {
        if (_connecting) AbandonConnect();
        if (_state != State::Disconnected) {
            LeaveRoom();
            _backend->Disconnect();
            _state = State::Disconnected;
        }
        _offlineRelay = std::make_unique<InProcessRelay>(_clock);
        _offlineRelay->AddServer(OfflineRegion, 0);
        _offlineBackend = _offlineRelay->NewBackend();
        // Must be set before Connect, which reaches its backend through Backend() and would
        // otherwise dial the network.
        _offline = true;
        Connect(OfflineRegion);
    } else {
        // Runs while _offline is still set, so that the leave goes to the in-process relay and not
        // to the network backend.
        LeaveRoom();
        _offlineBackend->Disconnect();
        _offline = false;
        _state = State::Disconnected;
        // The backend goes before the relay that created it.
        _offlineBackend.reset();
        _offlineRelay.reset();
    }
}

void RelayRoomClient::Disconnect() {
    // During region measurement there is no connection to close, so giving up the measurements and
    // queueing the report is all there is to do.
    if (_connecting) {
        AbandonConnect();
        Later([this] {
            _connectionTargets.Each([](IConnectionCallbacks& t) { t.OnDisconnected(DisconnectCause::DisconnectByClientLogic); });
        });
        return;
    }
    if (_state == State::Disconnected && !_offline) return;
    // The Leave record and the freed seat need a live connection, so this comes before the backend
    // disconnects.
    LeaveRoom();
    Backend().Disconnect();
    _state = State::Disconnected;
    if (_offline) {
        _offline = false;
        _offlineBackend.reset();
        _offlineRelay.reset();
    }
    Later([this] {
        _connectionTargets.Each([](IConnectionCallbacks& t) { t.OnDisconnected(DisconnectCause::DisconnectByClientLogic); });
    });
}

// Ends a connection that failed or that the room gave up on. Unlike Disconnect it sends no Leave
// and does not touch the room entry; the remaining clients remove this actor through CheckSilence.
void RelayRoomClient::DropConnection(DisconnectCause cause) {
    Log::Warning("relay: disconnected: " + std::string(ToString(cause)));
    if (_state == State::Joining || _state == State::InRoom) Backend().CloseRoom();
    ForgetRoom();
    Backend().Disconnect();
    _state = State::Disconnected;
    if (_offline) {
        _offline = false;
        _offlineBackend.reset();
        _offlineRelay.reset();
    }
    Later([this, cause] { _connectionTargets.Each([cause](IConnectionCallbacks& t) { t.OnDisconnected(cause); }); });
}

// ---- rooms ----

bool RelayRoomClient::JoinOrCreateRoom(const std::string& name, const RoomOptions& options) {
    return Join(name, &options);
}

bool RelayRoomClient::JoinRoom(const std::string& name) { return Join(name, nullptr); }

bool RelayRoomClient::JoinRandomRoom() {
    if (_state != State::Connected) return false;
    // Offline, a random join enters the client's own in-process room and creates it when it is
    // missing.
    if (_offline) {
        const RoomOptions options{1, true};
        return Join(OfflineRoom, &options);
    }
    // Rooms are found by name only; there is no lobby to draw from.
    Later([this] {
        _matchmakingTargets.Each([](IMatchmakingCallbacks& t) {
            t.OnJoinRoomFailed(static_cast<int>(RoomError::NoRandomMatchFound), "No match found");
        });
    });
    return true;
}

// Reports a failed entry into a room. The state is still Connected at this point, so a new attempt
// may follow at once; the name is cleared only after the log line has used it.
void RelayRoomClient::JoinFailed(bool creating, RoomError code, const std::string& message) {
    Log::Warning("relay: " + std::string(creating ? "create" : "join") + " of room " + _roomName + " failed: " + message);
    _roomName.clear();
    Later([this, creating, code, message] {
        _matchmakingTargets.Each([&](IMatchmakingCallbacks& t) {
            if (creating) t.OnCreateRoomFailed(static_cast<int>(code), message);
            else t.OnJoinRoomFailed(static_cast<int>(code), message);
        });
    });
}

// Takes a seat by optimistic locking: read the entry, add the seat, write it against the revision
// read, and start over on a conflict. A null create means that the room must exist. False is
// returned only when not connected; later failures return true and arrive through JoinFailed.
bool RelayRoomClient::Join(const std::string& name, const RoomOptions* create) {
    if (_state != State::Connected) return false;
    _roomName = name;
    // A fresh key pair for each join. Its public half travels in the seat and the Join envelope,
    // and every envelope sent in this room is signed with the private half.
    _key = SigningKey::Generate();
    bool created = false;
    RoomEntry joined;
    int actor = 0;
    for (int attempt = 0;; ++attempt) {
        // Reached after 16 conflicting writes, which keeps a busy room from holding the main
        // thread in this loop forever.
        if (attempt == EntryRetries) {
            JoinFailed(created, RoomError::OperationFailed, "the room's entry kept changing");
            return true;
        }
        std::string text;
        std::uint64_t revision = 0;
        const EntryStatus read = Backend().ReadEntry(name, text, revision);
        if (read == EntryStatus::Failed) {
            JoinFailed(create != nullptr, RoomError::OperationFailed, "the relay did not answer");
            return true;
        }
        RoomEntry entry;
        if (read == EntryStatus::Missing) {
            if (create == nullptr) {
                JoinFailed(false, RoomError::GameDoesNotExist, "Game does not exist");
                return true;
            }
            // A negative limit is stored as 0.
            entry.MaxPlayers = std::max(0, create->MaxPlayers);
            entry.PublishUserId = create->PublishUserId;
            created = true;
        } else {
            std::string error;
            std::optional<RoomEntry> decoded = DecodeRoomEntry(text, error);
            if (!decoded) {
                JoinFailed(false, RoomError::OperationFailed, "bad room entry: " + error);
                return true;
            }
            entry = std::move(*decoded);
            // Reset on every round: if another client creates the room between this client's read
            // and write, the next read finds the entry and the creation turns into a plain join.
            created = false;
            if (entry.Full()) {
                JoinFailed(false, RoomError::GameFull, "Game full");
                return true;
            }
        }
        // Numbers are handed out from the entry and do not return when a player leaves. With
        // NextActor 3 this client becomes actor 3 and the entry stores 4, so a number names one
        // client for as long as the entry exists.
        actor = entry.NextActor;
        entry.NextActor += 1;
        // The user id goes into the entry only when the room publishes ids; otherwise the seat
        // carries an empty text.
        entry.Seats.push_back(Seat{actor, entry.PublishUserId ? _userId : std::string(), _key->Public(), _localProperties});
        // Names the revision that was read, or 0 for a missing entry. A result that is neither Ok
        // nor Failed means the entry has moved on, and the loop reads it again.
        const EntryStatus wrote = Backend().WriteEntry(name, EncodeRoomEntry(entry), read == EntryStatus::Missing ? 0 : revision);
        if (wrote == EntryStatus::Ok) {
            joined = std::move(entry);
            break;
        }
        if (wrote == EntryStatus::Failed) {
            JoinFailed(created, RoomError::OperationFailed, "the relay did not store the room's entry");
            return true;
        }
    }
    std::string error;
    if (!Backend().OpenRoom(name, error)) {
        JoinFailed(created, RoomError::OperationFailed, "cannot open the room: " + error);
        return true;
    }
    _created = created;
    // Must be set before Send, which writes _actor into the envelope and signs for it.
    _actor = actor;
    _maxPlayers = joined.MaxPlayers;
    _state = State::Joining;
    _lastHeartbeatMs = NowMs();
    // Kept so that the relay's timestamp on this Join can serve as the first clock sample when the
    // record is read back. Setting _lastHeartbeatMs to the same time lets the first heartbeat wait
    // a full interval.
    _joinSentMs = _lastHeartbeatMs;
    Send(EnvelopeKind::Join,
         EncodeJoin(JoinBody{_key->Public(), joined.PublishUserId ? _userId : std::string(), _localProperties}));
    return true;
}

// Changes the stored entry by the same read and conditional write as Join. The change may run up
// to 16 times, each time on a freshly read entry, so it must depend only on its argument and have
// no other effect. When it returns false, nothing is written and the call still succeeds.
bool RelayRoomClient::UpdateEntry(const std::function<bool(RoomEntry&)>& change) {
    for (int attempt = 0; attempt < EntryRetries; ++attempt) {
        std::string text, error;
        std::uint64_t revision = 0;
        if (Backend().ReadEntry(_roomName, text, revision) != EntryStatus::Ok) return false;
        std::optional<RoomEntry> entry = DecodeRoomEntry(text, error);
        if (!entry) {
            Log::Warning("relay: bad entry of room " + _roomName + ": " + error);
            return false;
        }
        if (!change(*entry)) return true;
        if (entry->Seats.empty()) {
            // The last leaver takes the room away.
            Backend().DeleteRoom(_roomName);
            return true;
        }
        const EntryStatus wrote = Backend().WriteEntry(_roomName, EncodeRoomEntry(*entry), revision);
        if (wrote == EntryStatus::Ok) return true;
        if (wrote == EntryStatus::Failed) return false;
    }
    return false;
}

// Sends the Leave, empties the delay queue, gives the seat back and forgets the room. It returns
// false when there is no room to leave.
bool RelayRoomClient::LeaveRoom() {
    if (_state != State::Joining && _state != State::InRoom) return false;
    // A killed client acts like a crashed process: its seat stays in the entry and no Leave goes
    // out, so the others have to notice its silence.
    if (!Killed()) {
        // What a delay holds back still goes, before the leave, so that nothing is lost.
        Send(EnvelopeKind::Leave, EncodeNumber(static_cast<std::uint64_t>(_actor)));
        FlushOutgoing(true);
        // A failed publish has already dropped the connection and forgotten the room. Going on
        // would edit an entry with an empty name and set the state back to Connected.
        if (_state != State::Joining && _state != State::InRoom) return true;
        const int actor = _actor;
        UpdateEntry([actor](RoomEntry& entry) {
            entry.Seats.erase(std::remove_if(entry.Seats.begin(), entry.Seats.end(),
                                             [actor](const Seat& seat) { return seat.Actor == actor; }),
                              entry.Seats.end());
            return true;
        });
    }
    Backend().CloseRoom();
    ForgetRoom();
    // Back to Connected, not Disconnected, so another room can be joined without a new connection.
    _state = State::Connected;
    return true;
}

void RelayRoomClient::ForgetRoom() {
    // Lets Service notice that a callback left the room even if it has already joined another one,
    // when the state alone would look unchanged.
    ++_roomEpoch;
    _roomName.clear();
    _created = _joined = false;
    _actor = _master = _maxPlayers = 0;
    _key.reset();
    // Starts again together with the key: receivers track sequences per actor, and the next room
    // gives this client a new number and a new key. The local properties and the server time
    // offset are left alone and carry over to the next room.
    _sequence = 0;
    _roomProperties.clear();
    _present.clear();
    _seen.clear();
    _rates.clear();
    _outgoing.clear();
    _inbox.clear();
    _held.clear();
    _readPosition = 0;
    _timeSamples.clear();
    _ownEchoMs = 0;
}

std::optional<RoomView> RelayRoomClient::CurrentRoom() const {
    // While joining, _present fills up from older records, but that picture is incomplete, so no
    // view is given until the own Join has been read.
    if (!_joined) return std::nullopt;
    RoomView room;
    room.Name = _roomName;
    room.MaxPlayers = _maxPlayers;
    room.CustomProperties = _roomProperties;
    for (const auto& [actor, state] : _present) room.Players.push_back(MakePlayer(actor));
    return room;
}

// Builds a copy from the room's state, or from the local values when the actor is this client and
// its Join has not been read yet. An unknown actor gets only its number.
Player RelayRoomClient::MakePlayer(int actor) const {
    Player player;
    player.ActorNumber = actor;
    if (const auto found = _present.find(actor); found != _present.end()) {
        player.UserId = found->second.UserId;
        player.CustomProperties = found->second.CustomProperties;
    } else if (actor == _actor) {
        player.UserId = _userId;
        player.CustomProperties = _localProperties;
    }
    // Outside a room _actor and _master are both 0, so without the test for 0 actor 0 would pass
    // as local and as master.
    player.IsLocal = actor == _actor && actor != 0;
    player.IsMasterClient = actor != 0 && actor == _master;
    return player;
}

Player RelayRoomClient::LocalPlayer() const {
    Player player = MakePlayer(_actor);
    if (!_joined) {
        player.UserId = _userId;
        player.CustomProperties = _localProperties;
    }
    return player;
}

std::uint64_t RelayRoomClient::LastPublished() const {
    const IRelayBackend* backend = _offline ? _offlineBackend.get() : _backend.get();
    return backend != nullptr ? backend->LastPublished() : 0;
}

// Without _joined this would be true outside a room, where both numbers are 0.
bool RelayRoomClient::IsMasterClient() const { return _joined && _master == _actor; }

bool RelayRoomClient::SetMaxPlayers(int maxPlayers) {
    if (!_joined || maxPlayers < 0) return false;
    // The entry never holds fewer places than seats: a limit at or below the count closes it.
    UpdateEntry([maxPlayers](RoomEntry& entry) {
        const int seats = static_cast<int>(entry.Seats.size());
        // With four seats taken, a limit of 2 is stored as 4, a limit of 6 as 6, and 0 stays 0.
        entry.MaxPlayers = maxPlayers == 0 ? 0 : std::max(maxPlayers, seats);
        return true;
    });
    return Send(EnvelopeKind::MaxPlayers, EncodeNumber(static_cast<std::uint64_t>(maxPlayers)));
}

bool RelayRoomClient::SetRoomProperties(const Properties& changes) {
    if (!_joined) return false;
    // The entry keeps the room's properties; the record tells every client of the change in order.
    if (!Killed() && !UpdateEntry([&changes](RoomEntry& entry) {
            MergeProperties(entry.CustomProperties, changes);
            return true;
        })) {
        Log::Warning("relay: room properties of " + _roomName + " not stored in its entry");
        // The record is not sent when the entry could not be changed, so the players do not see a
        // change that the entry lacks.
        return false;
    }
    return Send(EnvelopeKind::RoomProperties, EncodeProperties(changes));
}

bool RelayRoomClient::SetLocalPlayerProperties(const Properties& changes) {
    // In a room the change becomes visible, locally too, only when its own record is read back, so
    // all clients apply changes in stream order. _localProperties is updated at that point as
    // well.
    if (_state == State::Joining || _state == State::InRoom) {
        const int actor = _actor;
        if (!Killed() && !UpdateEntry([&changes, actor](RoomEntry& entry) {
                for (Seat& seat : entry.Seats)
                    if (seat.Actor == actor) MergeProperties(seat.CustomProperties, changes);
                return true;
            })) {
            Log::Warning("relay: player properties of actor " + std::to_string(actor) + " not stored in the entry of " + _roomName);
            return false;
        }
        return Send(EnvelopeKind::PlayerProperties, EncodeProperties(changes));
    }
    // Outside a room there is nobody to tell; the merged values travel with the next Join.
    MergeProperties(_localProperties, changes);
    return true;
}

// Loads nothing itself. The scene name becomes a room property, and each client that syncs scenes,
// this one included, calls its loader when it reads the record.
bool RelayRoomClient::LoadLevel(const std::string& scene) {
    if (!IsMasterClient()) return false;
    return SetRoomProperties(Properties{{CurrentSceneProperty, scene}});
}

bool RelayRoomClient::RaiseEvent(std::uint8_t code, const std::any& content, const RaiseEventOptions& options,
                                 const SendOptions&) {
    if (!_joined) return false;
    EventBody body;
    body.Code = code;
    body.Receivers = options.Receivers;
    body.InterestGroup = options.InterestGroup;
    _registry.Encode(content, body.Content);
    // Receivers and group travel inside the body because filtering happens at the reader, in
    // DeliverEvent. The code is also passed separately so that relay.drop_code can match it
    // without decoding.
    return Send(EnvelopeKind::Event, EncodeEvent(body), code);
}

// Sends the request as a record; the groups change when that record is read back, in order with
// the events around it.
bool RelayRoomClient::ChangeGroups(std::span<const std::uint8_t> groupsToRemove, std::span<const std::uint8_t> groupsToAdd) {
    if (_state != State::Joining && _state != State::InRoom) return false;
    GroupsBody body;
    // The flag tables remove duplicates and sort: adding 5, 0, 5 and 2 sends 2 and 5. Group 0 is
    // skipped since it cannot be switched.
    std::array<bool, 256> removing{}, adding{};
    for (std::uint8_t group : groupsToRemove) removing[group] = group != 0;
    for (std::uint8_t group : groupsToAdd) adding[group] = group != 0;
    for (int group = 1; group < 256; ++group) {
        if (removing[group]) body.Remove.push_back(static_cast<std::uint8_t>(group));
        if (adding[group]) body.Add.push_back(static_cast<std::uint8_t>(group));
    }
    return Send(EnvelopeKind::Groups, EncodeGroups(body));
}

std::int32_t RelayRoomClient::ServerTimestamp() const {
    const long long offset = _options.Faults != nullptr ? _options.Faults->Int("relay.clock_offset_ms") : 0;
    const std::uint64_t ms = static_cast<std::uint64_t>(NowMs() + _serverOffsetMs + offset);
    // Keeps the low 32 bits, so the value wraps about every 49.7 days and may be negative:
    // 3000000000 ms reads as -1294967296. Compare two timestamps by their difference, not by size.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(ms));
}

// ---- sending ----

bool RelayRoomClient::Send(EnvelopeKind kind, std::vector<std::uint8_t> body, int eventCode) {
    if (Killed()) return true;  // a crashed process sends nothing, and knows nothing of it
    Envelope envelope;
    envelope.Kind = kind;
    envelope.Actor = static_cast<std::uint32_t>(_actor);
    // Counted even when the envelope is then lost or too long. Readers ask only for a higher
    // number than the last, so gaps do no harm.
    envelope.Sequence = ++_sequence;
    envelope.Body = std::move(body);
    std::vector<std::uint8_t> bytes;
    try {
        bytes = EncodeUnsigned(envelope);
    } catch (const std::length_error& error) {
        Log::Warning(std::string("relay: not sent: ") + error.what());
        return false;
    }
    // Signs the bytes exactly as encoded and appends the result, so nothing in the envelope may
    // change after this.
    AppendSignature(bytes, _key->Sign(bytes));
    // The network's faults: an offline room has none.
    const RelayFaultPlan* faults = _offline ? nullptr : _options.Faults;
    if (faults != nullptr && kind == EnvelopeKind::Event) {
        if (faults->Has("relay.drop_code") && faults->Int("relay.drop_code", -1) == eventCode) return true;
        const long long percent = faults->Int("relay.drop");
        // Lost before the relay stores it, so that no reader sees it.
        const std::uint64_t mix = (envelope.Sequence * 0x9E3779B97F4A7C15ull) ^ (static_cast<std::uint64_t>(_actor) << 32);
        // The remainder lies between 0 and 99: with relay.drop at 5, the remainders 0 to 4 are
        // lost.
        if (percent > 0 && static_cast<long long>((mix >> 17) % 100) < percent) return true;
    }
    // With relay.duplicate at 3, the third, sixth and ninth envelopes go out twice. Both copies
    // carry the same sequence, so readers refuse the second one. The counter moves only while the
    // knob is on.
    const int copies = faults != nullptr && faults->Int("relay.duplicate") > 0 &&
                               (++_published % static_cast<std::uint64_t>(faults->Int("relay.duplicate"))) == 0
                           ? 2
                           : 1;
    const long long delay = faults != nullptr ? faults->Int("relay.delay_ms") : 0;
    const long long jitter = faults != nullptr ? faults->Int("relay.jitter_ms") : 0;
    // Direct publishing needs an empty queue as well: after a delay is switched off, a new
    // envelope would otherwise overtake the waiting ones and make their lower sequences look like
    // replays.
    if (delay <= 0 && jitter <= 0 && _outgoing.empty()) {
        for (int i = 0; i < copies; ++i)
            if (!PublishNow(bytes)) return false;
        return true;
    }
    std::int64_t due = NowMs() + std::max(0LL, delay);
    if (jitter > 0) {
        // A small generator with wrapping 32-bit arithmetic, so the delays repeat from run to run.
        // With a jitter of 50 the extra wait is 0 to 50 ms, both included.
        _jitterState = _jitterState * 1664525u + 1013904223u + static_cast<std::uint32_t>(_actor);
        due += static_cast<std::int64_t>((_jitterState >> 8) % static_cast<std::uint32_t>(jitter + 1));
    }
    // A sender's envelopes keep their order however late they are.
    if (!_outgoing.empty()) due = std::max(due, _outgoing.back().DueMs);
    for (int i = 0; i < copies; ++i) _outgoing.push_back({due, bytes});
    return true;
}

// On false the connection is gone and the room state has been cleared, so a caller must stop
// working on the room.
bool RelayRoomClient::PublishNow(std::span<const std::uint8_t> bytes) {
    if (Backend().Publish(_actor, bytes)) return true;
    DropConnection(DisconnectCause::Exception);
    return false;
}

// Publishes the queued envelopes that are due, or all of them when the client leaves the room. Due
// times never fall along the queue, so looking at the front is enough.
void RelayRoomClient::FlushOutgoing(bool all) {
    const std::int64_t now = NowMs();
    while (!_outgoing.empty() && (all || _outgoing.front().DueMs <= now) && !Killed()) {
        // Taken out of the queue before publishing, because a failed publish clears _outgoing
        // while the bytes would still be in use.
        const Outgoing next = std::move(_outgoing.front());
        _outgoing.pop_front();
        if (!PublishNow(next.Bytes)) return;
    }
}

// ---- the per-frame step ----

void RelayRoomClient::Service() {
    if (!_pings.empty()) FinishPings();
    if (_connecting) FinishConnectPings();
    // A measurement of a connect given up is only waited for, here rather than in a destructor.
    _abandonedPings.erase(std::remove_if(_abandonedPings.begin(), _abandonedPings.end(),
                                         [](const PendingPing& ping) {
                                             return ping.Result.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
                                         }),
                          _abandonedPings.end());
    // Each callback is taken out before it runs, since it may queue more; those are delivered in
    // this same loop.
    while (!_later.empty()) {
        auto callback = std::move(_later.front());
        _later.pop_front();
        callback();
    }
    if (_state == State::Disconnected) return;
    if (Backend().Lost()) {
        DropConnection(DisconnectCause::ClientTimeout);
        // Runs once more so that the OnDisconnected just queued is delivered in this frame.
        Service();
        return;
    }
    if (_state != State::Joining && _state != State::InRoom) return;
    if (Killed()) return;
    FlushOutgoing();
    if (_state == State::Disconnected) return;
    const bool background = InBackground();
    // In the background nothing is read and nobody is accused of silence; only heartbeats go out,
    // until the keep-alive time is over.
    if (background && KeptAlive()) Heartbeat();
    if (!background) {
        // A callback may leave the room and join another: the rest of this batch is the old room's.
        const std::uint64_t epoch = _roomEpoch;
        Backend().Take(_held);
        // Counts the held records up to the read limit, where 0 means no limit. With a limit of 10
        // and positions 9, 10 and 12, two are read and the third stays in _held for a later frame.
        std::size_t count = 0;
        while (count < _held.size() && (_readLimit == 0 || _held[count].Position <= _readLimit)) ++count;
        // Read from a batch of its own: a callback that leaves the room clears what is held.
        std::vector<StoredRecord> records = std::move(_inbox);
        const auto end = _held.begin() + static_cast<std::ptrdiff_t>(count);
        records.assign(std::make_move_iterator(_held.begin()), std::make_move_iterator(end));
        _held.erase(_held.begin(), end);
        for (const StoredRecord& record : records) {
            _readPosition = record.Position;
            Read(record);
            if (_roomEpoch != epoch) break;
        }
        records.clear();
        // Hands the emptied vector back so that the next frame can reuse its memory.
        _inbox = std::move(records);
        if (_roomEpoch != epoch || (_state != State::Joining && _state != State::InRoom)) {
            // The old room's batch is over. Another pass delivers what the callback queued and
            // serves the new room, if there is one, without waiting for the next frame.
            Service();
            return;
        }
        Heartbeat();
        // Comes after reading, so that the other players' latest heartbeats count before anyone is
        // judged.
        CheckSilence();
    }
    // Delivers in the same frame what reading or a failed send has queued.
    while (!_later.empty()) {
        auto callback = std::move(_later.front());
        _later.pop_front();
        callback();
    }
}

void RelayRoomClient::Heartbeat() {
    const std::int64_t now = NowMs();
    if (now - _lastHeartbeatMs < HeartbeatIntervalMs) return;
    _lastHeartbeatMs = now;
    // Carries the local send time; when the record comes back, Apply pairs it with the relay's
    // timestamp to measure the round trip and the clock offset.
    Send(EnvelopeKind::Heartbeat, EncodeNumber(static_cast<std::uint64_t>(now)));
}

// Finds players whose records have stopped and declares them gone on their behalf, since a crashed
// client cannot send its own Leave. It waits for the first own heartbeat to come back, because
// before that there is no relay time to compare with.
void RelayRoomClient::CheckSilence() {
    if (!_joined || _ownEchoMs == 0) return;
    std::vector<int> silent;
    for (auto& [actor, state] : _present) {
        // The own last echo is "now" on the relay's clock, as far as this client has read.
        if (actor != _actor && !state.Accused && _ownEchoMs - state.LastHeardMs > _disconnectTimeoutMs) {
            // Stops this client from sending another Leave for the same player on each frame until
            // the first one is read back.
            state.Accused = true;
            silent.push_back(actor);
        }
    }
    for (int actor : silent) {
        Log::Info("relay: actor " + std::to_string(actor) + " silent for " + std::to_string(_disconnectTimeoutMs) +
                  " ms, declared gone");
        // The body names the player who is gone, while the envelope is signed by this client;
        // Apply goes by the body.
        Send(EnvelopeKind::Leave, EncodeNumber(static_cast<std::uint64_t>(actor)));
        UpdateEntry([actor](RoomEntry& entry) {
            entry.Seats.erase(std::remove_if(entry.Seats.begin(), entry.Seats.end(),
                                             [actor](const Seat& seat) { return seat.Actor == actor; }),
                              entry.Seats.end());
            return true;
        });
    }
}

// Only logs. The sender stays in the room and its later envelopes are checked as usual.
void RelayRoomClient::Refuse(int actor, const std::string& reason) {
    Log::Warning("relay: refused an envelope of actor " + std::to_string(actor) + " in room " + _roomName + ": " + reason);
}

// Counts an actor's envelopes per second of relay time: 12999 ms belongs to second 12 and 13000 to
// second 13. Relay timestamps make readers of the same records drop the same envelopes, which the
// local clock would not.
bool RelayRoomClient::CountRate(int actor, std::int64_t timestampMs) {
    RateWindow& window = _rates[actor];
    const std::int64_t second = timestampMs / 1000;
    if (second != window.Second) {
        // The number dropped is reported once, when the actor's first envelope of another second
        // arrives, so a flood does not flood the log.
        if (window.Dropped > 0)
            Log::Warning("relay: dropped " + std::to_string(window.Dropped) + " envelopes of actor " + std::to_string(actor) +
                         " above " + std::to_string(MaxEnvelopesPerSecond) + " per second");
        window = RateWindow{second, 0, 0};
    }
    if (++window.Count <= MaxEnvelopesPerSecond) return true;
    ++window.Dropped;
    return false;
}

// Checks a record before it may change anything: it must decode, come from the actor it claims,
// carry a valid signature and have a new sequence. A failed check refuses that record alone, and
// reading goes on with the next.
void RelayRoomClient::Read(const StoredRecord& record) {
    std::string error;
    std::optional<DecodedEnvelope> decoded = DecodeEnvelope(record.Bytes, error);
    if (!decoded) {
        Refuse(record.SubjectActor, error);
        return;
    }
    const Envelope& envelope = decoded->Value;
    const int actor = static_cast<int>(envelope.Actor);
    // The actor noted with the record must match the one inside the envelope, so a client cannot
    // speak under another number.
    if (actor != record.SubjectActor) {
        Refuse(record.SubjectActor, "claims actor " + std::to_string(actor));
        return;
    }
    if (envelope.Kind == EnvelopeKind::Join) {
        JoinBody body;
        try {
            body = DecodeJoin(envelope.Body);
        } catch (const RecordError& bad) {
            Refuse(actor, std::string("bad join: ") + bad.what());
            return;
        }
        // _seen keeps numbers after their players leave, so an old Join record cannot bring a
        // departed actor back.
        if (_seen.count(actor) != 0) {
            Refuse(actor, "joined before");
            return;
        }
        auto key = std::make_unique<VerifyingKey>(body.Key);
        // A Join is checked with the key it brings along, which proves that the sender holds the
        // private half. Later envelopes of this actor must then match the same key.
        if (!key->Verify(decoded->Signed, envelope.Sig)) {
            Refuse(actor, "bad signature");
            return;
        }
        // Marked only after the signature holds, so a bad Join does not block a valid one with the
        // same number.
        _seen.insert(actor);
        Actor& state = _present[actor];
        state.UserId = std::move(body.UserId);
        state.CustomProperties = std::move(body.CustomProperties);
        state.Key = std::move(key);
        state.LastSequence = envelope.Sequence;
        state.LastHeardMs = record.TimestampMs;
        state.Groups[0] = true;
        Apply(envelope, record);
        return;
    }
    const auto found = _present.find(actor);
    if (found == _present.end()) {
        // A later leave record for an actor already gone is expected, not hostile.
        if (envelope.Kind != EnvelopeKind::Leave) Refuse(actor, "not present");
        return;
    }
    Actor& state = found->second;
    // Checked before the sequence is used, so a forged envelope with a huge number cannot make the
    // real sender's next ones look old.
    if (!state.Key->Verify(decoded->Signed, envelope.Sig)) {
        Refuse(actor, "bad signature");
        return;
    }
    // With 7 as the last sequence, another 7 is refused and 9 is accepted: order matters, gaps do
    // not.
    if (envelope.Sequence <= state.LastSequence) {
        Refuse(actor, "sequence " + std::to_string(envelope.Sequence) + " not above " + std::to_string(state.LastSequence) +
                          " (a replay or a duplicate)");
        return;
    }
    // A Leave is exempt from the rate limit, because dropping it would leave a departed player in
    // the room. A dropped envelope also does not count as a sign of life.
    if (envelope.Kind != EnvelopeKind::Leave && !CountRate(actor, record.TimestampMs)) return;
    state.LastSequence = envelope.Sequence;
    state.LastHeardMs = std::max(state.LastHeardMs, record.TimestampMs);
    // A body that fails to decode costs only this envelope. Its sequence is already taken, so it
    // cannot be tried again.
    try {
        Apply(envelope, record);
    } catch (const RecordError& bad) {
        Refuse(actor, std::string("bad body: ") + bad.what());
    }
}

void RelayRoomClient::UpdateMaster() {
    const int before = _master;
    // The first key of _present is the master, so clients that have read the same records agree
    // without a vote. With nobody present it is 0.
    _master = _present.empty() ? 0 : _present.begin()->first;
    // Targets hear of a switch only after the own join; older records change the master silently.
    if (_joined && _master != before && _master != 0) {
        const Player master = MakePlayer(_master);
        _inRoomTargets.Each([&](IInRoomCallbacks& t) { t.OnMasterClientSwitched(master); });
    }
}

// Carries out a checked envelope. Records from before the own Join go through here too and rebuild
// the room without player, property or event callbacks. Most callbacks here run at once and may
// leave the room, so room state must be read again after them.
void RelayRoomClient::Apply(const Envelope& envelope, const StoredRecord& record) {
    const int actor = static_cast<int>(envelope.Actor);
    switch (envelope.Kind) {
        case EnvelopeKind::Join: {
            if (actor == _actor && !_joined) {
                // The own join is the first sample of the server's clock, so that the time read
                // when the room is joined is already the relay's.
                AddTimeSample(_joinSentMs, record.TimestampMs);
                // Set directly and not through UpdateMaster, so that joining is not reported as a
                // master switch.
                _master = _present.begin()->first;
                _joined = true;
                _state = State::InRoom;
                // The creator hears OnCreatedRoom first and OnJoinedRoom second; by then InRoom
                // and IsMasterClient already give the right answers.
                if (_created) _matchmakingTargets.Each([](IMatchmakingCallbacks& t) { t.OnCreatedRoom(); });
                _matchmakingTargets.Each([](IMatchmakingCallbacks& t) { t.OnJoinedRoom(); });
            } else if (_joined) {
                UpdateMaster();
                const Player player = MakePlayer(actor);
                _inRoomTargets.Each([&](IInRoomCallbacks& t) { t.OnPlayerEnteredRoom(player); });
            } else {
                _master = _present.begin()->first;
            }
            break;
        }
        case EnvelopeKind::Leave: {
            const int gone = static_cast<int>(DecodeNumber(envelope.Body));
            const auto found = _present.find(gone);
            if (found == _present.end()) break;  // declared gone before: the first leave counts
            if (gone == _actor) {
                // Another client's verdict ends the connection, for example after a long pause
                // without heartbeats. The own Leave needs nothing here, because LeaveRoom clears
                // the room itself.
                if (actor != _actor) {
                    Log::Warning("relay: room " + _roomName + " declared this client gone after its silence");
                    DropConnection(DisconnectCause::ServerTimeout);
                }
                break;
            }
            // Copied before the erase, so that targets still get the leaver's id, properties and
            // master flag.
            const Player player = MakePlayer(gone);
            _present.erase(found);
            // Relays differ in which of the two they tell first.
            const bool switchFirst = _options.Faults != nullptr && !_offline && _options.Faults->Int("relay.switch_first") != 0;
            if (switchFirst) UpdateMaster();
            if (_joined) _inRoomTargets.Each([&](IInRoomCallbacks& t) { t.OnPlayerLeftRoom(player); });
            // In this order _master still names the leaver while OnPlayerLeftRoom runs; with the
            // switch first, it already names the successor.
            if (!switchFirst) UpdateMaster();
            break;
        }
        case EnvelopeKind::Heartbeat: {
            // Other players' heartbeats have done their work in Read, which noted when they were
            // last heard.
            if (actor != _actor) break;
            _ownEchoMs = record.TimestampMs;
            AddTimeSample(static_cast<std::int64_t>(DecodeNumber(envelope.Body)), record.TimestampMs);
            break;
        }
        case EnvelopeKind::RoomProperties: {
            Properties changes = DecodeProperties(envelope.Body);
            MergeProperties(_roomProperties, changes);
            if (!_joined) break;
            _inRoomTargets.Each([&](IInRoomCallbacks& t) { t.OnRoomPropertiesUpdate(changes); });
            const auto scene = changes.find(CurrentSceneProperty);
            // Only a change sent by the current master loads a scene; other players may set the
            // property, but it has no such effect.
            if (_syncScene && _sceneLoader && scene != changes.end() && actor == _master)
                if (const auto* name = std::get_if<std::string>(&scene->second)) _sceneLoader(*name);
            break;
        }
        case EnvelopeKind::PlayerProperties: {
            Properties changes = DecodeProperties(envelope.Body);
            Properties& own = _present[actor].CustomProperties;
            MergeProperties(own, changes);
            // Keeps the local copy equal to what the room has seen, so that the next Join carries
            // the same properties.
            if (actor == _actor) _localProperties = own;
            if (!_joined) break;
            const Player player = MakePlayer(actor);
            _inRoomTargets.Each([&](IInRoomCallbacks& t) { t.OnPlayerPropertiesUpdate(player, changes); });
            break;
        }
        case EnvelopeKind::Groups: {
            const GroupsBody body = DecodeGroups(envelope.Body);
            Actor& state = _present[actor];
            // Removing comes before adding, so a group named in both lists ends up on. Group 0
            // cannot be removed.
            for (std::uint8_t group : body.Remove)
                if (group != 0) state.Groups[group] = false;
            for (std::uint8_t group : body.Add) state.Groups[group] = true;
            break;
        }
        case EnvelopeKind::MaxPlayers:
            // Limited before the conversion to int, so an oversized number from the stream cannot
            // turn negative: 5000 becomes 1000.
            _maxPlayers = static_cast<int>(std::min<std::uint64_t>(DecodeNumber(envelope.Body), 1000));
            break;
        case EnvelopeKind::Event:
            DeliverEvent(actor, envelope.Body);
            break;
    }
}

// Estimates the relay's clock by assuming that the record was stored halfway through the round
// trip. Sent at 1000, read at 1100 and stored at 51050 gives a round trip of 100 and an offset of
// 51050 - 1050 = 50000.
void RelayRoomClient::AddTimeSample(std::int64_t sentMs, std::int64_t storedMs) {
    const std::int64_t now = NowMs();
    // A send time in the future would give a negative round trip, which would then win as the
    // shortest sample.
    if (sentMs > now) return;
    const std::int64_t roundTrip = now - sentMs;
    _timeSamples.emplace_back(roundTrip, storedMs - (sentMs + now) / 2);
    if (_timeSamples.size() > TimeSamplesKept) _timeSamples.pop_front();
    // Pairs compare by round trip first, so the offset comes from the quickest of the last 16
    // samples, where a delay on one leg can distort it least.
    _serverOffsetMs = std::min_element(_timeSamples.begin(), _timeSamples.end())->second;
    _roundTrip = static_cast<int>(roundTrip);
}

void RelayRoomClient::DeliverEvent(int sender, const std::vector<std::uint8_t>& bytes) {
    // Decoded before the joined test, so a malformed body is refused by Read in either case.
    const EventBody body = DecodeEvent(bytes);
    if (!_joined) return;
    // Applies the sender's choice of receivers and this client's own groups. The master is the one
    // known at this point of the stream, so an event for the master follows the switches recorded
    // before it.
    if (!Reaches(body.Receivers, sender, _actor, _master) || !_present[_actor].Groups[body.InterestGroup]) return;
    EventData event;
    event.Code = body.Code;
    event.Sender = sender;
    try {
        event.CustomData = _registry.Decode(body.Content);
    } catch (const PayloadError& error) {
        // Content that cannot be decoded, such as a type not registered here, costs this event
        // only; the sender stays in good standing.
        Log::Warning("relay: event " + std::to_string(body.Code) + " of actor " + std::to_string(sender) +
                     " dropped: " + error.what());
        return;
    }
    _eventTargets.Each([&](IOnEventCallback& t) { t.OnEvent(event); });
}

// Only the address of a target is kept, so a target must be removed before it is destroyed.
void RelayRoomClient::AddCallbackTarget(IOnEventCallback& target) { _eventTargets.Add(target); }
void RelayRoomClient::RemoveCallbackTarget(IOnEventCallback& target) { _eventTargets.Remove(target); }
void RelayRoomClient::AddConnectionTarget(IConnectionCallbacks& target) { _connectionTargets.Add(target); }
void RelayRoomClient::RemoveConnectionTarget(IConnectionCallbacks& target) { _connectionTargets.Remove(target); }
void RelayRoomClient::AddMatchmakingTarget(IMatchmakingCallbacks& target) { _matchmakingTargets.Add(target); }
void RelayRoomClient::RemoveMatchmakingTarget(IMatchmakingCallbacks& target) { _matchmakingTargets.Remove(target); }
void RelayRoomClient::AddInRoomTarget(IInRoomCallbacks& target) { _inRoomTargets.Add(target); }
void RelayRoomClient::RemoveInRoomTarget(IInRoomCallbacks& target) { _inRoomTargets.Remove(target); }

}  // namespace Platform::Relay
