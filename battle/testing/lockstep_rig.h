#pragma once
// Several clients of one battle in one process: 2 (a duel) or 4 (co-op) clients in one
// InProcessRoom, each with its own container, context, shared state and payload codec, so that
// every message really goes through the bytes. The test plays the master by raising payloads
// from client 0; each client applies what it receives as the battle would. FirstDifference
// names the first field and client whose Shared digest differs from client 0's.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/digest/state_digest.h"
#include "battle/logic/battle_context.h"
#include "battle/logic/testing/battle_fixtures.h"
#include "battle/payloads/payload_registration.h"
#include "platform/di/di_container.h"
#include "platform/relay/in_process_room.h"

namespace ORV::Battle::Testing {

class LockstepRig {
public:
    class Client;

    // clients: 2 or 4 (std::invalid_argument otherwise); all share the room seed. Seat k is
    // player k + 1, Blue for even k, Red for odd, co-op order k / 2.
    LockstepRig(std::size_t clients, std::int32_t seed);
    // One client per seat, client k playing seats[k] (2 seats: a duel, 4: co-op).
    LockstepRig(const std::vector<Logic::BattleSeat>& seats, std::int32_t seed);
    ~LockstepRig();

    std::size_t Size() const { return _clients.size(); }
    Client& At(std::size_t index) { return *_clients[index]; }
    Logic::BattleContext& Context(std::size_t index);
    Payloads::SharedState& State(std::size_t index);

    // Raised to every client, the sender included; delivered by Tick.
    template <class T>
    void Raise(std::size_t from, const std::shared_ptr<T>& payload) {
        RaiseAny(from, T::Code, payload);
    }
    void Tick() { _room.Tick(); }
    // Every client simulates the same frames.
    void AdvanceFrames(std::int32_t frames);

    // What a client received, decoded, after the rig applied it: a part of the battle built
    // on the rig (units, players) takes it from here.
    using Receiver = std::function<void(std::uint8_t code, const std::any& content)>;
    void OnReceived(std::size_t index, Receiver receiver);
    // A digest section of such a part; Digest and FirstDifference write it after the context
    // and the shared state.
    using Section = std::function<void(Digest::StateDigest& digest)>;
    void AddDigestSection(std::size_t index, Section section);

    std::uint64_t Digest(std::size_t index, Digest::DigestScope scope = Digest::DigestScope::Shared) const;
    // Empty when every client's Shared digest equals client 0's.
    std::string FirstDifference() const;

    // Messages refused (PayloadError or a failed Check) per client.
    std::size_t Refused(std::size_t index) const;

private:
    void RaiseAny(std::size_t from, std::uint8_t code, const std::any& content);
    void WriteDigest(Digest::StateDigest& digest, std::size_t index) const;

    ManualBattleClock _clock;
    Platform::Relay::InProcessRoom _room;
    std::vector<std::unique_ptr<Client>> _clients;
};

}  // namespace ORV::Battle::Testing
