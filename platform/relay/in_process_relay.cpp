/*
 * Serves relay backends from servers, rooms and records held in memory by one InProcessRelay. A
 * backend connects to a region, opens a room there, appends records to that room's order and takes
 * them out at its own read position, so backends in one room see the same records in the same
 * sequence. Entry and publish calls look the server up again by region name, so a change of
 * reachability takes effect at the next call. They need a successful Connect first, and Publish
 * and Take also need OpenRoom. The relay's own methods change or inspect the same state directly,
 * without a connection.
 */
#include "platform/relay/in_process_relay.h"

#include <algorithm>
#include <cmath>

namespace Platform::Relay {

class InProcessBackend final : public IRelayBackend {
public:
    explicit InProcessBackend(InProcessRelay& relay) : _relay(relay) {}

    std::vector<std::string> RegionCodes() const override {
        std::vector<std::string> codes;
        for (const auto& [code, server] : _relay._servers) codes.push_back(code);
        return codes;
    }

    std::optional<int> Ping(const std::string& region) override {
        const InProcessRelay::Server* server = _relay.Find(region);
        if (server == nullptr || !server->Reachable) return std::nullopt;
        return server->Ping;
    }

    // The servers live on the main thread: the answer is read now and handed over.
    std::function<std::optional<int>()> Pinger(const std::string& region) const override {
        const InProcessRelay::Server* server = _relay.Find(region);
        std::optional<int> ping;
        if (server != nullptr && server->Reachable) ping = server->Ping;
        // The function holds only the copied value, so it can run on another thread without
        // touching the relay. A later SetPing or SetReachable does not change its answer.
        return [ping] { return ping; };
    }

    bool Connect(const std::string& region, std::string& error) override {
        const InProcessRelay::Server* server = _relay.Find(region);
        // Both results are cleared first, so that a failed connect does not report the answer or
        // refusal of an earlier one.
        _answer.reset();
        _refused = false;
        if (server == nullptr || !server->Reachable) {
            error = "no answer";
            return false;
        }
        // With both a refusal and an answer set, the refusal wins. The flag lets the caller tell
        // it from a server that did not answer, since both return false.
        if (server->AuthenticationRefusal) {
            error = *server->AuthenticationRefusal;
            _refused = true;
            return false;
        }
        _answer = server->AuthenticationAnswer;
        _region = region;
        return true;
    }

    std::optional<std::map<std::string, std::string>> AuthenticationAnswer() const override { return _answer; }
    bool AuthenticationRefused() const override { return _refused; }

    void Disconnect() override {
        CloseRoom();
        _region.clear();
    }

    // An empty region means there is no connection, which does not count as lost.
    bool Lost() const override {
        const InProcessRelay::Server* server = _relay.Find(_region);
        return !_region.empty() && (server == nullptr || !server->Reachable);
    }

    EntryStatus ReadEntry(const std::string& room, std::string& text, std::uint64_t& revision) override {
        InProcessRelay::Server* server = Reachable();
        if (server == nullptr) return EntryStatus::Failed;
        const auto found = server->Rooms.find(room);
        // OpenRoom can make a room that has no entry yet, so such a room reads as Missing, like
        // one that does not exist. The outputs are written only on Ok.
        if (found == server->Rooms.end() || !found->second.HasEntry) return EntryStatus::Missing;
        text = found->second.Entry;
        revision = found->second.Revision;
        return EntryStatus::Ok;
    }

