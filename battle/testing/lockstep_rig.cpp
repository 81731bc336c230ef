/*
 * Plays one battle on several clients and compares the outcomes by digest. A raised payload waits
 * in the room until Tick, then reaches OnEvent on each client, where DispatchPayload finds its
 * type, checks it against the context's limits and calls the matching Apply. The client's
 * receivers run after that, so parts built on the rig see a context and shared state that are
 * already updated. Each digest is written in one fixed order (context, shared state, added
 * sections), which lets FirstDifference compare two clients line by line.
 */
#include "battle/testing/lockstep_rig.h"

#include <stdexcept>

#include "battle/digest/battle_digests.h"
#include "battle/testing/payload_dispatch.h"
#include "platform/log/log.h"

namespace ORV::Battle::Testing {

using namespace ORV::Battle::Payloads;
using Logic::BattleContext;

class LockstepRig::Client final : public Platform::Relay::IOnEventCallback {
public:
    // Seed, mode and seats are the same for every client of a rig and only selfId differs, so the
    // clients start from equal shared digests.
    Client(Platform::Relay::InProcessRelayClient& relay, const Logic::IBattleClock& clock, std::int32_t seed,
           Logic::FightMode mode, std::int32_t selfId, const std::vector<Logic::BattleSeat>& seats)
        : Relay(relay) {
        auto context = std::make_shared<BattleContext>(SampleRules(), clock);
        const auto reason = context->Fill(SampleFill(mode, seed));
        if (!reason.empty()) throw std::logic_error("rig battle: " + reason);
        context->SetSeats(seats, selfId);
        auto state = std::make_shared<SharedState>();
        // Apply finds a player through GetState and skips one it cannot find, so each seat needs
        // its state here before the first message.
        for (const auto& seat : seats) {
            state->States.emplace_back();
            state->States.back().PlayerId = seat.PlayerId;
        }
        // The local shared pointers end with this constructor; the raw Context and State pointers
        // rely on the container to keep both objects alive.
        Container.BindInstance(context);
        Container.BindInstance(state);
        Context = context.get();
        State = state.get();
        RegisterBattlePayloads(Serializer, Relay);
        // Registered last, so that an event can only reach a client whose context, state and
        // serializer are ready.
        Relay.AddCallbackTarget(*this);
    }
    // The rig declares its room before its clients, so the clients are destroyed first and the
    // relay still exists here.
    ~Client() override { Relay.RemoveCallbackTarget(*this); }

    void OnEvent(const Platform::Relay::EventData& event) override {
        const bool taken = DispatchPayload(event, Context->Limits(), [this](const auto& payload) { Apply(payload); });
        // A refused message changes no state and reaches no receiver; only the count shows it.
        if (!taken) {
            ++Refused;
            return;
        }
        for (const auto& receiver : Receivers) receiver(event.Code, event.CustomData);
    }

    // Fallback for payloads without an overload below: they change nothing in the rig but still
    // count as taken and go on to the receivers.
    template <class T>
    void Apply(const T&) {}
    // One message arrives per player, so the round-wide part repeats with the same index while the
    // player part touches only the player named.
    void Apply(const PlayerStartRoundData& data) {
        Context->OnRoundStarted(data.RoundIndex);
        State->RoundIndex = data.RoundIndex;
        State->IsPreparation = true;
        if (auto* player = State->GetState(data.PlayerId)) {
            player->IsReadyForFight = false;
            player->WasPicked = data.IsPicked;
            player->IsPicked = data.IsPicked;
            player->ShopCards.assign(data.ShopData.Cards.begin(), data.ShopData.Cards.end());
        }
    }
    // The delivered squad replaces the former one whole; units left out of the message are gone.
    void Apply(const SquadUpdateData& data) {
        if (auto* player = State->GetState(data.PlayerId)) {
            player->SquadInfo.assign(data.Squad.begin(), data.Squad.end());
            player->LastSummons = data.Summons;
        }
    }
    void Apply(const ResetSharedStateData& data) { State->Fill(data.State); }
    void Apply(const PlayerEndRoundData& data) {
        // The frame comes from the message and overrides the client's own count: after
        // AdvanceFrames(100), an end at frame 120 leaves 120.
        Context->Round.Frame = data.Frame;
        State->IsPreparation = false;
        State->WaitForRoundFinish = false;
        State->RoundHistory.assign(data.RoundHistory.begin(), data.RoundHistory.end());
    }
    void Apply(const PlayerFocusChangedData& data) {
        if (auto* player = State->GetState(data.PlayerId)) player->Focus = data.Focus;
    }

