/*
 * Carries relay rooms over NATS: each room has an entry in a shared key-value bucket, written with
 * revision checks, and a JetStream stream of its own that stores its events. Connect must succeed
 * before entries or rooms can be used, and OpenRoom before Publish. Incoming messages arrive on a
 * thread of the NATS library, which puts them raw into a locked inbox; Take moves them out on the
 * caller's thread. A ping uses a connection of its own and none of this state.
 */
#include "platform/relay/nats/nats_relay.h"

#include <nats/nats.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <map>
#include <mutex>

#include "platform/log/log.h"

namespace Platform::Relay {
namespace {

constexpr const char* Bucket = "RELAY_ROOMS";
// The server drops a room's records once they are two hours old. The LL suffix matters: the
// product, 7,200,000,000,000, does not fit in 32 bits.
constexpr std::int64_t StreamMaxAgeNs = 2LL * 3600 * 1'000'000'000;

std::string Status(natsStatus status) { return natsStatus_GetText(status); }

// What the subscription's thread hands to the main thread: raw records under a lock, nothing
// decoded. Shared with the callback so that it outlives a subscription closed under it.
struct Inbox {
    // Guards Records only. Prefix is set before the subscription starts and not changed
    // afterwards, so the callback reads it without the lock.
    std::mutex Mutex;
    std::vector<StoredRecord> Records;
    std::string Prefix;  // the room's subjects, up to the actor
};

// Runs on the library's delivery thread and owns the message it is given. The record is built
// before the lock is taken, so Take waits for no more than a push.
void OnMessage(natsConnection*, natsSubscription*, natsMsg* message, void* closure) {
    // The closure is a heap-allocated shared_ptr made in OpenRoom, not the inbox itself.
    Inbox* inbox = static_cast<std::shared_ptr<Inbox>*>(closure)->get();
    StoredRecord record;
    const char* subject = natsMsg_GetSubject(message);
    const std::string text = subject != nullptr ? subject : "";
    // An actor that the subject does not name as a number is actor 0, which no one is.
    if (text.size() > inbox->Prefix.size() && text.compare(0, inbox->Prefix.size(), inbox->Prefix) == 0) {
        const std::string actor = text.substr(inbox->Prefix.size());
        char* end = nullptr;
        const long value = std::strtol(actor.c_str(), &end, 10);
        // "12" gives 12. "12.a" stops at the dot and is rejected by the *end test; an empty tail
        // or "-3" fails value > 0. The upper bound keeps the value within an int.
        if (end != nullptr && *end == '\0' && value > 0 && value < (1L << 30)) record.SubjectActor = static_cast<int>(value);
    }
    const char* data = natsMsg_GetData(message);
    const int size = natsMsg_GetDataLength(message);
    // A message without a body is still stored, with empty Bytes, so its position is not lost to
    // the reader.
    if (data != nullptr && size > 0) record.Bytes.assign(data, data + size);
    jsMsgMetaData* meta = nullptr;
    if (natsMsg_GetMetaData(&meta, message) == NATS_OK) {
        // Nanoseconds become milliseconds: 1,500,000,000 gives 1500. The stream sequence below is
        // the same numbering that Publish keeps from its acknowledgement, so LastPublished can be
        // compared with Position.
        record.TimestampMs = meta->Timestamp / 1'000'000;
        record.Position = meta->Sequence.Stream;
        jsMsgMetaData_Destroy(meta);
    }
    // Subject and data point into the message, so it is destroyed only after both have been
    // copied.
    natsMsg_Destroy(message);
    std::lock_guard lock(inbox->Mutex);
    inbox->Records.push_back(std::move(record));
}

// Keeps the status beside the text so that Connect can tell a refusal from silence.
struct OpenFailure {
    natsStatus Code = NATS_OK;
    std::string Text;
};

// Returns a connection that the caller must destroy, or null. A caller that passes failure also
// learns the status and text of a failed attempt to connect.
natsConnection* OpenConnection(const std::string& region, const std::string& address, int timeoutMs,
                               OpenFailure* failure = nullptr) {
    natsOptions* options = nullptr;
    if (natsOptions_Create(&options) != NATS_OK) return nullptr;
    natsOptions_SetURL(options, address.c_str());
    natsOptions_SetTimeout(options, timeoutMs);
    // Without reconnecting, a dropped connection stays dropped, and its status is what Lost reads.
    natsOptions_SetAllowReconnect(options, false);
    natsConnection* connection = nullptr;
    const natsStatus status = natsConnection_Connect(&connection, options);
    natsOptions_Destroy(options);
    if (status != NATS_OK) {
        // The library's last error is kept per thread and often says more than the status, whose
        // text is the fallback.
        const char* last = nats_GetLastError(nullptr);
        const std::string text = last != nullptr && *last != '\0' ? last : Status(status);
        if (failure != nullptr) *failure = OpenFailure{status, text};
        // A server that refuses the login has answered, so the line about no answer would be
        // untrue and is left out.
        const bool refused = status == NATS_CONNECTION_AUTH_FAILED || status == NATS_NOT_PERMITTED;
        if (!refused) Log::Warning("relay: region " + region + " does not answer: " + text);
        return nullptr;
    }
    return connection;
}

// An address with a user or a token ("nats://token@host:port") is checked by its server.
bool HasCredentials(const std::string& address) {
    const std::size_t scheme = address.find("://");
    const std::size_t start = scheme == std::string::npos ? 0 : scheme + 3;
    const std::size_t at = address.find('@', start);
    return at != std::string::npos && address.find('/', start) > at;
}

std::optional<int> PingAddress(const std::string& region, const std::string& address, int timeoutMs) {
    natsConnection* connection = OpenConnection(region, address, timeoutMs);
    if (connection == nullptr) return std::nullopt;
    // The clock starts after the connection is up, so the handshake is not counted; the flush then
    // waits for one round trip to the server.
    const auto start = std::chrono::steady_clock::now();
    const natsStatus status = natsConnection_FlushTimeout(connection, timeoutMs);
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count();
    natsConnection_Destroy(connection);
    if (status != NATS_OK) return std::nullopt;
    // Rounds to the nearest millisecond: 1499 microseconds give 1, and 1500 give 2.
    return static_cast<int>((micros + 500) / 1000);
}

// The subscription's last callback has run: its share of the inbox goes.
void OnComplete(void* closure) { delete static_cast<std::shared_ptr<Inbox>*>(closure); }

class NatsBackend final : public IRelayBackend {
public:
    NatsBackend(const RelaySettings& settings, NatsRelayOptions options) : _regions(settings.Regions), _options(options) {}
    ~NatsBackend() override { Disconnect(); }