    // Writes only if the caller's knowledge is current: revision 0 means create and needs a room
    // without an entry, while another value must equal the stored revision. If two writers both
    // read revision 5, the first write stores 6 and the second, still passing 5, gets Conflict.
    EntryStatus WriteEntry(const std::string& room, const std::string& text, std::uint64_t revision) override {
        InProcessRelay::Server* server = Reachable();
        if (server == nullptr) return EntryStatus::Failed;
        const auto existing = server->Rooms.find(room);
        // Tested before the room is made below, so a failing create leaves no empty room behind. A
        // create for a room that already has an entry does not use up the count and ends in
        // Conflict.
        if (revision == 0 && server->FailingCreates > 0 && (existing == server->Rooms.end() || !existing->second.HasEntry)) {
            --server->FailingCreates;
            return EntryStatus::Failed;
        }
        InProcessRelay::Room& entry = server->Rooms[room];
        if (revision == 0 ? entry.HasEntry : (!entry.HasEntry || entry.Revision != revision)) return EntryStatus::Conflict;
        entry.HasEntry = true;
        entry.Entry = text;
        // The counter is shared by the whole relay and its first value is 1, so a written entry
        // never has revision 0. A room deleted and made again gets a new number, and a write based
        // on the old one conflicts.
        entry.Revision = ++_relay._revisions;
        return EntryStatus::Ok;
    }

    void DeleteRoom(const std::string& room) override {
        // Backends that have the room open keep its order alive through their shared pointer and
        // can still take the records they have not read.
        if (InProcessRelay::Server* server = Reachable()) server->Rooms.erase(room);
    }

    bool OpenRoom(const std::string& room, std::string& error) override {
        InProcessRelay::Server* server = Reachable();
        if (server == nullptr) {
            error = "no answer";
            return false;
        }
        auto& order = server->Rooms[room].Records;
        // The first to open the room makes the order and later ones share it. Each starts reading
        // at 0, so a late joiner gets the records from the beginning.
        if (!order) order = std::make_shared<InProcessRelay::Order>();
        _room = room;
        _order = order;
        _read = 0;
        return true;
    }

    // Leaves the region set, so the backend stays connected and can open another room.
    void CloseRoom() override {
        _lastPublished = 0;
        _room.clear();
        _order.reset();
        _read = 0;
    }

    bool Publish(int actor, std::span<const std::uint8_t> bytes) override {
        InProcessRelay::Server* server = Reachable();
        if (server == nullptr || !_order) return false;
        // The order is compared by pointer because a room deleted and opened again under the same
        // name has a new one, and an old member's record must not land there.
        const auto found = server->Rooms.find(_room);
        // A room deleted while in use stores nothing more.
        if (found == server->Rooms.end() || found->second.Records != _order) return false;
        // The clock's seconds become whole milliseconds, so 1.25 is stored as 1250. Sequence
        // numbers start at 1 and equal the size after the append, which is what LastPublished then
        // returns.
        _order->Records.push_back(StoredRecord{actor, std::vector<std::uint8_t>(bytes.begin(), bytes.end()),
                                               std::llround(_relay._clock.Now() * 1000.0), _order->Records.size() + 1});
        _lastPublished = _order->Records.size();
        return true;
    }

    std::uint64_t LastPublished() const override { return _lastPublished; }

    // Appends to out without clearing it. With 5 records and a read position of 3, it adds the
    // fourth and fifth, and the next call adds nothing until more are published. The backend's own
    // records are included.
    void Take(std::vector<StoredRecord>& out) override {
        if (!_order) return;
        for (; _read < _order->Records.size(); ++_read) out.push_back(_order->Records[_read]);
    }

private:
    InProcessRelay::Server* Reachable() {
        InProcessRelay::Server* server = _relay.Find(_region);
        return server != nullptr && server->Reachable ? server : nullptr;
    }

