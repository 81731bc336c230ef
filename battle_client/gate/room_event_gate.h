#pragma once
// Where the room managers hand every received room event. While a battle scene is loaded its
// MessageGate judges each event; before that (the room filling, the scene loading) only the
// master's room update may pass at once, and every other event is held, in order, until the
// battle's gate arrives and judges it, so that a faster client's first messages are not lost
// while this client's scene is still being built. A new room drops what is held. Main context;
// main thread.

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>

#include "platform/relay/event_data.h"

namespace ORV::Battle::Controllers {

class MessageGate;

class RoomEventGate final : public Platform::Relay::IOnEventCallback {
public:
    static constexpr std::size_t MaxHeld = 512;

    // `masterActor`: the relay master's actor number now (0 outside a room).
    explicit RoomEventGate(std::function<int()> masterActor);

    // The loaded battle's gate (nullptr when the scene goes); what is held goes through it.
    void SetBattleGate(const std::shared_ptr<MessageGate>& gate);
    // A new room: nothing held is for it.
    void Reset();
    // The same battle in another room (an offline restart): its gate stays, nothing held is for it.
    void DropHeld() { _held.clear(); }

    void OnEvent(const Platform::Relay::EventData& event) override;

    std::size_t Held() const { return _held.size(); }
    std::size_t Refused() const { return _refused; }

private:
    void Refuse(const Platform::Relay::EventData& event, const char* reason);

    std::function<int()> _masterActor;
    std::weak_ptr<MessageGate> _battle;
    std::deque<Platform::Relay::EventData> _held;
    std::size_t _refused = 0;
};

}  // namespace ORV::Battle::Controllers
