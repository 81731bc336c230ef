#pragma once
// How one raised room event travels: who receives it, whether the room caches it for players
// who join later, and the interest group it is limited to. Callers build these once.

#include <cstdint>

namespace Platform::Relay {

enum class ReceiverGroup {
    Others,        // every other player of the room
    All,           // every player, the sender included
    MasterClient,  // the room's master client, also when that is the sender
};

enum class EventCaching {
    DoNotCache,
};

struct RaiseEventOptions {
    ReceiverGroup Receivers = ReceiverGroup::Others;
    EventCaching CachingOption = EventCaching::DoNotCache;
    // 0 reaches every player; 1 to 255 only the players that listen to that group.
    std::uint8_t InterestGroup = 0;

    bool operator==(const RaiseEventOptions&) const = default;
};

// Whether an event raised by the sender for these receivers reaches one client of the room,
// before its interest group is asked: the rule every relay applies alike.
constexpr bool Reaches(ReceiverGroup receivers, int sender, int receiver, int master) {
    switch (receivers) {
        case ReceiverGroup::Others: return receiver != sender;
        case ReceiverGroup::All: return true;
        case ReceiverGroup::MasterClient: return receiver == master;
    }
    return false;
}

struct SendOptions {
    bool Reliability = true;
};

}  // namespace Platform::Relay