    InProcessRelay& _relay;
    std::string _region;
    std::optional<std::map<std::string, std::string>> _answer;
    bool _refused = false;
    std::string _room;
    std::shared_ptr<InProcessRelay::Order> _order;
    std::size_t _read = 0;
    std::uint64_t _lastPublished = 0;
};

InProcessRelay::InProcessRelay(const IClock& clock) : _clock(clock) {}
InProcessRelay::~InProcessRelay() = default;

// Adding a code that already exists changes only its ping and keeps its rooms and settings.
void InProcessRelay::AddServer(const std::string& code, int pingMs) { _servers[code].Ping = pingMs; }

void InProcessRelay::SetPing(const std::string& code, int pingMs) {
    if (Server* server = Find(code)) server->Ping = pingMs;
}

void InProcessRelay::SetReachable(const std::string& code, bool reachable) {
    if (Server* server = Find(code)) server->Reachable = reachable;
}

void InProcessRelay::SetAuthenticationAnswer(const std::string& code, std::map<std::string, std::string> answer) {
    if (Server* server = Find(code)) server->AuthenticationAnswer = std::move(answer);
}

void InProcessRelay::SetAuthenticationRefusal(const std::string& code, std::string message) {
    if (Server* server = Find(code)) server->AuthenticationRefusal = std::move(message);
}

void InProcessRelay::FailCreates(const std::string& code, int count) {
    // Replaces what is left of an earlier count instead of adding to it; a negative count becomes
    // 0.
    if (Server* server = Find(code)) server->FailingCreates = std::max(0, count);
}

std::unique_ptr<IRelayBackend> InProcessRelay::NewBackend() { return std::make_unique<InProcessBackend>(*this); }

std::unique_ptr<RelayRoomClient> InProcessRelay::NewClient(RelayClientOptions options, RelaySettings settings) {
    return std::make_unique<RelayRoomClient>(NewBackend(), _clock, std::move(settings), options);
}

InProcessRelay::Server* InProcessRelay::Find(const std::string& code) {
    const auto found = _servers.find(code);
    return found == _servers.end() ? nullptr : &found->second;
}

const InProcessRelay::Server* InProcessRelay::Find(const std::string& code) const {
    const auto found = _servers.find(code);
    return found == _servers.end() ? nullptr : &found->second;
}

// Also true for a room that was opened but has no entry.
bool InProcessRelay::HasRoom(const std::string& code, const std::string& room) const {
    const Server* server = Find(code);
    return server != nullptr && server->Rooms.count(room) != 0;
}

std::string InProcessRelay::EntryText(const std::string& code, const std::string& room) const {
    const Server* server = Find(code);
    if (server == nullptr) return {};
    const auto found = server->Rooms.find(room);
    return found == server->Rooms.end() ? std::string() : found->second.Entry;
}

// Skips the revision check and the failing creates. The new revision makes a write based on an
// earlier read end in Conflict.
void InProcessRelay::PutEntryText(const std::string& code, const std::string& room, const std::string& text) {
    Server* server = Find(code);
    if (server == nullptr) return;
    Room& entry = server->Rooms[room];
    entry.HasEntry = true;
    entry.Entry = text;
    entry.Revision = ++_revisions;
}

// Needs a room that has been opened, since only OpenRoom makes an order. The bytes and the actor
// are stored unchecked, and the record takes the next sequence number like a published one.
bool InProcessRelay::PublishRaw(const std::string& code, const std::string& room, int subjectActor,
                                std::span<const std::uint8_t> bytes) {
    Server* server = Find(code);
    if (server == nullptr) return false;
    const auto found = server->Rooms.find(room);
    if (found == server->Rooms.end() || !found->second.Records) return false;
    auto& records = found->second.Records->Records;
    records.push_back(StoredRecord{subjectActor, std::vector<std::uint8_t>(bytes.begin(), bytes.end()),
                                   std::llround(_clock.Now() * 1000.0), records.size() + 1});
    return true;
}

std::vector<StoredRecord> InProcessRelay::Records(const std::string& code, const std::string& room) const {
    const Server* server = Find(code);
    if (server == nullptr) return {};
    const auto found = server->Rooms.find(room);
    if (found == server->Rooms.end() || !found->second.Records) return {};
    // A copy, so records published later do not appear in it.
    return found->second.Records->Records;
}

}  // namespace Platform::Relay