    Platform::Relay::InProcessRelayClient& Relay;
    Platform::DI::DiContainer Container;
    Modules::Network::PayloadSerializer Serializer;
    BattleContext* Context = nullptr;
    SharedState* State = nullptr;
    std::size_t Refused = 0;
    std::vector<LockstepRig::Receiver> Receivers;
    std::vector<LockstepRig::Section> Sections;
};

namespace {

// Four clients give players 1 to 4 as Blue, Red, Blue, Red with co-op orders 0, 0, 1, 1.
std::vector<Logic::BattleSeat> DefaultSeats(std::size_t clients) {
    std::vector<Logic::BattleSeat> seats;
    for (std::size_t i = 0; i < clients; ++i) {
        const auto team = i % 2 == 0 ? Logic::Team::Blue : Logic::Team::Red;
        seats.push_back({static_cast<std::int32_t>(i + 1), team, static_cast<std::int32_t>(i / 2), 2, 1000});
    }
    return seats;
}

}  // namespace

LockstepRig::LockstepRig(std::size_t clients, std::int32_t seed) : LockstepRig(DefaultSeats(clients), seed) {}

LockstepRig::LockstepRig(const std::vector<Logic::BattleSeat>& seats, std::int32_t seed) {
    if (seats.size() != 2 && seats.size() != 4) throw std::invalid_argument("a lockstep rig runs 2 or 4 clients");
    const auto mode = seats.size() == 2 ? Logic::FightMode::Duel : Logic::FightMode::Coop;
    for (const auto& seat : seats) {
        _clients.push_back(std::make_unique<Client>(_room.Join(), _clock, seed, mode, seat.PlayerId, seats));
    }
}

void LockstepRig::OnReceived(std::size_t index, Receiver receiver) {
    _clients[index]->Receivers.push_back(std::move(receiver));
}

void LockstepRig::AddDigestSection(std::size_t index, Section section) {
    _clients[index]->Sections.push_back(std::move(section));
}

// Defined here because destroying the client pointers needs the complete Client type, which the
// header only declares.
LockstepRig::~LockstepRig() = default;

BattleContext& LockstepRig::Context(std::size_t index) { return *_clients[index]->Context; }
Payloads::SharedState& LockstepRig::State(std::size_t index) { return *_clients[index]->State; }
std::size_t LockstepRig::Refused(std::size_t index) const { return _clients[index]->Refused; }

void LockstepRig::RaiseAny(std::size_t from, std::uint8_t code, const std::any& content) {
    Platform::Relay::RaiseEventOptions options;
    options.Receivers = Platform::Relay::ReceiverGroup::All;
    _clients[from]->Relay.RaiseEvent(code, content, options, {});
}

void LockstepRig::AdvanceFrames(std::int32_t frames) {
    for (auto& client : _clients) client->Context->Round.Frame += frames;
}

void LockstepRig::WriteDigest(Digest::StateDigest& digest, std::size_t index) const {
    const Client& client = *_clients[index];
    Digest::DigestContext(digest, *client.Context);
    Digest::DigestSharedState(digest, *client.State);
    // Sections run in the order they were added, so every client must get the same ones in the
    // same order or the digests differ.
    for (const auto& section : client.Sections) section(digest);
}

std::uint64_t LockstepRig::Digest(std::size_t index, Digest::DigestScope scope) const {
    Digest::StateDigest digest(scope);
    WriteDigest(digest, index);
    return digest.Value();
}

std::string LockstepRig::FirstDifference() const {
    std::vector<Digest::DigestLine> reference;
    {
        Digest::StateDigest digest(Digest::DigestScope::Shared, &reference);
        WriteDigest(digest, 0);
    }
    // Stops at the first client that differs, even if later clients differ at an earlier field.
    for (std::size_t i = 1; i < _clients.size(); ++i) {
        std::vector<Digest::DigestLine> lines;
        Digest::StateDigest digest(Digest::DigestScope::Shared, &lines);
        WriteDigest(digest, i);
        const std::size_t k = Digest::FirstLineApart(reference, lines);
        if (k < std::max(lines.size(), reference.size())) {
            // One list may end before the other. With 10 reference lines, 8 client lines and k =
            // 8, b is null: the field name comes from a and the client's value reads "(none)". The
            // check above keeps a and b from both being null.
            const auto* a = k < reference.size() ? &reference[k] : nullptr;
            const auto* b = k < lines.size() ? &lines[k] : nullptr;
            return "client " + std::to_string(i) + " differs from client 0 at " +
                   (a != nullptr ? a->Field : b->Field) + ": " + (a != nullptr ? a->Value : "(none)") + " vs " +
                   (b != nullptr ? b->Value : "(none)");
        }
    }
    return {};
}

}  // namespace ORV::Battle::Testing
