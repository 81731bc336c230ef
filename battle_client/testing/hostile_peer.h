#pragma once
// Test helper: a peer in a battle's relay room that no seat plays. It joins as a real actor
// (relay user id "hostile"), raising room events through its own relay client, and it publishes
// raw envelopes onto the room's subjects: another actor's subject, another claimed actor, a bad
// signature, a stored envelope of another actor again. Every client must refuse each of them
// with one warning and change nothing. The rig steps it with its clients (SessionRig::AddPeer).

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle_client/testing/session_rig.h"
#include "platform/relay/raise_event_options.h"
#include "platform/relay/relay_backend.h"
#include "platform/relay/signing_key.h"

namespace Platform::Relay {
class RelayRoomClient;
}

namespace ORV::Battle::Controllers::Testing {

class HostilePeer final : public IRigPeer {
public:
    static constexpr const char* UserId = "hostile";

    // The client joins the room as an actor; the raw backend reads and writes its order.
    HostilePeer(std::unique_ptr<Platform::Relay::RelayRoomClient> client, std::unique_ptr<Platform::Relay::IRelayBackend> raw,
                std::string region, std::string room);
    ~HostilePeer() override;
    HostilePeer(const HostilePeer&) = delete;
    HostilePeer& operator=(const HostilePeer&) = delete;

    // Connects and joins (throws std::runtime_error when the relay does not let it in).
    void Join();
    int Actor() const;
    Platform::Relay::RelayRoomClient& Client() { return *_client; }

    // As the actor it is: a room event with a registered payload type, or `count` of them at once.
    void Raise(std::uint8_t code, const std::any& content, Platform::Relay::ReceiverGroup receivers);
    void Flood(std::uint8_t code, const std::any& content, int count);

    // Raw envelopes of an event (code, no content) to every client.
    // Its own signed envelope, published on the victim's subject.
    void PublishOnSubjectOf(int victim);
    // An envelope that claims to be the victim's, on its own subject.
    void ClaimToBe(int victim);
    // The victim's claim on the victim's subject, signed with a key of its own.
    void SignAs(int victim);
    // The victim's last stored event envelope, published again as it was; false when the
    // victim has stored none yet.
    bool Replay(int victim);

    void Service() override;
    std::uint64_t LastPublished() const override;

private:
    void PublishRaw(int subject, std::uint32_t claimed, const Platform::Relay::SigningKey& key);
    void TakeRecords();

    std::unique_ptr<Platform::Relay::RelayRoomClient> _client;
    std::unique_ptr<Platform::Relay::IRelayBackend> _raw;
    std::string _region;
    std::string _room;
    Platform::Relay::SigningKey _key;
    std::uint64_t _sequence = 1u << 30;  // above anything an honest actor reaches in a test
    std::vector<Platform::Relay::StoredRecord> _records;
};

}  // namespace ORV::Battle::Controllers::Testing