    std::vector<std::string> RegionCodes() const override {
        // The regions lie in a std::map, so the codes come out sorted.
        std::vector<std::string> codes;
        for (const auto& [code, address] : _regions) codes.push_back(code);
        return codes;
    }

    // Blocks the calling thread while it connects and waits for the reply; Pinger hands out the
    // same work to be run elsewhere.
    std::optional<int> Ping(const std::string& region) override { return Pinger(region)(); }

    std::function<std::optional<int>()> Pinger(const std::string& region) const override {
        const auto found = _regions.find(region);
        if (found == _regions.end()) return [] { return std::optional<int>(); };
        // Captures copies and not this, so the function can run on another thread or after the
        // backend is gone. An unknown region gets a function that returns no value.
        return [region, address = found->second, timeout = _options.ConnectTimeoutMs] {
            return PingAddress(region, address, timeout);
        };
    }

    // Starts by dropping the former connection and room, so a failed call leaves the backend
    // disconnected rather than on its old region.
    bool Connect(const std::string& region, std::string& error) override {
        Disconnect();
        _answer.reset();
        _refused = false;
        const auto found = _regions.find(region);
        OpenFailure failure;
        if (found != _regions.end())
            _connection = OpenConnection(region, found->second, _options.ConnectTimeoutMs, &failure);
        if (_connection == nullptr) {
            // An unknown region never tries to connect, so the failure code is still NATS_OK and
            // it counts as no answer, not as a refusal.
            _refused = failure.Code == NATS_CONNECTION_AUTH_FAILED || failure.Code == NATS_NOT_PERMITTED;
            error = _refused ? failure.Text : "no answer from " + (found != _regions.end() ? found->second : region);
            return false;
        }
        // Dereferencing found is valid here, because the connection is non-null only for a known
        // region. An address without credentials leaves the answer empty.
        if (HasCredentials(found->second)) {
            char id[128] = {};
            natsConnection_GetConnectedServerId(_connection, id, sizeof(id));
            _answer = std::map<std::string, std::string>{{"Region", region}, {"ServerId", id}};
        }
        jsOptions options;
        jsOptions_Init(&options);
        options.Wait = _options.RequestTimeoutMs;
        natsStatus status = natsConnection_JetStream(&_js, _connection, &options);
        if (status == NATS_OK) status = js_KeyValue(&_kv, _js, Bucket);
        // The first client of a region finds no bucket and creates it; later ones open it above.
        if (status == NATS_NOT_FOUND) {
            kvConfig config;
            kvConfig_Init(&config);
            config.Bucket = Bucket;
            // Only the latest value of each key is kept.
            config.History = 1;
            status = js_CreateKeyValue(&_kv, _js, &config);
            // Another client of the region may have made it in the meantime.
            if (status != NATS_OK) status = js_KeyValue(&_kv, _js, Bucket);
        }
        if (status != NATS_OK) {
            error = "no JetStream: " + Status(status);
            Disconnect();
            return false;
        }
        return true;
    }

