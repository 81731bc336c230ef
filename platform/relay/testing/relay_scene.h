#pragma once
// Test helper: several relay clients of one relay, driven frame by frame, each with its
// transcript. A rig supplies the relay (in process or over NATS) and how time passes between
// frames; the conformance table and the fault tests are written once against it.

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/relay/relay_fault_plan.h"
#include "platform/relay/relay_room_client.h"
#include "platform/relay/testing/relay_transcript.h"

namespace Platform::Relay::Testing {

class IRelayRig {
public:
    virtual ~IRelayRig() = default;
    virtual std::unique_ptr<RelayRoomClient> NewClient(RelayClientOptions options) = 0;
    virtual std::string Region() const = 0;
    // After each frame: the in-process rig moves its clock, a networked one waits a little.
    virtual void Pass() = 0;
    // The relay clock's ms now, as the rig sees it (for waits on time).
    virtual std::int64_t NowMs() const = 0;
    // Generous: a wait that reaches it has failed.
    virtual int FrameCeiling() const = 0;
    // A peer outside the clients: raw bytes on an actor's subject of a room, and the room's
    // records as the relay stored them.
    virtual bool PublishRaw(const std::string& room, int subjectActor, std::span<const std::uint8_t> bytes) = 0;
    virtual std::vector<StoredRecord> Records(const std::string& room) = 0;
    // The room's key-value entry as stored; empty when there is none.
    virtual std::string EntryText(const std::string& room) = 0;
};

class RelayScene {
public:
    explicit RelayScene(IRelayRig& rig, const RelayFaultPlan* faults = nullptr);
    ~RelayScene();

    // A client with user id "u<n>" (n counting from 1), connected to the rig's region.
    RelayRoomClient& Add(int disconnectTimeoutMs = RelayRoomClient::DefaultDisconnectTimeoutMs);
    RelayRoomClient& Client(int n) { return *_clients.at(static_cast<std::size_t>(n - 1)); }
    RelayTranscript& Transcript(int n) { return *_transcripts.at(static_cast<std::size_t>(n - 1)); }
    int Count() const { return static_cast<int>(_clients.size()); }

    // A room name of its own per scene, with text that no subject could hold as it is.
    std::string Room(const std::string& base) const;

    void Frame();
    // Runs frames until the test holds; false at the rig's ceiling.
    bool Until(const std::function<bool()>& test);
    // Runs frames for a while of relay time, so that anything late shows.
    void Settle(int ms = 600);
    // JoinOrCreate (limit > 0) or JoinRoom (limit 0), then waits for the joined or failed line.
    bool Join(int n, const std::string& room, int limit, bool create = true);
    // Waits until client n's transcript has the line.
    bool Sees(int n, const std::string& line);

    std::vector<std::vector<std::string>> Transcripts() const;
    IRelayRig& Rig() { return _rig; }

private:
    IRelayRig& _rig;
    const RelayFaultPlan* _faults;
    int _id;
    std::vector<std::unique_ptr<RelayRoomClient>> _clients;
    std::vector<std::unique_ptr<RelayTranscript>> _transcripts;
};

struct ConformanceCase {
    std::string Name;
    std::function<void(RelayScene&)> Script;
    // Every client's callbacks, in order.
    std::vector<std::vector<std::string>> Expected;
};

// The behaviour both relays must show, callback for callback.
std::vector<ConformanceCase> ConformanceCases();

}  // namespace Platform::Relay::Testing
