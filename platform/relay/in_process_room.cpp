/*
 * Runs a room and its clients in one process by passing encoded events through a queue. RaiseEvent
 * encodes the content, the room fixes the receivers and queues the message, and Tick later has
 * each receiver still present decode it and call its targets. Nothing is delivered until Tick is
 * called. The room owns its clients and keeps them after they leave, because actor numbers are
 * positions in that list.
 */
#include "platform/relay/in_process_room.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/log/log.h"

namespace Platform::Relay {

InProcessRelayClient::InProcessRelayClient(InProcessRoom& room, int actorNumber, bool offline)
    : _room(room), _actorNumber(actorNumber), _offline(offline) {
    // Group 0 is listened to from the start, and ChangeGroups ignores requests to remove it.
    _groups[0] = true;
}

bool InProcessRelayClient::RegisterType(std::type_index type, std::uint8_t code, SerializeMethod serialize,
                                        DeserializeMethod deserialize) {
    return _registry.RegisterType(type, code, std::move(serialize), std::move(deserialize));
}

bool InProcessRelayClient::RaiseEvent(std::uint8_t code, const std::any& content, const RaiseEventOptions& options,
                                      const SendOptions&) {
    if (!_inRoom) return false;
    std::vector<std::uint8_t> bytes;
    // Encoding happens at once, so changes the sender makes to the content afterwards do not reach
    // the receivers.
    _registry.Encode(content, bytes);
    _room.Raise(*this, code, std::move(bytes), options);
    return true;
}

bool InProcessRelayClient::ChangeGroups(std::span<const std::uint8_t> groupsToRemove,
                                        std::span<const std::uint8_t> groupsToAdd) {
    if (!_connected) return false;
    // Removals come before additions, so a group named in both lists ends up listened to.
    for (std::uint8_t group : groupsToRemove) {
        if (group != 0) _groups[group] = false;
    }
    for (std::uint8_t group : groupsToAdd) _groups[group] = true;
    return true;
}

bool InProcessRelayClient::IsMasterClient() const { return _inRoom && _room.MasterActorNumber() == _actorNumber; }

bool InProcessRelayClient::LeaveRoom() {
    if (!_inRoom) return false;
    // Cleared before the room is told, because the search for a new master skips clients that are
    // not in the room and must not pick the one leaving.
    _inRoom = false;
    _room.Left(*this);
    return true;
}

void InProcessRelayClient::Disconnect() {
    LeaveRoom();
    _connected = false;
    _offline = false;
}

void InProcessRelayClient::AddCallbackTarget(IOnEventCallback& target) {
    if (std::find(_targets.begin(), _targets.end(), &target) == _targets.end()) _targets.push_back(&target);
}

void InProcessRelayClient::RemoveCallbackTarget(IOnEventCallback& target) {
    _targets.erase(std::remove(_targets.begin(), _targets.end(), &target), _targets.end());
}

const RelaySettings& InProcessRelayClient::ServerSettings() const { return _room.Settings(); }

void InProcessRelayClient::Deliver(std::uint8_t code, std::span<const std::uint8_t> content, int sender) {
    EventData event;
    event.Code = code;
    event.Sender = sender;
    try {
        // Decoded anew for each receiver, so receivers do not share one decoded value.
        event.CustomData = _registry.Decode(content);
    } catch (const PayloadError& error) {
        // Another player's message is untrusted: drop it and go on.
        Log::Error("relay: event " + std::to_string(code) + " from actor " + std::to_string(sender) +
                   " dropped: " + error.what());
        return;
    }
    // OnEvent may add or remove targets, which would upset a loop over the live list. A target
    // added during the delivery gets its first event with the next one.
    const std::vector<IOnEventCallback*> targets = _targets;
    for (IOnEventCallback* target : targets) {
        // A target removed by an earlier one in this delivery is not called.
        if (std::find(_targets.begin(), _targets.end(), target) != _targets.end()) target->OnEvent(event);
    }
}

InProcessRoom::InProcessRoom(RelaySettings settings, Mode mode) : _settings(std::move(settings)), _mode(mode) {}

InProcessRoom::~InProcessRoom() = default;

InProcessRelayClient& InProcessRoom::Join() {
    // Clients that left still count, so an offline room cannot be joined a second time.
    if (_mode == Mode::Offline && !_clients.empty()) throw std::logic_error("an offline room has one client");
    const int actorNumber = static_cast<int>(_clients.size()) + 1;
    _clients.push_back(std::unique_ptr<InProcessRelayClient>(
        new InProcessRelayClient(*this, actorNumber, _mode == Mode::Offline)));
    // 0 means there is no master: the first to join takes the role, as does the next to join after
    // everyone has left.
    if (_master == 0) _master = actorNumber;
    return *_clients.back();
}

InProcessRelayClient* InProcessRoom::Present(int actorNumber) const {
    if (actorNumber < 1 || actorNumber > static_cast<int>(_clients.size())) return nullptr;
    // Actor numbers start at 1, so actor 3 is at index 2. This holds only while clients are never
    // removed from the list.
    InProcessRelayClient* client = _clients[static_cast<std::size_t>(actorNumber - 1)].get();
    return client->InRoom() ? client : nullptr;
}

void InProcessRoom::Raise(const InProcessRelayClient& sender, std::uint8_t code, std::vector<std::uint8_t> content,
                          const RaiseEventOptions& options) {
    Message message{code, std::move(content), sender.LocalActorNumber(), {}};
    // Receivers are chosen now, by the present master and groups. A client that joins before the
    // next Tick does not get this event.
    for (const auto& client : _clients) {
        if (!client->InRoom()) continue;
        const int actor = client->LocalActorNumber();
        if (Reaches(options.Receivers, message.Sender, actor, _master) && client->ListensTo(options.InterestGroup))
            message.Receivers.push_back(actor);
    }
    _pending.push_back(std::move(message));
}

void InProcessRoom::Left(const InProcessRelayClient& client) {
    if (client.LocalActorNumber() != _master) return;
    _master = 0;
    // Clients are in join order, so the lowest actor number present takes over. If 1 leaves and 2
    // has already gone, 3 becomes master; with nobody left it stays 0.
    for (const auto& other : _clients) {
        if (other->InRoom()) {
            _master = other->LocalActorNumber();
            break;
        }
    }
}

void InProcessRoom::Tick() {
    // The count is taken at the start, so events raised by callbacks wait for the next Tick and
    // cannot keep this one running forever. The empty check covers a callback that calls Tick
    // itself and drains the queue.
    for (std::size_t count = _pending.size(); count > 0 && !_pending.empty(); --count) {
        // Taken off the queue before delivery, so callbacks that raise events or tick again do not
        // disturb the message in hand.
        Message message = std::move(_pending.front());
        _pending.pop_front();
        for (int actor : message.Receivers) {
            // A receiver that left before delivery gets nothing.
            if (InProcessRelayClient* client = Present(actor)) client->Deliver(message.Code, message.Content, message.Sender);
        }
    }
}

}  // namespace Platform::Relay
