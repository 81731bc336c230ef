#pragma once
// The relay in one process: servers named as regions (each with a settable ping), rooms by
// name with their entries and one order of records each. The embedded default, for offline
// play and for tests: every client is a RelayRoomClient as over the network, so the rules of
// the room and the order of the callbacks are the same. Time comes from the injected clock.
// Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/relay/relay_backend.h"
#include "platform/relay/relay_room_client.h"
#include "platform/time/clock.h"

namespace Platform::Relay {

class InProcessRelay {
public:
    explicit InProcessRelay(const IClock& clock);
    ~InProcessRelay();
    InProcessRelay(const InProcessRelay&) = delete;
    InProcessRelay& operator=(const InProcessRelay&) = delete;

    void AddServer(const std::string& code, int pingMs);
    void SetPing(const std::string& code, int pingMs);
    // An unreachable server answers no ping and no connect, and its clients lose it.
    void SetReachable(const std::string& code, bool reachable);
    // A server that checks its clients' credentials answers every connect with the answer, or
    // refuses every connect with the message.
    void SetAuthenticationAnswer(const std::string& code, std::map<std::string, std::string> answer);
    void SetAuthenticationRefusal(const std::string& code, std::string message);
    // A server that fails to store the next `count` new rooms' entries: each of those creates
    // ends in the create's failure, as when the relay loses the write.
    void FailCreates(const std::string& code, int count);

    // Must not outlive the relay.
    std::unique_ptr<IRelayBackend> NewBackend();
    std::unique_ptr<RelayRoomClient> NewClient(RelayClientOptions options = {}, RelaySettings settings = {});

    // What a test or a hostile peer sees and does on a server.
    bool HasRoom(const std::string& code, const std::string& room) const;
    std::string EntryText(const std::string& code, const std::string& room) const;
    void PutEntryText(const std::string& code, const std::string& room, const std::string& text);
    // Appends raw bytes to a room's order on an actor's subject; false without that order.
    bool PublishRaw(const std::string& code, const std::string& room, int subjectActor,
                    std::span<const std::uint8_t> bytes);
    std::vector<StoredRecord> Records(const std::string& code, const std::string& room) const;

private:
    friend class InProcessBackend;
    struct Order {
        std::vector<StoredRecord> Records;
    };
    struct Room {
        bool HasEntry = false;
        std::string Entry;
        std::uint64_t Revision = 0;
        std::shared_ptr<Order> Records;
    };
    struct Server {
        int Ping = 0;
        bool Reachable = true;
        std::optional<std::map<std::string, std::string>> AuthenticationAnswer;
        std::optional<std::string> AuthenticationRefusal;
        int FailingCreates = 0;
        std::map<std::string, Room> Rooms;
    };
    Server* Find(const std::string& code);
    const Server* Find(const std::string& code) const;

    const IClock& _clock;
    std::map<std::string, Server> _servers;
    std::uint64_t _revisions = 0;
};

}  // namespace Platform::Relay
