/*
 * Passes room events on to the battle's gate when there is one and otherwise keeps them in a queue
 * until SetBattleGate drains it. The battle is held weakly, so once its gate is destroyed OnEvent
 * goes back to holding, even if nobody passed nullptr.
 */
#include "battle_client/gate/room_event_gate.h"

#include <memory>
#include <string>

#include "battle/payloads/global_payloads.h"
#include "battle_client/gate/message_gate.h"
#include "core/battle_net/network_utils.h"
#include "platform/engine/time.h"
#include "platform/log/log.h"

namespace ORV::Battle::Controllers {

RoomEventGate::RoomEventGate(std::function<int()> masterActor) : _masterActor(std::move(masterActor)) {}

void RoomEventGate::SetBattleGate(const std::shared_ptr<MessageGate>& gate) {
    _battle = gate;
    if (!gate) return;
    while (!_held.empty()) {
        // The event is moved out and popped before it is judged, so the queue is already
        // consistent if that call leads back here.
        const Platform::Relay::EventData event = std::move(_held.front());
        _held.pop_front();
        gate->OnEvent(event);
    }
}

void RoomEventGate::Reset() {
    _held.clear();
    _battle.reset();
}

void RoomEventGate::OnEvent(const Platform::Relay::EventData& event) {
    if (auto battle = _battle.lock()) {
        battle->OnEvent(event);
        return;
    }
    if (event.Code == static_cast<std::uint8_t>(NetGlobalEvent::UpdateRoomInfo)) {
        const auto* data = std::any_cast<std::shared_ptr<Payloads::UpdateRoomInfoData>>(&event.CustomData);
        if (data == nullptr || !*data) return Refuse(event, "payload of another type");
        // Without a master lookup the update is refused.
        if (!_masterActor || event.Sender != _masterActor()) return Refuse(event, "not from the master");
        Modules::Network::NetworkUtils::RoutePhotonEvent(event);
        return;
    }
    // When full, the newest event is refused and the earlier ones keep their order.
    if (_held.size() >= MaxHeld) return Refuse(event, "too many events before the battle");
    _held.push_back(event);
}

void RoomEventGate::Refuse(const Platform::Relay::EventData& event, const char* reason) {
    ++_refused;
    const std::string frame = std::to_string(Platform::Engine::Time::FrameCount() % 10000);
    std::string line = "#";
    // The remainder has at most four digits, so the padding cannot go below zero: frame 37 gives
    // "0037".
    line.append(Modules::Network::NetworkUtils::Tag).append("# [").append(4 - frame.size(), '0').append(frame);
    line += "] refused " + std::to_string(event.Code) + " from actor " + std::to_string(event.Sender) + ": " + reason;
    Platform::Log::Warning(line);
}

}  // namespace ORV::Battle::Controllers