    // Goes from the subscription down to the connection, since each handle rests on the next. The
    // null checks and resets let Connect and the destructor call it in any state.
    void Disconnect() override {
        CloseRoom();
        if (_kv != nullptr) kvStore_Destroy(_kv);
        if (_js != nullptr) jsCtx_Destroy(_js);
        if (_connection != nullptr) {
            natsConnection_Close(_connection);
            natsConnection_Destroy(_connection);
        }
        _kv = nullptr;
        _js = nullptr;
        _connection = nullptr;
    }

    std::optional<std::map<std::string, std::string>> AuthenticationAnswer() const override { return _answer; }
    bool AuthenticationRefused() const override { return _refused; }

    // Polled rather than told by a callback, which could come after this backend is gone.
    bool Lost() const override {
        // No connection is not a lost one: after Disconnect this is false.
        return _connection != nullptr && natsConnection_Status(_connection) != NATS_CONN_STATUS_CONNECTED;
    }

    // Sets text and revision only on Ok. The revision is what WriteEntry needs to replace this
    // very version of the entry.
    EntryStatus ReadEntry(const std::string& room, std::string& text, std::uint64_t& revision) override {
        if (_kv == nullptr) return EntryStatus::Failed;
        kvEntry* entry = nullptr;
        const natsStatus status = kvStore_Get(&entry, _kv, RoomKey(room).c_str());
        if (status == NATS_NOT_FOUND) return EntryStatus::Missing;
        if (status != NATS_OK) return EntryStatus::Failed;
        const void* value = kvEntry_Value(entry);
        // The value belongs to the entry and has a length rather than a terminator, so it is
        // copied by length before the entry is destroyed.
        text.assign(static_cast<const char*>(value), static_cast<std::size_t>(kvEntry_ValueLen(entry)));
        revision = kvEntry_Revision(entry);
        kvEntry_Destroy(entry);
        return EntryStatus::Ok;
    }

