#pragma once
// What a relay room client needs of its transport: regions and their pings, one connection,
// room entries changed by compare-and-set, and one room's total order of records, read from
// its first record. The in-process relay and the NATS relay fill it; the client above holds
// every rule of the room, so both behave alike. Main thread, except where a method says.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Platform::Relay {

// One record of a room's order as the relay stored it.
struct StoredRecord {
    int SubjectActor = 0;  // the actor whose subject it was published on
    std::vector<std::uint8_t> Bytes;
    std::int64_t TimestampMs = 0;  // the relay's clock when it was stored
    std::uint64_t Position = 0;    // its place in the room's order, counting from 1
};

enum class EntryStatus { Ok, Missing, Conflict, Failed };

class IRelayBackend {
public:
    virtual ~IRelayBackend() = default;

    virtual std::vector<std::string> RegionCodes() const = 0;
    // The round trip to a region in ms; nullopt when it does not answer within the time-out.
    virtual std::optional<int> Ping(const std::string& region) = 0;
    // The same measurement as a task that shares nothing with the backend, run on another
    // thread so that a slow region does not hold the frame.
    virtual std::function<std::optional<int>()> Pinger(const std::string& region) const = 0;
    virtual bool Connect(const std::string& region, std::string& error) = 0;
    // After a Connect: the server's answer to the credentials it checked (nullopt when it checked
    // none), and whether a failed Connect was the server refusing them.
    virtual std::optional<std::map<std::string, std::string>> AuthenticationAnswer() const = 0;
    virtual bool AuthenticationRefused() const = 0;
    virtual void Disconnect() = 0;
    // True once the connection broke without Disconnect.
    virtual bool Lost() const = 0;

    virtual EntryStatus ReadEntry(const std::string& room, std::string& text, std::uint64_t& revision) = 0;
    // Revision 0 creates the entry; Conflict when it exists or moved past the revision.
    virtual EntryStatus WriteEntry(const std::string& room, const std::string& text, std::uint64_t revision) = 0;
    // Removes the room's entry and its order.
    virtual void DeleteRoom(const std::string& room) = 0;

    // Makes the room's order when missing and starts reading it from its first record.
    virtual bool OpenRoom(const std::string& room, std::string& error) = 0;
    virtual void CloseRoom() = 0;
    // Appends to the open room's order on the actor's subject; false when not stored.
    virtual bool Publish(int actor, std::span<const std::uint8_t> bytes) = 0;
    // Moves the records read since the last call into out, in order.
    virtual void Take(std::vector<StoredRecord>& out) = 0;
    // The position in the room's order of the last record this backend stored; 0 before any.
    virtual std::uint64_t LastPublished() const = 0;
};

}  // namespace Platform::Relay
