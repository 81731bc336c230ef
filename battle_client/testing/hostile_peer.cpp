#include "battle_client/testing/hostile_peer.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <stdexcept>
#include <thread>

#include "battle_client/network/custom_photon_types_provider.h"
#include "platform/relay/envelope.h"
#include "platform/relay/relay_room_client.h"
#include "platform/relay/room_entry.h"
#include "platform/relay/room_records.h"

namespace ORV::Battle::Controllers::Testing {

using namespace Platform::Relay;

namespace {

// What the raw envelopes carry: an event of a code that means nothing, to every client.
constexpr std::uint8_t RawEventCode = 200;

}  // namespace

HostilePeer::HostilePeer(std::unique_ptr<RelayRoomClient> client, std::unique_ptr<IRelayBackend> raw, std::string region,
                         std::string room)
    : _client(std::move(client)),
      _raw(std::move(raw)),
      _region(std::move(region)),
      _room(std::move(room)),
      _key(SigningKey::Generate()) {
    CustomPhotonTypesProvider::Register(*_client);
}

HostilePeer::~HostilePeer() = default;

void HostilePeer::Join() {
    _client->SetUserId(UserId);
    if (!_client->ConnectToRegion(_region)) throw std::runtime_error("hostile peer: no region " + _region);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    auto wait = [&](auto done, const char* what) {
        while (!done()) {
            _client->Service();
            if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error(std::string("hostile peer: ") + what);
            std::this_thread::yield();
        }
    };
    wait([&] { return _client->IsConnected(); }, "no connection");
    std::string error;
    if (!_raw->Connect(_region, error)) throw std::runtime_error("hostile peer: " + error);
    // The room managers closed the room at its seats; the entry is anyone's to write, so the
    // peer lifts the limit to get in.
    std::string text;
    std::uint64_t revision = 0;
    if (_raw->ReadEntry(_room, text, revision) == EntryStatus::Ok) {
        if (auto entry = DecodeRoomEntry(text, error)) {
            entry->MaxPlayers = 0;
            _raw->WriteEntry(_room, EncodeRoomEntry(*entry), revision);
        }
    }
    _client->JoinOrCreateRoom(_room, RoomOptions{0, true});
    wait([&] { return _client->InRoom(); }, "the room was not joined");
    if (!_raw->OpenRoom(_room, error)) throw std::runtime_error("hostile peer: " + error);
}

int HostilePeer::Actor() const { return _client->LocalActorNumber(); }

void HostilePeer::Raise(std::uint8_t code, const std::any& content, ReceiverGroup receivers) {
    _client->RaiseEvent(code, content, RaiseEventOptions{receivers, EventCaching::DoNotCache, 0}, {});
}

void HostilePeer::Flood(std::uint8_t code, const std::any& content, int count) {
    for (int i = 0; i < count; ++i) Raise(code, content, ReceiverGroup::All);
}

void HostilePeer::PublishRaw(int subject, std::uint32_t claimed, const SigningKey& key) {
    Envelope envelope{EnvelopeKind::Event, claimed, ++_sequence,
                      EncodeEvent(EventBody{RawEventCode, ReceiverGroup::All, 0, {}}), {}};
    std::vector<std::uint8_t> bytes = EncodeUnsigned(envelope);
    AppendSignature(bytes, key.Sign(bytes));
    if (!_raw->Publish(subject, bytes)) throw std::runtime_error("hostile peer: the relay did not store a raw envelope");
}

// The relay checks the subject against the claim before any signature, so one key of its own
// serves every forgery.
void HostilePeer::PublishOnSubjectOf(int victim) { PublishRaw(victim, static_cast<std::uint32_t>(Actor()), _key); }
void HostilePeer::ClaimToBe(int victim) { PublishRaw(Actor(), static_cast<std::uint32_t>(victim), _key); }
void HostilePeer::SignAs(int victim) { PublishRaw(victim, static_cast<std::uint32_t>(victim), _key); }

void HostilePeer::TakeRecords() { _raw->Take(_records); }

bool HostilePeer::Replay(int victim) {
    TakeRecords();
    // Only what the victim truly signed, by the key of its join record, is worth replaying.
    std::optional<VerifyingKey> key;
    for (const StoredRecord& record : _records) {
        std::string error;
        const auto decoded = DecodeEnvelope(record.Bytes, error);
        if (record.SubjectActor != victim || !decoded || decoded->Value.Kind != EnvelopeKind::Join) continue;
        try {
            key.emplace(DecodeJoin(decoded->Value.Body).Key);
        } catch (const RecordError&) {
        }
        break;
    }
    if (!key) return false;
    for (auto it = _records.rbegin(); it != _records.rend(); ++it) {
        std::string error;
        const auto decoded = DecodeEnvelope(it->Bytes, error);
        if (it->SubjectActor != victim || !decoded || decoded->Value.Kind != EnvelopeKind::Event ||
            !key->Verify(decoded->Signed, decoded->Value.Sig))
            continue;
        const std::vector<std::uint8_t> bytes = it->Bytes;
        if (!_raw->Publish(victim, bytes)) throw std::runtime_error("hostile peer: the relay did not store a replay");
        return true;
    }
    return false;
}

void HostilePeer::Service() {
    _client->Service();
    TakeRecords();
}

std::uint64_t HostilePeer::LastPublished() const { return std::max(_client->LastPublished(), _raw->LastPublished()); }

}  // namespace ORV::Battle::Controllers::Testing