    EntryStatus WriteEntry(const std::string& room, const std::string& text, std::uint64_t revision) override {
        if (_kv == nullptr) return EntryStatus::Failed;
        std::uint64_t written = 0;
        const std::string key = RoomKey(room);
        // Revision 0 means that the entry must not exist yet; any other must still be the current
        // one. If two clients both read revision 5, the first update succeeds and the second,
        // still naming 5, gets Conflict and has to read again.
        const natsStatus status =
            revision == 0 ? kvStore_Create(&written, _kv, key.c_str(), text.data(), static_cast<int>(text.size()))
                          : kvStore_Update(&written, _kv, key.c_str(), text.data(), static_cast<int>(text.size()), revision);
        if (status == NATS_OK) return EntryStatus::Ok;
        // The server refuses a stale revision with an error of its own; anything else is the line.
        if (status == NATS_ERR && !Lost()) return EntryStatus::Conflict;
        return EntryStatus::Failed;
    }

    void DeleteRoom(const std::string& room) override {
        if (_kv == nullptr) return;
        const std::string key = RoomKey(room);
        // Neither this result nor that of the stream's deletion is checked, so a room that is
        // already gone raises no error.
        kvStore_Purge(_kv, key.c_str(), nullptr);
        jsErrCode code = static_cast<jsErrCode>(0);
        js_DeleteStream(_js, ("ROOM_" + key).c_str(), nullptr, &code);
    }

    bool OpenRoom(const std::string& room, std::string& error) override {
        CloseRoom();
        if (_js == nullptr) {
            error = "not connected";
            return false;
        }
        const std::string key = RoomKey(room);
        _stream = "ROOM_" + key;
        // Room "ab" has key 6162, stream ROOM_6162 and subjects relay.room.6162.<actor>. The
        // trailing dot makes the prefix end where the actor number begins, which OnMessage relies
        // on.
        _subjects = "relay.room." + key + ".";
        const std::string wildcard = _subjects + ">";
        const char* subjects[] = {wildcard.c_str()};
        jsStreamConfig config;
        jsStreamConfig_Init(&config);
        config.Name = _stream.c_str();
        config.Subjects = subjects;
        config.SubjectsLen = 1;
        config.MaxAge = StreamMaxAgeNs;
        config.Storage = js_FileStorage;
        jsErrCode code = static_cast<jsErrCode>(0);
        // JetStream accepts a request for a stream that already exists with the same
        // configuration, so each client can make this call without knowing whether it is the
        // first.
        natsStatus status = js_AddStream(nullptr, _js, &config, nullptr, &code);
        if (status != NATS_OK) {
            error = "no stream: " + Status(status) + " (" + std::to_string(static_cast<int>(code)) + ")";
            return false;
        }
        _inbox = std::make_shared<Inbox>();
        // Must be set before subscribing, as the callback may run before js_Subscribe returns.
        _inbox->Prefix = _subjects;
        jsSubOptions subscribe;
        jsSubOptions_Init(&subscribe);
        subscribe.Stream = _stream.c_str();
        // An ordered consumer gives the records in stream order, and delivering all of them lets a
        // late client read the room from its oldest kept record.
        subscribe.Ordered = true;
        subscribe.Config.DeliverPolicy = js_DeliverAll;
        // The closure is a raw pointer, so the callback side gets a shared_ptr of its own on the
        // heap. OnComplete deletes it, and the inbox lives until both sides have let go.
        auto* share = new std::shared_ptr<Inbox>(_inbox);
        status = js_Subscribe(&_subscription, _js, wildcard.c_str(), OnMessage, share, nullptr, &subscribe, &code);
        if (status == NATS_OK) status = natsSubscription_SetOnCompleteCB(_subscription, OnComplete, share);
        if (status != NATS_OK) {
            error = "no consumer: " + Status(status);
            if (_subscription != nullptr) natsSubscription_Destroy(_subscription);
            _subscription = nullptr;
            _inbox.reset();
            return false;
        }
        return true;
    }

    void CloseRoom() override {
        // Sequence numbers belong to one stream, so the last one means nothing in the next room.
        _lastPublished = 0;
        if (_subscription != nullptr) {
            // A callback running on the delivery thread keeps its share of the inbox.
            natsSubscription_Unsubscribe(_subscription);
            natsSubscription_Destroy(_subscription);
            _subscription = nullptr;
        }
        // Records that Take has not yet collected are given up with the room.
        _inbox.reset();
        // An empty stream name is what makes Publish refuse while no room is open.
        _stream.clear();
        _subjects.clear();
    }

    // Returns true only when the server has acknowledged the record as stored.
    bool Publish(int actor, std::span<const std::uint8_t> bytes) override {
        if (_js == nullptr || _stream.empty()) return false;
        const std::string subject = _subjects + std::to_string(actor);
        jsPubOptions options;
        jsPubOptions_Init(&options);
        // The server rejects the record if the subject would land in a stream other than this
        // room's.
        options.ExpectStream = _stream.c_str();
        // Applies to each attempt, so the call can block for the product of both options: 3
        // attempts of 2000 ms take up to 6 seconds.
        options.MaxWait = _options.RequestTimeoutMs;
        for (int attempt = 0; attempt < _options.PublishAttempts; ++attempt) {
            jsErrCode code = static_cast<jsErrCode>(0);
            jsPubAck* ack = nullptr;
            const natsStatus status =
                js_Publish(&ack, _js, subject.c_str(), bytes.data(), static_cast<int>(bytes.size()), &options, &code);
            if (status == NATS_OK && ack != nullptr) _lastPublished = ack->Sequence;
            if (ack != nullptr) jsPubAck_Destroy(ack);
            if (status == NATS_OK) return true;
            Log::Warning("relay: publish on " + subject + " not acknowledged: " + Status(status));
            // Only a timeout is tried again; any other status ends the call at once.
            if (status != NATS_TIMEOUT) return false;
        }
        return false;
    }

    std::uint64_t LastPublished() const override { return _lastPublished; }

    // Appends to out without clearing it and does not wait for new records. With no room open, out
    // stays as it was.
    void Take(std::vector<StoredRecord>& out) override {
        if (!_inbox) return;
        std::lock_guard lock(_inbox->Mutex);
        for (StoredRecord& record : _inbox->Records) out.push_back(std::move(record));
        // Moving leaves emptied records behind, so they are cleared under the same lock; otherwise
        // the next call would hand them out again.
        _inbox->Records.clear();
    }

private:
    std::map<std::string, std::string> _regions;
    NatsRelayOptions _options;
    natsConnection* _connection = nullptr;
    jsCtx* _js = nullptr;
    kvStore* _kv = nullptr;
    natsSubscription* _subscription = nullptr;
    std::shared_ptr<Inbox> _inbox;
    std::string _stream;
    std::string _subjects;
    std::optional<std::map<std::string, std::string>> _answer;
    bool _refused = false;
    // 0 means that nothing has been published in this room, as stream sequences start at 1.
    std::uint64_t _lastPublished = 0;
};

}  // namespace

// Writes each byte as two hex digits, so that dots, spaces or wildcards in a room name cannot
// split or widen a subject: "a.b" becomes 612e62.
std::string RoomKey(const std::string& room) {
    static const char* digits = "0123456789abcdef";
    std::string key;
    // Unsigned, because a byte above 127 in a signed char would give a negative index.
    for (unsigned char c : room) {
        key.push_back(digits[c >> 4]);
        key.push_back(digits[c & 15]);
    }
    // An empty key would leave an empty token in the subject, which NATS does not accept.
    return key.empty() ? std::string("00") : key;
}

std::unique_ptr<IRelayBackend> MakeNatsBackend(const RelaySettings& settings, NatsRelayOptions options) {
    return std::make_unique<NatsBackend>(settings, options);
}

std::unique_ptr<RelayRoomClient> MakeNatsRelayClient(RelaySettings settings, const IClock& clock,
                                                     RelayClientOptions options, NatsRelayOptions nats) {
    // The backend copies the regions it needs from settings, so it has to be made before settings
    // is moved into the client.
    auto backend = MakeNatsBackend(settings, nats);
    return std::make_unique<RelayRoomClient>(std::move(backend), clock, std::move(settings), options);
}

}  // namespace Platform::Relay
